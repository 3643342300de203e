/*
 * Builds the controls of the form page and gives them their texts. setupUi stacks five sections in
 * a vertical layout, places the controls of each section at fixed coordinates and ends with
 * retranslateUi for the translatable texts. The helpers before it each make one named control,
 * except sourceButtons, which builds a whole block of source choices and is used twice, for the
 * sync source and for the trigger source. setupUi has to run first, because retranslateUi writes
 * to the labels and buttons created there.
 */
#include "CycleFormWidgetForm.h"

#include "Buttons.h"
#include "CycleFormBuilding.h"
#include "Labels.h"
#include "LineEdits.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using namespace CycleFormBuilding;

// The translation lookup key of this form; QCoreApplication::translate returns the source text
// itself when it finds no entry under it.
constexpr const char *Context = "CycleFormWidget";
// The selector matches by object name, so it applies to the widget that setupUi names
// CycleFormWidget and not to the controls inside it.
constexpr const char *FormStyle = "QWidget#CycleFormWidget{background-color: transparent;};";

constexpr int TitleX = 10;
constexpr int TitleY = 10;
// A section title ends at 10 + 123 = 133, which leaves a gap of 15 before the controls.
constexpr int ControlsX = 148;
constexpr int ColumnStep = 80;
constexpr int RowStep = 30;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int SubTitleWidth = 80;
// "Trigger source" needs more than a sub-title; its choices sit on the row below.
constexpr int SourceTitleWidth = 123;
// Controls behind a sub-title start at 148 + 90 = 238; the sub-title itself ends at 148 + 80 =
// 228.
constexpr int SubTitleControlsX = ControlsX + 90;
constexpr int SlopeButtonWidth = 60;
constexpr int SlopeButtonHeight = 24;
// The toolkit radio button's indicator; the picture takes the rest.
constexpr int IndicatorWidth = 27;
constexpr int EditWidth = 180;
constexpr int EditHeight = 20;
constexpr int PercentWidth = 20;

// Controls inside a section have fixed positions, so its height must be kept large enough by hand:
// the third sync source row ends at 10 + 2 * 30 + 25 = 95, within 110. The five heights add up to
// 450, the Height of the form.
constexpr int SyncSourceHeight = 110;
constexpr int SyncSlopeHeight = 40;
constexpr int TriggerHeight = 220;
constexpr int CountHeight = 40;
constexpr int TimeOutHeight = 40;
// Rows of the trigger section.
constexpr int ModeY = 10;
constexpr int SlopeY = 40;
constexpr int SourceY = 70;
// The trigger source rows start at 70 + 30 = 100 and the last one ends at 160 + 25 = 185, just
// above the level row.
constexpr int LevelY = 190;

QString translated(const char *text)
{
    return QCoreApplication::translate(Context, text);
}

RadioButton *radioButton(const QString &name, QWidget *parent, QRect geometry, bool withText)
{
    auto *button = new RadioButton(parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    // setStyleSheet replaces the whole sheet, so the text colour is appended to what the button
    // already has.
    if (withText)
        button->setStyleSheet(button->styleSheet() + QLatin1String(ChoiceTextStyle));
    return button;
}

RadioButton *pictureButton(const QString &name, QWidget *parent, QPoint at, const char *picture, QSize size)
{
    RadioButton *button = radioButton(name, parent, QRect(at, size), false);
    button->setIcon(QIcon(QString::fromLatin1(picture)));
    // A slope button of 60 x 24 leaves 60 - 27 = 33 pixels of width for its picture.
    button->setIconSize(QSize(size.width() - IndicatorWidth, size.height()));
    return button;
}

// U1 ... U8 in the first row, I1 ... I8 in the second, EXTCLK in the third.
QVector<RadioButton *> sourceButtons(const QString &prefix, QWidget *parent, int top)
{
    QVector<RadioButton *> buttons;
    // I3, for example, is column 2 of the second row: x = 148 + 2 * 80 = 308, at index 8 + 2 = 10
    // of the list. This order goes row by row, while the page numbers its sources U1, I1, U2, I2,
    // so an index in this list is not a source code.
    for (const char quantity : {'U', 'I'}) {
        for (int column = 0; column < Ui_CycleFormWidget::ElementColumns; ++column) {
            const QString name = QStringLiteral("%1%2").arg(QLatin1Char(quantity)).arg(column + 1);
            buttons << radioButton(prefix + name, parent,
                                   QRect(ControlsX + column * ColumnStep, top, ButtonWidth, ButtonHeight), true);
            buttons.last()->setText(name);
        }
        // Stepping down after each quantity leaves top on the third row when the loop ends, which
        // is where EXTCLK goes.
        top += RowStep;
    }
    buttons << radioButton(prefix + QStringLiteral("EXTCLK"), parent, QRect(ControlsX, top, ButtonWidth, ButtonHeight),
                           true);
    buttons.last()->setText(QStringLiteral("EXTCLK"));
    return buttons;
}

LineEdit *lineEdit(const char *name, QWidget *parent, QPoint at, const char *placeholder)
{
    auto *edit = new LineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(QRect(at, QSize(EditWidth, EditHeight)));
    // The placeholder is only shown while the field is empty; text() does not return it.
    edit->setPlaceholderText(QString::fromLatin1(placeholder));
    return edit;
}

} // namespace

// Each control gets a parent here, so Qt deletes it along with the form and the member pointers
// own nothing.
void Ui_CycleFormWidget::setupUi(QWidget *form)
{
    form->setObjectName(QStringLiteral("CycleFormWidget"));
    form->resize(Width, Height);
    form->setStyleSheet(QString::fromLatin1(FormStyle));
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    const QPoint titleAt(TitleX, TitleY);

    widget_syncsrc = section("widget_syncsrc", SyncSourceHeight, form, verticalLayout);
    label_syncsrc = title<FirstLabel>(QStringLiteral("label_syncsrc"), widget_syncsrc, titleAt);
    syncSourceButtons = sourceButtons(QStringLiteral("radioButton_"), widget_syncsrc, TitleY);

    widget_syncslope = section("widget_syncslope", SyncSlopeHeight, form, verticalLayout);
    label_syncslope = title<FirstLabel>(QStringLiteral("label_syncslope"), widget_syncslope, titleAt);
    const QSize slopeSize(SlopeButtonWidth, SlopeButtonHeight);
    radioButton_RisingEdge = pictureButton(QStringLiteral("radioButton_RisingEdge"), widget_syncslope,
                                           QPoint(ControlsX, TitleY), ":/cycle/syncSlope_rising.png", slopeSize);
    radioButton_FallingEdge =
        pictureButton(QStringLiteral("radioButton_FallingEdge"), widget_syncslope,
                      QPoint(ControlsX + ColumnStep, TitleY), ":/cycle/syncSlope_falling.png", slopeSize);

    // Mode, slope and source buttons share this one parent. Qt makes radio buttons with a common
    // parent exclude each other, so until the page puts them into separate button groups only one
    // of them all can be checked.
    widget_trigger = section("widget_trigger", TriggerHeight, form, verticalLayout);
    label_trigger = title<FirstLabel>(QStringLiteral("label_trigger"), widget_trigger, titleAt);
    label_Mode =
        title<SecondLabel>(QStringLiteral("label_Mode"), widget_trigger, QPoint(ControlsX, ModeY), SubTitleWidth);
    radioButton_Auto = radioButton(QStringLiteral("radioButton_Auto"), widget_trigger,
                                   QRect(SubTitleControlsX, ModeY, ButtonWidth, ButtonHeight), true);
    radioButton_Normal = radioButton(QStringLiteral("radioButton_Normal"), widget_trigger,
                                     QRect(SubTitleControlsX + ColumnStep, ModeY, ButtonWidth, ButtonHeight), true);
    radioButton_OFF = radioButton(QStringLiteral("radioButton_OFF"), widget_trigger,
                                  QRect(SubTitleControlsX + 2 * ColumnStep, ModeY, ButtonWidth, ButtonHeight), true);
    label_Slope =
        title<SecondLabel>(QStringLiteral("label_Slope"), widget_trigger, QPoint(ControlsX, SlopeY), SubTitleWidth);
    radioButton_SlopeRise = pictureButton(QStringLiteral("radioButton_SlopeRise"), widget_trigger,
                                          QPoint(SubTitleControlsX, SlopeY), ":/cycle/trigger_rising.png", slopeSize);
    radioButton_SlopeFall =
        pictureButton(QStringLiteral("radioButton_SlopeFall"), widget_trigger,
                      QPoint(SubTitleControlsX + ColumnStep, SlopeY), ":/cycle/trigger_falling.png", slopeSize);
    radioButton_SlopeBoth =
        pictureButton(QStringLiteral("radioButton_SlopeBoth"), widget_trigger,
                      QPoint(SubTitleControlsX + 2 * ColumnStep, SlopeY), ":/cycle/trigger_changed.png", slopeSize);
    label_Source =
        title<SecondLabel>(QStringLiteral("label_Source"), widget_trigger, QPoint(ControlsX, SourceY), SourceTitleWidth);
    // The different prefix keeps the object names apart from the sync source buttons:
    // radioButton_U1 there, radioButtonT_U1 here.
    triggerSourceButtons = sourceButtons(QStringLiteral("radioButtonT_"), widget_trigger, SourceY + RowStep);
    label_Level =
        title<SecondLabel>(QStringLiteral("label_Level"), widget_trigger, QPoint(ControlsX, LevelY), SubTitleWidth);
    lineEdit_Level = lineEdit("lineEdit_Level", widget_trigger, QPoint(SubTitleControlsX, LevelY), "0.0");
    label_Percent = new QLabel(widget_trigger);
    label_Percent->setObjectName(QStringLiteral("label_Percent"));
    label_Percent->setGeometry(SubTitleControlsX + EditWidth + 5, LevelY, PercentWidth, EditHeight);
    label_Percent->setText(QStringLiteral("%"));

    widget_count = section("widget_count", CountHeight, form, verticalLayout);
    label_CycleCount = title<FirstLabel>(QStringLiteral("label_CycleCount"), widget_count, titleAt);
    lineEdit_CycleCount = lineEdit("lineEdit_CycleCount", widget_count, QPoint(ControlsX, TitleY), "100");

    widget_timeout = section("widget_timeout", TimeOutHeight, form, verticalLayout);
    label_TimeOut = title<FirstLabel>(QStringLiteral("label_TimeOut"), widget_timeout, titleAt);
    lineEdit_TimeOut = lineEdit("lineEdit_TimeOut", widget_timeout, QPoint(ControlsX, TitleY), "10");
    // Takes up spare height at the bottom, so the sections stay together at the top when the form
    // is taller than they are.
    verticalLayout->addStretch();

    retranslateUi(form);
}

// Needs the controls from setupUi and can be called again whenever the language changes. The
// source buttons and the percent sign are left out, because their texts do not go through
// translation.
void Ui_CycleFormWidget::retranslateUi(QWidget *form)
{
    form->setWindowTitle(translated("Form"));
    label_syncsrc->setText(translated("Sync Source"));
    label_syncslope->setText(translated("Sync Slope"));
    label_trigger->setText(translated("Trigger"));
    label_Mode->setText(translated("Mode"));
    radioButton_Auto->setText(translated("Auto"));
    radioButton_Normal->setText(translated("Normal"));
    radioButton_OFF->setText(translated("Off"));
    label_Slope->setText(translated("Slope"));
    label_Source->setText(translated("Trigger source"));
    label_Level->setText(translated("Level"));
    label_CycleCount->setText(translated("Cycle count"));
    label_TimeOut->setText(translated("Timeout"));
}
