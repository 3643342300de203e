#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QScreen>
#include <QWidget>

// What a widget shows on the screen, taken from its window as the window
// system holds it: a partial repaint leaves there what earlier paintings
// put outside it, which the widget's own rendering would paint anew.
inline QImage grabbedFromScreen(QWidget *widget)
{
    const QPoint at = widget->mapTo(widget->window(), QPoint());
    return widget->screen()
        ->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
