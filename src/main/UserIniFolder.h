#pragma once

#include <QString>

// Where the per-user INI files of the organisation live. Every QSettings file
// of the program (the settings store, the main window's configuration and
// the files of later areas) must land in this one folder, so the folder is
// set before the first QSettings object is created.
namespace UserIniFolder {

// The folder two levels above an application's per-user location
// ("<base>/<organisation>/<application>"), with a trailing "/"; an absolute
// location gives an absolute folder.
QString fromApplicationLocation(const QString &location);

// Makes that folder, taken from this application's per-user configuration
// location, the folder of user-scope INI files. Returns the folder.
QString apply();

} // namespace UserIniFolder
