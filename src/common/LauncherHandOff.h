#pragma once
#include "SettingsKeys.h"

#include <QSettings>
#include <QString>
#include <QtGlobal>

// The two keys through which a copy tells the launcher how to reach it: the
// native id of its main window (to embed it) and the UDP port of its launcher
// link. Each copy writes its own pair, numbered by its instance number, into
// the settings file it shares with the launcher and the other copies.
namespace LauncherHandOff {

constexpr const char *WindowIdKeyFormat = SettingsKeys::WindowIdWindowIdFormat.latin1();
constexpr const char *PortKeyFormat = SettingsKeys::PortChildProcessPortFormat.latin1();
// The lock file beside the shared file that the copies take in turn.
constexpr const char *LockSuffix = ".handoff.lock";

// Writes both keys and flushes the file at once, while no other copy writes
// it. False when the file could not be written (the launcher then cannot find
// this copy).
bool publish(const QString &sharedSettingsFile, int instanceNumber, quint32 windowId, quint16 port);

// Every key of the file as it is on disk now ("Section/key" → text); empty
// when it cannot be read. Unlike QSettings, never a copy read before a
// copy's write that landed meanwhile.
QSettings::SettingsMap readFile(const QString &sharedSettingsFile);

} // namespace LauncherHandOff
