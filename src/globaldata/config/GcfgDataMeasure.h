#pragma once

#include "IModule.h"
#include "ProcessWide.h"

// Configuration of the instrument's measure and accurate menus.
class GcfgDataMeasure : public IModule, public ProcessWide<GcfgDataMeasure>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "Measure Module";
    static constexpr const char *SyncMeasureModeKey = "GUI/Measure/SyncMeasureMode";

    explicit GcfgDataMeasure(QObject *parent = nullptr);

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override {}

    int syncMeasureMode() const;
    void setSyncMeasureMode(int mode);

signals:
    void syncMeasureChanged(int mode);
    void wiringChanged();
};
