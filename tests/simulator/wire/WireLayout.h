#pragma once

#include <iterator>

// Where the instrument puts each value in its measurement image, written down
// from the instrument's layout tables on their own: the simulated instrument
// writes its packets from these numbers and never from the program's records,
// so that a field the program reads from the wrong place shows in the tests.
// Offsets are bytes; all values are little-endian.
namespace WireLayout {

constexpr int ImageSize = 4755696;

constexpr int ElementCount = 8;
constexpr int GroupCount = 3;
constexpr int ElementAreaSize = 446320;
constexpr int MotorArea = 3570560;
constexpr int GroupAreas = 3690788;
constexpr int GroupAreaSize = 354944;
constexpr int VoltageRangeWords = 4755620;
constexpr int CurrentRangeWords = 4755652;

constexpr int elementArea(int element) { return element * ElementAreaSize; }
constexpr int groupArea(int group) { return GroupAreas + group * GroupAreaSize; }

// The packet statuses of the areas: elements 1 to 8, groups 9 to 11; the
// motor input shares status 9 with the first group.
constexpr int elementStatus(int element) { return element + 1; }
constexpr int groupStatus(int group) { return 9 + group; }
constexpr int MotorStatus = 9;

// One block a data packet fills: its subtype, size and offset (in its area,
// or in the image where the table says so).
struct Block
{
    int subType;
    int size;
    int offset;
};

namespace SubType {
constexpr int WaveHeader = 1;
constexpr int FirstWave = 2;
constexpr int SecondWave = 3;
constexpr int Basic = 4;
constexpr int HarmonicSummary = 5;
constexpr int Harmonics = 6;
constexpr int Flicker = 7;
constexpr int FlickerIfs = 8;
// The live IEC harmonic values of an element.
constexpr int FirstIec = 10;
constexpr int LastIec = 18;
constexpr int Sequence = 21;
constexpr int GroupBasic = 23;
constexpr int Delta = 24;
constexpr int CurrentRange = 25;
constexpr int VoltageRange = 26;
constexpr int FftHeader = 32;
constexpr int FftLines = 33;
constexpr int MotorFftHeader = 34;
constexpr int MotorFftLines = 35;
} // namespace SubType

// Element area blocks (offsets in the element's area).
constexpr Block ElementBlocks[] = {
    {1, 64, 0},           {2, 12000, 64},       {3, 12000, 12064},    {4, 272, 24064},
    {5, 88, 24336},       {6, 66264, 24424},    {7, 88, 90688},       {8, 6000, 90776},
    {10, 192, 108776},    {11, 36, 109944},     {12, 164, 108968},    {13, 164, 109132},
    {14, 164, 109296},    {15, 164, 109460},    {16, 160, 109624},    {17, 160, 109784},
    {18, 24016, 109980},  {21, 256, 446064},    {32, 36, 133996},     {33, 24016, 134032},
};
// Wiring-group area blocks (offsets in the group's area).
constexpr Block GroupBlocks[] = {
    {23, 272, 0}, {5, 88, 272}, {6, 66264, 360}, {24, 48, 66624}, {21, 256, 66672},
};
// Motor blocks (offsets in the image); its range words are element 8's.
constexpr Block MotorBlocks[] = {
    {1, 64, 3570560},   {2, 12000, 3570624}, {3, 12000, 3582624}, {4, 96, 3618676},
    {34, 36, 3594624},  {35, 24016, 3594660}, {25, 4, 4755680},   {26, 4, 4755648},
};

// The basic record (elements and wiring groups), floats unless noted.
namespace Basic {
constexpr int Urms = 0, Urmn = 4, Umn = 8, Udc = 12, Uac = 16;
constexpr int UPeakPlus = 24, UPeakMinus = 28, FreqU = 32, CfU = 36, VoltageInputResistance = 44;
constexpr int Irms = 48, Irmn = 52, Imn = 56, Idc = 60, Iac = 64;
constexpr int IPeakPlus = 72, IPeakMinus = 76, FreqI = 80, CfI = 84, CurrentInputResistance = 92;
constexpr int PowerRecords = 96, PowerRecordSize = 40, PowerRecordCount = 3;
constexpr int IntegrationTimeMs = 216; // i64
constexpr int Wp = 224, WpPlus = 228, WpMinus = 232, Ws = 236, Wq = 240, Q = 244, QPlus = 248, QMinus = 252;
constexpr int powerRecord(int index) { return PowerRecords + index * PowerRecordSize; }
} // namespace Basic

// One of the basic record's three power records.
namespace Power {
constexpr int P = 0, Q = 4, S = 8, Phi = 12, Lambda = 16, Pc = 20, PPeakPlus = 24, PPeakMinus = 28;
} // namespace Power

// The harmonic summary record.
namespace Summary {
constexpr int RecordCount = 12; // u32
constexpr int PllFrequency = 16, Uthd = 20, Uthf = 24, Utif = 28, Hvf = 32;
constexpr int Ithd = 44, Ithf = 48, Itif = 52, Hcf = 56, Pthd = 68, KFactor = 72;
} // namespace Summary

// One harmonic order record; record k of an area holds order k.
namespace Harmonic {
constexpr int RecordSize = 132, RecordCount = 502, LastOrder = 501;
constexpr int Order = 0; // i32
constexpr int U = 8, PhiU = 12, Uhdf = 16, I = 32, PhiI = 36, Ihdf = 40;
constexpr int P = 56, Q = 60, S = 64, Lambda = 68, Phi = 72, Phdf = 76;
constexpr int Z = 80, Rs = 84, Xs = 88, Rp = 92, Xp = 96;
} // namespace Harmonic

// A wiring group's delta record.
namespace Delta {
constexpr int RecordSize = 48;
constexpr int DeltaU1 = 8, DeltaU2 = 12, DeltaU3 = 16, DeltaI = 20;
constexpr int DeltaP1 = 24, DeltaP2 = 28, DeltaP3 = 32, DeltaPSigma = 36, DeltaUSigma = 40;
} // namespace Delta

// A wiring group's sequence and phase-angle record. The two unbalances are
// values 17 and 18 of the vector block that starts with this record.
namespace Sequence {
constexpr int PosU = 16, NegU = 20, PosI = 28, NegI = 32, PosP = 40;
constexpr int UnbalanceNegative = 76, UnbalanceZero = 80;
constexpr int PhiUiUj = 116, PhiUiUk = 120, PhiUiIi = 124, PhiUiIj = 128, PhiUiIk = 132;
} // namespace Sequence

// One motor record (two follow each other).
namespace Motor {
constexpr int RecordSize = 48;
constexpr int Inputs = 2;
constexpr int Speed = 0, Torque = 4, Theta = 8, SyncSpeed = 12, Pm = 16, Slip = 20;
} // namespace Motor

// The header in front of an element's or the motor's waves (i32 fields), and
// the waves: 1,500 points of two floats, the largest value first.
namespace Wave {
constexpr int HeaderSize = 64;
constexpr int PointsPerWidth = 20, ValidPoints = 28, FirstPoint = 32, PointStep = 36;
constexpr int PointCount = 1500, PointSize = 8;
} // namespace Wave

// An FFT header and its line records of four floats (U, I, P, Q; torque and
// speed for the motor).
namespace Fft {
constexpr int HeaderSize = 36;
constexpr int LineCount = 4; // u32
constexpr int StartFrequency = 8, FrequencyStep = 12;
constexpr int Lines = 1501, LineSize = 16;
} // namespace Fft

// The flicker state block: its first u32 is the element's flicker state; the
// IFS block after it holds 1,500 floats.
namespace Flicker {
constexpr int RecordSize = 88;
constexpr int IfsSamples = 1500;
} // namespace Flicker

} // namespace WireLayout

namespace WireLayout {

// Offsets in the image of the blocks and records above.
constexpr int blockIn(const Block *first, const Block *last, int subType)
{
    for (const Block *block = first; block != last; ++block) {
        if (block->subType == subType)
            return block->offset;
    }
    return -1;
}
constexpr int elementBlock(int element, int subType)
{
    return elementArea(element) + blockIn(std::begin(ElementBlocks), std::end(ElementBlocks), subType);
}
constexpr int groupBlock(int group, int subType)
{
    return groupArea(group) + blockIn(std::begin(GroupBlocks), std::end(GroupBlocks), subType);
}
constexpr int motorBlock(int subType) { return blockIn(std::begin(MotorBlocks), std::end(MotorBlocks), subType); }

constexpr int elementBasic(int element) { return elementBlock(element, SubType::Basic); }
constexpr int elementPower(int element, int record) { return elementBasic(element) + Basic::powerRecord(record); }
constexpr int elementSummary(int element) { return elementBlock(element, SubType::HarmonicSummary); }
constexpr int elementHarmonic(int element, int order)
{
    return elementBlock(element, SubType::Harmonics) + order * Harmonic::RecordSize;
}
constexpr int groupBasic(int group) { return groupBlock(group, SubType::GroupBasic); }
constexpr int groupPower(int group, int record) { return groupBasic(group) + Basic::powerRecord(record); }
constexpr int groupSummary(int group) { return groupBlock(group, SubType::HarmonicSummary); }
constexpr int groupHarmonic(int group, int order)
{
    return groupBlock(group, SubType::Harmonics) + order * Harmonic::RecordSize;
}
constexpr int groupDelta(int group) { return groupBlock(group, SubType::Delta); }
constexpr int groupSequence(int group) { return groupBlock(group, SubType::Sequence); }
constexpr int motorRecord(int motor) { return motorBlock(SubType::Basic) + motor * Motor::RecordSize; }
constexpr int voltageRangeWord(int element) { return VoltageRangeWords + 4 * element; }
constexpr int currentRangeWord(int element) { return CurrentRangeWords + 4 * element; }

} // namespace WireLayout
