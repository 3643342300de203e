#include "Settings.h"

#include "PlainIniFormat.h"

#include <QCoreApplication>
#include <QSettings>

namespace {
Settings *g_instance = nullptr;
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
}

Settings::~Settings()
{
    if (g_instance == this)
        g_instance = nullptr;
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
    m_values.insert(lowerKey, value);
}

void Settings::load()
{
    QMap<QString, QVariant> values;
    QSettings file;
    const QStringList keys = file.allKeys();
    for (const QString &key : keys)
        values.insert(key.toLower(), file.value(key, QVariant()));
    QWriteLocker locker(&m_lock);
    m_values.swap(values);
}

void Settings::clear()
{
    {
        QSettings file;
        file.clear();
    }
    QWriteLocker locker(&m_lock);
    m_values.clear();
}

QString Settings::fileName() const
{
    return QSettings().fileName();
}
