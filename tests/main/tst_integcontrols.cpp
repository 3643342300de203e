// The integration controls of the real main window, with a real session
// against the simulated instrument over loopback (elements 1 to 4 fitted):
// start, hold, continue and reset reach the instrument byte for byte and set
// the buttons, captions and status texts; the schedule is checked before a
// start; a new connection starts from reset, the instrument's reports move it on;
// the launcher's commands arrive as clicks.
#include "Application.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataInteg.h"
#include "GcfgStoreSetting.h"
#include "GsysElementNormal.h"
#include "IntegNormalSettingView.h"
#include "IntegNormalSettingWidget.h"
#include "IntegSessionFixture.h"
#include "MainWindowSessionMain.h"
#include "MeasureWindow.h"
#include "MarkingTranslator.h"
#include "MessageBoxAnswers.h"
#include "OtherWidget.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "WinIndepIntegSetting.h"
#include "WinInteg.h"
#include "ui_MainWindow.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QtTest>

#include <functional>

namespace {

// The statuses are int rather than the enum type so that they fit the QList<int> columns of the
// data tables. Comparisons with getIntegStatus() cast them back to unsigned.
constexpr int WaitMs = IntegSession::WaitMs;
constexpr int Reset = GcfgDataInteg::StatusReset;
constexpr int Start = GcfgDataInteg::StatusStart;
constexpr int Hold = GcfgDataInteg::StatusHold;
constexpr int TimeUp = GcfgDataInteg::StatusTimeUp;
constexpr int Ready = GcfgDataInteg::StatusReady;

GcfgDataInteg *integ()
{
    return GcfgDataInteg::instance();
}

// The statuses as the model keeps them, whatever the current scope: the
// common one, then E1 to E8.
void storeStatuses(int common, const QList<int> &elements)
{
    // The values go straight into the settings, so a status set here moves no button or text. A
    // case that needs the matching look calls onIntegStatusChanged() afterwards.
    SettingsAccess::setValue(SettingsKeys::GuiIntegIntegStatus, common);
    // An element missing from the list is written as Reset. storeStatuses(Hold, {}) therefore
    // holds the common status and resets E1 to E8, leaving nothing over from an earlier case.
    for (int e = 0; e < GcfgDataInteg::ElementCount; ++e)
        SettingsAccess::setValue(QString(SettingsKeys::GuiIntegIntegStatusElementFormat).arg(e),
                                 elements.value(e, Reset));
}

// Reads the first count statuses through the model's own getter, with e counted from 0, so that
// elementStatuses(2) gives E1 and E2. Where a case checks the common status of normal integration,
// it asks for element 0 alone.
QList<int> elementStatuses(int count)
{
    QList<int> statuses;
    for (int e = 0; e < count; ++e)
        statuses << int(integ()->getIntegStatus(e));
    return statuses;
}

} // namespace

// What a case does before its clicks (the model's mode, schedule and so on).
using Prepare = std::function<void()>;
// QTest keeps the cells of a data table in QVariants, so the function type has to be declared as a
// metatype before addColumn() and QFETCH can carry it.
Q_DECLARE_METATYPE(Prepare)

class IntegControlsTest : public QObject
{
    Q_OBJECT

public:
    explicit IntegControlsTest(QUdpSocket *launcher)
        : m_integ(launcher)
    {
    }

private slots:
    // Runs once before the first case. The connection made here is shared by the cases; only
    // reconnectionStartsFromReset() replaces it, and it connects again with the default settings
    // file when done.
    void initTestCase()
    {
        QVERIFY(m_integ.start([](SessionSetup &setup) {
            // Elements count from 0 here, so 0 to 3 are E1 to E4.
            setup.elements = {0, 1, 2, 3};
            setup.fittedElements = {0, 1, 2, 3};
            setup.groups.clear();
            // These cases check the program's own transitions; the
            // instrument's reports come by hand where a case wants them.
            setup.integrationReports = false;
        }));
        // The window and its form can be asked for only now: had the start failed, QVERIFY would
        // already have left the method.
        m_window = m_integ.window();
        m_ui = m_window->form();
        // One bit per element, E1 in bit 0: four fitted elements give binary 1111, which is 0x0F.
        // The rows with absent elements depend on this mask.
        QCOMPARE(GPowerAnalyzer::instance()->elementMask(), quint32(0x0F));
    }

    void cleanupTestCase()
    {
        // The pointer is dropped before stop() ends the session it came from.
        m_window = nullptr;
        QVERIFY2(m_integ.stop(), "the link's transfer thread did not end");
    }

    // Every case starts from idle normal integration in mode Normal, E1
    // selected and shown, the controls as a reset leaves them.
    void init()
    {
        // A warning still shown by an earlier case must not be taken for one of the coming case.
        MessageBoxInfo::instance()->hide();
        // One row of resetClearsTheIntegratedValues() leaves the display held, so the state is put
        // back here.
        SettingsAccess::setValue(SettingsKeys::SysHoldState, false);
        SettingsAccess::setValue(SettingsKeys::SysUpdateRate, 500);
        // Both scopes keep their own mode.
        integ()->setIntegIndep(1);
        // The mode is stored for the scope that is current, hence the switch of scope before each
        // of the two stores. The second leaves normal integration selected.
        integ()->storeIntegMode(GcfgDataInteg::ModeNormal);
        integ()->setIntegIndep(0);
        integ()->storeIntegMode(GcfgDataInteg::ModeNormal);
        // The selection is a bit mask and the shown element an index: 1 selects E1 by bit 0, and 0
        // in the next line shows E1.
        integ()->setElementSelect(1);
        integ()->setElementState(0);
        integ()->setIntegrating(false);
        storeStatuses(Reset, {});
        // The settings are enabled once in each scope, as a start locks those of the mode in use.
        // Normal comes last because the cases expect to begin there.
        for (int independent : {1, 0}) {
            integ()->setIntegIndep(independent);
            winInteg()->setIntegSettingEnabled(true);
        }
        // Called directly, this applies the reset look to the buttons and texts without sending a
        // command. It comes after the stores above so that the look is built on the cleaned model.
        winInteg()->onIntegStatusChanged(GcfgDataInteg::StatusReset);
        // click() on a disabled button does nothing, so a case beginning with a locked start
        // button would fail far from the cause.
        QVERIFY(m_ui->btn_IntgStart->isEnabled());
    }

    // Each row sets up the model, names the clicks and gives the complete result: the bytes sent,
    // the statuses, the buttons and the texts. An empty "sent" marks a start that has to be
    // refused with a warning.
    void clicksDriveIntegration_data()
    {
        QTest::addColumn<bool>("independent");
        // Bit mask of the selected elements, E1 in bit 0: 0x3 is E1 and E2, 0x7 is E1 to E3, and
        // 0x30 is E5 and E6, which are not fitted.
        QTest::addColumn<int>("selection");
        // Statuses stored before the clicks, from E1 on. The first one also becomes the common
        // status, and an empty list means Reset throughout.
        QTest::addColumn<QList<int>>("statuses");
        // The status whose look is applied before the clicks. It decides which buttons can be
        // clicked at all: the row that clicks reset first needs the Hold look.
        QTest::addColumn<int>("look");
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QByteArray>("sent");
        // Expected statuses from E1 on. In independent integration the length of the list decides
        // how many elements are compared; in normal integration it holds the common status alone.
        QTest::addColumn<QList<int>>("after");
        // Start checked, start enabled, reset enabled, switch enabled.
        QTest::addColumn<QList<bool>>("buttons");
        QTest::addColumn<QStringList>("texts"); // caption, status word, element
        // IEC and FFT buttons open, flicker and LVRT buttons open.
        QTest::addColumn<QList<bool>>("windows");

        const Prepare nothing = [] {};
        // A running integration can only be held: reset stays locked until then, and the switch
        // until a reset.
        const QList<bool> running{true, true, false, false};
        const QList<bool> held{false, true, true, false};
        const QList<bool> idle{false, true, false, true};
        const QList<bool> busy{false, false};
        const QList<bool> free{true, true};
        const QStringList start{"start"};

        // Normal integration names no elements, so the command ends in a bare space. The
        // comparison is byte for byte and the space counts.
        QTest::newRow("normal start") << false << 1 << QList<int>{} << Reset << nothing << start
                                      << QByteArray("INTEGrate:STARt ") << QList<int>{Start} << running
                                      << QStringList{"Hold", "Start", ""} << busy;
        // The same button starts and holds. Its caption names what the next click will do, while
        // the status word names the present state, so the two words are swapped between running
        // and held.
        QTest::newRow("normal hold") << false << 1 << QList<int>{} << Reset << nothing
                                     << QStringList{"start", "start"}
                                     << QByteArray("INTEGrate:STARt INTEGRATE:STOP;") << QList<int>{Hold} << held
                                     << QStringList{"Start", "Hold", ""} << busy;
        // Continuing has no command of its own: the third click sends the start command again.
        QTest::newRow("normal continue")
            << false << 1 << QList<int>{} << Reset << nothing << QStringList{"start", "start", "start"}
            << QByteArray("INTEGrate:STARt INTEGRATE:STOP;INTEGrate:STARt ") << QList<int>{Start} << running
            << QStringList{"Hold", "Start", ""} << busy;
        QTest::newRow("normal reset after hold")
            << false << 1 << QList<int>{} << Reset << nothing << QStringList{"start", "start", "reset"}
            << QByteArray("INTEGrate:STARt INTEGRATE:STOP;INTEGRATE:RESet;") << QList<int>{Reset} << idle
            << QStringList{"Start", "Ready", ""} << free;
        // With the start 3600 s ahead the command still goes out at once and the buttons look as
        // in a run, but the status is Ready instead of Start. The end is a fixed date because its
        // text is compared later; it has to lie after the start to pass the schedule check.
        QTest::newRow("R-Normal an hour ahead: ready") << false << 1 << QList<int>{} << Reset << Prepare([] {
            const QDateTime now = GPowerAnalyzer::instance()->dataDateTime();
            integ()->storeIntegMode(GcfgDataInteg::ModeRealTimeNormal);
            integ()->storeRealTimeStart(now.addSecs(3600), 0);
            integ()->storeRealTimeEnd(QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5)), 0);
        }) << start << QByteArray("INTEGrate:STARt ") << QList<int>{Ready} << running
            << QStringList{"Hold", "Ready", ""} << busy;
        // The command lists the selected elements counted from 1, so mask 0x3 becomes "1, 2". E3
        // and E4 are not selected and stay at Reset.
        QTest::newRow("independent E1 and E2")
            << true << 0x3 << QList<int>{Reset, Reset, Reset, Reset} << Reset << nothing << start
            << QByteArray("INTEGrate:STARt 1, 2;") << QList<int>{Start, Start, Reset, Reset} << running
            << QStringList{"Hold", "Start", "E1"} << busy;
        // The command names all three selected elements, but only the held E3 changes its status
        // at once. The word stays "Ready" because it belongs to the shown E1. The run is marked as
        // integrating by hand, since its statuses were stored rather than reached by clicks.
        QTest::newRow("E1-E3 with E3 held continues E3")
            << true << 0x7 << QList<int>{Reset, Reset, Hold, Reset} << Hold
            << Prepare([] { integ()->setIntegrating(true); }) << start
            << QByteArray("INTEGrate:STARt 1, 2, 3;") << QList<int>{Reset, Reset, Start, Reset} << running
            << QStringList{"Hold", "Ready", "E1"} << busy;
        // Shown element 1 is E2, so both the status word and the element label follow E2 and not
        // the first element.
        QTest::newRow("E2 shown") << true << 0x2 << QList<int>{Reset, Reset} << Reset
                                  << Prepare([] { integ()->setElementState(1); }) << start
                                  << QByteArray("INTEGrate:STARt 2;") << QList<int>{Reset, Start} << running
                                  << QStringList{"Hold", "Start", "E2"} << busy;
        // Only E1 is selected, yet E1 to E4 go to Reset. The fifth entry is E5, which is not
        // fitted: it keeps its Start, which shows that the reset follows the fitted elements and
        // not all eight.
        QTest::newRow("reset resets every fitted element")
            << true << 0x1 << QList<int>{Hold, Start, Hold, TimeUp, Start} << Hold
            << Prepare([] { integ()->setIntegrating(true); }) << QStringList{"reset"}
            << QByteArray("INTEGRATE:RESet;") << QList<int>{Reset, Reset, Reset, Reset, Start} << idle
            << QStringList{"Start", "Ready", "E1"} << free;
        // The switch changes the scope without starting anything. The element label, empty in
        // normal integration, now names the shown element.
        QTest::newRow("switch to independent")
            << false << 1 << QList<int>{} << Reset << nothing << QStringList{"switch"}
            << QByteArray("INTEGrate:INDependent 1 \n") << QList<int>{Reset} << QList<bool>{false, true, false, true}
            << QStringList{"Start", "Ready", "E1"} << free;
        QTest::newRow("switch to normal") << true << 1 << QList<int>{} << Reset << nothing << QStringList{"switch"}
                                          << QByteArray("INTEGrate:INDependent 0 \n") << QList<int>{Reset}
                                          << QList<bool>{false, true, false, true}
                                          << QStringList{"Start", "Ready", ""} << free;
        // Independent integration with an empty mask has nothing to start, so no byte may leave
        // and the controls have to stay idle.
        QTest::newRow("no element selected: refused") << true << 0 << QList<int>{} << Reset << nothing << start
                                                      << QByteArray() << QList<int>{Reset, Reset} << idle
                                                      << QStringList{"Start", "Ready", "E1"} << free;
        // The mask is not empty here, but bits 4 and 5 are E5 and E6, outside the fitted 0x0F. The
        // outcome has to match that of an empty selection.
        QTest::newRow("absent elements only: refused") << true << 0x30 << QList<int>{} << Reset << nothing << start
                                                       << QByteArray() << QList<int>{Reset, Reset} << idle
                                                       << QStringList{"Start", "Ready", "E1"} << free;
    }

    void clicksDriveIntegration()
    {
        QFETCH(bool, independent);
        QFETCH(int, selection);
        QFETCH(QList<int>, statuses);
        QFETCH(int, look);
        QFETCH(Prepare, prepare);
        QFETCH(QStringList, clicks);
        QFETCH(QByteArray, sent);
        QFETCH(QList<int>, after);
        QFETCH(QList<bool>, buttons);
        QFETCH(QStringList, texts);
        QFETCH(QList<bool>, windows);

        // The scope is set first, since what prepare() stores later is meant for the scope of the
        // row.
        integ()->setIntegIndep(independent ? 1 : 0);
        integ()->setElementSelect(selection);
        storeStatuses(statuses.value(0, Reset), statuses);
        // Checked stands for normal integration. setChecked() emits no clicked(), so the user's
        // clicks are those from the row alone.
        m_ui->btn_IndepIntegSwitch->setChecked(!independent);
        // Runs before the look is applied, so that the look already sees the mode, the shown
        // element and the integrating flag set here.
        prepare();
        winInteg()->onIntegStatusChanged(GcfgDataInteg::IntegStatus(look));
        const bool refused = sent.isEmpty();
        // Has to exist before the clicks, as a refused start brings up a warning that someone must
        // answer.
        MessageBoxAnswers answers(MessageBoxAnswers::Ok);

        // Drops what the setup may have sent, leaving only the commands of the clicks to compare.
        QVERIFY(m_integ.clearLog());
        for (const QString &click : clicks)
            button(click)->click();
        QCOMPARE(m_integ.sentSinceClear(), sent);

        QCOMPARE(independent ? elementStatuses(after.size()) : QList<int>{int(integ()->getIntegStatus(0))}, after);
        // Same order as the "buttons" column: start checked, start enabled, reset enabled, switch
        // enabled.
        const QList<bool> shown{m_ui->btn_IntgStart->isChecked(), m_ui->btn_IntgStart->isEnabled(),
                                m_ui->btn_IntgReset->isEnabled(), m_ui->btn_IndepIntegSwitch->isEnabled()};
        QCOMPARE(shown, buttons);
        QCOMPARE(m_ui->lab_integStartStopInfo->text(), texts.at(0));
        QCOMPARE(m_ui->labIntegStatus->text(), texts.at(1));
        QCOMPARE(m_ui->label_integElement->text(), texts.at(2));
        QCOMPARE(m_ui->btn_IndepIntegSwitch->isChecked(), integ()->isIntegIndep() == 0);
        // Each entry joins two buttons with "and", so one locked button is enough for false. The
        // two comparisons of the pairs below make sure that the other is locked too.
        const QList<bool> windowButtons{m_ui->btn_IEC->isEnabled() && m_ui->btn_FFTUI->isEnabled(),
                                        m_ui->btn_FlickerUI->isEnabled() && lvrtButton()->isEnabled()};
        QCOMPARE(windowButtons, windows);
        QCOMPARE(m_ui->btn_IEC->isEnabled(), m_ui->btn_FFTUI->isEnabled());
        QCOMPARE(m_ui->btn_FlickerUI->isEnabled(), lvrtButton()->isEnabled());
        // The end date shows in the real-time modes only.
        if (integ()->getIntegMode() == GcfgDataInteg::ModeRealTimeNormal)
            QCOMPARE(m_ui->labIntegEndDate->text(), QStringLiteral("2030/01/02 03:04:05"));
        else
            QCOMPARE(m_ui->labIntegEndDate->text(), QString());

        if (refused) {
            // The answer may come only once the event loop runs, hence the wait. Accepted rows
            // check for zero answers instead.
            QTRY_COMPARE_WITH_TIMEOUT(answers.answered(), 1, WaitMs);
            QCOMPARE(answers.title(), QStringLiteral("Warning"));
            QCOMPARE(answers.text(), QStringLiteral("No element is selected."));
            QVERIFY(!integ()->isIntegrating());
        } else {
            QCOMPARE(answers.answered(), 0);
        }
    }

    // A start locks the settings of the current mode, a reset opens them;
    // hold and continue leave them.
    void startLocksTheSettingsOfTheMode()
    {
        // The hour field is found by its object name and stands for the timer settings of the
        // page. isEnabled() also turns false when a parent is disabled, so locking a surrounding
        // group counts as well.
        IntegNormalSettingWidget *page = winInteg()->normalSettingView()->page();
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("IntegTimeH"))->isEnabled());
        m_ui->btn_IntgStart->click();
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("IntegTimeH"))->isEnabled());
        // The second click holds. A hold does not end the integration, which is why the flag is
        // still set below.
        m_ui->btn_IntgStart->click();
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("IntegTimeH"))->isEnabled());
        QVERIFY(integ()->isIntegrating());
        m_ui->btn_IntgReset->click();
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("IntegTimeH"))->isEnabled());
        QVERIFY(!integ()->isIntegrating());
    }

    void resetClearsTheIntegratedValues_data()
    {
        QTest::addColumn<bool>("displayHeld");
        QTest::newRow("running display") << false;
        QTest::newRow("held display") << true;
    }

    // The analyzer's integrated values go at once; the shown windows are
    // redrawn unless the display is held.
    void resetClearsTheIntegratedValues()
    {
        QFETCH(bool, displayHeld);
        GsysElementNormal *element = GPowerAnalyzer::instance()->elementObject(1);
        // The instrument integrates once started.
        m_ui->btn_IntgStart->click();
        // The values come with the instrument's data, so the case waits until integration time has
        // arrived.
        QTRY_VERIFY_WITH_TIMEOUT(element->data.basic.integrationTimeMs != 0, WaitMs);
        // A value that was zero already would make the check after the reset meaningless.
        QVERIFY(element->data.basic.wp != 0.0f);
        // A plain measured value, kept to show that the reset clears the integrated values only.
        const float urms = element->data.basic.urms;
        SettingsAccess::setValue(SettingsKeys::SysHoldState, displayHeld);
        // The held state is set by hand because reset is locked while integration runs. No hold
        // command goes to the instrument for it.
        storeStatuses(Hold, {});
        winInteg()->onIntegStatusChanged(GcfgDataInteg::StatusHold);
        // Created after the held look was applied, so that it counts the redraws of the reset
        // alone.
        QSignalSpy redraws(integ(), &GcfgDataInteg::sigNumericUpdate);

        m_ui->btn_IntgReset->click();
        // Checked without a wait: the handler of the click has to clear the values itself and not
        // leave it to later data.
        QCOMPARE(element->data.basic.integrationTimeMs, qint64(0));
        QCOMPARE(element->data.basic.wp, 0.0f);
        QCOMPARE(element->data.basic.qMinus, 0.0f);
        QCOMPARE(element->data.basic.urms, urms);
        QCOMPARE(redraws.count(), displayHeld ? 0 : 1);
    }

    // Each row breaks at least one rule of the schedule. Where two are broken, the expected
    // message also fixes which check comes first.
    void scheduleIsCheckedBeforeAStart_data()
    {
        QTest::addColumn<bool>("independent");
        QTest::addColumn<int>("mode");
        // Start and end of E1 and E2 in seconds from the data time, the timer in ms.
        QTest::addColumn<QList<qint64>>("schedule");
        QTest::addColumn<qint64>("timerMs");
        QTest::addColumn<int>("updateRateMs");
        QTest::addColumn<QString>("message");

        const int rNormal = GcfgDataInteg::ModeRealTimeNormal;
        const int rContinuous = GcfgDataInteg::ModeRealTimeContinuous;
        const QString timer = QStringLiteral("Control Time should be greater than Integ Time!");
        const QString order = QStringLiteral("Scheduled time setting error!");
        const QString rate = QStringLiteral("Control Time should be greater than UpdateTime!");
        // The span is 120000 - 60000 = 60000 ms, one minute, against a timer of 3600000 ms, one
        // hour.
        QTest::newRow("R-Continuous span below the timer")
            << false << rContinuous << QList<qint64>{60000, 120000} << qint64(3600000) << 500 << timer;
        QTest::newRow("R-Normal end equal to start") << false << rNormal << QList<qint64>{60000, 60000}
                                                     << qint64(1000) << 500 << order;
        // Start and end are in the right order, but the end lies a minute before the data time, so
        // the schedule is already over.
        QTest::newRow("R-Normal data time after the end") << false << rNormal << QList<qint64>{-120000, -60000}
                                                          << qint64(1000) << 500 << order;
        // A span of 0 ms breaks both the order and the timer rule (0 is below 1000). In this mode
        // the timer message wins.
        QTest::newRow("R-Continuous end equal to start: the timer first")
            << false << rContinuous << QList<qint64>{60000, 60000} << qint64(1000) << 500 << timer;
        // The span of 400 ms is shorter than one update of 500 ms. It is also below the timer of
        // 1000 ms, but R-Normal does not complain about that.
        QTest::newRow("R-Normal 400 ms at 500 ms updates") << false << rNormal << QList<qint64>{60000, 60400}
                                                           << qint64(1000) << 500 << rate;
        // The second pair belongs to E2, whose end equals its start. One failing element refuses
        // the start for both, though E1 has a minute to run.
        QTest::newRow("independent: E2 fails, E1 passes")
            << true << rNormal << QList<qint64>{60000, 120000, 60000, 60000} << qint64(1000) << 500 << order;
    }

    // A failed check shows its warning and changes and sends nothing.
    void scheduleIsCheckedBeforeAStart()
    {
        QFETCH(bool, independent);
        QFETCH(int, mode);
        QFETCH(QList<qint64>, schedule);
        QFETCH(qint64, timerMs);
        QFETCH(int, updateRateMs);
        QFETCH(QString, message);

        integ()->setIntegIndep(independent ? 1 : 0);
        integ()->setElementSelect(independent ? 0x3 : 0x1);
        storeStatuses(Reset, {});
        // Stored after the scope was chosen, as the mode is kept per scope.
        integ()->storeIntegMode(mode);
        SettingsAccess::setValue(SettingsKeys::SysUpdateRate, updateRateMs);
        // Read once, so that all starts and ends share one base and their spans are exactly those
        // of the row.
        const QDateTime now = GPowerAnalyzer::instance()->dataDateTime();
        // The list holds pairs: entry 2e is the start and entry 2e + 1 the end of element e. The
        // offsets go to addMSecs(), so 60000 lies one minute after the data time.
        for (int e = 0; e < schedule.size() / 2; ++e) {
            integ()->storeRealTimeStart(now.addMSecs(schedule.at(2 * e)), e);
            integ()->storeRealTimeEnd(now.addMSecs(schedule.at(2 * e + 1)), e);
            integ()->storeIntegTimer(timerMs, e);
        }
        MessageBoxAnswers answers(MessageBoxAnswers::Ok);
        QVERIFY(m_integ.clearLog());

        m_ui->btn_IntgStart->click();
        QTRY_COMPARE_WITH_TIMEOUT(answers.answered(), 1, WaitMs);
        QCOMPARE(answers.title(), QStringLiteral("Warning"));
        QCOMPARE(answers.text(), message);
        QCOMPARE(m_integ.sentSinceClear(), QByteArray());
        // A click toggles the checkable button before its handler runs, so a refusal has to take
        // the check mark back.
        QVERIFY(!m_ui->btn_IntgStart->isChecked());
        QVERIFY(!integ()->isIntegrating());
        QCOMPARE(elementStatuses(2), (QList<int>{Reset, Reset}));
        QCOMPARE(m_ui->lab_integStartStopInfo->text(), QStringLiteral("Start"));
    }

    // The instrument's reports change the texts and, once every selected
    // element has timed up, the buttons.
    void instrumentReportsTimeUp()
    {
        integ()->setIntegIndep(1);
        integ()->setElementSelect(0x3);
        // Index 1 shows E2, the element whose time is up first, so its report can be seen in the
        // status word.
        integ()->setElementState(1);
        m_ui->btn_IntgStart->click();
        QCOMPARE(elementStatuses(2), (QList<int>{Start, Start}));

        // E2's time is up: the shown element's word, the buttons stay.
        m_integ.sessionInstrument()->sendIntegrationStatus(2625);
        // The report travels over loopback and is handled by the event loop, hence the wait for
        // the model before the texts are compared.
        QTRY_COMPARE_WITH_TIMEOUT(integ()->getIntegStatus(1), unsigned(TimeUp), WaitMs);
        QCOMPARE(m_ui->labIntegStatus->text(), QStringLiteral("TimeUp"));
        // E1 is still integrating, so the user must still be able to hold.
        QVERIFY(m_ui->btn_IntgStart->isEnabled());
        // E1's too: all selected elements are done.
        m_integ.sessionInstrument()->sendIntegrationStatus(2615);
        // With both selected elements done there is nothing left to hold or continue. Start is
        // locked and only the reset leads on.
        QTRY_VERIFY_WITH_TIMEOUT(!m_ui->btn_IntgStart->isEnabled(), WaitMs);
        QVERIFY(m_ui->btn_IntgReset->isEnabled());
        QCOMPARE(m_ui->lab_integStartStopInfo->text(), QStringLiteral("Start"));
        m_ui->btn_IntgReset->click();
        QVERIFY(m_ui->btn_IntgStart->isEnabled());
    }

    // In a translated interface the instrument's state reports leave the
    // status word as the window writes it: one writer, no second spelling.
    void stateReportsKeepTheWindowsWord()
    {
        // Each translator marks the words of one context, as "<Hold>" in
        // languageSwitchKeepsTheRunningCaption() shows. With both installed, a status word
        // translated by the model or by the window would stand out.
        MarkingTranslator modelWords("GcfgDataInteg");
        MarkingTranslator windowWords("WinInteg");
        QCoreApplication::installTranslator(&modelWords);
        QCoreApplication::installTranslator(&windowWords);
        integ()->setIntegIndep(1);
        integ()->setElementSelect(0x3);
        integ()->setElementState(0);
        m_ui->btn_IntgStart->click();
        // Plain, although the window's context is being translated: the status word is shown as it
        // is.
        QCOMPARE(m_ui->labIntegStatus->text(), QStringLiteral("Start"));
        QStringList seen;
        QObject::connect(integ(), &GcfgDataInteg::sigShownElementStatusReported, m_ui->labIntegStatus,
                         [&seen, this] { seen << m_ui->labIntegStatus->text(); });
        m_integ.sessionInstrument()->sendIntegrationStatus(2615);
        // The list must hold exactly one entry. A second report, or a marked word standing in the
        // label at the time of the report, would fail here.
        QTRY_COMPARE_WITH_TIMEOUT(seen, QStringList{QStringLiteral("TimeUp")}, WaitMs);
        QCOMPARE(m_ui->labIntegStatus->text(), QStringLiteral("TimeUp"));
        // The translators are locals, and they are taken out before the reset so that it writes
        // its texts unmarked.
        QCoreApplication::removeTranslator(&windowWords);
        QCoreApplication::removeTranslator(&modelWords);
        m_ui->btn_IntgReset->click();
    }

    void reconnectionStartsFromReset_data()
    {
        QTest::addColumn<bool>("independent");
        QTest::addColumn<int>("selection");
        QTest::addColumn<QList<int>>("stored");

        QTest::newRow("normal, model at time up") << false << 1 << QList<int>{TimeUp};
        QTest::newRow("independent E1 held, E2 integrating") << true << 0x3 << QList<int>{Hold, Start};
        // 0xFF00 has only bits 8 to 15 set and E8 is bit 7, so none of E1 to E8 is selected. The
        // stored statuses are expected to stay, while the controls still start from reset.
        QTest::newRow("selection beyond E8") << true << 0xFF00 << QList<int>{Start, Start};
    }

    // The instrument's frames carry no integration state, so whatever the
    // model kept, a new connection starts from reset with the start button
    // free; the instrument's next report moves it on.
    void reconnectionStartsFromReset()
    {
        QFETCH(bool, independent);
        QFETCH(int, selection);
        QFETCH(QList<int>, stored);

        // The model takes its settings from the instrument's settings file on connecting.
        QByteArray settings = "Integ\\IntegIndep=" + QByteArray::number(independent ? 1 : 0)
                              + "\nInteg\\ElementSelect=" + QByteArray::number(selection)
                              + "\nInteg\\IntegStatus=" + QByteArray::number(stored.value(0)) + "\n";
        // The keys count the elements from 0, so IntegStatusElement0 is E1. Elements beyond the
        // list get no line of their own.
        for (int e = 0; e < stored.size(); ++e)
            settings += "Integ\\IntegStatusElement" + QByteArray::number(e) + "=" + QByteArray::number(stored.at(e))
                        + "\n";
        // The lines are appended to the default settings file of a fresh SessionSetup, so the rest
        // of the settings stays as in the other cases.
        QVERIFY(m_integ.reconnect(
            [&](SessionSetup &setup) { setup.settingsFile = SessionSetup().settingsFile + settings; }));

        const int taken = independent ? stored.size() : 1;
        QList<int> reset;
        for (int e = 0; e < taken; ++e)
            reset << Reset;
        // The new connection resets the selected elements. In the row whose mask is above 0xFF
        // there are none, so the stored statuses are expected back unchanged.
        QCOMPARE(independent ? elementStatuses(taken) : QList<int>{int(integ()->getIntegStatus(0))},
                 independent && selection > 0xFF ? QList<int>(stored) : reset);
        QVERIFY(!integ()->isIntegrating());
        const QList<bool> shown{m_ui->btn_IntgStart->isEnabled(), m_ui->btn_IntgReset->isEnabled(),
                                m_ui->btn_IndepIntegSwitch->isEnabled()};
        QCOMPARE(shown, (QList<bool>{true, false, true}));
        QCOMPARE(m_ui->lab_integStartStopInfo->text(), QStringLiteral("Start"));
        QCOMPARE(m_ui->btn_IndepIntegSwitch->isChecked(), !independent);
        if (!independent) {
            // This report starts the common integration without a click, and the caption has to
            // follow it to "Hold".
            m_integ.sessionInstrument()->sendIntegrationStatus(2601);
            QTRY_COMPARE_WITH_TIMEOUT(integ()->getIntegStatus(0), unsigned(Start), WaitMs);
            QCOMPARE(m_ui->lab_integStartStopInfo->text(), QStringLiteral("Hold"));
        }

        // The instrument idle again for the next case.
        QVERIFY(m_integ.reconnect([](SessionSetup &setup) { setup.settingsFile = SessionSetup().settingsFile; }));
    }

    // A store run that integration controls keeps the switch disabled, also
    // through a reset of integration.
    void storeRunKeepsTheSwitchDisabled()
    {
        // The store mode is set before the run is started, as it is this mode that ties the run to
        // integration.
        SettingsAccess::setValue(SettingsKeys::GuiFileStoreMode, int(GcfgStoreSetting::IntegrationSynchronous));
        GcfgStoreSetting *store = GcfgStoreSetting::instance();
        store->setState(GcfgStoreSetting::Started);
        QVERIFY(!m_ui->btn_IndepIntegSwitch->isEnabled());
        // Puts the controls into the held look, because reset can be clicked only there.
        storeStatuses(Hold, {});
        winInteg()->onIntegStatusChanged(GcfgDataInteg::StatusHold);
        m_ui->btn_IntgReset->click();
        QVERIFY(!m_ui->btn_IndepIntegSwitch->isEnabled());
        // The reset opens the FFT button as well when no store run is active, so this shows that
        // the run locks more than the switch.
        QVERIFY(!m_ui->btn_FFTUI->isEnabled());

        store->setState(GcfgStoreSetting::Reset);
        QVERIFY(m_ui->btn_IndepIntegSwitch->isEnabled());
        // init() does not touch the store mode. Without this line the following cases would run
        // with a synchronous store.
        SettingsAccess::setValue(SettingsKeys::GuiFileStoreMode, int(GcfgStoreSetting::Manual));
    }

    // The modules' own rules leave the switch and the flicker and LVRT
    // buttons locked while integration runs; a reset opens them.
    void moduleRulesLeaveARunningIntegrationLocked()
    {
        m_ui->btn_IntgStart->click();
        QVERIFY(integ()->isIntegrating());
        // Both rules are called directly, as if their own states had just changed. Each works on
        // buttons that integration has locked and must not open them.
        m_window->onCycleStatueChanged();
        m_window->onIECMeasureStateChanged();
        QVERIFY(!m_ui->btn_IndepIntegSwitch->isEnabled());
        QVERIFY(!m_ui->btn_FlickerUI->isEnabled());
        QVERIFY(!lvrtButton()->isEnabled());

        // The cycle rule took the start button too; the held look offers the reset.
        storeStatuses(Hold, {});
        winInteg()->onIntegStatusChanged(GcfgDataInteg::StatusHold);
        m_ui->btn_IntgReset->click();
        QVERIFY(m_ui->btn_IndepIntegSwitch->isEnabled());
        QVERIFY(m_ui->btn_FlickerUI->isEnabled());
        QVERIFY(lvrtButton()->isEnabled());
    }

    // While the FFT display is shown a reset leaves the start button disabled.
    void exclusiveDisplayKeepsStartDisabled()
    {
        // The page is changed on the real window, as the reset has to take the shown page into
        // account when it frees the start button.
        m_window->showStackedWidget(MW_FFT);
        QCOMPARE(m_window->getCurrentWindowIndex(), int(MW_FFT));
        storeStatuses(Hold, {});
        winInteg()->onIntegStatusChanged(GcfgDataInteg::StatusHold);
        m_ui->btn_IntgReset->click();
        QVERIFY(!m_ui->btn_IntgStart->isEnabled());
        QVERIFY(!m_ui->btn_IntgStart->isChecked());

        // init() does not change the page, so the case has to return to the normal one itself.
        // Otherwise the next init() would find the start button disabled.
        m_window->showStackedWidget(MainWindow::MultiWindowsPageIndex);
        QCOMPARE(m_window->getCurrentWindowIndex(), MainWindow::MultiWindowsPageIndex);
        // The first reset left its own button locked, so the held look is applied again before the
        // second click.
        winInteg()->onIntegStatusChanged(GcfgDataInteg::StatusHold);
        m_ui->btn_IntgReset->click();
        QVERIFY(m_ui->btn_IntgStart->isEnabled());
    }

    // The launcher's four commands arrive as clicks; a disabled button ignores its command.
    void launcherCommandsReachTheHandlers()
    {
        QVERIFY(m_integ.clearLog());
        sendLauncherCommand("integStart");
        // The command arrives as a datagram and is handled by the event loop, so the effect has to
        // be waited for.
        QTRY_COMPARE_WITH_TIMEOUT(integ()->getIntegStatus(0), unsigned(Start), WaitMs);
        // Reset is disabled while integrating: its command does nothing, the
        // settings command after it shows the normal page.
        sendLauncherCommand("integStop");
        // Sent after integStop as a marker: once the page is visible, the earlier command has been
        // handled too, and the status below shows that it had no effect.
        sendLauncherCommand("integSet");
        IntegNormalSettingWidget *page = winInteg()->normalSettingView()->page();
        QTRY_VERIFY_WITH_TIMEOUT(page->isVisible(), WaitMs);
        page->close();
        QCOMPARE(integ()->getIntegStatus(0), unsigned(Start));
        QCOMPARE(m_integ.sentSinceClear(), QByteArray("INTEGrate:STARt "));

        QVERIFY(m_integ.clearLog());
        // The command clicks the same button as before, so during a run it means hold.
        sendLauncherCommand("integStart");
        QTRY_COMPARE_WITH_TIMEOUT(integ()->getIntegStatus(0), unsigned(Hold), WaitMs);
        // From the held state reset is enabled, and the command that was ignored above now works.
        sendLauncherCommand("integStop");
        QTRY_COMPARE_WITH_TIMEOUT(integ()->getIntegStatus(0), unsigned(Reset), WaitMs);
        sendLauncherCommand("indepIntegSwitch");
        QTRY_COMPARE_WITH_TIMEOUT(integ()->isIntegIndep(), 1, WaitMs);
        // The log was cleared before the second integStart, so it holds the hold, the reset and
        // the switch in the order of the commands.
        QCOMPARE(m_integ.sentSinceClear(),
                 QByteArray("INTEGRATE:STOP;INTEGRATE:RESet;INTEGrate:INDependent 1 \n"));
    }

    // The independent panel opens centred on the main window, shifted by (65, 75).
    void independentPanelOpensBesideTheCentre()
    {
        integ()->setIntegIndep(1);
        const QRect kept = m_window->geometry();
        // A minimum size would override a smaller geometry, so it is lifted to get exactly 1920 by
        // 1080.
        m_window->setMinimumSize(0, 0);
        m_window->setGeometry(0, 0, 1920, 1080);
        QCOMPARE(m_window->windowGeometry(), QRect(0, 0, 1920, 1080));
        WinIndepIntegSetting *panel = winInteg()->indepSettingPanel();
        // The expected position below is worked out from this size and has to change with it.
        QCOMPARE(panel->size(), QSize(1150, 650));
        m_ui->btn_IntgSetting->click();
        QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), WaitMs);
        // Centred, x is (1920 - 1150) / 2 = 385 and y is (1080 - 650) / 2 = 215. Adding the shift
        // of (65, 75) gives (450, 290).
        QCOMPARE(panel->pos(), QPoint(450, 290));
        // A disconnection closes it.
        winInteg()->closeIndepSetting();
        QVERIFY(!panel->isVisible());
        // Gives the window its former place and size back for the cases that follow.
        m_window->setGeometry(kept);
    }

    // What the user sees after a normal start: "Hold" under the start button
    // and the status "Start", drawn as the label's own font draws the word.
    void grabbedWindowShowsTheRunningIntegration()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_ui->btn_IntgStart->click();
        QCOMPARE(m_ui->lab_integStartStopInfo->text(), QStringLiteral("Hold"));
        QLabel *status = m_ui->labIntegStatus;
        QCOMPARE(status->text(), QStringLiteral("Start"));

        // The label's rectangle in window coordinates. The window is grabbed instead of the label
        // so that the background behind the word is in the picture.
        const QRect place(status->mapTo(m_window, QPoint(0, 0)), status->size());
        const QImage shown = m_window->grab(place).toImage().convertToFormat(QImage::Format_ARGB32);
        // With the text cleared the same grab gives the bare background, on which the expected
        // word is then painted. Both images use one format so that they can be compared pixel by
        // pixel.
        status->clear();
        QImage painted = m_window->grab(place).toImage().convertToFormat(QImage::Format_ARGB32);
        status->setText(QStringLiteral("Start"));
        // If the two were equal, the word would not be visible at all and the comparison at the
        // end would prove nothing.
        QVERIFY(shown != painted);
        {
            // The block ends the painter before the image is compared. Its origin is the label's
            // top left corner, as the grab was cut to the label, so contentsRect() fits without a
            // shift.
            QPainter painter(&painted);
            painter.setFont(status->font());
            painter.setPen(status->palette().color(status->foregroundRole()));
            painter.drawText(status->contentsRect(), int(status->alignment()), QStringLiteral("Start"));
        }
        QCOMPARE(shown, painted);
        m_window->hide();
    }

    // A language switch while integration runs keeps "Hold" under the start
    // button, in the new language, and the status "Start", though the main
    // window's form says "Start" and has no status.
    void languageSwitchKeepsTheRunningCaption()
    {
        m_ui->btn_IntgStart->click();
        QCOMPARE(m_ui->lab_integStartStopInfo->text(), QStringLiteral("Hold"));
        {
            // Only the context of the integration window is translated, so the marked caption
            // proves that this window wrote it and not the main window's form.
            MarkingTranslator words("WinInteg");
            QCoreApplication::installTranslator(&words);
            announceLanguageChange();
            QCOMPARE(m_ui->lab_integStartStopInfo->text(), QStringLiteral("<Hold>"));
            // Removed before the block destroys the translator. The second announcement then has
            // to bring the plain word back.
            QCoreApplication::removeTranslator(&words);
        }
        announceLanguageChange();
        QCOMPARE(m_ui->lab_integStartStopInfo->text(), QStringLiteral("Hold"));
    }

private:
    // What the application tells its windows when a translator comes or goes.
    void announceLanguageChange()
    {
        QEvent change(QEvent::LanguageChange);
        // sendEvent() delivers at once, so the texts can be compared directly afterwards.
        QCoreApplication::sendEvent(m_window, &change);
        // A failure here is recorded, but QCOMPARE leaves only this helper and the calling case
        // goes on.
        QCOMPARE(m_ui->labIntegStatus->text(), QStringLiteral("Start"));
    }

    WinInteg *winInteg() const { return m_window->getWinInteg(); }

    // The LVRT button is not part of the main window's form but of a widget held by the
    // application, so it is fetched from there.
    QAbstractButton *lvrtButton() const { return Application::instance()->otherWidget()->getUI()->lvrtButton; }

    // Turns the click names of the data table into buttons. A name other than "reset" or "switch"
    // gives the start button, so a misspelt name in a row would click start.
    QAbstractButton *button(const QString &click) const
    {
        if (click == QLatin1String("reset"))
            return m_ui->btn_IntgReset;
        if (click == QLatin1String("switch"))
            return m_ui->btn_IndepIntegSwitch;
        return m_ui->btn_IntgStart;
    }

    // Sends one JSON object such as {"command":"integStart"} to the main window's launcher port on
    // the local host. It does not wait for the effect; the cases do that.
    void sendLauncherCommand(const char *name)
    {
        const QByteArray datagram =
            QJsonDocument(QJsonObject{{QStringLiteral("command"), QLatin1String(name)}}).toJson(QJsonDocument::Compact);
        // writeDatagram() returns the number of bytes sent, or -1 on failure, so a datagram that
        // did not go out is reported here and not as a later timeout.
        QCOMPARE(m_integ.launcher()->writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost),
                                                    m_window->launcherPort()),
                 qint64(datagram.size()));
    }

    IntegSession m_integ;
    // Both pointers come from the session's window and are set in initTestCase(); they are not
    // deleted here.
    MainWindow *m_window = nullptr;
    Ui_MainWindow *m_ui = nullptr;
};

int main(int argc, char *argv[])
{
    return runMainWindowSessionTest<IntegControlsTest>(argc, argv);
}

#include "tst_integcontrols.moc"
