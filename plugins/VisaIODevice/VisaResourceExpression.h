#pragma once

#include <QRegularExpression>
#include <QString>

// A resource search expression: '?' any one character, '*' the preceding item
// any number of times, '+' at least once, [..] a character class, | ( ) as
// usual; everything else literal. Matched whole and without regard to case.
class VisaResourceExpression
{
public:
    explicit VisaResourceExpression(const QString &expression);

    bool isValid() const { return m_regex.isValid(); }
    bool matches(const QString &resource) const;

private:
    QRegularExpression m_regex;
};
