/*
 * Spreads the orders of a single function and channel over two halves, so each table row carries
 * two consecutive orders. Row 1 is shared as well, with the total on the left and DC on the right.
 * The page position is read from the numeric model for each cell, and one ListItem serves both
 * halves.
 */
#include "GmodelDataNumericHarm_Single.h"

#include "GcfgDataNumeric.h"
#include "NumericHarmonicText.h"
#include "NumericTables.h"

namespace {
using NumericHarmonicText::ListItem;

const QString OrderTitle = QStringLiteral("Order");
const QString TotalTitle = QStringLiteral("Total");
const QString DcTitle = QStringLiteral("DC");

enum Row { HeaderRow = 0, TotalAndDcRow = 1 };
enum Column { OrderColumn = 0, ValueColumn = 1, HdfColumn = 2 };
} // namespace

GmodelDataNumericHarm_Single::GmodelDataNumericHarm_Single(QObject *parent)
    : NumericHarmonicTableModel(&GcfgDataNumeric::getHarmListSinglePageInfo,
                                NumericHarmonicText::listFont(QString(), NumericHarmonicText::BoldWeight, 0), parent)
{
}

// Page numbers count from 1, so the last page is the one where currentPage equals pageCount.
// Earlier pages are full and have no rows to blank; without a numeric model no row counts as
// beyond the end.
bool GmodelDataNumericHarm_Single::isRowBeyondLastOrder(int row)
{
    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    if (!numeric)
        return false;
    const NumericPageInfo &page = numeric->getHarmListSinglePageInfo();
    return page.currentPage == page.pageCount && row >= FirstEmptyRowOfLastPage;
}

QString GmodelDataNumericHarm_Single::cellText(int row, int column) const
{
    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    // Two orders share a row, so a page needs only half as many order rows as it has orders.
    if (!numeric || row < 0 || column < 0 || row >= FirstOrderRow + OrdersPerPage / 2)
        return QString();
    const bool left = column < NumericTables::HarmonicListColumnsPerItem;
    const int part = column % NumericTables::HarmonicListColumnsPerItem;
    const ListItem item(numeric->getSingleFunction(), numeric->getSingleChannel());
    if (row == HeaderRow) {
        if (part == OrderColumn)
            return OrderTitle;
        return part == ValueColumn ? item.headerValueText() : item.headerHdfText();
    }
    if (row == TotalAndDcRow) {
        if (part == OrderColumn)
            return left ? TotalTitle : DcTitle;
        if (part == ValueColumn)
            return left ? item.totalText() : item.dcValueText();
        // The total has no hdf text, so that cell stays empty on the left while DC fills its
        // counterpart.
        return left ? QString() : item.dcHdfText();
    }
    // The left half shows the row's order and the right half the next one: a row starting at order
    // 5 shows 5 and 6.
    const int order = orderOfRow(row, numeric->getHarmListSinglePageInfo().currentPage) + (left ? 0 : 1);
    if (part == OrderColumn)
        return isRowBeyondLastOrder(row) ? QString() : QString::number(order);
    if (part == ValueColumn)
        return item.orderValueText(order, false);
    return item.orderHdfText(order, false);
}
