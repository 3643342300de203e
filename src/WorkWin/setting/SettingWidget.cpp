#include "SettingWidget.h"

#include "TabWidgets.h"

#include <QCoreApplication>
#include <QHBoxLayout>

namespace {
constexpr const char *FormContext = "Setting";
const QSize FormSize(980, 611);
const QSize PanelSize(980, 540);
} // namespace

SettingWidget::SettingWidget(QWidget *parent)
    : BaseSettingWidget(parent)
{
    if (contentWidget->objectName().isEmpty())
        contentWidget->setObjectName(QString::fromLatin1(FormContext));
    contentWidget->resize(FormSize);
    auto *layout = new QHBoxLayout(contentWidget);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    tabs = new TabWidget(contentWidget);
    tabs->setObjectName(QStringLiteral("settingTabWidget"));
    layout->addWidget(tabs);
    tabs->setCurrentIndex(-1);

    resize(PanelSize);
    setTitle(tr("Setting"));
}

int SettingWidget::addTab(QWidget *page, const QString &title)
{
    return tabs->addTab(page, title);
}

void SettingWidget::retranslate()
{
    setWindowTitle(QCoreApplication::translate(FormContext, "Form"));
    setTitle(tr("Setting"));
    if (tabs->count() != TabCount)
        return;
    tabs->setTabText(0, tr("System"));
    tabs->setTabText(1, tr("Measure"));
    tabs->setTabText(2, tr("Accurate"));
}
