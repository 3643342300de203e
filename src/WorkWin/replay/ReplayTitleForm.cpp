/*
 * Builds the widgets of the replay transport bar and gives them their texts. setupUi creates the
 * rows from top to bottom through small helpers that make a label with its box or a button, and
 * parents the widgets to the bar, which thereby owns them. It ends in retranslateUi, which sets
 * the captions and fills the four combo boxes, so the first fill and a later language change share
 * one path. That path goes through refill, which swaps a box's entries while keeping the user's
 * choice by row number. The order of the text tables is therefore part of the contract: a row
 * number must mean the same in each language.
 */
#include "ReplayTitleForm.h"

#include "ComboBox.h"
#include "Labels.h"
#include "LineEdits.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Must equal the context in the QT_TRANSLATE_NOOP entries below, or the lookup in translated()
// finds no translation for them. It also serves as the bar's default object name.
constexpr const char *Context = "ReplayTitle";
constexpr int Spacing = 6;
constexpr int Margin = 11;
constexpr int BoldWeight = 75;
const QSize LabelMinimum(123, 19);
const QSize BoxMinimum(120, 19);
const QSize SpinBoxMinimum(120, 25);
// The program's dark field, held by the box itself: the bar's one background
// for everything on it would otherwise put the white digits on pale blue.
constexpr const char *SpinBoxStyle = "QSpinBox{background-color: #031f3b;}";
const QSize ButtonMinimum(60, 20);
const QSize SpeedRowSpacer(40, 20);
const QSize RawTimeRowSpacer(328, 20);
const QSize ActionRowSpacer(40, 20);
const QSize BottomSpacer(20, 34);
// The leading space is part of what the spin box shows; value() still returns the bare number.
constexpr const char *TimeSuffix = " s";

// The offered texts, in the order the boxes list them.
const char *const TypeTexts[] = {
    QT_TRANSLATE_NOOP("ReplayTitle", "Numeric + Wave"),
    QT_TRANSLATE_NOOP("ReplayTitle", "Wave"),
    QT_TRANSLATE_NOOP("ReplayTitle", "Numeric"),
    QT_TRANSLATE_NOOP("ReplayTitle", "Raw Data"),
};
// The row is the Mode value in ReplayTitle.h: 0 Continuous, 1 Single.
const char *const ModeTexts[] = {
    QT_TRANSLATE_NOOP("ReplayTitle", "Continuous"),
    QT_TRANSLATE_NOOP("ReplayTitle", "Single"),
};
// Rows do not run in order of speed: the speed-ups come first (row 9 is "x1000"), then the
// slow-downs start at row 10 with "x1/2". ResetRatioText repeats the text of row 0.
const char *const RatioTexts[] = {
    "x1", "x2", "x5", "x10", "x20", "x50", "x100", "x200", "x500", "x1000",
    "x1/2", "x1/5", "x1/10", "x1/20", "x1/50", "x1/100", "x1/200", "x1/500", "x1/1000",
};
const char *const TimeDivTexts[] = {
    "1 ms", "2 ms", "5 ms", "10 ms", "20 ms", "50 ms", "100 ms", "200 ms", "500 ms",
    "1 s", "2 s", "5 s", "10 s", "20 s", "30 s",
    "1 min", "2 min", "5 min", "10 min", "20 min", "30 min",
    "1 h", "2 h", "5 h", "10 h", "12 h", "1 day",
};

// Looks the text up on each call, so the result follows the translators installed at that moment.
// Without a translation the source text comes back unchanged.
QString translated(const char *text)
{
    return QCoreApplication::translate(Context, text);
}

// Taking the array by reference lets N follow the table, so an added entry needs no count changed
// elsewhere.
template <std::size_t N>
QStringList translatedTexts(const char *const (&texts)[N])
{
    QStringList list;
    for (const char *text : texts)
        list << translated(text);
    return list;
}

// For texts that read the same in each language; they bypass the translators.
template <std::size_t N>
QStringList plainTexts(const char *const (&texts)[N])
{
    QStringList list;
    for (const char *text : texts)
        list << QLatin1String(text);
    return list;
}

QHBoxLayout *row(QVBoxLayout *parent)
{
    // Created without a parent because addLayout below makes it a child of the outer layout, which
    // then owns it.
    auto *layout = new QHBoxLayout();
    layout->setSpacing(Spacing);
    parent->addLayout(layout);
    return layout;
}

// A label and its box side by side, as one sub-row of `row`.
template <typename Box>
Box *labelled(QHBoxLayout *row, QFrame *bar, FirstLabel **label, const char *labelName, const char *boxName,
              const QSize &boxMinimum)
{
    auto *pair = new QHBoxLayout();
    pair->setSpacing(Spacing);
    *label = new FirstLabel(bar);
    (*label)->setObjectName(QLatin1String(labelName));
    (*label)->setMinimumSize(LabelMinimum);
    (*label)->setAlignment(Qt::AlignCenter);
    pair->addWidget(*label);
    // The bar is passed as parent at once, since the pair layout is not yet attached to any widget
    // that could adopt the box.
    auto *box = new Box(bar);
    box->setObjectName(QLatin1String(boxName));
    box->setMinimumSize(boxMinimum);
    pair->addWidget(box);
    row->addLayout(pair);
    return box;
}

QPushButton *button(QHBoxLayout *row, QFrame *bar, const char *name)
{
    auto *widget = new QPushButton(bar);
    widget->setObjectName(QLatin1String(name));
    widget->setMinimumSize(ButtonMinimum);
    row->addWidget(widget);
    return widget;
}

QPushButton *transportButton(QHBoxLayout *row, QFrame *bar, const char *name)
{
    QPushButton *widget = button(row, bar, name);
    QFont font = widget->font();
    font.setBold(true);
    // setBold and setWeight write the same font property, so this later call decides the weight.
    font.setWeight(BoldWeight);
    widget->setFont(font);
    return widget;
}

QSpacerItem *horizontalSpacer(const QSize &size, QSizePolicy::Policy policy)
{
    return new QSpacerItem(size.width(), size.height(), policy, QSizePolicy::Minimum);
}

} // namespace

namespace Ui {

void ReplayTitle::setupUi(QFrame *bar)
{
    // A name already given by the caller is kept.
    if (bar->objectName().isEmpty())
        bar->setObjectName(QLatin1String(Context));
    bar->resize(Width, Height);
    bar->setMinimumSize(MinimumWidth, MinimumHeight);
    bar->setMaximumHeight(MaximumHeight);
    // Passing the bar installs this as its layout. A widget takes only one, so setupUi is meant to
    // run once per bar.
    verticalLayout = new QVBoxLayout(bar);
    verticalLayout->setSpacing(Spacing);
    verticalLayout->setContentsMargins(Margin, Margin, Margin, Margin);

    fileRow = row(verticalLayout);
    lineEdit_path = labelled<StringLineEdit>(fileRow, bar, &label, "label", "lineEdit_path", BoxMinimum);
    lineEdit_path->setReadOnly(true);
    pushButton_select = button(fileRow, bar, "pushButton_select");
    comboBox_type = labelled<ComboBox>(fileRow, bar, &label_2, "label_2", "comboBox_type", BoxMinimum);
    comboBox_mode = labelled<ComboBox>(fileRow, bar, &label_3, "label_3", "comboBox_mode", BoxMinimum);
    // The three transport buttons get no caption in this form, so retranslateUi leaves whatever
    // they show alone.
    pushButton_stepBack = transportButton(fileRow, bar, "pushButton_stepBack");
    pushButton_stepBack->setAutoDefault(false);
    pushButton_stepBack->setFlat(false);
    pushButton_stepBack->setDefault(false);
    pushButton_stop = transportButton(fileRow, bar, "pushButton_stop");
    pushButton_forward = transportButton(fileRow, bar, "pushButton_forward");

    speedRow = row(verticalLayout);
    comboBox_ratio = labelled<ComboBox>(speedRow, bar, &label_ratio, "label_ratio", "comboBox_ratio", BoxMinimum);
    comboBox_TimeDiv =
        labelled<ComboBox>(speedRow, bar, &label_timeDiv, "label_timeDiv", "comboBox_TimeDiv", BoxMinimum);
    spinBox_harmonicIndex = labelled<QSpinBox>(speedRow, bar, &label_harmonicIndex, "label_harmonicIndex",
                                               "spinBox_harmonicIndex", SpinBoxMinimum);
    // A QSpinBox stops at 99 by default; the range lets orders up to 500 in.
    spinBox_harmonicIndex->setRange(0, HarmonicOrderMaximum);
    spinBox_harmonicIndex->setStyleSheet(QLatin1String(SpinBoxStyle));
    lineEdit_count = labelled<IntLineEdit>(speedRow, bar, &label_Count, "label_Count", "lineEdit_count", BoxMinimum);
    lineEdit_count->setReadOnly(true);
    speedRow->addItem(horizontalSpacer(SpeedRowSpacer, QSizePolicy::Fixed));

    rawTimeRow = row(verticalLayout);
    // A spin box in whole seconds, 0 to 600, in spite of its name.
    lineEdit_startTime = labelled<QSpinBox>(rawTimeRow, bar, &label_startTime, "label_startTime",
                                            "lineEdit_startTime", SpinBoxMinimum);
    lineEdit_startTime->setSuffix(QLatin1String(TimeSuffix));
    lineEdit_startTime->setRange(0, TimeBoxMaximum);
    lineEdit_startTime->setStyleSheet(QLatin1String(SpinBoxStyle));
    lineEdit_endTime =
        labelled<QSpinBox>(rawTimeRow, bar, &label_endTime, "label_endTime", "lineEdit_endTime", SpinBoxMinimum);
    lineEdit_endTime->setSuffix(QLatin1String(TimeSuffix));
    lineEdit_endTime->setRange(0, TimeBoxMaximum);
    lineEdit_endTime->setStyleSheet(QLatin1String(SpinBoxStyle));
    // With the start box at its initial 0 this gives a range of one second, the same length as
    // ResetRawLengthMs.
    lineEdit_endTime->setValue(1);
    lineEdit_currentTime = labelled<IntLineEdit>(rawTimeRow, bar, &label_currentTime, "label_currentTime",
                                                 "lineEdit_currentTime", BoxMinimum);
    lineEdit_currentTime->setReadOnly(true);
    rawTimeRow->addItem(horizontalSpacer(RawTimeRowSpacer, QSizePolicy::Fixed));

    actionRow = row(verticalLayout);
    pushButton_start = button(actionRow, bar, "pushButton_start");
    pushButton_reStart = button(actionRow, bar, "pushButton_reStart");
    pushButton_save = button(actionRow, bar, "pushButton_save");
    // Takes the spare width, which keeps the three buttons at the left.
    actionRow->addItem(horizontalSpacer(ActionRowSpacer, QSizePolicy::Expanding));

    // Takes the spare height, so the four rows stay together at the top.
    verticalLayout->addItem(
        new QSpacerItem(BottomSpacer.width(), BottomSpacer.height(), QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Has to come last: it dereferences the labels, boxes and captioned buttons created above.
    retranslateUi(bar);
}

void ReplayTitle::refill(ComboBox *box, const QStringList &texts)
{
    // Both rows must be read before clear() drops the entries. On the first fill the box is empty
    // and both are -1, so neither restoring step below runs.
    const int selected = box->currentIndex();
    // For example, with row 4 "x20" selected but "x1" shown, selected is 4 and shownRow is 0. A
    // shown text that matches no entry gives -1 and is replaced by the selected entry's text.
    const int shownRow = box->findText(box->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Clearing and refilling change the current index; unblocked, that would run the handlers
    // connected to the box as if the user had chosen something.
    const QSignalBlocker blocker(box);
    box->clear();
    box->insertItems(0, texts);
    // Comes before the edit text is restored, because selecting a row overwrites the shown text.
    if (selected >= 0)
        box->setCurrentIndex(selected);
    // The bar may show another entry's text than the selected one (a reset
    // shows "x1" and "1 ms" only): that text is kept, in the new language.
    if (shownRow >= 0 && shownRow != selected)
        box->setEditText(box->itemText(shownRow));
}

void ReplayTitle::retranslateUi(QFrame *bar)
{
    bar->setWindowTitle(translated("ReplayTitle"));
    label->setText(translated("Select"));
    pushButton_select->setText(translated("Select"));
    label_2->setText(translated("Type"));
    refill(comboBox_type, translatedTexts(TypeTexts));
    label_3->setText(translated("Mode"));
    refill(comboBox_mode, translatedTexts(ModeTexts));
    label_ratio->setText(translated("Ratio"));
    // The texts stay the same here, but the call is still needed for the first fill.
    refill(comboBox_ratio, plainTexts(RatioTexts));
    label_timeDiv->setText(translated("Time/Div"));
    refill(comboBox_TimeDiv, plainTexts(TimeDivTexts));
    label_harmonicIndex->setText(translated("HarmonicID"));
    label_Count->setText(translated("Count"));
    label_startTime->setText(translated("Start Time"));
    label_endTime->setText(translated("End Time"));
    label_currentTime->setText(translated("Current Time"));
    pushButton_start->setText(translated("Start"));
    pushButton_reStart->setText(translated("ReSet"));
    pushButton_save->setText(translated("Save"));
}

} // namespace Ui
