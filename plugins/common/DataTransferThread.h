#pragma once

#include "IODeviceInterface.h"
#include "PacketFramer.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QTimer;

Q_DECLARE_METATYPE(QByteArray *)

// The worker of one device. It lives in the device's own thread, owns the link
// (a transport subclass supplies it), cuts the received stream into packets,
// runs the periodic data request and watches the heartbeat.
class DataTransferThread : public QObject
{
    Q_OBJECT

public:
    // No valid packet for this long while requesting data means the link is lost.
    static constexpr int HeartbeatIntervalMs = 50000;
    // Test seam: the environment variable shortens the heartbeat in tests; it is
    // read once per process.
    static constexpr const char *HeartbeatOverrideEnv = "ZENTO_TEST_HEARTBEAT_MS";
    static int heartbeatInterval();

    explicit DataTransferThread(QObject *parent = nullptr);
    ~DataTransferThread() override;

    // Emits every complete packet in the receive buffer. Always false: the
    // transports only call it for its effect.
    bool receivePacket();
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

signals:
    void dataUpdated(QByteArray data);
    void stateChanged(IODeviceInterface::State state);

protected:
    // Received bytes enter the framing here; follow with receivePacket().
    void appendReceived(const QByteArray &bytes) { m_framer.append(bytes); }
    // Text received outside packets, handed out and cleared.
    QByteArray takeSCPIData() { return m_framer.takeText(); }
    bool hasSCPIData() const { return !m_framer.text().isEmpty(); }
    // Whether the periodic request is running and its next tick is already due.
    bool requestIsDue() const;

    PacketFramer m_framer;
    QByteArray m_packet;
    QTimer *m_requestTimer = nullptr;
    QTimer *m_heartbeatTimer = nullptr;
    QString m_requestCmd;

private slots:
    void onTimeout();
    void onHeartbeatTimeout();
};
