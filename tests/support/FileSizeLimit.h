#pragma once

#include <csignal>
#include <sys/resource.h>

// Makes every write of this process beyond `bytes` into a regular file fail,
// as on a full disk, while it lives: the file-size limit is lowered and
// SIGXFSZ ignored, so the write returns short instead of ending the process.
// Both are restored when it goes.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        m_valid = getrlimit(RLIMIT_FSIZE, &m_previousLimit) == 0;
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (m_valid) {
            rlimit limit = m_previousLimit;
            limit.rlim_cur = bytes;
            m_valid = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        }
    }

    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previousLimit);
        std::signal(SIGXFSZ, m_previousHandler);
    }

    ScopedFileSizeLimit(const ScopedFileSizeLimit &) = delete;
    ScopedFileSizeLimit &operator=(const ScopedFileSizeLimit &) = delete;

    // Whether the limit is in force.
    bool isValid() const { return m_valid; }

private:
    rlimit m_previousLimit{};
    void (*m_previousHandler)(int) = SIG_DFL;
    bool m_valid = false;
};
