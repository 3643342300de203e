#pragma once

#include "View.h"

class TrendFormWidget;

// The "Form" tab of the trend settings: every choice goes to the trend model
// first; the screen split, clearing, wave labels and scale values are then
// sent by the page itself, the rest by the model.
class TrendFormView : public View
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "Trend Form View";

    TrendFormView();

    QString viewName() const override { return QString::fromLatin1(ViewName); }
    void initView() override;
    int widget() override;
    void onShow() override;

    TrendFormWidget *page() const;

public slots:
    void onSetTrendScreens(int index);
    void onSetTimeAxis(QString text);
    void onClearTrend();
    void onSetTrendInfoOn(int state);
    void onSetHorScaleOn(int state);
    void onSetWaveFillMode(int state);
    void onSetGriddingMode(int index);
};
