#include "DataPlacement.h"
#include "GPowerAnalyzer.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "GsysWiringGroup.h"
#include "SessionFixture.h"

#include <QFile>

#include <cstring>

namespace {

constexpr int ComparedBlockSize = int(offsetof(G_GLOBAL_DATA_TABLE_TYPE, storedRecordWord));

QByteArray hubBlock()
{
    return QByteArray(reinterpret_cast<const char *>(GglobalDataTable::instance()->table()),
                      int(sizeof(G_GLOBAL_DATA_TABLE_TYPE)));
}

// Gives the analyzer element, group and motor objects, as the program's start
// does, so that every publish copies into them.
void bindSystemObjects()
{
    static bool bound = false;
    if (bound)
        return;
    GsysElementNormal *elements[GlobalData::ElementCount];
    for (GsysElementNormal *&element : elements)
        element = new GsysElementNormal;
    GsysWiringGroup *groups[GlobalData::WiringGroupCount];
    for (GsysWiringGroup *&group : groups)
        group = new GsysWiringGroup;
    GPowerAnalyzer::instance()->bindObjects(elements, groups, new GsysElementMotor);
    bound = true;
}

// Harmonic records of the given orders, each filled with a pattern of its order.
QByteArray harmonicRecords(const QList<qint32> &orders)
{
    QByteArray payload;
    for (qint32 order : orders) {
        QByteArray record(DataPlacement::HarmonicRecordSize, char(0x20 + order));
        qToLittleEndian(order, record.data());
        payload += record;
    }
    return payload;
}

// A harmonic summary block that announces `count` records.
QByteArray summaryWithRecordCount(quint32 count)
{
    QByteArray summary(int(sizeof(HARMONIC_SUMMARY_TYPE)), '\0');
    qToLittleEndian(count, summary.data() + offsetof(HARMONIC_SUMMARY_TYPE, recordCount));
    return summary;
}

// The first published object whose data differ from its area of the block,
// as a copy of the whole area would leave it; empty when all agree.
QString objectDifferingFromTheBlock()
{
    const G_GLOBAL_DATA_TABLE_TYPE *block = GglobalDataTable::instance()->table();
    const CONFIG_TABLE_TYPE &config = GglobalDataTable::instance()->configTable();
    GPowerAnalyzer *live = GPowerAnalyzer::instance();
    for (int e = 0; e < GlobalData::ElementCount; ++e) {
        if ((config.header.elementMask & (1u << e))
            && std::memcmp(&live->elementObject(e)->data, &block->elements[e], sizeof block->elements[e]) != 0)
            return QStringLiteral("element %1").arg(e + 1);
    }
    for (int g = 0; g < GlobalData::WiringGroupCount; ++g) {
        if (std::memcmp(&live->wiringGroupObject(g)->data, &block->wiringGroups[g], sizeof block->wiringGroups[g]) != 0)
            return QStringLiteral("wiring group %1").arg(g + 1);
    }
    if (config.header.motorWord != 0 && std::memcmp(&live->motorObject()->data, &block->motor, sizeof block->motor) != 0)
        return QStringLiteral("motor");
    return QString();
}

// The status that asks for a redraw of the windows and indicators.
constexpr qint32 RedrawStatus = 30;

QByteArray statusPacket(qint32 subType, quint32 status, const QByteArray &payload = QByteArray())
{
    return SimulatorPackets::packet(PacketFormat::StatusPacket, subType, status, payload);
}

QByteArray endOfFrame(qint32 type, qint32 id, const QByteArray &payload = QByteArray())
{
    return SimulatorPackets::packet(type, DataPlacement::EndOfFrameSubType, 0, payload, id);
}

QByteArray timePayload(qint64 milliseconds)
{
    QByteArray payload(sizeof milliseconds, Qt::Uninitialized);
    qToLittleEndian(milliseconds, payload.data());
    return payload;
}

// A payload of user-function results {status, value} for functions 0 to count - 1.
QByteArray userFunctionResults(int count)
{
    QByteArray payload;
    for (int i = 0; i < count; ++i) {
        QByteArray record(8, Qt::Uninitialized);
        qToLittleEndian<qint32>(i % 3, record.data());
        const float value = 1.5f * float(i);
        std::memcpy(record.data() + 4, &value, sizeof value);
        payload += record;
    }
    return payload;
}

// The packets a passed-on signal carries, read while the signal is delivered
// (the pointer is valid only then).
class PacketRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QPair<qint32, QByteArray>> packets;

public slots:
    void onPacket(PACKET_DATA_S *packet)
    {
        const char *payload = reinterpret_cast<const char *>(packet) + PacketFormat::HeaderSize;
        packets << qMakePair(packet->subType, QByteArray(payload, int(packet->length)));
    }
};

const char *const PassedOnSignals[] = {
    SIGNAL(updateTrend(PACKET_DATA_S *)),   SIGNAL(updateXY(PACKET_DATA_S *)),
    SIGNAL(updateFlicker(PACKET_DATA_S *)), SIGNAL(updatedCycle(PACKET_DATA_S *)),
    SIGNAL(updateIECMeasureData(PACKET_DATA_S *, MEAUSRE_WINDOW)),
    SIGNAL(sigSsfData(PACKET_DATA_S *)),    SIGNAL(sigConfigSsfData(PACKET_DATA_S *)),
    SIGNAL(sigLVRTData(PACKET_DATA_S *)),
};

} // namespace

// Every packet of a live session takes effect: acceptance, dispatch by type
// and subType, and placement into the measurement block, over loopback.
class TestDispatch : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    std::unique_ptr<Settings> m_settings;
    SessionFixture m_fixture;
    bool m_keepSession = false;

    // Sends packets followed by a marker status packet and waits for the
    // marker, so every packet before it has been handled. The marker raises
    // the same redraw as a data frame's end and a redraw status: all of them
    // that the packets raise are waited for, or a late one would end the next
    // call's wait while its packets are handled only in part.
    bool sendAndSettle(const QList<QByteArray> &packets)
    {
        QSignalSpy redraws(m_fixture.session.get(), &T830Object::sigRefreshWindowsAndIndicators);
        // A session without its configuration ignores frames.
        const bool configured = m_fixture.session->configMask() == T830Object::ConfigCompleteMask;
        int expected = 1;
        for (const QByteArray &packet : packets) {
            const PACKET_DATA_S header = PacketFormat::readPacketHeader(packet.constData());
            const bool frameEnd = header.type == PacketFormat::DataPacket
                                  && header.subType == DataPlacement::EndOfFrameSubType;
            if ((configured && frameEnd) || (header.type == PacketFormat::StatusPacket && header.subType == RedrawStatus))
                ++expected;
            m_fixture.instrument->sendPacket(packet);
        }
        m_fixture.instrument->sendPacket(statusPacket(RedrawStatus, 0));
        return QTest::qWaitFor([&redraws, expected] { return redraws.count() >= expected; },
                               SessionFixture::WaitMs);
    }

    // As sendAndSettle, for a session past its first frame, with a marker that
    // no frame raises: LVRT data, passed on only after the first frame.
    bool sendAndSettleAfterFirstFrame(const QList<QByteArray> &packets)
    {
        QSignalSpy marker(m_fixture.session.get(), &T830Object::sigLVRTData);
        for (const QByteArray &packet : packets)
            m_fixture.instrument->sendPacket(packet);
        m_fixture.instrument->sendPacket(SimulatorPackets::dataPacket(48, 0, QByteArray()));
        return marker.wait(SessionFixture::WaitMs);
    }

    // A session past its first frame whose instrument sends nothing by itself.
    bool startQuietSession()
    {
        // The first frames bring every block, the harmonic summaries (whose
        // record counts the placement of harmonic records follows) included.
        SessionInstrument::Setup everyBlock;
        everyBlock.sendEveryBlock = true;
        if (!m_fixture.start(everyBlock) || !m_fixture.connectAndWaitForFirstFrame())
            return false;
        SessionInstrument::Setup setup;
        setup.withholdFrames = true;
        // Nor does it answer a configuration request, which the session may
        // make after a test's own configuration packets: the answer would
        // replace them while the test looks.
        setup.silent = true;
        // Frames sent before the change travel ahead of the marker.
        m_fixture.sessionInstrument->setSetup(setup);
        // No frame raises this marker, so frames already under way are all
        // handled when it arrives.
        return sendAndSettleAfterFirstFrame({});
    }

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        QVERIFY(m_home.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
        Settings::prepareInstance(2);
        m_settings.reset(new Settings);
    }

    void cleanup()
    {
        const int undelivered = m_fixture.instrument ? m_fixture.instrument->undeliveredPackets() : 0;
        if (!m_keepSession)
            m_fixture.stop();
        QCOMPARE(undelivered, 0);
    }

    void fullFrameLandsByteExact()
    {
        // Every block of the placement table, asked for or not.
        SessionInstrument::Setup setup;
        setup.sendEveryBlock = true;
        QVERIFY(m_fixture.start(setup));
        QSignalSpy frames(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated);
        QSignalSpy frameNumbers(m_fixture.session.get(), &T830Object::sigFrameNumber);
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        // A later frame too: the values move from frame to frame.
        QTRY_VERIFY_WITH_TIMEOUT(frameNumbers.count() >= 2, SessionFixture::WaitMs);
        const qint32 packetId = frameNumbers.last().at(0).toInt();
        const QByteArray sent = m_fixture.sessionInstrument->blockOfFrame(packetId);
        QVERIFY(!sent.isEmpty());
        const QByteArray held = hubBlock();
        QVERIFY2(held.left(ComparedBlockSize) == sent.left(ComparedBlockSize), "block differs from the instrument's");
        QVERIFY(frames.count() >= 2);
        QVERIFY(m_fixture.sessionInstrument->blockOfFrame(1).left(ComparedBlockSize) != held.left(ComparedBlockSize));

        // Spot checks at the documented places.
        const G_GLOBAL_DATA_TABLE_TYPE *block = GglobalDataTable::instance()->table();
        float urms;
        std::memcpy(&urms, held.constData() + 2 * 446320 + 24064, sizeof urms);
        QCOMPARE(urms, block->elements[2].basic.urms);
        QVERIFY(urms > 200.0f && urms < 260.0f);
        QCOMPARE(block->elements[0].harmonics.records[50].order, 50);
    }

    void firstFrameTakesItsStepsInOrder()
    {
        QVERIFY(m_fixture.start());
        T830Object *session = m_fixture.session.get();
        QStringList steps;
        QObject listener; // the connections end with the test
        auto record = [&steps](const char *step) { return [&steps, step] { steps << QLatin1String(step); }; };
        connect(session, &T830Object::sigInitializeMeasureWindows, &listener, record("windows"));
        connect(session, &T830Object::sigRefreshWindowsAndIndicators, &listener, record("refresh"));
        connect(session, &T830Object::sigUpdateRate, &listener, record("rate"));
        connect(session, &T830Object::firstDataPackageSyncComplete, &listener, record("complete"));
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        // Status reports before the frame may have asked for redraws already.
        QCOMPARE(steps.mid(steps.indexOf("windows"), 4), (QStringList{"windows", "refresh", "rate", "complete"}));
        // Later frames redraw, but the rate is the first frame's step only.
        QTRY_VERIFY_WITH_TIMEOUT(steps.count("refresh") >= 3, SessionFixture::WaitMs);
        QCOMPARE(steps.count("rate"), 1);
    }

    void dataBeforeConfigurationIsIgnored()
    {
        SessionInstrument::Setup setup;
        setup.silent = true;
        QVERIFY(m_fixture.start(setup));
        QSignalSpy connected(m_fixture.session.get(), &T830Object::sigConnectedDevice);
        m_fixture.connectDevice();
        QVERIFY(connected.wait(SessionFixture::WaitMs));
        // Packets go out only once the session's data connection is in.
        QVERIFY(m_fixture.waitForDataLink());
        const QByteArray before = hubBlock();
        QVERIFY(sendAndSettle({SimulatorPackets::dataPacket(4, 1, QByteArray(272, char(0x77))),
                               SimulatorPackets::dataPacket(4096, 0, QByteArray(8, '\0'))}));
        QCOMPARE(m_fixture.session->configMask(), 0);
        QCOMPARE(m_fixture.session->frameCount(), 0);
        QVERIFY(hubBlock() == before);

        // Once configured, the same packet is placed.
        QVERIFY(sendAndSettle(m_fixture.sessionInstrument->configurationPackets()));
        QCOMPARE(m_fixture.session->configMask(), T830Object::ConfigCompleteMask);
        QVERIFY(sendAndSettle({SimulatorPackets::dataPacket(4, 1, QByteArray(272, char(0x77)))}));
        QCOMPARE(GglobalDataTable::instance()->table()->elements[0].basic.udc,
                 [] { float f; std::memset(&f, 0x77, sizeof f); return f; }());
    }

    void statusPacketsTakeEffect_data()
    {
        QTest::addColumn<qint32>("subType");
        QTest::addColumn<quint32>("status");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<QVariant>("argument");

        QByteArray mathTwo(72, '\x09');
        qToLittleEndian<qint32>(3, mathTwo.data());
        QByteArray mathOne(72, '\x09');
        qToLittleEndian<qint32>(0, mathOne.data());

        QTest::newRow("2 numeric") << 2 << 0u << QByteArray() << QByteArray(SIGNAL(updateNumericStatus(PACKET_DATA_S *)))
                                   << QVariant();
        QTest::newRow("4 math 1") << 4 << 400u << mathOne
                                  << QByteArray(SIGNAL(sigWaveOperation1Result(WAVEOPERATION_STATE))) << QVariant();
        QTest::newRow("4 math 2") << 4 << 400u << mathTwo
                                  << QByteArray(SIGNAL(sigWaveOperation2Result(WAVEOPERATION_STATE))) << QVariant();
        QTest::newRow("5 trend") << 5 << 0u << QByteArray() << QByteArray(SIGNAL(updateTrend(PACKET_DATA_S *)))
                                 << QVariant();
        QTest::newRow("22 cycle") << 22 << 0u << QByteArray() << QByteArray(SIGNAL(updatedCycle(PACKET_DATA_S *)))
                                  << QVariant();
        QTest::newRow("23 raw data") << 23 << 0u << QByteArray()
                                     << QByteArray(SIGNAL(rawDataStateChange(PACKET_DATA_S *))) << QVariant();
        QTest::newRow("25 store") << 25 << 0u << QByteArray() << QByteArray(SIGNAL(storeStateChanged(PACKET_DATA_S *)))
                                  << QVariant();
        QTest::newRow("26 integration") << 26 << 2603u << QByteArray() << QByteArray(SIGNAL(integStateChanged(int)))
                                        << QVariant(2603);
        QTest::newRow("27 zero opens") << 27 << 2700u << QByteArray() << QByteArray(SIGNAL(sigUserZeroProgress(bool)))
                                       << QVariant(true);
        QTest::newRow("27 zero closes") << 27 << 2701u << QByteArray() << QByteArray(SIGNAL(sigUserZeroProgress(bool)))
                                        << QVariant(false);
        QTest::newRow("28 expression") << 28 << 2800u << QByteArray(100, 'x')
                                       << QByteArray(SIGNAL(sigExpressResult(EXPRESS_STATE))) << QVariant();
        QTest::newRow("29 finish init") << 29 << 2900u << QByteArray() << QByteArray(SIGNAL(sigCloseInitProgress()))
                                        << QVariant();
        QTest::newRow("29 indicators") << 29 << 2901u << QByteArray("\x34\x12", 2)
                                       << QByteArray(SIGNAL(sigElementIndicators(quint16))) << QVariant(0x1234);
        QTest::newRow("29 language") << 29 << 2902u << QByteArray()
                                     << QByteArray(SIGNAL(sigCloseTranslateProgress())) << QVariant();
        // Last: the session reports its end.
        QTest::newRow("1 end of remote") << 1 << 2u << QByteArray() << QByteArray(SIGNAL(disconnected(int, int)))
                                         << QVariant(1);
    }
    void statusPacketsTakeEffect()
    {
        QFETCH(qint32, subType);
        QFETCH(quint32, status);
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, signal);
        QFETCH(QVariant, argument);
        // One quiet session serves every row of the table.
        m_keepSession = QByteArray(QTest::currentDataTag()) != "1 end of remote";
        if (!m_fixture.session || !m_fixture.session->isConnected())
            QVERIFY(startQuietSession());

        QSignalSpy spy(m_fixture.session.get(), signal.constData());
        QVERIFY(spy.isValid());
        QVERIFY(sendAndSettle({statusPacket(subType, status, payload)}));
        QCOMPARE(spy.count(), 1);
        if (argument.isValid())
            QCOMPARE(spy.first().last().toInt(), argument.toInt());
        if (subType == 28) {
            const EXPRESS_STATE state = spy.first().first().value<EXPRESS_STATE>();
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(&state), sizeof state), QByteArray(72, 'x'));
        }
    }

    void packetsOutsideTheLimitsAreDropped()
    {
        QVERIFY(startQuietSession());
        QSignalSpy trend(m_fixture.session.get(), &T830Object::updateTrend);
        const QByteArray before = hubBlock();
        QVERIFY(sendAndSettle({statusPacket(31, 0), SimulatorPackets::configPacket(6, QByteArray(8, '\0')),
                               SimulatorPackets::dataPacket(4097, 1, QByteArray(4, '\0')),
                               SimulatorPackets::packet(5, 1, 1, QByteArray(4, '\0'))}));
        QCOMPARE(trend.count(), 0);
        QCOMPARE(m_fixture.session->configMask(), T830Object::ConfigCompleteMask);
        QVERIFY(hubBlock() == before);
        // Passed-on data after the first frame reaches its receiver.
        QList<quint32> iecWindows;
        connect(m_fixture.session.get(), &T830Object::updateIECMeasureData, this,
                [&](PACKET_DATA_S *, MEAUSRE_WINDOW window) { iecWindows << quint32(window); });
        QVERIFY(sendAndSettle({SimulatorPackets::dataPacket(41, 1, QByteArray(16, '\0'))}));
        QCOMPARE(iecWindows, QList<quint32>{MW_IEC_HARMONIC});
    }

    // The data kept outside the block go to their receivers once the first
    // frame is in, each to one signal; before it they are dropped.
    void passedOnData_data()
    {
        QTest::addColumn<qint32>("subType");
        QTest::addColumn<QByteArray>("signal");
        const QByteArray trend(SIGNAL(updateTrend(PACKET_DATA_S *)));
        const QByteArray xy(SIGNAL(updateXY(PACKET_DATA_S *)));
        const QByteArray flicker(SIGNAL(updateFlicker(PACKET_DATA_S *)));
        for (qint32 subType : {27, 28, 29, 30})
            QTest::addRow("%d trend", subType) << subType << trend;
        for (qint32 subType : {37, 38, 39, 40})
            QTest::addRow("%d X-Y", subType) << subType << xy;
        for (qint32 subType : {9, 42, 43, 44, 45})
            QTest::addRow("%d flicker", subType) << subType << flicker;
        QTest::newRow("20 cycle") << 20 << QByteArray(SIGNAL(updatedCycle(PACKET_DATA_S *)));
        QTest::newRow("41 IEC") << 41 << QByteArray(SIGNAL(updateIECMeasureData(PACKET_DATA_S *, MEAUSRE_WINDOW)));
        QTest::newRow("46 SSF") << 46 << QByteArray(SIGNAL(sigSsfData(PACKET_DATA_S *)));
        QTest::newRow("47 SSF configuration") << 47 << QByteArray(SIGNAL(sigConfigSsfData(PACKET_DATA_S *)));
        // Last: the session ends after it.
        QTest::newRow("48 LVRT") << 48 << QByteArray(SIGNAL(sigLVRTData(PACKET_DATA_S *)));
    }
    void passedOnData()
    {
        QFETCH(qint32, subType);
        QFETCH(QByteArray, signal);
        m_keepSession = QByteArray(QTest::currentDataTag()) != "48 LVRT";
        if (!m_fixture.session || !m_fixture.session->isConnected())
            QVERIFY(startQuietSession());

        PacketRecorder all;
        for (const char *passedOn : PassedOnSignals)
            QVERIFY(connect(m_fixture.session.get(), passedOn, &all, SLOT(onPacket(PACKET_DATA_S *))));
        PacketRecorder own;
        QVERIFY(connect(m_fixture.session.get(), signal.constData(), &own, SLOT(onPacket(PACKET_DATA_S *))));
        const QByteArray before = hubBlock();
        const QByteArray payload = SimulatorPackets::patternPayload(40, subType);
        QVERIFY(sendAndSettle({SimulatorPackets::dataPacket(subType, 3, payload)}));
        QCOMPARE(own.packets, (QList<QPair<qint32, QByteArray>>{{subType, payload}}));
        QCOMPARE(all.packets.size(), 1);
        QVERIFY(hubBlock() == before);
    }

    // SubType 31 carries the user-defined functions' results: one record per
    // function, as many as the payload holds.
    void userFunctionResultsReachTheAnalyzer()
    {
        QVERIFY(startQuietSession());
        GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
        const GPowerAnalyzer::USER_FUNCTION_RESULT_TYPE untouched{9, -1.0f};
        for (int i = 0; i < GPowerAnalyzer::UserFunctionCount; ++i)
            analyzer->setUserFunctionResult(&untouched, i);
        QVERIFY(sendAndSettle({SimulatorPackets::dataPacket(DataPlacement::UserFunctionSubType, 1,
                                                            userFunctionResults(5) + QByteArray(4, '\x7F'))}));
        for (int i = 0; i < GPowerAnalyzer::UserFunctionCount; ++i) {
            int status = -1;
            float value = 0;
            QVERIFY(analyzer->userFunctionEntry(unsigned(i), &status, &value));
            QCOMPARE(status, i < 5 ? i % 3 : untouched.status);
            QCOMPARE(value, i < 5 ? 1.5f * float(i) : untouched.value);
        }
        // A full payload reaches all twenty; nothing more is read.
        QVERIFY(sendAndSettle({SimulatorPackets::dataPacket(DataPlacement::UserFunctionSubType, 1,
                                                            userFunctionResults(GPowerAnalyzer::UserFunctionCount + 2))}));
        int status = -1;
        float value = 0;
        QVERIFY(analyzer->userFunctionEntry(GPowerAnalyzer::UserFunctionCount - 1, &status, &value));
        QCOMPARE(value, 1.5f * float(GPowerAnalyzer::UserFunctionCount - 1));
    }

    void passedOnDataWaitsForTheFirstFrame()
    {
        SessionInstrument::Setup setup;
        setup.withholdFrames = true;
        QVERIFY(m_fixture.start(setup));
        m_fixture.connectDevice();
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.session->configMask(), T830Object::ConfigCompleteMask,
                                  SessionFixture::WaitMs);

        PacketRecorder recorder;
        for (const char *passedOn : PassedOnSignals)
            QVERIFY(connect(m_fixture.session.get(), passedOn, &recorder, SLOT(onPacket(PACKET_DATA_S *))));
        GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
        const GPowerAnalyzer::USER_FUNCTION_RESULT_TYPE untouched{9, -1.0f};
        analyzer->setUserFunctionResult(&untouched, 0);
        QList<QByteArray> packets;
        for (qint32 subType : {9, 20, 27, 28, 29, 30, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48})
            packets << SimulatorPackets::dataPacket(subType, 1, QByteArray(16, '\x01'));
        packets << SimulatorPackets::dataPacket(DataPlacement::UserFunctionSubType, 1, userFunctionResults(1) + QByteArray(8, '\x05'));
        QVERIFY(sendAndSettle(packets));
        QCOMPARE(recorder.packets.size(), 0);
        QCOMPARE(m_fixture.session->frameCount(), 0);
        int status = -1;
        float value = 0;
        QVERIFY(analyzer->userFunctionEntry(0, &status, &value));
        QCOMPARE(status, untouched.status);
    }

    // The end-of-frame packet: what is published, shown and timed.
    void endOfFrameVariants_data()
    {
        QTest::addColumn<QByteArrayList>("data");
        QTest::addColumn<qint32>("type");
        QTest::addColumn<qint32>("id");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("published");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<qint64>("time");

        constexpr qint32 live = PacketFormat::DataPacket;
        constexpr qint32 store = PacketFormat::DataPacketAlt;
        const QByteArrayList basic{SimulatorPackets::dataPacket(4, 1, QByteArray(272, '\x11'))};
        const QByteArrayList storedBasic{SimulatorPackets::packet(store, 4, 1, QByteArray(272, '\x12'))};
        const qint64 unchanged = -1;
        QTest::newRow("live frame") << basic << live << 7 << timePayload(1700000123456) << true << false
                                    << qint64(1700000123456);
        QTest::newRow("stored frame") << storedBasic << store << 8 << timePayload(1700000999000) << true << true
                                      << qint64(1700000999000);
        QTest::newRow("stored frame, id 0") << storedBasic << store << 0 << QByteArray() << true << false << unchanged;
        QTest::newRow("negative id") << basic << live << -3 << QByteArray() << true << false << unchanged;
        QTest::newRow("refused packets only")
            << QByteArrayList{SimulatorPackets::dataPacket(2, 12, QByteArray(16, '\x13')),
                              SimulatorPackets::dataPacket(19, 1, QByteArray(16, '\x14'))}
            << live << 9 << QByteArray() << true << false << unchanged;
        QTest::newRow("nothing placed") << QByteArrayList() << live << 10 << QByteArray() << false << false
                                        << unchanged;
        QTest::newRow("passed-on data only")
            << QByteArrayList{SimulatorPackets::dataPacket(27, 1, QByteArray(16, '\x15'))} << live << 11
            << QByteArray() << false << false << unchanged;
        // Last: the session ends after it.
        QTest::newRow("time of 12 bytes") << basic << live << 12 << QByteArray(12, '\x7F') << true << false
                                          << unchanged;
    }
    void endOfFrameVariants()
    {
        QFETCH(QByteArrayList, data);
        QFETCH(qint32, type);
        QFETCH(qint32, id);
        QFETCH(QByteArray, payload);
        QFETCH(bool, published);
        QFETCH(bool, stored);
        QFETCH(qint64, time);
        m_keepSession = QByteArray(QTest::currentDataTag()) != "time of 12 bytes";
        if (!m_fixture.session || !m_fixture.session->isConnected())
            QVERIFY(startQuietSession());

        constexpr qint64 timeBefore = 1600000000000;
        GPowerAnalyzer::instance()->setDataTime(timeBefore);
        GglobalDataTable *hub = GglobalDataTable::instance();
        QSignalSpy updated(hub, &GglobalDataTable::sigDataUpdated);
        QSignalSpy storeUpdated(hub, &GglobalDataTable::storeDataUpdated);
        QSignalSpy frameNumbers(m_fixture.session.get(), &T830Object::sigFrameNumber);
        QSignalSpy redraws(m_fixture.session.get(), &T830Object::sigRefreshWindowsAndIndicators);
        const int framesBefore = m_fixture.session->frameCount();

        QVERIFY(sendAndSettleAfterFirstFrame(data + QByteArrayList{endOfFrame(type, id, payload)}));
        QCOMPARE(m_fixture.session->frameCount(), framesBefore + 1);
        QCOMPARE(updated.count(), published ? 1 : 0);
        QCOMPARE(storeUpdated.count(), stored ? 1 : 0);
        // The frame label shows live frames with an id; live frames redraw the windows.
        const bool labelled = type == PacketFormat::DataPacket && id >= 0;
        QCOMPARE(frameNumbers.count(), labelled ? 1 : 0);
        if (labelled)
            QCOMPARE(frameNumbers.first().first().toInt(), id);
        QCOMPARE(redraws.count(), type == PacketFormat::DataPacket ? 1 : 0);
        QCOMPARE(GPowerAnalyzer::instance()->dataTimeMs(), time < 0 ? timeBefore : time);
    }

    void badRecordsChangeNothingOutsideTheirPlace()
    {
        QVERIFY(startQuietSession());
        const QByteArray before = hubBlock();
        constexpr int element3 = 2 * 446320;
        constexpr int harmonics = element3 + 24424;
        constexpr int record = 132;

        QByteArray orders;
        for (qint32 order : {4, -3, 7}) {
            QByteArray bytes(record, char(0x42));
            qToLittleEndian(order, bytes.data());
            orders += bytes;
        }
        QVERIFY(sendAndSettle({SimulatorPackets::dataPacket(6, 3, orders),
                               SimulatorPackets::dataPacket(4, 3, QByteArray(272 + 500, char(0x33)))}));
        QByteArray expected = before;
        expected.replace(harmonics + 4 * record, record, orders.left(record));
        expected.replace(element3 + 24064, 272, QByteArray(272, char(0x33)));
        QVERIFY(hubBlock() == expected);
    }

    // Publishing copies only the areas a frame placed; every object must
    // still hold exactly its area of the block, whichever areas changed,
    // also after the configuration changed the element set.
    void publishedObjectsEqualTheirAreasOfTheBlock()
    {
        bindSystemObjects();
        QVERIFY(startQuietSession());
        QVERIFY(sendAndSettle({endOfFrame(PacketFormat::DataPacket, 20)}));
        QCOMPARE(objectDifferingFromTheBlock(), QString());

        using SimulatorPackets::dataPacket;
        using SimulatorPackets::patternPayload;
        QByteArray barEntry(DataPlacement::BarEntrySize, '\0');
        qToLittleEndian<qint32>(3, barEntry.data());
        const QList<QList<QByteArray>> frames{
            {dataPacket(1, 3, patternPayload(64, 1)), dataPacket(5, 10, patternPayload(88, 2))},
            {dataPacket(1, DataPlacement::MotorStatus, patternPayload(64, 3)), dataPacket(2, 8, patternPayload(12000, 4))},
            {dataPacket(26, 5, patternPayload(4, 5)), dataPacket(DataPlacement::BarGraphSubType, 1, barEntry)},
            // Harmonic records land by their order, apart from one another,
            // up to the record count the summary gives.
            {dataPacket(5, 2, summaryWithRecordCount(10)),
             dataPacket(DataPlacement::HarmonicSubType, 2, harmonicRecords({4, 2, 9}))},
        };
        qint32 id = 21;
        for (const QList<QByteArray> &frame : frames) {
            QVERIFY(sendAndSettle(frame + QList<QByteArray>{endOfFrame(PacketFormat::DataPacket, id++)}));
            QCOMPARE(objectDifferingFromTheBlock(), QString());
        }

        // Fewer elements, then all of them again: the returning elements get
        // their whole area, also the parts this frame did not place.
        DataBuilders::ConfigTableBuilder twoElements;
        twoElements.element(0).element(1).motorBoard();
        for (const DataBuilders::ConfigTableBuilder &config : {twoElements, DataBuilders::fullConfiguration()}) {
            // Element 6 is placed while it is outside the set, and published when it returns.
            QVERIFY(sendAndSettle({SimulatorPackets::configPacket(GglobalDataTable::ConfigTableSubType, config.payload()),
                                   dataPacket(1, 1, patternPayload(64, id)), dataPacket(1, 6, patternPayload(64, -id)),
                                   endOfFrame(PacketFormat::DataPacket, id)}));
            ++id;
            QCOMPARE(GglobalDataTable::instance()->configTable().header.elementMask, config.table().header.elementMask);
            QCOMPARE(objectDifferingFromTheBlock(), QString());
        }
    }

    void configurationFileReplacesTheSettings()
    {
        SessionInstrument::Setup setup;
        setup.settingsFile = "[SYS]\nUPDATERATE=2000\n[SYSTEM]\nFTP_usrname=admin\nFTP_password=s3cret\n";
        QVERIFY(m_fixture.start(setup));
        m_settings->setValue("GUI/RunTimeOnly", 5);
        QSignalSpy reload(m_fixture.session.get(), &T830Object::sigReloadConfigurationModels);
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        QCOMPARE(reload.count(), 1);

        QCOMPARE(m_settings->value("sys/updaterate").toInt(), 2000);
        QCOMPARE(m_settings->value("SYSTEM/FTP_USRNAME").toString(), QString("admin"));
        QVERIFY(!m_settings->value("GUI/RunTimeOnly").isValid());
        QFile file(m_settings->fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), setup.settingsFile);
        QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                       | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        // The update rate of the new file sets the data request interval.
        QCOMPARE(T830Object::internalOfDataRequest(), T830Object::FastRequestIntervalMs);
    }
};

QTEST_MAIN(TestDispatch)
#include "tst_dispatch.moc"
