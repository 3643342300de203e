// The LVRT window over the LVRT model and the store module, without an
// instrument: the progress of a capture, the zoom shared by the four strips,
// the marks counted across them, the acquisition dialog, a start the store
// module refuses, and the window's pages.
#include "ComboBox.h"
#include "GcfgDataLVRT.h"
#include "GcfgStoreSetting.h"
#include "LvrtConfigData.h"
#include "LvrtExportView.h"
#include "LvrtExportWidget.h"
#include "LvrtRecords.h"
#include "LvrtResetDialog.h"
#include "LvrtSettingView.h"
#include "LvrtSettingWidget.h"
#include "LvrtStoredDisplayLists.h"
#include "MainConfigurationHost.h"
#include "MessageBoxAnswers.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "StackHost.h"
#include "StripMouse.h"
#include "TestSupport.h"
#include "WinLVRT.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using Lvrt = GcfgDataLVRT;
using Store = GcfgStoreSetting;
using Record = LVRT_STATS_DATA_STRUCT;

// finishCapture turns seconds into packets with this rate: a capture of 60 seconds becomes 60 * 20
// = 1200 packets.
constexpr int PacketsPerSecond = 20;
// The marks test double-clicks at x = 1150, so the window has to stay wide enough for the strips
// to reach that column.
constexpr int WindowWidth = 1200;
constexpr int WindowHeight = 900;
// Urms1, Irms1, P1 and Q1: one per strip, each a row of the record.
constexpr int StripFunctions[] = {0, 3, 6, 9};
// Marks in a row of a strip, 34 px apart from x = 20: none within reach of another.
constexpr int MarksPerStrip = 28;
// With 28 marks the last one of a row stands at 20 + 34 * 27 = 938. Columns well to the right of
// it, such as 1150, are therefore free for a further mark.
constexpr int MarkStep = 34;
constexpr int FirstMarkX = 20;

// The main window's configuration and where store runs write; the messages it was asked to show.
class LvrtHost : public MainConfigurationHost
{
public:
    // Answers from a plain field, so a test can choose where a run writes by setting position
    // before it clicks Start.
    int saveFilePosition() const override { return position; }
    void showMessage(const QString &title, const QString &text) override { messages << title + QLatin1String(": ") + text; }

    int position = SaveToInstrument;
    QStringList messages;
};

// qFuzzyCompare is relative and fails when one side is exactly 0.0, as the begin of the full axis
// is. Adding 1.0 to both sides moves the comparison away from zero.
bool sameAxis(const Axis &a, const Axis &b)
{
    return qFuzzyCompare(1.0 + a.begin, 1.0 + b.begin) && qFuzzyCompare(1.0 + a.end, 1.0 + b.end)
           && qFuzzyCompare(1.0 + a.span, 1.0 + b.span);
}

// Gives a failed axis comparison readable values, since QVERIFY2 prints the text it is handed and
// not the operands.
QString axisText(const Axis &axis)
{
    return QStringLiteral("{%1, %2, %3}").arg(axis.begin).arg(axis.end).arg(axis.span);
}

} // namespace

using StripMouse::doubleClickAt;

// Drives a real window through mouse clicks, key presses and the model's own signals, then reads
// back the window, the model and the store module. Every test function starts from a new model and
// window made in init; what outlives a test, the store module and the message box, is put back in
// cleanup. The acquisition timer is ticked by hand, so the length of a capture costs no waiting.
class TestLvrtWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void timeLabelAndBarFollowTheTimePerDivision_data();
    void timeLabelAndBarFollowTheTimePerDivision();
    void progressCountsTheSecondsOfTheCapture();
    void timerStopsAtTheLengthWhileTheDialogWaits();
    void escapeLeavesTheDialogOpenAndStopEndsTheCapture();
    void refusedStartLeavesTheWindowIdle_data();
    void refusedStartLeavesTheWindowIdle();

    void zoomFollowsStretchAndShrink_data();
    void zoomFollowsStretchAndShrink();
    void stretchStopsAtOneMillisecond();
    void zoomAndResetDoNothingWithoutData();

    void marksStopAt110AcrossTheStrips();
    void marksAreAcceptedAgainAfterLoadOrReset_data();
    void marksAreAcceptedAgainAfterLoadOrReset();

    void stripsFollowTheMainWindowSize();
    void pagesOpenFromTheWindowAndClosePopupsClosesAll();
    void windowLendsItsViewsToTheModel();

private:
    // Goes through the model and not the window, so the tests that use it also show that the
    // window follows the model.
    void setTimePerDiv(int milliseconds) { model->setTimePerDiv(milliseconds); }
    // As the converter ends a live capture: the record filled, its packet count
    // given to the model, then the model's signal.
    void finishCapture(int seconds);
    // Fills the four strips with the marks the window allows.
    void placeMarkLimit();
    // The pixel row, counted from the top of the strip, at which the constant 230.0 curve is
    // drawn.
    int curveRow(int strip) const;
    void tick(int times);
    // The time-per-division list stands for the whole settings page: when it is disabled, the page
    // counts as locked.
    bool pageUnlocked() const { return window->settingView()->page()->timeDivList()->isEnabled(); }

    // Members are destroyed in reverse order of declaration, so the window goes first and the
    // environment last, the same order cleanup uses.
    std::unique_ptr<TestEnvironment> environment;
    std::unique_ptr<LvrtHost> host;
    std::unique_ptr<Lvrt> model;
    // Fresh for each window: it keeps the strips that follow it.
    std::unique_ptr<StackHost> stack;
    std::unique_ptr<WinLVRT> window;
};

void TestLvrtWindow::init()
{
    // Each step leans on those before it: the host is current before the model and the window are
    // made, and the stack exists before the window that receives it.
    environment.reset(new TestEnvironment);
    host.reset(new LvrtHost);
    // setCurrent gets a plain pointer and the ownership stays with this class, so cleanup has to
    // clear it before the host is deleted.
    ConfigModelHost::setCurrent(host.get());
    model.reset(new Lvrt);
    model->initOnConnect();
    stack.reset(new StackHost);
    window.reset(new WinLVRT(nullptr, stack.get()));
    window->resize(WindowWidth, WindowHeight);
    window->show();
    // The tests send mouse events to widgets of this window and use their pixel heights, so they
    // wait until it is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestLvrtWindow::cleanup()
{
    // The window uses both the stack and the model, so it has to go before them.
    window.reset();
    stack.reset();
    model.reset();
    // The store module is a single instance shared by the whole run. A state left at Started, or a
    // filled record, would otherwise reach the next test.
    Store::instance()->setState(Store::Reset);
    Store::instance()->clearLvrtStatsData();
    // Cleared before the host is deleted, so the current host never points at freed memory.
    ConfigModelHost::setCurrent(nullptr);
    host.reset();
    environment.reset();
    MessageBoxInfo::instance()->hide();
}

// Fills the store module's record with a constant 230 in the four rows the strips show, then
// announces it through the model. The equal minimum and maximum are what let curveRow work out
// where the curve lies.
void TestLvrtWindow::finishCapture(int seconds)
{
    LvrtRecordFiller filler(Store::instance()->getLvrtStatsData());
    filler.packets(seconds * PacketsPerSecond);
    for (const int row : StripFunctions)
        filler.constantMs(row, 230.0f);
    // The status and both counts are set before the signal, because slots connected directly run
    // inside the emit and would otherwise read the old values.
    model->setStatus(Lvrt::Capturing);
    model->packetCnt = filler.packetCount();
    model->wavePointCnt = Record::WaveSamplesPerPacket;
    emit model->sigLvrtCalcFinished();
}

int TestLvrtWindow::curveRow(int strip) const
{
    // The same function of the plotter supplies the bounds, called with 230 as both minimum and
    // maximum because the curve is constant. If the marks stop landing on the curve, compare this
    // with how the strip scales itself.
    const WinLVRT_Plotter::AxisBounds axis = WinLVRT_Plotter::computeAxisBounds(230.0, 230.0);
    // The distance from the upper bound divided by the value of one pixel. With bounds of 220 and
    // 240 and a height of 200, one pixel is 0.1 and the row is 10 / 0.1 = 100. The cast drops the
    // fraction.
    return int((axis.high - 230.0) / ((axis.high - axis.low) / window->plotter(strip)->height()));
}

void TestLvrtWindow::placeMarkLimit()
{
    // After the leading entry come the four functions as text, "0", "3", "6" and "9".
    QStringList lists{QString()};
    for (const int function : StripFunctions)
        lists << QString::number(function);
    // Written before the signal, which is emitted without arguments: whoever follows it has to
    // find the new lists in the configuration.
    LvrtStoredDisplayLists::write(*host->config, 0, lists);
    emit model->sigFuncMapChanged();
    // Ten divisions of 1000 ms match the ten seconds captured next.
    setTimePerDiv(1000);
    finishCapture(10);
    // The index runs on even when a click places nothing, so the loop cannot hang. With a limit of
    // 110 the indexes 0 to 109 suffice; four strips offer 4 * 28 = 112 places, and index 112 would
    // give strip 4 and fail the check.
    for (int index = 0; window->markCount() < WinLVRT_Plotter::MarkLimit; ++index) {
        const int strip = index / MarksPerStrip;
        QVERIFY2(strip < WinLVRT::StripCount, "the strips took no more marks");
        doubleClickAt(*window->plotter(strip), FirstMarkX + MarkStep * (index % MarksPerStrip), curveRow(strip));
    }
    // The first three strips hold 3 * 28 = 84 marks, which leaves 110 - 84 = 26 for the last one.
    QCOMPARE(window->plotter(3)->markCount(), WinLVRT_Plotter::MarkLimit - 3 * MarksPerStrip);
}

// Fires the timer's signal by name, since QTimer::timeout is a private signal that cannot be
// emitted from here. The connected slots run before the call returns, and invokeMethod gives false
// if no such method is found.
void TestLvrtWindow::tick(int times)
{
    for (int i = 0; i < times; ++i)
        QVERIFY(QMetaObject::invokeMethod(window->acquisitionTimer(), "timeout"));
}

void TestLvrtWindow::timeLabelAndBarFollowTheTimePerDivision_data()
{
    QTest::addColumn<int>("msPerDiv");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("barEnd");
    // The length is ten divisions in whole seconds: 10 * 200 ms = 2 s, 10 * 6 s = 60 s or 01:00,
    // and 10 * 30 s = 300 s or 05:00.
    QTest::newRow("200 ms") << 200 << "00:00/00:02" << 2;
    QTest::newRow("6 s") << 6000 << "00:00/01:00" << 60;
    QTest::newRow("30 s") << 30000 << "00:00/05:00" << 300;
}

void TestLvrtWindow::timeLabelAndBarFollowTheTimePerDivision()
{
    QFETCH(int, msPerDiv);
    QFETCH(QString, label);
    QFETCH(int, barEnd);
    // The window already exists here, so the label and the bar have to change because the model
    // did, not because they were built with the value.
    setTimePerDiv(msPerDiv);
    QCOMPARE(window->timeLabel()->text(), label);
    QCOMPARE(window->progressBar()->maximum(), barEnd);
    QCOMPARE(window->progressBar()->value(), 0);
}

// Each tick stands for one second: 125 of them show as 02:05 and as 125 on the bar. That is short
// of the 300 seconds of this capture, so the timer must still be running.
void TestLvrtWindow::progressCountsTheSecondsOfTheCapture()
{
    setTimePerDiv(30000);
    QTest::mouseClick(window->startButton(), Qt::LeftButton);
    QVERIFY(window->acquisitionTimer()->isActive());
    QCOMPARE(window->acquisitionTimer()->interval(), WinLVRT::TimerIntervalMs);
    tick(125);
    QCOMPARE(window->timeLabel()->text(), QStringLiteral("02:05/05:00"));
    QCOMPARE(window->progressBar()->value(), 125);
    QVERIFY(window->acquisitionTimer()->isActive());
}

// The end of the timer and the end of the acquisition are separate events. After two ticks the two
// seconds are up and the timer stops, but the dialog stays until the model reports that the data
// has arrived.
void TestLvrtWindow::timerStopsAtTheLengthWhileTheDialogWaits()
{
    setTimePerDiv(200);
    QTest::mouseClick(window->startButton(), Qt::LeftButton);
    LvrtResetDialog *dialog = window->acquisitionDialog();
    QVERIFY(dialog->isVisible());
    tick(2);
    QCOMPARE(window->timeLabel()->text(), QStringLiteral("00:02/00:02"));
    QCOMPARE(window->progressBar()->value(), 2);
    QVERIFY(!window->acquisitionTimer()->isActive());
    QVERIFY(dialog->isVisible());

    // Emitted by hand in place of the instrument; this signal, not the timer, closes the dialog.
    emit model->sigDataAcquFinished();
    QVERIFY(!dialog->isVisible());
    // Calculating: still locked until the record is ready.
    QVERIFY(!window->startButton()->isEnabled());
    QVERIFY(!window->loadButton()->isEnabled());
    QVERIFY(!pageUnlocked());
    QCOMPARE(model->status, int(Lvrt::Capturing));
}

void TestLvrtWindow::escapeLeavesTheDialogOpenAndStopEndsTheCapture()
{
    QTest::mouseClick(window->startButton(), Qt::LeftButton);
    LvrtResetDialog *dialog = window->acquisitionDialog();
    // Key and mouse events follow for the dialog itself, so it has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->prompt()->text(), QStringLiteral("LVRT data acquisition..."));
    QCOMPARE(dialog->stopButton()->text(), QStringLiteral("Stop"));
    QCOMPARE(Store::instance()->state(), Store::Started);
    QVERIFY(model->lvrtModeOn);

    // A plain QDialog closes on Escape. Here neither the dialog nor the timer may react, so the
    // capture cannot be left running without its dialog.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    QVERIFY(window->acquisitionTimer()->isActive());

    // Stop undoes the dialog, the timer and the store module's state together, but leaves the
    // model's status alone.
    QTest::mouseClick(dialog->stopButton(), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!window->acquisitionTimer()->isActive());
    QCOMPARE(Store::instance()->state(), Store::Reset);
    // Stopped, not reset: the window stays locked until "Reset".
    QCOMPARE(model->status, int(Lvrt::Capturing));
    QVERIFY(!window->startButton()->isEnabled());
    QVERIFY(!pageUnlocked());
}

void TestLvrtWindow::refusedStartLeavesTheWindowIdle_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("lvrtModeBefore");
    QTest::addColumn<bool>("refused");
    // The refusal needs both conditions, the hold state and storing to the computer; the third row
    // keeps the hold state and starts normally. The second row begins with the LVRT mode on, to
    // show that a refusal restores the earlier value and does not just switch it off.
    QTest::newRow("held, storing to the computer") << int(ConfigModelHost::SaveToPc) << false << true;
    QTest::newRow("held, storing to the computer, LVRT display shown") << int(ConfigModelHost::SaveToPc) << true << true;
    QTest::newRow("held, storing on the instrument") << int(ConfigModelHost::SaveToInstrument) << false << false;
}

void TestLvrtWindow::refusedStartLeavesTheWindowIdle()
{
    QFETCH(int, position);
    QFETCH(bool, lvrtModeBefore);
    QFETCH(bool, refused);
    // The position, the hold state and the mode are all set before the click, because the decision
    // to refuse falls while the click is handled.
    host->position = position;
    SettingsAccess::setValue(SettingsKeys::SysHoldState, true);
    model->lvrtModeOn = lvrtModeBefore;
    QSignalSpy prompts(Store::instance(), &Store::sig_storageErrOrPrompt);

    QTest::mouseClick(window->startButton(), Qt::LeftButton);
    if (!refused) {
        // The accepted start ends here; the checks after this block describe a window that stayed
        // idle.
        QCOMPARE(prompts.count(), 0);
        QCOMPARE(Store::instance()->state(), Store::Started);
        QVERIFY(window->acquisitionDialog()->isVisible());
        return;
    }
    QCOMPARE(prompts.count(), 1);
    QCOMPARE(prompts.at(0), QVariantList({"Warning", "Can't start in the hold state!"}));
    QCOMPARE(Store::instance()->state(), Store::Reset);
    QCOMPARE(model->status, int(Lvrt::NoData));
    // Compared with the value from before the click, so a mode that was on has to be on again.
    QCOMPARE(model->lvrtModeOn, lvrtModeBefore);
    QVERIFY(!window->acquisitionDialog()->isVisible());
    QVERIFY(!window->acquisitionTimer()->isActive());
    QVERIFY(window->startButton()->isEnabled());
    QVERIFY(window->loadButton()->isEnabled());
    QVERIFY(pageUnlocked());
    // The untouched length of a new model: one minute, as for 6 s per division.
    QCOMPARE(window->timeLabel()->text(), QStringLiteral("00:00/01:00"));
    // The store module's warning is the only message.
    QVERIFY(host->messages.isEmpty());
}

void TestLvrtWindow::zoomFollowsStretchAndShrink_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<Axis>("shown");
    QTest::addColumn<int>("historySize");
    // S stretches, K shrinks.
    QTest::newRow("S") << "S" << Axis{0.25, 0.75, 0.5} << 2;
    QTest::newRow("SS") << "SS" << Axis{0.375, 0.625, 0.25} << 3;
    QTest::newRow("SSK") << "SSK" << Axis{0.25, 0.75, 0.5} << 2;
    QTest::newRow("SSKK") << "SSKK" << Axis{0.0, 1.0, 1.0} << 1;
    QTest::newRow("SSKKK") << "SSKKK" << Axis{0.0, 1.0, 1.0} << 1;
    QTest::newRow("K") << "K" << Axis{0.0, 1.0, 1.0} << 1;
}

void TestLvrtWindow::zoomFollowsStretchAndShrink()
{
    QFETCH(QString, steps);
    QFETCH(Axis, shown);
    QFETCH(int, historySize);
    // In 60 seconds even the quarter span of two stretches is 15 seconds, far from the
    // one-millisecond limit of the stretch.
    finishCapture(60);
    for (const QChar step : steps)
        QTest::mouseClick(step == QLatin1Char('S') ? window->stretchButton() : window->shrinkButton(), Qt::LeftButton);
    // The last history entry is the zoom in force; the loop below checks that the strips show that
    // same axis.
    QVERIFY2(sameAxis(window->zoomHistory().last(), shown), qPrintable(axisText(window->zoomHistory().last())));
    QCOMPARE(window->zoomHistory().size(), historySize);
    for (int strip = 0; strip < WinLVRT::StripCount; ++strip)
        QVERIFY2(sameAxis(window->plotter(strip)->getAxis(), shown), qPrintable(QString::number(strip)));
}

// Twenty clicks on a record of 2000 ms, of which ten take effect. The history then holds the full
// axis and ten halvings, 11 entries, and the remaining clicks must add nothing.
void TestLvrtWindow::stretchStopsAtOneMillisecond()
{
    setTimePerDiv(200);
    finishCapture(2);
    for (int i = 0; i < 20; ++i)
        QTest::mouseClick(window->stretchButton(), Qt::LeftButton);
    // 2000 ms / 1024 is the last step above 1 ms; the next would be 0.98 ms.
    QCOMPARE(window->zoomHistory().size(), 11);
    QCOMPARE(window->zoomHistory().last().span, 1.0 / 1024);
    QVERIFY(window->zoomHistory().last().span * 2000 > 1.0);
}

void TestLvrtWindow::zoomAndResetDoNothingWithoutData()
{
    // No capture is finished in this test, so the model has no data. The spies show that the
    // clicks did not reach the model either.
    QSignalSpy statusChanges(model.get(), &Lvrt::sigStatusChanged);
    QSignalSpy timeChanges(model.get(), &Lvrt::sigMsecDivChanged);
    for (QPushButton *button : {window->stretchButton(), window->shrinkButton(), window->resetButton()})
        QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(window->zoomHistory().size(), 1);
    QVERIFY(sameAxis(window->zoomHistory().first(), Axis{0.0, 1.0, 1.0}));
    QCOMPARE(statusChanges.count(), 0);
    QCOMPARE(timeChanges.count(), 0);
}

void TestLvrtWindow::marksStopAt110AcrossTheStrips()
{
    placeMarkLimit();
    QCOMPARE(window->markCount(), WinLVRT_Plotter::MarkLimit);

    // Every strip knows the limit, not only the one that reached it.
    for (const int strip : {1, 3}) {
        // Set up before the click that raises the box, so that an answer is ready for it.
        MessageBoxAnswers answers(MessageBoxAnswers::Ok, MessageBoxAnswers::FirstBox);
        const int before = window->plotter(strip)->markCount();
        // Column 1150 lies beyond the last mark at 938. The click would add a mark here if there
        // were room, so the unchanged count is due to the limit.
        doubleClickAt(*window->plotter(strip), 1150, curveRow(strip));
        QTRY_COMPARE(answers.answered(), 1);
        QCOMPARE(answers.text(), QStringLiteral("Up to 110 Marks are supported."));
        QCOMPARE(window->plotter(strip)->markCount(), before);
    }
    QCOMPARE(window->markCount(), WinLVRT_Plotter::MarkLimit);

    // Taking one off in one strip makes room in another.
    doubleClickAt(*window->plotter(0), FirstMarkX, curveRow(0));
    QCOMPARE(window->markCount(), WinLVRT_Plotter::MarkLimit - 1);
    doubleClickAt(*window->plotter(2), 1150, curveRow(2));
    QCOMPARE(window->plotter(2)->markCount(), MarksPerStrip + 1);
    QCOMPARE(window->markCount(), WinLVRT_Plotter::MarkLimit);
}

void TestLvrtWindow::marksAreAcceptedAgainAfterLoadOrReset_data()
{
    QTest::addColumn<bool>("load");
    QTest::newRow("a file loaded") << true;
    QTest::newRow("reset") << false;
}

void TestLvrtWindow::marksAreAcceptedAgainAfterLoadOrReset()
{
    QFETCH(bool, load);
    placeMarkLimit();
    if (load) {
        // As the file worker hands over the header of a file of ten seconds.
        LVRT_CONFIG_DATA header{};
        header.magic = LVRT_CONFIG_DATA::Marker;
        header.wavePointCnt = Record::WaveSamplesPerPacket;
        header.packetCnt = 10 * PacketsPerSecond;
        header.msecPerDiv = 1000;
        header.elementMask = 1;
        model->slotSetConfig(header);
        QCOMPARE(model->status, int(Lvrt::LoadedFromFile));
    } else {
        // Reset leaves no data, and a mark needs a curve to sit on. Hence a second capture before
        // the checks shared with the loaded file.
        QTest::mouseClick(window->resetButton(), Qt::LeftButton);
        QCOMPARE(model->status, int(Lvrt::NoData));
        finishCapture(10);
    }
    QCOMPARE(window->markCount(), 0);
    for (int strip = 0; strip < WinLVRT::StripCount; ++strip)
        QCOMPARE(window->plotter(strip)->markCount(), 0);
    // An old mark stood at 20 + 34 * 14 = 496, just 4 px away. A count of one shows that a new
    // mark was placed where the old one is gone.
    doubleClickAt(*window->plotter(0), 500, curveRow(0));
    QCOMPARE(window->plotter(0)->markCount(), 1);
    QCOMPARE(window->markCount(), 1);
}

// The strips are reached through the stack handed to the window's constructor; the toggle goes
// both ways, so they must also return to their normal size.
void TestLvrtWindow::stripsFollowTheMainWindowSize()
{
    stack->toggle(true);
    for (int strip = 0; strip < WinLVRT::StripCount; ++strip)
        QVERIFY(window->plotter(strip)->isMaximized());
    stack->toggle(false);
    for (int strip = 0; strip < WinLVRT::StripCount; ++strip)
        QVERIFY(!window->plotter(strip)->isMaximized());
}

void TestLvrtWindow::pagesOpenFromTheWindowAndClosePopupsClosesAll()
{
    LvrtSettingWidget *page = window->settingView()->page();
    QVERIFY(!page->isVisible());
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(600, 400));
    // sendEvent delivers the event before it returns, so the page can be checked at once.
    QApplication::sendEvent(window.get(), &click);
    QVERIFY(page->isVisible());

    // The export page opens with the model's file name as it is now.
    host->config->setValue(SettingsKeys::GuiLvrtFileName, QStringLiteral("Bench7"));
    LvrtExportWidget *exportPage = window->exportView()->page();
    QVERIFY(!exportPage->isVisible());
    QTest::mouseClick(window->exportButton(), Qt::LeftButton);
    QVERIFY(exportPage->isVisible());
    QCOMPARE(exportPage->findChild<QLineEdit *>(QStringLiteral("fileName"))->text(), QStringLiteral("Bench7"));

    QTest::mouseClick(window->startButton(), Qt::LeftButton);
    // A count other than zero, so that the zero at the end proves closePopups cleared it.
    model->packetCnt = 40;
    window->closePopups();
    QVERIFY(!page->isVisible());
    QVERIFY(!exportPage->isVisible());
    QVERIFY(!window->acquisitionDialog()->isVisible());
    QVERIFY(!window->acquisitionTimer()->isActive());
    // QCOMPARE needs both sides to have the same type, hence the qint64.
    QCOMPARE(model->packetCnt, qint64(0));
}

void TestLvrtWindow::windowLendsItsViewsToTheModel()
{
    // The cast gives both sides the type View *, as QCOMPARE requires.
    QCOMPARE(model->settingView.data(), static_cast<View *>(window->settingView()));
    QCOMPARE(window->settingView()->viewName(), QLatin1String(Lvrt::SettingViewName));
    QCOMPARE(model->exportView.data(), static_cast<View *>(window->exportView()));
    // The window owns the views. Once it is gone the model's pointers must be empty, not dangling,
    // since the model lives on.
    window.reset();
    QVERIFY(!model->settingView);
    QVERIFY(!model->exportView);
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TestLvrtWindow)
#include "tst_lvrtwindow.moc"
