#pragma once

#include <QColor>
#include <QPixmap>
#include <QRegion>
#include <QStyledItemDelegate>

// The delegates of the IEC harmonic lists. Every cell, the header row
// included, is a small rounded box with centred text, moved right by an
// offset of its column so that pairs of columns sit on the page's panels.
// Table row 0 is the header row; table row r from 1 shows model row r - 1.
namespace IecListLook {
inline const QColor PageBackground(Qt::black);
inline const QColor Panel(0xb9, 0xd4, 0xdf);
inline const QColor TitleFill(0x5d, 0x97, 0xae);
inline const QColor TitleOutline(0x8e, 0xb6, 0xc6);
inline const QColor TitleText(0xff, 0xff, 0xff);
inline const QColor ValueFill(0xda, 0xf4, 0xfe);
inline const QColor ValueOutline(0x9a, 0xb7, 0xc3);
inline const QColor ValueText(0x00, 0x00, 0x00);
constexpr int CornerRadius = 5;

// The font every list cell is written in.
QFont cellFont();
// Where a delegate that moves the boxes of its columns right by `offset`
// draws a cell: its box, or for the header row (whose titles may stand
// raised and moved further) the whole row.
QRect drawnArea(const QModelIndex &index, const QRect &cell, int offset, int rowWidth);
// What the delegates paint whole and opaque of a data cell (below the header
// row): its box and the panel's row beneath it; an empty rectangle for the
// header row.
QRect opaqueArea(const QModelIndex &index, const QRect &cell, int offset);
// The black page with `count` panels of `width` from the top, `height` high,
// the first at `firstX` and each next one two pixels after the last: drawn
// once per size and copied where the page repaints, since the tables on top
// let it show through and their changed cells repaint it beneath them.
class Panels
{
public:
    // Copies the rectangles of `area` alone: the bounding rectangle of a
    // frame's changed cells may span the whole page.
    void paint(QWidget *page, const QRegion &area, int count, int width, int firstX, int height);
    // The same onto `painter`, whose device lies at `at` on the page and
    // `area` in the device's coordinates: a table paints the panels beneath
    // itself.
    void paint(QPainter *painter, const QPoint &at, QWidget *page, const QRegion &area, int count, int width,
               int firstX, int height);

private:
    struct Shape
    {
        QSize size;
        qreal pixelRatio;
        int count;
        int width;
        int firstX;
        int height;
        bool operator==(const Shape &other) const;
    };
    Shape m_shape{};
    QPixmap m_picture;
};
} // namespace IecListLook

// Page one of the lists without a standard: orders and frequencies on the
// title colours, values on the value colours.
class NoneViewDelegateOne : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Boxes of columns 0 to 7 are moved this far right.
    static constexpr int ColumnOffsets[] = {10, 12, 34, 36, 58, 60, 82, 84};

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void drawItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
};

// Page two of the lists without a standard: band frequencies and values.
class NoneViewDelegateTwo : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int ColumnOffsets[] = {10, 12, 34, 36};

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void drawItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
};

// The standard's lists: orders on the title colours, values and limits in
// black, judgements "Pass" in green and "Fail" in red.
class TableViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int CellSpacing = 2;
    static constexpr int LeftMargin = 10;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void drawItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void drawHeaderCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void drawDataCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    // How far right the box of `column` is moved.
    int columnOffset(int column) const;

private:
    int m_spacing = CellSpacing;
    int m_leftMargin = LeftMargin;
};
