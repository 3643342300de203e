#pragma once

#include "GpckDataBasicItem.h"

#include <QString>

// What the numeric window knows of the ranges in force: a reading's digits
// and prefix follow its channel's range, and an element's inputs can be over
// their range. Without a numeric window no reading can be formatted.
class NumericRangeFormatter
{
public:
    virtual ~NumericRangeFormatter() = default;

    // Channels 0-7 elements, 8-10 wiring groups; kinds 0 voltage, 1 current, 2 power.
    virtual QString formatMeasureValue(double value, bool pad, int channel, int kind, bool prefixSpace,
                                       const QString &unit) const = 0;
    virtual void checkElementOverRange(int element, bool *voltageOver, bool *currentOver) const = 0;
};

// How every table of chosen items names an item and writes its value from the
// live analyzer: the numeric window's item view and the master/slave table
// share these rules.
namespace NumericItemText {

using BasicItemInfo = GpckDataBasicItem::E_BasicItemInfo;

// What a value text shows, by the first mark it holds.
enum ValueState { NormalValue = 0, ErrorValue = 1, NoValue = 2, OverflowValue = 3, OverRangeValue = 4 };

// The numeric window while it exists; readings formatted by range show "------" without one.
void setRangeFormatter(const NumericRangeFormatter *formatter);
const NumericRangeFormatter *rangeFormatter();

// "Urms1", "U2(DC)", "Urms-ΣB", a user function's own name, ...
QString nameText(const BasicItemInfo &item);
// The value text with the over-range, overflow and error marks. `value`, when
// given, receives the datum read from the analyzer for the item, whatever
// text it gives; 0 when nothing was read.
QString valueText(const BasicItemInfo &item, float *value = nullptr);
// Over-range flags of an element, or of any member of a wiring group; none
// without a numeric window.
void overRangeFlags(int channel, bool *voltageOver, bool *currentOver);
int valueStateOfText(const QString &text);
// Index 0-19 of user function code 101-120; 0 for any other code.
int userFunctionIndex(int function);

} // namespace NumericItemText
