#pragma once

#include <QtGlobal>

#include <cstddef>

// The instrument's measurement block and configuration table, byte for byte as
// the instrument holds them in memory. Packets are copied into these records at
// fixed offsets, and the store writes them to files, so every size and offset
// below is part of the wire format. All values are little-endian.
//
// Every named field is one the instrument's layout tables place, at the
// offset its static_assert checks; the reserved fields and the unfilled
// blocks are places those tables leave open. An instrument may hold anything
// there, so the program reads nothing from them.
//
// Areas follow each other without padding; 64-bit fields may sit on 4-byte
// boundaries (the wiring-group areas start at an offset that is not a multiple
// of 8), hence the 4-byte packing.
#pragma pack(push, 4)

namespace GlobalData {

constexpr int ElementCount = 8;
constexpr int WiringGroupCount = 3;
constexpr int MotorInputCount = 2;
constexpr int PowerRecordCount = 3;
constexpr int SampleCount = 1500;
// Harmonic order records 0 to 501; 501 also names "the last record present".
constexpr int HarmonicRecordCount = 502;
constexpr int LastHarmonicOrder = 501;
constexpr int MaxHarmonicOrder = 500;
constexpr int BoardConfigSize = 1024;

// Bits of the configuration header's motor word.
constexpr quint32 MotorInSlot8Bit = 1u << 7;
constexpr quint32 MotorBoardMarkBit = 1u << 8;
// Index of slot 8, the slot that may carry the motor board.
constexpr int MotorSlotIndex = 7;

// A range status word carries the range index in its low 4 bits and the range
// code in its low 16 bits.
constexpr quint32 RangeIndexMask = 0xFu;
constexpr quint32 RangeCodeMask = 0xFFFFu;

// Samples of the IFS block that follows an element's flicker record.
constexpr int FlickerIfsBlockSamples = 1500;

} // namespace GlobalData

// One sample of a sample block: two floats.
struct SAMPLE_TYPE
{
    float first;
    float second;
};
static_assert(sizeof(SAMPLE_TYPE) == 8, "sample");

// One display point of a wave: the largest sample value the point covers
// (first), then the smallest (second).
using WAVE_DATA_TYPE = SAMPLE_TYPE;

// The 64-byte header in front of an element's (or the motor card's) waves.
// Points per width is the number of display points that span the screen; the
// motor's pulse waves are read from the first point in steps of the step.
struct WAVE_HEADER_TYPE
{
    quint32 reserved0[5];
    qint32 pointsPerWidth;
    quint32 reserved24;
    qint32 validPoints;
    qint32 firstPoint;
    qint32 pointStep;
    quint32 reserved40[6];
};
static_assert(sizeof(WAVE_HEADER_TYPE) == 64, "wave header");
static_assert(offsetof(WAVE_HEADER_TYPE, pointsPerWidth) == 20, "wave points per width");
static_assert(offsetof(WAVE_HEADER_TYPE, validPoints) == 28, "wave valid points");
static_assert(offsetof(WAVE_HEADER_TYPE, firstPoint) == 32, "wave first point");
static_assert(offsetof(WAVE_HEADER_TYPE, pointStep) == 36, "wave point step");

// One of the three power records of a basic record.
struct POWER_RECORD_TYPE
{
    float p;
    float q;
    float s;
    float phi;
    float lambda;
    float pc;
    float pPeakPlus;
    float pPeakMinus;
    quint32 reserved[2];
};
static_assert(sizeof(POWER_RECORD_TYPE) == 40, "power record");
static_assert(offsetof(POWER_RECORD_TYPE, pc) == 20, "power record Pc");
static_assert(offsetof(POWER_RECORD_TYPE, pPeakMinus) == 28, "power record P-peak");

// The basic record of an element, and the first record of a wiring-group area.
// Every named field is one the instrument's basic-record layout places at the
// offset checked below; the reserved words are places that layout leaves open,
// and the program reads nothing from them.
struct BASIC_RECORD_TYPE
{
    float urms;
    float urmn;
    float umn;
    float udc;
    float uac;
    // The instrument places nothing here: in particular no integration state,
    // which reaches the program only through its status reports.
    quint32 reserved20;
    float uPeakPlus;
    float uPeakMinus;
    float freqU;
    float cfU;
    quint32 reserved40;
    float voltageInputResistance;
    float irms;
    float irmn;
    float imn;
    float idc;
    float iac;
    quint32 reserved68;
    float iPeakPlus;
    float iPeakMinus;
    float freqI;
    float cfI;
    quint32 reserved88;
    float currentInputResistance;
    POWER_RECORD_TYPE power[GlobalData::PowerRecordCount];
    qint64 integrationTimeMs;
    float wp;
    float wpPlus;
    float wpMinus;
    float ws;
    float wq;
    float q;
    float qPlus;
    float qMinus;
    quint32 reserved256[4];
};
static_assert(sizeof(BASIC_RECORD_TYPE) == 272, "basic record");
static_assert(offsetof(BASIC_RECORD_TYPE, uPeakPlus) == 24, "basic U+peak");
static_assert(offsetof(BASIC_RECORD_TYPE, cfU) == 36, "basic CfU");
static_assert(offsetof(BASIC_RECORD_TYPE, voltageInputResistance) == 44, "basic Ru");
static_assert(offsetof(BASIC_RECORD_TYPE, irms) == 48, "basic Irms");
static_assert(offsetof(BASIC_RECORD_TYPE, cfI) == 84, "basic CfI");
static_assert(offsetof(BASIC_RECORD_TYPE, currentInputResistance) == 92, "basic Ri");
static_assert(offsetof(BASIC_RECORD_TYPE, power) == 96, "basic power records");
static_assert(offsetof(BASIC_RECORD_TYPE, integrationTimeMs) == 216, "basic integration time");
static_assert(offsetof(BASIC_RECORD_TYPE, wp) == 224, "basic WP");
static_assert(offsetof(BASIC_RECORD_TYPE, qMinus) == 252, "basic q-");

// Integration time and values: the tail of a basic record that a reset clears.
namespace GlobalData {
constexpr std::size_t IntegrationFieldsOffset = offsetof(BASIC_RECORD_TYPE, integrationTimeMs);
constexpr std::size_t IntegrationFieldsSize = sizeof(BASIC_RECORD_TYPE) - IntegrationFieldsOffset;
static_assert(IntegrationFieldsSize == 56, "integration tail");
} // namespace GlobalData

struct HARMONIC_SUMMARY_TYPE
{
    quint32 reserved0[3];
    quint32 recordCount;
    float pllFrequency;
    float uthd;
    float uthf;
    float utif;
    float hvf;
    quint32 reserved36[2];
    float ithd;
    float ithf;
    float itif;
    float hcf;
    quint32 reserved60[2];
    float pthd;
    float kFactor;
    quint32 reserved76[2];
    quint32 referenceField;
};
static_assert(sizeof(HARMONIC_SUMMARY_TYPE) == 88, "harmonic summary");
static_assert(offsetof(HARMONIC_SUMMARY_TYPE, recordCount) == 12, "summary record count");
static_assert(offsetof(HARMONIC_SUMMARY_TYPE, pllFrequency) == 16, "summary PLL frequency");
static_assert(offsetof(HARMONIC_SUMMARY_TYPE, hvf) == 32, "summary hvf");
static_assert(offsetof(HARMONIC_SUMMARY_TYPE, ithd) == 44, "summary Ithd");
static_assert(offsetof(HARMONIC_SUMMARY_TYPE, hcf) == 56, "summary hcf");
static_assert(offsetof(HARMONIC_SUMMARY_TYPE, pthd) == 68, "summary Pthd");
static_assert(offsetof(HARMONIC_SUMMARY_TYPE, kFactor) == 72, "summary K-factor");

// One harmonic order record.
struct HARMONIC_RECORD_TYPE
{
    qint32 order;
    quint32 reserved4;
    float u;
    float phiU;
    float uhdf;
    quint32 reserved20[3];
    float i;
    float phiI;
    float ihdf;
    quint32 reserved44[3];
    float p;
    float q;
    float s;
    float lambda;
    float phi;
    float phdf;
    float z;
    float rs;
    float xs;
    float rp;
    float xp;
    quint32 reserved100[8];
};
static_assert(sizeof(HARMONIC_RECORD_TYPE) == 132, "harmonic record");
static_assert(offsetof(HARMONIC_RECORD_TYPE, u) == 8, "harmonic U");
static_assert(offsetof(HARMONIC_RECORD_TYPE, i) == 32, "harmonic I");
static_assert(offsetof(HARMONIC_RECORD_TYPE, p) == 56, "harmonic P");
static_assert(offsetof(HARMONIC_RECORD_TYPE, phdf) == 76, "harmonic Phdf");
static_assert(offsetof(HARMONIC_RECORD_TYPE, xp) == 96, "harmonic Xp");

// The harmonic order records of an element or wiring group, record i for order i.
struct HARMONIC_DATA_TYPE
{
    HARMONIC_RECORD_TYPE records[GlobalData::HarmonicRecordCount];
};
static_assert(sizeof(HARMONIC_DATA_TYPE) == 66264, "harmonic records");

struct DELTA_RECORD_TYPE
{
    quint32 reserved0[2];
    float deltaU1;
    float deltaU2; // also ΔI for delta-calculation types 1 and 2
    float deltaU3;
    float deltaI;  // ΔI for delta-calculation types 3 and 4
    float deltaP1;
    float deltaP2;
    float deltaP3;
    float deltaPSigma;
    float deltaUSigma;
    quint32 reserved44;
};
static_assert(sizeof(DELTA_RECORD_TYPE) == 48, "delta record");
static_assert(offsetof(DELTA_RECORD_TYPE, deltaU1) == 8, "delta U1");
static_assert(offsetof(DELTA_RECORD_TYPE, deltaI) == 20, "delta I");
static_assert(offsetof(DELTA_RECORD_TYPE, deltaUSigma) == 40, "delta USigma");

// Sequence components and phase angles of a wiring group.
struct SEQUENCE_RECORD_TYPE
{
    quint32 reserved0[4];
    float posU;
    float negU;
    quint32 reserved24;
    float posI;
    float negI;
    quint32 reserved36;
    float posP;
    quint32 reserved44[8];
    float unbalanceNegative; // Unb(-), percent
    float unbalanceZero;     // Unb(0), percent
    quint32 reserved84[8];
    float phiUiUj;
    float phiUiUk;
    float phiUiIi;
    float phiUiIj;
    float phiUiIk;
    quint32 reserved136[30];
};
static_assert(sizeof(SEQUENCE_RECORD_TYPE) == 256, "sequence record");
static_assert(offsetof(SEQUENCE_RECORD_TYPE, posU) == 16, "sequence PosU");
static_assert(offsetof(SEQUENCE_RECORD_TYPE, posI) == 28, "sequence PosI");
static_assert(offsetof(SEQUENCE_RECORD_TYPE, posP) == 40, "sequence PosP");
static_assert(offsetof(SEQUENCE_RECORD_TYPE, unbalanceNegative) == 76, "sequence Unb(-)");
static_assert(offsetof(SEQUENCE_RECORD_TYPE, unbalanceZero) == 80, "sequence Unb(0)");
static_assert(offsetof(SEQUENCE_RECORD_TYPE, phiUiUj) == 116, "sequence phiUi_Uj");
static_assert(offsetof(SEQUENCE_RECORD_TYPE, phiUiIk) == 132, "sequence phiUi_Ik");

// One element's flicker measurement as the instrument reports it: in every
// frame, in the period tables and in the flicker model's stores alike. The
// named fields are those the flicker record's layout places; the reserved
// ones it leaves open and nothing reads them.
struct FLICKER_RECORD_TYPE
{
    qint32 runState; // 0 Reset, 1 Initializing, 2 Ready, 3 Running
    qint32 periodNumber;
    quint32 reserved8;
    qint32 cpfPointCount;
    qint32 ifsFlag; // a new IFS block follows the record in the element area
    quint32 reserved20;
    qint32 periodFinished;
    qint32 completed;
    // The flicker layout leaves these 16 bytes open: no Pst-ready or Plt-ready
    // flag is reported, the flicker model derives both (GcfgDataFlicker).
    quint32 reserved32[4];
    float un;
    float frequency;
    float dc;
    float dmax;
    float dt;
    float pst;
    float plt;
    quint32 reserved76[3];
};
static_assert(sizeof(FLICKER_RECORD_TYPE) == 88, "flicker record");
static_assert(offsetof(FLICKER_RECORD_TYPE, cpfPointCount) == 12, "flicker CPF point count");
static_assert(offsetof(FLICKER_RECORD_TYPE, ifsFlag) == 16, "flicker IFS flag");
static_assert(offsetof(FLICKER_RECORD_TYPE, periodFinished) == 24, "flicker period finished");
static_assert(offsetof(FLICKER_RECORD_TYPE, completed) == 28, "flicker completed");
static_assert(offsetof(FLICKER_RECORD_TYPE, reserved32) == 32, "flicker open bytes");
static_assert(offsetof(FLICKER_RECORD_TYPE, un) == 48, "flicker Un");
static_assert(offsetof(FLICKER_RECORD_TYPE, plt) == 72, "flicker Plt");

// Header of an FFT block (element subType 32, motor subType 34); the line
// records follow in the next block (subType 33 or 35).
struct FFT_HEADER_TYPE
{
    quint32 word0;
    quint32 lineCount;
    float startFrequency;
    float frequencyStep;
    quint32 reserved16[5];
};
static_assert(sizeof(FFT_HEADER_TYPE) == 36, "FFT header");
static_assert(offsetof(FFT_HEADER_TYPE, lineCount) == 4, "FFT line count");
static_assert(offsetof(FFT_HEADER_TYPE, frequencyStep) == 12, "FFT frequency step");

// One spectrum line: U, I, P, Q of an element; torque and speed (or the second
// torque) in the first two values of the motor's.
struct FFT_LINE_TYPE
{
    float values[4];
};
static_assert(sizeof(FFT_LINE_TYPE) == 16, "FFT line");

namespace GlobalData {
constexpr int FftLineCount = 1501;
} // namespace GlobalData

// One element area. Blocks the display models read are kept as raw bytes at
// their offsets; this hub interprets only the records it reads items from.
struct ELEMENT_DATA_TYPE
{
    quint8 header[64];
    SAMPLE_TYPE voltageSamples[GlobalData::SampleCount];
    SAMPLE_TYPE currentSamples[GlobalData::SampleCount];
    BASIC_RECORD_TYPE basic;
    HARMONIC_SUMMARY_TYPE harmonicSummary;
    HARMONIC_DATA_TYPE harmonics;
    FLICKER_RECORD_TYPE flicker;
    float ifsBlock[GlobalData::FlickerIfsBlockSamples];
    quint8 unfilled96776[12000];
    quint8 block10[192];
    quint8 blocks12to15[4][164];
    quint8 blocks16to17[2][160];
    quint8 block11[36];
    quint8 block18[24016];
    quint8 block32[36];
    quint8 block33[24016];
    quint8 unfilled158048[16];
    quint8 unfilled158064[2016];
    quint8 unfilled160080[285984];
    quint8 block21[256];
};
static_assert(sizeof(ELEMENT_DATA_TYPE) == 446320, "element area");
static_assert(offsetof(ELEMENT_DATA_TYPE, voltageSamples) == 64, "element voltage samples");
static_assert(offsetof(ELEMENT_DATA_TYPE, currentSamples) == 12064, "element current samples");
static_assert(offsetof(ELEMENT_DATA_TYPE, basic) == 24064, "element basic record");
static_assert(offsetof(ELEMENT_DATA_TYPE, harmonicSummary) == 24336, "element harmonic summary");
static_assert(offsetof(ELEMENT_DATA_TYPE, harmonics) == 24424, "element harmonic records");
static_assert(offsetof(ELEMENT_DATA_TYPE, flicker) == 90688, "element flicker record");
static_assert(offsetof(ELEMENT_DATA_TYPE, ifsBlock) == 90776, "element IFS block");
static_assert(offsetof(ELEMENT_DATA_TYPE, block10) == 108776, "element block 10");
static_assert(offsetof(ELEMENT_DATA_TYPE, blocks12to15) == 108968, "element blocks 12-15");
static_assert(offsetof(ELEMENT_DATA_TYPE, blocks16to17) == 109624, "element blocks 16-17");
static_assert(offsetof(ELEMENT_DATA_TYPE, block11) == 109944, "element block 11");
static_assert(offsetof(ELEMENT_DATA_TYPE, block18) == 109980, "element block 18");
static_assert(offsetof(ELEMENT_DATA_TYPE, block32) == 133996, "element block 32");
static_assert(offsetof(ELEMENT_DATA_TYPE, block33) == 134032, "element block 33");
static_assert(offsetof(ELEMENT_DATA_TYPE, unfilled158064) == 158064, "element unfilled block");
static_assert(offsetof(ELEMENT_DATA_TYPE, unfilled160080) == 160080, "element unfilled tail");
static_assert(offsetof(ELEMENT_DATA_TYPE, block21) == 446064, "element block 21");
static_assert(sizeof(ELEMENT_DATA_TYPE::block32) == sizeof(FFT_HEADER_TYPE)
                  && sizeof(ELEMENT_DATA_TYPE::block33) == GlobalData::FftLineCount * sizeof(FFT_LINE_TYPE),
              "element FFT blocks");

struct WIRING_GROUP_DATA_TYPE
{
    BASIC_RECORD_TYPE basic;
    HARMONIC_SUMMARY_TYPE harmonicSummary;
    HARMONIC_DATA_TYPE harmonics;
    DELTA_RECORD_TYPE delta;
    SEQUENCE_RECORD_TYPE sequence;
    quint8 unfilled[288016];
};
static_assert(sizeof(WIRING_GROUP_DATA_TYPE) == 354944, "wiring-group area");
static_assert(offsetof(WIRING_GROUP_DATA_TYPE, harmonicSummary) == 272, "group harmonic summary");
static_assert(offsetof(WIRING_GROUP_DATA_TYPE, harmonics) == 360, "group harmonic records");
static_assert(offsetof(WIRING_GROUP_DATA_TYPE, delta) == 66624, "group delta record");
static_assert(offsetof(WIRING_GROUP_DATA_TYPE, sequence) == 66672, "group sequence record");
static_assert(offsetof(WIRING_GROUP_DATA_TYPE, unfilled) == 66928, "group unfilled tail");

struct MOTOR_RECORD_TYPE
{
    float speed;
    float torque;
    float theta;
    float syncSpeed;
    float pm;
    float slip;
    quint32 reserved24[6];
};
static_assert(sizeof(MOTOR_RECORD_TYPE) == 48, "motor record");
static_assert(offsetof(MOTOR_RECORD_TYPE, slip) == 20, "motor slip");

struct MOTOR_DATA_TYPE
{
    quint8 header[64];
    SAMPLE_TYPE firstSamples[GlobalData::SampleCount];
    SAMPLE_TYPE secondSamples[GlobalData::SampleCount];
    quint8 block34[36];
    quint8 block35[24016];
    MOTOR_RECORD_TYPE motors[GlobalData::MotorInputCount];
    quint8 unfilled[72016];
};
static_assert(sizeof(MOTOR_DATA_TYPE) == 120228, "motor area");
static_assert(offsetof(MOTOR_DATA_TYPE, firstSamples) == 64, "motor first samples");
static_assert(offsetof(MOTOR_DATA_TYPE, secondSamples) == 12064, "motor second samples");
static_assert(offsetof(MOTOR_DATA_TYPE, block34) == 24064, "motor block 34");
static_assert(offsetof(MOTOR_DATA_TYPE, block35) == 24100, "motor block 35");
static_assert(offsetof(MOTOR_DATA_TYPE, motors) == 48116, "motor records");
static_assert(sizeof(MOTOR_DATA_TYPE::block34) == sizeof(FFT_HEADER_TYPE)
                  && sizeof(MOTOR_DATA_TYPE::block35) == GlobalData::FftLineCount * sizeof(FFT_LINE_TYPE),
              "motor FFT blocks");

// The global measurement block.
struct G_GLOBAL_DATA_TABLE_TYPE
{
    ELEMENT_DATA_TYPE elements[GlobalData::ElementCount];
    MOTOR_DATA_TYPE motor;
    WIRING_GROUP_DATA_TYPE wiringGroups[GlobalData::WiringGroupCount];
    quint32 voltageRangeStatus[GlobalData::ElementCount];
    quint32 currentRangeStatus[GlobalData::ElementCount];
    quint32 storedRecordWord;
    qint64 dataTimeMs;
};
static_assert(sizeof(G_GLOBAL_DATA_TABLE_TYPE) == 4755696, "global measurement block");
static_assert(offsetof(G_GLOBAL_DATA_TABLE_TYPE, motor) == 3570560, "block motor area");
static_assert(offsetof(G_GLOBAL_DATA_TABLE_TYPE, wiringGroups) == 3690788, "block wiring-group areas");
static_assert(offsetof(G_GLOBAL_DATA_TABLE_TYPE, voltageRangeStatus) == 4755620, "block voltage range status");
static_assert(offsetof(G_GLOBAL_DATA_TABLE_TYPE, currentRangeStatus) == 4755652, "block current range status");
static_assert(offsetof(G_GLOBAL_DATA_TABLE_TYPE, storedRecordWord) == 4755684, "block stored-record word");
static_assert(offsetof(G_GLOBAL_DATA_TABLE_TYPE, dataTimeMs) == 4755688, "block data time");

// The configuration of one board slot; only the fields the program reads are named.
struct ELEMENT_BOARD_CONFIG_TYPE
{
    quint32 reserved0[5];
    quint32 ratingWord;
    quint32 reserved24[9];
    float crestFactor;
    quint32 boardType;
    quint32 reserved68[3];
    quint32 wiringGroup;
    quint32 wiringType;
    quint32 groupElementCount;
    quint32 reserved92;
    quint8 groupElements[4];
    quint32 reserved100[5];
    quint32 voltageRangeCode;
    float voltageRangeValue;
    quint32 voltageRangeTracked;
    quint32 reserved132[13];
    quint32 currentRangeCode;
    float currentRangeValue;
    quint32 currentRangeTracked;
    quint32 reserved196[7];
    quint32 extSensorOn;
    float extSensorRatio;
    quint32 reserved232[74];
    quint32 powerRecordIndex;
    quint32 reserved532[2];
    float vtRatio;
    float ctRatio;
    float lossFactor;
    quint32 reserved552[2];
    float ratedFrequency;
    quint32 reserved564[15];
    quint32 maxHarmonicOrder;
    quint32 minHarmonicOrder;
    quint32 reserved632[24];
    float motorScaleB;        // 728
    float motorScaleE;        // 732
    quint32 reserved736[6];
    float motorScaleA;        // 760
    float motorScaleD;        // 764
    quint32 reserved768[10];
    float motorScaleE2;       // 808, second set
    quint32 reserved812[7];
    float motorScaleD2;       // 840, second set
    quint32 reserved844[11];
    quint32 deltaCalculateType;
    quint32 reserved892[33];
};
static_assert(sizeof(ELEMENT_BOARD_CONFIG_TYPE) == GlobalData::BoardConfigSize, "board configuration");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, ratingWord) == 20, "board rating");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, crestFactor) == 60, "board crest factor");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, boardType) == 64, "board type");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, wiringGroup) == 80, "board wiring group");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, wiringType) == 84, "board wiring type");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, groupElementCount) == 88, "board group element count");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, groupElements) == 96, "board group elements");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, voltageRangeCode) == 120, "board voltage range code");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, voltageRangeValue) == 124, "board voltage range value");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, voltageRangeTracked) == 128, "board voltage range flag");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, currentRangeCode) == 184, "board current range code");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, currentRangeValue) == 188, "board current range value");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, currentRangeTracked) == 192, "board current range flag");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, extSensorOn) == 224, "board external sensor");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, extSensorRatio) == 228, "board sensor ratio");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, powerRecordIndex) == 528, "board power record index");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, vtRatio) == 540, "board VT");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, ctRatio) == 544, "board CT");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, lossFactor) == 548, "board loss factor");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, ratedFrequency) == 560, "board rated frequency");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, maxHarmonicOrder) == 624, "board max harmonic order");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, minHarmonicOrder) == 628, "board min harmonic order");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, motorScaleB) == 728, "motor scale 728");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, motorScaleE) == 732, "motor scale 732");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, motorScaleA) == 760, "motor scale 760");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, motorScaleD) == 764, "motor scale 764");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, motorScaleE2) == 808, "motor scale 808");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, motorScaleD2) == 840, "motor scale 840");
static_assert(offsetof(ELEMENT_BOARD_CONFIG_TYPE, deltaCalculateType) == 888, "board delta type");

// The first 28 bytes of the configuration table. The layout places the
// element mask, the motor word and the group mask; words 3 to 6 are kept as
// the instrument sent them and never interpreted.
struct CONFIG_HEADER_TYPE
{
    quint32 elementMask;
    quint32 motorWord;
    quint32 wiringGroupMask;
    quint32 word3;
    quint8 words4to5[8];
    quint32 word6;
};
static_assert(sizeof(CONFIG_HEADER_TYPE) == 28, "configuration header");

struct CONFIG_TABLE_TYPE
{
    CONFIG_HEADER_TYPE header;
    ELEMENT_BOARD_CONFIG_TYPE boards[GlobalData::ElementCount];
};
static_assert(sizeof(CONFIG_TABLE_TYPE) == 8220, "configuration table");
static_assert(offsetof(CONFIG_TABLE_TYPE, header.motorWord) == 4, "configuration motor word");
static_assert(offsetof(CONFIG_TABLE_TYPE, header.wiringGroupMask) == 8, "configuration group mask");
static_assert(offsetof(CONFIG_TABLE_TYPE, header.word6) == 24, "configuration header word 6");
static_assert(offsetof(CONFIG_TABLE_TYPE, boards) == 28, "configuration boards");

#pragma pack(pop)
