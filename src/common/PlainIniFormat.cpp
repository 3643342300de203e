/*
 * Turns INI bytes into a settings map and back, in the two functions handed to QSettings as a
 * format. Reading cuts the data into logical lines first, noting where the key ends while quotes
 * and escapes are still in place, and decodes key and value afterwards. Writing groups the keys by
 * their first path part and escapes them so that the reading half gives the same characters back.
 * The helpers share no state beyond the position passed along: each scanner starts at an index and
 * hands back the one after what it consumed.
 */
#include "PlainIniFormat.h"

#include <QIODevice>
#include <QStringList>

namespace {

constexpr char CommentMark = ';';
constexpr char ListSeparator = ',';
constexpr char Quote = '"';
constexpr char Escape = '\\';
constexpr char KeyEscape = '%';
constexpr char WideKeyEscape = 'U';
constexpr int HexBase = 16;
constexpr int OctalBase = 8;
constexpr int KeyHexDigits = 2;
constexpr int WideKeyHexDigits = 4;
// Escaped characters beyond 16 bits have no QChar: they read as the replacement character.
constexpr uint LargestEscapedChar = 0xFFFF;
constexpr QChar ReplacementChar(0xFFFD);
const QLatin1String RootSection("General");
const QLatin1String EscapedAt("@@");
const QLatin1String ByteArrayPrefix("@ByteArray(");

bool isSpace(char ch)
{
    return ch == ' ' || ch == '\t';
}

// Knows the digits up to F and then refuses those outside the base: '9' has the value 9, which is
// not below 8, so it ends an octal escape with -1.
int digitValue(char ch, int base)
{
    int digit = -1;
    if (ch >= '0' && ch <= '9')
        digit = ch - '0';
    else if (ch >= 'a' && ch <= 'f')
        digit = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F')
        digit = ch - 'A' + 10;
    return digit < base ? digit : -1;
}

bool isHexDigit(QChar ch)
{
    // The range is checked before narrowing to char: U+0141 would otherwise be cut to 0x41 and
    // pass for the letter A.
    return ch.unicode() < 0x80 && digitValue(char(ch.unicode()), HexBase) >= 0;
}

// "Section\Sub%20Key" → "Section/Sub Key"; an escape that does not decode is kept as written.
QString unescapeKey(const QByteArray &key)
{
    QString result;
    int i = 0;
    while (i < key.size()) {
        const char ch = key.at(i);
        if (ch == Escape) {
            result += QLatin1Char('/');
            ++i;
            continue;
        }
        if (ch == KeyEscape && i + 1 < key.size()) {
            const bool wide = key.at(i + 1) == WideKeyEscape;
            const int first = wide ? i + 2 : i + 1;
            const int digits = wide ? WideKeyHexDigits : KeyHexDigits;
            // A sequence cut off by the end of the key is not decoded: "a%4" has one digit where
            // two are needed, so the percent sign and the digit are copied as they stand.
            bool ok = first + digits <= key.size();
            const ushort code = ok ? key.mid(first, digits).toUShort(&ok, HexBase) : 0;
            if (ok) {
                result += QChar(code);
                // Jumps past the digits so that a decoded character is not examined again: "%2541"
                // gives "%41", not "A".
                i = first + digits;
                continue;
            }
        }
        result += QLatin1Char(ch);
        ++i;
    }
    // QSettings' own key form: no empty, leading or trailing path parts.
    return result.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

// Reads the digits of a numeric escape from `pos` on; the decoded character is appended.
int appendNumericEscape(const QByteArray &text, int pos, int base, QString *out)
{
    uint code = 0;
    int digit;
    while (pos < text.size() && (digit = digitValue(text.at(pos), base)) >= 0) {
        // Once past the limit the code stops growing, so a long run of digits cannot wrap round to
        // a valid character, yet all its digits are still consumed. "\x12345" reaches 0x12345,
        // stays there and yields the replacement character.
        if (code <= LargestEscapedChar)
            code = code * uint(base) + uint(digit);
        ++pos;
    }
    *out += code <= LargestEscapedChar ? QChar(ushort(code)) : ReplacementChar;
    return pos;
}

// The character after a backslash; returns the position after the escape.
int appendEscape(const QByteArray &text, int pos, QString *out)
{
    // The caller guarantees that a character follows the backslash; pos is not checked here.
    const char ch = text.at(pos);
    switch (ch) {
    case 'a': *out += QLatin1Char('\a'); break;
    case 'b': *out += QLatin1Char('\b'); break;
    case 'f': *out += QLatin1Char('\f'); break;
    case 'n': *out += QLatin1Char('\n'); break;
    case 'r': *out += QLatin1Char('\r'); break;
    case 't': *out += QLatin1Char('\t'); break;
    case 'v': *out += QLatin1Char('\v'); break;
    case 'x': return appendNumericEscape(text, pos + 1, HexBase, out);
    default:
        // Octal digits start at this very character, those of "\x" one further on: "\101" gives 64
        // + 1 = 65, the letter A. Any other character stands for itself, which covers the escaped
        // quote and backslash.
        if (digitValue(ch, OctalBase) >= 0)
            return appendNumericEscape(text, pos, OctalBase, out);
        *out += QLatin1Char(ch);
        break;
    }
    return pos + 1;
}

// Qt's encoded forms: "@Variant(…)", "@Rect(…)", "@Invalid()" and the like.
// None holds text, and the program stores none in these files.
bool isEncodedItem(const QString &item)
{
    // Looks at the decoded text, so quoting or escaping the "@" does not hide an encoded form. Any
    // other text with a single leading "@" is refused as well, which is why the writer doubles
    // that sign.
    return item.startsWith(QLatin1Char('@')) && !item.startsWith(EscapedAt) && !item.startsWith(ByteArrayPrefix);
}

// One item of a value as text: "@@" stands for a leading "@", a byte array
// is its bytes.
QString plainItem(const QString &item)
{
    if (item.startsWith(EscapedAt))
        return item.mid(1);
    if (item.startsWith(ByteArrayPrefix) && item.endsWith(QLatin1Char(')')))
        return item.mid(ByteArrayPrefix.size(), item.size() - ByteArrayPrefix.size() - 1);
    return item;
}

// The value after "=": quoted parts keep their spaces and commas, escapes
// decode, unquoted commas make a list. Invalid when an item is in an encoded form.
QVariant unescapeValue(const QByteArray &text)
{
    QStringList items;
    QString current;
    bool inQuotes = false;
    bool isList = false;
    // Counts the unquoted blanks at the end of the current item, which are dropped when the item
    // ends. Quotes, escapes and ordinary characters set it back to zero, so blanks inside the item
    // or within quotes survive: "a , b" gives "a" and "b", while a quoted "a " keeps its blank.
    int trailingSpaces = 0;
    int i = 0;
    const auto skipSpaces = [&] {
        while (i < text.size() && isSpace(text.at(i)))
            ++i;
    };
    skipSpaces();
    while (i < text.size()) {
        const char ch = text.at(i);
        if (ch == Quote) {
            inQuotes = !inQuotes;
            trailingSpaces = 0;
            ++i;
        } else if (ch == Escape && i + 1 < text.size()) {
            i = appendEscape(text, i + 1, &current);
            trailingSpaces = 0;
        } else if (ch == ListSeparator && !inQuotes) {
            current.chop(trailingSpaces);
            // One encoded item discards the whole value, including the items already collected;
            // the caller sees the invalid variant and leaves the key out.
            if (isEncodedItem(current))
                return QVariant();
            items << plainItem(current);
            current.clear();
            trailingSpaces = 0;
            isList = true;
            ++i;
            skipSpaces();
        } else {
            // Bytes are taken as Latin-1, one character each. Text written by this format is pure
            // ASCII, since the writer escapes everything beyond it.
            current += QLatin1Char(ch);
            trailingSpaces = !inQuotes && isSpace(ch) ? trailingSpaces + 1 : 0;
            ++i;
        }
    }
    current.chop(trailingSpaces);
    if (isEncodedItem(current))
        return QVariant();
    // The last item has no comma after it and is added here, even when empty: "key=" yields an
    // empty string and "key=a," the list of "a" and an empty string.
    items << plainItem(current);
    return isList ? QVariant(items) : QVariant(items.first());
}

// One logical line from `pos` on: its text without comment, the place of its
// first unquoted "=" (-1 without); a backslash before the line end joins the next line.
struct IniLine
{
    QByteArray text;
    // An index into text, not into the file data; the two differ once lines have been joined.
    int equalsPos = -1;
};

IniLine readLine(const QByteArray &data, int *pos)
{
    IniLine line;
    bool inQuotes = false;
    bool comment = false;
    int i = *pos;
    while (i < data.size()) {
        const char ch = data.at(i);
        if (ch == '\n' || ch == '\r')
            break;
        ++i;
        // Comment text is skipped before the backslash test, so a backslash at the end of a
        // comment does not join the next line.
        if (comment)
            continue;
        if (ch == Escape && i < data.size()) {
            const char next = data.at(i++);
            if (next == '\n' || next == '\r') {
                // A line end of two characters counts as one, in either order, so the second is
                // not taken for the end of the joined line.
                const char pair = next == '\n' ? '\r' : '\n';
                if (i < data.size() && data.at(i) == pair)
                    ++i;
                continue;
            }
            // Both characters stay undecoded for the later unescaping. Taking them as a pair keeps
            // an escaped quote from switching the quoting, and an escaped semicolon from starting
            // a comment.
            line.text += ch;
            line.text += next;
        } else if (ch == CommentMark && !inQuotes) {
            comment = true;
        } else {
            if (ch == Quote)
                inQuotes = !inQuotes;
            else if (ch == '=' && !inQuotes && line.equalsPos < 0)
                line.equalsPos = line.text.size();
            line.text += ch;
        }
    }
    // Swallows blank lines along with the line end. Each call with data left therefore moves the
    // position forward, which the loop in parse() relies on to finish.
    while (i < data.size() && (data.at(i) == '\n' || data.at(i) == '\r'))
        ++i;
    *pos = i;
    return line;
}

// The inverse of unescapeKey() for a key in QSettings' form: a space becomes "%20", U+4E2D becomes
// "%U4E2D". Padding to the fixed digit count matters because the reader takes exactly two or four
// digits.
QByteArray escapeKey(const QString &key)
{
    QByteArray result;
    for (const QChar ch : key) {
        const ushort code = ch.unicode();
        if (ch == QLatin1Char('/')) {
            result += Escape;
        } else if ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')
                   || code == '_' || code == '-' || code == '.') {
            result += char(code);
        } else if (code <= 0xFF) {
            result += KeyEscape + QByteArray::number(code, HexBase).rightJustified(KeyHexDigits, '0').toUpper();
        } else {
            // Starts from a byte array because adding the two char constants directly would sum
            // them as integers.
            result += QByteArray(1, KeyEscape) + WideKeyEscape
                      + QByteArray::number(code, HexBase).rightJustified(WideKeyHexDigits, '0').toUpper();
        }
    }
    return result;
}

QByteArray escapeString(const QString &text)
{
    // The doubled "@" is taken off again by plainItem(), so text such as "@Rect(" comes back as
    // text instead of being refused as an encoded form.
    QString value = text;
    if (value.startsWith(QLatin1Char('@')))
        value.prepend(QLatin1Char('@'));
    // Without quotes the reader would split at the comma, cut the value at the semicolon and strip
    // the outer blanks.
    const bool quoted = value.contains(QLatin1Char(ListSeparator)) || value.contains(QLatin1Char(CommentMark))
                        || value.contains(QLatin1Char('=')) || value.startsWith(QLatin1Char(' '))
                        || value.endsWith(QLatin1Char(' ')) || value.startsWith(QLatin1Char('\t'))
                        || value.endsWith(QLatin1Char('\t'));
    QByteArray result;
    if (quoted)
        result += Quote;
    bool afterNumericEscape = false;
    for (const QChar ch : value) {
        const ushort code = ch.unicode();
        // U+00E9 followed by "a" is written as "\xe9\x61"; a bare "a" would make the reader see
        // the single code 0xE9A.
        const bool plain = code >= 0x20 && code < 0x7F && !(afterNumericEscape && isHexDigit(ch));
        afterNumericEscape = false;
        if (ch == QLatin1Char(Escape) || ch == QLatin1Char(Quote)) {
            result += Escape;
            result += char(code);
        } else if (ch == QLatin1Char('\n')) {
            result += "\\n";
        } else if (ch == QLatin1Char('\r')) {
            result += "\\r";
        } else if (ch == QLatin1Char('\t')) {
            result += "\\t";
        } else if (plain) {
            result += char(code);
        } else {
            // A following hex digit would join this escape: it is escaped too.
            result += "\\x" + QByteArray::number(code, HexBase);
            afterNumericEscape = true;
        }
    }
    if (quoted)
        result += Quote;
    return result;
}

QByteArray escapeValue(const QVariant &value)
{
    // Only lists get separating commas; a comma within a string or an item is quoted by
    // escapeString(), so it does not split the value on reading.
    if (value.type() != QVariant::StringList && value.type() != QVariant::List)
        return escapeString(value.toString());
    QByteArray result;
    const QStringList items = value.toStringList();
    for (const QString &item : items) {
        if (!result.isEmpty())
            result += ", ";
        result += escapeString(item);
    }
    return result;
}

} // namespace

namespace PlainIniFormat {

QSettings::Format format()
{
    // The static keeps the registration to a single one, so all callers share the same format
    // value.
    static const QSettings::Format registered = QSettings::registerFormat(QStringLiteral("ini"), read, write);
    return registered;
}

// Keeps the current section while going through the lines. A line without an unquoted "=" or with
// an empty key is skipped rather than treated as an error, and a later line for the same key
// replaces the earlier one.
QSettings::SettingsMap parse(const QByteArray &text)
{
    QSettings::SettingsMap map;
    QString section;
    int ignored = 0;
    QString firstIgnored;
    int pos = 0;
    while (pos < text.size()) {
        const IniLine line = readLine(text, &pos);
        const QByteArray trimmed = line.text.trimmed();
        if (trimmed.startsWith('[')) {
            const int end = trimmed.indexOf(']');
            // Without a closing bracket the rest of the line is the name, since a length of -1
            // means up to the end.
            const QByteArray name = trimmed.mid(1, end < 0 ? -1 : end - 1).trimmed();
            const QString text = QString::fromLatin1(name);
            // "[General]" holds the root keys; "[%General]" a section of that name.
            if (text.compare(RootSection, Qt::CaseInsensitive) == 0)
                section.clear();
            else if (text.midRef(1).compare(RootSection, Qt::CaseInsensitive) == 0 && name.startsWith(KeyEscape))
                section = text.mid(1);
            else
                section = unescapeKey(name);
            continue;
        }
        if (line.equalsPos < 0)
            continue;
        const QString key = unescapeKey(line.text.left(line.equalsPos).trimmed());
        if (key.isEmpty())
            continue;
        const QString fullKey = section.isEmpty() ? key : section + QLatin1Char('/') + key;
        const QVariant value = unescapeValue(line.text.mid(line.equalsPos + 1));
        if (value.isValid()) {
            map.insert(fullKey, value);
        } else {
            // Left out: whoever reads the key gets its default.
            map.remove(fullKey);
            if (ignored++ == 0)
                firstIgnored = fullKey;
        }
    }
    if (ignored > 0)
        qWarning("INI text: %d encoded values ignored, the first under \"%s\"", ignored, qPrintable(firstIgnored));
    return map;
}

bool read(QIODevice &device, QSettings::SettingsMap &map)
{
    // Replaces whatever the map held. Malformed lines do not make reading fail, so the result is
    // true for any content.
    map = parse(device.readAll());
    return true;
}

bool write(QIODevice &device, const QSettings::SettingsMap &map)
{
    // Keys of the root first, under "[General]", as QSettings writes them.
    QMap<QString, QByteArray> sections;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // Only the first slash separates the section: "Plot/Axis/Min" goes under "[Plot]" as
        // "Axis\Min". Root keys have the empty section name, which sorts before all others and so
        // comes out first.
        const int slash = it.key().indexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QString() : it.key().left(slash);
        const QString key = slash < 0 ? it.key() : it.key().mid(slash + 1);
        sections[section] += escapeKey(key) + '=' + escapeValue(it.value()) + '\n';
    }
    QByteArray text;
    for (auto it = sections.constBegin(); it != sections.constEnd(); ++it) {
        if (!text.isEmpty())
            text += '\n';
        QByteArray name = it.key().isEmpty() ? QByteArray(RootSection.data()) : escapeKey(it.key());
        // Compared without regard to case because parse() does the same: a section called
        // "general" is written as "[%general]", or its keys would come back as root keys.
        if (it.key().compare(RootSection, Qt::CaseInsensitive) == 0)
            name.prepend(KeyEscape);
        text += '[' + name + "]\n" + it.value();
    }
    // A partial write counts as failure, as does the -1 of a device error.
    return device.write(text) == text.size();
}

} // namespace PlainIniFormat
