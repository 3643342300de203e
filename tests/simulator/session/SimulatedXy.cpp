/*
 * Packs one set of the X-Y display into data packets. setPackets drives the work: it copies the
 * series, swings the copies if asked, and passes each to the function for its record type, so the
 * caller's setup stays unchanged from frame to frame. The packet functions are static, keep no
 * state and can be called alone. benchSetup computes a ready setup that can be handed to
 * setPackets.
 */
#include "SimulatedXy.h"

#include "SimulatorPackets.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

constexpr double SwingDepth = 0.25;
constexpr double SwingStep = 0.7;

// Bits is the unsigned integer as wide as the field. The assertion stops a double from going into
// a 4-byte field, so callers convert to float first. The caller must leave room for the field at
// the offset.
template <typename Bits, typename Value>
void putAt(char *bytes, int offset, Value value)
{
    static_assert(sizeof(Bits) == sizeof(Value), "field width");
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, bytes + offset);
}

// The record, or its first `bytes` bytes when that is shorter.
QByteArray cut(const char *record, int size, int bytes)
{
    // Asking for 20 bytes of a 16-byte record gives 16, and a negative number gives none.
    return QByteArray(record, qBound(0, bytes, size));
}

} // namespace

float SimulatedXy::swing(int frame, int index)
{
    // The factor stays between 0.75 and 1.25. The index shifts the phase by one radian, so the
    // series do not move in step.
    return float(1.0 + SwingDepth * std::sin(SwingStep * frame + index));
}

QByteArray SimulatedXy::samplesPacket(int index, const QVector<float> &samples, int extraBytes, qint32 id)
{
    // The extra bytes stay zero behind the last sample: 2000 samples and 3 extra bytes make 8003.
    QByteArray payload(samples.size() * SampleBytes + extraBytes, '\0');
    for (int j = 0; j < samples.size(); ++j)
        putAt<quint32>(payload.data(), j * SampleBytes, samples.at(j));
    return SimulatorPackets::dataPacket(SampleArraySubType, quint32(index), payload, id);
}

QByteArray SimulatedXy::floatScalePacket(int index, const Series &series, int bytes, qint32 id)
{
    char record[FloatScaleRecordBytes] = {};
    putAt<quint32>(record, 0, float(series.upper));
    putAt<quint32>(record, 4, float(series.lower));
    putAt<quint32>(record, 8, float(series.span));
    putAt<quint32>(record, 12, float(series.present));
    return SimulatorPackets::dataPacket(FloatScaleSubType, quint32(index), cut(record, sizeof record, bytes), id);
}

QByteArray SimulatedXy::timeScalePacket(int index, const Series &series, int bytes, qint32 id)
{
    char record[TimeScaleRecordBytes] = {};
    // Converts to whole milliseconds and drops the fraction, so the values must not be negative.
    // limitsPacket, by contrast, stores the bits of the double itself.
    putAt<quint64>(record, 0, quint64(series.upper));
    putAt<quint64>(record, 8, quint64(series.lower));
    putAt<quint64>(record, 16, quint64(series.span));
    putAt<quint64>(record, 24, quint64(series.present));
    return SimulatorPackets::dataPacket(TimeScaleSubType, quint32(index), cut(record, sizeof record, bytes), id);
}

QByteArray SimulatedXy::limitsPacket(int item, double upper, double lower, int bytes, qint32 id)
{
    char record[ScaleLimitsRecordBytes] = {};
    putAt<quint64>(record, 0, upper);
    putAt<quint64>(record, 8, lower);
    return SimulatorPackets::dataPacket(ScaleLimitsSubType, quint32(item), cut(record, sizeof record, bytes), id);
}

QList<QByteArray> SimulatedXy::setPackets(const Setup &setup, int frame, qint32 id, bool moving)
{
    QList<QByteArray> packets;
    QVector<Series> series = setup.series;
    for (int index = 0; index < series.size(); ++index) {
        Series &s = series[index];
        if (moving) {
            // One factor serves both the samples and the present value, which keeps them in
            // proportion; the scale itself stays fixed.
            const float factor = swing(frame, index);
            for (float &sample : s.samples)
                sample *= factor;
            s.present = double(float(s.present) * factor);
        }
        const int bytes = setup.shortRecordBytes;
        // With 20 bytes set, a time record is cut to 20 while a float record still goes out with
        // its full 16.
        packets << (s.timeScale ? timeScalePacket(index, s, bytes > 0 ? bytes : TimeScaleRecordBytes, id)
                                : floatScalePacket(index, s, bytes > 0 ? bytes : FloatScaleRecordBytes, id));
    }
    // A loop of its own, so that all scale records come before the first sample array.
    for (int index = 0; index < series.size(); ++index)
        packets << samplesPacket(index, series.at(index).samples, setup.extraSampleBytes, id);
    for (auto it = setup.limits.cbegin(); it != setup.limits.cend(); ++it) {
        const int bytes = setup.shortRecordBytes > 0 ? setup.shortRecordBytes : ScaleLimitsRecordBytes;
        packets << limitsPacket(it.key(), it.value().first, it.value().second, bytes, id);
    }
    return packets;
}

SimulatedXy::Setup SimulatedXy::benchSetup()
{
    constexpr int XyPoints = 2000;
    constexpr double XyPeakVolts = 230.0;
    constexpr double XyPeakAmps = 5.0;
    constexpr double XyLag = 0.5;
    Series volts, amps, watts;
    for (int j = 0; j < XyPoints; ++j) {
        // Dividing by the number of points ends the period one step short of its start, so no
        // point is doubled.
        const double phase = 2.0 * M_PI * j / XyPoints;
        volts.samples << float(XyPeakVolts * std::sin(phase));
        amps.samples << float(XyPeakAmps * std::sin(phase - XyLag));
        watts.samples << volts.samples.last() * amps.samples.last();
    }
    const auto scaleTo = [](Series &series, double peak, double present) {
        series.upper = peak;
        series.lower = -peak;
        series.span = 2.0 * peak;
        series.present = present;
    };
    scaleTo(volts, XyPeakVolts, XyPeakVolts / M_SQRT2);
    scaleTo(amps, XyPeakAmps, XyPeakAmps / M_SQRT2);
    // The mean of the product of two sines is half the product of the peaks times the cosine of
    // the lag, here about 504.6.
    scaleTo(watts, XyPeakVolts * XyPeakAmps, XyPeakVolts * XyPeakAmps / 2.0 * std::cos(XyLag));
    Setup setup;
    setup.series = {volts, amps, watts};
    return setup;
}
