#include "CycleMeasureItemDelegate.h"

#include "CycleMeasure.h"
#include "CycleMeasureTableModel.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr double FontHeightRatio = 0.5;
constexpr int CellLeftInset = 1;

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
    if (m_fontPixelSize != pixelSize || m_baseFont != option.font) {
        m_baseFont = option.font;
        m_font = option.font;
        m_font.setPixelSize(pixelSize);
        m_fontPixelSize = pixelSize;
    }
    // Setting a font makes the painter resolve a new one: only when it differs.
    if (painter->font() != m_font)
        painter->setFont(m_font);

    if (index.column() == 0) {
        painter->setPen(NormalPen);
        painter->drawText(cell, Qt::AlignCenter, rowNumberText(index.row()));
        return;
    }

    CYCLE_CELL_DATA_TYPE data;
    const CycleMeasure *module = CycleMeasure::instance();
    const bool found = module && module->measureData(index.row(), index.column() - 1, &data);
    const QPixmap *mark = found ? rangeMark(data.rangeFlag) : nullptr;
    if (mark) {
        painter->setPen(MarkedPen);
        painter->drawPixmap(QRect(option.rect.topLeft() + QPoint(MarkLeft, MarkTop), QSize(MarkSize, MarkSize)), *mark);
    } else {
        painter->setPen(NormalPen);
    }
    if (found)
        painter->drawText(option.rect.adjusted(0, 0, -TextRightInset, 0), Qt::AlignCenter, data.text);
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
    return row >= 0 && row < texts.size() ? texts.at(row) : none;
}

void CycleMeasureItemDelegate::setEditorData(QWidget *, const QModelIndex &) const {}

void CycleMeasureItemDelegate::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const {}
