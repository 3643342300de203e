#pragma once

// Reloads every configuration model from the settings store, once the
// instrument's configuration file has been read into it. `initFinished` tells
// the store model whether the instrument had finished its own start.
void reloadConfigurationModels(bool initFinished);
