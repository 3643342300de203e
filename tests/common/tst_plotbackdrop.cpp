// The picture a plot keeps of its unchanging part, where the plot's own
// drawing leaves pixels alone.
#include "PlotBackdrop.h"

#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <vector>

class PlotBackdropTest : public QObject
{
    Q_OBJECT

private slots:
    // A plot with nothing beneath it draws its graticule only; the rest of
    // the picture is the plots' black ground, not what the memory held
    // before. Freed blocks of the picture's size, full of a pattern, are
    // what the allocator hands the picture next.
    void untouchedPixelsAreBlack()
    {
        const QSize size(100, 60);
        const std::size_t bytes = std::size_t(size.width()) * size.height() * 4;
        std::vector<void *> earlier(16);
        for (void *&block : earlier) {
            block = std::malloc(bytes);
            QVERIFY(block);
            std::memset(block, 0xab, bytes);
        }
        for (void *block : earlier)
            std::free(block);

        PlotBackdrop backdrop;
        const QImage &picture = backdrop.picture(size, 1, [](QPainter &painter) {
            painter.setPen(Qt::gray);
            painter.drawLine(0, 30, 99, 30);
        });
        QCOMPARE(picture.size(), size);
        for (int y : {0, 29, 31, 59}) {
            for (int x : {0, 50, 99})
                QCOMPARE(picture.pixel(x, y), qRgb(0, 0, 0));
        }
        QCOMPARE(picture.pixel(50, 30), QColor(Qt::gray).rgb());
    }
};

QTEST_GUILESS_MAIN(PlotBackdropTest)
#include "tst_plotbackdrop.moc"
