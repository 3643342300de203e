// The IEC harmonic lists: the six list models over the IEC model's live
// values as the simulated instrument's frames fill them over loopback, and
// the two list pages built on them (geometry, panels, title, tables by class
// and list mode, a mouse that changes nothing).
#include "DeviceConnection.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataNumeric.h"
#include "GglobalDataTable.h"
#include "GmodelDataIECListvieStandard.h"
#include "GmodelDataIECListviewNone.h"
#include "IecTableView.h"
#include "InstrumentCommands.h"
#include "NumericItemText.h"
#include "RangeWindow.h"
#include "RecordingPaintDevice.h"
#include "SessionFixture.h"
#include "SystemModelHost.h"
#include "TestSupport.h"
#include "WinIECHarmonic_ListViewNone.h"
#include "WinIECHarmonic_ListViewStandard.h"
#include "WinNumeric.h"
#include "WireLayout.h"

#include <QFont>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollBar>
#include <QTranslator>
#include <QtTest>

#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace {

using Iec = GcfgDataIecHarmonic;

// The models by page: the standard's A/B, C1, C2 and D, then page one and
// page two without a standard.
enum Page { PageAB, PageC1, PageC2, PageD, NoneOne, NoneTwo, PageCount };

// Elements by what their frames carry (list object = element, or element + 8
// for its current).
constexpr int ClassAPass = 0;  // I(3) 2.3 A, at the class A limit; I(7) NaN
constexpr int ClassAFail = 1;  // I(3) 2.31 A
constexpr int ClassC1Pass = 2; // I(1) 4 A, I(5) 0.375 A, |λ| 0.5; I(9) 0.40 A, at the class D limit
constexpr int ClassC1Fail = 3; // I(1) 4 A, I(5) 0.4375 A
constexpr int ClassC2 = 4;     // P 100 W, I(3) 0.34 A and I(5) 0.19 A at the limits, I(7) a little above
constexpr int OverRange = 5;   // as ClassC2, its voltage far over its range
constexpr int NoCounts = 6;    // counts 0

constexpr float ActivePower = 100.0f;
const QColor PanelColour(0xb9, 0xd4, 0xdf);
const QColor Black(Qt::black);
const QSize PageSize(600, 500);
constexpr float OverRangeVolts = 1.0e6f;

DataBuilders::IecLiveValues liveValuesOf(int element)
{
    DataBuilders::IecLiveValues values = DataBuilders::knownIecLiveValues(element);
    QVector<float> &current = values.iHarmonics;
    current[1] = 10.0f;
    switch (element) {
    case ClassAPass:
        current[3] = 2.3f;
        current[7] = std::numeric_limits<float>::quiet_NaN();
        // What the pages without a standard show of element 1.
        values.uHarmonics[0] = 0.125f;
        values.uHarmonics[1] = 230.0f;
        values.uHarmonics[2] = 4.5f;
        values.uInterHarmonics[0] = 0.75f;
        values.uInterHarmonics[1] = 0.5f;
        values.iInterHarmonics[1] = 0.025f;
        values.uBands[0] = 1.5f;
        values.uBands[1] = 2.5f;
        values.iBands[0] = 0.25f;
        values.uBands[38] = 3.5f;
        values.uBands[39] = 4.5f;
        break;
    case ClassAFail:
        current[3] = 2.31f;
        break;
    case ClassC1Pass:
        current[1] = 4.0f;
        current[5] = 0.375f;
        current[9] = 0.40f;
        break;
    case ClassC1Fail:
        current[1] = 4.0f;
        current[5] = 0.4375f;
        break;
    case ClassC2:
    case OverRange:
        current[3] = 0.34f;
        current[5] = 0.19f;
        current[7] = 0.1001f;
        break;
    case NoCounts:
        values.harmonicCount = values.interHarmonicCount = values.bandCount = 0;
        break;
    default:
        break;
    }
    return values;
}

// Every element's power records carry P and λ; one element is over range.
void frozenPower(FrameImage &image)
{
    namespace L = WireLayout;
    const float lambdas[] = {0.9f, 0.9f, -0.5f, 0.5f, 0.9f, 0.9f, 0.9f, 0.9f};
    for (int element = 0; element < L::ElementCount; ++element) {
        for (int record = 0; record < L::Basic::PowerRecordCount; ++record) {
            image.setFloat(L::elementPower(element, record) + L::Power::P, ActivePower);
            image.setFloat(L::elementPower(element, record) + L::Power::Lambda, lambdas[element]);
        }
    }
    image.setFloat(L::elementBasic(OverRange) + L::Basic::Urms, OverRangeVolts);
}

// A list page shown at 600 x 500, with or without a standard.
struct ShownPage
{
    explicit ShownPage(bool standard)
    {
        if (standard)
            widget.reset(standardPage = new WinIECHarmonic_ListViewStandard);
        else
            widget.reset(nonePage = new WinIECHarmonic_ListViewNone);
        widget->resize(PageSize);
        widget->show();
    }
    QTableView *currentTable() const
    {
        return standardPage ? static_cast<QTableView *>(standardPage->currentTable()) : nonePage->currentTable();
    }

    WinIECHarmonic_ListViewStandard *standardPage = nullptr;
    WinIECHarmonic_ListViewNone *nonePage = nullptr;
    std::unique_ptr<QWidget> widget;
};

// Answers every translation with its context and source text, so a test
// reads in which context a text was translated.
class ContextTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return QString::fromLatin1(context) + QLatin1Char('|') + QString::fromUtf8(sourceText);
    }
};

} // namespace

class IecListsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<SystemModelHost> m_host;
    std::unique_ptr<RangeWindow> m_ranges;
    std::unique_ptr<Iec> m_iec;
    std::unique_ptr<GcfgDataNumeric> m_numeric;
    std::unique_ptr<WinNumeric> m_numericWindow;
    SessionFixture m_fixture;
    std::array<std::unique_ptr<IecListModel>, PageCount> m_models;

    // The module shows `element`'s list under the standard (1) or without (0)
    // and has taken the values of the latest frame.
    void show(int standard, int iecClass, int listObject, int frequency = 0)
    {
        m_iec->setIECMode(standard);
        m_iec->setShowMode(Iec::FormatList);
        m_iec->setIECClass(iecClass);
        m_iec->setListObjectIndex(listObject);
        m_iec->setIECFrequency(frequency);
        m_iec->slotDataUpdate();
    }

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_host.reset(new SystemModelHost);
        ConfigModelHost::setCurrent(m_host.get());
        DeviceConnection::setStateSource([] { return true; });
        m_ranges.reset(new RangeWindow);
        m_iec.reset(new Iec);

        SessionSetup setup;
        for (int element = ClassAPass; element <= NoCounts; ++element)
            setup.iecLive[element] = liveValuesOf(element);
        setup.frozenFrame = frozenPower;
        QVERIFY(m_fixture.start(setup));
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        QVERIFY(m_fixture.askForData(DisplayQueries::IecHarmonic));
        DataBuilders::ConfigTableBuilder present;
        for (int element = 0; element < GlobalData::ElementCount; ++element) {
            present.element(element);
            present.board(element).voltageRangeCode = DataBuilders::KnownVoltageRangeIndex;
            present.board(element).currentRangeCode = DataBuilders::KnownCurrentRangeIndex;
        }
        GPowerAnalyzer::instance()->applyConfig(&present.table());

        // Class C2 asks the numeric window whether the element is over range.
        m_numeric.reset(new GcfgDataNumeric);
        m_numeric->cfgDataInit();
        m_numericWindow.reset(new WinNumeric);
        m_numericWindow->slotNoteFirstDataRecieved();
        Iec::setNumericRules(nullptr, &NumericItemText::overRangeFlags);

        m_models[PageAB].reset(new GmodelDataIECListvieStandard);
        m_models[PageC1].reset(new GmodelDataIECListvieStandard_pageC);
        m_models[PageC2].reset(new GmodelDataIECListvieStandard_pageC_2);
        m_models[PageD].reset(new GmodelDataIECListvieStandard_pageD);
        m_models[NoneOne].reset(new GmodelDataIECListviewNone_pageOne);
        m_models[NoneTwo].reset(new GmodelDataIECListviewNone_pageTwo);
    }

    void cleanupTestCase()
    {
        Iec::setNumericRules(nullptr, nullptr);
        for (auto &model : m_models)
            model.reset();
        m_numericWindow.reset();
        m_fixture.stop();
        m_numeric.reset();
        m_iec.reset();
        ConfigModelHost::setCurrent(nullptr);
        DeviceConnection::setStateSource(nullptr);
    }

    void cellsShowTheInstrumentsValues_data()
    {
        QTest::addColumn<int>("standard");
        QTest::addColumn<int>("iecClass");
        QTest::addColumn<int>("listObject");
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");

        const int A = Iec::ClassA, B = Iec::ClassB, C1 = Iec::ClassC1, C2 = Iec::ClassC2, D = Iec::ClassD;
        const int I = Iec::ElementCount;
        // The standard's pages; row r: order 2r + 1 in columns 0-3, 2r + 2 in 4-7.
        QTest::newRow("A: order 3") << 1 << A << ClassAPass + I << 0 << int(PageAB) << 1 << 0 << "3";
        QTest::newRow("A: I(3) 2.3 A") << 1 << A << ClassAPass + I << 0 << int(PageAB) << 1 << 1 << "2.30000";
        QTest::newRow("A: limit of order 3") << 1 << A << ClassAPass + I << 0 << int(PageAB) << 1 << 2 << "2.3000";
        QTest::newRow("A: 2.3 A passes") << 1 << A << ClassAPass + I << 0 << int(PageAB) << 1 << 3 << "Pass";
        QTest::newRow("A: 2.31 A fails") << 1 << A << ClassAFail + I << 0 << int(PageAB) << 1 << 3 << "Fail";
        QTest::newRow("A: order 12's limit") << 1 << A << ClassAPass + I << 0 << int(PageAB) << 5 << 6 << "0.1533";
        QTest::newRow("A: NaN value") << 1 << A << ClassAPass + I << 0 << int(PageAB) << 3 << 1 << "------";
        QTest::newRow("A: NaN fails") << 1 << A << ClassAPass + I << 0 << int(PageAB) << 3 << 3 << "Fail";
        QTest::newRow("A: order 1 unjudged") << 1 << A << ClassAPass + I << 0 << int(PageAB) << 0 << 3 << "------";
        QTest::newRow("A: order 1 no limit") << 1 << A << ClassAPass + I << 0 << int(PageAB) << 0 << 2 << "------";
        QTest::newRow("B: 2.31 A passes") << 1 << B << ClassAFail + I << 0 << int(PageAB) << 1 << 3 << "Pass";
        QTest::newRow("B: limit of order 3") << 1 << B << ClassAFail + I << 0 << int(PageAB) << 1 << 2 << "3.4500";
        QTest::newRow("C1: 9.375 % passes") << 1 << C1 << ClassC1Pass + I << 0 << int(PageC1) << 2 << 3 << "Pass";
        QTest::newRow("C1: 10.9375 % fails") << 1 << C1 << ClassC1Fail + I << 0 << int(PageC1) << 2 << 3 << "Fail";
        QTest::newRow("C1: limit of order 5") << 1 << C1 << ClassC1Pass + I << 0 << int(PageC1) << 2 << 2 << "10.0000";
        QTest::newRow("C1: order 3 by λ 0.5") << 1 << C1 << ClassC1Pass + I << 0 << int(PageC1) << 1 << 2
                                               << "15.0000";
        QTest::newRow("C1: order 2") << 1 << C1 << ClassC1Pass + I << 0 << int(PageC1) << 0 << 6 << "2.0000";
        QTest::newRow("C1: order 4") << 1 << C1 << ClassC1Pass + I << 0 << int(PageC1) << 1 << 6 << "------";
        QTest::newRow("C2: limit in mA/W") << 1 << C2 << ClassC2 + I << 0 << int(PageC2) << 1 << 2 << "3.4000";
        QTest::newRow("C2: 0.34 A at 100 W passes") << 1 << C2 << ClassC2 + I << 0 << int(PageC2) << 1 << 3 << "Pass";
        QTest::newRow("C2: 0.19 A at 100 W passes") << 1 << C2 << ClassC2 + I << 0 << int(PageC2) << 2 << 3 << "Pass";
        QTest::newRow("C2: 0.1001 A at 100 W fails") << 1 << C2 << ClassC2 + I << 0 << int(PageC2) << 3 << 3
                                                     << "Fail";
        QTest::newRow("C2: over range") << 1 << C2 << OverRange + I << 0 << int(PageC2) << 1 << 3 << "------";
        QTest::newRow("C2: even order") << 1 << C2 << ClassC2 + I << 0 << int(PageC2) << 1 << 7 << "------";
        QTest::newRow("C2: even limit") << 1 << C2 << ClassC2 + I << 0 << int(PageC2) << 1 << 6 << "------";
        QTest::newRow("D: order 9 at 0.40 A") << 1 << D << ClassC1Pass + I << 0 << int(PageD) << 4 << 3 << "Pass";
        QTest::newRow("D: limit of order 9") << 1 << D << ClassC1Pass + I << 0 << int(PageD) << 4 << 2 << "0.4000";
        QTest::newRow("D: even order") << 1 << D << ClassC1Pass + I << 0 << int(PageD) << 4 << 7 << "------";
        QTest::newRow("row 20: order 41") << 1 << A << ClassAPass + I << 0 << int(PageAB) << 20 << 0 << "41";
        QTest::newRow("row 20: limit of 41") << 1 << A << ClassAPass + I << 0 << int(PageAB) << 20 << 2 << "------";
        QTest::newRow("row 20: judgement of 42") << 1 << D << ClassAPass + I << 0 << int(PageD) << 20 << 7
                                                 << "------";
        QTest::newRow("counts 0: value") << 1 << A << NoCounts + I << 0 << int(PageAB) << 1 << 1 << "------";
        QTest::newRow("counts 0: judgement") << 1 << A << NoCounts + I << 0 << int(PageAB) << 1 << 3 << "------";
        QTest::newRow("counts 0: limit stays") << 1 << A << NoCounts + I << 0 << int(PageAB) << 1 << 2 << "2.3000";

        // Page one without a standard: dc on row 0's right half; row r: orders 2r - 1 and 2r.
        QTest::newRow("one: dc") << 0 << A << ClassAPass << 0 << int(NoneOne) << 0 << 4 << "dc";
        QTest::newRow("one: U(0)") << 0 << A << ClassAPass << 0 << int(NoneOne) << 0 << 5 << "125.000m";
        QTest::newRow("one: f0 / 2 at 60 Hz") << 0 << A << ClassAPass << 1 << int(NoneOne) << 0 << 6 << "30";
        QTest::newRow("one: Ui(0)") << 0 << A << ClassAPass << 0 << int(NoneOne) << 0 << 7 << "750.000m";
        QTest::newRow("one: row 0 left") << 0 << A << ClassAPass << 0 << int(NoneOne) << 0 << 1 << "";
        QTest::newRow("one: order 1") << 0 << A << ClassAPass << 0 << int(NoneOne) << 1 << 0 << "1";
        QTest::newRow("one: U(1)") << 0 << A << ClassAPass << 0 << int(NoneOne) << 1 << 1 << "230.000";
        QTest::newRow("one: I(1) of list object 9")
            << 0 << A << ClassAPass + I << 0 << int(NoneOne) << 1 << 1 << "10.0000";
        QTest::newRow("one: Ui(1)") << 0 << A << ClassAPass << 0 << int(NoneOne) << 1 << 3 << "500.000m";
        QTest::newRow("one: Ii(1)") << 0 << A << ClassAPass + I << 0 << int(NoneOne) << 1 << 3 << "25.0000m";
        QTest::newRow("one: U(2)") << 0 << A << ClassAPass << 0 << int(NoneOne) << 1 << 5 << "4.50000";
        QTest::newRow("one: row 1 at 60 Hz, left") << 0 << A << ClassAPass << 1 << int(NoneOne) << 1 << 2 << "90";
        QTest::newRow("one: row 1 at 60 Hz, right") << 0 << A << ClassAPass << 1 << int(NoneOne) << 1 << 6 << "150";
        QTest::newRow("one: row 2 at 60 Hz, left") << 0 << A << ClassAPass << 1 << int(NoneOne) << 2 << 2 << "210";
        QTest::newRow("one: row 2 at 60 Hz, right") << 0 << A << ClassAPass << 1 << int(NoneOne) << 2 << 6 << "270";
        QTest::newRow("one: row 1 at 50 Hz") << 0 << A << ClassAPass << 0 << int(NoneOne) << 1 << 6 << "125";
        QTest::newRow("one: order 41") << 0 << A << ClassAPass << 0 << int(NoneOne) << 21 << 1 << "------";
        QTest::newRow("one: counts 0") << 0 << A << NoCounts << 0 << int(NoneOne) << 1 << 1 << "------";

        // Page two: bands 2r - 2 and 2r - 1 on row r, dc on row 0.
        QTest::newRow("two: row 1 left at 50 Hz") << 0 << A << ClassAPass << 0 << int(NoneTwo) << 1 << 0 << "2100";
        QTest::newRow("two: band 0") << 0 << A << ClassAPass << 0 << int(NoneTwo) << 1 << 1 << "1.50000";
        QTest::newRow("two: current band 0") << 0 << A << ClassAPass + I << 0 << int(NoneTwo) << 1 << 1
                                             << "250.000m";
        QTest::newRow("two: row 1 right at 50 Hz") << 0 << A << ClassAPass << 0 << int(NoneTwo) << 1 << 2 << "2300";
        QTest::newRow("two: band 1") << 0 << A << ClassAPass << 0 << int(NoneTwo) << 1 << 3 << "2.50000";
        QTest::newRow("two: row 20 left at 50 Hz") << 0 << A << ClassAPass << 0 << int(NoneTwo) << 20 << 0 << "9700";
        QTest::newRow("two: band 38") << 0 << A << ClassAPass << 0 << int(NoneTwo) << 20 << 1 << "3.50000";
        QTest::newRow("two: row 20 right at 50 Hz") << 0 << A << ClassAPass << 0 << int(NoneTwo) << 20 << 2
                                                    << "9900";
        QTest::newRow("two: band 39") << 0 << A << ClassAPass << 0 << int(NoneTwo) << 20 << 3 << "4.50000";
        QTest::newRow("two: row 1 at 60 Hz") << 0 << A << ClassAPass << 1 << int(NoneTwo) << 1 << 0 << "2520";
        QTest::newRow("two: dc") << 0 << A << ClassAPass << 0 << int(NoneTwo) << 0 << 3 << "125.000m";
        QTest::newRow("two: band 40 is none") << 0 << A << ClassAPass << 0 << int(NoneTwo) << 21 << 1 << "------";
        QTest::newRow("two: counts 0, band") << 0 << A << NoCounts << 0 << int(NoneTwo) << 1 << 1 << "------";
        QTest::newRow("two: counts 0, dc stays") << 0 << A << NoCounts << 0 << int(NoneTwo) << 0 << 3 << "0.00000";
    }
    void cellsShowTheInstrumentsValues()
    {
        QFETCH(int, standard);
        QFETCH(int, iecClass);
        QFETCH(int, listObject);
        QFETCH(int, frequency);
        QFETCH(int, page);
        QFETCH(int, row);
        QFETCH(int, column);
        show(standard, iecClass, listObject, frequency);
        QCOMPARE(m_iec->liveValues().harmonicCount, listObject % Iec::ElementCount == NoCounts ? 0u : 41u);
        const IecListModel &model = *m_models[std::size_t(page)];
        QTEST(model.index(row, column).data().toString(), "text");
    }

    void headersNameTheListObject_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("listObject");
        QTest::addColumn<QStringList>("headers");
        const QString ab = QStringLiteral("GmodelDataIECListvieStandard|");
        const QString d = QStringLiteral("GmodelDataIECListvieStandard_pageD|");
        const QString c = QStringLiteral("GmodelDataIECListvieStandard_pageC|");
        const QString c2 = QStringLiteral("GmodelDataIECListvieStandard_pageC_2|");
        const QString one = QStringLiteral("GmodelDataIECListviewNone_pageOne|");
        QTest::newRow("A/B") << int(PageAB) << 10
                             << QStringList{ab + "Order", ab + "Hrm-I3(A)", ab + "Limit(A)", ab + "Judgement",
                                            ab + "Order", ab + "Hrm-I3(A)", ab + "Limit(A)", ab + "Judgement"};
        QTest::newRow("C1") << int(PageC1) << 2
                            << QStringList{c + "Order", "Hrm-I3(A)", c + "Limit(%)", c + "Judgement",
                                           c + "Order", "Hrm-I3(A)", c + "Limit(%)", c + "Judgement"};
        QTest::newRow("C2") << int(PageC2) << 8
                            << QStringList{c2 + "Order", "Hrm-I1(A)", c2 + "Limit(mA/W)", c2 + "Judgement",
                                           c2 + "Order", "Hrm-I1(A)", c2 + "Limit(mA/W)", c2 + "Judgement"};
        QTest::newRow("D") << int(PageD) << 15
                           << QStringList{d + "Order", d + "Hrm-I8(A)", d + "Limit(A)", d + "Judgement",
                                          d + "Order", d + "Hrm-I8(A)", d + "Limit(A)", d + "Judgement"};
        QTest::newRow("one, voltage") << int(NoneOne) << 1
                                      << QStringList{one + "Order", "Hrm-U2[V]", one + "Freq[Hz]", "InterHrmU2",
                                                     one + "Order", "Hrm-U2[V]", one + "Freq[Hz]", "InterHrmU2"};
        QTest::newRow("one, current") << int(NoneOne) << 8
                                      << QStringList{one + "Order", "Hrm-I1[A]", one + "Freq[Hz]", "InterHrmI1",
                                                     one + "Order", "Hrm-I1[A]", one + "Freq[Hz]", "InterHrmI1"};
        QTest::newRow("two, current") << int(NoneTwo) << 12
                                      << QStringList{"Frequency[Hz]", "Hrm-I5[A]", "Frequency[Hz]", "Hrm-I5[A]"};
    }
    void headersNameTheListObject()
    {
        QFETCH(int, page);
        QFETCH(int, listObject);
        m_iec->setListObjectIndex(listObject);
        ContextTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        const IecListModel &model = *m_models[std::size_t(page)];
        QStringList headers;
        for (int column = 0; column < model.columnCount(); ++column)
            headers << model.headerData(column, Qt::Horizontal).toString();
        QCoreApplication::removeTranslator(&translator);
        QTEST(headers, "headers");
        QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
        QVERIFY(!model.headerData(model.columnCount(), Qt::Horizontal).isValid());
    }

    // With the display format "ALL" the lists share the window and use smaller fonts.
    void fontsFollowTheDisplayFormat_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("dataPoints");
        QTest::addColumn<int>("headerPoints");
        QTest::newRow("all, standard") << int(Iec::FormatAll) << int(PageC2) << 8 << 8;
        QTest::newRow("all, page one") << int(Iec::FormatAll) << int(NoneOne) << 8 << 7;
        QTest::newRow("all, page two") << int(Iec::FormatAll) << int(NoneTwo) << 8 << 8;
        QTest::newRow("list, standard") << int(Iec::FormatList) << int(PageAB) << 10 << 10;
        QTest::newRow("list, page one") << int(Iec::FormatList) << int(NoneOne) << 10 << 10;
        QTest::newRow("graph, page one") << int(Iec::FormatGraph) << int(NoneOne) << 10 << 10;
    }
    void fontsFollowTheDisplayFormat()
    {
        QFETCH(int, format);
        QFETCH(int, page);
        m_iec->setShowMode(unsigned(format));
        const IecListModel &model = *m_models[std::size_t(page)];
        const QFont data = model.index(3, 1).data(Qt::FontRole).value<QFont>();
        const QFont header = model.headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>();
        QCOMPARE(data.family(), QStringLiteral("Arial"));
        QCOMPARE(data.weight(), 50);
        QTEST(data.pointSize(), "dataPoints");
        QTEST(header.pointSize(), "headerPoints");
        QCOMPARE(model.index(3, 1).data(Qt::TextAlignmentRole).toInt(), 132);
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(255, 255, 255));
        QCOMPARE(model.index(3, 1).data(Qt::BackgroundRole).value<QBrush>(), QBrush(Qt::white));
        QVERIFY(!model.index(3, 1).data(Qt::ToolTipRole).isValid());
    }

    // At 600 x 500 the header row and the rows below it fill the page: the
    // harmonics on four panels 149 wide, the standard's lists on two of 300.
    void pagesFillTheirSize_data()
    {
        QTest::addColumn<bool>("standard");
        QTest::addColumn<int>("columnWidth");
        QTest::addColumn<int>("headerHeight");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<int>("panelWidth");
        // A row above the header boxes, where only panels and the page show.
        QTest::addColumn<int>("probeY");
        QTest::newRow("without standard, list mode ALL") << false << 63 << 60 << 20 << 149 << 10;
        QTest::newRow("standard") << true << 68 << 42 << 20 << 300 << 8;
    }
    void pagesFillTheirSize()
    {
        QFETCH(bool, standard);
        QFETCH(int, panelWidth);
        QFETCH(int, probeY);
        m_iec->setListMode(0);
        m_iec->setIECClass(Iec::ClassA);
        m_iec->setShowMode(Iec::FormatList);
        ShownPage page(standard);
        QVERIFY(QTest::qWaitForWindowExposed(page.widget.get()));
        QTableView *table = page.currentTable();
        for (int column = 0; column < table->model()->columnCount(); ++column)
            QTEST(table->columnWidth(column), "columnWidth");
        QTEST(table->rowHeight(0), "headerHeight");
        const int rows = table->model()->rowCount();
        for (int row = 1; row < rows; ++row)
            QTEST(table->rowHeight(row), "rowHeight");
        // The rows end within the page, below its 20-pixel padding.
        const QRect lastRow = table->visualRect(table->model()->index(rows - 1, 0));
        QVERIFY2(table->viewport()->mapTo(page.widget.get(), lastRow.bottomLeft()).y() < PageSize.height(),
                 "the last row runs past the page");

        const QImage image = page.widget->grab().toImage();
        QCOMPARE(QColor(image.pixel(panelWidth - 1, probeY)), PanelColour);
        QCOMPARE(QColor(image.pixel(panelWidth, probeY)), Black);
        QCOMPARE(QColor(image.pixel(panelWidth + 1, probeY)), Black);
        QCOMPARE(QColor(image.pixel(panelWidth + 2, probeY)), PanelColour);
    }

    // "HIGH" shows the bands on two panels; "ALL" the harmonics on four.
    void listModeSwitchesTableAndPanels()
    {
        m_iec->setListMode(0);
        m_iec->setShowMode(Iec::FormatList);
        WinIECHarmonic_ListViewNone page;
        page.resize(PageSize);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.currentTable(), page.tableViewPage1());
        QCOMPARE(QColor(page.grab().toImage().pixel(299, 10)), PanelColour);

        m_iec->setListMode(1);
        QCOMPARE(page.currentTable(), page.tableViewPage2());
        QCOMPARE(page.currentTable()->objectName(), QStringLiteral("tableViewPage2"));
        // Two panels of 299 from x 0 and 301, two columns on each: the
        // painted page keeps its width less one, (599 - 2) / 2 + 1 - 22, halved.
        const QImage image = page.grab().toImage();
        QCOMPARE(QColor(image.pixel(298, 10)), PanelColour);
        QCOMPARE(QColor(image.pixel(299, 10)), Black);
        QCOMPARE(QColor(image.pixel(300, 10)), Black);
        QCOMPARE(QColor(image.pixel(301, 10)), PanelColour);
        QCOMPARE(page.tableViewPage2()->columnWidth(3), 138);
        QCOMPARE(page.tableViewPage2()->rowHeight(0), 60);

        // A mode the page does not know leaves the bands.
        m_iec->setListMode(2);
        QCOMPARE(page.currentTable(), page.tableViewPage2());
        m_iec->setListMode(0);
        QCOMPARE(page.currentTable(), page.tableViewPage1());
    }

    // The class shows its table and title; B shares A's table.
    void classSwitchesTableAndTitle()
    {
        m_iec->setIECClass(Iec::ClassA);
        WinIECHarmonic_ListViewStandard page;
        page.resize(PageSize);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.currentTable(), page.table(0));
        QCOMPARE(page.titleLabel()->text(), QStringLiteral("IEC61000-3-2,Class A"));
        QCOMPARE(page.titleLabel()->objectName(), QStringLiteral("labelText"));

        const struct
        {
            int iecClass;
            int table;
            const char *title;
        } steps[] = {{Iec::ClassC1, 1, "IEC61000-3-2,Class C1"}, {Iec::ClassC2, 2, "IEC61000-3-2,Class C2"},
                     {Iec::ClassD, 3, "IEC61000-3-2,Class D"}, {Iec::ClassB, 0, "IEC61000-3-2,Class B"}};
        for (const auto &step : steps) {
            m_iec->setIECClass(step.iecClass);
            QCOMPARE(page.currentTable(), page.table(step.table));
            QCOMPARE(page.titleLabel()->text(), QString::fromLatin1(step.title));
            // The class's table is sized when it is shown.
            QCOMPARE(page.currentTable()->columnWidth(7), 68);
            QCOMPARE(page.currentTable()->rowHeight(19), 20);
        }
    }

    // Clicks and drags over a list select, focus and move nothing.
    void mouseChangesNothing_data()
    {
        QTest::addColumn<bool>("standard");
        QTest::newRow("without standard") << false;
        QTest::newRow("standard") << true;
    }
    void mouseChangesNothing()
    {
        QFETCH(bool, standard);
        ShownPage page(standard);
        QVERIFY(QTest::qWaitForWindowExposed(page.widget.get()));
        QTableView *table = page.currentTable();
        QWidget *viewport = table->viewport();
        const QPoint from = table->visualRect(table->model()->index(2, 1)).center();
        const QPoint to = table->visualRect(table->model()->index(6, 3)).center();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, to);
        QVERIFY(!table->selectionModel()->hasSelection());
        QVERIFY(!table->currentIndex().isValid());
        QVERIFY(!table->hasFocus());
        QCOMPARE(table->verticalScrollBar()->value(), 0);
    }

    // Beside the graph and the state view the interharmonic titles carry
    // their unit on a second line; in the list alone the title stands alone.
    void interHarmonicTitlesTakeTheirUnitInFormatAll_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("listObject");
        QTest::addColumn<int>("units");
        QTest::newRow("all, voltage") << int(Iec::FormatAll) << 0 << 2;
        QTest::newRow("all, current") << int(Iec::FormatAll) << 8 << 2;
        QTest::newRow("list") << int(Iec::FormatList) << 0 << 0;
    }
    void interHarmonicTitlesTakeTheirUnitInFormatAll()
    {
        QFETCH(int, format);
        QFETCH(int, listObject);
        m_iec->setListMode(0);
        m_iec->setShowMode(unsigned(format));
        m_iec->setListObjectIndex(listObject);
        WinIECHarmonic_ListViewNone page;
        page.resize(PageSize);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        RecordingPaintDevice device(page.currentTable()->viewport()->size());
        device.record(page.currentTable()->viewport());
        const QString unit = listObject < Iec::ElementCount ? QStringLiteral("[V]") : QStringLiteral("[A]");
        const QString title = listObject < Iec::ElementCount ? QStringLiteral("InterHrmU1") : QStringLiteral("InterHrmI1");
        QCOMPARE(device.textList().count(title), 2);
        QTEST(int(device.textList().count(unit)), "units");
        if (format == Iec::FormatAll) {
            // The unit stands below its title.
            const RecordingPaintDevice::DrawnText *drawnTitle = device.find(title);
            const RecordingPaintDevice::DrawnText *drawnUnit = device.find(unit);
            QVERIFY(drawnTitle && drawnUnit);
            QVERIFY(drawnUnit->position.y() > drawnTitle->position.y());
        }
    }
};

QTEST_MAIN(IecListsTest)
#include "tst_ieclists.moc"
