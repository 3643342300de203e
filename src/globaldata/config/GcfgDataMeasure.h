#pragma once

#include "IModule.h"
#include "ProcessWide.h"

#include <QStringList>
#include <QVariant>

// Configuration of the instrument's measure and accurate menus.
class GcfgDataMeasure : public IModule, public ProcessWide<GcfgDataMeasure>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "Measure Module";
    static constexpr const char *SyncMeasureModeKey = "GUI/Measure/SyncMeasureMode";
    static constexpr int SyncMeasureOn = 1;
    static constexpr const char *UpdateRateKey = "SYS/UPDATERATE";
    static constexpr const char *UpdateRateAutoKey = "SYS/UPDATERATE_AUTO";
    static constexpr const char *UpdateRateCommand = ":RATE %1\n";
    static constexpr const char *AutoRateEntry = "AUTO";

    explicit GcfgDataMeasure(QObject *parent = nullptr);

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override {}

    // The synchronised-measurement mode; SyncMeasureOn measures synchronised.
    static int getSyncMeasure();
    int syncMeasureMode() const { return getSyncMeasure(); }
    void setSyncMeasureMode(int mode);

    // The update rates the measure menu offers, in ms, the last one automatic.
    static const QStringList &updateRateList();

public slots:
    // Applies entry channel of updateRateList; the value is not used.
    void setUpdateRate(const QVariant &value, int channel);

signals:
    void syncMeasureChanged(int mode);
    void wiringChanged();
    // The update rate or its automatic mode changed.
    void rateChanged();
};
