// The two graphs of the IEC harmonic window over the simulated instrument's
// frozen IEC frame: the scale arithmetic, the texts they write where, and the
// bars and class limit marks they draw at their computed places and heights.
#include "IecGraphScale.h"
#include "IecViewSession.h"
#include "PaintCounter.h"
#include "RecordingPaintDevice.h"
#include "ValueFormat.h"
#include "WinIECHarmonic_GraphViewNone.h"
#include "WinIECHarmonic_GraphViewStandard.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <cmath>
#include <limits>

namespace {

using Iec = GcfgDataIecHarmonic;
// With a margin of 20 on both sides the plot is 1360 wide and 760 high, the numbers behind the
// places used below.
constexpr int ViewWidth = 1400;
constexpr int ViewHeight = 800;
// Items: P1 / U1, and Q1 / I1.
constexpr int FirstElementPower = 0;
constexpr int FirstElementReactive = 8;
// Equal to the reactive power index by value alone: this one goes to setListObjectIndex() for the
// harmonic graph, the other to setPowerObjectIndex() for the spectrum.
constexpr int FirstElementCurrent = 8;
const QColor Yellow(Qt::yellow);
// The colour of bars for negative power; yellow is the colour of the class limit marks.
const QColor Red(Qt::red);

// Where a drawn thing stands in the picture and how high it rises from the base line.
struct Column
{
    // The left edge in picture coordinates, margin included. Both members are doubles because the
    // places and heights come out as fractions.
    double x;
    double height;
};

// The height in pixels of what stands in the colour on the base line
// `baseY` in the column through the middle of a bar or mark `width` wide
// starting at x: the run of the colour from the base upward.
int runAboveBase(const QImage &image, double x, double width, int baseY, const QColor &colour)
{
    // Sampling in the middle keeps the test away from the edges, where rounding may put the bar
    // one column to either side.
    const int column = int(x + width / 2);
    // Looks for the foot of the bar from one row below the base line to one above it, as rounding
    // can shift it. If those rows lack the colour, counting starts at baseY - 2 and gives 0 when
    // that pixel differs too.
    int y = baseY + 1;
    while (y >= baseY - 1 && image.pixelColor(column, y) != colour)
        --y;
    int count = 0;
    for (; y >= 0 && image.pixelColor(column, y) == colour; --y)
        ++count;
    return count;
}

// The pixels of the colour within the rectangle.
int colourIn(const QImage &image, const QRect &area, const QColor &colour)
{
    int count = 0;
    // Callers pass rectangles that reach past the picture, and reading pixels there would be
    // invalid, so the area is cut to the image first.
    const QRect inside = area & image.rect();
    for (int column = inside.left(); column <= inside.right(); ++column) {
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            count += image.pixelColor(column, y) == colour ? 1 : 0;
    }
    return count;
}

// A bar or mark of height h covers about h + 1 pixels of its column above
// the base line of a 1400 × 800 graph: its fill and outline.
QString heightMismatch(const QImage &image, const Column &column, double width, const QColor &colour)
{
    // Gives 778, so this helper fits only pictures 800 high with a margin of 20.
    const int baseY = 800 - 20 - 2;
    const int found = runAboveBase(image, column.x, width, baseY, colour);
    // Two pixels either way are allowed for rounding: a height of 200 accepts 199 to 203. A height
    // of 0 accepts up to 3 pixels, so no bar passes as well.
    if (std::abs(found - (column.height + 1)) <= 2.0)
        return QString();
    // An empty result means the height fits; this text becomes the failure message of the caller.
    return QStringLiteral("at x %1: %2 pixels for a height of %3").arg(column.x).arg(found).arg(column.height);
}

// The linear bar height rule as the instrument's screen draws it.
double linearHeight(double value, double fullScale, int plotHeight)
{
    // Two pixels are kept free at the top: 50 of 105 on a plot 760 high gives 361.9, while 105 of
    // 105 is cut from 760 to 758. The full scale must not be 0.
    return std::min(value * plotHeight / fullScale, double(plotHeight - 2));
}

} // namespace

// Needed for the data columns of these types, which QTest stores by their meta type.
Q_DECLARE_METATYPE(QList<double>)
Q_DECLARE_METATYPE(QList<QRect>)

class IecGraphsTest : public QObject
{
    Q_OBJECT

private:
    // Declared before the views, so it is destroyed after them, the same order that
    // cleanupTestCase() keeps by hand.
    IecViewSession m_session;
    std::unique_ptr<WinIECHarmonic_GraphViewNone> m_none;
    std::unique_ptr<WinIECHarmonic_GraphViewStandard> m_standard;

    Iec *iec() { return m_session.iec.get(); }

    // grab() renders a widget that is not shown and delivers its pending resize, so the picture is
    // complete without waiting for events.
    QImage paintedNone() { return m_none->grab().toImage(); }
    QImage paintedStandard() { return m_standard->grab().toImage(); }

    // The drawn text equal to `text`, or a stand-in naming its absence.
    static RecordingPaintDevice::DrawnText drawn(const RecordingPaintDevice &device, const QString &text)
    {
        const RecordingPaintDevice::DrawnText *found = device.find(text);
        return found ? *found : RecordingPaintDevice::DrawnText{QStringLiteral("(not drawn)"), {}, {}, 0, {}};
    }

    // The full voltage or current range of element 1 as the range window scales it.
    double peakRange(bool current)
    {
        // One call fills both ranges; the index 0 stands for element 1.
        float voltage = 0.0f;
        float amperes = 0.0f;
        m_session.ranges->getScaledPeakRange(0, &voltage, &amperes);
        return double(current ? amperes : voltage);
    }
    double currentFullScale() { return peakRange(true); }

private slots:
    void initTestCase()
    {
        // The views are made after the session has started. If the start fails, the test ends here
        // and they stay null.
        QVERIFY(m_session.start());
        m_none.reset(new WinIECHarmonic_GraphViewNone);
        m_standard.reset(new WinIECHarmonic_GraphViewStandard);
        m_none->resize(ViewWidth, ViewHeight);
        m_standard->resize(ViewWidth, ViewHeight);
    }

    void cleanupTestCase()
    {
        // The views go before the session stops, so they do not outlive the model they draw from.
        m_none.reset();
        m_standard.reset();
        m_session.stop();
    }

    // The session and the views are shared by the tests, so each row starts from the same
    // settings, whatever the row before has changed.
    void init()
    {
        iec()->setIECMode(0);
        iec()->setShowMode(Iec::FormatGraph);
        iec()->setPowerObjectIndex(FirstElementPower);
        iec()->setListObjectIndex(FirstElementCurrent);
        iec()->setPowerShowMode(IecGraph::Linear);
        iec()->setPowerScaleOn(true);
        iec()->setPowerBackGroundStyle(IecGraph::Grid);
        iec()->setIECClass(Iec::ClassA);
        // The start is set before the end because the model keeps them at least ten apart: after a
        // range of 40 to 50, starting at 0 makes room for an end of 10.
        iec()->setPowerStarPoint(0);
        iec()->setPowerEndPoint(10);
        // Comes after the settings, so the data is taken over with the choices made above.
        iec()->slotDataUpdate();
    }

    // Undoes what single tests do to the shared views: marginFollowsTheWidth() resizes them and
    // graphsRepaintOnTheirModelsSignals() shows them.
    void cleanup()
    {
        m_none->hide();
        m_standard->hide();
        m_none->resize(ViewWidth, ViewHeight);
        m_standard->resize(ViewWidth, ViewHeight);
    }

    void marginFollowsTheWidth_data()
    {
        QTest::addColumn<bool>("standard");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("margin");
        // 556 and 557 are the two sides of the switch. The wider view has the narrower plot: 556 -
        // 20 = 536 against 557 - 40 = 517.
        QTest::newRow("spectrum, 556") << false << 556 << 10;
        QTest::newRow("spectrum, 557") << false << 557 << 20;
        QTest::newRow("harmonics, 556") << true << 556 << 10;
        QTest::newRow("harmonics, 557") << true << 557 << 20;
    }
    void marginFollowsTheWidth()
    {
        QFETCH(bool, standard);
        QFETCH(int, width);
        QFETCH(int, margin);
        QWidget *view = standard ? static_cast<QWidget *>(m_standard.get()) : m_none.get();
        view->resize(width, ViewHeight);
        // A hidden widget gets its resize event only when it is shown or grabbed, so the margins
        // are read after this.
        view->grab();
        const int drawnMargin = standard ? m_standard->plotMargin() : m_none->plotMargin();
        const int plotWidth = standard ? m_standard->plotWidth() : m_none->plotWidth();
        QCOMPARE(drawnMargin, margin);
        QCOMPARE(plotWidth, width - 2 * margin);
    }

    void spectrumFullScale_data()
    {
        QTest::addColumn<double>("maximum");
        QTest::addColumn<int>("mode");
        QTest::addColumn<float>("fullScale");
        // Linear adds 5 % to 100, but 9.9 gives 10 and not 10.395.
        QTest::newRow("9.9, linear") << 9.9 << int(IecGraph::Linear) << 10.0f;
        QTest::newRow("9.9, logarithmic") << 9.9 << int(IecGraph::Logarithmic) << 10.0f;
        QTest::newRow("100, linear") << 100.0 << int(IecGraph::Linear) << 105.0f;
        // An exact power of ten moves on to the next decade, so 100 gives 1000 while 9.9 gives 10.
        QTest::newRow("100, logarithmic") << 100.0 << int(IecGraph::Logarithmic) << 1000.0f;
        QTest::newRow("another mode keeps the last") << 100.0 << 2 << 42.0f;
    }
    void spectrumFullScale()
    {
        QFETCH(double, maximum);
        QFETCH(int, mode);
        // The last argument is the scale in force before; a mode that is neither linear nor
        // logarithmic must return it unchanged.
        QTEST(IecGraph::spectrumFullScale(maximum, unsigned(mode), 42.0f), "fullScale");
    }

    void barHeightRule_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("fullScale");
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("height");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // A plot 400 pixels high.
        QTest::newRow("full scale, linear") << 105.0 << 105.0 << 0 << 398.0;
        QTest::newRow("half, linear") << 50.0 << 100.0 << 0 << 200.0;
        QTest::newRow("above full scale, logarithmic") << 2000.0 << 1000.0 << 1 << 398.0;
        // The scale spans ten decades, from 1000 down to 1e-7, so 0.01 lies five decades down, at
        // half of 400.
        QTest::newRow("five decades below, logarithmic") << 0.01 << 1000.0 << 1 << 200.0;
        QTest::newRow("ten decades below, logarithmic") << 1e-7 << 1000.0 << 1 << 0.0;
        // The formula would give -40 here; the height must stop at 0.
        QTest::newRow("eleven decades below, logarithmic") << 1e-8 << 1000.0 << 1 << 0.0;
        // NaN compares false with everything, so a plain minimum or maximum may let it through. It
        // must come out as 0, since the height is used for drawing.
        QTest::newRow("NaN, linear") << nan << 100.0 << 0 << 0.0;
        QTest::newRow("NaN, logarithmic") << nan << 100.0 << 1 << 0.0;
        QTest::newRow("another mode") << 50.0 << 100.0 << 2 << 0.0;
    }
    void barHeightRule()
    {
        QFETCH(double, value);
        QFETCH(double, fullScale);
        QFETCH(int, mode);
        QFETCH(double, height);
        QCOMPARE(IecGraph::barHeight(value, fullScale, 400, unsigned(mode)), height);
    }

    // Merged bars cover exactly the pixels the bars did, in fewer row fills.
    void barOutlineCoversTheSamePixels_data()
    {
        QTest::addColumn<QList<QRect>>("bars");
        QTest::addColumn<bool>("merged");
        const int base = 90;
        // The corners of a QRect built from two points are inclusive, hence the + 1: height 5 on
        // base 90 covers rows 86 to 90.
        const auto bar = [base](int left, int right, int height) {
            return QRect(QPoint(left, base - height + 1), QPoint(right, base));
        };
        // Drawn one by one these bars take 5 + 9 + 20 + 3 = 37 row fills; joined across
        // neighbouring columns they need fewer.
        QTest::newRow("rising then falling") << QList<QRect>{bar(0, 0, 5), bar(1, 2, 9), bar(3, 3, 20), bar(4, 4, 3)}
                                             << true;
        // Column 11 lies in all three bars, so the tallest, 50, must decide its height.
        QTest::newRow("overlapping columns") << QList<QRect>{bar(10, 11, 30), bar(11, 11, 50), bar(11, 12, 10)} << true;
        // The columns between the bars must stay black, so joining may not bridge a gap.
        QTest::newRow("gaps between") << QList<QRect>{bar(0, 0, 40), bar(5, 5, 40), bar(6, 6, 1), bar(30, 31, 80)}
                                      << true;
        QList<QRect> spectrum;
        // A fixed seed gives the same 300 heights on every run, so a failure can be repeated.
        QRandomGenerator random(78);
        for (int k = 0; k < 300; ++k) {
            // Skips one column after every 16 bars: bar 15 stands at 15, bar 16 at 17. The last
            // one starts at 317, inside the 340 columns of the image.
            const int left = k * 17 / 16;
            spectrum << bar(left, left + (k % 5 == 0 ? 1 : 0), 1 + int(random.bounded(80)));
        }
        QTest::newRow("300 bars, 17 columns to 16") << spectrum << true;
        // A single bar has nothing to join, so the list must come back exactly as it was.
        QTest::newRow("one bar") << QList<QRect>{bar(3, 3, 7)} << false;
        // The second rectangle ends at row 29 and not at 90. Without a common base the bars do not
        // form one outline and must be left alone.
        QTest::newRow("two base rows") << QList<QRect>{bar(0, 0, 5), QRect(1, 10, 1, 20)} << false;
    }
    void barOutlineCoversTheSamePixels()
    {
        QFETCH(QList<QRect>, bars);
        QFETCH(bool, merged);
        const auto painted = [](const std::vector<QRect> &rects) {
            QImage image(340, 100, QImage::Format_RGB32);
            // A new QImage has undefined pixels, so without the fill the comparison of two
            // pictures would mean nothing.
            image.fill(Qt::black);
            QPainter painter(&image);
            for (const QRect &rect : rects)
                painter.fillRect(rect, Qt::red);
            return image;
        };
        // Counts a rectangle's rows whatever its width, so one wide fill costs less than several
        // narrow ones side by side.
        const auto rowFills = [](const std::vector<QRect> &rects) {
            int rows = 0;
            for (const QRect &rect : rects)
                rows += rect.height();
            return rows;
        };
        std::vector<QRect> rects(bars.begin(), bars.end());
        // Picture and row count are taken first, because merge() rewrites the vector in place.
        const QImage before = painted(rects);
        const int rowsBefore = rowFills(rects);
        IecGraph::BarOutline outline;
        outline.merge(rects);
        QVERIFY(painted(rects) == before);
        if (merged)
            QVERIFY2(rowFills(rects) < rowsBefore, qPrintable(QString::number(rowFills(rects))));
        else
            QCOMPARE(rects, std::vector<QRect>(bars.begin(), bars.end()));
    }

    // The range comes from the settings store; an edited file with a range
    // the model would never store shows the points 0 to 10.
    void pointLabelsOfTheStoredRange_data()
    {
        // Start and end are strings so that a row can store something that is no number, as an
        // edited settings file might.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("labels");
        const QStringList first{"0.0 (Hz)", "10.0", "20.0", "30.0", "40.0", "50.0"};
        QTest::newRow("0 to 10") << "0" << "10" << first;
        // A point stands for 5 Hz and the labels divide the range into fifths: 100 * 5 = 500, then
        // steps of 40 * 5 = 200 up to 1500.
        QTest::newRow("100 to 300") << "100" << "300"
                                    << QStringList{"500.0 (Hz)", "700.0", "900.0", "1100.0", "1300.0", "1500.0"};
        // The highest range that is taken: 1280 * 5 = 6400 Hz. The row ending at 1281 falls back.
        QTest::newRow("1270 to 1280") << "1270" << "1280"
                                      << QStringList{"6350.0 (Hz)", "6360.0", "6370.0", "6380.0", "6390.0", "6400.0"};
        QTest::newRow("start equal to end") << "5" << "5" << first;
        // One less than the smallest distance of ten, so the stored range is dropped as a whole,
        // its good start included.
        QTest::newRow("nine apart") << "5" << "14" << first;
        QTest::newRow("end past 1280") << "0" << "1281" << first;
        QTest::newRow("negative start") << "-10" << "100" << first;
        QTest::newRow("no number") << "one" << "100" << first;
    }
    void pointLabelsOfTheStoredRange()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, labels);
        // Written straight to the store, past the model's own checks, and before the view below is
        // made, which reads the range when it is constructed.
        m_session.env->settings()->setValue(SettingsKeys::GuiIecPowerStarPoint, start);
        m_session.env->settings()->setValue(SettingsKeys::GuiIecPowerEndPoint, end);
        WinIECHarmonic_GraphViewNone view;
        view.resize(ViewWidth, ViewHeight);
        QCOMPARE(view.pointLabels(), labels);
        RecordingPaintDevice device(view.size());
        device.record(&view);
        // The labels are checked twice: as the view computes them and as they are really painted.
        const QStringList texts = device.textList();
        for (const QString &label : labels)
            QVERIFY2(texts.contains(label), qPrintable(label));
    }

    // The model's range signals reach the view before the store has the new point.
    void rangeFollowsTheModel()
    {
        QSignalSpy announced(iec(), &Iec::sigIECPosChanged);
        iec()->setPowerEndPoint(50);
        // One change must be announced once; a second signal would mean needless work for the
        // views.
        QCOMPARE(announced.count(), 1);
        QCOMPARE(m_none->endPoint(), 50);
        // Point 50 times 5 Hz.
        QCOMPARE(m_none->pointLabels().last(), QStringLiteral("250.0"));
        // Too close to the end: the model moves the start to 40 and says so alone.
        iec()->setPowerStarPoint(45);
        // The end stays at 50 and the smallest distance is ten, so 45 becomes 40, which is 200 Hz
        // in the label below.
        QCOMPARE(m_none->startPoint(), 40);
        QCOMPARE(m_none->pointLabels().first(), QStringLiteral("200.0 (Hz)"));
    }

    // The spectrum graph follows the model's range, the harmonic graph its
    // class; neither repaints for the other's setting.
    void graphsRepaintOnTheirModelsSignals_data()
    {
        QTest::addColumn<bool>("classChange");
        QTest::newRow("range") << false;
        QTest::newRow("class") << true;
    }
    void graphsRepaintOnTheirModelsSignals()
    {
        QFETCH(bool, classChange);
        m_none->show();
        m_standard->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_none.get()));
        QVERIFY(QTest::qWaitForWindowExposed(m_standard.get()));
        // Both windows are exposed, and settle() is called, before the setting changes, so paints
        // caused by showing them are not taken for a reaction to it.
        PaintCounter paints({m_none.get(), m_standard.get()});
        paints.settle();
        if (classChange)
            iec()->setIECClass(Iec::ClassD);
        else
            iec()->setPowerEndPoint(20);
        // Positions in the list given to PaintCounter: 0 is the spectrum graph, 1 the harmonic
        // graph.
        const int changed = classChange ? 1 : 0;
        // Waits for the wanted repaint first. Checking the other view before that would pass
        // simply because nothing had been painted yet.
        QTRY_VERIFY(paints.count(changed) > 0);
        QCOMPARE(paints.count(1 - changed), 0);
    }

    // What each graph writes, where and in which colour.
    void scaleAndTitleTexts_data()
    {
        QTest::addColumn<bool>("standard");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("mode");
        // Each expected text with its baseline start relative to the plot:
        // (margin + dx, margin + dy), or dx = -1 for W - 7 × its length.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<QPoint>>("places");
        QTest::addColumn<int>("titleColourItem");
        // Expected numbers go through the program's own formatting, so these rows test which value
        // is written and where, not how it is rounded.
        const QString p100 = formatDisplayValueByResolution(100.0);
        // 272 is a fifth of the plot width of 1360 and 680 is half of it. The full scale in the
        // title is 105 for a maximum of 100.
        QTest::newRow("P1") << false << FirstElementPower << 0
                            << QStringList{"0.0 (Hz)", "10.0", "50.0",
                                           "P1  " + formatDisplayValueByResolution(105.0) + "(W)",
                                           "FactMax:  P1  " + p100 + "(W)"}
                            << QList<QPoint>{{0, 20}, {272, 20}, {-1, 20}, {10, 40}, {680, 40}}
                            << FirstElementPower;
        // A maximum of 0 still gives a full scale of 10, so an item without power has a usable
        // scale.
        QTest::newRow("Q1, item 8") << false << FirstElementReactive << 0
                                    << QStringList{"Q1  " + formatDisplayValueByResolution(10.0) + "(var)",
                                                   "FactMax:  Q1  " + formatDisplayValueByResolution(0.0) + "(var)"}
                                    << QList<QPoint>{{10, 40}, {680, 40}} << FirstElementReactive;
        // The same maximum of 100 as in the linear row, but the scale now ends at the next decade,
        // 1000.
        QTest::newRow("P1, logarithmic")
            << false << FirstElementPower << 1
            << QStringList{"P1  " + formatDisplayValueByResolution(1000.0) + "(W)  (log scale)"}
            << QList<QPoint>{{10, 40}} << FirstElementPower;
        const double voltageRange = peakRange(false);
        // The harmonic graph is scaled by the element's range and not by the largest value. Its
        // labels stand 267 apart, so 40 is at 5 * 267 = 1335.
        QTest::newRow("U1") << true << 0 << 0
                            << QStringList{"0", "8", "40", "U1  " + formatDisplayValue(voltageRange, 5, 3) + "V"}
                            << QList<QPoint>{{0, 20}, {267, 20}, {1335, 20}, {30, 40}} << 0;
        // On the logarithmic scale the current range is raised to a full decade before it is
        // written.
        const double currentDecade = IecGraph::decadeCeiling(currentFullScale());
        QTest::newRow("I1, logarithmic")
            << true << FirstElementCurrent << 1
            << QStringList{"I1  " + formatDisplayValue(currentDecade, 5, 3) + "A  (log scale)"}
            << QList<QPoint>{{30, 40}} << FirstElementCurrent;
    }
    void scaleAndTitleTexts()
    {
        QFETCH(bool, standard);
        QFETCH(int, item);
        QFETCH(int, mode);
        QFETCH(QStringList, texts);
        QFETCH(QList<QPoint>, places);
        QFETCH(int, titleColourItem);
        // Mode 1 belongs to the harmonic graph and 0 to the spectrum; each has its own setter for
        // the chosen item.
        iec()->setIECMode(standard ? 1 : 0);
        if (standard)
            iec()->setListObjectIndex(item);
        else
            iec()->setPowerObjectIndex(item);
        iec()->setPowerShowMode(mode);
        iec()->slotDataUpdate();
        QWidget *view = standard ? static_cast<QWidget *>(m_standard.get()) : m_none.get();
        RecordingPaintDevice device(view->size());
        device.record(view);
        const int margin = 20;
        const int plotWidth = ViewWidth - 2 * margin;
        for (int k = 0; k < texts.size(); ++k) {
            const RecordingPaintDevice::DrawnText text = drawn(device, texts.at(k));
            // On failure the message lists what was drawn, which shows whether a text is missing
            // or merely formatted differently.
            QVERIFY2(text.text == texts.at(k), qPrintable(texts.at(k) + " in " + device.textList().join('|')));
            const QPoint place = places.at(k);
            // The last label is set from the right with 7 pixels per character and without the
            // margin: "50.0" starts at 1360 - 28 = 1332.
            const int x = place.x() < 0 ? plotWidth - 7 * int(texts.at(k).size()) : margin + place.x();
            // 40 below the margin is the line of the titles, 20 the line of the scale labels.
            QCOMPARE(text.position, QPointF(x, margin + place.y()));
            // Titles in the item's colour, scale labels in white.
            const bool title = place.y() == 40;
            QCOMPARE(text.color, title ? iec()->getItemColor(titleColourItem) : QColor(Qt::white));
        }
    }

    void scaleValuesOffWriteNothing()
    {
        iec()->setIECMode(1);
        iec()->slotDataUpdate();
        // Switched off after the update and with no further one, so the views must follow the
        // setting when they next paint.
        iec()->setPowerScaleOn(false);
        for (QWidget *view : {static_cast<QWidget *>(m_none.get()), static_cast<QWidget *>(m_standard.get())}) {
            RecordingPaintDevice device(view->size());
            device.record(view);
            QVERIFY2(device.texts().isEmpty(), qPrintable(device.textList().join('|')));
        }
        // The standard graph still knows its full scale, and draws its bars.
        QVERIFY(m_standard->isDataValid());
        QCOMPARE(double(m_standard->fullScale()), currentFullScale());
    }

    // Harmonic currents of element 1 beside the class's limits: each bar at
    // its order's place with the height of the value the instrument sent.
    void harmonicBarsBesideTheClassMarks_data()
    {
        QTest::addColumn<int>("equipmentClass");
        // Orders and their limits (on the graph's scale, whatever their unit).
        QTest::addColumn<QList<int>>("orders");
        QTest::addColumn<QList<double>>("limits");
        // Order 1 has the limit 0, which expects no mark beyond the few pixels heightMismatch()
        // tolerates.
        QTest::newRow("A") << int(Iec::ClassA) << QList<int>{1, 2, 3, 5, 12} << QList<double>{0, 1.08, 2.30, 1.14, 0.1533};
        // One and a half times the class A values: 1.08 * 1.5 = 1.62 and 2.30 * 1.5 = 3.45.
        QTest::newRow("B") << int(Iec::ClassB) << QList<int>{2, 3, 5} << QList<double>{1.62, 3.45, 1.71};
        QTest::newRow("C1") << int(Iec::ClassC1) << QList<int>{1, 5, 7, 9, 39} << QList<double>{0, 10, 7, 5, 3};
        // Limits of the higher orders fall with the order: 0.2962 * 13 and 0.0987 * 39 are both
        // about 3.85.
        QTest::newRow("C2") << int(Iec::ClassC2) << QList<int>{1, 3, 5, 13, 39}
                            << QList<double>{0, 3.4, 1.9, 0.2962, 0.0987};
        QTest::newRow("D") << int(Iec::ClassD) << QList<int>{1, 3, 5, 9} << QList<double>{0, 2.30, 1.14, 0.40};
    }
    void harmonicBarsBesideTheClassMarks()
    {
        QFETCH(int, equipmentClass);
        QFETCH(QList<int>, orders);
        QFETCH(QList<double>, limits);
        iec()->setIECMode(1);
        iec()->setIECClass(equipmentClass);
        iec()->slotDataUpdate();
        const QImage image = paintedStandard();
        const double fullScale = currentFullScale();
        // linearHeight() divides by the full scale, so 0 has to stop the test here.
        QVERIFY(fullScale > 0);
        QCOMPARE(double(m_standard->fullScale()), fullScale);
        const int margin = 20;
        const double w = ViewWidth - 2 * margin;
        const int h = ViewHeight - 2 * margin;
        // About 1.58 pixels. Although a width, it follows from the height of the view.
        const double markWidth = ViewHeight / 507.0;
        const QColor itemColour = iec()->getItemColor(FirstElementCurrent);

        // The bars are compared with what was sent and not with the model's copy, so an error in
        // taking over the data shows as well.
        const DataBuilders::IecLiveValues sent = IecViewSession::elementOneValues();
        for (int k = 1; k <= 40; ++k) {
            // Orders stand 1360 / 40 = 34 pixels apart. The bar of order 1 starts near 34 and its
            // class mark near 51, so the two do not cover each other.
            const Column bar{margin + (k - 1) * w / 40 + w / 98, linearHeight(double(sent.iHarmonics.at(k)), fullScale, h)};
            const QString mismatch = heightMismatch(image, bar, markWidth, itemColour);
            QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("order %1 %2").arg(k).arg(mismatch)));
        }
        // Relies on the order of the class constants: C1, C2 and D must come after A and B.
        const bool oddOrdersOnly = equipmentClass >= Iec::ClassC1;
        for (int n = 0; n < orders.size(); ++n) {
            const int order = orders.at(n);
            // The odd-only classes count marks in steps of 1360 / 20 = 68. For an odd order both
            // forms agree: order 5 stands 2 * 68 = 4 * 34 = 136 pixels after order 1.
            const double x = oddOrdersOnly ? margin + w / 44 + (order - 1) / 2 * w / 20 : margin + w / 44 + (order - 1) * w / 40;
            const QString mismatch = heightMismatch(image, {x, linearHeight(limits.at(n), fullScale, h)}, markWidth, Yellow);
            QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("order %1 %2").arg(order).arg(mismatch)));
        }
        if (equipmentClass == Iec::ClassC1) {
            // Order 2 at 2 % on a linear scale; order 3 at 30 % per unit of λ.
            const Column second{margin + w / 20, linearHeight(2.0, fullScale, h)};
            // This mark has its own place, 20 + 68 = 88, where the general rule for order 2 would
            // give about 85.
            QVERIFY2(heightMismatch(image, second, markWidth, Yellow).isEmpty(),
                     qPrintable(heightMismatch(image, second, markWidth, Yellow)));
            // The limit of order 3 moves with the measured λ, so it is computed from the live
            // value: a λ of 0.9 would put it at 27.
            const double lambda = double(iec()->liveValues().lambda);
            const Column third{margin + w / 44 + w / 20, linearHeight(30.0 * lambda, fullScale, h)};
            QVERIFY2(heightMismatch(image, third, markWidth, Yellow).isEmpty(),
                     qPrintable(heightMismatch(image, third, markWidth, Yellow)));
        } else {
            // No mark stands at the C1 order-2 place.
            QCOMPARE(runAboveBase(image, margin + w / 20, markWidth, ViewHeight - margin - 2, Yellow), 0);
        }
    }

    // Logarithmic: the class A mark of order 3 (2.30 A) over ten decades.
    void logarithmicMarks()
    {
        iec()->setIECMode(1);
        iec()->setPowerShowMode(IecGraph::Logarithmic);
        iec()->slotDataUpdate();
        const QImage image = paintedStandard();
        // The top is worked out here with plain logarithms and not with the function under test.
        const double top = std::pow(10.0, std::ceil(std::log10(currentFullScale())));
        QCOMPARE(double(m_standard->fullScale()), top);
        const int h = ViewHeight - 40;
        const double w = ViewWidth - 40;
        // The bottom of the scale lies ten decades below the top. With a top of 100, for example,
        // 2.30 rises (0.362 + 8) / 10 of the 760 pixels, about 635.
        const double height = (std::log10(2.30) - (std::log10(top) - 10)) / 10 * h;
        // Order 3 is two steps of 34 pixels after order 1, the same place as on the linear scale.
        const Column mark{20 + w / 44 + 2 * w / 40, height};
        QVERIFY2(heightMismatch(image, mark, ViewHeight / 507.0, Yellow).isEmpty(),
                 qPrintable(heightMismatch(image, mark, ViewHeight / 507.0, Yellow)));
    }

    // Element 2 reports a current transformer ratio of 0: its current scale
    // is 0 and its graph has no bars and no marks, only graticule and texts.
    void zeroFullScaleDrawsNoBarsOrMarks()
    {
        GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
        // A copy, since the element's own configuration is replaced below and has to be put back
        // from it. Index 1 is element 2.
        const ELEMENT_BOARD_CONFIG_TYPE reported = analyzer->elementObject(1)->boardConfig;
        ELEMENT_BOARD_CONFIG_TYPE board = reported;
        board.ctRatio = 0.0f;
        analyzer->setElementBoardConfig(1, &board);
        iec()->setIECMode(1);
        iec()->setListObjectIndex(FirstElementCurrent + 1);
        iec()->slotDataUpdate();
        const QImage image = paintedStandard();
        // Put back before the first check, because a failing check leaves the function and the
        // later tests would run with a ratio of 0.
        analyzer->setElementBoardConfig(1, &reported);
        const QColor itemColour = iec()->getItemColor(FirstElementCurrent + 1);

        QVERIFY(!m_standard->isDataValid());
        QCOMPARE(m_standard->fullScale(), 0.0f);
        QCOMPARE(colourIn(image, image.rect(), Yellow), 0);
        // Below the title, which is written in the item's colour.
        QCOMPARE(colourIn(image, QRect(0, 70, ViewWidth, ViewHeight), itemColour), 0);
        RecordingPaintDevice device(m_standard->size());
        device.record(m_standard.get());
        // The scale title is still written, with 0 as its value.
        QVERIFY(device.find("I2  " + formatDisplayValue(0.0, 5, 3) + "A"));
    }

    // P of element 1 over the points 0 to 10: ten bars, entry 3 negative and
    // red, none past the plot; each bar follows the instrument's frames.
    void spectrumBarsFollowTheInstrument()
    {
        const int margin = 20;
        const int w = ViewWidth - 2 * margin;
        const int h = ViewHeight - 2 * margin;
        // A point has 1360 / 10 = 136 pixels and its bar fills 27.2 of them, so neighbouring bars
        // do not touch.
        const double barWidth = w / 50.0;
        const QColor itemColour = iec()->getItemColor(FirstElementPower);
        QImage image = paintedNone();
        // The scale follows the reported maximum of 100 and not the highest bar in view, which is
        // 50.
        QCOMPARE(m_none->pFullScale(), 105.0f);
        for (int i = 0; i < 10; ++i) {
            // Point i carries i watts. The negative entry rises upward by its size of 50, and only
            // the colour tells its sign.
            const double value = i == IecViewSession::NegativeEntry ? 50.0 : i;
            const Column bar{margin + i * w / 10.0, linearHeight(value, 105.0, h)};
            const QColor colour = i == IecViewSession::NegativeEntry ? Red : itemColour;
            QVERIFY2(heightMismatch(image, bar, barWidth, colour).isEmpty(),
                     qPrintable(QStringLiteral("point %1 %2").arg(i).arg(heightMismatch(image, bar, barWidth, colour))));
        }
        // The same column that holds an ordinary bar at point 5 must show no red at its foot.
        QCOMPARE(runAboveBase(image, margin + 5 * w / 10.0, barWidth, ViewHeight - margin - 2, Red), 0);
        // Point 10 would begin at the plot's right edge.
        const QRect pastThePlot(margin + w + 1, 0, ViewWidth, ViewHeight);
        QCOMPARE(colourIn(image, pastThePlot, itemColour), 0);
        QCOMPARE(colourIn(image, pastThePlot, Red), 0);

        // Up and then down at the same point: 80 W gives about 579 pixels and 20 W about 145. A
        // picture kept from the frame before would fail one of them.
        for (const float power : {80.0f, 20.0f}) {
            DataBuilders::IecLiveValues values = IecViewSession::elementOneValues();
            values.spectrum[5].first = power;
            QVERIFY(m_session.sendLiveValues(0, values));
            image = paintedNone();
            const Column bar{margin + 5 * w / 10.0, linearHeight(power, 105.0, h)};
            QVERIFY2(heightMismatch(image, bar, barWidth, itemColour).isEmpty(),
                     qPrintable(heightMismatch(image, bar, barWidth, itemColour)));
        }
        // init() resets settings but sends no values, so the changed entry would otherwise remain
        // for the tests that follow.
        QVERIFY(m_session.sendLiveValues(0, IecViewSession::elementOneValues()));
    }

    // Logarithmic: the full scale is the next decade, 1000 W; 5 W rises
    // (log 5 + 7) / 10 of the plot.
    void logarithmicSpectrum()
    {
        iec()->setPowerShowMode(IecGraph::Logarithmic);
        iec()->slotDataUpdate();
        const QImage image = paintedNone();
        // The maximum of 100 W is itself a power of ten, so the scale ends one decade higher and
        // begins at 1e-7.
        QCOMPARE(m_none->pFullScale(), 1000.0f);
        const int w = ViewWidth - 40;
        const int h = ViewHeight - 40;
        // log 5 is 0.699, so the bar takes 7.699 / 10 of 760 pixels, about 585. Point 5 begins in
        // the middle of the plot, at 20 + 680.
        const Column bar{20 + 5 * w / 10.0, (std::log10(5.0) + 7) / 10 * h};
        QVERIFY2(heightMismatch(image, bar, w / 50.0, iec()->getItemColor(0)).isEmpty(),
                 qPrintable(heightMismatch(image, bar, w / 50.0, iec()->getItemColor(0))));
    }
};

QTEST_MAIN(IecGraphsTest)
#include "tst_iecgraphs.moc"
