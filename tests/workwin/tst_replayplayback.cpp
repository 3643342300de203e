// The replay window playing real files: frames shown on the table and the
// plot, stepping, the end of a file, raw data within its time range, load
// results, speed and the busy pop-up.
#include "BusyDialog.h"
#include "ButtonPicture.h"
#include "ComboBox.h"
#include "GPowerAnalyzer.h"
#include "LineEdits.h"
#include "LoadFile.h"
#include "MessageBoxAnswers.h"
#include "ReadWorker.h"
#include "Replay.h"
#include "ReplayFiles.h"
#include "ReplayTable.h"
#include "ReplayTitle.h"
#include "ResourceFile.h"
#include "WavePlot.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <limits>

using namespace ReplayFiles;
using DataBuilders::StoreCounts;

namespace {

constexpr int WaitMs = 20000;

// Two elements with their basic values and both waves.
ELEMENT_CONFIG_TYPE twoElementConfig()
{
    ELEMENT_CONFIG_TYPE config = DataBuilders::storeConfig(0x3, 0, 0, StoreCounts{1, 16, 0});
    config.elements[0].waveMask = 0x3;
    config.elements[1].waveMask = 0x3;
    return config;
}

template <typename Control>
Control *control(const Replay &replay, const char *name)
{
    auto *widget = replay.findChild<Control *>(QLatin1String(name));
    Q_ASSERT(widget);
    return widget;
}

QString countShown(const Replay &replay)
{
    return control<IntLineEdit>(replay, "lineEdit_count")->text();
}

QString cellText(const Replay &replay, int row, int column)
{
    const QLabel *label = ReplayTable::cellLabel(replay.findChild<ReplayTable *>()->pageTable(0), row, column);
    return label ? label->text() : QString();
}

// The frames the clock's ticks reached and how long each tick held the event
// loop: from the timer's event to the end of the frame's showing.
class TickTimes : public QObject
{
public:
    explicit TickTimes(ReadWorker *worker)
        : m_timer(worker->timer)
    {
        m_timer->installEventFilter(this);
        // After the window's own connection: the frame has been shown.
        connect(worker, &ReadWorker::sigRunNextUI, this, [this](int frame) {
            frames << frame;
            ms << (m_tick.isValid() ? m_tick.elapsed() : 0);
        });
    }

    QVector<int> frames;
    QVector<qint64> ms;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_timer && event->type() == QEvent::Timer)
            m_tick.start();
        return false;
    }

private:
    QObject *m_timer;
    QElapsedTimer m_tick;
};

// The run button's faces: running, paused, and both disabled.
const QStringList RunPictures{QStringLiteral(":/Connect/start_1.png"), QStringLiteral(":/Connect/stop_1.png"),
                              QStringLiteral(":/Connect/start_0.png"), QStringLiteral(":/Connect/stop_0.png")};

} // namespace

class ReplayPlaybackTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")));
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("PowerAnalyzer_1"));
        GPowerAnalyzer::instance();
        m_stored = m_dir.filePath(QStringLiteral("run.ssf"));
        writeStore(m_stored, twoElementConfig(), 3);
    }

    void cleanup()
    {
        MessageBoxInfo::instance()->hide();
    }

    // Single steps through a stored file of three frames: each frame's texts
    // under "Element1" and "Element2", its number, then the paused end.
    void singleStepsThroughAStoredFile()
    {
        Replay replay;
        control<ComboBox>(replay, "comboBox_mode")->setCurrentIndex(ReplayTitle::Single);
        replay.onFilePath(false, m_stored);
        QTRY_COMPARE_WITH_TIMEOUT(replay.worker()->totalFrames.load(), 3, WaitMs);
        QVERIFY(!replay.busyPopup() || !replay.busyPopup()->isVisible());

        control<QPushButton>(replay, "pushButton_start")->click();
        QCOMPARE(countShown(replay), QStringLiteral("1"));
        const ReplayTableData first = framesTexts(m_stored, 1);
        QCOMPARE(cellText(replay, 0, 1), QStringLiteral("Element1"));
        QCOMPARE(cellText(replay, 0, 2), QStringLiteral("Element2"));
        QVERIFY(!first[0][0][QStringLiteral("Urms")].isEmpty());
        QCOMPARE(cellText(replay, 1, 1), first[0][0][QStringLiteral("Urms")]);
        QCOMPARE(cellText(replay, 2, 2), first[0][1][QStringLiteral("Irms")]);
        QVERIFY(replay.wavePlot()->isVisibleTo(&replay));

        control<QPushButton>(replay, "pushButton_forward")->click();
        QCOMPARE(countShown(replay), QStringLiteral("2"));
        const ReplayTableData second = framesTexts(m_stored, 2);
        QCOMPARE(cellText(replay, 1, 1), second[0][0][QStringLiteral("Urms")]);

        control<QPushButton>(replay, "pushButton_forward")->click();
        QCOMPARE(countShown(replay), QStringLiteral("3"));
        QCOMPARE(replay.shownFrame(), 0);
        QVERIFY(!replay.worker()->timer->isActive());
    }

    // Single steps through the three frames of a stored file by type: what
    // each frame hands the table and the plot, the time per frame it reports
    // to the clock, and the paused end that forgets the frame; a new start
    // begins with frame 1 again.
    void eachTypeStepsThroughAStoredFile_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("tableFilled");
        QTest::addColumn<bool>("plotShown");
        QTest::addColumn<bool>("measuresItsTime");
        QTest::addColumn<QString>("endPicture");

        const QString paused = QStringLiteral(":/Connect/stop_1.png");
        QTest::newRow("numeric and wave") << int(ReplayTitle::NumericAndWave) << true << true << true << paused;
        // The wave type's stopped look: the run button off until the next start.
        QTest::newRow("wave: no table texts")
            << int(ReplayTitle::Wave) << false << true << false << QStringLiteral(":/Connect/stop_0.png");
        QTest::newRow("numeric: no plot, no curves") << int(ReplayTitle::Numeric) << true << false << true << paused;
    }

    void eachTypeStepsThroughAStoredFile()
    {
        QFETCH(int, type);
        QFETCH(bool, tableFilled);
        QFETCH(bool, plotShown);
        QFETCH(bool, measuresItsTime);
        QFETCH(QString, endPicture);

        Replay replay;
        control<ComboBox>(replay, "comboBox_type")->setCurrentIndex(type);
        control<ComboBox>(replay, "comboBox_mode")->setCurrentIndex(ReplayTitle::Single);
        replay.onFilePath(false, m_stored);
        QTRY_COMPARE_WITH_TIMEOUT(replay.worker()->totalFrames.load(), 3, WaitMs);
        QCOMPARE(replay.wavePlot()->isVisibleTo(&replay), plotShown);
        QSignalSpy tables(&replay, &Replay::sigUpdateTable);
        QSignalSpy curves(&replay, &Replay::sigUpdateWave);
        QSignalSpy times(&replay, &Replay::sigOneTime);
        const qulonglong unmeasured = ~qulonglong(0);

        for (int frame = 1; frame <= 3; ++frame) {
            tables.clear();
            curves.clear();
            times.clear();
            control<QPushButton>(replay, frame == 1 ? "pushButton_start" : "pushButton_forward")->click();
            QCOMPARE(countShown(replay), QString::number(frame));
            QCOMPARE(tables.count(), tableFilled ? 1 : 0);
            QCOMPARE(curves.count(), plotShown ? 1 : 0);
            QCOMPARE(cellText(replay, 1, 1),
                     tableFilled ? framesTexts(m_stored, frame)[0][0][QStringLiteral("Urms")] : QString());
            QVERIFY(!times.isEmpty());
            const qulonglong time = times.first().first().toULongLong();
            // The wave types report 1 ms; the others what a frame took, well below a second here.
            QVERIFY2(measuresItsTime ? time < 1000 : time == 1, qPrintable(QString::number(time)));
            QCOMPARE(times.count(), frame == 3 ? 2 : 1);
        }
        // The last frame: paused, the clock's frame time forgotten, the frame let go.
        QCOMPARE(times.last().first().toULongLong(), unmeasured);
        QCOMPARE(replay.worker()->frameTime.load(), -1);
        QCOMPARE(replay.shownFrame(), 0);
        QVERIFY(!replay.worker()->timer->isActive());
        QVERIFY(replay.loader()->elementFrames().isEmpty());
        QCOMPARE(shownPicture(control<QPushButton>(replay, "pushButton_stop"), RunPictures), endPicture);
        QCOMPARE(replay.wavePlot()->history.isEmpty() && replay.wavePlot()->newCurves.isEmpty(), !plotShown);

        control<QPushButton>(replay, "pushButton_start")->click();
        QCOMPARE(countShown(replay), QStringLiteral("1"));
    }

    // A frame below 1 shows nothing; a new harmonic order reads the shown
    // frame again and shows its values at that order.
    void frameZeroIsIgnoredAndAnOrderRereadsTheShownFrame()
    {
        const QString path = m_dir.filePath(QStringLiteral("harmonics.ssf"));
        ELEMENT_CONFIG_TYPE config = twoElementConfig();
        for (int element = 0; element < 2; ++element) {
            config.elements[element].harmonicCount = 5;
            config.elements[element].harmonicMask = ~0ULL;
        }
        // U of element 1 at DC and at order 3, per frame.
        DataBuilders::MeasurementBlockBuilder block;
        QList<QByteArray> records;
        for (int frame = 1; frame <= 3; ++frame) {
            fillFrame(block, frame);
            block.element(0).harmonics.records[0].u = 2.25f + float(frame);
            block.element(0).harmonics.records[3].u = 12.5f + float(frame);
            records << DataBuilders::storedRecord(block.block(), config, itemTextsOf(frame));
        }
        QVERIFY(writeRepeatedStore(path, config, records, 3));
        Replay replay;
        control<ComboBox>(replay, "comboBox_mode")->setCurrentIndex(ReplayTitle::Single);
        replay.onFilePath(false, path);
        QTRY_COMPARE_WITH_TIMEOUT(replay.worker()->totalFrames.load(), 3, WaitMs);
        control<QPushButton>(replay, "pushButton_start")->click();
        control<QPushButton>(replay, "pushButton_forward")->click();
        QCOMPARE(countShown(replay), QStringLiteral("2"));

        QSignalSpy tables(&replay, &Replay::sigUpdateTable);
        QSignalSpy times(&replay, &Replay::sigOneTime);
        replay.onUpdate(0);
        QCOMPARE(countShown(replay), QStringLiteral("2"));
        QCOMPARE(tables.count(), 0);
        QCOMPARE(times.count(), 0);
        QCOMPARE(replay.shownFrame(), 3);

        QTableWidget *harmonics = replay.table()->pageTable(ReplayTable::HarmonicPage);
        const auto shownU = [&] {
            const QLabel *label = ReplayTable::cellLabel(harmonics, 1, 1);
            return label ? label->text() : QString();
        };
        QCOMPARE(shownU(), QStringLiteral("4.25000"));
        control<QSpinBox>(replay, "spinBox_harmonicIndex")->setValue(3);
        QCOMPARE(ReplayTable::cellLabel(harmonics, 1, 0)->text(), QStringLiteral("U(3) [V]"));
        QCOMPARE(shownU(), QStringLiteral("14.50000"));
        QCOMPARE(countShown(replay), QStringLiteral("2"));
    }

    // Continuous playback to the end of the file: paused, rewound, and a new
    // start begins with frame 1.
    void continuousPlaysToTheEnd()
    {
        Replay replay;
        replay.onFilePath(false, m_stored);
        QTRY_COMPARE_WITH_TIMEOUT(replay.worker()->totalFrames.load(), 3, WaitMs);
        QSignalSpy frames(replay.worker(), &ReadWorker::sigRunNextUI);
        control<QPushButton>(replay, "pushButton_start")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!replay.worker()->timer->isActive(), WaitMs);
        QCOMPARE(frames.last().first().toInt(), 3);
        QCOMPARE(countShown(replay), QStringLiteral("3"));
        QVERIFY(control<QPushButton>(replay, "pushButton_start")->isEnabled());
        frames.clear();
        control<QPushButton>(replay, "pushButton_start")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!frames.isEmpty(), WaitMs);
        QCOMPARE(frames.first().first().toInt(), 1);
    }

    // Raw data from 1 s to 2 s: frames 40 to 80, the time shown in seconds.
    void rawPlaysItsTimeRange()
    {
        const QString folder = m_dir.filePath(QStringLiteral("raw"));
        QDir().mkpath(folder);
        QByteArray data;
        for (int record = 0; record < 120; ++record)
            data += RawDataBuilders::rawRecord(record, 10);
        QVERIFY(writeFile(folder + QStringLiteral("/brevik.cfg"), RawDataBuilders::rawConfig(0x1, 120)));
        QVERIFY(writeFile(folder + QStringLiteral("/5.raw"), data));

        Replay replay;
        control<ComboBox>(replay, "comboBox_type")->setCurrentIndex(ReplayTitle::RawData);
        replay.onFilePath(false, folder + QStringLiteral("/5.raw"));
        QTRY_VERIFY_WITH_TIMEOUT(replay.worker()->totalFrames.load() > 0, WaitMs);
        control<QSpinBox>(replay, "lineEdit_endTime")->setValue(2);
        control<QSpinBox>(replay, "lineEdit_startTime")->setValue(1);
        QCOMPARE(replay.rawStartFrame(), 40);
        QCOMPARE(replay.rawEndFrame(), 80);

        QSignalSpy frames(replay.worker(), &ReadWorker::sigRunNextUI);
        auto *time = control<IntLineEdit>(replay, "lineEdit_currentTime");
        QSignalSpy times(time, &QLineEdit::textChanged);
        control<QPushButton>(replay, "pushButton_start")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!replay.worker()->timer->isActive(), WaitMs);
        QVERIFY(frames.first().first().toInt() > 40);
        QCOMPARE(frames.last().first().toInt(), 80);
        QCOMPARE(time->text(), QStringLiteral("2.000 s"));
        // The start shows the first frame's time, then each frame its own:
        // one frame per tick, since a raw frame reports 1 ms.
        QStringList expected;
        for (int frame = 40; frame <= 80; ++frame)
            expected << QString::number(frame * 0.025, 'f', 3) + QStringLiteral(" s");
        QStringList shown;
        for (const QList<QVariant> &text : qAsConst(times)) {
            if (!text.first().toString().isEmpty())
                shown << text.first().toString();
        }
        QCOMPARE(shown, expected);
    }

    // The three outcomes of a load; the busy pop-up the choice put up goes in each.
    void loadResults()
    {
        Replay replay;
        // A data file without its configuration.
        const QString lonely = m_dir.filePath(QStringLiteral("lonely.ssf"));
        QVERIFY(writeFile(lonely, QByteArray(64, '\x5a')));
        replay.onFilePath(false, lonely);
        QVERIFY(replay.busyPopup()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(messageShown(QStringLiteral("Warning"),
                                              QStringLiteral("Failed to load the matching configuration file.")),
                                 WaitMs);
        QCOMPARE(control<StringLineEdit>(replay, "lineEdit_path")->text(), QString());
        QVERIFY(!replay.busyPopup()->isVisible());
        MessageBoxInfo::instance()->hide();

        // A loaded file: the plot's value ranges three times the file's, its
        // time axis one update interval, the clock's total its frames.
        const QString ranged = m_dir.filePath(QStringLiteral("ranged.ssf"));
        ELEMENT_CONFIG_TYPE config = twoElementConfig();
        config.updateIntervalUs = 20000;
        config.ranges[0] = STORE_RANGE_TYPE{300000.0f, 5000.0f, 1};
        writeStore(ranged, config, 4);
        replay.onFilePath(false, ranged);
        QVERIFY(replay.busyPopup()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(replay.worker()->totalFrames.load(), 4, WaitMs);
        QVERIFY(!replay.busyPopup()->isVisible());
        const QMap<ushort, QCPRange> ranges = replay.wavePlot()->channelRanges;
        QCOMPARE(ranges.value(1001), QCPRange(-900, 900));
        QCOMPARE(ranges.value(1002), QCPRange(-15, 15));
        // Element 2 names no range: the automatic 1,000 V and its 5 A input.
        QCOMPARE(ranges.value(2001), QCPRange(-3000, 3000));
        QCOMPARE(ranges.value(2002), QCPRange(-15, 15));
        QCOMPARE(replay.wavePlot()->recordRange, QCPRange(0, 20));
        QVERIFY(control<QPushButton>(replay, "pushButton_start")->isEnabled());

        // A raw file whose first record cannot be read: a message, and Start goes off.
        control<QPushButton>(replay, "pushButton_reStart")->click();
        control<ComboBox>(replay, "comboBox_type")->setCurrentIndex(ReplayTitle::RawData);
        const QString folder = m_dir.filePath(QStringLiteral("unreadable"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeFile(folder + QStringLiteral("/brevik.cfg"), RawDataBuilders::rawConfig(0x1, 1)));
        QVERIFY(writeFile(folder + QStringLiteral("/1.raw"), QByteArray(8, '\0')));
        QSignalSpy states(replay.loader(), &loadFile::sigFileReadState);
        replay.onFilePath(false, folder + QStringLiteral("/1.raw"));
        QVERIFY(replay.busyPopup()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!replay.busyPopup()->isVisible(), WaitMs);
        QVERIFY(replay.loader()->wait(WaitMs));
        QCOMPARE(states.first().first().toInt(), int(loadFile::NoRecords));
        QTRY_VERIFY(!control<QPushButton>(replay, "pushButton_start")->isEnabled());
        QVERIFY(messageShown(QStringLiteral("Warning"), QStringLiteral("The file holds no valid record.")));
        MessageBoxInfo::instance()->hide();
    }

    // Continuous playback at "x1000" of frames far slower to show than the
    // tick of 1 ms: the clock skips the frames it has no time for, so the
    // end comes without frames queueing up, and no tick holds the event loop long.
    void continuousAtX1000SkipsToTheEnd()
    {
        constexpr int Frames = 300;
        constexpr int Samples = 1080;
        const QString path = m_dir.filePath(QStringLiteral("full.ssf"));
        const ELEMENT_CONFIG_TYPE config = fullConfig(Samples, 0);
        DataBuilders::MeasurementBlockBuilder block;
        QList<QByteArray> records;
        for (int variant = 0; variant < 4; ++variant) {
            fillReadings(block, variant, Samples);
            records << DataBuilders::storedRecord(block.block(), config);
        }
        QVERIFY(writeRepeatedStore(path, config, records, Frames));

        Replay replay;
        replay.resize(1280, 760);
        replay.show();
        replay.onFilePath(false, path);
        QTRY_COMPARE_WITH_TIMEOUT(replay.worker()->totalFrames.load(), Frames, WaitMs);
        ComboBox *ratio = control<ComboBox>(replay, "comboBox_ratio");
        ratio->setCurrentIndex(ratio->findText(QStringLiteral("x1000")));
        QCOMPARE(replay.worker()->interval.load(), 1);

        TickTimes ticks(replay.worker());
        QElapsedTimer elapsed;
        elapsed.start();
        control<QPushButton>(replay, "pushButton_start")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!replay.worker()->timer->isActive(), WaitMs);
        const qint64 playedMs = elapsed.elapsed();
        QCOMPARE(ticks.frames.last(), Frames);
        QCOMPARE(countShown(replay), QString::number(Frames));
        QVERIFY(std::is_sorted(ticks.frames.cbegin(), ticks.frames.cend()));
        // Frames were skipped: the first tick alone, which also makes the
        // table's value cells, takes many ticks' time.
        QVERIFY2(ticks.frames.size() < Frames, qPrintable(QString::number(ticks.frames.size())));
        // Generous bounds for a loaded machine: a tick shows one frame, never a backlog.
        QVERIFY2(ticks.ms.first() < 3000, qPrintable(QString::number(ticks.ms.first())));
        const QVector<qint64> later = ticks.ms.mid(1);
        const qint64 longestLater = later.isEmpty() ? 0 : *std::max_element(later.cbegin(), later.cend());
        QVERIFY2(longestLater < 500, qPrintable(QString::number(longestLater)));
        // Shown one by one, the frames would take at least their number times
        // the shortest tick; skipped, they take the few ticks' time.
        const qint64 shortest = *std::min_element(ticks.ms.cbegin(), ticks.ms.cend());
        if (shortest >= 4)
            QVERIFY2(playedMs < Frames * shortest,
                     qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks.frames.size()).arg(playedMs)));
    }

    void speedNeverFromAZeroRatio()
    {
        Replay replay;
        replay.setSpeed(2.0);
        const int interval = replay.worker()->interval;
        QCOMPARE(interval, 25);
        for (double ratio : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
            replay.setSpeed(ratio);
            QCOMPARE(replay.worker()->interval.load(), interval);
        }
        replay.setSpeed(1000);
        QCOMPARE(replay.worker()->interval.load(), 1);
    }

    void busyPopUpEndsWithItsWork()
    {
        Replay replay;
        replay.onFilePath(false, m_stored);
        QTRY_COMPARE_WITH_TIMEOUT(replay.worker()->totalFrames.load(), 3, WaitMs);

        // One frame converted: its progress is 0/0, the end still hides the pop-up.
        replay.onSavePath(1, m_dir.filePath(QStringLiteral("one.csv")));
        QVERIFY(replay.busyPopup()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!replay.busyPopup()->isVisible(), WaitMs);

        // A target folder that does not exist.
        replay.onSavePath(2, m_dir.filePath(QStringLiteral("missing/two.csv")));
        QTRY_VERIFY_WITH_TIMEOUT(!replay.busyPopup()->isVisible(), WaitMs);
        QTRY_VERIFY(messageShown(QStringLiteral("Store Failed"),
                                 QStringLiteral("Please check the validity of the path and reserve a certain space "
                                                "to try again.")));

        // A fetch that could not go on.
        replay.showBusyDialog(QStringLiteral("Copying..."));
        replay.onCopyFailed(QStringLiteral("no connection"));
        QVERIFY(!replay.busyPopup()->isVisible());
    }

private:
    QTemporaryDir m_dir;
    QString m_stored;
};

QTEST_MAIN(ReplayPlaybackTest)
#include "tst_replayplayback.moc"
