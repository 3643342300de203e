#include "WaveSettingWidget.h"

#include <QCoreApplication>

namespace {

constexpr const char *FormContext = "waveSetting";
// The panel and tab titles are translated in the general widget context.
constexpr const char *TitleContext = "QWidget";
const QSize PanelSize(500, 600);

QString widgetTitle(const char *text)
{
    return QCoreApplication::translate(TitleContext, text);
}

} // namespace

WaveSettingWidget::WaveSettingWidget(QWidget *parent)
    : TabbedSettingPanel(FormContext, PanelSize, parent)
{
    setTitle(widgetTitle("Wave Setting"));
}

void WaveSettingWidget::retranslate()
{
    retranslatePanel(widgetTitle("Wave Setting"), {widgetTitle("Form"), widgetTitle("Item"), widgetTitle("Cursor")});
}
