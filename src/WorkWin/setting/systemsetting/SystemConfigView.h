#pragma once

#include "View.h"

// The "System Config" page of the system menu. Its choices go to the system
// model, which stores and sends them; the display resolution's command is the
// page's own.
class SystemConfigView : public View
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "SystemConfig View";

    SystemConfigView();

    QString viewName() const override { return QString::fromLatin1(ViewName); }
    void initView() override;
    int widget() override;
    void onShow() override;

private slots:
    void onSetLanguage(int index);
    void onSetResolution(int index);
    void onSetCreastfactor(int index);
    void onSetDataFormat(int index);
    void onStorePositionChanged(int index);
    void onSaveFileCustomNameChanged(int state);
    void onFileNameChanged(const QString &text);
    void onSaveFileDirChanged(const QString &text);
    void onBrowseFilePath();
    void onScreenShotAutoName(int state);
    void onScreenShotNameChanged(const QString &text);
    void onScreenShotDirChanged(const QString &text);
    void onScreenShotBrowerClicked();
    void onBrightEditChanged(const QString &bright);
    void onDataTimeChanged(qlonglong dataTime);
};
