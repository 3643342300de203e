#pragma once

#include <QString>

// What expression analysis reads of the rest of the program. The data hub
// installs the live implementation; without one, names are unknown and every
// value is 0.
class MathExpSources
{
public:
    virtual ~MathExpSources() = default;

    // The measurement item table: id of a display name (-1 when unknown) and
    // the name of an item as written in expressions (empty when unknown).
    virtual int itemIdByName(const QString &displayName) const = 0;
    virtual QString itemExpressionName(int item) const = 0;
    // 0 one motor, 1 two motors.
    virtual int motorMode() const = 0;
    // The text of formula constant K(index + 1), index 0-7.
    virtual QString constantText(int index) const = 0;
    // A measured item's value; false when the item cannot be delivered as a
    // number (the time item included).
    virtual bool basicItemValue(int row, int item, int order, float *value) const = 0;
    // Point `point` of wave channel `waveIndex` (0-15), its maximum or minimum;
    // false when there is no such wave.
    virtual bool wavePoint(int waveIndex, int point, bool maximum, double *value) const = 0;
};
