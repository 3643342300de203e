#pragma once

#include "Latin1Literal.h"

#include <QLatin1String>

// The cycle-by-cycle measurement's commands, each sent exactly as spelled;
// "%1" and "%2" are filled in through QString(command).arg(). Start and reset
// carry no line end: the instrument takes them as they stand. The clear and
// first data request are InstrumentCommands::ClearDataType and
// DisplayQueries::cycle().
namespace CycleCommands {

constexpr QLatin1String Start = latin1Literal(":CBCycle:STARt");
constexpr QLatin1String Reset = latin1Literal(":CBCycle:RESet");
// The table's page, counted from 1.
constexpr QLatin1String DisplayPage = latin1Literal(":CBCycle:DISPlay:PAGE %1\n");

} // namespace CycleCommands
