/*
 * Sends one IEC measurement per call of framePackets() while the run is on, each element's record
 * coming from the installed writer or else from the builder's test record.
 */
#include "SimulatedIec.h"

#include "IecMeasurementBuilder.h"
#include "SimulatorPackets.h"

#include <QMutexLocker>
#include <QString>

void SimulatedIec::applyOperate(const QString &argument)
{
    QMutexLocker lock(&m_mutex);
    m_running = argument.trimmed() == QLatin1String("0");
}

bool SimulatedIec::isRunning() const
{
    QMutexLocker lock(&m_mutex);
    return m_running;
}

int SimulatedIec::measurementsSent() const
{
    QMutexLocker lock(&m_mutex);
    return m_sent;
}

void SimulatedIec::setRecordWriter(const RecordWriter &writer)
{
    QMutexLocker lock(&m_mutex);
    m_recordWriter = writer;
}

// Each call while running counts as a measurement, even without elements, and the count goes on
// across a stop and restart.
QList<QByteArray> SimulatedIec::framePackets(qint32 frameId, const QList<int> &elements)
{
    QMutexLocker lock(&m_mutex);
    if (!m_running)
        return {};
    DataBuilders::IecMeasurementBuilder measurement;
    for (int element : elements) {
        if (element < 0 || element >= DataBuilders::IecMeasurementBuilder::ElementCount)
            continue;
        // The writer runs with the mutex held, so it must not call back into this object. Frame id
        // 1 reaches it as frame 0.
        if (!m_recordWriter || !m_recordWriter(measurement, element, frameId - 1))
            measurement.testRecord(element, m_sent);
    }
    ++m_sent;
    return {SimulatorPackets::dataPacket(DataBuilders::IecMeasurementBuilder::SubType, 0, measurement.payload(),
                                         frameId)};
}
