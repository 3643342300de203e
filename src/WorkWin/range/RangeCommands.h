#pragma once

#include "Latin1Literal.h"

#include <QLatin1String>

// The range window's own texts for the instrument's commands. The wiring
// command itself is the measure model's (MeasureCommands::WiringMode); the
// window fills its second field with one of these tokens. "%1" is the element
// number 1 to 8 or the wiring group's letter; every command but the
// wiring-sync switch ends in "\n".
namespace RangeCommands {

// Ranges of one element: auto, or the fixed range index 1 to n.
constexpr QLatin1String VoltageAuto = latin1Literal(":RANGE:VOLTage:AUTO Element%1, ON\n");
constexpr QLatin1String CurrentAuto = latin1Literal(":RANGE:CURRent:AUTO %1, ON\n");
constexpr QLatin1String VoltageRangeIndex = latin1Literal(":RANGE:VOLTage:RANGe:INDex %1, %2\n");
constexpr QLatin1String CurrentRangeIndex = latin1Literal(":RANGE:CURRent:RANGe:INDex %1, %2\n");
constexpr QLatin1String ExtSensorRangeIndex = latin1Literal(":RANGE:CURRent:EXTSensor:RANGe:INDex %1, %2\n");
// Ranges of a wiring group by letter, with the range's value ("15", "0.5").
constexpr QLatin1String GroupVoltageRange = latin1Literal(":INPut:VOLTage:RANGe:SIGM%1 %2\n");
constexpr QLatin1String GroupCurrentRange = latin1Literal(":INPut:CURRent:RANGe:SIGM%1 %2\n");
constexpr QLatin1String GroupExtSensorRange = latin1Literal(":INPut:CURRent:EXTSensor:RANGe:SIGM%1 %2\n");
// The external current sensor of an element and of a wiring group (state 0 or 1).
constexpr QLatin1String ExtSensorSwitch = latin1Literal(":RANGE:CURRent:EXTSensor:SWITch %1,%2\n");
constexpr QLatin1String GroupExtSensorSwitch = latin1Literal(":INPut:CURRent:EXTSensor:SIGM%1:SWITch %2\n");
// Ratios and scaling of an element; the VT ratio goes out as PT.
constexpr QLatin1String ExtSensorRatio = latin1Literal(":RANGE:CURRent:EXTSensor:SRATio %1, %2\n");
constexpr QLatin1String PhaseCompensation = latin1Literal(":RANGE:CURRent:PHACalibration:SRATio Element%1,%2\n");
constexpr QLatin1String ScalingVt = latin1Literal(":INPut:SCALing:PT %1,%2\n");
constexpr QLatin1String ScalingCt = latin1Literal(":INPut:SCALing:CT %1,%2\n");
constexpr QLatin1String ScalingSf = latin1Literal(":INPut:SCALing:SF %1,%2\n");
constexpr QLatin1String ScalingState = latin1Literal(":INPut:SCALing:STATe:ELEMent%1 %2\n");
// The wiring-sync switch (0 or 1). The instrument takes it without a line
// end; it ends where its text ends.
constexpr QLatin1String WiringSyncSwitch = latin1Literal(":RANGE:SCALING:SWITCH %1");

// Letters of the wiring groups 1 to 3.
constexpr QLatin1String GroupLetters[] = {latin1Literal("A"), latin1Literal("B"), latin1Literal("C")};
constexpr int GroupCount = int(sizeof(GroupLetters) / sizeof(GroupLetters[0]));

// Tokens of the wiring modes 0 "1P2W", 1 "1P3W", 2 "3P3W", 3 "3P3W(3V3A)"
// and 4 "3P4W", in that order.
constexpr QLatin1String WiringTokens[] = {
    latin1Literal("1P2W"), latin1Literal("1P3W"), latin1Literal("3P3W"), latin1Literal("3V3A"), latin1Literal("3P4W"),
};
constexpr int WiringModeCount = int(sizeof(WiringTokens) / sizeof(WiringTokens[0]));

} // namespace RangeCommands
