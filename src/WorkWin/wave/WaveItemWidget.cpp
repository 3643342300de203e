/*
 * Sets the input limits of the wave item form and turns its many controls into a few signals
 * carrying a number and a value. Controls of one kind share a slot, which learns who called it
 * from the number in the sender's object name, so those names are part of the logic. Switches and
 * edits report what the user does, not values set from code, so filling them in does not echo back
 * as changes.
 */
#include "WaveItemWidget.h"

#include "Buttons.h"
#include "LineEdits.h"
#include "WaveFormParts.h"

namespace {

constexpr int ZoomDecimals = 1;
constexpr int ZoomDigits = 4;
constexpr double ZoomMinimum = 0.1;
constexpr double ZoomMaximum = 100.0;
constexpr int PositionDecimals = 2;
constexpr int PositionDigits = 5;
constexpr double PositionLimit = 100.0;
constexpr int ExpressionLength = 60;
constexpr int MathValueDecimals = 6;
// 9.9999e30 has 31 digits before the point; six decimals make 37.
constexpr int MathValueDigits = 37;
constexpr double MathValueLimit = 9.9999e30;
// Matches the upper repeat count in SafeTextPattern; the two have to change together.
constexpr int SafeTextLength = 8;
constexpr int AllOnId = 0;
constexpr int AllOffId = 1;
constexpr int SomeId = 2;

void limit(DoubleLineEdit *edit, int decimals, int digits, double bottom, double top)
{
    edit->setDecimals(decimals);
    edit->setMaxDigits(digits);
    edit->setRange(bottom, top);
}

void makeSafeText(StringLineEdit *edit)
{
    edit->setMaxLength(SafeTextLength);
    edit->setCharLimit(QString::fromLatin1(WaveItemWidget::SafeTextPattern));
    // Keeps input methods off the field, so no composed text comes in that way.
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
}

} // namespace

WaveItemWidget::WaveItemWidget(QWidget *parent)
    : Widget(parent, false)
{
    // Must come first: the control pointers used below are null until the form is built.
    m_ui.setupUi(this);

    auto *allOnOff = new RadioButtonGroup(this);
    allOnOff->setObjectName(QStringLiteral("AllOnOff"));
    allOnOff->addButton(m_ui.allONRadio, AllOnId);
    allOnOff->addButton(m_ui.allOFFRadio, AllOffId);
    // This button is hidden but has its own id, so the group can hold a state that is neither all
    // on nor all off.
    allOnOff->addButton(m_ui.nullRadio, SomeId);
    m_ui.nullRadio->hide();
    // idClicked fires for clicks only, so checking a button from code does not switch all the
    // waves.
    connect(allOnOff, &QButtonGroup::idClicked, this, &WaveItemWidget::onAllOnOffGroupChanged);

    for (const Ui::waveItem::ItemRow &row : m_ui.rows)
        connect(row.u.displaySwitch, &QAbstractButton::clicked, this, &WaveItemWidget::onItemUCheckStateChanged);
    for (const Ui::waveItem::ItemRow &row : m_ui.rows)
        connect(row.i.displaySwitch, &QAbstractButton::clicked, this, &WaveItemWidget::onItemICheckStateChanged);
    for (const Ui::waveItem::ItemRow &row : m_ui.rows) {
        limit(row.u.zoomEdit, ZoomDecimals, ZoomDigits, ZoomMinimum, ZoomMaximum);
        connect(row.u.zoomEdit, &QLineEdit::editingFinished, this, &WaveItemWidget::onZoomUChanged);
    }
    for (const Ui::waveItem::ItemRow &row : m_ui.rows) {
        limit(row.i.zoomEdit, ZoomDecimals, ZoomDigits, ZoomMinimum, ZoomMaximum);
        connect(row.i.zoomEdit, &QLineEdit::editingFinished, this, &WaveItemWidget::onZoomIChanged);
    }
    for (const Ui::waveItem::ItemRow &row : m_ui.rows) {
        limit(row.u.positionEdit, PositionDecimals, PositionDigits, -PositionLimit, PositionLimit);
        connect(row.u.positionEdit, &QLineEdit::editingFinished, this, &WaveItemWidget::onPositionUChanged);
    }
    for (const Ui::waveItem::ItemRow &row : m_ui.rows) {
        limit(row.i.positionEdit, PositionDecimals, PositionDigits, -PositionLimit, PositionLimit);
        connect(row.i.positionEdit, &QLineEdit::editingFinished, this, &WaveItemWidget::onPositionIChanged);
    }

    for (const Ui::waveItem::Formula &formula : m_ui.formulas) {
        formula.expressionEdit->setMaxLength(ExpressionLength);
        connect(formula.expressionEdit, &QLineEdit::editingFinished, this, &WaveItemWidget::onExpressionChanged);
    }
    for (int m = 0; m < Ui::waveItem::MathCount; ++m) {
        auto *range = new RadioButtonGroup(this);
        // onRangeChanged() reads the formula number from this name, because its sender is the
        // group and not a radio button.
        range->setObjectName(QStringLiteral("Range_%1").arg(m + 1));
        range->addButton(m_ui.formulas[m].autoRadio, 0);
        range->addButton(m_ui.formulas[m].manualRadio, 1);
        connect(range, &RadioButtonGroup::indexChanged, this, &WaveItemWidget::onRangeChanged);
    }
    for (const Ui::waveItem::Formula &formula : m_ui.formulas) {
        limit(formula.rangeDivEdit, MathValueDecimals, MathValueDigits, -MathValueLimit, MathValueLimit);
        connect(formula.rangeDivEdit, &QLineEdit::editingFinished, this, &WaveItemWidget::onRangeDivChanged);
    }
    for (const Ui::waveItem::Formula &formula : m_ui.formulas) {
        makeSafeText(formula.unitEdit);
        connect(formula.unitEdit, &QLineEdit::editingFinished, this, &WaveItemWidget::onUnitChanged);
    }
    for (const Ui::waveItem::Formula &formula : m_ui.formulas) {
        makeSafeText(formula.labelEdit);
        connect(formula.labelEdit, &QLineEdit::editingFinished, this, &WaveItemWidget::onLabelChanged);
    }
    for (DoubleLineEdit *edit : m_ui.kEdits) {
        limit(edit, MathValueDecimals, MathValueDigits, -MathValueLimit, MathValueLimit);
        connect(edit, &QLineEdit::editingFinished, this, &WaveItemWidget::onConstantChanged);
    }
}

// Works only in a slot run by a signal, since sender() is null in a direct call.
int WaveItemWidget::senderNumber() const
{
    return WaveFormParts::rowOfObjectName(sender()->objectName());
}

// Gives an empty string when the sender is not a line edit.
QString WaveItemWidget::senderText() const
{
    const auto *edit = qobject_cast<const QLineEdit *>(sender());
    return edit ? edit->text() : QString();
}

void WaveItemWidget::onAllOnOffGroupChanged(int index)
{
    emit allOnOffChanged(index);
}

void WaveItemWidget::onItemUCheckStateChanged(bool checked)
{
    emit itemCheckStateChanged(2 * senderNumber() - 2, checked);
}

void WaveItemWidget::onItemICheckStateChanged(bool checked)
{
    emit itemCheckStateChanged(2 * senderNumber() - 1, checked);
}

// editingFinished comes on Return or when focus leaves, so a half-typed value is not reported.
void WaveItemWidget::onZoomUChanged()
{
    emit zoomChanged(2 * senderNumber() - 2, senderText());
}

void WaveItemWidget::onZoomIChanged()
{
    emit zoomChanged(2 * senderNumber() - 1, senderText());
}

void WaveItemWidget::onPositionUChanged()
{
    emit positionChanged(2 * senderNumber() - 2, senderText());
}

void WaveItemWidget::onPositionIChanged()
{
    emit positionChanged(2 * senderNumber() - 1, senderText());
}

void WaveItemWidget::onExpressionChanged()
{
    emit mathExpressionChanged(senderNumber(), senderText());
}

// Range 0 is Auto and 1 is Manual, the ids given in the constructor. Any formula number but 2
// selects the first entry, which keeps the array index in bounds.
void WaveItemWidget::onRangeChanged(int range)
{
    const int formula = senderNumber();
    emit mathRangeChanged(formula, range);
    // The range per division is the user's only in Manual.
    m_ui.formulas[formula == 2 ? 1 : 0].rangeDivEdit->setEnabled(range != 0);
}

void WaveItemWidget::onRangeDivChanged()
{
    emit mathRangeDivChanged(senderNumber(), senderText());
}

void WaveItemWidget::onUnitChanged()
{
    emit mathUnitChanged(senderNumber(), senderText());
}

void WaveItemWidget::onLabelChanged()
{
    emit mathLabelChanged(senderNumber(), senderText());
}

// Constants go out numbered from 1, like formulas; WaveItemView takes 1 off for the model.
void WaveItemWidget::onConstantChanged()
{
    emit constantChanged(senderNumber(), senderText());
}
