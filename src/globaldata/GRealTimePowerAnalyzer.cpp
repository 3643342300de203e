/*
 * Creates one analyzer with its own element and motor objects the first time it is asked for; the
 * existence check lets callers find out without creating it.
 */
#include "GRealTimePowerAnalyzer.h"

#include "GsysElementMotor.h"
#include "GsysElementNormal.h"

namespace {
GRealTimePowerAnalyzer *g_instance = nullptr;
}

GRealTimePowerAnalyzer *GRealTimePowerAnalyzer::instance()
{
    if (!g_instance)
        g_instance = new GRealTimePowerAnalyzer;
    return g_instance;
}

bool GRealTimePowerAnalyzer::exists()
{
    return g_instance != nullptr;
}

GRealTimePowerAnalyzer::GRealTimePowerAnalyzer()
{
    GsysElementNormal *elements[GlobalData::ElementCount];
    for (GsysElementNormal *&element : elements)
        element = new GsysElementNormal(this);
    setObjects(elements, nullptr, new GsysElementMotor(this));
}

// Neither limit is written, so both keep the values the caller put in.
void GRealTimePowerAnalyzer::harmonicOrderRange(int &min, int &max)
{
    Q_UNUSED(min)
    Q_UNUSED(max)
}
