#pragma once

#include "RangeCommands.h"
#include "RangeWindowData.h"

#include <QLatin1String>
#include <QString>

// Small helpers the range window's source files share.
namespace RangeWindowSupport {

constexpr int ElementCount = RangeWindowData::ElementCount;
// The low bits of a range word are the range's index in the element's list.
constexpr unsigned RangeWordIndexMask = 0x0Fu;
constexpr int RangeDigits = 6;

// The wiring names by wiring index; a wiring box's item index is the wiring index.
constexpr const char *WiringNames[] = {"1P2W", "1P3W", "3P3W", "3P3W(3V3A)", "3P4W"};
constexpr int WiringNameCount = int(sizeof(WiringNames) / sizeof(WiringNames[0]));

// The name of a stored wiring index; empty outside 0 to 4.
inline QString wiringName(unsigned wiring)
{
    return wiring < unsigned(WiringNameCount) ? QString::fromLatin1(WiringNames[wiring]) : QString();
}

// The dynamic property of the element labels ("selection" or "normal") and of
// the Select button (the selection step), which their style sheets key on.
constexpr const char *SelectionProperty = "selectionProperty";
constexpr const char *SelectedMark = "selection";
constexpr const char *NormalMark = "normal";

inline bool isElementIndex(int element)
{
    return element >= 0 && element < ElementCount;
}

// Booleans the window stores are the texts "0" and "1".
inline QString flag(bool on)
{
    return QString::number(on ? 1 : 0);
}

inline QString elementKey(QLatin1String format, int element)
{
    return QString(format).arg(element);
}

// A range value as the group commands carry it: "15", "0.5".
inline QString rangeNumber(double value)
{
    return QString::number(value, 'g', RangeDigits);
}

// "A", "B" or "C" for the wiring ids 1 to 3; empty otherwise.
inline QString groupLetter(int wiringId)
{
    return wiringId >= 1 && wiringId <= RangeCommands::GroupCount ? QString(RangeCommands::GroupLetters[wiringId - 1])
                                                                   : QString();
}

} // namespace RangeWindowSupport
