/*
 * Turns the bytes of a link into batches of packets, repeats the periodic request and watches for
 * silence. Each receive method acquires a free batch, lets m_framer fill it and passes it to
 * deliver(), which posts it or gives it back empty. The receiver returns a posted batch to the
 * hand-over, and resumeReceiving() picks up what waited meanwhile. Transports override the empty
 * connect, send and read slots.
 */
#include "DataTransferThread.h"

#include <QDebug>
#include <QIODevice>
#include <QTimer>

DataTransferThread::DataTransferThread(QObject *parent) : QObject(parent)
{
    // Signals carry these types between the worker's thread and the facade's, and a queued
    // connection can only copy registered types.
    IODeviceInterface::registerMetaTypes();
    qRegisterMetaType<QByteArray *>("QByteArray*");
    qRegisterMetaType<PacketBatch *>("PacketBatch*");
}

DataTransferThread::~DataTransferThread() = default;

// Acquiring the batch comes first: without one no packet is taken from the framer, so nothing is
// lost.
bool DataTransferThread::receivePacket()
{
    PacketBatch *batch = m_handOver->acquire();
    if (!batch)
        return false;
    qint64 packetSize = 0;
    while (m_framer.findPacket(&packetSize)) {
        m_framer.takePacket(batch->slotFor(packetSize), packetSize);
        batch->commit();
    }
    deliver(batch);
    return false;
}

bool DataTransferThread::receiveFrom(QIODevice *device, qint64 budget)
{
    PacketBatch *batch = m_handOver->acquire();
    if (!batch)
        return false;
    const qint64 unread = device->bytesAvailable();
    qint64 taken = 0;
    qint64 packetSize = 0;
    // The budget is checked before each packet, so the last one may overshoot it: with a budget of
    // 100 and packets of 60 bytes, two are taken, 120 bytes in all.
    while (taken < budget && m_framer.findPacketIn(device, &packetSize)) {
        if (m_framer.takePacketFrom(device, batch->slotFor(packetSize), packetSize)) {
            batch->commit();
            taken += packetSize;
        }
    }
    deliver(batch);
    // Compares what the device holds rather than using taken, so bytes consumed without completing
    // a packet count as progress too.
    return device->bytesAvailable() < unread;
}

bool DataTransferThread::receiveFromLink(qint64 budget)
{
    PacketBatch *batch = m_handOver->acquire();
    if (!batch)
        return false;
    qint64 taken = 0;
    qint64 read = 0;
    qint64 packetSize = 0;
    while (taken < budget) {
        // Packets already buffered go out before the link is read again, which keeps the order and
        // reads no more than the batch needs.
        if (m_framer.findPacket(&packetSize)) {
            m_framer.takePacket(batch->slotFor(packetSize), packetSize);
            batch->commit();
            taken += packetSize;
            continue;
        }
        const qint64 wanted = m_framer.linkReadSize();
        const qint64 count = readLink(m_framer.appendSpace(wanted), wanted);
        // The framer made room for wanted bytes, so it must be told how many really came, also
        // when that is 0 or -1.
        m_framer.commitAppended(count);
        if (count <= 0)
            break;
        read += count;
    }
    deliver(batch);
    // The budget can be reached from buffered packets alone. With a budget of 100 and one packet
    // of 120 bytes waiting, read stays 0, yet the link may hold more, so the result is true.
    return read > 0 || taken >= budget;
}

qint64 DataTransferThread::readLink(char *, qint64)
{
    return -1;
}

void DataTransferThread::deliver(PacketBatch *batch)
{
    // An empty batch is not posted, so no receiver would return it; it goes back here to stay in
    // circulation.
    if (batch->size() == 0) {
        m_handOver->giveBack(batch);
        return;
    }
    // Restarting the timer per read would register a new timer each time;
    // the heartbeat looks at the time of the last packet instead.
    m_sinceLastPacket.start();
    // Idle (before the first request or after a time-out), the heartbeat
    // watches again from this packet on.
    if (m_heartbeatTimer && !m_heartbeatTimer->isActive())
        m_heartbeatTimer->start(heartbeatInterval());
    // From here the batch belongs to the receiver and must not be touched again.
    emit packetsReady(batch);
}

void DataTransferThread::resumeReceiving()
{
    receivePacket();
}

bool DataTransferThread::removeInvalidHead(QByteArray &buffer)
{
    return m_framer.removeInvalidHead(buffer);
}

bool DataTransferThread::checkPacketIsValid(const QByteArray &buffer)
{
    return PacketFramer::checkPacketIsValid(buffer);
}

bool DataTransferThread::dataIsFull(const QByteArray &buffer)
{
    return PacketFramer::dataIsFull(buffer);
}

quint32 DataTransferThread::calcCrc32(quint32 crc, const char *data, qint64 count)
{
    return PacketFormat::calcCrc32(crc, data, count);
}

// Up to 128 bytes are returned unchanged; from 129 on, a description takes their place.
QByteArray DataTransferThread::loggable(const QByteArray &data)
{
    constexpr int MaxShown = 128;
    return data.size() <= MaxShown ? data : PacketFramer::describeBytes(data.constData(), data.size());
}

void DataTransferThread::onConnectDevice(CONNECT_PARM_S) {}

void DataTransferThread::onDisconnectDevice() {}

void DataTransferThread::onSendData(const QByteArray &, bool) {}

void DataTransferThread::onReadData(QByteArray *) {}

void DataTransferThread::onStartRequestData(int interval, QString cmd)
{
    // The timers are created on the first call, which runs in the worker's thread, because a
    // QTimer has to be started in the thread it lives in.
    if (!m_requestTimer) {
        m_requestTimer = new QTimer(this);
        connect(m_requestTimer, &QTimer::timeout, this, &DataTransferThread::onTimeout);
        m_heartbeatTimer = new QTimer(this);
        m_heartbeatTimer->setSingleShot(true);
        m_heartbeatTimer->setInterval(heartbeatInterval());
        connect(m_heartbeatTimer, &QTimer::timeout, this, &DataTransferThread::onHeartbeatTimeout);
    }
    // An empty command changes only the interval: a running request goes on with its old command,
    // and a stopped one stays stopped.
    m_requestTimer->setInterval(interval);
    if (cmd.isEmpty())
        return;
    // Encoded once: the request goes out on every tick.
    m_requestCmd = cmd.toLatin1();
    m_requestTimer->start();
    m_sinceLastPacket.start();
    m_heartbeatTimer->start(heartbeatInterval());
}

// Lets a transport that blocks the event loop notice a tick that could not fire yet. An inactive
// timer is never due.
bool DataTransferThread::requestIsDue() const
{
    return m_requestTimer && m_requestTimer->isActive() && m_requestTimer->remainingTime() == 0;
}

void DataTransferThread::onTimeout()
{
    onSendData(m_requestCmd, true);
}

void DataTransferThread::onHeartbeatTimeout()
{
    const qint64 quiet = m_sinceLastPacket.isValid() ? m_sinceLastPacket.elapsed() : heartbeatInterval();
    // Packets do not restart the timer, so it may fire too early and then sleeps only for the
    // rest: with an interval of 5000 ms and a packet 1200 ms ago, another 3800 ms.
    if (quiet < heartbeatInterval()) {
        m_heartbeatTimer->start(int(heartbeatInterval() - quiet));
        return;
    }
    qWarning() << "DataTransferThread heartbeat time out!";
    emit stateChanged(IODeviceInterface::HeartbeatTimeout);
    // Requests stop until onStartRequestData gets a command again; a late packet restarts only the
    // heartbeat, in deliver().
    if (m_requestTimer)
        m_requestTimer->stop();
}
