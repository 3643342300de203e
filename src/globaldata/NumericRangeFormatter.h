#pragma once

#include <QString>
#include <QStringView>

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
    // The same text written into a string the caller keeps: a formatter that
    // writes it in place lets the tables rebuilt on every frame reuse their
    // strings' capacity.
    virtual void writeMeasureValue(QString &out, double value, bool pad, int channel, int kind, bool prefixSpace,
                                   QStringView unit) const
    {
        out = formatMeasureValue(value, pad, channel, kind, prefixSpace, unit.toString());
    }
    virtual void checkElementOverRange(int element, bool *voltageOver, bool *currentOver) const = 0;
};

namespace NumericItemText {

// The numeric window while it exists; readings formatted by range show "------" without one.
// Kept here, below the models, so that every model can format a reading by range.
void setRangeFormatter(const NumericRangeFormatter *formatter);
const NumericRangeFormatter *rangeFormatter();

} // namespace NumericItemText
