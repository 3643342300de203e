/*
 * Implements the input controls that sit in the range table's cells and the validator for their
 * numbers. Typing passes two gates: RangeValidator refuses keystrokes that cannot lead to a valid
 * number, and RangeLineEdit checks the finished text against the bounds of its check mode before
 * emitting it. The second gate is needed because the validator lets unfinished forms such as "0."
 * stand. The combo box, the switch and the button pair add only their look and the way they
 * signal, and leave the meaning of a choice to the window that holds them.
 */
#include "RangeTableControls.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>

#include <cmath>

namespace {
constexpr int ControlWidth = 113;
constexpr int EditHeight = 19;
constexpr int SwitchHeight = 28;
constexpr int NullButtonWidth = 22;
constexpr int NullButtonHeight = 23;
// Select-all after the click that gave the focus has placed the cursor.
constexpr int SelectAllDelayMs = 10;

const char *const ComboStyleSheet = ":/qss/rangewindow.qss";
const char *const ComboEditStyle =
    "QLineEdit{border-width: 1px; color: white; border-radius: 4px; background:transparent;}"
    "QLineEdit:disabled{background-color: #a8c7d3; color: #3c4b55;}QLineEdit:enabled{background-color: #031f3b;}";
const char *const EditStyle = "QLineEdit{border-image: url(:/RangeWindow/lineedit.png); color: white;}"
                              "QLineEdit:disabled{border-image: url(:/RangeWindow/lineedit_disabled.png); color: #3c4b55;}";
const char *const SwitchStyle = "QToolButton{border-image: url(:/RangeWindow/OFF.png)}"
                                "QToolButton:checked{border-image: url(:/RangeWindow/ON.png)}"
                                "QToolButton:disabled{border-image: url(:/RangeWindow/OFF_disabled.png)}"
                                "QToolButton:disabled:checked{border-image: url(:/RangeWindow/ON_disabled.png)}";

// Spelled out whole so that every picture path stands in the source as it is.
const char *const NullButtonStyles[] = {
    "QToolButton{border-image: url(:/RangeWindow/u_normal.png)}"
    "QToolButton:checked{border-image: url(:/RangeWindow/u_select.png)}"
    "QToolButton:disabled{border-image: url(:/RangeWindow/u_disabled.png)}"
    "QToolButton:checked:disabled{border-image: url(:/RangeWindow/u_disabled_s.png)}",
    "QToolButton{border-image: url(:/RangeWindow/i_normal.png)}"
    "QToolButton:checked{border-image: url(:/RangeWindow/i_select.png)}"
    "QToolButton:disabled{border-image: url(:/RangeWindow/i_disabled.png)}"
    "QToolButton:checked:disabled{border-image: url(:/RangeWindow/i_disabled_s.png)}",
};

struct Bounds
{
    double bottom;
    double top;
};

// Inclusive bounds of the check modes 1 to 3; false for any other mode.
bool checkBounds(int mode, Bounds *bounds)
{
    switch (mode) {
    case RangeLineEdit::RatioCheck:
        *bounds = {0.0001, 99999.9999};
        return true;
    case RangeLineEdit::PhaseCheck:
        *bounds = {-180.0, 180.0};
        return true;
    case RangeLineEdit::PhaseCheck360:
        *bounds = {0.0, 360.0};
        return true;
    default:
        return false;
    }
}
} // namespace

// The box is editable only in the Qt sense: a read-only, unfocusable line edit shows the text
// centred. Being editable also changes setCurrentText, which then writes any text into the edit,
// even one the list does not hold, and leaves the current index alone.
RangeComboBox::RangeComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    auto *edit = new QLineEdit(this);
    setLineEdit(edit);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAlignment(Qt::AlignCenter);
    edit->setStyleSheet(QString::fromLatin1(ComboEditStyle));
    setFixedSize(ControlWidth, EditHeight);
    // QComboBox's default delegate does not follow item rules of a style sheet;
    // QStyledItemDelegate does.
    setItemDelegate(new QStyledItemDelegate(this));
    installEventFilter(this);
    // The edit covers most of the box and gets the wheel event first, so the filter has to watch
    // both objects.
    edit->installEventFilter(this);
    QFile sheet(QString::fromLatin1(ComboStyleSheet));
    if (sheet.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

// Returning true swallows the event. The filter is not installed on the popup list, which can
// still be scrolled.
bool RangeComboBox::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched)
    return event->type() == QEvent::Wheel;
}

RangeLineEdit::RangeLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // m_currentText follows each change of the text, from the keyboard as well as from setText, so
    // commitText can work on it alone.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { m_currentText = text; });
    // The class declares an editingFinished of its own that hides the base signal, so the base one
    // has to be named in full. QLineEdit holds its signal back while the validator does not accept
    // the text; commits of such text come from the key and focus handlers.
    connect(this, &QLineEdit::editingFinished, this, &RangeLineEdit::commitText);
    setFixedSize(ControlWidth, EditHeight);
    setStyleSheet(QString::fromLatin1(EditStyle));
    setAlignment(Qt::AlignCenter);
    setContextMenuPolicy(Qt::NoContextMenu);
}

// The accepted text is set first; setText then brings m_currentText to the same value through
// textChanged, so a later commit finds no difference and emits nothing.
void RangeLineEdit::setAcceptedText(const QString &text)
{
    m_acceptedText = text;
    setText(text);
}

void RangeLineEdit::keyPressEvent(QKeyEvent *event)
{
    // The commit runs before the base class handles the key, so a refused entry has already been
    // replaced when QLineEdit decides about its own editingFinished.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        commitText();
    QLineEdit::keyPressEvent(event);
}

void RangeLineEdit::focusInEvent(QFocusEvent *event)
{
    QTimer::singleShot(SelectAllDelayMs, this, &QLineEdit::selectAll);
    QLineEdit::focusInEvent(event);
}

void RangeLineEdit::focusOutEvent(QFocusEvent *event)
{
    commitText();
    QLineEdit::focusOutEvent(event);
}

// Runs on QLineEdit's editingFinished, on focus out and on Return or Enter,
// so one entry can pass twice; the second pass changes nothing. A refused
// text is never sent: the accepted text is shown again and nothing is emitted.
void RangeLineEdit::commitText()
{
    Bounds bounds{};
    // In NoCheck mode a commit ends here: nothing is emitted and the accepted text stays as it
    // was.
    if (!checkBounds(m_checkMode, &bounds))
        return;
    double value = 0.0;
    if (!RangeValidator::toNumber(m_currentText, &value) || value < bounds.bottom || value > bounds.top) {
        if (m_currentText != m_acceptedText)
            setText(m_acceptedText);
        return;
    }
    // The texts are compared, not the numbers: "1.5" after an accepted "1.5000" is emitted again.
    // Slots run before m_acceptedText is updated, so acceptedText() still gives them the previous
    // value. If a slot calls setAcceptedText, its text survives, because the line after the emit
    // copies m_currentText, which has followed it.
    if (m_currentText != m_acceptedText)
        emit editingFinished(m_currentText);
    m_acceptedText = m_currentText;
}

RangeSwitch::RangeSwitch(QWidget *parent)
    : QToolButton(parent)
{
    setCheckable(true);
    setFixedSize(ControlWidth, SwitchHeight);
    setFocusPolicy(Qt::ClickFocus);
    setStyleSheet(QString::fromLatin1(SwitchStyle));
    // clicked comes after the toggle, so isChecked() is already the new state.
    connect(this, &QToolButton::clicked, this, [this] { emit stateChanged(isChecked()); });
}

RangeTableWidgetButton::RangeTableWidgetButton(QWidget *parent)
    : QFrame(parent)
    , m_uButton(new QToolButton(this))
    , m_iButton(new QToolButton(this))
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    setFocusPolicy(Qt::ClickFocus);
    QToolButton *buttons[] = {m_uButton, m_iButton};
    for (int index = 0; index < 2; ++index) {
        QToolButton *button = buttons[index];
        button->setCheckable(true);
        button->setFixedSize(NullButtonWidth, NullButtonHeight);
        button->setStyleSheet(QString::fromLatin1(NullButtonStyles[index]));
        m_layout->addWidget(button);
        // The loop index serves as the style's index and as the signal's argument, so the array's
        // order has to match VoltageButton and CurrentButton. A slot that asks isReleased(index)
        // here sees the state before the click.
        connect(button, &QToolButton::pressed, this, [this, index] { emit pressed(index); });
    }
    setLayoutMargins(4, 10, 5, 4);
}

// Any other index gives null, which isReleased answers with false and setButtonChecked ignores.
QToolButton *RangeTableWidgetButton::button(int index) const
{
    return index == VoltageButton ? m_uButton : index == CurrentButton ? m_iButton : nullptr;
}

bool RangeTableWidgetButton::isReleased(int index) const
{
    const QToolButton *target = button(index);
    return target && !target->isChecked();
}

void RangeTableWidgetButton::setButtonChecked(int index, bool checked)
{
    if (QToolButton *target = button(index))
        target->setChecked(checked);
}

void RangeTableWidgetButton::uncheckAll()
{
    m_uButton->setChecked(false);
    m_iButton->setChecked(false);
}

void RangeTableWidgetButton::setLayoutMargins(int left, int top, int right, int bottom)
{
    m_layout->setContentsMargins(left, top, right, bottom);
}

RangeValidator::RangeValidator(double bottom, double top, int decimals, QObject *parent)
    : QValidator(parent)
    , m_letters(QStringLiteral(".*[a-zA-Z]+.*"))
    , m_bottom(bottom)
    , m_top(top)
    , m_decimals(decimals)
{
}

// On failure the value is set to 0, not left alone; validate compares it with the top before it
// looks at the result.
bool RangeValidator::toNumber(const QString &text, double *value)
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    // toDouble skips blanks and line breaks around the number; such a text
    // would carry them into a command, so it is no number here.
    ok = ok && !text.isEmpty() && !text.front().isSpace() && !text.back().isSpace();
    *value = ok ? number : 0.0;
    return ok;
}

// The tests run from the text's form to its value, and their order matters. With 0.0001 to
// 99999.9999 and four places, "0.000" is Intermediate because a further digit can still lift it
// over the bottom, while "0.0000" is Invalid because no place is left.
QValidator::State RangeValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos)
    if (input.isEmpty())
        return Intermediate;
    if (m_letters.match(input).hasMatch())
        return Invalid;
    if (input.count(QLatin1Char('.')) > 1)
        return Invalid;
    if (m_bottom >= 0 && input.startsWith(QLatin1Char('-')))
        return Invalid;
    if (m_top < 0 && input.startsWith(QLatin1Char('+')))
        return Invalid;
    if (input.indexOf(QLatin1Char('-'), 1) >= 0)
        return Invalid;
    double value = 0.0;
    const bool converted = toNumber(input, &value);
    if (value > m_top)
        return Invalid;
    // A lone sign or a text with a blank ends up here: it may stand while typing, but commitText
    // refuses it.
    if (!converted)
        return Intermediate;
    if (input.size() >= 2 && input.startsWith(QLatin1String("00")))
        return Invalid;
    const int dot = input.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        const int places = input.size() - dot - 1;
        if (places > m_decimals)
            return Invalid;
        if (places == m_decimals && value < m_bottom)
            return Invalid;
    }
    if (value >= m_bottom && value <= m_top)
        return Acceptable;
    // Only values below the bottom get this far. The larger bound's count of integer digits limits
    // them: 180 has three digits, so the limit is 999 and "-1000." is refused here, although its
    // trailing point would otherwise let it pass as Intermediate.
    const double magnitude = std::max(std::fabs(m_bottom), std::fabs(m_top));
    if (magnitude < std::ldexp(1.0, 63)) {
        const double integerPart = std::floor(magnitude);
        const int digits = integerPart < 1.0 ? 1 : int(std::floor(std::log10(integerPart))) + 1;
        if (std::fabs(value) > std::pow(10.0, digits) - 1.0)
            return Invalid;
    }
    if (input.endsWith(QLatin1Char('.')))
        return Intermediate;
    if (std::fabs(value) < 1e-8)
        return Intermediate;
    return Invalid;
}
