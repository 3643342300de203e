// The wave screen's curve layer against the painter it stands in for: the
// same lines stroked by an antialiasing painter with the wave pen (1.01
// pixels, square caps) on black. The layer gathers each curve per column, so
// its pixels are not the painter's to the bit; what the user sees must be:
// the same pixels lit, the curve's edges soft where the painter's are, and
// no stray colour.
#include "WaveCurveLayer.h"

#include <QPainter>
#include <QTest>

#include <cmath>
#include <vector>

namespace {

constexpr double PenWidth = 1.01;
const QSize Screen(600, 300);
const QColor Colour("#71C7D5");

using Lines = std::vector<QLineF>;
using Row = double (*)(int);

// A curve as the wave screen draws one: at each point the upright from its
// maximum to its minimum, then the line on to the next point's maximum.
Lines curve(int points, double width, Row maximum, Row minimum)
{
    Lines lines;
    for (int i = 0; i + 1 < points; ++i) {
        const double x = width * i / points;
        const double next = width * (i + 1) / points;
        lines.emplace_back(QPointF(x, maximum(i)), QPointF(x, minimum(i)));
        lines.emplace_back(QPointF(x, minimum(i)), QPointF(next, maximum(i + 1)));
    }
    return lines;
}

double sineRow(int i) { return std::floor(150 - 100 * std::sin(i * 0.01) + 0.5); }
double bandTop(int i) { return sineRow(i) - 12; }
double bandBottom(int i) { return sineRow(i) + 12; }
double squareRow(int i) { return (i / 150) % 2 == 0 ? 60.0 : 240.0; }
double flatRow(int) { return 100.0; }
double steepRow(int i) { return std::floor(150 - 140 * std::sin(i * 0.2) + 0.5); }

QImage painterDrawing(const Lines &lines)
{
    QImage image(Screen, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(Colour);
    pen.setWidthF(PenWidth);
    painter.setPen(pen);
    painter.drawLines(lines.data(), int(lines.size()));
    return image;
}

QImage layerDrawing(WaveCurveLayer &layer, const Lines &lines)
{
    QImage image(Screen, QImage::Format_RGB32);
    image.fill(Qt::black);
    layer.begin(Screen);
    layer.beginCurve(Colour);
    for (const QLineF &line : lines)
        layer.addLine(line.p1(), line.p2());
    QPainter painter(&image);
    layer.compose(&painter, QPoint(0, 0));
    return image;
}

// How much of the wave colour a pixel on black carries, 0..1.
double strength(QRgb pixel)
{
    return double(qGreen(pixel)) / Colour.green();
}

// Whether the painter lit the pixel or one next to it.
bool litAround(const QImage &image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (image.rect().contains(p) && strength(image.pixel(p)) >= 0.3)
                return true;
        }
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Row)

class WaveCurveLayerTest : public QObject
{
    Q_OBJECT

private slots:
    void looksLikeThePaintersStrokes_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<Row>("maximum");
        QTest::addColumn<Row>("minimum");
        QTest::newRow("band: 1500 points, minimum 24 rows under the maximum")
            << 1500 << Row(&bandTop) << Row(&bandBottom);
        QTest::newRow("thin sine") << 1500 << Row(&sineRow) << Row(&sineRow);
        QTest::newRow("square wave") << 600 << Row(&squareRow)
                                     << Row(&squareRow);
        QTest::newRow("flat on a row boundary") << 800 << Row(&flatRow)
                                                << Row(&flatRow);
        QTest::newRow("steep: few points, full height") << 60 << Row(&steepRow)
                                                        << Row(&steepRow);
    }

    void looksLikeThePaintersStrokes()
    {
        QFETCH(int, points);
        QFETCH(Row, maximum);
        QFETCH(Row, minimum);
        const Lines lines = curve(points, Screen.width() - 20, maximum, minimum);
        const QImage expected = painterDrawing(lines);
        WaveCurveLayer layer(PenWidth);
        const QImage drawn = layerDrawing(layer, lines);

        int lit = 0;
        int missing = 0;
        int stray = 0;
        double difference = 0;
        for (int y = 0; y < Screen.height(); ++y) {
            for (int x = 0; x < Screen.width(); ++x) {
                const QRgb want = expected.pixel(x, y);
                const QRgb got = drawn.pixel(x, y);
                const double a = strength(want);
                const double b = strength(got);
                // Never another colour than the wave's over black.
                QVERIFY(std::abs(qRed(got) - int(Colour.red() * b + 0.5)) <= 2);
                QVERIFY(std::abs(qBlue(got) - int(Colour.blue() * b + 0.5)) <= 2);
                if (a >= 0.6) {
                    ++lit;
                    missing += b < 0.3 ? 1 : 0;
                }
                stray += b >= 0.3 && !litAround(expected, x, y) ? 1 : 0;
                difference += std::fabs(a - b);
            }
        }
        QVERIFY(lit > 100);
        // Every pixel the painter lights is lit and nothing is lit more than
        // a pixel away from the painter's curve. Where a thin curve steps
        // from one row to the next, its column gathers both rows, so the
        // edges differ (by about half the colour on average per lit pixel
        // for the steepest curve).
        QCOMPARE(missing, 0);
        QCOMPARE(stray, 0);
        QVERIFY2(difference / lit < 0.6, qPrintable(QString::number(difference / lit)));
    }

    // Written straight into the painter's picture (an unclipped raster
    // painter), the curves are the same pixels as composed by the painter
    // (a clipped one), overlapping curves and a picture beneath included;
    // also at widths whose rows end inside a group of pixels written
    // together, and where a second composition over the same picture writes
    // only what changed from the first. The screen may lie anywhere in the
    // picture, with pixels of the picture beside it on both sides.
    void straightIntoThePictureAsThroughThePainter_data()
    {
        QTest::addColumn<bool>("beneath");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("changesOnly");
        QTest::addColumn<int>("offset");
        QTest::newRow("over the picture on screen") << false << 600 << false << 0;
        QTest::newRow("over the picture on screen, moved") << false << 600 << false << 7;
        QTest::newRow("with a picture beneath, its rows alike") << true << 600 << false << 0;
        QTest::newRow("with a picture beneath, odd width") << true << 603 << false << 0;
        QTest::newRow("with a picture beneath, moved") << true << 603 << false << 15;
        QTest::newRow("changes over the last composition") << true << 600 << true << 0;
        QTest::newRow("changes over the last composition, odd width") << true << 597 << true << 0;
        for (int offset : {1, 4, 9, 15, 16, 63})
            QTest::addRow("changes over the last composition, moved by %d", offset) << true << 597 << true << offset;
    }
    void straightIntoThePictureAsThroughThePainter()
    {
        QFETCH(bool, beneath);
        QFETCH(int, width);
        QFETCH(bool, changesOnly);
        QFETCH(int, offset);
        const QSize screen(width, Screen.height());
        QImage backdrop(screen, QImage::Format_RGB32);
        backdrop.fill(QColor(20, 20, 20));
        {
            QPainter grid(&backdrop);
            grid.setPen(QColor(80, 80, 80));
            for (int x = 0; x < screen.width(); x += 60)
                grid.drawLine(x, 0, x, screen.height());
            grid.drawLine(0, 150, screen.width(), 150);
        }
        std::vector<int> alike(std::size_t(screen.height()));
        for (int row = 0; row < screen.height(); ++row)
            alike[std::size_t(row)] = row == 150 ? 150 : 0;
        const Lines band = curve(1500, width - 20, &bandTop, &bandBottom);
        const Lines steep = curve(60, width - 20, &steepRow, &steepRow);
        const Lines square = curve(600, width - 20, &squareRow, &sineRow);
        const std::vector<QRect> nothingDrawnOver;
        bool wroteChangesOnly = false;
        auto add = [](WaveCurveLayer &layer, const Lines &lines, const QColor &colour) {
            layer.beginCurve(colour);
            for (const QLineF &line : lines)
                layer.addLine(line.p1(), line.p2());
        };
        const QPoint topLeft(offset, 0);
        auto draw = [&](bool clipped) {
            // A row's pixels beside the screen on both sides, as in a window.
            QImage image(screen + QSize(offset + 5, 0), QImage::Format_RGB32);
            image.fill(Qt::white);
            WaveCurveLayer layer(PenWidth);
            QPainter painter(&image);
            if (!beneath)
                painter.drawImage(topLeft, backdrop);
            if (clipped)
                painter.setClipRect(QRect(topLeft, screen));
            if (changesOnly && !clipped) {
                // The first curves, then the others over them.
                layer.begin(screen);
                add(layer, square, QColor("#6AB82D"));
                layer.compose(&painter, topLeft, &backdrop, &alike);
            }
            layer.begin(screen);
            add(layer, band, Colour);
            add(layer, steep, QColor("#E71F19"));
            layer.compose(&painter, topLeft, beneath ? &backdrop : nullptr, beneath ? &alike : nullptr,
                          changesOnly && !clipped ? &nothingDrawnOver : nullptr);
            if (!clipped)
                wroteChangesOnly = layer.composedChangesOnly();
            painter.end();
            return image;
        };
        const QImage straight = draw(false);
        const QImage throughPainter = draw(true);
        QCOMPARE(wroteChangesOnly, changesOnly);
        QCOMPARE(straight, throughPainter);
        QVERIFY(straight.pixel(offset + 300, int(bandTop(300 * 1500 / (width - 20)))) != backdrop.pixel(300, 0));
    }

    // An upright of whole rows: its column's rows between the two end rows
    // are the curve's colour, those beyond untouched, the two ends between
    // (the columns beside it, barely reached, take one step of the colour
    // all along). A second upright over the first in the same column takes
    // exactly its own rows. Middles of any length, on either side of a band
    // of columns written together; straight into the picture as through
    // the painter.
    void uprightsTakeTheirRowsExactly_data()
    {
        QTest::addColumn<int>("middle");
        QTest::addColumn<int>("column");
        for (int middle : {0, 1, 2, 3, 4, 5, 7, 8, 13})
            QTest::addRow("%d rows between the ends", middle) << middle << 100;
        QTest::newRow("3 rows, last column of a band") << 3 << 63;
        QTest::newRow("6 rows, first column of a band") << 6 << 64;
    }
    void uprightsTakeTheirRowsExactly()
    {
        QFETCH(int, middle);
        QFETCH(int, column);
        const QRgb backdropColour = qRgb(20, 20, 20);
        QImage backdrop(Screen, QImage::Format_RGB32);
        backdrop.fill(backdropColour);
        const QColor over("#E71F19");
        // Rows 9 and 10 + rows are its ends, 10 .. 9 + rows all its own.
        auto upright = [&](WaveCurveLayer &layer, const QColor &colour, int top, int rows) {
            layer.beginCurve(colour);
            layer.addLine(QPointF(column + 0.5, top), QPointF(column + 0.5, top + rows));
        };
        auto draw = [&](bool clipped) {
            QImage image(Screen, QImage::Format_RGB32);
            image.fill(Qt::white);
            WaveCurveLayer layer(PenWidth);
            layer.begin(Screen);
            upright(layer, Colour, 10, 20);
            upright(layer, Colour, 50, middle);
            upright(layer, over, 15, middle);
            QPainter painter(&image);
            if (clipped)
                painter.setClipRect(image.rect());
            layer.compose(&painter, QPoint(0, 0), &backdrop);
            return image;
        };
        const QImage drawn = draw(false);
        QCOMPARE(drawn, draw(true));
        for (int row = 0; row < Screen.height(); ++row) {
            const QRgb pixel = drawn.pixel(column, row);
            const bool overEnd = row == 14 || row == 15 + middle;
            const bool overMiddle = row >= 15 && row < 15 + middle;
            const bool firstMiddle = row >= 10 && row < 30;
            const bool alone = row >= 50 && row < 50 + middle;
            const bool aloneEnd = row == 49 || row == 50 + middle;
            if (overMiddle)
                QCOMPARE(pixel, over.rgb());
            else if (firstMiddle && !overEnd)
                QCOMPARE(pixel, Colour.rgb());
            else if (alone)
                QCOMPARE(pixel, Colour.rgb());
            else if (aloneEnd || row == 9 || row == 30)
                QVERIFY2(pixel != backdropColour && pixel != Colour.rgb(), qPrintable(QString::number(row)));
            else if (!overEnd)
                QCOMPARE(pixel, backdropColour);
        }
        // The columns beside, a step of the colour from the first end to the
        // last, as over its middle.
        for (int side : {column - 1, column + 1}) {
            QVERIFY(drawn.pixel(side, 11) != backdropColour);
            QCOMPARE(drawn.pixel(side, 11), drawn.pixel(side, 12));
            QCOMPARE(drawn.pixel(side, 5), backdropColour);
        }
    }

    // A curve added point by point with its steps, or all its points at
    // once, is to the bit the curve its lines make: whatever the points'
    // spacing and origin, when a curve needs more steps than were kept or
    // another spacing, when it ends before the steps set for it, and when
    // the curve holds a line before its steps.
    void stepsDrawTheirLines_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("perWidth");
        QTest::addColumn<double>("originX");
        QTest::addColumn<int>("stepsUnused");
        QTest::addColumn<bool>("lineFirst");
        QTest::newRow("more points than columns") << 580 << 1500 << 20.0 << 0 << false;
        QTest::newRow("fewer points than columns") << 580 << 60 << 20.0 << 0 << false;
        QTest::newRow("points far apart, off the pixels") << 560 << 7 << 3.25 << 0 << false;
        QTest::newRow("curves ending before their steps") << 580 << 1500 << 20.0 << 40 << false;
        QTest::newRow("few points, ending before their steps") << 580 << 60 << 20.0 << 3 << false;
        QTest::newRow("a line in the curve before its steps") << 580 << 1500 << 20.0 << 0 << true;
    }
    void stepsDrawTheirLines()
    {
        QFETCH(int, width);
        QFETCH(int, perWidth);
        QFETCH(double, originX);
        QFETCH(int, stepsUnused);
        QFETCH(bool, lineFirst);
        struct Curve
        {
            int perWidth;
            int points;
            Row maximum;
            Row minimum;
            QColor colour;
        };
        // A short curve, a longer one of the same spacing, one of another.
        const Curve curves[] = {{perWidth, perWidth / 2 + 2, &bandTop, &bandBottom, Colour},
                                {perWidth, perWidth + 1, &steepRow, &sineRow, QColor("#E71F19")},
                                {perWidth * 2 / 3 + 1, perWidth, &squareRow, &flatRow, QColor("#6AB82D")}};
        enum class Way { Lines, Step, Steps };
        auto draw = [&](Way way) {
            QImage image(Screen, QImage::Format_RGB32);
            image.fill(Qt::black);
            WaveCurveLayer layer(PenWidth);
            layer.begin(Screen);
            std::vector<double> rows;
            for (const Curve &c : curves) {
                layer.beginCurve(c.colour);
                if (lineFirst)
                    layer.addLine(QPointF(0, 40), QPointF(Screen.width(), 260));
                if (way != Way::Lines)
                    layer.setSteps(width, c.perWidth, originX, c.points - 1 + stepsUnused);
                rows.clear();
                for (int i = 0; i < c.points; ++i)
                    rows.insert(rows.end(), {c.maximum(i), c.minimum(i)});
                if (way == Way::Steps) {
                    layer.addSteps(rows.data(), c.points);
                    continue;
                }
                for (int i = 0; i + 1 < c.points; ++i) {
                    if (way == Way::Step) {
                        layer.addStep(i, c.maximum(i), c.minimum(i), c.maximum(i + 1));
                        continue;
                    }
                    const double x = double(width) * i / c.perWidth + originX;
                    const double next = double(width) * (i + 1) / c.perWidth + originX;
                    layer.addLine(QPointF(x, c.maximum(i)), QPointF(x, c.minimum(i)));
                    layer.addLine(QPointF(x, c.minimum(i)), QPointF(next, c.maximum(i + 1)));
                }
            }
            QPainter painter(&image);
            layer.compose(&painter, QPoint(0, 0));
            return image;
        };
        const QImage fromLines = draw(Way::Lines);
        QCOMPARE(draw(Way::Step), fromLines);
        QCOMPARE(draw(Way::Steps), fromLines);
        QVERIFY(fromLines != painterDrawing({}));
    }

    // The layer is kept between paints: a paint shows only its own curves.
    void nothingLeftFromTheLastPaint()
    {
        WaveCurveLayer layer(PenWidth);
        layerDrawing(layer, curve(1500, 580, &bandTop, &bandBottom));
        const QImage second = layerDrawing(layer, curve(800, 580, &flatRow, &flatRow));
        for (int y = 0; y < Screen.height(); ++y) {
            for (int x = 0; x < Screen.width(); ++x) {
                if (y != 99 && y != 100)
                    QCOMPARE(second.pixel(x, y), qRgb(0, 0, 0));
            }
        }
        QVERIFY(strength(second.pixel(300, 99)) > 0.3);
    }
};

QTEST_MAIN(WaveCurveLayerTest)
#include "tst_wavecurvelayer.moc"
