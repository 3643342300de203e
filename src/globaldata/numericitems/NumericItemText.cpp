/*
 * Turns one item, a function code with its channel and order, into the text a numeric cell shows.
 * The range of the code picks a rule, which takes the datum from the analyzer or a wiring group's
 * record and formats it into the caller's string; later checks may replace that text with an
 * overload mark or dashes. Units and over-range flags are kept per thread while a CellPass lives,
 * so cells written in one pass share the look-ups. Names have a cache of their own, and a finished
 * text can be classified by the marks it contains.
 */
#include "NumericItemText.h"

#include "GPowerAnalyzer.h"
#include "GcfgDataNumeric.h"
#include "GsysElementNormal.h"
#include "GsysUserDefineCalculate.h"
#include "GsysWiringGroup.h"
#include "LogThrottle.h"
#include "NumericUserValues.h"
#include "NumericValueFormat.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "ValueFormat.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>

using BasicItemInfo = NumericItemText::BasicItemInfo;

namespace {

using Item = GpckDataBasicItem;

// valueStateOfText() recognises an error by this same string, so the rules must write it
// unchanged.
const QString ErrorMark = QStringLiteral("Error");
// The word of the low-frequency setting, compared with its case; it is not the mark that gets
// displayed.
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

// An item's unit as one CellPass read it: the cells of a record share a few
// functions, and the unit table is locked and searched at each look-up.
struct KeptUnit
{
    // Pass numbers start at 1, so an entry still at 0 never matches a running pass and is looked
    // up at its first use.
    quint64 pass = 0;
    QString unit;
};
// One entry per function code and a table per thread, so reading it needs no lock.
thread_local KeptUnit t_keptUnits[Item::ItemCount];

// Gives unitOf() something to return a reference to for codes that have no table entry.
thread_local QString t_otherUnit;

// Valid until the unit of the same function, or of another function outside
// the table, is asked for again; outside a pass it is looked up at every call.
const QString &unitOf(int function)
{
    const quint64 pass = NumericItemText::CellPass::current();
    // Codes outside the table must be turned away here, since the code is used directly as the
    // array index below.
    if (function < 0 || function >= Item::ItemCount) {
        t_otherUnit = GpckDataBasicItem::instance()->itemUnit(function);
        return t_otherUnit;
    }
    KeptUnit &kept = t_keptUnits[function];
    // A unit fetched outside a pass is stored under pass 0, so the next pass fetches it again
    // instead of trusting an old one.
    if (pass == 0 || kept.pass != pass) {
        kept.unit = GpckDataBasicItem::instance()->itemUnit(function);
        kept.pass = pass;
    }
    return kept.unit;
}

int resolution()
{
    return displayResolution();
}

// "1" to "8" for an element, "-ΣA" to "-ΣC" for a wiring group.
QString channelSuffix(int channel)
{
    // Channels count from 0 while the text counts from 1: channel 0 gives "1", and
    // FirstWiringChannel + 1 gives "-ΣB".
    if (channel < NumericFormat::FirstWiringChannel)
        return QString::number(channel + 1);
    return QStringLiteral("-Σ") + QChar(ushort('A' + channel - NumericFormat::FirstWiringChannel));
}

QString orderText(int order)
{
    if (order == 0)
        return QStringLiteral("DC");
    // The limit itself is still a number: order 500 prints "500", order 501 prints "Total".
    if (order > TotalOrderText)
        return QStringLiteral("Total");
    return QString::number(order);
}

bool lowFrequencyIsError()
{
    // Lower-cased as the store keeps it: looked up for every frequency item of a frame.
    static const QString storedKey = QString(SettingsKeys::SysLowFrequency).toLower();
    // A setting that was never stored reads as "0", which is not the error word, so low
    // frequencies are then shown as numbers.
    return SettingsAccess::value(storedKey, QStringLiteral("0")).toString() == LowFrequencyIsError;
}

// The range-driven reading of a channel; "------" while no numeric window exists.
void writeMeasureText(QString &out, double value, bool pad, int channel, int kind, bool prefixSpace,
                      QStringView unit)
{
    const NumericRangeFormatter *formatter = NumericItemText::rangeFormatter();
    if (formatter)
        formatter->writeMeasureValue(out, value, pad, channel, kind, prefixSpace, unit);
    else
        setText(out, InvalidValueMark);
}

// The delta calculation type of wiring group 1-3: the one its first element holds.
int deltaTypeOfGroup(int group)
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    for (int e = 0; e < GlobalData::ElementCount; ++e) {
        const GsysElementNormal *object = analyzer->elementObject(e);
        // The boards number their wiring groups from 1, so callers holding an index from 0 must
        // add 1 first.
        if (object && object->boardConfig.wiringGroup == quint32(group))
            return int(object->boardConfig.deltaCalculateType);
    }
    // No element belongs to the group. Valid types start at 1, so deltaItemText() answers this 0
    // with dashes.
    return 0;
}

// Whether wiring group 0-2 is wired 3P3W(3V3A) or 3P4W, read from its first
// element as the analyzer's wiring text is, without building that text.
bool measuresWithThreeMeters(int groupIndex)
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    for (int e = 0; e < GlobalData::ElementCount; ++e) {
        GsysElementNormal *object = analyzer->elementObject(e);
        // Elements whose bit is not set are passed over even if they name this group; the + 1
        // turns the index from 0 into the board's group number.
        if (!analyzer->isElementBitSet(e) || !object || object->boardConfig.wiringGroup != quint32(groupIndex + 1))
            continue;
        // The wiring type is read under the element's own mutex, and this first matching element
        // decides for the whole group.
        QMutexLocker locker(object->mutex());
        const quint32 wiringType = object->boardConfig.wiringType;
        return wiringType == Wiring3P3W3V3A || wiringType == Wiring3P4W;
    }
    return false;
}

// Tells which delta functions a calculation type produces. The range tests depend on the order of
// the item codes, so a code inserted between ItemDeltaU1 and ItemDeltaPSigma would be offered by
// type 3 as well.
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
        // Callers take a result of 0 or more as a kind, so the kinds must never be negative.
        return -1;
    }
}

// The value text of one item by its function group, written into a string
// the caller keeps; keeps the datum it read.
class ValueRules
{
public:
    // The string is only borrowed and must outlive this object.
    explicit ValueRules(QString &out) : m_out(out) {}

    void writeItemValueText(const BasicItemInfo &item);

    // The datum the last read gave; 0 before any.
    float read = 0.0f;

private:
    void elementBasicItemText(const BasicItemInfo &item);
    void sigmaBasicItemText(const BasicItemInfo &item);
    // A basic item of an element or a group without a rule of its own.
    void otherBasicItemText(int function, float value, const QString &unit);
    void harmonicItemText(const BasicItemInfo &item);
    void deltaItemText(const BasicItemInfo &item);
    void sequenceItemText(const BasicItemInfo &item);
    void getElementBasicItemData4(const BasicItemInfo &item);
    void userItemText(const BasicItemInfo &item);
    // Sets `*value` to 0 before asking the analyzer and copies the result to `read`; `time` may be
    // null when the caller has no use for the elapsed time.
    bool readItem(const BasicItemInfo &item, float *value, quint64 *time, bool *isTime);
    // Reads a basic item; false with its whole text (dashes, or the time
    // item's elapsed time) written when there is no value to format.
    bool readBasicItem(const BasicItemInfo &item, float *value);
    void show(QStringView text) { setText(m_out, text); }
    void rangeText(double value, int channel, int kind, QStringView unit)
    {
        writeMeasureText(m_out, value, false, channel, kind, true, unit);
    }
    // Prefix, the number with `decimals` decimals and the unit; "Error" when
    // that holds a "nan".
    void fixedOrError(QStringView prefix, float value, int decimals, QStringView unit);
    bool holdsNan() const { return m_out.contains(NanText, Qt::CaseInsensitive); }
    // The length test comes first because a text of one or two characters, such as a short unit,
    // cannot hold "nan" and needs no search.
    static bool mayHoldNan(QStringView text)
    {
        return text.size() >= NanText.size() && text.contains(NanText, Qt::CaseInsensitive);
    }
    // Lets a rule notice dashes after a unit was appended and put the bare mark back.
    bool holdsDashes() const { return m_out.contains(InvalidValueMark); }

    QString &m_out;
};

} // namespace

bool ValueRules::readItem(const BasicItemInfo &item, float *value, quint64 *time, bool *isTime)
{
    int timeFlag = 0;
    quint64 elapsed = 0;
    *value = 0.0f;
    const bool ok = GPowerAnalyzer::instance()->getBasicItemData(item, &elapsed, value, &timeFlag);
    // Stored even when the read fails, so the caller then gets what the analyzer left, or 0 if it
    // wrote nothing.
    read = *value;
    *isTime = timeFlag != 0;
    if (time)
        *time = elapsed;
    return ok;
}

bool ValueRules::readBasicItem(const BasicItemInfo &item, float *value)
{
    quint64 elapsed = 0;
    bool isTime = false;
    if (!readItem(item, value, &elapsed, &isTime)) {
        show(InvalidValueMark);
        return false;
    }
    if (isTime) {
        // The elapsed time is in milliseconds, and the integer division drops the remainder: 1999
        // is formatted as 1 second.
        formatSecondsAsTime(m_out, elapsed / MillisecondsPerSecond);
        return false;
    }
    return true;
}

void ValueRules::fixedOrError(QStringView prefix, float value, int decimals, QStringView unit)
{
    // The digits are "nan" for a NaN and never begin or end a "nan" across
    // the prefix or the unit, so the text holds one exactly when one of the
    // three does.
    if (std::isnan(value) || mayHoldNan(prefix) || mayHoldNan(unit)) {
        show(ErrorMark);
        return;
    }
    // setText() replaces the old content, so it must run before the two appends, even with an
    // empty prefix.
    setText(m_out, prefix);
    appendFixed(m_out, double(value), decimals);
    m_out.append(unit.data(), int(unit.size()));
}

namespace {

// Only ever counts up, so entries kept by earlier passes become stale by themselves and need no
// clearing.
thread_local quint64 t_lastPassNumber = 0;
// Counts the CellPass objects alive on this thread, so that nested ones can share the outermost
// one's number.
thread_local int t_passDepth = 0;

// A channel's over-range flags as worked out in one pass.
struct KeptOverRange
{
    quint64 pass = 0;
    bool voltageOver = false;
    bool currentOver = false;
};
// Indexed by channel, with elements and wiring groups in one table, hence the size of the last
// wiring channel plus one.
thread_local KeptOverRange t_keptOverRange[NumericFormat::LastWiringChannel + 1];

// Leaves both flags as they were when there is no numeric window or the channel is neither an
// element nor a group, so callers must clear them beforehand.
void workOutOverRangeFlags(int channel, bool *voltageOver, bool *currentOver)
{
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
    // A group counts as over range as soon as one of its elements does. The two flags are gathered
    // separately: voltage over on one element and current over on another sets both for the group.
    for (int element : GPowerAnalyzer::instance()->elementList(group)) {
        bool voltage = false;
        bool current = false;
        window->checkElementOverRange(element, &voltage, &current);
        *voltageOver = *voltageOver || voltage;
        *currentOver = *currentOver || current;
    }
}

} // namespace

thread_local quint64 NumericItemText::CellPass::s_number = 0;

NumericItemText::CellPass::CellPass()
{
    // Only the outermost pass draws a new number; a pass opened inside it keeps using the values
    // already looked up.
    if (t_passDepth++ == 0)
        s_number = ++t_lastPassNumber;
}

NumericItemText::CellPass::~CellPass()
{
    // The number goes back to 0 only when the outermost pass ends, so the end of an inner one does
    // not discard what the outer pass kept.
    if (--t_passDepth == 0)
        s_number = 0;
}

// Gives the over-range flags of a channel, working them out once per pass; both are false when
// nothing can be determined.
void NumericItemText::overRangeFlags(int channel, bool *voltageOver, bool *currentOver)
{
    *voltageOver = false;
    *currentOver = false;
    const quint64 pass = CellPass::current();
    // Without a pass there is no moment at which a kept result would expire, so the flags are
    // worked out anew. The channel test keeps the table index in bounds.
    if (pass == 0 || channel < 0 || channel > NumericFormat::LastWiringChannel) {
        workOutOverRangeFlags(channel, voltageOver, currentOver);
        return;
    }
    KeptOverRange &kept = t_keptOverRange[channel];
    if (kept.pass != pass) {
        // Cleared before the call because it may return without touching them, which would leave
        // the flags of an earlier pass in place.
        kept.voltageOver = false;
        kept.currentOver = false;
        workOutOverRangeFlags(channel, &kept.voltageOver, &kept.currentOver);
        kept.pass = pass;
    }
    *voltageOver = kept.voltageOver;
    *currentOver = kept.currentOver;
}

void ValueRules::writeItemValueText(const BasicItemInfo &item)
{
    // Each function group's rule writes the whole text on every path, so the
    // text before is never read; an item of no group shows the dashes.
    const int function = item.item;
    const int channel = item.channel;
    // Codes below the first basic item, and channel -1, are answered before any rule could use
    // them for a read or an index.
    if (function < Item::ItemUrms || channel == -1) {
        show(InvalidValueMark);
        return;
    }

    if (function >= Item::ItemUrms && function <= Item::ItemWQ) {
        if (NumericFormat::isElementChannel(channel))
            elementBasicItemText(item);
        else
            sigmaBasicItemText(item);
        bool voltageOver = false;
        bool currentOver = false;
        // Checked after the rule has written its text, so an overload mark also replaces dashes or
        // an error.
        NumericItemText::overRangeFlags(channel, &voltageOver, &currentOver);
        if (voltageOver || currentOver) {
            // A null mark means the overload does not apply to this function, and the text of the
            // rule stays.
            if (const QString *mark = overloadMark(function, voltageOver, currentOver))
                show(*mark);
        }
    } else if (function >= Item::ItemUk && function <= Item::ItemHcf) {
        harmonicItemText(item);
        GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
        // These checks follow the formatting, so `read` already holds the datum even when dashes
        // replace the text. An order out of range, or a channel without harmonic records, must not
        // show the number just written.
        bool dashes = !analyzer->isHarmonicOrderInRange(unsigned(item.order));
        if (NumericFormat::isElementChannel(channel)) {
            const GsysElementNormal *object = analyzer->elementObject(channel);
            if (!object || object->data.harmonicSummary.recordCount == 0)
                dashes = true;
        } else if (NumericFormat::isWiringChannel(channel)) {
            const GsysWiringGroup *group = analyzer->wiringGroupObject(channel - NumericFormat::FirstWiringChannel);
            if (!group || !analyzer->isChannelPresent(channel) || group->data.harmonicSummary.recordCount == 0)
                dashes = true;
        }
        if (dashes)
            show(InvalidValueMark);
    } else if (function >= Item::ItemDeltaU1 && function <= Item::ItemDeltaPSigma) {
        deltaItemText(item);
    } else if (function >= Item::ItemPhiUiUj && function <= Item::ItemPosP) {
        sequenceItemText(item);
    } else if (function >= Item::ItemSpeed1 && function <= Item::ItemPm2) {
        getElementBasicItemData4(item);
    } else {
        // Codes in none of the ranges above arrive here; userItemText() separates the efficiencies
        // and user definitions from the user functions.
        userItemText(item);
    }

    GcfgDataNumeric *model = GcfgDataNumeric::instance();
    // The last word belongs to the numeric model: an item it reports as NaN shows dashes, even
    // where an overload mark or an error was written.
    if (model && model->isNanForItem32(&item))
        show(InvalidValueMark);
}

void ValueRules::elementBasicItemText(const BasicItemInfo &item)
{
    float value = 0.0f;
    // On false the whole text is already written, be it dashes or the elapsed time, so nothing may
    // be appended.
    if (!readBasicItem(item, &value))
        return;
    const int function = item.item;
    const QString &unit = unitOf(function);
    const int kind = basicRangeKind(function);
    if (kind >= 0) {
        rangeText(value, item.channel, kind, unit);
        return;
    }
    switch (function) {
    case Item::ItemLambda:
        // A magnitude above 1 is an error. A NaN fails this comparison and goes on to
        // fixedOrError(), which turns it into the same mark. The number has one decimal fewer than
        // the resolution: 5 gives 4 decimals.
        if (std::fabs(value) > 1.0f)
            show(ErrorMark);
        else
            fixedOrError(QStringView(), value, resolution() - 1, QStringView());
        return;
    case Item::ItemPhi: {
        // The angle is wrapped in place before the prefix is chosen, so the prefix and the printed
        // number describe the same angle.
        wrapPhaseAngle(value);
        const QString &prefix = phaseLeadLagPrefix(value);
        fixedOrError(prefix, value, PhaseDecimals, unit);
        return;
    }
    case Item::ItemFreqU:
    case Item::ItemFreqI:
        // Counts 0.000005 as no frequency, for instance. The setting is consulted only for such
        // low values; unless it asks for an error, the number is printed with its unit.
        if (std::fabs(value) <= LowFrequencyLimit && lowFrequencyIsError()) {
            show(ErrorMark);
            return;
        }
        formatDisplayValueByResolution(m_out, value);
        m_out += unit;
        return;
    case Item::ItemCfU:
    case Item::ItemCfI:
        formatDisplayValueReduced(m_out, value);
        m_out += unit;
        return;
    default:
        otherBasicItemText(function, value, unit);
        return;
    }
}

void ValueRules::otherBasicItemText(int function, float value, const QString &unit)
{
    // The energies by the display resolution, the rest with their prefix.
    if (function >= Item::ItemWP && function <= Item::ItemWQ) {
        formatDisplayValueByResolution(m_out, value);
        m_out += unit;
        return;
    }
    formatValueWithUnit(m_out, value, unit);
}

void ValueRules::sigmaBasicItemText(const BasicItemInfo &item)
{
    // A channel that is neither an element nor a group gets "Error" here, while the delta and
    // sequence rules answer it with dashes.
    if (!NumericFormat::isWiringChannel(item.channel)) {
        show(ErrorMark);
        return;
    }
    const int function = item.item;
    // The codes from the peaks through the crest factors are shown for elements only, so a group
    // gets dashes without a read.
    if (function >= Item::ItemUPeakPlus && function <= Item::ItemCfI) {
        show(InvalidValueMark);
        return;
    }
    float value = 0.0f;
    if (!readBasicItem(item, &value))
        return;
    const QString &unit = unitOf(function);
    const int kind = basicRangeKind(function);
    if (kind >= 0) {
        rangeText(value, item.channel, kind, unit);
        return;
    }
    switch (function) {
    case Item::ItemLambda:
        if (std::fabs(value) > 1.0f) {
            show(ErrorMark);
            return;
        }
        // appendFixed() adds to what is there, so the string is emptied first.
        m_out.resize(0);
        appendFixed(m_out, double(value), resolution() - 1);
        // A NaN slips past the comparison with 1 and is caught here by its text. The number stands
        // alone, without prefix or unit, so the whole string can be compared.
        if (m_out == NanText)
            show(ErrorMark);
        return;
    case Item::ItemPhi:
        wrapPhaseAngle(value);
        // A group's angle carries no lead or lag prefix, unlike that of an element.
        fixedOrError(QStringView(), value, PhaseDecimals, unit);
        return;
    case Item::ItemFreqU:
    case Item::ItemFreqI:
        // When the setting does not ask for an error, a group's low frequency is printed without
        // its unit.
        if (std::fabs(value) <= LowFrequencyLimit) {
            if (lowFrequencyIsError())
                show(ErrorMark);
            else
                formatValueWithUnit(m_out, value, QStringView());
            return;
        }
        formatValueWithUnit(m_out, value, unit);
        return;
    default:
        otherBasicItemText(function, value, unit);
        return;
    }
}

void ValueRules::harmonicItemText(const BasicItemInfo &item)
{
    float value = 0.0f;
    bool isTime = false;
    if (!readItem(item, &value, nullptr, &isTime)) {
        // Every motor cell of every frame reads again: one line per interval.
        thread_local LogThrottle failedReads;
        if (failedReads.allow())
            qDebug("getData failed, and %lld more since the last report", failedReads.heldBack());
        show(InvalidValueMark);
        return;
    }
    const int function = item.item;
    const QString &unit = unitOf(function);
    switch (function) {
    case Item::ItemUk:
        rangeText(value, item.channel, NumericFormat::VoltageKind, unit);
        return;
    case Item::ItemIk:
        rangeText(value, item.channel, NumericFormat::CurrentKind, unit);
        return;
    case Item::ItemPk:
    case Item::ItemSk:
    case Item::ItemQk:
        rangeText(value, item.channel, NumericFormat::PowerKind, unit);
        return;
    case Item::ItemLambdak:
        m_out.resize(0);
        appendFixed(m_out, double(value), resolution() - 1);
        return;
    case Item::ItemPhik:
    case Item::ItemPhiUk:
    case Item::ItemPhiIk:
        wrapPhaseAngle(value);
        formatDisplayValueTwoDecimals(m_out, value);
        m_out += unit;
        // Tested after the unit was added, so that a NaN or dashes followed by a unit become the
        // bare dashes.
        if (holdsNan() || holdsDashes())
            show(InvalidValueMark);
        return;
    case Item::ItemZk:
    case Item::ItemRsk:
    case Item::ItemXsk:
    case Item::ItemRpk:
    case Item::ItemXpk:
        formatValueWithUnit(m_out, value, unit);
        return;
    default:
        formatValueWithUnitFixedDecimals(m_out, value, unit);
        return;
    }
}

void ValueRules::deltaItemText(const BasicItemInfo &item)
{
    const int channel = item.channel;
    if (!NumericFormat::isWiringChannel(channel)) {
        show(InvalidValueMark);
        return;
    }
    const int type = deltaTypeOfGroup(channel - NumericFormat::FirstWiringChannel + 1);
    // Settled before any datum is fetched: the type decides which functions exist and, further
    // down, which field of the record holds the current.
    if (type < 1 || type > DeltaTypeCount || !deltaOffered(type, item.item)) {
        show(InvalidValueMark);
        return;
    }

    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    const int function = item.item;
    // The delta powers are read through the analyzer, the voltages and the current from the
    // group's record. The test needs the power codes to follow all other delta codes.
    if (function >= Item::ItemDeltaP1) {
        float value = 0.0f;
        bool isTime = false;
        if (!readItem(item, &value, nullptr, &isTime)) {
            show(InvalidValueMark);
            return;
        }
        // A NaN or an infinity is written without the space before a unit and without the 'W' that
        // a real reading gets.
        if (std::isnan(value) || std::isinf(value)) {
            writeMeasureText(m_out, value, false, channel, NumericFormat::PowerKind, false, QStringView());
            return;
        }
        writeMeasureText(m_out, value, false, channel, NumericFormat::PowerKind, true, QStringView());
        m_out += QLatin1Char('W');
        return;
    }

    const GsysWiringGroup *group = analyzer->wiringGroupObject(channel - NumericFormat::FirstWiringChannel);
    if (!group) {
        show(InvalidValueMark);
        return;
    }
    const DELTA_RECORD_TYPE &delta = group->data.delta;
    // Types 1 and 2 hold their current in the field deltaU2, types 3 and 4 in deltaI. There is no
    // clash, because deltaOffered() has already turned ItemDeltaU2 away for types 1 and 2.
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
    // ItemDeltaI arrives here and is the one that needs the current range and the letter 'A'.
    default:
        value = secondIsCurrent ? delta.deltaU2 : delta.deltaI;
        current = true;
        break;
    }
    rangeText(value, channel, current ? NumericFormat::CurrentKind : NumericFormat::VoltageKind, QStringView());
    m_out += QLatin1Char(current ? 'A' : 'V');
}

void ValueRules::sequenceItemText(const BasicItemInfo &item)
{
    const int channel = item.channel;
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    if (!NumericFormat::isWiringChannel(channel)) {
        show(InvalidValueMark);
        return;
    }
    const int groupIndex = channel - NumericFormat::FirstWiringChannel;
    // The mask has one bit per group, counted from 0: the third group is index 2 and tests the
    // value 4.
    if (!(analyzer->wiringGroupMask() & (1u << groupIndex))) {
        show(InvalidValueMark);
        return;
    }
    const int function = item.item;
    const bool threeMeters = measuresWithThreeMeters(groupIndex);
    // The angles to Uk and Ik and everything from ItemPosU up need a 3P3W(3V3A) or 3P4W wiring.
    // Other wirings keep the angles of Ui to Uj, Ii and Ij.
    if (!threeMeters
        && (function == Item::ItemPhiUiUk || function == Item::ItemPhiUiIk || function >= Item::ItemPosU)) {
        show(InvalidValueMark);
        return;
    }

    const GsysWiringGroup *group = analyzer->wiringGroupObject(groupIndex);
    if (!group) {
        show(InvalidValueMark);
        return;
    }
    const SEQUENCE_RECORD_TYPE &sequence = group->data.sequence;
    // The symmetrical components: the reading, then the letter of its unit.
    const auto component = [this, channel](float value, int kind, char unit) {
        // The unit goes to the formatter as an empty string and its letter is appended afterwards,
        // so this text may end up as dashes plus a letter; the check at the end of the method
        // repairs that.
        writeMeasureText(m_out, value, true, channel, kind, false, QStringView());
        m_out += QLatin1Char(unit);
    };
    switch (function) {
    case Item::ItemPhiUiUj:
    case Item::ItemPhiUiUk:
    case Item::ItemPhiUiIi:
    case Item::ItemPhiUiIj:
    case Item::ItemPhiUiIk: {
        // The difference of the item codes is the index, so the order here must match the order of
        // the codes: ItemPhiUiUj takes entry 0 and ItemPhiUiIk entry 4.
        const float angles[] = {sequence.phiUiUj, sequence.phiUiUk, sequence.phiUiIi, sequence.phiUiIj,
                                sequence.phiUiIk};
        float angle = angles[function - Item::ItemPhiUiUj];
        wrapPhaseAngle(angle);
        formatFixedMaxSixDecimals(m_out, angle, PhaseDecimals);
        m_out += unitOf(function);
        break;
    }
    case Item::ItemPosU:
        component(sequence.posU, NumericFormat::VoltageKind, 'V');
        break;
    case Item::ItemNegU:
        component(sequence.negU, NumericFormat::VoltageKind, 'V');
        break;
    case Item::ItemPosI:
        component(sequence.posI, NumericFormat::CurrentKind, 'A');
        break;
    case Item::ItemNegI:
        component(sequence.negI, NumericFormat::CurrentKind, 'A');
        break;
    default:
        component(sequence.posP, NumericFormat::PowerKind, 'W');
        break;
    }
    // Without a numeric window writeMeasureText() gives "------" and the component then reads
    // "------V"; this puts the plain dashes back.
    if (holdsDashes())
        show(InvalidValueMark);
}

void ValueRules::getElementBasicItemData4(const BasicItemInfo &item)
{
    // The motor items exist only with a motor board in slot 8; without one no read is attempted.
    if (!GPowerAnalyzer::instance()->motorInSlot8()) {
        show(InvalidValueMark);
        return;
    }
    float value = 0.0f;
    bool isTime = false;
    if (!readItem(item, &value, nullptr, &isTime)) {
        // Every motor cell of every frame reads again: one line per interval.
        thread_local LogThrottle failedReads;
        if (failedReads.allow())
            qDebug("getData failed, and %lld more since the last report", failedReads.heldBack());
        show(InvalidValueMark);
        return;
    }
    if (item.item == Item::ItemTheta1) {
        // The raw angle is judged before it is wrapped: 400 shows dashes instead of being folded
        // into range, while exactly 360 or -360 passes. NaN needs its own test because both
        // comparisons are false for it.
        if (std::isnan(value) || value < -MaxTheta || value > MaxTheta) {
            show(InvalidValueMark);
            return;
        }
        wrapPhaseAngle(value);
    }
    formatValueWithUnit(m_out, value, unitOf(item.item));
}

void ValueRules::userItemText(const BasicItemInfo &item)
{
    const int function = item.item;
    // Codes up to ItemUdef2 are read like other items; those above are user functions, which have
    // a writer of their own.
    if (function <= Item::ItemUdef2) {
        // An efficiency is shown only if its terms can be read; its index counts from 0 at
        // ItemEta1. Codes above ItemEta6 skip this check.
        if (function <= Item::ItemEta6
            && !NumericUserValues::efficiencyTermsReadable(unsigned(function - Item::ItemEta1))) {
            show(InvalidValueMark);
            return;
        }
        float value = 0.0f;
        bool isTime = false;
        if (!readItem(item, &value, nullptr, &isTime)) {
            show(InvalidValueMark);
            return;
        }
        formatDisplayValueByResolution(m_out, value);
        m_out += unitOf(function);
        // The unit was appended without looking at the text, so dashes with a unit behind them are
        // reduced to dashes.
        if (holdsDashes())
            show(InvalidValueMark);
        return;
    }
    // ItemF1 becomes index 0. The address of `read` is handed over so that the datum can reach the
    // caller along with the text.
    NumericUserValues::writeUserFunctionText(m_out, function - FirstUserFunctionCode, &read);
}

namespace NumericItemText {

QString nameText(const BasicItemInfo &item)
{
    const int function = item.item;
    const int channel = item.channel;
    // User functions are named by their definition, with neither order nor channel added.
    if (function >= FirstUserFunctionCode && function <= LastUserFunctionCode)
        return GsysUserDefineCalculate::instance()->getCalculateName(function - FirstUserFunctionCode);

    QString name = GpckDataBasicItem::instance()->itemName(function);
    const int star = name.lastIndexOf(QLatin1Char('*'));
    // The last star gives way to the order, and the channel goes in one character before it. For a
    // name "U(*)", channel 0 and order 3, the star is at 2: the name becomes "U(3)" and then
    // "U1(3)". Replacing first is harmless to the position, as the insertion lies in front of it.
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

void writeValueText(QString &out, const BasicItemInfo &item, float *value)
{
    // A new object for each call starts `read` at 0, so `*value` is 0 for an item whose rule
    // stored no datum.
    ValueRules rules(out);
    rules.writeItemValueText(item);
    if (value)
        *value = rules.read;
}

QString valueText(const BasicItemInfo &item, float *value)
{
    QString text;
    writeValueText(text, item, value);
    return text;
}

// A negative slot count makes an empty cache, in which every slot is out of range.
NameCache::NameCache(int slotCount) : m_names(size_t(std::max(slotCount, 0))) {}

const QString &NameCache::name(int slot, const BasicItemInfo &item)
{
    // The result is a reference, so a slot outside the cache needs a member to refer to.
    if (slot < 0 || size_t(slot) >= m_names.size())
        return m_none;
    KnownName &known = m_names[size_t(slot)];
    // A user function's name is the user's own and may change at any time.
    if (GpckDataBasicItem::isUserFunctionItem(item.item)) {
        // Resets the key, so an ordinary item that later takes this slot does not match it and has
        // its name built anew.
        known.item = {-1, -1, -1};
        known.text = nameText(item);
        return known.text;
    }
    // All three parts are compared because the channel and the order can both be part of the name.
    // Building a new name overwrites the text that earlier references to this slot point to.
    if (known.item.channel != item.channel || known.item.item != item.item || known.item.order != item.order) {
        known.item = item;
        known.text = nameText(item);
    }
    return known.text;
}

// Derives the state from the text alone by searching for the marks, so it works on any text the
// rules wrote. The first mark found decides, and dashes outrank an error, which outranks the two
// range marks.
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
    // A code outside F1 to F20 gives 0, which is also the index of F1, so the result alone does
    // not tell the two apart.
    return function >= FirstUserFunctionCode && function <= LastUserFunctionCode ? function - FirstUserFunctionCode : 0;
}

} // namespace NumericItemText
