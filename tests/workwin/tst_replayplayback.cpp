// The replay window playing real files: frames shown on the table and the
// plot, stepping, the end of a file, raw data within its time range, load
// results, speed and the busy pop-up.
#include "BusyDialog.h"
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
#include "WavePlot.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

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

} // namespace

class ReplayPlaybackTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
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

    void typesChooseTableAndPlot_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("tableFilled");
        QTest::addColumn<bool>("plotShown");

        QTest::newRow("numeric: no plot") << int(ReplayTitle::Numeric) << true << false;
        QTest::newRow("wave: no table texts") << int(ReplayTitle::Wave) << false << true;
    }

    void typesChooseTableAndPlot()
    {
        QFETCH(int, type);
        QFETCH(bool, tableFilled);
        QFETCH(bool, plotShown);

        Replay replay;
        control<ComboBox>(replay, "comboBox_type")->setCurrentIndex(type);
        control<ComboBox>(replay, "comboBox_mode")->setCurrentIndex(ReplayTitle::Single);
        replay.onFilePath(false, m_stored);
        QTRY_COMPARE_WITH_TIMEOUT(replay.worker()->totalFrames.load(), 3, WaitMs);
        control<QPushButton>(replay, "pushButton_start")->click();
        QCOMPARE(!cellText(replay, 1, 1).isEmpty(), tableFilled);
        QCOMPARE(replay.wavePlot()->isVisibleTo(&replay), plotShown);
        QCOMPARE(replay.wavePlot()->history.isEmpty() && replay.wavePlot()->newCurves.isEmpty(), !plotShown);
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
        control<QPushButton>(replay, "pushButton_start")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!replay.worker()->timer->isActive(), WaitMs);
        QVERIFY(frames.first().first().toInt() > 40);
        QCOMPARE(frames.last().first().toInt(), 80);
        QCOMPARE(control<IntLineEdit>(replay, "lineEdit_currentTime")->text(), QStringLiteral("2.000 s"));
    }

    void loadResults()
    {
        Replay replay;
        // A data file without its configuration.
        const QString lonely = m_dir.filePath(QStringLiteral("lonely.ssf"));
        QVERIFY(writeFile(lonely, QByteArray(64, '\x5a')));
        replay.onFilePath(false, lonely);
        QTRY_VERIFY_WITH_TIMEOUT(messageShown(QStringLiteral("Warning"),
                                              QStringLiteral("Failed to load the matching configuration file.")),
                                 WaitMs);
        QCOMPARE(control<StringLineEdit>(replay, "lineEdit_path")->text(), QString());
        QVERIFY(!replay.busyPopup()->isVisible());

        // A first frame that cannot be read: Start goes off.
        replay.onReadData(loadFile::FirstFrameFailed);
        QTRY_VERIFY(!control<QPushButton>(replay, "pushButton_start")->isEnabled());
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
