#pragma once

#include <QEvent>
#include <QPainter>
#include <QVector>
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

// Draws what the parents show beneath `widget` (their backgrounds and their
// own paintings, from the nearest opaque one down) onto `painter`, which
// paints at the widget's size: a widget with transparent parts bakes this
// into a picture once per place and size and then paints its whole area.
inline void drawWhatLiesBeneath(QWidget *widget, QPainter *painter)
{
    QVector<QWidget *> parents;
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        parents.prepend(parent);
        if (parent->isWindow() || parent->testAttribute(Qt::WA_OpaquePaintEvent))
            break;
    }
    bool lowest = true;
    for (QWidget *parent : qAsConst(parents)) {
        const QPoint at = widget->mapTo(parent, QPoint());
        parent->render(painter, -at, QRegion(QRect(at, widget->size())),
                       lowest ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
        lowest = false;
    }
}

} // namespace OpaquePainting
