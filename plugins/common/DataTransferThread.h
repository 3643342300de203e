#pragma once

#include "IODeviceInterface.h"
#include "LinkHeartbeat.h"
#include "PacketFramer.h"
#include "PacketHandOver.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QIODevice;
class QTimer;

Q_DECLARE_METATYPE(QByteArray *)

// The worker of one device. It lives in the device's own thread, owns the link
// (a transport subclass supplies it), cuts the received stream into packets,
// runs the periodic data request and watches the heartbeat.
class DataTransferThread : public QObject
{
    Q_OBJECT

public:
    // The link's allowance of silence (see LinkHeartbeat.h).
    static constexpr const char *HeartbeatOverrideEnv = LinkHeartbeat::OverrideEnv;
    static int heartbeatInterval() { return LinkHeartbeat::interval(); }

    explicit DataTransferThread(QObject *parent = nullptr);
    ~DataTransferThread() override;

    // Hands every complete packet in the receive buffer over in one batch.
    // While no batch is free the packets wait in the buffer until
    // resumeReceiving(). Always false: the transports only call it for its effect.
    bool receivePacket();
    // Hands the packets `device` holds over in one batch of about `budget`
    // bytes (a larger packet alone), each read straight from the device
    // into its array when it waits there whole. False when nothing was read:
    // no batch is free or the device holds nothing (more).
    bool receiveFrom(QIODevice *device, qint64 budget);
    // The same for the bytes of the link beyond any device's buffer
    // (readLink()), read straight into the framer's buffer. False when no
    // batch is free, or the link held nothing more and the batch's budget
    // was not reached.
    bool receiveFromLink(qint64 budget);
    // The batches circulate through `handOver` (the facade's) from now on;
    // call before the worker starts.
    void setHandOver(PacketHandOver *handOver) { m_handOver = handOver; }
    PacketHandOver *handOver() const { return m_handOver; }
    bool removeInvalidHead(QByteArray &buffer);
    bool checkPacketIsValid(const QByteArray &buffer);
    bool dataIsFull(const QByteArray &buffer);
    static quint32 calcCrc32(quint32 crc, const char *data, qint64 count);
    // Data for a log line: short text as it is, anything long by length and
    // prefix only.
    static QByteArray loggable(const QByteArray &data);

public slots:
    virtual void onConnectDevice(CONNECT_PARM_S para);
    virtual void onDisconnectDevice();
    virtual void onSendData(const QByteArray &byteArray, bool isRequest = false);
    virtual void onReadData(QByteArray *byteArray);
    void onStartRequestData(int interval, QString cmd);
    // A batch came back after none was free: receive what waits.
    virtual void resumeReceiving();

signals:
    // The packets framed from one read, in order. The receiver hands the batch
    // back to handOver() once it has dispatched them.
    void packetsReady(PacketBatch *batch);
    void stateChanged(IODeviceInterface::State state);

protected:
    // Received bytes enter the framing here; follow with receivePacket().
    void appendReceived(const QByteArray &bytes) { m_framer.append(bytes); }
    void appendReceived(const char *bytes, qint64 count) { m_framer.append(bytes, count); }
    // Text received outside packets, handed out and cleared.
    QByteArray takeSCPIData() { return m_framer.takeText(); }
    bool hasSCPIData() const { return !m_framer.text().isEmpty(); }
    // Whether the periodic request is running and its next tick is already due.
    bool requestIsDue() const;
    // Reads up to `count` of the link's bytes into `into` without waiting:
    // how many, 0 when none are there now, -1 at the end of the stream or
    // on an error (the transport reports those itself). None in the base.
    virtual qint64 readLink(char *into, qint64 count);
    // Whether a batch is free for the next read. A worker that finds none
    // stops reading its link; resumeReceiving() follows when one comes back.
    bool canReceive() { return m_handOver->hasFreeBatch(); }

    PacketFramer m_framer;
    PacketHandOver m_ownHandOver;
    PacketHandOver *m_handOver = &m_ownHandOver;
    QTimer *m_requestTimer = nullptr;
    QTimer *m_heartbeatTimer = nullptr;
    // Since the last batch of packets: the heartbeat's measure of silence.
    QElapsedTimer m_sinceLastPacket;
    QByteArray m_requestCmd;

private:
    // Posts a filled batch, or takes an empty one back.
    void deliver(PacketBatch *batch);

private slots:
    void onTimeout();
    void onHeartbeatTimeout();
};
