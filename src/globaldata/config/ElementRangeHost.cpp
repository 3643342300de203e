/*
 * Keeps the registered host as a plain pointer, null until one is set.
 */
#include "ElementRangeHost.h"

namespace {
ElementRangeHost *g_rangeHost = nullptr;
}

ElementRangeHost *ElementRangeHost::current()
{
    return g_rangeHost;
}

void ElementRangeHost::setCurrent(ElementRangeHost *host)
{
    g_rangeHost = host;
}
