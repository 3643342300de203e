/*
 * Paints an X-Y plot and asks for a repaint only when its data has changed. A paint computes the
 * geometry, has the data manager fill the three series, lets manual limits overwrite the series'
 * bounds, derives pixel factors from the spans, and then draws backdrop, labels and points. Those
 * steps depend on each other through member variables, so their order matters. The drawing helpers
 * also rely on a painter member that is set only while a paint event runs. The refresh path works
 * apart from this, hashing the manager's current state to decide whether an update is needed.
 */
#include "WinXYViewPlotter.h"

#include "GXYViewDataManager.h"
#include "OpaquePainting.h"
#include "ValueFormat.h"

#include <QHash>
#include <QLine>
#include <QPaintEngine>
#include <QPainter>
#include <QVector>

#include <cmath>
#include <limits>

namespace {

using Xy = GXYViewDataManager;

constexpr int BackgroundInset = 2;
constexpr int LabelRowBelowAxis = 25;
constexpr int TitleRowBelowAxis = 40;
constexpr int FirstXLabelShift = 5;
constexpr int LastXLabelShift = 8;
// Fraction of a division at which an inner label is anchored, counted from the grid line before
// its own, so the text starts short of the line it names.
constexpr double XLabelLead = 0.8;
constexpr double YLabelLead = 0.85;
constexpr int Y1LabelColumn = 65;
constexpr int Y1TitleColumn = 55;
constexpr int Y2LabelColumn = 8;
constexpr int Y2TitleColumn = 40;
constexpr int FirstYLabelLift = 3;
constexpr int YTitleLift = 10;
constexpr int TimeTailDrop = 10;
constexpr int TimeSplitMinIndex = 4;
constexpr double MillisecondsPerSecond = 1000.0;

const QString &axisTitle(int axis)
{
    static const QString titles[] = {QStringLiteral("X"), QStringLiteral("Y1"), QStringLiteral("Y2")};
    return titles[axis];
}

bool isTimeSeries(const XYViewDataInfo &series)
{
    return series.seriesType() == VariantDataBase::U64Series;
}

// Time series are read as 64-bit integers because a float has only 24 significant bits and would
// round large millisecond spans.
double spanOf(const XYViewDataInfo &series)
{
    return isTimeSeries(series) ? double(series.spanValue().toULongLong()) : double(series.spanValue().toFloat());
}

// Pixels per unit; NaN (no point is drawn) when the span gives no scale.
double factorOf(int pixels, const XYViewDataInfo &series)
{
    // With 500 pixels and a span of 1000 the factor is 0.5 pixels per unit.
    const double span = spanOf(series);
    if (span == 0.0 || !std::isfinite(span))
        return std::numeric_limits<double>::quiet_NaN();
    return pixels / span;
}

// A missing manager counts as Y2 off, which lets the backdrop be drawn without one.
bool y2Shown()
{
    const Xy *manager = Xy::instance();
    return manager && manager->y2ItemState();
}

// Converting a negative, NaN or too large double to quint64 is undefined, so such values give 0.
// The bound lies just below 2^64, about 1.845e19. Fractions are cut off: 2.7 becomes 2.
quint64 wholeMilliseconds(double value)
{
    return value > 0.0 && value < 1.8e19 ? quint64(value) : 0;
}

QPen makePen(int kind)
{
    switch (kind) {
    case WinXYViewPlotter::GridPen: return QPen(QColor(80, 80, 80, 255), 1, Qt::DashLine);
    case WinXYViewPlotter::Y1PointPen: return QPen(QColor(Qt::yellow), WinXYViewPlotter::PointWidth);
    case WinXYViewPlotter::Y2PointPen: return QPen(QColor(Qt::red), WinXYViewPlotter::PointWidth);
    case WinXYViewPlotter::XLabelPen: return QPen(QColor(Qt::white));
    case WinXYViewPlotter::Y1LabelPen: return QPen(QColor(Qt::yellow));
    case WinXYViewPlotter::Y2LabelPen: return QPen(QColor(Qt::red));
    case WinXYViewPlotter::XAxisPen: return QPen(QColor(Qt::white), 1, Qt::SolidLine);
    case WinXYViewPlotter::Y1AxisPen: return QPen(QColor(Qt::yellow), 1, Qt::SolidLine);
    case WinXYViewPlotter::Y2AxisPen: return QPen(QColor(Qt::red), 1, Qt::SolidLine);
    default: return QPen(QColor(Qt::white), 1, Qt::DotLine);
    }
}

} // namespace

WinXYViewPlotter::WinXYViewPlotter(QWidget *parent)
    : QWidget(parent)
{
    // It paints its whole area, what lies beneath its edges kept in its
    // backdrop: a frame repaints the plot alone.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContentsMargins(0, 0, 0, 0);
}

const QPen &WinXYViewPlotter::plotPen(int kind)
{
    // Made once: a point costs a pen change, never a new pen.
    static const QPen pens[] = {makePen(GridPen),   makePen(Y1PointPen), makePen(Y2PointPen), makePen(XLabelPen),
                                makePen(Y1LabelPen), makePen(Y2LabelPen), makePen(XAxisPen),   makePen(Y1AxisPen),
                                makePen(Y2AxisPen),  makePen(SparePen)};
    // The kind is used directly as the index, so the list above must keep the numeric order of the
    // pen kinds. A kind out of range gets the spare pen, the last entry.
    return pens[kind >= GridPen && kind < SparePen ? kind : SparePen];
}

// The half width is an integer division. A width of 3 around 10 covers 9 to 11, while an even
// width of 4 covers 8 to 11, one pixel more to the left and top.
QRect WinXYViewPlotter::pointSquare(const QPoint &centre)
{
    constexpr int HalfWidth = PointWidth / 2;
    return QRect(centre - QPoint(HalfWidth, HalfWidth), QSize(PointWidth, PointWidth));
}

// Splits at the first colon, which stays with the tail: "1234:56" gives "1234" and ":56". A
// missing colon (index -1) or one before index 4, as in "12:30:05", returns false and leaves head
// and tail untouched.
bool WinXYViewPlotter::splitTimeLabel(const QString &text, QString &head, QString &tail)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon < TimeSplitMinIndex)
        return false;
    head = text.left(colon);
    tail = text.mid(colon);
    return true;
}

// The baseline is the plot's lower edge; y grows downwards, so larger values are subtracted from
// it. In a widget narrower than its margins the plot width is negative, and no point passes the
// range test.
void WinXYViewPlotter::computeGeometry()
{
    left = Left;
    baseline = height() - BottomMargin;
    plotWidth = width() - HorizontalMargins;
    plotHeight = height() - VerticalMargins;
}

void WinXYViewPlotter::paintEvent(QPaintEvent *event)
{
    QPainter widgetPainter(this);
    // The member points to a local object, so each way out of this function has to reset it to
    // null.
    painter = &widgetPainter;
    computeGeometry();
    if (!Xy::instance()) {
        drawBackground();
        painter = nullptr;
        return;
    }
    // Must come before the scaling: the manual limits are written over the bounds filled in here,
    // and the labels and points then read the result.
    Xy::instance()->fillPlotSeries(xData, y1Data, y2Data);
    updateScaleFactors();

    painter->save();
    drawBackground();
    drawXAxisLabels();
    drawY1AxisLabels();
    if (y2Shown())
        drawY2AxisLabels();
    drawPoints();
    painter->restore();
    painter = nullptr;
    QWidget::paintEvent(event);
}

// Automatic axes keep the bounds that came with the series. Manual limits are applied first
// because the factors divide by the resulting spans.
void WinXYViewPlotter::updateScaleFactors()
{
    const Xy *manager = Xy::instance();
    for (int axis = 0; axis < Xy::ItemCount; ++axis) {
        if (manager->scaleMode(quint8(axis)) == Xy::ScaleManual)
            applyManualScale(axis);
    }
    xFactor = factorOf(plotWidth, xData);
    y1Factor = factorOf(plotHeight, y1Data);
    y2Factor = factorOf(plotHeight, y2Data);
}

void WinXYViewPlotter::applyManualScale(int axis)
{
    const Xy *manager = Xy::instance();
    const double upper = manager->upperScale(quint8(axis));
    const double lower = manager->lowerScale(quint8(axis));
    XYViewDataInfo &series = seriesOf(axis);
    if (isTimeSeries(series)) {
        // The limits are seconds, the series milliseconds.
        const quint64 upperMs = wholeMilliseconds(upper * MillisecondsPerSecond);
        const quint64 lowerMs = wholeMilliseconds(lower * MillisecondsPerSecond);
        series.setUpperValue(upperMs);
        series.setLowerValue(lowerMs);
        // Limits of 2.5 and 1 seconds give 2500 and 1000, so a span of 1500. Equal limits get a
        // span of 1, since a span of zero would turn the factor into NaN and hide the points.
        series.setSpanValue(upperMs == lowerMs ? quint64(1) : upperMs - lowerMs);
    } else {
        const float span = float(upper) - float(lower);
        series.setUpperValue(float(upper));
        series.setLowerValue(float(lower));
        series.setSpanValue(span == 0.0f ? 1.0f : span);
    }
}

void WinXYViewPlotter::drawBackground()
{
    // Everything the backdrop shows beside its size: the Y2 axis, and what
    // lies beneath the plot's edges, where the plot lies on its parents.
    const QSize beneath = parentWidget() ? parentWidget()->size() : QSize();
    // Hashed as raw bytes to form the backdrop's key, so anything new that alters the backdrop's
    // look has to be added here. Using only ints leaves no padding bytes that could vary.
    const int look[] = {int(y2Shown()), x(), y(), beneath.width(), beneath.height()};
    const auto paint = [this](QPainter &on) {
        // The second point is the inclusive bottom right corner. Two pixels at the left, top and
        // bottom stay unfilled, while the right side runs past the widget's edge and is clipped.
        on.fillRect(QRect(QPoint(BackgroundInset, BackgroundInset), QPoint(width() + 1, height() - 3)), Qt::black);
        drawGrid(&on);
    };
    // Drawn for another device (a print, a recording of the drawing), the
    // backdrop's parts go there as they are.
    if (painter->paintEngine()->type() != QPaintEngine::Raster) {
        paint(*painter);
        return;
    }
    backdrop.draw(*painter, size(), qHashBits(look, sizeof look), [this, &paint](QPainter &on) {
        // Has to come first: the black area does not cover the edges, and an opaque widget gets no
        // background painted by Qt.
        OpaquePainting::drawWhatLiesBeneath(this, &on);
        paint(on);
    });
}

bool WinXYViewPlotter::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    OpaquePainting::keepAfterStyle(this, event);
    return handled;
}

// Lines are collected per pen, so each pen is set once, and the grid is drawn before the axes. The
// Y2 axis is gathered in any case but drawn only when Y2 is on.
void WinXYViewPlotter::drawGrid(QPainter *on)
{
    const bool y2On = y2Shown();
    const int top = baseline - plotHeight;
    const int right = left + plotWidth;
    QVector<QLine> grid;
    QVector<QLine> xAxis;
    QVector<QLine> y1Axis;
    QVector<QLine> y2Axis;
    for (int i = 0; i <= XDivisions; ++i) {
        // Multiplying before dividing keeps rounding from adding up. With 503 pixels and 10
        // divisions the last line falls at 503; a rounded step of 50 would end at 500.
        const int x = left + plotWidth * i / XDivisions;
        grid << QLine(x, baseline, x, top);
        xAxis << QLine(x, baseline + TickGap, x, baseline + TickEnd);
    }
    xAxis << QLine(left, baseline + TickGap, right, baseline + TickGap);
    for (int i = 0; i <= YDivisions; ++i) {
        const int y = baseline - i * plotHeight / YDivisions;
        grid << QLine(left, y, right, y);
        y1Axis << QLine(left - TickGap, y, left - TickEnd, y);
        y2Axis << QLine(right + TickGap, y, right + TickEnd, y);
    }
    y1Axis << QLine(left - TickGap, top, left - TickGap, baseline);
    y2Axis << QLine(right + TickGap, top, right + TickGap, baseline);
    on->setPen(plotPen(GridPen));
    on->drawLines(grid);
    on->setPen(plotPen(XAxisPen));
    on->drawLines(xAxis);
    on->setPen(plotPen(Y1AxisPen));
    on->drawLines(y1Axis);
    if (y2On) {
        on->setPen(plotPen(Y2AxisPen));
        on->drawLines(y2Axis);
    }
}

void WinXYViewPlotter::refresh()
{
    // The manager check also protects shownChecksum, which uses the pointer unchecked. A hidden
    // widget is skipped before the checksum is taken; Qt paints it anyway when it is shown.
    if (!isVisible() || !Xy::instance())
        return;
    if (shown.changes(shownChecksum()))
        update();
}

// Chains each hash as the seed of the next, so the order of axes and samples counts. It covers the
// Y2 state, the scale settings, the bounds and every sample, so its cost grows with the number of
// samples.
uint WinXYViewPlotter::shownChecksum() const
{
    const Xy *manager = Xy::instance();
    uint checksum = qHash(manager->y2ItemState());
    for (int axis = 0; axis < Xy::ItemCount; ++axis) {
        const XYViewDataInfo &series = manager->plotSeries(axis);
        const double bounds[] = {double(manager->scaleMode(quint8(axis))), manager->upperScale(quint8(axis)),
                                 manager->lowerScale(quint8(axis)), series.upperValue().toDouble(),
                                 series.lowerValue().toDouble(), series.spanValue().toDouble(),
                                 double(series.seriesType()), double(series.sampleCount())};
        checksum = qHashBits(bounds, sizeof bounds, checksum);
        for (int i = 0; i < series.sampleCount(); ++i) {
            const float sample = series.sampleAt(unsigned(i));
            checksum = qHashBits(&sample, sizeof sample, checksum);
        }
    }
    return checksum;
}

XYViewDataInfo &WinXYViewPlotter::seriesOf(int axis)
{
    return axis == Xy::ItemX ? xData : axis == Xy::ItemY1 ? y1Data : y2Data;
}

// One more than the divisions, since both ends of the axis carry a label.
int WinXYViewPlotter::labelCount(int axis) const
{
    return (axis == Xy::ItemX ? XDivisions : YDivisions) + 1;
}

QPoint WinXYViewPlotter::labelPosition(int axis, int label) const
{
    const int last = labelCount(axis) - 1;
    if (axis == Xy::ItemX) {
        const int y = baseline + LabelRowBelowAxis;
        if (label == 0)
            return QPoint(left - FirstXLabelShift, y);
        // 9.8 equals last - 1 + XLabelLead only for 10 divisions, and 5.85 below matches
        // YLabelLead only for 6, so both depend on the division counts.
        if (label == last)
            return QPoint(int(left + 9.8 * plotWidth / XDivisions + LastXLabelShift), y);
        // With 600 pixels and 10 divisions, label 3 starts 2.8 * 60 = 168 pixels from the left
        // edge, 12 short of its grid line at 180.
        return QPoint(int(left + (label - 1 + XLabelLead) * plotWidth / XDivisions), y);
    }
    const int x = axis == Xy::ItemY1 ? left - Y1LabelColumn : left + plotWidth + Y2LabelColumn;
    if (label == 0)
        return QPoint(x, baseline - FirstYLabelLift);
    const double steps = label == last ? 5.85 : label - 1 + YLabelLead;
    return QPoint(x, int(baseline - steps * plotHeight / YDivisions));
}

QPoint WinXYViewPlotter::titlePosition(int axis) const
{
    if (axis == Xy::ItemX)
        return QPoint(left + plotWidth / 2, baseline + TitleRowBelowAxis);
    const int y = baseline - plotHeight / 2 - YTitleLift;
    return QPoint(axis == Xy::ItemY1 ? left - Y1TitleColumn : left + plotWidth + Y2TitleColumn, y);
}

// Each label value is prepared both as integer and as float, because axisValueText takes a pointer
// to each. The end labels use the limits themselves, so rounding in the interpolation cannot shift
// them.
void WinXYViewPlotter::drawValueLabels(int axis, const XYViewDataInfo &series, bool splitTime)
{
    const Xy *manager = Xy::instance();
    const int last = labelCount(axis) - 1;
    const bool time = isTimeSeries(series);
    const quint64 lowerMs = series.lowerValue().toULongLong();
    const quint64 upperMs = series.upperValue().toULongLong();
    const quint64 spanMs = series.spanValue().toULongLong();
    const float lower = series.lowerValue().toFloat();
    const float upper = series.upperValue().toFloat();
    const float span = series.spanValue().toFloat();
    QString head;
    QString tail;
    for (int label = 0; label <= last; ++label) {
        quint64 intValue;
        float floatValue;
        if (time) {
            // With a lower limit of 1000, a span of 1500 and 10 divisions, label 3 is 1000 + 4500
            // / 10 = 1450.
            intValue = label == 0 ? lowerMs : label == last ? upperMs : lowerMs + spanMs * quint64(label) / quint64(last);
            floatValue = float(intValue);
        } else {
            floatValue = label == 0 ? lower : label == last ? upper : lower + span * float(label) / float(last);
            intValue = wholeMilliseconds(double(floatValue));
        }
        const QString text = manager->axisValueText(axis, series.seriesType(), &intValue, &floatValue);
        const QPoint at = labelPosition(axis, label);
        if (splitTime && time && splitTimeLabel(text, head, tail)) {
            painter->drawText(at, head);
            painter->drawText(at + QPoint(0, TimeTailDrop), tail);
        } else {
            painter->drawText(at, text);
        }
    }
    painter->drawText(titlePosition(axis), axisTitle(axis));
}

// The pen is set here because both label helpers draw with whatever pen is current.
void WinXYViewPlotter::drawAxisLabels(int axis, int pen, const XYViewDataInfo &series, bool splitTime)
{
    painter->setPen(plotPen(pen));
    if (series.isEmpty())
        drawEmptyAxisLabels(axis);
    else
        drawValueLabels(axis, series, splitTime);
}

void WinXYViewPlotter::drawXAxisLabels()
{
    drawAxisLabels(Xy::ItemX, XLabelPen, xData, false);
}

void WinXYViewPlotter::drawY1AxisLabels()
{
    drawAxisLabels(Xy::ItemY1, Y1LabelPen, y1Data, true);
}

void WinXYViewPlotter::drawY2AxisLabels()
{
    drawAxisLabels(Xy::ItemY2, Y2LabelPen, y2Data, true);
}

// Puts the invalid mark at every label position and still draws the title, so an axis without data
// keeps its layout.
void WinXYViewPlotter::drawEmptyAxisLabels(int axis)
{
    for (int label = 0; label < labelCount(axis); ++label)
        painter->drawText(labelPosition(axis, label), InvalidValueMark);
    painter->drawText(titlePosition(axis), axisTitle(axis));
}

// Pairs samples by index: X sample i goes with sample i of Y1 and of Y2. X samples beyond the end
// of a Y series give no point for that series, and surplus Y samples are ignored.
void WinXYViewPlotter::drawPoints()
{
    const bool y2On = y2Shown();
    const int nX = xData.sampleCount();
    const int nY1 = y1Data.sampleCount();
    const int nY2 = y2Data.sampleCount();
    const int right = left + plotWidth;
    const int top = baseline - plotHeight;
    y1Points.clear();
    y2Points.clear();
    // NaN samples and factors fail every comparison below, so they draw nothing.
    for (int i = 0; i < nX; ++i) {
        // With a factor of 0.5 and a left edge at 70, a sample of 100 lands at 120. The position
        // stays a double until the range tests pass, because converting NaN or a huge value to int
        // is undefined.
        const double x = xFactor * double(xData.sampleAt(unsigned(i))) + left;
        if (!(x >= left && x <= right))
            continue;
        if (y2On && i < nY2) {
            const double y = baseline - y2Factor * double(y2Data.sampleAt(unsigned(i)));
            if (y >= top && y <= baseline)
                y2Points << pointSquare(QPoint(int(x), int(y)));
        }
        if (i < nY1) {
            const double y = baseline - y1Factor * double(y1Data.sampleAt(unsigned(i)));
            if (y >= top && y <= baseline)
                y1Points << pointSquare(QPoint(int(x), int(y)));
        }
    }
    // The Y1 points over the Y2 ones.
    painter->setPen(Qt::NoPen);
    // The squares are filled with the point pen's colour and have no outline, which would make
    // them larger than PointWidth. Each series goes out in a single call.
    painter->setBrush(plotPen(Y2PointPen).brush());
    painter->drawRects(y2Points.constData(), y2Points.size());
    painter->setBrush(plotPen(Y1PointPen).brush());
    painter->drawRects(y1Points.constData(), y1Points.size());
}
