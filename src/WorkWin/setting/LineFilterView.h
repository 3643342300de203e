#pragma once

#include "MeasurePageView.h"

// The "Line Filter" page of the accurate menu: each element's line filter
// switch and cut-off go to the measure model, which stores and sends them.
class LineFilterView : public MeasurePageView
{
    Q_OBJECT

public:
    LineFilterView();

    QString viewName() const override;
    int widget() override;
    void onShow() override;

private slots:
    void onFilterSwitchChanged(int element, bool state);
    void onFilterFreqChanged(int element, const QString &freq);
};
