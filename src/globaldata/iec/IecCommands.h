#pragma once

#include "Latin1Literal.h"

#include <QLatin1String>

// The IEC harmonic display's commands, each sent exactly as spelled; "%1" is
// filled in through QString(command).arg() with a word of the tables below
// or a number.
namespace IecCommands {

constexpr QLatin1String Class = latin1Literal("DISP:IECH:CLASS %1\n");
constexpr QLatin1String DisplayFormat = latin1Literal("DISP:IECH:WIND %1\n");
constexpr QLatin1String Standard = latin1Literal("DISP:IECH:STAN %1\n");
constexpr QLatin1String Frequency = latin1Literal("DISP:IECH:FREQ %1\n");
constexpr QLatin1String ListMode = latin1Literal("DISP:IECH:LIST %1\n");
constexpr QLatin1String Graticule = latin1Literal("DISP:IECH:SHOW:BACK %1\n");
constexpr QLatin1String Interpolation = latin1Literal("DISP:IECH:SHOW:INT %1\n");
constexpr QLatin1String ScaleValues = latin1Literal("DISP:IECH:SHOW:SCAL %1\n");
constexpr QLatin1String ListObject = latin1Literal("DISP:IECH:ITEM:LIST %1\n");
constexpr QLatin1String PowerObject = latin1Literal("DISP:IECH:ITEM:POW %1\n");
// First and last order of the power-spectrum range.
constexpr QLatin1String RangeStart = latin1Literal("DISP:IECH:RANG:STAR %1\n");
constexpr QLatin1String RangeEnd = latin1Literal("DISP:IECH:RANG:END %1\n");
constexpr QLatin1String ModeOn = latin1Literal(":DISPlay:MODE:IEC 1\n");
constexpr QLatin1String ModeOff = latin1Literal(":DISPlay:MODE:IEC 0\n");
// The state view's item (from 1) and the function code it shows.
constexpr QLatin1String ItemNo = latin1Literal(":DISPlay:IECHarmonic:ITEM:NO %1\n");
constexpr QLatin1String ItemFunction = latin1Literal(":DISPlay:IECHarmonic:ITEM:FUNCtion %1\n");
// The measure time in seconds, and the run: 0 starts, 1 stops.
constexpr QLatin1String MeasureTimer = latin1Literal(":DISPlay:IECHarmonic:MEASure:TIMer %1\n");
constexpr QLatin1String MeasureOperate = latin1Literal(":DISPlay:IECHarmonic:MEASure:OPERate %1\n");

// The words by setting value.
constexpr const char *ClassWords[] = {"A", "B", "C1", "C2", "D"};
constexpr const char *DisplayFormatWords[] = {"ALL", "GRAPH", "LIST", "STAT"};
constexpr const char *GraticuleWords[] = {"SCALE", "GRID", "NONE"};
constexpr const char *ListObjectWords[] = {"U1", "U2", "U3", "U4", "U5", "U6", "U7", "U8",
                                           "I1", "I2", "I3", "I4", "I5", "I6", "I7", "I8"};
constexpr const char *PowerObjectWords[] = {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8",
                                            "Q1", "Q2", "Q3", "Q4", "Q5", "Q6", "Q7", "Q8"};
constexpr const char *FrequencyWords[] = {"50HZ", "60HZ"};
// Value 0 takes the first word, any other the second.
constexpr const char *StandardWords[] = {"NONE", "IEC"};
constexpr const char *ListModeWords[] = {"ALL", "HIGH"};
constexpr const char *InterpolationWords[] = {"LINE", "LOG"};
constexpr const char *ScaleValueWords[] = {"OFF", "ON"};

} // namespace IecCommands
