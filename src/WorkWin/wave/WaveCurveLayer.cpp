#include "WaveCurveLayer.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#define WAVE_LAYER_AVX2 1
#include <immintrin.h>
#endif

bool WaveCurveLayer::processorHasAvx2()
{
#if defined(__GNUC__) && defined(__x86_64__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

namespace {

constexpr int FullCoverage = WaveCurveLayer::FullCoverage;
constexpr double Nowhere = std::numeric_limits<double>::infinity();
constexpr int PrefetchRows = 8;

// The opacity of `lines` blends of a colour, each covering `fraction` of the
// pixel; more than a few make no visible difference.
int stackedCoverage(double fraction, int lines)
{
    constexpr int MostLines = 6;
    // Whole pixels and nothing at all, as the blends below would make them.
    if (lines <= 0 || fraction <= 0.0)
        return 0;
    if (fraction >= 1.0)
        return FullCoverage;
    // Every power the lines may ask for, then the one they ask for: the same
    // products as multiplying line by line, without a loop of their count.
    const double keep = 1.0 - fraction;
    double uncovered[MostLines];
    uncovered[0] = keep;
    for (int i = 1; i < MostLines; ++i)
        uncovered[i] = uncovered[i - 1] * keep;
    return int(FullCoverage * (1.0 - uncovered[std::min(lines, MostLines) - 1]) + 0.5);
}

// The last opacity reckoned, kept with what it was reckoned of: a curve's
// columns mostly repeat the column before (whole rows, the pen's reach
// beyond them), and the sums cost more than the comparison.
class KeptCoverage
{
public:
    int of(double fraction, int lines)
    {
        if (fraction != m_fraction || lines != m_lines) {
            m_fraction = fraction;
            m_lines = lines;
            m_coverage = stackedCoverage(fraction, lines);
        }
        return m_coverage;
    }

private:
    double m_fraction = 0.0;
    int m_lines = 0;
    int m_coverage = 0;
};

#ifdef __SSE2__
// Four band pixels over four pixels beneath, as over() does each (a clear
// pixel leaves the one beneath, an opaque one replaces it: the same sums).
inline void overFour(const quint32 *band, const quint32 *beneath, quint32 *onPicture)
{
    const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i *>(band));
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i *>(beneath));
    const __m128i zero = _mm_setzero_si128();
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(source, zero)) == 0xffff) {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(onPicture), under);
        return;
    }
    const __m128i mask = _mm_set1_epi32(0x00ff00ff);
    const __m128i half = _mm_set1_epi16(0x80);
    // 255 - alpha in both 16-bit lanes of each pixel.
    const __m128i keep32 = _mm_sub_epi32(_mm_set1_epi32(0xff), _mm_srli_epi32(source, 24));
    const __m128i keep = _mm_or_si128(keep32, _mm_slli_epi32(keep32, 16));
    auto byteMul = [&](__m128i channels) {
        __m128i t = _mm_mullo_epi16(channels, keep);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8);
    };
    const __m128i low = byteMul(_mm_and_si128(under, mask));
    const __m128i high = byteMul(_mm_and_si128(_mm_srli_epi32(under, 8), mask));
    const __m128i result = _mm_add_epi32(source, _mm_or_si128(low, _mm_slli_epi32(high, 8)));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(onPicture), result);
}
#endif

// `count` pixels of a band's row over the row beneath into the picture's
// row: over() for each, four at a time where the processor has only its
// base vector unit.
void overPixelsBase(const quint32 *band, const quint32 *beneath, quint32 *onPicture, int count)
{
    int i = 0;
#ifdef __SSE2__
    for (; i + 4 <= count; i += 4)
        overFour(band + i, beneath + i, onPicture + i);
#endif
    for (; i < count; ++i)
        onPicture[i] = band[i] != 0 ? WaveCurveLayer::over(band[i], beneath[i]) : beneath[i];
}

#ifdef WAVE_LAYER_AVX2
// Eight band pixels over eight beneath: the same sums as overFour(), lane
// for lane.
__attribute__((target("avx2"))) inline __m256i overEight(const quint32 *band, const quint32 *beneath)
{
    const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(band));
    const __m256i under = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(beneath));
    if (_mm256_testz_si256(source, source))
        return under;
    const __m256i mask = _mm256_set1_epi32(0x00ff00ff);
    const __m256i half = _mm256_set1_epi16(0x80);
    const __m256i keep32 = _mm256_sub_epi32(_mm256_set1_epi32(0xff), _mm256_srli_epi32(source, 24));
    const __m256i keep = _mm256_or_si256(keep32, _mm256_slli_epi32(keep32, 16));
    const __m256i lowProduct = _mm256_mullo_epi16(_mm256_and_si256(under, mask), keep);
    const __m256i highProduct = _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(under, 8), mask), keep);
    const __m256i low
        = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(lowProduct, _mm256_srli_epi16(lowProduct, 8)), half), 8);
    const __m256i high = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(highProduct, _mm256_srli_epi16(highProduct, 8)), half), 8);
    return _mm256_add_epi32(source, _mm256_or_si256(low, _mm256_slli_epi32(high, 8)));
}

__attribute__((target("avx2"))) void overPixelsCached(const quint32 *band, const quint32 *beneath,
                                                      quint32 *onPicture, int count)
{
    int i = 0;
    for (; i + 8 <= count; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(onPicture + i), overEight(band + i, beneath + i));
    overPixelsBase(band + i, beneath + i, onPicture + i, count - i);
}

// A run of whole cache lines of the picture is written without being read
// first: the X server read those lines since the last frame, and fetching
// one back from it costs more than blending it. The runs of the rows whose
// bands begin on a line only: streamed parts of the rows between, where the
// bands' lines and the picture's fall apart, measured slower than the cache.
__attribute__((target("avx2"))) void overPixelsAvx2(const quint32 *band, const quint32 *beneath,
                                                    quint32 *onPicture, int count)
{
    constexpr int LineBytes = 64;
    constexpr int LinePixels = LineBytes / int(sizeof(quint32));
    if (reinterpret_cast<quintptr>(onPicture) % LineBytes != 0 || count % LinePixels != 0) {
        overPixelsCached(band, beneath, onPicture, count);
        return;
    }
    for (int i = 0; i < count; i += 8)
        _mm256_stream_si256(reinterpret_cast<__m256i *>(onPicture + i), overEight(band + i, beneath + i));
}
#endif

using OverPixels = void (*)(const quint32 *band, const quint32 *beneath, quint32 *onPicture, int count);

OverPixels chosenOverPixels()
{
#ifdef WAVE_LAYER_AVX2
    if (WaveCurveLayer::processorHasAvx2())
        return &overPixelsAvx2;
#endif
    return &overPixelsBase;
}

// Chosen once for the processor the program runs on.
const OverPixels overPixels = chosenOverPixels();

} // namespace

void WaveCurveLayer::begin(const QSize &size)
{
    const int columns = std::max(0, size.width());
    const int rows = std::max(0, size.height());
    if (columns != m_columnCount || rows != m_rows) {
        m_columnCount = columns;
        m_rows = rows;
        m_columns.assign(std::size_t(columns), Column{Nowhere, Nowhere, 0.0, 0});
        m_band.assign(std::size_t(Band) * std::size_t(rows), 0u);
        m_lines.assign(std::size_t(rows), 0u);
        m_lineCounts.assign(std::size_t(rows) + 1, 0u);
        // Bands may start up to a line before column 0.
        const std::size_t bands = std::size_t((columns + LinePixels - 1 + Band - 1) / Band);
        m_heldLines.assign(bands * std::size_t(rows), 0u);
        m_nextLines.assign(bands * std::size_t(rows), 0u);
        m_heldMarkedRows.assign(bands, MarkedRows{0, -1});
        m_nextMarkedRows.assign(bands, MarkedRows{0, -1});
        m_heldLinesKnown = false;
        m_runs.clear();
        m_heldRuns.clear();
        m_held = false;
        m_rowImage = QImage();
    }
    // A paint that ended before compose() leaves its curves behind.
    forget();
}

void WaveCurveLayer::forget()
{
    for (Column &entry : m_columns)
        entry = Column{Nowhere, Nowhere, 0.0, 0};
    m_curveCount = 0;
    m_touched = QRect();
    m_firstColumn = 0;
    m_lastColumn = -1;
}

void WaveCurveLayer::beginCurve(const QColor &colour)
{
    // A curve left unfinished (its data ended early) is drawn as far as it
    // went.
    endCurve();
    m_colour = colour.rgba() | 0xff000000u;
    m_firstColumn = m_columnCount;
    m_lastColumn = -1;
}

// The columns and coverage addLine() reckons for the same two lines.
void WaveCurveLayer::setSteps(int width, int perWidth, double originX, int steps)
{
    steps = std::max(0, steps);
    const bool sameSpacing = width == m_stepWidth && perWidth == m_stepPerWidth && originX == m_stepOriginX
        && m_columnCount == m_stepColumnCount;
    if (sameSpacing && std::size_t(steps) <= m_steps.size())
        return;
    if (!sameSpacing) {
        m_steps.clear();
        m_stepColumns.clear();
        m_stepWidth = width;
        m_stepPerWidth = perWidth;
        m_stepOriginX = originX;
        m_stepColumnCount = m_columnCount;
    }
    if (perWidth <= 0)
        return;
    m_steps.reserve(std::size_t(steps));
    for (int i = int(m_steps.size()); i < steps; ++i) {
        const double x = double(width) * i / perWidth + originX;
        const double nextX = double(width) * (i + 1) / perWidth + originX;
        Step step{x, nextX - x, int(m_stepColumns.size()), 0, 0, m_columnCount, -1, m_columnCount, -1, 0, 0};
        auto reach = [&](double left, double right, bool join) {
            const double reachLeft = left - m_halfWidth;
            const double reachRight = right + m_halfWidth;
            const int first = std::max(0, floorToInt(reachLeft));
            const int last = std::min(m_columnCount - 1, ceilToInt(reachRight) - 1);
            for (int column = first; column <= last; ++column) {
                StepColumn at{column, overlap(column, reachLeft, reachRight), 0.0, 0.0};
                if (join) {
                    at.enters = std::clamp(double(column), left, right) - left;
                    at.leaves = std::clamp(double(column + 1), left, right) - left;
                }
                m_stepColumns.push_back(at);
            }
            if (first <= last) {
                step.firstColumn = std::min(step.firstColumn, first);
                step.lastColumn = std::max(step.lastColumn, last);
            }
        };
        reach(x, x, false);
        step.joinBegin = int(m_stepColumns.size());
        // The points' spacing is never nothing; were it, the line on would
        // be drawn as addLine() draws it.
        if (step.joinWidth > 0)
            reach(x, nextX, true);
        step.joinEnd = int(m_stepColumns.size());
        m_steps.push_back(step);
    }
    reckonColumnReaches();
}

void WaveCurveLayer::reckonColumnReaches()
{
    const std::size_t columns = std::size_t(std::max(0, m_columnCount));
    m_columnReaches.assign(columns + 1, ColumnReaches{0, 0, 0, -1, 0.0});
    m_joinPlaces.clear();
    m_placeSteps.clear();
    m_joinWidths.clear();
    m_stepsJoined = true;
    int reachedFirst = m_columnCount;
    int reachedLast = -1;
    const int placesRow = int(m_steps.size());
    // Each step's places and rows; the rows each column takes, column by
    // column in the steps' order.
    std::vector<std::pair<int, int>> columnRows;
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        Step &step = m_steps[i];
        m_joinWidths.push_back(step.joinWidth);
        step.placesBegin = int(m_joinPlaces.size());
        const int uprightFirst = step.uprightBegin < step.joinBegin
            ? m_stepColumns[std::size_t(step.uprightBegin)].column : m_columnCount;
        const int uprightLast = step.uprightBegin < step.joinBegin
            ? m_stepColumns[std::size_t(step.joinBegin - 1)].column : -1;
        for (int k = step.uprightBegin; k < step.joinEnd; ++k) {
            const StepColumn &at = m_stepColumns[std::size_t(k)];
            ColumnReaches &column = m_columnReaches[std::size_t(at.column)];
            ++(k < step.joinBegin ? column.uprightsFrom : column.joinsFrom);
            ++column.lines;
            column.lastStep = int(i);
            column.widthCovered = std::max(column.widthCovered, at.covered);
            if (k < step.joinBegin) {
                columnRows.emplace_back(at.column, int(i));
                continue;
            }
            for (const double place : {at.enters, at.leaves}) {
                // The line starts at the upright's bottom: where the upright
                // reaches too, its row there widens nothing.
                if (place == 0.0 && at.column >= uprightFirst && at.column <= uprightLast)
                    continue;
                const auto begin = m_joinPlaces.begin() + step.placesBegin;
                const auto found = std::find(begin, m_joinPlaces.end(), place);
                const int row = placesRow + int(found - m_joinPlaces.begin());
                if (found == m_joinPlaces.end()) {
                    m_joinPlaces.push_back(place);
                    m_placeSteps.push_back(int(i));
                }
                if (columnRows.empty() || columnRows.back() != std::make_pair(at.column, row))
                    columnRows.emplace_back(at.column, row);
            }
        }
        step.placesEnd = int(m_joinPlaces.size());
        m_stepsJoined = m_stepsJoined && step.joinWidth > 0;
        if (step.firstColumn <= step.lastColumn) {
            reachedFirst = std::min(reachedFirst, step.firstColumn);
            reachedLast = std::max(reachedLast, step.lastColumn);
        }
        step.reachedFirst = reachedFirst;
        step.reachedLast = reachedLast;
    }
    std::vector<int> rowsCount(columns, 0);
    for (const auto &row : columnRows)
        ++rowsCount[std::size_t(row.first)];
    // Counts to where each column's reaches begin.
    int uprights = 0;
    int joins = 0;
    for (std::size_t column = 0; column <= columns; ++column) {
        ColumnReaches &here = m_columnReaches[column];
        const int uprightCount = here.uprightsFrom;
        const int joinCount = here.joinsFrom;
        here.uprightsFrom = uprights;
        here.joinsFrom = joins;
        uprights += uprightCount;
        joins += joinCount;
    }
    m_uprights.resize(std::size_t(uprights));
    m_joins.resize(std::size_t(joins));
    std::vector<int> uprightAt(columns);
    std::vector<int> joinAt(columns);
    for (std::size_t column = 0; column < columns; ++column) {
        uprightAt[column] = m_columnReaches[column].uprightsFrom;
        joinAt[column] = m_columnReaches[column].joinsFrom;
    }
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        const Step &step = m_steps[i];
        for (int k = step.uprightBegin; k < step.joinBegin; ++k) {
            const StepColumn &at = m_stepColumns[std::size_t(k)];
            m_uprights[std::size_t(uprightAt[std::size_t(at.column)]++)] = UprightReach{int(i), at.covered};
        }
        for (int k = step.joinBegin; k < step.joinEnd; ++k) {
            const StepColumn &at = m_stepColumns[std::size_t(k)];
            m_joins[std::size_t(joinAt[std::size_t(at.column)]++)] = JoinReach{int(i), at.covered, at.enters, at.leaves};
        }
    }
    const int nothing = int(m_steps.size() + m_joinPlaces.size());
    m_rowsPerColumn = rowsCount.empty() ? 0 : *std::max_element(rowsCount.begin(), rowsCount.end());
    m_columnRows.assign(columns * std::size_t(m_rowsPerColumn), nothing);
    std::fill(rowsCount.begin(), rowsCount.end(), 0);
    for (const auto &row : columnRows) {
        const std::size_t column = std::size_t(row.first);
        m_columnRows[column * std::size_t(m_rowsPerColumn) + std::size_t(rowsCount[column]++)] = row.second;
    }
    m_stepRows.resize(std::size_t(nothing) + 1);
    m_stepRows.back() = StepRows{Nowhere, Nowhere};
    m_stepBottoms.resize(m_steps.size());
    m_stepSlopes.resize(m_steps.size());
}

// Each column's sums taken in registers: the same minima and maxima as
// addStep() point by point, without the column's entry read and written
// again for each line that reaches it. Each step's rows are reckoned once,
// the upright's and the line on's where it enters and leaves columns; the
// lines and their cover are the column's own but where the curve ends
// before its last step.
void WaveCurveLayer::addSteps(const double *rows, int points)
{
    const int steps = std::min(points - 1, int(m_steps.size()));
    // Steps set for another screen's width reach other columns.
    if (m_columns.empty() || m_rows <= 0 || steps <= 0 || m_stepColumnCount != m_columnCount)
        return;
    if (!m_stepsJoined) {
        for (int i = 0; i < steps; ++i)
            addStep(i, rows[2 * i], rows[2 * i + 1], rows[2 * i + 2]);
        return;
    }
    const Step &last = m_steps[std::size_t(steps - 1)];
    if (last.reachedFirst > last.reachedLast)
        return;
    StepRows *stepRows = m_stepRows.data();
    // The steps' rows a block at a time, just before the columns that read
    // them: while those sum them, they are still in the processor's cache.
    int reckoned = 0;
    auto reckonRows = [&](int end) {
        reckonStepRows(rows, reckoned, end);
        reckoned = end;
    };
    constexpr int StepBlock = 64;
    const ColumnReaches *reaches = m_columnReaches.data();
    const int rowsPerColumn = m_rowsPerColumn;
    const int *allRows = m_columnRows.data();
    Column *columns = m_columns.data();
    for (int column = last.reachedFirst; column <= last.reachedLast; ++column) {
        Column &entry = columns[column];
        const ColumnReaches &here = reaches[column];
        if (here.lastStep >= steps) {
            addStepsInPart(rows, steps, column);
            continue;
        }
        if (here.lastStep >= reckoned)
            reckonRows(std::min(steps, std::max(here.lastStep + 1, reckoned + StepBlock)));
        entry.widthCovered = std::max(entry.widthCovered, here.widthCovered);
        entry.lines += here.lines;
        // As many rows for every column: the same time for each.
        const int *columnRows = allRows + std::ptrdiff_t(column) * rowsPerColumn;
#ifdef __SSE2__
        // Two chains of minima, to halve the wait on each.
        __m128d sums = _mm_loadu_pd(&entry.top);
        __m128d more = sums;
        int k = 0;
        for (; k + 2 <= rowsPerColumn; k += 2) {
            sums = _mm_min_pd(sums, _mm_loadu_pd(&stepRows[columnRows[k]].upper));
            more = _mm_min_pd(more, _mm_loadu_pd(&stepRows[columnRows[k + 1]].upper));
        }
        if (k < rowsPerColumn)
            sums = _mm_min_pd(sums, _mm_loadu_pd(&stepRows[columnRows[k]].upper));
        _mm_storeu_pd(&entry.top, _mm_min_pd(sums, more));
#else
        for (int k = 0; k < rowsPerColumn; ++k) {
            entry.top = std::min(entry.top, stepRows[columnRows[k]].upper);
            entry.negatedBottom = std::min(entry.negatedBottom, stepRows[columnRows[k]].negatedLower);
        }
#endif
    }
    m_firstColumn = std::min(m_firstColumn, last.reachedFirst);
    m_lastColumn = std::max(m_lastColumn, last.reachedLast);
}

// The uprights and slopes of steps `begin` to `end`, two steps at a time;
// then the rows at their places.
void WaveCurveLayer::reckonStepRows(const double *rows, int begin, int end)
{
    StepRows *stepRows = m_stepRows.data();
    double *bottoms = m_stepBottoms.data();
    double *slopes = m_stepSlopes.data();
    const double *widths = m_joinWidths.data();
    int i = begin;
#ifdef __SSE2__
    for (; i + 2 <= end; i += 2) {
        const __m128d first = _mm_loadu_pd(rows + 2 * i);
        const __m128d second = _mm_loadu_pd(rows + 2 * i + 2);
        const __m128d top = _mm_unpacklo_pd(first, second);
        const __m128d bottom = _mm_unpackhi_pd(first, second);
        const __m128d nextTop = _mm_unpacklo_pd(second, _mm_loadu_pd(rows + 2 * i + 4));
        const __m128d upper = _mm_min_pd(bottom, top);
        const __m128d negatedLower = _mm_xor_pd(_mm_max_pd(bottom, top), _mm_set1_pd(-0.0));
        _mm_storeu_pd(&stepRows[i].upper, _mm_unpacklo_pd(upper, negatedLower));
        _mm_storeu_pd(&stepRows[i + 1].upper, _mm_unpackhi_pd(upper, negatedLower));
        _mm_storeu_pd(bottoms + i, bottom);
        _mm_storeu_pd(slopes + i, _mm_div_pd(_mm_sub_pd(nextTop, bottom), _mm_loadu_pd(widths + i)));
    }
#endif
    for (; i < end; ++i) {
        const double top = rows[2 * i];
        const double bottom = rows[2 * i + 1];
        stepRows[i] = StepRows{std::min(top, bottom), -std::max(top, bottom)};
        bottoms[i] = bottom;
        slopes[i] = (rows[2 * i + 2] - bottom) / widths[i];
    }
    const double *places = m_joinPlaces.data();
    const int *placeSteps = m_placeSteps.data();
    StepRows *placeRows = stepRows + m_steps.size();
    for (int k = m_steps[std::size_t(begin)].placesBegin; k < m_steps[std::size_t(end - 1)].placesEnd; ++k) {
        const int step = placeSteps[k];
        const double row = bottoms[step] + slopes[step] * places[k];
        placeRows[k] = StepRows{row, -row};
    }
}

// A column some of whose steps lie beyond the curve's end: those before it,
// line by line as addStep() covers them.
void WaveCurveLayer::addStepsInPart(const double *rows, int steps, int column)
{
    Column &entry = m_columns[std::size_t(column)];
    const ColumnReaches &here = m_columnReaches[std::size_t(column)];
    const ColumnReaches &next = m_columnReaches[std::size_t(column) + 1];
    for (int k = here.uprightsFrom; k < next.uprightsFrom && m_uprights[std::size_t(k)].step < steps; ++k) {
        const int step = m_uprights[std::size_t(k)].step;
        const double top = rows[2 * step];
        const double bottom = rows[2 * step + 1];
        cover(entry, std::min(top, bottom), std::max(top, bottom), m_uprights[std::size_t(k)].covered);
    }
    for (int k = here.joinsFrom; k < next.joinsFrom && m_joins[std::size_t(k)].step < steps; ++k) {
        const JoinReach &at = m_joins[std::size_t(k)];
        const double bottom = rows[2 * at.step + 1];
        const double slope = (rows[2 * at.step + 2] - bottom) / m_steps[std::size_t(at.step)].joinWidth;
        const double y0 = bottom + slope * at.enters;
        const double y1 = bottom + slope * at.leaves;
        cover(entry, std::min(y0, y1), std::max(y0, y1), at.covered);
    }
}

void WaveCurveLayer::endCurve()
{
    if (m_firstColumn > m_lastColumn)
        return;
    // Grows only until the paint with the most curves.
    const std::size_t curve = std::size_t(m_curveCount);
    if (m_curves.size() <= curve)
        m_curves.resize(curve + 1);
    if (m_runs.size() < (curve + 1) * std::size_t(m_columnCount))
        m_runs.resize((curve + 1) * std::size_t(m_columnCount));
    m_curves[curve] = Curve{m_colour, m_firstColumn, m_lastColumn};
    ++m_curveCount;
    Run *runs = m_runs.data() + curve * std::size_t(m_columnCount);

    const int lastRow = m_rows - 1;
    int topRow = lastRow + 1;
    int bottomRow = -1;
    int column = m_firstColumn;
#ifdef WAVE_LAYER_AVX2
    static const bool avx2 = WaveCurveLayer::processorHasAvx2();
    if (avx2) {
        column += columnRunsAvx2(m_columns.data() + column, runs + column, m_lastColumn - column + 1, m_halfWidth,
                                 lastRow, topRow, bottomRow);
    }
#endif
    KeptCoverage firstCoverage;
    KeptCoverage lastCoverage;
    KeptCoverage rowsCoverage;
    for (; column <= m_lastColumn; ++column) {
        Column &entry = m_columns[std::size_t(column)];
        Run &run = runs[column];
        run.first = 1;
        run.last = 0;
        const double bottom = -entry.negatedBottom;
        if (entry.top > bottom)
            continue;
        // The pen's square caps reach half its width above and below.
        const double upper = entry.top - m_halfWidth;
        const double lower = bottom + m_halfWidth;
        const int first = std::max(0, floorToInt(upper));
        const int last = std::min(lastRow, ceilToInt(lower) - 1);
        if (first <= last) {
            // The end rows as far as the pen covers them, the rows between
            // all alike.
            // Only the opacities a run of its rows draws with are reckoned.
            run.first = first;
            run.last = last;
            run.firstCoverage = firstCoverage.of(entry.widthCovered * overlap(first, upper, lower), entry.lines);
            run.lastCoverage = last > first
                ? lastCoverage.of(entry.widthCovered * overlap(last, upper, lower), entry.lines) : 0;
            run.coverage = last > first + 1 ? rowsCoverage.of(entry.widthCovered, entry.lines) : 0;
        }
        topRow = std::min(topRow, first);
        bottomRow = std::max(bottomRow, last);
        entry = Column{Nowhere, Nowhere, 0.0, 0};
    }
    if (topRow <= bottomRow) {
        const QRect area(QPoint(m_firstColumn, topRow), QPoint(m_lastColumn, bottomRow));
        m_touched = m_touched.isEmpty() ? area : m_touched.united(area);
    }
    m_firstColumn = m_columnCount;
    m_lastColumn = -1;
}

#ifdef WAVE_LAYER_AVX2
namespace {

// The most lines whose opacities stackedCoverage() tells apart.
constexpr int MostStackedLines = 6;

// The lines of four columns as stackedCoverage() reads them: whether there
// are any, and whether there are at least two, three ... six.
struct FourLines
{
    __m256d none;
    __m256d atLeast[MostStackedLines - 1];
};

__attribute__((target("avx2"), always_inline)) inline FourLines fourLines(__m128i lines)
{
    const __m256d count = _mm256_cvtepi32_pd(lines);
    FourLines four;
    four.none = _mm256_cmp_pd(count, _mm256_set1_pd(1.0), _CMP_LT_OQ);
#pragma GCC unroll 5
    for (int n = 0; n < MostStackedLines - 1; ++n)
        four.atLeast[n] = _mm256_cmp_pd(count, _mm256_set1_pd(n + 2), _CMP_GE_OQ);
    return four;
}

// stackedCoverage() of four columns, lane for lane the same sums: every
// power of the part left uncovered, the one the lines ask for taken.
__attribute__((target("avx2"), always_inline)) inline __m128i stackedCoverages(__m256d fraction,
                                                                                const FourLines &lines)
{
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d keep = _mm256_sub_pd(one, fraction);
    __m256d power = keep;
    __m256d uncovered = keep;
#pragma GCC unroll 5
    for (const __m256d &atLeast : lines.atLeast) {
        power = _mm256_mul_pd(power, keep);
        uncovered = _mm256_blendv_pd(uncovered, power, atLeast);
    }
    __m256d sum = _mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(FullCoverage), _mm256_sub_pd(one, uncovered)),
                                _mm256_set1_pd(0.5));
    // Whole pixels, then nothing at all.
    sum = _mm256_blendv_pd(sum, _mm256_set1_pd(FullCoverage), _mm256_cmp_pd(fraction, one, _CMP_GE_OQ));
    const __m256d none = _mm256_or_pd(lines.none, _mm256_cmp_pd(fraction, _mm256_setzero_pd(), _CMP_LE_OQ));
    return _mm256_cvttpd_epi32(_mm256_andnot_pd(none, sum));
}

// floor() and ceil() of four finite values, as floorToInt() and ceilToInt().
__attribute__((target("avx2"), always_inline)) inline __m128i floorsOf(__m256d value)
{
    const __m128i truncated = _mm256_cvttpd_epi32(value);
    const __m256d above = _mm256_cmp_pd(_mm256_cvtepi32_pd(truncated), value, _CMP_GT_OQ);
    return _mm_add_epi32(truncated, _mm256_cvtpd_epi32(_mm256_and_pd(above, _mm256_set1_pd(-1.0))));
}

__attribute__((target("avx2"), always_inline)) inline __m128i ceilsOf(__m256d value)
{
    const __m128i truncated = _mm256_cvttpd_epi32(value);
    const __m256d below = _mm256_cmp_pd(_mm256_cvtepi32_pd(truncated), value, _CMP_LT_OQ);
    return _mm_add_epi32(truncated, _mm256_cvtpd_epi32(_mm256_and_pd(below, _mm256_set1_pd(1.0))));
}

// overlap() of the rows `cell` by low..high, four at a time.
__attribute__((target("avx2"), always_inline)) inline __m256d overlapsOf(__m128i cell, __m256d low, __m256d high)
{
    const __m256d from = _mm256_cvtepi32_pd(cell);
    const __m256d to = _mm256_add_pd(from, _mm256_set1_pd(1.0));
    return _mm256_max_pd(_mm256_sub_pd(_mm256_min_pd(to, high), _mm256_max_pd(from, low)), _mm256_setzero_pd());
}

} // namespace

// The same sums as endCurve()'s column by column, without its branches: the
// opacities of rows a run does not draw are reckoned too and left unused.
__attribute__((target("avx2"))) int WaveCurveLayer::columnRunsAvx2(Column *columns, Run *runs, int count,
                                                                 double halfWidth, int lastRow, int &topRow,
                                                                 int &bottomRow)
{
    static_assert(sizeof(Column) == 4 * sizeof(double), "a column is one vector of four");
    const __m256d half = _mm256_set1_pd(halfWidth);
    const __m256d signBit = _mm256_set1_pd(-0.0);
    const __m256d nowhere = _mm256_setr_pd(Nowhere, Nowhere, 0.0, 0.0);
    __m128i tops = _mm_set1_epi32(lastRow + 1);
    __m128i bottoms = _mm_set1_epi32(-1);
    int done = 0;
    for (; done + 4 <= count; done += 4) {
        Column *at = columns + done;
        // Four columns' tops, bottoms and widths side by side.
        const __m256d c0 = _mm256_loadu_pd(&at[0].top);
        const __m256d c1 = _mm256_loadu_pd(&at[1].top);
        const __m256d c2 = _mm256_loadu_pd(&at[2].top);
        const __m256d c3 = _mm256_loadu_pd(&at[3].top);
        const __m256d low01 = _mm256_unpacklo_pd(c0, c1);
        const __m256d low23 = _mm256_unpacklo_pd(c2, c3);
        const __m256d high01 = _mm256_unpackhi_pd(c0, c1);
        const __m256d high23 = _mm256_unpackhi_pd(c2, c3);
        const __m256d top = _mm256_permute2f128_pd(low01, low23, 0x20);
        const __m256d widthCovered = _mm256_permute2f128_pd(low01, low23, 0x31);
        const __m256d bottom = _mm256_xor_pd(_mm256_permute2f128_pd(high01, high23, 0x20), signBit);
        const FourLines lines = fourLines(_mm_setr_epi32(at[0].lines, at[1].lines, at[2].lines, at[3].lines));
        for (int k = 0; k < 4; ++k)
            _mm256_storeu_pd(&at[k].top, nowhere);
        const __m256d reachedWide = _mm256_cmp_pd(top, bottom, _CMP_NGT_UQ);
        if (_mm256_testz_pd(reachedWide, reachedWide))
            continue;
        const __m256d upper = _mm256_sub_pd(top, half);
        const __m256d lower = _mm256_add_pd(bottom, half);
        const __m128i first = _mm_max_epi32(floorsOf(upper), _mm_setzero_si128());
        const __m128i last = _mm_min_epi32(_mm_sub_epi32(ceilsOf(lower), _mm_set1_epi32(1)), _mm_set1_epi32(lastRow));
        const __m128i firstCoverage =
            stackedCoverages(_mm256_mul_pd(widthCovered, overlapsOf(first, upper, lower)), lines);
        const __m128i lastCoverage =
            stackedCoverages(_mm256_mul_pd(widthCovered, overlapsOf(last, upper, lower)), lines);
        const __m128i coverage = stackedCoverages(widthCovered, lines);
        // Each column's run: none where nothing reached it or its rows lie
        // off the screen, no last row or rows between where it has none.
        const __m128i reached = _mm256_castsi256_si128(
            _mm256_permutevar8x32_epi32(_mm256_castpd_si256(reachedWide), _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7)));
        const __m128i drawn = _mm_andnot_si128(_mm_cmpgt_epi32(first, last), reached);
        const __m128i runFirst = _mm_blendv_epi8(_mm_set1_epi32(1), first, drawn);
        const __m128i runLast = _mm_and_si128(last, drawn);
        const __m128i runLastCoverage = _mm_and_si128(lastCoverage, _mm_cmpgt_epi32(last, first));
        const __m128i runCoverage =
            _mm_and_si128(coverage, _mm_cmpgt_epi32(last, _mm_add_epi32(first, _mm_set1_epi32(1))));
        tops = _mm_min_epi32(tops, _mm_blendv_epi8(_mm_set1_epi32(lastRow + 1), first, reached));
        bottoms = _mm_max_epi32(bottoms, _mm_blendv_epi8(_mm_set1_epi32(-1), last, reached));
        // Four runs of five side by side: the first four of each, then its
        // fifth.
        const __m128i firstLast01 = _mm_unpacklo_epi32(runFirst, runLast);
        const __m128i firstLast23 = _mm_unpackhi_epi32(runFirst, runLast);
        const __m128i coverages01 = _mm_unpacklo_epi32(firstCoverage, runLastCoverage);
        const __m128i coverages23 = _mm_unpackhi_epi32(firstCoverage, runLastCoverage);
        Run *run = runs + done;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(&run[0].first), _mm_unpacklo_epi64(firstLast01, coverages01));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(&run[1].first), _mm_unpackhi_epi64(firstLast01, coverages01));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(&run[2].first), _mm_unpacklo_epi64(firstLast23, coverages23));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(&run[3].first), _mm_unpackhi_epi64(firstLast23, coverages23));
        run[0].coverage = _mm_cvtsi128_si32(runCoverage);
        run[1].coverage = _mm_extract_epi32(runCoverage, 1);
        run[2].coverage = _mm_extract_epi32(runCoverage, 2);
        run[3].coverage = _mm_extract_epi32(runCoverage, 3);
    }
    // The rows of all four lanes together.
    for (int k = 0; k < 4; ++k) {
        topRow = std::min(topRow, _mm_extract_epi32(tops, 0));
        bottomRow = std::max(bottomRow, _mm_extract_epi32(bottoms, 0));
        tops = _mm_srli_si128(tops, 4);
        bottoms = _mm_srli_si128(bottoms, 4);
    }
    return done;
}
#endif

void WaveCurveLayer::blendRun(quint32 *pixel, int count, quint32 colour, int coverage)
{
    if (coverage <= 0)
        return;
    if (coverage >= FullCoverage) {
        for (int i = 0; i < count; ++i, pixel += Band)
            *pixel = colour;
        return;
    }
    const quint32 sourceLow = (colour & 0x00ff00ffu) * quint32(coverage);
    const quint32 sourceHigh = ((colour >> 8) & 0x00ff00ffu) * quint32(coverage);
    const quint32 keep = quint32(FullCoverage - coverage);
    for (int i = 0; i < count; ++i, pixel += Band)
        *pixel = blended(*pixel, sourceLow, sourceHigh, keep);
}

// Curve by curve in the order they were drawn, as over one picture.
void WaveCurveLayer::blendBand(int bandLeft, int left, int right, int &top, int &bottom)
{
    // Kept apart from the members: the compiler cannot tell them from the
    // band's pixels it writes.
    int highest = m_rows;
    int lowest = -1;
    quint32 *band = m_band.data() - bandLeft;
    const Run *curveRuns = m_runs.data();
    const std::size_t columns = std::size_t(m_columnCount);
    for (int k = 0; k < m_curveCount; ++k, curveRuns += columns) {
        const Curve &curve = m_curves[std::size_t(k)];
        const quint32 colour = curve.colour;
#ifdef __SSE2__
        const __m128i colourChannels = _mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), _mm_setzero_si128());
#endif
        const int to = std::min(right, curve.lastColumn);
        for (int column = std::max(left, curve.firstColumn); column <= to; ++column) {
            const Run run = curveRuns[column];
            if (run.first > run.last)
                continue;
            quint32 *pixels = band + column;
#ifdef __SSE2__
            blendEnds(pixels + std::size_t(run.first) * Band, pixels + std::size_t(run.last) * Band, colourChannels,
                      run.firstCoverage, run.lastCoverage);
#else
            blendPixel(pixels + std::size_t(run.first) * Band, colour, run.firstCoverage);
            if (run.last > run.first)
                blendPixel(pixels + std::size_t(run.last) * Band, colour, run.lastCoverage);
#endif
            if (run.coverage >= FullCoverage) {
                fillRows(pixels + std::size_t(run.first + 1) * Band, run.last - run.first - 1, colour);
            } else {
                blendRun(pixels + std::size_t(run.first + 1) * Band, run.last - run.first - 1, colour, run.coverage);
            }
            highest = std::min(highest, run.first);
            lowest = std::max(lowest, run.last);
        }
    }
    top = highest;
    bottom = lowest;
}

template <typename Put>
void WaveCurveLayer::putBand(int bandLeft, int left, int right, int top, int bottom, uchar *origin, qsizetype stride,
                             Put put)
{
    const int width = right - left + 1;
    for (int row = top; row <= bottom; ++row) {
        const quint32 *source = m_band.data() + std::size_t(row) * Band + (left - bandLeft);
        quint32 *onPicture = reinterpret_cast<quint32 *>(origin + row * stride) + left;
        // The picture's rows lie far apart: ask for the rows ahead early.
        for (int line = 0; line < width; line += 16)
            __builtin_prefetch(reinterpret_cast<const char *>(onPicture + line) + PrefetchRows * stride, 1);
        for (int i = 0; i < width; ++i) {
            if (source[i] != 0)
                onPicture[i] = put(source[i], onPicture[i]);
        }
    }
}

QRect WaveCurveLayer::touched() const
{
    return m_touched;
}

void WaveCurveLayer::compose(QPainter *painter, const QPoint &topLeft, const QImage *beneath,
                             const std::vector<int> *alikeRows, const std::vector<QRect> *drawnOver)
{
    endCurve();
    m_composedChanges = beneath && drawnOver && m_held
        && composeChanges(painter, topLeft, *beneath, alikeRows, *drawnOver);
    const bool over = m_composedChanges || (beneath && composeInPlaceOver(painter, topLeft, *beneath, alikeRows));
#ifdef __SSE2__
    // The streamed lines reach the picture before anything that follows (its flush to the screen).
    if (over)
        _mm_sfence();
#endif
    if (!over) {
        if (beneath)
            painter->drawImage(topLeft, *beneath);
        if (!m_touched.isEmpty() && !composeInPlace(painter, topLeft))
            composeThroughImage(painter, topLeft);
    }
    // The next composition over the same picture beneath writes only what
    // changed from this one: its curves are kept (the tables swap, so
    // nothing is allocated once both are grown).
    m_held = over;
    if (over) {
        std::swap(m_runs, m_heldRuns);
        std::swap(m_curves, m_heldCurves);
        m_heldCurveCount = m_curveCount;
    }
    // Only a composition of the changes marks its curves' lines.
    m_heldLinesKnown = m_composedChanges;
    if (m_composedChanges) {
        std::swap(m_heldLines, m_nextLines);
        std::swap(m_heldMarkedRows, m_nextMarkedRows);
    }
    forget();
}

WaveCurveLayer::Target WaveCurveLayer::targetOf(QPainter *painter, uchar *origin, qsizetype stride,
                                                const QImage &beneath)
{
    // inPlaceOrigin() found the device to be a picture. A picture made anew
    // (a window's picture after a resize, say) has a new serial number even
    // where it lies at the same address.
    const QImage *image = static_cast<const QImage *>(painter->paintEngine()->paintDevice());
    return Target{image, image->cacheKey() >> 32, origin, stride, beneath.cacheKey()};
}

// Each curve's rows within a line open a count at its highest row and close
// it below its lowest (one count per line of the band, in 16 bits of a row's
// word); summed down the rows, a line is marked where its count is not
// nought. Two writes per curve and line, rather than one per row.
void WaveCurveLayer::markRuns(const std::vector<Run> &runs, const std::vector<Curve> &curves, int count,
                              int bandLeft, int left, int right, int &top, int &bottom)
{
    static_assert(Band / LinePixels <= 4, "a line's count in each 16 bits of a row's word");
    quint64 *counts = m_lineCounts.data();
    int marksTop = m_rows;
    int marksBottom = -1;
    for (int k = 0; k < count; ++k) {
        const Curve &curve = curves[std::size_t(k)];
        const Run *columnRuns = runs.data() + std::size_t(k) * std::size_t(m_columnCount);
        // The rows a curve takes within one line's columns lie close
        // together: all rows from its highest to its lowest are marked.
        for (int column = std::max(left, curve.firstColumn); column <= std::min(right, curve.lastColumn);) {
            const int lineEnd = std::min({right, curve.lastColumn, bandLeft + ((column - bandLeft) | (LinePixels - 1))});
            int first = m_rows;
            int last = -1;
            for (int at = column; at <= lineEnd; ++at) {
                const Run &run = columnRuns[at];
                if (run.first <= run.last) {
                    first = std::min(first, run.first);
                    last = std::max(last, run.last);
                }
            }
            if (first <= last) {
                const quint64 one = quint64(1) << (16 * ((column - bandLeft) / LinePixels));
                counts[first] += one;
                counts[last + 1] -= one;
                marksTop = std::min(marksTop, first);
                marksBottom = std::max(marksBottom, last);
            }
            column = lineEnd + 1;
        }
    }
    if (marksTop > marksBottom)
        return;
    quint16 *lines = m_lines.data();
    quint64 open = 0;
    for (int row = marksTop; row <= marksBottom; ++row) {
        open += counts[row];
        counts[row] = 0;
        unsigned marked = 0;
        for (int line = 0; line < Band / LinePixels; ++line)
            marked |= ((open >> (16 * line)) & 0xffffu) != 0 ? 1u << line : 0u;
        lines[row] |= quint16(marked);
    }
    counts[marksBottom + 1] = 0;
    top = std::min(top, marksTop);
    bottom = std::max(bottom, marksBottom);
}

// The areas drawn over first, then band by band the pixels of the rows'
// lines (a cache line's pixels each) that this composition's curves or the
// last one's reach: the band's curves over the picture beneath, as
// composeInPlaceOver() writes them. The cost is the lines the picture's
// memory gives: those taken by no curve, now or before, are left alone.
bool WaveCurveLayer::composeChanges(QPainter *painter, const QPoint &topLeft, const QImage &beneath,
                                    const std::vector<int> *alikeRows, const std::vector<QRect> &drawnOver)
{
    qsizetype stride = 0;
    uchar *origin = composeOrigin(painter, topLeft, beneath, alikeRows, stride);
    if (!origin || !(targetOf(painter, origin, stride, beneath) == m_heldTarget))
        return false;
    const uchar *below = beneath.constBits();
    const qsizetype belowStride = beneath.bytesPerLine();
    auto belowRow = [&](int row) {
        const int alike = alikeRows ? (*alikeRows)[std::size_t(row)] : row;
        return reinterpret_cast<const quint32 *>(below + alike * belowStride);
    };
    const QRect screen(0, 0, m_columnCount, m_rows);
    for (const QRect &area : drawnOver) {
        const QRect part = area & screen;
        for (int row = part.top(); row <= part.bottom(); ++row) {
            std::memcpy(reinterpret_cast<quint32 *>(origin + row * stride) + part.left(), belowRow(row) + part.left(),
                        std::size_t(part.width()) * 4);
        }
    }
    const int phase = linePhase(origin);
    forEachBlendedBand(0, m_columnCount - 1, phase, [&](int bandLeft, int left, int right, int top, int bottom) {
        // This composition's lines, kept for the next one; then the last
        // one's, as kept or from its runs.
        const std::size_t band = std::size_t((bandLeft + phase) / Band);
        MarkedRows &marked = m_nextMarkedRows[band];
        marked = MarkedRows{m_rows, -1};
        markRuns(m_runs, m_curves, m_curveCount, bandLeft, left, right, marked.top, marked.bottom);
        quint16 *kept = m_nextLines.data() + band * std::size_t(m_rows);
        for (int row = marked.top; row <= marked.bottom; ++row)
            kept[row] = m_lines[std::size_t(row)];
        top = std::min(top, marked.top);
        bottom = std::max(bottom, marked.bottom);
        if (m_heldLinesKnown) {
            const MarkedRows &held = m_heldMarkedRows[band];
            const quint16 *heldLines = m_heldLines.data() + band * std::size_t(m_rows);
            for (int row = held.top; row <= held.bottom; ++row)
                m_lines[std::size_t(row)] |= heldLines[row];
            top = std::min(top, held.top);
            bottom = std::max(bottom, held.bottom);
        } else {
            markRuns(m_heldRuns, m_heldCurves, m_heldCurveCount, bandLeft, left, right, top, bottom);
        }
        const int cut = left - bandLeft;
        for (int row = top; row <= bottom; ++row) {
            unsigned lines = m_lines[std::size_t(row)];
            if (lines == 0)
                continue;
            m_lines[std::size_t(row)] = 0;
            // From the band's first column on the screen: a cut band's
            // columns before it have no pixels beneath.
            const quint32 *source = m_band.data() + std::size_t(row) * Band + cut;
            const quint32 *under = belowRow(row) + left;
            quint32 *onPicture = reinterpret_cast<quint32 *>(origin + row * stride) + left;
            // Lines next to each other go together.
            while (lines != 0) {
                const int firstLine = __builtin_ctz(lines);
                const unsigned rest = ~(lines >> firstLine);
                const int count = rest == 0 ? 32 - firstLine : __builtin_ctz(rest);
                lines &= count + firstLine >= 32 ? 0u : ~0u << (count + firstLine);
                const int first = std::max(LinePixels * firstLine, cut) - cut;
                const int end = std::min(LinePixels * (firstLine + count), right + 1 - bandLeft) - cut;
                overPixels(source + first, under + first, onPicture + first, end - first);
            }
        }
    });
    m_heldTarget = targetOf(painter, origin, stride, beneath);
    return true;
}

// A screen's paint draws with a raster engine into the window's picture,
// moved by whole pixels and clipped to one rectangle at most (the screen's
// own). Anything else (a recording, a partial update, a scaled painter)
// composes through the row picture.
uchar *WaveCurveLayer::composeOrigin(QPainter *painter, const QPoint &topLeft, const QImage &beneath,
                                     const std::vector<int> *&alikeRows, qsizetype &stride) const
{
    if (beneath.width() != m_columnCount || beneath.height() != m_rows || beneath.depth() != 32)
        return nullptr;
    if (alikeRows && alikeRows->size() != std::size_t(m_rows))
        alikeRows = nullptr;
    return inPlaceOrigin(painter, topLeft, QRect(0, 0, m_columnCount, m_rows), stride);
}

uchar *WaveCurveLayer::inPlaceOrigin(QPainter *painter, const QPoint &topLeft, const QRect &area, qsizetype &stride)
{
    QPaintEngine *engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter->hasClipping()
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver || painter->opacity() != 1.0)
        return nullptr;
    QPaintDevice *device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    QImage *target = static_cast<QImage *>(device);
    if ((target->format() != QImage::Format_RGB32 && target->format() != QImage::Format_ARGB32_Premultiplied)
        || !target->isDetached())
        return nullptr;
    const QTransform &transform = painter->deviceTransform();
    if (transform.type() > QTransform::TxTranslate)
        return nullptr;
    const QPointF shift = transform.map(QPointF(topLeft));
    const QPoint offset = shift.toPoint();
    if (QPointF(offset) != shift)
        return nullptr;
    const QRect onDevice = area.translated(offset);
    if (!target->rect().contains(onDevice))
        return nullptr;
    const QRegion clip = engine->systemClip();
    if (!clip.isEmpty() && (clip.rectCount() != 1 || !clip.boundingRect().contains(onDevice)))
        return nullptr;
    stride = target->bytesPerLine();
    return target->bits() + offset.y() * stride + qsizetype(offset.x()) * 4;
}

bool WaveCurveLayer::composesInPlace(QPainter *painter, const QPoint &topLeft, const QSize &size)
{
    qsizetype stride = 0;
    return !size.isEmpty() && inPlaceOrigin(painter, topLeft, QRect(QPoint(0, 0), size), stride) != nullptr;
}

bool WaveCurveLayer::composeInPlace(QPainter *painter, const QPoint &topLeft)
{
    qsizetype stride = 0;
    uchar *origin = inPlaceOrigin(painter, topLeft, m_touched, stride);
    if (!origin)
        return false;
    forEachBlendedBand(m_touched.left(), m_touched.right(), linePhase(origin),
                       [&](int bandLeft, int left, int right, int top, int bottom) {
                           putBand(bandLeft, left, right, top, bottom, origin, stride, &WaveCurveLayer::over);
                       });
    return true;
}

// Every row of every band: the picture beneath, the band's curves over it.
bool WaveCurveLayer::composeInPlaceOver(QPainter *painter, const QPoint &topLeft, const QImage &beneath,
                                        const std::vector<int> *alikeRows)
{
    qsizetype stride = 0;
    uchar *origin = composeOrigin(painter, topLeft, beneath, alikeRows, stride);
    if (!origin)
        return false;
    const uchar *below = beneath.constBits();
    const qsizetype belowStride = beneath.bytesPerLine();
    forEachBlendedBand(0, m_columnCount - 1, linePhase(origin), [&](int bandLeft, int left, int right, int top,
                                                                    int bottom) {
        const int width = right - left + 1;
        for (int row = 0; row < m_rows; ++row) {
            const int belowRow = alikeRows ? (*alikeRows)[std::size_t(row)] : row;
            const quint32 *under = reinterpret_cast<const quint32 *>(below + belowRow * belowStride) + left;
            quint32 *onPicture = reinterpret_cast<quint32 *>(origin + row * stride) + left;
            if (row < top || row > bottom) {
                // A band's row is short: copied inline rather than by a call.
                int i = 0;
#ifdef __SSE2__
                for (; i + 4 <= width; i += 4)
                    _mm_storeu_si128(reinterpret_cast<__m128i *>(onPicture + i),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i *>(under + i)));
#endif
                for (; i < width; ++i)
                    onPicture[i] = under[i];
                continue;
            }
            overPixels(m_band.data() + std::size_t(row) * Band + (left - bandLeft), under, onPicture, width);
        }
    });
    m_heldTarget = targetOf(painter, origin, stride, beneath);
    return true;
}

void WaveCurveLayer::composeThroughImage(QPainter *painter, const QPoint &topLeft)
{
    if (m_rowImage.width() != m_columnCount || m_rowImage.height() != m_rows)
        m_rowImage = QImage(m_columnCount, m_rows, QImage::Format_ARGB32_Premultiplied);
    // A recording painter kept a shared copy of the last one: write to our own.
    m_rowImage.fill(Qt::transparent);
    uchar *origin = m_rowImage.bits();
    const qsizetype stride = m_rowImage.bytesPerLine();
    forEachBlendedBand(m_touched.left(), m_touched.right(), 0, [&](int bandLeft, int left, int right, int top,
                                                                   int bottom) {
        putBand(bandLeft, left, right, top, bottom, origin, stride, [](quint32 source, quint32) { return source; });
    });
    painter->drawImage(topLeft + m_touched.topLeft(), m_rowImage, m_touched);
}
