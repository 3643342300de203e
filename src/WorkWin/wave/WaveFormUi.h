/*
 * Holds pointers to the controls of the wave form page, which setupUi creates and retranslateUi
 * labels. The pointers are null until setupUi has run. They do not own anything: each control
 * belongs to its Qt parent and goes away with the form.
 */
#pragma once

#include "WaveFormParts.h"

#include <array>

class CheckBoxOnOff;
class ComboBox;
class DividingLabel;
class DoubleLineEdit;
class FirstLabel;
class FourthLabel;
class IconRadioButton;
class PureTitleLabel;
class QLabel;
class QWidget;
class RadioButton;
class SecondLabel;

namespace Ui {

// The wave form page's form "waveForm": screen split, time per division,
// trigger, display settings and the ten wave-mapping rows, with the object
// names by which the wave model addresses its controls.
class waveForm : public WaveFormParts::ScrolledForm
{
public:
    // Covers elements 1 to 8, the motor row 9 and the math row 10, matching the captions from
    // uCaption and iCaption.
    static constexpr int MappingRows = 10;
    static constexpr int ScreenChoices = 6;

    struct MappingRow
    {
        QWidget *row = nullptr;
        FourthLabel *uLabel = nullptr;
        ComboBox *uScreen = nullptr;
        FourthLabel *iLabel = nullptr;
        ComboBox *iScreen = nullptr;
    };

    // Call once per form, before any other use of the members.
    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);

    PureTitleLabel *waveScreenTitle = nullptr;
    // The position in each radio array is the index reported when that button is chosen.
    std::array<RadioButton *, ScreenChoices> screenSplitRadio = {};
    PureTitleLabel *timeDivTitle = nullptr;
    ComboBox *timeDivComboBox = nullptr;
    FirstLabel *trigerLabel = nullptr;
    SecondLabel *trigerModeLabel = nullptr;
    SecondLabel *slopLabel = nullptr;
    SecondLabel *trigerSourceLabel = nullptr;
    SecondLabel *levelLabel = nullptr;
    std::array<RadioButton *, 3> trigerModeRadio = {};
    std::array<IconRadioButton *, 3> trigerSlopRadio = {};
    ComboBox *trigerSourceComboBox = nullptr;
    DoubleLineEdit *trigerLevelEdit = nullptr;
    QLabel *percentLabel = nullptr;
    FirstLabel *displaySettingLabel = nullptr;
    SecondLabel *waveLabelLabel = nullptr;
    SecondLabel *scalValueLabel = nullptr;
    SecondLabel *interpolateeLabel = nullptr;
    SecondLabel *graticuleLabel = nullptr;
    CheckBoxOnOff *waveLabelSwitch = nullptr;
    CheckBoxOnOff *scaleValueSwitch = nullptr;
    CheckBoxOnOff *interpolateSwitch = nullptr;
    std::array<RadioButton *, 3> graticuleRadio = {};
    FirstLabel *waveMappingLabel = nullptr;
    SecondLabel *mappingModeLabel = nullptr;
    std::array<RadioButton *, 3> mappingModeRadio = {};
    // Counts from 0, while names and signals count rows from 1: mapping[0] is row 1.
    std::array<MappingRow, MappingRows> mapping = {};
};

} // namespace Ui
