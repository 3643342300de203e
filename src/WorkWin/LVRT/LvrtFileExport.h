#pragma once

#include "LvrtFileJob.h"

#include <QFile>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVector>

#include <functional>

class QTextStream;

// What an export writes, taken from the LVRT model and the main window's
// configuration on the GUI thread when the export is asked for, so that the
// worker reads nothing of them while it runs.
struct LvrtExportSettings
{
    // 0 to 7 elements 1 to 8; 8 and above a wiring group.
    int item = 0;
    // Export items, bits 0 to 17 (U, I, Urms, Irms, P, S, Q, Pos U ... ΣS).
    quint32 itemMask = 0;
    // For a wiring group: its elements, bit e for element e + 1.
    quint32 groupElementMask = 0;
    // The part of the capture to write, as fractions of its length.
    float beginRatio = 0.0f;
    float endRatio = 1.0f;
    // Time between rows: "50us", "100us", "1ms", "10ms" or "20ms".
    QString timePerDiv = QStringLiteral("50us");
};
Q_DECLARE_METATYPE(LvrtExportSettings)

// Writes the captured LVRT data as comma-separated values, cut into numbered
// parts when long. Lives on the export's thread.
class LvrtFileExportWorker : public QObject
{
    Q_OBJECT

public:
    explicit LvrtFileExportWorker(const LvrtFileServices &services);

    // The header of the current item and mask: "Date", "Time", the columns.
    QStringList getTitleList() const;

    // One output column: its title and where its values come from.
    struct Column
    {
        QString title;
        bool wave = false;
        int row = 0;
    };
    // The columns of an item and mask; header and rows are written from it.
    static QVector<Column> columnsFor(int item, quint32 itemMask, quint32 groupElementMask);
    // Sample indexes between two rows for a time-per-division text.
    static int rowStepFor(const QString &timePerDiv);

public slots:
    void onStartSave(const QString &fileName, int wavePointCnt, int packetCnt, const LvrtExportSettings &settings);

signals:
    void sigUpdateProgress(int progress);
    void sigExportFinished();

private:
    bool createRawDataFile(const QString &name, QTextStream &stream, QFile &file);
    bool saveRawData(QTextStream &stream);
    bool createNewFile(QTextStream &stream, int &fileIndex);
    void writeHeader(QTextStream &stream) const;
    void fail(const QString &prompt);
    void pause() const;

    LvrtFileServices services;
    LvrtExportSettings settings;
    QVector<Column> columns;
    int wavePointCnt = 0;
    int packetCnt = 0;
    quint32 itemMask = 0;
    QFile file;
    QString fileName;
    // The name the numbered parts are formed from, fixed at the first cut.
    QString partBase;
};

// The LVRT model's CSV export: takes each request's settings on the GUI
// thread and hands the request to its worker thread, which lives as long as
// this object. A dialog on the widget side follows the export through the
// progress signals of LvrtFileJob.
class LvrtFileExport : public LvrtFileJob
{
    Q_OBJECT

public:
    using SettingsSource = std::function<LvrtExportSettings()>;

    explicit LvrtFileExport(const LvrtFileServices &services = LvrtFileServices(),
                            SettingsSource settingsSource = SettingsSource());
    ~LvrtFileExport() override;

    // Nothing for a packet count of 0.
    void startExport(const QString &fileName, int wavePointCnt, int packetCnt);

signals:
    void sigStartSaveToFile(const QString &fileName, int wavePointCnt, int packetCnt,
                            const LvrtExportSettings &settings);
    void sigExportFinished();

private:
    QThread m_thread;
    SettingsSource m_settingsSource;
};
