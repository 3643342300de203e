#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>

#include <vector>

// The part of a plot that does not follow the frames (its black area, its
// graticule, its frame), drawn once per size and look into an opaque picture
// and put on the screen with one copy at every paint. Dashed and dotted
// lines cost a painter far more than copying their pixels, and the picture is
// drawn with the same painter calls the plot made, so the pixels are the same.
class PlotBackdrop
{
public:
    // Puts the backdrop of `size` on the painter's device at its top left
    // (the painter not yet transformed), drawing it anew with `paint` (called
    // with a painter on the picture) only when the size or `look`, a value
    // naming everything `paint` depends on, differs from the kept one.
    template <typename Paint>
    void draw(QPainter &painter, const QSize &size, quint64 look, Paint paint)
    {
        if (size.isEmpty())
            return;
        painter.drawImage(QPoint(0, 0), picture(size, look, paint));
    }

    // The backdrop of `size` and `look` itself, drawn anew as draw() would,
    // for a plot that puts it on the screen together with what lies over it.
    template <typename Paint>
    const QImage &picture(const QSize &size, quint64 look, Paint paint)
    {
        if (!size.isEmpty() && isStale(size, look)) {
            QPainter backdrop(&m_image);
            paint(backdrop);
        }
        return m_image;
    }

    // For each row of the picture, the first row alike to it (most of a
    // backdrop's rows repeat a few): a plot that copies the backdrop row by
    // row reads those few, which stay in the processor's cache. Reckoned
    // once per picture.
    const std::vector<int> &alikeRows();

private:
    // Makes a new picture when the size or look changed.
    bool isStale(const QSize &size, quint64 look);

    QImage m_image;
    quint64 m_look = 0;
    std::vector<int> m_alikeRows;
    bool m_alikeRowsKnown = false;
};
