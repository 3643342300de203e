#pragma once
// The plotting library's header, for every file of ours that uses it. Two of
// its templates iterate with Qt's foreach keyword, which this program switches
// off (QT_NO_FOREACH); for that header alone the keyword stands for a range-for
// over the const container, which is what those loops (in const members that
// change nothing) mean.
#ifndef foreach
#define foreach(variable, container) for (variable : qAsConst(container))
#define ZENTO_FOREACH_FOR_PLOT_LIBRARY
#endif
#include <qcustomplot.h>
#ifdef ZENTO_FOREACH_FOR_PLOT_LIBRARY
#undef foreach
#undef ZENTO_FOREACH_FOR_PLOT_LIBRARY
#endif
