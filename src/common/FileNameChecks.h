#pragma once

#include <QString>

// Checks a user's choice of folder or file name before the program writes
// there; neither check touches a file that exists.
namespace FileNameChecks {

// At most this many characters in a base name the user types for a saved file.
constexpr int MaxSaveNameLength = 30;

// A file can be made in the folder: a temporary file of a name of its own
// that removes itself, so no existing file is opened, cut or deleted.
bool isWritableFolder(const QString &folder);

// A base name the program may put a suffix after: not empty, at most
// MaxSaveNameLength characters, none of \ / : * ? " < > | and not "." or "..",
// so the file stays in its folder.
bool isValidSaveName(const QString &name);

} // namespace FileNameChecks
