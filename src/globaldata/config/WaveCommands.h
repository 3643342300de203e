/*
 * Holds the wave-display command texts as compile-time templates, together with the page titles
 * used as lookup keys. In a template, %1 and %2 are places that the sender fills, and the closing
 * newline ends the command, so a sender adds none. Commands for numbered elements or math channels
 * take the number first and the setting second, the others only the setting. A change to the
 * number of places must therefore be matched by the code that fills them.
 */
#pragma once

#include "Latin1Literal.h"

#include <QLatin1String>

// The instrument's wave-display commands: those the wave model sends and those
// its settings pages send themselves. Element and math numbers count from 1.
namespace WaveCommands {

// Sent by the wave model.
constexpr QLatin1String Format = latin1Literal(":DISPlay:WAVE:FORMat %1\n");
// The trigger templates start without the colon that the other commands carry; the text goes out
// as written here, so code that compares or joins commands must not count on a leading colon.
constexpr QLatin1String TriggerMode = latin1Literal("DISPlay:WAVE:TRIGger:MODE %1\n");
constexpr QLatin1String TriggerSlope = latin1Literal("DISPlay:WAVE:TRIGger:SLOPe %1\n");
constexpr QLatin1String TriggerSource = latin1Literal("DISPlay:WAVE:TRIGger:SOURce %1\n");
constexpr QLatin1String Graticule = latin1Literal(":DISPlay:WAVE:GRATicule %1\n");
constexpr QLatin1String MappingMode = latin1Literal(":DISPlay:WAVE:MAPPing:MODE %1\n");
// The number joins the keyword directly and the setting follows after a space: element 3 with
// setting 1 gives ":DISPlay:WAVE:MAPPing:U3 1".
constexpr QLatin1String MappingVoltage = latin1Literal(":DISPlay:WAVE:MAPPing:U%1 %2\n");
constexpr QLatin1String MappingCurrent = latin1Literal(":DISPlay:WAVE:MAPPing:I%1 %2\n");
constexpr QLatin1String MappingTorque = latin1Literal(":DISPlay:WAVE:MAPPing:TORQue %1\n");
constexpr QLatin1String MappingSpeed = latin1Literal(":DISPlay:WAVE:MAPPing:SPEed %1\n");
// Math 1 and math 2 have templates of their own, with the number fixed in the keyword, so %1 is
// the setting here and not a number.
constexpr QLatin1String MappingMath1 = latin1Literal(":DISPlay:WAVE:MAPPing:MATH1 %1\n");
constexpr QLatin1String MappingMath2 = latin1Literal(":DISPlay:WAVE:MAPPing:MATH2 %1\n");
constexpr QLatin1String AllItems = latin1Literal(":DISPlay:WAVE:ALL %1\n");

// Sent by the form page.
constexpr QLatin1String TimePerDivision = latin1Literal(":DISPlay:WAVE:TDIV %1\n");
constexpr QLatin1String TriggerLevel = latin1Literal("DISPlay:WAVE:TRIGger:LEVEl %1\n");
// A label is free text: fill it in one step, since QString::arg() also replaces place markers
// found in text inserted by an earlier call.
constexpr QLatin1String WaveLabel = latin1Literal(":DISPlay:WAVE:TLABel %1\n");
constexpr QLatin1String ScaleValue = latin1Literal(":DISPlay:WAVE:SVALue %1\n");
constexpr QLatin1String Interpolate = latin1Literal(":DISPlay:WAVE:INTerpolate %1\n");

// Sent by the cursor page.
constexpr QLatin1String CursorState = latin1Literal(":CURSor:WAVE:STATe %1\n");
constexpr QLatin1String CursorTrace1 = latin1Literal(":CURSOR:WAVE:TRACE1 %1\n");
constexpr QLatin1String CursorTrace2 = latin1Literal(":CURSOR:WAVE:TRACE2 %1\n");
constexpr QLatin1String CursorPosition1 = latin1Literal(":CURSor:WAVE:POSition1 %1\n");
constexpr QLatin1String CursorPosition2 = latin1Literal(":CURSor:WAVE:POSition2 %1\n");
constexpr QLatin1String CursorLinkage = latin1Literal(":CURSor:WAVE:LINKage %1\n");

// Sent by the item page: display, vertical zoom and position of one item.
constexpr QLatin1String ShowVoltage = latin1Literal(":DISPlay:WAVE:U%1 %2\n");
constexpr QLatin1String ShowCurrent = latin1Literal(":DISPlay:WAVE:I%1 %2\n");
constexpr QLatin1String ShowTorque = latin1Literal(":DISPlay:WAVE:TORQue %1\n");
constexpr QLatin1String ShowSpeed = latin1Literal(":DISPlay:WAVE:SPEed %1\n");
constexpr QLatin1String ShowMath1 = latin1Literal(":DISPlay:WAVE:MATH1 %1\n");
constexpr QLatin1String ShowMath2 = latin1Literal(":DISPlay:WAVE:MATH2 %1\n");
constexpr QLatin1String ZoomVoltage = latin1Literal(":DISPlay:WAVE:VZoom:U%1 %2\n");
constexpr QLatin1String ZoomCurrent = latin1Literal(":DISPlay:WAVE:VZoom:I%1 %2\n");
constexpr QLatin1String ZoomTorque = latin1Literal(":DISPlay:WAVE:VZoom:TORQue %1\n");
constexpr QLatin1String ZoomSpeed = latin1Literal(":DISPlay:WAVE:VZoom:SPEed %1\n");
constexpr QLatin1String ZoomMath1 = latin1Literal(":DISPlay:WAVE:VZoom:MATH1 %1\n");
constexpr QLatin1String ZoomMath2 = latin1Literal(":DISPlay:WAVE:VZoom:MATH2 %1\n");
constexpr QLatin1String PositionVoltage = latin1Literal(":DISPlay:WAVE:POSition:U%1 %2\n");
constexpr QLatin1String PositionCurrent = latin1Literal(":DISPlay:WAVE:POSition:I%1 %2\n");
constexpr QLatin1String PositionTorque = latin1Literal(":DISPlay:WAVE:POSition:TORQue %1\n");
constexpr QLatin1String PositionSpeed = latin1Literal(":DISPlay:WAVE:POSition:SPEed %1\n");
constexpr QLatin1String PositionMath1 = latin1Literal(":DISPlay:WAVE:POSition:MATH1 %1\n");
constexpr QLatin1String PositionMath2 = latin1Literal(":DISPlay:WAVE:POSition:MATH2 %1\n");

// Sent by the item page's waveform-operation section; %1 is the math number.
constexpr QLatin1String MathScalingMode = latin1Literal(":DISPlay:MATH:MATH%1:SCALing:MODE %2\n");
constexpr QLatin1String MathUnit = latin1Literal(":DISPlay:MATH:MATH%1:UNIT %2\n");
// Fill the number before the label: a label inserted first that contains "%2" would offer another
// place to the next QString::arg() call.
constexpr QLatin1String MathLabel = latin1Literal(":DISPlay:MATH:MATH%1:LABel %2\n");
// The number belongs to CONStant here, and the path has no MATH%1 part as in the three commands
// above.
constexpr QLatin1String MathConstant = latin1Literal(":DISPlay:MATH:CONStant%1 %2\n");

} // namespace WaveCommands

// The titles of the wave settings pages, by which the models find them.
namespace WavePages {

// These strings are search keys, so a page's own title must stay identical to its entry here, or
// the search by title no longer finds the page.
constexpr const char *Setting = "Wave Setting View";
constexpr const char *Form = "Wave Form View";
constexpr const char *Item = "Wave Item View";
constexpr const char *Cursor = "Wave Cursor View";

} // namespace WavePages
