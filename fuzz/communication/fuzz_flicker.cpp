// Flicker data packets of any subtype and payload, as the session hands them
// to the flicker model after a load: every store must stay inside its bounds.
#include "FuzzSupport.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataFlicker.h"

#include <QByteArray>

#include <cstdint>
#include <cstring>

namespace {

GcfgDataFlicker &loadedModel()
{
    static GcfgDataFlicker *model = [] {
        static CONFIG_TABLE_TYPE table = {};
        table.header.elementMask = 0xFF;
        GPowerAnalyzer::instance()->applyConfig(&table);
        auto *loaded = new GcfgDataFlicker;
        loaded->cfgDataInit();
        return loaded;
    }();
    return *model;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::startProgramObjects(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The subtype, then the payload.
    qint32 subType;
    if (size < sizeof subType)
        return 0;
    std::memcpy(&subType, data, sizeof subType);
    const size_t payloadSize = size - sizeof subType;

    PACKET_DATA_S header = {};
    header.magic = PacketFormat::Magic;
    header.type = PacketFormat::DataPacket;
    header.subType = subType;
    header.length = quint32(payloadSize);
    QByteArray packet(reinterpret_cast<const char *>(&header), int(sizeof header));
    packet.append(reinterpret_cast<const char *>(data) + sizeof subType, int(payloadSize));
    loadedModel().onRecevicePackets(reinterpret_cast<PACKET_DATA_S *>(packet.data()));
    return 0;
}
