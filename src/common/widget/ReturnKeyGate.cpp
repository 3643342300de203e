/*
 * Counts Return and Enter presses without consuming them, and lets takeReport succeed once for
 * what was counted.
 */
#include "ReturnKeyGate.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

ReturnKeyGate::ReturnKeyGate(QLineEdit *edit)
    : QObject(edit)
{
    edit->installEventFilter(this);
}

bool ReturnKeyGate::takeReport()
{
    if (m_reportsTaken == m_returnKeys)
        return false;
    // Catches up completely: after two presses without a report, one call returns true and the
    // next false.
    m_reportsTaken = m_returnKeys;
    return true;
}

bool ReturnKeyGate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            ++m_returnKeys;
    }
    return QObject::eventFilter(watched, event);
}
