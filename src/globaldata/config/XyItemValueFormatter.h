#pragma once

#include "GpckDataBasicItem.h"

#include <QString>
#include <QtGlobal>

// The texts of one X-Y item and one of its values: the value as the readout
// strip and the axis labels show it, the item's label in the readout strip and
// its title on the settings page. A reading the instrument cannot have (an
// absent element or wiring group, a missing harmonic set, a motor item without
// motor input, a sequence quantity of a wiring that defines none) shows as
// "------" or "Error", never as a number. Built on the stack for each text.
class XyItemValueFormatter
{
public:
    using ItemInfo = GpckDataBasicItem::E_BasicItemInfo;

    // `intValue` carries the integration time in milliseconds (series type 1),
    // `value` every other reading; `withUnit` is false for the axis labels.
    XyItemValueFormatter(const ItemInfo &info, quint64 intValue, float value, int seriesType, bool withUnit);

    QString valueText();
    QString labelText() const;
    QString titleText() const;

private:
    QString elementText();
    QString elementFunctionText();
    QString harmonicText();
    QString distortionText();
    QString deltaText();
    QString phaseDifferenceText();
    QString motorText();
    QString userText();

    QString plainNumber(double x) const;
    QString resolutionNumber(double x) const;
    QString unitSuffix() const;
    QString signedSiText() const;
    QString genericValue() const;
    QString zeroRuleText() const;
    QString timeText() const;
    QString rangeValue(int kind) const;
    // Range value with withUnit, the plain number without.
    QString rangeOrPlain(int kind) const;
    QString sequenceText(int kind) const;
    QString composedItemName() const;

    bool elementPresent() const;
    bool groupDefined() const;
    int deltaTypeOfGroup() const;
    int userFunctionIndex() const;

    quint64 intValue;
    float value;
    int seriesType;
    QString unit;
    int resolution;
    bool withUnit;
    int channel;
    QString lowFrequencyMode;
    ItemInfo info;
    bool phaseAngle;
};
