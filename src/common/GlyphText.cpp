#include "GlyphText.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>

#include <cmath>

namespace {

// The layout keeps its positions in 26.6 fixed point.
qreal toFixedPoint(qreal value)
{
    return std::round(value * 64) / 64;
}

} // namespace

void GlyphText::draw(QPainter *painter, const QRect &rect, int alignment, const QString &text)
{
    takeFont(painter);
    const bool plainAlignment
        = !(alignment & ~(int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask) | Qt::TextSingleLine | Qt::TextForceLeftToRight))
        && !(alignment & (Qt::AlignJustify | Qt::AlignAbsolute | Qt::AlignBaseline))
        && (painter->layoutDirection() == Qt::LeftToRight || (alignment & Qt::TextForceLeftToRight));
    if (!m_readable || !plainAlignment || !placeable(text)) {
        painter->drawText(rect, alignment, text);
        return;
    }
    const int count = text.size();
    qreal width = 0;
    for (int at = 0; at < count; ++at) {
        const Character &character = m_characters[std::size_t(text.at(at).unicode() - FirstCharacter)];
        m_glyphs[std::size_t(at)] = character.glyph;
        m_positions[std::size_t(at)] = QPointF(width, 0);
        width += character.advance;
    }
    // Where the layout puts its one line in the rectangle.
    qreal left = 0;
    qreal top = 0;
    if (alignment & Qt::AlignBottom)
        top = rect.height() - m_lineHeight;
    else if (alignment & Qt::AlignVCenter)
        top = (rect.height() - m_lineHeight) / 2;
    if (alignment & Qt::AlignRight)
        left = rect.width() - width;
    else if (alignment & Qt::AlignHCenter)
        left = (rect.width() - width) / 2;
    // A text reaching out of its rectangle is clipped by drawText.
    const QRectF bounds(rect.x() + left, rect.y() + top, std::ceil(width), std::ceil(m_lineHeight));
    if (!QRectF(rect).contains(bounds)) {
        painter->drawText(rect, alignment, text);
        return;
    }
    m_run.setRawData(m_glyphs.data(), m_positions.data(), count);
    painter->drawGlyphRun(QPointF(toFixedPoint(rect.x() + left), toFixedPoint(rect.y() + top) + m_ascent), m_run);
}

void GlyphText::takeFont(const QPainter *painter)
{
    const int dpi = painter->device() ? painter->device()->logicalDpiY() : 0;
    if (dpi == m_dpi && painter->font() == m_font)
        return;
    m_font = painter->font();
    m_dpi = dpi;
    m_characters.fill(Character());
    m_rawFont = QRawFont::fromFont(m_font);
    m_readable = m_rawFont.isValid();
    const QFontMetricsF metrics(m_font);
    m_ascent = metrics.ascent();
    m_lineHeight = metrics.ascent() + metrics.descent();
    m_run = QGlyphRun();
    m_run.setRawFont(m_rawFont);
}

bool GlyphText::placeable(const QString &text)
{
    if (text.isEmpty() || text.size() > MostGlyphs)
        return false;
    for (const QChar character : text) {
        const int code = character.unicode();
        if (code < FirstCharacter || code > LastCharacter)
            return false;
        const Character &known = m_characters[std::size_t(code - FirstCharacter)];
        if (known.use == Use::Layout || (known.use == Use::Unknown && !learn(code)))
            return false;
    }
    return true;
}

// Once per character and font: its glyph and its advance as the layout
// gives them, and whether the layout sets it beside every character learnt
// before (in both orders) at the sum of their advances.
bool GlyphText::learn(int code)
{
    Character &learnt = m_characters[std::size_t(code - FirstCharacter)];
    learnt.use = Use::Layout;
    const QChar character(code);
    quint32 glyph = 0;
    int glyphCount = 1;
    if (!m_rawFont.glyphIndexesForChars(&character, 1, &glyph, &glyphCount) || glyphCount != 1 || glyph == 0)
        return false;
    const QFontMetricsF metrics(m_font);
    const qreal advance = metrics.horizontalAdvance(QString(character));
    for (int other = FirstCharacter; other <= LastCharacter; ++other) {
        const Character &known = m_characters[std::size_t(other - FirstCharacter)];
        if (known.use != Use::Glyph && other != code)
            continue;
        const qreal otherAdvance = other == code ? advance : known.advance;
        const QChar otherCharacter(other);
        const QString pair = QString(character) + otherCharacter;
        const QString reversed = QString(otherCharacter) + character;
        if (metrics.horizontalAdvance(pair) != advance + otherAdvance
            || metrics.horizontalAdvance(reversed) != advance + otherAdvance)
            return false;
    }
    learnt.glyph = glyph;
    learnt.advance = advance;
    learnt.use = Use::Glyph;
    return true;
}
