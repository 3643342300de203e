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

} // namespace SettingsAccess
