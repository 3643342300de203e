/*
 * Creates the system menu's form once, since later widget() calls find it and return at once, and
 * adds the menu's three pages in tab order.
 */
#include "SystemView.h"

#include "SystemConfigView.h"
#include "SystemInfoView.h"
#include "SystemInitView.h"
#include "SystemWidget.h"

SystemView::SystemView(QObject *parent)
    : TabbedView(parent)
{
    initView();
}

int SystemView::widget()
{
    if (!m_widget)
        m_widget = new SystemWidget(formParent());
    return 0;
}

void SystemView::addViews()
{
    addView<SystemInfoView>(QT_TR_NOOP("System Info"));
    addView<SystemConfigView>(QT_TR_NOOP("System Config"));
    addView<SystemInitView>(QT_TR_NOOP("Initialize"));
}
