#pragma once

#include <QAbstractTableModel>

// The double harmonic list: the numeric model's two double-list items side by
// side, each as order, value and hdf columns, 20 orders a page under a
// header, a Total and a DC row. Every text is built anew when the view asks.
class GmodelDataNumericHarm_Double : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int OrdersPerPage = 20;
    static constexpr int FirstOrderRow = 3;

    explicit GmodelDataNumericHarm_Double(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    QString cellText(int row, int column) const;
    // The order row `row` shows on page `page`.
    static int orderOfRow(int row, int page) { return row + OrdersPerPage * page - OrdersPerPage - 2; }
};
