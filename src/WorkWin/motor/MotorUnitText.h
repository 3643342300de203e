#pragma once

#include <QString>

// The unit text a motor input's form hands in, on its way into a UNIT command
// (":MOTor1:TORQue:UNIT \"%1\"\n" and the like): the speed, torque and Pm
// settings share this one rule.
namespace MotorUnitText {

// True when the unit can travel between the command's double quotes: no
// control character (CR and LF end a command) and only characters that
// Latin-1 carries (the instrument would receive "?" for the others). A ";"
// is data inside the quotes, so it may stay.
bool isAcceptable(const QString &unit);

// The unit command with %1 filled: each double quote inside the unit written
// twice, so that the instrument reads the whole unit as one string.
QString command(const char *unitCommand, const QString &unit);

} // namespace MotorUnitText
