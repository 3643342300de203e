/*
 * Answers the commands sent to a simulated power analyzer and builds the measurement frames it
 * sends back. The constructor registers handlers by command header; they change the data
 * selection, the wiring groups, the commanded ranges or one of the member simulations, and
 * framePackets() reads that state when it cuts the next frame. A frame is one image filled in a
 * fixed order, where later writes cover earlier ones, and then cut into packets that share an id.
 * The getters lock m_mutex for themselves, whereas framePackets() holds it throughout, so its
 * helpers read the members directly.
 */
#include "SessionInstrument.h"

#include "FramePacketWriter.h"
#include "OpenBytes.h"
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
#include <limits>

namespace {

using namespace GlobalData;

// Subtypes of the configuration packets. The two version packets carry the same word from the
// setup.
enum ConfigSubType : qint32 { ConfigTable = 1, ConfigFile = 2, ConfigVersion1 = 3, ConfigVersion2 = 4 };
// Bar packets of elements carry the statuses 1 to 8, so the wiring groups follow from 9.
constexpr quint32 FirstGroupStatus = 9;
// The time in frame 0. Each later frame adds 500 ms, whatever the real interval between pushes is,
// so frame 3 carries 1700000001500.
constexpr qint64 FrameTimeBaseMs = 1700000000000LL;
constexpr int FramePeriodMs = 500;
// High bits of the range words; the low four index the element's range list.
constexpr quint32 VoltageRangeWord = 0x100;
// The flag and the index are joined by OR: voltage index 11 is reported as 0x10B. Masking with
// 0x0F gives the index back, as changeRanges() does.
constexpr quint32 CurrentRangeWord = 0x200;
// The bench's voltage range: index 11 of the known board's list, 300 V.
constexpr quint32 BenchVoltageRangeIndex = 11;

// The voltage range the elements report unless told otherwise.
quint32 voltageRangeIndexOf(const SessionSetup &setup)
{
    // configuration(), framePackets() and changeRanges() all take their default from here, which
    // keeps the configuration table and the frames in agreement on the voltage range.
    return setup.bench ? BenchVoltageRangeIndex : DataBuilders::KnownVoltageRangeIndex;
}

QByteArray u32(quint32 value)
{
    QByteArray word(sizeof value, Qt::Uninitialized);
    qToLittleEndian(value, word.data());
    return word;
}

// The full scale of a wave drawn over a reported range: the range, doubled by
// the instrument for a crest factor of 3, times the crest factor's magnitude.
double waveFullScale(float range, float crestFactor)
{
    // A 300 V range gives 3 * 300 * 2 = 1800 with a crest factor of 3 and 6 * 300 = 1800 with a
    // factor of 6. The doubling looks at the signed factor, so a negative one is not doubled.
    const double doubling = std::fabs(double(crestFactor) - 3.0) < 1e-6 ? 2.0 : 1.0;
    return std::fabs(double(crestFactor)) * range * doubling;
}

// How far the analyses (bar data, spectra, fundamentals) swing around their
// given values: by up to this fraction, a step of this many radians a frame,
// each harmonic order a radian apart from the one before.
constexpr double AnalysisSwing = 0.3;
// At 0.7 radians a frame, a swing comes round after about nine frames.
constexpr double AnalysisStep = 0.7;
constexpr double FundamentalPhaseSwing = 10.0;
// The motor card: its torque wave's peak (half the 20 Nm of the 2 V input),
// its speed wave's level, ripple and the spread of an entry's two values
// (about half the 3000 rpm of the 10 V input), and how far its readings swing.
constexpr double MotorTorquePeak = 10.0;
constexpr double MotorSpeedLevel = 1500.0;
constexpr double MotorSpeedRipple = 150.0;
constexpr double MotorSpeedSpread = 5.0;
constexpr double MotorReadingSwing = 0.02;

double analysisSwing(int frame, int order = 0)
{
    // The result stays between 0.7 and 1.3, so a scaled value keeps its sign and does not vanish.
    // For order 0, frame 0 gives exactly 1.0 and frame 1 gives 1 + 0.3 * sin(0.7), about 1.19.
    return 1.0 + AnalysisSwing * std::sin(AnalysisStep * frame + order);
}

// The spectrum is taken by value because the caller passes the one kept in the setup. Scaling that
// one in place would multiply the swings of successive frames together.
DataBuilders::FftSpectrum swungSpectrum(DataBuilders::FftSpectrum spectrum, int frame)
{
    const float factor = float(analysisSwing(frame));
    for (DataBuilders::FftLine &line : spectrum.lines) {
        for (float &value : line.values)
            value *= factor;
    }
    return spectrum;
}

// Every harmonic, interharmonic, band and state value of an element scaled
// alike, its power-spectrum entries each by its own swing.
DataBuilders::IecLiveValues swungIecLive(DataBuilders::IecLiveValues values, int frame, int element)
{
    // The element index shifts the phase, so the elements do not rise and fall together.
    const float factor = float(analysisSwing(frame, element));
    for (QVector<float> *entries : {&values.uHarmonics, &values.iHarmonics, &values.uInterHarmonics,
                                    &values.iInterHarmonics, &values.uBands, &values.iBands}) {
        for (float &value : *entries)
            value *= factor;
    }
    for (float &value : values.stateValues)
        value *= factor;
    // Each spectrum entry swings in its own phase, so that the spectrum's
    // shape changes and not only its scale, which a graph scaled to its
    // largest entry would not show.
    for (int k = 0; k < values.spectrum.size(); ++k) {
        // Both numbers of an entry get the same factor, which keeps their ratio.
        const float entryFactor = float(analysisSwing(frame, element + k));
        values.spectrum[k].first *= entryFactor;
        values.spectrum[k].second *= entryFactor;
    }
    return values;
}

// Scales the values of bar entries (order, function, value; 12 bytes each) in place.
void swingBarEntries(QByteArray &entries, int frame)
{
    constexpr int EntrySize = 12;
    constexpr int ValueOffset = 8;
    // The loop stops before an incomplete entry at the end, so it does not read or write past the
    // array.
    for (int at = 0; at + EntrySize <= entries.size(); at += EntrySize) {
        char *entry = entries.data() + at;
        // The phase comes from the order stored in the entry, not from the entry's position, so an
        // order moves the same way whichever range was asked for.
        const quint32 order = qFromLittleEndian<quint32>(entry);
        float value;
        const quint32 bits = qFromLittleEndian<quint32>(entry + ValueOffset);
        std::memcpy(&value, &bits, sizeof value);
        value *= float(analysisSwing(frame, int(order)));
        quint32 swung;
        std::memcpy(&swung, &value, sizeof swung);
        qToLittleEndian(swung, entry + ValueOffset);
    }
}

// Bar entries (order, function, value) of the orders first to last, read
// from the harmonic records from `firstRecord` on; orders not held are zero,
// the order `nanOrder` NaN.
QByteArray benchBarEntries(const FrameImage &image, int firstRecord, int function, int first, int last, int nanOrder)
{
    namespace H = WireLayout::Harmonic;
    // The bar functions' fields: U, I, P, S, Q, Z, Rs, Xs, Xp, Rp, lambda, phi, phiU, phiI.
    constexpr int Fields[] = {H::U, H::I, H::P, H::S, H::Q, H::Z, H::Rs, H::Xs, H::Xp, H::Rp,
                              H::Lambda, H::Phi, H::PhiU, H::PhiI};
    constexpr int EntrySize = 12;
    // The size is held at zero or more, so a reversed range gives an empty array. The orders 1 to
    // 50 take 50 * 12 = 600 bytes.
    QByteArray entries(EntrySize * qMax(0, last - first + 1), '\0');
    for (int order = first; order <= last; ++order) {
        char *entry = entries.data() + EntrySize * (order - first);
        qToLittleEndian(quint32(order), entry);
        qToLittleEndian(quint32(function), entry + 4);
        // An order or function out of bounds still gets its entry, with its numbers filled in and
        // the value 0, so the count of entries depends on the range alone.
        const bool held = order >= 0 && order < int(SessionInstrument::SentHarmonicOrders) && function >= 0
                       && function < int(std::size(Fields));
        float value = held ? image.floatAt(firstRecord + order * H::RecordSize + Fields[function]) : 0.0f;
        // This comes after the lookup, so an order that is not held can be made NaN too.
        if (order == nanOrder)
            value = std::numeric_limits<float>::quiet_NaN();
        quint32 bits;
        std::memcpy(&bits, &value, sizeof bits);
        qToLittleEndian(bits, entry + 8);
    }
    return entries;
}

// Plausible, changing readings: a slow sine on Urms, Irms, P and frequency;
// waves of a sine peaking at half the full scale, moving from frame to frame.
void animate(FrameImage &image, int frame, float crestFactor)
{
    namespace L = WireLayout;
    const double voltagePeak = 0.5 * waveFullScale(DataBuilders::KnownVoltageRange, crestFactor);
    const double currentPeak = 0.5 * waveFullScale(DataBuilders::KnownCurrentRange, crestFactor);
    for (int e = 0; e < ElementCount; ++e) {
        // Each frame moves the phase on by 0.3 radians, and each element is 0.7 radians ahead of
        // the one before it, so the elements show different readings in the same frame.
        const double phase = 0.3 * frame + 0.7 * e;
        const int basic = L::elementBasic(e);
        const float urms = float(230.0 + 5.0 * qSin(phase));
        const float irms = float(5.0 + 0.5 * qSin(phase + 1.0));
        const float frequency = float(50.0 + 0.05 * qSin(phase));
        image.setFloat(basic + L::Basic::Urms, urms);
        image.setFloat(basic + L::Basic::Irms, irms);
        // P is worked out from the two values just written, so the three agree: 230 V and 5 A give
        // 230 * 5 * 0.95 = 1092.5.
        image.setFloat(L::elementPower(e, 0) + L::Power::P, float(urms * irms * 0.95));
        image.setFloat(basic + L::Basic::FreqU, frequency);
        image.setFloat(L::elementSummary(e) + L::Summary::PllFrequency, frequency);
        KnownFrame::writeWaveHeader(image.data() + L::elementBlock(e, L::SubType::WaveHeader),
                                    DataBuilders::KnownWavePoints, DataBuilders::KnownWavePoints);
        KnownFrame::writeKnownWave(image.data() + L::elementBlock(e, L::SubType::FirstWave), voltagePeak, phase);
        // The current wave's phase is 0.3 radians behind the voltage wave's. The cosine of 0.3 is
        // about 0.955, which is close to the factor 0.95 used for P above.
        KnownFrame::writeKnownWave(image.data() + L::elementBlock(e, L::SubType::SecondWave), currentPeak,
                                   phase - 0.3);
    }
    // The motor card's torque and speed channels: the torque a sine over half
    // the torque input's full scale, the speed a ripple around half the speed
    // input's; each entry holds the largest value first.
    const int torque = L::motorBlock(L::SubType::FirstWave);
    const int speed = L::motorBlock(L::SubType::SecondWave);
    const double wavePhase = 0.3 * frame;
    KnownFrame::writeKnownWave(image.data() + torque, MotorTorquePeak, wavePhase);
    for (int i = 0; i < L::Wave::PointCount; ++i) {
        const double ripple = MotorSpeedRipple * qSin(2.0 * M_PI * i / L::Wave::PointCount + wavePhase);
        const int at = speed + i * L::Wave::PointSize;
        // The ripple moves the speed between 1350 and 1650. The two values of an entry lie 5 above
        // and 5 below it, so the whole wave stays within 1345 to 1655.
        image.setFloat(at, float(MotorSpeedLevel + ripple + MotorSpeedSpread));
        image.setFloat(at + 4, float(MotorSpeedLevel + ripple - MotorSpeedSpread));
    }
    KnownFrame::writeWaveHeader(image.data() + L::motorBlock(L::SubType::WaveHeader), DataBuilders::KnownWavePoints,
                                DataBuilders::KnownWavePoints);
    // The two motors' readings swing around their known values; the slip
    // follows the speed.
    for (int m = 0; m < 2; ++m) {
        const double swing = qSin(0.3 * frame + m);
        const int record = L::motorRecord(m);
        const float syncSpeed = image.floatAt(record + L::Motor::SyncSpeed);
        const float motorSpeed = float(DataBuilders::motorSpeedOf(m) * (1.0 + MotorReadingSwing * swing));
        image.setFloat(record + L::Motor::Speed, motorSpeed);
        // Torque, power and angle are scaled from what the image already holds, so animate() needs
        // a freshly filled image. Run twice on the same one, the swings would add up.
        image.setFloat(record + L::Motor::Torque, float(image.floatAt(record + L::Motor::Torque) * (1.0 + MotorReadingSwing * swing)));
        // Mechanical power follows the product of speed and torque. Each swings by 2 %, so the
        // product swings by about 4 %, hence the doubled factor.
        image.setFloat(record + L::Motor::Pm, float(image.floatAt(record + L::Motor::Pm) * (1.0 + 2 * MotorReadingSwing * swing)));
        image.setFloat(record + L::Motor::Theta, float(image.floatAt(record + L::Motor::Theta) + 5.0 * swing));
        // The check avoids a division by zero for a motor without a synchronous speed; its slip
        // then keeps the value it had. A synchronous speed of 1500 and a motor speed of 1470 give
        // 100 * 30 / 1500 = 2 %.
        if (syncSpeed > 0.0f)
            image.setFloat(record + L::Motor::Slip, 100.0f * (syncSpeed - motorSpeed) / syncSpeed);
    }
}

} // namespace

// A new setup holds every element and every wiring group. To simulate a smaller instrument, take
// entries out of the lists.
SessionSetup::SessionSetup()
{
    for (int e = 0; e < ElementCount; ++e)
        elements << e;
    for (int g = 0; g < WiringGroupCount; ++g)
        groups << g;
}

// Gives each element the words that framePackets() falls back on without a bench. They carry the
// flag bits, since framePackets() passes steady codes on without adding any.
QMap<int, QPair<quint32, quint32>> SessionSetup::knownRangeCodes()
{
    QMap<int, QPair<quint32, quint32>> codes;
    for (int e = 0; e < ElementCount; ++e)
        codes.insert(e, qMakePair(VoltageRangeWord | DataBuilders::KnownVoltageRangeIndex,
                                  CurrentRangeWord | DataBuilders::KnownCurrentRangeIndex));
    return codes;
}

QByteArray SessionSetup::benchSettingsFile()
{
    QByteArray file = SessionSetup().settingsFile;
    constexpr int TrendsPerQuantity = 8;
    // Writes sixteen entries, T0 to T15, whose channel starts again at 0 after eight: T3 and T11
    // both get channel 3. The trend value source in the constructor splits voltages and currents
    // at the same place.
    for (int trend = 0; trend < 2 * TrendsPerQuantity; ++trend)
        file += "Trend\\T" + QByteArray::number(trend) + "-ChannelIndex="
                + QByteArray::number(trend % TrendsPerQuantity) + '\n';
    return file;
}

// The handlers and writers registered here capture this object or its members, so it must stay
// alive for as long as the instrument can call them.
SessionInstrument::SessionInstrument(SimulatedInstrument *instrument, const Setup &setup)
    : m_instrument(instrument), m_setup(setup)
{
    m_instrument->setHandler(QStringLiteral("CONFig:TABLe?"),
                             [this](const QString &) { return answerConfigurationRequest(); });
    // The header is registered with and without its leading colon, and both forms ask for the next
    // frame.
    for (const char *push : {"PACKet:PUSH", ":PACKet:PUSH"})
        m_instrument->setHandler(QString::fromLatin1(push), [this](const QString &) { return answerPush(); });
    for (qint32 math = 0; math < 2; ++math) {
        m_instrument->setHandler(QStringLiteral(":DISPlay:MATH:MATH%1:EXPRession").arg(math + 1),
                                 [this, math](const QString &) { return answerMathExpression(math); });
    }
    // All data queries and both clear commands share one handler. It gets the whole command text,
    // since DataSelection::apply() has to recognise the header again.
    for (const QString &query : DataSelection::commands())
        m_instrument->setHandler(query, [this](const QString &command) { return noteDataQuery(command); });
    m_instrument->setHandler(QStringLiteral("USER:FUNCtion:EXPRession"),
                             [this](const QString &command) { return answerUserExpression(command); });
    answerTrendCommands();
    answerIecCommands();
    answerFlickerCommands();
    answerCycleCommands();
    // Starts the flicker simulation with the elements the settings file marks as measured.
    // setSetup() does this again when the file changes.
    m_flicker.setMeasuredElements(SimulatedFlicker::measuredElementsOf(setup.settingsFile));
    answerSystemCommands();
    answerIntegrationCommands();
    // The bench's trends follow its rms values, T1-T8 the voltages and T9-T16
    // the currents of elements 1 to 8, as its settings file sets them.
    if (setup.bench) {
        // Trend 11 becomes 11 % 8 = 3, the fourth element, and counts as a current because 11 is
        // at least 8. The source builds its own bench and captures nothing, so it touches no state
        // that the lock guards.
        m_trends.setValueSource([](int trend, int point) {
            const SimulatedBench bench({}, 0);
            return bench.rmsOf(trend % ElementCount, point, trend >= ElementCount);
        });
    }
    // Called while a frame is cut, under the lock.
    m_iec.setRecordWriter([this](DataBuilders::IecMeasurementBuilder &measurement, int element, int frame) {
        // Reads m_setup without locking, since framePackets() already holds the lock. False means
        // that nothing was written to the record.
        if (!m_setup.bench)
            return false;
        benchOf().writeIecRecord(measurement, element, m_setup.frozenFrame ? 0 : frame);
        return true;
    });
    // The starting groups share out all eight elements, and none belongs to two groups.
    // applyWiring() keeps the groups free of overlaps.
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
    answerRangeCommands();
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
        // With ignoreLanguageSwitch set, the command is taken but no finish status follows, which
        // lets a client be tried against an instrument that does not respond.
        if (!setup().ignoreLanguageSwitch)
            reply.packets << SimulatorPackets::statusPacket(SystemStatusSubType, {}, 0, LanguageSwitchedStatus);
        return reply;
    });
}

namespace {

// The text after the command's header.
QString argumentsOf(const QString &command)
{
    const int blank = command.indexOf(QLatin1Char(' '));
    // A command without a blank yields an empty text, so each caller must cope with missing
    // arguments.
    return blank < 0 ? QString() : command.mid(blank + 1).trimmed();
}

SimulatorReply packetsReply(const QList<QByteArray> &packets)
{
    SimulatorReply reply;
    reply.packets = packets;
    return reply;
}

} // namespace

SimulatorReply SessionInstrument::noteDataQuery(const QString &command)
{
    bool trendsAsked;
    bool cycleAsked;
    {
        QMutexLocker lock(&m_mutex);
        // The result is not needed: a refused command leaves the selection as it was, and the two
        // flags below are then read from that unchanged selection.
        m_selection.apply(command);
        trendsAsked = m_selection.has(DataSelection::Trend);
        cycleAsked = m_selection.has(DataSelection::Cycle);
    }
    // The flags were copied under the lock and are handed on after its release. A clear command
    // turns both false, and that is how the trend and cycle simulations learn that nobody asks for
    // them any more.
    m_trends.setRequested(trendsAsked);
    m_cycle.setRequested(cycleAsked);
    if (command.startsWith(QLatin1String(SimulatedCycle::DataQuery), Qt::CaseInsensitive))
        m_cycle.applyDataQuery(argumentsOf(command));
    // Most queries get an empty reply, because their data arrives with later frames. This one is
    // answered at once.
    if (command.startsWith(QLatin1String(":FLIcker:IFS:DATA?"), Qt::CaseInsensitive))
        return answerIfsQuery();
    return SimulatorReply();
}

DataSelection SessionInstrument::dataSelection() const
{
    QMutexLocker lock(&m_mutex);
    return m_selection;
}

// The caller must hold m_mutex and must have finished the image, since the bench's bars are read
// from the harmonic records in it.
void SessionInstrument::appendBarPackets(QList<QByteArray> &packets, qint32 id, bool moving) const
{
    if (!m_selection.has(DataSelection::Bar))
        return;
    // One packet per channel and function: the instrument sends no more
    // entries in a packet than the channel has orders. The bench's bars are
    // its harmonic records.
    const bool bench = m_setup.bench;
    // Channels 0 to 7 are the elements and the groups follow, so channel 9 means group 1.
    const auto harmonicsOf = [](int channel) {
        return channel < ElementCount ? WireLayout::elementHarmonic(channel, 0)
                                      : WireLayout::groupHarmonic(channel - ElementCount, 0);
    };
    const auto append = [&](int channel, quint32 status) {
        for (int function = 0; function < BarFunctionCount; ++function) {
            QByteArray entries;
            if (bench) {
                entries = benchBarEntries(m_image, harmonicsOf(channel), function, m_selection.barFirstOrder(),
                                          m_selection.barEndOrder() - 1, m_setup.barNanOrder);
            } else {
                entries = DataBuilders::barEntries(channel, function, m_selection.barFirstOrder(),
                                                   m_selection.barEndOrder() - 1, m_setup.barNanOrder);
                // Ids start at 1, so id - 1 is the frame number. Bench bars need no swing here,
                // because their harmonic records are already written anew for the frame.
                if (moving)
                    swingBarEntries(entries, id - 1);
            }
            packets << SimulatorPackets::dataPacket(BarDataSubType, status, entries, id);
        }
    };
    for (int e : m_setup.elements)
        append(e, quint32(e + 1));
    for (int g : m_setup.groups)
        append(ElementCount + g, FirstGroupStatus + quint32(g));
}


void SessionInstrument::answerTrendCommands()
{
    SimulatedTrends *trends = &m_trends;
    m_instrument->setHandler(QStringLiteral("DISPlay:TRENd:ITEM:SWITch"), [trends](const QString &command) {
        trends->applySwitch(argumentsOf(command));
        return SimulatorReply();
    });
    m_instrument->setHandler(QStringLiteral("DISPlay:TRENd:ITEM:MODE"), [trends](const QString &command) {
        return packetsReply(trends->applyMode(argumentsOf(command)));
    });
    m_instrument->setHandler(QStringLiteral("DISPlay:TRENd:CLEAr"),
                             [trends](const QString &) { return packetsReply(trends->restartHistory()); });
    // The trend's number is part of the header, so each trend has its own handler. Whichever trend
    // changes its function, the history restarts for all, and the new function's name is not read.
    for (int number = 1; number <= SimulatedTrends::TrendCount; ++number) {
        m_instrument->setHandler(QStringLiteral(":DISPlay:TRENd:ITEM%1:FUNCTION").arg(number),
                                 [trends](const QString &) { return packetsReply(trends->restartHistory()); });
    }
    m_instrument->setHandler(QStringLiteral(":DISPlay:TRENd:TDIV"), [trends](const QString &command) {
        return packetsReply(trends->applyTimePerDiv(argumentsOf(command)));
    });
}

// Starting and resetting answer with packets straight away. Count and page only change the
// simulation's state, so their replies are empty.
void SessionInstrument::answerCycleCommands()
{
    SimulatedCycle *cycle = &m_cycle;
    m_instrument->setHandler(QString::fromLatin1(SimulatedCycle::StartCommand),
                             [cycle](const QString &) { return packetsReply(cycle->applyStart()); });
    m_instrument->setHandler(QString::fromLatin1(SimulatedCycle::ResetCommand),
                             [cycle](const QString &) { return packetsReply(cycle->applyReset()); });
    m_instrument->setHandler(QString::fromLatin1(SimulatedCycle::CountCommand), [cycle](const QString &command) {
        cycle->applyCount(argumentsOf(command));
        return SimulatorReply();
    });
    m_instrument->setHandler(QString::fromLatin1(SimulatedCycle::PageCommand), [cycle](const QString &command) {
        cycle->applyPage(argumentsOf(command));
        return SimulatorReply();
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

void SessionInstrument::answerFlickerCommands()
{
    SimulatedFlicker *flicker = &m_flicker;
    m_instrument->setHandler(QString::fromLatin1(SimulatedFlicker::OperateCommand), [flicker](const QString &command) {
        flicker->applyOperate(argumentsOf(command));
        return SimulatorReply();
    });
    m_instrument->setHandler(QString::fromLatin1(SimulatedFlicker::ModeCommand), [flicker](const QString &command) {
        flicker->applyMode(argumentsOf(command));
        return SimulatorReply();
    });
    m_instrument->setHandler(QString::fromLatin1(SimulatedFlicker::CountCommand), [flicker](const QString &command) {
        flicker->applyCount(argumentsOf(command));
        return SimulatorReply();
    });
    // The element number belongs to the header here, so there is one handler per element. The
    // whole command is passed on, because argumentsOf() would drop that number.
    for (int element = 1; element <= ElementCount; ++element) {
        m_instrument->setHandler(QString::fromLatin1(SimulatedFlicker::ElementCommandPrefix) + QString::number(element),
                                 [flicker](const QString &command) {
                                     flicker->applyElementMeasured(command);
                                     return SimulatorReply();
                                 });
    }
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
    // The record starts zeroed, so everything in it besides the index and the accepted byte is
    // zero.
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

// With once set, the verdict serves a single expression command and then falls back to
// ExpressionAccepted. Otherwise it stays until it is set again.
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
    // The text is cut to the size of its field before it is copied, so a long expression cannot
    // write past the record. A shorter one is followed by the zeros the record began with.
    const QByteArray kept = text.left(ExpressionTextSize);
    std::memcpy(record.data() + offsetof(EXPRESS_STATE, expression), kept.constData(), std::size_t(kept.size()));
    return record;
}

// A status packet with the verdict on the expression of function FUNC<n>.
SimulatorReply SessionInstrument::answerUserExpression(const QString &command)
{
    constexpr qint32 ExpressionStatusModule = 28;
    constexpr quint32 ExpressionStatusCode = 2800;
    // The text after the first comma is the expression, with any further commas kept:
    // "FUNC3,MAX(A,B)" gives the index 2 and the text "MAX(A,B)".
    static const QRegularExpression form(QStringLiteral("^USER:FUNCtion:EXPRession FUNC(\\d+),(.*)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(command);
    SimulatorReply reply;
    // A command of another form is left unanswered, and as this comes before the verdict is read,
    // it does not use up a verdict meant for one answer.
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
    // No packet goes out when the instrument is silent or the setup gives no samples. These
    // samples are separate from the flicker blocks that travel inside frames.
    if (!setup.silent && !setup.ifsAnswer.isEmpty())
        reply.packets << SimulatorPackets::dataPacket(IfsSamplesSubType, 0, setup.ifsAnswer);
    return reply;
}

void SessionInstrument::sendFlickerPacket(qint32 subType, const QByteArray &payload)
{
    m_instrument->sendPacket(SimulatorPackets::dataPacket(subType, 0, payload));
}

void SessionInstrument::sendIntegrationStatus(quint32 code)
{
    m_instrument->sendPacket(SimulatorPackets::statusPacket(IntegrationStatusSubType, {}, 0, code));
}

void SessionInstrument::answerIntegrationCommands()
{
    SimulatedIntegration *integration = &m_integration;
    // The simulation has already carried out its command when this runs, since its reports are the
    // argument. With integrationReports off, the integration therefore still starts, stops or
    // resets, and only the status packets are held back.
    const auto reported = [this](const QList<QByteArray> &reports) {
        return setup().integrationReports ? packetsReply(reports) : SimulatorReply();
    };
    m_instrument->setHandler(QString::fromLatin1(SimulatedIntegration::StartCommand),
                             [integration, reported](const QString &command) {
                                 return reported(integration->applyStart(argumentsOf(command)));
                             });
    m_instrument->setHandler(QString::fromLatin1(SimulatedIntegration::StopCommand),
                             [integration, reported](const QString &) { return reported(integration->applyStop()); });
    m_instrument->setHandler(QString::fromLatin1(SimulatedIntegration::ResetCommand),
                             [integration, reported](const QString &) { return reported(integration->applyReset()); });
}

void SessionInstrument::setSetup(const Setup &setup)
{
    QMutexLocker lock(&m_mutex);
    // The comparison must come before the assignment below, after which the two files would be
    // equal. With an unchanged file, the measured elements chosen by commands are left alone.
    if (setup.settingsFile != m_setup.settingsFile)
        m_flicker.setMeasuredElements(SimulatedFlicker::measuredElementsOf(setup.settingsFile));
    m_setup = setup;
}

void SessionInstrument::setRangeCodes(int element, quint32 voltageWord, quint32 currentWord)
{
    QMutexLocker lock(&m_mutex);
    // The words are stored as given, flag bits included. Frames use them only until a range
    // command reaches the element; from then on the commanded ranges win.
    m_setup.steadyRangeCodes[element] = qMakePair(voltageWord, currentWord);
}

SessionInstrument::Setup SessionInstrument::setup() const
{
    QMutexLocker lock(&m_mutex);
    return m_setup;
}

DataBuilders::ConfigTableBuilder SessionInstrument::configuration() const
{
    // Works on a copy, so m_mutex is free while wiringGroups() and commandedRanges() lock it in
    // turn and while the setup's configTable callback runs.
    const Setup setup = this->setup();
    DataBuilders::ConfigTableBuilder builder = DataBuilders::fullConfiguration();
    // This case drops the whole configuration: a fresh builder is returned, without boards'
    // ranges, groups or commanded ranges from here.
    if (setup.emptyBoardMask)
        return DataBuilders::ConfigTableBuilder();
    builder.crestFactor(setup.crestFactor);
    for (int e = 0; e < ElementCount; ++e) {
        builder.board(e).voltageRangeCode = voltageRangeIndexOf(setup);
        builder.board(e).currentRangeCode = DataBuilders::KnownCurrentRangeIndex;
    }
    builder.clearWiringGroups();
    for (const WiringGroup &group : wiringGroups()) {
        // An empty list means that every element is fitted. Otherwise a group needs all of its
        // members: with elements 0 to 3 fitted, the group of 0, 1 and 2 stays and the group of 3,
        // 4 and 5 is left out.
        const bool fitted = std::all_of(group.elements.cbegin(), group.elements.cend(), [&setup](int element) {
            return setup.fittedElements.isEmpty() || setup.fittedElements.contains(element);
        });
        if (fitted)
            builder.wiringGroup(group.group, group.type, group.elements, group.delta);
    }
    if (!setup.fittedElements.isEmpty())
        builder.onlyElements(setup.fittedElements);
    // This follows the loop that gives every board its range codes, so the zeros written here for
    // the eighth slot last.
    if (setup.motorInSlot8) {
        builder.motorInSlot8();
        builder.board(ElementCount - 1).voltageRangeCode = 0;
        builder.board(ElementCount - 1).currentRangeCode = 0;
    }
    if (setup.configTable)
        setup.configTable(builder);
    // Commanded ranges go in after the callback, so what a client has set wins over the table the
    // setup asks for.
    const QMap<int, ElementRanges> commanded = commandedRanges();
    for (auto it = commanded.cbegin(); it != commanded.cend(); ++it) {
        builder.voltageRange(it.key(), it->voltageIndex, it->voltageAuto);
        builder.currentRange(it.key(), it->currentIndex, it->currentAuto);
        builder.board(it.key()).extSensorOn = it->sensorOn ? 1 : 0;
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
    // Each mode has its name in the command, its group type, the number of elements it takes and
    // its delta calculation. The type WiringNone forms no group, so "1P2W" only frees its element.
    static const Mode Modes[] = {{"1P2W", WiringNone, 1, DeltaDifference},
                                 {"1P3W", Wiring1P3W, 2, Delta3P3WTo3V3A},
                                 {"3P3W", Wiring3P3W, 2, Delta3P3WTo3V3A},
                                 {"3V3A", Wiring3P3W3V3A, 3, Delta3P3W3V3A},
                                 {"3P4W", Wiring3P4W, 3, Delta3P4W}};
    const QStringList arguments = argumentsOf(command).split(QLatin1Char(','));
    bool isNumber = false;
    // Element numbers count from 1 in the command and from 0 here. A missing argument reads as an
    // empty text, which is no number and names no mode, so the command is refused below.
    const int first = arguments.value(0).trimmed().toInt(&isNumber) - 1;
    const QString name = arguments.value(1).trimmed();
    const Mode *mode = nullptr;
    for (const Mode &candidate : Modes) {
        if (name == QLatin1String(candidate.name))
            mode = &candidate;
    }
    // The last element must exist as well: "7,3P4W" starts at index 6 and would need 6 + 3 = 9
    // elements, so nothing changes and no reply is sent.
    if (!isNumber || !mode || first < 0 || first + mode->elements > ElementCount)
        return {};
    {
        QMutexLocker lock(&m_mutex);
        QList<int> members;
        for (int e = first; e < first + mode->elements; ++e)
            members << e;
        // A group that shares even one element with the new one is dropped whole. From the
        // starting groups, "3,1P3W" takes the elements 2 and 3, which breaks up groups 0 and 1 and
        // keeps group 2.
        QList<WiringGroup> kept;
        for (const WiringGroup &group : qAsConst(m_wiringGroups)) {
            const bool overlaps = std::any_of(group.elements.cbegin(), group.elements.cend(),
                                              [&members](int e) { return members.contains(e); });
            if (!overlaps)
                kept << group;
        }
        if (mode->type != WiringNone) {
            // Takes the lowest group number not in use. In the example above that is 0.
            int freeGroup = 0;
            while (freeGroup < WiringGroupCount
                   && std::any_of(kept.cbegin(), kept.cend(),
                                  [freeGroup](const WiringGroup &g) { return g.group == freeGroup; }))
                ++freeGroup;
            // With no number free, this returns before m_wiringGroups is assigned, so the old
            // wiring stays complete.
            if (freeGroup == WiringGroupCount)
                return {};
            kept << WiringGroup{freeGroup, mode->type, members, mode->delta};
        }
        m_wiringGroups = kept;
        if (!m_wiringTableReplies)
            return {};
    }
    // configurationTable() locks m_mutex through the getters it calls, so the block above has to
    // end first.
    return packetsReply({SimulatorPackets::configPacket(ConfigTable, configurationTable())});
}

const QVector<double> &SessionInstrument::knownVoltageRanges()
{
    // Range indices count from 1 in this order, so 300 is index 11, the bench's default range. A
    // changed order or a new value in the middle would shift the meaning of the indices.
    static const QVector<double> ranges = {0.75, 1.5, 3, 5, 7.5, 15, 30, 50, 75, 150, 300, 500};
    return ranges;
}

const QVector<double> &SessionInstrument::knownCurrentRanges()
{
    static const QVector<double> ranges = {0.5, 1, 2.5, 5, 10, 25};
    return ranges;
}

const QVector<double> &SessionInstrument::sensorRanges()
{
    static const QVector<double> ranges = {0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5, 5};
    return ranges;
}

QMap<int, SessionInstrument::ElementRanges> SessionInstrument::commandedRanges() const
{
    QMutexLocker lock(&m_mutex);
    return m_commandedRanges;
}

void SessionInstrument::clearCommandedRanges()
{
    QMutexLocker lock(&m_mutex);
    m_commandedRanges.clear();
}

QList<int> SessionInstrument::groupMembers(const QString &letter) const
{
    // "B" gives 1. A text that is not one letter gives -1, which matches no group, and the empty
    // list that follows makes changeRanges() do nothing. Members are looked up on each call, so
    // they follow the latest wiring command.
    const int group = letter.size() == 1 ? letter.at(0).toLatin1() - 'A' : -1;
    for (const WiringGroup &wiring : wiringGroups()) {
        if (wiring.group == group)
            return wiring.elements;
    }
    return {};
}

// The change is applied while m_mutex is held, so it may only touch the ranges it is given and
// must not call a method that locks. Elements out of range are skipped.
SimulatorReply SessionInstrument::changeRanges(const QList<int> &elements,
                                               const std::function<void(ElementRanges &)> &change)
{
    {
        QMutexLocker lock(&m_mutex);
        for (int e : elements) {
            if (e < 0 || e >= ElementCount)
                continue;
            // The first command for an element starts from the ranges it reports at that moment.
            // Without this, setting only the voltage range would also move the current range.
            if (!m_commandedRanges.contains(e)) {
                // From the ranges the instrument reports now.
                ElementRanges ranges;
                const QPair<quint32, quint32> steady = m_setup.steadyRangeCodes.value(
                    e, qMakePair(voltageRangeIndexOf(m_setup), DataBuilders::KnownCurrentRangeIndex));
                // Steady codes carry flag bits above the low four: 0x10B is reduced to index 11.
                // The default pair has no flags and passes through unchanged.
                ranges.voltageIndex = steady.first & 0x0Fu;
                ranges.currentIndex = steady.second & 0x0Fu;
                m_commandedRanges.insert(e, ranges);
            }
            change(m_commandedRanges[e]);
        }
        // With the table replies switched off, the new ranges are still kept and show up in later
        // frames and tables. The switch is the same one applyWiring() uses.
        if (!m_wiringTableReplies || elements.isEmpty())
            return {};
    }
    return packetsReply({SimulatorPackets::configPacket(ConfigTable, configurationTable())});
}

void SessionInstrument::answerRangeCommands()
{
    // "<number>, <value>" or "Element<number>,<value>": the element index and the value text.
    const auto elementAndValue = [](const QString &command, QString *value) {
        // Both forms lead to the same result: "3, 5" and "Element3,5" give the element index 2 and
        // the value "5". If the number cannot be read, the list is empty and no range changes.
        const QStringList fields = argumentsOf(command).split(QLatin1Char(','));
        *value = fields.value(1).trimmed();
        QString number = fields.value(0).trimmed();
        number.remove(QLatin1String("Element"), Qt::CaseInsensitive);
        bool ok = false;
        const int element = number.toInt(&ok) - 1;
        return ok ? QList<int>{element} : QList<int>();
    };
    const auto index = [](const QString &value) { return quint32(value.toUInt()); };
    // A group command's range value as an index of the list.
    const auto indexOf = [](const QVector<double> &list, const QString &value) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // The result counts from 1, so 0 is free to mean that the value is not in the list.
        // qFuzzyCompare() is unsuited to comparing with zero, but no list holds a zero.
        for (int i = 0; ok && i < list.size(); ++i) {
            if (qFuzzyCompare(list.at(i), number))
                return quint32(i + 1);
        }
        return 0u;
    };

    // The handler outlives this method, so it captures the helper functions by value. Switching to
    // automatic leaves the index alone, and the element goes on reporting its last range.
    m_instrument->setHandler(QStringLiteral(":RANGE:VOLTage:AUTO"), [=](const QString &command) {
        QString value;
        const QList<int> elements = elementAndValue(command, &value);
        return changeRanges(elements, [](ElementRanges &r) { r.voltageAuto = true; });
    });
    m_instrument->setHandler(QStringLiteral(":RANGE:CURRent:AUTO"), [=](const QString &command) {
        QString value;
        const QList<int> elements = elementAndValue(command, &value);
        return changeRanges(elements, [](ElementRanges &r) { r.currentAuto = true; });
    });
    m_instrument->setHandler(QStringLiteral(":RANGE:VOLTage:RANGe:INDex"), [=](const QString &command) {
        QString value;
        const QList<int> elements = elementAndValue(command, &value);
        // The inner function may refer to local variables, because changeRanges() calls it before
        // returning. Choosing a fixed range also ends the automatic choice.
        return changeRanges(elements, [&](ElementRanges &r) {
            r.voltageIndex = index(value);
            r.voltageAuto = false;
        });
    });
    // Direct and sensor ranges share the one current index, and the later command wins. Whether
    // the sensor is on is a separate flag that neither header touches.
    for (const char *header : {":RANGE:CURRent:RANGe:INDex", ":RANGE:CURRent:EXTSensor:RANGe:INDex"}) {
        m_instrument->setHandler(QString::fromLatin1(header), [=](const QString &command) {
            QString value;
            const QList<int> elements = elementAndValue(command, &value);
            return changeRanges(elements, [&](ElementRanges &r) {
                r.currentIndex = index(value);
                r.currentAuto = false;
            });
        });
    }
    m_instrument->setHandler(QStringLiteral(":RANGE:CURRent:EXTSensor:SWITch"), [=](const QString &command) {
        QString value;
        const QList<int> elements = elementAndValue(command, &value);
        // Any value other than "1" switches the sensor off.
        return changeRanges(elements, [&](ElementRanges &r) { r.sensorOn = value == QLatin1String("1"); });
    });
    for (const char letter : {'A', 'B', 'C'}) {
        const QString group(letter);
        m_instrument->setHandler(QStringLiteral(":INPut:VOLTage:RANGe:SIGM") + group, [=](const QString &command) {
            const quint32 i = indexOf(knownVoltageRanges(), argumentsOf(command));
            // A value that is not in the list gives 0, and the empty element list then keeps the
            // group's ranges as they are instead of setting the index to 0.
            return changeRanges(i ? groupMembers(group) : QList<int>(), [i](ElementRanges &r) {
                r.voltageIndex = i;
                r.voltageAuto = false;
            });
        });
        m_instrument->setHandler(QStringLiteral(":INPut:CURRent:RANGe:SIGM") + group, [=](const QString &command) {
            const quint32 i = indexOf(knownCurrentRanges(), argumentsOf(command));
            return changeRanges(i ? groupMembers(group) : QList<int>(), [i](ElementRanges &r) {
                r.currentIndex = i;
                r.currentAuto = false;
            });
        });
        m_instrument->setHandler(QStringLiteral(":INPut:CURRent:EXTSensor:RANGe:SIGM") + group,
                                 [=](const QString &command) {
                                     // The same text means a different index here than in the
                                     // direct current list: "0.5" is index 5 among the sensor
                                     // ranges but index 1 among the current ranges.
                                     const quint32 i = indexOf(sensorRanges(), argumentsOf(command));
                                     return changeRanges(i ? groupMembers(group) : QList<int>(), [i](ElementRanges &r) {
                                         r.currentIndex = i;
                                         r.currentAuto = false;
                                     });
                                 });
        m_instrument->setHandler(QStringLiteral(":INPut:CURRent:EXTSensor:SIGM%1:SWITch").arg(group),
                                 [=](const QString &command) {
                                     const bool on = argumentsOf(command) == QLatin1String("1");
                                     return changeRanges(groupMembers(group), [on](ElementRanges &r) { r.sensorOn = on; });
                                 });
    }
}

QByteArray SessionInstrument::configurationTable() const
{
    QByteArray table = configuration().payload();
    // The filler goes in once the payload is complete, so it is applied to the bytes exactly as
    // they are sent.
    OpenBytes::fillConfiguration(table, setup().openFiller);
    return table;
}

QList<QByteArray> SessionInstrument::configurationPackets() const
{
    const Setup setup = this->setup();
    return {SimulatorPackets::configPacket(ConfigTable, configurationTable()),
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
    // A silent instrument leaves configuration requests unanswered too, while withholdFrames stops
    // only the frames.
    if (setup.silent || setup.withholdFrames)
        return reply;
    reply.packets = nextFramePackets();
    return reply;
}

// The number is read here but moved on in framePackets(). The lock is released in between because
// framePackets() takes it again.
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
    namespace L = WireLayout;
    // The lock is held until the packets are ready, which lets the code below refer to m_setup and
    // m_image without copying them. Nothing called from here, including the setup's frozenFrame
    // callback, should use the locking getters.
    QMutexLocker lock(&m_mutex);
    const Setup &setup = m_setup;
    FrameImage &image = m_image;
    image.clear();
    const bool frozen = bool(setup.frozenFrame);
    // A frozen frame stops every change. steadyAnalyses is narrower: it holds the spectra,
    // fundamentals, bars and XY data still, while the readings written by animate() keep moving.
    const bool moving = !frozen && !setup.steadyAnalyses;
    KnownFrame::fill(image, frozen ? 0 : frame);
    if (!frozen) {
        animate(image, frame, setup.crestFactor);
        // The vector display's PLL source.
        image.setFloat(L::elementBasic(0) + L::Basic::FreqU, DataBuilders::KnownPllFrequency);
    }

    // Records the test gives an element win over the simulated run's.
    const QByteArray runRecord = m_flicker.nextFrameRecord();
    // The simulated run delivers one record per frame, and each element gets a copy. An empty
    // record means there is nothing to write.
    for (int e = 0; e < ElementCount && !runRecord.isEmpty(); ++e)
        image.write(L::elementBlock(e, L::SubType::Flicker), runRecord.constData(), runRecord.size());
    const QVector<float> runIfsBlock = m_flicker.frameIfsBlock();
    for (int e = 0; e < ElementCount; ++e) {
        const int block = L::elementBlock(e, L::SubType::FlickerIfs);
        for (int i = 0; i < runIfsBlock.size(); ++i)
            image.setFloat(block + 4 * i, runIfsBlock.at(i));
    }
    for (auto it = setup.flickerRecords.cbegin(); it != setup.flickerRecords.cend(); ++it) {
        // A record longer than its place is cut, so it cannot spill into the next block.
        const QByteArray record = it.value().left(L::Flicker::RecordSize);
        image.write(L::elementBlock(it.key(), L::SubType::Flicker), record.constData(), record.size());
    }
    for (auto it = setup.ifsBlocks.cbegin(); it != setup.ifsBlocks.cend(); ++it) {
        const int block = L::elementBlock(it.key(), L::SubType::FlickerIfs);
        // Samples beyond the block's size are ignored. A shorter list replaces only the first
        // samples, and those of the simulated run stay behind it.
        for (int i = 0; i < std::min(it.value().size(), L::Flicker::IfsSamples); ++i)
            image.setFloat(block + 4 * i, it.value().at(i));
    }

    // The instrument holds only what it sends.
    for (int e = 0; e < ElementCount; ++e) {
        // The range words are not part of the element's area, so clearing the area is not enough
        // and they are set to zero separately.
        if (!setup.elements.contains(e)) {
            image.zero(L::elementArea(e), L::ElementAreaSize);
            KnownFrame::rangeStatus(image, e, 0, 0);
        }
    }
    for (int g = 0; g < WiringGroupCount; ++g) {
        if (!setup.groups.contains(g))
            image.zero(L::groupArea(g), L::GroupAreaSize);
    }
    if (!setup.motor)
        image.zero(L::MotorArea, L::GroupAreas - L::MotorArea);

    constexpr int HeldRecords = int(SentHarmonicOrders);
    // Clears the harmonic records above those held, so the image shows nothing for orders the
    // instrument does not keep.
    const int recordsAboveHeld = (L::Harmonic::RecordCount - HeldRecords) * L::Harmonic::RecordSize;
    for (int e : setup.elements) {
        KnownFrame::harmonics(image, e, SentHarmonicOrders);
        image.zero(L::elementHarmonic(e, HeldRecords), recordsAboveHeld);
        // Voltage and current share one factor, so their ratio holds, while the angle moves by up
        // to 10 either way. When not moving, the factor 1 and the shift 0 leave the known values.
        const float swing = moving ? float(analysisSwing(frame, e)) : 1.0f;
        const float phaseShift =
            moving ? float(FundamentalPhaseSwing * std::sin(AnalysisStep * frame + e)) : 0.0f;
        KnownFrame::fundamental(image, e, DataBuilders::KnownFundamentalU * swing,
                                DataBuilders::KnownFundamentalI * swing,
                                DataBuilders::KnownFundamentalPhi + phaseShift);
        const quint32 voltageIndex = voltageRangeIndexOf(setup);
        QPair<quint32, quint32> ranges = setup.steadyRangeCodes.value(
            e, qMakePair(VoltageRangeWord | voltageIndex,
                         CurrentRangeWord | DataBuilders::KnownCurrentRangeIndex));
        // The commanded ranges come last and win over the steady codes, which in turn win over the
        // default. The flag bits are added here because the commanded values are bare indices.
        if (m_commandedRanges.contains(e)) {
            const ElementRanges &commanded = m_commandedRanges[e];
            ranges = qMakePair(VoltageRangeWord | commanded.voltageIndex, CurrentRangeWord | commanded.currentIndex);
        }
        KnownFrame::rangeStatus(image, e, ranges.first, ranges.second);
    }
    for (int g : setup.groups) {
        KnownFrame::groupHarmonics(image, g, SentHarmonicOrders);
        image.zero(L::groupHarmonic(g, HeldRecords), recordsAboveHeld);
        KnownFrame::groupPhaseAngles(image, g, DataBuilders::KnownGroupAngles, DataBuilders::KnownUnbalanceNegative,
                                     DataBuilders::KnownUnbalanceZero);
    }
    // A frozen bench holds its first frame.
    if (setup.bench)
        writeBench(image, frozen ? 0 : frame);
    // What the test gives wins over the bench's own readings.
    for (auto it = setup.fftSpectra.cbegin(); it != setup.fftSpectra.cend(); ++it) {
        // Spectra are written after the bench, so one given in the setup replaces the bench's own.
        // A key that is neither the motor's nor an element's is ignored.
        const DataBuilders::FftSpectrum spectrum = moving ? swungSpectrum(it.value(), frame) : it.value();
        if (it.key() == SessionSetup::MotorSpectrum)
            KnownFrame::motorSpectrum(image, spectrum);
        else if (it.key() >= 0 && it.key() < ElementCount)
            KnownFrame::elementSpectrum(image, it.key(), spectrum);
    }
    // The integration takes the image once the readings are in it. It counts 500 ms for every
    // frame, whatever the push interval, and stands still for a frozen one.
    if (!frozen)
        m_integration.advance(image, setup.elements, FramePeriodMs);
    // The motor sits in the eighth slot: its range words are element 8's.
    if (setup.motor && setup.motorInSlot8)
        KnownFrame::rangeStatus(image, ElementCount - 1, setup.motorVoltageRangeCode, setup.motorCurrentRangeCode);
    // The bench has written its own live IEC values by now, so values from the setup replace them
    // for the elements named there.
    for (auto it = setup.iecLive.cbegin(); it != setup.iecLive.cend(); ++it) {
        if (moving && setup.movingIecLive)
            DataBuilders::writeIecLiveBlock(image, it.key(), swungIecLive(it.value(), frame, it.key()));
        else
            DataBuilders::writeIecLiveBlock(image, it.key(), it.value());
    }
    // The callback runs after the simulated values are in place, so it can change any of them.
    if (frozen)
        setup.frozenFrame(image);
    // This has to come before the packets are cut, as they copy their bytes from the image.
    OpenBytes::fillFrame(image, {setup.elements, setup.groups, setup.motor, HeldRecords}, setup.openFiller);

    // Frame 0 goes out with packet id 1. All packets of a frame carry the same id, and
    // blockOfFrame() finds the image by it.
    const qint32 id = frame + 1;
    FramePacketWriter::Sources sources;
    sources.elements = setup.elements;
    sources.groups = setup.groups;
    sources.motor = setup.motor;
    sources.heldOrders = HeldRecords;
    QList<QByteArray> packets = FramePacketWriter(image, m_selection, setup.sendEveryBlock).packets(sources, id);

    // The bars are read from the finished image. These additional packets may be appended in any
    // number, but the end-of-frame packet below has to stay the last.
    appendBarPackets(packets, id, moving);
    packets << m_trends.framePackets(id);
    if (m_selection.has(DataSelection::XY))
        packets << SimulatedXy::setPackets(setup.xy, frame, id, moving);
    packets << m_iec.framePackets(id, setup.elements);
    packets << m_cycle.framePackets(id);
    packets << m_flicker.framePackets(id, m_selection.has(DataSelection::Flicker), setup.elements, setup.openFiller);
    if (!setup.userFunctionResults.isEmpty())
        packets << SimulatorPackets::dataPacket(UserFunctionSubType, 0,
                                                DataBuilders::userFunctionResults(setup.userFunctionResults), id);

    const qint64 time = FrameTimeBaseMs + qint64(frame) * FramePeriodMs;
    QByteArray timeBytes(sizeof time, Qt::Uninitialized);
    qToLittleEndian(time, timeBytes.data());
    // While a store run on the computer asks, frames end with the store's end of frame.
    const qint32 endType = m_selection.has(DataSelection::Store) ? PacketFormat::DataPacketAlt : PacketFormat::DataPacket;
    packets << SimulatorPackets::packet(endType, EndOfFrameSubType, 0, timeBytes, id);
    // A call with a chosen frame number also resets the count: after framePackets(10),
    // nextFramePackets() goes on with frame 11.
    m_framesSent = frame + 1;
    m_recentBlocks.insert(id, image.bytes());
    // A loop rather than a single removal, because setKeptBlocks() may have lowered the limit by
    // more than one since the last frame.
    while (m_recentBlocks.size() > m_keptBlocks)
        m_recentBlocks.erase(m_recentBlocks.begin());
    return packets;
}

// Reads m_wiringGroups without locking, so the caller must hold m_mutex. The bench is built anew
// on each call, and a wiring command therefore shows in the next frame.
SimulatedBench SessionInstrument::benchOf() const
{
    QList<QList<int>> groups;
    for (const WiringGroup &group : m_wiringGroups)
        groups << group.elements;
    return SimulatedBench(groups, int(SentHarmonicOrders));
}

void SessionInstrument::writeBench(FrameImage &image, int frame) const
{
    const SimulatedBench bench = benchOf();
    for (int e : m_setup.elements) {
        bench.writeElement(image, e, frame);
        DataBuilders::writeIecLiveBlock(image, e, bench.iecLiveValues(e, frame));
    }
    for (const WiringGroup &group : m_wiringGroups) {
        // framePackets() has already zeroed the areas of groups that are not sent, and writing
        // them here would fill them again.
        if (!m_setup.groups.contains(group.group))
            continue;
        QList<int> elements;
        // Only the members the instrument sends are handed over, so a group with a missing element
        // is worked out from the others.
        for (int e : group.elements) {
            if (m_setup.elements.contains(e))
                elements << e;
        }
        bench.writeGroup(image, group.group, elements, group.delta, frame);
    }
    if (m_setup.motor)
        bench.writeMotors(image, frame);
}

QByteArray SessionInstrument::blockOfFrame(qint32 packetId) const
{
    QMutexLocker lock(&m_mutex);
    // An id that was never sent, or whose image has been dropped since, gives an empty array.
    return m_recentBlocks.value(packetId);
}

void SessionInstrument::setKeptBlocks(int count)
{
    QMutexLocker lock(&m_mutex);
    // At least one image is kept. With 0, framePackets() would drop the image of the frame it has
    // just cut. A lower limit takes effect at the next frame.
    m_keptBlocks = qMax(1, count);
}

int SessionInstrument::framesSent() const
{
    QMutexLocker lock(&m_mutex);
    return m_framesSent;
}
