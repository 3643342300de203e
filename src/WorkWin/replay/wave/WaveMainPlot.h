#pragma once

#include "WavePlotBase.h"

#include <QMap>
#include <QPair>
#include <QVector>

class WaveGraph;

// The replay plot: one WaveGraph per channel id on the first display area,
// with the slots that create, name, scale, colour and fill the channels and
// set the time axis (in milliseconds).
class WaveMainPlot : public WavePlotBase
{
    Q_OBJECT

public:
    explicit WaveMainPlot(QWidget *parent = nullptr);

    WaveGraph *getGraph(ushort id) const;

    // While one exists, the slots' replots wait and the last holder to end
    // replots once: a frame of many channels costs one redraw, with the same
    // picture as a redraw per channel.
    class ReplotBatch
    {
    public:
        explicit ReplotBatch(WaveMainPlot *plot);
        ~ReplotBatch();
        ReplotBatch(const ReplotBatch &) = delete;
        ReplotBatch &operator=(const ReplotBatch &) = delete;

    private:
        WaveMainPlot *m_plot;
    };

    QMap<ushort, WaveGraph *> channelGraphs;
    QCPAxis *timeAxis = nullptr;
    uchar interpolationType = 0;
    bool showChannelLabels = true;

public slots:
    // Spreads the values of channel `count` evenly over the interval `times`.
    void onDataUpdate(int count, qlonglong t, QVector<double> waveData, QPair<double, double> times);
    void setChannelSwitch(ushort id, bool on);
    void setChannelName(ushort id, QString name);
    void setChannelVRange(ushort id, double lower, double upper);
    void setChannelVUnit(ushort id, QString unit);
    void setRangeReversed(ushort id, bool on);
    void setDislayFormat(uchar count);
    void setDislayFormat();
    void setInterpolation(uchar type);
    void setChLabel(bool on);
    void setGroupChannel(ushort id, bool show);
    void setGroupColor(ushort id, uint color);
    void setXAxisRange(double lower, double upper);
    void clearAllGraph();

private:
    // The slots' replot at the refresh hint, held back during a batch.
    void replotAtHint();

    int m_batchDepth = 0;
    bool m_replotPending = false;
    // Right margin and corner-text padding that leave room for channel labels.
    static constexpr int LabelledMarginRight = 100;

    // Reused for the keys of every frame.
    QVector<double> m_keys;
};
