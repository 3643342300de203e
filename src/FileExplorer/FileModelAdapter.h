#pragma once

#include <QModelIndex>
#include <QModelIndexList>
#include <QObject>
#include <QPair>
#include <QString>

class QAbstractItemModel;

// The one interface through which the file explorer uses either side: the
// PC's folders or the instrument's files. Each implementation owns its model.
class FileModelAdapter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual QAbstractItemModel *model() const = 0;
    virtual QModelIndex rootIndex() const = 0;
    virtual QString currentPath() const = 0;
    virtual void setCurrentPath(const QString &path) = 0;
    virtual void enter(const QModelIndex &index) = 0;
    virtual void cdUp() = 0;
    virtual void rename(const QString &oldPath, const QString &newPath) = 0;
    virtual void rename(const QModelIndex &index, const QString &newName) = 0;
    virtual void remove(const QModelIndexList &indexes) = 0;
    virtual void remove(const QModelIndex &index) = 0;
    virtual void mkdir(const QString &name) = 0;
    // (whether the path lies on the instrument, the path for the replay).
    virtual QPair<bool, QString> open(const QModelIndex &index, bool forReplay) = 0;
    virtual void refresh() = 0;
    virtual void sort(int column, Qt::SortOrder order) = 0;
    virtual QString fileType(const QModelIndex &index) const = 0;
    virtual QString fileName(const QModelIndex &index) const = 0;
    virtual QString filePath(const QModelIndex &index) const = 0;
    virtual QString sizeText(const QModelIndex &index) const = 0;
    virtual QString modifiedText(const QModelIndex &index) const = 0;
    virtual bool exists(const QString &name, const QString &folder) const = 0;

signals:
    void copyFinished(bool ok);
    void moveFinished(bool ok);
    void putFinished(bool ok);
    void getFinished(bool ok);
    void currentPathChanged(const QString &path);

protected:
    // The display text of another column in the index's row.
    static QString columnText(const QModelIndex &index, int column);
};
