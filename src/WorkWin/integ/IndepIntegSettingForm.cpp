/*
 * Builds the widget tree of a scrollable settings page for eight elements and fills in its
 * captions. setupUi creates the scroll area and one content widget, then one method per section
 * puts its grids into numbered rows of a shared form layout. The section methods store their
 * controls in members and in the elements array, and retranslateUi later goes through those
 * pointers, so it can run only after all sections are built. Below the selection row, half of an
 * element's index picks its rows and the parity picks the left or right side.
 */
#include "IndepIntegSettingForm.h"

#include "Buttons.h"
#include "LineEdits.h"
#include "ScrollAreas.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>

namespace {

constexpr int RootRightMargin = 15;
constexpr int ContentMargin = 15;
constexpr int EditWidth = 56;
constexpr int EditHeight = 19;
constexpr int CaptionWidth = 62;
// As high as an 11-px caption's text.
constexpr int CaptionHeight = 14;
constexpr int ChoiceHeight = 24;
constexpr int ElementChoiceWidth = 84;
constexpr int WpTypeWidth = 130;
constexpr int QModeWidth = 61;
constexpr int NowWidth = 66;
constexpr int NowHeight = 26;
constexpr int SwitchWidth = 109;
constexpr int SwitchHeight = 23;
constexpr int LookWidth = 123;
constexpr int LookHeight = 19;

// The looks the form gives its controls; they replace a control's own style sheet.
constexpr const char *SectionLook = "QLabel{border-image: url(:/integ/normalLabel.png); color: white; "
                                    "font: 11px \"Arial regular\";}";
constexpr const char *TitleLook = "QLabel{border-image: url(:/integ/primaryLabel.png); color: white; "
                                  "font: 11px \"Arial regular\";}";
constexpr const char *LinkageLook = "QLabel{border-image: url(:/integ/secondaryLabel.png); color: white; "
                                    "font: 9px \"Arial bold\";}";
constexpr const char *CaptionLook = "QLabel{font: 11px \"Arial regular\";}";
// The disabled rules name one state more than the plain checked and unchecked ones, so they win by
// specificity while the button is disabled.
constexpr const char *RadioLook =
    "QRadioButton{font: 11px \"Arial bold\";}"
    "QRadioButton::indicator:unchecked{image: url(:/integ/radioUnChecked.png);}"
    "QRadioButton::indicator:checked{image: url(:/integ/radioChecked.png);}"
    "QRadioButton::indicator:unchecked:disabled{image: url(:/integ/radioUnChecked_Disable.png);}"
    "QRadioButton::indicator:checked:disabled{image: url(:/integ/radioChecked_Disable.png);}";
constexpr const char *CheckBoxLook = "QCheckBox{font: 11px \"Arial bold\";}";
constexpr const char *LineEditLook = "QLineEdit{border-image: url(:/integ/lineedit.png); color: white; "
                                     "font: 11px \"Arial bold\";}"
                                     "QLineEdit:disabled{border-image: url(:/integ/lineedit_Disabled.png); color: #3c4b55;}";
constexpr const char *ButtonLook = "QPushButton{border-image: url(:/integ/button.png); background: transparent; "
                                   "font: 11px \"Arial regular\";}"
                                   "QPushButton:disabled{border-image: url(:/integ/buttn_Disabled.png);}"
                                   "QPushButton:pressed:focus{border-image: url(:/integ/button_Selected.png);}";

// These words are not displayed; they form the middle of object names such as
// lineEdit_startTimeYearE1. Renaming one changes the names by which controls are found. Their
// order is that of the start and end arrays.
const char *const DateTimeNames[] = {"Year", "Month", "Day", "Hour", "Minute", "Second"};
const char *const TimerParts[] = {"Hour", "Minute", "Second"};
const char *const QModeTexts[] = {"rms", "mean", "dc", "rmean", "ac"};

QString elementName(const char *format, int element)
{
    return QString::fromLatin1(format).arg(element + 1);
}

// Creates a control under the given parent, which then owns it. Control needs a constructor that
// takes the parent. Without a look the control keeps its own style.
template <class Control>
Control *make(QWidget *parent, const QString &name, const char *look = nullptr, QSize minimum = QSize())
{
    auto *control = new Control(parent);
    control->setObjectName(name);
    if (look)
        control->setStyleSheet(QLatin1String(look));
    // A default QSize is -1 by -1 and therefore invalid, which leaves the control's minimum size
    // untouched.
    if (minimum.isValid())
        control->setMinimumSize(minimum);
    return control;
}

QLabel *lookLabel(QWidget *parent, const char *name, const char *look)
{
    auto *label = make<QLabel>(parent, QLatin1String(name), look, QSize(LookWidth, LookHeight));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel *caption(QWidget *parent, const QString &name, QSize minimum, Qt::Alignment alignment)
{
    auto *label = make<QLabel>(parent, name, CaptionLook, minimum);
    label->setAlignment(alignment);
    return label;
}

QLabel *fixedText(QWidget *parent, const QString &name, const char *text)
{
    auto *label = make<QLabel>(parent, name);
    label->setText(QLatin1String(text));
    return label;
}

LineEdit *lineEdit(QWidget *parent, const QString &name)
{
    return make<LineEdit>(parent, name, LineEditLook, QSize(EditWidth, EditHeight));
}

QRadioButton *radio(QWidget *parent, const QString &name, QSize minimum)
{
    return make<QRadioButton>(parent, name, RadioLook, minimum);
}

// The grid has no parent yet. The caller must put it into the form layout, which adopts it; the
// controls already belong to the content widget.
QGridLayout *grid(const char *name)
{
    auto *layout = new QGridLayout;
    layout->setObjectName(QLatin1String(name));
    return layout;
}

// An Expanding width is only a hint and can shrink to 0, while Fixed and Minimum keep it as a
// lower bound, which is how the grids below hold their gaps open. The layout that receives the
// item owns it.
QSpacerItem *spacer(int width, int height, QSizePolicy::Policy horizontal = QSizePolicy::Expanding,
                    QSizePolicy::Policy vertical = QSizePolicy::Minimum)
{
    return new QSpacerItem(width, height, horizontal, vertical);
}

// The row of the pair an element belongs to, from the rows of the four pairs.
int pairRow(const int (&rows)[4], int element)
{
    // Integer division sends both elements of a pair to one entry: indexes 4 and 5 give rows[2].
    // The index must stay within 0 to 7.
    return rows[element / 2];
}

} // namespace

// Fills the members that everything else uses, so it must come first. The content widget and the
// form layout are created before the section methods run, because each of those adds controls to
// the one and a row to the other.
void Ui_WinIndepIntegSetting::setupUi(QWidget *root)
{
    if (root->objectName().isEmpty())
        root->setObjectName(QStringLiteral("WinIndepIntegSetting"));
    horizontalLayout = new QHBoxLayout(root);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, RootRightMargin, 0);

    scrollArea = new ScrollArea(root);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it.
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    horizontalLayout_2 = new QHBoxLayout(scrollAreaWidgetContents);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(ContentMargin, ContentMargin, 0, 0);
    formLayout = new QFormLayout;
    formLayout->setObjectName(QStringLiteral("formLayout"));

    // Each section writes to fixed form rows, from 0 for the mode to 9 for the q mode grid, so
    // reordering these calls would move nothing on screen. It would change the keyboard order, as
    // Qt's default tab order follows creation.
    setupModeRow();
    setupSelectionRow();
    setupTimerRow();
    setupRealTimeRow();
    setupWpTypeRow();
    setupQModeRow();

    horizontalLayout_2->addLayout(formLayout, 0);
    // The content widget already has its layout at this point, as QScrollArea needs. The call also
    // brings the controls below the root in the object tree.
    scrollArea->setWidget(scrollAreaWidgetContents);
    horizontalLayout->addWidget(scrollArea, 0);

    retranslateUi(root);
    // Connects slots of the root that follow Qt's on_objectName_signalName pattern. The search
    // covers the root's descendants, so the object names must be set and the content widget
    // installed beforehand.
    QMetaObject::connectSlotsByName(root);
}

void Ui_WinIndepIntegSetting::setupModeRow()
{
    QWidget *contents = scrollAreaWidgetContents;
    horizontalLayout01 = new QHBoxLayout;
    horizontalLayout01->setObjectName(QStringLiteral("horizontalLayout01"));
    label = lookLabel(contents, "label", SectionLook);
    radioBtn_Normal = radio(contents, QStringLiteral("radioBtn_Normal"), QSize(80, ChoiceHeight));
    radioBtn_Continus = radio(contents, QStringLiteral("radioBtn_Continus"), QSize(91, ChoiceHeight));
    radioBtn_RNormal = radio(contents, QStringLiteral("radioBtn_RNormal"), QSize(80, ChoiceHeight));
    radioBtn_RContinus = radio(contents, QStringLiteral("radioBtn_RContinus"), QSize(101, ChoiceHeight));
    for (QWidget *widget : {static_cast<QWidget *>(label), static_cast<QWidget *>(radioBtn_Normal),
                            static_cast<QWidget *>(radioBtn_Continus), static_cast<QWidget *>(radioBtn_RNormal),
                            static_cast<QWidget *>(radioBtn_RContinus)})
        horizontalLayout01->addWidget(widget);
    formLayout->setLayout(0, QFormLayout::LabelRole, horizontalLayout01);
}

// Fills two grid rows, check boxes above and state buttons below, with the section labels in
// column 0. Index 2, which is E3, lands in column 3 of both.
void Ui_WinIndepIntegSetting::setupSelectionRow()
{
    QWidget *contents = scrollAreaWidgetContents;
    gridLayout02 = grid("gridLayout02");
    label_selectElement = lookLabel(contents, "label_selectElement", SectionLook);
    label_elementState = lookLabel(contents, "label_elementState", SectionLook);
    gridLayout02->addWidget(label_selectElement, 0, 0);
    gridLayout02->addWidget(label_elementState, 1, 0);
    for (int element = 0; element < ElementCount; ++element) {
        Element &e = elements[element];
        e.checkBox_selectElement = make<CheckBox>(contents, elementName("checkBox_selectElement%1", element),
                                                  CheckBoxLook, QSize(ElementChoiceWidth, ChoiceHeight));
        e.radioBtn_elementState =
            radio(contents, elementName("radioBtn_elementStateE%1", element), QSize(ElementChoiceWidth, ChoiceHeight));
        gridLayout02->addWidget(e.checkBox_selectElement, 0, element + 1);
        gridLayout02->addWidget(e.radioBtn_elementState, 1, element + 1);
    }
    formLayout->setLayout(1, QFormLayout::LabelRole, gridLayout02);
}

// Builds the top of a section: the title in titleRow, and the linkage label with its switch one
// row below. The pointers are references so that the new controls end up in the caller's members.
// The returned grid is attached to nothing; the caller must add it to a form row. A titleRow of 1
// leaves grid row 0 empty.
QGridLayout *Ui_WinIndepIntegSetting::setupHeader(const char *layoutName, int titleRow, QLabel *&title,
                                                  const char *titleName, QLabel *&linkage, const char *linkageName,
                                                  Switch *&linkageSwitch, const char *switchName)
{
    QWidget *contents = scrollAreaWidgetContents;
    QGridLayout *layout = grid(layoutName);
    title = lookLabel(contents, titleName, TitleLook);
    linkage = lookLabel(contents, linkageName, LinkageLook);
    // The minimum height is the same 19 px, so the label doesn't stretch to the height of the
    // switch beside it, which is at least 23 px.
    linkage->setMaximumHeight(LookHeight);
    linkageSwitch = make<Switch>(contents, QLatin1String(switchName), nullptr, QSize(SwitchWidth, SwitchHeight));
    layout->addWidget(title, titleRow, 0);
    layout->addWidget(linkage, titleRow + 1, 0);
    layout->addWidget(linkageSwitch, titleRow + 1, 1);
    return layout;
}

// The header goes into form row 2, the grid into row 3. Each half of the grid has six columns:
// edits in 0, 2 and 4, colons in 1 and 3, and a gap in 5. For E6, index 5, the half starts at
// column 6, so the caption is in row 5 and the edits are in row 6, columns 6, 8 and 10.
void Ui_WinIndepIntegSetting::setupTimerRow()
{
    gridLayout03 = setupHeader("gridLayout03", 0, label_integTime, "label_integTime", label_integTimeIndep,
                               "label_integTimeIndep", checkBox_integTimeIndep, "checkBox_integTimeIndep");
    formLayout->setLayout(2, QFormLayout::LabelRole, gridLayout03);

    QWidget *contents = scrollAreaWidgetContents;
    gridLayout04 = grid("gridLayout04");
    // Both lists leave out row 2, which holds the spacers that set the first pair apart and let
    // the columns stretch.
    const int captionRows[] = {0, 3, 5, 7};
    const int fieldRows[] = {1, 4, 6, 8};
    for (int column = 0; column < 12; ++column)
        gridLayout04->addItem(spacer(40, 1), 2, column);
    for (int element = 0; element < ElementCount; ++element) {
        Element &e = elements[element];
        const int first = element % 2 == 0 ? 0 : 6;
        const int captionRow = pairRow(captionRows, element);
        const int fieldRow = pairRow(fieldRows, element);
        e.label_integTime = caption(contents, elementName("label_integTimeE%1", element), QSize(EditWidth, EditHeight),
                                    Qt::AlignLeft | Qt::AlignTop);
        gridLayout04->addWidget(e.label_integTime, captionRow, first);
        for (int part = 0; part < 3; ++part) {
            e.lineEdit_integTime[part] = lineEdit(
                contents, QStringLiteral("lineEdit_integTime%1E%2").arg(QLatin1String(TimerParts[part])).arg(element + 1));
            gridLayout04->addWidget(e.lineEdit_integTime[part], fieldRow, first + part * 2);
        }
        for (int colon = 0; colon < 2; ++colon) {
            e.label_integTimeColon[colon] = fixedText(
                contents, QStringLiteral("label_integTime%1E%2").arg(QLatin1String(TimerParts[colon])).arg(element + 1),
                ":");
            gridLayout04->addWidget(e.label_integTimeColon[colon], fieldRow, first + 1 + colon * 2);
        }
    }
    // Column 5 lies between the left seconds and the right hours. One spacer in the first pair's
    // row is enough to keep this gap at 320 px or more for all pairs.
    gridLayout04->addItem(spacer(320, 5, QSizePolicy::Fixed, QSizePolicy::Fixed), 1, 5);
    gridLayout04->addItem(spacer(460, 5, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 2, 1, 4);
    gridLayout04->addItem(spacer(460, 5, QSizePolicy::Minimum), 7, 1, 1, 5);
    gridLayout04->addItem(spacer(118, 20, QSizePolicy::Fixed, QSizePolicy::Fixed), 4, 11);
    formLayout->setLayout(3, QFormLayout::LabelRole, gridLayout04);
    formLayout->setItem(3, QFormLayout::FieldRole, spacer(40, 20));
}

// The header goes into form row 4, the grid into row 5. Columns 0 to 10 hold the left fields, 11
// the left button, 12 to 21 the right fields and 22 the right button. A band takes five rows. E4,
// index 3, has band 10: captions in rows 10, 11 and 13, start edits in row 12, end edits in row
// 14, and the button in row 12, column 22.
void Ui_WinIndepIntegSetting::setupRealTimeRow()
{
    gridLayout05 = setupHeader("gridLayout05", 1, label_realTime, "label_realTime", label_realTimeIndep,
                               "label_realTimeIndep", checkBox_realTimeIndep, "checkBox_realTimeIndep");
    formLayout->setLayout(4, QFormLayout::LabelRole, gridLayout05);

    QWidget *contents = scrollAreaWidgetContents;
    gridLayout = grid("gridLayout");
    gridLayout->setVerticalSpacing(3);
    // Each pair's band: element caption, start caption, start fields, end caption, end fields.
    const int bandRows[] = {0, 10, 17, 24};
    // Field columns of year, month, day, hour, minute, second and the separators behind
    // year, month, hour and minute, for the left and the right element.
    const int fieldColumns[2][DateTimeParts] = {{0, 3, 5, 6, 8, 10}, {12, 14, 16, 17, 19, 21}};
    const int separatorColumns[2][4] = {{1, 4, 7, 9}, {13, 15, 18, 20}};
    // Gives the part that a separator follows, for its object name: entry 2 is part 3, so the
    // first colon is named after the hour. Parts 2 and 5, day and second, have no separator behind
    // them.
    const int separatorParts[] = {0, 1, 3, 4};
    for (int element = 0; element < ElementCount; ++element) {
        Element &e = elements[element];
        const int side = element % 2;
        const int band = pairRow(bandRows, element);
        const int first = fieldColumns[side][0];
        // Left captions span columns 0 to 2 and right ones 12 to 13. E8's captions stay in column
        // 12, just as its hyphens stay out of the caption rows.
        const int captionSpan = side == 0 ? 3 : (element == ElementCount - 1 ? 1 : 2);
        e.label_realTime = caption(contents, elementName("label_realTimeE%1", element),
                                   QSize(CaptionWidth, CaptionHeight), Qt::AlignLeft | Qt::AlignBottom);
        e.label_startTime = caption(contents, elementName("label_startTimeE%1", element),
                                    QSize(CaptionWidth, CaptionHeight), Qt::AlignLeft | Qt::AlignTop);
        e.label_endTime = caption(contents, elementName("label_endTimeE%1", element),
                                  QSize(CaptionWidth, CaptionHeight), Qt::AlignLeft | Qt::AlignTop);
        gridLayout->addWidget(e.label_realTime, band, first, 1, captionSpan);
        gridLayout->addWidget(e.label_startTime, band + 1, first, 1, captionSpan);
        gridLayout->addWidget(e.label_endTime, band + 3, first, 1, captionSpan);
        // The first pass builds the start line, the second the end line two rows below. The
        // references fields and separators write straight into the element's arrays.
        for (int row = 0; row < 2; ++row) {
            const char *prefix = row == 0 ? "lineEdit_startTime%1E%2" : "lineEdit_endTime%1E%2";
            const char *separatorPrefix = row == 0 ? "label_startTime%1E%2" : "label_endTime%1E%2";
            auto &fields = row == 0 ? e.lineEdit_startTime : e.lineEdit_endTime;
            auto &separators = row == 0 ? e.label_startTimeSeparator : e.label_endTimeSeparator;
            const int fieldRow = band + 2 + row * 2;
            for (int part = 0; part < DateTimeParts; ++part) {
                fields[part] = lineEdit(contents, QString::fromLatin1(prefix)
                                                      .arg(QLatin1String(DateTimeNames[part]))
                                                      .arg(element + 1));
                gridLayout->addWidget(fields[part], fieldRow, fieldColumns[side][part]);
            }
            for (int at = 0; at < 4; ++at) {
                const bool hyphen = at < 2;
                separators[at] = fixedText(contents, QString::fromLatin1(separatorPrefix)
                                                         .arg(QLatin1String(DateTimeNames[separatorParts[at]]))
                                                         .arg(element + 1),
                                           hyphen ? "-" : ":");
                // A hyphen reaches up into the caption row, between the date fields; E8's stays in its row.
                const bool tall = hyphen && element != ElementCount - 1;
                // A tall hyphen starts one row higher and covers two rows. The first left hyphen
                // also covers columns 1 and 2, because the month edit begins at column 3. E1's
                // start year hyphen thus fills rows 1 and 2.
                gridLayout->addWidget(separators[at], tall ? fieldRow - 1 : fieldRow, separatorColumns[side][at],
                                      tall ? 2 : 1, side == 0 && at == 0 ? 2 : 1);
            }
        }
        e.pushBtn_Now = make<QPushButton>(contents, elementName("pushBtn_NowE%1", element), ButtonLook,
                                          QSize(NowWidth, NowHeight));
        gridLayout->addWidget(e.pushBtn_Now, band + 2, side == 0 ? 11 : 22);
    }
    // Row 9 lies just above the second band and row 32 below the last one, so these spacers share
    // no row with controls while giving all 23 columns some stretch.
    for (int row : {9, 32}) {
        for (int column = 0; column < 23; ++column)
            gridLayout->addItem(spacer(40, 1), row, column);
    }
    // Keeps columns 11 to 22 at least 575 px wide together. A grid cell can hold several items, so
    // it may overlap the spacers from the loop.
    gridLayout->addItem(spacer(575, 1, QSizePolicy::Minimum), 32, 11, 1, 12);
    gridLayout->addItem(spacer(1, 1), 5, 1);
    gridLayout->addItem(spacer(1, 1), 5, 2);
    // The spanning role gives the grid both form columns, so its width doesn't widen the label
    // column that holds the other sections.
    formLayout->setLayout(5, QFormLayout::SpanningRole, gridLayout);
}

// The header goes into form row 6, the grid into row 7. The halves start at columns 0 and 4; the
// first choice covers two columns and the second takes the next one. E5, index 4, has its caption
// in row 5 and its buttons in row 6, at columns 0 to 1 and at column 2.
void Ui_WinIndepIntegSetting::setupWpTypeRow()
{
    gridLayout07 = setupHeader("gridLayout07", 0, label_wpType, "label_wpType", label_wpTypeIndep,
                               "label_wpTypeIndep", checkBox_wpTypeIndep, "checkBox_wpTypeIndep");
    formLayout->setLayout(6, QFormLayout::LabelRole, gridLayout07);

    QWidget *contents = scrollAreaWidgetContents;
    gridLayout08 = grid("gridLayout08");
    const int captionRows[] = {0, 3, 5, 7};
    const int buttonRows[] = {1, 4, 6, 8};
    for (int element = 0; element < ElementCount; ++element) {
        Element &e = elements[element];
        const int first = element % 2 == 0 ? 0 : 4;
        e.label_wpType = caption(contents, elementName("label_wpTypeE%1", element), QSize(CaptionWidth, CaptionHeight),
                                 Qt::AlignCenter);
        gridLayout08->addWidget(e.label_wpType, pairRow(captionRows, element), first);
        for (int choice = 0; choice < WpTypeChoices; ++choice) {
            e.radioBtn_wpType[choice] = radio(contents, QStringLiteral("radioBtn_wpType%1E%2").arg(choice + 1).arg(element + 1),
                                              QSize(WpTypeWidth, ChoiceHeight));
            gridLayout08->addWidget(e.radioBtn_wpType[choice], pairRow(buttonRows, element), first + choice * 2, 1,
                                    choice == 0 ? 2 : 1);
        }
    }
    // Column 3 is the gap between the halves, and the Minimum policy makes 210 px its lower bound
    // for all pairs. The spacer also gives height to row 2, which has no controls.
    gridLayout08->addItem(spacer(210, 20, QSizePolicy::Minimum), 2, 3);
    gridLayout08->addItem(spacer(432, 20), 0, 1, 1, 3);
    gridLayout08->addItem(spacer(40, 20), 0, 5);
    formLayout->setLayout(7, QFormLayout::LabelRole, gridLayout08);
}

// The header goes into form row 8, the grid into row 9. Captions take the even grid rows and
// buttons the odd ones. The dc button of E7, index 6, is choice 2: row 7, column 2, named
// radioBtn_qMode3E7.
void Ui_WinIndepIntegSetting::setupQModeRow()
{
    gridLayout09 = setupHeader("gridLayout09", 0, label_qMode, "label_qMode", label_qModeIndep, "label_qModeIndep",
                               checkBox_qModeIndep, "checkBox_qModeIndep");
    formLayout->setLayout(8, QFormLayout::LabelRole, gridLayout09);

    QWidget *contents = scrollAreaWidgetContents;
    gridLayout10 = grid("gridLayout10");
    const int captionRows[] = {0, 2, 4, 6};
    const int buttonRows[] = {1, 3, 5, 7};
    for (int element = 0; element < ElementCount; ++element) {
        Element &e = elements[element];
        const int first = element % 2 == 0 ? 0 : 6;
        e.label_qMode = caption(contents, elementName("label_qModeE%1", element), QSize(CaptionWidth, CaptionHeight),
                                Qt::AlignCenter);
        gridLayout10->addWidget(e.label_qMode, pairRow(captionRows, element), first);
        for (int choice = 0; choice < QModeChoices; ++choice) {
            e.radioBtn_qMode[choice] = radio(contents, QStringLiteral("radioBtn_qMode%1E%2").arg(choice + 1).arg(element + 1),
                                             QSize(QModeWidth, ChoiceHeight));
            // Set without tr, so these abbreviations read the same in every language and
            // retranslateUi doesn't need to touch them.
            e.radioBtn_qMode[choice]->setText(QLatin1String(QModeTexts[choice]));
            gridLayout10->addWidget(e.radioBtn_qMode[choice], pairRow(buttonRows, element), first + choice);
        }
    }
    gridLayout10->addItem(spacer(165, 10, QSizePolicy::Minimum), 1, 5);
    gridLayout10->addItem(spacer(432, 10, QSizePolicy::Minimum), 0, 1, 1, 5);
    formLayout->setLayout(9, QFormLayout::LabelRole, gridLayout10);
}

// Needs the controls from setupUi. It creates nothing, so it can run again after a language
// change.
void Ui_WinIndepIntegSetting::retranslateUi(QWidget *root)
{
    root->setWindowTitle(tr("Form"));
    label->setText(tr("Mode"));
    radioBtn_Normal->setText(tr("Normal"));
    radioBtn_Continus->setText(tr("Continuous"));
    radioBtn_RNormal->setText(tr("R-Normal"));
    radioBtn_RContinus->setText(tr("R-Continuous"));
    label_selectElement->setText(tr("Selection Element"));
    label_elementState->setText(tr("Element States"));
    label_integTime->setText(tr("Integ time"));
    label_realTime->setText(tr("Real-time Control"));
    label_wpType->setText(tr("WP±Type"));
    label_qMode->setText(tr("Q Mode"));
    label_integTimeIndep->setText(tr("Linkage"));
    label_realTimeIndep->setText(tr("Linkage"));
    // The leading blanks belong to the source text, so translators have a separate entry for this
    // one and for the plain Linkage above.
    label_wpTypeIndep->setText(tr("   Linkage"));
    label_qModeIndep->setText(tr("Linkage"));
    // A switch shows no caption; it is handed one as every field control is.
    for (Switch *linkage : {checkBox_integTimeIndep, checkBox_realTimeIndep, checkBox_wpTypeIndep, checkBox_qModeIndep})
        static_cast<IFieldWidget *>(linkage)->setText(tr("CheckBox"));

    // QT_TR_NOOP only marks the strings for extraction. The tr call in the loop translates them,
    // so the captions follow the language active at that time. The list needs one entry per
    // element.
    const char *const elementCaptions[] = {QT_TR_NOOP("Element 1"), QT_TR_NOOP("Element 2"), QT_TR_NOOP("Element 3"),
                                           QT_TR_NOOP("Element 4"), QT_TR_NOOP("Element 5"), QT_TR_NOOP("Element 6"),
                                           QT_TR_NOOP("Element 7"), QT_TR_NOOP("Element 8")};
    for (int element = 0; element < ElementCount; ++element) {
        Element &e = elements[element];
        const QString elementCaption = tr(elementCaptions[element]);
        static_cast<IFieldWidget *>(e.checkBox_selectElement)->setText(elementCaption);
        e.radioBtn_elementState->setText(elementCaption);
        e.label_integTime->setText(elementCaption);
        e.label_realTime->setText(elementCaption);
        e.label_startTime->setText(tr("Start Time"));
        e.label_endTime->setText(tr("End Time"));
        e.pushBtn_Now->setText(tr("Now"));
        e.label_wpType->setText(elementCaption);
        e.radioBtn_wpType[0]->setText(tr("Charge/Discharge"));
        e.radioBtn_wpType[1]->setText(tr("Sold/Bought"));
        e.label_qMode->setText(elementCaption);
    }
}
