#pragma once

// What an all-items table cell must look like, painted by the test itself:
// the background, the cell picture stretched over the cell less one pixel on
// every side with 5-pixel edges kept, and the text centred over it in the
// tables' face at the size the cell allows.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <qdrawutil.h>

struct NumericAllCellLook
{
    QString picture;
    QColor pen;
    QFont viewFont;
};

inline int numericAllFontPixelSize(int width, int height)
{
    return double(height) / width > 0.32 ? int(width * 0.32 * 0.52) : int(height * 0.52);
}

inline QImage numericAllCellImage(const QSize &size, QImage::Format format, const QColor &background,
                                  const NumericAllCellLook &look, const QString &text)
{
    QImage image(size, format);
    image.fill(background);
    const QRect inner = QRect(QPoint(0, 0), size).adjusted(1, 1, -1, -1);
    QFont font = look.viewFont;
    font.setFamily(QStringLiteral("微软雅黑"));
    font.setPixelSize(numericAllFontPixelSize(size.width(), size.height()));
    QPainter painter(&image);
    qDrawBorderPixmap(&painter, inner, QMargins(5, 5, 5, 5), QPixmap(look.picture));
    painter.setPen(look.pen);
    painter.setFont(font);
    painter.drawText(inner, Qt::AlignCenter, text);
    painter.end();
    return image;
}
