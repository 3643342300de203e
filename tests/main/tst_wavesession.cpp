// The wave model against the simulated instrument over loopback: the waves,
// headers and ranges of the frames it sends reach the model through a real
// session while the wave window is shown, and a stored screen count outside
// one to six is repaired with the instrument's format command.
#include "DeviceConnection.h"
#include "GcfgDataWave.h"
#include "GcfgDataWaveOperation.h"
#include "GglobalDataTable.h"
#include "InstrumentCommands.h"
#include "MeasureWindow.h"
#include "RangeWindow.h"
#include "SessionFixture.h"
#include "TestSupport.h"


namespace {

using Wave = GcfgDataWave;

const QByteArray WaveSettings = "[SYS]\nUPDATERATE=100\n[GUI]\nWave\\ScreenNums=9\n";

} // namespace

class WaveSessionTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    SessionFixture m_fixture;
    std::unique_ptr<GcfgDataWaveOperation> m_operation;
    std::unique_ptr<RangeWindow> m_ranges;
    std::unique_ptr<Wave> m_wave;

    QByteArray bytesUpToMarker() { return m_fixture.bytesUpToMarker(); }

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        DeviceConnection::setStateSource([] { return true; });
        m_operation.reset(new GcfgDataWaveOperation);
        m_ranges.reset(new RangeWindow);
        m_wave.reset(new Wave);

        SessionSetup setup;
        setup.settingsFile = WaveSettings;
        setup.steadyRangeCodes = SessionSetup::knownRangeCodes();
        QVERIFY(m_fixture.start(setup));
        connect(m_fixture.session.get(), &T830Object::sigReloadConfigurationModels, m_wave.get(),
                [this] { m_wave->cfgDataInit(); });
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
    }

    void cleanupTestCase()
    {
        GglobalDataTable::instance()->setShownWindows(0);
        bytesUpToMarker();
        m_fixture.stop();
        m_wave.reset();
        m_ranges.reset();
        m_operation.reset();
        DeviceConnection::setStateSource(nullptr);
    }

    void nineStoredScreensBecomeSixWithTheFormatCommand()
    {
        QCOMPARE(int(m_wave->waveScreens()), 6);
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.instrument->receivedBytes().contains(":DISPlay:WAVE:FORMat  HEXa\n"),
                                 SessionFixture::WaitMs);
    }

    void shownWindowHoldsTheSentFramesWaves()
    {
        m_wave->slotRangeUpdate();
        GglobalDataTable::instance()->setShownWindows(MW_NUMERIC);
        // The wave window asks for its data; a frame made after the query carries the waves.
        ConnectManager::instance()->sendCommand(QString(InstrumentCommands::ClearDataType) + DisplayQueries::Wave);
        const SessionInstrument *instrument = m_fixture.sessionInstrument.get();
        QTRY_VERIFY_WITH_TIMEOUT(instrument->dataSelection().has(DataSelection::Wave), SessionFixture::WaitMs);
        QSignalSpy frames(m_fixture.session.get(), &T830Object::sigFrameNumber);
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= 2, SessionFixture::WaitMs);
        // Showing the window refreshes from the frame the hub holds: the last one.
        QSignalSpy updated(m_wave.get(), &Wave::sigWaveDataUpdated);
        GglobalDataTable::instance()->addShownWindows(MW_WAVE);
        QCOMPARE(updated.count(), 1);
        const QByteArray sent = m_fixture.sessionInstrument->blockOfFrame(frames.last().at(0).toInt());
        QVERIFY(!sent.isEmpty());
        namespace L = WireLayout;
        const int copied = m_wave->numberOfWavePoints() * L::Wave::PointSize;
        const auto bytesOf = [](const void *start, int size) {
            return QByteArray(static_cast<const char *>(start), size);
        };
        for (int e = 0; e < GlobalData::ElementCount; ++e) {
            QCOMPARE(bytesOf(m_wave->voltageWave(e), copied), sent.mid(L::elementBlock(e, L::SubType::FirstWave), copied));
            QCOMPARE(bytesOf(m_wave->currentWave(e), copied), sent.mid(L::elementBlock(e, L::SubType::SecondWave), copied));
            QCOMPARE(bytesOf(&m_wave->waveHeader(e), L::Wave::HeaderSize),
                     sent.mid(L::elementBlock(e, L::SubType::WaveHeader), L::Wave::HeaderSize));
        }
        // The instrument's headers: 1080 points across, all valid, from 0 in steps of 1.
        QCOMPARE(m_wave->waveHeader(0).pointsPerWidth, DataBuilders::KnownWavePoints);
        QCOMPARE(m_wave->waveHeader(0).validPoints, DataBuilders::KnownWavePoints);
        QCOMPARE(m_wave->waveHeader(0).pointStep, 1);
        // Its ranges: 150 V and 5 A, doubled for the crest factor 3.
        QCOMPARE(m_wave->voltRangeValue(0), 2 * DataBuilders::KnownVoltageRange);
        QCOMPARE(m_wave->curRangeValue(0), 2 * DataBuilders::KnownCurrentRange);

        // Shown, the next frames arrive too.
        QTRY_VERIFY_WITH_TIMEOUT(updated.count() >= 2, SessionFixture::WaitMs);

        // Hidden, frames leave the waves alone and announce nothing.
        GglobalDataTable::instance()->setShownWindows(MW_NUMERIC);
        const QByteArray held = bytesOf(m_wave->voltageWave(0), copied);
        const int announced = updated.count();
        QSignalSpy later(m_fixture.session.get(), &T830Object::sigFrameNumber);
        QTRY_VERIFY_WITH_TIMEOUT(later.count() >= 2, SessionFixture::WaitMs);
        QCOMPARE(updated.count(), announced);
        QCOMPARE(bytesOf(m_wave->voltageWave(0), copied), held);
    }
};

QTEST_MAIN(WaveSessionTest)
#include "tst_wavesession.moc"
