#include "ConfigurationModelsReload.h"

#include "GcfgDataFlicker.h"

void reloadConfigurationModels(bool initFinished)
{
    Q_UNUSED(initFinished)
    // In the order the models depend on one another's settings.
    if (GcfgDataFlicker *flicker = GcfgDataFlicker::instance())
        flicker->cfgDataInit();
}
