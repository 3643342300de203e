#pragma once

#include "Settings.h"

#include <QString>
#include <QVariant>

// The data hub reads settings through these so that it keeps working, with the
// defaults, before the program has created its settings store.
namespace SettingsAccess {

inline QVariant value(const QString &key, const QVariant &defaultValue = QVariant())
{
    Settings *store = Settings::instance();
    return store ? store->value(key, defaultValue) : defaultValue;
}

inline void setValue(const QString &key, const QVariant &value)
{
    if (Settings *store = Settings::instance())
        store->setValue(key, value);
}

// Keys spelled as Latin-1 formats beside their model; "%1" takes the index.
inline QString key(const char *format)
{
    return QString::fromLatin1(format);
}

inline QString key(const char *format, int index)
{
    return QString::fromLatin1(format).arg(index);
}

inline QVariant stored(const char *format, const QVariant &defaultValue)
{
    return value(key(format), defaultValue);
}

inline QVariant stored(const char *format, int index, const QVariant &defaultValue)
{
    return value(key(format, index), defaultValue);
}

} // namespace SettingsAccess
