#pragma once

#include <QWidget>

// The IEC Harmonic measurement window. The session creates it once, at the first
// complete data frame, and hands it to the main window.
class WinIECHarmonic : public QWidget
{
    Q_OBJECT

public:
    explicit WinIECHarmonic(QWidget *parent = nullptr);

    // Switches between the plain-harmonic and the IEC-standard views.
    void updateStandardView();
    // Enables the measurement parameters while the display runs.
    void setMeasureParamEnabled();
    void closeSettingWidget();
    // Re-applies the window's texts in the language in force.
    void retranslate();
};
