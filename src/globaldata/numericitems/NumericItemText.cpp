#include "NumericItemText.h"

#include "GPowerAnalyzer.h"
#include "GcfgDataNumeric.h"
#include "GsysElementNormal.h"
#include "GsysUserDefineCalculate.h"
#include "GsysWiringGroup.h"
#include "NumericUserValues.h"
#include "NumericValueFormat.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "ValueFormat.h"

#include <algorithm>
#include <cmath>

using BasicItemInfo = NumericItemText::BasicItemInfo;

namespace {

using Item = GpckDataBasicItem;

const QString ErrorMark = QStringLiteral("Error");
const QString LowFrequencyIsError = QStringLiteral("error");
const QString NanText = QStringLiteral("nan");

// Below this a frequency counts as none.
constexpr double LowFrequencyLimit = 0.00001;
constexpr float MaxTheta = 360.0f;
constexpr int DeltaTypeCount = 4;
constexpr int PhaseDecimals = 2;
constexpr int FirstUserFunctionCode = Item::ItemF1;
constexpr int LastUserFunctionCode = Item::ItemF20;
constexpr int TotalOrderText = 500;
constexpr quint64 MillisecondsPerSecond = 1000;

QString unitOf(int function)
{
    return GpckDataBasicItem::instance()->itemUnit(function);
}

int resolution()
{
    return displayResolution();
}

bool containsNan(const QString &text)
{
    return text.contains(NanText, Qt::CaseInsensitive);
}

// "1" to "8" for an element, "-ΣA" to "-ΣC" for a wiring group.
QString channelSuffix(int channel)
{
    if (channel < NumericFormat::FirstWiringChannel)
        return QString::number(channel + 1);
    return QStringLiteral("-Σ") + QChar(ushort('A' + channel - NumericFormat::FirstWiringChannel));
}

QString orderText(int order)
{
    if (order == 0)
        return QStringLiteral("DC");
    if (order > TotalOrderText)
        return QStringLiteral("Total");
    return QString::number(order);
}

bool lowFrequencyIsError()
{
    return SettingsAccess::value(SettingsKeys::SysLowFrequency, QStringLiteral("0")).toString() == LowFrequencyIsError;
}

// The range-driven reading of a channel; "------" while no numeric window exists.
QString measureText(double value, bool pad, int channel, int kind, bool prefixSpace, const QString &unit)
{
    const NumericRangeFormatter *formatter = NumericItemText::rangeFormatter();
    return formatter ? formatter->formatMeasureValue(value, pad, channel, kind, prefixSpace, unit) : InvalidValueMark;
}

QString rangeText(double value, int channel, int kind, const QString &unit)
{
    return measureText(value, false, channel, kind, true, unit);
}

// The delta calculation type of wiring group 1-3: the one its first element holds.
int deltaTypeOfGroup(int group)
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    for (int e = 0; e < GlobalData::ElementCount; ++e) {
        const GsysElementNormal *object = analyzer->elementObject(e);
        if (object && object->boardConfig.wiringGroup == quint32(group))
            return int(object->boardConfig.deltaCalculateType);
    }
    return 0;
}

bool deltaOffered(int type, int function)
{
    switch (type) {
    case 1:
    case 2:
        return function == Item::ItemDeltaU1 || function == Item::ItemDeltaUSigma || function == Item::ItemDeltaI;
    case 3:
        return function >= Item::ItemDeltaU1 && function <= Item::ItemDeltaPSigma;
    case 4:
        return function >= Item::ItemDeltaU1 && function <= Item::ItemDeltaI;
    default:
        return false;
    }
}

// The range a basic reading is formatted by: voltage, current or power; -1
// for the functions formatted otherwise.
int basicRangeKind(int function)
{
    switch (function) {
    case Item::ItemUrms:
    case Item::ItemUmn:
    case Item::ItemUdc:
    case Item::ItemUac:
    case Item::ItemUrmn:
    case Item::ItemUPeakPlus:
    case Item::ItemUPeakMinus:
        return NumericFormat::VoltageKind;
    case Item::ItemIrms:
    case Item::ItemImn:
    case Item::ItemIdc:
    case Item::ItemIac:
    case Item::ItemIrmn:
    case Item::ItemIPeakPlus:
    case Item::ItemIPeakMinus:
        return NumericFormat::CurrentKind;
    case Item::ItemP:
    case Item::ItemS:
    case Item::ItemQ:
    case Item::ItemPPeakPlus:
    case Item::ItemPPeakMinus:
    case Item::ItemPc:
        return NumericFormat::PowerKind;
    default:
        return -1;
    }
}

// The value text of one item by its function group; keeps the datum it read.
class ValueRules
{
public:
    QString itemValueText(const BasicItemInfo &item);

    // The datum the last read gave; 0 before any.
    float read = 0.0f;

private:
    QString elementBasicItemText(const BasicItemInfo &item);
    QString sigmaBasicItemText(const BasicItemInfo &item);
    QString harmonicItemText(const BasicItemInfo &item);
    QString deltaItemText(const BasicItemInfo &item);
    QString sequenceItemText(const BasicItemInfo &item);
    QString getElementBasicItemData4(const BasicItemInfo &item);
    QString userItemText(const BasicItemInfo &item);
    bool readItem(const BasicItemInfo &item, float *value, quint64 *time, bool *isTime);
    // Reads a basic item; false with its whole text (dashes, or the time
    // item's elapsed time) when there is no value to format.
    bool readBasicItem(const BasicItemInfo &item, float *value, QString *text);
};

} // namespace

bool ValueRules::readItem(const BasicItemInfo &item, float *value, quint64 *time, bool *isTime)
{
    int timeFlag = 0;
    quint64 elapsed = 0;
    *value = 0.0f;
    const bool ok = GPowerAnalyzer::instance()->getBasicItemData(item, &elapsed, value, &timeFlag);
    read = *value;
    *isTime = timeFlag != 0;
    if (time)
        *time = elapsed;
    return ok;
}

bool ValueRules::readBasicItem(const BasicItemInfo &item, float *value, QString *text)
{
    quint64 elapsed = 0;
    bool isTime = false;
    if (!readItem(item, value, &elapsed, &isTime)) {
        *text = InvalidValueMark;
        return false;
    }
    if (isTime) {
        *text = formatSecondsAsTime(elapsed / MillisecondsPerSecond);
        return false;
    }
    return true;
}

void NumericItemText::overRangeFlags(int channel, bool *voltageOver, bool *currentOver)
{
    *voltageOver = false;
    *currentOver = false;
    const NumericRangeFormatter *window = NumericItemText::rangeFormatter();
    if (!window)
        return;
    if (NumericFormat::isElementChannel(channel)) {
        window->checkElementOverRange(channel, voltageOver, currentOver);
        return;
    }
    if (!NumericFormat::isWiringChannel(channel))
        return;
    const int group = channel - NumericFormat::FirstWiringChannel + 1;
    for (int element : GPowerAnalyzer::instance()->elementList(group)) {
        bool voltage = false;
        bool current = false;
        window->checkElementOverRange(element, &voltage, &current);
        *voltageOver = *voltageOver || voltage;
        *currentOver = *currentOver || current;
    }
}

QString ValueRules::itemValueText(const BasicItemInfo &item)
{
    const int function = item.item;
    const int channel = item.channel;
    if (function == Item::ItemNone || channel == -1)
        return InvalidValueMark;

    QString text = InvalidValueMark;
    if (function >= Item::ItemUrms && function <= Item::ItemWQ) {
        text = NumericFormat::isElementChannel(channel) ? elementBasicItemText(item) : sigmaBasicItemText(item);
        bool voltageOver = false;
        bool currentOver = false;
        NumericItemText::overRangeFlags(channel, &voltageOver, &currentOver);
        if (voltageOver || currentOver)
            overloadMarkText(function, text, voltageOver, currentOver);
    } else if (function >= Item::ItemUk && function <= Item::ItemHcf) {
        text = harmonicItemText(item);
        GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
        if (!analyzer->isHarmonicOrderInRange(unsigned(item.order)))
            text = InvalidValueMark;
        if (NumericFormat::isElementChannel(channel)) {
            const GsysElementNormal *object = analyzer->elementObject(channel);
            if (!object || object->data.harmonicSummary.recordCount == 0)
                text = InvalidValueMark;
        } else if (NumericFormat::isWiringChannel(channel)) {
            const GsysWiringGroup *group = analyzer->wiringGroupObject(channel - NumericFormat::FirstWiringChannel);
            if (!group || !analyzer->isChannelPresent(channel) || group->data.harmonicSummary.recordCount == 0)
                text = InvalidValueMark;
        }
    } else if (function >= Item::ItemDeltaU1 && function <= Item::ItemDeltaPSigma) {
        text = deltaItemText(item);
    } else if (function >= Item::ItemPhiUiUj && function <= Item::ItemPosP) {
        text = sequenceItemText(item);
    } else if (function >= Item::ItemSpeed1 && function <= Item::ItemPm2) {
        text = getElementBasicItemData4(item);
    } else if (function >= Item::ItemEta1) {
        text = userItemText(item);
    }

    GcfgDataNumeric *model = GcfgDataNumeric::instance();
    if (model && model->isNanForItem32(&item))
        text = InvalidValueMark;
    return text;
}

QString ValueRules::elementBasicItemText(const BasicItemInfo &item)
{
    float value = 0.0f;
    QString text;
    if (!readBasicItem(item, &value, &text))
        return text;
    const int function = item.item;
    const QString unit = unitOf(function);
    const int kind = basicRangeKind(function);
    if (kind >= 0)
        return rangeText(value, item.channel, kind, unit);
    switch (function) {
    case Item::ItemLambda: {
        if (std::fabs(value) > 1.0f)
            return ErrorMark;
        const QString text = QString::number(double(value), 'f', resolution() - 1);
        return containsNan(text) ? ErrorMark : text;
    }
    case Item::ItemPhi: {
        wrapPhaseAngle(value);
        const QString prefix = phaseLeadLagPrefix(value);
        const QString text = prefix + QString::number(double(value), 'f', PhaseDecimals) + unit;
        return containsNan(text) ? ErrorMark : text;
    }
    case Item::ItemFreqU:
    case Item::ItemFreqI:
        if (std::fabs(value) <= LowFrequencyLimit && lowFrequencyIsError())
            return ErrorMark;
        return formatDisplayValueByResolution(value) + unit;
    case Item::ItemCfU:
    case Item::ItemCfI:
        return formatDisplayValueReduced(value) + unit;
    default:
        if (function >= Item::ItemWP && function <= Item::ItemWQ)
            return formatDisplayValueByResolution(value) + unit;
        return formatValueWithUnit(value, unit);
    }
}

QString ValueRules::sigmaBasicItemText(const BasicItemInfo &item)
{
    if (!NumericFormat::isWiringChannel(item.channel))
        return ErrorMark;
    const int function = item.item;
    if (function >= Item::ItemUPeakPlus && function <= Item::ItemCfI)
        return InvalidValueMark;
    float value = 0.0f;
    QString text;
    if (!readBasicItem(item, &value, &text))
        return text;
    const QString unit = unitOf(function);
    const int kind = basicRangeKind(function);
    if (kind >= 0)
        return rangeText(value, item.channel, kind, unit);
    switch (function) {
    case Item::ItemLambda: {
        if (std::fabs(value) > 1.0f)
            return ErrorMark;
        const QString text = QString::number(double(value), 'f', resolution() - 1);
        return text == NanText ? ErrorMark : text;
    }
    case Item::ItemPhi: {
        wrapPhaseAngle(value);
        const QString text = QString::number(double(value), 'f', PhaseDecimals) + unit;
        return containsNan(text) ? ErrorMark : text;
    }
    case Item::ItemFreqU:
    case Item::ItemFreqI:
        if (std::fabs(value) <= LowFrequencyLimit)
            return lowFrequencyIsError() ? ErrorMark : formatValueWithUnit(value, QString());
        return formatValueWithUnit(value, unit);
    default:
        if (function >= Item::ItemWP && function <= Item::ItemWQ)
            return formatDisplayValueByResolution(value) + unit;
        return formatValueWithUnit(value, unit);
    }
}

QString ValueRules::harmonicItemText(const BasicItemInfo &item)
{
    float value = 0.0f;
    bool isTime = false;
    if (!readItem(item, &value, nullptr, &isTime))
        return InvalidValueMark;
    const int function = item.item;
    const QString unit = unitOf(function);
    switch (function) {
    case Item::ItemUk:
        return rangeText(value, item.channel, NumericFormat::VoltageKind, unit);
    case Item::ItemIk:
        return rangeText(value, item.channel, NumericFormat::CurrentKind, unit);
    case Item::ItemPk:
    case Item::ItemSk:
    case Item::ItemQk:
        return rangeText(value, item.channel, NumericFormat::PowerKind, unit);
    case Item::ItemLambdak:
        return QString::number(double(value), 'f', resolution() - 1);
    case Item::ItemPhik:
    case Item::ItemPhiUk:
    case Item::ItemPhiIk: {
        wrapPhaseAngle(value);
        const QString text = formatDisplayValueTwoDecimals(value) + unit;
        return containsNan(text) || text.contains(InvalidValueMark) ? InvalidValueMark : text;
    }
    case Item::ItemZk:
    case Item::ItemRsk:
    case Item::ItemXsk:
    case Item::ItemRpk:
    case Item::ItemXpk:
        return formatValueWithUnit(value, unit);
    default:
        return formatValueWithUnitFixedDecimals(value, unit);
    }
}

QString ValueRules::deltaItemText(const BasicItemInfo &item)
{
    const int channel = item.channel;
    if (!NumericFormat::isWiringChannel(channel))
        return InvalidValueMark;
    const int type = deltaTypeOfGroup(channel - NumericFormat::FirstWiringChannel + 1);
    if (type < 1 || type > DeltaTypeCount || !deltaOffered(type, item.item))
        return InvalidValueMark;

    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    const int function = item.item;
    if (function >= Item::ItemDeltaP1) {
        float value = 0.0f;
        bool isTime = false;
        if (!readItem(item, &value, nullptr, &isTime))
            return InvalidValueMark;
        if (std::isnan(value) || std::isinf(value))
            return measureText(value, false, channel, NumericFormat::PowerKind, false, QString());
        return measureText(value, false, channel, NumericFormat::PowerKind, true, QString()) + QLatin1Char('W');
    }

    const GsysWiringGroup *group = analyzer->wiringGroupObject(channel - NumericFormat::FirstWiringChannel);
    if (!group)
        return InvalidValueMark;
    const DELTA_RECORD_TYPE &delta = group->data.delta;
    const bool secondIsCurrent = type <= 2;
    float value = 0.0f;
    bool current = false;
    switch (function) {
    case Item::ItemDeltaU1:
        value = delta.deltaU1;
        break;
    case Item::ItemDeltaU2:
        value = delta.deltaU2;
        break;
    case Item::ItemDeltaU3:
        value = delta.deltaU3;
        break;
    case Item::ItemDeltaUSigma:
        value = delta.deltaUSigma;
        break;
    default:
        value = secondIsCurrent ? delta.deltaU2 : delta.deltaI;
        current = true;
        break;
    }
    if (current)
        return rangeText(value, channel, NumericFormat::CurrentKind, QString()) + QLatin1Char('A');
    return rangeText(value, channel, NumericFormat::VoltageKind, QString()) + QLatin1Char('V');
}

QString ValueRules::sequenceItemText(const BasicItemInfo &item)
{
    const int channel = item.channel;
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    if (!NumericFormat::isWiringChannel(channel))
        return InvalidValueMark;
    const int groupIndex = channel - NumericFormat::FirstWiringChannel;
    if (!(analyzer->wiringGroupMask() & (1u << groupIndex)))
        return InvalidValueMark;
    const int function = item.item;
    QString wiring;
    QString members;
    analyzer->wiringGroupText(groupIndex, wiring, members);
    const bool threeMeters = wiring.contains(QLatin1String("3V3A")) || wiring.contains(QLatin1String("3P4W"));
    if (!threeMeters
        && (function == Item::ItemPhiUiUk || function == Item::ItemPhiUiIk || function >= Item::ItemPosU))
        return InvalidValueMark;

    const GsysWiringGroup *group = analyzer->wiringGroupObject(groupIndex);
    if (!group)
        return InvalidValueMark;
    const SEQUENCE_RECORD_TYPE &sequence = group->data.sequence;
    QString text;
    switch (function) {
    case Item::ItemPhiUiUj:
    case Item::ItemPhiUiUk:
    case Item::ItemPhiUiIi:
    case Item::ItemPhiUiIj:
    case Item::ItemPhiUiIk: {
        const float angles[] = {sequence.phiUiUj, sequence.phiUiUk, sequence.phiUiIi, sequence.phiUiIj,
                                sequence.phiUiIk};
        float angle = angles[function - Item::ItemPhiUiUj];
        wrapPhaseAngle(angle);
        text = formatFixedMaxSixDecimals(angle, PhaseDecimals) + unitOf(function);
        break;
    }
    case Item::ItemPosU:
        text = measureText(sequence.posU, true, channel, NumericFormat::VoltageKind, false, QString()) + QLatin1Char('V');
        break;
    case Item::ItemNegU:
        text = measureText(sequence.negU, true, channel, NumericFormat::VoltageKind, false, QString()) + QLatin1Char('V');
        break;
    case Item::ItemPosI:
        text = measureText(sequence.posI, true, channel, NumericFormat::CurrentKind, false, QString()) + QLatin1Char('A');
        break;
    case Item::ItemNegI:
        text = measureText(sequence.negI, true, channel, NumericFormat::CurrentKind, false, QString()) + QLatin1Char('A');
        break;
    default:
        text = measureText(sequence.posP, true, channel, NumericFormat::PowerKind, false, QString()) + QLatin1Char('W');
        break;
    }
    return text.contains(InvalidValueMark) ? InvalidValueMark : text;
}

QString ValueRules::getElementBasicItemData4(const BasicItemInfo &item)
{
    if (!GPowerAnalyzer::instance()->motorInSlot8())
        return InvalidValueMark;
    float value = 0.0f;
    bool isTime = false;
    if (!readItem(item, &value, nullptr, &isTime)) {
        qDebug("getData failed");
        return InvalidValueMark;
    }
    if (item.item == Item::ItemTheta1) {
        if (std::isnan(value) || value < -MaxTheta || value > MaxTheta)
            return InvalidValueMark;
        wrapPhaseAngle(value);
    }
    return formatValueWithUnit(value, unitOf(item.item));
}

QString ValueRules::userItemText(const BasicItemInfo &item)
{
    const int function = item.item;
    if (function <= Item::ItemUdef2) {
        if (function <= Item::ItemEta6
            && !NumericUserValues::efficiencyTermsReadable(unsigned(function - Item::ItemEta1)))
            return InvalidValueMark;
        float value = 0.0f;
        bool isTime = false;
        if (!readItem(item, &value, nullptr, &isTime))
            return InvalidValueMark;
        const QString text = formatDisplayValueByResolution(value) + unitOf(function);
        return text.contains(InvalidValueMark) ? InvalidValueMark : text;
    }
    return NumericUserValues::userFunctionText(function - FirstUserFunctionCode, &read);
}

namespace NumericItemText {

QString nameText(const BasicItemInfo &item)
{
    const int function = item.item;
    const int channel = item.channel;
    if (function >= FirstUserFunctionCode && function <= LastUserFunctionCode)
        return GsysUserDefineCalculate::instance()->getCalculateName(function - FirstUserFunctionCode);

    QString name = GpckDataBasicItem::instance()->itemName(function);
    const int star = name.lastIndexOf(QLatin1Char('*'));
    if (star >= 0) {
        name.replace(star, 1, orderText(item.order));
        name.insert(std::max(star - 1, 0), channelSuffix(channel));
        return name;
    }
    if (function >= Item::ItemUrms && function <= Item::ItemPosP && channel >= 0
        && channel <= NumericFormat::LastWiringChannel) {
        // Wiring-group functions keep their bare name on an element.
        if (NumericFormat::isWiringChannel(channel) || function < Item::ItemDeltaU1)
            name += channelSuffix(channel);
    }
    return name;
}

QString valueText(const BasicItemInfo &item, float *value)
{
    ValueRules rules;
    const QString text = rules.itemValueText(item);
    if (value)
        *value = rules.read;
    return text;
}

int valueStateOfText(const QString &text)
{
    if (text.contains(InvalidValueMark))
        return NoValue;
    if (text.contains(ErrorMark))
        return ErrorValue;
    if (text.contains(OverRangeMark))
        return OverRangeValue;
    if (text.contains(OverflowMark))
        return OverflowValue;
    return NormalValue;
}

int userFunctionIndex(int function)
{
    return function >= FirstUserFunctionCode && function <= LastUserFunctionCode ? function - FirstUserFunctionCode : 0;
}

} // namespace NumericItemText
