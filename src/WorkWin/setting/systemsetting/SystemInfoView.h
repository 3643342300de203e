#pragma once

#include "View.h"

// The "System Info" page of the system menu: read-only, filled by the
// measure and system models.
class SystemInfoView : public View
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "SystemInfo View";

    SystemInfoView();

    QString viewName() const override { return QString::fromLatin1(ViewName); }
    void initView() override;
    int widget() override;
    void onShow() override;
};
