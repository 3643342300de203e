/*
 * Runs queued FTP commands as a state machine driven by socket signals and a timer. enqueue files
 * a request, startNextCommand sends its first line, and handleReply uses m_step to judge each
 * server reply and either send the next line or end the command. Transfers add a second socket,
 * and such a command succeeds once both the final reply and the end of the data have been seen, in
 * either order. Endings pass through finishCurrent, which emits the result and schedules the next
 * request from the event loop. When the connection is lost, dropControlConnection comes first and
 * finishCurrent or failAll then answers the commands.
 */
#include "FtpConnection.h"

#include <QDate>
#include <QIODevice>
#include <QLoggingCategory>
#include <QTcpSocket>

// The protocol trace: off unless a logging rule turns it on; the password of
// a login is never written.
Q_LOGGING_CATEGORY(ftpProtocol, "zento.ftp.protocol", QtWarningMsg)

namespace {

// Both the size of one read from the local file and the mark of unsent bytes at which reading
// pauses, so the socket buffers less than 128 KiB of an upload.
constexpr int UploadChunkSize = 64 * 1024;
constexpr int ReplyCodeServiceClosing = 421;

// The command line's start for the commands answered by one reply; a raw
// command is sent as it is.
QByteArray singleReplyVerb(FtpConnection::Command command)
{
    // The verbs carry their trailing space because the argument is appended directly; the empty
    // default leaves a raw command unchanged.
    switch (command) {
    case FtpConnection::Cd:
        return "CWD ";
    case FtpConnection::Mkdir:
        return "MKD ";
    case FtpConnection::Rmdir:
        return "RMD ";
    case FtpConnection::Remove:
        return "DELE ";
    default:
        return QByteArray();
    }
}

// A 3xx reply such as 331 is neither positive nor preliminary, so each step that expects one has
// to test for it by number.
bool isPositive(int code) { return code >= 200 && code < 300; }
bool isPreliminary(int code) { return code >= 100 && code < 200; }

QString replyText(int code, const QByteArray &text)
{
    return QString::number(code) + QLatin1Char(' ') + QString::fromUtf8(text);
}

} // namespace

FtpConnection::FtpConnection(QObject *parent)
    : QObject(parent)
    , m_control(new QTcpSocket(this))
{
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, &FtpConnection::onTimeout);
    connect(m_control, &QTcpSocket::connected, this, &FtpConnection::onControlConnected);
    connect(m_control, &QTcpSocket::readyRead, this, &FtpConnection::onControlReadyRead);
    connect(m_control, &QTcpSocket::disconnected, this, &FtpConnection::onControlDisconnected);
    connect(m_control, &QAbstractSocket::errorOccurred, this, &FtpConnection::onControlError);
}

FtpConnection::~FtpConnection()
{
    // Owners are not told about commands that die with the connection object.
    blockSignals(true);
    closeDataConnection();
    m_control->abort();
}

int FtpConnection::connectToHost(const QString &host, quint16 port)
{
    m_host = host;
    // The port travels as decimal text in the second argument, 21 as "21", and is turned back into
    // a number when the command starts.
    return enqueue(ConnectToHost, host.toUtf8(), QByteArray::number(port));
}

int FtpConnection::login(const QString &user, const QString &password)
{
    return enqueue(Login, user.toLatin1(), password.toLatin1());
}

int FtpConnection::close() { return enqueue(Close); }
int FtpConnection::cd(const QString &dir) { return enqueue(Cd, dir.toLatin1()); }
int FtpConnection::list(const QString &dir) { return enqueue(List, dir.toLatin1()); }
int FtpConnection::mkdir(const QString &dir) { return enqueue(Mkdir, dir.toLatin1()); }
int FtpConnection::rmdir(const QString &dir) { return enqueue(Rmdir, dir.toLatin1()); }
int FtpConnection::remove(const QString &file) { return enqueue(Remove, file.toLatin1()); }

int FtpConnection::rename(const QString &oldName, const QString &newName)
{
    return enqueue(Rename, oldName.toLatin1(), newName.toLatin1());
}

int FtpConnection::rawCommand(const QString &command) { return enqueue(RawCommand, command.toLatin1()); }
int FtpConnection::get(const QString &file, QIODevice *device) { return enqueue(Get, file.toLatin1(), {}, device); }
int FtpConnection::put(QIODevice *device, const QString &file) { return enqueue(Put, file.toLatin1(), {}, device); }

void FtpConnection::abort()
{
    if (!m_running && m_queue.isEmpty())
        return;
    // A command cut off in the middle leaves replies in flight that would be
    // taken for the next command's: the control connection cannot be reused.
    if (m_running)
        dropControlConnection();
    failAll(tr("Operation aborted"), UnknownError);
}

// The command stays readable while commandFinished is being emitted, although m_running is already
// false, so a slot can still ask which command ended. currentId works the same way.
FtpConnection::Command FtpConnection::currentCommand() const
{
    return (m_running || m_finishing) ? m_current.command : None;
}

int FtpConnection::currentId() const
{
    return (m_running || m_finishing) ? m_current.id : 0;
}

int FtpConnection::enqueue(Command command, const QByteArray &argument, const QByteArray &secondArgument,
                           QIODevice *device)
{
    Request request;
    request.id = m_nextId++;
    request.command = command;
    request.argument = argument;
    request.secondArgument = secondArgument;
    request.device = device;
    m_queue.append(request);
    // While a command runs nothing is scheduled here, because finishCurrent does it.
    // m_startScheduled keeps several calls in a row from posting several starts.
    if (!m_running && !m_startScheduled) {
        // Started from the event loop, so the caller holds the id before
        // commandStarted names it.
        m_startScheduled = true;
        QMetaObject::invokeMethod(this, &FtpConnection::startNextCommand, Qt::QueuedConnection);
    }
    return request.id;
}

void FtpConnection::startNextCommand()
{
    m_startScheduled = false;
    // The queue can have been emptied by failAll after this call was posted.
    if (m_running || m_queue.isEmpty())
        return;
    m_current = m_queue.takeFirst();
    m_running = true;
    // The previous command's error stays readable until this point.
    m_error = NoError;
    m_errorString.clear();
    emit commandStarted(m_current.id);
    // A slot on commandStarted may have called abort, which has already finished this command;
    // sending its line now would put an unowned reply on the connection.
    if (!m_running)
        return;

    switch (m_current.command) {
    case ConnectToHost:
        // Ends any earlier connection and discards its half-read replies. The state must then
        // leave Unconnected before the socket connects, since onControlError ignores errors in
        // that state.
        dropControlConnection();
        setState(Connecting);
        m_step = AwaitGreeting;
        restartTimeout();
        m_control->connectToHost(QString::fromUtf8(m_current.argument), m_current.secondArgument.toUShort());
        return;
    case Close:
        // Closing a connection that is already down counts as success.
        if (m_state == Unconnected) {
            finishCurrent(false);
            return;
        }
        setState(Closing);
        m_step = AwaitQuit;
        sendLine("QUIT");
        return;
    default:
        break;
    }

    if (m_state != Connected && m_state != LoggedIn) {
        finishCurrent(true, tr("Not connected"), NotConnected);
        return;
    }
    // The device is held by a QPointer, so it also reads as null when the file object was deleted
    // while the request waited in the queue.
    if ((m_current.command == Get || m_current.command == Put) && !m_current.device) {
        finishCurrent(true, tr("No local file for the transfer"));
        return;
    }
    switch (m_current.command) {
    case Login:
        m_step = AwaitUser;
        sendLine("USER " + m_current.argument);
        break;
    case Cd:
    case Mkdir:
    case Rmdir:
    case Remove:
    case RawCommand:
        m_step = AwaitReply;
        sendLine(singleReplyVerb(m_current.command) + m_current.argument);
        break;
    case Rename:
        m_step = AwaitRenameFrom;
        sendLine("RNFR " + m_current.argument);
        break;
    case List:
    case Get:
    case Put:
        // The three data commands share one path: TYPE, then PASV, then LIST, RETR or STOR, each
        // sent after the reply to the one before.
        m_step = AwaitType;
        sendLine("TYPE I");
        break;
    default:
        finishCurrent(true, tr("Unknown command"));
        break;
    }
}

void FtpConnection::sendLine(const QByteArray &line)
{
    qCDebug(ftpProtocol) << "->" << FtpProtocol::traceForm(line);
    restartTimeout();
    m_control->write(line + "\r\n");
}

void FtpConnection::onControlConnected()
{
    // Commands are short lines each waiting for its reply: sent at once,
    // not held back to be merged with the next.
    m_control->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    restartTimeout();
}

void FtpConnection::onControlReadyRead()
{
    restartTimeout();
    m_replies.append(m_control->readAll());
    // One read may hold several replies or part of one. Complete replies are handled in order, and
    // the rest stays in m_replies for the next read.
    for (;;) {
        const FtpProtocol::ReplyReader::Result result = m_replies.next();
        if (result == FtpProtocol::ReplyReader::NeedMore)
            return;
        if (result == FtpProtocol::ReplyReader::Malformed) {
            // After a malformed reply the start of the next one is unknown, so the connection is
            // given up.
            dropControlConnection();
            failAll(tr("The server sent a malformed or overlong reply"), UnknownError);
            return;
        }
        qCDebug(ftpProtocol) << "<-" << m_replies.code() << m_replies.text().left(200);
        handleReply(m_replies.code(), m_replies.text());
        // Handling the reply may have dropped the connection and cleared m_replies, which leaves
        // nothing to go on with.
        if (m_state == Unconnected)
            return;
    }
}

void FtpConnection::handleReply(int code, const QByteArray &text)
{
    // With no command running a reply has no owner and is ignored, except 421, by which the server
    // announces that it is closing the connection.
    if (!m_running) {
        if (code == ReplyCodeServiceClosing) {
            dropControlConnection();
            failAll(replyText(code, text), UnknownError);
        }
        return;
    }
    switch (m_step) {
    case AwaitGreeting:
        // A 120 greeting means the server will be ready later, so the wait goes on for the 220.
        if (isPreliminary(code))
            return;
        if (code == 220) {
            setState(Connected);
            finishCurrent(false);
        } else {
            dropControlConnection();
            finishCurrent(true, replyText(code, text), ConnectionRefused);
        }
        return;
    case AwaitUser:
        // 331 or 332 asks for the password. Other codes fall through and are judged like the reply
        // to PASS: 230 logs in without a password, while 530 fails and leaves the state as it was,
        // so another login can follow.
        if (code == 331 || code == 332) {
            m_step = AwaitPass;
            sendLine("PASS " + m_current.secondArgument);
            return;
        }
        Q_FALLTHROUGH();
    case AwaitPass:
        if (isPositive(code)) {
            setState(LoggedIn);
            finishCurrent(false);
        } else {
            finishCurrent(true, replyText(code, text));
        }
        return;
    case AwaitRenameFrom:
        if (code == 350) {
            m_step = AwaitRenameTo;
            sendLine("RNTO " + m_current.secondArgument);
        } else {
            finishCurrent(true, replyText(code, text));
        }
        return;
    case AwaitReply:
        if (m_current.command == RawCommand)
            emit rawCommandReply(code, QString::fromLatin1(text));
        Q_FALLTHROUGH();
    case AwaitRenameTo:
        if (isPreliminary(code))
            return;
        // Codes from 400 up are failures and the rest pass, including 3xx: 257 after MKD succeeds,
        // 550 fails with the server's text.
        finishCurrent(code >= 400, code >= 400 ? replyText(code, text) : QString());
        return;
    case AwaitType:
        if (!isPositive(code)) {
            finishCurrent(true, replyText(code, text));
            return;
        }
        m_step = AwaitPassive;
        sendLine("PASV");
        return;
    case AwaitPassive: {
        // Port 0 stands for no usable port, whether the code was not 227 or the text gave none.
        const quint16 port = code == 227 ? FtpProtocol::passivePort(text) : 0;
        if (port == 0) {
            finishCurrent(true, replyText(code, text));
            return;
        }
        // The data socket starts connecting before the transfer command is sent. Connecting is
        // asynchronous, so the server's 150 may come before or after the socket is up.
        openDataConnection(port);
        m_step = AwaitTransferStart;
        if (m_current.command == List)
            sendLine(m_current.argument.isEmpty() ? QByteArray("LIST") : "LIST " + m_current.argument);
        else if (m_current.command == Get)
            sendLine("RETR " + m_current.argument);
        else
            sendLine("STOR " + m_current.argument);
        return;
    }
    // Both steps are judged alike, so a final reply is accepted even if no preliminary one came
    // first.
    case AwaitTransferStart:
    case AwaitTransferEnd:
        handleTransferReply(code, text);
        return;
    case AwaitQuit:
        dropControlConnection();
        finishCurrent(false);
        return;
    case Idle:
        return;
    }
}

void FtpConnection::handleTransferReply(int code, const QByteArray &text)
{
    if (isPreliminary(code)) {
        m_step = AwaitTransferEnd;
        if (m_current.command == Put) {
            m_uploadStarted = true;
            sendNextUploadChunk();
        }
        return;
    }
    // A refusal ends the command without waiting for the data socket. An earlier local or data
    // error is reported in place of the reply, which may be just its consequence, as when the
    // server answers 426 because this side closed the data connection.
    if (code >= 400) {
        closeDataConnection();
        finishCurrent(true, m_transferFailed ? m_transferError : replyText(code, text));
        return;
    }
    // The final reply can overtake the last data bytes, so the command ends here only if the data
    // side is closed too.
    m_transferReplyDone = true;
    finishDataIfComplete();
}

void FtpConnection::openDataConnection(quint16 port)
{
    // Flags and buffers are reset for each transfer, so a listing cut short leaves nothing behind
    // for the next one.
    closeDataConnection();
    m_listBuffer.clear();
    m_transferReplyDone = false;
    m_dataClosed = false;
    m_transferFailed = false;
    m_transferError.clear();
    m_uploadStarted = false;
    m_data = new QTcpSocket(this);
    connect(m_data, &QTcpSocket::readyRead, this, &FtpConnection::onDataReadyRead);
    connect(m_data, &QTcpSocket::disconnected, this, &FtpConnection::onDataDisconnected);
    connect(m_data, &QTcpSocket::bytesWritten, this, &FtpConnection::onDataBytesWritten);
    connect(m_data, &QTcpSocket::connected, this, &FtpConnection::sendNextUploadChunk);
    connect(m_data, &QAbstractSocket::errorOccurred, this, &FtpConnection::onDataError);
    // Only the port of the reply is taken: the data goes to the server the
    // control connection reached, never to an address the server names.
    m_data->connectToHost(m_control->peerAddress(), port);
}

void FtpConnection::onDataReadyRead()
{
    if (!m_data)
        return;
    restartTimeout();
    if (m_current.command == List) {
        m_listBuffer.append(m_data->readAll());
        readListLines(false);
        return;
    }
    if (m_current.command != Get)
        return;
    const QByteArray bytes = m_data->readAll();
    if (m_transferFailed)
        return;
    // A short write counts as a failure too, since the rest of the block would be missing from the
    // file.
    if (!m_current.device || m_current.device->write(bytes) != bytes.size()) {
        // The local side cannot take the file: stop the data and let the
        // server's final reply end the command as failed.
        m_transferFailed = true;
        m_transferError = m_current.device ? m_current.device->errorString() : tr("The local file was closed");
        closeDataConnection();
        m_dataClosed = true;
        finishDataIfComplete();
    }
}

// Takes complete lines from m_listBuffer and keeps an unfinished tail for the next call. With
// "a\nb\nc" buffered, a and b are parsed and c waits; at the end of the data c is taken as a line
// as well.
void FtpConnection::readListLines(bool atEnd)
{
    const QDate today = QDate::currentDate();
    int start = 0;
    for (;;) {
        int end = m_listBuffer.indexOf('\n', start);
        if (end < 0) {
            if (!atEnd || start >= m_listBuffer.size())
                break;
            end = m_listBuffer.size();
        }
        // Leaves start at the overlong line, so it remains in the buffer and the size check after
        // the loop fails the transfer.
        if (end - start > FtpProtocol::MaxLineLength)
            break;
        QByteArray line = m_listBuffer.mid(start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        FtpEntry entry;
        if (!FtpProtocol::parseListLine(line, today, &entry))
            continue;
        if (entry.name() == QLatin1String(".") || entry.name() == QLatin1String(".."))
            continue;
        emit listInfo(entry);
        // A slot on listInfo may have aborted the listing. The leftover buffer does no harm, as
        // openDataConnection clears it.
        if (!m_running || m_current.command != List)
            return;
    }
    // A last line without a newline puts start one past the end: with 3 bytes left, start becomes
    // 4 and qMin removes 3.
    m_listBuffer.remove(0, qMin(start, m_listBuffer.size()));
    // This also catches a line that never ends, so the buffer cannot grow without limit.
    if (m_listBuffer.size() > FtpProtocol::MaxLineLength && !m_transferFailed) {
        m_transferFailed = true;
        m_transferError = tr("The server sent an overlong listing line");
        m_listBuffer.clear();
        closeDataConnection();
        m_dataClosed = true;
        finishDataIfComplete();
    }
}

void FtpConnection::onDataDisconnected()
{
    if (!m_data)
        return;
    // Bytes may still sit in the socket when it reports the disconnect; they must be read before
    // finishDataIfComplete can close it.
    if (m_current.command == List) {
        m_listBuffer.append(m_data->readAll());
        readListLines(true);
    } else if (m_current.command == Get) {
        onDataReadyRead();
    }
    m_dataClosed = true;
    finishDataIfComplete();
}

void FtpConnection::onDataError()
{
    // The server closing the data connection is the normal end of a download or listing, and
    // onDataDisconnected deals with it.
    if (!m_data || m_data->error() == QAbstractSocket::RemoteHostClosedError)
        return;
    // The first error is kept, as later ones may merely follow from it.
    if (!m_transferFailed) {
        m_transferFailed = true;
        m_transferError = m_data->errorString();
    }
    closeDataConnection();
    m_dataClosed = true;
    finishDataIfComplete();
}

void FtpConnection::onDataBytesWritten()
{
    // Data progress restarts the timer, so a long upload does not time out while the control
    // connection is silent.
    restartTimeout();
    sendNextUploadChunk();
}

// Called on the preliminary reply, on connecting and after each write. Sending needs both the
// reply and the connection, so whichever comes later starts it, and bytesWritten keeps it going.
void FtpConnection::sendNextUploadChunk()
{
    if (!m_data || m_current.command != Put || !m_uploadStarted
        || m_data->state() != QAbstractSocket::ConnectedState)
        return;
    QIODevice *device = m_current.device;
    if (!device) {
        m_transferFailed = true;
        m_transferError = tr("The local file was closed");
        closeDataConnection();
        m_dataClosed = true;
        return;
    }
    // With 70000 bytes unsent nothing is read yet; with 60000 another block is added. This keeps a
    // large file from piling up in memory.
    if (m_data->bytesToWrite() >= UploadChunkSize)
        return;
    const QByteArray chunk = device->read(UploadChunkSize);
    // An empty read means the end of the file or a read error, and atEnd tells them apart. After
    // an error the command ends as failed even if the server confirms the transfer.
    if (chunk.isEmpty()) {
        if (!device->atEnd()) {
            m_transferFailed = true;
            m_transferError = device->errorString();
        }
        // Closing the connection tells the server that the file is complete. While bytes are
        // unsent it is put off: the next bytesWritten leads back here.
        if (m_data->bytesToWrite() == 0)
            m_data->disconnectFromHost();
        return;
    }
    m_data->write(chunk);
}

void FtpConnection::finishDataIfComplete()
{
    if (!m_running || !m_transferReplyDone || !m_dataClosed)
        return;
    closeDataConnection();
    finishCurrent(m_transferFailed, m_transferError);
}

void FtpConnection::closeDataConnection()
{
    if (!m_data)
        return;
    QTcpSocket *data = m_data;
    // The member is cleared and the signals cut before abort, so that its disconnected signal
    // cannot re-enter the handlers. deleteLater is needed because this may run inside one of the
    // socket's own signals.
    m_data = nullptr;
    data->disconnect(this);
    data->abort();
    data->deleteLater();
}

void FtpConnection::onControlDisconnected()
{
    // dropControlConnection sets the state before it aborts the socket, so a disconnect caused by
    // this side stops here.
    if (m_state == Unconnected)
        return;
    // A server may hang up without answering QUIT, and that still counts as a successful close.
    const bool quitting = m_running && m_step == AwaitQuit;
    dropControlConnection();
    if (quitting)
        finishCurrent(false);
    else
        failAll(tr("Connection closed by the server"), UnknownError);
}

void FtpConnection::onControlError()
{
    const QAbstractSocket::SocketError socketError = m_control->error();
    // A close by the server also raises disconnected, and onControlDisconnected answers the
    // commands then.
    if (socketError == QAbstractSocket::RemoteHostClosedError || m_state == Unconnected)
        return;
    Error error = UnknownError;
    QString text = m_control->errorString();
    if (socketError == QAbstractSocket::ConnectionRefusedError) {
        error = ConnectionRefused;
        text = tr("Connection refused to host %1").arg(m_host);
    } else if (socketError == QAbstractSocket::HostNotFoundError) {
        error = HostNotFound;
        text = tr("Host %1 not found").arg(m_host);
    }
    dropControlConnection();
    failAll(text, error);
}

void FtpConnection::onTimeout()
{
    // Traffic can restart the timer while no command runs; silence on an idle connection is no
    // error.
    if (!m_running)
        return;
    dropControlConnection();
    failAll(tr("Connection timed out: the server sent nothing for %1 ms").arg(FtpProtocol::replyTimeoutMs()),
            TimedOut);
}

void FtpConnection::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void FtpConnection::finishCurrent(bool failed, const QString &errorText, Error error)
{
    if (!m_running)
        return;
    m_timeout.stop();
    closeDataConnection();
    // Cleared before the signal, so a second finish of the same command from a slot does nothing
    // and a slot may queue new commands.
    m_running = false;
    m_step = Idle;
    m_error = failed ? error : NoError;
    m_errorString = failed ? errorText : QString();
    m_finishing = true;
    emit commandFinished(m_current.id, failed);
    m_finishing = false;
    // If a slot ran a nested event loop, the next command may already be running; m_current is
    // then its request and must not be cleared.
    if (!m_running) {
        m_current = Request();
        if (!m_queue.isEmpty() && !m_startScheduled) {
            m_startScheduled = true;
            QMetaObject::invokeMethod(this, &FtpConnection::startNextCommand, Qt::QueuedConnection);
        }
    }
}

void FtpConnection::failAll(const QString &errorText, Error error)
{
    // With command 5 running and 6 and 7 waiting, the signals are: 5 finished, 6 started, 6
    // finished, 7 started, 7 finished.
    finishCurrent(true, errorText, error);
    // Every waiting command is answered too, in order, each with its start.
    const QList<Request> waiting = m_queue;
    // Emptied before the loop, so commands that slots queue during it are not failed with the
    // others but wait for startNextCommand.
    m_queue.clear();
    for (const Request &request : waiting) {
        m_current = request;
        m_running = true;
        emit commandStarted(request.id);
        finishCurrent(true, errorText, error);
    }
}

// Does not finish the running command; callers do that afterwards, so slots on commandFinished
// already see Unconnected.
void FtpConnection::dropControlConnection()
{
    m_timeout.stop();
    closeDataConnection();
    m_replies.clear();
    const State before = m_state;
    // Set before abort, whose disconnected signal would otherwise be taken for a lost connection
    // and fail the commands with the wrong text.
    m_state = Unconnected;
    m_control->abort();
    if (before != Unconnected)
        emit stateChanged(Unconnected);
}

void FtpConnection::restartTimeout()
{
    m_timeout.start(FtpProtocol::replyTimeoutMs());
}
