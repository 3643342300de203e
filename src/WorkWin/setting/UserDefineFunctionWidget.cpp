/*
 * Builds a scrolling two-column grid of function cells and reports each change of a switch, name,
 * unit or expression together with its function number. buildForm() creates the cells and fills
 * the functions array, after which the constructor connects the controls and limits the edits. One
 * slot per kind of control serves all functions: it finds the number in the object name of
 * sender(), so the names given in buildCell() are part of how the form works.
 */
#include "UserDefineFunctionWidget.h"

#include "Buttons.h"
#include "FormulaTextPatterns.h"
#include "Labels.h"
#include "LineEdits.h"
#include "PlacedControl.h"
#include "ScrollAreas.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>

namespace {

const char TranslationContext[] = "userdefinefunction";
const char FormName[] = "UserDefineFunctionWidget";
const char RootStyleSheet[] =
    "QWidget#UserDefineFunctionWidget{background-color: rgb(201, 232, 245); border-radius: 4px;}";
const char FunctionTitleFormat[] = "F%1";
constexpr const char *NamePattern = FormulaTextPatterns::Name;
constexpr const char *UnitPattern = FormulaTextPatterns::Unit;
constexpr const char *ExpressionPattern = FormulaTextPatterns::Expression;

constexpr QSize FormSize(973, 830);
// The scroll bar keeps its own strip on the right.
constexpr int ScrollBarMargin = 15;
constexpr int CellHeight = 126;
constexpr int CellColumns = 2;
// F7 and later leave grid row 3 empty, below F5 and F6.
constexpr int FirstFunctionAfterGap = 7;
constexpr QRect SwitchLabelGeometry(15, 15, 123, 19);
constexpr QRect SwitchGeometry(160, 15, 110, 19);
constexpr QRect NameLabelGeometry(15, 44, 123, 19);
constexpr QRect NameGeometry(160, 44, 110, 19);
constexpr QRect UnitLabelGeometry(15, 73, 123, 19);
constexpr QRect UnitGeometry(160, 73, 110, 19);
constexpr QRect ExpressionLabelGeometry(15, 102, 123, 19);
constexpr QRect ExpressionGeometry(160, 102, 160, 19);

// A control of function N, named "<name>_N".
template <class Control>
Control *place(QWidget *cell, const char *name, int function, const QRect &geometry)
{
    return placeControl<Control>(cell, QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(function), geometry);
}

QString translated(const char *text)
{
    return QCoreApplication::translate(TranslationContext, text);
}

// The result serves as the switch label's translation key and as the name first shown in the edit.
QString functionTitle(int function)
{
    return QString::fromLatin1(FunctionTitleFormat).arg(function);
}

} // namespace

UserDefineFunctionWidget::UserDefineFunctionWidget(QWidget *parent)
    : Widget(parent, false)
{
    // Must come first: the pointers in functions are null until buildCell() has set them, and the
    // loops below dereference them.
    buildForm();
    // Replaces the name buildForm() may have set. The style sheet selects the form by exactly this
    // name, so its background depends on it.
    setObjectName(QString::fromLatin1(FormName));
    setStyleSheet(QString::fromLatin1(RootStyleSheet));
    for (const FunctionControls &controls : functions)
        connect(controls.functionSwitch, &QCheckBox::stateChanged, this,
                &UserDefineFunctionWidget::onSwitchStateChanged);
    // One row per kind of edit. The member pointer picks that edit out of any FunctionControls, so
    // the loops below set up 3 * 20 = 60 edits without naming them singly.
    const struct
    {
        StringLineEdit *FunctionControls::*edit;
        void (UserDefineFunctionWidget::*committed)();
        const char *pattern;
        int maxLength;
    } edits[] = {{&FunctionControls::name, &UserDefineFunctionWidget::onNameTextChanged, NamePattern, NameMaxLength},
                 {&FunctionControls::unit, &UserDefineFunctionWidget::onUnitTextChanged, UnitPattern, UnitMaxLength},
                 {&FunctionControls::expression, &UserDefineFunctionWidget::onExpressionTextChanged, ExpressionPattern,
                  ExpressionMaxLength}};
    for (const auto &kind : edits) {
        for (const FunctionControls &controls : functions) {
            StringLineEdit *edit = controls.*kind.edit;
            connect(edit, &BaseLineEdit::editingTextFinished, this, kind.committed);
            edit->setCharLimit(QString::fromLatin1(kind.pattern));
            // setMaxLength() cuts a text that is already too long; the longest default name,
            // "F20", has 3 characters and fits within the 6 allowed.
            edit->setMaxLength(kind.maxLength);
        }
    }
}

void UserDefineFunctionWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QString::fromLatin1(TranslationContext));
    resize(FormSize);
    auto *rootLayout = new QHBoxLayout(this);
    rootLayout->setObjectName(QStringLiteral("horizontalLayout"));
    rootLayout->setSpacing(0);
    rootLayout->setContentsMargins(0, 0, ScrollBarMargin, 0);
    auto *scrollArea = new ScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setLineWidth(0);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The contents follow the width of the view, which is why the horizontal scroll bar can stay
    // off.
    scrollArea->setWidgetResizable(true);
    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it.
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // In its place before it is filled: moving a filled container re-polishes
    // every styled control in it.
    scrollArea->setWidget(contents);
    auto *grid = new QGridLayout(contents);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int function = 1; function <= FunctionCount; ++function) {
        // F6 gives 5 / 2 = row 2, while F7 gives 6 / 2 + 1 = row 4, so row 3 stays empty. F20 ends
        // in row 10, column 1.
        const int row = (function - 1) / CellColumns + (function >= FirstFunctionAfterGap ? 1 : 0);
        grid->addWidget(buildCell(contents, function), row, (function - 1) % CellColumns);
    }
    rootLayout->addWidget(scrollArea);
    retranslate();
    // Default names are set here and not in retranslate(), so a change of language can't overwrite
    // a name the user has entered. The constructor has not connected the edits yet, so nothing is
    // reported.
    for (int function = 1; function <= FunctionCount; ++function)
        functions[function - 1].name->setText(functionTitle(function));
}

QWidget *UserDefineFunctionWidget::buildCell(QWidget *parent, int function)
{
    auto *cell = new QWidget(parent);
    cell->setObjectName(QStringLiteral("widget%1").arg(function));
    // Equal minimum and maximum fix the cell height. The controls have fixed places, the lowest
    // ending at 102 + 19 = 121, within the 126 of the cell.
    cell->setMinimumHeight(CellHeight);
    cell->setMaximumHeight(CellHeight);
    if (function == 1)
        cell->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Function numbers start at 1, array indexes at 0.
    FunctionControls &controls = functions[function - 1];
    controls.switchLabel = place<FirstLabel>(cell, "functionSwitchLabel", function, SwitchLabelGeometry);
    controls.functionSwitch = place<CheckBoxOnOff>(cell, "functionSwitch", function, SwitchGeometry);
    controls.nameLabel = place<SecondLabel>(cell, "functionNameLabel", function, NameLabelGeometry);
    controls.name = place<StringLineEdit>(cell, "functionName", function, NameGeometry);
    controls.unitLabel = place<SecondLabel>(cell, "functionUnitLabel", function, UnitLabelGeometry);
    controls.unit = place<StringLineEdit>(cell, "functionUnit", function, UnitGeometry);
    controls.expressionLabel = place<SecondLabel>(cell, "functionExpressionLabel", function, ExpressionLabelGeometry);
    controls.expression = place<StringLineEdit>(cell, "functionExpression", function, ExpressionGeometry);
    return cell;
}

void UserDefineFunctionWidget::retranslate()
{
    setWindowTitle(translated("Form"));
    for (int function = 1; function <= FunctionCount; ++function) {
        const FunctionControls &controls = functions[function - 1];
        // The byte array from toLatin1() lives until the end of this statement, so the pointer
        // stays valid during the lookup. Where no translation is found, the title itself is shown.
        controls.switchLabel->setText(translated(functionTitle(function).toLatin1().constData()));
        controls.functionSwitch->setText(QString());
        controls.nameLabel->setText(translated("Name"));
        controls.unitLabel->setText(translated("Unit"));
        controls.expressionLabel->setText(translated("Expression"));
    }
}

// "functionUnit_12" splits into "functionUnit" and "12", and the second part is the number.
// Without an underscore value(1) is empty and toInt() gives 0. The name before the number must
// hold no underscore itself, or the wrong part would be read.
int UserDefineFunctionWidget::functionNumber(const QObject *control)
{
    return control->objectName().split(QLatin1Char('_'), Qt::KeepEmptyParts, Qt::CaseSensitive).value(1).toInt();
}

QString UserDefineFunctionWidget::editText(QObject *edit) const
{
    // The cast is unchecked, so slots that call this may be connected to line edits only.
    return static_cast<QLineEdit *>(edit)->text();
}

void UserDefineFunctionWidget::onSwitchStateChanged(int state)
{
    // This slot and the three below must be started by a control's signal: called directly,
    // sender() is null and functionNumber() would dereference it. The state goes out as the check
    // box gives it.
    emit switchStateChanged(functionNumber(sender()), state);
}

void UserDefineFunctionWidget::onNameTextChanged()
{
    // The slot receives no text, so it reads the current one from the edit that sent the signal.
    emit nameTextChanged(functionNumber(sender()), editText(sender()));
}

void UserDefineFunctionWidget::onUnitTextChanged()
{
    emit unitTextChanged(functionNumber(sender()), editText(sender()));
}

void UserDefineFunctionWidget::onExpressionTextChanged()
{
    emit expressionTextChanged(functionNumber(sender()), editText(sender()));
}
