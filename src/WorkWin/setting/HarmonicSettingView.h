#pragma once

#include "MeasurePageView.h"

// The "Harmonic Setting" page: the lowest and highest harmonic order and the
// THD formula; the measure model stores each choice and sends its command.
class HarmonicSettingView : public MeasurePageView
{
    Q_OBJECT

public:
    HarmonicSettingView();

    QString viewName() const override;
    int widget() override;
    void onShow() override;

private slots:
    void onMinOrderChanged(int index);
    void onMaxOrderChanged(int maxOrder);
    void onThdFormulaChanged(int index);
};
