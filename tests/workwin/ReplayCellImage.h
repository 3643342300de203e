#pragma once

// A label of the replay table as the test paints it and as the window shows
// it: the rounded field of its look with the text centred, compared pixel by
// pixel with what a grab of the window holds at the label's place.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRect>
#include <QString>

#include <cstdlib>

namespace ReplayCellImage {

// The fields of the two looks: headers white on blue, values black on pale blue.
inline const QColor HeaderField(93, 151, 174);
inline const QColor ValueField(218, 244, 254);

inline QImage paintedLabel(const QSize &size, QImage::Format format, const QColor &field, const QColor &ink,
                           const QFont &font, const QString &text)
{
    QImage image(size, format);
    image.fill(field);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    return image;
}

// A label in the look of a header or of a value.
inline QImage paintedLabel(const QSize &size, QImage::Format format, bool header, const QFont &font,
                           const QString &text)
{
    return paintedLabel(size, format, header ? HeaderField : ValueField, header ? Qt::white : Qt::black, font, text);
}

// Pixels that differ by more than a rounding step, the rounded corners left out.
inline int differingPixels(const QImage &shown, const QImage &painted)
{
    constexpr int Corner = 5;
    constexpr int Step = 48;
    int differing = 0;
    for (int y = Corner; y < painted.height() - Corner; ++y) {
        for (int x = Corner; x < painted.width() - Corner; ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = painted.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > Step || std::abs(qGreen(a) - qGreen(b)) > Step
                || std::abs(qBlue(a) - qBlue(b)) > Step)
                ++differing;
        }
    }
    return differing;
}

// How far the label's place in `grabbed` (a grab of `grabbedWidget`) is from
// the label painted with `text` in the look of a header or a value; -1 when
// the label lies outside the grab.
inline int differenceFrom(const QImage &grabbed, const QWidget *grabbedWidget, const QLabel *label, bool header,
                          const QString &text)
{
    const QRect area(label->mapTo(grabbedWidget, QPoint(0, 0)), label->size());
    if (!grabbed.rect().contains(area))
        return -1;
    // The screen's font size in pixels: the test's image may have another resolution.
    QFont font = label->font();
    font.setPixelSize(label->fontInfo().pixelSize());
    const QImage painted = paintedLabel(area.size(), grabbed.format(), header, font, text);
    return differingPixels(grabbed.copy(area), painted);
}

} // namespace ReplayCellImage
