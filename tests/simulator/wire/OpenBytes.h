#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cstddef>
#include <cstring>

// The bytes of the instrument's records that its layout tables leave open:
// no value is placed there, so the instrument may hold anything in them. The
// simulated instrument fills them with a filler the test chooses (zero
// unless asked otherwise), so that a field the program reads from an open
// place shows as a different value on screen. Offsets and sizes are bytes
// from the start of the record.
namespace OpenBytes {

struct Range
{
    int offset;
    int size;
};

// The basic record: the words at 20, 40, 68, 88 and the tail from 256.
constexpr Range BasicRecord[] = {{20, 4}, {40, 4}, {68, 4}, {88, 4}, {256, 16}};
// Each of its three power records: the last eight bytes.
constexpr Range PowerRecord[] = {{32, 8}};
// The harmonic summary: its head before the record count, the gaps between
// the voltage, current and power factors, and its closing reference field.
constexpr Range HarmonicSummary[] = {{0, 12}, {36, 8}, {60, 8}, {76, 12}};
// One harmonic order record: the gaps after the order and behind each group
// of values, and the tail from 100.
constexpr Range HarmonicRecord[] = {{4, 4}, {20, 12}, {44, 12}, {100, 32}};
constexpr Range DeltaRecord[] = {{0, 8}, {44, 4}};
// The sequence and phase-angle record as the vector block reads it: the count
// at its head and record 0's values 17, 18 and 27 to 32 are placed, and
// record 1 from byte 140 on.
constexpr Range SequenceRecord[] = {{4, 12}, {24, 4}, {36, 4}, {44, 32}, {84, 32}};
constexpr Range MotorRecord[] = {{24, 24}};
// The flicker record: the words at 8 and 20, the 16 bytes from 32 (no ready
// flags are placed there) and its tail from 76.
constexpr Range FlickerRecord[] = {{8, 4}, {20, 4}, {32, 16}, {76, 12}};
// A wave header: only points per width, valid points, first point and step are placed.
constexpr Range WaveHeader[] = {{0, 20}, {24, 4}, {40, 24}};
// An FFT header: only the line count, start frequency and step are placed.
constexpr Range FftHeader[] = {{0, 4}, {16, 20}};

// The live IEC values from the start of block 10 (they begin 8 bytes into
// it): the three counts, the seven state values, the harmonic, interharmonic
// and band arrays from 192, the spectrum's flag and count at 1168 and 1172
// and its 16-byte entries from 1208, each with P at 4 and Q at 8.
constexpr Range IecLiveBlock[] = {{0, 8}, {20, 20}, {44, 8}, {56, 16}, {76, 28}, {120, 72}, {1176, 32}};
constexpr int IecSpectrumEntriesAt = 1208;
constexpr int IecSpectrumEntryBytes = 16;
constexpr int IecSpectrumEntries = 1501;
constexpr Range IecSpectrumEntry[] = {{0, 4}, {12, 4}};

template <std::size_t N>
void fill(char *record, const Range (&ranges)[N], quint8 filler)
{
    for (const Range &range : ranges)
        std::memset(record + range.offset, filler, std::size_t(range.size));
}

} // namespace OpenBytes

class FrameImage;

namespace OpenBytes {

// What the instrument holds in a frame's open bytes.
struct Sources
{
    QList<int> elements;
    QList<int> groups;
    bool motor = false;
    // Harmonic order records held per element and group, from order 0.
    int heldOrders = 0;
};

// Writes the filler into every open byte of the records of the given areas
// (elements, groups, motor) of the frame image.
void fillFrame(FrameImage &image, const Sources &sources, quint8 filler);

// The configuration table: its header words 3 to 6 are kept unread, and of
// each 1,024-byte board configuration only these fields are placed (the
// rating word, crest factor and board type, the wiring fields, the range
// codes, values and flags, the sensor, the power record index, the ratios and
// loss factor, the rated frequency, the harmonic orders, the motor board's
// scaling factors and the delta type).
constexpr Range ConfigHeaderKept = {12, 16};
constexpr int ConfigBoardsAt = 28;
constexpr int BoardSize = 1024;
constexpr Range BoardPlaced[] = {{20, 4},   {60, 8},   {80, 12},  {96, 4},   {120, 12}, {184, 12},
                                 {224, 8},  {528, 4},  {540, 12}, {560, 4},  {624, 8},  {728, 8},
                                 {760, 8},  {808, 4},  {840, 4},  {888, 4}};
void fillConfiguration(QByteArray &table, quint8 filler);

} // namespace OpenBytes
