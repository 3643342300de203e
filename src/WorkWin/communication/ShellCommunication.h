#pragma once

#include "LogThrottle.h"

#include <QAbstractSocket>
#include <QJsonObject>
#include <QObject>

class QUdpSocket;

// A copy's end of the launcher link: one UDP socket on the loopback address
// that receives the shell's commands (one compact JSON object per datagram)
// and sends this copy's reports to the shell's published port.
class ShellCommunication : public QObject
{
    Q_OBJECT
public:
    // Reads the shell's port once from the shared settings file of the user.
    explicit ShellCommunication(QObject *parent = nullptr);
    // Same, from the given settings file.
    explicit ShellCommunication(const QString &sharedSettingsPath, QObject *parent = nullptr);

    // Port the socket is bound to; 0 when binding failed.
    quint16 localPort() const;
    // Shell port read at construction; 0 when the file or the key is missing.
    int shellPort() const { return m_shellPort; }

    // Sends the bytes unchanged as one datagram to the shell.
    void sendData(const QByteArray &data);

    // Parses one datagram; false for anything but a single valid JSON document.
    // A document whose top level is an array yields an empty object.
    static bool parseDatagram(const QByteArray &datagram, QJsonObject *message);

signals:
    void commandReceived(const QJsonObject &jsonObj);

private slots:
    void onReadyRead();
    void onSocketError(QAbstractSocket::SocketError error);

private:
    void setUp(const QString &sharedSettingsPath);
    bool acceptsSender(const class QHostAddress &address, quint16 port) const;

    QUdpSocket *m_socket = nullptr;
    int m_shellPort = -1;
    // Any local process can send here: dropped datagrams are reported sparingly.
    LogThrottle m_dropLog;
};
