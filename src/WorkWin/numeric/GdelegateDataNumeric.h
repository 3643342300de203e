#pragma once

#include "NumericCellPainter.h"

#include <QAbstractItemDelegate>

#include <array>

// Paints an item-view cell: the name or value picture stretched over the cell
// less the page's margins, then the text in a bold font sized to the cell.
class GdelegateDataNumeric : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    explicit GdelegateDataNumeric(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The text's pixel size in a cell of the given size once the margins are off.
    static int textPixelSize(int width, int height);

protected:
    // The entry of `images` a cell of the column takes, selected or not.
    using ImageChoice = int (*)(int column, bool selected);
    // A table painted the item view's way with pictures and a choice of its own.
    GdelegateDataNumeric(const std::array<QString, 3> &images, ImageChoice choice, QObject *parent);

private:
    mutable NumericCellPainter::PictureSet<3> m_pictures;
    mutable NumericCellPainter::CellFont m_font;
    ImageChoice m_choice;
};
