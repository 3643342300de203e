#pragma once

#include "TabbedSettingPanel.h"

// The floating "Store" panel: the storage menu's pages as tabs.
class StorageSettingWidget : public TabbedSettingPanel
{
    Q_OBJECT

public:
    explicit StorageSettingWidget(QWidget *parent = nullptr);

    // Window title, panel title, and the tab titles while the panel holds its three tabs.
    void retranslate() override;
};
