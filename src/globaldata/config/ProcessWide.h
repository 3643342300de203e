#pragma once

// Mix-in for a configuration model of which the program creates one object at
// start: instance() answers the most recently constructed, still living one,
// and null before the application created it.
template <class T>
class ProcessWide
{
public:
    static T *instance() { return s_current; }

protected:
    ProcessWide() { s_current = static_cast<T *>(this); }
    ~ProcessWide()
    {
        if (s_current == static_cast<T *>(this))
            s_current = nullptr;
    }
    ProcessWide(const ProcessWide &) = delete;
    ProcessWide &operator=(const ProcessWide &) = delete;

private:
    static inline T *s_current = nullptr;
};
