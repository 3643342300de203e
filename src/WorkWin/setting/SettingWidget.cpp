/*
 * Gives the base panel its translation context, size and title, and hands it fresh titles whenever
 * retranslate runs.
 */
#include "SettingWidget.h"

namespace {
constexpr const char *FormContext = "Setting";
const QSize PanelSize(980, 540);
} // namespace

SettingWidget::SettingWidget(QWidget *parent)
    : TabbedSettingPanel(FormContext, PanelSize, parent)
{
    setTitle(tr("Setting"));
}

void SettingWidget::retranslate()
{
    retranslatePanel(tr("Setting"), {tr("System"), tr("Measure"), tr("Accurate")});
}
