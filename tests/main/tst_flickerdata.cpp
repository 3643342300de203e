// Flicker results in the flicker model: the data packets the simulated
// instrument sends over loopback through a session, and the per-frame update
// from the analyzer's element objects.
#include "DeviceConnection.h"
#include "GcfgDataFlicker.h"
#include "GglobalDataTable.h"
#include "InstrumentCommands.h"
#include "SessionFixture.h"
#include "TestSupport.h"

#include <cstring>
#include <numeric>

namespace {

using Flicker = GcfgDataFlicker;

// The settings file the instrument sends: elements 1 to 3 measured.
const QByteArray FlickerSettings = "[SYS]\nUPDATERATE=500\n[GUI]\nFlicker\\FlickerElemDisplay=7\n";

// Copies the bytes, so the result stays valid after the source variable is gone.
QByteArray bytesOf(const void *data, int size)
{
    return QByteArray(static_cast<const char *>(data), size);
}

// Each record is three 32-bit numbers, 12 bytes: the period count, the packet number and the
// completed flag. In the tests, {4, 11, 1} leads to current period 4, packet number 11 and a
// completed element.
QByteArray countRecords(const QList<std::array<quint32, 3>> &records)
{
    QByteArray payload;
    for (const auto &record : records)
        payload += bytesOf(record.data(), int(sizeof record));
    return payload;
}

// Each sample is one higher than the one before. A value therefore tells its own position in the
// payload, and a chunk that lands in the wrong place is noticed.
QByteArray floatRun(int count, float first)
{
    QVector<float> samples(count);
    std::iota(samples.begin(), samples.end(), first);
    return bytesOf(samples.constData(), count * int(sizeof(float)));
}

// Record k carries k in three fields: the third one has period number 2, 102 CPF points and a Un
// of 222. A check can thus tell which record a value came from.
QByteArray periodRecords(int count)
{
    QByteArray payload;
    for (int k = 0; k < count; ++k) {
        FLICKER_RECORD_TYPE record = {};
        record.periodNumber = k;
        record.cpfPointCount = 100 + k;
        record.un = 220.0f + float(k);
        payload += bytesOf(&record, int(sizeof record));
    }
    return payload;
}

// A packet as the session hands it on: header, then payload.
QByteArray packetOf(qint32 subType, const QByteArray &payload)
{
    // The length covers the payload alone, without the header. An empty payload gives length 0,
    // which the model is expected to reject.
    PACKET_DATA_S header = {};
    header.magic = PacketFormat::Magic;
    header.type = PacketFormat::DataPacket;
    header.subType = subType;
    header.length = quint32(payload.size());
    return bytesOf(&header, int(sizeof header)) + payload;
}

// A reference into the live analyzer, where slotDataUpdate() picks up its input. All tests share
// these records, so a test that fills one sets it back to {} before it ends.
FLICKER_RECORD_TYPE &frameRecord(int element)
{
    return GPowerAnalyzer::instance()->elementObject(element)->data.flicker;
}

// Start of a block of FlickerIfsBlockSamples floats. A test fills the whole block, and the
// record's ifsFlag tells the model to take it.
float *frameIfsBlock(int element)
{
    return GPowerAnalyzer::instance()->elementObject(element)->data.ifsBlock;
}

void setPresentElements(quint32 elementMask)
{
    // Static, so the table is still there after the return; it is zeroed on each call so that no
    // bit of an earlier mask remains. Bit n stands for element index n: 0x05 means elements 0 and
    // 2.
    static CONFIG_TABLE_TYPE table;
    table = {};
    table.header.elementMask = elementMask;
    GPowerAnalyzer::instance()->applyConfig(&table);
}

} // namespace

// Feeds one model in two ways. deliver() sends a packet from the simulated instrument through the
// real session, while the per-frame tests write into the analyzer's records and call
// slotDataUpdate() themselves. The model, session and settings are shared, so init() stores the
// settings again and reloads before each data row, and tests that change the measuring mode or the
// records undo it at their end.
class FlickerDataTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    SessionFixture m_fixture;
    std::unique_ptr<Flicker> m_flicker;
    int m_infoRedraws = 0;

    Settings *settings() { return m_env->settings(); }

    // The instrument sends one flicker packet; true once the session handed it on.
    bool deliver(qint32 subType, const QByteArray &payload)
    {
        // The spy must be listening before the packet is sent, or the signal could pass unnoticed.
        // False means that nothing was handed on within WaitMs.
        QSignalSpy passedOn(m_fixture.session.get(), &T830Object::updateFlicker);
        m_fixture.sessionInstrument->sendFlickerPacket(subType, payload);
        return passedOn.wait(SessionFixture::WaitMs);
    }

    // A fresh load from the instrument's settings file, then elements 1 to 3
    // measured and Initializing.
    void loadAndInitialize(quint32 present = 0x07)
    {
        // The present elements are set before the load, so that the model initializes with them in
        // place. The default 0x07 is elements 0 to 2.
        setPresentElements(present);
        m_flicker->cfgDataInit();
        m_flicker->setOperate(Flicker::OperateInitialize);
    }

    // The frames that follow a run with every measured element running.
    void run() { m_flicker->setOperate(Flicker::OperateStart); }

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        // Reports a live connection for as long as the tests run; cleanupTestCase() removes the
        // source again.
        DeviceConnection::setStateSource([] { return true; });
        m_flicker.reset(new Flicker);
        // Counts the redraws the model asks for, in place of a real information display.
        m_flicker->setInfoDisplayUpdater([this] { ++m_infoRedraws; });

        SessionSetup setup;
        setup.settingsFile = FlickerSettings;
        QVERIFY(m_fixture.start(setup));
        T830Object *session = m_fixture.session.get();
        // Connected between start(), which provides the session, and the first connection, so a
        // reload request sent while connecting already reaches the model. Naming the model as
        // context ends the connection when the model is destroyed.
        connect(session, &T830Object::sigReloadConfigurationModels, m_flicker.get(), [this] {
            m_flicker->cfgDataInit();
        });
        connect(session, &T830Object::updateFlicker, m_flicker.get(), &Flicker::onRecevicePackets);
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        // The frames of the session are not what the per-frame tests feed.
        GglobalDataTable::instance()->setShownWindows(0);
    }

    void init()
    {
        m_infoRedraws = 0;
        // What earlier tests stored goes back to the instrument's settings.
        settings()->setValue(QString::fromLatin1(FlickerKeys::ElementsMeasured), 7);
        // The stored keys are reset one by one before loadAndInitialize(), because the load works
        // with what is in the settings at that moment.
        settings()->setValue(QString::fromLatin1(FlickerKeys::ElementDisplayed), 0);
        settings()->setValue(QString::fromLatin1(FlickerKeys::MeasureMode), 0);
        settings()->setValue(QString::fromLatin1(FlickerKeys::MoveMode), false);
        settings()->setValue(QString::fromLatin1(FlickerKeys::MoveIndex), 0);
        loadAndInitialize();
        // Mask 7 has three bits set, hence three measured elements. Many sizes below rest on this
        // number.
        QCOMPARE(m_flicker->measuredCount(), 3);
    }

    void cleanupTestCase()
    {
        // Commands still on their way reach the instrument before the link goes.
        ConnectManager::instance()->sendCommand(QStringLiteral("*CLS\n"));
        // Waits until the instrument has seen the marker command. Since it was sent last, the
        // commands before it are through as well, and the link can be closed.
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.instrument->commands().contains(QStringLiteral("*CLS")),
                                 SessionFixture::WaitMs);
        // The session stops before the model is deleted, so no packet can arrive for a model that
        // is gone.
        m_fixture.stop();
        m_flicker.reset();
        DeviceConnection::setStateSource(nullptr);
    }

    // --- Packets -----------------------------------------------------------

    void cpfChunksGoToTheCurrentPeriodOfPresentElements()
    {
        // Five periods make slot 4 the current one, as slots count from 0. This is why cpfData()
        // is read with index 4 below.
        QVERIFY(deliver(Flicker::CountSubType, countRecords({{5, 1, 0}})));
        setPresentElements(0x05);
        // 6000 floats are 24000 bytes, three chunks of 8000. With only elements 0 and 2 present,
        // element 0 takes the first chunk and element 2 the second, not the third.
        const QByteArray payload = floatRun(6000, 1.0f);
        QCOMPARE(payload.size(), 24000);
        QVERIFY(deliver(Flicker::CpfSubType, payload));
        QCOMPARE(bytesOf(m_flicker->cpfData(0, 4), 8000), payload.mid(0, 8000));
        QCOMPARE(bytesOf(m_flicker->cpfData(2, 4), 8000), payload.mid(8000, 8000));
        // The absent element took no chunk and the rest of each slot is untouched.
        QCOMPARE(bytesOf(m_flicker->cpfData(1, 4), 8000), QByteArray(8000, '\0'));
        QCOMPARE(bytesOf(m_flicker->cpfData(0, 4) + 8000, 4000), QByteArray(4000, '\0'));
    }

    void cpfChunksOfACompletedMeasurementFollowTheShownGraphs()
    {
        m_flicker->setElmDisplayed(2);
        QVERIFY(deliver(Flicker::CountSubType, countRecords({{4, 1, 1}})));
        QVERIFY(m_flicker->measureCompleted());
        m_flicker->setCPFDisplayedAll(false);
        // Both graphs ask for the same element and period, and the request map must hold that pair
        // once.
        for (int graph : {0, 1}) {
            m_flicker->setCPFDisplayed(graph, true);
            m_flicker->setCPFElement(graph, 3);
            m_flicker->setCPFPeriod(graph, 2);
        }
        QCOMPARE(m_flicker->cpfRequestMap(), (QMap<int, QList<int>>{{3, {2}}}));
        // 75 floats are 300 bytes, and a third of them, 100, belongs to the one requested curve.
        // Element 3 is not among the present elements 0 to 2, so only the graphs' request can have
        // led the chunk there. Period 2 is stored in slot 1.
        const QByteArray payload = floatRun(75, 10.0f);
        QVERIFY(deliver(Flicker::CpfSubType, payload));
        QCOMPARE(bytesOf(m_flicker->cpfData(3, 1), 100), payload.left(100));
        QCOMPARE(bytesOf(m_flicker->cpfData(3, 1) + 100, 100), QByteArray(100, '\0'));
    }

    void ifsSamplesReplaceOrAppend_data()
    {
        QTest::addColumn<quint32>("measured");
        QTest::addColumn<int>("samplesEach");
        QTest::addColumn<bool>("appended");
        // 15000 samples shared by two elements give 7500 each, and shared by four 3750 each. In
        // the second row the ten earlier samples stay in front, for 3760 in all.
        QTest::newRow("two elements: 7500 each, replaced") << 0x03u << 7500 << false;
        QTest::newRow("four elements: 3750 each, appended") << 0x0Fu << 3750 << true;
    }
    void ifsSamplesReplaceOrAppend()
    {
        QFETCH(quint32, measured);
        QFETCH(int, samplesEach);
        QFETCH(bool, appended);
        loadAndInitialize(0x0F);
        settings()->setValue(QString::fromLatin1(FlickerKeys::ElementsMeasured), measured);
        // Earlier samples of element 1: ten of them.
        QVERIFY(deliver(Flicker::IfsSubType, floatRun(10 * qPopulationCount(measured), -10.0f)));
        // Marks a request as open; the next IFS packet must close it. The samples delivered just
        // before came without any request.
        m_flicker->onStartRequestIFSData();
        QVERIFY(m_flicker->isRequestingIfsData());

        const QByteArray payload = floatRun(15000, 0.0f);
        QCOMPARE(payload.size(), 60000);
        QVERIFY(deliver(Flicker::IfsSubType, payload));
        QVERIFY(!m_flicker->isRequestingIfsData());
        const std::vector<float> &first = m_flicker->ifsData(0);
        const std::vector<float> &second = m_flicker->ifsData(1);
        QCOMPARE(int(first.size()), appended ? 10 + samplesEach : samplesEach);
        // The payload holds one run per element, not interleaved samples. With 7500 each, element
        // 0 ends at 7499 and element 1 at 14999.
        QCOMPARE(first.back(), float(samplesEach - 1));
        QCOMPARE(second.back(), float(2 * samplesEach - 1));
        QCOMPARE(first.front(), appended ? -10.0f : 0.0f);
    }

    void countPacketsAfterALoad()
    {
        QSignalSpy cpfPeriod(m_flicker.get(), &Flicker::sigUpdateCPFPeriod);
        QSignalSpy moveTo(m_flicker.get(), &Flicker::sigUpdateMoveTo);
        // Two records in one packet: the later one decides, so every element ends at period 4 and
        // packet number 11. The dmax count is expected to be 24 although only four periods are
        // reported, since the record is marked completed.
        QVERIFY(deliver(Flicker::CountSubType, countRecords({{3, 10, 0}, {4, 11, 1}})));
        for (int e : {0, 1, 2}) {
            QCOMPARE(m_flicker->currentPeriod(e), 4);
            QCOMPARE(m_flicker->dmaxValueCount(e), 24);
            QCOMPARE(m_flicker->packetNumber(e), 11);
        }
        QVERIFY(m_flicker->isCompleted(0));
        QVERIFY(m_flicker->isDmaxFinished24());
        QCOMPARE(m_infoRedraws, 1);
        // The first count packet after a load redraws the information display but does not
        // announce a CPF period.
        QVERIFY(cpfPeriod.isEmpty());

        // The second packet sets the packet number back to 0 and announces the period and the move
        // target with true. Packets after it send false, and the redraw count stays at 1.
        QVERIFY(deliver(Flicker::CountSubType, countRecords({{4, 12, 1}})));
        QCOMPARE(m_flicker->packetNumber(0), 0);
        QCOMPARE(cpfPeriod.count(), 1);
        QCOMPARE(cpfPeriod.at(0).at(0).toBool(), true);
        QCOMPARE(moveTo.at(0).at(0).toBool(), true);

        QVERIFY(deliver(Flicker::CountSubType, countRecords({{4, 13, 1}})));
        QCOMPARE(cpfPeriod.count(), 2);
        QCOMPARE(cpfPeriod.at(1).at(0).toBool(), false);
        QCOMPARE(moveTo.at(1).at(0).toBool(), false);
        QCOMPARE(m_infoRedraws, 1);
    }

    void periodTablesOfTheDisplayedElement_data()
    {
        QTest::addColumn<int>("subType");
        QTest::addColumn<bool>("announced");
        QTest::newRow("42: stored and announced") << int(Flicker::PeriodTableSubType) << true;
        QTest::newRow("43: stored silently") << int(Flicker::PeriodTableUpdateSubType) << false;
    }
    void periodTablesOfTheDisplayedElement()
    {
        QFETCH(int, subType);
        QFETCH(bool, announced);
        m_flicker->setElmDisplayed(1);
        // Two finished periods. This decides further down which slots receive a point count.
        QVERIFY(deliver(Flicker::CountSubType, countRecords({{2, 1, 0}})));
        QSignalSpy updated(m_flicker.get(), &Flicker::sigPckDataUpdate);
        // The 40 trailing bytes are too few for a record. They must be ignored, which is why index
        // 3 stays empty.
        QVERIFY(deliver(subType, periodRecords(3) + QByteArray(40, '\x7f')));
        for (int k = 0; k < 3; ++k) {
            const FLICKER_RECORD_TYPE *record = m_flicker->periodRecord(1, k);
            QVERIFY(record);
            QCOMPARE(record->periodNumber, k);
        }
        QVERIFY(!m_flicker->periodRecord(1, 3));
        // The table goes to the displayed element alone; element 0 gets no records.
        QVERIFY(!m_flicker->periodRecord(0, 0));
        // The finished periods of every measured element take the last record's point count.
        QCOMPARE(m_flicker->cpfPointCount(0, 1), 102);
        QCOMPARE(m_flicker->cpfPointCount(2, 0), 102);
        // Only slots 0 and 1 belong to the two finished periods, so slot 2 keeps a point count of
        // 0.
        QCOMPARE(m_flicker->cpfPointCount(2, 2), 0);
        QCOMPARE(updated.count(), announced ? 1 : 0);
        // When announced, Un is that of the last record, 220 + 2. Otherwise it keeps its value of
        // 230 from before the packet.
        QCOMPARE(m_flicker->getElementUn(1), announced ? 222.0 : 230.0);
    }

    void otherSubTypesAndEmptyPayloadsAreDropped()
    {
        QSignalSpy updated(m_flicker.get(), &Flicker::sigPckDataUpdate);
        // Handed straight to the slot, without the session. The byte array must live until the
        // call returns, because the cast pointer refers to its memory.
        QByteArray other = packetOf(46, periodRecords(1));
        m_flicker->onRecevicePackets(reinterpret_cast<PACKET_DATA_S *>(other.data()));
        QVERIFY(!m_flicker->periodRecord(0, 0));
        // Must be set before the call that warns. Qt Test also fails the test if the expected
        // warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("flicker data length error :\\s+0"));
        QByteArray empty = packetOf(Flicker::PeriodTableSubType, QByteArray());
        m_flicker->onRecevicePackets(reinterpret_cast<PACKET_DATA_S *>(empty.data()));
        QVERIFY(updated.isEmpty());
    }

    void instrumentFramesAndIfsAnswerReachTheModel()
    {
        // Kept so that the last line can restore it; the fixture and its instrument serve the
        // other tests too.
        const SessionSetup original = m_fixture.sessionInstrument->setup();
        SessionSetup setup = original;
        FLICKER_RECORD_TYPE running = {};
        running.runState = Flicker::StateRunning;
        running.periodNumber = 2;
        running.un = 225.5f;
        running.ifsFlag = 1;
        setup.flickerRecords[0] = DataBuilders::bytesOf(running);
        // A constant block of 4.0, which tells frame samples from those of the answer: element 0's
        // share of that runs from 0 to 99.
        setup.ifsBlocks[0] = QVector<float>(GlobalData::FlickerIfsBlockSamples, 4.0f);
        // 100 samples for each of the three measured elements.
        setup.ifsAnswer = floatRun(300, 0.0f);
        m_fixture.sessionInstrument->setSetup(setup);

        // No deliver() here: the request itself travels to the instrument, and its answer closes
        // it.
        m_flicker->onStartRequestIFSData();
        QTRY_VERIFY_WITH_TIMEOUT(!m_flicker->isRequestingIfsData(), SessionFixture::WaitMs);
        QCOMPARE(int(m_flicker->ifsData(0).size()), 100);
        // 300 samples over three elements put 200 to 299 into element 2.
        QCOMPARE(m_flicker->ifsData(2).back(), 299.0f);

        // Shown, the window asks for its data; its frames bring the displayed
        // element's state and, once running, its IFS blocks.
        ConnectManager::instance()->sendCommand(QString(InstrumentCommands::ClearDataType) + DisplayQueries::Flicker);
        GglobalDataTable::instance()->setShownWindows(MW_FLICKER);
        QTRY_COMPARE_WITH_TIMEOUT(m_flicker->getMeasureStatus(), int(Flicker::StateRunning), SessionFixture::WaitMs);
        // The block is added behind the 100 answered samples. At least one block is asked for, not
        // exactly one, because several frames may arrive while waiting.
        QTRY_VERIFY_WITH_TIMEOUT(m_flicker->ifsData(0).size() >= 100u + GlobalData::FlickerIfsBlockSamples,
                                 SessionFixture::WaitMs);
        // The flicker window is taken off the shown ones before the remaining values are compared.
        GglobalDataTable::instance()->setShownWindows(0);
        QCOMPARE(m_flicker->ifsData(0).back(), 4.0f);
        QCOMPARE(m_flicker->getElementUn(0), 225.5);
        QCOMPARE(m_flicker->currentPeriod(0), 2);
        m_fixture.sessionInstrument->setSetup(original);
    }

    // --- IFS store bound ---------------------------------------------------

    void ifsStoreKeepsTheNewestSamples()
    {
        settings()->setValue(QString::fromLatin1(FlickerKeys::ElementsMeasured), 0x03u);
        // A reference to the model's own store, so it follows each packet and frame without being
        // fetched again.
        const std::vector<float> &store = m_flicker->ifsData(0);
        float next = 0.0f;
        for (int packet = 0; packet < 3; ++packet) {
            // Both measured elements get the same run of 3750, so element 0 sees one unbroken
            // count across the packets: 0 to 3749, then 3750 to 7499, then 7500 to 11249.
            QVERIFY(deliver(Flicker::IfsSubType, floatRun(3750, next) + floatRun(3750, next)));
            next += 3750.0f;
            QVERIFY(int(store.size()) <= Flicker::IfsSampleCapacity);
        }
        QCOMPARE(int(store.size()), Flicker::IfsSampleCapacity);
        // After three packets next is 11250. The store keeps 3750 to 11249, so the oldest 3750
        // samples have been dropped.
        QCOMPARE(store.front(), next - 7500.0f);
        QCOMPARE(store.back(), next - 1.0f);

        // Then the frames bring blocks of their own.
        run();
        frameRecord(0).ifsFlag = 1;
        // The vector must not grow its memory while samples slide through; a change of capacity()
        // would mean it was reallocated.
        const std::size_t capacity = store.capacity();
        for (int frame = 0; frame < 7; ++frame) {
            // The blocks go on counting where the packets stopped. The check that neighbours
            // differ by 1 therefore also covers the seam between packet and frame samples.
            std::iota(frameIfsBlock(0), frameIfsBlock(0) + GlobalData::FlickerIfsBlockSamples, next);
            next += GlobalData::FlickerIfsBlockSamples;
            m_flicker->slotDataUpdate();
            QCOMPARE(int(store.size()), Flicker::IfsSampleCapacity);
            QCOMPARE(store.capacity(), capacity);
            for (std::size_t i = 1; i < store.size(); ++i)
                QCOMPARE(store[i], store[i - 1] + 1.0f);
            QCOMPARE(store.back(), next - 1.0f);
        }
        frameRecord(0) = {};
    }

    // --- Per frame -----------------------------------------------------------

    void runningElementStoresItsFinishedPeriod()
    {
        run();
        FLICKER_RECORD_TYPE &record = frameRecord(1);
        // A finished period 3 is stored under its own number, and the element moves on to period
        // 4.
        record.periodNumber = 3;
        record.periodFinished = 1;
        record.dc = 1.5f;
        m_flicker->slotDataUpdate();
        const FLICKER_RECORD_TYPE *stored = m_flicker->periodRecord(1, 3);
        QVERIFY(stored);
        QCOMPARE(stored->dc, 1.5f);
        QVERIFY(m_flicker->isPeriodDone(1, 3));
        QCOMPARE(m_flicker->currentPeriod(1), 4);
        record = {};
    }

    void displayedElementFollowsItsUn()
    {
        run();
        QSignalSpy updated(m_flicker.get(), &Flicker::sigPckDataUpdate);
        // Both values are exact in float and double, so they can be compared after the conversion.
        for (float un : {229.5f, 231.0f}) {
            frameRecord(0).un = un;
            frameRecord(0).periodNumber = 2;
            m_flicker->slotDataUpdate();
            QCOMPARE(m_flicker->getElementUn(0), double(un));
        }
        // periodFinished is not set, so Un is updated and announced on each frame, but no period
        // record is stored.
        QVERIFY(!m_flicker->periodRecord(0, 2));
        QCOMPARE(updated.count(), 2);
        frameRecord(0) = {};
    }

    void ifsBlocksSlideOverFiveBlocks()
    {
        run();
        frameRecord(2).ifsFlag = 1;
        const std::vector<float> &store = m_flicker->ifsData(2);
        // The block number is the sample value, so the ends of the store name the blocks it holds.
        // The sixth block pushes out the first, leaving 2 to 6.
        for (int block = 1; block <= 6; ++block) {
            std::fill(frameIfsBlock(2), frameIfsBlock(2) + GlobalData::FlickerIfsBlockSamples, float(block));
            m_flicker->slotDataUpdate();
            QCOMPARE(int(store.size()), std::min(block, 5) * GlobalData::FlickerIfsBlockSamples);
        }
        QCOMPARE(store.front(), 2.0f);
        QCOMPARE(store.back(), 6.0f);
        frameRecord(2) = {};
    }

    void dmaxModeOverTwentyFourPeriods()
    {
        m_flicker->setMeasureMode(Flicker::DmaxMode);
        settings()->setValue(QString::fromLatin1(FlickerKeys::ElementsMeasured), 0x01u);
        // Loads again after the mode and the mask have changed, so the run starts with one
        // measured element.
        loadAndInitialize();
        QCOMPARE(m_flicker->measuredCount(), 1);
        run();
        QSignalSpy finished(m_flicker.get(), &Flicker::sigDmaxFinished24);
        double sum = 0.0;
        FLICKER_RECORD_TYPE &record = frameRecord(0);
        for (int period = 0; period < Flicker::DmaxPeriodCount; ++period) {
            record = {};
            record.periodNumber = period;
            record.periodFinished = 1;
            // Steps of 0.25 are exact in float, so no rounding enters the sum. It runs from 0.5 to
            // 6.25, adds up to 81 and has a mean of 3.375.
            record.dmax = 0.5f + 0.25f * float(period);
            record.pst = 1.0f;
            sum += double(record.dmax);
            m_flicker->slotDataUpdate();
        }
        QCOMPARE(m_flicker->currentPeriod(0), 24);
        QCOMPARE(m_flicker->dmaxValueCount(0), 24);
        QVERIFY(m_flicker->isCompleted(0));
        QVERIFY(m_flicker->isDmaxFinished24());
        // One signal for the whole run, not one for each period.
        QCOMPARE(finished.count(), 1);
        // The settings keys number the graphs from 1. Each graph is set to period 24 when the run
        // finishes.
        for (int graph = 1; graph <= Flicker::CpfGraphCount; ++graph)
            QCOMPARE(settings()->value(QString::fromLatin1(FlickerKeys::FlickerCpfPeriodFormat).arg(graph)).toInt(), 24);
        QCOMPARE(m_flicker->getDmaxMeanValue(0), sum / 24);
        QCOMPARE(m_flicker->getDmaxAverage(0, Flicker::TargetPst), 1.0);
        record = {};
        m_flicker->setMeasureMode(Flicker::FlickerMode);
    }

    void moveModeReplacesOnePeriod()
    {
        m_flicker->setMeasureMode(Flicker::DmaxMode);
        loadAndInitialize();
        run();
        for (int e = 0; e < 3; ++e) {
            frameRecord(e) = {};
            frameRecord(e).periodFinished = 1;
            frameRecord(e).dmax = 2.0f;
        }
        // Six finished periods for each of three elements, all with a dmax of 2.0, give the even
        // base against which one replaced value stands out.
        for (int period = 0; period < 6; ++period) {
            for (int e = 0; e < 3; ++e)
                frameRecord(e).periodNumber = period;
            m_flicker->slotDataUpdate();
        }
        QCOMPARE(m_flicker->dmaxValueCount(1), 6);
        // The move index counts from 1, so 5 means table entry 4. Setting it also turns move mode
        // on.
        m_flicker->setMoveIndex(5);
        QVERIFY(m_flicker->isMoveMode());
        for (int e = 0; e < 3; ++e)
            frameRecord(e).dmax = 8.0f;
        // The records still carry period number 5 from the loop. The new value nevertheless goes
        // to entry 4, so in move mode the index decides, not the record.
        m_flicker->slotDataUpdate();
        QCOMPARE(m_flicker->dmaxValue(Flicker::TargetDmax, 1, 4), 8.0);
        QCOMPARE(m_flicker->dmaxValueCount(1), 6);
        // Exactly one value changed: five times 2.0 plus 8.0 is 18, a mean of 3. The count stays
        // at 6 because the entry was replaced, not added.
        QCOMPARE(m_flicker->getDmaxMeanValue(1), (5 * 2.0 + 8.0) / 6);
        // As many finished periods as elements are measured end move mode.
        QVERIFY(!m_flicker->isMoveMode());
        QVERIFY(!settings()->value(QString::fromLatin1(FlickerKeys::MoveMode)).toBool());
        for (int e = 0; e < 3; ++e)
            frameRecord(e) = {};
        m_flicker->setMeasureMode(Flicker::FlickerMode);
    }

    // Period records and the dmax table have different bounds. Period 24 has a record slot, but
    // the table of 24 entries ends at index 23.
    void periodNumbersOutsideTheStoresStoreNothing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("period");
        QTest::addColumn<bool>("periodStored");
        QTest::newRow("flicker mode, period 100") << int(Flicker::FlickerMode) << 100 << false;
        QTest::newRow("flicker mode, period -1") << int(Flicker::FlickerMode) << -1 << false;
        QTest::newRow("dmax mode, period 100") << int(Flicker::DmaxMode) << 100 << false;
        QTest::newRow("dmax mode, period -1") << int(Flicker::DmaxMode) << -1 << false;
        // A period record, but no dmax table entry.
        QTest::newRow("dmax mode, period 24") << int(Flicker::DmaxMode) << 24 << true;
    }
    void periodNumbersOutsideTheStoresStoreNothing()
    {
        QFETCH(int, mode);
        QFETCH(int, period);
        QFETCH(bool, periodStored);
        m_flicker->setMeasureMode(mode);
        loadAndInitialize();
        run();
        FLICKER_RECORD_TYPE &record = frameRecord(1);
        record = {};
        record.periodNumber = period;
        record.periodFinished = 1;
        record.completed = 1;
        record.dmax = 3.0f;
        // The IFS block does not depend on the period number: it is stored even when the period is
        // refused, as the size check at the end shows.
        record.ifsFlag = 1;
        m_flicker->slotDataUpdate();
        // Goes through all the slots, so a refused number that ended up in some other period would
        // be found as well.
        for (int p = 0; p < Flicker::PeriodCount; ++p) {
            const bool stored = periodStored && p == period;
            QCOMPARE(m_flicker->periodRecord(1, p) != nullptr, stored);
            QCOMPARE(m_flicker->isPeriodDone(1, p), stored);
        }
        // Stays 0 even though the record is marked both finished and completed.
        QCOMPARE(m_flicker->dmaxValueCount(1), 0);
        QCOMPARE(int(m_flicker->ifsData(1).size()), GlobalData::FlickerIfsBlockSamples);
        record = {};
        m_flicker->setMeasureMode(Flicker::FlickerMode);
    }

    void readyInDmaxModeEndsAFinishedMeasurement()
    {
        m_flicker->setMeasureMode(Flicker::DmaxMode);
        loadAndInitialize();
        // A completed measurement of 24 periods is the starting point; move mode is then switched
        // on so that its end can be seen.
        QVERIFY(deliver(Flicker::CountSubType, countRecords({{24, 1, 1}})));
        QVERIFY(m_flicker->isCompleted(0));
        m_flicker->setMoveIndex(3);
        QVERIFY(m_flicker->isMoveMode());
        QSignalSpy finished(m_flicker.get(), &Flicker::sigDmaxFinished24);
        frameRecord(0).periodFinished = 1;
        // The state change is passed in directly, without a frame update. It must send the
        // finished signal once and end move mode in both the model and the settings.
        m_flicker->onFlickerStateChanged(902);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!m_flicker->isMoveMode());
        QVERIFY(!settings()->value(QString::fromLatin1(FlickerKeys::MoveMode)).toBool());
        frameRecord(0) = {};
        m_flicker->setMeasureMode(Flicker::FlickerMode);
    }

};

QTEST_MAIN(FlickerDataTest)
#include "tst_flickerdata.moc"
