/*
 * Turns the binary blocks of one loaded frame into the texts of the replay table and the points of
 * the wave plot. frameTableData() files a text by page, slot and item name, a slot being an
 * element or a wiring group; frameWaveData() then builds the curves and lets go of the frame's
 * blocks, so the table has to be taken first. The store masks in the file's configuration decide
 * whether a value is shown, and the offset tables say where it lies. valueRanges() needs no frame
 * and works from the configuration alone.
 */
#include "ReplayFrameValues.h"

#include "GPowerAnalyzer.h"
#include "GlobalDataTypes.h"
#include "GpckDataBasicItem.h"
#include "GsysElementNormal.h"
#include "LoadFile.h"
#include "ReplayCatalogue.h"
#include "ValueFormat.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using Item = GpckDataBasicItem;

// The item codes form runs: 1 to 35 basic, 36 to 52 harmonic, 53 to 62 distortion, 63 to 81 wiring
// group, 82 to 92 motor and 93 to 120 efficiency and user values. The range tests and the index
// arithmetic below rest on these limits.
constexpr int LastBasicItem = 35;
constexpr int LastHarmonicItem = 52;
constexpr int LastDistortionItem = 62;
constexpr int LastGroupItem = 81;
constexpr int LastMotorItem = 92;
constexpr int LastUserItem = 120;
constexpr int VoltageWaveItem = 1000;
constexpr int CurrentWaveItem = 1001;
// The width of a store mask, and also the bit number that stands for no bit at all.
constexpr int MaskBits = 64;
constexpr quint64 VoltageWaveFlag = 0x2;
constexpr quint64 CurrentWaveFlag = 0x1;

// The basic record holds three 40-byte groups of power values; the selector picks one.
constexpr int PowerGroupStride = 40;
// The three groups start at 96, 136 and 176 and end at 216, where the time begins; a larger
// selector would read other fields as power values.
constexpr int MaxSelector = 2;
constexpr int MaxOrder = GlobalData::HarmonicRecordCount - 1;
constexpr int TimeOffset = 216;
constexpr quint64 TimeRoundingMs = 50;
constexpr quint64 MsPerSecond = 1000;
// Byte 12 of a group's harmonic head: the harmonic records present.
constexpr int HarmonicHeadCountOffset = 12;
// Phase display range field: 180 shows -180 to 180 degrees, anything else 0 to 360.
constexpr quint32 SignedPhaseRange = 180;

// Offsets in the basic record of items 1 to 35 (index item - 1); the power
// values lie in the selected group (40 × selector further on).
struct BasicOffset
{
    int offset;
    bool perSelector;
};
constexpr BasicOffset BasicOffsets[LastBasicItem] = {
    {0, false},   {48, false},  {8, false},   {56, false},  {12, false},  {60, false},  {16, false},
    {64, false},  {4, false},   {52, false},  {96, true},   {104, true},  {100, true},  {112, true},
    {108, true},  {32, false},  {80, false},  {24, false},  {72, false},  {28, false},  {76, false},
    {120, true},  {124, true},  {36, false},  {84, false},  {116, true},  {216, false}, {224, false},
    {228, false}, {232, false}, {244, false}, {248, false}, {252, false}, {236, false}, {240, false},
};

// Offsets in a 132-byte harmonic record of items 36 to 52 (index item - 36).
constexpr int HarmonicOffsets[LastHarmonicItem - Item::ItemUk + 1] = {
    8, 32, 56, 64, 60, 68, 72, 12, 36, 80, 84, 88, 92, 96, 16, 40, 76,
};

// Offsets in the harmonic head of items 53 to 62 (index item - 53).
constexpr int HeadOffsets[LastDistortionItem - Item::ItemUthd + 1] = {20, 44, 68, 72, 24, 48, 28, 52, 32, 56};

// Offsets of items 82 to 92 counted from the first motor record.
constexpr int MotorOffsets[LastMotorItem - Item::ItemSpeed1 + 1] = {0, 4, 8, 12, 20, 16, 48, 52, 60, 68, 64};

// Sources of the group items 63 to 81 in the 48-byte and 256-byte records.
constexpr int DeltaOffsets[] = {8, 12, 16, 40}; // items 63 to 66
constexpr int DeltaPowerOffsets[] = {24, 28, 32, 36}; // items 68 to 71
constexpr int PhaseOffsets[] = {116, 120, 124, 128, 132}; // items 72 to 76, 256-byte record
constexpr int SequenceOffsets[] = {16, 20, 28, 32, 40}; // items 77 to 81, 48-byte record

// Marks a value that does not exist for the group or its wiring. It is shown as nan, unlike an
// item left out of the file, which gets ReplayText::notStored().
constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

struct Prefix
{
    double scale;
    const char *text;
};
// Largest first, since the search stops at the first scale that the value exceeds.
constexpr Prefix Prefixes[] = {
    {1e24, "Y"}, {1e21, "Z"}, {1e18, "E"}, {1e15, "P"}, {1e12, "T"}, {1e9, "G"}, {1e6, "M"}, {1e3, "K"},
};
constexpr double ZeroBelow = 1e-5;
constexpr double NoScaleBelow = 1e-4;

template <typename Record>
float floatAt(const Record &record, int offset)
{
    // memcpy reads at any alignment and within the aliasing rules, in the machine's own byte
    // order. The offset is not checked, so it must leave four bytes inside the record.
    float value = 0.0f;
    std::memcpy(&value, reinterpret_cast<const char *>(&record) + offset, sizeof value);
    return value;
}

template <typename Record>
quint64 u64At(const Record &record, int offset)
{
    quint64 value = 0;
    std::memcpy(&value, reinterpret_cast<const char *>(&record) + offset, sizeof value);
    return value;
}

QString formatted(double value)
{
    const QPair<double, QString> scaled = scaleToPrefix(value);
    return prefixedValueText(scaled.first, scaled.second);
}

QString timeText(const BASIC_RECORD_TYPE &basic)
{
    // Adding 50 before the division makes 12950 ms count as 13 s, while 12949 ms still counts as
    // 12 s.
    return formatSecondsAsTime((u64At(basic, TimeOffset) + TimeRoundingMs) / MsPerSecond);
}

int basicOffset(int item, int selector)
{
    // The item must be 1 to 35, or the index leaves the table. Item 11 has offset 96 and
    // perSelector set, so selector 2 reads at 96 + 2 × 40 = 176; item 1 stays at 0 whatever the
    // selector.
    const BasicOffset &entry = BasicOffsets[item - 1];
    return entry.perSelector ? entry.offset + PowerGroupStride * selector : entry.offset;
}

bool isHarmonicItem(int item)
{
    return item >= Item::ItemUk && item <= LastHarmonicItem;
}

// The power-record selector of an element on the displayed analyzer; the
// three groups of the basic record are the only places it may point to.
int selectorOf(int element)
{
    const GPowerAnalyzerBase *shown = GPowerAnalyzer::displayAnalyzer(false);
    const GsysElementNormal *object = shown ? shown->elementObject(element) : nullptr;
    // Limited while still unsigned, so a huge index becomes 2 and not a negative int. Without an
    // analyzer or element object the first group is read.
    return object ? int(qMin<quint32>(object->boardConfig.powerRecordIndex, MaxSelector)) : 0;
}

// The wiring type of the live analyzer's first element in the group.
int wiringOfGroup(int group)
{
    const GPowerAnalyzer *live = GPowerAnalyzer::instance();
    for (int e = 0; e < GlobalData::ElementCount; ++e) {
        const GsysElementNormal *object = live->elementObject(e);
        if (object && object->boardConfig.wiringGroup == quint32(group + 1))
            return int(object->boardConfig.wiringType);
    }
    return WiringNone;
}

// A ratio text as a factor: not a number, not finite or near zero counts as 1.
double ratioOf(const char *text, std::size_t size)
{
    bool ok = false;
    const double ratio = QString::fromLatin1(text, int(qstrnlen(text, uint(size)))).toDouble(&ok);
    return ok && std::isfinite(ratio) && std::fabs(ratio) > NoScaleBelow ? ratio : 1.0;
}

double scaleFactor(float factor)
{
    return std::fabs(factor) > NoScaleBelow ? double(factor) : 1.0;
}

} // namespace

QPair<double, QString> scaleToPrefix(double value)
{
    const double magnitude = std::fabs(value);
    for (const Prefix &prefix : Prefixes) {
        // Strictly greater: 1000 stays as it is without a prefix, 1500 becomes 1.5 with K, and
        // -2500000 becomes -2.5 with M.
        if (magnitude > prefix.scale)
            return {value / prefix.scale, QLatin1String(prefix.text)};
    }
    // Magnitudes under 0.00001 become a plain 0, which also keeps a tiny negative value from being
    // printed as -0.00000.
    return {magnitude < ZeroBelow ? 0.0 : value, QString()};
}

QString prefixedValueText(double scaledValue, const QString &prefix)
{
    const QString text = QString::number(scaledValue, 'f', 5);
    // An infinite value exceeds the largest scale and arrives with the prefix Y, which is dropped
    // here.
    return std::isinf(scaledValue) ? text : text + prefix;
}

// Tells whether the file holds an item for a slot. The item's run picks the mask and the bit;
// motor and user items use masks common to the whole file, so for them any valid slot gives the
// same answer. An unknown slot or item counts as not stored.
bool loadFile::isItemStored(int slot, int item) const
{
    const STORE_BLOCK_COUNTS_TYPE *counts = nullptr;
    const bool group = slot >= GpckDataBasicItem::FirstWiringGroupChannel && slot <= GpckDataBasicItem::LastChannel;
    if (slot >= 0 && slot < GlobalData::ElementCount)
        counts = &config.elements[slot];
    else if (group)
        counts = &config.wiringGroups[slot - GpckDataBasicItem::FirstWiringGroupChannel];
    else
        return false;

    quint64 mask = 0;
    int bit = MaskBits;
    if (item >= Item::ItemUrms && item <= LastBasicItem) {
        mask = counts->basicMask;
        bit = item - 1;
    } else if (isHarmonicItem(item)) {
        mask = counts->harmonicMask;
        bit = group ? item - Item::ItemUk : item;
    } else if (item >= Item::ItemUthd && item <= LastDistortionItem) {
        mask = counts->basicMask;
        bit = item - 18;
    } else if (item >= Item::ItemDeltaU1 && item <= LastGroupItem) {
        if (!group)
            return false;
        mask = counts->basicMask;
        bit = item - 28;
    } else if (item >= Item::ItemSpeed1 && item <= LastMotorItem) {
        mask = config.motor.basicMask;
        bit = item - Item::ItemSpeed1;
    } else if (item >= Item::ItemEta1 && item <= LastUserItem) {
        mask = config.userFunctionMask;
        bit = item - Item::ItemEta1;
    } else if (item == VoltageWaveItem) {
        return counts->waveMask & VoltageWaveFlag;
    } else if (item == CurrentWaveItem) {
        return counts->waveMask & CurrentWaveFlag;
    }
    // An item outside all runs still has bit 64 here. Testing the width first matters, because
    // shifting a 64-bit value by 64 is undefined. Item 27 tests bit 26.
    return bit < MaskBits && (mask >> bit) & 1u;
}

// Builds the names under which the table texts are filed, putting the harmonic order in place of
// the star. The list is kept until the limited order changes, so m_itemNamesOrder has to start
// outside 0 to MaxOrder for the first call to fill it.
void loadFile::prepareItemNames()
{
    const int order = qBound(0, m_harmonicOrder, MaxOrder);
    if (order == m_itemNamesOrder)
        return;
    const GpckDataBasicItem *items = GpckDataBasicItem::instance();
    const QString orderText = ReplayCatalogue::harmonicOrderText(order);
    m_itemNames.resize(Item::ItemCount);
    for (int item = 0; item < Item::ItemCount; ++item)
        m_itemNames[item] = QStringLiteral("%1").arg(items->itemName(item)).replace(QLatin1Char('*'), orderText);
    m_itemNamesOrder = order;
}

// Asks the store mask first, then lets the item's run select the record to read. Stored motor and
// user items match no branch and come out as 0; for element 0, addMotorAndUserTexts() can replace
// them afterwards.
QString loadFile::elementItemText(int item, int element, const ELEMENT_DATA_TYPE &block, int selector) const
{
    if (!isItemStored(element, item))
        return ReplayText::notStored();
    const bool basicStored = config.elements[element].basicCount > 0;
    if (item == Item::ItemTime)
        return basicStored ? timeText(block.basic) : ReplayText::notStored();
    double value = 0.0;
    if (basicStored && item >= Item::ItemUrms && item <= LastBasicItem) {
        value = floatAt(block.basic, basicOffset(item, selector));
    } else if (isHarmonicItem(item)) {
        const int order = qBound(0, m_harmonicOrder, MaxOrder);
        value = floatAt(block.harmonics.records[order], HarmonicOffsets[item - Item::ItemUk]);
    } else if (item >= Item::ItemUthd && item <= LastDistortionItem) {
        value = floatAt(block.harmonicSummary, HeadOffsets[item - Item::ItemUthd]);
    }
    return formatted(value);
}

QString loadFile::groupItemText(int item, int slot, const WIRING_GROUP_DATA_TYPE &block, int selector,
                                int wiring) const
{
    if (!isItemStored(slot, item))
        return ReplayText::notStored();
    if (item == Item::ItemTime)
        return timeText(block.basic);
    double value = 0.0;
    const bool threeWattmeter = wiring == Wiring3P3W3V3A || wiring == Wiring3P4W;
    // This test must come before the basic range, which contains these codes; otherwise the
    // record's floats would be shown in place of nan.
    if (item >= Item::ItemFreqU && item <= Item::ItemCfI) {
        value = NotANumber;
    } else if (item >= Item::ItemUrms && item <= LastBasicItem) {
        value = floatAt(block.basic, basicOffset(item, selector));
    } else if (isHarmonicItem(item)) {
        const int order = qBound(0, m_harmonicOrder, MaxOrder);
        quint32 present = 0;
        std::memcpy(&present, reinterpret_cast<const char *>(&block.harmonicSummary) + HarmonicHeadCountOffset,
                    sizeof present);
        // Orders beyond the records present keep the value 0: with 51 records, orders 0 to 50 are
        // read and order 51 gives 0.
        if (quint32(order) < present)
            value = floatAt(block.harmonics.records[order], HarmonicOffsets[item - Item::ItemUk]);
    } else if (item >= Item::ItemUthd && item <= LastDistortionItem) {
        value = floatAt(block.harmonicSummary, HeadOffsets[item - Item::ItemUthd]);
    } else if (item == Item::ItemDeltaU1) {
        // Compares wiring types by their enum values, so reordering the enum changes which wirings
        // pass.
        value = wiring >= Wiring1P3W && wiring <= Wiring3P4W ? floatAt(block.delta, DeltaOffsets[0]) : NotANumber;
    } else if (item == Item::ItemDeltaU2 || item == Item::ItemDeltaU3) {
        value = threeWattmeter ? floatAt(block.delta, DeltaOffsets[item - Item::ItemDeltaU1]) : NotANumber;
    } else if (item == Item::ItemDeltaUSigma) {
        value = floatAt(block.delta, DeltaOffsets[3]);
    } else if (item == Item::ItemDeltaI) {
        // The place depends on the wiring: offset 12 holds ΔI for these two, but ΔU2 for the
        // three-wattmeter wirings, whose ΔI is read at 20.
        if (wiring == Wiring1P3W || wiring == Wiring3P3W)
            value = floatAt(block.delta, 12);
        else
            value = threeWattmeter ? floatAt(block.delta, 20) : NotANumber;
    } else if (item >= Item::ItemDeltaP1 && item <= Item::ItemDeltaPSigma) {
        value = wiring == Wiring3P3W3V3A ? floatAt(block.delta, DeltaPowerOffsets[item - Item::ItemDeltaP1])
                                         : NotANumber;
    } else if (item >= Item::ItemPhiUiUj && item <= Item::ItemPhiUiIk) {
        value = floatAt(block.sequence, PhaseOffsets[item - Item::ItemPhiUiUj]);
    } else if (item >= Item::ItemPosU && item <= LastGroupItem) {
        value = wiring == Wiring3P3W3V3A ? floatAt(block.delta, SequenceOffsets[item - Item::ItemPosU]) : NotANumber;
    }
    if (item == Item::ItemPhi || item == Item::ItemPhik || (item >= Item::ItemPhiUiUj && item <= Item::ItemPhiUiIk))
        value = phaseInDisplayRange(value);
    return formatted(value);
}

double loadFile::phaseInDisplayRange(double degrees) const
{
    // At most one turn is added or taken off: in the signed range 270 becomes -90 and -190 becomes
    // 170, otherwise -30 becomes 330. A nan passes unchanged, since comparisons with it are false.
    if (config.phaseAngleSpan == SignedPhaseRange) {
        if (degrees < -180.0)
            return degrees + 360.0;
        if (degrees > 180.0)
            return degrees - 360.0;
        return degrees;
    }
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

QString loadFile::motorOrUserItemText(int item) const
{
    if (!isItemStored(0, item))
        return ReplayText::notStored();
    double value = 0.0;
    if (item <= LastMotorItem) {
        if (m_motorFrame)
            value = floatAt(m_motorFrame->motors, MotorOffsets[item - Item::ItemSpeed1]);
    } else {
        // User results are kept as texts and turned back into numbers to get the common prefix and
        // five decimals; a missing or unreadable text gives 0.
        value = m_itemTexts.value(item).toDouble();
    }
    return formatted(value);
}

void loadFile::addElementTexts(int element, const ELEMENT_DATA_TYPE &block)
{
    const int selector = selectorOf(element);
    for (int page = 0; page < pageItemGroups.size(); ++page) {
        QMap<QString, QString> &texts = m_tableData[page][element];
        for (int item : pageItemGroups.at(page))
            texts.insert(m_itemNames.at(item), elementItemText(item, element, block, selector));
    }
}

void loadFile::addGroupTexts(int slot, const WIRING_GROUP_DATA_TYPE &block)
{
    // A group reads the power group that its analyzer reads: element 1's.
    const int selector = selectorOf(0);
    const int wiring = wiringOfGroup(slot - GpckDataBasicItem::FirstWiringGroupChannel);
    for (int page = 0; page < pageItemGroups.size(); ++page) {
        QMap<QString, QString> &texts = m_tableData[page][slot];
        for (int item : pageItemGroups.at(page)) {
            // These items get no entry at all for a group, so a reader of the table must cope with
            // the missing name.
            if (item >= Item::ItemPhiUk && item <= Item::ItemXpk)
                continue;
            texts.insert(m_itemNames.at(item), groupItemText(item, slot, block, selector, wiring));
        }
    }
}

void loadFile::addMotorAndUserTexts()
{
    for (int page = 0; page < pageItemGroups.size(); ++page) {
        QMap<QString, QString> *texts = nullptr;
        for (int item : pageItemGroups.at(page)) {
            if (item < Item::ItemSpeed1 || item > LastUserItem)
                continue;
            if (!texts)
                texts = &m_tableData[page][0];
            texts->insert(m_itemNames.at(item), motorOrUserItemText(item));
        }
    }
}

void loadFile::buildTableData()
{
    // The names come first because the later steps index them. Motor and user texts come last
    // because they overwrite what element 0 was given for the same items.
    prepareItemNames();
    for (auto it = m_elementFrames.constBegin(); it != m_elementFrames.constEnd(); ++it)
        addElementTexts(it.key(), *it.value());
    for (auto it = m_groupFrames.constBegin(); it != m_groupFrames.constEnd(); ++it)
        addGroupTexts(it.key(), *it.value());
    if (m_motorFrame || !m_itemTexts.isEmpty())
        addMotorAndUserTexts();
}

ReplayTableData loadFile::frameTableData()
{
    buildTableData();
    return m_tableData;
}

void loadFile::buildWaveData()
{
    m_waveList.clear();
    m_sampleCount = 0;
    ReplayWaveFrame curves;
    for (auto it = m_elementFrames.constBegin(); it != m_elementFrames.constEnd(); ++it) {
        const int element = it.key();
        const ELEMENT_DATA_TYPE &block = *it.value();
        // The count as the file states it, left at that of the last element visited. The number of
        // points is limited to GlobalData::SampleCount, so a larger count cannot carry the loops
        // past it.
        m_sampleCount = config.elements[element].waveCount;
        const int samples = int(qMin<qint64>(m_sampleCount, GlobalData::SampleCount));
        QVector<QCPGraphData> voltage;
        QVector<QCPGraphData> current;
        if (samples > 0 && isItemStored(element, VoltageWaveItem)) {
            voltage.reserve(samples);
            // In each pair the second member is the position along the key axis and the first is
            // the value plotted there.
            for (int i = 0; i < samples; ++i)
                voltage.append(QCPGraphData(block.voltageSamples[i].second, block.voltageSamples[i].first));
        }
        if (samples > 0 && isItemStored(element, CurrentWaveItem)) {
            current.reserve(samples);
            for (int i = 0; i < samples; ++i)
                current.append(QCPGraphData(block.currentSamples[i].second, block.currentSamples[i].first));
        }
        // An element is entered even when both curves are empty; key 0 is voltage and key 1
        // current.
        curves.insert(element, ReplayCurves{{0, voltage}, {1, current}});
    }
    if (!curves.isEmpty())
        m_waveList.append(curves);
    // A frame's blocks are used once.
    m_elementFrames.clear();
    m_groupFrames.clear();
    m_motorFrame = nullptr;
}

ReplayWaveList loadFile::frameWaveData()
{
    buildWaveData();
    return m_waveList;
}

// Gives each channel enabled in the mask a voltage and a current range symmetric about 0; a
// channel that is off gets no entry.
ReplayValueRanges loadFile::valueRanges(bool raw) const
{
    ReplayValueRanges ranges;
    if (raw) {
        for (int i = 0; i < RawData::ChannelCount; ++i) {
            if (!(rawConfig.channelMask & (1u << i)))
                continue;
            const double voltage = scaleFactor(rawConfig.voltageScale[i]) * double(rawConfig.voltageRange[i]);
            const double current = scaleFactor(rawConfig.currentScale[i]) * double(rawConfig.currentRange[i]);
            ranges.insert(ReplayChannel::id(i, 0), {-voltage, voltage});
            ranges.insert(ReplayChannel::id(i, 1), {-current, current});
        }
        return ranges;
    }
    constexpr double RangeUnitsPerValue = 1000.0;
    constexpr double AutoVoltageRange = 1000.0;
    constexpr double HighCurrentInput = 50.0;
    constexpr double LowCurrentInput = 5.0;
    for (int i = 0; i < GlobalData::ElementCount; ++i) {
        if (!(config.elementMask & (1u << i)))
            continue;
        const bool ratios = config.scalingSwitch[i] != 0;
        const double kU = ratios ? ratioOf(config.vtRatio[i], sizeof config.vtRatio[i]) : 1.0;
        const double kI = ratios ? ratioOf(config.ctRatio[i], sizeof config.ctRatio[i]) : 1.0;
        const STORE_RANGE_TYPE &range = config.ranges[i];
        if (range.rangeValid != 0) {
            // The stored range counts thousandths: 15000 with a ratio of 10 gives 10 × 15000 /
            // 1000 = 150, hence -150 to 150.
            const double voltage = kU * double(range.voltageRange) / RangeUnitsPerValue;
            const double current = kI * double(range.currentRange) / RangeUnitsPerValue;
            ranges.insert(ReplayChannel::id(i, 0), {-voltage, voltage});
            ranges.insert(ReplayChannel::id(i, 1), {-current, current});
        } else {
            // Without a valid range, bit 0 of the input type picks the current limit: 50 with a
            // ratio of 100 gives -5000 to 5000.
            const double input = (config.currentInputType[i] & 1u) ? HighCurrentInput : LowCurrentInput;
            ranges.insert(ReplayChannel::id(i, 0), {-AutoVoltageRange, AutoVoltageRange});
            ranges.insert(ReplayChannel::id(i, 1), {-kI * input, kI * input});
        }
    }
    return ranges;
}
