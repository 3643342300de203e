// The IEC harmonic window in the main window, its session against the
// simulated instrument over loopback: the measure bar starts, times and stops
// the instrument's IEC measurement and the IEC file, follows the run and the
// hold state, and takes the measure time from its three edits.
#include <QtTest>

#include "FileSaveManager.h"
#include "FrozenFrameSession.h"
#include "GcfgDataIecHarmonic.h"
#include "IBaseFileSave.h"
#include "IecCommands.h"
#include "InstrumentCommandLog.h"
#include "LineEdits.h"
#include "MainWindow.h"
#include "MainWindowSessionMain.h"
#include "MeasureWindow.h"
#include "MeasureWindows.h"
#include "MessageBoxAnswers.h"
#include "Settings.h"
#include "SettingsKeys.h"
#include "T830Object.h"
#include "DeviceSessions.h"
#include "WinIECHarmonic.h"
#include "WinIECHarmonic_GraphViewNone.h"
#include "WinIECHarmonic_GraphViewStandard.h"
#include "WinIECHarmonic_ListViewNone.h"
#include "WinIECHarmonic_ListViewStandard.h"
#include "WinIECHarmonic_StateView.h"
#include "WinIECSetting.h"
#include "IecListDelegates.h"
#include "IecTableView.h"

#include <QHBoxLayout>
#include <QContextMenuEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegExpValidator>

namespace {

using Iec = GcfgDataIecHarmonic;
using FrozenFrame::WaitMs;

// A command as the instrument logs it.
QString command(QLatin1String text, const QString &argument = QString())
{
    // A null argument leaves the text as it is, so any place marker in it stays; an argument such
    // as "0" replaces the marker. trimmed() drops blanks and line ends at both sides, so the
    // result can be compared with a log entry that has none.
    return (argument.isNull() ? QString(text) : QString(text).arg(argument)).trimmed();
}

// The IEC run's own commands among what the instrument received.
QStringList iecRunCommands(const QStringList &commands)
{
    // The pattern is anchored at the start and accepts two heads, the IEC display mode and the IEC
    // measure commands. Other traffic drops out, so a check does not depend on what else the
    // window sends. filter() keeps the order, so a comparison also covers which command came
    // first.
    return commands.filter(QRegularExpression(QStringLiteral("^:DISPlay:(MODE:IEC|IECHarmonic:MEASure)")));
}

// The IEC file as the file-save manager drives it: each start (false) and stop (true).
class RecordingSaver : public IBaseFileSave
{
public:
    // The flag is appended, not stored, so a doubled or missing call shows: a run started and
    // stopped once leaves {false, true}, and a refused start leaves the list empty.
    void setSaving(bool measureStopped) override { calls << measureStopped; }
    void storePacket(PACKET_DATA_S *) override {}
    void loadSaveConfig(const QString &) override {}
    QList<bool> calls;
};

} // namespace

// The cases share one session, one window and the singleton IEC module, and QtTest runs them in
// the order of declaration. State one case leaves behind is what the next one finds, so moving a
// slot can change its result.
class IecWindowTest : public QObject
{
    Q_OBJECT

public:
    explicit IecWindowTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    // QtTest recognises these four by name: the first two run once around the whole class, init
    // and cleanup run around each case and around each data row of a case.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void measureBarRowInOrder();
    // This has to stay ahead of the cases that call sendLiveValues(), because the live values stay
    // in the instrument's setup from then on and a start would no longer be refused.
    void startWithoutLiveDataIsRefused();
    void startAndStopDriveInstrumentFileAndControls();
    void measureTimeEndsTheRunInFull();
    void runOutlivesASwitchOfDisplayAndFollowsHold();
    void measureTimeEntry_data();
    void measureTimeEntry();
    void viewsArrangedByStandardAndFormat_data();
    void viewsArrangedByStandardAndFormat();
    void reReadSettingsArrangeTheViews();
    void displayShowsTheFrozenFrame();
    void rightClickOpensTheSettingsPage();

private:
    // Callers expect just the commands since the previous call. That is why several tests call it
    // once and drop the result after their preparations, before the action they judge.
    QStringList takeCommands() { return takeInstrumentCommands(m_session.instrument(), WaitMs); }
    // These four look the control up by its object name in the form on each call. They need
    // m_window, so they work only after initTestCase(), and a control renamed in the form has to
    // be renamed here too.
    QPushButton *button() const { return m_window->findChild<QPushButton *>(QStringLiteral("btnStartStop")); }
    LineEdit *edit(const char *name) const { return m_window->findChild<LineEdit *>(QLatin1String(name)); }
    QLabel *measuredTime() const { return m_window->findChild<QLabel *>(QStringLiteral("labelMeasuredTime")); }
    QProgressBar *progress() const
    {
        return m_window->findChild<QProgressBar *>(QStringLiteral("progressMeasuredTime"));
    }
    // The three edits and the progress bar, all enabled or all disabled.
    bool timeControlsEnabled(bool enabled) const
    {
        // The two arguments are not opposites: with one edit enabled and the bar disabled, both
        // timeControlsEnabled(true) and timeControlsEnabled(false) are false. A test must
        // therefore ask for the state it wants and not negate the other.
        return edit("lineeditHour")->isEnabled() == enabled && edit("lineeditMin")->isEnabled() == enabled
               && edit("lineeditSec")->isEnabled() == enabled && progress()->isEnabled() == enabled;
    }
    // The run state as the main window's configuration holds it.
    int storedMeasureState() const
    {
        // Read through the configuration and not through Iec::getMeasureState(), so the check
        // covers the stored value. A missing key reads as 0.
        return m_session.window()->configuration()->value(SettingsKeys::IecMeasureState).toInt();
    }
    bool showIecDisplay()
    {
        // The slot is invoked by its name through the meta-object. If no such slot exists
        // invokeMethod returns false and the wait is skipped, so the caller fails at once instead
        // of after WaitMs.
        return QMetaObject::invokeMethod(m_session.window(), "slotIECModular_toggled")
               && QTest::qWaitFor([this] { return m_window->isVisible(); }, WaitMs);
    }
    // The measure bar as a new show draws it from the module.
    void showMeasureTime(unsigned seconds)
    {
        // The module gets the time first, since the show event makes the bar read it. sendEvent
        // delivers the event before it returns, so the edits hold the new time on the next line,
        // and the window need not be hidden for it.
        Iec::instance()->setMeasureTime(seconds);
        QShowEvent shown;
        QCoreApplication::sendEvent(m_window, &shown);
    }
    // From then on the instrument sends the elements' live IEC values; true once the module has them.
    bool sendLiveValues()
    {
        // The current setup is read, extended and written back, so elements and other entries stay
        // as they were. Values already present are kept, which lets each test call this without
        // caring whether an earlier one did.
        SessionSetup live = m_session.sessionInstrument()->setup();
        if (live.iecLive.isEmpty()) {
            live.iecLive[0] = DataBuilders::knownIecLiveValues(0);
            live.iecLive[1] = DataBuilders::knownIecLiveValues(1);
            m_session.sessionInstrument()->setSetup(live);
        }
        // The values arrive over the link, so the module is polled while the event loop runs.
        return QTest::qWaitFor([] { return Iec::instance()->hasIECData(); }, WaitMs);
    }
    void stopIfRunning()
    {
        // The handler is called directly because the button can be disabled during a run, after
        // the window was shown again, and a click on a disabled button would leave the run going.
        if (Iec::getMeasureState() == Iec::IEC_MEASURE_START)
            m_window->onStartStopClicked();
    }

    // Each view's place: "row column rowSpan columnSpan" while shown, "hidden" otherwise.
    QStringList viewPlaces() const;
    void arrange(int standard, int format)
    {
        // Standard 0 is the arrangement without a standard and 1 the one with it; formats 0 to 3
        // are all views, graph, list and state. The two values are set one after the other, so
        // callers wait for the final arrangement instead of reading it at once.
        Iec::instance()->setIECMode(standard);
        Iec::instance()->setShowMode(unsigned(format));
    }

    // Started in initTestCase() and closed in cleanupTestCase(); the window below comes from this
    // session's main window and is not deleted here.
    FrozenFrameSession m_session;
    WinIECHarmonic *m_window = nullptr;
    // Kept beside its registration with the file-save manager so that the tests can read and clear
    // its calls.
    RecordingSaver *m_saver = nullptr;
};

void IecWindowTest::initTestCase()
{
    // Registered under the IEC window's key before the session starts, so the start and stop of a
    // run end up in the recorder's list.
    m_saver = new RecordingSaver;
    FileSaveManager::instance()->registerSaver(MW_IEC_HARMONIC, m_saver);

    // Two elements without live IEC values at first.
    SessionSetup setup;
    // The live IEC values are left empty on purpose: the refused start depends on the module
    // having none, and sendLiveValues() adds them later.
    setup.elements = {0, 1};
    QVERIFY(m_session.start(setup));
    QVERIFY(m_session.showWindow());
    m_window = m_session.window()->measureWindows()->iecHarmonic();
    QVERIFY(m_window);
    // The display must be showing before the first case, because the tests click its button and
    // judge the views by isVisible(). A failure in this function makes QtTest skip the cases.
    QVERIFY(showIecDisplay());
}

void IecWindowTest::cleanupTestCase()
{
    // The registration is taken back first, so closing the session no longer reaches the recorder
    // through the manager.
    FileSaveManager::instance()->registerSaver(MW_IEC_HARMONIC, nullptr);
    QVERIFY(m_session.close());
}

void IecWindowTest::init()
{
    // Commands and file calls left from the set-up or from the case before would otherwise be
    // counted in this one.
    takeCommands();
    m_saver->calls.clear();
}

void IecWindowTest::cleanup()
{
    // This runs after a failed case as well. A run still going would carry its commands and its
    // disabled edits into the next case, and a message box left open would lie over the window.
    stopIfRunning();
    MessageBoxInfo::instance()->hide();
}

// The bar's row as the form lays it out, left to right, with the minimum widths.
void IecWindowTest::measureBarRowInOrder()
{
    const auto *bar = m_window->findChild<QWidget *>(QStringLiteral("iecMeasureWiget"));
    QVERIFY(bar);
    QCOMPARE(bar->minimumSize(), QSize(1120, 30));
    QCOMPARE(bar->height(), 30);
    const auto *row = bar->findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout"));
    QStringList items;
    // An item without a widget is noted as "spacer". A control gives its object name and minimum
    // width, so the start button with a minimum of 70 becomes "btnStartStop 70", and one list
    // comparison covers order, names and widths.
    for (int at = 0; at < row->count(); ++at) {
        const QWidget *control = row->itemAt(at)->widget();
        items << (control ? QStringLiteral("%1 %2").arg(control->objectName()).arg(control->minimumWidth())
                          : QStringLiteral("spacer"));
    }
    QCOMPARE(items, (QStringList{"btnStartStop 70", "spacer", "labelTime 80", "lineeditHour 40", "labelHour 30",
                                 "lineeditMin 40", "labelMin 20", "lineeditSec 40", "labelSec 20", "spacer",
                                 "progressMeasuredTime 403", "labelMeasuredTime 120", "spacer"}));
    QValidator *hours = const_cast<QValidator *>(edit("lineeditHour")->validator());
    QString text = QStringLiteral("25");
    int position = 0;
    // Invalid, and not Intermediate, means that the edit refuses the second digit while it is
    // typed; the 25 hours row of measureTimeEntry() relies on this.
    QCOMPARE(hours->validate(text, position), QValidator::Invalid);
    // Pointers are compared here: minutes and seconds share one validator object, so a changed
    // range applies to both.
    QCOMPARE(edit("lineeditSec")->validator(), edit("lineeditMin")->validator());
}

void IecWindowTest::startWithoutLiveDataIsRefused()
{
    // States the precondition, so that a changed order of the cases fails here and not with a
    // misleading message further down.
    QVERIFY(!Iec::instance()->hasIECData());
    // Set up before the click, so it is ready to press Ok when the box appears. The count is
    // polled because the answer can come through the event loop.
    MessageBoxAnswers answers(MessageBoxAnswers::Ok);
    QTest::mouseClick(button(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(answers.answered(), 1, WaitMs);
    QCOMPARE(answers.title(), QStringLiteral("Warning"));
    QCOMPARE(answers.text(), QStringLiteral("No IEC Data,can not start measure."));

    // A refusal has to leave no trace: no command, no change of state, no file call, and a bar
    // that can still be edited.
    QCOMPARE(iecRunCommands(takeCommands()), QStringList());
    QCOMPARE(Iec::getMeasureState(), int(Iec::IEC_MEASURE_STOP));
    QCOMPARE(button()->text(), QStringLiteral("Start"));
    QVERIFY(timeControlsEnabled(true));
    QCOMPARE(m_saver->calls, QList<bool>());

}

void IecWindowTest::startAndStopDriveInstrumentFileAndControls()
{
    QVERIFY(sendLiveValues());
    // At 150 s the run is ended by the second click and not by its measure time. The commands from
    // these preparations are dropped on the next line.
    showMeasureTime(150);
    takeCommands();
    // Created after the preparations, so the counts of 1 and 2 below belong to the start and the
    // stop alone.
    QSignalSpy states(Iec::instance(), &Iec::sigIECMeasureStateChanged);

    QTest::mouseClick(button(), Qt::LeftButton);
    // The mode goes on before the measurement is operated with "0"; the stop below sends the mode
    // off and then "1". The order is part of the expectation.
    QCOMPARE(iecRunCommands(takeCommands()),
             QStringList({command(IecCommands::ModeOn), command(IecCommands::MeasureOperate, "0")}));
    QCOMPARE(storedMeasureState(), int(Iec::IEC_MEASURE_START));
    QCOMPARE(button()->text(), QStringLiteral("Stop"));
    QVERIFY(button()->isEnabled());
    QVERIFY(timeControlsEnabled(false));
    // The bar counts tenths of a second: 150 s give a maximum of 1500, and the value of 5 waited
    // for below is half a second of the run.
    QCOMPARE(progress()->maximum(), 1500);
    QCOMPARE(m_saver->calls, QList<bool>{false});
    QCOMPARE(states.count(), 1);
    QCOMPARE(states.at(0).at(0).toInt(), int(Iec::IEC_MEASURE_START));
    // The run shows its progress.
    QTRY_VERIFY_WITH_TIMEOUT(measuredTime()->text().endsWith(QStringLiteral("sec/150sec"))
                                 && progress()->value() >= 5,
                             WaitMs);
    // Both are read directly before the stop click, because a running measurement keeps moving
    // them.
    const QString elapsedAtStop = measuredTime()->text();
    const int progressAtStop = progress()->value();

    QTest::mouseClick(button(), Qt::LeftButton);
    QCOMPARE(iecRunCommands(takeCommands()),
             QStringList({command(IecCommands::ModeOff), command(IecCommands::MeasureOperate, "1")}));
    QCOMPARE(storedMeasureState(), int(Iec::IEC_MEASURE_STOP));
    QCOMPARE(button()->text(), QStringLiteral("Start"));
    QVERIFY(timeControlsEnabled(true));
    QCOMPARE(m_saver->calls, (QList<bool>{false, true}));
    QCOMPARE(states.count(), 2);
    QCOMPARE(states.at(1).at(0).toInt(), int(Iec::IEC_MEASURE_STOP));

    // The elapsed time stays; a new show draws it again, the bar at its tenths.
    progress()->setValue(0);
    // The bar was set to 0 just before, so a value near progressAtStop proves that the show event
    // drew it from the kept elapsed time. One tenth of difference is allowed between the bar at
    // the stop and the redrawn one.
    showMeasureTime(150);
    QCOMPARE(measuredTime()->text(), elapsedAtStop);
    QVERIFY2(qAbs(progress()->value() - progressAtStop) <= 1, qPrintable(QString::number(progress()->value())));

    // A language change sets the form's texts again.
    m_session.window()->changeLanguage(MainWindow::English);
    QCOMPARE(button()->text(), QStringLiteral("Start"));
    QCOMPARE(measuredTime()->text(), QStringLiteral("TextLabel"));
}

// The run ends by itself at the measure time, and ends the IEC file with it.
void IecWindowTest::measureTimeEndsTheRunInFull()
{
    QVERIFY(sendLiveValues());
    // One second keeps the wait below short, and the full time can be checked as "1.0sec/1sec", so
    // the last step of the display must not be lost.
    showMeasureTime(1);
    takeCommands();
    QTest::mouseClick(button(), Qt::LeftButton);
    QCOMPARE(Iec::getMeasureState(), int(Iec::IEC_MEASURE_START));

    QTRY_COMPARE_WITH_TIMEOUT(Iec::getMeasureState(), int(Iec::IEC_MEASURE_STOP), WaitMs);
    QCOMPARE(measuredTime()->text(), QStringLiteral("1.0sec/1sec"));
    // No commands were taken since the click, so the list holds the start pair followed by the
    // stop pair, the same two a click on Stop would send.
    QCOMPARE(iecRunCommands(takeCommands()),
             QStringList({command(IecCommands::ModeOn), command(IecCommands::MeasureOperate, "0"),
                          command(IecCommands::ModeOff), command(IecCommands::MeasureOperate, "1")}));
    QCOMPARE(m_saver->calls, (QList<bool>{false, true}));
    QCOMPARE(button()->text(), QStringLiteral("Start"));
    QVERIFY(button()->isEnabled());
    QVERIFY(timeControlsEnabled(true));
}

// Showing the window again during a run disables the button until the run
// ends; the hold state disables every control of the bar.
void IecWindowTest::runOutlivesASwitchOfDisplayAndFollowsHold()
{
    QVERIFY(sendLiveValues());
    // Three seconds leave room to switch to another display and back while the run goes on; the
    // test then waits for its end.
    showMeasureTime(3);
    QTest::mouseClick(button(), Qt::LeftButton);
    QVERIFY(QMetaObject::invokeMethod(m_session.window(), "slotNumericModular_toggled"));
    // The window must really be hidden first. Otherwise showIecDisplay() would find it still
    // visible and return before a new show had happened.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isVisible(), WaitMs);
    QVERIFY(showIecDisplay());
    QCOMPARE(button()->text(), QStringLiteral("Stop"));
    // This differs from a run just started, whose button stays enabled as Stop.
    QVERIFY(!button()->isEnabled());
    QVERIFY(timeControlsEnabled(false));
    QCOMPARE(Iec::getMeasureState(), int(Iec::IEC_MEASURE_START));

    QTRY_COMPARE_WITH_TIMEOUT(Iec::getMeasureState(), int(Iec::IEC_MEASURE_STOP), WaitMs);
    QCOMPARE(button()->text(), QStringLiteral("Start"));
    QVERIFY(button()->isEnabled());
    QVERIFY(timeControlsEnabled(true));

    // The hold toggle of the run controls.
    MeasureWindows *windows = m_session.window()->measureWindows();
    // The slot toggles, so it is called twice: the second call also gives the following cases a
    // bar they can use.
    windows->slotStartPauseStatus();
    QVERIFY(Settings::instance()->value(SettingsKeys::SysHoldState).toBool());
    QVERIFY(!button()->isEnabled());
    QVERIFY(timeControlsEnabled(false));
    windows->slotStartPauseStatus();
    QVERIFY(!Settings::instance()->value(SettingsKeys::SysHoldState).toBool());
    QVERIFY(button()->isEnabled());
    QVERIFY(timeControlsEnabled(true));
}

void IecWindowTest::measureTimeEntry_data()
{
    QTest::addColumn<uint>("before");
    QTest::addColumn<QByteArray>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<uint>("after");
    // The three edits afterwards, "h m s".
    QTest::addColumn<QString>("shown");

    // 150 s show as 0 2 30; with 5 typed as minutes this is 5 * 60 + 30 = 330.
    QTest::newRow("minutes") << 150u << QByteArray("lineeditMin") << "5" << 330u << "0 5 30";
    // 24 h and the 1 s already set would be 86401 s; the time is held at 86400 and the seconds
    // edit goes back to 0.
    QTest::newRow("24 hours") << 1u << QByteArray("lineeditHour") << "24" << 86400u << "24 0 0";
    // With the hours at 24, 30 more minutes do not fit. The hours give way and the typed minutes
    // stay: 23 * 3600 + 30 * 60 = 84600.
    QTest::newRow("30 minutes beyond 24 hours") << 86400u << QByteArray("lineeditMin") << "30" << 84600u << "23 30 0";
    // A time of 0 is not accepted; the lowest is 1 s.
    QTest::newRow("nothing at all") << 5u << QByteArray("lineeditSec") << "0" << 1u << "0 0 1";
    QTest::newRow("the time already set") << 150u << QByteArray("lineeditSec") << "30" << 150u << "0 2 30";
    // "25" is no hour: the edit keeps "2".
    QTest::newRow("25 hours") << 150u << QByteArray("lineeditHour") << "25" << 7350u << "2 2 30";
}

void IecWindowTest::measureTimeEntry()
{
    QFETCH(uint, before);
    QFETCH(QByteArray, edit);
    QFETCH(QString, typed);
    QFETCH(uint, after);
    QFETCH(QString, shown);

    showMeasureTime(before);
    // A text the window does not write itself, so the checks can tell a label left alone from one
    // written again with the same time.
    const QString labelBefore = QStringLiteral("untouched");
    measuredTime()->setText(labelBefore);
    takeCommands();
    // The fetched variable named edit hides the member function, hence this-> here and below.
    LineEdit *field = this->edit(edit.constData());
    QSignalSpy returns(field, &QLineEdit::returnPressed);
    // Selected first, so the typed digits replace the old number instead of being added to it.
    field->selectAll();
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Return);

    // The toolkit's edit passes the Return on twice; the second changes nothing.
    QCOMPARE(returns.count(), 2);
    QCOMPARE(Iec::getMeasureTime(), after);
    // The part before the first blank is the command without its argument, so the filter finds a
    // timer command with whatever value it carries.
    const QString timerCommand = QString(IecCommands::MeasureTimer).section(QLatin1Char(' '), 0, 0);
    const QStringList commands = takeCommands().filter(timerCommand);
    const QString hms = this->edit("lineeditHour")->text() + ' ' + this->edit("lineeditMin")->text() + ' '
                        + this->edit("lineeditSec")->text();
    QCOMPARE(hms, shown);
    // An unchanged time sends nothing and leaves the label. A changed one is sent once in spite of
    // the two Returns, and the label starts again at 0.0 of the new time.
    if (after == before) {
        QCOMPARE(commands, QStringList());
        QCOMPARE(measuredTime()->text(), labelBefore);
    } else {
        QCOMPARE(commands, QStringList{command(IecCommands::MeasureTimer, QString::number(after))});
        QCOMPARE(measuredTime()->text(), QStringLiteral("0.0sec/%1sec").arg(after));
    }
}

QStringList IecWindowTest::viewPlaces() const
{
    // This order is the order of the five entries in the places column; both have to change
    // together.
    const QList<QWidget *> views{m_window->stateView(), m_window->listViewNone(), m_window->graphViewNone(),
                                 m_window->listViewStandard(), m_window->graphViewStandard()};
    const QGridLayout *grid = m_window->viewGrid();
    QStringList places;
    for (QWidget *view : views) {
        const int at = grid->indexOf(view);
        // A view can be out of the grid (index -1) or in it but not visible; both count as hidden,
        // and getItemPosition() needs a valid index.
        if (!view->isVisible() || at < 0) {
            places << QStringLiteral("hidden");
            continue;
        }
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
        places << QStringLiteral("%1 %2 %3 %4").arg(row).arg(column).arg(rowSpan).arg(columnSpan);
    }
    return places;
}

void IecWindowTest::viewsArrangedByStandardAndFormat_data()
{
    QTest::addColumn<int>("standard");
    QTest::addColumn<int>("format");
    // State view, list and graph view without standard, list and graph view with it.
    QTest::addColumn<QStringList>("places");
    const QString hidden = QStringLiteral("hidden");
    // The grid has two rows and six columns. A single view takes all of it; with all views the
    // state is at the top left over two columns, the graph below it, and the list fills columns 2
    // to 5 over both rows.
    const QString whole = QStringLiteral("0 0 2 6");
    const QString state = QStringLiteral("0 0 1 2");
    const QString list = QStringLiteral("0 2 2 4");
    const QString graph = QStringLiteral("1 0 1 2");
    // The rows run one after another on the same window, so each also tests the change from the
    // arrangement before it.
    QTest::newRow("none, all") << 0 << 0 << QStringList{state, list, graph, hidden, hidden};
    QTest::newRow("none, graph") << 0 << 1 << QStringList{hidden, hidden, whole, hidden, hidden};
    QTest::newRow("none, list") << 0 << 2 << QStringList{hidden, whole, hidden, hidden, hidden};
    QTest::newRow("none, state") << 0 << 3 << QStringList{whole, hidden, hidden, hidden, hidden};
    QTest::newRow("IEC, all") << 1 << 0 << QStringList{state, hidden, hidden, list, graph};
    QTest::newRow("IEC, graph") << 1 << 1 << QStringList{hidden, hidden, hidden, hidden, whole};
    QTest::newRow("IEC, list") << 1 << 2 << QStringList{hidden, hidden, hidden, whole, hidden};
    QTest::newRow("IEC, state") << 1 << 3 << QStringList{whole, hidden, hidden, hidden, hidden};
    // The list without standard hides its graph; back to all three views.
    QTest::newRow("none, list again") << 0 << 2 << QStringList{hidden, whole, hidden, hidden, hidden};
    QTest::newRow("none, all again") << 0 << 0 << QStringList{state, list, graph, hidden, hidden};
}

void IecWindowTest::viewsArrangedByStandardAndFormat()
{
    QFETCH(int, standard);
    QFETCH(int, format);
    QFETCH(QStringList, places);
    arrange(standard, format);
    QTRY_COMPARE_WITH_TIMEOUT(viewPlaces(), places, WaitMs);
}

// The session's re-reading of every setting places the views anew.
void IecWindowTest::reReadSettingsArrangeTheViews()
{
    // A known start: the state view is visible at its place, so its disappearing later shows that
    // the views were placed again.
    arrange(0, Iec::FormatAll);
    QTRY_COMPARE_WITH_TIMEOUT(viewPlaces().at(0), QStringLiteral("0 0 1 2"), WaitMs);
    {
        // With the module's signals blocked the new values are stored but not announced. The
        // comparison after the block confirms that the views have not moved, so the change that
        // follows comes from the re-reading.
        const QSignalBlocker silent(Iec::instance());
        arrange(1, Iec::FormatGraph);
    }
    QCOMPARE(viewPlaces().at(0), QStringLiteral("0 0 1 2"));
    m_session.window()->deviceSessions()->session(1)->soltInitAllPara();
    QTRY_COMPARE_WITH_TIMEOUT(viewPlaces(), (QStringList{"hidden", "hidden", "hidden", "hidden", "0 0 2 6"}), WaitMs);
    // Puts the arrangement without standard back for the cases that follow.
    arrange(0, Iec::FormatAll);
}

// The main window's IEC display as a user sees it, all views under the
// standard with class A, fed one frozen frame whose element 1 carries 2.3 A
// at order 3, the class's limit.
void IecWindowTest::displayShowsTheFrozenFrame()
{
    // Starts from the instrument's present setup, so the elements and the second element's live
    // values stay.
    SessionSetup frozen = m_session.sessionInstrument()->setup();
    DataBuilders::IecLiveValues element1 = DataBuilders::knownIecLiveValues(0);
    element1.iHarmonics[3] = 2.3f;
    frozen.iecLive[0] = element1;
    // The callback changes nothing in the frame, so it goes out as the setup builds it.
    frozen.frozenFrame = [](FrameImage &) {};
    m_session.sessionInstrument()->setSetup(frozen);
    Iec::instance()->setIECClass(Iec::ClassA);
    arrange(1, Iec::FormatAll);
    MainWindow *main = m_session.window();
    main->resize(1400, 800);
    // Pixels mean nothing until the value is in the module. Exact equality works because the same
    // float constant was put into the setup.
    QTRY_VERIFY_WITH_TIMEOUT(Iec::instance()->liveValues().iHarmonics[3] == 2.3f, WaitMs);

    // The state view's panel fills the top of the left third, the graph's backdrop lies below it.
    const WinIECHarmonic_StateView *state = m_window->stateView();
    const QWidget *graph = m_window->graphViewStandard();
    const QRect frame = QRect(m_window->mapTo(main, QPoint()), m_window->size());
    // Both probes are mapped into the main window's coordinates, since they are compared with the
    // frame there and read from a grab of the whole main window.
    const QPoint panelProbe = state->panel()->mapTo(main, QPoint(5, state->panel()->height() / 2));
    const QPoint graphProbe = graph->mapTo(main, QPoint(1, graph->height() / 2));
    QVERIFY(panelProbe.x() < frame.left() + frame.width() / 3 && panelProbe.y() < frame.center().y());
    QVERIFY(graphProbe.x() < frame.left() + frame.width() / 3 && graphProbe.y() > panelProbe.y());
    // The backdrop picture is scaled to the view's size and read at the view's own probe point, so
    // the expected colour follows the size the layout gives.
    const QColor backdrop =
        QPixmap(QStringLiteral(":/iec/IECGroupViewBg.png")).scaled(graph->size()).toImage().pixelColor(1, graph->height() / 2);
    // A fresh grab is made on each try, as the repaint can come later than the data.
    QTRY_VERIFY_WITH_TIMEOUT(main->grab().toImage().pixelColor(panelProbe) == QColor(QStringLiteral("#b9d4df"))
                                 && main->grab().toImage().pixelColor(graphProbe) == backdrop,
                             WaitMs);

    // The list on the right judges order 3 (table row 2, the odd half's
    // judgement column 3): "Pass" in green, painted here on the value box.
    IecTableView *table = m_window->listViewStandard()->classTable();
    QVERIFY(table);
    QVERIFY(table->mapTo(main, QPoint()).x() > frame.left() + frame.width() / 3);
    const auto *delegate = qobject_cast<TableViewDelegate *>(table->itemDelegate());
    QVERIFY(delegate);
    constexpr int JudgementColumn = 3;
    // The delegate shifts a column's box by its offset, so the cell's rectangle has to be moved
    // the same way, and it is one pixel lower than the cell.
    QRect box = table->visualRect(table->model()->index(2, JudgementColumn)).translated(delegate->columnOffset(JudgementColumn), 0);
    box.setHeight(box.height() - 1);
    // Leaves out the rounded corners at the sides and two pixels at top and bottom, so the
    // comparison covers the fill and the text alone.
    const QRect inside = box.adjusted(IecListLook::CornerRadius, 2, -IecListLook::CornerRadius, -2);
    FrozenFrame::CellImages images;
    const bool same = FrozenFrame::waitForFrozenCell(images, QStringLiteral("iec_order3_judgement"),
                                                     [&](FrozenFrame::CellImages &cell) {
        cell.drawn = FrozenFrame::grabCell(main, table->viewport(), inside);
        // Fill, font, antialiasing, colour and centring have to equal the delegate's, as the
        // comparison is exact to the pixel. The text is centred in the whole box and cut to the
        // inner part afterwards; centring it in the cut area could shift it.
        QImage painted(box.size(), QImage::Format_ARGB32_Premultiplied);
        painted.fill(IecListLook::ValueFill);
        QPainter painter(&painted);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setFont(IecListLook::cellFont());
        painter.setPen(Qt::green);
        painter.drawText(QRect(QPoint(), box.size()), Qt::AlignCenter, QStringLiteral("Pass"));
        painter.end();
        // inside is in table coordinates while the painted image starts at the box's corner, hence
        // the shift by -box.topLeft().
        cell.expected = painted.copy(inside.translated(-box.topLeft()));
        // Both go to the same format without alpha first, so that only colours decide.
        return cell.drawn.convertToFormat(QImage::Format_RGB32) == cell.expected.convertToFormat(QImage::Format_RGB32);
    });
    QVERIFY2(same, "the judgement of order 3 is not a green Pass");
}

// A right click anywhere in the window, the views included, opens the settings
// page; the session's closing of pop-ups closes it.
void IecWindowTest::rightClickOpensTheSettingsPage()
{
    WinIECSetting *page = m_window->settingPage();
    QVERIFY(page);
    QVERIFY(!page->isVisible());
    QWidget *view = m_window->stateView();
    // The event is sent to a child view and not to the window, so the page opens only if the click
    // gets from the view to the window. It carries the same point in local and in global
    // coordinates.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10), view->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(view, &click);
    QTRY_VERIFY_WITH_TIMEOUT(page->isVisible(), WaitMs);
    // Closing goes through the measure windows' own slot, without touching the page directly.
    m_session.window()->measureWindows()->onCloseCurrentWidget();
    QTRY_VERIFY_WITH_TIMEOUT(!page->isVisible(), WaitMs);
}

int main(int argc, char *argv[])
{
    // The runner creates the test object with the launcher socket its constructor takes. The moc
    // file is included at the end because the Q_OBJECT class is defined in this source file.
    return runMainWindowSessionTest<IecWindowTest>(argc, argv);
}

#include "tst_iecwindow.moc"
