#include "MasterSlaveRecord.h"

#include <cstring>

namespace {
// Bytes of a UTF-8 sequence that continue a character: 10xxxxxx.
bool continuesCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
} // namespace

int MasterSlaveRecord::cellIndex(int page, int column, int row)
{
    return (page * (ColumnsPerPage / ColumnsPerCell) + column / ColumnsPerCell) * RowsPerPage + row;
}

QString MasterSlaveRecord::fieldText(const char (&field)[MASTER_SLAVE_DATA_S::TextSize])
{
    const void *end = std::memchr(field, '\0', sizeof(field));
    const int length = end ? int(static_cast<const char *>(end) - field) : int(sizeof(field));
    return QString::fromUtf8(field, length);
}

void MasterSlaveRecord::setFieldText(char (&field)[MASTER_SLAVE_DATA_S::TextSize], const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    int length = qMin(bytes.size(), int(sizeof(field)) - 1);
    // A cut inside a character would show a broken glyph on the other copy.
    if (length < bytes.size()) {
        while (length > 0 && continuesCharacter(bytes.at(length)))
            --length;
    }
    std::memset(field, 0, sizeof(field));
    std::memcpy(field, bytes.constData(), size_t(length));
}

QByteArray MasterSlaveRecord::toBytes(const MASTER_SLAVE_DATA_S &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(record)));
}

bool MasterSlaveRecord::fromBytes(const QByteArray &bytes, MASTER_SLAVE_DATA_S *record)
{
    if (bytes.size() != int(sizeof(MASTER_SLAVE_DATA_S)))
        return false;
    std::memcpy(record, bytes.constData(), sizeof(MASTER_SLAVE_DATA_S));
    return true;
}
