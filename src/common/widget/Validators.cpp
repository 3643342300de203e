/*
 * Checks number entries on every keystroke and answers only Acceptable or Invalid. The decimal
 * check works through sign, leading zeros and digit counts before it compares the range, and
 * refuses an out-of-range value only when further typing cannot bring it back. The integer check
 * shares the leading-zero test and leaves the range to QIntValidator.
 */
#include "Validators.h"

#include <cmath>
#include <limits>

namespace {

// True for the entries with a superfluous leading zero or sign: 00, 012, +5.
bool hasLeadingZeros(double integerValue, int digitCount)
{
    // An integer part of n digits must reach 10^(n-1): 012 has the value 12 but three digits, and
    // 12 is below 100.
    if (integerValue != 0 && integerValue < std::pow(10.0, digitCount - 1))
        return true;
    return digitCount > 1 && integerValue == 0;
}

} // namespace

MyDoubleValidator::MyDoubleValidator(QObject *parent)
    : QDoubleValidator(-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                       DefaultDecimals, parent)
{
    setNotation(QDoubleValidator::ScientificNotation);
}

QValidator::State MyDoubleValidator::validate(QString &input, int &) const
{
    const double eps = Tolerance;
    const double bottomBound = bottom();
    const double topBound = top();
    if (input.isEmpty())
        return Acceptable;

    const bool negative = input.startsWith(QLatin1Char('-'));
    if (negative) {
        // With a bottom of 0 or more no negative number can fit, so the minus itself is refused.
        if (bottomBound > -eps)
            return Invalid;
        if (input.size() == 1)
            return Acceptable;
    }

    bool ok = false;
    const double value = input.toDouble(&ok);
    if (!ok)
        return Invalid;

    const int point = input.indexOf(QLatin1Char('.'));
    if (point == 0)
        return Invalid;
    QString integerPart = point > 0 ? input.left(point) : input;
    if (negative)
        integerPart.remove(0, 1);
    const int digitCount = integerPart.size();
    const double integerValue = std::fabs(integerPart.toDouble());
    if (hasLeadingZeros(integerValue, digitCount))
        return Invalid;

    const int fractionDigits = point > 0 ? input.size() - point - 1 : 0;
    if (point > 0) {
        // The point, and the minus if there is one, come on top of the allowed digits.
        if (input.size() > m_maxDigits + (negative ? 2 : 1))
            return Invalid;
        if (fractionDigits > decimals())
            return Invalid;
        if (point == input.size() - 1)
            return Acceptable;
    }

    if (value >= bottomBound - eps && value <= topBound + eps)
        return Acceptable;

    // How far further typing can still move the value.
    const double integerRoom = (std::pow(10.0, m_maxDigits - decimals() - digitCount) - 1) * std::pow(10.0, digitCount);
    const double fractionRoom = point > 0 ? std::pow(10.0, -fractionDigits) - std::pow(10.0, -decimals())
                                          : 1 - std::pow(10.0, -decimals());
    const double room = integerRoom + fractionRoom;

    // More digits move an entry away from zero, so a negative below the bottom or a positive above
    // the top is lost. With bottom 10, three digits and no decimals, 5 has room (100 - 1) * 10 =
    // 990 and passes, since 50 is in reach.
    if (value < bottomBound - eps) {
        if (negative || value + room < bottomBound - eps)
            return Invalid;
    } else if (value > topBound + eps) {
        if (value > eps || value - room > topBound + eps)
            return Invalid;
    }
    return Acceptable;
}

MyIntValidator::MyIntValidator(QObject *parent)
    : QIntValidator(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), parent)
{
}

QValidator::State MyIntValidator::validate(QString &input, int &pos) const
{
    if (input.isEmpty())
        return Acceptable;
    bool ok = false;
    const int value = input.toInt(&ok, 10);
    if (!ok)
        return Invalid;
    const int digitCount = input.startsWith(QLatin1Char('-')) ? input.size() - 1 : input.size();
    // Widened to double before fabs, because the smallest int has no positive counterpart.
    if (hasLeadingZeros(std::fabs(double(value)), digitCount))
        return Invalid;
    const State standard = QIntValidator::validate(input, pos);
    return standard == Intermediate ? Acceptable : standard;
}
