#pragma once

#include <QtGlobal>

// Bit flags naming a display window: the data hub's shown-window mask, the
// display mode setting "GUI/MeasureMode", the main window's central stack and
// the save and report requests. Replay is the cycle and master/slave bits
// together, not a bit of its own.
enum MEAUSRE_WINDOW : quint32 {
    MW_NUMERIC = 0x1,
    MW_WAVE = 0x2,
    MW_TREND = 0x8,
    MW_IEC_HARMONIC = 0x10,
    MW_FFT = 0x20,
    MW_VECTOR = 0x40,
    MW_FLICKER = 0x80,
    MW_BAR = 0x100,
    MW_MOTOR = 0x200,
    MW_MULTI_WINDOWS = 0x2000,
    MW_XY = 0x8000,
    MW_CYCLE = 0x100000,
    MW_LVRT = 0x200000,
    MW_MASTER_SLAVE = 0x400000,
    MW_REPLAY = 0x500000,
};
