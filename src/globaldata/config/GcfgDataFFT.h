#pragma once

#include "SettingsKeys.h"
#include "IModule.h"
#include "ProcessWide.h"

// Configuration of the FFT display.
class GcfgDataFFT : public IModule, public ProcessWide<GcfgDataFFT>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "FFT Module";
    static constexpr const char *SyncMeasureModeKey = SettingsKeys::GuiMeasureSyncMeasureMode.latin1();
    static constexpr int SyncMeasureBlocksFft = 1;

    explicit GcfgDataFFT(QObject *parent = nullptr);

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override {}

    // The FFT needs the instrument to itself: no integration, flicker, cycle
    // measurement or store run, and no synchronous measurement in mode 1.
    static bool isFFTAvailable();
};
