#pragma once

#include <QString>

// Texts of the user-defined values that the item tables and the all-items
// panels show alike: whether an efficiency formula's terms can be read, and
// the result of a user-defined function with its unit.
namespace NumericUserValues {

// Efficiency terms that stand for a wiring group's value (17-22, two per
// group) or for a user-defined sum (24 Udef1, 25 Udef2).
constexpr int FirstGroupTerm = 17;
constexpr int LastGroupTerm = 22;
constexpr int Udef1Term = 24;
constexpr int Udef2Term = 25;

// False when efficiency formula `formula` (0-5, η1-η6) divides or is divided
// by a term that cannot be read now: a wiring group that does not exist, or
// a user-defined sum without a value.
bool efficiencyTermsReadable(unsigned formula);

// The result of user-defined function `index` (0-19, F1-F20): "------" when
// there is none or it holds no value, "OF" when it overflowed; a finite value
// in the display form, a blank and the function's unit; any other value as
// the plain formatter writes it ("------" in place of "OF"). `value`, when
// given, receives the value the function holds, 0 when none was read.
QString userFunctionText(int index, float *value = nullptr);
// The same text written into a string the caller keeps, reusing its capacity.
void writeUserFunctionText(QString &out, int index, float *value = nullptr);

} // namespace NumericUserValues
