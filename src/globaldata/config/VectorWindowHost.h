#pragma once

#include "RegisteredHost.h"

class View;

// What the vector model needs of the vector window, so that it does not
// depend on it: the settings view under which the vector page is found. The
// vector window registers itself while it exists.
class VectorWindowHost : public RegisteredHost<VectorWindowHost>
{
public:
    virtual ~VectorWindowHost() = default;

    // Null while the window has no settings page.
    virtual View *settingView() = 0;
};
