// Cost of one math wave: 1,500 points, each loaded from the live analyzer's
// element waves and evaluated over its maxima and minima.
#include "AllocationCounter.h"
#include "HubFixture.h"
#include "T835Formula.h"
#include "WaveOperationKeys.h"
#include "TestSupport.h"

#include <benchmark/benchmark.h>

namespace {

using namespace DataBuilders;

const char *const ShortFormula = "U1*I1";
const char *const LongFormula = "avg16(U1*I1+U2*I2+U3*I3)";

// Settings store with K3 stored, live analyzer objects, eight elements and
// one frame of their waves published through the hub, as the tests set up.
class WaveSetUp
{
public:
    WaveSetUp()
    {
        m_env.settings()->setValue(WaveOperationKeys::constantKey(2), QStringLiteral("0.5"));
        TestEnvironment::bindLiveAnalyzer();
        HubFixture::sendConfig(fullConfiguration());
        MeasurementBlockBuilder frame;
        frame.fillFrame();
        HubFixture::sendFrame(frame);
    }

private:
    TestEnvironment m_env;
};

void ensureSetUp()
{
    static WaveSetUp setUp;
}

QString bothForms(const char *formula)
{
    return T835Formula::maxExpression(formula) + QLatin1Char(',') + T835Formula::minExpression(formula);
}

// The point loop alone, the expression set once: what every update costs
// per math wave once the parser holds the expression.
void BM_MathWavePoints(benchmark::State &state, const char *formula)
{
    ensureSetUp();
    T835Formula engine;
    engine.defineParserItems();
    if (!engine.setExpression(bothForms(formula))) {
        state.SkipWithError("expression refused");
        return;
    }
    WAVE_DATA_TYPE wave[GlobalData::SampleCount];
    long allocations = 0;
    for (auto _ : state) {
        const long before = allocationCount();
        for (int i = 0; i < GlobalData::SampleCount; ++i) {
            engine.loadPointValues(i);
            int count = 0;
            const double *results = engine.evalMulti(&count);
            wave[i].first = float(results[0]);
            wave[i].second = float(results[1]);
        }
        allocations += allocationCount() - before;
        benchmark::DoNotOptimize(wave);
    }
    state.counters["allocs/wave"] = benchmark::Counter(double(allocations) / double(state.iterations()));
}
BENCHMARK_CAPTURE(BM_MathWavePoints, short, ShortFormula)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MathWavePoints, long, LongFormula)->Unit(benchmark::kMicrosecond);

// The whole computation as the wave model runs it per update and math wave:
// names checked, the expression set (parsed only when it changed), then the
// point loop.
void BM_ComputeWave(benchmark::State &state, const char *formula)
{
    ensureSetUp();
    T835Formula engine;
    const QString text = QString::fromLatin1(formula);
    WAVE_DATA_TYPE wave[GlobalData::SampleCount];
    long allocations = 0;
    for (auto _ : state) {
        const long before = allocationCount();
        engine.computeWave(text, wave, GlobalData::SampleCount);
        allocations += allocationCount() - before;
        benchmark::DoNotOptimize(wave);
    }
    state.counters["allocs/wave"] = benchmark::Counter(double(allocations) / double(state.iterations()));
}
BENCHMARK_CAPTURE(BM_ComputeWave, short, ShortFormula)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ComputeWave, long, LongFormula)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
