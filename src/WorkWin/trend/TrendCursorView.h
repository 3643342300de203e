#pragma once

#include "View.h"

class TrendCursorWidget;

// The "Cursor" tab of the trend settings: every choice goes to the trend model
// first; the cursor switch, the linkage and the positions are then sent by
// the page itself, the trend choices by the model.
class TrendCursorView : public View
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "Trend Cursor View";

    TrendCursorView();

    QString viewName() const override { return QString::fromLatin1(ViewName); }
    void initView() override;
    int widget() override;
    void onShow() override;

    TrendCursorWidget *page() const;

public slots:
    void onSetCursorState(int state);
    void onSetLinkage(int state);
    void onSetMeasureItemC1(QString text);
    void onSetMeasureItemC2(QString text);
    void onSetPositionC1(int value);
    void onSetPositionC2(int value);
};
