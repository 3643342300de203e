#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QTableView>
#include <QVector>

#include <functional>

// Repaints the cells of a table whose shown text a frame changed, and no
// other. A table that asks its model for the texts as it paints would
// otherwise be repainted whole with every frame, laying out every text
// again and painting the parents beneath it.
class ChangedTableCells
{
public:
    // The text a table cell shows; by default the model's display text of
    // the cell's index.
    using CellText = std::function<QString(int row, int column)>;
    // Where a cell is drawn, for a delegate that draws beyond the cell's own
    // rectangle; by default that rectangle.
    using CellArea = std::function<QRect(const QModelIndex &index, const QRect &cell)>;

    explicit ChangedTableCells(QTableView *table, CellText text = CellText(), CellArea area = CellArea())
        : m_table(table), m_text(std::move(text)), m_area(std::move(area))
    {
    }

    // Compares every cell's text with the one it showed at the last call and
    // repaints the cells whose text differs; the number of those cells.
    int refresh()
    {
        const QAbstractItemModel *model = m_table->model();
        if (!model || !m_table->isVisible())
            return 0;
        const int rows = model->rowCount();
        const int columns = model->columnCount();
        if (model != m_model || rows != m_rows || columns != m_columns) {
            m_model = model;
            m_rows = rows;
            m_columns = columns;
            m_shown.fill(QString(), rows * columns);
        }
        int changed = 0;
        QWidget *viewport = m_table->viewport();
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                QString now = textOf(row, column);
                QString &shown = m_shown[row * columns + column];
                if (now == shown)
                    continue;
                shown = std::move(now);
                const QModelIndex index = model->index(row, column);
                const QRect cell = m_table->visualRect(index);
                viewport->update(m_area ? m_area(index, cell) : cell);
                ++changed;
            }
        }
        return changed;
    }

private:
    QString textOf(int row, int column) const
    {
        return m_text ? m_text(row, column) : m_model->index(row, column).data(Qt::DisplayRole).toString();
    }

    QTableView *m_table;
    CellText m_text;
    CellArea m_area;
    const QAbstractItemModel *m_model = nullptr;
    int m_rows = -1;
    int m_columns = -1;
    QVector<QString> m_shown;
};
