#pragma once

// Names of the instrument's channels, elements, wiring groups and range kinds,
// shared by the models, pages and windows. Constant from start to exit; texts
// are UTF-8. Callers index within the sizes given here.

// FFT source channels: U, I, P, Q of elements 1 to 8 (4k to 4k+3), then the
// motor inputs and the powers of the wiring groups A, B and C.
constexpr int ChannelItemCount = 40;
extern const char *const channelItemNames[ChannelItemCount];

// Elements 1 to 8 (index 0 to 7), then the wiring groups (8 to 10).
constexpr int ElementHeaderCount = 11;
extern const char *const elementHeaderNames[ElementHeaderCount];

// Range kinds: 0 voltage, 1 current, 2 current through an external sensor.
enum RangeKind {
    RangeKindVoltage = 0,
    RangeKindCurrent = 1,
    RangeKindExtSensor = 2,
};
constexpr int RangeKindCount = 3;
// Middle part of the range check boxes' object names ("E3_I5").
extern const char *const rangeKindLetters[RangeKindCount];
// Put in front of the element-addressed range commands of each kind.
extern const char *const rangeCommandPrefixes[RangeKindCount];
