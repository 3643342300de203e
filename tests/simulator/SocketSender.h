#pragma once

#include <QByteArray>
#include <QObject>

#include <deque>

class QSocketNotifier;
class QTcpSocket;

// Sends one connection's bytes as an instrument's link does: from the memory
// they were handed in (shared, never copied in user space), straight to the
// socket's descriptor, in order and whole. What the kernel does not take at
// once waits here and goes on when the socket can take more, so a slow reader
// holds the sender back through TCP.
//
// Every byte written on the connection must go through its sender, or the
// order between the two would be lost. Lives in the socket's thread.
class SocketSender : public QObject
{
    Q_OBJECT

public:
    explicit SocketSender(QTcpSocket *socket);
    ~SocketSender() override;

    void send(const QByteArray &bytes);
    // Bytes handed in and not yet taken by the kernel.
    qint64 unsent() const { return m_unsent; }

signals:
    // The kernel took `count` more bytes.
    void bytesWritten(qint64 count);

private:
    void onWritable();
    // Writes what the kernel takes now; returns how much it took.
    qint64 flush();
    // Drops what is left, as when the connection went away.
    void discard();
    void waitForRoom(bool waiting);

    QTcpSocket *m_socket;
    QSocketNotifier *m_writable = nullptr;
    std::deque<QByteArray> m_queue;
    // Bytes of the queue's first array already taken.
    qint64 m_sentOfFirst = 0;
    qint64 m_unsent = 0;
    // Taken within send(), not yet told.
    qint64 m_unreported = 0;
    bool m_reportPending = false;
};
