#pragma once

#include "Latin1Literal.h"

#include <QLatin1String>

// The measure and accurate menus' commands to the instrument, each line
// ending in "\n"; "%1", "%2", "%3" are filled in through QString(command).arg().
namespace MeasureCommands {

// Sources of an element number 1 to 8: a channel ("U1" ... "I8"), "EXT" or "NONE".
constexpr QLatin1String PllSource = latin1Literal("SOURce:PLL ELEM%1, %2\n");
constexpr QLatin1String SyncSource = latin1Literal("SOURce:SYNC ELEM%1, %2\n");
// Wiring mode ("1P2W" ... "3P4W") of the group starting at an element number,
// and the delta calculation of group letter A, B or C.
constexpr QLatin1String WiringMode = latin1Literal("MEASure:WIRing %1, %2\n");
constexpr QLatin1String WiringDelta = latin1Literal(":MEASure:WIRIng:DELTa Wir%1, %2\n");
// Wiring system chosen in the wiring-way pop-up for an element number.
constexpr QLatin1String WiringElement = latin1Literal("WIRing Element%1,%2\n");

// Averaging, frequency and line filters of an element number, manual zero.
constexpr QLatin1String AverageSwitch = latin1Literal("AVERage:SWITch %1\n");
constexpr QLatin1String AverageType = latin1Literal("AVERage:TYPe %1\n");
constexpr QLatin1String AverageCount = latin1Literal(":MEASURE:AVERage:COUNt %1\n");
// "%1" is "U<n>" or "I<n>".
constexpr QLatin1String FreqFilterOff = latin1Literal(":FILT:FREQ:SWIT %1,0;\n");
constexpr QLatin1String FreqFilterFrequency = latin1Literal(":FILT:FREQ:FREQ %1,%2;\n");
constexpr QLatin1String LineFilterSwitch = latin1Literal(":INPut:FILTer:LINe:SWITch ELEM%1,%2\n");
constexpr QLatin1String LineFilterFrequency = latin1Literal(":INPut:FILTer:LINe:FREQ ELEM%1,%2;\n");
constexpr QLatin1String ManualZero = latin1Literal("ZERO\n");
// Automatic zero once an hour, "1" on or "0" off.
constexpr QLatin1String AutoZeroSwitch = latin1Literal("INPut:SETAuto:ZEROSwitch %1\n");
// NULL of all channels, and of one target ("U3", "I1", "SPEed1", "TORQue2").
constexpr QLatin1String NullAll = latin1Literal(":NULL %1\n");
constexpr QLatin1String NullTarget = latin1Literal(":NULL:TARGet:%1 %2\n");
// Update-rate time-out, formulas and harmonic settings ("MIN", "MAX" or "THD").
constexpr QLatin1String AutoTimeout = latin1Literal("RATE:AUTO:TIMeout %1\n");
// Synchronised measurement: this instrument as master or as slave.
constexpr QLatin1String SyncMaster = latin1Literal(":MEASure:SYNChronize MASTer\n");
constexpr QLatin1String SyncSlave = latin1Literal(":MEASure:SYNChronize SLAVe\n");
constexpr QLatin1String ApparentPowerFormula = latin1Literal("FORMula:UICalc %1\n");
constexpr QLatin1String PowerCalcType = latin1Literal("FORMula:PCalc type%1\n");
constexpr QLatin1String PcFormula = latin1Literal("FORMula:ZentoPCalc %1\n");
constexpr QLatin1String PcParameter = latin1Literal("FORMula:ZentoPCalc:PARAm %1,%2\n");
constexpr QLatin1String HarmonicSetting = latin1Literal(":MEASure:HARMonic:SETTings %1, %2\n");
// Phase angles shown from -180 to 180 or from 0 to 360 degrees.
constexpr QLatin1String DegreeHalfTurn = latin1Literal("USER:DEGRess 180\n");
constexpr QLatin1String DegreeFullTurn = latin1Literal("USER:DEGRess 360\n");
// The input kind the range configuration shows: 0 voltage, 1 current, 2 external sensor.
constexpr QLatin1String RangeConfigMode = latin1Literal(":RANGeconfig:MODE %1\n");

// User-defined functions, by function number 1 to 20.
constexpr QLatin1String UserFunctionSwitch = latin1Literal("USER:FUNCtion:SWITch FUNC%1,%2\n");
constexpr QLatin1String UserFunctionUnit = latin1Literal("USER:FUNCtion:UNIT FUNC%1,\"%2\"\n");
constexpr QLatin1String UserFunctionName = latin1Literal("USER:FUNCtion:NAME FUNC%1,%2\n");
constexpr QLatin1String UserFunctionExpression = latin1Literal("USER:FUNCtion:EXPRession FUNC%1,%2\n");
// User-defined sums: member item and the sign before a member.
constexpr QLatin1String UserSumMember = latin1Literal(":MEASure:WIRIng:UDEF Udef%1, Item%2, %3\n");
constexpr QLatin1String UserSumAdd = latin1Literal(":MEASure:WIRIng:ADDMin Udef%1, Item%2, Add\n");
constexpr QLatin1String UserSumSubtract = latin1Literal(":MEASure:WIRIng:ADDMin Udef%1, Item%2, Min\n");
// Efficiency formula: numerator and denominator in command form.
constexpr QLatin1String Efficiency = latin1Literal(":MEASure:WIRIng:EFFIcient Eta%1, %2, %3\n");
// Compensations: wiring per element number, efficiency, two wattmeters per group letter.
constexpr QLatin1String WiringCompensation = latin1Literal(":MEASure:WIRIng:SIGMa ELEM%1, %2\n");
constexpr QLatin1String EfficiencyCompensation = latin1Literal(":MEASure:WIRIng:ETA %1\n");
constexpr QLatin1String TwoWattmeterCompensation = latin1Literal(":WIRIng:TOWWT Wir%1,%2\n");

} // namespace MeasureCommands
