/*
 * Turns the bytes of FTP replies and listings into codes, texts, entries and a data port. Reply
 * bytes collect through append(), and next() takes one reply per call; a half-read multi-line
 * reply stays open between calls. Listing lines go singly to parseListLine(), which picks the DOS
 * or the Unix parser. Both parsers fill the entry only after their checks have passed, so a false
 * result leaves it untouched.
 */
#include "FtpProtocol.h"

#include <QVector>

#include <atomic>

namespace FtpProtocol {

namespace {

// 0 means that no override is set. Atomic, so one thread may set it while another reads it.
std::atomic<int> replyTimeoutOverride{0};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A reply line starts with three digits followed by ' ', '-' or its end.
bool hasReplyCode(const QByteArray &line)
{
    return line.size() >= 3 && isDigit(line[0]) && isDigit(line[1]) && isDigit(line[2])
        && (line.size() == 3 || line[3] == ' ' || line[3] == '-');
}

struct Span { int begin; int end; };

// The whitespace-separated fields of a line, at most maxFields of them; the
// end of the last one tells where the rest of the line starts.
QVector<Span> fields(const QByteArray &line, int maxFields)
{
    QVector<Span> spans;
    int i = 0;
    const int n = line.size();
    // Runs of blanks count as one separator and trailing blanks give no field. The spans index the
    // original line, so a caller can cut a name out of it with its inner blanks intact.
    while (spans.size() < maxFields) {
        while (i < n && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= n)
            break;
        const int begin = i;
        while (i < n && line[i] != ' ' && line[i] != '\t')
            ++i;
        spans.append({begin, i});
    }
    return spans;
}

QByteArray field(const QByteArray &line, Span span) { return line.mid(span.begin, span.end - span.begin); }

int monthNumber(const QByteArray &name)
{
    static const char *const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    const QByteArray lower = name.toLower();
    for (int m = 0; m < 12; ++m)
        if (lower == months[m])
            return m + 1;
    return 0;
}

bool parseSize(const QByteArray &text, qint64 *size)
{
    // The largest qint64 has 19 digits. Longer texts are refused here, and toLongLong() refuses 19
    // digits that overflow. The digit check keeps out signs and blanks, which toLongLong() would
    // accept.
    if (text.isEmpty() || text.size() > 19)
        return false;
    for (char c : text)
        if (!isDigit(c))
            return false;
    bool ok = false;
    *size = text.toLongLong(&ok);
    return ok;
}

// "Jan", "5", "12:30" or "2021": a date with a time falls in the last year.
QDateTime unixDate(const QByteArray &month, const QByteArray &day, const QByteArray &timeOrYear, const QDate &today)
{
    const int m = monthNumber(month);
    bool dayOk = false;
    const int d = day.toInt(&dayOk);
    if (!m || !dayOk)
        return {};
    if (timeOrYear.contains(':')) {
        const QTime time = QTime::fromString(QString::fromLatin1(timeOrYear), QStringLiteral("H:mm"));
        // The year is guessed from today. On 5 January 2024 "Dec 31 12:30" would be 31 December
        // 2024, past the one day of slack, so it becomes 2023. The slack leaves room for a server
        // whose clock or time zone is ahead.
        QDate date(today.year(), m, d);
        if (date.isValid() && date > today.addDays(1))
            date = QDate(today.year() - 1, m, d);
        return QDateTime(date, time);
    }
    bool yearOk = false;
    const int year = timeOrYear.toInt(&yearOk);
    return yearOk ? QDateTime(QDate(year, m, d), QTime(0, 0)) : QDateTime();
}

bool parseUnixLine(const QByteArray &line, const QDate &today, FtpEntry *entry)
{
    // In "-rw-r--r-- 1 ftp ftp 1234 Jan 5 12:30 a b.txt" field 4 is the size, 5 to 7 are the date,
    // and field 8 is only the first word of the name. Without a group the line has one field less,
    // so eight are enough.
    const QVector<Span> spans = fields(line, 9);
    if (spans.size() < 8)
        return false;
    const QByteArray permissions = field(line, spans[0]);
    if (permissions.size() < 10 || !QByteArray("-dlcbps").contains(permissions[0]))
        return false;
    // Some servers leave out the group: the month then comes one field early.
    int sizeField = 4;
    if (monthNumber(field(line, spans[5])) == 0 && monthNumber(field(line, spans[4])) != 0)
        sizeField = 3;
    // Just one blank separates the date from the name; further blanks belong to the name and are
    // kept.
    const int nameStart = spans[sizeField + 3].end + 1;
    if (spans.size() < sizeField + 4 || nameStart > line.size())
        return false;
    qint64 size = 0;
    if (!parseSize(field(line, spans[sizeField]), &size))
        return false;
    const QDateTime modified = unixDate(field(line, spans[sizeField + 1]), field(line, spans[sizeField + 2]),
                                        field(line, spans[sizeField + 3]), today);
    if (!modified.isValid())
        return false;
    QByteArray name = line.mid(nameStart);
    const bool isLink = permissions[0] == 'l';
    if (isLink) {
        // A link is listed as "name -> target", and only the name is kept. Its type letter is 'l',
        // so it is not marked as a folder even when its target is one.
        const int arrow = name.indexOf(" -> ");
        if (arrow >= 0)
            name.truncate(arrow);
    }
    if (name.isEmpty())
        return false;
    entry->setName(QString::fromLatin1(name));
    entry->setSize(size);
    entry->setDir(permissions[0] == 'd');
    entry->setSymLink(isLink);
    entry->setLastModified(modified);
    return true;
}

// "01-31-21  10:30AM  <DIR>  name" or "01-31-2021  10:30PM  1234  name".
bool parseDosLine(const QByteArray &line, FtpEntry *entry)
{
    const QVector<Span> spans = fields(line, 3);
    if (spans.size() < 3)
        return false;
    const QString dateText = QString::fromLatin1(field(line, spans[0]));
    QDate date = QDate::fromString(dateText, QStringLiteral("MM-dd-yy"));
    // Qt reads a two-digit year as 19xx: "21" gives 1921 and becomes 2021, while "85" stays 1985.
    // A four-digit year does not match this format and is tried with the next one.
    if (date.isValid() && date.year() < 1970)
        date = date.addYears(100);
    if (!date.isValid())
        date = QDate::fromString(dateText, QStringLiteral("MM-dd-yyyy"));
    const QTime time = QTime::fromString(QString::fromLatin1(field(line, spans[1])).toUpper(),
                                         QStringLiteral("hh:mmAP"));
    if (!date.isValid() || !time.isValid())
        return false;
    const QByteArray sizeOrDir = field(line, spans[2]);
    qint64 size = 0;
    const bool isDir = sizeOrDir == "<DIR>";
    if (!isDir && !parseSize(sizeOrDir, &size))
        return false;
    // The blanks after the size are column padding, so all of them are skipped, unlike in the Unix
    // form.
    int nameStart = spans[2].end;
    while (nameStart < line.size() && line[nameStart] == ' ')
        ++nameStart;
    const QByteArray name = line.mid(nameStart);
    if (name.isEmpty())
        return false;
    entry->setName(QString::fromLatin1(name));
    entry->setSize(size);
    entry->setDir(isDir);
    entry->setSymLink(false);
    entry->setLastModified(QDateTime(date, time));
    return true;
}

} // namespace

int replyTimeoutMs()
{
    const int shortened = replyTimeoutOverride.load();
    return shortened > 0 ? shortened : ReplyTimeoutMs;
}

void setReplyTimeoutForTests(int milliseconds)
{
    replyTimeoutOverride.store(milliseconds > 0 ? milliseconds : 0);
}

void ReplyReader::append(const QByteArray &bytes)
{
    m_buffer.append(bytes);
}

// Takes whole lines from the buffer until a reply is complete. "123-first", "more", "123 last"
// gives code 123 and the text "first\nmore\nlast". On NeedMore an open reply keeps its code and
// text, and the next call goes on from there.
ReplyReader::Result ReplyReader::next()
{
    for (;;) {
        const int end = m_buffer.indexOf('\n');
        // An unfinished line is measured too, or a server that never sends a line end could fill
        // the memory.
        if (end < 0)
            return m_buffer.size() > MaxLineLength ? Malformed : NeedMore;
        if (end > MaxLineLength)
            return Malformed;
        QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);

        if (m_openCode == 0) {
            if (!hasReplyCode(line))
                return Malformed;
            m_code = line.left(3).toInt();
            m_text = line.mid(4);
            if (line.size() > 3 && line[3] == '-') {
                m_openCode = m_code;
                continue;
            }
            return ReplyReady;
        }
        // Inside a multi-line reply: it ends at a line of the same code and a blank.
        const bool last = hasReplyCode(line) && line.left(3).toInt() == m_openCode
            && (line.size() == 3 || line[3] == ' ');
        // The limit holds for the joined text as well, since many short lines could otherwise add
        // up without end.
        if (m_text.size() + line.size() + 1 > MaxLineLength)
            return Malformed;
        m_text.append('\n');
        m_text.append(last ? line.mid(4) : line);
        if (last) {
            m_openCode = 0;
            return ReplyReady;
        }
    }
}

// Also forgets an open multi-line reply, so the next line is read as the start of a new one.
void ReplyReader::clear()
{
    m_buffer.clear();
    m_text.clear();
    m_code = 0;
    m_openCode = 0;
}

bool parseListLine(const QByteArray &line, const QDate &today, FtpEntry *entry)
{
    // No file name holds a NUL byte, and Qt's text conversions would cut the
    // name there.
    if (line.isEmpty() || line.size() > MaxLineLength || line.contains('\0'))
        return false;
    // A DOS line starts with the digits of its date, a Unix line with a type letter. "total 12"
    // goes to the Unix parser and fails there for having too few fields.
    if (isDigit(line[0]))
        return parseDosLine(line, entry);
    return parseUnixLine(line, today, entry);
}

quint16 passivePort(const QByteArray &replyText)
{
    const int open = replyText.indexOf('(');
    const int close = replyText.indexOf(')', open + 1);
    QByteArray numbers;
    if (open >= 0 && close > open) {
        numbers = replyText.mid(open + 1, close - open - 1);
    } else {
        // Some servers leave out the parentheses: take the digits and commas.
        int begin = 0;
        // This relies on the text coming without its reply code, as ReplyReader::text() gives it;
        // a leading 227 would be taken for the first number.
        while (begin < replyText.size() && !isDigit(replyText[begin]))
            ++begin;
        numbers = replyText.mid(begin).trimmed();
    }
    const QList<QByteArray> parts = numbers.split(',');
    if (parts.size() != 6)
        return 0;
    int values[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || values[i] < 0 || values[i] > 255)
            return 0;
    }
    // The last two numbers are the high and low byte of the port: "19,137" gives 19 * 256 + 137 =
    // 5001.
    return quint16(values[4] * 256 + values[5]);
}

QByteArray traceForm(const QByteArray &commandLine)
{
    // The case is ignored, as FTP commands may be written either way. The fixed result hides the
    // password's length too.
    if (commandLine.left(5).toUpper() == "PASS " || commandLine.toUpper() == "PASS")
        return QByteArrayLiteral("PASS ***");
    return commandLine;
}

} // namespace FtpProtocol
