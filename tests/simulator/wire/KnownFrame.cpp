/*
 * Fills a measurement image with readings that follow simple formulas, so the value expected in a
 * field can be computed from its indices. fill writes the basic readings of elements, groups and
 * motors; the other image functions then add harmonics, range words, angles or spectra to the same
 * image. None of them clears the image first, and where two write the same field the later call
 * wins. The functions on plain char pointers write single wave and spectrum blocks, and the
 * spectrum functions for images go through them too.
 */
#include "KnownFrame.h"

#include <QtEndian>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace DataBuilders {

// The one formula here that follows the frame number: element 2 in frame 3 reads 105.
float urmsOf(int element, int frame) { return 100.0f + element + frame; }
float irmsOf(int element) { return 1.0f + element; }
// The thousands tell the power record and the units the element: element 2, record 1 gives 2002.
float powerOf(int element, int powerRecord) { return 1000.0f * (powerRecord + 1) + element; }
// Element 1, order 3 gives 13.5, but so does element 0, order 13, so a value alone does not tell
// the element.
float harmonicVoltageOf(int element, int order) { return 10.0f * element + order + 0.5f; }
float groupUrmsOf(int group) { return 200.0f + group; }
float motorSpeedOf(int motor) { return 1500.0f * (motor + 1); }

namespace {

FftSpectrum emptySpectrum()
{
    FftSpectrum spectrum;
    spectrum.lineCount = quint32(WireLayout::Fft::Lines);
    spectrum.frequencyStep = 0.5f;
    // Gives the list its full length at once, so that the callers can set lines by index.
    spectrum.lines.fill(FftLine{}, WireLayout::Fft::Lines);
    return spectrum;
}

} // namespace

FftSpectrum knownElementSpectrum()
{
    FftSpectrum spectrum = emptySpectrum();
    const struct
    {
        int line;
        float u, i, q;
    } peaks[] = {{KnownSpectrumLine, 230.0f, 5.0f, -50.0f}, {300, 23.0f, 0.5f, 5.0f}, {500, 11.5f, 0.0f, 0.0f}};
    for (const auto &peak : peaks)
        spectrum.lines[peak.line] = FftLine{{peak.u, peak.i, peak.u * peak.i, peak.q}};
    return spectrum;
}

FftSpectrum knownMotorSpectrum()
{
    FftSpectrum spectrum = emptySpectrum();
    spectrum.lines[0].values[1] = 1500.0f;
    spectrum.lines[KnownSpectrumLine].values[0] = 20.0f;
    spectrum.lines[300].values[0] = 2.0f;
    return spectrum;
}

} // namespace DataBuilders

namespace KnownFrame {

using namespace DataBuilders;
namespace L = WireLayout;

namespace {

constexpr qint64 IntegrationTimeMs = 7120;

// Writes through a plain pointer without a bounds check, unlike the setters of FrameImage.
void putU32(char *at, quint32 value) { qToLittleEndian(value, at); }

void putFloat(char *at, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    putU32(at, bits);
}

// Most readings are a constant plus the element number, and negative ones move away from zero:
// UPeakMinus of element 2 is -143. Only Urms follows the frame. The harmonic record count in the
// summary is left as it stands, since harmonics and fundamental set it.
void fillElement(FrameImage &image, int e, int frame)
{
    const int basic = L::elementBasic(e);
    const struct
    {
        int field;
        float value;
    } values[] = {
        {L::Basic::Urms, urmsOf(e, frame)},      {L::Basic::Irms, irmsOf(e)},
        {L::Basic::Urmn, 99.0f + e},             {L::Basic::Irmn, 0.9f + e},
        {L::Basic::Umn, 98.0f + e},              {L::Basic::Imn, 0.8f + e},
        {L::Basic::Udc, 10.0f + e},              {L::Basic::Idc, 0.1f * (e + 1)},
        {L::Basic::Uac, 97.0f + e},              {L::Basic::Iac, 0.7f + e},
        {L::Basic::UPeakPlus, 141.0f + e},       {L::Basic::UPeakMinus, -141.0f - e},
        {L::Basic::IPeakPlus, 1.41f + e},        {L::Basic::IPeakMinus, -1.41f - e},
        {L::Basic::FreqU, 50.0f + e},            {L::Basic::FreqI, 50.5f + e},
        {L::Basic::CfU, 1.41f},                  {L::Basic::CfI, 1.42f},
        {L::Basic::Wp, 5.0f + e},                {L::Basic::WpPlus, 6.0f + e},
        {L::Basic::WpMinus, -1.0f - e},          {L::Basic::Ws, 7.0f + e},
        {L::Basic::Wq, 8.0f + e},                {L::Basic::Q, 0.5f + e},
        {L::Basic::QPlus, 0.6f + e},             {L::Basic::QMinus, -0.1f - e},
        {L::Basic::VoltageInputResistance, 2e6f}, {L::Basic::CurrentInputResistance, 0.005f},
    };
    for (const auto &value : values)
        image.setFloat(basic + value.field, value.value);
    // P, Q and S are separate formulas and form no power triangle: element 2, record 1 gets 2002,
    // 202 and 4002.
    for (int k = 0; k < L::Basic::PowerRecordCount; ++k) {
        const int power = L::elementPower(e, k);
        image.setFloat(power + L::Power::P, powerOf(e, k));
        image.setFloat(power + L::Power::Q, 100.0f * (k + 1) + e);
        image.setFloat(power + L::Power::S, 2000.0f * (k + 1) + e);
        image.setFloat(power + L::Power::Phi, -30.0f + e);
        image.setFloat(power + L::Power::Lambda, 0.9f);
        image.setFloat(power + L::Power::Pc, 10.0f * (k + 1));
        image.setFloat(power + L::Power::PPeakPlus, 3000.0f + e);
        image.setFloat(power + L::Power::PPeakMinus, -3000.0f - e);
    }
    image.setI64(basic + L::Basic::IntegrationTimeMs, IntegrationTimeMs);

    const int summary = L::elementSummary(e);
    const struct
    {
        int field;
        float value;
    } summaryValues[] = {
        {L::Summary::PllFrequency, 49.9f + e}, {L::Summary::Uthd, 3.0f + e}, {L::Summary::Ithd, 4.0f + e},
        {L::Summary::Pthd, 5.0f + e},          {L::Summary::KFactor, 1.1f},  {L::Summary::Uthf, 0.3f},
        {L::Summary::Ithf, 0.4f},              {L::Summary::Utif, 0.5f},     {L::Summary::Itif, 0.6f},
        {L::Summary::Hvf, 0.7f},               {L::Summary::Hcf, 0.8f},
    };
    for (const auto &value : summaryValues)
        image.setFloat(summary + value.field, value.value);
    // The flicker block starts with the element number, which tells the blocks of different
    // elements apart.
    image.setI32(L::elementBlock(e, L::SubType::Flicker), e);

    const int voltage = L::elementBlock(e, L::SubType::FirstWave);
    const int current = L::elementBlock(e, L::SubType::SecondWave);
    // Voltage ramps up and current ramps down, so swapped blocks or shifted points show: point 5
    // holds 5 and 6 for voltage, -5 and -6 for current.
    for (int s = 0; s < L::Wave::PointCount; ++s) {
        const int at = s * L::Wave::PointSize;
        image.setFloat(voltage + at, float(s));
        image.setFloat(voltage + at + 4, float(s) + 1.0f);
        image.setFloat(current + at, float(-s));
        image.setFloat(current + at + 4, float(-s) - 1.0f);
    }
}

// Sets fewer basic fields than fillElement does; the others keep what the image held.
void fillGroup(FrameImage &image, int g)
{
    const int basic = L::groupBasic(g);
    image.setFloat(basic + L::Basic::Urms, groupUrmsOf(g));
    image.setFloat(basic + L::Basic::Irms, 2.0f + g);
    image.setFloat(basic + L::Basic::UPeakPlus, 300.0f);
    image.setFloat(basic + L::Basic::IPeakPlus, 3.0f);
    image.setFloat(basic + L::Basic::UPeakMinus, -300.0f);
    image.setFloat(basic + L::Basic::IPeakMinus, -2.0f);
    image.setFloat(basic + L::Basic::FreqU, 50.0f);
    for (int k = 0; k < L::Basic::PowerRecordCount; ++k)
        image.setFloat(L::groupPower(g, k) + L::Power::P, 5000.0f * (k + 1) + g);
    image.setI64(basic + L::Basic::IntegrationTimeMs, IntegrationTimeMs);

    const int delta = L::groupDelta(g);
    // Clears the whole record first, so bytes outside the fields listed below are zero and not
    // left from an earlier fill.
    image.zero(delta, L::Delta::RecordSize);
    const int deltas[] = {L::Delta::DeltaU1, L::Delta::DeltaU2, L::Delta::DeltaU3,     L::Delta::DeltaI,
                          L::Delta::DeltaP1, L::Delta::DeltaP2, L::Delta::DeltaP3,     L::Delta::DeltaPSigma,
                          L::Delta::DeltaUSigma};
    // The value comes from the position in the list, so reordering it changes the readings: DeltaI
    // is fourth and reads 5 in group 1.
    for (int i = 0; i < int(std::size(deltas)); ++i)
        image.setFloat(delta + deltas[i], float(i + 1) + g);

    const int sequence = L::groupSequence(g);
    image.setFloat(sequence + L::Sequence::PosU, 230.0f + g);
    image.setFloat(sequence + L::Sequence::NegU, 1.0f + g);
    image.setFloat(sequence + L::Sequence::PosI, 5.0f + g);
    image.setFloat(sequence + L::Sequence::NegI, 0.1f + g);
    image.setFloat(sequence + L::Sequence::PosP, 3450.0f + g);
    // groupPhaseAngles overwrites this angle and the next, so it has to run after fill.
    image.setFloat(sequence + L::Sequence::PhiUiUj, 120.0f);
    image.setFloat(sequence + L::Sequence::PhiUiIk, -60.0f);
}

} // namespace

void fill(FrameImage &image, int frame)
{
    for (int e = 0; e < L::ElementCount; ++e)
        fillElement(image, e, frame);
    for (int g = 0; g < L::GroupCount; ++g)
        fillGroup(image, g);
    for (int m = 0; m < 2; ++m) {
        const int record = L::motorRecord(m);
        image.setFloat(record + L::Motor::Speed, motorSpeedOf(m));
        image.setFloat(record + L::Motor::Torque, 10.0f * (m + 1));
        image.setFloat(record + L::Motor::Theta, 45.0f);
        image.setFloat(record + L::Motor::SyncSpeed, 1600.0f * (m + 1));
        image.setFloat(record + L::Motor::Pm, 2000.0f * (m + 1));
        // Agrees with the speeds above: (1600 - 1500) / 1600 is 6.25 %, and both speeds double for
        // the second motor.
        image.setFloat(record + L::Motor::Slip, 6.25f);
    }
}

void harmonics(FrameImage &image, int element, quint32 recordCount)
{
    // The count is written as given, while the loop fills every record regardless. A smaller count
    // therefore leaves filled records beyond the announced ones.
    image.setU32(L::elementSummary(element) + L::Summary::RecordCount, recordCount);
    for (int order = 0; order < L::Harmonic::RecordCount; ++order) {
        const int record = L::elementHarmonic(element, order);
        image.setI32(record + L::Harmonic::Order, order);
        image.setFloat(record + L::Harmonic::U, harmonicVoltageOf(element, order));
        image.setFloat(record + L::Harmonic::I, 0.01f * order);
        image.setFloat(record + L::Harmonic::P, 2.0f * order);
        image.setFloat(record + L::Harmonic::Phi, 1.0f * order);
        image.setFloat(record + L::Harmonic::Z, 0.5f * order);
    }
}

void groupHarmonics(FrameImage &image, int group, quint32 recordCount)
{
    image.setU32(L::groupSummary(group) + L::Summary::RecordCount, recordCount);
    for (int order = 0; order < L::Harmonic::RecordCount; ++order) {
        const int record = L::groupHarmonic(group, order);
        image.setI32(record + L::Harmonic::Order, order);
        // Group 1, order 3 gives 2003. Besides the order, only the voltage is set for groups.
        image.setFloat(record + L::Harmonic::U, 1000.0f * (group + 1) + order);
    }
}

// Replaces both words whole; bits set by an earlier call are not kept.
void rangeStatus(FrameImage &image, int element, quint32 voltage, quint32 current)
{
    image.setU32(L::voltageRangeWord(element), voltage);
    image.setU32(L::currentRangeWord(element), current);
}

void fundamental(FrameImage &image, int element, float u, float i, float phi)
{
    constexpr quint32 FundamentalRecords = 2;
    const int count = L::elementSummary(element) + L::Summary::RecordCount;
    // Order 1 is the second record, so at least two must be announced. A larger count stays: 0
    // becomes 2, while 50 remains 50.
    image.setU32(count, std::max(image.u32At(count), FundamentalRecords));
    const int record = L::elementHarmonic(element, 1);
    // phi is in degrees. With 230, 5 and 60 the record gets S 1150, P 575, Q about 995.9 and
    // Lambda 0.5. Calling harmonics afterwards would overwrite U, I, P and Phi, but not S, Q and
    // Lambda.
    const double radians = double(phi) * 3.14159265358979323846 / 180.0;
    const float s = u * i;
    image.setI32(record + L::Harmonic::Order, 1);
    image.setFloat(record + L::Harmonic::U, u);
    image.setFloat(record + L::Harmonic::I, i);
    image.setFloat(record + L::Harmonic::Phi, phi);
    image.setFloat(record + L::Harmonic::S, s);
    image.setFloat(record + L::Harmonic::P, float(double(s) * std::cos(radians)));
    image.setFloat(record + L::Harmonic::Q, float(double(s) * std::sin(radians)));
    image.setFloat(record + L::Harmonic::Lambda, float(std::cos(radians)));
}

void groupPhaseAngles(FrameImage &image, int group, const std::array<float, 5> &angles, float unbalanceNegative,
                      float unbalanceZero)
{
    const int sequence = L::groupSequence(group);
    // The order of this list is the order in which callers pass the angles, and it needs one field
    // for each of the five.
    const int fields[] = {L::Sequence::PhiUiUj, L::Sequence::PhiUiUk, L::Sequence::PhiUiIi, L::Sequence::PhiUiIj,
                          L::Sequence::PhiUiIk};
    for (std::size_t i = 0; i < angles.size(); ++i)
        image.setFloat(sequence + fields[i], angles[i]);
    image.setFloat(sequence + L::Sequence::UnbalanceNegative, unbalanceNegative);
    image.setFloat(sequence + L::Sequence::UnbalanceZero, unbalanceZero);
}

void elementSpectrum(FrameImage &image, int element, const FftSpectrum &spectrum)
{
    // Header and lines are separate blocks of the image, hence the two pointers.
    writeFftBlocks(image.data() + L::elementBlock(element, L::SubType::FftHeader),
                   image.data() + L::elementBlock(element, L::SubType::FftLines), spectrum);
}

void motorSpectrum(FrameImage &image, const FftSpectrum &spectrum)
{
    writeFftBlocks(image.data() + L::motorBlock(L::SubType::MotorFftHeader),
                   image.data() + L::motorBlock(L::SubType::MotorFftLines), spectrum);
}

void writeWaveHeader(char *header, qint32 pointsPerWidth, qint32 validPoints, qint32 firstPoint, qint32 pointStep)
{
    // Zeroes the fields not set below as well, so the caller's buffer needs no preparation but
    // must hold HeaderSize bytes.
    std::memset(header, 0, std::size_t(L::Wave::HeaderSize));
    putU32(header + L::Wave::PointsPerWidth, quint32(pointsPerWidth));
    putU32(header + L::Wave::ValidPoints, quint32(validPoints));
    putU32(header + L::Wave::FirstPoint, quint32(firstPoint));
    putU32(header + L::Wave::PointStep, quint32(pointStep));
}

WavePoint knownWavePoint(double peak, int point, double phase)
{
    // The centre swings by the peak less half the spread, so the outer edges just touch the peak.
    // With a peak of 100 and a half spread of 5 the centre reaches 95, the maximum 100 and the
    // minimum -100. Maximum and minimum stay the same distance apart at every point.
    const double halfSpread = 0.5 * KnownWaveSpread * peak;
    // The product starts with a double, so the division keeps its fraction. Points past
    // KnownWavePoints carry the sine on.
    const double angle = 2.0 * M_PI * KnownWavePeriods * point / KnownWavePoints + phase;
    const double centre = (peak - halfSpread) * std::sin(angle);
    return {float(centre + halfSpread), float(centre - halfSpread)};
}

// The buffer must hold PointCount points of PointSize bytes.
void writeKnownWave(char *points, double peak, double phase)
{
    for (int i = 0; i < L::Wave::PointCount; ++i) {
        const WavePoint wave = knownWavePoint(peak, i, phase);
        putFloat(points + i * L::Wave::PointSize, wave.maximum);
        putFloat(points + i * L::Wave::PointSize + 4, wave.minimum);
    }
}

void writeFftBlocks(char *headerBlock, char *lineBlock, const FftSpectrum &spectrum)
{
    std::memset(headerBlock, 0, std::size_t(L::Fft::HeaderSize));
    // The count goes out as the spectrum states it, even if its list holds more or fewer lines.
    putU32(headerBlock + L::Fft::LineCount, spectrum.lineCount);
    putFloat(headerBlock + L::Fft::StartFrequency, spectrum.startFrequency);
    putFloat(headerBlock + L::Fft::FrequencyStep, spectrum.frequencyStep);
    // Lines the spectrum does not supply stay zero.
    std::memset(lineBlock, 0, std::size_t(L::Fft::Lines) * L::Fft::LineSize);
    // Extra lines are dropped, which keeps the loop inside the block.
    const int sent = std::min(spectrum.lines.size(), L::Fft::Lines);
    for (int line = 0; line < sent; ++line) {
        for (int value = 0; value < 4; ++value)
            putFloat(lineBlock + line * L::Fft::LineSize + 4 * value, spectrum.lines[line].values[value]);
    }
}

} // namespace KnownFrame
