#pragma once

#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class Ftp;
class FtpTransfer;
class QSaveFile;

// Moves single files between the PC and the FTP server, one download and
// one upload at a time, each on a connection of its own beside the client's.
// A download writes to a temporary file beside its target and replaces the
// target only when the whole file arrived and was written.
class FtpDownloadHelper : public QObject
{
    Q_OBJECT

public:
    FtpDownloadHelper(Ftp *ftp, QObject *parent = nullptr);
    ~FtpDownloadHelper() override;

    bool download(const QString &remotePath, const QString &localFolder);
    bool upload(const QString &localFile, const QString &remoteFolder);
    // Stops both transfers; each running one ends with its error signal.
    void abort();
    // Stops the download: it ends at once with downloadError("Operation
    // canceled") and leaves the target as it was.
    void cancelDownload();
    bool isDownloading() const { return m_downloading; }
    // Whether the last download failed because the server fell silent.
    bool lastDownloadTimedOut() const { return m_lastDownloadTimedOut; }

signals:
    void downloadFinished();
    void downloadError(const QString &err);
    void uploadFinished();
    void uploadError(const QString &err);

private:
    FtpTransfer *makeTransfer();
    void onDownloadDone(bool failed, const QString &errorText);
    void onUploadDone(bool failed, const QString &errorText);
    void dropTransfer(QPointer<FtpTransfer> &transfer);

    Ftp *m_ftp;
    QPointer<FtpTransfer> m_downloadTransfer;
    QPointer<FtpTransfer> m_uploadTransfer;
    bool m_downloading = false;
    bool m_uploading = false;
    bool m_lastDownloadTimedOut = false;
    std::unique_ptr<QSaveFile> m_downloadFile;
    QFile m_uploadFile;
};
