/*
 * Builds the widget tree of the settings panel: a tab widget whose Form tab stacks two pages, one
 * of them for the IEC standard, and whose Item tab scrolls. setupUi runs setupPageNone,
 * setupPageIec and setupItemTab in that order, as the last one groups buttons of the two pages,
 * and then retranslateUi, which needs the widgets of all three. Small helpers create named, sized
 * and styled widgets and hand back pointers that the setup methods keep in members. Sections sit
 * at fixed coordinates, with layouts only inside them. Qt's parent links own the widgets; the
 * members just point at them.
 */
#include "WinIECSettingForm.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "LineEdits.h"
#include "ScrollAreas.h"
#include "TabWidgets.h"
#include "WidgetLook.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The translation context of the texts here; the form also takes it as object name when it has
// none.
constexpr const char *Context = "WinIECSetting";
// The caption rules below repeat 123 by 19 as minimum size, so a change here needs the same change
// there.
constexpr int CaptionWidth = 123;
constexpr int CaptionHeight = 19;
constexpr int ChoiceHeight = 24;
constexpr int ShortChoiceWidth = 70;
constexpr int WideChoiceWidth = 103;
constexpr int FormatChoiceWidth = 119;
constexpr int ItemChoiceWidth = 60;
constexpr int LastItemChoiceWidth = 65;
constexpr int FunctionChoiceWidth = 65;
constexpr int WideElementBoxWidth = 84;
constexpr int SeparatorWidth = 650;
constexpr int SeparatorHeight = 2;
constexpr int NonePageSeparatorMinimum = 625;
constexpr int IecPageSeparatorMinimum = 650;
constexpr int FrameWidth = 671;
constexpr int FrameHeight = 394;
// The item tab's grid down to the function buttons' last row.
constexpr int ItemFrameHeight = 466;
// The rows of element choices, wide enough for their last column.
constexpr int ItemRowWidth = 660;
constexpr int FrameMinimumWidth = 655;
constexpr int EditMinimumWidth = 179;
constexpr int EditMinimumHeight = 24;
constexpr int SwitchMinimumWidth = 109;
constexpr int SwitchMinimumHeight = 23;
constexpr int SpacerWidth = 40;
constexpr int SpacerHeight = 20;
constexpr int FunctionColumns = 7;

// A macro, because the compiler joins string literals only when they stand side by side; the
// styles built from it share one rule and differ in what follows.
#define CAPTION_RULE                                                                                              \
    "QLabel{\n\tborder-image: url(:/iec/Label.png);\n\tmin-height: 19px;\n\tmin-width: 123px;\n"                 \
    "\tcolor: rgb(255, 255, 255);\n\tfont-size:11px;\n\tfont-family:\"Arial regular\";\n}"
constexpr const char *CaptionStyle = CAPTION_RULE;
constexpr const char *RepeatedCaptionStyle = CAPTION_RULE "\nborder-image: url(:/iec/Label.png);";
constexpr const char *PrimaryCaptionStyle = CAPTION_RULE "\nborder-image: url(:/iec/PrimaryLabel.png);";
#undef CAPTION_RULE
constexpr const char *SubCaptionStyle =
    "QLabel{\n\tborder-image: url(:/iec/SecondaryLabel.png);\n\tmin-height: 19px;\n\tmin-width: 123px;\n"
    "\tcolor: rgb(255, 255, 255);\n\tfont-size:9px;\n\tfont-family:\"Arial bold\";\n}";
constexpr const char *SwitchStyle = WidgetLook::SwitchCheckBoxStyle;
constexpr const char *EditStyle = "QLineEdit{border-image: url(:/iec/Lineedit.png);}";
constexpr const char *SeparatorStyle = "border-image: url(:/iec/Line.png);";

// The function buttons' literal texts, in the order of their codes.
const char *const FunctionTexts[Ui_WinIECSetting::FunctionCount] = {
    "PLL",    "Urms",   "Irms",   "Umn",    "Imn",    "Udc",  "Idc",  "Uac",  "Iac",  "Urmn", "Irmn", "P",
    "S",      "Q",      "\u03bb", "\u03c6", "FreqU",  "FreqI", "U+peak", "I+peak", "U-peak", "I-peak", "P+peak",
    "P-peak", "CfU",    "CfI",    "Pc",     "Uthd",   "Ithd", "Pthd", "Uthf", "Ithf", "Utif", "Itif", "Freq"};

// Gives the source text back when the language in force has no entry for it, so a missing
// translation shows English.
QString tr(const char *text)
{
    return QCoreApplication::translate(Context, text);
}

QString name(const char *objectName)
{
    return QString::fromLatin1(objectName);
}

// Names an object while it is being created and returns it with its own type, so the result can go
// straight into a typed member. The names matter later: WinIECSetting finds the function buttons
// by them.
template <class T>
T *named(T *object, const QString &objectName)
{
    object->setObjectName(objectName);
    return object;
}

// Coordinates count from the parent's top left corner. The parents passed in have no layout, so
// the geometry stays until code moves the widget.
QWidget *container(QWidget *parent, const char *objectName, int x, int y, int width, int height)
{
    auto *widget = named(new QWidget(parent), name(objectName));
    widget->setGeometry(x, y, width, height);
    return widget;
}

// Giving the row to the constructor installs the layout on it. Without a constraint the layout
// does not impose its minimum size on the row, so the geometry set by container holds even if the
// contents ask for more.
QHBoxLayout *rowLayout(QWidget *row, const char *objectName, bool unconstrained = true)
{
    auto *layout = named(new QHBoxLayout(row), name(objectName));
    if (unconstrained)
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// Unlike rowLayout this keeps the default size constraint, so a grid's contents can enlarge its
// container beyond the given geometry.
QGridLayout *gridRows(QWidget *row, const char *objectName)
{
    auto *layout = named(new QGridLayout(row), name(objectName));
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

QLabel *caption(QWidget *parent, const QString &objectName, const char *style)
{
    auto *label = named(new QLabel(parent), objectName);
    // Minimum and maximum height are both 19, which fixes the height, while a layout may still
    // widen the caption.
    label->setMinimumSize(CaptionWidth, CaptionHeight);
    label->setMaximumHeight(CaptionHeight);
    label->setStyleSheet(QString::fromLatin1(style));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

QLabel *caption(QWidget *parent, const char *objectName, const char *style)
{
    return caption(parent, name(objectName), style);
}

// The page's choice buttons take their look from the application's style
// sheets: the empty sheet replaces the one the toolkit's button sets itself.
RadioButton *choice(QWidget *parent, const QString &objectName, int minimumWidth)
{
    auto *button = named(new RadioButton(parent), objectName);
    button->setMinimumSize(minimumWidth, ChoiceHeight);
    button->setStyleSheet(QString());
    return button;
}

RadioButton *choice(QWidget *parent, const char *objectName, int minimumWidth)
{
    return choice(parent, name(objectName), minimumWidth);
}

QFrame *separator(QWidget *parent, const char *objectName, int x, int y, int minimumWidth)
{
    auto *line = named(new QFrame(parent), name(objectName));
    line->setGeometry(x, y, SeparatorWidth, SeparatorHeight);
    if (minimumWidth > 0)
        line->setMinimumSize(minimumWidth, SeparatorHeight);
    line->setStyleSheet(QString::fromLatin1(SeparatorStyle));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QCheckBox *scaleSwitch(QWidget *parent, const char *objectName)
{
    auto *box = named(new QCheckBox(parent), name(objectName));
    box->setMinimumSize(SwitchMinimumWidth, SwitchMinimumHeight);
    box->setStyleSheet(QString::fromLatin1(SwitchStyle));
    return box;
}

// The allowed numbers are not set here: WinIECSetting gives each edit its validator after setupUi.
LineEdit *rangeEdit(QWidget *parent, const char *objectName)
{
    auto *edit = named(new LineEdit(parent), name(objectName));
    edit->setMinimumSize(EditMinimumWidth, EditMinimumHeight);
    edit->setStyleSheet(QString::fromLatin1(EditStyle));
    edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return edit;
}

QFrame *styledFrame(QWidget *parent, const char *objectName, QFrame::Shape shape)
{
    auto *frame = named(new QFrame(parent), name(objectName));
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}


// One choice button to create: its object name and minimum width. Its place in the list decides
// its place in the row and its index in ChoiceRow::choices.
struct ChoiceSpec
{
    const char *objectName;
    int minimumWidth;
};

// One row of a Form page: its caption and choice buttons side by side.
struct ChoiceRow
{
    // Plain pointers: the widgets belong to their Qt parents, so a ChoiceRow can be dropped once
    // its pointers are copied to members.
    QWidget *container;
    QHBoxLayout *layout;
    QLabel *caption;
    std::vector<RadioButton *> choices;
};

// Builds a row from left to right, caption first. All its buttons get the container as parent, and
// radio buttons of one parent exclude each other, so these rows need no button group.
ChoiceRow choiceRow(QWidget *parent, const char *containerName, const QRect &geometry, const char *layoutName,
                    bool unconstrained, const char *captionName, const char *captionStyle,
                    std::initializer_list<ChoiceSpec> choices)
{
    ChoiceRow row;
    row.container = container(parent, containerName, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    row.layout = rowLayout(row.container, layoutName, unconstrained);
    row.caption = caption(row.container, captionName, captionStyle);
    row.layout->addWidget(row.caption);
    for (const ChoiceSpec &spec : choices) {
        row.choices.push_back(choice(row.container, spec.objectName, spec.minimumWidth));
        row.layout->addWidget(row.choices.back());
    }
    return row;
}

// The graph rows of a Form page: vertical scale and graticule, named with
// the page's prefix ("" or "IEC").
struct GraphGrid
{
    QLabel *verticalScale;
    RadioButton *linear;
    RadioButton *log;
    QLabel *graticule;
    RadioButton *scale;
    RadioButton *grid;
    RadioButton *none;
};

// Builds two rows, scale in row 0 and graticule in row 1, with the captions in column 0. The five
// buttons share one parent and would all exclude each other; setupItemTab separates the two rows
// with button groups.
GraphGrid graphGrid(QWidget *row, QGridLayout *layout, const QString &prefix)
{
    // Composes the object names: with prefix "IEC" the suffix "VerticalScale" gives
    // label_IECVerticalScale, with an empty prefix label_VerticalScale.
    const auto label = [row, &prefix](const char *suffix) {
        return caption(row, QStringLiteral("label_") + prefix + QLatin1String(suffix), SubCaptionStyle);
    };
    const auto button = [row, &prefix](const char *suffix) {
        return choice(row, QStringLiteral("btn_") + prefix + QLatin1String(suffix), ShortChoiceWidth);
    };
    // The entries must follow the order of GraphGrid's fields. A braced list is evaluated from
    // left to right, so the widgets are also created in this order, which sets the default tab
    // order.
    GraphGrid grid{label("VerticalScale"), button("Linear"),          button("Log"),          label("Graticule"),
                   button("GraticuleScale"), button("GraticuleGrid"), button("GraticuleNone")};
    layout->addWidget(grid.verticalScale, 0, 0);
    layout->addWidget(grid.linear, 0, 1);
    layout->addWidget(grid.log, 0, 2);
    layout->addWidget(grid.graticule, 1, 0);
    layout->addWidget(grid.scale, 1, 1);
    layout->addWidget(grid.grid, 1, 2);
    layout->addWidget(grid.none, 1, 3);
    return grid;
}

// The scale-value row of a Form page under its section caption.
void scaleRow(QGridLayout *layout, QLabel *sectionCaption, QLabel *scaleCaption, QCheckBox *scaleSwitch,
              QSpacerItem *spacer)
{
    // The section caption has row 0 to itself. In row 1 the spacer in column 2 takes the spare
    // width, so the switch stays next to its caption.
    layout->addWidget(sectionCaption, 0, 0);
    layout->addWidget(scaleCaption, 1, 0);
    layout->addWidget(scaleSwitch, 1, 1);
    layout->addItem(spacer, 1, 2);
}

} // namespace

// Creates the widgets and fills the members, so it must run before any of them is used, and once
// for each form, as a second layout cannot be installed on the same widget.
void Ui_WinIECSetting::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(name(Context));
    verticalLayout = named(new QVBoxLayout(form), name("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    tabWidget = named(new TabWidget(form), name("tabWidget"));

    // Created without a parent: addTab below hands the page to the tab widget, as addWidget does
    // with the pages of the stack.
    tab_Form = named(new QWidget, name("tab_Form"));
    verticalLayout_3 = named(new QVBoxLayout(tab_Form), name("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    stackedWidget = named(new QStackedWidget(tab_Form), name("stackedWidget"));
    page_None = named(new QWidget, name("page_None"));
    frame_Form = styledFrame(page_None, "frame_Form", QFrame::StyledPanel);
    frame_Form->setGeometry(0, 0, FrameWidth, FrameHeight);
    frame_Form->setMinimumSize(FrameMinimumWidth, FrameHeight);
    setupPageNone();
    stackedWidget->addWidget(page_None);
    page_IEC = named(new QWidget, name("page_IEC"));
    frame_Form_IEC = styledFrame(page_IEC, "frame_Form_IEC", QFrame::NoFrame);
    frame_Form_IEC->setGeometry(0, 0, FrameWidth, FrameHeight);
    frame_Form_IEC->setMinimumSize(FrameMinimumWidth, FrameHeight);
    setupPageIec();
    stackedWidget->addWidget(page_IEC);
    verticalLayout_3->addWidget(stackedWidget);
    tabWidget->addTab(tab_Form, QString());

    tab_Item = named(new QWidget, name("tab_Item"));
    verticalLayout_2 = named(new QVBoxLayout(tab_Item), name("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    // The item grid is taller than the tab at the panel's fixed size: it scrolls.
    scrollArea_Item = named(new ScrollArea(tab_Item), name("scrollArea_Item"));
    scrollArea_Item->setFrameShape(QFrame::NoFrame);
    // The frame follows the size of the viewport but does not go below its minimum size, so the
    // minimum height is what makes the area scroll.
    scrollArea_Item->setWidgetResizable(true);
    // Rows wider than the area are cut at the right edge, not scrolled to.
    scrollArea_Item->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frame_Item = styledFrame(scrollArea_Item, "frame_Item", QFrame::NoFrame);
    // The last section starts at 266 and is 190 high, so the contents end at 456 and 466 leaves
    // ten pixels below.
    frame_Item->setMinimumSize(0, ItemFrameHeight);
    // Runs after both Form pages, whose graph buttons it groups and whose literal texts it sets;
    // earlier, those members would not point at buttons yet.
    setupItemTab(form);
    scrollArea_Item->setWidget(frame_Item);
    verticalLayout_2->addWidget(scrollArea_Item);
    tabWidget->addTab(tab_Item, QString());
    verticalLayout->addWidget(tabWidget);

    // Comes after the building steps, since it writes to labels, buttons and tabs of all pages.
    retranslateUi(form);
    tabWidget->setCurrentIndex(0);
    stackedWidget->setCurrentIndex(0);
}

// Lays out the page shown while the IEC standard is not chosen. Rows stand at fixed heights, so
// hiding one does not draw up the ones beneath it; widget_DisplaySetting is therefore moved by
// WinIECSetting::updateVisibility.
void Ui_WinIECSetting::setupPageNone()
{
    QWidget *frame = frame_Form;
    // choices[0] and choices[1] follow the order of this list; reordering it would put the wrong
    // buttons into the members.
    const ChoiceRow standard =
        choiceRow(frame, "layoutWidget_27", {10, 10, 325, 26}, "horizontalLayout_Standard", true, "label_Standard",
                  RepeatedCaptionStyle, {{"btn_StandardNone", ShortChoiceWidth}, {"btn_StandardIEC", WideChoiceWidth}});
    layoutWidget_27 = standard.container;
    horizontalLayout_Standard = standard.layout;
    label_Standard = standard.caption;
    btn_StandardNone = standard.choices[0];
    btn_StandardIEC = standard.choices[1];
    addSpacer(horizontalLayout_Standard, QSizePolicy::Ignored);
    line_Standard = separator(frame, "line_Standard", 10, 43, NonePageSeparatorMinimum);

    // Caption and buttons need at least 123 + 4 * 119 = 599 of the 637 pixels, which leaves 38 for
    // the gaps.
    const ChoiceRow format = choiceRow(frame, "layoutWidget_28", {10, 50, 637, 26}, "horizontalLayout_DisplayFormat", true,
                                       "label_DisplayFormat", CaptionStyle,
                                       {{"btn_AllView", FormatChoiceWidth},
                                        {"btn_PowerSpectrum", FormatChoiceWidth},
                                        {"btn_InterHarSubGroup", FormatChoiceWidth},
                                        {"btn_InterHarState", FormatChoiceWidth}});
    layoutWidget_28 = format.container;
    horizontalLayout_DisplayFormat = format.layout;
    label_DisplayFormat = format.caption;
    btn_AllView = format.choices[0];
    btn_PowerSpectrum = format.choices[1];
    btn_InterHarSubGroup = format.choices[2];
    btn_InterHarState = format.choices[3];
    line_DisplaySetting = separator(frame, "line_DisplaySetting", 10, 83, NonePageSeparatorMinimum);

    // Range caption and two edits in three grid rows. Only this page has them, so they have no
    // twin to keep in step.
    layoutWidget_12 = container(frame, "layoutWidget_12", 10, 90, 313, 87);
    gridLayout_5 = gridRows(layoutWidget_12, "gridLayout_5");
    label_Range = caption(layoutWidget_12, "label_Range", CaptionStyle);
    gridLayout_5->addWidget(label_Range, 0, 0);
    label_StartPos = caption(layoutWidget_12, "label_StartPos", SubCaptionStyle);
    gridLayout_5->addWidget(label_StartPos, 1, 0);
    lineEdit_StartPos = rangeEdit(layoutWidget_12, "lineEdit_StartPos");
    gridLayout_5->addWidget(lineEdit_StartPos, 1, 1);
    label_EndPos = caption(layoutWidget_12, "label_EndPos", SubCaptionStyle);
    gridLayout_5->addWidget(label_EndPos, 2, 0);
    lineEdit_EndPos = rangeEdit(layoutWidget_12, "lineEdit_EndPos");
    gridLayout_5->addWidget(lineEdit_EndPos, 2, 1);
    line_Range = separator(frame, "line_Range", 10, 181, NonePageSeparatorMinimum);

    const ChoiceRow frequency =
        choiceRow(frame, "layoutWidget_30", {10, 190, 311, 26}, "horizontalLayout_Frequency", true, "label_Frequency",
                  CaptionStyle, {{"btn_50Hz", ShortChoiceWidth}, {"btn_60Hz", ShortChoiceWidth}});
    layoutWidget_30 = frequency.container;
    horizontalLayout_Frequency = frequency.layout;
    label_Frequency = frequency.caption;
    btn_50Hz = frequency.choices[0];
    btn_60Hz = frequency.choices[1];
    addSpacer(horizontalLayout_Frequency, QSizePolicy::Expanding);

    // Holds the separator together with its row, so hiding this one widget removes both.
    widget_HrmList = container(frame, "widget_HrmList", 10, 221, 651, 40);
    line_Frequency = separator(widget_HrmList, "line_Frequency", 0, 0, NonePageSeparatorMinimum);
    const ChoiceRow hrmList = choiceRow(widget_HrmList, "layoutWidget_31", {0, 10, 341, 26}, "horizontalLayout_HrmList",
                                        true, "label_HrmList", CaptionStyle,
                                        {{"btn_HrmListNone", ShortChoiceWidth}, {"btn_HrmListIEC", ShortChoiceWidth}});
    layoutWidget_31 = hrmList.container;
    horizontalLayout_HrmList = hrmList.layout;
    label_HrmList = hrmList.caption;
    btn_HrmListNone = hrmList.choices[0];
    btn_HrmListIEC = hrmList.choices[1];
    addSpacer(horizontalLayout_HrmList, QSizePolicy::Expanding);

    // A starting position only; the panel moves the section with the display format. The contents
    // end at 70 + 62 = 132, so at 261 they reach 393 of the frame's 394 pixels.
    widget_DisplaySetting = container(frame, "widget_DisplaySetting", 10, 261, 661, 141);
    line_HrmList = separator(widget_DisplaySetting, "line_HrmList", 0, 3, NonePageSeparatorMinimum);
    layoutWidget_10 = container(widget_DisplaySetting, "layoutWidget_10", 0, 10, 355, 55);
    gridLayout = gridRows(layoutWidget_10, "gridLayout");
    label_DisplaySetting = caption(layoutWidget_10, "label_DisplaySetting", CaptionStyle);
    label_ScaleValue = caption(layoutWidget_10, "label_ScaleValue", SubCaptionStyle);
    checkBox_ScaleValue = scaleSwitch(layoutWidget_10, "checkBox_ScaleValue");
    spacers.push_back(new QSpacerItem(223, 22, QSizePolicy::Expanding, QSizePolicy::Minimum));
    scaleRow(gridLayout, label_DisplaySetting, label_ScaleValue, checkBox_ScaleValue, spacers.back());

    layoutWidget_11 = container(widget_DisplaySetting, "layoutWidget_11", 0, 70, 362, 62);
    gridLayout_2 = gridRows(layoutWidget_11, "gridLayout_2");
    const GraphGrid graph = graphGrid(layoutWidget_11, gridLayout_2, QString());
    label_VerticalScale = graph.verticalScale;
    btn_Linear = graph.linear;
    btn_Log = graph.log;
    label_Graticule = graph.graticule;
    btn_GraticuleScale = graph.scale;
    btn_GraticuleGrid = graph.grid;
    btn_GraticuleNone = graph.none;
}

// Lays out the page for the IEC standard with the twins of the other page's standard, format,
// frequency and graph choices. It adds the class row and has neither range nor harmonic list.
void Ui_WinIECSetting::setupPageIec()
{
    QWidget *frame = frame_Form_IEC;
    const ChoiceRow standard = choiceRow(
        frame, "layoutWidget_33", {10, 10, 325, 26}, "horizontalLayout_IECStandard", true, "label_IECStandard",
        CaptionStyle, {{"btn_IECStandardNone", ShortChoiceWidth}, {"btn_IECStandardIEC", WideChoiceWidth}});
    layoutWidget_33 = standard.container;
    horizontalLayout_IECStandard = standard.layout;
    label_IECStandard = standard.caption;
    btn_IECStandardNone = standard.choices[0];
    btn_IECStandardIEC = standard.choices[1];
    addSpacer(horizontalLayout_IECStandard, QSizePolicy::Ignored);
    line_IECStandard = separator(frame, "line_IECStandard", 10, 43, IecPageSeparatorMinimum);

    // The order matches the four formats of page_None, and WinIECSetting pairs the buttons
    // accordingly: btn_IECGraphView is the twin of btn_PowerSpectrum.
    const ChoiceRow format =
        choiceRow(frame, "layoutWidget_34", {10, 50, 637, 26}, "horizontalLayout_IECDisplayFormat", true,
                  "label_IECDisplayFormat", CaptionStyle,
                  {{"btn_IECAllView", FormatChoiceWidth},
                   {"btn_IECGraphView", FormatChoiceWidth},
                   {"btn_IECListView", FormatChoiceWidth},
                   {"btn_IECStateView", FormatChoiceWidth}});
    layoutWidget_34 = format.container;
    horizontalLayout_IECDisplayFormat = format.layout;
    label_IECDisplayFormat = format.caption;
    btn_IECAllView = format.choices[0];
    btn_IECGraphView = format.choices[1];
    btn_IECListView = format.choices[2];
    btn_IECStateView = format.choices[3];
    line_IECDisplaySetting = separator(frame, "line_IECDisplaySetting", 10, 83, IecPageSeparatorMinimum);

    // The class row alone keeps the layout's default size constraint.
    const ChoiceRow classes = choiceRow(frame, "layoutWidget_36", {10, 90, 520, 26}, "horizontalLayout_IECClass", false,
                                        "label_Class", CaptionStyle,
                                        {{"btn_ClassA", ShortChoiceWidth},
                                         {"btn_ClassB", ShortChoiceWidth},
                                         {"btn_ClassC1", ShortChoiceWidth},
                                         {"btn_ClassC2", ShortChoiceWidth},
                                         {"btn_ClassD", ShortChoiceWidth}});
    layoutWidget_36 = classes.container;
    horizontalLayout_IECClass = classes.layout;
    label_Class = classes.caption;
    btn_ClassA = classes.choices[0];
    btn_ClassB = classes.choices[1];
    btn_ClassC1 = classes.choices[2];
    btn_ClassC2 = classes.choices[3];
    btn_ClassD = classes.choices[4];
    line_IECClass = separator(frame, "line_IECClass", 10, 123, IecPageSeparatorMinimum);

    const ChoiceRow frequency = choiceRow(
        frame, "layoutWidget_35", {10, 130, 292, 26}, "horizontalLayout_IECFrequency", true, "label_IECFrequency",
        CaptionStyle, {{"btn_IEC50Hz", ShortChoiceWidth}, {"btn_IEC60Hz", ShortChoiceWidth}});
    layoutWidget_35 = frequency.container;
    horizontalLayout_IECFrequency = frequency.layout;
    label_IECFrequency = frequency.caption;
    btn_IEC50Hz = frequency.choices[0];
    btn_IEC60Hz = frequency.choices[1];
    addSpacer(horizontalLayout_IECFrequency, QSizePolicy::Expanding);

    // The last section of the page, so hiding it leaves no gap and nothing has to move.
    widget_IECDisplaySetting = container(frame, "widget_IECDisplaySetting", 10, 160, 651, 141);
    line_IECFrequency = separator(widget_IECDisplaySetting, "line_IECFrequency", 0, 3, IecPageSeparatorMinimum);
    layoutWidget_13 = container(widget_IECDisplaySetting, "layoutWidget_13", 1, 10, 355, 56);
    gridLayout_3 = gridRows(layoutWidget_13, "gridLayout_3");
    label_IECDisplaySetting = caption(layoutWidget_13, "label_IECDisplaySetting", PrimaryCaptionStyle);
    label_IECScaleValue = caption(layoutWidget_13, "label_IECScaleValue", SubCaptionStyle);
    checkBox_IECScaleValue = scaleSwitch(layoutWidget_13, "checkBox_IECScaleValue");
    spacers.push_back(new QSpacerItem(223, 19, QSizePolicy::Expanding, QSizePolicy::Minimum));
    scaleRow(gridLayout_3, label_IECDisplaySetting, label_IECScaleValue, checkBox_IECScaleValue,
             spacers.back());

    layoutWidget_14 = container(widget_IECDisplaySetting, "layoutWidget_14", 0, 70, 362, 59);
    gridLayout_4 = gridRows(layoutWidget_14, "gridLayout_4");
    const GraphGrid graph = graphGrid(layoutWidget_14, gridLayout_4, QStringLiteral("IEC"));
    label_IECVerticalScale = graph.verticalScale;
    btn_IECLinear = graph.linear;
    btn_IECLog = graph.log;
    label_IECGraticule = graph.graticule;
    btn_IECGraticuleScale = graph.scale;
    btn_IECGraticuleGrid = graph.grid;
    btn_IECGraticuleNone = graph.none;
}

// Appends to the end of the row, so it has to be called after the buttons are in. The spacer takes
// the spare width and holds caption and buttons to the left.
void Ui_WinIECSetting::addSpacer(QHBoxLayout *row, QSizePolicy::Policy policy)
{
    spacers.push_back(new QSpacerItem(SpacerWidth, SpacerHeight, policy, QSizePolicy::Minimum));
    row->addItem(spacers.back());
}

// Builds five sections one below another, starting at 12, 78, 154, 230 and 266. It then groups the
// graph buttons of both Form pages and sets the literal texts. The form is passed in only to be
// the parent of the button groups.
void Ui_WinIECSetting::setupItemTab(QWidget *form)
{
    QWidget *frame = frame_Item;
    // Adds a vertical spacer in row 2, below the two button rows, which keeps them at the top. The
    // height constant serves as width here and the other way round, giving a spacer of 20 by 40.
    const auto rowSpacer = [this](QGridLayout *layout) {
        spacers.push_back(new QSpacerItem(SpacerHeight, SpacerWidth, QSizePolicy::Minimum, QSizePolicy::Expanding));
        layout->addItem(spacers.back(), 2, 0);
    };

    widget_HrmGroup = container(frame, "widget_HrmGroup", 12, 12, ItemRowWidth, 60);
    widget_HrmGroup->setMinimumSize(ItemRowWidth, 60);
    // Larger than the 660 by 60 section, which clips it. The right margin of 50 keeps the columns
    // within 707 - 50 = 657 pixels.
    layoutWidget_39 = container(widget_HrmGroup, "layoutWidget_39", 0, 0, 707, 89);
    gridLayout_HrmGroup = gridRows(layoutWidget_39, "gridLayout_HrmGroup");
    gridLayout_HrmGroup->setContentsMargins(0, 0, 50, 0);
    label_HrmGroup = caption(layoutWidget_39, "label_HrmGroup", RepeatedCaptionStyle);
    gridLayout_HrmGroup->addWidget(label_HrmGroup, 0, 0);
    for (int e = 0; e < ElementCount; ++e) {
        const int width = e == ElementCount - 1 ? LastItemChoiceWidth : ItemChoiceWidth;
        btn_U[e] = choice(layoutWidget_39, QStringLiteral("btn_U%1").arg(e + 1), width);
        gridLayout_HrmGroup->addWidget(btn_U[e], 0, e + 1);
        btn_I[e] = choice(layoutWidget_39, QStringLiteral("btn_I%1").arg(e + 1), width);
        gridLayout_HrmGroup->addWidget(btn_I[e], 1, e + 1);
    }
    rowSpacer(gridLayout_HrmGroup);

    widget_PowerSpectrum = container(frame, "widget_PowerSpectrum", 12, 78, ItemRowWidth, 70);
    widget_PowerSpectrum->setMinimumSize(ItemRowWidth, 70);
    line_PowerSpectrum = separator(widget_PowerSpectrum, "line_PowerSpectrum", 0, 0, IecPageSeparatorMinimum);
    // The container is far wider than the section, but a right margin of 2000 leaves 2652 - 2000 =
    // 652 pixels for the columns. Changing one number without the other would spread or squeeze
    // the buttons.
    layoutWidget_38 = container(widget_PowerSpectrum, "layoutWidget_38", 0, 10, 2652, 82);
    gridLayout_PowerSpectrum = gridRows(layoutWidget_38, "gridLayout_PowerSpectrum");
    gridLayout_PowerSpectrum->setContentsMargins(0, 0, 2000, 0);
    label_PowerSpectrum = caption(layoutWidget_38, "label_PowerSpectrum", RepeatedCaptionStyle);
    gridLayout_PowerSpectrum->addWidget(label_PowerSpectrum, 0, 0);
    // Same arrangement as above, with P in row 0 and Q in row 1, and a separate parent, so this
    // choice does not disturb the U/I one.
    for (int e = 0; e < ElementCount; ++e) {
        btn_P[e] = choice(layoutWidget_38, QStringLiteral("btn_P%1").arg(e + 1), ItemChoiceWidth);
        gridLayout_PowerSpectrum->addWidget(btn_P[e], 0, e + 1);
        btn_Q[e] = choice(layoutWidget_38, QStringLiteral("btn_Q%1").arg(e + 1), ItemChoiceWidth);
        gridLayout_PowerSpectrum->addWidget(btn_Q[e], 1, e + 1);
    }
    rowSpacer(gridLayout_PowerSpectrum);

    widget = container(frame, "widget", 12, 154, 651, 71);
    widget->setMinimumSize(0, 40);
    line = separator(widget, "line", 0, 0, 0);
    layoutWidget1 = container(widget, "layoutWidget1", 1, 12, 609, 56);
    gridLayout_9 = gridRows(layoutWidget1, "gridLayout_9");
    label_PrintObject = caption(layoutWidget1, "label_PrintObject", RepeatedCaptionStyle);
    gridLayout_9->addWidget(label_PrintObject, 0, 0);
    // Column 2 stays empty: the boxes sit in columns 1, 3, 4 and 5 of two rows.
    const int elementColumns[] = {1, 3, 4, 5};
    // e / 4 gives the row and e % 4 the entry of elementColumns: element 6 has e = 5, so row 1 and
    // column 3. These are check boxes, so several may be ticked at once.
    for (int e = 0; e < ElementCount; ++e) {
        checkBox_E[e] = named(new CheckBox(layoutWidget1), QStringLiteral("checkBox_E%1").arg(e + 1));
        const bool wide = e == 6 || e == 7;
        checkBox_E[e]->setMinimumSize(wide ? WideElementBoxWidth : ShortChoiceWidth, ChoiceHeight);
        gridLayout_9->addWidget(checkBox_E[e], e / 4, elementColumns[e % 4]);
    }
    line->raise();

    widget_No = container(frame, "widget_No", 12, 230, 650, 30);
    widget_No->setMinimumSize(0, 30);
    label_No = caption(widget_No, "label_No", RepeatedCaptionStyle);
    label_No->setGeometry(0, 10, CaptionWidth, CaptionHeight);
    comboBox_No = named(new ComboBox(widget_No), name("comboBox_No"));
    comboBox_No->setGeometry(130, 10, 170, 19);
    comboBox_No->setMinimumSize(170, 19);
    // Entries read 1 to 16 while their indexes run from 0 to 15, and the index is what
    // WinIECSetting stores: entry 3 is item number 2 in the module.
    for (int item = 1; item <= ItemCount; ++item)
        comboBox_No->addItem(QString::number(item));
    line_No = separator(widget_No, "line_No", 0, 0, 0);

    widget_Function = container(frame, "widget_Function", 12, 266, 650, 190);
    widget_Function->setMinimumSize(0, 190);
    layoutWidget = container(widget_Function, "layoutWidget", 0, 10, 641, 161);
    gridLayout_6 = gridRows(layoutWidget, "gridLayout_6");
    label_Function = caption(layoutWidget, "label_Function", RepeatedCaptionStyle);
    gridLayout_6->addWidget(label_Function, 0, 0);
    functionBtnGroup = named(new QButtonGroup(form), name("functionBtnGroup"));
    for (int k = 0; k < FunctionCount; ++k) {
        // FunctionCodes and FunctionTexts are parallel arrays: entry k of one belongs to entry k
        // of the other. The code goes into the object name, from which WinIECSetting reads it back
        // after a click.
        const QString objectName = QString::fromLatin1(FunctionButtonPrefix) + QString::number(FunctionCodes[k]);
        btn_Function[k] = choice(layoutWidget, objectName, FunctionChoiceWidth);
        btn_Function[k]->setText(QString::fromUtf8(FunctionTexts[k]));
        // Seven buttons to a row, with column 0 left to the caption: k = 8 gives row 1 and column
        // 8 % 7 + 1 = 2.
        gridLayout_6->addWidget(btn_Function[k], k / FunctionColumns, k % FunctionColumns + 1);
        // Added without an id, so the group assigns negative ones, which say nothing of the
        // function.
        functionBtnGroup->addButton(btn_Function[k]);
    }
    line_Function = separator(widget_Function, "line_Function", 0, 0, 0);
    layoutWidget->raise();

    // The form owns the groups. A button in a group is exclusive within that group and no longer
    // among its siblings.
    const auto group = [form](const char *objectName, std::initializer_list<RadioButton *> members) {
        auto *buttonGroup = named(new QButtonGroup(form), name(objectName));
        for (RadioButton *member : members)
            buttonGroup->addButton(member);
        return buttonGroup;
    };
    // Without these groups, choosing Log would uncheck the chosen graticule, as all five graph
    // buttons of a page lie in one container.
    verticalScaleNoBtnGroup = group("verticalScaleNoBtnGroup", {btn_Linear, btn_Log});
    graticuleNoBtnGroup = group("graticuleNoBtnGroup", {btn_GraticuleScale, btn_GraticuleGrid, btn_GraticuleNone});
    verticalIECBtnGroup = group("verticalIECBtnGroup", {btn_IECLinear, btn_IECLog});
    graticuleIECBtnGroup =
        group("graticuleIECBtnGroup", {btn_IECGraticuleScale, btn_IECGraticuleGrid, btn_IECGraticuleNone});

    // Texts that stay as they are in every language.
    btn_StandardIEC->setText(QStringLiteral("IEC61000-3-2"));
    btn_IECStandardIEC->setText(QStringLiteral("IEC61000-3-2"));
    for (RadioButton *b : {btn_50Hz, btn_IEC50Hz})
        b->setText(QStringLiteral("50Hz"));
    for (RadioButton *b : {btn_60Hz, btn_IEC60Hz})
        b->setText(QStringLiteral("60Hz"));
    const std::pair<RadioButton *, const char *> classes[] = {
        {btn_ClassA, "A"}, {btn_ClassB, "B"}, {btn_ClassC1, "C1"}, {btn_ClassC2, "C2"}, {btn_ClassD, "D"}};
    for (const auto &entry : classes)
        entry.first->setText(QString::fromLatin1(entry.second));
    for (int e = 0; e < ElementCount; ++e) {
        btn_U[e]->setText(QStringLiteral("U%1").arg(e + 1));
        btn_I[e]->setText(QStringLiteral("I%1").arg(e + 1));
        btn_P[e]->setText(QStringLiteral("P%1").arg(e + 1));
        btn_Q[e]->setText(QStringLiteral("Q%1").arg(e + 1));
    }
}

// Writes the texts that depend on the language and can run any number of times; it creates nothing
// and leaves checks and range numbers alone. The members must all be set, as none is tested for
// null.
void Ui_WinIECSetting::retranslateUi(QWidget *form)
{
    Q_UNUSED(form)
    const std::pair<QLabel *, const char *> captions[] = {
        {label_Standard, "Standard"},
        {label_DisplayFormat, "Display Format"},
        {label_Range, "Range"},
        {label_StartPos, "    Start Pos"},
        {label_EndPos, "    End Pos"},
        {label_Frequency, "Frequency"},
        {label_HrmList, "Hrm List"},
        {label_DisplaySetting, "Display Setting"},
        {label_ScaleValue, "    Scale Value"},
        {label_VerticalScale, "    Vertical Scale"},
        {label_Graticule, "    Graticule"},
        {label_IECStandard, "Standard"},
        {label_IECDisplayFormat, "Display Format"},
        {label_Class, "Class"},
        {label_IECFrequency, "Frequency"},
        {label_IECDisplaySetting, "Display Setting"},
        {label_IECScaleValue, "    Scale Value"},
        {label_IECVerticalScale, "    Vertical Scale"},
        {label_IECGraticule, "    Graticule"},
        {label_HrmGroup, "Hrm Group"},
        {label_PowerSpectrum, "Power Spectrum"},
        {label_PrintObject, "Print Object"},
        {label_No, "Item No"},
        {label_Function, "Item Function"},
    };
    // The whole source string is the key of the lookup, leading blanks included; altering it here
    // loses its translation.
    for (const auto &entry : captions)
        entry.first->setText(tr(entry.second));
    const std::pair<RadioButton *, const char *> choices[] = {
        {btn_StandardNone, "None"},
        {btn_AllView, "All View"},
        {btn_PowerSpectrum, "Power\nSpectrum"},
        {btn_InterHarSubGroup, "Hrm/InterHrm\nSub Group"},
        {btn_InterHarState, "Hrm/InterHrm\nState"},
        {btn_HrmListNone, "All"},
        {btn_HrmListIEC, "Higher Hrm"},
        {btn_Linear, "Linear"},
        {btn_Log, "Log"},
        {btn_GraticuleScale, "Scale"},
        {btn_GraticuleGrid, "Grid"},
        {btn_GraticuleNone, "None"},
        {btn_IECStandardNone, "None"},
        {btn_IECAllView, "All View"},
        {btn_IECGraphView, "Graph View"},
        {btn_IECListView, "List View"},
        {btn_IECStateView, "State View"},
        {btn_IECLinear, "Linear"},
        {btn_IECLog, "Log"},
        {btn_IECGraticuleScale, "Scale"},
        {btn_IECGraticuleGrid, "Grid"},
        {btn_IECGraticuleNone, "None"},
    };
    // Equal source texts share one translation: "None" of the standard and "None" of the graticule
    // cannot differ.
    for (const auto &entry : choices)
        entry.first->setText(tr(entry.second));
    const char *const elementTexts[ElementCount] = {"Element1", "Element2", "Element3", "Element4",
                                                    "Element5", "Element6", "Element7", "Element8"};
    for (int e = 0; e < ElementCount; ++e)
        checkBox_E[e]->setText(tr(elementTexts[e]));
    checkBox_ScaleValue->setText(QString());
    checkBox_IECScaleValue->setText(QString());
    // Looks up the index by page, so the titles stay right if the tabs change order. Both pages
    // must have been added before.
    tabWidget->setTabText(tabWidget->indexOf(tab_Form), tr("Form"));
    tabWidget->setTabText(tabWidget->indexOf(tab_Item), tr("Item"));
}
