/*
 * Turns an X-Y item and one reading into display text. valueText() picks a rule by the item's
 * number range; the rule checks whether the reading can exist, consulting the analyzer where
 * elements, groups or the motor input matter, and passes it to a number form. With the unit, the
 * forms follow the display resolution or the measuring range; without it, they use the wave
 * model's prefix form, or fixed decimals for phase angles. Names take a separate path through
 * composedItemName(). The order of the item numbers is essential, since the rules are chosen by
 * comparing them.
 */
#include "XyItemValueFormatter.h"

#include "GPowerAnalyzer.h"
#include "GcfgDataWave.h"
#include "GsysElementNormal.h"
#include "GsysUserDefineCalculate.h"
#include "GsysWiringGroup.h"
#include "NumericRangeFormatter.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "ValueFormat.h"
#include "VariantDataBase.h"

#include <cmath>

namespace {

using Item = GpckDataBasicItem;

const QString ErrorMark = QStringLiteral("Error");
// Value of the low-frequency setting that turns a vanishing frequency into the error mark; with
// other values "0" is shown.
const QString LowFrequencyIsError = QStringLiteral("error");

constexpr int VoltageKind = 0;
constexpr int CurrentKind = 1;
constexpr int PowerKind = 2;
constexpr int PhaseDecimals = 2;
// The wave model's prefix form: four digits, three decimals.
constexpr int WaveDigits = 4;
constexpr int WaveDecimals = 3;
// Digits of a value that has no better form.
constexpr int RawDigits = 6;
// Decimals the signed SI form starts from.
constexpr int SiDecimals = 4;
// Below this a frequency counts as none.
constexpr double LowFrequencyLimit = 1e-5;
constexpr int FirstGroupChannel = Item::FirstWiringGroupChannel;
constexpr int LastChannel = Item::LastChannel;
constexpr int LastElementChannel = GlobalData::ElementCount - 1;
// The highest order number does not name a single harmonic in item names but stands for "Total".
constexpr int TotalOrder = GlobalData::LastHarmonicOrder;
constexpr quint64 MillisecondsPerSecond = 1000;

// One row of the prefix table: a magnitude of at least atLeast is multiplied by factor and
// followed by prefix. The first matching row wins, so the rows must run from large to small.
struct SiStep
{
    double atLeast;
    double factor;
    const char *prefix;
};

// From the largest; values below the last step take micro.
constexpr SiStep SiSteps[] = {
    {1e12, 1e-12, "T"}, {1e9, 1e-9, "G"}, {1e6, 1e-6, "M"}, {1e3, 1e-3, "k"}, {1.0, 1.0, ""}, {1e-6, 1e3, "m"},
};
constexpr double MicroFactor = 1e6;
const QString MicroPrefix = QStringLiteral("μ");

bool isElementChannel(int channel)
{
    return channel >= 0 && channel <= LastElementChannel;
}

bool isGroupChannel(int channel)
{
    return channel >= FirstGroupChannel && channel <= LastChannel;
}

// "ΣA" to "ΣC" for wiring-group channels 8 to 10.
QString groupText(int channel)
{
    return QStringLiteral("Σ") + QChar(ushort('A' + channel - FirstGroupChannel));
}

bool finite(float x)
{
    return std::isfinite(x);
}

} // namespace

// Resolution and low-frequency mode are read once here, so a changed setting takes effect with the
// next object. Within the initialiser list, info means the parameter, which is why channel can be
// set before the member info.
XyItemValueFormatter::XyItemValueFormatter(const ItemInfo &info, quint64 intValue, float value, int seriesType,
                                           bool withUnit)
    : intValue(intValue)
    , value(value)
    , seriesType(seriesType)
    , resolution(displayResolution())
    , withUnit(withUnit)
    , channel(info.channel)
    , lowFrequencyMode(SettingsAccess::value(SettingsKeys::SysLowFrequency, QString::number(0)).toString())
    , info(info)
    , phaseAngle(isPhaseAngleItem(info.item))
{
    const int function = info.item;
    const bool unitless = function == Item::ItemUthf || function == Item::ItemIthf || function == Item::ItemHvf
        || function == Item::ItemHcf;
    // The four functions excluded above keep an empty unit, so the forms that append a unit add
    // nothing for them.
    if (!unitless)
        unit = Item::instance()->itemUnit(function);
}

QString XyItemValueFormatter::valueText()
{
    const int function = info.item;
    if (function <= Item::ItemNone)
        return InvalidValueMark;
    // Each upper bound below relies on the earlier tests having taken the lower numbers, so the
    // tests cannot be reordered freely. The sequence items lie outside the first range and are
    // picked out by their own.
    if (function <= Item::ItemWQ || (function >= Item::ItemPosU && function <= Item::ItemPosP))
        return elementText();
    if (function <= Item::ItemPhdfk)
        return harmonicText();
    if (function <= Item::ItemHcf)
        return distortionText();
    if (function <= Item::ItemDeltaPSigma)
        return deltaText();
    if (function <= Item::ItemPhiUiIk)
        return phaseDifferenceText();
    if (function >= Item::ItemSpeed1 && function <= Item::ItemPm2)
        return motorText();
    // Takes whatever the ranges above leave, not only the user functions; userText() tells them
    // apart.
    return userText();
}

QString XyItemValueFormatter::labelText() const
{
    if (Item::isUserFunctionItem(info.item))
        return GsysUserDefineCalculate::instance()->getCalculateName(userFunctionIndex());
    return composedItemName();
}

QString XyItemValueFormatter::titleText() const
{
    // The title comes from the settings, whereas labelText() asks the calculation object. Setting
    // keys count from 1: index 2 reads the key for number 3 and falls back to "F3".
    if (Item::isUserFunctionItem(info.item)) {
        const int number = userFunctionIndex() + 1;
        return SettingsAccess::value(QString(SettingsKeys::GuiUserDefFNameFormat).arg(number),
                                     QStringLiteral("F%1").arg(number))
            .toString();
    }
    return composedItemName();
}

// ---- rules by function group ----------------------------------------------------

QString XyItemValueFormatter::elementText()
{
    // The channel test must come before the state test: elementPresent() uses the channel as an
    // element number, and groupDefined() shifts by its distance from the first group channel.
    if ((isElementChannel(channel) && elementPresent()) || (isGroupChannel(channel) && groupDefined()))
        return seriesType == VariantDataBase::U64Series ? timeText() : elementFunctionText();
    if (isGroupChannel(channel))
        return QString::number(double(value), 'g', resolution);
    return ErrorMark;
}

QString XyItemValueFormatter::elementFunctionText()
{
    const int function = info.item;
    // Phase angles are settled before the switch, so they never reach the range or SI forms.
    if (phaseAngle) {
        if (std::isnan(value))
            return ErrorMark;
        return withUnit ? resolutionNumber(double(value)) + unitSuffix() : plainNumber(double(value));
    }
    switch (function) {
    case Item::ItemUrms:
    case Item::ItemUmn:
    case Item::ItemUdc:
    case Item::ItemUac:
    case Item::ItemUrmn:
        return rangeOrPlain(VoltageKind);
    case Item::ItemIrms:
    case Item::ItemImn:
    case Item::ItemIdc:
    case Item::ItemIac:
    case Item::ItemIrmn:
        return rangeOrPlain(CurrentKind);
    case Item::ItemP:
    case Item::ItemS:
    case Item::ItemQ:
        return rangeOrPlain(PowerKind);
    case Item::ItemLambda:
        if (std::isnan(value))
            return ErrorMark;
        // No unit suffix is added here, even with withUnit set.
        return withUnit ? resolutionNumber(double(value)) : plainNumber(double(value));
    case Item::ItemFreqU:
    case Item::ItemFreqI:
        // Both signs count, so 0.000005 and -0.000005 are treated as no frequency. A NaN fails
        // this comparison and goes on to genericValue().
        if (std::fabs(double(value)) <= LowFrequencyLimit)
            return lowFrequencyMode == LowFrequencyIsError ? ErrorMark : QStringLiteral("0");
        return genericValue();
    case Item::ItemPosU:
    case Item::ItemNegU:
        return sequenceText(VoltageKind);
    case Item::ItemPosI:
    case Item::ItemNegI:
        return sequenceText(CurrentKind);
    case Item::ItemPosP:
        return sequenceText(PowerKind);
    default:
        return genericValue();
    }
}

QString XyItemValueFormatter::harmonicText()
{
    // A harmonic reading needs a received harmonic set and a present source. Both are checked
    // before the value, so a leftover number from an absent source is not shown.
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    if (isElementChannel(channel)) {
        const GsysElementNormal *element = analyzer->elementObject(channel);
        if (!element || element->data.harmonicSummary.recordCount == 0)
            return InvalidValueMark;
    } else if (isGroupChannel(channel)) {
        const GsysWiringGroup *group = analyzer->wiringGroupObject(channel - FirstGroupChannel);
        if (!group || group->data.harmonicSummary.recordCount == 0)
            return InvalidValueMark;
    }
    // A channel that is neither an element nor a group skips the record checks above and ends
    // here.
    if (!(isElementChannel(channel) && elementPresent()) && !(isGroupChannel(channel) && groupDefined()))
        return InvalidValueMark;
    // Handles zero and NaN ahead of the switch, so the forms below see only other values, infinity
    // included.
    if (value == 0.0f || std::isnan(value))
        return zeroRuleText();
    switch (info.item) {
    case Item::ItemPhik:
    case Item::ItemPhiUk:
    case Item::ItemPhiIk:
        return withUnit ? resolutionNumber(double(value)) + unitSuffix() : plainNumber(double(value));
    case Item::ItemUk:
        return rangeOrPlain(VoltageKind);
    case Item::ItemIk:
        return rangeOrPlain(CurrentKind);
    case Item::ItemPk:
    case Item::ItemSk:
    case Item::ItemQk:
        return rangeOrPlain(PowerKind);
    case Item::ItemLambdak:
        // Fixed decimals, one fewer than the resolution: with resolution 5, 0.5 becomes "0.5000".
        return withUnit ? QString::number(double(value), 'f', resolution - 1) : plainNumber(double(value));
    default:
        return genericValue();
    }
}

QString XyItemValueFormatter::distortionText()
{
    // Distortion items are defined for single elements only; a group channel gets the invalid
    // mark.
    if (!isElementChannel(channel) || !elementPresent())
        return InvalidValueMark;
    if (value != 0.0f && !std::isnan(value))
        return genericValue();
    return zeroRuleText();
}

QString XyItemValueFormatter::deltaText()
{
    // Delta quantities belong to a wiring group, so an element channel is an error here.
    if (!isGroupChannel(channel))
        return ErrorMark;
    if (!groupDefined())
        return withUnit ? QString::number(double(value), 'g', resolution) : plainNumber(double(value));

    const int function = info.item;
    // The delta power items do not depend on the group's delta type and keep the unit set at
    // construction.
    if (function >= Item::ItemDeltaP1) {
        if (value != 0.0f && !std::isnan(value))
            return withUnit ? signedSiText() : plainNumber(double(value));
        return zeroRuleText();
    }
    const int type = deltaTypeOfGroup();
    const bool differenceTypes = type == DeltaDifference || type == Delta3P3WTo3V3A;
    const bool threePhaseTypes = type == Delta3P3W3V3A || type == Delta3P4W;
    if (!differenceTypes && !threePhaseTypes)
        return InvalidValueMark;
    if (function == Item::ItemDeltaI) {
        // The unit is replaced before formatting, because signedSiText() reads it from the member;
        // this is why valueText() is not const.
        unit = QStringLiteral("A");
        return genericValue();
    }
    unit = QStringLiteral("V");
    if (function == Item::ItemDeltaU1 || threePhaseTypes)
        return genericValue();
    // U2, U3 and the sum have no value of their own in the difference types.
    if (std::isnan(value) || (function != Item::ItemDeltaU2 && value == 0.0f))
        return function == Item::ItemDeltaU2 ? InvalidValueMark : zeroRuleText();
    if (std::isinf(value))
        return OverflowMark;
    // Finite readings end here as empty text. A zero U2 is among them, while a zero U3 or sum has
    // already gone through the zero rule.
    return QString();
}

QString XyItemValueFormatter::phaseDifferenceText()
{
    // Beyond NaN nothing is checked, so zero is an ordinary angle here. The resolution form is
    // used with and without the unit.
    if (std::isnan(value))
        return InvalidValueMark;
    return resolutionNumber(double(value)) + unitSuffix();
}

QString XyItemValueFormatter::motorText()
{
    if (std::isnan(value))
        return InvalidValueMark;
    // Motor items depend on the motor input in slot 8, not on the channel. Zero is a real reading
    // and does not go through the zero rule.
    return GPowerAnalyzer::instance()->motorInSlot8() ? genericValue() : InvalidValueMark;
}

QString XyItemValueFormatter::userText()
{
    // A user function has a unit of its own, which replaces the one looked up at construction;
    // other items that land here keep theirs.
    if (Item::isUserFunctionItem(info.item))
        unit = GsysUserDefineCalculate::instance()->getCalculateUnit(userFunctionIndex());
    if (value != 0.0f && !std::isnan(value))
        return genericValue();
    return zeroRuleText();
}

// ---- number forms ----------------------------------------------------------------

QString XyItemValueFormatter::plainNumber(double x) const
{
    if (phaseAngle)
        return formatFixedMaxSixDecimals(x, PhaseDecimals);
    // The prefix form belongs to the wave model, so while that does not exist the invalid mark
    // stands in for the number.
    const GcfgDataWave *wave = GcfgDataWave::instance();
    return wave ? wave->formatWithUnitPrefix(x, WaveDigits, WaveDecimals) : InvalidValueMark;
}

QString XyItemValueFormatter::resolutionNumber(double x) const
{
    if (phaseAngle)
        return formatFixedMaxSixDecimals(x, PhaseDecimals);
    // With 'g' the precision counts significant digits, not decimals: resolution 5 leaves four, so
    // 123.456 becomes "123.5".
    return QString::number(x, 'g', resolution - 1);
}

QString XyItemValueFormatter::unitSuffix() const
{
    return withUnit ? unit : QString();
}

// Picks a prefix, then fits the number into resolution digits plus the decimal point. With
// resolution 5, 123456 matches the 1e3 row and is scaled to "123.4560"; that is 8 characters, 2
// too many, so it is formatted again with 2 decimals as "123.46" and followed by "k" and the unit.
// The sign is put back last and takes no digit away.
QString XyItemValueFormatter::signedSiText() const
{
    const bool negative = value < 0.0f;
    const double magnitude = std::fabs(double(value));
    double scaled = magnitude * MicroFactor;
    QString prefix = MicroPrefix;
    bool largest = false;
    for (const SiStep &step : SiSteps) {
        if (magnitude >= step.atLeast) {
            scaled = magnitude * step.factor;
            prefix = QString::fromLatin1(step.prefix);
            // Compares addresses to see whether the first row matched, so the largest prefix must
            // stay the first row for the overflow test below to apply to it.
            largest = &step == SiSteps;
            break;
        }
    }
    QString number = QString::number(scaled, 'f', SiDecimals);
    const int excess = number.size() - resolution - 1;
    // Decimals can be dropped only as far as there are any. Formatting again rounds the last
    // digit, which cutting the text would not.
    const bool rounded = excess > 0 && SiDecimals >= excess;
    if (rounded)
        number = QString::number(scaled, 'f', SiDecimals - excess);
    if (largest && exceedsLargestPrefix(number, resolution))
        return OverflowMark;
    // Reached when the number already fits, where this changes nothing, or when the excess is
    // larger than the decimals available, where the text is cut to length.
    if (!rounded)
        number.truncate(resolution + 1);
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    return (negative ? QStringLiteral("-") : QString()) + number + prefix + unitSuffix();
}

QString XyItemValueFormatter::genericValue() const
{
    if (std::isinf(value))
        return OverflowMark;
    // Infinity has been dealt with, so only NaN is left for this branch.
    if (!finite(value))
        return QString::number(double(value), 'g', RawDigits);
    return withUnit ? signedSiText() : plainNumber(double(value));
}

// For callers that have found a zero or NaN. NaN gives the invalid mark; zero gives it only with
// the unit, so an axis label at zero still reads as a number.
QString XyItemValueFormatter::zeroRuleText() const
{
    if (std::isnan(value) || withUnit)
        return InvalidValueMark;
    return plainNumber(double(value));
}

QString XyItemValueFormatter::timeText() const
{
    // Whole seconds only: the integer division drops the rest, so 5999 ms counts as 5 s. The time
    // is taken from intValue, not from the float.
    return formatSecondsAsTime(intValue / MillisecondsPerSecond);
}

QString XyItemValueFormatter::rangeValue(int kind) const
{
    // The range formatter may be absent, in which case the invalid mark is returned.
    const NumericRangeFormatter *formatter = NumericItemText::rangeFormatter();
    return formatter ? formatter->formatMeasureValue(double(value), false, channel, kind, false, QString())
                     : InvalidValueMark;
}

QString XyItemValueFormatter::rangeOrPlain(int kind) const
{
    return withUnit ? rangeValue(kind) : plainNumber(double(value));
}

QString XyItemValueFormatter::sequenceText(int kind) const
{
    // For an element channel the wiring text stays empty, fails both searches below and yields the
    // invalid mark; sequence quantities thus appear only for groups wired as 3V3A or 3P4W.
    QString wiring;
    QString elements;
    if (isGroupChannel(channel))
        GPowerAnalyzer::instance()->wiringGroupText(channel - FirstGroupChannel, wiring, elements);
    if (!wiring.contains(QLatin1String("3V3A")) && !wiring.contains(QLatin1String("3P4W")))
        return InvalidValueMark;
    return rangeOrPlain(kind);
}

// Fills a name's order place and adds the channel. For a name of the form "X(*)", order 5 and
// channel 2 give "X3(5)", and group channel 9 gives "XΣB(5)".
QString XyItemValueFormatter::composedItemName() const
{
    const int function = info.item;
    QString name = Item::instance()->itemName(function);
    const int star = name.lastIndexOf(QLatin1Char('*'));
    if (star >= 0) {
        QString order = QString::number(info.order);
        if (info.order == TotalOrder)
            order = QStringLiteral("Total");
        else if (info.order == 0)
            order = QStringLiteral("DC");
        // Replacing the star leaves the characters before it in place, so the insertion point
        // derived from its position still holds.
        name.replace(star, 1, order);
        // Before the "(" that opens the order.
        const int at = qMax(0, star - 1);
        if (isElementChannel(channel))
            name.insert(at, QString::number(channel + 1));
        else if (isGroupChannel(channel))
            name.insert(at, groupText(channel));
        return name;
    }
    // Names without a star get a suffix only where item and channel fit together; otherwise the
    // name stays bare.
    const bool elementsAndGroups = function >= Item::ItemUrms && function <= Item::ItemWQ;
    const bool elementsOnly = function >= Item::ItemUthd && function <= Item::ItemHcf;
    const bool groupsOnly = function >= Item::ItemDeltaU1 && function <= Item::ItemPosP;
    if (isElementChannel(channel) && (elementsAndGroups || elementsOnly))
        name += QString::number(channel + 1);
    else if (isGroupChannel(channel) && (elementsAndGroups || groupsOnly))
        name += groupText(channel);
    return name;
}

// ---- analyzer state --------------------------------------------------------------

bool XyItemValueFormatter::elementPresent() const
{
    return GPowerAnalyzer::instance()->isElementBitSet(channel);
}

bool XyItemValueFormatter::groupDefined() const
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    const int group = channel - FirstGroupChannel;
    // Bit 0 of the mask is the first group, so channel 9 tests bit 1. Callers must have confirmed
    // a group channel, since a negative shift is undefined. The object is tested too, as the mask
    // alone does not prove it exists.
    return (analyzer->wiringGroupMask() & (1u << group)) != 0 && analyzer->wiringGroupObject(group) != nullptr;
}

int XyItemValueFormatter::deltaTypeOfGroup() const
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    // Board configurations count groups from 1, unlike the mask and object index: channel 8 is
    // group 1 here.
    const quint32 groupNumber = quint32(channel - FirstGroupChannel + 1);
    for (int e = 0; e < GlobalData::ElementCount; ++e) {
        const GsysElementNormal *element = analyzer->elementObject(e);
        // The first element found in the group decides the type for the whole group.
        if (element && element->boardConfig.wiringGroup == groupNumber)
            return int(element->boardConfig.deltaCalculateType);
    }
    return 0;
}

int XyItemValueFormatter::userFunctionIndex() const
{
    // Zero-based, and meaningful only for user function items, so callers test
    // isUserFunctionItem() first.
    return info.item - Item::ItemF1;
}
