#pragma once

#include "DataTransferThread.h"
#include "LinkCommands.h"
#include "LogThrottle.h"

#include <QAbstractSocket>

class QTcpSocket;
class QTimer;

// The TCP/IP worker: text commands and their answers on the command port, the
// instrument's packet stream on the data port.
class TcpTransferThread : public DataTransferThread
{
    Q_OBJECT

public:
    static constexpr quint16 CommandPort = 5026;
    static constexpr quint16 DataPort = 5027;
    static constexpr int ConnectTimeoutMs = 3000;
    static constexpr int ReadTimeoutMs = 2000;
    // Pause before the data port is opened, so the instrument has settled the
    // command connection.
    static constexpr int DataPortDelayMs = 10;
    static constexpr const char *LeaveRemoteCommand = LinkCommands::LeaveRemote.latin1();
    // Bytes of packets taken from the data socket per batch.
    static constexpr int ReadChunkSize = 64 * 1024;
    // What the data socket buffers beyond our reads. The socket tells of new
    // bytes once it has taken in up to this much of what the kernel holds;
    // the rest of what the kernel holds is then read past the socket's
    // buffer, straight into the framer's. At this size the socket keeps its
    // buffer's memory from read to read instead of allocating it anew each
    // time. While the receiver lags we stop reading, the socket stops at
    // this and TCP holds the instrument back.
    static constexpr qint64 DataSocketBufferSize = 16 * 1024;
    // Most bytes the command socket buffers for a reply; the instrument's
    // answers are short lines, anything beyond waits in the kernel.
    static constexpr qint64 CommandReadBufferSize = 64 * 1024;

    explicit TcpTransferThread(QObject *parent = nullptr);
    // Runs the disconnect once more and releases both sockets.
    ~TcpTransferThread() override;

public slots:
    void onConnectDevice(CONNECT_PARM_S para) override;
    void onDisconnectDevice() override;
    void onSendData(const QByteArray &byteArray, bool isRequest = false) override;
    void onReadData(QByteArray *byteArray) override;
    void onOpenDataPort();
    void resumeReceiving() override;

protected:
    // The data socket's bytes beyond its own buffer, from its descriptor.
    qint64 readLink(char *into, qint64 count) override;

private slots:
    void onSocketStateChanged(QAbstractSocket::SocketState state);
    // The instrument ended the packet stream (end of stream or error) while
    // the command port stays open: no frame can come, so the link ends now
    // rather than at the heartbeat.
    void onDataSocketStateChanged(QAbstractSocket::SocketState state);
    void onReadyRead();
    void onCommandReadyRead();
    void onReplyTimedOut();

private:
    // A query is text with a '?' in it: its answer is kept for the read that
    // follows, for at most ReadTimeoutMs, since most queries (the display
    // queries) are answered on the data port and never read here. Text that
    // arrives while no answer is expected is discarded.
    static bool isQuery(const QByteArray &command);
    void discardUnrequestedText();

    QString m_address;
    QTcpSocket *m_cmdSocket = nullptr;
    QTcpSocket *m_dataSocket = nullptr;
    QTimer *m_replyTimer = nullptr;
    bool m_replyExpected = false;
    // Set while the data port is connected and we have not asked it to close.
    bool m_dataPortOpen = false;
    LogThrottle m_discardLog;
};
