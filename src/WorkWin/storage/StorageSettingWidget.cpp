#include "StorageSettingWidget.h"

namespace {
// The form is shared with the settings container and titled in its context.
constexpr const char *FormContext = "Setting";
// Wide enough that the pages' right-most controls (at up to 695 px) lie inside them.
const QSize PanelSize(784, 568);
} // namespace

StorageSettingWidget::StorageSettingWidget(QWidget *parent)
    : TabbedSettingPanel(FormContext, PanelSize, parent)
{
    setTitle(tr("Store"));
}

void StorageSettingWidget::retranslate()
{
    retranslatePanel(tr("Store"), {tr("Control setting"), tr("Item List"), tr("Save setting")});
}
