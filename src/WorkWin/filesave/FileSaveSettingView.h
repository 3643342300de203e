#pragma once

#include "PanelView.h"

// The file-save settings panel of the IEC and flicker results; the main
// window creates it once and opens it from its save button.
class FileSaveSettingView : public PanelView
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "FileSave Setting View";

    FileSaveSettingView();

public slots:
    void showPage();
    void closePage();
};
