/*
 * Turns replayed frames into value arrays that the plot can draw. addCurves stores a frame's
 * points in newCurves under computed channel ids; updateWave then copies their values into history
 * and passes on either the newest frame or the kept frames joined together. Nothing is stored or
 * drawn until setTimeRange has supplied the span of one frame. Value ranges reach the plot only
 * during channel set-up, so they have to be known before the first frame after a clear.
 */
#include "WavePlot.h"

#include "ReplayCatalogue.h"
#include "WaveMainPlot.h"

#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int MinimumSide = 200;
constexpr uchar SmoothCurves = 1;
constexpr int ElementIdStep = 1000;
constexpr int FirstChannelId = 1001;
constexpr int VoltageCurve = 0;

} // namespace

WavePlot::WavePlot(QWidget *parent)
    : QFrame(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    setMinimumSize(MinimumSide, MinimumSide);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    plot = new WaveMainPlot(this);
    layout->addWidget(plot);
    plot->setInterpolation(SmoothCurves);
    axisRange = QCPRange(0, 1);
    plot->setXAxisRange(0, 1);
    plot->replot(QCustomPlot::rpRefreshHint);
}

// Every element owns a block of 1000 ids, the first starting at 1001: element 2, curve 1 gives 2 *
// 1000 + 1001 + 1 = 3002. The sum must fit into a ushort, which holds up to element index 64
// (65001).
ushort WavePlot::channelId(int elementIndex, int curveIndex)
{
    return ushort(elementIndex * ElementIdStep + FirstChannelId + curveIndex);
}

void WavePlot::addCurves(const WaveCurveMap &curves, int elementNumber)
{
    const int channels = curves.size();
    // An empty map drops the pending frame but leaves the history and needsSetup as they are.
    if (channels == 0) {
        newCurves.clear();
        return;
    }
    const int firstElement = elementNumber < 0 ? 0 : elementNumber;
    const int lastElement = elementNumber < 0 ? channels - 1 : elementNumber;
    const WaveMainPlot::ReplotBatch batch(plot);
    int setUpCount = 0;
    m_frameIds.resize(0);
    for (int element = firstElement; element <= lastElement; ++element) {
        // The map is read by position in key order, and a number past its end falls back to the
        // last channel. With two channels and element number 5, position 1 is shown, yet under id
        // 6001 and the name U6.
        const int position = std::min(element, channels - 1);
        const QMap<int, QVector<QCPGraphData>> &channel = *std::next(curves.constBegin(), position);
        int curveNumber = 0;
        for (auto curve = channel.constBegin(); curve != channel.constEnd(); ++curve, ++curveNumber) {
            const ushort id = channelId(element, curveNumber);
            if (curve->isEmpty())
                continue;
            // Assigning to the kept entry shares the curve without a new map node.
            newCurves[id] = *curve;
            m_frameIds.append(id);
            if (!needsSetup)
                continue;
            const bool voltage = curveNumber == VoltageCurve;
            // The colour index counts curves actually set up, so an empty curve uses up no colour.
            setUpChannel(id, QStringLiteral("%1%2").arg(voltage ? "U" : "I").arg(element + 1),
                         voltage ? QStringLiteral("V") : QStringLiteral("A"), setUpCount++);
        }
    }
    needsSetup = false;
    // The ids of this frame were all just written to newCurves, so equal sizes mean equal sets; a
    // larger map still holds curves of an earlier frame, which must go or they would be drawn
    // again.
    if (newCurves.size() != m_frameIds.size()) {
        for (auto entry = newCurves.begin(); entry != newCurves.end();)
            entry = m_frameIds.contains(entry.key()) ? std::next(entry) : newCurves.erase(entry);
    }
}

// An id without a stored range gets 0 to 0. A range stored after this call waits for the next
// set-up.
void WavePlot::setUpChannel(ushort id, const QString &name, const QString &unit, int colourIndex)
{
    plot->setChannelSwitch(id, true);
    plot->setChannelName(id, name);
    plot->setChannelVUnit(id, unit);
    const QCPRange range = channelRanges.value(id, QCPRange(0, 0));
    plot->setChannelVRange(id, range.lower, range.upper);
    plot->setGroupChannel(id, true);
    // Channels beyond the table's 64 colours start over at its beginning.
    plot->setGroupColor(id, traceColorTable.at(colourIndex % traceColorTable.size()));
}

// Overwrites every element after the resize, so a recycled vector's old contents never show.
void WavePlot::copyValues(const QVector<QCPGraphData> &curve, QVector<double> &values)
{
    values.resize(curve.size());
    for (int index = 0; index < curve.size(); ++index)
        values[index] = curve[index].value;
}

// With a frame of 0 to 20, an axis ending at 100 and three chunks, the result is 40 to 100. A raw
// start frame shifts the upper end down by whole frames, and the last min keeps the lower end from
// passing it.
QPair<double, double> WavePlot::historyInterval(int chunks) const
{
    const double span = recordRange.size();
    const double upperEnd = axisRange.upper - recordRange.lower;
    const double lowerEnd = axisRange.upper - chunks * recordRange.upper;
    if (rawStartFrame > 0 || rawEndFrame > 0) {
        const double shift = rawStartFrame * span;
        const double upper = std::min(upperEnd, upperEnd - shift);
        const double lower = std::min(std::max(lowerEnd, lowerEnd - shift), upper);
        return {lower, upper};
    }
    return {lowerEnd, upperEnd};
}

void WavePlot::updateWave(bool redrawOnly)
{
    if (!plot || newCurves.isEmpty())
        return;
    const WaveMainPlot::ReplotBatch batch(plot);
    bool intervalKnown = false;
    QPair<double, double> interval;
    for (auto curve = newCurves.constBegin(); curve != newCurves.constEnd(); ++curve) {
        const ushort id = curve.key();
        const double span = recordRange.upper - recordRange.lower;
        if (span <= 0)
            continue;
        const double width = axisRange.upper - axisRange.lower;
        // Whole frames that fit the axis, at least one: a width of 50 with a span of 20 gives 2.
        const int keep = int(std::max(width / span, 1.0));

        std::deque<QVector<double>> &frames = history[id];
        if (!redrawOnly) {
            // After a narrower time span the window comes down to keep frames
            // at once, so the newest frame is always drawn.
            while (!frames.empty() && int(frames.size()) >= keep) {
                m_spareFrames.push_back(std::move(frames.front()));
                frames.pop_front();
            }
            // Takes over the buffer of a dropped frame where there is one, so steady playback need
            // not allocate for each frame.
            QVector<double> values;
            if (!m_spareFrames.empty()) {
                values = std::move(m_spareFrames.back());
                m_spareFrames.pop_back();
            }
            copyValues(*curve, values);
            frames.push_back(std::move(values));
        }
        const int chunks = int(frames.size());

        // The exact comparison works because setTimeRange with isRange assigns the same two
        // numbers to both ranges.
        const bool oneFrameFillsTheAxis =
            (recordRange.lower == axisRange.lower && recordRange.upper == axisRange.upper) || span > width;
        if (oneFrameFillsTheAxis) {
            if (frames.empty() || frames.back().isEmpty())
                continue;
            plot->onDataUpdate(id, 1, frames.back(), {recordRange.lower, recordRange.upper});
            continue;
        }
        if (!intervalKnown) {
            // Computed once, from the first channel drawn this way, so that the channels share one
            // time interval.
            interval = historyInterval(chunks);
            intervalKnown = true;
        }
        // Written into the kept buffer: appending to an empty vector would
        // share the first frame and reallocate on the second.
        int total = 0;
        for (const QVector<double> &frame : frames)
            total += frame.size();
        m_drawn.resize(total);
        // Fetched after the resize, which may move the storage; data() also detaches the buffer if
        // a copy still shares it.
        double *out = m_drawn.data();
        for (const QVector<double> &frame : frames)
            out = std::copy(frame.cbegin(), frame.cend(), out);
        plot->onDataUpdate(id, 1, m_drawn, interval);
    }
}

void WavePlot::updateWave()
{
    updateWave(true);
}

// Without isRange only the axis changes, and a redraw does not trim the history: five kept frames
// of 0 to 20 on an axis cut to 0 to 40 are laid over -60 to 40 until the next frame arrives.
void WavePlot::setTimeRange(double lower, double upper, bool isRange, const QString &unit)
{
    Q_UNUSED(unit)
    if (isRange)
        recordRange = QCPRange(lower, upper);
    axisRange = QCPRange(lower, upper);
    plot->setXAxisRange(lower, upper);
    plot->replot(QCustomPlot::rpRefreshHint);
}

void WavePlot::setChannelRange(ushort id, const QCPRange &range)
{
    channelRanges.insert(id, range);
}

void WavePlot::setRawRange(qint64 startFrame, qint64 endFrame)
{
    rawStartFrame = startFrame;
    rawEndFrame = endFrame;
}

void WavePlot::clearCurves()
{
    // Must run before newCurves is emptied, since its keys tell which channels to switch off.
    for (auto curve = newCurves.constBegin(); curve != newCurves.constEnd(); ++curve)
        plot->setChannelSwitch(curve.key(), false);
    needsSetup = true;
    newCurves.clear();
    history.clear();
    plot->clearAllGraph();
}

// The frame span and the raw limits survive a reset; only setTimeRange and setRawRange replace
// them.
void WavePlot::resetPlot()
{
    clearCurves();
    channelRanges.clear();
    axisRange = QCPRange(0, 1);
    plot->setXAxisRange(0, 1);
    plot->replot(QCustomPlot::rpRefreshHint);
    needsSetup = true;
}
