#pragma once

#include "IModule.h"
#include "ProcessWide.h"

// Configuration of the instrument's system menu.
class GcfgDataSystem : public IModule, public ProcessWide<GcfgDataSystem>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "System Module";

    explicit GcfgDataSystem(QObject *parent = nullptr);

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override {}

signals:
    void sigSystemInit();
    void storePathChanged();
    void resolutionChanged(int digits);
};
