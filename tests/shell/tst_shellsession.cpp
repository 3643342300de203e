// The shell with four real copy processes (stand-ins) embedded through X11,
// then the installed zentoshell program: which processes it ends, and how it
// gives up when it cannot start its copies. Needs a display
// (ZENTO_X11_DISPLAY, started by scripts/test.sh); skips without one, or
// fails when the run requires it (ZENTO_X11_REQUIRED).
#include "AppHelper.h"
#include "InstanceGuard.h"
#include "MainWindow.h"
#include "RestartPolicy.h"
#include "ShellResources.h"
#include "ShellTestSupport.h"
#include "X11Windows.h"
#include "ZentoPaths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QSharedMemory>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>

namespace {
const int kCopies = MainWindow::kCopyCount;
const int kLongWaitMs = 20000;
}

class TstShellSession : public QObject
{
    Q_OBJECT
public:
    TstShellSession(const QString &folder, bool haveDisplay) : m_folder(folder), m_haveDisplay(haveDisplay) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void startsFourNumberedCopiesAndShowsEachOnce();
    void embedsEachCopyInItsCell();
    void deviceButtonDrivesTheCurrentCopyOnly();
    void secondShellExitsAndLeavesFirstUntouched();
    void copyDyingWhileModalReleasesTheShell();
    void closingTheShellEndsItsCopies();
    void installedShellEndsOnlyItsOwnCopies_data();
    void installedShellEndsOnlyItsOwnCopies();
    void failedStartRestartsThreeTimesThenTellsTheUser();
    void unusableBlockIsReportedToTheUser();

private:
    QStringList commandsOf(int instance) const;
    qint64 pidOf(int instance) const;
    QAbstractButton *button(const char *name) const;
    void saveScreenshot();
    QString installShell(const QString &folder, bool withCopy) const;

    QString m_folder;
    bool m_haveDisplay;
    QString m_copyProgram;
    InstanceGuard m_guard;
    std::unique_ptr<MainWindow> m_window;
    QList<QWidget *> m_shownCells;
};

void TstShellSession::initTestCase()
{
    ZENTO_REQUIRE_X11_DISPLAY(m_haveDisplay);
    ShellResources::init();
    AppHelper::loadStyleSheet();
    m_copyProgram = QStringLiteral(ZENTO_TEST_COPY_PROGRAM);
    const QByteArray refusal = refusalOf(m_guard);
    QVERIFY2(refusal.isEmpty(), refusal.constData());

    ShellConfig config;
    config.childProgram = m_copyProgram;
    config.sharedSettingsPath = ZentoPaths::sharedSettingsFile();
    config.shellSettingsPath = m_folder + "/shell.ini";
    config.timings = StartupTimings{3000, 300, 50, kLongWaitMs};
    m_window = std::make_unique<MainWindow>(config);
    QVERIFY2(m_window->init(), qPrintable(m_window->startFailure()));
    m_window->show();
    m_window->move(0, 0);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TstShellSession::cleanupTestCase()
{
    m_window.reset();
}

QStringList TstShellSession::commandsOf(int instance) const
{
    QFile log(m_folder + QStringLiteral("/copy%1.log").arg(instance));
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList commands = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    commands.removeFirst(); // the "pid" line
    return commands;
}

qint64 TstShellSession::pidOf(int instance) const
{
    QFile log(m_folder + QStringLiteral("/copy%1.log").arg(instance));
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    return log.readLine().trimmed().mid(4).toLongLong();
}

QAbstractButton *TstShellSession::button(const char *name) const
{
    return m_window->findChild<QAbstractButton *>(QLatin1String(name));
}

void TstShellSession::startsFourNumberedCopiesAndShowsEachOnce()
{
    const QList<qint64> started = m_window->copyProcessIds();
    QCOMPARE(started.size(), kCopies);
    QList<qint64> numbered;
    for (int instance = 1; instance <= kCopies; ++instance) {
        QTRY_COMPARE_WITH_TIMEOUT(commandsOf(instance), QStringList{R"({"command":"show"})"}, 5000);
        numbered.append(pidOf(instance));
    }
    QVERIFY(!QFileInfo::exists(m_folder + "/copy5.log"));
    std::sort(numbered.begin(), numbered.end());
    QList<qint64> sortedStarted = started;
    std::sort(sortedStarted.begin(), sortedStarted.end());
    QCOMPARE(numbered, sortedStarted);

    const QVector<quint16> ports = m_window->childPorts();
    QCOMPARE(ports.size(), kCopies);
    for (int i = 0; i < kCopies; ++i) {
        QVERIFY(ports.at(i) != 0);
        QCOMPARE(ports.count(ports.at(i)), 1);
    }
}

void TstShellSession::cleanup()
{
    // What a test showed goes, so that one failure does not fail the next test.
    for (QWidget *cell : qAsConst(m_shownCells))
        cell->hide();
    m_shownCells.clear();
}

void TstShellSession::embedsEachCopyInItsCell()
{
    // All four cells at once, for the picture; in use only one copy shows at a time.
    for (int i = 0; i < kCopies; ++i) {
        m_window->container(i)->show();
        m_shownCells.append(m_window->container(i));
    }

    const QColor expected[kCopies] = {QColor(200, 60, 60), QColor(60, 160, 70), QColor(50, 90, 200),
                                      QColor(210, 160, 40)};
    QScreen *screen = QGuiApplication::primaryScreen();
    for (int i = 0; i < kCopies; ++i) {
        QWidget *cell = m_window->container(i);
        auto seen = [&] {
            const QPoint probe = cell->mapToGlobal(QPoint(8, 8));
            return screen->grabWindow(0, probe.x(), probe.y(), 1, 1).toImage().pixelColor(0, 0);
        };
        auto close = [&expected, i](const QColor &colour) {
            return qAbs(colour.red() - expected[i].red()) < 16 && qAbs(colour.green() - expected[i].green()) < 16
                && qAbs(colour.blue() - expected[i].blue()) < 16;
        };
        // The copy paints once its window is mapped in the cell.
        QTRY_VERIFY2_WITH_TIMEOUT(close(seen()), qPrintable(QStringLiteral("cell %1 shows %2").arg(i).arg(seen().name())),
                                  kLongWaitMs);
    }
    saveScreenshot();
    // Copies 1 and 2 on top, 3 and 4 below.
    QCOMPARE(m_window->container(0)->y(), m_window->container(1)->y());
    QVERIFY(m_window->container(2)->y() > m_window->container(0)->y());
    QVERIFY(m_window->container(1)->x() > m_window->container(0)->x());
}

void TstShellSession::saveScreenshot()
{
    const QString folder = qEnvironmentVariable("ZENTO_BIN_DIR", QDir::currentPath()) + "/..";
    const QRect frame = m_window->frameGeometry();
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(),
                                                                          frame.width(), frame.height());
    const QString path = QDir(folder).absoluteFilePath("shell-screenshot.png");
    QVERIFY(picture.save(path));
    qInfo() << "screenshot:" << path;
}

void TstShellSession::deviceButtonDrivesTheCurrentCopyOnly()
{
    for (int instance = 1; instance <= kCopies; ++instance)
        QTRY_VERIFY(!commandsOf(instance).isEmpty());
    QTest::mouseClick(button("connectBtn2"), Qt::LeftButton);

    QTRY_COMPARE(commandsOf(2).mid(1), (QStringList{R"({"command":"btnStates"})", R"({"command":"connect"})",
                                                   R"({"command":"curProcessIndex","param":{"index":1}})"}));
    for (int instance : {1, 3, 4})
        QTRY_COMPARE(commandsOf(instance).mid(1), QStringList{R"({"command":"curProcessIndex","param":{"index":1}})"});
    QVERIFY(m_window->container(1)->isVisible());
    QVERIFY(!m_window->container(0)->isVisible());

    // Copy 2's pattern: position p enabled when p % 4 == 1, checked at p == 10. The
    // other copies answered the focus change with their own reports, which must not count.
    QTRY_VERIFY(button("numericBtn")->isEnabled());
    QTest::qWait(200);
    QVERIFY(button("waveBtn")->isChecked());
    QVERIFY(!button("numericBtn")->isChecked());
    QVERIFY(button("singleBtn")->isEnabled());
    QVERIFY(!button("startBtn")->isEnabled());
    QVERIFY(!button("waveBtn")->isEnabled());
    QVERIFY(button("numericBtn")->isEnabled());

    QTest::mouseClick(button("numericBtn"), Qt::LeftButton);
    QTRY_COMPARE(commandsOf(2).last(), QString(R"({"command":"numeric"})"));
    QTest::qWait(100);
    for (int instance : {1, 3, 4})
        QCOMPARE(commandsOf(instance).size(), 2);
}

void TstShellSession::secondShellExitsAndLeavesFirstUntouched()
{
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(environment);
    second.start(qEnvironmentVariable("ZENTO_BIN_DIR") + "/zentoshell", QStringList());
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(qint8(second.exitCode()), qint8(-1));

    for (qint64 pid : m_window->copyProcessIds())
        QVERIFY(processAlive(pid));
    QVERIFY(!QFileInfo::exists(m_folder + "/copy5.log"));
    InstanceGuard third;
    QVERIFY(!third.acquire());
}

void TstShellSession::copyDyingWhileModalReleasesTheShell()
{
    // The stand-in copy answers "help" with "modal", as a copy opening its help dialog would.
    QTest::mouseClick(button("helpBtn"), Qt::LeftButton);
    QTRY_VERIFY(m_window->isInputBlocked());
    QTest::mouseClick(button("connectBtn3"), Qt::LeftButton);
    QCOMPARE(m_window->currentCopy(), 1);

    // Copy 2 (instance 2, whichever process the shell started second) has its instrument.
    m_window->onMessageReceived(1, QJsonDocument::fromJson(
                                       R"({"command":"connectState","param":{"connected":true,"deviceIndex":1}})")
                                       .object());
    QVERIFY(button("connectBtn2")->styleSheet().contains("/connected.png"));

    const qint64 holder = pidOf(2);
    QVERIFY(holder > 0);
    QCOMPARE(::kill(pid_t(holder), SIGKILL), 0);
    QTRY_VERIFY(!m_window->isInputBlocked());
    QTest::mouseClick(button("connectBtn3"), Qt::LeftButton);
    QCOMPARE(m_window->currentCopy(), 2);

    // Its slot, and no other, looks disconnected and tells how the copy ended.
    QTRY_VERIFY(button("connectBtn2")->styleSheet().contains("disconnected.png"));
    QCOMPARE(button("connectBtn2")->toolTip(), QString("Copy 2 of Zento View has ended (ended by signal 9)."));
    for (const char *other : {"connectBtn1", "connectBtn3", "connectBtn4"})
        QVERIFY2(button(other)->toolTip().isEmpty(), other);
}

void TstShellSession::closingTheShellEndsItsCopies()
{
    QList<qint64> pids;
    for (qint64 pid : m_window->copyProcessIds()) {
        if (pid > 0) // the copy killed above has no id any more
            pids.append(pid);
    }
    QCOMPARE(pids.size(), kCopies - 1);
    QTest::mouseClick(m_window->findChild<QAbstractButton *>("closeBtn"), Qt::LeftButton);
    QTRY_VERIFY(!m_window->isVisible());
    m_window.reset();
    for (qint64 pid : pids)
        QVERIFY2(!processAlive(pid), qPrintable(QString::number(pid)));
}

QString TstShellSession::installShell(const QString &folder, bool withCopy) const
{
    // The installed layout: zentoshell with "ZentoView" beside it.
    const QString shell = folder + "/zentoshell";
    if (!QFile::copy(qEnvironmentVariable("ZENTO_BIN_DIR") + "/zentoshell", shell)
        || !QFile::setPermissions(shell, QFile::permissions(shell) | QFile::ExeOwner))
        return {};
    if (withCopy && !QFile::copy(m_copyProgram, folder + "/ZentoView"))
        return {};
    return shell;
}

void TstShellSession::installedShellEndsOnlyItsOwnCopies_data()
{
    QTest::addColumn<bool>("closeWindow");
    QTest::newRow("window closed") << true;
    QTest::newRow("shell killed") << false;
}

void TstShellSession::installedShellEndsOnlyItsOwnCopies()
{
    QFETCH(bool, closeWindow);
    QTemporaryDir installed;
    QVERIFY(installed.isValid());
    const QString shell = installShell(installed.path(), true);
    QVERIFY(!shell.isEmpty());

    // A Zento View the shell did not start, from the very same file, holding a
    // block of its own: a shell that ended copies by name would take it too.
    QTemporaryDir outsiderHome;
    QVERIFY(outsiderHome.isValid());
    QProcess outsider;
    outsider.setProcessEnvironment(privateHomeEnvironment(outsiderHome.path()));
    outsider.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    outsider.start(installed.filePath("ZentoView"), {"--hold-shared-memory"});
    QVERIFY(outsider.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(outsider.canReadLine(), kLongWaitMs);
    QCOMPARE(outsider.readLine().trimmed(), QByteArray("ready"));

    QProcess program;
    program.setProcessEnvironment(privateHomeEnvironment(installed.path()));
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(shell, QStringList());
    QVERIFY(program.waitForStarted());
    // A shell that failed its start starts a fresh one of its own: whatever
    // happens below, no shell of this run outlives the test.
    const auto sweep = qScopeGuard([&shell] {
        for (qint64 pid : processesOf(-1, shell))
            ::kill(pid_t(pid), SIGKILL);
    });

    auto logOf = [&installed](int instance) {
        QFile log(installed.filePath(QStringLiteral("copy%1.log").arg(instance)));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    };
    QList<qint64> copies;
    for (int instance = 1; instance <= kCopies; ++instance) {
        QTRY_VERIFY_WITH_TIMEOUT(logOf(instance).contains(R"({"command":"show"})"), kLongWaitMs * 3);
        copies.append(logOf(instance).split('\n').first().mid(4).toLongLong());
    }
    QCOMPARE(program.state(), QProcess::Running);
    QVERIFY(!copies.contains(outsider.processId()));
    QCOMPARE(outsider.state(), QProcess::Running);

    if (closeWindow) {
        QTRY_COMPARE_WITH_TIMEOUT(X11Windows::titlesOf(program.processId()), QStringList{"Zento Viewer"},
                                  kLongWaitMs);
        QCOMPARE(X11Windows::closeAllOf(program.processId()), 1);
        QVERIFY(program.waitForFinished(kLongWaitMs));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    } else {
        // Even a shell that is killed outright takes its copies with it.
        program.kill();
        QVERIFY(program.waitForFinished());
        // The killed shell left its block behind; remove it so that its system
        // key cannot stand in the way of a later run.
        const QByteArray ownTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", installed.filePath("tmp").toLocal8Bit());
        QSharedMemory stale(ZentoPaths::instanceBlockKey());
        if (stale.attach())
            stale.detach();
        qputenv("TMPDIR", ownTemp);
    }
    for (qint64 pid : copies)
        QTRY_VERIFY2_WITH_TIMEOUT(!processAlive(pid), qPrintable(QString::number(pid)), kLongWaitMs);
    QTest::qWait(200);
    QCOMPARE(outsider.state(), QProcess::Running);
    outsider.closeWriteChannel();
    QVERIFY(outsider.waitForFinished(kLongWaitMs));
    QCOMPARE(outsider.exitCode(), 0);
}

void TstShellSession::failedStartRestartsThreeTimesThenTellsTheUser()
{
    // Installed without ZentoView: no start of the shell can start its copies.
    QTemporaryDir installed;
    QVERIFY(installed.isValid());
    const QString shell = installShell(installed.path(), false);
    QVERIFY(!shell.isEmpty());

    // The fresh shells are started detached; they share the first one's error output.
    QProcess first;
    first.setProcessEnvironment(privateHomeEnvironment(installed.path()));
    first.setStandardOutputFile(QProcess::nullDevice());
    first.setStandardErrorFile(installed.filePath("shell.err"));
    first.start(shell, QStringList());
    QVERIFY(first.waitForFinished(kLongWaitMs));
    QCOMPARE(qint8(first.exitCode()), qint8(-1));

    // Whatever happens below, no shell of this run outlives the test.
    struct Sweeper
    {
        QString program;
        ~Sweeper()
        {
            for (qint64 pid : processesOf(-1, program))
                ::kill(pid_t(pid), SIGKILL);
        }
    } sweeper{shell};

    auto attempts = [&installed] {
        QFile log(installed.filePath("shell.err"));
        return log.open(QIODevice::ReadOnly) ? log.readAll().count("child process start failed") : -1;
    };
    // The last shell stays, showing the box, and starts no other.
    QList<qint64> last;
    QTRY_VERIFY_WITH_TIMEOUT((last = processesOf(-1, shell)).size() == 1
                                 && X11Windows::titlesOf(last.first()) == QStringList{"Zento Viewer"},
                             kLongWaitMs * 3);
    QTest::qWait(1000);
    QCOMPARE(attempts(), 1 + RestartPolicy::kMaxRestarts);
    QCOMPARE(processesOf(-1, shell), last);

    // Dismissing the box ends it.
    QCOMPARE(X11Windows::closeAllOf(last.first()), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!processAlive(last.first()), kLongWaitMs);
    QTest::qWait(500);
    QVERIFY(processesOf(-1, shell).isEmpty());
    QCOMPARE(attempts(), 1 + RestartPolicy::kMaxRestarts);
}

void TstShellSession::unusableBlockIsReportedToTheUser()
{
    // A user who may not write the temporary folder cannot make the block.
    // That is no second shell, so the user is told instead of a silent end.
    // Only root can be such a user here: setpriv runs the shell as a bare uid.
    if (::geteuid() != 0)
        QSKIP("needs root to run the shell under a user id that cannot write its temporary folder");
    QTemporaryDir installed;
    QVERIFY(installed.isValid());
    const QString shell = installShell(installed.path(), true);
    QVERIFY(!shell.isEmpty());
    QProcessEnvironment environment = privateHomeEnvironment(installed.path());
    // The folders are root's: readable and searchable by the other user, not writable.
    QCOMPARE(::chmod(QFile::encodeName(installed.path()).constData(), 0755), 0);
    QCOMPARE(::chmod(QFile::encodeName(installed.filePath("tmp")).constData(), 0755), 0);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start("setpriv", {"--reuid=54321", "--regid=54321", "--clear-groups", shell});
    QVERIFY(program.waitForStarted());
    const auto stop = qScopeGuard([&program] {
        program.kill();
        program.waitForFinished();
    });

    QTRY_COMPARE_WITH_TIMEOUT(X11Windows::titlesOf(program.processId()), QStringList{"Zento Viewer"}, kLongWaitMs);
    QVERIFY(!QFileInfo::exists(installed.filePath("copy1.log")));
    QCOMPARE(X11Windows::closeAllOf(program.processId()), 1);
    QVERIFY(program.waitForFinished(kLongWaitMs));
    QCOMPARE(qint8(program.exitCode()), qint8(-1));
}

int main(int argc, char *argv[])
{
    return runShellTest<TstShellSession>(argc, argv);
}

#include "tst_shellsession.moc"
