#pragma once

#include "View.h"

// The "Control setting" page of the storage panel: hands every edit of its
// form to the storage module, which keeps it, sends it to the instrument and
// fills the form back.
class ControlSettingView : public View
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "ControlSetting View";

    ControlSettingView();

    QString viewName() const override { return QString::fromLatin1(ViewName); }
    int widget() override;
    void onShow() override;

private slots:
    void onStoreModeChanged(int mode);
    void onStoreCountChanged(int count);
    void onStoreIntervalChanged(int hour, int minute, int second);
    void onStoreStartTimeChanged(qlonglong startTime);
    void onStoreTimeNowClicked();
    void onStoreEndTimeChanged(qlonglong endTime);
    void onStoreEventChanged(QString storeEvent);
};
