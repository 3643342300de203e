#pragma once

#include <QValidator>

// Whole numbers from 0 to a top: digits only, no sign, no leading zero other
// than "0" itself. A number above the top cannot be confirmed.
class WholeNumberValidator : public QValidator
{
    Q_OBJECT

public:
    WholeNumberValidator(quint64 top, QObject *parent);

    quint64 top() const { return m_top; }
    State validate(QString &input, int &pos) const override;

private:
    quint64 m_top;
};
