#pragma once

#include "LvrtStatsData.h"

#include <QtGlobal>

// Fills the LVRT record the way a conversion leaves it, for the LVRT tests:
// a start time, rows held constant or following a sine, dips, NaN heads, and
// the sample counts of a capture of n packets.
class LvrtRecordFiller
{
public:
    explicit LvrtRecordFiller(LVRT_STATS_DATA_STRUCT *record)
        : m_record(record)
    {
    }

    // A capture of n 50 ms packets: every row is filled up to its end.
    LvrtRecordFiller &packets(int count);
    LvrtRecordFiller &startTime(qint64 millisecondsSinceEpoch);
    // Millisecond row `row` at `value` over the whole capture.
    LvrtRecordFiller &constantMs(int row, float value);
    // Millisecond row `row` at `value` from fromMs up to toMs (values stand at
    // the end of their millisecond: value k at k + 1 ms).
    LvrtRecordFiller &dipMs(int row, double fromMs, double toMs, float value);
    // Wave row `row` as a sine of the amplitude and frequency over the capture.
    LvrtRecordFiller &sineWave(int row, float amplitude, double hertz);
    // Wave row `row` at `value` over the whole capture.
    LvrtRecordFiller &constantWave(int row, float value);
    // The first `count` values of millisecond row `row` are NaN.
    LvrtRecordFiller &nanHeadMs(int row, int count);
    // Every value of every row at `value` (a full record).
    LvrtRecordFiller &fillAll(float value);

    int packetCount() const { return m_packets; }
    int msPoints() const { return m_packets * LVRT_STATS_DATA_STRUCT::MillisecondsPerPacket; }
    int wavePoints() const { return m_packets * LVRT_STATS_DATA_STRUCT::WaveSamplesPerPacket; }

private:
    LVRT_STATS_DATA_STRUCT *m_record;
    int m_packets = 0;
};
