#include "SessionInstrument.h"

#include "SimulatorPackets.h"
#include "SessionRecords.h"
#include "WaveOperationState.h"

#include <QMutexLocker>
#include <QRegularExpression>
#include <QtEndian>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

using namespace GlobalData;

enum ConfigSubType : qint32 { ConfigTable = 1, ConfigFile = 2, ConfigVersion1 = 3, ConfigVersion2 = 4 };
constexpr quint32 MotorStatus = 9;
constexpr quint32 FirstGroupStatus = 9;
constexpr qint64 FrameTimeBaseMs = 1700000000000LL;
constexpr int FramePeriodMs = 500;
constexpr int KeptBlocks = 4;

// One block of an area: its subType, where it starts in the area and its size.
struct Slice
{
    qint32 subType;
    std::size_t offset;
    std::size_t size;
};

#define FIELD(type, field) offsetof(type, field), sizeof(type::field)

const Slice ElementSlices[] = {
    {1, FIELD(ELEMENT_DATA_TYPE, header)},
    {2, FIELD(ELEMENT_DATA_TYPE, voltageSamples)},
    {3, FIELD(ELEMENT_DATA_TYPE, currentSamples)},
    {4, FIELD(ELEMENT_DATA_TYPE, basic)},
    {5, FIELD(ELEMENT_DATA_TYPE, harmonicSummary)},
    {7, FIELD(ELEMENT_DATA_TYPE, flicker)},
    {8, FIELD(ELEMENT_DATA_TYPE, ifsBlock)},
    {10, FIELD(ELEMENT_DATA_TYPE, block10)},
    {11, FIELD(ELEMENT_DATA_TYPE, block11)},
    {12, offsetof(ELEMENT_DATA_TYPE, blocks12to15), 164},
    {13, offsetof(ELEMENT_DATA_TYPE, blocks12to15) + 164, 164},
    {14, offsetof(ELEMENT_DATA_TYPE, blocks12to15) + 2 * 164, 164},
    {15, offsetof(ELEMENT_DATA_TYPE, blocks12to15) + 3 * 164, 164},
    {16, offsetof(ELEMENT_DATA_TYPE, blocks16to17), 160},
    {17, offsetof(ELEMENT_DATA_TYPE, blocks16to17) + 160, 160},
    {18, FIELD(ELEMENT_DATA_TYPE, block18)},
    {21, FIELD(ELEMENT_DATA_TYPE, block21)},
    {32, FIELD(ELEMENT_DATA_TYPE, block32)},
    {33, FIELD(ELEMENT_DATA_TYPE, block33)},
};

const Slice GroupSlices[] = {
    {23, FIELD(WIRING_GROUP_DATA_TYPE, basic)},
    {5, FIELD(WIRING_GROUP_DATA_TYPE, harmonicSummary)},
    {21, FIELD(WIRING_GROUP_DATA_TYPE, sequence)},
    {24, FIELD(WIRING_GROUP_DATA_TYPE, delta)},
};

const Slice MotorSlices[] = {
    {1, FIELD(MOTOR_DATA_TYPE, header)},
    {2, FIELD(MOTOR_DATA_TYPE, firstSamples)},
    {3, FIELD(MOTOR_DATA_TYPE, secondSamples)},
    {4, FIELD(MOTOR_DATA_TYPE, motors)},
    {34, FIELD(MOTOR_DATA_TYPE, block34)},
    {35, FIELD(MOTOR_DATA_TYPE, block35)},
};

#undef FIELD

constexpr qint32 CurrentRangeSubType = 25;
// High bits of the range words; the low four index the element's range list.
constexpr quint32 VoltageRangeWord = 0x100;
constexpr quint32 CurrentRangeWord = 0x200;
constexpr qint32 VoltageRangeSubType = 26;
constexpr qint32 HarmonicSubType = 6;

QByteArray bytes(const void *start, std::size_t size)
{
    return QByteArray(static_cast<const char *>(start), int(size));
}

QByteArray u32(quint32 value)
{
    QByteArray word(sizeof value, Qt::Uninitialized);
    qToLittleEndian(value, word.data());
    return word;
}

// Harmonic records of orders 0 to count - 1, each carrying its order; the
// instrument holds nothing above them.
QByteArray harmonicPayload(HARMONIC_DATA_TYPE &harmonics, quint32 count)
{
    for (quint32 order = 0; order < count; ++order)
        harmonics.records[order].order = qint32(order);
    std::memset(&harmonics.records[count], 0, (HarmonicRecordCount - count) * sizeof(HARMONIC_RECORD_TYPE));
    return bytes(harmonics.records, count * sizeof(HARMONIC_RECORD_TYPE));
}

// The full scale of a wave drawn over a reported range: the range, doubled by
// the instrument for a crest factor of 3, times the crest factor's magnitude.
double waveFullScale(float range, float crestFactor)
{
    const double doubling = std::fabs(double(crestFactor) - 3.0) < 1e-6 ? 2.0 : 1.0;
    return std::fabs(double(crestFactor)) * range * doubling;
}

// Plausible, changing readings: a slow sine on Urms, Irms, P and frequency;
// waves of a sine peaking at half the full scale, moving from frame to frame.
void animate(G_GLOBAL_DATA_TABLE_TYPE &block, int frame, float crestFactor)
{
    const double voltagePeak = 0.5 * waveFullScale(DataBuilders::KnownVoltageRange, crestFactor);
    const double currentPeak = 0.5 * waveFullScale(DataBuilders::KnownCurrentRange, crestFactor);
    for (int e = 0; e < ElementCount; ++e) {
        const double phase = 0.3 * frame + 0.7 * e;
        BASIC_RECORD_TYPE &basic = block.elements[e].basic;
        basic.urms = float(230.0 + 5.0 * qSin(phase));
        basic.irms = float(5.0 + 0.5 * qSin(phase + 1.0));
        basic.power[0].p = float(basic.urms * basic.irms * 0.95);
        basic.freqU = float(50.0 + 0.05 * qSin(phase));
        block.elements[e].harmonicSummary.pllFrequency = basic.freqU;
        DataBuilders::writeWaveHeader(block.elements[e].header, DataBuilders::KnownWavePoints,
                                      DataBuilders::KnownWavePoints);
        DataBuilders::writeKnownWave(block.elements[e].voltageSamples, voltagePeak, phase);
        DataBuilders::writeKnownWave(block.elements[e].currentSamples, currentPeak, phase - 0.3);
    }
    // The motor card's torque and speed channels.
    for (int i = 0; i < SampleCount; ++i) {
        const double angle = 2.0 * M_PI * i / SampleCount + 0.3 * frame;
        block.motor.firstSamples[i] = {float(10.0 * qSin(angle)), float(10.0 * qCos(angle))};
        block.motor.secondSamples[i] = {float(1500.0 + 20.0 * qSin(angle)), float(1500.0 - 20.0 * qCos(angle))};
    }
    DataBuilders::writeWaveHeader(block.motor.header, DataBuilders::KnownWavePoints, DataBuilders::KnownWavePoints);
}

} // namespace

SessionSetup::SessionSetup()
{
    for (int e = 0; e < ElementCount; ++e)
        elements << e;
    for (int g = 0; g < WiringGroupCount; ++g)
        groups << g;
}

QByteArray SessionSetup::benchSettingsFile()
{
    QByteArray file = SessionSetup().settingsFile;
    constexpr int TrendsPerQuantity = 8;
    for (int trend = 0; trend < 2 * TrendsPerQuantity; ++trend)
        file += "Trend\\T" + QByteArray::number(trend) + "-ChannelIndex="
                + QByteArray::number(trend % TrendsPerQuantity) + '\n';
    return file;
}

SessionInstrument::SessionInstrument(SimulatedInstrument *instrument, const Setup &setup)
    : m_instrument(instrument), m_setup(setup)
{
    m_instrument->setHandler(QStringLiteral("CONFig:TABLe?"),
                             [this](const QString &) { return answerConfigurationRequest(); });
    for (const char *push : {"PACKet:PUSH", ":PACKet:PUSH"})
        m_instrument->setHandler(QString::fromLatin1(push), [this](const QString &) { return answerPush(); });
    for (qint32 math = 0; math < 2; ++math) {
        m_instrument->setHandler(QStringLiteral(":DISPlay:MATH:MATH%1:EXPRession").arg(math + 1),
                                 [this, math](const QString &) { return answerMathExpression(math); });
    }
    m_instrument->setHandler(QStringLiteral(":FLIcker:IFS:DATA?"), [this](const QString &) { return answerIfsQuery(); });
    m_instrument->setHandler(QStringLiteral("USER:FUNCtion:EXPRession"),
                             [this](const QString &command) { return answerUserExpression(command); });
    m_instrument->setHandler(QStringLiteral(":BAR:DATA?"),
                             [this](const QString &command) { return noteBarQuery(command); });
    answerTrendCommands();
    answerIecCommands();
    answerSystemCommands();
    m_wiringGroups = {{0, Wiring3P4W, {0, 1, 2}, Delta3P4W},
                      {1, Wiring3P3W3V3A, {3, 4, 5}, Delta3P3W3V3A},
                      {2, Wiring1P3W, {6, 7}, DeltaDifference}};
    // A manual zero: started, then done.
    m_instrument->setHandler(QStringLiteral("ZERO"), [](const QString &) {
        return SimulatorReply{{}, {SimulatorPackets::statusPacket(UserZeroStatusSubType, {}, 0, UserZeroStarted),
                                   SimulatorPackets::statusPacket(UserZeroStatusSubType, {}, 0, UserZeroDone)}};
    });
    m_instrument->setHandler(QStringLiteral("MEASure:WIRing"),
                             [this](const QString &command) { return applyWiring(command); });
}

void SessionInstrument::answerSystemCommands()
{
    // Initialising all settings ends with the finish status; the settings
    // file follows on request; a message-language switch reports when done.
    m_instrument->setHandler(QStringLiteral("DISP:UTIL:INIT"), [](const QString &) {
        return SimulatorReply{{}, {SimulatorPackets::statusPacket(SystemStatusSubType, {}, 0, FinishInitStatus)}};
    });
    m_instrument->setHandler(QStringLiteral("SETTing:DATA?"), [this](const QString &) {
        return SimulatorReply{{}, {SimulatorPackets::configPacket(ConfigFile, setup().settingsFile)}};
    });
    m_instrument->setHandler(QStringLiteral(":SYSTem:LANGuage:MESSage"), [this](const QString &) {
        SimulatorReply reply;
        if (!setup().ignoreLanguageSwitch)
            reply.packets << SimulatorPackets::statusPacket(SystemStatusSubType, {}, 0, LanguageSwitchedStatus);
        return reply;
    });
}

SimulatorReply SessionInstrument::noteBarQuery(const QString &command)
{
    const QStringList orders = command.section(QLatin1Char(' '), 1).split(QLatin1Char(','));
    bool firstOk = false;
    bool endOk = false;
    const int first = orders.value(0).trimmed().toInt(&firstOk);
    const int end = orders.value(1).trimmed().toInt(&endOk);
    QMutexLocker lock(&m_mutex);
    if (orders.size() == 2 && firstOk && endOk && first >= 0 && end > first) {
        m_barFirstOrder = first;
        m_barEndOrder = std::min(end, LastHarmonicOrder + 1);
    }
    return SimulatorReply();
}

void SessionInstrument::appendBarPackets(QList<QByteArray> &packets, qint32 id) const
{
    if (m_barFirstOrder < 0)
        return;
    // One packet per channel and function: the instrument sends no more
    // entries in a packet than the channel has orders.
    const auto append = [&](int channel, quint32 status) {
        for (int function = 0; function < BarFunctionCount; ++function)
            packets << SimulatorPackets::dataPacket(
                BarDataSubType, status,
                DataBuilders::barEntries(channel, function, m_barFirstOrder, m_barEndOrder - 1, m_setup.barNanOrder),
                id);
    };
    for (int e : m_setup.elements)
        append(e, quint32(e + 1));
    for (int g : m_setup.groups)
        append(ElementCount + g, FirstGroupStatus + quint32(g));
}

namespace {

// The text after the command's header.
QString argumentsOf(const QString &command)
{
    const int blank = command.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : command.mid(blank + 1).trimmed();
}

SimulatorReply packetsReply(const QList<QByteArray> &packets)
{
    SimulatorReply reply;
    reply.packets = packets;
    return reply;
}

} // namespace

void SessionInstrument::answerTrendCommands()
{
    SimulatedTrends *trends = &m_trends;
    m_instrument->setHandler(QStringLiteral(":TRENd:DATA?"), [trends](const QString &) {
        trends->setRequested(true);
        return SimulatorReply();
    });
    m_instrument->setHandler(QStringLiteral(":ClEar:DATA:TPYE"), [trends](const QString &) {
        trends->setRequested(false);
        return SimulatorReply();
    });
    m_instrument->setHandler(QStringLiteral("DISPlay:TRENd:ITEM:SWITch"), [trends](const QString &command) {
        trends->applySwitch(argumentsOf(command));
        return SimulatorReply();
    });
    m_instrument->setHandler(QStringLiteral("DISPlay:TRENd:ITEM:MODE"), [trends](const QString &command) {
        return packetsReply(trends->applyMode(argumentsOf(command)));
    });
    m_instrument->setHandler(QStringLiteral("DISPlay:TRENd:CLEAr"),
                             [trends](const QString &) { return packetsReply(trends->restartHistory()); });
    for (int number = 1; number <= SimulatedTrends::TrendCount; ++number) {
        m_instrument->setHandler(QStringLiteral(":DISPlay:TRENd:ITEM%1:FUNCTION").arg(number),
                                 [trends](const QString &) { return packetsReply(trends->restartHistory()); });
    }
    m_instrument->setHandler(QStringLiteral(":DISPlay:TRENd:TDIV"), [trends](const QString &command) {
        return packetsReply(trends->applyTimePerDiv(argumentsOf(command)));
    });
}

void SessionInstrument::answerIecCommands()
{
    SimulatedIec *iec = &m_iec;
    m_instrument->setHandler(QString::fromLatin1(SimulatedIec::OperateCommand), [iec](const QString &command) {
        iec->applyOperate(argumentsOf(command));
        return SimulatorReply();
    });
}

void SessionInstrument::setMathExpressionsAccepted(bool accepted)
{
    QMutexLocker lock(&m_mutex);
    m_mathExpressionsAccepted = accepted;
}

// A status packet with the verdict record: math index, then the accepted byte.
SimulatorReply SessionInstrument::answerMathExpression(qint32 mathIndex)
{
    constexpr qint32 WaveOperationSubType = 4;
    constexpr quint32 WaveOperationCode = 400;
    QByteArray record(WAVEOPERATION_STATE::RecordSize, '\0');
    qToLittleEndian(mathIndex, record.data());
    {
        QMutexLocker lock(&m_mutex);
        record[int(offsetof(WAVEOPERATION_STATE, accepted))] = m_mathExpressionsAccepted ? 1 : 0;
    }
    SimulatorReply reply;
    reply.packets << SimulatorPackets::packet(PacketFormat::StatusPacket, WaveOperationSubType, WaveOperationCode,
                                              record);
    return reply;
}

void SessionInstrument::setUserExpressionVerdict(qint32 result, bool once)
{
    QMutexLocker lock(&m_mutex);
    m_userExpressionVerdict = result;
    m_userExpressionVerdictOnce = once;
}

QByteArray SessionInstrument::userExpressionVerdict(qint32 functionIndex, qint32 result, const QByteArray &text)
{
    QByteArray record(int(sizeof(EXPRESS_STATE)), '\0');
    qToLittleEndian(functionIndex, record.data() + offsetof(EXPRESS_STATE, index));
    qToLittleEndian(result, record.data() + offsetof(EXPRESS_STATE, result));
    const QByteArray kept = text.left(ExpressionTextSize);
    std::memcpy(record.data() + offsetof(EXPRESS_STATE, expression), kept.constData(), std::size_t(kept.size()));
    return record;
}

// A status packet with the verdict on the expression of function FUNC<n>.
SimulatorReply SessionInstrument::answerUserExpression(const QString &command)
{
    constexpr qint32 ExpressionStatusModule = 28;
    constexpr quint32 ExpressionStatusCode = 2800;
    static const QRegularExpression form(QStringLiteral("^USER:FUNCtion:EXPRession FUNC(\\d+),(.*)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(command);
    SimulatorReply reply;
    if (!match.hasMatch())
        return reply;
    qint32 result = ExpressionAccepted;
    {
        QMutexLocker lock(&m_mutex);
        result = m_userExpressionVerdict;
        if (m_userExpressionVerdictOnce)
            m_userExpressionVerdict = ExpressionAccepted;
    }
    const qint32 index = match.captured(1).toInt() - 1;
    reply.packets << SimulatorPackets::packet(PacketFormat::StatusPacket, ExpressionStatusModule, ExpressionStatusCode,
                                              userExpressionVerdict(index, result, match.captured(2).toLatin1()));
    return reply;
}

SimulatorReply SessionInstrument::answerIfsQuery()
{
    SimulatorReply reply;
    const Setup setup = this->setup();
    if (!setup.silent && !setup.ifsAnswer.isEmpty())
        reply.packets << SimulatorPackets::dataPacket(IfsSamplesSubType, 0, setup.ifsAnswer);
    return reply;
}

void SessionInstrument::sendFlickerPacket(qint32 subType, const QByteArray &payload)
{
    m_instrument->sendPacket(SimulatorPackets::dataPacket(subType, 0, payload));
}

void SessionInstrument::setSetup(const Setup &setup)
{
    QMutexLocker lock(&m_mutex);
    m_setup = setup;
}

SessionInstrument::Setup SessionInstrument::setup() const
{
    QMutexLocker lock(&m_mutex);
    return m_setup;
}

DataBuilders::ConfigTableBuilder SessionInstrument::configuration() const
{
    const Setup setup = this->setup();
    DataBuilders::ConfigTableBuilder builder = DataBuilders::fullConfiguration();
    if (setup.emptyBoardMask)
        return DataBuilders::ConfigTableBuilder();
    builder.crestFactor(setup.crestFactor);
    for (int e = 0; e < ElementCount; ++e) {
        builder.board(e).voltageRangeCode = DataBuilders::KnownVoltageRangeIndex;
        builder.board(e).currentRangeCode = DataBuilders::KnownCurrentRangeIndex;
    }
    builder.clearWiringGroups();
    for (const WiringGroup &group : wiringGroups())
        builder.wiringGroup(group.group, group.type, group.elements, group.delta);
    if (setup.motorInSlot8) {
        builder.motorInSlot8();
        builder.board(ElementCount - 1).voltageRangeCode = 0;
        builder.board(ElementCount - 1).currentRangeCode = 0;
    }
    return builder;
}

QList<SessionInstrument::WiringGroup> SessionInstrument::wiringGroups() const
{
    QMutexLocker lock(&m_mutex);
    return m_wiringGroups;
}

void SessionInstrument::setWiringTableReplies(bool send)
{
    QMutexLocker lock(&m_mutex);
    m_wiringTableReplies = send;
}

SimulatorReply SessionInstrument::applyWiring(const QString &command)
{
    struct Mode
    {
        const char *name;
        ZentoWiringGroupType type;
        int elements;
        ZentoDeltaCalculateType delta;
    };
    static const Mode Modes[] = {{"1P2W", WiringNone, 1, DeltaDifference},
                                 {"1P3W", Wiring1P3W, 2, Delta3P3WTo3V3A},
                                 {"3P3W", Wiring3P3W, 2, Delta3P3WTo3V3A},
                                 {"3V3A", Wiring3P3W3V3A, 3, Delta3P3W3V3A},
                                 {"3P4W", Wiring3P4W, 3, Delta3P4W}};
    const QStringList arguments = argumentsOf(command).split(QLatin1Char(','));
    bool isNumber = false;
    const int first = arguments.value(0).trimmed().toInt(&isNumber) - 1;
    const QString name = arguments.value(1).trimmed();
    const Mode *mode = nullptr;
    for (const Mode &candidate : Modes) {
        if (name == QLatin1String(candidate.name))
            mode = &candidate;
    }
    if (!isNumber || !mode || first < 0 || first + mode->elements > ElementCount)
        return {};
    {
        QMutexLocker lock(&m_mutex);
        QList<int> members;
        for (int e = first; e < first + mode->elements; ++e)
            members << e;
        QList<WiringGroup> kept;
        for (const WiringGroup &group : qAsConst(m_wiringGroups)) {
            const bool overlaps = std::any_of(group.elements.cbegin(), group.elements.cend(),
                                              [&members](int e) { return members.contains(e); });
            if (!overlaps)
                kept << group;
        }
        if (mode->type != WiringNone) {
            int freeGroup = 0;
            while (freeGroup < WiringGroupCount
                   && std::any_of(kept.cbegin(), kept.cend(),
                                  [freeGroup](const WiringGroup &g) { return g.group == freeGroup; }))
                ++freeGroup;
            if (freeGroup == WiringGroupCount)
                return {};
            kept << WiringGroup{freeGroup, mode->type, members, mode->delta};
        }
        m_wiringGroups = kept;
        if (!m_wiringTableReplies)
            return {};
    }
    return packetsReply({SimulatorPackets::configPacket(ConfigTable, configuration().payload())});
}

QList<QByteArray> SessionInstrument::configurationPackets() const
{
    const Setup setup = this->setup();
    return {SimulatorPackets::configPacket(ConfigTable, configuration().payload()),
            SimulatorPackets::configPacket(ConfigFile, setup.settingsFile),
            SimulatorPackets::configPacket(ConfigVersion1, u32(setup.versionWord)),
            SimulatorPackets::configPacket(ConfigVersion2, u32(setup.versionWord))};
}

SimulatorReply SessionInstrument::answerConfigurationRequest()
{
    SimulatorReply reply;
    if (!setup().silent)
        reply.packets = configurationPackets();
    return reply;
}

SimulatorReply SessionInstrument::answerPush()
{
    SimulatorReply reply;
    const Setup setup = this->setup();
    if (setup.silent || setup.withholdFrames)
        return reply;
    reply.packets = nextFramePackets();
    return reply;
}

QList<QByteArray> SessionInstrument::nextFramePackets()
{
    int frame;
    {
        QMutexLocker lock(&m_mutex);
        frame = m_framesSent;
    }
    return framePackets(frame);
}

void SessionInstrument::startPushingFrames(int intervalMs)
{
    m_instrument->startPushing(intervalMs, [this] { return nextFramePackets(); });
}

QList<QByteArray> SessionInstrument::framePackets(int frame)
{
    QMutexLocker lock(&m_mutex);
    const Setup &setup = m_setup;
    G_GLOBAL_DATA_TABLE_TYPE &block = m_block.block();
    std::memset(&block, 0, sizeof block);
    const bool frozen = bool(setup.frozenFrame);
    m_block.fillFrame(frozen ? 0 : frame);
    if (!frozen) {
        animate(block, frame, setup.crestFactor);
        // The vector display's PLL source.
        block.elements[0].basic.freqU = DataBuilders::KnownPllFrequency;
    }

    for (auto it = setup.flickerRecords.cbegin(); it != setup.flickerRecords.cend(); ++it)
        block.elements[it.key()].flicker = it.value();
    for (auto it = setup.ifsBlocks.cbegin(); it != setup.ifsBlocks.cend(); ++it) {
        float *samples = block.elements[it.key()].ifsBlock;
        std::memcpy(samples, it.value().constData(),
                    sizeof(float) * std::size_t(std::min(it.value().size(), GlobalData::FlickerIfsBlockSamples)));
    }

    for (auto it = setup.fftSpectra.cbegin(); it != setup.fftSpectra.cend(); ++it) {
        if (it.key() == SessionSetup::MotorSpectrum)
            m_block.motorSpectrum(it.value());
        else if (it.key() >= 0 && it.key() < ElementCount)
            m_block.elementSpectrum(it.key(), it.value());
    }

    // The instrument holds only what it sends.
    for (int e = 0; e < ElementCount; ++e) {
        if (!setup.elements.contains(e)) {
            std::memset(&block.elements[e], 0, sizeof block.elements[e]);
            block.voltageRangeStatus[e] = block.currentRangeStatus[e] = 0;
        }
    }
    for (int g = 0; g < WiringGroupCount; ++g) {
        if (!setup.groups.contains(g))
            std::memset(&block.wiringGroups[g], 0, sizeof block.wiringGroups[g]);
    }
    if (!setup.motor)
        std::memset(&block.motor, 0, sizeof block.motor);
    block.storedRecordWord = 0;
    block.dataTimeMs = 0;

    for (int e : setup.elements) {
        m_block.harmonics(e, SentHarmonicOrders);
        m_block.fundamental(e, DataBuilders::KnownFundamentalU, DataBuilders::KnownFundamentalI,
                            DataBuilders::KnownFundamentalPhi);
        const QPair<quint32, quint32> ranges = setup.steadyRangeCodes.value(
            e, qMakePair(VoltageRangeWord | DataBuilders::KnownVoltageRangeIndex,
                         CurrentRangeWord | DataBuilders::KnownCurrentRangeIndex));
        m_block.rangeStatus(e, ranges.first, ranges.second);
    }
    for (int g : setup.groups) {
        m_block.groupHarmonics(g, SentHarmonicOrders);
        m_block.groupPhaseAngles(g, DataBuilders::KnownGroupAngles, DataBuilders::KnownUnbalanceNegative,
                                 DataBuilders::KnownUnbalanceZero);
    }
    for (auto it = setup.iecLive.cbegin(); it != setup.iecLive.cend(); ++it)
        DataBuilders::writeIecLiveBlock(m_block.element(it.key()), it.value());
    if (frozen)
        setup.frozenFrame(block);

    QList<QByteArray> packets;
    const qint32 id = frame + 1;
    for (int e : setup.elements) {
        ELEMENT_DATA_TYPE &area = m_block.element(e);
        const quint32 status = quint32(e + 1);
        for (const Slice &slice : ElementSlices) {
            packets << SimulatorPackets::dataPacket(
                slice.subType, status, bytes(reinterpret_cast<const char *>(&area) + slice.offset, slice.size), id);
            if (slice.subType == 5)
                packets << SimulatorPackets::dataPacket(HarmonicSubType, status,
                                                        harmonicPayload(area.harmonics, SentHarmonicOrders), id);
        }
        packets << SimulatorPackets::dataPacket(CurrentRangeSubType, status, u32(block.currentRangeStatus[e]), id);
        packets << SimulatorPackets::dataPacket(VoltageRangeSubType, status, u32(block.voltageRangeStatus[e]), id);
    }
    for (int g : setup.groups) {
        WIRING_GROUP_DATA_TYPE &area = m_block.group(g);
        const quint32 status = FirstGroupStatus + quint32(g);
        for (const Slice &slice : GroupSlices) {
            packets << SimulatorPackets::dataPacket(
                slice.subType, status, bytes(reinterpret_cast<const char *>(&area) + slice.offset, slice.size), id);
            if (slice.subType == 5)
                packets << SimulatorPackets::dataPacket(HarmonicSubType, status,
                                                        harmonicPayload(area.harmonics, SentHarmonicOrders), id);
        }
    }
    if (setup.motor) {
        MOTOR_DATA_TYPE &area = m_block.motor();
        for (const Slice &slice : MotorSlices)
            packets << SimulatorPackets::dataPacket(
                slice.subType, MotorStatus, bytes(reinterpret_cast<const char *>(&area) + slice.offset, slice.size),
                id);
        // The motor sits in the eighth slot: its range words are element 8's.
        constexpr int MotorSlot = ElementCount - 1;
        if (setup.motorInSlot8) {
            block.voltageRangeStatus[MotorSlot] = setup.motorVoltageRangeCode;
            block.currentRangeStatus[MotorSlot] = setup.motorCurrentRangeCode;
        }
        packets << SimulatorPackets::dataPacket(CurrentRangeSubType, MotorStatus,
                                                u32(block.currentRangeStatus[MotorSlot]), id);
        packets << SimulatorPackets::dataPacket(VoltageRangeSubType, MotorStatus,
                                                u32(block.voltageRangeStatus[MotorSlot]), id);
    }

    appendBarPackets(packets, id);
    packets << m_trends.framePackets(id);
    packets << m_iec.framePackets(id, setup.elements);
    if (!setup.userFunctionResults.isEmpty())
        packets << SimulatorPackets::dataPacket(UserFunctionSubType, 0,
                                                DataBuilders::userFunctionResults(setup.userFunctionResults), id);

    const qint64 time = FrameTimeBaseMs + qint64(frame) * FramePeriodMs;
    QByteArray timeBytes(sizeof time, Qt::Uninitialized);
    qToLittleEndian(time, timeBytes.data());
    packets << SimulatorPackets::dataPacket(EndOfFrameSubType, 0, timeBytes, id);
    m_framesSent = frame + 1;
    m_recentBlocks.insert(id, QByteArray(reinterpret_cast<const char *>(&block), int(sizeof block)));
    while (m_recentBlocks.size() > KeptBlocks)
        m_recentBlocks.erase(m_recentBlocks.begin());
    return packets;
}

QByteArray SessionInstrument::blockOfFrame(qint32 packetId) const
{
    QMutexLocker lock(&m_mutex);
    return m_recentBlocks.value(packetId);
}

int SessionInstrument::framesSent() const
{
    QMutexLocker lock(&m_mutex);
    return m_framesSent;
}
