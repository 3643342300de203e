// Every display follows the instrument frame by frame, as a user sees it on a
// real X display: the main window, connected through the launcher to the
// simulated instrument (whose readings move from frame to frame), shows each
// display from its button in turn, and what the display's plot area shows on
// the screen changes from one frame to a later one. The screen's own pixels
// are read, so a plot that Qt leaves out of its window's repaint shows up as a
// plot that stands still.
#include <QtTest>

#include "FrozenFrameSession.h"
#include "GcfgDataBar.h"
#include "GcfgDataTrend.h"
#include "MainWindowSessionMain.h"
#include "MeasureWindows.h"
#include "PixelProbe.h"
#include "WinBar_Plotter.h"
#include "WinFFT_Plotter.h"
#include "WinTrend_Plotter.h"
#include "WinVector_Plotter.h"
#include "WinWave_Plotter.h"
#include "X11TestDisplay.h"
#include "ui_MainWindow.h"

#include <QPushButton>
#include <QScreen>

#include <functional>

using namespace FrozenFrame;

namespace {

// One wave screen showing U1 alone; the trend items the instrument keeps.
QByteArray settingsFile()
{
    return SessionSetup::benchSettingsFile() + "Wave\\ScreenNums=1\nWave\\WaveSource=1\n";
}

const QColor U1Colour(QStringLiteral("#EFEA3A"));
const QColor FirstTraceColour(QStringLiteral("#FFFF00"));
// Rows of an FFT plot that hold its information lines, at the top and bottom.
constexpr int FftTextBand = 48;
// Rows of a bar plot under its caption labels.
constexpr int BarCaptionBand = 40;
// Columns of the wave screen left of its trace alone: margin, level marks
// and the scale labels.
constexpr int WaveLabelFraction = 3;

// What one display shows of the instrument's readings, read from the
// screen's pixels of its plot area; empty when it shows none of them.
using Signature = QVector<int>;
using Reading = std::function<Signature(const QImage &, const MainWindow *)>;
using PlotArea = std::function<QWidget *(const MeasureWindows *)>;

// The positions of the pixels that carry a colour (antialiased over black)
// within a rectangle of the image.
Signature pixelsCarrying(const QImage &image, const QRect &area, const QColor &colour)
{
    Signature found;
    const QRect within = area & image.rect();
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (PixelProbe::carries(image.pixel(x, y), colour))
                found << x << y;
        }
    }
    return found;
}

// The pixels of exactly that colour.
Signature pixelsOf(const QImage &image, const QRect &area, const QColor &colour)
{
    Signature found;
    const QRect within = area & image.rect();
    const QRgb wanted = colour.rgb();
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if ((image.pixel(x, y) & RGB_MASK) == (wanted & RGB_MASK))
                found << x << y;
        }
    }
    return found;
}

// U1's trace, right of its scale labels.
Signature waveTrace(const QImage &image, const MainWindow *)
{
    const int left = image.width() / WaveLabelFraction;
    return pixelsCarrying(image, QRect(left, 0, image.width() - left, image.height()), U1Colour);
}

// The first trace's highest point, the peak line of its largest line,
// between the information lines: its column and row.
Signature fftPeak(const QImage &image, const MainWindow *)
{
    const QRect band(0, FftTextBand, image.width(), image.height() - 2 * FftTextBand);
    const Signature trace = pixelsOf(image, band, FirstTraceColour);
    if (trace.isEmpty())
        return trace;
    // Row-major: the first pixel found is the highest.
    return Signature{trace.at(0), trace.at(1)};
}

// The first bar item's bars, under its caption labels.
Signature barPixels(const QImage &image, const MainWindow *)
{
    const QColor colour(GcfgDataBar::instance()->getColor(0));
    const QRect band(0, BarCaptionBand, image.width(), image.height() - BarCaptionBand);
    return pixelsOf(image, band, colour);
}

// The lines of the trends the first trend screen draws.
Signature trendLines(const QImage &image, const MainWindow *window)
{
    const WinTrend_Plotter *plotter = window->measureWindows()->trend()->plotter(0);
    Signature found;
    for (int trend = 0; trend < GcfgDataTrend::TrendCount; ++trend) {
        if (plotter->trendMask() & (1 << trend))
            found << pixelsCarrying(image, image.rect(), GcfgDataTrend::instance()->trendColor(trend));
    }
    return found;
}

// U1's phasor.
Signature phasorPixels(const QImage &image, const MainWindow *)
{
    return pixelsCarrying(image, image.rect(), WinVector_Plotter::colourOf(0));
}

// The numeric page as a whole: its cells' texts are all it draws from a frame.
Signature numericCells(const QImage &image, const MainWindow *)
{
    Signature rows;
    for (int y = 0; y < image.height(); ++y)
        rows << int(qChecksum(reinterpret_cast<const char *>(image.constScanLine(y)), uint(image.bytesPerLine())));
    return rows;
}

// What the screen shows of a widget now.
QImage onScreen(const QWidget *widget)
{
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    QScreen *screen = widget->screen();
    return screen->grabWindow(0, at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

Q_DECLARE_METATYPE(PlotArea)
Q_DECLARE_METATYPE(Reading)

class DisplaysFollowFramesTest : public QObject
{
    Q_OBJECT

public:
    explicit DisplaysFollowFramesTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void eachDisplayFollowsTheFrames_data();
    void eachDisplayFollowsTheFrames();

private:
    MainWindow *mainWindow() const { return m_session.window(); }

    FrozenFrameSession m_session;
};

void DisplaysFollowFramesTest::initTestCase()
{
    ZENTO_REQUIRE_X11_DISPLAY(QGuiApplication::platformName() == QLatin1String("xcb"));
    SessionSetup setup;
    setup.settingsFile = settingsFile();
    setup.fftSpectra[0] = DataBuilders::knownElementSpectrum();
    QVERIFY(m_session.start(setup));
    QVERIFY(m_session.showWindow());
}

void DisplaysFollowFramesTest::cleanupTestCase()
{
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

void DisplaysFollowFramesTest::eachDisplayFollowsTheFrames_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<PlotArea>("plotArea");
    QTest::addColumn<Reading>("reading");

    // Pressed in this order, each from the display the one before left shown.
    QTest::newRow("Wave") << "btn_WaveUI" << PlotArea([](const MeasureWindows *w) -> QWidget * {
        return w->wave()->screen(0);
    }) << Reading(waveTrace);
    QTest::newRow("FFT") << "btn_FFTUI" << PlotArea([](const MeasureWindows *w) -> QWidget * {
        return w->fft()->plotter(0);
    }) << Reading(fftPeak);
    QTest::newRow("Bar") << "btn_BarUI" << PlotArea([](const MeasureWindows *w) -> QWidget * {
        return w->bar()->plotter(0);
    }) << Reading(barPixels);
    QTest::newRow("Trend") << "btn_TrendUI" << PlotArea([](const MeasureWindows *w) -> QWidget * {
        return w->trend()->plotter(0);
    }) << Reading(trendLines);
    QTest::newRow("Vector") << "btn_VectorUI" << PlotArea([](const MeasureWindows *w) -> QWidget * {
        return w->vector()->plotter(0);
    }) << Reading(phasorPixels);
    QTest::newRow("Numeric") << "btn_NumericUI" << PlotArea([](const MeasureWindows *w) -> QWidget * {
        return w->numeric();
    }) << Reading(numericCells);
    QTest::newRow("Wave again") << "btn_WaveUI" << PlotArea([](const MeasureWindows *w) -> QWidget * {
        return w->wave()->screen(0);
    }) << Reading(waveTrace);
}

void DisplaysFollowFramesTest::eachDisplayFollowsTheFrames()
{
    QFETCH(QString, button);
    QFETCH(PlotArea, plotArea);
    QFETCH(Reading, reading);

    auto *pressed = mainWindow()->findChild<QPushButton *>(button);
    QVERIFY(pressed);
    QTRY_VERIFY_WITH_TIMEOUT(pressed->isVisible() && pressed->isEnabled(), WaitMs);
    const QPoint at = pressed->mapTo(mainWindow(), pressed->rect().center());
    // The connecting overlay over the main window goes with the second frame.
    QTRY_VERIFY_WITH_TIMEOUT(mainWindow()->childAt(at) == pressed || pressed->isAncestorOf(mainWindow()->childAt(at)),
                             WaitMs);
    QTest::mouseClick(mainWindow()->windowHandle(), Qt::LeftButton, {}, at);

    QWidget *area = plotArea(mainWindow()->measureWindows());
    QVERIFY(area);
    QTRY_VERIFY_WITH_TIMEOUT(area->isVisible(), WaitMs);
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));

    // The display fills from the frames that follow its button...
    Signature first;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     first = reading(onScreen(area), mainWindow());
                     return !first.isEmpty();
                 },
                 WaitMs),
             "the plot area shows none of the instrument's readings");
    // ... and follows them: a later frame shows other readings.
    Signature later;
    const bool moved = QTest::qWaitFor(
        [&] {
            later = reading(onScreen(area), mainWindow());
            return !later.isEmpty() && later != first;
        },
        WaitMs);
    if (!moved)
        onScreen(area).save(QDir::temp().filePath(QStringLiteral("displays_follow_%1.png").arg(button)));
    QVERIFY2(moved, "the plot area stands still while the frames come");
}

int main(int argc, char *argv[])
{
    // Before the program's private HOME: the X server's cookie is in the user's.
    if (!useX11TestDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runMainWindowSessionTest<DisplaysFollowFramesTest>(argc, argv, MainWindowTestProgram::Screen::AsChosen);
}

#include "tst_displaysfollowframes.moc"
