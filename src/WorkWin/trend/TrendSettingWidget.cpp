/*
 * Gives the tabbed base panel its translation context and size, and sets the titles again on
 * retranslation.
 */
#include "TrendSettingWidget.h"

namespace {
constexpr const char *FormContext = "trendSetting";
const QSize PanelSize(818, 527);
} // namespace

TrendSettingWidget::TrendSettingWidget(QWidget *parent)
    : TabbedSettingPanel(FormContext, PanelSize, parent)
{
    setTitle(tr("Trend Setting"));
}

void TrendSettingWidget::retranslate()
{
    retranslatePanel(tr("Trend Setting"), {tr("Form"), tr("Item"), tr("Cursor")});
}
