/*
 * Runs a download and an upload side by side, each through an FtpTransfer built from the host and
 * login of the Ftp client. download() and upload() check their arguments, open the local file and
 * start the transfer; the outcome arrives later in onDownloadDone() or onUploadDone(), which let
 * go of the file and emit the signal. A finished transfer stays until the next start or a cancel
 * drops it. Transfers hold a plain pointer to the local file, so a running one is aborted before
 * that file is closed or destroyed.
 */
#include "FtpDownloadHelper.h"

#include "Ftp.h"
#include "FtpTransfer.h"

#include <QDebug>
#include <QSaveFile>

namespace {

const QString CanceledText = QStringLiteral("Operation canceled");

// Text after the last "/": "/Save/a.csv" gives "a.csv", a path without "/" comes back whole, and
// one ending in "/" gives an empty string.
QString lastPart(const QString &path)
{
    return path.split(QLatin1Char('/')).last();
}

QString joined(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

FtpDownloadHelper::FtpDownloadHelper(Ftp *ftp, QObject *parent)
    : QObject(parent)
    , m_ftp(ftp)
{
}

FtpDownloadHelper::~FtpDownloadHelper()
{
    // Transfers are children and go with the helper; an unfinished
    // download's temporary file goes with its QSaveFile.
    if (m_downloadTransfer)
        m_downloadTransfer->abort();
    // The aborts belong in this body: the files are members and are destroyed right after it,
    // while the child transfers live on until the QObject base is destroyed.
    if (m_uploadTransfer)
        m_uploadTransfer->abort();
}

FtpTransfer *FtpDownloadHelper::makeTransfer()
{
    const QString hostAndPort = m_ftp->hostAndPort();
    // The last colon splits off the port, so "host:2121" gives "host" and 2121, and earlier colons
    // stay in the host.
    const int colon = hostAndPort.lastIndexOf(QLatin1Char(':'));
    const QString userInfo = m_ftp->userInfo();
    // Here the first colon counts, so a password may contain colons: "user:a:b" gives "user" and
    // "a:b".
    const int separator = userInfo.indexOf(QLatin1Char(':'));
    return new FtpTransfer(hostAndPort.left(colon), quint16(hostAndPort.mid(colon + 1).toUInt()),
                           userInfo.left(separator), userInfo.mid(separator + 1), this);
}

void FtpDownloadHelper::dropTransfer(QPointer<FtpTransfer> &transfer)
{
    if (!transfer)
        return;
    transfer->abort();
    // Deletion waits for the event loop, so a transfer can be dropped from a slot that its own
    // signal has called.
    transfer->deleteLater();
    transfer = nullptr;
}

bool FtpDownloadHelper::download(const QString &remotePath, const QString &localFolder)
{
    if (m_downloading) {
        qDebug() << "FtpDownloadHelper::Download in progress, please try angain later!";
        return false;
    }
    // The transfer left from the previous download goes here, before m_downloadFile, which it was
    // given, is replaced.
    dropTransfer(m_downloadTransfer);
    if (remotePath.isEmpty() || localFolder.isEmpty())
        return false;

    const QString fileName = lastPart(remotePath);
    const QString localPath = joined(localFolder, fileName);
    // A name that is no file name (a remote path ending in "/", or a link to
    // a folder) would write the folder itself or outside it.
    const bool usableName = !fileName.isEmpty() && fileName != QLatin1String(".") && fileName != QLatin1String("..");
    m_downloadFile.reset(new QSaveFile(localPath));
    // The name is tested first, so an unusable one never gets as far as creating a temporary file.
    if (!usableName || !m_downloadFile->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qDebug() << "FtpDownloadHelper::Download, can not open local file:" << localPath;
        m_downloadFile.reset();
        return false;
    }
    // Cleared only once a new download is certain to start; a refused call leaves the earlier
    // answer standing.
    m_lastDownloadTimedOut = false;
    m_downloadTransfer = makeTransfer();
    connect(m_downloadTransfer, &FtpTransfer::finished, this, &FtpDownloadHelper::onDownloadDone);
    m_downloadTransfer->start(FtpTransfer::Download, Ftp::toFtpName(remotePath), m_downloadFile.get());
    qDebug() << "FtpDownloadHelper::Start download file:" << remotePath;
    m_downloading = true;
    return true;
}

// Returns true once the transfer is started; success or failure follows as a signal. A false
// return emits no signal.
bool FtpDownloadHelper::upload(const QString &localFile, const QString &remoteFolder)
{
    if (m_uploading) {
        qDebug() << "FtpDownloadHelper::Upload in progress, please try angain later!";
        return false;
    }
    dropTransfer(m_uploadTransfer);
    if (remoteFolder.isEmpty() || localFile.isEmpty())
        return false;
    m_uploadFile.close();
    m_uploadFile.setFileName(localFile);
    if (!m_uploadFile.open(QIODevice::ReadOnly)) {
        qDebug() << "FtpDownloadHelper::Upload, can not open local file:" << localFile;
        return false;
    }
    const QString remotePath = joined(remoteFolder, lastPart(localFile));
    m_uploadTransfer = makeTransfer();
    connect(m_uploadTransfer, &FtpTransfer::finished, this, &FtpDownloadHelper::onUploadDone);
    m_uploadTransfer->start(FtpTransfer::Upload, Ftp::toFtpName(remotePath), &m_uploadFile);
    qDebug() << "FtpDownloadHelper::Start upload file:" << remotePath;
    m_uploading = true;
    return true;
}

void FtpDownloadHelper::abort()
{
    if (m_downloading)
        cancelDownload();
    if (m_uploading) {
        dropTransfer(m_uploadTransfer);
        // The flag and the file are released before the signal, so a slot connected to uploadError
        // may start the next upload at once.
        m_uploading = false;
        m_uploadFile.close();
        qDebug() << m_uploadFile.fileName() << "upload" << CanceledText;
        emit uploadError(CanceledText);
    }
}

void FtpDownloadHelper::cancelDownload()
{
    dropTransfer(m_downloadTransfer);
    // With no download running there is nothing to report, so no error signal goes out.
    if (!m_downloading) {
        m_downloadFile.reset();
        return;
    }
    m_downloading = false;
    const QString localPath = m_downloadFile ? m_downloadFile->fileName() : QString();
    // Never committed: the temporary file goes, the target stays as it was.
    m_downloadFile.reset();
    qDebug() << localPath << "download" << CanceledText;
    emit downloadError(CanceledText);
}

void FtpDownloadHelper::onDownloadDone(bool failed, const QString &errorText)
{
    m_downloading = false;
    // Read from the transfer itself, which is why it is not dropped when it finishes.
    m_lastDownloadTimedOut = failed && m_downloadTransfer && m_downloadTransfer->timedOut();
    const QString localPath = m_downloadFile ? m_downloadFile->fileName() : QString();
    QString error = errorText;
    // Only commit() puts the data in place of the target. If it fails, a complete transfer still
    // counts as a failed download, with the file's error text, copied before the reset below
    // destroys the file.
    if (!failed && m_downloadFile && !m_downloadFile->commit()) {
        failed = true;
        error = m_downloadFile->errorString();
    }
    m_downloadFile.reset();
    if (failed) {
        qDebug() << localPath << "download" << error;
        emit downloadError(error);
        return;
    }
    qDebug() << localPath << "download OK";
    emit downloadFinished();
}

void FtpDownloadHelper::onUploadDone(bool failed, const QString &errorText)
{
    m_uploading = false;
    m_uploadFile.close();
    if (failed) {
        qDebug() << m_uploadFile.fileName() << "upload" << errorText;
        emit uploadError(errorText);
        return;
    }
    qDebug() << m_uploadFile.fileName() << "upload OK";
    emit uploadFinished();
}
