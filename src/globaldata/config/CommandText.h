#pragma once

#include <QString>

// Texts that the user or the instrument hands in and that go into an
// instrument command as one argument.
namespace CommandText {

// True when the text can travel as one argument: no control character
// (CR and LF end a command), no ";" (it separates commands), only characters
// that Latin-1 carries (the instrument would receive "?" for the others), and
// none of `alsoRefused` (the quote the argument is put between, say).
bool isSafeArgument(const QString &text, const QString &alsoRefused = QString());

} // namespace CommandText
