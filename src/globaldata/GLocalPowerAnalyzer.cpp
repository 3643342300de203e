/*
 * Decodes one stored record from a stream into the element, wiring group and motor objects,
 * together with its time, harmonic order range and item texts. recordLayout finds the stored
 * format by comparing computed sizes with the configured one, and the load methods all end in
 * readRecord. That method reads strictly forward without seeking, so its order and conditions must
 * match recordSize word for word. Each object's mutex is held just while its own block is filled,
 * and a failed read leaves the parts already read overwritten. For LVRT, samples and statistics
 * are also gathered into a caller's structure over successive records.
 */
#include "GLocalPowerAnalyzer.h"

#include "GPowerAnalyzer.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "GsysWiringGroup.h"

#include <QDataStream>
#include <QIODevice>
#include <QMutexLocker>

#include <cstring>

namespace {

using namespace GlobalData;
using namespace StoreRecord;

constexpr const char *DateFormat = "yyyy/MM/dd";
constexpr const char *TimeFormat = "hh:mm:ss zzz";
constexpr float LvrtSampleAverage = 0.5f;
constexpr int LvrtNominal60Hz = 60;
constexpr int LvrtFrequencyOffset = 4;
// Fields of the sequence record (block A) and the basic record (block B)
// gathered into the LVRT statistics, in array order.
constexpr int LvrtBlockAOffsets[] = {16, 20, 28, 32, 40, 44, 52, 56};
// The order is the order of the destination rows, not of the offsets: 104 fills statistics row 9
// and 100 row 10, counted from 0, so sorting the list would swap two curves.
constexpr int LvrtBlockBOffsets[] = {96, 104, 100};
// readLvrtStatistics fills an array of LvrtStatisticsCount values from both lists without a bounds
// check, so a list that grows or shrinks alone must not compile.
static_assert(sizeof LvrtBlockAOffsets / sizeof(int) + sizeof LvrtBlockBOffsets / sizeof(int)
                  == std::size_t(LvrtStatisticsCount), "LVRT statistics fields");

// What one area of the measurement block can take from a record.
constexpr quint32 MaxBasicRecords = 1;
constexpr quint32 MaxSamples = SampleCount;
constexpr quint32 MaxHarmonicCount = HarmonicRecordCount - 1; // count + 1 records are stored
constexpr quint32 MaxGroupBlocks = 1;
constexpr quint32 MaxMotorRecords = MotorInputCount;

// Parts of a record around its blocks.
constexpr quint64 RecordHeadSize = sizeof(quint32) * 2; // marker and table status word
constexpr quint64 TimeStampSize = sizeof(qint64);
constexpr quint64 TextsSize = quint64(StoredItemTextCount) * StoredItemTextSize;
// One group block is stored as delta, sequence and basic record in that order, the order in which
// readWiringGroup reads them.
constexpr quint64 GroupBasicSize = sizeof(DELTA_RECORD_TYPE) + sizeof(SEQUENCE_RECORD_TYPE) + sizeof(BASIC_RECORD_TYPE);
constexpr quint64 GroupHarmonicWordSize = sizeof(quint32);
constexpr quint64 FirstLayoutExtraWordSize = sizeof(quint32);

using RecordLayout = GLocalPowerAnalyzer::RecordLayout;

// Both first layouts store 92-byte summaries and may carry the extra word.
bool isFirstLayout(RecordLayout layout)
{
    return layout == RecordLayout::First || layout == RecordLayout::FirstWithoutGroupWord;
}

// Succeeds only when exactly `size` bytes arrive; on a short read or error the destination may
// already be partly overwritten. The bytes are copied as they are, without the stream's byte-order
// conversion, so the structures must match the stored form. The narrowing to int relies on
// countsFitBlock having bounded the counts.
bool readRaw(QDataStream *stream, void *destination, qint64 size)
{
    const int read = stream->readRawData(static_cast<char *>(destination), int(size));
    if (read == size)
        return true;
    QIODevice *device = stream->device();
    qWarning("operatedBytes=%d,actuallyBytes=%d", int(size), read);
    qWarning("stream status %d, %s", int(stream->status()),
             qPrintable(device ? device->errorString() : QStringLiteral("no device")));
    return false;
}

// The type of `value` sets how many bytes are consumed, so changing a variable's type at a call
// shifts everything read after it.
template <typename T>
bool readValue(QDataStream *stream, T *value)
{
    return readRaw(stream, value, sizeof(T));
}

char *bytesOf(void *record, std::size_t offset = 0)
{
    return static_cast<char *>(record) + offset;
}

} // namespace

// Creates every object up front, because the read methods use the element, group and motor
// pointers without testing them for null.
GLocalPowerAnalyzer::GLocalPowerAnalyzer(QObject *parent)
    : GPowerAnalyzerBase(parent)
{
    GsysElementMotor *motor = new GsysElementMotor(this);
    GsysElementNormal *elements[ElementCount];
    for (GsysElementNormal *&element : elements)
        element = new GsysElementNormal(this);
    GsysWiringGroup *groups[WiringGroupCount];
    for (GsysWiringGroup *&group : groups)
        group = new GsysWiringGroup(this);
    setObjects(elements, groups, motor);
}

void GLocalPowerAnalyzer::harmonicOrderRange(int &min, int &max)
{
    min = m_minHarmonicOrder;
    max = m_maxHarmonicOrder;
}

// Checks every entry, even those whose mask bit is clear, against the fixed areas the read methods
// fill. It has to pass before any count is used as a read size.
bool GLocalPowerAnalyzer::countsFitBlock(const ELEMENT_CONFIG_TYPE &config)
{
    for (const STORE_BLOCK_COUNTS_TYPE &counts : config.elements) {
        if (counts.basicCount > MaxBasicRecords || counts.waveCount > MaxSamples
            || counts.harmonicCount > MaxHarmonicCount)
            return false;
    }
    // Wiring groups store no waves, so their waveCount is neither checked here nor used when
    // sizing or reading.
    for (const STORE_BLOCK_COUNTS_TYPE &counts : config.wiringGroups) {
        if (counts.basicCount > MaxGroupBlocks || counts.harmonicCount > MaxHarmonicCount)
            return false;
    }
    return config.motor.basicCount <= MaxMotorRecords && config.motor.waveCount <= MaxSamples;
}

// Adds up what readRecord would consume for this configuration, in 64 bits so that large counts do
// not wrap. The blocks that follow the texts in LVRT records are not included.
quint64 GLocalPowerAnalyzer::recordSize(const ELEMENT_CONFIG_TYPE &config, RecordLayout layout)
{
    if (layout == RecordLayout::None)
        return 0;
    const quint64 summarySize = isFirstLayout(layout) ? quint64(FirstLayoutHarmonicSummarySize)
                                                      : quint64(sizeof(HARMONIC_SUMMARY_TYPE));
    const quint64 groupWordSize = layout == RecordLayout::FirstWithoutGroupWord ? 0 : GroupHarmonicWordSize;
    quint64 size = RecordHeadSize;
    for (int element = 0; element < ElementCount; ++element) {
        if (!(config.elementMask & (1u << element)))
            continue;
        // The summary is stored once with the basic record and once more with the harmonics. An
        // element with basicCount 1 and harmonicCount 50 thus has two summaries and 51 harmonic
        // records, which makes it 8 bytes longer in a first layout than in the current one.
        const STORE_BLOCK_COUNTS_TYPE &counts = config.elements[element];
        if (counts.basicCount)
            size += quint64(counts.basicCount) * sizeof(BASIC_RECORD_TYPE) + summarySize;
        // Two waves, voltage and current, each with waveCount samples.
        size += quint64(counts.waveCount) * 2 * sizeof(SAMPLE_TYPE);
        if (counts.harmonicCount)
            size += summarySize + (quint64(counts.harmonicCount) + 1) * sizeof(HARMONIC_RECORD_TYPE);
    }
    for (int group = 0; group < WiringGroupCount; ++group) {
        if (!(config.wiringGroupMask & (1u << group)))
            continue;
        const STORE_BLOCK_COUNTS_TYPE &counts = config.wiringGroups[group];
        size += quint64(counts.basicCount) * GroupBasicSize;
        if (counts.harmonicCount)
            size += groupWordSize + (quint64(counts.harmonicCount) + 1) * sizeof(HARMONIC_RECORD_TYPE);
    }
    if (config.motorWord != 0) {
        size += quint64(config.motor.basicCount) * sizeof(MOTOR_RECORD_TYPE);
        size += quint64(config.motor.waveCount) * 2 * sizeof(SAMPLE_TYPE);
    }
    size += TimeStampSize + TextsSize;
    if (isFirstLayout(layout) && config.firstLayoutExtraWord != 0)
        size += FirstLayoutExtraWordSize;
    return size;
}

GLocalPowerAnalyzer::RecordLayout GLocalPowerAnalyzer::recordLayout(const ELEMENT_CONFIG_TYPE &config)
{
    // Counts beyond the block's areas could name any size: such a file is not read.
    if (config.m_onePacketSize == 0 || !countsFitBlock(config))
        return RecordLayout::None;
    // The first match wins, so the order settles ties. With no element summaries, no group
    // harmonics and no extra word, all three sizes are equal and Current is returned.
    for (RecordLayout layout : {RecordLayout::Current, RecordLayout::First, RecordLayout::FirstWithoutGroupWord}) {
        if (recordSize(config, layout) == config.m_onePacketSize)
            return layout;
    }
    return RecordLayout::None;
}

bool GLocalPowerAnalyzer::loadRecord(QDataStream *stream, const ELEMENT_CONFIG_TYPE &config, RecordLayout layout)
{
    if (layout == RecordLayout::None)
        return false;
    return readRecord(stream, config, layout, nullptr, 0);
}

// Assumes the current layout without comparing sizes; loadRecord is the way in for a layout found
// by recordLayout.
bool GLocalPowerAnalyzer::loadData(QDataStream *stream, const ELEMENT_CONFIG_TYPE &config)
{
    return readRecord(stream, config, Layout::Current, nullptr, 0);
}

bool GLocalPowerAnalyzer::loadData1(QDataStream *stream, const ELEMENT_CONFIG_TYPE &config)
{
    return readRecord(stream, config, Layout::First, nullptr, 0);
}

bool GLocalPowerAnalyzer::loadDataForLVRT(QDataStream *stream, const ELEMENT_CONFIG_TYPE &config, MyStruct *lvrt,
                                          int recordIndex)
{
    // readRecord takes a null pointer to mean that no LVRT data is wanted and would succeed
    // without gathering any, so null is refused here.
    if (!lvrt)
        return false;
    return readRecord(stream, config, Layout::Current, lvrt, recordIndex);
}

// Returns false at the first failed read, with the stream left in the middle of the record;
// nothing is rolled back.
bool GLocalPowerAnalyzer::readRecord(QDataStream *stream, const ELEMENT_CONFIG_TYPE &config, Layout layout,
                                     MyStruct *lvrt, int recordIndex)
{
    if (!stream)
        return false;
    // Counts beyond the block's areas would write past them: such a file is refused.
    if (!countsFitBlock(config)) {
        qWarning("stored configuration counts exceed the measurement block");
        return false;
    }

    quint32 marker = 0;
    if (!readValue(stream, &marker))
        return false;
    if (marker != RecordMarker) {
        qWarning("magic is not valid!!!");
        return false;
    }
    // The table status word is read just to move past it.
    quint32 skipped = 0;
    if (!readValue(stream, &skipped))
        return false;

    // Set after the marker has matched, so a wrong marker leaves the previous header in place.
    m_header.elementMask = config.elementMask;
    m_header.motorWord = config.motorWord;
    m_header.wiringGroupMask = config.wiringGroupMask;

    // Counts the present elements rather than their numbers: with elementMask 0b1010, element 1
    // gets slot 0 and element 3 slot 1.
    int lvrtSlot = 0;
    for (int element = 0; element < ElementCount; ++element) {
        if (!(config.elementMask & (1u << element)))
            continue;
        if (!readElement(stream, config, element, layout, lvrt, lvrtSlot++))
            return false;
    }
    // Groups must follow the elements: readWiringGroup writes an integration time into an
    // element's basic record, which reading that element afterwards would overwrite.
    for (int group = 0; group < WiringGroupCount; ++group) {
        if ((config.wiringGroupMask & (1u << group)) && !readWiringGroup(stream, config, group, layout))
            return false;
    }
    if (config.motorWord != 0 && !readMotor(stream, config))
        return false;

    qint64 timeMs = 0;
    if (!readValue(stream, &timeMs))
        return false;
    m_dataTimeMs = timeMs;
    // Converted to local time, so the two texts depend on the machine's time zone while
    // m_dataTimeMs does not.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(timeMs);
    m_dateText = time.toString(QLatin1String(DateFormat));
    m_timeText = time.toString(QLatin1String(TimeFormat));
    if (lvrt && recordIndex == 0)
        lvrt->startTime = timeMs;
    // The word's value is dropped, but it must be consumed or the item texts would start four
    // bytes early.
    if (isFirstLayout(layout) && config.firstLayoutExtraWord != 0) {
        quint32 extra = 0;
        if (!readValue(stream, &extra))
            return false;
    }

    m_maxHarmonicOrder = config.harmonicMaxOrder[0];
    m_minHarmonicOrder = config.harmonicMinOrder[0];

    if (!readItemTexts(stream))
        return false;
    // Records with an index below the limit carry two more blocks after the texts; for any other
    // index reading ends here.
    if (lvrt && recordIndex >= 0 && recordIndex < LvrtStatisticsRecordLimit)
        return readLvrtStatistics(stream, lvrt, recordIndex);
    return true;
}

// Reads basic record, waves and harmonics in that order, each only if its count is nonzero; an
// area with count 0 keeps what an earlier record left there.
bool GLocalPowerAnalyzer::readElement(QDataStream *stream, const ELEMENT_CONFIG_TYPE &config, int element,
                                      Layout layout, MyStruct *lvrt, int lvrtSlot)
{
    const STORE_BLOCK_COUNTS_TYPE &counts = config.elements[element];
    GsysElementNormal *object = m_elements[element];
    ELEMENT_DATA_TYPE &data = object->data;
    // The first layout's summary is four bytes longer; they land on the order
    // field of harmonic record 0, which the harmonic records overwrite.
    const qint64 summarySize = isFirstLayout(layout) ? FirstLayoutHarmonicSummarySize : qint64(sizeof(HARMONIC_SUMMARY_TYPE));
    char *summary = bytesOf(&data, offsetof(ELEMENT_DATA_TYPE, harmonicSummary));

    QMutexLocker locker(object->mutex());
    if (counts.basicCount != 0) {
        if (!readRaw(stream, &data.basic, qint64(counts.basicCount) * sizeof(BASIC_RECORD_TYPE))
            || !readRaw(stream, summary, summarySize))
            return false;
    }
    if (counts.waveCount != 0) {
        const qint64 size = qint64(counts.waveCount) * sizeof(SAMPLE_TYPE);
        if (!readRaw(stream, data.voltageSamples, size) || !readRaw(stream, data.currentSamples, size))
            return false;
        // Runs while the element's mutex is still held, since appendLvrtSamples reads the samples
        // just stored and takes no lock itself.
        if (lvrt)
            appendLvrtSamples(element, counts.waveCount, lvrt, lvrtSlot);
    }
    // This second summary replaces the one read with the basic record.
    if (counts.harmonicCount != 0) {
        if (!readRaw(stream, summary, summarySize)
            || !readRaw(stream, data.harmonics.records, qint64(counts.harmonicCount + 1) * sizeof(HARMONIC_RECORD_TYPE)))
            return false;
    }
    return true;
}

// Appends one record's samples behind those of earlier records, with sampleCount as the write
// position, so it must be 0 before the first record. Voltage goes to the row of the slot, current
// to the row LvrtElementCount further on. A record that would not fit completely is left out as a
// whole.
void GLocalPowerAnalyzer::appendLvrtSamples(int element, quint32 sampleCount, MyStruct *lvrt, int lvrtSlot)
{
    // The LVRT record has room for three elements; further ones are not gathered.
    if (lvrtSlot >= LvrtElementCount)
        return;
    const qint64 count = lvrt->sampleCount[lvrtSlot];
    if (count < 0 || count + sampleCount > quint32(LvrtSampleCapacity))
        return;
    const ELEMENT_DATA_TYPE &data = m_elements[element]->data;
    float *const voltageRow = LvrtStatsRows::waveRow(lvrt, lvrtSlot);
    float *const currentRow = LvrtStatsRows::waveRow(lvrt, LvrtElementCount + lvrtSlot);
    float *voltage = voltageRow + count;
    float *current = currentRow + count;
    // Each stored sample is a pair and becomes its mean: 10 and 12 give 11.
    for (quint32 i = 0; i < sampleCount; ++i) {
        voltage[i] = (data.voltageSamples[i].first + data.voltageSamples[i].second) * LvrtSampleAverage;
        current[i] = (data.currentSamples[i].first + data.currentSamples[i].second) * LvrtSampleAverage;
    }
    // The record's last sample repeats the one before it; a lone first sample has none.
    const qint64 last = count + sampleCount - 1;
    // With 1500 samples already present and 1500 added, `last` is 2999 and takes the value at
    // 2998.
    if (last >= 1) {
        voltageRow[last] = voltageRow[last - 1];
        currentRow[last] = currentRow[last - 1];
    }
    lvrt->sampleCount[lvrtSlot] = qint32(count + sampleCount);
}

bool GLocalPowerAnalyzer::readWiringGroup(QDataStream *stream, const ELEMENT_CONFIG_TYPE &config, int group,
                                          Layout layout)
{
    const STORE_BLOCK_COUNTS_TYPE &counts = config.wiringGroups[group];
    GsysWiringGroup *object = m_groups[group];
    WIRING_GROUP_DATA_TYPE &data = object->data;
    if (counts.basicCount != 0) {
        // Carried out of the block so that the group's mutex is released before the element's is
        // taken; the two are never held together here.
        qint64 integrationTimeMs = 0;
        {
            QMutexLocker locker(object->mutex());
            const qint64 blocks = counts.basicCount;
            if (!readRaw(stream, &data.delta, blocks * sizeof(DELTA_RECORD_TYPE))
                || !readRaw(stream, &data.sequence, blocks * sizeof(SEQUENCE_RECORD_TYPE))
                || !readRaw(stream, &data.basic, blocks * sizeof(BASIC_RECORD_TYPE)))
                return false;
            integrationTimeMs = data.basic.integrationTimeMs;
        }
        // The group's time item answers from its first element's integration
        // time; without the group's block the element keeps its own.
        const int element = GPowerAnalyzer::instance()->firstElementOfGroup(group);
        // The index comes from the live analyzer's wiring, not from the stored configuration; one
        // outside the element range skips the copy.
        if (element >= 0 && element < ElementCount) {
            QMutexLocker locker(m_elements[element]->mutex());
            m_elements[element]->data.basic.integrationTimeMs = integrationTimeMs;
        }
    }

    if (counts.harmonicCount != 0) {
        QMutexLocker locker(object->mutex());
        // In FirstWithoutGroupWord the count word is not in the stream, so the first operand skips
        // its read and the records follow directly.
        if ((layout != Layout::FirstWithoutGroupWord && !readValue(stream, &data.harmonicSummary.recordCount))
            || !readRaw(stream, data.harmonics.records, qint64(counts.harmonicCount + 1) * sizeof(HARMONIC_RECORD_TYPE)))
            return false;
    }
    return true;
}

// Called only for a nonzero motorWord. The motor records come first, then the whole first wave and
// the whole second one.
bool GLocalPowerAnalyzer::readMotor(QDataStream *stream, const ELEMENT_CONFIG_TYPE &config)
{
    QMutexLocker locker(m_motor->mutex());
    MOTOR_DATA_TYPE &data = m_motor->data;
    if (!readRaw(stream, data.motors, qint64(config.motor.basicCount) * sizeof(MOTOR_RECORD_TYPE)))
        return false;
    if (config.motor.waveCount != 0) {
        const qint64 size = qint64(config.motor.waveCount) * sizeof(SAMPLE_TYPE);
        if (!readRaw(stream, data.firstSamples, size) || !readRaw(stream, data.secondSamples, size))
            return false;
    }
    return true;
}

bool GLocalPowerAnalyzer::readItemTexts(QDataStream *stream)
{
    for (int i = 0; i < StoredItemTextCount; ++i) {
        // A text may fill its field without a terminating zero, so its length is limited to the
        // field size when it is converted.
        char text[StoredItemTextSize] = {};
        if (!readRaw(stream, text, sizeof text))
            return false;
        m_itemTexts.insert(FirstStoredTextItem + i, QString::fromLocal8Bit(text, int(qstrnlen(text, sizeof text))));
    }
    return true;
}

// The two record types serve only as buffers of the right size; the fields are picked out by byte
// offset.
bool GLocalPowerAnalyzer::readLvrtStatistics(QDataStream *stream, MyStruct *lvrt, int recordIndex)
{
    SEQUENCE_RECORD_TYPE blockA;
    BASIC_RECORD_TYPE blockB;
    if (!readRaw(stream, &blockA, sizeof blockA) || !readRaw(stream, &blockB, sizeof blockB))
        return false;

    GPowerAnalyzer *live = GPowerAnalyzer::instance();
    // A flag of -1 means not yet decided, so the first record read decides for the rest. The
    // fraction is cut off: 60.02 gives 60 and flag 0, 50.02 gives 50 and flag 1.
    if (live->lvrtFrequencyFlag() == -1) {
        float frequency = 0.0f;
        std::memcpy(&frequency, bytesOf(&blockA, LvrtFrequencyOffset), sizeof frequency);
        live->setLvrtFrequencyFlag(int(frequency) == LvrtNominal60Hz ? 0 : 1);
    }

    // Kept as raw 32-bit words and copied with memcpy, so the float bits arrive unchanged.
    quint32 values[LvrtStatisticsCount];
    int j = 0;
    for (int offset : LvrtBlockAOffsets)
        std::memcpy(&values[j++], bytesOf(&blockA, std::size_t(offset)), sizeof(quint32));
    for (int offset : LvrtBlockBOffsets)
        std::memcpy(&values[j++], bytesOf(&blockB, std::size_t(offset)), sizeof(quint32));

    const int first = recordIndex * LvrtStatisticsPerRecord;
    // Each record has one value per statistic, repeated over its LvrtStatisticsPerRecord places in
    // the row; record 2 starts at twice that number.
    for (int array = 0; array < LvrtStatisticsCount; ++array) {
        float *row = LvrtStatsRows::msRow(lvrt, LvrtFirstStatisticsRow + array);
        for (int k = 0; k < LvrtStatisticsPerRecord; ++k)
            std::memcpy(row + first + k, &values[array], sizeof(float));
    }
    return true;
}
