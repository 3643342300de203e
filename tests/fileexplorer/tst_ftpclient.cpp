/*
 * Drives one or more Ftp clients per test and compares what they report with what a server process
 * started by the test saw. Requests return at once and their answers come as signals, so the tests
 * queue calls, let the event loop run inside the QTRY macros, and then read the signals recorded
 * by RecordedFtp, the server's command log and its folder on disk. Each test that starts a server
 * first adds its password to m_passwords, which init() and cleanup() hand with m_log to the
 * password check around the test. The logging rules and the reply timeout are set by static calls,
 * so they belong to the process and not to a single client.
 */
#include "FtpClientFixture.h"
#include "FtpConnection.h"
#include "FtpProtocol.h"
#include "MessageCapture.h"
#include "SpeedTargets.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QtTest>

#include <cstdio>
#include <memory>

// The FTP client against a real FTP server on loopback: login, working
// folder, queued listings, new folders, renames, keep-alive, and every
// request answered whatever the server does. The log never holds the password.
class TestFtpClient : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls private slots in the order declared here. The first three are hooks, and a
    // slot ending in _data supplies the rows for the test of the same name, so renaming one of a
    // pair means renaming the other.
    void initTestCase();
    void init();
    void cleanup();

    void logsIn_data();
    void logsIn();
    void followsTheWorkingFolder();
    void readsTheWorkingFolderReply_data();
    void readsTheWorkingFolderReply();
    void resolvesPaths_data();
    void resolvesPaths();
    void runsListingsOneAtATimeWithTheirIds();
    void listsEntriesAsTheServerNamesThem();
    void listsDosAndChosenLines();
    void makesAndRenamesFolders();
    void answersListingsDroppedByAFailedMkdir();
    void keepsTheConnectionAlive();
    void answersEverythingWhenTheConnectionDrops();
    void endsASilentCommandAfterTheTimeout();
    void ignoresTheAddressOfThePassiveReply();
    void listsTenThousandEntriesQuickly();

private:
    // Captured messages of the running test. Besides the password check, the keep-alive and
    // timeout tests search it for lines that the client writes.
    std::unique_ptr<MessageCapture> m_log;
    // Every password a test may send belongs here, the wrong one of logsIn() included, since the
    // check can only look for values it has been given.
    QStringList m_passwords;
};

void TestFtpClient::initTestCase()
{
    // The protocol trace is written too, so that its masking is checked.
    QLoggingCategory::setFilterRules(QStringLiteral("zento.ftp.protocol.debug=true"));
}

// Called before each test and before each data row, so a row is checked on its own.
void TestFtpClient::init()
{
    startPasswordLogCheck(m_log, m_passwords);
}

// Runs after the test function has returned, even when it failed. Its local client and server are
// destroyed by then, so messages from their destructors are still captured before the check ends.
void TestFtpClient::cleanup()
{
    endPasswordLogCheck(m_log, m_passwords);
}

// The finished column is the exact list of completed operations, in order. An errorOp of -1 means
// that no error may come; otherwise errorText is a part of the message, compared without regard to
// case.
void TestFtpClient::logsIn_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("rightPassword");
    QTest::addColumn<QList<int>>("finished");
    QTest::addColumn<int>("errorOp");
    QTest::addColumn<QString>("errorText");

    QTest::newRow("right login") << "ftp" << true << QList<int>{FtpOp::Connect, FtpOp::Login} << -1 << QString();
    // Connect completes here and only Login fails, while the two rows below fail in Connect and so
    // expect an empty list. The cast to int keeps the value's type equal to the column's, which Qt
    // Test checks at run time.
    QTest::newRow("wrong password") << "ftp" << false << QList<int>{FtpOp::Connect} << int(FtpOp::Login)
                                    << "Authentication failed";
    QTest::newRow("closed port") << "closed" << true << QList<int>{} << int(FtpOp::Connect) << "refused";
    QTest::newRow("silent server") << "silent" << true << QList<int>{} << int(FtpOp::Connect) << "timed out";
}

// Each row ends in a finished login or in exactly one error, and the keep-alive timer must run
// only in the first case.
void TestFtpClient::logsIn()
{
    QFETCH(QString, server);
    QFETCH(bool, rightPassword);
    QFETCH(QList<int>, finished);
    QFETCH(int, errorOp);
    QFETCH(QString, errorText);

    FtpTestServer ftpServer;
    // Both passwords are registered whatever the row, because a rejected password must stay out of
    // the log as much as the right one.
    m_passwords << ftpServer.password() << QStringLiteral("Wrong-Secret-99");
    RecordedFtp client;
    QTcpServer closedPort;
    if (server == QLatin1String("closed")) {
        // A port that was free a moment ago and is closed again.
        QVERIFY(closedPort.listen(QHostAddress::LocalHost));
        // Read before close(), since a server that no longer listens reports port 0.
        const quint16 port = closedPort.serverPort();
        closedPort.close();
        // No server process runs in this row, so the client is given the port directly instead of
        // through connectTo().
        client.ftp.connectToHost(QStringLiteral("127.0.0.1"), port, ftpServer.user(), ftpServer.password());
    } else {
        if (server == QLatin1String("silent")) {
            // Set before connecting, so that the silent row fails after about 400 ms, far inside
            // the 15 seconds allowed below.
            FtpProtocol::setReplyTimeoutForTests(400);
            START_FTP_SERVER(ftpServer, {QStringLiteral("--silent")});
        } else {
            START_FTP_SERVER(ftpServer);
        }
        // The interval is given in seconds: 60 here must appear as 60000 ms on the timer after a
        // login.
        client.ftp.setKeepAliveInterval(60);
        client.connectTo(ftpServer, rightPassword ? QString() : QStringLiteral("Wrong-Secret-99"));
    }

    // Waits for either outcome, so a row that expects an error need not run into the limit, and an
    // unexpected error shows up in the comparisons that follow.
    QTRY_VERIFY_WITH_TIMEOUT(client.hasFinished(FtpOp::Login) || !client.errors.isEmpty(), 15000);
    QCOMPARE(client.finishedOps(), finished);
    // The timer is reached by its object name as a child of the client, so renaming it there
    // breaks this lookup. The check for null comes before the first use.
    auto *keepAlive = client.ftp.findChild<QTimer *>(QStringLiteral("keepAliveTimer"));
    QVERIFY(keepAlive);
    if (errorOp < 0) {
        QVERIFY(client.errors.isEmpty());
        QVERIFY(keepAlive->isActive());
        QCOMPARE(keepAlive->interval(), 60000);
    } else {
        QCOMPARE(client.errorOps(), QList<int>{errorOp});
        QVERIFY2(client.errorText(errorOp).contains(errorText, Qt::CaseInsensitive),
                 qPrintable(client.errorText(errorOp)));
        QVERIFY(!client.errorText(errorOp).contains(ftpServer.password()));
        QVERIFY(!keepAlive->isActive());
    }
}

// One cd() yields two finished operations, Cd and then Pwd, and the working folder is taken from
// the server's answer to the second. Absolute and relative targets, names outside ASCII and a
// refused change are covered.
void TestFtpClient::followsTheWorkingFolder()
{
    FtpTestServer server;
    m_passwords << server.password();
    QVERIFY(server.makeFolder(QStringLiteral("Save")));
    QVERIFY(server.makeFolder(QString::fromUtf8("Save/Prüfung_測定")));
    START_FTP_SERVER(server);
    RecordedFtp client;
    LOG_IN(client, server);

    client.ftp.cd(QStringLiteral("/Save"));
    // Waiting for Cd alone would be too early, as currentPath() changes only with the Pwd answer.
    QTRY_VERIFY(client.hasFinished(FtpOp::Pwd));
    QCOMPARE(client.finishedOps(), (QList<int>{FtpOp::Connect, FtpOp::Login, FtpOp::Cd, FtpOp::Pwd}));
    QCOMPARE(client.ftp.currentPath(), QStringLiteral("/Save"));

    // Without this the Pwd recorded for the first change would satisfy the next wait at once, and
    // the old path would be compared.
    client.finished.clear();
    client.ftp.cd(QString::fromUtf8("Prüfung_測定"));
    QTRY_VERIFY(client.hasFinished(FtpOp::Pwd));
    QCOMPARE(client.ftp.currentPath(), QString::fromUtf8("/Save/Prüfung_測定"));

    client.finished.clear();
    // A refused change completes nothing and leaves the path as it was, so later relative names
    // still start from the last folder that was entered.
    client.ftp.cd(QStringLiteral("/Missing"));
    QTRY_VERIFY(client.hasError(FtpOp::Cd));
    QVERIFY(client.finished.isEmpty());
    QCOMPARE(client.ftp.currentPath(), QString::fromUtf8("/Save/Prüfung_測定"));
}

// Each reply is what the server is told to send for PWD, and path is what the client must make of
// it. Only the part in quotes counts; the words after it may differ or be absent.
void TestFtpClient::readsTheWorkingFolderReply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("path");
    QTest::newRow("quoted path and the usual words")
        << QStringLiteral("257 \"/data/x\" is the current directory") << QStringLiteral("/data/x");
    QTest::newRow("quoted path alone") << QStringLiteral("257 \"/data/x\"") << QStringLiteral("/data/x");
    QTest::newRow("other words after the quotes")
        << QStringLiteral("257 \"/data/x\" is your current location.") << QStringLiteral("/data/x");
    // Inside the quotes a doubled quote stands for one. After /say and a blank, the first pair
    // gives a quote, hi follows, the next pair gives the second quote, and the single one left
    // over closes the path.
    QTest::newRow("doubled quote inside the path")
        << QStringLiteral("257 \"/say \"\"hi\"\"\" is the current directory") << QStringLiteral("/say \"hi\"");
    // Only code 257 carries a path. With 250 the Pwd operation still finishes, but the path keeps
    // its starting value "/".
    QTest::newRow("another code leaves the path") << QStringLiteral("250 /elsewhere") << QStringLiteral("/");
}

void TestFtpClient::readsTheWorkingFolderReply()
{
    QFETCH(QString, reply);
    FtpTestServer server;
    m_passwords << server.password();
    // The folder has to exist, because Pwd follows only a change of folder that the server
    // accepts.
    QVERIFY(server.makeFolder(QStringLiteral("data")));
    START_FTP_SERVER(server, {QStringLiteral("--pwd-reply"), reply});
    RecordedFtp client;
    LOG_IN(client, server);
    // The client enters /data while most rows expect another path, which proves that the reply
    // decides and not the argument of cd().
    client.ftp.cd(QStringLiteral("/data"));
    QTRY_VERIFY(client.hasFinished(FtpOp::Pwd));
    QTEST(client.ftp.currentPath(), "path");
}

// Gives for each path its absolute form and its parent folder, as seen from /data or from the
// root.
void TestFtpClient::resolvesPaths_data()
{
    QTest::addColumn<bool>("inData");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("absolute");
    QTest::addColumn<QString>("parent");

    // An empty path means the working folder itself, and for this case parentPath() returns that
    // folder too, not the one above it.
    QTest::newRow("/data: empty") << true << "" << "/data" << "/data";
    QTest::newRow("/data: sub/") << true << "sub/" << "/data/sub" << "/data";
    QTest::newRow("/data: root") << true << "/" << "/" << "/";
    QTest::newRow("/data: absolute file") << true << "/a/b.txt" << "/a/b.txt" << "/a";
    QTest::newRow("/data: top-level file") << true << "/b.txt" << "/b.txt" << "/";
    // The two methods treat blanks differently. absolutePath() keeps them, and the slash before
    // the last blank stays because it is not the final character. parentPath() drops the outer
    // blanks, is left with sub/x/ and so gives /data/sub.
    QTest::newRow("/data: blanks around") << true << " sub/x/ " << "/data/ sub/x/ " << "/data/sub";
    QTest::newRow("/: sub") << false << "sub" << "/sub" << "/";
    QTest::newRow("/: sub/y") << false << "sub/y" << "/sub/y" << "/sub";
}

void TestFtpClient::resolvesPaths()
{
    QFETCH(bool, inData);
    QFETCH(QString, path);
    RecordedFtp client;
    FtpTestServer server;
    // The other rows need no server: a client that never connected stands at "/", and both methods
    // compute their result without sending anything.
    if (inData) {
        m_passwords << server.password();
        QVERIFY(server.makeFolder(QStringLiteral("data")));
        START_FTP_SERVER(server);
        LOG_IN(client, server);
        client.ftp.cd(QStringLiteral("/data"));
        QTRY_VERIFY(client.hasFinished(FtpOp::Pwd));
    }
    QTEST(client.ftp.absolutePath(path), "absolute");
    QTEST(client.ftp.parentPath(path), "parent");
}

// A listing asked for with an id pointer is answered through the signals with an id, and one
// without it through the plain signals, never through both. This holds for results and for errors.
void TestFtpClient::runsListingsOneAtATimeWithTheirIds()
{
    FtpTestServer server;
    m_passwords << server.password();
    QVERIFY(server.writeFile(QStringLiteral("one/a.txt"), "a"));
    QVERIFY(server.writeFile(QStringLiteral("two/b.txt"), "bb"));
    START_FTP_SERVER(server);
    RecordedFtp client;
    LOG_IN(client, server);

    qint64 first = 0;
    qint64 second = 0;
    client.ftp.list(QStringLiteral("/one"), &first);
    client.ftp.list(QStringLiteral("/two"), &second);
    // The ids are compared before the event loop has run, so list() must have written them by the
    // time it returns. A caller can then match an answer however early it comes. A new client
    // counts from 1.
    QCOMPARE(first, qint64(1));
    QCOMPARE(second, qint64(2));
    QTRY_COMPARE(client.listFinishedWithId.size(), 2);
    QCOMPARE(client.listFinishedWithId.at(0).at(0).toLongLong(), first);
    QCOMPARE(RecordedFtp::names(client.listFinishedWithId.at(0).at(1).value<QList<FtpEntry>>()),
             QStringList{QStringLiteral("a.txt")});
    QCOMPARE(client.listFinishedWithId.at(1).at(0).toLongLong(), second);
    QCOMPARE(RecordedFtp::names(client.listFinishedWithId.at(1).at(1).value<QList<FtpEntry>>()),
             QStringList{QStringLiteral("b.txt")});
    QVERIFY(client.listFinished.isEmpty());
    // The second listing's commands follow the whole first exchange.
    const QStringList log = server.commandLog();
    // filter() keeps the order of the log, so this also shows that the listings were sent in the
    // order they were queued.
    QCOMPARE(log.filter(QStringLiteral("LIST")), (QStringList{QStringLiteral("LIST /one"), QStringLiteral("LIST /two")}));
    QVERIFY(log.contains(QStringLiteral("TYPE I")) && log.contains(QStringLiteral("PASV")));

    client.ftp.list(QStringLiteral("/one"));
    QTRY_COMPARE(client.listFinished.size(), 1);
    qint64 missing = 0;
    client.ftp.list(QStringLiteral("/missing"), &missing);
    QTRY_COMPARE(client.listErrorWithId.size(), 1);
    QCOMPARE(client.listErrorWithId.first().first().toLongLong(), missing);
    QVERIFY(client.listError.isEmpty());
}

// Real files with awkward names, sizes and dates are listed by the server and must come back
// unchanged.
void TestFtpClient::listsEntriesAsTheServerNamesThem()
{
    FtpTestServer server;
    m_passwords << server.password();
    const QString unicodeName = QString::fromUtf8("Prüfung_測定.ssf");
    QVERIFY(server.writeFile(unicodeName, "123"));
    QVERIFY(server.writeFile(QStringLiteral("with blanks # and 100%.txt"), "12345"));
    QVERIFY(server.makeFolder(QStringLiteral("Folder")));
    QVERIFY(server.writeFile(QStringLiteral("old.csv"), "x"));
    {
        // A sparse file larger than 4 GiB.
        QFile big(server.rootPath() + QStringLiteral("/big.raw"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // The size is 5368709127 bytes. Cut to 32 bits it would read 1073741831, so the comparison
        // below fails if a step between the listing line and size() is too narrow. The block
        // closes the file before the server starts.
        QVERIFY(big.resize(5LL * 1024 * 1024 * 1024 + 7));
    }
    // Old enough for the server to print the year in place of the time of day.
    const QDateTime old(QDate(2019, 3, 7), QTime(12, 0));
    {
        QFile oldFile(server.rootPath() + QStringLiteral("/old.csv"));
        QVERIFY(oldFile.open(QIODevice::ReadWrite));
        QVERIFY(oldFile.setFileTime(old, QFileDevice::FileModificationTime));
    }
    START_FTP_SERVER(server);
    RecordedFtp client;
    LOG_IN(client, server);
    client.ftp.list(QStringLiteral("/"));
    QTRY_COMPARE(client.listFinished.size(), 1);

    // The server chooses the order of its lines, so the entries are sorted by name first. The sort
    // goes by character code, which puts Folder and the name with P before the lowercase ones.
    QMap<QString, FtpEntry> byName;
    for (const FtpEntry &entry : client.listFinished.first().first().value<QList<FtpEntry>>())
        byName.insert(entry.name(), entry);
    QCOMPARE(byName.keys(), (QStringList{QStringLiteral("Folder"), unicodeName, QStringLiteral("big.raw"),
                                         QStringLiteral("old.csv"), QStringLiteral("with blanks # and 100%.txt")}));
    QVERIFY(byName[QStringLiteral("Folder")].isDir());
    QCOMPARE(byName[unicodeName].size(), qint64(3));
    QVERIFY(byName[unicodeName].isFile());
    QCOMPARE(byName[QStringLiteral("with blanks # and 100%.txt")].size(), qint64(5));
    QCOMPARE(byName[QStringLiteral("big.raw")].size(), 5LL * 1024 * 1024 * 1024 + 7);
    // The year form has no time of day; the recent one has its minute.
    QCOMPARE(byName[QStringLiteral("old.csv")].lastModified().date(), old.toUTC().date());
    // A listing line names no time zone, so the time read may be off by the zone's offset, at most
    // 14 hours. The window of 86520 seconds covers that, and its last 120 allow for the dropped
    // seconds and the running time of the test.
    const QDateTime recent = byName[QStringLiteral("big.raw")].lastModified();
    QVERIFY(qAbs(recent.secsTo(QDateTime::currentDateTimeUtc().toLocalTime())) < 24 * 3600 + 120
            || qAbs(recent.secsTo(QDateTime::currentDateTime())) < 24 * 3600 + 120);
}

// Feeds fixed lines through the server, so that formats its own file system would not produce are
// read as well.
void TestFtpClient::listsDosAndChosenLines()
{
    FtpTestServer server;
    m_passwords << server.password();
    QVERIFY(server.makeFolder(QStringLiteral("dos")));
    QVERIFY(server.makeFolder(QStringLiteral("unix")));
    // The month comes first and the year has two or four digits: 12-01-2020 02:15PM must become 1
    // December 2020, 14:15. The size 6000000000 again exceeds 32 bits.
    server.setListing(QStringLiteral("/dos"), {QStringLiteral("01-31-21  10:30AM       <DIR>          My Folder"),
                                              QStringLiteral("12-01-2020  02:15PM           6000000000 big.dat")});
    // Five lines must yield two entries. The total line and the two dot folders are left out, and
    // the link is named latest, without the arrow and its target.
    server.setListing(QStringLiteral("/unix"),
                      {QStringLiteral("total 3"),
                       QStringLiteral("drwxr-xr-x 2 o g 4096 Jan 02  2020 ."),
                       QStringLiteral("drwxr-xr-x 2 o g 4096 Jan 02  2020 .."),
                       QStringLiteral("lrwxrwxrwx 1 o g 7 Jan 02  2020 latest -> Save/x"),
                       QString::fromUtf8("-rw-r--r-- 1 o g 3 Jan 02  2020 Prüfung_測定.ssf")});
    START_FTP_SERVER(server);
    RecordedFtp client;
    LOG_IN(client, server);
    // Neither request has an id, so the answers are told apart by their order alone: the first
    // belongs to /dos.
    client.ftp.list(QStringLiteral("/dos"));
    client.ftp.list(QStringLiteral("/unix"));
    QTRY_COMPARE(client.listFinished.size(), 2);

    const QList<FtpEntry> dos = client.listFinished.at(0).first().value<QList<FtpEntry>>();
    QCOMPARE(RecordedFtp::names(dos), (QStringList{QStringLiteral("My Folder"), QStringLiteral("big.dat")}));
    QVERIFY(dos.at(0).isDir());
    QCOMPARE(dos.at(1).size(), qint64(6000000000LL));
    QCOMPARE(dos.at(1).lastModified(), QDateTime(QDate(2020, 12, 1), QTime(14, 15)));

    const QList<FtpEntry> unix = client.listFinished.at(1).first().value<QList<FtpEntry>>();
    QCOMPARE(RecordedFtp::names(unix), (QStringList{QStringLiteral("latest"), QString::fromUtf8("Prüfung_測定.ssf")}));
    QVERIFY(unix.at(0).isSymLink());
    QVERIFY(!unix.at(0).isDir());
}

// Checks the result on the server's disk and not only in the signals. Relative names must refer to
// the folder entered before, here /Save.
void TestFtpClient::makesAndRenamesFolders()
{
    FtpTestServer server;
    m_passwords << server.password();
    QVERIFY(server.writeFile(QStringLiteral("Save/a.txt"), "a"));
    START_FTP_SERVER(server);
    RecordedFtp client;
    LOG_IN(client, server);
    client.ftp.cd(QStringLiteral("/Save"));
    QTRY_VERIFY(client.hasFinished(FtpOp::Pwd));

    client.ftp.mkdir(QString::fromUtf8("Neu Ordner_測定"));
    QTRY_VERIFY(client.hasFinished(FtpOp::Mkdir));
    QVERIFY(QFileInfo(server.rootPath() + QString::fromUtf8("/Save/Neu Ordner_測定")).isDir());

    // Mixes a relative source with an absolute target, and both must lead into /Save.
    client.ftp.rename(QStringLiteral("a.txt"), QStringLiteral("/Save/b.txt"));
    QTRY_VERIFY(client.hasFinished(FtpOp::Rename));
    QVERIFY(!QFile::exists(server.rootPath() + QStringLiteral("/Save/a.txt")));
    QVERIFY(QFile::exists(server.rootPath() + QStringLiteral("/Save/b.txt")));

    client.ftp.rename(QStringLiteral("missing.txt"), QStringLiteral("other.txt"));
    QTRY_VERIFY(client.hasError(FtpOp::Rename));
    QVERIFY(!client.errorText(FtpOp::Rename).isEmpty());

    // Empty names send nothing.
    const int commands = server.commandLog().size();
    client.ftp.mkdir(QString());
    client.ftp.rename(QString(), QStringLiteral("x"));
    // This listing acts as a marker. Commands are sent in order, so anything the two calls with
    // empty names had sent would stand before its TYPE I, and the comparison of the log's tail
    // would fail.
    client.ftp.list(QStringLiteral("/Save"));
    QTRY_COMPARE(client.listFinished.size(), 1);
    QCOMPARE(server.commandLog().mid(commands), (QStringList{QStringLiteral("TYPE I"), QStringLiteral("PASV"),
                                                             QStringLiteral("LIST /Save")}));
}

// A failed mkdir() drops the listings queued behind it, yet each of them still has to be answered,
// or its caller would wait forever.
void TestFtpClient::answersListingsDroppedByAFailedMkdir()
{
    FtpTestServer server;
    m_passwords << server.password();
    QVERIFY(server.makeFolder(QStringLiteral("exists")));
    QVERIFY(server.writeFile(QStringLiteral("a/x.txt"), "x"));
    QVERIFY(server.writeFile(QStringLiteral("c/z.txt"), "z"));
    START_FTP_SERVER(server);
    RecordedFtp client;
    LOG_IN(client, server);

    QStringList order;
    // The recorded client keeps each signal in a list of its own, which says nothing about the
    // order between different signals. These connections write all three into one list.
    connect(&client.ftp, &Ftp::error, this, [&](int op, const QString &text) {
        order << QStringLiteral("error %1 %2").arg(op).arg(text);
    });
    connect(&client.ftp, &Ftp::listErrorWithId, this, [&](qlonglong id) { order << QStringLiteral("listErrorWithId %1").arg(id); });
    connect(&client.ftp, &Ftp::listError, this, [&] { order << QStringLiteral("listError"); });

    // The three calls follow each other without a return to the event loop, so both listings are
    // already queued when the server refuses the folder.
    client.ftp.mkdir(QStringLiteral("/exists"));
    qint64 id = 0;
    client.ftp.list(QStringLiteral("a"), &id);
    client.ftp.list(QStringLiteral("/b"));
    QTRY_COMPARE(order.size(), 3);
    // The error comes first, then one answer per dropped listing in queue order, with and without
    // an id. The text of the mkdir error is /a, the absolute path of the first dropped listing,
    // and not the folder that could not be made.
    QCOMPARE(order, (QStringList{QStringLiteral("error %1 /a").arg(FtpOp::Mkdir),
                                 QStringLiteral("listErrorWithId %1").arg(id), QStringLiteral("listError")}));

    // The next listing runs and gets its own entries, not the dropped one's.
    client.ftp.list(QStringLiteral("/c"));
    QTRY_COMPARE(client.listFinished.size(), 1);
    QCOMPARE(RecordedFtp::names(client.listFinished.first().first().value<QList<FtpEntry>>()),
             QStringList{QStringLiteral("z.txt")});
    QCOMPARE(client.listFinishedWithId.size(), 0);
}

// The keep-alive is a PWD sent by a timer, so its traffic shows in the server's log. An interval
// of 0 turns it off.
void TestFtpClient::keepsTheConnectionAlive()
{
    FtpTestServer alive;
    FtpTestServer quiet;
    m_passwords << alive.password() << quiet.password();
    START_FTP_SERVER(alive);
    START_FTP_SERVER(quiet);
    RecordedFtp keeping;
    RecordedFtp notKeeping;
    keeping.ftp.setKeepAliveInterval(1);
    notKeeping.ftp.setKeepAliveInterval(0);
    // Logged in first, so that this client has been connected for at least as long as the other
    // when its count of zero is checked.
    LOG_IN(notKeeping, quiet);
    LOG_IN(keeping, alive);

    QTRY_VERIFY_WITH_TIMEOUT(alive.commandLog().count(QStringLiteral("PWD")) >= 2, 10000);
    // The server logs a command before the client has its reply, so the second finish may still be
    // on its way and needs a wait of its own.
    QTRY_VERIFY(m_log->containing(QStringLiteral("QFtp finish: KEEP ALIVE!")).size() >= 2);
    // Two seconds have passed: the client without an interval sent none.
    QCOMPARE(quiet.commandLog().count(QStringLiteral("PWD")), 0);
    auto *timer = notKeeping.ftp.findChild<QTimer *>(QStringLiteral("keepAliveTimer"));
    QVERIFY(timer && !timer->isActive());
    // No keep-alive reply is taken for a change of folder.
    QVERIFY(!keeping.hasFinished(FtpOp::Pwd));

    // close() has to stop the timer before it returns, as no event loop runs between this call and
    // the check.
    keeping.ftp.close();
    QVERIFY(!keeping.ftp.findChild<QTimer *>(QStringLiteral("keepAliveTimer"))->isActive());
}

// The server cuts the connection at LIST /drop. The running listing, the queued one and requests
// made afterwards must all fail visibly, and the same client must then be able to log in again.
void TestFtpClient::answersEverythingWhenTheConnectionDrops()
{
    FtpTestServer server;
    m_passwords << server.password();
    QVERIFY(server.makeFolder(QStringLiteral("drop")));
    QVERIFY(server.writeFile(QStringLiteral("ok/f.txt"), "f"));
    START_FTP_SERVER(server, {QStringLiteral("--drop-on-list"), QStringLiteral("/drop")});
    RecordedFtp client;
    // Long enough that no keep-alive falls due during the test, yet above 0, so the timer does run
    // and the check after close() means something.
    client.ftp.setKeepAliveInterval(120);
    LOG_IN(client, server);

    qint64 queuedId = 0;
    client.ftp.list(QStringLiteral("/drop"));
    client.ftp.list(QStringLiteral("/ok"), &queuedId);
    QTRY_COMPARE(client.listError.size(), 1);
    QTRY_COMPARE(client.listErrorWithId.size(), 1);
    QCOMPARE(client.listErrorWithId.first().first().toLongLong(), queuedId);

    // Later requests are answered at once with their errors.
    client.ftp.list(QStringLiteral("/ok"));
    client.ftp.cd(QStringLiteral("/ok"));
    QTRY_COMPARE(client.listError.size(), 2);
    QTRY_VERIFY(client.hasError(FtpOp::Cd));

    client.ftp.close();
    QVERIFY(!client.ftp.findChild<QTimer *>(QStringLiteral("keepAliveTimer"))->isActive());
    // Clears the first session's results, so that its login and errors are not taken for those of
    // the second.
    client.finished.clear();
    client.errors.clear();
    LOG_IN(client, server);
    client.ftp.list(QStringLiteral("/ok"));
    QTRY_COMPARE(client.listFinished.size(), 1);
    QCOMPARE(RecordedFtp::names(client.listFinished.first().first().value<QList<FtpEntry>>()),
             QStringList{QStringLiteral("f.txt")});
}

// A listing that gets no answer must end by itself. Its timeout closes the connection, which in
// turn fails the listing waiting behind it.
void TestFtpClient::endsASilentCommandAfterTheTimeout()
{
    FtpTestServer server;
    m_passwords << server.password();
    QVERIFY(server.makeFolder(QStringLiteral("hang")));
    QVERIFY(server.makeFolder(QStringLiteral("next")));
    START_FTP_SERVER(server, {QStringLiteral("--hang-path"), QStringLiteral("/hang")});
    RecordedFtp client;
    LOG_IN(client, server);
    // Lowered only after the login, which therefore keeps the timeout in force before and cannot
    // fail for being slower than 500 ms.
    FtpProtocol::setReplyTimeoutForTests(500);

    qint64 hanging = 0;
    qint64 waiting = 0;
    client.ftp.list(QStringLiteral("/hang"), &hanging);
    client.ftp.list(QStringLiteral("/next"), &waiting);
    QTRY_COMPARE_WITH_TIMEOUT(client.listErrorWithId.size(), 2, 10000);
    // The errors keep the queue order: the listing that timed out first, then the one that was
    // never sent.
    QCOMPARE(client.listErrorWithId.at(0).first().toLongLong(), hanging);
    QCOMPARE(client.listErrorWithId.at(1).first().toLongLong(), waiting);
    // One listing at a time: the second never reached the server.
    QVERIFY(!server.commandLog().contains(QStringLiteral("LIST /next")));
    QVERIFY(!m_log->containing(QStringLiteral("timed out")).isEmpty());

    // The connection was closed: a change of folder fails at once.
    client.ftp.cd(QStringLiteral("/next"));
    QTRY_VERIFY(client.hasError(FtpOp::Cd));
}

// The server names a foreign address in its passive reply. The listing can only arrive if the
// client opens the data connection to the host it is already talking to and takes no more than the
// port from the reply.
void TestFtpClient::ignoresTheAddressOfThePassiveReply()
{
    FtpTestServer server;
    m_passwords << server.password();
    QVERIFY(server.writeFile(QStringLiteral("here.txt"), "h"));
    START_FTP_SERVER(server, {QStringLiteral("--masquerade"), QStringLiteral("10.255.255.1")});
    RecordedFtp client;
    LOG_IN(client, server);
    // Shorter than the wait below, so a client that did try the foreign address would end in
    // listError within the 10 seconds and fail the comparison, not the wait.
    FtpProtocol::setReplyTimeoutForTests(3000);
    client.ftp.list(QStringLiteral("/"));
    QTRY_VERIFY_WITH_TIMEOUT(client.listFinished.size() + client.listError.size() == 1, 10000);
    QCOMPARE(client.listFinished.size(), 1);
    QCOMPARE(RecordedFtp::names(client.listFinished.first().first().value<QList<FtpEntry>>()),
             QStringList{QStringLiteral("here.txt")});
}

// Measures the processor time the client spends on one large listing, from the request to the
// finished signal.
void TestFtpClient::listsTenThousandEntriesQuickly()
{
    FtpTestServer server;
    m_passwords << server.password();
    QVERIFY(server.makeFolder(QStringLiteral("many")));
    for (int i = 0; i < 10000; ++i) {
        // The number is padded to five digits, from record_00000.ssf to record_09999.ssf. The
        // files stay empty, since only their listing lines matter.
        QFile file(server.rootPath() + QStringLiteral("/many/record_%1.ssf").arg(i, 5, 10, QLatin1Char('0')));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    START_FTP_SERVER(server);
    RecordedFtp client;
    LOG_IN(client, server);
    // The trace would write 10,000 lines here.
    QLoggingCategory::setFilterRules(QStringLiteral("zento.ftp.protocol.debug=false"));

    // The client's own work: the server is a process of its own.
    const ProcessorClock clock(ProcessorClock::ThisProcess);
    client.ftp.list(QStringLiteral("/many"));
    // A real event loop: the QTRY macros sleep between looks.
    QVERIFY(client.listFinished.wait(10000));
    // Read before the trace is switched on again and the entries are unpacked, so neither counts
    // towards the figure.
    const qint64 elapsed = clock.elapsedMs();
    QLoggingCategory::setFilterRules(QStringLiteral("zento.ftp.protocol.debug=true"));
    QCOMPARE(client.listFinished.first().first().value<QList<FtpEntry>>().size(), 10000);
    // Printed past the log capture, so that the figure shows in the test's output.
    std::fprintf(stdout, "Listing of 10,000 entries: %lld ms of the client's processor time\n", static_cast<long long>(elapsed));
    // The limit of 1000 ms allows 0.1 ms per entry. It applies only where CheckSpeedTargets is
    // set; elsewhere the figure is printed and not judged.
    QVERIFY2(!CheckSpeedTargets || elapsed <= 1000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
}

// Provides a main() with an event loop but no GUI, so the test runs without a display. The moc
// output is included below because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestFtpClient)
#include "tst_ftpclient.moc"
