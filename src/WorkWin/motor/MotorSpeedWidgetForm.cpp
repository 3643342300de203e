/*
 * Builds the controls of the speed form: a column of title row, sensor mode row, ratio and unit
 * row, and a stack with an analog and a pulse page. Layouts hold only the rows and pages; inside
 * them the controls sit at fixed pixel positions. setupUi() creates everything once and ends with
 * retranslateUi(), which can run again whenever the language changes. The object names matter
 * outside too: MotorSpeedWidget keys its accepted texts by them and selects calculateBtn by name
 * in its style sheet.
 */
#include "MotorSpeedWidgetForm.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "Labels.h"
#include "LineEdits.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr int TopRowMinimumHeight = 20;
constexpr int TopRowMaximumHeight = 40;
constexpr int RowHeight = 30;
constexpr int StackMinimumHeight = 70;
constexpr int AnalogControlsMaximumHeight = 150;
constexpr int AnalogPageMinimumHeight = 110;
constexpr int PulseControlsMinimumHeight = 60;
constexpr int PulseControlsMaximumHeight = 70;
constexpr int PulsePageMinimumHeight = 60;
constexpr int CaptionPointSize = 9;
constexpr int UnitMaxLength = 8;
// A negative margin enlarges the text area at the bottom instead of trimming it.
constexpr int UnitBottomTextMargin = -5;
const QSize ComboIconSize(20, 20);
const QSize SensorTitleSize(241, 20);

QFont arialPoints(bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(CaptionPointSize);
    font.setBold(bold);
    return font;
}

// The geometry is relative to the parent, and no layout manages the control, so it keeps its place
// when the form is resized. The parent owns the control and deletes it.
template <typename Control>
Control *place(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

SecondLabel *caption(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *label = place<SecondLabel>(parent, name, geometry);
    label->setFont(arialPoints(true));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The common width of 170 fits the two columns: a field at x 140 ends at 310, before the second
// caption at 320, and one at 460 ends at 630, before the calculate button at 635.
LineEdit *field(QWidget *parent, const char *name, int x, int y, const char *initialText)
{
    // As high as the captions beside it, so that it ends inside its 30-px row.
    auto *edit = place<LineEdit>(parent, name, QRect(x, y, 170, 20));
    edit->setAlignment(Qt::AlignCenter);
    edit->setText(QString::fromLatin1(initialText));
    return edit;
}

ComboBox *pickList(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *box = place<ComboBox>(parent, name, geometry);
    box->setIconSize(ComboIconSize);
    return box;
}

QWidget *row(QWidget *parent, const char *name)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QVBoxLayout *bareColumn(QWidget *owner, const char *name)
{
    // Constructing the layout with the owner installs it there. Without spacing and margins the
    // row heights add up exactly, which the form heights in MotorSpeedWidget rely on.
    auto *column = new QVBoxLayout(owner);
    column->setObjectName(QString::fromLatin1(name));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

} // namespace

void Ui_speedWidget::setupUi(QWidget *root)
{
    // A name the creator has already given is kept.
    if (root->objectName().isEmpty())
        root->setObjectName(QStringLiteral("speedWidget"));
    root->resize(FormWidth, FormHeight);
    root->setMinimumSize(0, 0);
    verticalLayout = bareColumn(root, "verticalLayout");

    widget_top = row(root, "widget_top");
    widget_top->setMinimumHeight(TopRowMinimumHeight);
    widget_top->setMaximumHeight(TopRowMaximumHeight);
    speed1 = place<FirstLabel>(widget_top, "speed1", QRect(0, 0, 135, 20));
    speed1->setFont(arialPoints(true));
    // applySensorModeLayout() shows this title only in the pulse-only layout, where the row with
    // the mode buttons is hidden.
    sensorTitleLabel = place<QLabel>(widget_top, "sensorTitleLabel", QRect(140, 0, 241, 20));
    sensorTitleLabel->setFixedSize(SensorTitleSize);
    sensorTitleLabel->setFont(arialPoints(true));

    widget_senor = row(root, "widget_senor");
    widget_senor->setFixedHeight(RowHeight);
    sensorLabel = caption(widget_senor, "sensorLabel", QRect(0, 10, 135, 20));
    analogRadioBtn = place<RadioButton>(widget_senor, "analogRadioBtn", QRect(140, 5, 80, 24));
    pulseRadioBtn = place<RadioButton>(widget_senor, "pulseRadioBtn", QRect(230, 5, 80, 24));

    widget_common = row(root, "widget_common");
    widget_common->setFixedHeight(RowHeight);
    ratioLabel = caption(widget_common, "ratioLabel", QRect(0, 10, 135, 20));
    // The initial texts here and in the pulse fields last until loadCommonTexts() replaces them
    // with the stored ones.
    ratioLineEdit = field(widget_common, "ratioLineEdit", 140, 10, "1.000");
    unitLabel = caption(widget_common, "unitLabel", QRect(320, 10, 135, 20));
    unitLineEdit = field(widget_common, "unitLineEdit", 460, 10, "Nm");
    // The limit also holds for texts set by code: a stored unit of more than eight characters is
    // shown cut to eight.
    unitLineEdit->setMaxLength(UnitMaxLength);
    // Without the context menu its Paste entry is not offered, and without input methods no
    // composed characters can be typed.
    unitLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    unitLineEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    unitLineEdit->setTextMargins(0, 0, 0, UnitBottomTextMargin);
    unitLineEdit->setStyleSheet(QStringLiteral("padding-bottom:2px;"));

    stackedWidget = new QStackedWidget(root);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    // Holds only until applySensorModeLayout() fixes the height at 110 for the analog page or 60
    // for the pulse page.
    stackedWidget->setMinimumHeight(StackMinimumHeight);
    stackedWidget->setFont(arialPoints(false));

    anaLogPage = row(stackedWidget, "anaLogPage");
    // The last line of controls starts at y 90 and is 20 high, so 110 is the least height that
    // shows it whole. On the pulse page the same sum is 40 + 20 = 60.
    anaLogPage->setMinimumHeight(AnalogPageMinimumHeight);
    verticalLayout_2 = bareColumn(anaLogPage, "verticalLayout_2");
    speedAnalogWidget = row(anaLogPage, "speedAnalogWidget");
    speedAnalogWidget->setMaximumHeight(AnalogControlsMaximumHeight);
    verticalLayout_2->addWidget(speedAnalogWidget);
    autoRangeLable = caption(speedAnalogWidget, "autoRangeLable", QRect(0, 10, 135, 20));
    // Only moved, not given a geometry, so the switch's size is left to its own class.
    autoRangeCheckBox = new Switch(speedAnalogWidget);
    autoRangeCheckBox->setObjectName(QStringLiteral("autoRangeCheckBox"));
    autoRangeCheckBox->move(140, 10);
    autoRangeCheckBox->setFont(arialPoints(true));
    AnalogRangeLabel = caption(speedAnalogWidget, "AnalogRangeLabel", QRect(320, 10, 145, 20));
    analogComb = pickList(speedAnalogWidget, "analogComb", QRect(460, 10, 170, 20));
    scaleALable = caption(speedAnalogWidget, "scaleALable", QRect(0, 50, 135, 20));
    scaleALineEdit = field(speedAnalogWidget, "scaleALineEdit", 140, 50, "1.000");
    scaleBLabel = caption(speedAnalogWidget, "scaleBLabel", QRect(320, 50, 145, 20));
    scaleBLineEdit = field(speedAnalogWidget, "scaleBLineEdit", 460, 50, "0.000");
    calculateBtn = place<QPushButton>(speedAnalogWidget, "calculateBtn", QRect(635, 50, 123, 25));
    QFont buttonFont(QStringLiteral("Arial"));
    calculateBtn->setFont(buttonFont);
    calculateBtn->setStyleSheet(
        QStringLiteral("QPushButton{border-image:url(:/motor/torque/calcbtn_normal.png);color:black;"
                       "text-align:center;}"
                       "QPushButton:pressed{border-image:url(:/motor/torque/calcbtn_selected.png);}"));
    lineFilterLable = caption(speedAnalogWidget, "lineFilterLable", QRect(0, 90, 135, 20));
    lineFilterComb = pickList(speedAnalogWidget, "lineFilterComb", QRect(140, 90, 170, 20));
    // Added first, the analog page gets index 0 and the pulse page index 1, matching the ids of
    // the mode buttons; the order of the two addWidget() calls must stay.
    stackedWidget->addWidget(anaLogPage);

    pulsePage = row(stackedWidget, "pulsePage");
    pulsePage->setMinimumHeight(PulsePageMinimumHeight);
    verticalLayout_3 = bareColumn(pulsePage, "verticalLayout_3");
    speedPlusWidget = row(pulsePage, "speedPlusWidget");
    speedPlusWidget->setMinimumHeight(PulseControlsMinimumHeight);
    speedPlusWidget->setMaximumHeight(PulseControlsMaximumHeight);
    verticalLayout_3->addWidget(speedPlusWidget);
    rangeUpLabel = caption(speedPlusWidget, "rangeUpLabel", QRect(0, 10, 135, 20));
    rangeUpLineEdit = field(speedPlusWidget, "rangeUpLineEdit", 140, 10, "10000");
    rangeLowLabel = caption(speedPlusWidget, "rangeLowLabel", QRect(320, 10, 135, 20));
    rangeLowLineEdit = field(speedPlusWidget, "rangeLowLineEdit", 460, 10, "10000");
    pluseNLabel = caption(speedPlusWidget, "pluseNLabel", QRect(0, 40, 135, 20));
    pluseNLineEidt = field(speedPlusWidget, "pluseNLineEidt", 140, 40, "1");
    stackedWidget->addWidget(pulsePage);

    verticalLayout->addWidget(widget_top);
    verticalLayout->addWidget(widget_senor);
    verticalLayout->addWidget(widget_common);
    verticalLayout->addWidget(stackedWidget);
    // The expanding spacer takes up height the rows leave over, so that they stay together at the
    // top.
    verticalLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Comes after the last control is created, because it sets a text on nearly all of them.
    retranslateUi(root);
    stackedWidget->setCurrentIndex(PulsePage);
}

void Ui_speedWidget::retranslateUi(QWidget *root)
{
    // The source strings are the keys by which translations are found, so a change to one, even in
    // spelling or leading spaces, needs the same change in the translation files. The entries of
    // the two pick lists are not set here; MotorSpeedWidget::retranslate() refills them.
    root->setWindowTitle(tr("Form"));
    speed1->setText(tr("Speed1"));
    sensorTitleLabel->setText(tr("Senor Mode: Pulse"));
    sensorLabel->setText(tr("Senor Mode"));
    analogRadioBtn->setText(tr("Analog"));
    pulseRadioBtn->setText(tr("Pulse"));
    ratioLabel->setText(tr("Ratio"));
    unitLabel->setText(tr("Unit"));
    autoRangeLable->setText(tr("Analog Auto Range"));
    // The qualified call reaches the setText() of QPushButton itself, even if Switch declares one
    // of its own.
    autoRangeCheckBox->QPushButton::setText(QString());
    AnalogRangeLabel->setText(tr("Analog Range"));
    scaleALable->setText(tr("Linear Scale A"));
    scaleBLabel->setText(tr("Linear Scale B"));
    calculateBtn->setText(tr("Calculate"));
    lineFilterLable->setText(tr("Line Filter"));
    rangeUpLabel->setText(tr("   Range Upper"));
    rangeLowLabel->setText(tr("   Range Lower"));
    pluseNLabel->setText(tr("Pulse N"));
}
