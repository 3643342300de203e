#pragma once

#include "MeasurePageView.h"

// The "Averaging" page of the accurate menu: switch, type and count go to the
// measure model; the switch is also sent by the page itself, model or not.
class AveragingView : public MeasurePageView
{
    Q_OBJECT

public:
    AveragingView();

    QString viewName() const override;
    int widget() override;
    void onShow() override;

private slots:
    void onAverageClicked(bool onOff);
    void onAverageTypeChanged(int avergeType);
    void onAverageCountChanged(int count);
};
