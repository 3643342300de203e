/*
 * Works out the font and rectangle of an all-items cell and hands the drawing to
 * NumericCellPainter. The text size comes from the full cell, while picture and text are placed in
 * the slightly smaller rectangle. The picture set and the font live in function statics, so all
 * callers share them.
 */
#include "NumericAllCellPainter.h"

#include "NumericCellPainter.h"
#include "NumericTables.h"

#include <QPainter>
#include <QStyleOptionViewItem>

namespace NumericAllCellPainter {

namespace {
const QString FontFamily = QStringLiteral("微软雅黑");
// Cells taller than this share of their width take their size from the width.
constexpr double TallCellRatio = 0.32;
constexpr double TextHeightShare = 0.52;
constexpr int PictureInset = 1;
} // namespace

const QPixmap &picture(int index)
{
    static NumericCellPainter::PictureSet<6> set(NumericTables::numericAllTitleImages);
    return set.picture(index);
}

// A 100 by 20 cell has the ratio 0.2 and gives 20 * 0.52, so 10; a 100 by 40 cell counts as tall
// and gives 100 * 0.32 * 0.52, so 16. An empty cell gives 1, which also avoids a division by zero.
int textPixelSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 1;
    const double size = double(height) / width > TallCellRatio ? width * TallCellRatio * TextHeightShare
                                                                : height * TextHeightShare;
    return qMax(1, int(size));
}

const QFont &cellFont(const QStyleOptionViewItem &option)
{
    static NumericCellPainter::CellFont font(FontFamily);
    return font.font(option.font, textPixelSize(option.rect.width(), option.rect.height()));
}

QRect pictureRect(const QRect &cell)
{
    return cell.adjusted(PictureInset, PictureInset, -PictureInset, -PictureInset);
}

void paint(QPainter *painter, const QStyleOptionViewItem &option, const QPixmap &picture, const QPen &pen,
           const QString &text)
{
    NumericCellPainter::paintCell(painter, pictureRect(option.rect), picture, cellFont(option), pen, Qt::AlignCenter,
                                  text);
}

} // namespace NumericAllCellPainter
