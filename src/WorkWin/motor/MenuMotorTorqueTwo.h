#pragma once

#include "MenuMotorTorqueBase.h"

// The torque input of motor 2, on the motor card's current channel under the
// number 2; the model keeps that channel's values in memory only, so the menu
// stores its keys itself.
class MenuMotorTorqueTwo : public MenuMotorTorqueBase
{
    Q_OBJECT

public:
    static constexpr int CalculatorMode = 3;

    explicit MenuMotorTorqueTwo(QObject *parent = nullptr);

    int getSettingIndex() const override { return 2; }

protected:
    QString autoRangeKey() const override;
    QString rangeKey() const override;
    QString pulseRangeKey() const override;
    QString lineFilterKey() const override;
    void passAutoRangeStatus(int status, bool store) override;
    void passRangeIndex(int index, bool store) override;
    void passLineFilterIndex(int index, bool store) override;
    int pulseModeRangeIndex() const override;
    int defaultAnalogStatus() const override { return AutoRangeOff; }
    bool loadsWholeChannel() const override { return true; }
};
