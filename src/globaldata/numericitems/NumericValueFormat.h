#pragma once

#include <QString>

// The range-driven pieces of numeric value formatting that need no window
// state: decade classes of a range, their decimals, over-range limits, the
// wiring-group power factor and the lead/lag mark of an angle. The phase wrap
// itself is wrapPhaseAngle (ValueFormat.h).
//
// Channels are 0 to 7 for the elements, 8 to 10 for the wiring groups ΣA to ΣC;
// kinds are 0 voltage, 1 current, 2 power.

namespace NumericFormat {
constexpr int ElementCount = 8;
constexpr int FirstWiringChannel = 8;
constexpr int LastWiringChannel = 10;
constexpr int MotorChannel = 7;
constexpr int VoltageKind = 0;
constexpr int CurrentKind = 1;
constexpr int PowerKind = 2;
// Classes 1 to 45 cover ranges from 6e-16 to 6e29 milli-units; 0 is "none".
constexpr int MaxDecadeClass = 45;
// Three classes share one SI prefix.
constexpr int ClassesPerPrefix = 3;
// A power range in milli-units is U (mV) × I (mA) × factor / 1000.
constexpr double PowerRangeDivisor = 1000.0;

inline bool isElementChannel(int channel) { return channel >= 0 && channel < ElementCount; }
inline bool isWiringChannel(int channel) { return channel >= FirstWiringChannel && channel <= LastWiringChannel; }

// The SI prefix of a prefix index 0 to 14 ("a" … " " … "Y") and the factor that
// brings a value into it; index 6 is the blank of "no prefix".
const QString &prefixText(int index);
double prefixScale(int index);

// The power-range factor of an element's configuration. The configuration
// record carries none, so an element's power range is its voltage range times
// its current range (factor 1); 0 for an absent element.
float elementPowerRangeFactor(int element);
} // namespace NumericFormat

// The decade class 1 to 45 of a range x in milli-units:
// 6 × 10^(n − 17) < x ≤ 6 × 10^(n − 16); 0 when none fits or x is not a number.
int rangeDecadeClass(double x);
// The decimals of a reading that fills a range of the class: 4, 3, 2 by class
// modulo 3 (1, 2, 0); 0 for class 0; one more at display resolution 6.
int resolutionDecimals(int decadeClass);
// The largest power-range factor of the elements of wiring group 0 to 2, or
// 0.0001 while the group is not wired.
float wiringPowerRangeFactor(int group);
// Rms and peak limits of an element's inputs for its configured range (in
// volts and amperes), before scaling by VT, CT and SF.
void overRangeRmsLimits(int element, float voltageRange, float currentRange, float *voltageLimit,
                        float *currentLimit);
void overRangePeakLimits(int element, float voltageRange, float currentRange, float *voltageLimit,
                         float *currentLimit);
// "D" (lead; the angle becomes positive) for a negative angle and "G" (lag)
// for a positive one while angles run from -180 to 180; else empty.
const QString &phaseLeadLagPrefix(float &angle);
// The unit group of a cursor's quantity type: 1 current (types 1, 4),
// 2 power (types 2, 3), 0 voltage and everything else.
int itemUnitGroup(int itemType);
