#pragma once

#include "FtpEntry.h"
#include "FtpFileInfo.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

class FtpConnection;
class FtpDownloadHelper;
class FtpRecursiveListHelper;

// The outcomes the FTP client reports through Ftp::finished and Ftp::error.
namespace FtpOp {
enum Op { Connect = 0, Login = 1, Cd = 2, Pwd = 3, Remove = 5, Rename = 6, Mkdir = 7, Download = 8, Upload = 9 };
}

// The file explorer's link to the instrument's FTP server: one control
// connection with a queue of folder listings told apart by id, the working
// folder kept in step with the server and a keep-alive; recursive removal,
// recursive download and upload of single files on connections of their own. Every operation
// returns at once; its outcome comes as finished or error, tagged with an
// FtpOp code, and every listing asked for is answered.
class Ftp : public QObject
{
    Q_OBJECT

public:
    explicit Ftp(QObject *parent = nullptr);
    ~Ftp() override;

    void connectToHost(const QString &host, quint16 port, const QString &user, const QString &password);
    void close();
    void cd(const QString &path);
    void list(const QString &path, qint64 *id = nullptr);
    void mkdir(const QString &path);
    void rename(const QString &oldName, const QString &newName);
    void remove(const QString &path);
    bool download(const QString &remotePath, const QString &localFolder);
    bool upload(const QString &localFile, const QString &remoteFolder);
    void cancelDownload();
    void setKeepAliveInterval(int seconds);
    // Whether the last download failed because the server fell silent.
    bool downloadTimedOut() const { return m_downloadTimedOut; }

    QString currentPath() const { return m_currentPath; }
    QString absolutePath(const QString &path) const;
    QString parentPath(const QString &path) const;
    QString hostAndPort() const;
    QString userInfo() const;

    // The log's name of a command code of the FTP layer.
    static QString commandName(int command);
    // Names travel as their UTF-8 bytes, one Latin-1 character per byte.
    static QString toFtpName(const QString &name);
    static QString fromFtpName(const QString &wireName);

signals:
    void finished(int op);
    void error(int op, const QString &err);
    void listFinished(const QList<FtpEntry> &entries);
    void listError();
    void listFinishedWithId(qlonglong id, const QList<FtpEntry> &entries);
    void listErrorWithId(qlonglong id);

private slots:
    void onCommandFinished(int id, bool err);
    void onRemoveListed(const QList<FtpFileInfo> &allFiles);
    void onDownloadListed(const QList<FtpFileInfo> &allFiles);
    void onStateChanged(int state);

private:
    struct PathRequest
    {
        int id = 0;
        QString path;
    };

    void connectSignals();
    void onWorkingFolderReply(int replyCode, const QString &detail);
    void onListInfo(const FtpEntry &entry);
    void startListing();
    void finishListing(bool failed);
    void answerListing(const PathRequest &request, bool failed);
    QString dropListingQueue();
    void startRemove();
    void removeItem();
    void onRemoveItemFinished(bool err);
    void endRemoveRoot();
    FtpDownloadHelper *downloadHelper();
    QString localDirFor(const QString &remotePath) const;
    bool liesInLocalFolder(const QString &localPath) const;
    void downloadNext();
    void failDownload(const QString &text);

    FtpConnection *m_ftp = nullptr;
    QString m_host;
    quint16 m_port = 0;
    QString m_user;
    QString m_password;
    QString m_currentPath;
    int m_pwdId = 0;
    qint64 m_listIdCounter = 0;
    QTimer m_keepAliveTimer;
    QList<PathRequest> m_toBeListed;
    QList<FtpEntry> m_listResult;
    QList<PathRequest> m_toBeRemoved;
    QList<FtpFileInfo> m_removeList;
    FtpRecursiveListHelper *m_removeLister = nullptr;
    FtpDownloadHelper *m_downloadHelper = nullptr;
    QList<FtpFileInfo> m_downloadList;
    FtpRecursiveListHelper *m_downloadLister = nullptr;
    QString m_localFolder;
    QString m_downloadBase;
    // Command id of the List sent for the head of m_toBeListed: the answer of
    // a listing already dropped is told apart by it.
    int m_listCommandId = 0;
    bool m_downloadTimedOut = false;
};
