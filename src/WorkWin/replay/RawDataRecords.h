#pragma once

#include <QtGlobal>

#include <cstddef>

// Records of the instrument's raw-data storage: the configuration file
// "brevik.cfg" and the head of every record of a ".raw" file. Little-endian
// memory images, read whole.
#pragma pack(push, 4)

namespace RawData {

constexpr const char *ConfigFileName = "brevik.cfg";
constexpr const char *FileSuffix = ".raw";
constexpr char Signature[4] = {'C', 'O', 'R', 'L'};
constexpr int ChannelCount = 8;
// One raw record stands for 25 ms of playback.
constexpr int RecordMilliseconds = 25;
// The reader's buffer holds one head and at most this many sample pairs.
constexpr qint32 MaxPairs = 50000;
// Curves are thinned to about this many points.
constexpr qint32 CurvePoints = 2000;

} // namespace RawData

struct RAW_CONFIG_TYPE
{
    char signature[4];
    quint32 channelMask;
    qint32 recordCount;
    quint8 reserved12[8];
    float voltageRange[RawData::ChannelCount];
    float currentRange[RawData::ChannelCount];
    float voltageScale[RawData::ChannelCount];
    float currentScale[RawData::ChannelCount];
};
static_assert(sizeof(RAW_CONFIG_TYPE) == 148, "raw-data configuration");
static_assert(offsetof(RAW_CONFIG_TYPE, recordCount) == 8, "raw record count");
static_assert(offsetof(RAW_CONFIG_TYPE, voltageRange) == 20, "raw voltage ranges");
static_assert(offsetof(RAW_CONFIG_TYPE, currentRange) == 52, "raw current ranges");
static_assert(offsetof(RAW_CONFIG_TYPE, voltageScale) == 84, "raw voltage scaling");
static_assert(offsetof(RAW_CONFIG_TYPE, currentScale) == 116, "raw current scaling");

// The head of a raw record; `pairCount` pairs of floats (voltage, current) follow.
struct RAW_RECORD_HEAD_TYPE
{
    qint32 number;
    qint32 pairCount;
    quint8 reserved8[8];
};
static_assert(sizeof(RAW_RECORD_HEAD_TYPE) == 16, "raw record head");

struct RAW_SAMPLE_PAIR_TYPE
{
    float voltage;
    float current;
};
static_assert(sizeof(RAW_SAMPLE_PAIR_TYPE) == 8, "raw sample pair");

#pragma pack(pop)
