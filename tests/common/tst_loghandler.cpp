/*
 * Checks the log handler from the text of a single line up to the files on disk. The first tests
 * call the formatting, masking and mode functions directly. The later ones install the handler,
 * mostly in a new temporary folder through installFresh(), send messages and read the log back at
 * once, which works only if a line has reached the file before the message call returns. Handler
 * and captured lines are global to the process, so installFresh() starts both over and
 * cleanupTestCase() gives Qt its own handler back.
 */
#include "LogHandler.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

QStringList g_passedOn;
void capturePreviousHandler(QtMsgType, const QMessageLogContext &, const QString &line)
{
    g_passedOn << line;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Matches 23 characters: 10 for the date, 8 for the time, 3 for the milliseconds and two blanks.
// formatsLine() cuts at that length.
const QRegularExpression timeStamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\d{3}"));

} // namespace

class TestLogHandler : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

    QString installFresh(qint64 limit = ZentoLog::FileSizeLimit)
    {
        // Replacing the object deletes the earlier folder with its log. The path given below does
        // not exist yet in the new one, so installing has to create it.
        m_dir.reset(new QTemporaryDir);
        g_passedOn.clear();
        // Must come before the log handler is installed, which can then find this one as the
        // handler to pass lines on to.
        qInstallMessageHandler(capturePreviousHandler);
        installLogFileHandler(m_dir->path() + "/TessivonInfo/PowerAnalyzer_1", ZentoLog::FileName, limit);
        return ZentoLog::logFilePath();
    }

private slots:
    void formatsLine_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expectedTail");

        // The file name without its folders stands right-aligned in 40 columns, the line number in
        // 4: here 26 blanks and the 14 characters of T830Object.cpp, in the next row 35 and the 5
        // of a.cpp.
        QTest::newRow("plain") << QByteArray("/src/WorkWin/communication/T830Object.cpp") << 1614
                               << "Read config file!"
                               << QString(26, ' ') + "T830Object.cpp [1614]: Read config file!\r\n";
        QTest::newRow("short line number") << QByteArray("a.cpp") << 7 << "x"
                                           << QString(35, ' ') + "a.cpp [   7]: x\r\n";
        QTest::newRow("backslash path") << QByteArray("C:\\build\\src\\Settings.cpp") << 12 << "m"
                                        << QString(28, ' ') + "Settings.cpp [  12]: m\r\n";
        // With 49 characters the name is past its 40 columns, and the number past its 4; both are
        // written in full.
        const QString longName = QString(45, 'n') + ".cpp";
        QTest::newRow("long name not cut") << longName.toLatin1() << 123456 << "m"
                                           << longName + " [123456]: m\r\n";
        QTest::newRow("no file") << QByteArray() << 0 << "m" << QString(40, ' ') + " [   0]: m\r\n";
        QTest::newRow("line breaks kept") << QByteArray("a.cpp") << 1 << "one\ntwo"
                                          << QString(35, ' ') + "a.cpp [   1]: one\ntwo\r\n";
        // If the line were put together by chained QString::arg calls, a %1 in the message could
        // be taken for a place to fill.
        QTest::newRow("percent signs untouched") << QByteArray("a.cpp") << 1 << "%1 %2"
                                                 << QString(35, ' ') + "a.cpp [   1]: %1 %2\r\n";
    }
    void formatsLine()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, line);
        QFETCH(QString, message);
        QFETCH(QString, expectedTail);
        const QMessageLogContext context(file.isEmpty() ? nullptr : file.constData(), line, "void f()", "default");
        const QString formatted = formatLogLine(QtWarningMsg, context, message);
        QVERIFY2(timeStamp.match(formatted).hasMatch(), qPrintable(formatted));
        QCOMPARE(formatted.mid(23), " " + expectedTail);
    }

    void masksFtpLogin_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        QTest::newRow("key = value") << "SYSTEM/FTP_password = hunter2" << "SYSTEM/FTP_password = ***";
        QTest::newRow("key value, lower case") << "set system/ftp_usrname admin now"
                                               << "set system/ftp_usrname *** now";
        QTest::newRow("quoted") << "key \"SYSTEM/FTP_password\" \"s3cret\"" << "key \"SYSTEM/FTP_password\" \"***\"";
        // After an equals sign an unquoted value reaches to the end of its line, blanks included.
        // In the lower-case row, with only a blank after the key, it is a single word and the text
        // after it stays.
        QTest::newRow("ini text") << "[SYSTEM]\nFTP_usrname=admin\nFTP_password=p w\n[SYS]\nUPDATERATE=500"
                                  << "[SYSTEM]\nFTP_usrname=***\nFTP_password=***\n[SYS]\nUPDATERATE=500";
        QTest::newRow("other keys untouched") << "SYS/UPDATERATE = 500" << "SYS/UPDATERATE = 500";
        // The forms QDebug gives a settings value, a string and a dumped map.
        QTest::newRow("QVariant after the key") << "SYSTEM/FTP_password QVariant(QString, \"s3cret\")"
                                                << "SYSTEM/FTP_password QVariant(QString, \"***\")";
        QTest::newRow("QVariant of a number") << "SYSTEM/FTP_password QVariant(int, 1234) done"
                                              << "SYSTEM/FTP_password QVariant(int, ***) done";
        QTest::newRow("quoted with a blank") << "SYSTEM/FTP_password = \"my secret\" ok"
                                             << "SYSTEM/FTP_password = \"***\" ok";
        QTest::newRow("quoted with comma, semicolon and escaped quote")
            << "SYSTEM/FTP_password: \"a,b;c \\\"d\\\" e\", next" << "SYSTEM/FTP_password: \"***\", next";
        // The whole bracket is masked; the one inside the second string does not end it.
        QTest::newRow("string list") << "SYSTEM/FTP_usrname (\"a b\", \"c)\") end" << "SYSTEM/FTP_usrname (***) end";
        QTest::newRow("dumped map, lower-cased keys")
            << "QMap((\"sys/updaterate\", QVariant(int, 500))(\"system/ftp_password\", QVariant(QString, \"a b\"))"
               "(\"system/ftp_usrname\", QVariant(QString, \"admin\")))"
            << "QMap((\"sys/updaterate\", QVariant(int, 500))(\"system/ftp_password\", QVariant(QString, \"***\"))"
               "(\"system/ftp_usrname\", QVariant(QString, \"***\")))";
        QTest::newRow("dumped group map") << "QMap((\"ftp_password\", \"x y\"))" << "QMap((\"ftp_password\", \"***\"))";
        // With no closing quote the value's end is unknown, so everything after the opening one
        // goes, and a closing quote is added.
        QTest::newRow("unterminated quote masks the rest") << "SYSTEM/FTP_password \"abc def"
                                                           << "SYSTEM/FTP_password \"***\"";
        QTest::newRow("FTP in other words untouched")
            << "FTP_ server \"ftp_host\" reached, SYSTEM/FTPX = 1" << "FTP_ server \"ftp_host\" reached, SYSTEM/FTPX = 1";
    }
    void masksFtpLogin()
    {
        QFETCH(QString, message);
        QFETCH(QString, expected);
        QCOMPARE(ZentoLog::maskSecrets(message), expected);
        // Lines are masked while they are formatted, so code that logs a message need not do it.
        // Only the end is compared, since the time and an empty file column come first.
        const QString line = formatLogLine(QtDebugMsg, QMessageLogContext(), message);
        QVERIFY(line.endsWith(expected + "\r\n"));
    }

    void modeComesFromFirstArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("mode");
        // The program name at index 0 does not count. Mode 2 applies when the argument is missing
        // or is not wholly a number, so 3x does not read as 3.
        QTest::newRow("none") << QStringList{"prog"} << 2;
        QTest::newRow("both") << QStringList{"prog", "3"} << 3;
        QTest::newRow("off") << QStringList{"prog", "0"} << 0;
        QTest::newRow("not a number") << QStringList{"prog", "3x"} << 2;
        QTest::newRow("second ignored") << QStringList{"prog", "x", "1"} << 2;
    }
    void modeComesFromFirstArgument()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, mode);
        QCOMPARE(ZentoLog::logModeFromArguments(arguments), mode);
    }

    void modeChoosesFileAndPreviousHandler_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("inFile");
        QTest::addColumn<bool>("passedOn");
        QTest::newRow("0 discards") << 0 << false << false;
        QTest::newRow("1 passes on") << 1 << false << true;
        QTest::newRow("2 writes file") << 2 << true << false;
        QTest::newRow("3 both") << 3 << true << true;
        // The value 1 passes lines on and 2 writes the file; 6 is 4 + 2, so it acts as 2. Being
        // the last row, it also leaves a mode that writes the file for the tests below, which set
        // none.
        QTest::newRow("upper bits ignored") << 6 << true << false;
    }
    void modeChoosesFileAndPreviousHandler()
    {
        QFETCH(int, mode);
        QFETCH(bool, inFile);
        QFETCH(bool, passedOn);
        const QString path = installFresh();
        QVERIFY(!path.isEmpty());
        ZentoLog::setLogMode(mode);
        qWarning("mode probe");
        QCOMPARE(readAll(path).contains("]: mode probe\r\n"), inFile);
        QCOMPARE(g_passedOn.size(), passedOn ? 1 : 0);
        if (passedOn)
            QVERIFY(g_passedOn.first().endsWith("]: mode probe\r\n"));
    }

    void logLineCarriesSourceFileAndLine()
    {
        const QString path = installFresh();
        // The qDebug call must stay on the very next line; anything put between, even a comment,
        // makes the expected number wrong. In release builds Qt hands over file and line only with
        // QT_MESSAGELOGCONTEXT defined.
        const int line = __LINE__ + 1;
        qDebug() << "where am I";
        const QByteArray text = readAll(path);
        QVERIFY2(text.contains(QString("tst_loghandler.cpp [%1]: where am I\r\n").arg(line, 4).toUtf8()), text);
    }

    void rotatesPastTheLimit()
    {
        constexpr qint64 limit = 300;
        const QString path = installFresh(limit);
        QFile stale(path + ".bak");
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("older backup");
        stale.close();

        int written = 0;
        // A line here takes 84 bytes: 23 of time, a blank, 40 of file name, 9 around the line
        // number, 9 of message and 2 of line end. Three make 252 and the fourth 336, past the
        // limit of 300, so the backup changes after message 3. The count ends the loop if rotation
        // never comes.
        while (QFileInfo(path + ".bak").size() == QByteArray("older backup").size()) {
            qWarning("message %d", written++);
            QVERIFY(written < 100);
        }
        const QByteArray backup = readAll(path + ".bak");
        QVERIFY(!backup.contains("older backup"));
        // The write that crossed the limit completed in the old file.
        QVERIFY(backup.size() > limit);
        QVERIFY(backup.endsWith(QString("]: message %1\r\n").arg(written - 1).toUtf8()));
        QCOMPARE(QFileInfo(path).size(), 0);

        qWarning("after rotation");
        const QByteArray fresh = readAll(path);
        QCOMPARE(fresh.count("\r\n"), 1);
        QVERIFY(fresh.endsWith("]: after rotation\r\n"));
    }

    void linesFromManyThreadsStayWhole()
    {
        constexpr int threadCount = 8;
        constexpr int perThread = 400;
        // At up to 144 bytes a line, the 3200 lines come to about 460,000 bytes. The default limit
        // has to be larger, or a rotation would move some of them to the backup.
        const QString path = installFresh();
        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back(QThread::create([t] {
                for (int i = 0; i < perThread; ++i)
                    qDebug("thread %d message %d %s", t, i, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
            }));
            threads.back()->start();
        }
        for (auto &thread : threads)
            QVERIFY(thread->wait(30000));

        const QList<QByteArray> lines = readAll(path).split('\n');
        // Splitting after the last line end gives one empty piece more, so 3201. The carriage
        // return stays on each line, and the pattern asks for it.
        QCOMPARE(lines.size(), threadCount * perThread + 1);
        const QRegularExpression whole(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\d{3} +tst_loghandler.cpp \\[ *\\d+\\]: "
                           "thread \\d message \\d+ x{48}\\r$"));
        QVector<int> counts(threadCount);
        for (int i = 0; i < lines.size() - 1; ++i) {
            const QString line = QString::fromUtf8(lines.at(i));
            QVERIFY2(whole.match(line).hasMatch(), qPrintable(line));
            // Takes the number after the word thread. The pattern allows one digit there, so
            // threadCount can be at most 10.
            ++counts[line.section("thread ", 1).section(' ', 0, 0).toInt()];
        }
        for (int count : counts)
            QCOMPARE(count, perThread);
    }

    void fallsBackToRelativeLogFolder()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("Log"));
        QVERIFY(QDir(dir.path()).mkpath("work"));
        // A folder cannot be made below a regular file, so creating the log path fails whatever
        // rights the test runs with.
        QFile blocker(dir.path() + "/file");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        const QString oldCwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path() + "/work"));
        installLogFileHandler(dir.path() + "/file/cannot/be/a/folder", ZentoLog::FileName, ZentoLog::FileSizeLimit);
        qWarning("into the fallback");
        // Back before the checks: a failing one leaves the function, and the process would stay in
        // a folder about to be deleted. The log path is relative, so the file is then read by its
        // full path.
        QDir::setCurrent(oldCwd);

        QCOMPARE(ZentoLog::logFilePath(), QString("../Log/Zento Viewer.log"));
        QVERIFY(readAll(dir.path() + "/Log/Zento Viewer.log").contains("]: into the fallback\r\n"));
    }

    void bannerNamesProgramAndVersion()
    {
        const QString path = installFresh();
        ZentoLog::writeStartBanner();
        const QByteArray text = readAll(path);
        QVERIFY(text.contains("\n\n\n\n\n" + QByteArray(24, '=') + " Corlan " + QByteArray(23, '=')));
        QVERIFY(text.contains("+ APP name\t\t\t:   Zento Viewer\n+ APP version\t\t:   V4.23\n"));
        QVERIFY(text.contains("+ Launch time:      "));
        // The title line, with runs of 24 and 23 signs, does not add to this count of full lines.
        QCOMPARE(text.count(QByteArray(53, '=') + "\r\n"), 2);
    }

    void cleanupTestCase()
    {
        // Otherwise messages sent after the last test would still go to a log whose folder is
        // deleted with m_dir.
        qInstallMessageHandler(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestLogHandler)
#include "tst_loghandler.moc"
