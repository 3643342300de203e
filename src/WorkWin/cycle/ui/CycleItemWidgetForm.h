#pragma once

#include <QVector>

class FirstLabel;
class LineEdit;
class QCheckBox;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;
class RadioButton;
class SecondLabel;
class scrollAreaWidget;

// The form of the cycle "Item" page: inside a vertical scroll area, the list
// numbers, the functions, the channels, the cursor row and the storing
// selection. Every control carries the object name by which the page finds
// it; the page places the function and channel buttons and the storing boxes.
class Ui_CycleItemWidget
{
public:
    static constexpr int Width = 800;
    static constexpr int Height = 500;
    static constexpr int ListItemCount = 10;
    static constexpr int FunctionCount = 26;
    static constexpr int ChannelCount = 12;
    // The channels that can be stored: all but the motor.
    static constexpr int StoringChannelCount = 11;

    // By function index: the command word, which ends the object names, and the button text.
    static const char *const FunctionNames[FunctionCount];
    static const char *const FunctionTexts[FunctionCount];
    // By channel choice.
    static const char *const ChannelNames[ChannelCount];

    QHBoxLayout *horizontalLayout = nullptr;
    scrollAreaWidget *scrollArea = nullptr;
    QWidget *contentsWidget = nullptr;
    QVBoxLayout *verticalLayout = nullptr;

    QWidget *widget_listnum = nullptr;
    FirstLabel *label_listNo = nullptr;
    QVector<RadioButton *> listNoButtons;
    QWidget *widget_func = nullptr;
    FirstLabel *label_function = nullptr;
    QVector<RadioButton *> functionButtons;
    QWidget *widget_element = nullptr;
    FirstLabel *label_element = nullptr;
    QVector<RadioButton *> channelButtons;
    QWidget *widget_cursor = nullptr;
    FirstLabel *label_CursorNo = nullptr;
    LineEdit *lineEdit_CursorNo = nullptr;

    QWidget *widget_store = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QWidget *widget_storeLabelWidget = nullptr;
    FirstLabel *label_store = nullptr;
    QWidget *widget_storeElement = nullptr;
    SecondLabel *label_storeElement = nullptr;
    RadioButton *radioButton_elementOn = nullptr;
    RadioButton *radioButton_elementOff = nullptr;
    QVector<QCheckBox *> storeChannelBoxes;
    QWidget *widget_storeFunc = nullptr;
    SecondLabel *label_storeFunc = nullptr;
    RadioButton *radioButton_funcOn = nullptr;
    RadioButton *radioButton_funcOff = nullptr;
    QVector<QCheckBox *> storeFunctionBoxes;

    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);
};
