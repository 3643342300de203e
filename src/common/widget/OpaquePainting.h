#pragma once

#include <QEvent>
#include <QWidget>

// A widget that paints its whole area says so with WA_OpaquePaintEvent, so
// that its repaints do not repaint its parents beneath it. A style sheet rule
// that matches the widget clears that attribute when it polishes the widget,
// which the program's style sheets do for its plots and page stack. Called
// from the widget's event() after its base class has handled the event, this
// sets the attribute again once the style is done with the widget.
namespace OpaquePainting {

inline void keepAfterStyle(QWidget *widget, const QEvent *event)
{
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
        widget->setAttribute(Qt::WA_OpaquePaintEvent);
}

} // namespace OpaquePainting
