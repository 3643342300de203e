/*
 * Ties the shared torque menu to the current channel that measures motor 2's torque. Each pass
 * method does two independent things: it updates the GcfgDataMotor singleton if there is one, and
 * it writes the settings entry if the caller asks for it. The key getters all go through
 * inputKey(), so reading and writing use the same entry.
 */
#include "MenuMotorTorqueTwo.h"

#include "GcfgDataMotor.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"

MenuMotorTorqueTwo::MenuMotorTorqueTwo(QObject *parent)
    : MenuMotorTorqueBase(parent)
{
    createCalculator(CalculatorMode);
}

QString MenuMotorTorqueTwo::autoRangeKey() const
{
    return inputKey(SettingsKeys::MotorCurAutorangeStatusFormat);
}

QString MenuMotorTorqueTwo::rangeKey() const
{
    return inputKey(SettingsKeys::MotorCurRangeValueFormat);
}

QString MenuMotorTorqueTwo::pulseRangeKey() const
{
    return inputKey(SettingsKeys::MotorCurRangeValuePulseFormat);
}

QString MenuMotorTorqueTwo::lineFilterKey() const
{
    return inputKey(SettingsKeys::MotorCurlineFileterIndexFormat);
}

void MenuMotorTorqueTwo::passAutoRangeStatus(int status, bool store)
{
    if (GcfgDataMotor *model = GcfgDataMotor::instance())
        model->setCurAutorangeStatus(status);
    // Outside the model check, so a value to be stored reaches the settings even when no model
    // exists.
    if (store)
        SettingsAccess::setValue(autoRangeKey(), status);
}

void MenuMotorTorqueTwo::passRangeIndex(int index, bool store)
{
    if (GcfgDataMotor *model = GcfgDataMotor::instance())
        model->setCurRangeValue(index);
    if (store)
        SettingsAccess::setValue(rangeKey(), index);
}

void MenuMotorTorqueTwo::passLineFilterIndex(int index, bool store)
{
    if (GcfgDataMotor *model = GcfgDataMotor::instance())
        model->setCurLineFilterIndex(index);
    if (store)
        SettingsAccess::setValue(lineFilterKey(), index);
}

// The pulse type takes the range kept for it.
int MenuMotorTorqueTwo::pulseModeRangeIndex() const
{
    // Unlike motor 1, this reads the separate pulse entry, so the analog range is not consulted.
    return storedRangeIndex(pulseRangeKey(), GcfgDataMotor::DefaultRangeIndex);
}
