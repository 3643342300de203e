/*
 * Builds instrument data in memory, ready to send or store. The configuration builder edits one
 * zeroed table through chained calls, and in a field that two calls share the later one wins. The
 * measurement builder owns a block on the heap and a FrameImage over that same memory, through
 * which the KnownFrame functions write their readings. storedRecord() then turns a block into
 * bytes, led by a store configuration such as storeConfig() makes, which says what goes out and
 * how often. Single numbers are appended little-endian, while whole structures are copied as they
 * lie in memory.
 */
#include "DataBuilders.h"

#include <QtEndian>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace DataBuilders {
namespace {

using namespace GlobalData;

// Given to a board by element(); crestFactor(), elementCrestFactor() and motorInSlot8() replace
// it.
constexpr float BoardCrest = 3.0f;

// Lowest byte first whatever the host's order: 0x01020304 goes out as 04 03 02 01. Floats come
// here as their bit pattern.
void appendValue(QByteArray &out, quint32 value)
{
    char bytes[sizeof value];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

// The separate name keeps a field's width from depending on the type of the argument.
void appendValue64(QByteArray &out, qint64 value)
{
    char bytes[sizeof value];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

// `size` bytes from `source`, of which `available` exist; the rest is zero.
void appendArea(QByteArray &out, const void *source, qint64 size, qint64 available)
{
    // Both lengths are narrowed to int below, so one area has to stay under 2 GiB.
    const qint64 copied = qMin(size, available);
    out.append(static_cast<const char *>(source), int(copied));
    if (size > copied)
        out.append(QByteArray(int(size - copied), '\0'));
}

// Counts are in records and become bytes here. With count 3, available 1 and a record of 10 bytes,
// 10 bytes are copied and 20 zeros follow, so a count beyond the source does not read past it.
template <typename T>
void appendRecords(QByteArray &out, const T *first, qint64 count, qint64 available)
{
    appendArea(out, first, count * qint64(sizeof(T)), available * qint64(sizeof(T)));
}

} // namespace

ConfigTableBuilder::ConfigTableBuilder()
{
    // Clears any padding along with the fields, because payload() hands out the table's raw bytes.
    std::memset(&m_table, 0, sizeof m_table);
}

// Only takes away: a listed slot keeps what it had and is not created if it was empty. The motor
// word, the wiring group mask and the member lists on the remaining boards stay as they were.
ConfigTableBuilder &ConfigTableBuilder::onlyElements(const QList<int> &elements)
{
    for (int element = 0; element < ElementCount; ++element) {
        if (elements.contains(element))
            continue;
        m_table.header.elementMask &= ~(1u << element);
        m_table.boards[element] = ELEMENT_BOARD_CONFIG_TYPE{};
    }
    return *this;
}

// Marks the slot as present and sets its basic fields. Wiring, range and sensor fields keep what
// earlier calls wrote, so calling this again does not empty the slot. The index is not checked
// against ElementCount.
ConfigTableBuilder &ConfigTableBuilder::element(int element, quint32 boardType, quint32 ratingWord)
{
    m_table.header.elementMask |= 1u << element;
    ELEMENT_BOARD_CONFIG_TYPE &b = m_table.boards[element];
    b.boardType = boardType;
    b.ratingWord = ratingWord;
    b.crestFactor = BoardCrest;
    b.vtRatio = 1.0f;
    b.ctRatio = 1.0f;
    b.maxHarmonicOrder = MaxHarmonicOrder;
    b.minHarmonicOrder = 1;
    return *this;
}

// The slot stops counting as an element: its mask bit goes while the motor bit comes, so
// crestFactor() passes over it and the value given here stays. A later element() on this slot
// would set the mask bit again and overwrite the crest factor.
ConfigTableBuilder &ConfigTableBuilder::motorInSlot8(float crestFactor)
{
    m_table.header.motorWord |= MotorInSlot8Bit;
    m_table.header.elementMask &= ~(1u << MotorSlotIndex);
    ELEMENT_BOARD_CONFIG_TYPE &b = m_table.boards[MotorSlotIndex];
    b.crestFactor = crestFactor;
    b.voltageRangeTracked = 1;
    b.currentRangeTracked = 1;
    b.motorScaleA = KnownMotorScales.a;
    b.motorScaleB = KnownMotorScales.b;
    b.motorScaleD = KnownMotorScales.d;
    b.motorScaleE = KnownMotorScales.e;
    b.motorScaleD2 = KnownMotorScales.d2;
    b.motorScaleE2 = KnownMotorScales.e2;
    return *this;
}

// Changes the header word alone and takes no slot; a bit that motorInSlot8() set remains.
ConfigTableBuilder &ConfigTableBuilder::motorBoard()
{
    m_table.header.motorWord |= MotorBoardMarkBit;
    return *this;
}

// The header mask counts groups from 0, the boards count groups and members from 1, which leaves 0
// for "no group". Group 1 of {3, 4, 5} sets mask bit 1 and writes group 2, count 3 and members 4,
// 5, 6 into each of the three boards. A board left out of a repeated call keeps its old entry.
ConfigTableBuilder &ConfigTableBuilder::wiringGroup(int group, ZentoWiringGroupType wiring, const QList<int> &elements,
                                                    ZentoDeltaCalculateType delta)
{
    m_table.header.wiringGroupMask |= 1u << group;
    for (int element : elements) {
        ELEMENT_BOARD_CONFIG_TYPE &b = m_table.boards[element];
        b.wiringGroup = quint32(group + 1);
        b.wiringType = quint32(wiring);
        b.groupElementCount = quint32(elements.size());
        // Bounded by the array's size too. After a shorter list the remaining entries keep what an
        // earlier call wrote; groupElementCount tells where the list ends.
        for (int i = 0; i < elements.size() && i < int(sizeof b.groupElements); ++i)
            b.groupElements[i] = quint8(elements.at(i) + 1);
        b.deltaCalculateType = quint32(delta);
    }
    return *this;
}

// A group is recorded both in the header mask and on its boards, so both are cleared; doing only
// one would leave the table contradicting itself.
ConfigTableBuilder &ConfigTableBuilder::clearWiringGroups()
{
    m_table.header.wiringGroupMask = 0;
    for (ELEMENT_BOARD_CONFIG_TYPE &b : m_table.boards) {
        b.wiringGroup = 0;
        b.wiringType = WiringNone;
        b.groupElementCount = 0;
        std::memset(b.groupElements, 0, sizeof b.groupElements);
        b.deltaCalculateType = 0;
    }
    return *this;
}

// Reaches empty slots as well. element() puts back 1 to MaxHarmonicOrder, so call this after it.
ConfigTableBuilder &ConfigTableBuilder::harmonicOrders(int min, int max)
{
    for (ELEMENT_BOARD_CONFIG_TYPE &b : m_table.boards) {
        b.minHarmonicOrder = quint32(min);
        b.maxHarmonicOrder = quint32(max);
    }
    return *this;
}

// Only boards present at the time of the call change; an element added later starts with
// BoardCrest again.
ConfigTableBuilder &ConfigTableBuilder::crestFactor(float crest)
{
    for (int element = 0; element < ElementCount; ++element) {
        if (m_table.header.elementMask & (1u << element))
            m_table.boards[element].crestFactor = crest;
    }
    return *this;
}

ConfigTableBuilder &ConfigTableBuilder::trackRanges(int element)
{
    m_table.boards[element].voltageRangeTracked = 1;
    m_table.boards[element].currentRangeTracked = 1;
    return *this;
}

// Giving a ratio also switches the sensor on, even a ratio of 1.
ConfigTableBuilder &ConfigTableBuilder::extSensor(int element, float ratio)
{
    m_table.boards[element].extSensorOn = 1;
    m_table.boards[element].extSensorRatio = ratio;
    return *this;
}

// Leaves the element mask alone, so this does not make an empty slot present. A later element()
// overwrites the type.
ConfigTableBuilder &ConfigTableBuilder::boardType(int element, quint32 boardType)
{
    m_table.boards[element].boardType = boardType;
    return *this;
}

// Unlike crestFactor() this ignores the element mask, so it also reaches the motor slot.
ConfigTableBuilder &ConfigTableBuilder::elementCrestFactor(int element, float crest)
{
    m_table.boards[element].crestFactor = crest;
    return *this;
}

ConfigTableBuilder &ConfigTableBuilder::scaling(int element, float vt, float ct)
{
    m_table.boards[element].vtRatio = vt;
    m_table.boards[element].ctRatio = ct;
    return *this;
}

// Sets the code and the tracking flag together, which overrides trackRanges() for the voltage
// only; the current side keeps its own flag.
ConfigTableBuilder &ConfigTableBuilder::voltageRange(int element, quint32 code, bool autoRange)
{
    m_table.boards[element].voltageRangeCode = code;
    m_table.boards[element].voltageRangeTracked = autoRange ? 1 : 0;
    return *this;
}

ConfigTableBuilder &ConfigTableBuilder::currentRange(int element, quint32 code, bool autoRange)
{
    m_table.boards[element].currentRangeCode = code;
    m_table.boards[element].currentRangeTracked = autoRange ? 1 : 0;
    return *this;
}

ConfigTableBuilder fullConfiguration()
{
    ConfigTableBuilder builder;
    for (int element = 0; element < ElementCount; ++element)
        builder.element(element, 1).trackRanges(element);
    builder.wiringGroup(0, Wiring3P4W, {0, 1, 2}, Delta3P4W)
        .wiringGroup(1, Wiring3P3W3V3A, {3, 4, 5}, Delta3P3W3V3A)
        .wiringGroup(2, Wiring1P3W, {6, 7}, DeltaDifference);
    // The motor is marked beside the boards and not put in slot 8, whose power board belongs to
    // the third group.
    builder.motorBoard();
    return builder;
}

void writeWaveHeader(quint8 *header, qint32 pointsPerWidth, qint32 validPoints, qint32 firstPoint, qint32 pointStep)
{
    KnownFrame::writeWaveHeader(reinterpret_cast<char *>(header), pointsPerWidth, validPoints, firstPoint, pointStep);
}

// The braces fill SAMPLE_TYPE by position: maximum first, then minimum.
SAMPLE_TYPE knownWavePoint(double peak, int point, double phase)
{
    const KnownFrame::WavePoint wave = KnownFrame::knownWavePoint(peak, point, phase);
    return {wave.maximum, wave.minimum};
}

// Passed on as raw bytes, so SAMPLE_TYPE has to match the layout KnownFrame writes.
void writeKnownWave(SAMPLE_TYPE *samples, double peak, double phase)
{
    KnownFrame::writeKnownWave(reinterpret_cast<char *>(samples), peak, phase);
}

// The parentheses after the type value-initialise the block. The image is made from m_block's
// pointer, so m_block must stay declared before m_image: members are initialised in that order.
MeasurementBlockBuilder::MeasurementBlockBuilder()
    : m_block(new G_GLOBAL_DATA_TABLE_TYPE()), m_image(new FrameImage(m_block.get()))
{
}

float knownBarValue(int channel, int function, int order)
{
    // The position here is the function number in the bar data, U = 0 to PhiI = 13; reordering
    // would change what each number yields.
    enum { U, I, P, S, Q, Z, Rs, Xs, Xp, Rp, Lambda, Phi, PhiU, PhiI };
    const bool odd = order % 2 == 1;
    // Even orders are small but not zero, so the quotients below stay finite: u / i is 46 at odd
    // orders and 100 at even ones and at order 0.
    const float u = order == 0 ? 2.0f : odd ? 230.0f / float(order) : 0.01f;
    const float i = order == 0 ? 0.02f : odd ? 5.0f / float(order) : 0.0001f;
    float value = 0.0f;
    switch (function) {
    case U: value = u; break;
    case I: value = i; break;
    case P: value = order == KnownBarNegativeOrder ? -u * i : u * i; break;
    case S: value = u * i; break;
    case Q: value = 0.1f * u * i; break;
    case Z: value = u / i; break;
    case Rs: value = 0.9f * u / i; break;
    case Xs: value = 0.1f * u / i; break;
    case Xp: value = 10.0f * u / i; break;
    case Rp: value = 1.1f * u / i; break;
    case Lambda: value = 0.9f; break;
    // The three angles return at once and so skip the channel factor: Phi at order 1 is -80
    // degrees on every channel.
    case Phi: return float(order) * 10.0f - 90.0f;
    case PhiU: return float(order) * 20.0f;
    case PhiI: return -float(order) * 20.0f;
    default: return 0.0f;
    }
    return value * (1.0f + 0.1f * float(channel));
}

// Twelve bytes an order, both ends included; first above last gives an empty array. The default
// nanOrder of -1 matches no order from 0 up.
QByteArray barEntries(int channel, int function, int first, int last, int nanOrder)
{
    QByteArray out;
    for (int order = first; order <= last; ++order) {
        appendValue(out, quint32(order));
        appendValue(out, quint32(function));
        const float value = order == nanOrder ? std::numeric_limits<float>::quiet_NaN()
                                              : knownBarValue(channel, function, order);
        // Copies the float's bits; a conversion to quint32 would send the rounded number, and has
        // no defined result for NaN.
        quint32 bits;
        std::memcpy(&bits, &value, sizeof bits);
        appendValue(out, bits);
    }
    return out;
}

// Eight bytes a function and no number among them: the position alone tells F1 from F2, so a
// function without a value still needs its entry.
QByteArray userFunctionResults(const QVector<UserFunctionResult> &results)
{
    QByteArray out;
    for (const UserFunctionResult &result : results) {
        appendValue(out, quint32(result.status));
        quint32 bits;
        std::memcpy(&bits, &result.value, sizeof bits);
        appendValue(out, bits);
    }
    return out;
}

void writeFftBlocks(quint8 *headerBlock, quint8 *lineBlock, const FftSpectrum &spectrum)
{
    KnownFrame::writeFftBlocks(reinterpret_cast<char *>(headerBlock), reinterpret_cast<char *>(lineBlock), spectrum);
}

// Written through m_image into the memory m_block owns, so block() and element() show the result
// at once.
MeasurementBlockBuilder &MeasurementBlockBuilder::elementSpectrum(int element, const FftSpectrum &spectrum)
{
    KnownFrame::elementSpectrum(*m_image, element, spectrum);
    return *this;
}

MeasurementBlockBuilder &MeasurementBlockBuilder::motorSpectrum(const FftSpectrum &spectrum)
{
    KnownFrame::motorSpectrum(*m_image, spectrum);
    return *this;
}

MeasurementBlockBuilder &MeasurementBlockBuilder::fillFrame(int frame)
{
    KnownFrame::fill(*m_image, frame);
    return *this;
}

MeasurementBlockBuilder &MeasurementBlockBuilder::harmonics(int element, quint32 recordCount)
{
    KnownFrame::harmonics(*m_image, element, recordCount);
    return *this;
}

MeasurementBlockBuilder &MeasurementBlockBuilder::groupHarmonics(int group, quint32 recordCount)
{
    KnownFrame::groupHarmonics(*m_image, group, recordCount);
    return *this;
}

MeasurementBlockBuilder &MeasurementBlockBuilder::rangeStatus(int element, quint32 voltage, quint32 current)
{
    KnownFrame::rangeStatus(*m_image, element, voltage, current);
    return *this;
}

MeasurementBlockBuilder &MeasurementBlockBuilder::fundamental(int element, float u, float i, float phi)
{
    KnownFrame::fundamental(*m_image, element, u, i, phi);
    return *this;
}

MeasurementBlockBuilder &MeasurementBlockBuilder::groupPhaseAngles(int group, const std::array<float, 5> &angles,
                                                                   float unbalanceNegative, float unbalanceZero)
{
    KnownFrame::groupPhaseAngles(*m_image, group, angles, unbalanceNegative, unbalanceZero);
    return *this;
}

// All elements share one set of counts and all groups another, selected or not; the masks decide
// in storedRecord() which of them go out. group.samples is not used, since a group's part of the
// record holds no waves.
ELEMENT_CONFIG_TYPE storeConfig(quint32 elementMask, quint32 groupMask, quint32 motorWord, const StoreCounts &element,
                                const StoreCounts &group, quint32 motorRecords, quint32 motorSamples)
{
    ELEMENT_CONFIG_TYPE config;
    std::memset(&config, 0, sizeof config);
    config.magic = StoreRecord::ConfigMagic;
    config.elementMask = elementMask;
    config.wiringGroupMask = groupMask;
    config.motorWord = motorWord;
    config.markerLength = StoreRecord::RecordMarkerLength;
    for (STORE_BLOCK_COUNTS_TYPE &counts : config.elements) {
        counts.basicCount = element.basic;
        counts.waveCount = element.samples;
        counts.harmonicCount = element.harmonics;
    }
    for (STORE_BLOCK_COUNTS_TYPE &counts : config.wiringGroups) {
        counts.basicCount = group.basic;
        counts.harmonicCount = group.harmonics;
    }
    config.motor.basicCount = motorRecords;
    config.motor.waveCount = motorSamples;
    for (int e = 0; e < ElementCount; ++e) {
        config.harmonicMaxOrder[e] = MaxHarmonicOrder;
        config.harmonicMinOrder[e] = 1;
    }
    return config;
}

// The order is fixed and the parts are not tagged, so a reader needs the same configuration and
// layout to find them; a part added or left out shifts everything behind it.
QByteArray storedRecord(const G_GLOBAL_DATA_TABLE_TYPE &block, const ELEMENT_CONFIG_TYPE &config,
                        const QStringList &itemTexts, RecordLayout layout)
{
    const bool firstLayout = layout != RecordLayout::Current;
    const qint64 summarySize = firstLayout ? StoreRecord::FirstLayoutHarmonicSummarySize
                                           : qint64(sizeof(HARMONIC_SUMMARY_TYPE));
    QByteArray out;
    appendValue(out, StoreRecord::RecordMarker);
    appendValue(out, block.storedRecordWord);

    for (int e = 0; e < ElementCount; ++e) {
        if (!(config.elementMask & (1u << e)))
            continue;
        const ELEMENT_DATA_TYPE &area = block.elements[e];
        const STORE_BLOCK_COUNTS_TYPE &counts = config.elements[e];
        // Addressed as bytes because the length stored depends on the layout.
        const char *summary = reinterpret_cast<const char *>(&area) + offsetof(ELEMENT_DATA_TYPE, harmonicSummary);
        if (counts.basicCount) {
            // The block holds one basic record, so a basicCount of 2 writes it once and then as
            // many zero bytes. The summary follows once, whatever the count.
            appendRecords(out, &area.basic, counts.basicCount, 1);
            appendArea(out, summary, summarySize, summarySize);
        }
        if (counts.waveCount) {
            appendRecords(out, area.voltageSamples, counts.waveCount, SampleCount);
            appendRecords(out, area.currentSamples, counts.waveCount, SampleCount);
        }
        if (counts.harmonicCount) {
            // The harmonic part brings its own summary, so an element with both basic and harmonic
            // records carries it twice.
            appendArea(out, summary, summarySize, summarySize);
            // One record more than the count: 50 writes 51. A count of 0 leaves out the whole
            // part, not just the records.
            appendRecords(out, area.harmonics.records, counts.harmonicCount + 1, HarmonicRecordCount);
        }
    }
    for (int g = 0; g < WiringGroupCount; ++g) {
        if (!(config.wiringGroupMask & (1u << g)))
            continue;
        const WIRING_GROUP_DATA_TYPE &area = block.wiringGroups[g];
        const STORE_BLOCK_COUNTS_TYPE &counts = config.wiringGroups[g];
        if (counts.basicCount) {
            // Each of the three is padded by itself: with a count of 2 the order is delta, zeros,
            // sequence, zeros, basic, zeros.
            appendRecords(out, &area.delta, counts.basicCount, 1);
            appendRecords(out, &area.sequence, counts.basicCount, 1);
            appendRecords(out, &area.basic, counts.basicCount, 1);
        }
        if (counts.harmonicCount) {
            if (layout != RecordLayout::FirstWithoutGroupWord)
                appendValue(out, area.harmonicSummary.recordCount);
            appendRecords(out, area.harmonics.records, counts.harmonicCount + 1, HarmonicRecordCount);
        }
    }
    if (config.motorWord) {
        appendRecords(out, block.motor.motors, config.motor.basicCount, MotorInputCount);
        if (config.motor.waveCount) {
            appendRecords(out, block.motor.firstSamples, config.motor.waveCount, SampleCount);
            appendRecords(out, block.motor.secondSamples, config.motor.waveCount, SampleCount);
        }
    }
    appendValue64(out, block.dataTimeMs);
    // Needs both an older layout and a configuration that asks for the word.
    if (firstLayout && config.firstLayoutExtraWord)
        appendValue(out, 0);
    // The number and size of the texts are fixed, so missing ones become zeros. The size counts
    // encoded bytes, not characters, and a text that fills its field has no zero behind it.
    for (int i = 0; i < StoreRecord::StoredItemTextCount; ++i) {
        QByteArray text = i < itemTexts.size() ? itemTexts.at(i).toLocal8Bit() : QByteArray();
        text.truncate(StoreRecord::StoredItemTextSize);
        text.append(QByteArray(StoreRecord::StoredItemTextSize - text.size(), '\0'));
        out.append(text);
    }
    return out;
}

// samples must not exceed SampleCount, as the loop writes straight into the block's arrays. What
// is stored follows config alone: its waveCount has to equal samples for the sines to join between
// records.
QByteArray lvrtCaptureRecord(const ELEMENT_CONFIG_TYPE &config, int index, quint32 samples, int trailerBytes)
{
    constexpr double Peak = 100.0;
    constexpr double PointsPerCycle = 216.0;
    constexpr float CurrentPerVolt = 1.0f / 50;
    constexpr int Phases = 3;
    MeasurementBlockBuilder frame;
    for (int element = 0; element < Phases; ++element) {
        for (quint32 k = 0; k < samples; ++k) {
            // Widened to 64 bits before multiplying, so a high index does not wrap. With 108
            // samples, record 1 starts at point 108 of 216, half a cycle on, right where record 0
            // stopped. Each element lags the one before by a third of a cycle, 72 points.
            const double angle = 2 * M_PI * (quint64(index) * samples + k) / PointsPerCycle - element * 2 * M_PI / Phases;
            const float u = float(Peak * std::sin(angle));
            frame.element(element).voltageSamples[k] = {u, u};
            frame.element(element).currentSamples[k] = {u * CurrentPerVolt, u * CurrentPerVolt};
        }
    }
    return storedRecord(frame.block(), config) + QByteArray(trailerBytes, '\0');
}

} // namespace DataBuilders
