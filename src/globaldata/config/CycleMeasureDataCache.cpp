/*
 * Keeps the cycle values in a map under their packed key and answers the table's cell requests
 * from it. Records come in through addRecord, which makes the text at once under the present item
 * codes; getCellData only copies that text out. The texts depend on the item codes and the display
 * resolution, so setConfig and refreshTexts have to be called when these change.
 */
#include "CycleMeasureDataCache.h"

#include "ValueFormat.h"

#include <QDebug>

#include <cmath>
#include <cstring>

namespace {

constexpr unsigned PhiDecimals = 2;
const QString PhiErrorText = QStringLiteral("Error");

} // namespace

bool CycleMeasureDataCache::addRecord(const CYCLE_DATA_RECORD_S &record)
{
    // The unsigned cast keeps the sign bit out of the shift. Key 0x00020003 gives cycle 2, item 3.
    const int cycle = int(quint32(record.key) >> 16);
    const int item = record.key & 0xFFFF;
    if (record.key < 0 || cycle >= MaxCycles || item >= ItemCycleConfigure::ListItemCount) {
        // One packet may carry thousands of such keys: one line per interval.
        if (m_refusedKeyLog.allow())
            qWarning().nospace() << "cycle record key out of the table: 0x" << Qt::hex << quint32(record.key)
                                 << Qt::dec << ", and " << m_refusedKeyLog.heldBack() << " more since the last report";
        return false;
    }
    auto it = m_records.find(record.key);
    if (it == m_records.end()) {
        m_records.insert(record.key, Entry{record, textOf(record)});
        return true;
    }
    // The instrument resends a page every frame: an unchanged record keeps its text.
    if (std::memcmp(&it->record, &record, sizeof record) != 0) {
        // The comparison is on bytes, so a resent NaN counts as unchanged, which == on the value
        // would not give.
        it->record = record;
        it->text = textOf(record);
    }
    return true;
}

void CycleMeasureDataCache::clear()
{
    m_records.clear();
}

bool CycleMeasureDataCache::getCellData(int row, int column, CYCLE_CELL_DATA_TYPE *out) const
{
    // Records of all cells count towards the minimum: with 9 in the map, even a cell that has
    // arrived reads as absent.
    if (!out || m_records.size() < MinimumRecords || row < 0 || column < 0)
        return false;
    const auto it = m_records.constFind(keyOf(row, column));
    if (it == m_records.constEnd())
        return false;
    out->rangeFlag = it->record.rangeFlag;
    out->text = it->text;
    return true;
}

void CycleMeasureDataCache::setConfig(const ItemCycleConfigure *item)
{
    if (!item)
        return;
    // Compared before copyFrom overwrites the old codes.
    const bool codesChanged = item->itemCodes() != m_config.itemCodes();
    if (codesChanged)
        m_records.clear();
    m_config.copyFrom(*item);
}

void CycleMeasureDataCache::refreshTexts()
{
    for (Entry &entry : m_records)
        entry.text = textOf(entry.record);
}

QString CycleMeasureDataCache::textOf(const CYCLE_DATA_RECORD_S &record) const
{
    const int column = record.key & 0xFFFF;
    const int function = ItemCycleConfigure::functionOf(m_config.itemFuncType(column));
    if (function == ItemCycleConfigure::PhiFunction) {
        const QString text = formatFixedMaxSixDecimals(record.value, PhiDecimals);
        if (text.contains(QLatin1String("nan")))
            return PhiErrorText;
        // An angle too large for the cell's digits, or infinite.
        return std::isinf(record.value) || exceedsLargestPrefix(text, displayResolution()) ? OverflowMark : text;
    }
    return formatValueWithUnit(record.value, QString());
}
