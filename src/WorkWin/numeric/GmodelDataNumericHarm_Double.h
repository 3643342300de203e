#pragma once

#include "NumericHarmonicTableModel.h"

// The double harmonic list: the numeric model's two double-list items side by
// side, each as order, value and hdf columns, 20 orders a page under a
// header, a Total and a DC row.
class GmodelDataNumericHarm_Double : public NumericHarmonicTableModel
{
    Q_OBJECT

public:
    static constexpr int OrdersPerPage = 20;
    static constexpr int FirstOrderRow = 3;

    explicit GmodelDataNumericHarm_Double(QObject *parent = nullptr);

    QString cellText(int row, int column) const override;
    // The order row `row` shows on page `page`.
    static int orderOfRow(int row, int page) { return row + OrdersPerPage * page - OrdersPerPage - 2; }
};
