/*
 * Exchanges ports and window ids between the shell and its copies through one ini file. The shell
 * publishes its port first, then waits for each copy; childPort() and windowId() answer from the
 * snapshot taken by the last wait, not from the disk.
 */
#include "SharedSettings.h"

#include "LauncherHandOff.h"
#include "PlainIniFormat.h"
#include "SettingsKeys.h"
#include "StartupTimings.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QThread>

namespace {
const qint64 kNoWindowId = -1;
}

SharedSettings::SharedSettings(const QString &path)
    : m_settings(path, PlainIniFormat::format())
{
}

bool SharedSettings::publishShellPort(quint16 port)
{
    // Clears keys left by an earlier run, which waitForCopy() would otherwise take for a fresh
    // port.
    m_settings.clear();
    m_settings.setValue(SettingsKeys::PortMainProcessPort, port);
    m_settings.sync();
    if (m_settings.status() != QSettings::NoError) {
        qDebug() << "cannot write" << m_settings.fileName();
        return false;
    }
    return true;
}

bool SharedSettings::waitForCopy(int instance, const QElapsedTimer &deadline, const StartupTimings &timings,
                                 const std::function<bool()> &giveUp)
{
    const QString key = QString(SettingsKeys::PortChildProcessPortFormat).arg(instance);
    for (;;) {
        // Read from the disk each time: QSettings may keep a read made while
        // a copy's write landed, and would not look again until the next one.
        m_published = LauncherHandOff::readFile(m_settings.fileName());
        // Only the port ends the wait; a window id missing from this same read comes back as -1.
        if (m_published.contains(key))
            return true;
        // Tested after the read, so a port already published counts even when the deadline has
        // passed.
        if (deadline.elapsed() > timings.deadlineMs || (giveUp && giveUp()))
            return false;
        QThread::msleep(ulong(timings.pollIntervalMs));
    }
}

quint16 SharedSettings::childPort(int instance) const
{
    // 0 means that no port was found.
    return quint16(m_published.value(QString(SettingsKeys::PortChildProcessPortFormat).arg(instance), 0).toUInt());
}

qint64 SharedSettings::windowId(int instance) const
{
    return m_published.value(QString(SettingsKeys::WindowIdWindowIdFormat).arg(instance), kNoWindowId).toLongLong();
}
