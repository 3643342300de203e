#pragma once

#include <QFont>
#include <QRect>

class QModelIndex;
class QPainter;
class QPen;
class QPixmap;
class QString;
class QStyleOptionViewItem;

// How the all-items delegates size and draw a cell: the option's font in the
// tables' face at a size taken from the cell, the picture in the cell less one
// pixel on every side, the text centred in the same rectangle.
namespace NumericAllCellPainter {

// The free width an elided text leaves at the right of its cell.
constexpr int ElisionReserve = 10;

// Picture `index` of the all-items list, loaded once.
const QPixmap &picture(int index);
int textPixelSize(int width, int height);
// Kept from cell to cell while the view's font and the size stand.
const QFont &cellFont(const QStyleOptionViewItem &option);
QRect pictureRect(const QRect &cell);
void paint(QPainter *painter, const QStyleOptionViewItem &option, const QPixmap &picture, const QPen &pen,
           const QString &text);

} // namespace NumericAllCellPainter
