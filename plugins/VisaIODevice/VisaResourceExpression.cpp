/*
 * Translates a resource search expression into a regular expression once, at construction, and
 * tests resource names against it. An expression that gives an invalid pattern matches nothing.
 */
#include "VisaResourceExpression.h"

namespace {

// For example, "GPIB?*INSTR" becomes "GPIB.*INSTR" before it is anchored at both ends.
QString toRegularExpression(const QString &expression)
{
    QString pattern;
    bool inClass = false;
    for (const QChar c : expression) {
        // Inside brackets '?' and '*' stand for themselves, so the class is copied unchanged up to
        // its ']'.
        if (inClass) {
            pattern += c;
            inClass = c != QLatin1Char(']');
            continue;
        }
        switch (c.unicode()) {
        case '?':
            pattern += QLatin1Char('.');
            break;
        case '[':
            inClass = true;
            pattern += c;
            break;
        case '*':
        case '+':
        case '|':
        case '(':
        case ')':
            pattern += c;
            break;
        default:
            pattern += QRegularExpression::escape(QString(c));
        }
    }
    return QRegularExpression::anchoredPattern(pattern);
}

} // namespace

VisaResourceExpression::VisaResourceExpression(const QString &expression)
    : m_regex(toRegularExpression(expression), QRegularExpression::CaseInsensitiveOption)
{
}

bool VisaResourceExpression::matches(const QString &resource) const
{
    return m_regex.isValid() && m_regex.match(resource).hasMatch();
}
