#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

// Mouse events sent straight to a plot strip, as the LVRT strips take them:
// moves without a button, presses and double clicks with the left one.
namespace StripMouse {

inline void send(QWidget &widget, QEvent::Type type, int x, int y = 100)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(x, y), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Moves the mouse to (x, y) and double-clicks there: a mark on the curve
// under it, or the mark there off again.
inline void doubleClickAt(QWidget &strip, int x, int y)
{
    send(strip, QEvent::MouseMove, x, y);
    send(strip, QEvent::MouseButtonDblClick, x, y);
}

} // namespace StripMouse
