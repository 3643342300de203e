#pragma once

#include "MeasurePageView.h"

// The "Zero" page of the accurate menu: the manual zero goes to the measure
// model, which asks first; the automatic zero is stored by the model and sent
// by the page itself, model or not.
class ZeroView : public MeasurePageView
{
    Q_OBJECT

public:
    ZeroView();

    QString viewName() const override;
    int widget() override;
    void onShow() override;

private slots:
    void onZeroSettingClicked();
    void onAutoZeroClicked(bool onOff);
};
