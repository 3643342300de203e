// The IEC harmonic list pages in the program against the simulated
// instrument over loopback: the instrument holds one frozen frame whose IEC
// block carries known currents per order, the session hands it to the IEC
// model while the IEC window's bit is shown, and the pages drawn offscreen
// show each order's current, limit and judgement in its cells, in the colours
// the instrument uses, for class A and class C1; without a standard the band
// list shows the bands beside their frequencies.
#include <QtTest>

#include "FrozenFrameSession.h"
#include "GcfgDataIecHarmonic.h"
#include "GglobalDataTable.h"
#include "IecTableView.h"
#include "MainWindowSessionMain.h"
#include "MeasureWindow.h"
#include "NumericCellImage.h"
#include "WinIECHarmonic_ListViewNone.h"
#include "WinIECHarmonic_ListViewStandard.h"

#include <QLabel>
#include <QPainter>

#include <cmath>
#include <limits>
#include <memory>

using namespace FrozenFrame;

namespace {
using Iec = GcfgDataIecHarmonic;

// The current of element 1 is the list object.
constexpr int CurrentOfElement1 = 8;
const QSize PageSize(600, 500);

// Element 1: 41 orders, I(1) 10 A, I(3) 2.3 A (or `thirdOrder`), I(5) 1.2 A,
// I(7) not a number, λ 0.9; its first current bands 250 mA and 500 mA.
void frozenIec(FrameImage &image, float thirdOrder = 2.3f)
{
    DataBuilders::IecLiveValues values = DataBuilders::knownIecLiveValues(0);
    values.harmonicCount = 41;
    values.iHarmonics[1] = 10.0f;
    values.iHarmonics[3] = thirdOrder;
    values.iHarmonics[5] = 1.2f;
    values.iHarmonics[7] = std::numeric_limits<float>::quiet_NaN();
    values.iBands[0] = 0.25f;
    values.iBands[1] = 0.5f;
    DataBuilders::writeIecLiveBlock(image, 0, values);
    setEveryPowerRecord(image, WireLayout::elementBasic(0), WireLayout::Power::Lambda, 0.9f);
}

// How a cell is painted: its box's fill and outline, and the text's colour.
struct CellLook
{
    QColor fill;
    QColor outline;
    QColor text;
};
const QColor Panel(0xb9, 0xd4, 0xdf);
const CellLook Order{QColor(0x5d, 0x97, 0xae), QColor(0x8e, 0xb6, 0xc6), Qt::white};
const CellLook Value{QColor(0xda, 0xf4, 0xfe), QColor(0x9a, 0xb7, 0xc3), Qt::black};
const CellLook Passed{Value.fill, Value.outline, Qt::green};
const CellLook Failed{Value.fill, Value.outline, Qt::red};

// The box the test expects: a rounded box on the panel, the text centred in
// the lists' font.
QImage paintedCell(QSize size, QImage::Format format, const CellLook &look, const QString &text)
{
    QImage image(size, format);
    image.fill(Panel);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(look.outline);
    painter.setBrush(look.fill);
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 5, 5);
    QFont font(QStringLiteral("Arial Regular"));
    font.setPointSize(10);
    font.setWeight(25);
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(look.text);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    return image;
}

// The box of model cell (row, column) in a table whose header is table row 0:
// the cell moved right by its column's offset, one pixel less high.
QRect boxOf(const QTableView *table, int row, int column, int offset)
{
    QRect box = table->visualRect(table->model()->index(row + 1, column)).translated(offset, 0);
    box.setHeight(box.height() - 1);
    return box;
}

} // namespace

Q_DECLARE_METATYPE(CellLook)

class IecListSessionTest : public QObject
{
    Q_OBJECT

public:
    explicit IecListSessionTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void standardListShowsTheFrame_data();
    void standardListShowsTheFrame();
    void changedTextIsSeen();
    void nextFrameIsShown();
    void bandListShowsTheFrame_data();
    void bandListShowsTheFrame();

private:
    // Waits until the box of model cell (row, column) looks as painted.
    void checkCell(QWidget *page, const QTableView *table, int row, int column, int offset, const CellLook &look,
                   const QString &text);

    FrozenFrameSession m_session;
    std::unique_ptr<WinIECHarmonic_ListViewStandard> m_standard;
    std::unique_ptr<WinIECHarmonic_ListViewNone> m_none;
};

void IecListSessionTest::initTestCase()
{
    SessionSetup setup;
    setup.frozenFrame = [](FrameImage &image) { frozenIec(image); };
    QVERIFY(m_session.start(setup));
    Iec *iec = Iec::instance();
    QVERIFY(iec);
    iec->setIECMode(1);
    iec->setShowMode(Iec::FormatList);
    iec->setListObjectIndex(CurrentOfElement1);
    iec->setIECClass(Iec::ClassA);
    // The IEC window is on screen: its data come and the hub refreshes its model.
    GglobalDataTable::instance()->addShownWindows(MW_IEC_HARMONIC);
    QVERIFY(m_session.askForData(DisplayQueries::IecHarmonic));

    m_standard.reset(new WinIECHarmonic_ListViewStandard);
    m_standard->resize(PageSize);
    m_standard->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_standard.get()));
}

void IecListSessionTest::cleanupTestCase()
{
    m_standard.reset();
    m_none.reset();
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

void IecListSessionTest::checkCell(QWidget *page, const QTableView *table, int row, int column, int offset,
                                   const CellLook &look, const QString &text)
{
    CellImages images;
    const QString stem = QStringLiteral("iec_cell_%1_%2_%3").arg(Iec::instance()->getIECClass()).arg(row).arg(column);
    const bool same = waitForFrozenCell(images, stem, [&](CellImages &cell) {
        const QRect box = boxOf(table, row, column, offset);
        cell.drawn = grabCell(page, table->viewport(), box);
        cell.expected = paintedCell(box.size(), cell.drawn.format(), look, text);
        return differingPixels(cell.drawn, cell.expected) == 0;
    });
    QVERIFY2(same, qPrintable(QStringLiteral("%1 pixels differ; the model reads \"%2\"")
                                  .arg(differingPixels(images.drawn, images.expected))
                                  .arg(table->model()->index(row, column).data().toString())));
}

void IecListSessionTest::standardListShowsTheFrame_data()
{
    QTest::addColumn<int>("iecClass");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<CellLook>("look");
    QTest::addColumn<QString>("text");
    const int A = Iec::ClassA;
    const int C1 = Iec::ClassC1;
    // Model row r holds order 2r + 1 in columns 0 to 3.
    QTest::newRow("A: order 3") << A << 1 << 0 << Order << "3";
    QTest::newRow("A: I(3)") << A << 1 << 1 << Value << "2.30000";
    QTest::newRow("A: limit of order 3") << A << 1 << 2 << Value << "2.3000";
    QTest::newRow("A: 2.3 A passes") << A << 1 << 3 << Passed << "Pass";
    QTest::newRow("A: I(5)") << A << 2 << 1 << Value << "1.20000";
    QTest::newRow("A: limit of order 5") << A << 2 << 2 << Value << "1.1400";
    QTest::newRow("A: 1.2 A fails") << A << 2 << 3 << Failed << "Fail";
    QTest::newRow("A: I(7) not a number") << A << 3 << 1 << Value << "------";
    QTest::newRow("A: limit of order 7") << A << 3 << 2 << Value << "0.7700";
    QTest::newRow("A: no number fails") << A << 3 << 3 << Failed << "Fail";
    QTest::newRow("A: order 1 unjudged") << A << 0 << 3 << Value << "------";
    QTest::newRow("A: order 6, right half") << A << 2 << 4 << Order << "6";
    QTest::newRow("A: limit of order 6") << A << 2 << 6 << Value << "0.3000";
    QTest::newRow("C1: limit of order 3 by λ 0.9") << C1 << 1 << 2 << Value << "27.0000";
    QTest::newRow("C1: 23 % passes") << C1 << 1 << 3 << Passed << "Pass";
    QTest::newRow("C1: limit of order 5") << C1 << 2 << 2 << Value << "10.0000";
    QTest::newRow("C1: 12 % fails") << C1 << 2 << 3 << Failed << "Fail";
    QTest::newRow("C1: I(7) not a number") << C1 << 3 << 1 << Value << "------";
    QTest::newRow("C1: no number fails") << C1 << 3 << 3 << Failed << "Fail";
    QTest::newRow("C1: order 4 unjudged") << C1 << 1 << 7 << Value << "------";
}

void IecListSessionTest::standardListShowsTheFrame()
{
    QFETCH(int, iecClass);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(CellLook, look);
    QFETCH(QString, text);
    Iec::instance()->setIECClass(iecClass);
    const QString title = iecClass == Iec::ClassA ? QStringLiteral("IEC61000-3-2,Class A")
                                                  : QStringLiteral("IEC61000-3-2,Class C1");
    QCOMPARE(m_standard->titleLabel()->text(), title);
    const QTableView *table = m_standard->currentTable();
    QCOMPARE(table, m_standard->table(iecClass == Iec::ClassA ? 0 : 1));
    // Columns 0 to 3 sit on the left panel, 4 to 7 on the right.
    checkCell(m_standard.get(), table, row, column, column < 4 ? 10 : 38, look, text);
}

// The comparison sees a text other than the one drawn.
void IecListSessionTest::changedTextIsSeen()
{
    Iec::instance()->setIECClass(Iec::ClassA);
    const QTableView *table = m_standard->currentTable();
    checkCell(m_standard.get(), table, 1, 3, 10, Passed, QStringLiteral("Pass"));
    const QRect box = boxOf(table, 1, 3, 10);
    const QImage drawn = grabCell(m_standard.get(), table->viewport(), box);
    QVERIFY(differingPixels(drawn, paintedCell(box.size(), drawn.format(), Failed, QStringLiteral("Fail"))) > 0);
    QVERIFY(differingPixels(drawn, paintedCell(box.size(), drawn.format(), Value, QStringLiteral("Pass"))) > 0);
}

// The instrument's next frame carries 2.31 A in order 3: the page shows it and fails it.
void IecListSessionTest::nextFrameIsShown()
{
    Iec::instance()->setIECClass(Iec::ClassA);
    SessionInstrument *instrument = m_session.sessionInstrument();
    SessionSetup setup = instrument->setup();
    setup.frozenFrame = [](FrameImage &image) { frozenIec(image, 2.31f); };
    instrument->setSetup(setup);
    const QTableView *table = m_standard->currentTable();
    checkCell(m_standard.get(), table, 1, 1, 10, Value, QStringLiteral("2.31000"));
    checkCell(m_standard.get(), table, 1, 3, 10, Failed, QStringLiteral("Fail"));
    setup.frozenFrame = [](FrameImage &image) { frozenIec(image); };
    instrument->setSetup(setup);
    checkCell(m_standard.get(), table, 1, 3, 10, Passed, QStringLiteral("Pass"));
}

void IecListSessionTest::bandListShowsTheFrame_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<CellLook>("look");
    QTest::addColumn<QString>("text");
    // Model row r holds bands 2r - 2 and 2r - 1 with their centre frequencies.
    QTest::newRow("band 0's frequency") << 1 << 0 << Order << "2100";
    QTest::newRow("band 0") << 1 << 1 << Value << "250.000m";
    QTest::newRow("band 1's frequency") << 1 << 2 << Order << "2300";
    QTest::newRow("band 1") << 1 << 3 << Value << "500.000m";
}

void IecListSessionTest::bandListShowsTheFrame()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(CellLook, look);
    QFETCH(QString, text);
    Iec *iec = Iec::instance();
    if (!m_none) {
        m_standard->hide();
        iec->setIECMode(0);
        iec->setListMode(1);
        m_none.reset(new WinIECHarmonic_ListViewNone);
        m_none->resize(PageSize);
        m_none->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_none.get()));
    }
    QCOMPARE(m_none->currentTable(), m_none->tableViewPage2());
    // Two panels, 299 wide, with a black gap between them.
    const QImage page = m_none->grab().toImage();
    QCOMPARE(QColor(page.pixel(298, 10)), Panel);
    QCOMPARE(QColor(page.pixel(299, 10)), QColor(Qt::black));
    QCOMPARE(QColor(page.pixel(301, 10)), Panel);
    const int offsets[] = {10, 12, 34, 36};
    checkCell(m_none.get(), m_none->currentTable(), row, column, offsets[column], look, text);
}

int main(int argc, char *argv[])
{
    return runMainWindowSessionTest<IecListSessionTest>(argc, argv);
}

#include "tst_ieclistsession.moc"
