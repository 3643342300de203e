#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <cmath>

// Colour tests for antialiased drawing: a line of colour C leaves pixels of C
// laid over the black background with some coverage.
namespace PixelProbe {

// Whether the pixel is the colour laid over black with at least 40 % coverage.
inline bool carries(QRgb pixel, const QColor &colour)
{
    const double coverage = double(qGreen(pixel)) / colour.green();
    if (coverage < 0.4 || coverage > 1.05)
        return false;
    return std::abs(qRed(pixel) - coverage * colour.red()) < 14 && std::abs(qBlue(pixel) - coverage * colour.blue()) < 14;
}

// Whether the colour lies within a pixel of (column, row).
inline bool colourNear(const QImage &image, double column, int row, const QColor &colour)
{
    for (int x = int(std::floor(column)) - 1; x <= int(std::ceil(column)) + 1; ++x) {
        for (int y = row - 1; y <= row + 1; ++y) {
            if (x >= 0 && y >= 0 && x < image.width() && y < image.height() && carries(image.pixel(x, y), colour))
                return true;
        }
    }
    return false;
}

// Whether the pixel is the colour laid over `background` with at least 40 %
// coverage, weighed by the channel in which the two differ most.
inline bool carries(QRgb pixel, const QColor &colour, const QColor &background)
{
    const int channels[3][3] = {{qRed(pixel), colour.red(), background.red()},
                                {qGreen(pixel), colour.green(), background.green()},
                                {qBlue(pixel), colour.blue(), background.blue()}};
    int widest = 0;
    for (int c = 1; c < 3; ++c) {
        if (std::abs(channels[c][1] - channels[c][2]) > std::abs(channels[widest][1] - channels[widest][2]))
            widest = c;
    }
    const int span = channels[widest][1] - channels[widest][2];
    if (std::abs(span) < 40)
        return false;
    const double coverage = double(channels[widest][0] - channels[widest][2]) / span;
    if (coverage < 0.4 || coverage > 1.05)
        return false;
    for (const auto &channel : channels) {
        if (std::abs(channel[0] - (channel[2] + coverage * (channel[1] - channel[2]))) >= 14)
            return false;
    }
    return true;
}

// Whether the colour, laid over `background`, lies within a pixel of (column, row).
inline bool colourNear(const QImage &image, double column, int row, const QColor &colour, const QColor &background)
{
    for (int x = int(std::floor(column)) - 1; x <= int(std::ceil(column)) + 1; ++x) {
        for (int y = row - 1; y <= row + 1; ++y) {
            if (x >= 0 && y >= 0 && x < image.width() && y < image.height()
                && carries(image.pixel(x, y), colour, background))
                return true;
        }
    }
    return false;
}

inline int pixelsOf(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += carries(image.pixel(x, y), colour) ? 1 : 0;
    }
    return count;
}

// Pixels of exactly this colour inside the area: for unsmoothed drawing, and
// for colours without green, which carries() cannot weigh.
inline int pixelsExactly(const QImage &image, QRgb colour, const QRect &area)
{
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

// The row of a value drawn over full scale S with offset rate q on a screen of
// height H: the centre line minus H v / 2S, rounded half up.
inline int waveRow(double value, double fullScale, int height, double offsetRate = 0.0)
{
    const double y = -double(float(height) * float(value)) / (2 * fullScale) - offsetRate * (height / 2);
    return height / 2 + int(std::floor(y + 0.5));
}

} // namespace PixelProbe
