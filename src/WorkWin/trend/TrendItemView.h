#pragma once

#include "View.h"

class TrendItemWidget;

// The "Item" tab of the trend settings: every choice goes to the trend model,
// which sends its commands; the page itself sends only a trend's display switch.
class TrendItemView : public View
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "Trend Item View";

    TrendItemView();

    QString viewName() const override { return QString::fromLatin1(ViewName); }
    void initView() override;
    int widget() override;
    void onShow() override;

    TrendItemWidget *page() const;
    // Aligns the page's mirror with the trends the model has switched on.
    void setTrendSourceMask(int mask);

public slots:
    void onSetItemSelectStateT(int index);
    void onSetTrendSourcesT(int num, int state);
    void onSetBasicItemInfoFunctionT(int num, QString text);
    void onSetBasicItemInfoChannelT(int num, QString text);
    void onSetBasicItemInfoOrderT(int num, QString text);
    void onSetTotalOrderBtnClicked(int num);
    void onSetTrendScaleModeT(int num, int index);
    void onSetTrendScaleUpperLimitT(int num, QString text);
    void onSetTrendScaleLowerLimitT(int num, QString text);
};
