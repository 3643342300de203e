/*
 * Names and sizes the system menu's container and retranslates its captions in SystemView's page
 * order.
 */
#include "SystemWidget.h"

SystemWidget::SystemWidget(QWidget *parent)
    : MenuContainerWidget({"systemWidget", "systemTabWidget", QSize(980, 540), false}, parent)
{
}

void SystemWidget::retranslate()
{
    retranslateMenu({QT_TR_NOOP("System Info"), QT_TR_NOOP("System Config"), QT_TR_NOOP("Initialize")});
}
