#pragma once

#include <QLatin1String>

// Lengths are given so that each is a constant expression with clang too.
// What a link says to the instrument on its own, each line ending in "\n":
// the session's own commands live in InstrumentCommands.h.
namespace LinkCommands {

// Ends the remote operation; the instrument's panel works again.
constexpr QLatin1String LeaveRemote("COMM:REM 0\n", sizeof "COMM:REM 0\n" - 1);
constexpr QLatin1String IdentityQuery("*IDN?\n", sizeof "*IDN?\n" - 1);
// Asks the instrument to send the last packet again (no line end: it heads a packet request).
constexpr QLatin1String Resend(":COMMunicate:RESend;", sizeof ":COMMunicate:RESend;" - 1);

} // namespace LinkCommands
