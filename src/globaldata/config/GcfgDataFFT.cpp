#include "GcfgDataFFT.h"

#include "CycleMeasure.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataInteg.h"
#include "GcfgStoreSetting.h"
#include "SettingsAccess.h"

GcfgDataFFT::GcfgDataFFT(QObject *parent)
    : IModule(parent)
{
}

bool GcfgDataFFT::isFFTAvailable()
{
    if (const GcfgDataInteg *integ = GcfgDataInteg::instance(); integ && integ->isIntegrating())
        return false;
    if (const GcfgDataFlicker *flicker = GcfgDataFlicker::instance();
        flicker && flicker->getMeasureStatus() != GcfgDataFlicker::StateReset)
        return false;
    if (CycleMeasure::instance()->status() != CycleMeasure::Idle)
        return false;
    if (GcfgStoreSetting::instance()->state() != GcfgStoreSetting::Reset)
        return false;
    return SettingsAccess::value(QString::fromLatin1(SyncMeasureModeKey), 0).toInt() != SyncMeasureBlocksFft;
}
