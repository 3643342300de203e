// The replay plot's building blocks: the marker line's own endings measured
// through a recording painter, the plot's graticule, corner texts and slots,
// the channel graph's legend texts, label and smooth curve, and a plot that
// does not move under the mouse.
#include "WCPItemLine.h"
#include "WaveAxisRect.h"
#include "WaveGraph.h"
#include "WaveMainPlot.h"

#include <QPaintEngine>
#include <QPicture>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Plays a picture into an engine that keeps the lines and polygons drawn.
class GeometryRecorder : public QPaintDevice
{
public:
    // Corners are stored after the painter's transform, so they are device positions. An invalid
    // fill means the polygon was drawn without a brush.
    struct Polygon
    {
        QVector<QPointF> corners;
        QColor fill;
    };

    // All recording happens inside this constructor. QPicture::play is not const, so a copy is
    // played, and the local painter ends before the object can be read. The engine only needs a
    // pointer to its owner, whose lists are ready by the time the body runs.
    explicit GeometryRecorder(const QPicture &picture)
        : m_engine(this)
    {
        QPicture copy(picture);
        QPainter painter(this);
        copy.play(&painter);
    }

    // The method is const but must hand out a writable engine, which is why m_engine is declared
    // mutable.
    QPaintEngine *paintEngine() const override { return &m_engine; }

    QVector<QLineF> lines;
    QVector<Polygon> polygons;

protected:
    // QPainter asks the device for these values. The width and height are nominal, since nothing
    // here is clipped to them or stored as pixels.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatioScaled:
            // Qt divides this value by the same scale, so the device pixel ratio comes out as
            // exactly 1 and coordinates stay unscaled.
            return int(devicePixelRatioFScale());
        default:
            return 1;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claiming every feature makes QPainter pass primitives on without emulating or
        // transforming them first. The draw functions below therefore have to apply the painter's
        // transform themselves.
        explicit Engine(GeometryRecorder *owner)
            : QPaintEngine(AllFeatures)
            , m_owner(owner)
        {
        }
        // Returning false here would leave the painter inactive and nothing would be recorded.
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        // The engine hears only about state that changed, so the brush is remembered until the
        // next brush change. Pens are not recorded, and a test cannot check them through this
        // class.
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & DirtyBrush)
                m_brush = state.brush();
        }
        // The function is pure virtual in QPaintEngine and has to exist, but pixmaps are dropped.
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        // Lines are appended in drawing order with their direction kept. Both matter to tests that
        // compare the whole list.
        void drawLines(const QLineF *lines, int count) override
        {
            for (int i = 0; i < count; ++i)
                m_owner->lines << painter()->transform().map(lines[i]);
        }
        void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
        {
            // A picture keeps lines as open polygons.
            if (mode == PolylineMode) {
                // An open polygon of n points becomes n - 1 lines, so a plain two-point line
                // yields exactly one entry, just as drawLines would give.
                for (int i = 1; i < count; ++i)
                    m_owner->lines << painter()->transform().map(QLineF(points[i - 1], points[i]));
                return;
            }
            Polygon polygon;
            for (int i = 0; i < count; ++i)
                polygon.corners << painter()->transform().map(points[i]);
            // A brush without a style still has a colour, black by default. Storing an invalid
            // QColor instead keeps an unfilled polygon apart from one filled with black.
            polygon.fill = m_brush.style() == Qt::NoBrush ? QColor() : m_brush.color();
            m_owner->polygons << polygon;
        }
        Type type() const override { return User; }

    private:
        // Points back to the device that holds this engine as a member, so the owner outlives it.
        GeometryRecorder *m_owner;
        QBrush m_brush;
    };

    mutable Engine m_engine;
};

// A marker line whose drawing a test can run onto its own painter.
class ProbeLine : public WCPItemLine
{
public:
    using WCPItemLine::WCPItemLine;
    using WCPItemLine::draw;
};

// Used as the viewport of the marker line tests, and therefore as the clip area when a line is not
// clipped to its axis rect.
constexpr QSize PlotSize(400, 300);
// There is no alpha byte, but QColor's constructor from a QRgb ignores alpha and gives an opaque
// colour.
constexpr QRgb Yellow = 0xFFED00;

// Runs the item's draw function directly, without a replot, so the picture holds this one item and
// no axes or grid. The painter has to end before the picture is returned, because only then is its
// recording complete.
QPicture drawnLine(ProbeLine &line)
{
    QPicture picture;
    QCPPainter painter(&picture);
    line.draw(&painter);
    painter.end();
    return picture;
}

// The tolerance is absolute and applies to each coordinate by itself, so it also works around
// zero. A NaN in either point makes the result false.
bool nearlyEqual(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

// Collects the ranges rect by rect and axis by axis. Two snapshots can be compared directly as
// long as no rect or axis was added, removed or reordered in between.
QVector<QCPRange> allAxisRanges(QCustomPlot &plot)
{
    QVector<QCPRange> ranges;
    for (QCPAxisRect *rect : plot.axisRects()) {
        for (QCPAxis *axis : rect->axes())
            ranges << axis->range();
    }
    return ranges;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the rows for the slot
// with the same name. There are no fields, and each test builds its own plot, so no test depends
// on what another one left behind.
class TestReplayPlotBase : public QObject
{
    Q_OBJECT

private slots:
    void lineEndingsDrawTheirShapes_data();
    void lineEndingsDrawTheirShapes();
    void invertedEndingPointsBackAlongTheLine();
    void rangeLabelsChooseOneUnit_data();
    void rangeLabelsChooseOneUnit();
    void graticuleIsTenDottedDivisionsInAGreyFrame();
    void dataSpreadsEvenlyOverTheInterval();
    void switchingAChannelOnStartsAllDrawingAfresh();
    void displayAreasComeAndGoWithCoupledTimeAxes();
    void channelLabelSwitchWidensTheRightMargin();
    void slotsIgnoreUnknownChannels();
    void legendTextsUseThePrefixRule_data();
    void legendTextsUseThePrefixRule();
    void legendsListShownChannelsInOrder();
    void labelPointsAtTheNewestSampleWithinTheRange();
    void interpolationTypesSetTheLineStyle_data();
    void interpolationTypesSetTheLineStyle();
    void bezierControlPointsFollowTheSpline_data();
    void bezierControlPointsFollowTheSpline();
    void smoothPathSplitsAtInvalidPoints();
    void mouseMovesNoAxis();
};

// Styles are plain integers so that a row can also pass a number without a shape. The expected
// lines are listed in drawing order, with the marker line itself first, and clipToAxisRect is
// false in each row, which leaves the 400 by 300 viewport as the clip area.
void TestReplayPlotBase::lineEndingsDrawTheirShapes_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<bool>("clipToAxisRect");
    QTest::addColumn<int>("headStyle");
    QTest::addColumn<int>("tailStyle");
    QTest::addColumn<QVector<QLineF>>("lines");
    QTest::addColumn<QVector<QPointF>>("polygon");

    const QVector<QPointF> noPolygon;
    // With both ends at one point there is no direction to align an ending to, so even the two
    // requested endings must stay undrawn.
    QTest::newRow("coincident ends draw nothing")
        << QPointF(100, 100) << QPointF(100, 100) << false << 102 << 104 << QVector<QLineF>() << noPolygon;
    // The line starts at x = 500, 100 pixels right of the viewport's edge at 400, and runs further
    // away from it.
    QTest::newRow("outside the clip rectangle draws nothing")
        << QPointF(500, 50) << QPointF(600, 50) << false << 102 << 104 << QVector<QLineF>() << noPolygon;
    // The tip sits on the line's end at x = 150 and the shape extends back towards the start:
    // shoulders 10 pixels behind the tip at x = 160, the far edge 100 pixels behind it at x = 250,
    // and 8 pixels to either side of y = 100.
    QTest::newRow("tag on a right-to-left line")
        << QPointF(200, 100) << QPointF(150, 100) << false << 102 << 0 << QVector<QLineF>{QLineF(200, 100, 150, 100)}
        << QVector<QPointF>{{150, 100}, {160, 92}, {250, 92}, {250, 108}, {160, 108}};
    // A stem of 4 pixels drops from the start to y = 104, followed by bars 12, 8 and 4 pixels wide
    // at y = 104, 106 and 108. The bars run from right to left, and the comparison is sensitive to
    // that direction.
    QTest::newRow("ground symbol under the start")
        << QPointF(100, 100) << QPointF(115, 100) << false << 0 << 104
        << QVector<QLineF>{QLineF(100, 100, 115, 100), QLineF(100, 100, 100, 104), QLineF(106, 104, 94, 104),
                           QLineF(104, 106, 96, 106), QLineF(102, 108, 98, 108)}
        << noPolygon;
    // Only one side of the arrow exists: from the tip at x = 120 it goes 5 pixels back along the
    // line and 6 pixels up.
    QTest::newRow("half-arrow at the end")
        << QPointF(100, 100) << QPointF(120, 100) << false << 103 << 0 << QVector<QLineF>{QLineF(100, 100, 120, 100)}
        << QVector<QPointF>{{120, 100}, {115, 100}, {115, 94}};
    // A style number without a shape must not suppress the line or add a polygon.
    QTest::newRow("unknown style draws the line alone")
        << QPointF(100, 100) << QPointF(120, 100) << false << 7 << 7 << QVector<QLineF>{QLineF(100, 100, 120, 100)}
        << noPolygon;
}

void TestReplayPlotBase::lineEndingsDrawTheirShapes()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(bool, clipToAxisRect);
    QFETCH(int, headStyle);
    QFETCH(int, tailStyle);
    QFETCH(QVector<QLineF>, lines);
    QFETCH(QVector<QPointF>, polygon);

    QCustomPlot plot;
    // The widget is never shown, so the viewport is set by hand to give the item a known clip
    // area.
    plot.setViewport(QRect(QPoint(0, 0), PlotSize));
    // The plot owns its items.
    ProbeLine &line = *new ProbeLine(&plot);
    line.setClipToAxisRect(clipToAxisRect);
    // Absolute positions are widget pixels, so the expected coordinates do not depend on axis
    // ranges or layout.
    line.start->setType(QCPItemPosition::ptAbsolute);
    line.end->setType(QCPItemPosition::ptAbsolute);
    line.start->setCoords(start);
    line.end->setCoords(end);
    line.setPen(QPen(QColor(Yellow)));
    // The library's own endings must stay undrawn.
    line.setHead(QCPLineEnding::esDisc);
    line.setTail(QCPLineEnding::esSquare);
    // Only the style is passed, so the size comes from the defaults. The tag row expects the same
    // corners as a width of 8 and a length of 10, which the inverted test passes explicitly.
    line.customHead = WCPLineEnding(headStyle);
    line.customTail = WCPLineEnding(tailStyle);

    const GeometryRecorder drawn(drawnLine(line));
    // The lists must match in number, order and direction, so an extra stroke from any ending
    // fails here.
    QCOMPARE(drawn.lines, lines);
    if (polygon.isEmpty()) {
        QVERIFY(drawn.polygons.isEmpty());
        return;
    }
    // A square drawn by the library would show up as an additional polygon. QCOMPARE leaves the
    // function on failure, so the two size checks also guard the indexing below.
    QCOMPARE(drawn.polygons.size(), 1);
    QCOMPARE(drawn.polygons.first().corners.size(), polygon.size());
    for (int i = 0; i < polygon.size(); ++i)
        QVERIFY2(nearlyEqual(drawn.polygons.first().corners[i], polygon[i]), qPrintable(QString::number(i)));
    // The test sets a pen and no brush, so the ending has to take its fill from the line's pen
    // colour.
    QCOMPARE(drawn.polygons.first().fill, QColor(Yellow));
}

// The inverted tag keeps its tip on the line's end at (150, 100), while the body is turned half a
// circle around it. Corner (160, 92) of the normal tag becomes (140, 108), and (250, 92) becomes
// (50, 108).
void TestReplayPlotBase::invertedEndingPointsBackAlongTheLine()
{
    QCustomPlot plot;
    plot.setViewport(QRect(QPoint(0, 0), PlotSize));
    // The plot owns its items.
    ProbeLine &line = *new ProbeLine(&plot);
    line.setClipToAxisRect(false);
    line.start->setType(QCPItemPosition::ptAbsolute);
    line.end->setType(QCPItemPosition::ptAbsolute);
    line.start->setCoords(200, 100);
    line.end->setCoords(150, 100);
    line.customHead = WCPLineEnding(WCPLineEnding::Tag, 8, 10, true);

    const GeometryRecorder drawn(drawnLine(line));
    QCOMPARE(drawn.polygons.size(), 1);
    const QVector<QPointF> expected{{150, 100}, {140, 108}, {50, 108}, {50, 92}, {140, 92}};
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY(nearlyEqual(drawn.polygons.first().corners[i], expected[i]));
}

// The rows pin the points where the unit changes. Seconds start at 1000 ms, minutes at 600 s and
// not at 60 s, an hour is still written as 60min, and ten hours are in h. The two labels share one
// unit, even when one of them is zero.
void TestReplayPlotBase::rangeLabelsChooseOneUnit_data()
{
    QTest::addColumn<double>("lowerMs");
    QTest::addColumn<double>("upperMs");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");

    QTest::newRow("20 ms") << 0.0 << 20.0 << "0ms" << "20ms";
    QTest::newRow("12.5 ms") << 0.0 << 12.5 << "0ms" << "12.5ms";
    QTest::newRow("one second") << 0.0 << 1000.0 << "0s" << "1s";
    QTest::newRow("an hour") << 0.0 << 3600000.0 << "0min" << "60min";
    QTest::newRow("600 s") << 0.0 << 600000.0 << "0min" << "10min";
    // One millisecond below the change to minutes: 599999 / 1000 gives 599.999, with the decimals
    // kept.
    QTest::newRow("599.999 s") << 0.0 << 599999.0 << "0s" << "599.999s";
    QTest::newRow("ten hours") << 0.0 << 36000000.0 << "0h" << "10h";
    QTest::newRow("ten days") << 0.0 << 864000000.0 << "0day" << "10day";
    // The right end alone would read 500ms, but it follows the unit of the whole range and becomes
    // 0.5s.
    QTest::newRow("negative left") << -1500.0 << 500.0 << "-1.5s" << "0.5s";
}

void TestReplayPlotBase::rangeLabelsChooseOneUnit()
{
    QFETCH(double, lowerMs);
    QFETCH(double, upperMs);
    QFETCH(QString, left);
    QFETCH(QString, right);

    WaveMainPlot plot;
    // A new plot already shows a range from -20 to 20 ms before any range is set.
    QCOMPARE(plot.leftRangeLabel->text(), QStringLiteral("-20ms"));
    QCOMPARE(plot.rightRangeLabel->text(), QStringLiteral("20ms"));
    plot.setXAxisRange(lowerMs, upperMs);
    QCOMPARE(plot.leftRangeLabel->text(), left);
    QCOMPARE(plot.rightRangeLabel->text(), right);
    // Only the label texts are scaled. The axis keeps its range in milliseconds whatever unit is
    // displayed.
    QCOMPARE(plot.timeAxis->range(), QCPRange(lowerMs, upperMs));
}

void TestReplayPlotBase::graticuleIsTenDottedDivisionsInAGreyFrame()
{
    WaveMainPlot plot;
    plot.resize(800, 400);
    // toPixmap lays out and draws the plot at this size without a window, so the rect read further
    // down matches the image.
    const QImage image = plot.toPixmap(800, 400).toImage();
    QCPAxisRect *rect = plot.axisRect(0);
    QCOMPARE(plot.axisRectCount(), 1);
    QCOMPARE(rect->axes().size(), 8);
    // The time axis is the third axis at the top of the first rect. Other tests reach the time
    // axes of further rects through the same index.
    QCOMPARE(plot.timeAxis, rect->axis(QCPAxis::atTop, 2));
    QVERIFY(!plot.timeAxis->visible());

    // The frame is grey and solid; between frame lines every tenth of the
    // width and height carries dots of the grid, and nothing else is grey.
    const QRect area = rect->rect();
    // The margins are 25 left, 25 top, 100 right and 20 bottom, which leaves 675 by 355 pixels.
    QCOMPARE(area, QRect(25, 25, 800 - 25 - 100, 400 - 25 - 20));
    const QRgb grey = QColor(Qt::darkGray).rgb();
    // Counts pixels close to dark grey. Qt's darkGray has red 128, so red from 89 to 167 passes,
    // provided green equals red. The white background and black text fall outside that band.
    const auto greyIn = [&](const QRect &strip) {
        int count = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y) {
            for (int x = strip.left(); x <= strip.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                count += pixel.alpha() > 0 && std::abs(pixel.red() - qRed(grey)) < 40 && pixel.red() == pixel.green()
                             ? 1
                             : 0;
            }
        }
        return count;
    };
    // The frame's lines lie on the rect's edges, within a pixel.
    QVERIFY(greyIn(QRect(area.left(), area.top() - 1, area.width(), 3)) > area.width() * 0.9);
    // The strip starts on the last row inside the rect and reaches two rows beyond, so the line is
    // found on either side of the edge.
    QVERIFY(greyIn(QRect(area.left(), area.top() + area.height() - 1, area.width(), 3)) > area.width() * 0.9);
    QVERIFY(greyIn(QRect(area.left() - 1, area.top(), 3, area.height())) > area.height() * 0.9);
    QVERIFY(greyIn(QRect(area.left() + area.width() - 1, area.top(), 3, area.height())) > area.height() * 0.9);
    // Divisions 1 to 9 are the inner grid lines, since 0 and 10 are the frame. For the first
    // column 67.5 rounds to 68, so x = 25 + 68 = 93.
    for (int division = 1; division < 10; ++division) {
        const int x = area.left() + int(std::lround(area.width() * division / 10.0));
        // The strip is three pixels wide to absorb rounding and stops 5 pixels short of the frame,
        // whose grey would otherwise be counted.
        const int dotsDown = greyIn(QRect(x - 1, area.top() + 5, 3, area.height() - 10));
        // With a height of 355 the count must lie between 71 and 710. The lower bound catches a
        // missing line, and the upper one a strip that is grey all over, which would count 3 * 345
        // = 1035.
        QVERIFY2(dotsDown > area.height() / 5 && dotsDown < area.height() * 2,
                 qPrintable(QStringLiteral("column %1: %2").arg(x).arg(dotsDown)));
        const int y = area.top() + int(std::lround(area.height() * division / 10.0));
        const int dotsAcross = greyIn(QRect(area.left() + 5, y - 1, area.width() - 10, 3));
        QVERIFY2(dotsAcross > area.width() / 5 && dotsAcross < area.width() * 2,
                 qPrintable(QStringLiteral("row %1: %2").arg(y).arg(dotsAcross)));
    }
    // Halfway between two grid lines there is no grey at all.
    const int between = area.left() + int(std::lround(area.width() * 0.15));
    // The nine horizontal grid lines cross this one-pixel column and may each leave a grey pixel,
    // so the limit is 12 and not zero.
    QCOMPARE(greyIn(QRect(between, area.top() + 5, 1, area.height() - 10)) < 12, true);
}

// A frame carries values and a time interval but no times of its own. The step is the interval
// divided by the number of values, 40 / 4 = 10, so the keys are 0, 10, 20 and 30, and the
// interval's end gets no sample.
void TestReplayPlotBase::dataSpreadsEvenlyOverTheInterval()
{
    WaveMainPlot plot;
    plot.setChannelSwitch(1001, true);
    plot.onDataUpdate(1001, 1, {1, 2, 3, 4}, {0, 40});
    WaveGraph *graph = plot.getGraph(1001);
    QVector<double> keys;
    QVector<double> values;
    for (auto point = graph->data()->constBegin(); point != graph->data()->constEnd(); ++point) {
        keys << point->key;
        values << point->value;
    }
    QCOMPARE(keys, (QVector<double>{0, 10, 20, 30}));
    QCOMPARE(values, (QVector<double>{1, 2, 3, 4}));

    // A frame of the same length is written over the last one.
    plot.onDataUpdate(1001, 1, {5, 6, 7, 8}, {100, 140});
    QCOMPARE(graph->data()->size(), 4);
    // The keys move along with the new interval: 100 + 1 * 10 = 110.
    QCOMPARE(graph->data()->at(1)->key, 110.0);
    QCOMPARE(graph->data()->at(3)->value, 8.0);

    // An empty frame must leave the previous curve in place, and must not divide the interval by
    // zero values.
    plot.onDataUpdate(1001, 1, {}, {0, 40});
    QCOMPARE(graph->data()->size(), 4);
}

// Switching on channel 1002 empties the data of channel 1001 as well, but 1001 keeps its graph, so
// later frames are drawn again.
void TestReplayPlotBase::switchingAChannelOnStartsAllDrawingAfresh()
{
    WaveMainPlot plot;
    plot.setChannelSwitch(1001, true);
    plot.onDataUpdate(1001, 1, {1, 2, 3}, {0, 30});
    QCOMPARE(plot.getGraph(1001)->data()->size(), 3);
    plot.setChannelSwitch(1002, true);
    QVERIFY(plot.getGraph(1001)->data()->isEmpty());
    QCOMPARE(plot.channelGraphs.keys(), (QList<ushort>{1001, 1002}));

    // Showing a group again neither creates nor clears.
    plot.onDataUpdate(1001, 1, {1, 2, 3}, {0, 30});
    plot.setGroupChannel(1001, true);
    // The group slot does not create a graph for a channel that was never switched on, and
    // getGraph then returns null.
    plot.setGroupChannel(3001, true);
    QCOMPARE(plot.getGraph(1001)->data()->size(), 3);
    QVERIFY(!plot.getGraph(3001));
}

void TestReplayPlotBase::displayAreasComeAndGoWithCoupledTimeAxes()
{
    WaveMainPlot plot;
    // The range is set before the areas exist, so the check in the loop shows that a new area
    // takes over the current range.
    plot.setXAxisRange(0, 20);
    plot.setDislayFormat(3);
    QCOMPARE(plot.axisRectCount(), 3);
    for (int index = 0; index < 3; ++index) {
        QCPAxisRect *rect = plot.axisRect(index);
        QVERIFY(qobject_cast<WaveAxisRect *>(rect));
        QCOMPARE(rect->axes().size(), 8);
        QCOMPARE(rect->axis(QCPAxis::atTop, 2)->range(), QCPRange(0, 20));
        QCOMPARE(rect->axis(QCPAxis::atBottom, 0)->grid()->pen().style(), Qt::DotLine);
    }
    plot.setXAxisRange(-40, 60);
    QCOMPARE(plot.axisRect(2)->axis(QCPAxis::atTop, 2)->range(), QCPRange(-40, 60));
    // The coupling works in both directions: a change on the second area's axis has to reach the
    // plot's own time axis, which belongs to the first area.
    plot.axisRect(1)->axis(QCPAxis::atTop, 2)->setRange(5, 15);
    QCOMPARE(plot.timeAxis->range(), QCPRange(5, 15));

    plot.setDislayFormat(1);
    QCOMPARE(plot.axisRectCount(), 1);
    // Removed areas must not leave empty layout rows behind, because those would still take up
    // space.
    QCOMPARE(plot.plotLayout()->rowCount(), 1);
    // The count never falls below one area, even when zero is requested.
    plot.setDislayFormat(0);
    QCOMPARE(plot.axisRectCount(), 1);
    plot.setDislayFormat(2);
    // Without an argument the plot returns to a single area.
    plot.setDislayFormat();
    QCOMPARE(plot.axisRectCount(), 1);
}

// The channel labels need room on the right, so the margin is 100 pixels with them and 25 without.
// The right range label's padding has to change by the same amount to stay aligned with the plot's
// edge.
void TestReplayPlotBase::channelLabelSwitchWidensTheRightMargin()
{
    WaveMainPlot plot;
    plot.setChannelSwitch(1001, true);
    WaveGraph *graph = plot.getGraph(1001);
    QCOMPARE(plot.plotLayout()->margins(), QMargins(25, 25, 100, 20));
    QCOMPARE(plot.rightRangeLabel->padding(), QMargins(0, 0, 100, 0));
    QVERIFY(graph->labelText->visible() && graph->labelLine->visible());

    plot.setChLabel(false);
    QCOMPARE(plot.plotLayout()->margins(), QMargins(25, 25, 25, 20));
    QCOMPARE(plot.rightRangeLabel->padding(), QMargins(0, 0, 25, 0));
    QVERIFY(!graph->labelText->visible() && !graph->labelLine->visible());
    // The zero line belongs to the channel and not to the label switch, so it stays visible.
    QVERIFY(graph->zeroLine->visible());

    // A channel switched on while labels are off shows none.
    plot.setChannelSwitch(1002, true);
    QVERIFY(!plot.getGraph(1002)->labelText->visible());
    plot.setChLabel(true);
    QVERIFY(plot.getGraph(1002)->labelText->visible());
    // Switching a channel off hides its items but keeps the graph, which is why getGraph can still
    // be dereferenced here.
    plot.setChannelSwitch(1002, false);
    QVERIFY(!plot.getGraph(1002)->labelText->visible());
    QVERIFY(!plot.getGraph(1002)->zeroLine->visible());
}

void TestReplayPlotBase::slotsIgnoreUnknownChannels()
{
    WaveMainPlot plot;
    plot.setGroupColor(1001, 0xFF0000);
    plot.setChannelName(1001, QStringLiteral("U1"));
    plot.setChannelVRange(1001, -1, 1);
    plot.onDataUpdate(1001, 1, {1, 2}, {0, 10});
    // Slots called for a channel that was never switched on must not create a graph for it, nor
    // add a value axis on the right.
    QVERIFY(plot.channelGraphs.isEmpty());
    QCOMPARE(plot.axisRect(0)->axes(QCPAxis::atRight).size(), 1);

    plot.setChannelSwitch(1001, true);
    // Each channel brings its own value axis on the right, next to the one that is there from the
    // start.
    QCOMPARE(plot.axisRect(0)->axes(QCPAxis::atRight).size(), 2);
    // The colour number reads as red, green and blue. It applies to the curve and the name in the
    // legend, while the label text stays black.
    plot.setGroupColor(1001, 0x00FF2F);
    QCOMPARE(plot.getGraph(1001)->pen().color(), QColor(0x00, 0xFF, 0x2F));
    QCOMPARE(plot.getGraph(1001)->nameText->textColor(), QColor(0x00, 0xFF, 0x2F));
    QCOMPARE(plot.getGraph(1001)->labelText->color(), QColor(Qt::black));
    plot.setRangeReversed(1001, true);
    QVERIFY(plot.getGraph(1001)->valueAxis()->rangeReversed());
}

// Values below 1, zero included, are written in milli, and K starts only above 1000. The scale is
// a tenth of the range and picks its prefix independently: from -0.5 to 0.5 it is 1 / 10 = 0.1,
// written as 100.0000mV/div.
void TestReplayPlotBase::legendTextsUseThePrefixRule_data()
{
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("upperText");
    QTest::addColumn<QString>("lowerText");
    QTest::addColumn<QString>("scaleText");

    QTest::newRow("half a volt") << -0.5 << 0.5 << "V" << "500.0000mV" << "-500.0000mV" << "100.0000mV/div";
    QTest::newRow("kilovolts") << 0.0 << 1500.0 << "V" << "1.5000KV" << "0.0000mV" << "150.0000V/div";
    QTest::newRow("exactly 1000 has no prefix") << -1000.0 << 1000.0 << "A" << "1000.0000A" << "-1000.0000A"
                                                << "200.0000A/div";
    // The scale is 4e6 / 10 = 400000, so it is written in K while both limits are in M.
    QTest::newRow("mega") << -2e6 << 2e6 << "W" << "2.0000MW" << "-2.0000MW" << "400.0000KW/div";
    // 0.00004 becomes 0 when rounded to four decimals, and only then is the prefix applied.
    // Scaling first would give 0.0400mA. The negative limit also loses its minus sign.
    QTest::newRow("rounded to four decimals first") << -0.00004 << 0.00004 << "A" << "0.0000mA" << "0.0000mA"
                                                    << "0.0000mA/div";
}

void TestReplayPlotBase::legendTextsUseThePrefixRule()
{
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(QString, unit);

    WaveMainPlot plot;
    plot.setChannelSwitch(1001, true);
    WaveGraph *graph = plot.getGraph(1001);
    // These are the texts before any range or unit arrives. Only the lower one carries a unit at
    // this point.
    QCOMPARE(graph->upperText->text(), QStringLiteral("5"));
    QCOMPARE(graph->scaleText->text(), QStringLiteral("1/div"));
    QCOMPARE(graph->lowerText->text(), QStringLiteral("-5V"));
    plot.setChannelVUnit(1001, unit);
    plot.setChannelVRange(1001, lower, upper);
    QTEST(graph->upperText->text(), "upperText");
    QTEST(graph->lowerText->text(), "lowerText");
    QTEST(graph->scaleText->text(), "scaleText");
}

void TestReplayPlotBase::legendsListShownChannelsInOrder()
{
    WaveMainPlot plot;
    auto *rect = qobject_cast<WaveAxisRect *>(plot.axisRect(0));
    // The channels are switched on out of order, while the legend is expected to be sorted by
    // channel number.
    for (ushort id : {2001, 1001, 1002}) {
        plot.setChannelSwitch(id, true);
        plot.setChannelName(id, QString::number(id));
    }
    // Names sit in column 1 of the top legend. Rows without a text element there are skipped.
    const auto topNames = [&] {
        QStringList names;
        for (int row = 0; row < rect->topLegend->rowCount(); ++row) {
            if (auto *text = qobject_cast<QCPTextElement *>(rect->topLegend->element(row, 1)))
                names << text->text();
        }
        return names;
    };
    // Compares the elements themselves and skips nothing, so an empty row left behind by a hidden
    // channel would fail the test.
    const auto bottomTexts = [&] {
        QList<QCPLayoutElement *> texts;
        for (int row = 0; row < rect->bottomLegend->rowCount(); ++row)
            texts << rect->bottomLegend->element(row, 0);
        return texts;
    };
    QCOMPARE(topNames(), (QStringList{"1001", "1002", "2001"}));
    // The bottom legend runs the other way, with the highest channel in the first row and the
    // lowest in the last.
    QCOMPARE(bottomTexts(), (QList<QCPLayoutElement *>{plot.getGraph(2001)->lowerText, plot.getGraph(1002)->lowerText,
                                                       plot.getGraph(1001)->lowerText}));

    // Hiding a channel takes it out of the rect's graphs and both legends, and the remaining rows
    // close up.
    plot.setGroupChannel(1002, false);
    QCOMPARE(topNames(), (QStringList{"1001", "2001"}));
    QCOMPARE(bottomTexts(), (QList<QCPLayoutElement *>{plot.getGraph(2001)->lowerText, plot.getGraph(1001)->lowerText}));
    QCOMPARE(rect->graphs.keys(), (QList<ushort>{1001, 2001}));
    // Showing it again must put it back between its neighbours and not at the end.
    plot.setGroupChannel(1002, true);
    QCOMPARE(topNames(), (QStringList{"1001", "1002", "2001"}));
}

// The tracer's x stays at 1 while its y follows the last sample, limited to the channel's value
// range. A sample of 30 in a range up to 10 gives 10, and -30 gives -10.
void TestReplayPlotBase::labelPointsAtTheNewestSampleWithinTheRange()
{
    WaveMainPlot plot;
    plot.setChannelSwitch(1001, true);
    plot.setChannelVRange(1001, -10, 10);
    WaveGraph *graph = plot.getGraph(1001);
    QCOMPARE(graph->labelTracer->position->coords(), QPointF(1, 0));
    plot.onDataUpdate(1001, 1, {1, 2, 3}, {0, 30});
    QCOMPARE(graph->labelTracer->position->coords(), QPointF(1, 3));
    plot.onDataUpdate(1001, 1, {1, 2, 30}, {0, 30});
    QCOMPARE(graph->labelTracer->position->coords(), QPointF(1, 10));
    plot.onDataUpdate(1001, 1, {1, 2, -30}, {0, 30});
    QCOMPARE(graph->labelTracer->position->coords(), QPointF(1, -10));
    // A narrower range pulls the label back inside.
    plot.onDataUpdate(1001, 1, {1, 2, 8}, {0, 30});
    // No new data arrives here, so the range change itself has to recompute the label: 8 is cut to
    // 5.
    plot.setChannelVRange(1001, -5, 5);
    QCOMPARE(graph->labelTracer->position->coords(), QPointF(1, 5));
}

void TestReplayPlotBase::interpolationTypesSetTheLineStyle_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("lineStyle");
    QTest::addColumn<int>("scatterShape");
    QTest::addColumn<bool>("smooth");

    // Smooth and straight curves share the same line style and differ only in the graph's smooth
    // flag.
    QTest::newRow("smooth") << 1 << int(QCPGraph::lsLine) << int(QCPScatterStyle::ssNone) << true;
    QTest::newRow("steps") << 2 << int(QCPGraph::lsStepLeft) << int(QCPScatterStyle::ssNone) << false;
    QTest::newRow("straight") << 3 << int(QCPGraph::lsLine) << int(QCPScatterStyle::ssNone) << false;
    QTest::newRow("dots") << 0 << int(QCPGraph::lsNone) << int(QCPScatterStyle::ssDisc) << false;
    QTest::newRow("unknown draws dots") << 9 << int(QCPGraph::lsNone) << int(QCPScatterStyle::ssDisc) << false;
}

void TestReplayPlotBase::interpolationTypesSetTheLineStyle()
{
    QFETCH(int, type);
    WaveMainPlot plot;
    plot.setChannelSwitch(1001, true);
    plot.setInterpolation(uchar(type));
    // One channel exists before the type is set and one is created afterwards. Both must end up
    // with the same style.
    plot.setChannelSwitch(1002, true);
    for (WaveGraph *graph : {plot.getGraph(1001), plot.getGraph(1002)}) {
        QTEST(int(graph->lineStyle()), "lineStyle");
        QTEST(int(graph->scatterStyle().shape()), "scatterShape");
        QTEST(graph->smooth, "smooth");
    }
}

void TestReplayPlotBase::bezierControlPointsFollowTheSpline_data()
{
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<QVector<QPointF>>("first");
    QTest::addColumn<QVector<QPointF>>("second");

    // One segment: the thirds of the chord.
    QTest::newRow("one segment") << QVector<QPointF>{{0, 0}, {3, 6}} << QVector<QPointF>{{1, 2}}
                                 << QVector<QPointF>{{2, 4}};
    // Two segments through (0,0), (3,3), (6,0), solved by hand.
    QTest::newRow("two segments") << QVector<QPointF>{{0, 0}, {3, 3}, {6, 0}}
                                  << QVector<QPointF>{{1, 1.5}, {4, 3}} << QVector<QPointF>{{2, 3}, {5, 1.5}};
    // Five segments: checked below against the spline's own conditions.
    QTest::newRow("five segments") << QVector<QPointF>{{0, 0}, {1, 4}, {2, -1}, {4, 3}, {5, 5}, {7, 0}}
                                   << QVector<QPointF>() << QVector<QPointF>();
}

void TestReplayPlotBase::bezierControlPointsFollowTheSpline()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(QVector<QPointF>, first);
    QFETCH(QVector<QPointF>, second);

    QVector<QPointF> c1;
    QVector<QPointF> c2;
    QVector<double> scratch;
    WaveGraph::bezierControlPoints(points.constData(), points.size(), c1, c2, scratch);
    // There is one pair of control points per segment, so one fewer than there are points.
    const int n = points.size() - 1;
    QCOMPARE(c1.size(), n);
    QCOMPARE(c2.size(), n);
    for (int i = 0; i < first.size(); ++i) {
        QVERIFY2(nearlyEqual(c1[i], first[i]), qPrintable(QString::number(i)));
        QVERIFY2(nearlyEqual(c2[i], second[i]), qPrintable(QString::number(i)));
    }
    // A single segment has no inner point, and its control points were already compared with known
    // values.
    if (n < 2)
        return;
    // The curve is smooth in slope and bend at every inner point, and
    // straightens out at both ends.
    for (int i = 0; i + 1 < n; ++i) {
        // Equal slope means that the control points on both sides of an inner point are mirror
        // images of each other. For the two-segment row, (2, 3) + (4, 3) = (6, 6), twice the point
        // (3, 3).
        QVERIFY(nearlyEqual(c2[i] + c1[i + 1], 2 * points[i + 1]));
        // Equal bend compares the second derivatives of neighbouring segments. The shared inner
        // point appears on both sides and cancels out. In the two-segment row both sides are (-3,
        // -4.5).
        QVERIFY(nearlyEqual(c1[i] - 2 * c2[i], c2[i + 1] - 2 * c1[i + 1]));
    }
    // Up to a constant factor this is the second derivative at the first point, and the next line
    // is the one at the last point. Both must be zero.
    QVERIFY(nearlyEqual(points[0] - 2 * c1[0] + c2[0], QPointF()));
    QVERIFY(nearlyEqual(c1[n - 1] - 2 * c2[n - 1] + points[n], QPointF()));
}

void TestReplayPlotBase::smoothPathSplitsAtInvalidPoints()
{
    WaveMainPlot plot;
    plot.setChannelSwitch(1001, true);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // One point has a NaN x and another an infinite y, so either coordinate and either kind of
    // invalid number must split the curve.
    const QVector<QPointF> points{{0, 0},    {40, 80},  {80, 40},        {nan, 3}, {120, 100},
                                  {160, 40}, {200, infinity}, {240, 40}, {280, 0}};
    QVector<QPointF> line;
    plot.getGraph(1001)->buildSmoothLine(points, line);

    // Two runs, split by one NaN point; (120,100) and (160,40) form a run of
    // two between the invalid points, (240,40) to (280,0) the last one.
    QVector<QVector<QPointF>> runs(1);
    // Each NaN in the result opens a new run. A NaN at the start or end, or two in a row, would
    // create an empty run and break the count of three.
    for (const QPointF &point : line) {
        if (std::isnan(point.x()) || std::isnan(point.y()))
            runs.append(QVector<QPointF>());
        else
            runs.last().append(point);
    }
    QCOMPARE(runs.size(), 3);
    const QVector<QVector<QPointF>> runPoints{{{0, 0}, {40, 80}, {80, 40}}, {{120, 100}, {160, 40}}, {{240, 40}, {280, 0}}};
    for (int r = 0; r < runs.size(); ++r) {
        const QVector<QPointF> &run = runs[r];
        const QVector<QPointF> &through = runPoints[r];
        QCOMPARE(run.first(), through.first());
        QCOMPARE(run.last(), through.last());
        QVector<QPointF> c1;
        QVector<QPointF> c2;
        QVector<double> scratch;
        // The control points are computed from this run's points alone, so a curve influenced by
        // points beyond a gap would not match.
        WaveGraph::bezierControlPoints(through.constData(), through.size(), c1, c2, scratch);
        // Every point lies on the run's spline, in order, and the spline's own
        // points are among them; the pieces are short enough that their
        // midpoints stay within half a pixel of the curve.
        int segment = 0;
        double lastT = 0;
        // The search continues from the segment and t of the previous match and never goes back,
        // so points that are on the curve but out of order fail.
        for (int i = 1; i < run.size(); ++i) {
            bool onCurve = false;
            for (int s = segment; s < through.size() - 1 && !onCurve; ++s) {
                for (int step = 0; step <= 1000 && !onCurve; ++step) {
                    const double t = step / 1000.0;
                    if (s == segment && t < lastT)
                        continue;
                    const double u = 1 - t;
                    const QPointF b = u * u * u * through[s] + 3 * u * u * t * c1[s] + 3 * u * t * t * c2[s]
                                      + t * t * t * through[s + 1];
                    // The longest segment here is about 90 pixels, so 1000 steps sample it roughly
                    // every 0.1 pixel, finely enough for a tolerance of 0.2.
                    if (QLineF(b, run[i]).length() < 0.2) {
                        onCurve = true;
                        segment = s;
                        lastT = t;
                    }
                }
            }
            QVERIFY2(onCurve, qPrintable(QStringLiteral("run %1 point %2").arg(r).arg(i)));
        }
        for (const QPointF &point : through)
            QVERIFY(run.contains(point));

        // A sampling of the whole run, 2001 positions per segment, stands in for the exact curve
        // when distances are measured.
        QVector<QPointF> dense;
        for (int s = 0; s < through.size() - 1; ++s) {
            for (int step = 0; step <= 2000; ++step) {
                const double t = step / 2000.0;
                const double u = 1 - t;
                dense << u * u * u * through[s] + 3 * u * u * t * c1[s] + 3 * u * t * t * c2[s]
                             + t * t * t * through[s + 1];
            }
        }
        for (int i = 1; i < run.size(); ++i) {
            // Both ends of a piece lie on the curve, so its midpoint is where a piece that is too
            // long would show its deviation.
            const QPointF middle = (run[i - 1] + run[i]) / 2;
            double nearest = std::numeric_limits<double>::max();
            for (const QPointF &b : dense)
                nearest = std::min(nearest, QLineF(b, middle).length());
            QVERIFY2(nearest < 0.5, qPrintable(QStringLiteral("run %1 piece %2: %3 px").arg(r).arg(i).arg(nearest)));
        }
    }
}

void TestReplayPlotBase::mouseMovesNoAxis()
{
    WaveMainPlot plot;
    plot.resize(800, 400);
    plot.setChannelSwitch(1001, true);
    plot.setChannelVRange(1001, -10, 10);
    plot.setXAxisRange(0, 20);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    // The snapshot is taken after the window is exposed, so range changes caused by showing the
    // plot are not blamed on the mouse.
    const QVector<QCPRange> before = allAxisRanges(plot);

    QTest::mousePress(&plot, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    for (int step = 1; step <= 10; ++step) {
        // Each move reports the left button as held, which is what makes it a drag. Ten steps of
        // (20, 10) lead from (300, 200) to (500, 300), where the button is released.
        QMouseEvent move(QEvent::MouseMove, QPointF(300 + 20 * step, 200 + 10 * step), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&plot, &move);
    }
    QTest::mouseRelease(&plot, Qt::LeftButton, Qt::NoModifier, QPoint(500, 300));
    // An angle delta of 120 is one notch of an ordinary mouse wheel.
    QWheelEvent wheel(QPointF(400, 200), plot.mapToGlobal(QPoint(400, 200)), QPoint(0, 120), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&plot, &wheel);
    // Lets queued work, such as a delayed replot, finish before the ranges are compared.
    QCoreApplication::processEvents();

    QCOMPARE(allAxisRanges(plot), before);
    // The press and release must not select anything either.
    QVERIFY(plot.selectedAxes().isEmpty() && plot.selectedGraphs().isEmpty());
}

// Creates the QApplication that the widgets need and runs the slots. The moc file has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestReplayPlotBase)
#include "tst_replayplotbase.moc"
