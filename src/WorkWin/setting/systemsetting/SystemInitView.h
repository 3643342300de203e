#pragma once

#include "View.h"

// The "Initialize" page of the system menu: the system model confirms,
// resets and sends; the page only asks it to.
class SystemInitView : public View
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "SystemInit View";

    SystemInitView();

    QString viewName() const override { return QString::fromLatin1(ViewName); }
    void initView() override;
    int widget() override;
    void onShow() override;

private slots:
    void onInitializeClicked();
};
