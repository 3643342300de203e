/*
 * Stores the latest measurement blocks of elements, wiring groups and the motor, and answers reads
 * of single items from them. The setters copy blocks into objects handed over by setObjects, which
 * has to come first because an empty slot ignores its data. getBasicItemData sorts an item by its
 * range and passes it to a helper that locks the right object and maps the item to a field.
 * Efficiencies and user-defined sums read their terms back through the live GPowerAnalyzer.
 * Presence comes from the header masks that applyConfig stores; group membership, power record and
 * loss factor come from the board configurations.
 */
#include "GPowerAnalyzerBase.h"

#include "SettingsKeys.h"
#include "GPowerAnalyzer.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "GsysUserDefineCalculate.h"
#include "GsysWiringGroup.h"
#include "LogThrottle.h"
#include "MotorRecordValue.h"
#include "SettingsAccess.h"

#include <QMutexLocker>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

using Item = GpckDataBasicItem;
using namespace GlobalData;

// Elements and wiring groups share one channel number space: elements start at 0, groups at
// FirstGroupChannel. A group's index into m_groups and its bit in wiringGroupMask are both channel
// - FirstGroupChannel.
constexpr int FirstGroupChannel = Item::FirstWiringGroupChannel;
constexpr int LastGroupChannel = Item::LastChannel;
// What an event with no element chosen yet asks for: refused without a log line.
constexpr int NoChannel = -1;
constexpr qint64 ElapsedTimeOffsetMs = 50;
constexpr qint64 MsPerSecond = 1000;
constexpr unsigned DefaultUpdateRateMs = 500;
// Used together in getUserDefData: a magnitude times 1e12 compared with 1e-12 puts the cutoff for
// "zero" and "equal" at 1e-24.
constexpr double EfficiencyScale = 1e12;
constexpr double EfficiencyEpsilon = 1e-12;
// Term codes of efficiency formulas and user-defined sums.
constexpr int FirstSourceCode = NumeratorFirstSourceCode;
constexpr int LastSourceCode = NumeratorLastSourceCode;
// A sum term code names a source channel: (code - 1) / 2.
constexpr int CodesPerSource = 2;

// Marks "no value" as opposed to a measured 0: delta items the wiring does not have, efficiencies
// with a zero denominator and sums without terms return it.
const float NaN = std::numeric_limits<float>::quiet_NaN();

bool isElementChannel(int channel)
{
    return channel >= 0 && channel < ElementCount;
}

bool isGroupChannel(int channel)
{
    return channel >= FirstGroupChannel && channel <= LastGroupChannel;
}

// The power record the board configuration selects; a bad index from the
// instrument falls back to the first record instead of reading past the three.
int powerRecordIndexOf(int element)
{
    // Asks the live analyzer, not the object being read, so the live board configuration also
    // selects the record for reads from another analyzer object.
    const GsysElementNormal *live = GPowerAnalyzer::instance()->elementObject(element);
    if (!live)
        return 0;
    const quint32 index = live->boardConfig.powerRecordIndex;
    return index < quint32(PowerRecordCount) ? int(index) : 0;
}

// The harmonic records present: the summary's count, never more than the block holds.
int harmonicRecordCount(const HARMONIC_SUMMARY_TYPE &summary)
{
    // The minimum is taken while the count is still unsigned, so a huge count is cut to the block
    // size instead of turning negative in the cast.
    return int(qMin<quint32>(summary.recordCount, HarmonicRecordCount));
}

// Order 501 names the last record present; orders at or beyond the count read 0.
const HARMONIC_RECORD_TYPE *harmonicRecord(const HARMONIC_SUMMARY_TYPE &summary,
                                           const HARMONIC_DATA_TYPE &harmonics, int order)
{
    // With 50 records present, order 501 becomes index 49, order 49 reads the same record and
    // order 50 gives null. With no records the order stays as it is and the range check below
    // rejects it. The returned pointer points into the caller's block, so the caller must keep its
    // lock until the field has been read.
    const int count = harmonicRecordCount(summary);
    if (count != 0 && order == LastHarmonicOrder)
        order = count - 1;
    if (order < 0 || order >= count)
        return nullptr;
    return &harmonics.records[order];
}

// Power-related items come from the selected one of the power records, everything else from fields
// that all selections share. Similar names differ: ItemQ reads power.q, while ItemQh reads
// basic.q. The index is not checked here, so it has to come from powerRecordIndexOf. Items without
// a case read 0.
float basicItem(const BASIC_RECORD_TYPE &basic, int powerIndex, int item)
{
    const POWER_RECORD_TYPE &power = basic.power[powerIndex];
    switch (item) {
    case Item::ItemUrms: return basic.urms;
    case Item::ItemIrms: return basic.irms;
    case Item::ItemUmn: return basic.umn;
    case Item::ItemImn: return basic.imn;
    case Item::ItemUdc: return basic.udc;
    case Item::ItemIdc: return basic.idc;
    case Item::ItemUac: return basic.uac;
    case Item::ItemIac: return basic.iac;
    case Item::ItemUrmn: return basic.urmn;
    case Item::ItemIrmn: return basic.irmn;
    case Item::ItemP: return power.p;
    case Item::ItemS: return power.s;
    case Item::ItemQ: return power.q;
    case Item::ItemLambda: return power.lambda;
    case Item::ItemPhi: return power.phi;
    case Item::ItemFreqU: return basic.freqU;
    case Item::ItemFreqI: return basic.freqI;
    case Item::ItemUPeakPlus: return basic.uPeakPlus;
    case Item::ItemIPeakPlus: return basic.iPeakPlus;
    case Item::ItemUPeakMinus: return basic.uPeakMinus;
    case Item::ItemIPeakMinus: return basic.iPeakMinus;
    case Item::ItemPPeakPlus: return power.pPeakPlus;
    case Item::ItemPPeakMinus: return power.pPeakMinus;
    case Item::ItemCfU: return basic.cfU;
    case Item::ItemCfI: return basic.cfI;
    case Item::ItemPc: return power.pc;
    case Item::ItemWP: return basic.wp;
    case Item::ItemWPPlus: return basic.wpPlus;
    case Item::ItemWPMinus: return basic.wpMinus;
    case Item::ItemQh: return basic.q;
    case Item::ItemQhPlus: return basic.qPlus;
    case Item::ItemQhMinus: return basic.qMinus;
    case Item::ItemWS: return basic.ws;
    case Item::ItemWQ: return basic.wq;
    default: return 0.0f;
    }
}

// Serves element and wiring group records alike. Groups only get here with items up to
// ItemLambdak, because getBasicItemData refuses the later ones for them.
float harmonicItem(const HARMONIC_RECORD_TYPE &record, int item)
{
    switch (item) {
    case Item::ItemUk: return record.u;
    case Item::ItemIk: return record.i;
    case Item::ItemPk: return record.p;
    case Item::ItemSk: return record.s;
    case Item::ItemQk: return record.q;
    case Item::ItemLambdak: return record.lambda;
    case Item::ItemPhik: return record.phi;
    case Item::ItemPhiUk: return record.phiU;
    case Item::ItemPhiIk: return record.phiI;
    case Item::ItemZk: return record.z;
    case Item::ItemRsk: return record.rs;
    case Item::ItemXsk: return record.xs;
    case Item::ItemRpk: return record.rp;
    case Item::ItemXpk: return record.xp;
    case Item::ItemUhdfk: return record.uhdf;
    case Item::ItemIhdfk: return record.ihdf;
    case Item::ItemPhdfk: return record.phdf;
    default: return 0.0f;
    }
}

float summaryItem(const HARMONIC_SUMMARY_TYPE &summary, int item)
{
    switch (item) {
    case Item::ItemUthd: return summary.uthd;
    case Item::ItemIthd: return summary.ithd;
    case Item::ItemPthd: return summary.pthd;
    case Item::ItemKfactor: return summary.kFactor;
    case Item::ItemUthf: return summary.uthf;
    case Item::ItemIthf: return summary.ithf;
    case Item::ItemUtif: return summary.utif;
    case Item::ItemItif: return summary.itif;
    case Item::ItemHvf: return summary.hvf;
    case Item::ItemHcf: return summary.hcf;
    default: return 0.0f;
    }
}

// Which fields of the delta record mean something depends on the delta type, so an item that does
// not apply to the type returns NaN instead of a leftover number. ItemDeltaUSigma is the exception
// and is returned for every type.
float deltaItem(const DELTA_RECORD_TYPE &delta, quint32 deltaType, int item)
{
    const bool anyType = deltaType >= DeltaDifference && deltaType <= Delta3P4W;
    const bool threePhase = deltaType == Delta3P3W3V3A || deltaType == Delta3P4W;
    switch (item) {
    case Item::ItemDeltaU1: return anyType ? delta.deltaU1 : NaN;
    case Item::ItemDeltaU2: return threePhase ? delta.deltaU2 : NaN;
    case Item::ItemDeltaU3: return threePhase ? delta.deltaU3 : NaN;
    case Item::ItemDeltaUSigma: return delta.deltaUSigma;
    // The current has two places in the record: the two three-phase types keep it in deltaI, the
    // other valid types in deltaU2. That is also why ItemDeltaU2 returns NaN for those other
    // types.
    case Item::ItemDeltaI:
        if (threePhase)
            return delta.deltaI;
        return anyType ? delta.deltaU2 : NaN;
    case Item::ItemDeltaP1: return deltaType == Delta3P3W3V3A ? delta.deltaP1 : NaN;
    case Item::ItemDeltaP2: return deltaType == Delta3P3W3V3A ? delta.deltaP2 : NaN;
    case Item::ItemDeltaP3: return deltaType == Delta3P3W3V3A ? delta.deltaP3 : NaN;
    case Item::ItemDeltaPSigma: return deltaType == Delta3P3W3V3A ? delta.deltaPSigma : NaN;
    default: return NaN;
    }
}

float sequenceItem(const SEQUENCE_RECORD_TYPE &sequence, int item)
{
    switch (item) {
    case Item::ItemPhiUiUj: return sequence.phiUiUj;
    case Item::ItemPhiUiUk: return sequence.phiUiUk;
    case Item::ItemPhiUiIi: return sequence.phiUiIi;
    case Item::ItemPhiUiIj: return sequence.phiUiIj;
    case Item::ItemPhiUiIk: return sequence.phiUiIk;
    case Item::ItemPosU: return sequence.posU;
    case Item::ItemNegU: return sequence.negU;
    case Item::ItemPosI: return sequence.posI;
    case Item::ItemNegI: return sequence.negI;
    case Item::ItemPosP: return sequence.posP;
    default: return 0.0f;
    }
}

// The item a term code of an efficiency formula or user-defined sum reads.
bool termItem(int code, Item::E_BasicItemInfo *info)
{
    // Odd codes read power and even codes read energy of the same channel: 5 gives (5 - 1) / 2 = 2
    // with ItemP, and 6 gives (6 - 1) / 2 = 2 with ItemWP, as the integer division drops the half.
    if (code >= FirstSourceCode && code <= LastSourceCode) {
        *info = {(code - 1) / CodesPerSource, (code % 2) ? Item::ItemP : Item::ItemWP, 0};
        return true;
    }
    switch (code) {
    case NumeratorPm1: *info = {MotorSlotIndex, Item::ItemPm1, 0}; return true;
    // The sums belong to no channel, so -1 is passed. getBasicItemData accepts it because these
    // items lie outside the range that itemReadsAChannel covers.
    case NumeratorUdef1: *info = {-1, Item::ItemUdef1, 0}; return true;
    case NumeratorUdef2: *info = {-1, Item::ItemUdef2, 0}; return true;
    case NumeratorPm2: *info = {MotorSlotIndex, Item::ItemPm2, 0}; return true;
    default: return false;
    }
}

// The items that name an element or wiring group by their channel; the motor,
// efficiency and user-defined sum items ignore it.
bool itemReadsAChannel(int item)
{
    return item >= Item::ItemUrms && item <= Item::ItemPosP;
}

bool harmonicOrderExists(int order)
{
    return (order >= 0 && order <= MaxHarmonicOrder) || order == LastHarmonicOrder;
}

// Cold paths of getBasicItemData kept out of line: a read is benchmarked.
// Every cell of a frame reads through it: one line per interval each.
Q_DECL_COLD_FUNCTION Q_NEVER_INLINE void warnBadChannel(int channel, int item)
{
    // Each thread has its own throttle, so readers on different threads share no state here, and
    // two threads hitting the same bad channel can each log a line.
    thread_local LogThrottle throttle;
    if (throttle.allow())
        qWarning("getBasicItemData: channel %d out of range, item %d refused, and %lld more since the last report",
                 channel, item, throttle.heldBack());
}

Q_DECL_COLD_FUNCTION Q_NEVER_INLINE void warnBadOrder(int order, int item)
{
    thread_local LogThrottle throttle;
    if (throttle.allow())
        qWarning("getBasicItemData: harmonic order %d out of range, item %d refused, and %lld more since the last "
                 "report", order, item, throttle.heldBack());
}

Q_DECL_COLD_FUNCTION Q_NEVER_INLINE void warnWrongChannel(int channel)
{
    thread_local LogThrottle throttle;
    if (throttle.allow())
        qWarning("******Wrong channel****** %d, and %lld more since the last report", channel, throttle.heldBack());
}

bool settingIsTrue(const QString &key)
{
    return SettingsAccess::value(key, false).toBool();
}

} // namespace

GPowerAnalyzerBase::GPowerAnalyzerBase(QObject *parent)
    : QObject(parent)
{
}

// Only the pointers are stored and nothing here deletes them, so the objects must outlive their
// use by this class. A null array empties all of its slots, and the other methods treat an empty
// slot as "nothing to read or write".
void GPowerAnalyzerBase::setObjects(GsysElementNormal *const elements[ElementCount],
                                    GsysWiringGroup *const groups[WiringGroupCount], GsysElementMotor *motor)
{
    for (int i = 0; i < ElementCount; ++i)
        m_elements[i] = elements ? elements[i] : nullptr;
    for (int i = 0; i < WiringGroupCount; ++i)
        m_groups[i] = groups ? groups[i] : nullptr;
    m_motor = motor;
}

void GPowerAnalyzerBase::applyConfig(const CONFIG_TABLE_TYPE *table)
{
    // Only the header is kept, which holds the element and wiring group masks behind all presence
    // checks. A null table leaves the previous header in force.
    if (table)
        m_header = table->header;
}

quint32 GPowerAnalyzerBase::measureMode() const
{
    return m_measureMode;
}

void GPowerAnalyzerBase::setMeasureMode(quint32 mode)
{
    m_measureMode = mode;
}

// An index out of range is logged, while a null block or an empty slot is ignored silently. The
// data is stored whether or not the element's bit is set in the header; presence is checked when
// reading.
void GPowerAnalyzerBase::setElementData(unsigned element, const ELEMENT_DATA_TYPE *data)
{
    if (element >= unsigned(ElementCount)) {
        qWarning("setElementData: element %u out of range, data ignored", element);
        return;
    }
    if (!data || !m_elements[element])
        return;
    // The lock covers the whole copy, so a reader that takes the same mutex sees either the old
    // block or the new one, never a mixture. The other data setters follow the same rule.
    QMutexLocker locker(m_elements[element]->mutex());
    std::memcpy(&m_elements[element]->data, data, sizeof(ELEMENT_DATA_TYPE));
}

void GPowerAnalyzerBase::setMotorData(const MOTOR_DATA_TYPE *data)
{
    if (!data || !m_motor)
        return;
    QMutexLocker locker(m_motor->mutex());
    std::memcpy(&m_motor->data, data, sizeof(MOTOR_DATA_TYPE));
}

void GPowerAnalyzerBase::setWiringGroupData(int group, const WIRING_GROUP_DATA_TYPE *data)
{
    if (group < 0 || group >= WiringGroupCount) {
        qWarning("setWiringGroupData: wiring group %d out of range, data ignored", group);
        return;
    }
    if (!data || !m_groups[group])
        return;
    QMutexLocker locker(m_groups[group]->mutex());
    std::memcpy(&m_groups[group]->data, data, sizeof(WIRING_GROUP_DATA_TYPE));
}

// This block steers later reads: it holds the power record index, the wiring group number, the
// delta type and the loss factor. The group number is one-based, so group index 0 is stored as 1.
void GPowerAnalyzerBase::setElementBoardConfig(unsigned element, const ELEMENT_BOARD_CONFIG_TYPE *config)
{
    if (element >= unsigned(ElementCount)) {
        qWarning("setElementBoardConfig: element %u out of range, configuration ignored", element);
        return;
    }
    if (!config || !m_elements[element])
        return;
    std::memcpy(&m_elements[element]->boardConfig, config, sizeof(ELEMENT_BOARD_CONFIG_TYPE));
}

void GPowerAnalyzerBase::setMotorBoardConfig(const ELEMENT_BOARD_CONFIG_TYPE *config)
{
    if (!config || !m_motor)
        return;
    std::memcpy(&m_motor->boardConfig, config, sizeof(ELEMENT_BOARD_CONFIG_TYPE));
}

GsysElementNormal *GPowerAnalyzerBase::elementObject(int element) const
{
    return isElementChannel(element) ? m_elements[element] : nullptr;
}

GsysWiringGroup *GPowerAnalyzerBase::wiringGroupObject(int group) const
{
    return (group >= 0 && group < WiringGroupCount) ? m_groups[group] : nullptr;
}

bool GPowerAnalyzerBase::isElementBitSet(int element) const
{
    // The range check has to come first: shifting by a negative or too large channel number would
    // be undefined. Callers rely on it and pass unchecked numbers.
    return isElementChannel(element) && (m_header.elementMask & (1u << element));
}

bool GPowerAnalyzerBase::isChannelPresent(int channel) const
{
    // The motor slot counts as present when a motor sits there, even with its element bit clear.
    // Code that needs a real element must therefore test isElementBitSet as well, as
    // elementItemValue does.
    if (isElementChannel(channel))
        return isElementBitSet(channel) || (channel == MotorSlotIndex && motorInSlot8());
    if (isGroupChannel(channel))
        return m_header.wiringGroupMask & (1u << (channel - FirstGroupChannel));
    return false;
}

int GPowerAnalyzerBase::getElementCount() const
{
    // Bits above the last element are masked off, so other flags in the word would not be counted
    // as elements.
    constexpr quint32 ElementBits = (1u << ElementCount) - 1;
    return qPopulationCount(m_header.elementMask & ElementBits);
}

// A single element only has to be present. Two or three neighbours must all be present and have
// the same board type and rating word as the first one; any other count is refused. A run that
// goes past the last element fails too, because isElementBitSet rejects the number before
// m_elements is indexed with it.
bool GPowerAnalyzerBase::canWireElements(int first, int count) const
{
    if (count == 1)
        return isElementBitSet(first);
    if (count != 2 && count != 3)
        return false;
    for (int e = first; e < first + count; ++e) {
        if (!isElementBitSet(e) || !m_elements[e] || !m_elements[first])
            return false;
    }
    const ELEMENT_BOARD_CONFIG_TYPE &reference = m_elements[first]->boardConfig;
    for (int e = first + 1; e < first + count; ++e) {
        const ELEMENT_BOARD_CONFIG_TYPE &board = m_elements[e]->boardConfig;
        if (board.boardType != reference.boardType || board.ratingWord != reference.ratingWord)
            return false;
    }
    return true;
}

bool GPowerAnalyzerBase::isHarmonicOrderInRange(unsigned order)
{
    // Above the highest regular order only the special "last record" order passes, and it skips
    // the measured range. A negative order cast to unsigned by the caller becomes a huge number
    // and is refused here as well.
    if (order > unsigned(MaxHarmonicOrder))
        return order == unsigned(LastHarmonicOrder);
    int min = 0;
    int max = 0;
    harmonicOrderRange(min, max);
    return int(order) >= min && int(order) <= max;
}

// Zeroes the measurement blocks only; the header and the board configurations stay, so presence
// and wiring are unchanged. Each object is locked on its own, so a concurrent reader can find one
// element cleared and the next still holding its data.
void GPowerAnalyzerBase::clearData()
{
    for (GsysElementNormal *element : m_elements) {
        if (!element)
            continue;
        QMutexLocker locker(element->mutex());
        std::memset(&element->data, 0, sizeof element->data);
    }
    for (GsysWiringGroup *group : m_groups) {
        if (!group)
            continue;
        QMutexLocker locker(group->mutex());
        std::memset(&group->data, 0, sizeof group->data);
    }
    if (m_motor) {
        QMutexLocker locker(m_motor->mutex());
        std::memset(&m_motor->data, 0, sizeof m_motor->data);
    }
}

void GPowerAnalyzerBase::clearIntegrationData()
{
    for (int e = 0; e < ElementCount; ++e) {
        if (!isElementBitSet(e) || !m_elements[e])
            continue;
        QMutexLocker locker(m_elements[e]->mutex());
        // Only the integration fields are cleared; the other basic values stay. The cast to char
        // is needed because IntegrationFieldsOffset counts bytes, while adding to the record
        // pointer would step by whole records. The fields must stay one contiguous run in the
        // record, and groups depend on the same layout since they use the same record type.
        std::memset(reinterpret_cast<char *>(&m_elements[e]->data.basic) + IntegrationFieldsOffset, 0,
                    IntegrationFieldsSize);
    }
    for (int g = 0; g < WiringGroupCount; ++g) {
        if (!isChannelPresent(FirstGroupChannel + g) || !m_groups[g])
            continue;
        QMutexLocker locker(m_groups[g]->mutex());
        std::memset(reinterpret_cast<char *>(&m_groups[g]->data.basic) + IntegrationFieldsOffset, 0,
                    IntegrationFieldsSize);
    }
}

bool GPowerAnalyzerBase::isMotorSlot(int channel) const
{
    return channel == MotorSlotIndex && GPowerAnalyzer::instance()->motorInSlot8();
}

// Returns true when the item could be answered. Time items set *isTime to 1 and fill *time in
// milliseconds; all others fill *value. An element or group that is a valid channel but not
// present still returns true with a value of 0, so true does not prove the channel is fitted.
// After false, *value need not hold anything useful.
bool GPowerAnalyzerBase::getBasicItemData(ItemInfo info, quint64 *time, float *value, int *isTime)
{
    if (!time || !value || !isTime)
        return false;
    *isTime = 0;
    const int channel = info.channel;
    const int item = info.item;
    const bool element = isElementChannel(channel);
    const bool group = isGroupChannel(channel);
    // Refuses bad channels once for all items that use one, so the branches below can index by
    // channel. Motor, efficiency and sum items pass with any channel, which termItem uses when it
    // sends -1.
    if (!element && !group && itemReadsAChannel(item)) {
        if (channel != NoChannel)
            warnBadChannel(channel, item);
        return false;
    }

    if (item == Item::ItemTime) {
        if ((element && !isMotorSlot(channel)) || group) {
            const qint64 elapsed = elapsedTime(channel);
            if (elapsed == InvalidElapsedTime)
                return false;
            *isTime = 1;
            *time = quint64(elapsed);
            return true;
        }
        return false;
    }
    if ((item >= Item::ItemUrms && item <= Item::ItemPc) || (item >= Item::ItemWP && item <= Item::ItemWQ)) {
        // The motor slot has no element readings, so voltage, current and power items are refused
        // there instead of being reported as 0.
        if (element && !isMotorSlot(channel)) {
            *value = elementItemValue(channel, item, info.order);
            return true;
        }
        if (group) {
            *value = wiringGroupItemValue(channel, item);
            return true;
        }
        return false;
    }
    if (item >= Item::ItemUk && item <= Item::ItemPhdfk) {
        // The cast makes a negative order fail the range check. harmonicOrderExists then tells an
        // order that is merely outside the measured range, refused quietly, from one that can
        // never exist, which is logged.
        if (!isHarmonicOrderInRange(unsigned(info.order))) {
            // Orders outside the measured range are normal; past the records, an error.
            if (!harmonicOrderExists(info.order))
                warnBadOrder(info.order, item);
            return false;
        }
        if (element && !isMotorSlot(channel)) {
            *value = elementItemValue(channel, item, info.order);
            return true;
        }
        if (group && item <= Item::ItemLambdak) {
            *value = wiringGroupHarmonicItemValue(channel, item, info.order);
            return true;
        }
        return false;
    }
    if (item >= Item::ItemUthd && item <= Item::ItemHcf) {
        if (element) {
            *value = elementItemValue(channel, item, info.order);
            return true;
        }
        if (channel >= ElementCount)
            warnWrongChannel(channel);
        return false;
    }
    if (item >= Item::ItemDeltaU1 && item <= Item::ItemPosP) {
        if (!group)
            return false;
        *value = wiringGroupItemValue(channel, item);
        return true;
    }
    if (item >= Item::ItemSpeed1 && item <= Item::ItemPm2) {
        *value = motorItemValue(item);
        return true;
    }
    // getUserDefData returns a ratio and the item is read as a percentage: 0.95 becomes 95. A NaN
    // from a zero denominator stays NaN, and the read still returns true.
    if (item >= Item::ItemEta1 && item <= Item::ItemEta6) {
        *value = getUserDefData(Item::enum_BasicItem(item)) * 100.0f;
        return true;
    }
    if (item == Item::ItemUdef1 || item == Item::ItemUdef2) {
        *value = getUserDefData(Item::enum_BasicItem(item));
        // A sum without usable terms is NaN and counts as "no value", unlike the efficiencies
        // above, which pass NaN on with true.
        return !std::isnan(*value);
    }
    return false;
}

float GPowerAnalyzerBase::elementItemValue(int channel, int item, int order)
{
    if (!isChannelPresent(channel) || !isElementBitSet(channel) || !m_elements[channel])
        return 0.0f;
    const int powerIndex = powerRecordIndexOf(channel);
    GsysElementNormal *element = m_elements[channel];
    QMutexLocker locker(element->mutex());
    // This is a reference into the shared block, not a copy, so the lock has to be held until the
    // field has been read. The helpers return plain floats, which stay valid after the lock is
    // released.
    const ELEMENT_DATA_TYPE &data = element->data;
    if (item >= Item::ItemUk && item <= Item::ItemPhdfk) {
        const HARMONIC_RECORD_TYPE *record = harmonicRecord(data.harmonicSummary, data.harmonics, order);
        return record ? harmonicItem(*record, item) : 0.0f;
    }
    if (item >= Item::ItemUthd && item <= Item::ItemHcf)
        return summaryItem(data.harmonicSummary, item);
    return basicItem(data.basic, powerIndex, item);
}

float GPowerAnalyzerBase::wiringGroupItemValue(int channel, int item)
{
    const int g = channel - FirstGroupChannel;
    if (!isChannelPresent(channel) || !m_groups[g])
        return 0.0f;
    // Here the time comes back as seconds in a float, 2000 ms as 2.0, and as NaN if it is out of
    // range. getBasicItemData answers ItemTime itself, in milliseconds.
    if (item == Item::ItemTime) {
        const qint64 elapsed = elapsedTime(channel);
        return elapsed == InvalidElapsedTime ? std::numeric_limits<float>::quiet_NaN()
                                             : float(elapsed) / float(MsPerSecond);
    }

    const int powerIndex = powerRecordIndexOf(0);
    quint32 deltaType = 0;
    if (item >= Item::ItemDeltaU1 && item <= Item::ItemDeltaPSigma) {
        GPowerAnalyzer *live = GPowerAnalyzer::instance();
        // The delta type is taken from the first element whose configuration names this group, so
        // the search stops there. Stored group numbers are one-based, hence g + 1.
        for (int e = 0; e < ElementCount; ++e) {
            const GsysElementNormal *object = live->elementObject(e);
            if (object && object->boardConfig.wiringGroup == quint32(g + 1)) {
                deltaType = object->boardConfig.deltaCalculateType;
                break;
            }
        }
    }

    GsysWiringGroup *group = m_groups[g];
    QMutexLocker locker(group->mutex());
    const WIRING_GROUP_DATA_TYPE &data = group->data;
    // These items are not taken from the group's record: a group has no frequency of its own and
    // reads 0, and its peak power is the product of its voltage and current peaks of the same
    // sign. With peaks of 10 and 3, ItemPPeakPlus reads 30.
    switch (item) {
    case Item::ItemFreqU:
    case Item::ItemFreqI:
        return 0.0f;
    case Item::ItemPPeakPlus:
        return data.basic.iPeakPlus * data.basic.uPeakPlus;
    case Item::ItemPPeakMinus:
        return data.basic.iPeakMinus * data.basic.uPeakMinus;
    default:
        break;
    }
    if (item >= Item::ItemDeltaU1 && item <= Item::ItemDeltaPSigma)
        return deltaItem(data.delta, deltaType, item);
    if (item >= Item::ItemPhiUiUj && item <= Item::ItemPosP)
        return sequenceItem(data.sequence, item);
    return basicItem(data.basic, powerIndex, item);
}

float GPowerAnalyzerBase::wiringGroupHarmonicItemValue(int channel, int item, int order)
{
    const int g = channel - FirstGroupChannel;
    if (!isChannelPresent(channel) || !m_groups[g])
        return 0.0f;
    GsysWiringGroup *group = m_groups[g];
    QMutexLocker locker(group->mutex());
    const HARMONIC_RECORD_TYPE *record = harmonicRecord(group->data.harmonicSummary, group->data.harmonics, order);
    return record ? harmonicItem(*record, item) : 0.0f;
}

float GPowerAnalyzerBase::motorItemValue(int item)
{
    if (!m_motor)
        return 0.0f;
    QMutexLocker locker(m_motor->mutex());
    return motorRecordValue(m_motor->data, item);
}

// Returns the integration time in whole seconds, expressed in milliseconds, or InvalidElapsedTime
// if the stored time is out of range. A group uses the time of its first element. The live
// analyzer decides which element is the source, but the time is read from this object's own
// record. Without a source the result is 0, not an error.
qint64 GPowerAnalyzerBase::elapsedTime(int channel)
{
    GPowerAnalyzer *live = GPowerAnalyzer::instance();
    int source = -1;
    if (isElementChannel(channel) && live->isElementBitSet(channel))
        source = channel;
    else if (isGroupChannel(channel) && (live->wiringGroupMask() & (1u << (channel - FirstGroupChannel))))
        source = live->firstElementOfGroup(channel - FirstGroupChannel);

    qint64 t = 0;
    if (source >= 0 && m_elements[source]) {
        QMutexLocker locker(m_elements[source]->mutex());
        const qint64 stored = m_elements[source]->data.basic.integrationTimeMs;
        if (!isIntegrationTimeInRange(stored))
            return InvalidElapsedTime;
        // The offset lets a time just short of a full second count as that second: 1960 ms becomes
        // 2010 and gives 2 s, while 1940 ms becomes 1990 and gives 1 s.
        t = stored + ElapsedTimeOffsetMs;
    }
    qint64 seconds = t / MsPerSecond;
    // Every time item of every frame needs it, the store job's thread as well.
    static const QString updateRateKey = QString(SettingsKeys::SysUpdateRate);
    // One follower per thread, so threads reading times at once do not share it.
    thread_local FollowedIntSetting updateRate;
    // Whole seconds per update; rates below one second give 0. The test for step > 1 therefore
    // also keeps the modulo from dividing by zero. Seconds that are no multiple of the step are
    // rounded up: at 5000 ms the step is 5, so 7 s becomes (7 / 5 + 1) * 5 = 10 s, while 5 s stays
    // 5 s.
    const qint64 step = qint64(qMax(0, updateRate.value(updateRateKey, int(DefaultUpdateRateMs)))) / MsPerSecond;
    if (step > 1 && seconds % step != 0)
        seconds = (seconds / step + 1) * step;
    return seconds * MsPerSecond;
}

// Reads through the live analyzer, so formulas use live values even when another analyzer object
// evaluates them. False means the code is unknown or the item was refused.
bool GPowerAnalyzerBase::readTermItem(int code, float *value)
{
    ItemInfo info;
    if (!termItem(code, &info))
        return false;
    quint64 time = 0;
    int isTime = 0;
    return GPowerAnalyzer::instance()->getBasicItemData(info, &time, value, &isTime);
}

// Efficiencies are returned as a ratio, sums as they are. An efficiency may have a sum as a term,
// which leads back here through getBasicItemData; the recursion ends there, because sums skip
// terms that are sums themselves. A missing numerator or an unreadable term gives 0, a zero
// denominator gives NaN.
float GPowerAnalyzerBase::getUserDefData(GpckDataBasicItem::enum_BasicItem item)
{
    if (item == Item::ItemUdef1 || item == Item::ItemUdef2)
        return getUserDefComPenData(item - Item::ItemUdef1);
    if (item < Item::ItemEta1 || item > Item::ItemEta6)
        return 0.0f;

    GsysUserDefineCalculate *calculate = GsysUserDefineCalculate::instance();
    const unsigned n = unsigned(item - Item::ItemEta1);
    const int numeratorCode = calculate->getEfficiencyNumer(n);
    if (numeratorCode == NumeratorNone)
        return 0.0f;
    float numerator = 0.0f;
    if (!readTermItem(numeratorCode, &numerator))
        return 0.0f;

    // Stays 1 if the formula has no denominator, so the result is then the numerator itself unless
    // loss compensation changes the divisor.
    float denominator = 1.0f;
    const int denominatorCode = calculate->getEfficiencyDeno(n);
    if (denominatorCode != DenominatorNone && !readTermItem(denominatorCode, &denominator)) {
        qWarning("getUserDefData ItemEta1 failed");
        return 0.0f;
    }

    // The numerator's channel decides the compensation, though it is applied to the denominator.
    // With a denominator of 100 and losses of 2, a numerator of 49 gives 49 / 98 = 0.5. An element
    // measured through an external sensor skips this step.
    ItemInfo numeratorItem = {-1, Item::ItemNone, 0};
    termItem(numeratorCode, &numeratorItem);
    const bool numeratorOnSensor = isElementChannel(numeratorItem.channel)
        && settingIsTrue(QString(SettingsKeys::ElementIIsExtSensorOnFormat).arg(numeratorItem.channel));
    if (!numeratorOnSensor)
        denominator = compensateLosses(numeratorItem.channel, denominator);

    // The order of the checks matters: the zero denominator is caught first, so 0 / 0 gives NaN
    // and not 0 or 1. Only then do a zero numerator and equal values get their exact results.
    if (std::fabs(double(denominator)) * EfficiencyScale < EfficiencyEpsilon) {
        qWarning("the deno is 0");
        return NaN;
    }
    if (std::fabs(double(numerator)) * EfficiencyScale < EfficiencyEpsilon)
        return 0.0f;
    if (std::fabs(double(numerator) - double(denominator)) * EfficiencyScale <= EfficiencyEpsilon)
        return 1.0f;
    return numerator / denominator;
}

// Adds or subtracts the configured terms in order: 10 added and 4 subtracted give 6. One
// unreadable term makes the whole result 0 instead of a partial sum. If no term is set the result
// is NaN, which getBasicItemData reports as "no value".
float GPowerAnalyzerBase::getUserDefComPenData(int index)
{
    GsysUserDefineCalculate *calculate = GsysUserDefineCalculate::instance();
    float sum = 0.0f;
    bool anyTerm = false;
    for (int term = 0; term < GsysUserDefineCalculate::SumTermCount; ++term) {
        const int code = calculate->udefTerm(unsigned(index), unsigned(term));
        // Sums of sums could refer to themselves; such terms are skipped.
        if (code <= NumeratorNone || code == NumeratorUdef1 || code == NumeratorUdef2)
            continue;
        float value = 0.0f;
        if (!readTermItem(code, &value)) {
            qWarning("getUserDefData ItemEta1 failed");
            return 0.0f;
        }
        sum = calculate->udefTermAdds(unsigned(index), unsigned(term)) ? value + sum : sum - value;
        anyTerm = true;
    }
    return anyTerm ? sum : NaN;
}

// Power lost in the element's own inputs: factor * (U² / voltage input resistance + I² * current
// input resistance). With factor 1, 100 V on 1,000,000 ohm gives 0.01 W and 5 A through 0.005 ohm
// gives 0.125 W, 0.135 W together. The index is not checked, so callers must pass a valid element.
// An element on an external sensor has no losses here.
float GPowerAnalyzerBase::elementLosses(int element)
{
    if (!m_elements[element])
        return 0.0f;
    if (settingIsTrue(QString(SettingsKeys::ElementIIsExtSensorOnFormat).arg(element)))
        return 0.0f;
    GsysElementNormal *object = m_elements[element];
    const float factor = object->boardConfig.lossFactor;
    QMutexLocker locker(object->mutex());
    const BASIC_RECORD_TYPE &basic = object->data.basic;
    float losses = 0.0f;
    // A zero input resistance means "not known": it contributes no loss rather than infinity.
    if (basic.voltageInputResistance != 0.0f)
        losses += factor * (basic.urms * basic.urms / basic.voltageInputResistance);
    losses += factor * (basic.irms * basic.irms * basic.currentInputResistance);
    return losses;
}

float GPowerAnalyzerBase::compensateLosses(int channel, float value)
{
    // One setting switches the compensation for all channels. When it is off, the value is
    // returned unchanged.
    if (!settingIsTrue(QString(SettingsKeys::ElementPowerEfficiCompModeFormat).arg(QString())))
        return value;
    if (isElementChannel(channel))
        return value - elementLosses(channel);
    // A group's loss is the sum over its member elements, found by the one-based group number in
    // their board configuration. Members on an external sensor contribute 0 through elementLosses.
    // Channels that are neither element nor group, such as the -1 of a sum, keep their value.
    if (isGroupChannel(channel)) {
        for (int e = 0; e < ElementCount; ++e) {
            if (m_elements[e] && m_elements[e]->boardConfig.wiringGroup == quint32(channel - FirstGroupChannel + 1))
                value -= elementLosses(e);
        }
    }
    return value;
}

// True only says that the arguments were valid; whether there is a value is told by *status, which
// is set to NoValue here.
bool GPowerAnalyzerBase::userFunctionEntry(unsigned index, int *status, float *value) const
{
    // Only the live analyzer receives function results; the others have no value.
    constexpr int NoValue = 1;
    if (index >= unsigned(GsysUserDefineCalculate::FunctionCount) || !status || !value)
        return false;
    *status = NoValue;
    *value = 0.0f;
    return true;
}

namespace {
// Formatted and lower-cased once, as the store keeps them: the displays ask for
// the PLL source after every frame.
QString pllIndexKey(int element)
{
    // Built on the first call and shared afterwards; C++ guarantees that a local static is
    // initialised once even if several threads arrive together.
    static const auto keys = [] {
        std::array<QString, ElementCount> formatted;
        for (int e = 0; e < ElementCount; ++e)
            formatted[std::size_t(e)] = QString(SettingsKeys::ElementPllPllIndexFormat).arg(e).toLower();
        return formatted;
    }();
    if (element >= 0 && element < ElementCount)
        return keys[std::size_t(element)];
    return QString(SettingsKeys::ElementPllPllIndexFormat).arg(element);
}
} // namespace

// Reports the configured PLL source of an element and that source's frequency. *frequency is left
// untouched when the source is above 16 or its element object is missing, so callers should set it
// beforehand.
void GPowerAnalyzerBase::pllSourceFrequency(int element, quint32 *source, float *frequency)
{
    constexpr quint32 OwnPllSource = 16;
    if (!source || !frequency)
        return;
    *source = SettingsAccess::value(pllIndexKey(element), 0).toUInt();
    if (*source == OwnPllSource) {
        if (GsysElementNormal *object = elementObject(element)) {
            QMutexLocker locker(object->mutex());
            *frequency = object->data.harmonicSummary.pllFrequency;
        }
        return;
    }
    if (*source < OwnPllSource) {
        // Sources below 16 number the inputs in pairs, voltage first: 4 is the voltage of element
        // 2, and 5 is the current of the same element, as 5 / 2 = 2 with remainder 1.
        if (GsysElementNormal *object = elementObject(int(*source / 2))) {
            QMutexLocker locker(object->mutex());
            *frequency = (*source % 2) ? object->data.basic.freqI : object->data.basic.freqU;
        }
    }
}

// Items fit together when they fall into the same family. Numbers 1 to 62 split into two kinds: 1
// and 30 match, 20 and 50 match, 1 and 20 do not. The ranges 63 to 81 and 82 to 92 each match
// within themselves. Number 0 goes with 93 to 120 only, and a number above 120 matches nothing,
// not even itself.
bool GPowerAnalyzerBase::itemsAreCompatible(unsigned a, unsigned b)
{
    auto basicKind = [](unsigned item) { return (item >= 1 && item <= 15) || (item >= 26 && item <= 41); };
    auto inRange = [](unsigned item, unsigned low, unsigned high) { return item >= low && item <= high; };
    if (inRange(a, 1, 62) && inRange(b, 1, 62))
        return basicKind(a) == basicKind(b);
    if (inRange(a, 63, 81) && inRange(b, 63, 81))
        return true;
    if (inRange(a, 82, 92) && inRange(b, 82, 92))
        return true;
    auto userKind = [&](unsigned item) { return item == 0 || inRange(item, 93, 120); };
    return userKind(a) && userKind(b);
}

QDateTime GPowerAnalyzerBase::dataDateTime() const
{
    // The stored time counts milliseconds since the Unix epoch; Qt returns it as local time.
    return QDateTime::fromMSecsSinceEpoch(m_dataTimeMs);
}

// How many wiring groups a set of elements allows. With two or three elements it takes two
// neighbours: elements 0 and 1 give 1, elements 0 and 2 give 0. Four elements give 2 only as one
// unbroken run: 0 to 3 give 2, while 0, 1, 2 and 4 give 1. From five elements on only the count
// matters, and fewer than two give 0.
int GPowerAnalyzerBase::wiringGroupCapacityOf(quint32 elementMask)
{
    auto present = [elementMask](int e) { return e >= 0 && e < ElementCount && (elementMask & (1u << e)); };
    int count = 0;
    for (int e = 0; e < ElementCount; ++e)
        count += present(e) ? 1 : 0;
    switch (count) {
    case 2:
    case 3:
        for (int e = 0; e + 1 < ElementCount; ++e) {
            if (present(e) && present(e + 1))
                return 1;
        }
        return 0;
    case 4:
        for (int e = 0; e + 3 < ElementCount; ++e) {
            if (present(e) && present(e + 1) && present(e + 2) && present(e + 3))
                return 2;
        }
        return 1;
    case 5:
        return 2;
    case 6:
    case 7:
    case 8:
        return 3;
    default:
        return 0;
    }
}

int GPowerAnalyzerBase::wiringGroupCapacity() const
{
    return wiringGroupCapacityOf(m_header.elementMask);
}

// Returns -1 if no element belongs to the group. Presence is taken from the live analyzer,
// membership from this object's own elements. elapsedTime uses the result as the source of a
// group's time.
int GPowerAnalyzerBase::firstElementOfGroup(int group) const
{
    const GPowerAnalyzer *live = GPowerAnalyzer::instance();
    for (int e = 0; e < ElementCount; ++e) {
        if (live->isElementBitSet(e) && m_elements[e] && m_elements[e]->boardConfig.wiringGroup == quint32(group + 1))
            return e;
    }
    return -1;
}

// A group missing from the header mask gives "None" and an empty element list. For an invalid
// index, or a group without a present element, both strings stay as they were. Otherwise the
// members are appended to elements, so the caller should pass it in empty.
void GPowerAnalyzerBase::wiringGroupText(int group, QString &wiring, QString &elements)
{
    if (group < 0 || group >= WiringGroupCount)
        return;
    if (!(m_header.wiringGroupMask & (1u << group))) {
        wiring = QStringLiteral("None");
        elements.clear();
        return;
    }
    GsysElementNormal *first = nullptr;
    for (int e = 0; e < ElementCount && !first; ++e) {
        if (isElementBitSet(e) && m_elements[e] && m_elements[e]->boardConfig.wiringGroup == quint32(group + 1))
            first = m_elements[e];
    }
    if (!first)
        return;

    quint32 wiringType = 0;
    quint32 count = 0;
    // sizeof does not evaluate its operand, so first is not dereferenced here. The entries are
    // single bytes, which is why the same sizeof later serves as the limit for the count.
    quint8 numbers[sizeof first->boardConfig.groupElements] = {};
    {
        QMutexLocker locker(first->mutex());
        wiringType = first->boardConfig.wiringType;
        count = first->boardConfig.groupElementCount;
        std::memcpy(numbers, first->boardConfig.groupElements, sizeof numbers);
    }
    // Indexed directly by wiringType, so the names must stay in the order of the wiring constants.
    // A new type needs both a name here and a higher bound in the check below; types beyond the
    // bound show as "None".
    static const char *const WiringNames[] = {"None", "1P3W", "3P3W", "3P3W(3V3A)", "3P4W"};
    wiring = QLatin1String(wiringType <= Wiring3P4W ? WiringNames[wiringType] : WiringNames[WiringNone]);
    // The count comes from the instrument: never read past the four element numbers.
    count = qMin<quint32>(count, sizeof numbers);
    // Members 1 and 2 give "E1 E2 ", with a trailing space. The numbers are printed as stored,
    // without adding one.
    for (quint32 i = 0; i < count; ++i)
        elements += QStringLiteral("E%1 ").arg(numbers[i]);
}

// Gives code outside this file access to the item-to-field mapping for a record it already holds.
// It takes no lock, so a caller passing a shared record must hold that object's mutex.
float GPowerAnalyzerBase::harmonicRecordValue(const HARMONIC_RECORD_TYPE &record, int item)
{
    return harmonicItem(record, item);
}
