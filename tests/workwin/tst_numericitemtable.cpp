// The numeric window's item table draws its cells itself when a table view
// would draw them plainly: its pixels must be the table view's, whatever
// state a cell is in.
#include "NumericItemTable.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QtTest>

namespace {

const QColor Background(0xb9, 0xd4, 0xdf);
const QString Sheet = QStringLiteral("QTableView{margin: 0px;padding: 0px;border: 0px;background-color:#b9d4df;}");

void setUp(QTableView *table, QAbstractItemModel *model)
{
    table->setModel(model);
    table->setShowGrid(false);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setStyleSheet(Sheet);
    table->resize(330, 170);
    table->horizontalHeader()->setDefaultSectionSize(70);
    table->verticalHeader()->setDefaultSectionSize(40);
}

} // namespace

class TestNumericItemTable : public QObject
{
    Q_OBJECT

private slots:
    // Plain, selected, current and disabled cells, with the strip beyond the
    // last column and row: the table view's pixels, before and after the
    // selection moves.
    void drawsTheTableViewsPixels()
    {
        QStandardItemModel model(4, 4);
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < model.columnCount(); ++column)
                model.setItem(row, column, new QStandardItem(QStringLiteral("%1.%2 V").arg(row).arg(column)));
        }
        model.item(2, 1)->setEnabled(false);
        NumericItemTable table(Background);
        QTableView reference;
        setUp(&table, &model);
        setUp(&reference, &model);
        // One selection for both: the same cells selected and current.
        reference.setSelectionModel(table.selectionModel());
        table.selectionModel()->setCurrentIndex(model.index(1, 2), QItemSelectionModel::ClearAndSelect);
        QCOMPARE(table.grab().toImage(), reference.grab().toImage());

        table.selectionModel()->setCurrentIndex(model.index(2, 1), QItemSelectionModel::ClearAndSelect);
        model.item(0, 0)->setText(QStringLiteral("-12.5 kW"));
        QCOMPARE(table.grab().toImage(), reference.grab().toImage());
    }
};

QTEST_MAIN(TestNumericItemTable)
#include "tst_numericitemtable.moc"
