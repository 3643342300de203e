/*
 * Checks that a label painted through KeptTextPicture comes out pixel for pixel as KeptText draws
 * it. The comparisons go through drawn(), which paints the same striped background, prepares a
 * painter and draws the label one way or the other, so that two calls give images QCOMPARE can set
 * side by side. A KeptTextPicture handed to several calls keeps its state between them, which is
 * how reuse and renewal are tested. Equal pixels do not tell which way was taken, so some tests
 * also ask drewPicture().
 */
#include "KeptTextPicture.h"

#if defined(ZENTO_COUNTS_ALLOCATIONS)
#include "AllocationCounter.h"
#endif

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <functional>

namespace {

QFont fontOf(const QString &family, int pixelSize, int weight)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// Stripes of curve colours with a backdrop between, as a label lies over a
// wave screen.
void paintScreen(QImage *image)
{
    image->fill(QColor(16, 24, 32));
    QPainter painter(image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colours[] = {QColor(255, 220, 0), QColor(0, 200, 255), QColor(255, 60, 200, 160),
                              QColor(90, 255, 90)};
    // Nothing here is random, so two images of one size and format get the same background, and
    // the comparisons rely on that. Widths run through 1, 2 and 3 and the slant changes from line
    // to line: the first goes from x -10 to 30, the eleventh straight down at 160.
    for (int i = 0; i < 12; ++i) {
        painter.setPen(QPen(colours[i % 4], 1.0 + i % 3));
        painter.drawLine(QPointF(-10 + 17 * i, 0), QPointF(30 + 13 * i, image->height()));
    }
}

struct Label
{
    QFont font;
    QColor colour;
    QString text;
    QPoint origin;
    // Set on the painter, while the origin goes to draw(); the label lands at their sum, so a
    // picture that ignored the painter's offset would show up.
    QPoint translation;
    QImage::Format format;
};

enum class Way { Glyphs, Picture };

using PainterSetUp = std::function<void(QPainter &)>;

// The label drawn over a screen, by the painter's glyphs or through the
// picture; `setUp` changes the painter before.
QImage drawn(const Label &label, Way way, KeptTextPicture *picture = nullptr,
             const PainterSetUp &setUp = {}, QRect *area = nullptr)
{
    QImage image(200, 60, label.format);
    paintScreen(&image);
    QPainter painter(&image);
    painter.translate(label.translation);
    painter.setFont(label.font);
    painter.setPen(label.colour);
    // Runs last, so it acts on top of the label's translation, font and pen, for both ways alike.
    if (setUp)
        setUp(painter);
    if (way == Way::Glyphs) {
        KeptText text;
        text.setText(label.text);
        text.draw(&painter, label.origin.x(), label.origin.y());
    } else {
        picture->setText(label.text);
        picture->draw(&painter, label.origin.x(), label.origin.y());
        if (area)
            *area = picture->area(&painter, label.origin.x(), label.origin.y());
    }
    return image;
}

} // namespace

// Must stand outside the unnamed namespace, because the macro specialises a Qt template, and ahead
// of the addColumn and QFETCH calls that need these types.
Q_DECLARE_METATYPE(Label)
Q_DECLARE_METATYPE(PainterSetUp)

class TestKeptTextPicture : public QObject
{
    Q_OBJECT

private slots:
    void sameAsTheGlyphs_data()
    {
        QTest::addColumn<Label>("label");
        const QFont fonts[] = {fontOf(QStringLiteral("Arial"), 11, 50), fontOf(QStringLiteral("Arial"), 17, 75),
                               fontOf(QStringLiteral("微软雅黑"), 13, 50)};
        const QColor colours[] = {QColor(255, 255, 0), QColor(0, 160, 255), QColor(255, 80, 80, 140)};
        const QString texts[] = {QStringLiteral("600.0 V"), QStringLiteral("-1.500 kA"),
                                 QStringLiteral("M1 12.50 \u03BCW")};
        const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied};
        // The font and colour loops give nine rows, and the row number picks the rest. Row 7, for
        // instance, has the third font, the second colour and text 7 % 3 = 1, the premultiplied
        // format as 7 is odd, translation (7, -3) and origin (8, 32), so it lands at (15, 29).
        int row = 0;
        for (const QFont &font : fonts) {
            for (const QColor &colour : colours) {
                const QString &text = texts[row % 3];
                const QImage::Format format = formats[row % 2];
                const QPoint translation(row % 2 ? 7 : 0, row % 3 ? -3 : 0);
                QTest::addRow("%s %dpx %d, %s, alpha %d, %s", qPrintable(font.family()), font.pixelSize(),
                              font.weight(), qPrintable(text), colour.alpha(),
                              format == QImage::Format_RGB32 ? "opaque" : "premultiplied")
                    << Label{font, colour, text, QPoint(5 + row % 4, 30 + row % 5), translation, format};
                ++row;
            }
        }
    }
    // Each label through its picture puts the glyphs' very pixels, the
    // picture made at the first paint and used at the next ones, over a
    // screen that changes beneath it; or, where glyphs overlap so that the
    // picture would round otherwise, it draws the glyphs.
    void sameAsTheGlyphs()
    {
        QFETCH(Label, label);
        KeptTextPicture picture;
        QCOMPARE(drawn(label, Way::Picture, &picture), drawn(label, Way::Glyphs));
        // Only the place changes, so this paint can use the picture made by the first one, now
        // over other stripes.
        Label moved = label;
        moved.origin += QPoint(3, 2);
        QRect area;
        const QImage image = drawn(moved, Way::Picture, &picture, {}, &area);
        QCOMPARE(image, drawn(moved, Way::Glyphs));
        // Every pixel it changed lies in its area, which a partial repaint
        // of the screen restores.
        QImage screen(image.size(), image.format());
        paintScreen(&screen);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The check goes one way: the area may be larger than the change, but no changed
                // pixel may fall outside. These are image coordinates, so the area must include
                // the painter's translation.
                if (image.pixel(x, y) != screen.pixel(x, y))
                    QVERIFY2(area.contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
    }

    // A scale label of a wave screen, on the two kinds of window picture.
    void plainLabelsTakeThePicture()
    {
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            const Label label{fontOf(QStringLiteral("Arial"), 11, 50), QColor(255, 255, 0), QStringLiteral("600.0 V"),
                              QPoint(4, 30), QPoint(), format};
            KeptTextPicture picture;
            QCOMPARE(drawn(label, Way::Picture, &picture), drawn(label, Way::Glyphs));
            // Equal pixels would also come from falling back to glyphs; this makes sure the
            // picture was used.
            QVERIFY(picture.drewPicture());
        }
    }

    // A new text, colour or font makes a new picture.
    void followsTextColourAndFont()
    {
        KeptTextPicture picture;
        Label label{fontOf(QStringLiteral("Arial"), 12, 50), QColor(255, 255, 0), QStringLiteral("150.0 V"),
                    QPoint(4, 30), QPoint(), QImage::Format_RGB32};
        drawn(label, Way::Picture, &picture);
        // Its area follows the new text before it is drawn.
        QImage image(200, 60, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setFont(label.font);
        painter.setPen(label.colour);
        const QRect shortArea = picture.area(&painter, label.origin.x(), label.origin.y());
        // Nothing is drawn between the two area() calls, so the greater width can come only from
        // the new text itself.
        picture.setText(QStringLiteral("-300.0 kV"));
        QVERIFY(picture.area(&painter, label.origin.x(), label.origin.y()).width() > shortArea.width());
        painter.end();
        // The same picture lives through all steps. After this text, first the colour and then the
        // font changes alone, so a picture that missed either would still show the old label.
        label.text = QStringLiteral("300.0 V");
        QCOMPARE(drawn(label, Way::Picture, &picture), drawn(label, Way::Glyphs));
        label.colour = QColor(0, 255, 120);
        QCOMPARE(drawn(label, Way::Picture, &picture), drawn(label, Way::Glyphs));
        label.font = fontOf(QStringLiteral("Arial"), 15, 50);
        QCOMPARE(drawn(label, Way::Picture, &picture), drawn(label, Way::Glyphs));
    }

    // A painter the picture's pixels would not match draws the glyphs: the
    // label is the same, clipped as the painter clips.
    void painterThatDoesNotOnlyMove_data()
    {
        QTest::addColumn<PainterSetUp>("setUp");
        QTest::addColumn<bool>("picture");
        QTest::addRow("clipped") << PainterSetUp(
            [](QPainter &painter) { painter.setClipRect(QRect(0, 0, 30, 60)); })
                                 << true;
        // The second part covers x 20 to 49 and y 28 to 31, so nothing of the label may appear
        // between x 12 and 19, and only a strip four pixels high after that.
        QTest::addRow("clipped to two parts") << PainterSetUp([](QPainter &painter) {
            painter.setClipRegion(QRegion(0, 0, 12, 60) + QRegion(20, 28, 30, 4));
        }) << true;
        // The origin (6, 32) moves to (-2, 6), so the label starts left of the image.
        QTest::addRow("cut by the device's edge")
            << PainterSetUp([](QPainter &painter) { painter.translate(-8, -26); }) << false;
        QTest::addRow("scaled") << PainterSetUp([](QPainter &painter) { painter.scale(1.5, 1.5); })
                                << false;
        QTest::addRow("half a pixel on")
            << PainterSetUp([](QPainter &painter) { painter.translate(0.5, 0); }) << false;
        QTest::addRow("half opaque")
            << PainterSetUp([](QPainter &painter) { painter.setOpacity(0.5); }) << false;
        QTest::addRow("other composition") << PainterSetUp([](QPainter &painter) {
            painter.setCompositionMode(QPainter::CompositionMode_Plus);
        }) << false;
    }
    void painterThatDoesNotOnlyMove()
    {
        QFETCH(PainterSetUp, setUp);
        QFETCH(bool, picture);
        const Label label{fontOf(QStringLiteral("Arial"), 13, 50), QColor(255, 200, 0), QStringLiteral("-75.00 A"),
                          QPoint(6, 32), QPoint(), QImage::Format_RGB32};
        KeptTextPicture kept;
        QCOMPARE(drawn(label, Way::Picture, &kept, setUp), drawn(label, Way::Glyphs, nullptr, setUp));
        QCOMPARE(kept.drewPicture(), picture);
    }

    // Painting the label again makes nothing.
    void drawingAgainAllocatesNothing()
    {
#if defined(ZENTO_COUNTS_ALLOCATIONS)
        if (!allocationCounterSeesMalloc())
            QSKIP("allocations through malloc are not counted in this build");
        QImage image(200, 60, QImage::Format_RGB32);
        paintScreen(&image);
        QPainter painter(&image);
        painter.setFont(fontOf(QStringLiteral("Arial"), 12, 50));
        painter.setPen(QColor(255, 255, 0));
        KeptTextPicture picture;
        picture.setText(QStringLiteral("600.0 V"));
        // The first paint may allocate, as it makes the picture; counting starts after it. The
        // loop then sets an equal text, which must not count as new, and moves x from 4 to 13.
        picture.draw(&painter, 4, 30);
        const long before = allocationCount();
        for (int i = 0; i < 10; ++i) {
            // QStringLiteral keeps its characters in the program's data, so the argument itself
            // adds nothing to the count.
            picture.setText(QStringLiteral("600.0 V"));
            picture.draw(&painter, 4 + i, 30);
        }
        QCOMPARE(allocationCount() - before, 0L);
        QVERIFY(picture.drewPicture());
#else
        QSKIP("allocations are counted in builds with the benchmarks");
#endif
    }
};

// Fonts and text painting need a GUI application, which QTEST_MAIN sets up.
QTEST_MAIN(TestKeptTextPicture)
#include "tst_kepttextpicture.moc"
