#pragma once

#include "TabbedView.h"

// The settings panel and the root of the settings pages: the System, Measure
// and Accurate menus, through which the configuration models find every page
// by its view name.
class SettingView : public TabbedView
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "Setting View";

    SettingView();
    // The panel has no parent widget: it goes with the container.
    ~SettingView() override;

    QString viewName() const override { return QString::fromLatin1(ViewName); }
    int widget() override;

public slots:
    // Has the system and the measure model fill their pages, then shows the panel.
    void showWidget();
    // Closes the panel; its close reports the button states to the launcher.
    void closeWidget();

protected:
    void addViews() override;
};
