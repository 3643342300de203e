// The explorer's file operations over a temporary tree on the PC and a
// loopback FTP server: copy, cut and paste chains with their questions, busy
// pop-up and one end signal; downloads from the instrument; rename and new
// folder; the context-menu items; and the files handed to the replay.
#include <QtTest>

#include "BusyDialog.h"
#include "FileExplorer.h"
#include "FileExplorerForm.h"
#include "FtpClientFixture.h"
#include "FtpPasswordDialog.h"
#include "FtpPasswordStore.h"
#include "FtpTestServer.h"
#include "ListView.h"
#include "MessageBoxAnswers.h"
#include "MessageCapture.h"
#include "ResourceFile.h"
#include "SpeedTargets.h"
#include "TableView.h"
#include "ViewFrame.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Generous: the loopback FTP server and the explorer share a loaded machine
// with the rest of the suite; a wait that is met returns at once.
constexpr int LoadedWaitMs = 60000;

// The parent folders are made first because QFile creates no folders, so a caller may name a path
// in a folder that does not exist yet. A failed QVERIFY marks the test as failed but returns only
// from this helper; the caller runs on.
void writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// A file that is missing or cannot be opened gives the same empty array as an empty file.
// pastesOnThePc relies on this: its expected contents for a name that did not arrive are an empty
// QByteArray.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Shows the folder and selects the named entries of the table; false when
// the folder or a name did not appear.
bool selectIn(FileExplorer &explorer, const QString &folder, int kind, const QStringList &names)
{
    // A shown view asks the PC's model for the folder's entries, as the user's does.
    explorer.show();
    // The folder is requested only when another one is shown, and the path must then match
    // exactly. For the instrument the listing comes over FTP, so the wait has to keep the event
    // loop running.
    if (explorer.currentPath() != folder) {
        explorer.showPath(folder, kind);
        if (!QTest::qWaitFor([&] { return explorer.currentPath() == folder; }, LoadedWaitMs)) {
            fprintf(stderr, "%s not shown, at %s\n", qPrintable(folder), qPrintable(explorer.currentPath()));
            return false;
        }
    }
    TableView *table = explorer.form()->tableView;
    QAbstractItemModel *model = table->model();
    // The root moves while the folder loads: read it afresh each time.
    const bool listed = QTest::qWaitFor([&] {
        const QModelIndex root = table->rootIndex();
        // Each row adds at most one, so the count meets names.size() when every wanted name has
        // its row; the names must therefore differ. An empty list is met at once, 0 == 0: callers
        // use it to go to a folder and have nothing selected there, without waiting for its
        // entries.
        int found = 0;
        for (int row = 0; row < model->rowCount(root); ++row)
            found += names.contains(model->index(row, 0, root).data().toString()) ? 1 : 0;
        return found == names.size();
    }, LoadedWaitMs);
    if (!listed) {
        fprintf(stderr, "%s: not all of %s listed\n", qPrintable(folder), qPrintable(names.join(QLatin1Char(','))));
        return false;
    }
    // The old selection is cleared first because the Select flag only adds rows. That lets several
    // names end up selected together, and leaves nothing selected for an empty list.
    table->clearSelection();
    const QModelIndex root = table->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row)
        if (names.contains(model->index(row, 0, root).data().toString()))
            table->selectionModel()->select(model->index(row, 0, root),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return true;
}

// The click is delivered to the table before this returns, and the explorer sees it through the
// event filter it has on that view. Whatever the explorer does directly in its handler can thus be
// checked on the next line; copies and downloads still need a wait.
void press(FileExplorer &explorer, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(explorer.form()->tableView, Qt::Key(key), modifiers);
}

// Types the password into the explorer's request for it and presses OK, as
// the user does; false when no request came up.
bool answerPasswordPrompt(FileExplorer &explorer, const QString &password, QString *message = nullptr)
{
    // passwordPrompt() is null while no request is up, so the pointer is tested before
    // isVisible(). The request follows an answer from the server or a look for a kept password,
    // hence the wait.
    if (!QTest::qWaitFor([&] { return explorer.passwordPrompt() && explorer.passwordPrompt()->isVisible(); },
                         LoadedWaitMs))
        return false;
    FtpPasswordDialog *prompt = explorer.passwordPrompt();
    // The text is taken before OK is clicked: once the login succeeds the explorer has no prompt
    // any more, and a refusal brings up a new message.
    if (message)
        *message = prompt->findChild<QLabel *>(QStringLiteral("messageLabel"))->text();
    auto *field = prompt->findChild<QLineEdit *>(QStringLiteral("passwordEdit"));
    QTest::keyClicks(field, password);
    QTest::mouseClick(prompt->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    return true;
}

} // namespace

// Runs each file operation through a real FileExplorer, with key presses, double-clicks and its
// slots, and checks the files on disk, the signals and the message boxes. QtTest calls init() and
// cleanup() around each test and each data row, so a row starts with its own temporary tree, log
// capture and password memory. Most tests go to a folder with selectIn(), press a key and wait for
// sigReplayCopyEnd; those with an instrument first start a loopback server, mostly through
// logIn(). The order matters: server files and message-box answers are prepared before the key
// that needs them.
class TestFileOperations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pastesOnThePc_data();
    void pastesOnThePc();
    void pasteOntoAFileEndsWithTheErrorBox();
    void downloadsEndOnceAndTellAFailure();
    void downloadFetchesEveryAcceptableNameAndNamesTheRefused();
    void stalledDownloadSaysItTimedOut();
    void refusedLoginAsksAgainWithTheServersMessage();
    void typedPasswordIsAskedOncePerRunAndWrittenNowhere();
    void refusesPastesIntoTheInstrument();
    void renamesAndMakesFolders_data();
    void renamesAndMakesFolders();
    void offersMenuItemsByWhatIsSelected();
    void consumesTheKeysItActsOn_data();
    void consumesTheKeysItActsOn();
    void handsFilesToTheReplayFromTheTable();
    void replayFetchComesFromTheExplorerThatChoseTheFile();
    void pastesAHundredFilesWhileTheBusyPopupAnimates();

private:
    bool logIn(FtpTestServer &server, FileExplorer &explorer);

    // Host window for the shared message box. It is a member so that it outlives the single tests,
    // since initTestCase() sets it only once.
    QWidget m_host;
    // Replaced by init() for each test or row; QTemporaryDir deletes its folder when it is
    // destroyed, so no files carry over.
    std::unique_ptr<QTemporaryDir> m_tree;
    // The log captured between init() and cleanup(). Tests also read it for messages that have no
    // other visible trace, such as a cancelled remove.
    std::unique_ptr<MessageCapture> m_log;
    // The passwords the running test uses, wrong ones included. cleanup() hands them to
    // endPasswordLogCheck() together with the captured log, so a test that brings in a new
    // password has to add it here.
    QStringList m_passwords;
};

// The bus address is set before any explorer or password store is made, because Qt opens its
// session bus connection once and keeps it. If a QVERIFY fails here, QtTest runs none of the
// tests.
void TestFileOperations::initTestCase()
{
    // No secret service here: passwords live in memory for the run.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zento-no-bus");
    QVERIFY(ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")));
    MessageBoxInfo::setHostWindow(&m_host);
}

// The run's remembered passwords are dropped so that a login accepted in one test cannot spare the
// next one its password request. typedPasswordIsAskedOncePerRunAndWrittenNowhere() needs that
// request to come up.
void TestFileOperations::init()
{
    m_tree = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tree->isValid());
    FtpPasswordStore::forgetRunPasswords();
    startPasswordLogCheck(m_log, m_passwords);
}

// QtTest calls this after a failed test too. The message box is shared by all tests, so one left
// open is hidden here; otherwise the next test's messageShown() could find it.
void TestFileOperations::cleanup()
{
    MessageBoxInfo::instance()->hide();
    endPasswordLogCheck(m_log, m_passwords);
}

// Starts the server and connects the explorer, and returns true once the explorer has moved to
// /Save. That move is the sign that the login went through; the folder's entries may still be on
// their way, which selectIn() waits for.
bool TestFileOperations::logIn(FtpTestServer &server, FileExplorer &explorer)
{
    // Noted before the server starts, so the password is in the list however the login ends. The
    // Save folder is made before the start too, since the explorer goes there as soon as it is
    // logged in.
    m_passwords << server.password();
    server.makeFolder(QStringLiteral("Save"));
    if (!server.start()) {
        qWarning("%s", qPrintable(server.failureReason()));
        return false;
    }
    explorer.initFtp(server.host(), server.port(), server.user(), server.password());
    return QTest::qWaitFor([&] { return explorer.currentPath() == QLatin1String("/Save"); }, LoadedWaitMs);
}

// Each row pastes a.csv, b.csv and c.csv, in that order, into a folder that already holds the
// names in "present". The other columns say what must come of it: which files arrive, how many end
// signals are sent and whether the busy pop-up is seen.
void TestFileOperations::pastesOnThePc_data()
{
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QStringList>("present");  // names already in the target
    QTest::addColumn<int>("answer");           // MessageBoxAnswers button for the questions
    QTest::addColumn<QStringList>("copied");   // names whose source contents reach the target
    QTest::addColumn<int>("copyEnds");
    QTest::addColumn<bool>("busyShown");
    QTest::newRow("copy") << false << QStringList{} << int(MessageBoxAnswers::Ok)
                          << QStringList{"a.csv", "b.csv", "c.csv"} << 1 << true;
    // OK to the question overwrites: b.csv changes from "old" to the source's contents, and the
    // chain goes on to c.csv.
    QTest::newRow("second present, OK") << false << QStringList{"b.csv"} << int(MessageBoxAnswers::Ok)
                                        << QStringList{"a.csv", "b.csv", "c.csv"} << 1 << true;
    // a.csv is copied before the question about b.csv comes up. Cancel then stops the chain, so
    // b.csv keeps "old" and c.csv is not copied, but the work already begun still gives one end
    // signal and a busy pop-up.
    QTest::newRow("second present, Cancel") << false << QStringList{"b.csv"} << int(MessageBoxAnswers::Cancel)
                                            << QStringList{"a.csv"} << 1 << true;
    // The very first file raises the question, so Cancel leaves nothing begun: no copy, no end
    // signal and no busy pop-up.
    QTest::newRow("first present, Cancel") << false << QStringList{"a.csv"} << int(MessageBoxAnswers::Cancel)
                                           << QStringList{} << 0 << false;
    QTest::newRow("cut") << true << QStringList{} << int(MessageBoxAnswers::Ok)
                         << QStringList{"a.csv", "b.csv", "c.csv"} << 1 << true;
}

void TestFileOperations::pastesOnThePc()
{
    QFETCH(bool, cut);
    QFETCH(QStringList, present);
    QFETCH(int, answer);
    QFETCH(QStringList, copied);
    QFETCH(int, copyEnds);
    QFETCH(bool, busyShown);
    const QString source = m_tree->filePath(QStringLiteral("source"));
    const QString target = m_tree->filePath(QStringLiteral("target"));
    const QStringList names{"a.csv", "b.csv", "c.csv"};
    // Each source file holds its own name and each file already in the target holds "old". The
    // contents alone then tell which of the two is there after the paste.
    for (const QString &name : names)
        writeFile(source + QLatin1Char('/') + name, name.toLatin1());
    QDir().mkpath(target);
    for (const QString &name : present)
        writeFile(target + QLatin1Char('/') + name, "old");

    FileExplorer explorer;
    QSignalSpy ends(&explorer, &FileExplorer::sigReplayCopyEnd);
    QVERIFY(selectIn(explorer, source, FileExplorer::LocalFolder, names));
    press(explorer, cut ? Qt::Key_X : Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(explorer.clipboardOperation(), int(cut ? FileExplorer::CutOp : FileExplorer::CopyOp));
    QVERIFY(explorer.form()->viewFrame->isPasteEnabled());

    QVERIFY(selectIn(explorer, target, FileExplorer::LocalFolder, {}));
    // The answers must be in place before Ctrl+V, because the question comes up while the key
    // press is still being handled.
    MessageBoxAnswers answers{static_cast<MessageBoxAnswers::Button>(answer)};
    bool busySeen = false;
    QTimer watch;
    // Small local copies can be over before a wait looks at the pop-up, so a 1 ms timer samples it
    // while the event loop runs, and one more look follows directly after the key press. A single
    // sighting is enough, as busySeen is only ever set, not cleared.
    connect(&watch, &QTimer::timeout, this, [&] { busySeen |= explorer.busyPopup() && explorer.busyPopup()->isVisible(); });
    watch.start(1);
    press(explorer, Qt::Key_V, Qt::ControlModifier);
    busySeen |= explorer.busyPopup() && explorer.busyPopup()->isVisible();
    // With no end signal expected there is nothing to wait for; the chain has already been stopped
    // inside the key press.
    if (copyEnds > 0)
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), copyEnds, LoadedWaitMs);
    QCOMPARE(busySeen, busyShown);
    QVERIFY(!explorer.busyPopup() || !explorer.busyPopup()->isVisible());
    for (const QString &name : names) {
        // Three outcomes: the source's contents, the old contents, or no file. For "second
        // present, Cancel" that means "a.csv" for a.csv, "old" for b.csv and an empty array for
        // c.csv.
        const QByteArray want = copied.contains(name) ? name.toLatin1() : present.contains(name) ? "old" : QByteArray();
        QCOMPARE(readFile(target + QLatin1Char('/') + name), want);
        // A source file may be gone only if it was cut and did reach the target; a copy leaves all
        // three in place.
        QCOMPARE(QFileInfo::exists(source + QLatin1Char('/') + name), !(cut && copied.contains(name)));
    }
    // Counted again after the files were checked, so that a second end signal from the same paste
    // would show. Each name already present must have raised exactly one question.
    QCOMPARE(ends.size(), copyEnds);
    QCOMPARE(answers.answered(), present.size());
    // The log gives the place where the chain stopped; 1 fits b.csv, the second of the three names
    // counted from zero. The row that cancels at the first file has nothing copied and is left
    // out.
    if (answer == MessageBoxAnswers::Cancel && !copied.isEmpty())
        QVERIFY(m_log->lines().join(QLatin1Char('\n')).contains(QLatin1String("error at 1")));

    // A copy pastes again elsewhere; a cut has ended.
    const QString second = m_tree->filePath(QStringLiteral("second"));
    QDir().mkpath(second);
    QVERIFY(selectIn(explorer, second, FileExplorer::LocalFolder, {}));
    press(explorer, Qt::Key_V, Qt::ControlModifier);
    // The finished cut has emptied the clipboard, so a further paste gives the error box and paste
    // is disabled. A copy stays on the clipboard and brings one more end signal, which makes
    // copyEnds + 1 in total.
    if (cut) {
        QVERIFY(messageShown(QStringLiteral("Error"), QStringLiteral("This cannot be done in the current state!")));
        QVERIFY(!explorer.form()->viewFrame->isPasteEnabled());
    } else if (copyEnds > 0) {
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), copyEnds + 1, LoadedWaitMs);
        QCOMPARE(readFile(second + QStringLiteral("/a.csv")), QByteArray("a.csv"));
    }
}

void TestFileOperations::pasteOntoAFileEndsWithTheErrorBox()
{
    const QString source = m_tree->filePath(QStringLiteral("from"));
    const QString target = m_tree->filePath(QStringLiteral("onto"));
    writeFile(source + QStringLiteral("/a.csv"), "a");
    writeFile(source + QStringLiteral("/b.csv"), "b");
    writeFile(target + QStringLiteral("/plain.txt"), "plain");
    FileExplorer explorer;
    QSignalSpy ends(&explorer, &FileExplorer::sigReplayCopyEnd);
    QVERIFY(selectIn(explorer, source, FileExplorer::LocalFolder, {"a.csv", "b.csv"}));
    press(explorer, Qt::Key_C, Qt::ControlModifier);
    // The selected file's path is taken as the target folder: the first copy fails and ends the chain.
    QVERIFY(selectIn(explorer, target, FileExplorer::LocalFolder, {"plain.txt"}));
    MessageBoxAnswers answers(MessageBoxAnswers::Ok);
    press(explorer, Qt::Key_V, Qt::ControlModifier);
    // A failed chain still sends its one end signal. The box is awaited separately in the next
    // line, so the test does not depend on which of the two comes first.
    QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, LoadedWaitMs);
    QTRY_COMPARE(answers.answered(), 1);
    QCOMPARE(answers.title(), QStringLiteral("Error"));
    // The text begins with the name of the file that failed. A second answer, or b.csv in the
    // text, would mean that the chain went on after the failure.
    QVERIFY2(answers.text().startsWith(QLatin1String("a.csv ")), qPrintable(answers.text()));
    QVERIFY(!explorer.busyPopup()->isVisible());
    QCOMPARE(readFile(target + QStringLiteral("/plain.txt")), QByteArray("plain"));
    // The folder must hold nothing but the old file, so the failed copy has left no partial or
    // temporary file beside it.
    QCOMPARE(QDir(target).entryList(QDir::Files), QStringList{QStringLiteral("plain.txt")});
    QCOMPARE(ends.size(), 1);
}

void TestFileOperations::downloadsEndOnceAndTellAFailure()
{
    FtpTestServer server;
    // Since 7 is odd, i * 7 runs through all 256 byte values before it repeats; i = 37 gives 259,
    // stored as 3. Zeros and line-end bytes are thus among them, and a transfer that treated the
    // file as text would change the contents.
    QByteArray big(200000, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    QVERIFY(server.writeFile(QStringLiteral("Save/1.csv"), "first"));
    QVERIFY(server.writeFile(QStringLiteral("Save/2.ssf"), big));
    QVERIFY(server.writeFile(QStringLiteral("Save/3.txt"), "third"));
    FileExplorer explorer;
    QVERIFY(logIn(server, explorer));
    const QStringList names{"1.csv", "2.ssf", "3.txt"};
    QSignalSpy ends(&explorer, &FileExplorer::sigReplayCopyEnd);

    const QString target = m_tree->filePath(QStringLiteral("fetched"));
    QDir().mkpath(target);
    QVERIFY(selectIn(explorer, QStringLiteral("/Save"), FileExplorer::InstrumentFolder, names));
    press(explorer, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(selectIn(explorer, target, FileExplorer::LocalFolder, {}));
    press(explorer, Qt::Key_V, Qt::ControlModifier);
    // The pop-up has to be up as soon as the key press returns, while the files are still being
    // fetched by the event loop.
    QVERIFY(explorer.busyPopup() && explorer.busyPopup()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, 30000);
    QVERIFY(!explorer.busyPopup()->isVisible());
    QCOMPARE(readFile(target + QStringLiteral("/1.csv")), QByteArray("first"));
    QCOMPARE(readFile(target + QStringLiteral("/2.ssf")), big);
    QCOMPARE(readFile(target + QStringLiteral("/3.txt")), QByteArray("third"));

    // The second gone from the server: the box names it, the third is not fetched.
    const QString again = m_tree->filePath(QStringLiteral("again"));
    QDir().mkpath(again);
    // The file is removed behind the explorer's back. Its clipboard still holds the three names of
    // the first copy, so the next paste asks the server for a file that is no longer there.
    QVERIFY(QFile::remove(server.rootPath() + QStringLiteral("/Save/2.ssf")));
    QVERIFY(selectIn(explorer, again, FileExplorer::LocalFolder, {}));
    MessageBoxAnswers answers(MessageBoxAnswers::Ok);
    press(explorer, Qt::Key_V, Qt::ControlModifier);
    // The spy counts on from the first paste, so 2 means one end signal for this one, although it
    // failed halfway.
    QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 2, 30000);
    QTRY_COMPARE(answers.answered(), 1);
    QCOMPARE(answers.title(), QStringLiteral("Error"));
    QVERIFY2(answers.text().startsWith(QLatin1String("2.ssf ")), qPrintable(answers.text()));
    // What arrived before the failure stays, and nothing after it is fetched: 1.csv is there,
    // 3.txt is not.
    QVERIFY(QFileInfo::exists(again + QStringLiteral("/1.csv")));
    QVERIFY(!QFileInfo::exists(again + QStringLiteral("/3.txt")));
    QVERIFY(!explorer.busyPopup()->isVisible());
    QCOMPARE(ends.size(), 2);
}

void TestFileOperations::downloadFetchesEveryAcceptableNameAndNamesTheRefused()
{
    FtpTestServer server;
    QVERIFY(server.writeFile(QStringLiteral("Save/first.csv"), "first"));
    QVERIFY(server.writeFile(QStringLiteral("Save/last.csv"), "last"));
    // The file really exists in the server's root, where ../evil.csv leads from /Save. A request
    // for it would succeed, so only the explorer's refusal can keep it from arriving.
    QVERIFY(server.writeFile(QStringLiteral("evil.csv"), "evil"));
    // The server lists a name that leads out of the folder, between two good ones.
    server.setListing(QStringLiteral("/Save"), {QStringLiteral("-rw-r--r-- 1 o g 5 Jan 02  2020 first.csv"),
                                                QStringLiteral("-rw-r--r-- 1 o g 4 Jan 02  2020 ../evil.csv"),
                                                QStringLiteral("-rw-r--r-- 1 o g 4 Jan 02  2020 last.csv")});
    FileExplorer explorer;
    QVERIFY(logIn(server, explorer));
    QSignalSpy ends(&explorer, &FileExplorer::sigReplayCopyEnd);
    const QStringList names{"first.csv", "../evil.csv", "last.csv"};
    QVERIFY(selectIn(explorer, QStringLiteral("/Save"), FileExplorer::InstrumentFolder, names));
    press(explorer, Qt::Key_C, Qt::ControlModifier);
    // The target lies one level down in "pc", so a file written as ../evil.csv would land in "pc"
    // itself, still inside the temporary tree. The listing of "pc" further down looks for exactly
    // that.
    const QString target = m_tree->filePath(QStringLiteral("pc/fetched"));
    QDir().mkpath(target);
    QVERIFY(selectIn(explorer, target, FileExplorer::LocalFolder, {}));
    MessageBoxAnswers answers(MessageBoxAnswers::Ok);
    press(explorer, Qt::Key_V, Qt::ControlModifier);
    // A refused name does not stop the chain as a failed download does: last.csv, which comes
    // after it, is still fetched, and there is one end signal for the whole paste.
    QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, LoadedWaitMs);
    QCOMPARE(readFile(target + QStringLiteral("/first.csv")), QByteArray("first"));
    QCOMPARE(readFile(target + QStringLiteral("/last.csv")), QByteArray("last"));
    // One message names the refused file and why; nothing else went wrong.
    QTRY_COMPARE(answers.answered(), 1);
    QCOMPARE(answers.title(), QStringLiteral("Error"));
    QCOMPARE(answers.text(), QStringLiteral("../evil.csv The name was refused: a name holding \"/\" or \"..\" could "
                                            "lead outside the chosen folder."));
    // The server's own record of commands shows that the refused name was not even asked for, and
    // that the other two were each fetched once, in the order of the list.
    QCOMPARE(server.commandsStartingWith(QStringLiteral("RETR")),
             (QStringList{"RETR /Save/first.csv", "RETR /Save/last.csv"}));
    QCOMPARE(QDir(m_tree->filePath(QStringLiteral("pc"))).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("fetched")});
    QVERIFY(!explorer.busyPopup()->isVisible());
    QCOMPARE(ends.size(), 1);
}

void TestFileOperations::stalledDownloadSaysItTimedOut()
{
    FtpTestServer server;
    QVERIFY(server.writeFile(QStringLiteral("Save/stall.bin"), "never sent"));
    // This repeats the steps of logIn(), because the server has to be started with an option that
    // makes it hang when stall.bin is retrieved.
    m_passwords << server.password();
    server.makeFolder(QStringLiteral("Save"));
    QVERIFY2(server.start({QStringLiteral("--hang-retr"), QStringLiteral("stall.bin")}),
             qPrintable(server.failureReason()));
    FileExplorer explorer;
    explorer.initFtp(server.host(), server.port(), server.user(), server.password());
    QTRY_COMPARE_WITH_TIMEOUT(explorer.currentPath(), QStringLiteral("/Save"), LoadedWaitMs);
    QSignalSpy ends(&explorer, &FileExplorer::sigReplayCopyEnd);
    QVERIFY(selectIn(explorer, QStringLiteral("/Save"), FileExplorer::InstrumentFolder, {"stall.bin"}));
    press(explorer, Qt::Key_C, Qt::ControlModifier);
    const QString target = m_tree->filePath(QStringLiteral("stalled"));
    QDir().mkpath(target);
    QVERIFY(selectIn(explorer, target, FileExplorer::LocalFolder, {}));
    // The instrument falls silent once the file is asked for.
    FtpProtocol::setReplyTimeoutForTests(1500);
    MessageBoxAnswers answers(MessageBoxAnswers::Ok);
    // The reply timeout was set only after the login and the listings, so these still ran with the
    // usual one. The retrieval of stall.bin is the first step that has to end by the new limit.
    press(explorer, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(explorer.busyPopup()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, LoadedWaitMs);
    QTRY_COMPARE(answers.answered(), 1);
    QCOMPARE(answers.text(), QStringLiteral("stall.bin The download timed out: the instrument stopped sending."));
    QVERIFY(!explorer.busyPopup()->isVisible());
    // The timed-out download must leave no file of that name, which a user could take for a
    // complete one.
    QVERIFY(!QFileInfo::exists(target + QStringLiteral("/stall.bin")));
}

void TestFileOperations::refusedLoginAsksAgainWithTheServersMessage()
{
    // The server is declared before the window that owns the explorer, so it is destroyed after it
    // and the explorer does not lose its server while it still exists.
    FtpTestServer server;
    m_passwords << server.password() << QStringLiteral("wrong-Pw-1") << QStringLiteral("wrong-Pw-2");
    QVERIFY(server.makeFolder(QStringLiteral("Save")));
    QVERIFY(server.writeFile(QStringLiteral("Save/run.csv"), "1"));
    QVERIFY2(server.start(), qPrintable(server.failureReason()));
    QWidget window;
    auto *explorer = new FileExplorer(&window);
    window.show();
    // The default password (the installation's) is refused: the request says what the server said.
    explorer->initFtp(server.host(), server.port(), server.user(), QStringLiteral("wrong-Pw-1"));
    QString message;
    QVERIFY(answerPasswordPrompt(*explorer, QStringLiteral("wrong-Pw-2"), &message));
    // 530 is FTP's reply code for a login that was not accepted. The message must carry it and
    // name the user, but show no part of the password that was tried.
    QVERIFY2(message.contains(QLatin1String("530")) && message.contains(server.user()), qPrintable(message));
    QVERIFY(!message.contains(QLatin1String("wrong-Pw")));
    // The typed one is refused too: asked again, without reconnecting the instrument.
    QTRY_VERIFY_WITH_TIMEOUT(server.commandsStartingWith(QStringLiteral("PASS")).size() == 2, LoadedWaitMs);
    // The two PASS commands are wrong-Pw-1 from initFtp() and wrong-Pw-2 from the prompt, so the
    // second password has been sent by now. Clearing the text makes sure that the 530 checked
    // below comes from the new request.
    message.clear();
    QVERIFY(answerPasswordPrompt(*explorer, server.password(), &message));
    QVERIFY2(message.contains(QLatin1String("530")), qPrintable(message));
    QTRY_COMPARE_WITH_TIMEOUT(explorer->currentPath(), QStringLiteral("/Save"), LoadedWaitMs);
    // The one row is run.csv: the login has to lead to a listing of the folder, not just to its
    // path.
    QTRY_VERIFY_WITH_TIMEOUT(explorer->form()->tableView->model()->rowCount() == 1, LoadedWaitMs);
    QVERIFY(!explorer->passwordPrompt());

    // Cancelled, a refusal is asked again from the refresh button. (A new
    // run: the password the server took is no longer in memory.)
    FtpPasswordStore::forgetRunPasswords();
    explorer->initFtp(server.host(), server.port(), server.user(), QStringLiteral("wrong-Pw-1"));
    QTRY_VERIFY_WITH_TIMEOUT(explorer->passwordPrompt() && explorer->passwordPrompt()->isVisible(), LoadedWaitMs);
    // After a cancel the explorer lets go of the prompt, possibly only once the event loop has
    // run, hence the wait. Without it the next step could find the old prompt and type into that
    // one.
    explorer->passwordPrompt()->reject();
    QTRY_VERIFY(!explorer->passwordPrompt());
    QTest::mouseClick(explorer->form()->refreshButton, Qt::LeftButton);
    QVERIFY(answerPasswordPrompt(*explorer, server.password()));
    QTRY_VERIFY_WITH_TIMEOUT(explorer->form()->tableView->model()->rowCount() == 1, LoadedWaitMs);
}

void TestFileOperations::typedPasswordIsAskedOncePerRunAndWrittenNowhere()
{
    FtpTestServer server;
    m_passwords << server.password();
    QVERIFY(server.makeFolder(QStringLiteral("Save")));
    QVERIFY2(server.start(), qPrintable(server.failureReason()));
    FileExplorer explorer;
    explorer.show();
    // Neither kept nor given: asked, and told that no secret store runs.
    explorer.initFtp(server.host(), server.port(), server.user(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(explorer.passwordPrompt() && explorer.passwordPrompt()->isVisible(), LoadedWaitMs);
    FtpPasswordDialog *prompt = explorer.passwordPrompt();
    // initTestCase() left the program without a secret service, so the offer to keep the password
    // is hidden and the note about the missing store is shown in its place.
    QVERIFY(!prompt->findChild<QCheckBox *>(QStringLiteral("keepCheck"))->isVisible());
    QVERIFY(prompt->findChild<QLabel *>(QStringLiteral("noStoreLabel"))->isVisible());
    QVERIFY(answerPasswordPrompt(explorer, server.password()));
    QTRY_COMPARE_WITH_TIMEOUT(explorer.currentPath(), QStringLiteral("/Save"), LoadedWaitMs);

    // The next connection of the run, and another explorer of the copy, log in without asking.
    explorer.closeFtp();
    explorer.initFtp(server.host(), server.port(), server.user(), QString());
    FileExplorer other;
    other.initFtp(server.host(), server.port(), server.user(), QString());
    // Three logins in all: the typed one, the first explorer's second connection and the other
    // explorer's. The paths alone would not prove the reconnection, as the first explorer had
    // already been at /Save.
    QTRY_VERIFY_WITH_TIMEOUT(server.commandsStartingWith(QStringLiteral("PASS")).size() == 3, LoadedWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(other.currentPath(), QStringLiteral("/Save"), LoadedWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(explorer.currentPath(), QStringLiteral("/Save"), LoadedWaitMs);
    QVERIFY(!explorer.passwordPrompt() && !other.passwordPrompt());
    // filesHolding() is compared with an empty list for both the home folder and the test's own
    // tree, so a password written to a settings file or beside the test's files fails the test.
    QCOMPARE(filesHolding(QDir::homePath(), server.password()), QStringList());
    QCOMPARE(filesHolding(m_tree->path(), server.password()), QStringList());
}

void TestFileOperations::refusesPastesIntoTheInstrument()
{
    FtpTestServer server;
    QVERIFY(server.writeFile(QStringLiteral("Save/kept.csv"), "1"));
    FileExplorer explorer;
    QVERIFY(logIn(server, explorer));
    const QString source = m_tree->filePath(QStringLiteral("pc"));
    writeFile(source + QStringLiteral("/local.csv"), "pc");
    QSignalSpy ends(&explorer, &FileExplorer::sigReplayCopyEnd);

    QVERIFY(selectIn(explorer, source, FileExplorer::LocalFolder, {"local.csv"}));
    press(explorer, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(selectIn(explorer, QStringLiteral("/Save"), FileExplorer::InstrumentFolder, {}));
    press(explorer, Qt::Key_V, Qt::ControlModifier);
    // No MessageBoxAnswers exists yet in this test, so the box stays up for messageShown(). It is
    // hidden after each check so that the next one cannot be met by the old box.
    QVERIFY(messageShown(QStringLiteral("Error"), QStringLiteral("Prohibit uploading of external files to the device.")));
    MessageBoxInfo::instance()->hide();
    // Cut on the instrument side is refused; a PC cut pasted there just ends.
    press(explorer, Qt::Key_X, Qt::ControlModifier);
    QVERIFY(messageShown(QStringLiteral("Error"), QStringLiteral("This operation is not allowed in the current directory!")));
    MessageBoxInfo::instance()->hide();
    QVERIFY(selectIn(explorer, source, FileExplorer::LocalFolder, {"local.csv"}));
    press(explorer, Qt::Key_X, Qt::ControlModifier);
    QVERIFY(selectIn(explorer, QStringLiteral("/Save"), FileExplorer::InstrumentFolder, {}));
    explorer.form()->viewFrame->pasteTriggered();
    // The cut is used up by the refused paste: the clipboard is empty and paste disabled, while
    // the file stays on the PC and does not appear on the server.
    QCOMPARE(explorer.clipboardOperation(), int(FileExplorer::NoClipboardOp));
    QVERIFY(!explorer.form()->viewFrame->isPasteEnabled());
    QVERIFY(QFileInfo::exists(source + QStringLiteral("/local.csv")));
    QVERIFY(!QFileInfo::exists(server.rootPath() + QStringLiteral("/Save/local.csv")));
    // None of the refused pastes may send an end signal, since no chain was started.
    QCOMPARE(ends.size(), 0);

    // Remove on the instrument asks first.
    QVERIFY(selectIn(explorer, QStringLiteral("/Save"), FileExplorer::InstrumentFolder, {"kept.csv"}));
    {
        // The inner block ends the Cancel answers before the OK ones further down are set up, so
        // that the two do not answer the same question. The count is checked without a wait
        // because the question is answered within the key press.
        MessageBoxAnswers cancel(MessageBoxAnswers::Cancel);
        press(explorer, Qt::Key_Delete);
        QCOMPARE(cancel.answered(), 1);
    }
    QVERIFY(m_log->lines().join(QLatin1Char('\n')).contains(QLatin1String("FileExplorer::remove(): user canceled!")));
    QVERIFY(QFileInfo::exists(server.rootPath() + QStringLiteral("/Save/kept.csv")));
    MessageBoxAnswers ok(MessageBoxAnswers::Ok);
    // A listing that lands late (the paste above refreshes the folder) resets
    // the view's selection: select again until the question is asked.
    QTRY_VERIFY_WITH_TIMEOUT(ok.answered() > 0 || [&] {
        // Runs again on each turn of the wait while no question has come. The test for an answer
        // in front of it stops a second Delete once the first was confirmed, and the count of
        // exactly 1 below depends on that.
        if (selectIn(explorer, QStringLiteral("/Save"), FileExplorer::InstrumentFolder, {"kept.csv"}))
            press(explorer, Qt::Key_Delete);
        return ok.answered() > 0;
    }(), LoadedWaitMs);
    QCOMPARE(ok.answered(), 1);
    // The answer only starts the removal; the file goes from the server's folder after the FTP
    // command has been carried out, so this has to be waited for.
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(server.rootPath() + QStringLiteral("/Save/kept.csv")), LoadedWaitMs);
}

void TestFileOperations::renamesAndMakesFolders_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");  // the folder's names afterwards, sorted
    QTest::addColumn<bool>("refused");
    // The typed text replaces the whole name, extension included, after the blanks around it are
    // cut off: " b " turns a.csv into b.
    QTest::newRow("trimmed") << " b " << "b,other.csv" << false;
    // A name with a dot at either end, an empty one and the unchanged one leave the file as it was
    // without any message. Only a name already taken, the last row, brings up the error box.
    QTest::newRow("leading dot") << ".b" << "a.csv,other.csv" << false;
    QTest::newRow("trailing dot") << "b." << "a.csv,other.csv" << false;
    QTest::newRow("empty") << "" << "a.csv,other.csv" << false;
    QTest::newRow("unchanged") << "a.csv" << "a.csv,other.csv" << false;
    QTest::newRow("existing") << "other.csv" << "a.csv,other.csv" << true;
}

void TestFileOperations::renamesAndMakesFolders()
{
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QFETCH(bool, refused);
    const QString folder = m_tree->filePath(QStringLiteral("names"));
    writeFile(folder + QStringLiteral("/a.csv"), "a");
    writeFile(folder + QStringLiteral("/other.csv"), "o");
    FileExplorer explorer;
    QVERIFY(selectIn(explorer, folder, FileExplorer::LocalFolder, {"a.csv"}));
    press(explorer, Qt::Key_F2);
    TableView *table = explorer.form()->tableView;
    // F2 opens the table's inline editor, which is found as the line edit below the table; no
    // editor means that the rename did not start.
    auto *editor = table->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->setText(typed);
    // The test emits the delegate's signal itself to end the editing, so the outcome does not
    // depend on focus or on a Return key reaching the editor.
    emit table->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    const auto names = [&] { return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name).join(QLatin1Char(',')); };
    QTRY_COMPARE(names(), result);
    // Compared both ways: the box must come for the refused row and must stay away for the others,
    // the silently ignored names included.
    QCOMPARE(messageShown(QStringLiteral("Error"), QStringLiteral("The name is invalid. Please enter it again!")), refused);
    MessageBoxInfo::instance()->hide();

    // New folders count up past the names taken.
    if (QTest::currentDataTag() == QLatin1String("existing")) {
        QDir(folder).mkdir(QStringLiteral("new Folder"));
        QDir(folder).mkdir(QStringLiteral("new Folder(1)"));
        // The folders were made outside the explorer, so its model has to list them before the key
        // is pressed. With "new Folder" and "new Folder(1)" taken, the next one must be "new
        // Folder(2)".
        QTRY_VERIFY(selectIn(explorer, folder, FileExplorer::LocalFolder, {"new Folder", "new Folder(1)"}));
        press(explorer, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(QFileInfo(folder + QStringLiteral("/new Folder(2)")).isDir());
    }
}

void TestFileOperations::offersMenuItemsByWhatIsSelected()
{
    FtpTestServer server;
    QVERIFY(server.writeFile(QStringLiteral("Save/run1.ssf"), "1"));
    FileExplorer explorer;
    QVERIFY(logIn(server, explorer));
    const QString folder = m_tree->filePath(QStringLiteral("menu"));
    writeFile(folder + QStringLiteral("/file.csv"), "1");
    ViewFrame *frame = explorer.form()->viewFrame;
    const auto rightRelease = [&] {
        // Only the release is sent, without a press that could change the selection, so the mask
        // reflects what selectIn() selected and not what lies under the point.
        QTest::mouseRelease(explorer.form()->tableView->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
        return frame->getActionMask();
    };
    using F = FileExplorer;
    QVERIFY(selectIn(explorer, folder, F::LocalFolder, {"file.csv"}));
    QCOMPARE(rightRelease(), F::OpenBit | F::RenameBit | F::CutBit | F::CopyBit | F::RemoveBit);
    QVERIFY(selectIn(explorer, folder, F::LocalFolder, {}));
    // With nothing selected the items concern the folder itself: only the new folder is offered,
    // and paste joins it below once something has been copied. The cast gives both sides of
    // QCOMPARE the same type.
    QCOMPARE(rightRelease(), int(F::MkdirBit));
    QVERIFY(selectIn(explorer, folder, F::LocalFolder, {"file.csv"}));
    press(explorer, Qt::Key_C, Qt::ControlModifier);
    explorer.form()->tableView->clearSelection();
    QCOMPARE(rightRelease(), F::MkdirBit | F::PasteBit);
    QVERIFY(selectIn(explorer, QStringLiteral("/Save"), F::InstrumentFolder, {"run1.ssf"}));
    // On the instrument a file can be renamed, copied and removed, but neither opened nor cut from
    // this menu.
    QCOMPARE(rightRelease(), F::RenameBit | F::CopyBit | F::RemoveBit);
    explorer.showPath(QString(), F::DriveList);
    QTRY_COMPARE(explorer.currentPath(), QString());
    // The comma expression clears the selection first and then yields the mask, and the extra
    // parentheses keep the macro from taking it for two arguments. The drive list has an empty
    // path and offers no items at all.
    QCOMPARE((explorer.form()->tableView->clearSelection(), rightRelease()), 0);
}

void TestFileOperations::consumesTheKeysItActsOn_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("atDriveList");
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<QString>("box");  // the error box's text, if one comes
    const int ctrl = Qt::ControlModifier;
    const QString notAllowed = QStringLiteral("This operation is not allowed in the current directory!");
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << false << true << QString();
    QTest::newRow("Ctrl+V without a copy") << int(Qt::Key_V) << ctrl << false << true
                                           << QStringLiteral("This cannot be done in the current state!");
    QTest::newRow("Ctrl+X on the PC") << int(Qt::Key_X) << ctrl << false << true << QString();
    QTest::newRow("Ctrl+Shift+N at a root") << int(Qt::Key_N) << int(ctrl | Qt::ShiftModifier) << true << true << notAllowed;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << false << true << QString();
    // Backspace is the one key here that acts and is still passed on: the test below expects the
    // explorer to go up a folder although the recorder has seen the key.
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << false << false << QString();
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << false << true << QString();
    QTest::newRow("Enter") << int(Qt::Key_Enter) << 0 << false << true << QString();
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << false << true << QString();
    QTest::newRow("F2") << int(Qt::Key_F2) << 0 << false << true << QString();
    QTest::newRow("F5") << int(Qt::Key_F5) << 0 << false << true << QString();
    QTest::newRow("a letter") << int(Qt::Key_Q) << 0 << false << false << QString();
}

void TestFileOperations::consumesTheKeysItActsOn()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, atDriveList);
    QFETCH(bool, consumed);
    QFETCH(QString, box);
    const QString folder = m_tree->filePath(QStringLiteral("keys/inner"));
    QDir().mkpath(folder);
    FileExplorer explorer;
    if (atDriveList) {
        explorer.showPath(QString(), FileExplorer::DriveList);
        QTRY_COMPARE(explorer.currentPath(), QString());
    } else {
        QVERIFY(selectIn(explorer, folder, FileExplorer::LocalFolder, {}));
    }
    // Behind the explorer's filter: sees only what the explorer let through.
    struct Recorder : QObject
    {
        int watchedKey = 0;
        int keys = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            // The modifier keys' own presses pass through; only the key itself counts.
            if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == watchedKey)
                ++keys;
            return false;
        }
    } recorder;
    recorder.watchedKey = key;
    QWidget *view = explorer.form()->tableView;
    // Qt calls event filters from the last installed to the first. Taking the explorer's filter
    // off and putting it back after the recorder's makes the explorer's run first, so the recorder
    // counts a key only if the explorer did not consume it.
    view->removeEventFilter(&explorer);
    view->installEventFilter(&recorder);
    view->installEventFilter(&explorer);
    QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(recorder.keys, consumed ? 0 : 1);
    if (!box.isEmpty())
        QVERIFY(messageShown(QStringLiteral("Error"), box));
    // From keys/inner the explorer must arrive at keys, which shows that the key did its work
    // although it was let through.
    if (key == Qt::Key_Backspace)
        QTRY_COMPARE(explorer.currentPath(), m_tree->filePath(QStringLiteral("keys")));
    view->removeEventFilter(&recorder);
}

void TestFileOperations::handsFilesToTheReplayFromTheTable()
{
    FtpTestServer server;
    QVERIFY(server.writeFile(QStringLiteral("Save/run1.ssf"), "1"));
    QVERIFY(server.makeFolder(QStringLiteral("Save/inner")));
    FileExplorer explorer;
    QVERIFY(logIn(server, explorer));
    // The replay is switched on before the double-click, so that the chosen file is announced
    // through sigReplayPath.
    explorer.slotReplaySwitch(true);
    QSignalSpy chosen(&explorer, &FileExplorer::sigReplayPath);
    TableView *table = explorer.form()->tableView;
    QVERIFY(selectIn(explorer, QStringLiteral("/Save"), FileExplorer::InstrumentFolder, {"run1.ssf", "inner"}));
    // The root index is read on each call because it moves with the folder shown; an index kept
    // from /Save would be of no use after the change to the PC folder. An unknown name gives an
    // invalid index.
    const auto indexOf = [&](const QString &name) {
        for (int row = 0; row < table->model()->rowCount(table->rootIndex()); ++row)
            if (table->model()->index(row, 0, table->rootIndex()).data().toString() == name)
                return table->model()->index(row, 0, table->rootIndex());
        return QModelIndex();
    };
    emit table->doubleClicked(indexOf(QStringLiteral("run1.ssf")));
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().at(0).toBool(), true);
    QCOMPARE(chosen.first().at(1).toString(), QStringLiteral("/Save/run1.ssf"));
    // The same double-click sent by the list view must add nothing, so the count stays at 1.
    emit explorer.form()->listView->doubleClicked(indexOf(QStringLiteral("run1.ssf")));
    QCOMPARE(chosen.size(), 1);
    // A folder is entered instead of being handed over, even with the replay switched on.
    emit table->doubleClicked(indexOf(QStringLiteral("inner")));
    QTRY_COMPARE_WITH_TIMEOUT(explorer.currentPath(), QStringLiteral("/Save/inner"), LoadedWaitMs);
    QCOMPARE(chosen.size(), 1);

    const QString folder = m_tree->filePath(QStringLiteral("pc"));
    writeFile(folder + QStringLiteral("/7.raw"), "r");
    QVERIFY(selectIn(explorer, folder, FileExplorer::LocalFolder, {"7.raw"}));
    emit table->doubleClicked(indexOf(QStringLiteral("7.raw")));
    QCOMPARE(chosen.size(), 2);
    // The first argument tells where the file lies: true for the instrument, as with run1.ssf
    // above, false for the PC. The second is the full path on that side.
    QCOMPARE(chosen.last().at(0).toBool(), false);
    QCOMPARE(chosen.last().at(1).toString(), folder + QStringLiteral("/7.raw"));
}

void TestFileOperations::replayFetchComesFromTheExplorerThatChoseTheFile()
{
    FtpTestServer firstServer;
    FtpTestServer secondServer;
    QVERIFY(firstServer.writeFile(QStringLiteral("Save/run1.ssf"), "from the first"));
    QVERIFY(secondServer.writeFile(QStringLiteral("Save/run1.ssf"), "from the second"));
    FileExplorer first;
    FileExplorer second;
    QVERIFY(logIn(firstServer, first));
    QVERIFY(logIn(secondServer, second));
    QSignalSpy firstEnds(&first, &FileExplorer::sigReplayCopyEnd);
    QSignalSpy secondEnds(&second, &FileExplorer::sigReplayCopyEnd);
    QSignalSpy secondFailures(&second, &FileExplorer::sigReplayCopyFailed);

    second.slotReplaySwitch(true);
    TableView *table = second.form()->tableView;
    QVERIFY(selectIn(second, QStringLiteral("/Save"), FileExplorer::InstrumentFolder, {"run1.ssf"}));
    // This double-click makes the second explorer the one that chose the file. The first is
    // connected and has a file of the same path, but has chosen nothing.
    emit table->doubleClicked(table->selectionModel()->selectedRows().first());

    const QString work = m_tree->filePath(QStringLiteral("replay"));
    QDir().mkpath(work);
    // Both explorers get the same request, as if one signal went to each, and the one that did not
    // choose is asked first. It must ignore the request; the different contents on the two servers
    // show which one delivered.
    for (FileExplorer *explorer : {&first, &second})
        explorer->slotFTPDownloadReplayFile(QStringLiteral("/Save/run1.ssf"), work);
    QTRY_COMPARE_WITH_TIMEOUT(secondEnds.size(), 1, LoadedWaitMs);
    QCOMPARE(firstEnds.size(), 0);
    QCOMPARE(readFile(work + QStringLiteral("/run1.ssf")), QByteArray("from the second"));

    // A file missing on the server, then no connection: the failure comes instead of the end.
    second.slotFTPDownloadReplayFile(QStringLiteral("/Save/config_run1.ssf"), work);
    // Unlike a user's paste, which sends its end signal even after a failure, a replay fetch
    // reports either the failure or the end. The end count therefore stays at 1.
    QTRY_COMPARE_WITH_TIMEOUT(secondFailures.size(), 1, LoadedWaitMs);
    QCOMPARE(secondEnds.size(), 1);
    MessageBoxInfo::instance()->hide();
    second.closeFtp();
    second.slotFTPDownloadReplayFile(QStringLiteral("/Save/run1.ssf"), m_tree->filePath(QStringLiteral("other")));
    // Without a connection the failure is reported inside the call itself, so it is compared
    // without a wait.
    QCOMPARE(secondFailures.size(), 2);
    QVERIFY(messageShown(QStringLiteral("Error"),
                         QStringLiteral("run1.ssf The instrument's files cannot be reached: no FTP connection.")));
    QCOMPARE(secondEnds.size(), 1);
}

void TestFileOperations::pastesAHundredFilesWhileTheBusyPopupAnimates()
{
    constexpr int Files = 100;
    constexpr int FileSize = 1 << 20;
    FtpTestServer server;
    QByteArray contents(FileSize, '\0');
    // i * 13 repeats every 256 bytes, and i / 4096 shifts each 4096-byte block by one: byte 0 is
    // 0, byte 4096 is 1. The 256 blocks of a file all differ, so a lost, repeated or swapped one
    // would show in the comparison.
    for (int i = 0; i < FileSize; ++i)
        contents[i] = char(i * 13 + i / 4096);
    QStringList names;
    for (int file = 0; file < Files; ++file) {
        // The number is padded to three digits, as in block007.dat, which gives all files
        // different names of the same length. selectIn() needs them different to count the rows
        // right.
        names << QStringLiteral("block%1.dat").arg(file, 3, 10, QLatin1Char('0'));
        QVERIFY(server.writeFile(QStringLiteral("Save/") + names.last(), contents));
    }
    FileExplorer explorer;
    QVERIFY(logIn(server, explorer));
    QSignalSpy ends(&explorer, &FileExplorer::sigReplayCopyEnd);
    const QString target = m_tree->filePath(QStringLiteral("many"));
    QDir().mkpath(target);
    QVERIFY(selectIn(explorer, QStringLiteral("/Save"), FileExplorer::InstrumentFolder, names));
    press(explorer, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(selectIn(explorer, target, FileExplorer::LocalFolder, {}));

    QElapsedTimer clock;
    clock.start();
    press(explorer, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(explorer.busyPopup() && explorer.busyPopup()->isVisible());
    // The pop-up's frames keep coming: the longest gap between two shows how
    // long one step held the event loop.
    QTimer *frames = explorer.busyPopup()->findChild<QTimer *>();
    QElapsedTimer sinceFrame;
    sinceFrame.start();
    qint64 longestGap = 0;
    connect(frames, &QTimer::timeout, this, [&] {
        // restart() returns the time since the last frame and starts the next measurement in one
        // step. Only the largest value is kept.
        longestGap = qMax(longestGap, sinceFrame.restart());
    });
    // The replay's cancel leaves a user's chain alone.
    explorer.slotFTPDisConnect();
    // The replay's disconnect was called while the chain was running, so reaching one end signal
    // with all files complete also shows that it did not stop the user's paste.
    QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, 120000);
    const qint64 total = clock.elapsed();
    QVERIFY(!explorer.busyPopup()->isVisible());
    // All hundred files are checked by size, and only the last one byte by byte, which keeps the
    // check short.
    for (const QString &name : qAsConst(names))
        QCOMPARE(QFileInfo(target + QLatin1Char('/') + name).size(), qint64(FileSize));
    QCOMPARE(readFile(target + QLatin1Char('/') + names.last()), contents);
    fprintf(stderr, "Pasted %d files of 1 MB from the instrument in %lld ms; longest gap between busy frames %lld ms\n",
            Files, static_cast<long long>(total), static_cast<long long>(longestGap));
    // Ten frames missed would be a step that blocks the program, not a slow machine.
    constexpr qint64 LongestAllowedGapMs = 10 * BusyDialog::FrameIntervalMs;
    // A gap above zero proves that frames did arrive during the paste; without it, a pop-up that
    // stood still would pass as having no gap at all. The upper limit applies only where
    // CheckSpeedTargets is set; elsewhere the figure is just printed.
    QVERIFY(longestGap > 0);
    if (CheckSpeedTargets)
        QVERIFY2(longestGap <= LongestAllowedGapMs, qPrintable(QString::number(longestGap)));
}

// Makes the application object and runs the test slots in the order of their declaration. The moc
// file has to be included after it because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestFileOperations)
#include "tst_fileoperations.moc"
