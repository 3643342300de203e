#pragma once

#include <QtGlobal>

#include <cstddef>

// The one LVRT record of a capture: the wave samples of three phases and the
// per-millisecond results the conversion computes from them. A saved LVRT data
// file holds it byte for byte behind its LVRT_CONFIG_DATA header, so its
// layout is fixed.
#pragma pack(push, 1)
struct LVRT_STATS_DATA_STRUCT
{
    static constexpr int PhaseCount = 3;
    static constexpr int WaveRowCount = 6;
    static constexpr int WaveRowLength = 9000000;
    static constexpr int MsRowCount = 26;
    static constexpr int MsRowLength = 450000;
    // Each 50 ms packet of a capture brings 1080 wave samples and 50 ms values.
    static constexpr int WaveSamplesPerPacket = 1080;
    static constexpr int MillisecondsPerPacket = 50;
    static constexpr int MaxPacketCount = WaveRowLength / WaveSamplesPerPacket;

    // Wave samples stored for phases 1 to 3.
    qint32 sampleCount[PhaseCount];
    // Time of the first packet, milliseconds since 1970 UTC.
    qint64 startTime;
    // U1, U2, U3, I1, I2, I3.
    float waveData[WaveRowCount][WaveRowLength];
    // One value per millisecond: Urms 1-3, Irms 1-3, P 1-3, Q 1-3, S 1-3,
    // Pos U, Neg U, Pos I, Neg I, Pos P, Pos Q, Ip, Iq, ΣP, ΣS, ΣQ.
    float msData[MsRowCount][MsRowLength];
};
#pragma pack(pop)

static_assert(sizeof(LVRT_STATS_DATA_STRUCT) == 262800020, "the LVRT record is 262,800,020 bytes");
static_assert(offsetof(LVRT_STATS_DATA_STRUCT, startTime) == 12, "start time at byte 12");
static_assert(offsetof(LVRT_STATS_DATA_STRUCT, waveData) == 20, "wave rows at byte 20");
static_assert(offsetof(LVRT_STATS_DATA_STRUCT, msData) == 216000020, "millisecond rows at byte 216,000,020");
static_assert(LVRT_STATS_DATA_STRUCT::MaxPacketCount == 8333, "a full record holds 8333 packets");

// The rows as float arrays. The record is packed, but both row blocks start
// at a multiple of 4 bytes, so in a record the allocator aligned the floats
// are aligned too; going through the byte offset keeps the compiler from
// taking the address of a packed member.
namespace LvrtStatsRows {

static_assert(offsetof(LVRT_STATS_DATA_STRUCT, waveData) % alignof(float) == 0, "wave rows aligned");
static_assert(offsetof(LVRT_STATS_DATA_STRUCT, msData) % alignof(float) == 0, "millisecond rows aligned");

inline float *waveRow(LVRT_STATS_DATA_STRUCT *record, int row)
{
    return reinterpret_cast<float *>(reinterpret_cast<char *>(record) + offsetof(LVRT_STATS_DATA_STRUCT, waveData))
        + std::size_t(row) * LVRT_STATS_DATA_STRUCT::WaveRowLength;
}

inline float *msRow(LVRT_STATS_DATA_STRUCT *record, int row)
{
    return reinterpret_cast<float *>(reinterpret_cast<char *>(record) + offsetof(LVRT_STATS_DATA_STRUCT, msData))
        + std::size_t(row) * LVRT_STATS_DATA_STRUCT::MsRowLength;
}

} // namespace LvrtStatsRows
