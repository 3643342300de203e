#pragma once

#include <QCoreApplication>

class ComboBox;
class LineEdit;
class QPushButton;
class QStackedWidget;
class QWidget;
class RadioButton;
class SecondLabel;
class Switch;

// The torque input's form "TorqueCfgWidget": the sensor mode row, the ratio
// and unit row, and a stacked widget with the analog page (index 0: auto
// range, range, linear scale with the Calculate button, line filter) and the
// pulse page (index 1: pulse range, rated torque, rated frequency). The form
// connects nothing.
class Ui_TorqueCfgWidget
{
    Q_DECLARE_TR_FUNCTIONS(TorqueCfgWidget)

public:
    static constexpr int FormWidth = 760;
    static constexpr int FormHeight = 172;
    static constexpr int AnalogPage = 0;
    static constexpr int PulsePage = 1;

    QWidget *modeWidget = nullptr;
    SecondLabel *sensorLabel = nullptr;
    RadioButton *analogRadioBtn = nullptr;
    RadioButton *pulseRadioBtn = nullptr;

    QWidget *commWidget = nullptr;
    SecondLabel *ratioLabel = nullptr;
    LineEdit *ratioLineEdit = nullptr;
    SecondLabel *unitLabel = nullptr;
    LineEdit *unitLineEdit = nullptr;

    QStackedWidget *stackedWidget = nullptr;
    QWidget *analogPage = nullptr;
    SecondLabel *autoRangeLable = nullptr;
    Switch *autoRangeCheckBox = nullptr;
    SecondLabel *AnalogRangeLabel = nullptr;
    ComboBox *analogCombBox = nullptr;
    SecondLabel *scaleALable = nullptr;
    LineEdit *scaleALineEdit = nullptr;
    SecondLabel *scaleBLabel = nullptr;
    LineEdit *scaleBLineEdit = nullptr;
    QPushButton *calculateBtn = nullptr;
    SecondLabel *lineFilterLable = nullptr;
    ComboBox *lineFilterCombBox = nullptr;

    QWidget *pulsePage = nullptr;
    SecondLabel *rangeUpLabel = nullptr;
    LineEdit *rangeUpLineEdit = nullptr;
    SecondLabel *rangeLowLabel = nullptr;
    LineEdit *rangeLowLineEdit = nullptr;
    SecondLabel *ratedUpLabel = nullptr;
    LineEdit *ratedUpLineEdit = nullptr;
    SecondLabel *ratedLowLabel = nullptr;
    LineEdit *ratedLowLineEdit = nullptr;
    SecondLabel *freqUpLabel = nullptr;
    LineEdit *freqUpLineEdit = nullptr;
    SecondLabel *freqLowLabel = nullptr;
    LineEdit *freqLowLineEdit = nullptr;

    void setupUi(QWidget *root);
    // The window title and the captions in the language in force; the switch
    // keeps no caption.
    void retranslateUi(QWidget *root);
};
