#pragma once

#include <QMetaType>

// The visible part of an LVRT capture, as fractions of its length: the same
// for the four plot strips of the LVRT window.
struct Axis
{
    double begin = 0.0;
    double end = 1.0;
    double span = 1.0;
};

Q_DECLARE_METATYPE(Axis)
