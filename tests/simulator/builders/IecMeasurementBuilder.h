#pragma once

#include "FrameImage.h"
#include "GlobalDataTypes.h"

#include <QByteArray>
#include <QPair>
#include <QVector>
#include <QtGlobal>

namespace DataBuilders {

// One IEC measurement as the instrument sends it in a data packet of subtype
// 41: eight element records of 1,048 bytes, no header, little-endian, each
// value written at its byte offset. All bytes start at 0.
class IecMeasurementBuilder
{
public:
    static constexpr qint32 SubType = 41;
    static constexpr int ElementCount = 8;
    static constexpr int RecordBytes = 1048;
    static constexpr int PayloadBytes = 8384;
    static constexpr int HarmonicEntries = 41;
    static constexpr int BandEntries = 40;

    // Offsets within an element record.
    enum Offset : int {
        HarmonicCountAt = 0,
        FreqAt = 4,
        UAt = 8,
        IAt = 12,
        PAt = 16,
        LambdaAt = 20,
        SAt = 24,
        QAt = 28,
        PhiAt = 32,
        UthdAt = 36,
        IthdAt = 40,
        PthdAt = 44,
        UthfAt = 48,
        IthfAt = 52,
        UtifAt = 56,
        ItifAt = 60,
        IHarmAt = 64,
        IInterHarmAt = 228,
        IBandAt = 392,
        UHarmAt = 552,
        UInterHarmAt = 716,
        UBandAt = 880,
        TimeMsAt = 1040,
    };
    static_assert(IHarmAt + HarmonicEntries * 4 == IInterHarmAt, "IEC current interharmonics");
    static_assert(IInterHarmAt + HarmonicEntries * 4 == IBandAt, "IEC current bands");
    static_assert(IBandAt + BandEntries * 4 == UHarmAt, "IEC voltage harmonics");
    static_assert(UHarmAt + HarmonicEntries * 4 == UInterHarmAt, "IEC voltage interharmonics");
    static_assert(UInterHarmAt + HarmonicEntries * 4 == UBandAt, "IEC voltage bands");
    static_assert(UBandAt + BandEntries * 4 == TimeMsAt, "IEC time stamp");
    static_assert(TimeMsAt + 8 == RecordBytes, "IEC element record of 1,048 bytes");
    static_assert(RecordBytes * ElementCount == PayloadBytes, "IEC measurement of 8,384 bytes");

    IecMeasurementBuilder();

    IecMeasurementBuilder &harmonicCount(int element, quint32 count);
    // A float at one of the offsets above (a scalar, or an array's first entry).
    IecMeasurementBuilder &value(int element, Offset offset, float value);
    // Current harmonic entry k, the harmonic of order k + 1.
    IecMeasurementBuilder &currentHarmonic(int element, int entry, float amperes);
    IecMeasurementBuilder &timeMs(int element, qint64 milliseconds);
    // The record the simulated instrument sends for an element: 41 harmonics
    // of a rectifier load at 50 Hz, 230 V; sequence moves the values a little.
    IecMeasurementBuilder &testRecord(int element, int sequence);

    const QByteArray &payload() const { return m_payload; }
    // The whole data packet, its payload cut to `length` bytes when given.
    QByteArray packet(int length = PayloadBytes) const;

private:
    char *at(int element, int offset) { return m_payload.data() + element * RecordBytes + offset; }

    QByteArray m_payload;
};

// The current harmonic of order k + 1 in the simulated instrument's test record.
float iecTestHarmonic(int entry, int sequence);

// The live IEC values of an element as the instrument keeps them in the
// element's area: a block from 8 bytes into block 10 on, written at the
// layout's byte offsets. Counts are written as given, valid or not; the
// arrays hold as many entries as given (at most 41, bands 40, spectrum 1501).
struct IecLiveValues
{
    quint32 harmonicCount = 0;
    quint32 interHarmonicCount = 0;
    quint32 bandCount = 0;
    // Uthd, Ithd, Pthd, Uthf, Ithf, Utif, Itif.
    float stateValues[7] = {};
    QVector<float> uHarmonics;
    QVector<float> iHarmonics;
    QVector<float> uInterHarmonics;
    QVector<float> iInterHarmonics;
    QVector<float> uBands;
    QVector<float> iBands;
    quint32 spectrumValid = 0;
    quint32 spectrumCount = 0;
    // P and Q of each power-spectrum entry.
    QVector<QPair<float, float>> spectrum;
};

namespace IecLiveLayout {
constexpr int BlockAt = 108784;
constexpr int HarmonicCountAt = 0;
constexpr int InterHarmonicCountAt = 4;
constexpr int BandCountAt = 8;
constexpr int StateValueAt[7] = {32, 64, 44, 96, 100, 104, 108};
constexpr int UHarmonicsAt = 184;
constexpr int IHarmonicsAt = 348;
constexpr int UInterHarmonicsAt = 512;
constexpr int IInterHarmonicsAt = 676;
constexpr int UBandsAt = 840;
constexpr int IBandsAt = 1000;
constexpr int SpectrumValidAt = 1160;
constexpr int SpectrumCountAt = 1164;
constexpr int SpectrumEntriesAt = 1200;
constexpr int SpectrumEntryBytes = 16;
constexpr int SpectrumPAt = 4;
constexpr int SpectrumQAt = 8;
constexpr int MaxSpectrumEntries = 1501;
} // namespace IecLiveLayout

// Writes the values into element `element`'s area of the image.
void writeIecLiveBlock(FrameImage &image, int element, const IecLiveValues &values);
// The bench's live values of an element: 41 harmonics of the test record,
// 41 interharmonics and 40 bands, state values and a power spectrum of 101
// entries, all scaled by 1 + element / 10.
IecLiveValues knownIecLiveValues(int element);

} // namespace DataBuilders
