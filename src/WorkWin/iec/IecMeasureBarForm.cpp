/*
 * Builds the row of controls that the IEC window shows as its measure bar, and gives them their
 * texts. setupUi makes a fixed-size holder with a horizontal layout and appends the controls from
 * left to right; the window then reaches them through the form's public pointers. The texts come
 * from retranslateUi, which uses the pointers that setupUi fills, so setupUi must run first. The
 * small helpers create centred controls, stretching gaps and translated strings.
 */
#include "IecMeasureBarForm.h"

#include "Labels.h"
#include "LineEdits.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// Translations are looked up by the exact spelling of this context, so a change here needs the
// same change in the translation files, or the texts fall back to their source strings.
constexpr const char *Context = "iecMeasureWiget";
constexpr Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignVCenter;
// Inside the bar's 1120 px from its 10-px left margin.
const QRect LayoutGeometry(10, 0, 1110, Ui::iecMeasureWiget::Height);
const QSize ButtonMinimum(70, 30);
const QSize WideSpacer(300, 20);
const QSize EndSpacer(40, 20);
// The minimum widths of the button and the controls add up to 863 px: 70 + 80 + 3 x 40 + 30 + 2 x
// 20 + 403 + 120. That leaves 247 of the layout's 1110 px to the gaps and the layout's own
// spacing.
constexpr int TimeLabelWidth = 80;
constexpr int TimeEditWidth = 40;
// Room for "Hour" in the program's font.
constexpr int HourLabelWidth = 30;
constexpr int UnitLabelWidth = 20;
constexpr int ProgressWidth = 403;
constexpr int MeasuredTimeWidth = 120;

const char *const ButtonStyle =
    "QPushButton{border-image: url(:/Button/button_normal.png); background-color: transparent;"
    " font-size:11px; font-family: \"Arial regular\"; color: #031f3b;}"
    "QPushButton:disabled{border-image: url(:/Button/button_disabled.png);}"
    "QPushButton:focus{border-image: url(:/Button/button_selected.png);}"
    "QPushButton:pressed{border-image: url(:/Button/button_selected.png);}";
const char *const ProgressStyle =
    "QProgressBar{border-image: url(:/iec/progressbg.png); text-align: center; color: rgb(255, 255, 255);"
    " border-radius: 5px;}"
    "QProgressBar::chunk{border-image: url(:/iec/progresschunk.png); margin: 1.5px;}";

// A centred control of the row, appended to its layout.
template <typename Control>
Control *centred(QHBoxLayout *row, const char *name, int minimumWidth)
{
    // The layout must already be installed on a widget, since parentWidget() gives the new control
    // its parent and so its owner.
    auto *control = new Control(row->parentWidget());
    control->setObjectName(QLatin1String(name));
    control->setMinimumWidth(minimumWidth);
    control->setAlignment(Centred);
    row->addWidget(control);
    return control;
}

// The layout owns the item once it is added. The Expanding policy lets a gap shrink below its hint
// as well as grow, which is needed here: the hints of 300, 300 and 40 px exceed what the controls
// leave free.
QSpacerItem *spacer(const QSize &size)
{
    return new QSpacerItem(size.width(), size.height(), QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QString translated(const char *text)
{
    return QCoreApplication::translate(Context, text);
}

} // namespace

namespace Ui {

void iecMeasureWiget::setupUi(QWidget *bar)
{
    if (bar->objectName().isEmpty())
        bar->setObjectName(QLatin1String(Context));
    bar->resize(Width, Height);
    bar->setMinimumSize(Width, Height);

    widget = new QWidget(bar);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(0, 0, Width, Height);
    widget->setMinimumSize(Width, Height);
    layoutWidget = new QWidget(widget);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(LayoutGeometry);
    horizontalLayout = new QHBoxLayout(layoutWidget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    // The units and the measured time lie on the bar's pale blue: dark there.
    layoutWidget->setStyleSheet(QStringLiteral("QLabel{color: #031f3b;}"));

    btnStartStop = new QPushButton(layoutWidget);
    btnStartStop->setObjectName(QStringLiteral("btnStartStop"));
    btnStartStop->setMinimumSize(ButtonMinimum);
    // A click also toggles the checked state, for which the style sheet has no rule; the window
    // chooses between start and stop by the measure state instead.
    btnStartStop->setCheckable(true);
    btnStartStop->setStyleSheet(QLatin1String(ButtonStyle));
    horizontalLayout->addWidget(btnStartStop);
    horizontalLayout->addItem(spacer(WideSpacer));

    labelTime = centred<FirstLabel>(horizontalLayout, "labelTime", TimeLabelWidth);
    lineeditHour = centred<LineEdit>(horizontalLayout, "lineeditHour", TimeEditWidth);
    labelHour = centred<QLabel>(horizontalLayout, "labelHour", HourLabelWidth);
    lineeditMin = centred<LineEdit>(horizontalLayout, "lineeditMin", TimeEditWidth);
    labelMin = centred<QLabel>(horizontalLayout, "labelMin", UnitLabelWidth);
    lineeditSec = centred<LineEdit>(horizontalLayout, "lineeditSec", TimeEditWidth);
    labelSec = centred<QLabel>(horizontalLayout, "labelSec", UnitLabelWidth);
    horizontalLayout->addItem(spacer(WideSpacer));

    progressMeasuredTime = new QProgressBar(layoutWidget);
    progressMeasuredTime->setObjectName(QStringLiteral("progressMeasuredTime"));
    progressMeasuredTime->setMinimumWidth(ProgressWidth);
    // The label to the right of the bar carries the time, so the bar writes no percentage.
    progressMeasuredTime->setTextVisible(false);
    progressMeasuredTime->setStyleSheet(QLatin1String(ProgressStyle));
    horizontalLayout->addWidget(progressMeasuredTime);
    labelMeasuredTime = centred<QLabel>(horizontalLayout, "labelMeasuredTime", MeasuredTimeWidth);
    horizontalLayout->addItem(spacer(EndSpacer));
}

// Puts the form's own texts on the button and the measured time as well; the window's showEvent
// writes the current ones over them.
void iecMeasureWiget::retranslateUi(QWidget *window)
{
    window->setWindowTitle(translated("Form"));
    btnStartStop->setText(translated("Start"));
    labelTime->setText(translated("Measure Time"));
    labelHour->setText(translated("Hour"));
    labelMin->setText(translated("min"));
    labelSec->setText(translated("sec"));
    labelMeasuredTime->setText(translated("TextLabel"));
}

} // namespace Ui
