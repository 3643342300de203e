#pragma once

#include "Latin1Literal.h"

#include <QLatin1String>

// The measure and accurate menus' commands to the instrument, each line
// ending in "\n"; "%1", "%2", "%3" are filled in through QString(command).arg().
namespace MeasureCommands {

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
