#pragma once

#include <QObject>
#include <QString>

class MainWindow;

// The left menu's actions that are not window switches: the screenshot and
// the start of a file explorer's FTP session.
class ToolActions : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 FtpPort = 21;
    static constexpr const char *DefaultFtpUser = "admin";

    explicit ToolActions(MainWindow *window);

    // The flash over the window, then the picture on the PC or the instrument's own.
    void takeScreenShot();
    // Index 0 to 2 and an address only.
    void connectFtp(int index, const QString &url);
    // The stored FTP user name, else DefaultFtpUser.
    static QString ftpUserName();
    // The stored FTP password, else the installation's, else none.
    static QString ftpPassword();
    // The port FTP sessions start on: FtpPort unless a test serves the
    // instrument's files from a port it may bind (0 restores FtpPort).
    static quint16 ftpPort();
    static void overrideFtpPort(quint16 port);

private:
    MainWindow *m_window;
};
