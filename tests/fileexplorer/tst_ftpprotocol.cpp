/*
 * Checks the text parsing of the FTP layer on fixed byte strings, with no server or socket
 * involved. Listing lines go through parseListLine into an FtpEntry, server bytes go through a
 * ReplyReader that hands back whole replies, and the port of a passive reply and the logged form
 * of a command are plain function results. The table-driven tests take their rows from the slot of
 * the same name ending in _data, which Qt Test runs first, and column names must match between the
 * two. Rejected input matters as much as accepted input here: it has to give false, Malformed or
 * port 0.
 */
#include "FtpProtocol.h"

#include <QtTest>

// The text forms of the FTP layer alone: listing lines, replies, PASV ports.
class TestFtpProtocol : public QObject
{
    Q_OBJECT

private slots:
    void parsesListLines_data();
    void parsesListLines();
    void readsReplies_data();
    void readsReplies();
    void refusesOverlongReplies();
    void takesOnlyThePortOfPassiveReplies_data();
    void takesOnlyThePortOfPassiveReplies();
    void masksThePasswordInTheTrace();
};

// The columns after "parsed" are the expected FtpEntry. In rows with parsed set to false they are
// only fillers, because parsesListLines() stops before reading them.
void TestFtpProtocol::parsesListLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("isDir");
    QTest::addColumn<bool>("isSymLink");
    QTest::addColumn<QDateTime>("modified");

    // The time form of a listing carries no year, so the expected years hang on this date. It must
    // stay equal to the date that parsesListLines() passes to the parser.
    const QDate today(2026, 12, 18);
    QTest::newRow("unix file, time form")
        << QByteArray("-rw-r--r--   1 owner    group        1234 Dec 01 09:05 data.csv") << true << "data.csv"
        << qint64(1234) << false << false << QDateTime(QDate(2026, 12, 1), QTime(9, 5));
    // Dec 25 lies after Dec 18, 2026, so the year becomes 2025, while Dec 01 in the row above
    // stays in 2026.
    QTest::newRow("time form after today is last year")
        << QByteArray("-rw-r--r--   1 owner    group          10 Dec 25 23:59 late.txt") << true << "late.txt"
        << qint64(10) << false << false << QDateTime(QDate(2025, 12, 25), QTime(23, 59));
    QTest::newRow("unix folder, year form")
        << QByteArray("drwxr-xr-x   2 owner    group        4096 Mar 07  2019 Save") << true << "Save"
        << qint64(4096) << true << false << QDateTime(QDate(2019, 3, 7), QTime(0, 0));
    // One blank after the year is the separator. The second already belongs to the name, so the
    // parser may not trim or collapse blanks there.
    QTest::newRow("blanks inside and at the start of a name")
        << QByteArray("-rw-r--r--   1 o g 5 Jan 02  2020  two  blanks # 100%.txt") << true << " two  blanks # 100%.txt"
        << qint64(5) << false << false << QDateTime(QDate(2020, 1, 2), QTime(0, 0));
    // 5368709120 is 5 * 2^30, which a 32-bit size could not hold.
    QTest::newRow("size above 4 GiB")
        << QByteArray("-rw-r--r--   1 o g 5368709120 Jan 02  2020 big.raw") << true << "big.raw"
        << qint64(5368709120LL) << false << false << QDateTime(QDate(2020, 1, 2), QTime(0, 0));
    QTest::newRow("symbolic link keeps the name before the arrow")
        << QByteArray("lrwxrwxrwx   1 o g 7 Jan 02  2020 latest -> Save/x") << true << "latest" << qint64(7)
        << false << true << QDateTime(QDate(2020, 1, 2), QTime(0, 0));
    // With one column fewer, the size is the fourth field instead of the fifth, so it cannot be
    // found by a fixed column number.
    QTest::newRow("group left out")
        << QByteArray("-rw-r--r--   1 owner 77 Feb 03 10:00 nogroup.txt") << true << "nogroup.txt" << qint64(77)
        << false << false << QDateTime(QDate(2026, 2, 3), QTime(10, 0));
    // The parser leaves the bytes undecoded: c3 bc comes out as two Latin-1 characters, not as one
    // letter. The literal is split because the f that follows is a hex digit and would be read as
    // part of the \xbc escape.
    QTest::newRow("UTF-8 bytes stay one character per byte")
        << QByteArray("-rw-r--r-- 1 o g 3 Jan 02  2020 Pr\xc3\xbc" "fung.ssf") << true
        << QString::fromLatin1("Pr\xc3\xbc" "fung.ssf") << qint64(3) << false << false
        << QDateTime(QDate(2020, 1, 2), QTime(0, 0));
    // The DOS date is month-day-year, so 01-31-21 is January 31, 2021. A folder has <DIR> in place
    // of a size and gets size 0.
    QTest::newRow("dos folder") << QByteArray("01-31-21  10:30AM       <DIR>          My Folder") << true
                                << "My Folder" << qint64(0) << true << false
                                << QDateTime(QDate(2021, 1, 31), QTime(10, 30));
    // 02:15PM becomes 14:15, and the year may have two or four digits.
    QTest::newRow("dos file, afternoon, four-digit year")
        << QByteArray("12-01-2020  02:15PM             6000000000 big.dat") << true << "big.dat"
        << qint64(6000000000LL) << false << false << QDateTime(QDate(2020, 12, 1), QTime(14, 15));
    QTest::newRow("total line") << QByteArray("total 12") << false << "" << qint64(0) << false << false << QDateTime();
    QTest::newRow("empty") << QByteArray() << false << "" << qint64(0) << false << false << QDateTime();
    QTest::newRow("size not a number") << QByteArray("-rw-r--r-- 1 o g 12x Jan 02  2020 a") << false << ""
                                       << qint64(0) << false << false << QDateTime();
    QTest::newRow("no name") << QByteArray("-rw-r--r-- 1 o g 12 Jan 02  2020") << false << "" << qint64(0)
                             << false << false << QDateTime();
    QTest::newRow("bad month") << QByteArray("-rw-r--r-- 1 o g 12 Foo 02  2020 a") << false << "" << qint64(0)
                               << false << false << QDateTime();
    // Twenty nines exceed even an unsigned 64-bit number (about 1.8e19). The line is refused
    // rather than given a wrapped or clipped size.
    QTest::newRow("size overflowing 64 bits")
        << QByteArray("-rw-r--r-- 1 o g 99999999999999999999 Jan 02  2020 a") << false << "" << qint64(0) << false
        << false << QDateTime();
    // The length of 35 is passed explicitly because the constructor would otherwise stop at the
    // NUL and leave a line that merely lacks a name.
    QTest::newRow("NUL byte in the name") << QByteArray("-rw-r--r-- 1 o g 12 Jan 02  2020 \0x", 35) << false << ""
                                          << qint64(0) << false << false << QDateTime();
    QTest::newRow("dos garbage") << QByteArray("99-99-99  10:30AM  <DIR> x") << false << "" << qint64(0) << false
                                 << false << QDateTime();
}

void TestFtpProtocol::parsesListLines()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, parsed);
    FtpEntry entry;
    QCOMPARE(FtpProtocol::parseListLine(line, QDate(2026, 12, 18), &entry), parsed);
    if (!parsed)
        return;
    QTEST(entry.name(), "name");
    QTEST(entry.size(), "size");
    QTEST(entry.isDir(), "isDir");
    QTEST(entry.isSymLink(), "isSymLink");
    QTEST(entry.lastModified(), "modified");
}

// Each chunk stands for one read from the connection, so a reply may be cut at any byte. Codes and
// texts list the complete replies in order of arrival.
void TestFtpProtocol::readsReplies_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QList<QByteArray>>("texts");

    QTest::newRow("one line") << QList<QByteArray>{"220 ready\r\n"} << QList<int>{220}
                              << QList<QByteArray>{"ready"};
    // The first chunk yields nothing, the second completes 331 and leaves "230 " pending, and the
    // third completes 230 with the text "in".
    QTest::newRow("split across reads, two replies")
        << QList<QByteArray>{"33", "1 user ok\r\n230 ", "in\r\n"} << QList<int>{331, 230}
        << QList<QByteArray>{"user ok", "in"};
    // "211-" opens the reply and only a line starting with "211 " closes it, so "200 not the end"
    // is text. The code is stripped from the first and last lines, and the lines are joined with
    // plain line feeds.
    QTest::newRow("several lines, inner lines with other codes")
        << QList<QByteArray>{"211-Features:\r\n MDTM\r\n200 not the end\r\n211 End\r\n"} << QList<int>{211}
        << QList<QByteArray>{"Features:\n MDTM\n200 not the end\nEnd"};
    QTest::newRow("code alone, bare line feeds") << QList<QByteArray>{"257\n"} << QList<int>{257}
                                                 << QList<QByteArray>{""};
}

void TestFtpProtocol::readsReplies()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QList<int>, codes);
    QFETCH(QList<QByteArray>, texts);
    FtpProtocol::ReplyReader reader;
    QList<int> readCodes;
    QList<QByteArray> readTexts;
    for (const QByteArray &chunk : chunks) {
        reader.append(chunk);
        FtpProtocol::ReplyReader::Result result;
        // One chunk can complete several replies, so the reader is drained before the next append.
        // It must then ask for more; stopping at Malformed fails the comparison below.
        while ((result = reader.next()) == FtpProtocol::ReplyReader::ReplyReady) {
            readCodes << reader.code();
            readTexts << reader.text();
        }
        QCOMPARE(result, FtpProtocol::ReplyReader::NeedMore);
    }
    QCOMPARE(readCodes, codes);
    QCOMPARE(readTexts, texts);
}

// A reader that kept answering NeedMore here would let a server make it buffer without end, so
// each case must be refused on the very first next().
void TestFtpProtocol::refusesOverlongReplies()
{
    const QByteArray longText(FtpProtocol::MaxLineLength + 1, 'x');
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"one long line without end", "220 " + longText},
        {"one long line", "220 " + longText + "\r\n"},
        {"many short lines of one reply", "220-a\r\n" + QByteArray(" short line\r\n").repeated(6000)},
        {"no code", "hello\r\n"},
    };
    for (const auto &c : cases) {
        FtpProtocol::ReplyReader reader;
        reader.append(c.bytes);
        QVERIFY2(reader.next() == FtpProtocol::ReplyReader::Malformed, c.what);
    }
}

// The last two of the six numbers are the high and low byte of the port: 195 * 256 + 80 = 50000. A
// result of 0 means that no usable port was found.
void TestFtpProtocol::takesOnlyThePortOfPassiveReplies_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("port");
    QTest::newRow("usual") << QByteArray("Entering Passive Mode (127,0,0,1,195,80).") << 50000;
    // The foreign address has no influence on the result; only 4 * 256 + 1 = 1025 is returned.
    QTest::newRow("other address") << QByteArray("Entering Passive Mode (10,255,255,1,4,1)") << 1025;
    QTest::newRow("no parentheses") << QByteArray("Entering Passive Mode 127,0,0,1,0,21") << 21;
    QTest::newRow("five numbers") << QByteArray("(127,0,0,1,4)") << 0;
    // Each number has to fit in a byte, so 256 spoils the whole reply instead of carrying over
    // into a larger port.
    QTest::newRow("out of range") << QByteArray("(127,0,0,1,256,1)") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
}

void TestFtpProtocol::takesOnlyThePortOfPassiveReplies()
{
    QFETCH(QByteArray, text);
    // QTEST needs the same type on both sides, hence the cast to the int of the column.
    QTEST(int(FtpProtocol::passivePort(text)), "port");
}

// Everything after the command is replaced, including blanks inside the password, and the fixed
// three stars do not give away its length. The command is recognised in either case.
void TestFtpProtocol::masksThePasswordInTheTrace()
{
    QCOMPARE(FtpProtocol::traceForm("PASS top secret"), QByteArray("PASS ***"));
    QCOMPARE(FtpProtocol::traceForm("pass x"), QByteArray("PASS ***"));
    QCOMPARE(FtpProtocol::traceForm("USER admin"), QByteArray("USER admin"));
}

QTEST_GUILESS_MAIN(TestFtpProtocol)
#include "tst_ftpprotocol.moc"
