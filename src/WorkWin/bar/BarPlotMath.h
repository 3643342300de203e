#pragma once

#include <QString>

class BarOutlines;
class QColor;
class QPainter;
class QPen;
class QRectF;

#include <cmath>

// The arithmetic of the harmonic bar graph, apart from any widget so that it
// can be checked alone: where the bars stand, how high a value rises, the
// automatic scale and the texts of scales and elements.
namespace BarPlot {

constexpr int SmallFontPixels = 10;
constexpr int LargeFontPixels = 15;
constexpr double MaxBarWidth = 15.0;
constexpr double WideRangeSpacing = 2.0;
constexpr int WideRangeOrders = 100;
// A value this close to 0 draws as a hair line on the base.
constexpr double ZeroValue = 1e-12;
constexpr double HairHeight = 0.0001;
// The logarithmic scale spans six decades below its upper end.
constexpr int LogDecades = 6;
constexpr double AutoScaleMargin = 1.1;

struct BarLayout
{
    double barWidth = 0.0;
    double spacing = 0.0;
};

// Bar width and spacing for the orders start..end over `width` pixels; the
// left edge of order k is (k - start) × (barWidth + spacing). A span of 2
// counts as 3; an empty span as 1, so that nothing divides by zero.
BarLayout layoutBars(int startOrder, int endOrder, double width);

// The height of a value's bar above the base: `base` is the base line's y (H/2
// for the centre, H for the bottom). NaN for NaN.
double barHeight(double value, double upper, bool logarithmic, bool bottomBase, int base);

// The upper scale that automatic scaling takes for the largest magnitude:
// 1.1 times it on a linear scale, the next power of ten of that on a
// logarithmic one.
double automaticUpperScale(double largestMagnitude, bool logarithmic);

// The lower end of a logarithmic scale: six decades below the upper end.
inline double lowerScaleOf(double upper);

// The label font's pixel size for the plot width ratio r = W / (1280 × 0.845):
// 10 for 0.4 ≤ r < 0.6, 15 above 0.8, else the present size.
int fontPixelSizeFor(double widthRatio, int presentPixelSize);

// "1" to "8" for the elements, "ΣA" to "ΣC" for 8-10, empty otherwise.
QString elementName(int element);

// How a text with an optional SI prefix letter read.
enum class ParseResult { Number, BadNumber, UnknownPrefix };

// A number with an optional SI prefix letter after it ("1.5 k", "3u"): blanks
// dropped, "u" read as "μ"; `kiloLetter` is the kilo prefix the caller's
// table spells ('k' or 'K'). `number` is 0 unless the result is Number.
ParseResult parsePrefixedNumber(const QString &text, QChar kiloLetter, double &number);

// As parsePrefixedNumber, 0 with the debug line "Translate string to double
// failed!" for anything unreadable.
double textToNumber(const QString &text, QChar kiloLetter);

// Draws the rectangles filled with `fill` and outlined with `outline`: the
// pixels of QPainter::drawRects with that pen and a solid brush, in a
// fraction of its time (each fill takes the rectangle fast path, the
// outlines are filled as whole-pixel rectangles by `outlines`).
void drawBarRects(QPainter &painter, const QRectF *rects, int count, const QPen &outline, const QColor &fill,
                  BarOutlines &outlines);

} // namespace BarPlot

inline double BarPlot::lowerScaleOf(double upper)
{
    return std::pow(10.0, std::log10(upper) - LogDecades);
}
