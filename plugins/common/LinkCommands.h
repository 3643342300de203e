#pragma once

#include "Latin1Literal.h"

#include <QLatin1String>

// What a link says to the instrument on its own, each line ending in "\n":
// the session's own commands live in InstrumentCommands.h.
namespace LinkCommands {

// Ends the remote operation; the instrument's panel works again.
constexpr QLatin1String LeaveRemote = latin1Literal("COMM:REM 0\n");
constexpr QLatin1String IdentityQuery = latin1Literal("*IDN?\n");
// Asks the instrument to send the last packet again (no line end: it heads a packet request).
constexpr QLatin1String Resend = latin1Literal(":COMMunicate:RESend;");

} // namespace LinkCommands
