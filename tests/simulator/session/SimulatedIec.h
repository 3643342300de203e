#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>

#include <functional>

namespace DataBuilders {
class IecMeasurementBuilder;
}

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

    // Writes an element's record of the measurement sent with frame `frame`,
    // or declines (false); unset or declined, the builder's test record is
    // sent, moving from measurement to measurement.
    using RecordWriter = std::function<bool(DataBuilders::IecMeasurementBuilder &measurement, int element, int frame)>;
    void setRecordWriter(const RecordWriter &writer);

    QList<QByteArray> framePackets(qint32 frameId, const QList<int> &elements);

private:
    mutable QMutex m_mutex;
    bool m_running = false;
    int m_sent = 0;
    RecordWriter m_recordWriter;
};
