#pragma once

#include <QCoreApplication>

class FirstLabel;
class LineEdit;
class SecondLabel;
class QWidget;

// The Pm block's form "MotorPmWidget": the title, the scaling ratio and the
// unit of the motor output Pm, and the motor's number of poles, at fixed
// places without a layout. The field texts are placeholders until the block
// is filled from the settings store. The form connects nothing.
class Ui_MotorPmWidget
{
    Q_DECLARE_TR_FUNCTIONS(MotorPmWidget)

public:
    static constexpr int FormWidth = 760;
    static constexpr int FormHeight = 81;
    static constexpr int UnitMaxLength = 8;

    FirstLabel *label_pm = nullptr;
    SecondLabel *label_Ratio = nullptr;
    LineEdit *lineEdit_Ratio = nullptr;
    SecondLabel *label_Unit = nullptr;
    LineEdit *lineEdit_Unit = nullptr;
    SecondLabel *label_MotorPole = nullptr;
    LineEdit *lineEdit_MotorPole = nullptr;

    void setupUi(QWidget *root);
    // The window title and the captions in the language in force.
    void retranslateUi(QWidget *root);
};
