#pragma once

#include "LvrtConfigData.h"
#include "LvrtFileJob.h"

#include <QDataStream>
#include <QFile>
#include <QString>
#include <QThread>

#include <functional>

// Saves the captured LVRT record to a data file behind its header and reads
// one back, on the save/load thread.
class LvrtFileSaveLoadWorker : public QObject
{
    Q_OBJECT

public:
    // Bytes of a data file: the header, then the record.
    static constexpr qint64 FileSize = qint64(sizeof(LVRT_CONFIG_DATA)) + qint64(sizeof(LVRT_STATS_DATA_STRUCT));
    // The largest capture a header may describe: packets times the points of
    // a packet (1080 at least, the ones the millisecond rows are cut by).
    static constexpr qint64 MaxSamples = LVRT_STATS_DATA_STRUCT::WaveRowLength;

    explicit LvrtFileSaveLoadWorker(const LvrtFileServices &services);

    // Whether a loaded header describes a capture the record can hold and
    // the LVRT window can show.
    static bool isUsableHeader(const LVRT_CONFIG_DATA &config);

    // Where a load stands, for a test that holds it there.
    enum class LoadStage { Started, SizeChecked };
    using LoadProbe = std::function<void(LoadStage stage)>;
    static void setLoadProbe(LoadProbe probe);

public slots:
    void onStartSave(const QString &fileName, const LVRT_CONFIG_DATA &configData);
    void onStartLoad(const QString &fileName);

signals:
    void sigUpdateProgress(int progress);
    void sigSaveLoadFinished();
    void sigFlushConfigData(const LVRT_CONFIG_DATA &data);
    void sigFileError();
    // A load failed after it began to overwrite the record.
    void sigRecordLost();

private:
    bool saveRawData(const QString &fileName);
    bool loadRawData(QDataStream &stream);
    bool createRawFile(const QString &name, QDataStream &stream, QFile &file, int mode);
    void pause() const;

    LvrtFileServices services;
    LVRT_CONFIG_DATA config;
    bool recordTouched = false;
};

// The LVRT model's data files: requests go to the worker thread, which
// lives as long as this object; its answers come back as queued signals. A
// dialog on the widget side follows each job through LvrtFileJob's signals.
class LvrtFileSaveLoad : public LvrtFileJob
{
    Q_OBJECT

public:
    explicit LvrtFileSaveLoad(const LvrtFileServices &services = LvrtFileServices());
    ~LvrtFileSaveLoad() override;

    // Nothing for a record of 0 packets.
    void startSave(const QString &fileName, const LVRT_CONFIG_DATA &configData);
    void startLoad(const QString &fileName);

signals:
    void sigStartSaveToFile(const QString &fileName, const LVRT_CONFIG_DATA &configData);
    void sigStartLoadToFile(const QString &fileName);
    // The header of a loaded file; the record holds its data.
    void sigFlushConfigData(const LVRT_CONFIG_DATA &data);
    // The chosen file cannot be used.
    void sigFileError();
    // A failed load had begun to overwrite the record.
    void sigRecordLost();
    // A save or load ended, whatever its outcome.
    void sigFinished();

private:
    QThread m_thread;
};
