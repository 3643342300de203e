#include "TrendSettingWidget.h"

#include "TabWidgets.h"

#include <QCoreApplication>
#include <QHBoxLayout>

namespace {
constexpr const char *FormContext = "trendSetting";
const QSize FormSize(980, 611);
const QSize PanelSize(818, 527);
} // namespace

TrendSettingWidget::TrendSettingWidget(QWidget *parent)
    : BaseSettingWidget(parent)
{
    if (contentWidget->objectName().isEmpty())
        contentWidget->setObjectName(QString::fromLatin1(FormContext));
    contentWidget->resize(FormSize);
    auto *layout = new QHBoxLayout(contentWidget);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new TabWidget(contentWidget);
    m_tabs->setObjectName(QStringLiteral("settingTabWidget"));
    layout->addWidget(m_tabs);
    m_tabs->setCurrentIndex(-1);
    setWindowTitle(QCoreApplication::translate(FormContext, "Form"));

    resize(PanelSize);
    setTitle(tr("Trend Setting"));
}

int TrendSettingWidget::addTab(QWidget *page, const QString &title)
{
    return m_tabs->addTab(page, title);
}

void TrendSettingWidget::retranslate()
{
    setWindowTitle(QCoreApplication::translate(FormContext, "Form"));
    setTitle(tr("Trend Setting"));
    if (m_tabs->count() != TabCount)
        return;
    m_tabs->setTabText(0, tr("Form"));
    m_tabs->setTabText(1, tr("Item"));
    m_tabs->setTabText(2, tr("Cursor"));
}
