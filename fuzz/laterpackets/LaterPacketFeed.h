#pragma once

// What the fuzz targets of the later packet kinds share: one session per
// process, configured and past its first frame as after a connection, and a
// feed that hands it an input as a run of packets of one kind, so that every
// input goes through the session's real acceptance and dispatch into the
// model and the window the target has built once.
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <vector>

class QWidget;
class T830Object;

namespace LaterPacketFeed {

// The subtypes of one kind: data packets (whose status word comes from the
// input too) and status packets.
struct Kind
{
    std::vector<qint32> dataSubTypes;
    std::vector<qint32> statusSubTypes;
};

// Each packet of an input: a selector byte (its high bit picks a status
// packet, the rest the subtype), the 32-bit status word, the 16-bit payload
// length, then the payload, cut to what the input holds.
constexpr size_t PacketHeadSize = 1 + 4 + 2;
// Packets of one frame: every this many, and at the input's end, an end of
// frame publishes what the frame placed and refreshes the windows.
constexpr int PacketsPerFrame = 8;

// What each target defines: its kind, and the window it builds once, its
// model made and linked to the session as the program links it.
struct Target
{
    Kind kind;
    QWidget *(*buildWindow)(T830Object &session);
};
const Target &target();

// The session with every element, the three wiring groups and the motor
// card configured; made on first use, after FuzzSupport::startProgramObjects.
T830Object &session();

void feed(const Kind &kind, const uint8_t *data, size_t size);

// The feed's entry points (LLVMFuzzerInitialize, LLVMFuzzerTestOneInput) are
// defined here once: each input is fed to the session, then the window,
// shown offscreen at the display area's size, paints as a repaint would.

} // namespace LaterPacketFeed
