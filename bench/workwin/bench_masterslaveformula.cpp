// Cost of the master/slave formulas per visible data update: four devices
// with full records, eight formulas, and as the window does it, each device's
// record handed to every formula followed by an evaluation (32 of each).
#include "BenchSetUp.h"
#include "FormulaAnalysis.h"
#include "MasterSlaveRecord.h"

#include <QApplication>

#include <array>
#include <memory>

namespace {

constexpr int FormulaCount = 8;

// 288 named items per device; the ones the formulas use sit late in the
// record, so each lookup walks most of it.
MASTER_SLAVE_DATA_S fullRecord(int device)
{
    MASTER_SLAVE_DATA_S record;
    record.instanceNumber = device + 1;
    for (int item = 0; item < MASTER_SLAVE_DATA_S::CellCount; ++item) {
        MasterSlaveRecord::setFieldText(record.nameTexts[item], QStringLiteral("Item%1").arg(item));
        MasterSlaveRecord::setFieldText(record.valueTexts[item], QStringLiteral("%1.000").arg(item));
        record.values[item] = float(item + device);
    }
    const int last = MASTER_SLAVE_DATA_S::CellCount - 1;
    MasterSlaveRecord::setFieldText(record.nameTexts[last - 3], QStringLiteral("Urms1"));
    MasterSlaveRecord::setFieldText(record.nameTexts[last - 2], QString::fromUtf8("u+peak1"));
    MasterSlaveRecord::setFieldText(record.nameTexts[last - 1], QString::fromUtf8("η1"));
    MasterSlaveRecord::setFieldText(record.nameTexts[last], QStringLiteral("Time1"));
    MasterSlaveRecord::setFieldText(record.valueTexts[last], QStringLiteral("1:02:03"));
    return record;
}

class FormulaSetUp
{
public:
    FormulaSetUp()
    {
        for (int device = 0; device < FormulaAnalysis::DeviceCount; ++device)
            records[device] = fullRecord(device);
        for (int k = 0; k < FormulaCount; ++k) {
            formulas[k].reset(new FormulaAnalysis);
            for (int device = 0; device < FormulaAnalysis::DeviceCount; ++device)
                formulas[k]->setDeviceData(device, records[device]);
            const int a = k % FormulaAnalysis::DeviceCount + 1;
            const int b = (k + 1) % FormulaAnalysis::DeviceCount + 1;
            accepted += formulas[k]->checkExpression(
                QStringLiteral("(urms1D%1+uppk1D%2)*eta1D%1/ti1D%2-%3").arg(a).arg(b).arg(k));
        }
    }

    // One visible update: no device present, then each device in turn.
    double update()
    {
        double sum = 0;
        for (auto &formula : formulas)
            formula->clearDeviceData();
        for (int device = 0; device < FormulaAnalysis::DeviceCount; ++device) {
            for (auto &formula : formulas) {
                formula->setDeviceData(device, records[device]);
                bool ok = false;
                const double value = formula->calculate(&ok);
                if (ok)
                    sum += value;
            }
        }
        return sum;
    }

    std::array<MASTER_SLAVE_DATA_S, FormulaAnalysis::DeviceCount> records;
    std::array<std::unique_ptr<FormulaAnalysis>, FormulaCount> formulas;
    int accepted = 0;
};

void BM_MasterSlaveFormulaUpdate(benchmark::State &state)
{
    static FormulaSetUp fixture;
    if (fixture.accepted != FormulaCount || fixture.update() == 0) {
        state.SkipWithError("the formulas are not accepted or give no value");
        return;
    }
    const long before = allocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.update());
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_update", before);
}
BENCHMARK(BM_MasterSlaveFormulaUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
