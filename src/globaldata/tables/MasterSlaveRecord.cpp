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

QStringView MasterSlaveRecord::fieldText(const char (&field)[MASTER_SLAVE_DATA_S::TextSize],
                                         QChar (&buffer)[MASTER_SLAVE_DATA_S::TextSize])
{
    // UTF-8 never needs more UTF-16 units than bytes: four bytes make two.
    constexpr int Size = MASTER_SLAVE_DATA_S::TextSize;
    const auto *bytes = reinterpret_cast<const unsigned char *>(field);
    int units = 0;
    int i = 0;
    while (i < Size && bytes[i] != 0) {
        const uint lead = bytes[i];
        const int continuation = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2
                                                  : (lead & 0xF8) == 0xF0 ? 3 : -1;
        uint codePoint = continuation <= 0 ? lead : lead & (0x3Fu >> continuation);
        bool valid = continuation >= 0 && i + continuation < Size;
        for (int k = 1; valid && k <= continuation; ++k) {
            valid = continuesCharacter(char(bytes[i + k]));
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are no characters.
        static const uint smallest[] = {0, 0x80, 0x800, 0x10000};
        if (valid && (codePoint < smallest[continuation] || codePoint > 0x10FFFF
                      || (codePoint >= 0xD800 && codePoint <= 0xDFFF)))
            valid = false;
        if (!valid) {
            buffer[units++] = QChar::ReplacementCharacter;
            ++i;
            continue;
        }
        if (QChar::requiresSurrogates(codePoint)) {
            buffer[units++] = QChar(QChar::highSurrogate(codePoint));
            buffer[units++] = QChar(QChar::lowSurrogate(codePoint));
        } else {
            buffer[units++] = QChar(codePoint);
        }
        i += continuation + 1;
    }
    return QStringView(buffer, units);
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
