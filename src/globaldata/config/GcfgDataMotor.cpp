#include "GcfgDataMotor.h"

#include "SettingsAccess.h"

GcfgDataMotor::GcfgDataMotor(QObject *parent)
    : IModule(parent)
{
}

void GcfgDataMotor::guiInit()
{
    emit sigMotorModeChanged(getMotorMode());
}

int GcfgDataMotor::getMotorMode() const
{
    return SettingsAccess::value(QString::fromLatin1(MotorModeKey), SingleMotor).toInt();
}

void GcfgDataMotor::setMotorMode(int mode)
{
    if (mode == getMotorMode())
        return;
    SettingsAccess::setValue(QString::fromLatin1(MotorModeKey), mode);
    emit sigMotorModeChanged(mode);
}
