#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QVector>

#include <functional>

// The instrument's trend display: sixteen trends T1-T16, each on or off and
// with an automatic or manual scale, and a history that grows by one point per
// frame. Once the trend data are requested every frame carries, per trend
// switched on, its values (subtype 27) and point times (28), then the sixteen
// spans (29) and base times (30), and for every automatic trend its two scale
// limits (status 500 and 501). Values are recognisable: point j of T(i+1) is
// 10(i + 1) + j.
class SimulatedTrends
{
public:
    static constexpr int TrendCount = 16;
    static constexpr int HistoryCapacity = 1092;
    static constexpr int PointPeriodMs = 500;
    static constexpr qint32 ValuesSubType = 27;
    static constexpr qint32 TimesSubType = 28;
    static constexpr qint32 SpansSubType = 29;
    static constexpr qint32 BaseTimesSubType = 30;
    static constexpr qint32 StatusSubType = 5;
    static constexpr quint32 UpperLimitCode = 500;
    static constexpr quint32 LowerLimitCode = 501;
    static constexpr quint32 ClearCode = 502;
    static constexpr quint32 TimePerDivCode = 503;

    static double valueOf(int trend, int point) { return 10.0 * (trend + 1) + point; }
    static quint32 timeOf(int point) { return quint32(point) * PointPeriodMs; }
    static double spanOf(int trend) { return 1000.0 * (trend + 1) + 0.25; }
    static qint64 baseTimeOf(int trend) { return 1700000000000LL + 1000LL * trend; }
    static double upperLimitOf(int trend) { return 100.0 * (trend + 1) + 0.5; }
    static double lowerLimitOf(int trend) { return -100.0 * (trend + 1) - 0.25; }

    // Little-endian doubles, as the trend payloads carry them.
    static QByteArray doublesPayload(const QVector<double> &values);

    // Packets that one trend status code brings: a limit packet (packet id =
    // trend, one double), the clear notice, or the seconds per division.
    static QByteArray limitPacket(quint32 code, int trend, double limit);
    static QByteArray clearPacket();
    static QByteArray timePerDivPacket(quint32 seconds);

    // ":TRENd:DATA?" starts the trend data, ":ClEar:DATA:TPYE" ends them.
    void setRequested(bool requested);
    bool isRequested() const;
    // "T%1,1", "T%1,0", "ALL,1" or "ALL,0".
    void applySwitch(const QString &arguments);
    // "T%1,AUTO" or "T%1,MANUal"; an automatic trend answers with its limits.
    QList<QByteArray> applyMode(const QString &arguments);
    // A cleared display or a new item starts the history again.
    QList<QByteArray> restartHistory();
    // "h,m,s": the instrument reports the seconds per division; nothing for a
    // text that is no such triple.
    QList<QByteArray> applyTimePerDiv(const QString &arguments);

    // Point j of trend t from `source` in place of valueOf, and the automatic
    // limits 2 % around its first point.
    using ValueSource = std::function<double(int trend, int point)>;
    void setValueSource(const ValueSource &source);
    // Point j of trend t and the automatic limits of trend t as the frames carry them.
    double valueAt(int trend, int point) const;
    double upperLimit(int trend) const;
    double lowerLimit(int trend) const;

    // The trend packets of one frame; none while the data are not requested.
    QList<QByteArray> framePackets(qint32 frameId);

private:
    mutable QMutex m_mutex;
    bool m_requested = false;
    bool m_on[TrendCount] = {true, true, true, true, true, true, true, true,
                             true, true, true, true, true, true, true, true};
    bool m_auto[TrendCount] = {true, true, true, true, true, true, true, true,
                               true, true, true, true, true, true, true, true};
    int m_points = 0;
    ValueSource m_source;

    double pointValue(int trend, int point) const;
    double limitOf(quint32 code, int trend) const;
};
