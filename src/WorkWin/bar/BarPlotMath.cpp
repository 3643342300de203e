/*
 * Turns harmonic values and plot sizes into bar geometry, scale limits and label texts, with
 * functions that keep no state between calls. layoutBars gives the horizontal measures of the bars
 * and barHeight the vertical ones, measured against an upper limit such as automaticUpperScale
 * returns. Heights are signed: a negative value on a centred base gives a negative height, which
 * callers turn into a rectangle reaching down. parsePrefixedNumber does the reading for
 * textToNumber.
 */
#include "BarPlotMath.h"

#include "BarOutlines.h"

#include <QDebug>
#include <QPainter>

#include <cmath>

namespace BarPlot {

namespace {

constexpr double SmallFontRatioLow = 0.4;
constexpr double SmallFontRatioHigh = 0.6;
constexpr double LargeFontRatio = 0.8;

struct Prefix
{
    QChar letter;
    double factor;
};

} // namespace

BarLayout layoutBars(int startOrder, int endOrder, double width)
{
    int span = endOrder - startOrder;
    if (span == 2)
        span = 3;
    if (span < 1)
        span = 1;
    BarLayout layout;
    // There are span + 1 bars but only span gaps. For span 49 and width 600 the bar is (600 - 98)
    // / 50 = 10.04 wide and the gap 2. For span 9 the cap of 15 applies and the gaps take the
    // rest, (600 - 150) / 9 = 50.
    layout.barWidth = std::min((width - 2.0 * span) / (span + 1), MaxBarWidth);
    layout.spacing = span > WideRangeOrders ? WideRangeSpacing : (width - (span + 1) * layout.barWidth) / span;
    return layout;
}

double barHeight(double value, double upper, bool logarithmic, bool bottomBase, int base)
{
    if (std::isnan(value))
        return value;
    if (bottomBase)
        value = std::fabs(value);
    if (std::fabs(value) <= ZeroValue)
        return HairHeight;
    if (logarithmic) {
        const double lower = lowerScaleOf(upper);
        if (value > upper)
            return base;
        // Also catches negative values on a centred base, which have no logarithm.
        if (value < lower)
            return HairHeight;
        // With upper 1000 the lower end is 0.001, so a value of 1 on a base of 300 gives 3 / 6 *
        // 300 = 150.
        return (std::log10(value) - std::log10(lower)) / LogDecades * base;
    }
    if (value > upper)
        return base;
    if (value < -upper)
        return -base;
    return value * base / upper;
}

double automaticUpperScale(double largestMagnitude, bool logarithmic)
{
    const double m = largestMagnitude * AutoScaleMargin;
    if (!logarithmic)
        return m;
    // A largest magnitude of 95 gives 104.5 and so a scale of 1000, not 100.
    return std::pow(10.0, std::ceil(std::log10(m)));
}

int fontPixelSizeFor(double widthRatio, int presentPixelSize)
{
    if (widthRatio >= SmallFontRatioLow && widthRatio < SmallFontRatioHigh)
        return SmallFontPixels;
    if (widthRatio > LargeFontRatio)
        return LargeFontPixels;
    return presentPixelSize;
}

QString elementName(int element)
{
    constexpr int Elements = 8;
    constexpr int Groups = 3;
    if (element >= 0 && element < Elements)
        return QString::number(element + 1);
    if (element >= Elements && element < Elements + Groups)
        return QStringLiteral("Σ%1").arg(QChar(QLatin1Char('A').unicode() + (element - Elements)));
    return QString();
}

ParseResult parsePrefixedNumber(const QString &text, QChar kiloLetter, double &number)
{
    const Prefix prefixes[] = {
        {QLatin1Char('a'), 1e-18}, {QLatin1Char('f'), 1e-15}, {QLatin1Char('p'), 1e-12}, {QLatin1Char('n'), 1e-9},
        {QChar(0x03BC), 1e-6},     {QLatin1Char('m'), 1e-3},  {kiloLetter, 1e3},         {QLatin1Char('M'), 1e6},
        {QLatin1Char('G'), 1e9},   {QLatin1Char('T'), 1e12},  {QLatin1Char('P'), 1e15},  {QLatin1Char('E'), 1e18},
        {QLatin1Char('Z'), 1e21},
    };
    number = 0.0;
    QString plain = text;
    plain.remove(QLatin1Char(' '));
    // One spelling of micro is enough for the table, as every "u" is replaced before the lookup.
    plain.replace(QLatin1Char('u'), QChar(0x03BC));
    bool ok = false;
    const double whole = plain.toDouble(&ok);
    if (ok) {
        number = whole;
        return ParseResult::Number;
    }
    if (plain.isEmpty())
        return ParseResult::UnknownPrefix;
    const QChar letter = plain.at(plain.size() - 1);
    for (const Prefix &prefix : prefixes) {
        if (prefix.letter != letter)
            continue;
        // "1.5 k" arrives as "1.5k" and gives 1500. A prefix letter standing alone leaves an empty
        // mantissa, which fails as BadNumber.
        const double mantissa = plain.left(plain.size() - 1).toDouble(&ok);
        if (!ok)
            return ParseResult::BadNumber;
        number = mantissa * prefix.factor;
        return ParseResult::Number;
    }
    return ParseResult::UnknownPrefix;
}

double textToNumber(const QString &text, QChar kiloLetter)
{
    double number = 0.0;
    if (parsePrefixedNumber(text, kiloLetter, number) != ParseResult::Number)
        qDebug() << "Translate string to double failed!";
    return number;
}

void drawBarRects(QPainter &painter, const QRectF *rects, int count, const QPen &outline, const QColor &fill,
                  BarOutlines &outlines)
{
    // drawRects fills every rectangle, then strokes every outline: the same here.
    for (int i = 0; i < count; ++i)
        painter.fillRect(rects[i], fill);
    outlines.draw(painter, rects, count, outline);
}

} // namespace BarPlot
