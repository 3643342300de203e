/*
 * Builds the controls of the flicker settings page in two tabs: a scrolled form laid out at fixed
 * pixel positions, and a second page with the limit values and the displayed element. Control
 * starts in setupUi, which makes the layouts and the scroll area, has setupFormTab and
 * setupItemTab fill the two pages, and finally runs retranslateUi, which writes to controls on
 * both and so must come last. The small helper templates create one control, adjust it and hand
 * the same pointer on, while the numbered helpers derive object name and position from a row or
 * element number. The finished controls are left in members of the form object and belong to their
 * Qt parents. No signals are connected here.
 */
#include "WinFlickerSettingForm.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "Labels.h"
#include "LineEdits.h"
#include "ScrollAreas.h"
#include "TabWidgets.h"
#include "WidgetLook.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// This is just the starting size. The content below is taller (953 against 520), so its lower rows
// are reached by scrolling.
constexpr int FormWidth = 832;
constexpr int FormHeight = 520;
constexpr int ContentWidth = 802;
// Has to reach past the lowest control, because the content widget is not resized to fit. The
// move-to row starts at 900 and is 19 high, so it ends at 919 and leaves 34 px spare.
constexpr int ContentHeight = 953;
constexpr int FormTabSpacing = 6;
constexpr int FormTabRightMargin = 15;
constexpr int TitleWidth = 123;
constexpr int RowHeight = 19;
// The units beside the fields and the "Count" caption, as wide as their texts
// in the program's font; the caption ends before its field.
constexpr int UnitWidth = 14;
constexpr int SecondsUnitWidth = 24;
constexpr int CountCaptionWidth = 40;
constexpr int EditWidth = 170;
constexpr int RuleWidth = 765;
constexpr int RuleHeight = 5;
constexpr int RadioHeight = 24;
constexpr int ModeRadioWidth = 81;
constexpr int ElementBoxWidth = 90;
constexpr int ElementBoxHeight = 16;
constexpr int ElementItemWidth = 85;
constexpr int SelectionBoxWidth = 71;
constexpr int AllBoxWidth = 61;
// The slot starts at x 147 and ends at 256, 4 px before the limit fields at 260.
constexpr int SwitchSlotWidth = 109;
constexpr int IfsBoxX = 35;
constexpr int CpfBoxX = 215;
// The three CPF columns stand 10 px apart: the box runs from 215 to 286, the list from 296 to 466,
// and the period field starts at 476.
constexpr int CpfComboX = 296;
constexpr int CpfEditX = 476;
constexpr int ElementColumns[] = {152, 248, 344, 440};
// The steps are uneven (88, 100 and 90 px), but none is below the item width of 85, so neighbours
// do not overlap.
constexpr int ElementItemColumns[] = {142, 230, 330, 420};
// Row N of the IFS and CPF selections; the last rows stand off the 29-px step.
constexpr int IfsRowY[] = {425, 454, 483, 512, 541, 570, 594, 620};
// Rows 1 to 6 share their heights with the IFS rows. From row 7 the two columns drift apart: 599
// here against 594 there.
constexpr int CpfRowY[] = {425, 454, 483, 512, 541, 570, 599, 628, 657, 686, 715, 744, 773, 802, 830, 859};
// Items are added in this order, so an item's combo index is its place in this table: index 3 is
// 1000. Code that works with the index depends on the order staying as it is.
const char *const IfsMaxItems[] = {"10", "100", "500", "1000", "2000", "5000", "10000"};
// The id selector confines the transparent background to the content widget, where a bare rule
// would also reach the controls inside it. It matches by object name, so it must change together
// with the name given in setupUi.
constexpr const char *ContentStyle = "QWidget#scrollAreaWidgetContents\n{\n\tbackground-color: transparent;\n};";

// Looks the text up under the form's own context. Qt hands back the source text itself when no
// translation is found, so the English wording doubles as key and fallback.
QString translated(const char *text)
{
    return QCoreApplication::translate(Ui_WinFlickerSetting::Context, text);
}

// T must be constructible from a parent widget. The parent then owns the control, so nobody
// deletes it by hand, and the geometry is relative to that parent. No layout manages these
// controls, so they stay where they are put.
template <class T>
T *place(QWidget *parent, const QString &name, int x, int y, int width, int height)
{
    auto *control = new T(parent);
    control->setObjectName(name);
    control->setGeometry(x, y, width, height);
    return control;
}

template <class T>
T *place(QWidget *parent, const char *name, int x, int y, int width, int height)
{
    return place<T>(parent, QString::fromLatin1(name), x, y, width, height);
}

// Drops the look the control's constructor gave it, so that the page's and
// the program's style sheets decide it.
template <class T>
T *plain(T *control)
{
    control->setStyleSheet(QString());
    return control;
}

// Like its neighbours it returns the pointer it was given, with its type kept, so the calls nest
// and run from the inside out: withText(centred(plain(place...))) creates, clears the style,
// aligns, then sets the text.
template <class T>
T *centred(T *label)
{
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// For texts that are the same in every language, such as units, "50Hz" or "Pst". They bypass
// translated() and retranslateUi does not set them again.
template <class T>
T *withText(T *control, const char *literal)
{
    control->setText(QString::fromLatin1(literal));
    return control;
}

// Sets the minimum and maximum size alike, so a later resize cannot change the control. The
// geometry set by place() gives no such guarantee.
template <class T>
T *fixed(T *control, int width, int height)
{
    control->setFixedSize(width, height);
    return control;
}

// Replaces %1 with the number: "checkBox_cpf_%1" with 12 gives "checkBox_cpf_12".
QString numbered(const char *format, int number)
{
    return QString::fromLatin1(format).arg(number);
}

// Rows count from 1 while the table counts from 0, hence row - 1: row 7 reads entry 6 and lands at
// y 594. The row must be 1 to 8, as the table is read without a check.
CheckBox *ifsBox(QWidget *parent, int row)
{
    auto *box = plain(place<CheckBox>(parent, numbered("checkBox_ifs_%1", row), IfsBoxX, IfsRowY[row - 1],
                                      SelectionBoxWidth, RadioHeight));
    box->setText(numbered("IFS_%1", row));
    return box;
}

// Works as ifsBox does, for rows 1 to 16: row 15 reads entry 14 and lands at y 830.
CheckBox *cpfBox(QWidget *parent, int row)
{
    auto *box = plain(place<CheckBox>(parent, numbered("checkBox_cpf_%1", row), CpfBoxX, CpfRowY[row - 1],
                                      SelectionBoxWidth, RadioHeight));
    box->setText(numbered("CPF_%1", row));
    return box;
}

// The list is lower in height than the check box (19 against 24), so it starts 1 px further down:
// row 16 has its box at 859 and its list at 860. The "ALL" row keeps the same offset, 396 against
// 397.
ComboBox *cpfCombo(QWidget *parent, int row)
{
    return place<ComboBox>(parent, numbered("comboBox_cpf_%1", row), CpfComboX, CpfRowY[row - 1] + 1, EditWidth,
                           RowHeight);
}

// Uses the same 1 px offset as cpfCombo, so list and field of a row line up.
LineEdit *cpfEdit(QWidget *parent, int row)
{
    return place<LineEdit>(parent, numbered("lineEdit_cpf_%1", row), CpfEditX, CpfRowY[row - 1] + 1, EditWidth,
                           RowHeight);
}

// Elements count from 1 and fill two lines of four. Element 6 has index 5, which goes on the
// second line (y 118) in column 5 % 4 = 1, at x 248. The caption is left to retranslateUi.
CheckBox *elementBox(QWidget *parent, int element)
{
    const int index = element - 1;
    const int y = index < 4 ? 92 : 118;
    return plain(place<CheckBox>(parent, numbered("checkBox_elem%1", element), ElementColumns[index % 4], y,
                                 ElementBoxWidth, ElementBoxHeight));
}

// The same split into two lines of four as elementBox, with this page's own columns and heights:
// element 7 has index 6, column 2, so x 330 and y 49.
RadioButton *elementItem(QWidget *parent, int element)
{
    const int index = element - 1;
    const int y = index < 4 ? 16 : 49;
    return plain(place<RadioButton>(parent, numbered("radioButton_elem%1Item", element), ElementItemColumns[index % 4],
                                    y, ElementItemWidth, ElementBoxHeight));
}

// The caption is a symbol such as "dc" or "Plt", set once here and not translated.
SecondLabel *limitTitle(QWidget *parent, const char *name, int y, const char *literal)
{
    return withText(centred(plain(place<SecondLabel>(parent, name, 15, y, TitleWidth, RowHeight))), literal);
}

Switch *limitSwitch(QWidget *parent, const char *name, int y)
{
    // The switch keeps its own fixed size inside its slot.
    return place<Switch>(parent, name, 147, y, SwitchSlotWidth, RowHeight);
}

// Takes x as well as y because the d(t) row holds two fields, one at 260 and one at 465.
LineEdit *limitEdit(QWidget *parent, const char *name, int x, int y)
{
    return fixed(plain(place<LineEdit>(parent, name, x, y, EditWidth, RowHeight)), EditWidth, RowHeight);
}

// The width is passed in since the unit texts differ in length: "%" gets 16 px here, "ms" gets 20.
QLabel *unitLabel(QWidget *parent, const char *name, int x, int y, int width, const char *literal)
{
    return withText(place<QLabel>(parent, name, x, y, width, RowHeight), literal);
}

} // namespace

// Must run before any control member is used, since the members are assigned here and in the setup
// functions called from here. The order inside matters too: pages are filled, added to the tab
// widget, and then given their texts.
void Ui_WinFlickerSetting::setupUi(QWidget *form)
{
    // A name the caller has already set is kept; otherwise the translation context serves as the
    // object name.
    if (form->objectName().isEmpty())
        form->setObjectName(QString::fromLatin1(Context));
    form->resize(FormWidth, FormHeight);
    form->setMinimumSize(0, 0);

    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    tabWidget = new TabWidget(form);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    // Created without a parent; addTab below reparents it to the tab widget, which then owns it.
    // The scroll area takes over its contents widget in the same way through setWidget.
    tab_Form = new QWidget;
    tab_Form->setObjectName(QStringLiteral("tab_Form"));
    verticalLayout_2 = new QVBoxLayout(tab_Form);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(FormTabSpacing);
    verticalLayout_2->setContentsMargins(0, 0, FormTabRightMargin, 0);
    scrollArea = new ScrollArea(tab_Form);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    // With no horizontal bar, anything wider than the viewport would be out of the user's reach,
    // so the content width has to fit beside the margins.
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeps the content at its own 802 by 953. If the scroll area were allowed to resize it, the
    // content would shrink to the viewport, as it has no layout and a minimum size of 0, and the
    // lower rows could no longer be scrolled to.
    scrollArea->setWidgetResizable(false);
    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setGeometry(0, 0, ContentWidth, ContentHeight);
    scrollAreaWidgetContents->setMinimumSize(0, 0);
    scrollAreaWidgetContents->setStyleSheet(QString::fromLatin1(ContentStyle));

    setupFormTab();

    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout_2->addWidget(scrollArea);
    // Added with an empty title, which retranslateUi fills in. The order of the two addTab calls
    // makes this page index 0.
    tabWidget->addTab(tab_Form, QString());

    // This call also creates tab_Item itself, so it has to come before the addTab that uses the
    // pointer.
    setupItemTab();

    tabWidget->addTab(tab_Item, QString());
    verticalLayout->addWidget(tabWidget);

    // Needs both pages in the tab widget already, because the tab titles are set through indexOf,
    // which gives -1 for a page that has not been added.
    retranslateUi(form);
    tabWidget->setCurrentIndex(0);
}

// The controls are not created in the order they appear on screen. Among siblings, Qt uses
// creation order for stacking and for the default Tab key order, so moving lines around here can
// change both.
void Ui_WinFlickerSetting::setupFormTab()
{
    QWidget *content = scrollAreaWidgetContents;
    // Radio buttons for four separate choices (mode, Un, frequency, display type) share this one
    // parent. Qt by default treats sibling QRadioButtons outside a group as a single exclusive
    // set, so they need the separate button groups that the page class holds; none is made here.
    radioButton_dmax =
        withText(plain(place<RadioButton>(content, "radioButton_dmax", 237, 14, ModeRadioWidth, RadioHeight)), "Dmax");
    label_measureMode =
        fixed(centred(plain(place<FirstLabel>(content, "label_measureMode", 15, 15, TitleWidth, RowHeight))),
              TitleWidth, RowHeight);
    radioButton_flicker = withText(
        plain(place<RadioButton>(content, "radioButton_flicker", 147, 14, ModeRadioWidth, RadioHeight)), "Flicker");
    label_selectElem = centred(plain(place<SecondLabel>(content, "label_selectElem", 15, 86, TitleWidth, RowHeight)));
    lineEdit_unSetting = plain(place<LineEdit>(content, "lineEdit_unSetting", 421, 151, EditWidth, RowHeight));
    label_unMode = fixed(centred(plain(place<SecondLabel>(content, "label_unMode", 15, 151, TitleWidth, RowHeight))),
                         TitleWidth, RowHeight);
    label_unSetting = place<QLabel>(content, "label_unSetting", 350, 151, 60, RowHeight);
    label_v = withText(place<QLabel>(content, "label_v", 600, 151, UnitWidth, RowHeight), "V");
    radioButton_set = plain(place<RadioButton>(content, "radioButton_set", 235, 150, 66, RadioHeight));
    radioButton_auto = plain(place<RadioButton>(content, "radioButton_auto", 146, 150, 66, RadioHeight));
    radioButton_freq50 =
        withText(plain(place<RadioButton>(content, "radioButton_freq50", 146, 179, 60, RadioHeight)), "50Hz");
    label_frequency = centred(plain(place<SecondLabel>(content, "label_frequency", 15, 180, TitleWidth, RowHeight)));
    lineEdit_count = plain(place<LineEdit>(content, "lineEdit_count", 421, 180, EditWidth, RowHeight));
    radioButton_freq60 =
        withText(plain(place<RadioButton>(content, "radioButton_freq60", 235, 179, 60, RadioHeight)), "60Hz");
    label_Count = place<QLabel>(content, "label_Count", 379, 180, CountCaptionWidth, RowHeight);
    // Not passed through plain(), so it keeps the look its constructor gives it, unlike the count
    // field above. The dmin and move-to fields are made the same way.
    lineEdit_interval = place<LineEdit>(content, "lineEdit_interval", 147, 209, EditWidth, RowHeight);
    label_sec = withText(place<QLabel>(content, "label_sec", 326, 209, SecondsUnitWidth, RowHeight), "sec");
    label_interval = centred(plain(place<SecondLabel>(content, "label_interval", 15, 209, TitleWidth, RowHeight)));
    label_dmin =
        withText(centred(plain(place<SecondLabel>(content, "label_dmin", 15, 238, TitleWidth, RowHeight))), "Dmin");
    lineEdit_dmin = place<LineEdit>(content, "lineEdit_dmin", 147, 238, EditWidth, RowHeight);
    label_percentSign = withText(place<QLabel>(content, "label_percentSign", 326, 238, UnitWidth, RowHeight), "%");
    label_flickerSetting =
        centred(plain(place<FirstLabel>(content, "label_flickerSetting", 15, 57, TitleWidth, RowHeight)));
    label_graphicSetting =
        centred(plain(place<FirstLabel>(content, "label_graphicSetting", 15, 280, TitleWidth, RowHeight)));
    label_displayType =
        centred(plain(place<SecondLabel>(content, "label_displayType", 15, 309, TitleWidth, RowHeight)));
    radioButton_numeric =
        plain(place<RadioButton>(content, "radioButton_numeric", 147, 308, ModeRadioWidth, RadioHeight));
    // Created before the IFS button but placed to its right: on screen the order is Numeric, IFS,
    // CPF.
    radioButton_cpf =
        withText(plain(place<RadioButton>(content, "radioButton_cpf", 327, 308, ModeRadioWidth, RadioHeight)), "CPF");
    radioButton_ifs =
        withText(plain(place<RadioButton>(content, "radioButton_ifs", 237, 308, ModeRadioWidth, RadioHeight)), "IFS");
    label_ifsMax = centred(plain(place<SecondLabel>(content, "label_ifsMax", 15, 338, TitleWidth, RowHeight)));
    comboBox_ifsMax = place<ComboBox>(content, "comboBox_ifsMax", 147, 338, EditWidth, RowHeight);
    for (const char *item : IfsMaxItems)
        comboBox_ifsMax->addItem(QString::fromLatin1(item));
    // Starts on the first entry, 10.
    comboBox_ifsMax->setCurrentIndex(0);
    label_ifs = centred(plain(place<SecondLabel>(content, "label_ifs", 15, 367, TitleWidth, RowHeight)));
    label_cpf = centred(plain(place<SecondLabel>(content, "label_cpf", 195, 367, TitleWidth, RowHeight)));
    checkBox_ifs_All =
        withText(plain(place<CheckBox>(content, "checkBox_ifs_All", 35, 396, AllBoxWidth, RadioHeight)), "ALL");
    checkBox_ifs_1 = ifsBox(content, 1);
    checkBox_ifs_2 = ifsBox(content, 2);
    checkBox_ifs_3 = ifsBox(content, 3);
    checkBox_ifs_5 = ifsBox(content, 5);
    checkBox_ifs_6 = ifsBox(content, 6);
    checkBox_ifs_7 = ifsBox(content, 7);
    checkBox_ifs_4 = ifsBox(content, 4);
    checkBox_cpf_7 = cpfBox(content, 7);
    checkBox_cpf_1 = cpfBox(content, 1);
    checkBox_cpf_All =
        withText(plain(place<CheckBox>(content, "checkBox_cpf_All", 215, 396, AllBoxWidth, RadioHeight)), "ALL");
    checkBox_cpf_4 = cpfBox(content, 4);
    checkBox_cpf_3 = cpfBox(content, 3);
    checkBox_cpf_5 = cpfBox(content, 5);
    checkBox_cpf_2 = cpfBox(content, 2);
    checkBox_cpf_6 = cpfBox(content, 6);
    // The "ALL" row has a box and an element list but no period field; periods exist only per row.
    comboBox_cpf_All = place<ComboBox>(content, "comboBox_cpf_All", 296, 397, EditWidth, RowHeight);
    // Covers part of the CPF rows. The boxes of rows 1 to 7 are made above, and rows 15 and 16
    // come further down, so a change that affects every row touches three places.
    setupCpfRows();
    // The last CPF box ends at 859 + 24 = 883, the rule follows at 890, and this row at 900.
    // Further CPF rows would mean moving both down and raising ContentHeight.
    label_moveto = centred(plain(place<FirstLabel>(content, "label_moveto", 15, 900, TitleWidth, RowHeight)));
    lineEdit_moveTo = place<LineEdit>(content, "lineEdit_moveTo", 147, 900, EditWidth, RowHeight);
    // The rules run from x 15 to 780, inside the 802 px content. This one, at y 266, sits between
    // the dmin row, which ends at 257, and the next heading at 280.
    line_flickerSetting = centred(place<DividingLabel>(content, "line_flickerSetting", 15, 266, RuleWidth, RuleHeight));
    line_graphicSetting = centred(place<DividingLabel>(content, "line_graphicSetting", 15, 890, RuleWidth, RuleHeight));
    line_measureMode = centred(place<DividingLabel>(content, "line_measureMode", 15, 43, RuleWidth, RuleHeight));
    checkBox_ifs_8 = ifsBox(content, 8);
    lineEdit_cpf_16 = cpfEdit(content, 16);
    comboBox_cpf_16 = cpfCombo(content, 16);
    comboBox_cpf_15 = cpfCombo(content, 15);
    lineEdit_cpf_15 = cpfEdit(content, 15);
    checkBox_cpf_15 = cpfBox(content, 15);
    checkBox_cpf_16 = cpfBox(content, 16);
    checkBox_elem1 = elementBox(content, 1);
    checkBox_elem2 = elementBox(content, 2);
    checkBox_elem4 = elementBox(content, 4);
    checkBox_elem3 = elementBox(content, 3);
    checkBox_elem5 = elementBox(content, 5);
    checkBox_elem6 = elementBox(content, 6);
    checkBox_elem7 = elementBox(content, 7);
    checkBox_elem8 = elementBox(content, 8);
}

// Makes the lists and period fields of rows 1 to 14, but check boxes for rows 8 to 14 only, since
// setupFormTab has already made the first seven. It places them on the scrolled content, which
// must exist by then.
void Ui_WinFlickerSetting::setupCpfRows()
{
    QWidget *content = scrollAreaWidgetContents;
    comboBox_cpf_1 = cpfCombo(content, 1);
    comboBox_cpf_2 = cpfCombo(content, 2);
    comboBox_cpf_3 = cpfCombo(content, 3);
    comboBox_cpf_4 = cpfCombo(content, 4);
    comboBox_cpf_5 = cpfCombo(content, 5);
    comboBox_cpf_6 = cpfCombo(content, 6);
    comboBox_cpf_7 = cpfCombo(content, 7);
    lineEdit_cpf_1 = cpfEdit(content, 1);
    lineEdit_cpf_2 = cpfEdit(content, 2);
    lineEdit_cpf_3 = cpfEdit(content, 3);
    lineEdit_cpf_4 = cpfEdit(content, 4);
    lineEdit_cpf_5 = cpfEdit(content, 5);
    lineEdit_cpf_6 = cpfEdit(content, 6);
    lineEdit_cpf_7 = cpfEdit(content, 7);
    comboBox_cpf_8 = cpfCombo(content, 8);
    checkBox_cpf_8 = cpfBox(content, 8);
    lineEdit_cpf_8 = cpfEdit(content, 8);
    comboBox_cpf_9 = cpfCombo(content, 9);
    checkBox_cpf_9 = cpfBox(content, 9);
    lineEdit_cpf_9 = cpfEdit(content, 9);
    comboBox_cpf_10 = cpfCombo(content, 10);
    checkBox_cpf_10 = cpfBox(content, 10);
    lineEdit_cpf_10 = cpfEdit(content, 10);
    comboBox_cpf_11 = cpfCombo(content, 11);
    checkBox_cpf_11 = cpfBox(content, 11);
    lineEdit_cpf_11 = cpfEdit(content, 11);
    comboBox_cpf_12 = cpfCombo(content, 12);
    checkBox_cpf_12 = cpfBox(content, 12);
    lineEdit_cpf_12 = cpfEdit(content, 12);
    comboBox_cpf_13 = cpfCombo(content, 13);
    checkBox_cpf_13 = cpfBox(content, 13);
    lineEdit_cpf_13 = cpfEdit(content, 13);
    comboBox_cpf_14 = cpfCombo(content, 14);
    checkBox_cpf_14 = cpfBox(content, 14);
    lineEdit_cpf_14 = cpfEdit(content, 14);
}

// These controls sit directly on the page with no scroll area, so they have to fit the visible
// height. The limit rows start at 134 and step by 29 px, and the last one, at 250, ends at 269.
void Ui_WinFlickerSetting::setupItemTab()
{
    tab_Item = new QWidget;
    tab_Item->setObjectName(QStringLiteral("tab_Item"));
    QWidget *tab = tab_Item;
    label_limitValue = centred(plain(place<FirstLabel>(tab, "label_limitValue", 15, 105, TitleWidth, RowHeight)));
    label_itemElement = centred(plain(place<FirstLabel>(tab, "label_itemElement", 15, 15, TitleWidth, RowHeight)));
    label_dc = limitTitle(tab, "label_dc", 134, "dc");
    lineEdit_dc = limitEdit(tab, "lineEdit_dc", 260, 134);
    label_1 = unitLabel(tab, "label_1", 439, 134, 16, "%");
    label_dmax = limitTitle(tab, "label_dmax", 163, "dmax");
    checkBox_dmax = limitSwitch(tab, "checkBox_dmax", 163);
    lineEdit_dmax = limitEdit(tab, "lineEdit_dmax", 260, 163);
    label_2 = unitLabel(tab, "label_2", 439, 163, 16, "%");
    label_dt = limitTitle(tab, "label_dt", 192, "d(t)");
    label_Pst = limitTitle(tab, "label_Pst", 221, "Pst");
    label_Plt = limitTitle(tab, "label_Plt", 250, "Plt");
    checkBox_dt = limitSwitch(tab, "checkBox_dt", 192);
    checkBox_Pst = limitSwitch(tab, "checkBox_Pst", 221);
    checkBox_Plt = limitSwitch(tab, "checkBox_Plt", 250);
    lineEdit_dtTime = limitEdit(tab, "lineEdit_dtTime", 260, 192);
    lineEdit_Pst = limitEdit(tab, "lineEdit_Pst", 260, 221);
    lineEdit_Plt = limitEdit(tab, "lineEdit_Plt", 260, 250);
    label_3 = unitLabel(tab, "label_3", 439, 192, 20, "ms");
    // Second field of the d(t) row. The first one ends at 430 and its "ms" unit runs from 439 to
    // 459, so this field starts at 465 and ends at 635, just before its own "%" at 640.
    lineEdit_dtVoltThreshold = limitEdit(tab, "lineEdit_dtVoltThreshold", 465, 192);
    label_6 = withText(place<QLabel>(tab, "label_6", 640, 190, 20, RowHeight), "%");
    checkBox_dc = limitSwitch(tab, "checkBox_dc", 134);
    radioButton_elem2Item = elementItem(tab, 2);
    radioButton_elem3Item = elementItem(tab, 3);
    radioButton_elem1Item = elementItem(tab, 1);
    radioButton_elem4Item = elementItem(tab, 4);
    radioButton_elem8Item = elementItem(tab, 8);
    radioButton_elem5Item = elementItem(tab, 5);
    radioButton_elem6Item = elementItem(tab, 6);
    radioButton_elem7Item = elementItem(tab, 7);
}

// Changes nothing but texts, so it can be run again after a language change. Captions set through
// withText or numbered are left as they are.
void Ui_WinFlickerSetting::retranslateUi(QWidget *form)
{
    form->setWindowTitle(translated("Form"));
    label_measureMode->setText(translated("Measure Mode"));
    label_selectElem->setText(translated("Select Measured"));
    label_unMode->setText(translated("Un Mode"));
    label_unSetting->setText(translated("Un Setting"));
    radioButton_set->setText(translated("Set"));
    radioButton_auto->setText(translated("Auto"));
    label_frequency->setText(translated("Frequency"));
    label_Count->setText(translated("Count"));
    label_interval->setText(translated("Interval"));
    label_flickerSetting->setText(translated("Flicker Setting"));
    label_graphicSetting->setText(translated("Graphic Setting"));
    label_displayType->setText(translated("Display Type"));
    radioButton_numeric->setText(translated("Numeric"));
    label_ifsMax->setText(translated("IFS Max"));
    label_ifs->setText(translated("IFS Setting"));
    label_cpf->setText(translated("CPF Setting"));
    label_moveto->setText(translated("Move to"));
    line_flickerSetting->setText(QString());
    line_graphicSetting->setText(QString());
    line_measureMode->setText(QString());
    checkBox_elem1->setText(translated("Element1"));
    checkBox_elem2->setText(translated("Element2"));
    checkBox_elem4->setText(translated("Element4"));
    checkBox_elem3->setText(translated("Element3"));
    checkBox_elem5->setText(translated("Element5"));
    checkBox_elem6->setText(translated("Element6"));
    checkBox_elem7->setText(translated("Element7"));
    checkBox_elem8->setText(translated("Element8"));
    // Finds the tab by its page rather than by a fixed index, so the title stays right if the tabs
    // are reordered. The key "Form" is the same as for the window title, so both show the same
    // translation.
    tabWidget->setTabText(tabWidget->indexOf(tab_Form), translated("Form"));
    label_limitValue->setText(translated("Limit Value"));
    label_itemElement->setText(translated("Element"));
    // A switch shows no caption; it is handed the text all the same.
    checkBox_dmax->setText(translated("CheckBox"));
    checkBox_dt->setText(translated("CheckBox"));
    checkBox_Pst->setText(translated("CheckBox"));
    checkBox_Plt->setText(translated("CheckBox"));
    checkBox_dc->setText(translated("CheckBox"));
    // These use the same source texts as the check boxes on the form tab, so a single translation
    // entry serves both controls of an element.
    radioButton_elem2Item->setText(translated("Element2"));
    radioButton_elem3Item->setText(translated("Element3"));
    radioButton_elem1Item->setText(translated("Element1"));
    radioButton_elem4Item->setText(translated("Element4"));
    radioButton_elem8Item->setText(translated("Element8"));
    radioButton_elem5Item->setText(translated("Element5"));
    radioButton_elem6Item->setText(translated("Element6"));
    radioButton_elem7Item->setText(translated("Element7"));
    tabWidget->setTabText(tabWidget->indexOf(tab_Item), translated("Item"));
}
