/*
 * Translates the explorer's adapter calls into calls on FtpFileModel and its FTP client, and their
 * results back into adapter signals. Navigation, sorting and lookups go to the model; rename,
 * remove, mkdir and transfers go straight to the client and first require a login, which also
 * guarantees that client() isn't null. Calls that send a command return before its outcome is
 * known, which arrives through the two connections made in the constructor.
 */
#include "FtpFileModelAdapter.h"

#include "Ftp.h"
#include "FtpFileModel.h"

#include <QDebug>

namespace {
const QString HiddenEverywhere = QStringLiteral("lost+found");
const QString OnlyAtRoot = QStringLiteral("FileSave");
} // namespace

FtpFileModelAdapter::FtpFileModelAdapter(QObject *parent)
    : FileModelAdapter(parent)
    , m_model(new FtpFileModel(this))
{
    // The model reads this value when it connects, so it has to be set beforehand.
    m_model->setKeepAliveSeconds(KeepAliveSeconds);
    m_model->setNameRule(QStringLiteral("*"), false, {HiddenEverywhere});
    // At the root everything but this one name is hidden; the rule applies to "/" alone, not to
    // the folders below it.
    m_model->setNameRule(QStringLiteral("/"), true, {OnlyAtRoot});
    // The model updates itself before it passes a result on, so a slot on loggedIn may call get()
    // or put() straight away. Operations not named here change the listing at most and need no
    // signal.
    connect(m_model, &FtpFileModel::ftpFinished, this, [this](int op) {
        if (op == FtpOp::Login)
            emit loggedIn();
        else if (op == FtpOp::Download)
            emit getFinished(true);
        else if (op == FtpOp::Upload)
            emit putFinished(true);
    });
    connect(m_model, &FtpFileModel::ftpError, this, [this](int op, const QString &errText) {
        if (op == FtpOp::Login) {
            emit loginRefused(errText);
        } else if (op == FtpOp::Download) {
            // Stored before getFinished(false), so that a slot can ask lastGetTimedOut() for the
            // reason. A successful get leaves the value alone.
            m_lastGetTimedOut = m_model->client() && m_model->client()->downloadTimedOut();
            emit getFinished(false);
        } else if (op == FtpOp::Upload) {
            emit putFinished(false);
        }
    });
    connect(m_model, &FtpFileModel::currentPathChanged, this, &FileModelAdapter::currentPathChanged);
}

QAbstractItemModel *FtpFileModelAdapter::model() const { return m_model; }
QString FtpFileModelAdapter::currentPath() const { return m_model->currentPath(); }
void FtpFileModelAdapter::setCurrentPath(const QString &path) { m_model->cd(path); }
void FtpFileModelAdapter::enter(const QModelIndex &index) { m_model->cdRow(index); }
// The server resolves ".." against its working folder, so no parent path is worked out here.
void FtpFileModelAdapter::cdUp() { m_model->cd(QStringLiteral("..")); }

void FtpFileModelAdapter::rename(const QString &oldPath, const QString &newPath)
{
    if (oldPath.isEmpty() || newPath.isEmpty())
        return;
    if (!m_model->isLoggedIn()) {
        qDebug() << "FtpFileModelAdapter::rename() Error, FtpModel not connected!";
        return;
    }
    m_model->client()->rename(oldPath, newPath);
}

void FtpFileModelAdapter::rename(const QModelIndex &index, const QString &newName)
{
    // The name comes from the listing and is sent without a path, so it refers to the server's
    // working folder. An index without an entry gives an empty name and is ignored.
    const QString name = m_model->fileName(index);
    if (name.isEmpty())
        return;
    if (!m_model->isLoggedIn()) {
        qDebug() << "FtpFileModelAdapter::rename() Error, FtpModel not connected!";
        return;
    }
    m_model->client()->rename(name, newName);
}

void FtpFileModelAdapter::remove(const QModelIndexList &indexes)
{
    for (const QModelIndex &index : indexes)
        remove(index);
}

// Sends the bare name, for a file and a folder alike. The row is not taken out here: it disappears
// with the listing that follows.
void FtpFileModelAdapter::remove(const QModelIndex &index)
{
    const QString name = m_model->fileName(index);
    if (name.isEmpty())
        return;
    if (!m_model->isLoggedIn()) {
        qDebug() << "FtpFileModelAdapter::remove() Error, FtpModel not connected!";
        return;
    }
    m_model->client()->remove(name);
}

void FtpFileModelAdapter::mkdir(const QString &name)
{
    if (!m_model->isLoggedIn()) {
        qDebug() << "FtpFileModelAdapter::mkdir() Error, FtpModel not connected!";
        return;
    }
    m_model->client()->mkdir(name);
}

// The first value is true in every branch; only a file opened for replay fills in the second. An
// invalid index has the type "dir", and enter() then does nothing.
QPair<bool, QString> FtpFileModelAdapter::open(const QModelIndex &index, bool forReplay)
{
    if (m_model->fileType(index) == QLatin1String("dir")) {
        enter(index);
        return {true, QString()};
    }
    if (forReplay) {
        const QString path = m_model->filePath(index);
        qDebug() << "ReplayPath:" << path;
        // This is the path on the server; nothing is downloaded at this point.
        return {true, path};
    }
    qDebug() << "Ftp does not support 'open' opreation";
    return {true, QString()};
}

void FtpFileModelAdapter::refresh() { m_model->refresh(); }
void FtpFileModelAdapter::sort(int column, Qt::SortOrder order) { m_model->sort(column, order); }
QString FtpFileModelAdapter::fileType(const QModelIndex &index) const { return m_model->fileType(index); }
QString FtpFileModelAdapter::fileName(const QModelIndex &index) const { return m_model->fileName(index); }
QString FtpFileModelAdapter::filePath(const QModelIndex &index) const { return m_model->filePath(index); }

QString FtpFileModelAdapter::sizeText(const QModelIndex &index) const
{
    // Takes the text the table shows, so both always agree in format.
    return columnText(index, FtpFileModel::SizeColumn);
}

QString FtpFileModelAdapter::modifiedText(const QModelIndex &index) const
{
    return columnText(index, FtpFileModel::ModifiedColumn);
}

bool FtpFileModelAdapter::exists(const QString &name, const QString &folder) const
{
    return m_model->exists(name, folder);
}

void FtpFileModelAdapter::connectToServer(const QString &host, quint16 port, const QString &user,
                                          const QString &password)
{
    m_model->connectToServer(host, port, user, password);
}

void FtpFileModelAdapter::disconnectFromServer() { m_model->disconnectFromServer(); }

bool FtpFileModelAdapter::isConnectionOpen() const
{
    // Stays true after a refused login too, until disconnectFromServer() removes the client.
    return m_model->client() != nullptr;
}

void FtpFileModelAdapter::cancelDownload()
{
    // Needs only a client, not a login, and does nothing without one.
    if (m_model->client())
        m_model->client()->cancelDownload();
}

// False means that the download was not started, and without a login no getFinished follows. After
// true the outcome comes as getFinished.
bool FtpFileModelAdapter::get(const QString &remotePath, const QString &localFolder)
{
    if (!m_model->isLoggedIn()) {
        qDebug() << "FtpFileModelAdapter::get() Error, FtpModel not connected!";
        return false;
    }
    return m_model->client()->download(remotePath, localFolder);
}

// The counterpart of get(): remoteFolder is a folder and the file keeps its local name there. Its
// outcome comes as putFinished, after the model has asked for a new listing on success.
bool FtpFileModelAdapter::put(const QString &localFile, const QString &remoteFolder)
{
    if (!m_model->isLoggedIn()) {
        qDebug() << "FtpFileModelAdapter::put() Error, FtpModel not connected!";
        return false;
    }
    return m_model->client()->upload(localFile, remoteFolder);
}
