#pragma once

#include "Latin1Literal.h"
#include "SettingsKeys.h"

#include <QLatin1String>
#include <QString>

// Settings keys of the trend display; "%1" is the trend index 0-15 (0 for T1).
// Spelled as the instrument's settings file has them.
namespace TrendKeys {

constexpr QLatin1String BackgroundStyle = latin1Literal("GUI/Trend/BackGrooundStyle");
constexpr QLatin1String TrendStyle = latin1Literal("GUI/Trend/TrendStyle");
constexpr QLatin1String IsScalingOn = latin1Literal("GUI/Trend/IsScalingOn");
constexpr QLatin1String IsTrendInfoOn = latin1Literal("GUI/Trend/IsTrendInfoOn");
constexpr QLatin1String TimePerDiv = latin1Literal("GUI/Trend/TimePerDiv");
constexpr QLatin1String ScreenNums = latin1Literal("GUI/Trend/ScreenNums");
constexpr QLatin1String TrendSource = latin1Literal("GUI/Trend/TrendSource");
constexpr QLatin1String IsCursorOn = latin1Literal("GUI/Trend/IsCursorOn");
constexpr QLatin1String CursorOneObject = latin1Literal("GUI/Trend/CursorOneObject");
constexpr QLatin1String CursorTwoObject = latin1Literal("GUI/Trend/CursorTwoObject");
constexpr QLatin1String CursorOnePosition = latin1Literal("GUI/Trend/CursorOnePosition");
constexpr QLatin1String CursorTwoPosition = latin1Literal("GUI/Trend/CursorTwoPosition");
constexpr QLatin1String IsCursorConnected = latin1Literal("GUI/Trend/IsCursorConnected");
constexpr QLatin1String ChannelIndex = latin1Literal("GUI/Trend/T%1-ChannelIndex");
constexpr QLatin1String ObjectIndex = latin1Literal("GUI/Trend/T%1-ObjectIndex");
constexpr QLatin1String OrderNum = latin1Literal("GUI/Trend/T%1-OrderNum");
constexpr QLatin1String ScaleMode = latin1Literal("GUI/Trend/T%1-ScaleMode");
constexpr QLatin1String UpperScale = latin1Literal("GUI/Trend/T%1-UpperScale");
constexpr QLatin1String DownScale = latin1Literal("GUI/Trend/T%1-DownScale");
// The name of user-defined function %1 (1-20), owned by the measure model.
constexpr QLatin1String UserFunctionName = SettingsKeys::GuiUserDefFNameFormat;

inline QString perTrend(QLatin1String format, int index)
{
    return QString(format).arg(index);
}

inline QString userFunctionKey(int number)
{
    return QString(UserFunctionName).arg(number);
}

} // namespace TrendKeys

// The trend display's commands to the instrument, each line ending in "\n";
// "%1" is the trend number 1-16 unless said otherwise.
namespace TrendCommands {

// Trend number, function command name, channel code, order.
constexpr QLatin1String ItemFunction = latin1Literal(":DISPlay:TRENd:ITEM%1:FUNCTION %2,%3,%4\n");
// Trend number, limit with three decimals.
constexpr QLatin1String ItemUpper = latin1Literal("DISPlay:TRENd:ITEM:UPPer T%1,%2\n");
constexpr QLatin1String ItemLower = latin1Literal("DISPlay:TRENd:ITEM:LOWer T%1,%2\n");
constexpr QLatin1String ItemModeAuto = latin1Literal("DISPlay:TRENd:ITEM:MODE T%1,AUTO\n");
constexpr QLatin1String ItemModeManual = latin1Literal("DISPlay:TRENd:ITEM:MODE T%1,MANUal\n");
constexpr QLatin1String AllOn = latin1Literal("DISPlay:TRENd:ITEM:SWITch ALL,1\n");
constexpr QLatin1String AllOff = latin1Literal("DISPlay:TRENd:ITEM:SWITch ALL,0\n");
constexpr QLatin1String CursorOneItem = latin1Literal("DISPlay:TRENd:CURsor:C1+Item %1\n");
constexpr QLatin1String CursorTwoItem = latin1Literal("DISPlay:TRENd:CURsor:C2xItem %1\n");
// A position in screen points.
constexpr QLatin1String CursorOnePosition = latin1Literal("DISPlay:TRENd:CURsor:C1+Pos %1\n");
constexpr QLatin1String CursorTwoPosition = latin1Literal("DISPlay:TRENd:CURsor:C2xPos %1\n");
// Hours, minutes and seconds per division, as "0,1,30".
constexpr QLatin1String TimePerDivision = latin1Literal(":DISPlay:TRENd:TDIV %1\n");
// SCALE, GRID or NONE.
constexpr QLatin1String Background = latin1Literal("DISPlay:TRENd:SHOW:BACKground %1\n");
// DOT or LINE.
constexpr QLatin1String Style = latin1Literal("DISPlay:TRENd:SHOW:STYLe %1\n");

// Sent by the trend settings pages themselves; "%1" is 1 or 0 for on and off
// unless said otherwise.
// The number of screens, 1-4.
constexpr QLatin1String Screens = latin1Literal("DISPlay:TRENd:SCREens %1\n");
constexpr QLatin1String Clear = latin1Literal("DISPlay:TRENd:CLEAr\n");
constexpr QLatin1String ShowLabel = latin1Literal("DISPlay:TRENd:SHOW:LABel %1\n");
constexpr QLatin1String ShowScale = latin1Literal("DISPlay:TRENd:SHOW:SCALe %1\n");
constexpr QLatin1String CursorState = latin1Literal("DISPlay:TRENd:CURsor:STATe %1\n");
constexpr QLatin1String CursorLinkage = latin1Literal("DISPlay:TRENd:CURsor:LINKage %1\n");
// A cursor position 0-1092, as the cursor page sends it.
constexpr QLatin1String PositionOne = latin1Literal(":CURSor:TRENd:POSition1 %1\n");
constexpr QLatin1String PositionTwo = latin1Literal(":CURSor:TRENd:POSition2 %1\n");
// Trend number, 1 or 0.
constexpr QLatin1String ItemSwitch = latin1Literal("DISPlay:TRENd:ITEM:SWITch T%1,%2\n");

} // namespace TrendCommands
