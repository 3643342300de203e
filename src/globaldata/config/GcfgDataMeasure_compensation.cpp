/*
 * Applies the compensation settings of the measure page: wiring compensation per element,
 * efficiency compensation, and two-wattmeter compensation for groups A, B and C. The handlers for
 * user changes write the settings store and send a command. onTwoWtStateChange works out from the
 * stored wiring which groups exist, clears the stored switch of missing ones and hands the result
 * to onTwoWtChanged. That method reads the same stored switches to set the page, so the clearing
 * has to come first.
 */
#include "GcfgDataMeasure.h"

#include "ConfigModelHost.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataInteg.h"
#include "MeasureCommands.h"
#include "SettingsAccess.h"

namespace {

const char WiringView[] = "Wiring View";
const char *const TwoWattmeterSwitches[GcfgDataMeasure::TwoWattmeterSwitchCount] = {
    "twoWTACompensation", "twoWTBCompensation", "twoWTCCompensation"};
const char *const GroupLetters[GcfgDataMeasure::TwoWattmeterSwitchCount] = {"A", "B", "C"};
// Wiring compensation modes 0, 1, 2 as the command names them.
const char *const WiringCompensationModes[] = {"OFF", "U_I", "I_U"};
constexpr int WiringCompensationModeCount = int(sizeof WiringCompensationModes / sizeof *WiringCompensationModes);
// The two-wattmeter groups need three elements; each takes three elements.
constexpr int MinimumElementsForTwoWattmeter = 3;
constexpr int ElementsOf3V3A = 3;
constexpr int LastGroupStart = 5;

QString twoWattmeterKey(int group)
{
    return QString(SettingsKeys::ElementPowerTwoWattmeterFormat).arg(QLatin1String(GroupLetters[group]));
}

QString elementKey(QLatin1String format, int element)
{
    return QString(format).arg(element);
}

} // namespace

// Channel counts from 1, while the settings key counts elements from 0: channel 3 with mode 2
// sends "I_U" for element 3 and stores 2 under index 2. Input is ignored while the IEC harmonic or
// flicker display is shown.
void GcfgDataMeasure::onConnectCompensationComboBoxDataChanged(const QVariant &value, int channel)
{
    if (ConfigModelHost::iecHarmonicOrFlickerShown())
        return;
    if (channel < 1 || channel > ElementCount) {
        qWarning("GcfgDataMeasure::onConnectCompensationComboBoxDataChanged: no element %d", channel);
        return;
    }
    const int mode = value.toInt();
    const QString key = elementKey(SettingsKeys::ElementPowerChannelCompModeFormat, channel - 1);
    // An unchanged mode sends nothing. An element without a stored mode counts as mode 0, so
    // choosing 0 there ends here too.
    if (mode == SettingsAccess::value(key, 0).toInt())
        return;
    if (mode >= 0 && mode < WiringCompensationModeCount)
        sendCommand(QString(MeasureCommands::WiringCompensation)
                        .arg(channel)
                        .arg(QLatin1String(WiringCompensationModes[mode])));
    SettingsAccess::setValue(key, mode);
}

void GcfgDataMeasure::onEtaCompensationChanged(const QVariant &value, int channel)
{
    Q_UNUSED(channel)
    sendCommand(QString(MeasureCommands::EfficiencyCompensation).arg(value.toInt()));
    SettingsAccess::setValue(QString(SettingsKeys::ElementPowerEfficiCompModeFormat).arg(QString()), value.toBool());
}

// Group is the index 0 to 2 into GroupLetters and is not checked here; the three slots below pass
// it as a constant.
void GcfgDataMeasure::setTwoWattmeterCompensation(int group, const QVariant &value)
{
    SettingsAccess::setValue(twoWattmeterKey(group), value.toBool());
    sendCommand(QString(MeasureCommands::TwoWattmeterCompensation)
                    .arg(QLatin1String(GroupLetters[group]))
                    .arg(value.toInt()));
}

void GcfgDataMeasure::onTwoWtACompensationChanged(const QVariant &value, int channel)
{
    Q_UNUSED(channel)
    setTwoWattmeterCompensation(0, value);
}

void GcfgDataMeasure::onTwoWtBCompensationChanged(const QVariant &value, int channel)
{
    Q_UNUSED(channel)
    setTwoWattmeterCompensation(1, value);
}

void GcfgDataMeasure::onTwoWtCCompensationChanged(const QVariant &value, int channel)
{
    Q_UNUSED(channel)
    setTwoWattmeterCompensation(2, value);
}

void GcfgDataMeasure::onTwoWtStateChange()
{
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    // Blocking only affects what the page shows: the scan below still runs, and existing groups
    // keep their stored switch for when the block ends.
    const bool blocked = analyzer->getElementCount() < MinimumElementsForTwoWattmeter
        || ConfigModelHost::iecHarmonicOrFlickerShown() || isUpdateRate10ms();
    bool exists[TwoWattmeterSwitchCount] = {};
    int groupStart[TwoWattmeterSwitchCount] = {};
    for (int element = 0; element <= LastGroupStart;) {
        if (!isElementPresent(element)) {
            ++element;
            continue;
        }
        const int type = SettingsAccess::value(elementKey(SettingsKeys::ElementWiringTypeFormat, element), 0).toInt();
        const int id = SettingsAccess::value(elementKey(SettingsKeys::ElementWiringIdFormat, element), 0).toInt();
        if (type != Wiring3P3W3V3A) {
            ++element;
            continue;
        }
        // The wiring id picks the group: elements 0 to 2 wired as 3V3A with id 2 set exists[1] and
        // groupStart[1] = 0, and the scan goes on at element 3. Other ids are skipped but still
        // use up their three elements.
        if (id >= 1 && id <= TwoWattmeterSwitchCount) {
            exists[id - 1] = true;
            groupStart[id - 1] = element;
        }
        element += ElementsOf3V3A;
    }
    for (int group = 0; group < TwoWattmeterSwitchCount; ++group) {
        if (exists[group])
            analyzer->markGroupElements(groupStart[group]);
    }
    // A group that no longer exists loses its stored switch, so it does not come back switched on
    // when the group is wired again.
    for (int group = 0; group < TwoWattmeterSwitchCount; ++group) {
        if (!exists[group])
            SettingsAccess::setValue(twoWattmeterKey(group), 0);
    }
    if (blocked)
        onTwoWtChanged(false, false, false);
    else
        onTwoWtChanged(exists[0], exists[1], exists[2]);
}

void GcfgDataMeasure::onTwoWtChanged(bool aEnableState, bool bEnableState, bool cEnableState)
{
    const bool enable[TwoWattmeterSwitchCount] = {aEnableState, bEnableState, cEnableState};
    const GcfgDataInteg *integ = GcfgDataInteg::instance();
    const bool integrating = integ && integ->isIntegrating();
    const QString view = QString::fromLatin1(WiringView);
    // The checked states are set between the disconnect and connect signals; keep any further
    // change of them inside this pair.
    emit disconnectTwoWtCompensationSwitch();
    for (int group = 0; group < TwoWattmeterSwitchCount; ++group) {
        const bool stored = SettingsAccess::value(twoWattmeterKey(group)).toBool();
        // During integration the stored state stays visible even for a group passed as disabled;
        // otherwise a disabled group shows as off. The stored value itself is not changed.
        updatePage(view, QString::fromLatin1(TwoWattmeterSwitches[group]), QStringLiteral("checked"),
                   (integrating || enable[group]) && stored);
    }
    emit connectTwoWtCompensationSwitch();
    // A busy measurement only locks the switches; it does not alter their checked state.
    const bool busy = isMeasurementBusy();
    for (int group = 0; group < TwoWattmeterSwitchCount; ++group)
        updatePage(view, QString::fromLatin1(TwoWattmeterSwitches[group]), QStringLiteral("enabled"),
                   !busy && enable[group]);
}
