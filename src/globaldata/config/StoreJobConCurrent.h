#pragma once

#include "StoreRecordTypes.h"

#include <QDataStream>
#include <QFile>
#include <QObject>
#include <QString>

class GcfgStoreItemSetting;

// Writes a store run on the computer: the store data file, one record per
// stored update, and the configuration file "config_<name>" beside it that
// says how its records are built.
class StoreJobConCurrent : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *ConfigFilePrefix = "config_";
    // Counts fixed by the record format.
    static constexpr quint32 ElementWaveCount = 1080;
    static constexpr quint32 MotorWaveCount = 1500;
    static constexpr quint32 MotorBasicCount = 2;
    // The highest harmonic order a record can hold, and the cap at the 10 ms update rate.
    static constexpr int MaxStoredHarmonicOrder = 500;
    static constexpr int FastRateMaxHarmonicOrder = 100;
    static constexpr int FastUpdateRateMs = 10;

    explicit StoreJobConCurrent(QObject *parent = nullptr);
    ~StoreJobConCurrent() override;

    // Fills the configuration record from the analyzer, the settings and the
    // item masks.
    void buildConfig(GcfgStoreItemSetting *itemSetting);
    // The harmonic orders of the first present element, kept within what a
    // record can hold.
    void harmonicOrders(int &minOrder, int &maxOrder) const;
    static void setBlockCounts(ELEMENT_CONFIG_TYPE &config);
    // The size of one record of a file with this configuration.
    static quint64 recordSize(const ELEMENT_CONFIG_TYPE &config);
    // Writes the configuration file beside the store file; with no record
    // stored, deletes the store file instead. A failed write keeps the file
    // written before.
    void storeConfig();

    static QString configFileName(const QString &storeFilePath);
    const ELEMENT_CONFIG_TYPE &config() const { return m_config; }
    QString storeFilePath() const { return m_storeFile.fileName(); }

signals:
    void sigWriteRawDataFinished();

protected:
    QFile m_storeFile;
    QDataStream m_storeStream;
    ELEMENT_CONFIG_TYPE m_config;
    qint64 m_baseTime = 0;
};
