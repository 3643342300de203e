// The flicker window's run-control bar over a flicker model fed by the
// simulated instrument's flicker traffic through a session over loopback:
// the count and interval texts and bars, the reset texts, and Start in a
// dmax set that has finished, with its re-enable timer and a move-to request.
#include "FlickerSession.h"
#include "GPowerAnalyzer.h"
#include "MarkingTranslator.h"
#include "MeasureWindow.h"
#include "RangeWindow.h"
#include "WinFlicker.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <memory>

namespace {

using Flicker = GcfgDataFlicker;
using Period = FlickerSession::Period;

} // namespace

class FlickerWindowTest : public QObject
{
    Q_OBJECT

private:
    FlickerSession m_session;
    StackHost m_host;
    std::unique_ptr<RangeWindow> m_ranges;
    std::unique_ptr<WinFlicker> m_window;
    // The mains voltage of the last run started; a step stays exact in a float.
    static constexpr float RunUnStep = 0.25f;
    float m_runUn = 231.5f;

    Flicker *model() { return m_session.flicker.get(); }

    void setMode(int mode, int count, int interval)
    {
        model()->setMeasureMode(mode);
        model()->setCount(count);
        model()->setInterval(interval);
        QCOMPARE(model()->getCount(), count);
        QCOMPARE(model()->getInterval(), interval);
    }

    // The instrument's count packet of the displayed element: the periods
    // done and the elapsed time of the period in progress, in 2-s steps.
    bool deliverCount(int periodsDone, int timeSteps, bool completed = false)
    {
        return m_session.deliver(Flicker::CountSubType, FlickerRecords::count(periodsDone, timeSteps, completed));
    }

    // Started, and the instrument's frames report the measured elements
    // running, as a real instrument's do once it has the start. Without that
    // the frames' own records say "reset", and a frame arriving between two
    // count packets resets the bars the test is reading.
    bool startRun()
    {
        m_session.run();
        // Running, in its first period; its mains voltage tells the frames
        // made after the change from those already on their way. A run's
        // voltage is new to it: the element still shows the last test's until
        // a frame arrives, and frames without records (that say "reset") may
        // still be on their way.
        m_runUn += RunUnStep;
        const float un = m_runUn;
        Period running;
        running.un = un;
        return m_session.feedFrames({{0, running}, {1, running}, {2, running}},
                                    [un] {
                                        GsysElementNormal *shown = GPowerAnalyzer::instance()->elementObject(0);
                                        QMutexLocker locker(shown->mutex());
                                        return shown->data.flicker.un == un;
                                    })
            && model()->getMeasureStatus() == Flicker::StateRunning;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_session.start());
        m_ranges.reset(new RangeWindow);
    }

    void init()
    {
        m_session.loadDefaults();
        // Built as the display shown, the window asks for the flicker data.
        GglobalDataTable::instance()->setShownWindows(MW_FLICKER);
        m_window.reset(new WinFlicker(nullptr, &m_host));
        WinFlicker *window = m_window.get();
        model()->setInfoDisplayUpdater([window] { window->slotUpdateInfoDisplay(); });
    }

    void cleanup()
    {
        GglobalDataTable::instance()->setShownWindows(0);
        model()->setInfoDisplayUpdater(nullptr);
        m_window.reset();
        m_host.followers.clear();
    }

    void cleanupTestCase()
    {
        m_ranges.reset();
        m_session.stop();
    }

    void aNewWindowShowsReset()
    {
        QCOMPARE(m_window->statusLabel()->text(), QStringLiteral("Reset"));
        QVERIFY(m_window->startButton()->isEnabled());
        QVERIFY(m_window->resetButton()->isEnabled());
        QCOMPARE(m_window->countValue()->text(), QStringLiteral("00/24"));
        QVERIFY(m_window->intervalValue()->text().startsWith(QStringLiteral("00:00/")));
    }

    void initializingDotsFollowTheUpdatesAndSurviveALanguageChange()
    {
        model()->setOperate(Flicker::OperateInitialize);
        QCOMPARE(m_window->statusLabel()->text(), QStringLiteral("Initializing"));
        const QStringList dots{"Initializing .", "Initializing . .", "Initializing . . .", "Initializing ."};
        for (const QString &expected : dots) {
            model()->slotDataUpdate();
            QCOMPARE(m_window->statusLabel()->text(), expected);
            QVERIFY(!m_window->startButton()->isEnabled());
        }
        model()->slotDataUpdate();
        QCOMPARE(m_window->statusLabel()->text(), QStringLiteral("Initializing . ."));

        MarkingTranslator marking("WinFlicker");
        QCoreApplication::installTranslator(&marking);
        m_window->retranslate();
        QCoreApplication::removeTranslator(&marking);
        QCOMPARE(m_window->statusLabel()->text(), QStringLiteral("<Initializing> . ."));
        QCOMPARE(m_window->startButton()->text(), QStringLiteral("<Start>"));
        // And back: the word, not only the first translation of it, follows the language.
        m_window->retranslate();
        QCOMPARE(m_window->statusLabel()->text(), QStringLiteral("Initializing . ."));
    }

    void progressTexts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("periodsDone");
        QTest::addColumn<int>("timeSteps");
        QTest::addColumn<QString>("countText");
        QTest::addColumn<QString>("intervalText");
        QTest::addColumn<int>("countBar");
        QTest::newRow("3 of 12, 200 of 600 s")
            << int(Flicker::FlickerMode) << 12 << 600 << 3 << 100 << "03/12" << "03:20/10:00" << 3;
        QTest::newRow("all digits of 120 of 150")
            << int(Flicker::FlickerMode) << 150 << 600 << 120 << 5 << "120/150" << "00:10/10:00" << 120;
        QTest::newRow("dmax capped at 24 runs")
            << int(Flicker::DmaxMode) << 12 << 600 << 30 << 20 << "24/24" << "00:40/01:00" << 24;
    }
    void progressTexts()
    {
        QFETCH(int, mode);
        QFETCH(int, count);
        QFETCH(int, interval);
        QFETCH(int, periodsDone);
        QFETCH(int, timeSteps);
        QFETCH(QString, countText);
        QFETCH(QString, intervalText);
        QFETCH(int, countBar);
        setMode(mode, count, interval);
        QVERIFY(startRun());
        QCOMPARE(m_window->statusLabel()->text(), QStringLiteral("Running"));

        QVERIFY(deliverCount(periodsDone, timeSteps));
        // The window takes the count with its next refresh of the run's texts.
        QTRY_COMPARE(m_window->countValue()->text(), countText);
        QTRY_COMPARE(m_window->intervalValue()->text(), intervalText);
        QCOMPARE(m_window->countBar()->value(), countBar);
        QCOMPARE(m_window->intervalBar()->value(), 2 * timeSteps);
        // The flicker-mode table reads the count the bar shows.
        QCOMPARE(model()->getFlickerCount(), countBar);
    }

    void barsNeverGoBackWhileRunning()
    {
        setMode(Flicker::FlickerMode, 12, 600);
        QVERIFY(startRun());
        QVERIFY(deliverCount(5, 10));
        QCOMPARE(m_window->countBar()->value(), 5);
        QCOMPARE(m_window->intervalBar()->value(), 20);
        QVERIFY(deliverCount(4, 30));
        QCOMPARE(m_window->countBar()->value(), 5);
        QCOMPARE(m_window->intervalBar()->value(), 20);
        QCOMPARE(model()->getFlickerCount(), 5);
    }

    void userResetClearsBarsAndTexts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("countText");
        QTest::addColumn<QString>("intervalText");
        QTest::newRow("flicker") << int(Flicker::FlickerMode) << "00/12" << "00:00/10:00";
        QTest::newRow("dmax") << int(Flicker::DmaxMode) << "00/24" << "00/01:00";
    }
    void userResetClearsBarsAndTexts()
    {
        QFETCH(int, mode);
        QFETCH(QString, countText);
        QFETCH(QString, intervalText);
        setMode(mode, 12, 600);
        QVERIFY(startRun());
        QVERIFY(deliverCount(3, 40));
        QVERIFY(m_window->countBar()->value() > 0);

        model()->setOperate(Flicker::OperateReset);
        QCOMPARE(m_window->statusLabel()->text(), QStringLiteral("Reset"));
        QCOMPARE(m_window->countBar()->value(), 0);
        QCOMPARE(m_window->intervalBar()->value(), 0);
        QCOMPARE(m_window->countValue()->text(), countText);
        QCOMPARE(m_window->intervalValue()->text(), intervalText);
        QCOMPARE(model()->getFlickerCount(), 0);
        QVERIFY(m_window->startButton()->isEnabled());
    }

    void finishedDmaxSetKeepsStartOffUntilAMoveTo()
    {
        QCOMPARE(int(WinFlicker::ReEnableIntervalMs), 2000);
        m_window->setReEnableInterval(20);
        setMode(Flicker::DmaxMode, 12, 600);
        m_session.run();
        Period ready = FlickerSession::quietPeriod(1);
        ready.runState = Flicker::StateReady;
        ready.periodFinished = false;
        GglobalDataTable::instance()->setShownWindows(MW_FLICKER);
        // Ready between runs: the timer gives Start back after a while.
        QVERIFY(m_session.feedFrames({{0, ready}}, [this] { return m_window->isReEnableTimerActive(); }));
        m_window->handleUIStatus(false);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->startButton()->isEnabled(), SessionFixture::WaitMs);

        // The 24th run has completed: Start stays off and the timer stops.
        QVERIFY(deliverCount(Flicker::DmaxPeriodCount, 0, true));
        QVERIFY(model()->isDmaxFinished24());
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isReEnableTimerActive() && !m_window->startButton()->isEnabled(),
                                 SessionFixture::WaitMs);
        QVERIFY(m_session.feedFrames({{0, ready}}, [this] {
            return !m_window->isReEnableTimerActive() && !m_window->startButton()->isEnabled();
        }));

        // Pressing Start now does nothing but stop the timer.
        m_window->handleUIStatus(true);
        m_session.fixture.instrument->clearLog();
        QTest::mouseClick(m_window->startButton(), Qt::LeftButton);
        QVERIFY(m_window->startButton()->isEnabled());
        QVERIFY(!model()->isUserStarted());
        m_window->handleUIStatus(false);

        // A move-to request while the count stands at 24 gives Start back.
        QCOMPARE(model()->getCurrentDmaxCount(), Flicker::DmaxPeriodCount);
        model()->setMoveIndex(5);
        QVERIFY(m_window->startButton()->isEnabled());
    }
};

QTEST_MAIN(FlickerWindowTest)
#include "tst_flickerwindow.moc"
