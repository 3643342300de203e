/*
 * Declares the object that builds a Qt settings form and then serves as its table of controls. The
 * members start out null, and setupUi, with private helpers for the two standard pages and the
 * item tab, is the entry point that gives them their widgets. After that, other code reaches the
 * controls through the public pointers or by object name. Those pointers are the state the helpers
 * share, so building has to come before any use of a control or of retranslateUi. The constants
 * fix how many numbered controls there are and which function code belongs to which button
 * position.
 */
#pragma once

#include <QSizePolicy>

#include <array>
#include <vector>

// Forward declarations are enough here because these types appear only as pointers. Code that
// calls into a control must include that control's own header. QSizePolicy is included in full
// because addSpacer takes its nested Policy enum, which a forward declaration of the class could
// not provide.
class CheckBox;
class ComboBox;
class LineEdit;
class ScrollArea;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class RadioButton;
class TabWidget;

// The form of the IEC settings page: a "Form" tab with one page per standard
// (None, IEC61000-3-2) and an "Item" tab. Every control carries the object
// name by which the page wires it; the form checks, hides and connects nothing.
class Ui_WinIECSetting
{
public:
    // Length of the five per-element arrays btn_U, btn_I, btn_P, btn_Q and checkBox_E, so their
    // valid indices are 0 to 7.
    static constexpr int ElementCount = 8;
    // Must equal the number of codes listed below. Raising it without adding a code still
    // compiles: the array is padded with 0, which repeats the first code. Extra codes without a
    // higher count fail to compile.
    static constexpr int FunctionCount = 35;
    // The instrument's function codes of the item function buttons, in the
    // order they are laid out and added to their group.
    static constexpr std::array<int, FunctionCount> FunctionCodes = {
        0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
        18, 19, 20, 21, 22, 23, 24, 25, 26, 53, 54, 55, 57, 58, 59, 60, 1000};
    // Part of the naming contract with the page, which finds controls by object name, so a new
    // value here needs the same change wherever those names are matched.
    static constexpr const char *FunctionButtonPrefix = "btn_Function";
    static constexpr int ItemCount = 16;

    // These are plain pointers and the class has no destructor, so destroying this object deletes
    // no widget; lifetime follows Qt's parent ownership. Once the form is gone the pointers dangle
    // rather than return to null.
    QVBoxLayout *verticalLayout = nullptr;
    TabWidget *tabWidget = nullptr;
    QWidget *tab_Form = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QWidget *page_None = nullptr;
    QFrame *frame_Form = nullptr;
    QWidget *page_IEC = nullptr;
    QFrame *frame_Form_IEC = nullptr;
    QWidget *tab_Item = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    ScrollArea *scrollArea_Item = nullptr;
    QFrame *frame_Item = nullptr;

    // page_None
    QWidget *layoutWidget_27 = nullptr;
    QHBoxLayout *horizontalLayout_Standard = nullptr;
    QLabel *label_Standard = nullptr;
    RadioButton *btn_StandardNone = nullptr;
    RadioButton *btn_StandardIEC = nullptr;
    QFrame *line_Standard = nullptr;
    QWidget *layoutWidget_28 = nullptr;
    QHBoxLayout *horizontalLayout_DisplayFormat = nullptr;
    QLabel *label_DisplayFormat = nullptr;
    RadioButton *btn_AllView = nullptr;
    RadioButton *btn_PowerSpectrum = nullptr;
    RadioButton *btn_InterHarSubGroup = nullptr;
    RadioButton *btn_InterHarState = nullptr;
    QFrame *line_DisplaySetting = nullptr;
    QWidget *layoutWidget_12 = nullptr;
    QGridLayout *gridLayout_5 = nullptr;
    QLabel *label_Range = nullptr;
    QLabel *label_StartPos = nullptr;
    // The form does no checking, so whoever reads the two range fields has to handle empty text,
    // non-numeric text and a start beyond the end.
    LineEdit *lineEdit_StartPos = nullptr;
    QLabel *label_EndPos = nullptr;
    LineEdit *lineEdit_EndPos = nullptr;
    QFrame *line_Range = nullptr;
    QWidget *layoutWidget_30 = nullptr;
    QHBoxLayout *horizontalLayout_Frequency = nullptr;
    QLabel *label_Frequency = nullptr;
    RadioButton *btn_50Hz = nullptr;
    RadioButton *btn_60Hz = nullptr;
    QWidget *widget_HrmList = nullptr;
    QFrame *line_Frequency = nullptr;
    QWidget *layoutWidget_31 = nullptr;
    QHBoxLayout *horizontalLayout_HrmList = nullptr;
    QLabel *label_HrmList = nullptr;
    RadioButton *btn_HrmListNone = nullptr;
    RadioButton *btn_HrmListIEC = nullptr;
    QWidget *widget_DisplaySetting = nullptr;
    QFrame *line_HrmList = nullptr;
    QWidget *layoutWidget_10 = nullptr;
    QGridLayout *gridLayout = nullptr;
    QLabel *label_DisplaySetting = nullptr;
    QLabel *label_ScaleValue = nullptr;
    // A plain QCheckBox, unlike the CheckBox type of checkBox_E, so a typed lookup for one class
    // does not find the other.
    QCheckBox *checkBox_ScaleValue = nullptr;
    QWidget *layoutWidget_11 = nullptr;
    QGridLayout *gridLayout_2 = nullptr;
    QLabel *label_VerticalScale = nullptr;
    RadioButton *btn_Linear = nullptr;
    RadioButton *btn_Log = nullptr;
    QLabel *label_Graticule = nullptr;
    RadioButton *btn_GraticuleScale = nullptr;
    RadioButton *btn_GraticuleGrid = nullptr;
    RadioButton *btn_GraticuleNone = nullptr;

    // page_IEC
    QWidget *layoutWidget_33 = nullptr;
    QHBoxLayout *horizontalLayout_IECStandard = nullptr;
    QLabel *label_IECStandard = nullptr;
    // A second pair of standard buttons, separate from those on page_None. The form connects
    // nothing, so a choice made on one page does not show on the other unless the code using the
    // form copies it over.
    RadioButton *btn_IECStandardNone = nullptr;
    RadioButton *btn_IECStandardIEC = nullptr;
    QFrame *line_IECStandard = nullptr;
    QWidget *layoutWidget_34 = nullptr;
    QHBoxLayout *horizontalLayout_IECDisplayFormat = nullptr;
    QLabel *label_IECDisplayFormat = nullptr;
    // Four formats as on page_None, but apart from the all view they are different choices, so a
    // selection cannot be carried between the pages by position.
    RadioButton *btn_IECAllView = nullptr;
    RadioButton *btn_IECGraphView = nullptr;
    RadioButton *btn_IECListView = nullptr;
    RadioButton *btn_IECStateView = nullptr;
    QFrame *line_IECDisplaySetting = nullptr;
    QWidget *layoutWidget_36 = nullptr;
    QHBoxLayout *horizontalLayout_IECClass = nullptr;
    QLabel *label_Class = nullptr;
    RadioButton *btn_ClassA = nullptr;
    RadioButton *btn_ClassB = nullptr;
    RadioButton *btn_ClassC1 = nullptr;
    RadioButton *btn_ClassC2 = nullptr;
    RadioButton *btn_ClassD = nullptr;
    QFrame *line_IECClass = nullptr;
    QWidget *layoutWidget_35 = nullptr;
    QHBoxLayout *horizontalLayout_IECFrequency = nullptr;
    QLabel *label_IECFrequency = nullptr;
    RadioButton *btn_IEC50Hz = nullptr;
    RadioButton *btn_IEC60Hz = nullptr;
    QWidget *widget_IECDisplaySetting = nullptr;
    QFrame *line_IECFrequency = nullptr;
    QWidget *layoutWidget_13 = nullptr;
    QGridLayout *gridLayout_3 = nullptr;
    QLabel *label_IECDisplaySetting = nullptr;
    QLabel *label_IECScaleValue = nullptr;
    QCheckBox *checkBox_IECScaleValue = nullptr;
    QWidget *layoutWidget_14 = nullptr;
    QGridLayout *gridLayout_4 = nullptr;
    QLabel *label_IECVerticalScale = nullptr;
    RadioButton *btn_IECLinear = nullptr;
    RadioButton *btn_IECLog = nullptr;
    QLabel *label_IECGraticule = nullptr;
    RadioButton *btn_IECGraticuleScale = nullptr;
    RadioButton *btn_IECGraticuleGrid = nullptr;
    RadioButton *btn_IECGraticuleNone = nullptr;

    // tab_Item; the numbered controls by element index or layout position.
    QWidget *widget_HrmGroup = nullptr;
    QWidget *layoutWidget_39 = nullptr;
    QGridLayout *gridLayout_HrmGroup = nullptr;
    QLabel *label_HrmGroup = nullptr;
    // Slots are null until built. Index 0 is the first element and index 7 the last; hiding those
    // that do not apply is left to the caller.
    std::array<RadioButton *, ElementCount> btn_U = {};
    std::array<RadioButton *, ElementCount> btn_I = {};
    QWidget *widget_PowerSpectrum = nullptr;
    QFrame *line_PowerSpectrum = nullptr;
    QWidget *layoutWidget_38 = nullptr;
    QGridLayout *gridLayout_PowerSpectrum = nullptr;
    QLabel *label_PowerSpectrum = nullptr;
    std::array<RadioButton *, ElementCount> btn_P = {};
    std::array<RadioButton *, ElementCount> btn_Q = {};
    QWidget *widget = nullptr;
    QFrame *line = nullptr;
    QWidget *layoutWidget1 = nullptr;
    QGridLayout *gridLayout_9 = nullptr;
    QLabel *label_PrintObject = nullptr;
    std::array<CheckBox *, ElementCount> checkBox_E = {};
    QWidget *widget_No = nullptr;
    QLabel *label_No = nullptr;
    ComboBox *comboBox_No = nullptr;
    QFrame *line_No = nullptr;
    QWidget *widget_Function = nullptr;
    QWidget *layoutWidget = nullptr;
    QGridLayout *gridLayout_6 = nullptr;
    QLabel *label_Function = nullptr;
    // Indexed by layout position, not by function code. The two agree only up to 26:
    // btn_Function[27] goes with code 53, [30] with 57 and [34] with 1000. Translate through
    // FunctionCodes before using a code as an index, since 1000 would run far past the end.
    std::array<RadioButton *, FunctionCount> btn_Function = {};
    QFrame *line_Function = nullptr;

    // Vertical scale and graticule have separate groups on each page. An exclusive QButtonGroup
    // allows one checked button among its own members, so picking a graticule leaves the scale
    // choice alone. A group does not own its buttons.
    QButtonGroup *verticalScaleNoBtnGroup = nullptr;
    QButtonGroup *graticuleNoBtnGroup = nullptr;
    QButtonGroup *verticalIECBtnGroup = nullptr;
    QButtonGroup *graticuleIECBtnGroup = nullptr;
    QButtonGroup *functionBtnGroup = nullptr;

    // Every spacer of the rows, in the order built; their layouts own them.
    std::vector<QSpacerItem *> spacers;

    // Call this before touching any control, as the members are null until then.
    void setupUi(QWidget *form);
    // Works on controls that already exist, so it can run only after they are built; being
    // separate from the building lets the texts be set again after a language change.
    void retranslateUi(QWidget *form);

private:
    // Takes no parameter, so page_None has to exist in its member before this runs; the same holds
    // for page_IEC and setupPageIec.
    void setupPageNone();
    void setupPageIec();
    void setupItemTab(QWidget *form);
    // Accepts only horizontal rows, not the grid layouts. The policy decides how the gap behaves:
    // Fixed keeps its width, while Expanding takes up spare room.
    void addSpacer(QHBoxLayout *row, QSizePolicy::Policy policy);
};
