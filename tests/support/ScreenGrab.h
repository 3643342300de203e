#pragma once

#include "PaintCounter.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QScreen>
#include <QWidget>
#include <QtTest>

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

// After a frame asked for a painting of counted widget `index` (painted
// `before` times until then): once painted, the screen shows what a repaint
// of the whole widget shows. Check QTest::currentTestFailed() after it.
inline void verifyRefreshedAsWholeRepaint(QWidget *widget, const PaintCounter &painted, int index, int before)
{
    QTRY_VERIFY(painted.count(index) > before);
    QCoreApplication::processEvents();
    const QImage refreshed = grabbedFromScreen(widget);
    widget->update();
    QTRY_VERIFY(painted.count(index) > before + 1 && painted.lastArea(index) == widget->rect());
    QCOMPARE(refreshed, grabbedFromScreen(widget));
}
