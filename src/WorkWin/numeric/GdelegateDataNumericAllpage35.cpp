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

void GdelegateDataNumericAllpage35::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QString text = index.data(Qt::DisplayRole).toString();
    const QFontMetrics metrics(NumericAllCellPainter::cellFont(option));
    const int width = option.rect.width();
    if (metrics.horizontalAdvance(text) > width - NumericAllCellPainter::ElisionReserve)
        text = metrics.elidedText(text, Qt::ElideRight,
                                  width - metrics.horizontalAdvance(Ellipsis) - NumericAllCellPainter::ElisionReserve);
    const int image = NumericTables::numericAllPage35ImageIndex(index.column());
    const QPen &pen = image == NumericTables::AllPage35TitleImage ? NumericCellPainter::blackTextPen()
                                                                  : NumericCellPainter::whiteTextPen();
    NumericAllCellPainter::paint(painter, option, NumericAllCellPainter::picture(image), pen, text);
}

QSize GdelegateDataNumericAllpage35::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return option.rect.size();
}
