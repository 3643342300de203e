/*
 * Draws one strip of the LVRT window and turns mouse actions on it into signals. A paint first
 * settles the size and the visible time, then draws the curves; drawing them leaves the value
 * limits and the cursor points of each slot behind, from which the legend, the readouts and the
 * marks are drawn next. The samples are read straight from the store module's record through row
 * pointers, thinned to a maximum and a minimum per pixel column where they are dense. Lines,
 * cursors and zoom are not changed by the mouse handlers themselves: they signal, and the setters
 * called in answer do the change. Texts are kept laid out and made again when their key changes.
 */
#include "WinLVRT_Plotter.h"

#include "GcfgDataLVRT.h"
#include "GcfgStoreSetting.h"
#include "LvrtReferenceLine.h"
#include "MeasureWindowHost.h"
#include "MessageBoxInfo.h"
#include "ValueFormat.h"

#include <QDebug>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QtMath>

#include <algorithm>
#include <cmath>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define ZENTO_LVRT_SSE2
#include <emmintrin.h>
#endif

namespace {

using Record = LVRT_STATS_DATA_STRUCT;

constexpr const char *PaletteNames[WinLVRT_Plotter::PaletteSize] = {
    "#EFEA3A", "#6AB82D", "#AB5D9B", "#71C7D5", "#E71F19", "#EB5F1A", "#157339", "#898989",
    "#1E62AB", "#E95786", "#6F4598", "#E7A94D", "#00A29A", "#F09495", "#00A0E9", "#C9A8CB"};

// Units of the LVRT functions, in function order.
constexpr const char *FunctionUnits[WinLVRT_Plotter::FunctionCount] = {
    "V", "V", "V", "A", "A", "A", "W", "W", "W", "var", "var", "var", "VA", "VA", "VA", "V",
    "V", "V", "A", "A", "A", "V", "V", "A", "A", "W", "var", "A", "A", "W", "VA", "var"};

// The record row behind each function: a wave row for the wave functions, a
// millisecond row for the others.
constexpr int FunctionRows[WinLVRT_Plotter::FunctionCount] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 1, 2, 3, 4, 5, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};

constexpr int MillisecondsPerSecond = 1000;
constexpr int GridRows = 5;
constexpr int GridColumns = 10;
// The time between two wave samples in ms. It turns times into wave sample indexes and back; the
// other rows hold one value per ms.
constexpr double WaveSampleMs = double(Record::MillisecondsPerPacket) / Record::WaveSamplesPerPacket;

// The legend is laid out for a strip 1783 px wide.
constexpr float LegendReferenceWidth = 1783.0f;
// The left edge and the column width are scaled by strip width / 1783; the tops are plain pixels.
constexpr float LegendLeft = 15.0f;
constexpr int LegendTop = 15;
constexpr int LegendNextColumnTop = 30;
constexpr float LegendColumnWidth = 450.0f;
constexpr const char *LegendFontFamily = "Helvetica [Cronyx]";

// Unplaced reference lines are drawn this far inside the edges.
constexpr int ResetLineInset = 15;
// A press this close to a line grabs it; an unplaced line is easier to find.
constexpr double PlacedTolerance = 10.0;
constexpr double UnplacedTolerance = 20.0;
// A curve point this close to the mouse (in y) is hovered; a mark this close (in x) is hit.
constexpr double HoverDistance = 10.0;
constexpr double MarkReach = 10.0;
constexpr int HoverLabelOffset = 15;
constexpr int HoverLabelBackOff = 5;
constexpr int MarkArm = 12;
constexpr int MarkLabelOffset = 8;
constexpr int ReadoutTop = 15;
constexpr int ReadoutLineStep = 15;
// Fixed places for cursor 1 and cursor 2 in the normal window. In the maximized one the texts are
// placed by their distance from the right edge instead.
constexpr int CursorReadoutX[2] = {460, 720};
constexpr int MaximizedCursorReadoutInset[2] = {780, 480};
constexpr int DeltaTimeX = 330;
constexpr int MaximizedDeltaTimeInset = 920;
constexpr int DeltaValueX = 1000;
constexpr int MaximizedDeltaValueInset = 180;
constexpr int CursorMarkerHalfWidth = 10;
constexpr qreal CursorMarkerOpacity = 0.4;

// How far short of the right edge a curve may end in floats and still reach it, in px.
constexpr double EdgeTolerance = 0.001;
// A step this close to 1 still lists every sample.
constexpr double SingleStepLimit = 1.0000001;
// Below this a scale is taken as none: the curve lies at mid-height.
constexpr double NoScale = 1e-6;
// A start this far past a sample still begins at the next one.
constexpr double WaveStartTolerance = 1e-8;

// Tells which of the two kinds of row a function reads, and with it which point count, sample time
// and geometry apply to it.
bool isWaveFunction(int function)
{
    return function >= WinLVRT_Plotter::FirstWaveFunction && function <= WinLVRT_Plotter::LastWaveFunction;
}

QPen solidPen(const QColor &colour, int width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// The index of the largest sample from begin up to end (the first of equals)
// and of the smallest (the last of equals); NaN samples are never taken
// unless the first is one. A column of a long capture scans more than a
// thousand samples, so four running extremes go side by side, in one vector
// register where the processor has them: no chain from one sample to the next.
void findExtremes(const float *row, int begin, int end, int &largest, int &smallest)
{
    // The range must hold at least one sample, since row[begin] is read at once. The lanes start
    // with that sample, so a lane that meets nothing better still holds a valid index.
    constexpr int Lanes = 4;
    alignas(16) float maxValue[Lanes];
    alignas(16) float minValue[Lanes];
    alignas(16) qint32 maxIndex[Lanes];
    alignas(16) qint32 minIndex[Lanes];
    int index = begin + 1;
#ifdef ZENTO_LVRT_SSE2
    __m128 highs = _mm_set1_ps(row[begin]);
    __m128 lows = highs;
    __m128i highIndexes = _mm_set1_epi32(begin);
    __m128i lowIndexes = highIndexes;
    __m128i indexes = _mm_setr_epi32(index, index + 1, index + 2, index + 3);
    const __m128i next = _mm_set1_epi32(Lanes);
    // Takes whole groups of four. The loads are unaligned because begin may be anywhere in the
    // row.
    for (; index + Lanes <= end; index += Lanes) {
        const __m128 values = _mm_loadu_ps(row + index);
        // Greater-than keeps the first of equal maxima, less-or-equal moves on to the last of
        // equal minima. A comparison with NaN is false, so a NaN sample changes nothing, and a NaN
        // in row[begin] stays to the end.
        const __m128 above = _mm_cmpgt_ps(values, highs);
        const __m128 below = _mm_cmple_ps(values, lows);
        // SSE2 has no blend instruction, so the mask picks by bits: the new value where it is set,
        // the old one elsewhere. The indexes below are picked by the same masks and so stay paired
        // with their values.
        highs = _mm_or_ps(_mm_and_ps(above, values), _mm_andnot_ps(above, highs));
        lows = _mm_or_ps(_mm_and_ps(below, values), _mm_andnot_ps(below, lows));
        const __m128i aboveMask = _mm_castps_si128(above);
        const __m128i belowMask = _mm_castps_si128(below);
        highIndexes = _mm_or_si128(_mm_and_si128(aboveMask, indexes), _mm_andnot_si128(aboveMask, highIndexes));
        lowIndexes = _mm_or_si128(_mm_and_si128(belowMask, indexes), _mm_andnot_si128(belowMask, lowIndexes));
        indexes = _mm_add_epi32(indexes, next);
    }
    _mm_store_ps(maxValue, highs);
    _mm_store_ps(minValue, lows);
    _mm_store_si128(reinterpret_cast<__m128i *>(maxIndex), highIndexes);
    _mm_store_si128(reinterpret_cast<__m128i *>(minIndex), lowIndexes);
#else
    // Without SSE2 the lanes start alike, and the loop below takes the whole range instead of the
    // rest.
    for (int lane = 0; lane < Lanes; ++lane) {
        maxValue[lane] = minValue[lane] = row[begin];
        maxIndex[lane] = minIndex[lane] = begin;
    }
#endif
    // Takes the samples left over from the groups of four, going round the lanes. A lane meets its
    // indexes in rising order here too, so the rule for equal values still holds within it.
    for (int lane = 0; index < end; ++index, lane = (lane + 1) % Lanes) {
        const float value = row[index];
        if (value > maxValue[lane]) {
            maxValue[lane] = value;
            maxIndex[lane] = index;
        }
        if (value <= minValue[lane]) {
            minValue[lane] = value;
            minIndex[lane] = index;
        }
    }
    // Joins the lanes and settles equal values by index, as one plain scan would. For the samples
    // 3, 5, 5, 1, 1 from index 0 the lanes hold maxima at 1, 2, 0, 0 and minima at 0, 0, 3, 4; the
    // result is largest 1 and smallest 4.
    largest = maxIndex[0];
    smallest = minIndex[0];
    for (int lane = 1; lane < Lanes; ++lane) {
        const float high = maxValue[lane];
        const float highest = row[largest];
        if (high > highest || (high == highest && maxIndex[lane] < largest))
            largest = maxIndex[lane];
        const float low = minValue[lane];
        const float lowest = row[smallest];
        if (low < lowest || (low == lowest && minIndex[lane] > smallest))
            smallest = minIndex[lane];
    }
}

} // namespace

WinLVRT_Plotter::WinLVRT_Plotter(QWidget *parent, MeasureWindowHost *host)
    : QWidget(parent)
{
    // Must come first: the host's callback needs a complete strip.
    initPlotter();
    if (host)
        host->followSizeChanges(this, [this](bool status) { slotSizeChanged(status); });
}

void WinLVRT_Plotter::initPlotter()
{
    // The line positions below are worked out from this width, before a layout has given the strip
    // its real one.
    resize(DefaultWidth, height());
    for (int index = 0; index < int(palette.size()); ++index)
        palette[index] = QColor(QString::fromLatin1(PaletteNames[index]));
    for (int slot = 0; slot < SlotCount; ++slot)
        displayNames << QString::fromLatin1(NoneName);
    makePens();
    timeLabelPen = solidPen(Qt::darkGray, 1);
    // Limits of 1 and -1 stand for a slot without data; resetSlotAxis sets the same.
    slotMax.fill(1.0f);
    slotMin.fill(-1.0f);
    // The series hold pointers into this record, not copies. New data show without being handed
    // over, but the record has to stay at its address as long as the strip lives, and must not be
    // drawn from while it is being written.
    LVRT_STATS_DATA_STRUCT *record = GcfgStoreSetting::instance()->getLvrtStatsData();
    for (int function = 0; function < FunctionCount; ++function) {
        const int row = FunctionRows[function];
        series[function] = isWaveFunction(function) ? LvrtStatsRows::waveRow(record, row)
                                                    : LvrtStatsRows::msRow(record, row);
    }
    // Moves then arrive without a button held, which the hover readout needs.
    setMouseTracking(true);
    // Every pixel is painted: the toolkit need not clear the strip first.
    setAttribute(Qt::WA_OpaquePaintEvent);

    for (int index = 1; index <= LineCount; ++index) {
        const int kind = index < FirstCursorLine ? LvrtReferenceLine::Reference : LvrtReferenceLine::Cursor;
        lines[index - 1] = new LvrtReferenceLine(kind, this);
    }
    // Remembers the size the line positions belong to; followSize compares against it.
    lineAreaWidth = width();
    lineAreaHeight = height();
    const int w = width();
    // The cursors start at one and two thirds: on 1000 px at 1000 / 3 = 333 and 2000 / 3 = 666, in
    // whole numbers.
    linePositions[2] = w / 3;
    linePositions[3] = (2 * (w - 1) + 2) / 3;
    moveLine(3, linePositions[2]);
    moveLine(4, linePositions[3]);
    createHoverLabel();
    hoveredMarkFont.setWeight(75);
    markPen = QPen(Qt::red, 1);
    hoveredMarkPen = QPen(Qt::green, 1);
    deltaTimePen = QPen(Qt::white, 2);
    cursorMarkerPen = QPen(Qt::yellow, 1);
    cursorMarkerBrush = QBrush(Qt::yellow);
}

void WinLVRT_Plotter::createHoverLabel()
{
    hoverText = new QLabel(tr("Move your mouse..."), this);
    hoverText->setStyleSheet(QStringLiteral("color: white; background: transparent; font-size: 14px;"));
    hoverText->setAlignment(Qt::AlignCenter);
    // The label lies close to the pointer; without this it would take mouse events meant for the
    // strip.
    hoverText->setAttribute(Qt::WA_TransparentForMouseEvents);
    hoverText->adjustSize();
    hoverText->hide();
}

QColor WinLVRT_Plotter::paletteColour(int index)
{
    return QColor(QString::fromLatin1(PaletteNames[index]));
}

// A function number outside the table gives an empty unit, so the texts built with it simply show
// none.
QString WinLVRT_Plotter::functionUnit(int function)
{
    if (function < 0 || function >= FunctionCount)
        return QString();
    return QString::fromUtf8(FunctionUnits[function]);
}

void WinLVRT_Plotter::setPlotIndex(int index)
{
    plotIndex = index;
    // Only the top strip numbers its cursors, above the lines.
    for (int line = FirstCursorLine; line <= LineCount; ++line)
        lines[line - 1]->setMarkerGap(index == 0);
    // The colours depend on the index just set.
    makePens();
    update();
}

void WinLVRT_Plotter::makePens()
{
    // Slot s of strip k takes palette entry s + 4k: each of the window's 16
    // slot positions has its own colour.
    for (int slot = 0; slot < SlotCount; ++slot) {
        // Slot 1 of strip 2 takes entry 1 + 4 * 2 = 9. The modulo keeps the entry inside the
        // palette.
        const QColor &colour = palette[(slot + SlotCount * plotIndex) % palette.size()];
        curveColours[slot] = colour;
        legendPens[slot] = solidPen(colour, 2);
    }
}

void WinLVRT_Plotter::setTotalSeconds(int seconds)
{
    totalSeconds = seconds;
    update();
}

void WinLVRT_Plotter::setPacketCount(int packets)
{
    // A count beyond the record would send every curve past its row.
    const int count = std::clamp(packets, 0, Record::MaxPacketCount);
    if (count != packets)
        qWarning() << "LVRT packet count" << packets << "clamped to" << count;
    // These two counts bound the sample reads: the geometry methods cut their last index to them.
    wavePointCount = count * Record::WaveSamplesPerPacket;
    msPointCount = count * Record::MillisecondsPerPacket;
    update();
}

void WinLVRT_Plotter::setDisplayFunctions(const QList<int> &functions)
{
    // Marks belong to a function, not to a slot, so a function that stays listed keeps its marks
    // even if its slot changes.
    removeMarks(functions, false);
    displayFunctions = functions;
    update();
}

void WinLVRT_Plotter::setDisplayNames(const QStringList &names)
{
    displayNames = names;
    // The legend and the readouts read a name per slot without checking the length of the list, so
    // a short list is filled up here.
    while (displayNames.size() < SlotCount)
        displayNames << QString::fromLatin1(NoneName);
    update();
}

void WinLVRT_Plotter::setAxis(const Axis &visible)
{
    // The curves read the record from the start of the visible part on.
    axis.begin = std::clamp(visible.begin, 0.0, 1.0);
    axis.end = std::clamp(visible.end, 0.0, 1.0);
    // The span is taken as it comes, without the limits put on begin and end. The double-click
    // zoom uses it to turn pixels into parts of the capture.
    axis.span = visible.span;
    update();
}

bool WinLVRT_Plotter::canZoom(double begin, double end) const
{
    const double length = double(totalSeconds) * MillisecondsPerSecond;
    // More than 1 ms must stay visible. In a 5 s capture 0.5 to 0.5001 covers 2500 to 2500.5 ms
    // and is refused, and so is an end before the begin.
    return float(length * end) - float(length * begin) > 1.0f;
}

void WinLVRT_Plotter::setLvrtCalcState(bool state)
{
    // The marks go whether drawing is switched on or off, and also when the call is refused below:
    // they belong to the data shown so far.
    removeMarks({}, true);
    followSize();
    const GcfgDataLVRT *model = GcfgDataLVRT::instance();
    // Drawing cannot be switched on without data, so callers have to set the model's status before
    // they ask for it.
    if (state && (!model || model->status == GcfgDataLVRT::NoData)) {
        qDebug() << "setLvrtCalcState warning!!";
        return;
    }
    calcState = state;
    // Cursor state and positions go out as signals, so that the window gives them to the other
    // strips as well as to this one.
    emit sigCursorStatusChanged(state);
    if (state) {
        const int w = width();
        emit sigCursorPosChanged(QPointF(w / 3, 0), 3);
        emit sigCursorPosChanged(QPointF((2 * (w - 1) + 2) / 3, 0), 4);
    }
    update();
}

void WinLVRT_Plotter::slotSizeChanged(bool status)
{
    // Affects just the places of the cursor and difference readouts.
    maximized = status;
    update();
}

float WinLVRT_Plotter::visibleTimeAt(float x) const
{
    // Worked out from the axis rather than from the values refreshTimeBase keeps, so it also holds
    // between paints. With 5 s and an axis of 0.25 to 0.75, the middle of the strip is 1250 + 2500
    // * 0.5 = 2500 ms. A width of 0 gives no finite result, which the callers test for.
    const float start = float(axis.begin * totalSeconds * MillisecondsPerSecond);
    const float end = float(axis.end * totalSeconds * MillisecondsPerSecond);
    const float w = float(width());
    return start + (end - start) * x / w;
}

QString WinLVRT_Plotter::timeTextAt(float x) const
{
    return formatTimeText(visibleTimeAt(x));
}

namespace {

// A time as its text shows it: whole seconds, whole milliseconds and tenths.
struct TimeParts
{
    int seconds;
    int wholeMs;
    // Tenths of a millisecond, the fourth decimal of the seconds.
    int tenths;
};

// Splits by cutting off, not by rounding: 1234.56 ms become 1 s, 234 ms and 5 tenths.
TimeParts splitTime(double t)
{
    int seconds = int(t / MillisecondsPerSecond);
    const double rest = t - double(seconds) * MillisecondsPerSecond;
    int tenths = 0;
    int wholeMs = int(rest);
    const double nextWhole = std::floor(rest) + 1.0;
    // A time within 0.00001 ms below a whole one counts as whole, so that it does not read as nine
    // tenths of the ms before. The step up may fill the second: 1999.999995 ms become 1000 whole
    // ms, carried over to 2 s and 0 ms.
    if (nextWhole - rest <= 0.00001) {
        wholeMs = int(nextWhole);
        if (wholeMs >= MillisecondsPerSecond) {
            ++seconds;
            wholeMs -= MillisecondsPerSecond;
        }
    } else {
        tenths = int((rest - std::floor(rest)) * 10.0);
    }
    return {seconds, wholeMs, tenths};
}

} // namespace

QString WinLVRT_Plotter::formatTimeText(float milliseconds)
{
    if (!std::isfinite(milliseconds))
        return InvalidValueMark;
    const TimeParts parts = splitTime(milliseconds);
    // The milliseconds are filled up to three digits because they are decimals of the second: 5 ms
    // read "0.0050".
    return QStringLiteral("%1.%2%3").arg(parts.seconds).arg(parts.wholeMs, 3, 10, QLatin1Char('0')).arg(parts.tenths);
}

// Uses the same split as the text, so a difference of two such times agrees with the times on the
// screen. A time that is not finite counts as 0.
double WinLVRT_Plotter::timeTextSecondsAt(float x) const
{
    const float milliseconds = visibleTimeAt(x);
    if (!std::isfinite(milliseconds))
        return 0.0;
    const TimeParts parts = splitTime(milliseconds);
    return parts.seconds + parts.wholeMs / 1000.0 + parts.tenths / 10000.0;
}

// Makes the value axis of a curve from its extremes, with some room above and below. The result is
// in steps of 0.001 before the last widening, and high lies above low even for a flat curve, which
// keeps the divisions by their difference meaningful.
WinLVRT_Plotter::AxisBounds WinLVRT_Plotter::computeAxisBounds(double maximum, double minimum)
{
    const double a = maximum;
    const double b = minimum;
    const double d = a - b;
    double low;
    double high;
    // A curve that is flat at zero has no size to take a margin from, so it gets a fixed one. For
    // 0 and 0 this gives -0.001 to 0.001, and -0.0012 to 0.0012 after the widening below. It also
    // keeps the next branch from dividing by zero.
    if (d < 0.001 && std::abs(a) < 1e-7 && std::abs(b) < 1e-7) {
        const double m = (a + b) * 0.5;
        high = std::ceil((m + 0.001) * 1000) / 1000;
        low = std::floor((m - 0.001) * 1000) / 1000;
    } else {
        const double g = std::max(std::abs(a), std::abs(b));
        // Nearly constant: the spread is below a thousandth of the value, so the margin comes from
        // the value's power of ten instead. For 230 the loop leaves h = 2.3, and the margins are
        // 0.1 above and 0.2 below.
        if (std::abs(d) / g < 0.001) {
            double h = g;
            while (h >= 10)
                h /= 10;
            high = std::ceil((g * 0.001 / h + a) * 1000) / 1000;
            low = std::floor((b - g * 0.002 / h) * 1000) / 1000;
        } else {
            const double m = (a + b) * 0.5;
            // The general case widens the spread by a fifth about its middle. For 10 and -10 half
            // is 20 * 1.2 / 2 = 12, and after the widening below the axis runs from -14.4 to 14.4.
            const double half = std::ceil(d * 1.2 * 0.5 * 1000) / 1000;
            low = std::floor((m - half) * 1000) / 1000;
            high = std::ceil((m + half) * 1000) / 1000;
        }
    }
    // Taking the absolute value moves both ends outwards whatever their sign.
    low -= std::abs(low) * 0.2;
    high += std::abs(high) * 0.2;
    // For 10 and 5 the axis is 3.6 to 12.6 at this point; low falls by a further 1 to 2.6 and,
    // being above 0, is then set to 0.
    if (b > 0) {
        // A positive curve's axis reaches down to 0 at least.
        low -= std::abs(a - b) * 0.2;
        if (low > 0)
            low = 0;
    }
    return {low, high};
}

int WinLVRT_Plotter::legendFontPixelSize(float stripWidth)
{
    // A strip 1000 px wide has the scale 0.56 and gets 13 px. Strips up to half the reference
    // width, and those from 1.2 times on, get 12.
    const float scale = stripWidth / LegendReferenceWidth;
    if (scale > 0.8f && scale < 1.2f)
        return 15;
    if (scale > 0.5f && scale < 0.8f)
        return 13;
    return 12;
}

// Chooses the samples that are drawn and leaves their raw extremes in slotMax and slotMin, which
// the caller turns into axis bounds. The result refers to a shared buffer and is good until the
// next call.
const std::vector<int> &WinLVRT_Plotter::decimateIndexes(int first, int last, int slot, int function, double step)
{
    indexes.clear();
    if (function < 0 || function >= FunctionCount)
        return indexes;
    const float *row = series[function];
    // An empty range still gives one point, the sample at last, which has to be a valid index.
    if (last - first <= 0) {
        indexes.push_back(last);
        const float value = row[last];
        if (std::isfinite(value)) {
            slotMax[slot] = value;
            slotMin[slot] = value;
        }
        return indexes;
    }
    // A strip 0 px wide gives an infinite step: one step then takes all.
    if (!(step <= last - first))
        step = last - first;
    // There are few enough samples to take them all, so nothing is searched.
    if (step <= SingleStepLimit) {
        for (double c = first; c < last; c += step)
            indexes.push_back(int(c));
    } else {
        // Each step's samples are those below the next step, and never those
        // at or past last: the last row of the record ends there.
        const int span = int(std::ceil(step));
        for (double c = first; c < last; c += step) {
            const int begin = int(c);
            const int end = std::min(begin + span, last);
            int largest;
            int smallest;
            findExtremes(row, begin, end, largest, smallest);
            // The maximum goes before the minimum whatever their order in time. Two points per
            // step are what the point distance in geometryFor counts on.
            indexes.push_back(largest);
            if (smallest != largest)
                indexes.push_back(smallest);
        }
    }
    // The first and last values of these functions are drawn at an inner one, so they must not
    // stretch the axis. With 1000 points and ten held at each end, indexes 0 to 9 and 990 to 999
    // are left out.
    const bool holdsEnds = function <= LastHeldEndFunction;
    bool kept = false;
    for (const int index : indexes) {
        if (holdsEnds && (index < HeldEndPoints || index > msPointCount - HeldEndPoints - 1))
            continue;
        const float value = row[index];
        // A loaded file may hold NaN or infinite values anywhere.
        if (!std::isfinite(value))
            continue;
        // The first usable value replaces the limits of the previous call. If no value is usable,
        // those limits stay.
        if (!kept) {
            slotMax[slot] = value;
            slotMin[slot] = value;
            kept = true;
        } else {
            slotMax[slot] = std::max(slotMax[slot], value);
            slotMin[slot] = std::min(slotMin[slot], value);
        }
    }
    return indexes;
}

void WinLVRT_Plotter::resetSlotAxis(int slot)
{
    slotMax[slot] = 1.0f;
    slotMin[slot] = -1.0f;
}

// A slot beyond the list gives -1, for which functionUnit returns an empty unit.
int WinLVRT_Plotter::slotFunction(int slot) const
{
    return slot < displayFunctions.size() ? displayFunctions.at(slot) : -1;
}

float WinLVRT_Plotter::readValue(int function, int index, bool holdEnds) const
{
    if (holdEnds) {
        // The first and last ten values are drawn at the nearest inner one.
        if (index < HeldEndPoints)
            index = HeldEndPoints;
        else if (index > msPointCount - HeldEndPoints - 1)
            index = msPointCount - HeldEndPoints - 1;
    }
    // With 1000 points and ten held at each end, index 3 reads value 10 and index 995 reads value
    // 989.
    return series[function][index];
}

// Lays out the samples from first up to last over the strip width: which step to thin them by, how
// far apart the points are and how much room stays free at the sides. The visible time must be up
// to date.
WinLVRT_Plotter::CurveGeometry WinLVRT_Plotter::geometryFor(int first, int last, double timeOfFirst,
                                                            double timeOfLast) const
{
    const int n = last - first;
    CurveGeometry geometry{first, last, n, 1.0, 0.0f, 0.0f, 0.0f};
    const float w = plotWidth;
    // More than two samples per pixel: one step per pixel column, two points each. For 5000
    // samples on 1000 px the step is 5, which gives 2000 points 1000 / 1999 px apart.
    if (n > 2 * w) {
        geometry.step = double(n) / w;
        geometry.dx = w / (2 * w - 1);
    } else {
        // Few samples: they are drawn one by one at their times. k is px per ms, and the pads are
        // the room before the first and after the last sample. For 1000 values over 0 to 1000 ms
        // on 800 px, leftPad is 0.8, rightPad 0 and dx 799.2 / 999 = 0.8.
        const float k = w / (visibleEndMs - visibleStartMs);
        geometry.leftPad = float(k * (timeOfFirst - visibleStartMs));
        geometry.rightPad = float(k * (visibleEndMs - timeOfLast));
        geometry.dx = n > 1 ? (w - geometry.leftPad - geometry.rightPad) / float(n - 1) : 0.0f;
    }
    return geometry;
}

WinLVRT_Plotter::CurveGeometry WinLVRT_Plotter::valueGeometry() const
{
    const int first = int(visibleStartMs);
    const int last = int(visibleEndMs);
    // Value i stands for the time i + 1 ms, so the first visible one lies at first + 1 and the
    // last, last - 1, at last.
    CurveGeometry geometry = geometryFor(first, last, first + 1, last);
    // The visible part reaches past the data. Only the last index is cut: step and point distance
    // keep the scale of the whole visible part, so the curve ends where its data end. Without a
    // right pad it is not drawn on from there.
    if (last >= msPointCount) {
        geometry.last = msPointCount;
        geometry.rightPad = 0.0f;
    }
    return geometry;
}

WinLVRT_Plotter::CurveGeometry WinLVRT_Plotter::waveGeometry() const
{
    const double startSample = visibleStartMs / WaveSampleMs;
    int first = int(startSample);
    // Moves on to the first sample inside the visible part: 12.3 becomes 13. The tolerance keeps a
    // start of 12.000000001, a rounding error, at 12.
    if (startSample - first > WaveStartTolerance)
        ++first;
    const int last = int(visibleEndMs / WaveSampleMs);
    CurveGeometry geometry = geometryFor(first, last, first * WaveSampleMs, last * WaveSampleMs);
    // As in valueGeometry, the curve ends with its data while the scale stays.
    if (last >= wavePointCount) {
        geometry.last = wavePointCount;
        geometry.rightPad = 0.0f;
    }
    return geometry;
}

void WinLVRT_Plotter::drawValueCurve(QPainter &painter, int slot, int function)
{
    // The visible part ends within the held values at the start, or begins in those at the end or
    // after the data. The slot gets the limits of an empty one.
    if (visibleEndMs < HeldEndPoints + 1 || visibleStartMs > msPointCount - HeldEndPoints - 1) {
        resetSlotAxis(slot);
        return;
    }
    drawCurve(painter, slot, function, valueGeometry(), true);
}

void WinLVRT_Plotter::drawWaveCurve(QPainter &painter, int slot, int function)
{
    // The visible part begins after the last wave sample, so there is nothing to read.
    if (visibleStartMs > wavePointCount * WaveSampleMs) {
        resetSlotAxis(slot);
        return;
    }
    drawCurve(painter, slot, function, waveGeometry(), false);
}

// Tells whether point j is the one a cursor at c belongs to. The callers go through the points
// from the left and stop at the first yes, and the answers rely on that: left of the data the
// answer is yes for whichever point is asked first.
bool WinLVRT_Plotter::snapsToPoint(int j, int count, float dx, float leftPad, float rightPad, float width, double c)
{
    const double xj = j * dx + leftPad;
    const double half = dx * 0.5;
    const double lastX = (count - 1) * dx + leftPad;
    // A point owns half a distance on either side, the right end excluded, so neighbours do not
    // both claim a cursor. With dx 10 and no pad, point 3 takes 25 up to but not including 35.
    const bool within = xj - half <= c && c < xj + half;
    // The pads and steps add up to the width when the data reach the right
    // edge; in floats the sum can fall a hair short of it.
    if (lastX + rightPad >= width - EdgeTolerance)
        return count == 1 || leftPad > c || (j == count - 1 && c > xj) || within;
    if (leftPad > c)
        return true;
    // The data end before the edge: a cursor beyond the last point has no value there.
    if (c > lastX)
        return false;
    return within;
}

void WinLVRT_Plotter::snapCursor(int cursor, int slot, int function, const std::vector<int> &list, int position,
                                 const CurveGeometry &geometry, bool holdEnds)
{
    cursorValid[slot][cursor] = true;
    if (holdEnds) {
        // A held end shows the nearest inner value: the cursor reads that point.
        const int count = int(list.size());
        // Walks inwards from a held end to the first listed point whose own value is drawn.
        while (position < count - 1 && list[position] < HeldEndPoints)
            ++position;
        while (position > 0 && list[position] > msPointCount - HeldEndPoints - 1)
            --position;
    }
    const float value = series[function][list[position]];
    float x = position * geometry.dx + geometry.leftPad;
    // The same limit as in drawCurve, so the cursor's point lies on the drawn one.
    if (!holdEnds)
        x = std::min(x, plotWidth);
    // Holds pixels in x but the sample's value in y. The readouts turn x into a time and show y as
    // it is.
    cursorMaps[cursor][slot] = QPointF(x, value);
    cursorMapHas[cursor][slot] = true;
}

void WinLVRT_Plotter::drawCurve(QPainter &painter, int slot, int function, const CurveGeometry &geometry,
                                bool holdEnds)
{
    // The list lives in the shared buffer and is needed until the cursors are snapped at the end:
    // nothing in between may call decimateIndexes.
    const std::vector<int> &list = decimateIndexes(geometry.first, geometry.last, slot, function, geometry.step);
    const AxisBounds bounds = computeAxisBounds(slotMax[slot], slotMin[slot]);
    // From here on the slot's limits are the axis bounds, no longer the raw extremes. The legend
    // and the marks of the same paint read them.
    slotMax[slot] = float(bounds.high);
    slotMin[slot] = float(bounds.low);
    // Value units per pixel. With bounds of -14.4 and 14.4 on 288 px it is 0.1, and a value of 5
    // is drawn at (14.4 - 5) / 0.1 = 94 px from the top.
    const double scale = (bounds.high - bounds.low) / plotHeight;
    const float w = plotWidth;
    const float middle = plotHeight / 2;
    const int count = int(list.size());
    // The first point each cursor meets, or -1.
    int snapped[2] = {-1, -1};

    stroke.begin(width(), height());
    // No sample lies in the visible part, so a level line at mid-height stands for the curve.
    if (geometry.count == 0) {
        stroke.moveTo(0.0f, middle);
        stroke.lineTo(w, middle);
    } else {
        bool started = false;
        float lastX = 0.0f;
        float lastY = 0.0f;
        for (int i = 0; i < count; ++i) {
            const float value = readValue(function, list[i], holdEnds);
            const float y = std::abs(scale) < NoScale ? middle : float((bounds.high - value) / scale);
            float x = i * geometry.dx + geometry.leftPad;
            if (!holdEnds)
                x = std::min(x, w);
            // Values a file holds as NaN or infinite have no place on the strip.
            if (!std::isfinite(x) || !std::isfinite(y))
                continue;
            if (cursorsOn) {
                for (int cursor = 0; cursor < 2; ++cursor) {
                    // The first point that claims the cursor keeps it, as snapsToPoint requires.
                    if (snapped[cursor] < 0
                        && snapsToPoint(i, count, geometry.dx, geometry.leftPad, geometry.rightPad, w,
                                        linePositions[FirstCursorLine - 1 + cursor]))
                        snapped[cursor] = i;
                }
            }
            if (!started) {
                // Starts at the left edge at the height of the first point, which bridges the left
                // pad with a level piece.
                stroke.moveTo(0.0f, y);
                started = true;
            }
            // The point and a small vertical tick through it.
            stroke.lineTo(x, y);
            stroke.lineTo(x, y + 1);
            stroke.lineTo(x, y - 1);
            stroke.lineTo(x, y);
            lastX = x;
            lastY = y;
        }
        // Bridges the right pad in the same way; the pad is 0 where the data end early.
        if (started)
            stroke.lineTo(lastX + geometry.rightPad, lastY);
    }
    stroke.fill(painter, curveColours[slot]);
    for (int cursor = 0; cursor < 2; ++cursor) {
        if (snapped[cursor] >= 0)
            snapCursor(cursor, slot, function, list, snapped[cursor], geometry, holdEnds);
    }
}

// Finds the curve point that belongs to x by the same layout and rule as the drawing, so that
// hover and curve agree. It leaves the raw extremes in the slot's limits; updateHoverReadout turns
// them into axis bounds when a point was found.
bool WinLVRT_Plotter::nearestPointValue(int slot, int function, float x, QPointF &point)
{
    const bool wave = isWaveFunction(function);
    const CurveGeometry geometry = wave ? waveGeometry() : valueGeometry();
    // A visible part past the data has no point (and no sample to read).
    if (geometry.first >= (wave ? wavePointCount : msPointCount))
        return false;
    const std::vector<int> &list = decimateIndexes(geometry.first, geometry.last, slot, function, geometry.step);
    const int count = int(list.size());
    for (int j = 0; j < count; ++j) {
        if (snapsToPoint(j, count, geometry.dx, geometry.leftPad, geometry.rightPad, plotWidth, x)) {
            point = QPointF(j * geometry.dx + geometry.leftPad, series[function][list[j]]);
            return true;
        }
    }
    return false;
}

void WinLVRT_Plotter::resizeEvent(QResizeEvent *event)
{
    plotWidth = float(width());
    plotHeight = float(height());
    followSize();
    QWidget::resizeEvent(event);
}

// Brings the line positions to the present width. The other methods call it before they use
// positions, because a hidden widget gets its resize event only when it is shown.
void WinLVRT_Plotter::followSize()
{
    const int w = width();
    const int h = height();
    if (w == lineAreaWidth && h == lineAreaHeight)
        return;
    // A line at 500 of 1000 px goes to 800 on 1600 px, and so keeps its time. An old width of 0
    // gives no ratio, and the positions stay.
    const double ratio = lineAreaWidth > 0 ? double(w) / lineAreaWidth : 1.0;
    lineAreaWidth = w;
    lineAreaHeight = h;
    if (referencePlaced) {
        for (int index = 1; index <= LineCount; ++index) {
            linePositions[index - 1] *= ratio;
            moveLine(index, linePositions[index - 1]);
        }
        return;
    }
    // Unplaced reference lines stand for the edges, so they are set to the new edges rather than
    // scaled, and drawn a little inside them.
    linePositions[0] = 0;
    linePositions[1] = w;
    moveLine(1, ResetLineInset);
    moveLine(2, w - ResetLineInset);
    for (int index = FirstCursorLine; index <= LineCount; ++index) {
        linePositions[index - 1] *= ratio;
        moveLine(index, linePositions[index - 1]);
    }
}

// Moves the drawn line only. The callers set linePositions themselves, since an unplaced reference
// line is drawn elsewhere than it counts.
void WinLVRT_Plotter::moveLine(int index, double x)
{
    lines[index - 1]->placeAt(x, height());
}

void WinLVRT_Plotter::setReferenceLinePos(int index, double x)
{
    if (index < 1 || index >= FirstCursorLine)
        return;
    // Comes first: a position set for the new width would otherwise be scaled by a later call.
    followSize();
    // One placed line is enough for a double click to zoom; the other then still stands for its
    // edge.
    referencePlaced = true;
    linePlaced[index - 1] = true;
    linePositions[index - 1] = x;
    moveLine(index, x);
}

// Moves the reference lines back as drawn, without their positions, which
// resetReferenceLinePositions sets. The cursors are not moved directly but asked for by signal, so
// that the strips move theirs together.
void WinLVRT_Plotter::resetReferenceLines()
{
    followSize();
    referencePlaced = false;
    linePlaced.fill(false);
    const int w = width();
    moveLine(1, ResetLineInset);
    moveLine(2, w - ResetLineInset);
    emit sigCursorPosChanged(QPointF(w / 3, 0), 3);
    emit sigCursorPosChanged(QPointF((2 * (w - 1) + 2) / 3, 0), 4);
}

void WinLVRT_Plotter::resetReferenceLinePositions()
{
    followSize();
    // Unplaced lines stand for the edges, though they are drawn inside them.
    linePositions[0] = 0;
    linePositions[1] = width();
}

void WinLVRT_Plotter::setCursorPos(double x, int index)
{
    if (index < FirstCursorLine || index > LineCount)
        return;
    followSize();
    double &position = linePositions[index - 1];
    // A cursor stops short of the right edge: on 1000 px a position of 999 is taken, 1000 is not.
    // An unchanged position needs no work, except close to 0, where it is set again.
    if ((x == position && std::abs(x) > 0.0001) || x > width() - 1)
        return;
    position = x;
    moveLine(index, x);
    update();
}

void WinLVRT_Plotter::setCursorsOn(bool on)
{
    cursorsOn = on;
    update();
}

void WinLVRT_Plotter::setMarkLimitReached(bool reached)
{
    markLimitReached = reached;
}

// Fixes the size and the visible time for one round of drawing or hovering. timeAtPixel,
// markCoversTime and the geometry methods read these values and need this call before them.
void WinLVRT_Plotter::refreshTimeBase()
{
    plotWidth = float(width());
    plotHeight = float(height());
    visibleStartMs = float(axis.begin * totalSeconds * MillisecondsPerSecond);
    visibleEndMs = float(axis.end * totalSeconds * MillisecondsPerSecond);
}

double WinLVRT_Plotter::timeAtPixel(double x) const
{
    return visibleStartMs + (visibleEndMs - visibleStartMs) * x / plotWidth;
}

bool WinLVRT_Plotter::markCoversTime(const LvrtMark &mark, double timeMs) const
{
    // A mark is hit within 10 px of its place, measured in time at the present zoom. With 5000 ms
    // on 1000 px, a mark at 2000 ms covers the times between 1950 and 2050 ms.
    const double x = (mark.timeMs - visibleStartMs) / (visibleEndMs - visibleStartMs) * plotWidth;
    return timeAtPixel(x - MarkReach) < timeMs && timeMs < timeAtPixel(x + MarkReach);
}

void WinLVRT_Plotter::removeMarks(const QList<int> &keptFunctions, bool all)
{
    int removed = 0;
    for (auto mark = marks.begin(); mark != marks.end();) {
        if (all || !keptFunctions.contains(mark.key().funcIndex)) {
            // erase returns the next mark, so the loop must not step on after it.
            mark = marks.erase(mark);
            ++removed;
        } else {
            ++mark;
        }
    }
    // The window counts the marks of all its strips.
    if (removed > 0) {
        // Sent once with the whole number, after the loop, so that nothing the signal sets off
        // meets a half-cleaned list.
        emit sigMarkMaxCountChanged(-removed);
        update();
    }
}

void WinLVRT_Plotter::mousePressEvent(QMouseEvent *event)
{
    // A press while a curve is hovered grabs no line: there a double click sets or removes a mark.
    if (event->button() != Qt::LeftButton || hoverActive || !calcState)
        return;
    followSize();
    buttonHeld = true;
    // 0 means that no line was hit; a drag then places the reference lines anew.
    grabbedLine = 0;
    const double x = event->pos().x();
    const double first = linePositions[0];
    const double second = linePositions[1];
    // The cursors are tried first, so a cursor lying on a reference line can still be taken.
    if (std::abs(x - linePositions[2]) < PlacedTolerance) {
        grabbedLine = 3;
    } else if (std::abs(x - linePositions[3]) < PlacedTolerance) {
        grabbedLine = 4;
    } else if (std::abs(x - first) < PlacedTolerance && std::abs(x - second) < PlacedTolerance) {
        // Both reference lines are near: take the one on the mouse's side of their middle.
        grabbedLine = x <= first + (second - first) * 0.5 ? 1 : 2;
    } else {
        for (int index = 1; index <= LineCount; ++index) {
            // linePlaced is set for reference lines only, so a cursor that was just missed above
            // is found here within 20 px as well.
            const double tolerance = linePlaced[index - 1] ? PlacedTolerance : UnplacedTolerance;
            if (std::abs(x - linePositions[index - 1]) < tolerance) {
                grabbedLine = index;
                break;
            }
        }
    }
}

void WinLVRT_Plotter::mouseMoveEvent(QMouseEvent *event)
{
    if (!calcState)
        return;
    updateHoverReadout(event->pos());
    if (!buttonHeld)
        return;
    // A drag goes on when the mouse leaves the strip; the line then waits at the edge.
    const double x = std::clamp(double(event->pos().x()), 0.0, double(width()));
    if (grabbedLine == 1 || grabbedLine == 2) {
        emit referenceLinePosChanged(grabbedLine, x);
    } else if (grabbedLine >= FirstCursorLine) {
        emit sigCursorPosChanged(QPointF(x, 0), grabbedLine);
    } else {
        // A drag from empty space places line 1 where it starts and pulls line 2 from there.
        emit referenceLinePosChanged(freeDragStarted ? 2 : 1, x);
        freeDragStarted = true;
        update();
    }
}

void WinLVRT_Plotter::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !calcState)
        return;
    buttonHeld = false;
    freeDragStarted = false;
    // Line 1 is always the left one.
    if (linePositions[0] > linePositions[1]) {
        // Both positions are read before the first signal, because the setter it leads to
        // overwrites linePositions while this method is still running.
        const double left = linePositions[1];
        const double right = linePositions[0];
        emit referenceLinePosChanged(1, left);
        emit referenceLinePosChanged(2, right);
    }
}

// Does one of two things: with a reference line placed it zooms to the part between the lines,
// otherwise it sets or removes a mark on the hovered curve.
void WinLVRT_Plotter::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !calcState)
        return;
    followSize();
    refreshTimeBase();
    if (referencePlaced) {
        const double w = width();
        const double first = linePositions[0];
        const double second = linePositions[1];
        // Turns pixels of the visible part into parts of the whole capture. With the axis 0.25 to
        // 0.5 and lines at 200 and 600 of 1000 px, the new one is 0.3 to 0.4 with span 0.1.
        const Axis zoomed{first / w * axis.span + axis.begin, second / w * axis.span + axis.begin,
                          (second - first) * axis.span / w};
        if (canZoom(zoomed.begin, zoomed.end))
            emit LvrtPlotterAxisChanged(zoomed);
        // The lines go back also when the zoom was refused.
        emit resetReferenceLinePos();
        return;
    }
    // A negative time means that no curve is close to the pointer.
    if (hover.timeMs < 0)
        return;
    // A mark of the same curve close to the pointer is removed instead of a second one being set
    // beside it.
    for (auto mark = marks.begin(); mark != marks.end(); ++mark) {
        if (mark.key().funcIndex == hover.funcIndex && markCoversTime(mark.key(), hover.timeMs)) {
            marks.erase(mark);
            emit sigMarkMaxCountChanged(-1);
            update();
            return;
        }
    }
    // Tested after the removal above, so marks can still be taken away when the limit is reached.
    if (markLimitReached) {
        MessageBoxInfo::instance()->showMessage(tr("Warning"), tr("Up to 110 Marks are supported."),
                                                MessageBoxInfo::Information);
        return;
    }
    // The label is written when the mark is first drawn.
    marks.insert(hover, MarkLabel());
    emit sigMarkMaxCountChanged(1);
    update();
}

void WinLVRT_Plotter::enterEvent(QEvent *event)
{
    if (calcState)
        hoverText->show();
    QWidget::enterEvent(event);
}

void WinLVRT_Plotter::leaveEvent(QEvent *event)
{
    // Marks the hover as empty, so that drawMarks highlights none.
    hover.timeMs = -1;
    if (calcState)
        hoverText->hide();
    // A mark under the mouse is no longer the hovered one.
    update();
    QWidget::leaveEvent(event);
}

// Finds the curve nearest to the pointer in height, keeps its point in hover, and puts time and
// value on the label. What hover holds afterwards is what a double click stores as a mark.
void WinLVRT_Plotter::updateHoverReadout(const QPoint &position)
{
    followSize();
    refreshTimeBase();
    double best = HoverDistance;
    int hoveredSlot = -1;
    double hoveredValue = 0.0;
    double hoveredY = 0.0;
    for (int slot = 0; slot < displayFunctions.size() && slot < SlotCount; ++slot) {
        const int function = displayFunctions.at(slot);
        // An unused slot ends the list, as in paintEvent.
        if (function < 0 || function >= FunctionCount)
            break;
        QPointF point;
        if (!nearestPointValue(slot, function, float(position.x()), point))
            continue;
        const AxisBounds bounds = computeAxisBounds(slotMax[slot], slotMin[slot]);
        slotMax[slot] = float(bounds.high);
        slotMin[slot] = float(bounds.low);
        const double v = point.y();
        // The height at which the point is drawn, worked out from the same bounds as in drawCurve.
        // The smallest distance below 10 px wins; at equal distance the earlier slot stays.
        const double y = plotHeight - plotHeight * (v - bounds.low) / (bounds.high - bounds.low);
        // A NaN value is never nearer than the best.
        if (std::abs(y - position.y()) < best) {
            best = std::abs(y - position.y());
            hoveredSlot = slot;
            hoveredValue = v;
            hoveredY = y;
        }
    }
    // Cleared before the outcome is known, so that no old point survives a move away from the
    // curves.
    hover.timeMs = -1;
    hoverActive = false;
    QString readout = InvalidValueMark;
    if (hoveredSlot >= 0) {
        const int function = displayFunctions.at(hoveredSlot);
        readout = QStringLiteral("%1: %2").arg(displayNames.value(hoveredSlot),
                                                formatDisplayValueByResolution(hoveredValue) + functionUnit(function));
        hover.funcIndex = function;
        hover.timeMs = float(timeAtPixel(position.x()));
        hover.value = hoveredValue;
        hover.y = hoveredY;
        hover.mousePosition = position;
        hoverActive = true;
    }
    hoverText->setText(QStringLiteral("(t: %1 s, %2)").arg(timeTextAt(position.x()), readout));
    hoverText->adjustSize();
    int x = position.x() + HoverLabelOffset;
    int y = position.y() + HoverLabelOffset;
    // The label flips to the other side of the pointer where it would not fit. On 1000 px, with
    // the pointer at 900 and a label of 150 px, 915 + 150 is too much, and it goes to 900 - 5 -
    // 150 = 745.
    if (x + hoverText->width() > width())
        x = position.x() - HoverLabelBackOff - hoverText->width();
    if (y + hoverText->height() > height())
        y = position.y() - HoverLabelBackOff - hoverText->height();
    hoverText->move(x, y);
}

// Picks the one function whose cursor points give the time difference: a wave function first, then
// one up to LastHeldEndFunction, then another. Among equals the first listed wins, because a later
// one must rank higher.
int WinLVRT_Plotter::deltaTimeFunction() const
{
    if (displayFunctions.isEmpty() || displayFunctions.size() > SlotCount)
        return -1;
    int chosen = -1;
    int chosenPriority = 0;
    for (const int function : displayFunctions) {
        const int priority = isWaveFunction(function) ? 3 : (function >= 0 && function <= LastHeldEndFunction ? 2 : 1);
        if (priority > chosenPriority) {
            chosen = function;
            chosenPriority = priority;
        }
    }
    return chosen;
}

void WinLVRT_Plotter::drawBackdrop(QPainter &painter)
{
    // The frame and the grid are painted once per size and then copied. The black fill covers the
    // whole strip, which the opaque paint attribute set in initPlotter demands.
    if (backdrop.size() != size()) {
        backdrop = QPixmap(size());
        backdrop.fill(Qt::black);
        QPainter backdropPainter(&backdrop);
        const QRectF frame(0, 0, plotWidth, plotHeight);
        QPen border(Qt::darkGray, 2, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
        backdropPainter.setPen(border);
        backdropPainter.drawRect(frame);
        QColor gridColour(80, 80, 80);
        gridColour.setAlpha(200);
        backdropPainter.setPen(QPen(gridColour, 1, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
        // Starts at 1 because the frame already draws the outer lines: four lines across and nine
        // down remain.
        for (int i = 1; i < GridRows; ++i) {
            const float y = i * plotHeight / GridRows;
            backdropPainter.drawLine(QLineF(0, y, plotWidth, y));
        }
        for (int i = 1; i < GridColumns; ++i) {
            const float x = i * plotWidth / GridColumns;
            backdropPainter.drawLine(QLineF(x, 0, x, plotHeight));
        }
    }
    painter.drawPixmap(0, 0, backdrop);
}

void WinLVRT_Plotter::paintEvent(QPaintEvent *)
{
    // These two come first: positions, plot size and visible time must fit the present widget
    // before anything is drawn.
    followSize();
    refreshTimeBase();

    QPainter painter(this);
    drawBackdrop(painter);
    if (calcState) {
        // Forgets which cursors met a point in the last paint; snapCursor sets it again for this
        // one.
        for (auto &slot : cursorValid)
            slot[0] = slot[1] = false;
    }
    // A strip narrower than 2 px has no room for a curve.
    if (calcState && plotWidth >= 2 && visibleEndMs > visibleStartMs) {
        for (int slot = 0; slot < displayFunctions.size() && slot < SlotCount; ++slot) {
            const int function = displayFunctions.at(slot);
            if (function < 0 || function >= FunctionCount)
                break;
            if (isWaveFunction(function))
                drawWaveCurve(painter, slot, function);
            else
                drawValueCurve(painter, slot, function);
        }
    }
    // Follows the curves, because it shows the limits and cursor points they leave behind. The
    // marks come after it for the same reason.
    drawLegendAndReadouts(painter);
    drawMarks(painter);
    if (plotIndex == 0)
        drawCursorMarkers(painter);
}

void WinLVRT_Plotter::placeText(PlacedText &placed, const QString &text, int x, int baseline,
                                const QFont &font) const
{
    placed.text.setText(text);
    placed.text.setTextFormat(Qt::PlainText);
    placed.text.setPerformanceHint(QStaticText::AggressiveCaching);
    placed.text.prepare(QTransform(), font);
    // A static text puts its baseline at its top plus the font's ascent.
    placed.topLeft = QPointF(x, baseline - QFontMetrics(font).ascent());
}

void WinLVRT_Plotter::updateLegendTexts(int slot, const QString &name, int function)
{
    LegendKey &key = legendKeys[slot];
    // The texts are laid out again only when something they show, or the font size, has changed.
    if (key.valid && key.name == name && key.maximum == slotMax[slot] && key.minimum == slotMin[slot]
        && key.function == function && key.pixelSize == legendFontPixels)
        return;
    key = {name, slotMax[slot], slotMin[slot], function, legendFontPixels, true};
    const QString unit = functionUnit(function);
    const QString head = name + QLatin1Char(' ');
    for (int edge = 0; edge < 2; ++edge) {
        // The upper and the lower text of a slot lie side by side: slot 1 has the entries 2 and 3.
        QStaticText &text = legendTexts[slot * 2 + edge];
        text.setText(head + formatWithSiPrefix(4, edge == 0 ? slotMax[slot] : slotMin[slot]) + unit);
        text.setTextFormat(Qt::PlainText);
        text.setPerformanceHint(QStaticText::AggressiveCaching);
        text.prepare(QTransform(), legendFont);
    }
}

void WinLVRT_Plotter::drawLegendAndReadouts(QPainter &painter)
{
    const int pixelSize = legendFontPixelSize(plotWidth);
    // The font is made again only for a new size. The cached texts have the size in their keys and
    // so follow by themselves.
    if (pixelSize != legendFontPixels) {
        legendFontPixels = pixelSize;
        legendFont = QFont(QString::fromLatin1(LegendFontFamily));
        legendFont.setPixelSize(pixelSize);
        const QFontMetrics metrics(legendFont);
        legendAscent = metrics.ascent();
        legendLineHeight = metrics.height();
    }
    // A static text is drawn in the painter's font. With another font than the one it was prepared
    // in, it would be laid out again at each draw.
    painter.setFont(legendFont);

    const float scale = plotWidth / LegendReferenceWidth;
    float x = LegendLeft * scale;
    int y = LegendTop;
    const int half = int(plotHeight) / 2;
    for (int slot = 0; slot < SlotCount; ++slot) {
        const QString &name = displayNames.at(slot);
        if (name == QLatin1String(NoneName))
            continue;
        // Without data the legend shows the limits 1 and -1 instead of those of the last curve.
        if (!calcState)
            resetSlotAxis(slot);
        updateLegendTexts(slot, name, slotFunction(slot));
        painter.setPen(legendPens[slot]);
        painter.drawStaticText(QPointF(int(x), y - legendAscent), legendTexts[slot * 2]);
        // The lower texts mirror the upper ones and grow upwards. On 200 px with a line height of
        // 18, the first pair has baselines 15 and 194, the second 33 and 176.
        const int bottomBaseline = int(plotHeight - y + legendLineHeight / 2.0f);
        painter.drawStaticText(QPointF(int(x), bottomBaseline - legendAscent), legendTexts[slot * 2 + 1]);
        y += legendLineHeight;
        // The upper half is full, so the next name starts a new column. On 100 px with a line
        // height of 18 the baselines are 15 and 33; 51 is past the half of 50.
        if (y >= half) {
            y = LegendNextColumnTop;
            x += LegendColumnWidth * scale;
        }
    }
    if (plotIndex == TimeLabelStrip)
        drawTimeLabels(painter);
    if (calcState && cursorsOn)
        drawCursorReadouts(painter);
}

// Makes a text only when its key has changed. Whatever the text depends on must therefore be in
// the key, or an old text stays on the screen. The key is compared before make is called, so an
// unchanged text costs no formatting.
template <typename Make>
void WinLVRT_Plotter::cacheText(CachedText &cached, const TextKey &key, Make make)
{
    if (cached.valid && cached.key == key)
        return;
    cached.key = key;
    cached.valid = true;
    cached.text.setText(make());
    cached.text.setTextFormat(Qt::PlainText);
    cached.text.setPerformanceHint(QStaticText::AggressiveCaching);
    cached.text.prepare(QTransform(), legendFont);
}

void WinLVRT_Plotter::drawCached(QPainter &painter, const CachedText &cached, int x, int baseline)
{
    // The baseline is turned into a top with the legend font's ascent, so this suits only texts
    // prepared in that font.
    painter.drawStaticText(QPointF(x, baseline - legendAscent), cached.text);
}

void WinLVRT_Plotter::drawCursorReadouts(QPainter &painter)
{
    const int resolution = displayResolution();
    const int listed = displayFunctions.size();
    auto isListed = [this, listed](int slot) { return slot < listed && displayFunctions.at(slot) < FunctionCount; };
    for (int cursor = 0; cursor < 2; ++cursor) {
        // A cursor that has not met a point yet gets entries for the listed slots, so that their
        // lines appear with the invalid mark instead of being missing.
        if (std::none_of(cursorMapHas[cursor].begin(), cursorMapHas[cursor].end(), [](bool has) { return has; })) {
            for (int slot = 0; slot < listed && slot < SlotCount; ++slot) {
                cursorMaps[cursor][slot] = QPointF(0, 0);
                cursorMapHas[cursor][slot] = true;
            }
        }
    }

    const int readoutX[2] = {maximized ? int(plotWidth) - MaximizedCursorReadoutInset[0] : CursorReadoutX[0],
                             maximized ? int(plotWidth) - MaximizedCursorReadoutInset[1] : CursorReadoutX[1]};
    for (int cursor = 0; cursor < 2; ++cursor) {
        int y = ReadoutTop;
        for (int slot = 0; slot < SlotCount; ++slot) {
            if (!cursorMapHas[cursor][slot])
                continue;
            // A slot that is no longer listed is not drawn but keeps its line, so the lines below
            // stay where they are.
            if (isListed(slot)) {
                const QPointF entry = cursorMaps[cursor][slot];
                const bool valid = cursorValid[slot][cursor];
                const int function = displayFunctions.at(slot);
                const QString &name = displayNames.at(slot);
                // Keyed on the time, which also follows the zoom.
                const TextKey key{valid ? timeAtPixel(entry.x()) : 0.0, valid ? entry.y() : 0.0,
                                  (valid ? 1 : 0) + 2 * function, legendFontPixels, name, resolution};
                // The third field of the key packs two things: function 5 gives 11 with a valid
                // point and 10 without.
                cacheText(cursorReadouts[cursor][slot], key, [&] {
                    const QString head = QString::number(cursor + 1) + QStringLiteral(": t ");
                    if (!valid)
                        return head + QLatin1Char(' ') + InvalidValueMark + QStringLiteral("   ") + name
                            + QLatin1Char(' ') + InvalidValueMark;
                    return head + timeTextAt(float(entry.x())) + QStringLiteral(" s") + QStringLiteral("   ")
                        + name + QLatin1Char(' ') + formatDisplayValueByResolution(entry.y())
                        + functionUnit(function);
                });
                painter.setPen(legendPens[slot]);
                drawCached(painter, cursorReadouts[cursor][slot], readoutX[cursor], y);
            }
            y += ReadoutLineStep;
        }
    }

    const int deltaFunction = deltaTimeFunction();
    const int deltaSlot = displayFunctions.indexOf(deltaFunction);
    if (deltaSlot >= 0 && deltaSlot < SlotCount) {
        // A difference needs a point for both cursors.
        const bool valid = cursorValid[deltaSlot][0] && cursorValid[deltaSlot][1];
        // The times as their readouts show them, without making the texts again.
        const double t1 = valid ? timeTextSecondsAt(float(cursorMaps[0][deltaSlot].x())) : 0.0;
        const double t2 = valid ? timeTextSecondsAt(float(cursorMaps[1][deltaSlot].x())) : 0.0;
        // For times shown as 1.2340 and 2.0000 the text gives 0.766 s. The order of the two
        // cursors does not matter.
        cacheText(deltaTimeText, TextKey{std::abs(t1 - t2), 0.0, valid ? 1 : 0, legendFontPixels, QString(), 0}, [&] {
            if (!valid)
                return QStringLiteral("\u0394t ") + InvalidValueMark;
            return QStringLiteral("\u0394t ") + QString::number(std::abs(t1 - t2), 'f', 3) + QStringLiteral(" s");
        });
        painter.setPen(deltaTimePen);
        drawCached(painter, deltaTimeText, maximized ? int(plotWidth) - MaximizedDeltaTimeInset : DeltaTimeX,
                   ReadoutTop);
    }

    const int deltaX = maximized ? int(plotWidth) - MaximizedDeltaValueInset : DeltaValueX;
    int y = ReadoutTop;
    for (int slot = 0; slot < SlotCount; ++slot) {
        // Skips the slot without taking a line, as the cursor readouts do.
        if (!cursorMapHas[0][slot] || !cursorMapHas[1][slot])
            continue;
        if (isListed(slot)) {
            const bool valid = cursorValid[slot][0] && cursorValid[slot][1];
            // Taken between the sample values, not between the rounded texts.
            const double difference = valid ? std::abs(cursorMaps[0][slot].y() - cursorMaps[1][slot].y()) : 0.0;
            const int function = displayFunctions.at(slot);
            const QString &name = displayNames.at(slot);
            cacheText(deltaValueTexts[slot],
                      TextKey{difference, 0.0, (valid ? 1 : 0) + 2 * function, legendFontPixels, name, resolution},
                      [&] {
                          if (!valid)
                              return QStringLiteral("\u0394") + name + QLatin1Char(' ') + InvalidValueMark;
                          return QStringLiteral("\u0394") + name + QLatin1Char(' ')
                              + formatDisplayValueByResolution(difference) + functionUnit(function);
                      });
            painter.setPen(legendPens[slot]);
            drawCached(painter, deltaValueTexts[slot], deltaX, y);
        }
        y += ReadoutLineStep;
    }
}

void WinLVRT_Plotter::drawMarks(QPainter &painter)
{
    if (marks.isEmpty())
        return;
    const int resolution = displayResolution();
    const LvrtMark *hovered = nullptr;
    const MarkLabel *hoveredLabel = nullptr;
    for (auto mark = marks.begin(); mark != marks.end(); ++mark) {
        const LvrtMark &key = mark.key();
        // The mark is scaled by the limits of whichever slot shows its function now. A function
        // outside the slots has no limits here, so its marks are left out.
        const int slot = displayFunctions.indexOf(key.funcIndex);
        if (slot < 0 || slot >= SlotCount)
            continue;
        MarkLabel &label = mark.value();
        // The label is written when the mark is first drawn and again after a change of font size
        // or resolution; its time and value do not change.
        if (label.fontPixels != legendFontPixels || label.resolution != resolution) {
            label.fontPixels = legendFontPixels;
            label.resolution = resolution;
            label.text = markLabelText(key);
            for (QStaticText *text : {&label.plain, &label.bold}) {
                text->setText(label.text);
                text->setTextFormat(Qt::PlainText);
                text->setPerformanceHint(QStaticText::AggressiveCaching);
            }
            label.plain.prepare(QTransform(), legendFont);
            label.bold.prepare(QTransform(), hoveredMarkFont);
        }
        // Just the first mark that covers the hovered time is highlighted, even if several lie
        // close together.
        if (!hovered && hover.timeMs >= 0 && key.funcIndex == hover.funcIndex && markCoversTime(key, hover.timeMs)) {
            // The hovered mark is drawn last, over the others.
            hovered = &key;
            hoveredLabel = &label;
            continue;
        }
        // A mark holds a time and a value, not pixels, so it moves with the zoom, the size and the
        // value limits.
        const double x = (key.timeMs - visibleStartMs) / (visibleEndMs - visibleStartMs) * plotWidth;
        const double y = plotHeight - plotHeight * (key.value - slotMin[slot]) / (slotMax[slot] - slotMin[slot]);
        drawMarkGlyph(painter, x, y, label, false);
    }
    if (hovered) {
        // The pointer kept from the loop is still good, as the list of marks is not changed while
        // drawing.
        const int slot = displayFunctions.indexOf(hovered->funcIndex);
        const double x = (hovered->timeMs - visibleStartMs) / (visibleEndMs - visibleStartMs) * plotWidth;
        const double y = plotHeight - plotHeight * (hovered->value - slotMin[slot]) / (slotMax[slot] - slotMin[slot]);
        drawMarkGlyph(painter, x, y, *hoveredLabel, true);
    }
}

// The label names the function by its number, not by its display name.
QString WinLVRT_Plotter::markLabelText(const LvrtMark &mark)
{
    return QStringLiteral("(t: %1 s, %2)")
        .arg(formatTimeText(float(mark.timeMs)),
             QStringLiteral("%1: %2").arg(mark.funcIndex).arg(formatDisplayValueByResolution(mark.value)
                                                              + functionUnit(mark.funcIndex)));
}

void WinLVRT_Plotter::drawMarkGlyph(QPainter &painter, double x, double y, const MarkLabel &label, bool hovered)
{
    painter.setPen(hovered ? hoveredMarkPen : markPen);
    // A six-armed star: three lines through the point, 60 degrees apart.
    for (const int degrees : {30, 90, 150}) {
        // At 90 degrees dx is 0 and dy 12, which gives the vertical line; the two draws below
        // cover both directions from the point.
        const double angle = qDegreesToRadians(double(degrees));
        const double dx = MarkArm * std::cos(angle);
        const double dy = MarkArm * std::sin(angle);
        painter.drawLine(int(x), int(y), int(x + dx), int(y + dy));
        painter.drawLine(int(x), int(y), int(x - dx), int(y - dy));
    }
    // The box is measured in the legend font; the hovered label is drawn bold in it.
    const QSizeF box = label.plain.size();
    // The label stands to the lower right of the point and flips where it does not fit. On 1000
    // px, a box of 100 px at x = 950 would end at 1058, so it starts at 950 - 100 - 8 = 842.
    int left = int(x + MarkLabelOffset);
    if (left + box.width() > plotWidth)
        left = int(x - box.width() - MarkLabelOffset);
    int top = int(y + MarkLabelOffset);
    if (top + box.height() > plotHeight)
        top = int(y - box.height() - MarkLabelOffset);
    painter.drawStaticText(QPointF(left, top), hovered ? label.bold : label.plain);
}

void WinLVRT_Plotter::drawCursorMarkers(QPainter &painter)
{
    painter.setPen(cursorMarkerPen);
    painter.setBrush(cursorMarkerBrush);
    painter.setOpacity(CursorMarkerOpacity);
    for (int cursor = 0; cursor < 2; ++cursor) {
        // The triangle stands on the top edge with its tip on the cursor, at the lower end of the
        // gap the line leaves free on this strip.
        const double x = linePositions[FirstCursorLine - 1 + cursor];
        const QPointF triangle[3] = {QPointF(x - CursorMarkerHalfWidth, 0), QPointF(x + CursorMarkerHalfWidth, 0),
                                     QPointF(x, LvrtReferenceLine::MarkerGap)};
        painter.drawPolygon(triangle, 3);
        cacheText(cursorMarkerTexts[cursor], TextKey{0.0, 0.0, cursor, legendFontPixels, QString(), 0},
                  [cursor] { return QString::number(cursor + 1); });
        drawCached(painter, cursorMarkerTexts[cursor], int(x - 3), 12);
    }
    // Put back by hand: a saved painter state costs an allocation per paint.
    painter.setOpacity(1.0);
    painter.setBrush(Qt::NoBrush);
}

void WinLVRT_Plotter::drawTimeLabels(QPainter &painter)
{
    // The texts depend on the visible time, the size and the font size alone, so they are placed
    // again only when one of these has changed.
    if (timeLabelsStart != visibleStartMs || timeLabelsEnd != visibleEndMs || timeLabelsWidth != plotWidth
        || timeLabelsHeight != plotHeight || timeLabelsFont != legendFontPixels) {
        timeLabelsStart = visibleStartMs;
        timeLabelsEnd = visibleEndMs;
        timeLabelsWidth = plotWidth;
        timeLabelsHeight = plotHeight;
        timeLabelsFont = legendFontPixels;
        const QFontMetrics metrics(legendFont);
        for (int i = 1; i <= TimeLabelCount; ++i) {
            const float xi = i * plotWidth / TimeLabelCount;
            QString text = timeTextAt(xi);
            int left;
            if (i < TimeLabelCount) {
                // An inner label ends 10 px right of its point: at 300 px, a text 40 px wide
                // starts at 270.
                left = int(xi - metrics.horizontalAdvance(text) + 10);
            } else {
                // The last label ends at the right edge.
                text += QStringLiteral(" s");
                left = int(xi - metrics.horizontalAdvance(text));
            }
            placeText(timeLabels[i - 1], text, left, int(plotHeight), legendFont);
        }
    }
    painter.setPen(timeLabelPen);
    for (const PlacedText &label : timeLabels)
        painter.drawStaticText(label.topLeft, label.text);
}
