// Store runs on the instrument as the program follows them: the main window
// connected to the simulated instrument, its store-status packets driving the
// store module's state, progress dialog, settings and messages; the
// computer's own run state reported back to the instrument; and an LVRT
// capture the instrument sends landing on the computer as the same file pair.
#include <QtTest>

#include "FrozenFrameSession.h"
#include "ConvertJobConCurrent.h"
#include "GcfgDataLVRT.h"
#include "GcfgStoreSetting.h"
#include "GglobalDataTable.h"
#include "InstrumentCommandLog.h"
#include "MainWindowSessionMain.h"
#include "MessageBoxAnswers.h"
#include "RecordingPaintDevice.h"
#include "SimulatedStore.h"
#include "SimulatorPackets.h"
#include "StoragePagesFixture.h"
#include "StorageProgress.h"
#include "StoreFiles.h"
#include "StoreProgressDialog.h"
#include "X11TestDisplay.h"
#include "DeviceSessions.h"
#include "T830Object.h"

#include <QPicture>
#include <QProgressBar>
#include <QPushButton>

#include <memory>
#include <QTemporaryDir>

using namespace FrozenFrame;
using Store = GcfgStoreSetting;

namespace {

// Both strings are matched as line prefixes, so one entry covers a status report with any code and
// the other an operate command with any verb. The leading colon belongs to the status text and is
// absent from the operate command, so both must be spelled as the program sends them.
const QByteArray StatusText(":STORe:STATus:TEXT");
const QByteArray StoreOperate("STORe:OPERate");
// A status code the program does nothing for.
constexpr quint32 NoEffectStatus = 2509;

} // namespace

// The cases share one open session and the program's single store object. A packet sent through
// m_store reaches the session, whose signals move the store. A case then compares the store's
// state and signals, the dialog, the pushes to the pages and the commands that went back. As state
// outlives a case, init() writes the settings the cases depend on and cleanup() brings the store
// back to Reset.
class StoreStatusTest : public QObject
{
    Q_OBJECT

public:
    explicit StoreStatusTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void statusTable_data();
    void statusTable();
    void payloadsTooShortAreIgnored_data();
    void payloadsTooShortAreIgnored();
    void conversionBeforeTheWindowsMovesOnWithoutTheDialog();
    void storedCountAtTheTargetOfASingleRunDisablesTheItems();
    void usbRemovedWhileStoringOnItResetsTheRun();
    void computerRunReportsItsStateToTheInstrument();
    void instrumentRunReportsNothingBack();
    void lvrtCaptureArrivesAsTheFilePairItWas();
    void endMarkersAndStrayPackets();
    void transferStopsWhenTheDriveIsFull_data();
    void transferStopsWhenTheDriveIsFull();

private:
    MainWindow *window() const { return m_session.window(); }
    StorageProgress *dialog() const { return window()->storeProgress()->dialog(); }
    T830Object *session() const { return window()->deviceSessions()->currentSession(); }
    QSettings *configuration() const { return window()->configuration(); }
    // Sends a status packet and waits until the session has handed it over.
    bool sendStatus(quint32 code, const QByteArray &payload = QByteArray());
    // The second argument is the number of packets expected to be handed over, not the number
    // sent. The result is false if fewer have come within WaitMs.
    bool sendPackets(const QList<QByteArray> &packets, int ssfPackets);
    // Reading uses the log up: a second call returns just what was sent after the first.
    QByteArray commandsSinceLastLook();
    QStringList takePushes();
    // A little store pair made by the program's own writer: a short run on the computer.
    void makeStorePair(QByteArray *data, QByteArray *config);

    FrozenFrameSession m_session;
    QTemporaryDir m_dir;
    // These two are built in initTestCase(), because they need the instrument that exists once the
    // session is open.
    std::unique_ptr<SimulatedStore> m_store;
    std::unique_ptr<InstrumentCommandLog> m_log;
    StoragePagesFixture m_pages;
};

void StoreStatusTest::initTestCase()
{
    // The order matters: the session is opened, the window shown and the link connected before the
    // helpers below take the instrument and the storage container from them.
    QVERIFY(m_session.open(SessionSetup()));
    QVERIFY(m_session.showWindow());
    QVERIFY(m_session.connect());
    m_store.reset(new SimulatedStore(m_session.instrument()));
    // The instrument answers a start and a reset with their states only.
    m_store->setRecordsPerStart(0);
    m_store->setConversionSteps(0);
    m_log.reset(new InstrumentCommandLog(m_session.instrument()));
    // Stand-ins for the storage pages, under the real storage container.
    View *container = window()->getStoreSettingView();
    QVERIFY(container);
    m_pages.attachTo(container);
}

void StoreStatusTest::cleanupTestCase()
{
    // The simulated store was built on the session's instrument, so it goes before the session is
    // closed.
    m_store.reset();
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

// Settings live in two places, the window's configuration and the Settings singleton, and both are
// written here. A case changes just what it needs and relies on the rest, for example on the
// position being the instrument.
void StoreStatusTest::init()
{
    configuration()->setValue(SettingsKeys::SysSaveFilePosition, MainWindow::SaveToInstrument);
    configuration()->setValue(SettingsKeys::SysSaveFilePath, m_dir.path());
    // With automatic naming off, the runs use the fixed name "Run" in the one temporary folder.
    // The capture cases therefore remove their files at the end.
    configuration()->setValue(SettingsKeys::SysAutoNameSwitch, false);
    configuration()->setValue(SettingsKeys::SysSaveFileName, "Run");
    Settings *settings = Settings::instance();
    settings->setValue(SettingsKeys::GuiFileStoreMode, Store::Manual);
    settings->setValue(SettingsKeys::GuiFileStoreTimeGap, 0);
    settings->setValue(SettingsKeys::GuiFileStoreCount, 5);
    settings->setValue(SettingsKeys::SysUpdateRateAuto, false);
    settings->setValue(SettingsKeys::SysHoldState, false);
    // The value 1 is the local drive and 0 the USB drive; the case of the removed drive starts
    // from 0 and expects to end at 1.
    settings->setValue(SettingsKeys::SysStoreSaveLocation, 1);
    // Here 0 means that the USB drive is there; status 2508 turns it to 1.
    settings->setValue(SettingsKeys::SysStoreUsbState, 0);
    // With 0 a reset by the instrument (2503) is silent, while with 1 it brings the "End of
    // storage" prompt.
    settings->setValue(SettingsKeys::SysStoreTransferMode, 0);
    // An empty function takes away the free space a case may have made up. Left in place, it would
    // stop the next capture too.
    Store::setDiskFreeSpaceSource({});
    GcfgDataLVRT::instance()->lvrtModeOn = false;
    Store::instance()->setWindowsReady(true);
    GcfgStoreItemSetting &items = Store::instance()->itemSetting();
    items.page = 0;
    items.selectAll(GcfgStoreItemSetting::BasicMasks);
    Store::instance()->setStoredCount(0);
    QVERIFY(m_log->clear());
    // Answers to the last case's commands come before this one's packets.
    QVERIFY(sendStatus(NoEffectStatus));
    // The setup may itself have caused pushes; they are dropped so that a case sees its own.
    takePushes();
}

// Runs after a failed case too, so it can't assume how far the case came. A run still going is
// reset, the converting flag is cleared and the dialog and message box are hidden, because the
// next case checks all of these from a clean start.
void StoreStatusTest::cleanup()
{
    Store *store = Store::instance();
    GcfgDataLVRT::instance()->lvrtModeOn = false;
    Store::setDiskFreeSpaceSource({});
    store->setState(Store::Reset);
    store->setInstrumentConverting(false);
    dialog()->onProgressChanged(-1);
    dialog()->hide();
    MessageBoxInfo::instance()->hide();
    // Without this, the next start of a run would send the last capture again.
    m_store->setCapture({});
}

bool StoreStatusTest::sendStatus(quint32 code, const QByteArray &payload)
{
    bool handed = false;
    // The connection is made before the packet is sent, so the packet can't be missed. Packets
    // with other codes may come first and don't end the wait, and once the flag is set a later
    // packet doesn't clear it.
    const QMetaObject::Connection link = connect(session(), &T830Object::storeStateChanged, this,
                                                 [&handed, code](PACKET_DATA_S *packet) {
                                                     handed = handed || packet->status == code;
                                                 });
    m_store->sendStatus(code, payload);
    const bool arrived = QTest::qWaitFor([&handed] { return handed; }, WaitMs);
    // The lambda refers to a local variable, so the connection must be gone before the function
    // returns, also after a timeout.
    disconnect(link);
    return arrived;
}

// Waits for the SSF and LVRT packets among them.
bool StoreStatusTest::sendPackets(const QList<QByteArray> &packets, int ssfPackets)
{
    // One counter serves the three signals, so it tells how many packets came but not of which
    // kind. End markers count as well, and so do packets the store then drops, because the
    // counting is done at the session and not at the store.
    int handed = 0;
    const auto count = [&handed](PACKET_DATA_S *) { ++handed; };
    QList<QMetaObject::Connection> links{connect(session(), &T830Object::sigSsfData, this, count),
                                         connect(session(), &T830Object::sigConfigSsfData, this, count),
                                         connect(session(), &T830Object::sigLVRTData, this, count)};
    for (const QByteArray &packet : packets)
        m_session.instrument()->sendPacket(packet);
    const bool all = QTest::qWaitFor([&] { return handed >= ssfPackets; }, WaitMs);
    for (const QMetaObject::Connection &link : links)
        disconnect(link);
    return all;
}

QByteArray StoreStatusTest::commandsSinceLastLook()
{
    // The text returned on failure equals no expected command. A case that expects silence then
    // fails, where an empty result would have let it pass.
    if (!m_log->mark())
        return "(no mark)";
    QByteArray bytes;
    // Commands outside these four groups are left out, so unrelated traffic of the window doesn't
    // disturb the exact comparisons. The kept lines are joined with their line ends.
    for (const QByteArray &line : m_log->linesStartingWith({StatusText, StoreOperate, "LVRT:", "STORe:PC"}))
        bytes += line;
    m_log->clear();
    return bytes;
}

QStringList StoreStatusTest::takePushes()
{
    return m_pages.log.take();
}

// In progress, -1 means that no progress signal may come, and in storedCount that the count must
// stay as it was. A prompt is written "title|text", and an empty one means none. The pushes are
// those that must be among the ones seen; others are allowed.
void StoreStatusTest::statusTable_data()
{
    QTest::addColumn<int>("startState");
    QTest::addColumn<quint32>("code");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("transferMode");
    QTest::addColumn<int>("stateAfter");
    QTest::addColumn<int>("statusSignals");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<int>("progress");
    QTest::addColumn<qint64>("storedCount");
    QTest::addColumn<bool>("dialogShown");
    QTest::addColumn<QStringList>("pushes");

    const QStringList none;
    const QString noPrompt;
    QTest::newRow("2500 storing") << int(Store::Reset) << 2500u << QByteArray() << 0 << int(Store::Start) << 1 << noPrompt
                                  << -1 << qint64(-1) << false << none;
    QTest::newRow("2501 waiting") << int(Store::Reset) << 2501u << QByteArray() << 0 << int(Store::Wait) << 1 << noPrompt
                                  << -1 << qint64(-1) << false << none;
    QTest::newRow("2502 stopped") << int(Store::Start) << 2502u << QByteArray() << 0 << int(Store::Stop) << 1 << noPrompt
                                  << -1 << qint64(-1) << false << none;
    // This row and the next differ only in the transfer mode: both end in Reset with one status
    // signal, but mode 1 also tells the user.
    QTest::newRow("2503 reset, no dump") << int(Store::Start) << 2503u << QByteArray() << 0 << int(Store::Reset) << 1
                                         << noPrompt << -1 << qint64(-1) << false << none;
    QTest::newRow("2503 reset, dump off") << int(Store::Start) << 2503u << QByteArray() << 1 << int(Store::Reset) << 1
                                          << "Prompt|End of storage, storage status reset!" << -1 << qint64(-1) << false
                                          << none;
    // Progress of 40 ends the storing run, so the state becomes Reset although the instrument is
    // still busy. That it converts is kept in a separate flag, which statusTable() checks along
    // with the dialog.
    QTest::newRow("2504 progress") << int(Store::Start) << 2504u << SimulatedStore::word32(40) << 0 << int(Store::Reset)
                                   << 1 << noPrompt << 40 << qint64(-1) << true << none;
    QTest::newRow("2505 count") << int(Store::Start) << 2505u << SimulatedStore::word64(7) << 0 << int(Store::Start) << 0
                                << noPrompt << -1 << qint64(7) << false << none;
    // Here and for 2507 the state goes to Reset with no sig_statusChanged. Code that follows a run
    // through that signal alone doesn't hear of these two endings; the prompt is what announces
    // them.
    QTest::newRow("2506 time") << int(Store::Start) << 2506u << QByteArray() << 0 << int(Store::Reset) << 0
                               << "Prompt|Time setting error!" << -1 << qint64(-1) << false << none;
    QTest::newRow("2507 no space") << int(Store::Start) << 2507u << QByteArray() << 0 << int(Store::Reset) << 0
                                   << "Store Failed|Space is insufficient, please reserve a certain space to try again."
                                   << -1 << qint64(-1) << false << none;
    QTest::newRow("2509 nothing") << int(Store::Start) << 2509u << QByteArray() << 0 << int(Store::Start) << 0 << noPrompt
                                  << -1 << qint64(-1) << false << none;
    // Unlike the two errors above, this one prompts but leaves the run in Start.
    QTest::newRow("2510 transfer stopped") << int(Store::Start) << 2510u << QByteArray() << 0 << int(Store::Start) << 0
                                           << "Prompt|Transfer terminated!" << -1 << qint64(-1) << false << none;
    // This is the number of records to store, not the number stored: 1234 goes to the setting and
    // to the page, while the stored count stays untouched.
    QTest::newRow("2511 target count") << int(Store::Reset) << 2511u << SimulatedStore::word64(1234) << 0
                                       << int(Store::Reset) << 0 << noPrompt << -1 << qint64(-1) << false
                                       << QStringList{"storeCount.text=1234"};
    QTest::newRow("2512 unknown") << int(Store::Reset) << 2512u << QByteArray() << 0 << int(Store::Reset) << 0
                                  << "Prompt|Unknown error!" << -1 << qint64(-1) << false << none;
    QTest::newRow("2514 usb available") << int(Store::Reset) << 2514u << QByteArray() << 0 << int(Store::Reset) << 0
                                        << noPrompt << -1 << qint64(-1) << false
                                        << QStringList{"StorageLoaction.enabledIndex=(1,true)"};
    // A code outside the known ones is passed over silently, whereas 2512 has a prompt of its own
    // saying "Unknown error!".
    QTest::newRow("unknown code") << int(Store::Start) << 2599u << QByteArray() << 0 << int(Store::Start) << 0 << noPrompt
                                  << -1 << qint64(-1) << false << none;
}

// The start state is reached by a packet from the instrument and not by setState(), which would
// send a command back. Only 2500 is used for this, so a row can start from Reset or from Start and
// no other state.
void StoreStatusTest::statusTable()
{
    QFETCH(int, startState);
    QFETCH(quint32, code);
    QFETCH(QByteArray, payload);
    QFETCH(int, transferMode);
    QFETCH(int, stateAfter);
    QFETCH(int, statusSignals);
    QFETCH(QString, prompt);
    QFETCH(int, progress);
    QFETCH(qint64, storedCount);
    QFETCH(bool, dialogShown);
    QFETCH(QStringList, pushes);

    Store *store = Store::instance();
    Settings::instance()->setValue(SettingsKeys::SysStoreTransferMode, transferMode);
    // The instrument already stores or is idle, as its own packets said.
    if (startState != Store::Reset)
        QVERIFY(sendStatus(2500));
    QCOMPARE(int(store->state()), startState);
    QVERIFY(m_log->clear());
    takePushes();
    const qint64 countBefore = store->storedCount();

    // The spies are set up after the start state is reached. In the row for 2502 this gives one
    // status signal; with the 2500 before it counted, there would be two.
    QSignalSpy statusChanged(store, &Store::sig_statusChanged);
    QSignalSpy prompts(store, &Store::sig_storageErrOrPrompt);
    QSignalSpy progressSpy(store, &Store::sig_updateStorageProgress);
    QSignalSpy counts(store, &Store::sig_updateStoredCount);
    QSignalSpy startFailed(store, &Store::sigStoreStartFailed);
    QVERIFY(sendStatus(code, payload));

    QCOMPARE(int(store->state()), stateAfter);
    QCOMPARE(statusChanged.count(), statusSignals);
    QStringList shown;
    for (const QList<QVariant> &p : qAsConst(prompts))
        shown << p.at(0).toString() + '|' + p.at(1).toString();
    QCOMPARE(shown.join(';'), prompt);
    QCOMPARE(startFailed.count(), 0);
    // A row with progress must stay below 100, because 100 ends the conversion and clears the flag
    // checked here.
    if (progress >= 0) {
        QCOMPARE(progressSpy.count(), 1);
        QCOMPARE(progressSpy.at(0).at(0).toInt(), progress);
        QCOMPARE(dialog()->progress(), progress);
        QVERIFY(store->isInstrumentConverting());
    } else {
        QCOMPARE(progressSpy.count(), 0);
    }
    if (storedCount >= 0) {
        QCOMPARE(counts.count(), 1);
        QCOMPARE(counts.at(0).at(0).toLongLong(), storedCount);
        QCOMPARE(store->storedCount(), storedCount);
    } else {
        QCOMPARE(store->storedCount(), countBefore);
    }
    QCOMPARE(dialog()->isVisible(), dialogShown);
    const QStringList seen = takePushes();
    for (const QString &push : pushes)
        QVERIFY2(seen.contains(push), qPrintable(seen.join(' ')));
    if (code == 2511) {
        QCOMPARE(Settings::instance()->value(SettingsKeys::GuiFileStoreCount).toULongLong(), quint64(1234));
    }
    if (code == 2514)
        QCOMPARE(Settings::instance()->value(SettingsKeys::SysStoreUsbState).toInt(), 0);
    // The instrument runs: nothing about the state goes back to it.
    QCOMPARE(commandsSinceLastLook(), QByteArray());
}

// Each size is one byte less than the value needs: progress is a 32-bit word of 4 bytes, the two
// counts are 64-bit words of 8 bytes.
void StoreStatusTest::payloadsTooShortAreIgnored_data()
{
    QTest::addColumn<quint32>("code");
    QTest::addColumn<int>("payloadSize");
    QTest::newRow("2504 progress of 3 bytes") << 2504u << 3;
    QTest::newRow("2505 count of 7 bytes") << 2505u << 7;
    QTest::newRow("2511 target of 7 bytes") << 2511u << 7;
}

void StoreStatusTest::payloadsTooShortAreIgnored()
{
    QFETCH(quint32, code);
    QFETCH(int, payloadSize);
    Store *store = Store::instance();
    // The run is started first so that a progress packet wrongly accepted would show: a valid 2504
    // takes the state from Start to Reset.
    QVERIFY(sendStatus(2500));
    Settings::instance()->setValue(SettingsKeys::GuiFileStoreCount, 5);
    QSignalSpy progress(store, &Store::sig_updateStorageProgress);
    QSignalSpy counts(store, &Store::sig_updateStoredCount);
    QSignalSpy statusChanged(store, &Store::sig_statusChanged);
    // The bytes are not zero, so a value read from part of the payload would differ from the 0 or
    // the 5 that was there before.
    QVERIFY(sendStatus(code, QByteArray(payloadSize, '\x11')));
    QCOMPARE(store->state(), Store::Start);
    QCOMPARE(progress.count(), 0);
    QCOMPARE(counts.count(), 0);
    QCOMPARE(statusChanged.count(), 0);
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(Settings::instance()->value(SettingsKeys::GuiFileStoreCount).toInt(), 5);
}

// While the windows aren't ready, only the dialog is held back. Progress of 30 still resets the
// run, sets the converting flag and is signalled once, and progress of 100 clears the flag. The
// next init() sets the windows ready again.
void StoreStatusTest::conversionBeforeTheWindowsMovesOnWithoutTheDialog()
{
    Store *store = Store::instance();
    store->setWindowsReady(false);
    QSignalSpy progress(store, &Store::sig_updateStorageProgress);
    QVERIFY(sendStatus(2504, SimulatedStore::word32(30)));
    QCOMPARE(store->state(), Store::Reset);
    QVERIFY(store->isInstrumentConverting());
    QCOMPARE(progress.count(), 1);
    QCOMPARE(progress.at(0).at(0).toInt(), 30);
    QVERIFY(!dialog()->isVisible());
    QVERIFY(sendStatus(2504, SimulatedStore::word32(100)));
    QVERIFY(!store->isInstrumentConverting());
    QVERIFY(!dialog()->isVisible());
}

// With a target of 3, a count of 2 changes nothing and a count of 3 sends the signal once with
// false. No run is started here: the count packet, the mode and the target are enough.
void StoreStatusTest::storedCountAtTheTargetOfASingleRunDisablesTheItems()
{
    Store *store = Store::instance();
    Settings::instance()->setValue(SettingsKeys::GuiFileStoreMode, Store::Single);
    Settings::instance()->setValue(SettingsKeys::GuiFileStoreCount, 3);
    QSignalSpy itemsEnabled(store, &Store::sig_setItemEnabled);
    QVERIFY(sendStatus(2505, SimulatedStore::word64(2)));
    QCOMPARE(itemsEnabled.count(), 0);
    QVERIFY(sendStatus(2505, SimulatedStore::word64(3)));
    QCOMPARE(itemsEnabled.count(), 1);
    QCOMPARE(itemsEnabled.at(0).at(0).toBool(), false);
}

void StoreStatusTest::usbRemovedWhileStoringOnItResetsTheRun()
{
    Store *store = Store::instance();
    Settings *settings = Settings::instance();
    settings->setValue(SettingsKeys::SysStoreSaveLocation, 0);
    store->setState(Store::Start);
    QCOMPARE(store->state(), Store::Start);
    store->showProgressDialog();
    // Setting the state to Start has sent a command to the instrument. It is dropped here, so that
    // the comparison below sees just the reset.
    QVERIFY(m_log->clear());
    takePushes();
    // The answers must be ready before the packet is sent, because the message box can open while
    // sendStatus() runs the event loop.
    MessageBoxAnswers ok(MessageBoxAnswers::Ok);
    QVERIFY(sendStatus(2508));
    QCOMPARE(settings->value(SettingsKeys::SysStoreUsbState).toInt(), 1);
    // The setting and the page count the two places in opposite order. The local drive is 1 in the
    // setting but index 0 on the page, and the USB drive is 0 in the setting but index 1 on the
    // page, which is the entry disabled below.
    QCOMPARE(settings->value(SettingsKeys::SysStoreSaveLocation).toInt(), 1);
    const QStringList pushes = takePushes();
    QVERIFY2(pushes.contains("StorageLoaction.enabledIndex=(1,false)"), qPrintable(pushes.join(' ')));
    QVERIFY2(pushes.contains("StorageLoaction.index=0"), qPrintable(pushes.join(' ')));
    QTRY_COMPARE(ok.texts, QStringList{"Usb device is disconnected!"});
    QCOMPARE(ok.titles, QStringList{"Prompt"});
    QCOMPARE(store->state(), Store::Reset);
    QVERIFY(!dialog()->isVisible());
    // Here the program ends the run itself, so it has to tell the instrument, unlike a reset that
    // the instrument reports.
    QCOMPARE(commandsSinceLastLook(), QByteArray("STORe:OPERate RESet\n"));

    // On the local drive the run goes on.
    store->setState(Store::Start);
    QVERIFY(m_log->clear());
    // This part relies on the first one having moved the save location to the local drive. The
    // same packet now neither changes the state nor sends a command.
    QVERIFY(sendStatus(2508));
    QCOMPARE(store->state(), Store::Start);
    QCOMPARE(commandsSinceLastLook(), QByteArray());
}

void StoreStatusTest::computerRunReportsItsStateToTheInstrument()
{
    Store *store = Store::instance();
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    configuration()->setValue(SettingsKeys::SysSaveFilePosition, MainWindow::SaveToPc);
    configuration()->setValue(SettingsKeys::GuiFileStoreCount, 1000);
    Settings *settings = Settings::instance();
    settings->setValue(SettingsKeys::GuiFileStoreMode, Store::RealTime);
    // The window is laid around the analyzer's data time, in milliseconds: it opens 3,600,000 ms
    // (one hour) later and closes after two hours.
    const qint64 now = analyzer->dataTimeMs();
    settings->setValue(SettingsKeys::GuiFileStoreStartTime, now + 3600000);
    settings->setValue(SettingsKeys::GuiFileStoreEndTime, now + 7200000);
    QVERIFY(m_log->clear());

    // Started before its window: the run waits.
    store->setState(Store::Start);
    QCOMPARE(store->state(), Store::Wait);
    QCOMPARE(commandsSinceLastLook(), QByteArray(":STORe:STATus:TEXT 2501\n"));
    // Its window begins: the next tick stores.
    settings->setValue(SettingsKeys::GuiFileStoreStartTime, now - 1000);
    emit GglobalDataTable::instance()->storeDataUpdated();
    store->slot_Save();
    QCOMPARE(store->state(), Store::Start);
    QCOMPARE(commandsSinceLastLook(), QByteArray(":STORe:STATus:TEXT 2500\n"));
    store->setState(Store::Stop);
    QCOMPARE(commandsSinceLastLook(), QByteArray(":STORe:STATus:TEXT 2502\n"));
    store->setState(Store::Reset);
    QCOMPARE(commandsSinceLastLook(), QByteArray(":STORe:STATus:TEXT 2503\n"));
}

// With the position on the instrument, setState() sends operate commands. The three status packets
// in between move the state as well, but a report of any of them would appear as an extra line, so
// the exact comparison at the end proves that none was sent.
void StoreStatusTest::instrumentRunReportsNothingBack()
{
    Store *store = Store::instance();
    store->setState(Store::Start);
    store->setState(Store::Stop);
    for (quint32 code : {2500u, 2501u, 2502u})
        QVERIFY(sendStatus(code));
    store->setState(Store::Reset);
    QCOMPARE(commandsSinceLastLook(),
             QByteArray("STORe:OPERate STARt\nSTORe:OPERate STOP\nSTORe:OPERate RESet\n"));
}

// Switches the position to the computer for a short run and back to the instrument at the end, as
// the capture that follows needs. The stored count starts at 0 from init(), so the wait for 3
// means three records of this run.
void StoreStatusTest::makeStorePair(QByteArray *data, QByteArray *config)
{
    Store *store = Store::instance();
    configuration()->setValue(SettingsKeys::SysSaveFilePosition, MainWindow::SaveToPc);
    configuration()->setValue(SettingsKeys::GuiFileStoreCount, 1000);
    store->setState(Store::Start);
    QTRY_VERIFY_WITH_TIMEOUT(store->storedCount() >= 3, WaitMs);
    const QString path = store->storeFilePath();
    // The reset closes both files and hands them to the converter, which
    // keeps them as they are; its run ends before the capture's starts.
    store->setState(Store::Reset);
    // The empty function is queued in the converter's thread, and the call returns once it has
    // run, so what was queued there before it is finished. This works only while the converter
    // lives in another thread; in the same one it would block forever.
    QVERIFY(QMetaObject::invokeMethod(store->converter(), [] {}, Qt::BlockingQueuedConnection));
    // Delivers what the converter has queued for this thread, so that the end of its work isn't
    // taken for part of the capture.
    QCoreApplication::sendPostedEvents();
    *data = StoreBytes::fileBytes(path);
    *config = StoreBytes::fileBytes(StoreJobConCurrent::configFileName(path));
    QVERIFY(!data->isEmpty() && !config->isEmpty());
    configuration()->setValue(SettingsKeys::SysSaveFilePosition, MainWindow::SaveToInstrument);
}

void StoreStatusTest::lvrtCaptureArrivesAsTheFilePairItWas()
{
    SimulatedStore::Capture capture;
    makeStorePair(&capture.dataFile, &capture.configFile);
    for (int i = 0; i < 5; ++i)
        capture.lvrtResults << SimulatorPackets::patternPayload(300 + i, i);
    m_store->setCapture(capture);

    Store *store = Store::instance();
    GcfgDataLVRT *lvrt = GcfgDataLVRT::instance();
    lvrt->lvrtModeOn = true;
    configuration()->setValue(SettingsKeys::GuiLvrtPeriod, 60000);
    // Set up after makeStorePair(), whose own run also starts a conversion; the count of 1 below
    // is the capture's alone.
    QSignalSpy converts(store, &Store::sig_startConvert);
    QSignalSpy acquired(lvrt, &GcfgDataLVRT::sigDataAcquFinished);
    // What the dialog draws while the data file comes in.
    QStringList drawnDuringTransfer;
    // The three flags start as the opposite of what is expected, so the checks fail if the look
    // below never happens.
    bool dialogShown = false;
    bool barShown = true;
    bool buttonShown = true;
    // Looks at the dialog from within the signal, while the transfer is still going on. After the
    // first look that finds text, later packets are passed over.
    const QMetaObject::Connection look = connect(session(), &T830Object::sigSsfData, this, [&](PACKET_DATA_S *) {
        if (!drawnDuringTransfer.isEmpty())
            return;
        QPicture picture;
        dialog()->render(&picture);
        drawnDuringTransfer = RecordingPaintDevice::play(picture, dialog()->size())->textList();
        dialogShown = dialog()->isVisible();
        barShown = dialog()->findChild<QProgressBar *>(QStringLiteral("storeProgressBar"))->isVisible();
        buttonShown = dialog()->findChild<QPushButton *>(QStringLiteral("btnConfirm"))->isVisible();
    });
    QVERIFY(m_log->clear());
    store->setState(Store::Start);
    const QString path = store->storeFilePath();
    QTRY_COMPARE_WITH_TIMEOUT(converts.count(), 1, WaitMs);
    disconnect(look);

    const QByteArray commands = commandsSinceLastLook();
    // The command "STORe:OPERate STARt" with its line end is 20 bytes long, so the comparison ends
    // right after it and ignores what follows. The connection type, count and element mask must
    // come before the start, in this order. A period of 60000 gives a count of 1200, one for each
    // 50.
    QCOMPARE(commands.left(commands.indexOf("STORe:OPERate STARt\n") + 20),
             QByteArray("STORe:PC:CONNECT:TYPE 0\nLVRT:CONTrol:COUNt 1200\nLVRT:CONTrol:ELEMENT ")
                 + QByteArray::number(lvrt->getSelectedElementMask()) + "\nSTORe:OPERate STARt\n");
    QCOMPARE(converts.at(0).at(0).toString(), path);
    QCOMPARE(acquired.count(), 1);
    QByteArray companion;
    // The packets of the transfer that don't belong to the data file are expected in the companion
    // file, one after the other in the order they are sent.
    for (const SimulatedStore::TransferPacket &packet : SimulatedStore::transfer(capture)) {
        if (packet.subType != SimulatedStore::SsfDataSubType)
            companion += packet.payload;
    }
    QCOMPARE(StoreBytes::fileBytes(path), capture.dataFile);
    const QFileInfo info(path);
    QCOMPARE(StoreBytes::fileBytes(info.absolutePath() + "/config_" + info.fileName()), companion);
    QVERIFY2(drawnDuringTransfer.contains("Download binary file..."), qPrintable(drawnDuringTransfer.join('|')));
    QVERIFY(!drawnDuringTransfer.contains("Cancel"));
    QVERIFY(dialogShown);
    QVERIFY(!barShown);
    QVERIFY(!buttonShown);
    QFile::remove(path);
    QFile::remove(info.absolutePath() + "/config_" + info.fileName());
}

// A packet with no payload and index -1 is an end marker, and the two files are closed by their
// own markers. A packet for a file already closed is dropped, so the data file keeps "abc" without
// "late" and the companion stays empty despite "after".
void StoreStatusTest::endMarkersAndStrayPackets()
{
    Store *store = Store::instance();
    GcfgDataLVRT::instance()->lvrtModeOn = true;
    store->setState(Store::Start);
    const QString path = store->storeFilePath();
    const QFileInfo info(path);
    const QString companion = info.absolutePath() + "/config_" + info.fileName();
    // The companion's end marker comes first: the data file stays open.
    QSignalSpy converts(store, &Store::sig_startConvert);
    // All six packets are waited for, the dropped ones too, so the files are read after the last
    // of them has been handed over.
    QVERIFY(sendPackets({SimulatorPackets::dataPacket(SimulatedStore::SsfConfigSubType, 0, QByteArray(), -1),
                         SimulatorPackets::dataPacket(SimulatedStore::SsfDataSubType, 0, "abc", 0),
                         SimulatorPackets::dataPacket(SimulatedStore::SsfDataSubType, 0, QByteArray(), -1),
                         SimulatorPackets::dataPacket(SimulatedStore::SsfDataSubType, 0, "late", 1),
                         SimulatorPackets::dataPacket(SimulatedStore::SsfDataSubType, 0, QByteArray(), -1),
                         SimulatorPackets::dataPacket(SimulatedStore::LvrtResultSubType, 0, "after", 0)},
                        6));
    QCOMPARE(StoreBytes::fileBytes(path), QByteArray("abc"));
    // The second end marker found the file closed: nothing more to convert.
    QCOMPARE(converts.count(), 1);
    // The companion was closed by its marker before anything came for it.
    QCOMPARE(StoreBytes::fileBytes(companion), QByteArray());
    QFile::remove(path);
    QFile::remove(companion);
}

// The two rows stand on either side of the limit: exactly 2,000,000 free bytes stop the transfer,
// and one byte more lets it go on.
void StoreStatusTest::transferStopsWhenTheDriveIsFull_data()
{
    QTest::addColumn<quint64>("freeBytes");
    QTest::addColumn<bool>("stops");
    QTest::newRow("2,000,000 bytes free") << quint64(2000000) << true;
    QTest::newRow("2,000,001 bytes free") << quint64(2000001) << false;
}

void StoreStatusTest::transferStopsWhenTheDriveIsFull()
{
    QFETCH(quint64, freeBytes);
    QFETCH(bool, stops);
    Store *store = Store::instance();
    GcfgDataLVRT *lvrt = GcfgDataLVRT::instance();
    lvrt->lvrtModeOn = true;
    store->setState(Store::Start);
    const QString path = store->storeFilePath();
    QVERIFY(m_log->clear());
    // Put in place after the start, so that the shortage is met by the arriving data and not by
    // the start of the run. The value is captured by copy, because the function is kept by the
    // store.
    Store::setDiskFreeSpaceSource([freeBytes](const QString &) { return freeBytes; });
    QSignalSpy prompts(store, &Store::sig_storageErrOrPrompt);
    QSignalSpy acquired(lvrt, &GcfgDataLVRT::sigDataAcquFinished);
    QVERIFY(sendPackets({SimulatorPackets::dataPacket(SimulatedStore::SsfDataSubType, 0, "first", 0),
                         SimulatorPackets::dataPacket(SimulatedStore::SsfDataSubType, 0, "second", 1)},
                        2));
    if (stops) {
        QCOMPARE(store->state(), Store::Reset);
        QCOMPARE(commandsSinceLastLook(), QByteArray("STORe:OPERate RESet\n"));
        // Two packets came but there is one prompt, one reset command and one end of the
        // acquisition: the second packet finds the capture aborted and doesn't report the shortage
        // again.
        QCOMPARE(prompts.count(), 1);
        QCOMPARE(prompts.at(0).at(1).toString(),
                 QStringLiteral("Space is insufficient, please reserve a certain space to try again."));
        QCOMPARE(acquired.count(), 1);
        QVERIFY(store->isSsfAborted());
        QVERIFY(!dialog()->isVisible());
        // Neither packet was written; the file may be missing or empty.
        QVERIFY(!QFileInfo::exists(path) || QFileInfo(path).size() == 0);
        // The next capture starts afresh.
        Store::setDiskFreeSpaceSource({});
        store->setState(Store::Start);
        // The abort flag lasts past the reset until the next start. If it stayed set then, "again"
        // would be dropped like "second" was.
        QVERIFY(!store->isSsfAborted());
        QVERIFY(sendPackets({SimulatorPackets::dataPacket(SimulatedStore::SsfDataSubType, 0, "again", 0)}, 1));
        QCOMPARE(StoreBytes::fileBytes(store->storeFilePath()), QByteArray("again"));
        QFile::remove(store->storeFilePath());
    } else {
        QCOMPARE(store->state(), Store::Start);
        QCOMPARE(prompts.count(), 0);
        QCOMPARE(acquired.count(), 0);
        // With enough space the payloads are appended in the order they came, with nothing between
        // them.
        QCOMPARE(StoreBytes::fileBytes(path), QByteArray("firstsecond"));
    }
    QFile::remove(path);
}

int main(int argc, char *argv[])
{
    // The platform has to be chosen before the application object is made, as Qt reads the
    // variable at that point. Without an X11 display the cases run offscreen.
    if (!useX11TestDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runMainWindowSessionTest<StoreStatusTest>(argc, argv, MainWindowTestProgram::Screen::AsChosen);
}

#include "tst_storestatus.moc"
