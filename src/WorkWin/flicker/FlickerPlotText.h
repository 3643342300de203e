#pragma once

#include <QFont>
#include <QPointF>
#include <QRect>
#include <QStaticText>
#include <QString>

class QPaintDevice;
class QPainter;

// A text of the flicker plots laid out once and drawn on every paint without
// laying it out again: in a box (top aligned, left or right) the way the
// painter's boxed text is drawn, or from a baseline point. A text that does
// not fit its box is drawn by the painter's boxed text, which clips it.
class FlickerPlotText
{
public:
    // Places are measured in the font as drawn on `device`.
    void placeInBox(const QString &text, const QRect &box, Qt::Alignment alignment, const QFont &font,
                    QPaintDevice *device);
    void placeAtBaseline(const QString &text, const QPoint &baseline, const QFont &font, QPaintDevice *device);
    void draw(QPainter &painter) const;

    const QString &text() const { return m_text; }

private:
    void setText(const QString &text);

    QString m_text;
    QStaticText m_static;
    QPointF m_topLeft;
    QRect m_box;
    int m_flags = 0;
    bool m_clipped = false;
};
