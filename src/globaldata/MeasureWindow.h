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

// The instrument's measure mode, kept in "SYS/MEASUREMODE" and told to the
// session: a mode of its own for a window shown alone, MM_NORMAL for any other.
enum MEASURE_MODE : int {
    MM_NORMAL = 1,
    MM_IEC_HARMONIC = 5,
    MM_FFT = 6,
    MM_FLICKER = 7,
    MM_MOTOR = 8,
    MM_CYCLE = 14,
};

inline MEASURE_MODE measureModeOfWindow(quint32 windowBit)
{
    switch (windowBit) {
    case MW_IEC_HARMONIC: return MM_IEC_HARMONIC;
    case MW_FFT: return MM_FFT;
    case MW_FLICKER: return MM_FLICKER;
    case MW_MOTOR: return MM_MOTOR;
    case MW_CYCLE: return MM_CYCLE;
    default: return MM_NORMAL;
    }
}

// The modes whose update label counts the seconds since the last data.
inline bool isSecondsMode(int mode)
{
    return mode == MM_IEC_HARMONIC || mode == MM_FFT || mode == MM_FLICKER || mode == MM_CYCLE;
}
