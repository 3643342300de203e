#include "FileExplorer.h"

#include <QDebug>
#include <QVBoxLayout>

FileExplorer::FileExplorer(QWidget *parent)
    : QWidget(parent)
{
    new QVBoxLayout(this);
    retranslate();
}

void FileExplorer::initFtp(const QString &host, quint16 port, const QString &userName, const QString &password)
{
    qDebug() << "Init ftp:" << host;
    m_host = host;
    m_port = port;
    m_userName = userName;
    m_password = password;
    m_ftpOpen = true;
}

void FileExplorer::closeFtp()
{
    m_ftpOpen = false;
    // The login is not kept beyond the connection it belongs to.
    m_password.clear();
}

void FileExplorer::slotReplaySwitch(bool isReplay)
{
    m_replayMode = isReplay;
}

void FileExplorer::slotFTPDownloadReplayFile(const QString &path, const QString &targetFolder)
{
    // The transfer itself is not built yet: nothing was copied, so the
    // replay is not told that a copy ended.
    qWarning() << "No FTP transfer to download" << path << "to" << targetFolder;
}

void FileExplorer::slotFTPDisConnect()
{
    closeFtp();
}

void FileExplorer::retranslate()
{
    setWindowTitle(tr("File Explorer"));
}
