// The replay's wave plot: the frame history and the time interval each kept
// frame is drawn over, the channels set up from the first frame, and the
// curves, texts and labels a user sees, rendered offscreen.
#include "PixelProbe.h"
#include "RecordingPaintDevice.h"
#include "ReplayCatalogue.h"
#include "WaveGraph.h"
#include "WaveMainPlot.h"
#include "WavePlot.h"

#include <QtTest>

#include <cmath>

// The test table stores QCPRange values in its columns, which addColumn and QFETCH can only do for
// a declared metatype. The macro specialises a Qt template, so it has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(QCPRange)

namespace {

// Must stay at ten or below: frame f holds the values 10 f to 10 f + 3, and with more than ten
// points neighbouring frames would share values and no longer be told apart.
constexpr int PointsPerFrame = 4;
constexpr QSize RenderSize(800, 400);

// A channel's curve whose values name their frame: frame f, point i = 10 f + i.
QVector<QCPGraphData> numberedCurve(int frame, int points = PointsPerFrame)
{
    // The keys are all 0 on purpose. The plot has to work out the times itself, so any other key
    // found in a graph comes from its own spreading of the frames.
    QVector<QCPGraphData> curve;
    for (int i = 0; i < points; ++i)
        curve << QCPGraphData(0, frame * 10 + i);
    return curve;
}

// One element's voltage curve.
WaveCurveMap voltageFrame(int frame)
{
    // Element 1, slot 0 becomes channel 1001: the id is the element times 1000 plus the slot plus
    // 1, so slot 1 of element 2 would be 2002.
    WaveCurveMap map;
    map[1][0] = numberedCurve(frame);
    return map;
}

// One period of a sine starting at the phase.
QVector<QCPGraphData> sine(double peak, double phase, int points)
{
    QVector<QCPGraphData> curve;
    // The last point is one step short of the full period, so the starting value is not repeated
    // at the end.
    for (int i = 0; i < points; ++i)
        curve << QCPGraphData(0, peak * std::sin(2 * M_PI * i / points + phase));
    return curve;
}

struct Drawn
{
    QVector<double> keys;
    QVector<double> values;
};

// Copies what the graph holds at this moment. An unknown id gives empty lists, just like a graph
// without data, so a test that expects emptiness can't tell the two apart from this result alone.
Drawn drawnData(WavePlot &plot, ushort id)
{
    Drawn drawn;
    WaveGraph *graph = plot.plot->getGraph(id);
    if (!graph)
        return drawn;
    for (auto point = graph->data()->constBegin(); point != graph->data()->constEnd(); ++point) {
        drawn.keys << point->key;
        drawn.values << point->value;
    }
    return drawn;
}

// Builds the expected values of the kept frames, oldest first: {1, 2} gives 10, 11, 12, 13, 20,
// 21, 22, 23.
QVector<double> framesValues(std::initializer_list<int> frames)
{
    QVector<double> values;
    for (int frame : frames) {
        for (QCPGraphData point : numberedCurve(frame))
            values << point.value;
    }
    return values;
}

// The plot's transparent background laid on black, as the pixel probes expect.
QImage onBlack(const QPixmap &pixmap)
{
    QImage image(pixmap.size(), QImage::Format_RGB32);
    // A new QImage has undefined contents, so it must be filled before the partly transparent
    // pixmap is blended over it.
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, pixmap);
    return image;
}

int pixelsIn(const QImage &image, const QRect &area, const QColor &colour)
{
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the
    // inclusive bounds. The area has to lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += PixelProbe::carries(image.pixel(x, y), colour) ? 1 : 0;
    }
    return count;
}

// Divides by the count, not the count less one, so the upper end is never reached and frames can
// follow each other without a shared time. Twenty keys over 0 to 100 are 0, 5, ... 95. A count of
// 0 skips the loop and with it the division.
QVector<double> spread(double lower, double upper, int count)
{
    QVector<double> keys;
    for (int k = 0; k < count; ++k)
        keys << lower + k * (upper - lower) / count;
    return keys;
}

} // namespace

// Each test builds its own WavePlot and drives it as a replay would: ranges first, then for each
// frame addCurves, which leaves the frame in newCurves, and updateWave, which draws it together
// with the kept history. Checks are made on the graphs' data, on the plot's own state, or on a
// rendered picture.
class TestReplayWavePlot : public QObject
{
    Q_OBJECT

private slots:
    void keptFramesAndTheirInterval_data();
    void keptFramesAndTheirInterval();
    void narrowerTimeSpanDrawsTheNewestFrameAtTheRightEnd();
    void firstFrameAfterAClearSetsTheChannelsUp();
    void elementNumberShowsTheLastChannelUnderIt();
    void clearAndResetForgetFramesAndRanges();
    void curvesTextsAndLabelsAreWhereTheValuesPutThem();
    void aFrameOfManyChannelsIsOneRedraw();
};

void TestReplayWavePlot::keptFramesAndTheirInterval_data()
{
    // The axis is the visible time span and frameSpan the time one frame covers; their ratio
    // decides how many frames are kept. The interval is where the kept points together are
    // expected to lie.
    QTest::addColumn<QCPRange>("axis");
    QTest::addColumn<QCPRange>("frameSpan");
    QTest::addColumn<bool>("spanSet");
    QTest::addColumn<qint64>("rawStart");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<QCPRange>("interval");

    // 100 / 20 leaves room for five frames, so of frames 0 to 5 the oldest drops out. The 20
    // values lie 5 ms apart.
    QTest::newRow("five frames of 20 ms on 100 ms") << QCPRange(0, 100) << QCPRange(0, 20) << true << qint64(-1) << 6
                                                     << framesValues({1, 2, 3, 4, 5}) << QCPRange(0, 100);
    // Two frames cover 40 ms and the newest ends at the axis end, so they start at 100 - 40 = 60.
    QTest::newRow("two frames so far end at the right")
        << QCPRange(0, 100) << QCPRange(0, 20) << true << qint64(-1) << 2 << framesValues({0, 1}) << QCPRange(60, 100);
    // At least one frame is kept even when it doesn't fit. It is spread over its own 50 ms, 12.5
    // ms a point, and not squeezed into the 25 ms axis.
    QTest::newRow("a frame wider than the axis alone")
        << QCPRange(0, 25) << QCPRange(0, 50) << true << qint64(-1) << 3 << framesValues({2}) << QCPRange(0, 50);
    QTest::newRow("axis equal to the frame span") << QCPRange(0, 20) << QCPRange(0, 20) << true << qint64(-1) << 3
                                                  << framesValues({2}) << QCPRange(0, 20);
    // The empty interval is never used in a calculation, because spread is asked for no keys.
    QTest::newRow("no frame span yet draws nothing")
        << QCPRange(0, 100) << QCPRange(0, 0) << false << qint64(-1) << 3 << QVector<double>() << QCPRange();
    // All four frames are kept, but their 16 values are expected over 0 to 50, 3.125 ms apart,
    // where without a start frame they would fill the 100 ms.
    QTest::newRow("raw frames shifted by the start frame")
        << QCPRange(0, 100) << QCPRange(0, 25) << true << qint64(2) << 4 << framesValues({0, 1, 2, 3})
        << QCPRange(0, 50);
}

void TestReplayWavePlot::keptFramesAndTheirInterval()
{
    QFETCH(QCPRange, axis);
    QFETCH(QCPRange, frameSpan);
    QFETCH(bool, spanSet);
    QFETCH(qint64, rawStart);
    QFETCH(int, frames);
    QFETCH(QVector<double>, values);
    QFETCH(QCPRange, interval);

    WavePlot plot;
    // A negative start stands for a replay without raw frames and passes -1 for both ends; the raw
    // row passes 2 and 12.
    plot.setRawRange(rawStart, rawStart < 0 ? -1 : rawStart + 10);
    if (spanSet)
        plot.setTimeRange(frameSpan.lower, frameSpan.upper, true, QStringLiteral("ms"));
    // The flag picks the range: true for the span of a frame, false for the axis. The axis comes
    // last because a frame span set alone also gives the plot its axis, as the rendering test
    // relies on.
    plot.setTimeRange(axis.lower, axis.upper, false, QStringLiteral("ms"));
    for (int frame = 0; frame < frames; ++frame) {
        plot.addCurves(voltageFrame(frame), -1);
        // Called after every frame, since addCurves replaces the curves waiting in newCurves and a
        // frame not yet taken over would be missing from the history.
        plot.updateWave(false);
    }

    const Drawn drawn = drawnData(plot, 1001);
    QCOMPARE(drawn.values, values);
    QCOMPARE(drawn.keys, spread(interval.lower, interval.upper, values.size()));
}

void TestReplayWavePlot::narrowerTimeSpanDrawsTheNewestFrameAtTheRightEnd()
{
    WavePlot plot;
    plot.setTimeRange(0, 20, true, QStringLiteral("ms"));
    plot.setTimeRange(0, 200, false, QStringLiteral("ms"));
    for (int frame = 0; frame < 12; ++frame) {
        plot.addCurves(voltageFrame(frame), -1);
        plot.updateWave(false);
    }
    // 200 / 20 = 10, so of the twelve frames 2 to 11 remain.
    QCOMPARE(plot.history.value(1001).size(), size_t(10));

    // Three divisions' worth: the redraw keeps all ten, the older ones left
    // of the axis.
    plot.setTimeRange(0, 60, false, QStringLiteral("ms"));
    plot.updateWave();
    QCOMPARE(plot.history.value(1001).size(), size_t(10));
    Drawn drawn = drawnData(plot, 1001);
    QCOMPARE(drawn.values, framesValues({2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // Ten frames of 20 ms still end at the right end of the axis, so the oldest starts at 60 - 200
    // = -140.
    QCOMPARE(drawn.keys.first(), -140.0);

    plot.addCurves(voltageFrame(12), -1);
    plot.updateWave(false);
    // Only the arrival of a new frame trims the history to the narrower axis: 60 / 20 = 3 frames,
    // 10 to 12.
    QCOMPARE(plot.history.value(1001).size(), size_t(3));
    drawn = drawnData(plot, 1001);
    QCOMPARE(drawn.values, framesValues({10, 11, 12}));
    QCOMPARE(drawn.keys, spread(0, 60, 3 * PointsPerFrame));
}

void TestReplayWavePlot::firstFrameAfterAClearSetsTheChannelsUp()
{
    WavePlot plot;
    // Set before any graph exists, so the plot has to remember the ranges until the first frame.
    // Channel 1002 is left out to show the default of -5 to 5.
    plot.setChannelRange(1001, QCPRange(-690, 690));
    plot.setChannelRange(2002, QCPRange(-15, 15));
    WaveCurveMap map;
    map[1][0] = numberedCurve(0);
    map[1][1] = numberedCurve(0);
    // An empty curve creates no channel: 2001 must be missing from the graphs and from the new
    // curves.
    map[2][0] = QVector<QCPGraphData>();
    map[2][1] = numberedCurve(0);
    plot.addCurves(map, -1);

    QCOMPARE(plot.plot->channelGraphs.keys(), (QList<ushort>{1001, 1002, 2002}));
    QCOMPARE(plot.newCurves.keys(), (QList<ushort>{1001, 1002, 2002}));
    // Colours are handed out in the order the channels are set up, not by their id. As 2001 is
    // skipped, 2002 takes the third colour.
    const struct
    {
        ushort id;
        const char *name;
        const char *unit;
        int colour;
        QCPRange range;
    } expected[] = {
        {1001, "U1", "V", 0, QCPRange(-690, 690)},
        {1002, "I1", "A", 1, QCPRange(-5, 5)},
        {2002, "I2", "A", 2, QCPRange(-15, 15)},
    };
    for (const auto &channel : expected) {
        WaveGraph *graph = plot.plot->getGraph(channel.id);
        QCOMPARE(graph->name(), QString::fromLatin1(channel.name));
        QCOMPARE(graph->labelText->text(), QString::fromLatin1(channel.name));
        QCOMPARE(graph->unit, QString::fromLatin1(channel.unit));
        // QColor::rgb() fills in an opaque alpha, which the mask removes before comparing with the
        // table's plain colour.
        QCOMPARE(graph->pen().color().rgb() & RGB_MASK, traceColorTable.at(channel.colour));
        QCOMPARE(graph->valueAxis()->range(), channel.range);
        QVERIFY(graph->visible());
    }

    // Later frames only replace the curves.
    plot.plot->setGroupColor(1001, 0x123456);
    plot.addCurves(voltageFrame(1), -1);
    // The new frame replaces the whole map, so 1002 and 2002 from the frame before don't linger.
    QCOMPARE(plot.newCurves.keys(), (QList<ushort>{1001}));
    QCOMPARE(plot.plot->getGraph(1001)->pen().color(), QColor(0x12, 0x34, 0x56));
    plot.addCurves(WaveCurveMap(), -1);
    QVERIFY(plot.newCurves.isEmpty());
}

void TestReplayWavePlot::elementNumberShowsTheLastChannelUnderIt()
{
    WavePlot plot;
    WaveCurveMap map;
    map[7][0] = numberedCurve(0);
    map[7][1] = numberedCurve(1);
    // An element number of 0 or more overrides the map's key and counts from zero: 2 gives
    // channels 3001 and 3002 named U3 and I3, whatever the key 7 says. The other tests pass -1 to
    // keep the keys.
    plot.addCurves(map, 2);
    QCOMPARE(plot.newCurves.keys(), (QList<ushort>{3001, 3002}));
    QCOMPARE(plot.plot->getGraph(3001)->name(), QStringLiteral("U3"));
    QCOMPARE(plot.plot->getGraph(3002)->name(), QStringLiteral("I3"));
}

void TestReplayWavePlot::clearAndResetForgetFramesAndRanges()
{
    WavePlot plot;
    plot.setChannelRange(1001, QCPRange(-10, 10));
    plot.setTimeRange(0, 20, true, QStringLiteral("ms"));
    plot.addCurves(voltageFrame(0), -1);
    plot.updateWave(false);
    QVERIFY(!drawnData(plot, 1001).values.isEmpty());

    plot.clearCurves();
    QVERIFY(plot.history.isEmpty() && plot.newCurves.isEmpty() && plot.needsSetup);
    QVERIFY(!plot.plot->getGraph(1001)->visible());
    QVERIFY(drawnData(plot, 1001).values.isEmpty());
    // The next frame sets the channel up again, with its range.
    plot.plot->setChannelVRange(1001, -1, 1);
    plot.addCurves(voltageFrame(1), -1);
    QVERIFY(plot.plot->getGraph(1001)->visible());
    QCOMPARE(plot.plot->getGraph(1001)->valueAxis()->range(), QCPRange(-10, 10));

    plot.resetPlot();
    QVERIFY(plot.channelRanges.isEmpty());
    QCOMPARE(plot.axisRange, QCPRange(0, 1));
    // The reset puts only the axis back to 0 to 1; the frame span survives, and so does the unit
    // in the label.
    QCOMPARE(plot.recordRange, QCPRange(0, 20));
    QCOMPARE(plot.plot->timeAxis->range(), QCPRange(0, 1));
    QCOMPARE(plot.plot->rightRangeLabel->text(), QStringLiteral("1ms"));
}

void TestReplayWavePlot::curvesTextsAndLabelsAreWhereTheValuesPutThem()
{
    constexpr int Points = 400;
    WavePlot plot;
    plot.resize(RenderSize);
    // Both peaks are a third of their range, 230 of 690 and 5 of 15, so the curves have equal
    // height on screen.
    plot.setChannelRange(1001, QCPRange(-690, 690));
    plot.setChannelRange(1002, QCPRange(-15, 15));
    plot.setTimeRange(0, 20, true, QStringLiteral("ms"));
    WaveCurveMap map;
    // The current lags a quarter period, so that the two curves part.
    map[1][0] = sine(230, 0, Points);
    map[1][1] = sine(5, -M_PI / 2, Points);
    // The current's newest sample lies far above its range.
    map[1][1].last().value = 40;
    plot.addCurves(map, -1);
    plot.updateWave(false);
    plot.plot->resize(RenderSize);

    const QImage image = onBlack(plot.plot->toPixmap(RenderSize.width(), RenderSize.height()));
    const QRect area = plot.plot->axisRect(0)->rect();
    const QColor voltage(traceColorTable.at(0));
    const QColor current(traceColorTable.at(1));
    QCOMPARE(voltage, QColor(0xFF, 0xED, 0x00));
    QCOMPARE(current, QColor(0x00, 0xFF, 0x2F));
    const auto columnOf = [&](double ms) { return area.left() + ms / 20.0 * area.width(); };
    // The limit maps to the top row and its negative to the bottom. For 230 V in 690 that is (690
    // - 230) / 1380, a third of the way down; 0 is at mid-height.
    const auto rowOf = [&](double value, double limit) {
        return int(std::lround(area.top() + (limit - value) / (2 * limit) * area.height()));
    };
    // Where a curve crosses the dotted graticule its pixels mix with the grey.
    const auto nearGraticule = [&](double column, int row) {
        for (int division = 0; division <= 10; ++division) {
            if (std::abs(column - (area.left() + area.width() * division / 10.0)) < 3
                || std::abs(row - (area.top() + area.height() * division / 10.0)) < 3)
                return true;
        }
        return false;
    };
    int probed = 0;
    // Leaves out the samples at both ends, among them the raised last current value, which would
    // pull the line away from the sine.
    for (int i = 5; i < Points - 5; i += 7) {
        const double ms = 20.0 * i / Points;
        const double phase = 2 * M_PI * i / Points;
        if (nearGraticule(columnOf(ms), rowOf(230 * std::sin(phase), 690))
            || nearGraticule(columnOf(ms), rowOf(5 * std::sin(phase - M_PI / 2), 15)))
            continue;
        ++probed;
        QVERIFY2(PixelProbe::colourNear(image, columnOf(ms), rowOf(230 * std::sin(phase), 690), voltage),
                 qPrintable(QStringLiteral("voltage at %1 ms").arg(ms)));
        QVERIFY2(PixelProbe::colourNear(image, columnOf(ms), rowOf(5 * std::sin(phase - M_PI / 2), 15), current),
                 qPrintable(QStringLiteral("current at %1 ms").arg(ms)));
    }
    // Guards against the graticule test skipping nearly everything: 56 samples are tried, and
    // without this check the loop could pass with none probed.
    QVERIFY(probed > 20);
    // Nothing of the voltage beyond its peak of a third of the range (below
    // the legend's two lines at the top).
    QCOMPARE(pixelsIn(image, QRect(QPoint(area.left() + 2, area.top() + 40), QPoint(area.right() - 2, rowOf(260, 690))),
                      voltage),
             0);

    // Rendered a second time onto a device that records the texts with their positions, so wording
    // can be checked without reading pixels.
    RecordingPaintDevice device(RenderSize);
    QCPPainter painter(&device);
    plot.plot->toPainter(&painter, RenderSize.width(), RenderSize.height());
    painter.end();
    const QStringList texts = device.textList();
    // The range is split into ten divisions: 1380 / 10 = 138 V and 30 / 10 = 3 A.
    for (const char *text : {"0ms", "20ms", "690.0000V", "-690.0000V", "138.0000V/div", "15.0000A", "-15.0000A",
                             "3.0000A/div"})
        QVERIFY2(texts.contains(QString::fromLatin1(text)), text);
    // A channel's name is also drawn in the legend, so only a text to the right of the axis
    // rectangle counts as its label. Returns null when there is none.
    const auto labelOf = [&](const QString &name) -> const RecordingPaintDevice::DrawnText * {
        for (const RecordingPaintDevice::DrawnText &drawn : device.texts()) {
            if (drawn.text == name && drawn.position.x() > area.right())
                return &drawn;
        }
        return nullptr;
    };
    const RecordingPaintDevice::DrawnText *voltageLabel = labelOf(QStringLiteral("U1"));
    const RecordingPaintDevice::DrawnText *currentLabel = labelOf(QStringLiteral("I1"));
    QVERIFY(voltageLabel && currentLabel);
    QCOMPARE(voltageLabel->color, QColor(Qt::black));
    // The voltage ends near zero: its label sits at mid-height; the current's
    // label is held at the top of the range.
    QVERIFY(std::abs(voltageLabel->box.center().y() - rowOf(0, 690)) < 4);
    QVERIFY(std::abs(currentLabel->box.center().y() - area.top()) < 4);
    QVERIFY(texts.contains(QStringLiteral("U1")) && texts.count(QStringLiteral("U1")) == 2);

    // Switching on another channel empties the first one's curve.
    plot.plot->setChannelSwitch(2001, true);
    QVERIFY(plot.plot->getGraph(1001)->data()->isEmpty());
    const QImage cleared = onBlack(plot.plot->toPixmap(RenderSize.width(), RenderSize.height()));
    const QRect curveArea = area.adjusted(2, 40, -2, -40);
    // The first picture must show plenty of the colour in the same area, otherwise finding none
    // after the switch would prove nothing.
    QVERIFY(pixelsIn(image, curveArea, voltage) > 300);
    QCOMPARE(pixelsIn(cleared, curveArea, voltage), 0);
}

void TestReplayWavePlot::aFrameOfManyChannelsIsOneRedraw()
{
    WavePlot plot;
    plot.setTimeRange(0, 20, true, QStringLiteral("ms"));
    WaveCurveMap map;
    for (int element = 1; element <= 8; ++element) {
        map[element][0] = numberedCurve(element);
        map[element][1] = numberedCurve(element);
    }
    // Connected before the first frame, so that every replot of the channel setup is counted, not
    // just the last one.
    QSignalSpy replots(plot.plot, &QCustomPlot::afterReplot);
    plot.addCurves(map, -1);
    // Setting up 16 channels changes names, colours and ranges, yet all of it has to end in one
    // redraw; the drawing of the curves adds one more.
    QCOMPARE(replots.count(), 1);
    plot.updateWave(false);
    QCOMPARE(replots.count(), 2);
    QCOMPARE(plot.plot->channelGraphs.size(), 16);
    for (WaveGraph *graph : qAsConst(plot.plot->channelGraphs))
        QCOMPARE(graph->data()->size(), PointsPerFrame);

    // A single slot outside a frame still redraws at once.
    plot.plot->setChannelName(1001, QStringLiteral("U9"));
    QCOMPARE(replots.count(), 3);
}

QTEST_MAIN(TestReplayWavePlot)
#include "tst_replaywaveplot.moc"
