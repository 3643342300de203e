/*
 * Checks the shell piece by piece, from command building, the UDP link and the shared settings up
 * to the instance block and the whole main window. Loopback sockets play the copies: a test sends
 * a datagram from one of them, lets the event loop run, then compares the bar's state or the bytes
 * each socket got. Window tests replace the launch of real copies through a virtual method, while
 * the start-failure tests run the real launch against a missing program or small scripts. Instance
 * block tests start separate processes, partly under another user id, and read one answer line
 * from each. All settings paths lie in one temporary folder whose two settings files are removed
 * before each test, so no test sees what an earlier one stored.
 */
#include "Command.h"
#include "FramelessHelper.h"
#include "InstanceGuard.h"
#include "MainWindow.h"
#include "RestartPolicy.h"
#include "SharedSettings.h"
#include "ShellLink.h"
#include "ShellResources.h"
#include "StartupTimings.h"
#include "TitleBar.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLayout>
#include <QNetworkDatagram>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QStandardPaths>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>

#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Four loopback sockets standing in for the copies' ends of the link.
class FakeCopies
{
public:
    // Port 0 lets the system choose a free port for each socket, so runs side by side do not
    // collide. The numbers are known only after this constructor, through port().
    FakeCopies()
    {
        for (auto &socket : sockets)
            socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
    }
    // This number is both the address the shell sends to and the sender's identity: the link works
    // out a copy's index from the port a datagram came from.
    quint16 port(int index) { return sockets[index].localPort(); }
    void send(int index, quint16 shellPort, const QByteArray &datagram)
    {
        // Written through the copy's own socket so that the datagram carries that copy's source
        // port; the same bytes from another socket would count as another sender's.
        sockets[index].writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), shellPort);
    }
    // Everything that reached copy `index` within a short while, in order.
    QList<QByteArray> received(int index, int settleMs = 60)
    {
        // The wait runs the event loop, which the window or link in this same thread needs in
        // order to read its socket and answer. Callers that check several copies wait for the
        // first one only and pass 0 for the rest, since one wait covers them all.
        QTest::qWait(settleMs);
        QList<QByteArray> datagrams;
        while (sockets[index].hasPendingDatagrams())
            datagrams.append(sockets[index].receiveDatagram().data());
        return datagrams;
    }
    // Throws away what has arrived so far, so that the next received() shows only the effect of
    // the step under test.
    void drain()
    {
        for (int i = 0; i < MainWindow::kCopyCount; ++i)
            received(i, 0);
    }
    // Indexed from 0, while the buttons and settings keys count from 1: sockets[2] belongs to
    // connectBtn3.
    QUdpSocket sockets[MainWindow::kCopyCount];
};

// The real main window with plain widgets in place of the embedded copies and
// the fake copies' ports as the published ones.
class WindowWithFakeCopies : public MainWindow
{
public:
    // Keeps a reference to the sockets, so they must outlive the window. The tests declare the
    // FakeCopies first, which destroys it last.
    WindowWithFakeCopies(const ShellConfig &config, FakeCopies &copies)
        : MainWindow(config), m_copies(copies) {}
    // Where a fake copy addresses its datagrams; the tests read it after init() has succeeded.
    quint16 shellPort() const { return link()->localPort(); }

protected:
    // Steps in where the real window launches programs, so init() succeeds here even though
    // config() names a program that does not exist. Each copy gets an empty child widget as its
    // window and a fake socket's port as its link port.
    bool startChildProcesses() override
    {
        for (int i = 0; i < kCopyCount; ++i)
            placeCopy(i, new QWidget(this), m_copies.port(i));
        return true;
    }

private:
    FakeCopies &m_copies;
};

// Builds a copy's report from lists of positions, where anything not listed is false. With length
// 3, enabled {1, 2} and checked {2} become [false,true,true] and [false,false,true]; a length
// below 32 gives the short arrays that one test needs.
QByteArray buttonStates(int deviceIndex, const QVector<int> &enabled, const QVector<int> &checked, int length = 32)
{
    QJsonArray enabledArray;
    QJsonArray checkedArray;
    for (int p = 0; p < length; ++p) {
        enabledArray.append(enabled.contains(p));
        checkedArray.append(checked.contains(p));
    }
    const QJsonObject param{{"deviceIndex", deviceIndex}, {"enabled", enabledArray}, {"checked", checkedArray}};
    return Command::serialise(QJsonObject{{"command", "btnStates"}, {"param", param}});
}

// In the order of the report's positions: startBtn is 0, numericBtn 9, moreBtn 18, motorBtn 25 and
// replayBtn 31. The number lists given to buttonStates() refer to these positions.
const char *const kModuleButtonNames[] = {
    "startBtn", "singleBtn", "integStartBtn", "integStopBtn", "integSetBtn", "indepIntegSwitchBtn",
    "storeStartBtn", "storeStopBtn", "storeSetBtn", "numericBtn", "waveBtn", "vectorBtn", "barBtn",
    "trendBtn", "combineBtn", "iecBtn", "fftBtn", "flickerBtn", "moreBtn", "printSettingsBtn", "saveBtn",
    "measureBtn", "configureBtn", "screenshotBtn", "fileManagerBtn", "motorBtn", "rawDataBtn", "cycleBtn",
    "xyBtn", "lvrtBtn", "masterSlaveBtn", "replayBtn"};
const int kMorePosition = 18;

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data supplies
// the rows for the slot of the same name, and init() and cleanup() run around every row, not just
// once per test.
class TstShell : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buildsCompactCommands_data();
    void buildsCompactCommands();
    void linkAcceptsOnlyCopiesPortsAndWholeJson();
    void linkBroadcastsToEveryCopyInOrder();

    void publishingClearsKeysOfEarlierRun();
    void pollSharesOneDeadline();
    void readsTestTimingsOnlyWhenWellFormed_data();
    void readsTestTimingsOnlyWhenWellFormed();
    void boundsRestarts();

    void guardKeepsSecondShellOut();
    void guardRecoversBlockOfCrashedShell();
    void guardKeepsUsersApart();
    void guardPassesOverKeysAnotherUserLeftBehind_data();
    void guardPassesOverKeysAnotherUserLeftBehind();

    void startsWithBarDisabledUntilCopyReports();
    void deviceButtonChoosesCopyAndAsksForItsStates_data();
    void deviceButtonChoosesCopyAndAsksForItsStates();
    void mirrorsOnlyTheCurrentCopysStates();
    void everyBarButtonSendsItsCommandToCurrentCopyOnly();
    void marksConnectedCopies();
    void modalCopyBlocksShellInput();
    void languageReachesCopiesAndIsRestoredAtNextStart();
    void storedLanguageIsReplayedOnlyAsTheShellKeepsIt_data();
    void storedLanguageIsReplayedOnlyAsTheShellKeepsIt();
    void forwardsMasterSlaveStateToAllCopies();
    void failsWhenCopyProgramIsMissing();
    void namesTheCopyThatDidNotStartInTime();
    void namesHowACopyEndedDuringItsStart_data();
    void namesHowACopyEndedDuringItsStart();

    void keepsDraggedWindowReachable_data();
    void keepsDraggedWindowReachable();
    void maximiseDropsTheBorderAndRestoreBringsItBack();
    void dragsOnlyByTheTitleBand_data();
    void dragsOnlyByTheTitleBand();
    void pressOnMorePopupUnchecksMoreButton();

private:
    ShellConfig config() const;
    QAbstractButton *button(QWidget *window, const char *name);
    // A shell script standing in for the copy program.
    QString copyScript(const QString &name, const QByteArray &body) const;

    // Holds both settings files, the scripts and the temporary folder of the in-process guards; it
    // is deleted together with the test object.
    QTemporaryDir m_dir;
};

void TstShell::initTestCase()
{
    // When this check fails Qt Test runs none of the test functions, so nothing is written below
    // an invalid path.
    QVERIFY(m_dir.isValid());
    // Keeps the shared-memory keys and settings of this test away from any other run.
    qputenv("TMPDIR", m_dir.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toLocal8Bit());
    ShellResources::init();
}

// A stored language would otherwise be replayed to the copies by the next window's init() and show
// up as an extra datagram in tests that compare everything a copy received.
void TstShell::init()
{
    QFile::remove(m_dir.path() + "/ZentoSettings.ini");
    QFile::remove(m_dir.path() + "/shell.ini");
}

// Runs after a failed check as well, so a variable set by one row cannot reach the next. The row
// that expects default timings depends on the variable being absent.
void TstShell::cleanup()
{
    qunsetenv("ZENTOSHELL_TEST_TIMINGS");
    qunsetenv("ZENTOSHELL_RESTART_ATTEMPT");
}

// Fresh settings for one shell. Tests change the returned copy when they need another program or
// longer waits, and calling it again gives the same paths, which is how a test looks into the
// files its window wrote.
ShellConfig TstShell::config() const
{
    ShellConfig config;
    // Deliberately missing: a test that launches for real must name its own program, and the
    // missing-program test uses this one as it is.
    config.childProgram = m_dir.path() + "/no-such-program";
    config.sharedSettingsPath = m_dir.path() + "/ZentoSettings.ini";
    config.shellSettingsPath = m_dir.path() + "/shell.ini";
    // Short waits keep failing starts quick. The second value is the settle time and the last the
    // deadline for a copy's report, so 200 ms here is what appears as "0.2 s" in the start failure
    // message.
    config.timings = StartupTimings{100, 0, 10, 200};
    return config;
}

// Searches all descendants, so it also finds the buttons inside the pop-up. It returns null for an
// unknown name, and since callers use the result at once, the warning is what tells which name no
// longer matches.
QAbstractButton *TstShell::button(QWidget *window, const char *name)
{
    auto *found = window->findChild<QAbstractButton *>(QLatin1String(name));
    if (!found)
        qWarning() << "no button" << name;
    return found;
}

void TstShell::buildsCompactCommands_data()
{
    // Both columns hold finished bytes, so spacing, key order and letter case all count in the
    // comparison.
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("btnStates") << Command::btnStates() << QByteArray(R"({"command":"btnStates"})");
    QTest::newRow("show") << Command::show() << QByteArray(R"({"command":"show"})");
    // Spelled in lower case throughout, unlike "rawData" below; a copy compares command names
    // exactly.
    QTest::newRow("file manager") << Command::fileManager() << QByteArray(R"({"command":"filemanager"})");
    QTest::newRow("raw data") << Command::rawData() << QByteArray(R"({"command":"rawData"})");
    QTest::newRow("focus") << Command::curProcessIndex(0)
                           << QByteArray(R"({"command":"curProcessIndex","param":{"index":0}})");
}

void TstShell::buildsCompactCommands()
{
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, expected);
    QCOMPARE(built, expected);
    // Counted by hand: 9 for the quoted "command", 1 for the colon, 11 for the quoted "btnStates"
    // and 2 for the braces make 23. A stray space, line break or terminating zero would change it.
    if (QTest::currentDataTag() == QLatin1String("btnStates"))
        QCOMPARE(built.size(), 23);
}

// Sends three datagrams that must be dropped and then one that must pass. The good one goes last,
// so its arrival also shows that the link was reading while the others came in.
void TstShell::linkAcceptsOnlyCopiesPortsAndWholeJson()
{
    ShellLink link;
    QVERIFY(link.bind());
    FakeCopies copies;
    // The position in this list is the index that messageReceived reports later.
    link.setChildPorts({copies.port(0), copies.port(1), copies.port(2), copies.port(3)});
    QSignalSpy received(&link, &ShellLink::messageReceived);

    // Well-formed JSON from a port that is not in the list: only the sender is wrong here.
    QUdpSocket stranger;
    QVERIFY(stranger.bind(QHostAddress(QHostAddress::LocalHost), 0));
    stranger.writeDatagram(R"({"command":"modal"})", QHostAddress(QHostAddress::LocalHost), link.localPort());
    // Two objects in one datagram are refused as a whole; the first is not taken on its own.
    copies.send(2, link.localPort(), R"({"command":"modal"}{"command":"noModal"})");
    copies.send(1, link.localPort(), "not json");
    copies.send(3, link.localPort(), R"({"command":"noModal"})");

    QTRY_COMPARE(received.count(), 1);
    // QTRY_COMPARE returns as soon as the count reaches 1, so this extra wait gives a wrongly
    // accepted datagram time to raise it to 2.
    QTest::qWait(50);
    QCOMPARE(received.count(), 1);
    // The message itself carries no index; the 3 can only come from the sender's port.
    QCOMPARE(received.at(0).at(0).toInt(), 3);
    QCOMPARE(received.at(0).at(1).toJsonObject().value("command").toString(), QString("noModal"));
}

void TstShell::linkBroadcastsToEveryCopyInOrder()
{
    ShellLink link;
    QVERIFY(link.bind());
    FakeCopies copies;
    link.setChildPorts({copies.port(0), copies.port(1), copies.port(2), copies.port(3)});
    const QJsonObject message{{"command", "language"}, {"param", QJsonObject{{"index", 1}}}};
    link.broadcast(message);
    // Comparing with a list of one also catches a copy that is sent the message twice.
    for (int i = 0; i < MainWindow::kCopyCount; ++i)
        QCOMPARE(copies.received(i, i == 0 ? 60 : 0), QList<QByteArray>{Command::serialise(message)});
}

void TstShell::publishingClearsKeysOfEarlierRun()
{
    const QString path = config().sharedSettingsPath;
    {
        // The inner scope matters: QSettings writes its values when it is destroyed, so they are
        // in the file before publishing starts.
        QSettings stale(path, QSettings::IniFormat);
        stale.setValue("Port/childProcessPort_1", 4711);
        stale.setValue("WindowId/windowId_1", 99);
        stale.setValue("Other/key", 1);
    }
    SharedSettings shared(path);
    QVERIFY(shared.publishShellPort(50123));

    QSettings onDisk(path, QSettings::IniFormat);
    // The whole file is cleared, not just the keys of the link: the unrelated "Other/key" has to
    // go as well.
    QCOMPARE(onDisk.allKeys(), QStringList{"Port/mainProcessPort"});
    QCOMPARE(onDisk.value("Port/mainProcessPort").toInt(), 50123);

    QElapsedTimer deadline;
    deadline.start();
    // With a deadline of 0 there is no time for anything to appear, so only a leftover port 4711
    // and window id 99 could make this succeed.
    QVERIFY(!shared.waitForCopy(1, deadline, StartupTimings{0, 0, 10, 0}));
}

// All copies share one clock. Copy 1 uses about 300 of the 400 ms, which leaves about 100 ms for
// copy 2.
void TstShell::pollSharesOneDeadline()
{
    const QString path = config().sharedSettingsPath;
    SharedSettings shared(path);
    QVERIFY(shared.publishShellPort(1));
    const StartupTimings timings{0, 0, 20, 400};

    // Started once and passed to both waits; restarting it in between would give copy 2 a full 400
    // ms.
    QElapsedTimer deadline;
    deadline.start();
    // Copy 1 publishes late, after most of the shared time.
    std::thread copyOne([path] {
        // The path is captured by value, so the thread works on its own string while the main
        // thread is polling the file.
        QThread::msleep(300);
        QSettings copy(path, QSettings::IniFormat);
        copy.setValue("Port/childProcessPort_1", 40001);
        copy.setValue("WindowId/windowId_1", 7);
    });
    QVERIFY(shared.waitForCopy(1, deadline, timings));
    copyOne.join();
    QCOMPARE(shared.childPort(1), quint16(40001));
    QCOMPARE(shared.windowId(1), qint64(7));

    // Copy 2 never publishes: it gets only what is left of the deadline, then one last look.
    QElapsedTimer copyTwoWait;
    copyTwoWait.start();
    QVERIFY(!shared.waitForCopy(2, deadline, timings));
    // The limit of 300 ms lies between the roughly 100 ms that are left and the 400 ms a deadline
    // of its own would take, with room for a slow machine.
    QVERIFY2(copyTwoWait.elapsed() < 300, "copy 2 must not get a deadline of its own");
    // A copy that has published nothing has window id -1.
    QCOMPARE(shared.windowId(2), qint64(-1));
}

void TstShell::readsTestTimingsOnlyWhenWellFormed_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<int>("settleMs");
    QTest::addColumn<int>("deadlineMs");
    // The defaults: 5000 ms to settle and 60000 ms for the deadline. The malformed rows below must
    // give exactly these again.
    QTest::newRow("unset") << QByteArray() << 5000 << 60000;
    // The second number is the settle time and the fourth the deadline, so the values 200 and 3000
    // are picked out of "100,200,10,3000".
    QTest::newRow("all four") << QByteArray("100,200,10,3000") << 200 << 3000;
    QTest::newRow("too few") << QByteArray("100,200") << 5000 << 60000;
    // One bad number discards all four: the valid 3000 at the end is not used either.
    QTest::newRow("not a number") << QByteArray("100,x,10,3000") << 5000 << 60000;
    QTest::newRow("negative") << QByteArray("100,-1,10,3000") << 5000 << 60000;
}

void TstShell::readsTestTimingsOnlyWhenWellFormed()
{
    QFETCH(QByteArray, variable);
    QFETCH(int, settleMs);
    QFETCH(int, deadlineMs);
    // The "unset" row leaves the variable absent instead of setting it to an empty value.
    if (!variable.isEmpty())
        qputenv("ZENTOSHELL_TEST_TIMINGS", variable);
    const StartupTimings timings = StartupTimings::fromEnvironment();
    QCOMPARE(timings.settleMs, settleMs);
    QCOMPARE(timings.deadlineMs, deadlineMs);
}

// Plays a chain of restarting shells inside one process: each turn puts the attempt number into
// the environment, as a parent would for its child, and then reads it back as that child.
void TstShell::boundsRestarts()
{
    // Without the variable this is a first start, attempt 0.
    QCOMPARE(RestartPolicy::takeCurrentAttempt(), 0);
    int attempt = 0;
    int restarts = 0;
    while (RestartPolicy::mayRestart(attempt)) {
        const QProcessEnvironment next = RestartPolicy::environmentForNextAttempt(attempt);
        // Only this one variable is carried over, since the rest of the environment is the
        // process's own anyway.
        qputenv("ZENTOSHELL_RESTART_ATTEMPT", next.value("ZENTOSHELL_RESTART_ATTEMPT").toLocal8Bit());
        attempt = RestartPolicy::takeCurrentAttempt();
        // Reading the number also removes it, so programs started later do not inherit it.
        QVERIFY(qgetenv("ZENTOSHELL_RESTART_ATTEMPT").isEmpty());
        // Checked inside the loop so that a policy that never says no fails the test instead of
        // running forever.
        QVERIFY(++restarts <= RestartPolicy::kMaxRestarts);
    }
    QCOMPARE(restarts, RestartPolicy::kMaxRestarts);
}

// Both guards live in the same process, so the block must keep guard objects apart and not just
// processes. The last check shows that release() frees it while the first guard still exists.
void TstShell::guardKeepsSecondShellOut()
{
    InstanceGuard first;
    QVERIFY(first.acquire());
    InstanceGuard second;
    QVERIFY(!second.acquire());
    first.release();
    QVERIFY(second.acquire());
}

void TstShell::guardRecoversBlockOfCrashedShell()
{
    QProcess crashed;
    crashed.start(QStringLiteral(ZENTO_TEST_COPY_PROGRAM), {"--hold-shared-memory"});
    QVERIFY(crashed.waitForReadyRead(5000));
    // The program prints "ready" only after it has created the block, so the guard below cannot
    // get there first.
    QCOMPARE(crashed.readLine().trimmed(), QByteArray("ready"));

    InstanceGuard whileAlive;
    // This guard stays alive until the end of the test, so the final acquire() also shows that a
    // refused guard does not keep the block in use.
    QVERIFY(!whileAlive.acquire());

    // kill() sends SIGKILL, which leaves the program no chance to tidy up; its System V objects
    // stay behind as after a crash.
    crashed.kill();
    QVERIFY(crashed.waitForFinished(5000));
    InstanceGuard afterCrash;
    QVERIFY(afterCrash.acquire());
}

namespace {
// A starting shell's take on the instance block, as user `uid` (-1: this
// process's own), with `tmp` as the temporary folder.
std::unique_ptr<QProcess> startAsUser(int uid, const QString &tmp, const QString &program,
                                      const QStringList &arguments = QStringList())
{
    // The process is only started here; outcomeOf() does the waiting, which lets a test have two
    // of them race. The caller owns it, and destroying a QProcess kills a program that is still
    // running, so a failed check leaves none behind.
    auto probe = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The block's key files lie in the temporary folder, so processes meet over a block only if
    // they are given the same one. HOME moves too, since a bare user id has no home of its own.
    environment.insert("TMPDIR", tmp);
    environment.insert("HOME", tmp);
    probe->setProcessEnvironment(environment);
    // Error output goes straight to the test's own, which keeps the answer lines on standard
    // output unmixed.
    probe->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (uid < 0) {
        probe->start(program, arguments);
    } else {
        const QString id = QString::number(uid);
        // Dropping the supplementary groups matters as much as the ids: with root's groups the
        // program could still get at files and objects a plain user may not.
        probe->start("setpriv", QStringList{"--reuid=" + id, "--regid=" + id, "--clear-groups", program} + arguments);
    }
    return probe;
}

std::unique_ptr<QProcess> startGuardProbe(int uid, const QString &tmp)
{
    return startAsUser(uid, tmp, QStringLiteral(ZENTO_GUARD_PROBE_PROGRAM));
}

// The System V key the toolkit gives the key file at path.
key_t toolkitKeyOf(const QString &path)
{
    // ftok() builds the key from the file's inode and device and the letter, so the file must
    // still exist, and a file created anew under the same name can have another key.
    return ::ftok(QFile::encodeName(path).constData(), 'Q');
}

// The files in folder owned by user uid: a killed holder's key files.
QStringList filesOf(uid_t uid, const QString &folder)
{
    QStringList files;
    // Hidden and special files are included so that no key file is missed whatever its name or
    // kind. Files of this process's own user in the same folder are dropped by the owner check.
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (file.ownerId() == uid)
            files << file.absoluteFilePath();
    }
    return files;
}

// Removes the semaphores and segments that user uid created under the keys of
// its files in folder: what its killed holders left behind. Objects of others
// that happen to share a key are left alone.
void removeLeftoversOf(uid_t uid, const QString &folder)
{
    // On Linux the caller of semctl() has to define this union itself; no header provides it.
    union SemaphoreArgument {
        int value;
        semid_ds *status;
    };
    // The keys are worked out from the files, so this has to run while the folder still exists.
    for (const QString &file : filesOf(uid, folder)) {
        const key_t key = toolkitKeyOf(file);
        // Size 0 and no creation flag make this a pure lookup: it gives -1 when nothing has the
        // key and never makes a new object.
        const int semaphore = ::semget(key, 0, 0);
        semid_ds semaphoreStatus{};
        SemaphoreArgument argument;
        argument.status = &semaphoreStatus;
        // The order of the conditions counts: the status is filled in only by a successful
        // IPC_STAT, so the creator is compared last.
        if (semaphore >= 0 && ::semctl(semaphore, 0, IPC_STAT, argument) == 0 && semaphoreStatus.sem_perm.cuid == uid)
            ::semctl(semaphore, 0, IPC_RMID);
        const int segment = ::shmget(key, 0, 0);
        shmid_ds segmentStatus{};
        // Removal only marks a segment; the kernel frees it when the last process has detached.
        if (segment >= 0 && ::shmctl(segment, IPC_STAT, &segmentStatus) == 0 && segmentStatus.shm_perm.cuid == uid)
            ::shmctl(segment, IPC_RMID, nullptr);
    }
}

// Another user needs another user id: setpriv runs a program as a bare uid
// with no account behind it, which only root may do (as in CI).
#define SKIP_UNLESS_OTHER_USERS_CAN_RUN()                                                 \
    do {                                                                                  \
        if (::geteuid() != 0)                                                             \
            QSKIP("needs root to run a user's shell under another uid (setpriv)");        \
        if (QStandardPaths::findExecutable("setpriv").isEmpty())                          \
            QSKIP("needs setpriv (util-linux) to run a user's shell under another uid");  \
    } while (false)

// A temporary folder every user may write to, as /tmp is.
bool makeSharedByAllUsers(const QTemporaryDir &folder)
{
    // Mode 01777 lets everyone create files, while the sticky bit keeps users from deleting each
    // other's. QTemporaryDir makes its folder for the owner alone, so the other user could not
    // enter without this.
    return folder.isValid() && ::chmod(QFile::encodeName(folder.path()).constData(), 01777) == 0;
}

// A user id of this run's own: two runs at once must not share the other
// user, whose block is keyed by the uid alone.
int otherUserOfThisRun()
{
    // Gives an id from 54321 to 64320; process 123456, for example, gets 54321 + 3456 = 57777.
    return 54321 + int(QCoreApplication::applicationPid() % 10000);
}

// Waits for the first full line or for the end of the process, at most 10 seconds. A program that
// answers and exits at once still counts as having answered, because its line stays in the buffer.
// Only one line is taken, so later output can be read afterwards.
QByteArray outcomeOf(QProcess &probe)
{
    if (!QTest::qWaitFor([&probe] { return probe.canReadLine() || probe.state() == QProcess::NotRunning; }, 10000))
        return "no answer";
    return probe.canReadLine() ? probe.readLine().trimmed() : QByteArray("ended: ") + probe.readAll();
}

// Waits for the end as well: until the process is gone it is still attached, and the next probe
// would rightly report "running".
void killProbe(QProcess &probe)
{
    probe.kill();
    probe.waitForFinished(5000);
}
} // namespace

void TstShell::guardKeepsUsersApart()
{
    SKIP_UNLESS_OTHER_USERS_CAN_RUN();
    const int OtherUid = otherUserOfThisRun();

    // One temporary folder for both users, as /tmp is.
    QTemporaryDir shared(QStringLiteral("/tmp/zento-users-XXXXXX"));
    // Also the reason for a folder of its own instead of m_dir, which the other user may not
    // enter.
    QVERIFY(makeSharedByAllUsers(shared));
    // Killed shells leave their objects; a failed check leaves its shells to be killed.
    const auto leftovers = qScopeGuard([&] { removeLeftoversOf(uid_t(OtherUid), shared.path()); });

    // Both users start at once: each gets a block of their own.
    auto mine = startGuardProbe(-1, shared.path());
    auto theirs = startGuardProbe(OtherUid, shared.path());
    // Both probes are already running when the first answer is awaited, so neither start is held
    // back for the other.
    QCOMPARE(outcomeOf(*mine), QByteArray("acquired"));
    QCOMPARE(outcomeOf(*theirs), QByteArray("acquired"));

    // A second shell of the same user still ends, for either user.
    auto mySecond = startGuardProbe(-1, shared.path());
    auto theirSecond = startGuardProbe(OtherUid, shared.path());
    QCOMPARE(outcomeOf(*mySecond), QByteArray("running"));
    QCOMPARE(outcomeOf(*theirSecond), QByteArray("running"));

    // A killed shell's leftovers block neither the other user nor its own.
    killProbe(*mine);
    auto theirThird = startGuardProbe(OtherUid, shared.path());
    // Still "running" after the test's own user lost its shell: the crash of one user's shell must
    // not free or damage the other's block.
    QCOMPARE(outcomeOf(*theirThird), QByteArray("running"));
    killProbe(*theirs);
    auto theirAfterKill = startGuardProbe(OtherUid, shared.path());
    auto mineAfterKill = startGuardProbe(-1, shared.path());
    // Now both users' first shells are dead, and each new start has to recover its own user's
    // leftovers.
    QCOMPARE(outcomeOf(*theirAfterKill), QByteArray("acquired"));
    QCOMPARE(outcomeOf(*mineAfterKill), QByteArray("acquired"));
    for (QProcess *probe : {theirAfterKill.get(), mineAfterKill.get()}) {
        // End of input is the probe's sign to release the block and return 0. The other exit codes
        // are 1 for "running" and 2 for "failed".
        probe->closeWriteChannel();
        QVERIFY(probe->waitForFinished(5000));
        QCOMPARE(probe->exitCode(), 0);
    }
}

// A block needs two System V objects, a semaphore as its lock and a segment for its data. Each row
// occupies only one kind, so that getting past each is shown separately.
void TstShell::guardPassesOverKeysAnotherUserLeftBehind_data()
{
    QTest::addColumn<bool>("lockTaken");
    QTest::addColumn<bool>("segmentTaken");
    QTest::newRow("lock semaphore") << true << false;
    QTest::newRow("segment") << false << true;
}

void TstShell::guardPassesOverKeysAnotherUserLeftBehind()
{
    // The System V keys of a user's block come from the inode numbers of its
    // key files, which the file system reuses: an object another user (here
    // root) left behind, mode 600, can sit under the key of this user's next
    // key file.
    QFETCH(bool, lockTaken);
    QFETCH(bool, segmentTaken);
    SKIP_UNLESS_OTHER_USERS_CAN_RUN();
    const int User = otherUserOfThisRun();
    QTemporaryDir shared(QStringLiteral("/tmp/zento-users-XXXXXX"));
    QVERIFY(makeSharedByAllUsers(shared));
    // Only objects this test created are noted here; those found already in place are not the
    // test's to remove.
    QVector<int> rootSemaphores;
    QVector<int> rootSegments;
    // Declared after the folder and before the probes, so on any way out the probes are killed
    // first, then the objects are removed, and the key files go last.
    const auto cleanUp = qScopeGuard([&] {
        removeLeftoversOf(uid_t(User), shared.path());
        for (int semaphore : rootSemaphores)
            ::semctl(semaphore, 0, IPC_RMID);
        for (int segment : rootSegments)
            ::shmctl(segment, IPC_RMID, nullptr);
    });

    // A killed shell of the user leaves its key files; root's objects take
    // their keys.
    {
        auto killed = startGuardProbe(User, shared.path());
        // The answer is needed before the kill: only a shell that has acquired the block is sure
        // to have left its key files.
        QCOMPARE(outcomeOf(*killed), QByteArray("acquired"));
        killProbe(*killed);
    }
    // Removes the objects but leaves the files, so their keys are free for root to take below.
    removeLeftoversOf(uid_t(User), shared.path());
    const QStringList keyFiles = filesOf(uid_t(User), shared.path());
    // At least one file for the lock and one for the segment; with fewer, the loop below would
    // leave one kind of key unoccupied.
    QVERIFY2(keyFiles.size() >= 2, qPrintable(keyFiles.join(' ')));
    // A leftover some killed process of root's left under such a key already
    // stands in for root's object as well; only what this test made goes.
    for (const QString &file : keyFiles) {
        // Which file belongs to the lock and which to the segment is not worked out; the object is
        // put under the key of every file.
        const key_t key = toolkitKeyOf(file);
        if (lockTaken) {
            // IPC_EXCL turns an existing object into EEXIST instead of returning its id, so a
            // valid id is always one made here. Mode 0600 is what shuts the other user out.
            const int semaphore = ::semget(key, 1, IPC_CREAT | IPC_EXCL | 0600);
            QVERIFY2(semaphore >= 0 || errno == EEXIST, std::strerror(errno));
            if (semaphore >= 0)
                rootSemaphores << semaphore;
        }
        if (segmentTaken) {
            // Has the size of a real block, so that the missing permission is what stands in the
            // user's way and not a wrong size.
            const int segment = ::shmget(key, InstanceGuard::kBlockSize, IPC_CREAT | IPC_EXCL | 0600);
            QVERIFY2(segment >= 0 || errno == EEXIST, std::strerror(errno));
            if (segment >= 0)
                rootSegments << segment;
        }
    }

    // The user's shell starts all the same, and its second start still ends.
    auto shell = startGuardProbe(User, shared.path());
    QCOMPARE(outcomeOf(*shell), QByteArray("acquired"));
    auto second = startGuardProbe(User, shared.path());
    // The second start meets the same occupied keys and must end up at the same block as the
    // first; choosing yet another one would let two shells run.
    QCOMPARE(outcomeOf(*second), QByteArray("running"));

    // Its copies count on its block.
    auto copies = startAsUser(User, shared.path(), QStringLiteral(ZENTO_INSTANCE_CLAIMER),
                              {QString(), "2"});
    // Waiting for "ready" before writing "go" makes sure the program has started and is listening.
    QCOMPARE(outcomeOf(*copies), QByteArray("ready"));
    copies->write("go\n");
    QVERIFY(copies->waitForFinished(10000));
    // Numbers from 1 upwards show that the claims were counted in the shell's new block. The empty
    // last element is what split() leaves after the final line break.
    QCOMPARE(copies->readAll().split('\n'), QList<QByteArray>({"1", "2", ""}));

    shell->closeWriteChannel();
    QVERIFY(shell->waitForFinished(5000));
    QCOMPARE(shell->exitCode(), 0);
}

void TstShell::startsWithBarDisabledUntilCopyReports()
{
    FakeCopies copies;
    WindowWithFakeCopies window(config(), copies);
    QVERIFY(window.init());

    // moreBtn is the exception because it only opens a pop-up and needs no copy to be ready.
    for (const char *name : kModuleButtonNames)
        QCOMPARE(button(&window, name)->isEnabled(), qstrcmp(name, "moreBtn") == 0);
    QVERIFY(button(&window, "helpBtn")->isEnabled());
    for (int n = 1; n <= MainWindow::kCopyCount; ++n)
        QVERIFY(button(&window, QByteArray("connectBtn" + QByteArray::number(n)).constData())->isEnabled());
    QVERIFY(button(&window, "connectBtn1")->isChecked());
    QCOMPARE(window.currentCopy(), 0);
    // isHidden() is used because the window itself has not been shown: isVisible() would be false
    // for every child, whatever its own state.
    for (int i = 0; i < MainWindow::kCopyCount; ++i)
        QVERIFY(window.container(i)->isHidden());
}

// "connect" is left out in just one of these cases: when the click brings a hidden copy forward
// that is already connected. Clicking the button of the copy on show asks for it again.
void TstShell::deviceButtonChoosesCopyAndAsksForItsStates_data()
{
    QTest::addColumn<bool>("alreadyShown");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("expectConnect");
    QTest::newRow("hidden, not connected") << false << false << true;
    QTest::newRow("hidden, connected") << false << true << false;
    QTest::newRow("already shown, connected") << true << true << true;
}

void TstShell::deviceButtonChoosesCopyAndAsksForItsStates()
{
    QFETCH(bool, alreadyShown);
    QFETCH(bool, connected);
    QFETCH(bool, expectConnect);

    FakeCopies copies;
    WindowWithFakeCopies window(config(), copies);
    QVERIFY(window.init());
    window.show();
    const int chosen = 2;
    if (connected) {
        copies.send(chosen, window.shellPort(), R"({"command":"connectState","param":{"connected":true,"deviceIndex":2}})");
        // The state has to be recorded before the click, and nothing visible is waited for here,
        // so the event loop simply gets some time.
        QTest::qWait(60);
    }
    if (alreadyShown) {
        // The first click brings the copy to the front; its messages are drained so that only
        // those of the second click are compared.
        button(&window, "connectBtn3")->click();
        copies.drain();
    }

    button(&window, "connectBtn3")->click();

    QList<QByteArray> expected{Command::btnStates()};
    if (expectConnect)
        expected.append(Command::connect());
    // The order is part of the check: states first, then the optional "connect", then the new
    // current index.
    expected.append(Command::curProcessIndex(chosen));
    QCOMPARE(copies.received(chosen), expected);
    // The other copies are told which one is current and get nothing else.
    for (int other : {0, 1, 3})
        QCOMPARE(copies.received(other, 0), QList<QByteArray>{Command::curProcessIndex(chosen)});
    QCOMPARE(window.currentCopy(), chosen);
    for (int i = 0; i < MainWindow::kCopyCount; ++i)
        QCOMPARE(window.container(i)->isHidden(), i != chosen);
}

// Three reports in turn: a full one from the current copy, one from another copy, and one with
// short arrays.
void TstShell::mirrorsOnlyTheCurrentCopysStates()
{
    FakeCopies copies;
    WindowWithFakeCopies window(config(), copies);
    QVERIFY(window.init());
    auto *startLabel = window.findChild<QLabel *>("startLab");
    auto *storeStartLabel = window.findChild<QLabel *>("storeStartLab");

    // Copy 0 is current from the start: its report drives the bar.
    copies.send(0, window.shellPort(), buttonStates(0, {0, 6, 9, 25}, {0, 6, 9}));
    QTRY_VERIFY(button(&window, "numericBtn")->isEnabled());
    QVERIFY(button(&window, "startBtn")->isChecked());
    QVERIFY(button(&window, "motorBtn")->isEnabled());
    QVERIFY(!button(&window, "waveBtn")->isEnabled());
    // Enabled at the start, but position 18 is not in this report, so from now on the report
    // decides for this button as well.
    QVERIFY(!button(&window, "moreBtn")->isEnabled());
    // The label follows the checked state: position 0 checked turns "Start" into "Hold", and
    // position 6 does the same for "Pause".
    QCOMPARE(startLabel->text(), QString("Hold"));
    QCOMPARE(storeStartLabel->text(), QString("Pause"));

    // Another copy's report changes nothing.
    copies.send(1, window.shellPort(), buttonStates(1, {10}, {}));
    // Nothing is expected to change, so there is no condition to wait for, only time for the
    // datagram to be read.
    QTest::qWait(80);
    QVERIFY(button(&window, "numericBtn")->isEnabled());
    QVERIFY(!button(&window, "waveBtn")->isEnabled());

    // Short arrays leave the missing positions disabled and unchecked.
    copies.send(0, window.shellPort(), buttonStates(0, {1, 2}, {2}, 3));
    // Waits for something only the short report turns on; numericBtn, position 9, lies beyond its
    // three entries and must have gone off.
    QTRY_VERIFY(button(&window, "singleBtn")->isEnabled());
    QVERIFY(!button(&window, "numericBtn")->isEnabled());
    QVERIFY(!button(&window, "startBtn")->isChecked());
    QCOMPARE(startLabel->text(), QString("Start"));
    QCOMPARE(window.findChild<QLabel *>("integStartLab")->text(), QString("Hold"));
}

void TstShell::everyBarButtonSendsItsCommandToCurrentCopyOnly()
{
    FakeCopies copies;
    WindowWithFakeCopies window(config(), copies);
    QVERIFY(window.init());
    // Makes copy 1 the current one; a report from it would otherwise be ignored and its buttons
    // stay off.
    button(&window, "connectBtn2")->click();
    QVector<int> all;
    for (int p = 0; p < MainWindow::kModuleButtonCount; ++p)
        all.append(p);
    copies.send(1, window.shellPort(), buttonStates(1, all, {}));
    // A disabled button ignores click(), so the test waits for the last position, 31, before it
    // starts clicking.
    QTRY_VERIFY(button(&window, "replayBtn")->isEnabled());
    // Clears away what choosing the copy sent, so that the list below starts with the first
    // button's command.
    copies.drain();

    // Written out in full because the command is not always the button's name without "Btn":
    // fileManagerBtn sends "filemanager". moreBtn is left out since it sends nothing.
    const QList<QPair<const char *, QByteArray>> expected = {
        {"startBtn", "start"}, {"singleBtn", "single"}, {"integStartBtn", "integStart"},
        {"integStopBtn", "integStop"}, {"integSetBtn", "integSet"}, {"indepIntegSwitchBtn", "indepIntegSwitch"},
        {"storeStartBtn", "storeStart"}, {"storeStopBtn", "storeStop"}, {"storeSetBtn", "storeSet"},
        {"numericBtn", "numeric"}, {"waveBtn", "wave"}, {"vectorBtn", "vector"}, {"barBtn", "bar"},
        {"trendBtn", "trend"}, {"combineBtn", "combine"}, {"iecBtn", "iec"}, {"fftBtn", "fft"},
        {"flickerBtn", "flicker"}, {"printSettingsBtn", "printSettings"}, {"saveBtn", "save"},
        {"measureBtn", "measure"}, {"configureBtn", "configure"}, {"screenshotBtn", "screenshot"},
        {"fileManagerBtn", "filemanager"}, {"motorBtn", "motor"}, {"rawDataBtn", "rawData"},
        {"cycleBtn", "cycle"}, {"xyBtn", "xy"}, {"lvrtBtn", "lvrt"}, {"masterSlaveBtn", "masterSlave"},
        {"replayBtn", "replay"}, {"helpBtn", "help"}};
    QList<QByteArray> sent;
    for (const auto &entry : expected) {
        button(&window, entry.first)->click();
        sent.append(Command::build(QString::fromLatin1(entry.second)));
    }
    // One comparison of the whole list covers content, order and the absence of extra datagrams.
    QCOMPARE(copies.received(1), sent);
    for (int other : {0, 2, 3})
        QVERIFY(copies.received(other, 0).isEmpty());

    // "moreBtn" only opens its pop-up.
    button(&window, "moreBtn")->click();
    QVERIFY(copies.received(1).isEmpty());
}

void TstShell::marksConnectedCopies()
{
    FakeCopies copies;
    WindowWithFakeCopies window(config(), copies);
    QVERIFY(window.init());
    const QString before = button(&window, "connectBtn4")->styleSheet();
    QVERIFY(before.contains("disconnected.png"));

    copies.send(3, window.shellPort(), R"({"command":"connectState","param":{"connected":true,"deviceIndex":3}})");
    // The slash is needed: "disconnected.png" also contains "connected.png", so without it the
    // check would pass before the message arrived.
    QTRY_VERIFY(button(&window, "connectBtn4")->styleSheet().contains("/connected.png"));
    // Index 7 lies outside 0 to 3 and must be ignored, although the copy that sends it exists.
    copies.send(3, window.shellPort(), R"({"command":"connectState","param":{"connected":true,"deviceIndex":7}})");
    copies.send(3, window.shellPort(), R"({"command":"connectState"})"); // acts as copy 0 disconnected
    QTest::qWait(60);
    QVERIFY(button(&window, "connectBtn4")->styleSheet().contains("/connected.png"));
    // All disconnected buttons share one style sheet, so the fourth button's earlier one serves
    // for the first.
    QCOMPARE(button(&window, "connectBtn1")->styleSheet(), before);

    copies.send(3, window.shellPort(), R"({"command":"connectState","param":{"connected":false,"deviceIndex":3}})");
    QTRY_COMPARE(button(&window, "connectBtn4")->styleSheet(), before);
}

// The block is a switch, not a counter: two copies report "modal" and a single "noModal" from a
// third lifts it.
void TstShell::modalCopyBlocksShellInput()
{
    FakeCopies copies;
    WindowWithFakeCopies window(config(), copies);
    QVERIFY(window.init());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAbstractButton *help = button(&window, "helpBtn");

    copies.send(2, window.shellPort(), R"({"command":"modal"})");
    copies.send(1, window.shellPort(), R"({"command":"modal"})");
    QTRY_VERIFY(window.isInputBlocked());
    // Real mouse events are sent because it is input that is blocked; click() would call the
    // button directly and bypass them.
    QTest::mouseClick(help, Qt::LeftButton);
    QTest::mouseClick(button(&window, "connectBtn3"), Qt::LeftButton);
    QCOMPARE(window.currentCopy(), 0);
    // Neither the help command nor the messages of a device change may have reached the current
    // copy.
    QVERIFY(copies.received(0).isEmpty());

    // One "noModal" from any copy lifts the block.
    copies.send(3, window.shellPort(), R"({"command":"noModal"})");
    QTRY_VERIFY(!window.isInputBlocked());
    QTest::mouseClick(help, Qt::LeftButton);
    QCOMPARE(copies.received(0), QList<QByteArray>{Command::help()});
}

void TstShell::languageReachesCopiesAndIsRestoredAtNextStart()
{
    // A copy's message goes on to the copies as it came; the shell keeps only its meaning.
    const QByteArray chinese = R"({"command":"language","param":{"extra":[1,2],"index":2},"what":"ever"})";
    // What is stored is reduced to known fields: index 2 above is kept as 1, and "extra" and
    // "what" are dropped.
    const QByteArray kept = R"({"command":"language","param":{"index":1}})";
    {
        // The scope ends the first window before the second one is built, as a shell that exits
        // and is started again.
        FakeCopies copies;
        WindowWithFakeCopies window(config(), copies);
        QVERIFY(window.init());
        copies.send(1, window.shellPort(), chinese);
        QTRY_COMPARE(window.findChild<QLabel *>("waveLab")->text(), QString::fromUtf8("波形"));
        QCOMPARE(window.findChild<QLabel *>("motorLab")->text(), QString::fromUtf8("电机"));
        // The sender, copy 1, gets its own message back too, byte for byte with the unknown
        // fields.
        for (int i = 0; i < MainWindow::kCopyCount; ++i)
            QCOMPARE(copies.received(i, i == 0 ? 60 : 0), QList<QByteArray>{chinese});
        QCOMPARE(QSettings(config().shellSettingsPath, QSettings::IniFormat).value("Language").toByteArray(), kept);

        // A message without an index selects the default language, and even this is passed on just
        // as it came.
        copies.send(1, window.shellPort(), R"({"command":"language"})");
        QTRY_COMPARE(window.findChild<QLabel *>("waveLab")->text(), QString("Wave"));
        QCOMPARE(copies.received(0), QList<QByteArray>{R"({"command":"language"})"});
        // Switches back so that the value on disk at the end of this scope is the one the second
        // window has to restore.
        copies.send(1, window.shellPort(), chinese);
        QTRY_COMPARE(window.findChild<QLabel *>("waveLab")->text(), QString::fromUtf8("波形"));
    }
    QVERIFY(qApp->removeTranslator(nullptr) == false);

    FakeCopies copies;
    WindowWithFakeCopies restarted(config(), copies);
    QVERIFY(restarted.init());
    // The labels are translated by init() alone; no copy has sent a message to this window.
    QCOMPARE(restarted.findChild<QLabel *>("trendLab")->text(), QString::fromUtf8("趋势"));
    // The replay uses the stored, reduced form and not the message the copy once sent.
    for (int i = 0; i < MainWindow::kCopyCount; ++i)
        QCOMPARE(copies.received(i, i == 0 ? 60 : 0), QList<QByteArray>{kept});
}

void TstShell::storedLanguageIsReplayedOnlyAsTheShellKeepsIt_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("replayed");
    // Only whether the index is zero survives: -5 becomes 1, the wrong command name is replaced
    // and the extra fields vanish.
    QTest::newRow("edited fields") << QByteArray(R"({"command":"other","param":{"index":-5,"x":1},"y":[2]})")
                                   << QByteArray(R"({"command":"language","param":{"index":1}})");
    // Unreadable text counts as index 0, and that default is still sent to the copies.
    QTest::newRow("not JSON") << QByteArray("{oops") << QByteArray(R"({"command":"language","param":{"index":0}})");
    // Valid JSON, but with 4096 characters of padding it is too long; unlike broken text it leads
    // to no replay at all.
    QTest::newRow("oversized") << QByteArray(R"({"command":"language","param":{"index":1},"pad":")")
                                          + QByteArray(4096, 'x') + QByteArray(R"("})")
                               << QByteArray();
}

void TstShell::storedLanguageIsReplayedOnlyAsTheShellKeepsIt()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, replayed);
    // The temporary QSettings object is destroyed at the end of this statement and so writes the
    // value before the window is built.
    QSettings(config().shellSettingsPath, QSettings::IniFormat).setValue("Language", stored);

    FakeCopies copies;
    WindowWithFakeCopies window(config(), copies);
    QVERIFY(window.init());
    // An empty expectation has to be an empty list; a list holding one empty array would stand for
    // one empty datagram.
    const QList<QByteArray> expected = replayed.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{replayed};
    // The wait is longer than elsewhere because in the oversized case silence is the result, and a
    // short wait could miss a late datagram.
    for (int i = 0; i < MainWindow::kCopyCount; ++i)
        QCOMPARE(copies.received(i, i == 0 ? 200 : 0), expected);
}

void TstShell::forwardsMasterSlaveStateToAllCopies()
{
    FakeCopies copies;
    WindowWithFakeCopies window(config(), copies);
    QVERIFY(window.init());
    const QByteArray state = R"({"command":"masterSlaveState"})";
    copies.send(2, window.shellPort(), state);
    // Copy 2, the sender, is among the receivers.
    for (int i = 0; i < MainWindow::kCopyCount; ++i)
        QCOMPARE(copies.received(i, i == 0 ? 100 : 0), QList<QByteArray>{state});
}

void TstShell::failsWhenCopyProgramIsMissing()
{
    // The plain MainWindow, so init() goes through the real launch.
    MainWindow window(config());
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!window.init());
    // Allows one start wait of 100 ms plus 2 seconds for a slow machine; a failed first start must
    // not be followed by the other waits.
    QVERIFY(clock.elapsed() < config().timings.processStartMs + 2000);
    QVERIFY(window.copyProcessIds().isEmpty());
    // The port was published before the first start was tried.
    QVERIFY(QSettings(config().sharedSettingsPath, QSettings::IniFormat).value("Port/mainProcessPort").toInt() > 0);
    // Only the beginning is compared, since the text after the program's path comes from the
    // system and varies.
    QVERIFY2(window.startFailure().startsWith("Copy 1 of Zento View could not be started: " + config().childProgram),
             qPrintable(window.startFailure()));
}

// Returns the script's path, or an empty string when it cannot be written or made executable;
// callers check for that before they start it.
QString TstShell::copyScript(const QString &name, const QByteArray &body) const
{
    const QString path = m_dir.filePath(name);
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate) || script.write("#!/bin/sh\n" + body + '\n') < 0)
        return QString();
    // Closing flushes the text, and Linux also refuses to run a file that is still open for
    // writing.
    script.close();
    return QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner) ? path : QString();
}

void TstShell::namesTheCopyThatDidNotStartInTime()
{
    // A program that runs but never reports, as a copy stuck in its start-up would.
    ShellConfig silent = config();
    // With exec the sleep takes over the shell's process, so ending the copy ends it too and no
    // sleeping child is left behind.
    silent.childProgram = copyScript("silent-copy", "exec sleep 600");
    QVERIFY(!silent.childProgram.isEmpty());
    // Starting may be slow on a busy machine; only the report deadline counts here.
    silent.timings.processStartMs = 20000;
    MainWindow window(silent);
    QVERIFY(!window.init());
    // Copy 1 is named because it is waited for first; the 0.2 s are the 200 ms deadline from
    // config().
    QCOMPARE(window.startFailure(), QString("Copy 1 of Zento View did not start in time (0.2 s)."));
}

// A copy that ends at once (a stored setting that kills it, say) is named with
// how it ended, not blamed for slowness, and without waiting out the deadline.
void TstShell::namesHowACopyEndedDuringItsStart_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("cause");
    QTest::newRow("exit code") << QByteArray("exit 3") << "exit code 3";
    // Even a clean exit is a failure here, since a copy has to keep running.
    QTest::newRow("exit code 0") << QByteArray("exit 0") << "exit code 0";
    // $$ is the script's own process id, so the copy itself dies by the signal: 11 for SEGV and 6
    // for ABRT.
    QTest::newRow("segmentation fault") << QByteArray("kill -SEGV $$") << "ended by signal 11";
    QTest::newRow("aborted") << QByteArray("kill -ABRT $$") << "ended by signal 6";
}

void TstShell::namesHowACopyEndedDuringItsStart()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, cause);
    ShellConfig ending = config();
    ending.childProgram = copyScript("ending-copy", script);
    QVERIFY(!ending.childProgram.isEmpty());
    ending.timings.processStartMs = 20000;
    // Far beyond the time the test may take: only the copy's end can stop the wait.
    ending.timings.deadlineMs = 600000;
    MainWindow window(ending);
    QVERIFY(!window.init());
    // Any of the four may be the first seen to end.
    const QRegularExpression expected(QStringLiteral("^Copy [1-4] of Zento View ended during its start \\(%1\\)\\.$")
                                          .arg(QRegularExpression::escape(cause)));
    // The message is passed as the failure text because a failed match alone would not show what
    // the window said.
    QVERIFY2(expected.match(window.startFailure()).hasMatch(), qPrintable(window.startFailure()));
}

void TstShell::keepsDraggedWindowReachable_data()
{
    QTest::addColumn<QRect>("moved");
    QTest::addColumn<QPoint>("expectedTopLeft");
    const QRect available(0, 0, 1920, 1040);
    Q_UNUSED(available)
    QTest::newRow("inside") << QRect(100, 100, 400, 300) << QPoint(100, 100);
    // QRect's right edge is left + width - 1, so a 400 wide window at 10 - 399 = -389 ends at x =
    // 10 and can still be grabbed.
    QTest::newRow("far left") << QRect(-2000, 100, 400, 300) << QPoint(10 - 399, 100);
    // The last column on screen is 1919; a left edge at 1909 keeps the same strip visible on this
    // side.
    QTest::newRow("beyond right") << QRect(1915, 100, 400, 300) << QPoint(1919 - 10, 100);
    // The same for the height: 10 - 299 = -289 puts the bottom edge of a 300 high window at y =
    // 10.
    QTest::newRow("above top") << QRect(100, -900, 400, 300) << QPoint(100, 10 - 299);
    // The usable area ends at row 1039, above the task bar, so the top edge is brought back from
    // 1035 to 1029.
    QTest::newRow("below task bar") << QRect(100, 1035, 400, 300) << QPoint(100, 1039 - 10);
}

void TstShell::keepsDraggedWindowReachable()
{
    QFETCH(QRect, moved);
    QFETCH(QPoint, expectedTopLeft);
    const QRect result = FramelessHelper::keepReachable(moved, QRect(0, 0, 1920, 1040));
    QCOMPARE(result.topLeft(), expectedTopLeft);
    // The window may only be moved, never resized, to stay reachable.
    QCOMPARE(result.size(), moved.size());
}

void TstShell::maximiseDropsTheBorderAndRestoreBringsItBack()
{
    FakeCopies copies;
    WindowWithFakeCopies window(config(), copies);
    QVERIFY(window.init());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *titleBar = window.findChild<TitleBar *>("titleBar");
    QLayout *border = window.centralWidget()->layout();
    QCOMPARE(window.getTitleBarHeight(), 30);
    QCOMPARE(window.windowTitle(), QString("Zento Viewer"));

    // Row 15 is the middle of the title bar's 30 rows.
    QTest::mouseDClick(titleBar, Qt::LeftButton, {}, QPoint(200, 15));
    QTRY_VERIFY(window.isMaximized());
    // The border is nothing but the layout's margin: 1 pixel on each side normally and 0 when
    // maximised, so the content reaches the screen's edge.
    QCOMPARE(border->contentsMargins(), QMargins(0, 0, 0, 0));
    // The picture stands for the state the window is in: max.png while maximised and normal.png
    // after restoring.
    QVERIFY(button(&window, "maxBtn")->styleSheet().contains("max.png"));

    button(&window, "maxBtn")->click();
    QTRY_VERIFY(!window.isMaximized());
    QCOMPARE(border->contentsMargins(), QMargins(1, 1, 1, 1));
    QVERIFY(button(&window, "maxBtn")->styleSheet().contains("normal.png"));
}

void TstShell::dragsOnlyByTheTitleBand_data()
{
    QTest::addColumn<int>("pressY");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("moves");
    // The band is 30 rows high, so its rows run from 0 to 29, and 30 is the first row that must
    // not drag.
    QTest::newRow("last row of the band") << 29 << false << true;
    QTest::newRow("first row below it") << 30 << false << false;
    QTest::newRow("maximised window") << 10 << true << false;
}

void TstShell::dragsOnlyByTheTitleBand()
{
    QFETCH(int, pressY);
    QFETCH(bool, maximised);
    QFETCH(bool, moves);

    FakeCopies copies;
    WindowWithFakeCopies window(config(), copies);
    QVERIFY(window.init());
    window.setGeometry(200, 150, 1402, 842);
    maximised ? window.showMaximized() : window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Read only after the window is exposed, since the window system may have placed it somewhere
    // other than asked.
    const QPoint before = window.geometry().topLeft();

    // Straight to the window, as presses that its children do not accept arrive there.
    const QPoint press(300, pressY);
    QMouseEvent down(QEvent::MouseButtonPress, press, window.mapToGlobal(press), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &down);
    const QPoint target = press + QPoint(40, 25);
    // The screen position is worked out before the window reacts, so it lies exactly (40, 25) from
    // the press.
    QMouseEvent move(QEvent::MouseMove, target, window.mapToGlobal(target), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
    // If the window has moved, the same local point now maps to a screen position shifted by that
    // move; the release must not cause a second one.
    QMouseEvent up(QEvent::MouseButtonRelease, target, window.mapToGlobal(target), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(&window, &up);

    QCOMPARE(window.geometry().topLeft(), moves ? before + QPoint(40, 25) : before);
}

void TstShell::pressOnMorePopupUnchecksMoreButton()
{
    FakeCopies copies;
    WindowWithFakeCopies window(config(), copies);
    QVERIFY(window.init());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAbstractButton *more = button(&window, "moreBtn");
    // The motor button sits inside the pop-up, so its top-level window is the pop-up itself.
    QWidget *popup = button(&window, "motorBtn")->window();

    QTest::mouseClick(more, Qt::LeftButton);
    QVERIFY(popup->isVisible());
    QVERIFY(more->isChecked());
    // Expected 27 pixels to the left of the button's top left corner and 37 below it, in screen
    // coordinates.
    const QPoint expected = more->mapToGlobal(QPoint(0, 0)) + QPoint(-27, 37);
    QCOMPARE(popup->pos(), expected);

    // A press on the pop-up's own surface, near its corner, releases the button's checked state
    // but leaves the pop-up open.
    QTest::mousePress(popup, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!more->isChecked());
    QVERIFY(popup->isVisible());
    QTest::mouseRelease(popup, Qt::LeftButton, {}, QPoint(5, 5));
    popup->hide();
}

// Creates the application object before the TstShell, so widgets and sockets can be used in every
// slot.
QTEST_MAIN(TstShell)
#include "tst_shell.moc"
