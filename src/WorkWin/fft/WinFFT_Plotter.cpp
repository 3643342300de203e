/*
 * Draws the spectra of one plot and repaints as little of it as it can. A data update in the model
 * leads to refresh(), which gathers the traces into scratch lists, compares them with the lists
 * kept from the last painting and asks Qt for the area that differs, or for the whole plot when
 * something beside the spectra changed. paintEvent() draws backdrop, grid or axes, spectra and
 * information lines in that order, gathering the traces again and swapping them into the kept
 * lists. Those lists and the painted look must therefore match what was last painted. Gathering
 * also relies on the plot width that drawBackground() sets, so refresh() compares nothing until a
 * painting has been made.
 */
#include "WinFFT_Plotter.h"

#include "CosmeticLines.h"
#include "GcfgDataFFT.h"
#include "GcfgDataMotor.h"
#include "PlotGrid.h"
#include "Settings.h"
#include "ValueFormat.h"

#include <QDebug>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Taken off the frame's width and height so that its right and bottom edges fall inside the
// widget.
constexpr int FrameGap = 1;
constexpr double FramePenWidth = 2.0;
using PlotGrid::Columns;
using PlotGrid::Rows;
constexpr int TickHalfLength = 3;
// Labels at 0, 20, … 100 % of the scope: every other tenth.
constexpr int LabelStep = 2;
// Subtracted like the other offsets, so the negative value moves the first label to the right: x =
// 0 + 6 + 5 = 11.
constexpr int LabelFirstOffset = -6;
constexpr int LabelInset = 5;
// Taken off the plot's width before the labels are spread. With LabelInset added back, the last
// label ends 5 pixels short of the right edge.
constexpr int LabelSpan = 10;
// With this value in isScaleOn the frequency labels are left out, and the upper information lines
// move up into the line they leave free.
constexpr int ScaleValuesHidden = 1;
constexpr const char *LabelFontFamily = "Arial";
constexpr const char *FrequencyUnit = "Hz";
constexpr const char *LogMark = " <log>";
constexpr const char *NegativeMark = " !";
constexpr int FullScaleDecimals = 3;

// The table is filled at the first call and then only read. The index is not checked: callers pass
// 0 to WindowCount - 1.
const QColor &traceColor(int trace)
{
    static const QColor colors[GcfgDataFFT::WindowCount] = {
        QColor(GcfgDataFFT::getTraceColor(0)), QColor(GcfgDataFFT::getTraceColor(1)),
        QColor(GcfgDataFFT::getTraceColor(2)), QColor(GcfgDataFFT::getTraceColor(3))};
    return colors[trace];
}

const QColor &cursorColor()
{
    static const QColor color(QStringLiteral("#ffffff"));
    return color;
}

// Lower-cased as the store keeps it, so reading it copies nothing.
int currentResolution()
{
    static const QString key = DisplayResolutionKey.toLower();
    const Settings *settings = Settings::instance();
    return settings ? settings->value(key, DefaultDisplayResolution).toInt() : DefaultDisplayResolution;
}

int currentMotorMode()
{
    // Without a motor object the mode counts as 0, which still differs from the -1 of fresh
    // TraceInfoTexts, so the texts are made at first use.
    const GcfgDataMotor *motor = GcfgDataMotor::instance();
    return motor ? motor->getMotorMode() : 0;
}

} // namespace

WinFFT_Plotter::WinFFT_Plotter(QWidget *)
    : QWidget(nullptr)
    , labelFont(QString::fromLatin1(LabelFontFamily))
    , infoFont(QString::fromLatin1(LabelFontFamily), InfoFontPointSize)
{
    // The plotter fills its whole area itself, so Qt leaves it out of its
    // window's repaint: it asks for its own when the model changes.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Its painters start in the font of the traces' texts, drawn at every frame.
    setFont(infoFont);
    // A spectral line gives at most one pair of points or one bar, hence twice the room for
    // points.
    for (int trace = 0; trace < GcfgDataFFT::WindowCount; ++trace) {
        tracePens[trace].setColor(traceColor(trace));
        linePoints[trace].reserve(2 * GcfgDataFFT::MaxSpectrumLines);
        barRects[trace].reserve(GcfgDataFFT::MaxSpectrumLines);
    }
    // drawSpectrum() swaps these lists with the kept ones, so both need the same room.
    scratchPoints.reserve(2 * GcfgDataFFT::MaxSpectrumLines);
    scratchRects.reserve(GcfgDataFFT::MaxSpectrumLines);
    // The connections are made nowhere else: if instance() gives null here, this plotter never
    // follows the model's signals.
    if (GcfgDataFFT *model = GcfgDataFFT::instance())
        followModel(model);
}

void WinFFT_Plotter::followModel(GcfgDataFFT *model)
{
    // The window passes display and trace setting changes on; the spectra,
    // the scope, the ordinate and the cursors are followed here.
    auto repaint = [this] { update(); };
    // New data goes through refresh(), which may settle for a part of the plot. The other signals
    // change things beside the spectra or how all of them are scaled, so they ask for the whole
    // widget.
    connect(model, &GcfgDataFFT::sigFFTDataUpdated, this, &WinFFT_Plotter::refresh);
    connect(model, &GcfgDataFFT::sigFFTScalingChanged, this, repaint);
    connect(model, &GcfgDataFFT::sigFFTMaxScalingChanged, this, repaint);
    connect(model, &GcfgDataFFT::sigFFTOrdinateChanged, this, repaint);
    connect(model, &GcfgDataFFT::sigFFTCursorOnoffChanged, this, repaint);
    connect(model, &GcfgDataFFT::sigFFTCursorC1Changed, this, repaint);
    connect(model, &GcfgDataFFT::sigFFTCursorC2Changed, this, repaint);
    connect(model, &GcfgDataFFT::sigFFTCursorC1PosChanged, this, repaint);
    connect(model, &GcfgDataFFT::sigFFTCursorC2PosChanged, this, repaint);
}

// Linear heights are not clamped: with full scale 100 and height 300, a value of 50 gives 150, -50
// gives -150 (below the baseline) and 200 gives 600. Logarithmic heights stay between FloorHeight
// and the full height. The full scale must not be 0, which gatherSpectrum() rules out before it
// calls.
double WinFFT_Plotter::mapAmplitudeInStyle(int yStyle, double value, double height, double fullScale)
{
    // Tested before the style is looked at, so zero gets the same tiny height in both styles and
    // never reaches the logarithm.
    if (std::fabs(value) <= ZeroAmplitude)
        return FloorHeight;
    if (yStyle != GcfgDataFFT::YLogarithmic)
        return value * height / fullScale;
    // The value that lies LogDecades below the full scale. For 100 it is 0.0001, so a value of 1
    // is four of six decades up and gets two thirds of the height. Negative values fall below it
    // and are put on the floor.
    const double floor = std::pow(10.0, std::log10(fullScale) - LogDecades);
    if (value > fullScale)
        return height;
    if (value < floor)
        return FloorHeight;
    return (std::log10(value) - std::log10(floor)) / LogDecades * height;
}

// Falls back to the linear style when there is no model to ask.
double WinFFT_Plotter::mapAmplitude(int, double value, double height, double fullScale) const
{
    const GcfgDataFFT *model = GcfgDataFFT::instance();
    return mapAmplitudeInStyle(model ? model->getYStyle() : GcfgDataFFT::YLinear, value, height, fullScale);
}

// Point 10 with step 5 and start 0 has the frequency 50; in a scope of 0 to 100 over 400 pixels it
// lands at x = 200. Points outside the scope get an x below 0 or beyond the width, not a clipped
// one. The scope's ends must differ, or this divides by zero.
float WinFFT_Plotter::pointX(quint32 pointIndex, float step, float start, unsigned first, unsigned last, int width)
{
    return (float(pointIndex) * step + start - float(first)) * float(width) / (float(last) - float(first));
}

bool WinFFT_Plotter::Look::operator==(const Look &other) const
{
    return size == other.size && display == other.display && yStyle == other.yStyle
        && scopeFirst == other.scopeFirst && scopeLast == other.scopeLast && resolution == other.resolution
        && cursorOn == other.cursorOn && shownTraces == other.shownTraces;
}

WinFFT_Plotter::Look WinFFT_Plotter::currentLook(const GcfgDataFFT &model) const
{
    Look look;
    look.size = size();
    look.display = model.getDisplaySetting();
    look.yStyle = model.getYStyle();
    const QPair<unsigned, unsigned> scope = model.getScope();
    look.scopeFirst = scope.first;
    look.scopeLast = scope.second;
    // The resolution belongs to the look because a change of it makes the frequency labels anew.
    look.resolution = currentResolution();
    look.cursorOn = model.getCursorOnoff();
    for (int t = 0; t < GcfgDataFFT::WindowCount; ++t) {
        const GcfgDataFFT::FFTWindowSetting &setting = model.getFFTSetting(t);
        // Two bits for each trace: 1 when shown with a centred axis, 3 when its axis is at the
        // bottom, 0 when not shown here. Trace 1 at the bottom and trace 2 centred give 12 + 16 =
        // 28, so moving an axis changes the look as much as hiding a trace does.
        if (setting.graphicsNum == index && setting.isVisible)
            look.shownTraces |= (model.isXAxisBottom(t) ? 3u : 1u) << (2 * t);
    }
    return look;
}

void WinFFT_Plotter::refresh()
{
    // A frame reaches the plot through its model and through its window:
    // the second finds the spectra it already looked at. A painting checks
    // that they changed only where it repaints.
    GcfgDataFFT *model = GcfgDataFFT::instance();
    // Both conditions are needed: a painting clears refreshPending, and a later call with the same
    // count then compares and asks again.
    if (model && model->dataUpdateCount() == refreshedUpdates && refreshPending)
        return;
    refreshedUpdates = model ? model->dataUpdateCount() : 0;
    // Noted only for a visible plot, since a hidden one gets no painting that would clear the
    // flag.
    refreshPending = isVisible();
    // The cursor marks and everything beside the spectra: a change of them,
    // or one that came without a painting, repaints the whole plot.
    if (!model || !lookPainted || !isVisible() || !isWhollyInsideParents() || model->getCursorOnoff()
        || !(currentLook(*model) == paintedLook)) {
        update();
        return;
    }
    QRect changed;
    // The traces must be gathered in the form they were painted in, or the kept lists could not be
    // compared with the new ones.
    const bool bars = model->getDisplaySetting().showType == ShowBar;
    if (!changedArea(bars, &changed)) {
        update();
        return;
    }
    // The texts show the full scale and the negative mark, which can change with the data while
    // the look stays the same. This must follow changedArea(), whose gathering sets the negative
    // flag read here. Stopping at the first change is enough, as the painting refreshes the
    // remaining texts.
    for (int t = 0; t < GcfgDataFFT::WindowCount; ++t) {
        const GcfgDataFFT::FFTWindowSetting setting = model->getFFTSetting(t);
        if (setting.graphicsNum == index && setting.isVisible && refreshTraceInfo(t, *model)) {
            update();
            return;
        }
    }
    // A frame that changed nothing is painted whole, as every frame was.
    update(changed.isEmpty() ? rect() : changed & rect());
}

bool WinFFT_Plotter::isWhollyInsideParents() const
{
    QRect area = rect();
    // The plot's rectangle is carried into the coordinates of one parent after another, up to the
    // window, and must fit into each. A plot placed at x = -20 in its parent fails at the first
    // step.
    for (const QWidget *widget = this; !widget->isWindow() && widget->parentWidget(); widget = widget->parentWidget()) {
        area.translate(widget->pos());
        if (!widget->parentWidget()->rect().contains(area))
            return false;
    }
    return true;
}

bool WinFFT_Plotter::changedArea(bool bars, QRect *changed)
{
    for (int t = 0; t < GcfgDataFFT::WindowCount; ++t) {
        // Needed for the call but not compared: refresh() has already chosen the whole plot when
        // the cursors are on.
        CursorMark marks[2];
        int markCount = 0;
        // The result can be ignored: a trace that draws nothing leaves empty lists, and
        // addChange() sees from the sizes whether it had lines or bars before.
        gatherSpectrum(t, bars, &scratchPoints, &scratchRects, marks, &markCount);
        if (!addChange(t, changed))
            return false;
    }
    *changed &= rect();
    return true;
}

bool WinFFT_Plotter::addChange(int t, QRect *changed) const
{
    // Lines reach half a pixel beyond their ends, bar outlines a pixel; the
    // painter's own lines near the edge may move theirs by one more.
    constexpr int Margin = 3;
    // Normalized first, because a line may run upwards and give a negative height. From (10.2, 50)
    // to (12.4, 40) the area is x 10 to 13 and y 40 to 50, with the margin 7 to 16 and 37 to 53.
    // The margin also gives upright and level lines an area. All changes join into one rectangle,
    // including what lies between them.
    const auto add = [changed](const QRectF &area) {
        *changed |= area.normalized().toAlignedRect().adjusted(-Margin, -Margin, Margin, Margin);
    };
    const QVector<QPointF> &points = linePoints[t];
    const QVector<QRectF> &rects = barRects[t];
    // With other sizes the entries no longer pair up one to one, so the caller takes the whole
    // plot instead.
    if (scratchPoints.size() != points.size() || scratchRects.size() != rects.size())
        return false;
    for (int k = 0; k + 1 < points.size(); k += 2) {
        const QPointF &from = points[k];
        const QPointF &to = points[k + 1];
        const QPointF &newFrom = scratchPoints[k];
        const QPointF &newTo = scratchPoints[k + 1];
        // Compared number by number, since the == of QPointF is approximate and could take a small
        // move for none.
        if (from.x() == newFrom.x() && from.y() == newFrom.y() && to.x() == newTo.x() && to.y() == newTo.y())
            continue;
        // The old place must be cleared and the new one drawn, so both are added.
        add(QRectF(from, to));
        add(QRectF(newFrom, newTo));
    }
    for (int k = 0; k < rects.size(); ++k) {
        const QRectF &bar = rects[k];
        const QRectF &newBar = scratchRects[k];
        // Exact for the same reason as the points above: the == of QRectF is approximate too.
        if (bar.x() == newBar.x() && bar.y() == newBar.y() && bar.width() == newBar.width()
            && bar.height() == newBar.height())
            continue;
        add(bar);
        add(newBar);
    }
    return true;
}

void WinFFT_Plotter::paintEvent(QPaintEvent *event)
{
    if (!event)
        return;
    // Remembered before it is cleared: the end of the painting needs to know whether a refresh
    // asked for it, and a refresh from now on must be able to ask again.
    const bool asked = refreshPending;
    refreshPending = false;
    QPainter &painter = framePainter;
    // The painter is a member and outlives this call, so each way out must end it before the next
    // painting can begin.
    painter.begin(this);
    const GcfgDataFFT *model = GcfgDataFFT::instance();
    if (!model) {
        drawBackground(painter, false);
        painter.end();
        // Only the background is on screen now, so the next refresh must not compare against an
        // earlier look.
        lookPainted = false;
        return;
    }
    paintArea = event->rect();
    // Taken before paintArea may be widened below: it tells what Qt was asked to repaint, not what
    // is drawn.
    const bool whole = paintArea == rect();
    const Look look = currentLook(*model);
    // What lies beside the spectra is drawn as it was: a part of the plot
    // repainted for the spectra alone is that of a whole painting.
    const bool sameLook = lookPainted && look == paintedLook;
    // Makes every part draw itself and measure its area again. Qt still clips to the requested
    // region, so for a refresh the update() at the end brings the rest.
    if (!sameLook)
        paintArea = rect();
    paintedLook = look;
    lookPainted = true;

    const GcfgDataFFT::FFTDisplaySetting display = model->getDisplaySetting();
    // Set only when they differ: a pen the painter shares is copied when changed.
    if (display.backgroundStyle == 0 && gridPen.style() != Qt::SolidLine)
        gridPen.setStyle(Qt::SolidLine);
    else if (display.backgroundStyle == 1 && gridPen.style() != Qt::DotLine)
        gridPen.setStyle(Qt::DotLine);
    if (gridPen.color() != QColor(Qt::darkGray))
        gridPen.setColor(Qt::darkGray);
    // Comes after the pen is set, because the pen's style is part of the backdrop's key, and
    // before all other drawing, because it sets the plot's width and height.
    drawBackground(painter, display.backgroundType == BackgroundGrid);

    if (display.backgroundType == BackgroundGrid || display.backgroundType == BackgroundNone)
        drawGrid(painter);
    else if (display.backgroundType == BackgroundAxis)
        drawAxes(painter);

    QRect stray;
    if (display.showType == ShowLine)
        drawLine(painter, &stray);
    else if (display.showType == ShowBar)
        drawBar(painter, &stray);

    // Comes after the spectra, so the texts lie over them and show the negative flag that
    // gathering has just set.
    drawTraceInfo(painter);
    painter.end();
    // The spectra changed again, or beside what was repainted, after the
    // refresh that asked for this painting: the rest follows.
    // (Once: a plot partly hidden by its parent is never painted whole.)
    const QRect strayShown = stray & rect();
    // If a refresh asked for x 100 to 200 and newer data also moved lines near x 300, the stray
    // area is not contained and the whole plot is asked for. It was cut to the widget first, as
    // lines running past the edge could never be contained.
    if (asked && !whole && (!sameLook || (!strayShown.isEmpty() && !paintArea.contains(strayShown))))
        update();
}

void WinFFT_Plotter::drawBackground(QPainter &painter, bool gridLines)
{
    leftMargin = 0;
    rightMargin = 0;
    plotWidth = width() - leftMargin - rightMargin;
    plotHeight = height();
    // Tells the backdrop's pictures apart: 0 without grid lines, 2 with solid and 4 with dotted
    // ones. Anything new that alters the picture besides the size has to enter this number.
    const quint64 look = gridLines ? 1 + quint64(gridPen.style()) : 0;
    backdrop.draw(painter, size(), look, [&](QPainter &picture) {
        picture.fillRect(0, 0, width(), height(), Qt::black);
        picture.setPen(QPen(Qt::darkGray, FramePenWidth, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
        picture.drawRect(QRectF(0, 0, plotWidth - FrameGap, plotHeight - FrameGap));
        if (gridLines) {
            picture.setPen(gridPen);
            PlotGrid::drawLines(picture, QRect(leftMargin, 0, plotWidth, plotHeight));
        }
    });
}

// The grid lines, if any, are the backdrop's: here the frequency labels over them.
void WinFFT_Plotter::drawGrid(QPainter &painter)
{
    if (!reaches(frequencyLabelsArea))
        return;
    painter.setPen(gridPen);
    painter.setFont(labelFont);
    drawFrequencyLabels(painter, LabelBaseline);
}

bool WinFFT_Plotter::reaches(const QRect &area) const
{
    // The first test matters while no labels or texts have been measured: their area is still null
    // and would intersect nothing.
    return paintArea == rect() || paintArea.intersects(area);
}

void WinFFT_Plotter::drawAxes(QPainter &painter)
{
    const GcfgDataFFT *model = GcfgDataFFT::instance();
    // The axes are solid even when the dotted style is set; paintEvent() chooses the pen's style
    // again at the next painting.
    gridPen.setStyle(Qt::SolidLine);
    painter.setPen(gridPen);
    painter.setFont(labelFont);
    const int w = width();
    const int h = height();
    const int W = plotWidth;
    const int H = plotHeight;
    const bool bottom = model->isXAxisBottom(index);

    const double centreX = W / 2;
    const int tickShift = bottom ? H / 2 : 0;
    // The painter's window is shifted so that y = 0 lies on the frequency axis, at the bottom or
    // in the middle, and negative y runs upwards. The ticks and the axis can then be drawn alike
    // for both.
    if (bottom) {
        painter.setWindow(0, -h, w, h);
        painter.drawLine(QPointF(centreX, -H), QPointF(centreX, 0));
    } else {
        painter.setWindow(0, -(h / 2), w, h);
        painter.drawLine(QPointF(centreX, H / 2), QPointF(centreX, -(H / 2)));
    }
    // The first tick falls at the top edge either way: with H = 300 and an even number of rows it
    // is at -150 above a centred axis, and at -300 once shifted by 150 for a bottom one.
    for (int k = -Rows / 2; k < Rows / 2; ++k) {
        const double y = (H * k) / Rows - tickShift;
        painter.drawLine(QPointF(centreX - TickHalfLength, y), QPointF(centreX + TickHalfLength, y));
    }
    painter.drawLine(QPointF(0, 0), QPointF(W, 0));
    for (int i = 0; i < Columns; ++i) {
        const double x = (W * i) / Columns;
        painter.drawLine(QPointF(x, -TickHalfLength), QPointF(x, TickHalfLength));
    }
    // Turns the label baseline from widget pixels into the shifted window. With h = 300 and the
    // axis at the bottom, 13 becomes -287, still 13 pixels below the top.
    const double heightOffset = bottom ? h : h / 2;
    if (reaches(frequencyLabelsArea))
        drawFrequencyLabels(painter, int(LabelBaseline - heightOffset));
    // The spectra are placed in plain widget pixels, so the shifted window must not outlast this
    // method.
    painter.setWindow(0, 0, w, h);
}

void WinFFT_Plotter::refreshFrequencyLabels(unsigned first, unsigned last)
{
    const int resolution = currentResolution();
    // Formatting and measuring happen only when the scope or the resolution changed. The starting
    // resolution of -1 makes the first call go through.
    if (first == labelFirst && last == labelLast && resolution == labelResolution)
        return;
    labelFirst = first;
    labelLast = last;
    labelResolution = resolution;
    const QFontMetrics metrics(labelFont);
    for (int label = 0; label < FrequencyLabelCount; ++label) {
        // Worked out in double and cut to a whole number afterwards. A scope of 0 to 1000 over ten
        // columns gives 1000 / 10 * 6 = 600 for label 3.
        const double value = first + (double(last) - double(first)) / Columns * (label * LabelStep);
        const QString text = formatDisplayValueWithDecimals(unsigned(value), 0) + QLatin1String(FrequencyUnit);
        frequencyLabels[label].setText(text);
        frequencyLabelWidths[label] = metrics.horizontalAdvance(text);
    }
}

void WinFFT_Plotter::drawFrequencyLabels(QPainter &painter, int baseline)
{
    const GcfgDataFFT *model = GcfgDataFFT::instance();
    if (model->getDisplaySetting().isScaleOn != 0)
        return;
    const QPair<unsigned, unsigned> scope = model->getScope();
    refreshFrequencyLabels(scope.first, scope.second);
    QRect area;
    for (int label = 0; label < FrequencyLabelCount; ++label) {
        const int tenth = label * LabelStep;
        const int textWidth = frequencyLabelWidths[label];
        // Inner labels are centred on their grid position, while the first and the last are
        // shifted inwards so that they stay within the plot.
        int offset = textWidth / 2;
        if (label == 0)
            offset = LabelFirstOffset;
        else if (label == FrequencyLabelCount - 1)
            offset = textWidth;
        // With a plot 610 wide and texts 40 wide, label 1 starts at 120 - 20 + 5 = 105 and the
        // last at 600 - 40 + 5 = 565, ending at 605.
        const int x = ((plotWidth - LabelSpan) * tenth) / Columns - offset + LabelInset;
        frequencyLabels[label].draw(&painter, x, baseline);
        if (paintArea == rect())
            area |= frequencyLabels[label].area(&painter, x, baseline);
    }
    // Kept only from a whole painting, so that later partial ones can test against it in
    // reaches().
    if (paintArea == rect())
        frequencyLabelsArea = area;
}

void WinFFT_Plotter::drawLine(QPainter &painter, QRect *stray)
{
    drawSpectrum(painter, false, stray);
}

void WinFFT_Plotter::drawBar(QPainter &painter, QRect *stray)
{
    drawSpectrum(painter, true, stray);
}

void WinFFT_Plotter::drawCursorMark(QPainter &painter, bool plus, float x, float y)
{
    cursorPen.setWidth(MarkPenWidth);
    cursorPen.setColor(cursorColor());
    painter.setPen(cursorPen);
    const float d = MarkHalfSize;
    // The plus stands for cursor C1 and the cross for C2, as gatherSpectrum() fills the marks. The
    // arms reach 5 pixels to each side of the point.
    if (plus) {
        painter.drawLine(QPointF(x - d, y), QPointF(x + d, y));
        painter.drawLine(QPointF(x, y - d), QPointF(x, y + d));
    } else {
        painter.drawLine(QPointF(x - d, y - d), QPointF(x + d, y + d));
        painter.drawLine(QPointF(x - d, y + d), QPointF(x + d, y - d));
    }
    // Saving the painter's state would allocate at every mark.
    painter.setPen(tracePen);
}

bool WinFFT_Plotter::gatherSpectrum(int t, bool bars, QVector<QPointF> *points, QVector<QRectF> *rects,
                                    CursorMark *marks, int *markCount)
{
    GcfgDataFFT *model = GcfgDataFFT::instance();
    const int w = width();
    const int h = height();
    *markCount = 0;
    // Emptied before the early returns, so a trace that draws nothing here compares as empty and
    // its former lines are noticed as a change.
    points->clear();
    rects->clear();
    model->setHasNegativeValue(t, false);
    const GcfgDataFFT::FFTWindowSetting &setting = model->getFFTSetting(t);
    if (setting.graphicsNum != index || !setting.isVisible)
        return false;
    const QPair<unsigned, unsigned> scope = model->getScope();
    const int n = model->getDataCount(t);
    const float fullScale = model->getMaxAmplitude(t);
    // An empty scope would divide by zero in pointX() and a zero full scale in the amplitude
    // mapping; no data would do so in the bar width.
    if (scope.second == scope.first || n <= 0 || fullScale == 0.0f)
        return false;

    const int yStyle = model->getYStyle();
    // Serves both as the y of the axis and as the height of the full scale. With h = 300 and a
    // centred axis, full scale reaches y = 0 and minus half of it y = 225.
    const int baseline = model->isXAxisBottom(t) ? h : h / 2;
    const float step = model->getFreqStep(t);
    const float start = model->getStartFreq(t);
    // A third of the room per line, in whole pixels, is half a bar. A width of 600 with 50 lines
    // gives 4, so bars 8 wide; with 400 lines it gives 0 and the bars become single upright lines.
    const int barHalf = bars ? (w / n) / 3 : 0;

    bool c1Here = false;
    bool c2Here = false;
    if (model->getCursorOnoff()) {
        // A cursor's position is an index into the trace's data, so its frequency follows from
        // step and start. It is written before the loop, which reads it back to place the mark.
        if (model->isC1Valid() && model->getC1Trace() == t) {
            model->setC1Freq(float(model->getC1Pos()) * step + start);
            c1Here = true;
        }
        if (model->isC2Valid() && model->getC2Trace() == t) {
            model->setC2Freq(float(model->getC2Pos()) * step + start);
            c2Here = true;
        }
    }

    const GcfgDataFFT::FFTSpectrumLine *data = model->getFFTData(t);
    const float lastAsFloat = float(scope.second);
    // Written in place into room for every point: the lists keep their room
    // from frame to frame.
    points->resize(2 * n);
    if (bars)
        rects->resize(n);
    QPointF *pointAt = points->data();
    QRectF *rectAt = bars ? rects->data() : nullptr;
    bool previousDrawn = false;
    QPointF previous;
    for (int k = 0; k < n; ++k) {
        const double v = data[k].amplitude;
        const float hk = float(mapAmplitudeInStyle(yStyle, v, baseline, fullScale));
        const float y = float(baseline) - hk;
        float x = pointX(quint32(data[k].lineIndex), step, start, scope.first, scope.second, plotWidth);
        // A bar exactly on the right edge would fall just outside the widget, so it is pulled in
        // by one pixel.
        if (bars && x == float(w))
            x = float(w - 1);
        if (v < 0 && x >= 0.0f && x <= float(w))
            model->setHasNegativeValue(t, true);
        // A value that is no number has no place on the plot.
        if (!std::isfinite(hk) || !std::isfinite(x)) {
            // Breaks the line, so that the points on both sides of the gap are not joined across
            // it.
            previousDrawn = false;
            continue;
        }
        const QPointF point(x, y);
        // A bar of no width is its outline alone: one vertical line, the
        // same pixels at a fraction of the cost of a rectangle. A bar lower
        // than a pixel stays a rectangle, whose outline may draw nothing.
        if (bars && (barHalf > 0 || std::fabs(hk) < 1.0f)) {
            *rectAt++ = QRectF(x - barHalf, y, 2 * barHalf, hk);
        } else if (bars) {
            *pointAt++ = QPointF(x, std::min(y, y + hk));
            *pointAt++ = QPointF(x, std::max(y, y + hk));
        } else {
            // Inner points are stored twice: A, B, C become the pairs A-B and B-C. A point with a
            // gap on both sides draws no line.
            if (previousDrawn) {
                *pointAt++ = previous;
                *pointAt++ = point;
            }
            previous = point;
            previousDrawn = true;
        }
        // A cursor matches a single k, so two marks are enough room for the caller's array. A mark
        // whose frequency lies beyond the end of the scope is left out.
        if (c1Here && model->getC1Pos() == k && lastAsFloat >= model->getC1Freq())
            marks[(*markCount)++] = {true, x, y};
        if (c2Here && model->getC2Pos() == k && lastAsFloat >= model->getC2Freq())
            marks[(*markCount)++] = {false, x, y};
    }
    // Cuts the lists to what was written, since gaps, the first point and the split between bars
    // and upright lines leave some of the room unused.
    points->resize(int(pointAt - points->constData()));
    if (bars)
        rects->resize(int(rectAt - rects->constData()));
    return true;
}

void WinFFT_Plotter::drawSpectrum(QPainter &painter, bool bars, QRect *stray)
{
    GcfgDataFFT *model = GcfgDataFFT::instance();
    for (int t = 0; t < GcfgDataFFT::WindowCount; ++t) {
        CursorMark marks[2];
        int markCount = 0;
        const bool drawn = gatherSpectrum(t, bars, &scratchPoints, &scratchRects, marks, &markCount);
        // What differs from the spectra painted before must lie within the
        // repainted area.
        if (!addChange(t, stray))
            *stray = rect();
        // Swapped only after the comparison, which needs the former lists. The new ones are now
        // kept as painted, and their old room serves the next gathering.
        linePoints[t].swap(scratchPoints);
        barRects[t].swap(scratchRects);
        if (!drawn) {
            const GcfgDataFFT::FFTWindowSetting &setting = model->getFFTSetting(t);
            // A trace that belongs to another plot or is hidden is passed over silently; the
            // messages below are for traces that should have appeared here.
            if (setting.graphicsNum != index || !setting.isVisible)
                continue;
            const QPair<unsigned, unsigned> scope = model->getScope();
            if (scope.second == scope.first)
                qDebug() << "X轴限定结束频率必须大于开始频率.";
            else if (model->getDataCount(t) > 0 && model->getMaxAmplitude(t) == 0.0f)
                qDebug() << "当前量程为0,不能绘制FFT频谱.";
            continue;
        }
        // Kept in the member because drawCursorMark() gives the painter this pen back after each
        // mark.
        tracePen = tracePens[t];
        painter.setPen(tracePen);
        // Drawn before the bars and lines, so the trace lies over its marks.
        for (int mark = 0; mark < markCount; ++mark)
            drawCursorMark(painter, marks[mark].plus, marks[mark].x, marks[mark].y);
        const QVector<QRectF> &rects = barRects[t];
        if (!rects.isEmpty()) {
            painter.setBrush(traceColor(t));
            painter.drawRects(rects.constData(), rects.size());
            // Taken off again so that what is drawn next is not filled with the trace's colour.
            painter.setBrush(Qt::NoBrush);
        }
        CosmeticLines::draw(painter, linePoints[t].constData(), linePoints[t].size() / 2);
    }
}

bool WinFFT_Plotter::refreshTraceInfo(int trace, const GcfgDataFFT &model)
{
    const GcfgDataFFT::FFTWindowSetting setting = model.getFFTSetting(trace);
    TraceInfoTexts &texts = traceInfo[trace];
    const float fullScale = model.getMaxAmplitude(trace);
    const int yStyle = model.getYStyle();
    const bool bottom = model.isXAxisBottom(trace);
    const bool negative = model.hasNegativeValue(trace);
    const int resolution = currentResolution();
    const int motorMode = currentMotorMode();
    // Element units are fixed by the source; only the motor's come from the settings.
    const bool sameSource = texts.objectIndex == setting.objectIndex && texts.motorMode == motorMode;
    const bool motorSource = setting.objectIndex >= GcfgDataFFT::TorqueObject;
    // For other than motor sources the known unit is reused without asking the model; a motor's
    // unit is fetched each time, as it may change with the settings.
    const QString unit = sameSource && !motorSource ? texts.unit : model.getUnit(trace);
    if (sameSource && texts.unit == unit && texts.fullScale == fullScale && texts.yStyle == yStyle
        && texts.bottom == bottom && texts.negative == negative && texts.resolution == resolution
        && texts.tabInfo == setting.tabInfo)
        return false;

    texts.objectIndex = setting.objectIndex;
    texts.fullScale = fullScale;
    texts.yStyle = yStyle;
    texts.bottom = bottom;
    texts.negative = negative;
    texts.resolution = resolution;
    texts.motorMode = motorMode;
    texts.tabInfo = setting.tabInfo;
    texts.unit = unit;

    const QString log = yStyle == GcfgDataFFT::YLogarithmic ? QString::fromLatin1(LogMark) : QString();
    const QString up = formatDisplayValueWithDecimals(fullScale, FullScaleDecimals);
    const QString name = GcfgDataFFT::objectName(setting.objectIndex);
    const QString blank = QStringLiteral(" ");
    QString top = setting.tabInfo + blank + name + blank + up + blank + unit + log;
    if (negative)
        top += QLatin1String(NegativeMark);
    texts.top.setText(top);
    // The value at the lower end of the ordinate: the negated full scale for a centred axis, 0 for
    // a linear one at the bottom, and six decades below full scale for a logarithmic one, so 1000
    // gives 0.001.
    QString low;
    if (!bottom)
        low = QLatin1Char('-') + up;
    else if (yStyle == GcfgDataFFT::YLogarithmic)
        low = formatDisplayValueWithDecimals(
            std::pow(10.0, double(float(std::log10(double(fullScale))) - float(LogDecades))), FullScaleDecimals);
    else
        low = QStringLiteral("0");
    texts.low.setText(setting.tabInfo + blank + name + blank + low + blank + unit + log);
    return true;
}

void WinFFT_Plotter::drawTraceInfo(QPainter &painter)
{
    const GcfgDataFFT *model = GcfgDataFFT::instance();
    const int w = width();
    const int h = height();
    // Leaves the topmost line to the frequency labels when they are shown.
    const int firstLine = model->getDisplaySetting().isScaleOn == ScaleValuesHidden ? 0 : 1;
    const bool whole = paintArea == rect();
    bool changed = false;
    for (int t = 0; t < GcfgDataFFT::WindowCount; ++t) {
        const GcfgDataFFT::FFTWindowSetting &setting = model->getFFTSetting(t);
        // The call stands before the ||, so every shown trace is refreshed even after one has
        // changed. This runs ahead of the test of the area below, or a changed text outside the
        // repainted part would go unnoticed.
        if (setting.graphicsNum == index && setting.isVisible)
            changed = refreshTraceInfo(t, *model) || changed;
    }
    // Texts that changed after the refresh that asked for a part: all follows.
    if (changed && !whole)
        update();
    if (!reaches(traceInfoArea))
        return;
    // The painter starts in the widget's font, the traces' font: it is set
    // anew only after another, and then as the widget's own, which the
    // painter takes without resolving it (that would allocate).
    if (font() != checkedWidgetFont) {
        // Comparing fonts as texts builds strings, so it is done only when the widget's font is
        // another than at the last check.
        checkedWidgetFont = font();
        widgetFontIsInfoFont = checkedWidgetFont.toString() == infoFont.toString()
                            && checkedWidgetFont.styleStrategy() == infoFont.styleStrategy();
    }
    if (!widgetFontIsInfoFont)
        painter.setFont(infoFont);
    else if (painter.font() != checkedWidgetFont)
        painter.setFont(checkedWidgetFont);
    // Puts y = 0 at the middle of the widget, which the baselines below count from.
    painter.setWindow(0, -(h / 2), w, h);
    QRect area;
    int c = 0;
    for (int t = 0; t < GcfgDataFFT::WindowCount; ++t) {
        const GcfgDataFFT::FFTWindowSetting &setting = model->getFFTSetting(t);
        if (setting.graphicsNum != index || !setting.isVisible)
            continue;
        tracePen = tracePens[t];
        painter.setPen(tracePen);
        // Lower lines stack upwards and upper ones downwards, counted by shown traces so that
        // hidden ones leave no gap. With h = 300 the first lower line is at 140, pixel 290, and
        // the first upper one below the labels at 13 - 150 + 16 = -121, pixel 29.
        const qreal lowBaseline = h / 2 - InfoBottomGap - InfoLineSpacing * c;
        const qreal topBaseline = LabelBaseline - h / 2 + InfoLineSpacing * (firstLine + c);
        TraceInfoTexts &texts = traceInfo[t];
        texts.low.draw(&painter, InfoLeft, int(lowBaseline));
        texts.top.draw(&painter, InfoLeft, int(topBaseline));
        if (whole) {
            area |= texts.low.area(&painter, InfoLeft, int(lowBaseline));
            area |= texts.top.area(&painter, InfoLeft, int(topBaseline));
        }
        ++c;
    }
    painter.setWindow(0, 0, w, h);
    if (whole)
        traceInfoArea = area;
}
