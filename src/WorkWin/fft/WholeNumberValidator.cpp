/*
 * Refuses keystrokes that break the pattern, and keeps a well-formed number above the top
 * editable.
 */
#include "WholeNumberValidator.h"

#include <QRegularExpression>

WholeNumberValidator::WholeNumberValidator(quint64 top, QObject *parent)
    : QValidator(parent)
    , m_top(top)
{
}

QValidator::State WholeNumberValidator::validate(QString &input, int &) const
{
    if (input.isEmpty())
        return Intermediate;
    // With at most 19 digits the largest match, 9999999999999999999, still fits quint64.
    static const QRegularExpression wholeNumber(QStringLiteral("^(0|[1-9][0-9]{0,18})$"));
    if (!wholeNumber.match(input).hasMatch())
        return Invalid;
    return input.toULongLong() <= m_top ? Acceptable : Intermediate;
}
