#pragma once

#include <QWidget>

// The Vector measurement window. The session creates it once, at the first
// complete data frame, and hands it to the main window.
class WinVector : public QWidget
{
    Q_OBJECT

public:
    explicit WinVector(QWidget *parent = nullptr);

    // Applies the vector model's screen split to the plot area.
    void updateScreenSplit();
    // Closes the vector settings view when it is open.
    void closeSettingWidget();
};
