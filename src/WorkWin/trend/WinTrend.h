#pragma once

#include <QWidget>

// The Trend measurement window. The session creates it once, at the first
// complete data frame, and hands it to the main window.
class WinTrend : public QWidget
{
    Q_OBJECT

public:
    explicit WinTrend(QWidget *parent = nullptr);

    // Applies the trend model's screen split to the plot area.
    void updateScreenSplit();
    void closeSettingWidget();
};
