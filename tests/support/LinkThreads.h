#pragma once

#include <QThreadPool>

// A link plug-in ends a disconnected device's transfer thread on the global
// thread pool, and that thread still logs while it winds down. A test waits
// for it before its last case returns: QtTest's log is not safe against a
// thread that writes to it while the test run closes it, which aborts or
// corrupts the process at its exit.
inline bool waitForLinkThreadsToEnd(int waitMs)
{
    return QThreadPool::globalInstance()->waitForDone(waitMs);
}
