/*
 * Exchanges datagrams with the shell process over one UDP socket on the loopback address. setUp
 * binds the socket and reads the shell's port once, and that port then decides both where sendData
 * sends and whose datagrams are accepted. Incoming data passes the sender check first and the JSON
 * check second, and what passes both leaves as commandReceived.
 */
#include "ShellCommunication.h"

#include "PlainIniFormat.h"
#include "ZentoPaths.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QMessageBox>
#include <QNetworkDatagram>
#include <QSettings>
#include <QUdpSocket>

namespace {
const char kPortGroup[] = "Port";
const char kShellPortKey[] = "mainProcessPort";
}

ShellCommunication::ShellCommunication(QObject *parent)
    : QObject(parent)
{
    setUp(ZentoPaths::sharedSettingsFile());
}

ShellCommunication::ShellCommunication(const QString &sharedSettingsPath, QObject *parent)
    : QObject(parent)
{
    setUp(sharedSettingsPath);
}

void ShellCommunication::setUp(const QString &sharedSettingsPath)
{
    m_socket = new QUdpSocket(this);
    m_shellPort = -1;

    // Loopback only: no other machine can steer this copy.
    if (!m_socket->bind(QHostAddress(QHostAddress::LocalHost), 0)) {
        qWarning() << "Launcher link: cannot bind:" << m_socket->errorString();
        QMessageBox::critical(nullptr, tr("Socket Error"), m_socket->errorString(), QMessageBox::Ok);
    }

    QSettings shared(sharedSettingsPath, PlainIniFormat::format());
    shared.beginGroup(QLatin1String(kPortGroup));
    // A missing key or a value that is not a number gives 0, which sendData and acceptsSender both
    // take to mean that there is no shell.
    m_shellPort = shared.value(QLatin1String(kShellPortKey), 0).toInt();
    shared.endGroup();

    connect(m_socket, &QUdpSocket::readyRead, this, &ShellCommunication::onReadyRead);
    connect(m_socket, &QAbstractSocket::errorOccurred,
            this, &ShellCommunication::onSocketError);
}

quint16 ShellCommunication::localPort() const
{
    // The socket is bound with port 0, which lets the system pick a free port, so the number can
    // only be asked for after binding.
    return m_socket->state() == QAbstractSocket::BoundState ? m_socket->localPort() : 0;
}

void ShellCommunication::sendData(const QByteArray &data)
{
    if (m_shellPort <= 0)
        return;
    m_socket->writeDatagram(data, QHostAddress(QHostAddress::LocalHost), quint16(m_shellPort));
}

bool ShellCommunication::parseDatagram(const QByteArray &datagram, QJsonObject *message)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(datagram, &error);
    // On failure the caller's object is left as it was.
    if (error.error != QJsonParseError::NoError)
        return false;
    *message = document.object();
    return true;
}

bool ShellCommunication::acceptsSender(const QHostAddress &address, quint16 port) const
{
    // Address and port must both match, and without a shell port no datagram is accepted.
    return m_shellPort > 0 && address.isLoopback() && port == quint16(m_shellPort);
}

void ShellCommunication::onReadyRead()
{
    // One readyRead can stand for several datagrams, so the queue is drained. A refused datagram
    // has already been taken from the queue, so continue moves on to the next one.
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        if (!acceptsSender(datagram.senderAddress(), quint16(datagram.senderPort()))) {
            if (m_dropLog.allow())
                qWarning() << "Launcher link: dropped a datagram from" << datagram.senderAddress().toString()
                           << datagram.senderPort() << "and" << m_dropLog.heldBack() << "more since the last report";
            continue;
        }
        QJsonObject message;
        if (!parseDatagram(datagram.data(), &message)) {
            if (m_dropLog.allow())
                qWarning() << "Launcher link: dropped a datagram that is not one JSON document, and"
                           << m_dropLog.heldBack() << "more since the last report";
            continue;
        }
        emit commandReceived(message);
    }
}

void ShellCommunication::onSocketError(QAbstractSocket::SocketError error)
{
    // A modal box here would freeze a hidden copy whenever the shell has gone
    // (the kernel reports the unreachable port as an error of this socket).
    qWarning() << "Launcher link: socket error" << error << m_socket->errorString();
}
