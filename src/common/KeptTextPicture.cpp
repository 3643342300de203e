#include "KeptTextPicture.h"

#include <QPaintEngine>

#include <cmath>

namespace {

void setDpi(QImage &image, int dpi)
{
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
}

// Opaque pixels of many colours, other ones for each `round`, so that a
// blend that rounds otherwise than the glyphs' shows.
void fillVaried(QImage &image, quint32 round)
{
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            quint32 seed = (quint32(x) + 1) * 2654435761u ^ (quint32(y) + 1) * 40503u ^ (round + 1) * 2246822519u;
            seed ^= seed >> 15;
            seed *= 2654435761u;
            row[x] = 0xff000000u | (seed & 0x00ffffffu);
        }
    }
}

} // namespace

void KeptTextPicture::setText(const QString &text)
{
    if (text == m_text.text())
        return;
    m_text.setText(text);
    m_pictureMade = false;
}

void KeptTextPicture::draw(QPainter *painter, int x, int baseline)
{
    m_drewPicture = false;
    if (!takesPicture(painter)) {
        m_text.draw(painter, x, baseline);
        return;
    }
    if (!pictureIsFor(painter))
        makePicture(painter);
    if (!m_pictureUsable) {
        m_text.draw(painter, x, baseline);
        return;
    }
    painter->drawImage(QPoint(x, baseline) + m_pictureOffset, m_picture);
    m_drewPicture = true;
}

bool KeptTextPicture::takesPicture(const QPainter *painter)
{
    if (!painter->paintEngine() || painter->paintEngine()->type() != QPaintEngine::Raster)
        return false;
    if (painter->opacity() != 1.0 || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    if (painter->pen().brush().style() != Qt::SolidPattern)
        return false;
    const QTransform &transform = painter->combinedTransform();
    return transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx())
           && transform.dy() == std::floor(transform.dy());
}

bool KeptTextPicture::pictureIsFor(const QPainter *painter) const
{
    const int dpi = painter->device() ? painter->device()->logicalDpiY() : 0;
    return m_pictureMade && dpi == m_dpi && painter->pen().color() == m_colour && painter->renderHints() == m_hints
           && painter->font() == m_font;
}

void KeptTextPicture::makePicture(QPainter *painter)
{
    m_font = painter->font();
    m_colour = painter->pen().color();
    m_dpi = painter->device() ? painter->device()->logicalDpiY() : 0;
    m_hints = painter->renderHints();
    m_pictureMade = true;

    // Where the text may put pixels around its origin, in the device's pixels
    // (the painter only moves, by whole pixels).
    const QTransform &transform = painter->combinedTransform();
    const QRect box = m_text.area(painter, 0, 0).translated(-int(transform.dx()), -int(transform.dy()));
    m_pictureOffset = box.topLeft();
    m_picture = QImage(box.size(), QImage::Format_ARGB32_Premultiplied);
    if (m_picture.isNull()) {
        m_pictureUsable = false;
        return;
    }
    setDpi(m_picture, m_dpi);
    m_picture.fill(Qt::transparent);
    {
        QPainter picturePainter(&m_picture);
        picturePainter.setRenderHints(m_hints);
        picturePainter.setFont(m_font);
        picturePainter.setPen(painter->pen());
        m_text.draw(&picturePainter, -box.left(), -box.top());
    }

    // The glyphs a raster painter draws depend on the device's format
    // (subpixel antialiasing only onto opaque pictures): tried on the
    // device's own where it is a picture, else on both kinds a window has.
    const QPaintDevice *device = painter->paintEngine()->paintDevice();
    if (device && device->devType() == QInternal::Image) {
        m_pictureUsable = pictureMatchesGlyphs(painter, static_cast<const QImage *>(device)->format());
    } else {
        m_pictureUsable = pictureMatchesGlyphs(painter, QImage::Format_RGB32)
                          && pictureMatchesGlyphs(painter, QImage::Format_ARGB32_Premultiplied);
    }
}

bool KeptTextPicture::pictureMatchesGlyphs(QPainter *painter, QImage::Format format)
{
    QImage glyphs(m_picture.size(), format);
    if (glyphs.isNull() || glyphs.depth() != 32)
        return false;
    setDpi(glyphs, m_dpi);
    // Where two glyphs cover one pixel, the painter blends them one over
    // the other onto the pixel, the picture both over nothing first: the two
    // round differently for some pixels beneath. So four tries, each pixel
    // over other colours.
    for (quint32 round = 0; round < 4; ++round) {
        fillVaried(glyphs, round);
        QImage picture = glyphs.copy();
        {
            QPainter glyphPainter(&glyphs);
            glyphPainter.setRenderHints(m_hints);
            glyphPainter.setFont(m_font);
            glyphPainter.setPen(painter->pen());
            m_text.draw(&glyphPainter, -m_pictureOffset.x(), -m_pictureOffset.y());
        }
        {
            QPainter picturePainter(&picture);
            picturePainter.drawImage(0, 0, m_picture);
        }
        if (glyphs != picture)
            return false;
    }
    return true;
}
