/*
 * Encodes flicker periods, counts, curves and samples into little-endian bytes. bytes() lays out
 * one period at fixed offsets, and both table() and frameRecord() build on it, so the two forms
 * agree on where a field lies. The curve and sample values are plain functions of their index, so
 * expected values can be computed again without decoding a payload.
 */
#include "FlickerRecords.h"

#include "OpenBytes.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace FlickerRecords {

namespace {

void putInt(QByteArray &bytes, int offset, qint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

void putFloat(QByteArray &bytes, int offset, float value)
{
    quint32 word = 0;
    std::memcpy(&word, &value, sizeof word);
    qToLittleEndian(word, bytes.data() + offset);
}

} // namespace

QByteArray bytes(const Period &period, quint8 filler)
{
    QByteArray record(Size, '\0');
    // The filler goes in before the fields, so that the fields win wherever the two meet.
    OpenBytes::fill(record.data(), OpenBytes::FlickerRecord, filler);
    putInt(record, RunStateOffset, period.runState);
    putInt(record, PeriodNumberOffset, period.periodNumber);
    putInt(record, CpfPointCountOffset, period.cpfPointCount);
    putInt(record, IfsFlagOffset, period.ifsFlag ? 1 : 0);
    putInt(record, PeriodFinishedOffset, period.periodFinished ? 1 : 0);
    putInt(record, CompletedOffset, period.completed ? 1 : 0);
    putFloat(record, UnOffset, period.un);
    putFloat(record, FrequencyOffset, period.frequency);
    putFloat(record, DcOffset, period.dc);
    putFloat(record, DmaxOffset, period.dmax);
    putFloat(record, DtOffset, period.dt);
    putFloat(record, PstOffset, period.pst);
    putFloat(record, PltOffset, period.plt);
    return record;
}

QByteArray table(const QList<Period> &periods, quint8 filler)
{
    QByteArray payload;
    for (const Period &period : periods)
        payload += bytes(period, filler);
    return payload;
}

QByteArray count(qint32 periodCount, qint32 packetNumber, bool completed)
{
    QByteArray record(CountRecordSize, '\0');
    putInt(record, 0, periodCount);
    putInt(record, 4, packetNumber);
    putInt(record, 8, completed ? 1 : 0);
    return record;
}

// Falls from 1 to 0 along a parabola: point 2 of 5 has t = 0.5 and gives 0.75. A single point
// gives 1 and avoids dividing by zero.
float cpfProbability(int point, int points)
{
    const double t = points > 1 ? double(point) / (points - 1) : 0.0;
    return float(1.0 - t * t);
}

// Evenly spaced on a logarithmic scale from 0.01 to 10000; halfway it is 10.
float cpfLevel(int point, int points)
{
    constexpr double LowestLevel = 0.01;
    constexpr double Decades = 6.0;
    const double t = points > 1 ? double(point) / (points - 1) : 0.0;
    return float(LowestLevel * std::pow(10.0, Decades * t));
}

QByteArray cpfCurve(int points)
{
    QByteArray curve(points * CpfPointSize, '\0');
    for (int k = 0; k < points; ++k) {
        putFloat(curve, k * CpfPointSize + CpfProbabilityOffset, cpfProbability(k, points));
        putFloat(curve, k * CpfPointSize + CpfLevelOffset, cpfLevel(k, points));
    }
    return curve;
}

// A triangle from 0 at index 0 up to peak at IfsHalfWave and back. The index must not be negative,
// since % would keep its sign.
float ifsSample(int index, float peak)
{
    const int phase = index % (2 * IfsHalfWave);
    const int rise = phase <= IfsHalfWave ? phase : 2 * IfsHalfWave - phase;
    return peak * float(rise) / IfsHalfWave;
}

// Passing the number of samples already made as first lets the next run continue the same
// triangle.
QVector<float> ifsTriangle(int count, float peak, int first)
{
    QVector<float> samples(count);
    for (int i = 0; i < count; ++i)
        samples[i] = ifsSample(first + i, peak);
    return samples;
}

// Runs are joined with no length or separator between them.
QByteArray ifsPayload(const QList<QVector<float>> &runs)
{
    QByteArray payload;
    for (const QVector<float> &run : runs) {
        QByteArray bytes(run.size() * int(sizeof(float)), '\0');
        for (int i = 0; i < run.size(); ++i)
            putFloat(bytes, i * int(sizeof(float)), run.at(i));
        payload += bytes;
    }
    return payload;
}

FLICKER_RECORD_TYPE frameRecord(const Period &period)
{
    // The bytes are copied over the structure whole, so the sizes must match.
    static_assert(sizeof(FLICKER_RECORD_TYPE) == Size, "flicker record size");
    const QByteArray record = bytes(period);
    FLICKER_RECORD_TYPE placed;
    std::memcpy(&placed, record.constData(), sizeof placed);
    return placed;
}

} // namespace FlickerRecords
