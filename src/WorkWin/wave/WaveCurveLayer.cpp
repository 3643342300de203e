#include "WaveCurveLayer.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <limits>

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
    double uncovered = 1.0;
    for (int i = 0; i < std::min(lines, MostLines); ++i)
        uncovered *= 1.0 - fraction;
    return int(FullCoverage * (1.0 - uncovered) + 0.5);
}

} // namespace

void WaveCurveLayer::begin(const QSize &size)
{
    const int columns = std::max(0, size.width());
    const int rows = std::max(0, size.height());
    if (columns != m_columnCount || rows != m_rows) {
        m_columnCount = columns;
        m_rows = rows;
        m_columns.assign(std::size_t(columns), Column{Nowhere, -Nowhere, 0.0, 0});
        m_band.assign(std::size_t(Band) * std::size_t(rows), 0u);
        m_runs.clear();
        m_rowImage = QImage();
    }
    // A paint that ended before compose() leaves its curves behind.
    forget();
}

void WaveCurveLayer::forget()
{
    for (Column &entry : m_columns)
        entry = Column{Nowhere, -Nowhere, 0.0, 0};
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
    for (int column = m_firstColumn; column <= m_lastColumn; ++column) {
        Column &entry = m_columns[std::size_t(column)];
        Run &run = runs[column];
        run.first = 1;
        run.last = 0;
        if (entry.top > entry.bottom)
            continue;
        // The pen's square caps reach half its width above and below.
        const double upper = entry.top - m_halfWidth;
        const double lower = entry.bottom + m_halfWidth;
        const int first = std::max(0, floorToInt(upper));
        const int last = std::min(lastRow, ceilToInt(lower) - 1);
        if (first <= last) {
            // The end rows as far as the pen covers them, the rows between
            // all alike.
            run.first = first;
            run.last = last;
            run.firstCoverage = stackedCoverage(entry.widthCovered * overlap(first, upper, lower), entry.lines);
            run.lastCoverage = stackedCoverage(entry.widthCovered * overlap(last, upper, lower), entry.lines);
            run.coverage = stackedCoverage(entry.widthCovered, entry.lines);
        }
        topRow = std::min(topRow, first);
        bottomRow = std::max(bottomRow, last);
        entry = Column{Nowhere, -Nowhere, 0.0, 0};
    }
    if (topRow <= bottomRow) {
        const QRect area(QPoint(m_firstColumn, topRow), QPoint(m_lastColumn, bottomRow));
        m_touched = m_touched.isEmpty() ? area : m_touched.united(area);
    }
    m_firstColumn = m_columnCount;
    m_lastColumn = -1;
}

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
void WaveCurveLayer::blendBand(int left, int right, int &top, int &bottom)
{
    top = m_rows;
    bottom = -1;
    for (int k = 0; k < m_curveCount; ++k) {
        const Curve &curve = m_curves[std::size_t(k)];
        const int from = std::max(left, curve.firstColumn);
        const int to = std::min(right, curve.lastColumn);
        const Run *runs = m_runs.data() + std::size_t(k) * std::size_t(m_columnCount);
        for (int column = from; column <= to; ++column) {
            const Run &run = runs[column];
            if (run.first > run.last)
                continue;
            quint32 *pixels = m_band.data() + (column - left);
            blendPixel(pixels + std::size_t(run.first) * Band, curve.colour, run.firstCoverage);
            if (run.last > run.first)
                blendPixel(pixels + std::size_t(run.last) * Band, curve.colour, run.lastCoverage);
            blendRun(pixels + std::size_t(run.first + 1) * Band, run.last - run.first - 1, curve.colour, run.coverage);
            top = std::min(top, run.first);
            bottom = std::max(bottom, run.last);
        }
    }
}

template <typename Put>
void WaveCurveLayer::putBand(int left, int right, int top, int bottom, uchar *origin, qsizetype stride, Put put)
{
    const int width = right - left + 1;
    for (int row = top; row <= bottom; ++row) {
        quint32 *source = m_band.data() + std::size_t(row) * Band;
        quint32 *onPicture = reinterpret_cast<quint32 *>(origin + row * stride) + left;
        // The picture's rows lie far apart: ask for the rows ahead early.
        for (int line = 0; line < width; line += 16)
            __builtin_prefetch(reinterpret_cast<const char *>(onPicture + line) + PrefetchRows * stride, 1);
        for (int i = 0; i < width; ++i) {
            if (source[i] != 0) {
                onPicture[i] = put(source[i], onPicture[i]);
                source[i] = 0;
            }
        }
    }
}

QRect WaveCurveLayer::touched() const
{
    return m_touched;
}

void WaveCurveLayer::compose(QPainter *painter, const QPoint &topLeft)
{
    endCurve();
    if (!m_touched.isEmpty() && !composeInPlace(painter, topLeft))
        composeThroughImage(painter, topLeft);
    forget();
}

// A screen's paint draws with a raster engine into the window's picture,
// moved by whole pixels and clipped to one rectangle at most (the screen's
// own). Anything else (a recording, a partial update, a scaled painter)
// composes through the row picture.
bool WaveCurveLayer::composeInPlace(QPainter *painter, const QPoint &topLeft)
{
    QPaintEngine *engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter->hasClipping()
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver || painter->opacity() != 1.0)
        return false;
    QPaintDevice *device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return false;
    QImage *target = static_cast<QImage *>(device);
    if ((target->format() != QImage::Format_RGB32 && target->format() != QImage::Format_ARGB32_Premultiplied)
        || !target->isDetached())
        return false;
    const QTransform &transform = painter->deviceTransform();
    if (transform.type() > QTransform::TxTranslate)
        return false;
    const QPointF shift = transform.map(QPointF(topLeft));
    const QPoint offset = shift.toPoint();
    if (QPointF(offset) != shift)
        return false;
    const QRect onDevice = m_touched.translated(offset);
    if (!target->rect().contains(onDevice))
        return false;
    const QRegion clip = engine->systemClip();
    if (!clip.isEmpty() && (clip.rectCount() != 1 || !clip.boundingRect().contains(onDevice)))
        return false;

    const qsizetype stride = target->bytesPerLine();
    uchar *origin = target->bits() + offset.y() * stride + qsizetype(offset.x()) * 4;
    for (int left = m_touched.left(); left <= m_touched.right(); left += Band) {
        const int right = std::min(left + Band - 1, m_touched.right());
        int top = 0;
        int bottom = -1;
        blendBand(left, right, top, bottom);
        putBand(left, right, top, bottom, origin, stride, &WaveCurveLayer::over);
    }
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
    for (int left = m_touched.left(); left <= m_touched.right(); left += Band) {
        const int right = std::min(left + Band - 1, m_touched.right());
        int top = 0;
        int bottom = -1;
        blendBand(left, right, top, bottom);
        putBand(left, right, top, bottom, origin, stride, [](quint32 source, quint32) { return source; });
    }
    painter->drawImage(topLeft + m_touched.topLeft(), m_rowImage, m_touched);
}
