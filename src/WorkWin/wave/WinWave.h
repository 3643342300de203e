#pragma once

#include <QWidget>

// The Wave measurement window. The session creates it once, at the first
// complete data frame, and hands it to the main window.
class WinWave : public QWidget
{
    Q_OBJECT

public:
    explicit WinWave(QWidget *parent = nullptr);

    // Applies the wave model's screen split to the plot area.
    void updateScreenSplit();
    // Closes the wave settings container when it is open.
    void closeWidget();
};
