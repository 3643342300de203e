/*
 * Builds three exclusive radio groups and two parameter fields from fixed coordinates, and
 * re-emits clicks and finished edits as the form's own signals. The position of a choice in its
 * table becomes its button id and so the value that is sent. The Pc group also steers the fields:
 * its click and its index change both lead to enableParameters. The constructor keeps an order:
 * controls first, then retranslate(), then each group with its preset ahead of its connections.
 */
#include "FormulaWidget.h"

#include "Buttons.h"
#include "Labels.h"
#include "LineEdits.h"
#include "PlacedControl.h"
#include "WidgetLook.h"

#include <QCoreApplication>

namespace {

constexpr const char *Context = "formula";
constexpr QSize FormSize(858, 580);
constexpr double ParameterBottom = 0.0001;
constexpr double ParameterTop = 9.9999;
constexpr int ParameterDecimals = 4;
// 9.9999 takes five digits, one before the point and four after it.
constexpr int ParameterDigits = 5;

struct ChoiceSpec
{
    const char *objectName;
    const char *text;
    QRect place;
};

// The order of the entries fixes the ids: "Udc x Idc" stands second and is sent as 1. Reordering
// the table changes what is sent.
constexpr ChoiceSpec SChoices[FormulaWidget::SFormulaCount] = {
    {"SradioButton1", "Urms x Irms", {15, 44, 120, 24}},
    {"SradioButton2", "Udc x Idc", {135, 44, 120, 24}},
    {"SradioButton3", "Umean x Irms", {255, 44, 120, 24}},
    {"SradioButton4", "Umean x Imean", {375, 44, 120, 24}},
    // The last of the row, with the longest text: wider than the others.
    {"SradioButton5", "Urmean x Irmean", {495, 44, 130, 24}},
};
// Texts are set by the translation step.
constexpr ChoiceSpec SQChoices[FormulaWidget::SQFormulaCount] = {
    {"SQradioButton1", QT_TRANSLATE_NOOP("formula", "Type 1"), {15, 102, 120, 24}},
    {"SQradioButton2", QT_TRANSLATE_NOOP("formula", "Type 2"), {135, 102, 120, 24}},
    {"SQradioButton3", QT_TRANSLATE_NOOP("formula", "Type 3"), {255, 102, 120, 24}},
};
constexpr ChoiceSpec PcChoices[] = {
    {"PcradioButton1", "IEC60076.1:2011", {15, 180, 141, 24}},
    {"PcradioButton2", "IEC76-1(1993)", {170, 180, 120, 24}},
};

template <class Label>
Label *centredLabel(QWidget *form, const char *name, const QRect &place)
{
    auto *label = placeControl<Label>(form, QLatin1String(name), place);
    label->setAlignment(WidgetLook::Centred);
    return label;
}

RadioButton *choice(QWidget *form, const ChoiceSpec &spec)
{
    return placeControl<RadioButton>(form, QLatin1String(spec.objectName), spec.place);
}

DoubleLineEdit *parameterEdit(QWidget *form, const char *name, const QRect &place)
{
    auto *edit = placeControl<DoubleLineEdit>(form, QLatin1String(name), place);
    // Stays disabled until the constructor's last step decides by the Pc group's index.
    edit->setEnabled(false);
    return edit;
}

RadioButtonGroup *makeGroup(QWidget *form, const char *name, const QList<QAbstractButton *> &buttons)
{
    auto *group = new RadioButtonGroup(form);
    group->setObjectName(QLatin1String(name));
    // The list position becomes the id, so five buttons get the ids 0 to 4.
    for (int id = 0; id < buttons.size(); ++id)
        group->addButton(buttons.at(id), id);
    group->setExclusive(true);
    // The preset is made before the caller connects anything, so it reaches none of the form's
    // slots.
    group->setIndex(0);
    return group;
}

} // namespace

FormulaWidget::FormulaWidget(QWidget *parent)
    : Widget(parent, false)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("formula"));
    resize(FormSize);

    sLabel = centredLabel<PureTitleLabel>(this, "SLabel", QRect(15, 15, 123, 19));
    QList<QAbstractButton *> sButtons;
    for (const ChoiceSpec &spec : SChoices) {
        RadioButton *button = choice(this, spec);
        button->setText(QLatin1String(spec.text));
        sButtons << button;
    }
    sqLabel = centredLabel<PureTitleLabel>(this, "SQLabel", QRect(15, 73, 123, 19));
    QList<QAbstractButton *> typeButtons;
    // These buttons are kept in a member because retranslate() sets their texts again; the S and
    // Pc buttons get fixed texts once.
    for (int id = 0; id < SQFormulaCount; ++id)
        typeButtons << (sqButtons[id] = choice(this, SQChoices[id]));
    pcLabel = centredLabel<PureTitleLabel>(this, "PcLabel", QRect(15, 141, 123, 19));
    QList<QAbstractButton *> pcButtons;
    for (const ChoiceSpec &spec : PcChoices) {
        RadioButton *button = choice(this, spec);
        button->setText(QLatin1String(spec.text));
        pcButtons << button;
    }
    centredLabel<SecondLabel>(this, "P1Label", QRect(15, 219, 123, 19))->setText(QStringLiteral("P1"));
    p1Edit = parameterEdit(this, "P1Edit", QRect(160, 219, 180, 19));
    centredLabel<SecondLabel>(this, "P2Label", QRect(15, 248, 123, 19))->setText(QStringLiteral("P2"));
    p2Edit = parameterEdit(this, "P2Edit", QRect(160, 248, 180, 19));
    // retranslate() uses the labels, the S.Q buttons and p1Edit without a null test, so it must
    // not run before they all exist.
    retranslate();

    for (DoubleLineEdit *edit : {p1Edit, p2Edit}) {
        edit->setRange(ParameterBottom, ParameterTop);
        edit->setDecimals(ParameterDecimals);
        edit->setMaxDigits(ParameterDigits);
    }
    RadioButtonGroup *sGroup = makeGroup(this, "SFormula", sButtons);
    connect(sGroup, &QButtonGroup::idClicked, this, &FormulaWidget::onSButtonGroupClicked);
    RadioButtonGroup *sqGroup = makeGroup(this, "SQFormula", typeButtons);
    connect(sqGroup, &QButtonGroup::idClicked, this, &FormulaWidget::onSQButtonGroupClicked);
    RadioButtonGroup *pcGroup = makeGroup(this, "PcFormula", pcButtons);
    // The group records a click's id before it reports the click, so the
    // fields follow both a click and a fill.
    connect(pcGroup, &QButtonGroup::idClicked, this, &FormulaWidget::onPcButtonGroupClicked);
    connect(pcGroup, &RadioButtonGroup::indexChanged, this, &FormulaWidget::onPcIndexCHanged);
    // editingFinished comes on Return or when the field loses focus, not with each key, so a
    // half-typed number is not sent on every keystroke.
    connect(p1Edit, &QLineEdit::editingFinished, this, &FormulaWidget::onP1TextChanged);
    connect(p2Edit, &QLineEdit::editingFinished, this, &FormulaWidget::onP2TextChanged);
    // The group's preset came before indexChanged was connected, so the fields are set once by
    // hand. Index 0 equals ParameterisedPcFormula and enables both.
    enableParameters(pcGroup->index());
}

void FormulaWidget::retranslate()
{
    setWindowTitle(QCoreApplication::translate(Context, "Formula"));
    sLabel->setText(QCoreApplication::translate(Context, "S"));
    sqLabel->setText(QCoreApplication::translate(Context, "S.Q"));
    for (int id = 0; id < SQFormulaCount; ++id)
        sqButtons[id]->setText(QCoreApplication::translate(Context, SQChoices[id].text));
    pcLabel->setText(QCoreApplication::translate(Context, "Pc"));
    // The form clears P1 (not P2); the model's next fill brings the value back.
    p1Edit->setText(QString());
}

void FormulaWidget::onSButtonGroupClicked(int id)
{
    emit sFormulaChanged(id, true);
}

void FormulaWidget::onSQButtonGroupClicked(int id)
{
    emit sQFormulaChanged(id, true);
}

void FormulaWidget::onPcButtonGroupClicked(int id)
{
    // The choice is reported before the fields switch here. If indexChanged has already switched
    // them, this call merely sets the same state again.
    emit pcFormulaChanged(id, true);
    enableParameters(id);
}

void FormulaWidget::onPcIndexCHanged(int id)
{
    enableParameters(id);
}

void FormulaWidget::onP1TextChanged()
{
    // The text goes out as the field holds it; no number is made of it here.
    emit p1TextChanged(p1Edit->text());
}

void FormulaWidget::onP2TextChanged()
{
    emit p2TextChanged(p2Edit->text());
}

void FormulaWidget::enableParameters(int pcFormula)
{
    // Id 0 enables both fields and id 1 disables both; any other value, such as -1 for no choice,
    // disables them as well.
    const bool parameterised = pcFormula == ParameterisedPcFormula;
    p1Edit->setEnabled(parameterised);
    p2Edit->setEnabled(parameterised);
}
