/*
 * Answers the two raw-data commands with status packets a test has set beforehand, and lets the
 * test send further ones unasked. The constructor installs both handlers; they read the configured
 * answers under the mutex at the moment a command arrives, so a setter affects the commands after
 * it. The send methods use no guarded member and take no lock.
 */
#include "SimulatedRawData.h"

#include "SimulatedStore.h"
#include "SimulatorPackets.h"

#include <QMutexLocker>

SimulatedRawData::SimulatedRawData(SimulatedInstrument *instrument)
    : m_instrument(instrument)
{
    m_instrument->setHandler(QString::fromLatin1(StartCommand), [this](const QString &) {
        SimulatorReply reply;
        QMutexLocker lock(&m_mutex);
        // An empty list gives a reply without packets; qAsConst keeps the loop from detaching the
        // shared list.
        for (const Status &status : qAsConst(m_startAnswer))
            reply.packets << statusPacket(status.first, status.second);
        return reply;
    });
    m_instrument->setHandler(QString::fromLatin1(SaveTimeCommand), [this](const QString &) {
        SimulatorReply reply;
        QMutexLocker lock(&m_mutex);
        // A capacity of 0 is still reported, as a full drive; only a negative one means silence.
        if (m_saveTimeCapacity >= 0)
            reply.packets << statusPacket(CapacityStatus, capacityPayload(quint64(m_saveTimeCapacity)));
        return reply;
    });
}

void SimulatedRawData::setStartAnswer(const QList<Status> &statuses)
{
    QMutexLocker lock(&m_mutex);
    m_startAnswer = statuses;
}

void SimulatedRawData::answerSaveTimeWithCapacity(qint64 availableBytes)
{
    QMutexLocker lock(&m_mutex);
    m_saveTimeCapacity = availableBytes;
}

QByteArray SimulatedRawData::capacityPayload(quint64 availableBytes)
{
    return SimulatedStore::word64(availableBytes);
}

QByteArray SimulatedRawData::statusPacket(quint32 code, const QByteArray &payload)
{
    return SimulatorPackets::statusPacket(StatusSubType, payload, 0, code);
}

void SimulatedRawData::sendStatus(quint32 code, const QByteArray &payload)
{
    m_instrument->sendPacket(statusPacket(code, payload));
}

void SimulatedRawData::sendCapacity(quint64 availableBytes)
{
    sendStatus(CapacityStatus, capacityPayload(availableBytes));
}
