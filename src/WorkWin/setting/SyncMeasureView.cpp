/*
 * Passes a click on the sync measure form to the model and then to the command channel. The form
 * is built once and gets its texts anew in onShow.
 */
#include "SyncMeasureView.h"

#include "GcfgDataMeasure.h"
#include "MeasureCommands.h"
#include "MeasureModelPages.h"
#include "SyncMeasureWidget.h"

SyncMeasureView::SyncMeasureView()
{
    initView();
}

QString SyncMeasureView::viewName() const
{
    return QString::fromLatin1(MeasureModelPages::SyncMeasureView);
}

int SyncMeasureView::widget()
{
    if (m_widget)
        return 0;
    auto *form = new SyncMeasureWidget(formParent());
    connect(form, &SyncMeasureWidget::syncMeasureChanged, this, &SyncMeasureView::onSyncMeasureChanged);
    m_widget = form;
    return 0;
}

void SyncMeasureView::onShow()
{
    formAs<SyncMeasureWidget>()->retranslate();
}

void SyncMeasureView::onSyncMeasureChanged(int index)
{
    if (GcfgDataMeasure *model = GcfgDataMeasure::instance())
        model->setSyncMeasure(QVariant(index));
    // Storing needs a model, but the command is sent without one too. An id other than these two
    // sends nothing.
    if (index == SyncMeasureWidget::MasterId)
        sendCommand(MeasureCommands::SyncMaster);
    else if (index == SyncMeasureWidget::SlaveId)
        sendCommand(MeasureCommands::SyncSlave);
}
