#pragma once

#include <QDoubleValidator>
#include <QIntValidator>

// Accepts a decimal entry only while it can still become a number in range:
// no leading zeros, at most `decimals` decimals and `maxDigits` digits. Never
// answers Intermediate.
class MyDoubleValidator : public QDoubleValidator
{
    Q_OBJECT

public:
    static constexpr int DefaultDecimals = 16;
    static constexpr int DefaultMaxDigits = 100;
    // Entries within this distance of a bound count as inside it.
    static constexpr double Tolerance = 1e-10;

    explicit MyDoubleValidator(QObject *parent = nullptr);

    int maxDigits() const { return m_maxDigits; }
    void setMaxDigits(int digits) { m_maxDigits = digits; }

    State validate(QString &input, int &pos) const override;

private:
    int m_maxDigits = DefaultMaxDigits;
};

// An integer entry without leading zeros; what the standard validation calls
// Intermediate counts as Acceptable, so an entry out of range is left for the
// line edit's own fall-back.
class MyIntValidator : public QIntValidator
{
    Q_OBJECT

public:
    explicit MyIntValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
};
