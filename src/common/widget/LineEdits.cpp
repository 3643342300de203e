/*
 * Line edits that turn what the user typed into an accepted, uniformly formatted text. QLineEdit's
 * editingFinished is passed on as editingTextFinished, whose first receiver is the control's own
 * slot; for numbers it parses the entry, checks it against the validator's bounds and writes back
 * either that value or the last accepted one. The last accepted text is therefore the state each
 * commit depends on, and setting a text normally updates it too. BaseLineEdit and its subclasses
 * own fixed validators, whereas LineEdit builds its number validators from the properties of its
 * bound field whenever a bound is set.
 */
#include "LineEdits.h"

#include "DataFields.h"
#include "Validators.h"
#include "WidgetLook.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QToolTip>

#include <cmath>

namespace {

// The constructors apply this sheet through applyLineEditLook, as BaseLineEdit and LineEdit share
// no base of their own below QLineEdit.
const char LineEditStyleSheet[] =
    "QLineEdit{border-image: url(:/LineEdit/input_123.png);color: rgb(255, 255, 255);}"
    "                    QLineEdit:disabled{border-image: url(:/LineEdit/input_disabled_123.png);color: #3c4b55;}";
// Lets the click that gave the focus be processed before the text is selected.
constexpr int SelectAllDelayMs = 1;
using WidgetLook::Centred;

void applyLineEditLook(QLineEdit *edit)
{
    edit->setStyleSheet(QString::fromLatin1(LineEditStyleSheet));
    edit->setFont(WidgetLook::font());
    edit->setContextMenuPolicy(Qt::NoContextMenu);
}

void selectAllSoon(QLineEdit *edit)
{
    // The edit is the timer's context object, so an edit destroyed before the timer fires is not
    // touched.
    QTimer::singleShot(SelectAllDelayMs, edit, &QLineEdit::selectAll);
}

// Both bounds are widened by Tolerance, exclusively, so that a value typed as a bound is not
// refused for a rounding difference in its binary form. The accepted value is not clamped and may
// lie outside by less than that.
bool withinBounds(double value, double bottom, double top)
{
    return value - bottom > -MyDoubleValidator::Tolerance && value - top < MyDoubleValidator::Tolerance;
}

// The integer typed, when it parses and lies in [bottom, top]; else the last accepted one.
int committedInteger(const QString &text, const QString &lastText, int bottom, int top)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (ok && value >= bottom && value <= top)
        return value;
    // With bounds 1 to 10 and a last text of "7", an entry of "5" gives 5, while "12" or "abc"
    // gives 7. The last text is not checked against the bounds, and gives 0 if it is no integer.
    return lastText.toInt();
}

// The same choice as committedInteger, with the tolerant bounds check. Callers format the result
// themselves, so it still has all the digits typed.
double committedDouble(const QString &text, const QString &lastText, double bottom, double top)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (ok && withinBounds(value, bottom, top))
        return value;
    return lastText.toDouble();
}

} // namespace

BaseLineEdit::BaseLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    applyLineEditLook(this);
    setAlignment(Centred);
    connect(this, &QLineEdit::editingFinished, this, &BaseLineEdit::editingTextFinished);
    // Must stay in the constructor: Qt calls slots in the order of connection, which puts the
    // normalising before any handler a page connects later. The slot is virtual, so a subclass
    // needs only to override it, not to connect again.
    connect(this, &BaseLineEdit::editingTextFinished, this, &BaseLineEdit::onEditTextFinished);
}

void BaseLineEdit::setText(const QString &text)
{
    QLineEdit::setText(text);
    m_lastText = text;
}

void BaseLineEdit::showAccepted(const QString &text)
{
    QLineEdit::setText(text);
    m_lastText = text;
}

void BaseLineEdit::focusInEvent(QFocusEvent *event)
{
    selectAllSoon(this);
    QLineEdit::focusInEvent(event);
}

void BaseLineEdit::focusOutEvent(QFocusEvent *event)
{
    // Leaving the control counts as pressing Return.
    if (event->type() == QEvent::FocusOut && isEnabled())
        emit returnPressed();
    QLineEdit::focusOutEvent(event);
}

// The validator gets no parent and setValidator takes no ownership, so the destructor deletes it.
// The pointer stays the same for the life of the edit, which lets the range setters change it in
// place.
IntLineEdit::IntLineEdit(QWidget *parent)
    : BaseLineEdit(parent), m_intValidator(new MyIntValidator)
{
    setValidator(m_intValidator);
}

IntLineEdit::~IntLineEdit()
{
    delete m_intValidator;
}

void IntLineEdit::setRange(int bottom, int top)
{
    m_intValidator->setRange(bottom, top);
}

int IntLineEdit::minimum() const
{
    return m_intValidator->bottom();
}

void IntLineEdit::setMinimum(int bottom)
{
    m_intValidator->setBottom(bottom);
}

int IntLineEdit::maximum() const
{
    return m_intValidator->top();
}

void IntLineEdit::setMaximum(int top)
{
    m_intValidator->setTop(top);
}

void IntLineEdit::onEditTextFinished()
{
    // Reads the bounds at each commit, so a range changed during editing applies at once. The text
    // already shown is not checked again until then.
    const int value = committedInteger(QLineEdit::text(), lastText(), m_intValidator->bottom(), m_intValidator->top());
    showAccepted(QString::number(value, 10));
}

DoubleLineEdit::DoubleLineEdit(QWidget *parent)
    : BaseLineEdit(parent), m_doubleValidator(new MyDoubleValidator)
{
    setValidator(m_doubleValidator);
}

DoubleLineEdit::~DoubleLineEdit()
{
    delete m_doubleValidator;
}

void DoubleLineEdit::setRange(double bottom, double top)
{
    // Hands the current decimals back in, so that a new range leaves them as they are.
    m_doubleValidator->setRange(bottom, top, m_doubleValidator->decimals());
}

void DoubleLineEdit::setDecimals(int decimals)
{
    m_doubleValidator->setDecimals(decimals);
}

void DoubleLineEdit::setMaxDigits(int digits)
{
    // Besides limiting the entry, this number picks the notation that onEditTextFinished writes.
    m_doubleValidator->setMaxDigits(digits);
}

void DoubleLineEdit::onEditTextFinished()
{
    const double value = committedDouble(QLineEdit::text(), lastText(), m_doubleValidator->bottom(),
                                         m_doubleValidator->top());
    // With 15 digits or fewer and two decimals, 2.349 becomes "2.35"; with 16 or more, 1234.5678
    // becomes "1.2346e+03". The rounded text is also what later commits fall back to.
    if (m_doubleValidator->maxDigits() <= FixedPointDigitLimit)
        showAccepted(QString::number(value, 'f', m_doubleValidator->decimals()));
    else
        showAccepted(QString::number(value, 'e', ScientificPrecision));
}

void DoubleLineEdit::focusInEvent(QFocusEvent *event)
{
    // Expands scientific text for editing: "1.2346e+03" with two decimals becomes "1234.60". This
    // makes it the accepted text as well, and a text that is no number turns into zero. It must
    // come before the base class, which schedules the selection.
    showAccepted(QString::number(QLineEdit::text().toDouble(), 'f', m_doubleValidator->decimals()));
    BaseLineEdit::focusInEvent(event);
}

void DoubleLineEdit::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isEnabled()) {
        emit returnPressed();
        event->accept();
    }
    BaseLineEdit::keyPressEvent(event);
}

StringLineEdit::StringLineEdit(QWidget *parent)
    : BaseLineEdit(parent)
{
    // The validator is a member and stays installed, so setCharLimit only swaps its expression.
    // Until a pattern is set it accepts any string.
    setValidator(&m_regExpValidator);
}

QString StringLineEdit::charLimit() const
{
    return m_regExpValidator.regExp().pattern();
}

void StringLineEdit::setCharLimit(const QString &pattern)
{
    // The validator matches the whole text against the pattern, not just a part of it.
    m_regExpValidator.setRegExp(QRegExp(pattern, Qt::CaseSensitive, QRegExp::RegExp));
}

// Prepares both validators but installs neither: the inherited pattern validator stays active
// until setCharLimit chooses. Until then isTime() is false, so texts are formatted as decimal
// values.
TrendScaleLineEdit::TrendScaleLineEdit(QWidget *parent)
    : StringLineEdit(parent), m_doubleValidator(new MyDoubleValidator), m_timeValidator(new MyIntValidator)
{
    m_timeValidator->setRange(0, TimeTop);
    m_doubleValidator->setDecimals(ScaleDecimals);
    m_doubleValidator->setMaxDigits(ScaleMaxDigits);
    m_doubleValidator->setBottom(-ScaleLimit);
    m_doubleValidator->setTop(ScaleLimit);
}

TrendScaleLineEdit::~TrendScaleLineEdit()
{
    // Either validator may be the active one, so it is detached before both are deleted.
    setValidator(nullptr);
    delete m_doubleValidator;
    delete m_timeValidator;
}

void TrendScaleLineEdit::setCharLimit(const QString &kind)
{
    // Stored first because isTime() reads it. Any kind other than "Time" selects the decimal
    // validator, and the text on show keeps its format until it is next set or committed.
    m_charLimit = kind;
    if (isTime())
        setValidator(m_timeValidator);
    else
        setValidator(m_doubleValidator);
}

void TrendScaleLineEdit::setText(const QString &text)
{
    setAlignment(Centred);
    // The placeholder leaves the last text alone, so a commit while "---" is shown fails to parse
    // and brings the last number back.
    if (text.contains(QLatin1String("---"))) {
        QLineEdit::setText(text);
        return;
    }
    // Keeps the text as it was given, before formatting: "12.9" is shown as "12" for a time and as
    // "12.900" otherwise, but remembered as "12.9".
    setLastText(text);
    const double value = text.toDouble();
    if (isTime())
        QLineEdit::setText(QString::number(qint64(std::trunc(value)), 10));
    else
        QLineEdit::setText(QString::number(value, 'f', ScaleDecimals));
}

void TrendScaleLineEdit::onEditTextFinished()
{
    if (!isTime()) {
        const double value = committedDouble(QLineEdit::text(), lastText(), m_doubleValidator->bottom(),
                                             m_doubleValidator->top());
        // Goes through this class's setText, so the rounded text becomes the last accepted one.
        setText(QString::number(value, 'f', ScaleDecimals));
        return;
    }
    bool ok = false;
    // Parsed as a real number and cut towards zero, so "59.7" is taken as 59 rather than refused.
    // The range is compared before the conversion to an integer, which keeps huge entries from
    // overflowing; 40000000 exceeds TimeTop and falls back to the last text.
    const double typed = std::trunc(QLineEdit::text().toDouble(&ok));
    if (ok && typed >= m_timeValidator->bottom() && typed <= m_timeValidator->top())
        setText(QString::number(qint64(typed)));
    else
        setText(QString::number(qint64(std::trunc(lastText().toDouble()))));
}

LineEdit::LineEdit(QWidget *parent)
    : LineEdit(QString(), parent)
{
}

LineEdit::LineEdit(const QString &text, QWidget *parent)
    : QLineEdit(text, parent), IFieldWidget(this, "textFinished")
{
    applyLineEditLook(this);
    // The edit filters its own events, so eventFilter sees them before QLineEdit handles them.
    installEventFilter(this);
    connect(this, &QLineEdit::editingFinished, this, &LineEdit::editingTextFinished);
    connect(this, &LineEdit::editingTextFinished, this, &LineEdit::slotEditTextFinished);
}

LineEdit::~LineEdit()
{
    // Detaches whichever validator is active before the number validators, which have no parent,
    // are deleted. The pattern validator is a child of the edit and goes with it.
    setValidator(nullptr);
    delete m_intValidator;
    delete m_doubleValidator;
}

void LineEdit::setText(const QString &text)
{
    QLineEdit::setText(text);
    m_lastText = text;
    setAlignment(Centred);
}

void LineEdit::setMaxLength(int length)
{
    // A length of 0 stands for the default, not for an edit that accepts nothing.
    QLineEdit::setMaxLength(length == 0 ? DefaultMaxLength : length);
}

void LineEdit::setCharLimit(const QString &pattern)
{
    // An empty pattern leaves the present validator in force. Otherwise the pattern takes over as
    // the active validator, but a number validator set earlier is kept and still decides how a
    // commit is formatted.
    if (pattern.isEmpty())
        return;
    m_regExpValidator = new QRegExpValidator(QRegExp(pattern, Qt::CaseSensitive, QRegExp::RegExp), this);
    setValidator(m_regExpValidator);
}

QVariant LineEdit::max() const
{
    return field() ? field()->property("max") : QVariant();
}

QVariant LineEdit::min() const
{
    return field() ? field()->property("min") : QVariant();
}

void LineEdit::setMax(const QVariant &value)
{
    setBound(Bound::Top, value);
}

void LineEdit::setMin(const QVariant &value)
{
    setBound(Bound::Bottom, value);
}

// Stores one bound in the field, reads the other back from it and builds a new validator from the
// pair. Without a field the bound is dropped, so the field must be attached first.
void LineEdit::setBound(Bound bound, const QVariant &value)
{
    QObject *boundField = field();
    if (!boundField)
        return;
    const bool isTop = bound == Bound::Top;
    boundField->setProperty(isTop ? "max" : "min", value);
    const QVariant other = boundField->property(isTop ? "min" : "max");

    // The field's type chooses the validator: integer fields an integer one,
    // real fields a decimal one, anything else none.
    const QString typeName = boundField->property("typeName").toString();
    if (typeName == IntegerField::staticTypeName() || typeName == LongIntegerField::staticTypeName()) {
        auto *validator = new MyIntValidator;
        if (isTop)
            validator->setRange(other.toInt(), value.toInt());
        else
            validator->setRange(value.toInt(), other.toInt());
        // Done before the test for equal bounds, so an empty range also removes the earlier
        // validator and entries go unchecked. If the minimum 0 is set while the maximum reads as
        // 0, nothing is installed; setting the maximum to 100 then installs 0 to 100.
        dropIntValidator();
        if (validator->bottom() == validator->top()) {
            delete validator;
            return;
        }
        m_intValidator = validator;
        setValidator(validator);
    } else if (typeName == RealField::staticTypeName()) {
        auto *validator = new MyDoubleValidator;
        // Copied from the field at this moment: a later change of these properties reaches the
        // validator only when a bound is set again, whereas a commit reads them afresh.
        validator->setDecimals(boundField->property("digitals").toInt());
        validator->setMaxDigits(boundField->property("wordWidth").toInt());
        if (isTop) {
            validator->setTop(value.toDouble());
            validator->setBottom(other.toDouble());
        } else {
            validator->setBottom(value.toDouble());
            validator->setTop(other.toDouble());
        }
        dropDoubleValidator();
        // Bounds this close count as equal and, as for integers, mean that there is no range to
        // enforce.
        if (std::fabs(validator->top() - validator->bottom()) <= 1e-16) {
            delete validator;
            return;
        }
        m_doubleValidator = validator;
        setValidator(validator);
    }
}

void LineEdit::dropIntValidator()
{
    // Detached only when it is the active one, so that a pattern validator installed later
    // survives the change of bounds.
    if (validator() == m_intValidator)
        setValidator(nullptr);
    delete m_intValidator;
    m_intValidator = nullptr;
}

void LineEdit::dropDoubleValidator()
{
    if (validator() == m_doubleValidator)
        setValidator(nullptr);
    delete m_doubleValidator;
    m_doubleValidator = nullptr;
}

void LineEdit::slotEditTextFinished()
{
    // The decimal validator wins if both exist. With neither, the text stays as typed and the last
    // accepted text does not change.
    if (m_doubleValidator) {
        const double value = committedDouble(QLineEdit::text(), m_lastText, m_doubleValidator->bottom(),
                                             m_doubleValidator->top());
        const int wordWidth = field() ? field()->property("wordWidth").toInt() : 0;
        const int digitals = field() ? field()->property("digitals").toInt() : 0;
        // A word width of 15 still gives fixed-point text, 16 already scientific. Without a field
        // both numbers are 0, which gives a whole number.
        setText(wordWidth < FixedPointWordWidth ? QString::number(value, 'f', digitals)
                                                : QString::number(value, 'e', DoubleLineEdit::ScientificPrecision));
    } else if (m_intValidator) {
        const int value = committedInteger(QLineEdit::text(), m_lastText, m_intValidator->bottom(), m_intValidator->top());
        setText(QString::number(value));
    }
}

bool LineEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::ToolTip) {
            // Shows the current text at the pointer, so an entry longer than the edit can be read
            // in full.
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), QLineEdit::text());
        } else if (event->type() == QEvent::KeyPress && isEnabled()) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                emit returnPressed();
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

void LineEdit::focusInEvent(QFocusEvent *event)
{
    selectAllSoon(this);
    QLineEdit::focusInEvent(event);
}

void LineEdit::focusOutEvent(QFocusEvent *event)
{
    // Emitted before the base class handles the loss of focus, and so before editingFinished: a
    // handler of returnPressed can still find the text as typed. A disabled edit emits nothing
    // here.
    if (event->type() == QEvent::FocusOut && isEnabled())
        emit returnPressed();
    QLineEdit::focusOutEvent(event);
}
