#pragma once

#include "LvrtConfigData.h"

#include <QObject>
#include <QString>
#include <QThread>

// Saves captured LVRT data to a raw data file and reads one back, on a
// thread of its own.
class LvrtFileSaveLoadWorker : public QObject
{
    Q_OBJECT

public slots:
    void onStartSave(const QString &fileName, const LVRT_CONFIG_DATA &config);
    void onStartLoad(const QString &fileName);

signals:
    void sigFlushConfigData(const LVRT_CONFIG_DATA &config);
    void sigFileError();
    void sigFinished();
};

// The LVRT model's raw data files: requests go to the worker thread, which
// lives as long as this object; its answers come back as queued signals.
class LvrtFileSaveLoad : public QObject
{
    Q_OBJECT

public:
    LvrtFileSaveLoad();
    ~LvrtFileSaveLoad() override;

    // Nothing for a record of 0 packets.
    void startSave(const QString &fileName, const LVRT_CONFIG_DATA &config);
    void startLoad(const QString &fileName);

signals:
    void sigStartSaveToFile(const QString &fileName, const LVRT_CONFIG_DATA &config);
    void sigStartLoadToFile(const QString &fileName);
    // The record of a loaded file.
    void sigFlushConfigData(const LVRT_CONFIG_DATA &config);
    // The chosen file cannot be used.
    void sigFileError();
    void sigFinished();

private:
    QThread m_thread;
};
