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

} // namespace ZentoPaths
