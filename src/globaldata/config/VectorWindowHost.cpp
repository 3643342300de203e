/*
 * Keeps the registered vector window in one file-local pointer, null until something is
 * registered.
 */
#include "VectorWindowHost.h"

namespace {
VectorWindowHost *g_vectorWindow = nullptr;
}

VectorWindowHost *VectorWindowHost::current()
{
    return g_vectorWindow;
}

void VectorWindowHost::setCurrent(VectorWindowHost *host)
{
    g_vectorWindow = host;
}
