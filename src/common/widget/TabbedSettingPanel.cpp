/*
 * Builds a fixed-size form holding one tab widget inside the base panel's contentWidget, and
 * renames its tabs when the language changes. Pages arrive through addTab after construction, so
 * retranslatePanel has to cope with a panel that is not filled yet.
 */
#include "TabbedSettingPanel.h"

#include "TabWidgets.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QStackedWidget>

namespace {
const QSize FormSize(980, 611);
}

// Only the pointer to formContext is kept, so the string must outlive the panel; a literal does.
TabbedSettingPanel::TabbedSettingPanel(const char *formContext, const QSize &panelSize, QWidget *parent)
    : BaseSettingWidget(parent)
    , m_formContext(formContext)
{
    if (contentWidget->objectName().isEmpty())
        contentWidget->setObjectName(QString::fromLatin1(formContext));
    contentWidget->resize(FormSize);
    auto *layout = new QHBoxLayout(contentWidget);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new TabWidget(contentWidget);
    m_tabs->setObjectName(QStringLiteral("settingTabWidget"));
    layout->addWidget(m_tabs);
    m_tabs->setCurrentIndex(-1);
    // Direct children only, so that a stack inside a page is not taken for the tab widget's own.
    m_pages = m_tabs->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);

    resize(panelSize);
}

int TabbedSettingPanel::addTab(QWidget *page, const QString &title)
{
    return m_tabs->addTab(page, title);
}

void TabbedSettingPanel::retranslatePanel(const QString &panelTitle, std::initializer_list<QString> tabTitles)
{
    setWindowTitle(QCoreApplication::translate(m_formContext, "Form"));
    setTitle(panelTitle);
    if (m_tabs->count() != int(tabTitles.size()))
        return;
    int index = 0;
    for (const QString &title : tabTitles)
        m_tabs->setTabText(index++, title);
}
