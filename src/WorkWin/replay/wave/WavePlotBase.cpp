/*
 * Builds a QCustomPlot whose default axis rect is swapped for display areas with a fixed
 * graticule. setupAxisRect creates the axes of an area in a set order, and setGridStyle later
 * finds them by side and index, so it may run only on areas that have been through that set-up.
 * The graticule axes keep their own range of -5 to 5, apart from the hidden time axis.
 * setRangeLabels writes the time span into two text items tied to the corners of the viewport.
 */
#include "WavePlotBase.h"

#include "WaveAxisRect.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// The graticule: the frame axes span -5 to 5 with ten ticks, so ten
// divisions each way whatever the time and value scales are.
constexpr double GraticuleLimit = 5.0;
constexpr int GraticuleTicks = 10;
constexpr double GridPenWidth = 0.5;
constexpr int HiddenTickLength = 5;
constexpr int LeftAxisPadding = 20;
constexpr double TimeAxisLimit = 50.0;
constexpr int CornerTextPointSize = 12;

// Corner-text units: below each limit in seconds, the unit's value is
// seconds × factor / divisor.
struct TimeUnit
{
    double below;
    double factor;
    double divisor;
    const char *suffix;
};
// Sorted by rising limit, because setRangeLabels takes the first row whose limit exceeds the time.
// From the second row on, each limit is ten of the following unit: 600 s is 10 min, 36000 s is 10
// h and 864000 s is 10 days.
constexpr TimeUnit TimeUnits[] = {
    {1.0, 1000.0, 1.0, "ms"},
    {600.0, 1.0, 1.0, "s"},
    {36000.0, 1.0, 60.0, "min"},
    {864000.0, 1.0, 3600.0, "h"},
};
constexpr TimeUnit DayUnit = {0.0, 1.0, 86400.0, "day"};

QPen framePen(const QColor &colour)
{
    QPen pen(colour, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

// Each axis has its own ticker by default, so the tick count set here does not spread to other
// axes.
void hideFrameDecorations(QCPAxis *axis, const QPen &pen)
{
    axis->setBasePen(pen);
    axis->setTickPen(pen);
    axis->setTickLabels(false);
    axis->setSubTicks(false);
    axis->ticker()->setTickCount(GraticuleTicks);
}

void clearPaddings(QCPAxis *axis)
{
    axis->setTickLabelPadding(0);
    axis->setLabelPadding(0);
    axis->setPadding(0);
}

// A hidden frame-styled axis with 5 px ticks, added to the rect.
void addHiddenTickAxis(QCPAxisRect *rect, QCPAxis::AxisType side, const QPen &pen)
{
    // addAxis appends, so the new axis takes the next free index on its side; setGridStyle relies
    // on finding it at index 1.
    QCPAxis *axis = rect->addAxis(side);
    hideFrameDecorations(axis, pen);
    axis->setTickLength(HiddenTickLength, HiddenTickLength);
    clearPaddings(axis);
    axis->setVisible(false);
}

// The value scale of right 0 and left 2.
void setValueScale(QCPAxis *axis)
{
    axis->setPadding(0);
    axis->setNumberPrecision(1);
    axis->setRange(-GraticuleLimit, GraticuleLimit);
}

} // namespace

WavePlotBase::WavePlotBase(QWidget *parent)
    : QCustomPlot(parent)
{
    setBackground(Qt::NoBrush);
    // The plot leaves its background unpainted for the widgets below to show
    // through: it must not claim to paint every pixel (the library's default),
    // or the page shown before stays on the screen behind the curves.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    plotLayout()->setRowSpacing(0);
    plotLayout()->setMargins(QMargins(MarginLeft, MarginTop, MarginRight, MarginBottom));
    setAutoAddPlottableToLegend(false);

    // The library's default legend and axis rect are replaced by our own;
    // removing the rect deletes its legend and clears the plot's references.
    plotLayout()->remove(plotLayout()->elementAt(0));
    // Removing the rect leaves an empty cell behind; simplify drops it so that the new rect starts
    // from an empty grid.
    plotLayout()->simplify();
    legend = nullptr;

    auto *rect = new WaveAxisRect(this, true);
    plotLayout()->addElement(0, 0, rect);
    // The library's shortcut pointers referred to the deleted rect's axes. They have to be set
    // again before the labels are made, because new items take their axes from them.
    xAxis = rect->axis(QCPAxis::atBottom, 0);
    yAxis = rect->axis(QCPAxis::atLeft, 0);
    xAxis2 = rect->axis(QCPAxis::atTop, 0);
    yAxis2 = rect->axis(QCPAxis::atRight, 0);

    leftRangeLabel = makeRangeLabel(QPointF(0, 1), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("-20ms"));
    leftRangeLabel->setTextAlignment(Qt::AlignLeft);
    leftRangeLabel->setPadding(QMargins(MarginLeft, 0, 0, 0));
    rightRangeLabel = makeRangeLabel(QPointF(1, 1), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("20ms"));
    rightRangeLabel->setTextAlignment(Qt::AlignRight);
    rightRangeLabel->setPadding(QMargins(0, 0, MarginRight, 0));

    setupAxisRect(rect);
    setGridStyle(0);
}

QCPItemText *WavePlotBase::makeRangeLabel(const QPointF &corner, Qt::Alignment alignment, const QString &text)
{
    auto *label = new QCPItemText(this);
    label->setClipToAxisRect(false);
    // The type comes before the coordinates: setType converts the present position to keep its
    // place on screen, so coordinates set earlier would be changed. In viewport ratios (0, 1) is
    // the bottom left corner and (1, 1) the bottom right, whatever the widget's size.
    label->position->setType(QCPItemPosition::ptViewportRatio);
    label->position->setCoords(corner);
    label->setPositionAlignment(alignment);
    label->setColor(Qt::gray);
    label->setFont(QFont(QStringLiteral("Arial"), CornerTextPointSize));
    label->setText(text);
    return label;
}

// The row count serves as the index of the next free row. The dotted grid is not applied here, so
// setGridStyle has to be called after adding an area.
WaveAxisRect *WavePlotBase::addAxisRect()
{
    auto *rect = new WaveAxisRect(this, true);
    plotLayout()->addElement(plotLayout()->rowCount(), 0, rect);
    setupAxisRect(rect);
    return rect;
}

// Expects the rect to own one axis per side already and adds the other four. The order of the
// additions fixes the indices: top 1 and left 1 are the hidden tick axes, top 2 is the time scale
// matching TimeAxisIndex, and left 2 is the second value scale.
void WavePlotBase::setupAxisRect(QCPAxisRect *rect)
{
    const QPen pen = framePen(axisColor);

    QCPAxis *bottom = rect->axis(QCPAxis::atBottom, 0);
    hideFrameDecorations(bottom, pen);
    bottom->setNumberFormat(QStringLiteral("f"));
    bottom->setNumberPrecision(3);
    bottom->setRange(-GraticuleLimit, GraticuleLimit);
    clearPaddings(bottom);

    QCPAxis *top = rect->axis(QCPAxis::atTop, 0);
    hideFrameDecorations(top, pen);
    clearPaddings(top);
    top->setVisible(true);

    addHiddenTickAxis(rect, QCPAxis::atTop, pen);

    // Has to be the second axis added at the top, or TimeAxisIndex would point to a different one.
    QCPAxis *time = rect->addAxis(QCPAxis::atTop);
    time->setTickLabelColor(axisColor);
    time->setNumberPrecision(1);
    time->setRange(-TimeAxisLimit, TimeAxisLimit);
    time->setNumberFormat(QStringLiteral("f"));
    time->ticker()->setTickCount(GraticuleTicks);
    time->setVisible(false);

    QCPAxis *left = rect->axis(QCPAxis::atLeft, 0);
    hideFrameDecorations(left, pen);
    left->setNumberFormat(QStringLiteral("f"));
    left->setNumberPrecision(3);
    left->setRange(-GraticuleLimit, GraticuleLimit);
    left->setTickLabelPadding(0);
    left->setLabelPadding(0);
    left->setPadding(LeftAxisPadding);

    QCPAxis *right = rect->axis(QCPAxis::atRight, 0);
    hideFrameDecorations(right, pen);
    setValueScale(right);
    right->setVisible(true);

    addHiddenTickAxis(rect, QCPAxis::atLeft, pen);

    QCPAxis *leftValue = rect->addAxis(QCPAxis::atLeft);
    hideFrameDecorations(leftValue, pen);
    setValueScale(leftValue);
    leftValue->setVisible(false);

    // Clears both the directions and the axis lists, so neither dragging nor the wheel can move
    // the graticule off its fixed range.
    rect->setRangeDrag(Qt::Orientations());
    rect->setRangeZoom(Qt::Orientations());
    rect->setRangeDragAxes(QList<QCPAxis *>());
    rect->setRangeZoomAxes(QList<QCPAxis *>());
}

// Works on the areas present at the time of the call. Looking up index 1 at the top and left
// yields null on a rect that lacks the added axes, so setupAxisRect must come first.
void WavePlotBase::setGridStyle(uchar style)
{
    Q_UNUSED(style)
    QPen gridPen(axisColor, GridPenWidth, Qt::DotLine);
    for (QCPAxisRect *rect : axisRects()) {
        for (QCPAxis *axis : {rect->axis(QCPAxis::atBottom, 0), rect->axis(QCPAxis::atLeft, 0)}) {
            axis->grid()->setVisible(true);
            axis->grid()->setPen(gridPen);
            // The zero line gets the same pen, otherwise the middle line at 0 would stand out from
            // the other divisions.
            axis->grid()->setZeroLinePen(gridPen);
        }
        for (QCPAxis::AxisType side : {QCPAxis::atBottom, QCPAxis::atTop, QCPAxis::atLeft, QCPAxis::atRight}) {
            QCPAxis *axis = rect->axis(side, 0);
            axis->setTickLength(0, 0);
            axis->setSubTickLength(0, 0);
            // The bottom and left axes already draw the lines in both directions; a second grid
            // from the opposite sides would lie on top with its own spacing.
            if (side == QCPAxis::atTop || side == QCPAxis::atRight)
                axis->grid()->setVisible(false);
        }
        rect->axis(QCPAxis::atTop, 1)->setVisible(false);
        rect->axis(QCPAxis::atLeft, 1)->setVisible(false);
    }
    replot(rpRefreshHint);
}

// The larger magnitude picks one unit for both texts: -0.02 and 0.02 stay below 1 s and become
// -20ms and 20ms, while 7200 s falls under the 36000 limit and reads 120min. A time of 864000 s or
// more keeps the day unit.
void WavePlotBase::setRangeLabels(double left, double right)
{
    const double largest = std::max(std::abs(left), std::abs(right));
    TimeUnit unit = DayUnit;
    for (const TimeUnit &candidate : TimeUnits) {
        if (largest < candidate.below) {
            unit = candidate;
            break;
        }
    }
    // Turns 1.500 into 1.5 and 100.000 into 100. It depends on the fixed three decimals: without a
    // decimal point the zeros of 100 itself would be stripped.
    static const QRegularExpression trailingZeros(QStringLiteral("\\.?0+$"));
    const auto format = [&](double seconds) {
        QString text = QString::number(seconds * unit.factor / unit.divisor, 'f', 3);
        text.remove(trailingZeros);
        return text + QLatin1String(unit.suffix);
    };
    leftRangeLabel->setText(format(left));
    rightRangeLabel->setText(format(right));
}
