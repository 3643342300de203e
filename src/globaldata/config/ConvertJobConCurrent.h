#pragma once

#include "GLocalPowerAnalyzer.h"
#include "GcfgStoreItemSetting.h"
#include "LvrtStatsData.h"
#include "StoreRecordTypes.h"

#include <QDataStream>
#include <QFile>
#include <QObject>
#include <QString>
#include <QVector>

#include <atomic>
#include <memory>

class GcfgStoreSetting;
class QTextStream;

// Turns a finished store file into CSV on the conversion thread: an optional
// block of the run's settings, a title row and one row per stored record. In
// LVRT mode it gathers the records' samples into the LVRT record instead and
// computes the capture's statistics. It reads the store's configuration file
// first, which says how the records are built.
class ConvertJobConCurrent : public QObject
{
    Q_OBJECT

public:
    enum ErrorCode { NoError = 0, DiskFull = 3, OpenFailed = 4, ConfigFailed = 5 };
    using RecordLayout = GLocalPowerAnalyzer::RecordLayout;

    // A CSV file is continued in a numbered file of its own beyond this size.
    static constexpr qint64 DefaultSplitSize = 0x40000000;
    static constexpr const char *CsvSuffix = ".csv";
    // The separator of the CSV files: "Comma", "Period" or none.
    static constexpr const char *CsvFileFormatKey = "SYS/CVSFileFormat";

    explicit ConvertJobConCurrent(QObject *parent = nullptr);
    ~ConvertJobConCurrent() override;

    // Reads the configuration file; a short file leaves the missing bytes 0.
    // False only when it cannot be opened.
    bool loadConfig(const QString &path);
    // Opens the CSV file write-only and binds the stream to it as UTF-8.
    bool configCsvFile(QFile &file, QTextStream &stream);
    // Closes the store file if open, then opens `path` for reading.
    bool resetFileStatus(const QString &path);
    // The settings the records were stored under, at the top of the CSV
    // ("SYS/STORE/SAVE_CONFIG_PARAM" on).
    void writeHeaderBlock(QTextStream &stream);
    // The scaling factors of the first three present elements, 1.0 where
    // scaling is off.
    void fetchSFValue(QVector<double> &factors);
    // Per-window RMS values and powers of the three phases of an LVRT capture.
    void computeLvrtStatistics(LVRT_STATS_DATA_STRUCT *record);

    const ELEMENT_CONFIG_TYPE &config() const { return m_config; }
    const GcfgStoreItemSetting &itemSetting() const { return m_itemSetting; }
    // The code of the last conversion's failure; safe from any thread.
    int errorCode() const { return m_errorCode.load(); }

    // The CSV of a store file: ".ssf" becomes ".csv".
    static QString csvFileName(const QString &storeFilePath);
    // The size beyond which a CSV file is split; tests make it small.
    static void setSplitSize(qint64 bytes);
    static qint64 splitSize();
    // The pause at each new percent (50 ms) that lets the dialog keep up;
    // the fuzzer and the benchmark set 0.
    static void setProgressPause(int milliseconds);

public slots:
    // Converts a finished store run's file; the storage module queues it.
    void startConvert(const QString &convertfileName);
    // Converts up to `countNum` records of a stored file into `filename` (the
    // store file's ".csv" when empty), on the caller's thread. True when the
    // CSV was written whole; no finishConvert follows either way.
    bool startConvert1(const QString &convertfileName, quint64 countNum, const QString &filename);

signals:
    void progressValueChanged(uint progressValue);
    void startConvertProgress();
    void finishConvert();
    void convertError();
    void sigSaveProgress(double val);
    void sigAllConvertFinished();

private:
    class CsvWriter;

    bool openSources(const QString &storePath, bool lvrtMode);
    // The record loop of startConvert.
    void convertRecords(GcfgStoreSetting *store, bool lvrtMode);
    bool readRecord(quint64 index);
    void writeTitleRow(QTextStream &stream, bool withMotorValues);
    void writeDataRow(QTextStream &stream, quint64 index, bool withMotorValues);
    bool motorColumnsShown(bool liveMotorWordCounts) const;
    bool elementPresent(int element) const;
    void fail(ErrorCode code, const char *logLine);
    void closeFiles();

    // Made at the first conversion, as a child on the converter's thread: an
    // idle storage module holds no copy of the measurement block.
    GLocalPowerAnalyzer *m_analyzer = nullptr;
    void prepareAnalyzer();
    GcfgStoreItemSetting m_itemSetting;
    ELEMENT_CONFIG_TYPE m_config;
    RecordLayout m_layout = RecordLayout::None;
    QFile m_storeFile;
    QDataStream m_storeStream;
    std::unique_ptr<CsvWriter> m_csv;
    std::atomic<int> m_errorCode{NoError};
    // Fixed for one conversion: the numbers' notation, the separator, the
    // live element mask and the instrument's model.
    int m_notation = 0;
    QString m_separator;
    quint32 m_liveElementMask = 0;
    QString m_modelName;
};
