/*
 * Keeps the registered wiring-way pop-up in one file-local pointer, null until registration.
 */
#include "WiringWayHost.h"

namespace {
WiringWayHost *g_wiringWay = nullptr;
}

WiringWayHost *WiringWayHost::current()
{
    return g_wiringWay;
}

void WiringWayHost::setCurrent(WiringWayHost *host)
{
    g_wiringWay = host;
}
