// An instrument that writes only what its packet layouts place, with zero or
// a pattern in every other byte, as a user meets it on a real X display: the
// main window, connected through the launcher to the simulated instrument,
// leaves every display, the independent switch and the range table free at
// the first frame and reads "Start" under the integration button, whose
// first press starts the integration; each display opens and follows the
// frames; a frozen frame shows the same values in the numeric, IEC, flicker,
// motor, cycle and X-Y windows whatever the open bytes hold; and the
// integration run through the window's own buttons adds P times the frame
// time to WP1 and the frame time to Time1, keeps them on hold, goes on after
// a continue and shows 0 after a reset (from hold, where reset is offered).
#include <QtTest>

#include "DeviceSessions.h"
#include "FrozenFrameSession.h"
#include "GcfgDataInteg.h"
#include "GglobalDataTable.h"
#include "GPowerAnalyzer.h"
#include "GsysElementNormal.h"
#include "InstrumentCommandLog.h"
#include "MainWindowSessionMain.h"
#include "MeasureWindows.h"
#include "MessageBoxInfo.h"
#include "OtherWidget.h"
#include "RecordingPaintDevice.h"
#include "RangeWindow.h"
#include "T830Object.h"
#include "WireLayout.h"
#include "X11TestDisplay.h"
#include "ui_MainWindow.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTableWidget>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <functional>

using namespace FrozenFrame;

namespace {

namespace L = WireLayout;

constexpr quint8 PatternFiller = 0xA5;
constexpr int MotorSlot = GlobalData::ElementCount - 1;
// The motor card's analog range codes: 2 V on the torque input, 10 V on the speed input.
constexpr quint32 Range2VCode = 2;
constexpr quint32 Range10VCode = 4;
// The simulated instrument's frame period, its data time's step from frame to frame.
constexpr qint64 FramePeriodMs = 500;
constexpr double MsPerHour = 3600000.0;
// WP is a float the instrument sums in double precision.
constexpr double WattHourTolerance = 1e-4;
// Frames the test needs the instrument's own copy of.
constexpr int KeptFrames = 32;

// Every element but the eighth, whose slot holds the motor card; the bench's
// spectra, IEC values and X-Y display; one wave screen showing U1.
SessionSetup benchSetup()
{
    SessionSetup setup;
    setup.settingsFile = SessionSetup::benchSettingsFile() + "Wave\\ScreenNums=1\nWave\\WaveSource=1\n";
    setup.elements.removeAll(MotorSlot);
    setup.motorInSlot8 = true;
    setup.motorVoltageRangeCode = Range2VCode;
    setup.motorCurrentRangeCode = Range10VCode;
    for (int element : setup.elements) {
        setup.fftSpectra[element] = DataBuilders::knownElementSpectrum();
        setup.iecLive[element] = DataBuilders::knownIecLiveValues(element);
    }
    setup.fftSpectra[SessionSetup::MotorSpectrum] = DataBuilders::knownMotorSpectrum();
    setup.movingIecLive = true;
    setup.xy = SimulatedXy::benchSetup();
    return setup;
}

using WindowOf = std::function<QWidget *(MeasureWindows *)>;

// A display as the launcher's button names it, its window, and whether its
// values move from frame to frame with the simulated readings (the flicker,
// cycle and LVRT windows show nothing that moves until a run starts).
struct Display
{
    const char *command;
    WindowOf window;
    bool follows;
};

const QList<Display> &displays()
{
    static const QList<Display> all = {
        {"numeric", [](MeasureWindows *w) -> QWidget * { return w->numeric(); }, true},
        {"wave", [](MeasureWindows *w) -> QWidget * { return w->wave(); }, true},
        {"vector", [](MeasureWindows *w) -> QWidget * { return w->vector(); }, true},
        {"bar", [](MeasureWindows *w) -> QWidget * { return w->bar(); }, true},
        {"trend", [](MeasureWindows *w) -> QWidget * { return w->trend(); }, true},
        {"iec", [](MeasureWindows *w) -> QWidget * { return w->iecHarmonic(); }, true},
        {"fft", [](MeasureWindows *w) -> QWidget * { return w->fft(); }, true},
        {"motor", [](MeasureWindows *w) -> QWidget * { return w->motor(); }, true},
        {"xy", [](MeasureWindows *w) -> QWidget * { return w->xyView(); }, true},
        {"flicker", [](MeasureWindows *w) -> QWidget * { return w->flicker(); }, false},
        {"cycle", [](MeasureWindows *w) -> QWidget * { return w->cycle(); }, false},
        {"lvrt", [](MeasureWindows *w) -> QWidget * { return w->lvrt(); }, false},
    };
    return all;
}

// The windows whose values the frozen-frame comparison reads.
const QStringList ComparedDisplays = {"numeric", "iec", "flicker", "motor", "cycle", "xy"};

const Display &display(const QString &command)
{
    for (const Display &candidate : displays()) {
        if (command == QLatin1String(candidate.command))
            return candidate;
    }
    Q_ASSERT_X(false, "display", "no such display");
    return displays().first();
}

// Every text the window and its children draw, as a user reads them; the
// layout around them does not count.
QStringList shownTexts(QWidget *window)
{
    RecordingPaintDevice device(window->size());
    window->render(&device, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    QStringList texts = device.textList();
    texts.sort();
    return texts;
}

float powerOfElement1(const QByteArray &image)
{
    const int at = L::elementPower(0, 0) + L::Power::P;
    const quint32 bits = qFromLittleEndian<quint32>(image.constData() + at);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

class OpenBytesSessionTest : public QObject
{
    Q_OBJECT

public:
    explicit OpenBytesSessionTest(QUdpSocket *launcher) : m_launcher(launcher), m_session(launcher) {}
    // Keeps the number of the frame the connection's session just ended.
    void noteFrame(int frame) { m_lastFrame = frame; }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void firstFrameLeavesEveryDisplayAndTheIntegrationFree_data();
    void firstFrameLeavesEveryDisplayAndTheIntegrationFree();
    void integrationRunsThroughTheWindowsButtons();
    void openBytesLeaveEveryShownValue();

private:
    // Each connection has its own session: the test follows the current one's frames.
    void followFrames()
    {
        connect(session(), &T830Object::sigFrameNumber, this, &OpenBytesSessionTest::noteFrame, Qt::UniqueConnection);
    }
    // E1's integration time and WP as the program holds them after the frame with the id.
    struct Sample
    {
        int frame = 0;
        qint64 timeMs = 0;
        float wp = 0.0f;
    };

    MainWindow *mainWindow() const { return m_session.window(); }
    Ui_MainWindow *form() const { return mainWindow()->form(); }
    T830Object *session() const { return mainWindow()->deviceSessions()->session(1); }
    // What the launcher sends when one of its buttons is pressed.
    void pressLauncherButton(const QString &command);
    // Shows the display through the launcher; true once its window is visible.
    bool showDisplay(const QString &command);
    // The instrument drops the link; once the window has let it go, the
    // instrument fills its open bytes with `filler` and the window connects again.
    bool reconnectWithFiller(quint8 filler);
    // Waits for the frames the program takes from now on until one carries
    // `filler` in an open byte, then for `more` frames after it.
    bool waitForFramesWithFiller(quint8 filler, int more);
    // The sample of the next frame the program takes.
    Sample nextSample();
    // Samples until the one of a frame at least `frames` after `from`.
    Sample sampleAfter(const Sample &from, int frames);
    // What E1 integrates over the frames after `from` up to `to`, as the
    // instrument's own copies of them say: P times the frame period.
    double integratedWattHours(const Sample &from, const Sample &to) const;

    QUdpSocket *m_launcher;
    FrozenFrameSession m_session;
    SessionSetup m_setup;
    QList<Sample> m_samples;
    int m_lastFrame = 0;
};

void OpenBytesSessionTest::initTestCase()
{
    ZENTO_REQUIRE_X11_DISPLAY(QGuiApplication::platformName() == QLatin1String("xcb"));
    m_setup = benchSetup();
    QVERIFY(m_session.start(m_setup));
    QVERIFY(m_session.showWindow());
    m_session.sessionInstrument()->setKeptBlocks(KeptFrames);
    followFrames();
    connect(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated, this, [this] {
        const GsysElementNormal *element = GPowerAnalyzer::instance()->elementObject(0);
        m_samples << Sample{m_lastFrame, element->data.basic.integrationTimeMs, element->data.basic.wp};
    });
}

void OpenBytesSessionTest::cleanupTestCase()
{
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

void OpenBytesSessionTest::cleanup()
{
    MessageBoxInfo::instance()->hide();
}

void OpenBytesSessionTest::pressLauncherButton(const QString &command)
{
    const QJsonObject message{{QStringLiteral("command"), command}};
    m_launcher->writeDatagram(QJsonDocument(message).toJson(QJsonDocument::Compact),
                              QHostAddress(QHostAddress::LocalHost), mainWindow()->launcherPort());
}

bool OpenBytesSessionTest::showDisplay(const QString &command)
{
    QWidget *window = display(command).window(mainWindow()->measureWindows());
    if (!window)
        return false;
    pressLauncherButton(command);
    const bool shown = QTest::qWaitFor([window] { return window->isVisible(); }, WaitMs);
    // Some displays say what they set up for themselves.
    MessageBoxInfo::instance()->hide();
    return shown;
}

bool OpenBytesSessionTest::reconnectWithFiller(quint8 filler)
{
    QSignalSpy ended(session(), &T830Object::disconnected);
    m_session.instrument()->dropConnections();
    if (!ended.wait(WaitMs) || !QTest::qWaitFor([this] { return !mainWindow()->isConnected(); }, WaitMs))
        return false;
    MessageBoxInfo::instance()->hide();
    m_setup.openFiller = filler;
    m_session.sessionInstrument()->setSetup(m_setup);
    m_lastFrame = 0;
    if (!connectThroughLauncher(mainWindow(), m_launcher, *m_session.instrument(), WaitMs))
        return false;
    followFrames();
    return true;
}

bool OpenBytesSessionTest::waitForFramesWithFiller(quint8 filler, int more)
{
    quint32 word;
    std::memset(&word, filler, sizeof word);
    const GsysElementNormal *element = GPowerAnalyzer::instance()->elementObject(0);
    if (!QTest::qWaitFor([&] { return element->data.basic.reserved20 == word; }, WaitMs))
        return false;
    const int seen = m_samples.size();
    return QTest::qWaitFor([&] { return m_samples.size() >= seen + more; }, WaitMs);
}

OpenBytesSessionTest::Sample OpenBytesSessionTest::nextSample()
{
    const int seen = m_samples.size();
    if (!QTest::qWaitFor([&] { return m_samples.size() > seen; }, WaitMs))
        return Sample();
    return m_samples.last();
}

OpenBytesSessionTest::Sample OpenBytesSessionTest::sampleAfter(const Sample &from, int frames)
{
    Sample later = from;
    while (later.frame > 0 && later.frame < from.frame + frames)
        later = nextSample();
    return later;
}

double OpenBytesSessionTest::integratedWattHours(const Sample &from, const Sample &to) const
{
    double sum = 0.0;
    for (int frame = from.frame + 1; frame <= to.frame; ++frame) {
        const QByteArray image = m_session.sessionInstrument()->blockOfFrame(frame);
        if (image.size() < L::ImageSize)
            return std::nan("");
        sum += double(powerOfElement1(image)) * double(FramePeriodMs) / MsPerHour;
    }
    return sum;
}

void OpenBytesSessionTest::firstFrameLeavesEveryDisplayAndTheIntegrationFree_data()
{
    QTest::addColumn<quint8>("filler");
    QTest::newRow("open bytes zero") << quint8(0);
    QTest::newRow("open bytes 0xA5") << PatternFiller;
}

void OpenBytesSessionTest::firstFrameLeavesEveryDisplayAndTheIntegrationFree()
{
    QFETCH(quint8, filler);
    QVERIFY(showDisplay(QStringLiteral("numeric")));
    QVERIFY(reconnectWithFiller(filler));
    QVERIFY(waitForFramesWithFiller(filler, 1));

    // Nothing a running integration locks is locked.
    QPushButton *lvrt = mainWindow()->furtherFunctions()->lvrtButton;
    QTableWidget *ranges = mainWindow()->getRangeWindow()->table();
    const QList<QWidget *> free{form()->btn_IEC, form()->btn_FFTUI, form()->btn_FlickerUI, lvrt,
                                form()->btn_IndepIntegSwitch, ranges};
    for (QWidget *control : free)
        QTRY_VERIFY2_WITH_TIMEOUT(control->isEnabled(), qPrintable(control->objectName()), WaitMs);
    QVERIFY(!GcfgDataInteg::instance()->isIntegrating());
    QCOMPARE(form()->lab_integStartStopInfo->text(), QStringLiteral("Start"));

    // The first press starts the integration; a hold and a reset end it again.
    InstrumentCommandLog log(m_session.instrument());
    QVERIFY(log.clear());
    pressLauncherButton(QStringLiteral("integStart"));
    QTRY_COMPARE_WITH_TIMEOUT(form()->lab_integStartStopInfo->text(), QStringLiteral("Hold"), WaitMs);
    QVERIFY(log.mark());
    QVERIFY2(log.beforeMark().contains("INTEGrate:STARt "), log.beforeMark().constData());
    QVERIFY(!log.beforeMark().contains("INTEGRATE:STOP"));
    pressLauncherButton(QStringLiteral("integStart"));
    QTRY_COMPARE_WITH_TIMEOUT(form()->lab_integStartStopInfo->text(), QStringLiteral("Start"), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(form()->btn_IntgReset->isEnabled(), WaitMs);
    pressLauncherButton(QStringLiteral("integStop"));
    QTRY_VERIFY_WITH_TIMEOUT(!GcfgDataInteg::instance()->isIntegrating(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(form()->btn_IEC->isEnabled(), WaitMs);

    // Each display opens, and those the readings move follow the frames.
    for (const Display &shown : displays()) {
        const QString command = QLatin1String(shown.command);
        QVERIFY2(showDisplay(command), qPrintable(command));
        if (!shown.follows)
            continue;
        QWidget *window = shown.window(mainWindow()->measureWindows());
        QVERIFY(nextSample().frame > 0);
        const QImage first = window->grab().toImage();
        const bool moved = QTest::qWaitFor([&] { return window->grab().toImage() != first; }, WaitMs);
        if (!moved)
            first.save(QDir::temp().filePath(QStringLiteral("openbytes_%1.png").arg(command)));
        QVERIFY2(moved, qPrintable(command + QStringLiteral(" stands still while the frames come")));
    }
    QVERIFY(showDisplay(QStringLiteral("numeric")));
}

void OpenBytesSessionTest::integrationRunsThroughTheWindowsButtons()
{
    QVERIFY(showDisplay(QStringLiteral("numeric")));
    SimulatedIntegration &instrument = m_session.sessionInstrument()->integration();
    const auto waitForInstrument = [&](SimulatedIntegration::State state) {
        return QTest::qWaitFor([&] { return instrument.state(0) == state; }, WaitMs);
    };
    // A frame that left the instrument before its state changed may still be on its way.
    const auto settled = [&] {
        nextSample();
        return nextSample();
    };
    const auto checkGrowth = [&](const Sample &from, const Sample &to) {
        QVERIFY(to.frame >= from.frame + 2);
        QCOMPARE(to.timeMs - from.timeMs, (to.frame - from.frame) * FramePeriodMs);
        const double expected = integratedWattHours(from, to);
        QVERIFY2(std::fabs(double(to.wp - from.wp) - expected) < WattHourTolerance,
                 qPrintable(QStringLiteral("WP1 grew by %1, P times the frame time is %2")
                                .arg(double(to.wp - from.wp))
                                .arg(expected)));
    };

    form()->btn_IntgStart->click();
    QVERIFY(waitForInstrument(SimulatedIntegration::Integrating));
    QCOMPARE(form()->lab_integStartStopInfo->text(), QStringLiteral("Hold"));
    Sample from = settled();
    QVERIFY(from.timeMs > 0);
    checkGrowth(from, sampleAfter(from, 2));
    if (QTest::currentTestFailed())
        return;

    // Hold keeps them.
    form()->btn_IntgStart->click();
    QVERIFY(waitForInstrument(SimulatedIntegration::Held));
    QCOMPARE(form()->lab_integStartStopInfo->text(), QStringLiteral("Start"));
    const Sample held = settled();
    const Sample stillHeld = sampleAfter(held, 2);
    QCOMPARE(stillHeld.timeMs, held.timeMs);
    QCOMPARE(stillHeld.wp, held.wp);

    // Continue goes on from there.
    form()->btn_IntgStart->click();
    QVERIFY(waitForInstrument(SimulatedIntegration::Integrating));
    QCOMPARE(form()->lab_integStartStopInfo->text(), QStringLiteral("Hold"));
    from = settled();
    QVERIFY(from.timeMs > held.timeMs);
    checkGrowth(from, sampleAfter(from, 2));
    if (QTest::currentTestFailed())
        return;

    // Held again, a reset shows 0 at once and in the frames after it.
    form()->btn_IntgStart->click();
    QVERIFY(waitForInstrument(SimulatedIntegration::Held));
    QVERIFY(form()->btn_IntgReset->isEnabled());
    form()->btn_IntgReset->click();
    const GsysElementNormal *element = GPowerAnalyzer::instance()->elementObject(0);
    QCOMPARE(element->data.basic.integrationTimeMs, qint64(0));
    QCOMPARE(element->data.basic.wp, 0.0f);
    QVERIFY(waitForInstrument(SimulatedIntegration::Reset));
    const Sample reset = sampleAfter(settled(), 2);
    QVERIFY(reset.frame > 0);
    QCOMPARE(reset.timeMs, qint64(0));
    QCOMPARE(reset.wp, 0.0f);
    QTRY_COMPARE_WITH_TIMEOUT(form()->lab_integStartStopInfo->text(), QStringLiteral("Start"), WaitMs);
}

void OpenBytesSessionTest::openBytesLeaveEveryShownValue()
{
    // One frame over and over, so that only the open bytes differ.
    m_setup.frozenFrame = [](FrameImage &) {};
    m_setup.steadyAnalyses = true;
    QMap<QString, QStringList> shownWithZero;
    for (const quint8 filler : {quint8(0), PatternFiller}) {
        // Connected anew, so that the configuration table carries the filler too.
        QVERIFY(showDisplay(QStringLiteral("numeric")));
        QVERIFY(reconnectWithFiller(filler));
        QVERIFY(waitForFramesWithFiller(filler, 2));
        for (const QString &command : ComparedDisplays) {
            QVERIFY2(showDisplay(command), qPrintable(command));
            QWidget *window = display(command).window(mainWindow()->measureWindows());
            // Two frames drawn, so the window shows this filler's frames only.
            nextSample();
            nextSample();
            const QStringList shown = shownTexts(window);
            if (filler == 0) {
                QVERIFY2(!shown.isEmpty(), qPrintable(command));
                shownWithZero.insert(command, shown);
                continue;
            }
            QCOMPARE(shown, shownWithZero.value(command));
        }
    }
    QVERIFY(showDisplay(QStringLiteral("numeric")));
}

int main(int argc, char *argv[])
{
    // Before the program's private HOME: the X server's cookie is in the user's.
    if (!useX11TestDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runMainWindowSessionTest<OpenBytesSessionTest>(argc, argv, MainWindowTestProgram::Screen::AsChosen);
}

#include "tst_openbytessession.moc"
