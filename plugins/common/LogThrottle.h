#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

// Lets one log line through per interval and counts the events it held back,
// so a peer that floods us with rejected input cannot flood the log as well.
class LogThrottle
{
public:
    static constexpr qint64 DefaultIntervalMs = 10000;

    explicit LogThrottle(qint64 intervalMs = DefaultIntervalMs) : m_intervalMs(intervalMs) {}

    // Counts one event; true when its line may be written now. The line then
    // reports heldBack() further events since the previous line.
    bool allow()
    {
        if (m_clock.isValid() && m_clock.elapsed() < m_intervalMs) {
            ++m_pending;
            return false;
        }
        m_clock.start();
        m_heldBack = m_pending;
        m_pending = 0;
        return true;
    }

    qint64 heldBack() const { return m_heldBack; }

private:
    qint64 m_intervalMs;
    QElapsedTimer m_clock;
    qint64 m_pending = 0;
    qint64 m_heldBack = 0;
};
