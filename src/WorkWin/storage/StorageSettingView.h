#pragma once

#include "PanelView.h"

// The storage settings container: the panel of the instrument's storage menu,
// through which the storage module reaches its pages by view name. The main
// window creates it once and opens it from the storage settings button.
class StorageSettingView : public PanelView
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "Store Setting View";

    StorageSettingView();

public slots:
    // The storage module fills the pages it marked dirty, then the panel shows.
    void showWidget();
    void closeWidget();
};
