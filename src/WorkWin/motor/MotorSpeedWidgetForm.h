#pragma once

#include <QCoreApplication>

class ComboBox;
class FirstLabel;
class LineEdit;
class QLabel;
class QPushButton;
class QSpacerItem;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class RadioButton;
class SecondLabel;
class Switch;

// The speed input's form "speedWidget": the title row, the sensor-mode row,
// ratio and unit, and a stacked widget with the analog page (auto range,
// range, linear scale A and B with the calculator button, line filter) and
// the pulse page (pulse range and pulses per revolution). The form connects
// nothing.
class Ui_speedWidget
{
    Q_DECLARE_TR_FUNCTIONS(speedWidget)

public:
    static constexpr int FormWidth = 760;
    static constexpr int FormHeight = 190;
    static constexpr int AnalogPage = 0;
    static constexpr int PulsePage = 1;

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widget_top = nullptr;
    FirstLabel *speed1 = nullptr;
    QLabel *sensorTitleLabel = nullptr;
    QWidget *widget_senor = nullptr;
    SecondLabel *sensorLabel = nullptr;
    RadioButton *analogRadioBtn = nullptr;
    RadioButton *pulseRadioBtn = nullptr;
    QWidget *widget_common = nullptr;
    SecondLabel *ratioLabel = nullptr;
    LineEdit *ratioLineEdit = nullptr;
    SecondLabel *unitLabel = nullptr;
    LineEdit *unitLineEdit = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QWidget *anaLogPage = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QWidget *speedAnalogWidget = nullptr;
    SecondLabel *autoRangeLable = nullptr;
    Switch *autoRangeCheckBox = nullptr;
    SecondLabel *AnalogRangeLabel = nullptr;
    ComboBox *analogComb = nullptr;
    SecondLabel *scaleALable = nullptr;
    LineEdit *scaleALineEdit = nullptr;
    SecondLabel *scaleBLabel = nullptr;
    LineEdit *scaleBLineEdit = nullptr;
    QPushButton *calculateBtn = nullptr;
    SecondLabel *lineFilterLable = nullptr;
    ComboBox *lineFilterComb = nullptr;
    QWidget *pulsePage = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QWidget *speedPlusWidget = nullptr;
    SecondLabel *rangeUpLabel = nullptr;
    LineEdit *rangeUpLineEdit = nullptr;
    SecondLabel *rangeLowLabel = nullptr;
    LineEdit *rangeLowLineEdit = nullptr;
    SecondLabel *pluseNLabel = nullptr;
    LineEdit *pluseNLineEidt = nullptr;

    void setupUi(QWidget *root);
    // The window title and every caption in the language in force; the
    // switch has none, and the two titles get their own texts back.
    void retranslateUi(QWidget *root);
};
