#pragma once

#include "MeasurePageView.h"

class UpdateRateWidget;

// The "Update Rate" page: the data update interval or auto mode with its
// time-out; each click goes to the measure model, which sends the rate.
class UpdateRateView : public MeasurePageView
{
    Q_OBJECT

public:
    UpdateRateView();

    QString viewName() const override;
    int widget() override;
    void onShow() override;

private slots:
    void onUpdateRateChanged(int index);
    void onAutoTimeoutChanged(int index);
};
