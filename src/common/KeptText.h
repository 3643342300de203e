#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>
#include <QString>

// A text a plot draws at every paint, kept with its glyph layout and its
// advance until the text or the font changes: drawing it again lays out and
// allocates nothing, and puts the same pixels where QPainter::drawText would.
class KeptText
{
public:
    KeptText() { m_layout.setTextFormat(Qt::PlainText); }

    void setText(const QString &text)
    {
        if (text == m_layout.text())
            return;
        m_layout.setText(text);
        m_advanceFont = QFont();
        m_advanceKnown = false;
    }
    QString text() const { return m_layout.text(); }

    // In the painter's font, with the baseline at `baseline`, as
    // QPainter::drawText(x, baseline, text) does.
    void draw(QPainter *painter, int x, int baseline)
    {
        painter->drawStaticText(QPointF(x, baseline - painter->fontMetrics().ascent()), m_layout);
    }

    // The advance in the painter's font.
    int advance(const QPainter *painter)
    {
        if (!m_advanceKnown || painter->font() != m_advanceFont) {
            m_advanceFont = painter->font();
            m_advance = painter->fontMetrics().horizontalAdvance(m_layout.text());
            m_advanceKnown = true;
        }
        return m_advance;
    }

private:
    QStaticText m_layout;
    QFont m_advanceFont;
    int m_advance = 0;
    bool m_advanceKnown = false;
};
