#pragma once

#include "PanelView.h"

// The print settings panel of the IEC and flicker reports; the main window
// creates it once and opens it from its print button.
class PrintSettingView : public PanelView
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "Print Setting View";

    PrintSettingView();

public slots:
    void showWidget();
    void closeWidget();
};
