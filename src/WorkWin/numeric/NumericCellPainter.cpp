#include "NumericCellPainter.h"

#include "GlyphText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>
#include <qdrawutil.h>

#include <array>
#include <cmath>

namespace NumericCellPainter {

namespace {

constexpr int Percent = 100;
// More than the cell fonts of the tables shown at once.
constexpr std::size_t PainterFontCount = 16;

// The font a painter takes when it is set to a cell's font, kept per font:
// setting a font resolves a copy of it (an allocation) even when it is the
// one in force, so a cell's glyphs are drawn in the kept one and the
// painter's own font is set once per font.
const QFont &painterFontFor(QPainter *painter, const QFont &font)
{
    struct Taken
    {
        QFont font;
        uint fontMask = 0;
        // What the painter resolves the font against: its widget's.
        QFont deviceFont;
        int dpi = -1;
        QFont painterFont;
    };
    static std::array<Taken, PainterFontCount> taken;
    static std::size_t next = 0;
    static const QFont noWidgetFont;
    const QPaintDevice *device = painter->device();
    const QFont &deviceFont =
        device && device->devType() == QInternal::Widget ? static_cast<const QWidget *>(device)->font() : noWidgetFont;
    const int dpi = device ? device->logicalDpiY() : 0;
    for (const Taken &known : taken) {
        if (known.dpi == dpi && known.fontMask == font.resolve() && known.font == font
            && known.deviceFont == deviceFont)
            return known.painterFont;
    }
    Taken &known = taken[next];
    next = (next + 1) % taken.size();
    if (!(painter->font() == font))
        painter->setFont(font);
    known = {font, font.resolve(), deviceFont, dpi, painter->font()};
    return known.painterFont;
}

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
    const QFont &textFont = painterFontFor(painter, font);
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
    texts.draw(painter, textFont, textRect, alignment, text);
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
