#include "LauncherHandOff.h"

#include "PlainIniFormat.h"

#include <QLockFile>
#include <QSettings>

namespace LauncherHandOff {

bool publish(const QString &sharedSettingsFile, int instanceNumber, quint32 windowId, quint16 port)
{
    // The launcher starts its copies together, and each rewrites the whole
    // file. The settings lock only their own write, not the read before it:
    // four copies publishing at once lost one copy's keys about once in two
    // hundred starts, and the launcher then waited for that copy in vain.
    // One copy at a time reads and writes the file.
    QLockFile handOff(sharedSettingsFile + QLatin1String(LockSuffix));
    if (!handOff.lock()) {
        qWarning("Launcher hand-off lock not taken beside %s", qPrintable(sharedSettingsFile));
        return false;
    }
    QSettings file(sharedSettingsFile, PlainIniFormat::format());
    file.setValue(QString::fromLatin1(WindowIdKeyFormat).arg(instanceNumber), windowId);
    file.setValue(QString::fromLatin1(PortKeyFormat).arg(instanceNumber), port);
    file.sync();
    if (file.status() != QSettings::NoError) {
        qWarning("Launcher hand-off not written to %s", qPrintable(sharedSettingsFile));
        return false;
    }
    return true;
}

} // namespace LauncherHandOff
