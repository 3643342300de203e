#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QVector>

// The instrument's X-Y display. Once ":XY:DATA?" has asked for it, every frame
// carries one set: a scale record per series (subtype 38 with float32 values,
// 39 with unsigned 64-bit milliseconds for the integration time), then the
// sample arrays (subtype 37, float32 samples), then the scale limits of the
// items (subtype 40, two float64) where given. The header's status word holds
// the series index (0 X, 1 Y1, 2 Y2, 3 to 5 the second set) or the item.
// Every payload is written field by field at its offset, little-endian.
class SimulatedXy
{
public:
    static constexpr qint32 SampleArraySubType = 37;
    static constexpr qint32 FloatScaleSubType = 38;
    static constexpr qint32 TimeScaleSubType = 39;
    static constexpr qint32 ScaleLimitsSubType = 40;
    static constexpr int SampleBytes = 4;
    // Scale record: upper at 0, lower, span, present value; 4 or 8 bytes each.
    static constexpr int FloatScaleRecordBytes = 16;
    static constexpr int TimeScaleRecordBytes = 32;
    // Scale limits: upper at 0, lower at 8.
    static constexpr int ScaleLimitsRecordBytes = 16;

    struct Series
    {
        QVector<float> samples;
        // A TIME item: the scale record carries milliseconds.
        bool timeScale = false;
        double upper = 100.0;
        double lower = 0.0;
        double span = 100.0;
        double present = 0.0;
    };

    struct Setup
    {
        // By series index; none: no set at all.
        QVector<Series> series;
        // The scale limits of items 0 to 2: upper, lower.
        QMap<int, QPair<double, double>> limits;
        // Bytes the scale records and limit packets are cut to; 0 sends them whole.
        int shortRecordBytes = 0;
        // Bytes appended to each sample array (a remainder of 1 to 3 is no sample).
        int extraSampleBytes = 0;
    };

    // The bench's display: a voltage against a lagging current and their
    // product, 2000 points of one period, with scales that fit them.
    static Setup benchSetup();

    // The factor a frame gives the samples and present values of series `index`.
    static float swing(int frame, int index);

    static QByteArray samplesPacket(int index, const QVector<float> &samples, int extraBytes = 0, qint32 id = 0);
    static QByteArray floatScalePacket(int index, const Series &series, int bytes = FloatScaleRecordBytes,
                                       qint32 id = 0);
    static QByteArray timeScalePacket(int index, const Series &series, int bytes = TimeScaleRecordBytes,
                                      qint32 id = 0);
    static QByteArray limitsPacket(int item, double upper, double lower, int bytes = ScaleLimitsRecordBytes,
                                   qint32 id = 0);

    // One frame's set; `moving` swings the samples and present values.
    static QList<QByteArray> setPackets(const Setup &setup, int frame, qint32 id, bool moving);
};
