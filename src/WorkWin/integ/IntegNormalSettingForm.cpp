/*
 * Builds a scrollable settings page whose controls stand at fixed pixel positions inside rows, and
 * fills in its texts. setupUi creates the scroll area and a content widget with a vertical layout;
 * the section methods then append their rows, so the order of these calls is the order on screen.
 * Controls that exist per element sit in small blocks, which a two-column grid arranges. The
 * sections also check the default choices. retranslateUi runs last, as it uses the pointers they
 * stored.
 */
#include "IntegNormalSettingForm.h"

#include "Buttons.h"
#include "Labels.h"
#include "LineEdits.h"
#include "ScrollAreas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int CaptionWidth = 123;
constexpr int CaptionHeight = 20;
// Ten pixels to the right of the 123 px captions. DateTimeX starts at the same 133 but as a number
// of its own, so a change here must be repeated there to keep the columns aligned.
constexpr int ControlX = 133;
constexpr int FieldWidth = 80;
constexpr int FieldHeight = 20;
constexpr int ModeRadioStep = 120;
constexpr int ModeRadioWidth = 110;
constexpr int RadioHeight = 25;
constexpr int RowSpacing = 10;
constexpr int ColumnMargin = 15;
constexpr int RootRightMargin = 15;
constexpr int ContentWidth = 981;
constexpr int ContentHeight = 830;
constexpr int RootWidth = 996;
// The height covers a label with buttons below it: SecondRowY 30 plus RadioHeight 25 gives 55. The
// controls in a block have no layout that could report this size.
constexpr int BlockMinimumWidth = 230;
constexpr int BlockMinimumHeight = 55;
constexpr int SecondRowY = 30;
constexpr int ThirdRowY = 60;
// A caption row over a linkage switch, which is 22 px high in the program's look.
constexpr int SwitchRowHeight = 52;
// The x of each date and time field, and of the separators between them.
constexpr int DateTimeX[] = {133, 223, 313, 410, 500, 590};
// Separators fit into the gap behind an 80 px edit: the first edit ends at 133 + 80 = 213, a 5 px
// hyphen covers 216 to 221, and the next edit starts at 223.
constexpr int HyphenX[] = {216, 306};
constexpr int ColonX[] = {493, 583};
constexpr int TimeColonX[] = {216, 306};
const char *const QModeCaptions[] = {"rms", "mean", "dc", "rmean", "ac"};

QString numbered(const char *format, int a)
{
    return QString::fromLatin1(format).arg(a);
}

QString numbered(const char *format, int a, int b)
{
    return QString::fromLatin1(format).arg(a).arg(b);
}

// Creates a control at fixed coordinates relative to its parent, which owns it. No layout manages
// it, so it doesn't move or grow with the parent, and the parent needs a minimum size that covers
// it.
template <class Control>
Control *place(QWidget *parent, const QString &name, int x, int y, int width, int height)
{
    auto *control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(x, y, width, height);
    return control;
}

// Appends a strip to the vertical layout. minimumHeight must reach down to the lowest child,
// because a widget without a layout doesn't report the space its children need.
QWidget *row(QWidget *parent, QVBoxLayout *layout, const char *name, int minimumHeight)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setMinimumHeight(minimumHeight);
    layout->addWidget(widget);
    return widget;
}

IntLineEdit *field(QWidget *parent, const QString &name, int x, int y)
{
    auto *edit = place<IntLineEdit>(parent, name, x, y, FieldWidth, FieldHeight);
    edit->setFixedWidth(FieldWidth);
    return edit;
}

QGridLayout *blockGrid(QWidget *widget, const char *name)
{
    auto *grid = new QGridLayout(widget);
    grid->setObjectName(QLatin1String(name));
    grid->setSpacing(RowSpacing);
    grid->setContentsMargins(0, 0, 0, 0);
    return grid;
}

// Numbers start at 1 and fill the grid row by row: 6 gives row 2, column 1, beside 5. The widget
// becomes the parent of one element's controls. Qt limits auto-exclusive buttons to one parent, so
// a choice in one block doesn't clear the choice in another.
QWidget *block(QWidget *parent, QGridLayout *grid, const QString &name, int number)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(name);
    widget->setMinimumSize(BlockMinimumWidth, BlockMinimumHeight);
    grid->addWidget(widget, (number - 1) / 2, (number - 1) % 2);
    return widget;
}

} // namespace

void Ui_integNormallSetting::setupUi(QWidget *root)
{
    if (root->objectName().isEmpty())
        root->setObjectName(QStringLiteral("integNormallSetting"));
    root->resize(RootWidth, ContentHeight);
    horizontalLayout = new QHBoxLayout(root);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, RootRightMargin, 0);

    scrollArea = new ScrollArea(root);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setFrameShadow(QFrame::Plain);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollArea->setAutoFillBackground(false);

    // Has no parent until setWidget gives it to the scroll area. The section methods add to this
    // widget and to verticalLayout, so both must exist before the calls below.
    widget = new QWidget();
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(0, 0, ContentWidth, ContentHeight);
    verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(RowSpacing);
    verticalLayout->setContentsMargins(ColumnMargin, ColumnMargin, 0, 0);

    setupModeRow();
    setupTimeRow();
    setupRealTimeRow();
    setupWpTypeRows();
    setupQModeRows();
    // Takes up the spare height below the last row, which keeps the rows together at the top when
    // the page is taller than its content.
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    scrollArea->setWidget(widget);
    horizontalLayout->addWidget(scrollArea);
    retranslateUi(root);
}

// The buttons start 120 px apart, at 133, 253, 373 and 493, and are 110 px wide, which leaves 10
// px between them. The first mode, captioned Normal, is checked as the default.
void Ui_integNormallSetting::setupModeRow()
{
    widget_mode = row(widget, verticalLayout, "widget_mode", RadioHeight);
    ModeLabel = place<FirstLabel>(widget_mode, QStringLiteral("ModeLabel"), 0, 3, CaptionWidth, CaptionHeight);
    ModeLabel->setAlignment(Qt::AlignCenter);
    for (int mode = 0; mode < ModeCount; ++mode) {
        IntegMode[mode] = place<RadioButton>(widget_mode, numbered("IntegMode_%1", mode + 1),
                                             ControlX + mode * ModeRadioStep, 0, ModeRadioWidth, RadioHeight);
    }
    IntegMode[0]->setChecked(true);
}

// Hour, minute and second use the first three entries of DateTimeX, so they line up with year,
// month and day in the section below. Their colons therefore take TimeColonX, which equals the
// hyphen positions, and not ColonX, which fits the last three columns.
void Ui_integNormallSetting::setupTimeRow()
{
    widget_IntegTime = row(widget, verticalLayout, "widget_IntegTime", FieldHeight);
    IntegTimeLabel =
        place<FirstLabel>(widget_IntegTime, QStringLiteral("IntegTimeLabel"), 0, 0, CaptionWidth, CaptionHeight);
    IntegTimeLabel->setAlignment(Qt::AlignCenter);
    IntegTimeH = field(widget_IntegTime, QStringLiteral("IntegTimeH"), DateTimeX[0], 0);
    IntegTimeM = field(widget_IntegTime, QStringLiteral("IntegTimeM"), DateTimeX[1], 0);
    IntegTimeS = field(widget_IntegTime, QStringLiteral("IntegTimeS"), DateTimeX[2], 0);
    HourBehindColon = place<TransParentLabel>(widget_IntegTime, QStringLiteral("HourBehindColon"), TimeColonX[0], 0,
                                              6, FieldHeight);
    MinuteBehindColon = place<TransParentLabel>(widget_IntegTime, QStringLiteral("MinuteBehindColon"),
                                                TimeColonX[1], 0, 6, FieldHeight);
}

// One row widget holds three lines: the title at 0, the start at 30 and the end at 60. The last
// line ends at 60 + 20 = 80, which is the minimum height passed to row.
void Ui_integNormallSetting::setupRealTimeRow()
{
    widget_RealTime = row(widget, verticalLayout, "widget_RealTime", 80);
    RealTimeControlLabel = place<FirstLabel>(widget_RealTime, QStringLiteral("RealTimeControlLabel"), 0, 0,
                                             CaptionWidth, CaptionHeight);
    RealTimeControlLabel->setAlignment(Qt::AlignCenter);
    StartLabel = place<SecondLabel>(widget_RealTime, QStringLiteral("StartLabel"), 0, SecondRowY, CaptionWidth,
                                    CaptionHeight);
    EndLabel =
        place<SecondLabel>(widget_RealTime, QStringLiteral("EndLabel"), 0, ThirdRowY, CaptionWidth, CaptionHeight);
    StartLabel->setAlignment(Qt::AlignCenter);
    EndLabel->setAlignment(Qt::AlignCenter);
    // Suffixes of the object names, in the order of DateTimeX. Mon keeps the month apart from M,
    // the minute.
    const char *const parts[] = {"Y", "Mon", "D", "H", "M", "S"};
    for (int part = 0; part < FieldCount; ++part) {
        startFields[part] = field(widget_RealTime, QStringLiteral("IntegCtrSTime") + QLatin1String(parts[part]),
                                  DateTimeX[part], SecondRowY);
        endFields[part] = field(widget_RealTime, QStringLiteral("IntegCtrETime") + QLatin1String(parts[part]),
                                DateTimeX[part], ThirdRowY);
    }
    int next = 0;
    for (const char *prefix : {"Start", "End"}) {
        // next is 0 only in the first pass and 4 when the second begins. Entries 0 to 3 thus
        // belong to the start line and 4 to 7 to the end line, each with two hyphens before two
        // colons. retranslateUi sets the texts by these positions, so both places must keep the
        // same order.
        const int y = next == 0 ? SecondRowY : ThirdRowY;
        separators[next++] = place<TransParentLabel>(widget_RealTime, QString::fromLatin1(prefix) + QLatin1String("YearBehindHyphen"),
                                                     HyphenX[0], y, 5, FieldHeight);
        separators[next++] = place<TransParentLabel>(widget_RealTime, QString::fromLatin1(prefix) + QLatin1String("MonthBehindHyphen"),
                                                     HyphenX[1], y, 5, FieldHeight);
        separators[next++] = place<TransParentLabel>(widget_RealTime, QString::fromLatin1(prefix) + QLatin1String("HourBehindColon"),
                                                     ColonX[0], y, 6, FieldHeight);
        separators[next++] = place<TransParentLabel>(widget_RealTime, QString::fromLatin1(prefix) + QLatin1String("MinuteBehindColon"),
                                                     ColonX[1], y, 6, FieldHeight);
    }
    IntegCtrNow = place<Button>(widget_RealTime, QStringLiteral("IntegCtrNow"), 680, SecondRowY, 75, 23);
}

// Adds the header strip with the linkage switch, then a grid of element blocks. The grid widget
// needs no explicit minimum height, since its layout adds up the blocks: four rows of 55 px and
// three gaps of 10 px make 250. In each block the second choice, Sold/Bought, is the default.
void Ui_integNormallSetting::setupWpTypeRows()
{
    widget_wp = row(widget, verticalLayout, "widget_wp", SwitchRowHeight);
    WPTypeLabel = place<FirstLabel>(widget_wp, QStringLiteral("WPTypeLabel"), 0, 0, CaptionWidth, CaptionHeight);
    WPTypeLabel->setAlignment(Qt::AlignCenter);
    WPTypeLinkageLabel = place<SecondLabel>(widget_wp, QStringLiteral("WPTypeLinkageLabel"), 0, SecondRowY,
                                            CaptionWidth, CaptionHeight);
    WPTypeLinkageLabel->setAlignment(Qt::AlignCenter);
    WhIntegMethod = place<Switch>(widget_wp, QStringLiteral("WhIntegMethod"), ControlX, SecondRowY, FieldWidth,
                                  FieldHeight);
    WhIntegMethod->setChecked(false);

    widget_3 = new QWidget(widget);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    gridLayout_2 = blockGrid(widget_3, "gridLayout_2");
    verticalLayout->addWidget(widget_3);
    for (int number = 1; number <= ElementCount; ++number) {
        ElementBlocks &blocks = elements[number - 1];
        blocks.wpWidget = block(widget_3, gridLayout_2, numbered("wpWidgetElement%1", number), number);
        blocks.wpLabel = place<SecondLabel>(blocks.wpWidget, numbered("WPElement%1", number), 0, 0, CaptionWidth,
                                            CaptionHeight);
        blocks.wpLabel->setAlignment(Qt::AlignCenter);
        for (int choice = 0; choice < WpTypeCount; ++choice) {
            blocks.wpType[choice] = place<RadioButton>(blocks.wpWidget, numbered("WhIntegChannel%1_%2", number, choice + 1),
                                                       choice * 140, SecondRowY, 130, RadioHeight);
        }
        blocks.wpType[1]->setChecked(true);
    }
}

// Follows the pattern of setupWpTypeRows and fills the remaining members of the same elements
// entries. The buttons are 80 px apart and 70 px wide, so the fifth covers 320 to 390.
void Ui_integNormallSetting::setupQModeRows()
{
    widget_Q = row(widget, verticalLayout, "widget_Q", SwitchRowHeight);
    QModeLabel = place<FirstLabel>(widget_Q, QStringLiteral("QModeLabel"), 0, 0, CaptionWidth, CaptionHeight);
    QModeLabel->setAlignment(Qt::AlignCenter);
    QModeLinkageLabel = place<SecondLabel>(widget_Q, QStringLiteral("QModeLinkageLabel"), 0, SecondRowY,
                                           CaptionWidth, CaptionHeight);
    QModeLinkageLabel->setAlignment(Qt::AlignCenter);
    AhIntegMethod = place<Switch>(widget_Q, QStringLiteral("AhIntegMethod"), ControlX, SecondRowY, FieldWidth,
                                  FieldHeight);
    AhIntegMethod->setChecked(false);

    widget_2 = new QWidget(widget);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    gridLayout = blockGrid(widget_2, "gridLayout");
    verticalLayout->addWidget(widget_2);
    for (int number = 1; number <= ElementCount; ++number) {
        ElementBlocks &blocks = elements[number - 1];
        blocks.ahWidget = block(widget_2, gridLayout, numbered("ahWidgetElement%1", number), number);
        blocks.qModeLabel = place<SecondLabel>(blocks.ahWidget, numbered("QModeElement%1", number), 0, 0,
                                               CaptionWidth, CaptionHeight);
        blocks.qModeLabel->setAlignment(Qt::AlignCenter);
        for (int choice = 0; choice < QModeCount; ++choice) {
            blocks.qMode[choice] = place<RadioButton>(blocks.ahWidget, numbered("AhIntegChannel%1_%2", number, choice + 1),
                                                      choice * 80, SecondRowY, 70, RadioHeight);
        }
        // The default is the last choice; at index 4 its caption is ac.
        blocks.qMode[QModeCount - 1]->setChecked(true);
    }
}

// Sets texts only, so it can run again after a language change, but not before setupUi has created
// the controls.
void Ui_integNormallSetting::retranslateUi(QWidget *root)
{
    root->setWindowTitle(tr("Form"));
    ModeLabel->setText(tr("Mode"));
    const char *const modes[] = {QT_TR_NOOP("Normal"), QT_TR_NOOP("Continuous"), QT_TR_NOOP("R-Normal"),
                                 QT_TR_NOOP("R-Continuous")};
    for (int mode = 0; mode < ModeCount; ++mode)
        IntegMode[mode]->setText(tr(modes[mode]));
    IntegTimeLabel->setText(tr("Integ Time"));
    HourBehindColon->setText(tr(":"));
    MinuteBehindColon->setText(tr(":"));
    RealTimeControlLabel->setText(tr("Real-Time Control"));
    // The blanks are part of the source text that translators' entries are matched by. In a
    // centred label, leading blanks push the word to the right.
    StartLabel->setText(tr("  Start"));
    EndLabel->setText(tr("   End "));
    // Relies on the index order from setupRealTimeRow: for row 1, entries 4 and 5 are the hyphens
    // and 6 and 7 the colons of the end line.
    for (int row = 0; row < 2; ++row) {
        separators[row * 4]->setText(tr("-"));
        separators[row * 4 + 1]->setText(tr("-"));
        separators[row * 4 + 2]->setText(tr(":"));
        separators[row * 4 + 3]->setText(tr(":"));
    }
    IntegCtrNow->setText(tr("Now"));
    WPTypeLabel->setText(tr("WP±Type"));
    WPTypeLinkageLabel->setText(tr("  Linkage"));
    WhIntegMethod->setText(QString());
    QModeLabel->setText(tr("Q Mode"));
    QModeLinkageLabel->setText(tr("  Linkage"));
    AhIntegMethod->setText(QString());
    const char *const elementCaptions[] = {QT_TR_NOOP("   Element1"), QT_TR_NOOP("   Element2"),
                                           QT_TR_NOOP("   Element3"), QT_TR_NOOP("   Element4"),
                                           QT_TR_NOOP("   Element5"), QT_TR_NOOP("   Element6"),
                                           QT_TR_NOOP("   Element7"), QT_TR_NOOP("   Element8")};
    for (int element = 0; element < ElementCount; ++element) {
        ElementBlocks &blocks = elements[element];
        blocks.wpLabel->setText(tr(elementCaptions[element]));
        blocks.wpType[0]->setText(tr("Charge/Discharge"));
        blocks.wpType[1]->setText(tr("Sold/Bought"));
        blocks.qModeLabel->setText(tr(elementCaptions[element]));
        // These captions bypass tr, so the abbreviations stay the same in every language.
        for (int choice = 0; choice < QModeCount; ++choice)
            blocks.qMode[choice]->setText(QLatin1String(QModeCaptions[choice]));
    }
}
