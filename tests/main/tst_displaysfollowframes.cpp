// Every display follows the instrument frame by frame, as a user sees it on a
// real X display: the main window, connected through the launcher to the
// simulated instrument (whose readings move from frame to frame), shows each
// display as the launcher's display buttons ask for it in turn, and what the
// display's plot area shows on the screen changes from one frame to a later
// one. The screen's own pixels
// are read, so a plot that Qt leaves out of its window's repaint shows up as a
// plot that stands still.
#include <QtTest>

#include "FrozenFrameSession.h"
#include "GcfgDataBar.h"
#include "GcfgDataFFT.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataTrend.h"
#include "MainWindowSessionMain.h"
#include "MeasureWindows.h"
#include "PaintCounter.h"
#include "PixelProbe.h"
#include "WinBar_Plotter.h"
#include "WinFFT_Plotter.h"
#include "WinIECHarmonic.h"
#include "WinIECHarmonic_GraphViewNone.h"
#include "WinIECHarmonic_GraphViewStandard.h"
#include "WinTrend_Plotter.h"
#include "WinVector_Plotter.h"
#include "WinWave_Plotter.h"
#include "X11TestDisplay.h"
#include "ui_MainWindow.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <functional>
#include <iterator>

using namespace FrozenFrame;

namespace {

// One wave screen showing U1 alone; the trend items the instrument keeps.
QByteArray settingsFile()
{
    return SessionSetup::benchSettingsFile() + "Wave\\ScreenNums=1\nWave\\WaveSource=1\n";
}

const QColor U1Colour(QStringLiteral("#EFEA3A"));
// The shortest vertical line taken for a spectrum's peak, longer than any letter.
constexpr int MinPeakLine = 40;
constexpr double PeakColumnTolerance = 2.0;
// Rows of a bar plot under its caption labels and above its lower-scale label.
constexpr int BarCaptionBand = 40;
constexpr int BarLowerLabelBand = 30;
// How often the plot must show other readings once it has filled: more than
// once, so that a single late first paint does not count as following.
constexpr int FollowedChanges = 2;
// Columns of the wave screen left of its trace alone: margin, level marks
// and the scale labels.
constexpr int WaveLabelFraction = 3;
// Rows of an IEC graph above its bars: the scale and title texts.
constexpr int IecTitleFraction = 4;
// The IEC standard a row shows: none, IEC, or the display's as it stands.
constexpr int NoStandard = 0;
constexpr int IecStandard = 1;
constexpr int AsItStands = -1;

// What one display shows of the instrument's readings, read from the
// screen's pixels of its plot area; empty when it shows none of them.
using Signature = QVector<int>;
using Reading = std::function<Signature(const QImage &, const MainWindow *)>;
using PlotArea = std::function<QWidget *(MeasureWindows *)>;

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

// The peak line of the traces: the longest unbroken vertical run of a
// trace's colour (the information lines' letters are short), its column and
// its top row. Traces sharing a graph draw over each other, so any trace's
// colour counts.
Signature fftPeak(const QImage &image, const MainWindow *)
{
    QRgb colours[GcfgDataFFT::WindowCount];
    for (int trace = 0; trace < GcfgDataFFT::WindowCount; ++trace)
        colours[trace] = QColor(GcfgDataFFT::getTraceColor(trace)).rgb() & RGB_MASK;
    const auto isTrace = [&](int x, int y) {
        return std::find(std::begin(colours), std::end(colours), image.pixel(x, y) & RGB_MASK) != std::end(colours);
    };
    int longest = 0;
    Signature peak;
    for (int x = 0; x < image.width(); ++x) {
        int run = 0;
        for (int y = 0; y < image.height(); ++y) {
            run = isTrace(x, y) ? run + 1 : 0;
            if (run > longest) {
                longest = run;
                peak = Signature{x, y - run + 1};
            }
        }
    }
    if (longest < MinPeakLine)
        return Signature();
    // The peak's column is its frequency's place within the shown range.
    const QPair<unsigned, unsigned> scope = GcfgDataFFT::instance()->getScope();
    const double frequency = DataBuilders::KnownSpectrumLine * DataBuilders::knownElementSpectrum().frequencyStep;
    const double column = (frequency - scope.first) * image.width() / (scope.second - scope.first);
    return std::abs(peak.at(0) - column) <= PeakColumnTolerance ? peak : Signature();
}

// The first bar item's bars, under its caption labels.
Signature barPixels(const QImage &image, const MainWindow *)
{
    const QColor colour(GcfgDataBar::instance()->getColor(0));
    const QRect band(0, BarCaptionBand, image.width(), image.height() - BarCaptionBand - BarLowerLabelBand);
    return pixelsOf(image, band, colour);
}

// An IEC graph's bars in the shown item's colour, below the texts drawn in
// that colour too.
Signature iecBars(const QImage &image, unsigned item)
{
    const QColor colour = GcfgDataIecHarmonic::instance()->getItemColor(int(item));
    const int top = image.height() / IecTitleFraction;
    return pixelsOf(image, QRect(0, top, image.width(), image.height() - top), colour);
}

// The power spectrum of the graph without a standard.
Signature spectrumBars(const QImage &image, const MainWindow *)
{
    return iecBars(image, GcfgDataIecHarmonic::instance()->getPowerObjectIndex());
}

// The harmonics of the list object on the graph with a standard.
Signature harmonicBars(const QImage &image, const MainWindow *)
{
    return iecBars(image, GcfgDataIecHarmonic::instance()->getListObjectIndex());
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

// U1's and I1's phasors, within the circles around the plot's centre, away
// from the readouts in the corners. U1 is the reference and keeps its angle;
// I1 turns as the load's lag drifts.
Signature phasorPixels(const QImage &image, const MainWindow *)
{
    const int reach = image.height() / 3;
    const QRect circles(image.width() / 2 - reach, image.height() / 2 - reach, 2 * reach, 2 * reach);
    const Signature voltage = pixelsCarrying(image, circles, WinVector_Plotter::colourOf(0));
    const Signature current = pixelsCarrying(image, circles, WinVector_Plotter::colourOf(1));
    return voltage.isEmpty() || current.isEmpty() ? Signature() : voltage + current;
}

// The numeric page as a whole: its cells' texts are all it draws from a frame.
Signature numericCells(const QImage &image, const MainWindow *)
{
    Signature rows;
    for (int y = 0; y < image.height(); ++y)
        rows << int(qChecksum(reinterpret_cast<const char *>(image.constScanLine(y)), uint(image.bytesPerLine())));
    return rows;
}

// Keeps what the screen shows of the plot area in the temporary folder, to
// look at after a failure.
void keepPicture(const QWidget *area, const QString &button)
{
    onScreen(area).save(QDir::temp().filePath(QStringLiteral("displays_follow_%1.png").arg(button)));
}

} // namespace

Q_DECLARE_METATYPE(PlotArea)
Q_DECLARE_METATYPE(Reading)

class DisplaysFollowFramesTest : public QObject
{
    Q_OBJECT

public:
    explicit DisplaysFollowFramesTest(QUdpSocket *launcher) : m_launcher(launcher), m_session(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void eachDisplayFollowsTheFrames_data();
    void eachDisplayFollowsTheFrames();

private:
    MainWindow *mainWindow() const { return m_session.window(); }
    // What the launcher sends when its display button is pressed.
    void pressLauncherButton(const QString &command);

    QUdpSocket *m_launcher;
    FrozenFrameSession m_session;
};

void DisplaysFollowFramesTest::initTestCase()
{
    ZENTO_REQUIRE_X11_DISPLAY(QGuiApplication::platformName() == QLatin1String("xcb"));
    SessionSetup setup;
    setup.settingsFile = settingsFile();
    // Its largest line: 230 V at 50 Hz.
    setup.fftSpectra[0] = DataBuilders::knownElementSpectrum();
    // Element 1's IEC values, its power spectrum among them, scaled from frame to frame.
    setup.iecLive[0] = DataBuilders::knownIecLiveValues(0);
    setup.movingIecLive = true;
    QVERIFY(m_session.start(setup));
    QVERIFY(m_session.showWindow());
}

void DisplaysFollowFramesTest::cleanupTestCase()
{
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

void DisplaysFollowFramesTest::eachDisplayFollowsTheFrames_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("button");
    QTest::addColumn<PlotArea>("plotArea");
    QTest::addColumn<Reading>("reading");
    QTest::addColumn<int>("iecStandard");

    // Pressed in this order, each from the display the one before left shown.
    QTest::newRow("Wave") << "wave" << "btn_WaveUI" << PlotArea([](MeasureWindows *w) -> QWidget * {
        return w->wave()->screen(0);
    }) << Reading(waveTrace) << AsItStands;
    QTest::newRow("FFT") << "fft" << "btn_FFTUI" << PlotArea([](MeasureWindows *w) -> QWidget * {
        return w->fft()->plotter(0);
    }) << Reading(fftPeak) << AsItStands;
    QTest::newRow("Bar") << "bar" << "btn_BarUI" << PlotArea([](MeasureWindows *w) -> QWidget * {
        return w->bar()->plotter(0);
    }) << Reading(barPixels) << AsItStands;
    QTest::newRow("Trend") << "trend" << "btn_TrendUI" << PlotArea([](MeasureWindows *w) -> QWidget * {
        return w->trend()->plotter(0);
    }) << Reading(trendLines) << AsItStands;
    QTest::newRow("Vector") << "vector" << "btn_VectorUI" << PlotArea([](MeasureWindows *w) -> QWidget * {
        return w->vector()->plotter(0);
    }) << Reading(phasorPixels) << AsItStands;
    QTest::newRow("Numeric") << "numeric" << "btn_NumericUI" << PlotArea([](MeasureWindows *w) -> QWidget * {
        return w->numeric();
    }) << Reading(numericCells) << AsItStands;
    // In the format showing every view, without a standard and with one.
    QTest::newRow("IEC power spectrum")
        << "iec" << "btn_IEC" << PlotArea([](MeasureWindows *w) -> QWidget * {
               return w->iecHarmonic()->graphViewNone();
           }) << Reading(spectrumBars) << NoStandard;
    QTest::newRow("Wave again") << "wave" << "btn_WaveUI" << PlotArea([](MeasureWindows *w) -> QWidget * {
        return w->wave()->screen(0);
    }) << Reading(waveTrace) << AsItStands;
    QTest::newRow("IEC harmonics with a standard")
        << "iec" << "btn_IEC" << PlotArea([](MeasureWindows *w) -> QWidget * {
               return w->iecHarmonic()->graphViewStandard();
           }) << Reading(harmonicBars) << IecStandard;
}

void DisplaysFollowFramesTest::pressLauncherButton(const QString &command)
{
    const QJsonObject message{{QStringLiteral("command"), command}};
    m_launcher->writeDatagram(QJsonDocument(message).toJson(QJsonDocument::Compact),
                              QHostAddress(QHostAddress::LocalHost), mainWindow()->launcherPort());
}

void DisplaysFollowFramesTest::eachDisplayFollowsTheFrames()
{
    QFETCH(QString, command);
    QFETCH(QString, button);
    QFETCH(PlotArea, plotArea);
    QFETCH(Reading, reading);
    QFETCH(int, iecStandard);

    // The launcher offers the display once the window reports its button enabled.
    auto *displayButton = mainWindow()->findChild<QPushButton *>(button);
    QVERIFY(displayButton);
    QTRY_VERIFY_WITH_TIMEOUT(displayButton->isEnabled(), WaitMs);
    if (iecStandard != AsItStands)
        GcfgDataIecHarmonic::instance()->setIECMode(iecStandard);
    QWidget *area = plotArea(mainWindow()->measureWindows());
    QVERIFY(area);
    // Until the plot area has been painted the screen shows the display before.
    PaintCounter paints({area});
    paints.settle();
    pressLauncherButton(command);
    QTRY_VERIFY_WITH_TIMEOUT(displayButton->isChecked(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(area->isVisible() && paints.allPainted(), WaitMs);

    // The display fills from the frames that follow its button...
    Signature first;
    const bool filled = QTest::qWaitFor(
        [&] {
            first = reading(onScreen(area), mainWindow());
            return !first.isEmpty();
        },
        WaitMs);
    if (!filled)
        keepPicture(area, button);
    QVERIFY2(filled, "the plot area shows none of the instrument's readings");
    // ... and follows them: later frames show other readings, and again.
    for (int step = 0; step < FollowedChanges; ++step) {
        Signature later;
        const bool moved = QTest::qWaitFor(
            [&] {
                later = reading(onScreen(area), mainWindow());
                return !later.isEmpty() && later != first;
            },
            WaitMs);
        if (!moved)
            keepPicture(area, button);
        QVERIFY2(moved, "the plot area stands still while the frames come");
        first = later;
    }
}

int main(int argc, char *argv[])
{
    // Before the program's private HOME: the X server's cookie is in the user's.
    if (!useX11TestDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runMainWindowSessionTest<DisplaysFollowFramesTest>(argc, argv, MainWindowTestProgram::Screen::AsChosen);
}

#include "tst_displaysfollowframes.moc"
