#pragma once

#include "Latin1Literal.h"

#include <QLatin1String>

// The X-Y display's commands, each ending in a blank and "\n" as the
// instrument expects them; "%1" to "%4" are filled in through QString(command).arg().
namespace XyViewCommands {

// Item label ("X", "Y1", "Y2"), function command name, channel text, order.
constexpr QLatin1String ItemFunction = latin1Literal(":DISPlay:XYView:ITEM%1:FUNCtion %2, %3, %4 \n");
// Item label, upper and lower limit.
constexpr QLatin1String ScalingValue = latin1Literal(":DISPLAY:XYVIEW:ITEM%1:SCALING:VALUE %2, %3 \n");
constexpr QLatin1String ScalingModeManual = latin1Literal(":DISPLAY:XYVIEW:ITEM%1:SCALING:MODE MANUal \n");
constexpr QLatin1String ScalingModeAuto = latin1Literal(":DISPLAY:XYVIEW:ITEM%1:SCALING:MODE AUTO \n");
// 1 shows Y2, 0 hides it.
constexpr QLatin1String Y2Select = latin1Literal(":DISPLAY:XYVIEW:ITEMY2:SELECT %1 \n");
constexpr QLatin1String PickPoints = latin1Literal(":DISPlay:XYView:PICKPoints %1 \n");
constexpr QLatin1String Clear = latin1Literal(":DISPlay:XYView:CLEar \n");

} // namespace XyViewCommands
