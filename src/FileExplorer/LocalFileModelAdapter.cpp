/*
 * Forwards the explorer's adapter calls to a LocalFileModel that the adapter creates and owns, so
 * the current folder is held there and not here. Signals come back the other way: the model's path
 * changes are passed on, and the end of a copy or move is reduced to its success flag. Opening is
 * the one call with a decision of its own: a folder is entered, while a file goes to the URL
 * opener or, for replay, back to the caller as a path.
 */
#include "LocalFileModelAdapter.h"

#include "LocalFileModel.h"

#include <QDebug>
#include <QDesktopServices>

LocalFileModelAdapter::LocalFileModelAdapter(QObject *parent)
    : FileModelAdapter(parent)
    , m_model(new LocalFileModel(this))
    , m_urlOpener([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    // Runs before the connections below, so a path change signalled here is not passed on.
    m_model->setCurrentPath(QString());
    connect(m_model, &LocalFileModel::currentPathChanged, this, &FileModelAdapter::currentPathChanged);
    // The real outcome goes on: a copy or move that failed is not reported as done.
    connect(m_model, &LocalFileModel::copyFinished, this, [this](bool ok) { emit copyFinished(ok); });
    // The slot takes the first of the signal's three arguments, which Qt allows; the failed path
    // and the reason end here.
    connect(m_model, &LocalFileModel::moveFinished, this, [this](bool ok) { emit moveFinished(ok); });
}

QAbstractItemModel *LocalFileModelAdapter::model() const { return m_model; }
QModelIndex LocalFileModelAdapter::rootIndex() const { return m_model->rootIndex(); }
QString LocalFileModelAdapter::currentPath() const { return m_model->currentPath(); }
void LocalFileModelAdapter::setCurrentPath(const QString &path) { m_model->setCurrentPath(path); }
void LocalFileModelAdapter::enter(const QModelIndex &index) { m_model->enter(index); }
void LocalFileModelAdapter::cdUp() { m_model->cdUp(); }
void LocalFileModelAdapter::rename(const QString &oldPath, const QString &newPath) { m_model->rename(oldPath, newPath); }
void LocalFileModelAdapter::rename(const QModelIndex &index, const QString &newName) { m_model->rename(index, newName); }
void LocalFileModelAdapter::remove(const QModelIndexList &indexes) { m_model->remove(indexes); }
void LocalFileModelAdapter::remove(const QModelIndex &index) { m_model->remove(index); }
// The current folder's index is the parent, so the new folder is made inside it.
void LocalFileModelAdapter::mkdir(const QString &name) { m_model->mkdir(rootIndex(), name); }

// The second value holds a path only for a file opened for replay; every other way out leaves it
// empty.
QPair<bool, QString> LocalFileModelAdapter::open(const QModelIndex &index, bool forReplay)
{
    if (m_model->isDir(index)) {
        enter(index);
        return {false, QString()};
    }
    const QString path = m_model->filePath(index);
    if (path.isEmpty())
        return {false, QString()};
    if (forReplay) {
        qDebug() << "ReplayPath:" << path;
        return {false, path};
    }
    m_urlOpener(QUrl::fromLocalFile(path));
    return {false, QString()};
}

void LocalFileModelAdapter::refresh() { m_model->refresh(); }
void LocalFileModelAdapter::sort(int column, Qt::SortOrder order) { m_model->sort(column, order); }
QString LocalFileModelAdapter::fileType(const QModelIndex &index) const { return m_model->fileType(index); }
QString LocalFileModelAdapter::fileName(const QModelIndex &index) const { return m_model->fileName(index); }
QString LocalFileModelAdapter::filePath(const QModelIndex &index) const { return m_model->filePath(index); }
// QFileSystemModel counts its columns from 0 as name, size, type and date modified, hence 1 here
// and 3 below.
QString LocalFileModelAdapter::sizeText(const QModelIndex &index) const { return columnText(index, 1); }
QString LocalFileModelAdapter::modifiedText(const QModelIndex &index) const { return columnText(index, 3); }

bool LocalFileModelAdapter::exists(const QString &name, const QString &folder) const
{
    return m_model->exists(name, folder);
}

// True says that the work was accepted, not that it succeeded; the outcome comes later through
// copyFinished.
bool LocalFileModelAdapter::copy(const QString &sourcePath, const QString &destinationFolder)
{
    return m_model->copy(sourcePath, destinationFolder);
}

bool LocalFileModelAdapter::move(const QString &sourcePath, const QString &destinationFolder)
{
    return m_model->move(sourcePath, destinationFolder);
}
