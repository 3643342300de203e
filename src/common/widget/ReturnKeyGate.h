#pragma once

#include <QObject>

class QLineEdit;

// Tells a line edit's Return from its other returnPressed reports. The
// toolkit's LineEdit reports one Return twice (its own key filter, then
// QLineEdit when the validator accepts the text) and reports again when it
// loses the focus. A page that applies a typed value on Return only asks the
// gate, which counts the Return and Enter key presses, whether a report is
// the first since the last press.
class ReturnKeyGate : public QObject
{
    Q_OBJECT

public:
    // Watches the edit's key presses; the edit owns the gate. Installed after
    // the edit's own filter, so the gate sees a key press before the edit
    // reports it.
    explicit ReturnKeyGate(QLineEdit *edit);

    // True for the first report since a Return or Enter key press; every
    // further report (the second of the same press, a focus change) is false.
    bool takeReport();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    quint64 m_returnKeys = 0;
    quint64 m_reportsTaken = 0;
};
