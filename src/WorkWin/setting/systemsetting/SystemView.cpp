#include "SystemView.h"

#include "SystemWidget.h"

SystemView::SystemView(QObject *parent)
    : TabbedView(parent)
{
    initView();
}

int SystemView::widget()
{
    if (!m_widget)
        m_widget = new SystemWidget;
    return 0;
}
