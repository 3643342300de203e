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
// printable ASCII without spaces at its ends, each character found in the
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
    // Whether it holds what it learnt of the painter's font.
    bool isFor(const QPainter *painter) const;

private:
    static constexpr int FirstCharacter = 0x20;
    static constexpr int LastCharacter = 0x7e;
    static constexpr int CharacterCount = LastCharacter - FirstCharacter + 1;
    // Longer texts are drawn by drawText.
    static constexpr int MostGlyphs = 64;

    enum class Use : quint8 { Unknown, Glyph, Layout };
    struct Character
    {
        Use use = Use::Unknown;
        quint32 glyph = 0;
        qreal advance = 0;
    };

    void takeFont(const QPainter *painter);
    bool placeable(const QString &text);
    bool learn(int character);
    qint16 learnPair(int first, int second) const;

    QFont m_font;
    int m_dpi = -1;
    bool m_readable = false;
    QRawFont m_rawFont;
    qreal m_ascent = 0;
    qreal m_lineHeight = 0;
    std::array<Character, CharacterCount> m_characters;
    // Each pair of characters, the second following the first: the kerning
    // between them in 64ths of a pixel, or one of these.
    static constexpr qint16 UnknownPair = -32768;
    static constexpr qint16 ShapedPair = -32767;
    std::array<qint16, CharacterCount * CharacterCount> m_pairs;
    std::array<quint32, MostGlyphs> m_glyphs = {};
    std::array<QPointF, MostGlyphs> m_positions;
    QGlyphRun m_run;
};

// Glyph texts for the few fonts that a table's cells take in turn, each
// font's kept while it is in use.
class GlyphTexts
{
public:
    void draw(QPainter *painter, const QRect &rect, int alignment, const QString &text);

private:
    static constexpr std::size_t FontCount = 8;
    std::array<GlyphText, FontCount> m_texts;
    std::size_t m_next = 0;
};
