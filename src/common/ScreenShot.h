#pragma once
#include "SettingsKeys.h"

#include <QDateTime>
#include <QString>

class QSettings;
class QWidget;

// Screenshots of the main window as PNG files. Folder and naming come from the
// main window's per-instance configuration; an existing file is never replaced.
namespace ScreenShot {

constexpr const char *PathKey = SettingsKeys::SysScreenShotPath.latin1();
constexpr const char *AutoNameKey = SettingsKeys::SysScreenShotAutoNameSwitch.latin1();
constexpr const char *NameKey = SettingsKeys::SysScreenShotName.latin1();
constexpr const char *DefaultBaseName = "Image";
constexpr const char *DefaultFolderSuffix = "/Orbit55/ImageSave";
constexpr const char *AutoNameFormat = "yyyy-MM-dd-hh-mm-ss";
constexpr const char *Extension = "png";

// The folder of the images, ending in "/": the configured one or the default
// below the first documents folder.
QString folder(const QSettings &config);

// The file the next screenshot goes to. With automatic naming the name is the
// data time, or the current time when there is none (not connected); otherwise
// the base name numbered after the highest number in use. When that file
// exists, "_1", "_2", ... is appended.
QString nextFilePath(const QSettings &config, const QDateTime &dataTime);

} // namespace ScreenShot

// The highest number used after the base name by the PNG files of a folder;
// -1 when no PNG file name contains the base.
int highestScreenShotNumber(const QString &baseName, const QString &folder);

// Grabs the window into the next screenshot file; answers the file written,
// or an empty text (with one logged line) when it could not be written.
QString saveScreenShot(QWidget *window, const QSettings &config, const QDateTime &dataTime);
