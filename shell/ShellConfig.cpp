/*
 * Gathers the paths and waits the shell starts with. The child program is looked up beside the
 * running executable, so the application object must exist before this is called; the waits come
 * from the environment or their defaults.
 */
#include "ShellConfig.h"

#include "ZentoPaths.h"

#include <QCoreApplication>

namespace {
const char kChildProgramName[] = "ZentoView";
const char kShellSettingsFileName[] = "shell.ini";
}

ShellConfig ShellConfig::forInstalledProgram()
{
    ShellConfig config;
    config.childProgram = QCoreApplication::applicationDirPath() + QLatin1Char('/')
                          + QLatin1String(kChildProgramName);
    config.sharedSettingsPath = ZentoPaths::sharedSettingsFile();
    config.shellSettingsPath = ZentoPaths::userSettingsDir() + QLatin1Char('/')
                               + QLatin1String(kShellSettingsFileName);
    config.timings = StartupTimings::fromEnvironment();
    return config;
}
