// The replay table: a record's texts reach the cell whose row label and column
// header match, on every page, and a grabbed page shows them as labels of the
// two looks.
#include "ButtonPicture.h"
#include "ReplayCellImage.h"
#include "ReplayTable.h"
#include "ResourceFile.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>

// Data-driven tests keep their column values by metatype, so ReplayTableData is declared as one
// here, at global scope and ahead of the addColumn and QFETCH calls that name it.
Q_DECLARE_METATYPE(ReplayTableData)

namespace {

using Items = QMap<QString, QString>;

// "table row column text" for every labelled cell right of the label column.
QStringList shownCells(const ReplayTable &table, int page)
{
    // The list comes out ordered by table, then row, then column. Expected lists have to use the
    // same order, because QCOMPARE on string lists is order-sensitive.
    QStringList cells;
    // A page holds at most three tables here, the wiring page being the one that uses all of them.
    // An index for which pageTable gives null is skipped, so pages with one or two tables need no
    // special case.
    for (int index = 0; index < 3; ++index) {
        QTableWidget *widget = table.pageTable(page, index);
        if (!widget)
            continue;
        // Row 0 is included, so the column headers written by a refresh, such as "Element1", are
        // part of the result. Column 0 is left out because its labels are there from the start.
        for (int row = 0; row < widget->rowCount(); ++row) {
            for (int column = 1; column < widget->columnCount(); ++column) {
                if (const QLabel *label = ReplayTable::cellLabel(widget, row, column))
                    cells << QStringLiteral("%1 %2 %3 %4")
                                 .arg(widget->objectName())
                                 .arg(row)
                                 .arg(column)
                                 .arg(label->text());
            }
        }
    }
    return cells;
}

// Reads column 0 of the page's table. A missing label gives an empty string, so a comparison with
// an expected name fails cleanly instead of dereferencing null.
QString rowLabel(const ReplayTable &table, int page, int row)
{
    const QLabel *label = ReplayTable::cellLabel(table.pageTable(page), row, 0);
    return label ? label->text() : QString();
}

} // namespace

// Each test builds its own ReplayTable, so no text carries over between cases. Data goes in
// through setData, reaches the cells only at a refresh (setStartUI or setStartUIHarmonic), and is
// read back through cellLabel and findRow.
class ReplayTableTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other tests and loads the resource file with the pictures. If the check
    // fails, QtTest runs none of the tests, so a wrong ZENTO_BIN_DIR shows up here and not as
    // picture mismatches later.
    void initTestCase()
    {
        QVERIFY(ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")));
    }

    // Every table has its labels in column 0 and nothing else until a refresh.
    void startsWithLabelsOnly()
    {
        ReplayTable table;
        for (int page = 0; page < ReplayTable::PageCount; ++page)
            QCOMPARE(shownCells(table, page), QStringList());
        QCOMPARE(rowLabel(table, 0, 0), QStringLiteral("Items"));
        // Rows are counted from 0 with the header row included, so row 11 is the last of the 12.
        QCOMPARE(rowLabel(table, 0, 11), QStringLiteral("CfI"));
        QCOMPARE(table.pageTable(0)->rowCount(), 12);
        // One label column plus eight data columns; the "ninth key" case below depends on this
        // limit.
        QCOMPARE(table.pageTable(0)->columnCount(), 9);
        QCOMPARE(table.pageTable(3, 0)->columnCount(), 4);
        QCOMPARE(table.pageTable(4, 1)->columnCount(), 2);
        QCOMPARE(table.pageTable(0)->rowHeight(0), 50);
        QCOMPARE(table.pageTable(0)->rowHeight(1), 40);
        // A new table is at harmonic order 0, which the labels write as "DC" and not as "0".
        QCOMPARE(rowLabel(table, 5, 1), QStringLiteral("U(DC) [V]"));
        QCOMPARE(rowLabel(table, 6, 1), QStringLiteral("Z(DC) [Ω]"));
        QCOMPARE(table.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex(), 0);
    }

    // Each row gives the data as page, then key, then item name and text. Keys 0 to 7 head their
    // columns Element1 to Element8, key 8 is ΣA and key 9 is ΣB; pages with a single Data column
    // use key 0.
    void placesTextsByNameAndKey_data()
    {
        QTest::addColumn<ReplayTableData>("data");
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("page");
        // The full result of shownCells for the page, so an extra cell fails the case just as a
        // missing one does.
        QTest::addColumn<QStringList>("cells");

        QTest::newRow("empty text shows the empty mark")
            << ReplayTableData{{0, {{0, Items{{"Urms", ""}}}}}} << 0 << 0
            << QStringList{"tableWidget 0 1 Element1", "tableWidget 1 1 - - - - - -"};
        // The row label is "Urms [V]" and only its first word, "Urms", is the name to match. The
        // items "Urms [V]" and "urms" therefore find no row and their texts appear nowhere.
        QTest::newRow("first word of the label only, case kept")
            << ReplayTableData{{0, {{0, Items{{"Urms", "1.000 V"}, {"Urms [V]", "x"}, {"urms", "y"}}}}}} << 0 << 0
            << QStringList{"tableWidget 0 1 Element1", "tableWidget 1 1 1.000 V"};
        // Columns are packed rather than fixed per key: keys 0, 2 and 8 take columns 1, 2 and 3,
        // and the header row is what tells which key a column belongs to.
        QTest::newRow("columns follow the keys present")
            << ReplayTableData{{0, {{0, Items{{"P", "10 W"}}}, {2, Items{{"P", "30 W"}}}, {8, Items{{"P", "40 W"}}}}}}
            << 0 << 0
            << QStringList{"tableWidget 0 1 Element1", "tableWidget 0 2 Element3", "tableWidget 0 3 ΣA",
                           "tableWidget 3 1 10 W",     "tableWidget 3 2 30 W",     "tableWidget 3 3 40 W"};
        // Keys 0 to 7 use up columns 1 to 8, so the text "A" of key 8 is dropped without
        // disturbing the others.
        QTest::newRow("a ninth key has no column")
            << ReplayTableData{{1,
                                {{0, Items{{"Pc", "0"}}},
                                 {1, Items{{"Pc", "1"}}},
                                 {2, Items{{"Pc", "2"}}},
                                 {3, Items{{"Pc", "3"}}},
                                 {4, Items{{"Pc", "4"}}},
                                 {5, Items{{"Pc", "5"}}},
                                 {6, Items{{"Pc", "6"}}},
                                 {7, Items{{"Pc", "7"}}},
                                 {8, Items{{"Pc", "A"}}}}}}
            << 0 << 1
            << QStringList{"tableWidget_2 0 1 Element1",  "tableWidget_2 0 2 Element2",  "tableWidget_2 0 3 Element3",
                           "tableWidget_2 0 4 Element4",  "tableWidget_2 0 5 Element5",  "tableWidget_2 0 6 Element6",
                           "tableWidget_2 0 7 Element7",  "tableWidget_2 0 8 Element8",  "tableWidget_2 13 1 0",
                           "tableWidget_2 13 2 1",        "tableWidget_2 13 3 2",        "tableWidget_2 13 4 3",
                           "tableWidget_2 13 5 4",        "tableWidget_2 13 6 5",        "tableWidget_2 13 7 6",
                           "tableWidget_2 13 8 7"};
        // One item map is spread over two tables: η1 and Udef2 have rows in the first, Speed1 and
        // Theta1 in the second, and each table gets its own Data header.
        QTest::newRow("efficiency and motor: one Data column, both tables searched")
            << ReplayTableData{{2, {{0, Items{{"η1", "98 %"}, {"Udef2", "3"}, {"Speed1", "1500"}, {"Theta1", "12"}}}}}}
            << 0 << 2
            << QStringList{"tableWidget_3_1 0 1 Data", "tableWidget_3_1 1 1 98 %",  "tableWidget_3_1 8 1 3",
                           "tableWidget_3_2 0 1 Data", "tableWidget_3_2 1 1 1500", "tableWidget_3_2 6 1 12"};
        // Names match as a whole: F12 lands in row 2 of the second table and does not also
        // overwrite F1 in the first.
        QTest::newRow("user functions: one Data column, both tables searched")
            << ReplayTableData{{4, {{0, Items{{"F1", "1.5"}, {"F12", "12.5"}}}}}} << 0 << 4
            << QStringList{"tableWidget_5_1 0 1 Data", "tableWidget_5_1 1 1 1.5", "tableWidget_5_2 0 1 Data",
                           "tableWidget_5_2 2 1 12.5"};
        // Key 0 carries ΔU1 as well, but its "no" must not show. Only key 9 is placed, always in
        // column 2, even though column 1 stays empty.
        QTest::newRow("wiring page: ΣB in column 2 of all three, elements ignored")
            << ReplayTableData{{3,
                                {{0, Items{{"ΔU1", "no"}}},
                                 {9, Items{{"ΔU1", "1 V"}, {"φUi_Uj", "120"}, {"PosU", "230 V"}}}}}}
            << 0 << 3
            << QStringList{"tableWidget_4_1 0 2 ΣB", "tableWidget_4_1 1 2 1 V",   "tableWidget_4_2 0 2 ΣB",
                           "tableWidget_4_2 1 2 120", "tableWidget_4_3 0 2 ΣB", "tableWidget_4_3 1 2 230 V"};
        // Key 8 is skipped with its header, so no ΣA column appears beside Element1.
        QTest::newRow("distortion page: elements only")
            << ReplayTableData{{7, {{0, Items{{"Uthd", "1 %"}, {"K-factor", "1.1"}}}, {8, Items{{"Uthd", "2 %"}}}}}}
            << 0 << 7
            << QStringList{"tableWidget_8 0 1 Element1", "tableWidget_8 1 1 1 %", "tableWidget_8 10 1 1.1"};
        // At order 0 the row is labelled U(DC), so the U(7) item has no row to go to.
        QTest::newRow("harmonic order 0 reads DC")
            << ReplayTableData{{5, {{0, Items{{"U(DC)", "5 V"}, {"U(7)", "x"}}}}}} << 0 << 5
            << QStringList{"tableWidget_6 0 1 Element1", "tableWidget_6 1 1 5 V"};
        // The reverse of the case before: U(DC) finds no row at order 7. Key 1 is the only key, so
        // Element2 takes column 1. Page 6 also gets data, but this case checks page 5 alone.
        QTest::newRow("harmonic order 7")
            << ReplayTableData{{5, {{1, Items{{"U(DC)", "x"}, {"U(7)", "7 V"}, {"φI(7)", "30"}}}}},
                               {6, {{1, Items{{"Z(7)", "3 Ω"}}}}}}
            << 7 << 5 << QStringList{"tableWidget_6 0 1 Element2", "tableWidget_6 1 1 7 V", "tableWidget_6 9 1 30"};
    }

    void placesTextsByNameAndKey()
    {
        QFETCH(ReplayTableData, data);
        QFETCH(int, order);
        QFETCH(int, page);
        QFETCH(QStringList, cells);

        ReplayTable table;
        // The order comes before the refresh because it decides the row labels that the item names
        // are matched against.
        table.setHarmonicOrder(order);
        table.setData(data);
        // setData only stores the data; no cell may change until setStartUI runs.
        QCOMPARE(shownCells(table, page), QStringList());
        QVERIFY(table.setStartUI());
        QCOMPARE(shownCells(table, page), cells);
        // Pages absent from the data must stay empty. Other pages that do have data are passed
        // over, since the case states no expectation for them.
        for (int other = 0; other < ReplayTable::PageCount; ++other) {
            if (!data.contains(other))
                QCOMPARE(shownCells(table, other), QStringList());
        }
    }

    void harmonicOrderRelabelsItsPages()
    {
        ReplayTable table;
        table.setHarmonicOrder(7);
        QCOMPARE(rowLabel(table, 5, 1), QStringLiteral("U(7) [V]"));
        QCOMPARE(rowLabel(table, 5, 9), QStringLiteral("φI(7)"));
        QCOMPARE(rowLabel(table, 6, 1), QStringLiteral("Z(7) [Ω]"));
        // The lookup follows the relabelling: row 1 answers to the new name and the old one gives
        // -1.
        QCOMPARE(ReplayTable::findRow(table.pageTable(5), QStringLiteral("U(7)")), 1);
        QCOMPARE(ReplayTable::findRow(table.pageTable(5), QStringLiteral("U(DC)")), -1);
        QCOMPARE(ReplayTable::findRow(table.pageTable(0), QStringLiteral("K-factor")), -1);
        QCOMPARE(ReplayTable::findRow(table.pageTable(7), QStringLiteral("K-factor")), 10);
        // The header row is not an item row, so its text "Items" is not found, and neither is an
        // empty name.
        QCOMPARE(ReplayTable::findRow(table.pageTable(0), QStringLiteral("Items")), -1);
        QCOMPARE(ReplayTable::findRow(table.pageTable(0), QString()), -1);
        table.setHarmonicOrder(0);
        QCOMPARE(rowLabel(table, 5, 1), QStringLiteral("U(DC) [V]"));

        // Only the harmonic pages follow a harmonic refresh.
        table.setData(ReplayTableData{{0, {{0, Items{{"Urms", "1 V"}}}}}, {5, {{0, Items{{"U(DC)", "2 V"}}}}}});
        // Page 0 has data waiting too, but this refresh must leave it alone and fill only page 5.
        QVERIFY(table.setStartUIHarmonic());
        QCOMPARE(shownCells(table, 0), QStringList());
        QCOMPARE(shownCells(table, 5), (QStringList{"tableWidget_6 0 1 Element1", "tableWidget_6 1 1 2 V"}));
    }

    void refreshKeepsEarlierTextsUntilCleared()
    {
        ReplayTable table;
        table.setData(ReplayTableData{{0, {{0, Items{{"Urms", "1 V"}, {"Irms", "2 A"}}}}}});
        table.setStartUI();
        // The second record has no Irms. Row 1 changes to "3 V" while row 2 keeps "2 A", because a
        // refresh writes the items it has and blanks nothing.
        table.setData(ReplayTableData{{0, {{0, Items{{"Urms", "3 V"}}}}}});
        table.setStartUI();
        const QStringList both{"tableWidget 0 1 Element1", "tableWidget 1 1 3 V", "tableWidget 2 1 2 A"};
        QCOMPARE(shownCells(table, 0), both);

        // A reset forgets the data but leaves the cells.
        table.onReSet();
        table.setStartUI();
        QCOMPARE(shownCells(table, 0), both);

        // Unlike onReSet, this empties the cells as well, headers included, but the row labels in
        // column 0 stay.
        table.clearData();
        QCOMPARE(shownCells(table, 0), QStringList());
        QCOMPARE(rowLabel(table, 0, 1), QStringLiteral("Urms [V]"));
        table.setStartUI();
        QCOMPARE(shownCells(table, 0), QStringList());
    }

    // The first page at the form's size, grabbed: headers and values are the
    // labels of their two looks with the expected texts.
    void grabbedPageShowsLabelsOfBothLooks()
    {
        ReplayTable table;
        table.resize(Ui::ReplayTable::Width, Ui::ReplayTable::Height);
        // The empty Irms text is there to get the dashes drawn, and key 8 to get a ΣA header in
        // column 3.
        table.setData(ReplayTableData{{0,
                                       {{0, Items{{"Urms", "229.98 V"}, {"Irms", ""}}},
                                        {1, Items{{"Urms", "230.02 V"}}},
                                        {8, Items{{"Urms", "230.00 V"}}}}}});
        table.setStartUI();
        const QImage grabbed = table.grab().toImage();

        struct Expected
        {
            int row;
            int column;
            QString text;
            // Selects which of the two looks the cell is compared with: header or value.
            bool header;
        };
        const Expected cells[] = {
            {0, 0, "Items", true},          {1, 0, "Urms [V]", true},       {0, 1, "Element1", true},
            {0, 2, "Element2", true},       {0, 3, "ΣA", true},             {1, 1, "229.98 V", false},
            {1, 2, "230.02 V", false},      {1, 3, "230.00 V", false},      {2, 1, "- - - - - -", false},
        };
        QTableWidget *widget = table.pageTable(0);
        for (const Expected &cell : cells) {
            const QLabel *label = ReplayTable::cellLabel(widget, cell.row, cell.column);
            QVERIFY(label);
            QCOMPARE(label->height(), ReplayTable::LabelHeight);
            const int differing = ReplayCellImage::differenceFrom(grabbed, &table, label, cell.header, cell.text);
            // A negative result has to be rejected on its own, since it would pass the upper limit
            // of 4 that follows.
            QVERIFY2(differing >= 0, qPrintable(cell.text));
            QVERIFY2(differing <= 4, qPrintable(QStringLiteral("%1: %2 pixels differ").arg(cell.text).arg(differing)));
            // The comparison sees the text: another text is far off.
            QVERIFY(ReplayCellImage::differenceFrom(grabbed, &table, label, cell.header, QStringLiteral("0")) > 20);
        }
        // Cells without data show nothing but the page behind them.
        QVERIFY(!ReplayTable::cellLabel(widget, 1, 4));
    }

    void tabButtonsSwitchPagesAndShowThePressedPicture()
    {
        ReplayTable table;
        table.resize(Ui::ReplayTable::Width, Ui::ReplayTable::Height);
        // Index 0 is the normal picture and index 1 the pressed one; the loop below picks its
        // expectation by these positions.
        const QStringList pictures{QStringLiteral(":/flicker/NumericTabBarBG.png"),
                                   QStringLiteral(":/flicker/NumericTabBarPressBG.png")};
        auto *button3 = table.findChild<QPushButton *>(QStringLiteral("pushButton_3"));
        // Buttons are numbered from 1 and pages from 0, so pushButton_3 leads to page index 2.
        QTest::mouseClick(button3, Qt::LeftButton);
        QCOMPARE(table.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex(), 2);
        for (int index = 1; index <= ReplayTable::PageCount; ++index) {
            auto *button = table.findChild<QPushButton *>(QStringLiteral("pushButton_%1").arg(index));
            // The number over the picture is left out of the comparison.
            const QString number = button->text();
            button->setText(QString());
            // The saved number is tested because the button's own text is empty at this moment.
            // Just button 3 may show the pressed picture.
            QCOMPARE(shownPicture(button, pictures), pictures.at(number == QLatin1String("3") ? 1 : 0));
            button->setText(number);
        }
        // The window is never shown, so isVisible would be false here; isVisibleTo asks whether
        // the table would appear once its window does.
        QVERIFY(table.pageTable(2, 0)->isVisibleTo(&table));
        QVERIFY(table.pageTable(2, 1)->isVisibleTo(&table));
    }
};

// Supplies main with an application object. The moc file is included after it because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(ReplayTableTest)
#include "tst_replaytable.moc"
