// Four copies of Zento View in the launcher shell, each connected to an
// instrument of its own and each showing another display, fed a frame every
// 50 ms: per copy, the share of a core its process takes (all its threads,
// from /proc/<pid>/stat) and the frames it dropped, over a measured window.
//
// The shell's window runs in this process as the installed shell runs it,
// with the real ZentoView processes it starts and embeds. Each copy is
// connected as a user connects it: its device button in the shell, then the
// connection dialog the copy opens, whose address field shows the copy's last
// address (written into the copy's settings beforehand) and whose connect
// button is pressed through the X server. The display is chosen with the
// shell's display buttons. Each instrument is a stand-alone zento-simulator
// on a loopback address of its own, which reports every push tick.
//
// A frame counts as dropped when the instrument had to skip it because the
// copy had not taken the earlier ones, or when at the end of the window it
// still waited in a socket on its way to the copy (more than the frame in
// flight). With argument 0 the shell shows one copy, as in use (the last
// connected); with 1 all four cells are on screen at once.
#include "AppHelper.h"
#include "InstanceGuard.h"
#include "MainWindow.h"
#include "PlainIniFormat.h"
#include "ShellResources.h"
#include "X11TestDisplay.h"
#include "X11Windows.h"
#include "ZentoPaths.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Copies = MainWindow::kCopyCount;
constexpr int PushIntervalMs = 50;
constexpr int WaitMs = 60000;
// Frames flow this long before the window, so every copy has built and shown its display.
constexpr int SettleMs = 5000;
constexpr int MeasuredMs = 20000;
// The program's fixed instrument ports; each instrument has an address of its own.
constexpr quint16 CommandPort = 5026;
constexpr quint16 DataPort = 5027;
// Where the connect button of the connection dialog's first tab lies in the dialog.
const QPoint ConnectButtonInDialog(165, 195);

// The display each copy shows, by the shell's button for it.
const char *const DisplayButtons[Copies] = {"numericBtn", "waveBtn", "trendBtn", "vectorBtn"};
const char *const DisplayNames[Copies] = {"numeric", "wave", "trend", "vector"};

// One stand-alone simulated instrument, pushing a frame every PushIntervalMs
// and reporting each tick on its output.
class Instrument
{
public:
    struct Counts
    {
        qint64 ticks = 0;
        qint64 skipped = 0;
        qint64 bytes = 0;
        qint64 unsent = 0;
    };

    bool start(const QString &address)
    {
        m_address = address;
        m_process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/zento-simulator"));
        m_process.setArguments({QStringLiteral("--address"), address, QStringLiteral("--command-port"),
                                QString::number(CommandPort), QStringLiteral("--data-port"), QString::number(DataPort),
                                QStringLiteral("--push-interval"), QString::number(PushIntervalMs),
                                QStringLiteral("--report-pushes")});
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&m_process, &QProcess::readyRead, [this] { readLines(); });
        m_process.start();
        return m_process.waitForStarted(WaitMs) && QTest::qWaitFor([this] { return m_listening; }, WaitMs);
    }
    ~Instrument()
    {
        m_process.kill();
        m_process.waitForFinished(WaitMs);
    }
    QString address() const { return m_address; }
    Counts counts() const { return m_counts; }

private:
    void readLines()
    {
        while (m_process.canReadLine()) {
            const QByteArray line = m_process.readLine().trimmed();
            if (line.startsWith("address="))
                m_listening = true;
            if (!line.startsWith("push "))
                continue;
            Counts counts;
            for (const QByteArray &field : line.mid(5).split(' ')) {
                const int equals = field.indexOf('=');
                const QByteArray key = field.left(equals);
                const qint64 value = field.mid(equals + 1).toLongLong();
                if (key == "ticks")
                    counts.ticks = value;
                else if (key == "skipped")
                    counts.skipped = value;
                else if (key == "bytes")
                    counts.bytes = value;
                else if (key == "unsent")
                    counts.unsent = value;
            }
            m_counts = counts;
        }
    }

    QProcess m_process;
    QString m_address;
    bool m_listening = false;
    Counts m_counts;
};

// CPU seconds of a process, all its threads, from /proc/<pid>/stat.
double processCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // "pid (name) state ppid ...": utime and stime are the 14th and 15th fields.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return double(fields.at(11).toLongLong() + fields.at(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// Bytes on their way from the instrument at `address` to its client, in the
// kernel's queues of both ends of the data connection (/proc/net/tcp).
qint64 bytesInTheKernel(const QString &address)
{
    const quint32 ip = QHostAddress(address).toIPv4Address();
    // The kernel prints the address as the 32-bit word of its bytes in
    // network order, read on this little-endian machine.
    const QByteArray endpoint = QByteArray::number(qToBigEndian(ip), 16).rightJustified(8, '0').toUpper() + ':'
                              + QByteArray::number(DataPort, 16).rightJustified(4, '0').toUpper();
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return 0;
    qint64 queued = 0;
    table.readLine();
    while (!table.atEnd()) {
        const QList<QByteArray> fields = table.readLine().simplified().split(' ');
        if (fields.size() < 5)
            continue;
        const QList<QByteArray> queues = fields.at(4).split(':');
        if (queues.size() != 2)
            continue;
        // The instrument's end sends (tx), the copy's end receives (rx).
        if (fields.at(1) == endpoint)
            queued += queues.at(0).toLongLong(nullptr, 16);
        else if (fields.at(2) == endpoint)
            queued += queues.at(1).toLongLong(nullptr, 16);
    }
    return queued;
}

// A press and release of the first mouse button at `point` of the window, as
// the X server delivers a user's click to the program that made it.
bool clickWindow(quint64 window, const QPoint &point, const QPoint &onScreen)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    for (const quint8 type : {quint8(XCB_BUTTON_PRESS), quint8(XCB_BUTTON_RELEASE)}) {
        xcb_button_press_event_t event{};
        event.response_type = type;
        event.detail = 1;
        event.time = XCB_CURRENT_TIME;
        event.root = root;
        event.event = xcb_window_t(window);
        event.child = XCB_NONE;
        event.root_x = qint16(onScreen.x());
        event.root_y = qint16(onScreen.y());
        event.event_x = qint16(point.x());
        event.event_y = qint16(point.y());
        event.state = type == XCB_BUTTON_RELEASE ? XCB_BUTTON_MASK_1 : 0;
        event.same_screen = 1;
        // No mask: the event goes to the program that made the window.
        xcb_send_event(connection, false, xcb_window_t(window), 0, reinterpret_cast<const char *>(&event));
    }
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
    return true;
}

// The shell in this process with its four copies, and the instruments.
class ShellRun
{
public:
    explicit ShellRun(const QString &home) : m_home(home) {}

    QString start()
    {
        const QString bin = QCoreApplication::applicationDirPath();
        const quint32 pid = quint32(QCoreApplication::applicationPid());
        for (int i = 0; i < Copies; ++i) {
            m_instruments[std::size_t(i)] = std::make_unique<Instrument>();
            const QString address = QStringLiteral("127.%1.%2.%3").arg(100 + pid % 100).arg(pid / 100 % 250).arg(i + 1);
            if (!m_instruments[std::size_t(i)]->start(address))
                return QStringLiteral("instrument %1 did not start").arg(i + 1);
            // The copy of instance i + 1 offers this address in its connection dialog.
            QSettings copySettings(PlainIniFormat::format(), QSettings::UserScope, QStringLiteral("TessivonInfo"),
                                   QStringLiteral("R9PcConfig_%1").arg(i + 1));
            copySettings.setValue(QStringLiteral("IP/lastIp"), address);
        }

        switch (m_guard.tryAcquire()) {
        case InstanceGuard::Outcome::Acquired:
            break;
        default:
            return QStringLiteral("the shell's instance block is taken: ") + m_guard.errorString();
        }
        ShellResources::init();
        AppHelper::loadStyleSheet();
        // The copies find their resources beside the program, as under the installed shell.
        QDir::setCurrent(bin);
        ShellConfig config;
        config.childProgram = bin + QStringLiteral("/ZentoView");
        config.sharedSettingsPath = ZentoPaths::sharedSettingsFile();
        config.shellSettingsPath = m_home + QStringLiteral("/shell.ini");
        config.timings = StartupTimings{10000, 500, 100, WaitMs};
        m_window = std::make_unique<MainWindow>(config);
        if (!m_window->init())
            return m_window->startFailure();
        m_window->show();
        m_window->move(0, 0);
        if (!QTest::qWaitForWindowExposed(m_window.get(), WaitMs))
            return QStringLiteral("the shell's window was not shown");
        for (int i = 0; i < Copies; ++i) {
            const QString failure = connectCopy(i);
            if (!failure.isEmpty())
                return failure;
        }
        return QString();
    }

    // Every cell at once, or only the current copy's, as the shell shows it.
    void showCells(bool all)
    {
        for (int i = 0; i < Copies; ++i)
            m_window->container(i)->setVisible(all || i == m_window->currentCopy());
    }

    // The shell's window as the screen shows it, beside the build's binaries.
    void saveScreenshot(const QString &name) const
    {
        const QRect frame = m_window->frameGeometry();
        const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(),
                                                                              frame.height());
        picture.save(QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absoluteFilePath(name));
    }

    qint64 copyProcess(int copyIndex) const
    {
        QSettings shared(ZentoPaths::sharedSettingsFile(), QSettings::IniFormat);
        return X11Windows::processOfWindow(
            shared.value(QStringLiteral("WindowId/windowId_%1").arg(copyIndex + 1)).toULongLong());
    }
    Instrument &instrument(int copyIndex) { return *m_instruments[std::size_t(copyIndex)]; }

    ~ShellRun()
    {
        m_window.reset();
        m_instruments = {};
    }

private:
    QAbstractButton *button(const QString &name) const { return m_window->findChild<QAbstractButton *>(name); }

    // The device button, until the copy's connection dialog is open: the one
    // window of the copy on the screen's root, its main window being embedded.
    // The shell's input block is no sign of it: the block is one switch for
    // all copies, and any copy's "noModal" lifts it. While the block is on,
    // the shell takes no click, as it takes none from a user, so the button is
    // pressed only while the shell is free, and pressed again when no dialog
    // followed.
    bool clickDeviceButton(int copyIndex, qint64 copy)
    {
        constexpr int ClickAgainMs = 5000;
        auto dialogOpen = [&] { return X11Windows::stackingOrderOf(copy).size() == 1; };
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < WaitMs) {
            if (!QTest::qWaitFor([&] { return !m_window->isInputBlocked(); }, int(WaitMs - waited.elapsed())))
                return false;
            QTest::mouseClick(button(QStringLiteral("connectBtn%1").arg(copyIndex + 1)), Qt::LeftButton);
            if (QTest::qWaitFor(dialogOpen, ClickAgainMs))
                return true;
        }
        return false;
    }

    // The device button, the connection dialog's connect button, then the display's button.
    QString connectCopy(int copyIndex)
    {
        const QString which = QStringLiteral("copy %1").arg(copyIndex + 1);
        const qint64 copy = copyProcess(copyIndex);
        if (!m_window->copyProcessIds().contains(copy))
            return which + QStringLiteral(": no process owns its window");
        if (!clickDeviceButton(copyIndex, copy)) {
            saveScreenshot(QStringLiteral("shell-copies-failure-screenshot.png"));
            return which + QStringLiteral(": its connection dialog did not open (shell input %1, %2 windows of the copy: %3)")
                               .arg(m_window->isInputBlocked() ? QStringLiteral("blocked") : QStringLiteral("free"))
                               .arg(X11Windows::stackingOrderOf(copy).size())
                               .arg(X11Windows::titlesOf(copy).join(QStringLiteral(", ")));
        }
        const quint64 dialog = X11Windows::stackingOrderOf(copy).first();
        const QRect geometry = X11Windows::geometriesOf(copy).first();
        if (!clickWindow(dialog, ConnectButtonInDialog, geometry.topLeft() + ConnectButtonInDialog))
            return which + QStringLiteral(": the X server took no click");
        QAbstractButton *device = button(QStringLiteral("connectBtn%1").arg(copyIndex + 1));
        if (!QTest::qWaitFor([&] { return !m_window->isInputBlocked() && device->styleSheet().contains("/connected.png"); },
                             WaitMs))
            return which + QStringLiteral(": it did not connect to its instrument");
        QAbstractButton *display = button(QLatin1String(DisplayButtons[copyIndex]));
        if (!QTest::qWaitFor([&] { return display->isEnabled(); }, WaitMs))
            return which + QStringLiteral(": the shell never offered its display");
        display->click();
        if (!QTest::qWaitFor([&] { return display->isChecked(); }, WaitMs))
            return which + QStringLiteral(": it did not show the ") + QLatin1String(DisplayNames[copyIndex]) +
                   QStringLiteral(" display");
        return QString();
    }

    QString m_home;
    InstanceGuard m_guard;
    std::array<std::unique_ptr<Instrument>, Copies> m_instruments;
    std::unique_ptr<MainWindow> m_window;
};

// Environment variables set for one run and given back their earlier values
// after it, so that the next run starts from the same environment: its own
// home is made under the machine's temporary folder, not under the folder of
// the run before, which is gone by then.
class RunEnvironment
{
public:
    void set(const char *name, const QString &value)
    {
        m_saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        qputenv(name, value.toLocal8Bit());
    }
    ~RunEnvironment()
    {
        for (auto saved = m_saved.rbegin(); saved != m_saved.rend(); ++saved) {
            if (saved->wasSet)
                qputenv(saved->name, saved->value);
            else
                qunsetenv(saved->name);
        }
    }

private:
    struct Saved
    {
        const char *name;
        bool wasSet;
        QByteArray value;
    };
    std::vector<Saved> m_saved;
};

void BM_FourCopiesInTheShell(benchmark::State &state)
{
    const bool allOnScreen = state.range(0) != 0;
    QTemporaryDir home;
    // The copies' settings, logs and shared keys stay in a home of this run.
    RunEnvironment environment;
    environment.set("HOME", home.path());
    environment.set("XDG_CONFIG_HOME", home.path() + QStringLiteral("/.config"));
    environment.set("XDG_DATA_HOME", home.path() + QStringLiteral("/.local/share"));
    environment.set("XDG_CACHE_HOME", home.path() + QStringLiteral("/.cache"));
    QDir(home.path()).mkpath(QStringLiteral("tmp"));
    environment.set("TMPDIR", home.path() + QStringLiteral("/tmp"));
    QSettings::setPath(PlainIniFormat::format(), QSettings::UserScope, home.path() + QStringLiteral("/.config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path() + QStringLiteral("/.config"));

    ShellRun run(home.path());
    const QString failure = run.start();
    if (!failure.isEmpty()) {
        // The copies' logs and settings tell why.
        home.setAutoRemove(false);
        state.SkipWithError((failure + QStringLiteral(" (the copies' logs are kept in ") + home.path()
                             + QStringLiteral(")")).toStdString().c_str());
        return;
    }
    run.showCells(allOnScreen);
    QTest::qWait(SettleMs);

    std::array<qint64, Copies> copies{};
    std::array<double, Copies> cpuBefore{};
    std::array<Instrument::Counts, Copies> countsBefore{};
    std::array<double, Copies> cpuShare{};
    std::array<qint64, Copies> sent{};
    std::array<qint64, Copies> skippedFrames{};
    std::array<qint64, Copies> lateFrames{};
    for (auto _ : state) {
        for (int i = 0; i < Copies; ++i) {
            copies[std::size_t(i)] = run.copyProcess(i);
            cpuBefore[std::size_t(i)] = processCpuSeconds(copies[std::size_t(i)]);
            countsBefore[std::size_t(i)] = run.instrument(i).counts();
        }
        QElapsedTimer window;
        window.start();
        QTest::qWait(MeasuredMs);
        const double seconds = double(window.nsecsElapsed()) * 1e-9;
        for (int i = 0; i < Copies; ++i) {
            const auto at = std::size_t(i);
            const Instrument::Counts counts = run.instrument(i).counts();
            const qint64 ticks = counts.ticks - countsBefore[at].ticks;
            const qint64 skipped = counts.skipped - countsBefore[at].skipped;
            const qint64 written = ticks - skipped;
            if (ticks < qint64(0.9 * seconds * 1000 / PushIntervalMs)) {
                state.SkipWithError(QStringLiteral("instrument %1 stopped pushing: copy %1 lost its connection")
                                        .arg(i + 1).toStdString().c_str());
                return;
            }
            // Frames still on their way at the end, beyond the one in flight.
            const double frameBytes = written > 0 ? double(counts.bytes - countsBefore[at].bytes) / double(written) : 1;
            const double waiting = double(counts.unsent + bytesInTheKernel(run.instrument(i).address())) / frameBytes;
            const qint64 late = qMax<qint64>(0, qint64(std::floor(waiting)) - 1);
            cpuShare[at] = (processCpuSeconds(copies[at]) - cpuBefore[at]) / seconds;
            sent[at] = written;
            skippedFrames[at] = skipped;
            lateFrames[at] = qMin(late, written);
        }
        state.SetIterationTime(seconds);
    }
    run.saveScreenshot(allOnScreen ? QStringLiteral("shell-copies-all-screenshot.png")
                                   : QStringLiteral("shell-copies-screenshot.png"));
    double worstShare = 0;
    qint64 mostDropped = 0;
    for (int i = 0; i < Copies; ++i) {
        const std::string name = DisplayNames[i];
        state.counters[name + "_cpu_percent"] = 100 * cpuShare[std::size_t(i)];
        state.counters[name + "_frames_sent"] = double(sent[std::size_t(i)]);
        // Both kinds count as dropped; kept apart, they tell a copy that fell
        // behind for good from one that was a frame late at the window's end.
        const qint64 dropped = skippedFrames[std::size_t(i)] + lateFrames[std::size_t(i)];
        state.counters[name + "_frames_dropped"] = double(dropped);
        state.counters[name + "_frames_skipped"] = double(skippedFrames[std::size_t(i)]);
        state.counters[name + "_frames_late_at_end"] = double(lateFrames[std::size_t(i)]);
        worstShare = std::max(worstShare, cpuShare[std::size_t(i)]);
        mostDropped = std::max(mostDropped, dropped);
    }
    state.counters["cpu_percent_max"] = 100 * worstShare;
    state.counters["frames_dropped_max"] = double(mostDropped);
}
BENCHMARK(BM_FourCopiesInTheShell)->ArgName("all_on_screen")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!useX11TestDisplay() && qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_shellcopies needs an X server (ZENTO_X11_DISPLAY or DISPLAY)\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
