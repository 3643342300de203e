#include "AccurateView.h"

#include "AccurateWidget.h"

AccurateView::AccurateView(QObject *parent)
    : TabbedView(parent)
{
    initView();
}

int AccurateView::widget()
{
    if (!m_widget)
        m_widget = new AccurateWidget;
    return 0;
}
