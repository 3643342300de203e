// Cost of the flicker numeric tables: judging eight measured elements over
// 99 observation periods each, and one paint of each table.
#include "AllocationCounter.h"
#include "FlickerPeriodJudgement.h"
#include "FlickerRecords.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataFlicker.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "GsysWiringGroup.h"
#include "ResourceFile.h"
#include "Settings.h"
#include "WinFlickerNumeric_DmaxMode.h"
#include "WinFlickerNumeric_FlickerMode.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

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
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        Settings::prepareInstance(1);
        m_settings.reset(new Settings);
        m_settings->setValue(QString::fromLatin1(FlickerKeys::Count), Periods);
        ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc"));

        GsysElementNormal *elements[GlobalData::ElementCount];
        for (GsysElementNormal *&element : elements)
            element = new GsysElementNormal;
        GsysWiringGroup *groups[GlobalData::WiringGroupCount];
        for (GsysWiringGroup *&group : groups)
            group = new GsysWiringGroup;
        GPowerAnalyzer::instance()->bindObjects(elements, groups, new GsysElementMotor);
        static CONFIG_TABLE_TYPE table = {};
        table.header.elementMask = 0xFF;
        GPowerAnalyzer::instance()->applyConfig(&table);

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
    }

    std::unique_ptr<GcfgDataFlicker> model;
    std::unique_ptr<WinFlickerNumeric_FlickerMode> flickerTable;
    std::unique_ptr<WinFlickerNumeric_DmaxMode> dmaxTable;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Settings> m_settings;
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
    state.counters["allocs_per_judgement"] = double(allocationCount() - before) / double(state.iterations());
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
    state.counters["allocs_per_paint"] = double(allocationCount() - before) / double(state.iterations());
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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
