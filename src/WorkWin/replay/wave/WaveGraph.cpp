/*
 * Holds one channel's samples, keeps its legend texts and edge markers up to date and draws its
 * line, as a smooth curve if asked. A change of the value axis range arrives by signal and
 * rewrites the range texts and moves the label; new samples do not, so the caller follows them
 * with updateLabelPosition. The markers hang on invisible tracers tied to the value axis, so they
 * follow range changes when drawn. For a smooth line, the pixel points are split into valid runs,
 * each run is solved as a spline, and its pieces are flattened into one polyline.
 */
#include "WaveGraph.h"

#include "WCPItemLine.h"
#include "WaveAxisRect.h"
#include "WaveMainPlot.h"

#include <cmath>

namespace {

constexpr double InitialValueLimit = 5.0;
constexpr int Divisions = 10;
constexpr double MarkerEndingWidth = 8;
constexpr double MarkerEndingLength = 10;
// The zero marker: a 15 px stroke ending 1 px left of the axis rect.
constexpr double ZeroLineGap = -1;
constexpr double ZeroLineLength = -15;
// The channel label: a 10 px tag right of the axis rect, its text beyond.
constexpr double LabelLineLength = 10;
constexpr int LabelTextPadding = 10;
constexpr int LabelPointSize = 10;
constexpr int LegendPointSize = 9;
constexpr int ScatterSize = 6;
constexpr int DotSize = 1;
// Legend numbers: first rounded to four decimals, then scaled and shown so.
constexpr int LegendDecimals = 4;
constexpr int InitialTextPrecision = 6;

// The value `above` is both the limit to exceed and the divisor. The table runs from large to
// small because withPrefix takes the first match.
struct Prefix
{
    double above;
    const char *symbol;
};
constexpr Prefix LargePrefixes[] = {
    {1e24, "Y"}, {1e21, "Z"}, {1e18, "E"}, {1e15, "P"}, {1e12, "T"}, {1e9, "G"}, {1e6, "M"}, {1e3, "K"},
};

QString initialNumber(double value)
{
    return QString::number(value, 'g', InitialTextPrecision);
}

// A spline piece is cut into straight pieces that stay within this many
// pixels of the curve (Wang's bound for cubics), at most MaxPiecesPerSegment.
constexpr double FlattenTolerancePixels = 0.25;
constexpr int MaxPiecesPerSegment = 64;

// Appends the cubic from p0 (already in the curve) to p3.
void appendCubic(QVector<QPointF> &curve, const QPointF &p0, const QPointF &c1, const QPointF &c2, const QPointF &p3)
{
    const QPointF bendAtStart = p0 - 2 * c1 + c2;
    const QPointF bendAtEnd = c1 - 2 * c2 + p3;
    const double bend = std::sqrt(std::max(QPointF::dotProduct(bendAtStart, bendAtStart),
                                           QPointF::dotProduct(bendAtEnd, bendAtEnd)));
    // A bend of 12 px gives sqrt(0.75 * 12 / 0.25) = 6 pieces, and a straight piece gives 1. From
    // a bend of about 1365 px the cap of 64 takes over and the tolerance is no longer guaranteed.
    const int pieces = qBound(1, int(std::ceil(std::sqrt(0.75 * bend / FlattenTolerancePixels))), MaxPiecesPerSegment);
    for (int piece = 1; piece < pieces; ++piece) {
        const double t = double(piece) / pieces;
        const double u = 1 - t;
        curve.append(u * u * u * p0 + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * p3);
    }
    // The end point is appended as it is, not computed, so that neighbouring pieces meet exactly
    // at the sample.
    curve.append(p3);
}

// Points that fail this split the line into runs, because a single NaN would spread through the
// whole spline solution of its run.
bool isValidPoint(const QPointF &point)
{
    return !std::isnan(point.x()) && !std::isnan(point.y()) && !std::isinf(point.y());
}

} // namespace

// The casts give null when the graph sits in another kind of axis rect or plot, which is why
// axisRect is tested before use. The initial range is set before the legend texts are made, since
// they read it, and the signal is connected last, so the set-up itself does not trigger
// yValueRangeChanged.
WaveGraph::WaveGraph(QCPAxis *keyAxis, QCPAxis *valueAxis, ushort id)
    : QCPGraph(keyAxis, valueAxis)
    , channelId(id)
    , axisRect(qobject_cast<WaveAxisRect *>(keyAxis->axisRect()))
    , parentWavePlot(qobject_cast<WavePlotBase *>(keyAxis->parentPlot()))
{
    setVisible(false);
    valueAxis->setVisible(false);
    // The hidden axis only maps values to pixels: without ticks, tick labels
    // and grid the library skips its tick texts at every redraw.
    valueAxis->setTicks(false);
    valueAxis->setTickLabels(false);
    valueAxis->grid()->setVisible(false);
    valueAxis->setRange(-InitialValueLimit, InitialValueLimit);
    createMarkers();
    createLegendTexts();
    connect(valueAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), this, &WaveGraph::yValueRangeChanged);
}

void WaveGraph::createMarkers()
{
    QCustomPlot *plot = parentPlot();
    // The tracers paint nothing and serve as anchors: x is a fraction of the axis rect's width (0
    // left edge, 1 right edge), y a value on this graph's own axis. They stay in place sideways
    // when the time range moves, but follow the value range.
    const auto makeTracer = [&](double ratioX) {
        auto *tracer = new QCPItemTracer(plot);
        tracer->setStyle(QCPItemTracer::tsNone);
        tracer->position->setTypeX(QCPItemPosition::ptAxisRectRatio);
        tracer->position->setTypeY(QCPItemPosition::ptPlotCoords);
        tracer->position->setAxisRect(keyAxis()->axisRect());
        tracer->position->setAxes(keyAxis(), valueAxis());
        tracer->position->setCoords(ratioX, 0);
        tracer->setVisible(false);
        return tracer;
    };
    const auto makeLine = [&]() {
        auto *line = new WCPItemLine(plot);
        line->setLayer(QStringLiteral("overlay"));
        // The strokes lie outside the axis rect, where clipping would hide them.
        line->setClipToAxisRect(false);
        line->setVisible(false);
        return line;
    };

    zeroTracer = makeTracer(0);
    zeroLine = makeLine();
    zeroLine->end->setParentAnchor(zeroTracer->position);
    zeroLine->end->setCoords(ZeroLineGap, 0);
    // The start hangs on the end, so moving the tracer carries the whole stroke along. The ground
    // symbol sits on the start, the far side from the plot.
    zeroLine->start->setParentAnchor(zeroLine->end);
    zeroLine->start->setCoords(ZeroLineLength, 0);
    zeroLine->customTail = WCPLineEnding(WCPLineEnding::Ground, MarkerEndingWidth, MarkerEndingLength);

    labelTracer = makeTracer(1);
    labelTracer->setClipToAxisRect(true);
    labelLine = makeLine();
    labelLine->end->setParentAnchor(labelTracer->position);
    labelLine->start->setParentAnchor(labelLine->end);
    labelLine->start->setCoords(LabelLineLength, 0);
    // The head is at the right edge and points left into the plot, so the tag's body extends to
    // the right, over the margin.
    labelLine->customHead = WCPLineEnding(WCPLineEnding::Tag, MarkerEndingWidth, MarkerEndingLength);

    labelText = new QCPItemText(plot);
    labelText->position->setParentAnchor(labelLine->start);
    // Joining the layer after labelLine makes the text paint on top of the filled tag. It starts
    // 10 px for the line plus 10 px for the padding from the edge.
    labelText->setLayer(QStringLiteral("overlay"));
    labelText->setClipToAxisRect(false);
    labelText->setPadding(QMargins(LabelTextPadding, 0, 0, 0));
    labelText->setPositionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    labelText->setTextAlignment(Qt::AlignRight);
    labelText->setColor(Qt::black);
    labelText->setFont(QFont(QStringLiteral("Arial"), LabelPointSize));
    labelText->setVisible(false);
}

QCPTextElement *WaveGraph::makeLegendText(const QString &text, const QString &layer)
{
    auto *element = new QCPTextElement(parentPlot(), text, QFont(QStringLiteral("Arial"), LegendPointSize));
    element->setTextFlags(Qt::AlignLeft);
    element->setLayer(layer);
    element->setTextColor(pen().color());
    return element;
}

void WaveGraph::createLegendTexts()
{
    const QCPRange range = valueAxis()->range();
    const QString topLayer = axisRect ? axisRect->topLegend->layer()->name() : QStringLiteral("legend");
    const QString bottomLayer = axisRect ? axisRect->bottomLegend->layer()->name() : QStringLiteral("legend");
    nameText = makeLegendText(QString(), topLayer);
    upperText = makeLegendText(initialNumber(range.upper) + unit, topLayer);
    // At construction the range is -5 to 5 and unit is empty, so this reads "1/div" and the upper
    // text "5".
    scaleText = makeLegendText(initialNumber(range.size() / Divisions) + unit + QStringLiteral("/div"), topLayer);
    extraText = makeLegendText(extraTextValue, topLayer);
    lowerText = makeLegendText(initialNumber(range.lower) + QStringLiteral("V"), bottomLayer);
}

// Plots other than WaveMainPlot have no such switch here, so their labels count as on.
bool WaveGraph::channelLabelsOn() const
{
    const auto *plot = qobject_cast<const WaveMainPlot *>(parentWavePlot);
    return !plot || plot->showChannelLabels;
}

void WaveGraph::setWaveData(const QVector<double> &keys, const QVector<double> &values)
{
    // A frame of the same length overwrites the points in place: replay
    // frames keep their length, so the steady stream allocates nothing.
    QCPGraphDataContainer &container = *data();
    // Writing in place neither sorts nor checks the keys, so they must already ascend.
    if (container.size() == keys.size() && keys.size() == values.size()) {
        auto point = container.begin();
        for (int index = 0; index < keys.size(); ++index, ++point) {
            point->key = keys[index];
            point->value = values[index];
        }
        return;
    }
    // The last argument tells the library that the keys are sorted and need no sorting. This path
    // is also taken for the first frame after clearData.
    setData(keys, values, true);
}

// The text is kept as well as shown, because yValueRangeChanged writes it to the element again.
void WaveGraph::setExtraText(const QString &text)
{
    extraTextValue = text;
    if (extraText && extraText->text() != text)
        extraText->setText(text);
}

void WaveGraph::updateLabelPosition()
{
    double value = 0;
    if (!data()->isEmpty()) {
        const QCPRange range = valueAxis()->range();
        // Keys ascend, so the last point is the newest. With a range of -5 to 5 a newest value of
        // 7 puts the label at 5; without data it goes to 0.
        value = qBound(range.lower, (data()->constEnd() - 1)->value, range.upper);
    }
    if (labelTracer)
        labelTracer->position->setCoords(1, value);
}

void WaveGraph::setTraceName(const QString &name)
{
    // An empty name leaves the previous one in place.
    if (name.isEmpty())
        return;
    if (labelText)
        labelText->setText(name);
    setName(name);
    if (nameText)
        nameText->setText(name);
}

// This only stores the unit; the legend texts pick it up the next time yValueRangeChanged runs.
void WaveGraph::setUnit(const QString &newUnit)
{
    unit = newUnit;
}

void WaveGraph::setValueRange(double lower, double upper)
{
    // If the range really changes, the axis signals yValueRangeChanged, which rewrites the texts
    // and moves the label.
    valueAxis()->setRange(lower, upper);
}

void WaveGraph::setShown(bool on)
{
    // Visibility comes first because addGraph, called at the end, turns away a hidden graph.
    setVisible(on);
    if (zeroLine)
        zeroLine->setVisible(on);
    const bool labelOn = on && channelLabelsOn();
    for (QCPAbstractItem *item : {static_cast<QCPAbstractItem *>(labelTracer.data()),
                                  static_cast<QCPAbstractItem *>(labelLine.data()),
                                  static_cast<QCPAbstractItem *>(labelText.data())}) {
        if (item)
            item->setVisible(labelOn);
    }
    for (QCPTextElement *text : {upperText.data(), nameText.data(), scaleText.data(), lowerText.data(), extraText.data()}) {
        if (text)
            text->setVisible(on);
    }
    if (!axisRect)
        return;
    if (on)
        axisRect->addGraph(channelId, this);
    else
        axisRect->removeGraph(channelId);
}

void WaveGraph::setLabelShown(bool flag)
{
    // A hidden channel gets no label even when labels are switched on.
    const bool labelOn = visible() && flag;
    for (QCPAbstractItem *item : {static_cast<QCPAbstractItem *>(labelTracer.data()),
                                  static_cast<QCPAbstractItem *>(labelLine.data()),
                                  static_cast<QCPAbstractItem *>(labelText.data())}) {
        if (item)
            item->setVisible(labelOn);
    }
}

void WaveGraph::setColor(const QColor &colour)
{
    setPen(QPen(colour));
    if (zeroLine && labelLine) {
        zeroLine->setPen(QPen(colour));
        // The tag is filled with this pen's colour, so it follows the channel too, while the label
        // text on it stays black.
        labelLine->setPen(QPen(colour));
    }
    for (QCPTextElement *text : {nameText.data(), scaleText.data(), upperText.data(), lowerText.data(), extraText.data()}) {
        if (text)
            text->setTextColor(colour);
    }
}

void WaveGraph::setInterpolation(int type)
{
    // Reset first, so that leaving the smooth style also stops drawLinePlot from building curves.
    smooth = false;
    switch (type) {
    case Smooth:
        setLineStyle(lsLine);
        setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone, ScatterSize));
        smooth = true;
        break;
    case Straight:
        setLineStyle(lsLine);
        setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone, ScatterSize));
        break;
    case Steps:
        setLineStyle(lsStepLeft);
        setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone, ScatterSize));
        break;
    default:
        setLineStyle(lsNone);
        setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, DotSize));
        break;
    }
}

// The label keeps its old position until updateLabelPosition runs again.
void WaveGraph::clearData()
{
    data()->clear();
}

// The magnitude decides and the sign is kept. So 0.25 gives 250 "m", 2500 gives 2.5 "K", and 0
// gives 0 "m". Limits must be exceeded: exactly 1000 stays without a prefix, and exactly 1e6
// becomes 1000 "K".
QPair<double, QString> WaveGraph::withPrefix(double x)
{
    const double magnitude = std::abs(x);
    if (magnitude < 1)
        return {x * 1000, QStringLiteral("m")};
    for (const Prefix &prefix : LargePrefixes) {
        if (magnitude > prefix.above)
            return {x / prefix.above, QLatin1String(prefix.symbol)};
    }
    return {x, QString()};
}

void WaveGraph::valueRangeChangedInit(const QCPRange &range)
{
    upperValueText = QString::number(range.upper, 'f', LegendDecimals);
    lowerValueText = QString::number(range.lower, 'f', LegendDecimals);
    divValueText = QString::number(range.size() / Divisions, 'f', LegendDecimals);
}

void WaveGraph::yValueRangeChanged(const QCPRange &range)
{
    // This must run first, since the texts below are made from the rounded strings it stores. An
    // upper limit of 0.25 is stored as "0.2500" and shown as "250.0000m" plus the unit; 0.00012345
    // is rounded to 0.0001 and shown as "0.1000m".
    valueRangeChangedInit(range);
    const auto limitText = [this](const QString &number) {
        const QPair<double, QString> scaled = withPrefix(number.toDouble());
        return QString::number(scaled.first, 'f', LegendDecimals) + scaled.second + unit;
    };
    if (scaleText)
        scaleText->setText(limitText(divValueText) + QStringLiteral("/div"));
    if (upperText)
        upperText->setText(limitText(upperValueText));
    if (lowerText)
        lowerText->setText(limitText(lowerValueText));
    if (extraText)
        extraText->setText(extraTextValue);
    // The label is held inside the range, so a new range can move it even without new data.
    updateLabelPosition();
}

// The pieces join with equal slope and curvature, and the curvature is zero at both outer ends.
// These conditions give one equation per piece for its first control point, solved in a forward
// and a backward sweep; the second points then follow directly. The buffers are resized here, and
// fewer than two points leave `first` and `second` empty.
void WaveGraph::bezierControlPoints(const QPointF *points, int count, QVector<QPointF> &first,
                                    QVector<QPointF> &second, QVector<double> &scratch)
{
    const int segments = count - 1;
    first.resize(std::max(segments, 0));
    second.resize(std::max(segments, 0));
    if (segments < 1)
        return;
    // Two points give a straight line with the controls at its thirds: from 0 to 3 they are 1 and
    // 2.
    if (segments == 1) {
        first[0] = (2 * points[0] + points[1]) / 3;
        second[0] = 2 * first[0] - points[0];
        return;
    }
    // The right-hand side of the tridiagonal system goes into `first`, which
    // the forward sweep then turns into the solution.
    first[0] = points[0] + 2 * points[1];
    for (int i = 1; i < segments - 1; ++i)
        first[i] = 4 * points[i] + 2 * points[i + 1];
    first[segments - 1] = (8 * points[segments - 1] + points[segments]) / 2;

    scratch.resize(segments);
    // The diagonal is 2, then 4 for inner rows and 3.5 for the last, with 1 beside it. The pivots
    // therefore stay at 2 or more and the divisions cannot fail.
    double pivot = 2.0;
    first[0] /= pivot;
    for (int i = 1; i < segments; ++i) {
        scratch[i] = 1 / pivot;
        pivot = (i < segments - 1 ? 4.0 : 3.5) - scratch[i];
        first[i] = (first[i] - first[i - 1]) / pivot;
    }
    // Runs from the last piece back, because each value needs the finished one after it. For
    // points 0, 3, 6 the forward sweep leaves 3 and 4, and this step turns the 3 into 3 - 0.5 * 4
    // = 1.
    for (int i = 1; i < segments; ++i)
        first[segments - i - 1] -= scratch[segments - i] * first[segments - i];

    // Mirroring the next piece's first control about the shared point gives both pieces the same
    // slope there. For 0, 3, 6 this is 2 * 3 - 4 = 2.
    for (int i = 0; i < segments - 1; ++i)
        second[i] = 2 * points[i + 1] - first[i + 1];
    second[segments - 1] = (points[segments] + first[segments - 1]) / 2;
}

void WaveGraph::buildSmoothLine(const QVector<QPointF> &lines, QVector<QPointF> &curve) const
{
    // Shrinking to zero keeps the memory for the next frame. The output must not be the same
    // vector as `lines`, which would be emptied here.
    curve.resize(0);
    const int count = lines.size();
    int runStart = 0;
    while (runStart < count) {
        while (runStart < count && !isValidPoint(lines[runStart]))
            ++runStart;
        int runEnd = runStart;
        while (runEnd < count && isValidPoint(lines[runEnd]))
            ++runEnd;
        const int runLength = runEnd - runStart;
        // A lone valid point has no piece to draw and is dropped. The separator is added only
        // between drawn runs, so several gaps in a row leave a single NaN point.
        if (runLength > 1) {
            if (!curve.isEmpty())
                curve.append(QPointF(qQNaN(), qQNaN()));
            const QPointF *run = lines.constData() + runStart;
            // The control buffers are members and are overwritten by each run, so they must be
            // used up before the next one is solved.
            bezierControlPoints(run, runLength, m_firstControls, m_secondControls, m_scratch);
            curve.append(run[0]);
            for (int i = 0; i < runLength - 1; ++i)
                appendCubic(curve, run[i], m_firstControls[i], m_secondControls[i], run[i + 1]);
        }
        runStart = runEnd;
    }
}

void WaveGraph::drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const
{
    // An invisible pen returns before the cost of building the curve.
    if (painter->pen().style() == Qt::NoPen || painter->pen().color().alpha() == 0)
        return;
    applyDefaultAntialiasingHint(painter);
    // The points are already in pixels here, which is what makes the flattening tolerance a screen
    // distance.
    if (smooth && mLineStyle == lsLine) {
        // Flattened here rather than by the painter: the library then draws
        // it as its fast cosmetic polyline, the same picture at a fraction of
        // the cost of stroking a curved path.
        buildSmoothLine(lines, m_smoothLine);
        drawPolyline(painter, m_smoothLine);
    } else {
        drawPolyline(painter, lines);
    }
}
