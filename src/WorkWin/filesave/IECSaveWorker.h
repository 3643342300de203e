#pragma once

#include "SaveBaseWorker.h"

#include <QMetaType>
#include <QString>

struct ZENTO_IEC_MEASURE_DATA_TYPE;
using ZENTO_IEC_MEASURE_DATA = ZENTO_IEC_MEASURE_DATA_TYPE;

// What the IEC CSV's header and columns show of the IEC model, the IEC window,
// the connection and the analyzer, taken on the GUI thread when the save is
// asked for, so that the worker reads none of them while those change.
struct IecCsvHeader
{
    static constexpr int ElementCount = SaveBaseWorker::ElementCount;

    // 0 plain harmonic measurement, otherwise the IEC standard measurement.
    int iecMode = 0;
    // 0 for 50 Hz, 1 for 60 Hz.
    int iecFrequency = 0;
    float measureSeconds = 0.0f;
    QString modelName;
    QString measureDate;
    QString saveDate;
    QString ranges[ElementCount];
    QString wirings[ElementCount];
    QString pllSources[ElementCount];

    // Collects the values on the GUI thread.
    static IecCsvHeader fromModels(float measureSeconds);
    // "500m", "1.5", "150": a range in thousandths of its unit.
    static QString rangeValueText(float thousandths);
    // The PLL source index as its text: "U1", "I3", "EXT CLK".
    static QString pllSourceText(quint32 source);
};
Q_DECLARE_METATYPE(IecCsvHeader)

// Records the IEC measurements of a run into the temporary file and converts
// them into the IEC CSV. Lives on the IEC saver's thread.
class IECSaveWorker : public SaveBaseWorker
{
    Q_OBJECT

public:
    static constexpr int RecordBytes = 8384;
    static constexpr int ElementRecordBytes = 1048;
    // The dialog's value after the header and after each element slot.
    static constexpr int HeaderProgress = 9;
    static constexpr int FirstElementProgress = 22;
    static constexpr int ElementProgressStep = 13;
    static constexpr int ElementPauseMs = 100;

    IECSaveWorker();

    // One element's section: its title, then one row per recorded record.
    void writeIECDataToCsv(int element);
    void writeElementTitle(int element);
    // Benchmarks set no pause between the element slots.
    void setElementPauseMs(int ms) { m_elementPauseMs = ms; }
    void setHeader(const IecCsvHeader &header) { m_header = header; }

public slots:
    void onStoreOnePacket(ZENTO_IEC_MEASURE_DATA *iecData);
    void convertToCsv(const QString &binFileName, const QString &csvFileName, int elementMask,
                      const IecCsvHeader &header);

signals:
    void sigStoreFinished();

protected:
    void writeCsv(int elementMask) override;

private:
    void writeRow(int element, int storeNo, const char *block);
    // Ends a save that wrote nothing: a name reserved for it is let go again.
    void dropEmptyCsv(const QString &csvFileName);

    IecCsvHeader m_header;
    int m_elementPauseMs = ElementPauseMs;
};
