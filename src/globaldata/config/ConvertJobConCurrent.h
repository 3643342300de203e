#pragma once

#include "GcfgStoreItemSetting.h"
#include "StoreRecordTypes.h"

#include <QObject>
#include <QString>

// Turns a finished store file into CSV on the conversion thread. It reads the
// store's configuration file first, which says how the records are built.
class ConvertJobConCurrent : public QObject
{
    Q_OBJECT

public:
    explicit ConvertJobConCurrent(QObject *parent = nullptr);

    // Reads the configuration file; a short file leaves the missing bytes 0.
    // False only when it cannot be opened.
    bool loadConfig(const QString &path);

    const ELEMENT_CONFIG_TYPE &config() const { return m_config; }
    const GcfgStoreItemSetting &itemSetting() const { return m_itemSetting; }

private:
    ELEMENT_CONFIG_TYPE m_config;
    GcfgStoreItemSetting m_itemSetting;
};
