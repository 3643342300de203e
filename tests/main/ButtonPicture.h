#pragma once

// Which resource picture a widget shows as its style sheet's border-image, by
// drawing the widget as it paints itself. The style stretches the picture over
// the whole widget, and a hidden widget is drawn at the size its layout would
// give it, so each candidate is stretched to the drawing's size and compared
// over its opaque pixels; the edges of a stretch are rounded differently by
// the style, so the closest candidate wins, provided it is close at all.
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdlib>
#include <limits>

// Mean difference per colour channel (0 to 255) between a drawing and a
// picture stretched to its size; the largest value for a missing picture.
inline double pictureDistance(const QImage &drawn, const QString &path)
{
    const QPixmap picture(path);
    if (picture.isNull())
        return std::numeric_limits<double>::max();
    QImage expected(drawn.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(expected.rect(), picture, picture.rect());
    painter.end();

    qint64 difference = 0;
    qint64 channels = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb want = expected.pixel(x, y);
            if (qAlpha(want) != 255)
                continue;
            const QRgb got = drawn.pixel(x, y);
            difference += std::abs(qRed(want) - qRed(got)) + std::abs(qGreen(want) - qGreen(got))
                          + std::abs(qBlue(want) - qBlue(got));
            channels += 3;
        }
    }
    return channels ? double(difference) / channels : std::numeric_limits<double>::max();
}

// The candidate the widget shows, or a text that says why none is.
inline QString shownPicture(QWidget *widget, const QStringList &candidates)
{
    // A mean difference above this is another picture or none at all.
    constexpr double Close = 8;
    // Drawing settles the size of a hidden widget first.
    widget->grab();
    QImage drawn(widget->size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    widget->render(&drawn);
    QString closest;
    double best = std::numeric_limits<double>::max();
    for (const QString &candidate : candidates) {
        const double distance = pictureDistance(drawn, candidate);
        if (distance < best) {
            best = distance;
            closest = candidate;
        }
    }
    if (best > Close)
        return QStringLiteral("none; closest %1 at %2").arg(closest).arg(best);
    return closest;
}
