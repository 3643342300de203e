#pragma once

#include <QString>

// The program's images and style sheets, compiled into "qrc/remote.rcc" beside
// the executable and registered at start.
namespace ResourceFile {

constexpr const char *RelativePath = "qrc/remote.rcc";

// "<folder of the executable>/qrc/remote.rcc".
QString defaultPath();

// Registers the resource file once; later calls with the same file answer true
// without registering it again. Logs one line and answers false when the file
// is missing or unreadable.
bool registerFile(const QString &path = defaultPath());

} // namespace ResourceFile
