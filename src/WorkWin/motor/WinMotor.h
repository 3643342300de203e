#pragma once

#include <QWidget>

// The Motor measurement window. The session creates it once, at the first
// complete data frame, and hands it to the main window.
class WinMotor : public QWidget
{
    Q_OBJECT

public:
    explicit WinMotor(QWidget *parent = nullptr);

    // Rebuilds the motor source menus from the motor model.
    void initMotorSettings();
    // Closes the motor settings panel and its calculators when open.
    void closeMotorSettings();
    // Re-applies the window's texts in the language in force.
    void retranslate();

    // States of the settings menus and of the item menus (0 or 1); the main
    // window sets them when the cycle-measurement window is shown.
    void setSettingsMenusState(int state) { m_settingsMenusState = state; }
    int settingsMenusState() const { return m_settingsMenusState; }
    void setItemMenusState(int state) { m_itemMenusState = state; }
    int itemMenusState() const { return m_itemMenusState; }

private:
    int m_settingsMenusState = 1;
    int m_itemMenusState = 1;
};
