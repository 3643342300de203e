/*
 * Emits its own editingFinished(), which hides QLineEdit's signal, so losing focus does not emit
 * it.
 */
#include "LineEditInput.h"

#include <QKeyEvent>

LineEditInput::LineEditInput(QWidget *parent)
    : QLineEdit(parent)
{
}

void LineEditInput::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit editingFinished();
    QLineEdit::keyPressEvent(event);
}
