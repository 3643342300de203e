#pragma once

#include "StoreRecordTypes.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QMutex>
#include <QObject>
#include <QRunnable>
#include <QString>
#include <QThreadPool>
#include <QWaitCondition>

struct G_GLOBAL_DATA_TABLE_TYPE;

class GcfgStoreItemSetting;

// Writes a store run on the computer: the store data file, one record per
// stored update, and the configuration file "config_<name>" beside it that
// says how its records are built.
//
// Each record is copied from the data hub into a record buffer on the GUI
// thread when it is queued, so it holds the update it was queued for; a
// thread of the writer's own pool writes the buffers to the file in queue
// order. The buffers are made when a run opens its file and reused; when all
// of them still wait for the disk, the GUI thread waits for the oldest.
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

    static constexpr const char *PoolName = "StoreJobConCurrent";
    static constexpr int RecordBufferCount = 8;
    static constexpr const char *FailedText = "Failed!";
    static constexpr int TextPrecision = 5;

    explicit StoreJobConCurrent(QObject *parent = nullptr);
    ~StoreJobConCurrent() override;

    // Opens the store file, builds the configuration and makes the record
    // buffers; false when there is no item setting or the file did not open.
    bool initialize(const QString &path, GcfgStoreItemSetting *itemSetting);
    bool openFile(const QString &path);
    // Queues one record of the data hub's present update; always true.
    bool storeRecord();
    // Writes one whole record to the stream; false when it could not be
    // written whole.
    bool storeOnePacket(QDataStream *stream, const QByteArray &record);
    // Closes the file once every queued record is written, then writes the
    // configuration with the number of whole records.
    void stopStore();
    // Whether the computed item's text can hold a value (codes 93 to 100 depend
    // on their formulas' sources).
    static bool isItemComputable(int itemCode);

    // Copies the record of `table` with the time stamp into `record`, which
    // holds m_onePacketSize bytes, by the file's configuration.
    void copyRecord(const G_GLOBAL_DATA_TABLE_TYPE &table, qint64 timeMs, char *record) const;
    // Records written whole to the file in this run.
    quint64 writtenRecords() const;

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
    // A record could not be written whole; the run stores nothing more. Once per run.
    void sigStoreFailed();

protected:
    QFile m_storeFile;
    QDataStream m_storeStream;
    ELEMENT_CONFIG_TYPE m_config;
    qint64 m_baseTime = 0;

private:
    class RecordWriter : public QRunnable
    {
    public:
        explicit RecordWriter(StoreJobConCurrent *job) : m_job(job) { setAutoDelete(false); }
        void run() override { m_job->writeQueuedRecords(); }

    private:
        StoreJobConCurrent *m_job;
    };

    qint64 recordTime(quint64 recordNumber, const G_GLOBAL_DATA_TABLE_TYPE &table);
    void writeItemTexts(char *texts) const;
    void writeQueuedRecords();
    void finishWriter();

    QThreadPool m_pool;
    RecordWriter m_writer{this};
    QByteArray m_buffers[RecordBufferCount];
    // Guarded by m_mutex: which buffers wait for the disk, and the run's end.
    mutable QMutex m_mutex;
    QWaitCondition m_recordQueued;
    QWaitCondition m_bufferFreed;
    bool m_queued[RecordBufferCount] = {};
    int m_nextFill = 0;
    int m_nextWrite = 0;
    bool m_closing = false;
    bool m_writerRunning = false;
    bool m_failed = false;
    quint64 m_writtenRecords = 0;
    bool m_waitLogged = false;
    qint64 m_updateIntervalMs = 0;
    bool m_autoRate = false;
    int m_timeGap = 0;
};
