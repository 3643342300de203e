/*
 * Declares the object that builds one settings page and then serves as the directory of its
 * controls. A page calls setupUi once with the widget to fill, and from then on reaches the
 * controls through the public members; retranslateUi is for later language changes and needs the
 * controls to exist already. The three private functions split the building work. The object keeps
 * plain pointers and no page state of its own, so values and selections live in the controls
 * themselves.
 */
#pragma once

// Names alone are enough here because the class holds nothing but pointers to these types. Code
// that calls a control's methods has to include that control's own header.
class CheckBox;
class ComboBox;
class DividingLabel;
class FirstLabel;
class LineEdit;
class QLabel;
class QVBoxLayout;
class QWidget;
class RadioButton;
class ScrollArea;
class SecondLabel;
class Switch;
class TabWidget;

// The form of the flicker settings page: a scrolling "Form" tab with the
// measurement and graphic settings and an "Item" tab with the displayed
// element and the limit values. Every control sits at a fixed position and
// carries the object name by which the page finds it; the form connects,
// checks and fills nothing but the IFS maximum list. Members are declared in
// the order the controls are created, which is also their stacking and Tab
// order.
class Ui_WinFlickerSetting
{
public:
    // A compile-time constant of the class, so it can be read without a form object.
    static constexpr const char *Context = "WinFlickerSetting";

    // Every member starts out null, and using one before setupUi has assigned it dereferences a
    // null pointer. The class has no destructor that deletes them, so destroying this object does
    // not destroy the controls.
    QVBoxLayout *verticalLayout = nullptr;
    TabWidget *tabWidget = nullptr;
    QWidget *tab_Form = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    ScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    // Not to be confused with the dmax limit of the Item tab, which is made of label_dmax,
    // checkBox_dmax and lineEdit_dmax further down.
    RadioButton *radioButton_dmax = nullptr;
    FirstLabel *label_measureMode = nullptr;
    RadioButton *radioButton_flicker = nullptr;
    SecondLabel *label_selectElem = nullptr;
    LineEdit *lineEdit_unSetting = nullptr;
    SecondLabel *label_unMode = nullptr;
    QLabel *label_unSetting = nullptr;
    QLabel *label_v = nullptr;
    RadioButton *radioButton_set = nullptr;
    RadioButton *radioButton_auto = nullptr;
    RadioButton *radioButton_freq50 = nullptr;
    SecondLabel *label_frequency = nullptr;
    LineEdit *lineEdit_count = nullptr;
    RadioButton *radioButton_freq60 = nullptr;
    QLabel *label_Count = nullptr;
    LineEdit *lineEdit_interval = nullptr;
    QLabel *label_sec = nullptr;
    SecondLabel *label_interval = nullptr;
    SecondLabel *label_dmin = nullptr;
    LineEdit *lineEdit_dmin = nullptr;
    QLabel *label_percentSign = nullptr;
    FirstLabel *label_flickerSetting = nullptr;
    FirstLabel *label_graphicSetting = nullptr;
    SecondLabel *label_displayType = nullptr;
    RadioButton *radioButton_numeric = nullptr;
    RadioButton *radioButton_cpf = nullptr;
    RadioButton *radioButton_ifs = nullptr;
    SecondLabel *label_ifsMax = nullptr;
    ComboBox *comboBox_ifsMax = nullptr;
    SecondLabel *label_ifs = nullptr;
    SecondLabel *label_cpf = nullptr;
    // Box 4 follows box 7 here and box 8 comes much later, after the dividing lines. Sorting the
    // members by number would break their match with the creation order.
    CheckBox *checkBox_ifs_All = nullptr;
    CheckBox *checkBox_ifs_1 = nullptr;
    CheckBox *checkBox_ifs_2 = nullptr;
    CheckBox *checkBox_ifs_3 = nullptr;
    CheckBox *checkBox_ifs_5 = nullptr;
    CheckBox *checkBox_ifs_6 = nullptr;
    CheckBox *checkBox_ifs_7 = nullptr;
    CheckBox *checkBox_ifs_4 = nullptr;
    // The suffix tells the row, the position does not: these eight run 7, 1, All, 4, 3, 5, 2, 6.
    CheckBox *checkBox_cpf_7 = nullptr;
    CheckBox *checkBox_cpf_1 = nullptr;
    CheckBox *checkBox_cpf_All = nullptr;
    CheckBox *checkBox_cpf_4 = nullptr;
    CheckBox *checkBox_cpf_3 = nullptr;
    CheckBox *checkBox_cpf_5 = nullptr;
    CheckBox *checkBox_cpf_2 = nullptr;
    CheckBox *checkBox_cpf_6 = nullptr;
    // The All row has a check box and a combo box but no line edit, while rows 1 to 16 have all
    // three. Code that loops over the rows has to treat All apart.
    ComboBox *comboBox_cpf_All = nullptr;
    ComboBox *comboBox_cpf_1 = nullptr;
    ComboBox *comboBox_cpf_2 = nullptr;
    ComboBox *comboBox_cpf_3 = nullptr;
    ComboBox *comboBox_cpf_4 = nullptr;
    ComboBox *comboBox_cpf_5 = nullptr;
    ComboBox *comboBox_cpf_6 = nullptr;
    ComboBox *comboBox_cpf_7 = nullptr;
    LineEdit *lineEdit_cpf_1 = nullptr;
    LineEdit *lineEdit_cpf_2 = nullptr;
    LineEdit *lineEdit_cpf_3 = nullptr;
    LineEdit *lineEdit_cpf_4 = nullptr;
    LineEdit *lineEdit_cpf_5 = nullptr;
    LineEdit *lineEdit_cpf_6 = nullptr;
    LineEdit *lineEdit_cpf_7 = nullptr;
    // From here to row 14 the controls are grouped row by row, as combo box, check box and line
    // edit, instead of kind by kind as for rows 1 to 7.
    ComboBox *comboBox_cpf_8 = nullptr;
    CheckBox *checkBox_cpf_8 = nullptr;
    LineEdit *lineEdit_cpf_8 = nullptr;
    ComboBox *comboBox_cpf_9 = nullptr;
    CheckBox *checkBox_cpf_9 = nullptr;
    LineEdit *lineEdit_cpf_9 = nullptr;
    ComboBox *comboBox_cpf_10 = nullptr;
    CheckBox *checkBox_cpf_10 = nullptr;
    LineEdit *lineEdit_cpf_10 = nullptr;
    ComboBox *comboBox_cpf_11 = nullptr;
    CheckBox *checkBox_cpf_11 = nullptr;
    LineEdit *lineEdit_cpf_11 = nullptr;
    ComboBox *comboBox_cpf_12 = nullptr;
    CheckBox *checkBox_cpf_12 = nullptr;
    LineEdit *lineEdit_cpf_12 = nullptr;
    ComboBox *comboBox_cpf_13 = nullptr;
    CheckBox *checkBox_cpf_13 = nullptr;
    LineEdit *lineEdit_cpf_13 = nullptr;
    ComboBox *comboBox_cpf_14 = nullptr;
    CheckBox *checkBox_cpf_14 = nullptr;
    LineEdit *lineEdit_cpf_14 = nullptr;
    FirstLabel *label_moveto = nullptr;
    LineEdit *lineEdit_moveTo = nullptr;
    DividingLabel *line_flickerSetting = nullptr;
    DividingLabel *line_graphicSetting = nullptr;
    DividingLabel *line_measureMode = nullptr;
    CheckBox *checkBox_ifs_8 = nullptr;
    // Rows 15 and 16 are interleaved, starting with row 16, and stand apart from rows 8 to 14.
    LineEdit *lineEdit_cpf_16 = nullptr;
    ComboBox *comboBox_cpf_16 = nullptr;
    ComboBox *comboBox_cpf_15 = nullptr;
    LineEdit *lineEdit_cpf_15 = nullptr;
    CheckBox *checkBox_cpf_15 = nullptr;
    CheckBox *checkBox_cpf_16 = nullptr;
    // Element 4 comes before element 3. The Item tab has a separate set of element controls,
    // radioButton_elem1Item to radioButton_elem8Item.
    CheckBox *checkBox_elem1 = nullptr;
    CheckBox *checkBox_elem2 = nullptr;
    CheckBox *checkBox_elem4 = nullptr;
    CheckBox *checkBox_elem3 = nullptr;
    CheckBox *checkBox_elem5 = nullptr;
    CheckBox *checkBox_elem6 = nullptr;
    CheckBox *checkBox_elem7 = nullptr;
    CheckBox *checkBox_elem8 = nullptr;
    QWidget *tab_Item = nullptr;
    FirstLabel *label_limitValue = nullptr;
    FirstLabel *label_itemElement = nullptr;
    SecondLabel *label_dc = nullptr;
    LineEdit *lineEdit_dc = nullptr;
    QLabel *label_1 = nullptr;
    SecondLabel *label_dmax = nullptr;
    // A Switch in spite of its prefix, as are checkBox_dt, checkBox_Pst, checkBox_Plt and
    // checkBox_dc.
    Switch *checkBox_dmax = nullptr;
    LineEdit *lineEdit_dmax = nullptr;
    QLabel *label_2 = nullptr;
    SecondLabel *label_dt = nullptr;
    SecondLabel *label_Pst = nullptr;
    SecondLabel *label_Plt = nullptr;
    Switch *checkBox_dt = nullptr;
    Switch *checkBox_Pst = nullptr;
    Switch *checkBox_Plt = nullptr;
    // The dt limit takes two line edits, this one and lineEdit_dtVoltThreshold below; dc, dmax,
    // Pst and Plt have one each.
    LineEdit *lineEdit_dtTime = nullptr;
    LineEdit *lineEdit_Pst = nullptr;
    LineEdit *lineEdit_Plt = nullptr;
    QLabel *label_3 = nullptr;
    LineEdit *lineEdit_dtVoltThreshold = nullptr;
    QLabel *label_6 = nullptr;
    Switch *checkBox_dc = nullptr;
    // Declared in the order 2, 3, 1, 4, 8, 5, 6, 7, so an element number cannot be worked out from
    // the position.
    RadioButton *radioButton_elem2Item = nullptr;
    RadioButton *radioButton_elem3Item = nullptr;
    RadioButton *radioButton_elem1Item = nullptr;
    RadioButton *radioButton_elem4Item = nullptr;
    RadioButton *radioButton_elem8Item = nullptr;
    RadioButton *radioButton_elem5Item = nullptr;
    RadioButton *radioButton_elem6Item = nullptr;
    RadioButton *radioButton_elem7Item = nullptr;

    // Has to run before any member is used and before retranslateUi.
    void setupUi(QWidget *form);
    // Sets the translatable texts again in the language in force; literal
    // texts, items, check states and geometry stay as they are.
    void retranslateUi(QWidget *form);

private:
    void setupFormTab();
    void setupCpfRows();
    void setupItemTab();
};
