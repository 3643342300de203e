#include "GcfgDataTrend.h"

GcfgDataTrend::GcfgDataTrend(QObject *parent)
    : IModule(parent)
{
}

void GcfgDataTrend::retranslate()
{
    emit sigRetranslate();
}

void GcfgDataTrend::onsigSystemInit()
{
    setRefreshPending(true);
}
