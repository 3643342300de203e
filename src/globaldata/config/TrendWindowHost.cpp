/*
 * Keeps the registered trend window in one file-local pointer, null until something is registered.
 */
#include "TrendWindowHost.h"

namespace {
TrendWindowHost *g_trendWindow = nullptr;
}

TrendWindowHost *TrendWindowHost::current()
{
    return g_trendWindow;
}

void TrendWindowHost::setCurrent(TrendWindowHost *host)
{
    g_trendWindow = host;
}
