#pragma once

#include <QMap>
#include "PlotLibrary.h"

class WaveGraph;

// One display area of the replay plot: an axis rect with two inset legends,
// the channels' upper-limit, name and scale texts at the top left and their
// lower-limit texts at the bottom left.
class WaveAxisRect : public QCPAxisRect
{
    Q_OBJECT

public:
    WaveAxisRect(QCustomPlot *parentPlot, bool setupDefaultAxes = true);

    // Lists a shown graph's texts in both legends, ordered by channel id.
    void addGraph(ushort id, WaveGraph *graph);
    // Takes a graph's texts out of both legends.
    void removeGraph(ushort id);

    QCPLegend *topLegend = nullptr;
    QCPLegend *bottomLegend = nullptr;
    QMap<ushort, WaveGraph *> graphs;
};
