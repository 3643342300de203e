// The shell with four real copies of Zento View embedded through X11: first its
// window in this process, then the built zentoshell program as a user starts
// it. Needs a display (ZENTO_X11_DISPLAY, started by scripts/test.sh); skips
// without one.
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

namespace {
const int kCopies = MainWindow::kCopyCount;
}

class TstShellZentoView : public QObject
{
    Q_OBJECT
public:
    TstShellZentoView(const QString &folder, bool haveDisplay) : m_folder(folder), m_haveDisplay(haveDisplay) {}

private slots:
    void initTestCase();
    void startsAndEmbedsFourNumberedCopies();
    void showsTheChosenCopyInTheMainFrame();
    void closingTheShellEndsTheCopies();
    void shellProgramShowsEachCopyOnceAndEndsThem();

private:
    QString m_folder;
    bool m_haveDisplay;
    InstanceGuard m_guard;
    std::unique_ptr<MainWindow> m_window;
};

void TstShellZentoView::initTestCase()
{
    if (!m_haveDisplay)
        QSKIP("needs an X11 display in ZENTO_X11_DISPLAY");
    const QString program = qEnvironmentVariable("ZENTO_BIN_DIR") + "/ZentoView";
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
    ShellResources::init();
    AppHelper::loadStyleSheet();
    QVERIFY(m_guard.acquire());
    // The copies find their resources relative to the program folder, as under the installed shell.
    QDir::setCurrent(qEnvironmentVariable("ZENTO_BIN_DIR"));

    ShellConfig config;
    config.childProgram = program;
    config.sharedSettingsPath = ZentoPaths::sharedSettingsFile();
    config.shellSettingsPath = m_folder + "/shell.ini";
    config.timings = StartupTimings{10000, 500, 100, 60000};
    m_window = std::make_unique<MainWindow>(config);
    QVERIFY(m_window->init());
    m_window->show();
    m_window->move(0, 0);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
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
