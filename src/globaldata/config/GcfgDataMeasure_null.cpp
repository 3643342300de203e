/*
 * Keeps the NULL switches of the elements and motor inputs in step between the page, the settings
 * and the device. nullOnCount holds how many switches are on and nullSwitchCount how many there
 * are; comparing the two sets the selector of all channels. initNull builds both from the settings
 * and has to run before the setters, which only step or compare them. A single switch change is
 * stored, counted and sent, and then refreshes the selector, while setNullAllSwitch sets the whole
 * page and sends one command.
 */
#include "GcfgDataMeasure.h"

#include "ConfigModelHost.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataMotor.h"
#include "MeasureCommands.h"
#include "MeasureModelPages.h"
#include "SettingsAccess.h"

namespace {

using MeasureModelPages::NullView;
// The selector of all channels: all on, all off, or neither.
constexpr int AllOnIndex = 0;
constexpr int AllOffIndex = 1;
constexpr int MixedIndex = -1;
constexpr int MotorRow = 9;
constexpr int FirstTorque = 0;
constexpr int SecondTorque = 1;

QString key(QLatin1String format, int number)
{
    return QString(format).arg(number);
}

bool boolAt(const QString &name)
{
    return SettingsAccess::value(name, false).toBool();
}

// Without a motor object the mode counts as 0, so the speed switch then stands for the speed
// input.
int motorMode()
{
    const GcfgDataMotor *motor = GcfgDataMotor::instance();
    return motor ? motor->getMotorMode() : 0;
}

bool motorCardPresent()
{
    return GPowerAnalyzer::instance()->motorInSlot8();
}

// In the second motor mode the speed switch serves the second torque input.
QString speedSwitchKey(int mode)
{
    return mode == 0 ? QString(SettingsKeys::MotorSpeedIsNullOn) : key(SettingsKeys::MotorTorqueIsNullOnFormat, SecondTorque);
}

void page(const QString &object, const char *property, const QVariant &value)
{
    ConfigModelHost::updatePage(QString::fromLatin1(NullView), object, QString::fromLatin1(property), value);
}

} // namespace

// Steps the count by one without knowing which switch changed, so call it once for each real
// change. It stops at zero, where another decrement would leave the count out of range.
void GcfgDataMeasure::countNull(bool on)
{
    if (on)
        ++nullOnCount;
    else if (nullOnCount > 0)
        --nullOnCount;
}

// Recounts from zero, so it can be run again at any time. Switches of absent elements are still
// set on the page but neither counted nor shown.
bool GcfgDataMeasure::initNull()
{
    nullOnCount = 0;
    // The writes below set check boxes. With their handlers connected, a write could come back as
    // a user change and be counted a second time.
    emit disconnectAllNullCheckBoxOnOff();
    int rows = 0;
    for (int element = 0; element < ElementCount; ++element) {
        const bool voltage = boolAt(key(SettingsKeys::ElementUIsNullOnFormat, element));
        const bool current = boolAt(key(SettingsKeys::ElementIIsNullOnFormat, element));
        page(QStringLiteral("NullU%1Switch").arg(element + 1), "checked", voltage);
        page(QStringLiteral("NullI%1Switch").arg(element + 1), "checked", current);
        const bool present = isElementPresent(element);
        if (present) {
            nullOnCount += (voltage ? 1 : 0) + (current ? 1 : 0);
            ++rows;
        }
        page(QStringLiteral("nullFrame_%1").arg(element + 1), "visible", present);
    }
    const int mode = motorMode();
    const bool speedOn = boolAt(speedSwitchKey(mode));
    const bool torqueOn = boolAt(key(SettingsKeys::MotorTorqueIsNullOnFormat, FirstTorque));
    const QString motorFrame = QStringLiteral("nullFrame_%1").arg(MotorRow);
    if (motorCardPresent()) {
        page(motorFrame, "visible", true);
        ++rows;
        // The first run after a mode change shows both motor switches off and counts neither.
        // Clearing the flag makes the next run take the stored states again.
        if (motorModeChanged) {
            page(QStringLiteral("speedSwtich"), "checked", false);
            page(QStringLiteral("torqueSwtich"), "checked", false);
            motorModeChanged = false;
        } else {
            page(QStringLiteral("speedLab"), "text", QLatin1String(mode != 0 ? "Torque2" : "Speed1"));
            nullOnCount += (speedOn ? 1 : 0) + (torqueOn ? 1 : 0);
            slotSpeedSensorTypeChanged();
            slotTorqueSensorTypeChanged();
            page(QStringLiteral("speedSwtich"), "checked", speedOn);
            page(QStringLiteral("torqueSwtich"), "checked", torqueOn);
        }
    } else {
        page(QStringLiteral("speedSwtich"), "checked", speedOn);
        page(QStringLiteral("torqueSwtich"), "checked", torqueOn);
        page(motorFrame, "visible", false);
    }
    emit connectAllNullCheckBoxOnOff();
    // Each row has two switches, voltage and current or speed and torque: three elements and a
    // motor card make 4 rows and 8 switches. The selector refresh below compares with this number,
    // so it has to follow.
    nullSwitchCount = rows * 2;
    nullAllStatus();
    return true;
}

void GcfgDataMeasure::setNullAllSwitch(const QVariant &, int index)
{
    const bool on = index == AllOnIndex;
    // Nothing is stored or sent when the switches already stand as asked. This also ends the
    // matter should a selector update from nullAllStatus come back here as a change.
    if ((on && nullOnCount == nullSwitchCount) || (!on && nullOnCount == 0))
        return;
    emit disconnectAllNullCheckBoxOnOff();
    for (int element = 0; element < ElementCount; ++element) {
        if (!isElementPresent(element))
            continue;
        page(QStringLiteral("NullU%1Switch").arg(element + 1), "checked", on);
        page(QStringLiteral("NullI%1Switch").arg(element + 1), "checked", on);
        SettingsAccess::setValue(key(SettingsKeys::ElementUIsNullOnFormat, element), on);
        SettingsAccess::setValue(key(SettingsKeys::ElementIIsNullOnFormat, element), on);
    }
    if (motorCardPresent()) {
        page(QStringLiteral("speedSwtich"), "checked", on);
        page(QStringLiteral("torqueSwtich"), "checked", on);
        SettingsAccess::setValue(QString(SettingsKeys::MotorSpeedIsNullOn), on);
        SettingsAccess::setValue(key(SettingsKeys::MotorTorqueIsNullOnFormat, FirstTorque), on);
        // In the second mode the speed switch is stored under the second torque key, so that key
        // must follow too.
        if (motorMode() != 0)
            SettingsAccess::setValue(key(SettingsKeys::MotorTorqueIsNullOnFormat, SecondTorque), on);
    }
    page(QStringLiteral("NULLAllSwitch"), "index", index);
    SettingsAccess::setValue(QString(SettingsKeys::SysNullOnOff), on);
    emit connectAllNullCheckBoxOnOff();
    // The single-switch setters are disconnected during the page writes, so the count is set here
    // in one go instead of being stepped.
    nullOnCount = on ? quint16(nullSwitchCount) : 0;
    sendCommand(QString(MeasureCommands::NullAll).arg(on ? 1 : 0));
}

// Elements count from 1 here and in the command, but from 0 in the settings: channel U of element
// 3 is stored under index 2 and sent as target "U3". Any channel other than U uses the current
// key.
void GcfgDataMeasure::setElementNull(QChar channel, const QVariant &value, int element)
{
    // Refused before counting, so a bad number leaves the count, the settings and the device
    // unchanged.
    if (element < 1 || element > ElementCount) {
        qWarning("GcfgDataMeasure: no NULL of element %d", element);
        return;
    }
    const bool on = value.toBool();
    countNull(on);
    const QLatin1String format =
        channel == QLatin1Char('U') ? SettingsKeys::ElementUIsNullOnFormat : SettingsKeys::ElementIIsNullOnFormat;
    SettingsAccess::setValue(key(format, element - 1), on ? 1 : 0);
    sendCommand(QString(MeasureCommands::NullTarget).arg(QStringLiteral("%1%2").arg(channel).arg(element)).arg(on ? 1 : 0));
    nullAllStatus();
}

void GcfgDataMeasure::setNullVoltSwitch(const QVariant &value, int element)
{
    setElementNull(QLatin1Char('U'), value, element);
}

void GcfgDataMeasure::setNullCurrentSwitch(const QVariant &value, int element)
{
    setElementNull(QLatin1Char('I'), value, element);
}

// This switch stands for the first torque input in every motor mode; only the speed switch changes
// its meaning.
void GcfgDataMeasure::setNullTorqueSwitch(const QVariant &value, int)
{
    const bool on = value.toBool();
    SettingsAccess::setValue(key(SettingsKeys::MotorTorqueIsNullOnFormat, FirstTorque), on ? 1 : 0);
    countNull(on);
    sendCommand(QString(MeasureCommands::NullTarget).arg(QStringLiteral("TORQue1")).arg(on ? 1 : 0));
    nullAllStatus();
}

void GcfgDataMeasure::setNullSpeedSwitch(const QVariant &value, int)
{
    const bool on = value.toBool();
    // The mode is read once, so that the stored key and the command target name the same input.
    const int mode = motorMode();
    SettingsAccess::setValue(speedSwitchKey(mode), on ? 1 : 0);
    countNull(on);
    const QString target = mode == 0 ? QStringLiteral("SPEed1") : QStringLiteral("TORQue2");
    sendCommand(QString(MeasureCommands::NullTarget).arg(target).arg(on ? 1 : 0));
    nullAllStatus();
}

void GcfgDataMeasure::nullAllStatus()
{
    // With 8 switches, a count of 8 gives index 0, a count of 0 gives index 1, and a count of 3
    // gives -1, which selects neither entry.
    const int index = nullOnCount == nullSwitchCount ? AllOnIndex : nullOnCount == 0 ? AllOffIndex : MixedIndex;
    page(QStringLiteral("NULLAllSwitch"), "index", index);
}

void GcfgDataMeasure::slotMotorModeChanged(int)
{
    // The motor object already reports the new mode at this point; the label follows it.
    const int mode = motorMode();
    const bool torqueOn = boolAt(key(SettingsKeys::MotorTorqueIsNullOnFormat, FirstTorque));
    page(QStringLiteral("speedLab"), "text", QLatin1String(mode != 0 ? "Torque2" : "Speed1"));
    for (const char *control : {"speedSwtich", "torqueSwtich"}) {
        page(QLatin1String(control), "checked", false);
        page(QLatin1String(control), "enabled", true);
    }
    // The speed switch's state under the key of the mode before.
    const bool speedOn = boolAt(speedSwitchKey(mode != 0 ? 0 : 1));
    // Both switches have just been shown as off, so each one stored as on is taken out of the
    // count.
    if (torqueOn)
        countNull(false);
    if (speedOn)
        countNull(false);
    nullAllStatus();
    slotMotorModechange();
    // Makes the next initNull leave both motor switches off instead of showing their stored
    // states.
    motorModeChanged = true;
}

// Runs the efficiency choices again with the current wiring mask, as guiInit does once the groups
// are set up.
void GcfgDataMeasure::slotMotorModechange()
{
    updateEfficiencyChoices(int(GPowerAnalyzer::instance()->wiringGroupMask()));
}

// Enables the switch whatever the sensor type is. initNull calls it directly as well, before
// setting the switch state.
void GcfgDataMeasure::slotSpeedSensorTypeChanged()
{
    page(QStringLiteral("speedSwtich"), "enabled", true);
}

void GcfgDataMeasure::slotTorqueSensorTypeChanged()
{
    page(QStringLiteral("torqueSwtich"), "enabled", true);
}
