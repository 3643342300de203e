// The flicker window's CPF and IFS plots over a flicker model filled by the
// simulated instrument's flicker traffic through a session over loopback:
// grid and labels where the plots put them, the instrument's curves at the
// right heights and colours, and the stored values that must draw no curve.
#include "FlickerGraphColours.h"
#include "FlickerSession.h"
#include "GPowerAnalyzer.h"
#include "InstrumentCommands.h"
#include "PaintCounter.h"
#include "PixelProbe.h"
#include "RecordingPaintDevice.h"
#include "SimulatorPackets.h"
#include "WinFlickerCPF.h"
#include "WinFlickerIFS.h"

#include <QImage>
#include <QtEndian>

#include <cmath>

namespace {

using Flicker = GcfgDataFlicker;
using Period = FlickerSession::Period;

const QSize PlotSize(800, 400);
// The frame both plots draw at 800 × 400: from (19, 20), 761 wide, 360 high.
constexpr int FrameLeft = 19;
// With FrameLeft, these leave 20 pixels above and below the frame and 20 on its right: 800 - 19 -
// 20 = 761 and 400 - 20 - 20 = 360. The expected positions below are worked out from them, so they
// hold for PlotSize alone.
constexpr int FrameTop = 20;
constexpr int FrameWidth = 761;
constexpr int FrameHeight = 360;
constexpr int FrameRight = FrameLeft + FrameWidth;
constexpr int FrameBottom = FrameTop + FrameHeight;
// The measured elements of the session: 1 to 3.
constexpr int MeasuredCount = 3;
constexpr qint32 ConfigTableSubType = 1;
// Beside a grid line only the dots of the lines that cross it are white.
constexpr int CrossingDots = 6;
// The rows below the first `lines` legend lines (baselines 50, 69, ...).
constexpr int belowLegendLines(int lines)
{
    // Legend text has the colour of its curve, so colour counts have to start under it. One line
    // gives 56, two give 75, three 94 and eight 189; the 6 extra rows clear what hangs below the
    // last baseline.
    return 50 + 19 * (lines - 1) + 6;
}
constexpr int BelowFirstLegendLine = belowLegendLines(1);

// Takes the zero-based index: graph 0 is the one the legends call CPF_1 or IFS_1.
QColor graphColour(int graph)
{
    return FlickerGraphColours::colours()[std::size_t(graph)];
}

// Draws the widget off screen at an exact size. The magenta ground makes pixels the plot left
// unpainted stand out: they are not grey, so onlyGreyInside() rejects them, and they are not black
// at the corner either.
QImage rendered(QWidget &widget, QSize size = PlotSize)
{
    widget.resize(size);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}

// The threshold lets slightly dimmed line pixels count as white; a light grey above 200 counts
// too.
bool isWhite(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
}

// Both ends are included, so 250 to 330 covers 81 pixels. Callers ask for 20 of them on a grid
// line, which a dotted line can reach.
int whiteInRow(const QImage &image, int y, int fromX, int toX)
{
    int count = 0;
    for (int x = fromX; x <= toX; ++x)
        count += isWhite(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// The same count down a column: 100 to 300 covers 201 pixels, of which callers ask for 50 on a
// grid line.
int whiteInColumn(const QImage &image, int x, int fromY, int toY)
{
    int count = 0;
    for (int y = fromY; y <= toY; ++y)
        count += isWhite(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// Pixels of the colour in the rows from `fromY` down, the whole width.
int colourPixelsBelow(const QImage &image, const QColor &colour, int fromY)
{
    return PixelProbe::pixelsOf(image.copy(0, fromY, image.width(), image.height() - fromY), colour);
}

// Whether the image shows anything but black, white and grey in the frame:
// no curve and no coloured text.
bool onlyGreyInside(const QImage &image)
{
    // The right and bottom edges are left out, so the scan covers columns 19 to 779 and rows 20 to
    // 379.
    for (int y = FrameTop; y < FrameBottom; ++y) {
        for (int x = FrameLeft; x < FrameRight; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel))
                return false;
        }
    }
    return true;
}

// The point count of every finished period the table reports.
QList<Period> periodsWithPoints(int count, int points)
{
    QList<Period> periods = FlickerSession::quietPeriods(count);
    for (Period &period : periods)
        period.cpfPointCount = points;
    return periods;
}

// A CPF packet as the instrument cuts it: one chunk per measured element, the
// given curves first and zero probabilities (the bottom line) after them.
QByteArray cpfChunks(const QList<QByteArray> &curves, int chunkBytes)
{
    // leftJustified() with truncation makes each chunk exactly chunkBytes long: a short or absent
    // curve is filled with zero bytes, a longer one is cut. Passing an empty array first therefore
    // moves the next curve to element 2, and a curve beyond the third is dropped.
    QByteArray payload;
    for (int i = 0; i < MeasuredCount; ++i)
        payload += (i < curves.size() ? curves.at(i) : QByteArray()).leftJustified(chunkBytes, '\0', true);
    return payload;
}

// The row where a line through the points of the curve crosses the middle
// of column x, the curve starting at the frame's left edge with `step`.
double cpfRowAt(double x, int points, double step)
{
    // Turns the column back into a fractional point index and interpolates between the two
    // neighbours. For 1000 points the step is 0.771, so x = 399.5 gives 380.5 / 0.771 = 493.5:
    // about halfway between points 493 and 494.
    const double position = (x - FrameLeft) / step;
    const int k = int(position);
    const double fraction = position - k;
    const double value = FlickerRecords::cpfProbability(k, points) * (1 - fraction)
                       + FlickerRecords::cpfProbability(k + 1, points) * fraction;
    // Rows grow downwards, so probability 1 lands on the frame's top row, 20, and 0 on its bottom
    // row, 380.
    return FrameBottom - value * FrameHeight;
}

} // namespace

// All tests share one loopback session and its model. Each test first sets the display options and
// feeds the model through the session, then paints a fresh plot and checks either pixels or the
// recorded text calls. What a test changes in the session or the model carries over unless init(),
// cleanup() or the test itself puts it back.
class FlickerPlotsTest : public QObject
{
    Q_OBJECT

private:
    FlickerSession m_session;

    Flicker *model() { return m_session.flicker.get(); }

    // Only these CPF graphs shown, each on its element.
    void showCpfGraphs(const QMap<int, int> &elementOfGraph)
    {
        // Everything is switched off first, so the legend and the curves come from the given
        // graphs alone. An empty map leaves a plot with no graph.
        model()->setCPFDisplayedAll(false);
        for (auto it = elementOfGraph.cbegin(); it != elementOfGraph.cend(); ++it) {
            model()->setCPFDisplayed(it.key(), true);
            model()->setCPFElement(it.key(), it.value());
        }
    }

    // The displayed element's progress, its period table (the instrument's
    // point count in every finished period) and one CPF packet of curves.
    void deliverCpf(int counter, bool completed, int pointCount, const QList<QByteArray> &curves, int chunkBytes)
    {
        // The count goes first and the table second, so that the model knows the progress and the
        // point counts by the time the curves arrive. A failed check leaves just this helper,
        // which is why callers test currentTestFailed() afterwards.
        QVERIFY(m_session.deliver(Flicker::CountSubType, FlickerRecords::count(counter, 1, completed)));
        // At least one period is sent even for a counter of 0, so that case tests the progress
        // count and not an empty table.
        QVERIFY(m_session.deliver(Flicker::PeriodTableSubType,
                                  FlickerRecords::table(periodsWithPoints(std::max(counter, 1), pointCount))));
        QCOMPARE(model()->measureCompleted(), completed);
        QVERIFY(m_session.deliver(Flicker::CpfSubType, cpfChunks(curves, chunkBytes)));
    }

    // Every measured element's IFS samples from one answer to the IFS query.
    void deliverIfs(const QList<QVector<float>> &runs)
    {
        // The answer has to be in the instrument's setup before the model asks for it. The setup
        // is read, changed and set as a whole, which keeps its other fields.
        SessionSetup setup = m_session.fixture.sessionInstrument->setup();
        setup.ifsAnswer = FlickerRecords::ifsPayload(runs);
        m_session.fixture.sessionInstrument->setSetup(setup);
        model()->onStartRequestIFSData();
        // The answer comes back over the connection, so the test waits for the request to end. The
        // size check after it catches a request that ended without the samples; it reads
        // runs.first(), so runs must not be empty.
        QTRY_VERIFY_WITH_TIMEOUT(!model()->isRequestingIfsData(), SessionFixture::WaitMs);
        QCOMPARE(int(model()->ifsData(0).size()), runs.first().size());
    }

    // The x of IFS sample `index` of `count` at 800 × 400: the newest sample
    // one step left of the frame's right edge, 750 samples per 76-pixel division.
    static double ifsColumn(int index, int count)
    {
        // The step is 76 / 1500 * 2 = 0.1013 pixels, so 750 samples take 76 pixels. Of 3000
        // samples the first lies at 780 - 304 = 476 and the last at 779.9. The time per division
        // does not enter here, so callers keep the 1000 that init() sets.
        const double step = double(float(76) / 1500.0f * 2.0f);
        return FrameRight - (count - index) * step;
    }

    static int ifsRow(double value, double maximum)
    {
        // A value of 400 with a maximum of 1000 gives 380 - 0.4 * 360 = 236. Values outside the
        // range are not clamped here, and the maximum must not be 0.
        return int(std::lround(FrameBottom - value / maximum * FrameHeight));
    }

private slots:
    // If the session does not start, Qt Test runs none of the tests, so they can rely on a
    // connected model.
    void initTestCase() { QVERIFY(m_session.start()); }

    // Runs before each test and each data row. It undoes the operation, maximum and time per
    // division that an earlier row may have left; ifsRow() is called with this maximum of 1000.
    void init()
    {
        m_session.loadDefaults();
        model()->setOperate(Flicker::OperateReset);
        m_session.run();
        model()->setIFSMax(1000);
        model()->setDivTime(1000);
    }

    // Qt Test calls this after a failed test as well, so flicker records and IFS samples prepared
    // for one test do not reach the next, and the shown windows are reset even when the scrolling
    // test stops early.
    void cleanup()
    {
        GglobalDataTable::instance()->setShownWindows(0);
        SessionSetup setup = m_session.fixture.sessionInstrument->setup();
        setup.flickerRecords.clear();
        setup.ifsBlocks.clear();
        setup.ifsAnswer.clear();
        m_session.fixture.sessionInstrument->setSetup(setup);
    }

    void cleanupTestCase() { m_session.stop(); }

    // --- CPF plot -------------------------------------------------------------

    void cpfGridLinesLieWhereTheFrameIsDivided()
    {
        showCpfGraphs({});
        WinFlickerCPF plot;
        const QImage image = rendered(plot);
        // The percentage rows: ten of 36 pixels; the level columns: seven of 761 / 7.
        for (int row = 0; row <= 10; ++row) {
            // The columns 250 to 330 lie between the level lines at 236 and 345, so a row line is
            // measured there without a crossing. Three pixels lower the count must drop, which
            // tells a line from a filled area.
            const int y = FrameTop + row * FrameHeight / 10;
            QVERIFY2(whiteInRow(image, y, 250, 330) >= 20, qPrintable(QString::number(y)));
            if (row < 10)
                QVERIFY(whiteInRow(image, y + 3, 250, 330) <= CrossingDots);
        }
        for (int column = 0; column <= 7; ++column) {
            // Multiplying before dividing keeps the rounding below one pixel: column 1 is at 19 +
            // 761 / 7 = 127, column 2 at 19 + 1522 / 7 = 236.
            const int x = column == 7 ? FrameRight : FrameLeft + column * FrameWidth / 7;
            QVERIFY2(whiteInColumn(image, x, 100, 300) >= 50, qPrintable(QString::number(x)));
            // Between rows 100 and 300 a column crosses the percentage lines at 128, 164, 200, 236
            // and 272: five dots, within the limit of CrossingDots.
            if (column < 7)
                QVERIFY(whiteInColumn(image, x + 3, 100, 300) <= CrossingDots);
        }
        // Mask 0: grid, axes and labels only.
        QVERIFY(onlyGreyInside(image));
    }

    void cpfLabelsAndLegendTexts()
    {
        // With the measurement completed, the legend names the period chosen for each graph, here
        // 3 and 2, and not the progress count of 4.
        QVERIFY(m_session.deliver(Flicker::CountSubType, FlickerRecords::count(4, 1, true)));
        showCpfGraphs({{0, 0}, {9, 1}});
        model()->setCPFPeriod(0, 3);
        model()->setCPFPeriod(9, 2);
        WinFlickerCPF plot;
        plot.resize(PlotSize);
        RecordingPaintDevice device(PlotSize);
        device.record(&plot);

        QStringList percent;
        for (int value = 100; value >= 10; value -= 10)
            percent << QStringLiteral(" %1").arg(value);
        percent << QStringLiteral(" (0)");
        const QStringList levels{"0.01 ", "0.1 ", "1 ", "10 ", "100 ", "1000 ", "10000 "};
        const QStringList legend{"CPF_1:   Element 1   Pst3", "CPF_10: Element 2   Pst2"};
        // The lists are compared whole and in drawing order, so an extra, missing or reordered
        // text fails as well.
        QCOMPARE(device.textList(), percent + levels + legend);

        const RecordingPaintDevice::DrawnText *first = device.find(legend.at(0));
        const RecordingPaintDevice::DrawnText *second = device.find(legend.at(1));
        QCOMPARE(first->position, QPointF(72, 50));
        // The legend stacks the shown graphs without gaps: graph 9 is the second one shown and
        // takes the second line, at 50 + 19.
        QCOMPARE(second->position, QPointF(72, 69));
        QCOMPARE(first->color, graphColour(0));
        QCOMPARE(second->color, graphColour(9));
        // Each level label ends left of the grid line after it.
        const RecordingPaintDevice::DrawnText *last = device.find(QStringLiteral("10000 "));
        QVERIFY(last->box.right() <= FrameRight);
        QVERIFY(last->box.right() >= FrameRight - 12);
    }

    void cpfCurveFollowsTheInstrumentsProbabilities_data()
    {
        QTest::addColumn<bool>("completed");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("reportedPoints");
        // During the measurement the progress count picks the period.
        QTest::newRow("running, 1000 points") << false << 1000 << 1000;
        QTest::newRow("completed, 400 points") << true << 400 << 400;
        // The block holds 1500 points; a larger count reads no further.
        QTest::newRow("reported 5000 points") << false << 1500 << 5000;
    }
    void cpfCurveFollowsTheInstrumentsProbabilities()
    {
        // Graph, element and period have different indices (2, 1 and 3), so a mix-up between them
        // picks the wrong colour or a flat curve.
        QFETCH(bool, completed);
        QFETCH(int, points);
        QFETCH(int, reportedPoints);
        constexpr int Graph = 2;
        constexpr int Period = 3;
        showCpfGraphs({{Graph, 1}});
        if (completed) {
            // Period 3 lies below the count of 5, so a plot that used the progress count here
            // would ask for another period.
            QVERIFY(m_session.deliver(Flicker::CountSubType, FlickerRecords::count(5, 1, true)));
            model()->setCPFPeriod(Graph, Period);
        }
        // While running, each measured element sends its current period: element 2
        // the known curve, elements 1 and 3 a flat zero. Once completed, the
        // chunks follow the shown graphs: the one curve they ask for comes first.
        const QByteArray curve = FlickerRecords::cpfCurve(points);
        // The chunk size comes from the points really sent, so the curve fills its chunk exactly.
        // In the last row the table claims 5000 points while the chunk holds 1500.
        deliverCpf(completed ? 5 : Period, completed, reportedPoints,
                   completed ? QList<QByteArray>{curve} : QList<QByteArray>{QByteArray(), curve},
                   points * FlickerRecords::CpfPointSize);
        if (QTest::currentTestFailed())
            return;

        WinFlickerCPF plot;
        const QImage image = rendered(plot);
        // The plot's step is 0.01 wider than an even division. Without it the expected point would
        // drift: at 90 % of the width and 1000 points it would be 899 instead of 887.
        const double step = double(FrameWidth) / points + 0.01;
        for (double share : {0.1, 0.25, 0.5, 0.75, 0.9}) {
            const int x = int(FrameLeft + share * FrameWidth);
            // The half pixel aims at the centre of the column, where the curve's height decides
            // which row is coloured.
            const double row = cpfRowAt(x + 0.5, points, step);
            QVERIFY2(PixelProbe::colourNear(image, x, int(std::lround(row)), graphColour(Graph)),
                     qPrintable(QStringLiteral("column %1 row %2").arg(x).arg(row)));
        }
        // The curve starts at 100 % on the left edge; one drawn from the level
        // floats (0.01 to 10000) would climb out of the frame.
        QVERIFY(PixelProbe::colourNear(image, FrameLeft + 1, FrameTop, graphColour(Graph)));
        // Rows 0 to 17 must be free of the curve's colour. The two rows next to the frame are left
        // out to allow for the width of a line running along its top edge.
        QCOMPARE(PixelProbe::pixelsOf(image.copy(0, 0, PlotSize.width(), FrameTop - 2), graphColour(Graph)), 0);
    }

    void cpfDrawsNoCurveItHasNoPointsFor_data()
    {
        // The legend column shows what stays visible when the curve is missing: while running, the
        // period text comes from the progress count, and after completion from the period set for
        // the graph.
        QTest::addColumn<bool>("completed");
        QTest::addColumn<int>("counter");
        QTest::addColumn<int>("reportedPoints");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("legend");
        QTest::newRow("99 points") << false << 3 << 99 << 0 << 0 << "CPF_1:   Element 1   Pst3";
        // With no period finished the legend says Pst0, and the 1000 points in the table must not
        // be drawn.
        QTest::newRow("progress count 0") << false << 0 << 1000 << 0 << 0 << "CPF_1:   Element 1   Pst0";
        QTest::newRow("completed, period 0") << true << 3 << 1000 << 0 << 0 << "CPF_1:   Element 1   Pst0";
        // Three periods are in the table, so 101 has no entry; the legend still prints the number
        // as set.
        QTest::newRow("completed, period 101") << true << 3 << 1000 << 0 << 101 << "CPF_1:   Element 1   Pst101";
        // Index 8 is named Element 9 and is not among the three measured elements, so none of the
        // three curves sent belongs to it.
        QTest::newRow("element index 8") << false << 3 << 1000 << 8 << 0 << "CPF_1:   Element 9   Pst3";
    }
    void cpfDrawsNoCurveItHasNoPointsFor()
    {
        QFETCH(bool, completed);
        QFETCH(int, counter);
        QFETCH(int, reportedPoints);
        QFETCH(int, element);
        QFETCH(int, period);
        QFETCH(QString, legend);
        showCpfGraphs({{0, element}});
        if (completed) {
            QVERIFY(m_session.deliver(Flicker::CountSubType, FlickerRecords::count(counter, 1, true)));
            model()->setCPFPeriod(0, period);
        }
        // All three elements get a full curve, so a missing one is due to the reported count, the
        // period or the element index and not to absent data.
        const QByteArray curve = FlickerRecords::cpfCurve(1000);
        deliverCpf(counter, completed, reportedPoints, {curve, curve, curve}, curve.size());
        if (QTest::currentTestFailed())
            return;

        WinFlickerCPF plot;
        plot.resize(PlotSize);
        RecordingPaintDevice device(PlotSize);
        device.record(&plot);
        // Finding the legend proves that the graph is switched on, which gives the colour count of
        // 0 after it a meaning.
        QVERIFY(device.find(legend));
        QCOMPARE(colourPixelsBelow(rendered(plot), graphColour(0), BelowFirstLegendLine), 0);
    }

    // A curve needs 100 points: one of 99 or 2 whole points draws nothing.
    void cpfDrawsFromAHundredPoints_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("2 points") << 2 << false;
        QTest::newRow("99 points") << 99 << false;
        QTest::newRow("100 points") << 100 << true;
    }
    void cpfDrawsFromAHundredPoints()
    {
        QFETCH(int, points);
        QFETCH(bool, drawn);
        showCpfGraphs({{0, 0}});
        const QByteArray curve = FlickerRecords::cpfCurve(points);
        deliverCpf(3, false, points, {curve, curve, curve}, curve.size());
        if (QTest::currentTestFailed())
            return;
        // The period index is zero-based: a progress count of 3 means index 2. This shows that the
        // model holds the count as sent, so whether a curve appears is decided by the plot's
        // limit.
        QCOMPARE(model()->cpfPointCount(0, 2), points);
        WinFlickerCPF plot;
        QCOMPARE(colourPixelsBelow(rendered(plot), graphColour(0), BelowFirstLegendLine) > 0, drawn);
    }

    void cpfPaintsInAWidgetNarrowerThanItsMargins()
    {
        showCpfGraphs({{0, 0}});
        const QByteArray curve = FlickerRecords::cpfCurve(1000);
        deliverCpf(3, false, 1000, {curve, curve, curve}, curve.size());
        WinFlickerCPF plot;
        // At 30 pixels wide the side margins of 19 and 20 leave a frame width of -9.
        const QImage image = rendered(plot, QSize(30, 400));
        // A black corner shows that painting took place, since rendered() starts from magenta.
        QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0));
    }

    void plotsRepaintOnTheModelsSignals()
    {
        WinFlickerCPF cpf;
        WinFlickerIFS ifs;
        for (QWidget *plot : {static_cast<QWidget *>(&cpf), static_cast<QWidget *>(&ifs)}) {
            plot->resize(PlotSize);
            // A hidden widget gets no paint events, so both plots have to be exposed before
            // repaints can be counted.
            plot->show();
            QVERIFY(QTest::qWaitForWindowExposed(plot));
        }
        PaintCounter painted({&cpf, &ifs});
        // The number is the plot's position in the PaintCounter list: 0 for CPF, 1 for IFS.
        const QList<QPair<void (Flicker::*)(), int>> signalsAndPlots{
            {&Flicker::sigCPFDisplayed, 0}, {&Flicker::sigCPFElmChanged, 0}, {&Flicker::sigCPFPeriodChanged, 0},
            {&Flicker::sigIFSDisplayed, 1}, {&Flicker::sigDivTimeChanged, 1}, {&Flicker::sigIFSMaxChanged, 1}};
        for (const auto &signalAndPlot : signalsAndPlots) {
            painted.settle();
            emit (model()->*signalAndPlot.first)();
            QTRY_COMPARE(painted.count(signalAndPlot.second), 1);
            // The index 1 - second is the other plot: a signal meant for one must not repaint
            // both.
            QCOMPARE(painted.count(1 - signalAndPlot.second), 0);
        }
        painted.settle();
        // A user reset concerns both plots, so each has to repaint.
        emit model()->sigUserReset();
        QTRY_VERIFY(painted.allPainted());

        // A new maximum reaches the level labels.
        model()->setIFSMax(250);
        RecordingPaintDevice device(PlotSize);
        device.record(&ifs);
        // The top label shows the maximum and the middle one half of it.
        QVERIFY(device.find(QStringLiteral("250.0")));
        QVERIFY(device.find(QStringLiteral("125.0")));
    }

    // --- IFS plot -------------------------------------------------------------

    void ifsGridAndLabels_data()
    {
        QTest::addColumn<int>("divTime");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QStringList>("labels");
        // The second label is the time across all ten divisions, 10 * 1000 ms.
        QTest::newRow("defaults") << 1000 << 1000 << QStringList{"   0ms", "10000 ms ", "0.0", "1000.0", "500.0"};
        // 5 ms gives 50 ms across. Half of 25 must read 12.5; halving it as a whole number would
        // show 12.0.
        QTest::newRow("5 ms, odd maximum") << 5 << 25 << QStringList{"   0ms", "50 ms ", "0.0", "25.0", "12.5"};
    }
    void ifsGridAndLabels()
    {
        QFETCH(int, divTime);
        QFETCH(int, maximum);
        QFETCH(QStringList, labels);
        model()->setIFSDisplayedAll(false);
        model()->setIFSDisplayed(0, true);
        // Index 4 is beyond the three measured elements but still gets its legend text, on the
        // second line since just two are shown.
        model()->setIFSDisplayed(4, true);
        model()->setDivTime(divTime);
        model()->setIFSMax(maximum);
        WinFlickerIFS plot;
        plot.resize(PlotSize);
        RecordingPaintDevice device(PlotSize);
        device.record(&plot);
        QCOMPARE(device.textList(), labels + QStringList({"IFS_1", "IFS_5"}));
        QCOMPARE(device.find(QStringLiteral("IFS_5"))->position, QPointF(72, 69));
        QCOMPARE(device.find(QStringLiteral("IFS_5"))->color, graphColour(4));

        const QImage image = rendered(plot);
        // Eight level rows of 45 pixels and ten time columns of 76.1.
        for (int row = 1; row < 8; ++row) {
            const int y = int(row * FrameHeight * 0.125 + FrameTop);
            QVERIFY2(whiteInRow(image, y, 250, 330) >= 20, qPrintable(QString::number(y)));
            // The time line at 19 + 4 * 76.1 = 323 crosses this range, so a few white dots are
            // expected beside a level line.
            QVERIFY(whiteInRow(image, y + 3, 250, 330) <= CrossingDots);
        }
        for (int column = 1; column < 10; ++column) {
            // The division is done in floating point and then cut: column 3 is at 19 + 228.3, so
            // 247.
            const int x = int(column * FrameWidth / 10.0 + FrameLeft);
            QVERIFY2(whiteInColumn(image, x, 100, 300) >= 50, qPrintable(QString::number(x)));
            QVERIFY(whiteInColumn(image, x + 3, 100, 300) <= CrossingDots);
        }
        // The outer edges are checked apart from the inner lines, for the line alone and without
        // looking beside it.
        QVERIFY(whiteInRow(image, FrameTop, 250, 330) >= 20);
        QVERIFY(whiteInRow(image, FrameBottom, 250, 330) >= 20);
    }

    void ifsCurvesShowTheInstrumentsSamples()
    {
        model()->setIFSDisplayedAll(true);
        // Element 1 a triangle up to 400, element 2 one up to 800, element 3 samples out of range.
        const int count = 3000;
        // The first 1500 samples lie above the maximum of 1000 and the rest below 0, so one curve
        // tests both limits.
        QVector<float> outOfRange(count, 5000.0f);
        std::fill(outOfRange.begin() + count / 2, outOfRange.end(), -300.0f);
        deliverIfs({FlickerRecords::ifsTriangle(count, 400.0f), FlickerRecords::ifsTriangle(count, 800.0f), outOfRange});

        WinFlickerIFS plot;
        const QImage image = rendered(plot);
        // With 3000 samples, index 375 lies at 780 - 2625 * 0.1013 = 514, where element 1 and
        // element 2 have different heights.
        for (int index : {100, 375, 750, 1200, 2250}) {
            const double x = ifsColumn(index, count);
            for (int element : {0, 1}) {
                const float peak = element == 0 ? 400.0f : 800.0f;
                const int y = ifsRow(FlickerRecords::ifsSample(index, peak), 1000);
                QVERIFY2(PixelProbe::colourNear(image, x, y, graphColour(element)),
                         qPrintable(QStringLiteral("element %1 sample %2 at %3,%4").arg(element).arg(index).arg(x).arg(y)));
            }
        }
        // Above the maximum on the top edge, below 0 on the bottom edge.
        QVERIFY(PixelProbe::colourNear(image, ifsColumn(700, count), FrameTop, graphColour(2)));
        QVERIFY(PixelProbe::colourNear(image, ifsColumn(2200, count), FrameBottom, graphColour(2)));
        // The first sample lies at 476, so columns 0 to 473 must hold nothing of element 2 but its
        // legend text, the second line, which the row limit of 75 skips.
        QCOMPARE(colourPixelsBelow(image.copy(0, 0, int(ifsColumn(0, count)) - 2, PlotSize.height()), graphColour(1),
                                   belowLegendLines(2)),
                 0);
    }

    void ifsDrawsCurvesOfReadyOrRunningElementsOnly_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("reset") << int(Flicker::OperateReset) << false;
        QTest::newRow("initializing") << int(Flicker::OperateInitialize) << false;
        QTest::newRow("running") << int(Flicker::OperateStart) << true;
    }
    void ifsDrawsCurvesOfReadyOrRunningElementsOnly()
    {
        QFETCH(int, operation);
        QFETCH(bool, drawn);
        model()->setOperate(operation);
        model()->setIFSDisplayedAll(false);
        model()->setIFSDisplayed(0, true);
        const QVector<float> samples = FlickerRecords::ifsTriangle(1500, 500.0f);
        deliverIfs({samples, samples, samples});
        // Shows that the state is still the one set after the samples arrived, so the state
        // decides whether the curve is drawn; the legend must appear in each row.
        QCOMPARE(model()->runState(0), operation);

        WinFlickerIFS plot;
        plot.resize(PlotSize);
        RecordingPaintDevice device(PlotSize);
        device.record(&plot);
        QVERIFY(device.find(QStringLiteral("IFS_1")));
        QCOMPARE(colourPixelsBelow(rendered(plot), graphColour(0), BelowFirstLegendLine) > 0, drawn);
    }

    void ifsDrawsNoCurveOfAnElementTheAnalyzerLacks()
    {
        model()->setIFSDisplayedAll(false);
        model()->setIFSDisplayed(1, true);
        model()->setIFSDisplayed(2, true);
        // Two shapes, so that neither curve hides the other.
        const QVector<float> samples = FlickerRecords::ifsTriangle(1500, 500.0f);
        deliverIfs({samples, samples, FlickerRecords::ifsTriangle(1500, 250.0f)});

        // The instrument reports a configuration table without element 2: the
        // element mask is the table's first word.
        const QByteArray table = m_session.fixture.sessionInstrument->configuration().payload();
        QByteArray withoutElement2 = table;
        // Bit 1 stands for element 2, so a mask of 0x07 becomes 0x05. The word is little-endian in
        // the table, and the conversions keep this correct on any host.
        qToLittleEndian(qFromLittleEndian<quint32>(table.constData()) & ~0x02u, withoutElement2.data());
        m_session.fixture.instrument->sendPacket(SimulatorPackets::configPacket(ConfigTableSubType, withoutElement2));
        QTRY_VERIFY_WITH_TIMEOUT(!(GPowerAnalyzer::instance()->elementMask() & 0x02), SessionFixture::WaitMs);
        // The samples of element 2 are still in the model, so it is the mask that must keep the
        // curve away.
        QCOMPARE(int(model()->ifsData(1).size()), samples.size());

        WinFlickerIFS plot;
        const QImage image = rendered(plot);
        QCOMPARE(colourPixelsBelow(image, graphColour(1), belowLegendLines(2)), 0);
        // Element 3 must still be drawn; otherwise a plot without any curve would pass.
        QVERIFY(colourPixelsBelow(image, graphColour(2), belowLegendLines(2)) > 0);

        // Puts element 2 back and waits until the analyzer has taken it over, since init() does
        // not restore the mask.
        m_session.fixture.instrument->sendPacket(SimulatorPackets::configPacket(ConfigTableSubType, table));
        QTRY_VERIFY_WITH_TIMEOUT(GPowerAnalyzer::instance()->elementMask() & 0x02, SessionFixture::WaitMs);
    }

    void ifsDrawsNoLineFromASingleSample()
    {
        model()->setIFSDisplayedAll(true);
        const QVector<float> single(1, 500.0f);
        // A line needs two points, so one sample per element must leave no coloured pixel below
        // the legend.
        deliverIfs({single, single, single});
        WinFlickerIFS plot;
        const QImage image = rendered(plot);
        for (int element = 0; element < MeasuredCount; ++element)
            QCOMPARE(colourPixelsBelow(image, graphColour(element), belowLegendLines(MeasuredCount)), 0);
    }

    void ifsWithAMaximumOfZeroDrawsGridLabelsAndLegendOnly()
    {
        // Only an edited settings file holds such a maximum.
        m_session.store(FlickerKeys::IfsMax, 0);
        // The stored value takes effect when the model reads its settings again. The operation is
        // then set to start, so a missing curve cannot be put down to a stopped element.
        model()->cfgDataInit();
        model()->setOperate(Flicker::OperateStart);
        // Confirms that the model kept the 0 and did not replace it; scaling a sample by this
        // maximum would divide by zero.
        QCOMPARE(model()->getIFSMax(), 0);
        model()->setIFSDisplayedAll(true);
        const QVector<float> samples = FlickerRecords::ifsTriangle(1500, 500.0f);
        deliverIfs({samples, samples, samples});

        WinFlickerIFS plot;
        plot.resize(PlotSize);
        RecordingPaintDevice device(PlotSize);
        device.record(&plot);
        QVERIFY(device.find(QStringLiteral("IFS_8")));
        QVERIFY(device.find(QStringLiteral("0.0")));
        const QImage image = rendered(plot);
        for (int element = 0; element < MeasuredCount; ++element)
            QCOMPARE(colourPixelsBelow(image, graphColour(element), belowLegendLines(8)), 0);
        // The settings outlive the test, so the usual maximum is stored again.
        m_session.store(FlickerKeys::IfsMax, 1000);
    }

    void ifsCurveScrollsWithTheInstrumentsFrames()
    {
        model()->setIFSDisplayedAll(false);
        model()->setIFSDisplayed(0, true);
        Period running;
        running.ifsFlag = true;
        SessionSetup setup = m_session.fixture.sessionInstrument->setup();
        // Record and samples are in place before the flicker window is marked as shown, so the
        // frames that follow already carry the first triangle.
        setup.flickerRecords[0] = FlickerRecords::bytes(running);
        setup.ifsBlocks[0] = FlickerRecords::ifsTriangle(GlobalData::FlickerIfsBlockSamples, 400.0f);
        m_session.fixture.sessionInstrument->setSetup(setup);
        ConnectManager::instance()->sendCommand(QString(InstrumentCommands::ClearDataType) + DisplayQueries::Flicker);
        GglobalDataTable::instance()->setShownWindows(MW_FLICKER);

        WinFlickerIFS plot;
        const int block = GlobalData::FlickerIfsBlockSamples;
        // The newest block's samples right of the frame's right edge, then the next frames'.
        auto showsBlock = [&](float peak) {
            const QImage image = rendered(plot);
            const int count = int(model()->ifsData(0).size());
            for (int index : {375, 750, 1125}) {
                // The model's run grows with each frame, so the block is counted from the end: its
                // sample 375 is sample count - block + 375 of the run, and its column depends on
                // the distance to the newest sample.
                const int sample = count - block + index;
                // The row is computed from the index within the block, because each block repeats
                // the triangle from its start.
                if (!PixelProbe::colourNear(image, ifsColumn(sample, count), ifsRow(FlickerRecords::ifsSample(index, peak), 1000),
                                            graphColour(0)))
                    return false;
            }
            return true;
        };
        // Waits for a whole block; with fewer samples, count - block would be negative.
        QTRY_VERIFY_WITH_TIMEOUT(model()->ifsData(0).size() >= std::size_t(block), SessionFixture::WaitMs);
        QVERIFY(showsBlock(400.0f));

        setup.ifsBlocks[0] = FlickerRecords::ifsTriangle(block, 900.0f);
        m_session.fixture.sessionInstrument->setSetup(setup);
        // Frames with the old triangle may still arrive after the change. The last sample of the
        // 900 triangle at the end of the run shows that the new block is in and is the newest.
        QTRY_COMPARE_WITH_TIMEOUT(model()->ifsData(0).back(), FlickerRecords::ifsSample(block - 1, 900.0f),
                                  SessionFixture::WaitMs);
        QVERIFY(showsBlock(900.0f));
        GglobalDataTable::instance()->setShownWindows(0);
    }
};

// The test class is defined in this source file, so its moc output has to be included here for the
// Q_OBJECT code to be built.
QTEST_MAIN(FlickerPlotsTest)
#include "tst_flickerplots.moc"
