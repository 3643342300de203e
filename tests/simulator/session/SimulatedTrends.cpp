/*
 * Turns trend commands and a growing point history into simulator packets. The apply functions
 * split the comma-separated argument text and ignore text that does not fit; switch and mode
 * commands change the shared state, and some commands return packets that answer at once.
 * framePackets later reads that state, adds one point to the history and packs the trends that are
 * on. One mutex guards all the state; it is not recursive, so the private helpers pointValue and
 * limitOf take no lock and rely on their caller holding it.
 */
#include "SimulatedTrends.h"

#include "SimulatorPackets.h"

#include <QMutexLocker>
#include <QStringList>
#include <QtEndian>

#include <cstring>

namespace {

constexpr int SecondsPerMinute = 60;
constexpr int SecondsPerHour = 3600;

// Copies the bit pattern into an integer of the same width, so that the byte order can be fixed
// without converting the number.
void appendDouble(QByteArray &bytes, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char word[sizeof bits];
    qToLittleEndian(bits, word);
    bytes.append(word, int(sizeof word));
}

// The template argument fixes the width on the wire, which is why callers spell it out: quint32
// takes 4 bytes, qint64 takes 8.
template <typename T>
void appendInteger(QByteArray &bytes, T value)
{
    char word[sizeof(T)];
    qToLittleEndian(value, word);
    bytes.append(word, int(sizeof word));
}

// "T%1" to 0-15; -1 for anything else.
int trendOf(const QString &name)
{
    if (!name.startsWith(QLatin1Char('T')))
        return -1;
    bool ok = false;
    const int number = name.mid(1).toInt(&ok);
    // "T1" gives 0 and "T16" gives 15, while "T0", "T17" and a bare "T" give -1.
    return ok && number >= 1 && number <= SimulatedTrends::TrendCount ? number - 1 : -1;
}

} // namespace

QByteArray SimulatedTrends::doublesPayload(const QVector<double> &values)
{
    QByteArray payload;
    for (double value : values)
        appendDouble(payload, value);
    return payload;
}

QByteArray SimulatedTrends::limitPacket(quint32 code, int trend, double limit)
{
    QByteArray payload;
    appendDouble(payload, limit);
    return SimulatorPackets::statusPacket(StatusSubType, payload, trend, code);
}

QByteArray SimulatedTrends::clearPacket()
{
    return SimulatorPackets::statusPacket(StatusSubType, QByteArray(), 0, ClearCode);
}

QByteArray SimulatedTrends::timePerDivPacket(quint32 seconds)
{
    QByteArray payload;
    appendInteger<quint32>(payload, seconds);
    return SimulatorPackets::statusPacket(StatusSubType, payload, 0, TimePerDivCode);
}

void SimulatedTrends::setRequested(bool requested)
{
    QMutexLocker lock(&m_mutex);
    m_requested = requested;
}

bool SimulatedTrends::isRequested() const
{
    QMutexLocker lock(&m_mutex);
    return m_requested;
}

void SimulatedTrends::applySwitch(const QString &arguments)
{
    const QStringList parts = arguments.split(QLatin1Char(','));
    if (parts.size() != 2)
        return;
    // Only the text "1" switches on; any other second part switches off.
    const bool on = parts.at(1).trimmed() == QLatin1String("1");
    QMutexLocker lock(&m_mutex);
    if (parts.at(0).trimmed().compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0) {
        for (bool &trendOn : m_on)
            trendOn = on;
    } else if (const int trend = trendOf(parts.at(0).trimmed()); trend >= 0) {
        m_on[trend] = on;
    }
}

QList<QByteArray> SimulatedTrends::applyMode(const QString &arguments)
{
    const QStringList parts = arguments.split(QLatin1Char(','));
    const int trend = parts.size() == 2 ? trendOf(parts.at(0).trimmed()) : -1;
    if (trend < 0)
        return {};
    // Any mode but AUTO counts as manual. "T3,auto" sets m_auto[2] and, without a value source,
    // answers with the limits 300.5 and -300.25.
    const bool automatic = parts.at(1).trimmed().compare(QLatin1String("AUTO"), Qt::CaseInsensitive) == 0;
    {
        // This lock must end with its block, because the same mutex is locked again below and a
        // second lock in one thread would hang.
        QMutexLocker lock(&m_mutex);
        m_auto[trend] = automatic;
    }
    if (!automatic)
        return {};
    QMutexLocker lock(&m_mutex);
    return {limitPacket(UpperLimitCode, trend, limitOf(UpperLimitCode, trend)),
            limitPacket(LowerLimitCode, trend, limitOf(LowerLimitCode, trend))};
}

QList<QByteArray> SimulatedTrends::restartHistory()
{
    {
        QMutexLocker lock(&m_mutex);
        // The next requested frame counts up from zero and so carries point 0 alone.
        m_points = 0;
    }
    return {clearPacket()};
}

QList<QByteArray> SimulatedTrends::applyTimePerDiv(const QString &arguments)
{
    const QStringList parts = arguments.split(QLatin1Char(','));
    if (parts.size() != 3)
        return {};
    int fields[3];
    // One field that is negative or no integer rejects the whole triple.
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        fields[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok || fields[i] < 0)
            return {};
    }
    // "0,1,30" gives 0 * 3600 + 1 * 60 + 30 = 90 seconds.
    const quint32 seconds = quint32(fields[0] * SecondsPerHour + fields[1] * SecondsPerMinute + fields[2]);
    return {timePerDivPacket(seconds)};
}

void SimulatedTrends::setValueSource(const ValueSource &source)
{
    QMutexLocker lock(&m_mutex);
    // The source is called with the mutex held, so it must not call the locking methods of this
    // object. An empty function brings back the built-in values.
    m_source = source;
}

double SimulatedTrends::valueAt(int trend, int point) const
{
    QMutexLocker lock(&m_mutex);
    return pointValue(trend, point);
}

double SimulatedTrends::upperLimit(int trend) const
{
    QMutexLocker lock(&m_mutex);
    return limitOf(UpperLimitCode, trend);
}

double SimulatedTrends::lowerLimit(int trend) const
{
    QMutexLocker lock(&m_mutex);
    return limitOf(LowerLimitCode, trend);
}

double SimulatedTrends::pointValue(int trend, int point) const
{
    return m_source ? m_source(trend, point) : valueOf(trend, point);
}

double SimulatedTrends::limitOf(quint32 code, int trend) const
{
    constexpr double LimitMargin = 0.02;
    if (!m_source)
        return code == UpperLimitCode ? upperLimitOf(trend) : lowerLimitOf(trend);
    // A first point of 230 gives the limits 234.6 and 225.4.
    return m_source(trend, 0) * (code == UpperLimitCode ? 1.0 + LimitMargin : 1.0 - LimitMargin);
}

QList<QByteArray> SimulatedTrends::framePackets(qint32 frameId)
{
    QMutexLocker lock(&m_mutex);
    // Returning before the count moves keeps the history still while nobody asks for the data.
    if (!m_requested)
        return {};
    // All trends share this count. At the capacity it stays put, and further frames repeat points
    // 0 to 1091.
    m_points = qMin(m_points + 1, int(HistoryCapacity));
    QList<QByteArray> packets;
    for (int trend = 0; trend < TrendCount; ++trend) {
        if (!m_on[trend])
            continue;
        QByteArray values;
        QByteArray times;
        values.reserve(m_points * int(sizeof(double)));
        times.reserve(m_points * int(sizeof(quint32)));
        for (int point = 0; point < m_points; ++point) {
            appendDouble(values, pointValue(trend, point));
            appendInteger<quint32>(times, timeOf(point));
        }
        packets << SimulatorPackets::dataPacket(ValuesSubType, quint32(trend), values, frameId);
        packets << SimulatorPackets::dataPacket(TimesSubType, quint32(trend), times, frameId);
    }
    // Spans and base times cover every trend, on or off, so that the position in the payload gives
    // the trend.
    QByteArray spans;
    QByteArray baseTimes;
    for (int trend = 0; trend < TrendCount; ++trend) {
        appendDouble(spans, spanOf(trend));
        appendInteger<qint64>(baseTimes, baseTimeOf(trend));
    }
    packets << SimulatorPackets::dataPacket(SpansSubType, 0, spans, frameId);
    packets << SimulatorPackets::dataPacket(BaseTimesSubType, 0, baseTimes, frameId);
    for (int trend = 0; trend < TrendCount; ++trend) {
        if (m_on[trend] && m_auto[trend]) {
            packets << limitPacket(UpperLimitCode, trend, limitOf(UpperLimitCode, trend));
            packets << limitPacket(LowerLimitCode, trend, limitOf(LowerLimitCode, trend));
        }
    }
    return packets;
}
