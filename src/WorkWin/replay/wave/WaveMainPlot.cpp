/*
 * Passes channel settings and sample frames on to the graph with the matching id and decides when
 * the plot is redrawn. A graph comes into being the first time its channel is switched; until then
 * the other channel slots ignore that id. Display areas beyond the first share its time range
 * through two-way links. Most slots ask for a redraw through replotAtHint, which a ReplotBatch can
 * hold back and merge into one.
 */
#include "WaveMainPlot.h"

#include "WaveAxisRect.h"
#include "WaveGraph.h"

namespace {

constexpr int MaximumSide = 9999;
constexpr uchar SingleArea = 1;

} // namespace

WaveMainPlot::WaveMainPlot(QWidget *parent)
    : WavePlotBase(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMaximumSize(MaximumSide, MaximumSide);
    setAcceptDrops(false);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setContentsMargins(0, 0, 0, 0);
    // The plot only shows: nothing is dragged, zoomed or selected.
    setInteractions(QCP::Interactions());
    timeAxis = axisRect(0)->axis(QCPAxis::atTop, TimeAxisIndex);
    replot(rpRefreshHint);
    // A count of 0 leaves the areas as they are and just applies the grid style. The time axis
    // must be set by now, because added areas copy its range.
    setDislayFormat(0);
    setChLabel(true);
    clearAllGraph();
}

WaveGraph *WaveMainPlot::getGraph(ushort id) const
{
    return channelGraphs.value(id, nullptr);
}

WaveMainPlot::ReplotBatch::ReplotBatch(WaveMainPlot *plot)
    : m_plot(plot)
{
    ++m_plot->m_batchDepth;
}

WaveMainPlot::ReplotBatch::~ReplotBatch()
{
    // Batches may nest: an inner one only lowers the count, and the outermost one redraws,
    // provided that a slot asked for it. The plot must outlive them.
    if (--m_plot->m_batchDepth == 0 && m_plot->m_replotPending)
        m_plot->replotAtHint();
}

void WaveMainPlot::replotAtHint()
{
    if (m_batchDepth > 0) {
        m_replotPending = true;
        return;
    }
    m_replotPending = false;
    replot(rpRefreshHint);
}

void WaveMainPlot::onDataUpdate(int count, qlonglong t, QVector<double> waveData, QPair<double, double> times)
{
    Q_UNUSED(t)
    const int n = waveData.size();
    WaveGraph *graph = getGraph(ushort(count));
    if (n < 1 || !graph)
        return;
    m_keys.resize(n);
    // The step divides by n, not n - 1, so the end of the interval gets no sample: 4 values over 0
    // to 8 get the keys 0, 2, 4 and 6.
    const double step = (times.second - times.first) / n;
    for (int k = 0; k < n; ++k)
        m_keys[k] = times.first + k * step;
    graph->setWaveData(m_keys, waveData);
    graph->setExtraText(QString());
    // This reads the newest sample, so the data must be set before it.
    graph->updateLabelPosition();
    replotAtHint();
}

void WaveMainPlot::setChannelSwitch(ushort id, bool on)
{
    WaveGraph *graph = getGraph(id);
    if (!graph) {
        QCPAxisRect *first = axisRect(0);
        // Each channel gets its own value axis, so its range can be set independently of the
        // others. The graph is created even when the channel is being switched off.
        graph = new WaveGraph(timeAxis, first->addAxis(QCPAxis::atRight), id);
        channelGraphs.insert(id, graph);
    }
    graph->setInterpolation(interpolationType);
    graph->setLabelShown(showChannelLabels);
    graph->setShown(on);
    // Switching one channel empties the samples of all channels, not just its own.
    clearAllGraph();
    replotAtHint();
}

void WaveMainPlot::setChannelName(ushort id, QString name)
{
    if (WaveGraph *graph = getGraph(id)) {
        graph->setTraceName(name);
        replotAtHint();
    }
}

void WaveMainPlot::setChannelVRange(ushort id, double lower, double upper)
{
    if (WaveGraph *graph = getGraph(id)) {
        graph->setValueRange(lower, upper);
        replotAtHint();
    }
}

void WaveMainPlot::setChannelVUnit(ushort id, QString unit)
{
    if (WaveGraph *graph = getGraph(id)) {
        graph->setUnit(unit);
        replotAtHint();
    }
}

void WaveMainPlot::setRangeReversed(ushort id, bool on)
{
    if (WaveGraph *graph = getGraph(id)) {
        graph->valueAxis()->setRangeReversed(on);
        replotAtHint();
    }
}

// Sets the number of display areas; 0 or the present number changes nothing but the grid style.
void WaveMainPlot::setDislayFormat(uchar count)
{
    const int areas = axisRectCount();
    if (count > areas) {
        for (int added = areas; added < count; ++added) {
            QCPAxis *areaTime = addAxisRect()->axis(QCPAxis::atTop, TimeAxisIndex);
            areaTime->setRange(timeAxis->range());
            connect(timeAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), areaTime,
                    qOverload<const QCPRange &>(&QCPAxis::setRange));
            // The two links do not call each other forever, because an axis that is given its
            // present range emits no signal.
            connect(areaTime, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), timeAxis,
                    qOverload<const QCPRange &>(&QCPAxis::setRange));
        }
    } else if (count >= 1 && count < areas) {
        // Going from the last area down keeps the remaining indices valid. Area 0, which holds
        // timeAxis and the graphs, stays because count is at least 1 here.
        for (int index = areas - 1; index >= count; --index)
            plotLayout()->remove(axisRect(index));
        plotLayout()->simplify();
    }
    setGridStyle(0);
}

void WaveMainPlot::setDislayFormat()
{
    setDislayFormat(SingleArea);
}

void WaveMainPlot::setInterpolation(uchar type)
{
    // Kept for channels created later, which read it in setChannelSwitch.
    interpolationType = type;
    for (WaveGraph *graph : qAsConst(channelGraphs))
        graph->setInterpolation(type);
    replotAtHint();
}

void WaveMainPlot::setChLabel(bool on)
{
    showChannelLabels = on;
    for (WaveGraph *graph : qAsConst(channelGraphs))
        graph->setLabelShown(on);
    // The tags reach 100 px past the axis rect, so the margin widens to hold them while labels are
    // on.
    const int right = on ? LabelledMarginRight : MarginRight;
    plotLayout()->setMargins(QMargins(MarginLeft, MarginTop, right, MarginBottom));
    rightRangeLabel->setPadding(QMargins(0, 0, right, 0));
    replotAtHint();
}

// Unlike setChannelSwitch, this neither creates a channel nor clears any samples.
void WaveMainPlot::setGroupChannel(ushort id, bool show)
{
    if (WaveGraph *graph = getGraph(id)) {
        graph->setShown(show);
        graph->setLabelShown(showChannelLabels);
        replotAtHint();
    }
}

void WaveMainPlot::setGroupColor(ushort id, uint color)
{
    if (WaveGraph *graph = getGraph(id)) {
        // The colour is read as 0xRRGGBB and its alpha bits are ignored, so 0xFF0000 is opaque
        // red.
        graph->setColor(QColor::fromRgb(QRgb(color)));
        replotAtHint();
    }
}

void WaveMainPlot::setXAxisRange(double lower, double upper)
{
    if (timeAxis)
        timeAxis->setRange(lower, upper);
    // The labels take thousandths of the axis values, so 500 on the axis is passed as 0.5.
    setRangeLabels(lower * 0.001, upper * 0.001);
}

void WaveMainPlot::clearAllGraph()
{
    for (WaveGraph *graph : qAsConst(channelGraphs))
        graph->clearData();
    // A queued redraw merges repeated calls into one, but it does not wait for a ReplotBatch.
    replot(rpQueuedReplot);
}
