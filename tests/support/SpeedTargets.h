#pragma once

#include <QtGlobal>

#include <time.h>

// The speed targets hold for the normal build. Under the sanitizers every
// step is several times slower: there the figures are printed, not checked.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool CheckSpeedTargets = false;
#else
constexpr bool CheckSpeedTargets = true;
#endif

// The processor time that the test's own thread, or its whole process, has
// spent since the clock was made, in milliseconds. A speed target holds the
// program's own work to a figure; a loaded machine (other tests beside this
// one) spreads that work over a longer wall time but does not make it larger.
class ProcessorClock
{
public:
    enum Scope { ThisThread, ThisProcess };

    explicit ProcessorClock(Scope scope)
        : m_clock(scope == ThisThread ? CLOCK_THREAD_CPUTIME_ID : CLOCK_PROCESS_CPUTIME_ID)
        , m_start(now())
    {
    }

    qint64 elapsedMs() const { return (now() - m_start) / 1000000; }

private:
    qint64 now() const
    {
        timespec time{};
        clock_gettime(m_clock, &time);
        return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
    }

    clockid_t m_clock;
    qint64 m_start;
};
