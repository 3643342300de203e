#pragma once

#include <QWidget>

// The XY measurement window. The session creates it once, at the first
// complete data frame, and hands it to the main window.
class WinXYDataViewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WinXYDataViewWidget(QWidget *parent = nullptr);

    void closeSetting();
};
