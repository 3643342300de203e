/*
 * Builds the form in which the user names, switches and defines the eight results, and reports the
 * edits as signals. setupForm creates the rows through buildRow, which appends each row's widgets
 * to lists indexed by result number minus 1; the constructor then fills in the names and connects
 * the signals. One slot per kind of control serves all rows and recovers the row from the number
 * at the end of the sender's object name. The owner reads switches and units directly whenever it
 * computes a result.
 */
#include "MasterSlaveSetting.h"

#include "Buttons.h"
#include "FormulaTextPatterns.h"
#include "Labels.h"
#include "LineEdits.h"
#include "ScrollAreas.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>

namespace {
constexpr QSize FormSize(600, 550);
const char ScrollAreaStyle[] = "background-color: rgb(185, 212, 223);";
constexpr int GridSpacing = 6;
constexpr int GridMargin = 11;
constexpr int RowHeight = 126;
constexpr int LabelMinimumWidth = 123;
constexpr int EditMinimumWidth = 110;
constexpr int ResultColumns = 2;
// The texts are just marked for translation here; retranslate passes them to tr at run time. The
// context has to stay "MasterSlaveSetting", the class whose tr looks them up.
const char *const Titles[MasterSlaveSetting::ResultCount] = {
    QT_TRANSLATE_NOOP("MasterSlaveSetting", "F1"), QT_TRANSLATE_NOOP("MasterSlaveSetting", "F2"),
    QT_TRANSLATE_NOOP("MasterSlaveSetting", "F3"), QT_TRANSLATE_NOOP("MasterSlaveSetting", "F4"),
    QT_TRANSLATE_NOOP("MasterSlaveSetting", "F5"), QT_TRANSLATE_NOOP("MasterSlaveSetting", "F6"),
    QT_TRANSLATE_NOOP("MasterSlaveSetting", "F7"), QT_TRANSLATE_NOOP("MasterSlaveSetting", "F8")};

// Per result: its row widget, form layout and the number of its title label
// ("label", "label_5", "label_41", ...); its other labels follow in sequence.
struct RowNames
{
    const char *widget;
    const char *layout;
    int firstLabel;
};
// A row uses four label numbers in sequence, so the starts must lie at least four apart: result 2
// takes label_5 to label_8, and result 3 takes label_41 to label_44.
const RowNames Rows[MasterSlaveSetting::ResultCount] = {
    {"widget_1", "formLayout", 1},     {"widget_2", "formLayout_2", 5},   {"widget_3", "formLayout_3", 41},
    {"widget_4", "formLayout_12", 45}, {"widget_5", "formLayout_13", 49}, {"widget_6", "formLayout_14", 53},
    {"widget_7", "formLayout_15", 57}, {"widget_8", "formLayout_16", 61}};

QString labelName(int number)
{
    return number == 1 ? QStringLiteral("label") : QStringLiteral("label_%1").arg(number);
}

template <class Label>
Label *makeLabel(QWidget *row, int number, bool minimumWidth)
{
    auto *label = new Label(row);
    label->setObjectName(labelName(number));
    if (minimumWidth)
        label->setMinimumWidth(LabelMinimumWidth);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The result number has to stay the last part of the name, after an underscore, as in
// "lineEdit_expression_3", because senderIndex reads it from there.
StringLineEdit *makeEdit(QWidget *row, const char *kind, int result)
{
    auto *edit = new StringLineEdit(row);
    edit->setObjectName(QStringLiteral("lineEdit_%1_%2").arg(QLatin1String(kind)).arg(result));
    edit->setMinimumWidth(EditMinimumWidth);
    edit->setAlignment(Qt::AlignCenter);
    edit->setInputMask(QString());
    return edit;
}
} // namespace

MasterSlaveSetting::MasterSlaveSetting(const QStringList &names, QWidget *parent)
    : BaseSettingWidget(parent)
    , m_givenNames(names)
{
    setupForm();
    setTitle(tr("Setting"));
    // setupForm has already put Y1 to Y8 in the edits, so a list with fewer than eight names
    // leaves the rest at these defaults. The signals are connected further down, so filling the
    // edits here cannot reach the slots.
    for (int index = 0; index < ResultCount && index < m_givenNames.size(); ++index)
        m_names.at(index)->setText(m_givenNames.at(index));

    // One entry per kind of edit: the list of its eight edits, the slot told when editing ends,
    // the permitted characters and the greatest length. The lists are held by reference, so they
    // must be filled before the loop below uses them.
    const struct
    {
        const QList<StringLineEdit *> &edits;
        void (MasterSlaveSetting::*finished)();
        const char *pattern;
        int maxLength;
    } kinds[] = {{m_names, &MasterSlaveSetting::onNameTextChanged, FormulaTextPatterns::Name, NameMaxLength},
                 {m_units, &MasterSlaveSetting::onUnitTextChanged, FormulaTextPatterns::Unit, UnitMaxLength},
                 {m_expressions, &MasterSlaveSetting::onExpressionTextChanged, FormulaTextPatterns::Expression,
                  ExpressionMaxLength}};
    for (int index = 0; index < ResultCount; ++index) {
        connect(m_switches.at(index), &QCheckBox::stateChanged, this, &MasterSlaveSetting::onSwitchStateChanged);
        for (const auto &kind : kinds) {
            StringLineEdit *edit = kind.edits.at(index);
            connect(edit, &BaseLineEdit::editingTextFinished, this, kind.finished);
            edit->setCharLimit(QLatin1String(kind.pattern));
            edit->setMaxLength(kind.maxLength);
        }
    }
}

void MasterSlaveSetting::setupForm()
{
    QWidget *form = contentWidget;
    form->resize(FormSize);
    auto *horizontalLayout = new QHBoxLayout(form);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    auto *scrollArea = new ScrollArea(form);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setStyleSheet(QLatin1String(ScrollAreaStyle));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setLineWidth(0);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->resize(FormSize);
    auto *grid = new QGridLayout(contents);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(GridSpacing);
    grid->setContentsMargins(GridMargin, GridMargin, GridMargin, GridMargin);
    // Grid row 0 stays empty.
    for (int index = 0; index < ResultCount; ++index)
        grid->addWidget(buildRow(contents, index + 1), index / ResultColumns + 1, index % ResultColumns);
    // The contents get their layout and rows before being handed over, and the scroll area owns
    // them from here on. As it may resize them, they follow its width and need no horizontal
    // scroll bar.
    scrollArea->setWidget(contents);
    horizontalLayout->addWidget(scrollArea);
    // Has to follow the loop, because it writes to the labels that buildRow collected.
    retranslate();
    for (int index = 0; index < ResultCount; ++index)
        m_names.at(index)->setText(QStringLiteral("Y%1").arg(index + 1));
}

// Must run once per result, in the order 1 to 8: the widgets are appended to the member lists, and
// their position there is the index used by the getters, the slots and the signals.
QWidget *MasterSlaveSetting::buildRow(QWidget *parent, int result)
{
    const RowNames &names = Rows[result - 1];
    // Result 2 gets no minimum height of its own. It sits beside result 1 in the grid, whose
    // minimum of 126 already holds that grid row open.
    const bool secondRow = result == 2;
    auto *row = new QWidget(parent);
    row->setObjectName(QLatin1String(names.widget));
    if (!secondRow)
        row->setMinimumHeight(RowHeight);
    row->setMaximumHeight(RowHeight);
    auto *layout = new QFormLayout(row);
    layout->setObjectName(QLatin1String(names.layout));
    layout->setSpacing(GridSpacing);
    layout->setContentsMargins(GridMargin, GridMargin, GridMargin, GridMargin);

    RowLabels labels;
    // Every title as wide as F1's: without a minimum, F2's would shrink to its text.
    labels.title = makeLabel<FirstLabel>(row, names.firstLabel, true);
    labels.name = makeLabel<SecondLabel>(row, names.firstLabel + 1, true);
    labels.unit = makeLabel<SecondLabel>(row, names.firstLabel + 2, true);
    labels.expression = makeLabel<SecondLabel>(row, names.firstLabel + 3, true);
    m_labels << labels;

    auto *onOff = new CheckBoxOnOff(row);
    onOff->setObjectName(QStringLiteral("checkBox_%1").arg(result));
    onOff->setText(QString());
    m_switches << onOff;
    m_names << makeEdit(row, "name", result);
    m_units << makeEdit(row, "unit", result);
    m_expressions << makeEdit(row, "expression", result);

    layout->addRow(labels.title, onOff);
    layout->addRow(labels.name, m_names.last());
    layout->addRow(labels.unit, m_units.last());
    layout->addRow(labels.expression, m_expressions.last());
    return row;
}

// Rewrites just the fixed texts, so names, units and expressions entered by the user survive a
// change of language.
void MasterSlaveSetting::retranslate()
{
    setWindowTitle(tr("MasterSlaveSetting"));
    for (int index = 0; index < m_labels.size(); ++index) {
        const RowLabels &labels = m_labels.at(index);
        labels.title->setText(tr(Titles[index]));
        labels.name->setText(tr("Name"));
        labels.unit->setText(tr("Unit"));
        labels.expression->setText(tr("Expression"));
    }
    setTitle(tr("Setting"));
}

bool MasterSlaveSetting::isSwitchOn(int index) const
{
    // value() gives a null pointer for an index outside the list, so an unknown result counts as
    // switched off.
    const CheckBoxOnOff *onOff = m_switches.value(index);
    return onOff && onOff->isChecked();
}

QString MasterSlaveSetting::unit(int index) const
{
    const StringLineEdit *edit = m_units.value(index);
    return edit ? edit->text() : QString();
}

// MasterSlave calls this after refusing an expression, to put the one still in force back in the
// edit.
void MasterSlaveSetting::setExpression(int index, const QString &expr)
{
    if (StringLineEdit *edit = m_expressions.value(index))
        edit->setText(expr);
}

// Receives the name still on the strip after a blank one was refused there.
void MasterSlaveSetting::onName(int index, const QString &name)
{
    if (StringLineEdit *edit = m_names.value(index))
        edit->setText(name);
}

// Turns the sender's name into a list index: "lineEdit_expression_3" ends in "3" and gives 2, and
// "checkBox_1" gives 0. A direct call has no sender and gives -1, as does a name without a number
// at its end, because toInt then returns 0. The slots check the range before using the result.
int MasterSlaveSetting::senderIndex() const
{
    const QObject *control = sender();
    return control ? control->objectName().split(QLatin1Char('_')).last().toInt() - 1 : -1;
}

// Moves the focus from the edit to the form. If losing the focus makes the edit report the end of
// editing again, the slot is entered a second time while the flag is set and gets false, so one
// edit leads to one signal.
bool MasterSlaveSetting::takeFocus()
{
    if (m_takingFocus)
        return false;
    m_takingFocus = true;
    setFocus(Qt::OtherFocusReason);
    m_takingFocus = false;
    return true;
}

void MasterSlaveSetting::onSwitchStateChanged(int state)
{
    const int index = senderIndex();
    // Qt reports unchecked as 0 and checked as 2, hence the comparison with 0 instead of 1.
    if (index >= 0 && index < ResultCount)
        emit sigSwitchChange(index, state != 0);
}

void MasterSlaveSetting::onNameTextChanged()
{
    if (!takeFocus())
        return;
    const int index = senderIndex();
    // The text goes out unchecked; the strip decides whether to take it and answers a blank one
    // through onName.
    if (index >= 0 && index < ResultCount)
        emit sigNameChange(index, m_names.at(index)->text());
}

void MasterSlaveSetting::onUnitTextChanged()
{
    if (!takeFocus())
        return;
    const int index = senderIndex();
    // MasterSlave does not wait for this signal: it asks unit() whenever it formats a result, so a
    // new unit appears with the next update while the window is shown.
    if (index >= 0 && index < ResultCount)
        emit sigUnitChange(index, m_units.at(index)->text());
}

void MasterSlaveSetting::onExpressionTextChanged()
{
    if (!takeFocus())
        return;
    const int index = senderIndex();
    // The receiver may call setExpression before emit returns, so the edit can hold a different
    // text afterwards from the one sent.
    if (index >= 0 && index < ResultCount)
        emit sigExpressionChange(index, m_expressions.at(index)->text());
}
