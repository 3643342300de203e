#pragma once

#include "Latin1Literal.h"

#include <QLatin1String>

// The integration commands, each sent exactly as spelled, blanks and
// terminators included (some end in "\n", some in ";", some in nothing);
// "%1" to "%7" are filled in through QString(command).arg(). An element
// number is the element index + 1.
namespace IntegCommands {

// Followed, in independent mode, by "<n>, " per selected element, the last ", " replaced by ";".
constexpr QLatin1String Start = latin1Literal("INTEGrate:STARt ");
constexpr QLatin1String StartElement = latin1Literal("%1, ");
constexpr QLatin1String StartEnd = latin1Literal(";");
constexpr QLatin1String Stop = latin1Literal("INTEGRATE:STOP;");
constexpr QLatin1String Reset = latin1Literal("INTEGRATE:RESet;");
constexpr QLatin1String Mode = latin1Literal("INTEGrate:MODE %1 \n");
constexpr QLatin1String ModeIndependent = latin1Literal("INTEGRATE:INDEPMODE %1 \n");
constexpr QLatin1String Independent = latin1Literal("INTEGrate:INDependent %1 \n");
// Hours, minutes, seconds; the element form leads with the element number.
constexpr QLatin1String TimerAll = latin1Literal("INTEGrate:TIMer %1,%2,%3\n");
constexpr QLatin1String TimerElement = latin1Literal("INTEGRATE:TIMER%1 %2,%3,%4\n");
// Year, month, day, hour, minute, second; the element forms lead with the element number.
constexpr QLatin1String RealTimeStartAll = latin1Literal("INTEGrate:RTALl:STARt %1,%2,%3,%4,%5,%6\n");
constexpr QLatin1String RealTimeEndAll = latin1Literal("INTEGrate:RTALl:END %1,%2,%3,%4,%5,%6\n");
constexpr QLatin1String RealTimeStartElement = latin1Literal("INTEGRATE:RTIME%1:START %2,%3,%4,%5,%6,%7\n");
constexpr QLatin1String RealTimeEndElement = latin1Literal("INTEGRATE:RTIME%1:END %2,%3,%4,%5,%6,%7\n");
constexpr QLatin1String WpTypeElement = latin1Literal("INTEGrate:WPTYpe:ELEMent%1 %2 \n");
constexpr QLatin1String QModeElement = latin1Literal("INTEGrate:QMODe:ELEMent%1 %2 \n");
constexpr QLatin1String SelectElement = latin1Literal("INTEGRATE:SELECT:ELEMent%1 %2 \n");
constexpr QLatin1String ElementState = latin1Literal("INTEGRATE:STATEELEMent %1 \n");
// The scopes, "All" or "Independ", each sent in two forms.
constexpr QLatin1String WpTypeScope = latin1Literal("INTEGrate:WPtype:SETting %1\n");
constexpr QLatin1String WpTypeScopeSecond = latin1Literal("INTEGrate:WPTYpeSetting %1");
constexpr QLatin1String QModeScope = latin1Literal("INTEGrate:qMode:SETting %1\n");
constexpr QLatin1String QModeScopeSecond = latin1Literal("INTEGrate:qMode:SETting %1");

} // namespace IntegCommands
