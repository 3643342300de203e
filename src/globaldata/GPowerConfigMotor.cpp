/*
 * Writes motor and element source settings into the settings store and keeps no values itself. The
 * two type setters store what they are given and then signal listeners, while the PLL and sync
 * setters share one checked path that can refuse a value and emits no signal.
 */
#include "GPowerConfigMotor.h"

#include "SettingsKeys.h"
#include "GPowerAnalyzer.h"
#include "SettingsAccess.h"

namespace {
constexpr int LastElement = GlobalData::ElementCount - 1;
}

GPowerConfigMotor *GPowerConfigMotor::instance()
{
    static GPowerConfigMotor object;
    return &object;
}

void GPowerConfigMotor::setSpeedType(int motor, int type)
{
    // Motors count from 0 here but from 1 in the key, so motor 0 is stored under number 1.
    SettingsAccess::setValue(QString(SettingsKeys::MotorSpeedTypeFormat).arg(motor + 1), type);
    emit sigSpeedChanged();
}

void GPowerConfigMotor::setTorqueType(int motor, int type)
{
    SettingsAccess::setValue(QString(SettingsKeys::MotorTorqueTypeFormat).arg(motor + 1), type);
    // The second motor's torque type changes what its speed switch offers.
    if (motor == 0)
        emit sigTorqueChanged();
    else if (motor == 1)
        emit sigSpeedChanged();
}

int GPowerConfigMotor::setPLLIndex(int element, unsigned index)
{
    return storeSourceIndex("PLL", element, index, MaxPllIndex, SettingsKeys::ElementPllPllIndexFormat.latin1());
}

int GPowerConfigMotor::setSyncIndex(int element, unsigned index)
{
    return storeSourceIndex("SYNC", element, index, MaxSyncIndex, SettingsKeys::ElementSyncSyncIndexFormat.latin1());
}

// Returns 0 once stored and -1 when refused, in which case the old setting stays. Limits are
// inclusive: PLL index 16 passes, 17 does not.
int GPowerConfigMotor::storeSourceIndex(const char *source, int element, unsigned index, unsigned maxIndex,
                                        const char *keyFormat)
{
    if (element > LastElement || element < 0) {
        qWarning("%s index refused: element %d out of range", source, element);
        return -1;
    }
    if (index > maxIndex) {
        qWarning("%s index refused: index %u of element %d out of range", source, index, element);
        return -1;
    }
    if (element == GlobalData::MotorSlotIndex && GPowerAnalyzer::instance()->motorInSlot8()) {
        qWarning("%s index refused: element %d is the motor slot", source, element);
        return -1;
    }
    // Unlike the motor keys, this key takes the element number unshifted, counted from 0.
    SettingsAccess::setValue(QString::fromLatin1(keyFormat).arg(element), index);
    return 0;
}
