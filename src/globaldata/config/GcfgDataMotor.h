#pragma once

#include "SettingsKeys.h"
#include "IModule.h"
#include "ProcessWide.h"

// Configuration of the motor evaluation: one motor with speed and torque
// inputs, or two motors where the speed input carries the second torque.
class GcfgDataMotor : public IModule, public ProcessWide<GcfgDataMotor>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "Motor Module";
    static constexpr const char *MotorModeKey = SettingsKeys::MotorMotorModes.latin1();
    static constexpr int SingleMotor = 0;

    explicit GcfgDataMotor(QObject *parent = nullptr);

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override;

    int getMotorMode() const;
    void setMotorMode(int mode);

signals:
    void sigMotorModeChanged(int mode);
};
