#pragma once

#include "TabbedSettingPanel.h"

class MotorFormCfgWidget;
class MotorItemCfgWidget;

// The motor settings panel "Motor": a window-modal frame with the tabs "Form"
// (motor and display mode) and "Item" (every motor input's settings).
class MotorConfigWidget : public TabbedSettingPanel
{
    Q_OBJECT

public:
    static constexpr int FormTab = 0;
    static constexpr int ItemTab = 1;

    explicit MotorConfigWidget(QWidget *parent = nullptr);

    void retranslateUi();
    void retranslate() override { retranslateUi(); }

    MotorItemCfgWidget *itemPage() const { return m_itemPage; }
    MotorFormCfgWidget *formPage() const { return m_formPage; }

public slots:
    void closeWidget();

private:
    void addTabs();

    MotorItemCfgWidget *m_itemPage = nullptr;
    MotorFormCfgWidget *m_formPage = nullptr;
};
