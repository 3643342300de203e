#pragma once

#include "GLocalPowerAnalyzer.h"
#include "RawDataRecords.h"
#include "ReplayTypes.h"
#include "StoreRecordTypes.h"

#include <QDataStream>
#include <QFile>
#include <QMap>
#include <QString>
#include <QThread>
#include <QVector>

#include <atomic>
#include <memory>

// The replay's file work on a thread of its own: it opens a stored data file
// with its "config_" file, indexes the records and reads any of them, or
// opens a raw-data file with "brevik.cfg" and reads its records; in its
// second mode it converts the stored file to CSV. The window reads frames on
// the GUI thread only while no load runs: every new load and every reset
// first stops a running one.
class loadFile : public QThread
{
    Q_OBJECT

public:
    enum Mode { ModeIdle = -1, ModeLoad = 0, ModeConvert = 1 };
    // Results of a load (sigFileReadState).
    // NoRecords: the data file holds no whole record; ConfigMismatch: its
    // records are not of the size its configuration gives.
    enum ReadState { FirstFrameRead = 1, FirstFrameFailed = 0, ConfigFailed = -2, NoRecords = -3, ConfigMismatch = -4 };

    static constexpr const char *ConfigPrefix = "config_";
    static constexpr const char *StoredFileSuffix = ".ssf";
    // Update interval of a file that names none: the automatic rate.
    static constexpr qint64 DefaultUpdateIntervalUs = 50000;

    explicit loadFile(QObject *parent = nullptr);
    ~loadFile() override;

    // Stops a running load or conversion, then loads `path` on the thread.
    void startLoad(const QString &path, bool raw);
    // Asks a running load to stop and waits for the thread.
    void stopLoad();

    bool loadConfigData(const QString &path, bool raw);
    void loadReplayFile();
    QVector<int> buildRecordIndex();
    bool readFrame(int frame);
    bool readRawRecord(int frame);
    QVector<int> recordList() const { return validRecords; }
    void clearFrameCache();
    void resetFile();
    // Stores a conversion of the first `count` frames of `source` into
    // `target`; the frame's record number is resolved here, on the caller's
    // thread. False (and nothing stored) when the job cannot start.
    bool setConvertJob(const QString &source, int count, const QString &target);

    // Data update interval of the stored file in microseconds.
    qint64 updateIntervalUs() const;

    int mode() const { return m_mode.load(); }
    void setMode(int mode) { m_mode.store(mode); }
    QString dataPath() const { return m_dataPath; }
    bool isRaw() const { return m_isRaw; }
    qint64 frameCount() const { return m_frameCount; }
    qint64 sampleCount() const { return m_sampleCount; }
    int harmonicOrder() const { return m_harmonicOrder; }
    void setHarmonicOrder(int order) { m_harmonicOrder = order; }
    const ELEMENT_CONFIG_TYPE &configData() const { return config; }
    const RAW_CONFIG_TYPE &rawConfigData() const { return rawConfig; }
    // The record layout the configuration's record size names.
    GLocalPowerAnalyzer::RecordLayout recordLayout() const { return m_layout; }

    // The parts of the frame read last, read in place; the maps hold only the
    // elements and groups the frame carried.
    const QMap<int, const ELEMENT_DATA_TYPE *> &elementFrames() const { return m_elementFrames; }
    const QMap<int, const WIRING_GROUP_DATA_TYPE *> &groupFrames() const { return m_groupFrames; }
    const MOTOR_DATA_TYPE *motorFrame() const { return m_motorFrame; }
    const QMap<int, QString> &itemTexts() const { return m_itemTexts; }
    qint64 frameTimeMs() const { return m_frameTimeMs; }

    // The table texts of the frame read last (built here) and its curves;
    // building the curves uses the frame's blocks up, so the texts come first.
    ReplayTableData frameTableData();
    ReplayWaveList frameWaveData();
    void buildTableData();
    void buildWaveData();
    // The window empties the texts once it has handed them on.
    void clearTableData() { m_tableData.clear(); }
    // A copy of the curves the last raw read left.
    ReplayWaveList rawWaveList() const { return m_waveList; }
    // The value range of every curve of the file, by channel id.
    ReplayValueRanges valueRanges(bool raw) const;
    // Whether the file stores `item` for `slot` (element 0 to 7, group 8 to
    // 10; 1000 and 1001 the voltage and current waves).
    bool isItemStored(int slot, int item) const;

    // The file offset of every record the index scan found, by frame - 1.
    const QVector<qint64> &recordOffsets() const { return m_recordOffsets; }
    const QMap<int, qint64> &rawEndOffsets() const { return m_rawEndOffsets; }
    // Raw records whose heads the reader has read since the last cache clear.
    qint64 rawHeadsRead() const { return m_rawHeadsRead; }

signals:
    void sigFileReadState(int val);
    void sigSaveProgress(double val);
    // One per conversion the thread runs, after the converter has returned.
    void sigConvertEnd(bool success);

protected:
    void run() override;

private:
    void runConversion();
    void closeDataFile();
    // No frame of the file is left to show; callable on the loading thread.
    void forgetRecords();
    bool scanStopped() const { return m_stopRequested.load(std::memory_order_relaxed); }
    bool skipBytes(QIODevice *device, qint64 size);
    void addElementTexts(int element, const ELEMENT_DATA_TYPE &block);
    void addGroupTexts(int slot, const WIRING_GROUP_DATA_TYPE &block);
    void addMotorAndUserTexts();
    QString elementItemText(int item, int element, const ELEMENT_DATA_TYPE &block, int selector) const;
    QString groupItemText(int item, int slot, const WIRING_GROUP_DATA_TYPE &block, int selector, int wiring) const;
    QString motorOrUserItemText(int item) const;
    double phaseInDisplayRange(double degrees) const;
    // Item names at the harmonic order in force, by item code.
    void prepareItemNames();

    ELEMENT_CONFIG_TYPE config;
    RAW_CONFIG_TYPE rawConfig;
    QString m_dataPath;
    QVector<int> validRecords;
    // Offset of every record found: entry f - 1 for frame f.
    QVector<qint64> m_recordOffsets;
    bool m_configMismatch = false;
    QMap<int, qint64> m_rawEndOffsets;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QDataStream> m_stream;
    // The one record reader of the program fills these blocks; the frame
    // maps point into them.
    std::unique_ptr<GLocalPowerAnalyzer> m_reader;
    GLocalPowerAnalyzer::RecordLayout m_layout = GLocalPowerAnalyzer::RecordLayout::None;
    QMap<int, const ELEMENT_DATA_TYPE *> m_elementFrames;
    QMap<int, const WIRING_GROUP_DATA_TYPE *> m_groupFrames;
    const MOTOR_DATA_TYPE *m_motorFrame = nullptr;
    QMap<int, QString> m_itemTexts;
    qint64 m_frameTimeMs = 0;
    qint64 m_frameCount = 0;
    qint64 m_sampleCount = 0;
    int m_harmonicOrder = 0;
    bool m_isRaw = false;
    qint64 m_rawHeadsRead = 0;
    QString m_convertSource;
    quint64 m_convertCount = 0;
    QString m_convertTarget;
    std::atomic<int> m_mode{ModeLoad};
    std::atomic<bool> m_stopRequested{false};
    ReplayTableData m_tableData;
    ReplayWaveList m_waveList;
    QVector<QString> m_itemNames;
    int m_itemNamesOrder = -1;
};
