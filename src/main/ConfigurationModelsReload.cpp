#include "ConfigurationModelsReload.h"

#include "GXYViewDataManager.h"
#include "GcfgDataBar.h"
#include "GcfgDataFFT.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataMotor.h"
#include "GcfgDataNumeric.h"
#include "GcfgDataTrend.h"
#include "GcfgDataVector.h"
#include "GcfgDataWave.h"
#include "GcfgStoreSetting.h"

void reloadConfigurationModels(bool initFinished)
{
    // In the order the models depend on one another's settings: bar, vector,
    // wave, trend, numeric, integration, store, motor, X-Y, LVRT, FFT,
    // flicker, IEC harmonics, and the motor once more at the end.
    GcfgDataBar::instance()->cfgDataInit();
    if (GcfgDataVector *vector = GcfgDataVector::instance())
        vector->cfgDataInit();
    if (GcfgDataWave *wave = GcfgDataWave::instance())
        wave->cfgDataInit();
    if (GcfgDataTrend *trend = GcfgDataTrend::instance())
        trend->cfgDataInit();
    GcfgDataMotor *motor = GcfgDataMotor::instance();
    if (GcfgDataNumeric *numeric = GcfgDataNumeric::instance())
        numeric->cfgDataInit();
    if (GcfgDataInteg *integ = GcfgDataInteg::instance())
        integ->initIntegSettings();
    GcfgStoreSetting::instance()->cfgDataInit(initFinished);
    if (motor)
        motor->cfgDataInit();
    if (GXYViewDataManager *xy = GXYViewDataManager::instance())
        xy->cfgDataInit();
    if (GcfgDataLVRT *lvrt = GcfgDataLVRT::instance())
        lvrt->initOnConnect();
    if (GcfgDataFFT *fft = GcfgDataFFT::instance())
        fft->cfgDataInit();
    if (GcfgDataFlicker *flicker = GcfgDataFlicker::instance())
        flicker->cfgDataInit();
    if (GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance())
        iec->cfgDataInit();
    if (motor)
        motor->cfgDataInit();
    // The measure pages show the new configuration, the efficiency formulas last.
    if (GcfgDataMeasure *measure = GcfgDataMeasure::instance()) {
        measure->guiInit();
        measure->onInitEfficiencyFomula();
    }
}
