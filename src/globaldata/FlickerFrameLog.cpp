/*
 * Defines the frame log category; messages from QtInfoMsg up pass by default.
 */
#include "FlickerFrameLog.h"

Q_LOGGING_CATEGORY(lcFlickerFrames, "zento.flicker.frames", QtInfoMsg)
