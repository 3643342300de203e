#pragma once

#include "KeptPictureChecks.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

// A small drawing of a plot's, a mark drawn with aliased opaque pens that
// comes again at every paint, drawn through a kept picture of it: the
// painter's stroker takes some microseconds a line, where the picture is one
// blend of a few hundred pixels.
//
// The caller names the drawing's shape with a key (the same key, the same
// strokes about `origin`) and its colour, and gives the bounds it may touch
// from `origin`. The picture is made once per key, colour and render hints,
// and tried against the strokes over pictures of varied colours; where the
// two differ, as they would for antialiased or translucent strokes, the
// strokes are drawn. So are strokes the device's edge would cut.
class KeptDrawingPicture
{
public:
    // Draws `strokes(painter, origin)` at `origin` (in the painter's
    // coordinates), through the picture where it holds the strokes' pixels.
    template <typename Strokes>
    void draw(QPainter *painter, const QPoint &origin, quint64 key, QRgb colour, const QRect &bounds, Strokes strokes);

    // Whether the last draw() put the picture (rather than the strokes).
    bool drewPicture() const { return m_drewPicture; }

private:
    bool pictureIsFor(const QPainter *painter, quint64 key, QRgb colour, const QRect &bounds) const;
    template <typename Strokes>
    void makePicture(const QPainter *painter, quint64 key, QRgb colour, const QRect &bounds, Strokes strokes);
    template <typename Strokes>
    bool pictureMatchesStrokes(const QRect &bounds, QImage::Format format, Strokes strokes) const;
    static QImage::Format deviceFormat(const QPainter *painter, bool *known);

    QImage m_picture;
    // The picture's top left from the origin.
    QPoint m_offset;
    quint64 m_key = 0;
    QRgb m_colour = 0;
    QRect m_bounds;
    QPainter::RenderHints m_hints;
    int m_dpi = 0;
    bool m_made = false;
    bool m_usable = false;
    bool m_drewPicture = false;
};

template <typename Strokes>
void KeptDrawingPicture::draw(QPainter *painter, const QPoint &origin, quint64 key, QRgb colour, const QRect &bounds,
                              Strokes strokes)
{
    m_drewPicture = false;
    if (!KeptPictureChecks::takesPicture(painter)) {
        strokes(painter, origin);
        return;
    }
    if (!pictureIsFor(painter, key, colour, bounds))
        makePicture(painter, key, colour, bounds, strokes);
    if (!m_usable || !KeptPictureChecks::withinDevice(painter, bounds.translated(origin))) {
        strokes(painter, origin);
        return;
    }
    if (!m_picture.isNull())
        painter->drawImage(origin + m_offset, m_picture);
    m_drewPicture = true;
}

template <typename Strokes>
void KeptDrawingPicture::makePicture(const QPainter *painter, quint64 key, QRgb colour, const QRect &bounds,
                                     Strokes strokes)
{
    m_key = key;
    m_colour = colour;
    m_bounds = bounds;
    m_hints = painter->renderHints();
    m_dpi = painter->device() ? painter->device()->logicalDpiY() : 0;
    m_made = true;
    m_usable = false;
    m_picture = QImage(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    if (m_picture.isNull())
        return;
    KeptPictureChecks::setDpi(m_picture, m_dpi);
    m_picture.fill(Qt::transparent);
    {
        QPainter picturePainter(&m_picture);
        picturePainter.setRenderHints(m_hints);
        strokes(&picturePainter, -bounds.topLeft());
    }
    // Blending reads every pixel of the picture: only the strokes' bounds are kept.
    const QRect inked = KeptPictureChecks::inkedBounds(m_picture);
    m_offset = bounds.topLeft() + inked.topLeft();
    m_picture = inked.isEmpty() ? QImage() : m_picture.copy(inked);
    bool known = false;
    const QImage::Format format = deviceFormat(painter, &known);
    m_usable = known ? pictureMatchesStrokes(bounds, format, strokes)
                     : pictureMatchesStrokes(bounds, QImage::Format_RGB32, strokes)
                           && pictureMatchesStrokes(bounds, QImage::Format_ARGB32_Premultiplied, strokes);
}

template <typename Strokes>
bool KeptDrawingPicture::pictureMatchesStrokes(const QRect &bounds, QImage::Format format, Strokes strokes) const
{
    QImage stroked(bounds.size(), format);
    if (stroked.isNull() || stroked.depth() != 32)
        return false;
    KeptPictureChecks::setDpi(stroked, m_dpi);
    for (quint32 round = 0; round < 2; ++round) {
        KeptPictureChecks::fillVaried(stroked, round);
        QImage picture = stroked.copy();
        {
            QPainter strokePainter(&stroked);
            strokePainter.setRenderHints(m_hints);
            strokes(&strokePainter, -bounds.topLeft());
        }
        if (!m_picture.isNull()) {
            QPainter picturePainter(&picture);
            picturePainter.drawImage(m_offset - bounds.topLeft(), m_picture);
        }
        if (stroked != picture)
            return false;
    }
    return true;
}
