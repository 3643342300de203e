/*
 * Keeps the settings of one event and the text that describes them. Setters that touch the
 * condition store their value and go through expressionText(), which rebuilds the text, caches it,
 * signals it and returns it. A refused index or compare code leaves everything as it was and
 * returns a null string without a signal. The name and the true and false texts are not part of
 * the event's own expression, so their setters just return the cached text. A combination reads
 * its operands' names while it is built, so a rename shows up at its next rebuild.
 */
#include "UserDefEvent.h"

#include <QtGlobal>

namespace {

// Indexed by CompareCode, so the order must follow that enum.
const char *const CompareTexts[] = {" ", "<", "<=", ">=", ">", "!="};
// Indexed by LogicCode; buildExpression() stops at LogicEnd before using the last entry.
const char *const LogicTexts[] = {" AND ", " OR ", " "};
// With the 'g' format, 12345.6 becomes "1.235e+04" and 0.123456 becomes "0.1235".
const int LimitSignificantDigits = 4;
const int LastPlainElement = 6;   // elements 0-6 are always "(E1)".."(E7)"
const int EighthSlot = 7;
const int FirstWiringGroup = 8;
const int LastWiringGroup = 10;

} // namespace

UserDefEvent::UserDefEvent(QObject *parent)
    : QObject(parent)
    , m_expression(noExpression())
{
}

QString UserDefEvent::noExpression() const
{
    return tr("No Expression");
}

QString UserDefEvent::expressionText()
{
    // Stored before the signal, so a slot that calls expression() already sees the new text. The
    // signal goes out even if the text is unchanged.
    m_expression = buildExpression();
    emit sigUserEventExpChanged(m_expression);
    return m_expression;
}

QString UserDefEvent::buildExpression() const
{
    if (!m_enabled)
        return noExpression();

    if (m_mode == ModeCompare) {
        // Item 0 and element -1 count as not chosen. A new event starts with element -1, so it has
        // no expression until one is set.
        if (m_item == 0 || m_element == -1 || (m_compare[0] == CompareNone && m_compare[1] == CompareNone))
            return noExpression();
        // Either limit may stand alone; two active ones are joined with AND, as in "U(E1)>10 AND
        // U(E1)<20" for an item named U.
        if (m_compare[0] == CompareNone)
            return compareTerm(1);
        if (m_compare[1] == CompareNone)
            return compareTerm(0);
        return compareTerm(0) + QLatin1String(LogicTexts[LogicAnd]) + compareTerm(1);
    }

    if (m_mode == ModeCombine) {
        // Operands are QPointers, so one that has been deleted reads as null here.
        if (!m_operands[0])
            return noExpression();
        QString combination = m_operands[0]->name();
        // Link n joins operands n and n+1, and the first LogicEnd finishes the chain. For events
        // A, B and C, codes 0 and 1 give "A AND B OR C", while codes 2 and 1 give just "A".
        for (int link = 0; link < LogicCount; ++link) {
            const int logic = logicOperator(link);
            if (logic == LogicEnd)
                break;
            UserDefEvent *next = m_operands[link + 1];
            // An operator with no event after it voids the whole expression instead of shortening
            // it.
            if (!next)
                return noExpression();
            combination += QLatin1String(LogicTexts[logic]) + next->name();
        }
        return m_negate ? QStringLiteral("NOT(") + combination + QLatin1Char(')') : combination;
    }

    // Reached for other mode values, which setMode() stores unchecked.
    return noExpression();
}

QString UserDefEvent::compareTerm(int index) const
{
    // Without a context the item name is left out, but the rest of the term is still built.
    const QString itemName = m_context ? m_context->itemName(m_item) : QString();
    const int code = isValidCompareCode(m_compare[index]) ? m_compare[index] : CompareNone;
    return itemName + elementSuffix() + QLatin1String(CompareTexts[code])
        + QString::number(m_limit[index], 'g', LimitSignificantDigits);
}

QString UserDefEvent::elementSuffix() const
{
    if (m_element >= 0 && m_element <= LastPlainElement)
        return QStringLiteral("(E%1)").arg(m_element + 1);
    if (m_element == EighthSlot) {
        // Without a context the slot counts as a power card and reads "(E8)".
        const bool powerCard = !m_context || m_context->eighthSlotIsPowerCard();
        return powerCard ? QStringLiteral("(E%1)").arg(m_element + 1) : QStringLiteral("(Motor)");
    }
    // Elements 8, 9 and 10 become ΣA, ΣB and ΣC.
    if (m_element >= FirstWiringGroup && m_element <= LastWiringGroup)
        return QStringLiteral("(Σ%1)").arg(QChar('A' + (m_element - FirstWiringGroup)));
    return QStringLiteral("(none)");
}

int UserDefEvent::compare(int index) const
{
    return (index >= 0 && index < LimitCount) ? m_compare[index] : CompareNone;
}

double UserDefEvent::limit(int index) const
{
    return (index >= 0 && index < LimitCount) ? m_limit[index] : 0.0;
}

UserDefEvent *UserDefEvent::operand(int index) const
{
    return (index >= 0 && index < OperandCount) ? m_operands[index].data() : nullptr;
}

int UserDefEvent::logicOperator(int index) const
{
    if (index < 0 || index >= LogicCount)
        return LogicEnd;
    const int code = m_logic[index];
    // setLogicOperator() stores any code, so unknown ones are mapped here, before they can index
    // LogicTexts.
    return (code >= LogicAnd && code <= LogicEnd) ? code : LogicEnd;
}

QString UserDefEvent::setMode(int mode)
{
    m_mode = mode;
    return expressionText();
}

QString UserDefEvent::setEnabled(bool enabled)
{
    m_enabled = enabled;
    return expressionText();
}

QString UserDefEvent::setOperand(UserDefEvent *event, int index)
{
    if (index < 0 || index >= OperandCount) {
        qWarning("UserDefEvent::setOperand: operand index %d out of range", index);
        return QString();
    }
    // Only a weak reference: the event is not owned, and null clears the operand.
    m_operands[index] = event;
    return expressionText();
}

QString UserDefEvent::setLogicOperator(int code, int index)
{
    if (index < 0 || index >= LogicCount) {
        qWarning("UserDefEvent::setLogicOperator: operator index %d out of range", index);
        return QString();
    }
    // Kept unchecked because logicCode() hands out the code exactly as it was set.
    m_logic[index] = code;
    return expressionText();
}

QString UserDefEvent::setNegate(bool negate)
{
    m_negate = negate;
    return expressionText();
}

QString UserDefEvent::setElement(int element)
{
    m_element = element;
    return expressionText();
}

QString UserDefEvent::setItem(int item)
{
    m_item = item;
    return expressionText();
}

QString UserDefEvent::setOrder(int order)
{
    // The order does not appear in the expression, yet listeners are still signalled.
    m_order = order;
    return expressionText();
}

QString UserDefEvent::setLimit(double limit, int index)
{
    if (index < 0 || index >= LimitCount) {
        qWarning("UserDefEvent::setLimit: limit index %d out of range", index);
        return QString();
    }
    m_limit[index] = limit;
    return expressionText();
}

QString UserDefEvent::setCompare(int code, int index)
{
    if (index < 0 || index >= LimitCount) {
        qWarning("UserDefEvent::setCompare: compare index %d out of range", index);
        return QString();
    }
    // An unknown operator would test nothing meaningful: refuse it like a bad index.
    if (!isValidCompareCode(code)) {
        qWarning("UserDefEvent::setCompare: compare code %d out of range", code);
        return QString();
    }
    m_compare[index] = code;
    return expressionText();
}

QString UserDefEvent::setName(const QString &name)
{
    m_name = name;
    return m_expression;
}

QString UserDefEvent::setTrueText(const QString &text)
{
    m_trueText = text;
    return m_expression;
}

QString UserDefEvent::setFalseText(const QString &text)
{
    m_falseText = text;
    return m_expression;
}
