#pragma once

#include "Latin1Literal.h"

#include <QLatin1String>

// The range window's own texts for the instrument's commands. The wiring
// command itself is the measure model's (MeasureCommands::WiringMode); the
// window fills its second field with one of these tokens.
namespace RangeCommands {

// Tokens of the wiring modes 0 "1P2W", 1 "1P3W", 2 "3P3W", 3 "3P3W(3V3A)"
// and 4 "3P4W", in that order.
constexpr QLatin1String WiringTokens[] = {
    latin1Literal("1P2W"), latin1Literal("1P3W"), latin1Literal("3P3W"), latin1Literal("3V3A"), latin1Literal("3P4W"),
};
constexpr int WiringModeCount = int(sizeof(WiringTokens) / sizeof(WiringTokens[0]));

} // namespace RangeCommands
