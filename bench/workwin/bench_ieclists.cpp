// Cost of the IEC harmonic list pages: one repaint at 1120 x 600 offscreen of
// the standard's page (class A, and class C2, which also reads the element's
// power and over-range state for every judgement) and of the page without a
// standard (harmonics on four panels, bands on two), the IEC model holding
// element 1's live values from a frame the hub placed. The window repaints
// the list, the graph and the state view on every frame.
#include "BenchSetUp.h"
#include "GcfgDataIecHarmonic.h"
#include "HubFixture.h"
#include "IecMeasurementBuilder.h"
#include "TestSupport.h"
#include "WinIECHarmonic_ListViewNone.h"
#include "WinIECHarmonic_ListViewStandard.h"

#include <QApplication>
#include <QImage>

#include <memory>

namespace {

using Iec = GcfgDataIecHarmonic;
const QSize PageSize(1120, 600);

enum PageCase { StandardClassA, StandardClassC2, NoneHarmonics, NoneBands };

class IecListsSetUp
{
    TestEnvironment m_environment;

public:
    IecListsSetUp()
    {
        TestEnvironment::bindLiveAnalyzer();
        HubFixture::sendConfig(DataBuilders::fullConfiguration());
        DataBuilders::MeasurementBlockBuilder frame;
        frame.fillFrame(0);
        for (int element = 0; element < GlobalData::ElementCount; ++element)
            DataBuilders::writeIecLiveBlock(frame.image(), element, DataBuilders::knownIecLiveValues(element));
        HubFixture::sendFrame(frame);

        iec.reset(new Iec);
        iec->cfgDataInit();
        iec->setShowMode(Iec::FormatList);
        iec->setListObjectIndex(Iec::ElementCount);
        standard.reset(new WinIECHarmonic_ListViewStandard);
        standard->resize(PageSize);
        none.reset(new WinIECHarmonic_ListViewNone);
        none->resize(PageSize);
    }

    // Shows the page of `pageCase` with the live values its mode loads.
    QWidget *page(PageCase pageCase)
    {
        const bool withStandard = pageCase == StandardClassA || pageCase == StandardClassC2;
        iec->setIECMode(withStandard ? 1 : 0);
        iec->setIECClass(pageCase == StandardClassC2 ? Iec::ClassC2 : Iec::ClassA);
        iec->setListMode(pageCase == NoneBands ? 1 : 0);
        iec->slotDataUpdate();
        QWidget *shown = withStandard ? static_cast<QWidget *>(standard.get()) : none.get();
        shown->show();
        return shown;
    }

    std::unique_ptr<Iec> iec;
    std::unique_ptr<WinIECHarmonic_ListViewStandard> standard;
    std::unique_ptr<WinIECHarmonic_ListViewNone> none;
};

IecListsSetUp &setUp()
{
    static IecListsSetUp instance;
    return instance;
}

void BM_ListPageRepaint(benchmark::State &state)
{
    QWidget *page = setUp().page(PageCase(state.range(0)));
    QImage target(page->size(), QImage::Format_ARGB32_Premultiplied);
    // The first paints lay the page out.
    page->render(&target);
    page->render(&target);
    const long before = allocationCount();
    for (auto _ : state) {
        page->render(&target);
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_repaint", before);
    page->hide();
}
BENCHMARK(BM_ListPageRepaint)->DenseRange(StandardClassA, NoneBands)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
