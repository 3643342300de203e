// The trend window and its screens painting the trend model's samples: the
// spread of the trends over the screens, the traces at the pixels the samples
// and scales give, the graticule, what bad samples leave out, the cursor
// samples and the texts of readouts and time axis.
#include "EventCounter.h"
#include "PaintCounter.h"
#include "ScreenGrab.h"
#include "GcfgDataTrend.h"
#include "RecordingPaintDevice.h"
#include "SimulatedTrends.h"
#include "SimulatorPackets.h"
#include "TestSupport.h"
#include "ValueFormat.h"
#include "WinTrend.h"
#include "WinTrend_Plotter.h"

#include <QImage>
#include <QtTest>

#include <cmath>
#include <functional>
#include <ctime>
#include <limits>
#include <memory>

namespace {

using Trend = GcfgDataTrend;
using Sim = SimulatedTrends;
// The checks compare with this exact colour, so a pixel the trace only blends into does not count
// as trace.
const QColor FirstTrendColor(QStringLiteral("#EFEA3A"));

// Taking the packet by value gives the model a writable buffer that lives until onUpdateTrend
// returns. The bytes must already start with the PACKET_DATA_S layout, as the cast checks nothing.
void deliver(Trend &model, QByteArray packet)
{
    model.onUpdateTrend(reinterpret_cast<PACKET_DATA_S *>(packet.data()));
}

// Packs the values as consecutive 4-byte little-endian words whatever the host's byte order. The
// buffer can start uninitialized because the loop fills it completely, and an empty list gives an
// empty payload.
QByteArray u32Payload(const QVector<quint32> &values)
{
    QByteArray bytes(values.size() * 4, Qt::Uninitialized);
    for (int i = 0; i < values.size(); ++i)
        qToLittleEndian(values.at(i), bytes.data() + 4 * i);
    return bytes;
}

// Fills one 8-byte little-endian entry per trend, counting up from the given value: with first =
// 1000, trend 0 gets 1000 and trend 3 gets 1003. Only trend 0 therefore has exactly the value
// asked for.
QByteArray i64Payload(qint64 first)
{
    QByteArray bytes(Trend::TrendCount * 8, Qt::Uninitialized);
    for (int i = 0; i < Trend::TrendCount; ++i)
        qToLittleEndian(first + i, bytes.data() + 8 * i);
    return bytes;
}

} // namespace

// The tests share one model, which init() reloads from cleared settings. Windows and plotters get
// no model argument, yet they follow m_trend, so a change to the model shows in any screen a test
// has made. Pixel tests render a plotter into an image, and text tests record what it paints.
class TrendWindowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    // Declared after the environment, so that it would also be destroyed before it without
    // cleanupTestCase().
    std::unique_ptr<Trend> m_trend;

    // Gives trend 0 the samples, durations and span (all trends the base time).
    void feed(const QVector<double> &values, const QVector<quint32> &durations, double span, qint64 baseTime = 0)
    {
        deliver(*m_trend, SimulatorPackets::dataPacket(Sim::ValuesSubType, 0, Sim::doublesPayload(values)));
        deliver(*m_trend, SimulatorPackets::dataPacket(Sim::TimesSubType, 0, u32Payload(durations)));
        // The spans packet has an entry for every trend. The others get 0, so trend 0 alone has a
        // time range to draw.
        QVector<double> spans(Trend::TrendCount, 0.0);
        spans[0] = span;
        deliver(*m_trend, SimulatorPackets::dataPacket(Sim::SpansSubType, 0, Sim::doublesPayload(spans)));
        deliver(*m_trend, SimulatorPackets::dataPacket(Sim::BaseTimesSubType, 0, i64Payload(baseTime)));
    }

    // Works on a plotter that was never shown. Pixels it fails to paint stay magenta, which is
    // neither the black background nor the trace colour.
    QImage render(WinTrend_Plotter &plotter)
    {
        QImage image(plotter.size(), QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        plotter.render(&image);
        return image;
    }

    static bool isTrace(const QImage &image, int x, int y) { return image.pixelColor(x, y) == FirstTrendColor; }

    // Trace pixels outside the given rows of x ranges.
    static int stray(const QImage &image, const QVector<QRect> &allowed)
    {
        // QRect::contains() includes both edges, so QRect(700, 300, 101, 1) allows x from 700 to
        // 800 on row 300. With an empty list every trace pixel counts as stray, which is how a
        // test asks for no trace at all.
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!isTrace(image, x, y))
                    continue;
                bool inside = false;
                for (const QRect &area : allowed)
                    inside = inside || area.contains(x, y);
                count += inside ? 0 : 1;
            }
        }
        return count;
    }

    // A 1000 × 600 screen with T1 alone, limits ±10, at 1 s/div.
    std::unique_ptr<WinTrend_Plotter> screenWithFirstTrend()
    {
        // These limits and sizes fix the numbers the pixel tests use. Ten divisions of 100 pixels
        // at 1 s each make 100 pixels per second, with the span ending at the right edge. Value v
        // lies at row 300 - 29.6 v: 0 at 300, 5 at 152 and 10 at 4. The time per division is not
        // set here but comes from the configuration init() loads.
        m_trend->changeUpperLimit(0, 10.0, false);
        m_trend->changeLowerLimit(0, -10.0, false);
        auto plotter = std::make_unique<WinTrend_Plotter>();
        plotter->resize(1000, 600);
        plotter->setTrendMask(1);
        return plotter;
    }

private slots:
    void initTestCase()
    {
        // The expected date texts are in UTC. tzset() makes the C library take up the new zone,
        // and both calls come before anything here formats a time.
        qputenv("TZ", "UTC");
        tzset();
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_trend.reset(new Trend);
    }

    void init()
    {
        // Qt Test calls this before each test function and again before each data row, so changes
        // to the configuration do not carry over. The keys must be written between clear() and
        // cfgDataInit(), which loads them into the model.
        m_env->settings()->clear();
        // T1 and T2 record Urms whatever elements the analyzer holds.
        m_env->settings()->setValue(QStringLiteral("GUI/Trend/T0-ObjectIndex"), int(Trend::FunctionUrms));
        m_env->settings()->setValue(QStringLiteral("GUI/Trend/T1-ObjectIndex"), int(Trend::FunctionUrms));
        m_trend->cfgDataInit();
        // Scale texts start switched off; tests that look at them switch them on themselves.
        m_trend->changeScalingOn(false);
    }

    // The model goes while the environment it was made in still exists.
    void cleanupTestCase() { m_trend.reset(); }

    void distributesTheTrends_data()
    {
        QTest::addColumn<int>("sources");
        QTest::addColumn<int>("screens");
        QTest::addColumn<QVector<int>>("masks");

        // Set bits are dealt out in ascending order in runs as equal as possible, the earlier
        // screens taking the extra ones. 0x14B holds bits 0, 1, 3, 6 and 8: the first screen gets
        // three, 0x00B, and the second two, 0x140. With fewer trends than screens the last masks
        // are 0.
        QTest::newRow("T1 T2 T4 T7 T9 on two screens") << 0x14B << 2 << QVector<int>{0x00B, 0x140};
        QTest::newRow("sixteen on four") << 0xFFFF << 4 << QVector<int>{0x000F, 0x00F0, 0x0F00, 0xF000};
        QTest::newRow("three on four") << 0x7 << 4 << QVector<int>{1, 2, 4, 0};
        QTest::newRow("none on three") << 0 << 3 << QVector<int>{0, 0, 0};
        QTest::newRow("all on one screen") << 0x8421 << 1 << QVector<int>{0x8421};
        QTest::newRow("0 screens are one") << 0x3 << 0 << QVector<int>{0x3};
        // The count is limited to 1 to 4. Five trends on four screens split as 2, 1, 1 and 1,
        // hence 0x3, 0x4, 0x8 and 0x10.
        QTest::newRow("7 screens are four") << 0x1F << 7 << QVector<int>{0x3, 0x4, 0x8, 0x10};
    }

    void distributesTheTrends()
    {
        QFETCH(int, sources);
        QFETCH(int, screens);
        // QTEST compares with the "masks" column of the current row, so the result must have
        // exactly that column's type, QVector<int>.
        QTEST(WinTrend::distributeTrends(quint16(sources), screens), "masks");
    }

    void splitsScreensAndRefusesToClose()
    {
        WinTrend window;
        QCOMPARE(window.screenCount(), 1);
        QCOMPARE(window.plotter(0)->trendMask(), 0xFFFF);
        window.slotScreenSplit(4);
        QCOMPARE(window.plotter(3)->trendMask(), 0xF000);
        window.slotScreenSplit(2);
        QCOMPARE(window.screenCount(), 2);
        QCOMPARE(window.plotter(0)->trendMask(), 0x00FF);
        QCOMPARE(window.plotter(1)->trendMask(), 0xFF00);
        // Going from four screens to two hides the third plotter but leaves it the mask from the
        // split in four. Code that walks the plotters must therefore go by screenCount() and not
        // by the masks.
        QVERIFY(window.plotter(2)->isHidden());
        QCOMPARE(window.plotter(2)->trendMask(), 0x0F00);
        window.slotScreenSplit(0);
        QCOMPARE(window.screenCount(), 1);
        window.slotScreenSplit(7);
        QCOMPARE(window.screenCount(), 4);
        // The window is not shown yet, so isVisible() would be false for every screen; isHidden()
        // tells whether the screen itself was hidden.
        QVERIFY(!window.plotter(3)->isHidden());
        // The model's screen count and sources reach the window.
        m_trend->changeScreenNums(2);
        QCOMPARE(window.screenCount(), 2);
        // Without trend 0, fifteen trends remain for two screens. The first takes eight, bits 1 to
        // 8, which is 0x01FE.
        m_trend->setTrendSourcesT(false, 0);
        QCOMPARE(window.plotter(0)->trendMask(), 0x01FE);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // close() returns false when the close event is ignored, and the window then stays on
        // show.
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
    }

    // Under a style sheet rule that matches them, as the program's have, the
    // screens still paint their whole area on their own: a repaint for new
    // samples paints the screens and not the window beneath them.
    void newSamplesRepaintOnlyTheScreens()
    {
        WinTrend window;
        window.setStyleSheet(QStringLiteral("QWidget{border: 0px;}"));
        window.slotScreenSplit(2);
        window.resize(800, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Checked after the show, when the style sheet has been applied to the screens. With this
        // attribute set, Qt need not paint the parent beneath a screen before the screen itself.
        QVERIFY(window.plotter(0)->testAttribute(Qt::WA_OpaquePaintEvent));
        // Counting starts once the window is exposed, so that the painting caused by showing it is
        // left out.
        const EventCounter windowPaints(QEvent::Paint, &window);
        const EventCounter screenPaints[] = {{QEvent::Paint, window.plotter(0)}, {QEvent::Paint, window.plotter(1)}};
        for (int frame = 0; frame < 3; ++frame) {
            // The counts are taken before the request and waited on afterwards. Without the wait,
            // Qt could merge the three requests into one painting and the test would cover a
            // single frame.
            const long before[] = {screenPaints[0].count(), screenPaints[1].count()};
            window.requestRepaint();
            QTRY_VERIFY(screenPaints[0].count() > before[0] && screenPaints[1].count() > before[1]);
        }
        // The literal is a long because QCOMPARE needs both sides to have the same type.
        QCOMPARE(windowPaints.count(), 0L);
    }

    // A frame repaints only the rows the traces cover, before and now, and
    // the screen then shows what a repaint of the whole screen shows, with
    // steps or dots, with or without the scale texts and trend labels.
    void frameRefreshLeavesTheScreenAsAWholeRepaint_data()
    {
        QTest::addColumn<bool>("steps");
        QTest::addColumn<bool>("texts");
        QTest::newRow("steps") << true << false;
        QTest::newRow("dots") << false << false;
        QTest::newRow("steps under scale texts and labels") << true << true;
    }
    void frameRefreshLeavesTheScreenAsAWholeRepaint()
    {
        QFETCH(bool, steps);
        QFETCH(bool, texts);
        m_trend->changeUpperLimit(0, 10.0, false);
        m_trend->changeLowerLimit(0, -10.0, false);
        // The window takes its mask from the model's sources, so trend 0 alone is selected there
        // and not on the plotter.
        m_trend->changeTrendSources(0x1);
        m_trend->setWaveFillMode(steps, 0);
        m_trend->changeScalingOn(texts);
        m_trend->changeTrendInfoOn(texts);
        WinTrend window;
        window.resize(1000, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WinTrend_Plotter *plotter = window.plotter(0);
        QCOMPARE(plotter->trendMask(), 0x1);
        PaintCounter painted({plotter});
        // Lets the paintings from showing the window finish, so that they are not taken for the
        // first frame's.
        painted.settle();
        // Samples that rise, fall and cross the scale texts' rows, frame by frame.
        const QVector<double> frames[] = {{1.0, 1.5}, {1.0, 2.0, 2.5}, {8.0, 9.5, 7.0}, {-9.0, -8.0}, {0.0, 0.5, 0.2}};
        for (const QVector<double> &values : frames) {
            // The span equals the sum of the durations: three values make 3000 ms. As the frames
            // differ in length, the start of the trace moves as well as its height.
            feed(values, QVector<quint32>(values.size(), 1000), 1000.0 * values.size());
            const int before = painted.count(0);
            window.requestRepaint();
            verifyRefreshedAsWholeRepaint(plotter, painted, 0, before);
            // A failed check in the helper returns only from the helper, so the loop has to stop
            // the test itself.
            if (QTest::currentTestFailed())
                return;
        }
        // Repainting the whole screen each time would also give matching pictures. At least two of
        // the five frames must have been painted in part for the comparison to prove anything.
        QVERIFY(painted.partialCount(0) >= 2);
    }

    // A screen its parent shows only in part is never painted whole: each
    // frame still ends in a painting or two, not in paintings without end.
    void aPartlyShownScreenStopsPaintingAfterAFrame()
    {
        m_trend->changeUpperLimit(0, 10.0, false);
        m_trend->changeLowerLimit(0, -10.0, false);
        QWidget parent;
        // The parent shows only the top left quarter of the 1000 × 600 plotter, so no paint event
        // can cover the whole plotter.
        parent.resize(500, 300);
        auto *plotter = new WinTrend_Plotter(&parent);
        plotter->setTrendMask(1);
        plotter->setGeometry(0, 0, 1000, 600);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        PaintCounter painted({plotter});
        painted.settle();
        for (double value : {1.0, 4.0, -3.0}) {
            feed({value, value + 1.0}, {1000, 1000}, 2000.0);
            const int before = painted.count(0);
            plotter->refreshFrame();
            QTRY_VERIFY(painted.count(0) > before);
            // Gives a plotter that keeps asking for another painting the chance to do so. Twenty
            // turns would then add far more than the two paintings allowed per frame.
            for (int turn = 0; turn < 20; ++turn)
                QCoreApplication::processEvents();
            QVERIFY2(painted.count(0) <= before + 2, qPrintable(QString::number(painted.count(0) - before)));
        }
    }

    void drawsStepsAtTheSentSamples()
    {
        auto plotter = screenWithFirstTrend();
        // The 3 s span takes 300 pixels, so the trace starts at x = 700. The three steps run from
        // 700, 800 and 900 at rows 300, 152 and 4.
        feed({0.0, 5.0, 10.0}, {1000, 1000, 1000}, 3000.0);
        const QImage image = render(*plotter);
        for (int x : {705, 750, 795})
            QVERIFY2(isTrace(image, x, 300), qPrintable(QString::number(x)));
        QVERIFY(isTrace(image, 850, 152));
        QVERIFY(isTrace(image, 950, 4));
        // The joins at the sample starts.
        QVERIFY(isTrace(image, 800, 220));
        QVERIFY(isTrace(image, 900, 80));
        QVERIFY(!isTrace(image, 690, 300));
        // The steps are 101 pixels wide to include the column of the next join; the last has 100,
        // as the image ends at x = 999. The joins cover rows 152 to 300 and 4 to 152, which is 149
        // rows each with both ends.
        QCOMPARE(stray(image, {QRect(700, 300, 101, 1), QRect(800, 152, 101, 1), QRect(900, 4, 100, 1),
                               QRect(800, 152, 1, 149), QRect(900, 4, 1, 149)}),
                 0);
    }

    void drawsDotsAtTheSampleStarts()
    {
        auto plotter = screenWithFirstTrend();
        m_trend->setWaveFillMode(false, 0);
        feed({0.0, 5.0, 10.0}, {1000, 1000, 1000}, 3000.0);
        const QImage image = render(*plotter);
        QVERIFY(isTrace(image, 700, 300));
        QVERIFY(isTrace(image, 800, 152));
        QVERIFY(isTrace(image, 900, 4));
        QVERIFY(!isTrace(image, 750, 300));
        // Each square leaves room for a dot about its sample start: the first spans 698 to 701 by
        // 298 to 301. Joins or horizontal runs would fall outside and be counted.
        QCOMPARE(stray(image, {QRect(698, 298, 4, 4), QRect(798, 150, 4, 4), QRect(898, 2, 4, 4)}), 0);
    }

    void graticules_data()
    {
        QTest::addColumn<int>("boxIndex");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("gridLine");
        QTest::newRow("SCALE") << 0 << true << false;
        QTest::newRow("GRID") << 1 << true << true;
        QTest::newRow("NONE") << 2 << false << false;
    }

    void graticules()
    {
        QFETCH(int, boxIndex);
        QFETCH(bool, tick);
        QFETCH(bool, gridLine);
        m_trend->setGriddingMode(QVariant(), boxIndex);
        WinTrend_Plotter plotter;
        plotter.resize(1000, 600);
        const QImage image = render(plotter);
        for (int x = 100; x <= 900; x += 100) {
            // Row 303 is just below the centre line at 300, so it meets the ticks and not the line
            // itself. Row 150 is far from the centre and meets only full-height lines: the grid's,
            // or in SCALE mode the centre axis at x = 500.
            QCOMPARE(image.pixelColor(x, 303) != QColor(Qt::black), tick);
            QCOMPARE(image.pixelColor(x, 150) != QColor(Qt::black), gridLine || (tick && x == 500));
        }
        // Halfway between two divisions there is no mark in any mode, which shows that the pixels
        // found above belong to the divisions.
        QCOMPARE(image.pixelColor(150, 303), QColor(Qt::black));
        // The frame in every mode.
        QVERIFY(image.pixelColor(0, 150) != QColor(Qt::black));
    }

    // A screen keeps its graticule picture, pens, fonts and label layouts
    // between paints: after every change of what it shows, a kept screen
    // paints the same pixels as one made anew.
    void aKeptScreenFollowsEveryChange()
    {
        m_trend->changeScalingOn(true);
        m_trend->changeTrendSources(0x3);
        auto kept = screenWithFirstTrend();
        kept->setTrendMask(0x3);
        feed({0.0, 5.0, 10.0}, {1000, 1000, 1000}, 3000.0);
        // Both plotters read the same model and have the same size and mask, so a difference can
        // only come from something the kept one failed to renew.
        const auto paintsAsANewOne = [&] {
            WinTrend_Plotter fresh;
            fresh.resize(kept->size());
            fresh.setTrendMask(kept->trendMask());
            return render(*kept) == render(fresh);
        };
        // Besides checking the starting state, this paints the kept screen once, so that the first
        // change meets pictures and layouts already stored.
        QVERIFY(paintsAsANewOne());
        // The changes add up in this order: the grid mode, for instance, changes on a screen
        // already resized to 800 × 400. Anything new that a plotter keeps between paints needs an
        // entry here that makes it out of date.
        const std::pair<const char *, std::function<void()>> changes[] = {
            {"new samples", [&] { feed({-5.0, 2.0, 8.0, 1.0}, {500, 1500, 1000, 2000}, 5000.0); }},
            {"new size", [&] { kept->resize(800, 400); }},
            {"grid mode", [&] { m_trend->setGriddingMode(QVariant(), 0); }},
            {"scale limit", [&] { m_trend->changeUpperLimit(0, 20.0, false); }},
            {"item", [&] { m_trend->changeObjectIndex(1, Trend::FunctionIrms); }},
            {"time per division", [&] {
                 m_trend->changeTimePerDiv(2);
                 // At 2 s per division the 12 s span covers six divisions.
                 feed({3.0, -2.0}, {4000, 8000}, 12000.0);
             }},
            {"dots", [&] { m_trend->setWaveFillMode(false, 0); }},
            {"trend labels", [&] { m_trend->changeTrendInfoOn(true); }},
        };
        for (const auto &change : changes) {
            change.second();
            QVERIFY2(paintsAsANewOne(), change.first);
        }
    }

    void samplesWithoutDurationSitWhereTheLastTimedOneEnds()
    {
        auto plotter = screenWithFirstTrend();
        // Only the first sample has a duration, so it runs from 700 to 800 and the other two both
        // sit at x = 800. What remains of them is one vertical line from row 300 up to row 4, 297
        // pixels high.
        feed({0.0, 5.0, 10.0}, {1000}, 3000.0);
        const QImage image = render(*plotter);
        QVERIFY(isTrace(image, 750, 300));
        QVERIFY(isTrace(image, 800, 100));
        QVERIFY(!isTrace(image, 850, 152));
        QCOMPARE(stray(image, {QRect(700, 300, 101, 1), QRect(800, 4, 1, 297)}), 0);
    }

    void badSamplesDrawNothing()
    {
        auto plotter = screenWithFirstTrend();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double infinity = std::numeric_limits<double>::infinity();
        // The 4 s span starts at x = 600. The NaN leaves 700 to 800 empty and the infinity
        // everything after 900. No vertical joins are allowed either: a good sample is not
        // connected across a bad one.
        feed({0.0, nan, 10.0, infinity}, {1000, 1000, 1000, 1000}, 4000.0);
        const QImage image = render(*plotter);
        QVERIFY(isTrace(image, 650, 300));
        QVERIFY(isTrace(image, 850, 4));
        QCOMPARE(stray(image, {QRect(600, 300, 101, 1), QRect(800, 4, 101, 1)}), 0);

        // Limits that are no numbers draw no trace at all.
        m_trend->changeUpperLimit(0, nan, false);
        QCOMPARE(stray(render(*plotter), {}), 0);
    }

    void fontSizesFollowTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("scaleSize");
        QTest::addColumn<int>("waitingSize");
        // The size does not simply grow with the width: it steps up between 1426 and 1427 and is
        // smaller again at 2140. In these rows the waiting text is 5 pixels larger than the scale
        // text.
        QTest::newRow("1426") << 1426 << 13 << 18;
        QTest::newRow("1427") << 1427 << 15 << 20;
        QTest::newRow("2140") << 2140 << 12 << 17;
    }

    void fontSizesFollowTheWidth()
    {
        QFETCH(int, width);
        QTEST(WinTrend_Plotter::scaleFontPixelSize(width), "scaleSize");
        QTEST(WinTrend_Plotter::waitingFontPixelSize(width), "waitingSize");
    }

    void timeAxisLabels_data()
    {
        QTest::addColumn<unsigned>("timePerDiv");
        QTest::addColumn<QString>("label");
        // Labels pair with TimeAxisChoices by index, so a new choice needs its label at the same
        // place. Each is the time across ten divisions: 1 s per division gives 00:00:10. From 24
        // hours on, the days are split off, so 30 hours read 1day 06:00:00.
        const char *const labels[] = {"00:00:10", "00:00:30", "00:01:30", "00:03:00", "00:06:00",
                                      "00:15:00", "00:30:00", "01:00:00", "02:30:00", "05:00:00",
                                      "10:00:00", "1day 06:00:00", "2day 12:00:00", "5day 00:00:00",
                                      "10day 00:00:00"};
        for (int i = 0; i < Trend::TimeAxisChoiceCount; ++i)
            QTest::newRow(Trend::TimeAxisChoices[i].label)
                << Trend::TimeAxisChoices[i].seconds << QString::fromLatin1(labels[i]);
    }

    void timeAxisLabels()
    {
        QFETCH(unsigned, timePerDiv);
        QFETCH(QString, label);
        QCOMPARE(WinTrend_Plotter::timeAxisSpanText(timePerDiv), label);
        m_trend->changeScalingOn(true);
        m_trend->changeTimePerDiv(int(timePerDiv));
        WinTrend_Plotter plotter;
        plotter.resize(1000, 600);
        RecordingPaintDevice device(plotter.size());
        device.record(&plotter);
        QCOMPARE(device.textsContaining(label).size(), 1);
        // The left end of the axis reads zero, 5 pixels in from the left and bottom edges. Labels
        // such as "5day 00:00:00" contain the same text, so first() relies on the left text being
        // painted before the right one.
        QCOMPARE(device.textsContaining(QStringLiteral("00:00:00")).first().position, QPointF(5, 595));
    }

    void cursorTakesTheSampleUnderIt_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("sample");
        QTest::addColumn<qint64>("timeMs");
        // Ten samples of 1 s over the whole screen: the first starts at the left edge.
        QTest::newRow("at the first sample's start") << 0 << 0 << qint64(1700000000000LL - 10000 + 1000);
        QTest::newRow("one point right") << 1 << 1 << qint64(1700000000000LL - 8000 + 1000);
        QTest::newRow("in the middle") << 546 << 4 << qint64(1700000000000LL - 5000 + 1000);
    }

    void cursorTakesTheSampleUnderIt()
    {
        QFETCH(int, position);
        QFETCH(int, sample);
        QFETCH(qint64, timeMs);
        QVector<double> values;
        // The values 100 to 109 all differ, so the value read tells which sample was taken.
        for (int j = 0; j < 10; ++j)
            values << 100.0 + j;
        feed(values, QVector<quint32>(10, 1000), 10000.0, 1700000000000LL);
        m_trend->setCursorState(true, 0);
        m_trend->changeCursorOnePosition(position);
        // Works out the readings for a screen 1000 pixels wide and stores them in the model,
        // without any plotter. The cursor getters below return this result, so the call must come
        // after the position is set.
        WinTrend_Plotter::storeCursorReadings(*m_trend, 1000);
        QVERIFY(m_trend->checkCursorOneValid());
        QCOMPARE(m_trend->cursorOneValue(), values.at(sample));
        QCOMPARE(m_trend->cursorOneDateText(),
                 QDateTime::fromMSecsSinceEpoch(timeMs, Qt::UTC).toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
    }

    void readoutsOnTheLastScreen()
    {
        // The 10 s span puts the first sample at the left edge, under cursor position 0, although
        // the two durations add up to only 2 s.
        feed({230.5, 231.25}, {1000, 1000}, 10000.0, 1700000000000LL);
        m_trend->setCursorState(true, 0);
        m_trend->setMeasureItemC2(QStringLiteral("T2"), 0);
        m_trend->changeCursorOnePosition(0);
        WinTrend window;
        window.resize(1000, 600);
        // The window is not shown, so its layout cannot be relied on to have sized the screen.
        window.plotter(0)->resize(1000, 600);
        RecordingPaintDevice device(QSize(1000, 600));
        device.record(window.plotter(0));
        const QString unit = GpckDataBasicItem::instance()->itemUnit(Trend::FunctionUrms);
        // value(0) gives an empty entry when no text matches, so a missing readout fails the
        // comparison instead of reading past the list.
        QCOMPARE(device.textsContaining(QStringLiteral("Y+:")).value(0).text,
                 QStringLiteral("Y+:  ") + formatWithSiPrefix(6, 230.5) + unit);
        // T2 has no samples: its cursor reads nothing.
        for (const char *line : {"Yx:", "Xx:"})
            QCOMPARE(device.textsContaining(QString::fromUtf8(line)).value(0).text,
                     QString::fromUtf8(line) + QStringLiteral("  ------"));
        // The Δ may come in a font of its own, as a text item of its own.
        QCOMPARE(device.textsContaining(QStringLiteral("Y:  ------")).size(), 1);
        QCOMPARE(device.textsContaining(QStringLiteral("X:  ------")).size(), 1);
        QCOMPARE(device.textsContaining(QStringLiteral("X+:")).value(0).text, QStringLiteral("X+:  0.00000s"));
        // The base time, 1700000000 s, is 22:13:20 UTC. Going back the two durations of 1 s and
        // forward 1 s gives 22:13:19, the same sum as in the first row of the cursor test.
        QCOMPARE(device.textsContaining(QStringLiteral("D+:")).value(0).text,
                 QStringLiteral("D+:  2023/11/14 22:13:19"));
        QCOMPARE(device.textsContaining(QStringLiteral("Dx:")).value(0).text, QStringLiteral("Dx:  ------"));
    }
};

// Provides main() with the application object that the widgets need. As the Q_OBJECT class is
// defined in a source file, its moc file has to be included after it.
QTEST_MAIN(TrendWindowTest)
#include "tst_trendwindow.moc"
