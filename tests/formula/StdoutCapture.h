#pragma once

#include <QByteArray>

#include <cstdio>
#include <unistd.h>

// Sends the process's standard output into a temporary file for its lifetime,
// so a test can read what was printed with printf.
class StdoutCapture
{
public:
    StdoutCapture()
        : m_file(std::tmpfile())
    {
        std::fflush(stdout);
        m_saved = dup(STDOUT_FILENO);
        dup2(fileno(m_file), STDOUT_FILENO);
    }

    ~StdoutCapture()
    {
        restore();
        std::fclose(m_file);
    }

    StdoutCapture(const StdoutCapture &) = delete;
    StdoutCapture &operator=(const StdoutCapture &) = delete;

    // Ends the capture and returns everything printed during it.
    QByteArray take()
    {
        restore();
        QByteArray text;
        std::rewind(m_file);
        char buffer[4096];
        size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, m_file)) > 0)
            text.append(buffer, int(read));
        return text;
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
        m_saved = -1;
    }

    std::FILE *m_file;
    int m_saved = -1;
};
