#pragma once

#include <QLoggingCategory>

// What the flicker data does at every frame, line by line: off unless asked
// for ("zento.flicker.frames.debug=true"), so a frame costs no formatting.
Q_DECLARE_LOGGING_CATEGORY(lcFlickerFrames)
