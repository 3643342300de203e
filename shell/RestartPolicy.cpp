/*
 * Hands a restart counter from one shell process to the next through an environment variable.
 */
#include "RestartPolicy.h"

namespace {
const char kAttemptVariable[] = "ZENTOSHELL_RESTART_ATTEMPT";
}

int RestartPolicy::takeCurrentAttempt()
{
    bool ok = false;
    const int attempt = qEnvironmentVariableIntValue(kAttemptVariable, &ok);
    // Removed after reading, so a second call returns 0.
    qunsetenv(kAttemptVariable);
    return ok && attempt > 0 ? attempt : 0;
}

QProcessEnvironment RestartPolicy::environmentForNextAttempt(int attempt)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Attempt 2 passes on 3, which mayRestart() then refuses.
    environment.insert(QLatin1String(kAttemptVariable), QString::number(attempt + 1));
    return environment;
}
