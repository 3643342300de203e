#include "SocketSender.h"

#include <QSocketNotifier>
#include <QTcpSocket>

#include <cerrno>
#include <sys/socket.h>

SocketSender::SocketSender(QTcpSocket *socket) : QObject(socket), m_socket(socket)
{
    // Before the descriptor closes, or right after it closed under us: a
    // notifier left on it would watch whatever takes its number next.
    connect(socket, &QIODevice::aboutToClose, this, &SocketSender::discard);
    connect(socket, &QAbstractSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
        if (state != QAbstractSocket::ConnectedState)
            discard();
    });
}

SocketSender::~SocketSender() = default;

void SocketSender::send(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    m_queue.push_back(bytes);
    m_unsent += bytes.size();
    // Bytes queued before these wait for room: these follow them.
    if (m_queue.size() > 1)
        return;
    const qint64 taken = flush();
    if (taken <= 0)
        return;
    // Told from the event loop, as a socket tells of its writes: a receiver
    // that sends more in reply does not re-enter this call.
    m_unreported += taken;
    if (m_reportPending)
        return;
    m_reportPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_reportPending = false;
            const qint64 count = m_unreported;
            m_unreported = 0;
            if (count > 0)
                emit bytesWritten(count);
        },
        Qt::QueuedConnection);
}

void SocketSender::onWritable()
{
    const qint64 taken = flush();
    if (taken > 0)
        emit bytesWritten(taken);
}

qint64 SocketSender::flush()
{
    const qintptr descriptor = m_socket->socketDescriptor();
    if (descriptor < 0 || m_socket->state() != QAbstractSocket::ConnectedState) {
        discard();
        return 0;
    }
    qint64 taken = 0;
    while (!m_queue.empty()) {
        const QByteArray &first = m_queue.front();
        const ssize_t count = ::send(int(descriptor), first.constData() + m_sentOfFirst,
                                     size_t(first.size() - m_sentOfFirst), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                // The peer went away; the socket reports it when it reads.
                discard();
                return taken;
            }
            break;
        }
        taken += count;
        m_unsent -= count;
        m_sentOfFirst += count;
        if (m_sentOfFirst == first.size()) {
            m_queue.pop_front();
            m_sentOfFirst = 0;
        }
    }
    waitForRoom(!m_queue.empty());
    return taken;
}

void SocketSender::discard()
{
    m_queue.clear();
    m_sentOfFirst = 0;
    m_unsent = 0;
    if (m_writable) {
        // Possibly inside its own signal: let go of it later, watching nothing.
        m_writable->setEnabled(false);
        m_writable->deleteLater();
        m_writable = nullptr;
    }
}

void SocketSender::waitForRoom(bool waiting)
{
    if (waiting && !m_writable) {
        m_writable = new QSocketNotifier(m_socket->socketDescriptor(), QSocketNotifier::Write, this);
        connect(m_writable, &QSocketNotifier::activated, this, &SocketSender::onWritable);
    }
    if (m_writable)
        m_writable->setEnabled(waiting);
}
