#include "StorageSettingView.h"

#include "GcfgStoreSetting.h"

StorageSettingView::StorageSettingView()
    : PanelView(ViewName, QT_TR_NOOP("Store"))
{
}

void StorageSettingView::showWidget()
{
    // Force 0: only when the module marked its pages for a refresh.
    GcfgStoreSetting::instance()->refreshGui(0);
    showPanel();
}

void StorageSettingView::closeWidget()
{
    closePanel();
}
