#pragma once

#include "TabbedView.h"

// The trend window's settings panel and the root of the trend pages, under
// which the trend model finds the Form, Item and Cursor pages by their view
// names. Every page exists from construction on, before the panel first shows.
class TrendSettingView : public TabbedView
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "Trend Setting View";

    TrendSettingView();
    // The panel has no parent widget: it goes with the view.
    ~TrendSettingView() override;

    QString viewName() const override { return QString::fromLatin1(ViewName); }
    int widget() override;

public slots:
    // Has the trend model push pending changes, hands its trend mask to the
    // item page, then shows the panel.
    void showWidget();
    void closeWidget();

protected:
    void addViews() override;
};
