// The motor window follows the simulated motor card frame by frame, as a
// user sees it: the main window, connected through the launcher to the
// simulated instrument with the motor card in slot 8 and moving readings,
// shows the motor display with the table above the waves. The screen's own
// pixels are read (not a fresh render of the widget), so a part that Qt
// leaves out of the window's repaint shows up as a part that stands still.
#include <QtTest>

#include "FrozenFrameSession.h"
#include "GcfgDataMotor.h"
#include "MainWindowSessionMain.h"
#include "MeasureWindows.h"
#include "PaintCounter.h"
#include "PixelProbe.h"
#include "Settings.h"
#include "SettingsKeys.h"
#include "WinMotor.h"
#include "WinMotorNumeric.h"
#include "WinMotorWave.h"
#include "WinMotorWave_Plotter.h"
#include "WireLayout.h"
#include "X11TestDisplay.h"

#include <QScreen>
#include <QTableView>
#include <QtEndian>

#include <algorithm>

using namespace FrozenFrame;

namespace {

namespace L = WireLayout;

constexpr int MotorSlot = GlobalData::ElementCount - 1;
// The card's analog range codes: 2 is 2 V on the torque input, 4 is 10 V on
// the speed input.
constexpr quint32 Range2VCode = 2;
constexpr quint32 Range10VCode = 4;
// Torque of motor 1 over the 2 V range with the board's factors.
constexpr double TorqueFullScale =
    2.0 * double(DataBuilders::KnownMotorScales.a) * double(DataBuilders::KnownMotorScales.b);
// Columns of the plot at which the drawn torque is compared with the sent one.
constexpr int ProbedColumns = 12;
// Antialiasing and the rounding of the line ends may move a drawn pixel by
// this many rows from the value's row.
constexpr int RowTolerance = 2;
// How often the screen must show other readings: more than once, so that a
// single late first paint does not count as following.
constexpr int FollowedChanges = 2;

const QColor TorqueColour(QLatin1String(WinMotorWave_Plotter::SecondChannelColour));

SessionSetup motorSetup()
{
    SessionSetup setup;
    setup.elements.removeAll(MotorSlot);
    setup.motorInSlot8 = true;
    setup.motorVoltageRangeCode = Range2VCode;
    setup.motorCurrentRangeCode = Range10VCode;
    setup.settingsFile += QStringLiteral("[Motor]\nshowmodes=%1\nmotormodes=0\n")
                              .arg(WinMotor::NumericAboveWave)
                              .toLatin1();
    return setup;
}

// Whether the torque curve on `plot` (the plotter's pixels) is the one the
// instrument sent in `block`: at each probed entry the curve passes through
// the rows between that entry's two values, read from the layout's offsets.
bool showsSentTorque(const QImage &plot, const QByteArray &block)
{
    if (block.size() < L::ImageSize)
        return false;
    const int header = L::motorBlock(L::SubType::WaveHeader);
    const int points = qFromLittleEndian<qint32>(block.constData() + header + L::Wave::ValidPoints);
    if (points <= ProbedColumns || points > L::Wave::PointCount)
        return false;
    const int torque = L::motorBlock(L::SubType::FirstWave);
    for (int probe = 1; probe < ProbedColumns; ++probe) {
        const int entry = probe * points / ProbedColumns;
        const double column = double(plot.width()) * entry / points;
        const int first =
            PixelProbe::waveRow(FrameImage::waveMaximum(block, torque, entry), TorqueFullScale, plot.height());
        const int second =
            PixelProbe::waveRow(FrameImage::waveMinimum(block, torque, entry), TorqueFullScale, plot.height());
        bool found = false;
        for (int row = std::min(first, second) - RowTolerance; row <= std::max(first, second) + RowTolerance && !found;
             ++row)
            found = PixelProbe::colourNear(plot, column, row, TorqueColour);
        if (!found)
            return false;
    }
    return true;
}

// The torque pixels of the plot, by position: what changes when the curve moves.
QVector<int> torquePixels(const QImage &plot)
{
    QVector<int> found;
    for (int y = 0; y < plot.height(); ++y) {
        for (int x = 0; x < plot.width(); ++x) {
            if (PixelProbe::carries(plot.pixel(x, y), TorqueColour))
                found << x << y;
        }
    }
    return found;
}

} // namespace

class MotorWindowFollowsTest : public QObject
{
    Q_OBJECT

public:
    explicit MotorWindowFollowsTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void wavesAndValuesFollowTheFrames();

private:
    WinMotor *motorWindow() const { return m_session.window()->measureWindows()->motor(); }
    // The plot as the screen shows it, once it shows a torque curve the
    // instrument sent in one of its last frames; empty when it never does.
    QImage sentCurveOnScreen(const QWidget *plotter);

    FrozenFrameSession m_session;
};

void MotorWindowFollowsTest::initTestCase()
{
    Settings::instance()->setValue(SettingsKeys::MotorShowModes, WinMotor::NumericAboveWave);
    Settings::instance()->setValue(SettingsKeys::MotorMotorModes, GcfgDataMotor::SingleMotor);
    GcfgDataMotor::instance()->cfgDataInit();
    QVERIFY(m_session.start(motorSetup()));
    QVERIFY(m_session.showWindow());
    QTRY_VERIFY_WITH_TIMEOUT(motorWindow(), WaitMs);
}

void MotorWindowFollowsTest::cleanupTestCase()
{
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

QImage MotorWindowFollowsTest::sentCurveOnScreen(const QWidget *plotter)
{
    SessionInstrument *instrument = m_session.sessionInstrument();
    QImage shown;
    const bool found = QTest::qWaitFor(
        [&] {
            const int before = instrument->framesSent();
            shown = onScreen(plotter);
            const int after = instrument->framesSent();
            // The frame on screen was sent a little before the grab, or while it ran.
            for (int id = after; id >= before - 1 && id > 0; --id) {
                if (showsSentTorque(shown, instrument->blockOfFrame(id)))
                    return true;
            }
            return false;
        },
        WaitMs);
    if (!found) {
        shown.save(QDir::temp().filePath(QStringLiteral("motor_follows_plot.png")));
        return QImage();
    }
    return shown;
}

void MotorWindowFollowsTest::wavesAndValuesFollowTheFrames()
{
    WinMotor *motor = motorWindow();
    WinMotorWave_Plotter *plotter = motor->wavePart()->plotter();
    const QTableView *table = motor->numericPart()->tableView();

    PaintCounter paints({plotter});
    paints.settle();
    QVERIFY(QMetaObject::invokeMethod(m_session.window(), "slotMotorModular_toggled"));
    QTRY_VERIFY_WITH_TIMEOUT(motor->isVisible() && paints.allPainted(), WaitMs);

    // Speed1's value cell.
    const QRect speedCell = table->visualRect(table->model()->index(1, 1));
    QVERIFY(!speedCell.isEmpty());
    QImage curve = sentCurveOnScreen(plotter);
    QVERIFY2(!curve.isNull(), "the plot shows no torque curve the instrument sent");
    QImage speed = onScreen(table->viewport()).copy(speedCell);
    for (int step = 0; step < FollowedChanges; ++step) {
        // A later frame's curve, again the one sent, at other pixels...
        QImage later;
        const bool moved = QTest::qWaitFor(
            [&] {
                later = sentCurveOnScreen(plotter);
                return !later.isNull() && torquePixels(later) != torquePixels(curve);
            },
            WaitMs);
        QVERIFY2(moved, "the torque curve stands still while the frames come");
        curve = later;
        // ... and Speed1's value drawn anew.
        QImage laterSpeed;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         laterSpeed = onScreen(table->viewport()).copy(speedCell);
                         return laterSpeed != speed;
                     },
                     WaitMs),
                 "Speed1 stands still while the frames come");
        speed = laterSpeed;
    }
}

int main(int argc, char *argv[])
{
    // Before the program's private HOME: the X server's cookie is in the user's.
    if (!useX11TestDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runMainWindowSessionTest<MotorWindowFollowsTest>(argc, argv, MainWindowTestProgram::Screen::AsChosen);
}

#include "tst_motorwindowfollows.moc"
