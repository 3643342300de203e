// One repaint of each IEC harmonic graph at 1400 × 800: the power spectrum
// over all 1,280 points without a standard, and the 40 harmonics with the
// class A limit marks under the standard; each from an element's live IEC
// values in the hub, read by the IEC model as on every refresh.
#include "BenchSetUp.h"
#include "DataBuilders.h"
#include "GcfgDataIecHarmonic.h"
#include "GglobalDataTable.h"
#include "HubFixture.h"
#include "IecMeasurementBuilder.h"
#include "ResourceFile.h"
#include "SettingsKeys.h"
#include "WinIECHarmonic_GraphViewNone.h"
#include "WinIECHarmonic_GraphViewStandard.h"

#include <QApplication>
#include <QImage>

#include <cstring>
#include <memory>

namespace {

using namespace DataBuilders;
using Iec = GcfgDataIecHarmonic;

constexpr int ViewWidth = 1400;
constexpr int ViewHeight = 800;

class GraphSetUp
{
public:
    GraphSetUp()
    {
        ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc"));
        GsysElementNormal *elements[GlobalData::ElementCount];
        makeElementObjects(elements);
        bindAnalyzerObjects(elements);
        HubFixture::sendConfig(fullConfiguration());

        // Element 1's live values with a full spectrum whose P changes sign
        // every seventh point, so that both kinds of bar are drawn.
        IecLiveValues live = knownIecLiveValues(0);
        live.spectrumCount = IecLiveLayout::MaxSpectrumEntries;
        live.spectrum.clear();
        for (int k = 0; k < IecLiveLayout::MaxSpectrumEntries; ++k)
            live.spectrum << qMakePair(float(k % 7 ? k : -k), float(k) / 2.0f);
        MeasurementBlockBuilder frame;
        frame.fillFrame();
        writeIecLiveBlock(frame.image(), 0, live);
        GglobalDataTable *hub = GglobalDataTable::instance();
        std::memcpy(hub->table(), &frame.block(), sizeof(G_GLOBAL_DATA_TABLE_TYPE));
        hub->slotDataTableSync(1, false);

        m_store.settings().setValue(QString(SettingsKeys::GuiIecPowerStarPoint), 0);
        m_store.settings().setValue(QString(SettingsKeys::GuiIecPowerEndPoint), Iec::RangeMaxPoint);
        iec.reset(new Iec);
        iec->cfgDataInit();
        none.reset(new WinIECHarmonic_GraphViewNone);
        standard.reset(new WinIECHarmonic_GraphViewStandard);
        none->resize(ViewWidth, ViewHeight);
        standard->resize(ViewWidth, ViewHeight);
    }

    std::unique_ptr<Iec> iec;
    std::unique_ptr<WinIECHarmonic_GraphViewNone> none;
    std::unique_ptr<WinIECHarmonic_GraphViewStandard> standard;
    QImage image{ViewWidth, ViewHeight, QImage::Format_ARGB32_Premultiplied};

private:
    BenchSettingsStore m_store;
};

GraphSetUp &setUp()
{
    static GraphSetUp graphs;
    return graphs;
}

void repaint(QWidget *view)
{
    view->render(&setUp().image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
}

void runRepaints(benchmark::State &state, QWidget *view)
{
    repaint(view);
    repaint(view);
    const long before = allocationCount();
    for (auto _ : state) {
        repaint(view);
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_repaint", before);
}

// Argument 0: linear scale; 1: logarithmic.
void BM_IecSpectrumRepaint(benchmark::State &state)
{
    GraphSetUp &s = setUp();
    s.iec->setIECMode(0);
    s.iec->setShowMode(Iec::FormatGraph);
    s.iec->setPowerShowMode(int(state.range(0)));
    s.iec->slotDataUpdate();
    runRepaints(state, s.none.get());
    state.counters["points"] = s.none->endPoint() - s.none->startPoint();
}
BENCHMARK(BM_IecSpectrumRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_IecHarmonicsRepaint(benchmark::State &state)
{
    GraphSetUp &s = setUp();
    s.iec->setIECMode(1);
    s.iec->setShowMode(Iec::FormatGraph);
    s.iec->setListObjectIndex(Iec::ElementCount);
    s.iec->setIECClass(int(state.range(0)));
    s.iec->setPowerShowMode(0);
    s.iec->slotDataUpdate();
    runRepaints(state, s.standard.get());
}
BENCHMARK(BM_IecHarmonicsRepaint)->Arg(Iec::ClassA)->Arg(Iec::ClassC1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
