// The device page of the master/slave window: the record a copy fills from
// its live values, the page bar built from the record's page count, hostile
// counts included, and a record's texts drawn in their cells.
#include "Com_TabBar.h"
#include "GlobalMasterSlaveModel.h"
#include "MasterSlave_itemNum.h"
#include "NumericCellImage.h"
#include "NumericWindowFixture.h"
#include "ValueFormat.h"

#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <cstring>

namespace {
const QColor PageBackground(0xb9, 0xd4, 0xdf);

bool slotIsEmpty(const char (&slot)[MASTER_SLAVE_DATA_S::TextSize])
{
    static const char zeros[MASTER_SLAVE_DATA_S::TextSize] = {};
    return std::memcmp(slot, zeros, sizeof(zeros)) == 0;
}

QPushButton *tabButton(Com_TabBar *bar, int number)
{
    for (QPushButton *button : bar->findChildren<QPushButton *>()) {
        if (button->text() == QString::number(number) && button->isVisible())
            return button;
    }
    return nullptr;
}
} // namespace

class TestMasterSlaveItemPage : public QObject, private NumericWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpNumericWindow(); }
    void cleanupTestCase() { tearDownNumericWindow(); }

    // Without any element the record has no element page, but its Σ page is
    // still filled from the live model.
    void recordWithoutElementsStillHoldsTheSummaryPage()
    {
        HubFixture::sendConfig(DataBuilders::ConfigTableBuilder());
        QCOMPARE(GPowerAnalyzer::instance()->getElementCount(), 0);
        MasterSlave_itemNum page(2);
        MASTER_SLAVE_DATA_S record;
        std::memset(static_cast<void *>(&record), 0x5A, sizeof(record));
        page.collectData(&record);
        QCOMPARE(record.instanceNumber, 2);
        QCOMPARE(record.pageCount, 0);
        int named = 0;
        for (int item = 0; item < MASTER_SLAVE_DATA_S::CellCount; ++item) {
            const int itemPage = item / 32;
            if (itemPage != MasterSlaveRecord::SummaryPage) {
                QVERIFY2(slotIsEmpty(record.nameTexts[item]) && slotIsEmpty(record.valueTexts[item])
                             && record.values[item] == 0.0f,
                         qPrintable(QString::number(item)));
                continue;
            }
            const int row = item % 8;
            const int column = (item % 32) / 8 * 2;
            QCOMPARE(MasterSlaveRecord::fieldText(record.nameTexts[item]),
                     page.model()->cellData(row, column, MasterSlaveRecord::SummaryPage));
            QCOMPARE(MasterSlaveRecord::fieldText(record.valueTexts[item]),
                     page.model()->cellData(row, column + 1, MasterSlaveRecord::SummaryPage));
            named += !slotIsEmpty(record.nameTexts[item]);
        }
        QCOMPARE(named, 32);
    }

    // A copy builds its record on every frame: each record shows that frame's
    // ranges and over-range marks, never those the record before it was built
    // with, and every value text of element 1's page is the one the model
    // writes for its cell alone.
    void recordFollowsRangesAndOverRangeFrameByFrame()
    {
        using namespace NumericBench;
        constexpr quint32 Volts15 = 6;
        constexpr int Urms1 = 0;
        struct Step
        {
            const char *name;
            quint32 voltageRange;
            float urms;
            bool over;
        };
        const Step steps[] = {
            {"300 V, within", Volts300, 100.0f, false},
            {"300 V, over", Volts300, 700.0f, true},
            {"300 V, within again", Volts300, 100.0f, false},
            {"15 V, the same reading over", Volts15, 100.0f, true},
            {"15 V, within", Volts15, 10.0f, false},
        };
        ConfigTableBuilder config;
        addBenchElements(config);
        config.crestFactor(6.0f);
        MeasurementBlockBuilder frame = benchFrame(0);
        sendToAnalyzer(config, frame);
        // The default items: element 1's on page 1, Urms1 first.
        m_numeric->cfgDataInit();
        m_window->slotNoteFirstDataRecieved();
        MasterSlave_itemNum page(1);
        MASTER_SLAVE_DATA_S record;
        page.collectData(&record);
        QCOMPARE(MasterSlaveRecord::fieldText(record.nameTexts[Urms1]), QStringLiteral("Urms1"));
        QStringList before;
        for (const Step &step : steps) {
            frame.rangeStatus(0, step.voltageRange, Amps5);
            BASIC_RECORD_TYPE &basic = frame.element(0).basic;
            basic.urms = step.urms;
            basic.uPeakPlus = step.urms * 1.41f;
            basic.uPeakMinus = -basic.uPeakPlus;
            HubFixture::sendFrame(frame);
            page.collectData(&record);
            const QString urms = MasterSlaveRecord::fieldText(record.valueTexts[Urms1]);
            QVERIFY2(urms.contains(OverRangeMark) == step.over, qPrintable(QLatin1String(step.name) + ": " + urms));
            QStringList texts;
            for (int item = 0; item < MasterSlaveRecord::RowsPerPage * 4; ++item) {
                const int row = item % MasterSlaveRecord::RowsPerPage;
                const int column = item / MasterSlaveRecord::RowsPerPage * MasterSlaveRecord::ColumnsPerCell + 1;
                texts << MasterSlaveRecord::fieldText(record.valueTexts[item]);
                QVERIFY2(texts.last() == page.model()->cellData(row, column, 0),
                         qPrintable(QLatin1String(step.name) + ": item " + QString::number(item) + ": " + texts.last()));
            }
            QVERIFY2(texts != before, step.name);
            before = texts;
        }
    }

    // The bar follows the page count the model keeps: rebuilt and back on tab 1
    // only when it changes; a count outside 0-9 from another process is none.
    void pageBarFollowsTheRecordsPageCount()
    {
        struct Step
        {
            int pageCount;
            int tabs;
            bool rebuilt;
            int lastTabPage;
        };
        const Step steps[] = {{0, 0, false, -1}, {4, 4, true, 8}, {4, 4, false, 8},
                              {6, 6, true, 8},   {200, 0, true, -1}, {-1, 0, false, -1}};
        MasterSlave_itemNum page(1);
        page.resize(850, 658);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        for (const Step &step : steps) {
            const QByteArray name = "page count " + QByteArray::number(step.pageCount);
            QPointer<Com_TabBar> before = page.tabBar();
            // The user's choice before the record: tab 2 where there is one.
            if (before->tabCount() >= 2)
                page.slotPageChanged(2);
            const int chosen = page.model()->currentPage();
            MASTER_SLAVE_DATA_S record;
            record.pageCount = step.pageCount;
            page.setData(record);
            QVERIFY2(page.tabBar()->tabCount() == step.tabs, name);
            QVERIFY2(before.isNull() == step.rebuilt, name);
            QVERIFY2(page.model()->currentPage() == (step.rebuilt ? 0 : chosen), name);
            QVERIFY2(page.model()->currentPage() >= 0 && page.model()->currentPage() <= 8, name);
            if (step.tabs > 0) {
                // A new bar shows its buttons once the layout has taken it in.
                QPushButton *last = nullptr;
                QTRY_VERIFY2((last = tabButton(page.tabBar(), step.tabs)), name);
                QTest::mouseClick(last, Qt::LeftButton);
                QVERIFY2(page.model()->currentPage() == step.lastTabPage, name);
                QTest::mouseClick(tabButton(page.tabBar(), 1), Qt::LeftButton);
                QVERIFY2(page.model()->currentPage() == 0, name);
            }
        }
    }

    // Item 10 (row 2, pair 1 of page 0) drawn in its cells, then after a click
    // on the last tab the Σ page's first name; rows and columns share the page.
    void pageDrawsTheRecordInItsCells()
    {
        MASTER_SLAVE_DATA_S record;
        record.instanceNumber = 3;
        record.pageCount = 4;
        MasterSlaveRecord::setFieldText(record.nameTexts[10], QStringLiteral("Irms3"));
        MasterSlaveRecord::setFieldText(record.valueTexts[10], QStringLiteral("1.2345 A"));
        record.values[10] = 1.2345f;
        MasterSlaveRecord::setFieldText(record.nameTexts[256], QString::fromUtf8("P-ΣA"));
        MasterSlave_itemNum page(1);
        page.resize(850, 658);
        page.setData(record);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTableView *table = page.table();
        QTRY_COMPARE(table->rowHeight(0), 79);
        QCOMPARE(table->columnWidth(0), 100);
        QCOMPARE(table->columnWidth(7), 100);

        const auto cellMatches = [&](int row, int column, const QString &picture, const QColor &pen,
                                     const QString &text) {
            const QRect rect = table->visualRect(page.model()->index(row, column));
            const QImage drawn =
                page.grab(QRect(table->viewport()->mapTo(&page, rect.topLeft()), rect.size())).toImage();
            const NumericCellLook look{PageBackground, picture, pen, table->font()};
            const QImage expected = numericCellImage(rect.size(), drawn.format(), look, text);
            const int differing = differingPixels(drawn, expected);
            if (differing != 0) {
                drawn.save(QDir::temp().filePath(QStringLiteral("masterslave_%1_%2_drawn.png").arg(row).arg(column)));
                qWarning() << differing << "pixels differ in cell" << row << column;
            }
            return differing == 0;
        };
        const QString name = QStringLiteral(":/numeric/itemNormal.png");
        const QString value = QStringLiteral(":/numeric/itemValue.png");
        QVERIFY(cellMatches(2, 2, name, Qt::black, QStringLiteral("Irms3")));
        QVERIFY(cellMatches(2, 3, value, Qt::white, QStringLiteral("1.2345 A")));

        QTest::mouseClick(tabButton(page.tabBar(), 4), Qt::LeftButton);
        QTRY_VERIFY(cellMatches(0, 0, name, Qt::black, QString::fromUtf8("P-ΣA")));
        QVERIFY(cellMatches(2, 2, name, Qt::black, QString()));
    }
};

QTEST_MAIN(TestMasterSlaveItemPage)
#include "tst_masterslaveitempage.moc"
