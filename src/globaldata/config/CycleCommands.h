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

// The form page. A source is "U1" ... "I8" or ExternalSource; the slopes are
// the words below by their stored code.
constexpr QLatin1String SyncSource = latin1Literal(":CBCycle:SYNChronize:SOURce %1\n");
constexpr QLatin1String SyncSlope = latin1Literal(":CBCycle:SYNChronize:SLOPe %1\n");
constexpr QLatin1String TriggerMode = latin1Literal(":CBCycle:TRIGger:MODE %1\n");
constexpr QLatin1String TriggerSlope = latin1Literal(":CBCycle:TRIGger:SLOPe %1\n");
constexpr QLatin1String TriggerSource = latin1Literal(":CBCycle:TRIGger:SOURce %1\n");
// The level in percent.
constexpr QLatin1String TriggerLevel = latin1Literal(":CBCycle:TRIGger:LEVel %1\n");
constexpr QLatin1String CycleCount = latin1Literal(":CBCycle:COUNt %1\n");
constexpr QLatin1String TimeOut = latin1Literal(":CBCycle:TIMEout %1\n");
constexpr QLatin1String ExternalSource = latin1Literal("EXTernal");
constexpr QLatin1String SyncSlopeWords[] = {latin1Literal("RISE"), latin1Literal("FALL")};
constexpr QLatin1String TriggerModeWords[] = {latin1Literal("AUTO"), latin1Literal("NORMAL"), latin1Literal("OFF")};
constexpr QLatin1String TriggerSlopeWords[] = {latin1Literal("RISE"), latin1Literal("FALL"), latin1Literal("BOTH")};

// The item page: list item %1 (1 to 10) shows function %2 of channel %3 (an
// element number 1 to 8 or a channel name).
constexpr QLatin1String DisplayItem = latin1Literal(":CBCycle:DISPlay:ITEM%1 %2, %3\n");
constexpr QLatin1String DisplayCursor = latin1Literal(":CBCycle:DISPlay:CURSor %1\n");
// Whether the numeric file keeps channel or function %1: %2 is 1 or 0.
constexpr QLatin1String StoreSelection = latin1Literal(":FILE:SAVE:NUMeric:CBCycle:%1 %2\n");
constexpr QLatin1String StoreAllChannels = latin1Literal("ELEMent:ALL");
constexpr QLatin1String StoreAllFunctions = latin1Literal("FUNCtion:ALL");

} // namespace CycleCommands
