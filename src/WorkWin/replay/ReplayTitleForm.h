#pragma once

class ComboBox;
class FirstLabel;
class IntLineEdit;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QSpinBox;
class QStringList;
class QVBoxLayout;
class StringLineEdit;

namespace Ui {

// The transport bar's form "ReplayTitle": four rows of labelled boxes and
// buttons (file, type, mode and transport; ratio, time per division,
// harmonic order and count; raw start, end and current time; start, reset
// and save).
class ReplayTitle
{
public:
    static constexpr int Width = 1178;
    static constexpr int Height = 140;
    static constexpr int MinimumWidth = 1141;
    static constexpr int MinimumHeight = 93;
    static constexpr int MaximumHeight = 140;
    static constexpr int HarmonicOrderMaximum = 500;
    static constexpr int TimeBoxMaximum = 600;

    void setupUi(QFrame *bar);
    // Sets the texts in the language in force. The four boxes are refilled
    // with their signals blocked and keep their selected entry and shown text.
    void retranslateUi(QFrame *bar);

    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *fileRow = nullptr;
    QHBoxLayout *speedRow = nullptr;
    QHBoxLayout *rawTimeRow = nullptr;
    QHBoxLayout *actionRow = nullptr;

    FirstLabel *label = nullptr;
    StringLineEdit *lineEdit_path = nullptr;
    QPushButton *pushButton_select = nullptr;
    FirstLabel *label_2 = nullptr;
    ComboBox *comboBox_type = nullptr;
    FirstLabel *label_3 = nullptr;
    ComboBox *comboBox_mode = nullptr;
    QPushButton *pushButton_stepBack = nullptr;
    QPushButton *pushButton_stop = nullptr;
    QPushButton *pushButton_forward = nullptr;

    FirstLabel *label_ratio = nullptr;
    ComboBox *comboBox_ratio = nullptr;
    FirstLabel *label_timeDiv = nullptr;
    ComboBox *comboBox_TimeDiv = nullptr;
    FirstLabel *label_harmonicIndex = nullptr;
    QSpinBox *spinBox_harmonicIndex = nullptr;
    FirstLabel *label_Count = nullptr;
    IntLineEdit *lineEdit_count = nullptr;

    FirstLabel *label_startTime = nullptr;
    QSpinBox *lineEdit_startTime = nullptr;
    FirstLabel *label_endTime = nullptr;
    QSpinBox *lineEdit_endTime = nullptr;
    FirstLabel *label_currentTime = nullptr;
    IntLineEdit *lineEdit_currentTime = nullptr;

    QPushButton *pushButton_start = nullptr;
    QPushButton *pushButton_reStart = nullptr;
    QPushButton *pushButton_save = nullptr;

private:
    static void refill(ComboBox *box, const QStringList &texts);
};

} // namespace Ui
