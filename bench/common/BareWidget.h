#pragma once

#include "AllocationCounter.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

// A widget that only opens a painter: what rendering a widget costs the
// toolkit itself, to take off a plot's allocations per paint.
class BareWidget : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override { QPainter painter(this); }
};

// The allocations of rendering a bare widget of the image's size `renders`
// times into the image, after one render to settle.
inline long bareRenderAllocations(QImage &image, long renders)
{
    BareWidget bare;
    bare.resize(image.size());
    bare.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const long before = allocationCount();
    for (long render = 0; render < renders; ++render)
        bare.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return allocationCount() - before;
}
