#pragma once

#include "TransferThreadName.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QThreadPool>

// The links' transfer threads that still run in this process, found by the
// name each link gives its thread in the system's list of this process's
// threads.
inline int runningLinkThreadCount()
{
    const QDir threads(QStringLiteral("/proc/self/task"));
    int running = 0;
    for (const QString &thread : threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(threads.filePath(thread + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == TransferThreadName::Name)
            ++running;
    }
    return running;
}

// A link plug-in ends a disconnected device's transfer thread on the global
// thread pool, and that thread still logs while it winds down. A test waits
// for it before its case returns: QtTest's log is not safe against a thread
// that writes to it while the test run moves to the next case or closes the
// log, which aborts or corrupts the process. False while a link's transfer
// thread still runs after `waitMs`, such as that of a link nobody ended.
inline bool waitForLinkThreadsToEnd(int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    if (!QThreadPool::globalInstance()->waitForDone(waitMs))
        return false;
    // A thread that has ended leaves the system's list a moment later.
    return QTest::qWaitFor([] { return runningLinkThreadCount() == 0; }, int(deadline.remainingTime()));
}
