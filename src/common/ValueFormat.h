#pragma once
#include "SettingsKeys.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

// Texts of measured values as the numeric tables, cursors, scales, lists,
// reports and CSV files show them. The width of most of them follows the
// display resolution "SYS/PRESOLUTION", read from the settings store at every
// call so that a change of the setting shows at the next redraw.

// Marks shown in place of a number.
inline const QString InvalidValueMark = QStringLiteral("------");
inline const QString OverflowMark = QStringLiteral("OF");
inline const QString OverRangeMark = QStringLiteral("OL");

// The resolution setting: the number of digits shown.
inline const QString DisplayResolutionKey = SettingsKeys::SysPResolution;
constexpr int DefaultDisplayResolution = 6;
// The digits the formatters can show: a stored resolution outside is clamped,
// so no width or decimal count derived from it can overflow or go negative.
constexpr int MinDisplayResolution = 2;
constexpr int MaxDisplayResolution = DefaultDisplayResolution;
int displayResolution();

// Whether a number, scaled by the largest prefix a form has, needs more
// integer digits than the form shows (`digits`, but never fewer than the
// three every smaller step shows): such a value reads "OF", since cutting its
// digits would show a number wrong by orders of magnitude.
bool exceedsLargestPrefix(QStringView number, int digits);

// Fixed-width number with an SI prefix step (" k", " ", " m" ...). Digits count
// the characters of the digits, the point not counted.
QString formatDisplayValue(double value, int digits, int decimals);
QString formatDisplayValueWithDecimals(double value, int decimals);
QString formatDisplayValueByResolution(double value);
QString formatDisplayValueTwoDecimals(double value);
QString formatDisplayValueReduced(double value);

// Number, prefix and unit without blanks ("230.123V", "0.05000mA").
QString formatValueWithUnit(double value, const QString &unit);
QString formatValueWithUnitFixedDecimals(double value, const QString &unit);

// Number with the given significant digits, a blank and a prefix letter
// ("1.23450 k"); micro is spelled "u".
QString formatWithSiPrefix(int digits, double value);
// The value with n significant digits, zero-padded, at most n + 1 characters.
QString formatSignificantDigits(double value, int digits);

QString formatFixedTwoDecimals(double value);
QString formatFixedByResolution(double value);
QString formatFixedByResolutionOrDashes(double value);
QString formatFixedMaxSixDecimals(double value, unsigned decimals);
// Notation 0: fixed, 1: exponent with a capital "E"; any other gives an empty text.
QString formatFloatByNotation(float value, int notation, int precision);
// "hh:mm:ss"; hours grow beyond two digits.
QString formatSecondsAsTime(quint64 seconds);
QString quoteText(const QString &text);
QString twoDigitText(unsigned number);

int daysInMonth(int year, int month);

// The same texts written into a string the caller keeps: its capacity is
// reused, so a text built again on every frame allocates nothing once the
// string has grown. Each writes what the function of the same name returns.
// The text of QString::number(value, 'f', decimals), appended.
void appendFixed(QString &out, double value, int decimals);
// The same characters written into a buffer of the caller's, for texts built
// in one piece: their count, from `*start` within the buffer.
constexpr int FixedTextCapacity = 360;
int writeFixed(char (&buffer)[FixedTextCapacity], double value, int decimals, const char **start);
// Replaces the text in place.
void setText(QString &out, QStringView text);
void formatDisplayValue(QString &out, double value, int digits, int decimals);
void formatDisplayValueByResolution(QString &out, double value);
void formatDisplayValueTwoDecimals(QString &out, double value);
void formatDisplayValueReduced(QString &out, double value);
void formatValueWithUnit(QString &out, double value, QStringView unit);
void formatValueWithUnitFixedDecimals(QString &out, double value, QStringView unit);
void formatFixedMaxSixDecimals(QString &out, double value, unsigned decimals);
void formatSecondsAsTime(QString &out, quint64 seconds);

// Item numbers of the measurement items (channel, item, order) that the marks
// below depend on.
bool isPhaseAngleItem(int item);
// Writes "OF" or "OL" into text and returns true when the item shows an
// over-range mark; else leaves text alone and returns false.
bool overloadMarkText(int item, QString &text, bool voltageOverRange, bool currentOverRange);
// The mark overloadMarkText writes, or null when it writes none.
const QString *overloadMark(int item, bool voltageOverRange, bool currentOverRange);

// Brings a phase angle into the range the "GUI/Measure/Degree" setting
// chooses: -180 to 180 (the default) or 0 to 360. NaN stays NaN.
inline const QString PhaseDegreeKey = SettingsKeys::GuiMeasureDegree;
constexpr int HalfTurnDegree = 180;
void wrapPhaseAngle(float &angle);

// Index (0 to 7) of the lowest set bit of an element-present mask, 0 when none.
int firstElementIndex(quint32 elementPresentMask);
