/*
 * Connects the control-setting form to the storage module in both directions. Edits arrive as
 * signals of the form and leave through one slot per control, which passes the value on to the
 * module's matching setter. The one direct link back is the event type, which runs from the module
 * to the form. The view keeps no values itself, and without a module instance an edit is dropped
 * silently.
 */
#include "ControlSettingView.h"

#include "ControlSettingWidget.h"
#include "GcfgStoreSetting.h"

ControlSettingView::ControlSettingView()
{
    setObjectName(viewName());
    widget();
}

int ControlSettingView::widget()
{
    // The constructor already calls this, so a second call must stop here; otherwise the first
    // form would be replaced by a new one.
    if (m_widget)
        return 0;
    auto *form = new ControlSettingWidget(formParent());
    connect(form, &ControlSettingWidget::storeModeChanged, this, &ControlSettingView::onStoreModeChanged);
    connect(form, &ControlSettingWidget::storeCountChanged, this, &ControlSettingView::onStoreCountChanged);
    connect(form, &ControlSettingWidget::storeIntervalChanged, this, &ControlSettingView::onStoreIntervalChanged);
    connect(form, &ControlSettingWidget::storeStartTimeChanged, this, &ControlSettingView::onStoreStartTimeChanged);
    connect(form, &ControlSettingWidget::storeTimeNowClicked, this, &ControlSettingView::onStoreTimeNowClicked);
    connect(form, &ControlSettingWidget::storeEndTimeChanged, this, &ControlSettingView::onStoreEndTimeChanged);
    connect(form, &ControlSettingWidget::storeEventChanged, this, &ControlSettingView::onStoreEventChanged);
    // Goes straight from module to form, with no slot of the view between them.
    if (GcfgStoreSetting *store = GcfgStoreSetting::instance())
        connect(store, &GcfgStoreSetting::updateStoreEventType, form, &ControlSettingWidget::onUpdateStoreEventType);
    m_widget = form;
    return 0;
}

void ControlSettingView::onShow()
{
    // The cast holds because widget() stores nothing but a ControlSettingWidget in m_widget.
    static_cast<ControlSettingWidget *>(m_widget)->retranslate();
}

void ControlSettingView::onStoreModeChanged(int mode)
{
    // The mode travels in the second argument behind a dummy QVariant(0). The count, times and
    // event below do the opposite: value in the QVariant, 0 as the index.
    if (GcfgStoreSetting *store = GcfgStoreSetting::instance())
        store->setStoreModeT(QVariant(0), mode);
}

void ControlSettingView::onStoreCountChanged(int count)
{
    if (GcfgStoreSetting *store = GcfgStoreSetting::instance())
        store->setStoreCountT(QVariant(count), 0);
}

void ControlSettingView::onStoreIntervalChanged(int hour, int minute, int second)
{
    if (GcfgStoreSetting *store = GcfgStoreSetting::instance())
        store->setStoreInterval(hour, minute, second);
}

void ControlSettingView::onStoreStartTimeChanged(qlonglong startTime)
{
    if (GcfgStoreSetting *store = GcfgStoreSetting::instance())
        store->setStoreStartTime(QVariant(startTime), 0);
}

void ControlSettingView::onStoreTimeNowClicked()
{
    if (GcfgStoreSetting *store = GcfgStoreSetting::instance())
        store->setStoreTimeNow(QVariant(0), 0);
}

void ControlSettingView::onStoreEndTimeChanged(qlonglong endTime)
{
    if (GcfgStoreSetting *store = GcfgStoreSetting::instance())
        store->setStoreEndTime(QVariant(endTime), 0);
}

void ControlSettingView::onStoreEventChanged(QString storeEvent)
{
    if (GcfgStoreSetting *store = GcfgStoreSetting::instance())
        store->setStoreEventT(QVariant(storeEvent), 0);
}
