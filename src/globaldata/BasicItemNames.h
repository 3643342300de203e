#pragma once

// The names and units of the measurement-function codes 0 to 120 (0 none, 1 to
// 100 the built-in functions, 101 to 120 the user-defined functions F1 to F20),
// entry k of every table belonging to code k. Constant from start to exit;
// texts are UTF-8. GpckDataBasicItem answers lookups with bounds checks; a
// direct reader passes a code within 0 to BasicItemCount - 1.
constexpr int BasicItemCount = 121;

// Shown in lists, headers and choosers; unique, so a display name identifies its code.
extern const char *const basicItemDisplayNames[BasicItemCount];
// The names with the Greek letters spelled out, for the CSV column headings.
extern const char *const basicItemPlainNames[BasicItemCount];
// Matched against function names in math expressions.
extern const char *const basicItemShortNames[BasicItemCount];
// Offered for and read from math expressions.
extern const char *const basicItemExpressionNames[BasicItemCount];
// The function field of the instrument's item commands.
extern const char *const basicItemCommandNames[BasicItemCount];
// Empty for dimensionless functions.
extern const char *const basicItemUnits[BasicItemCount];
