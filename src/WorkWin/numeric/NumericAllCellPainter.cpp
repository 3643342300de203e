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

int textPixelSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 1;
    const double size = double(height) / width > TallCellRatio ? width * TallCellRatio * TextHeightShare
                                                                : height * TextHeightShare;
    return qMax(1, int(size));
}

QFont cellFont(const QStyleOptionViewItem &option)
{
    QFont font = option.font;
    font.setFamily(FontFamily);
    font.setPixelSize(textPixelSize(option.rect.width(), option.rect.height()));
    return font;
}

QRect pictureRect(const QRect &cell)
{
    return cell.adjusted(PictureInset, PictureInset, -PictureInset, -PictureInset);
}

void paint(QPainter *painter, const QStyleOptionViewItem &option, const QPixmap &picture, const QColor &pen,
           const QString &text)
{
    const QFont font = cellFont(option);
    painter->save();
    NumericCellPainter::paintCell(painter, pictureRect(option.rect), picture, font, pen, Qt::AlignCenter, text);
    painter->restore();
}

} // namespace NumericAllCellPainter
