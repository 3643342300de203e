#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QStaticText>
#include <QString>

// A text a plot draws at every paint, kept with its glyph layout, its ascent
// and its advance until the text or the font changes: drawing it again lays
// out and allocates nothing (the painter's font metrics are made only for a
// new font), and puts the same pixels where QPainter::drawText would.
class KeptText
{
public:
    KeptText() { m_layout.setTextFormat(Qt::PlainText); }

    void setText(const QString &text)
    {
        if (text == m_layout.text())
            return;
        m_layout.setText(text);
        m_metricsKnown = false;
    }
    QString text() const { return m_layout.text(); }

    // In the painter's font, with the baseline at `baseline`, as
    // QPainter::drawText(x, baseline, text) does.
    void draw(QPainter *painter, int x, int baseline)
    {
        measure(painter);
        painter->drawStaticText(QPointF(x, baseline - m_ascent), m_layout);
    }

    // The advance in the painter's font.
    int advance(const QPainter *painter)
    {
        measure(painter);
        return m_advance;
    }

    // Where on the device draw() may put pixels: glyphs may reach beyond
    // the advance and the font's ascent and descent, so half a line more
    // around them. A plot repainting a part of itself leaves out a text
    // whose area the part does not reach.
    // The font's measures are the kept ones: a painter's font set anew
    // would make its metrics allocate.
    QRect area(const QPainter *painter, int x, int baseline)
    {
        measure(painter);
        const int margin = m_height / 2 + 2;
        const QRect box(x - margin, baseline - m_ascent - margin, m_advance + 2 * margin,
                        m_ascent + m_descent + 2 * margin);
        return painter->combinedTransform().mapRect(box);
    }

private:
    void measure(const QPainter *painter)
    {
        const int dpi = painter->device() ? painter->device()->logicalDpiY() : 0;
        if (m_metricsKnown && dpi == m_metricsDpi && painter->font() == m_metricsFont)
            return;
        m_metricsFont = painter->font();
        m_metricsDpi = dpi;
        const QFontMetrics metrics = painter->fontMetrics();
        m_ascent = metrics.ascent();
        m_descent = metrics.descent();
        m_height = metrics.height();
        m_advance = metrics.horizontalAdvance(m_layout.text());
        m_metricsKnown = true;
    }

    QStaticText m_layout;
    QFont m_metricsFont;
    int m_metricsDpi = 0;
    int m_ascent = 0;
    int m_descent = 0;
    int m_height = 0;
    int m_advance = 0;
    bool m_metricsKnown = false;
};
