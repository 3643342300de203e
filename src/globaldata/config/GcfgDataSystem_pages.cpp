/*
 * Loads the stored system settings into the configuration and information pages, and later decides
 * which of their controls may be used. initSystemPages pushes values into widgets by view and
 * control name through updatePage. slotUpdateWidgetsStatus asks the measurement modules whether
 * something is running and enables or disables controls to match. Both paths take the save
 * position and the automatic naming switch from the same helpers, so the file name controls follow
 * one rule: the PC must be the target, and the name can be edited only when automatic naming is
 * off.
 */
#include "GcfgDataSystem.h"

#include "ConfigModelHost.h"
#include "CycleMeasure.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataLVRT.h"
#include "GcfgStoreSetting.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"

#include <QDateTime>
#include <QSettings>

namespace {

constexpr double CrestFactorThree = 3.0;
constexpr double CrestFactorSix = 6.0;
constexpr int ShortResolutionIndex = 0;
constexpr int DefaultResolutionIndex = 1;
// The System Info page shows the first characters of the disk id.
constexpr int DiskIdShown = 9;
constexpr int ElementCount = 8;
constexpr int StateIdle = 0;
// The IEC measurement state while a measurement runs.
constexpr int IecMeasuring = 0;
// The status clock: the PC's time, or the instrument's data time.
constexpr int ClockOfPc = 0;
constexpr int ClockOfData = 1;

const char *const DateTimeEdits[] = {"yearLineEdit", "monthLineEdit", "dayLineEdit",
                                     "hourLineEdit", "minuteLineEdit", "secondLineEdit"};
const char *const ScreenShotControls[] = {"divLabel_2",      "screenShot",     "autoName",
                                          "autoNameSwitch",  "imageName",      "imageNameSwitch",
                                          "screenShotPath",  "screenShotEdit", "screenShotBrowse"};

bool isStoreIdle()
{
    // Reset is the one store state that counts as idle. In any other state the store still holds
    // its save settings.
    return GcfgStoreSetting::instance()->state() == GcfgStoreSetting::Reset;
}

// No store run, integration, flicker, LVRT, cycle or IEC measurement under way.
bool isInstrumentIdle()
{
    if (!isStoreIdle())
        return false;
    // A module that has no instance cannot be measuring, so a null pointer is passed over and does
    // not make the instrument busy.
    if (GcfgDataInteg *integ = GcfgDataInteg::instance(); integ && integ->isIntegrating())
        return false;
    if (GcfgDataFlicker *flicker = GcfgDataFlicker::instance(); flicker && flicker->getMeasureStatus() != StateIdle)
        return false;
    if (GcfgDataLVRT *lvrt = GcfgDataLVRT::instance(); lvrt && lvrt->status != StateIdle)
        return false;
    if (CycleMeasure::instance()->status() != StateIdle)
        return false;
    // The sense is reversed here: 0 means idle in the flicker, LVRT and cycle checks, but for IEC
    // harmonics 0 means a measurement is running.
    return GcfgDataIecHarmonic::getMeasureState() != IecMeasuring;
}

int savedFilePosition()
{
    ConfigModelHost *host = ConfigModelHost::current();
    // Without a host the position falls back to the instrument, which keeps the PC-only controls
    // disabled.
    return host ? host->saveFilePosition() : ConfigModelHost::SaveToInstrument;
}

bool isAutoNaming(const QSettings *config)
{
    // Automatic naming is the answer both when the key is absent and when there is no
    // configuration at all.
    return config ? config->value(SettingsKeys::SysAutoNameSwitch, true).toBool() : true;
}

} // namespace

void GcfgDataSystem::initSystemPages()
{
    // The default is given as text, so a stored value and the default go through the same
    // conversion. Text that is not a number converts to 0.
    const double crestFactor =
        SettingsAccess::value(SettingsKeys::GuiWaveCrestFactor, QLatin1String(DefaultCrestFactor)).toString().toDouble();
    // 3 selects CrestThree and 6 selects CrestSix. Anything else, including the 0 from unreadable
    // text, selects CrestSixA, so that branch also serves as the fallback. The exact comparison
    // works because 3 and 6 have exact double values.
    const int crestIndex = crestFactor == CrestFactorThree ? CrestThree
                           : crestFactor == CrestFactorSix ? CrestSix
                                                           : CrestSixA;
    updatePage(SystemConfigViewName, "crestractorSelection", "index", crestIndex);

    m_dataFormat = SettingsAccess::value(SettingsKeys::SysCsvDataFormat, 0).toInt();
    updatePage(SystemConfigViewName, "formatSelection", "index", m_dataFormat);

    const int resolution = SettingsAccess::value(SettingsKeys::SysPResolution, DefaultResolution).toInt();
    // Only ShortResolution selects index 0. An unknown stored resolution is shown as the default
    // entry, index 1.
    updatePage(SystemConfigViewName, "reselutionOne", "index",
               resolution == ShortResolution ? ShortResolutionIndex : DefaultResolutionIndex);

    QSettings *config = windowConfiguration();
    // Missing keys are written before they are read below, so the pages and later readers start
    // from the same stored values. Existing user choices are left alone.
    if (config && !config->contains(SettingsKeys::SysSaveFilePosition))
        config->setValue(SettingsKeys::SysSaveFilePosition, ConfigModelHost::SaveToInstrument);
    if (config && !config->contains(SettingsKeys::SysAutoNameSwitch))
        config->setValue(SettingsKeys::SysAutoNameSwitch, 1);
    const int position = savedFilePosition();
    const bool autoName = isAutoNaming(config);
    const bool onPc = position == ConfigModelHost::SaveToPc;
    updatePage(SystemConfigViewName, "path", "index", position);
    updatePage(SystemConfigViewName, "fileSwitch", "checked", autoName);
    // These three controls matter only when files go to the PC; the name edit has a stricter
    // condition and is handled separately.
    for (const char *control : {"fileSwitch", "filePath", "fileBrowse"})
        updatePage(SystemConfigViewName, control, "enabled", onPc);
    // With the PC as target and automatic naming on, the switch is enabled but the name edit is
    // not. Turning automatic naming off opens the edit as well.
    updatePage(SystemConfigViewName, "fileName", "enabled", onPc && !autoName);

    const QString folder =
        config ? config->value(SettingsKeys::SysSaveFilePath, defaultDataFolder()).toString() : defaultDataFolder();
    updatePage(SystemConfigViewName, "filePath", "text", folder);
    QString name = config ? config->value(SettingsKeys::SysSaveFileName).toString() : QString();
    // An empty stored name is replaced for display only; nothing is written back to the
    // configuration here.
    if (name.isEmpty())
        name = QLatin1String(DefaultFileName);
    updatePage(SystemConfigViewName, "fileName", "text", name);

    // The screenshot settings keep working; the page does not offer them.
    for (const char *control : ScreenShotControls)
        updatePage(SystemConfigViewName, control, "visible", false);

    updatePage(SystemInfoViewName, "macAddress", "text", SettingsAccess::value(SettingsKeys::DeviceInfoMac).toString());
    updatePage(SystemInfoViewName, "deviceID", "text",
               SettingsAccess::value(SettingsKeys::DeviceInfoDiskId).toString().left(DiskIdShown));
    updatePage(SystemInfoViewName, "hddID", "text", SettingsAccess::value(SettingsKeys::DeviceInfoId).toString());

    updatePage(SystemConfigViewName, "brightLineEdit", "text",
               SettingsAccess::value(SettingsKeys::SysBrightness, QLatin1String(DefaultBrightness)).toString());

    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    // The two clock states fill the same six edits from different sources. In any other state the
    // edits keep the text they have.
    if (analyzer->clockState() == ClockOfPc) {
        const QDateTime now = QDateTime::currentDateTime();
        // The order must match DateTimeEdits, because value and control are paired by position:
        // year first, second last.
        const int values[] = {now.date().year(), now.date().month(),  now.date().day(),
                              now.time().hour(), now.time().minute(), now.time().second()};
        for (int part = 0; part < int(std::size(DateTimeEdits)); ++part)
            updatePage(SystemConfigViewName, DateTimeEdits[part], "text", QString::number(values[part]));
    } else if (analyzer->clockState() == ClockOfData) {
        // Splitting at the hyphens gives six parts in the order of DateTimeEdits. An invalid date
        // formats as an empty string and gives a single empty part.
        const QStringList parts =
            analyzer->dataDateTime().toString(QStringLiteral(" yyyy-MM-dd-hh-mm-ss ")).split(QLatin1Char('-'));
        // The second bound keeps a short list from being read past its end: with an invalid date
        // only the year edit is updated, to empty text.
        for (int part = 0; part < int(std::size(DateTimeEdits)) && part < parts.size(); ++part)
            updatePage(SystemConfigViewName, DateTimeEdits[part], "text", parts.at(part));
    }
}

void GcfgDataSystem::slotUpdateWidgetsStatus()
{
    // Taken once, so the controls below agree even if a measurement ends while the page is being
    // updated.
    const bool idle = isInstrumentIdle();
    // The control names count from 1, so the loop addresses pllUnit1 to pllUnit8 and not the
    // zero-based elements used elsewhere.
    for (int element = 1; element <= ElementCount; ++element)
        updatePage(SourceViewName, QByteArray("pllUnit").append(QByteArray::number(element)).constData(), "enabled",
                   idle);
    updatePage(SystemInitViewName, "initialize", "enabled", idle);
    updatePage(ZeroViewName, "zeroButton", "enabled", idle);
    updatePage(SystemConfigViewName, "crestractorSelection", "enabled", idle);
    for (const char *edit : DateTimeEdits)
        updatePage(SystemConfigViewName, edit, "enabled", idle);
    updatePage(SystemConfigViewName, "dataTimeButton", "enabled", idle);

    // The two check boxes are read again from the settings, so a value changed elsewhere shows up
    // at the next status update.
    updatePage(SystemConfigViewName, "checkBox_SaveConfig", "checked",
               SettingsAccess::value(SettingsKeys::SysStoreSaveConfigParam, false).toBool());
    updatePage(SystemConfigViewName, "checkBox_SaveConfig2", "checked",
               SettingsAccess::value(SettingsKeys::SysStoreAutoSaveWave, false).toBool());

    // The save location depends on the store alone. During an integration, for example, the crest
    // factor is locked but the save path can still be changed, as long as no store run is active.
    const bool storeIdle = isStoreIdle();
    updatePage(SystemConfigViewName, "path", "enabled", storeIdle);
    // Both conditions are needed: a store run locks the PC controls, and so does saving to the
    // instrument.
    const bool pcSaving = storeIdle && savedFilePosition() == ConfigModelHost::SaveToPc;
    for (const char *control : {"fileSwitch", "filePath", "fileBrowse"})
        updatePage(SystemConfigViewName, control, "enabled", pcSaving);
    updatePage(SystemConfigViewName, "fileName", "enabled", pcSaving && !isAutoNaming(windowConfiguration()));
}
