#pragma once

#include "MeasurePageView.h"

class RangeConfigWidget;

// The range configuration page's controller: the kind buttons send the
// instrument's range-config mode; range boxes and peak-over-jump lists go to
// the measure model by their object names, and the model writes the page back.
class RangeConfigView : public MeasurePageView
{
    Q_OBJECT

public:
    RangeConfigView();

    QString viewName() const override;
    int widget() override;
    void onShow() override;

    RangeConfigWidget *page() const;

private slots:
    void onRangeIndexChanged(QString text, bool state);
    void onOverJumpChanged(QString text, int index);
    void onRangeModeChanged(int mode);
};
