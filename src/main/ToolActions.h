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
    // The stored FTP password, else the installation's, else none.
    static QString ftpPassword();

private:
    MainWindow *m_window;
};
