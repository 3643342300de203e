#include "Settings.h"

#include <QCoreApplication>
#include <QSettings>

namespace {
Settings *g_instance = nullptr;
}

void Settings::prepareInstance(int instanceNumber)
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(OrganisationName));
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationNameFormat).arg(instanceNumber));
    QSettings::setDefaultFormat(QSettings::IniFormat);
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
    return m_values.value(key.toLower(), defaultValue);
}

void Settings::setValue(const QString &key, const QVariant &value)
{
    m_values.insert(key.toLower(), value);
}

void Settings::load()
{
    m_values.clear();
    QSettings file;
    const QStringList keys = file.allKeys();
    for (const QString &key : keys)
        m_values.insert(key.toLower(), file.value(key, QVariant()));
}

void Settings::clear()
{
    {
        QSettings file;
        file.clear();
    }
    m_values.clear();
}

QString Settings::fileName() const
{
    return QSettings().fileName();
}
