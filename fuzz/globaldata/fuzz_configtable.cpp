// The instrument's configuration table through the data hub, then every range
// look-up the displays make with it: board types, range indexes, status words
// and codes all come from the input.
#include "FuzzSupport.h"
#include "GPowerAnalyzer.h"
#include "GglobalDataTable.h"
#include "PacketFormat.h"

#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <cstring>

namespace {

// Look-up arguments taken from the front of the input, then the table.
struct LookUps
{
    quint32 index;
    qint32 factor;
    quint32 voltageStatus;
    quint32 currentStatus;
    quint32 code;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::startProgramObjects(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LookUps args{};
    if (size < sizeof args)
        return 0;
    std::memcpy(&args, data, sizeof args);
    const size_t tableSize = size - sizeof args;

    // A configuration packet as the session hands it on, any length of table.
    QByteArray packet(int(PacketFormat::HeaderSize + tableSize), '\0');
    qToLittleEndian<quint32>(PacketFormat::Magic, packet.data());
    qToLittleEndian<qint32>(PacketFormat::ConfigPacket, packet.data() + PacketFormat::TypeOffset);
    qToLittleEndian<qint32>(GglobalDataTable::ConfigTableSubType, packet.data() + PacketFormat::SubTypeOffset);
    qToLittleEndian<quint32>(quint32(tableSize), packet.data() + PacketFormat::LengthOffset);
    std::memcpy(packet.data() + PacketFormat::HeaderSize, data + sizeof args, tableSize);
    GglobalDataTable::instance()->slotConfigTableSync(reinterpret_cast<PACKET_DATA_S *>(packet.data()));

    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    analyzer->updateRangeTexts();
    for (int element = -1; element <= GlobalData::ElementCount; ++element) {
        analyzer->setRangeStatus(element, args.voltageStatus, args.currentStatus);
        float voltage = 0;
        float current = 0;
        analyzer->rangeValues(element, &voltage, &current);
        analyzer->scaledRangeValues(element, &voltage, &current);
        analyzer->getVoltageMaxRange(element);
        analyzer->getCurrentMaxRange(element);
        analyzer->voltageRangeValue(element, args.index, args.factor);
        analyzer->currentRangeValue(element, args.index, args.factor);
        analyzer->extSensorRangeValue(element, args.index, args.factor);
        analyzer->voltageRangeIndex(element);
        analyzer->currentRangeIndex(element);
        analyzer->rangeTexts(element, true);
        analyzer->rangeTexts(element, false);
        analyzer->voltageRangeTexts(element);
        analyzer->currentRangeTexts(element);
    }
    analyzer->connectedVoltageRangeValue(args.code);
    analyzer->connectedCurrentRangeValue(args.code, true);
    analyzer->connectedCurrentRangeValue(args.code, false);
    return 0;
}
