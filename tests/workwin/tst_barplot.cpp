// The arithmetic of the bar graph (bar layout, heights, automatic scale, font
// size, scale texts, element names), the plotter's state after paintings of
// values fed through the data hub, and the plotters repainting themselves on
// every change of the model.
#include "BarOutlines.h"
#include "BarPlotMath.h"
#include "GcfgDataBar.h"
#include "GglobalDataTable.h"
#include "HubFixture.h"
#include "MeasureWindow.h"
#include "PaintCounter.h"
#include "ScreenGrab.h"
#include "TestSupport.h"
#include "WinBar.h"
#include "WinBar_Plotter.h"

#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
using Bar = GcfgDataBar;
using ModelChange = std::function<void(Bar &)>;

} // namespace

// QFETCH and addColumn can only carry a std::function once it is a known metatype. The macro
// specialises a Qt template, so it has to stand at global scope, outside the anonymous namespace
// above.
Q_DECLARE_METATYPE(ModelChange)

class BarPlotTest : public QObject
{
    Q_OBJECT

private:
    // Declared before m_frame, so it is destroyed after it: members go in reverse order of
    // declaration.
    std::unique_ptr<TestEnvironment> m_env;
    // One block reused by several tests. Values from an earlier test stay in it, so each user
    // calls harmonics() and writes every record of element 0 again before sending.
    std::unique_ptr<DataBuilders::MeasurementBlockBuilder> m_frame;

    // Every order of element 1 holds `value` for U.
    void sendConstantFrame(float value)
    {
        m_frame->harmonics(0, GlobalData::HarmonicRecordCount);
        for (auto &record : m_frame->element(0).harmonics.records)
            record.u = value;
        HubFixture::sendFrame(*m_frame);
    }

private slots:
    void initTestCase()
    {
        // The environment comes first because everything below, the hub included, is set up within
        // it. The configuration is sent before any test sends a frame.
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_frame.reset(new DataBuilders::MeasurementBlockBuilder);
        DataBuilders::ConfigTableBuilder config = DataBuilders::fullConfiguration();
        // Covers the widest range a test asks for: storedOrdersOutsideTheTablesAreClamped goes up
        // to order 500.
        config.harmonicOrders(0, 500);
        HubFixture::sendConfig(config);
        // The bar window is marked as shown for the whole run, and cleanupTestCase takes the mark
        // back.
        GglobalDataTable::instance()->setShownWindows(MW_BAR);
    }

    void cleanupTestCase() { GglobalDataTable::instance()->setShownWindows(0); }

    void barsSpreadOverTheWidth_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("barWidth");
        QTest::addColumn<double>("spacing");
        // (1000 - 2·10) / 11 = 89.1 → 15; (1000 - 11·15) / 10 = 83.5.
        QTest::newRow("0-10: 15 px bars") << 0 << 10 << 1000.0 << 15.0 << 83.5;
        // A span of 2 is laid out as 3: (100 - 6) / 4 and (100 - 4 · 15) / 3.
        QTest::newRow("span 2 as 3") << 5 << 7 << 100.0 << 15.0 << 40.0 / 3;
        // A true span of 3 must give the same numbers as the row above, which shows that a span of
        // 2 gets no layout of its own.
        QTest::newRow("span 3") << 5 << 8 << 100.0 << 15.0 << 40.0 / 3;
        // 101 orders and more: spacing 2.
        QTest::newRow("span 101") << 0 << 101 << 1400.0 << (1400.0 - 202) / 102 << 2.0;
        // 101 bars with 100 gaps: (1400 - 100 · 2) / 101 = 11.88, below the limit of 15. The
        // spacing is then what the bars leave, 200 / 100 = 2, so the result meets the fixed
        // spacing of longer spans without a jump.
        QTest::newRow("span 100") << 0 << 100 << 1400.0 << 1200.0 / 101 << (1400.0 - 101 * (1200.0 / 101)) / 100;
        QTest::newRow("0-500 at 1400 px") << 0 << 500 << 1400.0 << 400.0 / 501 << 2.0;
        // Start and end are equal, so the gap count would be 0 and the spacing a division by zero.
        // Counted as 1 there are two bars of 15, and (100 - 2 · 15) / 1 = 70.
        QTest::newRow("empty span as 1") << 500 << 500 << 100.0 << 15.0 << 70.0;
    }
    void barsSpreadOverTheWidth()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(double, width);
        QFETCH(double, barWidth);
        QFETCH(double, spacing);
        const BarPlot::BarLayout layout = BarPlot::layoutBars(start, end, width);
        QVERIFY(layout.barWidth <= BarPlot::MaxBarWidth);
        // QCOMPARE on doubles allows a tiny relative error, so the expected values may be computed
        // in another order than layoutBars uses.
        QCOMPARE(layout.barWidth, barWidth);
        QCOMPARE(layout.spacing, spacing);
    }

    void barHeights_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("upper");
        QTest::addColumn<bool>("logarithmic");
        QTest::addColumn<bool>("bottom");
        QTest::addColumn<double>("height");
        QTest::newRow("= upper: full") << 50.0 << 50.0 << false << true << 300.0;
        QTest::newRow("> upper: clipped") << 80.0 << 50.0 << false << true << 300.0;
        QTest::newRow("half") << 25.0 << 50.0 << false << true << 150.0;
        // The 300 passed in is the length open to one side of the base line. With a centre base
        // the sign says which side, so the clipped value is -300 and not -150.
        QTest::newRow("< -upper, centre: full lower half") << -80.0 << 50.0 << false << false << -300.0;
        QTest::newRow("-3 centre: below") << -3.0 << 30.0 << false << false << -30.0;
        // With the base at the bottom nothing can hang below it, so the magnitude counts: 300 · 3
        // / 30 = 30. The row above keeps the sign for the same value.
        QTest::newRow("-3 bottom: as 3") << -3.0 << 30.0 << false << true << 30.0;
        QTest::newRow("0: hair line") << 0.0 << 30.0 << false << true << 0.0001;
        // The automatic scale of an all-zero frame is 0, so this pair does occur. A plain 0 / 0
        // would be NaN; the hair line is expected instead, even on the logarithmic scale.
        QTest::newRow("upper 0, value 0") << 0.0 << 0.0 << true << true << 0.0001;
        QTest::newRow("+inf linear: full") << Inf << 30.0 << false << false << 300.0;
        QTest::newRow("-inf centre: full lower half") << -Inf << 30.0 << false << false << -300.0;
        QTest::newRow("-inf bottom: full") << -Inf << 30.0 << false << true << 300.0;
        QTest::newRow("log 100: 0.00005 below the six decades") << 0.00005 << 100.0 << true << true << 0.0001;
        // The scale spans six decades, here 0.0001 to 100. The value 1 lies four decades above the
        // bottom: 300 · 4 / 6 = 200.
        QTest::newRow("log 100: 1 two thirds") << 1.0 << 100.0 << true << true << 200.0;
        QTest::newRow("log 100: 100 full") << 100.0 << 100.0 << true << true << 300.0;
        // Exactly on the lowest decade the formula itself gives 0.0; the hair line of 0.0001 is
        // only for values below it, as in the 0.00005 row.
        QTest::newRow("log 100: 0.0001 at the bottom") << 0.0001 << 100.0 << true << true << 0.0;
    }
    void barHeights()
    {
        QFETCH(double, value);
        QFETCH(double, upper);
        QFETCH(bool, logarithmic);
        QFETCH(bool, bottom);
        QFETCH(double, height);
        const double h = BarPlot::barHeight(value, upper, logarithmic, bottom, 300);
        // An absolute tolerance, because one expected height is 0.0, where a relative comparison
        // leaves no room. It is still far finer than 0.0001, so a hair line and a zero height stay
        // distinct. A NaN fails here, hence the separate test for it.
        QVERIFY2(std::fabs(h - height) < 1e-9, qPrintable(QString::number(h)));
    }

    void nanHasNoHeight() { QVERIFY(std::isnan(BarPlot::barHeight(NaN, 10.0, false, true, 300))); }

    void automaticScale_data()
    {
        QTest::addColumn<double>("largest");
        QTest::addColumn<bool>("logarithmic");
        QTest::addColumn<double>("upper");
        // Linear scales leave a tenth of headroom, 50 · 1.1 = 55, while logarithmic ones go up to
        // the next power of ten.
        QTest::newRow("50 linear: 55") << 50.0 << false << 55.0;
        QTest::newRow("50 log: 100") << 50.0 << true << 100.0;
        QTest::newRow("0.5 log: 1") << 0.5 << true << 1.0;
        QTest::newRow("5 log: 10") << 5.0 << true << 10.0;
        // Zero has no logarithm and needs no headroom, so both modes answer 0; barHeight must
        // therefore cope with an upper scale of 0.
        QTest::newRow("0: 0 linear") << 0.0 << false << 0.0;
        QTest::newRow("0: 0 log") << 0.0 << true << 0.0;
    }
    void automaticScale()
    {
        QFETCH(double, largest);
        QFETCH(bool, logarithmic);
        QFETCH(double, upper);
        QCOMPARE(BarPlot::automaticUpperScale(largest, logarithmic), upper);
    }

    void fontFollowsThePlotWidth_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("pixels");
        QTest::newRow("0.4 → 10") << 0.4 << 10;
        QTest::newRow("0.59 → 10") << 0.59 << 10;
        QTest::newRow("0.6 unchanged") << 0.6 << -1;
        QTest::newRow("0.8 unchanged") << 0.8 << -1;
        QTest::newRow("0.81 → 15") << 0.81 << 15;
        // Only 0.4 up to below 0.6 shrinks the font. Narrower plots keep the size they had, just
        // like those from 0.6 to 0.8.
        QTest::newRow("0.39 unchanged") << 0.39 << -1;
    }
    void fontFollowsThePlotWidth()
    {
        QFETCH(double, ratio);
        QFETCH(int, pixels);
        // The second argument is the size to keep. Passing -1, which is no result of the rule
        // itself, makes "unchanged" visible.
        QCOMPARE(BarPlot::fontPixelSizeFor(ratio, -1), pixels);
    }

    void textsToNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::addColumn<bool>("fails");
        QTest::newRow("1.5 k") << "1.5 k" << 1500.0 << false;
        QTest::newRow("3u") << "3u" << 3e-6 << false;
        QTest::newRow("3μ") << "3μ" << 3e-6 << false;
        QTest::newRow("12") << "12" << 12.0 << false;
        QTest::newRow("2M") << "2M" << 2e6 << false;
        QTest::newRow("7Y") << "7Y" << 0.0 << true;
        QTest::newRow("2K: upper case is no prefix here") << "2K" << 0.0 << true;
        QTest::newRow("empty") << "" << 0.0 << true;
    }
    void textsToNumbers()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        QFETCH(bool, fails);
        // The expectation has to be set before the call. QtTest also fails the test if the message
        // never comes, so this checks that failing texts are reported; their result of 0.0 alone
        // could not be told from a real zero.
        if (fails)
            QTest::ignoreMessage(QtDebugMsg, "Translate string to double failed!");
        QCOMPARE(WinBar_Plotter::transString2Double(text), number);
    }

    void elementNames_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "1";
        QTest::newRow("7") << 7 << "8";
        // Indexes 0 to 7 give the one-based number, 8 to 10 the three sums, and anything outside
        // an empty name instead of an error.
        QTest::newRow("8") << 8 << "ΣA";
        QTest::newRow("9") << 9 << "ΣB";
        QTest::newRow("10") << 10 << "ΣC";
        QTest::newRow("11") << 11 << "";
        QTest::newRow("-1") << -1 << "";
    }
    void elementNames()
    {
        QFETCH(int, element);
        QFETCH(QString, name);
        QCOMPARE(BarPlot::elementName(element), name);
    }

    // The fast bar drawing gives exactly the pixels of drawRects with a 1-pixel
    // pen and a solid brush, for the shapes bars take, on a painter moved by
    // whole pixels as a widget's within its window is: outlines filled as
    // rectangles, those left to the toolkit (hair lines, bars narrower than
    // a pixel, edges beyond the device) and what it carries from one to the next.
    void barRectsMatchDrawRects_data()
    {
        QTest::addColumn<QVector<QRectF>>("rects");
        QTest::addColumn<bool>("sameColour");
        QTest::addColumn<QPoint>("offset");
        // The bar width layoutBars gives for orders 0-500 at 1400 px, about 0.8. With the gaps of
        // 2 the bars fill the image: 501 · 0.798 + 500 · 2 = 1400.
        const double narrow = 400.0 / 501;
        QVector<QRectF> orders0to500;
        for (int order = 0; order <= 500; ++order)
            orders0to500 << QRectF(order * (narrow + 2.0), 300 - 290.0 / (1 + order % 7) - 2, narrow,
                                   290.0 / (1 + order % 7));
        QTest::newRow("501 narrow bars, bottom base") << orders0to500 << true << QPoint();
        QVector<QRectF> centre;
        // Odd orders get a negative height, so their rectangles are not normalised: order 1 has
        // height -70 and covers y 80 to 150, while order 0 covers 150 to 210.
        for (int order = 0; order <= 10; ++order)
            centre << QRectF(order * 98.3, 150, 15.0, order % 2 ? -140.0 / (order + 1) : 60.0 / (order + 1));
        QTest::newRow("centre base, hanging bars") << centre << true << QPoint();
        QTest::newRow("hair lines and red negatives")
            << QVector<QRectF>{QRectF(3.3, 297.9999, 15, 0.0001), QRectF(20.7, 240.4, 0.8, 57.6),
                               QRectF(40.2, 10.5, 13.1, 287.5)}
            << false << QPoint();
        // The fixed seed gives the same shapes on every run, so a failure can be repeated. The
        // rows below share the generator, so an extra draw anywhere changes all shapes after it.
        QRandomGenerator random(17);
        QVector<QRectF> scattered;
        for (int i = 0; i < 400; ++i)
            scattered << QRectF(random.bounded(280.0), random.bounded(280.0), random.bounded(15.0),
                                random.bounded(2) ? random.bounded(40.0) : -random.bounded(40.0));
        QTest::newRow("scattered, two colours") << scattered << false << QPoint();
        // Bars of one width side by side, tall ones between hair lines and
        // bars rounding to no row, some beyond the device's edges, at
        // fractional and at half-pixel places.
        for (const QPoint offset : {QPoint(), QPoint(7, 31), QPoint(-3, -40)}) {
            QVector<QRectF> mixed;
            for (int i = 0; i < 600; ++i) {
                // Two bars of three are 15 wide or up to 2/64 less, so neighbours differ by
                // fractions of a pixel; the third is 0.5 to 2.5 wide.
                const double width = i % 3 ? 15.0 - random.bounded(3) / 64.0 : 0.5 + random.bounded(2.0);
                // Half of the bars sit on exact half pixels, where rounding is most delicate. The
                // others range from -20 to 1420 and so cross both sides of the 1400-pixel image.
                const double x = random.bounded(2) ? random.bounded(1440) / 2.0 - 20 : random.bounded(1440.0) - 20;
                const double kinds[] = {0.0001, random.bounded(1.5), random.bounded(320.0), random.bounded(64) / 64.0,
                                        310.0};
                // One height in three is turned negative.
                const double height = kinds[random.bounded(5)] * (random.bounded(3) ? 1 : -1);
                // Half of the bars end at y 298 whatever their sign, since y + height = 298, as
                // bars on a common base do. The rest start anywhere from -5 to 305, some beyond
                // the 300 rows.
                const double y = random.bounded(2) ? 298.0 - height : random.bounded(310.0) - 5;
                mixed << QRectF(x, y, width, height);
            }
            // The odd offsets 7 and -3 give a non-zero remainder and use one colour; the unmoved
            // row uses two. Both ways of filling are thus covered by mixed shapes.
            QTest::newRow(qPrintable(QStringLiteral("mixed bars at %1,%2").arg(offset.x()).arg(offset.y())))
                << mixed << bool(offset.x() % 2) << offset;
        }
    }
    void barRectsMatchDrawRects()
    {
        QFETCH(QVector<QRectF>, rects);
        QFETCH(bool, sameColour);
        QFETCH(QPoint, offset);
        const QColor outline(QStringLiteral("#FFFF00"));
        const QColor fill = sameColour ? outline : QColor(QStringLiteral("#ff0033"));
        QImage reference(1400, 300, QImage::Format_ARGB32_Premultiplied);
        reference.fill(Qt::black);
        // Copied before anything is painted, so both images start from the same black. QImage
        // shares its data until one copy is written to, and painting on one leaves the other
        // alone.
        QImage fast = reference;
        {
            QPainter painter(&reference);
            painter.translate(offset);
            painter.setPen(QPen(outline, 1));
            painter.setBrush(fill);
            painter.drawRects(rects.constData(), rects.size());
        }
        {
            // The inner blocks end each painter before the images are compared. BarOutlines starts
            // empty for each row but is kept through all its bars, so what one bar leaves in it
            // can show up in the next.
            QPainter painter(&fast);
            painter.translate(offset);
            BarOutlines outlines;
            BarPlot::drawBarRects(painter, rects.constData(), rects.size(), QPen(outline, 1), fill, outlines);
        }
        QVERIFY(reference == fast);
    }

    // The running maximum starts at 1: the first painting of 0.2 scales to
    // 1.1, the next ones to 0.22; all zeros then give 0.
    void automaticScaleOverPaintings()
    {
        Bar *bar = Bar::instance();
        bar->setSplitMode(0);
        bar->setElementNu(0, 0);
        bar->setFunction(0, Bar::FuncU);
        // Despite its name, ScaleFixed is the mode in which the upper scale follows the values;
        // ScaleManual uses the one set by setUpperScale.
        bar->setScaleMode(0, Bar::ScaleFixed);
        bar->setVertial(0, Bar::VerticalLinear);
        WinBar_Plotter plotter(nullptr, 0);
        plotter.resize(600, 300);
        sendConstantFrame(0.2f);
        // 0.2f widened to double differs from 0.2 by more than QCOMPARE tolerates, so the expected
        // value has to take the same path through float.
        QCOMPARE(bar->getBarData(0)->at(3), double(0.2f));
        // grab() paints at once, without an event loop or a visible window, so each call counts as
        // exactly one painting and moves the running maximum one step.
        plotter.grab();
        QCOMPARE(plotter.automaticUpperScale(), 1.1);
        plotter.grab();
        QCOMPARE(plotter.automaticUpperScale(), double(0.2f) * 1.1);
        QVERIFY2(plotter.upperScaleLabel()->text().contains(QStringLiteral("220")),
                 qPrintable(plotter.upperScaleLabel()->text()));
        sendConstantFrame(0.0f);
        plotter.grab();
        QCOMPARE(plotter.automaticUpperScale(), 0.0);
        // The plot width sets the label font: 600 / (1280 × 0.845) = 0.55.
        QCOMPARE(plotter.fontPixelSize(), 10);
    }

    // The plotters paint their whole area, so Qt leaves them out of the
    // window's repaint: each frame and each change of what an item shows
    // must reach the plotters that show it directly.
    void plottersRepaintOnEveryModelChange_data()
    {
        QTest::addColumn<ModelChange>("change");
        // The plotters that must repaint. Only these are handed to the PaintCounter, so a repaint
        // of another one is not noticed. The row names count items from 1, the lists from 0.
        QTest::addColumn<QList<int>>("items");
        const QList<int> all{0, 1, 2};
        QTest::newRow("a frame arrives") << ModelChange([](Bar &) {
            DataBuilders::MeasurementBlockBuilder frame;
            frame.harmonics(0, GlobalData::HarmonicRecordCount);
            HubFixture::sendFrame(frame);
        }) << all;
        QTest::newRow("cursors on") << ModelChange([](Bar &bar) { bar.setMarkMode(1); }) << all;
        QTest::newRow("cursor moved") << ModelChange([](Bar &bar) { bar.setMarkPlusOrder(3); }) << all;
        QTest::newRow("order range") << ModelChange([](Bar &bar) { bar.setEndOrder(20); }) << all;
        QTest::newRow("item 2 logarithmic") << ModelChange([](Bar &bar) { bar.setVertial(1, Bar::VerticalLog); })
                                           << QList<int>{1};
        QTest::newRow("item 3 top ten") << ModelChange([](Bar &bar) { bar.setSortFunctionOn(2, 1); }) << QList<int>{2};
        QTest::newRow("item 1 upper scale") << ModelChange([](Bar &bar) { bar.setUpperScale(0, 50.0); })
                                           << QList<int>{0};
    }
    void plottersRepaintOnEveryModelChange()
    {
        QFETCH(ModelChange, change);
        QFETCH(QList<int>, items);
        Bar *bar = Bar::instance();
        // Starts from cursors off, so that the "cursors on" row is a real change of the model.
        bar->setMarkMode(0);
        bar->setSplitMode(2);
        WinBar *window = WinBar::instance();
        window->resize(1082, 900);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QList<QWidget *> plotters;
        for (int item : items)
            plotters << window->plotter(item);
        PaintCounter paints(plotters);
        // Showing and resizing the window cause paintings of their own. They have to be over
        // before the change, or they would be taken for its effect.
        paints.settle();
        change(*bar);
        // Repaints are queued and arrive through the event loop, so the check is retried while
        // events are processed.
        QTRY_VERIFY(paints.allPainted());
        window->hide();
        // Bar is a single shared instance, so the changes are undone for the following rows and
        // tests. Without it, setEndOrder(20) would find 20 already set the next time.
        bar->setMarkMode(0);
        bar->setSortFunctionOn(2, 0);
        bar->setVertial(1, Bar::VerticalLinear);
        bar->setEndOrder(10);
    }

    // A frame repaints only the band the bars reach, before and now, and the
    // screen then shows what a repaint of the whole plot shows, whether the
    // bars grow, shrink or change their scale.
    void frameRefreshLeavesTheScreenAsAWholeRepaint_data()
    {
        QTest::addColumn<int>("scaleMode");
        QTest::addColumn<int>("vertical");
        QTest::newRow("automatic scale, linear") << int(Bar::ScaleFixed) << int(Bar::VerticalLinear);
        QTest::newRow("automatic scale, logarithmic") << int(Bar::ScaleFixed) << int(Bar::VerticalLog);
        QTest::newRow("set scale, linear") << int(Bar::ScaleManual) << int(Bar::VerticalLinear);
    }
    void frameRefreshLeavesTheScreenAsAWholeRepaint()
    {
        QFETCH(int, scaleMode);
        QFETCH(int, vertical);
        Bar *bar = Bar::instance();
        bar->setMarkMode(0);
        bar->setSplitMode(1);
        bar->setEndOrder(40);
        for (unsigned item : {0u, 1u}) {
            bar->setElementNu(item, 0);
            bar->setFunction(item, Bar::FuncU);
            bar->setSortFunctionOn(item, 0);
            bar->setScaleMode(item, scaleMode);
            bar->setVertial(item, vertical);
            // Matters for the set scale: the largest value sent below is 8, so no bar is clipped
            // and every change of peak moves the bar tops.
            bar->setUpperScale(item, 10.0);
        }
        WinBar *window = WinBar::instance();
        window->resize(1082, 900);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        WinBar_Plotter *plotter = window->plotter(0);
        PaintCounter painted({plotter});
        painted.settle();
        // Peaks of the orders' values, frame by frame: up, down, up again.
        const float peaks[] = {2.0f, 6.0f, 1.0f, 0.5f, 8.0f, 3.0f};
        for (const float peak : peaks) {
            m_frame->harmonics(0, GlobalData::HarmonicRecordCount);
            int order = 0;
            // The factor runs 0.1, 0.8, 0.5, 0.2, 0.9 and so on through all ten tenths, so
            // neighbouring bars differ clearly and the largest value of each frame is exactly its
            // peak.
            for (auto &record : m_frame->element(0).harmonics.records)
                record.u = peak * float(1 + (order++ * 7) % 10) / 10.0f;
            // Read before the frame is sent, so that the check can tell the painting caused by
            // this frame from earlier ones.
            const int before = painted.count(0);
            HubFixture::sendFrame(*m_frame);
            verifyRefreshedAsWholeRepaint(plotter, painted, 0, before);
            // A failing QVERIFY inside a called function only leaves that function, so the loop
            // has to look for the failure itself.
            if (QTest::currentTestFailed())
                return;
        }
        // Repainting the whole plot each time would also leave the right picture. This makes sure
        // that the narrower repaint was really put to the test.
        QVERIFY(painted.partialCount(0) >= 2);
        window->hide();
        bar->setEndOrder(10);
    }

    void storedOrdersOutsideTheTablesAreClamped()
    {
        // A stored range is checked by the model; the plotter clamps what it
        // lays out once more, so no order leaves 0-500.
        Bar *bar = Bar::instance();
        // The end is raised first so that the start never passes it; the restoring calls below
        // lower the start first for the same reason.
        bar->setEndOrder(500);
        bar->setStartOrder(490);
        WinBar_Plotter plotter(nullptr, 0);
        plotter.resize(1400, 300);
        plotter.grab();
        QVERIFY(plotter.barWidth() <= BarPlot::MaxBarWidth);
        QCOMPARE(plotter.barPosition(490), 0.0);
        // By the arithmetic of layoutBars over 1400 px, ten gaps of (1400 - 11 · 15) / 10 = 123.5
        // put the last bar at 10 · 138.5 = 1385, still inside the plot.
        QVERIFY(plotter.barPosition(500) < 1400.0);
        bar->setStartOrder(0);
        bar->setEndOrder(10);
    }
};

// Creates the QApplication that the widgets need and runs the slots. The .moc include below is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(BarPlotTest)
#include "tst_barplot.moc"
