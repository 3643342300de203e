#pragma once

#include "CycleConfigure.h"
#include "LogThrottle.h"

#include <QMap>
#include <QString>
#include <QtGlobal>

#include <cstddef>

// One value record exactly as the cycle data packet carries it.
struct CYCLE_DATA_RECORD_S
{
    // Cycle index in bits 16-31, list item in bits 0-15; -1 marks an unused record.
    qint32 key;
    // 0 none, 1 range-up mark, 2 range-down mark, 3 both marks.
    qint32 rangeFlag;
    double value;
};
static_assert(sizeof(CYCLE_DATA_RECORD_S) == 16, "cycle record must match the wire");
static_assert(offsetof(CYCLE_DATA_RECORD_S, key) == 0, "cycle record key offset");
static_assert(offsetof(CYCLE_DATA_RECORD_S, rangeFlag) == 4, "cycle record range flag offset");
static_assert(offsetof(CYCLE_DATA_RECORD_S, value) == 8, "cycle record value offset");

// The value of one table cell.
struct CYCLE_CELL_DATA_TYPE
{
    qint32 rangeFlag = 0;
    QString text;
};

// Every value record received from the instrument, keyed by cycle and list
// item, with the text it shows. The text is made when a record arrives or
// changes, so that redrawing the table allocates nothing.
class CycleMeasureDataCache
{
public:
    static constexpr int RecordSize = int(sizeof(CYCLE_DATA_RECORD_S));
    static constexpr qint32 UnusedKey = -1;
    // The table shows cycles 0 to 2999 and list items 0 to 9; nothing else is kept.
    static constexpr int MaxCycles = 3000;
    // Cells stay empty until this many records are in.
    static constexpr int MinimumRecords = 10;

    static qint32 keyOf(int cycle, int item) { return qint32(quint32(cycle) << 16 | quint32(item)); }

    CycleMeasureDataCache() = default;
    virtual ~CycleMeasureDataCache() = default;

    // False for a key outside the table; such keys are logged at most one line
    // per interval, with the count of the others.
    bool addRecord(const CYCLE_DATA_RECORD_S &record);
    void clear();
    bool getCellData(int row, int column, CYCLE_CELL_DATA_TYPE *out) const;
    // Records stay only when the item codes are the same.
    void setConfig(const ItemCycleConfigure *item);
    // Formats every text again, as after a change of the display resolution.
    void refreshTexts();

    int recordCount() const { return m_records.size(); }
    const ItemCycleConfigure &config() const { return m_config; }

private:
    struct Entry
    {
        CYCLE_DATA_RECORD_S record;
        QString text;
    };

    QString textOf(const CYCLE_DATA_RECORD_S &record) const;

    QMap<qint32, Entry> m_records;
    ItemCycleConfigure m_config;
    LogThrottle m_refusedKeyLog;
};
