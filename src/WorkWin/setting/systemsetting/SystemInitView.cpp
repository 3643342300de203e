/*
 * Creates the initialize form once, during construction, and turns its click signal into a call to
 * the system model, while onShow renews the form's texts.
 */
#include "SystemInitView.h"

#include "GcfgDataSystem.h"
#include "SystemInitWidget.h"

#include <QDebug>

SystemInitView::SystemInitView()
    : View(nullptr)
{
    initView();
}

void SystemInitView::initView()
{
    setObjectName(viewName());
    widget();
}

int SystemInitView::widget()
{
    // Keeps a repeated call from making a second form and a second connection.
    if (m_widget)
        return 0;
    auto *form = new SystemInitWidget(formParent());
    connect(form, &SystemInitWidget::initializeClick, this, &SystemInitView::onInitializeClicked);
    m_widget = form;
    return 0;
}

void SystemInitView::onShow()
{
    static_cast<SystemInitWidget *>(m_widget)->retranslate();
}

void SystemInitView::onInitializeClicked()
{
    qDebug() << "initialize system!";
    if (GcfgDataSystem *system = GcfgDataSystem::instance())
        system->initializeSystemConf(true, 0);
}
