// Takes the shell's instance block as a starting shell does and says how that
// went ("acquired", "running" or "failed: <reason>"); an acquired block is
// held until standard input closes or the process is killed. Tests run it
// under other user ids.
#include "InstanceGuard.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    InstanceGuard guard;
    switch (guard.tryAcquire()) {
    case InstanceGuard::Outcome::Acquired:
        std::puts("acquired");
        break;
    case InstanceGuard::Outcome::ShellRunning:
        std::puts("running");
        return 1;
    case InstanceGuard::Outcome::Failed:
        std::printf("failed: %s\n", qPrintable(guard.errorString()));
        return 2;
    }
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    guard.release();
    return 0;
}
