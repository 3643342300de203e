// IEC measurement data through a session with the simulated instrument over
// loopback: the IEC measurements folded into each element's maximum and mean,
// the instrument's run, and the live values of the elements on screen.
#include "DeviceConnection.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataIecHarmonic.h"
#include "GglobalDataTable.h"
#include "IecMeasurementBuilder.h"
#include "InstrumentCommands.h"
#include "MeasureWindow.h"
#include "RangeWindow.h"
#include "SessionFixture.h"
#include "SimulatorPackets.h"
#include "SystemModelHost.h"
#include "TestSupport.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using DataBuilders::IecMeasurementBuilder;
using Iec = GcfgDataIecHarmonic;
// Zero-based index of the third entry in the iHarm arrays.
constexpr int Entry3 = 2;
// Elements 1 to 6 are present; 7 and 8 are not.
const QList<int> SixElements{0, 1, 2, 3, 4, 5};

// One element's values in an IEC measurement.
struct IecRecord
{
    quint32 count;
    float harmonic;
    float power;
};

// Lets the data rows expect "nan" as a plain string, since NaN compares unequal even to itself.
// Whole numbers come out short: 3.0f gives "3".
QString text(float value)
{
    return std::isnan(value) ? QStringLiteral("nan") : QString::number(double(value));
}

} // namespace

// Needed for QList<IecRecord> as a test data column. It stands outside the unnamed namespace
// because the macro specializes a Qt template, which must be done at global scope.
Q_DECLARE_METATYPE(IecRecord)

class IecDataTest : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order: the session fixture goes first and the environment
    // last, after the objects created on top of it.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<SystemModelHost> m_host;
    std::unique_ptr<RangeWindow> m_ranges;
    std::unique_ptr<Iec> m_iec;
    SessionFixture m_fixture;

    // Sends one IEC measurement over the link and waits until the session passed it on.
    bool deliver(const QByteArray &payload)
    {
        // The spy has to exist before the packet is sent, or a quick delivery could be missed. A
        // timeout gives false, which the callers check with QVERIFY.
        QSignalSpy passedOn(m_fixture.session.get(), &T830Object::updateIECMeasureData);
        m_fixture.instrument->sendPacket(
            SimulatorPackets::dataPacket(IecMeasurementBuilder::SubType, 0, payload));
        return passedOn.wait(SessionFixture::WaitMs);
    }

    bool waitForFrames(int count)
    {
        // Counts from the moment of the call: frames that came earlier do not help, so a caller
        // gets data sent or processed after its last change.
        QSignalSpy frames(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated);
        return QTest::qWaitFor([&frames, count] { return frames.count() >= count; }, SessionFixture::WaitMs);
    }

private slots:
    // Builds the whole bench once for all tests. The setup must be complete before the session
    // starts, and the session must deliver its first frame before the IEC data is asked for.
    void initTestCase()
    {
        SessionFixture::registerTypes();
        qRegisterMetaType<MEAUSRE_WINDOW>("MEAUSRE_WINDOW");
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_host.reset(new SystemModelHost);
        // Hands over a bare pointer while m_host keeps the ownership, so cleanupTestCase() has to
        // clear it before the host is destroyed.
        ConfigModelHost::setCurrent(m_host.get());
        DeviceConnection::setStateSource([] { return true; });
        m_ranges.reset(new RangeWindow);
        m_iec.reset(new Iec);

        SessionSetup setup;
        setup.elements = SixElements;
        // The run's records as the builders give them, for comparison: the
        // known pattern, not the bench.
        setup.bench = false;
        // Element 1 with the bench's live values; element 2 counts 42
        // harmonics and a spectrum of 1502 entries; element 3 counts none and
        // marks its spectrum invalid.
        setup.iecLive[0] = DataBuilders::knownIecLiveValues(0);
        DataBuilders::IecLiveValues tooMany = DataBuilders::knownIecLiveValues(1);
        // One more than the 41 harmonics of the normal elements. The rows of the live value test
        // expect such counts to be refused as 0, not cut down to the limit.
        tooMany.harmonicCount = tooMany.interHarmonicCount = tooMany.bandCount = 42;
        tooMany.spectrumCount = 1502;
        setup.iecLive[1] = tooMany;
        DataBuilders::IecLiveValues none = DataBuilders::knownIecLiveValues(2);
        none.harmonicCount = none.interHarmonicCount = none.bandCount = 0;
        none.spectrumValid = 0;
        setup.iecLive[2] = none;
        QVERIFY(m_fixture.start(setup));
        // Connected before deliver() creates its spy, and directly: slots run in the order of
        // connection, so the measurement is already folded when the spy notices the signal and
        // deliver() returns.
        connect(m_fixture.session.get(), &T830Object::updateIECMeasureData, m_iec.get(), &Iec::onUpdateIECMeasureData,
                Qt::DirectConnection);
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        // The live values come with the frames once the IEC display asks for them.
        QVERIFY(m_fixture.askForData(DisplayQueries::IecHarmonic));
        // The analyzer knows the six elements whose frames come; 7 and 8 are absent.
        DataBuilders::ConfigTableBuilder present;
        for (int element : SixElements) {
            present.element(element);
            present.board(element).voltageRangeCode = DataBuilders::KnownVoltageRangeIndex;
            present.board(element).currentRangeCode = DataBuilders::KnownCurrentRangeIndex;
        }
        GPowerAnalyzer::instance()->applyConfig(&present.table());
        // Bits 0 to 5 are set, one for each of the elements 1 to 6: 1+2+4+8+16+32 = 63 = 0x3F. The
        // tests with indexes 6 and 7 rely on those bits being clear.
        QCOMPARE(GPowerAnalyzer::instance()->elementMask(), 0x3Fu);
    }

    // Runs before every test function and data row and empties the collected maximum and mean;
    // otherwise the 3 of the first row would remain the maximum in the next one, which expects 1.
    void init() { m_iec->onsigSystemInit(); }

    void cleanupTestCase()
    {
        // The session stops first, so that no measurement can reach m_iec while it is being
        // deleted.
        m_fixture.stop();
        m_iec.reset();
        ConfigModelHost::setCurrent(nullptr);
        DeviceConnection::setStateSource(nullptr);
    }

    void measurementsFoldIntoMaximumAndMean_data()
    {
        QTest::addColumn<QList<IecRecord>>("records");
        QTest::addColumn<int>("element");
        // Maximum and mean of harmonic entry 2, the harmonic counts, and P's maximum.
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QString>("mean");
        QTest::addColumn<uint>("maximumCount");
        QTest::addColumn<uint>("meanCount");
        QTest::addColumn<QString>("maximumPower");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // The larger of 1 and 3 is 3 and their mean is (1 + 3) / 2 = 2; P's maximum is 20.
        QTest::newRow("1 and 3") << QList<IecRecord>{{41, 1.0f, 10}, {41, 3.0f, 20}} << 0 << "3" << "2" << 41u
                                 << 41u << "20";
        // The two results keep their own counts: the maximum stays at 41, while the mean ends with
        // the 40 of the second measurement.
        QTest::newRow("counts 41 and 40") << QList<IecRecord>{{41, 1.0f, 10}, {40, 1.0f, 10}} << 0 << "1" << "1"
                                          << 41u << 40u << "10";
        // With negative power the first value must be taken as it is. Compared with a starting 0,
        // neither -5 nor -3 would win and the maximum would wrongly be 0.
        QTest::newRow("P fed back") << QList<IecRecord>{{41, 1.0f, -5}, {41, 1.0f, -3}} << 0 << "1" << "1" << 41u
                                    << 41u << "-3";
        // Every ordering comparison with NaN is false, so the outcome depends on how the maximum
        // is compared. This row fixes that a NaN replaces the stored 1.
        QTest::newRow("NaN after a value") << QList<IecRecord>{{41, 1.0f, 10}, {41, nan, 10}} << 0 << "nan"
                                           << "nan" << 41u << 41u << "10";
        // The maximum recovers, as 2 replaces the stored NaN, but the mean does not: a sum that
        // contains NaN stays NaN.
        QTest::newRow("a value after NaN") << QList<IecRecord>{{41, nan, 10}, {41, 2.0f, 10}} << 0 << "2" << "nan"
                                           << 41u << 41u << "10";
        // 42 is above the accepted 41, so the element is left out completely: even the 5 and the
        // power of 10 leave no trace.
        QTest::newRow("count 42 skipped") << QList<IecRecord>{{42, 5.0f, 10}} << 3 << "0" << "0" << 0u << 0u << "0";
        QTest::newRow("count 0 skipped") << QList<IecRecord>{{0, 5.0f, 10}} << 0 << "0" << "0" << 0u << 0u << "0";
        // The count is valid here; index 6 is skipped because its bit is not in the element mask
        // 0x3F.
        QTest::newRow("absent element 7") << QList<IecRecord>{{41, 5.0f, 10}} << 6 << "0" << "0" << 0u << 0u << "0";
    }
    void measurementsFoldIntoMaximumAndMean()
    {
        QFETCH(QList<IecRecord>, records);
        QFETCH(int, element);
        for (const IecRecord &record : records) {
            // A new builder for each record, so nothing set for the previous measurement carries
            // over.
            IecMeasurementBuilder measurement;
            measurement.harmonicCount(element, record.count)
                .currentHarmonic(element, Entry3, record.harmonic)
                .value(element, IecMeasurementBuilder::PAt, record.power);
            // Element 5 folds beside it every time.
            measurement.harmonicCount(4, 41).currentHarmonic(4, Entry3, 0.5f);
            QVERIFY(deliver(measurement.payload()));
        }
        // The second argument selects the result: 0 for the maximum, 1 for the mean.
        const IEC_ELEMENT_DATA maximum = m_iec->getMeasureData(element, 0);
        const IEC_ELEMENT_DATA mean = m_iec->getMeasureData(element, 1);
        // QTEST compares with the column of that name in the current row, which is why these
        // columns have no QFETCH.
        QTEST(text(maximum.iHarm[Entry3]), "maximum");
        QTEST(text(mean.iHarm[Entry3]), "mean");
        QTEST(uint(maximum.harmonicCount), "maximumCount");
        QTEST(uint(mean.harmonicCount), "meanCount");
        QTEST(text(maximum.p), "maximumPower");
        // Shows that skipping the tested element does not discard the rest of the measurement. The
        // value is 0.5 each time, so its mean is 0.5 however many records the row has.
        QCOMPARE(m_iec->getMeasureData(4, 1).iHarm[Entry3], 0.5f);
        QCOMPARE(m_iec->getMeasureData(4, 1).harmonicCount, 41u);
        // A count of 0 means nothing was folded, and the texts then show dashes in place of a zero
        // that could pass for a measured value.
        if (maximum.harmonicCount == 0) {
            QCOMPARE(m_iec->harmonicValueText(element, Entry3, 0), QStringLiteral("------"));
            QCOMPARE(m_iec->judgementText(element, Entry3, 1), QStringLiteral("------"));
        }
    }

    // A payload shorter than a measurement is not read at all.
    void shortMeasurementIsIgnored()
    {
        IecMeasurementBuilder measurement;
        measurement.harmonicCount(0, 41).currentHarmonic(0, Entry3, 1.0f);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("IEC measurement of 8000 bytes ignored"));
        // Delivery still succeeds, because the session passes the short payload on; the length is
        // checked by the receiver, which announces it with the warning.
        QVERIFY(deliver(measurement.payload().left(8000)));
        QCOMPARE(m_iec->getMeasureData(0, 0).harmonicCount, 0u);
    }

    // The instrument sends its measurements from the start of a run to its stop.
    void instrumentRunFeedsTheMeasurement()
    {
        m_iec->setMeasureState(Iec::IEC_MEASURE_START);
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.sessionInstrument->iec().measurementsSent() >= 2, SessionFixture::WaitMs);
        // Waited for separately, since the instrument's counter can run ahead of what has arrived
        // and been folded.
        QTRY_VERIFY_WITH_TIMEOUT(m_iec->getMeasureData(5, 0).harmonicCount == 41u, SessionFixture::WaitMs);
        const IEC_ELEMENT_DATA maximum = m_iec->getMeasureData(0, 0);
        QCOMPARE(maximum.freq, 50.0f);
        // Not an equality: the maximum covers several measurements and may lie above the base
        // value of the test pattern.
        QVERIFY(maximum.iHarm[Entry3] >= DataBuilders::iecTestHarmonic(Entry3, 0));
        QCOMPARE(m_iec->getMeasureData(6, 0).harmonicCount, 0u);

        m_iec->setMeasureState(Iec::IEC_MEASURE_STOP);
        // The stop has to reach the instrument before the counter is read, or a last measurement
        // could still raise it.
        QTRY_VERIFY_WITH_TIMEOUT(!m_fixture.sessionInstrument->iec().isRunning(), SessionFixture::WaitMs);
        const int sent = m_fixture.sessionInstrument->iec().measurementsSent();
        // Two more frames give a running instrument time to send again; the unchanged counter then
        // proves that it stopped.
        QVERIFY(waitForFrames(2));
        QCOMPARE(m_fixture.sessionInstrument->iec().measurementsSent(), sent);
    }

    // The live values by standard and display format, from the frames.
    void liveValuesFollowStandardAndFormat_data()
    {
        QTest::addColumn<int>("standard");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("listElement");
        QTest::addColumn<int>("spectrumElement");
        // Counts of harmonics, interharmonics, bands and spectrum entries.
        QTest::addColumn<QList<uint>>("counts");
        QTest::addColumn<bool>("stateValues");
        // Under the IEC standard the harmonics alone are counted, whatever the format; the format
        // decides whether the state values are filled, which holds for "all" and "state".
        QTest::newRow("IEC, all") << 1 << 0 << 0 << 0 << QList<uint>{41, 0, 0, 0} << true;
        QTest::newRow("IEC, graph") << 1 << 1 << 0 << 0 << QList<uint>{41, 0, 0, 0} << false;
        QTest::newRow("IEC, list") << 1 << 2 << 0 << 0 << QList<uint>{41, 0, 0, 0} << false;
        QTest::newRow("IEC, state") << 1 << 3 << 0 << 0 << QList<uint>{41, 0, 0, 0} << true;
        // Index 7 is element 8, which is absent, so even the harmonics count is 0.
        QTest::newRow("IEC, absent element") << 1 << 0 << 7 << 0 << QList<uint>{0, 0, 0, 0} << false;
        // Without a standard the format selects the parts: "all" gives everything, "graph" the
        // spectrum, "list" the three lists, and "state" the harmonics with the state values.
        QTest::newRow("none, all") << 0 << 0 << 0 << 0 << QList<uint>{41, 41, 40, 101} << true;
        QTest::newRow("none, graph") << 0 << 1 << 0 << 0 << QList<uint>{0, 0, 0, 101} << false;
        QTest::newRow("none, list") << 0 << 2 << 0 << 0 << QList<uint>{41, 41, 40, 0} << false;
        QTest::newRow("none, state") << 0 << 3 << 0 << 0 << QList<uint>{41, 0, 0, 0} << true;
        // Element 2 carries the oversized counts from initTestCase(). They empty the lists and the
        // spectrum but leave the state values alone.
        QTest::newRow("counts 42, spectrum 1502") << 0 << 0 << 1 << 1 << QList<uint>{0, 0, 0, 0} << true;
        QTest::newRow("counts 0, spectrum invalid") << 0 << 0 << 2 << 2 << QList<uint>{0, 0, 0, 0} << true;
    }
    void liveValuesFollowStandardAndFormat()
    {
        QFETCH(int, standard);
        QFETCH(int, format);
        QFETCH(int, listElement);
        QFETCH(int, spectrumElement);
        QFETCH(QList<uint>, counts);
        QFETCH(bool, stateValues);
        m_iec->setIECMode(standard);
        m_iec->setShowMode(unsigned(format));
        m_iec->setChannelUINumber(unsigned(listElement));
        m_iec->setChannelPQNumber(unsigned(spectrumElement));
        // The frame must come after the four settings; slotDataUpdate() is then called directly,
        // so the values are known to be read with them.
        QVERIFY(waitForFrames(1));
        m_iec->slotDataUpdate();

        const Iec::LiveValues &live = m_iec->liveValues();
        QCOMPARE((QList<uint>{live.harmonicCount, live.interHarmonicCount, live.bandCount, live.spectrumCount}),
                 counts);
        // Recomputed from the same builder the setup used. Elements 2 and 3 had only their counts
        // and validity changed there, so their state values can still be compared.
        const DataBuilders::IecLiveValues sent = DataBuilders::knownIecLiveValues(listElement);
        if (live.harmonicCount) {
            QCOMPARE(live.iHarmonics[3], sent.iHarmonics[3]);
            QCOMPARE(live.uHarmonics[1], sent.uHarmonics[1]);
        }
        if (live.bandCount) {
            // Index 39 is the last of 40 bands and index 40 the last of 41 interharmonics, so a
            // copy that ends one entry early is noticed.
            QCOMPARE(live.iBands[39], sent.iBands[39]);
            QCOMPARE(live.uInterHarmonics[40], sent.uInterHarmonics[40]);
        }
        // For index 7 nothing was sent, so 0 is expected even though the builder would give a
        // value for it.
        QCOMPARE(live.stateValues[6], stateValues && listElement < 6 ? sent.stateValues[6] : 0.0f);
        if (live.spectrumCount) {
            QCOMPARE(m_iec->spectrumP()[100], double(sent.spectrum[100].first));
            // Entry 100, the last of 101, is also the largest P of the pattern, so the maximum is
            // right only if the search reaches the end.
            QCOMPARE(live.spectrumPMax, sent.spectrum[100].first);
            QCOMPARE(live.spectrumQMax, 0.0f);
        } else {
            // The entry has to be cleared as well as the count, or the spectrum of an earlier row
            // would remain visible.
            QCOMPARE(m_iec->spectrumP()[100], 0.0);
            QCOMPARE(live.spectrumPMax, 0.0f);
        }
        // Holds in every row, also where all counts are 0: it does not depend on the selected
        // element having values.
        QCOMPARE(m_iec->hasIECData(), true);
    }
};

QTEST_MAIN(IecDataTest)
#include "tst_iecdata.moc"
