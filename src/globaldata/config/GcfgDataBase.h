#pragma once

#include "IModule.h"

// A configuration model that also holds live data of its display: the data
// hub reloads it on each refresh while its window is shown.
class GcfgDataBase : public IModule
{
    Q_OBJECT

public:
    using IModule::IModule;

    // Reserved for models that follow every frame; none does yet.
    virtual void onDataUpdate() {}

public slots:
    // Reloads the live data from the data hub.
    virtual void slotDataUpdate() = 0;
};
