/*
 * Reads the four start-up waits from one environment variable, all or nothing: a wrong count or a
 * bad field leaves the defaults in force.
 */
#include "StartupTimings.h"

#include <QDebug>
#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace {
const char kTimingsVariable[] = "ZENTOSHELL_TEST_TIMINGS";
const int kTimingCount = 4;
}

StartupTimings StartupTimings::fromEnvironment()
{
    StartupTimings timings;
    // An unset variable splits into a single empty field, so the count check returns the defaults
    // without a warning.
    const QList<QByteArray> fields = qgetenv(kTimingsVariable).split(',');
    if (fields.size() != kTimingCount)
        return timings;
    // Parsed into a local array first, so that "100,200,x,400" cannot replace two waits and leave
    // the others.
    int values[kTimingCount];
    for (int i = 0; i < kTimingCount; ++i) {
        bool ok = false;
        values[i] = fields.at(i).trimmed().toInt(&ok);
        if (!ok || values[i] < 0) {
            qWarning() << "Ignoring malformed" << kTimingsVariable;
            return timings;
        }
    }
    timings.processStartMs = values[0];
    timings.settleMs = values[1];
    timings.pollIntervalMs = values[2];
    timings.deadlineMs = values[3];
    return timings;
}
