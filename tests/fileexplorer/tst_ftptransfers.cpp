/*
 * Runs the FTP client's walks, downloads, uploads and removals against a loopback server and
 * compares what is on disk, in the recorded signals and in the server's command log. A typical
 * test puts files on the server, starts it, logs a RecordedFtp in, makes the call and waits for
 * its outcome. Server options such as a throttle, a cut or a refused deletion bring about the slow
 * and failing cases. Each test adds its server's password to the list that init() and cleanup()
 * hand to the log check, so it has to do this itself when a new test is written.
 */
#include "FileSizeLimit.h"
#include "FolderContents.h"
#include "FtpClientFixture.h"
#include "FtpDownloadHelper.h"
#include "FtpProtocol.h"
#include "FtpRecursiveListHelper.h"
#include "MessageCapture.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <memory>

// Files and folders between the PC and a loopback FTP server: recursive
// walks, downloads on connections of their own, uploads and recursive
// removal, with every failure reported and no user file damaged.
class TestFtpTransfers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function, and for table-driven tests
    // around each row, so the log check covers one server at a time.
    void init();
    void cleanup();

    void walksBreadthFirst_data();
    void walksBreadthFirst();
    void keepsTwoWalksApart();
    void downloads_data();
    void downloads();
    void transfersOneDownloadAtATime();
    void keepsTheTargetWhenADownloadFails_data();
    void keepsTheTargetWhenADownloadFails();
    void fetchesNothingWhenTheWalkFails();
    void cancelsADownload();
    void writesNothingOutsideTheChosenFolder_data();
    void writesNothingOutsideTheChosenFolder();
    void uploads();
    void removesFoldersRecursively();
    void reportsFailedRemovals();
    void downloadsQuickly();

private:
    static QByteArray patterned(int size);

    // Created for each test through init(). Some tests also search it for warnings that the client
    // reports in no other way.
    std::unique_ptr<MessageCapture> m_log;
    QStringList m_passwords;
};

// Gives contents in which lost, repeated or swapped blocks show up. The factor 131 alone would
// repeat every 256 bytes; adding i / 251 shifts the pattern, so byte 0 is 0 but byte 256 is 1. The
// size must stay below about 16 million, or i * 131 overflows an int.
QByteArray TestFtpTransfers::patterned(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 251) & 0xff);
    return bytes;
}

void TestFtpTransfers::init()
{
    startPasswordLogCheck(m_log, m_passwords);
}

void TestFtpTransfers::cleanup()
{
    endPasswordLogCheck(m_log, m_passwords);
}

// A walk is written as "d " or "f " plus the absolute path, in the order the helper reports it.
// The root itself comes first, and all entries of one level come before those of the next.
void TestFtpTransfers::walksBreadthFirst_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QStringList>("walk");
    QTest::addColumn<bool>("failed");
    QTest::newRow("a file") << "/a/dir/x.txt" << QStringList{"f /a/dir/x.txt"} << false;
    QTest::newRow("an empty folder") << "/empty" << QStringList{"d /empty"} << false;
    // A relative root is taken from "/", since the session has not left the login folder. The file
    // in dir/sub comes last because it lies one level deeper than x.txt.
    QTest::newRow("a folder, relative") << "a" << QStringList{"d /a", "d /a/dir", "d /a/dir/sub", "f /a/dir/x.txt",
                                                              "f /a/dir/sub/y.txt"} << false;
    QTest::newRow("the root") << "/" << QStringList{"d /", "d /a", "d /empty", "d /a/dir", "d /a/dir/sub",
                                                    "f /a/dir/x.txt", "f /a/dir/sub/y.txt"} << false;
    // The parent's listing succeeds but has no entry with exactly this name, so the walk is empty
    // without being a failure. The next row differs in that the listing itself fails.
    QTest::newRow("a name differing in case") << "/A" << QStringList{} << false;
    // The parent's listing fails: the walk ends as failed.
    QTest::newRow("missing parent") << "/nothing/here" << QStringList{} << true;
}

void TestFtpTransfers::walksBreadthFirst()
{
    QFETCH(QString, root);
    FtpTestServer server;
    m_passwords << server.password();
    QVERIFY(server.writeFile(QStringLiteral("a/dir/x.txt"), "x"));
    QVERIFY(server.writeFile(QStringLiteral("a/dir/sub/y.txt"), "y"));
    QVERIFY(server.makeFolder(QStringLiteral("empty")));
    START_FTP_SERVER(server);
    // Declared after the server, so the client is destroyed first, while the server object still
    // exists.
    RecordedFtp client;
    LOG_IN(client, server);

    FtpRecursiveListHelper lister(&client.ftp);
    QSignalSpy listed(&lister, &FtpRecursiveListHelper::listed);
    lister.start(root);
    // The signal comes once for a failed walk too; failed() is what tells an empty result from an
    // error.
    QTRY_COMPARE(listed.size(), 1);
    QStringList walk;
    for (const FtpFileInfo &item : listed.first().first().value<QList<FtpFileInfo>>())
        walk << (item.isDir ? QStringLiteral("d ") : QStringLiteral("f ")) + item.path;
    QTEST(walk, "walk");
    QTEST(lister.failed(), "failed");
    // "/" is listed once, as its own parent.
    QVERIFY(server.commandLog().count(QStringLiteral("LIST /")) <= 1);
}

// Both helpers share one connection, and the second walk starts before the first has had a single
// answer. Each must pick out the answers to its own listings, or the paths of /one and /two would
// mix.
void TestFtpTransfers::keepsTwoWalksApart()
{
    FtpTestServer server;
    m_passwords << server.password();
    QVERIFY(server.writeFile(QStringLiteral("one/a/1.txt"), "1"));
    QVERIFY(server.writeFile(QStringLiteral("two/b/2.txt"), "2"));
    START_FTP_SERVER(server);
    RecordedFtp client;
    LOG_IN(client, server);

    FtpRecursiveListHelper first(&client.ftp);
    FtpRecursiveListHelper second(&client.ftp);
    QSignalSpy firstListed(&first, &FtpRecursiveListHelper::listed);
    QSignalSpy secondListed(&second, &FtpRecursiveListHelper::listed);
    first.start(QStringLiteral("/one"));
    second.start(QStringLiteral("/two"));
    QTRY_VERIFY(firstListed.size() == 1 && secondListed.size() == 1);
    auto paths = [](const QSignalSpy &spy) {
        QStringList list;
        for (const FtpFileInfo &item : spy.first().first().value<QList<FtpFileInfo>>())
            list << item.path;
        return list;
    };
    QCOMPARE(paths(firstListed), (QStringList{"/one", "/one/a", "/one/a/1.txt"}));
    QCOMPARE(paths(secondListed), (QStringList{"/two", "/two/b", "/two/b/2.txt"}));
}

// blockingFile names an ordinary file created beforehand in the local folder. An empty error means
// that the download must succeed. expected holds the sorted keys of folderContents(), where
// folders end in a slash.
void TestFtpTransfers::downloads_data()
{
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("localSuffix");
    QTest::addColumn<QString>("blockingFile");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("expected");

    // The characters #, ? and % would be cut off or decoded if the path were handled as a URL, and
    // the others need a proper encoding on the way. downloads() builds the same name for the
    // server, so both must change together.
    const QString odd = QString::fromUtf8("a b#c?d%e Prüfung_測定.txt");
    QTest::newRow("a folder tree") << "/a/dir" << "" << "" << ""
                                   << QStringList{"dir/", "dir/sub/", "dir/sub/y.txt", "dir/x.txt"};
    QTest::newRow("a file into a folder with a trailing slash") << "/a/dir/x.txt" << "/" << "" << ""
                                                                 << QStringList{"x.txt"};
    QTest::newRow("a file into a folder") << "/a/dir/x.txt" << "" << "" << "" << QStringList{"x.txt"};
    QTest::newRow("odd names") << "/odd" << "" << "" << "" << QStringList{"odd/", "odd/" + odd};
    QTest::newRow("a missing root") << "/a/none" << "" << "" << "No such file or directory" << QStringList{};
    // A file called "dir" sits where the folder would go. It is still there afterwards, listed
    // without a slash, and nothing was written beside it.
    QTest::newRow("a folder that cannot be made") << "/a/dir" << "" << "dir" << "Can not create directory:dir"
                                                  << QStringList{"dir"};
}

void TestFtpTransfers::downloads()
{
    QFETCH(QString, remote);
    QFETCH(QString, localSuffix);
    QFETCH(QString, blockingFile);
    QFETCH(QString, error);
    QFETCH(QStringList, expected);

    const QString odd = QString::fromUtf8("a b#c?d%e Prüfung_測定.txt");
    const QMap<QString, QByteArray> remoteFiles{{"a/dir/x.txt", patterned(70000)},
                                                {"a/dir/sub/y.txt", "why"},
                                                {"odd/" + odd, patterned(1000)}};
    FtpTestServer server;
    m_passwords << server.password();
    for (auto it = remoteFiles.cbegin(); it != remoteFiles.cend(); ++it)
        QVERIFY(server.writeFile(it.key(), it.value()));
    START_FTP_SERVER(server);
    RecordedFtp client;
    LOG_IN(client, server);

    QTemporaryDir local;
    if (!blockingFile.isEmpty()) {
        QFile blocking(local.filePath(blockingFile));
        QVERIFY(blocking.open(QIODevice::WriteOnly));
    }
    QVERIFY(client.ftp.download(remote, local.path() + localSuffix));
    // Waiting for either outcome lets an unexpected error show up in the checks below instead of
    // as a bare timeout.
    QTRY_VERIFY_WITH_TIMEOUT(client.hasFinished(FtpOp::Download) || client.hasError(FtpOp::Download), 20000);
    if (error.isEmpty()) {
        QCOMPARE(client.errorOps(), QList<int>{});
        // A folder tree counts as one download: one finish for the whole of it, not one per file.
        QCOMPARE(client.finishedOps().count(FtpOp::Download), 1);
    } else {
        QCOMPARE(client.errorText(FtpOp::Download), error);
        QVERIFY(!client.hasFinished(FtpOp::Download));
    }
    const QMap<QString, QByteArray> files = folderContents(local.path());
    QCOMPARE(files.keys(), expected);
    // Each file holds the server's bytes.
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // Folders have no bytes to compare, and the blocking file never came from the server.
        if (it.key().endsWith(QLatin1Char('/')) || it.key() == blockingFile)
            continue;
        // Rebuilds the server path of a local file by putting back the parent of the downloaded
        // item. For "/a/dir" the text "a/dir/" has the sections a, dir and an empty one, so 0 to
        // -3 gives "a" and the key becomes "a/" + "dir/x.txt". For "/odd" nothing is left and the
        // local path is already the key.
        const QString remotePath = (remote.mid(1) + QLatin1Char('/')).section(QLatin1Char('/'), 0, -3);
        const QString key = (remotePath.isEmpty() ? QString() : remotePath + QLatin1Char('/')) + it.key();
        QVERIFY2(remoteFiles.contains(key), qPrintable(key));
        QVERIFY2(it.value() == remoteFiles.value(key), qPrintable(key));
    }
}

// The helper has no queue: a call made during a transfer returns false and is dropped. The count
// of finished downloads shows this, as it reaches 2 only after small.txt is asked for again.
void TestFtpTransfers::transfersOneDownloadAtATime()
{
    FtpTestServer server;
    m_passwords << server.password();
    const QByteArray big = patterned(600000);
    QVERIFY(server.writeFile(QStringLiteral("big.bin"), big));
    QVERIFY(server.writeFile(QStringLiteral("small.txt"), "small"));
    START_FTP_SERVER(server, {QStringLiteral("--throttle"), QStringLiteral("1000000")});
    RecordedFtp client;
    LOG_IN(client, server);
    QTemporaryDir local;

    FtpDownloadHelper helper(&client.ftp);
    QSignalSpy finished(&helper, &FtpDownloadHelper::downloadFinished);
    QSignalSpy failed(&helper, &FtpDownloadHelper::downloadError);
    // Refusals that start nothing.
    QVERIFY(!helper.download(QStringLiteral("/small.txt/"), local.path()));
    QVERIFY(!helper.download(QString(), local.path()));
    QVERIFY(!helper.download(QStringLiteral("/small.txt"), QString()));
    // A refused call must not leave the helper marked as busy, or the valid call that follows
    // would be turned away.
    QVERIFY(!helper.isDownloading());

    QVERIFY(helper.download(QStringLiteral("/big.bin"), local.path()));
    QVERIFY(!helper.download(QStringLiteral("/small.txt"), local.path()));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QCOMPARE(failed.size(), 0);
    QCOMPARE(folderContents(local.path()).value(QStringLiteral("big.bin")), big);

    // After a failed download the next one starts.
    QVERIFY(helper.download(QStringLiteral("/missing.bin"), local.path()));
    QTRY_COMPARE(failed.size(), 1);
    QVERIFY(!QFile::exists(local.filePath(QStringLiteral("missing.bin"))));
    QVERIFY(helper.download(QStringLiteral("/small.txt"), local.path()));
    QTRY_COMPARE(finished.size(), 2);
    QCOMPARE(folderContents(local.path()).keys(), (QStringList{"big.bin", "small.txt"}));
}

void TestFtpTransfers::keepsTheTargetWhenADownloadFails_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the server cuts the transfer") << "cut";
    QTest::newRow("the disk takes no more") << "full";
}

// A download that breaks off halfway must leave an existing file of the same name as it was. The
// data therefore cannot go straight into the target; it may replace it only once it is complete.
void TestFtpTransfers::keepsTheTargetWhenADownloadFails()
{
    QFETCH(QString, how);
    FtpTestServer server;
    m_passwords << server.password();
    // Larger than both numbers used below, 300000 for the cut and 100000 for the file size, so
    // neither case can run to the end.
    QVERIFY(server.writeFile(QStringLiteral("data.bin"), patterned(2000000)));
    // The branches have no braces, so START_FTP_SERVER has to remain a single statement for the
    // else to compile.
    if (how == QLatin1String("cut"))
        START_FTP_SERVER(server, {QStringLiteral("--cut-after"), QStringLiteral("300000")});
    else
        START_FTP_SERVER(server);
    RecordedFtp client;
    LOG_IN(client, server);

    QTemporaryDir local;
    const QByteArray earlier("the user's earlier file");
    {
        // The inner block closes the file, so its contents are on disk before the download meets
        // it.
        QFile target(local.filePath(QStringLiteral("data.bin")));
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write(earlier);
    }
    {
        // Held by pointer because only one of the two rows needs it. The block keeps it alive
        // through the whole wait and drops it before the folder is examined.
        std::unique_ptr<ScopedFileSizeLimit> limit;
        if (how == QLatin1String("full")) {
            limit.reset(new ScopedFileSizeLimit(100000));
            QVERIFY(limit->isValid());
        }
        QVERIFY(client.ftp.download(QStringLiteral("/data.bin"), local.path()));
        QTRY_VERIFY_WITH_TIMEOUT(client.hasFinished(FtpOp::Download) || client.hasError(FtpOp::Download), 20000);
    }
    QVERIFY(client.hasError(FtpOp::Download));
    QVERIFY(!client.hasFinished(FtpOp::Download));
    QVERIFY(!client.errorText(FtpOp::Download).isEmpty());
    // The earlier file is whole and no temporary file is left.
    QCOMPARE(folderContents(local.path()), (QMap<QString, QByteArray>{{"data.bin", earlier}}));
}

// The walk has to end successfully before the first file is requested or the first local folder
// made. One failing subfolder is therefore enough to leave the local side empty and the server
// without a single RETR, although ok/f.txt could have been fetched.
void TestFtpTransfers::fetchesNothingWhenTheWalkFails()
{
    FtpTestServer server;
    m_passwords << server.password();
    QVERIFY(server.writeFile(QStringLiteral("w/ok/f.txt"), "f"));
    // The listing of /w names a folder whose own listing then fails.
    server.setListing(QStringLiteral("/w"), {QStringLiteral("drwxr-xr-x 2 o g 4096 Jan 02  2020 ok"),
                                             QStringLiteral("drwxr-xr-x 2 o g 4096 Jan 02  2020 gone")});
    START_FTP_SERVER(server);
    RecordedFtp client;
    LOG_IN(client, server);
    QTemporaryDir local;
    QVERIFY(client.ftp.download(QStringLiteral("/w"), local.path()));
    QTRY_VERIFY(client.hasError(FtpOp::Download));
    QCOMPARE(client.errorText(FtpOp::Download), QStringLiteral("download error"));
    QVERIFY(!client.hasFinished(FtpOp::Download));
    QVERIFY(folderContents(local.path()).isEmpty());
    QVERIFY(server.commandsStartingWith(QStringLiteral("RETR")).isEmpty());
}

void TestFtpTransfers::cancelsADownload()
{
    FtpTestServer server;
    m_passwords << server.password();
    {
        QFile big(server.rootPath() + QStringLiteral("/big.bin"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // Sets the size without writing 50 million bytes; the contents do not matter because the
        // transfer is never completed.
        QVERIFY(big.resize(50 * 1000 * 1000));
    }
    QVERIFY(server.writeFile(QStringLiteral("next.txt"), "next"));
    // Without the throttle the download could be over before the cancel reaches it.
    START_FTP_SERVER(server, {QStringLiteral("--throttle"), QStringLiteral("2000000")});
    RecordedFtp client;
    LOG_IN(client, server);
    QTemporaryDir local;
    const QByteArray earlier("kept");
    {
        QFile target(local.filePath(QStringLiteral("big.bin")));
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write(earlier);
    }
    QVERIFY(client.ftp.download(QStringLiteral("/big.bin"), local.path()));
    // The throttled transfer has begun and has seconds to go.
    QTRY_VERIFY_WITH_TIMEOUT(server.commandLog().contains(QStringLiteral("RETR /big.bin")), 20000);
    client.ftp.cancelDownload();
    // No event loop runs between the cancel and these checks, so the error, the idle helper and
    // the removal of partial data must all be in place when cancelDownload() returns.
    QCOMPARE(client.errorOps(), QList<int>{FtpOp::Download});
    QCOMPARE(client.errorText(FtpOp::Download), QStringLiteral("Operation canceled"));
    auto *helper = client.ftp.findChild<FtpDownloadHelper *>();
    QVERIFY(helper && !helper->isDownloading());
    QCOMPARE(folderContents(local.path()), (QMap<QString, QByteArray>{{"big.bin", earlier}}));

    QVERIFY(client.ftp.download(QStringLiteral("/next.txt"), local.path()));
    QTRY_VERIFY(client.hasFinished(FtpOp::Download));
    // Still one error: the cancelled transfer does not report a second time while the next
    // download runs.
    QCOMPARE(client.errors.size(), 1);
    QCOMPARE(folderContents(local.path()).value(QStringLiteral("next.txt")), QByteArray("next"));
}

// An entry called ".." is passed over and the rest of the folder is fetched. A name containing a
// slash makes the whole download fail, whether it leads upwards or into a subfolder.
void TestFtpTransfers::writesNothingOutsideTheChosenFolder_data()
{
    QTest::addColumn<QString>("hostileLine");
    QTest::addColumn<bool>("fails");
    QTest::newRow("..") << "drwxr-xr-x 2 o g 4096 Jan 02  2020 .." << false;
    QTest::newRow("../evil.txt") << "-rw-r--r-- 1 o g 4 Jan 02  2020 ../evil.txt" << true;
    QTest::newRow("a/b") << "-rw-r--r-- 1 o g 4 Jan 02  2020 a/b" << true;
}

void TestFtpTransfers::writesNothingOutsideTheChosenFolder()
{
    QFETCH(QString, hostileLine);
    QFETCH(bool, fails);
    FtpTestServer server;
    m_passwords << server.password();
    QVERIFY(server.writeFile(QStringLiteral("h/good.txt"), "good"));
    // This file and h/a/b really exist where the odd names lead, so a client that followed them
    // would get data and leave a trace, rather than fail for lack of a file.
    QVERIFY(server.writeFile(QStringLiteral("evil.txt"), "evil"));
    QVERIFY(server.writeFile(QStringLiteral("h/a/b"), "evil"));
    server.setListing(QStringLiteral("/h"), {hostileLine, QStringLiteral("-rw-r--r-- 1 o g 4 Jan 02  2020 good.txt")});
    START_FTP_SERVER(server);
    RecordedFtp client;
    LOG_IN(client, server);

    // The chosen folder lies one level down so that the scan of its parent also finds files
    // written beside it.
    QTemporaryDir parent;
    QVERIFY(QDir(parent.path()).mkdir(QStringLiteral("chosen")));
    QVERIFY(client.ftp.download(QStringLiteral("/h"), parent.filePath(QStringLiteral("chosen"))));
    QTRY_VERIFY(client.hasFinished(FtpOp::Download) || client.hasError(FtpOp::Download));
    QCOMPARE(client.hasError(FtpOp::Download), fails);
    const QStringList everything = folderContents(parent.path()).keys();
    for (const QString &path : everything)
        QVERIFY2(path.startsWith(QLatin1String("chosen/")), qPrintable(path));
    if (!fails)
        QCOMPARE(everything, (QStringList{"chosen/", "chosen/h/", "chosen/h/good.txt"}));
}

void TestFtpTransfers::uploads()
{
    FtpTestServer server;
    m_passwords << server.password();
    QVERIFY(server.makeFolder(QStringLiteral("up")));
    QVERIFY(server.writeFile(QStringLiteral("down.bin"), patterned(400000)));
    START_FTP_SERVER(server, {QStringLiteral("--throttle"), QStringLiteral("1000000")});
    RecordedFtp client;
    LOG_IN(client, server);
    client.ftp.cd(QStringLiteral("/up"));
    // The upload below names no remote folder and relies on the current one, so the change to /up
    // must be confirmed first.
    QTRY_VERIFY(client.hasFinished(FtpOp::Pwd));

    QTemporaryDir local;
    const QString name = QString::fromUtf8("Prüfung #1.bin");
    const QByteArray contents = patterned(500000);
    {
        QFile file(local.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    QVERIFY(!client.ftp.upload(QString(), QStringLiteral("/up")));
    // An empty remote folder stands for the current one, which is why the file is later looked for
    // in /up. An empty local path is refused, and so is a second upload while this one runs.
    QVERIFY(client.ftp.upload(local.filePath(name), QString()));
    QVERIFY(!client.ftp.upload(local.filePath(name), QStringLiteral("/up")));
    // A download runs beside the upload.
    QTemporaryDir downloaded;
    // The upload in progress does not block this, as downloads use connections of their own.
    QVERIFY(client.ftp.download(QStringLiteral("/down.bin"), downloaded.path()));
    QTRY_VERIFY_WITH_TIMEOUT(client.hasFinished(FtpOp::Upload) && client.hasFinished(FtpOp::Download), 20000);
    QVERIFY(client.errors.isEmpty());
    QFile onServer(server.rootPath() + QStringLiteral("/up/") + name);
    QVERIFY(onServer.open(QIODevice::ReadOnly));
    QVERIFY(onServer.readAll() == contents);
    QCOMPARE(folderContents(downloaded.path()).value(QStringLiteral("down.bin")), patterned(400000));
}

void TestFtpTransfers::removesFoldersRecursively()
{
    FtpTestServer server;
    m_passwords << server.password();
    QVERIFY(server.writeFile(QStringLiteral("r/one.txt"), "1"));
    QVERIFY(server.writeFile(QStringLiteral("r/two.txt"), "2"));
    QVERIFY(server.makeFolder(QStringLiteral("r/sub")));
    QVERIFY(server.writeFile(QStringLiteral("s/three.txt"), "3"));
    QVERIFY(server.writeFile(QStringLiteral("keep.txt"), "k"));
    START_FTP_SERVER(server);
    RecordedFtp client;
    LOG_IN(client, server);

    // The three calls follow one another without the event loop running. The second removal waits
    // for the first, while the mkdir is dropped because a removal is pending.
    client.ftp.remove(QStringLiteral("/r"));
    client.ftp.remove(QStringLiteral("s"));
    client.ftp.mkdir(QStringLiteral("/during"));
    QTRY_COMPARE(client.finishedOps().count(FtpOp::Remove), 2);
    QVERIFY(client.errors.isEmpty());
    QVERIFY(!QFileInfo::exists(server.rootPath() + QStringLiteral("/r")));
    QVERIFY(!QFileInfo::exists(server.rootPath() + QStringLiteral("/s")));
    QVERIFY(QFileInfo::exists(server.rootPath() + QStringLiteral("/keep.txt")));

    const QStringList removals = server.commandLog().filter(QRegularExpression(QStringLiteral("^(DELE|RMD|MKD) ")));
    const QStringList contents = removals.mid(0, 3);
    // The order within a folder is left open, so the first three commands are compared as a set.
    // What is fixed is that a folder goes after its contents and that /s is started after /r is
    // gone.
    QCOMPARE(QSet<QString>(contents.cbegin(), contents.cend()), (QSet<QString>{"RMD /r/sub", "DELE /r/one.txt", "DELE /r/two.txt"}));
    // An exact match of the remaining commands, which also proves that no MKD was sent.
    QCOMPARE(removals.mid(3), (QStringList{"RMD /r", "DELE /s/three.txt", "RMD /s"}));
    // The dropped mkdir raises no error signal; this log line is the only sign of it.
    QVERIFY(!m_log->containing(QStringLiteral("Warnning,ftp is removing!")).isEmpty());

    // With no removal left, folders are made again.
    client.ftp.mkdir(QStringLiteral("/after"));
    QTRY_VERIFY(client.hasFinished(FtpOp::Mkdir));
    QVERIFY(QFileInfo(server.rootPath() + QStringLiteral("/after")).isDir());
}

void TestFtpTransfers::reportsFailedRemovals()
{
    FtpTestServer server;
    m_passwords << server.password();
    QVERIFY(server.writeFile(QStringLiteral("r/a.txt"), "a"));
    QVERIFY(server.writeFile(QStringLiteral("r/locked.txt"), "l"));
    QVERIFY(server.writeFile(QStringLiteral("r/z.txt"), "z"));
    START_FTP_SERVER(server, {QStringLiteral("--refuse-delete"), QStringLiteral("locked.txt")});
    RecordedFtp client;
    LOG_IN(client, server);

    client.ftp.remove(QStringLiteral("/missing"));
    client.ftp.remove(QStringLiteral("/r"));
    // A failed removal does not hold up the next one: /missing reports its error and /r is still
    // attempted.
    QTRY_COMPARE(client.errorOps(), (QList<int>{FtpOp::Remove, FtpOp::Remove}));
    // Removal errors arrive without a text; the detail goes to the log.
    QCOMPARE(client.errorText(FtpOp::Remove), QString());
    QVERIFY(!client.hasFinished(FtpOp::Remove));
    // Removed from the end: z.txt went, then the refusal stopped the rest.
    QVERIFY(!QFileInfo::exists(server.rootPath() + QStringLiteral("/r/z.txt")));
    QVERIFY(QFileInfo::exists(server.rootPath() + QStringLiteral("/r/locked.txt")));
    QVERIFY(QFileInfo::exists(server.rootPath() + QStringLiteral("/r/a.txt")));
    QVERIFY(!m_log->containing(QStringLiteral("Remove failed:")).isEmpty());

    // Accepted again, so a failed removal must also clear the state that makes mkdir refuse.
    client.ftp.mkdir(QStringLiteral("/after"));
    QTRY_VERIFY(client.hasFinished(FtpOp::Mkdir));
}

// Measures and prints rather than judging speed: only the generous waits of 60 and 120 seconds can
// fail on time. The first part shows raw throughput, the second the cost per file and folder,
// since its 1000 files are tiny.
void TestFtpTransfers::downloadsQuickly()
{
    FtpTestServer server;
    m_passwords << server.password();
    {
        QFile big(server.rootPath() + QStringLiteral("/big.bin"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        const QByteArray block = patterned(1 << 20);
        for (int i = 0; i < 200; ++i)
            QCOMPARE(big.write(block), qint64(block.size()));
    }
    for (int folder = 0; folder < 100; ++folder)
        for (int file = 0; file < 10; ++file)
            QVERIFY(server.writeFile(QStringLiteral("tree/f%1/file%2.txt").arg(folder).arg(file), "small file"));
    START_FTP_SERVER(server);
    RecordedFtp client;
    LOG_IN(client, server);
    QTemporaryDir local;

    QElapsedTimer clock;
    clock.start();
    QVERIFY(client.ftp.download(QStringLiteral("/big.bin"), local.path()));
    QVERIFY(client.waitForOutcome(FtpOp::Download, 60000));
    const double seconds = clock.nsecsElapsed() / 1e9;
    QVERIFY(client.errors.isEmpty());
    QCOMPARE(QFileInfo(local.filePath(QStringLiteral("big.bin"))).size(), qint64(200) << 20);
    // 1 MiB is 1.048576 MB, so 200 MiB in 2 s prints as 105 MB/s.
    std::fprintf(stdout, "Download of 200 MiB: %.2f s, %.0f MB/s\n", seconds, 200 * 1.048576 / seconds);

    // The finish recorded for big.bin would otherwise still stand when the second wait begins.
    client.finished.clear();
    clock.restart();
    QVERIFY(client.ftp.download(QStringLiteral("/tree"), local.path()));
    QVERIFY(client.waitForOutcome(FtpOp::Download, 120000));
    std::fprintf(stdout, "Recursive download of 100 folders of 10 files: %.2f s\n", clock.nsecsElapsed() / 1e9);
    QVERIFY(client.errors.isEmpty());
    // 100 folders plus 1000 files. The tree folder itself is the starting point and is not
    // counted.
    QCOMPARE(folderContents(local.filePath(QStringLiteral("tree"))).size(), 100 + 1000);
}

// The tests need an event loop for sockets and signals but no windows, so they run without a
// display.
QTEST_GUILESS_MAIN(TestFtpTransfers)
#include "tst_ftptransfers.moc"
