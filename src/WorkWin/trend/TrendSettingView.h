#pragma once

#include "TabbedPanelView.h"

// The trend window's settings panel and the root of the trend pages, under
// which the trend model finds the Form, Item and Cursor pages by their view
// names. Every page exists from construction on, before the panel first shows.
class TrendSettingView : public TabbedPanelView
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "Trend Setting View";

    TrendSettingView();

    QString viewName() const override { return QString::fromLatin1(ViewName); }

public slots:
    // Has the trend model push pending changes, hands its trend mask to the
    // item page, then shows the panel.
    void showWidget();

protected:
    void addViews() override;
    Widget *createPanel() const override;
};
