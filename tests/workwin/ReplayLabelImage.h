#pragma once

// The replay table's value and header labels as a test paints them, and the
// comparison of a drawn label with that painting.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdlib>

namespace ReplayLabelImage {

// The fields of the two looks: header (white text) and value (black text).
inline const QColor HeaderField(93, 151, 174);
inline const QColor ValueField(218, 244, 254);

// A label of the table's looks: the rounded field of its colour and the text
// centred in the given font.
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

} // namespace ReplayLabelImage
