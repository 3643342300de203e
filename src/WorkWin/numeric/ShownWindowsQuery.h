#pragma once

#include <QString>
#include <QtGlobal>

// The data queries of every shown window, in the order numeric, wave, vector,
// bar graph, trend, for a shown-window mask. The numeric block is the numeric
// window's own query for its page; the bar graph asks for its first order up
// to its last order.
QString composeShownWindowsQuery(quint32 shownMask, const QString &numericQuery, quint16 barFirstOrder,
                                 quint16 barLastOrder);

// The queries of the windows the data hub shows while "GUI/windowsShowMode"
// is on; empty otherwise.
QString buildShownWindowsQueryCommand();
