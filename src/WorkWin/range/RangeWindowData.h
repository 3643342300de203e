#pragma once

// The range window's view of the instrument's configuration: the range each
// element reports as present, looked up in the range lists the analyzer keeps
// from the configuration table.
class RangeWindowData
{
public:
    // Volts (and amperes, or volts of sensor output with an external sensor)
    // of the present range of element 0 to 7; 0 for an absent element or an
    // index outside the list.
    float configVoltageRange(int element) const;
    float configCurrentRange(int element) const;
};
