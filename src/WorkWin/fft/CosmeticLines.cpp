#include "CosmeticLines.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <cstdlib>
#include <utility>

namespace {

int toFixed26Dot6(double value)
{
    return int(value * 64.0);
}

int fixed16Dot16Div(int numerator, int denominator)
{
    if (std::abs(numerator) > 0x7fff)
        return int(qint64(numerator) * (1 << 16) / denominator);
    return numerator * (1 << 16) / denominator;
}

// The stepped axis runs from a to b (26.6), the other from c (16.16) by
// `increment` per pixel; `put(step, other)` takes each pixel.
template <typename Put>
void walk(int a, int b, int c, int otherA, int otherB, Put put)
{
    const int increment = fixed16Dot16Div(otherB - otherA, b - a);
    // The square caps: half a pixel beyond both ends.
    a -= 32;
    c -= increment >> 1;
    b += 32;
    int step = (a + 32) >> 6;
    const int stepEnd = (b + 32) >> 6;
    const int round = increment > 0 ? 32 : 0;
    if (step == stepEnd)
        return;
    c += ((step * (1 << 6)) + round - a) * increment >> 6;
    do {
        put(step, c >> 16);
        c += increment;
    } while (++step < stepEnd);
}

// A line along a pixel row that drawInto() draws (it leaves the painter a
// line whose ends compare equal).
bool isHorizontalRun(const QPointF &from, const QPointF &to)
{
    return from.y() == to.y() && !(from == to);
}

// The next line starts exactly where this one ends (QPointF's own comparison
// is fuzzy).
bool joins(const QPointF &end, const QPointF &start)
{
    return end.x() == start.x() && end.y() == start.y();
}

bool isPlainRasterPainter(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.hasClipping()
        || painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || painter.testRenderHint(QPainter::Antialiasing) || painter.deviceTransform().type() > QTransform::TxTranslate)
        return false;
    const QPen &pen = painter.pen();
    return pen.style() == Qt::SolidLine && pen.widthF() <= 1.0 && pen.capStyle() != Qt::FlatCap
        && pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255;
}

} // namespace

bool CosmeticLines::drawInto(QImage &image, const QRect &clip, quint32 pixel, const QPointF &from, const QPointF &to)
{
    // The painter clips lines at a pixel beyond the device's edge, which
    // moves their ends; a line well inside is drawn as it is.
    const QRectF inside = QRectF(image.rect()).adjusted(2, 2, -2, -2);
    if (from == to || !inside.contains(from) || !inside.contains(to))
        return false;
    int x1 = toFixed26Dot6(from.x());
    int y1 = toFixed26Dot6(from.y());
    int x2 = toFixed26Dot6(to.x());
    int y2 = toFixed26Dot6(to.y());
    const QRect area = clip & image.rect();
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    // Its pixels lie within a pixel of its ends: a line that far inside the
    // clip needs no test per pixel.
    const QRectF reach = QRectF(from, to).normalized().adjusted(-2, -2, 2, 2);
    // Nothing of it within the clip: nothing to draw.
    if (!reach.intersects(QRectF(area)))
        return true;
    const bool unclipped = QRectF(area).contains(reach);
    const int left = area.left();
    const int right = area.right();
    const int top = area.top();
    const int bottom = area.bottom();
    auto put = [&](int x, int y) {
        if (unclipped || (x >= left && x <= right && y >= top && y <= bottom))
            reinterpret_cast<quint32 *>(bits + y * stride)[x] = pixel;
    };
    if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        walk(y1, y2, x1 * (1 << 10), x1, x2, [&](int y, int x) { put(x, y); });
    } else if (x1 != x2) {
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        walk(x1, x2, y1 * (1 << 10), y1, y2, put);
    }
    return true;
}

void CosmeticLines::draw(QPainter &painter, const QPointF *pointPairs, int lineCount)
{
    QImage *image = nullptr;
    if (isPlainRasterPainter(painter)) {
        QPaintDevice *device = painter.paintEngine()->paintDevice();
        // A shared picture would be copied by writing to it, away from the
        // painter's own pixels.
        if (device && device->devType() == QInternal::Image && static_cast<QImage *>(device)->isDetached())
            image = static_cast<QImage *>(device);
    }
    const QImage::Format format = image ? image->format() : QImage::Format_Invalid;
    const QRegion systemClip = image ? painter.paintEngine()->systemClip() : QRegion();
    if (!image || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied
                   && format != QImage::Format_ARGB32) || systemClip.rectCount() > 1) {
        painter.drawLines(pointPairs, lineCount);
        return;
    }
    const QRect clip = systemClip.isEmpty() ? image->rect() : systemClip.boundingRect();
    const quint32 pixel = painter.pen().color().rgba();
    const QTransform &toDevice = painter.deviceTransform();
    const QPointF offset(toDevice.dx(), toDevice.dy());
    const auto drawOne = [&](int line) {
        const QPointF &from = pointPairs[2 * line];
        const QPointF &to = pointPairs[2 * line + 1];
        if (!drawInto(*image, clip, pixel, from + offset, to + offset))
            painter.drawLine(from, to);
    };
    // A spectrum is mostly lines along its floor, each a pixel or less: a
    // row of such lines, end to end, covers the pixels one line from its
    // first start to its last end covers, which is drawn once. Where that
    // line is not drawn here, each is drawn as before.
    const auto fromOf = [&](int line) { return pointPairs[2 * line] + offset; };
    const auto toOf = [&](int line) { return pointPairs[2 * line + 1] + offset; };
    int line = 0;
    while (line < lineCount) {
        const int first = line;
        int last = first;
        if (isHorizontalRun(fromOf(first), toOf(first))) {
            const bool rightwards = toOf(first).x() > fromOf(first).x();
            while (last + 1 < lineCount && joins(toOf(last), fromOf(last + 1))
                   && isHorizontalRun(fromOf(last + 1), toOf(last + 1))
                   && (toOf(last + 1).x() > fromOf(last + 1).x()) == rightwards)
                ++last;
        }
        line = last + 1;
        if (last > first && drawInto(*image, clip, pixel, fromOf(first), toOf(last)))
            continue;
        for (int each = first; each <= last; ++each)
            drawOne(each);
    }
}
