// Cost of the IEC harmonic list pages at 1120 x 600 offscreen: the standard's
// page (class A, and class C2, which also reads the element's power and
// over-range state for every judgement) and the page without a standard
// (harmonics on four panels, bands on two). Measured: one repaint with the
// values of the frame before, and a frame: the IEC model's refresh from a
// frame the hub placed, whose values all differ from the last one's, and the
// repaint that shows them. The window repaints the list, the graph and the
// state view on every frame.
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
        frame.fillFrame(0);
        sendFrame(1.0f);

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

    // A frame whose IEC values are the bench's scaled by `scale`.
    void sendFrame(float scale)
    {
        for (int element = 0; element < GlobalData::ElementCount; ++element) {
            DataBuilders::IecLiveValues values = DataBuilders::knownIecLiveValues(element);
            for (QVector<float> *entries : {&values.uHarmonics, &values.iHarmonics, &values.uInterHarmonics,
                                            &values.iInterHarmonics, &values.uBands, &values.iBands}) {
                for (float &value : *entries)
                    value *= scale;
            }
            DataBuilders::writeIecLiveBlock(frame.image(), element, values);
        }
        HubFixture::sendFrame(frame);
    }

    DataBuilders::MeasurementBlockBuilder frame;
    std::unique_ptr<Iec> iec;
    std::unique_ptr<WinIECHarmonic_ListViewStandard> standard;
    std::unique_ptr<WinIECHarmonic_ListViewNone> none;
};

IecListsSetUp &setUp()
{
    static IecListsSetUp instance;
    return instance;
}

// An image of the page's size, the page laid out by its first paints into it.
QImage laidOutTarget(QWidget *page)
{
    QImage target(page->size(), QImage::Format_ARGB32_Premultiplied);
    page->render(&target);
    page->render(&target);
    return target;
}

void BM_ListPageRepaint(benchmark::State &state)
{
    QWidget *page = setUp().page(PageCase(state.range(0)));
    QImage target = laidOutTarget(page);
    const long before = allocationCount();
    for (auto _ : state) {
        page->render(&target);
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_repaint", before);
    page->hide();
}
BENCHMARK(BM_ListPageRepaint)->DenseRange(StandardClassA, NoneBands)->Unit(benchmark::kMillisecond);

// A frame: the model's refresh and the repaint, every value new.
void BM_ListPageFrame(benchmark::State &state)
{
    IecListsSetUp &set = setUp();
    QWidget *page = set.page(PageCase(state.range(0)));
    QImage target = laidOutTarget(page);
    long frameAllocations = 0;
    float scale = 1.0f;
    const long before = allocationCount();
    for (auto _ : state) {
        state.PauseTiming();
        const long beforeFrame = allocationCount();
        scale += 1e-3f;
        set.sendFrame(scale);
        frameAllocations += allocationCount() - beforeFrame;
        state.ResumeTiming();
        set.iec->slotDataUpdate();
        page->render(&target);
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_frame", before + frameAllocations);
    page->hide();
}
BENCHMARK(BM_ListPageFrame)->DenseRange(StandardClassA, NoneBands)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
