#include "WinXYSetting.h"

WinXYSetting::WinXYSetting(QWidget *parent)
    : BaseSettingWidget(parent)
{
    retranslate();
}

void WinXYSetting::refreshSetting()
{
    // The page has no controls of its own yet: the items and scales join it with the settings form.
}

void WinXYSetting::retranslate()
{
    setTitle(tr("X-Y View"));
}

void WinXYSetting::closeSetting()
{
    close();
}
