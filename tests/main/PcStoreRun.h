#pragma once

// The settings of a manual store run to the computer as the main window's
// session tests make it: every update stored as "Run" in the given folder,
// no hold, the CSV starting with its title row.
#include "GcfgStoreSetting.h"
#include "MainWindow.h"
#include "Settings.h"
#include "SettingsKeys.h"

#include <QSettings>
#include <QString>

inline void setManualRunToPc(MainWindow *window, const QString &folder)
{
    QSettings *config = window->configuration();
    config->setValue(SettingsKeys::SysSaveFilePosition, MainWindow::SaveToPc);
    config->setValue(SettingsKeys::SysSaveFilePath, folder);
    config->setValue(SettingsKeys::SysAutoNameSwitch, false);
    config->setValue(SettingsKeys::SysSaveFileName, "Run");
    Settings *settings = Settings::instance();
    settings->setValue(SettingsKeys::GuiFileStoreMode, GcfgStoreSetting::Manual);
    settings->setValue(SettingsKeys::GuiFileStoreTimeGap, 0);
    settings->setValue(SettingsKeys::SysUpdateRateAuto, false);
    settings->setValue(SettingsKeys::SysHoldState, false);
    settings->setValue(SettingsKeys::SysStoreSaveConfigParam, false);
}
