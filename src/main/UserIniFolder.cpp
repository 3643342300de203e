/*
 * Cuts the last two parts off this application's per-user configuration location and gives the
 * remaining folder to QSettings as the base for user-scope INI files.
 */
#include "UserIniFolder.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace UserIniFolder {

namespace {
constexpr int TrailingPartsDropped = 2; // organisation and application
}

QString fromApplicationLocation(const QString &location)
{
    // "/home/u/.config/Org/App" becomes "/home/u/.config/": the split drops the empty part before
    // the first slash, so that slash is put back below.
    QStringList parts = location.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < TrailingPartsDropped && !parts.isEmpty(); ++i)
        parts.removeLast();
    QString folder = parts.join(QLatin1Char('/'));
    if (location.startsWith(QLatin1Char('/')))
        folder.prepend(QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString apply()
{
    const QString folder =
        fromApplicationLocation(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    return folder;
}

} // namespace UserIniFolder
