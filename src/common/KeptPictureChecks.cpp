/*
 * Decides when a kept picture may replace strokes and supplies the means to test it. takesPicture
 * and withinDevice judge the painter and the place; the other functions serve the making of the
 * picture and its trial over varied backgrounds. The pixel loops read each row as 32-bit words, so
 * their images must be 32 bits deep.
 */
#include "KeptPictureChecks.h"

#include <QPaintDevice>
#include <QPaintEngine>

#include <algorithm>
#include <cmath>

namespace KeptPictureChecks {

bool takesPicture(const QPainter *painter)
{
    if (!painter->paintEngine() || painter->paintEngine()->type() != QPaintEngine::Raster)
        return false;
    if (painter->opacity() != 1.0 || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    if (painter->pen().brush().style() != Qt::SolidPattern)
        return false;
    const QTransform &transform = painter->combinedTransform();
    // A shift of 10.5 pixels fails here, since the picture could then not land pixel on pixel.
    return transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx())
           && transform.dy() == std::floor(transform.dy());
}

bool withinDevice(const QPainter *painter, const QRect &rect)
{
    const QPaintDevice *device = painter->device();
    const QTransform &transform = painter->combinedTransform();
    // The casts lose nothing once takesPicture has accepted the painter, as its offsets are then
    // whole.
    return device && QRect(0, 0, device->width(), device->height())
                         .contains(rect.translated(int(transform.dx()), int(transform.dy())));
}

void setDpi(QImage &image, int dpi)
{
    // An inch is 0.0254 m, so 96 dpi becomes 3780 dots per metre.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
}

void fillVaried(QImage &image, quint32 round)
{
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The colour depends only on position and round, so a trial repeats exactly.
            quint32 seed = (quint32(x) + 1) * 2654435761u ^ (quint32(y) + 1) * 40503u ^ (round + 1) * 2246822519u;
            seed ^= seed >> 15;
            seed *= 2654435761u;
            row[x] = 0xff000000u | (seed & 0x00ffffffu);
        }
    }
}

QRect inkedBounds(const QImage &picture)
{
    // The limits start inside out: the first inked pixel sets all four, and right stays -1 when
    // there is none.
    int left = picture.width();
    int right = -1;
    int top = picture.height();
    int bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *row = reinterpret_cast<const quint32 *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (row[x] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace KeptPictureChecks
