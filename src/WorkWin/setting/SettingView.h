#pragma once

#include "TabbedPanelView.h"

// The settings panel and the root of the settings pages: the System, Measure
// and Accurate menus, through which the configuration models find every page
// by its view name.
class SettingView : public TabbedPanelView
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "Setting View";

    SettingView();

    QString viewName() const override { return QString::fromLatin1(ViewName); }

public slots:
    // Has the system and the measure model fill their pages, then shows the panel.
    void showWidget();
    // Closes the panel if there is one and reports the button states to the
    // launcher in any case.
    void closeWidget();

protected:
    void addViews() override;
    Widget *createPanel() const override;
};
