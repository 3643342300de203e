// The interactive layer of the LVRT strips: reference lines and their zoom,
// cursors and their readouts, the hover readout and marks, with four strips
// wired the way the LVRT window wires them.
#include "GcfgDataLVRT.h"
#include "GcfgStoreSetting.h"
#include "LvrtRecords.h"
#include "LvrtReferenceLine.h"
#include "MessageBoxAnswers.h"
#include "PixelProbe.h"
#include "RecordingPaintDevice.h"
#include "Settings.h"
#include "StripMouse.h"
#include "TestSupport.h"
#include "ValueFormat.h"
#include "WinLVRT_Plotter.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <array>
#include <memory>

namespace {

using Record = LVRT_STATS_DATA_STRUCT;

// Function numbers as the strips use them. The rows below are places in the record's millisecond
// data; for these two functions both numbers happen to be equal, but they are passed to different
// calls.
constexpr int Urms1 = 0;
constexpr int Irms1 = 3;
constexpr int UrmsRow = 0;
constexpr int IrmsRow = 3;
// A packet is 50 ms long, so a capture of n seconds has n * 20 packets.
constexpr int PacketsPerSecond = 20;
// With ten seconds over 1000 px one pixel is 10 ms, which the x positions and times in the tests
// rely on: x 500 is 5 s.
constexpr int Width = 1000;
constexpr int Height = 200;
// Urms1 230 V on its axis 0 to 276.12 over 200 rows.
constexpr int UrmsRowAt230 = 33;
// Irms1 10 A with a dip to 2 A: its axis runs from -0.64 to 12.96, the dip at row 161.
constexpr int IrmsDipRow = 161;

// Four strips connected as the LVRT window connects them: a strip asks, and
// the state is applied to all four; the mark count is the window's.
struct FourStrips
{
    // The strips are owned here, and the lambdas connected in the constructor hold a pointer to
    // this object, so it has to stay where it was built for as long as the strips can emit.
    std::array<std::unique_ptr<WinLVRT_Plotter>, WinLVRT_Plotter::PlotCount> strips;
    int markCount = 0;

    FourStrips(int seconds, const QList<int> &functions, const QStringList &names)
    {
        for (int index = 0; index < int(strips.size()); ++index) {
            strips[index].reset(new WinLVRT_Plotter);
            WinLVRT_Plotter *strip = strips[index].get();
            strip->resize(Width, Height);
            strip->setPlotIndex(index);
            strip->setTotalSeconds(seconds);
            strip->setPacketCount(seconds * PacketsPerSecond);
            strip->setDisplayFunctions(functions);
            strip->setDisplayNames(names);
            // The strip that asks is also among those that are set: it moves its own line when the
            // answer comes back, not when the mouse moves it.
            QObject::connect(strip, &WinLVRT_Plotter::referenceLinePosChanged, [this](int line, double pos) {
                for (auto &each : strips)
                    each->setReferenceLinePos(line, pos);
            });
            QObject::connect(strip, &WinLVRT_Plotter::resetReferenceLinePos, [this] { reset(); });
            QObject::connect(strip, &WinLVRT_Plotter::LvrtPlotterAxisChanged, [this](Axis axis) {
                for (auto &each : strips)
                    each->setAxis(axis);
            });
            QObject::connect(strip, &WinLVRT_Plotter::sigCursorStatusChanged, [this](bool on) {
                for (auto &each : strips)
                    each->setCursorsOn(on);
            });
            // Just the x is passed on; a cursor is a vertical line and has the same place in each
            // strip.
            QObject::connect(strip, &WinLVRT_Plotter::sigCursorPosChanged, [this](QPointF pos, int line) {
                for (auto &each : strips)
                    each->setCursorPos(pos.x(), line);
            });
            QObject::connect(strip, &WinLVRT_Plotter::sigMarkMaxCountChanged, [this](int n) {
                // n is the change, positive for marks added and negative for marks removed. The
                // sum over all strips is compared with the limit, and each strip is told, so that
                // a strip with few marks also refuses another one.
                markCount = std::min(markCount + n, WinLVRT_Plotter::MarkLimit);
                for (auto &each : strips)
                    each->setMarkLimitReached(markCount >= WinLVRT_Plotter::MarkLimit);
            });
        }
        // Done after the strips are wired, so that signals sent from here on reach all four. The
        // reset then puts lines and cursors at their starting places.
        for (auto &strip : strips)
            strip->setLvrtCalcState(true);
        reset();
    }
    void reset()
    {
        // Each strip first forgets that its lines were placed and then gets the starting
        // positions.
        for (auto &each : strips) {
            each->resetReferenceLines();
            each->resetReferenceLinePositions();
        }
    }
    WinLVRT_Plotter &operator[](int index) { return *strips[index]; }
};

void leave(WinLVRT_Plotter &strip)
{
    // Sent directly, so the strip has handled it when the function returns. The tests use it to
    // end the hover before they look at a mark's own colour.
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&strip, &event);
}

QImage render(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents. Black also gives the translucent markers a known
    // background for the colour checks.
    image.fill(Qt::black);
    widget.render(&image);
    return image;
}

// The bounds leave room for the smoothed edges of the slanted mark arms, but exclude the yellow,
// green and white used beside them.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool isWhite(QRgb pixel)
{
    return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240;
}

} // namespace

using StripMouse::doubleClickAt;
using StripMouse::send;

// Most tests fill the record, build FourStrips on it, act on one strip with synthetic mouse events
// and then check either the state, the pixels of an image or the texts drawn on a recording
// device. Environment and model are made anew for each test, so settings and marks do not carry
// over.
class TestLvrtLines : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void linesFollowTheirRules_data();
    void linesFollowTheirRules();
    void resizeScalesPlacedLinesAndCursors();
    void linesCursorsAndMarkersAreDrawn();
    void cursorReadoutsNameTimeValueAndDifferences();
    void cursorMeetingNoPointReadsDashes();
    void deltaTimeFollowsThePriorityFunction_data();
    void deltaTimeFollowsThePriorityFunction();
    void hoverNamesThePointUnderTheMouse();
    void markIsAStarOnItsPointAndGreenWhileHovered();
    void markLabelCarriesTheMarkedFunctionsUnit();
    void secondDoubleClickRemovesTheMark();
    void marksStopAtTheWindowsLimit();
    void marksLeaveWithTheirFunctionAndTheCalcState();

private:
    // Ten seconds of Urms1 at 230 V and Irms1 at 10 A (Irms1 may then dip, far below Urms1's row).
    LvrtRecordFiller fillTenSeconds()
    {
        // Needs the record pointer set by init(). The filler is returned so that a test can add a
        // dip in the same statement.
        LvrtRecordFiller filler(record);
        filler.packets(10 * PacketsPerSecond).constantMs(UrmsRow, 230.0f).constantMs(IrmsRow, 10.0f);
        return filler;
    }

    // Declared before the model, because the model is built on it. cleanup() releases them in the
    // opposite order.
    std::unique_ptr<TestEnvironment> environment;
    std::unique_ptr<GcfgDataLVRT> lvrt;
    // Belongs to the store and is fetched again in init() after the environment has been made.
    Record *record = nullptr;
};

void TestLvrtLines::init()
{
    environment.reset(new TestEnvironment);
    lvrt.reset(new GcfgDataLVRT);
    // Marks the data as present without going through a file; the tests write the record
    // themselves.
    lvrt->status = GcfgDataLVRT::LoadedFromFile;
    record = GcfgStoreSetting::instance()->getLvrtStatsData();
}

void TestLvrtLines::cleanup()
{
    // The store outlives the single test, so its record is emptied here, or the next test would
    // begin with the old curves.
    GcfgStoreSetting::instance()->clearLvrtStatsData();
    lvrt.reset();
    environment.reset();
}

void TestLvrtLines::linesFollowTheirRules_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<Axis>("axis");
    QTest::addColumn<QVector<double>>("placed");
    // A press at the first x, moves to the others, then a release; or a double click.
    QTest::addColumn<QVector<int>>("drag");
    QTest::addColumn<bool>("doubleClick");
    // The position is the logical x and can be 0 or the full width. drawnAt is the x of the line's
    // widget, which stands 15 px inside the strip while a reference line is unplaced. Entries 1
    // and 2 are the reference lines, 3 and 4 the cursors.
    QTest::addColumn<QVector<double>>("positions");
    QTest::addColumn<QVector<int>>("drawnAt");
    QTest::addColumn<Axis>("zoom");

    const Axis whole{0, 1, 1};
    // Lines at 0 and 1000 are drawn at 15 and 985, where they can be seen and grabbed. The cursors
    // start at a third and two thirds of the width.
    const QVector<int> resetDrawn{15, 985, 333, 666};
    const QVector<double> resetPositions{0, 1000, 333, 666};
    QTest::newRow("reset") << 60 << whole << QVector<double>() << QVector<int>() << false << resetPositions
                           << resetDrawn << whole;
    QTest::newRow("free drag 400 to 200") << 60 << whole << QVector<double>() << QVector<int>({400, 400, 300, 200})
                                          << false << QVector<double>({200, 400, 333, 666})
                                          << QVector<int>({200, 400, 333, 666}) << whole;
    // 250 and 750 of 1000 px become 0.25 and 0.75 of the whole axis. The zoom uses the lines up,
    // and they return to their unplaced positions.
    QTest::newRow("zoom to the lines") << 60 << whole << QVector<double>({250, 750}) << QVector<int>() << true
                                       << resetPositions << resetDrawn << Axis{0.25, 0.75, 0.5};
    // The axis shows 0.001 of one second, which is 1 ms over 1000 px, so 500 px are 0.5 ms. That
    // is too short to zoom into: the axis stays, but the lines are reset all the same.
    QTest::newRow("lines 0.5 ms apart") << 1 << Axis{0, 0.001, 0.001} << QVector<double>({250, 750})
                                        << QVector<int>() << true << resetPositions << resetDrawn
                                        << Axis{0, 0.001, 0.001};
    QTest::newRow("unplaced line 15 px away") << 60 << whole << QVector<double>() << QVector<int>({985, 900})
                                              << false << QVector<double>({0, 900, 333, 666})
                                              << QVector<int>({15, 900, 333, 666}) << whole;
    // The same 15 px from a placed line, 715 against 700, are too far. The press begins a new pair
    // at 715, and both old positions are given up.
    QTest::newRow("placed line 15 px away") << 60 << whole << QVector<double>({300, 700})
                                            << QVector<int>({715, 715, 800}) << false
                                            << QVector<double>({715, 800, 333, 666})
                                            << QVector<int>({715, 800, 333, 666}) << whole;
    // Both lines are within reach of the press at 504. The middle between them is 505, so the left
    // line is taken; in the next row 506 lies beyond the middle and takes the right one.
    QTest::newRow("near both, left half") << 60 << whole << QVector<double>({500, 510}) << QVector<int>({504, 450})
                                          << false << QVector<double>({450, 510, 333, 666})
                                          << QVector<int>({450, 510, 333, 666}) << whole;
    QTest::newRow("near both, right half") << 60 << whole << QVector<double>({500, 510}) << QVector<int>({506, 560})
                                           << false << QVector<double>({500, 560, 333, 666})
                                           << QVector<int>({500, 560, 333, 666}) << whole;
    // x 1000 lies just outside a strip whose pixels end at 999, so that move is not followed and
    // the cursor stays at 600. The reference lines are not touched by a cursor drag.
    QTest::newRow("cursor to the right edge") << 60 << whole << QVector<double>() << QVector<int>({335, 600, 1000})
                                              << false << QVector<double>({0, 1000, 600, 666})
                                              << QVector<int>({15, 985, 600, 666}) << whole;
}

void TestLvrtLines::linesFollowTheirRules()
{
    QFETCH(int, seconds);
    QFETCH(Axis, axis);
    QFETCH(QVector<double>, placed);
    QFETCH(QVector<int>, drag);
    QFETCH(bool, doubleClick);
    QFETCH(QVector<double>, positions);
    QFETCH(QVector<int>, drawnAt);
    QFETCH(Axis, zoom);

    // No functions are shown, so there is no curve that could be hovered and the presses go to the
    // lines.
    FourStrips strips(seconds, {}, {});
    for (int index = 0; index < WinLVRT_Plotter::PlotCount; ++index)
        strips[index].setAxis(axis);
    for (auto &each : strips.strips) {
        // Lines are numbered from 1, the list from 0. An empty list leaves the lines unplaced.
        for (int line = 0; line < placed.size(); ++line)
            each->setReferenceLinePos(line + 1, placed[line]);
    }
    // The gestures are made on strip 2; every strip follows.
    WinLVRT_Plotter &strip = strips[2];
    // The first entry is the press and also the first move target only if the row repeats it, as
    // "free drag 400 to 200" does.
    if (!drag.isEmpty()) {
        send(strip, QEvent::MouseButtonPress, drag.first());
        for (int i = 1; i < drag.size(); ++i)
            send(strip, QEvent::MouseMove, drag[i]);
        send(strip, QEvent::MouseButtonRelease, drag.last());
    }
    if (doubleClick)
        send(strip, QEvent::MouseButtonDblClick, 500);

    for (int index = 0; index < WinLVRT_Plotter::PlotCount; ++index) {
        const WinLVRT_Plotter &each = strips[index];
        for (int line = 1; line <= WinLVRT_Plotter::LineCount; ++line) {
            const QString where = QStringLiteral("strip %1 line %2").arg(index).arg(line);
            // Positions are fractions of the width in floating point, hence the tolerance; the
            // widget's geometry is in whole pixels and is compared exactly.
            QVERIFY2(std::abs(each.linePosition(line) - positions[line - 1]) < 1e-9,
                     qPrintable(where + QStringLiteral(" at ") + QString::number(each.linePosition(line))));
            QVERIFY2(each.line(line)->geometry() == QRect(drawnAt[line - 1], 0, 2, Height),
                     qPrintable(where));
        }
        QVERIFY(std::abs(each.getAxis().begin - zoom.begin) < 1e-12);
        QVERIFY(std::abs(each.getAxis().end - zoom.end) < 1e-12);
        QVERIFY(std::abs(each.getAxis().span - zoom.span) < 1e-12);
    }
    if (doubleClick) {
        // Either way the lines are back to unplaced, with their wider grab.
        QVERIFY(!strip.isReferencePlaced());
        QVERIFY(!strip.isLinePlaced(1) && !strip.isLinePlaced(2));
    }
}

void TestLvrtLines::resizeScalesPlacedLinesAndCursors()
{
    FourStrips strips(60, {}, {});
    WinLVRT_Plotter &strip = strips[1];
    // Shown, so that every resize reaches the strip at once.
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    strip.resize(500, Height);
    QCOMPARE(strip.linePosition(1), 0.0);
    QCOMPARE(strip.linePosition(2), 500.0);
    // The 15 px distance from the edge does not shrink with the width: 500 - 15 = 485.
    QCOMPARE(strip.line(2)->x(), 485);
    // 333 * 500 / 1000 = 166.5. The half pixel is kept, so that going back to 1000 px gives 333
    // again and not 332 or 334.
    QCOMPARE(strip.linePosition(3), 166.5);
    strip.setReferenceLinePos(1, 100);
    strip.setReferenceLinePos(2, 300);
    // From 500 to 1000 px the placed lines double, 100 to 200 and 300 to 600. The new height goes
    // to the line widgets as well.
    strip.resize(1000, 300);
    QCOMPARE(strip.linePosition(1), 200.0);
    QCOMPARE(strip.linePosition(2), 600.0);
    QCOMPARE(strip.linePosition(3), 333.0);
    QCOMPARE(strip.line(2)->geometry(), QRect(600, 0, 2, 300));
}

void TestLvrtLines::linesCursorsAndMarkersAreDrawn()
{
    fillTenSeconds();
    FourStrips strips(10, {Urms1, Irms1}, {"Urms1", "Irms1"});
    for (auto &strip : strips.strips) {
        strip->setReferenceLinePos(1, 250);
        strip->setReferenceLinePos(2, 750);
    }
    const QColor yellow(Qt::yellow);
    for (int index : {0, 1}) {
        const QImage image = render(strips[index]);
        // The rows lie close together around 20, where the markers on the top strip end and the
        // cursor begins, and further apart below, so that a gap in a line would show.
        for (int y : {0, 7, 14, 19, 20, 21, 28, 35, 70, 105, 140, 175, 199}) {
            const QString where = QStringLiteral("strip %1 row %2").arg(index).arg(y);
            for (int x : {250, 251, 750, 751})
                QVERIFY2(isWhite(image.pixel(x, y)), qPrintable(where + QStringLiteral(" x ") + QString::number(x)));
            // The lines are two pixels wide, at 250 and 251; the next pixel must be free.
            QVERIFY2(!isWhite(image.pixel(252, y)), qPrintable(where));
            // On the top strip the first 20 rows belong to the marker with the cursor's number, so
            // the yellow line starts below it. On the other strips it starts at row 0.
            const bool cursorShown = index != 0 || y >= 20;
            for (int x : {333, 334, 666, 667})
                QVERIFY2((image.pixel(x, y) == yellow.rgb()) == cursorShown,
                         qPrintable(where + QStringLiteral(" x ") + QString::number(x)));
        }
        // The translucent marker over each cursor, on the top strip only.
        for (int x : {326, 340, 659, 673}) {
            const QRgb pixel = image.pixel(x, 2);
            // Half transparent yellow over black: red and green equal and of medium strength,
            // almost no blue. The x values are 7 px to either side of the cursors at 333 and 666,
            // clear of the line and the number.
            const bool marker = qRed(pixel) > 60 && qRed(pixel) < 160 && qRed(pixel) == qGreen(pixel) && qBlue(pixel) < 40;
            QVERIFY2(marker == (index == 0), qPrintable(QStringLiteral("strip %1 x %2").arg(index).arg(x)));
        }
        RecordingPaintDevice device(strips[index].size());
        device.record(&strips[index]);
        const RecordingPaintDevice::DrawnText *one = device.find(QStringLiteral("1"));
        const RecordingPaintDevice::DrawnText *two = device.find(QStringLiteral("2"));
        QCOMPARE(one != nullptr, index == 0);
        QCOMPARE(two != nullptr, index == 0);
        if (one) {
            QCOMPARE(one->position, QPointF(330, 12));
            QCOMPARE(two->position, QPointF(663, 12));
        }
    }
}

void TestLvrtLines::cursorReadoutsNameTimeValueAndDifferences()
{
    fillTenSeconds();
    FourStrips strips(10, {Urms1, Irms1}, {"Urms1", "Irms1"});
    WinLVRT_Plotter &strip = strips[0];
    // Cursor 2 is moved left of cursor 1, so the readouts must keep the cursors' numbers and not
    // sort them by time.
    strips[0].setCursorPos(200, 4);
    // The time difference belongs to the function ranked first, Urms1 here, though two are shown.
    QCOMPARE(strip.deltaTimeFunction(), Urms1);
    const QString volts = formatDisplayValueByResolution(230.0) + QStringLiteral("V");
    const QString amps = formatDisplayValueByResolution(10.0) + QStringLiteral("A");
    const QString noVolts = formatDisplayValueByResolution(0.0) + QStringLiteral("V");
    const QString noAmps = formatDisplayValueByResolution(0.0) + QStringLiteral("A");
    // A maximized strip places the same texts at other x positions. Each function has its own
    // line, 15 px below the one before.
    for (const bool maximized : {false, true}) {
        strip.slotSizeChanged(maximized);
        RecordingPaintDevice device(strip.size());
        device.record(&strip);
        // 10 s over 1000 px: the cursors meet the points at 333.17 and 200.10 px.
        const QVector<QPair<QString, QPointF>> expected = {
            {QStringLiteral("1: t 3.3316 s   Urms1 ") + volts, maximized ? QPointF(220, 15) : QPointF(460, 15)},
            {QStringLiteral("1: t 3.3316 s   Irms1 ") + amps, maximized ? QPointF(220, 30) : QPointF(460, 30)},
            {QStringLiteral("2: t 2.0010 s   Urms1 ") + volts, maximized ? QPointF(520, 15) : QPointF(720, 15)},
            {QStringLiteral("2: t 2.0010 s   Irms1 ") + amps, maximized ? QPointF(520, 30) : QPointF(720, 30)},
            {QStringLiteral("\u0394t 1.331 s"), maximized ? QPointF(80, 15) : QPointF(330, 15)},
            {QStringLiteral("\u0394Urms1 ") + noVolts, maximized ? QPointF(820, 15) : QPointF(1000, 15)},
            {QStringLiteral("\u0394Irms1 ") + noAmps, maximized ? QPointF(820, 30) : QPointF(1000, 30)},
        };
        // The time difference is 3.3316 - 2.0010 = 1.3306 s, shown with three decimals as 1.331.
        // Both curves are flat at the cursors, so their differences are 0.
        for (const auto &text : expected) {
            const RecordingPaintDevice::DrawnText *drawn = device.find(text.first);
            QVERIFY2(drawn, qPrintable(text.first + QStringLiteral(" in ") + device.textList().join('|')));
            QCOMPARE(drawn->position, text.second);
        }
        // A readout takes the colour of its function's place in the list, 1 for the second one.
        // The time difference belongs to no curve and is white.
        QCOMPARE(device.find(QStringLiteral("1: t 3.3316 s   Irms1 ") + amps)->color, WinLVRT_Plotter::paletteColour(1));
        QCOMPARE(device.find(QStringLiteral("\u0394t 1.331 s"))->color, QColor(Qt::white));
    }
    // At the left edge the cursor passes the first ten values, drawn at the
    // eleventh, and reads the first point shown as it is: index 10, at 1 px.
    strip.slotSizeChanged(false);
    for (auto &each : strips.strips)
        each->setCursorPos(0, 3);
    RecordingPaintDevice edge(strip.size());
    edge.record(&strip);
    QVERIFY2(edge.find(QStringLiteral("1: t 0.0100 s   Urms1 ") + volts), qPrintable(edge.textList().join('|')));

    // A new display resolution shows at the next paint, in readouts and mark labels.
    doubleClickAt(strip, 500, UrmsRowAt230);
    // Painted once at the old resolution, so that a text kept from this paint would be found out
    // by the next one.
    RecordingPaintDevice before(strip.size());
    before.record(&strip);
    Settings::instance()->setValue(DisplayResolutionKey, 4);
    RecordingPaintDevice fewer(strip.size());
    fewer.record(&strip);
    QVERIFY2(fewer.find(QStringLiteral("1: t 0.0100 s   Urms1 ") + formatDisplayValueByResolution(230.0) + "V"),
             qPrintable(fewer.textList().join('|')));
    // The mark's label names its function by number, 0 for Urms1, while the readout uses the
    // display name.
    QVERIFY2(fewer.find(QStringLiteral("(t: 5.0000 s, 0: ") + formatDisplayValueByResolution(230.0) + "V)"),
             qPrintable(fewer.textList().join('|')));
    // Makes sure that the two resolutions really give different texts; if they were equal the
    // checks above would prove nothing.
    QVERIFY(formatDisplayValueByResolution(230.0) + "V" != volts);
    // Put back, since the expected texts of other tests are made with the same setting.
    Settings::instance()->setValue(DisplayResolutionKey, DefaultDisplayResolution);

    // Without cursors there are no readouts.
    strip.setCursorsOn(false);
    RecordingPaintDevice off(strip.size());
    off.record(&strip);
    QVERIFY(off.textsContaining(QStringLiteral(": t ")).isEmpty());
    QVERIFY(off.textsContaining(QStringLiteral("\u0394")).isEmpty());
}

void TestLvrtLines::cursorMeetingNoPointReadsDashes()
{
    // Five seconds of data in a ten-second capture: cursor 2 at 666 px meets no point.
    LvrtRecordFiller(record).packets(5 * PacketsPerSecond).constantMs(UrmsRow, 230.0f);
    FourStrips strips(10, {Urms1}, {"Urms1"});
    // FourStrips has set 200 packets for ten seconds; 100 leave the right half of the strip
    // without data. Cursor 2 at 666 px stands at 6.66 s, after the end at 5 s.
    for (auto &strip : strips.strips)
        strip->setPacketCount(5 * PacketsPerSecond);
    RecordingPaintDevice device(strips[0].size());
    device.record(&strips[0]);
    QVERIFY(device.find(QStringLiteral("1: t 3.3316 s   Urms1 ") + formatDisplayValueByResolution(230.0) + "V"));
    QVERIFY(device.find(QStringLiteral("2: t  ------   Urms1 ------")));
    // A difference needs a point at both cursors, so one cursor without a point turns it into
    // dashes too.
    QVERIFY(device.find(QStringLiteral("\u0394t ------")));
    QVERIFY(device.find(QStringLiteral("\u0394Urms1 ------")));

    // Zoomed to 2000 to 2004.8 ms the last point (2004 ms) stands at 834 px and
    // the curve runs on to the edge: a cursor at 950 px still reads that point.
    for (auto &strip : strips.strips) {
        // 0.2 and 0.20048 of ten seconds are 2000 and 2004.8 ms, so 4.8 ms fill 1000 px. The point
        // at 2004 ms stands at 4 / 4.8 * 1000 = 833.3 px, and 950 px is 2004.56 ms.
        strip->setAxis({0.2, 0.20048, 0.00048});
        strip->setCursorPos(950, 4);
    }
    RecordingPaintDevice zoomed(strips[0].size());
    zoomed.record(&strips[0]);
    QVERIFY2(zoomed.find(QStringLiteral("2: t 2.0040 s   Urms1 ") + formatDisplayValueByResolution(230.0) + "V"),
             qPrintable(zoomed.textList().join('|')));
}

void TestLvrtLines::deltaTimeFollowsThePriorityFunction_data()
{
    QTest::addColumn<QList<int>>("functions");
    QTest::addColumn<int>("chosen");
    constexpr int U1 = 15;
    constexpr int VPos = 21;
    constexpr int SumQ = 31;
    QTest::newRow("none listed") << QList<int>() << -1;
    QTest::newRow("more than four") << QList<int>({Urms1, Irms1, U1, VPos, SumQ}) << -1;
    // The rank decides, not the place in the list: the wave function U1 comes last here and is
    // still chosen before Urms1. In the next row Irms1, number 3, wins over two functions above
    // 14.
    QTest::newRow("wave first of all") << QList<int>({Urms1, VPos, U1}) << U1;
    QTest::newRow("0 to 14 before the rest") << QList<int>({VPos, SumQ, Irms1}) << Irms1;
    // Both have the same rank, so the order of the list decides, although 31 is the higher number.
    QTest::newRow("first of equals") << QList<int>({SumQ, VPos}) << SumQ;
}

void TestLvrtLines::deltaTimeFollowsThePriorityFunction()
{
    QFETCH(QList<int>, functions);
    QFETCH(int, chosen);
    // A single strip without window or data is enough, as the choice follows from the list of
    // functions alone.
    WinLVRT_Plotter strip;
    strip.setDisplayFunctions(functions);
    QCOMPARE(strip.deltaTimeFunction(), chosen);
}

void TestLvrtLines::hoverNamesThePointUnderTheMouse()
{
    fillTenSeconds();
    FourStrips strips(10, {Urms1}, {"Urms1"});
    WinLVRT_Plotter &strip = strips[1];
    QLabel *label = strip.hoverLabel();
    QCOMPARE(label->text(), QStringLiteral("Move your mouse..."));

    // 5 px below the curve is still near enough to hover. The label stands 15 px right of and
    // below the mouse at (500, 38), which gives (515, 53).
    send(strip, QEvent::MouseMove, 500, UrmsRowAt230 + 5);
    QVERIFY(strip.isHoverActive());
    QCOMPARE(label->text(), QStringLiteral("(t: 5.0000 s, Urms1: ") + formatDisplayValueByResolution(230.0) + "V)");
    QCOMPARE(label->pos(), QPoint(515, UrmsRowAt230 + 20));
    QCOMPARE(strip.hoverRecord().funcIndex, Urms1);
    QCOMPARE(strip.hoverRecord().timeMs, 5000.0);

    // Near the right edge the label goes left of the mouse.
    send(strip, QEvent::MouseMove, 990, UrmsRowAt230);
    // To the right there is no room for the text, so the label ends 5 px left of the mouse.
    QCOMPARE(label->x(), 990 - 5 - label->width());

    // Far from every curve nothing is hovered; a press then may grab a line again.
    send(strip, QEvent::MouseMove, 500, 150);
    QVERIFY(!strip.isHoverActive());
    // The time is still shown, as it follows from x alone; the dashes say that no value belongs to
    // it. The hover record goes back to -1.
    QCOMPARE(label->text(), QStringLiteral("(t: 5.0000 s, ------)"));
    QCOMPARE(strip.hoverRecord().timeMs, -1.0);
}

void TestLvrtLines::markIsAStarOnItsPointAndGreenWhileHovered()
{
    fillTenSeconds();
    FourStrips strips(10, {Urms1}, {"Urms1"});
    // Strip 2 draws its first function in blue, unlike a mark.
    WinLVRT_Plotter &strip = strips[2];
    // x 300 is 3 s into the ten-second capture.
    doubleClickAt(strip, 300, UrmsRowAt230);
    QCOMPARE(strip.markCount(), 1);

    // Still under the mouse: green. The vertical arms run 12 px up and down from the point.
    QImage image = render(strip);
    const QColor green(Qt::green);
    // 10 px lies within the arm of 12 px and 14 px beyond it, so this checks the length of the arm
    // as well as its colour.
    QVERIFY(PixelProbe::carries(image.pixel(300, UrmsRowAt230 + 10), green));
    QVERIFY(PixelProbe::carries(image.pixel(300, UrmsRowAt230 - 10), green));
    QVERIFY(!PixelProbe::carries(image.pixel(300, UrmsRowAt230 + 14), green));

    leave(strip);
    image = render(strip);
    QVERIFY(isRed(image.pixel(300, UrmsRowAt230 + 10)));
    QVERIFY(isRed(image.pixel(300, UrmsRowAt230 - 10)));
    // The slanted arms (30 degrees): 10 px right, 6 px down.
    QVERIFY(isRed(image.pixel(310, UrmsRowAt230 + 5)) || isRed(image.pixel(310, UrmsRowAt230 + 6)));
    QCOMPARE(PixelProbe::pixelsOf(image, green), 0);

    // Zoomed to 2.5 to 7.5 s the mark (at 3 s) stands at x 100, on the same value.
    for (auto &each : strips.strips)
        each->setAxis({0.25, 0.75, 0.5});
    image = render(strip);
    QVERIFY(isRed(image.pixel(100, UrmsRowAt230 + 10)));
    QVERIFY(!isRed(image.pixel(300, UrmsRowAt230 + 10)));
}

void TestLvrtLines::markLabelCarriesTheMarkedFunctionsUnit()
{
    // The dip from 4 to 6 s covers x 400 to 600, so at x 500 the curve of Irms1 runs at 2 A, far
    // from Urms1, and the double click can only meet Irms1.
    fillTenSeconds().dipMs(IrmsRow, 4000, 6000, 2.0f);
    FourStrips strips(10, {Urms1, Irms1}, {"Urms1", "Irms1"});
    WinLVRT_Plotter &strip = strips[3];
    // Irms1's axis runs from -0.64 to 12.96: 2 A stands at row 161.
    doubleClickAt(strip, 500, IrmsDipRow);
    QCOMPARE(strip.hoverRecord().funcIndex, Irms1);
    QCOMPARE(strip.markCount(), 1);
    leave(strip);
    RecordingPaintDevice device(strip.size());
    device.record(&strip);
    // 3 is the function number of Irms1. The unit must be its own, A, and not the V of the first
    // function shown.
    const QString label = QStringLiteral("(t: 5.0000 s, 3: ") + formatDisplayValueByResolution(2.0) + "A)";
    const RecordingPaintDevice::DrawnText *drawn = device.find(label);
    QVERIFY2(drawn, qPrintable(device.textList().join('|')));
    QCOMPARE(drawn->color, QColor(Qt::red));
    // The box starts 8 px right of and below the point.
    QCOMPARE(int(drawn->box.left()), 508);
    QVERIFY2(std::abs(drawn->box.top() - (IrmsDipRow + 8)) <= 1, qPrintable(QString::number(drawn->box.top())));
}

void TestLvrtLines::secondDoubleClickRemovesTheMark()
{
    fillTenSeconds();
    FourStrips strips(10, {Urms1}, {"Urms1"});
    WinLVRT_Plotter &strip = strips[0];
    // Spies on the changes that are sent, not on the total: +1 for the mark added and -1 for the
    // one removed.
    QSignalSpy counts(&strip, &WinLVRT_Plotter::sigMarkMaxCountChanged);
    // A double click on no point does nothing.
    doubleClickAt(strip, 500, 150);
    QCOMPARE(counts.count(), 0);
    doubleClickAt(strip, 500, UrmsRowAt230);
    // 5 px from the mark at 500, within the 10 px in which a double click removes it. The 515
    // further down is 15 px away and sets another one.
    doubleClickAt(strip, 505, UrmsRowAt230);
    QCOMPARE(strip.markCount(), 0);
    QCOMPARE(strips.markCount, 0);
    QCOMPARE(counts.count(), 2);
    QCOMPARE(counts.at(0).at(0).toInt(), 1);
    QCOMPARE(counts.at(1).at(0).toInt(), -1);
    // Beyond 10 px it is a second mark.
    doubleClickAt(strip, 500, UrmsRowAt230);
    doubleClickAt(strip, 515, UrmsRowAt230);
    QCOMPARE(strip.markCount(), 2);
}

void TestLvrtLines::marksStopAtTheWindowsLimit()
{
    fillTenSeconds();
    FourStrips strips(10, {Urms1}, {"Urms1"});
    // 28 marks to a strip, 34 px apart, so that none lies within the 10 px that would remove its
    // neighbour; the last of a row is at 20 + 34 * 27 = 938. 110 marks are three full strips and
    // 26 on the fourth.
    for (int index = 0; strips.markCount < WinLVRT_Plotter::MarkLimit; ++index)
        doubleClickAt(strips[index / 28], 20 + 34 * (index % 28), UrmsRowAt230);
    QCOMPARE(strips[3].markCount(), 26);

    // Set up before the double click that brings up the message, so that the box is answered and
    // does not hold up the test.
    MessageBoxAnswers answers(MessageBoxAnswers::Ok, MessageBoxAnswers::FirstBox);
    doubleClickAt(strips[3], 970, UrmsRowAt230);
    QTRY_COMPARE(answers.answered(), 1);
    QCOMPARE(answers.title(), QStringLiteral("Warning"));
    QCOMPARE(answers.text(), QStringLiteral("Up to 110 Marks are supported."));
    // The refused mark is neither drawn into the strip's list nor counted in the total.
    QCOMPARE(strips[3].markCount(), 26);
    QCOMPARE(strips.markCount, WinLVRT_Plotter::MarkLimit);

    // Removing one is allowed at the limit and makes room for another.
    doubleClickAt(strips[0], 20, UrmsRowAt230);
    // The total falls to 109, and the limit is lifted on all strips. So strip 3 accepts the mark
    // it has just refused, although the one removed was on strip 0.
    QCOMPARE(strips.markCount, WinLVRT_Plotter::MarkLimit - 1);
    doubleClickAt(strips[3], 970, UrmsRowAt230);
    QCOMPARE(strips[3].markCount(), 27);
    QCOMPARE(strips.markCount, WinLVRT_Plotter::MarkLimit);
}

void TestLvrtLines::marksLeaveWithTheirFunctionAndTheCalcState()
{
    fillTenSeconds().dipMs(IrmsRow, 4000, 6000, 2.0f);
    FourStrips strips(10, {Urms1, Irms1}, {"Urms1", "Irms1"});
    doubleClickAt(strips[0], 200, UrmsRowAt230);
    doubleClickAt(strips[0], 700, UrmsRowAt230);
    doubleClickAt(strips[0], 500, IrmsDipRow);
    doubleClickAt(strips[1], 500, IrmsDipRow);
    // Strip 0 has two marks on Urms1 and one on Irms1, strip 1 has one on Irms1.
    QCOMPARE(strips.markCount, 4);
    // Urms1 is no longer shown, so its two marks go, and the strip reports this: the total falls
    // from 4 to 2. The mark on Irms1 stays, though the function has moved to another place in the
    // list.
    strips[0].setDisplayFunctions({Irms1});
    QCOMPARE(strips[0].markCount(), 1);
    QCOMPARE(strips.markCount, 2);
    // Leaving the calculation state drops this strip's mark and reports it, while the one left on
    // strip 0 is not affected.
    strips[1].setLvrtCalcState(false);
    QCOMPARE(strips[1].markCount(), 0);
    QCOMPARE(strips.markCount, 1);
}

QTEST_MAIN(TestLvrtLines)
#include "tst_lvrtlines.moc"
