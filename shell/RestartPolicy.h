#pragma once

#include <QProcessEnvironment>

// Bounds how often a failed start-up restarts the shell. The attempt number
// travels to the fresh instance in its environment, never on the command line.
class RestartPolicy
{
public:
    static constexpr int kMaxRestarts = 3;

    // Attempt of this process (0 for a start by the user); removes the variable
    // so that the copies do not inherit it.
    static int takeCurrentAttempt();
    static bool mayRestart(int attempt) { return attempt < kMaxRestarts; }
    static QProcessEnvironment environmentForNextAttempt(int attempt);
};
