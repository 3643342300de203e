#pragma once

#include <QColor>
#include "PlotLibrary.h"

class WaveAxisRect;

// The replay plot's look: display areas stacked vertically, each a
// WaveAxisRect with a ten-by-ten dotted graticule in a grey frame and hidden
// axes for the time and value scales; two grey corner texts that show the
// time span; no library legend and no mouse interaction.
class WavePlotBase : public QCustomPlot
{
    Q_OBJECT

public:
    explicit WavePlotBase(QWidget *parent = nullptr);

    // Appends a configured display area as a new bottom row.
    WaveAxisRect *addAxisRect();
    // Gives the rect the eight axes of a display area.
    void setupAxisRect(QCPAxisRect *rect);
    // Applies the graticule to every display area and replots (style 0 only).
    void setGridStyle(uchar style);
    // Writes the corner texts from the times at the edges, in seconds, both
    // in the unit that suits the larger one.
    void setRangeLabels(double left, double right);

    QCPItemText *leftRangeLabel = nullptr;
    QCPItemText *rightRangeLabel = nullptr;
    QColor axisColor = Qt::darkGray;

protected:
    // Outer margins of the plot layout; the right one grows for channel labels.
    static constexpr int MarginLeft = 25;
    static constexpr int MarginTop = 25;
    static constexpr int MarginRight = 25;
    static constexpr int MarginBottom = 20;
    // Index of the hidden top axis that carries the time scale.
    static constexpr int TimeAxisIndex = 2;

private:
    QCPItemText *makeRangeLabel(const QPointF &corner, Qt::Alignment alignment, const QString &text);
};
