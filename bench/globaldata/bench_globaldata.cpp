// Cost of publishing one frame through the data hub and of item look-ups.
#include "BenchSetUp.h"
#include "DataBuilders.h"
#include "GglobalDataTable.h"
#include "HubFixture.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstring>
#include <memory>

namespace {

using namespace DataBuilders;
using Item = GpckDataBasicItem;

// The program's start-up, once per run: settings store, live analyzer objects,
// a configuration of eight elements, three wiring groups and a motor board,
// and one measured frame in the hub's block.
class HubSetUp
{
public:
    // m_store is a member, so the settings store already exists when this body runs. The analyzer
    // objects are then bound before the configuration is sent, and the frame is placed last, once
    // both are there.
    HubSetUp()
    {
        GsysElementNormal *elements[GlobalData::ElementCount];
        makeElementObjects(elements);
        bindAnalyzerObjects(elements);

        const ConfigTableBuilder config = fullConfiguration();
        HubFixture::sendConfig(config);

        MeasurementBlockBuilder frame;
        frame.fillFrame().harmonics(0, 51).harmonics(1, 51).groupHarmonics(0, 51);
        // The frame goes straight into the hub's table instead of through slotDataTableSync.
        // notePlacedAll comes after the copy, when the block is already filled.
        std::memcpy(GglobalDataTable::instance()->table(), &frame.block(), sizeof(G_GLOBAL_DATA_TABLE_TYPE));
        GglobalDataTable::instance()->notePlacedAll();
    }

private:
    BenchSettingsStore m_store;
};

void ensureSetUp()
{
    // A function-local static is built on the first call and kept for the rest of the process, so
    // the benchmarks that call this share one hub and one analyzer. BM_BlockMemcpy does not call
    // it and runs without the set-up.
    static HubSetUp setUp;
}

void BM_BlockMemcpy(benchmark::State &state)
{
    std::unique_ptr<G_GLOBAL_DATA_TABLE_TYPE> source(new G_GLOBAL_DATA_TABLE_TYPE());
    std::unique_ptr<G_GLOBAL_DATA_TABLE_TYPE> target(new G_GLOBAL_DATA_TABLE_TYPE());
    for (auto _ : state) {
        std::memcpy(target.get(), source.get(), sizeof(G_GLOBAL_DATA_TABLE_TYPE));
        // Makes the compiler assume the target block is read, so the copy cannot be dropped as a
        // dead store.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * qint64(sizeof(G_GLOBAL_DATA_TABLE_TYPE)));
}
BENCHMARK(BM_BlockMemcpy)->Unit(benchmark::kMicrosecond);

// One complete frame: eight element areas, the motor area, three wiring
// groups, range state, four condition events and a two-event combination.
void BM_PublishFrame(benchmark::State &state)
{
    ensureSetUp();
    GPowerAnalyzer *live = GPowerAnalyzer::instance();
    // Events 0 to 3 each compare Urms of the element with the same number against 50.0. They are
    // set again on every call, because the library may call this function several times while it
    // looks for an iteration count.
    for (int i = 0; i < 4; ++i) {
        UserDefEvent *event = live->userEvent(i);
        event->setItem(Item::ItemUrms);
        event->setElement(i);
        event->setCompare(UserDefEvent::CompareGreater, 0);
        event->setLimit(50.0, 0);
        event->setEnabled(true);
    }
    // Event 4 takes events 0 and 1 as its operands; the operator at index 0 joins them.
    UserDefEvent *combination = live->userEvent(4);
    combination->setMode(UserDefEvent::ModeCombine);
    combination->setOperand(live->userEvent(0), 0);
    combination->setOperand(live->userEvent(1), 1);
    combination->setLogicOperator(UserDefEvent::LogicAnd, 0);
    combination->setEnabled(true);

    GglobalDataTable *hub = GglobalDataTable::instance();
    int packetId = 1;
    // Counted after the events are configured, so their set-up is not charged to the frames.
    const long before = allocationCount();
    for (auto _ : state)
        hub->slotDataTableSync(packetId++, false);
    state.SetBytesProcessed(state.iterations() * qint64(sizeof(G_GLOBAL_DATA_TABLE_TYPE)));
    reportAllocationsPerIteration(state, "allocs_per_frame", before);
    // The analyzer outlives this benchmark, so the five events are switched off again to keep
    // their cost out of the benchmarks that follow.
    for (int i = 0; i < 5; ++i)
        live->userEvent(i)->setEnabled(false);
}
BENCHMARK(BM_PublishFrame)->Unit(benchmark::kMicrosecond);

void BM_GetBasicItemData(benchmark::State &state)
{
    ensureSetUp();
    // Channel, item and order of each look-up. The benchmark argument indexes this table without a
    // bounds check, so DenseRange(0, 9) must match its ten rows.
    static const Item::E_BasicItemInfo Cases[] = {
        {0, Item::ItemUrms, 0}, {1, Item::ItemP, 0}, {2, Item::ItemUk, 5}, {0, Item::ItemPhik, 501},
        {3, Item::ItemUthd, 0}, {8, Item::ItemUrms, 0}, {9, Item::ItemDeltaU1, 0}, {10, Item::ItemPosU, 0},
        {8, Item::ItemUk, 7}, {4, Item::ItemSpeed1, 0},
    };
    const Item::E_BasicItemInfo info = Cases[state.range(0)];
    GPowerAnalyzer *live = GPowerAnalyzer::instance();
    quint64 time = 0;
    float value = 0;
    int isTime = 0;
    const long before = allocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(live->getBasicItemData(info, &time, &value, &isTime));
        // The result also arrives through the pointer, so value is kept alive as well as the
        // return value.
        benchmark::DoNotOptimize(value);
    }
    reportAllocationsPerIteration(state, "allocs_per_read", before);
    state.SetLabel(Item::instance()->itemPlainName(info.item).toStdString() + " ch" + std::to_string(info.channel));
}
BENCHMARK(BM_GetBasicItemData)->DenseRange(0, 9)->Unit(benchmark::kNanosecond);

// A full numeric page: items 1-62 of eight elements, as the table models read them.
void BM_NumericTableSweep(benchmark::State &state)
{
    ensureSetUp();
    GPowerAnalyzer *live = GPowerAnalyzer::instance();
    quint64 time = 0;
    float value = 0;
    int isTime = 0;
    for (auto _ : state) {
        for (int channel = 0; channel < GlobalData::ElementCount; ++channel) {
            for (int item = Item::ItemUrms; item <= Item::ItemHcf; ++item) {
                if (item == Item::ItemTime)
                    continue;
                benchmark::DoNotOptimize(live->getBasicItemData({channel, item, 1}, &time, &value, &isTime));
            }
        }
    }
    // The skipped ItemTime accounts for the minus one: with items 1 to 62 that is 61 reads per
    // element, 488 per iteration for eight elements.
    state.SetItemsProcessed(state.iterations() * GlobalData::ElementCount * (Item::ItemHcf - 1));
}
BENCHMARK(BM_NumericTableSweep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The application object has to exist before the first benchmark builds the hub, hence a main
    // of its own.
    QCoreApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
