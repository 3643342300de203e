/*
 * Builds the torque form by hand: small helpers create named controls at fixed coordinates inside
 * a row or page, and a vertical layout stacks the two rows and the paged area. Qt's parent chain
 * owns the widgets, while the class keeps plain pointers to them. setupUi must run before
 * retranslateUi, which writes through those pointers and can be called again after a language
 * change. Filling the combo boxes, setting validators and grouping the radio buttons are left to
 * MotorTorqueWidget.
 */
#include "MotorTorqueWidgetForm.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "Labels.h"
#include "LineEdits.h"
#include "WidgetLook.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The grid of every row: captions at the left of the two columns, fields
// beside them, rows of the pages one above the other.
constexpr int LeftCaptionX = 0;
// The columns fit without overlap: left caption 0 to 135 and field 140 to 310, right caption 320
// to 455 and field 460 to 630. Widening a caption or field means moving what follows it.
constexpr int RightCaptionX = 320;
constexpr int LeftFieldX = 140;
constexpr int RightFieldX = 460;
constexpr int CaptionWidth = 135;
constexpr int CaptionHeight = 20;
constexpr int FieldWidth = 170;
constexpr int FieldHeight = 22;
// Each step leaves room for the tallest control of the row above: the 25-px button at 50 ends at
// 75, before the row at 89.
constexpr int PageRowY[] = {10, 50, 89};
// The mode and common rows hold a single row.
constexpr int SingleRowY = 5;
// The two rows and the stack add up to the form's height, 30 + 30 + 112 = 172; a change to one of
// them needs FormHeight adjusted too.
constexpr int ModeRowHeight = 30;
constexpr int CommonRowHeight = 30;
// Down to the foot of the last row's 22-px fields.
constexpr int StackMinimumHeight = 112;
constexpr int RadioWidth = 80;
constexpr int RadioHeight = 24;
// The first radio button ends at 140 + 80 = 220, which leaves a gap of 10.
constexpr int SecondRadioX = 230;
constexpr int RatioMinimumWidth = 80;
constexpr int SwitchWidth = 109;
constexpr int SwitchHeight = 23;
constexpr int ComboIconSide = 20;
// Starts 5 px after the right field's end at 630 and ends at 758, just inside the form's width of
// 760.
constexpr int CalculateX = 635;
constexpr int CalculateWidth = 123;
constexpr int CalculateHeight = 25;

// The rows and pages have no layout of their own, so the geometry set here stays as it is when the
// form is resized.
SecondLabel *caption(QWidget *parent, const char *name, int x, int y)
{
    auto *label = new SecondLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(x, y, CaptionWidth, CaptionHeight);
    label->setFont(WidgetLook::font(WidgetLook::SmallPixelSize, true));
    label->setAlignment(WidgetLook::Centred);
    return label;
}

// The name is more than a label: MotorTorqueWidget keeps each edit's accepted text under it, so
// two edits must not share one. The text is only a preset and has passed no range check.
LineEdit *field(QWidget *parent, const char *name, int x, int y, const char *text)
{
    auto *edit = new LineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(x, y, FieldWidth, FieldHeight);
    edit->setText(QString::fromLatin1(text));
    edit->setAlignment(WidgetLook::Centred);
    return edit;
}

// Returns an empty box; MotorTorqueWidget::fillComboBoxes adds the entries.
ComboBox *combo(QWidget *parent, const char *name, int x, int y)
{
    auto *box = new ComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(x, y, FieldWidth, FieldHeight);
    box->setIconSize(QSize(ComboIconSide, ComboIconSide));
    return box;
}

RadioButton *radio(QWidget *parent, const char *name, int x)
{
    auto *button = new RadioButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    // Two pixels higher than the caption, which centres both on the same line: 3 + 24 / 2 = 15 and
    // 5 + 20 / 2 = 15.
    button->setGeometry(x, SingleRowY - 2, RadioWidth, RadioHeight);
    return button;
}

// Sets only a minimum height, so the layout may stretch the row while its controls keep their
// distance from the top.
QWidget *row(QWidget *parent, const char *name, int minimumHeight)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setMinimumHeight(minimumHeight);
    return widget;
}

} // namespace

// Meant to run once for each root; a second call would create a second set of controls and
// redirect the pointers to it.
void Ui_TorqueCfgWidget::setupUi(QWidget *root)
{
    // A name the caller has already given is kept.
    if (root->objectName().isEmpty())
        root->setObjectName(QStringLiteral("TorqueCfgWidget"));
    root->resize(FormWidth, FormHeight);
    root->setMinimumHeight(FormHeight);

    modeWidget = row(root, "modeWidget", ModeRowHeight);
    sensorLabel = caption(modeWidget, "sensorLabel", LeftCaptionX, SingleRowY);
    analogRadioBtn = radio(modeWidget, "analogRadioBtn", LeftFieldX);
    pulseRadioBtn = radio(modeWidget, "pulseRadioBtn", SecondRadioX);

    commWidget = row(root, "commWidget", CommonRowHeight);
    ratioLabel = caption(commWidget, "ratioLabel", LeftCaptionX, SingleRowY);
    ratioLineEdit = field(commWidget, "ratioLineEdit", LeftFieldX, SingleRowY, "1.000");
    ratioLineEdit->setMinimumWidth(RatioMinimumWidth);
    unitLabel = caption(commWidget, "unitLabel", RightCaptionX, SingleRowY);
    unitLineEdit = field(commWidget, "unitLineEdit", RightFieldX, SingleRowY, "Nm");
    // Acts together with the bottom text margin that MotorTorqueWidget sets on this field; both
    // shift the unit's text vertically, so adjust them as a pair.
    unitLineEdit->setStyleSheet(QStringLiteral("padding-bottom:2px;"));

    stackedWidget = new QStackedWidget(root);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setMinimumHeight(StackMinimumHeight);

    analogPage = new QWidget(stackedWidget);
    analogPage->setObjectName(QStringLiteral("analogPage"));
    autoRangeLable = caption(analogPage, "autoRangeLable", LeftCaptionX, PageRowY[0]);
    autoRangeCheckBox = new Switch(analogPage);
    autoRangeCheckBox->setObjectName(QStringLiteral("autoRangeCheckBox"));
    autoRangeCheckBox->setFixedSize(SwitchWidth, SwitchHeight);
    autoRangeCheckBox->move(LeftFieldX, PageRowY[0]);
    AnalogRangeLabel = caption(analogPage, "AnalogRangeLabel", RightCaptionX, PageRowY[0]);
    analogCombBox = combo(analogPage, "analogCombBox", RightFieldX, PageRowY[0]);
    scaleALable = caption(analogPage, "scaleALable", LeftCaptionX, PageRowY[1]);
    scaleALineEdit = field(analogPage, "scaleALineEdit", LeftFieldX, PageRowY[1], "1.000");
    scaleBLabel = caption(analogPage, "scaleBLabel", RightCaptionX, PageRowY[1]);
    scaleBLineEdit = field(analogPage, "scaleBLineEdit", RightFieldX, PageRowY[1], "0.000");
    calculateBtn = new QPushButton(analogPage);
    calculateBtn->setObjectName(QStringLiteral("calculateBtn"));
    calculateBtn->setGeometry(CalculateX, PageRowY[1], CalculateWidth, CalculateHeight);
    calculateBtn->setFont(WidgetLook::font());
    // The pictures come from the application's resources and replace the native button frame, so
    // the pressed state needs a picture of its own to be visible.
    calculateBtn->setStyleSheet(
        QStringLiteral("QPushButton{border-image:url(:/motor/torque/calcbtn_normal.png);color:black;}"
                       "QPushButton:pressed{border-image:url(:/motor/torque/calcbtn_selected.png);}"));
    lineFilterLable = caption(analogPage, "lineFilterLable", LeftCaptionX, PageRowY[2]);
    lineFilterCombBox = combo(analogPage, "lineFilterCombBox", LeftFieldX, PageRowY[2]);
    // The order of the addWidget calls sets the page indexes: this page becomes 0 and the pulse
    // page 1, as AnalogPage and PulsePage state. Swapping the calls would make the radio buttons
    // open the wrong pages.
    stackedWidget->addWidget(analogPage);

    pulsePage = new QWidget(stackedWidget);
    pulsePage->setObjectName(QStringLiteral("pulsePage"));
    rangeUpLabel = caption(pulsePage, "rangeUpLabel", LeftCaptionX, PageRowY[0]);
    rangeUpLineEdit = field(pulsePage, "rangeUpLineEdit", LeftFieldX, PageRowY[0], "10000.000");
    rangeLowLabel = caption(pulsePage, "rangeLowLabel", RightCaptionX, PageRowY[0]);
    rangeLowLineEdit = field(pulsePage, "rangeLowLineEdit", RightFieldX, PageRowY[0], "0.0000");
    ratedUpLabel = caption(pulsePage, "ratedUpLabel", LeftCaptionX, PageRowY[1]);
    ratedUpLineEdit = field(pulsePage, "ratedUpLineEdit", LeftFieldX, PageRowY[1], "1.000");
    ratedLowLabel = caption(pulsePage, "ratedLowLabel", RightCaptionX, PageRowY[1]);
    ratedLowLineEdit = field(pulsePage, "ratedLowLineEdit", RightFieldX, PageRowY[1], "0.000");
    freqUpLabel = caption(pulsePage, "freqUpLabel", LeftCaptionX, PageRowY[2]);
    freqUpLineEdit = field(pulsePage, "freqUpLineEdit", LeftFieldX, PageRowY[2], "1.000");
    freqLowLabel = caption(pulsePage, "freqLowLabel", RightCaptionX, PageRowY[2]);
    freqLowLineEdit = field(pulsePage, "freqLowLineEdit", RightFieldX, PageRowY[2], "0.000");
    stackedWidget->addWidget(pulsePage);
    // Works only once both pages have been added. No radio button is checked to match, so the code
    // that fills the form has to set button and page together.
    stackedWidget->setCurrentIndex(PulsePage);

    // Passing root installs the layout on it. Only the two upper rows have a stretch, so they
    // share extra height: at 192 px each grows from 30 to 40 and the stack stays at 112.
    auto *rows = new QVBoxLayout(root);
    rows->setSpacing(0);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(modeWidget, 1);
    rows->addWidget(commWidget, 1);
    rows->addWidget(stackedWidget, 0);

    // Comes last because it writes to labels and buttons from all rows and pages.
    retranslateUi(root);
}

// Leaves the line edits and combo boxes alone, so typed values survive a language change. The
// texts are looked up in the "TorqueCfgWidget" context, which MotorTorqueWidget also uses for its
// "OFF" entry.
void Ui_TorqueCfgWidget::retranslateUi(QWidget *root)
{
    root->setWindowTitle(tr("TorqueConfig"));
    sensorLabel->setText(tr("Sensor Mode"));
    analogRadioBtn->setText(tr("Analog"));
    pulseRadioBtn->setText(tr("Pulse"));
    ratioLabel->setText(tr("Ratio"));
    unitLabel->setText(tr("Unit"));
    autoRangeLable->setText(tr("Analog Auto Range"));
    autoRangeCheckBox->setText(QString());
    AnalogRangeLabel->setText(tr("Analog Range"));
    scaleALable->setText(tr("Linear Scale A"));
    scaleBLabel->setText(tr("Linear Scale B"));
    calculateBtn->setText(tr("Calculate"));
    lineFilterLable->setText(tr("Line Filter"));
    // The leading blanks are part of the translation key; trimming them here alone would make the
    // lookup miss and show the source text.
    rangeUpLabel->setText(tr("   Range Upper"));
    rangeLowLabel->setText(tr("   Range Lower"));
    ratedUpLabel->setText(tr("Rated Upper"));
    ratedLowLabel->setText(tr("Rated Lower"));
    freqUpLabel->setText(tr("Rated Freq Upper"));
    freqLowLabel->setText(tr("Rated Freq Lower"));
}
