#pragma once

#include <QFont>
#include <QItemDelegate>
#include <QStaticText>
#include <QVector>

// Paints a cycle table cell: the row number in column 0, else the value text
// with the range mark of its record (drawn in red with a mark), and the
// selection picture under a selected cell. The table cannot be edited.
class CycleMeasureItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    static constexpr int MarkSize = 12;
    static constexpr int MarkLeft = 8;
    static constexpr int MarkTop = 10;
    static constexpr int TextRightInset = 4;

    using QItemDelegate::QItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // The picture of a range flag: 1 up, 2 down, 3 both; none for any other flag.
    static const QPixmap *rangeMark(int rangeFlag);
    // "1" to "3000", made once.
    static const QString &rowNumberText(int row);

private:
    // Draws the text centred in the rectangle from the laid-out text kept for
    // the cell's place in the view, laid out again only when the text or the
    // font changes: a repaint of unchanged cells allocates nothing.
    void drawCentred(QPainter *painter, const QRect &rect, const QModelIndex &index, const QString &text) const;

    mutable QVector<QStaticText> m_cellTexts;
    mutable QFont m_baseFont;
    mutable QFont m_font;
    mutable int m_fontPixelSize = 0;
};
