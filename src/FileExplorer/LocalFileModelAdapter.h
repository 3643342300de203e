/*
 * Declares an adapter that keeps no file state of its own: navigation, renames, removal and
 * transfers act on the model it owns, and results come back through the base class's signals. A
 * caller starts a copy or move here and waits for the matching finished signal. How a file is
 * opened is held apart as a replaceable function.
 */
#pragma once

#include "FileModelAdapter.h"

#include <QUrl>

#include <functional>

class LocalFileModel;

// The PC's folders behind the explorer's adapter interface, with copying and
// moving on the PC.
class LocalFileModelAdapter : public FileModelAdapter
{
    Q_OBJECT

public:
    using UrlOpener = std::function<bool(const QUrl &)>;

    explicit LocalFileModelAdapter(QObject *parent = nullptr);

    QAbstractItemModel *model() const override;
    QModelIndex rootIndex() const override;
    QString currentPath() const override;
    void setCurrentPath(const QString &path) override;
    void enter(const QModelIndex &index) override;
    void cdUp() override;
    void rename(const QString &oldPath, const QString &newPath) override;
    void rename(const QModelIndex &index, const QString &newName) override;
    void remove(const QModelIndexList &indexes) override;
    void remove(const QModelIndex &index) override;
    void mkdir(const QString &name) override;
    QPair<bool, QString> open(const QModelIndex &index, bool forReplay) override;
    void refresh() override;
    void sort(int column, Qt::SortOrder order) override;
    QString fileType(const QModelIndex &index) const override;
    QString fileName(const QModelIndex &index) const override;
    QString filePath(const QModelIndex &index) const override;
    QString sizeText(const QModelIndex &index) const override;
    QString modifiedText(const QModelIndex &index) const override;
    bool exists(const QString &name, const QString &folder) const override;

    // Not overrides, unlike the calls above, so a caller needs this class rather than the base
    // interface to reach them.
    bool copy(const QString &sourcePath, const QString &destinationFolder);
    bool move(const QString &sourcePath, const QString &destinationFolder);

    // Opens a PC file with the desktop's default application; tests put a
    // recorder here so that nothing is opened.
    void setUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); }

private:
    // A child of this object, so Qt deletes it together with the adapter.
    LocalFileModel *m_model;
    // Must hold a callable, since open() calls it without a check.
    UrlOpener m_urlOpener;
};
