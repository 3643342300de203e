#pragma once

#include "BaseSettingWidget.h"
#include "TabbedForm.h"

class QTabWidget;

// The floating "Setting" panel: the System, Measure and Accurate menus as tabs.
class SettingWidget : public BaseSettingWidget, public TabbedForm
{
    Q_OBJECT

public:
    static constexpr int TabCount = 3;

    explicit SettingWidget(QWidget *parent = nullptr);

    int addTab(QWidget *page, const QString &title) override;
    // Window title, panel title, and the tab titles while the panel holds its three tabs.
    void retranslate() override;
    QTabWidget *tabWidget() const { return tabs; }

private:
    QTabWidget *tabs = nullptr;
};
