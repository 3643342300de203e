#pragma once

#include "RegisteredHost.h"

// What the measure model needs of the wiring-way pop-up, so that it does not
// depend on it: to be shown for an element. The pick comes back to
// GcfgDataMeasure::changedWiringType through the connection its creator
// makes. The pop-up registers itself while it exists.
class WiringWayHost : public RegisteredHost<WiringWayHost>
{
public:
    virtual ~WiringWayHost() = default;

    // Marks the element (index 0 to 7) and shows the pop-up.
    virtual void showForElement(int elementIndex) = 0;
};
