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
    // Right margin and corner-text padding that leave room for channel labels.
    static constexpr int LabelledMarginRight = 100;

    // Reused for the keys of every frame.
    QVector<double> m_keys;
};
