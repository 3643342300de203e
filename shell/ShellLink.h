#pragma once

#include "LogThrottle.h"

#include <QAbstractSocket>
#include <QJsonObject>
#include <QObject>
#include <QVector>

class QUdpSocket;

// The shell's end of the launcher link: one UDP socket on 127.0.0.1. Datagrams
// are accepted only from the copies' published ports; each accepted datagram
// that holds one JSON document is reported with the index of the sending copy.
class ShellLink : public QObject
{
    Q_OBJECT
public:
    explicit ShellLink(QObject *parent = nullptr);

    bool bind();
    QString errorString() const;
    quint16 localPort() const;

    // Ports of the copies, position = copy index.
    void setChildPorts(const QVector<quint16> &ports);
    const QVector<quint16> &childPorts() const { return m_childPorts; }

    void sendToChild(int copyIndex, const QByteArray &datagram);
    // The message, serialised compactly, to every copy in index order.
    void broadcast(const QJsonObject &message);

signals:
    void messageReceived(int copyIndex, const QJsonObject &message);

private slots:
    void onReadyRead();
    void onSocketError(QAbstractSocket::SocketError error);

private:
    QUdpSocket *m_socket;
    QVector<quint16> m_childPorts;
    // Any local process can send here: dropped datagrams are reported sparingly.
    LogThrottle m_dropLog;
};
