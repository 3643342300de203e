#include "GcfgDataWave.h"

GcfgDataWave::GcfgDataWave(QObject *parent)
    : IModule(parent)
{
}

void GcfgDataWave::retranslate()
{
    emit sigRetranslate();
}

void GcfgDataWave::slotPrecisionChanged(int digits)
{
    if (digits == m_precision)
        return;
    m_precision = digits;
    emit sigPrecisionChanged(digits);
}

void GcfgDataWave::slotRangeUpdate()
{
    emit sigWaveDataClear();
}
