#include "FileSaveSettingView.h"

FileSaveSettingView::FileSaveSettingView()
    : PanelView(ViewName, QT_TR_NOOP("File Save"))
{
}

void FileSaveSettingView::showPage()
{
    showPanel();
}

void FileSaveSettingView::closePage()
{
    closePanel();
}
