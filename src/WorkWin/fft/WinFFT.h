#pragma once

#include <QWidget>

// The FFT measurement window. The session creates it once, at the first
// complete data frame, and hands it to the main window.
class WinFFT : public QWidget
{
    Q_OBJECT

public:
    explicit WinFFT(QWidget *parent = nullptr);

    void closeSettingWidget();
};
