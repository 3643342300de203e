/*
 * Lays out two independently chosen function and channel pairs in one grid by splitting the column
 * number into a half and a part within that half. The row then decides between header, total, DC
 * and an order computed from the current page, and ListItem supplies the texts. Both halves share
 * one page position, so they list the same orders.
 */
#include "GmodelDataNumericHarm_Double.h"

#include "GcfgDataNumeric.h"
#include "NumericHarmonicText.h"
#include "NumericTables.h"

namespace {
using NumericHarmonicText::ListItem;

const QString OrderTitle = QStringLiteral("Order");
const QString TotalTitle = QStringLiteral("Total");
const QString DcTitle = QStringLiteral("DC");

enum Row { HeaderRow = 0, TotalRow = 1, DcRow = 2 };
enum Column { OrderColumn = 0, ValueColumn = 1, HdfColumn = 2 };
} // namespace

GmodelDataNumericHarm_Double::GmodelDataNumericHarm_Double(QObject *parent)
    : NumericHarmonicTableModel(&GcfgDataNumeric::getHarmListDoublePageInfo,
                                NumericHarmonicText::listFont(NumericHarmonicText::ListFontFamily,
                                                              NumericHarmonicText::BoldWeight,
                                                              NumericHarmonicText::ListFontPixelSize),
                                parent)
{
}

QString GmodelDataNumericHarm_Double::cellText(int row, int column) const
{
    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    // Negative positions must be stopped before the column is split, as a negative remainder would
    // match none of the parts.
    if (!numeric || row < 0 || column < 0)
        return QString();
    const bool first = column < NumericTables::HarmonicListColumnsPerItem;
    const int part = column % NumericTables::HarmonicListColumnsPerItem;
    // On page 1, row 3 gives 3 + 20 - 20 - 2 = 1 and row 22 gives 20; page 2 starts at 21. For
    // rows 0 to 2 the result is meaningless and goes unused.
    const int order = orderOfRow(row, numeric->getHarmListDoublePageInfo().currentPage);
    if (row >= FirstOrderRow + OrdersPerPage)
        return QString();
    if (part == OrderColumn) {
        switch (row) {
        case HeaderRow:
            return OrderTitle;
        case TotalRow:
            return TotalTitle;
        case DcRow:
            return DcTitle;
        default:
            return QString::number(order);
        }
    }
    // Built after the order column has returned, since order numbers and row titles need no
    // function or channel.
    const ListItem item(first ? numeric->getDoubleFirstFunction() : numeric->getDoubleSecondFunction(),
                        first ? numeric->getDoubleFirstChannel() : numeric->getDoubleSecondChannel());
    const bool value = part == ValueColumn;
    switch (row) {
    case HeaderRow:
        return value ? item.headerValueText() : item.headerHdfText();
    case TotalRow:
        return value ? item.totalText() : QString();
    case DcRow:
        return value ? item.dcValueText() : item.dcHdfText();
    default:
        return value ? item.orderValueText(order, true) : item.orderHdfText(order, true);
    }
}
