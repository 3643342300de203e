// The shell with four real copies of Zento View embedded through X11: first its
// window in this process, then the built zentoshell program as a user starts
// it. Needs a display (ZENTO_X11_DISPLAY, started by scripts/test.sh); skips
// without one, or fails when the run requires it (ZENTO_X11_REQUIRED).
#include "AppHelper.h"
#include "InstanceGuard.h"
#include "MainWindow.h"
#include "ShellResources.h"
#include "ShellTestSupport.h"
#include "X11Windows.h"
#include "ZentoPaths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

// A failed check in a helper ends only the helper; this ends the test too.
#define CHECKED(call)                   \
    do {                                \
        call;                           \
        if (QTest::currentTestFailed()) \
            return;                     \
    } while (false)

namespace {
const int kCopies = MainWindow::kCopyCount;
// A copy answers within milliseconds when idle; four of them starting and
// repainting on a loaded machine can take seconds.
const int kReplyMs = 30000;
const QPoint kShellPosition(60, 40);
}

class TstShellZentoView : public QObject
{
    Q_OBJECT
public:
    TstShellZentoView(const QString &folder, bool haveDisplay) : m_folder(folder), m_haveDisplay(haveDisplay) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startsAndEmbedsFourNumberedCopies();
    void showsTheChosenCopyInTheMainFrame();
    void barPressReachesOnlyTheCurrentCopyWhoseStatesTheBarMirrors();
    void copysDialogStaysAboveTheShellWhenTheShellIsRaised();
    void closingTheShellEndsTheCopies();
    void shellProgramShowsEachCopyOnceAndEndsThem();

private:
    QByteArray copyLog(int instance) const;
    QAbstractButton *button(const char *name) const;
    qint64 copyProcess(int copyIndex) const;
    void chooseCopy(int copyIndex);
    void dismissConnectionDialog(int copyIndex);

    QString m_folder;
    bool m_haveDisplay;
    InstanceGuard m_guard;
    std::unique_ptr<MainWindow> m_window;
};

void TstShellZentoView::initTestCase()
{
    ZENTO_REQUIRE_X11_DISPLAY(m_haveDisplay);
    const QString program = qEnvironmentVariable("ZENTO_BIN_DIR") + "/ZentoView";
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
    ShellResources::init();
    AppHelper::loadStyleSheet();
    const QByteArray refusal = refusalOf(m_guard);
    QVERIFY2(refusal.isEmpty(), refusal.constData());
    // The copies find their resources relative to the program folder, as under the installed shell.
    QDir::setCurrent(qEnvironmentVariable("ZENTO_BIN_DIR"));

    ShellConfig config;
    config.childProgram = program;
    config.sharedSettingsPath = ZentoPaths::sharedSettingsFile();
    config.shellSettingsPath = m_folder + "/shell.ini";
    config.timings = StartupTimings{10000, 500, 100, 60000};
    m_window = std::make_unique<MainWindow>(config);
    QVERIFY2(m_window->init(), qPrintable(m_window->startFailure()));
    m_window->show();
    m_window->move(0, 0);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TstShellZentoView::cleanupTestCase()
{
    // No copy asked the window system for the focus of a window that the
    // shell does not show.
    for (int instance = 1; instance <= kCopies; ++instance) {
        QByteArrayList errors;
        for (const QByteArray &line : copyLog(instance).split('\n')) {
            if (line.contains("XCB error") && line.contains("SetInputFocus"))
                errors << line.trimmed();
        }
        QVERIFY2(errors.isEmpty(), errors.join('\n').constData());
    }
}

QByteArray TstShellZentoView::copyLog(int instance) const
{
    QFile log(QStringLiteral("%1/data/TessivonInfo/PowerAnalyzer_%2/Zento Viewer.log").arg(m_folder).arg(instance));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

void TstShellZentoView::startsAndEmbedsFourNumberedCopies()
{
    QCOMPARE(m_window->copyProcessIds().size(), kCopies);
    QSettings shared(ZentoPaths::sharedSettingsFile(), QSettings::IniFormat);
    const QVector<quint16> ports = m_window->childPorts();
    QCOMPARE(ports.size(), kCopies);
    for (int n = 1; n <= kCopies; ++n) {
        QCOMPARE(ports.at(n - 1), quint16(shared.value(QStringLiteral("Port/childProcessPort_%1").arg(n)).toUInt()));
        QVERIFY(shared.value(QStringLiteral("WindowId/windowId_%1").arg(n)).toULongLong() > 0);
        QCOMPARE(ports.count(ports.at(n - 1)), 1);
        QVERIFY(m_window->container(n - 1));
    }
    QVERIFY(!shared.contains("Port/childProcessPort_5"));

    // All four cells at once for the picture of the grid.
    for (int i = 0; i < kCopies; ++i)
        m_window->container(i)->show();
    QTest::qWait(1500);
    // Every copy's window went into the shell: none was mapped on its own,
    // where the window manager would have framed it as a stray window.
    for (qint64 copy : m_window->copyProcessIds())
        QVERIFY2(X11Windows::titlesOf(copy).isEmpty(), qPrintable(X11Windows::titlesOf(copy).join(", ")));
    const QRect frame = m_window->frameGeometry();
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(),
                                                                          frame.height());
    const QString path = QDir(qEnvironmentVariable("ZENTO_BIN_DIR") + "/..").absoluteFilePath("shell-zentoview-screenshot.png");
    QVERIFY(picture.save(path));
    qInfo() << "screenshot:" << path;
    for (int i = 0; i < kCopies; ++i)
        m_window->container(i)->hide();
}

void TstShellZentoView::showsTheChosenCopyInTheMainFrame()
{
    QTest::mouseClick(m_window->findChild<QAbstractButton *>("connectBtn3"), Qt::LeftButton);
    QCOMPARE(m_window->currentCopy(), 2);
    for (int i = 0; i < kCopies; ++i)
        QCOMPARE(m_window->container(i)->isVisible(), i == 2);
    for (qint64 pid : m_window->copyProcessIds())
        QVERIFY(processAlive(pid));
}

QAbstractButton *TstShellZentoView::button(const char *name) const
{
    return m_window->findChild<QAbstractButton *>(QLatin1String(name));
}

// The process of copy copyIndex, found by the window it embedded: the copies
// take their numbers in the order they reach that point, not in the order the
// shell started them.
qint64 TstShellZentoView::copyProcess(int copyIndex) const
{
    QSettings shared(ZentoPaths::sharedSettingsFile(), QSettings::IniFormat);
    return X11Windows::processOfWindow(
        shared.value(QStringLiteral("WindowId/windowId_%1").arg(copyIndex + 1)).toULongLong());
}

// A copy that is not yet connected answers its device button with its
// connection dialog, which holds the shell modal while it is open; closed here
// as a window manager closes it.
void TstShellZentoView::dismissConnectionDialog(int copyIndex)
{
    const qint64 copy = copyProcess(copyIndex);
    QVERIFY(m_window->copyProcessIds().contains(copy));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->isInputBlocked(), kReplyMs);
    QTRY_COMPARE_WITH_TIMEOUT(X11Windows::titlesOf(copy).size(), 1, kReplyMs);
    // The dialog stands in the middle of the copy as the user sees it on the screen.
    const QWidget *cell = m_window->container(copyIndex);
    const QRect copyOnScreen(cell->mapToGlobal(QPoint(0, 0)), cell->size());
    auto offCentre = [&] {
        const QList<QRect> dialog = X11Windows::geometriesOf(copy);
        return dialog.size() == 1 ? (dialog.first().center() - copyOnScreen.center()).manhattanLength() : -1;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(offCentre() >= 0 && offCentre() <= 2, qPrintable(QString::number(offCentre())),
                              kReplyMs);
    QCOMPARE(X11Windows::closeAllOf(copy), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isInputBlocked(), kReplyMs);
    QVERIFY(X11Windows::titlesOf(copy).isEmpty());
}

// Presses the copy's device button: the copy becomes the current one and is
// asked for its button states.
void TstShellZentoView::chooseCopy(int copyIndex)
{
    QVERIFY(!m_window->isInputBlocked());
    QTest::mouseClick(button(qPrintable(QStringLiteral("connectBtn%1").arg(copyIndex + 1))), Qt::LeftButton);
    QCOMPARE(m_window->currentCopy(), copyIndex);
    dismissConnectionDialog(copyIndex);
}

void TstShellZentoView::barPressReachesOnlyTheCurrentCopyWhoseStatesTheBarMirrors()
{
    // The device button pressed before asked copy 3 for its states: the bar,
    // disabled until a copy reports, takes them. Without an instrument a copy
    // offers no display, saving or printing, but its cycle entry.
    const int pressed = 2;
    QCOMPARE(m_window->currentCopy(), pressed);
    CHECKED(dismissConnectionDialog(pressed));
    // The shell moves once the copies have their places and sizes: only the
    // window system can tell a copy where it now is on the screen.
    m_window->move(kShellPosition);
    QTRY_VERIFY_WITH_TIMEOUT(button("cycleBtn")->isEnabled(), kReplyMs);
    for (const char *name : {"numericBtn", "waveBtn", "saveBtn", "printSettingsBtn", "startBtn"})
        QVERIFY2(!button(name)->isEnabled(), name);

    // The help button reaches the current copy alone: its help window opens
    // and holds the shell modal until it closes; no other copy shows one.
    const auto pressHelp = [this](int copyIndex) {
        const qint64 copy = copyProcess(copyIndex);
        QVERIFY(X11Windows::titlesOf(copy).isEmpty());
        QTest::mouseClick(button("helpBtn"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(X11Windows::titlesOf(copy), QStringList{QStringLiteral("Help")}, kReplyMs);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isInputBlocked(), kReplyMs);
        for (int other = 0; other < kCopies; ++other) {
            if (other != copyIndex)
                QVERIFY2(X11Windows::titlesOf(copyProcess(other)).isEmpty(), qPrintable(QString::number(other + 1)));
        }
        QCOMPARE(X11Windows::closeAllOf(copy), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isInputBlocked(), kReplyMs);
        QTRY_VERIFY_WITH_TIMEOUT(X11Windows::titlesOf(copy).isEmpty(), kReplyMs);
    };
    CHECKED(pressHelp(pressed));

    // Every other copy, chosen in turn, reports its own states and takes the press.
    for (int other = 0; other < kCopies; ++other) {
        if (other == pressed)
            continue;
        CHECKED(chooseCopy(other));
        QTRY_VERIFY_WITH_TIMEOUT(button("cycleBtn")->isEnabled(), kReplyMs);
        QVERIFY(!button("numericBtn")->isEnabled());
        CHECKED(pressHelp(other));
    }
    // No dialog is left open to hold the shell modal against the next press.
    QVERIFY(!m_window->isInputBlocked());
}

// A copy's dialog belongs to the shell's window as the window manager sees
// it: raised (as a click on it raises it), the shell stays below the dialog
// that blocks the copy, and the copy's window stays blocked.
void TstShellZentoView::copysDialogStaysAboveTheShellWhenTheShellIsRaised()
{
    const int copyIndex = 1;
    const qint64 copy = copyProcess(copyIndex);
    QVERIFY(!m_window->isInputBlocked());
    QTest::mouseClick(button(qPrintable(QStringLiteral("connectBtn%1").arg(copyIndex + 1))), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(X11Windows::stackingOrderOf(copy).size(), 1, kReplyMs);
    const quint64 dialog = X11Windows::stackingOrderOf(copy).first();
    const quint64 shell = quint64(m_window->winId());
    QCOMPARE(X11Windows::transientFor(dialog), shell);

    const auto above = [dialog, shell] {
        const QList<quint64> order = X11Windows::managedStackingOrder();
        return order.contains(shell) && order.indexOf(dialog) > order.indexOf(shell);
    };
    const auto describe = [dialog, shell] {
        QStringList ids;
        for (quint64 id : X11Windows::managedStackingOrder())
            ids << QString::number(id, 16);
        return QStringLiteral("dialog %1 shell %2 order %3")
            .arg(QString::number(dialog, 16), QString::number(shell, 16), ids.join(' '));
    };
    QTRY_VERIFY2_WITH_TIMEOUT(above(), qPrintable(describe()), kReplyMs);
    // Another window goes over the shell, then the shell over it: once the
    // manager has stacked the shell there, the dialog is still above it.
    QWidget cover;
    cover.setWindowTitle(QStringLiteral("cover"));
    cover.resize(200, 150);
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    const quint64 coverId = quint64(cover.winId());
    const auto firstOver = [](quint64 upper, quint64 lower) {
        const QList<quint64> order = X11Windows::managedStackingOrder();
        return order.contains(lower) && order.indexOf(upper) > order.indexOf(lower);
    };
    for (int round = 0; round < 2; ++round) {
        cover.raise();
        QTRY_VERIFY_WITH_TIMEOUT(firstOver(coverId, shell), kReplyMs);
        m_window->raise();
        m_window->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(firstOver(shell, coverId), kReplyMs);
        QVERIFY2(above(), qPrintable(QString::number(round)));
    }
    cover.hide();
    QTRY_VERIFY_WITH_TIMEOUT(m_window->isInputBlocked(), kReplyMs);
    QCOMPARE(X11Windows::closeAllOf(copy), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isInputBlocked(), kReplyMs);
}

void TstShellZentoView::closingTheShellEndsTheCopies()
{
    const QList<qint64> pids = m_window->copyProcessIds();
    QTest::mouseClick(m_window->findChild<QAbstractButton *>("closeBtn"), Qt::LeftButton);
    QTRY_VERIFY(!m_window->isVisible());
    m_window.reset();
    for (qint64 pid : pids)
        QVERIFY(!processAlive(pid));
}

void TstShellZentoView::shellProgramShowsEachCopyOnceAndEndsThem()
{
    // The built zentoshell, as the user starts it, with the real copies beside it.
    const QString bin = qEnvironmentVariable("ZENTO_BIN_DIR");
    const QString copyProgram = bin + "/ZentoView";
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcess shell;
    shell.setProcessEnvironment(privateHomeEnvironment(home.path()));
    shell.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    shell.setStandardOutputFile(QProcess::nullDevice());
    shell.start(bin + "/zentoshell", QStringList());
    QVERIFY(shell.waitForStarted());

    // Each copy logs under its instance number in the data folder of the home.
    auto logOf = [&home](int instance) {
        QFile log(home.filePath(QStringLiteral(".local/share/TessivonInfo/PowerAnalyzer_%1/Zento Viewer.log")
                                    .arg(instance)));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    };
    const QByteArray shown("Main window shown: true");
    for (int instance = 1; instance <= kCopies; ++instance)
        QTRY_VERIFY_WITH_TIMEOUT(logOf(instance).contains(shown), 90000);
    QCOMPARE(shell.state(), QProcess::Running);
    const QList<qint64> copies = processesOf(shell.processId(), copyProgram);
    QCOMPARE(copies.size(), kCopies);
    QCOMPARE(processesOf(shell.processId()).size(), kCopies);

    // Once the splash has given way to the main window, closed as a window
    // manager closes it, the shell ends with its copies.
    QTRY_COMPARE_WITH_TIMEOUT(X11Windows::titlesOf(shell.processId()), QStringList{"Zento Viewer"}, 30000);
    QCOMPARE(X11Windows::closeAllOf(shell.processId()), 1);
    QVERIFY(shell.waitForFinished(30000));
    QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
    QCOMPARE(shell.exitCode(), 0);
    for (qint64 pid : copies)
        QTRY_VERIFY2_WITH_TIMEOUT(!processAlive(pid), qPrintable(QString::number(pid)), 10000);

    // Only now can no later "show" arrive: each copy was shown exactly once.
    for (int instance = 1; instance <= kCopies; ++instance)
        QCOMPARE(logOf(instance).count("Main window shown:"), 1);
    QVERIFY(!QFileInfo::exists(home.filePath(".local/share/TessivonInfo/PowerAnalyzer_5")));
    QVERIFY(QFileInfo::exists(home.filePath(".config/TessivonInfo/ZentoSettings.ini")));
}

int main(int argc, char *argv[])
{
    return runShellTest<TstShellZentoView>(argc, argv);
}

#include "tst_shellzentoview.moc"
