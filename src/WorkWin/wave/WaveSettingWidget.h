#pragma once

#include "BaseSettingWidget.h"
#include "TabbedForm.h"

class QTabWidget;

// The floating "Wave Setting" panel of the wave window: the Form, Item and
// Cursor pages as tabs.
class WaveSettingWidget : public BaseSettingWidget, public TabbedForm
{
    Q_OBJECT

public:
    static constexpr int TabCount = 3;

    explicit WaveSettingWidget(QWidget *parent = nullptr);

    int addTab(QWidget *page, const QString &title) override;
    // Window title, panel title, and the tab titles while the panel holds its three tabs.
    void retranslate() override;
    QTabWidget *tabWidget() const { return m_tabs; }

private:
    QTabWidget *m_tabs = nullptr;
};
