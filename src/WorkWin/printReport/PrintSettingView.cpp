#include "PrintSettingView.h"

PrintSettingView::PrintSettingView()
    : PanelView(ViewName, QT_TR_NOOP("Print"))
{
}

void PrintSettingView::showWidget()
{
    showPanel();
}

void PrintSettingView::closeWidget()
{
    closePanel();
}
