#pragma once

#include "StartupTimings.h"

#include <QString>

// What a shell needs to know about its surroundings.
struct ShellConfig
{
    QString childProgram;        // Zento View, started four times
    QString sharedSettingsPath;  // "ZentoSettings.ini"
    QString shellSettingsPath;   // "shell.ini"
    StartupTimings timings;

    // The program beside the shell, the user's settings folder and the real waits.
    static ShellConfig forInstalledProgram();
};
