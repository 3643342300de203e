// Cost of one paint of the motor window's wave part at 1400 x 760, its
// background picture included: both channels full records of the 1080
// entries the motor model copies at most, drawn as lines.
#include "AllocationCounter.h"
#include "BenchSetUp.h"
#include "DataBuilders.h"
#include "GcfgDataMotor.h"
#include "HubFixture.h"
#include "ResourceFile.h"
#include "WaveBenchSources.h"
#include "WinMotorWave.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <memory>

namespace {

constexpr int PartWidth = 1400;
constexpr int PartHeight = 760;
constexpr int MotorSlot = GlobalData::ElementCount - 1;
// The card's analog range codes: 1 V on the torque channel, 5 V on the speed channel.
constexpr quint32 Range1VCode = 1;
constexpr quint32 Range5VCode = 3;

struct PartSetUp
{
    PartSetUp()
        : sources(true, "u1", "i1")
    {
        ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc"));
        sources.settings->setValue("GUI/Wave/WaveStyle", 1);
        sources.model->cfgDataInit();
        motor.reset(new GcfgDataMotor);
        motor->cfgDataInit();
        // Sines at half of each channel's full scale, every entry a span.
        DataBuilders::MeasurementBlockBuilder frame;
        const int entries = GcfgDataMotor::MaxWavePointCount;
        DataBuilders::writeWaveHeader(frame.motor().header, entries, entries);
        const DataBuilders::MotorScales &k = DataBuilders::KnownMotorScales;
        DataBuilders::writeKnownWave(frame.motor().firstSamples, 0.5 * 1.0 * k.a * k.b);
        DataBuilders::writeKnownWave(frame.motor().secondSamples, 0.5 * 5.0 * k.d * k.e, 1.0);
        frame.rangeStatus(MotorSlot, Range1VCode, Range5VCode);
        HubFixture::sendFrame(frame);
        motor->slotDataUpdate();
        part.reset(new WinMotorWave);
        part->resize(PartWidth, PartHeight);
        part->showPart();
        QApplication::processEvents();
    }

    WaveBenchModel sources;
    std::unique_ptr<GcfgDataMotor> motor;
    std::unique_ptr<WinMotorWave> part;
};

void BM_MotorWavePartPaint(benchmark::State &state)
{
    static PartSetUp setUp;
    QImage image(setUp.part->size(), QImage::Format_ARGB32_Premultiplied);
    setUp.part->render(&image);
    const long before = allocationCount();
    for (auto _ : state) {
        setUp.part->render(&image);
        benchmark::ClobberMemory();
    }
    reportAllocationsPerIteration(state, "allocs_per_paint", before);
    float voltChannel = 0.0f;
    float curChannel = 0.0f;
    setUp.motor->calcSpeedTorqueValues(voltChannel, curChannel);
    state.counters["torque_full_scale"] = double(voltChannel);
    state.counters["speed_full_scale"] = double(curChannel);
}
BENCHMARK(BM_MotorWavePartPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWaveBenchmarks(argc, argv);
}
