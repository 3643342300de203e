#pragma once

#include <QFont>
#include <QPointF>
#include <QRect>
#include <QStaticText>
#include <QString>

// What the two flicker plots share of their layout: the font, the frame's
// margins (it starts 19 pixels from the left and 20 from the top, and leaves
// 39 pixels of the width and 40 of the height to the margins) and the legend
// lines at x 72, the first with its baseline at 50, each further one 19 lower.
namespace FlickerPlotFrame {
constexpr const char *FontFamily = "Arial";
constexpr int LeftMargin = 19;
constexpr int TopMargin = 20;
constexpr int WidthMargin = 39;
constexpr int HeightMargin = 40;
constexpr int LegendX = 72;
constexpr int LegendFirstBaseline = 50;
constexpr int LegendLineStep = 19;
} // namespace FlickerPlotFrame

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

    // Sets the plot font on a plot's painter, and tells whether the plot must
    // place its texts again: the device draws the font at another resolution
    // than `textsDpi`, which then takes the device's.
    static bool beginPainting(QPainter &painter, const QFont &font, int &textsDpi);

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
