/*
 * Converts between Qt strings and the fixed 20-byte UTF-8 fields of a record, maps a table
 * position to a cell index, and copies whole records to and from raw bytes. Reading ends at the
 * first NUL or at the field's end, so a field filled to its last byte still reads; writing keeps
 * the last byte free for the NUL. The functions share no state and can be called in any order. The
 * buffer and view variants do the UTF-8 work by hand to avoid allocating.
 */
#include "MasterSlaveRecord.h"

#include <algorithm>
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
    // Page 1, column 3, row 2 gives (1 × 4 + 1) × 8 + 2 = 42; page 8 runs from 256 to 287. Nothing
    // is checked here, so callers must keep all three within range.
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
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three continuation bytes.
        uint codePoint = continuation <= 0 ? lead : lead & (0x3Fu >> continuation);
        // The whole sequence must lie inside the field, or the loop below would read past its end.
        bool valid = continuation >= 0 && i + continuation < Size;
        for (int k = 1; valid && k <= continuation; ++k) {
            valid = continuesCharacter(char(bytes[i + k]));
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are no characters.
        static const uint smallest[] = {0, 0x80, 0x800, 0x10000};
        // The bytes C0 80 decode to 0, below the 0x80 a two-byte form must reach, and are refused.
        // Testing valid first keeps a continuation of -1 from being used as an index.
        if (valid && (codePoint < smallest[continuation] || codePoint > 0x10FFFF
                      || (codePoint >= 0xD800 && codePoint <= 0xDFFF)))
            valid = false;
        // Only one byte is skipped, so the next may start a character again: E2 82 41 gives two
        // U+FFFD and then "A".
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
    setFieldText(field, QStringView(text));
}

void MasterSlaveRecord::setFieldText(char (&field)[MASTER_SLAVE_DATA_S::TextSize], QStringView text)
{
    // A character that does not fit whole is left out, with all after it:
    // a cut inside one would show a broken glyph on the other copy.
    constexpr int Room = MASTER_SLAVE_DATA_S::TextSize - 1;
    // Clearing the field first supplies the ending NUL and removes the rest of a longer earlier
    // text.
    std::memset(field, 0, sizeof(field));
    // Most texts are ASCII throughout: one byte per unit, up to the first other.
    const QChar *units = text.data();
    const int asciiEnd = int(std::min<qsizetype>(text.size(), Room));
    int length = 0;
    while (length < asciiEnd && units[length].unicode() < 0x80) {
        field[length] = char(units[length].unicode());
        ++length;
    }
    for (int i = length; i < text.size(); ++i) {
        uint codePoint = text.at(i).unicode();
        if (QChar::isHighSurrogate(codePoint) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        } else if (QChar::isSurrogate(codePoint)) {
            codePoint = QChar::ReplacementCharacter;
        }
        const int size = codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
        if (length + size > Room)
            break;
        auto *out = reinterpret_cast<unsigned char *>(field + length);
        if (size == 1) {
            out[0] = uchar(codePoint);
        } else {
            static const uchar leads[] = {0, 0, 0xC0, 0xE0, 0xF0};
            // The continuation bytes are filled from the back, six bits each, and what remains
            // goes into the lead: U+00B0 becomes C2 B0.
            for (int k = size - 1; k > 0; --k) {
                out[k] = uchar(0x80 | (codePoint & 0x3F));
                codePoint >>= 6;
            }
            out[0] = uchar(leads[size] | codePoint);
        }
        length += size;
    }
}

QByteArray MasterSlaveRecord::toBytes(const MASTER_SLAVE_DATA_S &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(record)));
}

bool MasterSlaveRecord::fromBytes(const QByteArray &bytes, MASTER_SLAVE_DATA_S *record)
{
    return fromBytes(bytes.constData(), bytes.size(), record);
}

bool MasterSlaveRecord::fromBytes(const void *bytes, qint64 size, MASTER_SLAVE_DATA_S *record)
{
    // On a wrong size the caller's record stays untouched. Only the size is tested; the contents
    // are taken over as they are.
    if (size != qint64(sizeof(MASTER_SLAVE_DATA_S)))
        return false;
    std::memcpy(static_cast<void *>(record), bytes, sizeof(MASTER_SLAVE_DATA_S));
    return true;
}
