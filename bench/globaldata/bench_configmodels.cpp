// Per-frame and per-paint work of the display configuration models: the motor,
// FFT, bar-graph and IEC models' refreshes while their displays are shown, the
// bar graph's top-ten ranking, the harmonic list pages' reads of single
// harmonic values, and the IEC model's fold of a measurement packet.
#include "BenchSetUp.h"
#include "DataBuilders.h"
#include "GcfgDataBar.h"
#include "GcfgDataFFT.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataMotor.h"
#include "GcfgDataNumeric.h"
#include "GcfgDataVector.h"
#include "GglobalDataTable.h"
#include "HubFixture.h"
#include "IecMeasurementBuilder.h"
#include "MeasureWindow.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstring>
#include <memory>

namespace {

using namespace DataBuilders;
using Item = GpckDataBasicItem;

constexpr int MotorSlot = GlobalData::ElementCount - 1;
// Range codes of the motor card's channels: 1000 and 5000.
constexpr quint32 VoltageRangeCode = 1;
constexpr quint32 CurrentRangeCode = 3;
// Cells of a harmonic list page that read a value.
constexpr int ListPageReads = 80;

// Settings store, analyzer objects, a configuration with the motor card in
// slot 8, one measured frame in the hub, and the two models.
class ModelSetUp
{
public:
    ModelSetUp()
    {
        GsysElementNormal *elements[GlobalData::ElementCount];
        makeElementObjects(elements);
        bindAnalyzerObjects(elements);

        ConfigTableBuilder config = fullConfiguration();
        config.motorInSlot8();
        HubFixture::sendConfig(config);
        GglobalDataTable *hub = GglobalDataTable::instance();

        MeasurementBlockBuilder frame;
        frame.fillFrame().harmonics(0, 51).groupHarmonics(0, 51);
        // The bar graph's items read all 501 orders of element 2 and group B.
        frame.harmonics(1, GlobalData::HarmonicRecordCount).groupHarmonics(1, GlobalData::HarmonicRecordCount);
        frame.block().voltageRangeStatus[MotorSlot] = VoltageRangeCode;
        frame.block().currentRangeStatus[MotorSlot] = CurrentRangeCode;
        for (int element = 0; element < MotorSlot; ++element)
            frame.elementSpectrum(element, knownElementSpectrum());
        frame.motorSpectrum(knownMotorSpectrum());
        // Every element's live IEC values with a full power spectrum.
        IecLiveValues iecLive = knownIecLiveValues(0);
        iecLive.spectrumCount = IecLiveLayout::MaxSpectrumEntries;
        while (iecLive.spectrum.size() < IecLiveLayout::MaxSpectrumEntries)
            iecLive.spectrum << qMakePair(float(iecLive.spectrum.size()), 1.0f);
        for (int element = 0; element < MotorSlot; ++element)
            writeIecLiveBlock(frame.image(), element, iecLive);
        std::memcpy(hub->table(), &frame.block(), sizeof(G_GLOBAL_DATA_TABLE_TYPE));
        hub->slotDataTableSync(1, false);

        motor.reset(new GcfgDataMotor);
        motor->cfgDataInit();
        numeric.reset(new GcfgDataNumeric);
        fft.reset(new GcfgDataFFT);
        fft->cfgDataInit();
        // Four windows of 1501 lines: an element's voltage, current and
        // power, and the motor's torque; both cursors read.
        const int sources[] = {0, 5, 10, GcfgDataFFT::TorqueObject};
        for (int window = 0; window < GcfgDataFFT::WindowCount; ++window) {
            GcfgDataFFT::FFTWindowSetting setting = fft->getFFTSetting(window);
            setting.objectIndex = sources[window];
            fft->setFFTSetting(setting, window);
        }
        fft->setC1Trace(1);
        fft->setC1Pos(100);
        fft->setC2Trace(2);
        fft->setC2Pos(300);

        // Three items: U and Φ (wrapped) of element 2 and P of group B, over
        // all orders.
        bar = GcfgDataBar::instance();
        bar->setSplitMode(2);
        const int items[][2] = {{1, GcfgDataBar::FuncU}, {1, GcfgDataBar::FuncPhi}, {9, GcfgDataBar::FuncP}};
        for (unsigned item = 0; item < unsigned(GcfgDataBar::ItemCount); ++item) {
            bar->setElementNu(item, items[item][0]);
            bar->setFunction(item, items[item][1]);
        }
        bar->setEndOrder(GcfgDataBar::LastOrder);

        // Two vector plots: element 1 and ΣA with its three members.
        vector.reset(new GcfgDataVector);
        vector->cfgDataInit();
        vector->setScreenCount(2);
        vector->setItemGroupIndex(0, 0);
        vector->setItemGroupIndex(1, GcfgDataVector::FirstGroupItem);

        // The IEC display without a standard, all views: spectrum, harmonics,
        // interharmonics, bands and state values.
        iec.reset(new GcfgDataIecHarmonic);
        IecMeasurementBuilder measurement;
        for (int element = 0; element < MotorSlot; ++element)
            measurement.testRecord(element, element);
        iecPacket = measurement.packet();
    }

    GcfgDataBar *bar = nullptr;

    std::unique_ptr<GcfgDataMotor> motor;
    std::unique_ptr<GcfgDataFFT> fft;
    std::unique_ptr<GcfgDataNumeric> numeric;
    std::unique_ptr<GcfgDataVector> vector;
    std::unique_ptr<GcfgDataIecHarmonic> iec;
    QByteArray iecPacket;

private:
    BenchSettingsStore m_store;
};

ModelSetUp &setUp()
{
    static ModelSetUp models;
    return models;
}

// One refresh of the shown motor display: two 1080-point wave copies under
// the motor lock and the range indexes checked against the reported ranges.
void BM_MotorRefresh(benchmark::State &state)
{
    GcfgDataMotor *motor = setUp().motor.get();
    // The first refresh brings the stored indexes in line; frames after it are the steady state.
    motor->slotDataUpdate();
    const long before = allocationCount();
    for (auto _ : state) {
        motor->slotDataUpdate();
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_frame", before);
}
BENCHMARK(BM_MotorRefresh)->Unit(benchmark::kMicrosecond);

// One refresh of the shown FFT display: four spectra of 1501 lines copied,
// the cursor values read and the amplitude scales computed.
void BM_FftRefresh(benchmark::State &state)
{
    GcfgDataFFT *fft = setUp().fft.get();
    fft->slotDataUpdate();
    const long before = allocationCount();
    for (auto _ : state) {
        fft->slotDataUpdate();
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_frame", before);
    state.counters["lines"] = fft->getDataCount(0) + fft->getDataCount(1) + fft->getDataCount(2)
        + fft->getDataCount(3);
}
BENCHMARK(BM_FftRefresh)->Unit(benchmark::kMicrosecond);

// One refresh of the shown IEC display: 1501 spectrum entries, 41 harmonics,
// interharmonics and 40 bands of each quantity and the state values, each
// copy under its element's lock.
void BM_IecRefresh(benchmark::State &state)
{
    GcfgDataIecHarmonic *iec = setUp().iec.get();
    iec->slotDataUpdate();
    const long before = allocationCount();
    for (auto _ : state) {
        iec->slotDataUpdate();
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_frame", before);
    state.counters["entries"] = iec->liveValues().spectrumCount + iec->liveValues().harmonicCount;
}
BENCHMARK(BM_IecRefresh)->Unit(benchmark::kMicrosecond);

// One IEC measurement packet folded into the maximum and mean of seven elements.
void BM_IecFold(benchmark::State &state)
{
    GcfgDataIecHarmonic *iec = setUp().iec.get();
    auto *packet = reinterpret_cast<PACKET_DATA_S *>(const_cast<char *>(setUp().iecPacket.constData()));
    const long before = allocationCount();
    for (auto _ : state) {
        iec->onUpdateIECMeasureData(packet);
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_packet", before);
    state.counters["harmonics"] = iec->getMeasureData(0, 0).harmonicCount;
}
BENCHMARK(BM_IecFold)->Unit(benchmark::kMicrosecond);

// One refresh of the shown bar graph: the record pointers rebuilt and three
// items of 501 orders copied, one with its phases wrapped.
void BM_BarRefresh(benchmark::State &state)
{
    GcfgDataBar *bar = setUp().bar;
    bar->slotDataUpdate();
    const long before = allocationCount();
    for (auto _ : state) {
        bar->slotDataUpdate();
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_frame", before);
    state.counters["orders"] = bar->getBarDataCount(0) - 1;
}
BENCHMARK(BM_BarRefresh)->Unit(benchmark::kMicrosecond);

// One refresh of the shown vector display: an element's and a wiring group's
// fundamentals, angles, ranges and phasors under their locks.
void BM_VectorRefresh(benchmark::State &state)
{
    GcfgDataVector *vector = setUp().vector.get();
    // The first refresh names the PLL sources; frames after it are the steady state.
    vector->slotDataUpdate();
    const long before = allocationCount();
    for (auto _ : state) {
        vector->slotDataUpdate();
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_frame", before);
    state.counters["group_members"] = vector->groupSnapshot(1).memberCount;
}
BENCHMARK(BM_VectorRefresh)->Unit(benchmark::kMicrosecond);

// The top-ten table of one item over the orders 0-500.
void BM_BarTopTen(benchmark::State &state)
{
    GcfgDataBar *bar = setUp().bar;
    bar->slotDataUpdate();
    const long before = allocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(bar->getTop10Orders(0).data());
    reportAllocationsPerIteration(state, "allocs_per_ranking", before);
}
BENCHMARK(BM_BarTopTen)->Unit(benchmark::kMicrosecond);

// The values of one harmonic list page: each read copies one record under its lock.
void BM_HarmonicListPage(benchmark::State &state)
{
    const GcfgDataNumeric *numeric = setUp().numeric.get();
    const int channel = int(state.range(0));
    const long before = allocationCount();
    for (auto _ : state) {
        for (int cell = 0; cell < ListPageReads; ++cell)
            benchmark::DoNotOptimize(numeric->getHarmonicValue(channel, cell % 51, Item::ItemUk + cell % 17));
    }
    reportAllocationsPerIteration(state, "allocs_per_page", before);
    state.SetItemsProcessed(state.iterations() * ListPageReads);
}
BENCHMARK(BM_HarmonicListPage)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
