// The LVRT window in the main window connected to the simulated instrument,
// run as a user runs it: a capture started, followed, stopped, shown, zoomed
// and reset, a loaded file reset, the starts the window or the store module
// refuse, and a new connection. The store module's conversion is stood in for
// as it will run: the record filled by the tests' builder, then the model's
// signals.
#include "FrozenFrameSession.h"
#include "GcfgDataLVRT.h"
#include "GcfgStoreSetting.h"
#include "InstrumentCommandLog.h"
#include "LvrtConfigData.h"
#include "LvrtRecords.h"
#include "LvrtResetDialog.h"
#include "LvrtStoredDisplayLists.h"
#include "MainWindowSessionMain.h"
#include "MeasureWindows.h"
#include "MessageBoxAnswers.h"
#include "NativeWindow.h"
#include "OtherWidget.h"
#include "PixelProbe.h"
#include "RecordingPaintDevice.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "WinLVRT.h"
#include "ui_MainWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QScreen>
#include <QSignalSpy>

using namespace FrozenFrame;

namespace {

using Lvrt = GcfgDataLVRT;
using Store = GcfgStoreSetting;
using Record = LVRT_STATS_DATA_STRUCT;

// Group ΣA: elements 1 and 2 wired 3P3W, which the LVRT display cannot show.
const QByteArray SettingsFile = "[SYS]\nUPDATERATE=500\n[GUI]\nCurWindow=1\n"
                                "[ELEMENT0]\nWiringID=1\nWiringType=2\n[ELEMENT1]\nWiringID=1\nWiringType=2\n";
// Links a duration to a packet count: ten seconds make 10 * 20 = 200 packets, the number expected
// in the COUNt command and given to the record filler.
constexpr int PacketsPerSecond = 20;
constexpr int CaptureSeconds = 10;
// Urms1 and U1 are function numbers as the stored display lists hold them. UrmsRow and U1WaveRow
// are rows in the record, so the two pairs must not be mixed.
constexpr int Urms1 = 0;
constexpr int U1 = 15;
constexpr int UrmsRow = 0;
constexpr int U1WaveRow = 0;
// The value setCurrentElement takes for the group wired in SettingsFile; 0 selects element 1
// again.
constexpr int GroupA = 8;
// Colours expected for the two curves of strip 0: yellow for Urms1, green for U1.
const QColor Yellow(QStringLiteral("#EFEA3A"));
const QColor Green(QStringLiteral("#6AB82D"));
// The last curve colour of strip 1, also the grid's.
const QColor GridGrey(QStringLiteral("#898989"));

// Command prefixes kept from the log. Other traffic to the instrument is filtered out, so the
// expected lists can be compared whole and in order.
const QList<QByteArray> LvrtAndStore{":DISPlay:MODE:LVRT", "STORe:", "LVRT:CONTrol:"};
const QByteArray LvrtOn = ":DISPlay:MODE:LVRT 1\n";
const QByteArray StoreStart = "STORe:OPERate STARt\n";
// A capture of ten seconds of element 1 over TCP/IP, as the instrument hears it before the start.
const QList<QByteArray> CaptureOfTenSeconds{"STORe:PC:CONNECT:TYPE 0\n", "LVRT:CONTrol:COUNt 200\n",
                                            "LVRT:CONTrol:ELEMENT 1\n"};
const QByteArray StoreReset = "STORe:OPERate RESet\n";

// Turns a value into a pixel row counted from the top, where axis.high is row 0. With an axis from
// 50 to 250 and a height of 100, one row covers 2 units, so 230 gives row 10 and 115 gives 67.5,
// cut to 67. The axis must have a span above zero.
int rowOf(double value, const WinLVRT_Plotter::AxisBounds &axis, int height)
{
    return int((axis.high - value) / ((axis.high - axis.low) / height));
}

// Paints the strip into a recording device and keeps only the drawn texts shaped like a time:
// digits, four decimals and an optional " s". This reads labels exactly, without looking at
// pixels, and leaves other texts of the strip out.
QStringList timeTexts(WinLVRT_Plotter *strip)
{
    RecordingPaintDevice device(strip->size());
    device.record(strip);
    const QRegularExpression time(QStringLiteral("^\\d+\\.\\d{4}( s)?$"));
    return device.textList().filter(time);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and here they share one session,
// so the order is part of the test. The store row is tried before the LVRT display is opened, and
// the capture begun in one slot is shown, stretched and reset by the next three. Moving or running
// a slot alone can change what it starts from.
class LvrtSessionTest : public QObject
{
    Q_OBJECT

public:
    explicit LvrtSessionTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void storeRowKeepsItsLookWhenHeld();
    void startTellsTheInstrumentAndTheStore();
    void captureIsShownWhenCalculated();
    void stretchNarrowsTheTimeLabels();
    void resetReturnsToIdle();
    void stopResetsTheStoreAndKeepsTheWindowLocked();
    void resetOfALoadedFileBringsBackTheTimePerDivision();
    void resetWhileIdleDoesNothing();
    void wiringGroupThatCannotBeShownIsRefused();
    void heldStartLeavesTheWindowIdleAtOnce();
    void newConnectionReturnsToIdle();

private:
    MainWindow *mainWindow() const { return m_session.window(); }
    WinLVRT *lvrt() const { return mainWindow()->measureWindows()->lvrt(); }
    Lvrt *model() const { return Lvrt::instance(); }
    QList<QByteArray> sentAfter(const std::function<void()> &action);
    void verifyIdle();

    // The log is built on this session's instrument, so it is declared after the session and
    // destroyed before it.
    FrozenFrameSession m_session;
    std::unique_ptr<InstrumentCommandLog> m_log;
};

void LvrtSessionTest::initTestCase()
{
    SessionSetup setup;
    setup.settingsFile = SettingsFile;
    QVERIFY(m_session.start(setup));
    QVERIFY(m_session.showWindow());
    m_log.reset(new InstrumentCommandLog(m_session.instrument()));
    QTRY_VERIFY_WITH_TIMEOUT(lvrt(), WaitMs);
}

void LvrtSessionTest::cleanupTestCase()
{
    // The log goes first because it refers to the instrument that belongs to the session being
    // closed.
    m_log.reset();
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

// Runs after each test, also a failed one, so that a message left open cannot be taken for one
// raised by the next test.
void LvrtSessionTest::cleanup()
{
    MessageBoxInfo::instance()->hide();
}

// Returns the LVRT and store commands the action caused, in order. The log is cleared before the
// action and marked after it, which bounds the lines read. If either step fails, a readable text
// is returned instead of an empty list, since an empty list is what the refusal tests expect.
QList<QByteArray> LvrtSessionTest::sentAfter(const std::function<void()> &action)
{
    if (!m_log->clear())
        return {"(the instrument stopped answering)"};
    action();
    if (!m_log->mark())
        return {"(the instrument stopped answering)"};
    return m_log->linesStartingWith(LvrtAndStore);
}

// Checks that model and window are both back where a start is possible: no data, no dialog or
// timer, start and load enabled, progress at 0 and no strip marked as calculated. A failing check
// returns from this helper only; the calling test is marked failed but runs on.
void LvrtSessionTest::verifyIdle()
{
    QCOMPARE(model()->status, int(Lvrt::NoData));
    QVERIFY(!lvrt()->acquisitionDialog()->isVisible());
    QVERIFY(!lvrt()->acquisitionTimer()->isActive());
    QVERIFY(lvrt()->startButton()->isEnabled());
    QVERIFY(lvrt()->loadButton()->isEnabled());
    QCOMPARE(lvrt()->progressBar()->value(), 0);
    for (int strip = 0; strip < WinLVRT::StripCount; ++strip)
        QVERIFY(!lvrt()->plotter(strip)->getLvrtCalcState());
}

void LvrtSessionTest::storeRowKeepsItsLookWhenHeld()
{
    // Before the LVRT display takes the store row: the row's own start.
    Ui_MainWindow *ui = mainWindow()->form();
    QTRY_VERIFY_WITH_TIMEOUT(ui->btn_StoreStart->isEnabled(), WaitMs);
    const QString caption = ui->lab_storeStartStopInfo->text();
    mainWindow()->configuration()->setValue(SettingsKeys::SysSaveFilePosition, int(MainWindow::SaveToPc));
    // Hold together with saving to the PC makes the start be refused. Both settings are put back
    // before the first check, because a failing check leaves the slot at once and would pass the
    // hold on to later tests.
    SettingsAccess::setValue(SettingsKeys::SysHoldState, true);
    const QList<QByteArray> sent = sentAfter([&] { ui->btn_StoreStart->click(); });
    SettingsAccess::setValue(SettingsKeys::SysHoldState, false);
    mainWindow()->configuration()->setValue(SettingsKeys::SysSaveFilePosition, int(MainWindow::SaveToInstrument));

    QVERIFY(messageShown("Warning", "Can't start in the hold state!"));
    QCOMPARE(sent, QList<QByteArray>());
    QCOMPARE(Store::instance()->state(), Store::Reset);
    QCOMPARE(ui->lab_storeStartStopInfo->text(), caption);
    QVERIFY(!ui->btn_StoreStart->isChecked());
    QVERIFY(!ui->btn_StoreReset->isEnabled());
}

void LvrtSessionTest::startTellsTheInstrumentAndTheStore()
{
    QPushButton *lvrtButton = mainWindow()->furtherFunctions()->lvrtButton;
    QTRY_VERIFY_WITH_TIMEOUT(lvrtButton->isEnabled(), WaitMs);
    lvrtButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(lvrt()->isVisible(), WaitMs);
    // Switching sets the update rate and trigger the display needs, and says so.
    MessageBoxInfo::instance()->hide();

    // Ten seconds, Urms1 and U1 in strip 0 and nothing in the others.
    model()->setTimePerDiv(1000);
    // The list for strip 0 becomes "0|15", and the other entries stay empty so that the later
    // image check can expect bare strips.
    LvrtStoredDisplayLists::write(*mainWindow()->configuration(), 0,
                                  {QString(), QStringLiteral("%1|%2").arg(Urms1).arg(U1), QString(), QString(), QString()});
    // The names passed are the model's own; the call follows the write so that it works on the new
    // lists.
    model()->setFuncNames(model()->funcNames);
    QCOMPARE(lvrt()->timeLabel()->text(), QStringLiteral("00:00/00:10"));

    const QList<QByteArray> sent = sentAfter([&] { QTest::mouseClick(lvrt()->startButton(), Qt::LeftButton); });
    // The order matters: LVRT mode first, then connection type, packet count and element, and the
    // store start last, when the instrument knows what to capture.
    QCOMPARE(sent, QList<QByteArray>{LvrtOn} + CaptureOfTenSeconds + QList<QByteArray>{StoreStart});
    QCOMPARE(Store::instance()->state(), Store::Started);
    QCOMPARE(model()->status, int(Lvrt::Capturing));
    QVERIFY(model()->lvrtModeOn);
    QVERIFY(!lvrt()->startButton()->isEnabled());
    QVERIFY(!lvrt()->loadButton()->isEnabled());
    QVERIFY(lvrt()->acquisitionTimer()->isActive());

    // Over the copy, where the screen shows it, and kept on the screen (which
    // is narrower here than the window).
    LvrtResetDialog *dialog = lvrt()->acquisitionDialog();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->parentWidget(), static_cast<QWidget *>(mainWindow()));
    const QPoint windowCentre = NativeWindow::visibleScreenArea(mainWindow()).center();
    // Only the vertical centre is compared, since keeping the dialog on the screen may shift it
    // sideways. One pixel is allowed for rounding when an odd height is halved.
    QVERIFY2(qAbs(dialog->geometry().center().y() - windowCentre.y()) <= 1,
             qPrintable(QStringLiteral("dialog at y %1, window centre at y %2").arg(dialog->y()).arg(windowCentre.y())));
    QVERIFY(dialog->screen()->virtualGeometry().contains(dialog->geometry()));

    // Emitted by the test in place of the store module: the data is in but not yet calculated. The
    // dialog closes, while the start stays locked until the result is shown and reset.
    emit model()->sigDataAcquFinished();
    QVERIFY(!dialog->isVisible());
    QVERIFY(!lvrt()->startButton()->isEnabled());
}

void LvrtSessionTest::captureIsShownWhenCalculated()
{
    // Continues the capture of the previous test. The dip is written after the constant level, so
    // it replaces 230 by 115 from 4 to 6 seconds and leaves the rest.
    LvrtRecordFiller(Store::instance()->getLvrtStatsData())
        .packets(CaptureSeconds * PacketsPerSecond)
        .constantMs(UrmsRow, 230.0f)
        .dipMs(UrmsRow, 4000, 6000, 115.0f)
        .sineWave(U1WaveRow, 325.0f, 50.0);
    // Both counts are set before the signal, which is what makes the window show the record.
    model()->packetCnt = CaptureSeconds * PacketsPerSecond;
    model()->wavePointCnt = Record::WaveSamplesPerPacket;
    emit model()->sigLvrtCalcFinished();

    QVERIFY(lvrt()->saveButton()->isEnabled());
    QVERIFY(lvrt()->loadButton()->isEnabled());
    QVERIFY(!lvrt()->startButton()->isEnabled());

    WinLVRT_Plotter *top = lvrt()->plotter(0);
    // The strip needs its final size before the grab, as the rows below are computed from its
    // height.
    QTRY_VERIFY_WITH_TIMEOUT(top->isVisible() && top->height() > 50, WaitMs);
    const QImage image = lvrt()->grab().toImage();
    // A strip's geometry is relative to its parent, so it is moved by the parent's position in the
    // window before it is cut from the window's image.
    const QRect area = top->geometry().translated(top->parentWidget()->mapTo(lvrt(), QPoint()));
    const QImage strip = image.copy(area);
    // The plotter's own scaling, fed with the highest and lowest level of the record, gives the
    // axis on which the expected rows are found.
    const auto axis = WinLVRT_Plotter::computeAxisBounds(230.0, 115.0);
    const int nominal = rowOf(230.0, axis, strip.height());
    const int dip = rowOf(115.0, axis, strip.height());
    // Ten seconds fill the width, so 0.2 of it is 2 s, before the dip, and 0.5 is 5 s, inside it.
    // At each place the curve must be at one level and absent from the other.
    const double at2s = strip.width() * 0.2;
    const double at5s = strip.width() * 0.5;
    QVERIFY(PixelProbe::colourNear(strip, at2s, nominal, Yellow));
    QVERIFY(!PixelProbe::colourNear(strip, at2s, dip, Yellow));
    QVERIFY(PixelProbe::colourNear(strip, at5s, dip, Yellow));
    QVERIFY(!PixelProbe::colourNear(strip, at5s, nominal, Yellow));
    // The sine fills its band across the strip.
    QVERIFY(PixelProbe::pixelsOf(strip, Green) > strip.width());

    for (int index = 1; index < WinLVRT::StripCount; ++index) {
        WinLVRT_Plotter *other = lvrt()->plotter(index);
        const QImage otherImage = image.copy(other->geometry().translated(other->parentWidget()->mapTo(lvrt(), QPoint())));
        for (int slot = 0; slot < WinLVRT_Plotter::SlotCount; ++slot) {
            // Palette numbers run on from strip to strip: slot 0 of strip 1 has the number
            // SlotCount.
            const QColor colour = WinLVRT_Plotter::paletteColour(slot + WinLVRT_Plotter::SlotCount * index);
            // The grid is drawn in this grey too; strips 2 and 3 stand for it.
            if (colour == GridGrey)
                continue;
            QVERIFY2(PixelProbe::pixelsOf(otherImage, colour) == 0,
                     qPrintable(QStringLiteral("strip %1 draws %2").arg(index).arg(colour.name())));
        }
    }
    // Strips above the label strip must draw no times at all.
    for (int index = 0; index < WinLVRT_Plotter::TimeLabelStrip; ++index)
        QCOMPARE(timeTexts(lvrt()->plotter(index)), QStringList());
    // One label per division of 1 s. The start at 0 has none, and only the last carries the unit.
    QCOMPARE(timeTexts(lvrt()->plotter(WinLVRT_Plotter::TimeLabelStrip)),
             QStringList({"1.0000", "2.0000", "3.0000", "4.0000", "5.0000", "6.0000", "7.0000", "8.0000", "9.0000",
                          "10.0000 s"}));
}

// The stretch halves the shown span around its middle: 0 to 10 s becomes 2.5 to 7.5 s. Ten
// divisions of 0.5 s then give labels from 3.0 to 7.5, again without one at the left edge.
void LvrtSessionTest::stretchNarrowsTheTimeLabels()
{
    QTest::mouseClick(lvrt()->stretchButton(), Qt::LeftButton);
    QCOMPARE(timeTexts(lvrt()->plotter(WinLVRT_Plotter::TimeLabelStrip)),
             QStringList({"3.0000", "3.5000", "4.0000", "4.5000", "5.0000", "5.5000", "6.0000", "6.5000", "7.0000",
                          "7.5000 s"}));
}

void LvrtSessionTest::resetReturnsToIdle()
{
    QTest::mouseClick(lvrt()->resetButton(), Qt::LeftButton);
    verifyIdle();
    QVERIFY(!lvrt()->saveButton()->isEnabled());
    QCOMPARE(model()->packetCnt, qint64(0));
    // A single entry is left although the previous test stretched the time axis.
    QCOMPARE(lvrt()->zoomHistory().size(), 1);
}

void LvrtSessionTest::stopResetsTheStoreAndKeepsTheWindowLocked()
{
    QTest::mouseClick(lvrt()->startButton(), Qt::LeftButton);
    LvrtResetDialog *dialog = lvrt()->acquisitionDialog();
    QVERIFY(dialog->isVisible());
    const QList<QByteArray> sent = sentAfter([&] { QTest::mouseClick(dialog->stopButton(), Qt::LeftButton); });
    QCOMPARE(sent, QList<QByteArray>({StoreReset}));
    QVERIFY(!dialog->isVisible());
    QVERIFY(!lvrt()->acquisitionTimer()->isActive());
    // Stopping resets the store but not the model, which stays in Capturing with start and load
    // locked. Only the reset button below brings the window back to idle.
    QCOMPARE(model()->status, int(Lvrt::Capturing));
    QVERIFY(!lvrt()->startButton()->isEnabled());
    QVERIFY(!lvrt()->loadButton()->isEnabled());

    QTest::mouseClick(lvrt()->resetButton(), Qt::LeftButton);
    verifyIdle();
}

void LvrtSessionTest::resetOfALoadedFileBringsBackTheTimePerDivision()
{
    // As the file worker hands over the header of a five-second file at 500 ms.
    LvrtRecordFiller(Store::instance()->getLvrtStatsData()).packets(5 * PacketsPerSecond).constantMs(UrmsRow, 230.0f);
    LVRT_CONFIG_DATA header;
    header.wavePointCnt = Record::WaveSamplesPerPacket;
    // 5 * 20 = 100 packets last five seconds, which agrees with ten divisions of 500 ms.
    header.packetCnt = 5 * PacketsPerSecond;
    header.msecPerDiv = 500;
    header.elementMask = 1;
    model()->slotSetConfig(header);
    QCOMPARE(model()->status, int(Lvrt::LoadedFromFile));
    QCOMPARE(lvrt()->timeLabel()->text(), QStringLiteral("00:00/00:05"));
    QVERIFY(!lvrt()->saveButton()->isEnabled());
    QVERIFY(lvrt()->loadButton()->isEnabled());
    QVERIFY(!lvrt()->startButton()->isEnabled());
    QVERIFY(lvrt()->plotter(0)->getLvrtCalcState());

    QTest::mouseClick(lvrt()->resetButton(), Qt::LeftButton);
    verifyIdle();
    // The 1000 ms set before the first capture come back; the file's 500 ms applied only while it
    // was loaded.
    QCOMPARE(model()->getMsecDiv(), 1000);
    QCOMPARE(lvrt()->timeLabel()->text(), QStringLiteral("00:00/00:10"));
}

void LvrtSessionTest::resetWhileIdleDoesNothing()
{
    // The spies are created before the click so that they catch a signal sent during it.
    QSignalSpy statusChanges(model(), &Lvrt::sigStatusChanged);
    QSignalSpy timeChanges(model(), &Lvrt::sigMsecDivChanged);
    const QList<QByteArray> sent = sentAfter([&] { QTest::mouseClick(lvrt()->resetButton(), Qt::LeftButton); });
    QCOMPARE(sent, QList<QByteArray>());
    QCOMPARE(statusChanges.count(), 0);
    QCOMPARE(timeChanges.count(), 0);
    verifyIdle();
}

void LvrtSessionTest::wiringGroupThatCannotBeShownIsRefused()
{
    model()->setCurrentElement(GroupA);
    const QList<QByteArray> sent = sentAfter([&] { QTest::mouseClick(lvrt()->startButton(), Qt::LeftButton); });
    // Element 1 is selected again before the checks, so a failure here does not leave the group
    // selected for the next tests.
    model()->setCurrentElement(0);
    QVERIFY(messageShown("Warning", "Wiring type must be 3P3W（3V3A） or 3P4W!"));
    // This refusal comes before anything is sent, not even the LVRT mode command.
    QCOMPARE(sent, QList<QByteArray>());
    QCOMPARE(Store::instance()->state(), Store::Reset);
    verifyIdle();
}

void LvrtSessionTest::heldStartLeavesTheWindowIdleAtOnce()
{
    Ui_MainWindow *ui = mainWindow()->form();
    const QString caption = ui->lab_storeStartStopInfo->text();
    mainWindow()->configuration()->setValue(SettingsKeys::SysSaveFilePosition, int(MainWindow::SaveToPc));
    SettingsAccess::setValue(SettingsKeys::SysHoldState, true);
    const QList<QByteArray> sent = sentAfter([&] { QTest::mouseClick(lvrt()->startButton(), Qt::LeftButton); });
    SettingsAccess::setValue(SettingsKeys::SysHoldState, false);
    mainWindow()->configuration()->setValue(SettingsKeys::SysSaveFilePosition, int(MainWindow::SaveToInstrument));

    QVERIFY(messageShown("Warning", "Can't start in the hold state!"));
    // Here the window accepts the start and sends the mode command, then the store refuses because
    // of the hold. No count, element or start command follows.
    QCOMPARE(sent, QList<QByteArray>({LvrtOn}));
    QCOMPARE(Store::instance()->state(), Store::Reset);
    verifyIdle();
    QCOMPARE(ui->lab_storeStartStopInfo->text(), caption);
    // The display still holds the instrument's LVRT mode it set on entry.
    QVERIFY(model()->lvrtModeOn);
}

void LvrtSessionTest::newConnectionReturnsToIdle()
{
    QTest::mouseClick(lvrt()->startButton(), Qt::LeftButton);
    QVERIFY(lvrt()->acquisitionDialog()->isVisible());
    // The connection is renewed in the middle of a capture. The model switches LVRT mode off and
    // the window returns to idle without the reset button.
    const QList<QByteArray> sent = sentAfter([&] { model()->initOnConnect(); });
    QCOMPARE(sent, QList<QByteArray>({":DISPlay:MODE:LVRT 0\n"}));
    verifyIdle();
    // verifyIdle looks only at the model and the window, so the store's state is put back
    // separately after the start above.
    Store::instance()->setState(Store::Reset);
}

int main(int argc, char *argv[])
{
    // The runner is given the class and creates the object itself, as the constructor needs the
    // launcher's socket.
    return runMainWindowSessionTest<LvrtSessionTest>(argc, argv);
}

#include "tst_lvrtsession.moc"
