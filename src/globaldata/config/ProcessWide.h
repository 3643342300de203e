#pragma once

// Mix-in for a configuration model of which the program creates one object at
// start: instance() answers the most recently constructed, still living one,
// and null before the application created it.
template <class T>
class ProcessWide
{
public:
    static T *instance() { return static_cast<T *>(s_current); }

protected:
    // Keeps the base pointer: the derived object is not built yet here.
    ProcessWide() { s_current = this; }
    ~ProcessWide()
    {
        if (s_current == this)
            s_current = nullptr;
    }
    ProcessWide(const ProcessWide &) = delete;
    ProcessWide &operator=(const ProcessWide &) = delete;

private:
    static inline ProcessWide *s_current = nullptr;
};
