#pragma once

#include "Widget.h"

class CheckBoxOnOff;

// The null page's form: a switch per voltage and current input
// ("NullU1Switch" ... "NullI8Switch"), the motor's "torqueSwtich" and
// "speedSwtich", and the all-channels choice "NULLAllSwitch" (0 all on, 1 all
// off, -1 the hidden "HALF" for a mix). While connected, every change of a
// switch is reported, a click or a change made in code alike; the model
// disconnects them around its own settings of many switches.
class NullWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr int ElementCount = 8;

    explicit NullWidget(QWidget *parent = nullptr);

    void retranslate();

signals:
    void setNullAllSwitch(int index);
    // num counts the elements from 0; state is the check state.
    void setNullVoltageSwitch(int num, int state);
    void setNullCurrentSwitch(int num, int state);
    void setNullTorqueSwitch(int state);
    void setNullSpeedSwitch(int state);

public slots:
    void onConnectAllCheckBoxOnOff();
    void onDisconnectAllCheckBoxOnOff();
    void onSetNullVoltageSwitch(int state);
    void onSetNullCurrentSwitch(int state);

private:
    CheckBoxOnOff *voltageSwitches[ElementCount] = {};
    CheckBoxOnOff *currentSwitches[ElementCount] = {};
    CheckBoxOnOff *torqueSwitch = nullptr;
    CheckBoxOnOff *speedSwitch = nullptr;
};
