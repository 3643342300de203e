#pragma once

#include "MeasurePageView.h"

// The "Null" page of the accurate menu: each channel's null switch and the
// all-channels choice go to the measure model, which stores and sends them
// and writes the states back.
class NullView : public MeasurePageView
{
    Q_OBJECT

public:
    NullView();

    QString viewName() const override;
    int widget() override;
    void onShow() override;

private slots:
    void onSetNullAllSwitch(int index);
    // num counts the elements from 0.
    void onSetNullVoltageSwitch(int num, int state);
    void onSetNullCurrentSwitch(int num, int state);
    void onSetNullTorqueSwitch(int state);
    void onSetNullSpeedSwitch(int state);
};
