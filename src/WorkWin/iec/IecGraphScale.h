#pragma once

#include "PlotBackdrop.h"

#include <QBrush>
#include <QLineF>
#include <QPen>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QStaticText>

#include <vector>

class QColor;
class QWidget;
class QPainter;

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

// The plot area (margin, margin, width, height) of a graph of the given size.
struct PlotArea
{
    int margin = WideMargin;
    int width = 0;
    int height = 0;
};
PlotArea plotArea(const QSize &size);

// The texts: scale labels on one baseline, titles on the next, in Arial.
constexpr const char *TextFontFamily = "Arial";
constexpr int LabelBaseline = 20;
constexpr int TitleBaseline = 40;
// Six labels mark the plot's fifths.
constexpr int LabelDivisions = 5;
constexpr const char *Gap = "  ";
constexpr const char *LogSuffix = "  (log scale)";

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

// The pixels of the bar rising `height` from the base line `baseY` (downward
// for a negative height) as a 1-pixel outline in the bar's colour around its
// fill covers them: from the column of its left edge to that of its right
// edge, from the row of its top to that of its base.
QRect barPixels(double x, double baseY, double width, double height);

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

// Rewrites bars that stand on one base row into fewer rectangles covering the
// same pixels: the outline of the highest bar per pixel column, cut into
// horizontal slabs. A thousand bars a pixel wide are filled a pixel per row
// each; the slabs fill whole runs of columns at once. Bars on different base
// rows are left as they are.
class BarOutline
{
public:
    void merge(std::vector<QRect> &bars);

private:
    struct Step
    {
        int column;
        int height;
    };
    // Per column of the bars' span: the outline's height in rows, 0 for none.
    std::vector<int> m_heights;
    std::vector<Step> m_steps;
};

// A text written with its baseline starting at a point, laid out once and
// again only when it or the font changes, so that a repaint allocates nothing.
class PlotText
{
public:
    PlotText();

    QString text() const { return m_text.text(); }
    void setText(const QString &text);
    // `ascent` is the ascent of the painter's font.
    void draw(QPainter &painter, int x, int baselineY, qreal ascent) const;

private:
    QStaticText m_text;
};

// A pen and a solid brush of one colour, made once: a paint that sets them
// allocates nothing, and setColour copies only when the colour changed. Set the
// colour before the paint's painter takes the pen.
class SolidPaint
{
public:
    explicit SolidPaint(const QColor &colour);

    void setColour(const QColor &colour);
    const QPen &pen() const { return m_pen; }
    // Fills the bars' pixels in this colour, in one call. Bars come with
    // their outline's pixels (barPixels): stroking a 1-pixel outline around
    // each of a thousand bars narrower than a pixel costs ten times the fill.
    void drawRects(QPainter &painter, const std::vector<QRect> &rects) const;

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

// Draws the background picture stretched over `size` around the plot area
// and fills the plot area black; `scaled` keeps the stretched copy between
// paints. Black all over when the picture is missing.
void drawBackground(QPainter &painter, const QPixmap &picture, QPixmap &scaled, const QSize &size,
                    const PlotArea &plot);

// Gives the widget and the painter the texts' font, Arial at a point size of
// the plot height / 45. The painter begins with the widget's font, so only a
// change of size sets one: a font set on a painter is resolved anew each time.
void setTextFont(QPainter &painter, QWidget &widget, int plotHeight);

// Draws the graticule of the style and then the plot frame; all lines of the
// graticule in one call. `lines` is the caller's reused buffer.
void drawGraticule(QPainter &painter, const GraticulePens &pens, std::vector<QLineF> &lines, unsigned style,
                   int margin, int plotWidth, int plotHeight, TickStyle ticks);

// The background picture around the plot, the black plot and its graticule,
// drawn once per size and graticule style and copied on every repaint: a
// frame changes the bars and texts above it only.
class Backdrop
{
public:
    explicit Backdrop(const QString &pictureFile);
    void draw(QPainter &painter, const QSize &size, const PlotArea &plot, unsigned style, TickStyle ticks);
    // The same with texts that change with the settings only (the scale's
    // labels) drawn into it by `texts`; `textsLook` names all they depend on
    // beside the size.
    template <typename Texts>
    void draw(QPainter &painter, const QSize &size, const PlotArea &plot, unsigned style, TickStyle ticks,
              quint32 textsLook, Texts texts)
    {
        m_picture.draw(painter, size, look(style, ticks) | quint64(textsLook) << LookBits, [&](QPainter &picture) {
            paintBase(picture, size, plot, style, ticks);
            texts(picture);
        });
    }

private:
    static constexpr int LookBits = 8;
    static quint64 look(unsigned style, TickStyle ticks);
    void paintBase(QPainter &picture, const QSize &size, const PlotArea &plot, unsigned style, TickStyle ticks);

    QPixmap m_background;
    QPixmap m_scaledBackground;
    GraticulePens m_pens;
    std::vector<QLineF> m_lines;
    PlotBackdrop m_picture;
};

} // namespace IecGraph
