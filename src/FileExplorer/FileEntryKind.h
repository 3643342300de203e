#pragma once

#include <QIcon>
#include <QString>

// What kind of entry a file-explorer row shows, for the PC's folders and the
// instrument's files alike.
namespace FileEntryKind {

// "dir" for a folder; the empty text for an empty name; the lower-case text
// after the last "." when that dot is neither the first nor the last
// character; else "file".
QString typeKey(const QString &name, bool isDir);

// The icon of a type key: the folder icon for "dir", the picture, table or
// text icon for "jpg", "csv" and "txt", the plain file icon otherwise. The
// five icons are made once per process from the program's resources.
QIcon icon(const QString &typeKey);

} // namespace FileEntryKind
