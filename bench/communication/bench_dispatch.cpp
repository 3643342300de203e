#include "AllocationCounter.h"
#include "GPowerAnalyzer.h"
#include "GglobalDataTable.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "GsysWiringGroup.h"
#include "SessionInstrument.h"
#include "Settings.h"
#include "T830Object.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>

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
    SessionInstrument source(&instrument);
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
