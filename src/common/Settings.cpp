/*
 * Keeps the settings in a locked map filled from the INI file, with a process-wide revision
 * counter that tells readers when to look again. Look-ups and run-time writes touch only the map;
 * load() and clear() also open the file. The file is found through the names and format set by
 * prepareInstance(), which each default-constructed QSettings picks up.
 */
#include "Settings.h"

#include "PlainIniFormat.h"

#include <QCoreApplication>
#include <QSettings>

#include <atomic>

namespace {
Settings *g_instance = nullptr;
// Starts above zero so that a reader's "never read" revision of 0 is always stale.
std::atomic<quint64> g_revision{1};
}

quint64 Settings::revision()
{
    return g_revision.load(std::memory_order_acquire);
}

void Settings::advanceRevision()
{
    g_revision.fetch_add(1, std::memory_order_acq_rel);
}

void Settings::prepareInstance(int instanceNumber)
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(OrganisationName));
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationNameFormat).arg(instanceNumber));
    QSettings::setDefaultFormat(PlainIniFormat::format());
}

Settings *Settings::instance()
{
    return g_instance;
}

Settings::Settings(QObject *parent)
    : QObject(parent)
{
    g_instance = this;
    load();
    advanceRevision();
}

Settings::~Settings()
{
    // An older store that goes away must not unregister a newer one that has taken its place.
    if (g_instance == this) {
        g_instance = nullptr;
        advanceRevision();
    }
}

QVariant Settings::value(const QString &key, const QVariant &defaultValue) const
{
    const QString lowerKey = key.toLower();
    QReadLocker locker(&m_lock);
    return m_values.value(lowerKey, defaultValue);
}

void Settings::setValue(const QString &key, const QVariant &value)
{
    const QString lowerKey = key.toLower();
    QWriteLocker locker(&m_lock);
    // The type counts too: replacing the number 1 by the text "1" is a change.
    const auto kept = m_values.constFind(lowerKey);
    // Writing the same value again changes nothing a reader keeps.
    const bool unchanged = kept != m_values.constEnd() && kept->userType() == value.userType() && *kept == value;
    m_values.insert(lowerKey, value);
    // Advanced while the write lock is held, so a reader that sees the new revision waits in
    // value() and gets the new value.
    if (!unchanged)
        advanceRevision();
}

void Settings::load()
{
    // The file is read into a local map first, so readers wait only for the swap.
    QMap<QString, QVariant> values;
    QSettings file;
    const QStringList keys = file.allKeys();
    for (const QString &key : keys)
        values.insert(key.toLower(), file.value(key, QVariant()));
    QWriteLocker locker(&m_lock);
    m_values.swap(values);
    advanceRevision();
}

void Settings::clear()
{
    {
        // The scope ends the QSettings object, which writes out the emptied file, before the lock
        // is taken.
        QSettings file;
        file.clear();
    }
    QWriteLocker locker(&m_lock);
    m_values.clear();
    advanceRevision();
}

QString Settings::fileName() const
{
    return QSettings().fileName();
}
