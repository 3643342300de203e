#pragma once

#include "Widget.h"

class CheckBoxOnOff;
class FirstLabel;
class SecondLabel;
class StringLineEdit;

// The form of the user-defined functions F1 to F20: per function a switch, a
// name, a unit and an expression, the controls named with the function number
// after an underscore ("functionName_12"). Every commit is reported with that
// number; the measure model writes the stored values back by the same names.
class UserDefineFunctionWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr int FunctionCount = 20;
    static constexpr int NameMaxLength = 6;
    static constexpr int UnitMaxLength = 8;
    static constexpr int ExpressionMaxLength = 60;

    explicit UserDefineFunctionWidget(QWidget *parent = nullptr);

    // The function number a control's object name carries after its "_";
    // 0 when it carries none.
    static int functionNumber(const QObject *control);

    // Puts the form's own texts back; the names shown stay as they are.
    void retranslate();

signals:
    void switchStateChanged(int index, int state);
    void nameTextChanged(int index, QString text);
    void unitTextChanged(int index, QString text);
    void expressionTextChanged(int index, QString text);

private slots:
    void onSwitchStateChanged(int state);
    void onNameTextChanged();
    void onUnitTextChanged();
    void onExpressionTextChanged();

private:
    struct FunctionControls
    {
        FirstLabel *switchLabel = nullptr;
        CheckBoxOnOff *functionSwitch = nullptr;
        SecondLabel *nameLabel = nullptr;
        StringLineEdit *name = nullptr;
        SecondLabel *unitLabel = nullptr;
        StringLineEdit *unit = nullptr;
        SecondLabel *expressionLabel = nullptr;
        StringLineEdit *expression = nullptr;
    };

    void buildForm();
    QWidget *buildCell(QWidget *parent, int function);
    QString editText(QObject *edit) const;

    FunctionControls functions[FunctionCount];
};
