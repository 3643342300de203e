#include "SharedSettings.h"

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
        m_settings.sync();
        if (m_settings.contains(key))
            return true;
        if (deadline.elapsed() > timings.deadlineMs || (giveUp && giveUp()))
            return false;
        QThread::msleep(ulong(timings.pollIntervalMs));
    }
}

quint16 SharedSettings::childPort(int instance)
{
    return quint16(m_settings.value(QString(SettingsKeys::PortChildProcessPortFormat).arg(instance), 0).toUInt());
}

qint64 SharedSettings::windowId(int instance)
{
    return m_settings.value(QString(SettingsKeys::WindowIdWindowIdFormat).arg(instance), kNoWindowId).toLongLong();
}
