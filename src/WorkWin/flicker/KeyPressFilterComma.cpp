/*
 * Drops comma key presses by reporting them as handled; other events pass on unchanged.
 */
#include "KeyPressFilterComma.h"

#include <QKeyEvent>

bool KeyPressFilterComma::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Comma)
        return true;
    return QObject::eventFilter(watched, event);
}
