#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>

#include <algorithm>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

class QPainter;

// The curves of a wave screen, drawn into a transparent picture of the
// screen's size and put on the screen with one composition. A curve of 1500
// points is some 3000 lines of a pen a little wider than a pixel, most of
// them within a pixel's width and dozens of pixels tall; a painter strokes
// each on its own (about a microsecond a line, and every pixel blended three
// or four times). Here each curve is gathered per pixel column instead: the
// rows its lines cover in the column, how much of the column's width they
// cover and how many of them cross it. Each column's run is blended once,
// its ends and its narrow columns antialiased as the pen would
// cover them, as opaque as that many lines blended over each other would
// make them (a painter's thin curve is brighter than one line of it, as its
// lines overlap at every join).
//
// Ending a curve keeps only each column's rows and opacities; the
// composition then blends all curves a band of columns at a time into a
// picture of the band's size, which stays in the processor's cache, and puts
// the band's touched rows over the painter's picture: straight into it where
// the painter draws into one unclipped and unscaled (a screen's paint), else
// through a picture of the screen's size. Either way each pixel is the same
// blends in the same order as over one picture of the screen. Over a
// picture beneath that still holds the last composition, only the cache
// lines that this composition's curves or the last one's take are written:
// the window's picture is memory the processor has mostly lost since the
// last frame, and each line written costs a trip to it. The tables are kept
// between paints: after the first paints at a size nothing is allocated.
class WaveCurveLayer
{
public:
    static constexpr int FullCoverage = 255;

    explicit WaveCurveLayer(double penWidth) : m_halfWidth(penWidth * 0.5) {}

    // Starts the curves of one paint over a screen of `size` pixels.
    void begin(const QSize &size);
    // Starts a curve of one colour (ending the one before, if any).
    void beginCurve(const QColor &colour);
    // A line of the current curve with square caps, between two points in
    // the screen's pixels (integer coordinates lie between pixels, as for an
    // antialiased painter).
    void addLine(const QPointF &from, const QPointF &to);
    // A wave screen's curve is, at each of its points i, an upright at
    // x = originX + width * i / perWidth from `top` to `bottom`, then a line
    // on to the next point's `nextTop`. setSteps() reckons once, for `steps`
    // points of that spacing, the columns each point's two lines reach and
    // how much of each they cover; addStep() then adds point i's two lines
    // (rows in the screen's pixels) with only their rows left to reckon: the
    // same columns as the two addLine() calls, from the same sums.
    void setSteps(int width, int perWidth, double originX, int steps);
    void addStep(int index, double top, double bottom, double nextTop);
    // The steps of `points` points at once, each point's top and bottom row
    // in `rows` (two a point): the same columns as addStep() for each point
    // but the last, gathered column by column.
    void addSteps(const double *rows, int points);
    // Blends the current curve into the picture.
    void endCurve();
    // Ends the current curve and composes the curves over the painter's device at `topLeft` (in the
    // painter's coordinates) and forgets them. With `beneath`, a picture of
    // the screen's size, the curves go over that picture, put there first;
    // `alikeRows`, if given, names for each of its rows the first one alike.
    //
    // `drawnOver`, if given, says that the painter's picture still holds
    // what the last composition over the same `beneath` put there, save the
    // rectangles listed (in the screen's pixels), which the painter drew
    // over since. Then only the pixels that may differ are written: those
    // rectangles, and the pixels of the last composition's curves and of
    // these; every other pixel already is the picture beneath. Written
    // straight into the painter's picture only, where the last composition
    // went; anything else composes the whole screen.
    void compose(QPainter *painter, const QPoint &topLeft, const QImage *beneath = nullptr,
                 const std::vector<int> *alikeRows = nullptr, const std::vector<QRect> *drawnOver = nullptr);
    // Whether the last compose() wrote only what changed.
    bool composedChangesOnly() const { return m_composedChanges; }
    // Whether compose() will write a whole screen of `size` at `topLeft`
    // straight into the painter's picture: then a picture beneath the curves
    // is best given to compose() (each pixel is written once) than drawn.
    static bool composesInPlace(QPainter *painter, const QPoint &topLeft, const QSize &size);

    // Whether the processor runs AVX2: the curves' and the screen rows'
    // wider paths are chosen by it.
    static bool processorHasAvx2();

    // The region the curves touched since begin(), empty if none.
    QRect touched() const;

    // A premultiplied pixel over another, as the painter's source over
    // composes them.
    static quint32 over(quint32 source, quint32 dest)
    {
        const quint32 alpha = source >> 24;
        if (alpha == 0)
            return dest;
        if (alpha == 0xffu)
            return source;
        return source + blended(dest, 0, 0, 0xffu - alpha);
    }

private:
    // The rows a curve's lines cover in one column; the bottom negated, so
    // that one minimum of both widens them.
    struct Column
    {
        double top;
        double negatedBottom;
        double widthCovered;
        int lines;
    };
    // A curve's rows in one column: the end rows at their own opacities, the
    // rows between at one (nothing if first > last).
    struct Run
    {
        int first;
        int last;
        int firstCoverage;
        int lastCoverage;
        int coverage;
    };
    // A curve's colour and the columns its runs take in m_runs.
    struct Curve
    {
        quint32 colour;
        int firstColumn;
        int lastColumn;
    };
    // A column one of a step's lines reaches: how much of its width the pen
    // covers there and, for the line on to the next point, where the line
    // enters and leaves it (from the step's x).
    struct StepColumn
    {
        int column;
        double covered;
        double enters;
        double leaves;
    };
    // A point's two lines: their columns in m_stepColumns, the upright's from
    // uprightBegin, the line on's from joinBegin, up to joinEnd.
    struct Step
    {
        double x;
        double joinWidth;
        int uprightBegin;
        int joinBegin;
        int joinEnd;
        int firstColumn;
        int lastColumn;
        // The columns the steps up to this one reach together.
        int reachedFirst;
        int reachedLast;
        // The places of its line on in m_joinPlaces, from placesBegin to
        // placesEnd: where it enters or leaves a column, from the step's x.
        int placesBegin;
        int placesEnd;
    };
    // The steps' columns the other way round, column by column: a step
    // whose upright or line on reaches the column, and how much of its
    // width the pen covers there (for the line on, where it enters and
    // leaves the column, from the step's x).
    struct UprightReach
    {
        int step;
        double covered;
    };
    struct JoinReach
    {
        int step;
        double covered;
        double enters;
        double leaves;
    };
    // Rows of a curve's step as the columns' sums read them: a top and a
    // bottom, negated as Column keeps it (the same row twice for a place on
    // the line on).
    struct StepRows
    {
        double upper;
        double negatedLower;
    };
    // Columns per band: four cache lines of a row.
    static constexpr int Band = 64;
    // Pixels per cache line of a row.
    static constexpr int LinePixels = 16;

    static void cover(Column &entry, double top, double bottom, double widthCovered)
    {
#ifdef __SSE2__
        const __m128d rows = _mm_loadu_pd(&entry.top);
        _mm_storeu_pd(&entry.top, _mm_min_pd(rows, _mm_set_pd(-bottom, top)));
#else
        entry.top = std::min(entry.top, top);
        entry.negatedBottom = std::min(entry.negatedBottom, -bottom);
#endif
        entry.widthCovered = std::max(entry.widthCovered, widthCovered);
        ++entry.lines;
    }
    // floor and ceil of a finite value, without the library calls.
    static int floorToInt(double value)
    {
        const int truncated = int(value);
        return truncated - (double(truncated) > value ? 1 : 0);
    }
    static int ceilToInt(double value)
    {
        const int truncated = int(value);
        return truncated + (double(truncated) < value ? 1 : 0);
    }
    // The covered length of the pixel [cell, cell + 1) by [low, high).
    static double overlap(int cell, double low, double high)
    {
        return std::max(0.0, std::min(high, double(cell + 1)) - std::max(low, double(cell)));
    }
    // Source over with the coverage as the colour's opacity, on
    // premultiplied pixels, two channels at a time.
    static void blendPixel(quint32 *pixel, quint32 colour, int coverage)
    {
        if (coverage <= 0)
            return;
        if (coverage >= FullCoverage) {
            *pixel = colour;
            return;
        }
        *pixel = blended(*pixel, (colour & 0x00ff00ffu) * quint32(coverage),
                         ((colour >> 8) & 0x00ff00ffu) * quint32(coverage), quint32(FullCoverage - coverage));
    }
#ifdef __SSE2__
    // A run's end pixels, each over at its own coverage, as blendPixel()
    // does them (both in one register, `colour` four channels of 16 bits
    // twice); a run of one pixel has `last` at `first` and no coverage
    // there, so `last` is written first.
    static void blendEnds(quint32 *first, quint32 *last, __m128i colour, int firstCoverage, int lastCoverage)
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i dest = _mm_unpacklo_epi8(
            _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(*first)), _mm_cvtsi32_si128(int(*last))), zero);
        const __m128i cover
            = _mm_unpacklo_epi64(_mm_set1_epi16(short(firstCoverage)), _mm_set1_epi16(short(lastCoverage)));
        const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(FullCoverage), cover);
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(colour, cover), _mm_mullo_epi16(dest, keep));
        t = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
        const __m128i pixels = _mm_packus_epi16(t, t);
        *last = quint32(_mm_cvtsi128_si32(_mm_srli_si128(pixels, 4)));
        *first = quint32(_mm_cvtsi128_si32(pixels));
    }
#endif
    // `count` rows of a band's column from `pixel` on in one colour. A
    // curve's runs differ in length from column to column, and a loop that
    // ends after a different number of rows each time is mostly guessed
    // wrong by the processor: fours of rows, the last four over the ones
    // before, and up to three rows in three writes, end less often.
    static void fillRows(quint32 *pixel, int count, quint32 colour)
    {
        auto four = [pixel, colour](int row) {
            quint32 *at = pixel + std::size_t(row) * Band;
            at[0] = colour;
            at[Band] = colour;
            at[2 * Band] = colour;
            at[3 * Band] = colour;
        };
        if (count >= 4) {
            for (int row = 0; row + 4 < count; row += 4)
                four(row);
            four(count - 4);
        } else if (count > 0) {
            pixel[0] = colour;
            pixel[std::size_t(count / 2) * Band] = colour;
            pixel[std::size_t(count - 1) * Band] = colour;
        }
    }
    // The rows first..last of a band's column at one coverage.
    static void blendRun(quint32 *pixel, int count, quint32 colour, int coverage);
    static quint32 blended(quint32 dest, quint32 sourceLow, quint32 sourceHigh, quint32 keep)
    {
        auto mix = [keep](quint32 source, quint32 destination) {
            quint32 t = source + (destination & 0x00ff00ffu) * keep;
            t = (t + ((t >> 8) & 0x00ff00ffu) + 0x00800080u) >> 8;
            return t & 0x00ff00ffu;
        };
        return mix(sourceLow, dest) | (mix(sourceHigh, dest >> 8) << 8);
    }
    // Blends the runs of every curve in the columns `left` to `right` of the
    // band that starts at column `bandLeft` (before `left` where the screen's
    // first band is cut) into the band's picture; returns the rows touched.
    void blendBand(int bandLeft, int left, int right, int &top, int &bottom);
    // Blends, band by band, the columns `first` to `last`, and hands each
    // band to `put(bandLeft, left, right, top, bottom)` with the rows it
    // touched; then clears those rows, all at once, away from the writes to
    // the picture (they would wait behind them). The bands start `phase`
    // columns before column 0 and every Band columns from there: with the
    // phase of the picture's cache lines, each band's row is whole lines.
    template <typename Put>
    void forEachBlendedBand(int first, int last, int phase, Put put)
    {
        for (int bandLeft = first - (first + phase) % Band; bandLeft <= last; bandLeft += Band) {
            const int left = std::max(bandLeft, first);
            const int right = std::min(bandLeft + Band - 1, last);
            int top = 0;
            int bottom = -1;
            blendBand(bandLeft, left, right, top, bottom);
            put(bandLeft, left, right, top, bottom);
            if (top <= bottom) {
                std::fill(m_band.begin() + std::ptrdiff_t(top) * Band, m_band.begin() + std::ptrdiff_t(bottom + 1) * Band,
                          0u);
            }
        }
    }
    // The columns before column 0 at which a picture's cache line begins,
    // for a screen whose pixel 0, 0 is at `origin`: the bands' phase.
    static int linePhase(const uchar *origin)
    {
        return int((reinterpret_cast<quintptr>(origin) / sizeof(quint32)) % LinePixels);
    }
    // Puts the band's touched rows over a picture of the screen's rows whose
    // pixel 0, 0 is at `origin`, with `put(pixel, onPicture)`.
    template <typename Put>
    void putBand(int bandLeft, int left, int right, int top, int bottom, uchar *origin, qsizetype stride, Put put);
    // The painter's picture's pixel at `topLeft` if `area` of the screen
    // there can be written straight into it, else null.
    static uchar *inPlaceOrigin(QPainter *painter, const QPoint &topLeft, const QRect &area, qsizetype &stride);
    // Where a composition over `beneath` writes, or null when the picture
    // beneath does not fit the layer or the painter's device is no picture;
    // row likenesses of another height are dropped.
    uchar *composeOrigin(QPainter *painter, const QPoint &topLeft, const QImage &beneath,
                         const std::vector<int> *&alikeRows, qsizetype &stride) const;
    // Straight into the painter's picture, if it is one this can write to.
    bool composeInPlace(QPainter *painter, const QPoint &topLeft);
    bool composeInPlaceOver(QPainter *painter, const QPoint &topLeft, const QImage &beneath,
                            const std::vector<int> *alikeRows);
    bool composeChanges(QPainter *painter, const QPoint &topLeft, const QImage &beneath,
                        const std::vector<int> *alikeRows, const std::vector<QRect> &drawnOver);
    // Marks in m_lines the lines of the band's rows that the runs of
    // `count` curves reach in its columns `left` to `right`; widens
    // top..bottom to their rows.
    void markRuns(const std::vector<Run> &runs, const std::vector<Curve> &curves, int count, int bandLeft, int left,
                  int right, int &top, int &bottom);
    // What the painter's picture is: an in-place composition over a
    // picture beneath is known by both.
    struct Target
    {
        const QImage *image = nullptr;
        qint64 serial = 0;
        const uchar *origin = nullptr;
        qsizetype stride = 0;
        qint64 beneath = 0;
        bool operator==(const Target &other) const
        {
            return image == other.image && serial == other.serial && origin == other.origin && stride == other.stride
                && beneath == other.beneath;
        }
    };
    static Target targetOf(QPainter *painter, uchar *origin, qsizetype stride, const QImage &beneath);
    // Through a picture of the screen's rows.
    void composeThroughImage(QPainter *painter, const QPoint &topLeft);
    void forget();
    // The column by column tables of the steps set.
    void reckonColumnReaches();
    void addStepsInPart(const double *rows, int steps, int column);
    void reckonStepRows(const double *rows, int begin, int end);
    // endCurve()'s runs of `count` columns four at a time, as many as it
    // did (a multiple of four), on a processor with AVX2; the rows they
    // take widen topRow..bottomRow.
    static int columnRunsAvx2(Column *columns, Run *runs, int count, double halfWidth, int lastRow, int &topRow,
                              int &bottomRow);

    double m_halfWidth;
    bool m_composedChanges = false;
    // The last in-place composition over a picture beneath, its curves'
    // runs and its target; held while nothing else composed.
    std::vector<Run> m_heldRuns;
    std::vector<Curve> m_heldCurves;
    int m_heldCurveCount = 0;
    Target m_heldTarget;
    bool m_held = false;
    // Per row of the band, its lines to write (bit i: the band's columns
    // from LinePixels * i on).
    std::vector<quint16> m_lines;
    // Per row of the band (and one below), the counts markRuns() sums:
    // nought between its calls.
    std::vector<quint64> m_lineCounts;
    // The lines each band's curves took in the last composition of the
    // changes, per band its rows' lines and the rows marked: the next
    // composition of the changes takes the held curves' lines from there
    // rather than from their runs. Those of this composition go to the
    // second pair, and the pairs swap.
    struct MarkedRows
    {
        int top;
        int bottom;
    };
    std::vector<quint16> m_heldLines;
    std::vector<MarkedRows> m_heldMarkedRows;
    std::vector<quint16> m_nextLines;
    std::vector<MarkedRows> m_nextMarkedRows;
    bool m_heldLinesKnown = false;
    int m_columnCount = 0;
    int m_rows = 0;
    // Each curve's runs, m_columnCount per curve; the curves of this paint.
    std::vector<Run> m_runs;
    std::vector<Curve> m_curves;
    int m_curveCount = 0;
    // One band of the screen, row by row, premultiplied; transparent between
    // compositions.
    std::vector<quint32> m_band;
    QImage m_rowImage;
    quint32 m_colour = 0xff000000u;
    std::vector<Column> m_columns;
    int m_firstColumn = 0;
    int m_lastColumn = -1;
    QRect m_touched;
    // The steps of the last spacing set, kept while it holds.
    std::vector<Step> m_steps;
    std::vector<StepColumn> m_stepColumns;
    int m_stepWidth = -1;
    int m_stepPerWidth = 0;
    double m_stepOriginX = 0.0;
    int m_stepColumnCount = -1;
    // A column's steps' reaches in m_uprights and m_joins, from these up to
    // the next column's, in the steps' order; how many lines reach it, the
    // most of its width they cover and the last step among them.
    struct ColumnReaches
    {
        int uprightsFrom;
        int joinsFrom;
        int lines;
        int lastStep;
        double widthCovered;
    };
    // Per column, one more at the end. Reckoned with the steps.
    std::vector<ColumnReaches> m_columnReaches;
    std::vector<UprightReach> m_uprights;
    std::vector<JoinReach> m_joins;
    // The places of the steps' lines on and each place's step; per column,
    // m_rowsPerColumn of them, the rows in m_stepRows that widen it: the
    // uprights that reach it and the lines' rows where they enter and leave
    // it, save those an upright of the same step covers already; those short
    // of m_rowsPerColumn filled with a row that widens nothing (the last of
    // m_stepRows). A curve's m_stepRows hold each step's upright, then the
    // row at each place.
    std::vector<double> m_joinPlaces;
    std::vector<int> m_placeSteps;
    std::vector<int> m_columnRows;
    int m_rowsPerColumn = 0;
    std::vector<double> m_joinWidths;
    // A curve's steps' bottoms and slopes.
    std::vector<double> m_stepBottoms;
    std::vector<double> m_stepSlopes;
    // Whether every step has a line on of some width (else addSteps() adds
    // them one by one, as addStep() draws such a line).
    bool m_stepsJoined = false;
    std::vector<StepRows> m_stepRows;
};

// Each column the line passes takes the rows of the line's part within the
// column; the columns the pen's half width reaches beyond the line's ends
// take the rows at that end, covered only as far as the pen reaches. Inline:
// a paint adds some fifty thousand lines.
inline void WaveCurveLayer::addLine(const QPointF &from, const QPointF &to)
{
    if (m_columns.empty() || m_rows <= 0)
        return;
    const QPointF &left = from.x() <= to.x() ? from : to;
    const QPointF &right = from.x() <= to.x() ? to : from;
    const double dx = right.x() - left.x();
    const double slope = dx > 0 ? (right.y() - left.y()) / dx : 0.0;
    const double reachLeft = left.x() - m_halfWidth;
    const double reachRight = right.x() + m_halfWidth;
    const int first = std::max(0, floorToInt(reachLeft));
    const int last = std::min(m_columnCount - 1, ceilToInt(reachRight) - 1);
    if (first > last)
        return;
    Column *columns = m_columns.data();
    if (dx > 0) {
        for (int column = first; column <= last; ++column) {
            const double x0 = std::clamp(double(column), left.x(), right.x());
            const double x1 = std::clamp(double(column + 1), left.x(), right.x());
            const double y0 = left.y() + slope * (x0 - left.x());
            const double y1 = left.y() + slope * (x1 - left.x());
            cover(columns[column], std::min(y0, y1), std::max(y0, y1), overlap(column, reachLeft, reachRight));
        }
    } else {
        const double top = std::min(left.y(), right.y());
        const double bottom = std::max(left.y(), right.y());
        for (int column = first; column <= last; ++column)
            cover(columns[column], top, bottom, overlap(column, reachLeft, reachRight));
    }
    m_firstColumn = std::min(m_firstColumn, first);
    m_lastColumn = std::max(m_lastColumn, last);
}

// Inlined into its one caller's loop: a paint adds some thirty thousand.
Q_ALWAYS_INLINE void WaveCurveLayer::addStep(int index, double top, double bottom, double nextTop)
{
    if (m_columns.empty() || m_rows <= 0 || index < 0 || std::size_t(index) >= m_steps.size())
        return;
    const Step &step = m_steps[std::size_t(index)];
    Column *columns = m_columns.data();
    const StepColumn *reached = m_stepColumns.data();
    const double upper = std::min(top, bottom);
    const double lower = std::max(top, bottom);
    for (int k = step.uprightBegin; k < step.joinBegin; ++k)
        cover(columns[reached[k].column], upper, lower, reached[k].covered);
    if (step.joinWidth > 0) {
        const double slope = (nextTop - bottom) / step.joinWidth;
        for (int k = step.joinBegin; k < step.joinEnd; ++k) {
            const StepColumn &at = reached[k];
            const double y0 = bottom + slope * at.enters;
            const double y1 = bottom + slope * at.leaves;
            cover(columns[at.column], std::min(y0, y1), std::max(y0, y1), at.covered);
        }
    } else {
        addLine(QPointF(step.x, bottom), QPointF(step.x + step.joinWidth, nextTop));
    }
    if (step.firstColumn <= step.lastColumn) {
        m_firstColumn = std::min(m_firstColumn, step.firstColumn);
        m_lastColumn = std::max(m_lastColumn, step.lastColumn);
    }
}
