#pragma once

#include <QWidget>

// The Flicker measurement window. The session creates it once, at the first
// complete data frame, and hands it to the main window.
class WinFlicker : public QWidget
{
    Q_OBJECT

public:
    explicit WinFlicker(QWidget *parent = nullptr);

    void closeSettingWidget();
    // Re-applies the window's texts in the language in force.
    void retranslate();

public slots:
    // Redraws the progress texts and run state from the flicker model.
    void slotUpdateInfoDisplay();
};
