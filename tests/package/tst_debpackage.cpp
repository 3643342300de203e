// The Debian package as a user gets it: built by CPack, checked by lintian and
// desktop-file-validate, unpacked into a scratch folder (nothing is installed
// on the machine), and its shell started under the window manager with the
// simulated instrument running: four copies come up, copy 1 connects through
// the unpacked network plug-in, and its numeric window follows the frames.
#include "MainWindow.h"
#include "ResourceFile.h"
#include "connectwidgetForm.h"
#include "ShellTestSupport.h"
#include "X11Windows.h"
#include "ZentoPaths.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTabWidget>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {
// A copy answers within milliseconds when idle; four copies starting and the
// package tools on a loaded two-core machine can take much longer.
const int kStartMs = 120000;
const int kReplyMs = 30000;
const int kToolMs = 300000;

struct ToolRun
{
    int exitCode = -1;
    QByteArray output;
};

ToolRun runTool(const QString &program, const QStringList &arguments, const QString &folder = QString())
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForStarted() || !process.waitForFinished(kToolMs)) {
        run.output = program.toLocal8Bit() + ": " + process.errorString().toLocal8Bit();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAll();
    return run;
}

// Where an X window lies on the screen, as the X server reports it.
QRect screenAreaOf(quint64 window)
{
    const ToolRun info = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    auto field = [&info](const char *name) {
        const QRegularExpression pattern(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(name)));
        return pattern.match(QString::fromLocal8Bit(info.output)).captured(1).toInt();
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
}

void clickAt(const QPoint &point)
{
    runTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(point.x()),
                                        QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")});
}

quint64 focusedWindow()
{
    return runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).output.trimmed().toULongLong();
}

int distinctColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}
} // namespace

class TstDebPackage : public QObject
{
    Q_OBJECT
public:
    TstDebPackage(const QString &folder, bool haveDisplay) : m_folder(folder), m_haveDisplay(haveDisplay) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void packageHasNoLintianError();
    void desktopEntryIsValid();
    void unpackedTreeHoldsTheProgram();
    void unpackedShellRunsFourCopiesAndOneShowsTheInstrument();

private:
    QString unpacked(const QString &path) const { return m_unpacked.filePath(path); }
    QImage grabArea(const QRect &area) const;

    QString m_folder;
    bool m_haveDisplay;
    QTemporaryDir m_unpacked;
    QString m_package;
    QProcess m_simulator;
    QProcess m_shell;
};

void TstDebPackage::initTestCase()
{
    ZENTO_REQUIRE_X11_DISPLAY(m_haveDisplay);
    QVERIFY(m_unpacked.isValid());
    const QString packageFolder = m_folder + QStringLiteral("/package");
    QVERIFY(QDir().mkpath(packageFolder));
    const ToolRun cpack = runTool(QStringLiteral("cpack"), {QStringLiteral("-G"), QStringLiteral("DEB"),
                                                             QStringLiteral("-B"), packageFolder},
                                  QStringLiteral(ZENTO_BUILD_DIR));
    QVERIFY2(cpack.exitCode == 0, cpack.output.constData());
    const QStringList built = QDir(packageFolder).entryList({QStringLiteral("zento-view_*_amd64.deb")});
    QCOMPARE(built.size(), 1);
    QCOMPARE(built.first(), QStringLiteral("zento-view_%1_amd64.deb").arg(QStringLiteral(ZENTO_VERSION)));
    m_package = packageFolder + QLatin1Char('/') + built.first();
    const ToolRun extract = runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_package, m_unpacked.path()});
    QVERIFY2(extract.exitCode == 0, extract.output.constData());
    // The forms measured here draw with the package's own images and styles.
    QVERIFY(ResourceFile::registerFile(unpacked(QStringLiteral("usr/lib/zento-view/qrc/remote.rcc"))));
}

void TstDebPackage::cleanupTestCase()
{
    for (QProcess *process : {&m_shell, &m_simulator}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(kReplyMs))
            process->kill();
        process->waitForFinished();
    }
    // A shell that failed its start starts a fresh one of its own, with fresh
    // copies: none of this run's unpacked programs outlives the test, where
    // they would hold its output open and keep the suite waiting.
    for (const char *program : {"usr/lib/zento-view/zentoshell", "usr/lib/zento-view/ZentoView"}) {
        for (qint64 pid : processesOf(-1, unpacked(QString::fromLatin1(program))))
            ::kill(pid_t(pid), SIGKILL);
    }
}

void TstDebPackage::packageHasNoLintianError()
{
    const ToolRun lintian = runTool(QStringLiteral("lintian"), {QStringLiteral("--no-tag-display-limit"), m_package});
    QByteArrayList errors;
    for (const QByteArray &line : lintian.output.split('\n')) {
        if (line.startsWith("E:"))
            errors << line;
    }
    QVERIFY2(errors.isEmpty(), errors.join('\n').constData());
    // Exit code 1 means a tag of error level, 2 that lintian itself failed.
    QVERIFY2(lintian.exitCode == 0, lintian.output.constData());
}

void TstDebPackage::desktopEntryIsValid()
{
    const QString entry = unpacked(QStringLiteral("usr/share/applications/zento-view.desktop"));
    const ToolRun validate = runTool(QStringLiteral("desktop-file-validate"), {entry});
    QVERIFY2(validate.exitCode == 0 && validate.output.trimmed().isEmpty(), validate.output.constData());
    QSettings desktop(entry, QSettings::IniFormat);
    desktop.beginGroup(QStringLiteral("Desktop Entry"));
    QCOMPARE(desktop.value(QStringLiteral("Name")).toString(), QStringLiteral("Zento View"));
    QCOMPARE(desktop.value(QStringLiteral("Exec")).toString(), QStringLiteral("zentoshell"));
    const QString icon = desktop.value(QStringLiteral("Icon")).toString();
    QVERIFY(QFileInfo::exists(unpacked(QStringLiteral("usr/share/icons/hicolor/scalable/apps/%1.svg").arg(icon))));
}

void TstDebPackage::unpackedTreeHoldsTheProgram()
{
    const QFileInfo shellLink(unpacked(QStringLiteral("usr/bin/zentoshell")));
    QVERIFY(shellLink.isSymLink());
    QCOMPARE(QFile::symLinkTarget(shellLink.filePath()), unpacked(QStringLiteral("usr/lib/zento-view/zentoshell")));
    for (const char *file : {"zentoshell", "ZentoView", "plugins/libLanlink.so", "plugins/libUsblink.so",
                             "plugins/libGpiblink.so", "qrc/remote.rcc"})
        QVERIFY2(QFileInfo::exists(unpacked(QStringLiteral("usr/lib/zento-view/") + QLatin1String(file))), file);
    // Build-tree tools stay out of the package.
    QVERIFY(!QFileInfo::exists(unpacked(QStringLiteral("usr/lib/zento-view/zento-simulator"))));
    QVERIFY(QFileInfo::exists(unpacked(QStringLiteral("usr/share/doc/zento-view/copyright"))));
}

QImage TstDebPackage::grabArea(const QRect &area) const
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

void TstDebPackage::unpackedShellRunsFourCopiesAndOneShowsTheInstrument()
{
    // Where the shell's form puts the device button of copy 1, and the
    // connection dialog's form its address field; measured before the program
    // starts, so that these windows take no focus from it.
    ShellConfig config;
    MainWindow form(config);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QAbstractButton *deviceButton = form.findChild<QAbstractButton *>(QStringLiteral("connectBtn1"));
    QVERIFY(deviceButton);
    const QPoint buttonInShell = deviceButton->mapTo(&form, deviceButton->rect().center());
    form.hide();
    // The copy's dialog takes its tab bar's size from the program's style sheets.
    QString programStyle;
    for (const char *sheet : {":/qss/comTabBarStyle.qss", ":/qss/comWidgetStyle.qss", ":/qss/comContainerWidgetStyle.qss"}) {
        QFile file{QString::fromLatin1(sheet)};
        QVERIFY2(file.open(QIODevice::ReadOnly), sheet);
        programStyle += QString::fromLatin1(file.readAll().constData());
    }
    qApp->setStyleSheet(programStyle);
    connectwidgetForm dialogForm;
    // This process loads no link plug-in, so the form dropped its network
    // page; the program, with the package's plug-ins, shows it first.
    auto *pages = dialogForm.findChild<QTabWidget *>();
    QWidget *networkPage = dialogForm.findChild<QWidget *>(QStringLiteral("Network"));
    QVERIFY(pages && networkPage);
    if (pages->indexOf(networkPage) < 0)
        pages->insertTab(0, networkPage, QStringLiteral("Network"));
    pages->setCurrentWidget(networkPage);
    dialogForm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogForm));
    const QLineEdit *field = dialogForm.findChild<QLineEdit *>(QStringLiteral("lineEdit_IP"));
    QVERIFY(field);
    const QPoint fieldInDialog = field->mapTo(&dialogForm, field->rect().center());
    dialogForm.hide();
    qApp->setStyleSheet(QString());

    // The simulated instrument on the instrument's own ports, on a loopback
    // address of this run's; frames only on request, as an instrument sends them.
    QString address;
    for (int attempt = 0; attempt < 5 && address.isEmpty(); ++attempt) {
        const quint32 host = QRandomGenerator::global()->bounded(1u, 0xfffffeu);
        const QString candidate = QStringLiteral("127.%1.%2.%3").arg(host >> 16).arg((host >> 8) & 0xff).arg(host & 0xff);
        m_simulator.setProcessChannelMode(QProcess::MergedChannels);
        m_simulator.start(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/zento-simulator"),
                          {QStringLiteral("--address"), candidate});
        QVERIFY(m_simulator.waitForStarted());
        if (m_simulator.waitForReadyRead(kReplyMs) && m_simulator.readAll().contains("address=" + candidate.toLatin1()))
            address = candidate;
        else
            m_simulator.waitForFinished();
    }
    QVERIFY(!address.isEmpty());

    const QString home = m_folder + QStringLiteral("/home");
    const QString program = unpacked(QStringLiteral("usr/lib/zento-view/ZentoView"));
    m_shell.setProcessEnvironment(privateHomeEnvironment(home));
    m_shell.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_shell.setStandardOutputFile(QProcess::nullDevice());
    m_shell.start(unpacked(QStringLiteral("usr/bin/zentoshell")), QStringList());
    QVERIFY(m_shell.waitForStarted());

    auto logOf = [&home](int instance) {
        QFile log(home + QStringLiteral("/.local/share/TessivonInfo/PowerAnalyzer_%1/Zento Viewer.log").arg(instance));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    };
    for (int instance = 1; instance <= MainWindow::kCopyCount; ++instance)
        QTRY_VERIFY_WITH_TIMEOUT(logOf(instance).contains("Main window shown: true"), kStartMs);
    const QList<qint64> copies = processesOf(m_shell.processId(), program);
    QCOMPARE(copies.size(), MainWindow::kCopyCount);
    QTRY_COMPARE_WITH_TIMEOUT(X11Windows::titlesOf(m_shell.processId()), QStringList{"Zento Viewer"}, kReplyMs);
    // Each copy shows inside the shell, none in a window of its own.
    for (qint64 each : copies)
        QVERIFY2(X11Windows::titlesOf(each).isEmpty(), qPrintable(X11Windows::titlesOf(each).join(", ")));

    const QList<QRect> shellArea = X11Windows::geometriesOf(m_shell.processId());
    QCOMPARE(shellArea.size(), 1);

    const QSettings shared(home + QStringLiteral("/.config/TessivonInfo/") + QFileInfo(ZentoPaths::sharedSettingsFile()).fileName(),
                           QSettings::IniFormat);
    const quint64 copyWindow = shared.value(QStringLiteral("WindowId/windowId_1")).toULongLong();
    const qint64 copy = X11Windows::processOfWindow(copyWindow);
    QVERIFY(copies.contains(copy));

    // A copy without an instrument answers its device button with its
    // connection dialog; the address typed into it connects.
    clickAt(shellArea.first().topLeft() + buttonInShell);
    QTRY_COMPARE_WITH_TIMEOUT(X11Windows::titlesOf(copy).size(), 1, kReplyMs);
    // The dialog centres itself on the copy once it is shown: click where it stays.
    QList<QRect> dialogArea;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QList<QRect> now = X11Windows::geometriesOf(copy);
            const bool settled = now.size() == 1 && now == dialogArea;
            dialogArea = now;
            return settled;
        }(),
        kReplyMs);
    // The dialog takes the keyboard from the shell as it shows.
    QTRY_VERIFY_WITH_TIMEOUT(X11Windows::stackingOrderOf(copy).contains(focusedWindow()), kReplyMs);
    clickAt(dialogArea.first().topLeft() + fieldInDialog);
    runTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), address});
    runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    if (!QTest::qWaitFor([copy] { return X11Windows::titlesOf(copy).isEmpty(); }, kReplyMs)) {
        const QString picture = m_folder + QStringLiteral("/../package-connection.png");
        grabArea(QGuiApplication::primaryScreen()->geometry()).save(picture);
        QFAIL(qPrintable(QStringLiteral("the connection dialog stayed open: %1").arg(picture)));
    }


    // The copy talks to the instrument through the plug-in of the package.
    auto loaded = [copy] {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(copy));
        return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
    };
    QVERIFY(loaded().contains(unpacked(QStringLiteral("usr/lib/zento-view/plugins/libLanlink.so")).toLocal8Bit()));

    // Its numeric window shows the values, and they follow the instrument.
    const QRect copyArea = screenAreaOf(copyWindow);
    QVERIFY(!copyArea.isEmpty());
    const QRect values = copyArea.adjusted(0, copyArea.height() / 6, 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(distinctColours(grabArea(values)) > 40, kReplyMs);
    // Two changes in turn: the closed dialog's place repainted, then a frame.
    QImage shown = grabArea(values);
    for (int change = 0; change < 2; ++change) {
        QImage next;
        QTRY_VERIFY_WITH_TIMEOUT((next = grabArea(values)) != shown, kReplyMs);
        shown = next;
    }
    grabArea(copyArea).save(m_folder + QStringLiteral("/../package-numeric.png"));
}

int main(int argc, char *argv[])
{
    return runShellTest<TstDebPackage>(argc, argv);
}

#include "tst_debpackage.moc"
