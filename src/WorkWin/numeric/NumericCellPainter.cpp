#include "NumericCellPainter.h"

#include "GlyphText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <qdrawutil.h>

#include <cmath>

namespace NumericCellPainter {

namespace {

constexpr int Percent = 100;
// More than the pictures and cell sizes of the tables shown at once.
constexpr std::size_t StretchedPictureCount = 48;

struct StretchedPicture
{
    qint64 pictureKey = 0;
    QSize size;
    bool smooth = false;
    QPixmap pixmap;
};

void drawBorderPicture(QPainter *painter, const QRect &rect, const QPixmap &picture)
{
    const QMargins border(PictureBorder, PictureBorder, PictureBorder, PictureBorder);
    qDrawBorderPixmap(painter, rect, border, picture);
}

} // namespace

const QPixmap &stretchedPicture(const QPixmap &picture, const QSize &size, bool smooth)
{
    static std::array<StretchedPicture, StretchedPictureCount> cache;
    static std::size_t next = 0;
    const qint64 key = picture.cacheKey();
    for (const StretchedPicture &entry : cache) {
        if (entry.pictureKey == key && entry.size == size && entry.smooth == smooth && !entry.pixmap.isNull())
            return entry.pixmap;
    }
    StretchedPicture &entry = cache[next];
    next = (next + 1) % StretchedPictureCount;
    entry.pictureKey = key;
    entry.size = size;
    entry.smooth = smooth;
    entry.pixmap = QPixmap(size);
    entry.pixmap.fill(Qt::transparent);
    QPainter painter(&entry.pixmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    drawBorderPicture(&painter, QRect(QPoint(0, 0), size), picture);
    return entry.pixmap;
}

QRect insetRect(const QRect &cell, int leftPercent, int topPercent, int rightPercent, int bottomPercent)
{
    const int w = cell.width();
    const int h = cell.height();
    return cell.adjusted(w * leftPercent / Percent, h * topPercent / Percent, -(w * rightPercent / Percent),
                         -(h * bottomPercent / Percent));
}

void paintCell(QPainter *painter, const QRect &rect, const QPixmap &picture, const QFont &font, const QPen &pen,
               int alignment, const QString &text)
{
    paintCell(painter, rect, rect, picture, font, pen, alignment, text);
}

void paintCell(QPainter *painter, const QRect &pictureRect, const QRect &textRect, const QPixmap &picture,
               const QFont &font, const QPen &pen, int alignment, const QString &text)
{
    // Setting a font resolves a copy of it even when it is the one in force.
    if (!(painter->font() == font))
        painter->setFont(font);
    painter->setPen(pen);
    // A scaling painter would scale the kept picture: it stretches its own.
    const QTransform &device = painter->deviceTransform();
    const bool wholePixels = device.type() <= QTransform::TxTranslate && device.dx() == std::floor(device.dx())
        && device.dy() == std::floor(device.dy());
    if (wholePixels && !picture.isNull() && pictureRect.isValid()) {
        painter->drawPixmap(pictureRect.topLeft(),
                            stretchedPicture(picture, pictureRect.size(),
                                             painter->testRenderHint(QPainter::SmoothPixmapTransform)));
    } else {
        drawBorderPicture(painter, pictureRect, picture);
    }
    // The values change on every frame: drawn without a text layout each.
    static GlyphTexts texts;
    texts.draw(painter, textRect, alignment, text);
}

qreal advanceWidth(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    qreal width = 0;
    for (const QChar character : text)
        width += metrics.horizontalAdvance(character);
    return width;
}

const QPen &blackTextPen()
{
    static const QPen pen(Qt::black);
    return pen;
}

const QPen &whiteTextPen()
{
    static const QPen pen(Qt::white);
    return pen;
}

const QFont &CellFont::font(const QFont &viewFont, int pixelSize, int weight)
{
    if (!(viewFont == m_viewFont)) {
        m_viewFont = viewFont;
        m_sized.fill(Sized());
    }
    for (const Sized &sized : m_sized) {
        if (sized.pixelSize == pixelSize && sized.weight == weight)
            return sized.font;
    }
    Sized &sized = m_sized[m_next];
    m_next = (m_next + 1) % SizeCount;
    sized.pixelSize = pixelSize;
    sized.weight = weight;
    sized.font = viewFont;
    if (!m_family.isEmpty())
        sized.font.setFamily(m_family);
    sized.font.setPixelSize(pixelSize);
    if (weight >= 0)
        sized.font.setWeight(weight);
    return sized.font;
}

} // namespace NumericCellPainter
