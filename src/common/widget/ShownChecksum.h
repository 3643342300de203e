#pragma once

#include <QtGlobal>

// A checksum of what a widget shows, for the frames that change nothing it
// shows: the widget is repainted only when the checksum of a frame differs
// from the one it showed.
class ShownChecksum
{
public:
    // Whether `checksum` differs from the last one (the first always does); keeps it.
    bool changes(uint checksum)
    {
        if (m_known && checksum == m_checksum)
            return false;
        m_known = true;
        m_checksum = checksum;
        return true;
    }

private:
    uint m_checksum = 0;
    bool m_known = false;
};
