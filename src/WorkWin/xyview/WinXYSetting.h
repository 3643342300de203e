#pragma once

#include "BaseSettingWidget.h"

// The X-Y display's settings page, opened by a right click on the window,
// which owns it. Its controls are read from the X-Y data manager each time it
// opens.
class WinXYSetting : public BaseSettingWidget
{
    Q_OBJECT

public:
    explicit WinXYSetting(QWidget *parent = nullptr);

    // Re-reads what the page shows from the manager.
    void refreshSetting();
    void retranslate();
    void closeSetting();
};
