/*
 * Draws one trend screen: a grid backdrop, the traces of the trends in its mask, scale labels and,
 * on the last screen, cursor readouts and the time axis. A new frame enters through refreshFrame,
 * which gathers the traces' pixel runs and asks for a repaint of just the rows they touch, or of
 * the whole screen when something besides the traces changed. paintEvent then draws and remembers
 * the painted look, the traces' rows and the labels' areas, on which the next refreshFrame and
 * partial painting rely. The last screen also writes the cursor readings back to the model.
 */
#include "WinTrend_Plotter.h"

#include "GPowerAnalyzer.h"
#include "GcfgDataTrend.h"
#include "GpckDataBasicItem.h"
#include "PlotGrid.h"
#include "widget/OpaquePainting.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "ValueFormat.h"

#include <QDateTime>
#include <QDebug>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

const QColor GridColor(80, 80, 80, 200);
constexpr int LimitMargin = 4;
constexpr double FlatScale = 1e-6;
constexpr int TickHalfLength = 5;
constexpr int MarkerHalfSize = 5;
constexpr int GridRows = PlotGrid::Rows;
constexpr int GridColumns = GcfgDataTrend::DivisionsPerScreen;
// Times the seconds per division, this is the time in milliseconds that one screen width spans.
constexpr double MillisecondsPerScreenSecond = 1000.0 * GcfgDataTrend::DivisionsPerScreen;
// Coordinates are kept within this band before they become integers: far
// outside any widget, so clipping gives the same picture.
constexpr double CoordinateBand = 1.0e6;
constexpr int WaitingTimePerDiv = 30;
constexpr double ScaleColumnWidth = 450.0;
constexpr double ReadoutWidth = 500.0;
constexpr double ScaleStartY = 15.0;
constexpr int FirstUserFunction = 93;
constexpr int PowerFactorItem = 14;
constexpr const char *LabelFont = "Helvetica [Cronyx]";
constexpr const char *PlotterFont = "Ubuntu";
constexpr const char *TimeFont = "Arial";
constexpr const char *DateFormat = "yyyy/MM/dd hh:mm:ss";
// Indexed by the trend's channel index: 0 gives "1" and 8 gives "ΣA". LastChannel must stay within
// these entries, since scaleName checks against it and not against the array.
const char *const ChannelSuffixes[] = {"1", "2", "3", "4", "5", "6", "7", "8", "ΣA", "ΣB", "ΣC"};

// Converting a double outside the int range is undefined in C++, so the value is clamped first. A
// NaN has to be filtered out before the call, as the trace code does for y with isfinite.
int toPixel(double coordinate)
{
    return int(qBound(-CoordinateBand, coordinate, CoordinateBand));
}

QPen solidPen(const QColor &color, double width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Three sizes by a ratio: the middle band around 1, the band below, and the rest.
int sizeByRatio(double ratio, int nearOne, int below, int other)
{
    if (ratio > 0.8 && ratio < 1.2)
        return nearOne;
    if (ratio > 0.5 && ratio < 0.8)
        return below;
    return other;
}

// The value mapping of one trend: U lies LimitMargin below the top, L as far
// above the bottom; a flat scale puts everything at mid height.
struct VerticalScale
{
    // perPixel is computed from upper, so upper has to stay declared ahead of it: members
    // initialise in declaration order.
    double upper;
    double perPixel;
    double height;

    VerticalScale(const GcfgDataTrend &model, int trend, int plotHeight)
        : upper(model.trendScaleUpperLimit(trend)),
          perPixel((upper - model.trendScaleLowerLimit(trend)) / (plotHeight - 2.0 * LimitMargin)),
          height(plotHeight)
    {
    }

    // With limits 10 and -10 on a plot 208 pixels high, perPixel is 20 / 200 = 0.1, so 10 lands on
    // y 4, 0 on 104 and -10 on 204. Swapped limits give a negative step and turn the trace upside
    // down. A NaN limit yields NaN, as does a NaN value unless the scale is flat, so callers must
    // test the result.
    double y(double value) const
    {
        if (std::fabs(perPixel) < FlatScale)
            return height * 0.5;
        return (upper - value) / perPixel + LimitMargin;
    }
};

// A trace is drawn as filled pixel runs: a run of whole pixels covers the
// same pixels a one-pixel pen's line between them sets (a two-pixel pen's
// dot, the two by two pixels above and left of it), at a small part of the
// painter's cost of stroking it. Runs are cut to the screen, and a run wholly
// outside it is left out.
class PixelRuns
{
public:
    // Works on the caller's vector and empties it first, so the runs of one trend have to be used
    // before the next is gathered.
    PixelRuns(QVector<QRect> &runs, const QRect &screen) : m_runs(runs), m_screen(screen) { m_runs.clear(); }

    // The pixels from `from` to `to`, both included, in a row or a column.
    void addLine(const QPoint &from, const QPoint &to)
    {
        add(QRect(QPoint(qMin(from.x(), to.x()), qMin(from.y(), to.y())),
                  QPoint(qMax(from.x(), to.x()), qMax(from.y(), to.y()))));
    }
    void addDot(const QPoint &centre) { add(QRect(centre.x() - 1, centre.y() - 1, 2, 2)); }
    // Whether everything from column x on lies right of the screen.
    bool isBeyond(int x) const { return x > m_screen.right() + 1; }

private:
    void add(const QRect &run)
    {
        const QRect shown = run & m_screen;
        if (!shown.isEmpty())
            m_runs.append(shown);
    }

    QVector<QRect> &m_runs;
    const QRect m_screen;
};

// Gathers a step line one pixel column at a time: the vertical runs that fall
// into one column become one run, so a trend far denser than the screen
// costs no more than the screen is wide. In an opaque colour a pixel drawn
// twice looks as drawn once, so a horizontal run leaves out the end pixels
// that the column runs at its ends hold.
class StepLine
{
public:
    StepLine(PixelRuns &runs, bool opaque) : m_runs(runs), m_opaque(opaque) {}

    // Merges into the pending column when x repeats: rows 3 to 7 and then 5 to 12 at the same x
    // leave one run, 3 to 12. Rows between two separate pieces are filled as well. A new x writes
    // out the old column and starts the next.
    void vertical(int x, int y1, int y2)
    {
        if (m_pending && x == m_x) {
            m_top = qMin(m_top, qMin(y1, y2));
            m_bottom = qMax(m_bottom, qMax(y1, y2));
            return;
        }
        flush();
        m_pending = true;
        m_x = x;
        m_top = qMin(y1, y2);
        m_bottom = qMax(y1, y2);
    }

    // In an opaque colour, with column 10 pending over rows 15 to 20, a run from 10 to 14 on row
    // 20 writes column 10, then pixels 11 to 13, and leaves column 14 pending on row 20. A
    // translucent colour keeps both ends, since trimming them would change how often a pixel is
    // blended.
    void horizontal(int x1, int x2, int y)
    {
        // A sample narrower than a pixel column just adds its row to that column, so many of them
        // still give one run.
        if (x1 == x2) {
            vertical(x1, y, y);
            return;
        }
        int from = x1;
        int to = x2;
        if (m_opaque && x2 > x1) {
            // The column run begun here holds the last pixel; the pending
            // one, when it reaches this row, the first.
            to = x2 - 1;
            if (m_pending && m_x == x1 && m_top <= y && y <= m_bottom)
                from = x1 + 1;
        }
        flush();
        if (from <= to)
            m_runs.addLine(QPoint(from, y), QPoint(to, y));
        m_pending = true;
        m_x = x2;
        m_top = m_bottom = y;
    }

    // Has to follow the last piece, or the column still pending is never drawn.
    void finish() { flush(); }

private:
    void flush()
    {
        if (m_pending)
            m_runs.addLine(QPoint(m_x, m_top), QPoint(m_x, m_bottom));
        m_pending = false;
    }

    PixelRuns &m_runs;
    const bool m_opaque;
    bool m_pending = false;
    int m_x = 0;
    int m_top = 0;
    int m_bottom = 0;
};

bool sameValue(double a, double b)
{
    // NaN differs from itself under ==, so without the second test a NaN limit would make
    // unchanged labels look changed at each comparison.
    return a == b || (std::isnan(a) && std::isnan(b));
}

// A trace's pixel runs as a screen `plotWidth` wide draws them, cut to `screen`.
void gatherTraceRuns(QVector<QRect> &runs, const QRect &screen, const GcfgDataTrend &model, int trend,
                     double screenMs, const VerticalScale &scale, int plotWidth, bool opaque)
{
    const QVector<double> &values = model.trendValues(trend);
    const int count = values.size();
    const double w = plotWidth;
    // The trace ends at the right edge and grows to the left: 3000 ms of samples on a 10000 ms
    // screen 1000 pixels wide start at 1000 - 300 = 700. A span longer than the screen starts at
    // 0. screenMs must be above zero, which is checked on both ways into this function.
    const double start = w - qBound(0.0, model.trendSpan(trend) / screenMs * w, w);
    PixelRuns pixels(runs, screen);
    // A set style draws steps, each value held over its sample's duration; otherwise a dot marks
    // where the sample begins.
    if (model.trendStyle()) {
        StepLine line(pixels, opaque);
        double begin = start;
        bool previousDrawn = false;
        int previousY = 0;
        for (int j = 0; j < count; ++j) {
            const int x1 = toPixel(begin);
            // The samples run left to right: the rest lies right of the screen.
            if (pixels.isBeyond(x1))
                break;
            const double end = begin + w * model.trendTimeRatio(trend, j);
            const double y = scale.y(values.at(j));
            if (std::isfinite(y)) {
                const int yPixel = toPixel(y);
                // Joins the previous level to this one. After a value that is not finite there is
                // no level to join, so no upright bridges the break.
                if (previousDrawn)
                    line.vertical(x1, previousY, yPixel);
                line.horizontal(x1, toPixel(end), yPixel);
                previousY = yPixel;
            }
            previousDrawn = std::isfinite(y);
            begin = end;
        }
        line.finish();
    } else {
        double begin = start;
        for (int j = 0; j < count; ++j) {
            const int x = toPixel(begin);
            // A dot at x also covers column x - 1: on a screen 100 pixels wide, a dot at 100 still
            // shows in column 99, and 101 is the first position that shows nothing.
            if (pixels.isBeyond(x))
                break;
            const double y = scale.y(values.at(j));
            if (std::isfinite(y))
                pixels.addDot(QPoint(x, toPixel(y)));
            begin += w * model.trendTimeRatio(trend, j);
        }
    }
}

// The rows the runs cover, the whole width across.
QRect rowsOf(const QVector<QRect> &runs, int width)
{
    // A null rectangle leaves the other one unchanged in a union, so a trend with nothing on the
    // screen adds no rows.
    if (runs.isEmpty())
        return QRect();
    int top = runs.first().top();
    int bottom = runs.first().bottom();
    for (const QRect &run : runs) {
        top = qMin(top, run.top());
        bottom = qMax(bottom, run.bottom());
    }
    return QRect(0, top, width, bottom - top + 1);
}

} // namespace

static_assert(WinTrend_Plotter::TrendCount == GcfgDataTrend::TrendCount, "a screen keeps state for every trend");

WinTrend_Plotter::WinTrend_Plotter(QWidget *parent)
    : QWidget(parent)
    , m_scaleFont(QString::fromLatin1(LabelFont))
    , m_labelFont(QString::fromLatin1(LabelFont))
    , m_timeFont(QString::fromLatin1(TimeFont))
    , m_waitingFont(QString::fromLatin1(PlotterFont))
    , m_framePen(solidPen(Qt::darkGray, 2))
    , m_markerPen(solidPen(Qt::white, 2.0))
    , m_noPen(Qt::NoPen)
    , m_textPen(QColor(Qt::white))
    , m_timePen(QColor(Qt::gray))
{
    m_font.setFamily(QString::fromLatin1(PlotterFont));
    m_font.setPixelSize(13);
    m_labelFont.setPixelSize(13);
    m_labelFont.setWeight(QFont::Bold);
    for (int trend = 0; trend < TrendCount; ++trend)
        m_trendNames[std::size_t(trend)].setText(QStringLiteral("T%1").arg(trend + 1));
    m_timeStart.setText(QStringLiteral("00:00:00"));
    // Qt no longer clears the widget before a painting, so paintEvent has to cover the area
    // itself, which the backdrop does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    updateGridPen();
}

// Equal sources stand for equal label texts, so whatever scaleName and scaleTexts read has to be
// compared here.
bool WinTrend_Plotter::ScaleSource::operator==(const ScaleSource &other) const
{
    return item == other.item && channel == other.channel && order == other.order
        && sameValue(upper, other.upper) && sameValue(lower, other.lower) && automatic == other.automatic
        && valid == other.valid && resolution == other.resolution && name == other.name && unit == other.unit;
}

void WinTrend_Plotter::setTrendMask(int mask)
{
    m_trendMask = mask;
    update();
}

void WinTrend_Plotter::updateGridPen()
{
    const GcfgDataTrend *model = GcfgDataTrend::instance();
    const unsigned mode = model ? model->griddingMode() : unsigned(GcfgDataTrend::GriddingGrid);
    static const Qt::PenStyle Styles[] = {Qt::DotLine, Qt::SolidLine, Qt::DashLine, Qt::NoPen};
    // A mode outside the table falls back to a solid line; the unsigned type rules out a negative
    // index.
    m_gridPen = QPen(QBrush(GridColor), 1, mode < 4 ? Styles[mode] : Qt::SolidLine);
}

void WinTrend_Plotter::refresh()
{
    updateGridPen();
    update();
}

int WinTrend_Plotter::scaleFontPixelSize(int widgetWidth)
{
    return sizeByRatio(widgetWidth / TextReferenceWidth, 15, 13, 12);
}

int WinTrend_Plotter::waitingFontPixelSize(int widgetWidth)
{
    return sizeByRatio(widgetWidth / TextReferenceWidth, 20, 18, 17);
}

int WinTrend_Plotter::timeAxisFontPixelSize(int plotWidth, int plotHeight)
{
    const double area = double(plotWidth) * plotHeight
        / (GPowerAnalyzer::referencePlotWidth() * GPowerAnalyzer::referencePlotHeight());
    return sizeByRatio(area, 12, 11, 10);
}

QString WinTrend_Plotter::timeAxisSpanText(unsigned timePerDiv)
{
    constexpr quint64 SecondsPerDay = 86400;
    // Widened to 64 bits before the multiplication, so a long time per division does not overflow.
    // A span of 90061 s gives 1 day and a rest of 3661 s, shown as "1day 01:01:01".
    const quint64 span = quint64(timePerDiv) * GcfgDataTrend::DivisionsPerScreen;
    const quint64 days = span / SecondsPerDay;
    const quint64 rest = span % SecondsPerDay;
    const QString clock = QStringLiteral("%1:%2:%3")
                              .arg(rest / 3600, 2, 10, QLatin1Char('0'))
                              .arg(rest % 3600 / 60, 2, 10, QLatin1Char('0'))
                              .arg(rest % 60, 2, 10, QLatin1Char('0'));
    return days > 0 ? QStringLiteral("%1day %2").arg(days).arg(clock) : clock;
}

// offsetMs counts back from the right edge. With 1000 pixels for 10000 ms, a span of 3000 ms and
// samples 50 pixels wide, an offset of 1800 ms puts the target at 820. The samples end at 750, 800
// and 850, so sample 2 is taken and the marker goes to its end, 850. Callers must check found
// before they use the other fields.
WinTrend_Plotter::CursorSample WinTrend_Plotter::findCursorSample(const GcfgDataTrend &model, int trend,
                                                                  double offsetMs, int width)
{
    CursorSample sample;
    const double screenMs = double(model.timePerDiv()) * MillisecondsPerScreenSecond;
    const int count = model.trendValues(trend).size();
    if (screenMs <= 0.0 || count == 0)
        return sample;
    const double span = qBound(0.0, model.trendSpan(trend) / screenMs * width, double(width));
    const double start = width - span;
    const double cursor = offsetMs / screenMs * width;
    // The cursor lies left of the oldest sample shown. Written as a negation so that a NaN on
    // either side also ends here.
    if (!(span >= cursor))
        return sample;
    const double target = width - cursor;
    // After the test above, this is the case of a cursor right on the trace's left end, which
    // sample 0 stands for. The walk below tests the ends from sample 1 on.
    if (start >= target) {
        sample.found = true;
        sample.markerX = start;
    } else {
        double end = start + width * model.trendTimeRatio(trend, 0);
        for (int j = 1; j < count; ++j) {
            end += width * model.trendTimeRatio(trend, j);
            if (end >= target) {
                sample.found = true;
                sample.index = j;
                sample.markerX = end;
                break;
            }
        }
    }
    if (!sample.found)
        return sample;
    // The durations after the taken sample; sample 0 taken at its start counts its own.
    quint64 after = 0;
    for (int j = sample.index == 0 ? 0 : sample.index + 1; j < count; ++j)
        after += model.trendTimeValue(trend, j);
    // With four samples of 500 ms and a base time of 10000, sample 3 gives 10000 - 0 + 500 =
    // 10500, sample 1 gives 10000 - 1000 + 500 = 9500 and sample 0, counting its own duration,
    // 8500. The casts keep the subtraction signed.
    sample.timeMs = model.trendBaseTime(trend) - qint64(after) + qint64(model.trendTimeValue(trend, count - 1));
    return sample;
}

// Stores the value, unit and date of the sample under each cursor in the model. Without a sample
// just the valid flag is cleared and the older readings stay, so readers must check the flag. It
// reads the model's samples and not what was drawn, so the trend may belong to another screen.
void WinTrend_Plotter::storeCursorReadings(GcfgDataTrend &model, int width)
{
    if (!model.isCursorOn())
        return;
    const GpckDataBasicItem *items = GpckDataBasicItem::instance();
    for (int cursor = 0; cursor < 2; ++cursor) {
        const int trend = cursor == 0 ? model.cursorOneObject() : model.cursorTwoObject();
        const double offset = cursor == 0 ? model.cursorOneTimeFromRight() : model.cursorTwoTimeFromRight();
        const CursorSample sample = findCursorSample(model, trend, offset, width);
        if (!sample.found) {
            cursor == 0 ? model.setCursorOneValid(false) : model.setCursorTwoValid(false);
            continue;
        }
        const double value = model.trendValues(trend).at(sample.index);
        const QString unit = items->itemUnit(model.trendObjectIndex(trend));
        const QString date = QDateTime::fromMSecsSinceEpoch(sample.timeMs).toString(QString::fromLatin1(DateFormat));
        if (cursor == 0) {
            model.setCursorOneValue(value);
            model.setCursorOneUnit(unit);
            model.setCursorOneDateText(date);
            model.setCursorOneValid(true);
        } else {
            model.setCursorTwoValue(value);
            model.setCursorTwoUnit(unit);
            model.setCursorTwoDateText(date);
            model.setCursorTwoValid(true);
        }
    }
}

bool WinTrend_Plotter::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    OpaquePainting::keepAfterStyle(this, event);
    return handled;
}

// Equal looks let a painting be limited to the rows of the traces. Whatever else alters the
// picture has to be a field here, or be caught by scaleLimitsFollow or m_wholeNeeded.
bool WinTrend_Plotter::Look::operator==(const Look &other) const
{
    return size == other.size && mode == other.mode && scaling == other.scaling && info == other.info
        && cursor == other.cursor && last == other.last && waiting == other.waiting
        && timePerDiv == other.timePerDiv && mask == other.mask && sampled == other.sampled && colors == other.colors;
}

WinTrend_Plotter::Look WinTrend_Plotter::currentLook(GcfgDataTrend &model) const
{
    Look look;
    look.size = size();
    look.mode = model.griddingMode();
    look.scaling = model.isScalingOn();
    look.info = model.isTrendInfoOn();
    look.cursor = model.isCursorOn();
    look.last = m_index == model.trendScreens() - 1;
    look.waiting = showsWaitingText(model);
    look.timePerDiv = model.timePerDiv();
    look.mask = m_trendMask;
    for (int trend = 0; trend < TrendCount; ++trend) {
        // Trends of other screens keep their default entries, so a new colour there does not force
        // a whole painting here.
        if (!((m_trendMask >> trend) & 1))
            continue;
        look.colors[std::size_t(trend)] = model.trendColor(trend).rgba();
        // The first sample of a trend brings in its name label and can end the waiting text, both
        // of which may lie outside the trace's rows.
        if (!model.trendValues(trend).isEmpty())
            look.sampled |= 1 << trend;
    }
    return look;
}

// Answers false when a label no longer shows the model's limits or scale mode, before anything is
// painted. With scaling off there are no labels to fall behind.
bool WinTrend_Plotter::scaleLimitsFollow(const GcfgDataTrend &model) const
{
    if (!model.isScalingOn())
        return true;
    // Names, units and placeholders that change with a frame show at the
    // painting, which then asks for the whole screen.
    for (int trend = 0; trend < TrendCount; ++trend) {
        const ScaleLabels &labels = m_scaleLabels[std::size_t(trend)];
        if (((m_trendMask >> trend) & 1)
            && (!labels.made || !sameValue(labels.source.upper, model.trendScaleUpperLimit(trend))
                || !sameValue(labels.source.lower, model.trendScaleLowerLimit(trend))
                || labels.source.automatic != (model.trendScaleMode(trend) == GcfgDataTrend::ScaleAuto)))
            return false;
    }
    return true;
}

// Repaints the rows where the traces were and where they will be: traces last on rows 40 to 90 and
// now on 60 to 120 give rows 40 to 120. Without the old rows, the previous trace would stay
// visible there.
void WinTrend_Plotter::refreshFrame()
{
    GcfgDataTrend *model = GcfgDataTrend::instance();
    // The cursors' marks and readouts, the waiting text and every text or
    // line beside the traces: a change of them, or one that came without a
    // painting, repaints the whole screen.
    if (!model || !m_lookPainted || !isVisible() || model->isCursorOn() || !(currentLook(*model) == m_paintedLook)
        || !scaleLimitsFollow(*model)) {
        update();
        return;
    }
    const double screenMs = double(model->timePerDiv()) * MillisecondsPerScreenSecond;
    QRect rows = m_shownRows;
    if (screenMs > 0.0) {
        for (int trend = 0; trend < GcfgDataTrend::TrendCount; ++trend) {
            if (!((m_trendMask >> trend) & 1) || model->trendValues(trend).isEmpty())
                continue;
            // m_plotWidth and m_plotHeight date from the last painting; the look compared above
            // includes the size, so they still fit. m_runs is scratch space that drawTrace fills
            // again.
            const VerticalScale scale(*model, trend, m_plotHeight);
            gatherTraceRuns(m_runs, rect(), *model, trend, screenMs, scale, m_plotWidth,
                            pensOf(*model, trend).color.alpha() == 255);
            rows |= rowsOf(m_runs, width());
        }
    }
    // No trace before or now: the screen is painted whole, as every frame was.
    update(rows.isEmpty() ? rect() : rows & rect());
    // Tells paintEvent that the area was chosen from the data of this moment, which may have moved
    // on by the time it paints.
    m_refreshPending = true;
}

bool WinTrend_Plotter::reaches(const QRect &area) const
{
    // A whole painting reaches everything, even areas still empty because they were not measured
    // yet. A partial one skips the texts it does not touch.
    return m_paintArea == rect() || m_paintArea.intersects(area);
}

void WinTrend_Plotter::paintEvent(QPaintEvent *event)
{
    m_leftMargin = m_rightMargin = 0;
    // Set before the fonts and the backdrop, which both read the plot size.
    m_plotWidth = width() - m_leftMargin - m_rightMargin;
    m_plotHeight = height();
    updateFonts();
    QPainter &painter = m_painter;
    // The painter is a member, so each way out of this method has to end it before the next begin.
    painter.begin(this);
    GcfgDataTrend *model = GcfgDataTrend::instance();
    const unsigned mode = model ? model->griddingMode() : unsigned(GcfgDataTrend::GriddingGrid);
    m_backdrop.draw(painter, size(), mode, [this, mode](QPainter &backdrop) {
        backdrop.fillRect(rect(), Qt::black);
        drawGrid(backdrop, mode);
    });
    if (!model) {
        painter.end();
        m_lookPainted = false;
        return;
    }
    // A part of the screen repainted for the traces alone is that of a
    // whole painting: what lies beside them is drawn as it was.
    const bool whole = event->rect() == rect();
    const bool asked = m_refreshPending;
    m_refreshPending = false;
    const Look look = currentLook(*model);
    const bool sameLook = m_lookPainted && look == m_paintedLook;
    // With a changed look the texts are laid out and measured for the whole screen, although the
    // painter still clips to the event's region. If a refresh asked for this painting, the update
    // at the end brings in the rest.
    m_paintArea = sameLook ? event->rect() : rect();
    m_paintedLook = look;
    m_lookPainted = true;
    // Reset ahead of the drawing calls: the text methods set the flag, and drawTrace collects the
    // rows.
    m_wholeNeeded = false;
    m_drawnRows = QRect();
    drawTraces(painter, *model);
    m_shownRows = m_drawnRows;
    drawScaleLabels(painter, *model);
    drawWaitingText(painter, *model);
    if (m_index == model->trendScreens() - 1) {
        // The readouts come from the samples under the cursors, whichever
        // screen draws their trends and in whatever order screens repaint.
        storeCursorReadings(*model, m_plotWidth);
        drawCursorInfo(painter, *model);
        drawTimeAxis(painter, *model);
    }
    painter.end();
    // The traces or texts changed again, or beside what was repainted,
    // after the refresh that asked for this painting: the rest follows,
    // once (a screen partly hidden by its parent is never painted whole).
    const QRect area = event->rect();
    const bool rowsInside = m_drawnRows.isEmpty()
        || (area.top() <= m_drawnRows.top() && area.bottom() >= m_drawnRows.bottom());
    // Limited to paintings that refreshFrame asked for. A plain update() does not set
    // m_refreshPending, so the follow-up does not by itself lead to another one.
    if (asked && !whole && (!sameLook || m_wholeNeeded || !rowsInside))
        update();
}

void WinTrend_Plotter::updateFonts()
{
    const int scaleSize = scaleFontPixelSize(width());
    if (m_scaleFont.pixelSize() != scaleSize)
        m_scaleFont.setPixelSize(scaleSize);
    const int timeSize = timeAxisFontPixelSize(m_plotWidth, m_plotHeight);
    if (m_timeFont.pixelSize() != timeSize)
        m_timeFont.setPixelSize(timeSize);
    const int waitingSize = waitingFontPixelSize(width());
    if (m_waitingFont.pixelSize() != waitingSize)
        m_waitingFont.setPixelSize(waitingSize);
}

void WinTrend_Plotter::useFont(QPainter &painter, const QFont &font)
{
    if (painter.font() != font)
        painter.setFont(font);
}

// Rebuilt when the trend's colour changes; a QColor not yet set is invalid, which covers the first
// use. drawTrendLabel reads the stored pens directly, so this has to have run for the trend before
// it.
const WinTrend_Plotter::TrendPens &WinTrend_Plotter::pensOf(const GcfgDataTrend &model, int trend)
{
    TrendPens &pens = m_trendPens[std::size_t(trend)];
    const QColor color = model.trendColor(trend);
    if (pens.color != color || !pens.color.isValid()) {
        pens.color = color;
        pens.run = QBrush(color);
        pens.scale = solidPen(color, 1.0);
        pens.label = QPen(QBrush(color), 0, Qt::SolidLine);
    }
    return pens;
}

void WinTrend_Plotter::drawGrid(QPainter &painter, unsigned mode)
{
    updateGridPen();
    const int w = m_plotWidth;
    const int h = m_plotHeight;
    painter.setPen(m_gridPen);
    if (mode == GcfgDataTrend::GriddingScale) {
        painter.drawLine(0, h / 2, w, h / 2);
        painter.drawLine(w / 2, 0, w / 2, h);
        for (int k = 1; k < GridRows; ++k) {
            const int y = h * k / GridRows;
            painter.drawLine(w / 2 - TickHalfLength, y, w / 2 + TickHalfLength, y);
        }
        for (int k = 1; k < GridColumns; ++k) {
            const int x = w * k / GridColumns;
            painter.drawLine(x, h / 2 - TickHalfLength, x, h / 2 + TickHalfLength);
        }
    } else if (mode != GcfgDataTrend::GriddingNone) {
        for (int k = 1; k < GridRows; ++k)
            painter.drawLine(QPointF(0, double(k) * h / GridRows), QPointF(w, double(k) * h / GridRows));
        for (int k = 1; k < GridColumns; ++k)
            painter.drawLine(QPointF(double(k) * w / GridColumns, 0), QPointF(double(k) * w / GridColumns, h));
    }
    painter.setPen(m_framePen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, w, h);
}

void WinTrend_Plotter::drawTraces(QPainter &painter, GcfgDataTrend &model)
{
    const double screenMs = double(model.timePerDiv()) * MillisecondsPerScreenSecond;
    // The traces are placed by dividing by screenMs, so zero ends here. The message appears once
    // and not at each painting.
    if (screenMs <= 0.0) {
        if (!m_zeroTimeLogged)
            qDebug() << "trend screen" << m_index << "has no time per division; no traces drawn";
        m_zeroTimeLogged = true;
        return;
    }
    // Every drawing sets the pen and font it needs, so no painter state is
    // saved around a trace.
    for (int trend = 0; trend < GcfgDataTrend::TrendCount; ++trend) {
        if ((m_trendMask >> trend) & 1)
            drawTrace(painter, model, trend, screenMs);
    }
}

void WinTrend_Plotter::drawTrace(QPainter &painter, GcfgDataTrend &model, int trend, double screenMs)
{
    const VerticalScale scale(model, trend, m_plotHeight);
    const TrendPens &pens = pensOf(model, trend);
    const QVector<double> &values = model.trendValues(trend);
    const int count = values.size();
    if (count == 0) {
        // A trend without samples cannot carry a cursor, so a reading still marked valid from
        // earlier samples is withdrawn.
        if (model.isCursorOn()) {
            if (model.cursorOneObject() == trend)
                model.setCursorOneValid(false);
            if (model.cursorTwoObject() == trend)
                model.setCursorTwoValid(false);
        }
        return;
    }
    gatherTraceRuns(m_runs, rect(), model, trend, screenMs, scale, m_plotWidth, pens.color.alpha() == 255);
    m_drawnRows |= rowsOf(m_runs, width());
    // With a pen, drawRects would add an outline around the runs; without one, exactly their own
    // pixels are filled.
    painter.setPen(m_noPen);
    painter.setBrush(pens.run);
    painter.drawRects(m_runs.constData(), m_runs.size());
    if (model.isTrendInfoOn())
        drawTrendLabel(painter, trend);
    if (!model.isCursorOn())
        return;
    // Both cursors may sit on this trend, so each is tested by itself. The first is drawn as + and
    // the second as x, the signs drawCursorInfo puts in front of their readings.
    for (int cursor = 0; cursor < 2; ++cursor) {
        if ((cursor == 0 ? model.cursorOneObject() : model.cursorTwoObject()) != trend)
            continue;
        const double offset = cursor == 0 ? model.cursorOneTimeFromRight() : model.cursorTwoTimeFromRight();
        const CursorSample sample = findCursorSample(model, trend, offset, m_plotWidth);
        if (!sample.found)
            continue;
        const double y = scale.y(values.at(sample.index));
        if (!std::isfinite(y))
            continue;
        const int x = toPixel(sample.markerX);
        const int yPixel = toPixel(y);
        painter.setPen(m_markerPen);
        if (cursor == 0) {
            painter.drawLine(x - MarkerHalfSize, yPixel, x + MarkerHalfSize, yPixel);
            painter.drawLine(x, yPixel - MarkerHalfSize, x, yPixel + MarkerHalfSize);
        } else {
            painter.drawLine(x - MarkerHalfSize, yPixel - MarkerHalfSize, x + MarkerHalfSize, yPixel + MarkerHalfSize);
            painter.drawLine(x - MarkerHalfSize, yPixel + MarkerHalfSize, x + MarkerHalfSize, yPixel - MarkerHalfSize);
        }
    }
}

void WinTrend_Plotter::drawTrendLabel(QPainter &painter, int trend)
{
    QRect &area = m_trendLabelAreas[std::size_t(trend)];
    if (!reaches(area))
        return;
    useFont(painter, m_labelFont);
    painter.setPen(m_trendPens[std::size_t(trend)].label);
    KeptText &text = m_trendNames[std::size_t(trend)];
    const int textWidth = text.advance(&painter);
    const int textHeight = painter.fontMetrics().height();
    const int w = m_plotWidth;
    const int h = m_plotHeight;
    // Trends pair up in columns a tenth of the width wide. On a plot 1000 by 600, T1 starts at x
    // 205 just below the middle, T2 ends at 295 and a sixth of the height further up, and T3
    // starts at 305. Multiplying before dividing keeps the integer rounding small.
    const int half = trend / 2;
    const int x = trend % 2 == 0 ? w * (half + 2) / 10 + 5 : w * (half + 3) / 10 - 5 - textWidth;
    const int baseline = trend % 2 == 0 ? h * 3 / 6 + 5 + textHeight : h * 2 / 6 + 5 + textHeight;
    text.draw(&painter, x, baseline);
    // A partial painting leaves the area alone: the look, and with it the position, is the same as
    // when it was measured.
    if (m_paintArea == rect())
        area = text.area(&painter, x, baseline);
}

// Puts the channel and the order into the item's name. For T1, a name such as "Uh(*)" with channel
// index 2 and order 5 becomes "T1  Uh3(5)"; order 0 would read "(DC)". Names containing "None"
// stay as they are, and items from FirstUserFunction on get no channel.
QString WinTrend_Plotter::scaleName(const ScaleSource &source, int trend)
{
    const int item = source.item;
    QString name = source.name;
    const bool none = name.contains(QLatin1String("None"));
    QString suffix;
    const int channel = source.channel;
    if (item < FirstUserFunction && !none && channel >= 0 && channel <= GcfgDataTrend::LastChannel)
        suffix = QString::fromUtf8(ChannelSuffixes[channel]);
    if (name.endsWith(QLatin1String("(*)")) && !none) {
        const int order = source.order;
        const QString orderText = order == GcfgDataTrend::TotalOrder ? QStringLiteral("Total")
                                  : order == 0                       ? QStringLiteral("DC")
                                                                     : QString::number(order);
        name.chop(3);
        name += suffix + QLatin1Char('(') + orderText + QLatin1Char(')');
    } else if (!none) {
        name += suffix;
    }
    return QStringLiteral("T%1  ").arg(trend + 1) + name;
}

// Placeholders replace both ends even if one limit is usable, so the two texts stay a matching
// pair. They change the text alone; the trace is still scaled by the model's limits.
void WinTrend_Plotter::scaleTexts(const ScaleSource &source, QString *upper, QString *lower)
{
    const int item = source.item;
    const double u = source.upper;
    const double l = source.lower;
    const bool automatic = source.automatic;
    const bool angle = isPhaseAngleItem(item);
    if (!std::isfinite(u) || !std::isfinite(l) || !source.valid) {
        if (angle) {
            *lower = QStringLiteral("-1.00");
            *upper = QStringLiteral("1.00");
        } else if (item == GcfgDataTrend::FunctionTime) {
            *lower = QStringLiteral("0.000");
            *upper = QStringLiteral("1.000");
        } else {
            *lower = QStringLiteral("-1.000");
            *upper = QStringLiteral("1.000");
        }
    } else if (item == PowerFactorItem) {
        if (std::fabs(l) > 1.0 || (std::fabs(u) > 1.0 && automatic)) {
            *lower = QStringLiteral("-1.000");
            *upper = QStringLiteral("1.000");
        } else {
            *lower = formatFixedByResolution(l);
            *upper = formatFixedByResolution(u);
        }
    } else if (angle) {
        if ((std::fabs(l) > 360.0 || std::fabs(u) > 360.0) && automatic) {
            *lower = QStringLiteral("-1.00");
            *upper = QStringLiteral("1.00");
        } else {
            *lower = formatFixedMaxSixDecimals(l, 2);
            *upper = formatFixedMaxSixDecimals(u, 2);
        }
    } else {
        *lower = formatWithSiPrefix(4, l);
        *upper = formatWithSiPrefix(4, u);
    }
}

// Copies what the label texts depend on, so that comparing two sources decides whether the texts
// are made again. The resolution is carried along so that a change of it renews them too.
WinTrend_Plotter::ScaleSource WinTrend_Plotter::scaleSourceOf(const GcfgDataTrend &model, int trend, int resolution)
{
    ScaleSource source;
    source.item = model.trendObjectIndex(trend);
    source.name = GpckDataBasicItem::instance()->itemDisplayName(source.item);
    source.unit = GpckDataBasicItem::instance()->itemUnit(source.item);
    source.channel = model.trendChannelIndex(trend);
    source.order = model.trendOrderNum(trend);
    source.upper = model.trendScaleUpperLimit(trend);
    source.lower = model.trendScaleLowerLimit(trend);
    source.automatic = model.trendScaleMode(trend) == GcfgDataTrend::ScaleAuto;
    // Only an automatic scale shows placeholders for a value the numeric
    // display has not got.
    source.valid = !source.automatic || model.isItemValueValid(trend);
    source.resolution = resolution;
    return source;
}

void WinTrend_Plotter::drawScaleLabels(QPainter &painter, GcfgDataTrend &model)
{
    if (!model.isScalingOn())
        return;
    const bool whole = m_paintArea == rect();
    // Laid out by the font's height, measured by the painter at a whole
    // painting: a part of the screen beside every label sets no font.
    if (whole || m_scaleLineHeight <= 0) {
        useFont(painter, m_scaleFont);
        m_scaleLineHeight = painter.fontMetrics().height();
    }
    const double ratio = width() / TextReferenceWidth;
    const int h = m_scaleLineHeight;
    const bool last = m_index == model.trendScreens() - 1;
    // The last screen keeps one line free at the bottom for the time axis.
    const int bottom = last ? m_plotHeight - h : m_plotHeight;
    const int resolution = displayResolution();
    double x = 10.0 * ratio;
    double y = ScaleStartY;
    for (int trend = 0; trend < GcfgDataTrend::TrendCount; ++trend) {
        if (!((m_trendMask >> trend) & 1))
            continue;
        // Formatted again only when what they show changes: a steady frame
        // formats and lays out nothing.
        ScaleLabels &labels = m_scaleLabels[std::size_t(trend)];
        ScaleSource source = scaleSourceOf(model, trend, resolution);
        if (!labels.made || !(labels.source == source)) {
            const QString name = scaleName(source, trend) + QStringLiteral("  ");
            QString upper;
            QString lower;
            scaleTexts(source, &upper, &lower);
            labels.upper.setText(name + upper + source.unit);
            labels.lower.setText(name + lower + source.unit);
            labels.source = std::move(source);
            labels.made = true;
            // The new text may reach outside the area being painted, so a whole painting has to
            // follow.
            m_wholeNeeded = true;
        }
        const int upperBaseline = int(y);
        // The lower labels mirror the upper ones from the bottom. With h 16, ratio 1 and bottom
        // 400, the first pair has the baselines 15 and 393, the second 31 and 377. After twelve
        // pairs y is 207, past the middle, and the next column starts at x 460.
        const int lowerBaseline = int(bottom - y + h / 2);
        if (reaches(labels.upperArea) || reaches(labels.lowerArea)) {
            useFont(painter, m_scaleFont);
            painter.setPen(pensOf(model, trend).scale);
            labels.upper.draw(&painter, int(x), upperBaseline);
            labels.lower.draw(&painter, int(x), lowerBaseline);
            if (whole) {
                labels.upperArea = labels.upper.area(&painter, int(x), upperBaseline);
                labels.lowerArea = labels.lower.area(&painter, int(x), lowerBaseline);
            }
        }
        y += h;
        if (y >= bottom / 2) {
            y = ScaleStartY;
            x += ScaleColumnWidth * ratio;
        }
    }
}

// The first trend in the mask with a nonzero object index decides alone; those after it are not
// looked at. Up to WaitingTimePerDiv the text is not shown at all.
bool WinTrend_Plotter::showsWaitingText(const GcfgDataTrend &model) const
{
    if (m_trendMask == 0 || model.timePerDiv() <= unsigned(WaitingTimePerDiv))
        return false;
    for (int trend = 0; trend < GcfgDataTrend::TrendCount; ++trend) {
        if (!((m_trendMask >> trend) & 1) || model.trendObjectIndex(trend) == 0)
            continue;
        return model.trendValues(trend).isEmpty();
    }
    return false;
}

void WinTrend_Plotter::drawWaitingText(QPainter &painter, GcfgDataTrend &model)
{
    if (!showsWaitingText(model))
        return;
    useFont(painter, m_waitingFont);
    painter.setPen(m_textPen);
    painter.drawText(int(10 * width() / TextReferenceWidth), height() / 2, tr("Waiting for the first data..."));
}

void WinTrend_Plotter::drawCursorInfo(QPainter &painter, GcfgDataTrend &model)
{
    if (!model.isCursorOn())
        return;
    const int digits = displayResolution();
    const QString dashes = QString::fromLatin1(GcfgDataTrend::NoValueText);
    // Cuts the number to the display's digits: with 5 digits, 12.345678 is first written as
    // "12.34568" and then shown as "12.345s".
    const auto timeText = [digits](double seconds) {
        return QString::number(seconds, 'f', digits).left(digits + 1) + QLatin1Char('s');
    };
    const double one = model.cursorOneValue();
    const double two = model.cursorTwoValue();
    QString yOne = QStringLiteral("Y+:  ") + formatWithSiPrefix(digits, one) + model.cursorOneUnit();
    QString yTwo = QStringLiteral("Yx:  ") + formatWithSiPrefix(digits, two) + model.cursorTwoUnit();
    QString yDelta = QStringLiteral("ΔY:  ") + formatWithSiPrefix(digits, std::fabs(two - one))
        + (model.cursorOneUnit() == model.cursorTwoUnit() ? model.cursorOneUnit() : QString());
    QString xOne = QStringLiteral("X+:  ") + timeText(model.cursorOneTime());
    QString xTwo = QStringLiteral("Xx:  ") + timeText(model.cursorTwoTime());
    QString xDelta = QStringLiteral("ΔX:  ") + timeText(model.cursorDeltaTimeAbs());
    // A difference needs both cursors, so either one failing replaces the deltas too. The date
    // goes through the model because the lines below read it back from there.
    if (!model.checkCursorOneValid()) {
        yOne = QStringLiteral("Y+:  ") + dashes;
        yDelta = QStringLiteral("ΔY:  ") + dashes;
        xOne = QStringLiteral("X+:  ") + dashes;
        xDelta = QStringLiteral("ΔX:  ") + dashes;
        model.setCursorOneDateText(dashes);
    }
    if (!model.checkCursorTwoValid()) {
        yTwo = QStringLiteral("Yx:  ") + dashes;
        yDelta = QStringLiteral("ΔY:  ") + dashes;
        xTwo = QStringLiteral("Xx:  ") + dashes;
        xDelta = QStringLiteral("ΔX:  ") + dashes;
        model.setCursorTwoDateText(dashes);
    }
    const QString dateOne = QStringLiteral("D+:  ") + model.cursorOneDateText();
    const QString dateTwo = QStringLiteral("Dx:  ") + model.cursorTwoDateText();

    useFont(painter, m_font);
    painter.setPen(m_textPen);
    const QFontMetrics metrics(m_font);
    const int h = metrics.height();
    const int fullHeight = height();
    const double readoutScale = width() / GPowerAnalyzer::referencePlotWidth();
    const int x0 = int(width() - ReadoutWidth * readoutScale);
    const int gap = qMax(metrics.horizontalAdvance(yOne),
                         qMax(metrics.horizontalAdvance(yTwo), metrics.horizontalAdvance(yDelta)))
        + 10;
    const QString *left[] = {&yOne, &yTwo, &yDelta};
    const QString *right[] = {&xOne, &xTwo, &xDelta};
    for (int m = 0; m < 3; ++m) {
        // With a line height of 16 on a screen 400 high, the three rows sit at 330, 346 and 362,
        // and the two dates follow at 378 and 394.
        const int y = fullHeight - 5 * h + 10 + m * h;
        painter.drawText(x0, y, *left[m]);
        painter.drawText(x0 + gap, y, *right[m]);
    }
    painter.drawText(x0, fullHeight - 2 * h + 10, dateOne);
    painter.drawText(x0, fullHeight - h + 10, dateTwo);
}

void WinTrend_Plotter::drawTimeAxis(QPainter &painter, GcfgDataTrend &model)
{
    if (!model.isScalingOn() || !reaches(m_timeAxisArea))
        return;
    useFont(painter, m_timeFont);
    painter.setPen(m_timePen);
    // The span text is made again when the time per division changes; an empty text stands for the
    // first use.
    if (m_timeSpanPerDiv != model.timePerDiv() || m_timeSpan.text().isEmpty()) {
        m_timeSpanPerDiv = model.timePerDiv();
        m_timeSpan.setText(timeAxisSpanText(m_timeSpanPerDiv));
        m_wholeNeeded = true;
    }
    const int y = m_plotHeight - 5;
    const int spanWidth = m_timeSpan.advance(&painter);
    const int spanX = m_plotWidth - spanWidth - 5;
    m_timeStart.draw(&painter, 5, y);
    m_timeSpan.draw(&painter, spanX, y);
    if (m_paintArea == rect())
        m_timeAxisArea = m_timeStart.area(&painter, 5, y) | m_timeSpan.area(&painter, spanX, y);
}
