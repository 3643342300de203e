/*
 * Builds a settings page with two tabs and passes requests on to the menu page behind each. The
 * constructor makes the frame, the tab widget and both pages, then sets the texts. After that,
 * initMenus and refreshMenus call the form page first and the item page second, and retranslate
 * writes the titles again.
 */
#include "CycleConfigWidget.h"

#include "TabWidgets.h"
#include "ui/MenuCycleMeasureForm.h"
#include "ui/MenuCycleMeasureItem.h"

#include <QHBoxLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// These must match the order of the addTab calls in the constructor, or retranslate would put each
// title on the wrong tab.
constexpr int FormTab = 0;
constexpr int ItemTab = 1;
} // namespace

CycleConfigWidget::CycleConfigWidget(QWidget *parent)
    : BaseSettingWidget(parent)
{
    m_form = new QWidget(contentWidget);
    m_form->setObjectName(QStringLiteral("CycleCfgWidget"));
    m_form->resize(FormWidth, FormHeight);
    m_form->setMinimumSize(FormWidth, FormHeight);
    auto *contentLayout = new QVBoxLayout(contentWidget);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(m_form);

    auto *formLayout = new QHBoxLayout(m_form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    m_tabWidget = new TabWidget(m_form);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    QFont tabFont = m_tabWidget->tabBar()->font();
    tabFont.setPointSize(TabFontPointSize);
    m_tabWidget->tabBar()->setFont(tabFont);
    formLayout->addWidget(m_tabWidget);

    m_itemMenu = new MenuCycleMeasureItem(this);
    m_formMenu = new MenuCycleMeasureForm(this);
    // Both tabs start without a title because retranslate is the one place that sets them.
    m_tabWidget->addTab(m_formMenu, QString());
    m_tabWidget->addTab(m_itemMenu, QString());
    setWindowModality(Qt::ApplicationModal);
    // Comes last, since it writes to m_form and to both tabs, which must exist by then.
    retranslate();
}

void CycleConfigWidget::initMenus()
{
    m_formMenu->initForm();
    m_itemMenu->initItem();
}

void CycleConfigWidget::refreshMenus()
{
    m_formMenu->refreshFromConfig();
    m_itemMenu->refreshFromConfig();
    // From the status itself: after a disconnection the module returns to
    // Reset without a signal, so the pages are not told otherwise.
    m_formMenu->onCycleStatusChanged();
    m_itemMenu->onCycleStatusChanged();
}

void CycleConfigWidget::retranslate()
{
    m_form->setWindowTitle(tr("Form"));
    setTitle(tr("Cycle"));
    m_tabWidget->setTabText(FormTab, tr("Form"));
    m_tabWidget->setTabText(ItemTab, tr("Item"));
}
