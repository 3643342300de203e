/*
 * Writes a copy's window id and port to the shared settings file, under keys numbered by instance;
 * sync() forces the write at once, so that status() can reveal a failure to the caller.
 */
#include "LauncherHandOff.h"

#include "PlainIniFormat.h"

#include <QSettings>

namespace LauncherHandOff {

bool publish(const QString &sharedSettingsFile, int instanceNumber, quint32 windowId, quint16 port)
{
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
