// Cost of the flicker numeric tables: judging eight measured elements over
// 99 observation periods each, and one paint of each table; and of the flicker
// window mid-run at 1400 x 800: a frame's refresh of its run-control bar and
// one repaint with the numeric page.
#include "BenchSetUp.h"
#include "FlickerPeriodJudgement.h"
#include "FlickerRecords.h"
#include "GcfgDataFlicker.h"
#include "ResourceFile.h"
#include "WinFlicker.h"
#include "WinFlickerNumeric_DmaxMode.h"
#include "WinFlickerNumeric_FlickerMode.h"

#include <QApplication>
#include <QImage>

#include <cstring>
#include <memory>

namespace {

constexpr int Periods = 99;

// Eight measured elements, each with 99 finished periods whose Pst and Plt
// are in: the displayed element's from a period table, the others' from the
// frames, as the instrument sends them.
class FlickerTablesSetUp
{
public:
    FlickerTablesSetUp()
    {
        m_store.settings().setValue(QString::fromLatin1(FlickerKeys::Count), Periods);
        ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc"));

        GsysElementNormal *elements[GlobalData::ElementCount];
        makeElementObjects(elements);
        bindAnalyzerObjects(elements);
        applyEightElementConfig();

        model.reset(new GcfgDataFlicker);
        model->cfgDataInit();
        model->setOperate(GcfgDataFlicker::OperateStart);
        QList<FlickerRecords::Period> periods;
        for (int p = 0; p < Periods; ++p) {
            FlickerRecords::Period period;
            period.periodNumber = p;
            period.periodFinished = true;
            period.dc = 1.0f + 0.01f * float(p);
            period.dmax = 2.0f;
            period.dt = 100.0f;
            period.pst = 0.5f;
            period.plt = 0.3f;
            periods << period;
            const FLICKER_RECORD_TYPE record = FlickerRecords::frameRecord(period);
            for (GsysElementNormal *element : elements)
                element->data.flicker = record;
            model->slotDataUpdate();
        }
        QByteArray packet(int(sizeof(PACKET_DATA_S)), '\0');
        PACKET_DATA_S header = {};
        header.type = PacketFormat::DataPacket;
        header.subType = GcfgDataFlicker::PeriodTableSubType;
        const QByteArray payload = FlickerRecords::table(periods);
        header.length = quint32(payload.size());
        std::memcpy(packet.data(), &header, sizeof header);
        packet += payload;
        model->onRecevicePackets(reinterpret_cast<PACKET_DATA_S *>(packet.data()));
        model->setFlickerCount(Periods);

        flickerTable.reset(new WinFlickerNumeric_FlickerMode);
        flickerTable->resize(826, 316);
        dmaxTable.reset(new WinFlickerNumeric_DmaxMode);
        dmaxTable->resize(826, 388);

        // Mid-run: the elements go on in their 100th period.
        FlickerRecords::Period running;
        running.periodNumber = Periods;
        const FLICKER_RECORD_TYPE record = FlickerRecords::frameRecord(running);
        for (GsysElementNormal *element : elements)
            element->data.flicker = record;
        window.reset(new WinFlicker);
        window->resize(1400, 800);
        model->slotDataUpdate();
    }

    std::unique_ptr<GcfgDataFlicker> model;
    std::unique_ptr<WinFlickerNumeric_FlickerMode> flickerTable;
    std::unique_ptr<WinFlickerNumeric_DmaxMode> dmaxTable;
    std::unique_ptr<WinFlicker> window;

private:
    BenchSettingsStore m_store;
};

FlickerTablesSetUp &setUp()
{
    static FlickerTablesSetUp fixture;
    return fixture;
}

void BM_JudgeEightElementsOverPeriods(benchmark::State &state)
{
    FlickerTablesSetUp &fixture = setUp();
    FlickerPeriodJudgement judgement;
    judgement.judge(*fixture.model);
    const long before = allocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(judgement.judge(*fixture.model));
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_judgement", before);
    state.counters["total_passed"] = judgement.totalResult() ? 1 : 0;
}
BENCHMARK(BM_JudgeEightElementsOverPeriods)->Unit(benchmark::kMicrosecond);

template <class Table>
void paintTable(benchmark::State &state, Table &table)
{
    QImage image(table.size(), QImage::Format_ARGB32_Premultiplied);
    table.render(&image);
    const long before = allocationCount();
    for (auto _ : state) {
        table.render(&image);
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_paint", before);
}

void BM_PaintFlickerTable(benchmark::State &state)
{
    paintTable(state, *setUp().flickerTable);
}
BENCHMARK(BM_PaintFlickerTable)->Unit(benchmark::kMillisecond);

void BM_PaintDmaxTable(benchmark::State &state)
{
    FlickerTablesSetUp &fixture = setUp();
    // The dmax table paints the runs in dmax mode only.
    fixture.model->setMeasureMode(GcfgDataFlicker::DmaxMode);
    paintTable(state, *fixture.dmaxTable);
    fixture.model->setMeasureMode(GcfgDataFlicker::FlickerMode);
}
BENCHMARK(BM_PaintDmaxTable)->Unit(benchmark::kMillisecond);

// A frame while the flicker window shows: the model's per-frame update, which
// refreshes the window's bars, texts and status.
void BM_FlickerWindowFrameRefresh(benchmark::State &state)
{
    FlickerTablesSetUp &fixture = setUp();
    fixture.model->slotDataUpdate();
    const long before = allocationCount();
    for (auto _ : state) {
        fixture.model->slotDataUpdate();
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_frame", before);
}
BENCHMARK(BM_FlickerWindowFrameRefresh)->Unit(benchmark::kMicrosecond);

void BM_RepaintFlickerWindow(benchmark::State &state)
{
    FlickerTablesSetUp &fixture = setUp();
    paintTable(state, *fixture.window);
}
BENCHMARK(BM_RepaintFlickerWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
