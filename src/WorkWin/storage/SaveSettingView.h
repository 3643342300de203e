#pragma once

#include "View.h"

// The "Save setting" page of the storage panel: dump mode, drive, file naming,
// file name and note, each handed to the storage module at once.
class SaveSettingView : public View
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "Save Setting View";

    SaveSettingView();

    QString viewName() const override { return QString::fromLatin1(ViewName); }
    void initView() override;
    int widget() override;
    void onShow() override;

private slots:
    void onTransferModeChanged(int index);
    void onStorageLoactionChanged(int index);
    void onNamingModeChanged(int index);
    void onFileNameChanged(QString text);
    void onNoteChanged(QString text);
};
