// The item view of the numeric window: the names and values its table model
// builds from the numeric model's items and the live analyzer (fed through
// the data hub as the session feeds it), the cell pictures and item rows of
// the numeric tables, and the item page's buttons, selection and queries.
// The master/slave table names and writes the same items the same way, and
// carries them to the other copies in its record.
#include "Com_TabBar.h"
#include "EventCounter.h"
#include "GcfgDataTrend.h"
#include "GdelegateDataNumeric.h"
#include "GdelegateMasterSlave.h"
#include "GlobalMasterSlaveModel.h"
#include "GmodelDataNumeric.h"
#include "GsysUserDefineCalculate.h"
#include "MasterSlaveRecord.h"
#include "NumericCellPainter.h"
#include "NumericTables.h"
#include "NumericWindowFixture.h"
#include "RecordingPaintDevice.h"
#include "TrendKeys.h"
#include "WinNumeric_itemNum.h"
#include "X11TestDisplay.h"

#include <QFile>
#include <QPaintEvent>
#include <QTableView>
#include <QtTest>

#include <limits>

using namespace NumericBench;
using Item = GpckDataBasicItem;

namespace {

// Range list index of board type 1 at crest factor 6.
constexpr quint32 Amps05 = 1;

// What configuration() varies: the complete bench, the bench with a motor card in slot 8, or the
// bench without its second group. The last two give items whose source is present or absent.
enum Configuration { FullBench, MotorCardInSlot8, WithoutGroupB };

// The region a widget's paint events covered, and how many there were.
class PaintedRegion : public QObject
{
public:
    // The filter is removed by Qt when this object is destroyed, so a local instance may go before
    // the widget it watches.
    explicit PaintedRegion(QWidget *widget) { widget->installEventFilter(this); }
    long count() const { return m_count; }
    QRegion region() const { return m_region; }
    // Count and region are reset together, so that both speak of the same paint events afterwards.
    void clear()
    {
        m_count = 0;
        m_region = QRegion();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++m_count;
            // The regions are united over several events. An update that Qt delivers in pieces
            // therefore compares equal to one delivered at once.
            m_region += static_cast<QPaintEvent *>(event)->region();
        }
        // Returning false passes the event on; the widget still paints itself, and the screen can
        // be compared afterwards.
        return false;
    }

private:
    long m_count = 0;
    QRegion m_region;
};

// Stands in a frame for a reading that is not there. It never compares equal, not even to itself,
// so tests compare the text it gives and not the number.
const float NaN = std::numeric_limits<float>::quiet_NaN();

// Channels count from 0: element 1 is channel 0, and the groups ΣA, ΣB and ΣC are 8, 9 and 10. A
// channel of -1 means none, as for the user function row. The order matters for harmonic items and
// may be left out for others.
GpckDataBasicItem::E_BasicItemInfo item(int channel, int function, int order = 0)
{
    GpckDataBasicItem::E_BasicItemInfo info;
    info.channel = channel;
    info.item = function;
    info.order = order;
    return info;
}

} // namespace

// Needed to carry the configuration in a data column; it has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Configuration)

class TestNumericItemView : public QObject, private NumericWindowFixture
{
    Q_OBJECT

private:
    GlobalMasterSlaveModel m_masterSlave{3};

    // Fetched through the window at each call instead of being kept, so it is usable only after
    // the fixture has made the window.
    GmodelDataNumeric *model() { return m_window->itemPage()->model(); }

    // The master/slave table reads its own device's cells from the items:
    // item 41 is record page 1, row 1, name column 2 and value column 3.
    static constexpr int ProbeItem = 41;
    // A page holds 32 items in four pairs of a name and a value column, filled downwards eight
    // rows at a time. Item 41 is 41 - 32 = 9 on page 1, which is the second row of the second
    // pair: row 1, columns 2 and 3.
    static constexpr int ProbePage = 1;
    static constexpr int ProbeRow = 1;
    static constexpr int ProbeNameColumn = 2;

    // Writes an item through the numeric model's own setters, which work on the current page and
    // selected item. The page is switched for the writing and put back after it; the selection
    // stays on the item written.
    void placeProbeItem(const GpckDataBasicItem::E_BasicItemInfo &probe, int index = ProbeItem)
    {
        NumericPageInfo &page = m_numeric->getItemPageInfo();
        const int shownPage = page.currentPage;
        // Pages and selections count from 1. For item 41 this gives page 41 / 32 + 1 = 2 and
        // selection 41 % 32 + 1 = 10.
        page.currentPage = index / GcfgDataNumeric::ItemCellsPerPage + 1;
        m_numeric->setSelectItem(index % GcfgDataNumeric::ItemCellsPerPage + 1);
        m_numeric->setCurItemFunction(probe.item);
        m_numeric->setCurItemOrder(probe.order);
        m_numeric->setItem32Channel(probe.channel, index);
        // The shown page is restored before the check below, which would otherwise leave the
        // helper with the page still switched.
        page.currentPage = shownPage;
        // Read back by its absolute index, so a setter that wrote to another cell or altered the
        // item is noticed before a text is compared.
        const GpckDataBasicItem::E_BasicItemInfo placed = m_numeric->getItem32(index);
        QVERIFY(placed.item == probe.item && placed.order == probe.order && placed.channel == probe.channel);
    }
    QString masterSlaveName() { return m_masterSlave.cellData(ProbeRow, ProbeNameColumn, ProbePage); }
    QString masterSlaveValue(float *value = nullptr)
    {
        // The value stands in the column right of its name. When a pointer is given, the number
        // behind the text is stored there.
        return m_masterSlave.cellData(ProbeRow, ProbeNameColumn + 1, ProbePage, value);
    }

    // Eight elements of board type 1 at crest factor 6 in the bench's three
    // groups (3P4W, 3P3W(3V3A), 1P3W); element 1 on 300 V / 5 A, element 2 on
    // 300 V / 0.5 A, the others on 300 V / 5 A.
    ConfigTableBuilder configuration(Configuration variant)
    {
        ConfigTableBuilder config;
        addBenchElements(config);
        // The flag leaves out the second group, which is channel 9 and wiringGroups[1] in the
        // frames.
        addBenchGroups(config, variant != WithoutGroupB);
        if (variant == MotorCardInSlot8)
            config.motorInSlot8();
        config.crestFactor(6.0f);
        return config;
    }

    // The window shown at the program's size; its item table, or null when
    // the window was not exposed.
    QTableView *showItemTable()
    {
        // The size is set before showing, so the first layout is already the one the tests
        // measure. Callers must check for null, because nothing is painted while the window is not
        // exposed.
        m_window->resize(1280, 800);
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window.get()) ? m_window->itemPage()->table() : nullptr;
    }

    // Every cell's text, row by row.
    QStringList cellTexts()
    {
        // changedCells() walks the table in the same order, row by row, and finds a cell's old
        // text by its running number. Change both loops together.
        QStringList texts;
        for (int row = 0; row < model()->rowCount(); ++row) {
            for (int column = 0; column < model()->columnCount(); ++column)
                texts << model()->index(row, column).data().toString();
        }
        return texts;
    }

    // The areas of the cells whose texts differ from the ones given.
    QRegion changedCells(const QTableView *table, const QStringList &textsBefore)
    {
        // To be called after the new frame has arrived, with the texts taken before it. The areas
        // are those of the present layout, so a resize between the two calls gives the cells' new
        // places.
        QRegion changed;
        int index = 0;
        for (int row = 0; row < model()->rowCount(); ++row) {
            // The running number counts cells as cellTexts() does: row 1, column 2 is number 1 * 8
            // + 2 = 10.
            for (int column = 0; column < model()->columnCount(); ++column, ++index) {
                const QModelIndex cell = model()->index(row, column);
                if (cell.data().toString() != textsBefore.at(index))
                    changed += table->visualRect(cell);
            }
        }
        return changed;
    }

    // Sends the bench's configuration and frame, changed by edit where one is given. With nullptr
    // the bench readings go out as they are.
    void sendFrame(Configuration variant, FrameEdit edit)
    {
        MeasurementBlockBuilder frame = benchFrame(51);
        // Element 2 is the one on the 0.5 A range, as its configuration says; the status in the
        // frame has to agree with it.
        frame.rangeStatus(1, Volts300, Amps05);
        // The edit comes last, so that it has the final word over the bench values and the range
        // status.
        if (edit)
            edit(frame.block());
        sendToAnalyzer(configuration(variant), frame);
    }

private slots:
    void initTestCase() { setUpNumericWindow(); }

    void init()
    {
        // Tests change the low frequency setting, the items and the page. The settings are put
        // back before the frame is sent, and the frame before the window is told that data has
        // come.
        settings()->setValue("SYS/PRESOLUTION", 6);
        settings()->setValue("GUI/Measure/Degree", 180);
        settings()->setValue("SYS/LowFrequency", "0");
        sendFrame(FullBench, nullptr);
        m_window->slotNoteFirstDataRecieved();
        // Some tests leave the model on a page that has no items, so each one starts again from
        // page 1.
        m_numeric->getItemPageInfo().currentPage = 1;
    }

    void labelsNameItemAndChannel_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("label");

        QTest::newRow("element value") << 0 << int(Item::ItemUrms) << 0 << "Urms1";
        QTest::newRow("group value") << 8 << int(Item::ItemUrms) << 0 << "Urms-ΣA";
        QTest::newRow("group B value") << 9 << int(Item::ItemUrms) << 0 << "Urms-ΣB";
        // Order 0 is written as DC and 501 as the total; other orders appear as their number. A
        // group's name carries the order behind its sign, as in the group harmonic row.
        QTest::newRow("harmonic DC") << 1 << int(Item::ItemUk) << 0 << "U2(DC)";
        QTest::newRow("harmonic total") << 1 << int(Item::ItemUk) << 501 << "U2(Total)";
        QTest::newRow("group harmonic") << 9 << int(Item::ItemUk) << 5 << "U-ΣB(5)";
        QTest::newRow("delta on an element keeps its bare name") << 0 << int(Item::ItemDeltaU1) << 0 << "ΔU1";
        QTest::newRow("delta on a group") << 10 << int(Item::ItemDeltaU1) << 0 << "ΔU1-ΣC";
        QTest::newRow("motor") << 7 << int(Item::ItemSpeed1) << 0 << "Speed1";
        // User functions count from F1, so F1 + 2 is the third one, whose index in the calculator
        // is 2. Its label is the name given there, without a channel.
        QTest::newRow("user function") << -1 << int(Item::ItemF1) + 2 << 0 << "Load";
    }
    void labelsNameItemAndChannel()
    {
        QFETCH(int, channel);
        QFETCH(int, function);
        QFETCH(int, order);
        QFETCH(QString, label);
        // The name is set before the label is asked for; the third user function has no other
        // source for it in this test.
        GsysUserDefineCalculate::instance()->setCalculateName(2, QStringLiteral("Load"), false);
        QCOMPARE(GmodelDataNumeric::labelText(item(channel, function, order)), label);
        placeProbeItem(item(channel, function, order));
        // The same item placed in the master/slave table must give the same label, so that the two
        // views cannot drift apart unnoticed.
        QCOMPARE(masterSlaveName(), label);
    }

    void valuesFollowFunctionGroups_data()
    {
        QTest::addColumn<Configuration>("variant");
        QTest::addColumn<FrameEdit>("edit");
        QTest::addColumn<QString>("lowFrequency");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("expected");

        // The low frequency setting is the last argument because most rows keep its default. The
        // expected text goes through fromUtf8(), since several contain signs outside ASCII.
        const auto row = [](const char *name, Configuration variant, FrameEdit edit, int channel, int function,
                            int order, const char *expected, const char *lowFrequency = "0") {
            QTest::newRow(name) << variant << edit << QString(lowFrequency) << channel << function << order
                                << QString::fromUtf8(expected);
        };
        // The unary plus turns the lambda, which captures nothing, into a plain function pointer
        // that the column can hold.
        row("Urms by its 300 V range", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.urms = 230.5f; },
            0, Item::ItemUrms, 0, "230.500  V");
        // The unit follows the range and not the size of the reading: 0.25 A on the 500 mA range
        // is written as 250.000 mA.
        row("Irms by its 500 mA range", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[1].basic.irms = 0.25f; },
            1, Item::ItemIrms, 0, "250.000 mA");
        row("NaN reading", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.irms = NaN; }, 0,
            Item::ItemIrms, 0, "------");
        row("λ above 1", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.power[0].lambda = 1.2f; },
            0, Item::ItemLambda, 0, "Error");
        row("λ 0.95", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.power[0].lambda = 0.95f; },
            0, Item::ItemLambda, 0, "0.95000");
        // The letter replaces the sign: -30 is written with D and +30 with G.
        row("φ leads", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.power[0].phi = -30.0f; },
            0, Item::ItemPhi, 0, "D30.00°");
        row("φ lags", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.power[0].phi = 30.0f; },
            0, Item::ItemPhi, 0, "G30.00°");
        // With the degree setting at 180, a phase of 190 becomes 190 - 360 = -170, which is
        // written as D170.00°.
        row("φ wraps", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.power[0].phi = 190.0f; },
            0, Item::ItemPhi, 0, "D170.00°");
        // A frequency of 0 is read in two ways. With the setting at "error" it is a mark, and with
        // "0" it is a value with its unit; the groups follow the same setting.
        row("frequency 0 as error", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.freqU = 0; },
            0, Item::ItemFreqU, 0, "Error", "error");
        row("group frequency 0 as error", FullBench,
            +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.wiringGroups[1].basic.freqU = 0; }, 9, Item::ItemFreqU, 0, "Error",
            "error");
        row("frequency 0 as value", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.freqU = 0; },
            0, Item::ItemFreqU, 0, "0.00000 Hz");
        // 3723000 ms are 3723 s, that is 3600 + 2 * 60 + 3, or one hour, two minutes and three
        // seconds.
        row("integration time", FullBench,
            +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.integrationTimeMs = 3723000; }, 0,
            Item::ItemTime, 0, "01:02:03");
        // Times no integration reaches are the instrument's fault: invalid, never wrapped or overflowed.
        row("integration time near the 64-bit limit", FullBench,
            +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.integrationTimeMs = INT64_MAX - 10; }, 0,
            Item::ItemTime, 0, "------");
        row("negative integration time", FullBench,
            +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.integrationTimeMs = -1000; }, 0, Item::ItemTime,
            0, "------");
        // The edit touches element 1 alone, while the text is asked of channel 8. ΣA's time thus
        // has to turn invalid through its member.
        row("group time near the 64-bit limit", FullBench,
            +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.integrationTimeMs = INT64_MAX; }, 8,
            Item::ItemTime, 0, "------");
        // 35999999000 ms are 35999999 s: 9999 * 3600 = 35996400, and the remaining 3599 s are
        // 59:59. This is the greatest time the text has room for.
        row("longest integration time", FullBench,
            +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.integrationTimeMs = 35999999000; }, 0,
            Item::ItemTime, 0, "9999:59:59");
        // 700 V is beyond what the 300 V range takes at crest factor 6. The voltage itself is then
        // marked OL, and a value calculated from it, as in the next row, OF.
        row("voltage over range", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.urms = 700.0f; },
            0, Item::ItemUrms, 0, "OL");
        row("λ of an element over range", FullBench,
            +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.urms = 700.0f; }, 0, Item::ItemLambda, 0, "OF");
        // The 5 A are put on element 2, whose range is 0.5 A. The group's current takes over the
        // mark although its own record has not been touched.
        row("group marks a member's over range", FullBench,
            +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[1].basic.irms = 5.0f; }, 8, Item::ItemIrms, 0, "OL");
        row("harmonic voltage", FullBench, nullptr, 0, Item::ItemUk, 3, "3.500  V");
        row("DC below the measured orders", FullBench, nullptr, 0, Item::ItemUk, 0, "------");
        row("delta on an element", FullBench, nullptr, 0, Item::ItemDeltaU1, 0, "------");
        // wiringGroups[0] is channel 8. The groups here are 3P4W, 3P3W and 1P3W in that order, and
        // the type decides which delta and phase values a group offers; the others show dashes.
        row("ΔU1 of a 3P4W group", FullBench,
            +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.wiringGroups[0].delta.deltaU1 = 12.5f; }, 8, Item::ItemDeltaU1, 0,
            "12.500  V");
        row("ΔP1 not offered on 3P4W", FullBench, nullptr, 8, Item::ItemDeltaP1, 0, "------");
        // On this group type ΔI is read from the record's deltaU2 field and written with a current
        // unit. ΔU2 itself is not offered there, as the next row shows.
        row("ΔI of a difference group is its second value", FullBench,
            +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.wiringGroups[2].delta.deltaU2 = 1.25f; }, 10, Item::ItemDeltaI, 0,
            "1.25000  A");
        row("ΔU2 not offered on a difference group", FullBench, nullptr, 10, Item::ItemDeltaU2, 0, "------");
        row("phase difference on 3P4W", FullBench,
            +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.wiringGroups[0].sequence.phiUiUk = 120.0f; }, 8,
            Item::ItemPhiUiUk, 0, "120.00°");
        row("second phase difference on 1P3W", FullBench, nullptr, 10, Item::ItemPhiUiUk, 0, "------");
        // Two wires have just one phase difference, so the first is shown on 1P3W while the second
        // gives dashes in the row above.
        row("first phase difference on 1P3W", FullBench,
            +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.wiringGroups[2].sequence.phiUiUj = 180.0f; }, 10,
            Item::ItemPhiUiUj, 0, "180.00°");
        row("sequence value on 1P3W", FullBench, nullptr, 10, Item::ItemPosU, 0, "------");
        row("sequence value on 3P4W", FullBench,
            +[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.wiringGroups[0].sequence.posU = 229.0f; }, 8, Item::ItemPosU, 0,
            "229.000 V");
        row("motor without card", FullBench, nullptr, 7, Item::ItemSpeed1, 0, "------");
        // η1 is given the power of ΣB as its numerator in the test body. Without that group there
        // is nothing to divide, and dashes are expected instead of 0.
        row("η1 over an absent ΣB", WithoutGroupB, nullptr, -1, Item::ItemEta1, 0, "------");
        row("Udef1 without terms", FullBench, nullptr, -1, Item::ItemUdef1, 0, "------");
        // One code past the last user function. It must end in dashes and not read beyond the
        // results.
        row("F21 does not exist", FullBench, nullptr, -1, Item::ItemF20 + 1, 0, "------");
        // This edit leaves the frame alone and puts an overflow into the analyzer for user
        // function index 3, which is F1 + 3. It runs before the frame is sent, so the result has
        // to outlast the frame's arrival.
        row("user function overflow", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &) {
                const GPowerAnalyzer::USER_FUNCTION_RESULT_TYPE overflow{GPowerAnalyzer::UserFunctionOverflow, 5.0f};
                GPowerAnalyzer::instance()->setUserFunctionResult(&overflow, 3);
            }, 0, Item::ItemF1 + 3, 0, "OF");
        row("no function", FullBench, nullptr, 0, Item::ItemNone, 0, "------");
        row("no channel", FullBench, nullptr, -1, Item::ItemUrms, 0, "------");
    }
    void valuesFollowFunctionGroups()
    {
        QFETCH(Configuration, variant);
        QFETCH(FrameEdit, edit);
        QFETCH(QString, lowFrequency);
        QFETCH(int, channel);
        QFETCH(int, function);
        QFETCH(int, order);
        QFETCH(QString, expected);
        // The setting is written before the frame goes out, so that the frame is handled and its
        // texts are made under the same rule.
        settings()->setValue("SYS/LowFrequency", lowFrequency);
        // η1 = ΣB's P over the motor power.
        GsysUserDefineCalculate::instance()->setEfficiencyNumer(0, NUMERATORS(19));
        sendFrame(variant, edit);
        // The text is checked twice: straight from the item view's model, and then read from the
        // master/slave table after the item has been placed there.
        QCOMPARE(model()->itemValueText(item(channel, function, order)), expected);
        placeProbeItem(item(channel, function, order));
        QCOMPARE(masterSlaveValue(), expected);
    }

    // The master/slave record carries each value cell's datum beside its
    // text: what the analyzer gave for the item, also when the text is a
    // mark, and 0 where the value is not read through the analyzer's items.
    void masterSlaveValueCarriesTheDatumRead_data()
    {
        QTest::addColumn<FrameEdit>("edit");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("value");
        QTest::newRow("reading") << FrameEdit(+[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.urms = 230.5f; })
                                 << 0 << int(Item::ItemUrms) << "230.500  V" << 230.5f;
        // A mark hides the number from the user but not from the record: the text is OL while the
        // value still carries 700.
        QTest::newRow("over range keeps the reading")
            << FrameEdit(+[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.elements[0].basic.urms = 700.0f; }) << 0
            << int(Item::ItemUrms) << "OL" << 700.0f;
        QTest::newRow("user function overflow keeps its value") << FrameEdit(+[](G_GLOBAL_DATA_TABLE_TYPE &) {
            const GPowerAnalyzer::USER_FUNCTION_RESULT_TYPE overflow{GPowerAnalyzer::UserFunctionOverflow, 5.0f};
            GPowerAnalyzer::instance()->setUserFunctionResult(&overflow, 3);
        }) << 0 << int(Item::ItemF1) + 3 << "OF" << 5.0f;
        // Deltas come from the group's record and not through the analyzer's items, so the text
        // shows 12.500 V while the number beside it stays 0.
        QTest::newRow("delta read from the group record")
            << FrameEdit(+[](G_GLOBAL_DATA_TABLE_TYPE &b) { b.wiringGroups[0].delta.deltaU1 = 12.5f; }) << 8
            << int(Item::ItemDeltaU1) << "12.500  V" << 0.0f;
    }
    void masterSlaveValueCarriesTheDatumRead()
    {
        QFETCH(FrameEdit, edit);
        QFETCH(int, channel);
        QFETCH(int, function);
        QFETCH(QString, text);
        QFETCH(float, value);
        sendFrame(FullBench, edit);
        placeProbeItem(item(channel, function));
        // Starting at -1 tells a 0 that was written from a variable that was left alone.
        float read = -1.0f;
        QCOMPARE(masterSlaveValue(&read), text);
        QCOMPARE(read, value);
        read = -1.0f;
        // A name cell has no number. It must still write 0, so that a caller reusing one variable
        // does not carry over the value of the cell before.
        QCOMPARE(m_masterSlave.cellData(ProbeRow, ProbeNameColumn, ProbePage, &read), masterSlaveName());
        QCOMPARE(read, 0.0f);
        // Cells outside the table read nothing.
        for (const QPoint &cell : {QPoint(8, 1), QPoint(0, -1), QPoint(0, 8)}) {
            read = -1.0f;
            QCOMPARE(m_masterSlave.cellData(cell.x(), cell.y(), ProbePage, &read), QString());
            QCOMPARE(read, 0.0f);
        }
        // Pages count from 0, so PageCount is the first number that is no longer a page.
        QCOMPARE(m_masterSlave.cellData(0, 1, MasterSlaveRecord::PageCount), QString());
    }

    // The tables keep their strings from frame to frame: an item's value
    // text leaves nothing of the text the string held before, for every item
    // code, channel and order, with readings, with no readings (NaN, over
    // range, low frequency as error) and in each configuration.
    void valueTextsLeaveNothingOfTheTextBefore_data()
    {
        QTest::addColumn<Configuration>("variant");
        QTest::addColumn<FrameEdit>("edit");
        QTest::addColumn<QString>("lowFrequency");
        QTest::newRow("readings") << FullBench << FrameEdit(nullptr) << "0";
        // Puts faults of several kinds into one frame: a voltage over range, frequencies of 0 and
        // NaN in calculated, harmonic, delta and sequence fields. The short marks they give are
        // the texts most likely to leave something of a longer one behind.
        QTest::newRow("no readings") << FullBench << FrameEdit(+[](G_GLOBAL_DATA_TABLE_TYPE &b) {
            for (ELEMENT_DATA_TYPE &element : b.elements) {
                element.basic.urms = 700.0f;
                element.basic.freqU = 0.0f;
                element.basic.freqI = 0.0f;
                element.basic.power[0].lambda = NaN;
                element.basic.power[0].phi = NaN;
                element.basic.cfU = NaN;
                element.basic.wp = NaN;
                element.harmonics.records[1].phi = NaN;
            }
            for (WIRING_GROUP_DATA_TYPE &group : b.wiringGroups) {
                group.basic.freqU = 0.0f;
                group.basic.power[0].lambda = NaN;
                group.delta.deltaP1 = NaN;
                group.sequence.posU = NaN;
            }
        }) << "error";
        QTest::newRow("motor card in slot 8") << MotorCardInSlot8 << FrameEdit(nullptr) << "0";
        QTest::newRow("without group B") << WithoutGroupB << FrameEdit(nullptr) << "error";
    }
    void valueTextsLeaveNothingOfTheTextBefore()
    {
        QFETCH(Configuration, variant);
        QFETCH(FrameEdit, edit);
        QFETCH(QString, lowFrequency);
        settings()->setValue("SYS/LowFrequency", lowFrequency);
        sendFrame(variant, edit);
        // Longer than the texts written over it, and ending in signs outside ASCII, so that a
        // remainder would be seen at the end or in the characters.
        const QString before = QStringLiteral("text before, longer than any value text: \u03a3\u03bc");
        // The analyzer warns of each item asked of a channel it has not, and the loop asks them all.
        struct QuietWarnings
        {
            // The handler is exchanged while the struct is made and put back by its destructor.
            // That also holds when a failed check returns from the middle of the loops.
            QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
            ~QuietWarnings() { qInstallMessageHandler(previous); }
        } quiet;
        // The loops start and end one step outside the valid codes and channels, so that the
        // refusals are written over the old text as well.
        for (int function = -1; function <= Item::ItemCount; ++function) {
            for (int channel = -2; channel <= NumericFormat::LastWiringChannel + 1; ++channel) {
                for (int order : {0, 1, 7, 501}) {
                    const GpckDataBasicItem::E_BasicItemInfo probe = item(channel, function, order);
                    QString kept = before;
                    // The copy still shares its characters with before. Reserving gives it a
                    // buffer of its own with the old text in it, which is the state a table's
                    // string is in when the next frame arrives.
                    kept.reserve(before.size());
                    NumericItemText::writeValueText(kept, probe);
                    // The reference is built in a new string, where there is no earlier text to
                    // remain.
                    const QString fresh = NumericItemText::valueText(probe);
                    QVERIFY2(kept == fresh, qPrintable(QStringLiteral("item %1, channel %2, order %3: %4 instead of %5")
                                                           .arg(function).arg(channel).arg(order).arg(kept, fresh)));
                }
            }
        }
        sendFrame(FullBench, nullptr);
    }

    // A copy with four elements fills record pages 0-3 and 8 as the master/
    // slave window does, hands the record over as bytes, and the other copy's
    // table shows the same texts the item view shows on those pages.
    void masterSlaveRecordCarriesTheItemViewsTexts()
    {
        ConfigTableBuilder four;
        for (int element = 0; element < 4; ++element)
            four.element(element, 1).trackRanges(element);
        HubFixture::sendConfig(four);
        MeasurementBlockBuilder frame;
        frame.fillFrame(0);
        for (int element = 0; element < 4; ++element)
            frame.rangeStatus(element, Volts300, Amps5);
        HubFixture::sendFrame(frame);
        // One page for each present element and one summary page: 4 + 1 = 5.
        const int pageCount = GPowerAnalyzer::instance()->getElementCount() + 1;
        QCOMPARE(pageCount, 5);
        // Each element's page its basic readings; the last page harmonics.
        const int functions[] = {Item::ItemUrms, Item::ItemIrms, Item::ItemP, Item::ItemS,
                                 Item::ItemQ,    Item::ItemLambda, Item::ItemPhi, Item::ItemFreqU};
        // The eight functions repeat in the four column pairs, since a pair is eight rows high. On
        // page 2, for instance, all 32 items belong to channel 2.
        for (int page : {0, 1, 2, 3}) {
            for (int cell = 0; cell < GcfgDataNumeric::ItemCellsPerPage; ++cell)
                placeProbeItem(item(page, functions[cell % 8]), page * GcfgDataNumeric::ItemCellsPerPage + cell);
        }
        // The summary page mixes elements and orders: cell 0 is element 1 with order 1, cell 5 is
        // element 2 with order 2, and cell 31 is element 4 with order 8.
        for (int cell = 0; cell < GcfgDataNumeric::ItemCellsPerPage; ++cell)
            placeProbeItem(item(cell % 4, Item::ItemUk, cell / 4 + 1),
                           MasterSlaveRecord::SummaryPage * GcfgDataNumeric::ItemCellsPerPage + cell);

        QList<int> pages;
        for (int page = 0; page < pageCount - 1; ++page)
            pages << page;
        // The summary page keeps its fixed place in the record, page 8, however few elements there
        // are. The pages between the last element's and this one are left out.
        pages << MasterSlaveRecord::SummaryPage;
        MASTER_SLAVE_DATA_S own;
        own.instanceNumber = 1;
        own.pageCount = pageCount;
        for (int page : pages) {
            for (int column = 0; column < MasterSlaveRecord::ColumnsPerPage; ++column) {
                for (int row = 0; row < MasterSlaveRecord::RowsPerPage; ++row) {
                    // A name and the value to its right share one cell index, and the arrays for
                    // names and values are separate. Hence the test for odd columns, which hold
                    // values.
                    const int cell = MasterSlaveRecord::cellIndex(page, column, row);
                    float value = 0.0f;
                    const QString text = m_masterSlave.cellData(row, column, page, &value);
                    if (column % 2) {
                        MasterSlaveRecord::setFieldText(own.valueTexts[cell], text);
                        own.values[cell] = value;
                    } else {
                        MasterSlaveRecord::setFieldText(own.nameTexts[cell], text);
                    }
                }
            }
        }
        MASTER_SLAVE_DATA_S received;
        // The record passes through its byte form, as it does on the way to another copy, and the
        // checks below read just what came out of it.
        QVERIFY(MasterSlaveRecord::fromBytes(MasterSlaveRecord::toBytes(own), &received));
        // A second model stands for the other copy. It has the received record to show, while
        // m_masterSlave reads this device's items.
        GlobalMasterSlaveModel other(3);
        other.setRecord(received);

        // Items 0 and 1: Urms and Irms of element 1, read as they were.
        const BASIC_RECORD_TYPE &basic = GPowerAnalyzer::instance()->elementObject(0)->data.basic;
        // Exact comparison is right here: the floats travel as bytes and are not turned into text
        // and back.
        QCOMPARE(received.values[0], basic.urms);
        QCOMPARE(received.values[1], basic.irms);
        // Were the two readings equal, an exchange of the two items would pass the checks above.
        QVERIFY(received.values[0] != received.values[1]);
        int valuesShown = 0;
        for (int button = 1; button <= pageCount; ++button) {
            other.setPage(button);
            // The buttons are consecutive while the record's pages are not: buttons 1 to 4 are
            // pages 0 to 3, and button 5 is the summary page.
            const int page = button == pageCount ? MasterSlaveRecord::SummaryPage : button - 1;
            QCOMPARE(other.currentPage(), page);
            // The item view counts the same pages from 1, so the summary page is 9 there. Its own
            // text for the cell is the reference.
            m_numeric->getItemPageInfo().currentPage = page + 1;
            for (int column = 0; column < MasterSlaveRecord::ColumnsPerPage; ++column) {
                for (int row = 0; row < MasterSlaveRecord::RowsPerPage; ++row) {
                    const QString shown = other.data(other.index(row, column)).toString();
                    QCOMPARE(shown, model()->cellText(row, column));
                    if (column % 2 && GmodelDataNumeric::valueStateOfText(shown) == GmodelDataNumeric::NormalValue)
                        ++valuesShown;
                }
            }
        }
        // Equal dashes on both sides would pass too. Of the 5 * 32 = 160 value cells more than 100
        // must hold a real value, so that the comparison means something.
        QVERIFY2(valuesShown > 100, qPrintable(QString::number(valuesShown)));
        // The items live in the numeric model, which all tests share, so those placed here are
        // taken back.
        for (int index = 0; index < GcfgDataNumeric::Item32Count; ++index)
            m_numeric->resetItem32(index);
        sendFrame(FullBench, nullptr);
    }

    // The master/slave delegate paints as the item view's, but a name cell
    // keeps its plain picture when selected: names black, values white.
    void masterSlaveCellsPaintAsTheItemViewsWithoutSelection()
    {
        MASTER_SLAVE_DATA_S record;
        MasterSlaveRecord::setFieldText(record.nameTexts[0], QStringLiteral("Urms1"));
        MasterSlaveRecord::setFieldText(record.valueTexts[0], QStringLiteral("230.500  V"));
        m_masterSlave.setRecord(record);
        m_masterSlave.setPage(1);
        GdelegateMasterSlave masterSlave;
        GdelegateDataNumeric itemView;
        const auto paint = [this](const QAbstractItemDelegate &delegate, int column, bool selected) {
            QImage image(200, 60, QImage::Format_ARGB32);
            // A new image holds undefined pixels. Without the fill, two equal paintings could
            // differ wherever the delegate does not draw.
            image.fill(Qt::transparent);
            QStyleOptionViewItem option;
            option.rect = image.rect();
            option.state = selected ? QStyle::State_Selected : QStyle::State_None;
            QPainter painter(&image);
            delegate.paint(&painter, option, m_masterSlave.index(0, column));
            return image;
        };
        QCOMPARE(paint(masterSlave, 0, true), paint(masterSlave, 0, false));
        // Shows that the selection does change the item view's picture, so that the equality
        // before it is not just a state nobody looks at.
        QVERIFY(paint(itemView, 0, true) != paint(itemView, 0, false));
        QCOMPARE(paint(masterSlave, 0, false), paint(itemView, 0, false));
        QCOMPARE(paint(masterSlave, 1, true), paint(itemView, 1, true));

        QPicture picture;
        {
            // The painter has to end before the picture is played back, which is what the inner
            // block is for.
            QPainter painter(&picture);
            for (int column : {0, 1}) {
                QStyleOptionViewItem option;
                // The two cells lie side by side, names from x = 0 and values from x = 200, so a
                // text's position tells which cell it was drawn in.
                option.rect = QRect(column * 200, 0, 200, 60);
                option.state = QStyle::State_Selected;
                masterSlave.paint(&painter, option, m_masterSlave.index(0, column));
            }
        }
        const auto device = RecordingPaintDevice::play(picture, QSize(400, 60));
        const RecordingPaintDevice::DrawnText *name = device->find(QStringLiteral("Urms1"));
        const RecordingPaintDevice::DrawnText *value = device->find(QStringLiteral("230.500  V"));
        QVERIFY(name && value);
        QCOMPARE(name->color.rgba(), QColor(Qt::black).rgba());
        QCOMPARE(value->color.rgba(), QColor(Qt::white).rgba());
        QVERIFY(value->position.x() > 200);
        // The table is shared with the other tests and gets back an empty record.
        m_masterSlave.setRecord(MASTER_SLAVE_DATA_S());
    }

    void valueStateByFirstMark_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::newRow("value") << "230.500  V" << 0;
        QTest::newRow("error") << "Error" << 1;
        QTest::newRow("dashes") << "------" << 2;
        QTest::newRow("overflow") << "OF" << 3;
        QTest::newRow("over range") << "OL" << 4;
        // The marks are tried in a fixed order and not by their place in the text. Dashes come
        // before over range, so this text is state 2 although it begins with OL.
        QTest::newRow("dashes before over range") << "OL------" << 2;
    }
    void valueStateByFirstMark()
    {
        QFETCH(QString, text);
        QFETCH(int, state);
        QCOMPARE(GmodelDataNumeric::valueStateOfText(text), state);
    }

    // The trend display asks this window whether a trend's item has a value.
    void trendAsksTheWindowWhetherAnItemHasAValue()
    {
        // Trend 0 is set to channel 0 and Urms before loadSettings() reads the settings.
        settings()->setValue(TrendKeys::perTrend(TrendKeys::ChannelIndex, 0), 0);
        settings()->setValue(TrendKeys::perTrend(TrendKeys::ObjectIndex, 0), int(GcfgDataTrend::FunctionUrms));
        GcfgDataTrend trend;
        trend.loadSettings();
        QVERIFY(trend.isItemValueValid(0));
        // The trend object is not loaded again. Its answer must change with the frame alone, since
        // it asks for the present value.
        sendFrame(FullBench, [](G_GLOBAL_DATA_TABLE_TYPE &block) { block.elements[0].basic.urms = NaN; });
        QVERIFY(!trend.isItemValueValid(0));
    }

    void cellsShowTheItemsOfTheCurrentPage()
    {
        m_numeric->getItemPageInfo().currentPage = 2;
        // Page 2 starts at item 32. Column 5 lies in the third pair, two full pairs of eight
        // further on, so the item is 32 + 2 * 8 + 3 = 51.
        QCOMPARE(model()->cellItemIndex(3, 5), 51);
        m_numeric->setSelectItem(1);
        const int saved = m_numeric->getItem32Function(51);
        m_numeric->getItemPageInfo().currentPage = 2;
        QCOMPARE(model()->rowCount(), 8);
        QCOMPARE(model()->columnCount(), 8);
        QCOMPARE(model()->cellText(3, 4), GmodelDataNumeric::labelText(m_numeric->getItem32(51)));
        QCOMPARE(model()->cellText(3, 5), model()->itemValueText(m_numeric->getItem32(51)));
        // Building the texts only reads the items; the function stored in item 51 has to be the
        // one from before.
        QCOMPARE(m_numeric->getItem32Function(51), saved);
        // A page beyond the items reads none of them.
        m_numeric->getItemPageInfo().currentPage = 10;
        // An index of -1 stands for no item. The value cell then shows dashes and the name cell
        // stays empty.
        QCOMPARE(model()->cellItemIndex(0, 0), -1);
        QCOMPARE(model()->cellText(0, 1), QString("------"));
        QCOMPARE(model()->cellText(0, 0), QString());
    }

    void cellTextFitsTheCellLessItsMargins()
    {
        const QRect inner = NumericCellPainter::insetRect(QRect(0, 0, 300, 50), 5, 5, 5, 5);
        // The margins are percentages of the cell: 5 % of 300 is 15 on each side, which leaves
        // 270, and 5 % of 50 is cut to 2 above and below, which leaves 46.
        QCOMPARE(inner, QRect(15, 2, 270, 46));
        QCOMPARE(GdelegateDataNumeric::textPixelSize(inner.width(), inner.height()), 15);
        // The same height with less width gives a smaller text, 25 pixels at a width of 160 and 22
        // at 100. Width therefore counts as well as height.
        QCOMPARE(GdelegateDataNumeric::textPixelSize(160, 100), 25);
        QCOMPARE(GdelegateDataNumeric::textPixelSize(100, 100), 22);
    }

    void cellPicturesExistInTheResourceFile()
    {
        QStringList paths;
        for (const QString &path : NumericTables::masterSlaveItemImages)
            paths << path;
        for (const QString &path : NumericTables::numericAllTitleImages)
            paths << path;
        for (const QString &path : NumericTables::harmonicDoubleTitleImages)
            paths << path;
        for (const QString &path : NumericTables::harmonicStdTitleImages)
            paths << path;
        // Counting the paths first keeps an emptied table from passing the loop below without a
        // single check.
        QCOMPARE(paths.size(), 16);
        for (const QString &path : paths)
            QVERIFY2(!QPixmap(path).isNull(), qPrintable(path));
        QCOMPARE(NumericTables::numericItemImages, NumericTables::masterSlaveItemImages);
        QCOMPARE(NumericTables::harmonicSingleTitleImages, NumericTables::harmonicDoubleTitleImages);
        // Position 3 here and position 0 there name one picture, so a change to either table has
        // to keep the two in step.
        QCOMPARE(NumericTables::harmonicDoubleTitleImages[3], NumericTables::numericAllTitleImages[0]);
    }

    void eachDelegateChoosesItsPicture_data()
    {
        QTest::addColumn<QString>("delegate");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("picture");

        QTest::newRow("item name") << "item" << 0 << 0 << false << ":/numeric/itemNormal.png";
        QTest::newRow("item name selected") << "item" << 0 << 0 << true << ":/numeric/itemToggle.png";
        // Even columns hold names and odd ones values. Column 9 is a value column, and its picture
        // does not change with the selection.
        QTest::newRow("item value selected") << "item" << 0 << 9 << true << ":/numeric/itemValue.png";
        QTest::newRow("master/slave name selected") << "masterSlave" << 0 << 8 << true << ":/numeric/itemNormal.png";
        QTest::newRow("master/slave value") << "masterSlave" << 0 << 3 << false << ":/numeric/itemValue.png";
        QTest::newRow("all-items title") << "all" << 0 << 0 << false << ":/numeric/all_littleTitle.png";
        QTest::newRow("all-items value") << "all" << 0 << 4 << false << ":/numeric/all_valueTitle.png";
        QTest::newRow("all-items selected") << "all" << 0 << 0 << true << ":/numeric/double_littleToggleTitle.png";
        // These two rows are selected and unselected just to fill the column: the function behind
        // them is given the column alone.
        QTest::newRow("page 3/5 title") << "all35" << 0 << 0 << true << ":/numeric/all_page3Title.png";
        QTest::newRow("page 3/5 value") << "all35" << 0 << 2 << false << ":/numeric/all_page3Value.png";
        // In the lists the row decides first. Row 0 is the title and keeps its picture when
        // selected; below it, the order columns change with the selection and the value columns do
        // not.
        QTest::newRow("list title row") << "harmonic" << 0 << 0 << true << ":/numeric/all_bigTitle.png";
        QTest::newRow("list order") << "harmonic" << 2 << 3 << false << ":/numeric/double_littleTitle.png";
        QTest::newRow("list order selected") << "harmonic" << 2 << 3 << true
                                             << ":/numeric/double_littleToggleTitle.png";
        QTest::newRow("list value") << "harmonic" << 2 << 5 << true << ":/numeric/double_valueTitle.png";
        QTest::newRow("standard name") << "std" << 1 << 0 << false << ":/numeric/std_TitleTitle.png";
        QTest::newRow("standard name selected") << "std" << 1 << 2 << true << ":/numeric/std_TitleToggleTitle.png";
        QTest::newRow("standard value") << "std" << 1 << 1 << true << ":/numeric/std_value.png";
    }
    void eachDelegateChoosesItsPicture()
    {
        QFETCH(QString, delegate);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, selected);
        QFETCH(QString, picture);
        using namespace NumericTables;
        QString chosen;
        // The delegate's function gives a position, and the table gives the path for it. The two
        // are checked together because a position has a meaning only in its own table. A name not
        // listed falls to the standard list at the end.
        if (delegate == "item")
            chosen = numericItemImages[std::size_t(numericItemImageIndex(column, selected))];
        else if (delegate == "masterSlave")
            chosen = masterSlaveItemImages[std::size_t(masterSlaveImageIndex(column))];
        else if (delegate == "all")
            chosen = numericAllTitleImages[std::size_t(numericAllImageIndex(column, selected))];
        else if (delegate == "all35")
            chosen = numericAllTitleImages[std::size_t(numericAllPage35ImageIndex(column))];
        else if (delegate == "harmonic")
            chosen = harmonicDoubleTitleImages[std::size_t(harmonicListImageIndex(row, column, selected))];
        else
            chosen = harmonicStdTitleImages[std::size_t(harmonicStdImageIndex(column, selected))];
        QCOMPARE(chosen, picture);
    }

    void itemRowsNameTheirFunctions()
    {
        // Code 0 marks a row without an item and becomes an empty name. It stays in the joined
        // text as a bare comma, so the position of the gaps is compared too.
        const auto names = [](const auto &codes) {
            QStringList list;
            for (int code : codes)
                list << (code ? GpckDataBasicItem::instance()->itemName(code) : QString());
            return list.join(QLatin1Char(','));
        };
        QCOMPARE(names(NumericTables::numericAllPage1Items), QString("Urms,Irms,P,Q,S,λ,φ,FreqU,FreqI,CfU,CfI"));
        QCOMPARE(names(NumericTables::numericAllPage2Items),
                 QString("Umn,Urmn,Udc,Uac,U+peak,U-peak,Imn,Irmn,Idc,Iac,I+peak,I-peak,Pc"));
        QCOMPARE(names(NumericTables::harmonicStdPageItems),
                 QString(",,,Urms,Irms,P,S,Q,λ,φ,,Uthd,Ithd,Pthd,Uthf,Ithf,Utif,Itif,K-factor"));
        QCOMPARE(NumericTables::harmonicStdRowItem(10), 0);
        // The standard list has 19 entries, numbered 0 to 18. Row 10 is the gap between φ and
        // Uthd, and row 19 is the first one past the end; both must give 0.
        QCOMPARE(NumericTables::harmonicStdRowItem(19), 0);
    }

    void pageButtonsFollowPresentElements_data()
    {
        QTest::addColumn<int>("elements");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("page");
        QTest::newRow("first of three") << 3 << 1 << 1;
        // With n elements, buttons 1 to n are the element pages and button n + 1 is page 9. For
        // three elements, button 4 leads to page 9 and not to page 4.
        QTest::newRow("last of three is page 9") << 3 << 4 << 9;
        QTest::newRow("last of eight is page 9") << 8 << 9 << 9;
        QTest::newRow("one element") << 1 << 2 << 9;
    }
    void pageButtonsFollowPresentElements()
    {
        QFETCH(int, elements);
        QFETCH(int, button);
        QFETCH(int, page);
        QCOMPARE(WinNumeric_itemNum::itemPageOfButton(button, elements), page);
        // The two functions must undo each other for each page that has a button.
        QCOMPARE(WinNumeric_itemNum::buttonOfItemPage(page, elements), button);
        QVERIFY(WinNumeric_itemNum::hasButton(page, elements));
    }

    void threeElementsGiveFourButtonsAndTheirItems()
    {
        ConfigTableBuilder three;
        for (int element = 0; element < 3; ++element)
            three.element(element, 1);
        HubFixture::sendConfig(three);
        WinNumeric_itemNum *page = m_window->itemPage();
        // The count follows the configuration at once, before the page is shown: three elements
        // and the summary page.
        QCOMPARE(page->itemPageCount(), 4);
        QCOMPARE(m_numeric->getItemPageInfo().itemCount, 112);
        // Shown, the page makes its bar again for the elements now present.
        m_window->show();
        QCOMPARE(page->pageBar()->tabCount(), 4);
        QCOMPARE(m_numeric->getItemPageInfo().pageCount, 4);

        // A page stored while more elements were present has no button: page 1 shows.
        for (int stored : {5, 0, -2, 12}) {
            // Page 9 is chosen first, so that falling back to page 1 is a change to be seen and
            // not what was there already.
            page->itemPageChanged(9);
            QCOMPARE(page->currentItemPage(), 9);
            QCOMPARE(page->pageBar()->tabbarIndex(), 4);
            // With three elements the pages that have a button are 1, 2, 3 and 9. A stored 5 is an
            // absent element's page, and the other numbers are no pages at all. The page, the
            // numeric model and the bar must all end on 1.
            page->itemPageChanged(stored);
            QCOMPARE(page->currentItemPage(), 1);
            QCOMPARE(m_numeric->getItemPageInfo().currentPage, 1);
            QCOMPARE(page->pageBar()->tabbarIndex(), 1);
        }
        // The same rule has to hold when the change comes from the numeric model instead of the
        // page.
        m_numeric->slotNumItemPageChange(7);
        QCOMPARE(page->currentItemPage(), 1);
        QCOMPARE(m_numeric->getItemPageInfo().currentPage, 1);
    }

    // QtTest calls this after each test function, also after a failed one, so a window shown by
    // one test is not open in the next.
    void cleanup() { m_window->hide(); }

    // The table builds its texts once for each change and repaints copies of
    // them: a new frame, and an item changed between frames, show at the next
    // repaint, and nothing of the texts before stays.
    void repaintShowsTheLatestFrameAndItems()
    {
        m_window->resize(1280, 800);
        QWidget *cells = m_window->itemPage()->table()->viewport();
        // Draws the viewport into a recording device and returns the texts that were really
        // painted, which the model's own answers could not show.
        const auto drawn = [cells] {
            RecordingPaintDevice device(cells->size());
            device.record(cells);
            return device.textList();
        };
        // Item 0 is the first pair of the first row: its name is in column 0 and its value in
        // column 1.
        placeProbeItem(item(0, Item::ItemUrms), 0);
        const QString first = model()->cellText(0, 1);
        QVERIFY(drawn().contains(first));

        sendFrame(FullBench, [](G_GLOBAL_DATA_TABLE_TYPE &block) { block.elements[0].basic.urms = 123.25f; });
        const QString second = model()->cellText(0, 1);
        // Were the two texts the same, the checks for the new one and against the old one could
        // not both mean something.
        QVERIFY2(second != first, qPrintable(second));
        QVERIFY(drawn().contains(second));
        QVERIFY(!drawn().contains(first));

        // No frame follows this change. The repaint must notice the new item by itself and draw
        // both its name and its value.
        placeProbeItem(item(0, Item::ItemIrms), 0);
        const QStringList shown = drawn();
        QVERIFY(shown.contains(model()->cellText(0, 0)));
        QVERIFY(shown.contains(model()->cellText(0, 1)));
        QVERIFY(!shown.contains(second));
        m_numeric->resetItem32(0);
    }

    // A frame repaints the cells alone: the page, its page bar and what lies
    // beneath stay as they are, and the viewport's strip beyond the cells
    // keeps the page's colour.
    // A frame draws again only the cells whose texts it changed; the page
    // around the table and the cells that stood still keep their pixels.
    void frameRepaintsTheChangedCellsAlone()
    {
        QTableView *table = showItemTable();
        QVERIFY(table);
        QWidget *cells = table->viewport();
        // Watches the viewport, because a table view paints its cells there; the page's own paints
        // are counted separately.
        PaintedRegion painted(cells);
        EventCounter pagePaints(QEvent::Paint, m_window->itemPage());
        // The paint of the window's showing first.
        QTRY_VERIFY(pagePaints.count() > 0);
        QTRY_VERIFY(painted.count() > 0);
        // Lets paints that are still waiting run now. One arriving later would be taken for the
        // frame's.
        QCoreApplication::processEvents();
        const long pagesBefore = pagePaints.count();

        // Must be taken before the frame is sent, as the model answers with the newest values.
        const QStringList textsBefore = cellTexts();
        sendFrame(FullBench, [](G_GLOBAL_DATA_TABLE_TYPE &block) { block.elements[0].basic.urms = 123.456f; });
        // Cleared directly before repaintValues(), so the region holds what that call asked for
        // and nothing earlier.
        painted.clear();
        m_window->repaintValues();
        // The repaint is delivered by the event loop, so the test has to wait for it instead of
        // looking at once.
        QTRY_VERIFY(painted.count() > 0);
        QCOMPARE(pagePaints.count(), pagesBefore);
        const QRegion changed = changedCells(table, textsBefore);
        // Two empty regions would also be equal; this makes sure the frame changed at least one
        // text.
        QVERIFY(!changed.isEmpty());
        QCOMPARE(painted.region(), changed);
        // What the screen shows after drawing those cells alone is what
        // drawing the whole table gives.
        QCOMPARE(onScreen(cells), cells->grab().toImage().convertToFormat(QImage::Format_RGB32));

        // Nothing new: nothing drawn.
        painted.clear();
        m_window->repaintValues();
        // Nothing is expected to come, so there is nothing to wait for: the events are run once
        // and the count must still be 0.
        QCoreApplication::processEvents();
        QCOMPARE(painted.count(), 0L);

        const int lastColumn = model()->columnCount() - 1;
        // The right edge of the last column. When the viewport is wider than its columns together,
        // a strip remains behind them, and its colour is checked just in that case.
        const int cellsRight = table->columnViewportPosition(lastColumn) + table->columnWidth(lastColumn);
        const QImage grabbed = cells->grab().toImage();
        if (cellsRight < cells->width())
            QCOMPARE(QColor(grabbed.pixel(cells->width() - 1, 1)), QColor(0xb9, 0xd4, 0xdf));
    }

    // Frames that change the same cells again repaint those cells where they
    // lie now: after the window was resized the cells are asked for at their
    // new places, and the screen shows what drawing the whole table gives.
    void framesChangingTheSameCellsRepaintThemWhereTheyLie()
    {
        QTableView *table = showItemTable();
        QVERIFY(table);
        QWidget *cells = table->viewport();
        PaintedRegion painted(cells);
        QTRY_VERIFY(painted.count() > 0);
        struct Step
        {
            QSize windowSize;
            FrameEdit edit;
        };
        // The first three steps change the same value at one size, so the same cells are asked for
        // again. The fourth changes the size before its frame, and the fifth repeats at the new
        // size.
        const Step steps[] = {
            {{1280, 800}, [](G_GLOBAL_DATA_TABLE_TYPE &block) { block.elements[0].basic.urms = 123.456f; }},
            {{1280, 800}, [](G_GLOBAL_DATA_TABLE_TYPE &block) { block.elements[0].basic.urms = 234.567f; }},
            {{1280, 800}, [](G_GLOBAL_DATA_TABLE_TYPE &block) { block.elements[0].basic.urms = 345.678f; }},
            {{900, 500}, [](G_GLOBAL_DATA_TABLE_TYPE &block) { block.elements[0].basic.urms = 456.789f; }},
            {{900, 500}, [](G_GLOBAL_DATA_TABLE_TYPE &block) { block.elements[0].basic.urms = 567.891f; }},
        };
        for (const Step &step : steps) {
            // The first step already finds the size set by showItemTable() and goes on without a
            // wait that would have no paint to end it.
            if (m_window->size() != step.windowSize) {
                painted.clear();
                m_window->resize(step.windowSize);
                // Waits until the paints since the resize cover the whole viewport, however many
                // events they come in. Only then is the new layout on the screen and the next
                // region the frame's own.
                QTRY_VERIFY(QRegion(cells->rect()).subtracted(painted.region()).isEmpty());
                QCoreApplication::processEvents();
            }
            const QStringList textsBefore = cellTexts();
            sendFrame(FullBench, step.edit);
            painted.clear();
            m_window->repaintValues();
            // Worked out from the layout after the resize. Cell areas kept from before it would
            // not match the region that was painted.
            const QRegion changed = changedCells(table, textsBefore);
            QVERIFY(!changed.isEmpty());
            QTRY_VERIFY(painted.count() > 0);
            QCOMPARE(painted.region(), changed);
            QCOMPARE(onScreen(cells), cells->grab().toImage().convertToFormat(QImage::Format_RGB32));
        }
    }

    // Drawn with the program's fonts, every name and value lies inside its
    // cell less the cell's margins, at the sizes the window takes.
    void cellTextsStayInsideTheirMargins_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::newRow("full screen") << QSize(1280, 800);
        QTest::newRow("quarter of the launcher's grid") << QSize(800, 400);
    }
    void cellTextsStayInsideTheirMargins()
    {
        QFETCH(QSize, windowSize);
        // A sign and seven digits make one of the wider value texts, which is the hard case for
        // the margins.
        sendFrame(FullBench, [](G_GLOBAL_DATA_TABLE_TYPE &block) { block.elements[0].basic.urms = -288.8888f; });
        m_window->resize(windowSize);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTableView *table = m_window->itemPage()->table();
        RecordingPaintDevice device(table->viewport()->size());
        device.record(table->viewport());
        // The margins are the current page's own percentages, the same kind of numbers that
        // insetRect() is given in the margin test above.
        const NumericPageInfo &page = m_numeric->getCurrentPageInfo();
        // Without a recorded text the loop would run through nothing and the test would pass.
        QVERIFY(!device.texts().isEmpty());
        for (const RecordingPaintDevice::DrawnText &text : device.texts()) {
            // The cell is found from where the text was drawn, so a text that lands beyond the
            // table fails here by its own name.
            const QModelIndex cell = table->indexAt(text.position.toPoint());
            QVERIFY2(cell.isValid(), qPrintable(text.text));
            const QRect inner = NumericCellPainter::insetRect(table->visualRect(cell), page.marginLeft, page.marginTop,
                                                              page.marginRight, page.marginBottom);
            QVERIFY2(QRectF(inner).contains(text.box),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 outside %6,%7 %8x%9")
                                    .arg(text.text)
                                    .arg(text.box.x())
                                    .arg(text.box.y())
                                    .arg(text.box.width())
                                    .arg(text.box.height())
                                    .arg(inner.x())
                                    .arg(inner.y())
                                    .arg(inner.width())
                                    .arg(inner.height())));
        }
    }

    void pressedCellSelectsItsItem()
    {
        WinNumeric_itemNum *page = m_window->itemPage();
        m_window->resize(800, 400);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTableView *table = page->table();
        const QRect cell = table->visualRect(page->model()->index(2, 4));
        QTest::mousePress(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        // Column 4 begins the third pair, so the cell is item 2 * 8 + 2 = 18 of the page, and
        // selections count from 1: 19.
        QCOMPARE(m_numeric->getSelectItem(), 19);
        QCOMPARE(table->currentIndex(), page->model()->index(2, 4));
        m_numeric->setSelectItem(10);
        // The other direction: selection 10 is item 9 of the page, the second row of the second
        // pair, and the table has to follow to row 1, column 2.
        QCOMPARE(table->currentIndex(), page->model()->index(1, 2));
    }

    void queriesAskForWhatThePageShows_data()
    {
        QTest::addColumn<QList<int>>("functions");
        QTest::addColumn<QList<int>>("orders");
        QTest::addColumn<QString>("query");
        // The two basic queries open each expected request, whatever items the page shows.
        const QString basic = QStringLiteral(":BASical:DATA?\nSIGMa:BASical:DATA?\n");
        QTest::newRow("basic values only") << QList<int>{Item::ItemUrms} << QList<int>{0} << basic;
        // Voltage and current of order 3 come with one answer, so the order is asked for once. The
        // empty items before them add nothing.
        QTest::newRow("one order asked once")
            << QList<int>{Item::ItemNone, Item::ItemNone, Item::ItemNone, Item::ItemNone, Item::ItemUk,
                          Item::ItemIk}
            << QList<int>{0, 0, 0, 0, 3, 3} << basic + ":HARMonics:DATA? 3,1\n";
        // Orders follow their first appearance and are not sorted: 7 stands before 0, and the
        // second 7 is left out.
        QTest::newRow("orders in item order")
            << QList<int>{Item::ItemPk, Item::ItemUk, Item::ItemPk} << QList<int>{7, 0, 7}
            << basic + ":HARMonics:DATA? 7,1\n:HARMonics:DATA? 0,1\n";
        QTest::newRow("distortion once")
            << QList<int>{Item::ItemUthd, Item::ItemKfactor} << QList<int>{0, 0} << basic + ":HARMonics:INFO?\n";
        // Three items from the vector block add its queries once. That group brings the basic
        // queries again and order 1, before the vector query itself.
        QTest::newRow("sequence asks the vector block")
            << QList<int>{Item::ItemPosU, Item::ItemDeltaU1, Item::ItemPhiUiUj} << QList<int>{0, 0, 0}
            << basic + ":BASical:DATA?\nSIGMa:BASical:DATA?\n:HARMonics:DATA? 1,1\n:VECT:DATA?\n";
    }
    void queriesAskForWhatThePageShows()
    {
        QFETCH(QList<int>, functions);
        QFETCH(QList<int>, orders);
        QFETCH(QString, query);
        WinNumeric_itemNum *page = m_window->itemPage();
        page->itemPageChanged(1);
        // All 32 items of the page are written, since one left from another test could add a query
        // of its own. Those beyond the row's list become Urms, which needs no more than the basic
        // queries.
        for (int cell = 0; cell < GcfgDataNumeric::ItemCellsPerPage; ++cell) {
            m_numeric->setSelectItem(cell + 1);
            // Keeps the position inside the lists for cells beyond them; the value found there is
            // then not used.
            const int at = int(cell < functions.size() ? cell : 0);
            m_numeric->setCurItemFunction(cell < functions.size() ? functions.at(at) : int(Item::ItemUrms));
            m_numeric->setCurItemOrder(cell < functions.size() ? orders.at(at) : 0);
        }
        QCOMPARE(page->dataRequestCommand(), query);
    }
};

// Makes the application object that widgets need and runs the private slots as tests. The moc file
// below belongs to the class defined in this source.
QTEST_MAIN(TestNumericItemView)
#include "tst_numericitemview.moc"
