#pragma once

#include "NumericHarmonicTableModel.h"

// The single harmonic list: the numeric model's single-list item, two orders
// a row (order, value and hdf each), 40 orders a page under a header and a
// row of Total and DC.
class GmodelDataNumericHarm_Single : public NumericHarmonicTableModel
{
    Q_OBJECT

public:
    static constexpr int OrdersPerPage = 40;
    static constexpr int FirstOrderRow = 2;
    // On the last page the rows from here on stand for orders past 500.
    static constexpr int FirstEmptyRowOfLastPage = 12;

    explicit GmodelDataNumericHarm_Single(QObject *parent = nullptr);

    QString cellText(int row, int column) const override;
    // The order of the left half of row `row` on page `page`; the right half shows the next.
    static int orderOfRow(int row, int page) { return 2 * row + OrdersPerPage * page - OrdersPerPage - 3; }
    // Whether the row is left blank: the last page's rows past order 500.
    static bool isRowBeyondLastOrder(int row);
};
