// The data side of the IEC harmonic model: the live values of the elements
// on screen, the judgement against the class limits, and the texts and
// colours of the views and the report.
#include "GcfgDataIecHarmonic.h"

#include "ConfigModelHost.h"
#include "GPowerAnalyzer.h"
#include "GpckDataBasicItem.h"
#include "GsysElementNormal.h"
#include "IecLimits.h"
#include "ElementRangeHost.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "ValueFormat.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

// These three values stand in live after every reset until loadHarmonics replaces them. They
// remain when the list element is absent, and classLimitText then works out the class C1 limit of
// order 3 from a lambda of 0.0259.
constexpr float ResetPeakVoltRange = 1000.0f;
constexpr float ResetPeakCurrentRange = 5.0f;
constexpr float ResetLambda = 0.0259f;
const QString NoValue = QStringLiteral("------");
const QString PassText = QStringLiteral("Pass");
const QString FailText = QStringLiteral("Fail");
// A millionth of the limit covers a value that reached the instrument's
// limit and was rounded to single precision on its way.
constexpr double LimitTolerance = 1e-6;
// Limits are rounded only for display, so 2.3 reads "2.3000"; the judgement compares with the
// unrounded number.
constexpr int LimitDecimals = 4;
using IecLimits::C1SecondOrderLimit;
using IecLimits::C1ThirdOrderFactor;
// Turns the milliampere result of the class C2 limit into amperes, the unit of the measured
// current.
constexpr double MilliPerUnit = 1000.0;
constexpr double Percent = 100.0;
// The PLL source: 2k voltage of element k + 1, 2k + 1 its current, 16 the external clock.
constexpr quint32 ExternalClockSource = 16;
constexpr float LowFrequencyBand = 0.00001f;
// The order argument handed to the numeric rule for each item that itemValueText does not answer
// itself.
constexpr int OverallOrder = 501;
// The state items 53 to 60 and the state value each shows; K-factor (56) has none.
constexpr int FirstStateFunction = 53;
constexpr int LastStateFunction = 60;
constexpr int KFactorFunction = 56;
// Indexed by function - 53, and its values must keep the order of the offsets in loadStateValues.
// Function 57 gives index 4 here, which holds 3, the slot loaded from UthfAt.
constexpr int StateValueOfFunction[] = {0, 1, 2, -1, 3, 4, 5, 6};
constexpr int ReportColorWhite = 1;
constexpr int ReportColorOffset = 8;
constexpr int ReportFallbackColor = 7;
// Item colours are looked up from entry 0 and report colours from entry 8 on, so the table needs
// at least 8 + ElementCount names.
const char *const ElementColorNames[] = {"#efea3a", "#6ab82d", "#ab539b", "#71c7d5", "#e71f19", "#eb5f1a",
                                         "#157339", "#6f4598", "#e7a94d", "#00a29a", "#f09495", "#00a0e9",
                                         "#c9a8cb", "#7681be", "#e4007f", "#efea3a"};

// Both rules are empty until setNumericRules installs them, so test them before calling: invoking
// an empty std::function throws. They are file-level and so shared by all instances of the model.
GcfgDataIecHarmonic::NumericValueText g_numericValueText;
GcfgDataIecHarmonic::OverRangeFlags g_overRangeFlags;

// Copying the bytes lets a value be read at any offset, aligned or not. T must be trivially
// copyable, and the caller answers for the offset lying inside the block.
template <class T>
T readAt(const char *block, std::size_t offset)
{
    T value;
    std::memcpy(&value, block + offset, sizeof value);
    return value;
}

// Nothing here checks the size of the target. The loaders first turn a count that validCount
// refuses into 0, which copies nothing.
void copyFloats(float *target, const char *block, std::size_t offset, unsigned count)
{
    std::memcpy(target, block + offset, count * sizeof(float));
}

// The upper bound keeps the copies inside the fixed arrays of the live values; a count of 0 is
// refused too, so hasIECData treats such an element as having no data.
bool validCount(quint32 count)
{
    return count >= 1 && count <= IecLiveBlock::MaxCount;
}

// The element's data object while it is present, else null.
GsysElementNormal *presentElement(int element)
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    // The range test comes before the shift because shifting by a negative or too large number is
    // undefined. Element 2 is tested against mask bit value 4.
    if (element < 0 || element >= GcfgDataIecHarmonic::ElementCount || !(analyzer->elementMask() & (1u << element)))
        return nullptr;
    return analyzer->elementObject(element);
}

// The result points into the element's own data rather than a copy, so hold the element's mutex
// for as long as the block is read.
const char *liveBlockOf(const GsysElementNormal *element)
{
    return reinterpret_cast<const char *>(&element->data) + IecLiveBlock::ElementOffset;
}

QString judged(double value, double limit)
{
    return GcfgDataIecHarmonic::withinLimit(value, limit) ? PassText : FailText;
}

QString limitNumber(double limit)
{
    return QString::number(limit, 'f', LimitDecimals);
}

} // namespace

void GcfgDataIecHarmonic::setNumericRules(NumericValueText valueText, OverRangeFlags overRange)
{
    g_numericValueText = std::move(valueText);
    g_overRangeFlags = std::move(overRange);
}

// Replacing the whole struct keeps readings of an earlier update or another element from surviving
// when a later load is skipped.
void GcfgDataIecHarmonic::resetLiveValues()
{
    live = LiveValues{};
    live.peakVoltRange = ResetPeakVoltRange;
    live.peakCurrentRange = ResetPeakCurrentRange;
    live.lambda = ResetLambda;
}

// Clears everything first, then loads only what the mode and the format show. Because of that
// order, each early return leaves the reset values rather than old ones. Mode 1 loads harmonics
// and state values, mode 0 adds the spectrum, interharmonics and bands, and other modes load
// nothing.
void GcfgDataIecHarmonic::slotDataUpdate()
{
    // The spectra are kept outside live, so resetLiveValues does not clear them.
    std::fill(m_spectrumP.begin(), m_spectrumP.end(), 0.0);
    std::fill(m_spectrumQ.begin(), m_spectrumQ.end(), 0.0);
    resetLiveValues();
    const int listElement = int(channelUINumber);
    const bool listPresent = presentElement(listElement) != nullptr;
    if (iecMode == 1) {
        if (!listPresent)
            return;
        // FormatState needs the harmonics as well, because stateValueText answers "------" while
        // the harmonic count is 0.
        if (showMode <= FormatState)
            loadHarmonics(listElement);
        if (showMode == FormatAll || showMode == FormatState)
            loadStateValues(listElement);
        return;
    }
    if (iecMode != 0)
        return;
    // The spectrum has its own element, chosen by channelPQNumber. It is therefore loaded before
    // the list element's absence can end the update.
    const bool spectrumPresent = presentElement(int(channelPQNumber)) != nullptr;
    if ((showMode == FormatAll || showMode == FormatGraph) && spectrumPresent)
        loadPowerSpectrum(int(channelPQNumber));
    if (!listPresent || showMode == FormatGraph || showMode > FormatState)
        return;
    loadHarmonics(listElement);
    // stateValueText reads only the harmonic count and the state values, so the state format skips
    // these two loads.
    if (showMode != FormatState) {
        loadInterHarmonics(listElement);
        loadBands(listElement);
    }
    if (showMode != FormatList)
        loadStateValues(listElement);
}

// The element must be present, since the object is used without a test; slotDataUpdate checks this
// before calling any of the loaders.
void GcfgDataIecHarmonic::loadHarmonics(int element)
{
    // Without a range host the peak ranges keep their reset values of 1000 and 5.
    if (const ElementRangeHost *ranges = ElementRangeHost::current())
        ranges->getScaledPeakRange(element, &live.peakVoltRange, &live.peakCurrentRange);
    GsysElementNormal *object = presentElement(element);
    QMutexLocker lock(object->mutex());
    const char *block = liveBlockOf(object);
    const quint32 count = readAt<quint32>(block, IecLiveBlock::HarmonicCountAt);
    live.harmonicCount = validCount(count) ? count : 0;
    copyFloats(live.uHarmonics, block, IecLiveBlock::UHarmonicsAt, live.harmonicCount);
    copyFloats(live.iHarmonics, block, IecLiveBlock::IHarmonicsAt, live.harmonicCount);
    // An index outside the power records falls back to record 0. Being unsigned, one comparison
    // covers the whole check.
    const quint32 type = object->boardConfig.powerRecordIndex;
    const POWER_RECORD_TYPE &power = object->data.basic.power[type < GlobalData::PowerRecordCount ? type : 0];
    // The sign is dropped, so a lambda of -0.9 gives the same class C1 limit as 0.9.
    live.lambda = std::fabs(power.lambda);
}

void GcfgDataIecHarmonic::loadInterHarmonics(int element)
{
    GsysElementNormal *object = presentElement(element);
    QMutexLocker lock(object->mutex());
    const char *block = liveBlockOf(object);
    // Interharmonics carry a count of their own, so they can be missing while the harmonics are
    // shown, or the other way round.
    const quint32 count = readAt<quint32>(block, IecLiveBlock::InterHarmonicCountAt);
    live.interHarmonicCount = validCount(count) ? count : 0;
    copyFloats(live.uInterHarmonics, block, IecLiveBlock::UInterHarmonicsAt, live.interHarmonicCount);
    copyFloats(live.iInterHarmonics, block, IecLiveBlock::IInterHarmonicsAt, live.interHarmonicCount);
}

void GcfgDataIecHarmonic::loadBands(int element)
{
    GsysElementNormal *object = presentElement(element);
    QMutexLocker lock(object->mutex());
    const char *block = liveBlockOf(object);
    const quint32 count = readAt<quint32>(block, IecLiveBlock::BandCountAt);
    // The arrays hold 40 bands, one fewer than a count may say.
    live.bandCount = validCount(count) ? std::min<unsigned>(count, IecMeasure::BandEntries) : 0;
    copyFloats(live.uBands, block, IecLiveBlock::UBandsAt, live.bandCount);
    copyFloats(live.iBands, block, IecLiveBlock::IBandsAt, live.bandCount);
}

void GcfgDataIecHarmonic::loadStateValues(int element)
{
    GsysElementNormal *object = presentElement(element);
    QMutexLocker lock(object->mutex());
    const char *block = liveBlockOf(object);
    // The position in this list is the index into live.stateValues. Reordering it without
    // StateValueOfFunction would show values under the wrong items.
    const std::size_t offsets[StateValueCount] = {IecLiveBlock::UthdAt, IecLiveBlock::IthdAt, IecLiveBlock::PthdAt,
                                                  IecLiveBlock::UthfAt, IecLiveBlock::IthfAt, IecLiveBlock::UtifAt,
                                                  IecLiveBlock::ItifAt};
    for (int k = 0; k < StateValueCount; ++k)
        live.stateValues[k] = readAt<float>(block, offsets[k]);
}

// Fills m_spectrumP and m_spectrumQ together with their maxima. A flag other than 1 or a count out
// of range leaves the zeros written by slotDataUpdate.
void GcfgDataIecHarmonic::loadPowerSpectrum(int element)
{
    GsysElementNormal *object = presentElement(element);
    QMutexLocker lock(object->mutex());
    const char *block = liveBlockOf(object);
    live.spectrumValid = readAt<quint32>(block, IecLiveBlock::SpectrumValidAt);
    if (live.spectrumValid != 1)
        return;
    const quint32 count = readAt<quint32>(block, IecLiveBlock::SpectrumCountAt);
    // A count that is too large rejects the spectrum as a whole; it is not cut to size as the band
    // count is.
    if (count < 1 || count > quint32(IecLiveBlock::MaxSpectrumCount))
        return;
    live.spectrumCount = count;
    for (quint32 k = 0; k < count; ++k) {
        const std::size_t entry = IecLiveBlock::SpectrumEntriesAt + k * IecLiveBlock::SpectrumEntryBytes;
        const float p = readAt<float>(block, entry + IecLiveBlock::SpectrumPAt);
        const float q = readAt<float>(block, entry + IecLiveBlock::SpectrumQAt);
        m_spectrumP[k] = double(p);
        m_spectrumQ[k] = double(q);
        // The first entry seeds the maximum, so a spectrum with only negative values is handled
        // too: -3 followed by -1 gives -1, not the reset value.
        if (k == 0 || p > live.spectrumPMax)
            live.spectrumPMax = p;
        if (k == 0 || q > live.spectrumQMax)
            live.spectrumQMax = q;
    }
}

// Asks the elements directly instead of the live values, so the answer does not depend on the
// selected element or on slotDataUpdate. Each lock is released before the next element is visited.
bool GcfgDataIecHarmonic::hasIECData() const
{
    for (int element = 0; element < ElementCount; ++element) {
        GsysElementNormal *object = presentElement(element);
        if (!object)
            continue;
        QMutexLocker lock(object->mutex());
        if (validCount(readAt<quint32>(liveBlockOf(object), IecLiveBlock::HarmonicCountAt)))
            return true;
    }
    return false;
}

bool GcfgDataIecHarmonic::withinLimit(double value, double limit)
{
    // NaN compares false, and so fails.
    return value <= limit * (1.0 + LimitTolerance);
}

// Index b counts from the fundamental, so b = 0 is order 1. The live arrays differ: there the
// index is the order and 0 is dc.
QString GcfgDataIecHarmonic::harmonicValueText(int element, unsigned b, int mode) const
{
    const IEC_ELEMENT_DATA record = getMeasureData(element, mode);
    return b < record.harmonicCount ? formatValueWithUnit(double(record.iHarm[b]), QString()) : NoValue;
}

QString GcfgDataIecHarmonic::judgementText(int element, int b, int mode) const
{
    // b = 0 is the fundamental, which has no limit. The test also stops a negative b before the
    // conversion to unsigned below.
    if (b <= 0 || b >= IecLimits::Entries)
        return NoValue;
    const IEC_ELEMENT_DATA record = getMeasureData(element, mode);
    if (record.harmonicCount <= unsigned(b))
        return NoValue;
    const OrderReading reading{double(record.iHarm[b]), double(record.iHarm[0]), std::fabs(double(record.lambda)),
                               double(record.p)};
    return judgeOrder(iecClass, element, b + 1, reading);
}

// Holds the verdict rules for both judgementText and the standard lists, so the caller supplies
// the reading from its own source. "------" means that no limit applies or no verdict is possible.
QString GcfgDataIecHarmonic::judgeOrder(unsigned cls, int element, int order, const OrderReading &reading) const
{
    if (order < 2 || order > IecLimits::Entries)
        return NoValue;
    // The tables of classes A and B have one entry per order, the others one per odd order: order
    // 5 gives entry 4 and h = 2. Order 4 gives h = 1, the same as order 3, hence the oddOrder
    // tests.
    const std::size_t entry = std::size_t(order - 1);
    const std::size_t h = entry / 2;
    const bool oddOrder = order % 2 == 1;
    switch (cls) {
    case ClassA:
        return judged(reading.value, IecLimits::ClassA[entry]);
    case ClassB:
        return judged(reading.value, IecLimits::ClassB[entry]);
    // The current is judged in percent of the fundamental: 0.3 A over 1.5 A is 20. Even orders
    // above 2 have no limit here.
    case ClassC1: {
        // A fundamental of 0 gives an infinite or NaN ratio, which fails.
        const double ratio = Percent * reading.value / reading.fundamental;
        if (order == 2)
            return judged(ratio, C1SecondOrderLimit);
        if (!oddOrder)
            return NoValue;
        // A lambda that is not finite gives no limit to compare with, so the answer is "------"
        // instead of "Fail".
        if (order == 3)
            return std::isfinite(reading.lambda) ? judged(ratio, C1ThirdOrderFactor * reading.lambda) : NoValue;
        return judged(ratio, IecLimits::ClassC1[h]);
    }
    case ClassC2: {
        if (!oddOrder)
            return NoValue;
        bool voltageOver = false;
        bool currentOver = false;
        // Without an installed rule or a present element both flags stay false and the judgement
        // goes ahead.
        if (presentElement(element) && g_overRangeFlags)
            g_overRangeFlags(element, &voltageOver, &currentOver);
        if (voltageOver || currentOver)
            return NoValue;
        // The table is in mA/W: an entry of 3.4 at 100 W gives 340 mA, or 0.34 A. The absolute
        // value gives negative power the same limit.
        return judged(reading.value, std::fabs(reading.power) * IecLimits::ClassC2[h] / MilliPerUnit);
    }
    case ClassD:
        return oddOrder ? judged(reading.value, IecLimits::ClassD[h]) : NoValue;
    default:
        return QString();
    }
}

// Row h stands for the odd order 2h + 1 or the even order 2h + 2. Keep its cases in step with
// judgeOrder, or a list would show one limit and judge by another.
QString GcfgDataIecHarmonic::classLimitText(unsigned cls, int h, int kind) const
{
    if (h < 0 || h >= IecLimits::OddOrders)
        return NoValue;
    if (kind == OddOrderKind && h == 0)
        return NoValue;
    const std::size_t index = std::size_t(h);
    switch (cls) {
    case ClassA:
    case ClassB: {
        const IecLimits::Table &table = cls == ClassA ? IecLimits::ClassA : IecLimits::ClassB;
        // For h = 2 the odd order 5 is at index 4 and the even order 6 at index 5, matching order
        // - 1 in judgeOrder.
        if (kind == OddOrderKind)
            return limitNumber(table[2 * index]);
        return kind == EvenOrderKind ? limitNumber(table[2 * index + 1]) : QString();
    }
    case ClassC1:
        if (kind == OddOrderKind) {
            if (h != 1)
                return limitNumber(IecLimits::ClassC1[index]);
            return std::isfinite(live.lambda) ? limitNumber(C1ThirdOrderFactor * double(live.lambda)) : NoValue;
        }
        if (kind == EvenOrderKind)
            return h == 0 ? limitNumber(C1SecondOrderLimit) : NoValue;
        return QString();
    case ClassC2:
        // Shows the mA/W entry itself; only judgeOrder multiplies it by the power.
        return kind == OddOrderKind ? limitNumber(IecLimits::ClassC2[index]) : NoValue;
    case ClassD:
        return kind == OddOrderKind ? limitNumber(IecLimits::ClassD[index]) : NoValue;
    default:
        return QString();
    }
}

QString GcfgDataIecHarmonic::itemName(int function) const
{
    if (function == PllSourceFunction)
        return QStringLiteral("PLL");
    if (function == FrequencyFunction)
        return QStringLiteral("Freq");
    return GpckDataBasicItem::instance()->itemName(function);
}

QString GcfgDataIecHarmonic::itemUnit(int function) const
{
    if (function == PllSourceFunction)
        return QString();
    if (function == FrequencyFunction)
        return QStringLiteral("Hz");
    return GpckDataBasicItem::instance()->itemUnit(function);
}

QString GcfgDataIecHarmonic::itemValueText(int element, unsigned function) const
{
    // State items come from the live values and so belong to the element last loaded by
    // slotDataUpdate, whatever the element argument says.
    if (function >= unsigned(FirstStateFunction) && function <= unsigned(LastStateFunction))
        return stateValueText(int(function));
    quint32 source = 0;
    float frequency = 0.0f;
    if (function == unsigned(PllSourceFunction) || function == unsigned(FrequencyFunction))
        GPowerAnalyzer::instance()->pllSourceFrequency(element, &source, &frequency);
    if (function == unsigned(PllSourceFunction)) {
        if (source == ExternalClockSource)
            return QStringLiteral("EXT CLK");
        // Source 5 is odd, so "I", and 5 / 2 + 1 = 3 makes "I3"; source 4 gives "U3".
        return QStringLiteral("%1%2").arg(source % 2 ? QLatin1Char('I') : QLatin1Char('U')).arg(source / 2 + 1);
    }
    if (function == unsigned(FrequencyFunction)) {
        // The setting is read only for a frequency near zero. Unless it says "error", the
        // frequency is shown as exactly 0.
        const bool nearZero = frequency >= -LowFrequencyBand && frequency <= LowFrequencyBand;
        if (nearZero && SettingsAccess::value(SettingsKeys::SysLowFrequency, 0).toString() == QLatin1String("error"))
            return QStringLiteral("Error");
        return formatValueWithUnit(nearZero ? 0.0 : double(frequency), QString());
    }
    QString text = g_numericValueText ? g_numericValueText(element, int(function), OverallOrder) : NoValue;
    const QString unit = itemUnit(int(function));
    // The unit's length is cut from the end, which counts on the rule placing the unit last:
    // "230.1 V" becomes "230.1 " and then "230.1".
    if (!unit.isEmpty() && text.contains(unit)) {
        text.chop(unit.size());
        // Read at every frame by the state view: no pattern is compiled for it.
        int kept = 0;
        // Compacts in place: kept never runs ahead of k, so no character is overwritten before it
        // is read. The truncate afterwards drops the leftover tail.
        for (int k = 0; k < text.size(); ++k) {
            if (!text.at(k).isSpace())
                text[kept++] = text.at(k);
        }
        text.truncate(kept);
    }
    return text;
}

QString GcfgDataIecHarmonic::stateValueText(int function) const
{
    if (live.harmonicCount == 0)
        return NoValue;
    if (function < FirstStateFunction || function > LastStateFunction)
        return NoValue;
    const int index = StateValueOfFunction[function - FirstStateFunction];
    // K-factor is shown as a formatted 0, and the test keeps its -1 from being used as an index.
    const double value = function == KFactorFunction || index < 0 ? 0.0 : double(live.stateValues[index]);
    return formatValueWithUnit(value, QString());
}

QString GcfgDataIecHarmonic::harmonicHeaderText() const
{
    // Current objects start at 8, so subtracting 7 gives the element number: object 10 is I3,
    // object 2 is U3. The 7 is tied to ElementCount.
    return listObjectIndex < unsigned(ElementCount) ? QStringLiteral("Hrm-U%1[V]").arg(listObjectIndex + 1)
                                                    : QStringLiteral("Hrm-I%1[A]").arg(listObjectIndex - 7);
}

QString GcfgDataIecHarmonic::interHarmonicHeaderText() const
{
    return listObjectIndex < unsigned(ElementCount) ? QStringLiteral("InterHrmU%1").arg(listObjectIndex + 1)
                                                    : QStringLiteral("InterHrmI%1").arg(listObjectIndex - 7);
}

QColor GcfgDataIecHarmonic::getItemColor(int index) const
{
    // Needs buildColours to have run, since first() requires a list that is not empty.
    return index >= 0 && index < elementColors.size() ? elementColors.at(index) : elementColors.first();
}

QColor GcfgDataIecHarmonic::getElementColor(int element) const
{
    if (ConfigModelHost::configurationValue(SettingsKeys::PrintReportColor, 0).toInt() == ReportColorWhite)
        return QColor(Qt::white);
    // Element 0 takes entry 8, and an element out of range takes entry 7.
    return element >= 0 && element < ElementCount ? elementColors.at(element + ReportColorOffset)
                                                  : elementColors.at(ReportFallbackColor);
}

// Meant to run once: a second call would append the names again, and getItemColor would answer
// indexes past 15 from the copies instead of the first colour.
void GcfgDataIecHarmonic::buildColours()
{
    for (const char *name : ElementColorNames)
        elementColors << QColor(QLatin1String(name));
}
