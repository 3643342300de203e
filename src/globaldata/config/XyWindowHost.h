#pragma once

#include "RegisteredHost.h"

// What the X-Y data manager needs of the X-Y window, so that the model never
// depends on it: a repaint of the plot and the readout once a new set of
// samples or limits is in. The window registers itself while it exists.
class XyWindowHost : public RegisteredHost<XyWindowHost>
{
public:
    virtual ~XyWindowHost() = default;

    // Repaints the plotter and the readout strip from the manager's series.
    virtual void updatePlot() = 0;
};
