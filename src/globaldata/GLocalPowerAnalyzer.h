#pragma once

#include "GPowerAnalyzerBase.h"
#include "StoreRecordTypes.h"

#include <QMap>
#include <QString>

class QDataStream;

// An analyzer filled from a stored data file, one record at a time. After
// each record every reader of the base class answers for that record as the
// live analyzer answers for a live frame.
class GLocalPowerAnalyzer : public GPowerAnalyzerBase
{
    Q_OBJECT

public:
    explicit GLocalPowerAnalyzer(QObject *parent = nullptr);

    bool loadData(QDataStream *stream, const ELEMENT_CONFIG_TYPE &config);
    bool loadData1(QDataStream *stream, const ELEMENT_CONFIG_TYPE &config);
    bool loadDataForLVRT(QDataStream *stream, const ELEMENT_CONFIG_TYPE &config, MyStruct *lvrt, int recordIndex);

    // The record layouts of store files: the one this program writes, and the
    // first one, whose summaries are four bytes longer, with or without a
    // 4-byte word before a wiring group's harmonics. None: the
    // configuration's record size fits no layout, so its file cannot be read.
    enum class RecordLayout { Current, First, None, FirstWithoutGroupWord };
    // The size of one record by the configuration's counts.
    static quint64 recordSize(const ELEMENT_CONFIG_TYPE &config, RecordLayout layout);
    // The layout whose record size equals the configuration's m_onePacketSize;
    // where two match, they read alike.
    static RecordLayout recordLayout(const ELEMENT_CONFIG_TYPE &config);
    // Reads one record by the layout; false for None.
    bool loadRecord(QDataStream *stream, const ELEMENT_CONFIG_TYPE &config, RecordLayout layout);

    void harmonicOrderRange(int &min, int &max) override;

    QString itemText(int item) const { return m_itemTexts.value(item); }
    QMap<int, QString> itemTexts() const { return m_itemTexts; }
    QString dateText() const { return m_dateText; }
    QString timeText() const { return m_timeText; }

    // The configuration's counts fit the areas of the measurement block.
    static bool countsFitBlock(const ELEMENT_CONFIG_TYPE &config);

private:
    using Layout = RecordLayout;
    bool readRecord(QDataStream *stream, const ELEMENT_CONFIG_TYPE &config, Layout layout, MyStruct *lvrt,
                    int recordIndex);
    bool readElement(QDataStream *stream, const ELEMENT_CONFIG_TYPE &config, int element, Layout layout,
                     MyStruct *lvrt, int lvrtSlot);
    bool readWiringGroup(QDataStream *stream, const ELEMENT_CONFIG_TYPE &config, int group, Layout layout);
    bool readMotor(QDataStream *stream, const ELEMENT_CONFIG_TYPE &config);
    bool readItemTexts(QDataStream *stream);
    bool readLvrtStatistics(QDataStream *stream, MyStruct *lvrt, int recordIndex);
    void appendLvrtSamples(int element, quint32 sampleCount, MyStruct *lvrt, int lvrtSlot);

    QMap<int, QString> m_itemTexts;
    QString m_dateText;
    QString m_timeText;
    int m_minHarmonicOrder = 0;
    int m_maxHarmonicOrder = 0;
};
