#include "LauncherHandOff.h"

#include "PlainIniFormat.h"

#include <QFile>
#include <QLockFile>
#include <QSaveFile>

namespace LauncherHandOff {

QSettings::SettingsMap readFile(const QString &sharedSettingsFile)
{
    QFile file(sharedSettingsFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return PlainIniFormat::parse(file.readAll());
}

bool publish(const QString &sharedSettingsFile, int instanceNumber, quint32 windowId, quint16 port)
{
    // The launcher starts its copies together, and each rewrites the whole
    // file. QSettings locks only its own write, and trusts the file's size and
    // time to tell it whether what it read before is still current: four
    // copies publishing at once through it lost one copy's keys about once in
    // a hundred starts, and the launcher then waited for that copy in vain.
    // One copy at a time reads the file as it is on disk and replaces it.
    QLockFile handOff(sharedSettingsFile + QLatin1String(LockSuffix));
    if (!handOff.lock()) {
        qWarning("Launcher hand-off lock not taken beside %s", qPrintable(sharedSettingsFile));
        return false;
    }
    QSettings::SettingsMap keys = readFile(sharedSettingsFile);
    keys.insert(QString::fromLatin1(WindowIdKeyFormat).arg(instanceNumber), QString::number(windowId));
    keys.insert(QString::fromLatin1(PortKeyFormat).arg(instanceNumber), QString::number(port));
    QSaveFile file(sharedSettingsFile);
    if (!file.open(QIODevice::WriteOnly) || !PlainIniFormat::write(file, keys) || !file.commit()) {
        qWarning("Launcher hand-off not written to %s", qPrintable(sharedSettingsFile));
        return false;
    }
    return true;
}

} // namespace LauncherHandOff
