// The harmonic lists of the numeric window and the standard-value lists
// beside them: the texts their table models build from the numeric model's
// items and pages and from the live analyzer (fed through the data hub as the
// session feeds it), and the cells their delegates leave unpainted.
#include "GdelegateDataNumericHarm.h"
#include "GmodelDataNumericHarm_Double.h"
#include "GmodelDataNumericHarm_Single.h"
#include "GmodelDataNumericHarm_StdPage.h"
#include "GmodelDataNumericHarm_WiringPage.h"
#include "NumericWindowFixture.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QtTest>

using namespace NumericBench;
using Item = GpckDataBasicItem;

namespace {

// What the analyzer holds and which items and page the lists show.
struct ListCase
{
    // With 0 the lists show a value for DC; with 1 DC lies below the lowest measured order and
    // shows dashes.
    int minOrder = 1;
    int maxOrder = 500;
    // Records start at order 0 and the last one is the Total. Showing order 500 thus takes 502
    // records: indexes 0 to 500 for the orders and 501 for the Total.
    quint32 records = 51;
    int firstFunction = Item::ItemUk;
    // Channels 0 to 7 are the elements, and the wiring groups follow from 8 (ΣA) and 9 (ΣB).
    int firstChannel = 0;
    int secondFunction = Item::ItemIk;
    int secondChannel = 0;
    // Counted from 1. A page holds 20 orders in the double list and 40 in the single list, so
    // order 481 opens page 25 of one and page 13 of the other.
    int page = 1;
};

// The default of 51 records does not reach order 500, so rows on high pages pass 502. The lower
// maximum is for rows that test where the measured orders end.
ListCase onPage(int page, quint32 records = 51, int maxOrder = 500)
{
    ListCase setup;
    setup.page = page;
    setup.records = records;
    setup.maxOrder = maxOrder;
    return setup;
}

} // namespace

// Has to stand at global scope, after the type is complete and before the tests use it as a data
// column.
Q_DECLARE_METATYPE(ListCase)

class TestNumericHarmonic : public QObject, private NumericWindowFixture
{
    Q_OBJECT

private:
    // Eight elements on 300 V / 5 A in the bench's groups: ΣA 3P4W of
    // elements 1-3, ΣB 3P3W(3V3A) of 4-6, ΣC 1P3W of 7-8. Element 1's hdf of
    // order k is 10 + k/2 percent.
    void sendFrame(const ListCase &setup, FrameEdit edit = nullptr)
    {
        ConfigTableBuilder config;
        addBenchElements(config);
        addBenchGroups(config);
        config.crestFactor(6.0f);
        config.harmonicOrders(setup.minOrder, setup.maxOrder);
        MeasurementBlockBuilder frame = benchFrame(setup.records);
        // Fills all record slots, not just the first setup.records of them, so an order that shows
        // dashes does so because of the counts and limits, not because its hdf was left unset.
        for (int order = 0; order < GlobalData::HarmonicRecordCount; ++order)
            frame.element(0).harmonics.records[order].uhdf = 10.0f + 0.5f * order;
        // Runs after the standard content is in place and before sending, so a row can replace any
        // reading of the frame.
        if (edit)
            edit(frame.block());
        sendToAnalyzer(config, frame);
        // Counts the elements again from what the analyzer now holds. This also restores the count
        // after a test that sent a smaller configuration.
        m_numeric->slotGetElementCount();

        // The items and page live in the shared numeric model, not in the table models. They must
        // be set before a test reads its cells.
        m_numeric->setDoubleFirstFunction(setup.firstFunction);
        m_numeric->setDoubleFirstChannel(setup.firstChannel);
        m_numeric->setDoubleSecondFunction(setup.secondFunction);
        m_numeric->setDoubleSecondChannel(setup.secondChannel);
        // The single list takes the first item as well, so one ListCase drives both lists.
        m_numeric->setSingleFunction(setup.firstFunction);
        m_numeric->setSingleChannel(setup.firstChannel);
        // Written straight into the page information held by the numeric model, which the table
        // models read to find their first order.
        m_numeric->getHarmListDoublePageInfo().currentPage = setup.page;
        m_numeric->getHarmListSinglePageInfo().currentPage = setup.page;
    }

    // Paints one cell of a view of the model through the delegate onto a
    // blank image; whether any pixel changed.
    static bool paintsCell(QAbstractItemDelegate *delegate, QAbstractItemModel *model, int row, int column)
    {
        QImage image(120, 40, QImage::Format_RGB32);
        image.fill(Qt::black);
        // The copy shares its pixels with the image until the painter writes and the image
        // detaches. It therefore has to be taken before painting starts.
        const QImage blank = image;
        QStyleOptionViewItem option;
        option.rect = image.rect();
        QPainter painter(&image);
        delegate->paint(&painter, option, model->index(row, column));
        // Painting is finished before the images are compared. On the black ground, a cell counts
        // as painted if the delegate changes a pixel to another colour.
        painter.end();
        return image != blank;
    }

private slots:
    void initTestCase() { setUpNumericWindow(); }

    void init()
    {
        // Each of these settings affects texts checked here: resolution the decimals, degree the φ
        // marks and wraps, and low frequency the PLL row, whose test changes it.
        settings()->setValue("SYS/PRESOLUTION", 6);
        settings()->setValue("GUI/Measure/Degree", 180);
        settings()->setValue("SYS/LowFrequency", "0");
        settings()->setValue("Power/POWER/PCalcMode", 0);
        sendFrame(ListCase());
        // Done once the default frame is in. The tests then send their own frame without repeating
        // this call.
        m_window->slotNoteFirstDataRecieved();
    }

    void doubleListShowsTwoItemsByOrder_data()
    {
        QTest::addColumn<ListCase>("setup");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("expected");

        ListCase dcMeasured;
        // Only the lowest order differs from the default case, which isolates the effect on the DC
        // row.
        dcMeasured.minOrder = 0;
        ListCase lambdaFirst;
        lambdaFirst.firstFunction = Item::ItemLambdak;
        ListCase groupFirst;
        groupFirst.firstChannel = 8;
        ListCase secondOnElement3;
        secondOnElement3.secondFunction = Item::ItemUk;
        secondOnElement3.secondChannel = 2;

        QTest::newRow("order title") << ListCase() << 0 << 0 << "Order";
        QTest::newRow("first item title") << ListCase() << 0 << 1 << "U1(V)";
        QTest::newRow("hdf title") << ListCase() << 0 << 2 << "hdf(%)";
        QTest::newRow("second item title") << ListCase() << 0 << 4 << "I1(A)";
        // Element 1's record k holds k + 0.5, so the last of 51 records, index 50, reads 50.500.
        // The title carries the unit, and the value text keeps one trailing blank.
        QTest::newRow("Total is the last record") << ListCase() << 1 << 1 << "50.500 ";
        // The Total leaves its hdf cell empty, whereas a DC row that was not measured shows
        // dashes.
        QTest::newRow("Total has no hdf") << ListCase() << 1 << 2 << "";
        QTest::newRow("DC not measured") << ListCase() << 2 << 1 << "------";
        QTest::newRow("DC hdf not measured") << ListCase() << 2 << 2 << "------";
        QTest::newRow("DC measured") << dcMeasured << 2 << 1 << "0.500 ";
        // Order 0 has hdf 10 + 0/2 = 10 percent, shown with 4 decimals and no trailing blank.
        QTest::newRow("DC hdf measured") << dcMeasured << 2 << 2 << "10.0000";
        QTest::newRow("page 1 first order") << ListCase() << 3 << 0 << "1";
        QTest::newRow("order 1") << ListCase() << 3 << 1 << "1.500 ";
        QTest::newRow("order 1 hdf") << ListCase() << 3 << 2 << "10.5000";
        // Rows 0 to 2 are the title, Total and DC, so the order is 20 × (page - 1) + row - 2. Row
        // 22 of page 1 is order 20, and row 12 of page 3 is order 50.
        QTest::newRow("page 1 last order") << ListCase() << 22 << 0 << "20";
        QTest::newRow("order 20") << ListCase() << 22 << 1 << "20.500 ";
        QTest::newRow("second item beside it") << secondOnElement3 << 22 << 4 << "40.500 ";
        QTest::newRow("page 25 first order") << onPage(25, 502) << 3 << 0 << "481";
        QTest::newRow("order 481") << onPage(25, 502) << 3 << 1 << "481.500 ";
        QTest::newRow("page 25 last order") << onPage(25, 502) << 22 << 0 << "500";
        QTest::newRow("order 500") << onPage(25, 502) << 22 << 1 << "500.500 ";
        QTest::newRow("order 50 within the maximum") << onPage(3, 502, 50) << 12 << 1 << "50.500 ";
        // The record for order 51 exists here, but the maximum order is 50. The number stays in
        // the first column while value and hdf turn to dashes.
        QTest::newRow("order 51 keeps its number") << onPage(3, 502, 50) << 13 << 0 << "51";
        QTest::newRow("order 51 beyond the maximum") << onPage(3, 502, 50) << 13 << 1 << "------";
        QTest::newRow("order 51 hdf beyond the maximum") << onPage(3, 502, 50) << 13 << 2 << "------";
        // Row 22 of page 3 is order 60: below the maximum order of 500, but beyond the 51 records
        // present.
        QTest::newRow("order past the records") << onPage(3) << 22 << 1 << "------";
        QTest::newRow("λ has no hdf title") << lambdaFirst << 0 << 2 << "";
        QTest::newRow("λ has no hdf") << lambdaFirst << 5 << 2 << "";
        // λ has no unit, so the parentheses stay empty. Its hdf title and cells are empty too, not
        // dashes.
        QTest::newRow("λ title") << lambdaFirst << 0 << 1 << "λ1()";
        QTest::newRow("group title") << groupFirst << 0 << 1 << "UΣA(V)";
        // A wiring group has a title and an hdf column, but no hdf value, so its orders and DC
        // show dashes there.
        QTest::newRow("group hdf") << groupFirst << 5 << 2 << "------";
        QTest::newRow("group DC hdf") << groupFirst << 2 << 2 << "------";
        // With no records at all there is no last one to serve as the Total, so that row shows
        // dashes as well.
        QTest::newRow("no orders") << ListCase{1, 500, 0} << 3 << 1 << "------";
        QTest::newRow("no Total") << ListCase{1, 500, 0} << 1 << 1 << "------";
    }
    void doubleListShowsTwoItemsByOrder()
    {
        QFETCH(ListCase, setup);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, expected);
        // The frame and the selection go in first, and the model is created afterwards, so it
        // starts from the state that the row describes.
        sendFrame(setup);
        GmodelDataNumericHarm_Double model;
        QCOMPARE(model.rowCount(), 23);
        QCOMPARE(model.columnCount(), 6);
        QCOMPARE(model.data(model.index(row, column)).toString(), expected);
    }

    void singleListShowsTwoOrdersARow_data()
    {
        QTest::addColumn<ListCase>("setup");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("expected");

        ListCase groupItem;
        groupItem.firstChannel = 9;
        ListCase dcMeasured;
        dcMeasured.minOrder = 0;

        QTest::newRow("title") << ListCase() << 0 << 4 << "U1(V)";
        QTest::newRow("hdf title") << ListCase() << 0 << 5 << "hdf(%)";
        QTest::newRow("Total") << ListCase() << 1 << 0 << "Total";
        QTest::newRow("Total value") << ListCase() << 1 << 1 << "50.500 ";
        // Columns 3 to 5 repeat the first three for the next order, and in row 1 the pair is Total
        // and DC.
        QTest::newRow("DC beside Total") << ListCase() << 1 << 3 << "DC";
        QTest::newRow("DC not measured") << ListCase() << 1 << 4 << "------";
        QTest::newRow("DC hdf measured") << dcMeasured << 1 << 5 << "10.0000";
        QTest::newRow("group DC hdf") << groupItem << 1 << 5 << "------";
        // The left order is 40 × (page - 1) + 2 × (row - 2) + 1, and the right one is one higher.
        // Row 2 of page 1 holds orders 1 and 2.
        QTest::newRow("order 1") << ListCase() << 2 << 0 << "1";
        QTest::newRow("order 1 value") << ListCase() << 2 << 1 << "1.500 ";
        QTest::newRow("order 2 beside it") << ListCase() << 2 << 3 << "2";
        QTest::newRow("order 2 value") << ListCase() << 2 << 4 << "2.500 ";
        QTest::newRow("order 2 hdf") << ListCase() << 2 << 5 << "11.0000";
        QTest::newRow("page 2 starts at 41") << onPage(2) << 2 << 0 << "41";
        QTest::newRow("order 81 on page 3") << onPage(3, 502) << 2 << 1 << "81.500 ";
        QTest::newRow("page 13 starts at 481") << onPage(13, 502) << 2 << 0 << "481";
        // 480 + 2 × 9 + 1 = 499 stands on the left of row 11, so order 500 is on the right and
        // ends the list.
        QTest::newRow("order 500 on page 13") << onPage(13, 502) << 11 << 3 << "500";
        QTest::newRow("order 500 value") << onPage(13, 502) << 11 << 4 << "500.500 ";
        // The last page has room up to order 520. Past 500 even the order number is empty, unlike
        // an order that merely lies beyond the measured maximum.
        QTest::newRow("no order 501") << onPage(13, 502) << 12 << 0 << "";
        QTest::newRow("no order 520") << onPage(13, 502) << 21 << 3 << "";
        // The same row on page 12 is 440 + 20 + 1 = 461, so the empty rows depend on the page and
        // not on the row alone.
        QTest::newRow("row 12 of another page") << onPage(12, 502) << 12 << 0 << "461";
        QTest::newRow("group hdf") << groupItem << 3 << 2 << "------";
        QTest::newRow("group title") << groupItem << 0 << 1 << "UΣB(V)";
    }
    void singleListShowsTwoOrdersARow()
    {
        QFETCH(ListCase, setup);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, expected);
        sendFrame(setup);
        GmodelDataNumericHarm_Single model;
        QCOMPARE(model.rowCount(), 22);
        QCOMPARE(model.columnCount(), 6);
        QCOMPARE(model.data(model.index(row, column)).toString(), expected);
    }

    void elementListShowsStandardValues_data()
    {
        QTest::addColumn<FrameEdit>("edit");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");

        // The element index counts from 0 while the labels count from 1, so index 1 expects
        // "Urms2". The names are decoded as UTF-8 because they contain λ, φ and Σ.
        const auto row = [](const char *name, FrameEdit edit, int element, int row, const char *label,
                            const char *value) {
            QTest::newRow(name) << edit << element << row << QString::fromUtf8(label) << QString::fromUtf8(value);
        };
        // The unary plus turns the lambda into a plain function pointer. That works only without
        // captures, so each edit carries its numbers as constants.
        row("Urms by its range", +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[1].basic.urms = 230.5f; }, 1, 3,
            "Urms2(V)", "230.500 ");
        row("λ above 1", +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.power[0].lambda = 1.2f; }, 0, 8,
            "λ1", "Error");
        row("λ", +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.power[0].lambda = 0.5f; }, 0, 8, "λ1",
            "0.50000");
        // Under the 180 degree setting a negative angle is shown as the mark "D" and its
        // magnitude.
        row("φ leads", +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.power[0].phi = -30.0f; }, 0, 9,
            "φ1(°)", "D30.00");
        row("φ NaN", +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.power[0].phi = qQNaN(); }, 0, 9,
            "φ1(°)", "Error");
        row("Uthd", +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[2].harmonicSummary.uthd = 3.25f; }, 2, 11,
            "Uthd3(%)", "3.2500");
        row("K-factor", +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[2].harmonicSummary.kFactor = 1.5f; }, 2, 18,
            "K-factor3", "1.5000");
        // The distortion cell depends on the element's record count: with zero records it shows
        // dashes instead of a number.
        row("no harmonics, no distortion",
            +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[2].harmonicSummary.recordCount = 0; }, 2, 12, "Ithd3(%)",
            "------");
        // 700 V is about 2.3 times the 300 V range. The reading itself shows "OL", while the λ
        // derived from it shows "OF" in the next row.
        row("voltage over range", +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.urms = 700.0f; }, 0, 3,
            "Urms1(V)", "OL");
        row("λ of an input over range", +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.urms = 700.0f; }, 0,
            8, "λ1", "OF");
        row("spacer", nullptr, 0, 10, "", "");
    }
    void elementListShowsStandardValues()
    {
        QFETCH(FrameEdit, edit);
        QFETCH(int, element);
        QFETCH(int, row);
        QFETCH(QString, label);
        QFETCH(QString, value);
        sendFrame(ListCase(), edit);
        GmodelDataNumericHarm_StdPage model(element);
        QCOMPARE(model.rowCount(), 20);
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.data(model.index(row, 0)).toString(), label);
        QCOMPARE(model.data(model.index(row, 1)).toString(), value);
    }

    void elementBeyondThePresentOnesShowsDashes()
    {
        // Builds its own configuration because the bench one has all eight elements. Two elements
        // leave index 2 as the first one absent.
        ConfigTableBuilder config;
        config.element(0, 1).trackRanges(0).element(1, 1).trackRanges(1).crestFactor(6.0f);
        HubFixture::sendConfig(config);
        MeasurementBlockBuilder frame;
        frame.fillFrame(0).harmonics(2, 51);
        HubFixture::sendFrame(frame);
        // The element count is refreshed by this call, so it must follow the frame and come before
        // the models are read.
        m_numeric->slotGetElementCount();
        QCOMPARE(GcfgDataNumeric::presentElementCount, 2);
        GmodelDataNumericHarm_StdPage third(2);
        for (int row : {1, 3, 4, 8, 9, 11, 18})
            QCOMPARE(third.data(third.index(row, 1)).toString(), QStringLiteral("------"));
        // The counterpart for a present element: the dashes above cannot come from a frame that
        // failed to arrive.
        GmodelDataNumericHarm_StdPage second(1);
        QVERIFY(second.data(second.index(3, 1)).toString() != QStringLiteral("------"));
    }

    void pllRowNamesItsSource_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<uint>("source");
        QTest::addColumn<QString>("label");
        // 16 is even as well and by the rule for the others would name U9, so the external clock
        // is a case of its own.
        QTest::newRow("external clock") << 0 << 16u << "PLL1 : EXT CLK[Hz]";
        // An even source s names the voltage of element s/2 + 1 and an odd one the current of
        // element (s - 1)/2 + 1. Thus 4 is U3 and 5 is I3.
        QTest::newRow("even source is a voltage") << 2 << 4u << "PLL3 : U3[Hz]";
        QTest::newRow("odd source is a current") << 7 << 5u << "PLL8 : I3[Hz]";
    }
    void pllRowNamesItsSource()
    {
        QFETCH(int, element);
        QFETCH(uint, source);
        QFETCH(QString, label);
        QCOMPARE(GmodelDataNumericHarm_StdPage::pllLabel(element, source), label);
    }

    void pllRowShowsTheSourcesFrequency_data()
    {
        QTest::addColumn<float>("frequency");
        QTest::addColumn<QString>("lowFrequency");
        QTest::addColumn<QString>("value");
        QTest::newRow("50 Hz") << 50.0f << "0" << "50.0000";
        QTest::newRow("none as a value") << 0.0f << "0" << "0.00000";
        // 0.0005 Hz counts as no frequency although it is not zero. The low-frequency setting
        // decides whether such a source shows a number or "Error".
        QTest::newRow("none as an error") << 0.0005f << "error" << "Error";
    }
    void pllRowShowsTheSourcesFrequency()
    {
        QFETCH(float, frequency);
        QFETCH(QString, lowFrequency);
        QFETCH(QString, value);
        settings()->setValue("SYS/LowFrequency", lowFrequency);
        // Element 2's PLL follows element 1's current (source 1).
        settings()->setValue(QString(SettingsKeys::ElementPllPllIndexFormat).arg(1).toLower(), 1);
        // The edit is a plain function pointer and cannot capture, but it can use a static
        // variable to reach the row's frequency.
        static float shared = 0.0f;
        // Assigned separately because a static is initialised once: set in its declaration, it
        // would keep the first row's frequency for all rows.
        shared = frequency;
        sendFrame(ListCase(), +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.freqI = shared; });
        GmodelDataNumericHarm_StdPage model(1);
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("PLL2 : I1[Hz]"));
        QCOMPARE(model.data(model.index(1, 1)).toString(), value);
    }

    void wiringListShowsGroupValues_data()
    {
        QTest::addColumn<FrameEdit>("edit");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");

        const auto row = [](const char *name, FrameEdit edit, int group, int row, const char *label,
                            const char *value) {
            QTest::newRow(name) << edit << group << row << QString::fromUtf8(label) << QString::fromUtf8(value);
        };
        // The angles go into all groups, so rows for different wirings differ by the wiring alone.
        const FrameEdit angles = +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
            for (WIRING_GROUP_DATA_TYPE &group : b.wiringGroups) {
                group.sequence.phiUiUj = 120.0f;
                group.sequence.phiUiUk = 240.0f;
                group.sequence.phiUiIk = 270.0f;
            }
        };
        // Groups count from 1 here: group 1 is ΣA, whose data is wiringGroups[0] in the edits.
        row("title", nullptr, 1, 1, "ΣA", "");
        row("Urms", +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.wiringGroups[0].basic.urms = 231.0f; }, 1, 3, "Urms(V)",
            "231.000 ");
        row("φUi-Uj", angles, 3, 9, "φUi-Uj(°)", "120.00");
        // At the 180 degree setting 240 becomes 240 - 360 = -120. Unlike the φ of an element,
        // these angles keep their sign and get no lead or lag mark.
        row("φUi-Uk wraps on 3P4W", angles, 1, 10, "φUi-Uk(°)", "-120.00");
        // The frame does hold an angle for this group. The dashes come from its 1P3W wiring, for
        // which the list gives neither φUi-Uk nor φUi_Ik.
        row("no φUi-Uk on 1P3W", angles, 3, 10, "φUi-Uk(°)", "------");
        row("no φUi_Ik on 1P3W", angles, 3, 13, "φUi_Ik(°)", "------");
        row("φUi_Ik on 3V3A", angles, 2, 13, "φUi_Ik(°)", "-90.00");
        row("λ above 1", +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.wiringGroups[0].basic.power[0].lambda = 1.2f; }, 1, 8,
            "λ", "Error");
        // The λ of 1.2 would give "Error" by itself, so this row shows that an over-range member
        // takes precedence.
        row("λ while a member is over range",
            +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                b.wiringGroups[0].basic.power[0].lambda = 1.2f;
                b.elements[2].basic.irms = 9.0f;
            },
            1, 8, "λ", "OF");
        // Element 3 belongs to ΣA, and 9 A is 1.8 times its 5 A range. One member over range is
        // enough to mark the current of the group.
        row("Irms while a member is over range", +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[2].basic.irms = 9.0f; },
            1, 4, "Irms(A)", "OL");
        // Voltage and current are judged apart, so the group voltage keeps its number while a
        // member's current is over.
        row("Urms while only a current is over range",
            +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                b.wiringGroups[0].basic.urms = 231.0f;
                b.elements[2].basic.irms = 9.0f;
            },
            1, 3, "Urms(V)", "231.000 ");
        row("phase carries no over-range mark",
            +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                b.wiringGroups[0].sequence.phiUiUj = 120.0f;
                b.elements[2].basic.irms = 9.0f;
            },
            1, 9, "φUi-Uj(°)", "120.00");
    }
    void wiringListShowsGroupValues()
    {
        QFETCH(FrameEdit, edit);
        QFETCH(int, group);
        QFETCH(int, row);
        QFETCH(QString, label);
        QFETCH(QString, value);
        sendFrame(ListCase(), edit);
        GmodelDataNumericHarm_WiringPage model(group);
        QCOMPARE(model.rowCount(), 20);
        QCOMPARE(model.data(model.index(row, 0)).toString(), label);
        QCOMPARE(model.data(model.index(row, 1)).toString(), value);
    }

    void emptyGroupShowsDashes()
    {
        // Only ΣA is wired here, with its three elements, so that ΣB has no members.
        ConfigTableBuilder config;
        for (int element = 0; element < 3; ++element)
            config.element(element, 1).trackRanges(element);
        config.wiringGroup(0, Wiring3P4W, {0, 1, 2}, Delta3P4W).crestFactor(6.0f);
        HubFixture::sendConfig(config);
        MeasurementBlockBuilder frame;
        frame.fillFrame(0);
        HubFixture::sendFrame(frame);
        // Brings the analyzer's wiring ids in line with the new configuration before the two
        // models are read.
        GPowerAnalyzer::instance()->updateElementWiringId();
        GmodelDataNumericHarm_WiringPage groupB(2);
        for (int row : {3, 5, 8, 9})
            QCOMPARE(groupB.data(groupB.index(row, 1)).toString(), QStringLiteral("------"));
        GmodelDataNumericHarm_WiringPage groupA(1);
        // ΣA from the same frame must have a value, which ties the dashes above to the missing
        // group and not to missing data.
        QVERIFY(groupA.data(groupA.index(3, 1)).toString() != QStringLiteral("------"));
    }

    void rolesBesideTheText_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("double") << 0 << "微软雅黑" << true << 14;
        // The expected values are read from the default font at run time, so these rows do not
        // depend on the platform's font settings.
        QTest::newRow("single") << 1 << QFont().family() << true << QFont().pixelSize();
        QTest::newRow("element") << 2 << "微软雅黑" << false << QFont().pixelSize();
        QTest::newRow("wiring") << 3 << "微软雅黑" << true << 14;
    }
    void rolesBesideTheText()
    {
        QFETCH(int, list);
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(int, pixelSize);
        GmodelDataNumericHarm_Double doubleList;
        GmodelDataNumericHarm_Single singleList;
        GmodelDataNumericHarm_StdPage elementList(0);
        GmodelDataNumericHarm_WiringPage wiringList(1);
        QAbstractItemModel *models[] = {&doubleList, &singleList, &elementList, &wiringList};
        // The cell belongs to one of the local models, which must live until the last role has
        // been read.
        const QModelIndex cell = models[list]->index(3, 1);
        const QFont font = cell.data(Qt::FontRole).value<QFont>();
        QCOMPARE(font.family(), family);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(cell.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QCOMPARE(cell.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
        // A role the model does not serve has to come back as an invalid variant, so that views
        // fall back to their defaults.
        QVERIFY(!cell.data(Qt::ToolTipRole).isValid());
    }

    void delegatesLeaveEmptyCellsUnpainted_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("painted");
        // These values index both the model and the delegate array of the test below, so all three
        // must keep the same order.
        enum { Single, Element, Wiring };
        QTest::newRow("single page 13 order row") << int(Single) << 13 << 11 << 0 << true;
        QTest::newRow("single page 13 past order 500") << int(Single) << 13 << 12 << 0 << false;
        // Column 4 of the last row would be the value of order 520, which does not exist.
        QTest::newRow("single page 13 last row") << int(Single) << 13 << 21 << 4 << false;
        QTest::newRow("single page 12 row 12") << int(Single) << 12 << 12 << 0 << true;
        QTest::newRow("element first row") << int(Element) << 1 << 0 << 0 << false;
        QTest::newRow("element PLL row") << int(Element) << 1 << 1 << 1 << true;
        QTest::newRow("element gap") << int(Element) << 1 << 2 << 1 << false;
        QTest::newRow("element spacer") << int(Element) << 1 << 10 << 0 << false;
        QTest::newRow("element K-factor") << int(Element) << 1 << 18 << 1 << true;
        QTest::newRow("element last row") << int(Element) << 1 << 19 << 0 << false;
        QTest::newRow("wiring title") << int(Wiring) << 1 << 1 << 0 << true;
        QTest::newRow("wiring title's value") << int(Wiring) << 1 << 1 << 1 << false;
        // Row 10 is the gap of the element list, but in the wiring list it holds φUi-Uk, so the
        // same row number has to be painted here.
        QTest::newRow("wiring spacer") << int(Wiring) << 1 << 10 << 1 << true;
        QTest::newRow("wiring below φUi_Ik") << int(Wiring) << 1 << 14 << 0 << false;
    }
    void delegatesLeaveEmptyCellsUnpainted()
    {
        QFETCH(int, list);
        QFETCH(int, page);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, painted);
        // 502 records reach order 500, so cells left unpainted on page 13 are those past the last
        // order and not orders without data.
        sendFrame(onPage(page, 502));
        GmodelDataNumericHarm_Single singleList;
        GmodelDataNumericHarm_StdPage elementList(0);
        GmodelDataNumericHarm_WiringPage wiringList(1);
        GdelegateDataNumericHarm_Single singleDelegate;
        GdelegateDataNumericHarm_Std elementDelegate(GdelegateDataNumericHarm_Std::ElementMode);
        GdelegateDataNumericHarm_Std wiringDelegate(GdelegateDataNumericHarm_Std::WiringMode);
        QAbstractItemModel *models[] = {&singleList, &elementList, &wiringList};
        QAbstractItemDelegate *delegates[] = {&singleDelegate, &elementDelegate, &wiringDelegate};
        QCOMPARE(paintsCell(delegates[list], models[list], row, column), painted);
    }

    void textSizeFollowsThePictureShape_data()
    {
        QTest::addColumn<bool>("standard");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("tall list picture by width") << false << 100 << 40 << 25;
        // At the same width, a drop in height from 40 to 30 brings the size from 25 down to 21, so
        // the height is now the limit.
        QTest::newRow("flat list picture by height") << false << 100 << 30 << 21;
        // Width over height is 5 here and still counts as tall, while 100 × 30 with about 3.3 is
        // flat for a list. The two kinds of picture switch at different shapes.
        QTest::newRow("tall standard picture by width") << true << 200 << 40 << 24;
        QTest::newRow("flat standard picture by height") << true << 200 << 25 << 15;
    }
    void textSizeFollowsThePictureShape()
    {
        QFETCH(bool, standard);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, pixelSize);
        QCOMPARE(standard ? NumericHarmonicPaint::stdTextPixelSize(width, height)
                          : NumericHarmonicPaint::listTextPixelSize(width, height),
                 pixelSize);
    }
};

QTEST_MAIN(TestNumericHarmonic)
#include "tst_numericharmonic.moc"
