/*
 * Runs file operations over one FtpConnection and reports each outcome through finished, error or
 * the listing signals. Listings and removals wait in queues whose first entry is the one in
 * progress and stays there until it is answered. A removal or download first walks the remote tree
 * with an FtpRecursiveListHelper, then handles the found items one at a time, each result starting
 * the next step. onCommandFinished is the hub that routes command results, using stored command
 * ids to tell its own requests from stale ones.
 */
#include "Ftp.h"

#include "FtpConnection.h"
#include "FtpDownloadHelper.h"
#include "FtpRecursiveListHelper.h"

#include <QDir>

#include <QDebug>
#include <QTime>

namespace {

constexpr const char *KeepAliveCommand = "PWD";
const QString NoSuchFileText = QStringLiteral("No such file or directory");
const QString CannotCreateDirectoryText = QStringLiteral("Can not create directory:");
const QString DownloadErrorText = QStringLiteral("download error");
const QString CurrentDirectorySuffix = QStringLiteral(" is the current directory");
constexpr int ReplyCodePathName = 257;
constexpr int MillisecondsPerSecond = 1000;

// The path of a 257 reply that starts with a quoted name: everything up to
// the closing quote, a doubled quote standing for one; what follows (" is the
// current directory", with or without a full stop, or other words) is not
// part of it.
bool quotedPath(const QString &text, QString *path)
{
    if (!text.startsWith(QLatin1Char('"')))
        return false;
    QString name;
    for (int i = 1; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('"')) {
            name += text.at(i);
            continue;
        }
        // A doubled quote is one literal quote, so "a""b" gives a"b; the extra step of i skips the
        // second one.
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
            name += QLatin1Char('"');
            ++i;
            continue;
        }
        *path = name;
        return true;
    }
    // No closing quote: path is left untouched and the caller uses its looser trimming.
    return false;
}

} // namespace

Ftp::Ftp(QObject *parent)
    : QObject(parent)
    , m_ftp(new FtpConnection(this))
    , m_currentPath(QStringLiteral("/"))
{
    // Registration lets these types pass through queued signal connections.
    qRegisterMetaType<FtpEntry>();
    qRegisterMetaType<QList<FtpEntry>>();
    qRegisterMetaType<FtpFileInfo>();
    qRegisterMetaType<QList<FtpFileInfo>>();
    m_keepAliveTimer.setObjectName(QStringLiteral("keepAliveTimer"));
    // The timer is a member, yet having a parent is harmless: it is destroyed before the QObject
    // base deletes its children and leaves their list then. The parent makes it follow this object
    // to another thread.
    m_keepAliveTimer.setParent(this);
    connectSignals();
}

Ftp::~Ftp()
{
    // The owner is gone or going: nothing of the teardown is reported.
    blockSignals(true);
    close();
}

void Ftp::connectSignals()
{
    // The reply to this command also passes through onWorkingFolderReply, so a keep-alive
    // refreshes m_currentPath as well.
    connect(&m_keepAliveTimer, &QTimer::timeout, this, [this] { m_ftp->rawCommand(QString::fromLatin1(KeepAliveCommand)); });
    connect(m_ftp, &FtpConnection::stateChanged, this, [](int state) {
        qDebug() << "QFtp state changed:" << state << QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    });
    connect(m_ftp, &FtpConnection::commandStarted, this,
            [this](int id) { qDebug() << "QFtp start:" << commandName(m_ftp->currentCommand()) << id; });
    connect(m_ftp, &FtpConnection::commandFinished, this, &Ftp::onCommandFinished);
    connect(m_ftp, &FtpConnection::rawCommandReply, this, &Ftp::onWorkingFolderReply);
    connect(m_ftp, &FtpConnection::listInfo, this, &Ftp::onListInfo);
    connect(m_ftp, &FtpConnection::stateChanged, this, &Ftp::onStateChanged);
}

void Ftp::connectToHost(const QString &host, quint16 port, const QString &user, const QString &password)
{
    // User and password are only stored here; the login is sent by onCommandFinished once the
    // connection succeeds.
    m_ftp->connectToHost(host, port);
    m_host = host;
    m_port = port;
    m_user = user;
    m_password = password;
    dropListingQueue();
    // Removals of the old session are answered rather than forgotten.
    const int droppedRemovals = m_toBeRemoved.size();
    m_toBeRemoved.clear();
    m_removeList.clear();
    // Both lists are already empty, so a slot that answers the error by calling remove() starts a
    // fresh removal at once instead of queueing behind an old one.
    for (int i = 0; i < droppedRemovals; ++i)
        emit error(FtpOp::Remove, QString());
}

void Ftp::close()
{
    m_ftp->abort();
    m_ftp->close();
    if (m_downloadHelper) {
        m_downloadHelper->abort();
        m_downloadHelper->deleteLater();
        m_downloadHelper = nullptr;
    }
    m_keepAliveTimer.stop();
}

void Ftp::cd(const QString &path)
{
    m_ftp->cd(toFtpName(path));
}

void Ftp::list(const QString &path, qint64 *id)
{
    PathRequest request;
    request.path = toFtpName(absolutePath(path));
    // A caller that passes no id leaves the request's id at 0 and is answered by the signals
    // without an id; the counter is raised first so that numbered requests stay distinct from it.
    if (id) {
        ++m_listIdCounter;
        request.id = int(m_listIdCounter);
        *id = m_listIdCounter;
    }
    m_toBeListed.append(request);
    // Only a request that finds the queue empty starts itself; the others are started by
    // finishListing.
    if (m_toBeListed.size() == 1)
        startListing();
}

void Ftp::mkdir(const QString &path)
{
    if (path.isEmpty())
        return;
    // While a removal is waiting or running, the folder is not made and no signal is sent.
    if (!m_toBeRemoved.isEmpty() || !m_removeList.isEmpty()) {
        qDebug() << "Warnning,ftp is removing!";
        return;
    }
    m_ftp->mkdir(toFtpName(path));
}

void Ftp::rename(const QString &oldName, const QString &newName)
{
    if (oldName.isEmpty() || newName.isEmpty())
        return;
    m_ftp->rename(toFtpName(oldName), toFtpName(newName));
}

void Ftp::remove(const QString &path)
{
    if (path.isEmpty())
        return;
    // The path is kept as given and turned into its wire form only when each found item is
    // deleted.
    m_toBeRemoved.append(PathRequest{0, path});
    if (m_toBeRemoved.size() == 1)
        startRemove();
}

bool Ftp::download(const QString &remotePath, const QString &localFolder)
{
    if (remotePath.isEmpty())
        return false;
    m_downloadTimedOut = false;
    // An empty folder means the current directory. One trailing slash is cut because localDirFor
    // adds its own, but a lone "/" must stay.
    m_localFolder = localFolder.isEmpty() ? QStringLiteral(".") : localFolder;
    if (m_localFolder != QLatin1String("/") && m_localFolder.endsWith(QLatin1Char('/')))
        m_localFolder.chop(1);
    // A new download replaces a walk still under way; onDownloadListed compares the sender, so the
    // old walk's result is ignored until it is deleted.
    if (m_downloadLister)
        m_downloadLister->deleteLater();
    m_downloadLister = new FtpRecursiveListHelper(this, this);
    connect(m_downloadLister, &FtpRecursiveListHelper::listed, this, &Ftp::onDownloadListed);
    m_downloadLister->start(remotePath);
    // True means only that the walk has begun; success or failure comes later as a signal.
    return true;
}

bool Ftp::upload(const QString &localFile, const QString &remoteFolder)
{
    if (localFile.isEmpty())
        return false;
    return downloadHelper()->upload(localFile, absolutePath(remoteFolder));
}

void Ftp::cancelDownload()
{
    if (m_downloadLister) {
        // The walk lives until the event loop deletes it, so it is disconnected first and can no
        // longer start a download.
        m_downloadLister->disconnect(this);
        m_downloadLister->deleteLater();
        m_downloadLister = nullptr;
    }
    downloadHelper()->cancelDownload();
}

void Ftp::setKeepAliveInterval(int seconds)
{
    // With an interval of 0 the timer is not started at login.
    m_keepAliveTimer.setInterval(seconds * MillisecondsPerSecond);
}

// Resolves against the server folder last reported. With "/a" current, "b/" gives "/a/b", "/x/"
// gives "/x" and an empty path gives "/a". One trailing slash is removed at most.
QString Ftp::absolutePath(const QString &path) const
{
    if (path == QLatin1String("/"))
        return path;
    if (path.isEmpty())
        return m_currentPath;
    QString resolved = path;
    if (resolved.endsWith(QLatin1Char('/')))
        resolved.chop(1);
    if (resolved.startsWith(QLatin1Char('/')))
        return resolved;
    // The root already ends in a slash; adding another would give "//b".
    if (m_currentPath == QLatin1String("/"))
        return m_currentPath + resolved;
    return m_currentPath + QLatin1Char('/') + resolved;
}

// "/a/b/" gives "/a" and "/a" gives "/". A name without a slash leaves the parent empty, which
// absolutePath turns into the current folder.
QString Ftp::parentPath(const QString &path) const
{
    if (path == QLatin1String("/"))
        return path;
    QString trimmed = path.trimmed();
    if (trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    const int slash = trimmed.lastIndexOf(QLatin1Char('/'));
    QString parent;
    if (slash == 0)
        parent = QStringLiteral("/");
    else if (slash > 0)
        parent = trimmed.left(slash);
    return absolutePath(parent);
}

QString Ftp::hostAndPort() const
{
    return m_host + QLatin1Char(':') + QString::number(m_port);
}

QString Ftp::userInfo() const
{
    return m_user + QLatin1Char(':') + m_password;
}

QString Ftp::commandName(int command)
{
    // The command's number is the index, so the order must match FtpConnection::Command. The 15
    // entries cover 0 to 14; other numbers give an empty string.
    static const char *const names[] = {"None", "SetTransferMode", "", "ConnectToHost", "Login", "Close", "List",
                                        "Cd", "Get", "Put", "Remove", "Mkdir", "Rmdir", "Rename", "RawCommand"};
    if (command < 0 || command >= int(sizeof(names) / sizeof(names[0])))
        return QString();
    return QString::fromLatin1(names[command]);
}

QString Ftp::toFtpName(const QString &name)
{
    // Each UTF-8 byte becomes one character, so "é" turns into two. fromFtpName reverses this, and
    // a name must pass through each conversion once or it is garbled.
    return QString::fromLatin1(name.toUtf8());
}

QString Ftp::fromFtpName(const QString &wireName)
{
    return QString::fromUtf8(wireName.toLatin1());
}

void Ftp::onCommandFinished(int id, bool err)
{
    const FtpConnection::Command command = m_ftp->currentCommand();
    if (err)
        qDebug() << "QFtp finish:" << commandName(command) << id << "ERR:" << m_ftp->errorString();
    else
        qDebug() << "QFtp finish:" << commandName(command) << id << "OK";

    QString droppedPath;
    // Done before the switch because the Mkdir error carries the first dropped listing's path; it
    // is empty when no listing was queued.
    if (err && (command == FtpConnection::Mkdir || command == FtpConnection::Rename))
        droppedPath = dropListingQueue();

    switch (command) {
    case FtpConnection::ConnectToHost:
        if (err) {
            emit error(FtpOp::Connect, m_ftp->errorString());
        } else {
            m_ftp->login(m_user, m_password);
            emit finished(FtpOp::Connect);
        }
        break;
    case FtpConnection::Login:
        if (err) {
            emit error(FtpOp::Login, m_ftp->errorString());
        } else {
            emit finished(FtpOp::Login);
            // Keep-alive commands begin only after a successful login.
            if (m_keepAliveTimer.interval() != 0)
                m_keepAliveTimer.start();
        }
        break;
    case FtpConnection::List:
        if (id != m_listCommandId) {
            // A listing already answered when its queue was dropped.
            qDebug() << "Warinning m_toBeListed is empty!";
            break;
        }
        finishListing(err);
        break;
    case FtpConnection::Cd:
        if (err) {
            emit error(FtpOp::Cd, m_ftp->errorString());
        } else {
            emit finished(FtpOp::Cd);
            // The folder itself is taken from the server's reply, not from the path sent, so
            // m_currentPath is still the old one when finished(Cd) is emitted. The stored id tells
            // this query from a keep-alive, which uses the same command.
            m_pwdId = m_ftp->rawCommand(QString::fromLatin1(KeepAliveCommand));
        }
        break;
    case FtpConnection::Remove:
    case FtpConnection::Rmdir:
        onRemoveItemFinished(err);
        break;
    case FtpConnection::Mkdir:
        if (err)
            emit error(FtpOp::Mkdir, droppedPath);
        else
            emit finished(FtpOp::Mkdir);
        break;
    case FtpConnection::Rename:
        if (err)
            emit error(FtpOp::Rename, m_ftp->errorString());
        else
            emit finished(FtpOp::Rename);
        break;
    case FtpConnection::RawCommand:
        if (id == m_pwdId) {
            if (err)
                emit error(FtpOp::Pwd, m_ftp->errorString());
            else
                emit finished(FtpOp::Pwd);
        } else {
            qDebug() << "QFtp finish: KEEP ALIVE!";
        }
        break;
    default:
        break;
    }
}

void Ftp::onStateChanged(int state)
{
    qDebug() << "@Ftp state changed to:" << state;
    if (m_ftp->error() != FtpConnection::NoError)
        qDebug() << "@Ftp error:" << m_ftp->error() << m_ftp->errorString();
}

void Ftp::onWorkingFolderReply(int replyCode, const QString &detail)
{
    if (replyCode != ReplyCodePathName)
        return;
    const QString text = fromFtpName(detail);
    QString path;
    if (!quotedPath(text, &path)) {
        // Handles replies not fully quoted: both "/a with no closing quote and /a" is the current
        // directory come out as /a.
        path = text;
        if (path.startsWith(QLatin1Char('"')))
            path.remove(0, 1);
        if (path.endsWith(QLatin1Char('"')))
            path.chop(1);
        const QString quotedSuffix = QLatin1Char('"') + CurrentDirectorySuffix;
        if (path.endsWith(quotedSuffix))
            path.chop(quotedSuffix.size());
    }
    m_currentPath = path;
    qDebug() << "QFtp finish:" << "PWD" << m_currentPath;
}

void Ftp::onListInfo(const FtpEntry &entry)
{
    // Entries of a dropped listing, or of one this object did not start, must not mix into the
    // current result; 0 means no listing is running.
    if (m_listCommandId == 0 || m_ftp->currentId() != m_listCommandId)
        return;
    FtpEntry decoded = entry;
    decoded.setName(fromFtpName(entry.name()));
    m_listResult.append(decoded);
}

void Ftp::startListing()
{
    // Needs a non-empty queue. The request stays at the front while it runs, which keeps list()
    // from starting a second one.
    m_listResult.clear();
    m_listCommandId = m_ftp->list(m_toBeListed.first().path);
}

void Ftp::finishListing(bool failed)
{
    // Reset before the answer goes out, so that a slot may safely tell a running listing from a
    // finished one through a new list() call.
    m_listCommandId = 0;
    if (m_toBeListed.isEmpty()) {
        qDebug() << "Warinning m_toBeListed is empty!";
        return;
    }
    const PathRequest head = m_toBeListed.takeFirst();
    answerListing(head, failed);
    m_listResult.clear();
    // A slot called by answerListing may have put a request in the emptied queue and started it
    // already; the id check keeps it from starting twice.
    if (!m_toBeListed.isEmpty() && m_listCommandId == 0)
        startListing();
}

void Ftp::answerListing(const PathRequest &request, bool failed)
{
    if (failed) {
        if (request.id == 0)
            emit listError();
        else
            emit listErrorWithId(request.id);
    } else if (request.id == 0) {
        emit listFinished(m_listResult);
    } else {
        emit listFinishedWithId(request.id, m_listResult);
    }
}

// Empties the listing queue, answering each dropped request with its error
// (a walk waiting for one would otherwise never end), and gives the first
// one's absolute path.
QString Ftp::dropListingQueue()
{
    if (m_toBeListed.isEmpty())
        return QString();
    // The deferred answers work on this copy, because the queue itself is emptied now and may hold
    // new requests by the time they run.
    const QList<PathRequest> dropped = m_toBeListed;
    m_toBeListed.clear();
    m_listResult.clear();
    // With the id at 0, entries and the result still arriving for the running command are ignored.
    m_listCommandId = 0;
    const QString firstPath = fromFtpName(dropped.first().path);
    // The Mkdir or Rename error that names the first path comes first.
    QMetaObject::invokeMethod(this, [this, dropped] {
        for (const PathRequest &request : dropped)
            answerListing(request, true);
    }, Qt::QueuedConnection);
    return firstPath;
}

void Ftp::startRemove()
{
    // This can run inside the old walk's own listed signal, by way of endRemoveRoot, so the sender
    // must not be deleted on the spot.
    if (m_removeLister)
        m_removeLister->deleteLater();
    m_removeLister = new FtpRecursiveListHelper(this, this);
    connect(m_removeLister, &FtpRecursiveListHelper::listed, this, &Ftp::onRemoveListed);
    m_removeLister->start(m_toBeRemoved.first().path);
}

void Ftp::onRemoveListed(const QList<FtpFileInfo> &allFiles)
{
    // A walk since replaced may still report; its list would belong to another path.
    if (sender() != m_removeLister)
        return;
    // A walk that did not reach everything could delete a folder's contents
    // and then fail on the folder: nothing is removed instead.
    if (allFiles.isEmpty() || m_removeLister->failed()) {
        emit error(FtpOp::Remove, QString());
        endRemoveRoot();
        return;
    }
    m_removeList = allFiles;
    removeItem();
}

void Ftp::removeItem()
{
    // Works from the end, which needs folders listed before their contents: for /a, /a/b, /a/b/c
    // the order is c, b, a, so each folder is empty when its turn comes. The item stays listed
    // until its result arrives.
    const FtpFileInfo &item = m_removeList.last();
    if (item.isDir)
        m_ftp->rmdir(toFtpName(item.path));
    else
        m_ftp->remove(toFtpName(item.path));
}

void Ftp::onRemoveItemFinished(bool err)
{
    // connectToHost may have cleared the list while a delete was under way; its result then has
    // nothing to update.
    if (m_removeList.isEmpty())
        return;
    const FtpFileInfo item = m_removeList.takeLast();
    if (err) {
        qDebug() << "Remove failed:" << item.path << "left:" << m_removeList.size();
        // The first failure gives up the rest of this tree, but endRemoveRoot still goes on to the
        // next queued path.
        m_removeList.clear();
        emit error(FtpOp::Remove, QString());
        endRemoveRoot();
        return;
    }
    if (!m_removeList.isEmpty()) {
        removeItem();
        return;
    }
    qDebug() << "removed" << item.path;
    // The finished path is still at the front of the queue, so a remove() called from a slot only
    // appends and endRemoveRoot starts it.
    emit finished(FtpOp::Remove);
    endRemoveRoot();
}

void Ftp::endRemoveRoot()
{
    // A slot may have emptied the queue through connectToHost just before.
    if (!m_toBeRemoved.isEmpty())
        m_toBeRemoved.removeFirst();
    if (!m_toBeRemoved.isEmpty())
        startRemove();
}

FtpDownloadHelper *Ftp::downloadHelper()
{
    // Created on first use, so the connections below are made once per helper.
    if (m_downloadHelper)
        return m_downloadHelper;
    m_downloadHelper = new FtpDownloadHelper(this, this);
    connect(m_downloadHelper, &FtpDownloadHelper::downloadFinished, this, [this] {
        // The finished file was left at the head of the list; dropping it lets downloadNext move
        // on.
        if (!m_downloadList.isEmpty())
            m_downloadList.removeFirst();
        downloadNext();
    });
    connect(m_downloadHelper, &FtpDownloadHelper::downloadError, this, [this](const QString &err) {
        // Recorded before the error is emitted, so slots already see the new value.
        m_downloadTimedOut = m_downloadHelper->lastDownloadTimedOut();
        emit error(FtpOp::Download, err);
        m_downloadList.clear();
    });
    connect(m_downloadHelper, &FtpDownloadHelper::uploadFinished, this, [this] { emit finished(FtpOp::Upload); });
    connect(m_downloadHelper, &FtpDownloadHelper::uploadError, this,
            [this](const QString &err) { emit error(FtpOp::Upload, err); });
    return m_downloadHelper;
}

void Ftp::onDownloadListed(const QList<FtpFileInfo> &allFiles)
{
    if (sender() != m_downloadLister)
        return;
    // A walk that failed half way would be fetched as if it were complete.
    if (m_downloadLister->failed()) {
        m_downloadList.clear();
        m_downloadTimedOut = m_ftp->error() == FtpConnection::TimedOut;
        emit error(FtpOp::Download, allFiles.isEmpty() ? NoSuchFileText : DownloadErrorText);
        return;
    }
    m_downloadList = allFiles;
    if (m_downloadList.isEmpty()) {
        emit error(FtpOp::Download, NoSuchFileText);
        return;
    }
    // The base is the parent of the walk's first entry, so the downloaded folder keeps its own
    // name locally.
    m_downloadBase = parentPath(m_downloadList.first().path);
    downloadNext();
}

QString Ftp::localDirFor(const QString &remotePath) const
{
    if (remotePath == QLatin1String("/"))
        return m_localFolder;
    // For a download of /a/b into D the base is /a: /a/b/c.txt leaves "/b/c.txt", and the result
    // is D//b, where the doubled slash counts as one.
    const QString rest = remotePath.mid(m_downloadBase.size());
    const int slash = rest.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return m_localFolder;
    return m_localFolder + QLatin1Char('/') + rest.left(slash);
}

// Names come from the server: whatever they hold, nothing is made or
// written outside the folder the user chose.
bool Ftp::liesInLocalFolder(const QString &localPath) const
{
    // Cleaning resolves ".." before comparing: under /d, the path /d/../x becomes /x and is
    // refused. The slash added below keeps /d2 from passing as part of /d.
    const QString folder = QDir::cleanPath(QDir(m_localFolder).absolutePath());
    const QString path = QDir::cleanPath(QDir(m_localFolder).absoluteFilePath(localPath));
    return path == folder || path.startsWith(folder == QLatin1String("/") ? folder : folder + QLatin1Char('/'));
}

void Ftp::downloadNext()
{
    // Folders are made in this loop without waiting; the first file ends it, and the helper's
    // downloadFinished signal calls back in for the rest.
    while (!m_downloadList.isEmpty()) {
        const FtpFileInfo item = m_downloadList.first();
        const QString localDir = localDirFor(item.path);
        const QString name = item.path.split(QLatin1Char('/')).last();
        if (!liesInLocalFolder(localDir + QLatin1Char('/') + name)) {
            qWarning() << "Download Error, a remote name leads outside the local folder:" << item.path;
            failDownload(DownloadErrorText);
            return;
        }
        if (!item.isDir) {
            if (!downloadHelper()->download(item.path, localDir))
                failDownload(DownloadErrorText);
            return;
        }
        // The remote root has no last name part, and its local folder is the chosen one, so
        // nothing is made.
        if (!name.isEmpty()) {
            const QString made = localDir + QLatin1Char('/') + name;
            // mkpath also succeeds for a folder that already exists, so repeating a download into
            // the same place works.
            if (!QDir(localDir).mkpath(name) || !QFileInfo(made).isDir()) {
                qDebug() << "Download Error, can not mkdir" << name << "in" << localDir;
                failDownload(CannotCreateDirectoryText + name);
                return;
            }
            qDebug() << made << "Download OK";
        }
        m_downloadList.removeFirst();
    }
    emit finished(FtpOp::Download);
}

void Ftp::failDownload(const QString &text)
{
    // Cleared before the error is emitted, so no slot finds leftovers of the failed download.
    m_downloadList.clear();
    emit error(FtpOp::Download, text);
}
