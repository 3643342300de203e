// The Item List form's recount of all thirteen units, which ends every click
// on the form: about 1,600 questions to the storage module's item state, the
// column counts reported to the page and to the copy dialog.
#include "BenchSetUp.h"
#include "GcfgStoreSetting.h"
#include "ItemListWidget.h"
#include "StoreCopyItem.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRadioButton>

namespace {

// The copy dialog's debug line per unit goes to the log file in the program;
// here it is dropped, so that the figure is the recount's own.
void dropMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

void BM_ItemListRecountAllUnits(benchmark::State &state)
{
    BenchSettingsStore store;
    applyEightElementConfig();
    GcfgStoreItemSetting &items = GcfgStoreSetting::instance()->itemSetting();
    // Half of every unit's items selected, in numeric + wave mode.
    for (int unit = 0; unit < ItemListWidget::UnitCount; ++unit) {
        items.page = unit;
        for (int id = 1; id < ItemListWidget::ItemCount; id += 2)
            items.selectItem(id);
        items.selectItem(ItemListWidget::ElementWaveU);
    }
    StoreCopyItem dialog;
    ItemListWidget form;
    form.findChild<QRadioButton *>(QStringLiteral("radioBtn_both"))->setChecked(true);
    int columns = 0;
    QObject::connect(&form, &ItemListWidget::sigColChange, [&columns](int, int count) { columns += count; });
    const QtMessageHandler previous = qInstallMessageHandler(dropMessages);
    form.countAllColumns();
    const long before = allocationCount();
    for (auto _ : state) {
        columns = 0;
        form.countAllColumns();
        benchmark::DoNotOptimize(columns);
    }
    reportAllocationsPerIteration(state, "allocs_per_recount", before);
    qInstallMessageHandler(previous);
    state.counters["columns"] = columns;
}
BENCHMARK(BM_ItemListRecountAllUnits)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
