/*
 * Takes a model of a remote folder through login, listing, sorting, file commands, transfers and
 * suffix filtering, with a server object created inside each test that needs one. A test usually
 * prepares the server with files or raw listing lines, then calls logIn, which returns once the
 * first listing has reset the model. Commands finish later through the event loop, so tests wait
 * on signal spies or on the names shown before they go on. The tests share the registered icon
 * resource, a capture of log messages and a list of used passwords; the last two are renewed
 * before each test and compared after it.
 */
#include "FileEntryKind.h"
#include "Ftp.h"
#include "FtpFileModel.h"
#include "FtpFileModelAdapter.h"
#include "FtpTestServer.h"
#include "MessageCapture.h"
#include "SpeedTargets.h"
#include "ResourceFile.h"
#include "SortFilterProxyModel.h"

#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The instrument's folder as an item model behind the FTP adapter, against a
// loopback FTP server, and the suffix proxy on top of it.
class TestFtpFileModel : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs the private slots as tests in the order declared here, except the four special
    // names and the _data slots, which supply rows to the test of the same name. initTestCase runs
    // once; init and cleanup run around each test and around each data row.
    void initTestCase();
    void init();
    void cleanup();

    void followsTheServerFromLogin();
    void showsOnlyWhatTheFolderRulesAllow();
    void writesSizeTexts_data();
    void writesSizeTexts();
    void showsTypesAndIcons();
    void sortsWithOneCollator();
    void answersQuestionsAboutEntries();
    void listsAgainAfterChanges();
    void reportsTransfers();
    void opensEntries();
    void refusesCommandsBeforeLogin();
    void filtersBySuffix_data();
    void filtersBySuffix();
    void viewsAListingThatShrinks();
    void sortsTenThousandEntriesQuickly();

private:
    // The adapter logged in to a server whose "/Save" lists the given lines.
    bool logIn(FtpTestServer &server, FtpFileModelAdapter &adapter, const QStringList &saveLines = {});
    // Reads the display text of the top-level rows in their current order, so one comparison
    // checks content and sorting together. It takes any item model, which lets the same helper
    // read the source model and the proxy.
    static QStringList names(const QAbstractItemModel &model, int column = 0);

    // Lives from init to cleanup; tests that check for a message read it while they run.
    std::unique_ptr<MessageCapture> m_log;
    // Filled by logIn, so a test that starts a server without that helper would not have its
    // password looked for in the log.
    QStringList m_passwords;
};

void TestFtpFileModel::initTestCase()
{
    // The icons compared in showsTypesAndIcons come from this resource. It is located through the
    // ZENTO_BIN_DIR environment variable, and a failure here keeps all the tests from running.
    QVERIFY(ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")));
}

void TestFtpFileModel::init()
{
    m_log.reset(new MessageCapture);
    m_passwords.clear();
}

void TestFtpFileModel::cleanup()
{
    // The lines are copied and the capture is dropped before any check, because a failing QVERIFY2
    // returns at once and would otherwise leave the capture in place until the next init.
    const QStringList lines = m_log->lines();
    m_log.reset();
    // Compares every password used in the test with every captured line, so a log message that
    // prints the login data fails whichever test caused it.
    for (const QString &password : qAsConst(m_passwords))
        for (const QString &line : lines)
            QVERIFY2(!line.contains(password), qPrintable(line));
}

bool TestFtpFileModel::logIn(FtpTestServer &server, FtpFileModelAdapter &adapter, const QStringList &saveLines)
{
    m_passwords << server.password();
    // The result is not checked, since a test may already have created the folder by writing a
    // file into it.
    server.makeFolder(QStringLiteral("Save"));
    // Without lines the server lists what is really in its folder; with lines it sends them as
    // given, which lets a test fix sizes, dates and order without creating files.
    if (!saveLines.isEmpty())
        server.setListing(QStringLiteral("/Save"), saveLines);
    if (!server.start()) {
        qWarning("%s", qPrintable(server.failureReason()));
        return false;
    }
    // The spy must exist before the connection starts, or a quick first listing could be missed
    // and the wait would run to its end.
    QSignalSpy reset(adapter.model(), &QAbstractItemModel::modelReset);
    adapter.connectToServer(server.host(), server.port(), server.user(), server.password());
    // Waiting runs the event loop that the connection needs. After 15 seconds without a reset it
    // returns false, so callers wrap the call in QVERIFY.
    return QTest::qWaitFor([&] { return !reset.isEmpty(); }, 15000);
}

QStringList TestFtpFileModel::names(const QAbstractItemModel &model, int column)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << model.index(row, column).data().toString();
    return list;
}

void TestFtpFileModel::followsTheServerFromLogin()
{
    FtpTestServer server;
    QVERIFY(server.writeFile(QStringLiteral("Save/run1.ssf"), "1"));
    QVERIFY(server.makeFolder(QStringLiteral("Save/lost+found")));
    FtpFileModelAdapter adapter;
    QSignalSpy pathChanged(&adapter, &FileModelAdapter::currentPathChanged);
    QVERIFY(logIn(server, adapter));
    // Login alone moves the adapter to "/Save", with exactly one path change; the test never sets
    // a path itself.
    QCOMPARE(pathChanged.size(), 1);
    QCOMPARE(pathChanged.first().first().toString(), QStringLiteral("/Save"));
    QCOMPARE(adapter.currentPath(), QStringLiteral("/Save"));
    QCOMPARE(names(*adapter.model()), QStringList{QStringLiteral("run1.ssf")});
    // The keep-alive runs at 120 s.
    auto *model = static_cast<FtpFileModel *>(adapter.model());
    QVERIFY(model->isLoggedIn());
    // The timer is looked up by its object name, so renaming it in the client means changing this
    // line too.
    QCOMPARE(model->client()->findChild<QTimer *>(QStringLiteral("keepAliveTimer"))->interval(), 120000);

    // Leaving the connection keeps the last listing.
    adapter.disconnectFromServer();
    // Checked with no wait in between: the logged-in state has to be gone by the time
    // disconnectFromServer returns.
    QVERIFY(!model->isLoggedIn());
    QCOMPARE(names(*adapter.model()), QStringList{QStringLiteral("run1.ssf")});
}

void TestFtpFileModel::showsOnlyWhatTheFolderRulesAllow()
{
    FtpTestServer server;
    // With the "Save" folder made by logIn, the root holds four folders: FileSave, lost+found,
    // Other and Save. Only FileSave may appear there, while below the root just lost+found is
    // hidden.
    for (const char *folder : {"FileSave", "lost+found", "Other/lost+found", "Other/kept"})
        QVERIFY(server.makeFolder(QString::fromLatin1(folder)));
    FtpFileModelAdapter adapter;
    QVERIFY(logIn(server, adapter));
    QSignalSpy reset(adapter.model(), &QAbstractItemModel::modelReset);
    adapter.setCurrentPath(QStringLiteral("/"));
    // The spy was created after login, so the count starts at zero and each change of folder adds
    // one reset. Waiting for the exact count makes sure that the names read next belong to the new
    // folder.
    QTRY_COMPARE(reset.size(), 1);
    QCOMPARE(names(*adapter.model()), QStringList{QStringLiteral("FileSave")});
    // "/Other" is not shown in the root, yet it can still be entered by its path. The rules limit
    // what is listed, not where the adapter can go.
    adapter.setCurrentPath(QStringLiteral("/Other"));
    QTRY_COMPARE(reset.size(), 2);
    QCOMPARE(names(*adapter.model()), QStringList{QStringLiteral("kept")});
    adapter.cdUp();
    QTRY_COMPARE(reset.size(), 3);
    QCOMPARE(adapter.currentPath(), QStringLiteral("/"));
}

void TestFtpFileModel::writesSizeTexts_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("isDir");
    QTest::addColumn<QString>("text");
    QTest::newRow("1023") << qint64(1023) << false << "1023 bytes";
    QTest::newRow("1024") << qint64(1024) << false << "1.0 KB";
    QTest::newRow("1536") << qint64(1536) << false << "1.5 KB";
    // The unit is chosen before rounding: 1,048,575 is one byte short of the next unit, and
    // 1,048,575 / 1024 = 1023.999 is then written with one decimal as 1024.0 KB.
    QTest::newRow("1,048,575") << qint64(1048575) << false << "1024.0 KB";
    QTest::newRow("1,073,741,824") << qint64(1073741824) << false << "1.0 GB";
    // The cast comes first so that the product is computed in 64 bits; 5,368,709,120 does not fit
    // a 32-bit int.
    QTest::newRow("5 GiB") << qint64(5) * 1073741824 << false << "5.0 GB";
    QTest::newRow("negative") << qint64(-5) << false << "-5 bytes";
    // The folder flag wins over the size: 4096 would otherwise be written as 4.0 KB.
    QTest::newRow("folder") << qint64(4096) << true << "";
}

void TestFtpFileModel::writesSizeTexts()
{
    QFETCH(qint64, size);
    QFETCH(bool, isDir);
    QTEST(FtpFileModel::sizeText(size, isDir), "text");
}

void TestFtpFileModel::showsTypesAndIcons()
{
    FtpTestServer server;
    FtpFileModelAdapter adapter;
    QVERIFY(logIn(server, adapter,
                  {"-rw-r--r-- 1 o g 10 Jan 02  2020 REPORT.CSV", "-rw-r--r-- 1 o g 10 Jan 02  2020 .profile",
                   "-rw-r--r-- 1 o g 10 Jan 02  2020 data.", "drwxr-xr-x 2 o g 4096 Jan 02  2020 Folder",
                   "-rw-r--r-- 1 o g 10 Jan 02  2020 photo.JPG", "-rw-r--r-- 1 o g 10 Jan 02  2020 notes.txt",
                   "-rw-r--r-- 1 o g 2048 Mar 04 10:05 wave.raw"}));
    // The type key is the suffix in lower case. A leading dot, as in .profile, or a trailing one,
    // as in "data.", gives no suffix and the key "file". Type and icon are chosen separately:
    // wave.raw has its own type but the normal icon.
    const QMap<QString, QStringList> expected{
        // name: type text, size text, icon resource, type key
        {"REPORT.CSV", {"csv File", "10 bytes", "fileIcon_csv", "csv"}},
        {".profile", {"File", "10 bytes", "fileIcon_normal", "file"}},
        {"data.", {"File", "10 bytes", "fileIcon_normal", "file"}},
        {"Folder", {"File Folder", "", "folderIcon_normal", "dir"}},
        {"photo.JPG", {"jpg File", "10 bytes", "fileIcon_jpg", "jpg"}},
        {"notes.txt", {"txt File", "10 bytes", "fileIcon_txt", "txt"}},
        {"wave.raw", {"raw File", "2.0 KB", "fileIcon_normal", "raw"}},
    };
    const QAbstractItemModel &model = *adapter.model();
    // Equal counts here, together with the lookup by name below, make the test independent of row
    // order. An unexpected name would find an empty list, and at(0) on that would stop the
    // program.
    QCOMPARE(model.rowCount(), expected.size());
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString name = model.index(row, 0).data().toString();
        const QStringList want = expected.value(name);
        QCOMPARE(model.index(row, 2).data().toString(), want.at(0));
        QCOMPARE(model.index(row, 1).data().toString(), want.at(1));
        QCOMPARE(adapter.sizeText(model.index(row, 0)), want.at(1));
        QCOMPARE(adapter.fileType(model.index(row, 0)), want.at(3));
        const QImage shown = model.index(row, 0).data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
        const QImage resource = QImage(QStringLiteral(":/FileManager/%1.png").arg(want.at(2)));
        QVERIFY2(!resource.isNull(), qPrintable(want.at(2)));
        // Both images are converted to one format first, because QImage treats different formats
        // as unequal even when the pixels look the same.
        QVERIFY2(shown.convertToFormat(QImage::Format_ARGB32) == resource.convertToFormat(QImage::Format_ARGB32),
                 qPrintable(name));
        // Only the name column carries an icon.
        QVERIFY(!model.index(row, 1).data(Qt::DecorationRole).isValid());
    }
    const int waveRow = names(model).indexOf(QStringLiteral("wave.raw"));
    // A listing line with a time has no year, so the expected one is the latest year in which 4
    // March has been reached. Run on 2 February 2024 the text starts with 2023, run on 4 March
    // 2024 with 2024.
    QCOMPARE(adapter.modifiedText(model.index(waveRow, 0)),
             QStringLiteral("%1/03/04 10:05").arg(QDate::currentDate() >= QDate(QDate::currentDate().year(), 3, 4)
                                                       ? QDate::currentDate().year()
                                                       : QDate::currentDate().year() - 1));
}

void TestFtpFileModel::sortsWithOneCollator()
{
    FtpTestServer server;
    FtpFileModelAdapter adapter;
    QVERIFY(logIn(server, adapter,
                  {"drwxr-xr-x 2 o g 4096 Jan 02  2020 B", "-rw-r--r-- 1 o g 100 Jan 03  2020 a10",
                   "-rw-r--r-- 1 o g 100 Jan 01  2020 a9", "-rw-r--r-- 1 o g 5 Jan 02  2020 z.csv",
                   "-rw-r--r-- 1 o g 7 Jan 02  2020 b.txt"}));
    // The cases run in sequence on one model, so each starts from the order the last one left;
    // moving a row can change the expected result of the type and unknown-column cases. Names
    // compare numbers by value (a9 before a10). Equal sizes and dates fall back to the name: a9
    // and a10 both have 100 bytes and swap places when the order is descending.
    const struct {
        int column;
        Qt::SortOrder order;
        QStringList names;
    } cases[] = {
        {0, Qt::AscendingOrder, {"B", "a9", "a10", "b.txt", "z.csv"}},
        {0, Qt::DescendingOrder, {"z.csv", "b.txt", "a10", "a9", "B"}},
        {1, Qt::AscendingOrder, {"B", "z.csv", "b.txt", "a9", "a10"}},
        {1, Qt::DescendingOrder, {"a10", "a9", "b.txt", "z.csv", "B"}},
        // Type keys only, "dir" in its alphabetical place; equal keys keep their order.
        {2, Qt::AscendingOrder, {"z.csv", "B", "a10", "a9", "b.txt"}},
        {3, Qt::AscendingOrder, {"a9", "B", "b.txt", "z.csv", "a10"}},
        {3, Qt::DescendingOrder, {"a10", "z.csv", "b.txt", "B", "a9"}},
        // An unknown column leaves the order as it is.
        {7, Qt::AscendingOrder, {"a10", "z.csv", "b.txt", "B", "a9"}},
    };
    for (const auto &c : cases) {
        // A new spy per case, so each sort has to announce exactly one layout change, even for the
        // unknown column that moves nothing.
        QSignalSpy layout(adapter.model(), &QAbstractItemModel::layoutChanged);
        adapter.sort(c.column, c.order);
        QCOMPARE(layout.size(), 1);
        QCOMPARE(names(*adapter.model()), c.names);
    }
    // A new listing keeps the last sort.
    adapter.sort(0, Qt::DescendingOrder);
    QSignalSpy reset(adapter.model(), &QAbstractItemModel::modelReset);
    adapter.refresh();
    QTRY_COMPARE(reset.size(), 1);
    // The server sends its lines in the original order again, so this order can only come from the
    // model applying the remembered sort to the new listing.
    QCOMPARE(names(*adapter.model()), (QStringList{"z.csv", "b.txt", "a10", "a9", "B"}));
}

void TestFtpFileModel::answersQuestionsAboutEntries()
{
    FtpTestServer server;
    QVERIFY(server.writeFile(QStringLiteral("Save/a.txt"), "a"));
    FtpFileModelAdapter adapter;
    QVERIFY(logIn(server, adapter));
    QAbstractItemModel &model = *adapter.model();

    // An empty folder argument stands for the current folder. Names are case-sensitive, and a name
    // from this listing is not found under another path.
    QVERIFY(adapter.exists(QStringLiteral("a.txt"), QString()));
    QVERIFY(adapter.exists(QStringLiteral("a.txt"), QStringLiteral("/Save")));
    QVERIFY(!adapter.exists(QStringLiteral("A.TXT"), QString()));
    QVERIFY(!adapter.exists(QStringLiteral("a.txt"), QStringLiteral("/Other")));

    const QModelIndex a = model.index(0, 0);
    QCOMPARE(adapter.filePath(a), QStringLiteral("/Save/a.txt"));
    // An invalid index stands for the current folder itself, hence its path here and the type
    // "dir" below.
    QCOMPARE(adapter.filePath(QModelIndex()), QStringLiteral("/Save"));
    QCOMPARE(adapter.fileType(QModelIndex()), QStringLiteral("dir"));
    // Editing is accepted but does not touch the shown name.
    QVERIFY(model.setData(a, QStringLiteral("changed")));
    QCOMPARE(a.data().toString(), QStringLiteral("a.txt"));
    QVERIFY(model.flags(a) & Qt::ItemIsEditable);
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);

    // Outside the listing's rows or the four columns: nothing.
    QVERIFY(!model.index(1, 0).isValid());
    QVERIFY(!model.index(0, 4).isValid());
    QVERIFY(!model.index(-1, 0).isValid());
    // The model is a flat table: entries have no children and no parent, folders included.
    QCOMPARE(model.rowCount(a), 0);
    QVERIFY(!model.parent(a).isValid());

    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Size"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Type"));
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Date Modified"));
    QVERIFY(!model.headerData(4, Qt::Horizontal).isValid());
    QCOMPARE(model.headerData(2, Qt::Vertical, Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft));
    // The first header has a fully transparent image, 16 pixels wide and 1 high, and the other
    // headers have none. Any pixel would do for the alpha check.
    const QImage blank = model.headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QImage>();
    QCOMPARE(blank.size(), QSize(16, 1));
    QVERIFY(blank.hasAlphaChannel());
    QCOMPARE(qAlpha(blank.convertToFormat(QImage::Format_ARGB32).pixel(3, 0)), 0);
    QVERIFY(!model.headerData(1, Qt::Horizontal, Qt::DecorationRole).isValid());
}

void TestFtpFileModel::listsAgainAfterChanges()
{
    FtpTestServer server;
    QVERIFY(server.writeFile(QStringLiteral("Save/old.txt"), "o"));
    // The folder holds a file, so removing it below must delete its content as well.
    QVERIFY(server.writeFile(QStringLiteral("Save/gone/inner.txt"), "i"));
    FtpFileModelAdapter adapter;
    QVERIFY(logIn(server, adapter));
    QSignalSpy reset(adapter.model(), &QAbstractItemModel::modelReset);
    QSignalSpy got(&adapter, &FileModelAdapter::getFinished);
    QSignalSpy put(&adapter, &FileModelAdapter::putFinished);

    adapter.mkdir(QStringLiteral("made"));
    QTRY_VERIFY(names(*adapter.model()).contains(QStringLiteral("made")));
    QVERIFY(QFileInfo(server.rootPath() + QStringLiteral("/Save/made")).isDir());

    // Rows are looked up by name again before each command, since every new listing may move them.
    const int oldRow = names(*adapter.model()).indexOf(QStringLiteral("old.txt"));
    adapter.rename(adapter.model()->index(oldRow, 0), QStringLiteral("new.txt"));
    QTRY_VERIFY(names(*adapter.model()).contains(QStringLiteral("new.txt")));
    QVERIFY(!names(*adapter.model()).contains(QStringLiteral("old.txt")));

    const int goneRow = names(*adapter.model()).indexOf(QStringLiteral("gone"));
    adapter.remove(QModelIndexList{adapter.model()->index(goneRow, 0)});
    QTRY_VERIFY(!names(*adapter.model()).contains(QStringLiteral("gone")));
    QVERIFY(!QFileInfo::exists(server.rootPath() + QStringLiteral("/Save/gone")));

    // A failed mkdir lists again too, and is no transfer.
    const int resets = reset.size();
    adapter.mkdir(QStringLiteral("made"));
    // The names stay the same after a failed mkdir, so only the growing number of resets shows
    // that a new listing arrived.
    QTRY_VERIFY(reset.size() > resets);
    QVERIFY(got.isEmpty() && put.isEmpty());
}

void TestFtpFileModel::reportsTransfers()
{
    FtpTestServer server;
    QVERIFY(server.writeFile(QStringLiteral("Save/data.csv"), "1,2,3"));
    FtpFileModelAdapter adapter;
    QVERIFY(logIn(server, adapter));
    QSignalSpy got(&adapter, &FileModelAdapter::getFinished);
    QSignalSpy put(&adapter, &FileModelAdapter::putFinished);
    QTemporaryDir local;

    QVERIFY(adapter.get(QStringLiteral("/Save/data.csv"), local.path()));
    QTRY_COMPARE(got.size(), 1);
    QCOMPARE(got.first().first().toBool(), true);
    QFile fetched(local.filePath(QStringLiteral("data.csv")));
    QVERIFY(fetched.open(QIODevice::ReadOnly));
    QCOMPARE(fetched.readAll(), QByteArray("1,2,3"));

    // The return value only says that the request was accepted. That the file is missing becomes
    // known later, through getFinished with false.
    QVERIFY(adapter.get(QStringLiteral("/Save/missing.csv"), local.path()));
    QTRY_COMPARE(got.size(), 2);
    QCOMPARE(got.at(1).first().toBool(), false);

    QFile upload(local.filePath(QStringLiteral("up.txt")));
    QVERIFY(upload.open(QIODevice::WriteOnly));
    upload.write("up");
    // Closing writes the buffered bytes to disk before the upload reads the file.
    upload.close();
    // With an empty target the file goes to the current folder, under its local name. The listing
    // then picks it up without a call to refresh.
    QVERIFY(adapter.put(upload.fileName(), QString()));
    QTRY_COMPARE(put.size(), 1);
    QCOMPARE(put.first().first().toBool(), true);
    QTRY_VERIFY(names(*adapter.model()).contains(QStringLiteral("up.txt")));
    QVERIFY(QFile::exists(server.rootPath() + QStringLiteral("/Save/up.txt")));
}

void TestFtpFileModel::opensEntries()
{
    FtpTestServer server;
    QVERIFY(server.writeFile(QStringLiteral("Save/run.ssf"), "r"));
    QVERIFY(server.makeFolder(QStringLiteral("Save/inner")));
    FtpFileModelAdapter adapter;
    QVERIFY(logIn(server, adapter));
    const QAbstractItemModel &model = *adapter.model();
    const QModelIndex file = model.index(names(model).indexOf(QStringLiteral("run.ssf")), 0);

    // For a file the second argument decides the answer: false gives an empty path and a log
    // message, true gives the remote path. A folder is entered instead, which shows as a path
    // change and an empty path in the result.
    QCOMPARE(adapter.open(file, false), qMakePair(true, QString()));
    QVERIFY(!m_log->containing(QStringLiteral("Ftp does not support 'open' opreation")).isEmpty());
    QCOMPARE(adapter.open(file, true), qMakePair(true, QStringLiteral("/Save/run.ssf")));

    QSignalSpy pathChanged(&adapter, &FileModelAdapter::currentPathChanged);
    const QModelIndex folder = model.index(names(model).indexOf(QStringLiteral("inner")), 0);
    QCOMPARE(adapter.open(folder, false), qMakePair(true, QString()));
    QTRY_COMPARE(pathChanged.size(), 1);
    QCOMPARE(adapter.currentPath(), QStringLiteral("/Save/inner"));
}

void TestFtpFileModel::refusesCommandsBeforeLogin()
{
    FtpFileModelAdapter adapter;
    QSignalSpy got(&adapter, &FileModelAdapter::getFinished);
    QVERIFY(!adapter.get(QStringLiteral("/Save/x"), QStringLiteral("/tmp")));
    QVERIFY(!adapter.put(QStringLiteral("/tmp/x"), QStringLiteral("/Save")));
    adapter.rename(QStringLiteral("a"), QStringLiteral("b"));
    adapter.mkdir(QStringLiteral("m"));
    // No such row: nothing at all.
    adapter.rename(adapter.model()->index(3, 0), QStringLiteral("b"));
    adapter.remove(adapter.model()->index(3, 0));
    adapter.cancelDownload();
    adapter.refresh();
    adapter.setCurrentPath(QStringLiteral("/x"));
    const QStringList lines = m_log->lines();
    // The whole log is compared, so it also proves that the calls on invalid rows, cancelDownload,
    // refresh and setCurrentPath stay silent before login.
    QCOMPARE(lines, (QStringList{"FtpFileModelAdapter::get() Error, FtpModel not connected!",
                                 "FtpFileModelAdapter::put() Error, FtpModel not connected!",
                                 "FtpFileModelAdapter::rename() Error, FtpModel not connected!",
                                 "FtpFileModelAdapter::mkdir() Error, FtpModel not connected!"}));
    // A refused get reports through its return value alone and sends no finished signal.
    QVERIFY(got.isEmpty());
}

void TestFtpFileModel::filtersBySuffix_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("shown");
    // The suffix ignores case, so B.CSV stays, and folders pass whatever the suffix is.
    QTest::newRow(".csv") << ".csv" << QStringList{"Folder", "a.csv", "B.CSV"};
    QTest::newRow("empty") << "" << QStringList{"Folder", "a.csv", "a.txt", "B.CSV"};
}

void TestFtpFileModel::filtersBySuffix()
{
    QFETCH(QString, suffix);
    FtpTestServer server;
    FtpFileModelAdapter adapter;
    QVERIFY(logIn(server, adapter,
                  {"-rw-r--r-- 1 o g 1 Jan 02  2020 a.csv", "-rw-r--r-- 1 o g 1 Jan 02  2020 B.CSV",
                   "-rw-r--r-- 1 o g 1 Jan 02  2020 a.txt", "drwxr-xr-x 2 o g 4096 Jan 02  2020 Folder"}));
    SortFilterProxyModel proxy;
    proxy.setAdapter(&adapter);
    QCOMPARE(proxy.sourceModel(), adapter.model());
    proxy.setFilterSuffix(suffix);
    QSignalSpy reset(adapter.model(), &QAbstractItemModel::modelReset);
    // The filter is set before the new listing, so the proxy has to apply it to rows that arrive
    // with a reset.
    adapter.refresh();
    QTRY_COMPARE(reset.size(), 1);
    QTEST(names(proxy), "shown");
}

void TestFtpFileModel::viewsAListingThatShrinks()
{
    FtpTestServer server;
    for (int i = 0; i < 50; ++i)
        QVERIFY(server.writeFile(QStringLiteral("Save/f%1.txt").arg(i, 2, 10, QLatin1Char('0')), "x"));
    FtpFileModelAdapter adapter;
    QVERIFY(logIn(server, adapter));
    SortFilterProxyModel proxy;
    proxy.setAdapter(&adapter);
    QTableView view;
    view.setModel(&proxy);
    // Tall enough to lay out many rows at once, so that the first grab paints entries that are
    // gone by the second.
    view.resize(400, 2000);
    view.show();
    QCOMPARE(proxy.rowCount(), 50);
    view.grab();

    // Deletes 47 of the 50 files directly in the server's folder, so the model learns of it only
    // through the refresh.
    for (int i = 3; i < 50; ++i)
        QVERIFY(QFile::remove(server.rootPath() + QStringLiteral("/Save/f%1.txt").arg(i, 2, 10, QLatin1Char('0'))));
    adapter.refresh();
    QTRY_COMPARE(proxy.rowCount(), 3);
    // Rows past the new end give nothing, whoever asks.
    QVERIFY(!adapter.model()->index(40, 0).isValid());
    // Row 40 existed in the first listing; asking for it now must not read past the three entries
    // left.
    QVERIFY(!adapter.model()->data(adapter.model()->index(40, 0)).isValid());
    view.grab();
    QCOMPARE(names(proxy), (QStringList{"f00.txt", "f01.txt", "f02.txt"}));
}

void TestFtpFileModel::sortsTenThousandEntriesQuickly()
{
    FtpTestServer server;
    QStringList lines;
    // The factors spread the values without random numbers: i = 1 gives 7919 bytes, Feb 2 2011 and
    // Record_37.ssf. As 37 shares no factor with 10,000, all names differ. Days stop at 28 to be
    // valid in every month. Five suffixes leave 2,000 entries per type, so that sort meets many
    // equal keys.
    for (int i = 0; i < 10000; ++i)
        lines << QStringLiteral("-rw-r--r-- 1 o g %1 %2 %3  20%4 Record_%5.%6")
                     .arg((i * 7919) % 100000)
                     .arg(QStringLiteral("Jan Feb Mar Apr").split(' ').at(i % 4))
                     .arg(1 + i % 28)
                     .arg(10 + i % 15)
                     .arg(i * 37 % 10000)
                     .arg(QStringLiteral("csv ssf txt raw jpg").split(' ').at(i % 5));
    FtpFileModelAdapter adapter;
    QVERIFY(logIn(server, adapter, lines));
    QCOMPARE(adapter.model()->rowCount(), 10000);
    for (int column = 0; column < 4; ++column) {
        // Processor time of this thread leaves out waiting and other threads, so a busy machine
        // disturbs the figure less. It is read before printing, which keeps the output out of the
        // measurement.
        const ProcessorClock clock(ProcessorClock::ThisThread);
        adapter.sort(column, Qt::AscendingOrder);
        const qint64 elapsed = clock.elapsedMs();
        std::fprintf(stdout, "Sort of 10,000 entries by column %d: %lld ms of processor time\n", column, static_cast<long long>(elapsed));
        // The limit of 50 ms per column counts only when CheckSpeedTargets is set; otherwise the
        // times are just printed.
        QVERIFY2(!CheckSpeedTargets || elapsed <= 50, qPrintable(QStringLiteral("column %1: %2 ms").arg(column).arg(elapsed)));
    }
}

// The macro supplies main with the application object that the table view and the icons need. The
// moc output is included below because the Q_OBJECT class is defined in a source file, not in a
// header.
QTEST_MAIN(TestFtpFileModel)
#include "tst_ftpfilemodel.moc"
