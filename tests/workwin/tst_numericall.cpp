// The all-items tables of the numeric window: headers, labels and cell texts
// of every page model on analyzers filled through the data hub as the session
// fills it, the device models' own pages, and the two cell delegates.
#include "CurrentModelName.h"
#include "GdelegateDataNumericAll.h"
#include "GdelegateDataNumericAllpage35.h"
#include "GmodelDataNumericAll_page1.h"
#include "GmodelDataNumericAll_page2.h"
#include "GmodelDataNumericAll_page4.h"
#include "GmodelDataNumericAll_page5.h"
#include "GmodelDataNumericAll_page6.h"
#include "GmodelDataNumericAll_page7.h"
#include "GmodelDataNumericAll_page8.h"
#include "NumericAllCellImage.h"
#include "NumericWindowFixture.h"
#include "RecordingPaintDevice.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace NumericBench;

namespace {

// The records are numbered 0 to 50. Order index 501, the total, is read from record 50, the last
// one sent, while order 60 lies past the end and gives dashes, so the page 5 cases with those
// orders depend on this count.
constexpr quint32 RecordsSent = 51;

// Element numbers in these comments count from 1, as the headers do, while configuration() counts
// from 0: Elements124 becomes {0, 1, 3}. A new value needs its own branches there, or it ends up
// with elements 1 to 3 and no group.
enum Configuration {
    // Eight elements: ΣA 3P4W of 1-3 (delta type 4), ΣB 3P3W(3V3A) of 4-6
    // (type 3), ΣC 1P3W of 7-8 (type 1).
    FullBench,
    // Elements 1, 2 and 4, no group: ΣA is possible but absent.
    Elements124,
    // Elements 1 and 2 in a 1P3W ΣA.
    PairIn1P3W,
    // Element 1 alone: no group possible.
    SingleElement,
    // Elements 1 to 3 in ΣA (3P4W) and nothing else.
    ThreeInSigmaA,
};

// The values index m_models, whose size is Page8 + 1. Page8 has to stay last, or the array is too
// short for a value placed behind it.
enum Page { Page1, Page2, Page4Left, Page4Right, Page4Sequence, Page5, Page6, Page7, Page8 };

const float NaN = std::numeric_limits<float>::quiet_NaN();
// An invalid variant and an empty string both turn into empty text through toString(). This marker
// keeps them apart, so that a case can tell no answer from an empty answer.
const QString Invalid = QStringLiteral("<invalid>");

ConfigTableBuilder configuration(Configuration variant)
{
    ConfigTableBuilder config;
    const QList<int> elements = variant == FullBench       ? QList<int>{0, 1, 2, 3, 4, 5, 6, 7}
                                : variant == Elements124   ? QList<int>{0, 1, 3}
                                : variant == PairIn1P3W    ? QList<int>{0, 1}
                                : variant == SingleElement ? QList<int>{0}
                                                           : QList<int>{0, 1, 2};
    for (int element : elements)
        config.element(element, 1).trackRanges(element);
    // Elements124 and SingleElement reach the default branch and stay without a group. For
    // Elements124 that is the point: ΣA is possible with three elements, and its header must then
    // say "None".
    switch (variant) {
    case FullBench:
        addBenchGroups(config);
        break;
    case PairIn1P3W:
        config.wiringGroup(0, Wiring1P3W, {0, 1}, DeltaDifference);
        break;
    case ThreeInSigmaA:
        config.wiringGroup(0, Wiring3P4W, {0, 1, 2}, Delta3P4W);
        break;
    default:
        break;
    }
    config.crestFactor(6.0f).harmonicOrders(0, GlobalData::MaxHarmonicOrder);
    return config;
}

QString variantText(const QVariant &value)
{
    return value.isValid() ? value.toString() : Invalid;
}

} // namespace

// QtTest carries column values by their metatype, so addColumn() and QFETCH need these
// declarations before their first use. The macro has to stand at global scope, which is why it
// follows the unnamed namespace instead of sitting beside the enums.
Q_DECLARE_METATYPE(Configuration)
Q_DECLARE_METATYPE(Page)

class TestNumericAll : public QObject, private NumericWindowFixture
{
    Q_OBJECT

private:
    // Indexed by Page, filled in initTestCase() and shared by the test functions. A model
    // therefore lives through many configurations, and load() has to bring it up to date before a
    // case reads it.
    std::unique_ptr<QAbstractTableModel> m_models[Page8 + 1];

    QAbstractTableModel *model(Page page) { return m_models[page].get(); }

    // The frame of a configuration as the hub receives it, then the numeric
    // model's element lists and the page-4 column maps as the page builds them.
    void load(Configuration variant, FrameEdit edit)
    {
        // A new frame is built for each load, so what one case edits cannot reach the next one.
        MeasurementBlockBuilder frame = benchFrame(RecordsSent);
        // A null edit means the unchanged bench frame. The edit works on the block itself and must
        // run before the send, or the analyzer would not see it.
        if (edit)
            edit(frame.block());
        sendToAnalyzer(configuration(variant), frame);
        // These calls follow the send, and the column maps below follow them: made earlier, the
        // lists and maps would still describe the elements and groups of the previous case.
        m_numeric->slotGetElementCount();
        m_numeric->slotGetavailableElement();
        // The cast is not checked at run time. It holds because initTestCase() puts page 4 models
        // into these three slots, so another kind of model must not be stored there.
        for (Page page : {Page4Left, Page4Right, Page4Sequence})
            static_cast<NumericAllWiringModel *>(model(page))->initWiring();
    }

    // What the view shows: its header first, then the cell.
    QString cell(Page page, int row, int column)
    {
        QAbstractTableModel *table = model(page);
        // The returned header is dropped. The call is made for the state it leaves behind, since a
        // view asks for headers before cells and the cell texts should be read in that same state.
        table->headerData(0, Qt::Horizontal, Qt::DisplayRole);
        return variantText(table->data(table->index(row, column), Qt::DisplayRole));
    }

    // currentModelName() yields a reference, so this assignment changes the device for whatever
    // reads the name afterwards. It stays in force until the next call, and init() uses the empty
    // form to return to the default model.
    void setDevice(const QString &device) { currentModelName() = device.isEmpty() ? QString(DefaultModelName) : device; }

private slots:
    void initTestCase()
    {
        // The fixture comes up first, because the models are created in the environment it
        // prepares, and cleanupTestCase() takes things down in the opposite order.
        setUpNumericWindow();
        m_models[Page1].reset(new GmodelDataNumericAll_page1);
        m_models[Page2].reset(new GmodelDataNumericAll_page2);
        m_models[Page4Left].reset(new GmodelDataNumericAll_page4Left);
        m_models[Page4Right].reset(new GmodelDataNumericAll_page4Right);
        m_models[Page4Sequence].reset(new GmodelDataNumericAll_page4RightPN);
        m_models[Page5].reset(new GmodelDataNumericAll_page5);
        m_models[Page6].reset(new GmodelDataNumericAll_page6);
        m_models[Page7].reset(new GmodelDataNumericAll_page7);
        m_models[Page8].reset(new GmodelDataNumericAll_page8);
    }

    // QtTest runs this before each test function and before each data row, so a row that changes
    // the device, the order or the low-frequency setting need not put them back.
    void init()
    {
        m_env->settings()->setValue("SYS/PRESOLUTION", 6);
        m_env->settings()->setValue("GUI/Measure/Degree", 180);
        m_env->settings()->setValue("SYS/LowFrequency", "0");
        m_env->settings()->setValue("SYS/UPDATERATE", 500);
        setDevice(QString());
        // The same order as the default in the Case structure below. Tests that set no order
        // therefore read harmonic record 3.
        m_numeric->setAllOrderIndex(3);
        m_window->slotNoteFirstDataRecieved();
    }

    void cleanupTestCase()
    {
        setDevice(QString());
        // The models go before the fixture, so that none of them outlives the window and the
        // environment it was made in.
        for (auto &table : m_models)
            table.reset();
        tearDownNumericWindow();
    }

    void headersNameElementsAndGroups_data()
    {
        // With eight elements, section 0 is the label, 1 to 8 are the elements and 9 to 11 are ΣA
        // to ΣC. With Elements124 the sections close up: 1 to 3 are the elements, and 4 is the one
        // group that three elements allow.
        QTest::addColumn<Configuration>("variant");
        QTest::addColumn<Page>("page");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("expected");

        QTest::newRow("label column") << FullBench << Page1 << 0 << "Items";
        QTest::newRow("first element with its ranges") << FullBench << Page1 << 1 << "Element1\n[300V 5A]";
        QTest::newRow("ΣA with members and wiring") << FullBench << Page1 << 9 << "ΣA:E1 E2 E3 \n3P4W";
        QTest::newRow("ΣC") << FullBench << Page2 << 11 << "ΣC:E7 E8 \n1P3W";
        QTest::newRow("beyond ΣC") << FullBench << Page1 << 12 << Invalid;
        // Sections count present elements, not element numbers: section 3 is the third entry of
        // {0, 1, 3}, index 3, and so reads "Element4".
        QTest::newRow("third column names element 4") << Elements124 << Page1 << 3 << "Element4\n[300V 5A]";
        QTest::newRow("possible but absent group") << Elements124 << Page1 << 4 << "ΣA\nNone";
        // Section 5 would be ΣB, which three elements cannot form next to ΣA. The answer is an
        // invalid variant, whereas the absent but possible ΣA in section 4 still has a text.
        QTest::newRow("only one group possible") << Elements124 << Page5 << 5 << Invalid;
        QTest::newRow("statistics have no Σ header") << FullBench << Page7 << 9 << Invalid;
        QTest::newRow("wiring table label") << PairIn1P3W << Page4Left << 0 << "Item";
        QTest::newRow("wiring table ΣA") << PairIn1P3W << Page4Left << 1 << "ΣA:E1 E2 \n1P3W";
        // The wiring tables answer an unmapped section with an empty string and not with an
        // invalid variant. Comparing through variantText() makes this difference part of the test.
        QTest::newRow("wiring table unmapped section") << PairIn1P3W << Page4Left << 2 << "";
        QTest::newRow("angle table ΣB") << FullBench << Page4Right << 2 << "ΣB";
        QTest::newRow("sequence table ΣC") << FullBench << Page4Sequence << 3 << "ΣC";
        QTest::newRow("no group possible: no header") << SingleElement << Page4Left << 0 << "";
    }
    void headersNameElementsAndGroups()
    {
        QFETCH(Configuration, variant);
        QFETCH(Page, page);
        QFETCH(int, section);
        QFETCH(QString, expected);
        load(variant, nullptr);
        QCOMPARE(variantText(model(page)->headerData(section, Qt::Horizontal, Qt::DisplayRole)), expected);
    }

    void headerRolesOfAnInactiveWiringTable()
    {
        // One element allows no group, so the table is inactive. It then answers the font and
        // alignment roles with an empty string too, which is why the three roles share one
        // expected value.
        load(SingleElement, nullptr);
        for (int role : {int(Qt::DisplayRole), int(Qt::FontRole), int(Qt::TextAlignmentRole)})
            QCOMPARE(model(Page4Right)->headerData(1, Qt::Horizontal, role), QVariant(QString()));
        // The same model object is loaded again, which shows that the inactive state is left once
        // groups are possible.
        load(FullBench, nullptr);
        // 0x84 is Qt::AlignCenter, the vertical flag 0x80 joined with the horizontal flag 0x04.
        QCOMPARE(model(Page4Right)->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 0x84);
        QCOMPARE(model(Page4Right)->headerData(1, Qt::Vertical, Qt::DisplayRole), QVariant());
    }

    void cellsShowTheFrame_data()
    {
        QTest::addColumn<Configuration>("variant");
        QTest::addColumn<FrameEdit>("edit");
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("lowFrequency");
        QTest::addColumn<Page>("page");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("expected");

        // The last three members have defaults, so most cases stop at the expected text. A case
        // that needs a later member has to spell out those before it, as "fU near zero as error"
        // does with its device and order 3.
        struct Case
        {
            const char *name;
            Configuration variant;
            FrameEdit edit;
            Page page;
            int row;
            int column;
            const char *expected;
            const char *device = "";
            int order = 3;
            const char *lowFrequency = "0";
        };
        // The unary plus turns a lambda into a plain function pointer. That works for lambdas
        // without a capture, so an edit can use just the block it is given and constants such as
        // NaN.
        const Case cases[] = {
            // Page 1: values by their input's range, λ, φ, frequencies, crest factors.
            {"Urms of element 1", FullBench, nullptr, Page1, 0, 1, "100.000 "},
            {"Irms of element 2", FullBench, nullptr, Page1, 1, 2, "2.00000 "},
            {"P of ΣA", FullBench, nullptr, Page1, 2, 9, "5.00000k"},
            {"row label", FullBench, nullptr, Page1, 6, 0, "φ [°]"},
            {"element 4 right after element 2", Elements124, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 // Array index 3 is element 4. It shows in column 3, because elements 1 and 2 take
                 // the first two columns and element 3 is absent.
                 b.elements[3].basic.urms = 230.5f; }, Page1, 0, 3, "230.500 "},
            {"absent group: empty cell", Elements124, nullptr, Page1, 0, 4, ""},
            {"λ above 1", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 // A power factor cannot exceed 1 in magnitude, so 1.2 is reported as an error and
                 // not printed.
                 b.elements[0].basic.power[0].lambda = 1.2f; }, Page1, 5, 1, "Error"},
            {"λ -0.5", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 b.elements[0].basic.power[0].lambda = -0.5f; }, Page1, 5, 1, "-0.50000"},
            {"φ of an element leads", FullBench, nullptr, Page1, 6, 1, "D30.00"},
            {"φ of a group has no prefix", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 // Group index 1 is ΣB, column 10 after the label, eight elements and ΣA. With the
                 // degree setting at 180 the angle is brought into ±180: -190 + 360 = 170.
                 b.wiringGroups[1].basic.power[0].phi = -190.0f; }, Page1, 6, 10, "170.00"},
            {"fU near zero as error", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 // 0.0005 counts as near zero. The low-frequency setting then decides the text:
                 // "error" here gives "Error", while the default "0" in the next case prints a
                 // zero.
                 b.elements[0].basic.freqU = 0.0005f; }, Page1, 7, 1, "Error", "", 3, "error"},
            {"fU near zero as zero", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 b.elements[0].basic.freqU = 0.0005f; }, Page1, 7, 1, "0.00000"},
            {"fU of a group", FullBench, nullptr, Page1, 7, 9, "------"},
            {"crest factor", FullBench, nullptr, Page1, 9, 1, "1.4100 "},
            // Page 1 marks an input over its range before reading.
            {"Urms over range", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 // 700 V lies over the 300 V range named in the header. The next cases keep this
                 // input and show that the mark depends on the quantity: "OL" for the voltage,
                 // "OF" for λ, and no mark for the frequency.
                 b.elements[0].basic.urms = 700.0f; }, Page1, 0, 1, "OL"},
            {"λ of a voltage over range", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 b.elements[0].basic.urms = 700.0f; }, Page1, 5, 1, "OF"},
            {"fU keeps its value", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 b.elements[0].basic.urms = 700.0f; }, Page1, 7, 1, "50.0000"},
            {"group over range by a member", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 // Element 2 belongs to ΣA, so its 9 A on the 5 A range is enough to mark the
                 // group's current, although the group's own value was not touched.
                 b.elements[1].basic.irms = 9.0f; }, Page1, 1, 9, "OL"},
            {"group crest factor without mark", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 // The group has no crest factor to show, and its dashes stay as they are even
                 // though member 1 is over range.
                 b.elements[0].basic.urms = 700.0f; }, Page1, 9, 9, "------"},
            // Page 2 formats first and then marks.
            {"Umn", FullBench, nullptr, Page2, 0, 1, "98.000 "},
            {"Umn over range", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 b.elements[0].basic.urms = 700.0f; }, Page2, 0, 1, "OL"},
            {"Σ peak", FullBench, nullptr, Page2, 4, 9, "------"},
            {"Σ Imn over range", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 // Array index 7 is element 8, a member of ΣC, which stands in column 11.
                 b.elements[7].basic.irms = 9.0f; }, Page2, 6, 11, "OL"},
            {"Pc of the power record", FullBench, nullptr, Page2, 12, 2, "0.01000k"},
            // Device models: elements 1-3 and ΣA by number, ΣA by ΣA's own range.
            {"T831 row 13", ThreeInSigmaA, nullptr, Page2, 12, 0, "Urms [V]", "T831Device"},
            {"T831 ΣA Urms by ΣA's range", ThreeInSigmaA, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 // The value is written to the group's record and not to its members, so the cell
                 // can only match if it reads ΣA itself. With three elements present, ΣA stands in
                 // column 4.
                 b.wiringGroups[0].basic.urms = 230.5f; }, Page2, 12, 4, "230.500 ", "T831Device"},
            {"T832 ΣA Urms by ΣA's range", ThreeInSigmaA, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 b.wiringGroups[0].basic.urms = 230.5f; }, Page2, 10, 4, "230.500 ", "T832Device"},
            {"T832 crest factor", ThreeInSigmaA, nullptr, Page2, 4, 1, "1.41000", "T832Device"},
            {"T832 row beyond its list", ThreeInSigmaA, nullptr, Page2, 12, 1, "Error", "T832Device"},
            {"T832 absent element", Elements124, nullptr, Page2, 0, 3, "------", "T832Device"},
            {"T832 further columns", ThreeInSigmaA, nullptr, Page2, 0, 5, "", "T832Device"},
            // Page 8: integration.
            {"elapsed time", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 // 3723000 ms are 3723 s, that is 1 · 3600 + 2 · 60 + 3, hence one hour, two
                 // minutes and three seconds.
                 b.elements[0].basic.integrationTimeMs = 3723000; }, Page8, 0, 1, "01:02:03"},
            {"group elapsed time", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 // Array index 3 is element 4, the first member of ΣB. The group cell in column 10
                 // shows that member's time.
                 b.elements[3].basic.integrationTimeMs = 3723000; }, Page8, 0, 10, "01:02:03"},
            {"elapsed time near the 64-bit limit", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 // A count this close to the largest 64-bit value must end in dashes and not in a
                 // time wrapped round by overflow.
                 b.elements[0].basic.integrationTimeMs = INT64_MAX - 10; }, Page8, 0, 1, "------"},
            {"negative elapsed time", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 b.elements[0].basic.integrationTimeMs = -1; }, Page8, 0, 1, "------"},
            {"WP", FullBench, nullptr, Page8, 1, 1, "5.00000 "},
            {"T832 time label", ThreeInSigmaA, nullptr, Page8, 0, 0, "Time [s]", "T832Device"},
            {"T832 time", ThreeInSigmaA, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 // On this device the group time comes from the group's own record, unlike the
                 // default model's case above, where a member supplies it.
                 b.wiringGroups[0].basic.integrationTimeMs = 3723000; }, Page8, 0, 4, "01:02:03", "T832Device"},
            {"T832 negative time", ThreeInSigmaA, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 b.wiringGroups[0].basic.integrationTimeMs = -3723000; }, Page8, 0, 4, "------", "T832Device"},
            {"T832 time near the 64-bit limit", ThreeInSigmaA, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 b.wiringGroups[0].basic.integrationTimeMs = INT64_MAX; }, Page8, 0, 4, "------", "T832Device"},
            {"T832 absent ΣB", ThreeInSigmaA, nullptr, Page8, 1, 5, "------", "T832Device"},
            // Page 5: the selected order; 501 is the last record sent.
            {"order label", FullBench, nullptr, Page5, 0, 0, "U(3) [V]"},
            {"U(3)", FullBench, nullptr, Page5, 0, 1, "3.500 "},
            {"total label", FullBench, nullptr, Page5, 1, 0, "I(Total) [A]", "", 501},
            {"total is record 50", FullBench, nullptr, Page5, 0, 2, "60.500 ", "", 501},
            {"φu of the total", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 // Order 501 stands for the total, which sits in the last of the 51 records, so
                 // the edit goes to index 50.
                 b.elements[0].harmonics.records[50].phiU = 12.5f; }, Page5, 7, 1, "12.50", "", 501},
            {"φ(1) shown", FullBench, nullptr, Page5, 6, 1, "1.00", "", 1},
            {"φu(1) dashed", FullBench, nullptr, Page5, 7, 1, "------", "", 1},
            {"φi(1) dashed", FullBench, nullptr, Page5, 8, 1, "------", "", 1},
            {"DC label", FullBench, nullptr, Page5, 6, 0, "φ(DC) [°]", "", 0},
            {"φ(DC) dashed", FullBench, nullptr, Page5, 6, 1, "------", "", 0},
            {"φ NaN", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 // Ordered comparisons with NaN are false, so a check against limits alone can let
                 // it through. The cell has to recognise it and say "Error".
                 b.elements[0].harmonics.records[3].phi = NaN; }, Page5, 6, 1, "Error"},
            {"order beyond the records", FullBench, nullptr, Page5, 0, 1, "------", "", 60},
            {"ΣB U(3)", FullBench, nullptr, Page5, 0, 10, "2003.000 "},
            {"Σ has no angles", FullBench, nullptr, Page5, 6, 9, ""},
            {"no harmonics on page 5", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 // The records themselves stay filled. The count alone has to decide that there is
                 // nothing to show, or values left in the block would still appear.
                 b.elements[0].harmonicSummary.recordCount = 0; }, Page5, 0, 1, "------"},
            {"no Σ harmonics", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 b.wiringGroups[0].harmonicSummary.recordCount = 0; }, Page5, 2, 9, "------"},
            {"T832 label order as number", FullBench, nullptr, Page5, 0, 0, "U(501) [V]", "T832Device", 501},
            {"T832 reads 8 bytes further", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 // On this device the U(3) cell takes its value from the uhdf field of record 3,
                 // so the edit goes there.
                 b.elements[0].harmonics.records[3].uhdf = 4.25f; }, Page5, 0, 1, "4.250 ", "T832Device"},
            {"T832 ΣA by ΣA's range", ThreeInSigmaA, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 // ΣA stands in column 8 of this page, not in column 4 as on the same device's
                 // page 2.
                 b.wiringGroups[0].harmonics.records[3].uhdf = 4.25f; }, Page5, 0, 8, "4.250 ", "T832Device"},
            {"T832 absent element", ThreeInSigmaA, nullptr, Page5, 0, 4, "------", "T832Device"},
            // Page 6 and 7.
            {"Z(3)", FullBench, nullptr, Page6, 0, 1, "1.50000"},
            {"page 6 Σ cells are empty", FullBench, nullptr, Page6, 0, 9, ""},
            {"no harmonics on page 6", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 b.elements[0].harmonicSummary.recordCount = 0; }, Page6, 0, 1, "------"},
            {"Uthd", FullBench, nullptr, Page7, 0, 2, "4.0000"},
            {"no harmonics on page 7", FullBench, +[](G_GLOBAL_DATA_TABLE_TYPE &b) {
                 // Array index 1 is element 2, which column 2 shows; the other elements keep their
                 // harmonics.
                 b.elements[1].harmonicSummary.recordCount = 0; }, Page7, 9, 2, "------"},
            // Page 4: delta values by type, angles and sequence by wiring.
            {"ΔU2 of type 4", FullBench, nullptr, Page4Left, 1, 1, "2.000 "},
            {"ΔI of type 4", FullBench, nullptr, Page4Left, 4, 1, "4.00000 "},
            {"no ΔP with type 4", FullBench, nullptr, Page4Left, 5, 1, "------"},
            {"ΔP1 of type 3", FullBench, nullptr, Page4Left, 5, 2, "0.00600k"},
            {"type 1 keeps ΔI second", FullBench, nullptr, Page4Left, 4, 3, "4.00000 "},
            {"type 1 has no ΔU2", FullBench, nullptr, Page4Left, 1, 3, "------"},
            {"delta label", FullBench, nullptr, Page4Left, 4, 0, "ΔI  [A]"},
            {"capacity 1 leaves column 2 empty", PairIn1P3W, nullptr, Page4Left, 0, 2, ""},
            {"one element: no label", SingleElement, nullptr, Page4Left, 0, 0, ""},
            {"one element: no angle label", SingleElement, nullptr, Page4Right, 0, 0, ""},
            {"φUi_Uj of 1P3W", PairIn1P3W, nullptr, Page4Right, 0, 1, "120.00"},
            {"φUi_Uk of 1P3W", PairIn1P3W, nullptr, Page4Right, 1, 1, "------"},
            {"φUi_Ik of 1P3W", PairIn1P3W, nullptr, Page4Right, 4, 1, "------"},
            {"φUi_Ik of 3P4W wraps", FullBench, nullptr, Page4Right, 4, 1, "-60.00"},
            {"sequence of 1P3W", PairIn1P3W, nullptr, Page4Sequence, 0, 1, "------"},
            {"PosU of 3P4W", FullBench, nullptr, Page4Sequence, 0, 1, "230.000 "},
            {"PosP of 3P3W(3V3A)", FullBench, nullptr, Page4Sequence, 4, 2, "3.45100k"},
        };
        // The streamed order follows the addColumn() calls and not the members of Case. Row and
        // column are both integers, so swapping them would compile and pass QtTest's type check,
        // yet read other cells.
        for (const Case &c : cases) {
            QTest::newRow(c.name) << c.variant << c.edit << QString(c.device) << c.order
                                  << QString(c.lowFrequency) << c.page << c.row << c.column
                                  << QString::fromUtf8(c.expected);
        }
    }
    void cellsShowTheFrame()
    {
        QFETCH(Configuration, variant);
        QFETCH(FrameEdit, edit);
        QFETCH(QString, device);
        QFETCH(int, order);
        QFETCH(QString, lowFrequency);
        QFETCH(Page, page);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, expected);
        // The setting, the device and the order are in place before the frame is loaded and the
        // cell is read, so the whole path from the hub to the text runs under the conditions of
        // the case.
        m_env->settings()->setValue("SYS/LowFrequency", lowFrequency);
        setDevice(device);
        m_numeric->setAllOrderIndex(order);
        load(variant, edit);
        QCOMPARE(cell(page, row, column), expected);
    }

    void rowCountsFollowTheDeviceModel()
    {
        load(ThreeInSigmaA, nullptr);
        QCOMPARE(model(Page8)->rowCount(), 9);
        QCOMPARE(model(Page2)->rowCount(), 13);
        // Changing the device name is enough: nothing is loaded again, so the row counts must be
        // worked out from the current name at the time of the call.
        setDevice(QStringLiteral("T832Device"));
        QCOMPARE(model(Page8)->rowCount(), 7);
        // The count stays at 13 although this device's list is shorter: row 12 is the one that
        // answers "Error" in the case "T832 row beyond its list".
        QCOMPARE(model(Page2)->rowCount(), 13);
        QCOMPARE(model(Page7)->columnCount(), 11);
        // The label, eight elements and three groups make 12 columns. Just three elements are
        // loaded here, so the column count does not shrink with the present elements.
        QCOMPARE(model(Page1)->columnCount(), 12);
        QCOMPARE(model(Page4Left)->columnCount(), 4);
    }

    void rolesOfTheCells()
    {
        load(FullBench, nullptr);
        for (Page page : {Page1, Page4Left}) {
            QAbstractTableModel *table = model(page);
            const QFont label = table->data(table->index(0, 0), Qt::FontRole).value<QFont>();
            QCOMPARE(label.family(), QStringLiteral("微软雅黑"));
            QCOMPARE(label.pixelSize(), 15);
            // QFont returns -1 when no pixel size has been set. Value cells thus leave their size
            // open, while the label cell fixes 15.
            QCOMPARE(table->data(table->index(0, 1), Qt::FontRole).value<QFont>().pixelSize(), -1);
            QCOMPARE(table->data(table->index(0, 1), Qt::TextAlignmentRole).toInt(), 0x84);
            QCOMPARE(table->data(table->index(0, 1), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
            // Roles the model does not serve must give an invalid variant, or the view would take
            // the answer for a tool tip.
            QVERIFY(!table->data(table->index(0, 1), Qt::ToolTipRole).isValid());
        }
    }

    // A column the element list does not reach answers nothing, not the text
    // of the cell asked before it.
    void columnWithoutElementAnswersNoStaleText()
    {
        load(FullBench, nullptr);
        QAbstractTableModel *table = model(Page1);
        table->headerData(0, Qt::Horizontal);
        // The list is a static member shared with the rest of the numeric code, so the test keeps
        // a copy and puts it back at the end.
        const QVector<int> present = GcfgDataNumeric::availableElementVector;
        GcfgDataNumeric::availableElementVector = {0, 1};
        // This read leaves a text behind in the model, and the next one asks for column 3, which
        // needs a third entry in a list of two. The order matters: without a successful read
        // first, a stale text could not show up.
        QCOMPARE(table->data(table->index(0, 1)).toString(), QStringLiteral("100.000 "));
        QCOMPARE(table->data(table->index(0, 3)).toString(), QString());
        GcfgDataNumeric::availableElementVector = present;
    }

    void delegateTextSizeFollowsTheCell_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("pixelSize");
        // Both rows have the width 100, which alone would give 16 pixels. At height 40 that holds,
        // while at height 30 the height is the tighter limit and brings the text down to 15.
        QTest::newRow("tall cell by its width") << 100 << 40 << 16;
        QTest::newRow("flat cell by its height") << 100 << 30 << 15;
    }
    void delegateTextSizeFollowsTheCell()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, pixelSize);
        QStandardItemModel items(1, 2);
        items.setData(items.index(0, 1), QStringLiteral("1.23"));
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, width, height);
        GdelegateDataNumericAll all;
        GdelegateDataNumericAllpage35 panel;
        // Both delegates have to follow the same size rule. The casts give the list one element
        // type, since the two classes differ.
        for (QAbstractItemDelegate *delegate : {static_cast<QAbstractItemDelegate *>(&all),
                                                static_cast<QAbstractItemDelegate *>(&panel)}) {
            RecordingPaintDevice device(QSize(width, height));
            QPainter painter(&device);
            delegate->paint(&painter, option, items.index(0, 1));
            painter.end();
            QCOMPARE(device.texts().size(), 1);
            QCOMPARE(device.texts().first().pixelSize, pixelSize);
            QCOMPARE(delegate->sizeHint(option, items.index(0, 1)), QSize(width, height));
        }
    }

    void onlyThePanelDelegateElides()
    {
        const QString label = QStringLiteral("    User defined function with a long name");
        QStandardItemModel items(1, 2);
        items.setData(items.index(0, 0), label);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 100, 30);
        option.font = QFont(QStringLiteral("微软雅黑"));
        // The test measures with a font of its own at 15 pixels, the size a cell of 100 by 30 gets
        // in the test above. A change to the size rule has to be carried over here.
        QFont font = option.font;
        font.setPixelSize(15);

        GdelegateDataNumericAllpage35 panel;
        RecordingPaintDevice elided(QSize(100, 30));
        QPainter painter(&elided);
        panel.paint(&painter, option, items.index(0, 0));
        painter.end();
        QCOMPARE(elided.texts().size(), 1);
        const QString drawn = elided.texts().first().text;
        // Eliding uses the single ellipsis character or three dots, depending on the font, so both
        // endings are accepted.
        QVERIFY2(drawn.endsWith(QChar(0x2026)) || drawn.endsWith(QLatin1String("...")), qPrintable(drawn));
        QVERIFY(label.startsWith(drawn.left(drawn.size() - 1)));
        // The drawn text has to leave 10 pixels of the cell's width free, not merely fit into it.
        QVERIFY(QFontMetrics(font).horizontalAdvance(drawn) <= 100 - 10);

        GdelegateDataNumericAll all;
        RecordingPaintDevice whole(QSize(100, 30));
        // The painter is used again for the second device, which works because end() released the
        // first one.
        painter.begin(&whole);
        all.paint(&painter, option, items.index(0, 0));
        painter.end();
        QCOMPARE(whole.textList(), QStringList{label});
    }

    // Every cell takes its picture and pen; a selected cell of the element
    // tables, the label column too, the toggle picture with white text.
    void delegatesPaintPictureAndText_data()
    {
        QTest::addColumn<bool>("panel");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QColor>("pen");
        QTest::newRow("label") << false << 0 << false << ":/numeric/all_littleTitle.png" << QColor(Qt::white);
        QTest::newRow("value") << false << 3 << false << ":/numeric/all_valueTitle.png" << QColor(Qt::black);
        QTest::newRow("selected label") << false << 0 << true << ":/numeric/double_littleToggleTitle.png"
                                        << QColor(Qt::white);
        QTest::newRow("selected value") << false << 3 << true << ":/numeric/double_littleToggleTitle.png"
                                        << QColor(Qt::white);
        QTest::newRow("panel label") << true << 0 << false << ":/numeric/all_page3Title.png" << QColor(Qt::black);
        // The panel has no toggle picture: a selected value keeps its usual picture, and the white
        // pen is what the test expects.
        QTest::newRow("panel value, selected") << true << 1 << true << ":/numeric/all_page3Value.png"
                                               << QColor(Qt::white);
    }
    void delegatesPaintPictureAndText()
    {
        QFETCH(bool, panel);
        QFETCH(int, column);
        QFETCH(bool, selected);
        QFETCH(QString, picture);
        QFETCH(QColor, pen);
        QStandardItemModel items(1, 4);
        items.setData(items.index(0, column), QStringLiteral("OL"));
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 120, 36);
        if (selected)
            option.state |= QStyle::State_Selected;
        GdelegateDataNumericAll all;
        GdelegateDataNumericAllpage35 panelDelegate;
        QAbstractItemDelegate *delegate = panel ? static_cast<QAbstractItemDelegate *>(&panelDelegate) : &all;

        QImage drawn(option.rect.size(), QImage::Format_ARGB32);
        // Both images start from the same transparent ground. Left unfilled, the pixels the
        // delegate does not cover would be undefined and the comparison below could fail by
        // chance.
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        delegate->paint(&painter, option, items.index(0, column));
        painter.end();
        // The expected image takes its size, format and font from the same sources as the drawn
        // one, so the comparison, which covers every pixel, can differ only through the picture,
        // the pen or the text placement.
        const QImage expected = numericAllCellImage(option.rect.size(), drawn.format(), Qt::transparent,
                                                    {picture, pen, option.font}, QStringLiteral("OL"));
        QCOMPARE(drawn, expected);
    }

    // The cells of the all-items and harmonic-list pages carry white or black
    // texts by their pictures: each picture must let its text read (contrast
    // of at least 4.5 : 1 between the middle of the picture and the text).
    void picturesLetTheirTextsRead_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QColor>("text");
        QTest::newRow("all-items label") << ":/numeric/all_littleTitle.png" << QColor(Qt::white);
        QTest::newRow("all-items value") << ":/numeric/all_valueTitle.png" << QColor(Qt::black);
        QTest::newRow("list order") << ":/numeric/double_littleTitle.png" << QColor(Qt::white);
        QTest::newRow("list value") << ":/numeric/double_valueTitle.png" << QColor(Qt::black);
        QTest::newRow("standard list name") << ":/numeric/std_TitleTitle.png" << QColor(Qt::white);
        QTest::newRow("standard list value") << ":/numeric/std_value.png" << QColor(Qt::white);
    }
    void picturesLetTheirTextsRead()
    {
        QFETCH(QString, picture);
        QFETCH(QColor, text);
        const QImage image(picture);
        // A missing resource gives a null image, which has no middle pixel, so this check has to
        // come before the colour is read.
        QVERIFY(!image.isNull());
        const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
        // The colour channels are made linear before they are weighted, because the stored values
        // do not grow evenly with light. The weights add up to 1, so white gives 1 and black 0.
        const auto luminance = [](const QColor &colour) {
            const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
            return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
        };
        const double lighter = std::max(luminance(middle), luminance(text));
        const double darker = std::min(luminance(middle), luminance(text));
        // The ratio runs from 1 to 21, as white on black gives 1.05 / 0.05. White text therefore
        // needs a middle of at most 1.05 / 4.5 - 0.05, about 0.183, and black text one of at least
        // 4.5 · 0.05 - 0.05 = 0.175.
        const double contrast = (lighter + 0.05) / (darker + 0.05);
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("contrast %1 : 1").arg(contrast)));
    }
};

QTEST_MAIN(TestNumericAll)
#include "tst_numericall.moc"
