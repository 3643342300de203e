#pragma once

#include "MeasurePageView.h"

// The "Frequency Filter" page of the accurate menu: each element's voltage
// and current filter choice goes to the measure model, which sends it when it
// differs from the stored one. The page keeps its texts when shown.
class FrequencyFilterView : public MeasurePageView
{
    Q_OBJECT

public:
    FrequencyFilterView();

    QString viewName() const override;
    int widget() override;

private slots:
    void onUFrequencyChanged(int element, int index);
    void onIFrequencyChanged(int element, int index);
};
