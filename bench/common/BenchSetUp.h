#pragma once

// Set-up the benchmarks share: a throw-away settings store, the analyzer's
// element, wiring-group and motor objects, and the run of the registered
// benchmarks once the caller has made its application object.
#include "AllocationCounter.h"
#include "GPowerAnalyzer.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "GsysWiringGroup.h"
#include "Settings.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

// The program's settings store, kept in a temporary folder that lives as long
// as the store, so no benchmark reads or writes the user's settings.
class BenchSettingsStore
{
public:
    BenchSettingsStore()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        Settings::prepareInstance(1);
        m_settings.reset(new Settings);
    }

    Settings &settings() { return *m_settings; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Settings> m_settings;
};

// New, empty element objects, for the caller to fill before or after binding.
inline void makeElementObjects(GsysElementNormal *(&elements)[GlobalData::ElementCount])
{
    for (GsysElementNormal *&element : elements)
        element = new GsysElementNormal;
}

// Binds the elements to the analyzer with new, empty wiring groups and motor.
inline void bindAnalyzerObjects(GsysElementNormal *const (&elements)[GlobalData::ElementCount])
{
    GsysWiringGroup *groups[GlobalData::WiringGroupCount];
    for (GsysWiringGroup *&group : groups)
        group = new GsysWiringGroup;
    GPowerAnalyzer::instance()->bindObjects(elements, groups, new GsysElementMotor);
}

// A configuration with all eight elements fitted and nothing else set.
inline void applyEightElementConfig()
{
    static CONFIG_TABLE_TYPE table = {};
    table.header.elementMask = 0xFF;
    GPowerAnalyzer::instance()->applyConfig(&table);
}

// Heap allocations per iteration since `before`, as the benchmark's counter `name`.
inline void reportAllocationsPerIteration(benchmark::State &state, const char *name, long before)
{
    state.counters[name] = double(allocationCount() - before) / double(state.iterations());
}

// Draws offscreen unless the caller chose a platform: call before the
// application object is made.
inline void useOffscreenPlatformUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Runs the benchmarks the command line selects. The application object made
// before holds on to argc, so the arguments the library takes are taken from it.
inline int runRegisteredBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
