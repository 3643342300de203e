#pragma once

#include <QFrame>
#include <QMap>
#include <QVector>
#include "PlotLibrary.h"

#include <deque>

class WaveMainPlot;

// One replayed frame's curves: channel key → curve index (0 voltage,
// 1 current) → the samples; only the values of the points are read.
using WaveCurveMap = QMap<int, QMap<int, QVector<QCPGraphData>>>;

// The replay's curve display: keeps the values of the last frames per
// channel and draws them side by side along the time axis, the newest frame
// ending at the right edge, or the newest frame alone when one frame fills
// the axis.
class WavePlot : public QFrame
{
    Q_OBJECT

public:
    explicit WavePlot(QWidget *parent = nullptr);

    // Takes one frame's curves; the first map after a clear sets the
    // channels up (names "U1", "I1", ..., units, ranges and colours).
    // A negative element number numbers the channels by their position,
    // any other shows the map's channel under that number.
    void addCurves(const WaveCurveMap &curves, int elementNumber);
    // Moves the frame's curves into the history (unless redrawOnly) and redraws.
    void updateWave(bool redrawOnly);
    void updateWave();
    // Sets the time axis in ms; with isRange also the span of one frame.
    void setTimeRange(double lower, double upper, bool isRange, const QString &unit);
    void setChannelRange(ushort id, const QCPRange &range);
    // The played frame limits of raw data, -1 when not raw.
    void setRawRange(qint64 startFrame, qint64 endFrame);
    // Hides the channels and forgets the frames shown so far.
    void clearCurves();
    // clearCurves, forgets the value ranges and restores the time axis 0 to 1.
    void resetPlot();

    // The channel id of curve `curveIndex` of element `elementIndex` (from 0).
    static ushort channelId(int elementIndex, int curveIndex);

    WaveMainPlot *plot = nullptr;
    QMap<ushort, QVector<QCPGraphData>> newCurves;
    QMap<ushort, QCPRange> channelRanges;
    QCPRange recordRange{0, 0};
    QCPRange axisRange{0, 1};
    QMap<int, std::deque<QVector<double>>> history;
    bool needsSetup = true;
    qint64 rawStartFrame = -1;
    qint64 rawEndFrame = -1;

private:
    void setUpChannel(ushort id, const QString &name, const QString &unit, int colourIndex);
    // The time interval that the kept frames of every channel are drawn over.
    QPair<double, double> historyInterval(int chunks) const;
    static void copyValues(const QVector<QCPGraphData> &curve, QVector<double> &values);

    // Reused per frame: the channel ids of the frame handed in last.
    QVector<ushort> m_frameIds;
    // Reused per frame: the kept frames of a channel laid end to end.
    QVector<double> m_drawn;
    // Emptied frame vectors kept for the next frames' values.
    std::vector<QVector<double>> m_spareFrames;
};
