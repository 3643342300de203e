#include "WinIECSettingForm.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "LineEdits.h"
#include "TabWidgets.h"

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

constexpr const char *Context = "WinIECSetting";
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
constexpr int FrameMinimumWidth = 655;
constexpr int EditMinimumWidth = 179;
constexpr int EditMinimumHeight = 24;
constexpr int SwitchMinimumWidth = 109;
constexpr int SwitchMinimumHeight = 23;
constexpr int SpacerWidth = 40;
constexpr int SpacerHeight = 20;
constexpr int FunctionColumns = 7;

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
constexpr const char *SwitchStyle = "QCheckBox{\n\tmin-height:23px;\n\tmin-width:109px;\n}\n"
                                    "QCheckBox::indicator:unchecked{image: url(:/iec/Switch_OFF.png);}\n"
                                    "QCheckBox::indicator:checked{image: url(:/iec/Switch_ON.png);}";
constexpr const char *EditStyle = "QLineEdit{border-image: url(:/iec/Lineedit.png);}";
constexpr const char *SeparatorStyle = "border-image: url(:/iec/Line.png);";

// The function buttons' literal texts, in the order of their codes.
const char *const FunctionTexts[Ui_WinIECSetting::FunctionCount] = {
    "PLL",    "Urms",   "Irms",   "Umn",    "Imn",    "Udc",  "Idc",  "Uac",  "Iac",  "Urmn", "Irmn", "P",
    "S",      "Q",      "\u03bb", "\u03c6", "FreqU",  "FreqI", "U+peak", "I+peak", "U-peak", "I-peak", "P+peak",
    "P-peak", "CfU",    "CfI",    "Pc",     "Uthd",   "Ithd", "Pthd", "Uthf", "Ithf", "Utif", "Itif", "Freq"};

QString tr(const char *text)
{
    return QCoreApplication::translate(Context, text);
}

QString name(const char *objectName)
{
    return QString::fromLatin1(objectName);
}

template <class T>
T *named(T *object, const QString &objectName)
{
    object->setObjectName(objectName);
    return object;
}

QWidget *container(QWidget *parent, const char *objectName, int x, int y, int width, int height)
{
    auto *widget = named(new QWidget(parent), name(objectName));
    widget->setGeometry(x, y, width, height);
    return widget;
}

QHBoxLayout *rowLayout(QWidget *row, const char *objectName, bool unconstrained = true)
{
    auto *layout = named(new QHBoxLayout(row), name(objectName));
    if (unconstrained)
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

QGridLayout *gridRows(QWidget *row, const char *objectName)
{
    auto *layout = named(new QGridLayout(row), name(objectName));
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

QLabel *caption(QWidget *parent, const char *objectName, const char *style)
{
    auto *label = named(new QLabel(parent), name(objectName));
    label->setMinimumSize(CaptionWidth, CaptionHeight);
    label->setMaximumHeight(CaptionHeight);
    label->setStyleSheet(QString::fromLatin1(style));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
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

} // namespace

void Ui_WinIECSetting::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(name(Context));
    verticalLayout = named(new QVBoxLayout(form), name("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    tabWidget = named(new TabWidget(form), name("tabWidget"));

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
    frame_Item = styledFrame(tab_Item, "frame_Item", QFrame::NoFrame);
    frame_Item->setMinimumSize(0, 0);
    setupItemTab(form);
    verticalLayout_2->addWidget(frame_Item);
    tabWidget->addTab(tab_Item, QString());
    verticalLayout->addWidget(tabWidget);

    retranslateUi(form);
    tabWidget->setCurrentIndex(0);
    stackedWidget->setCurrentIndex(0);
}

void Ui_WinIECSetting::setupPageNone()
{
    QWidget *frame = frame_Form;
    const auto spacer = [this](QHBoxLayout *layout, QSizePolicy::Policy policy) {
        spacers.push_back(new QSpacerItem(SpacerWidth, SpacerHeight, policy, QSizePolicy::Minimum));
        layout->addItem(spacers.back());
    };

    layoutWidget_27 = container(frame, "layoutWidget_27", 10, 10, 325, 26);
    horizontalLayout_Standard = rowLayout(layoutWidget_27, "horizontalLayout_Standard");
    label_Standard = caption(layoutWidget_27, "label_Standard", RepeatedCaptionStyle);
    btn_StandardNone = choice(layoutWidget_27, "btn_StandardNone", ShortChoiceWidth);
    btn_StandardIEC = choice(layoutWidget_27, "btn_StandardIEC", WideChoiceWidth);
    for (QWidget *w : {static_cast<QWidget *>(label_Standard), static_cast<QWidget *>(btn_StandardNone),
                       static_cast<QWidget *>(btn_StandardIEC)})
        horizontalLayout_Standard->addWidget(w);
    spacer(horizontalLayout_Standard, QSizePolicy::Ignored);
    line_Standard = separator(frame, "line_Standard", 10, 43, NonePageSeparatorMinimum);

    layoutWidget_28 = container(frame, "layoutWidget_28", 10, 50, 637, 26);
    horizontalLayout_DisplayFormat = rowLayout(layoutWidget_28, "horizontalLayout_DisplayFormat");
    label_DisplayFormat = caption(layoutWidget_28, "label_DisplayFormat", CaptionStyle);
    horizontalLayout_DisplayFormat->addWidget(label_DisplayFormat);
    btn_AllView = choice(layoutWidget_28, "btn_AllView", FormatChoiceWidth);
    btn_PowerSpectrum = choice(layoutWidget_28, "btn_PowerSpectrum", FormatChoiceWidth);
    btn_InterHarSubGroup = choice(layoutWidget_28, "btn_InterHarSubGroup", FormatChoiceWidth);
    btn_InterHarState = choice(layoutWidget_28, "btn_InterHarState", FormatChoiceWidth);
    for (RadioButton *b : {btn_AllView, btn_PowerSpectrum, btn_InterHarSubGroup, btn_InterHarState})
        horizontalLayout_DisplayFormat->addWidget(b);
    line_DisplaySetting = separator(frame, "line_DisplaySetting", 10, 83, NonePageSeparatorMinimum);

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

    layoutWidget_30 = container(frame, "layoutWidget_30", 10, 190, 311, 26);
    horizontalLayout_Frequency = rowLayout(layoutWidget_30, "horizontalLayout_Frequency");
    label_Frequency = caption(layoutWidget_30, "label_Frequency", CaptionStyle);
    btn_50Hz = choice(layoutWidget_30, "btn_50Hz", ShortChoiceWidth);
    btn_60Hz = choice(layoutWidget_30, "btn_60Hz", ShortChoiceWidth);
    horizontalLayout_Frequency->addWidget(label_Frequency);
    horizontalLayout_Frequency->addWidget(btn_50Hz);
    horizontalLayout_Frequency->addWidget(btn_60Hz);
    spacer(horizontalLayout_Frequency, QSizePolicy::Expanding);

    widget_HrmList = container(frame, "widget_HrmList", 10, 221, 651, 40);
    line_Frequency = separator(widget_HrmList, "line_Frequency", 0, 0, NonePageSeparatorMinimum);
    layoutWidget_31 = container(widget_HrmList, "layoutWidget_31", 0, 10, 341, 26);
    horizontalLayout_HrmList = rowLayout(layoutWidget_31, "horizontalLayout_HrmList");
    label_HrmList = caption(layoutWidget_31, "label_HrmList", CaptionStyle);
    btn_HrmListNone = choice(layoutWidget_31, "btn_HrmListNone", ShortChoiceWidth);
    btn_HrmListIEC = choice(layoutWidget_31, "btn_HrmListIEC", ShortChoiceWidth);
    horizontalLayout_HrmList->addWidget(label_HrmList);
    horizontalLayout_HrmList->addWidget(btn_HrmListNone);
    horizontalLayout_HrmList->addWidget(btn_HrmListIEC);
    spacer(horizontalLayout_HrmList, QSizePolicy::Expanding);

    widget_DisplaySetting = container(frame, "widget_DisplaySetting", 10, 261, 661, 141);
    line_HrmList = separator(widget_DisplaySetting, "line_HrmList", 0, 3, NonePageSeparatorMinimum);
    layoutWidget_10 = container(widget_DisplaySetting, "layoutWidget_10", 0, 10, 355, 55);
    gridLayout = gridRows(layoutWidget_10, "gridLayout");
    label_DisplaySetting = caption(layoutWidget_10, "label_DisplaySetting", CaptionStyle);
    gridLayout->addWidget(label_DisplaySetting, 0, 0);
    label_ScaleValue = caption(layoutWidget_10, "label_ScaleValue", SubCaptionStyle);
    gridLayout->addWidget(label_ScaleValue, 1, 0);
    checkBox_ScaleValue = scaleSwitch(layoutWidget_10, "checkBox_ScaleValue");
    gridLayout->addWidget(checkBox_ScaleValue, 1, 1);
    spacers.push_back(new QSpacerItem(223, 22, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addItem(spacers.back(), 1, 2);

    layoutWidget_11 = container(widget_DisplaySetting, "layoutWidget_11", 0, 70, 362, 62);
    gridLayout_2 = gridRows(layoutWidget_11, "gridLayout_2");
    label_VerticalScale = caption(layoutWidget_11, "label_VerticalScale", SubCaptionStyle);
    gridLayout_2->addWidget(label_VerticalScale, 0, 0);
    btn_Linear = choice(layoutWidget_11, "btn_Linear", ShortChoiceWidth);
    gridLayout_2->addWidget(btn_Linear, 0, 1);
    btn_Log = choice(layoutWidget_11, "btn_Log", ShortChoiceWidth);
    gridLayout_2->addWidget(btn_Log, 0, 2);
    label_Graticule = caption(layoutWidget_11, "label_Graticule", SubCaptionStyle);
    gridLayout_2->addWidget(label_Graticule, 1, 0);
    btn_GraticuleScale = choice(layoutWidget_11, "btn_GraticuleScale", ShortChoiceWidth);
    gridLayout_2->addWidget(btn_GraticuleScale, 1, 1);
    btn_GraticuleGrid = choice(layoutWidget_11, "btn_GraticuleGrid", ShortChoiceWidth);
    gridLayout_2->addWidget(btn_GraticuleGrid, 1, 2);
    btn_GraticuleNone = choice(layoutWidget_11, "btn_GraticuleNone", ShortChoiceWidth);
    gridLayout_2->addWidget(btn_GraticuleNone, 1, 3);
}

void Ui_WinIECSetting::setupPageIec()
{
    QWidget *frame = frame_Form_IEC;
    const auto spacer = [this](QHBoxLayout *layout, QSizePolicy::Policy policy) {
        spacers.push_back(new QSpacerItem(SpacerWidth, SpacerHeight, policy, QSizePolicy::Minimum));
        layout->addItem(spacers.back());
    };

    layoutWidget_33 = container(frame, "layoutWidget_33", 10, 10, 325, 26);
    horizontalLayout_IECStandard = rowLayout(layoutWidget_33, "horizontalLayout_IECStandard");
    label_IECStandard = caption(layoutWidget_33, "label_IECStandard", CaptionStyle);
    btn_IECStandardNone = choice(layoutWidget_33, "btn_IECStandardNone", ShortChoiceWidth);
    btn_IECStandardIEC = choice(layoutWidget_33, "btn_IECStandardIEC", WideChoiceWidth);
    horizontalLayout_IECStandard->addWidget(label_IECStandard);
    horizontalLayout_IECStandard->addWidget(btn_IECStandardNone);
    horizontalLayout_IECStandard->addWidget(btn_IECStandardIEC);
    spacer(horizontalLayout_IECStandard, QSizePolicy::Ignored);
    line_IECStandard = separator(frame, "line_IECStandard", 10, 43, IecPageSeparatorMinimum);

    layoutWidget_34 = container(frame, "layoutWidget_34", 10, 50, 637, 26);
    horizontalLayout_IECDisplayFormat = rowLayout(layoutWidget_34, "horizontalLayout_IECDisplayFormat");
    label_IECDisplayFormat = caption(layoutWidget_34, "label_IECDisplayFormat", CaptionStyle);
    horizontalLayout_IECDisplayFormat->addWidget(label_IECDisplayFormat);
    btn_IECAllView = choice(layoutWidget_34, "btn_IECAllView", FormatChoiceWidth);
    btn_IECGraphView = choice(layoutWidget_34, "btn_IECGraphView", FormatChoiceWidth);
    btn_IECListView = choice(layoutWidget_34, "btn_IECListView", FormatChoiceWidth);
    btn_IECStateView = choice(layoutWidget_34, "btn_IECStateView", FormatChoiceWidth);
    for (RadioButton *b : {btn_IECAllView, btn_IECGraphView, btn_IECListView, btn_IECStateView})
        horizontalLayout_IECDisplayFormat->addWidget(b);
    line_IECDisplaySetting = separator(frame, "line_IECDisplaySetting", 10, 83, IecPageSeparatorMinimum);

    layoutWidget_36 = container(frame, "layoutWidget_36", 10, 90, 520, 26);
    horizontalLayout_IECClass = rowLayout(layoutWidget_36, "horizontalLayout_IECClass", false);
    label_Class = caption(layoutWidget_36, "label_Class", CaptionStyle);
    horizontalLayout_IECClass->addWidget(label_Class);
    btn_ClassA = choice(layoutWidget_36, "btn_ClassA", ShortChoiceWidth);
    btn_ClassB = choice(layoutWidget_36, "btn_ClassB", ShortChoiceWidth);
    btn_ClassC1 = choice(layoutWidget_36, "btn_ClassC1", ShortChoiceWidth);
    btn_ClassC2 = choice(layoutWidget_36, "btn_ClassC2", ShortChoiceWidth);
    btn_ClassD = choice(layoutWidget_36, "btn_ClassD", ShortChoiceWidth);
    for (RadioButton *b : {btn_ClassA, btn_ClassB, btn_ClassC1, btn_ClassC2, btn_ClassD})
        horizontalLayout_IECClass->addWidget(b);
    line_IECClass = separator(frame, "line_IECClass", 10, 123, IecPageSeparatorMinimum);

    layoutWidget_35 = container(frame, "layoutWidget_35", 10, 130, 292, 26);
    horizontalLayout_IECFrequency = rowLayout(layoutWidget_35, "horizontalLayout_IECFrequency");
    label_IECFrequency = caption(layoutWidget_35, "label_IECFrequency", CaptionStyle);
    btn_IEC50Hz = choice(layoutWidget_35, "btn_IEC50Hz", ShortChoiceWidth);
    btn_IEC60Hz = choice(layoutWidget_35, "btn_IEC60Hz", ShortChoiceWidth);
    horizontalLayout_IECFrequency->addWidget(label_IECFrequency);
    horizontalLayout_IECFrequency->addWidget(btn_IEC50Hz);
    horizontalLayout_IECFrequency->addWidget(btn_IEC60Hz);
    spacer(horizontalLayout_IECFrequency, QSizePolicy::Expanding);

    widget_IECDisplaySetting = container(frame, "widget_IECDisplaySetting", 10, 160, 651, 141);
    line_IECFrequency = separator(widget_IECDisplaySetting, "line_IECFrequency", 0, 3, IecPageSeparatorMinimum);
    layoutWidget_13 = container(widget_IECDisplaySetting, "layoutWidget_13", 1, 10, 355, 56);
    gridLayout_3 = gridRows(layoutWidget_13, "gridLayout_3");
    label_IECDisplaySetting = caption(layoutWidget_13, "label_IECDisplaySetting", PrimaryCaptionStyle);
    gridLayout_3->addWidget(label_IECDisplaySetting, 0, 0);
    label_IECScaleValue = caption(layoutWidget_13, "label_IECScaleValue", SubCaptionStyle);
    gridLayout_3->addWidget(label_IECScaleValue, 1, 0);
    checkBox_IECScaleValue = scaleSwitch(layoutWidget_13, "checkBox_IECScaleValue");
    gridLayout_3->addWidget(checkBox_IECScaleValue, 1, 1);
    spacers.push_back(new QSpacerItem(223, 19, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout_3->addItem(spacers.back(), 1, 2);

    layoutWidget_14 = container(widget_IECDisplaySetting, "layoutWidget_14", 0, 70, 362, 59);
    gridLayout_4 = gridRows(layoutWidget_14, "gridLayout_4");
    label_IECVerticalScale = caption(layoutWidget_14, "label_IECVerticalScale", SubCaptionStyle);
    gridLayout_4->addWidget(label_IECVerticalScale, 0, 0);
    btn_IECLinear = choice(layoutWidget_14, "btn_IECLinear", ShortChoiceWidth);
    gridLayout_4->addWidget(btn_IECLinear, 0, 1);
    btn_IECLog = choice(layoutWidget_14, "btn_IECLog", ShortChoiceWidth);
    gridLayout_4->addWidget(btn_IECLog, 0, 2);
    label_IECGraticule = caption(layoutWidget_14, "label_IECGraticule", SubCaptionStyle);
    gridLayout_4->addWidget(label_IECGraticule, 1, 0);
    btn_IECGraticuleScale = choice(layoutWidget_14, "btn_IECGraticuleScale", ShortChoiceWidth);
    gridLayout_4->addWidget(btn_IECGraticuleScale, 1, 1);
    btn_IECGraticuleGrid = choice(layoutWidget_14, "btn_IECGraticuleGrid", ShortChoiceWidth);
    gridLayout_4->addWidget(btn_IECGraticuleGrid, 1, 2);
    btn_IECGraticuleNone = choice(layoutWidget_14, "btn_IECGraticuleNone", ShortChoiceWidth);
    gridLayout_4->addWidget(btn_IECGraticuleNone, 1, 3);
}

void Ui_WinIECSetting::setupItemTab(QWidget *form)
{
    QWidget *frame = frame_Item;
    const auto rowSpacer = [this](QGridLayout *layout) {
        spacers.push_back(new QSpacerItem(SpacerHeight, SpacerWidth, QSizePolicy::Minimum, QSizePolicy::Expanding));
        layout->addItem(spacers.back(), 2, 0);
    };

    widget_HrmGroup = container(frame, "widget_HrmGroup", 12, 12, 650, 60);
    widget_HrmGroup->setMinimumSize(650, 60);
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

    widget_PowerSpectrum = container(frame, "widget_PowerSpectrum", 12, 78, 650, 70);
    widget_PowerSpectrum->setMinimumSize(650, 70);
    line_PowerSpectrum = separator(widget_PowerSpectrum, "line_PowerSpectrum", 0, 0, IecPageSeparatorMinimum);
    layoutWidget_38 = container(widget_PowerSpectrum, "layoutWidget_38", 0, 10, 2652, 82);
    gridLayout_PowerSpectrum = gridRows(layoutWidget_38, "gridLayout_PowerSpectrum");
    gridLayout_PowerSpectrum->setContentsMargins(0, 0, 2000, 0);
    label_PowerSpectrum = caption(layoutWidget_38, "label_PowerSpectrum", RepeatedCaptionStyle);
    gridLayout_PowerSpectrum->addWidget(label_PowerSpectrum, 0, 0);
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
        const QString objectName = QString::fromLatin1(FunctionButtonPrefix) + QString::number(FunctionCodes[k]);
        btn_Function[k] = choice(layoutWidget, objectName, FunctionChoiceWidth);
        btn_Function[k]->setText(QString::fromUtf8(FunctionTexts[k]));
        gridLayout_6->addWidget(btn_Function[k], k / FunctionColumns, k % FunctionColumns + 1);
        functionBtnGroup->addButton(btn_Function[k]);
    }
    line_Function = separator(widget_Function, "line_Function", 0, 0, 0);
    layoutWidget->raise();

    const auto group = [form](const char *objectName, std::initializer_list<RadioButton *> members) {
        auto *buttonGroup = named(new QButtonGroup(form), name(objectName));
        for (RadioButton *member : members)
            buttonGroup->addButton(member);
        return buttonGroup;
    };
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
    for (const auto &entry : choices)
        entry.first->setText(tr(entry.second));
    const char *const elementTexts[ElementCount] = {"Element1", "Element2", "Element3", "Element4",
                                                    "Element5", "Element6", "Element7", "Element8"};
    for (int e = 0; e < ElementCount; ++e)
        checkBox_E[e]->setText(tr(elementTexts[e]));
    checkBox_ScaleValue->setText(QString());
    checkBox_IECScaleValue->setText(QString());
    tabWidget->setTabText(tabWidget->indexOf(tab_Form), tr("Form"));
    tabWidget->setTabText(tabWidget->indexOf(tab_Item), tr("Item"));
}
