#pragma once

#include "GlobalDataTypes.h"

#include <QtGlobal>

#include <cstddef>

// One IEC measurement as the instrument sends it in a data packet of subtype
// 41: eight element records back to back, no header, little-endian. The IEC
// file stores the payload unchanged, so every offset is part of the format.
namespace IecMeasure {

constexpr qint32 PacketSubType = 41;
constexpr int ElementCount = 8;
constexpr int HarmonicEntries = 41;
constexpr int BandEntries = 40;
// A record is taken only with 1 to 41 harmonic entries.
constexpr quint32 MaxHarmonicCount = 41;
// The scalars freq to itif and harmonic entries 0 to 39: the values the
// running maximum and mean keep.
constexpr int ScalarCount = 15;
constexpr int JudgedHarmonics = 40;
constexpr int AccumulatedValues = ScalarCount + JudgedHarmonics;

} // namespace IecMeasure

struct IEC_ELEMENT_DATA
{
    quint32 harmonicCount;
    float freq;
    float u;
    float i;
    float p;
    float lambda;
    float s;
    float q;
    float phi;
    float uthd;
    float ithd;
    float pthd;
    float uthf;
    float ithf;
    float utif;
    float itif;
    // Entry k is the harmonic of order k + 1.
    float iHarm[IecMeasure::HarmonicEntries];
    float iInterHarm[IecMeasure::HarmonicEntries];
    float iBand[IecMeasure::BandEntries];
    float uHarm[IecMeasure::HarmonicEntries];
    float uInterHarm[IecMeasure::HarmonicEntries];
    float uBand[IecMeasure::BandEntries];
    // Milliseconds since the epoch.
    qint64 timeMs;
};
static_assert(sizeof(IEC_ELEMENT_DATA) == 1048, "IEC element record");
static_assert(offsetof(IEC_ELEMENT_DATA, freq) == 4, "IEC freq");
static_assert(offsetof(IEC_ELEMENT_DATA, p) == 16, "IEC p");
static_assert(offsetof(IEC_ELEMENT_DATA, lambda) == 20, "IEC lambda");
static_assert(offsetof(IEC_ELEMENT_DATA, itif) == 60, "IEC itif");
static_assert(offsetof(IEC_ELEMENT_DATA, iHarm) == 64, "IEC iHarm");
static_assert(offsetof(IEC_ELEMENT_DATA, iInterHarm) == 228, "IEC iInterHarm");
static_assert(offsetof(IEC_ELEMENT_DATA, iBand) == 392, "IEC iBand");
static_assert(offsetof(IEC_ELEMENT_DATA, uHarm) == 552, "IEC uHarm");
static_assert(offsetof(IEC_ELEMENT_DATA, uInterHarm) == 716, "IEC uInterHarm");
static_assert(offsetof(IEC_ELEMENT_DATA, uBand) == 880, "IEC uBand");
static_assert(offsetof(IEC_ELEMENT_DATA, timeMs) == 1040, "IEC timeMs");
// The accumulated values lie one after the other from freq on.
static_assert(offsetof(IEC_ELEMENT_DATA, iHarm) + IecMeasure::JudgedHarmonics * sizeof(float)
                  == offsetof(IEC_ELEMENT_DATA, freq) + IecMeasure::AccumulatedValues * sizeof(float),
              "IEC accumulated values");

struct ZENTO_IEC_MEASURE_DATA_TYPE
{
    IEC_ELEMENT_DATA elements[IecMeasure::ElementCount];
};
static_assert(sizeof(ZENTO_IEC_MEASURE_DATA_TYPE) == 8384, "IEC measurement payload");

// The live IEC values inside an element's area of the measurement block. The
// block starts 8 bytes into the element's block 10; offsets from its start.
namespace IecLiveBlock {

constexpr std::size_t ElementOffset = 108784;
constexpr std::size_t HarmonicCountAt = 0;
constexpr std::size_t InterHarmonicCountAt = 4;
constexpr std::size_t BandCountAt = 8;
constexpr std::size_t UthdAt = 32;
constexpr std::size_t PthdAt = 44;
constexpr std::size_t IthdAt = 64;
constexpr std::size_t UthfAt = 96;
constexpr std::size_t IthfAt = 100;
constexpr std::size_t UtifAt = 104;
constexpr std::size_t ItifAt = 108;
constexpr std::size_t UHarmonicsAt = 184;
constexpr std::size_t IHarmonicsAt = 348;
constexpr std::size_t UInterHarmonicsAt = 512;
constexpr std::size_t IInterHarmonicsAt = 676;
constexpr std::size_t UBandsAt = 840;
constexpr std::size_t IBandsAt = 1000;
constexpr std::size_t SpectrumValidAt = 1160;
constexpr std::size_t SpectrumCountAt = 1164;
constexpr std::size_t SpectrumEntriesAt = 1200;
constexpr std::size_t SpectrumEntryBytes = 16;
constexpr std::size_t SpectrumPAt = 4;
constexpr std::size_t SpectrumQAt = 8;
constexpr quint32 MaxCount = 41;
constexpr int MaxSpectrumCount = 1501;

static_assert(offsetof(ELEMENT_DATA_TYPE, block10) + 8 == ElementOffset, "IEC live block in block 10");
static_assert(offsetof(ELEMENT_DATA_TYPE, blocks12to15) == ElementOffset + UHarmonicsAt, "IEC harmonics");
static_assert(offsetof(ELEMENT_DATA_TYPE, blocks12to15) + 3 * 164 == ElementOffset + IInterHarmonicsAt,
              "IEC current interharmonics");
static_assert(offsetof(ELEMENT_DATA_TYPE, blocks16to17) == ElementOffset + UBandsAt, "IEC bands");
static_assert(offsetof(ELEMENT_DATA_TYPE, block11) == ElementOffset + SpectrumValidAt, "IEC spectrum header");
static_assert(offsetof(ELEMENT_DATA_TYPE, block18) + 4 == ElementOffset + SpectrumEntriesAt, "IEC spectrum entries");
static_assert(ElementOffset + SpectrumEntriesAt + (MaxSpectrumCount - 1) * SpectrumEntryBytes + SpectrumQAt + 4
                  <= offsetof(ELEMENT_DATA_TYPE, block18) + sizeof(ELEMENT_DATA_TYPE::block18),
              "the last spectrum entry read lies in block 18");

} // namespace IecLiveBlock
