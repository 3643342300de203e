// The trend window against the simulated instrument over loopback: T1 to T3
// switched on over two screens (T1 and T2 above, T3 below) drawn at the
// pixels of the samples the instrument sent, the cursor readouts of trends on
// either screen, the time label after the instrument reports a new time per
// division, and a clear notice that empties the screens unless the display
// holds.
#include "RecordingPaintDevice.h"
#include "TrendWindowSession.h"
#include "ValueFormat.h"
#include "WinTrend_Plotter.h"

#include <QDir>
#include <QImage>

#include <cmath>
#include <memory>

namespace {

using Trend = GcfgDataTrend;
using Sim = SimulatedTrends;

// T1-T3 on two screens, measuring Urms with a manual scale of 0 to 60, so that
// the instrument's values 10(i + 1) + j lie rows apart; without scale values,
// whose texts carry the trend colours too.
const QByteArray TrendSettings = "[SYS]\nUPDATERATE=100\n[GUI]\nTrend\\TrendSource=7\nTrend\\ScreenNums=2\n"
                                 "Trend\\TimePerDiv=1\nTrend\\IsScalingOn=false\nTrend\\IsCursorOn=true\nTrend\\CursorOneObject=0\n"
                                 "Trend\\CursorTwoObject=2\nTrend\\CursorOnePosition=1092\n"
                                 "Trend\\CursorTwoPosition=1092\n"
                                 "Trend\\T0-ObjectIndex=1\nTrend\\T1-ObjectIndex=1\nTrend\\T2-ObjectIndex=1\n"
                                 "Trend\\T0-ScaleMode=1\nTrend\\T1-ScaleMode=1\nTrend\\T2-ScaleMode=1\n"
                                 "Trend\\T0-UpperScale=60\nTrend\\T1-UpperScale=60\nTrend\\T2-UpperScale=60\n"
                                 "Trend\\T0-DownScale=0\nTrend\\T1-DownScale=0\nTrend\\T2-DownScale=0\n";
constexpr double Upper = 60.0;
constexpr double Lower = 0.0;
constexpr int ShownTrends = 3;
// Samples the test looks at: 0 has no duration, 3 ends past the right edge of T1.
constexpr int CheckedSamples = 4;
const QColor TrendColours[ShownTrends] = {QColor(QStringLiteral("#EFEA3A")), QColor(QStringLiteral("#6AB82D")),
                                          QColor(QStringLiteral("#AB5D9B"))};

// The row of a value on a screen H high, as the scale maps it: U 4 px below the top, L 4 px above the bottom.
int rowOf(double value, int height)
{
    const double k = (Upper - Lower) / (height - 8.0);
    return int((Upper - value) / k + 4);
}

bool hasColourNear(const QImage &image, int x, int y, const QColor &colour)
{
    for (int dy = -1; dy <= 1; ++dy) {
        if (image.rect().contains(x, y + dy) && image.pixelColor(x, y + dy) == colour)
            return true;
    }
    return false;
}

int pixelsOf(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
}

} // namespace

class TrendDisplayTest : public QObject
{
    Q_OBJECT

private:
    TrendWindowSession m_session;

    Trend *model() { return m_session.trend.get(); }
    WinTrend *window() { return m_session.window.get(); }
    Sim &trends() { return m_session.fixture.sessionInstrument->trends(); }
    void send(const QString &command) { m_session.send(command); }

    QImage screenImage(int screen) { return window()->plotter(screen)->grab().toImage(); }

    QStringList screenTexts(int screen)
    {
        RecordingPaintDevice device(window()->plotter(screen)->size());
        device.record(window()->plotter(screen));
        return device.textList();
    }

    bool waitForFrames(int count)
    {
        QSignalSpy frames(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated);
        return QTest::qWaitFor([&frames, count] { return frames.count() >= count; }, SessionFixture::WaitMs);
    }

    // Asks for the trend data until every shown trend holds the checked
    // samples, then stops them, so that the model keeps what it has.
    bool collectSamples()
    {
        send(QStringLiteral(":TRENd:DATA?\n"));
        const bool collected = QTest::qWaitFor(
            [this] {
                for (int i = 0; i < ShownTrends; ++i) {
                    if (model()->trendValues(i).size() < CheckedSamples || model()->trendTimes(i).size() < CheckedSamples)
                        return false;
                }
                return true;
            },
            SessionFixture::WaitMs);
        send(QStringLiteral(":ClEar:DATA:TPYE\n"));
        return collected && QTest::qWaitFor([this] { return !trends().isRequested(); }, SessionFixture::WaitMs)
            && waitForFrames(2);
    }

    // Where trend i's samples lie on a screen W wide at 1 s/div: the first
    // starts one span left of the right edge, each lasts its duration.
    struct Run
    {
        int sample;
        double start;
        double end;
    };
    QVector<Run> runsOf(int trend, int width)
    {
        const double screenMs = model()->timePerDiv() * 10000.0;
        double x = width - Sim::spanOf(trend) / screenMs * width;
        QVector<Run> runs;
        for (int j = 0; j < CheckedSamples; ++j) {
            const double end = x + width * Sim::timeOf(j) / screenMs;
            runs.append({j, x, end});
            x = end;
        }
        return runs;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_session.start(TrendSettings));
        // Values rows apart on the manual scale, in place of the bench's.
        trends().setValueSource(&Sim::valueOf);
        QCOMPARE(model()->trendSources(), quint16(0x7));
        window()->resize(1002, 502);
        window()->show();
        QTRY_VERIFY_WITH_TIMEOUT(window()->plotter(1)->isVisible() && window()->plotter(1)->height() > 200,
                                 SessionFixture::WaitMs);
    }

    void cleanupTestCase() { m_session.stop(); }

    void cleanup() { m_session.setHold(false); }

    void sentSamplesLieAtTheirPixelsOnTwoScreens()
    {
        QCOMPARE(window()->screenCount(), 2);
        QCOMPARE(window()->plotter(0)->trendMask(), 0x3);
        QCOMPARE(window()->plotter(1)->trendMask(), 0x4);
        QVERIFY(collectSamples());
        for (int i = 0; i < ShownTrends; ++i)
            QCOMPARE(model()->trendScaleUpperLimit(i), Upper);

        const QImage images[2] = {screenImage(0), screenImage(1)};
        for (int i = 0; i < ShownTrends; ++i) {
            const int screen = i < 2 ? 0 : 1;
            const QImage &image = images[screen];
            const int W = image.width();
            int runsSeen = 0;
            for (const Run &run : runsOf(i, W)) {
                const int x = int((run.start + std::min(run.end, double(W))) / 2);
                if (run.end - run.start < 4 || x >= W - 2)
                    continue;
                const int y = rowOf(Sim::valueOf(i, run.sample), image.height());
                QVERIFY2(hasColourNear(image, x, y, TrendColours[i]),
                         qPrintable(QStringLiteral("T%1 sample %2 at %3, %4").arg(i + 1).arg(run.sample).arg(x).arg(y)));
                ++runsSeen;
            }
            QVERIFY(runsSeen >= 2);
            // Each trend on its own screen only.
            QCOMPARE(pixelsOf(images[1 - screen], TrendColours[i]), 0);
        }
        const QString artefacts = QStringLiteral(QT_TESTCASE_BUILDDIR "/test-artefacts");
        QVERIFY(QDir().mkpath(artefacts));
        QVERIFY(window()->grab().save(artefacts + QStringLiteral("/trend-display.png")));
    }

    // C1 on T1 (upper screen) and C2 on T3 (lower screen), both at the right
    // edge: the samples ending there are T1's third and T3's fourth.
    void readoutsTakeTheSamplesUnderTheCursorsOnEitherScreen()
    {
        QVERIFY(collectSamples());
        // Painting the lower screen alone is enough: it looks the samples up itself.
        RecordingPaintDevice drawn(window()->plotter(1)->size());
        drawn.record(window()->plotter(1));
        const QString joined = drawn.textList().join(QLatin1Char('|'));
        constexpr int Digits = 6;
        const double c1 = Sim::valueOf(0, 2);
        const double c2 = Sim::valueOf(2, 3);
        QVERIFY2(drawn.find(QStringLiteral("Y+:  ") + formatWithSiPrefix(Digits, c1) + QStringLiteral("V")),
                 qPrintable(joined));
        QVERIFY2(drawn.find(QStringLiteral("Yx:  ") + formatWithSiPrefix(Digits, c2) + QStringLiteral("V")),
                 qPrintable(joined));
        QVERIFY2(drawn.find(QStringLiteral("ΔY:  ") + formatWithSiPrefix(Digits, c2 - c1) + QStringLiteral("V")),
                 qPrintable(joined));
        // The upper screen draws no readouts.
        QVERIFY(!screenTexts(0).join(QLatin1Char('|')).contains(QStringLiteral("Y+:")));
    }

    void timeLabelFollowsTheReportedTimePerDivision()
    {
        model()->changeScalingOn(true);
        QVERIFY(screenTexts(1).contains(QStringLiteral("00:00:10")));
        QSignalSpy secDiv(model(), &Trend::sigSecDivChanged);
        model()->setTimeAxis(QStringLiteral("3s"), 0);
        QVERIFY(secDiv.wait(SessionFixture::WaitMs));
        QCOMPARE(model()->timePerDiv(), 3u);
        const QStringList texts = screenTexts(1);
        QVERIFY2(texts.contains(QStringLiteral("00:00:30")), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(!texts.contains(QStringLiteral("00:00:10")));
        QVERIFY(!screenTexts(0).contains(QStringLiteral("00:00:30")));

        model()->setTimeAxis(QStringLiteral("1s"), 0);
        QTRY_COMPARE_WITH_TIMEOUT(model()->timePerDiv(), 1u, SessionFixture::WaitMs);
        model()->changeScalingOn(false);
    }

    void clearEmptiesTheScreensUnlessHeld_data()
    {
        QTest::addColumn<bool>("hold");
        QTest::newRow("hold on") << true;
        QTest::newRow("hold off") << false;
    }

    void clearEmptiesTheScreensUnlessHeld()
    {
        QFETCH(bool, hold);
        QVERIFY(collectSamples());
        QVERIFY(pixelsOf(screenImage(0), TrendColours[0]) > 0);
        m_session.setHold(hold);
        QSignalSpy cleared(model(), &Trend::sigClearTrend);
        send(QStringLiteral("DISPlay:TRENd:CLEAr\n"));
        // The clear notice comes while the instrument handles the command, before the marker.
        QVERIFY(m_session.fixture.sendMarkerAndWait());
        QVERIFY(waitForFrames(2));
        QCOMPARE(cleared.count(), hold ? 0 : 1);
        const QImage upper = screenImage(0);
        const QImage lower = screenImage(1);
        for (int i = 0; i < ShownTrends; ++i) {
            const int drawn = pixelsOf(i < 2 ? upper : lower, TrendColours[i]);
            QVERIFY2(hold ? drawn > 0 : drawn == 0, qPrintable(QStringLiteral("T%1: %2 pixels").arg(i + 1).arg(drawn)));
        }
    }
};

QTEST_MAIN(TrendDisplayTest)
#include "tst_trenddisplay.moc"
