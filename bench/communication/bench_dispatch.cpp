#include "AllocationCounter.h"
#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "GglobalDataTable.h"
#include "GlobalDataTypes.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "GsysWiringGroup.h"
#include "SessionInstrument.h"
#include "Settings.h"
#include "SimulatedInstrument.h"
#include "T830Object.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

// As the program's start does: the element, wiring-group and motor objects
// are published process-wide and the analyzer takes them over, so every
// publish copies the frame into them.
void createSystemObjects()
{
    GsysWiringGroup *groups[GlobalData::WiringGroupCount];
    for (GsysWiringGroup *&group : groups)
        group = new GsysWiringGroup;
    GsysElementNormal *elements[GlobalData::ElementCount];
    for (GsysElementNormal *&element : elements)
        element = new GsysElementNormal;
    GPowerAnalyzer::instance()->bindObjects(elements, groups, new GsysElementMotor);
}

// The heaviest frame: every block of every area, asked for or not.
SessionSetup fullFrames()
{
    SessionSetup setup;
    setup.sendEveryBlock = true;
    return setup;
}

// One full frame of 8 elements, 3 wiring groups and the motor through
// dispatch, placement and the hub's publish into the analyzer's objects, as
// the session handles it after its first frame.
void BM_DispatchFullFrame(benchmark::State &state)
{
    QTemporaryDir home;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    Settings::prepareInstance(4);
    Settings settings;
    static const bool created = (createSystemObjects(), true);
    Q_UNUSED(created);

    SimulatedInstrument instrument;
    SessionInstrument source(&instrument, fullFrames());
    T830Object session(nullptr, 1);
    for (const QByteArray &packet : source.configurationPackets())
        session.slotReadDataTable(packet);
    const QList<QByteArray> first = source.framePackets(0);
    for (const QByteArray &packet : first)
        session.slotReadDataTable(packet);
    const QList<QByteArray> frame = source.framePackets(1);

    qint64 bytes = 0;
    for (const QByteArray &packet : frame)
        bytes += packet.size();

    long allocations = 0;
    for (auto _ : state) {
        const long before = allocationCount();
        for (const QByteArray &packet : frame)
            session.slotReadDataTable(packet);
        allocations += allocationCount() - before;
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["packets"] = double(frame.size());
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    state.counters["frames"] = double(session.frameCount());
    // The publish reached the analyzer: the last frame's readings are in element 8's object.
    const GsysElementNormal *last = GPowerAnalyzer::instance()->elementObject(GlobalData::ElementCount - 1);
    if (!last || std::memcmp(&last->data, &GglobalDataTable::instance()->table()->elements[GlobalData::ElementCount - 1],
                             sizeof last->data) != 0)
        state.SkipWithError("the frame did not reach the analyzer's element objects");
}
BENCHMARK(BM_DispatchFullFrame)->Unit(benchmark::kMicrosecond);

// The clock the simulated instrument stamps its writes with.
qint64 steadyClockNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Larger than the last-level cache: writing it between frames leaves the
// frame path to start from memory, as after the rest of the program ran.
constexpr size_t CacheSweepSize = 64 * 1024 * 1024;
constexpr int FrameWaitMs = 10000;
// The session asks for data at the instrument's update rate (500 ms).
constexpr int SettleMs = 500;
constexpr quint16 CommandPort = 5026;
constexpr quint16 DataPort = 5027;

// Runs the event loop until the session has taken in `frames` frames.
bool waitForFrames(T830Object &session, int frames)
{
    if (session.frameCount() >= frames)
        return true;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The hub announces the frame once it is published into the objects.
    QObject::connect(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated, &loop, [&loop, &session, frames] {
        if (session.frameCount() >= frames)
            loop.quit();
    });
    timeout.start(FrameWaitMs);
    loop.exec();
    return session.frameCount() >= frames;
}

// One full frame through the real path: the simulated instrument writes it on
// the data connection, the TCP plug-in's worker thread reads and frames it in
// its own thread and hands the packets over in batches, and the session
// dispatches, places and publishes them into the analyzer's objects. Timed
// from the hand-over of the frame to the instrument's thread to the session's
// end of frame; the instrument writes the frame from its own array straight
// to the socket, as an instrument's link sends from its memory, with no copy
// into a write buffer on the way. With argument 1 the caches
// are swept before each frame, and the yardstick is measured in the same run:
// one copy of the measurement block after a sweep
// (`cold_memcpy_us`, and the frame's time over it, `over_cold_memcpy`).
// The same frame is also timed from the moment the instrument's thread
// began writing it to its socket (`frame_from_write_us`, and over the
// memcpy `over_cold_memcpy_from_write`): that leaves out the instrument's
// thread waking up for the hand-over, which a real instrument's link does
// not have.
void BM_DispatchThroughTheLink(benchmark::State &state)
{
    const bool sweepCaches = state.range(0) != 0;
    QTemporaryDir home;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    Settings::prepareInstance(4);
    Settings settings;
    static const bool created = (createSystemObjects(), true);
    Q_UNUSED(created);

    SimulatedInstrument instrument;
    if (!instrument.startOnRandomLoopback(CommandPort, DataPort)) {
        state.SkipWithError("the simulated instrument cannot listen");
        return;
    }
    SessionInstrument source(&instrument, fullFrames());
    T830Object session(nullptr, 1);
    QObject::connect(ConnectManager::instance(), &ConnectManager::deviceConnected, &session,
                     &T830Object::slotConnectFromDeviceIO);
    ConnectManager::instance()->connectTcp(instrument.address().toString(), CommandPort);
    // The instrument answers the session's first requests; from then on the
    // benchmark sends the frames itself, one at a time, and the instrument
    // answers nothing more.
    if (!waitForFrames(session, 1)) {
        state.SkipWithError("the first frame did not arrive");
        return;
    }
    SessionSetup quiet = fullFrames();
    quiet.silent = true;
    source.setSetup(quiet);
    // Frames already on their way arrive within a request interval.
    QEventLoop settle;
    QTimer::singleShot(2 * SettleMs, &settle, &QEventLoop::quit);
    settle.exec();

    // Frames prepared beforehand, so the instrument's side only writes.
    constexpr int PreparedFrames = 64;
    QVector<QByteArray> streams;
    for (int frame = 1; frame <= PreparedFrames; ++frame) {
        QByteArray stream;
        for (const QByteArray &packet : source.framePackets(frame))
            stream += packet;
        streams << stream;
    }
    int framesTaken = session.frameCount();

    std::vector<char> sweep(CacheSweepSize);
    std::vector<char> blockFrom(sizeof(G_GLOBAL_DATA_TABLE_TYPE), 1);
    std::vector<char> blockTo(sizeof(G_GLOBAL_DATA_TABLE_TYPE));
    double memcpySeconds = 0;
    double frameSeconds = 0;
    double fromWriteSeconds = 0;
    long allocations = 0;
    int next = 1;
    for (auto _ : state) {
        if (sweepCaches) {
            std::memset(sweep.data(), next, sweep.size());
            QElapsedTimer copying;
            copying.start();
            std::memcpy(blockTo.data(), blockFrom.data(), blockTo.size());
            benchmark::DoNotOptimize(blockTo.data());
            memcpySeconds += double(copying.nsecsElapsed()) * 1e-9;
            std::memset(sweep.data(), next + 1, sweep.size());
        }
        const long before = allocationCount();
        const qint64 writesBefore = instrument.lastRouteWriteStartNs();
        QElapsedTimer elapsed;
        elapsed.start();
        instrument.sendRaw(streams.at(next));
        if (!waitForFrames(session, ++framesTaken)) {
            state.SkipWithError("a frame did not arrive");
            break;
        }
        const qint64 frameNs = elapsed.nsecsElapsed();
        const qint64 writeStartNs = instrument.lastRouteWriteStartNs();
        const qint64 fromWriteNs = steadyClockNs() - writeStartNs;
        if (writeStartNs == writesBefore) {
            state.SkipWithError("the instrument did not write the frame");
            break;
        }
        state.SetIterationTime(double(frameNs) * 1e-9);
        frameSeconds += double(frameNs) * 1e-9;
        fromWriteSeconds += double(fromWriteNs) * 1e-9;
        allocations += allocationCount() - before;
        next = next + 1 < PreparedFrames ? next + 1 : 1;
    }
    state.SetBytesProcessed(state.iterations() * streams.first().size());
    const double frames = double(qMax<qint64>(1, state.iterations()));
    state.counters["allocs_per_frame"] = double(allocations) / frames;
    state.counters["frame_from_write_us"] = fromWriteSeconds * 1e6 / frames;
    if (sweepCaches && memcpySeconds > 0) {
        state.counters["cold_memcpy_us"] = memcpySeconds * 1e6 / frames;
        state.counters["over_cold_memcpy"] = frameSeconds / memcpySeconds;
        state.counters["over_cold_memcpy_from_write"] = fromWriteSeconds / memcpySeconds;
    }
    QObject::disconnect(ConnectManager::instance(), &ConnectManager::deviceConnected, &session, nullptr);
}
BENCHMARK(BM_DispatchThroughTheLink)->ArgName("cold")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)->ReportAggregatesOnly(false);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Frames are logged step by step only on the first; keep the output clean.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
