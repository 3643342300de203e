#include "KeptDrawingPicture.h"

#if defined(ZENTO_COUNTS_ALLOCATIONS)
#include "AllocationCounter.h"
#endif

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <functional>

namespace {

// Curves of several colours over a dark backdrop, as a mark lies beside a
// wave screen.
void paintScreen(QImage *image)
{
    image->fill(QColor(16, 24, 32));
    QPainter painter(image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colours[] = {QColor(255, 220, 0), QColor(0, 200, 255), QColor(255, 60, 200, 160)};
    for (int i = 0; i < 9; ++i) {
        painter.setPen(QPen(colours[i % 3], 1.0 + i % 2));
        painter.drawLine(QPointF(-10 + 11 * i, 0), QPointF(20 + 7 * i, image->height()));
    }
}

// A zero mark: a stem down to the zero line, the line on to the screen and a
// wide triangle, in the pens a wave's marks take.
struct Mark
{
    QColor colour;
    int penWidth;
    bool antialiased;
};

void strokeMark(QPainter *painter, const QPoint &at, const Mark &mark)
{
    QPen pen(mark.colour, mark.penWidth);
    QPen wide = pen;
    wide.setWidth(pen.width() + 1);
    painter->setPen(pen);
    painter->drawLine(at + QPoint(-5, 10), at + QPoint(-5, 0));
    painter->drawLine(at + QPoint(-5, 0), at);
    painter->setPen(wide);
    const QPoint triangle[] = {at + QPoint(-10, 10), at + QPoint(0, 10), at + QPoint(-5, 15)};
    painter->drawPolygon(triangle, 3);
}

const QRect MarkBounds(QPoint(-13, -3), QPoint(3, 18));

using PainterSetUp = std::function<void(QPainter &)>;

// The mark drawn over a screen at `origin`, by its strokes or through the
// kept picture.
QImage drawn(const Mark &mark, const QPoint &origin, QImage::Format format, KeptDrawingPicture *kept,
             const PainterSetUp &setUp = {})
{
    QImage image(90, 70, format);
    paintScreen(&image);
    QPainter painter(&image);
    painter.translate(20, 10);
    if (mark.antialiased)
        painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(mark.colour);
    if (setUp)
        setUp(painter);
    auto strokes = [&mark](QPainter *onto, const QPoint &at) { strokeMark(onto, at, mark); };
    if (kept) {
        kept->draw(&painter, origin, quint64(mark.penWidth), mark.colour.rgba(), MarkBounds, strokes);
    } else {
        strokes(&painter, origin);
    }
    return image;
}

} // namespace

Q_DECLARE_METATYPE(Mark)
Q_DECLARE_METATYPE(PainterSetUp)

class TestKeptDrawingPicture : public QObject
{
    Q_OBJECT

private slots:
    // The picture's pixels are the strokes' own wherever it is put; strokes
    // the picture would not give (antialiased, translucent) are drawn as
    // strokes, the same pixels either way.
    void putsTheStrokesPixels_data()
    {
        QTest::addColumn<Mark>("mark");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("picture");
        QTest::newRow("opaque, aliased") << Mark{QColor(255, 60, 200), 1, false} << int(QImage::Format_RGB32) << true;
        QTest::newRow("opaque, aliased, premultiplied device")
            << Mark{QColor(0, 200, 255), 1, false} << int(QImage::Format_ARGB32_Premultiplied) << true;
        QTest::newRow("wider pens") << Mark{QColor(90, 255, 90), 2, false} << int(QImage::Format_RGB32) << true;
        QTest::newRow("antialiased") << Mark{QColor(255, 220, 0), 1, true} << int(QImage::Format_RGB32) << false;
        QTest::newRow("translucent")
            << Mark{QColor(255, 220, 0, 128), 1, false} << int(QImage::Format_RGB32) << false;
    }
    void putsTheStrokesPixels()
    {
        QFETCH(Mark, mark);
        QFETCH(int, format);
        QFETCH(bool, picture);
        KeptDrawingPicture kept;
        // One picture for every place: each is the strokes' pixels there.
        for (const QPoint origin : {QPoint(0, 0), QPoint(7, 13), QPoint(-3, 31), QPoint(40, 2)}) {
            QCOMPARE(drawn(mark, origin, QImage::Format(format), &kept),
                     drawn(mark, origin, QImage::Format(format), nullptr));
            QCOMPARE(kept.drewPicture(), picture);
        }
    }

    // A painter that does more than move by whole pixels, or a place where
    // the device's edge would cut the mark, takes the strokes.
    void takesTheStrokesWhereThePictureWouldDiffer_data()
    {
        QTest::addColumn<PainterSetUp>("setUp");
        QTest::addColumn<QPoint>("origin");
        QTest::newRow("moved by half a pixel")
            << PainterSetUp([](QPainter &painter) { painter.translate(0.5, 0); }) << QPoint(10, 10);
        QTest::newRow("scaled") << PainterSetUp([](QPainter &painter) { painter.scale(2, 2); }) << QPoint(10, 10);
        QTest::newRow("half opaque")
            << PainterSetUp([](QPainter &painter) { painter.setOpacity(0.5); }) << QPoint(10, 10);
        QTest::newRow("at the device's edge") << PainterSetUp() << QPoint(-12, 10);
    }
    void takesTheStrokesWhereThePictureWouldDiffer()
    {
        QFETCH(PainterSetUp, setUp);
        QFETCH(QPoint, origin);
        const Mark mark{QColor(255, 60, 200), 1, false};
        KeptDrawingPicture kept;
        QCOMPARE(drawn(mark, origin, QImage::Format_RGB32, &kept, setUp),
                 drawn(mark, origin, QImage::Format_RGB32, nullptr, setUp));
        QVERIFY(!kept.drewPicture());
    }

    // A new key or colour makes the picture again.
    void followsItsKeyAndColour()
    {
        KeptDrawingPicture kept;
        const Mark thin{QColor(255, 60, 200), 1, false};
        const Mark wide{QColor(255, 60, 200), 2, false};
        const Mark other{QColor(0, 200, 255), 2, false};
        for (const Mark &mark : {thin, wide, other, thin}) {
            QCOMPARE(drawn(mark, QPoint(5, 5), QImage::Format_RGB32, &kept),
                     drawn(mark, QPoint(5, 5), QImage::Format_RGB32, nullptr));
            QVERIFY(kept.drewPicture());
        }
    }

    // Drawing it again makes nothing.
    void drawingAgainAllocatesNothing()
    {
#if defined(ZENTO_COUNTS_ALLOCATIONS)
        if (!allocationCounterSeesMalloc())
            QSKIP("allocations through malloc are not counted in this build");
        QImage image(90, 70, QImage::Format_RGB32);
        paintScreen(&image);
        QPainter painter(&image);
        const Mark mark{QColor(255, 60, 200), 1, false};
        auto strokes = [&mark](QPainter *onto, const QPoint &at) { strokeMark(onto, at, mark); };
        KeptDrawingPicture kept;
        kept.draw(&painter, QPoint(20, 10), 1, mark.colour.rgba(), MarkBounds, strokes);
        const long before = allocationCount();
        for (int i = 0; i < 10; ++i)
            kept.draw(&painter, QPoint(20, 10 + i), 1, mark.colour.rgba(), MarkBounds, strokes);
        QCOMPARE(allocationCount() - before, 0L);
        QVERIFY(kept.drewPicture());
#else
        QSKIP("allocations are counted in builds with the benchmarks");
#endif
    }
};

QTEST_MAIN(TestKeptDrawingPicture)
#include "tst_keptdrawingpicture.moc"
