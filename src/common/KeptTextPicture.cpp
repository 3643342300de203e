#include "KeptTextPicture.h"

#include "KeptPictureChecks.h"

#include <QPaintEngine>


using namespace KeptPictureChecks;

void KeptTextPicture::setText(const QString &text)
{
    if (text == m_text.text())
        return;
    m_text.setText(text);
    m_pictureMade = false;
    m_drewPicture = false;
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
    const QPoint topLeft = QPoint(x, baseline) + m_pictureOffset;
    if (!m_pictureUsable || !withinDevice(painter, QRect(topLeft, m_picture.size()))) {
        m_text.draw(painter, x, baseline);
        return;
    }
    if (!m_picture.isNull())
        painter->drawImage(topLeft, m_picture);
    m_drewPicture = true;
    m_drawnAt = QPoint(x, baseline);
    m_drawnShift = painter->combinedTransform().map(QPoint());
}

QRect KeptTextPicture::area(const QPainter *painter, int x, int baseline)
{
    const QRect picture(QPoint(x, baseline) + m_pictureOffset, m_picture.size());
    // Asked right after drawing the picture there, as a plot asks: the
    // painter's checks were made by draw().
    if (m_drewPicture && m_drawnAt == QPoint(x, baseline) && painter->combinedTransform().map(QPoint()) == m_drawnShift)
        return picture.translated(m_drawnShift);
    if (!m_pictureUsable || !takesPicture(painter) || !pictureIsFor(painter) || !withinDevice(painter, picture))
        return m_text.area(painter, x, baseline);
    const QTransform &transform = painter->combinedTransform();
    return picture.translated(int(transform.dx()), int(transform.dy()));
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
    // Blending the picture reads every pixel of it and of the device beneath:
    // only the glyphs' bounds are kept.
    const QRect inked = inkedBounds(m_picture);
    if (inked.isEmpty()) {
        m_picture = QImage();
        m_pictureUsable = true;
        return;
    }
    m_picture = m_picture.copy(inked);
    m_pictureOffset += inked.topLeft();

    // The glyphs a raster painter draws depend on the device's format
    // (subpixel antialiasing only onto opaque pictures): tried on the
    // device's own where it is a picture, else on both kinds a window has.
    // Tried over the whole box, as glyphs the device's edge cuts are blended
    // otherwise.
    const QPaintDevice *device = painter->paintEngine()->paintDevice();
    if (device && device->devType() == QInternal::Image) {
        m_pictureUsable = pictureMatchesGlyphs(painter, box, static_cast<const QImage *>(device)->format());
    } else {
        m_pictureUsable = pictureMatchesGlyphs(painter, box, QImage::Format_RGB32)
                          && pictureMatchesGlyphs(painter, box, QImage::Format_ARGB32_Premultiplied);
    }
}

bool KeptTextPicture::pictureMatchesGlyphs(QPainter *painter, const QRect &box, QImage::Format format)
{
    QImage glyphs(box.size(), format);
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
            m_text.draw(&glyphPainter, -box.left(), -box.top());
        }
        {
            QPainter picturePainter(&picture);
            picturePainter.drawImage(m_pictureOffset - box.topLeft(), m_picture);
        }
        if (glyphs != picture)
            return false;
    }
    return true;
}
