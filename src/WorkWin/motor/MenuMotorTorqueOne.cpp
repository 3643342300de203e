/*
 * Ties the shared torque menu to the voltage channel of the motor card. The key getters name the
 * settings entries of that channel, and the pass methods hand each new value to the GcfgDataMotor
 * singleton. Without a model instance a passed value is dropped.
 */
#include "MenuMotorTorqueOne.h"

#include "GcfgDataMotor.h"
#include "SettingsKeys.h"

MenuMotorTorqueOne::MenuMotorTorqueOne(QObject *parent)
    : MenuMotorTorqueBase(parent)
{
    createCalculator(CalculatorMode);
}

QString MenuMotorTorqueOne::autoRangeKey() const
{
    return SettingsKeys::MotorVoltAutorangeStatus;
}

QString MenuMotorTorqueOne::rangeKey() const
{
    return SettingsKeys::MotorVoltRangeValue;
}

QString MenuMotorTorqueOne::pulseRangeKey() const
{
    return SettingsKeys::MotorVoltRangeValuePulse;
}

QString MenuMotorTorqueOne::lineFilterKey() const
{
    return SettingsKeys::MotorVollineFileterIndex;
}

// The model stores each of the voltage channel's values itself.
void MenuMotorTorqueOne::passAutoRangeStatus(int status, bool)
{
    // The unnamed flag asks for storing; it is ignored because the model's setter already does
    // that.
    if (GcfgDataMotor *model = GcfgDataMotor::instance())
        model->setVoltAutorangeStatus(status);
}

void MenuMotorTorqueOne::passRangeIndex(int index, bool)
{
    if (GcfgDataMotor *model = GcfgDataMotor::instance())
        model->setVoltRangeValue(index);
}

void MenuMotorTorqueOne::passLineFilterIndex(int index, bool)
{
    if (GcfgDataMotor *model = GcfgDataMotor::instance())
        model->setVoltLineFilterIndex(index);
}

// The pulse type keeps the analog range the channel had.
int MenuMotorTorqueOne::pulseModeRangeIndex() const
{
    // Reads the analog key, not pulseRangeKey(), and falls back to index 0.
    return storedRangeIndex(rangeKey(), 0);
}
