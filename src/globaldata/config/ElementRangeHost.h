#pragma once

#include "RegisteredHost.h"

// What the display models need of the range window, so that they do not
// depend on it: each element's ranges and the ratios that scale them. The
// range window registers itself while it exists.
class ElementRangeHost : public RegisteredHost<ElementRangeHost>
{
public:
    virtual ~ElementRangeHost() = default;

    // The element's present voltage and current range, not scaled.
    virtual bool getRange(int element, float *voltage, float *current) const = 0;
    // The ranges scaled by the element's ratios and crest factor.
    virtual bool getScaledPeakRange(int element, float *voltage, float *current) const = 0;
    // The element's scaling switch.
    virtual bool getScalingSwitch(int element) const = 0;
    // The element's VT and CT ratios, external sensor ratio and sensor switch.
    virtual float voltageRatio(int element) const = 0;
    virtual float currentRatio(int element) const = 0;
    virtual float sensorRatio(int element) const = 0;
    virtual bool isSensorOn(int element) const = 0;
};
