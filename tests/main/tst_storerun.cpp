// Store runs on the computer driven through the storage module: the state
// table of a run in each store mode, the signals and the commands the
// simulated instrument receives, the pace of records, the store file's name,
// and runs that cannot store.
#include "EmissionRecorder.h"
#include "GcfgDataLVRT.h"
#include "GcfgStoreItemSetting.h"
#include "GcfgStoreSetting.h"
#include "GglobalDataTable.h"
#include "InstrumentCommandLog.h"
#include "StoreJobConCurrent.h"
#include "StoreRunFixture.h"

#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace StoreBytes;
using Store = GcfgStoreSetting;

namespace {

// The analyzer's clock at the start of a case. The real-time windows are offsets from it, and
// automatic file names are made from it.
constexpr qint64 DataTime = 1700000000000;
// Commands are compared byte for byte, so spelling, letter case and the closing newline all count.
const QByteArray ClearStoreData(":STORe:ClEar:DATA:TPYE\n");
const QByteArray BasicQuery(":STORe:BASical:DATA?\n");
// Used as a prefix with startsWith(), which is why it has no argument and no newline.
const QByteArray StatusText(":STORe:STATus:TEXT");

// The single byte lets fileNames() see later that an existing file was not rewritten. A failed
// QVERIFY here returns from this helper only; the test is marked as failed but the caller carries
// on.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

// The cases drive the one GcfgStoreSetting through setState() and watch its state, its signals,
// the commands that reach the instrument and the files in a fresh folder. Frames are withheld, so
// update() decides when a record is due and the counts are exact. Since the storage module lives
// on between cases, init() sets its inputs anew and cleanup() brings it back to Reset.
class StoreRunTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_environment;
    // Its position decides whether a run is stored on the computer or by the instrument.
    std::unique_ptr<StoreHost> m_host;
    SessionFixture m_fixture;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Points at the singleton and does not own it; set once the session is up.
    Store *m_store = nullptr;

    void setMode(int mode) { Settings::instance()->setValue(SettingsKeys::GuiFileStoreMode, mode); }

    // Stands in for a frame that arrived. The storage module handles it within the emit, so a case
    // can read storedCount() on the next line.
    void update()
    {
        emit GglobalDataTable::instance()->storeDataUpdated();
    }

    // What the program sent since the last look, less the link's own data
    // requests and the run state it shows on the instrument (tst_storestatus
    // follows those).
    QByteArray sent()
    {
        // The mark separates what was sent before this look from what follows. Without one the
        // returned text matches no expected command, so the comparison in the case fails.
        InstrumentCommandLog log(m_fixture.instrument.get());
        if (!log.mark())
            return "(no mark)";
        QByteArray bytes = log.beforeMark();
        // Data requests are cut out before the split into lines, so they cannot show up as part of
        // another command.
        bytes.replace(T830Object::DataRequestCommand, "");
        // Emptying the log makes the next call start from here; init() uses that to drop what
        // earlier cases sent.
        log.clear();
        QByteArray commands;
        // Empty lines vanish and each remaining one gets its newline back, so expected values are
        // whole commands that end in a newline.
        for (const QByteArray &line : bytes.split('\n')) {
            if (!line.isEmpty() && !line.startsWith(StatusText))
                commands += line + '\n';
        }
        return commands;
    }

    // The leading :: reaches the free function; without it the name would find this member, which
    // takes one argument.
    void withholdFrames(bool withhold) { ::withholdFrames(m_fixture, withhold); }

    // Lists the folder's files by name, config files included, so an empty list means that a run
    // left nothing at all.
    QStringList storeFiles() const { return QDir(m_dir->path()).entryList(QDir::Files, QDir::Name); }

private slots:
    void initTestCase()
    {
        startStoreTestProcess(m_environment, m_host);
        QVERIFY(m_fixture.start(SessionSetup()) && m_fixture.connectAndWaitForFirstFrame());
        // The cases drive the updates themselves; one case lets frames flow.
        withholdFrames(true);
        m_store = Store::instance();
    }

    // The run is reset while the session and the host are still there, because a reset can send
    // commands and reads where the run is stored.
    void cleanupTestCase()
    {
        m_store->setState(Store::Reset);
        m_fixture.stop();
        ConfigModelHost::setCurrent(nullptr);
    }

    // Replacing m_dir deletes the previous case's folder. Clearing the configuration also drops a
    // GuiFileStoreCount left by an earlier case, which would otherwise end a run after two
    // records.
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        m_host->position = ConfigModelHost::SaveToPc;
        QSettings *config = m_host->configuration();
        config->clear();
        config->setValue(SettingsKeys::SysSaveFilePath, m_dir->path());
        // With automatic names off, the first file in the empty folder is File.ssf, which the
        // cases rely on.
        config->setValue(SettingsKeys::SysAutoNameSwitch, false);
        config->setValue(SettingsKeys::SysSaveFileName, "File");
        Settings *settings = Settings::instance();
        settings->setValue(SettingsKeys::GuiFileStoreTimeGap, 0);
        settings->setValue(SettingsKeys::SysUpdateRate, 500);
        settings->setValue(SettingsKeys::SysUpdateRateAuto, false);
        settings->setValue(SettingsKeys::SysHoldState, false);
        settings->setValue(SettingsKeys::SysStoreStoreMode, 0);
        setMode(Store::Manual);
        GPowerAnalyzer::instance()->setDataTime(DataTime);
        Store::setDiskFreeSpaceSource({});
        GcfgStoreItemSetting &items = m_store->itemSetting();
        items = GcfgStoreItemSetting();
        items.page = 0;
        items.selectAll(GcfgStoreItemSetting::BasicMasks);
        sent();
    }

    // A case that failed halfway may leave a run open, so it is reset here. Conversions are waited
    // for because the next init() deletes the folder they work in.
    void cleanup()
    {
        m_store->setState(Store::Reset);
        QVERIFY(waitForConversions());
        Store::setDiskFreeSpaceSource({});
        m_host->position = ConfigModelHost::SaveToPc;
    }

    void manualRunStoresEveryUpdateAndConvertsOnce()
    {
        QSignalSpy converts(m_store, &Store::sig_startConvert);
        m_store->setState(Store::Start);
        QCOMPARE(m_store->state(), Store::Start);
        // With no gap and a fixed rate the records follow the updates, so no timer runs.
        QVERIFY(!m_store->storeTimer().isActive());
        QCOMPARE(sent(), ClearStoreData + BasicQuery);
        for (int i = 0; i < 3; ++i)
            update();
        QCOMPARE(m_store->storedCount(), qint64(3));
        // storedCount() rises as soon as a record is handed over, while the writer reaches the
        // disk later; hence the waiting check.
        QTRY_COMPARE(m_store->writer()->writtenRecords(), quint64(3));
        const QString path = m_store->storeFilePath();
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("File.ssf"));
        // Created after the start, so it records just what the reset emits.
        EmissionRecorder emissions(m_store);
        m_store->setState(Store::Reset);
        QCOMPARE(m_store->state(), Store::Reset);
        QCOMPARE(converts.count(), 1);
        QCOMPARE(converts.at(0).at(0).toString(), path);
        const QStringList order = emissions.take();
        const int countZero = order.indexOf(QStringLiteral("sig_updateStoredCount(0)"));
        // The count has to return to zero before the conversion is announced. A missing conversion
        // gives index -1 and fails the comparison as well.
        QVERIFY2(countZero >= 0 && countZero < order.indexOf("sig_startConvert(" + path + ")"), qPrintable(order.join(' ')));
        const QByteArray commands = sent();
        QCOMPARE(commands, ClearStoreData);
        QVERIFY(!commands.contains("STORe:OPERate"));
        const QByteArray config = fileBytes(StoreJobConCurrent::configFileName(path));
        // The config file holds the packet count at byte 16 and the packet size at byte 4592;
        // their product has to be the size of the data file.
        QCOMPARE(at<quint64>(config, 16), quint64(3));
        QCOMPARE(QFileInfo(path).size(), qint64(3 * at<quint64>(config, 4592)));
    }

    // The one case in which real frames drive the run. More frames may come between the wait and
    // the reset, so the count is read from the config file and only its lower bound is fixed.
    // Frames are withheld again for the cases that follow.
    void storeQueriesBringStoreFrames()
    {
        withholdFrames(false);
        m_store->setState(Store::Start);
        QTRY_VERIFY_WITH_TIMEOUT(m_store->storedCount() >= 2, SessionFixture::WaitMs);
        m_store->setState(Store::Reset);
        withholdFrames(true);
        const QString path = m_store->storeFilePath();
        const QByteArray config = fileBytes(StoreJobConCurrent::configFileName(path));
        const quint64 count = at<quint64>(config, 16);
        QVERIFY(count >= 2);
        QCOMPARE(QFileInfo(path).size(), qint64(count * at<quint64>(config, 4592)));
        // The number of queries depends on how many frames came, so only the last command is
        // checked.
        QVERIFY(sent().endsWith(ClearStoreData));
    }

    void runWithoutRecordsConvertsNothing()
    {
        QSignalSpy converts(m_store, &Store::sig_startConvert);
        m_store->setState(Store::Start);
        m_store->setState(Store::Reset);
        QCOMPARE(converts.count(), 0);
        // A run without records must not leave an empty data or config file behind.
        QVERIFY(storeFiles().isEmpty());
    }

    void runOnTheInstrumentSendsItsCommands()
    {
        m_host->position = ConfigModelHost::SaveToInstrument;
        m_store->setState(Store::Start);
        m_store->setState(Store::Stop);
        m_store->setState(Store::Reset);
        // Each state change sends one command, without the clearing and the query of a run on the
        // computer.
        QCOMPARE(sent(), QByteArray("STORe:OPERate STARt\nSTORe:OPERate STOP\nSTORe:OPERate RESet\n"));
        QVERIFY(storeFiles().isEmpty());
    }

    // GuiFileStoreCount is the target of the whole run. The first record only stops it, and Start
    // goes on with the same count; the second record reaches the target of 2, and that is when the
    // items are disabled.
    void singleModeStopsAfterEachRecord()
    {
        setMode(Store::Single);
        m_host->configuration()->setValue(SettingsKeys::GuiFileStoreCount, 2);
        QSignalSpy itemsEnabled(m_store, &Store::sig_setItemEnabled);
        m_store->setState(Store::Start);
        update();
        QTRY_COMPARE(m_store->state(), Store::Stop);
        QCOMPARE(itemsEnabled.count(), 0);
        m_store->setState(Store::Start);
        QCOMPARE(m_store->state(), Store::Start);
        update();
        QTRY_COMPARE(m_store->state(), Store::Stop);
        QCOMPARE(m_store->storedCount(), qint64(2));
        QCOMPARE(itemsEnabled.count(), 1);
        QCOMPARE(itemsEnabled.at(0).at(0).toBool(), false);
    }

    // Unlike single mode, which stays at Stop, a manual run that reaches its target goes on to
    // Reset and so converts its file.
    void manualRunEndsAtItsTarget()
    {
        m_host->configuration()->setValue(SettingsKeys::GuiFileStoreCount, 2);
        QSignalSpy converts(m_store, &Store::sig_startConvert);
        m_store->setState(Store::Start);
        update();
        update();
        QTRY_COMPARE(m_store->state(), Store::Reset);
        QCOMPARE(converts.count(), 1);
    }

    // Offsets are milliseconds from DataTime. A start inside the window also begins in Wait,
    // because the first timer tick moves it to Start. A window already over and one whose end lies
    // before its start are both refused.
    void realTimeWindow_data()
    {
        QTest::addColumn<qint64>("startOffset");
        QTest::addColumn<qint64>("endOffset");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("failed");
        QTest::newRow("before") << qint64(5000) << qint64(9000) << int(Store::Wait) << false;
        QTest::newRow("inside") << qint64(-1000) << qint64(9000) << int(Store::Wait) << false;
        QTest::newRow("after") << qint64(-9000) << qint64(-5000) << int(Store::Reset) << true;
        QTest::newRow("invalid") << qint64(9000) << qint64(5000) << int(Store::Reset) << true;
    }

    void realTimeWindow()
    {
        QFETCH(qint64, startOffset);
        QFETCH(qint64, endOffset);
        QFETCH(int, state);
        QFETCH(bool, failed);
        setMode(Store::RealTime);
        Settings::instance()->setValue(SettingsKeys::GuiFileStoreStartTime, DataTime + startOffset);
        Settings::instance()->setValue(SettingsKeys::GuiFileStoreEndTime, DataTime + endOffset);
        QSignalSpy prompts(m_store, &Store::sig_storageErrOrPrompt);
        QSignalSpy startFailed(m_store, &Store::sigStoreStartFailed);
        // The instrument's frames bring its own time: ours is set after the last wait.
        GPowerAnalyzer::instance()->setDataTime(DataTime);
        m_store->setState(Store::Start);
        QCOMPARE(int(m_store->state()), state);
        QCOMPARE(startFailed.count(), failed ? 1 : 0);
        // Refused rows end here, since no timers are running for the steps below.
        if (failed) {
            QCOMPARE(prompts.at(0).at(1).toString(), QStringLiteral("Time setting error!"));
            return;
        }
        QVERIFY(m_store->endTimeMonitor().isActive());
        QCOMPARE(m_store->storeTimer().interval(), 1000);
        // A tick in the window stores; the clock passing the end resets.
        GPowerAnalyzer::instance()->setDataTime(DataTime + 6000);
        update();
        // timeout is a private signal of QTimer, and the empty braces fill its private argument.
        // Emitting it by hand gives a tick without a wait of one second.
        m_store->storeTimer().timeout({});
        QCOMPARE(m_store->state(), Store::Start);
        QCOMPARE(m_store->storedCount(), qint64(1));
        GPowerAnalyzer::instance()->setDataTime(DataTime + 10000);
        m_store->endTimeMonitor().timeout({});
        QCOMPARE(m_store->state(), Store::Reset);
    }

    void integrationDrivesTheRun_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("state");
        QTest::newRow("1 running") << 1 << int(Store::Start);
        QTest::newRow("2 stopped") << 2 << int(Store::Stop);
        QTest::newRow("3 reset") << 3 << int(Store::Reset);
        QTest::newRow("5 time up") << 5 << int(Store::Reset);
    }

    void integrationDrivesTheRun()
    {
        QFETCH(int, status);
        QFETCH(int, state);
        setMode(Store::IntegrationSynchronous);
        m_store->setState(Store::Start);
        QCOMPARE(m_store->state(), Store::Wait);
        // Stop, reset and time-up only mean something once integration has run, so status 1 comes
        // first and takes the run out of Wait.
        if (status != 1)
            m_store->slotIntegStatusChanged(1);
        m_store->slotIntegStatusChanged(status);
        QCOMPARE(int(m_store->state()), state);
    }

    void pacing_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("gap");
        QTest::addColumn<bool>("autoRate");
        QTest::addColumn<int>("timer"); // -1: none
        QTest::addColumn<int>("storedAfterTwoUpdates");
        QTest::newRow("gap 0, no auto") << 500 << 0 << false << -1 << 2;
        QTest::newRow("gap at the period") << 1000 << 1 << false << -1 << 2;
        // The timer runs at the gap of 1000 ms, yet updates still store, because the 500 ms period
        // counts as 1000 and the gap is no longer than that.
        QTest::newRow("gap 1 s, 500 ms period counts as 1 s") << 500 << 1 << false << 1000 << 2;
        QTest::newRow("gap 0, auto") << 500 << 0 << true << 0 << 2;
        // A gap longer than the period leaves the storing to the timer: two updates alone store
        // nothing.
        QTest::newRow("gap 5, no auto") << 500 << 5 << false << 5000 << 0;
    }

    void pacing()
    {
        QFETCH(int, rate);
        QFETCH(int, gap);
        QFETCH(bool, autoRate);
        QFETCH(int, timer);
        QFETCH(int, storedAfterTwoUpdates);
        // The settings are written before Start, which picks the timer and its interval from them.
        Settings *settings = Settings::instance();
        settings->setValue(SettingsKeys::GuiFileStoreTimeGap, gap);
        settings->setValue(SettingsKeys::SysUpdateRateAuto, autoRate);
        settings->setValue(SettingsKeys::SysUpdateRateTimeout, rate);
        settings->setValue(SettingsKeys::SysUpdateRate, rate); // below 1,000 ms counts as 1,000
        m_store->setState(Store::Start);
        QCOMPARE(m_store->storeTimer().isActive(), timer >= 0);
        if (timer >= 0)
            QCOMPARE(m_store->storeTimer().interval(), timer);
        if (timer >= 0 && !autoRate) {
            // A tick before the first update is skipped.
            m_store->storeTimer().timeout({});
            QCOMPARE(m_store->storedCount(), qint64(0));
        }
        // With the timer stopped, the count comes from the two updates alone and no late tick can
        // add to it.
        m_store->storeTimer().stop();
        update();
        update();
        QCOMPARE(m_store->storedCount(), qint64(storedAfterTwoUpdates));
        // With an automatic rate a call to slot_Save stores even though no update came since the
        // last record, so the count goes from 2 to 3.
        if (autoRate) {
            m_store->slot_Save(); // auto: no update needed
            QCOMPARE(m_store->storedCount(), qint64(storedAfterTwoUpdates + 1));
        }
    }

    void fileNames_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("name");
        // The next number follows the highest one in use, 12, and does not fill the hole after 3.
        QTest::newRow("File3 and File12") << QStringList{"File3.csv", "File12.csv"} << "File13.ssf";
        // A number with leading zeros is not counted, so the plain name is still free.
        QTest::newRow("File007 ignored") << QStringList{"File007.csv"} << "File.ssf";
        QTest::newRow("File.csv alone") << QStringList{"File.csv"} << "File1.ssf";
        QTest::newRow("empty folder") << QStringList{} << "File.ssf";
        QTest::newRow("File.ssf without its CSV") << QStringList{"File.ssf"} << "File1.ssf";
        // File.csv takes the plain name and the leftover config file blocks number 1, so the run
        // gets 2.
        QTest::newRow("config_File1.ssf left") << QStringList{"File.csv", "config_File1.ssf"} << "File2.ssf";
    }

    void fileNames()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, name);
        for (const QString &file : existing)
            touch(m_dir->filePath(file));
        QCOMPARE(QFileInfo(m_store->makeStoreFileName()).fileName(), name);
        // Choosing a name must leave the files already there as they were.
        for (const QString &file : existing)
            QCOMPARE(fileBytes(m_dir->filePath(file)), QByteArray("x"));
    }

    // Automatic names come from the data time down to the second. The clock stays at DataTime, so
    // both runs want the same name and the second one gets "_1"; the first file's bytes are
    // compared to show that it was not overwritten.
    void aSecondRunInTheSameSecondGetsItsOwnFile()
    {
        m_host->configuration()->setValue(SettingsKeys::SysAutoNameSwitch, true);
        m_store->setState(Store::Start);
        update();
        update();
        m_store->setState(Store::Reset);
        const QString first = m_store->storeFilePath();
        const QByteArray firstBytes = fileBytes(first);
        QCOMPARE(QFileInfo(first).fileName(),
                 QDateTime::fromMSecsSinceEpoch(DataTime).toString("yyyy-MM-dd-hh-mm-ss") + ".ssf");
        m_store->setState(Store::Start);
        update();
        m_store->setState(Store::Reset);
        QVERIFY(m_store->storeFilePath() != first);
        QVERIFY(m_store->storeFilePath().endsWith("_1.ssf"));
        QCOMPARE(fileBytes(first), firstBytes);
    }

    void leavingKeepsTheRecords()
    {
        m_store->setState(Store::Start);
        for (int i = 0; i < 3; ++i)
            update();
        const QString path = m_store->storeFilePath();
        m_store->windingUp(true);
        QCOMPARE(m_store->state(), Store::Reset);
        QVERIFY(QFileInfo::exists(path));
        // Read without waiting: when windingUp() returns, the three records are written and
        // counted.
        QCOMPARE(at<quint64>(fileBytes(StoreJobConCurrent::configFileName(path)), 16), quint64(3));
    }

    void aFolderThatCannotBeMadeEndsTheRun()
    {
        // "plain" is a file, so no folder can be created below it and the run has nowhere to
        // store.
        touch(m_dir->filePath("plain"));
        m_host->configuration()->setValue(SettingsKeys::SysSaveFilePath, m_dir->filePath("plain/below"));
        QSignalSpy prompts(m_store, &Store::sig_storageErrOrPrompt);
        m_store->setState(Store::Start);
        update();
        QCOMPARE(m_store->state(), Store::Reset);
        QCOMPARE(m_store->storedCount(), qint64(0));
        QVERIFY(!prompts.isEmpty());
        QCOMPARE(prompts.last().at(0).toString(), QStringLiteral("Store Failed"));
        QVERIFY(prompts.last().at(1).toString().startsWith("Please check the validity of the path"));
        QCOMPARE(storeFiles(), QStringList{"plain"});
    }

    // An LVRT capture is stored by the instrument: the program names its
    // files in the documents folder, whatever the save folder says, and tells
    // the instrument the link, the capture's packets (whole seconds of the
    // period, 20 a second) and the element before it starts.
    void lvrtCaptureTellsTheInstrumentAndNamesItsFiles()
    {
        // On Linux the documents folder follows HOME and XDG_CONFIG_HOME. Both point into a
        // temporary folder here, so no real user folder is touched, and get their earlier values
        // back at the end.
        QTemporaryDir home;
        const QByteArray homeBefore = qgetenv("HOME");
        const QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
        {
            GcfgDataLVRT lvrt;
            lvrt.lvrtModeOn = true;
            lvrt.setCurrentElement(2);
            // 65500 ms has 65 whole seconds, and 65 * 20 gives the 1300 packets in the expected
            // command.
            m_host->configuration()->setValue(SettingsKeys::GuiLvrtPeriod, 65500);
            m_store->setState(Store::Start);
            QCOMPARE(sent(), QByteArray("STORe:PC:CONNECT:TYPE 0\nLVRT:CONTrol:COUNt 1300\n"
                                        "LVRT:CONTrol:ELEMENT 4\nSTORe:OPERate STARt\n"));
            QCOMPARE(m_store->state(), Store::Start);
            QCOMPARE(m_store->storeFilePath(),
                     QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0)
                         + "/Orbit55/FileSave/File.ssf");
            QVERIFY(m_store->storeFilePath().startsWith(home.path()));
            QVERIFY(storeFiles().isEmpty());
            m_store->setState(Store::Reset);
            // The instrument holds the capture, so the reset sends its own command and no clearing
            // command for computer storage.
            QCOMPARE(sent(), QByteArray("STORe:OPERate RESet\n"));
        }
        qputenv("HOME", homeBefore);
        qputenv("XDG_CONFIG_HOME", configBefore);
    }

    void noRoomAtStartOrAtATick()
    {
        QSignalSpy prompts(m_store, &Store::sig_storageErrOrPrompt);
        // Replaces the disk query by one that reports no free space, so the start is refused with
        // a single prompt.
        Store::setDiskFreeSpaceSource([](const QString &) { return quint64(0); });
        m_store->setState(Store::Start);
        QCOMPARE(m_store->state(), Store::Reset);
        QCOMPARE(prompts.count(), 1);
        QCOMPARE(prompts.at(0).at(1).toString(),
                 QStringLiteral("Space is insufficient, please reserve a certain space to try again."));

        Store::setDiskFreeSpaceSource({});
        m_store->setState(Store::Start);
        update();
        QCOMPARE(m_store->storedCount(), qint64(1));
        Store::setDiskFreeSpaceSource([](const QString &) { return quint64(0); });
        // Created after the successful start, so it counts just the change to Reset that the
        // failed update causes.
        QSignalSpy states(m_store, &Store::sig_statusChanged);
        update();
        QCOMPARE(m_store->state(), Store::Reset);
        QCOMPARE(states.count(), 1);
        // The spy still holds the prompt of the refused start, so the last entry is the one to
        // look at.
        QCOMPARE(prompts.last().at(0).toString(), QStringLiteral("Store Failed"));
    }
};

QTEST_MAIN(StoreRunTest)
#include "tst_storerun.moc"
