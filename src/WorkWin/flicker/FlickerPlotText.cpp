#include "FlickerPlotText.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

namespace {

// The width the painter aligns a boxed text by: trailing spaces do not count.
double alignedWidth(const QString &text, const QFontMetricsF &metrics)
{
    int length = text.size();
    while (length > 0 && text.at(length - 1).isSpace())
        --length;
    return metrics.horizontalAdvance(text.left(length));
}

} // namespace

// The static text is laid out by its first drawing, in the painter's font.
void FlickerPlotText::setText(const QString &text)
{
    m_text = text;
    m_static.setText(text);
    m_static.setTextFormat(Qt::PlainText);
    m_static.setPerformanceHint(QStaticText::AggressiveCaching);
}

void FlickerPlotText::placeInBox(const QString &text, const QRect &box, Qt::Alignment alignment, const QFont &font,
                                 QPaintDevice *device)
{
    setText(text);
    const QFontMetricsF metrics(font, device);
    const double width = alignedWidth(text, metrics);
    const double left = alignment & Qt::AlignRight ? box.x() + box.width() - width : box.x();
    m_topLeft = QPointF(left, box.y());
    m_box = box;
    m_flags = int(alignment | Qt::AlignTop);
    const QRectF bounds(m_topLeft, QSizeF(width, metrics.height()));
    m_clipped = !QRectF(box).contains(bounds);
}

void FlickerPlotText::placeAtBaseline(const QString &text, const QPoint &baseline, const QFont &font,
                                      QPaintDevice *device)
{
    setText(text);
    // The static text puts its baseline at its top plus the whole-pixel ascent.
    m_topLeft = QPointF(baseline.x(), baseline.y() - QFontMetrics(font, device).ascent());
    m_clipped = false;
}

void FlickerPlotText::draw(QPainter &painter) const
{
    if (m_clipped)
        painter.drawText(m_box, m_flags, m_text);
    else
        painter.drawStaticText(m_topLeft, m_static);
}
