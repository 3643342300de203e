#pragma once

#include "TabbedView.h"

// The wave window's settings panel and the root under which the wave model
// finds the Form, Item and Cursor pages by their view names.
class WaveSettingView : public TabbedView
{
    Q_OBJECT

public:
    WaveSettingView();
    // The panel has no parent widget: it goes with the view.
    ~WaveSettingView() override;

    QString viewName() const override;
    int widget() override;

public slots:
    // Lets the wave model push what the pages have not seen, then shows the panel.
    void showWidget();
    void closeWidget();

protected:
    void addViews() override;
};
