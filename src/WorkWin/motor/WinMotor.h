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
};
