// The simulated instrument's data selection: a frame carries the basic
// records, the range words and the end of frame, and the blocks of the kinds
// the program's data queries selected; ":ClEar:DATA:TPYE" empties the
// selection; its readings move from frame to frame unless frozen; the bytes no
// layout places hold the filler the test chose and nothing else changes with
// it; its integration advances frame by frame and reports its states.
#include "OpenBytes.h"
#include "SessionInstrument.h"
#include "SimulatedInstrument.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <set>
#include <utility>

namespace {

namespace L = WireLayout;
using Block = std::pair<int, int>; // (status, subType)
using Blocks = std::set<Block>;

int headerWord(const QByteArray &packet, int offset) { return qFromLittleEndian<qint32>(packet.constData() + offset); }

// The (status, subType) of a frame's data packets, end of frame left out.
Blocks blocksOf(const QList<QByteArray> &packets)
{
    Blocks blocks;
    for (const QByteArray &packet : packets) {
        const int subType = headerWord(packet, PacketFormat::SubTypeOffset);
        if (subType != SessionInstrument::EndOfFrameSubType)
            blocks.insert({headerWord(packet, PacketFormat::StatusOffset), subType});
    }
    return blocks;
}

QByteArray payloadOf(const QList<QByteArray> &packets, int status, int subType)
{
    for (const QByteArray &packet : packets) {
        if (headerWord(packet, PacketFormat::StatusOffset) == status
            && headerWord(packet, PacketFormat::SubTypeOffset) == subType)
            return packet.mid(PacketFormat::HeaderSize);
    }
    return QByteArray();
}

// Element 1, wiring group Σ2 and the motor: the blocks of the given subTypes.
Blocks areaBlocks(std::initializer_list<int> element, std::initializer_list<int> group,
                  std::initializer_list<int> motor)
{
    Blocks blocks;
    for (int subType : element)
        blocks.insert({L::elementStatus(0), subType});
    for (int subType : group)
        blocks.insert({L::groupStatus(1), subType});
    for (int subType : motor)
        blocks.insert({L::MotorStatus, subType});
    return blocks;
}

Blocks operator+(Blocks blocks, const Blocks &more)
{
    blocks.insert(more.begin(), more.end());
    return blocks;
}

} // namespace

Q_DECLARE_METATYPE(Blocks)

class SimulatedDataTest : public QObject
{
    Q_OBJECT

    SimulatedInstrument m_instrument;
    std::unique_ptr<SessionInstrument> m_session;

    SessionSetup oneOfEach() const
    {
        SessionSetup setup;
        setup.elements = {0};
        setup.groups = {1};
        return setup;
    }

    void send(const QStringList &commands)
    {
        for (const QString &command : commands)
            m_instrument.handleCommand(command);
    }

private slots:
    void init() { m_session.reset(new SessionInstrument(&m_instrument, oneOfEach())); }
    void cleanup() { m_session.reset(); }

    void framesCarryTheSelectedKinds_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<Blocks>("extra");

        const QString bar = QStringLiteral(":BAR:DATA? 1,4");
        QTest::newRow("nothing asked") << QStringList() << Blocks();
        QTest::newRow("basic") << QStringList{":BASical:DATA?"} << Blocks();
        QTest::newRow("sigma basic") << QStringList{"SIGMa:BASical:DATA?"} << areaBlocks({}, {24}, {});
        QTest::newRow("wave") << QStringList{":BASical:DATA?", "SIGMa:BASical:DATA?", ":WAVE:DATA?"}
                              << areaBlocks({1, 2, 3}, {24}, {1, 2, 3});
        QTest::newRow("vector") << QStringList{":HARMonics:DATA? 1,1", ":VECT:DATA?"}
                                << areaBlocks({5, 6, 21}, {5, 6, 21}, {});
        QTest::newRow("harmonic info") << QStringList{":HARMonics:INFO?"} << areaBlocks({5}, {5}, {});
        QTest::newRow("bar") << QStringList{bar}
                             << areaBlocks({5, SessionInstrument::BarDataSubType}, {5, SessionInstrument::BarDataSubType}, {});
        QTest::newRow("fft") << QStringList{":FFT:DATA?"} << areaBlocks({32, 33}, {}, {34, 35});
        QTest::newRow("flicker") << QStringList{":FLICker:DATA?"} << areaBlocks({7, 8}, {}, {});
        QTest::newRow("IFS") << QStringList{":FLIcker:IFS:DATA?"} << areaBlocks({8}, {}, {});
        QTest::newRow("cleared") << QStringList{":WAVE:DATA?", bar, ":FFT:DATA?", ":ClEar:DATA:TPYE"} << Blocks();
        QTest::newRow("cleared, then asked again")
            << QStringList{":FFT:DATA?", ":ClEar:DATA:TPYE", ":WAVE:DATA?"} << areaBlocks({1, 2, 3}, {}, {1, 2, 3});
        QTest::newRow("malformed orders select nothing")
            << QStringList{":HARMonics:DATA? 1", ":BAR:DATA? 5,5", ":HARMonics:DATA? x,2"} << Blocks();
    }

    void framesCarryTheSelectedKinds()
    {
        QFETCH(QStringList, commands);
        QFETCH(Blocks, extra);
        const Blocks always = areaBlocks({4, 25, 26}, {23}, {4, 25, 26});
        send(commands);
        QCOMPARE(blocksOf(m_session->framePackets(1)), always + extra);

        // Asked for everything, a test gets every block of the placement table.
        SessionSetup setup = oneOfEach();
        setup.sendEveryBlock = true;
        m_session->setSetup(setup);
        Blocks every = areaBlocks({25, 26}, {}, {});
        for (const L::Block &block : L::ElementBlocks)
            every.insert({L::elementStatus(0), block.subType});
        for (const L::Block &block : L::GroupBlocks)
            every.insert({L::groupStatus(1), block.subType});
        for (const L::Block &block : L::MotorBlocks)
            every.insert({L::MotorStatus, block.subType});
        const Blocks barOnRequest = areaBlocks({SessionInstrument::BarDataSubType},
                                               {SessionInstrument::BarDataSubType}, {});
        const bool barAsked = commands.contains(QStringLiteral(":BAR:DATA? 1,4"))
                              && !commands.contains(DataSelection::clearCommand());
        QCOMPARE(blocksOf(m_session->framePackets(2)), barAsked ? every + barOnRequest : every);
    }

    // The harmonic records of the asked orders, each at its order; 501 is the
    // last record the instrument holds.
    void harmonicRecordsOfTheAskedOrders()
    {
        send({":HARMonics:DATA? 3,2", ":HARMonics:DATA? 501,1", ":HARMonics:DATA? 0,1"});
        const QByteArray records = payloadOf(m_session->framePackets(1), L::elementStatus(0), L::SubType::Harmonics);
        QList<int> orders;
        for (int at = 0; at + L::Harmonic::RecordSize <= records.size(); at += L::Harmonic::RecordSize)
            orders << headerWord(records, at + L::Harmonic::Order);
        QCOMPARE(orders, (QList<int>{0, 3, 4, int(SessionInstrument::SentHarmonicOrders) - 1}));
        QCOMPARE(records.size(), orders.size() * L::Harmonic::RecordSize);
    }

    void readingsMoveUnlessFrozen()
    {
        send({":WAVE:DATA?"});
        const auto urmsAndWave = [this](int frame) {
            const QList<QByteArray> packets = m_session->framePackets(frame);
            return payloadOf(packets, L::elementStatus(0), L::SubType::Basic).left(4)
                 + payloadOf(packets, L::elementStatus(0), L::SubType::FirstWave);
        };
        QVERIFY(urmsAndWave(1) != urmsAndWave(2));

        SessionSetup setup = oneOfEach();
        setup.frozenFrame = [](FrameImage &image) { image.setFloat(L::elementBasic(0) + L::Basic::Urms, 230.5f); };
        m_session->setSetup(setup);
        const QByteArray frozen = urmsAndWave(3);
        QCOMPARE(frozen, urmsAndWave(4));
        float urms;
        std::memcpy(&urms, frozen.constData(), sizeof urms);
        QCOMPARE(urms, 230.5f);
    }

    // The stand-alone simulator's IEC values swing; tests get them as given.
    void iecLiveValuesMoveWhenAsked_data()
    {
        QTest::addColumn<bool>("moving");
        QTest::newRow("as given") << false;
        QTest::newRow("moving") << true;
    }
    void iecLiveValuesMoveWhenAsked()
    {
        QFETCH(bool, moving);
        SessionSetup setup = oneOfEach();
        setup.iecLive[0] = DataBuilders::knownIecLiveValues(0);
        setup.movingIecLive = moving;
        m_session->setSetup(setup);
        send({":IECHarmonic:DATA?"});
        const int currentHarmonic3 =
            L::elementArea(0) + DataBuilders::IecLiveLayout::BlockAt + DataBuilders::IecLiveLayout::IHarmonicsAt + 3 * 4;
        const auto harmonic3 = [this, currentHarmonic3](int frame) {
            m_session->framePackets(frame);
            const QByteArray image = m_session->blockOfFrame(frame + 1);
            float value;
            std::memcpy(&value, image.constData() + currentHarmonic3, sizeof value);
            return value;
        };
        const float sent = setup.iecLive[0].iHarmonics[3];
        const float first = harmonic3(1);
        const float second = harmonic3(2);
        QCOMPARE(first != second, moving);
        if (!moving)
            QCOMPARE(first, sent);
        // Swung around the given value.
        QVERIFY(std::fabs(first - sent) <= 0.3f * sent + 1e-6f);

        // The power spectrum changes its shape, not only its scale: a graph
        // scaled to its largest entry shows that.
        namespace Iec = DataBuilders::IecLiveLayout;
        const auto spectrumRatio = [this](int frame) {
            const auto powerAt = [this, frame](int entry) {
                const int at = L::elementArea(0) + Iec::BlockAt + Iec::SpectrumEntriesAt
                             + entry * Iec::SpectrumEntryBytes + Iec::SpectrumPAt;
                float value;
                std::memcpy(&value, m_session->blockOfFrame(frame + 1).constData() + at, sizeof value);
                return value;
            };
            m_session->framePackets(frame);
            return powerAt(10) / powerAt(20);
        };
        QCOMPARE(spectrumRatio(1) != spectrumRatio(2), moving);
    }

    // A frozen frame sent with zero and with a pattern in its open bytes:
    // the images differ exactly in the open bytes of the sent records, which
    // hold the pattern.
    void openBytesHoldTheFillerAndNothingElseChanges()
    {
        SessionSetup setup = oneOfEach();
        setup.motor = true;
        setup.frozenFrame = [](FrameImage &) {};
        QByteArray images[2];
        for (int pass = 0; pass < 2; ++pass) {
            setup.openFiller = pass == 0 ? 0 : 0xA5;
            m_session->setSetup(setup);
            m_session->framePackets(pass);
            images[pass] = m_session->blockOfFrame(pass + 1);
            QCOMPARE(images[pass].size(), L::ImageSize);
        }
        // Byte 20 of the basic record, byte 32 of the flicker record, the
        // head of the sequence record, the tail of a motor record.
        for (const int at : {L::elementBasic(0) + 20, L::elementBlock(0, L::SubType::Flicker) + 32,
                             L::groupSequence(1) + 4, L::motorRecord(1) + 24}) {
            QCOMPARE(quint8(images[0].at(at)), quint8(0));
            QCOMPARE(quint8(images[1].at(at)), quint8(0xA5));
        }
        // Nothing else: the zero frame with its open bytes filled is the patterned one.
        QByteArray expected = images[0];
        FrameImage expectedImage(expected.data());
        OpenBytes::fillFrame(expectedImage, {setup.elements, setup.groups, setup.motor,
                                             int(SessionInstrument::SentHarmonicOrders)}, 0xA5);
        QVERIFY(expected == images[1]);
        // The flicker period table's records carry it too.
        const QByteArray record = FlickerRecords::bytes(FlickerRecords::Period(), 0xA5);
        QCOMPARE(quint8(record.at(32)), quint8(0xA5));
        QCOMPARE(qFromLittleEndian<qint32>(record.constData() + FlickerRecords::PeriodNumberOffset), 0);
    }

    // Started, the integration adds the frame period and P times it frame by
    // frame; held it keeps them; continued it goes on; reset clears them.
    // Each change is reported with a status packet of subtype 26.
    void integrationAdvancesFrameByFrame()
    {
        const auto e1 = [this](int frame, qint64 *timeMs, float *wp, float *power) {
            m_session->framePackets(frame);
            const QByteArray image = m_session->blockOfFrame(frame + 1);
            *timeMs = qFromLittleEndian<qint64>(image.constData() + L::elementBasic(0) + L::Basic::IntegrationTimeMs);
            std::memcpy(wp, image.constData() + L::elementBasic(0) + L::Basic::Wp, sizeof *wp);
            std::memcpy(power, image.constData() + L::elementPower(0, 0) + L::Power::P, sizeof *power);
        };
        const auto reports = [](const QList<QByteArray> &packets) {
            QList<quint32> codes;
            for (const QByteArray &packet : packets) {
                if (headerWord(packet, PacketFormat::SubTypeOffset) == SessionInstrument::IntegrationStatusSubType)
                    codes << quint32(headerWord(packet, PacketFormat::StatusOffset));
            }
            return codes;
        };
        qint64 time = -1;
        float wp = -1.0f;
        float power = 0.0f;
        e1(0, &time, &wp, &power);
        QCOMPARE(time, qint64(0));
        QCOMPARE(wp, 0.0f);

        SimulatedIntegration &integration = m_session->integration();
        QCOMPARE(reports(integration.applyStart(QString())), (QList<quint32>{2601}));
        e1(1, &time, &wp, &power);
        QCOMPARE(time, qint64(500));
        QCOMPARE(wp, float(double(power) * 500.0 / 3600000.0));
        const float afterOne = wp;
        e1(2, &time, &wp, &power);
        QCOMPARE(time, qint64(1000));
        QVERIFY(std::fabs(wp - afterOne - float(double(power) * 500.0 / 3600000.0)) < 1e-6f);

        QCOMPARE(reports(integration.applyStop()), (QList<quint32>{2602}));
        const float held = wp;
        e1(3, &time, &wp, &power);
        QCOMPARE(time, qint64(1000));
        QCOMPARE(wp, held);
        QCOMPARE(reports(integration.applyStart(QString())), (QList<quint32>{2601}));
        e1(4, &time, &wp, &power);
        QCOMPARE(time, qint64(1500));
        QCOMPARE(reports(integration.applyReset()), (QList<quint32>{2603}));
        e1(5, &time, &wp, &power);
        QCOMPARE(time, qint64(0));
        QCOMPARE(wp, 0.0f);

        // Named elements are reported one by one.
        QCOMPARE(reports(integration.applyStart(QStringLiteral("1, 3;"))), (QList<quint32>{2611, 2631}));
        QCOMPARE(reports(integration.applyStop()), (QList<quint32>{2612, 2632}));
        QCOMPARE(integration.state(1), SimulatedIntegration::Reset);
        QCOMPARE(reports(integration.applyReset()), (QList<quint32>{2613, 2633}));
    }
};

QTEST_GUILESS_MAIN(SimulatedDataTest)
#include "tst_simulateddata.moc"
