// The harmonic-list pages in the program against the simulated instrument
// over loopback: the instrument holds one frozen frame whose harmonic records
// carry known values per order, and the pages drawn offscreen show each
// order's value and hdf in the row of that order, and the element's standard
// values beside them.
#include <QtTest>

#include "FrozenFrameSession.h"
#include "GcfgDataNumeric.h"
#include "MainWindowSessionMain.h"
#include "NumericCellImage.h"
#include "WinNumeric_itemHarmonicDouble.h"
#include "WinNumeric_itemHarmonicSingle.h"

#include <QTableView>

#include <memory>

using namespace FrozenFrame;

namespace {
// Orders 0 to 50. The last record, 50, is the one the pages show as Total, so 49 is the highest
// order that can show a value of its own.
constexpr quint32 SentRecords = 51;

const QByteArray PageSettings = "[SYS]\nUPDATERATE=500\n[GUI]\nCurWindow=1\n";

// Element 1's order k reads 100 + k volts with an hdf of 2.5 + k percent;
// its rms voltage is 230.5 V and its power factor 0.5.
void frozenHarmonics(FrameImage &image)
{
    namespace L = WireLayout;
    setRanges300V5A(image);
    image.setU32(L::elementSummary(0) + L::Summary::RecordCount, SentRecords);
    // Each record gets its own value, so a cell drawn from a neighbouring order cannot match.
    // Record 0 holds 100 V and 2.5 %, record 20 holds 120 V and 22.5 %, and record 50 holds 150 V.
    for (quint32 order = 0; order < SentRecords; ++order) {
        image.setFloat(L::elementHarmonic(0, int(order)) + L::Harmonic::U, 100.0f + order);
        image.setFloat(L::elementHarmonic(0, int(order)) + L::Harmonic::Uhdf, 2.5f + order);
    }
    image.setFloat(L::elementBasic(0) + L::Basic::Urms, 230.5f);
    // The factor goes into every power record, so the expected text does not depend on which of
    // them the page reads.
    setEveryPowerRecord(image, L::elementBasic(0), L::Power::Lambda, 0.5f);
}

const QString ValuePicture = QStringLiteral(":/numeric/double_valueTitle.png");
const QString OrderPicture = QStringLiteral(":/numeric/double_littleTitle.png");
const QString StdTitlePicture = QStringLiteral(":/numeric/std_TitleTitle.png");
const QString StdValuePicture = QStringLiteral(":/numeric/std_value.png");
} // namespace

// One session and one pair of pages serve all data rows. The rows only read the pages, so they can
// run in any order or singly.
class NumericHarmonicSessionTest : public QObject
{
    Q_OBJECT

public:
    explicit NumericHarmonicSessionTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void listsShowTheFrameByOrder_data();
    void listsShowTheFrameByOrder();

private:
    // Declared before the pages, so it is destroyed after them.
    FrozenFrameSession m_session;
    std::unique_ptr<WinNumeric_itemHarmonicDouble> m_double;
    std::unique_ptr<WinNumeric_itemHarmonicSingle> m_single;
};

void NumericHarmonicSessionTest::initTestCase()
{
    SessionSetup setup;
    setup.settingsFile = PageSettings;
    setup.frozenFrame = frozenHarmonics;
    QVERIFY(m_session.start(setup));

    // Double list page 1 and single list page 2 of U1, element 1 on the left.
    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    numeric->setDoubleFirstFunction(GpckDataBasicItem::ItemUk);
    // Channels count from 0, so channel 0 is element 1, the only element given harmonic records.
    numeric->setDoubleFirstChannel(0);
    numeric->setSingleFunction(GpckDataBasicItem::ItemUk);
    numeric->setSingleChannel(0);
    m_double.reset(new WinNumeric_itemHarmonicDouble);
    m_single.reset(new WinNumeric_itemHarmonicSingle);
    // Page 1 of the double list starts at order 1, and page 2 of the single list starts at order
    // 41.
    numeric->slotHarmList_changeDoublePage(1);
    numeric->slotHarmList_changeSinglePage(2);
    // The casts give the braced list one element type; two different page pointers would not
    // compile.
    for (QWidget *page : {static_cast<QWidget *>(m_double.get()), static_cast<QWidget *>(m_single.get())}) {
        page->resize(1080, 680);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page));
    }
    // Both lists are shown: the instrument is asked for the orders of both.
    QVERIFY(m_session.askForData(m_double->dataRequestCommand() + m_single->dataRequestCommand()));
}

void NumericHarmonicSessionTest::cleanupTestCase()
{
    // Same order as member destruction gives: both pages are gone before the session closes.
    m_double.reset();
    m_single.reset();
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

void NumericHarmonicSessionTest::listsShowTheFrameByOrder_data()
{
    // Names and types must match the QFETCH calls in the test, and each row streams its values in
    // this column order.
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("left");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QColor>("pen");
    QTest::addColumn<QString>("text");

    const QColor white(Qt::white);
    const QColor black(Qt::black);
    QTest::newRow("double: order 1") << false << false << 3 << 0 << OrderPicture << white << "1";
    QTest::newRow("double: U1 of order 1") << false << false << 3 << 1 << ValuePicture << black << "101.000 ";
    QTest::newRow("double: hdf of order 1") << false << false << 3 << 2 << ValuePicture << black << "3.50000";
    // The double list puts order k in row k + 2, so order 20 is in row 22.
    QTest::newRow("double: U1 of order 20") << false << false << 22 << 1 << ValuePicture << black << "120.000 ";
    QTest::newRow("double: hdf of order 20") << false << false << 22 << 2 << ValuePicture << black << "22.5000";
    // Total is the last record sent, number 50: 100 + 50 = 150 V.
    QTest::newRow("double: Total") << false << false << 1 << 1 << ValuePicture << black << "150.000 ";
    // Record 0 does carry 100 V, yet the DC row must show dashes instead of that number.
    QTest::newRow("double: DC not measured") << false << false << 2 << 1 << ValuePicture << black << "------";
    QTest::newRow("single: order 41") << true << false << 2 << 0 << OrderPicture << white << "41";
    QTest::newRow("single: U1 of order 41") << true << false << 2 << 1 << ValuePicture << black << "141.000 ";
    // The single list holds two orders per row, the second starting at column 3. Order 42 shares
    // row 2 with order 41, and its hdf is 2.5 + 42 = 44.5.
    QTest::newRow("single: hdf of order 42") << true << false << 2 << 5 << ValuePicture << black << "44.5000";
    QTest::newRow("single: U1 of order 49") << true << false << 6 << 1 << ValuePicture << black << "149.000 ";
    // Order 50 would stand beside order 49 in row 6, but record 50 counts as the Total, so its 150
    // V must not appear here.
    QTest::newRow("single: order 50 is the Total's record")
        << true << false << 6 << 4 << ValuePicture << black << "------";
    QTest::newRow("element list: Urms label") << false << true << 3 << 0 << StdTitlePicture << white << "Urms1(V)";
    QTest::newRow("element list: Urms") << false << true << 3 << 1 << StdValuePicture << white << "230.500 ";
    QTest::newRow("element list: λ") << true << true << 8 << 1 << StdValuePicture << white << "0.50000";
}

void NumericHarmonicSessionTest::listsShowTheFrameByOrder()
{
    QFETCH(bool, single);
    QFETCH(bool, left);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, picture);
    QFETCH(QColor, pen);
    QFETCH(QString, text);

    // One cast is enough: the other pointer then converts to the shared base type.
    NumericHarmonicPage *page = single ? static_cast<NumericHarmonicPage *>(m_single.get()) : m_double.get();
    QTableView *table = left ? page->shownLeftTable() : page->shownRightTable();
    QVERIFY(table);
    const QModelIndex index = table->model()->index(row, column);
    const NumericCellLook look{PageBackground, picture, pen, table->font()};
    CellImages images;
    const QString stem = QStringLiteral("harmonic_cell_%1_%2_%3").arg(int(single)).arg(row).arg(column);
    const bool same = waitForFrozenCell(images, stem, [&](CellImages &cell) {
        // Measured inside the lambda, so each call uses the cell's place in the layout of that
        // moment.
        const QRect rect = table->visualRect(index);
        cell.drawn = grabCell(page, table->viewport(), rect);
        // Painted after the grab, because it takes the grabbed image's format; with equal size and
        // format, only the content can differ.
        cell.expected = numericListCellImage(rect.size(), cell.drawn.format(), look, text, left);
        return differingPixels(cell.drawn, cell.expected) == 0;
    });
    // The model's text helps tell a wrong value from a wrong drawing of the right one.
    QVERIFY2(same, qPrintable(QStringLiteral("%1 pixels differ; the model reads \"%2\"")
                                  .arg(differingPixels(images.drawn, images.expected))
                                  .arg(index.data().toString())));
}

int main(int argc, char *argv[])
{
    return runMainWindowSessionTest<NumericHarmonicSessionTest>(argc, argv);
}

#include "tst_numericharmonicsession.moc"
