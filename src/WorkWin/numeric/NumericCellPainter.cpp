#include "NumericCellPainter.h"

#include <QFont>
#include <QPainter>
#include <qdrawutil.h>

namespace NumericCellPainter {

namespace {
constexpr int Percent = 100;
}

QRect insetRect(const QRect &cell, int leftPercent, int topPercent, int rightPercent, int bottomPercent)
{
    const int w = cell.width();
    const int h = cell.height();
    return cell.adjusted(w * leftPercent / Percent, h * topPercent / Percent, -(w * rightPercent / Percent),
                         -(h * bottomPercent / Percent));
}

void paintCell(QPainter *painter, const QRect &rect, const QPixmap &picture, const QFont &font, const QColor &pen,
               int alignment, const QString &text)
{
    paintCell(painter, rect, rect, picture, font, pen, alignment, text);
}

void paintCell(QPainter *painter, const QRect &pictureRect, const QRect &textRect, const QPixmap &picture,
               const QFont &font, const QColor &pen, int alignment, const QString &text)
{
    painter->setFont(font);
    painter->setPen(pen);
    const QMargins border(PictureBorder, PictureBorder, PictureBorder, PictureBorder);
    qDrawBorderPixmap(painter, pictureRect, border, picture);
    painter->setFont(font);
    painter->drawText(textRect, alignment, text);
}

} // namespace NumericCellPainter
