/*
 * Builds IEC test data in two forms. The builder writes little-endian values straight into a
 * zeroed payload of eight element records, and packet() wraps that payload as a data packet. The
 * live functions instead gather values in an IecLiveValues and copy them into one element's area
 * of a FrameImage. Both draw on iecTestHarmonic(), so packet and live block share one harmonic
 * series, though their arrays count the orders differently.
 */
#include "IecMeasurementBuilder.h"

#include "PacketFormat.h"

#include <QtEndian>

#include <cstddef>

namespace DataBuilders {

namespace {

constexpr float TestFrequency = 50.0f;
constexpr float TestVoltage = 230.0f;
constexpr float TestFundamental = 1.0f;
constexpr float TestLambda = 0.9f;
// Each record moves by a thousandth per step of its sequence, cycling.
constexpr int SequenceCycle = 10;
constexpr float SequenceStep = 0.001f;

} // namespace

IecMeasurementBuilder::IecMeasurementBuilder()
    : m_payload(PayloadBytes, '\0')
{
}

IecMeasurementBuilder &IecMeasurementBuilder::harmonicCount(int element, quint32 count)
{
    qToLittleEndian(count, at(element, HarmonicCountAt));
    return *this;
}

IecMeasurementBuilder &IecMeasurementBuilder::value(int element, Offset offset, float value)
{
    qToLittleEndian(value, at(element, offset));
    return *this;
}

IecMeasurementBuilder &IecMeasurementBuilder::currentHarmonic(int element, int entry, float amperes)
{
    // Entry 2 of element 1 lands at 1048 + 64 + 8 = 1120. at() only adds offsets, so the element
    // must be 0 to 7 and the entry 0 to 40; entry 41 would overwrite the first current
    // interharmonic.
    qToLittleEndian(amperes, at(element, IHarmAt + entry * 4));
    return *this;
}

IecMeasurementBuilder &IecMeasurementBuilder::timeMs(int element, qint64 milliseconds)
{
    qToLittleEndian(milliseconds, at(element, TimeMsAt));
    return *this;
}

// Sequence 13 gives a scale of 1.003, the same as sequence 3. At scale 1, order 3 yields 1/3 and
// order 2 yields 1/40 = 0.025.
float iecTestHarmonic(int entry, int sequence)
{
    const float scale = 1.0f + SequenceStep * float(sequence % SequenceCycle);
    const int order = entry + 1;
    // Odd orders fall as 1/order, even ones stay small.
    return scale * (order % 2 ? TestFundamental / float(order) : TestFundamental / float(order * order * 10));
}

IecMeasurementBuilder &IecMeasurementBuilder::testRecord(int element, int sequence)
{
    const float fundamental = iecTestHarmonic(0, sequence);
    harmonicCount(element, HarmonicEntries);
    value(element, FreqAt, TestFrequency);
    value(element, UAt, TestVoltage);
    value(element, IAt, fundamental);
    value(element, PAt, TestVoltage * fundamental * TestLambda);
    value(element, LambdaAt, TestLambda);
    value(element, SAt, TestVoltage * fundamental);
    for (int entry = 0; entry < HarmonicEntries; ++entry)
        currentHarmonic(element, entry, iecTestHarmonic(entry, sequence));
    return *this;
}

QByteArray IecMeasurementBuilder::packet(int length) const
{
    // left() returns the whole payload once length reaches its size, so a packet can be cut short
    // but not padded.
    return PacketFormat::buildPacket(0, PacketFormat::DataPacket, SubType, 0, m_payload.left(length));
}

// Ties the hand-written offsets to the program's struct: blocks12to15 must start at 108784 + 184 =
// 108968. A shifted member then stops the build instead of putting values in the wrong place.
static_assert(offsetof(ELEMENT_DATA_TYPE, blocks12to15) == IecLiveLayout::BlockAt + IecLiveLayout::UHarmonicsAt,
              "IEC live harmonics in block 12");
static_assert(offsetof(ELEMENT_DATA_TYPE, blocks16to17) == IecLiveLayout::BlockAt + IecLiveLayout::UBandsAt,
              "IEC live bands in block 16");
static_assert(offsetof(ELEMENT_DATA_TYPE, block11) == IecLiveLayout::BlockAt + IecLiveLayout::SpectrumValidAt,
              "IEC live spectrum header in block 11");

namespace {

// The shorter of list and capacity ends the copy, so surplus entries cannot run into the next
// array. Slots past a short list keep the image's bytes.
void writeFloats(FrameImage &image, int at, const QVector<float> &values, int capacity)
{
    for (int k = 0; k < values.size() && k < capacity; ++k)
        image.setFloat(at + 4 * k, values.at(k));
}

} // namespace

void writeIecLiveBlock(FrameImage &image, int element, const IecLiveValues &values)
{
    using namespace IecLiveLayout;
    const int block = WireLayout::elementArea(element) + BlockAt;
    // The counts are not derived from the list sizes, so a caller can pair a count with a list of
    // another length.
    image.setU32(block + HarmonicCountAt, values.harmonicCount);
    image.setU32(block + InterHarmonicCountAt, values.interHarmonicCount);
    image.setU32(block + BandCountAt, values.bandCount);
    // The table is needed because the offsets are not in order: the third value sits at 44, before
    // the second at 64.
    for (int k = 0; k < 7; ++k)
        image.setFloat(block + StateValueAt[k], values.stateValues[k]);
    writeFloats(image, block + UHarmonicsAt, values.uHarmonics, IecMeasurementBuilder::HarmonicEntries);
    writeFloats(image, block + IHarmonicsAt, values.iHarmonics, IecMeasurementBuilder::HarmonicEntries);
    writeFloats(image, block + UInterHarmonicsAt, values.uInterHarmonics, IecMeasurementBuilder::HarmonicEntries);
    writeFloats(image, block + IInterHarmonicsAt, values.iInterHarmonics, IecMeasurementBuilder::HarmonicEntries);
    writeFloats(image, block + UBandsAt, values.uBands, IecMeasurementBuilder::BandEntries);
    writeFloats(image, block + IBandsAt, values.iBands, IecMeasurementBuilder::BandEntries);
    image.setU32(block + SpectrumValidAt, values.spectrumValid);
    image.setU32(block + SpectrumCountAt, values.spectrumCount);
    for (int k = 0; k < values.spectrum.size() && k < MaxSpectrumEntries; ++k) {
        // Entry 2 starts at 1200 + 32 = 1232 in the block, with P at 1236 and Q at 1240. The
        // entry's other eight bytes stay untouched.
        const int entry = block + SpectrumEntriesAt + SpectrumEntryBytes * k;
        image.setFloat(entry + SpectrumPAt, values.spectrum.at(k).first);
        image.setFloat(entry + SpectrumQAt, values.spectrum.at(k).second);
    }
}

IecLiveValues knownIecLiveValues(int element)
{
    constexpr int SpectrumEntries = 101;
    // Element 3 gets 1.3, so values taken from the wrong element differ.
    const float scale = 1.0f + float(element) / 10.0f;
    IecLiveValues values;
    values.harmonicCount = IecMeasurementBuilder::HarmonicEntries;
    values.interHarmonicCount = IecMeasurementBuilder::HarmonicEntries;
    values.bandCount = IecMeasurementBuilder::BandEntries;
    for (int k = 0; k < 7; ++k)
        values.stateValues[k] = scale * float(k + 1);
    // iecTestHarmonic() starts at order 1, hence the shift by one: order 3 here reads its entry 2.
    for (int order = 0; order < IecMeasurementBuilder::HarmonicEntries; ++order) {
        // Entry k is order k here, entry 0 the DC component.
        const float current = order == 0 ? 0.0f : scale * iecTestHarmonic(order - 1, 0);
        values.iHarmonics << current;
        values.uHarmonics << (order == 1 ? scale * TestVoltage : current);
        values.iInterHarmonics << current / 10.0f;
        values.uInterHarmonics << current / 20.0f;
    }
    // Runs after the loop above because it halves those harmonics; voltage band 1 of element 0 is
    // 115.
    for (int band = 0; band < IecMeasurementBuilder::BandEntries; ++band) {
        values.iBands << values.iHarmonics.at(band) / 2.0f;
        values.uBands << values.uHarmonics.at(band) / 2.0f;
    }
    values.spectrumValid = 1;
    values.spectrumCount = SpectrumEntries;
    for (int k = 0; k < SpectrumEntries; ++k)
        values.spectrum << qMakePair(scale * float(k), -scale * float(k) / 2.0f);
    return values;
}

} // namespace DataBuilders
