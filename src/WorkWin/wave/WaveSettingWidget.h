#pragma once

#include "TabbedSettingPanel.h"

// The floating "Wave Setting" panel of the wave window: the Form, Item and
// Cursor pages as tabs.
class WaveSettingWidget : public TabbedSettingPanel
{
    Q_OBJECT

public:
    explicit WaveSettingWidget(QWidget *parent = nullptr);

    // Window title, panel title, and the tab titles while the panel holds its three tabs.
    void retranslate() override;
};
