/*
 * Fills a caller-owned LVRT record with known curves through chained calls. packets() comes first:
 * it sets the capture length that limits the constant, dip and sine fillers, which write nothing
 * while it is 0. Later calls overwrite earlier ones, so dips and NaN heads follow the constant row
 * they alter.
 */
#include "LvrtRecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
using Record = LVRT_STATS_DATA_STRUCT;
constexpr double WaveSampleMs = double(Record::MillisecondsPerPacket) / Record::WaveSamplesPerPacket;
constexpr double Pi = 3.14159265358979323846;
} // namespace

LvrtRecordFiller &LvrtRecordFiller::packets(int count)
{
    // m_packets keeps the full count while the stored sample count stops at MaxPacketCount; the
    // row fillers apply their own limit, the row length.
    m_packets = count;
    const qint32 samples = qint32(std::min(count, int(Record::MaxPacketCount)) * Record::WaveSamplesPerPacket);
    for (int phase = 0; phase < Record::PhaseCount; ++phase)
        std::memcpy(reinterpret_cast<char *>(m_record) + offsetof(Record, sampleCount) + phase * sizeof(qint32),
                    &samples, sizeof samples);
    return *this;
}

LvrtRecordFiller &LvrtRecordFiller::startTime(qint64 millisecondsSinceEpoch)
{
    std::memcpy(reinterpret_cast<char *>(m_record) + offsetof(Record, startTime), &millisecondsSinceEpoch,
                sizeof millisecondsSinceEpoch);
    return *this;
}

LvrtRecordFiller &LvrtRecordFiller::constantMs(int row, float value)
{
    float *values = LvrtStatsRows::msRow(m_record, row);
    std::fill(values, values + std::min(msPoints(), int(Record::MsRowLength)), value);
    return *this;
}

LvrtRecordFiller &LvrtRecordFiller::dipMs(int row, double fromMs, double toMs, float value)
{
    float *values = LvrtStatsRows::msRow(m_record, row);
    for (int k = 0; k < std::min(msPoints(), int(Record::MsRowLength)); ++k) {
        // Both ends are included: a dip from 10 to 20 ms sets k = 9 to 19, eleven values. The
        // others keep what they held.
        const double time = k + 1;
        if (time >= fromMs && time <= toMs)
            values[k] = value;
    }
    return *this;
}

LvrtRecordFiller &LvrtRecordFiller::sineWave(int row, float amplitude, double hertz)
{
    float *values = LvrtStatsRows::waveRow(m_record, row);
    // Dividing by 1000 turns milliseconds into seconds; the sine starts at 0 with the first
    // sample.
    for (int k = 0; k < std::min(wavePoints(), int(Record::WaveRowLength)); ++k)
        values[k] = float(amplitude * std::sin(2 * Pi * hertz * k * WaveSampleMs / 1000.0));
    return *this;
}

LvrtRecordFiller &LvrtRecordFiller::constantWave(int row, float value)
{
    float *values = LvrtStatsRows::waveRow(m_record, row);
    std::fill(values, values + std::min(wavePoints(), int(Record::WaveRowLength)), value);
    return *this;
}

LvrtRecordFiller &LvrtRecordFiller::nanHeadMs(int row, int count)
{
    float *values = LvrtStatsRows::msRow(m_record, row);
    // Neither the capture nor the row length limits count, so it must not exceed MsRowLength.
    std::fill(values, values + count, std::numeric_limits<float>::quiet_NaN());
    return *this;
}

LvrtRecordFiller &LvrtRecordFiller::fillAll(float value)
{
    // Fills the rows to their full length whatever packets() set, and leaves the sample counts
    // alone.
    for (int row = 0; row < Record::WaveRowCount; ++row)
        std::fill_n(LvrtStatsRows::waveRow(m_record, row), Record::WaveRowLength, value);
    for (int row = 0; row < Record::MsRowCount; ++row)
        std::fill_n(LvrtStatsRows::msRow(m_record, row), Record::MsRowLength, value);
    return *this;
}
