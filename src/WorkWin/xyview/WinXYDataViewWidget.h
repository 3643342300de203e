#pragma once

#include "XyWindowHost.h"

#include <QWidget>

// The XY measurement window. The session creates it once, at the first
// complete data frame, and hands it to the main window. It registers itself
// with the X-Y data manager as the window to repaint while it exists.
class WinXYDataViewWidget : public QWidget, public XyWindowHost
{
    Q_OBJECT

public:
    explicit WinXYDataViewWidget(QWidget *parent = nullptr);
    ~WinXYDataViewWidget() override;

    void closeSetting();

public slots:
    void updatePlot() override;
};
