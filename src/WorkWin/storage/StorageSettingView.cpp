#include "StorageSettingView.h"

#include "ControlSettingView.h"
#include "GcfgStoreSetting.h"
#include "SaveSettingView.h"
#include "StorageSettingWidget.h"

#include <QWidget>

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
    // The item list page takes this tab's place.
    tabbedForm()->addTab(new QWidget, View::tr("Item List"));
    addView<SaveSettingView>(QT_TR_NOOP("Save setting"));
}

void StorageSettingView::showWidget()
{
    // Force 0: the module pushes only when it marked its pages for a refresh.
    if (GcfgStoreSetting *store = GcfgStoreSetting::instance())
        store->refreshGui(0);
    if (m_widget)
        m_widget->show();
}
