#pragma once

#include <functional>

// Whether the program holds a connected instrument, as the main window keeps
// it. Models that refuse changes without an instrument ask here, so that they
// need not know the main window; the main window installs the answer.
namespace DeviceConnection {

using StateSource = std::function<bool()>;

void setStateSource(StateSource source);
// False while no source is installed.
bool isConnected();

} // namespace DeviceConnection
