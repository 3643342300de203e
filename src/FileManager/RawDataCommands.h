#pragma once

#include "Latin1Literal.h"

#include <QLatin1String>

// The instrument's raw-data dump commands.
namespace RawDataCommands {

// Element number 1 to 8, then 1 (dumped) or 0.
constexpr QLatin1String Element = latin1Literal(":RAWData:ELEMent%1 %2\n");
// The dump's length in seconds.
constexpr QLatin1String SaveTime = latin1Literal(":RAWData:SAVE:TIMe %1\n");
constexpr QLatin1String Start = latin1Literal(":RAWData:SAVE:STATe START\n");

} // namespace RawDataCommands
