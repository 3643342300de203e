/*
 * Presents a remote folder to Qt views through the item model interface and keeps the FTP client
 * behind it. Requests such as cd() and refresh() only pass a command on; the rows change when the
 * client's listing signal reaches onListFinished(). Name rules and the keep-alive interval are
 * best set before connectToServer(), so that they hold from the first listing.
 */
#pragma once

#include "FtpEntry.h"

#include <QAbstractItemModel>
#include <QList>
#include <QMap>
#include <QStringList>

class Ftp;

// The instrument's current folder over FTP as a flat four-column table
// (name, size, type, date modified). It owns the connection, follows the
// server's working folder, keeps the listing filtered by per-folder name
// rules and sorted, and lists again after every change of the folder.
class FtpFileModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // The values are the column numbers that views and sort() use. ColumnCount stays last, as it
    // doubles as the number of columns.
    enum Column { NameColumn, SizeColumn, TypeColumn, ModifiedColumn, ColumnCount };

    explicit FtpFileModel(QObject *parent = nullptr);
    ~FtpFileModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    void connectToServer(const QString &host, quint16 port, const QString &user, const QString &password);
    void disconnectFromServer();
    void cd(const QString &path);
    void cdRow(const QModelIndex &index);
    void refresh();
    void setKeepAliveSeconds(int seconds) { m_keepAliveSeconds = seconds; }
    void setNameRule(const QString &folderKey, bool onlyListed, const QStringList &names);
    bool isLoggedIn() const { return m_loggedIn != 0; }
    // Null before connectToServer() and after disconnectFromServer(). The model keeps ownership,
    // so callers shouldn't store the pointer.
    Ftp *client() const { return m_ftp; }
    QString currentPath() const { return m_currentPath; }
    QString fileName(const QModelIndex &index) const;
    QString filePath(const QModelIndex &index) const;
    QString fileType(const QModelIndex &index) const;
    bool exists(const QString &name, const QString &folder) const;

    // "1.5 KB", "1024.0 KB", "1.0 GB", "1023 bytes"; empty for a folder.
    static QString sizeText(qint64 size, bool isDir);

signals:
    void currentPathChanged(const QString &path);
    void ftpFinished(int op);
    void ftpError(int op, const QString &errText);

private:
    // With onlyListed true only the names in the list are shown; with false they are the ones
    // hidden. Names must match exactly.
    struct NameRule
    {
        bool onlyListed = false;
        QStringList names;
    };

    void onFinished(int op);
    void onError(int op, const QString &errText);
    void onListFinished(const QList<FtpEntry> &entries);
    QList<FtpEntry> filtered(const QList<FtpEntry> &entries) const;
    void sortEntries();
    const FtpEntry *entryAt(int row) const;

    QString m_currentPath;
    // Already filtered and sorted: the position in this list is the row number.
    QList<FtpEntry> m_entries;
    // Keyed by absolute folder path, or "*" for every folder.
    QMap<QString, NameRule> m_nameRules;
    Ftp *m_ftp = nullptr;
    // Nonzero from a successful login until disconnectFromServer(); an error doesn't clear it.
    int m_loggedIn = 0;
    int m_keepAliveSeconds = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    // Zero is NameColumn, so listings are sorted by name until a view asks otherwise.
    int m_sortColumn = 0;
};
