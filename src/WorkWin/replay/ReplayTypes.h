#pragma once

#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

#include "PlotLibrary.h"

// What a replayed frame becomes for the window.

// Texts of the replay table: page (0 to 8) → column (0 to 7 the elements,
// 8 to 10 the wiring groups) → item name → value text.
using ReplayTableData = QMap<int, QMap<int, QMap<QString, QString>>>;

// The curves of one element or raw channel: 0 voltage, 1 current.
using ReplayCurves = QMap<int, QVector<QCPGraphData>>;
// The curves of one frame by element index (stored files) or by record key (raw files).
using ReplayWaveFrame = QMap<int, ReplayCurves>;
using ReplayWaveList = QVector<ReplayWaveFrame>;

// Lower and upper value of every curve by its channel id (element × 1000 + 1001 + curve).
using ReplayValueRanges = QMap<quint16, QPair<double, double>>;

namespace ReplayChannel {
// Channel id of curve `curve` (0 voltage, 1 current) of element or raw channel `index`.
constexpr quint16 id(int index, int curve)
{
    return quint16(index * 1000 + 1001 + curve);
}
} // namespace ReplayChannel
