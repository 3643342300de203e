/*
 * Works out which controls of the measure pages may be used while the instrument stores,
 * integrates or runs another measurement. followRunStates ties the state signals of those
 * functions to slotUpdateWidgetsStatus, which asks for the states afresh and pushes the result to
 * the pages; no earlier result is kept here. Most controls follow isInstrumentFree. The
 * synchronous mode has its own rule in isSyncMeasureUsable, which also looks at the window shown
 * and the math waveforms, and efficiency compensation is settled separately at the end.
 */
#include "GcfgDataMeasure.h"

#include "ConfigModelHost.h"
#include "CycleMeasure.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataLVRT.h"
#include "GcfgStoreSetting.h"
#include "MeasureModelPages.h"
#include "MeasureWindow.h"
#include "NameTables.h"
#include "SettingsAccess.h"

namespace {

using namespace MeasureModelPages;

const char *const UserFunctionControls[] = {"functionSwitch_%1", "functionName_%1", "functionUnit_%1",
                                            "functionExpression_%1"};
// Windows whose measurement the synchronous mode would disturb.
constexpr int SyncLockingWindows[] = {MW_IEC_HARMONIC, MW_FFT, MW_FLICKER, MW_CYCLE, MW_LVRT};
constexpr int StateIdle = 0;
// The controls of a range kind are numbered from 0 up to JumpSelectorControl, hence the plus one.
constexpr int RangeControlsPerKind = GcfgDataMeasure::JumpSelectorControl + 1;

void enable(const char *view, const char *object, bool on)
{
    page(view, QLatin1String(object), "enabled", on);
}

void enableNumbered(const char *view, const char *format, int number, bool on)
{
    page(view, QString::fromLatin1(format).arg(number), "enabled", on);
}

// A flag that has not been stored yet reads as off.
bool storedFlag(QLatin1String key)
{
    return SettingsAccess::value(QString(key), false).toBool();
}

// A missing store object counts as reset, so it does not block the pages.
bool storeIsReset()
{
    const GcfgStoreSetting *store = GcfgStoreSetting::instance();
    return !store || store->state() == GcfgStoreSetting::Reset;
}

bool integrating()
{
    const GcfgDataInteg *integ = GcfgDataInteg::instance();
    return integ && integ->isIntegrating();
}

} // namespace

// Looks at storing, integration, flicker, LVRT and cycle measurement; objects that do not exist
// count as idle. IEC harmonics is left to isInstrumentFree, so that
// updateEfficiencyCompensationState can ask without it.
bool GcfgDataMeasure::isMeasurementBusy()
{
    if (!storeIsReset() || integrating())
        return true;
    if (const GcfgDataFlicker *flicker = GcfgDataFlicker::instance(); flicker && flicker->getMeasureStatus() != StateIdle)
        return true;
    if (const GcfgDataLVRT *lvrt = GcfgDataLVRT::instance(); lvrt && lvrt->status != GcfgDataLVRT::NoData)
        return true;
    const CycleMeasure *cycle = CycleMeasure::instance();
    return cycle && cycle->status() != StateIdle;
}

bool GcfgDataMeasure::isInstrumentFree()
{
    return !isMeasurementBusy() && GcfgDataIecHarmonic::getMeasureState() == GcfgDataIecHarmonic::IEC_MEASURE_STOP;
}

void GcfgDataMeasure::systemInit(const QVariant &value, int index)
{
    Q_UNUSED(value)
    Q_UNUSED(index)
}

// May be called again: Qt::UniqueConnection refuses a connection that already exists, and a later
// call picks up objects that were missing before. The analyzer is used without a check, so it has
// to exist by then.
void GcfgDataMeasure::followRunStates()
{
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    connect(analyzer, &GPowerAnalyzer::updateWidgetsByInetgStoreStatus, this,
            &GcfgDataMeasure::slotUpdateWidgetsStatus, Qt::UniqueConnection);
    connect(analyzer, &GPowerAnalyzer::updateWidgetsByFlickerStatus, this, &GcfgDataMeasure::slotUpdateWidgetsStatus,
            Qt::UniqueConnection);
    if (GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance())
        connect(iec, &GcfgDataIecHarmonic::sigIECMeasureStateChanged, this, &GcfgDataMeasure::slotUpdateWidgetsStatus,
                Qt::UniqueConnection);
    if (CycleMeasure *cycle = CycleMeasure::instance())
        connect(cycle, &CycleMeasure::CycleMeasureStatusChanged, this, &GcfgDataMeasure::slotUpdateWidgetsStatus,
                Qt::UniqueConnection);
    if (GcfgDataLVRT *lvrt = GcfgDataLVRT::instance())
        connect(lvrt, &GcfgDataLVRT::sigStatusChanged, this, &GcfgDataMeasure::slotUpdateWidgetsStatus,
                Qt::UniqueConnection);
}

void GcfgDataMeasure::slotUpdateWidgetsStatus()
{
    updateSyncMeasureEnabling();
    // Asked once, so that the updateState signal and the pages get the same answer.
    const bool free = isInstrumentFree();
    emit updateState(free);
    updateMeasurePagesEnabling(free);
    // Has to come after updateMeasurePagesEnabling, because it sets the compensation switch again
    // by another rule: a running IEC harmonic measurement blocks it only while
    // iecHarmonicOrFlickerShown holds.
    updateEfficiencyCompensationState();
}

bool GcfgDataMeasure::isSyncMeasureUsable()
{
    // Either of the two math waveforms being shown rules the synchronous mode out.
    const bool mathShown = SettingsAccess::value(QString(SettingsKeys::GuiWaveOpeShowMathFormat).arg(0), false).toBool()
        || SettingsAccess::value(QString(SettingsKeys::GuiWaveOpeShowMathFormat).arg(1), false).toBool();
    const int window = ConfigModelHost::currentWindowIndex();
    bool windowAllows = true;
    for (int locking : SyncLockingWindows)
        windowAllows = windowAllows && window != locking;
    return !mathShown && storeIsReset() && !integrating() && windowAllows;
}

void GcfgDataMeasure::updateSyncMeasureEnabling()
{
    enable(SyncMeasureView, "syncMeasure", isSyncMeasureUsable());
    // With the automatic rate the slave choice is turned off on its own, even if the group around
    // it is usable. Nothing here turns it on again; setUpdateRate does that when a fixed rate is
    // chosen.
    if (storedFlag(SettingsKeys::SysUpdateRateAuto))
        enable(SyncMeasureView, "radioBtn_Slave", false);
}

void GcfgDataMeasure::updateMeasurePagesEnabling(bool free)
{
    for (int number = 1; number <= UserFunctionCount; ++number) {
        for (const char *control : UserFunctionControls)
            enableNumbered(UserFunctionView, control, number, free);
    }
    enable(FormulaView, "SFormula", free);
    enable(FormulaView, "SQFormula", free);
    // The stored index is set in between: after enabling when free, before disabling when not.
    // P1Edit and P2Edit are only ever disabled here, so with free set their enabled state is not
    // touched directly.
    if (free)
        enable(FormulaView, "PcFormula", true);
    page(FormulaView, "PcFormula", "index", storedPcFormula());
    if (!free) {
        enable(FormulaView, "PcFormula", false);
        enable(FormulaView, "P1Edit", false);
        enable(FormulaView, "P2Edit", false);
    }

    enable(WiringView, EfficiencyCompensation, free);
    // Both numbers in the name count from 1: "Udf12" is the second member of sum 1.
    for (int row = 1; row <= UserSumCount; ++row) {
        for (int column = 1; column <= UserSumMemberCount; ++column)
            page(WiringView, QStringLiteral("Udf%1%2").arg(row).arg(column), "enabled", free);
    }
    // One sign fewer than members: "Udf1AddSub1" stands between the first and second member of sum
    // 1.
    for (int row = 1; row <= UserSumCount; ++row) {
        for (int column = 1; column < UserSumMemberCount; ++column)
            page(WiringView, QStringLiteral("Udf%1AddSub%2").arg(row).arg(column), "enabled", free);
    }
    enable(DegreeView, "Degree", free);

    const GcfgDataLVRT *lvrt = GcfgDataLVRT::instance();
    // LVRT mode keeps the update rate locked even when the instrument is free. The timeout group
    // needs the automatic rate as well.
    const bool lvrtOn = lvrt && lvrt->lvrtModeOn;
    enable(UpdateRateView, "UpdateRateGroup", free && !lvrtOn);
    enable(UpdateRateView, "autoTimeoutGroup", free && !lvrtOn && storedFlag(SettingsKeys::SysUpdateRateAuto));
    if (free)
        page(UpdateRateView, "autoTimeoutGroup", "index", autoTimeoutIndex());

    for (const char *control : {"MinimumTimes", "MaximumTimes", "THDFormula"})
        enable(HarmonicView, control, free);

    // These names count the element from 0, so "E2_" begins the controls of the third element,
    // unlike the filter and null controls below, which count from 1.
    for (int element = 0; element < ElementCount; ++element) {
        if (!isElementPresent(element))
            continue;
        for (int kind = 0; kind < RangeKindCount; ++kind) {
            for (int control = 0; control < RangeControlsPerKind; ++control)
                page(RangeConfigViewName,
                     QStringLiteral("E%1_%2%3").arg(element).arg(QLatin1String(rangeKindLetters[kind])).arg(control),
                     "enabled", free);
        }
    }

    for (int number = 1; number <= ElementCount; ++number) {
        const bool lineFilterOn =
            SettingsAccess::value(QString(SettingsKeys::ElementLineFilterIndexOnOffFormat).arg(number - 1), false)
                .toBool();
        enableNumbered(LineFilterView, "lineFilterSwitch_%1", number, free);
        // The edit field also needs its filter to be on. "lineFilterEdit_3" depends on the setting
        // with index 2, because the keys count from 0.
        enableNumbered(LineFilterView, "lineFilterEdit_%1", number, free && lineFilterOn);
        enableNumbered(FreqFilterView, "frequencyU_%1", number, free);
        enableNumbered(FreqFilterView, "frequencyI_%1", number, free);
    }

    enable(AveragingView, "averageSwitch", free);
    // Type and count can be edited only when free and with averaging on; the switch itself needs
    // only the first.
    const bool averaging = free && storedFlag(SettingsKeys::SysAvegType);
    enable(AveragingView, "averageType", averaging);
    enable(AveragingView, "averageCount", averaging);
    enable(ZeroView, "zeroButton", free);
    enable(ZeroView, "autoCalSwitch", free);

    // Covers absent elements too; initSource has the frames of those hidden.
    for (int number = 1; number <= ElementCount; ++number) {
        enableNumbered(SourceViewName, "pllUnit%1", number, free);
        enableNumbered(SourceViewName, "syncUnit%1", number, free);
    }

    enable(NullView, "NULLAllSwitch", free);
    for (int number = 1; number <= ElementCount; ++number) {
        enableNumbered(NullView, "NullU%1Switch", number, free);
        enableNumbered(NullView, "NullI%1Switch", number, free);
    }
    enable(NullView, "speedSwtich", free);
    enable(NullView, "torqueSwtich", free);
}

void GcfgDataMeasure::updateEfficiencyCompensationState()
{
    // Compensation is shown as off with mode 0 for all elements, but the settings are not written.
    // The branch below can therefore bring back the stored switch and modes once those windows are
    // left.
    if (ConfigModelHost::iecHarmonicOrFlickerShown()) {
        page(WiringView, EfficiencyCompensation, "checked", false);
        enable(WiringView, EfficiencyCompensation, false);
        emit updateCompState(false);
        for (int number = 1; number <= ElementCount; ++number)
            emit updateCompIndex(number, 0);
        return;
    }
    const bool usable = !isMeasurementBusy();
    page(WiringView, EfficiencyCompensation, "checked", storedEfficiencyCompensation());
    enable(WiringView, EfficiencyCompensation, usable);
    emit updateCompState(usable);
    for (int number = 1; number <= ElementCount; ++number)
        emit updateCompIndex(
            number,
            SettingsAccess::value(QString(SettingsKeys::ElementPowerChannelCompModeFormat).arg(number - 1), 0).toInt());
}
