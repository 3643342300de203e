/*
 * Serves the table view from the cycle module on every call: columnCount() follows the module's
 * titles, data() looks up a cell by row and column, and without a module the table has no columns,
 * cell values or titles.
 */
#include "CycleMeasureTableModel.h"

#include "CycleMeasure.h"

#include <QDebug>

int CycleMeasureTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : RowCount;
}

int CycleMeasureTableModel::columnCount(const QModelIndex &parent) const
{
    const CycleMeasure *module = CycleMeasure::instance();
    return parent.isValid() || !module ? 0 : module->columnTitles().size();
}

QVariant CycleMeasureTableModel::data(const QModelIndex &index, int role) const
{
    const CycleMeasure *module = CycleMeasure::instance();
    if (index.row() < 0 || index.column() < 0 || !module)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    // The row number, counted from 1, needs no received cycle, so it is given for empty rows too.
    if (index.column() == 0)
        return index.row() + 1;
    if (index.row() >= module->totalCycleCount())
        return QVariant();
    CYCLE_CELL_DATA_TYPE cell;
    // The module's items leave out the number column, so table column 3 asks for item 2.
    if (!module->measureData(index.row(), index.column() - 1, &cell)) {
        qDebug() << "get Data failure!";
        return QVariant();
    }
    return QStringList{QString::number(cell.rangeFlag), cell.text};
}

QVariant CycleMeasureTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const CycleMeasure *module = CycleMeasure::instance();
    if (!module)
        return QString();
    return module->columnTitles().value(section);
}
