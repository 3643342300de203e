#pragma once

#include "BaseMotorSetting.h"

class MotorConfigWidget;

// The motor window's settings object: it owns the motor settings panel and
// binds the single Item and Form menus to its pages.
class MotorSetting : public BaseMotorSetting
{
    Q_OBJECT

public:
    explicit MotorSetting(QObject *parent = nullptr);
    ~MotorSetting() override;

    // Binds the first widget and the single menus to the panel's pages;
    // later calls change nothing. Returns 0.
    int setWidget(QWidget *widget) override;

    // Every item menu and the form reload their values from the settings store.
    void updateSettings();
    // Shows or hides the second motor's blocks.
    void setMotorMode(int mode);
    // As a click on that mode's button of the Form tab.
    void changeMotorMode(int mode);
    void retranslateUi();

    MotorConfigWidget *panel() const { return m_panel; }

private:
    MotorConfigWidget *m_panel = nullptr;
};
