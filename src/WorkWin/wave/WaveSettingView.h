#pragma once

#include "TabbedPanelView.h"

// The wave window's settings panel and the root under which the wave model
// finds the Form, Item and Cursor pages by their view names.
class WaveSettingView : public TabbedPanelView
{
    Q_OBJECT

public:
    WaveSettingView();

    QString viewName() const override;

public slots:
    // Lets the wave model push what the pages have not seen, then shows the panel.
    void showWidget();

protected:
    void addViews() override;
    Widget *createPanel() const override;
};
