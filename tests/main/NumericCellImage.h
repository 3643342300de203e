#pragma once

// What a numeric table cell must look like, painted by the test itself: the
// view's background, the cell picture stretched over the cell less 5 % on
// every side with 5-pixel edges kept, and the text centred over it in the
// view's font, bold, at the size the cell's inner rectangle allows.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <qdrawutil.h>

#include <algorithm>

struct NumericCellLook
{
    QColor background;
    QString picture;
    QColor pen;
    QFont viewFont;
};

inline int numericCellFontPixelSize(int width, int height)
{
    double factor = 2.0 / 9.0;
    if (width / height >= 3)
        factor = 1.0 / 3.0;
    else if (double(width) / height > 1.5)
        factor = 0.25;
    return int(std::min(width * factor, height * factor));
}

// The cell less 5 % of its width and height on every side.
inline QRect numericCellInnerRect(const QSize &size)
{
    const int w = size.width();
    const int h = size.height();
    return QRect(QPoint(0, 0), size).adjusted(w * 5 / 100, h * 5 / 100, -(w * 5 / 100), -(h * 5 / 100));
}

// The background, the picture over the inner rectangle and the text centred
// over the inner rectangle or the whole cell, in the view's font at the given
// pixel size (bold when asked).
inline QImage paintedCellImage(const QSize &size, QImage::Format format, const NumericCellLook &look,
                               const QString &text, int pixelSize, bool bold, bool textOverWholeCell)
{
    QImage image(size, format);
    image.fill(look.background);
    const QRect inner = numericCellInnerRect(size);
    QFont font = look.viewFont;
    font.setPixelSize(pixelSize);
    if (bold)
        font.setWeight(75);
    QPainter painter(&image);
    qDrawBorderPixmap(&painter, inner, QMargins(5, 5, 5, 5), QPixmap(look.picture));
    painter.setPen(look.pen);
    painter.setFont(font);
    painter.drawText(textOverWholeCell ? QRect(QPoint(0, 0), size) : inner, Qt::AlignCenter, text);
    painter.end();
    return image;
}

inline QImage numericCellImage(const QSize &size, QImage::Format format, const NumericCellLook &look,
                               const QString &text)
{
    const QRect inner = numericCellInnerRect(size);
    return paintedCellImage(size, format, look, text, numericCellFontPixelSize(inner.width(), inner.height()), true,
                            false);
}

// A harmonic-list cell: the picture over the cell less 5 % on each side, the
// text centred over the whole cell in the view's font at the size the
// picture's shape gives (the element list's pictures are wider).
inline QImage numericListCellImage(const QSize &size, QImage::Format format, const NumericCellLook &look,
                                   const QString &text, bool elementList)
{
    const QRect inner = numericCellInnerRect(size);
    const double shape = elementList ? 0.15 : 0.32;
    const double byHeight = elementList ? 0.6 : 0.7;
    const int pixelSize = double(inner.height()) / inner.width() > shape ? int(inner.width() * shape * 0.8)
                                                                        : int(inner.height() * byHeight);
    return paintedCellImage(size, format, look, text, pixelSize, false, true);
}

// Pixels that differ between two images of one size; -1 when the sizes differ.
inline int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            if (left.pixel(x, y) != right.pixel(x, y))
                ++count;
        }
    }
    return count;
}
