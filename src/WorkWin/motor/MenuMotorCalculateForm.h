#pragma once

#include <QCoreApplication>

class FirstLabel;
class LineEdit;
class QLabel;
class QPushButton;
class QWidget;

// The linear-scale calculator's form "calculateWidget": the formula caption,
// two points (X in volts, Y in the input's unit) and the Execute and Cancel
// buttons over the calculator's background picture. The form connects nothing.
class Ui_calculateWidget
{
    Q_DECLARE_TR_FUNCTIONS(calculateWidget)

public:
    static constexpr int FormWidth = 352;
    static constexpr int FormHeight = 241;

    QWidget *calcMainWidget = nullptr;
    QWidget *widget_3 = nullptr;
    QWidget *widget_2 = nullptr;
    QWidget *widget_4 = nullptr;
    QLabel *formulaLabel = nullptr;
    FirstLabel *pointXLabel = nullptr;
    FirstLabel *pointYLabel = nullptr;
    FirstLabel *point2XLabel = nullptr;
    FirstLabel *point2YLabel = nullptr;
    LineEdit *pointXLineEdit = nullptr;
    LineEdit *pointYLineEdit = nullptr;
    LineEdit *point2XLineEdit = nullptr;
    LineEdit *point2YLineEdit = nullptr;
    QPushButton *executeButton = nullptr;
    QPushButton *cancelButton = nullptr;

    void setupUi(QWidget *root);
    // The title, the X captions and the button texts in the language in force.
    void retranslateUi(QWidget *root);
};
