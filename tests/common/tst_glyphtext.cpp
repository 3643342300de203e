#include "GlyphText.h"

#if defined(ZENTO_COUNTS_ALLOCATIONS)
#include "AllocationCounter.h"
#endif

#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QtTest>

namespace {

struct Drawing
{
    QFont font;
    QRect rect;
    int alignment;
    QString text;
};

// The drawing on a picture of its own, by the painter's drawText or by the
// glyph text.
QImage drawn(const Drawing &drawing, GlyphText *glyphs)
{
    QImage image(120, 48, QImage::Format_RGB32);
    image.fill(QColor(30, 60, 90));
    QPainter painter(&image);
    painter.setFont(drawing.font);
    painter.setPen(Qt::white);
    if (glyphs)
        glyphs->draw(&painter, drawing.rect, drawing.alignment, drawing.text);
    else
        painter.drawText(drawing.rect, drawing.alignment, drawing.text);
    return image;
}

QFont fontOf(const QString &family, int pixelSize, int weight)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

struct PointDrawing
{
    QFont font;
    QPointF topLeft;
    QString text;
    bool placeable;
};

// The text at a point on a picture of its own, as a static text or by the
// glyph text (nothing drawn when it does not take the text); `translation`
// moves the painter first.
QImage drawnAt(const PointDrawing &drawing, GlyphText *glyphs, QPoint translation, bool *drawnByGlyphs = nullptr)
{
    QImage image(160, 48, QImage::Format_RGB32);
    image.fill(QColor(30, 60, 90));
    QPainter painter(&image);
    painter.translate(translation);
    painter.setFont(drawing.font);
    painter.setPen(Qt::white);
    if (glyphs) {
        const bool drawn = glyphs->drawAt(&painter, drawing.topLeft, drawing.text);
        if (drawnByGlyphs)
            *drawnByGlyphs = drawn;
    } else {
        QStaticText text(drawing.text);
        text.setTextFormat(Qt::PlainText);
        painter.drawStaticText(drawing.topLeft, text);
    }
    return image;
}

} // namespace

Q_DECLARE_METATYPE(Drawing)
Q_DECLARE_METATYPE(PointDrawing)

class TestGlyphText : public QObject
{
    Q_OBJECT

private slots:
    void drawsAsDrawText_data();
    void drawsAsDrawText();
    void changingValueAllocatesNothing();
    void valuesDrawnOnceAllocateNothingAgain();
    void drawsInAGivenFont();
    void drawsAtAPointAsStaticText_data();
    void drawsAtAPointAsStaticText();
};

// The texts the program draws on every frame (counts, values, units) and
// texts the glyphs cannot take (spaces, other scripts, texts reaching out of
// their rectangles), in the program's fonts at the sizes of its labels and
// cells, each alignment.
void TestGlyphText::drawsAsDrawText_data()
{
    QTest::addColumn<Drawing>("drawing");
    const QString programFont = QStringLiteral("微软雅黑");
    QList<QFont> fonts = {fontOf(QStringLiteral("Sans Serif"), 15, 50)};
    for (int pixelSize : {9, 11, 13, 16, 19, 22, 27, 31, 36}) {
        for (int weight : {50, 75})
            fonts.append(fontOf(programFont, pixelSize, weight));
    }
    const QStringList texts = {QStringLiteral("0"),        QStringLiteral("4711"),      QStringLiteral("1234567"),
                               QStringLiteral("-12.345"),  QStringLiteral("1.2345E+03"), QStringLiteral("Urms1"),
                               QStringLiteral("kWh"),      QStringLiteral("Hz"),         QStringLiteral("%"),
                               QStringLiteral("AVAWfiffl"), QStringLiteral("-------"),   QStringLiteral("12 V"), QStringLiteral("98.000  V"), QStringLiteral(" 5"), QStringLiteral("5 "),
                               QStringLiteral("3\u03bcA"), QStringLiteral("WWWWWWWWWWWWWWWWWW"),
                               QStringLiteral("-120.00 \u00b0"), QStringLiteral("45\u00b0C")};
    const QList<int> alignments = {int(Qt::AlignLeft | Qt::AlignVCenter), int(Qt::AlignCenter),
                                   int(Qt::AlignRight | Qt::AlignBottom), int(Qt::AlignHCenter | Qt::AlignTop),
                                   int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextForceLeftToRight),
                                   int(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter)};
    const QList<QRect> rects = {QRect(3, 4, 101, 37), QRect(10, 7, 70, 25)};
    for (const QFont &font : fonts) {
        for (const QString &text : texts) {
            for (int alignment : alignments) {
                for (const QRect &rect : rects) {
                    QTest::addRow("%s %dpx %d, %s, %x, %dx%d", qPrintable(font.family()), font.pixelSize(),
                                  font.weight(), qPrintable(text), alignment, rect.width(), rect.height())
                        << Drawing{font, rect, alignment, text};
                }
            }
        }
    }
}

void TestGlyphText::drawsAsDrawText()
{
    QFETCH(Drawing, drawing);
    GlyphText glyphs;
    const QImage expected = drawn(drawing, nullptr);
    QCOMPARE(drawn(drawing, &glyphs), expected);
    // Again with what it learnt of the font.
    QCOMPARE(drawn(drawing, &glyphs), expected);
}

// A value that changes on every frame, in a font and with characters drawn
// before, is drawn without allocating.
void TestGlyphText::changingValueAllocatesNothing()
{
#if defined(ZENTO_COUNTS_ALLOCATIONS)
    if (!allocationCounterSeesMalloc())
        QSKIP("allocations through malloc are not counted in this build");
    QImage image(120, 48, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(fontOf(QStringLiteral("微软雅黑"), 22, 75));
    painter.setPen(Qt::white);
    GlyphText glyphs;
    const QRect rect(3, 4, 110, 37);
    QString text;
    text.reserve(32);
    const auto drawValue = [&](int value) {
        text.resize(0);
        text.append(QString::number(value % 1000)).append(QLatin1String(".")).append(QString::number(value % 97));
        text.append(QLatin1String("  kW"));
    };
    for (int value = 0; value < 1000; ++value) {
        drawValue(value);
        glyphs.draw(&painter, rect, Qt::AlignCenter, text);
    }
    long allocations = 0;
    for (int value = 1000; value < 1100; ++value) {
        drawValue(value);
        const long before = allocationCount();
        glyphs.draw(&painter, rect, Qt::AlignCenter, text);
        allocations += allocationCount() - before;
    }
    QCOMPARE(allocations, 0L);
#else
    QSKIP("built without the allocation counter");
#endif
}

// Once values are drawn (a measured value over its first frames), they are
// drawn again without allocating, and as drawText draws them.
void TestGlyphText::valuesDrawnOnceAllocateNothingAgain()
{
#if defined(ZENTO_COUNTS_ALLOCATIONS)
    if (!allocationCounterSeesMalloc())
        QSKIP("allocations through malloc are not counted in this build");
    const QFont font = fontOf(QStringLiteral("Arial"), 20, 50);
    QImage image(120, 48, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QRect rect(3, 4, 110, 37);
    QStringList values;
    for (int value = 0; value < 10000; value += 137)
        values << QStringLiteral("-%1%2.%3%4 kW").arg(value / 1000).arg(value / 100 % 10).arg(value / 10 % 10).arg(value % 10);
    // The painter's own cache of glyph pictures takes each glyph at each of
    // its places once: drawText fills it, leaving the glyph text untaught.
    for (const QString &value : qAsConst(values))
        painter.drawText(rect, Qt::AlignCenter, value);
    GlyphText glyphs;
    for (const QString &value : qAsConst(values))
        glyphs.draw(&painter, rect, Qt::AlignCenter, value);
    long allocations = 0;
    for (const QString &value : qAsConst(values)) {
        const long before = allocationCount();
        glyphs.draw(&painter, rect, Qt::AlignCenter, value);
        allocations += allocationCount() - before;
    }
    QCOMPARE(allocations, 0L);
    painter.end();
    for (const QString &value : qAsConst(values)) {
        const Drawing drawing{font, rect, Qt::AlignCenter, value};
        QVERIFY2(drawn(drawing, &glyphs) == drawn(drawing, nullptr), qPrintable(value));
    }
#else
    QSKIP("built without the allocation counter");
#endif
}

// A table's cells, each in its own font, are drawn by a painter that each
// paint starts in the widget's font: in the cell's font, as drawText draws
// with the painter set to it, and without setting it (which allocates) when
// the glyphs take the text.
void TestGlyphText::drawsInAGivenFont()
{
    const QFont cellFont = fontOf(QStringLiteral("微软雅黑"), 22, 75);
    const QRect rect(3, 4, 110, 37);
    const auto paint = [&](const QString &text, GlyphText *glyphs, QImage *image, bool *fontKept) {
        image->fill(QColor(30, 60, 90));
        QPainter painter(image);
        painter.setPen(Qt::white);
        QFont cellFontInPainter = cellFont;
        if (glyphs) {
            const QFont painterFont = painter.font();
            painter.setFont(cellFont);
            cellFontInPainter = painter.font();
            painter.setFont(painterFont);
            glyphs->draw(&painter, cellFontInPainter, rect, Qt::AlignCenter, text);
            *fontKept = painter.font() == painterFont;
        } else {
            painter.setFont(cellFont);
            painter.drawText(rect, Qt::AlignCenter, text);
        }
    };
    GlyphText glyphs;
    QImage expected(120, 48, QImage::Format_RGB32);
    QImage image(120, 48, QImage::Format_RGB32);
    // A value the glyphs take, and one with spaces at its ends they leave to drawText.
    for (const QString &text : {QStringLiteral("12.345 kW"), QStringLiteral(" 7.5 ")}) {
        bool fontKept = false;
        paint(text, nullptr, &expected, nullptr);
        paint(text, &glyphs, &image, &fontKept);
        QCOMPARE(image, expected);
        QCOMPARE(fontKept, !text.startsWith(QLatin1Char(' ')));
    }
#if defined(ZENTO_COUNTS_ALLOCATIONS)
    if (!allocationCounterSeesMalloc())
        QSKIP("allocations through malloc are not counted in this build");
    QPainter painter(&image);
    painter.setFont(cellFont);
    const QFont cellFontInPainter = painter.font();
    painter.setFont(QFont());
    const QString value = QStringLiteral("0.123 kW");
    glyphs.draw(&painter, cellFontInPainter, rect, Qt::AlignCenter, value);
    const long before = allocationCount();
    glyphs.draw(&painter, cellFontInPainter, rect, Qt::AlignCenter, value);
    QCOMPARE(allocationCount() - before, 0L);
#endif
}

// The readings of a plot placed by their top left as static texts: spaces
// at their ends, the degree sign, fractional places; texts of other scripts
// are left to the static text.
void TestGlyphText::drawsAtAPointAsStaticText_data()
{
    QTest::addColumn<PointDrawing>("drawing");
    QList<QFont> fonts;
    for (qreal pointSize : {7.5, 9.3, 12.0, 17.25}) {
        QFont font(QStringLiteral("ubuntu"));
        font.setPointSizeF(pointSize);
        fonts.append(font);
    }
    fonts.append(fontOf(QStringLiteral("Arial"), 20, 50));
    fonts.append(fontOf(QStringLiteral("微软雅黑"), 16, 75));
    const QList<QPair<QString, bool>> texts = {
        {QStringLiteral("  =  230.512 V"), true},   {QStringLiteral("  =  -120.00 \u00b0"), true},
        {QStringLiteral("  =  0.25000 %"), true},   {QStringLiteral("Wiring    "), true},
        {QStringLiteral("  =  ------"), true},      {QStringLiteral("AVAW To"), true},
        {QStringLiteral("\u03c6U1-I2"), false},     {QStringLiteral("PLL\u03a3A:U1"), false}};
    const QList<QPointF> places = {QPointF(3, 4), QPointF(12.5, 7.796875), QPointF(40.25, 20.015625)};
    for (const QFont &font : fonts) {
        for (const auto &text : texts) {
            for (const QPointF &place : places) {
                QTest::addRow("%s %gpt %dpx, '%s', %g,%g", qPrintable(font.family()), font.pointSizeF(),
                              font.pixelSize(), qPrintable(text.first), place.x(), place.y())
                    << PointDrawing{font, place, text.first, text.second};
            }
        }
    }
}

void TestGlyphText::drawsAtAPointAsStaticText()
{
    QFETCH(PointDrawing, drawing);
    GlyphText glyphs;
    for (const QPoint translation : {QPoint(), QPoint(7, 3)}) {
        const QImage expected = drawnAt(drawing, nullptr, translation);
        bool byGlyphs = false;
        const QImage drawn = drawnAt(drawing, &glyphs, translation, &byGlyphs);
        QCOMPARE(byGlyphs, drawing.placeable);
        if (byGlyphs) {
            QCOMPARE(drawn, expected);
            // Again with what it learnt of the font.
            QCOMPARE(drawnAt(drawing, &glyphs, translation), expected);
        }
    }
    QImage device(4, 4, QImage::Format_RGB32);
    qreal advance = -1;
    QCOMPARE(glyphs.advance(drawing.font, &device, drawing.text, &advance), drawing.placeable);
    if (drawing.placeable)
        QCOMPARE(advance, QFontMetricsF(drawing.font, &device).horizontalAdvance(drawing.text));
}

QTEST_MAIN(TestGlyphText)
#include "tst_glyphtext.moc"
