// The FFT window and its plotters, fed with known spectra through the data hub
// as the session feeds them: amplitude and frequency mapping, what a plotter
// paints (grabbed offscreen), the texts it writes (recorded), the cursor
// readout, and the plotters repainting themselves on every change of the model.
#include "CosmeticLines.h"
#include "GcfgDataFFT.h"
#include "GcfgDataMotor.h"
#include "HubFixture.h"
#include "MeasureWindow.h"
#include "NumericValueFormat.h"
#include "PaintCounter.h"
#include "ScreenGrab.h"
#include "RangeWindow.h"
#include "RecordingPaintDevice.h"
#include "TestSupport.h"
#include "ValueFormat.h"
#include "WinFFT.h"
#include "WinFFT_Plotter.h"
#include "WinNumeric.h"

#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace DataBuilders;

namespace {

using Fft = GcfgDataFFT;
using Plotter = WinFFT_Plotter;

// With the scope of 0 to 1000 Hz set in init(), one pixel is one hertz, so the 50 Hz peak stands
// at x = 50 and the 150 Hz line at x = 150.
constexpr int PlotWidth = 1000;
// An even height puts the centred baseline on a whole row, 200.
constexpr int PlotHeight = 400;
constexpr int MotorSlot = GlobalData::MotorSlotIndex;
const QColor Black(Qt::black);
const QColor Grid(Qt::darkGray);
// Colour of trace 0; Green below is that of trace 1, and White that of the cursor mark.
const QColor Yellow(QStringLiteral("#FFFF00"));
const QColor Green(QStringLiteral("#00FF00"));
const QColor White(QStringLiteral("#ffffff"));

// Range list indexes of board type 1: 300 V and 5 A.
constexpr quint32 Volts300 = 11;
constexpr quint32 Amps5 = 4;

// Both ends of the range are included and clamped to the picture, so callers may pass rows beyond
// its edge. An inverted range finds nothing and gives false.
bool columnHasColour(const QImage &image, int x, int fromY, int toY, const QColor &colour)
{
    for (int y = std::max(fromY, 0); y <= std::min(toY, image.height() - 1); ++y) {
        if (image.pixelColor(x, y) == colour)
            return true;
    }
    return false;
}

// Rows between the information lines at the top and at the bottom.
constexpr int TextBand = 48;

// Whether a column shows the colour outside the texts drawn across it: a
// trace's information lines are written in its colour over the plot.
bool columnHasColourOutsideTexts(const QImage &image, const QVector<RecordingPaintDevice::DrawnText> &texts, int x,
                                 int fromY, int toY, const QColor &colour)
{
    // Antialiased glyph edges reach a pixel beyond the box.
    constexpr qreal EdgeMargin = 1.0;
    for (int y = std::max(fromY, 0); y <= std::min(toY, image.height() - 1); ++y) {
        // A pixel covers a unit square, so its centre lies half a pixel in; testing the corner
        // would misjudge pixels at a box's edge.
        const QPointF pixelCentre(x + 0.5, y + 0.5);
        const bool underText = std::any_of(texts.cbegin(), texts.cend(), [&](const RecordingPaintDevice::DrawnText &text) {
            return text.box.adjusted(-EdgeMargin, -EdgeMargin, EdgeMargin, EdgeMargin).contains(pixelCentre);
        });
        // A pixel under a text is skipped whatever its colour, so a trace hidden there goes
        // unnoticed; callers use this to prove a colour absent.
        if (!underText && image.pixelColor(x, y) == colour)
            return true;
    }
    return false;
}

// Leaves out the top and bottom 48 rows, where the information lines carry the trace colours. Of
// 400 rows, 48 to 351 are counted; a picture of 96 rows or fewer gives 0.
int countColour(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = TextBand; y < image.height() - TextBand; ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
}


// Paints a set of lines in one colour, by the painter or by CosmeticLines, so
// the two can be rendered alike and compared.
class LinesWidget : public QWidget
{
public:
    LinesWidget(const QVector<QPointF> &points, bool byPainter) : m_points(points), m_byPainter(byPainter)
    {
        // Tells Qt that paintEvent() covers the whole widget, so no background is filled
        // beforehand. The fillRect() there keeps that promise.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.setPen(QPen(Yellow));
        // Both branches share pen and points and differ in the drawing call alone. Two consecutive
        // points make one line, hence half the size as the count.
        if (m_byPainter)
            painter.drawLines(m_points.constData(), m_points.size() / 2);
        else
            CosmeticLines::draw(painter, m_points.constData(), m_points.size() / 2);
    }

private:
    QVector<QPointF> m_points;
    bool m_byPainter;
};

// Lines of every slope and length a spectrum draws, some reaching past the
// widget's edges, from a fixed seed.
QVector<QPointF> spectrumLikeLines(int width, int height)
{
    // The fixed seed yields the same lines in each run, so a differing pixel can be reproduced.
    QRandomGenerator random(74);
    auto between = [&random](double low, double high) { return low + (high - low) * random.generateDouble(); };
    QVector<QPointF> points;
    // The four cases take turns, 750 lines each: any direction, steep and at most 1.2 pixels wide,
    // tiny within 3 pixels, and exactly vertical.
    for (int line = 0; line < 3000; ++line) {
        const QPointF from(between(-10, width + 10), between(-10, height + 10));
        switch (line % 4) {
        case 0: points << from << QPointF(between(-10, width + 10), between(-10, height + 10)); break;
        case 1: points << from << from + QPointF(between(0, 1.2), between(-height, height)); break;
        case 2: points << from << from + QPointF(between(-3, 3), between(-3, 3)); break;
        default: points << from << QPointF(from.x(), from.y() + between(-40, 40)); break;
        }
    }
    // Rows of short lines end to end, as a spectrum's floor is drawn, some
    // running past an edge, leftwards, or with a line of no length.
    for (int row = 0; row < 40; ++row) {
        // Every fifth row lies between 2.5 and 0.5 pixels above the bottom edge, where a
        // spectrum's floor is drawn; the other rows may fall anywhere, also just outside.
        const double y = row % 5 == 0 ? height - 1.5 + between(-1, 1) : between(-3, height + 3);
        const bool leftwards = row % 3 == 0;
        QPointF at(leftwards ? between(width / 2, width + 8) : between(-8, width / 2), y);
        for (int line = 0; line < 60; ++line) {
            const double length = line % 17 == 0 ? 0.0 : between(0.01, 2.5);
            const QPointF next = at + QPointF(leftwards ? -length : length, 0);
            points << at << next;
            // The next line starts exactly where this one ended, so neighbours share an end pixel
            // and any gap or double step would show.
            at = next;
        }
    }
    return points;
}

} // namespace

// Declared ahead so that ModelChange can name the class, while the metatype must be known before
// the class uses it in a data column.
class FftWindowTest;
using ModelChange = std::function<void(FftWindowTest &, Fft &)>;
Q_DECLARE_METATYPE(ModelChange)

class FftWindowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    // Created once and kept for the whole run, as is m_numeric, whose number format the readout
    // tests take their expected texts from.
    std::unique_ptr<RangeWindow> m_ranges;
    std::unique_ptr<WinNumeric> m_numeric;
    std::unique_ptr<Fft> m_fft;
    // One frame buffer serves all tests, so init() clears it before filling it again.
    std::unique_ptr<MeasurementBlockBuilder> m_frame;

    // Elements 1-7 on 300 V / 5 A, no wiring group, the motor card in slot 8.
    void sendConfiguration()
    {
        ConfigTableBuilder config;
        for (int element = 0; element < MotorSlot; ++element)
            config.element(element, 1).trackRanges(element);
        config.motorInSlot8();
        config.crestFactor(3.0f);
        // A reference into the table, so the four scales must be set before sendConfig() hands the
        // table over.
        ELEMENT_BOARD_CONFIG_TYPE &motor = config.board(MotorSlot);
        motor.motorScaleA = 1.0f;
        motor.motorScaleB = 1.0f;
        motor.motorScaleD = 1.0f;
        motor.motorScaleE = 1.0f;
        HubFixture::sendConfig(config);
    }

    void sendFrame()
    {
        // The ranges are written into the frame again each time, so a frame cannot go out without
        // 300 V and 5 A for the elements.
        for (int element = 0; element < MotorSlot; ++element)
            m_frame->rangeStatus(element, Volts300, Amps5);
        m_frame->rangeStatus(MotorSlot, 2u, 4u);
        HubFixture::sendFrame(*m_frame);
        GPowerAnalyzer::instance()->updateElementWiringId();
    }

    void sendSpectrum(const FftSpectrum &spectrum)
    {
        // Changes the first element's spectrum; the rest of the frame keeps what was put there
        // before and is sent along.
        m_frame->elementSpectrum(0, spectrum);
        sendFrame();
    }

    // Window 0 alone on graph 0, showing the source; the others hidden.
    void showOnly(int object, int xPosition = Fft::XBottom)
    {
        // The hidden windows get the same source and graph as window 0, so a test can bring one in
        // by its visibility alone.
        for (int window = 0; window < Fft::WindowCount; ++window) {
            Fft::FFTWindowSetting setting = m_fft->getFFTSetting(window);
            setting.isVisible = window == 0;
            setting.graphicsNum = 0;
            setting.objectIndex = object;
            setting.xPosition = xPosition;
            setting.tabInfo = QStringLiteral("FFT%1").arg(window + 1);
            m_fft->setFFTSetting(setting, window);
        }
        // Setting a window does not by itself recompute its data for the tests' purposes, so one
        // update follows after all four are set.
        m_fft->slotDataUpdate();
    }

    // Zooms a window so its full scale becomes the given amplitude.
    void zoomTo(int window, float fullScale)
    {
        // Full scale falls as the zoom rises, so the new rate is the old one times current /
        // fullScale: from 600 at zoom 1 to 100 takes zoom 6.
        Fft::FFTWindowSetting setting = m_fft->getFFTSetting(window);
        const float current = m_fft->getMaxAmplitude(window);
        // Rules out a division result of zero. A failing QVERIFY in a helper returns from the
        // helper only; the test is marked failed but runs on.
        QVERIFY(current > 0.0f);
        setting.scaleRate = setting.scaleRate * current / fullScale;
        m_fft->setFFTSetting(setting, window);
        m_fft->slotDataUpdate();
        QCOMPARE(m_fft->getMaxAmplitude(window), fullScale);
    }

    // Touches visibility, graph and source alone; axis position, zoom and label stay as showOnly()
    // or an earlier call left them.
    void setWindow(int window, int object, bool visible, int graph = 0)
    {
        Fft::FFTWindowSetting setting = m_fft->getFFTSetting(window);
        setting.isVisible = visible;
        setting.graphicsNum = graph;
        setting.objectIndex = object;
        m_fft->setFFTSetting(setting, window);
        m_fft->slotDataUpdate();
    }

    // The default isScaleOn of 0 means that the frequency labels are shown; passing 1 hides them.
    void setDisplay(int backgroundType, int showType, int isScaleOn = 0, int backgroundStyle = 0)
    {
        Fft::FFTDisplaySetting display = m_fft->getDisplaySetting();
        display.backgroundType = backgroundType;
        display.showType = showType;
        display.isScaleOn = isScaleOn;
        display.backgroundStyle = backgroundStyle;
        m_fft->setDisplaySetting(display);
    }

    QImage paint(Plotter &plotter, int width = PlotWidth, int height = PlotHeight)
    {
        // The size is set first because grab() paints the widget at its present size, without
        // needing it on screen.
        plotter.resize(width, height);
        return plotter.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    static QVector<RecordingPaintDevice::DrawnText> drawnTexts(Plotter &plotter)
    {
        // Paints the plotter once more, into a device that notes the texts; with the size
        // unchanged, the boxes fit the picture grabbed before.
        RecordingPaintDevice device(plotter.size());
        device.record(&plotter);
        return device.texts();
    }

    // The y of an amplitude as the test computes it for the plot's baseline.
    float expectedY(double value, int baseline, int window = 0)
    {
        // Rows count downwards, so the height is subtracted from the baseline: 230 of a full scale
        // of 460 over the baseline 400 gives row 200. A centred plot passes 200 and uses half the
        // height.
        return float(baseline) - float(value * baseline / m_fft->getMaxAmplitude(window));
    }

private slots:
    void initTestCase()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_ranges.reset(new RangeWindow);
        m_numeric.reset(new WinNumeric);
        m_frame.reset(new MeasurementBlockBuilder);
    }

    void init()
    {
        // What an earlier test stored must not reach the next model.
        m_env->settings()->clear();
        m_env->settings()->setValue(QStringLiteral("SYS/PRESOLUTION"), 6);
        m_env->settings()->setValue(QStringLiteral("GUI/FFT/YStyle"), 0);
        m_fft.reset(new Fft);
        m_fft->cfgDataInit();
        // Accepts a false from setScope() as long as the scope already is 0 to 1000, which is what
        // the pixel positions in the tests build on.
        QVERIFY(m_fft->setScope(0, 1000) || m_fft->getScope() == qMakePair(0u, 1000u));
        // Reports the FFT window as shown for the duration of a test; cleanup() takes this back.
        GglobalDataTable::instance()->setShownWindows(MW_FFT);
        // Wipes the spectra and ranges an earlier test left in the shared buffer. fillFrame() has
        // to follow, or its values would be wiped too.
        std::memset(&m_frame->block(), 0, sizeof(G_GLOBAL_DATA_TABLE_TYPE));
        m_frame->fillFrame();
        sendConfiguration();
        // The motor spectrum goes in before sendSpectrum(), which sends the frame as a whole, so
        // both arrive together.
        m_frame->motorSpectrum(knownMotorSpectrum());
        sendSpectrum(knownElementSpectrum());
        m_numeric->slotNoteFirstDataRecieved();
        // Starting point of the painting tests: no graticule, traces as lines, labels shown.
        // Colours other than black then come from traces and texts.
        setDisplay(1, 0);
    }

    void cleanup()
    {
        GglobalDataTable::instance()->setShownWindows(0);
        m_fft.reset();
    }

    // The spectra's lines are written straight into the picture where the
    // painter allows it: the pixels must be the painter's own, also at an
    // offset within the picture, clipped to the painted region and in either
    // 32-bit picture format.
    void spectrumLinesArePaintedAsThePainterDrawsThem_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QRect>("region");
        QTest::newRow("whole widget") << int(QImage::Format_RGB32) << QPoint(0, 0) << QRect(0, 0, 400, 300);
        QTest::newRow("at an offset, clipped") << int(QImage::Format_RGB32) << QPoint(31, 17) << QRect(23, 9, 300, 200);
        QTest::newRow("premultiplied") << int(QImage::Format_ARGB32_Premultiplied) << QPoint(5, 40)
                                       << QRect(0, 0, 400, 300);
    }
    void spectrumLinesArePaintedAsThePainterDrawsThem()
    {
        QFETCH(int, format);
        QFETCH(QPoint, offset);
        QFETCH(QRect, region);
        const QSize size(400, 300);
        const QVector<QPointF> lines = spectrumLikeLines(size.width(), size.height());
        auto render = [&](bool byPainter) {
            LinesWidget widget(lines, byPainter);
            widget.resize(size);
            // 60 pixels larger than the widget each way, so the largest offset, 40, still fits and
            // a border remains on which stray pixels would show.
            QImage image(size + QSize(60, 60), QImage::Format(format));
            // Neither drawing uses blue, so pixels outside the clipped region must stay blue in
            // both pictures.
            image.fill(Qt::blue);
            // With no render flags the window background and children are left out, and the
            // picture holds what paintEvent() draws.
            widget.render(&image, offset, QRegion(region), QWidget::RenderFlags());
            return image;
        };
        const QImage byPainter = render(true);
        const QImage written = render(false);
        // Keeps two pictures without lines from passing as equal.
        QVERIFY(countColour(byPainter, Yellow) > 10000);
        QCOMPARE(written, byPainter);
    }

    // --- Mapping ----------------------------------------------------------------

    void amplitudeMapsLinearlyOrOverSixDecades_data()
    {
        QTest::addColumn<int>("yStyle");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        // Height 400, full scale 1000.
        QTest::newRow("zero") << 0 << 0.0 << Plotter::FloorHeight;
        QTest::newRow("within 1e-12 of zero, log") << 1 << -1e-12 << Plotter::FloorHeight;
        QTest::newRow("linear half") << 0 << 500.0 << 200.0;
        // -250 / 1000 * 400 = -100: a linear value keeps its sign and is not cut off, so a centred
        // trace can run below its axis.
        QTest::newRow("linear negative goes below") << 0 << -250.0 << -100.0;
        QTest::newRow("linear above full scale") << 0 << 2000.0 << 800.0;
        // On the logarithmic ordinate the height stops at the plot's 400, while the linear row
        // above goes on to 800.
        QTest::newRow("log above full scale") << 1 << 2000.0 << 400.0;
        QTest::newRow("log full scale") << 1 << 1000.0 << 400.0;
        // Six decades share 400 pixels, and 1 is three decades below 1000, so half the height
        // remains: 200.
        QTest::newRow("log three decades down") << 1 << 1.0 << 200.0;
        // Six decades below 1000 is 0.001; 0.0001 is smaller still and lands on the floor.
        QTest::newRow("log below the floor") << 1 << 1e-4 << Plotter::FloorHeight;
        QTest::newRow("log negative") << 1 << -5.0 << Plotter::FloorHeight;
    }
    void amplitudeMapsLinearlyOrOverSixDecades()
    {
        QFETCH(int, yStyle);
        QFETCH(double, value);
        QFETCH(double, expected);
        // The plotter is not told the style; mapAmplitude() takes it from the current model,
        // unlike mapAmplitudeInStyle(), which receives it as an argument.
        m_fft->setYStyle(yStyle);
        Plotter plotter;
        QCOMPARE(plotter.mapAmplitude(0, value, 400.0, 1000.0), expected);
    }

    void pointsArePlacedByTheirFrequencyWithinTheScope_data()
    {
        QTest::addColumn<quint32>("point");
        QTest::addColumn<unsigned>("first");
        QTest::addColumn<unsigned>("last");
        QTest::addColumn<float>("expected");
        // Step 0.5 Hz from 0 Hz over a width of 1000 px.
        QTest::newRow("50 Hz of 0-1000 Hz: 5 %") << 100u << 0u << 1000u << 50.0f;
        QTest::newRow("first point") << 0u << 0u << 1000u << 0.0f;
        QTest::newRow("750 Hz, last point") << 1500u << 0u << 1000u << 750.0f;
        // Point 100 is 50 Hz, half a scope's width before the start at 100 Hz: (50 - 100) / 100 *
        // 1000 = -500.
        QTest::newRow("below the scope: left of the plot") << 100u << 100u << 200u << -500.0f;
        // Here the point is the scope's end and gets x = 1000, one past the last column of a
        // 1000-pixel plot.
        QTest::newRow("end of a 0-50 Hz scope") << 100u << 0u << 50u << 1000.0f;
    }
    void pointsArePlacedByTheirFrequencyWithinTheScope()
    {
        QFETCH(quint32, point);
        QFETCH(unsigned, first);
        QFETCH(unsigned, last);
        QFETCH(float, expected);
        QCOMPARE(Plotter::pointX(point, 0.5f, 0.0f, first, last, 1000), expected);
    }

    void readoutFontFollowsTheWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("pixels");
        // Rows stand on both sides of each change: 12 pixels up to 540, 13 up to 865, 15 up to
        // 1297, and from 1298 on 12 again.
        QTest::newRow("540") << 540 << 12;
        QTest::newRow("541") << 541 << 13;
        QTest::newRow("865") << 865 << 13;
        QTest::newRow("866") << 866 << 15;
        QTest::newRow("1297") << 1297 << 15;
        QTest::newRow("1298") << 1298 << 12;
    }
    void readoutFontFollowsTheWindowWidth()
    {
        QFETCH(int, width);
        QFETCH(int, pixels);
        QCOMPARE(WinFFT::readoutFontPixelSize(width), pixels);
    }

    // --- Painting ---------------------------------------------------------------

    void lineTraceDrawsTheSpectrumPeakInItsColour()
    {
        showOnly(0); // U1: 230 V at 50 Hz
        // The peak has to fit under full scale, or its row would lie above the picture.
        QVERIFY(m_fft->getMaxAmplitude(0) > 230.0f);
        Plotter plotter;
        const QImage image = paint(plotter);
        const float peakY = expectedY(230.0, PlotHeight);
        // Line KnownSpectrumLine at 0.5 Hz per line is 50 Hz, so x is 50, a twentieth of the
        // width, as the next comparison confirms.
        const int x = int(Plotter::pointX(KnownSpectrumLine, 0.5f, 0.0f, 0, 1000, PlotWidth));
        QCOMPARE(x, PlotWidth / 20);
        // The peak rises from the baseline to its height and no further.
        QVERIFY(columnHasColour(image, x, int(peakY) + 1, int(peakY) + 3, Yellow)
                || columnHasColour(image, x - 1, int(peakY) + 1, int(peakY) + 3, Yellow));
        // Looks halfway between peak and baseline too, so a lone dot at the top would not pass.
        // The column to the left is allowed because a slanting line may round that way.
        QVERIFY(columnHasColour(image, x, int((peakY + PlotHeight) / 2) - 1, int((peakY + PlotHeight) / 2) + 1, Yellow)
                || columnHasColour(image, x - 1, int((peakY + PlotHeight) / 2) - 1,
                                   int((peakY + PlotHeight) / 2) + 1, Yellow));
        // Information lines in the trace's colour can cross this column near the top, hence the
        // search outside texts.
        QVERIFY(!columnHasColourOutsideTexts(image, drawnTexts(plotter), x, 0, int(peakY) - 2, Yellow));
        // The 23 V line at 150 Hz is a tenth as high.
        const float smallY = expectedY(23.0, PlotHeight);
        QVERIFY(columnHasColour(image, 150, int(smallY) + 1, int(smallY) + 3, Yellow)
                || columnHasColour(image, 149, int(smallY) + 1, int(smallY) + 3, Yellow));
        // Between the two heights column 150 must be free of yellow, or the smaller line would be
        // drawn too high.
        QVERIFY(!columnHasColour(image, 150, int(peakY), int(smallY) - 3, Yellow));
    }

    void barAtTheRightEdgeIsDrawnOnePixelInside()
    {
        showOnly(0);
        // Show type 1 draws bars; background type 1 keeps the graticule away.
        setDisplay(1, 1);
        // 0-50 Hz: the 50 Hz line falls exactly on the widget's width.
        QVERIFY(m_fft->setScope(0, 50));
        Plotter plotter;
        const QImage image = paint(plotter);
        const float peakY = expectedY(230.0, PlotHeight);
        // The computed x is 1000 while the last column is 999, so without the shift by one pixel
        // the bar would fall outside and vanish.
        QVERIFY(columnHasColour(image, PlotWidth - 1, int(peakY) + 2, int(peakY) + 4, Yellow));
        QVERIFY(image.pixelColor(PlotWidth - 1, int(peakY) - 3) != Yellow);
    }

    void barsOfNoWidthPaintTheirRectanglesPixels_data()
    {
        QTest::addColumn<int>("xPosition");
        QTest::addColumn<int>("object");
        QTest::newRow("U1 from the bottom") << int(Fft::XBottom) << 0;
        QTest::newRow("Q1 centred, negatives below") << int(Fft::XCentre) << 3;
    }
    void barsOfNoWidthPaintTheirRectanglesPixels()
    {
        QFETCH(int, xPosition);
        QFETCH(int, object);
        FftSpectrum spectrum = knownElementSpectrum();
        for (int line = 0; line < spectrum.lines.size(); ++line)
            spectrum.lines[line].values[object % 4] = float(line % 37) * (line % 2 ? 1.0f : -0.5f);
        sendSpectrum(spectrum);
        showOnly(object, xPosition);
        // Full scale 40 lies just above the largest value, 36, so no bar is cut off.
        zoomTo(0, 40.0f);
        setDisplay(1, 1, 1);
        // Confirms the case under test: the integer bar width, a third of the room per line, comes
        // to 0.
        QVERIFY(PlotWidth / GlobalData::FftLineCount / 3 == 0);
        Plotter plotter;
        const QImage image = paint(plotter);

        // The bars as rectangles outlined by a 1-pixel pen, as the test paints them.
        QImage expected(image.size(), QImage::Format_RGB32);
        expected.fill(Qt::black);
        {
            // The inner block ends the painter before the picture is read.
            QPainter painter(&expected);
            painter.setPen(QPen(Yellow, 1));
            painter.setBrush(Yellow);
            const int baseline = m_fft->isXAxisBottom(0) ? PlotHeight : PlotHeight / 2;
            const Fft::FFTSpectrumLine *data = m_fft->getFFTData(0);
            QVector<QRectF> rects;
            for (int k = 0; k < m_fft->getDataCount(0); ++k) {
                // Style 0 is linear and 40.0 the full scale set above, so the expected heights use
                // the same mapping as the plotter.
                const float hk = float(Plotter::mapAmplitudeInStyle(0, data[k].amplitude, baseline, 40.0));
                const float x = Plotter::pointX(quint32(data[k].lineIndex), 0.5f, 0.0f, 0, 1000, PlotWidth);
                // The rectangle runs from the bar's tip to the baseline. A negative height hk puts
                // the tip below the baseline and lets the rectangle reach back up.
                rects << QRectF(x, float(baseline) - hk, 0, hk);
            }
            painter.drawRects(rects.constData(), rects.size());
        }
        int differing = 0;
        int drawn = 0;
        for (int y = TextBand; y < PlotHeight - TextBand; ++y) {
            for (int x = 0; x < PlotWidth; ++x) {
                const bool want = expected.pixelColor(x, y) == Yellow;
                drawn += want ? 1 : 0;
                differing += want != (image.pixelColor(x, y) == Yellow) ? 1 : 0;
            }
        }
        // Guards against two nearly empty pictures agreeing.
        QVERIFY(drawn > 1000);
        QCOMPARE(differing, 0);
    }

    void graticuleIsGridNoneOrAxes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("object");
        QTest::addColumn<int>("xPosition");
        QTest::addColumn<QPoint>("grayPixel");
        QTest::addColumn<QPoint>("blackPixel");
        // Grid: vertical lines at each tenth, horizontal at each sixth.
        QTest::newRow("grid") << 0 << 0 << 1 << QPoint(PlotWidth / 10, 250) << QPoint(PlotWidth / 10 + 3, 250);
        QTest::newRow("grid, horizontal") << 0 << 0 << 1 << QPoint(333, PlotHeight / 6) << QPoint(333, PlotHeight / 6 + 3);
        // The point (-1, -1) marks a row without a gray pixel to look for; the test then checks
        // the black one alone.
        QTest::newRow("none") << 1 << 0 << 1 << QPoint(-1, -1) << QPoint(PlotWidth / 10, 250);
        // Axes at the bottom for U1: vertical axis in the middle, ticks at the bottom edge.
        QTest::newRow("axes at the bottom") << 2 << 0 << 1 << QPoint(PlotWidth / 2, 250) << QPoint(PlotWidth / 10, 250);
        // A tick stands at the bottom edge in the same column that is black at half height, which
        // tells axes from a grid line.
        QTest::newRow("axes at the bottom, tick") << 2 << 0 << 1 << QPoint(PlotWidth / 10, PlotHeight - 2)
                                                   << QPoint(PlotWidth / 10, PlotHeight / 2);
        // P1 at the centre: the horizontal axis runs through the middle.
        QTest::newRow("axes in the middle") << 2 << 2 << 0 << QPoint(PlotWidth / 4, PlotHeight / 2)
                                            << QPoint(PlotWidth / 4, PlotHeight - 2);
    }
    void graticuleIsGridNoneOrAxes()
    {
        QFETCH(int, type);
        QFETCH(int, object);
        QFETCH(int, xPosition);
        QFETCH(QPoint, grayPixel);
        QFETCH(QPoint, blackPixel);
        showOnly(object, xPosition);
        // No trace: only the graticule is drawn.
        setWindow(0, object, false);
        // Labels are switched off as well, so no text can cover the pixels under examination.
        setDisplay(type, 0, 1);
        Plotter plotter;
        const QImage image = paint(plotter);
        if (grayPixel.x() >= 0)
            QCOMPARE(image.pixelColor(grayPixel), Grid);
        QCOMPARE(image.pixelColor(blackPixel), Black);
    }

    void powerTraceIsCentredWithNegativesBelowTheMiddle()
    {
        showOnly(3, Fft::XCentre); // Q1: -50 var at 50 Hz
        zoomTo(0, 100.0f);
        QVERIFY(!m_fft->isXAxisBottom(0));
        Plotter plotter;
        const QImage image = paint(plotter);
        const int middle = PlotHeight / 2;
        // Full scale 100 over half the height of 200 puts -50 at 200 + 50 * 200 / 100 = row 300.
        const float dipY = float(middle) + float(50.0 * middle / m_fft->getMaxAmplitude(0));
        const int x = PlotWidth / 20;
        QVERIFY(dipY > middle + 2);
        QVERIFY(columnHasColour(image, x, middle + 1, int(dipY) - 1, Yellow)
                || columnHasColour(image, x - 1, middle + 1, int(dipY) - 1, Yellow));
        QVERIFY(!columnHasColourOutsideTexts(image, drawnTexts(plotter), x, 0, middle - 3, Yellow));
        // Asked after the picture was taken, since painting is what sets the flag.
        QVERIFY(m_fft->hasNegativeValue(0));
    }

    void singlePointDrawsItsMarkButNoLine()
    {
        FftSpectrum one = knownElementSpectrum();
        one.lineCount = 1;
        one.lines[0].values[0] = 230.0f;
        sendSpectrum(one);
        showOnly(0);
        // Full scale is twice the value, so the point lies at half height, row 200, clear of the
        // text bands.
        zoomTo(0, 460.0f);
        m_fft->setCursorOnoff(true);
        m_fft->setC1Trace(0);
        // Moves the cursor away first, so that setting it to 0 is a real change and setC1Pos()
        // returns true.
        m_fft->setC1Pos(1);
        QVERIFY(m_fft->setC1Pos(0));
        m_fft->slotDataUpdate();
        QCOMPARE(m_fft->getDataCount(0), 1);
        QVERIFY(m_fft->isC1Valid());
        Plotter plotter;
        const QImage image = paint(plotter);
        // A line needs two points; with one there is no yellow between the text bands.
        QCOMPARE(countColour(image, Yellow), 0);
        const float y = expectedY(230.0, PlotHeight);
        // The point itself is at x = 0, so the white mark around it still covers column 3.
        QCOMPARE(image.pixelColor(3, int(y)), White);
    }

    void tracesOnOnePlotterPaintInTraceOrder()
    {
        showOnly(0);
        setWindow(1, 0, true); // the same spectrum: trace 1 paints over trace 0
        Plotter plotter;
        const QImage image = paint(plotter);
        QVERIFY(countColour(image, Green) > 0);
        // Both traces hold the same data and cover the same pixels, so not one of trace 0's may be
        // left.
        QCOMPARE(countColour(image, Yellow), 0);
        // Trace 1 on another plotter: trace 0 is seen again.
        setWindow(1, 0, true, 1);
        QVERIFY(countColour(paint(plotter), Yellow) > 0);
    }

    void notANumberDrawsNothing()
    {
        FftSpectrum spectrum = knownElementSpectrum();
        // Replaces the 50 Hz peak alone; the neighbouring lines stay valid and must still be
        // drawn.
        spectrum.lines[KnownSpectrumLine].values[0] = std::numeric_limits<float>::quiet_NaN();
        sendSpectrum(spectrum);
        showOnly(0);
        Plotter plotter;
        const QImage image = paint(plotter);
        // The rest of the spectrum is there; the NaN line draws no peak.
        const float smallY = expectedY(23.0, PlotHeight);
        QVERIFY(columnHasColour(image, 150, int(smallY) + 1, int(smallY) + 3, Yellow)
                || columnHasColour(image, 149, int(smallY) + 1, int(smallY) + 3, Yellow));
        // The search stops three rows above the bottom edge, because the spectrum's floor may
        // legitimately be yellow there.
        QVERIFY(!columnHasColourOutsideTexts(image, drawnTexts(plotter), PlotWidth / 20, 0, PlotHeight - 3, Yellow));
    }

    // --- Texts ------------------------------------------------------------------

    void frequencyLabelsSpanTheScope()
    {
        showOnly(0);
        setDisplay(0, 0, 0);
        Plotter plotter;
        plotter.resize(PlotWidth, PlotHeight);
        RecordingPaintDevice device(plotter.size());
        device.record(&plotter);
        const QVector<RecordingPaintDevice::DrawnText> labels = device.textsContaining(QStringLiteral("Hz"));
        QCOMPARE(labels.size(), 6);
        // Measures in the font the expected label positions assume; another font would shift all
        // but the first label.
        const QFontMetrics metrics(QFont(QStringLiteral("Arial")));
        for (int label = 0; label < 6; ++label) {
            const QString text = formatDisplayValueWithDecimals(200 * label, 0) + QStringLiteral("Hz");
            QCOMPARE(labels[label].text, text);
            const int width = metrics.horizontalAdvance(text);
            // The first label is pushed 6 pixels to the right, the last is pulled left by its full
            // width to end inside the plot, and those between are centred on their position.
            const int offset = label == 0 ? -6 : label == 5 ? width : width / 2;
            // Every second tenth of the width less 10 pixels: for label 1 that is 990 * 2 / 10 =
            // 198, from which the offset is taken before adding 5.
            QCOMPARE(labels[label].position, QPointF((PlotWidth - 10) * label * 2 / 10 - offset + 5, 13));
        }
    }

    void informationLinesStackPerTrace_data()
    {
        QTest::addColumn<int>("object");
        QTest::addColumn<int>("yStyle");
        QTest::addColumn<int>("isScaleOn");
        QTest::addColumn<QString>("topEnd");
        QTest::addColumn<int>("topY");
        QTest::newRow("U1, linear, labels shown") << 0 << 0 << 0 << "V" << 29;
        // Without the frequency labels the first line moves up by one text line of 16 pixels, from
        // 29 to 13.
        QTest::newRow("labels hidden: one line up") << 0 << 0 << 1 << "V" << 13;
        QTest::newRow("logarithmic") << 0 << 1 << 0 << "V <log>" << 29;
        // The exclamation mark stands for negative values among the trace's data.
        QTest::newRow("negative Q1") << 3 << 0 << 0 << "var !" << 29;
    }
    void informationLinesStackPerTrace()
    {
        QFETCH(int, object);
        QFETCH(int, yStyle);
        QFETCH(int, isScaleOn);
        QFETCH(QString, topEnd);
        QFETCH(int, topY);
        m_fft->setYStyle(yStyle);
        showOnly(object, Fft::XCentre);
        setWindow(1, object, true);
        setDisplay(1, 0, isScaleOn);
        Plotter plotter;
        plotter.resize(PlotWidth, PlotHeight);
        RecordingPaintDevice device(plotter.size());
        // Painting sets the negative flag the next painting writes.
        device.record(&plotter);
        device.record(&plotter);
        const QVector<RecordingPaintDevice::DrawnText> fft1 = device.textsContaining(QStringLiteral("FFT1 "));
        const QVector<RecordingPaintDevice::DrawnText> fft2 = device.textsContaining(QStringLiteral("FFT2 "));
        QCOMPARE(fft1.size(), 2);
        QCOMPARE(fft2.size(), 2);
        const QString name = Fft::objectName(object);
        // Index 1 is the line at the top and index 0 the one at the bottom. The trailing blank
        // makes sure that the source name ends there.
        QVERIFY2(fft1[1].text.startsWith(QStringLiteral("FFT1 ") + name + QLatin1Char(' ')), qPrintable(fft1[1].text));
        QVERIFY2(fft1[1].text.endsWith(topEnd), qPrintable(fft1[1].text));
        QCOMPARE(fft1[1].position, QPointF(21, topY));
        QCOMPARE(fft2[1].position, QPointF(21, topY + 16));
        QCOMPARE(fft1[0].position, QPointF(21, PlotHeight - 10));
        // Lines at the top stack downwards and those at the bottom upwards: trace 0 at row 390,
        // trace 1 at 374.
        QCOMPARE(fft2[0].position, QPointF(21, PlotHeight - 10 - 16));
        QCOMPARE(fft1[1].color, Yellow);
        QCOMPARE(fft2[1].color, Green);
    }

    // --- Cursor readout ---------------------------------------------------------

    void cursorReadoutShowsWhatTheCursorsRead_data()
    {
        QTest::addColumn<int>("object1");
        QTest::addColumn<int>("object2");
        QTest::addColumn<bool>("visible2");
        QTest::addColumn<bool>("deltaHasUnit");
        QTest::newRow("V and A: no unit on ΔY") << 0 << 1 << true << false;
        // Object 4 is U of the second element, so both traces are voltages and their difference
        // has a unit.
        QTest::newRow("two V traces") << 0 << 4 << true << true;
        QTest::newRow("C2 on a hidden trace") << 0 << 1 << false << false;
        // Without wiring group A, channel 8 has no range: the motor reads by value.
        QTest::newRow("torque and U") << int(Fft::TorqueObject) << 0 << true << false;
    }
    void cursorReadoutShowsWhatTheCursorsRead()
    {
        QFETCH(int, object1);
        QFETCH(int, object2);
        QFETCH(bool, visible2);
        QFETCH(bool, deltaHasUnit);
        // The second element gets the same spectrum, so sources of either element have known
        // values at 50 and 150 Hz.
        m_frame->elementSpectrum(1, knownElementSpectrum());
        sendFrame();
        setWindow(0, object1, true, 0);
        setWindow(1, object2, visible2, 1);
        // The traces sit on graphs 0 and 1; both plotters have to be shown, as the readout depends
        // on what they store while painting.
        m_fft->setScreenDivision(2);
        m_fft->setCursorOnoff(true);
        m_fft->setC1Trace(0);
        m_fft->setC2Trace(1);
        m_fft->setC1Pos(KnownSpectrumLine);
        // Position 300 at 0.5 Hz per line is 150 Hz, which makes the distance to C1's 50 Hz the
        // 100 Hz expected below.
        m_fft->setC2Pos(300);
        m_fft->slotDataUpdate();

        WinFFT window;
        window.resize(1280, 800);
        // The plotters store the cursor frequencies; the readout shows them from the next painting on.
        window.grab();
        window.grab();
        const auto text = [&window](int label) { return window.readoutLabel(label)->text(); };
        const QString unit1 = m_fft->getUnit(0);
        const bool motor = object1 == Fft::TorqueObject;
        // The torque is expected as a plain number with its unit added, while an element value
        // goes through the numeric window's format.
        const QString value1 = motor ? formatValueWithUnit(20.0, QString())
                                     : m_numeric->formatMeasureValue(230.0, false, 0, 0, true, QString());
        QCOMPARE(text(WinFFT::C1Value), value1 + unit1);
        QCOMPARE(text(WinFFT::C1Freq), formatDisplayValueWithDecimals(50.0, 3) + QStringLiteral("Hz"));
        // Without a visible trace for C2 there is nothing to subtract either, so both differences
        // carry the invalid mark along with C2's own fields.
        if (!visible2) {
            for (int label : {WinFFT::C2Value, WinFFT::C2Freq, WinFFT::DeltaY, WinFFT::DeltaX})
                QCOMPARE(text(label), InvalidValueMark);
            return;
        }
        QCOMPARE(text(WinFFT::C2Freq), formatDisplayValueWithDecimals(150.0, 3) + QStringLiteral("Hz"));
        QCOMPARE(text(WinFFT::DeltaX), formatDisplayValueWithDecimals(100.0, 3) + QStringLiteral("Hz"));
        QVERIFY(text(WinFFT::DeltaY) != InvalidValueMark);
        // The unit appears when both cursors read volts and is left off for a mixed pair; checking
        // for A below excludes the second trace's unit.
        QCOMPARE(text(WinFFT::DeltaY).endsWith(QLatin1Char('V')), deltaHasUnit);
        QVERIFY(!text(WinFFT::DeltaY).endsWith(QLatin1Char('A')));
    }

    // What a frame repaints: the shown plotters and the cursor readout, which
    // follows the frame's value, but neither the window nor what lies beneath it.
    void aFramesRepaintIsThePlottersAndTheReadout()
    {
        setWindow(0, 0, true, 0);
        m_fft->setScreenDivision(1);
        m_fft->setCursorOnoff(true);
        m_fft->setC1Trace(0);
        m_fft->setC1Pos(KnownSpectrumLine);
        m_fft->slotDataUpdate();
        WinFFT window;
        window.resize(1280, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString value230 = m_numeric->formatMeasureValue(230.0, false, 0, 0, true, QString()) + m_fft->getUnit(0);
        // Waits for the first value, so the change after the new frame is seen from a known state.
        QTRY_COMPARE(window.readoutLabel(WinFFT::C1Value)->text(), value230);

        FftSpectrum halved = knownElementSpectrum();
        for (FftLine &line : halved.lines) {
            for (float &value : line.values)
                value /= 2;
        }
        // Index 0 of the counter is the window and index 1 its first plotter, in the order of the
        // list.
        PaintCounter paints({&window, window.plotter(0)});
        paints.settle();
        sendSpectrum(halved);
        m_fft->slotDataUpdate();
        window.repaintPlots();
        // Read right after repaintPlots() without waiting, so the readout must be updated within
        // that call: half of 230 is 115.
        QCOMPARE(window.readoutLabel(WinFFT::C1Value)->text(),
                 m_numeric->formatMeasureValue(115.0, false, 0, 0, true, QString()) + m_fft->getUnit(0));
        QTRY_VERIFY(paints.count(1) > 0);
        // Checked after the plotter has painted; by then a repaint of the window would have been
        // counted too.
        QCOMPARE(paints.count(0), 0);
    }

    // A frame repaints only the part of the plot its spectra changed, and
    // the screen then shows what a repaint of the whole plot shows, as lines
    // or bars, whether the peaks grow or shrink.
    void frameRefreshLeavesTheScreenAsAWholeRepaint_data()
    {
        QTest::addColumn<int>("showType");
        QTest::addColumn<int>("backgroundType");
        QTest::newRow("lines over the grid") << 0 << 0;
        QTest::newRow("bars over the axes") << 1 << 2;
    }
    void frameRefreshLeavesTheScreenAsAWholeRepaint()
    {
        QFETCH(int, showType);
        QFETCH(int, backgroundType);
        showOnly(0);
        // A second trace, I1, shares the plot, so a partial repaint must cover the changes of
        // both.
        setWindow(1, 1, true);
        m_fft->setScreenDivision(1);
        setDisplay(backgroundType, showType);
        WinFFT window;
        window.resize(1280, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WinFFT_Plotter *plotter = window.plotter(0);
        PaintCounter painted({plotter});
        painted.settle();
        // Applied to the known spectrum, not to the previous frame, so the peaks shrink, grow,
        // shrink, grow and shrink again.
        for (const float factor : {0.5f, 0.8f, 0.25f, 1.0f, 0.6f}) {
            FftSpectrum spectrum = knownElementSpectrum();
            for (FftLine &line : spectrum.lines) {
                for (float &value : line.values)
                    value *= factor;
            }
            const int before = painted.count(0);
            sendSpectrum(spectrum);
            verifyRefreshedAsWholeRepaint(plotter, painted, 0, before);
            // A failure inside the helper leaves only the helper, so the loop has to stop itself.
            if (QTest::currentTestFailed())
                return;
        }
        // At least two of the five refreshes must have been partial; otherwise whole repaints
        // would pass the comparison without testing anything.
        QVERIFY(painted.partialCount(0) >= 2);
        window.hide();
    }

    // A plot its parent shows only in part is never painted whole: each
    // frame still ends in a painting or two, neither in paintings without
    // end nor in none once a change fell outside the part shown.
    void aPartlyShownPlotFollowsTheFrames()
    {
        showOnly(0);
        QWidget parent;
        // The parent shows 500 x 300 of the 1000 x 400 plot, so paint events never cover the
        // plot's full area.
        parent.resize(500, 300);
        Plotter plotter;
        plotter.setParent(&parent);
        plotter.setGeometry(0, 0, PlotWidth, PlotHeight);
        plotter.show();
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        PaintCounter painted({&plotter});
        painted.settle();
        for (const float factor : {0.5f, 0.8f, 0.25f}) {
            FftSpectrum spectrum = knownElementSpectrum();
            for (FftLine &line : spectrum.lines)
                line.values[0] *= factor;
            const int before = painted.count(0);
            sendSpectrum(spectrum);
            QTRY_VERIFY(painted.count(0) > before);
            // Gives further paintings twenty rounds of the event loop in which to turn up, so an
            // endless series would exceed the limit of two.
            for (int turn = 0; turn < 20; ++turn)
                QCoreApplication::processEvents();
            QVERIFY2(painted.count(0) <= before + 2, qPrintable(QString::number(painted.count(0) - before)));
        }
        // Both widgets live on the stack; detaching the plotter makes sure that the parent does
        // not try to delete it.
        plotter.setParent(nullptr);
    }

    void cursorsOffHideTheReadout()
    {
        WinFFT window;
        window.resize(1280, 800);
        window.show();
        m_fft->setCursorOnoff(false);
        // grab() paints the window, after which the readout box must match the switch; isHidden()
        // looks at the box itself, not at its parents.
        window.grab();
        QVERIFY(window.readoutBox()->isHidden());
        m_fft->setCursorOnoff(true);
        window.grab();
        QVERIFY(!window.readoutBox()->isHidden());
        window.hide();
    }

    void screenDivisionShowsOneTwoOrFourPlotters_data()
    {
        QTest::addColumn<int>("division");
        QTest::addColumn<int>("shown");
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("4") << 4 << 4;
        // A division other than 1, 2 or 4 leaves all four plotters hidden.
        QTest::newRow("3 shows none") << 3 << 0;
    }
    void screenDivisionShowsOneTwoOrFourPlotters()
    {
        QFETCH(int, division);
        QFETCH(int, shown);
        WinFFT window;
        window.resize(1280, 800);
        window.show();
        m_fft->setScreenDivision(division);
        int visible = 0;
        for (int i = 0; i < WinFFT::PlotterCount; ++i)
            visible += window.plotter(i)->isVisible() ? 1 : 0;
        QCOMPARE(visible, shown);
        if (shown == 2) {
            // The layout may settle in later events, so equal heights are waited for; the second
            // plotter must then lie below the first.
            QTRY_COMPARE(window.plotter(0)->height(), window.plotter(1)->height());
            QVERIFY(window.plotter(1)->y() >= window.plotter(0)->y() + window.plotter(0)->height());
        }
        window.hide();
    }

    // The plotters paint their whole area, so Qt leaves them out of the
    // window's repaint: each frame and each change of what they draw must
    // reach them directly.
    void plottersRepaintOnEveryModelChange_data()
    {
        QTest::addColumn<ModelChange>("change");
        // Written inside the class, the lambdas may call its private helpers through the test
        // argument; changes of the model alone go through fft.
        QTest::newRow("a frame arrives") << ModelChange([](FftWindowTest &test, Fft &) { test.sendFrame(); });
        QTest::newRow("another source") << ModelChange([](FftWindowTest &test, Fft &) {
            test.setWindow(0, 1, true);
        });
        // Axes and bars differ from the graticule-free lines set in init(), so the model really
        // changes.
        QTest::newRow("display setting") << ModelChange([](FftWindowTest &test, Fft &) { test.setDisplay(2, 1); });
        QTest::newRow("scope") << ModelChange([](FftWindowTest &, Fft &fft) { fft.setScope(0, 500); });
        QTest::newRow("logarithmic ordinate") << ModelChange([](FftWindowTest &, Fft &fft) { fft.setYStyle(1); });
        QTest::newRow("cursors on") << ModelChange([](FftWindowTest &, Fft &fft) { fft.setCursorOnoff(true); });
        QTest::newRow("cursor C1 moved") << ModelChange([](FftWindowTest &, Fft &fft) { fft.setC1Pos(100); });
        QTest::newRow("cursor C2 on another trace") << ModelChange([](FftWindowTest &, Fft &fft) {
            fft.setC2Trace(1);
        });
    }
    void plottersRepaintOnEveryModelChange()
    {
        QFETCH(ModelChange, change);
        // With two graphs both counted plotters are visible; a hidden one would never paint and
        // the wait would time out.
        m_fft->setScreenDivision(2);
        WinFFT window;
        window.resize(1280, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PaintCounter paints({window.plotter(0), window.plotter(1)});
        // Paintings still due from showing the window must be over, or they would be taken for the
        // answer to the change.
        paints.settle();
        change(*this, *m_fft);
        // Both plotters have to paint, even when the change concerns a trace on one of them.
        QTRY_VERIFY2(paints.allPainted(), qPrintable(QStringLiteral("plotters painted %1 and %2 times")
                                                         .arg(paints.count(0))
                                                         .arg(paints.count(1))));
    }
};

QTEST_MAIN(FftWindowTest)
#include "tst_fftwindow.moc"
