#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <cstddef>

// The values of one copy's numeric items as the other copies read them from
// its shared memory: 288 cells of value, value text and name text.
struct MASTER_SLAVE_DATA_S
{
    static constexpr int CellCount = 288;
    static constexpr int TextSize = 20;

    // Instance number (1 to 4) of the copy that built the record.
    qint32 instanceNumber = 0;
    // Installed elements + 1; 0 without any.
    qint32 pageCount = 0;
    float values[CellCount] = {};
    // UTF-8, NUL-ended, at most TextSize - 1 bytes.
    char valueTexts[CellCount][TextSize] = {};
    char nameTexts[CellCount][TextSize] = {};
};
static_assert(sizeof(MASTER_SLAVE_DATA_S) == 12680, "the shared record is 12,680 bytes");
static_assert(offsetof(MASTER_SLAVE_DATA_S, pageCount) == 4, "page count at byte 4");
static_assert(offsetof(MASTER_SLAVE_DATA_S, values) == 8, "values at byte 8");
static_assert(offsetof(MASTER_SLAVE_DATA_S, valueTexts) == 1160, "value texts at byte 1,160");
static_assert(offsetof(MASTER_SLAVE_DATA_S, nameTexts) == 6920, "name texts at byte 6,920");

// Reading and writing the record's fields. A record copied out of another
// copy's memory is outside input: a field is read only up to its own end.
namespace MasterSlaveRecord {

constexpr int PageCount = 9;
// The page of items 256 to 287.
constexpr int SummaryPage = 8;
constexpr int RowsPerPage = 8;
constexpr int ColumnsPerPage = 8;
// Columns 0, 2, 4, 6 name a cell, 1, 3, 5, 7 give its value.
constexpr int ColumnsPerCell = 2;
// Page counts a record can honestly hold: up to eight elements + 1.
constexpr int MaxPageCount = 9;

// (page × 4 + column / 2) × 8 + row; the index of the item shown there.
int cellIndex(int page, int column, int row);
// The text of a field up to its first NUL or its end.
QString fieldText(const char (&field)[MASTER_SLAVE_DATA_S::TextSize]);
// The same text decoded into the caller's buffer, for readers that run on
// every data update and must not allocate; bytes that are no UTF-8 give U+FFFD.
QStringView fieldText(const char (&field)[MASTER_SLAVE_DATA_S::TextSize],
                      QChar (&buffer)[MASTER_SLAVE_DATA_S::TextSize]);
// The text cut to at most TextSize - 1 bytes at a character boundary, NUL-ended.
void setFieldText(char (&field)[MASTER_SLAVE_DATA_S::TextSize], const QString &text);
// The same, encoding straight into the field without allocating; a lone
// surrogate is stored as U+FFFD.
void setFieldText(char (&field)[MASTER_SLAVE_DATA_S::TextSize], QStringView text);
// The record's bytes as they lie in shared memory, and back; false for a wrong size.
QByteArray toBytes(const MASTER_SLAVE_DATA_S &record);
bool fromBytes(const QByteArray &bytes, MASTER_SLAVE_DATA_S *record);
// The same from memory the caller holds (a shared segment), without allocating.
bool fromBytes(const void *bytes, qint64 size, MASTER_SLAVE_DATA_S *record);

} // namespace MasterSlaveRecord
