#include "GPowerConfigMotor.h"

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
    SettingsAccess::setValue(QStringLiteral("Motor/SpeedType%1").arg(motor + 1), type);
    emit sigSpeedChanged();
}

void GPowerConfigMotor::setTorqueType(int motor, int type)
{
    SettingsAccess::setValue(QStringLiteral("Motor/TorqueType%1").arg(motor + 1), type);
    // The second motor's torque type changes what its speed switch offers.
    if (motor == 0)
        emit sigTorqueChanged();
    else if (motor == 1)
        emit sigSpeedChanged();
}

int GPowerConfigMotor::setPLLIndex(int element, unsigned index)
{
    return storeSourceIndex("PLL", element, index, MaxPllIndex, "Element%1/PLL/PLLIndex");
}

int GPowerConfigMotor::setSyncIndex(int element, unsigned index)
{
    return storeSourceIndex("SYNC", element, index, MaxSyncIndex, "Element%1/SYNC/SyncIndex");
}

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
    SettingsAccess::setValue(QString::fromLatin1(keyFormat).arg(element), index);
    return 0;
}
