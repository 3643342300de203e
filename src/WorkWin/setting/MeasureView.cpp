#include "MeasureView.h"

#include "MeasureWidget.h"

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
