/*
 * Builds the motor panel from two pages and keeps their tab order and texts in step. The pages are
 * created before addTabs() places them, and a language change is passed on to both.
 */
#include "MotorConfigWidget.h"

#include "MotorFormCfgWidget.h"
#include "MotorItemCfgWidget.h"

#include <QTabWidget>

namespace {

constexpr const char *FormContext = "MotorCfgWidget";
const QSize PanelSize(900, 540);
const QSize FormSize(838, 520);

} // namespace

MotorConfigWidget::MotorConfigWidget(QWidget *parent)
    : TabbedSettingPanel(FormContext, PanelSize, parent)
{
    m_itemPage = new MotorItemCfgWidget(this);
    m_formPage = new MotorFormCfgWidget(this);
    contentWidget->resize(FormSize);
    tabWidget()->setObjectName(QStringLiteral("tabWidget"));
    setTitle(tr("Motor"));
    setFixedSize(PanelSize);
    addTabs();
}

void MotorConfigWidget::addTabs()
{
    // Clearing removes the tabs without deleting the pages, so they can be added again. The order
    // of adding must match FormTab 0 and ItemTab 1, and the list in retranslateUi().
    tabWidget()->clear();
    addTab(m_formPage, tr("Form"));
    addTab(m_itemPage, tr("Item"));
    tabWidget()->setCurrentIndex(FormTab);
}

void MotorConfigWidget::retranslateUi()
{
    retranslatePanel(tr("Motor"), {tr("Form"), tr("Item")});
    // retranslatePanel renames only the panel; the pages follow in their own contexts.
    m_itemPage->retranslateUi();
    m_formPage->retranslateUi();
}

void MotorConfigWidget::closeWidget()
{
    close();
}
