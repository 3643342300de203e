#pragma once

#include <QVector>

class FirstLabel;
class LineEdit;
class QLabel;
class QVBoxLayout;
class QWidget;
class RadioButton;
class SecondLabel;

// The form of the cycle "Form" page: five sections stacked top to bottom,
// each with its title on the left. Every control carries the object name by
// which the page finds it; the form groups, hides and connects nothing.
class Ui_CycleFormWidget
{
public:
    static constexpr int Width = 800;
    static constexpr int Height = 450;
    static constexpr int ElementColumns = 8;

    QVBoxLayout *verticalLayout = nullptr;

    QWidget *widget_syncsrc = nullptr;
    FirstLabel *label_syncsrc = nullptr;
    // U1 ... U8, then I1 ... I8, then EXTCLK.
    QVector<RadioButton *> syncSourceButtons;

    QWidget *widget_syncslope = nullptr;
    FirstLabel *label_syncslope = nullptr;
    RadioButton *radioButton_RisingEdge = nullptr;
    RadioButton *radioButton_FallingEdge = nullptr;

    QWidget *widget_trigger = nullptr;
    FirstLabel *label_trigger = nullptr;
    SecondLabel *label_Mode = nullptr;
    RadioButton *radioButton_Auto = nullptr;
    RadioButton *radioButton_Normal = nullptr;
    RadioButton *radioButton_OFF = nullptr;
    SecondLabel *label_Slope = nullptr;
    RadioButton *radioButton_SlopeRise = nullptr;
    RadioButton *radioButton_SlopeFall = nullptr;
    RadioButton *radioButton_SlopeBoth = nullptr;
    SecondLabel *label_Source = nullptr;
    QVector<RadioButton *> triggerSourceButtons;
    SecondLabel *label_Level = nullptr;
    LineEdit *lineEdit_Level = nullptr;
    QLabel *label_Percent = nullptr;

    QWidget *widget_count = nullptr;
    FirstLabel *label_CycleCount = nullptr;
    LineEdit *lineEdit_CycleCount = nullptr;

    QWidget *widget_timeout = nullptr;
    FirstLabel *label_TimeOut = nullptr;
    LineEdit *lineEdit_TimeOut = nullptr;

    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);
};
