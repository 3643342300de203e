#pragma once

#include <QString>
#include <QWidget>

// A file explorer page of the main window: the instrument's files reached
// over FTP with the login the connection gave it. The login lives in memory
// only, for as long as the FTP connection is open.
class FileExplorer : public QWidget
{
    Q_OBJECT

public:
    explicit FileExplorer(QWidget *parent = nullptr);

    void initFtp(const QString &host, quint16 port, const QString &userName, const QString &password);
    void closeFtp();
    bool isFtpOpen() const { return m_ftpOpen; }
    QString ftpHost() const { return m_host; }
    quint16 ftpPort() const { return m_port; }
    QString ftpUserName() const { return m_userName; }
    // Whether the page was opened to pick a file for the replay.
    bool isReplayMode() const { return m_replayMode; }

public slots:
    void slotReplaySwitch(bool isReplay);
    void slotFTPDownloadReplayFile(const QString &path, const QString &targetFolder);
    void slotFTPDisConnect();
    void retranslate();

signals:
    void sigReplayPath(bool isReplay, const QString &path);
    void sigReplayCopyEnd();

private:
    QString m_host;
    QString m_userName;
    QString m_password;
    quint16 m_port = 0;
    bool m_ftpOpen = false;
    bool m_replayMode = false;
};
