/*
 * Carries out the window's tool actions: taking a screen shot and opening an FTP connection in a
 * file explorer. The screen shot goes to the PC or is left to the instrument, depending on the
 * save position. connectFtp gathers port, user and password from the other methods at each call,
 * so changed settings apply to the next connection.
 */
#include "ToolActions.h"

#include "ConnectManager.h"
#include "FileExplorer.h"
#include "GPowerAnalyzer.h"
#include "InstrumentCommands.h"
#include "MainWindow.h"
#include "ScreenShot.h"
#include "Settings.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "WinScreenShot.h"

#include <QSettings>

namespace {
// The installation's system-wide settings, beside the per-instance files.
const char InstallationApplication[] = "ZentoView";
quint16 g_ftpPortOverride = 0;
} // namespace

ToolActions::ToolActions(MainWindow *window)
    : QObject(window)
    , m_window(window)
{
}

void ToolActions::takeScreenShot()
{
    auto *flash = new WinScreenShot(m_window);
    flash->setGeometry(m_window->geometry());
    // exec blocks, so the picture is saved after the flash has closed.
    flash->exec();
    if (m_window->saveFilePosition() == MainWindow::SaveToPc) {
        const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
        // Without a connection or an analyzer, a null date and time is passed on.
        const QDateTime dataTime = m_window->isConnected() && analyzer ? analyzer->dataDateTime() : QDateTime();
        saveScreenShot(m_window, *m_window->configuration(), dataTime);
    } else {
        ConnectManager::instance()->sendCommand(QString(InstrumentCommands::ImageSavePress));
    }
    m_window->sendBtnStates();
}

QString ToolActions::ftpUserName()
{
    return SettingsAccess::value(SettingsKeys::SystemFtpUserName, QLatin1String(DefaultFtpUser)).toString();
}

QString ToolActions::ftpPassword()
{
    const QVariant stored = SettingsAccess::value(SettingsKeys::SystemFtpPassword);
    // isValid tests whether the key is present, so a stored value ends the search here. Otherwise
    // the system-wide file is asked, and if that has none either the result is an empty string.
    if (stored.isValid())
        return stored.toString();
    const QSettings installation(QSettings::IniFormat, QSettings::SystemScope,
                                 QString::fromLatin1(Settings::OrganisationName),
                                 QString::fromLatin1(InstallationApplication));
    return installation.value(SettingsKeys::SystemFtpPassword).toString();
}

quint16 ToolActions::ftpPort()
{
    // 0 means no override, so overrideFtpPort(0) brings FtpPort back.
    return g_ftpPortOverride ? g_ftpPortOverride : FtpPort;
}

void ToolActions::overrideFtpPort(quint16 port)
{
    g_ftpPortOverride = port;
}

void ToolActions::connectFtp(int index, const QString &url)
{
    FileExplorer *explorer = m_window->fileExplorer(index);
    if (!explorer || url.isEmpty())
        return;
    explorer->initFtp(url, ftpPort(), ftpUserName(), ftpPassword());
}
