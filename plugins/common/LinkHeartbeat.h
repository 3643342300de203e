#pragma once

#include <QtGlobal>

// How long a link may stay silent: no valid packet for this long while data
// is requested means the link is lost, and the program allows a transfer from
// the instrument the same silence.
namespace LinkHeartbeat {

constexpr int IntervalMs = 50000;
// Test seam: the environment variable shortens the heartbeat in tests; it is
// read once per process.
constexpr const char *OverrideEnv = "ZENTO_TEST_HEARTBEAT_MS";

inline int interval()
{
    static const int milliseconds = [] {
        bool ok = false;
        const int overridden = qEnvironmentVariableIntValue(OverrideEnv, &ok);
        return ok && overridden > 0 ? overridden : IntervalMs;
    }();
    return milliseconds;
}

} // namespace LinkHeartbeat
