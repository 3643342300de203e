// The whole program's cost per frame: one copy (the real main window, session
// and TCP plug-in) fed by the stand-alone simulated instrument, which runs as
// a process of its own and pushes a frame every 50 ms with the
// blocks the copy's data queries asked for. Measured in the
// steady state are the copy's CPU time per frame (all threads, and the GUI
// thread alone), its heap allocations per frame (malloc and operator new) and
// the repaints of the shown display's plot, the area of the window its
// repaints cover per frame (the union of each event batch's painted regions,
// as the X server is told to update it), and for a shown display the time
// from each frame's publishing to the end of the event batch in which the
// plot painted it (frame to value on screen: mean, 99th percentile and
// worst). The copy is either hidden as the
// launcher shell hides the copies it does not show (its window shown, then
// unmapped by the X server) or shows one display on the X server with all its
// parents. A shown display whose plot was not repainted fails its run,
// unless it is a page at rest (flicker before its start and once completed,
// the cycle table before a measurement), which must repaint nothing.
#include "AllocationCounter.h"
#include "Application.h"
#include "ConnectManager.h"
#include "DeviceSessions.h"
#include "EventCounter.h"
#include "GcfgDataWave.h"
#include "GglobalDataTable.h"
#include "MainWindow.h"
#include "MainWindowTestProgram.h"
#include "MeasureWindow.h"
#include "MeasureWindows.h"
#include "MessageBoxInfo.h"
#include "ProcessObjects.h"
#include "Settings.h"
#include "SettingsKeys.h"
#include "T830Object.h"
#include "UserIniFolder.h"
#include "CycleMeasureWidget.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataMotor.h"
#include "MasterSlave.h"
#include "WinBar_Plotter.h"
#include "WinFFT_Plotter.h"
#include "WinFlicker.h"
#include "WinFlickerNumeric.h"
#include "WinFlickerNumeric_FlickerMode.h"
#include "WinIECHarmonic_GraphViewNone.h"
#include "WinMotor.h"
#include "WinMotorWave_Plotter.h"
#include "WinNumeric.h"
#include "WinTrend_Plotter.h"
#include "WinVector_Plotter.h"
#include "WinWave_Plotter.h"
#include "WinXYViewPlotter.h"
#include "X11TestDisplay.h"
#include "connectwidgetForm.h"
#include "ui_MainWindow.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <QWindow>

#include <sys/resource.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int PushIntervalMs = 50;
constexpr int WaitMs = 30000;
// Frames per measured round: long enough that timer and scheduling noise
// average out.
constexpr int FramesPerRound = 60;
constexpr const char *CommandPort = "5026";
// The main window's label of the frame count.
constexpr const char *FrameCounterName = "labUptateCounts";
constexpr const char *DataPort = "5027";

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
         + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double guiThreadCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
         + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// The displays a run shows, each with the button a user presses for it (or
// the main window's slot that button calls) and the widget that draws its
// values (for the numeric window, the viewports of its tables).
enum class Phase {
    // Shown with its values moving.
    Moving,
    // A page at rest: no frame needs to repaint it; its repaints are counted
    // (bench/frame_costs.sh holds the pages at rest to none).
    AtRest,
    // The flicker measurement started and running, then completed.
    FlickerRunning,
    FlickerCompleted,
};

struct ShownDisplay
{
    const char *name;
    quint32 window;
    QPushButton *Ui_MainWindow::*button;
    const char *slot;
    const QMetaObject *plot;
    Phase phase;
    // The instrument has the motor card in slot 8.
    bool motorCard;
};

const ShownDisplay Displays[] = {
    {"numeric", MW_NUMERIC, &Ui_MainWindow::btn_NumericUI, nullptr, &WinNumeric::staticMetaObject, Phase::Moving, false},
    {"wave", MW_WAVE, &Ui_MainWindow::btn_WaveUI, nullptr, &WinWave_Plotter::staticMetaObject, Phase::Moving, false},
    {"trend", MW_TREND, &Ui_MainWindow::btn_TrendUI, nullptr, &WinTrend_Plotter::staticMetaObject, Phase::Moving, false},
    {"bar", MW_BAR, &Ui_MainWindow::btn_BarUI, nullptr, &WinBar_Plotter::staticMetaObject, Phase::Moving, false},
    {"fft", MW_FFT, &Ui_MainWindow::btn_FFTUI, nullptr, &WinFFT_Plotter::staticMetaObject, Phase::Moving, false},
    {"vector", MW_VECTOR, &Ui_MainWindow::btn_VectorUI, nullptr, &WinVector_Plotter::staticMetaObject, Phase::Moving,
     false},
    {"iec", MW_IEC_HARMONIC, nullptr, "slotIECModular_toggled", &WinIECHarmonic_GraphViewNone::staticMetaObject,
     Phase::Moving, false},
    {"flicker before start", MW_FLICKER, nullptr, "slotFlickerModular_toggled",
     &WinFlickerNumeric_FlickerMode::staticMetaObject, Phase::AtRest, false},
    {"flicker running", MW_FLICKER, nullptr, "slotFlickerModular_toggled",
     &WinFlickerNumeric_FlickerMode::staticMetaObject, Phase::FlickerRunning, false},
    {"flicker completed", MW_FLICKER, nullptr, "slotFlickerModular_toggled",
     &WinFlickerNumeric_FlickerMode::staticMetaObject, Phase::FlickerCompleted, false},
    {"motor", MW_MOTOR, nullptr, "slotMotorModular_toggled", &WinMotorWave_Plotter::staticMetaObject, Phase::Moving,
     true},
    {"xy", MW_XY, nullptr, "slotXyModular_toggled", &WinXYViewPlotter::staticMetaObject, Phase::Moving, false},
    {"cycle", MW_CYCLE, nullptr, "slotCycleModular_toggled", &CycleMeasureWidget::staticMetaObject, Phase::AtRest,
     false},
    // A copy alone, outside the shell, follows its own values only: its
    // repaints are counted, none is required.
    {"master/slave", MW_MASTER_SLAVE, nullptr, "slotMSModular_toggled", &MasterSlave::staticMetaObject,
     Phase::AtRest, false},
};
// The flicker run lasts this many periods (of ten frames each at the
// instrument): long enough for the rounds measured while it runs.
constexpr int FlickerRunPeriods = 50;
constexpr int HiddenRun = -1;


// The simulated instrument in its own process, so its work is not the copy's.
class InstrumentProcess
{
public:
    bool start(bool motorCard = false)
    {
        // A loopback address of its own, so a parallel run cannot answer.
        m_address = QStringLiteral("127.%1.%2.1").arg(60 + QCoreApplication::applicationPid() % 100)
                        .arg(QCoreApplication::applicationPid() / 100 % 250);
        m_process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/zento-simulator"));
        m_process.setArguments({QStringLiteral("--address"), m_address, QStringLiteral("--command-port"),
                                QLatin1String(CommandPort), QStringLiteral("--data-port"), QLatin1String(DataPort),
                                QStringLiteral("--push-interval"), QString::number(PushIntervalMs)});
        if (motorCard)
            m_process.setArguments(m_process.arguments() << QStringLiteral("--motor-card"));
        // It logs every command; only its first line matters.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&m_process, &QProcess::readyRead, [this] {
            m_output += m_process.readAll();
            if (m_output.size() > 4096)
                m_output = m_output.left(4096);
        });
        m_process.start();
        return m_process.waitForStarted(WaitMs)
            && QTest::qWaitFor([this] { return m_output.contains("address="); }, WaitMs);
    }
    QString address() const { return m_address; }
    ~InstrumentProcess()
    {
        m_process.kill();
        m_process.waitForFinished(WaitMs);
    }

private:
    QProcess m_process;
    QString m_address;
    QByteArray m_output;
};

// Frame to value on screen: each frame the hub publishes waits for the next
// paint of the shown plot; it is on screen once the event batch holding that
// paint (paint and flush) has been handled. Publishing and paints are put in
// one order, so a frame published after a paint in the same batch waits for
// the next one.
class FrameToScreen : public QObject
{
public:
    static constexpr int MostSamples = 4096;

    FrameToScreen()
    {
        m_pending.reserve(MostSamples);
        m_latenciesMs.reserve(MostSamples);
        m_clock.start();
        connect(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated, this,
                [this] { m_pending.push_back({++m_sequence, m_clock.nsecsElapsed()}); });
    }
    void watch(QObject *plot) { plot->installEventFilter(this); }
    // After an event batch: the frames painted in it are on screen now.
    void batchHandled()
    {
        if (m_paintedUpTo == 0 || m_pending.empty())
            return;
        const qint64 now = m_clock.nsecsElapsed();
        std::size_t kept = 0;
        for (const Pending &frame : m_pending) {
            if (frame.sequence < m_paintedUpTo && m_latenciesMs.size() < MostSamples)
                m_latenciesMs.push_back(double(now - frame.publishedNs) * 1e-6);
            else if (frame.sequence >= m_paintedUpTo)
                m_pending[kept++] = frame;
        }
        m_pending.resize(kept);
    }
    void clearLatencies() { m_latenciesMs.clear(); }
    // The share `fraction` (0..1) of the latencies lies at or below the result.
    double percentileMs(double fraction)
    {
        if (m_latenciesMs.empty())
            return 0;
        std::sort(m_latenciesMs.begin(), m_latenciesMs.end());
        const std::size_t at = std::min(m_latenciesMs.size() - 1, std::size_t(fraction * double(m_latenciesMs.size())));
        return m_latenciesMs[at];
    }
    double meanMs() const
    {
        double sum = 0;
        for (double latency : m_latenciesMs)
            sum += latency;
        return m_latenciesMs.empty() ? 0 : sum / double(m_latenciesMs.size());
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_paintedUpTo = ++m_sequence;
        return false;
    }

private:
    struct Pending
    {
        quint64 sequence;
        qint64 publishedNs;
    };
    QElapsedTimer m_clock;
    std::vector<Pending> m_pending;
    std::vector<double> m_latenciesMs;
    quint64 m_sequence = 0;
    quint64 m_paintedUpTo = 0;
};

// The area of the window that its repaints cover beyond the frame counter:
// per event batch the union of the regions Qt painted, in the window's
// coordinates (what the backing store flushes to the X server). Its own
// allocations are counted apart, so that they are not taken for the copy's.
class RepaintedArea : public QObject
{
public:
    explicit RepaintedArea(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~RepaintedArea() override { qApp->removeEventFilter(this); }
    void batchHandled()
    {
        if (m_batch.isEmpty())
            return;
        const long before = allocationCount();
        for (const QRect &rect : m_batch)
            m_pixels += qint64(rect.width()) * rect.height();
        m_batch = QRegion();
        m_ownAllocations += allocationCount() - before;
    }
    qint64 pixels() const { return m_pixels; }
    long ownAllocations() const { return m_ownAllocations; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->window() != m_window)
            return false;
        // The frame counter changes with every frame whatever is shown.
        if (widget->objectName() == QLatin1String(FrameCounterName))
            return false;
        const long before = allocationCount();
        m_batch += static_cast<QPaintEvent *>(event)->region().translated(widget->mapTo(m_window, QPoint()));
        m_ownAllocations += allocationCount() - before;
        return false;
    }

private:
    QWidget *m_window;
    QRegion m_batch;
    qint64 m_pixels = 0;
    long m_ownAllocations = 0;
};

// The program's copy with its session connected through the connection
// dialog, as the launcher's "connect" and the user's click make it.
class Copy
{
public:
    bool start(InstrumentProcess &instrument, QUdpSocket *launcher)
    {
        // The motor display shows its table above its waves.
        Settings::instance()->setValue(SettingsKeys::MotorShowModes, WinMotor::NumericAboveWave);
        Settings::instance()->setValue(SettingsKeys::MotorMotorModes, GcfgDataMotor::SingleMotor);
        create();
        return connectTo(instrument, launcher)
            && QTest::qWaitFor([this] { return session()->frameCount() > 10; }, WaitMs);
    }

    void create()
    {
        int instance = 1;
        m_window.reset(new MainWindow(instance));
        ProcessObjects::setMainWindow(m_window.get());
        m_window->setDeviceIndex(0);
    }

    // On the window shown at the program's size before the connection.
    bool showFirst()
    {
        MessageBoxInfo::instance()->hide();
        m_window->resize(1280, 800);
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window.get(), WaitMs);
    }

    // The user's "connect" through the launcher and the connection dialog.
    bool connectTo(InstrumentProcess &instrument, QUdpSocket *launcher)
    {
        emit m_window->form()->Btn_connectDevice1->released();
        connectwidgetForm *dialog = ProcessObjects::connectionDialog();
        dialog->hide();
        launcher->writeDatagram(QByteArrayLiteral("{\"command\":\"connect\"}"), QHostAddress(QHostAddress::LocalHost),
                                m_window->launcherPort());
        if (!QTest::qWaitFor([dialog] { return dialog->isVisible(); }, WaitMs))
            return false;
        auto *address = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_IP"));
        auto *connectButton = dialog->findChild<QPushButton *>(QStringLiteral("btnNetConnect"));
        if (!address || !connectButton || !session())
            return false;
        address->setText(instrument.address());
        QTest::mouseClick(connectButton, Qt::LeftButton);
        return true;
    }

    // One display alone on screen at the program's size, as the user
    // chooses it with its button; its plot's paints are counted.
    bool showDisplay(const ShownDisplay &display, EventCounter *paints, FrameToScreen *latency)
    {
        MessageBoxInfo::instance()->hide();
        Settings::instance()->setValue(SettingsKeys::SysHoldState, false);
        GcfgDataWave::instance()->setWaveScreens(1);
        m_window->resize(1280, 800);
        m_window->show();
        GglobalDataTable *hub = GglobalDataTable::instance();
        if (display.button) {
            QPushButton *button = m_window->form()->*display.button;
            for (int press = 0; press < 4 && hub->shownWindows() != display.window; ++press)
                (hub->shownWindows() & display.window ? m_window->form()->btn_CombineUI : button)->click();
        } else if (!(hub->shownWindows() & display.window)) {
            QMetaObject::invokeMethod(m_window.get(), display.slot);
        }
        // The main window's slots show some pages (master/slave) without the hub's window bit.
        if ((display.button && !(hub->shownWindows() & display.window))
            || !QTest::qWaitForWindowExposed(m_window.get(), WaitMs))
            return false;
        // The windows the first frame left for later are built in idle
        // slices after it: a copy measured meanwhile would count their making.
        if (!QTest::qWaitFor([this] { return !m_window->measureWindows()->isBuildingLeftWindows(); }, WaitMs))
            return false;
        if (!startPhase(display.phase))
            return false;
        // A display the main window's slot asked for shows once its window has
        // been laid out; the search below says whether it did.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                for (QWidget *widget : m_window->findChildren<QWidget *>()) {
                    if (widget->metaObject()->inherits(display.plot) && widget->isVisible())
                        return true;
                }
                return false;
            },
            WaitMs));
        bool found = false;
        for (QWidget *widget : m_window->findChildren<QWidget *>()) {
            if (!widget->metaObject()->inherits(display.plot) || !widget->isVisible())
                continue;
            if (display.window == MW_NUMERIC) {
                for (QWidget *viewport : widget->findChildren<QWidget *>(QStringLiteral("qt_scrollarea_viewport"))) {
                    paints->watch(viewport);
                    latency->watch(viewport);
                }
            } else {
                paints->watch(widget);
                latency->watch(widget);
            }
            found = true;
        }
        return found;
    }

    // Shown, then unmapped by the X server, as the launcher shell keeps a
    // copy whose cell it does not show: the window stays visible to Qt, its
    // labels and layouts still follow the frames, nothing is exposed.
    bool hideAsTheShellDoes()
    {
        MessageBoxInfo::instance()->hide();
        m_window->resize(1280, 800);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get(), WaitMs))
            return false;
        xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            return false;
        }
        xcb_unmap_window(connection, xcb_window_t(m_window->winId()));
        // A round trip: the request has reached the server.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        xcb_disconnect(connection);
        return QTest::qWaitFor([this] { return !m_window->windowHandle()->isExposed(); }, WaitMs)
            && m_window->isVisible();
    }

    T830Object *session() const { return m_window->deviceSessions()->session(1); }
    QWidget *window() const { return m_window.get(); }

    // Starts the flicker run, as the user's Start does, and waits for it to
    // run, or to complete.
    bool startPhase(Phase phase)
    {
        if (phase != Phase::FlickerRunning && phase != Phase::FlickerCompleted)
            return true;
        GcfgDataFlicker *model = GcfgDataFlicker::instance();
        WinFlicker *flicker = m_window->findChild<WinFlicker *>();
        if (!model || !flicker)
            return false;
        if (model->getMeasureStatus() == GcfgDataFlicker::StateReset) {
            model->setCount(FlickerRunPeriods);
            QTest::mouseClick(flicker->startButton(), Qt::LeftButton);
        }
        const int element = model->checkDisplayElement();
        const auto reached = [&] {
            if (phase == Phase::FlickerCompleted)
                return model->isCompleted(element);
            return model->getMeasureStatus() == GcfgDataFlicker::StateRunning && !model->isCompleted(element);
        };
        constexpr int WholeRunMs = FlickerRunPeriods * 10 * PushIntervalMs * 3;
        return QTest::qWaitFor(reached, WaitMs + WholeRunMs);
    }

    ~Copy() { ProcessObjects::setMainWindow(nullptr); }

private:
    std::unique_ptr<MainWindow> m_window;
};

struct Round
{
    double cpuMsPerFrame;
    double guiCpuMsPerFrame;
    double allocationsPerFrame;
    double plotPaintsPerFrame;
    double repaintedPixelsPerFrame;
};


// Runs the event loop for FramesPerRound frames and measures them.
bool measureRound(T830Object *session, const EventCounter &paints, FrameToScreen *latency, RepaintedArea *area,
                  Round *round)
{
    const int firstFrame = session->frameCount();
    const double cpuBefore = processCpuSeconds();
    const double guiCpuBefore = guiThreadCpuSeconds();
    const long allocationsBefore = allocationCount();
    const long areaAllocationsBefore = area->ownAllocations();
    const qint64 pixelsBefore = area->pixels();
    const long paintsBefore = paints.count();
    QElapsedTimer elapsed;
    elapsed.start();
    while (session->frameCount() - firstFrame < FramesPerRound) {
        if (elapsed.elapsed() > WaitMs + FramesPerRound * PushIntervalMs)
            return false;
        // Sleeps until the next event: the frames' and the timers'.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        latency->batchHandled();
        area->batchHandled();
    }
    const int frames = session->frameCount() - firstFrame;
    round->cpuMsPerFrame = (processCpuSeconds() - cpuBefore) * 1e3 / frames;
    round->guiCpuMsPerFrame = (guiThreadCpuSeconds() - guiCpuBefore) * 1e3 / frames;
    round->allocationsPerFrame =
        double(allocationCount() - allocationsBefore - (area->ownAllocations() - areaAllocationsBefore)) / frames;
    round->plotPaintsPerFrame = double(paints.count() - paintsBefore) / frames;
    round->repaintedPixelsPerFrame = double(area->pixels() - pixelsBefore) / frames;
    return true;
}

// Minimum, median and maximum of the rounds' figures as counters
// `name`_min, `name`_median and `name`_max.
void setSpread(benchmark::State &state, const std::string &name, std::vector<double> figures)
{
    if (figures.empty())
        return;
    std::sort(figures.begin(), figures.end());
    state.counters[name + "_min"] = figures.front();
    state.counters[name + "_median"] = figures[figures.size() / 2];
    state.counters[name + "_max"] = figures.back();
}

QUdpSocket *g_launcher = nullptr;

void BM_EndToEnd(benchmark::State &state)
{
    const int displayIndex = int(state.range(0));
    if (qGuiApp->platformName() != QLatin1String("xcb")) {
        state.SkipWithError("needs an X server (DISPLAY) for the shell's hiding and the shown displays");
        return;
    }
    InstrumentProcess instrument;
    if (!instrument.start(displayIndex != HiddenRun && Displays[displayIndex].motorCard)) {
        state.SkipWithError("zento-simulator did not start");
        return;
    }
    Copy copy;
    if (!copy.start(instrument, g_launcher)) {
        state.SkipWithError("the copy did not connect");
        return;
    }
    EventCounter paints(QEvent::Paint);
    FrameToScreen latency;
    RepaintedArea area(copy.window());
    // A completed flicker run is a page at rest too.
    const bool atRest = displayIndex != HiddenRun
        && (Displays[displayIndex].phase == Phase::AtRest || Displays[displayIndex].phase == Phase::FlickerCompleted);
    if (displayIndex == HiddenRun) {
        state.SetLabel("hidden by the shell");
        if (!copy.hideAsTheShellDoes()) {
            state.SkipWithError("the window could not be unmapped");
            return;
        }
    } else {
        const ShownDisplay &display = Displays[displayIndex];
        state.SetLabel(display.name);
        if (!copy.showDisplay(display, &paints, &latency)) {
            state.SkipWithError("the display or its plot is not shown");
            return;
        }
    }
    // Let the windows settle after the first frames.
    Round round{};
    if (!measureRound(copy.session(), paints, &latency, &area, &round)) {
        state.SkipWithError("frames stopped");
        return;
    }
    latency.clearLatencies();
    // Where the steady state allocates: ZENTO_ALLOCATION_STACKS names the file
    // that gets the call stacks of one round's allocations.
    const QByteArray stacksPath = qgetenv("ZENTO_ALLOCATION_STACKS");
    if (!stacksPath.isEmpty()) {
        startRecordingAllocationStacks(1 << 14);
        const bool measured = measureRound(copy.session(), paints, &latency, &area, &round);
        stopRecordingAllocationStacks();
        if (!measured || !writeAllocationStacks(stacksPath.constData())) {
            state.SkipWithError("the allocations' stacks were not recorded");
            return;
        }
    }
    Round sum{};
    std::vector<double> cpuMs;
    std::vector<double> allocations;
    std::vector<double> repainted;
    for (auto _ : state) {
        if (!measureRound(copy.session(), paints, &latency, &area, &round)) {
            state.SkipWithError("frames stopped");
            break;
        }
        state.SetIterationTime(round.cpuMsPerFrame * 1e-3);
        cpuMs.push_back(round.cpuMsPerFrame);
        allocations.push_back(round.allocationsPerFrame);
        repainted.push_back(round.repaintedPixelsPerFrame);
        sum.guiCpuMsPerFrame += round.guiCpuMsPerFrame;
        sum.allocationsPerFrame += round.allocationsPerFrame;
        sum.plotPaintsPerFrame += round.plotPaintsPerFrame;
        if (displayIndex != HiddenRun && !atRest && round.plotPaintsPerFrame == 0) {
            state.SkipWithError("the shown display's plot was not repainted");
            break;
        }
    }
    const double rounds = double(qMax<qint64>(1, state.iterations()));
    state.counters["gui_cpu_ms_per_frame"] = sum.guiCpuMsPerFrame / rounds;
    state.counters["allocs_per_frame"] = sum.allocationsPerFrame / rounds;
    state.counters["plot_paints_per_frame"] = sum.plotPaintsPerFrame / rounds;
    // The spread over the rounds, side by side with the targets.
    setSpread(state, "cpu_ms_per_frame", cpuMs);
    setSpread(state, "allocs_per_frame", allocations);
    setSpread(state, "repainted_pixels_per_frame", repainted);
    if (displayIndex != HiddenRun) {
        state.counters["to_screen_mean_ms"] = latency.meanMs();
        state.counters["to_screen_p99_ms"] = latency.percentileMs(0.99);
        state.counters["to_screen_max_ms"] = latency.percentileMs(1.0);
    }
}
// Each iteration is one round of frames; the time is CPU per frame.
BENCHMARK(BM_EndToEnd)->ArgName("display")->DenseRange(HiddenRun, int(std::size(Displays)) - 1)->UseManualTime()
    ->Iterations(5)->Unit(benchmark::kMillisecond);

// First frame: the copy's window is on screen with the display the program
// starts with when the user connects; timed from the session taking the first
// end-of-frame packet (the first frame's building of the measure windows
// included) to the end of the event batch in which a measure display (a plot
// or a numeric table) first painted after the hub published the frame.
class FirstValuesDrawn : public QObject
{
public:
    FirstValuesDrawn()
    {
        m_clock.start();
        connect(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated, this, [this] {
            if (m_publishedNs < 0)
                m_publishedNs = m_clock.nsecsElapsed();
        });
        qApp->installEventFilter(this);
    }
    ~FirstValuesDrawn() override { qApp->removeEventFilter(this); }
    // The session's first end of frame starts the clock.
    void follow(T830Object *session)
    {
        const auto start = [this] {
            if (m_firstEndNs < 0)
                m_firstEndNs = m_clock.nsecsElapsed();
        };
        connect(session, &T830Object::sigFrameNumber, this, start);
        connect(session, &T830Object::sigInitializeMeasureWindows, this, start);
    }
    bool painted() const { return m_painted; }
    double sinceFirstEndOfFrameMs() const { return double(m_clock.nsecsElapsed() - m_firstEndNs) * 1e-6; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_publishedNs < 0 || m_painted)
            return false;
        const QObject *display = watched->objectName() == QLatin1String("qt_scrollarea_viewport")
            ? watched->parent() ? watched->parent()->parent() : nullptr
            : watched;
        for (const ShownDisplay &shown : Displays) {
            for (const QObject *at = display; at; at = at->parent()) {
                if (at->metaObject()->inherits(shown.plot))
                    m_painted = true;
            }
        }
        return false;
    }

private:
    QElapsedTimer m_clock;
    qint64 m_firstEndNs = -1;
    qint64 m_publishedNs = -1;
    bool m_painted = false;
};

void BM_FirstFrame(benchmark::State &state)
{
    if (qGuiApp->platformName() != QLatin1String("xcb")) {
        state.SkipWithError("needs an X server (DISPLAY) for the shown window");
        return;
    }
    double totalMs = 0;
    std::vector<double> firstValuesMs;
    for (auto _ : state) {
        InstrumentProcess instrument;
        if (!instrument.start()) {
            state.SkipWithError("zento-simulator did not start");
            return;
        }
        // The display the program starts with, whatever an earlier run showed.
        Settings::instance()->setValue(QString::fromLatin1(MeasureWindows::MeasureModeKey),
                                       MeasureWindows::DefaultMeasureMode);
        Copy copy;
        copy.create();
        FirstValuesDrawn first;
        if (!copy.showFirst() || !copy.connectTo(instrument, g_launcher)) {
            state.SkipWithError("the copy did not connect");
            return;
        }
        first.follow(copy.session());
        QElapsedTimer waited;
        waited.start();
        while (!first.painted() && waited.elapsed() < WaitMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (!first.painted()) {
            state.SkipWithError("no measure display painted after the first frame");
            return;
        }
        const double ms = first.sinceFirstEndOfFrameMs();
        totalMs += ms;
        firstValuesMs.push_back(ms);
        state.SetIterationTime(ms * 1e-3);
    }
    state.counters["first_values_ms"] = totalMs / double(qMax<qint64>(1, state.iterations()));
    setSpread(state, "first_values_ms", firstValuesMs);
}
BENCHMARK(BM_FirstFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The X server of ZENTO_X11_DISPLAY, else DISPLAY's; without one the runs
    // report that they need it.
    if (!useX11TestDisplay() && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    MainWindowTestProgram program(MainWindowTestProgram::Screen::AsChosen);
    // The copy is the shell's first, as the program's start numbers it: the
    // master/slave record it publishes for the other copies follows every frame.
    Settings::prepareInstance(1);
    ProcessObjects::setInstanceNumber(1);
    UserIniFolder::apply();
    Settings settings;
    Application app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    qRegisterMetaType<IODeviceInterface *>();
    IODeviceInterface::registerMetaTypes();
    LauncherEnd launcher;
    g_launcher = launcher.socket();
    auto *dialog = new connectwidgetForm();
    ProcessObjects::setConnectionDialog(dialog);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    ProcessObjects::setConnectionDialog(nullptr);
    delete dialog;
    return 0;
}
