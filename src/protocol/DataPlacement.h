#pragma once

#include "GlobalDataTypes.h"
#include "PacketFormat.h"


#include <functional>

// Where the instrument's data blocks go in the global measurement block: a
// fixed table from (packet status, subType) to (length, offset), and the copy
// of one data packet into its place. No widgets, no session: a test, fuzzer or
// benchmark can drive it alone.
class DataPlacement
{
public:
    struct Place
    {
        int length = 0;
        int offset = 0;
    };
    // The bytes of the block a placement wrote.
    struct Written
    {
        qint64 offset = 0;
        qint64 length = 0;
    };

    enum class Result {
        Placed,    // copied into the block (possibly only partly, see log)
        Refused,   // no place for it, or a record it carried was rejected
        PassedOn,  // not kept in the block: its receivers get it by signal
    };

    // Data subTypes.
    static constexpr qint32 HarmonicSubType = 6;
    static constexpr qint32 BarGraphSubType = 36;
    static constexpr qint32 UserFunctionSubType = 31;
    static constexpr qint32 EndOfFrameSubType = 4096;
    static constexpr int BarEntrySize = 12;
    static constexpr int HarmonicRecordSize = int(sizeof(HARMONIC_RECORD_TYPE));

    // Packet status numbers: elements 1-8, then the wiring groups; the motor
    // shares the first group's number.
    static constexpr quint32 FirstElementStatus = 1;
    static constexpr quint32 LastElementStatus = 8;
    static constexpr quint32 FirstGroupStatus = 9;
    static constexpr quint32 LastGroupStatus = 11;
    static constexpr quint32 MotorStatus = 9;

    // Writes one bar-graph value (function index 0-13) into a harmonic record.
    using BarValueWriter = std::function<void(HARMONIC_RECORD_TYPE &record, quint32 function, float value)>;

    DataPlacement();

    // Every packet status and subType with a place lies below these.
    static constexpr quint32 StatusLimit = LastGroupStatus + 1;
    static constexpr qint32 SubTypeLimit = 36;

    static bool isPassedOn(qint32 subType);
    const Place *find(quint32 status, qint32 subType) const;

    void setBarValueWriter(BarValueWriter writer) { m_barWriter = std::move(writer); }

    // Places one data packet whose header has been read into `header` and
    // whose payload of header.length bytes starts at `payload`. A placed
    // packet tells in `written` the bytes it changed (a span that holds them
    // all), so that publishing copies those and no more.
    Result place(const PACKET_DATA_S &header, const char *payload, G_GLOBAL_DATA_TABLE_TYPE *block,
                 Written *written = nullptr) const;
    bool placeHarmonics(char *destination, const PACKET_DATA_S &header, const char *payload,
                        const G_GLOBAL_DATA_TABLE_TYPE *block, Written *written = nullptr) const;
    bool placeBarData(const PACKET_DATA_S &header, const char *payload, G_GLOBAL_DATA_TABLE_TYPE *block) const;

    // The harmonic order count of an element (status 1-8) or group (9-11); 0 otherwise.
    static quint32 orderCount(quint32 status, const G_GLOBAL_DATA_TABLE_TYPE *block);

private:
    void add(quint32 status, qint32 subType, int length, int offset);

    // Looked up once per packet: indexed, not searched. A length of 0 is no place.
    Place m_places[StatusLimit][SubTypeLimit] = {};
    BarValueWriter m_barWriter;
};
