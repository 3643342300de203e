#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>

// The instrument's IEC harmonic measurement: ":DISPlay:IECHarmonic:MEASure:OPERate 0"
// starts it and "... 1" stops it; while it runs every frame carries one IEC
// measurement (subtype 41) with the test record of each element the frame
// sends, its values moving a little from measurement to measurement.
class SimulatedIec
{
public:
    static constexpr const char *OperateCommand = ":DISPlay:IECHarmonic:MEASure:OPERate";

    // The argument of the operate command: "0" runs, anything else stops.
    void applyOperate(const QString &argument);
    bool isRunning() const;
    int measurementsSent() const;

    QList<QByteArray> framePackets(qint32 frameId, const QList<int> &elements);

private:
    mutable QMutex m_mutex;
    bool m_running = false;
    int m_sent = 0;
};
