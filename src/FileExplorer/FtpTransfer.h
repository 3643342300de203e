#pragma once

#include <QObject>
#include <QString>

class FtpConnection;
class QIODevice;

// One file moved between the PC and the FTP server on a connection of its
// own: connect, log in, binary passive RETR or STOR, quit. Ends in exactly
// one finished signal, unless it is aborted first.
class FtpTransfer : public QObject
{
    Q_OBJECT

public:
    enum Direction { Download, Upload };

    FtpTransfer(const QString &host, quint16 port, const QString &user, const QString &password,
                QObject *parent = nullptr);

    // The device must be open and live until finished; wireName is the
    // remote path as it travels (one Latin-1 character per byte).
    void start(Direction direction, const QString &wireName, QIODevice *device);
    // Stops the transfer at once; no finished signal follows.
    void abort();
    bool isRunning() const { return m_running; }
    // Whether the last failure was the server falling silent.
    bool timedOut() const { return m_timedOut; }

signals:
    // errorText is empty on success; it never carries the password.
    void finished(bool failed, const QString &errorText);

private:
    void onCommandFinished(int id, bool failed);
    void end(bool failed, const QString &errorText);

    FtpConnection *m_connection;
    QString m_host;
    quint16 m_port;
    QString m_user;
    QString m_password;
    Direction m_direction = Download;
    QString m_wireName;
    QIODevice *m_device = nullptr;
    int m_connectId = 0;
    int m_loginId = 0;
    int m_transferId = 0;
    bool m_running = false;
    bool m_timedOut = false;
};
