#pragma once

#include "TabbedSettingPanel.h"

// The floating "Trend Setting" panel: the trend pages Form, Item and Cursor as tabs.
class TrendSettingWidget : public TabbedSettingPanel
{
    Q_OBJECT

public:
    explicit TrendSettingWidget(QWidget *parent = nullptr);

    // Window title, panel title, and the tab titles while the panel holds its three tabs.
    void retranslate() override;
};
