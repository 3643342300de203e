#pragma once

#include "LocalFileTransfer.h"

#include <QFileSystemModel>
#include <QFutureWatcher>
#include <QModelIndexList>
#include <QStringList>

// The PC's folders in the file explorer: Qt's file-system model with a
// current folder of its own, the program's icons, renames, removal to the
// desktop's trash, and copies and moves in the background that report how
// they ended.
class LocalFileModel : public QFileSystemModel
{
    Q_OBJECT

public:
    explicit LocalFileModel(QObject *parent = nullptr);
    ~LocalFileModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    void setCurrentPath(const QString &path);
    void enter(const QModelIndex &index);
    void cdUp();
    void refresh();
    QString currentPath() const { return m_currentPath; }
    QModelIndex rootIndex() const;
    QString fileType(const QModelIndex &index) const;
    bool exists(const QString &name, const QString &folder) const;
    bool rename(const QModelIndex &index, const QString &newName);
    bool rename(const QString &oldPath, const QString &newPath);
    void remove(const QModelIndexList &indexes);
    void remove(const QModelIndex &index);
    void removeRecycle(const QStringList &paths);
    // False when an argument is empty, the worker is busy, or a folder would
    // be copied or moved into itself; then nothing is done.
    bool copy(const QString &sourcePath, const QString &destinationFolder);
    bool move(const QString &sourcePath, const QString &destinationFolder);

signals:
    // ok is false when any path failed; failedPath names the first, with its reason.
    void copyFinished(bool ok, const QString &failedPath, const QString &reason);
    void moveFinished(bool ok, const QString &failedPath, const QString &reason);
    void currentPathChanged(const QString &path);

private:
    using Watcher = QFutureWatcher<LocalFileTransfer::Result>;
    bool start(Watcher &worker, bool &busy, const char *what, const QString &sourcePath, const QString &destinationFolder,
               LocalFileTransfer::Result (*work)(const QString &, const QString &));
    void logEnd(const LocalFileTransfer::Result &result);

    QString m_currentPath;
    Watcher m_copyWorker;
    Watcher m_moveWorker;
    // Set when work starts, cleared when its end has been reported here.
    bool m_copyBusy = false;
    bool m_moveBusy = false;
};
