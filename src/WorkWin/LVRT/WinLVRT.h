#pragma once

#include <QWidget>

class MeasureWindowHost;
class QPushButton;

// The LVRT measurement window. The session creates it once, at the first
// complete data frame, and hands it to the main window.
class WinLVRT : public QWidget
{
    Q_OBJECT

public:
    explicit WinLVRT(QWidget *parent = nullptr, MeasureWindowHost *host = nullptr);

    // Closes the settings and export pages and the acquisition dialog.
    void closePopups();
    // Re-applies the window's texts in the language in force.
    void retranslate();

    // The button that saves captured LVRT data; the main window disables it
    // when it shows the window.
    QPushButton *saveButton() const { return m_saveButton; }
    // The main window's part the plot strips follow its size through.
    MeasureWindowHost *host() const { return m_host; }

private:
    MeasureWindowHost *m_host;
    QPushButton *m_saveButton;
};
