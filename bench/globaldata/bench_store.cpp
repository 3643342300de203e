// A store run of full-size records (eight elements with waves and harmonics to
// order 500, three wiring groups: about 870 KB each) queued at 100 records a
// second for 10 s, and back to back, into a temporary folder: the GUI thread's time per queued
// record, the rate the records reach the file, and the allocations per record
// once the run's file is open. Then the run as the store module makes it: each
// data update through the module's pacing to a queued record and back, and
// what that costs in time and allocations per update; and the CSV conversion
// of such records.
#include "BenchSetUp.h"
#include "ConfigModelHost.h"
#include "ConvertJobConCurrent.h"
#include "GcfgStoreItemSetting.h"
#include "GcfgStoreSetting.h"
#include "GglobalDataTable.h"
#include "SettingsKeys.h"
#include "StoreJobConCurrent.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace {

constexpr int RecordsPerSecond = 100;
constexpr int Seconds = 10;

void applyFullConfiguration()
{
    static CONFIG_TABLE_TYPE table = {};
    table.header.elementMask = 0xFF;
    table.header.wiringGroupMask = 0x7;
    for (ELEMENT_BOARD_CONFIG_TYPE &board : table.boards) {
        board.minHarmonicOrder = 1;
        board.maxHarmonicOrder = GlobalData::MaxHarmonicOrder;
    }
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    analyzer->applyConfig(&table);
    for (int e = 0; e < GlobalData::ElementCount; ++e)
        analyzer->setElementBoardConfig(unsigned(e), &table.boards[e]);
}

// Every item of every element and wiring group.
GcfgStoreItemSetting everyItem()
{
    GcfgStoreItemSetting items;
    for (int page = GcfgStoreItemSetting::FirstElementPage; page <= GcfgStoreItemSetting::LastWiringGroupPage; ++page) {
        items.page = page;
        items.selectAll(GcfgStoreItemSetting::WaveMasks | GcfgStoreItemSetting::BasicMasks
                        | GcfgStoreItemSetting::HarmonicMasks);
    }
    return items;
}

void BM_StoreFullRecords(benchmark::State &state)
{
    GcfgStoreItemSetting items = everyItem();
    QTemporaryDir dir;
    for (auto _ : state) {
        StoreJobConCurrent writer;
        const QString path = dir.filePath(QStringLiteral("bench.ssf"));
        if (!writer.initialize(path, &items)) {
            state.SkipWithError("the store file did not open");
            return;
        }
        const qint64 recordSize = qint64(writer.config().m_onePacketSize);
        const int records = RecordsPerSecond * Seconds;
        // Argument 0 queues the records back to back: the disk's own pace.
        const qint64 periodNs = state.range(0) > 0 ? 1000000000LL / state.range(0) : 0;
        qint64 guiNs = 0;
        qint64 worstNs = 0;
        const long allocationsBefore = allocationCount();
        QElapsedTimer run;
        run.start();
        for (int i = 0; i < records; ++i) {
            const qint64 due = qint64(i) * periodNs;
            const qint64 now = run.nsecsElapsed();
            if (now < due)
                QThread::usleep(quint64((due - now) / 1000));
            QElapsedTimer record;
            record.start();
            writer.storeRecord();
            const qint64 spent = record.nsecsElapsed();
            guiNs += spent;
            worstNs = std::max(worstNs, spent);
        }
        const long allocations = allocationCount() - allocationsBefore;
        writer.stopStore();
        const double seconds = double(run.nsecsElapsed()) / 1e9;
        const qint64 fileSize = QFileInfo(path).size();
        state.SetIterationTime(seconds);
        state.counters["record_bytes"] = double(recordSize);
        state.counters["records_in_file"] = double(fileSize / recordSize);
        state.counters["gui_us_per_record"] = double(guiNs) / records / 1000.0;
        state.counters["gui_us_worst"] = double(worstNs) / 1000.0;
        state.counters["write_MB_per_s"] = double(fileSize) / seconds / 1e6;
        // The first record writes the configuration file; the others allocate nothing.
        state.counters["allocations_per_record"] = double(allocations) / records;
        QFile::remove(path);
        QFile::remove(StoreJobConCurrent::configFileName(path));
    }
}
BENCHMARK(BM_StoreFullRecords)->Arg(RecordsPerSecond)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The main window's part for a run on the computer: its configuration with the
// save folder, and the store position.
class BenchStoreHost : public ConfigModelHost
{
public:
    explicit BenchStoreHost(const QString &folder)
        : m_configuration(folder + QStringLiteral("/R9PcConfig_1.ini"), QSettings::IniFormat)
    {
        m_configuration.setValue(SettingsKeys::SysSaveFilePath, folder);
        m_configuration.setValue(SettingsKeys::SysAutoNameSwitch, false);
        m_configuration.setValue(SettingsKeys::SysSaveFileName, QStringLiteral("speed"));
    }
    View *getSettingView() override { return nullptr; }
    void showMessage(const QString &, const QString &) override {}
    QSettings *configuration() const override { return &m_configuration; }
    int saveFilePosition() const override { return SaveToPc; }

private:
    mutable QSettings m_configuration;
};

// Every data update of a manual run at the update rate: the module's pacing,
// one record queued, its finish coming back through the event loop.
void BM_StoreRunUpdates(benchmark::State &state)
{
    QTemporaryDir dir;
    BenchStoreHost host(dir.path());
    ConfigModelHost::setCurrent(&host);
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    // Basic items: the records stay small, the path is the same.
    GcfgStoreItemSetting &items = store->itemSetting();
    for (int page = GcfgStoreItemSetting::FirstElementPage; page <= GcfgStoreItemSetting::LastWiringGroupPage; ++page) {
        items.page = page;
        items.selectAll(GcfgStoreItemSetting::BasicMasks);
    }
    store->setState(GcfgStoreSetting::Start);
    GglobalDataTable *table = GglobalDataTable::instance();
    // The first update opens the file and writes its configuration.
    emit table->storeDataUpdated();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    const long before = allocationCount();
    for (auto _ : state) {
        emit table->storeDataUpdated();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    reportAllocationsPerIteration(state, "allocations_per_update", before);
    state.counters["records"] = double(store->storedCount());
    store->setState(GcfgStoreSetting::Reset);
    ConfigModelHost::setCurrent(nullptr);
}
BENCHMARK(BM_StoreRunUpdates)->Iterations(200)->Unit(benchmark::kMicrosecond);

// The same full records turned into CSV (the replay's conversion, which has
// no progress pauses): rows and cells per second.
void BM_ConvertFullRecords(benchmark::State &state)
{
    constexpr int Records = 40;
    GcfgStoreItemSetting items = everyItem();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("convert.ssf"));
    {
        StoreJobConCurrent writer;
        if (!writer.initialize(path, &items)) {
            state.SkipWithError("the store file did not open");
            return;
        }
        for (int i = 0; i < Records; ++i)
            writer.storeRecord();
        writer.stopStore();
    }
    const QString csv = dir.filePath(QStringLiteral("convert.csv"));
    for (auto _ : state) {
        ConvertJobConCurrent converter;
        QElapsedTimer run;
        run.start();
        if (!converter.startConvert1(path, Records, csv)) {
            state.SkipWithError("the conversion failed");
            return;
        }
        const double seconds = double(run.nsecsElapsed()) / 1e9;
        QFile file(csv);
        file.open(QIODevice::ReadOnly);
        const QByteArray title = file.readLine();
        const double cells = double(title.count(',') + 1) * Records;
        state.SetIterationTime(seconds);
        state.counters["cells_per_row"] = cells / Records;
        state.counters["rows_per_s"] = Records / seconds;
        state.counters["cells_per_s"] = cells / seconds;
    }
}
BENCHMARK(BM_ConvertFullRecords)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    BenchSettingsStore store;
    store.settings().setValue(SettingsKeys::SysStoreStoreMode, 2);
    store.settings().setValue(SettingsKeys::GuiFileStoreMode, GcfgStoreSetting::Manual);
    store.settings().setValue(SettingsKeys::GuiFileStoreTimeGap, 0);
    store.settings().setValue(SettingsKeys::SysUpdateRate, 500);
    // The CSV starts with its title row, whose cells the conversion benchmark counts.
    store.settings().setValue(SettingsKeys::SysStoreSaveConfigParam, false);
    GsysElementNormal *elements[GlobalData::ElementCount];
    makeElementObjects(elements);
    bindAnalyzerObjects(elements);
    applyFullConfiguration();
    GglobalDataTable::instance();
    return runRegisteredBenchmarks(argc, argv);
}
