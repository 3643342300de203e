#pragma once

#include <QSettings>

#include <functional>

class QElapsedTimer;
struct StartupTimings;

// "ZentoSettings.ini", where the shell publishes its port and each copy n its
// port ("childProcessPort_n") and native window id ("windowId_n").
class SharedSettings
{
public:
    explicit SharedSettings(const QString &path);

    // Removes every key and writes the shell's port; true once it is on disk.
    bool publishShellPort(quint16 port);

    // Polls the file until copy n has published its port or the shared
    // deadline has passed, or `giveUp` (when given) says waiting is in vain;
    // looks at least once.
    bool waitForCopy(int instance, const QElapsedTimer &deadline, const StartupTimings &timings,
                     const std::function<bool()> &giveUp = {});

    // What copy n published, as the last wait found it.
    quint16 childPort(int instance) const;
    qint64 windowId(int instance) const;

private:
    QSettings m_settings;
    // The file's keys as the last look at the disk found them.
    QSettings::SettingsMap m_published;
};
