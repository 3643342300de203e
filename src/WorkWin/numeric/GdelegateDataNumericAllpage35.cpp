/*
 * Shortens a cell's text to its width, then draws it over the picture its column calls for. The
 * shortened text is kept per model, row and column, and paint asks for it before drawing, so an
 * unchanged cell skips the measuring.
 */
#include "GdelegateDataNumericAllpage35.h"

#include "NumericAllCellPainter.h"
#include "NumericCellPainter.h"
#include "NumericTables.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
const QString Ellipsis = QStringLiteral("...");
} // namespace

GdelegateDataNumericAllpage35::GdelegateDataNumericAllpage35(QObject *parent)
    : QAbstractItemDelegate(parent)
{
}

const QString &GdelegateDataNumericAllpage35::shownText(const QModelIndex &index, const QFont &font,
                                                       int width) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    // The key only finds the entry; text, width and font decide whether it still holds. A new
    // entry starts with width -1, so a cell of real width is measured the first time.
    ShownText &cell = m_shown[CellKey(index.model(), qMakePair(index.row(), index.column()))];
    if (cell.width == width && cell.text == text && cell.font == font)
        return cell.shown;
    cell.text = text;
    cell.width = width;
    cell.font = font;
    cell.shown = text;
    const QFontMetrics metrics(font);
    // With a reserve of 10 and dots 9 wide, a cell of 100 shows texts up to 90 whole and cuts
    // longer ones to at most 81.
    if (metrics.horizontalAdvance(text) > width - NumericAllCellPainter::ElisionReserve)
        cell.shown = metrics.elidedText(text, Qt::ElideRight,
                                        width - metrics.horizontalAdvance(Ellipsis)
                                            - NumericAllCellPainter::ElisionReserve);
    return cell.shown;
}

void GdelegateDataNumericAllpage35::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    const QString &text = shownText(index, NumericAllCellPainter::cellFont(option), option.rect.width());
    // Only the column is passed, so selecting a cell changes neither the picture nor the pen
    // chosen here.
    const int image = NumericTables::numericAllPage35ImageIndex(index.column());
    const QPen &pen = image == NumericTables::AllPage35TitleImage ? NumericCellPainter::blackTextPen()
                                                                  : NumericCellPainter::whiteTextPen();
    NumericAllCellPainter::paint(painter, option, NumericAllCellPainter::picture(image), pen, text);
}

QSize GdelegateDataNumericAllpage35::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return option.rect.size();
}
