#include "WaveSettingWidget.h"

#include "TabWidgets.h"

#include <QCoreApplication>
#include <QHBoxLayout>

namespace {

constexpr const char *FormContext = "waveSetting";
// The panel and tab titles are translated in the general widget context.
constexpr const char *TitleContext = "QWidget";
const QSize FormSize(980, 611);
const QSize PanelSize(500, 600);

QString widgetTitle(const char *text)
{
    return QCoreApplication::translate(TitleContext, text);
}

} // namespace

WaveSettingWidget::WaveSettingWidget(QWidget *parent)
    : BaseSettingWidget(parent)
{
    resize(PanelSize);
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
    setTitle(widgetTitle("Wave Setting"));
}

int WaveSettingWidget::addTab(QWidget *page, const QString &title)
{
    return m_tabs->addTab(page, title);
}

void WaveSettingWidget::retranslate()
{
    setWindowTitle(QCoreApplication::translate(FormContext, "Form"));
    setTitle(widgetTitle("Wave Setting"));
    if (m_tabs->count() != TabCount)
        return;
    m_tabs->setTabText(0, widgetTitle("Form"));
    m_tabs->setTabText(1, widgetTitle("Item"));
    m_tabs->setTabText(2, widgetTitle("Cursor"));
}
