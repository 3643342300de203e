#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <array>

class QPainter;
class QRect;

// Draws a one-line plain text where QPainter::drawText(rect, alignment, text)
// draws it, with the same pixels, but from glyphs and advances kept per
// character instead of a text layout per call: a text that changes on every
// frame (a counter, a measured value) is then drawn without allocating.
// Only texts it can place glyph by glyph as the layout would are drawn so:
// printable ASCII and the degree sign without spaces at its ends (at a
// point: with them), each character found in the
// font's own face, and no two neighbours that the layout shapes into other
// glyphs (a ligature; kerned neighbours are placed as the layout places
// them), on a raster painter that only moves. Other texts, and fonts it
// cannot read, go to drawText.
class GlyphText
{
public:
    // In the painter's font and pen. Horizontal alignment left, right or
    // centred; vertical top, bottom or centred; Qt::TextSingleLine,
    // Qt::TextForceLeftToRight and Qt::AlignAbsolute may be given.
    void draw(QPainter *painter, const QRect &rect, int alignment, const QString &text);
    // In `font`, the one the painter has once set to it (QPainter::font()),
    // and the painter's pen. The painter's font is set only for a text drawn
    // by drawText: setting a font resolves a copy of it, an allocation, even
    // when it is the one in force.
    void draw(QPainter *painter, const QFont &font, const QRect &rect, int alignment, const QString &text);
    // Whether it holds what it learnt of the painter's font.
    bool isFor(const QPainter *painter) const;
    bool isFor(const QFont &font, const QPainter *painter) const;

    // Where QPainter::drawStaticText(topLeft, staticText) draws a plain
    // QStaticText of one line holding `text`, with the same pixels, spaces
    // at its ends too. False, drawing nothing, for a text it cannot place
    // glyph by glyph or a painter it cannot draw so: the caller then draws
    // the static text.
    bool drawAt(QPainter *painter, const QPointF &topLeft, const QString &text);
    // The advance of such a text in `font` on `device`, as
    // QFontMetricsF::horizontalAdvance gives it (spaces included; its last
    // glyph may reach beyond); false for a text drawAt() does not take.
    bool advance(const QFont &font, const QPaintDevice *device, const QString &text, qreal *advance);

private:
    static constexpr int FirstCharacter = 0x20;
    static constexpr int LastCharacter = 0x7e;
    static constexpr int CharacterCount = LastCharacter - FirstCharacter + 1;
    // Beyond ASCII: the degree sign of angles, kept after the ASCII characters.
    static constexpr int DegreeSign = 0xb0;
    static constexpr int SlotCount = CharacterCount + 1;
    // Longer texts are drawn by drawText.
    static constexpr int MostGlyphs = 64;

    enum class Use : quint8 { Unknown, Glyph, Layout };
    struct Character
    {
        Use use = Use::Unknown;
        quint32 glyph = 0;
        qreal advance = 0;
    };

    void takeFont(const QFont &font, int dpi);
    static int dpiOf(const QPainter *painter);
    static int slotOf(int code);
    bool placeable(const QString &text, bool spacesAtEnds = false);
    // Keeps the glyphs of a placeable text and their places from its start;
    // returns its advance.
    qreal placeGlyphs(const QString &text);
    bool learn(int character);
    // Whether the character is drawn from its glyph, learning it when new.
    bool isGlyph(int character);
    qint16 learnPair(int first, int second) const;

    QFont m_font;
    int m_dpi = -1;
    bool m_readable = false;
    QRawFont m_rawFont;
    qreal m_ascent = 0;
    qreal m_lineHeight = 0;
    qreal m_leading = 0;
    std::array<Character, SlotCount> m_characters;
    // Each pair of characters, the second following the first: the kerning
    // between them in 64ths of a pixel, or one of these.
    static constexpr qint16 UnknownPair = -32768;
    static constexpr qint16 ShapedPair = -32767;
    std::array<qint16, SlotCount * SlotCount> m_pairs;
    std::array<quint32, MostGlyphs> m_glyphs = {};
    std::array<QPointF, MostGlyphs> m_positions;
    QGlyphRun m_run;
};

// Glyph texts for the few fonts that a table's cells take in turn, each
// font's kept while it is in use.
class GlyphTexts
{
public:
    // As GlyphText::draw in `font`.
    void draw(QPainter *painter, const QFont &font, const QRect &rect, int alignment, const QString &text);

private:
    static constexpr std::size_t FontCount = 8;
    std::array<GlyphText, FontCount> m_texts;
    std::size_t m_next = 0;
};
