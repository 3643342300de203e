#pragma once

#include "GPowerAnalyzerBase.h"

// The analyzer shown while the display is held. It owns eight element objects
// and a motor object (no wiring groups); nothing writes its data.
class GRealTimePowerAnalyzer : public GPowerAnalyzerBase
{
    Q_OBJECT

public:
    static GRealTimePowerAnalyzer *instance();
    static bool exists();

    void harmonicOrderRange(int &min, int &max) override;

private:
    GRealTimePowerAnalyzer();
};
