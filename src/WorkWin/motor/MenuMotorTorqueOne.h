#pragma once

#include "MenuMotorTorqueBase.h"

// The torque input of motor 1, on the motor card's voltage channel, whose
// settings the motor model stores itself.
class MenuMotorTorqueOne : public MenuMotorTorqueBase
{
    Q_OBJECT

public:
    static constexpr int CalculatorMode = 2;

    explicit MenuMotorTorqueOne(QObject *parent = nullptr);

    int getSettingIndex() const override { return 1; }

protected:
    QString autoRangeKey() const override;
    QString rangeKey() const override;
    QString pulseRangeKey() const override;
    QString lineFilterKey() const override;
    void passAutoRangeStatus(int status, bool store) override;
    void passRangeIndex(int index, bool store) override;
    void passLineFilterIndex(int index, bool store) override;
    int pulseModeRangeIndex() const override;
    int defaultAnalogStatus() const override { return AutoRangeOn; }
    bool loadsWholeChannel() const override { return false; }
};
