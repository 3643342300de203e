// Cost of one replayed record in the replay table: the record's texts handed
// over and every page refreshed, as playback does per frame, with the texts
// changing from record to record; and one repaint of the shown page.
#include "BenchSetUp.h"
#include "ReplayCatalogue.h"
#include "ReplayTable.h"

#include <QApplication>
#include <QImage>

#include <array>

namespace {

// A record with a text for every row of every page: eight elements and the
// three wiring groups where a page has their columns.
ReplayTableData fullRecord(int variant)
{
    const QVector<const QStringList *> pageLabels[ReplayTable::PageCount] = {
        {&basicRowLabels},
        {&peakRowLabels},
        {&efficiencyRowLabels, &motorRowLabels},
        {&deltaRowLabels, &phaseRowLabels, &sequenceRowLabels},
        {&userDefineRowLabels1, &userDefineRowLabels2},
        {&harmonicRowLabels},
        {&impedanceRowLabels},
        {&distortionRowLabels},
        {&integrationRowLabels},
    };
    ReplayTableData record;
    for (int page = 0; page < ReplayTable::PageCount; ++page) {
        QVector<int> keys;
        if (page == 2 || page == 4)
            keys = {0};
        else if (page == 3)
            keys = {8, 9, 10};
        else
            keys = {0, 1, 2, 3, 4, 5, 6, 7};
        for (int key : keys) {
            for (const QStringList *labels : pageLabels[page]) {
                for (int row = 1; row < labels->size(); ++row)
                    record[page][key][ReplayCatalogue::rowItemName(labels->at(row), 0)] =
                        QString::number(100.0 + variant + row * 0.25 + key, 'f', 3);
            }
        }
    }
    return record;
}

void BM_ReplayTableRecord(benchmark::State &state)
{
    ReplayTable table;
    table.resize(Ui::ReplayTable::Width, Ui::ReplayTable::Height);
    const std::array<ReplayTableData, 2> records = {fullRecord(0), fullRecord(1)};
    // The first records make the cells; later ones only change their texts.
    for (const ReplayTableData &record : records) {
        table.setData(record);
        table.setStartUI();
    }
    QApplication::processEvents();
    std::size_t next = 0;
    const long before = allocationCount();
    for (auto _ : state) {
        table.setData(records[next]);
        table.setStartUI();
        next ^= 1;
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_record", before);
}
BENCHMARK(BM_ReplayTableRecord)->Unit(benchmark::kMicrosecond);

void BM_ReplayTableRepaint(benchmark::State &state)
{
    ReplayTable table;
    table.resize(Ui::ReplayTable::Width, Ui::ReplayTable::Height);
    table.setData(fullRecord(0));
    table.setStartUI();
    QImage image(table.size(), QImage::Format_ARGB32_Premultiplied);
    table.render(&image);
    const long before = allocationCount();
    for (auto _ : state) {
        table.render(&image);
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_paint", before);
}
BENCHMARK(BM_ReplayTableRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
