#pragma once

#include <QAbstractTableModel>

// The cycle table: 3000 rows, "No." and the ten list items as columns. It
// keeps nothing itself and asks the cycle module for titles and cells; rows
// beyond the received cycles stay empty, so new data need only a repaint.
class CycleMeasureTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int RowCount = 3000;
    // A cell's display value: the range flag in decimal, then the text.
    static constexpr int FlagPart = 0;
    static constexpr int TextPart = 1;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};
