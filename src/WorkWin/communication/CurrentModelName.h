#pragma once

#include <QString>

// The model name of the instrument in use: the default model until a device
// is identified or selected. GUI thread only.
QString &currentModelName();
constexpr const char *DefaultModelName = "Orbit55";
