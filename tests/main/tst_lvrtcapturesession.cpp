// LVRT captures the simulated instrument sends back, taken by the main window
// as a user starts them in the LVRT window: a capture that ends without any
// store status from the instrument closes its dump dialog and offers Save; one
// that stalls with the link up and one whose link is cut mid-transfer each end
// with a message, and no dialog stays over the window.
#include "DataBuilders.h"
#include "FrozenFrameSession.h"
#include "GLocalPowerAnalyzer.h"
#include "GcfgDataLVRT.h"
#include "GcfgStoreSetting.h"
#include "LinkHeartbeat.h"
#include "InstrumentCommandLog.h"
#include "LvrtResetDialog.h"
#include "MainWindowSessionMain.h"
#include "MeasureWindows.h"
#include "MessageBoxAnswers.h"
#include "OtherWidget.h"
#include "SimulatedStore.h"
#include "StorageProgress.h"
#include "StoreProgressDialog.h"
#include "WinLVRT.h"

#include <QPushButton>
#include <QSignalSpy>

#include <memory>

using namespace FrozenFrame;

namespace {

using Store = GcfgStoreSetting;
using Lvrt = GcfgDataLVRT;

// The link's heartbeat allowance in this test: a transfer silent for this long stalls.
constexpr int HeartbeatMs = 4000;
constexpr int CaptureRecords = 12;
constexpr quint32 Samples = 1080;
// The instrument's statistics behind each record of a capture.
constexpr int StatisticsTrailer = 256 + 272;
const QByteArray StoreReset = "STORe:OPERate RESet\n";

// Twelve records of three elements' waves, as the instrument captures them.
SimulatedStore::Capture threeElementCapture()
{
    ELEMENT_CONFIG_TYPE config = DataBuilders::storeConfig(0b111, 0, 0, {1, 0, 0});
    for (int element = 0; element < 3; ++element) {
        config.elements[element].basicMask = 0x3;
        config.elements[element].waveCount = Samples;
        config.elements[element].waveMask = 0x3;
    }
    config.m_onePacketSize =
        GLocalPowerAnalyzer::recordSize(config, GLocalPowerAnalyzer::RecordLayout::Current) + StatisticsTrailer;
    SimulatedStore::Capture capture;
    capture.configFile = QByteArray(reinterpret_cast<const char *>(&config), int(sizeof config));
    for (int record = 0; record < CaptureRecords; ++record)
        capture.dataFile += DataBuilders::lvrtCaptureRecord(config, record, Samples, StatisticsTrailer);
    return capture;
}

} // namespace

class LvrtCaptureSessionTest : public QObject
{
    Q_OBJECT

public:
    explicit LvrtCaptureSessionTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void captureWithoutStoreStatusClosesTheDumpDialogAndOffersSave();
    void stalledTransferEndsWithAMessage();
    void transferCutWithTheLinkEndsWithAMessage();

private:
    MainWindow *window() const { return m_session.window(); }
    WinLVRT *lvrt() const { return window()->measureWindows()->lvrt(); }
    StorageProgress *dumpDialog() const { return window()->storeProgress()->dialog(); }
    // Starts a capture in the shown LVRT window, the instrument sending the
    // first `transferLimit` packets of its transfer (-1: all); true once the
    // capture's dialog is up.
    bool startCapture(int transferLimit);
    // True once the transfer has opened the dump dialog.
    bool dumpShown() const;
    // Whether neither the capture's nor the dump's dialog is on screen.
    bool noDialogShown() const;

    FrozenFrameSession m_session;
    std::unique_ptr<SimulatedStore> m_store;
    std::unique_ptr<InstrumentCommandLog> m_log;
    SimulatedStore::Capture m_capture;
};

void LvrtCaptureSessionTest::initTestCase()
{
    QCOMPARE(LinkHeartbeat::interval(), HeartbeatMs);
    QVERIFY(m_session.open(SessionSetup()));
    m_store.reset(new SimulatedStore(m_session.instrument()));
    m_store->setRecordsPerStart(0);
    m_store->setConversionSteps(0);
    m_capture = threeElementCapture();
    m_store->setCapture(m_capture);
    m_log.reset(new InstrumentCommandLog(m_session.instrument()));
    QVERIFY(m_session.showWindow());
    QVERIFY(m_session.connect());
    QTRY_VERIFY_WITH_TIMEOUT(lvrt(), WaitMs);
    QPushButton *lvrtButton = window()->furtherFunctions()->lvrtButton;
    QTRY_VERIFY_WITH_TIMEOUT(lvrtButton->isEnabled(), WaitMs);
    lvrtButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(lvrt()->isVisible(), WaitMs);
    // Entering the display sets the rate and trigger it needs, and says so.
    MessageBoxInfo::instance()->hide();
}

void LvrtCaptureSessionTest::cleanupTestCase()
{
    m_log.reset();
    m_store.reset();
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

void LvrtCaptureSessionTest::cleanup()
{
    MessageBoxInfo::instance()->hide();
    if (lvrt())
        QTest::mouseClick(lvrt()->resetButton(), Qt::LeftButton);
}

bool LvrtCaptureSessionTest::startCapture(int transferLimit)
{
    m_store->setTransferLimit(transferLimit);
    if (!lvrt()->startButton()->isEnabled())
        return false;
    QTest::mouseClick(lvrt()->startButton(), Qt::LeftButton);
    return lvrt()->acquisitionDialog()->isVisible();
}

bool LvrtCaptureSessionTest::dumpShown() const
{
    return QTest::qWaitFor([&] { return dumpDialog()->isVisible(); }, WaitMs);
}

bool LvrtCaptureSessionTest::noDialogShown() const
{
    return !dumpDialog()->isVisible() && !lvrt()->acquisitionDialog()->isVisible();
}

// The instrument sends the whole file pair and never a store status: the
// conversion's end closes the dump dialog and the capture can be saved.
void LvrtCaptureSessionTest::captureWithoutStoreStatusClosesTheDumpDialogAndOffersSave()
{
    QSignalSpy calculated(Lvrt::instance(), &Lvrt::sigLvrtCalcFinished);
    QVERIFY(startCapture(-1));
    QTRY_VERIFY_WITH_TIMEOUT(calculated.count() == 1 && noDialogShown(), WaitMs);
    QVERIFY(lvrt()->saveButton()->isEnabled());
    QCOMPARE(Store::instance()->state(), Store::Reset);
    QCOMPARE(Lvrt::instance()->packetCnt, qint64(CaptureRecords));
    QVERIFY(!MessageBoxInfo::instance()->isVisible());
}

// Half the transfer comes, then nothing more while the frames go on: after
// the heartbeat's allowance the capture ends with a message, the instrument
// is reset and the link stays.
void LvrtCaptureSessionTest::stalledTransferEndsWithAMessage()
{
    const int half = SimulatedStore::transfer(m_capture).size() / 2;
    QVERIFY(m_log->clear());
    QVERIFY(startCapture(half));
    QVERIFY(dumpShown());
    const QString message =
        QStringLiteral("The transfer from the instrument stopped: no data came for %1 s.").arg(HeartbeatMs / 1000);
    QTRY_VERIFY_WITH_TIMEOUT(messageShown(QStringLiteral("Store Failed"), message), WaitMs + HeartbeatMs);
    QVERIFY(noDialogShown());
    QCOMPARE(Store::instance()->state(), Store::Reset);
    QVERIFY(window()->isConnected());
    QVERIFY(m_log->mark());
    QCOMPARE(m_log->linesStartingWith({StoreReset}), QList<QByteArray>{StoreReset});
    QVERIFY(!lvrt()->saveButton()->isEnabled());
}

// The link goes while the file comes in: the failed connection is reported
// and nothing of the capture stays over the disconnected window.
void LvrtCaptureSessionTest::transferCutWithTheLinkEndsWithAMessage()
{
    const int half = SimulatedStore::transfer(m_capture).size() / 2;
    QVERIFY(startCapture(half));
    QVERIFY(dumpShown());
    m_session.instrument()->dropConnections();
    QTRY_VERIFY_WITH_TIMEOUT(!window()->isConnected(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(connectionFailureShown(), WaitMs);
    QVERIFY(noDialogShown());
    QCOMPARE(Store::instance()->state(), Store::Reset);
    QVERIFY(!lvrt()->saveButton()->isEnabled());
}

int main(int argc, char *argv[])
{
    // Before any link or store module reads it.
    qputenv(LinkHeartbeat::OverrideEnv, QByteArray::number(HeartbeatMs));
    return runMainWindowSessionTest<LvrtCaptureSessionTest>(argc, argv);
}

#include "tst_lvrtcapturesession.moc"
