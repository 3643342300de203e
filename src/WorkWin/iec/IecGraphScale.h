#pragma once

#include <QBrush>
#include <QLineF>
#include <QPen>
#include <QRectF>

#include <vector>

class QColor;
class QFont;
class QPainter;
class QPixmap;
class QSize;

// The arithmetic shared by the two IEC harmonic graphs, apart from any widget
// so that it can be checked alone: the margin, the full scales, how high a
// value rises, where the spectrum points stand and the graticule's lines.
namespace IecGraph {

constexpr int WideMargin = 20;
constexpr int NarrowMargin = 10;
// Widgets up to this width get the narrow margin.
constexpr int NarrowWidthLimit = 556;
// Bars and marks stand this far above the plot's bottom edge, and never rise
// higher than the plot height less this.
constexpr int BaseLift = 2;

enum ScaleMode { Linear = 0, Logarithmic = 1 };
enum Graticule { Scale = 0, Grid = 1, NoGraticule = 2 };
// Spectrum point p stands for p times this many hertz.
constexpr int HertzPerPoint = 5;
// A spectrum maximum up to this gets this full scale.
constexpr double SmallestFullScale = 10.0;
constexpr double FullScaleHeadroom = 1.05;
// The logarithmic scale spans this many decades below its full scale.
constexpr int LogDecades = 10;

int margin(int widgetWidth);

// The full scale of a power spectrum series for its largest value; another
// mode than linear or logarithmic keeps `previous`.
float spectrumFullScale(double maximum, unsigned scaleMode, float previous);

// The smallest power of ten at or above the value (0 for 0, NaN for a
// negative value).
double decadeCeiling(double value);

// The height of a value's bar over full scale F on a plot of height H; never
// more than H - BaseLift; 0 for NaN, for values more than ten decades below F
// on a logarithmic scale and for any value in another mode.
double barHeight(double value, double fullScale, int plotHeight, unsigned scaleMode);

// The bar rising `height` from the base line `baseY`: upward for a positive
// height, downward for a negative one.
inline QRectF barRect(double x, double baseY, double width, double height)
{
    return height >= 0 ? QRectF(x, baseY - height, width, height) : QRectF(x, baseY, width, -height);
}

// The spectrum points the no-standard graph shows. An edited settings file
// may hold anything: a start or end outside 0 to 1280, or a range narrower
// than ten points, gives the range 0 to 10.
struct PointRange
{
    int start = 0;
    int end = 10;
    int span() const { return end - start; }
};
PointRange validPointRange(long long start, long long end);

// How the ticks of the SCALE graticule are laid out: the no-standard graph
// draws ticks 1 to 9 and 1 to 7 in whole pixels, the standard graph 0 to 9 and
// 0 to 7 with tick ends in fractions of a pixel.
enum class TickStyle { Inner, FromOrigin };

// Appends the graticule's lines for the plot area (m, m, W, H) to `lines`.
void appendGraticule(std::vector<QLineF> &lines, unsigned style, int margin, int plotWidth, int plotHeight,
                     TickStyle ticks);

// A pen and a solid brush of one colour, made once: a paint that sets them
// allocates nothing, and setColour copies only when the colour changed. Set the
// colour before the paint's painter takes the pen.
class SolidPaint
{
public:
    explicit SolidPaint(const QColor &colour);

    void setColour(const QColor &colour);
    const QPen &pen() const { return m_pen; }
    // Draws the rectangles in this colour, outline and fill, in one call.
    void drawRects(QPainter &painter, const std::vector<QRectF> &rects) const;

private:
    QPen m_pen;
    QBrush m_brush;
};

// The dark gray pens of the graticule: solid, and dotted for the grid and the frame.
struct GraticulePens
{
    GraticulePens();
    QPen solid;
    QPen dotted;
};

// Draws the background picture stretched over `size`; `scaled` keeps the
// stretched copy between paints. Black when the picture is missing.
void drawBackground(QPainter &painter, const QPixmap &picture, QPixmap &scaled, const QSize &size);

// Sets the texts' font, Arial at a point size of the plot height / 45.
void setTextFont(QPainter &painter, QFont &font, int plotHeight);

// Draws the graticule of the style and then the plot frame; all lines of the
// graticule in one call. `lines` is the caller's reused buffer.
void drawGraticule(QPainter &painter, const GraticulePens &pens, std::vector<QLineF> &lines, unsigned style,
                   int margin, int plotWidth, int plotHeight, TickStyle ticks);

} // namespace IecGraph
