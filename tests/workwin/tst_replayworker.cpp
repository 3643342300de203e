// The replay's playback clock: frames per tick from the time a frame took,
// single steps within the file, and the tick interval from the speed.
#include "ReadWorker.h"

#include <QTimer>
#include <QtTest>

#include <limits>

// Drives a ReadWorker that has no file behind it and checks the frame numbers it emits and the
// state of its timer. Table-driven tests pair a _data slot, which fills the columns, with the slot
// of the same name, which fetches them by name and type, so both sides must change together. The
// slots are mostly called directly and finish without an event loop; the last test lets the real
// timer run. A new worker is built for each row, so no position, interval or frame time carries
// over.
class ReplayWorkerTest : public QObject
{
    Q_OBJECT

private slots:
    void tickSkipsFramesItCouldNotShow_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<qulonglong>("frameTime");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("reached");

        // 350 / 100 gives three whole frames and the rest is dropped, so 4 becomes 7; rounding up
        // would give 8.
        QTest::newRow("350 ms per frame at 100 ms: three frames") << 100 << qulonglong(350) << 4 << 100 << 7;
        // 90 / 100 is zero whole frames, yet the clock still has to advance by one or playback
        // would stand still.
        QTest::newRow("90 ms per frame at 100 ms: one frame") << 100 << qulonglong(90) << 4 << 100 << 5;
        QTest::newRow("not measured: one frame")
            << 100 << std::numeric_limits<qulonglong>::max() << 4 << 100 << 5;
        // 1000 / 100 is ten frames, and 95 + 10 = 105 is cut to the total of 100.
        QTest::newRow("beyond the last frame stays on it") << 100 << qulonglong(1000) << 95 << 100 << 100;
        QTest::newRow("total unknown: no bound") << 100 << qulonglong(90) << 4 << -1 << 5;
    }

    void tickSkipsFramesItCouldNotShow()
    {
        QFETCH(int, interval);
        QFETCH(qulonglong, frameTime);
        QFETCH(int, current);
        QFETCH(int, total);
        QFETCH(int, reached);

        ReadWorker worker;
        worker.interval = interval;
        worker.onOneTime(frameTime);
        worker.setBoardNumRange(current);
        worker.setNumSum(total);
        QSignalSpy ticks(&worker, &ReadWorker::sigRunNextUI);
        // Calling the timeout slot by hand gives exactly one tick, independent of real time.
        worker.onRun();
        QCOMPARE(ticks.count(), 1);
        QCOMPARE(ticks.at(0).at(0).toInt(), reached);
        QCOMPARE(worker.currentFrame.load(), reached);
    }

    void singleStepsStayWithinTheFile_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("shown");

        QTest::newRow("forward") << true << 3 << 10 << 4;
        QTest::newRow("forward from the last stays") << true << 10 << 10 << 10;
        QTest::newRow("forward with the total unknown gives -1") << true << 3 << -1 << -1;
        QTest::newRow("back") << false << 3 << 10 << 2;
        QTest::newRow("back from 1 stays at 1") << false << 1 << 10 << 1;
    }

    void singleStepsStayWithinTheFile()
    {
        QFETCH(bool, forward);
        QFETCH(int, current);
        QFETCH(int, total);
        QFETCH(int, shown);

        ReadWorker worker;
        worker.setBoardNumRange(current);
        worker.setNumSum(total);
        // The playback must be running first, otherwise the timer check at the end would pass
        // without the step having stopped anything.
        worker.setStart();
        QSignalSpy steps(&worker, &ReadWorker::sigNextUI);
        forward ? worker.setForward() : worker.setBackward();
        QCOMPARE(steps.count(), 1);
        QCOMPARE(steps.at(0).at(0).toInt(), shown);
        // A step pauses a running playback.
        QVERIFY(!worker.timer->isActive());
    }

    void speedSetsTheInterval_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("interval");

        QTest::newRow("x1") << 1.0 << 100;
        QTest::newRow("x1/2") << 0.5 << 200;
        // The interval is the base divided by the ratio: 100 / 3 = 33.3, cut to 33.
        QTest::newRow("x3 truncates") << 3.0 << 33;
        QTest::newRow("below 1 ms gives 1 ms") << 1000.0 << 1;
        // 500 is what a new worker starts with, so finding it afterwards shows that the ratio was
        // ignored.
        QTest::newRow("zero keeps the interval") << 0.0 << 500;
        QTest::newRow("negative keeps the interval") << -1.0 << 500;
        QTest::newRow("not a number keeps the interval") << std::numeric_limits<double>::quiet_NaN() << 500;
        QTest::newRow("infinite keeps the interval") << std::numeric_limits<double>::infinity() << 500;
    }

    void speedSetsTheInterval()
    {
        QFETCH(double, ratio);
        QFETCH(int, interval);

        ReadWorker worker;
        worker.setSpeed(100, ratio);
        QCOMPARE(worker.interval.load(), interval);
        // Setting a speed must not start a stopped clock.
        QCOMPARE(worker.timer->isActive(), false);
    }

    // The clock ticks at the interval and a new speed restarts a running one.
    void runningClockTicksAndTakesANewSpeed()
    {
        ReadWorker worker;
        worker.setNumSum(1000);
        worker.setSpeed(25, 1);
        QSignalSpy ticks(&worker, &ReadWorker::sigRunNextUI);
        worker.setStart();
        QVERIFY(ticks.wait());
        QCOMPARE(worker.timer->interval(), 25);
        worker.setSpeed(25, 5);
        QVERIFY(worker.timer->isActive());
        QCOMPARE(worker.timer->interval(), 5);
        QTRY_VERIFY(ticks.count() >= 3);
        // No frame time was reported, so ticks advance by one from 0, with no gap or repeat across
        // the speed change.
        for (int i = 0; i < ticks.count(); ++i)
            QCOMPARE(ticks.at(i).at(0).toInt(), i + 1);

        worker.setReStart();
        QVERIFY(!worker.timer->isActive());
        QCOMPARE(worker.currentFrame.load(), 0);
        QCOMPARE(worker.frameTime.load(), int(ReadWorker::UnknownFrameTime));
    }
};

QTEST_MAIN(ReplayWorkerTest)
#include "tst_replayworker.moc"
