#pragma once

#include "RegisteredHost.h"

class View;

// What the trend model needs of the trend window, so that it does not depend
// on it: the settings view under which the trend pages are found, a refresh of
// the screen split and plot areas, and a repaint request. The trend window
// registers itself while it exists.
class TrendWindowHost : public RegisteredHost<TrendWindowHost>
{
public:
    virtual ~TrendWindowHost() = default;

    // Null while the window has no settings pages.
    virtual View *settingView() = 0;
    // Re-applies the window's screen split and refreshes each plot area.
    virtual void refresh() = 0;
    // Asks for a repaint of the window.
    virtual void requestRepaint() = 0;
};
