/*
 * Carries datagrams between the shell and its copies over one UDP socket. A copy is known purely
 * by its port: the position of that port in the list is the copy index, both for sending and for
 * recognising a sender. bind() has to succeed before anything arrives, since it connects the
 * slots, and setChildPorts() has to follow, because with an empty list each incoming datagram is
 * dropped.
 */
#include "ShellLink.h"

#include "Command.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkDatagram>
#include <QUdpSocket>

ShellLink::ShellLink(QObject *parent)
    : QObject(parent)
    , m_socket(new QUdpSocket(this))
{
}

bool ShellLink::bind()
{
    // Loopback only: nothing outside this machine can reach the shell.
    if (!m_socket->bind(QHostAddress(QHostAddress::LocalHost), 0))
        return false;
    connect(m_socket, &QUdpSocket::readyRead, this, &ShellLink::onReadyRead, Qt::UniqueConnection);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &ShellLink::onSocketError,
            Qt::UniqueConnection);
    return true;
}

QString ShellLink::errorString() const
{
    return m_socket->errorString();
}

// Useful after bind(), which asks for port 0 and so lets the system pick a free one.
quint16 ShellLink::localPort() const
{
    return m_socket->localPort();
}

void ShellLink::setChildPorts(const QVector<quint16> &ports)
{
    m_childPorts = ports;
}

void ShellLink::sendToChild(int copyIndex, const QByteArray &datagram)
{
    // A port of 0 is skipped like an index out of range: with the ports {5001, 0, 5003} a
    // broadcast reaches copies 0 and 2.
    if (copyIndex < 0 || copyIndex >= m_childPorts.size() || m_childPorts.at(copyIndex) == 0)
        return;
    m_socket->writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), m_childPorts.at(copyIndex));
}

void ShellLink::broadcast(const QJsonObject &message)
{
    const QByteArray datagram = Command::serialise(message);
    for (int index = 0; index < m_childPorts.size(); ++index)
        sendToChild(index, datagram);
}

void ShellLink::onReadyRead()
{
    // Drains the queue, because readyRead is not emitted again while an earlier datagram is left
    // unread.
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        const quint16 senderPort = quint16(datagram.senderPort());
        // Port 0 is ruled out before the search, or it would match a copy whose entry is 0.
        const int copyIndex = senderPort == 0 ? -1 : m_childPorts.indexOf(senderPort);
        if (copyIndex < 0 || !datagram.senderAddress().isLoopback()) {
            if (m_dropLog.allow())
                qWarning() << "Launcher link: dropped a datagram from" << datagram.senderAddress().toString()
                           << senderPort << "and" << m_dropLog.heldBack() << "more since the last report";
            continue;
        }
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(datagram.data(), &error);
        if (error.error != QJsonParseError::NoError) {
            if (m_dropLog.allow())
                qWarning() << "Launcher link: dropped malformed JSON from copy" << copyIndex << error.errorString()
                           << "and" << m_dropLog.heldBack() << "more drops since the last report";
            continue;
        }
        // object() is empty when the document is a JSON array, so receivers must cope with an
        // object without keys.
        emit messageReceived(copyIndex, document.object());
    }
}

void ShellLink::onSocketError(QAbstractSocket::SocketError)
{
    qDebug() << "Socket error: " << m_socket->errorString();
}
