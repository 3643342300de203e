// Cost of the cycle measurement per frame once a run is complete: the module
// taking the page of records the instrument resends every frame (200 records,
// 20 cycles by ten list items), one repaint of the cycle table showing it, and
// the two together as each packet brings them (20 rows by 11 columns in view).
#include "BenchSetUp.h"
#include "CycleMeasure.h"
#include "CycleMeasureWidget.h"
#include "PacketFormat.h"
#include "ResourceFile.h"

#include <QApplication>
#include <QImage>
#include <QTableView>
#include <QtEndian>

#include <cstring>
#include <memory>

namespace {

// Three benchmarks share one fixture, built on first use, so the window and its filled table exist
// once per process. Packets are prepared as bytes beforehand and handed directly to the module's
// slot. Each benchmark does its work once before it reads the allocation counter, which keeps
// first-time allocations out of the figure per iteration.
constexpr int Cycles = 20;
constexpr int ListItems = 10;
constexpr int RecordSize = 16;

// A data packet laid out as the instrument sends it: key, range flag, value.
QByteArray pagePacket()
{
    QByteArray payload(Cycles * ListItems * RecordSize, '\0');
    char *at = payload.data();
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        for (int item = 0; item < ListItems; ++item, at += RecordSize) {
            // The cycle sits in the upper 16 bits and the list item in the lower: cycle 2, item 3
            // gives 0x00020003.
            qToLittleEndian<qint32>(cycle << 16 | item, at);
            // With 20 cycles the flag is set on two of the 200 records, the first item of cycles 6
            // and 13.
            qToLittleEndian<qint32>(cycle % 7 == 6 && item == 0 ? 3 : 0, at + 4);
            // No two records share a value: item 2 of cycle 5 carries 3005.125. Sums of this size
            // with 0.125 are exact in a double.
            const double value = 1000.0 * (item + 1) + cycle + 0.125;
            quint64 bits;
            // Copying the bytes keeps the double's bit pattern without aliasing it as an integer,
            // so it can be stored in a fixed byte order.
            std::memcpy(&bits, &value, sizeof bits);
            qToLittleEndian(bits, at + 8);
        }
    }
    return PacketFormat::buildPacket(1, PacketFormat::DataPacket, CycleMeasure::DataSubType, 0, payload);
}

QByteArray countPacket(qint32 count)
{
    QByteArray payload(4, '\0');
    qToLittleEndian(count, payload.data());
    return PacketFormat::buildPacket(1, PacketFormat::StatusPacket, CycleMeasure::StatusSubType,
                                     CycleMeasure::CycleCountEvent, payload);
}

// The slot runs synchronously, so its whole cost falls inside the caller's timed loop. The packet
// is passed by reference and reused, so feeding it again builds nothing.
void feed(QByteArray &packet)
{
    CycleMeasure::instance()->onCycleUpdated(reinterpret_cast<PACKET_DATA_S *>(packet.data()));
}

class CycleSetUp
{
public:
    CycleSetUp()
    {
        ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc"));
        GsysElementNormal *elements[GlobalData::ElementCount];
        makeElementObjects(elements);
        bindAnalyzerObjects(elements);
        applyEightElementConfig();
        window.reset(CycleMeasureWidget::create());
        window->resize(CycleMeasureWidget::MinimumWidth, CycleMeasureWidget::MinimumHeight);
        window->show();
        // The cycle count goes in ahead of the page of records, through the same slot.
        QByteArray count = countPacket(45);
        feed(count);
        page = pagePacket();
        feed(page);
    }

    std::unique_ptr<CycleMeasureWidget> window;
    QByteArray page;

private:
    // Constructed before the constructor's body runs, so the store is in place when the window is
    // created.
    BenchSettingsStore m_store;
};

CycleSetUp &setUp()
{
    // Built on the first call, from inside a benchmark, because widgets need the QApplication that
    // main creates first.
    static CycleSetUp fixture;
    return fixture;
}

void BM_CyclePagePacket(benchmark::State &state)
{
    CycleSetUp &fixture = setUp();
    feed(fixture.page);
    const long before = allocationCount();
    for (auto _ : state) {
        feed(fixture.page);
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_packet", before);
}
BENCHMARK(BM_CyclePagePacket)->Unit(benchmark::kMicrosecond);

void BM_RepaintCycleTable(benchmark::State &state)
{
    // Only the viewport is rendered, which leaves the table's headers and frame out of the cost.
    QWidget *viewport = setUp().window->tableView()->viewport();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    viewport->render(&image);
    const long before = allocationCount();
    for (auto _ : state) {
        viewport->render(&image);
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_paint", before);
}
BENCHMARK(BM_RepaintCycleTable)->Unit(benchmark::kMillisecond);

void BM_CyclePacketAndRepaint(benchmark::State &state)
{
    CycleSetUp &fixture = setUp();
    QWidget *viewport = fixture.window->tableView()->viewport();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    feed(fixture.page);
    viewport->render(&image);
    const long before = allocationCount();
    for (auto _ : state) {
        feed(fixture.page);
        viewport->render(&image);
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_packet", before);
}
BENCHMARK(BM_CyclePacketAndRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication, which picks its platform plugin on construction.
    useOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
