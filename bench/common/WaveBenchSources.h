#pragma once

#include "DataBuilders.h"
#include "HubFixture.h"
#include "GPowerAnalyzer.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "GsysWiringGroup.h"
#include "GcfgDataWave.h"
#include "GcfgDataWaveOperation.h"
#include "RangeWindow.h"
#include "Settings.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

// The live analyzer's objects for the wave benchmarks: every element with a
// 1500-point sine on both sides (450 V and 15 A peaks, each element its own
// phase), the motor's two waves, and the configuration table: elements 1-8,
// or 1-7 with the motor card in the eighth slot.
inline void bindKnownWaveObjects(bool motorInSlot8)
{
    using namespace DataBuilders;
    constexpr int Points = GlobalData::SampleCount;
    GsysElementNormal *elements[GlobalData::ElementCount];
    for (int e = 0; e < GlobalData::ElementCount; ++e) {
        elements[e] = new GsysElementNormal;
        writeWaveHeader(elements[e]->data.header, Points, Points);
        writeKnownWave(elements[e]->data.voltageSamples, 450.0, 0.1 * e);
        writeKnownWave(elements[e]->data.currentSamples, 15.0, 0.1 * e);
    }
    GsysWiringGroup *groups[GlobalData::WiringGroupCount];
    for (GsysWiringGroup *&group : groups)
        group = new GsysWiringGroup;
    auto *motor = new GsysElementMotor;
    writeWaveHeader(motor->data.header, Points, Points);
    writeKnownWave(motor->data.firstSamples, 10.0);
    writeKnownWave(motor->data.secondSamples, 1500.0);
    GPowerAnalyzer::instance()->bindObjects(elements, groups, motor);

    ConfigTableBuilder config;
    const int elementCount = motorInSlot8 ? GlobalData::MotorSlotIndex : GlobalData::ElementCount;
    for (int e = 0; e < elementCount; ++e) {
        config.element(e).trackRanges(e);
        config.board(e).voltageRangeCode = KnownVoltageRangeIndex;
        config.board(e).currentRangeCode = KnownCurrentRangeIndex;
    }
    if (motorInSlot8)
        config.motorInSlot8();
    HubFixture::sendConfig(config);
    // The range lists follow the identified device.
    emit GPowerAnalyzer::instance()->sigDeviceConnected(QStringLiteral("R9-08"));
    GPowerAnalyzer::instance()->updateRangeTexts();
}

// Wave settings of the benchmarks: 1500 points per wave, Math1 and Math2 shown.
inline void storeWaveBenchSettings(Settings &settings, const char *math1, const char *math2)
{
    settings.setValue("GUI/Wave/NumOfWavePoint", GlobalData::SampleCount);
    settings.setValue("Gui/WaveOpe/bShowMath0", true);
    settings.setValue("Gui/WaveOpe/bShowMath1", true);
    settings.setValue("GUI/WaveOpe/Expression0", math1);
    settings.setValue("GUI/WaveOpe/Expression1", math2);
}

// A settings store, the analyzer's objects with known waves, and a loaded wave
// model with its range window and wave-operation model.
class WaveBenchModel
{
public:
    WaveBenchModel(bool motorInSlot8, const char *math1, const char *math2)
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        Settings::prepareInstance(1);
        settings.reset(new Settings);
        storeWaveBenchSettings(*settings, math1, math2);
        bindKnownWaveObjects(motorInSlot8);
        ranges.reset(new RangeWindow);
        operation.reset(new GcfgDataWaveOperation);
        model.reset(new GcfgDataWave);
        model->cfgDataInit();
        model->slotRangeUpdate();
    }

private:
    QTemporaryDir m_dir;

public:
    std::unique_ptr<Settings> settings;
    std::unique_ptr<RangeWindow> ranges;
    std::unique_ptr<GcfgDataWaveOperation> operation;
    std::unique_ptr<GcfgDataWave> model;
};

// Runs the benchmarks inside an offscreen application: the models and
// widgets need one.
inline int runWaveBenchmarks(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
