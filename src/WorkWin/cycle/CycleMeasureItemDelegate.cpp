/*
 * Draws table cells straight from the measuring module rather than through the model's data. For
 * each cell, paint draws the selection picture, brings the kept font up to date, picks text, pen
 * and mark, and hands the text to drawCentred. The layouts kept there are valid for one font only,
 * so paint must settle the font before any text is drawn.
 */
#include "CycleMeasureItemDelegate.h"

#include "CycleMeasure.h"
#include "CycleMeasureTableModel.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Text height as a share of the cell height: a cell 30 pixels high gets a 15 pixel font.
constexpr double FontHeightRatio = 0.5;
constexpr int CellLeftInset = 1;
// Laid-out texts kept per place in the view: rows by their remainder, as
// many as a view can show and more, by up to this many columns.
constexpr int KeptRows = 64;
constexpr int KeptColumns = 16;

// Loaded once: painting a cell loads no picture.
struct CellPictures
{
    QPixmap selected{QStringLiteral(":/cycle/ItemSelected.png")};
    QPixmap rangeUp{QStringLiteral(":/cycle/measureRangeUp.png")};
    QPixmap rangeDown{QStringLiteral(":/cycle/measureRangeDown.png")};
    QPixmap rangeUpDown{QStringLiteral(":/cycle/measureRangeUpDown.png")};
};

const CellPictures &pictures()
{
    // Made at the first call, not at program start, because a QPixmap needs the GUI application to
    // exist.
    static const CellPictures loaded;
    return loaded;
}

} // namespace

const QPixmap *CycleMeasureItemDelegate::rangeMark(int rangeFlag)
{
    switch (rangeFlag) {
    case 1: return &pictures().rangeUp;
    case 2: return &pictures().rangeDown;
    case 3: return &pictures().rangeUpDown;
    default: return nullptr;
    }
}

void CycleMeasureItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    // Pens, font and texts are kept, so that a repaint allocates nothing.
    static const QPen NormalPen(Qt::black);
    static const QPen MarkedPen(Qt::red);
    const QRect cell = option.rect.adjusted(CellLeftInset, 0, -TextRightInset, 0);
    if (option.state & QStyle::State_Selected)
        painter->drawPixmap(cell, pictures().selected);
    const int pixelSize = qMax(1, int(cell.height() * FontHeightRatio));
    // Compares with the font as the view gave it, because m_font has its pixel size changed and
    // could not show whether the view's font is new.
    if (m_fontPixelSize != pixelSize || m_baseFont != option.font) {
        m_baseFont = option.font;
        m_font = option.font;
        m_font.setPixelSize(pixelSize);
        m_fontPixelSize = pixelSize;
        // Every kept layout was made with the old font.
        m_cellTexts.clear();
    }
    // Setting a font makes the painter resolve a new one: only when it differs.
    if (painter->font() != m_font)
        painter->setFont(m_font);

    if (index.column() == 0) {
        painter->setPen(NormalPen);
        drawCentred(painter, cell, index, rowNumberText(index.row()));
        return;
    }

    CYCLE_CELL_DATA_TYPE data;
    const CycleMeasure *module = CycleMeasure::instance();
    // Column 0 holds the row number, so table column 1 is the module's column 0. The record is
    // read below only when the lookup succeeded.
    const bool found = module && module->measureData(index.row(), index.column() - 1, &data);
    const QPixmap *mark = found ? rangeMark(data.rangeFlag) : nullptr;
    if (mark) {
        painter->setPen(MarkedPen);
        painter->drawPixmap(QRect(option.rect.topLeft() + QPoint(MarkLeft, MarkTop), QSize(MarkSize, MarkSize)), *mark);
    } else {
        painter->setPen(NormalPen);
    }
    if (found)
        drawCentred(painter, option.rect.adjusted(0, 0, -TextRightInset, 0), index, data.text);
}

void CycleMeasureItemDelegate::drawCentred(QPainter *painter, const QRect &rect, const QModelIndex &index,
                                           const QString &text) const
{
    // A column past the kept ones would land in another row's places: remainder 63 with column 16
    // gives 1024, one past the end.
    if (index.column() >= KeptColumns) {
        painter->drawText(rect, Qt::AlignCenter, text);
        return;
    }
    if (m_cellTexts.isEmpty())
        m_cellTexts = QVector<QStaticText>(KeptRows * KeptColumns);
    // Row 130, column 3 uses place 2 * 16 + 3 = 35. Rows 64 apart share a place, and the text
    // comparison below then replaces the layout.
    QStaticText &laidOut = m_cellTexts[(index.row() % KeptRows) * KeptColumns + index.column()];
    if (laidOut.text() != text) {
        laidOut.setText(text);
        // Plain text keeps a value containing markup characters from being read as rich text.
        laidOut.setTextFormat(Qt::PlainText);
        // Lays the text out with the kept font now, so that the size used for centring below
        // belongs to that font.
        laidOut.prepare(QTransform(), m_font);
    }
    const QSizeF size = laidOut.size();
    painter->drawStaticText(QPointF(rect.x() + (rect.width() - size.width()) / 2,
                                    rect.y() + (rect.height() - size.height()) / 2),
                            laidOut);
}

const QString &CycleMeasureItemDelegate::rowNumberText(int row)
{
    static QStringList texts;
    if (texts.isEmpty()) {
        texts.reserve(CycleMeasureTableModel::RowCount);
        for (int number = 1; number <= CycleMeasureTableModel::RowCount; ++number)
            texts << QString::number(number);
    }
    static const QString none;
    // Row 0 gives "1". A row outside the list gives an empty static string, so the returned
    // reference stays valid.
    return row >= 0 && row < texts.size() ? texts.at(row) : none;
}

// Left empty, like setModelData, so that the base class copies nothing between an editor and the
// model.
void CycleMeasureItemDelegate::setEditorData(QWidget *, const QModelIndex &) const {}

void CycleMeasureItemDelegate::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const {}
