/*
 * Creates its form once, during construction, and has the form renew its translated texts whenever
 * onShow runs.
 */
#include "SystemInfoView.h"

#include "SystemInfoWidget.h"

SystemInfoView::SystemInfoView()
    : View(nullptr)
{
    initView();
}

void SystemInfoView::initView()
{
    setObjectName(viewName());
    widget();
}

int SystemInfoView::widget()
{
    if (!m_widget)
        m_widget = new SystemInfoWidget(formParent());
    return 0;
}

void SystemInfoView::onShow()
{
    static_cast<SystemInfoWidget *>(m_widget)->retranslate();
}
