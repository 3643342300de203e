/*
 * Chooses a cell's picture from its column and selection state, then leaves fonts, sizing and
 * drawing to NumericAllCellPainter. The delegate keeps no state of its own between paints.
 */
#include "GdelegateDataNumericAll.h"

#include "NumericAllCellPainter.h"
#include "NumericCellPainter.h"
#include "NumericTables.h"

#include <QPainter>

GdelegateDataNumericAll::GdelegateDataNumericAll(QObject *parent)
    : QAbstractItemDelegate(parent)
{
}

int GdelegateDataNumericAll::textPixelSize(int width, int height)
{
    return NumericAllCellPainter::textPixelSize(width, height);
}

void GdelegateDataNumericAll::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const int image = NumericTables::numericAllImageIndex(index.column(), selected);
    // The pen follows the picture, not the selection flag, so the two cannot disagree: black goes
    // on the value picture, white on the others.
    const QPen &pen = image == NumericTables::AllValueImage ? NumericCellPainter::blackTextPen()
                                                            : NumericCellPainter::whiteTextPen();
    NumericAllCellPainter::paint(painter, option, NumericAllCellPainter::picture(image), pen,
                                 index.data(Qt::DisplayRole).toString());
}

QSize GdelegateDataNumericAll::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return option.rect.size();
}
