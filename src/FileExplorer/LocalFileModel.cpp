/*
 * Adds icons, a current folder, the trash and background copying to the file system model.
 * Navigation goes through setCurrentPath(), which resets the model and announces the folder.
 * copy() and move() share start(), which runs the work on a pool thread; the watchers then report
 * the end in the model's own thread. Each of the two has its own watcher and busy flag, so one
 * copy and one move can run side by side.
 */
#include "LocalFileModel.h"

#include "FileEntryKind.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent>

LocalFileModel::LocalFileModel(QObject *parent)
    : QFileSystemModel(parent)
{
    connect(&m_copyWorker, &Watcher::finished, this, [this] {
        const LocalFileTransfer::Result result = m_copyWorker.result();
        // Cleared before the signal, so that a receiver can start the next copy at once.
        m_copyBusy = false;
        logEnd(result);
        emit copyFinished(result.ok, result.failedPath, result.reason);
    });
    connect(&m_moveWorker, &Watcher::finished, this, [this] {
        const LocalFileTransfer::Result result = m_moveWorker.result();
        m_moveBusy = false;
        logEnd(result);
        emit moveFinished(result.ok, result.failedPath, result.reason);
    });
}

LocalFileModel::~LocalFileModel()
{
    // The workers touch only the file system; they are let finish.
    m_copyWorker.waitForFinished();
    m_moveWorker.waitForFinished();
}

QVariant LocalFileModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DecorationRole && index.column() == 0) {
        // Folders are checked first, so a folder named "a.txt" keeps the folder icon.
        if (isDir(index))
            return FileEntryKind::icon(QStringLiteral("dir"));
        const QString name = fileName(index).toLower();
        for (const char *suffix : {"jpg", "csv", "txt"})
            if (name.endsWith(QLatin1Char('.') + QLatin1String(suffix)))
                return FileEntryKind::icon(QLatin1String(suffix));
        return FileEntryKind::icon(QStringLiteral("file"));
    }
    // Column 1 is the size, which QFileSystemModel aligns to the right.
    if (role == Qt::TextAlignmentRole && index.column() == 1)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return QFileSystemModel::data(index, role);
}

bool LocalFileModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role == Qt::EditRole && index.column() == 0) {
        const QString name = value.toString().trimmed();
        // An edited name may not begin or end with a dot: ".a" and "a." are refused, "a.txt"
        // passes. The rename() methods do not check this.
        if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char('.')))
            return false;
        return QFileSystemModel::setData(index, name, role);
    }
    return QFileSystemModel::setData(index, value, role);
}

void LocalFileModel::setCurrentPath(const QString &path)
{
    // The reset makes views drop the indexes they hold. It comes before index(path), so the folder
    // is looked up after it.
    beginResetModel();
    endResetModel();
    // "." stands for a refresh: the path stays, and the signal lets listeners fetch rootIndex()
    // again.
    if (path == QLatin1String(".")) {
        emit currentPathChanged(m_currentPath);
        return;
    }
    const QModelIndex folder = index(path);
    // QFileSystemModel counts an invalid index as a folder, which lets the empty path above the
    // root through. A plain file changes nothing and gives no signal.
    if (!isDir(folder))
        return;
    m_currentPath = path;
    setRootPath(path);
    emit currentPathChanged(path);
}

void LocalFileModel::enter(const QModelIndex &index)
{
    setCurrentPath(filePath(index));
}

void LocalFileModel::cdUp()
{
    // "/home/user" leads to "/home", and from there to the empty path.
    const int slash = m_currentPath.lastIndexOf(QLatin1Char('/'));
    setCurrentPath(slash < 0 ? QString() : m_currentPath.left(slash));
}

void LocalFileModel::refresh()
{
    setCurrentPath(QStringLiteral("."));
}

QModelIndex LocalFileModel::rootIndex() const
{
    return index(m_currentPath);
}

QString LocalFileModel::fileType(const QModelIndex &index) const
{
    // The validity check is needed because isDir() is true for an invalid index.
    return FileEntryKind::typeKey(fileName(index), isDir(index) && index.isValid());
}

bool LocalFileModel::exists(const QString &name, const QString &folder) const
{
    return QFileInfo::exists((folder.isEmpty() ? m_currentPath : folder) + QLatin1Char('/') + name);
}

bool LocalFileModel::rename(const QModelIndex &index, const QString &newName)
{
    const QString oldPath = filePath(index);
    if (newName.isEmpty() || oldPath.isEmpty())
        return false;
    const int slash = oldPath.lastIndexOf(QLatin1Char('/'));
    const QString newPath = slash < 0 ? newName : oldPath.left(slash) + QLatin1Char('/') + newName;
    // QFile::rename() does not overwrite: it returns false when the new name is taken.
    return QFile::rename(oldPath, newPath);
}

bool LocalFileModel::rename(const QString &oldPath, const QString &newPath)
{
    return QFile::rename(oldPath, newPath);
}

void LocalFileModel::remove(const QModelIndexList &indexes)
{
    // The paths are collected before anything is removed, as removing files can change the model
    // and its indexes.
    QStringList paths;
    for (const QModelIndex &index : indexes)
        paths << filePath(index);
    removeRecycle(paths);
}

void LocalFileModel::remove(const QModelIndex &index)
{
    removeRecycle({filePath(index)});
}

void LocalFileModel::removeRecycle(const QStringList &paths)
{
    // To the desktop's trash, never deleted outright: what cannot go there stays.
    QStringList failed;
    for (const QString &path : paths)
        if (path.isEmpty() || !QFile::moveToTrash(path))
            failed << path;
    if (!failed.isEmpty())
        qDebug() << "Recycling error: " << failed;
}

bool LocalFileModel::copy(const QString &sourcePath, const QString &destinationFolder)
{
    return start(m_copyWorker, m_copyBusy, "LocalFileModel::copy(): QProcess start", sourcePath, destinationFolder,
                 &LocalFileTransfer::copy);
}

bool LocalFileModel::move(const QString &sourcePath, const QString &destinationFolder)
{
    return start(m_moveWorker, m_moveBusy, "LocalFileModel::move(): QProcess start", sourcePath, destinationFolder,
                 &LocalFileTransfer::move);
}

// True means only that the work has begun; its result comes with the finished signal. After false
// no signal follows.
bool LocalFileModel::start(Watcher &worker, bool &busy, const char *what, const QString &sourcePath,
                           const QString &destinationFolder,
                           LocalFileTransfer::Result (*work)(const QString &, const QString &))
{
    if (sourcePath.isEmpty() || destinationFolder.isEmpty())
        return false;
    if (busy)
        return false;
    // A folder copied into itself would feed on its own copy until the disk is full.
    if (QFileInfo(sourcePath).isDir() && LocalFileTransfer::liesWithin(destinationFolder, sourcePath))
        return false;
    // "/a/b" copied to "/c" becomes "/c/b". The source must not end in a slash, or the name would
    // be empty.
    const QString name = sourcePath.split(QLatin1Char('/')).last();
    const QString target = destinationFolder + QLatin1Char('/') + name;
    qDebug() << what << sourcePath << "->" << target;
    busy = true;
    worker.setFuture(QtConcurrent::run(work, sourcePath, target));
    return true;
}

void LocalFileModel::logEnd(const LocalFileTransfer::Result &result)
{
    // Both values go into one arg() call, so a "%2" inside the path is not taken for a
    // placeholder.
    const QString output = result.ok
        ? QStringLiteral("%1 files and folders").arg(result.handled)
        : QStringLiteral("%1: %2").arg(result.failedPath, result.reason);
    qDebug() << "QProcess: " << output;
    // No process runs here; the exit code is made from the result.
    qDebug() << "QProcess finished. exitCode: " << (result.ok ? 0 : 1) << "exitStatus: " << "NormalExit";
}
