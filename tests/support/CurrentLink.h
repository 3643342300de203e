#pragma once

#include "ConnectManager.h"
#include "LinkThreads.h"

// Ends the link the process-wide connection manager holds, if any, as the
// program does when it lets the instrument go, and waits for the link's
// transfer thread: a test's cleanup calls it so that no link thread still
// runs, or logs, once the next test function begins. False when the thread
// does not end within `waitMs`.
inline bool endCurrentLink(int waitMs)
{
    ConnectManager *manager = ConnectManager::instance();
    if (IODeviceInterface *device = manager->currentDevice())
        device->disconnectDevice(manager->currentId());
    return waitForLinkThreadsToEnd(waitMs);
}
