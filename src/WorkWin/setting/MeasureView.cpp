#include "MeasureView.h"

#include "MeasureWidget.h"
#include "SyncMeasureView.h"
#include "UpdateRateView.h"

MeasureView::MeasureView(QObject *parent)
    : TabbedView(parent)
{
    initView();
}

int MeasureView::widget()
{
    if (!m_widget)
        m_widget = new MeasureWidget;
    return 0;
}

void MeasureView::addViews()
{
    addView<UpdateRateView>(QT_TR_NOOP("Update Rate"));
    addView<SyncMeasureView>(QT_TR_NOOP("Sync Measure"));
}
