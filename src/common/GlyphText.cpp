#include "GlyphText.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QTextLayout>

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
    draw(painter, painter->font(), rect, alignment, text);
}

void GlyphText::draw(QPainter *painter, const QFont &font, const QRect &rect, int alignment, const QString &text)
{
    takeFont(font, dpiOf(painter));
    const auto drawText = [&] {
        if (!(painter->font() == font))
            painter->setFont(font);
        painter->drawText(rect, alignment, text);
    };
    const bool plainAlignment
        = !(alignment & ~(int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask) | Qt::TextSingleLine | Qt::TextForceLeftToRight))
        && !(alignment & (Qt::AlignJustify | Qt::AlignBaseline))
        && (painter->layoutDirection() != Qt::RightToLeft || (alignment & Qt::TextForceLeftToRight));
    // A scaling or turning painter lays its text out in other metrics, and
    // other engines (printers, pictures) take texts as texts.
    const bool moved = painter->deviceTransform().type() <= QTransform::TxTranslate && painter->paintEngine()
        && painter->paintEngine()->type() == QPaintEngine::Raster;
    if (!m_readable || !plainAlignment || !moved || !placeable(text)) {
        drawText();
        return;
    }
    const int count = text.size();
    const qreal width = placeGlyphs(text);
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
        // Halved in 64ths of a pixel, as the layout does: an odd number
        // rounds down.
        left = qreal((rect.width() * 64 - qRound(width * 64)) / 2) / 64;
    // A text reaching out of its rectangle is clipped by drawText.
    const QRectF bounds(rect.x() + left, rect.y() + top, std::ceil(width), std::ceil(m_lineHeight));
    if (!QRectF(rect).contains(bounds)) {
        drawText();
        return;
    }
    m_run.setRawData(m_glyphs.data(), m_positions.data(), count);
    painter->drawGlyphRun(QPointF(toFixedPoint(rect.x() + left), toFixedPoint(rect.y() + top) + m_ascent), m_run);
}

qreal GlyphText::placeGlyphs(const QString &text)
{
    const int count = text.size();
    qreal width = 0;
    for (int at = 0; at < count; ++at) {
        const int slot = slotOf(text.at(at).unicode());
        const Character &character = m_characters[std::size_t(slot)];
        m_glyphs[std::size_t(at)] = character.glyph;
        m_positions[std::size_t(at)] = QPointF(width, 0);
        width += character.advance;
        // The layout moves a kerned neighbour closer or further.
        if (at + 1 < count)
            width += m_pairs[std::size_t(slot * SlotCount + slotOf(text.at(at + 1).unicode()))] / 64.0;
    }
    return width;
}

bool GlyphText::drawAt(QPainter *painter, const QPointF &topLeft, const QString &text)
{
    takeFont(painter->font(), dpiOf(painter));
    // The static text is placed in whole 64ths of a device pixel from where
    // the device puts the painter's origin; only a whole-pixel move keeps
    // that sum exact here.
    const QTransform &device = painter->deviceTransform();
    const bool moved = device.type() <= QTransform::TxTranslate && device.dx() == std::round(device.dx())
        && device.dy() == std::round(device.dy()) && painter->paintEngine()
        && painter->paintEngine()->type() == QPaintEngine::Raster;
    if (!m_readable || !moved || !placeable(text, true))
        return false;
    placeGlyphs(text);
    m_run.setRawData(m_glyphs.data(), m_positions.data(), text.size());
    // The layout's one line has its leading above the baseline.
    const QPointF origin(qRound(topLeft.x() * 64) / 64.0, qRound(topLeft.y() * 64) / 64.0);
    painter->drawGlyphRun(origin + QPointF(0, m_ascent + std::max<qreal>(0, m_leading)), m_run);
    return true;
}

bool GlyphText::advance(const QFont &font, const QPaintDevice *device, const QString &text, qreal *advance)
{
    takeFont(font, device ? device->logicalDpiY() : 0);
    if (!m_readable || !placeable(text, true))
        return false;
    *advance = placeGlyphs(text);
    return true;
}

bool GlyphText::isFor(const QPainter *painter) const
{
    return isFor(painter->font(), painter);
}

bool GlyphText::isFor(const QFont &font, const QPainter *painter) const
{
    return dpiOf(painter) == m_dpi && font == m_font;
}

int GlyphText::dpiOf(const QPainter *painter)
{
    return painter->device() ? painter->device()->logicalDpiY() : 0;
}

void GlyphText::takeFont(const QFont &font, int dpi)
{
    if (dpi == m_dpi && font == m_font)
        return;
    m_font = font;
    m_dpi = dpi;
    m_characters.fill(Character());
    m_pairs.fill(UnknownPair);
    m_rawFont = QRawFont::fromFont(m_font);
    m_readable = m_rawFont.isValid();
    const QFontMetricsF metrics(m_font);
    m_ascent = metrics.ascent();
    m_lineHeight = metrics.ascent() + metrics.descent();
    m_leading = metrics.leading();
    m_run = QGlyphRun();
    m_run.setRawFont(m_rawFont);
}

int GlyphText::slotOf(int code)
{
    if (code >= FirstCharacter && code <= LastCharacter)
        return code - FirstCharacter;
    return code == DegreeSign ? CharacterCount : -1;
}

bool GlyphText::placeable(const QString &text, bool spacesAtEnds)
{
    // Spaces at the ends are left out of an aligned line's width.
    if (text.isEmpty() || text.size() > MostGlyphs
        || (!spacesAtEnds && (text.front() == QLatin1Char(' ') || text.back() == QLatin1Char(' '))))
        return false;
    int previous = -1;
    int previousCode = 0;
    for (const QChar character : text) {
        const int code = character.unicode();
        const int at = slotOf(code);
        if (at < 0)
            return false;
        if (!isGlyph(code))
            return false;
        if (previous >= 0) {
            qint16 &pair = m_pairs[std::size_t(previous * SlotCount + at)];
            if (pair == UnknownPair)
                pair = learnPair(previousCode, code);
            if (pair == ShapedPair)
                return false;
        }
        previous = at;
        previousCode = code;
    }
    return true;
}

// Once per character and font: its glyph and its advance as the layout
// gives them.
bool GlyphText::learn(int code)
{
    Character &learnt = m_characters[std::size_t(slotOf(code))];
    learnt.use = Use::Layout;
    const QChar character(code);
    quint32 glyph = 0;
    int glyphCount = 1;
    if (!m_rawFont.glyphIndexesForChars(&character, 1, &glyph, &glyphCount) || glyphCount != 1 || glyph == 0)
        return false;
    learnt.glyph = glyph;
    learnt.advance = QFontMetricsF(m_font).horizontalAdvance(QString(character));
    learnt.use = Use::Glyph;
    return true;
}

bool GlyphText::isGlyph(int code)
{
    const Character &known = m_characters[std::size_t(slotOf(code))];
    return known.use == Use::Glyph || (known.use == Use::Unknown && learn(code));
}

// Once per pair of characters and font: how far the layout moves the second
// from where the first one's advance ends (kerning), in 64ths of a pixel, or
// that it shapes the two otherwise (a ligature).
qint16 GlyphText::learnPair(int first, int second) const
{
    QTextLayout layout(QString(QChar(first)) + QChar(second), m_font);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1)
        return ShapedPair;
    const QVector<quint32> glyphs = runs.front().glyphIndexes();
    const QVector<QPointF> positions = runs.front().positions();
    const Character &firstCharacter = m_characters[std::size_t(slotOf(first))];
    const Character &secondCharacter = m_characters[std::size_t(slotOf(second))];
    if (glyphs.size() != 2 || positions.size() != 2 || glyphs[0] != firstCharacter.glyph
        || glyphs[1] != secondCharacter.glyph || positions[0].y() != positions[1].y())
        return ShapedPair;
    const qreal kerning = (positions[1].x() - positions[0].x() - firstCharacter.advance) * 64;
    const qreal width = QFontMetricsF(m_font).horizontalAdvance(layout.text());
    if (kerning != std::round(kerning) || std::abs(kerning) > 4096
        || width != firstCharacter.advance + secondCharacter.advance + kerning / 64)
        return ShapedPair;
    return qint16(kerning);
}

void GlyphTexts::draw(QPainter *painter, const QFont &font, const QRect &rect, int alignment, const QString &text)
{
    for (GlyphText &glyphs : m_texts) {
        if (glyphs.isFor(font, painter)) {
            glyphs.draw(painter, font, rect, alignment, text);
            return;
        }
    }
    m_texts[m_next].draw(painter, font, rect, alignment, text);
    m_next = (m_next + 1) % FontCount;
}
