#pragma once

#include "KeptText.h"

#include <QColor>
#include <QImage>
#include <QPoint>

// A kept text drawn through a picture of it: its glyphs are drawn once, in
// the painter's font and pen, into a transparent premultiplied picture, and
// each paint puts the picture over the device. A plot's labels sit over
// curves that change every frame, so they are drawn at every paint; drawing
// their glyphs costs the painter some microseconds a text and blends glyph
// pixels one at a time, where the picture is one blend of a few hundred
// pixels, eight at a time.
//
// The pixels are the painter's own: a glyph pixel of coverage c in a colour
// s is written as s·c over the pixel beneath, which is the picture's pixel
// (s·c over nothing) over it. That holds while the glyphs drawn into the
// picture are those drawn onto the device (a font drawn with subpixel
// antialiasing onto opaque devices only is not), and no two glyphs cover one
// pixel (the painter blends them one after the other, which rounds
// otherwise). So each new picture is tried both ways over pictures of varied
// colours, and where the two differ the text is drawn as glyphs; so is a
// text the device's edge would cut.
class KeptTextPicture
{
public:
    void setText(const QString &text);
    QString text() const { return m_text.text(); }

    // As KeptText::draw.
    void draw(QPainter *painter, int x, int baseline);
    int advance(const QPainter *painter) { return m_text.advance(painter); }
    // Where draw() puts pixels: the picture's bounds where it puts the
    // picture, else as KeptText::area.
    QRect area(const QPainter *painter, int x, int baseline);

    // Whether the last draw() put the picture (rather than the glyphs).
    bool drewPicture() const { return m_drewPicture; }

private:
    bool pictureIsFor(const QPainter *painter) const;
    void makePicture(QPainter *painter);
    // Whether the picture over a picture of `format` gives what the glyphs
    // give, over the text's `box` (from its origin).
    bool pictureMatchesGlyphs(QPainter *painter, const QRect &box, QImage::Format format);

    KeptText m_text;
    QImage m_picture;
    // The picture's top left from the text's origin (x, baseline).
    QPoint m_pictureOffset;
    // What the picture was made for.
    QFont m_font;
    QColor m_colour;
    int m_dpi = 0;
    QPainter::RenderHints m_hints;
    bool m_pictureMade = false;
    bool m_pictureUsable = false;
    bool m_drewPicture = false;
    // Where the last draw() put the picture, and the painter's shift then.
    QPoint m_drawnAt;
    QPoint m_drawnShift;
};
