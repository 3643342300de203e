// The X-Y plotter and window fed with sets through the X-Y data manager: where
// the points land (and where none may), the axis labels' texts and places,
// the readout strip and the settings page a right click opens.
#include "GXYViewDataManager.h"
#include "GcfgDataWave.h"
#include "MarkingTranslator.h"
#include "PixelProbe.h"
#include "ProgramLook.h"
#include "RecordingPaintDevice.h"
#include "SimulatedXy.h"
#include "TestSupport.h"
#include "WinXYDataViewWidget.h"
#include "WinXYSetting.h"
#include "WinXYViewPlotter.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using Xy = GXYViewDataManager;
using Sim = SimulatedXy;
using Points = QVector<QPoint>;
using Samples = QVector<float>;

// Stands in the rows below for a sample without a value. Every comparison with NaN is false, so a
// range test lets it through or stops it depending on how the test is phrased; the rows pin that
// no point comes of it.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
// Y1 is drawn in yellow and Y2 in red, so counting exact matches of one colour counts the pixels
// of one series. Both values carry full alpha, as do the pixels of the RGB32 images they are
// compared with.
const QRgb Yellow = QColor(Qt::yellow).rgb();
const QRgb Red = QColor(Qt::red).rgb();
// 10000 h 59 min 59 s and 72 h, in milliseconds.
constexpr double LongestTimeMs = 36003599000.0;
// A Y axis has six steps, and a sixth of 72 h is exactly 12 h, which gives the label 12:00:00
// looked for below.
constexpr double ThreeDaysMs = 259200000.0;

// The upper limit is derived from the lower one and the span: span 200 from -100 gives the axis
// -100 to 100, and span 0 makes both limits equal. `present` is the value the readout strip shows;
// it is independent of the samples that are plotted.
Sim::Series floatSeries(const Samples &samples, double span, double lower = 0.0, double present = 1.0)
{
    Sim::Series series;
    series.samples = samples;
    series.lower = lower;
    series.upper = lower + span;
    series.span = span;
    series.present = present;
    return series;
}

// A time axis starts at 0, so its upper limit in milliseconds is also its span. Only the flag set
// here tells it from a plain number axis.
Sim::Series timeSeries(const Samples &samples, double upperMs)
{
    Sim::Series series = floatSeries(samples, upperMs);
    series.timeScale = true;
    return series;
}

// The square a 5-pixel point centred on `centre` covers, a pixel either way.
QRect pointArea(const QPoint &centre)
{
    // For a point centred on (200, 150) this is x 197 to 203 and y 147 to 153. The point itself
    // takes x 198 to 202 and y 148 to 152, so one drawn a pixel off still has its 25 pixels
    // inside, while one two pixels off loses some.
    return QRect(centre - QPoint(3, 3), QSize(7, 7));
}

} // namespace

// One manager serves the whole run, and init() puts its items back before every test and every
// data row. The plotters and windows are made anew in each test and are not handed the manager: a
// test changes the manager, delivers a set, then draws and looks at the result.
class XyPlotTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void pointsLandWhereTheSamplesPutThem_data();
    void pointsLandWhereTheSamplesPutThem();
    void axisLabelsNameTheirValues();
    void emptyXSeriesShowsDashesAndTheYValuesStay();
    void splitsOnlyLongHourCounts_data();
    void splitsOnlyLongHourCounts();
    void readoutFollowsTheManager();
    void rightClickRefreshesAndShowsThePage();

private:
    void deliver(const QVector<Sim::Series> &series, const QMap<int, QPair<double, double>> &limits = {});
    QImage render(QWidget &widget) const;

    // Made first and released last, as the manager and the formatter work inside this environment.
    std::unique_ptr<TestEnvironment> m_env;
    // Formats the axis values.
    std::unique_ptr<GcfgDataWave> m_wave;
    // Holds the last delivered set from one test to the next; init() does not empty it.
    std::unique_ptr<Xy> m_xy;
};

void XyPlotTest::initTestCase()
{
    // The environment and the live analyzer come first, then the configuration, and only then the
    // objects that work from it.
    m_env = std::make_unique<TestEnvironment>();
    TestEnvironment::bindLiveAnalyzer();
    // Element 1 fitted: the items on channel 0 have values.
    static CONFIG_TABLE_TYPE table = {};
    // Bits 0 to 7 stand for elements 1 to 8, so 0xFF fits them all. The table is static because
    // the analyzer is handed its address, which then stays valid after this method returns.
    table.header.elementMask = 0xFF;
    GPowerAnalyzer::instance()->applyConfig(&table);
    m_wave = std::make_unique<GcfgDataWave>();
    m_xy = std::make_unique<Xy>();
    m_xy->cfgDataInit();
}

// Releases in the reverse order of creation, so that nothing outlives what it was built on. Left
// to the members' own order, the result would be the same, but only as long as nobody reorders
// them.
void XyPlotTest::cleanupTestCase()
{
    m_xy.reset();
    m_wave.reset();
    m_env.reset();
}

// Runs before each data row too. It undoes what the tests change: the manual X scale, the time
// functions on Y1 and Y2, λ on X and the Y2 switch. A test that changes another setting of the
// manager has to add it here.
void XyPlotTest::init()
{
    m_xy->setItemFunction(Xy::ItemX, GpckDataBasicItem::ItemUrms);
    m_xy->setItemFunction(Xy::ItemY1, GpckDataBasicItem::ItemIrms);
    m_xy->setItemFunction(Xy::ItemY2, GpckDataBasicItem::ItemP);
    for (quint8 item = 0; item < Xy::ItemCount; ++item)
        m_xy->setScaleMode(item, Xy::ScaleAuto);
    m_xy->setY2ItemState(true);
}

// Turns the series into the instrument's packets and feeds them to the manager directly, with no
// socket or event loop, so the set is in when this returns. The series stand in the order X, Y1,
// Y2; `limits` is keyed by item and is needed only for items on a manual scale.
void XyPlotTest::deliver(const QVector<Sim::Series> &series, const QMap<int, QPair<double, double>> &limits)
{
    Sim::Setup setup;
    setup.series = series;
    setup.limits = limits;
    for (QByteArray &packet : Sim::setPackets(setup, 0, 0, false))
        m_xy->onUpdateXY(reinterpret_cast<PACKET_DATA_S *>(packet.data()));
}

// grab() paints the widget at once, even one that was never shown. The conversion gives every
// image the same format, so that pixels compare exactly with the colour constants.
QImage XyPlotTest::render(QWidget &widget) const
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void XyPlotTest::pointsLandWhereTheSamplesPutThem_data()
{
    // The three sample lists are read by index: the n-th X goes with the n-th Y1 and the n-th Y2.
    // A sample lands at x = 90 + X / span * 220 and y = 250 - Y / 200 * 200, so X 50 with Y1 50
    // gives (200, 200).
    QTest::addColumn<Samples>("xs");
    QTest::addColumn<Samples>("y1s");
    QTest::addColumn<Samples>("y2s");
    QTest::addColumn<double>("xSpan");
    QTest::addColumn<bool>("y2On");
    QTest::addColumn<bool>("manualEqualX");
    // The last two columns hold the centres of the points that must appear. A point hidden under
    // another is left out, since its colour cannot be seen.
    QTest::addColumn<Points>("yellow");
    QTest::addColumn<Points>("red");

    // 400 x 300: left 90, baseline 250, plot 220 x 200; X span 100, Y spans 200.
    QTest::newRow("one index, Y1 over Y2") << Samples{50} << Samples{50} << Samples{100} << 100.0 << true << false
                                           << Points{{200, 200}} << Points{{200, 150}};
    // Both series land on (200, 150). The red list is empty because the yellow square must cover
    // all 25 red pixels.
    QTest::newRow("same spot: Y1 on top") << Samples{50} << Samples{100} << Samples{100} << 100.0 << true << false
                                          << Points{{200, 150}} << Points{};
    // The first two Y pairs are in range, so only the X value can keep them off the plot. At the
    // third index X 80 gives x = 90 + 176 = 266; Y1 is NaN and drops out alone, while Y2 20 still
    // lands at y 230.
    QTest::newRow("negative or NaN X draws nothing")
        << Samples{-10, NaN, 80} << Samples{120, 160, NaN} << Samples{120, 160, 20} << 100.0 << true << false
        << Points{} << Points{{266, 230}};
    // Index 0 has a good X but Y1 above 200 and Y2 below 0; index 1 has X beyond 100. Index 2 sits
    // on the limits themselves, which count as inside: X 100 gives x 310, Y1 0 gives y 250 and Y2
    // 200 gives y 50.
    QTest::newRow("outside the band is skipped, not clipped")
        << Samples{10, 120, 100} << Samples{250, 10, 0} << Samples{-5, 10, 200} << 100.0 << true << false
        << Points{{310, 250}} << Points{{310, 50}};
    // The Y2 samples are still delivered here, so their absence from the image comes from the
    // switch and not from missing data.
    QTest::newRow("Y2 off") << Samples{50, 80} << Samples{50, 20} << Samples{100, 20} << 100.0 << false << false
                            << Points{{200, 200}, {266, 230}} << Points{};
    // The second X sample is 0, equal to both limits, so even the quotient 0 / 0 must not yield a
    // point.
    QTest::newRow("span 0 draws nothing") << Samples{50, 0} << Samples{50, 50} << Samples{100, 100} << 0.0 << true
                                          << false << Points{} << Points{};
    // The manual limits are 0 and 0. With a span of 1 in place of 0, X 0.5 lands at 90 + 0.5 * 220
    // = 200; the delivered span of 100 would have put it at 91.
    QTest::newRow("equal manual limits give span 1")
        << Samples{0.5f} << Samples{50} << Samples{100} << 100.0 << true << true << Points{{200, 200}}
        << Points{{200, 150}};
}

void XyPlotTest::pointsLandWhereTheSamplesPutThem()
{
    QFETCH(Samples, xs);
    QFETCH(Samples, y1s);
    QFETCH(Samples, y2s);
    QFETCH(double, xSpan);
    QFETCH(bool, y2On);
    QFETCH(bool, manualEqualX);
    QFETCH(Points, yellow);
    QFETCH(Points, red);

    // The switch and the scale mode are set before the set is delivered, so that the manager takes
    // the set in under them.
    m_xy->setY2ItemState(y2On);
    QMap<int, QPair<double, double>> limits;
    if (manualEqualX) {
        m_xy->setScaleMode(Xy::ItemX, Xy::ScaleManual);
        limits.insert(Xy::ItemX, qMakePair(0.0, 0.0));
    }
    deliver({floatSeries(xs, xSpan), floatSeries(y1s, 200), floatSeries(y2s, 200)}, limits);

    WinXYViewPlotter plotter;
    plotter.resize(400, 300);
    const QImage image = render(plotter);
    // Every expected centre is worked out from these four numbers. Checking them first makes a
    // changed layout fail here, and not as a row of misplaced points.
    QCOMPARE(plotter.plotLeft(), 90);
    QCOMPARE(plotter.plotBaseline(), 250);
    QCOMPARE(plotter.plotAreaWidth(), 220);
    QCOMPARE(plotter.plotAreaHeight(), 200);

    // The points' pixels inside the plot and its edge, no more: nothing stray.
    const QRect plotEdge(QPoint(88, 48), QPoint(312, 252));
    // The rectangle is the plot, x 90 to 310 and y 50 to 250, widened by the two pixels that a
    // point on its edge sticks out. The red axis line at x 316 stays outside. The product holds
    // only while the listed points of a colour do not overlap.
    QCOMPARE(PixelProbe::pixelsExactly(image, Yellow, plotEdge), 25 * yellow.size());
    QCOMPARE(PixelProbe::pixelsExactly(image, Red, plotEdge), 25 * red.size());
    // The totals alone would also fit if a point stood in the wrong place, so each centre is
    // checked by itself.
    for (const QPoint &centre : yellow)
        QVERIFY2(PixelProbe::pixelsExactly(image, Yellow, pointArea(centre)) == 25, qPrintable(QStringLiteral("yellow at %1,%2").arg(centre.x()).arg(centre.y())));
    for (const QPoint &centre : red)
        QVERIFY2(PixelProbe::pixelsExactly(image, Red, pointArea(centre)) == 25, qPrintable(QStringLiteral("red at %1,%2").arg(centre.x()).arg(centre.y())));
    // Y2 off: no red at all, neither its axis line at x = 316 nor its labels.
    if (!y2On)
        QCOMPARE(PixelProbe::pixelsExactly(image, Red, image.rect()), 0);
    else
        QCOMPARE(image.pixel(316, 150), Red);
}

void XyPlotTest::axisLabelsNameTheirValues()
{
    // The three axes get different ranges, Y1 even one that starts below zero, so that a label
    // taken from the wrong item shows up in its text.
    deliver({floatSeries({50}, 100), floatSeries({50}, 200, -100), floatSeries({50}, 60)});
    WinXYViewPlotter plotter;
    plotter.resize(400, 300);
    RecordingPaintDevice device(plotter.size());
    device.record(&plotter);

    // Only words the failure message. The verdict falls in the loop below, which looks at every
    // drawing of a text.
    const auto labelAt = [&device](const QString &text, const QPoint &at, const QColor &colour) {
        const RecordingPaintDevice::DrawnText *drawn = device.find(text);
        if (!drawn)
            return QStringLiteral("%1 not drawn among %2").arg(text, device.textList().join(QLatin1Char('|')));
        if (drawn->position.toPoint() != at || drawn->color != colour)
            return QStringLiteral("%1 at %2,%3").arg(text).arg(drawn->position.x()).arg(drawn->position.y());
        return QString();
    };
    // A label is right only if text, place and colour all agree. X labels stand 220 / 10 = 22
    // pixels apart from 85 on, with the last moved to 313. On the Y axes label n, from 1 to 6,
    // stands at 250 - (n - 0.15) * 200 / 6 with the fraction cut off: 221 for 1, 88 for 5, 55 for
    // 6. The lowest stands at 247.
    struct Label
    {
        QString text;
        QPoint at;
        QColor colour;
    };
    // X 0 to 100 (white), Y1 -100 to 100 (yellow), Y2 0 to 60 (red): first, in-between and last,
    // four digits with a place kept for the unit prefix.
    const Label labels[] = {
        {QStringLiteral("0.000"), {85, 275}, Qt::white},
        {QStringLiteral("10.00 "), {107, 275}, Qt::white},
        {QStringLiteral("50.00 "), {195, 275}, Qt::white},
        {QStringLiteral("100.0 "), {313, 275}, Qt::white},
        {QStringLiteral("X"), {200, 290}, Qt::white},
        {QStringLiteral("-100.0 "), {25, 247}, Qt::yellow},
        {QStringLiteral("-66.67 "), {25, 221}, Qt::yellow},
        {QStringLiteral("66.67 "), {25, 88}, Qt::yellow},
        {QStringLiteral("Y1"), {35, 140}, Qt::yellow},
        {QStringLiteral("10.00 "), {318, 221}, Qt::red},
        {QStringLiteral("60.00 "), {318, 55}, Qt::red},
        {QStringLiteral("Y2"), {350, 140}, Qt::red},
    };
    // A text can be drawn more than once: "10.00 " is both the second X label and the second Y2
    // label. One drawing with the right place and colour is enough.
    for (const Label &label : labels) {
        const QVector<RecordingPaintDevice::DrawnText> drawn = device.textsContaining(label.text);
        bool found = false;
        for (const RecordingPaintDevice::DrawnText &text : drawn)
            found = found || (text.text == label.text && text.position.toPoint() == label.at && text.color == label.colour);
        QVERIFY2(found, qPrintable(labelAt(label.text, label.at, label.colour)));
    }
    // Eleven X labels and the title, then seven labels and a title for each Y axis: 28 texts. This
    // catches extra texts, which the loop cannot see.
    QCOMPARE(device.textList().size(), 11 + 1 + 2 * (7 + 1));
}

void XyPlotTest::emptyXSeriesShowsDashesAndTheYValuesStay()
{
    deliver({floatSeries({}, 100), floatSeries({50}, 200), floatSeries({50}, 200)});
    WinXYViewPlotter plotter;
    plotter.resize(400, 300);
    RecordingPaintDevice device(plotter.size());
    device.record(&plotter);

    const QVector<RecordingPaintDevice::DrawnText> dashes = device.textsContaining(QStringLiteral("------"));
    QCOMPARE(dashes.size(), 11);
    // The dashes must keep the places the numbers would have, and they must be drawn from left to
    // right, as they are compared by index.
    const int xs[] = {85, 107, 129, 151, 173, 195, 217, 239, 261, 283, 313};
    for (int label = 0; label < 11; ++label) {
        QCOMPARE(dashes.at(label).position.toPoint(), QPoint(xs[label], 275));
        QCOMPARE(dashes.at(label).color, QColor(Qt::white));
    }
    // The X axis now shows dashes only, so "200.0 " and "0.000" can only come from the Y axes.
    QVERIFY(device.find(QStringLiteral("X")));
    QVERIFY(device.find(QStringLiteral("200.0 ")));
    QVERIFY(device.find(QStringLiteral("0.000")));
    // No X sample: no point either.
    QCOMPARE(PixelProbe::pixelsExactly(render(plotter), Yellow, QRect(88, 48, 225, 205)), 0);
}

// The head takes the hours and the tail begins with the colon, so the two joined give the text
// again.
void XyPlotTest::splitsOnlyLongHourCounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("splits");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("tail");
    QTest::newRow("five-digit hours") << "10000:59:59" << true << "10000" << ":59:59";
    QTest::newRow("four-digit hours") << "1000:00:00" << true << "1000" << ":00:00";
    QTest::newRow("two-digit hours") << "12:00:00" << false << QString() << QString();
    QTest::newRow("no colon") << "------" << false << QString() << QString();
}

void XyPlotTest::splitsOnlyLongHourCounts()
{
    QFETCH(QString, text);
    QFETCH(bool, splits);
    QFETCH(QString, head);
    QFETCH(QString, tail);
    QString gotHead;
    QString gotTail;
    // Both outputs start empty, and the rows that do not split expect them empty afterwards: a
    // refusal must leave them without text.
    QCOMPARE(WinXYViewPlotter::splitTimeLabel(text, gotHead, gotTail), splits);
    QCOMPARE(gotHead, head);
    QCOMPARE(gotTail, tail);

    // Drawn: Y1 up to 10000:59:59 in two lines, Y2's 12:00:00 on one.
    m_xy->setItemFunction(Xy::ItemY1, Xy::TimeFunction);
    m_xy->setItemFunction(Xy::ItemY2, Xy::TimeFunction);
    // The limits are in milliseconds. The drawn part does not depend on the row and is repeated
    // with the same set for each.
    deliver({floatSeries({50}, 100), timeSeries({50}, LongestTimeMs), timeSeries({50}, ThreeDaysMs)});
    WinXYViewPlotter plotter;
    plotter.resize(400, 300);
    RecordingPaintDevice device(plotter.size());
    device.record(&plotter);
    const RecordingPaintDevice::DrawnText *hours = device.find(QStringLiteral("10000"));
    const RecordingPaintDevice::DrawnText *rest = device.find(QStringLiteral(":59:59"));
    QVERIFY2(hours && rest, qPrintable(device.textList().join(QLatin1Char('|'))));
    // This is the top label, the sixth step: 5.85 * 200 / 6 is 195, which puts the hours at y 55
    // and the rest ten pixels lower.
    QCOMPARE(hours->position.toPoint(), QPoint(25, int(250 - 5.85 * 200 / 6)));
    QCOMPARE(rest->position.toPoint(), hours->position.toPoint() + QPoint(0, 10));
    QVERIFY(!device.find(QStringLiteral("10000:59:59")));
    const RecordingPaintDevice::DrawnText *noon = device.find(QStringLiteral("12:00:00"));
    QVERIFY2(noon, qPrintable(device.textList().join(QLatin1Char('|'))));
    // First step of 72 h / 6 = 12 h, at the y of any first step, 221. Two-digit hours stay in one
    // piece.
    QCOMPARE(noon->position.toPoint(), QPoint(318, 221));
}

void XyPlotTest::readoutFollowsTheManager()
{
    // The manager may still hold the set of an earlier test, so an empty one is delivered first.
    // Without it the dashes expected below would depend on the order of the tests.
    deliver({floatSeries({}, 100, 0, 0), floatSeries({}, 200, 0, 0), floatSeries({}, 200, 0, 0)});
    WinXYDataViewWidget window;
    window.resize(1000, 600);
    // The cells get their texts while the window paints, so each change in this test is followed
    // by a grab() before the cells are read.
    window.grab();
    const QString rows[] = {QStringLiteral("X"), QStringLiteral("Y1"), QStringLiteral("Y2")};
    const QString labels[] = {QStringLiteral("Urms1"), QStringLiteral("Irms1"), QStringLiteral("P1")};
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(window.readoutCell(row, 0)->objectName(), QStringLiteral("LabelType"));
        for (int column = 0; column < 3; ++column) {
            QLineEdit *cell = window.readoutCell(row, column);
            QVERIFY(cell->isReadOnly() && !cell->isEnabled());
            QCOMPARE(cell->size(), QSize(233, 20));
            // The object names are the handles for the style sheet: the value cells of rows 1 to 3
            // are ValueType1 to ValueType3, while the first column shares LabelType.
            if (column > 0)
                QCOMPARE(cell->objectName(), QStringLiteral("ValueType%1").arg(row + 1));
        }
        QCOMPARE(window.readoutCell(row, 0)->text(), rows[row]);
        QCOMPARE(window.readoutCell(row, 1)->text(), labels[row]);
        QCOMPARE(window.readoutCell(row, 2)->text(), QStringLiteral("------"));
    }

    // A set in: the repaint reads the values (λ needs no range to be shown).
    m_xy->setItemFunction(Xy::ItemX, GpckDataBasicItem::ItemLambda);
    // The present values differ from the samples, all 1, so a readout that took its number from
    // the plotted data would fail.
    deliver({floatSeries({1}, 100, 0, 0.875), floatSeries({1}, 200, 0, 1.25), floatSeries({1}, 200, 0, 288)});
    window.grab();
    QCOMPARE(window.readoutCell(0, 1)->text(), QStringLiteral("λ1"));
    QCOMPARE(window.readoutCell(0, 2)->text(), QStringLiteral("0.875"));
    // Read-only as they are, the cells draw their readings white on the dark
    // field of the program's value boxes, under the program's own style sheet
    // (white text everywhere), not on the light strip.
    QImage value;
    {
        // The look lasts only for this block, so the image has to be taken inside it.
        ProgramLook look;
        QVERIFY(look.isComplete());
        value = render(*window.readoutCell(0, 2));
    }
    // Counts pixels near white. The field colour has a grey value of about 25 and white has 255,
    // so 200 parts text from ground with room for smoothed edges.
    int lightPixels = 0;
    for (int y = 0; y < value.height(); ++y) {
        for (int x = 0; x < value.width(); ++x)
            lightPixels += qGray(value.pixel(x, y)) > 200;
    }
    QVERIFY2(lightPixels > 20, qPrintable(QString::number(lightPixels)));
    // A quarter of the width and half the height is (58, 10), a spot that the short reading leaves
    // free.
    QCOMPARE(value.pixelColor(value.width() / 4, value.height() / 2), QColor(0x03, 0x1f, 0x3b));
    // The item keeps its function P, yet its name gives way to dashes along with its value.
    m_xy->setY2ItemState(false);
    window.grab();
    QCOMPARE(window.readoutCell(2, 1)->text(), QStringLiteral("------"));
    QCOMPARE(window.readoutCell(2, 2)->text(), QStringLiteral("------"));
}

void XyPlotTest::rightClickRefreshesAndShowsThePage()
{
    WinXYDataViewWidget window;
    window.resize(800, 500);
    window.show();
    WinXYSetting *page = window.settingWidget();
    QCOMPARE(page->title(), QStringLiteral("X-Y View"));
    // The second round shows that a page once closed opens again, and that it is the same page
    // object.
    for (int click = 0; click < 2; ++click) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(400, 300));
        QApplication::sendEvent(&window, &event);
        QTRY_VERIFY(page->isVisible());
        window.closeSetting();
        QTRY_VERIFY(!page->isVisible());
    }

    // The main window's language change reaches the page through the manager.
    MarkingTranslator translator("WinXYSetting");
    QCoreApplication::installTranslator(&translator);
    retranslateXyWindow();
    // The title was set during the call above and is not looked up again, so it keeps its marks
    // once the translator is gone.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(page->title(), QStringLiteral("<X-Y View>"));
}

QTEST_MAIN(XyPlotTest)
#include "tst_xyplot.moc"
