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

constexpr float BoardCrest = 3.0f;
constexpr qint64 IntegrationTimeMs = 7120;

void appendValue(QByteArray &out, quint32 value)
{
    char bytes[sizeof value];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

void appendValue64(QByteArray &out, qint64 value)
{
    char bytes[sizeof value];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

// `size` bytes from `source`, of which `available` exist; the rest is zero.
void appendArea(QByteArray &out, const void *source, qint64 size, qint64 available)
{
    const qint64 copied = qMin(size, available);
    out.append(static_cast<const char *>(source), int(copied));
    if (size > copied)
        out.append(QByteArray(int(size - copied), '\0'));
}

template <typename T>
void appendRecords(QByteArray &out, const T *first, qint64 count, qint64 available)
{
    appendArea(out, first, count * qint64(sizeof(T)), available * qint64(sizeof(T)));
}

} // namespace

ConfigTableBuilder::ConfigTableBuilder()
{
    std::memset(&m_table, 0, sizeof m_table);
}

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

ConfigTableBuilder &ConfigTableBuilder::motorInSlot8(float crestFactor)
{
    m_table.header.motorWord |= MotorInSlot8Bit;
    m_table.header.elementMask &= ~(1u << MotorSlotIndex);
    ELEMENT_BOARD_CONFIG_TYPE &b = m_table.boards[MotorSlotIndex];
    b.crestFactor = crestFactor;
    b.voltageRangeTracked = 1;
    b.currentRangeTracked = 1;
    return *this;
}

ConfigTableBuilder &ConfigTableBuilder::motorBoard()
{
    m_table.header.motorWord |= MotorBoardMarkBit;
    return *this;
}

ConfigTableBuilder &ConfigTableBuilder::wiringGroup(int group, ZentoWiringGroupType wiring, const QList<int> &elements,
                                                    ZentoDeltaCalculateType delta)
{
    m_table.header.wiringGroupMask |= 1u << group;
    for (int element : elements) {
        ELEMENT_BOARD_CONFIG_TYPE &b = m_table.boards[element];
        b.wiringGroup = quint32(group + 1);
        b.wiringType = quint32(wiring);
        b.groupElementCount = quint32(elements.size());
        for (int i = 0; i < elements.size() && i < int(sizeof b.groupElements); ++i)
            b.groupElements[i] = quint8(elements.at(i) + 1);
        b.deltaCalculateType = quint32(delta);
    }
    return *this;
}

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

ConfigTableBuilder &ConfigTableBuilder::harmonicOrders(int min, int max)
{
    for (ELEMENT_BOARD_CONFIG_TYPE &b : m_table.boards) {
        b.minHarmonicOrder = quint32(min);
        b.maxHarmonicOrder = quint32(max);
    }
    return *this;
}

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

ConfigTableBuilder &ConfigTableBuilder::extSensor(int element, float ratio)
{
    m_table.boards[element].extSensorOn = 1;
    m_table.boards[element].extSensorRatio = ratio;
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
    builder.motorBoard();
    return builder;
}

void writeWaveHeader(quint8 *header, qint32 pointsPerWidth, qint32 validPoints, qint32 firstPoint, qint32 pointStep)
{
    WAVE_HEADER_TYPE words = {};
    words.pointsPerWidth = qToLittleEndian(pointsPerWidth);
    words.validPoints = qToLittleEndian(validPoints);
    words.firstPoint = qToLittleEndian(firstPoint);
    words.pointStep = qToLittleEndian(pointStep);
    std::memcpy(header, &words, sizeof words);
}

SAMPLE_TYPE knownWavePoint(double peak, int point, double phase)
{
    const double halfSpread = 0.5 * KnownWaveSpread * peak;
    const double angle = 2.0 * M_PI * KnownWavePeriods * point / KnownWavePoints + phase;
    const double centre = (peak - halfSpread) * std::sin(angle);
    return {float(centre + halfSpread), float(centre - halfSpread)};
}

void writeKnownWave(SAMPLE_TYPE *samples, double peak, double phase)
{
    for (int i = 0; i < SampleCount; ++i)
        samples[i] = knownWavePoint(peak, i, phase);
}

MeasurementBlockBuilder::MeasurementBlockBuilder()
    : m_block(new G_GLOBAL_DATA_TABLE_TYPE())
{
}

float urmsOf(int element, int frame) { return 100.0f + element + frame; }
float irmsOf(int element) { return 1.0f + element; }
float powerOf(int element, int powerRecord) { return 1000.0f * (powerRecord + 1) + element; }
float harmonicVoltageOf(int element, int order) { return 10.0f * element + order + 0.5f; }
float groupUrmsOf(int group) { return 200.0f + group; }
float motorSpeedOf(int motor) { return 1500.0f * (motor + 1); }

float knownBarValue(int channel, int function, int order)
{
    enum { U, I, P, S, Q, Z, Rs, Xs, Xp, Rp, Lambda, Phi, PhiU, PhiI };
    const bool odd = order % 2 == 1;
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
    case Phi: return float(order) * 10.0f - 90.0f;
    case PhiU: return float(order) * 20.0f;
    case PhiI: return -float(order) * 20.0f;
    default: return 0.0f;
    }
    return value * (1.0f + 0.1f * float(channel));
}

QByteArray barEntries(int channel, int function, int first, int last, int nanOrder)
{
    QByteArray out;
    for (int order = first; order <= last; ++order) {
        appendValue(out, quint32(order));
        appendValue(out, quint32(function));
        const float value = order == nanOrder ? std::numeric_limits<float>::quiet_NaN()
                                              : knownBarValue(channel, function, order);
        quint32 bits;
        std::memcpy(&bits, &value, sizeof bits);
        appendValue(out, bits);
    }
    return out;
}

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
    FFT_HEADER_TYPE header = {};
    header.lineCount = spectrum.lineCount;
    header.startFrequency = spectrum.startFrequency;
    header.frequencyStep = spectrum.frequencyStep;
    std::memcpy(headerBlock, &header, sizeof header);
    const int sent = std::min(spectrum.lines.size(), GlobalData::FftLineCount);
    std::memset(lineBlock, 0, std::size_t(GlobalData::FftLineCount) * sizeof(FFT_LINE_TYPE));
    std::memcpy(lineBlock, spectrum.lines.constData(), std::size_t(sent) * sizeof(FFT_LINE_TYPE));
}

FftSpectrum knownElementSpectrum()
{
    FftSpectrum spectrum;
    spectrum.lineCount = quint32(GlobalData::FftLineCount);
    spectrum.frequencyStep = 0.5f;
    spectrum.lines.fill(FFT_LINE_TYPE{}, GlobalData::FftLineCount);
    const struct
    {
        int line;
        float u, i, q;
    } peaks[] = {{KnownSpectrumLine, 230.0f, 5.0f, -50.0f}, {300, 23.0f, 0.5f, 5.0f}, {500, 11.5f, 0.0f, 0.0f}};
    for (const auto &peak : peaks)
        spectrum.lines[peak.line] = FFT_LINE_TYPE{{peak.u, peak.i, peak.u * peak.i, peak.q}};
    return spectrum;
}

FftSpectrum knownMotorSpectrum()
{
    FftSpectrum spectrum;
    spectrum.lineCount = quint32(GlobalData::FftLineCount);
    spectrum.frequencyStep = 0.5f;
    spectrum.lines.fill(FFT_LINE_TYPE{}, GlobalData::FftLineCount);
    spectrum.lines[0].values[1] = 1500.0f;
    spectrum.lines[KnownSpectrumLine].values[0] = 20.0f;
    spectrum.lines[300].values[0] = 2.0f;
    return spectrum;
}

MeasurementBlockBuilder &MeasurementBlockBuilder::elementSpectrum(int element, const FftSpectrum &spectrum)
{
    writeFftBlocks(m_block->elements[element].block32, m_block->elements[element].block33, spectrum);
    return *this;
}

MeasurementBlockBuilder &MeasurementBlockBuilder::motorSpectrum(const FftSpectrum &spectrum)
{
    writeFftBlocks(m_block->motor.block34, m_block->motor.block35, spectrum);
    return *this;
}

MeasurementBlockBuilder &MeasurementBlockBuilder::fillFrame(int frame)
{
    for (int e = 0; e < ElementCount; ++e) {
        ELEMENT_DATA_TYPE &area = m_block->elements[e];
        BASIC_RECORD_TYPE &basic = area.basic;
        basic.urms = urmsOf(e, frame);
        basic.irms = irmsOf(e);
        basic.urmn = 99.0f + e;
        basic.irmn = 0.9f + e;
        basic.umn = 98.0f + e;
        basic.imn = 0.8f + e;
        basic.udc = 10.0f + e;
        basic.idc = 0.1f * (e + 1);
        basic.uac = 97.0f + e;
        basic.iac = 0.7f + e;
        basic.uPeakPlus = 141.0f + e;
        basic.uPeakMinus = -141.0f - e;
        basic.iPeakPlus = 1.41f + e;
        basic.iPeakMinus = -1.41f - e;
        basic.freqU = 50.0f + e;
        basic.freqI = 50.5f + e;
        basic.cfU = 1.41f;
        basic.cfI = 1.42f;
        for (int k = 0; k < PowerRecordCount; ++k) {
            POWER_RECORD_TYPE &power = basic.power[k];
            power.p = powerOf(e, k);
            power.q = 100.0f * (k + 1) + e;
            power.s = 2000.0f * (k + 1) + e;
            power.phi = -30.0f + e;
            power.lambda = 0.9f;
            power.pc = 10.0f * (k + 1);
            power.pPeakPlus = 3000.0f + e;
            power.pPeakMinus = -3000.0f - e;
        }
        basic.integrationTimeMs = IntegrationTimeMs;
        basic.wp = 5.0f + e;
        basic.wpPlus = 6.0f + e;
        basic.wpMinus = -1.0f - e;
        basic.ws = 7.0f + e;
        basic.wq = 8.0f + e;
        basic.q = 0.5f + e;
        basic.qPlus = 0.6f + e;
        basic.qMinus = -0.1f - e;
        basic.voltageInputResistance = 2e6f;
        basic.currentInputResistance = 0.005f;
        HARMONIC_SUMMARY_TYPE &summary = area.harmonicSummary;
        summary.pllFrequency = 49.9f + e;
        summary.uthd = 3.0f + e;
        summary.ithd = 4.0f + e;
        summary.pthd = 5.0f + e;
        summary.kFactor = 1.1f;
        summary.uthf = 0.3f;
        summary.ithf = 0.4f;
        summary.utif = 0.5f;
        summary.itif = 0.6f;
        summary.hvf = 0.7f;
        summary.hcf = 0.8f;
        area.flicker.runState = e;
        for (int s = 0; s < SampleCount; ++s) {
            area.voltageSamples[s] = {float(s), float(s) + 1.0f};
            area.currentSamples[s] = {float(-s), float(-s) - 1.0f};
        }
    }
    for (int g = 0; g < WiringGroupCount; ++g) {
        WIRING_GROUP_DATA_TYPE &area = m_block->wiringGroups[g];
        area.basic.urms = groupUrmsOf(g);
        area.basic.irms = 2.0f + g;
        area.basic.uPeakPlus = 300.0f;
        area.basic.iPeakPlus = 3.0f;
        area.basic.uPeakMinus = -300.0f;
        area.basic.iPeakMinus = -2.0f;
        area.basic.freqU = 50.0f;
        for (int k = 0; k < PowerRecordCount; ++k)
            area.basic.power[k].p = 5000.0f * (k + 1) + g;
        area.basic.integrationTimeMs = IntegrationTimeMs;
        area.delta = {};
        area.delta.deltaU1 = 1.0f + g;
        area.delta.deltaU2 = 2.0f + g;
        area.delta.deltaU3 = 3.0f + g;
        area.delta.deltaI = 4.0f + g;
        area.delta.deltaP1 = 5.0f + g;
        area.delta.deltaP2 = 6.0f + g;
        area.delta.deltaP3 = 7.0f + g;
        area.delta.deltaPSigma = 8.0f + g;
        area.delta.deltaUSigma = 9.0f + g;
        area.sequence.posU = 230.0f + g;
        area.sequence.negU = 1.0f + g;
        area.sequence.posI = 5.0f + g;
        area.sequence.negI = 0.1f + g;
        area.sequence.posP = 3450.0f + g;
        area.sequence.phiUiUj = 120.0f;
        area.sequence.phiUiIk = -60.0f;
    }
    for (int m = 0; m < MotorInputCount; ++m) {
        MOTOR_RECORD_TYPE &motor = m_block->motor.motors[m];
        motor.speed = motorSpeedOf(m);
        motor.torque = 10.0f * (m + 1);
        motor.theta = 45.0f;
        motor.syncSpeed = 1600.0f * (m + 1);
        motor.pm = 2000.0f * (m + 1);
        motor.slip = 6.25f;
    }
    return *this;
}

MeasurementBlockBuilder &MeasurementBlockBuilder::harmonics(int element, quint32 recordCount)
{
    ELEMENT_DATA_TYPE &area = m_block->elements[element];
    area.harmonicSummary.recordCount = recordCount;
    for (int order = 0; order < HarmonicRecordCount; ++order) {
        HARMONIC_RECORD_TYPE &record = area.harmonics.records[order];
        record.order = order;
        record.u = harmonicVoltageOf(element, order);
        record.i = 0.01f * order;
        record.p = 2.0f * order;
        record.phi = 1.0f * order;
        record.z = 0.5f * order;
    }
    return *this;
}

MeasurementBlockBuilder &MeasurementBlockBuilder::groupHarmonics(int group, quint32 recordCount)
{
    WIRING_GROUP_DATA_TYPE &area = m_block->wiringGroups[group];
    area.harmonicSummary.recordCount = recordCount;
    for (int order = 0; order < HarmonicRecordCount; ++order) {
        area.harmonics.records[order].order = order;
        area.harmonics.records[order].u = 1000.0f * (group + 1) + order;
    }
    return *this;
}

MeasurementBlockBuilder &MeasurementBlockBuilder::rangeStatus(int element, quint32 voltage, quint32 current)
{
    m_block->voltageRangeStatus[element] = voltage;
    m_block->currentRangeStatus[element] = current;
    return *this;
}

MeasurementBlockBuilder &MeasurementBlockBuilder::fundamental(int element, float u, float i, float phi)
{
    constexpr quint32 FundamentalRecords = 2;
    ELEMENT_DATA_TYPE &area = m_block->elements[element];
    area.harmonicSummary.recordCount = std::max(area.harmonicSummary.recordCount, FundamentalRecords);
    HARMONIC_RECORD_TYPE &record = area.harmonics.records[1];
    const double radians = double(phi) * 3.14159265358979323846 / 180.0;
    record.order = 1;
    record.u = u;
    record.i = i;
    record.phi = phi;
    record.s = u * i;
    record.p = float(double(record.s) * std::cos(radians));
    record.q = float(double(record.s) * std::sin(radians));
    record.lambda = float(std::cos(radians));
    return *this;
}

MeasurementBlockBuilder &MeasurementBlockBuilder::groupPhaseAngles(int group, const std::array<float, 5> &angles,
                                                                   float unbalanceNegative, float unbalanceZero)
{
    SEQUENCE_RECORD_TYPE &sequence = m_block->wiringGroups[group].sequence;
    sequence.phiUiUj = angles[0];
    sequence.phiUiUk = angles[1];
    sequence.phiUiIi = angles[2];
    sequence.phiUiIj = angles[3];
    sequence.phiUiIk = angles[4];
    sequence.unbalanceNegative = unbalanceNegative;
    sequence.unbalanceZero = unbalanceZero;
    return *this;
}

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

QByteArray storedRecord(const G_GLOBAL_DATA_TABLE_TYPE &block, const ELEMENT_CONFIG_TYPE &config,
                        const QStringList &itemTexts, RecordLayout layout)
{
    const qint64 summarySize = layout == RecordLayout::First ? StoreRecord::FirstLayoutHarmonicSummarySize
                                                             : qint64(sizeof(HARMONIC_SUMMARY_TYPE));
    QByteArray out;
    appendValue(out, StoreRecord::RecordMarker);
    appendValue(out, block.storedRecordWord);

    for (int e = 0; e < ElementCount; ++e) {
        if (!(config.elementMask & (1u << e)))
            continue;
        const ELEMENT_DATA_TYPE &area = block.elements[e];
        const STORE_BLOCK_COUNTS_TYPE &counts = config.elements[e];
        const char *summary = reinterpret_cast<const char *>(&area) + offsetof(ELEMENT_DATA_TYPE, harmonicSummary);
        if (counts.basicCount) {
            appendRecords(out, &area.basic, counts.basicCount, 1);
            appendArea(out, summary, summarySize, summarySize);
        }
        if (counts.waveCount) {
            appendRecords(out, area.voltageSamples, counts.waveCount, SampleCount);
            appendRecords(out, area.currentSamples, counts.waveCount, SampleCount);
        }
        if (counts.harmonicCount) {
            appendArea(out, summary, summarySize, summarySize);
            appendRecords(out, area.harmonics.records, counts.harmonicCount + 1, HarmonicRecordCount);
        }
    }
    for (int g = 0; g < WiringGroupCount; ++g) {
        if (!(config.wiringGroupMask & (1u << g)))
            continue;
        const WIRING_GROUP_DATA_TYPE &area = block.wiringGroups[g];
        const STORE_BLOCK_COUNTS_TYPE &counts = config.wiringGroups[g];
        if (counts.basicCount) {
            appendRecords(out, &area.delta, counts.basicCount, 1);
            appendRecords(out, &area.sequence, counts.basicCount, 1);
            appendRecords(out, &area.basic, counts.basicCount, 1);
        }
        if (counts.harmonicCount) {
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
    if (layout == RecordLayout::First && config.firstLayoutExtraWord)
        appendValue(out, 0);
    for (int i = 0; i < StoreRecord::StoredItemTextCount; ++i) {
        QByteArray text = i < itemTexts.size() ? itemTexts.at(i).toLocal8Bit() : QByteArray();
        text.truncate(StoreRecord::StoredItemTextSize);
        text.append(QByteArray(StoreRecord::StoredItemTextSize - text.size(), '\0'));
        out.append(text);
    }
    return out;
}

} // namespace DataBuilders
