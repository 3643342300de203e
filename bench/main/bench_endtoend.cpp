// The whole program's cost per frame: one copy (the real main window, session
// and TCP plug-in) fed by the stand-alone simulated instrument, which runs as
// a process of its own and pushes a frame every 50 ms, with the blocks the
// copy's data queries asked for. Measured are the copy's CPU time per frame
// and its heap allocations per frame in the steady state, with the window
// hidden and with the wave window shown.
#include "AllocationCounter.h"
#include "Application.h"
#include "ConnectManager.h"
#include "DeviceSessions.h"
#include "GcfgDataWave.h"
#include "GglobalDataTable.h"
#include "MainWindow.h"
#include "MainWindowTestProgram.h"
#include "MeasureWindow.h"
#include "MessageBoxInfo.h"
#include "ProcessObjects.h"
#include "Settings.h"
#include "SettingsKeys.h"
#include "T830Object.h"
#include "UserIniFolder.h"
#include "connectwidgetForm.h"
#include "ui_MainWindow.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>

#include <sys/resource.h>

#include <memory>

namespace {

constexpr int PushIntervalMs = 50;
constexpr int WaitMs = 30000;
// Frames per measured round: long enough that timer and scheduling noise
// average out.
constexpr int FramesPerRound = 60;
constexpr const char *CommandPort = "5026";
constexpr const char *DataPort = "5027";

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
         + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// The simulated instrument in its own process, so its work is not the copy's.
class InstrumentProcess
{
public:
    bool start()
    {
        // A loopback address of its own, so a parallel run cannot answer.
        m_address = QStringLiteral("127.%1.%2.1").arg(60 + QCoreApplication::applicationPid() % 100)
                        .arg(QCoreApplication::applicationPid() / 100 % 250);
        m_process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/zento-simulator"));
        m_process.setArguments({QStringLiteral("--address"), m_address, QStringLiteral("--command-port"),
                                QLatin1String(CommandPort), QStringLiteral("--data-port"), QLatin1String(DataPort),
                                QStringLiteral("--push-interval"), QString::number(PushIntervalMs)});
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

// The program's copy with its session connected through the connection
// dialog, as the launcher's "connect" and the user's click make it.
class Copy
{
public:
    bool start(InstrumentProcess &instrument, QUdpSocket *launcher)
    {
        int instance = 1;
        m_window.reset(new MainWindow(instance));
        ProcessObjects::setMainWindow(m_window.get());
        m_window->setDeviceIndex(0);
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
        return QTest::qWaitFor([this] { return session()->frameCount() > 10; }, WaitMs);
    }

    // The wave window alone on screen, as the user chooses it with its button.
    bool showWaveWindow()
    {
        MessageBoxInfo::instance()->hide();
        Settings::instance()->setValue(SettingsKeys::SysHoldState, false);
        GcfgDataWave::instance()->setWaveScreens(1);
        m_window->resize(1280, 800);
        m_window->show();
        GglobalDataTable *hub = GglobalDataTable::instance();
        Ui_MainWindow *ui = m_window->form();
        for (int press = 0; press < 4 && hub->shownWindows() != MW_WAVE; ++press)
            (hub->shownWindows() & MW_WAVE ? ui->btn_CombineUI : ui->btn_WaveUI)->click();
        return hub->shownWindows() == MW_WAVE && QTest::qWaitForWindowExposed(m_window.get(), WaitMs);
    }

    T830Object *session() const { return m_window->deviceSessions()->session(1); }

    ~Copy() { ProcessObjects::setMainWindow(nullptr); }

private:
    std::unique_ptr<MainWindow> m_window;
};

struct Round
{
    double cpuMsPerFrame;
    double allocationsPerFrame;
};

// Runs the event loop for FramesPerRound frames and measures them.
bool measureRound(T830Object *session, Round *round)
{
    const int firstFrame = session->frameCount();
    const double cpuBefore = processCpuSeconds();
    const long allocationsBefore = allocationCount();
    QElapsedTimer elapsed;
    elapsed.start();
    while (session->frameCount() - firstFrame < FramesPerRound) {
        if (elapsed.elapsed() > WaitMs + FramesPerRound * PushIntervalMs)
            return false;
        // Sleeps until the next event: the frames' and the timers'.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const int frames = session->frameCount() - firstFrame;
    round->cpuMsPerFrame = (processCpuSeconds() - cpuBefore) * 1e3 / frames;
    round->allocationsPerFrame = double(allocationCount() - allocationsBefore) / frames;
    return true;
}

QUdpSocket *g_launcher = nullptr;

void BM_EndToEnd(benchmark::State &state)
{
    const bool shown = state.range(0) != 0;
    InstrumentProcess instrument;
    if (!instrument.start()) {
        state.SkipWithError("zento-simulator did not start");
        return;
    }
    Copy copy;
    if (!copy.start(instrument, g_launcher)) {
        state.SkipWithError("the copy did not connect");
        return;
    }
    if (shown && !copy.showWaveWindow()) {
        state.SkipWithError("the wave window is not shown");
        return;
    }
    // Let the windows settle after the first frames.
    Round round{};
    if (!measureRound(copy.session(), &round)) {
        state.SkipWithError("frames stopped");
        return;
    }
    double allocations = 0;
    for (auto _ : state) {
        if (!measureRound(copy.session(), &round)) {
            state.SkipWithError("frames stopped");
            break;
        }
        state.SetIterationTime(round.cpuMsPerFrame * 1e-3);
        allocations += round.allocationsPerFrame;
    }
    state.counters["allocs_per_frame"] = allocations / double(qMax<qint64>(1, state.iterations()));
}
// Each iteration is one round of frames; the time is CPU per frame.
BENCHMARK(BM_EndToEnd)->ArgName("shown")->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    MainWindowTestProgram program;
    Settings::prepareInstance(1);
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
