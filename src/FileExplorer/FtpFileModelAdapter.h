#pragma once

#include "FileModelAdapter.h"

class FtpFileModel;

// The instrument's files over FTP behind the explorer's adapter interface,
// with the connection and the transfers between the two sides.
class FtpFileModelAdapter : public FileModelAdapter
{
    Q_OBJECT

public:
    // Seconds between keep-alive queries of the working folder.
    static constexpr int KeepAliveSeconds = 120;

    explicit FtpFileModelAdapter(QObject *parent = nullptr);

    QAbstractItemModel *model() const override;
    QModelIndex rootIndex() const override { return QModelIndex(); }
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

    void connectToServer(const QString &host, quint16 port, const QString &user, const QString &password);
    void disconnectFromServer();
    void cancelDownload();
    // Whether an FTP client exists, connecting or logged in.
    bool isConnectionOpen() const;
    bool get(const QString &remotePath, const QString &localFolder);
    bool put(const QString &localFile, const QString &remoteFolder);
    // Whether the last failed get ended because the instrument fell silent.
    bool lastGetTimedOut() const { return m_lastGetTimedOut; }

signals:
    void loggedIn();
    // The server turned the user name and password down; its reply as it stands.
    void loginRefused(const QString &serverReply);

private:
    FtpFileModel *m_model;
    bool m_lastGetTimedOut = false;
};
