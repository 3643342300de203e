#pragma once

#include "FtpEntry.h"
#include "FtpProtocol.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QIODevice;
class QTcpSocket;

// One FTP control connection to a server in passive mode. Commands are
// queued and run one at a time; each gets an id, is announced by
// commandStarted and ends in exactly one commandFinished, also when the
// connection is lost, the server stops answering or the command is aborted.
// Data connections go to the control connection's peer, whatever address a
// PASV reply names, and names travel as the bytes of their Latin-1
// characters (the caller encodes them).
class FtpConnection : public QObject
{
    Q_OBJECT

public:
    enum State { Unconnected, Connecting, Connected, LoggedIn, Closing };
    Q_ENUM(State)
    // Numbered as the program's log names them (Ftp::commandName).
    enum Command {
        None = 0, SetTransferMode = 1, SetProxy = 2, ConnectToHost = 3, Login = 4, Close = 5, List = 6,
        Cd = 7, Get = 8, Put = 9, Remove = 10, Mkdir = 11, Rmdir = 12, Rename = 13, RawCommand = 14
    };
    Q_ENUM(Command)
    // TimedOut: the server sent nothing for FtpProtocol::replyTimeoutMs().
    enum Error { NoError, UnknownError, HostNotFound, ConnectionRefused, NotConnected, TimedOut };
    Q_ENUM(Error)

    explicit FtpConnection(QObject *parent = nullptr);
    ~FtpConnection() override;

    int connectToHost(const QString &host, quint16 port = 21);
    int login(const QString &user, const QString &password);
    int close();
    int cd(const QString &dir);
    int list(const QString &dir = QString());
    int mkdir(const QString &dir);
    int rmdir(const QString &dir);
    int remove(const QString &file);
    int rename(const QString &oldName, const QString &newName);
    int rawCommand(const QString &command);
    // Binary transfers of one file: get writes what arrives to the device,
    // put sends the device's contents; the device must be open.
    int get(const QString &file, QIODevice *device);
    int put(QIODevice *device, const QString &file);
    // Ends the running command and every queued one with an error.
    void abort();

    Command currentCommand() const;
    int currentId() const;
    State state() const { return m_state; }
    Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }

signals:
    void stateChanged(int state);
    void commandStarted(int id);
    void commandFinished(int id, bool error);
    void rawCommandReply(int replyCode, const QString &detail);
    void listInfo(const FtpEntry &entry);

private slots:
    void startNextCommand();

private:
    struct Request
    {
        int id = 0;
        Command command = None;
        QByteArray argument;
        QByteArray secondArgument;
        QPointer<QIODevice> device;
    };
    // Where a command stands between its replies.
    enum Step { Idle, AwaitGreeting, AwaitUser, AwaitPass, AwaitType, AwaitPassive, AwaitTransferStart,
                AwaitTransferEnd, AwaitRenameFrom, AwaitRenameTo, AwaitReply, AwaitQuit };

    int enqueue(Command command, const QByteArray &argument = {}, const QByteArray &secondArgument = {},
                QIODevice *device = nullptr);
    void sendLine(const QByteArray &line);
    void onControlReadyRead();
    void onControlConnected();
    void onControlDisconnected();
    void onControlError();
    void onDataError();
    void handleReply(int code, const QByteArray &text);
    void handleTransferReply(int code, const QByteArray &text);
    void openDataConnection(quint16 port);
    void onDataReadyRead();
    void onDataDisconnected();
    void onDataBytesWritten();
    void sendNextUploadChunk();
    void finishDataIfComplete();
    void readListLines(bool atEnd);
    void closeDataConnection();
    void onTimeout();
    void setState(State state);
    void finishCurrent(bool failed, const QString &errorText = {}, Error error = UnknownError);
    void failAll(const QString &errorText, Error error);
    void dropControlConnection();
    void restartTimeout();

    QTcpSocket *m_control = nullptr;
    QTcpSocket *m_data = nullptr;
    QTimer m_timeout;
    FtpProtocol::ReplyReader m_replies;
    Request m_current;          // the running command
    QList<Request> m_queue;     // commands waiting behind it
    bool m_running = false;
    bool m_finishing = false;   // commandFinished of m_current is being emitted
    bool m_startScheduled = false;
    Step m_step = Idle;
    State m_state = Unconnected;
    Error m_error = NoError;
    QString m_errorString;
    QString m_host;
    int m_nextId = 1;
    QByteArray m_listBuffer;
    bool m_transferReplyDone = false;
    bool m_dataClosed = false;
    bool m_transferFailed = false;
    QString m_transferError;
    bool m_uploadStarted = false;
};
