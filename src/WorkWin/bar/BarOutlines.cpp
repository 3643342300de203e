#include "BarOutlines.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// The stroker's coordinates: 26.6 fixed point, cut towards zero.
int toFixed(double value)
{
    return int(value * 64.0);
}

// The pixel whose centre band holds a fixed-point coordinate (halves round up).
int roundedPixel(int fixed)
{
    return (fixed + 32) >> 6;
}

// The pixel holding a fixed-point coordinate.
int floorPixel(int fixed)
{
    return fixed >> 6;
}

// Rectangles whose outlines set pixels outside every device only, and leave
// the stroker as the outline of a bar of a positive or negative height leaves
// it: drawn before outlines left to the toolkit, so that these start as they
// would after the bar before them.
const QRectF SpacerDown(-1.0, -1.0, 0.75, 0.75);
const QRectF SpacerUp(-1.0, -0.25, 0.75, -0.75);

} // namespace

BarOutlines::BarOutlines()
{
    m_runs.reserve(64);
    m_leftToToolkit.reserve(64);
}

bool BarOutlines::canModel(const QPainter &painter, const QPen &pen)
{
    const QTransform &transform = painter.deviceTransform();
    const QPaintEngine *engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster && engine->paintDevice()
        && !painter.testRenderHint(QPainter::Antialiasing)
        && !painter.testRenderHint(QPainter::Qt4CompatiblePainting)
        && transform.type() <= QTransform::TxTranslate && transform.dx() == std::trunc(transform.dx())
        && transform.dy() == std::trunc(transform.dy()) && pen.style() == Qt::SolidLine
        && (pen.widthF() == 1.0 || pen.widthF() == 0.0) && pen.brush().style() == Qt::SolidPattern
        && pen.color().alpha() == 255 && painter.opacity() == 1.0
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

void BarOutlines::draw(QPainter &painter, const QRectF *rects, int count, const QPen &pen)
{
    if (count <= 0)
        return;
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (!canModel(painter, pen)) {
        painter.drawRects(rects, count);
        return;
    }
    const QPaintDevice *device = painter.paintEngine()->paintDevice();
    const QTransform &transform = painter.deviceTransform();
    const double dx = transform.dx();
    const double dy = transform.dy();
    // The stroker clips in floating point one pixel around the device.
    m_xMin = -1.0;
    m_yMin = -1.0;
    m_xMax = device->width() + 1.0;
    m_yMax = device->height() + 1.0;

    m_runs.clear();
    m_leftToToolkit.clear();
    m_lastDirection = NoDirection;
    // How the last outline drawn here left the stroker, if it was.
    int lastModelled = NoDirection;
    for (int i = 0; i < count; ++i) {
        const std::size_t outlineStart = m_runs.size();
        // Modelled when its closing edge set pixels, as a bar's does.
        if (outline(rects[i], dx, dy) && (m_lastDirection == BottomToTop || m_lastDirection == TopToBottom)) {
            lastModelled = m_lastDirection;
            continue;
        }
        // The toolkit draws it, from the state the outline before left.
        m_runs.resize(outlineStart);
        if (lastModelled == BottomToTop)
            m_leftToToolkit.push_back(SpacerDown.translated(-dx, -dy));
        else if (lastModelled == TopToBottom)
            m_leftToToolkit.push_back(SpacerUp.translated(-dx, -dy));
        m_leftToToolkit.push_back(rects[i]);
        m_lastDirection = NoDirection;
        lastModelled = NoDirection;
    }
    if (!m_leftToToolkit.empty())
        painter.drawRects(m_leftToToolkit.data(), int(m_leftToToolkit.size()));
    painter.setPen(Qt::NoPen);
    // A brush made of a colour allocates: kept while the colour is.
    if (m_fill.color() != pen.color() || m_fill.style() != Qt::SolidPattern)
        m_fill = QBrush(pen.color());
    painter.setBrush(m_fill);
    for (QRect &run : m_runs)
        run.translate(-int(dx), -int(dy));
    painter.drawRects(m_runs.data(), int(m_runs.size()));
}

bool BarOutlines::outside(double x, double y) const
{
    return x < m_xMin || x > m_xMax || y < m_yMin || y > m_yMax;
}

bool BarOutlines::outline(const QRectF &rect, double dx, double dy)
{
    // The toolkit strokes the rectangle as given, from its first corner along
    // its width, then its height, and closes it.
    const double left = rect.x() + dx;
    const double top = rect.y() + dy;
    const double right = rect.x() + rect.width() + dx;
    const double bottom = rect.y() + rect.height() + dy;
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom))
        return false;
    if (roundedPixel(toFixed(left)) == roundedPixel(toFixed(right))
        || roundedPixel(toFixed(top)) == roundedPixel(toFixed(bottom)))
        return false;
    const double xs[] = {left, right, right, left};
    const double ys[] = {top, top, bottom, bottom};
    m_slanted = false;
    m_lastPixel = {INT_MIN, INT_MIN};
    lastPointOf(left, bottom, left, top);
    for (int corner = 1; corner <= 4; ++corner) {
        const int from = corner - 1;
        const int to = corner % 4;
        // An edge that sets no pixel inside the device would join its start
        // to the next corner off the axes: left to the toolkit.
        if (!edge(xs[from], ys[from], xs[to], ys[to]) && !outside(xs[to], ys[to]))
            return false;
        if (m_slanted)
            return false;
    }
    return true;
}

bool BarOutlines::clipLine(double &x1, double &y1, double &x2, double &y2)
{
    // The edges are axis-aligned, so clipping moves their ends along them
    // only. An end moved inside leaves no last pixel for the next edge.
    const auto clipAxis = [this](double &from, double &to, double low, double high) {
        if ((from < low && to <= low) || (from > high && to >= high))
            return true;
        from = std::clamp(from, low, high);
        if (to < low || to > high) {
            m_lastPixel.x = INT_MIN;
            to = std::clamp(to, low, high);
        }
        return false;
    };
    if (clipAxis(x1, x2, m_xMin, m_xMax) || clipAxis(y1, y2, m_yMin, m_yMax)) {
        m_lastPixel.x = INT_MIN;
        return true;
    }
    return false;
}

void BarOutlines::lastPointOf(double x1, double y1, double x2, double y2)
{
    // The closing edge, vertical: the last pixel it would set.
    if (clipLine(x1, y1, x2, y2))
        return;
    const int fx = toFixed(x1);
    int fy1 = toFixed(y1);
    int fy2 = toFixed(y2);
    if (fx != toFixed(x2) || fy1 == fy2)
        return;
    const bool upwards = fy1 > fy2;
    if (upwards)
        std::swap(fy1, fy2);
    const int first = roundedPixel(fy1);
    const int end = roundedPixel(fy2);
    if (first != end)
        m_lastPixel = {floorPixel(fx), upwards ? first : end - 1};
}

bool BarOutlines::edge(double x1, double y1, double x2, double y2)
{
    if (clipLine(x1, y1, x2, y2))
        return false;
    int fx1 = toFixed(x1);
    int fy1 = toFixed(y1);
    int fx2 = toFixed(x2);
    int fy2 = toFixed(y2);
    const int spanX = std::abs(fx2 - fx1);
    const int spanY = std::abs(fy2 - fy1);
    const bool vertical = spanX < spanY;
    if (vertical ? fx1 != fx2 : fy1 != fy2) {
        m_slanted = true;
        return false;
    }
    if (!vertical && spanX == 0)
        return true;
    // Along the edge: a for the axis it runs on, across the other one.
    int a1 = vertical ? fy1 : fx1;
    int a2 = vertical ? fy2 : fx2;
    const int across = floorPixel(vertical ? fx1 : fy1);
    const bool swapped = a1 > a2;
    if (swapped)
        std::swap(a1, a2);
    const int direction = vertical ? (swapped ? BottomToTop : TopToBottom) : (swapped ? RightToLeft : LeftToRight);
    // A reversal would cap the edge: not among the bars' outlines.
    const int reversed = vertical ? (direction ^ (TopToBottom | BottomToTop))
                                  : (direction ^ (LeftToRight | RightToLeft));
    if (m_lastDirection == reversed) {
        m_slanted = true;
        return false;
    }
    int start = roundedPixel(a1);
    int end = roundedPixel(a2);
    if (start == end)
        return false;
    const auto pixelAt = [vertical, across](int along) {
        return vertical ? Pixel{across, along} : Pixel{along, across};
    };
    Pixel first = pixelAt(start);
    Pixel last = pixelAt(end - 1);
    if (swapped)
        std::swap(first, last);
    if (m_lastPixel.x > INT_MIN) {
        if (first.x == m_lastPixel.x && first.y == m_lastPixel.y) {
            // The corner the edge before set.
            if (swapped)
                --end;
            else
                ++start;
        } else if (m_lastDirection != direction
                   && ((m_lastPixel.x != first.x && m_lastPixel.y != first.y)
                       || std::abs(m_lastPixel.x - first.x) > 1 || std::abs(m_lastPixel.y - first.y) > 1)) {
            // The corner both edges miss.
            if (swapped)
                ++end;
            else
                --start;
        } else if (m_lastDirection == direction) {
            m_slanted = true;
            return false;
        }
    }
    m_lastDirection = direction;
    // The stroker sets at least the first pixel.
    end = std::max(end, start + 1);
    m_runs.push_back(vertical ? QRect(across, start, 1, end - start) : QRect(start, across, end - start, 1));
    m_lastPixel = last;
    return true;
}
