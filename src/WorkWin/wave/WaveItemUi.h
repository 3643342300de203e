#pragma once

#include "WaveFormParts.h"

#include <array>

class CheckBoxNormal;
class DividingLabel;
class DoubleLineEdit;
class FirstLabel;
class FourthLabel;
class PureTitleLabel;
class QLabel;
class QWidget;
class RadioButton;
class StringLineEdit;
class ThirdLabel;

namespace Ui {

// The wave item page's form "waveItem": the all-on/off buttons, ten item rows
// (elements 1-8, motor, math) of two lines each with display switch, zoom and
// position, and the waveform-operation section with two formulas and eight
// constants.
class waveItem : public WaveFormParts::ScrolledForm
{
public:
    static constexpr int ItemRows = 10;
    static constexpr int MathCount = 2;
    static constexpr int ConstantCount = 8;

    // One line of an item row: the U line or the I line.
    struct ItemLine
    {
        CheckBoxNormal *displaySwitch = nullptr;
        DoubleLineEdit *zoomEdit = nullptr;
        DoubleLineEdit *positionEdit = nullptr;
    };
    struct ItemRow
    {
        QWidget *row = nullptr;
        ItemLine u;
        ItemLine i;
    };
    struct Formula
    {
        QWidget *block = nullptr;
        FirstLabel *formulaLabel = nullptr;
        ThirdLabel *expressionLabel = nullptr;
        StringLineEdit *expressionEdit = nullptr;
        ThirdLabel *rangeLabel = nullptr;
        RadioButton *autoRadio = nullptr;
        RadioButton *manualRadio = nullptr;
        FourthLabel *rangeDivLabel = nullptr;
        DoubleLineEdit *rangeDivEdit = nullptr;
        ThirdLabel *unitLabel = nullptr;
        StringLineEdit *unitEdit = nullptr;
        FourthLabel *labelLabel = nullptr;
        StringLineEdit *labelEdit = nullptr;
    };

    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);

    RadioButton *allONRadio = nullptr;
    RadioButton *allOFFRadio = nullptr;
    RadioButton *nullRadio = nullptr;
    PureTitleLabel *displayTitle = nullptr;
    PureTitleLabel *zoomTitle = nullptr;
    PureTitleLabel *positionTitle = nullptr;
    std::array<ItemRow, ItemRows> rows = {};
    QWidget *formulaWidget = nullptr;
    QLabel *operationLabel = nullptr;
    std::array<Formula, MathCount> formulas = {};
    FirstLabel *constantLabel = nullptr;
    std::array<DoubleLineEdit *, ConstantCount> kEdits = {};
};

} // namespace Ui
