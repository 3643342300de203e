// Cost of the numeric window per frame. A frame makes the tables build their
// texts once ("refresh"); repaints then copy them. Measured: the texts of a
// full item-view page (eight elements, 64 cells, the page of element 1's
// default items) as a repaint reads them and as the refresh after a frame
// builds them; in each page mode at 1280 × 800 offscreen one repaint, the
// refresh of every shown table after a frame, and a whole frame (the hub's
// publishing, the refresh and one repaint); the texts of the all-items view's
// first page (eight elements and three groups, 132 cells, locks included) and
// of one page of the double and of the single harmonic list; and one repaint
// of the all-items page's first sub-page at that size.
#include "AllocationCounter.h"
#include "DataBuilders.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataNumeric.h"
#include "HubFixture.h"
#include "GmodelDataNumeric.h"
#include "GmodelDataNumericAll_page1.h"
#include "GmodelDataNumericHarm_Double.h"
#include "GmodelDataNumericHarm_Single.h"
#include "RangeWindow.h"
#include "NumericCellTexts.h"
#include "ResourceFile.h"
#include "TestSupport.h"
#include "WinNumeric.h"
#include "WinNumeric_itemAll.h"
#include "WinNumeric_itemNum.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTableView>

#include <memory>

namespace {

using namespace DataBuilders;

// The bench set-up through the data hub, as the session feeds it, with the
// numeric window after its first frame.
class NumericSetUp
{
    // First in, last out: the window reads settings until it is gone.
    TestEnvironment m_environment;

public:
    NumericSetUp()
    {
        TestEnvironment::bindLiveAnalyzer();
        ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc"));
        HubFixture::sendConfig(fullConfiguration());
        frame.fillFrame(0);
        // 300 V and 5 A ranges at the boards' crest factor 3.
        for (int element = 0; element < GlobalData::ElementCount; ++element)
            frame.harmonics(element, 51).rangeStatus(element, 10, 3);
        HubFixture::sendFrame(frame);

        numeric.reset(new GcfgDataNumeric);
        numeric->cfgDataInit();
        numeric->slotGetElementCount();
        numeric->slotGetavailableElement();
        ranges.reset(new RangeWindow);
        window.reset(new WinNumeric);
        window->slotNoteFirstDataRecieved();
    }

    MeasurementBlockBuilder frame;
    std::unique_ptr<GcfgDataNumeric> numeric;
    std::unique_ptr<RangeWindow> ranges;
    std::unique_ptr<WinNumeric> window;

};

NumericSetUp &setUp()
{
    static NumericSetUp instance;
    return instance;
}

// Every cell of one table, as a repaint asks for them.
void readTexts(QAbstractItemModel &model)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column)
            benchmark::DoNotOptimize(model.data(model.index(row, column), Qt::DisplayRole));
    }
}

// The texts of one table page: with argument 0 as a repaint reads them, with
// 1 as the first read after a frame builds them.
void pageTexts(benchmark::State &state, QAbstractItemModel &model)
{
    const bool afterFrame = state.range(0) != 0;
    readTexts(model);
    const long before = allocationCount();
    for (auto _ : state) {
        if (afterFrame)
            NumericTextRevision::advance();
        readTexts(model);
    }
    state.counters["allocs_per_page"] = double(allocationCount() - before) / double(state.iterations());
}

void BM_ItemPageTexts(benchmark::State &state)
{
    pageTexts(state, *setUp().window->itemPage()->model());
}
BENCHMARK(BM_ItemPageTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Repaints a laid-out widget into an image of its size, counting allocations.
void measureRepaints(benchmark::State &state, QWidget *widget)
{
    QImage target(widget->size(), QImage::Format_ARGB32_Premultiplied);
    // The first paint may lay the widget out.
    widget->render(&target);
    widget->render(&target);
    const long before = allocationCount();
    for (auto _ : state) {
        widget->render(&target);
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_repaint"] = double(allocationCount() - before) / double(state.iterations());
}

// The window at 1280 x 800 in the page mode of the benchmark's argument, laid
// out by two repaints; null, with the benchmark skipped, for a mode whose page
// this build's window does not hold (it asks for no data).
WinNumeric *windowInMode(benchmark::State &state)
{
    NumericSetUp &s = setUp();
    s.numeric->setPageMode(int(state.range(0)));
    WinNumeric *window = s.window.get();
    if (window->dataRequestCommand().isEmpty()) {
        s.numeric->setPageMode(GcfgDataNumeric::Item32);
        state.SkipWithError("no page for this mode in the window");
        return nullptr;
    }
    window->resize(1280, 800);
    QImage target(window->size(), QImage::Format_ARGB32_Premultiplied);
    window->render(&target);
    window->render(&target);
    return window;
}

// Runs `step` once per iteration, reports its allocations under `counter` and
// puts the window back to page mode 3.
template <typename Step>
void measureSteps(benchmark::State &state, const char *counter, Step step)
{
    const long before = allocationCount();
    for (auto _ : state) {
        step();
        benchmark::ClobberMemory();
    }
    state.counters[counter] = double(allocationCount() - before) / double(state.iterations());
    setUp().numeric->setPageMode(GcfgDataNumeric::Item32);
}

// One repaint of the window in page mode 3, 4, 5 or 6 with no frame since the
// last (target 10 ms).
void BM_WindowRepaint(benchmark::State &state)
{
    if (WinNumeric *window = windowInMode(state))
        measureRepaints(state, window);
    setUp().numeric->setPageMode(GcfgDataNumeric::Item32);
}
BENCHMARK(BM_WindowRepaint)->DenseRange(GcfgDataNumeric::Item32, GcfgDataNumeric::Double)->Unit(benchmark::kMillisecond);

// The refresh a frame costs the window's shown tables: every cell and header
// text built once, as the first repaint after the frame asks for them.
void BM_WindowFrameRefresh(benchmark::State &state)
{
    WinNumeric *window = windowInMode(state);
    if (!window)
        return;
    QList<QAbstractItemModel *> shown;
    QList<QAbstractItemModel *> withHeaders;
    for (QTableView *view : window->findChildren<QTableView *>()) {
        if (!view->isVisibleTo(window) || !view->model())
            continue;
        shown << view->model();
        if (view->horizontalHeader()->isVisibleTo(window))
            withHeaders << view->model();
    }
    state.counters["tables"] = shown.size();
    measureSteps(state, "allocs_per_refresh", [&shown, &withHeaders] {
        NumericTextRevision::advance();
        for (QAbstractItemModel *model : shown)
            readTexts(*model);
        for (QAbstractItemModel *model : withHeaders) {
            for (int section = 0; section < model->columnCount(); ++section)
                benchmark::DoNotOptimize(model->headerData(section, Qt::Horizontal, Qt::DisplayRole));
        }
    });
}
BENCHMARK(BM_WindowFrameRefresh)->DenseRange(GcfgDataNumeric::Item32, GcfgDataNumeric::Double)->Unit(benchmark::kMillisecond);

// A whole frame: the hub publishes it as the session does, then the window
// repaints (building its texts again).
void BM_WindowFrame(benchmark::State &state)
{
    WinNumeric *window = windowInMode(state);
    if (!window)
        return;
    QImage target(window->size(), QImage::Format_ARGB32_Premultiplied);
    measureSteps(state, "allocs_per_frame", [window, &target] {
        HubFixture::sendFrame(setUp().frame);
        window->render(&target);
    });
}
BENCHMARK(BM_WindowFrame)->DenseRange(GcfgDataNumeric::Item32, GcfgDataNumeric::Double)->Unit(benchmark::kMillisecond);

void BM_AllItemsPage1Texts(benchmark::State &state)
{
    setUp();
    GmodelDataNumericAll_page1 model;
    // The view reads the header before the cells; it sets the element columns.
    model.headerData(0, Qt::Horizontal, Qt::DisplayRole);
    pageTexts(state, model);
}
BENCHMARK(BM_AllItemsPage1Texts)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One list page with all of its orders measured: U1 and I1 side by side on
// the double list, U1 on the single one.
void BM_DoubleHarmonicPageTexts(benchmark::State &state)
{
    setUp();
    GmodelDataNumericHarm_Double model;
    pageTexts(state, model);
}
BENCHMARK(BM_DoubleHarmonicPageTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SingleHarmonicPageTexts(benchmark::State &state)
{
    setUp();
    GmodelDataNumericHarm_Single model;
    pageTexts(state, model);
}
BENCHMARK(BM_SingleHarmonicPageTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One repaint of the all-items page on its own, sub-page 1, at 1280 x 800
// (target 10 ms).
void BM_AllItemsSubPage1Repaint(benchmark::State &state)
{
    setUp();
    WinNumeric_itemAll page;
    page.resize(1280, 800);
    page.show();
    page.slotPageChanged(1);
    measureRepaints(state, &page);
}
BENCHMARK(BM_AllItemsSubPage1Repaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
