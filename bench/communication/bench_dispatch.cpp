#include "GglobalDataTable.h"
#include "SessionInstrument.h"
#include "Settings.h"
#include "T830Object.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Counts heap allocations so the benchmark can show that a steady-state frame
// allocates nothing per packet.
namespace {
std::atomic<long> g_allocations{0};
}

void *operator new(std::size_t size)
{
    ++g_allocations;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

// One full frame of 8 elements, 3 wiring groups and the motor through
// dispatch, placement and the hub's publish, as the session handles it after
// its first frame.
void BM_DispatchFullFrame(benchmark::State &state)
{
    QTemporaryDir home;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    Settings::prepareInstance(4);
    Settings settings;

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
        const long before = g_allocations.load();
        for (const QByteArray &packet : frame)
            session.slotReadDataTable(packet);
        allocations += g_allocations.load() - before;
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["packets"] = double(frame.size());
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    state.counters["frames"] = double(session.frameCount());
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
