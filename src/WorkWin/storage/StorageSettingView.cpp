#include "StorageSettingView.h"

#include "ControlSettingView.h"
#include "GcfgStoreSetting.h"
#include "ItemListView.h"
#include "SaveSettingView.h"
#include "StorageSettingWidget.h"

StorageSettingView::StorageSettingView()
{
    initView();
}

Widget *StorageSettingView::createPanel() const
{
    return new StorageSettingWidget;
}

void StorageSettingView::addViews()
{
    addView<ControlSettingView>(QT_TR_NOOP("Control setting"));
    addView<ItemListView>(QT_TR_NOOP("Item List"));
    addView<SaveSettingView>(QT_TR_NOOP("Save setting"));
}

void StorageSettingView::showWidget()
{
    // Force 0: the module pushes only when it marked its pages for a refresh,
    // and what follows the drive's room.
    if (GcfgStoreSetting *store = GcfgStoreSetting::instance()) {
        store->refreshGui(0);
        store->onStoragePagesShown();
    }
    if (m_widget)
        m_widget->show();
}
