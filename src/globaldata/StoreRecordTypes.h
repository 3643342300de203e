/*
 * Fixes the byte layout of the 4600-byte configuration record that describes a stored run,
 * together with the constants for its data records and LVRT rows. The masks and counts at its
 * start tell a reader which values each data record holds, and the later fields keep the
 * measurement settings of the run. Because the record goes to disk as a memory image, moving or
 * resizing a field makes existing files unreadable. The size and offset checks stop the build when
 * that happens.
 */
#pragma once

#include "LvrtStatsData.h"

#include <QtGlobal>

#include <cstddef>

// Records of the data store: the configuration record written whole as the
// "config_" file beside every store data file, and the LVRT record that the
// stored-data reader fills. Raw little-endian memory images, no padding.
#pragma pack(push, 4)

namespace StoreRecord {

constexpr quint32 ConfigMagic = 0x5A5A5A5Au;
// Every stored data record starts with this marker.
constexpr quint32 RecordMarker = 0xA5A5A5A5u;
constexpr quint32 RecordMarkerLength = 4;
constexpr int StoredItemTextCount = 28; // items 93 to 120
constexpr int StoredItemTextSize = 16;
constexpr int FirstStoredTextItem = 93;
// The first record layout stores a 92-byte harmonic summary.
constexpr int FirstLayoutHarmonicSummarySize = 92;

constexpr int LvrtElementCount = LVRT_STATS_DATA_STRUCT::PhaseCount;
constexpr int LvrtSampleCapacity = LVRT_STATS_DATA_STRUCT::WaveRowLength;
// The loader copies the instrument's statistics into the last eleven
// millisecond rows of the LVRT record.
constexpr int LvrtStatisticsCount = 11;
// The statistics take the end of the millisecond block, so this row moves with MsRowCount.
constexpr int LvrtFirstStatisticsRow = LVRT_STATS_DATA_STRUCT::MsRowCount - LvrtStatisticsCount;
constexpr int LvrtStatisticsCapacity = LVRT_STATS_DATA_STRUCT::MsRowLength;
constexpr int LvrtStatisticsPerRecord = 50;
constexpr int LvrtStatisticsRecordLimit = 6000; // records 0 to 5,999 carry statistics

} // namespace StoreRecord

// Counts and item masks of one element, wiring group or the motor.
struct STORE_BLOCK_COUNTS_TYPE
{
    // With 4-byte packing each 8-byte mask follows its count directly, which gives 3 x 12 = 36
    // bytes; 8-byte alignment would pad the block to 48.
    quint32 basicCount;
    quint64 basicMask;
    quint32 waveCount;
    quint64 waveMask;
    quint32 harmonicCount;
    quint64 harmonicMask;
};
static_assert(sizeof(STORE_BLOCK_COUNTS_TYPE) == 36, "store block counts");
static_assert(offsetof(STORE_BLOCK_COUNTS_TYPE, waveCount) == 12, "store wave count");
static_assert(offsetof(STORE_BLOCK_COUNTS_TYPE, harmonicCount) == 24, "store harmonic count");

struct STORE_RANGE_TYPE
{
    // In mV, and the current range in mA; the CSV header divides by 1000 from 1000 upward.
    float voltageRange;
    float currentRange;
    // When 0, the CSV header ignores both range values and prints a fixed range text.
    quint32 rangeValid;
};
static_assert(sizeof(STORE_RANGE_TYPE) == 12, "store range");

struct STORE_EVENT_TYPE
{
    quint32 on;
    char name[12];
    char condition[64];
};
static_assert(sizeof(STORE_EVENT_TYPE) == 80, "store event");

struct ELEMENT_CONFIG_TYPE
{
    quint32 magic;
    // Bit e stands for the element at index e, so 0x05 means elements 1 and 3.
    quint32 elementMask;
    // Zero leaves the motor columns out of the CSV.
    quint32 motorWord;
    quint32 wiringGroupMask;
    // The CSV conversion only logs this value and takes the number of records from the file size.
    quint64 m_packetCount;
    quint32 markerLength;
    qint32 reserved28;
    qint32 reserved32;
    quint32 reserved36;
    // Any bit set turns on the computed item columns, 93 to 120.
    quint64 userFunctionMask;
    STORE_BLOCK_COUNTS_TYPE elements[8];
    STORE_BLOCK_COUNTS_TYPE wiringGroups[3];
    STORE_BLOCK_COUNTS_TYPE motor;
    quint8 userFunctions[20][80];
    quint8 efficiencyFormulas[6][8];
    quint8 userSums[2][32];
    quint32 wpType[8];
    quint32 qMode[8];
    // Milliseconds; 0 is shown as "Auto".
    quint32 updateRate;
    quint32 scalingSwitch[8];
    quint32 averaging;
    quint32 syncSource[8];
    quint32 pllSource[8];
    quint32 sFormula;
    quint32 sqFormula;
    quint32 pcFormula;
    quint32 phaseAngleSpan;
    float pcParameter1;
    float pcParameter2;
    float crestFactor;
    quint32 extSensor[8][2];
    quint32 wiringSystem[8];
    // The second index is 0 for voltage and 1 for current, here and in the filter and null arrays.
    quint32 autoRange[8][2];
    quint32 currentInputType[8];
    // The CSV header shows 1000 divided by this value.
    float sensorRatio[8][2];
    // The ratio texts may fill all 32 bytes without a terminator, so read them with a length
    // limit.
    char vtRatio[8][32];
    char ctRatio[8][32];
    char sfRatio[8][32];
    quint32 lineFilterOn[8][2];
    float lineFilterValue[8][2];
    quint32 frequencyFilterOn[8][2];
    float frequencyFilterValue[8][2];
    quint32 nullOn[8][2];
    quint32 thdFormula[8];
    // Only shown in the header; the harmonic columns end at harmonicCount of the element.
    qint32 harmonicMaxOrder[8];
    qint32 harmonicMinOrder[8];
    STORE_RANGE_TYPE ranges[8];
    STORE_EVENT_TYPE events[8];
    char comment[18];
    // Brings the end of the 18-byte comment, 4564 + 18 = 4582, to the next multiple of four.
    char reserved4582[2];
    // Data update interval in microseconds; this program's store leaves it 0.
    qint32 updateIntervalUs;
    quint32 firstLayoutExtraWord;
    // Bytes from one data record to the next: record j starts at j times this value.
    quint64 m_onePacketSize;
};
static_assert(sizeof(ELEMENT_CONFIG_TYPE) == 4600, "store configuration record");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, elementMask) == 4, "store element mask");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, motorWord) == 8, "store motor word");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, wiringGroupMask) == 12, "store group mask");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, markerLength) == 24, "store marker length");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, elements) == 48, "store element counts");
// Follows from the block sizes: 48 + 8 x 36 = 336, then 336 + 3 x 36 = 444 for the motor and 444 +
// 36 = 480 for the user functions.
static_assert(offsetof(ELEMENT_CONFIG_TYPE, wiringGroups) == 336, "store group counts");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, motor) == 444, "store motor counts");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, motor.waveCount) == 456, "store motor sample count");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, userFunctions) == 480, "store user functions");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, efficiencyFormulas) == 2080, "store efficiency formulas");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, userSums) == 2128, "store user sums");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, wpType) == 2192, "store WP type");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, updateRate) == 2256, "store update rate");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, crestFactor) == 2384, "store crest factor");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, extSensor) == 2388, "store external sensor");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, sensorRatio) == 2580, "store sensor ratio");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, vtRatio) == 2644, "store VT ratio");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, scalingSwitch) == 2260, "store ratio flags");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, phaseAngleSpan) == 2372, "store phase display range");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, currentInputType) == 2548, "store current input");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, ctRatio) == 2900, "store CT ratio");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, lineFilterOn) == 3412, "store line filter");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, thdFormula) == 3732, "store THD formula");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, harmonicMaxOrder) == 3764, "store max harmonic order");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, harmonicMinOrder) == 3796, "store min harmonic order");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, ranges) == 3828, "store ranges");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, events) == 3924, "store events");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, comment) == 4564, "store comment");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, updateIntervalUs) == 4584, "store update interval");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, firstLayoutExtraWord) == 4588, "store first-layout word");
static_assert(offsetof(ELEMENT_CONFIG_TYPE, m_onePacketSize) == 4592, "store record size");

#pragma pack(pop)

// The LVRT record the loader fills is the storage module's one record.
using MyStruct = LVRT_STATS_DATA_STRUCT;
