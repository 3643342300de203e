#pragma once

#include <QString>

// Where Zento View and its launcher shell keep their per-user files. Both
// programs must agree on these, because the shell and its copies meet in the
// shared settings file.
namespace ZentoPaths {

// Organisation folder of the per-user settings (created on demand).
QString userSettingsDir();

// "ZentoSettings.ini": the launcher link's ports and window ids.
QString sharedSettingsFile();

// Key of the shell's shared-memory block "zento", which is also the copies'
// instance counter. Each user has a block of their own, so users sharing the
// temporary folder cannot block one another.
QString instanceBlockKey();

} // namespace ZentoPaths
