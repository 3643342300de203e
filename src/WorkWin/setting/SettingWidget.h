#pragma once

#include "TabbedSettingPanel.h"

// The floating "Setting" panel: the System, Measure and Accurate menus as tabs.
class SettingWidget : public TabbedSettingPanel
{
    Q_OBJECT

public:
    explicit SettingWidget(QWidget *parent = nullptr);

    // Window title, panel title, and the tab titles while the panel holds its three tabs.
    void retranslate() override;
};
