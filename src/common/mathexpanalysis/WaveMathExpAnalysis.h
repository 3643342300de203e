#pragma once

#include "MathExpAnalysis.h"

// The analyser of wave-math expressions: its items are the wave channels U1
// to U8, I1 to I8, Speed1 and Torque1, and it reports which channels an
// analysed expression uses (waveChannelMask).
class WaveMathExpAnalysis : public MathExpAnalysis
{
protected:
    void initPatternList() override;
    bool analysisItem(ExpItemInfo *record, const QString &reference) override;
};
