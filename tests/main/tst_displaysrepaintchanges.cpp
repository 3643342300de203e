// Each of the later displays repaints only what a frame changed, as a user's
// X server sees it: the main window, connected through the launcher to the
// simulated instrument sending the same frozen frame again and again, shows
// one display after another. While the frames bring nothing new, no widget
// of the display is painted (the frame counter, outside it, is); once the
// instrument sends another value, the widget that shows it is painted again,
// and the screen then shows what a repaint of the whole widget shows. The
// flicker display is watched before its run, in the middle of a run the
// instrument holds (its period and time standing still) and once the run has
// completed.
#include <QtTest>

#include "CycleMeasureWidget.h"
#include "DeviceSessions.h"
#include "FlickerRecords.h"
#include "FrozenFrameSession.h"
#include "GcfgDataFlicker.h"
#include "IecTableView.h"
#include "IecMeasurementBuilder.h"
#include "MainWindowSessionMain.h"
#include "MasterSlave.h"
#include "MeasureWindows.h"
#include "PaintCounter.h"
#include "ScreenGrab.h"
#include "T830Object.h"
#include "WinFlicker.h"
#include "WinFlickerNumeric.h"
#include "WinFlickerNumeric_FlickerMode.h"
#include "WinIECHarmonic.h"
#include "WinIECHarmonic_GraphViewNone.h"
#include "WinIECHarmonic_ListViewNone.h"
#include "WinMotor.h"
#include "WinMotorNumeric.h"
#include "WinXYDataViewWidget.h"
#include "WinXYViewPlotter.h"
#include "WireLayout.h"
#include "X11TestDisplay.h"

#include <QLabel>
#include <QTableView>

#include <cmath>
#include <functional>

using namespace FrozenFrame;

namespace {

namespace L = WireLayout;

// Frames the copy takes while the test watches for paints.
constexpr int WatchedFrames = 6;
constexpr int MotorSlot = GlobalData::ElementCount - 1;
constexpr int XyPoints = 500;
constexpr double XyPeak = 100.0;
// The readings a test changes, before and after.
constexpr float Speed = 1500.0f;
constexpr float OtherSpeed = 1234.5f;
constexpr float Urms = 230.0f;
constexpr float OtherUrms = 217.5f;
constexpr float IecScale = 1.5f;
constexpr float XyScale = 0.5f;
// The flicker run: long enough to be held in its middle, short enough to
// complete within a test.
constexpr int FlickerPeriods = 6;
constexpr int FlickerFramesPerPeriod = 3;
constexpr float Pst = 0.5f;
constexpr float OtherPst = 0.75f;

// Where the flicker run stands while the display is watched; other displays
// have none.
enum class Run { None, FlickerHeldRunning, FlickerCompleted };

SimulatedXy::Series xySeries(double peak, double lag)
{
    SimulatedXy::Series series;
    for (int j = 0; j < XyPoints; ++j)
        series.samples << float(peak * std::sin(2.0 * M_PI * j / XyPoints - lag));
    series.upper = XyPeak;
    series.lower = -XyPeak;
    series.span = 2 * XyPeak;
    series.present = peak;
    return series;
}

// Every frame the same: the known frame with the motor card in slot 8, the
// IEC values of element 1 and an X-Y set; `changed` gives each display one
// other reading.
SessionSetup setupOf(bool changed)
{
    SessionSetup setup;
    setup.elements.removeAll(MotorSlot);
    setup.motorInSlot8 = true;
    setup.steadyAnalyses = true;
    setup.frozenFrame = [changed](FrameImage &image) {
        setEveryPowerRecord(image, L::elementBasic(0), L::Basic::Urms, changed ? OtherUrms : Urms);
        image.setFloat(L::motorRecord(0) + L::Motor::Speed, changed ? OtherSpeed : Speed);
    };
    DataBuilders::IecLiveValues iec = DataBuilders::knownIecLiveValues(0);
    if (changed) {
        for (float &value : iec.uHarmonics)
            value *= IecScale;
        for (QPair<float, float> &entry : iec.spectrum)
            entry.first *= IecScale;
    }
    setup.iecLive[0] = iec;
    const double scale = changed ? XyScale : 1.0;
    setup.xy.series = {xySeries(XyPeak * scale, 0), xySeries(XyPeak * scale, 1), xySeries(XyPeak, 2)};
    return setup;
}

// A widget of the display: the display's window, or the one that shows a value.
using WidgetOf = std::function<QWidget *(MeasureWindows *)>;

// The display's widgets, the window itself among them.
QList<QWidget *> widgetsOf(QWidget *display)
{
    QList<QWidget *> widgets{display};
    widgets << display->findChildren<QWidget *>();
    return widgets;
}

} // namespace

Q_DECLARE_METATYPE(WidgetOf)
Q_DECLARE_METATYPE(Run)

class DisplaysRepaintChangesTest : public QObject
{
    Q_OBJECT

public:
    explicit DisplaysRepaintChangesTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void repaintsOnlyWhatAFrameChanged_data();
    void repaintsOnlyWhatAFrameChanged();

private:
    MeasureWindows *windows() const { return m_session.window()->measureWindows(); }
    // Lets the copy take `frames` more frames and handle what they posted.
    bool takeFrames(int frames);
    void send(bool changed);
    // The instrument's flicker run, its periods' values all of `pst`.
    void setFlickerRun(float pst, bool held);
    // Starts the run and holds it in its middle, or lets it complete.
    bool bringRunTo(Run run);

    FrozenFrameSession m_session;
};

void DisplaysRepaintChangesTest::initTestCase()
{
    ZENTO_REQUIRE_X11_DISPLAY(QGuiApplication::platformName() == QLatin1String("xcb"));
    QVERIFY(m_session.start(setupOf(false)));
    QVERIFY(m_session.showWindow());
}

void DisplaysRepaintChangesTest::cleanupTestCase()
{
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

void DisplaysRepaintChangesTest::cleanup()
{
    send(false);
}

void DisplaysRepaintChangesTest::send(bool changed)
{
    m_session.sessionInstrument()->setSetup(setupOf(changed));
}

void DisplaysRepaintChangesTest::setFlickerRun(float pst, bool held)
{
    SimulatedFlicker &flicker = m_session.sessionInstrument()->flicker();
    SimulatedFlicker::Setup run = flicker.setup();
    run.simulated = true;
    run.framesPerPeriod = FlickerFramesPerPeriod;
    run.observationCount = FlickerPeriods;
    FlickerRecords::Period values;
    values.dc = 1.25f;
    values.dmax = 2.0f;
    values.dt = 100.0f;
    values.pst = pst;
    values.plt = 0.3f;
    run.periods = {values};
    run.held = held;
    flicker.setSetup(run);
}

bool DisplaysRepaintChangesTest::bringRunTo(Run run)
{
    GcfgDataFlicker *model = GcfgDataFlicker::instance();
    const SimulatedFlicker &flicker = m_session.sessionInstrument()->flicker();
    if (run == Run::None || !model)
        return run == Run::None;
    if (run == Run::FlickerHeldRunning) {
        setFlickerRun(Pst, false);
        model->setCount(FlickerPeriods);
        QTest::mouseClick(windows()->flicker()->startButton(), Qt::LeftButton);
        // Held once a period is done, so the table shows one.
        if (!QTest::qWaitFor([&] { return flicker.state() == SimulatedFlicker::Running && flicker.period() >= 1; },
                             WaitMs))
            return false;
        setFlickerRun(Pst, true);
        return QTest::qWaitFor([&] { return model->getMeasureStatus() == GcfgDataFlicker::StateRunning; }, WaitMs);
    }
    setFlickerRun(Pst, false);
    const int element = model->checkDisplayElement();
    return QTest::qWaitFor([&] { return model->isCompleted(element); }, WaitMs);
}

bool DisplaysRepaintChangesTest::takeFrames(int frames)
{
    T830Object *session = m_session.window()->deviceSessions()->session(1);
    const int until = session->frameCount() + frames;
    const bool taken = QTest::qWaitFor([&] { return session->frameCount() >= until; }, WaitMs);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return taken;
}

void DisplaysRepaintChangesTest::repaintsOnlyWhatAFrameChanged_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<WidgetOf>("display");
    // The widget that shows the changed value; none for a page at rest.
    QTest::addColumn<WidgetOf>("shows");
    QTest::addColumn<Run>("run");

    QTest::newRow("IEC graph") << QByteArray("slotIECModular_toggled") << WidgetOf([](MeasureWindows *w) -> QWidget * {
        return w->iecHarmonic();
    }) << WidgetOf([](MeasureWindows *w) -> QWidget * { return w->iecHarmonic()->graphViewNone(); })
                               << Run::None;
    QTest::newRow("IEC list") << QByteArray("slotIECModular_toggled") << WidgetOf([](MeasureWindows *w) -> QWidget * {
        return w->iecHarmonic();
    }) << WidgetOf([](MeasureWindows *w) -> QWidget * {
        return w->iecHarmonic()->listViewNone()->currentTable()->viewport();
    }) << Run::None;
    QTest::newRow("flicker before its start")
        << QByteArray("slotFlickerModular_toggled")
        << WidgetOf([](MeasureWindows *w) -> QWidget * { return w->flicker(); }) << WidgetOf() << Run::None;
    QTest::newRow("flicker held running")
        << QByteArray("slotFlickerModular_toggled")
        << WidgetOf([](MeasureWindows *w) -> QWidget * { return w->flicker(); })
        << WidgetOf([](MeasureWindows *w) -> QWidget * { return w->flicker()->numericPage()->flickerTable(); })
        << Run::FlickerHeldRunning;
    QTest::newRow("flicker completed") << QByteArray("slotFlickerModular_toggled")
                                       << WidgetOf([](MeasureWindows *w) -> QWidget * { return w->flicker(); })
                                       << WidgetOf() << Run::FlickerCompleted;
    QTest::newRow("motor table") << QByteArray("slotMotorModular_toggled")
                                 << WidgetOf([](MeasureWindows *w) -> QWidget * { return w->motor(); })
                                 << WidgetOf([](MeasureWindows *w) -> QWidget * {
                                        return w->motor()->numericPart()->tableView()->viewport();
                                    })
                                 << Run::None;
    QTest::newRow("X-Y plot") << QByteArray("slotXyModular_toggled")
                              << WidgetOf([](MeasureWindows *w) -> QWidget * { return w->xyView(); })
                              << WidgetOf([](MeasureWindows *w) -> QWidget * { return w->xyView()->plotArea(); })
                              << Run::None;
    QTest::newRow("cycle table at rest") << QByteArray("slotCycleModular_toggled")
                                         << WidgetOf([](MeasureWindows *w) -> QWidget * { return w->cycle(); })
                                         << WidgetOf() << Run::None;
    // A copy alone, outside the shell, has no devices' pages to show: its
    // page stands still.
    QTest::newRow("master/slave without devices")
        << QByteArray("slotMSModular_toggled")
        << WidgetOf([](MeasureWindows *w) -> QWidget * { return w->masterSlave(); }) << WidgetOf() << Run::None;
}

void DisplaysRepaintChangesTest::repaintsOnlyWhatAFrameChanged()
{
    QFETCH(QByteArray, slot);
    QFETCH(WidgetOf, display);
    QFETCH(WidgetOf, shows);
    QFETCH(Run, run);

    QWidget *window = display(windows());
    QVERIFY(window);
    if (!window->isVisible())
        QVERIFY(QMetaObject::invokeMethod(m_session.window(), slot.constData()));
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), WaitMs);
    QVERIFY(bringRunTo(run));
    // The first frames fill the display; then the same frame comes again.
    QVERIFY(takeFrames(WatchedFrames));

    PaintCounter paints(widgetsOf(window));
    paints.settle();
    QVERIFY(takeFrames(WatchedFrames));
    const QList<QWidget *> watched = widgetsOf(window);
    for (int index = 0; index < watched.size(); ++index) {
        QVERIFY2(paints.count(index) == 0,
                 qPrintable(QStringLiteral("%1 (%2) repainted by frames that changed nothing")
                                .arg(QString::fromLatin1(watched.at(index)->metaObject()->className()),
                                     watched.at(index)->objectName())));
    }
    if (!shows)
        return;

    QWidget *value = shows(windows());
    QVERIFY(value && value->isVisible());
    PaintCounter valuePaints({value});
    valuePaints.settle();
    // The held run's periods done take other values.
    if (run == Run::FlickerHeldRunning)
        setFlickerRun(OtherPst, true);
    else
        send(true);
    QTRY_VERIFY2_WITH_TIMEOUT(valuePaints.count(0) > 0, "the widget showing the changed value was not repainted",
                              WaitMs);
    // What the frame repainted leaves the screen as a repaint of the whole widget does.
    QVERIFY(takeFrames(WatchedFrames));
    verifyRefreshedAsWholeRepaint(value, valuePaints, 0, valuePaints.count(0) - 1);
}

int main(int argc, char *argv[])
{
    // Before the program's private HOME: the X server's cookie is in the user's.
    if (!useX11TestDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runMainWindowSessionTest<DisplaysRepaintChangesTest>(argc, argv,
                                                                 MainWindowTestProgram::Screen::AsChosen);
}

#include "tst_displaysrepaintchanges.moc"
