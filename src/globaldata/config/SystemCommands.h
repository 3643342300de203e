#pragma once

#include "Latin1Literal.h"

#include <QLatin1String>

// The system menu's commands to the instrument, each line ending in "\n";
// "%1" to "%6" are filled in through QString(command).arg().
namespace SystemCommands {

constexpr QLatin1String Brightness = latin1Literal(":SYSTem:LCD:BRIGhtness %1\n");
// The crest factor: "3", "6" or "6A".
constexpr QLatin1String CrestFactor = latin1Literal(";DISP:UTIL:CRES Fact%1\n");
constexpr QLatin1String DataFormat = latin1Literal(";DISPlay:UTILity:DataFormat %1\n");
// Two-digit year, month, day, hour, minute and second.
constexpr QLatin1String DateTime = latin1Literal(":SYSTem:DATETime \"%1/%2/%3 %4:%5:%6\"\n");
// 1 saves data files on the PC, 0 on the instrument.
constexpr QLatin1String StorePosition = latin1Literal(":STORe:POSItion %1\n");
// Initialisation: crest factor 3, six digits, then all settings (two blanks as
// the instrument expects them).
constexpr QLatin1String InitCrestFactor = latin1Literal(";DISP:UTIL:CRES Fact3\n");
constexpr QLatin1String InitResolution = latin1Literal(";DISP:UTIL:RESO Res5\n");
constexpr QLatin1String Initialize = latin1Literal(";DISP:UTIL:INIT  INIT\n");
constexpr QLatin1String SettingData = latin1Literal(";SETTing:DATA?\n");
// Display resolution: "Res4" shows five digits, "Res5" six (the initialisation's).
constexpr QLatin1String ResolutionFive = latin1Literal(";DISP:UTIL:RESO Res4\n");
constexpr QLatin1String ResolutionSix = InitResolution;
// Storage switches, with the check state 0 or 2: save the settings with the
// data, and the 300% overload automatic save.
constexpr QLatin1String StoreConfig = latin1Literal(":STORe:CONFIG %1\n");
constexpr QLatin1String StoreConfig2 = latin1Literal(":STORe:CONFIG2 %1\n");
// The language of the instrument's messages: ENGLISH or CHINESE.
constexpr QLatin1String MessageLanguage = latin1Literal(":SYSTem:LANGuage:MESSage %1\n");

} // namespace SystemCommands
