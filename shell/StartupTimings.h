#pragma once

// The waits of the shell's start-up. Tests shorten them through the
// environment variable ZENTOSHELL_TEST_TIMINGS ("start,settle,poll,deadline"
// in milliseconds); without it, the defaults below apply.
struct StartupTimings
{
    static constexpr int kProcessStartMs = 3000;
    static constexpr int kSettleMs = 5000;
    static constexpr int kPollIntervalMs = 1000;
    static constexpr int kDeadlineMs = 60000;

    int processStartMs = kProcessStartMs;
    int settleMs = kSettleMs;
    int pollIntervalMs = kPollIntervalMs;
    int deadlineMs = kDeadlineMs;

    static StartupTimings fromEnvironment();
};
