/*
 * Cuts a fuzz input into packets and hands them to one session that lives as long as the process,
 * with a window built on it once. The initializer starts the program objects first, then
 * shownWindow() makes the window, and session() with it. Each input then runs through feed() and
 * the event loop, and some also through a paint. Nothing is reset in between, so what an input
 * does can depend on the inputs before it.
 */
#include "LaterPacketFeed.h"

#include "DataPlacement.h"
#include "FuzzSupport.h"
#include "GlobalDataTypes.h"
#include "PacketFormat.h"
#include "T830Object.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace LaterPacketFeed {

namespace {

// The configuration packets a connection brings, by subtype.
constexpr qint32 ConfigTableSubType = 1;
constexpr qint32 ConfigFileSubType = 2;
constexpr qint32 FirstVersionSubType = 3;
constexpr qint32 SecondVersionSubType = 4;
constexpr quint32 AllElements = 0xFF;
constexpr quint32 AllWiringGroups = 0x7;
const QSize DisplayAreaSize(1111, 550);
// A whole window painted with the sanitizers costs tens of milliseconds:
// painted for every input, no target would run a hundred inputs a second.
// The state of the inputs between paints is painted with the next one.
constexpr int InputsPerPaint = 16;

// Header fields not set here stay zero. A null payload goes with length 0, as endFrame() sends it,
// and appends nothing.
void deliver(T830Object &to, qint32 type, qint32 subType, quint32 status, const char *payload, size_t length)
{
    PACKET_DATA_S header = {};
    header.magic = PacketFormat::Magic;
    header.type = type;
    header.subType = subType;
    header.status = status;
    header.length = quint32(length);
    QByteArray packet(reinterpret_cast<const char *>(&header), int(sizeof header));
    packet.append(payload, int(length));
    to.onPacketReceived(1, packet);
}

void endFrame(T830Object &to)
{
    deliver(to, PacketFormat::DataPacket, DataPlacement::EndOfFrameSubType, 0, nullptr, 0);
}

QWidget *shownWindow()
{
    // The argument session() is evaluated before buildWindow runs, so the target links its model
    // to a session that is already configured.
    static QWidget *shown = [] {
        QWidget *window = target().buildWindow(session());
        window->resize(DisplayAreaSize);
        window->show();
        QCoreApplication::processEvents();
        return window;
    }();
    return shown;
}

} // namespace

T830Object &session()
{
    // The packets go to the local pointer, because calling session() in here would re-enter the
    // static's own initialization.
    static T830Object *made = [] {
        auto *configured = new T830Object(nullptr, 1);
        CONFIG_TABLE_TYPE table = {};
        table.header.elementMask = AllElements;
        table.header.wiringGroupMask = AllWiringGroups;
        table.header.motorWord = GlobalData::MotorInSlot8Bit;
        deliver(*configured, PacketFormat::ConfigPacket, ConfigTableSubType, 0, reinterpret_cast<const char *>(&table),
                sizeof table);
        deliver(*configured, PacketFormat::ConfigPacket, ConfigFileSubType, 0, nullptr, 0);
        char version[sizeof(quint32)];
        qToLittleEndian<quint32>(T830Object::SupportedVersion, version);
        for (qint32 subType : {FirstVersionSubType, SecondVersionSubType})
            deliver(*configured, PacketFormat::ConfigPacket, subType, 0, version, sizeof version);
        endFrame(*configured);
        return configured;
    }();
    return *made;
}

void feed(const Kind &kind, const uint8_t *data, size_t size)
{
    T830Object &to = session();
    const char *bytes = reinterpret_cast<const char *>(data);
    size_t offset = 0;
    int packets = 0;
    // The offset never passes size, since length is cut to the bytes left, so the subtraction
    // cannot wrap. A tail shorter than seven bytes is dropped.
    while (size - offset >= PacketHeadSize) {
        const uint8_t selector = data[offset];
        const quint32 status = qFromLittleEndian<quint32>(bytes + offset + 1);
        const size_t claimed = qFromLittleEndian<quint16>(bytes + offset + 5);
        offset += PacketHeadSize;
        const size_t length = std::min(claimed, size - offset);
        // Without status subtypes the high bit is ignored, and without data subtypes every packet
        // is a status packet. One list must hold an entry, or the remainder below divides by zero.
        // With the ten IEC subtypes, selector 0x8C gives 12 % 10 = 2, which is data subtype 11.
        const bool asStatus = kind.dataSubTypes.empty() || ((selector & 0x80) && !kind.statusSubTypes.empty());
        const std::vector<qint32> &subTypes = asStatus ? kind.statusSubTypes : kind.dataSubTypes;
        const qint32 subType = subTypes[(selector & 0x7F) % subTypes.size()];
        deliver(to, asStatus ? PacketFormat::StatusPacket : PacketFormat::DataPacket, subType, status, bytes + offset,
                length);
        offset += length;
        if (++packets % PacketsPerFrame == 0)
            endFrame(to);
    }
    // Runs for an empty input too; after exactly eight packets it ends a second frame that holds
    // none.
    endFrame(to);
}

} // namespace LaterPacketFeed

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::startProgramObjects(argc, argv);
    LaterPacketFeed::shownWindow();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LaterPacketFeed::feed(LaterPacketFeed::target().kind, data, size);
    // Runs the calls queued while feeding, such as the refusal of a dialog, before the next input.
    QCoreApplication::processEvents();
    static int inputs = 0;
    if (inputs++ % LaterPacketFeed::InputsPerPaint == 0) {
        static QPixmap *canvas = new QPixmap(LaterPacketFeed::DisplayAreaSize);
        LaterPacketFeed::shownWindow()->render(canvas);
    }
    return 0;
}
