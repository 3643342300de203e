#include "TcpTransferThread.h"

#include <QDebug>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <sys/socket.h>

TcpTransferThread::TcpTransferThread(QObject *parent) : DataTransferThread(parent)
{
    qRegisterMetaType<QAbstractSocket::SocketState>("QAbstractSocket::SocketState");
}

TcpTransferThread::~TcpTransferThread()
{
    onDisconnectDevice();
    delete m_cmdSocket;
    delete m_dataSocket;
    delete m_replyTimer;
}

void TcpTransferThread::onConnectDevice(CONNECT_PARM_S para)
{
    if (!m_cmdSocket) {
        m_cmdSocket = new QTcpSocket;
        m_cmdSocket->setReadBufferSize(CommandReadBufferSize);
        connect(m_cmdSocket, &QAbstractSocket::stateChanged, this, &TcpTransferThread::onSocketStateChanged);
        connect(m_cmdSocket, &QIODevice::readyRead, this, &TcpTransferThread::onCommandReadyRead);
        m_replyTimer = new QTimer;
        m_replyTimer->setSingleShot(true);
        m_replyTimer->setInterval(ReadTimeoutMs);
        connect(m_replyTimer, &QTimer::timeout, this, &TcpTransferThread::onReplyTimedOut);
    }
    m_replyTimer->stop();
    m_replyExpected = false;
    m_address = para.address;
    m_cmdSocket->connectToHost(m_address, CommandPort, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    if (m_cmdSocket->waitForConnected(ConnectTimeoutMs))
        qDebug() << "5026 port connect success!";
    else
        qWarning() << "5026 port connect failed: " << m_cmdSocket->errorString();
}

void TcpTransferThread::onSocketStateChanged(QAbstractSocket::SocketState state)
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    qDebug() << "Socket state changed, state = " << state << "port = " << (socket ? socket->peerPort() : 0);
    if (state == QAbstractSocket::UnconnectedState)
        emit stateChanged(IODeviceInterface::Unconnected);
    else if (state == QAbstractSocket::ConnectedState)
        emit stateChanged(IODeviceInterface::Connected);
}

void TcpTransferThread::onOpenDataPort()
{
    if (!m_dataSocket) {
        m_dataSocket = new QTcpSocket;
        m_dataSocket->setReadBufferSize(DataSocketBufferSize);
        connect(m_dataSocket, &QIODevice::readyRead, this, &TcpTransferThread::onReadyRead);
        connect(m_dataSocket, &QAbstractSocket::stateChanged, this, &TcpTransferThread::onDataSocketStateChanged);
    }
    QThread::msleep(DataPortDelayMs);
    // Buffered: opened unbuffered, the socket now and then stopped telling of
    // new bytes, and the frames stopped for good.
    m_dataSocket->connectToHost(m_address, DataPort, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    if (m_dataSocket->waitForConnected(ConnectTimeoutMs)) {
        qDebug() << "5027 port connect success!";
        m_dataPortOpen = true;
        return;
    }
    qWarning() << "5027 port connect failed: " << m_dataSocket->errorString();
    onDisconnectDevice();
}

void TcpTransferThread::onDataSocketStateChanged(QAbstractSocket::SocketState state)
{
    if (state != QAbstractSocket::UnconnectedState || !m_dataPortOpen)
        return;
    m_dataPortOpen = false;
    qWarning() << "5027 port closed by the instrument:" << m_dataSocket->errorString() << "; the link ends";
    // Closing the command port reports the link lost, as when the instrument drops it.
    onDisconnectDevice();
}

void TcpTransferThread::onReadyRead()
{
    // What the socket buffered goes first, each packet straight into its
    // array; then what follows it in the kernel. The socket tells of the
    // next bytes itself: it watches the descriptor while its buffer has room,
    // and emptying the buffer gives it room again.
    while (m_dataSocket && canReceive()) {
        const bool read = m_dataSocket->bytesAvailable() > 0 ? receiveFrom(m_dataSocket, ReadChunkSize)
                                                              : receiveFromLink(ReadChunkSize);
        if (!read)
            return;
    }
}

qint64 TcpTransferThread::readLink(char *into, qint64 count)
{
    // Bytes the socket buffered come before these: read only past an empty buffer.
    if (!m_dataSocket || m_dataSocket->state() != QAbstractSocket::ConnectedState || m_dataSocket->bytesAvailable() > 0)
        return -1;
    const int descriptor = int(m_dataSocket->socketDescriptor());
    if (descriptor < 0)
        return -1;
    for (;;) {
        const ssize_t got = ::recv(descriptor, into, size_t(count), MSG_DONTWAIT);
        if (got > 0)
            return got;
        // The end of the stream, or an error: left for the socket to find
        // and report on its next notice.
        if (got == 0)
            return -1;
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
}

void TcpTransferThread::resumeReceiving()
{
    // Packets framed before the wait go first, then what the socket holds.
    receivePacket();
    onReadyRead();
}

void TcpTransferThread::onCommandReadyRead()
{
    if (!m_replyExpected)
        discardUnrequestedText();
}

void TcpTransferThread::onReplyTimedOut()
{
    // Nobody read the answer in time: what waits and what follows is unrequested.
    m_replyExpected = false;
    discardUnrequestedText();
}

void TcpTransferThread::discardUnrequestedText()
{
    const QByteArray text = m_cmdSocket->readAll();
    if (text.isEmpty() || !m_discardLog.allow())
        return;
    qWarning() << "Discarded unrequested text on the 5026 port:"
               << PacketFramer::describeBytes(text.constData(), text.size()) << "and"
               << m_discardLog.heldBack() << "more reads since the last report";
}

bool TcpTransferThread::isQuery(const QByteArray &command)
{
    return command.contains('?');
}

void TcpTransferThread::onSendData(const QByteArray &byteArray, bool isRequest)
{
    if (!m_cmdSocket)
        return;
    // Packets answer the periodic request on the data port; only a query
    // sent for a read leaves its answer on this one.
    if (!isRequest && isQuery(byteArray)) {
        discardUnrequestedText();
        m_replyExpected = true;
        m_replyTimer->start();
    }
    if (!isRequest)
        qDebug() << "Send data = " << loggable(byteArray);
    const qint64 written = m_cmdSocket->write(byteArray);
    if (written != byteArray.size())
        qWarning() << "Tcp send data error, data = " << loggable(byteArray)
                   << "Tcp write count = " << written << ", error = " << m_cmdSocket->errorString();
}

void TcpTransferThread::onReadData(QByteArray *byteArray)
{
    if (!m_cmdSocket)
        return;
    m_replyExpected = true;
    if (m_cmdSocket->bytesAvailable() == 0)
        m_cmdSocket->waitForReadyRead(ReadTimeoutMs);
    *byteArray = m_cmdSocket->readAll();
    m_replyExpected = false;
    m_replyTimer->stop();
}

void TcpTransferThread::onDisconnectDevice()
{
    m_dataPortOpen = false;
    if (m_cmdSocket && m_cmdSocket->state() == QAbstractSocket::ConnectedState)
        onSendData(QByteArray(LeaveRemoteCommand), false);
    if (m_dataSocket) {
        m_dataSocket->disconnectFromHost();
        qDebug() << "Disconnect 5027 port from host!";
    }
    if (m_cmdSocket) {
        m_cmdSocket->flush();
        m_cmdSocket->disconnectFromHost();
        qDebug() << "Disconnect 5026 port from host!";
    }
}
