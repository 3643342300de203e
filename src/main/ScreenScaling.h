#pragma once

// The screen's scaling factor relative to 96 logical dots per inch, snapped to
// the steps the program's artwork is drawn for: 1.0, 1.25, 1.5, 1.75, 2.0.
double scalingFactor();

// The snapping alone, for a ratio of logical DPI to 96.
double snapScalingRatio(double ratio);
