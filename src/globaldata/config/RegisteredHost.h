#pragma once

// The one registered object of a host interface: the window that implements
// the interface registers itself while it exists, and the models reach it
// through current(), null while none is registered.
template <typename Host>
class RegisteredHost
{
public:
    static Host *current() { return s_current; }
    static void setCurrent(Host *host) { s_current = host; }

private:
    static inline Host *s_current = nullptr;
};
