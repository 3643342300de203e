/*
 * Builds the save settings form once, passes its five signals on to the storage module and
 * refreshes its texts on show. The constructor runs initView(), which names the view and has
 * widget() create and connect the form. From then on each change goes through one slot to
 * GcfgStoreSetting, or is dropped when there is no instance.
 */
#include "SaveSettingView.h"

#include "GcfgStoreSetting.h"
#include "SaveSettingWidget.h"

SaveSettingView::SaveSettingView()
{
    initView();
}

void SaveSettingView::initView()
{
    setObjectName(viewName());
    widget();
}

int SaveSettingView::widget()
{
    // A repeated call must not build a second form with its own connections. Callers find the form
    // in m_widget; the result is 0 either way.
    if (m_widget)
        return 0;
    auto *form = new SaveSettingWidget(formParent());
    connect(form, &SaveSettingWidget::transferModeChanged, this, &SaveSettingView::onTransferModeChanged);
    connect(form, &SaveSettingWidget::storageLoactionChange, this, &SaveSettingView::onStorageLoactionChanged);
    connect(form, &SaveSettingWidget::namingModeChanged, this, &SaveSettingView::onNamingModeChanged);
    connect(form, &SaveSettingWidget::fileNameChanged, this, &SaveSettingView::onFileNameChanged);
    connect(form, &SaveSettingWidget::noteChanged, this, &SaveSettingView::onNoteChanged);
    m_widget = form;
    return 0;
}

void SaveSettingView::onShow()
{
    // The cast holds because widget() puts a SaveSettingWidget into m_widget.
    static_cast<SaveSettingWidget *>(m_widget)->retranslate();
}

void SaveSettingView::onTransferModeChanged(int index)
{
    // Choices travel in the second argument, so Manual arrives as QVariant(0), 1; texts travel in
    // the first.
    if (GcfgStoreSetting *store = GcfgStoreSetting::instance())
        store->slotTransferModeChanged(QVariant(0), index);
}

void SaveSettingView::onStorageLoactionChanged(int index)
{
    if (GcfgStoreSetting *store = GcfgStoreSetting::instance())
        store->slotStorageLoactionChange(QVariant(0), index);
}

void SaveSettingView::onNamingModeChanged(int index)
{
    if (GcfgStoreSetting *store = GcfgStoreSetting::instance())
        store->slotNamingModeChange(QVariant(0), index);
}

void SaveSettingView::onFileNameChanged(QString text)
{
    if (GcfgStoreSetting *store = GcfgStoreSetting::instance())
        store->slotFileNameChanged(QVariant(text), 0);
}

void SaveSettingView::onNoteChanged(QString text)
{
    if (GcfgStoreSetting *store = GcfgStoreSetting::instance())
        store->slotNoteChange(QVariant(text), 0);
}
