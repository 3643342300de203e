// Data packets from the instrument placed into the measurement block: any
// header and payload must stay inside the block and inside the payload.
#include "DataPlacement.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

G_GLOBAL_DATA_TABLE_TYPE *block()
{
    static std::unique_ptr<G_GLOBAL_DATA_TABLE_TYPE> table(new G_GLOBAL_DATA_TABLE_TYPE());
    return table.get();
}

const DataPlacement &placement()
{
    static const DataPlacement instance = [] {
        DataPlacement p;
        p.setBarValueWriter([](HARMONIC_RECORD_TYPE &record, quint32, float value) { record.u = value; });
        return p;
    }();
    return instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Four bytes of order count for every element and group, then the packet.
    constexpr size_t CountBytes = sizeof(quint32);
    if (size < CountBytes + PacketFormat::HeaderSize)
        return 0;
    quint32 orderCount;
    std::memcpy(&orderCount, data, CountBytes);
    G_GLOBAL_DATA_TABLE_TYPE *target = block();
    for (auto &element : target->elements)
        element.harmonicSummary.recordCount = orderCount;
    for (auto &group : target->wiringGroups)
        group.harmonicSummary.recordCount = orderCount;

    const char *packet = reinterpret_cast<const char *>(data) + CountBytes;
    const size_t packetSize = size - CountBytes;
    PACKET_DATA_S header = PacketFormat::readPacketHeader(packet);
    // The framer and the dispatcher never hand on more payload than there is.
    const size_t available = packetSize - PacketFormat::HeaderSize;
    if (header.length > available)
        header.length = quint32(available);
    const char *payload = packet + PacketFormat::HeaderSize;

    placement().place(header, payload, target);
    if (header.subType == DataPlacement::BarGraphSubType)
        placement().placeBarData(header, payload, target);
    return 0;
}
