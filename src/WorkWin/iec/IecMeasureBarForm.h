#pragma once

class FirstLabel;
class LineEdit;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace Ui {

// The IEC window's measure bar "iecMeasureWiget": the start/stop button, the
// measure time in hours, minutes and seconds, and the progress of the run.
class iecMeasureWiget
{
public:
    static constexpr int Width = 1120;
    static constexpr int Height = 30;

    // Builds the controls on `bar`, giving it the form's object name when it has none.
    void setupUi(QWidget *bar);
    // Sets the form's texts in the language in force, and `window`'s title.
    void retranslateUi(QWidget *window);

    QWidget *widget = nullptr;
    QWidget *layoutWidget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *btnStartStop = nullptr;
    FirstLabel *labelTime = nullptr;
    LineEdit *lineeditHour = nullptr;
    QLabel *labelHour = nullptr;
    LineEdit *lineeditMin = nullptr;
    QLabel *labelMin = nullptr;
    LineEdit *lineeditSec = nullptr;
    QLabel *labelSec = nullptr;
    QProgressBar *progressMeasuredTime = nullptr;
    QLabel *labelMeasuredTime = nullptr;
};

} // namespace Ui
