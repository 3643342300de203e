// The LVRT plot strip drawing the store module's LVRT record as a conversion
// leaves it: axes, time texts, the legend font, decimation, curves at their
// pixels, legend and time labels as drawn, and strips that never read past
// the record.
#include "GcfgDataLVRT.h"
#include "GcfgStoreSetting.h"
#include "LvrtRecords.h"
#include "LvrtReferenceLine.h"
#include "PixelProbe.h"
#include "RecordingPaintDevice.h"
#include "StackHost.h"
#include "TestSupport.h"
#include "WinLVRT_Plotter.h"

#include <QImage>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Under AddressSanitizer the two macros forbid and allow again the reading of a byte range. In
// other builds they touch no memory, but still use both arguments, so a variable such as slack
// does not count as unused.
#define LVRT_TEST_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define LVRT_TEST_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define LVRT_TEST_POISON(address, size) ((void)(address), (void)(size))
#define LVRT_TEST_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace {

using Record = LVRT_STATS_DATA_STRUCT;

// Function numbers and row numbers are two separate scales. They agree for Urms1 and Irms1, but
// VPos is function 21 while its values are written to millisecond row 15, and U1, function 15, is
// drawn from wave row 0. Pass the first kind to strip(), the second to LvrtStatsRows and the
// filler.
constexpr int Urms1 = 0;
constexpr int Irms1 = 3;
constexpr int U1 = 15;
constexpr int VPos = 21;
constexpr int SumQ = 31;
constexpr int UrmsRow = 0;
constexpr int IrmsRow = 3;
constexpr int VPosRow = 15;
// A packet holds 50 millisecond values and 1080 wave samples, so one second is 1000 values and
// 21,600 samples.
constexpr int PacketsPerSecond = 20;
const QColor Yellow(QStringLiteral("#EFEA3A"));

// The rows of the strip's image that carry the colour in column x, below the
// top strip's cursor markers (an axis leaves more room than that above a curve).
QVector<int> rowsOf(const QImage &image, int x, const QColor &colour)
{
    // The rows come out in ascending order, so first() is the topmost row of the curve in that
    // column and last() the lowest.
    QVector<int> rows;
    for (int y = LvrtReferenceLine::MarkerGap + 1; y < image.height(); ++y) {
        if (PixelProbe::carries(image.pixel(x, y), colour))
            rows << y;
    }
    return rows;
}

// The row a value stands at on an axis from low to high over the height.
double rowOf(double value, const WinLVRT_Plotter::AxisBounds &axis, int height)
{
    // Image rows grow downwards, so the high limit is row 0 and the low limit is row height. For
    // 230 on an axis from 0 to 276.12 over 200 rows this is 46.12 / 1.3806 = 33.4; callers cut the
    // fraction off to get a pixel row.
    return (axis.high - value) / ((axis.high - axis.low) / height);
}

// Resident memory of the record's own pages, in bytes: what the record costs,
// whatever else the process (or a sanitizer's allocator) takes meanwhile.
qint64 residentBytesOf(const Record *record)
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    // mincore writes one byte per page, so the size is rounded up to cover a last page that is
    // partly used. It also fails for an address that does not begin a page, which the callers see
    // as -1 and reject.
    std::vector<unsigned char> pages((sizeof(Record) + page - 1) / page);
    if (mincore(const_cast<Record *>(record), sizeof(Record), pages.data()) != 0)
        return -1;
    // The lowest bit of a state byte says that the page is resident. Whole pages are counted, so
    // the result is a multiple of the page size.
    return qint64(std::count_if(pages.begin(), pages.end(), [](unsigned char state) { return state & 1; }))
           * qint64(page);
}

constexpr qint64 MiB = 1024 * 1024;

} // namespace

// Most tests write rows into the store's record, build a plotter with strip() and read the outcome
// back, either as pixels from render() or as texts from a RecordingPaintDevice. Expected pixel
// rows are worked out with computeAxisBounds and rowOf rather than written down, so a change to
// the axis rule moves both sides and shows up in axisBoundsFollowTheSlotRange.
class TestLvrtPlotter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void axisBoundsFollowTheSlotRange_data();
    void axisBoundsFollowTheSlotRange();
    void timeTextsReadSecondsWithFourDecimals_data();
    void timeTextsReadSecondsWithFourDecimals();
    void legendFontFollowsTheStripWidth_data();
    void legendFontFollowsTheStripWidth();
    void decimationKeepsEachStepsLargestAndSmallest();
    void zoomedCurvePutsEachMillisecondAtItsEnd();
    void waveCurveBeginsAtTheFirstSampleAfterTheStart();

    void constantCurveLiesOnItsAxisRowAcrossTheWidth();
    void dipMovesItsColumnsToTheDipRow();
    void fiftyHertzSineFillsItsBand();
    void nanHeadIsDrawnAtTheEleventhValue();
    void nonFiniteValuesStayOutOfTheAxis();
    void onlyTheBottomStripLabelsTheTime();
    void legendNamesTheAxisLimitsWithTheirUnits();

    void calcStateIsRefusedWithoutData();
    void calcStateSetsTheCursors();
    void stripFollowsTheMainWindowSize();
    void recordTakesMemoryOnlyWhereWritten();
    void packetCountIsClampedToTheRecord();
    void narrowStripsNeverReadPastTheRecord();

private:
    // A strip of the given size over a capture of `seconds`, showing `functions`.
    std::unique_ptr<WinLVRT_Plotter> strip(int seconds, const QList<int> &functions, int width = 1000,
                                           int height = 200, int index = 0);
    QImage render(WinLVRT_Plotter &plotter);

    std::unique_ptr<TestEnvironment> environment;
    std::unique_ptr<GcfgDataLVRT> lvrt;
    // Borrowed from GcfgStoreSetting, which keeps ownership. The address stays the same when the
    // data is cleared, as recordTakesMemoryOnlyWhereWritten checks.
    Record *record = nullptr;
};

// This has to run ahead of the tests, because it measures the record before a filler has touched
// its pages.
void TestLvrtPlotter::initTestCase()
{
    // The store module's record costs nothing before it is written.
    const Record *idleRecord = GcfgStoreSetting::instance()->getLvrtStatsData();
    QVERIFY(idleRecord);
    const qint64 idle = residentBytesOf(idleRecord);
    qInfo("resident memory of the idle record: %lld kB", idle / 1024);
    QVERIFY(idle >= 0 && idle < 2 * MiB);
}

void TestLvrtPlotter::init()
{
    environment.reset(new TestEnvironment);
    lvrt.reset(new GcfgDataLVRT);
    // With the status NoData, setLvrtCalcState(true) is refused, so strip() relies on this line to
    // get a plotter that draws the record.
    lvrt->status = GcfgDataLVRT::LoadedFromFile;
    record = GcfgStoreSetting::instance()->getLvrtStatsData();
}

void TestLvrtPlotter::cleanup()
{
    // The record is shared by the whole process. Values left in it would reach the next test, and
    // some tests count on unwritten samples being zero, such as
    // waveCurveBeginsAtTheFirstSampleAfterTheStart.
    GcfgStoreSetting::instance()->clearLvrtStatsData();
    lvrt.reset();
    environment.reset();
}

// The caller fills the record first and owns the returned plotter. Switching the calculated state
// on comes last, since that is the moment the cursors are placed, at 333 and 666 on a strip 1000
// px wide, and so the size must be known by then.
std::unique_ptr<WinLVRT_Plotter> TestLvrtPlotter::strip(int seconds, const QList<int> &functions, int width,
                                                        int height, int index)
{
    std::unique_ptr<WinLVRT_Plotter> plotter(new WinLVRT_Plotter);
    plotter->resize(width, height);
    plotter->setPlotIndex(index);
    plotter->setTotalSeconds(seconds);
    plotter->setPacketCount(seconds * PacketsPerSecond);
    plotter->setDisplayFunctions(functions);
    plotter->setLvrtCalcState(true);
    return plotter;
}

QImage TestLvrtPlotter::render(WinLVRT_Plotter &plotter)
{
    QImage image(plotter.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so without the fill leftover pixels could pass for a
    // curve's colour.
    image.fill(Qt::white);
    // The curves alone: the reference lines and cursors over them are tested with the strips' mouse rules.
    plotter.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

void TestLvrtPlotter::axisBoundsFollowTheSlotRange_data()
{
    // For -3 to 5 the expected limits are 1.2 times each value, widened by 0.12 of the range of 8:
    // 6 + 0.96 = 6.96 and -3.6 - 0.96 = -4.56. A slot with no negative values starts its axis at
    // 0, and equal extremes still give an axis with some height, which rowOf needs for its
    // division.
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::newRow("start values") << 1.0 << -1.0 << -1.44 << 1.44;
    QTest::newRow("constant 230") << 230.0 << 230.0 << 0.0 << 276.12;
    QTest::newRow("0.5 to 1.5") << 1.5 << 0.5 << 0.0 << 1.92;
    QTest::newRow("all zero") << 0.0 << 0.0 << -0.0012 << 0.0012;
    QTest::newRow("-3 to 5") << 5.0 << -3.0 << -4.56 << 6.96;
    QTest::newRow("constant -230") << -230.0 << -230.0 << -276.24 << -183.92;
}

void TestLvrtPlotter::axisBoundsFollowTheSlotRange()
{
    QFETCH(double, maximum);
    QFETCH(double, minimum);
    QFETCH(double, low);
    QFETCH(double, high);
    const WinLVRT_Plotter::AxisBounds bounds = WinLVRT_Plotter::computeAxisBounds(maximum, minimum);
    // The limits are results of floating-point arithmetic, so they are compared with a tolerance.
    // Seventeen digits in the message are enough to tell two different doubles apart.
    QVERIFY2(std::abs(bounds.low - low) < 1e-9, qPrintable(QString::number(bounds.low, 'g', 17)));
    QVERIFY2(std::abs(bounds.high - high) < 1e-9, qPrintable(QString::number(bounds.high, 'g', 17)));
}

void TestLvrtPlotter::timeTextsReadSecondsWithFourDecimals_data()
{
    QTest::addColumn<float>("milliseconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0.0f << "0.0000";
    QTest::newRow("5") << 5.0f << "0.0050";
    // The text is cut after the fourth decimal, not rounded: 1.23456 s would otherwise read
    // 1.2346.
    QTest::newRow("1234.56") << 1234.56f << "1.2345";
    QTest::newRow("60000") << 60000.0f << "60.0000";
    // Floats just below 1000 are about 0.00006 apart, so this literal already is 1000.0f when it
    // reaches the function. The row expects a full second and not 0.9999.
    QTest::newRow("just below a second") << 999.999999f << "1.0000";
}

void TestLvrtPlotter::timeTextsReadSecondsWithFourDecimals()
{
    QFETCH(float, milliseconds);
    QFETCH(QString, text);
    QCOMPARE(WinLVRT_Plotter::formatTimeText(milliseconds), text);
}

void TestLvrtPlotter::legendFontFollowsTheStripWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pixelSize");
    // The widths come in pairs on either side of a change of size. The size does not keep growing
    // with the width: from 2140 px on it is back at 12.
    QTest::newRow("891") << 891 << 12;
    QTest::newRow("892") << 892 << 13;
    QTest::newRow("1426") << 1426 << 13;
    QTest::newRow("1427") << 1427 << 15;
    QTest::newRow("2139") << 2139 << 15;
    QTest::newRow("2140") << 2140 << 12;
}

void TestLvrtPlotter::legendFontFollowsTheStripWidth()
{
    QFETCH(int, width);
    QFETCH(int, pixelSize);
    // The bottom strip writes time labels besides the legend, so the size is checked on both kinds
    // of text.
    auto plotter = strip(10, {Urms1}, width, 200, WinLVRT_Plotter::TimeLabelStrip);
    plotter->setDisplayNames({QStringLiteral("Urms1")});
    RecordingPaintDevice device(plotter->size());
    device.record(plotter.get());
    // Without this check a strip that drew no text would pass, because the loop below would have
    // nothing to compare.
    QVERIFY(!device.texts().isEmpty());
    for (const RecordingPaintDevice::DrawnText &text : device.texts())
        QCOMPARE(text.pixelSize, pixelSize);
}

void TestLvrtPlotter::decimationKeepsEachStepsLargestAndSmallest()
{
    // 60 s at 1000 px: 60,000 values, 60 to a step, each step a ramp from 0 to 59.
    LvrtRecordFiller(record).packets(60 * PacketsPerSecond);
    float *row = LvrtStatsRows::msRow(record, UrmsRow);
    for (int k = 0; k < 60000; ++k)
        row[k] = float(k % 60);
    auto plotter = strip(60, {Urms1});
    // Every step yields two indexes, the one of its largest value first and then the one of its
    // smallest, so 1000 steps give 2000. Step 3 covers 180 to 239 and must return 239 (value 59)
    // and 180 (value 0).
    const std::vector<int> indexes = plotter->decimateIndexes(0, 60000, 0, Urms1, 60000 / 1000.0);
    QCOMPARE(int(indexes.size()), 2000);
    for (int step = 0; step < 1000; ++step) {
        QCOMPARE(indexes[2 * step], 60 * step + 59);
        QCOMPARE(indexes[2 * step + 1], 60 * step);
    }
    // The first and last ten values stay out of the axis of a held function.
    QCOMPARE(plotter->slotMaximum(0), 59.0f);
    QCOMPARE(plotter->slotMinimum(0), 0.0f);
    // Index 60 lies past the first ten values, so the slot's maximum must follow it. The extremes
    // are gathered while decimating, which is why the call is repeated after each change.
    row[60] = 5000.0f;
    plotter->decimateIndexes(0, 60000, 0, Urms1, 60.0);
    QCOMPARE(plotter->slotMaximum(0), 5000.0f);
    // Index 5 is among the first ten values. 9000 is larger than the 5000 already there, so it
    // would show at once if it were counted.
    row[5] = 9000.0f;
    plotter->decimateIndexes(0, 60000, 0, Urms1, 60.0);
    QCOMPARE(plotter->slotMaximum(0), 5000.0f);
}

void TestLvrtPlotter::zoomedCurvePutsEachMillisecondAtItsEnd()
{
    // 0.1 s from 30 s at 1000 px: 10 px a millisecond; value 30050 stands at 30,051 ms.
    LvrtRecordFiller(record).packets(60 * PacketsPerSecond).constantMs(UrmsRow, 230.0f);
    LvrtStatsRows::msRow(record, UrmsRow)[30050] = 115.0f;
    auto plotter = strip(60, {Urms1});
    // The three numbers are start, end and span as fractions of the capture's total seconds: 30.0
    // / 60 is the middle of a 60 s capture.
    plotter->setAxis({30.0 / 60, 30.1 / 60, 0.1 / 60});
    const QImage image = render(*plotter);
    const auto axis = WinLVRT_Plotter::computeAxisBounds(230.0, 115.0);
    const int dipRow = int(rowOf(115.0, axis, 200));
    // Value 30050 stands 51 ms after the start of the view, and 51 times 10 px is column 510.
    const int dipColumn = 510;
    QVERIFY(PixelProbe::colourNear(image, dipColumn, dipRow, Yellow));
    // 25 px is two and a half milliseconds, which is beyond the neighbouring values at columns 500
    // and 520, so the curve must be back at its normal level there.
    for (const int x : {dipColumn - 25, dipColumn + 25, 100, 900})
        QVERIFY2(!PixelProbe::colourNear(image, x, dipRow, Yellow), qPrintable(QString::number(x)));
}

void TestLvrtPlotter::waveCurveBeginsAtTheFirstSampleAfterTheStart()
{
    // From 10.01 ms (sample 216.2) the first sample drawn is 217, low, not 216, high.
    LvrtRecordFiller(record).packets(PacketsPerSecond);
    float *row = LvrtStatsRows::waveRow(record, 0);
    // At 21.6 samples a millisecond, 10.01 ms is sample 216.2. Opposite signs on the two samples
    // around it make it visible which one the curve begins with.
    row[216] = 100.0f;
    row[217] = -100.0f;
    auto plotter = strip(1, {U1});
    // The capture lasts one second, so the fractions read directly as seconds: 10.01 ms to 20.01
    // ms.
    plotter->setAxis({0.01001, 0.02001, 0.01});
    const QImage image = render(*plotter);
    // The other samples in view are zero from the cleared record, so the range is -100 to 0. The
    // 100 of sample 216 must not widen it.
    const auto axis = WinLVRT_Plotter::computeAxisBounds(0.0, -100.0);
    QVERIFY(PixelProbe::colourNear(image, 0, int(rowOf(-100.0, axis, 200)), Yellow));
    QVERIFY(!PixelProbe::colourNear(image, 0, int(rowOf(0.0, axis, 200)), Yellow));
    // After painting, the slot holds the limits of its axis and no longer the raw extremes that
    // decimateIndexes leaves there.
    QCOMPARE(plotter->slotMaximum(0), float(axis.high));
}

void TestLvrtPlotter::constantCurveLiesOnItsAxisRowAcrossTheWidth()
{
    LvrtRecordFiller(record).startTime(1765000000000).packets(10 * PacketsPerSecond).constantMs(UrmsRow, 230.0f);
    auto plotter = strip(10, {Urms1});
    const QImage image = render(*plotter);
    // Axis 0 to 276.12 over 200 rows: 230 V at row 33.4, its ticks a row above and below.
    for (int x = 0; x < image.width(); ++x)
        QCOMPARE(rowsOf(image, x, Yellow), QVector<int>({32, 33, 34}));
    QCOMPARE(plotter->slotMaximum(0), 276.12f);
    QCOMPARE(plotter->slotMinimum(0), 0.0f);
}

void TestLvrtPlotter::dipMovesItsColumnsToTheDipRow()
{
    // One column spans 10 ms here, so the dip from 2000 to 2500 ms covers columns 200 to 250.
    LvrtRecordFiller(record).packets(10 * PacketsPerSecond).constantMs(UrmsRow, 230.0f).dipMs(UrmsRow, 2000, 2500, 115.0f);
    auto plotter = strip(10, {Urms1});
    const QImage image = render(*plotter);
    const auto axis = WinLVRT_Plotter::computeAxisBounds(230.0, 115.0);
    const int nominalRow = int(rowOf(230.0, axis, 200));
    const int dipRow = int(rowOf(115.0, axis, 200));
    // The columns tested stay about three pixels inside the dip, and those of the loop below, 197
    // and 253, three pixels outside, because the steep edges touch both levels.
    for (int x = 203; x < 248; ++x) {
        QVERIFY2(PixelProbe::colourNear(image, x, dipRow, Yellow), qPrintable(QString::number(x)));
        QVERIFY2(!PixelProbe::colourNear(image, x, nominalRow, Yellow), qPrintable(QString::number(x)));
    }
    for (const int x : {5, 100, 197, 253, 600, 995}) {
        QVERIFY2(PixelProbe::colourNear(image, x, nominalRow, Yellow), qPrintable(QString::number(x)));
        QVERIFY2(!PixelProbe::colourNear(image, x, dipRow, Yellow), qPrintable(QString::number(x)));
    }
}

void TestLvrtPlotter::fiftyHertzSineFillsItsBand()
{
    // Ten seconds on 1000 px: each column spans 10 ms, half a period of 50 Hz,
    // so it runs over one half of the band and the next column over the other.
    LvrtRecordFiller(record).packets(10 * PacketsPerSecond).sineWave(0, 325.0f, 50.0);
    auto plotter = strip(10, {U1});
    const QImage image = render(*plotter);
    const auto axis = WinLVRT_Plotter::computeAxisBounds(325.0, -325.0);
    // The limit is taken from 324 instead of the peak of 325, with one row to spare, since the
    // samples of a column need not hit the exact peak.
    const int top = int(rowOf(324.0, axis, 200)) + 1;
    const int middle = int(rowOf(0.0, axis, 200));
    const int bottom = int(rowOf(-324.0, axis, 200));
    // The last column is left out because each pass also reads the column to its right.
    for (int x = 1; x < image.width() - 1; ++x) {
        const QVector<int> rows = rowsOf(image, x, Yellow);
        const bool upperHalf = !rows.isEmpty() && rows.first() <= top && rows.last() >= middle - 1;
        const bool lowerHalf = !rows.isEmpty() && rows.first() <= middle + 1 && rows.last() >= bottom;
        QVERIFY2(rows.size() == rows.last() - rows.first() + 1 && (upperHalf || lowerHalf),
                 qPrintable(QStringLiteral("column %1: rows %2 to %3").arg(x).arg(rows.value(0)).arg(rows.value(rows.size() - 1))));
        const QVector<int> next = rowsOf(image, x + 1, Yellow);
        // One column covers half a period, so it takes two neighbours together to reach both the
        // top and the bottom of the band.
        QVERIFY2(qMin(rows.first(), next.value(0)) <= top && qMax(rows.last(), next.value(next.size() - 1)) >= bottom,
                 qPrintable(QString::number(x)));
    }
}

void TestLvrtPlotter::nanHeadIsDrawnAtTheEleventhValue()
{
    // The first 100 ms at 1000 px: the ten NaN values stand at the level of the eleventh.
    LvrtRecordFiller(record).packets(10 * PacketsPerSecond).constantMs(UrmsRow, 200.0f).nanHeadMs(UrmsRow, 10);
    // The eleventh value differs from the 200 that follows, so a head held at the eleventh can be
    // told from one drawn at the later level.
    LvrtStatsRows::msRow(record, UrmsRow)[10] = 230.0f;
    auto plotter = strip(10, {Urms1});
    // A hundredth of 10 s is 100 ms, which gives 10 px to a millisecond. The eleventh value stands
    // at column 110 and the first 200 at column 120.
    plotter->setAxis({0.0, 0.01, 0.01});
    const QImage image = render(*plotter);
    const auto axis = WinLVRT_Plotter::computeAxisBounds(230.0, 200.0);
    const int heldRow = int(rowOf(230.0, axis, 200));
    const int laterRow = int(rowOf(200.0, axis, 200));
    // These columns lie before 110 and must show the held level. The ones below begin at 130,
    // clear of the passage from 230 to 200 between 110 and 120.
    for (const int x : {2, 20, 50, 90})
        QVERIFY2(PixelProbe::colourNear(image, x, heldRow, Yellow), qPrintable(QString::number(x)));
    for (const int x : {130, 500, 990})
        QVERIFY2(PixelProbe::colourNear(image, x, laterRow, Yellow), qPrintable(QString::number(x)));
}

void TestLvrtPlotter::nonFiniteValuesStayOutOfTheAxis()
{
    // VPos keeps its ends in the axis: a NaN at the first kept index and an
    // infinite value further on must not blank the curve.
    LvrtRecordFiller(record).packets(10 * PacketsPerSecond).constantMs(VPosRow, 230.0f).nanHeadMs(VPosRow, 10);
    // With ten values to a column, the ten NaN values fill the whole first step and this one falls
    // into step 500. Columns 0 and 500 are among those checked below.
    LvrtStatsRows::msRow(record, VPosRow)[5000] = std::numeric_limits<float>::infinity();
    auto plotter = strip(10, {VPos});
    const QImage image = render(*plotter);
    QVERIFY(std::isfinite(plotter->slotMaximum(0)));
    QCOMPARE(plotter->slotMaximum(0), 276.12f);
    for (const int x : {0, 250, 500, 750, 999})
        QCOMPARE(rowsOf(image, x, Yellow), QVector<int>({32, 33, 34}));
}

void TestLvrtPlotter::onlyTheBottomStripLabelsTheTime()
{
    LvrtRecordFiller(record).packets(10 * PacketsPerSecond).constantMs(UrmsRow, 230.0f);
    for (int index = 0; index < WinLVRT_Plotter::PlotCount; ++index) {
        auto plotter = strip(10, {Urms1}, 1000, 200, index);
        RecordingPaintDevice device(plotter->size());
        device.record(plotter.get());
        if (index != WinLVRT_Plotter::TimeLabelStrip) {
            // The top strip numbers its two cursors; no strip but the bottom one writes a time.
            const QStringList markers = index == 0 ? QStringList({"1", "2"}) : QStringList();
            QCOMPARE(device.textList(), markers);
            continue;
        }
        // There is no label at time zero, and the last label alone carries the unit.
        QCOMPARE(device.textList(), QStringList({"1.0000", "2.0000", "3.0000", "4.0000", "5.0000", "6.0000",
                                                 "7.0000", "8.0000", "9.0000", "10.0000 s"}));
        for (const RecordingPaintDevice::DrawnText &text : device.texts()) {
            QCOMPARE(text.position.y(), 200.0);
            QCOMPARE(text.color, QColor(Qt::darkGray));
        }
        const RecordingPaintDevice::DrawnText &first = device.texts().first();
        // One second is 100 px wide, so the first label ends 10 px to the right of its mark at
        // column 100. The last one ends at the strip's edge, because the same offset would carry
        // it past column 1000.
        QVERIFY2(std::abs(first.box.right() - 110.0) <= 1.0, qPrintable(QString::number(first.box.right())));
        const RecordingPaintDevice::DrawnText &last = device.texts().last();
        QVERIFY2(std::abs(last.box.right() - 1000.0) <= 1.0, qPrintable(QString::number(last.box.right())));
    }
}

void TestLvrtPlotter::legendNamesTheAxisLimitsWithTheirUnits()
{
    LvrtRecordFiller(record).packets(10 * PacketsPerSecond).constantMs(UrmsRow, 230.0f).constantMs(IrmsRow, 5.0f);
    // Strip 1 writes neither cursor numbers nor times, which leaves the legend as the whole list
    // of texts. At 1783 px its font is 15 px, the size the line height below is measured with.
    auto plotter = strip(10, {Urms1, Irms1}, 1783, 200, 1);
    plotter->setDisplayNames({QStringLiteral("Urms1"), QStringLiteral("Irms1")});
    // A strip has four slots, and those without a given name read "None".
    QCOMPARE(plotter->getDisplayNames(), QStringList({"Urms1", "Irms1", "None", "None"}));
    RecordingPaintDevice device(plotter->size());
    device.record(plotter.get());
    // Each slot writes its upper limit and then its lower one, with four digits: 276.12 becomes
    // 276.1 and zero becomes 0.000.
    QCOMPARE(device.textList(), QStringList({"Urms1 276.1 V", "Urms1 0.000 V", "Irms1 6.001 A", "Irms1 0.000 A"}));
    const QVector<RecordingPaintDevice::DrawnText> &texts = device.texts();
    // The height is measured at run time, since it depends on the font the machine finds for this
    // name.
    const int lineHeight = QFontMetrics([] {
                               QFont font(QStringLiteral("Helvetica [Cronyx]"));
                               font.setPixelSize(15);
                               return font;
                           }())
                               .height();
    // Upper limits are stacked downwards from the top edge and lower limits upwards from the
    // bottom. With a line height of 18 the baselines would be 15 and 33 above, and 194 and 176
    // below.
    QCOMPARE(texts[0].position, QPointF(15, 15));
    QCOMPARE(texts[1].position, QPointF(15, int(200 - 15 + lineHeight / 2.0)));
    QCOMPARE(texts[2].position, QPointF(15, 15 + lineHeight));
    QCOMPARE(texts[3].position, QPointF(15, int(200 - 15 - lineHeight + lineHeight / 2.0)));
    // Strip 1's slots take palette entries 4 and 5.
    QCOMPARE(texts[0].color, WinLVRT_Plotter::paletteColour(4));
    // The fourth text belongs to the second slot, and with four entries to a strip that makes 1 *
    // 4 + 1 = 5.
    QCOMPARE(texts[3].color, WinLVRT_Plotter::paletteColour(5));

    // Without calculated data every named slot shows the start values.
    plotter->setLvrtCalcState(false);
    RecordingPaintDevice idle(plotter->size());
    idle.record(plotter.get());
    QCOMPARE(idle.textList(), QStringList({"Urms1 1.000 V", "Urms1 -1.000 V", "Irms1 1.000 A", "Irms1 -1.000 A"}));
}

void TestLvrtPlotter::calcStateIsRefusedWithoutData()
{
    lvrt->status = GcfgDataLVRT::NoData;
    WinLVRT_Plotter plotter;
    QSignalSpy status(&plotter, &WinLVRT_Plotter::sigCursorStatusChanged);
    // This must come before the call that prints the message. It also makes the test fail if the
    // message does not appear.
    QTest::ignoreMessage(QtDebugMsg, "setLvrtCalcState warning!!");
    plotter.setLvrtCalcState(true);
    QVERIFY(!plotter.getLvrtCalcState());
    QCOMPARE(status.count(), 0);
    // Turning the data off is never refused.
    plotter.setLvrtCalcState(false);
    // The signal is sent although the state was already off.
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).toBool(), false);
}

void TestLvrtPlotter::calcStateSetsTheCursors()
{
    WinLVRT_Plotter plotter;
    // The cursor positions depend on the width, so the size is set before the state is switched
    // on.
    plotter.resize(1000, 200);
    QSignalSpy status(&plotter, &WinLVRT_Plotter::sigCursorStatusChanged);
    QSignalSpy cursors(&plotter, &WinLVRT_Plotter::sigCursorPosChanged);
    plotter.setLvrtCalcState(true);
    QVERIFY(plotter.getLvrtCalcState());
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).toBool(), true);
    QCOMPARE(cursors.count(), 2);
    QCOMPARE(cursors.at(0).at(0).toPointF(), QPointF(333, 0));
    // The second argument tells the cursors apart: 3 comes with the one at a third of the width, 4
    // with the one at two thirds, and they are reported in that order.
    QCOMPARE(cursors.at(0).at(1).toInt(), 3);
    QCOMPARE(cursors.at(1).at(0).toPointF(), QPointF(666, 0));
    QCOMPARE(cursors.at(1).at(1).toInt(), 4);
}

void TestLvrtPlotter::stripFollowsTheMainWindowSize()
{
    // The host is declared first so that it outlives the plotter that was given its address.
    StackHost host;
    WinLVRT_Plotter plotter(nullptr, &host);
    QCOMPARE(plotter.width(), WinLVRT_Plotter::DefaultWidth);
    QVERIFY(!plotter.isMaximized());
    host.toggle(true);
    QVERIFY(plotter.isMaximized());
    host.toggle(false);
    QVERIFY(!plotter.isMaximized());
}

void TestLvrtPlotter::recordTakesMemoryOnlyWhereWritten()
{
    QCOMPARE(GcfgStoreSetting::instance()->getLvrtStatsData(), record);
    const qint64 before = residentBytesOf(record);
    QVERIFY(before >= 0);
    LvrtRecordFiller filler(record);
    // The packet count is set before the rows are filled, so that the constants cover 60 s and not
    // the whole record. A wave row then takes 1,296,000 floats, about 4.9 MiB, and a millisecond
    // row 60,000, about 0.23 MiB.
    filler.packets(60 * PacketsPerSecond);
    for (int row = 0; row < Record::MsRowCount; ++row)
        filler.constantMs(row, 1.0f);
    for (int row = 0; row < Record::WaveRowCount; ++row)
        filler.constantWave(row, 1.0f);
    const qint64 capture = residentBytesOf(record) - before;
    filler.fillAll(1.0f);
    const qint64 full = residentBytesOf(record) - before;
    GcfgStoreSetting::instance()->clearLvrtStatsData();
    // This is measured before the values are read below, because reading can bring pages back into
    // memory.
    const qint64 cleared = residentBytesOf(record) - before;
    qInfo("resident memory of the record: 60 s capture %lld MB, full %lld MB, cleared %lld MB", capture / MiB,
          full / MiB, cleared / MiB);
    QVERIFY(capture > 30 * MiB && capture < 45 * MiB);
    QVERIFY(full > 250 * MiB);
    // Clearing has to give the pages back to the system. Overwriting them with zeros would leave
    // the full size resident.
    QVERIFY(cleared < 2 * MiB);
    QCOMPARE(LvrtStatsRows::msRow(record, 25)[Record::MsRowLength - 1], 0.0f);
    QCOMPARE(LvrtStatsRows::waveRow(record, 0)[0], 0.0f);
    QCOMPARE(GcfgStoreSetting::instance()->getLvrtStatsData(), record);
}

void TestLvrtPlotter::packetCountIsClampedToTheRecord()
{
    WinLVRT_Plotter plotter;
    // A new plotter starts with 60 s, that is 1200 packets: 1200 * 50 = 60,000 values and 1200 *
    // 1080 = 1,296,000 samples.
    QCOMPARE(plotter.getMsPointCount(), 60000);
    QCOMPARE(plotter.getWavePointCount(), 1296000);
    // 9000 packets are more than the record can take, so the count stops at 8333, which is 416,650
    // values and 8,999,640 samples.
    plotter.setPacketCount(9000);
    QCOMPARE(plotter.getMsPointCount(), 8333 * 50);
    QCOMPARE(plotter.getWavePointCount(), 8333 * 1080);
    QVERIFY(plotter.getWavePointCount() <= Record::WaveRowLength);
    // A negative count becomes zero and does not produce negative lengths.
    plotter.setPacketCount(-5);
    QCOMPARE(plotter.getMsPointCount(), 0);
    QCOMPARE(plotter.getWavePointCount(), 0);
}

void TestLvrtPlotter::narrowStripsNeverReadPastTheRecord()
{
    // The record's last row ends the record: with a sanitizer the bytes after
    // it, up to the end of its page, are made unreadable.
    LvrtRecordFiller(record).packets(9000).fillAll(1.0f);
    char *end = reinterpret_cast<char *>(record) + sizeof(Record);
    // The record begins on a page boundary, so the remainder of its size tells how much of the
    // last 4096 bytes it uses. A remainder of 100 would leave 3996 bytes to block.
    const std::size_t slack = 4096 - sizeof(Record) % 4096;
    LVRT_TEST_POISON(end, slack);
    // So few pixels make the steps very long. At 7 px one column covers about 64,000 of the
    // 450,000 milliseconds, and a step that overshoots its end would leave the row.
    for (const int width : {1, 2, 3, 7}) {
        auto plotter = strip(450, {SumQ, U1 + 5, SumQ - 6, SumQ - 1}, width, 200, WinLVRT_Plotter::TimeLabelStrip);
        plotter->setPacketCount(9000);
        render(*plotter);
    }
    // Steps over the whole last row, one of them infinite (a strip 0 px wide).
    auto plotter = strip(450, {SumQ}, 1000, 200);
    const int last = Record::MsRowLength;
    // The finite steps include fractions on purpose. Three steps of a third plus 0.5 add up to 1.5
    // more than the row's length, so the last step must be cut at the end of the row.
    for (const double step : {std::numeric_limits<double>::infinity(), double(last) / 7, double(last) / 3 + 0.5, 1.5}) {
        for (const int index : plotter->decimateIndexes(0, last, 0, SumQ, step))
            QVERIFY2(index < last, qPrintable(QStringLiteral("%1 at step %2").arg(index).arg(step)));
    }
    LVRT_TEST_UNPOISON(end, slack);
}

// This macro creates the application object that widgets and fonts need before it runs the test
// slots. The include after it brings in the meta-object code, as the Q_OBJECT class is defined in
// a source file and not in a header.
QTEST_MAIN(TestLvrtPlotter)
#include "tst_lvrtplotter.moc"
