// The simulated instrument's data selection: a frame carries the basic
// records, the range words and the end of frame, and the blocks of the kinds
// the program's data queries selected; ":ClEar:DATA:TPYE" empties the
// selection; its readings move from frame to frame unless frozen.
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
};

QTEST_GUILESS_MAIN(SimulatedDataTest)
#include "tst_simulateddata.moc"
