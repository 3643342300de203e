// The cycle measurement module against the simulated instrument, through a
// real session over loopback: the commands it sends, the status and count
// events and value records it takes, and the window steps it asks for.
#include "ConnectManager.h"
#include "CycleConfigWidget.h"
#include "CycleMeasure.h"
#include "CycleMeasureTabBar.h"
#include "CycleMeasureWidget.h"
#include "CycleRecordFixture.h"
#include "DeviceConnection.h"
#include "GPowerAnalyzer.h"
#include "MessageBoxAnswers.h"
#include "MessageCapture.h"
#include "RecordingPaintDevice.h"
#include "ResourceFile.h"
#include "SessionFixture.h"
#include "SimulatorPackets.h"
#include "TestSupport.h"
#include "ValueFormat.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include "ui/MenuCycleMeasureForm.h"
#include "ui/MenuCycleMeasureItem.h"

#include <cstring>

namespace {

// The window's side as the module drives it: every call recorded, with what
// the module held when it asked for a table reset.
class RecordingCycleWindow : public CycleWindowHost
{
public:
    // Arguments of one goToRow() call, kept as given, so a test can check the row, how it is
    // aligned and whether the instrument was to be told.
    struct Jump
    {
        int row;
        QAbstractItemView::ScrollHint hint;
        bool sendPageCommand;
    };
    // Module state sampled inside resetTable(), not after it. This shows whether the data and the
    // speed flag were already cleared when the window was told, which a later look at the module
    // could not.
    struct Reset
    {
        int records;
        bool speedOverRange;
    };

    // Building one makes it the current host, so the module's calls go to these lists from then
    // on.
    RecordingCycleWindow() { setCurrent(this); }
    ~RecordingCycleWindow() override
    {
        // Another window may have registered since. Clearing without this check would cut that one
        // off from the module.
        if (current() == this)
            setCurrent(nullptr);
    }

    void setTotalCount(int count) override { totalCounts << count; }
    void goToRow(int row, QAbstractItemView::ScrollHint hint, bool send) override { jumps << Jump{row, hint, send}; }
    void resetTable() override
    {
        const CycleMeasure *module = CycleMeasure::instance();
        resets << Reset{module->dataCache().recordCount(), module->isOverRange(CycleMeasure::SpeedFlag)};
    }
    void resetView() override {}
    void updateStatusDisplay(const CycleStatusStrip &strip) override { strips << strip; }
    void requestRepaint() override { ++repaints; }
    void retranslate() override {}
    void initMenus() override {}
    void refreshMenus() override {}
    void initMenuConnections() override {}
    void onWiringChanged(int) override {}
    void refreshFromConfig() override {}
    void closeConfigPage() override {}

    QList<int> totalCounts;
    QList<Jump> jumps;
    QList<Reset> resets;
    QList<CycleStatusStrip> strips;
    int repaints = 0;
};

// With 20 rows to a page this gives three pages, the last one with 5 rows. At the 16 cycles a
// frame set in initTestCase(), the count takes three steps: 16, 32, 45.
constexpr int MeasuredCycles = 45;
// Used both to sort cursor commands from the others and to cut the row number off behind it, so it
// must not carry the separating space or an argument.
const QString CursorCommand = QStringLiteral(":CBCycle:DISPlay:CURSor");
// Low enough that 45 rows do not fit, so the table has something to scroll;
// wheelAndKeyPressesDoNotScroll() checks that it does.
const QSize WindowSize(1111, 550);

// Expected texts go through the application's own formatter, so a comparison tests which value is
// shown and not how it is rounded.
QString textOf(double value)
{
    return formatValueWithUnit(value, QString());
}

} // namespace

class CycleSessionTest : public QObject
{
    Q_OBJECT

    CycleMeasure *module() { return CycleMeasure::instance(); }
    SimulatedCycle &simulated() { return m_fixture.sessionInstrument->cycle(); }

    // What the instrument received up to a marker: bytes and commands.
    struct Received
    {
        QByteArray bytes;
        QStringList commands;
    };
    // Whatever went out before the marker is in the instrument's log once the marker has arrived.
    // The log is then cleared, so each call returns what was sent since the call before, and many
    // tests call it just to drop earlier traffic. If the marker does not arrive, the result is
    // empty and the log is left as it was.
    Received received()
    {
        Received sent;
        if (!m_fixture.sendMarkerAndWait())
            return sent;
        // Both forms are kept: the bytes show how commands were joined on the wire, the list shows
        // how the instrument split them.
        sent.bytes = m_fixture.instrument->receivedBytes();
        sent.commands = m_fixture.instrument->commands();
        m_fixture.instrument->clearLog();
        return sent;
    }

    // The cycle commands but the cursor, which the item page sends for every row the window tells.
    static QStringList cycleCommands(const QStringList &commands)
    {
        QStringList cycle;
        for (const QString &command : commands) {
            // The order and any duplicates are kept, so a comparison with a one-element list also
            // proves the command went out once. The first match ignores case, the cursor match
            // does not.
            if (command.startsWith(QLatin1String(":CBCycle"), Qt::CaseInsensitive)
                && !command.startsWith(CursorCommand))
                cycle << command;
        }
        return cycle;
    }

    // The rows the cursor commands named.
    static QStringList cursorRows(const QStringList &commands)
    {
        QStringList rows;
        for (const QString &command : commands) {
            // For ":CBCycle:DISPlay:CURSor 41" the prefix is cut off, the space trimmed, and "41"
            // remains. Rows here count from 1, unlike the table's row indexes.
            if (command.startsWith(CursorCommand))
                rows << command.mid(CursorCommand.size()).trimmed();
        }
        return rows;
    }

    // The instrument's packet, and the module has taken it.
    bool deliver(const QByteArray &packet)
    {
        // The spy has to exist before the packet is sent. The signal also comes for a report that
        // changes nothing, which is why tests can deliver the same count or status twice and still
        // wait on it.
        QSignalSpy events(module(), &CycleMeasure::CycleMeasureEnableStatusChanged);
        m_fixture.instrument->sendPacket(packet);
        return events.wait(SessionFixture::WaitMs);
    }

    // Starts a run of MeasuredCycles and waits until the instrument reports it complete.
    bool runToCompletion()
    {
        // Call this with the reported status at Idle. After an earlier complete run the status is
        // still Completed and the count still 45, so the wait below would end at once, before the
        // new run had begun.
        if (module()->startCycleMeasure() != CycleMeasure::Applied)
            return false;
        // reportedStatus() follows the instrument, while status() already changes when a start is
        // requested, so the wait is on the instrument's own report.
        return QTest::qWaitFor([this] { return module()->reportedStatus() == CycleMeasure::Completed; },
                               SessionFixture::WaitMs)
            && module()->totalCycleCount() == MeasuredCycles;
    }

    // The real window, registered with the module, at the size of the main window's display area.
    std::unique_ptr<CycleMeasureWidget> showWindow()
    {
        // The recording window goes first, so that the real one is the module's sole host. The
        // caller owns the result, which is null if create() gave none.
        m_window.reset();
        std::unique_ptr<CycleMeasureWidget> window(CycleMeasureWidget::create());
        if (window) {
            // Sized before it is shown, so the first visible layout already has the size the tests
            // work with.
            window->resize(WindowSize);
            window->show();
        }
        return window;
    }

    // The instrument reports this many cycles, with no run.
    bool reportCount(int count)
    {
        // A count the module already holds needs no packet. Otherwise the result tells whether the
        // packet was taken in time. The status stays as it is, so cycles can be present while the
        // module is Idle.
        return module()->totalCycleCount() == count || deliver(SimulatedCycle::countPacket(count));
    }

    // As the form page sets it: in the store and the module's form record.
    void setSyncSource(int source)
    {
        // The form below is given no value directly, so the store has to be written before it is
        // built.
        m_env->settings()->setValue(QString(SettingsKeys::GuiCycleSyncSrc), source);
        FormCycleConfigure form;
        // A form record is taken when the module is reset and refused after a run, so callers use
        // this at Idle.
        QCOMPARE(module()->setCycleConfigs(&form), int(CycleMeasure::Applied));
    }

    // The first argument of each signal as text, in order, so it can be compared directly with
    // what cursorRows() finds in the commands.
    static QStringList cursors(const QSignalSpy &spy)
    {
        QStringList told;
        for (const QList<QVariant> &signal : spy)
            told << signal.first().toString();
        return told;
    }

    // Positions are in viewport coordinates, as rowCentre() returns them. The event is handled
    // before this returns, so a test can look at the result on the next line.
    static void sendMouse(CycleMeasureWidget *window, QEvent::Type type, QPoint pos)
    {
        // The last button argument is what is still held after the event: nothing on a release,
        // the left button on a press or a move. A move without it would not be a drag.
        QMouseEvent event(type, pos, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(window->tableView()->viewport(), &event);
    }

    // The row is the index from 0, so 40 means the 41st cycle. This may scroll the table, which
    // makes a point taken earlier for another row out of date.
    static QPoint rowCentre(CycleMeasureWidget *window, int row)
    {
        QTableView *table = window->tableView();
        // visualRect() is relative to the viewport, so a row out of view would give a point
        // outside it and the press would miss.
        table->scrollTo(table->model()->index(row, 0));
        return table->visualRect(table->model()->index(row, 1)).center();
    }

    // Keys go to the table itself, mouse events to its viewport. Press and release are sent apart
    // because they are handled apart: the cursor moves on the release.
    static void sendKey(CycleMeasureWidget *window, QEvent::Type type, int key)
    {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(window->tableView(), &event);
    }

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        // The window's pictures: lamps, range marks, backgrounds.
        QVERIFY(ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")));
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        // Reports a connection for the whole run of tests; cleanupTestCase() takes it away again.
        DeviceConnection::setStateSource([] { return true; });
        QVERIFY(m_fixture.start());
        // Connected before the session opens, so the first packets already reach the module. A
        // direct connection runs the slot while the signal is being emitted, so the packet is
        // still there when it is read.
        connect(m_fixture.session.get(), &T830Object::updatedCycle, module(), &CycleMeasure::onCycleUpdated,
                Qt::DirectConnection);
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        // Several cycles a frame keep a run short, yet 45 still needs more than one frame, so
        // tests can see the count part way.
        simulated().setCyclesPerFrame(16);
        // The count the form page would set: in the store, the module and the instrument.
        m_env->settings()->setValue(QString(SettingsKeys::GuiCycleCycleCount), MeasuredCycles);
        FormCycleConfigure form;
        QCOMPARE(module()->setCycleConfigs(&form), int(CycleMeasure::Applied));
        ConnectManager::instance()->sendCommand(QStringLiteral(":CBCycle:COUNt %1\n").arg(MeasuredCycles));
        // The window's first data request.
        module()->initMeasureWindow();
        // Checks that the request really went out and drops it, so it does not turn up in the
        // first test's commands.
        QVERIFY(!received().commands.isEmpty());
    }

    // Each test starts from a reported Idle with empty recordings. The decision rests on the
    // status alone, so a count reported without a run stays in the module from one test to the
    // next.
    void init()
    {
        if (module()->reportedStatus() != CycleMeasure::Idle) {
            module()->resetCycleMeasure();
            // The request alone does not change the reported status; it becomes Idle once the
            // instrument has answered.
            QTRY_COMPARE_WITH_TIMEOUT(module()->reportedStatus(), int(CycleMeasure::Idle), SessionFixture::WaitMs);
        }
        // Made after the reset, so the calls that reset caused are not in its lists.
        m_window.reset(new RecordingCycleWindow);
        received(); // whatever earlier cases sent has arrived, and is dropped
    }

    // A real window held by a test is gone by now, since it was local to the test function.
    void cleanup() { m_window.reset(); }

    void cleanupTestCase()
    {
        // Order matters: the module is reset first, the marker then confirms that whatever this
        // sent has arrived, and only then is the session stopped.
        module()->resetOnClose();
        QVERIFY(m_fixture.sendMarkerAndWait());
        m_fixture.stop();
        DeviceConnection::setStateSource(nullptr);
    }

    void startIsRequestedAtOnceAndSentAsItStands()
    {
        QCOMPARE(module()->status(), int(CycleMeasure::Idle));
        // Set up before the request, because the status changes inside startCycleMeasure().
        QSignalSpy changed(module(), &CycleMeasure::CycleMeasureStatusChanged);
        QCOMPARE(module()->startCycleMeasure(), int(CycleMeasure::Applied));
        // Locked before the instrument has answered.
        QCOMPARE(module()->status(), int(CycleMeasure::Started));
        // Two statuses are kept apart: status() is already Started by the request, while
        // reportedStatus() waits for the instrument. The single change signal therefore comes from
        // the request.
        QCOMPARE(module()->reportedStatus(), int(CycleMeasure::Idle));
        QCOMPARE(changed.count(), 1);

        const Received sent = received();
        // "*CLS" follows the start command with no separator and shares its line end. The two
        // checks after this one show that the instrument still takes them as two commands.
        QVERIFY2(sent.bytes.contains(":CBCycle:STARt*CLS\n"), sent.bytes.constData());
        QCOMPARE(cycleCommands(sent.commands), QStringList{QStringLiteral(":CBCycle:STARt")});
        QVERIFY(sent.commands.contains(QStringLiteral("*CLS")));
        // The instrument's answer brings the reported status level with the requested one.
        QTRY_COMPARE_WITH_TIMEOUT(module()->reportedStatus(), int(CycleMeasure::Started), SessionFixture::WaitMs);
    }

    void startWhileMeasuringIsRefusedUntilComplete()
    {
        QVERIFY(module()->startCycleMeasure() == CycleMeasure::Applied);
        QTRY_COMPARE_WITH_TIMEOUT(module()->reportedStatus(), int(CycleMeasure::Started), SessionFixture::WaitMs);
        received();
        // The refusal is decided in the module, and the empty command list shows that nothing
        // reached the instrument.
        QCOMPARE(module()->startCycleMeasure(), int(CycleMeasure::RestartRefused));
        QCOMPARE(cycleCommands(received().commands), QStringList());

        QTRY_COMPARE_WITH_TIMEOUT(module()->reportedStatus(), int(CycleMeasure::Completed), SessionFixture::WaitMs);
        received();
        // A complete run can be followed by a new start directly, with no reset in between.
        QCOMPARE(module()->startCycleMeasure(), int(CycleMeasure::Applied));
        QCOMPARE(cycleCommands(received().commands), QStringList{QStringLiteral(":CBCycle:STARt")});
    }

    void resetIsSentAsItStandsAndWaitsForTheInstrument()
    {
        QVERIFY(runToCompletion());
        received();
        QCOMPARE(module()->resetCycleMeasure(), int(CycleMeasure::Applied));
        // Still Completed, since the instrument has not answered yet. The data is kept until it
        // does.
        QCOMPARE(module()->reportedStatus(), int(CycleMeasure::Completed));
        const Received sent = received();
        QVERIFY2(sent.bytes.contains(":CBCycle:RESet*CLS\n"), sent.bytes.constData());
        QCOMPARE(cycleCommands(sent.commands), QStringList{QStringLiteral(":CBCycle:RESet")});
        // Once Idle is reached, the count and the records must already be zero: the two lines
        // below check them without waiting.
        QTRY_COMPARE_WITH_TIMEOUT(module()->status(), int(CycleMeasure::Idle), SessionFixture::WaitMs);
        QCOMPARE(module()->totalCycleCount(), 0);
        QCOMPARE(module()->dataCache().recordCount(), 0);
    }

    void runIsTrackedInStatusCountAndValues()
    {
        QVERIFY(runToCompletion());
        // The simulated values depend on the run number, so it is read after the run has ended.
        // Values left over from an earlier run would not match.
        const int run = simulated().run();
        // The count rose frame by frame; the last report is the whole run.
        QVERIFY(m_window->totalCounts.size() >= 3);
        QCOMPARE(m_window->totalCounts.last(), MeasuredCycles);
        QCOMPARE(m_window->strips.last().status, QStringLiteral("Complete"));
        QCOMPARE(m_window->strips.last().cycleCount, QString::number(MeasuredCycles));
        // The first page of the run, as the instrument measured it.
        QTRY_VERIFY_WITH_TIMEOUT(module()->dataCache().recordCount() == 200, SessionFixture::WaitMs);
        // The first row, the marked row and the last row of the page. 20 rows of 10 list items
        // make the 200 records waited for above.
        for (int row : {0, 6, 19}) {
            for (int column : {0, 4, 9}) {
                CYCLE_CELL_DATA_TYPE cell;
                QVERIFY(module()->measureData(row, column, &cell));
                QCOMPARE(cell.text, textOf(SimulatedCycle::valueOf(run, row, column)));
                QCOMPARE(cell.rangeFlag, SimulatedCycle::rangeFlagOf(row, column));
            }
        }
        CYCLE_CELL_DATA_TYPE cell;
        // Row 20 begins the second page, which was not asked for. The module refuses a row it has
        // no values for, although the run has 45 cycles.
        QVERIFY(!module()->measureData(20, 0, &cell));
        QVERIFY(m_window->repaints > 0);
    }

    void countAfterZeroGoesToTheStoredPageOnce()
    {
        // The jump depends on the count rising from zero. The test before this one ends Completed,
        // so init() has reset the count.
        QCOMPARE(module()->totalCycleCount(), 0);
        // Stored pages count from 1 and hold 20 rows, so page 2 begins at row (2 - 1) * 20 = 20,
        // the row expected below.
        m_env->settings()->setValue(QString(SettingsKeys::GuiCyclePageNo), 2);
        QVERIFY(deliver(SimulatedCycle::countPacket(MeasuredCycles)));
        QCOMPARE(m_window->totalCounts, QList<int>{MeasuredCycles});
        QCOMPARE(m_window->jumps.size(), 1);
        QCOMPARE(m_window->jumps.first().row, 20);
        QCOMPARE(m_window->jumps.first().hint, QAbstractItemView::PositionAtTop);
        // The window is moved to the page without the page command being sent.
        QVERIFY(!m_window->jumps.first().sendPageCommand);
        QCOMPARE(m_window->strips.last().cycleCount, QString::number(MeasuredCycles));

        const int strips = m_window->strips.size();
        // The same count again is taken, but brings no new total, no second jump and no new strip.
        // Otherwise a repeated report would pull the user back to the stored page.
        QVERIFY(deliver(SimulatedCycle::countPacket(MeasuredCycles)));
        QCOMPARE(m_window->totalCounts.size(), 1);
        QCOMPARE(m_window->jumps.size(), 1);
        QCOMPARE(m_window->strips.size(), strips);
        // The store is shared by the tests, so the page goes back to 1 for the next ones.
        m_env->settings()->setValue(QString(SettingsKeys::GuiCyclePageNo), 1);
    }

    void repeatedStatusChangesNeitherDataNorDisplay()
    {
        QVERIFY(runToCompletion());
        QTRY_VERIFY_WITH_TIMEOUT(module()->dataCache().recordCount() == 200, SessionFixture::WaitMs);
        // Noted after the data has arrived, so later growth can be put down to the repeated status
        // alone.
        const int strips = m_window->strips.size();
        const int resets = m_window->resets.size();
        // Taken as a new completion, this report could clear the records or draw the strip again;
        // the four checks below rule out both.
        QVERIFY(deliver(SimulatedCycle::statusPacket(SimulatedCycle::Complete)));
        QCOMPARE(module()->dataCache().recordCount(), 200);
        QCOMPARE(module()->totalCycleCount(), MeasuredCycles);
        QCOMPARE(m_window->strips.size(), strips);
        QCOMPARE(m_window->resets.size(), resets);
    }

    void resetAndStartClearDataAndLamps_data()
    {
        QTest::addColumn<bool>("byStart");
        QTest::newRow("reported Reset") << false;
        QTest::newRow("reported Start") << true;
    }
    void resetAndStartClearDataAndLamps()
    {
        QFETCH(bool, byStart);
        QVERIFY(runToCompletion());
        QTRY_VERIFY_WITH_TIMEOUT(module()->dataCache().recordCount() > 0, SessionFixture::WaitMs);
        // Lights the lamp first, so that its being off later proves something.
        QVERIFY(deliver(SimulatedCycle::overRangePacket(SimulatedCycle::SpeedOverRangeEvent, true)));
        QVERIFY(m_window->strips.last().speedOverRange);
        // The run above asked for a reset of its own when it started. Dropping it makes first()
        // below the one this test causes.
        m_window->resets.clear();

        if (byStart)
            module()->startCycleMeasure();
        else
            module()->resetCycleMeasure();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->resets.isEmpty(), SessionFixture::WaitMs);
        // Checked for the reset only. After a start the instrument goes on measuring, so the
        // status seen here depends on how far it has come.
        if (!byStart)
            QCOMPARE(module()->reportedStatus(), int(CycleMeasure::Idle));
        // No records and no speed flag at the moment of the call: the module clears its state
        // first and tells the window afterwards, so the window cannot draw old values again.
        QCOMPARE(m_window->resets.first().records, 0);
        QVERIFY(!m_window->resets.first().speedOverRange);
        QVERIFY(!m_window->strips.last().speedOverRange);
    }

    void formRecordIsRefusedUnlessReset()
    {
        QVERIFY(runToCompletion());
        // Copied by value, so it keeps the record as it was before the refused change.
        const CYCLE_FORM_CONFIG_TYPE before = module()->formConfig().block();
        FormCycleConfigure form;
        // The numbers only have to differ from the record held, or the comparison below would
        // prove nothing.
        form.setConfig(3, 3, 1, 0, 0.5f, 0, 20, 1, 200);
        QCOMPARE(module()->setCycleConfigs(&form), int(CycleMeasure::NotReset));
        // Compares the whole block byte for byte, so a change to a single field shows.
        QVERIFY(std::memcmp(&module()->formConfig().block(), &before, sizeof before) == 0);
        // The form page puts the store back after a refusal.
        form.setBlock(before);
        form.writeSettings();
    }

    void moduleWithoutAWindowKeepsItsState()
    {
        m_window.reset();
        // The recording window took itself off on destruction, so from here the module has no host
        // to call.
        QVERIFY(!CycleWindowHost::current());
        QVERIFY(runToCompletion());
        QTRY_VERIFY_WITH_TIMEOUT(module()->dataCache().recordCount() == 200, SessionFixture::WaitMs);
        QCOMPARE(module()->status(), int(CycleMeasure::Completed));
        CYCLE_CELL_DATA_TYPE cell;
        // The records are held by the module, not by a window, so a cell can be read with none
        // open.
        QVERIFY(module()->measureData(3, 2, &cell));
        QCOMPARE(cell.text, textOf(SimulatedCycle::valueOf(simulated().run(), 3, 2)));
    }

    void windowShowsTheMeasuredCycles()
    {
        m_window.reset();
        std::unique_ptr<CycleMeasureWidget> window(CycleMeasureWidget::create());
        QVERIFY(window);
        // Creating the window is enough to register it; it need not be shown first.
        QCOMPARE(CycleWindowHost::current(), static_cast<CycleWindowHost *>(window.get()));
        window->resize(1111, 700);
        window->show();
        QVERIFY(runToCompletion());
        // 45 cycles at 20 to a page: two full pages and one with 5 rows.
        QCOMPARE(window->validPageCount(), 3);
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("status"))->text(), QStringLiteral("Complete"));
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("cycleCountValue"))->text(), QStringLiteral("45"));
        QTRY_VERIFY_WITH_TIMEOUT(module()->dataCache().recordCount() == 200, SessionFixture::WaitMs);

        const int run = simulated().run();
        QWidget *viewport = window->tableView()->viewport();
        // Painting into a recorder keeps each text with its colour and place, so the test need not
        // read them out of a picture.
        RecordingPaintDevice device(viewport->size());
        device.record(viewport);
        // Model column 1 shows list item 0 and these are values of item 1, which carry no range
        // mark in these rows, hence black.
        for (int row : {0, 2, 5}) {
            const RecordingPaintDevice::DrawnText *drawn = device.find(textOf(SimulatedCycle::valueOf(run, row, 1)));
            QVERIFY2(drawn, qPrintable(device.textList().join('|')));
            QCOMPARE(drawn->color, QColor(Qt::black));
        }
        // Cycle 7 (row 6) has a range mark on list item 0: its value is red.
        const RecordingPaintDevice::DrawnText *marked = device.find(textOf(SimulatedCycle::valueOf(run, 6, 0)));
        QVERIFY(marked);
        QCOMPARE(marked->color, QColor(Qt::red));
        // The window must take itself off as the host, or the module would go on calling a
        // destroyed object.
        window.reset();
        QVERIFY(!CycleWindowHost::current());
    }

    // Laying the window out again keeps the row at the top of the table: the
    // first cycles are in view when the window opens, and a row scrolled to the
    // top stays there through a resize.
    void layoutKeepsTheTopRow()
    {
        m_window.reset();
        std::unique_ptr<CycleMeasureWidget> window(CycleMeasureWidget::create());
        QVERIFY(window);
        window->resize(WindowSize);
        window->show();
        // Once the window is exposed it has been laid out, so the row at the top can be checked
        // without retrying.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTableView *table = window->tableView();
        QCOMPARE(table->rowAt(0), 0);
        // Growing and shrinking again lays the table out twice and ends at the first size, where
        // row 0 must be back at the top.
        window->resize(WindowSize + QSize(0, 150));
        window->resize(WindowSize);
        QTRY_COMPARE(table->rowAt(0), 0);
        // Row 20 has 24 more rows below it, enough for it to stand at the top of the table.
        table->scrollTo(table->model()->index(20, 0), QAbstractItemView::PositionAtTop);
        QCOMPARE(table->rowAt(0), 20);
        window->resize(WindowSize + QSize(0, 150));
        QTRY_COMPARE(table->rowAt(0), 20);
    }

    void pagingSelectsTheFirstRowOfAPageWithCycles_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<bool>("pageSent");
        // One cycle more than two full pages makes page 3 valid with a single row. The page
        // button, the press on the row and the Down key each select cycle 41, hence three times.
        QTest::newRow("41 received") << 41 << QStringList{"41", "41", "41"} << true;
        // Exactly two full pages: page 3 has no cycle, so the same three actions select nothing
        // and send nothing.
        QTest::newRow("40 received") << 40 << QStringList() << false;
    }
    void pagingSelectsTheFirstRowOfAPageWithCycles()
    {
        QFETCH(int, count);
        QFETCH(QStringList, told);
        QFETCH(bool, pageSent);
        std::unique_ptr<CycleMeasureWidget> window = showWindow();
        QVERIFY(window);
        QVERIFY(reportCount(count));
        // Drops the requests made when the window was shown, so the commands checked later come
        // from the three actions.
        received();
        QSignalSpy cursor(window.get(), &CycleMeasureWidget::changeCursorNo);

        // Page 3 from the page bar, as its button and as the signal it gives.
        window->pageBar()->numberButtons().at(2)->click();
        // With 40 cycles the button is disabled and the click does nothing. Calling the slot
        // directly shows that it refuses an empty page by itself, not just through the button.
        if (cursor.isEmpty())
            window->onShiftedPage(3);
        // A press on the 41st row, and Down from the 40th.
        const QPoint row41 = rowCentre(window.get(), 40);
        sendMouse(window.get(), QEvent::MouseButtonPress, row41);
        // A release on the pressed row tells nothing more, so this pair adds one entry to the
        // list.
        sendMouse(window.get(), QEvent::MouseButtonRelease, row41);
        // The stored cursor counts from 1, so 40 is the last row of page 2 and Down leads to 41,
        // the first row of page 3.
        m_env->settings()->setValue(QString(SettingsKeys::GuiCycleCursorNo), 40);
        sendKey(window.get(), QEvent::KeyRelease, Qt::Key_Down);

        QCOMPARE(cursors(cursor), told);
        const Received sent = received();
        QCOMPARE(sent.bytes.contains(":CBCycle:DISPlay:PAGE 3\n"), pageSent);
        // One page command for all three actions: the press and the key land on the page already
        // shown and do not ask for it again.
        QCOMPARE(cycleCommands(sent.commands).size(), pageSent ? 1 : 0);
        QCOMPARE(cursorRows(sent.commands), told);
        if (pageSent) {
            QCOMPARE(window->tableView()->currentIndex().row(), 40);
            QVERIFY(window->pageBar()->numberButtons().at(2)->isChecked());
            QCOMPARE(m_env->settings()->value(QString(SettingsKeys::GuiCyclePageNo)).toInt(), 3);
        } else {
            // The bar shows the same limit that the slot keeps.
            QVERIFY(!window->pageBar()->numberButtons().at(2)->isEnabled());
        }
        m_env->settings()->setValue(QString(SettingsKeys::GuiCyclePageNo), 1);
    }

    void pointerSelectsARow_data()
    {
        // The release row is an index from 0 and the told cursor counts from 1, so index 7 is told
        // as "8".
        QTest::addColumn<int>("releaseRow"); // -1: below the band
        QTest::addColumn<QStringList>("told");
        QTest::newRow("dragged to row 8") << 7 << QStringList{"5", "8"};
        // A release outside the band selects no new row; the row of the press is told again.
        QTest::newRow("released below the band") << -1 << QStringList{"5", "5"};
        // Ending where the drag began leaves nothing new to tell, so the press remains the one
        // report.
        QTest::newRow("dragged back to row 5") << 4 << QStringList{"5"};
    }
    void pointerSelectsARow()
    {
        QFETCH(int, releaseRow);
        QFETCH(QStringList, told);
        std::unique_ptr<CycleMeasureWidget> window = showWindow();
        QVERIFY(reportCount(MeasuredCycles));
        received();
        QSignalSpy cursor(window.get(), &CycleMeasureWidget::changeCursorNo);

        // The press tells its row at once, before any release.
        sendMouse(window.get(), QEvent::MouseButtonPress, rowCentre(window.get(), 4));
        QCOMPARE(cursors(cursor), QStringList{"5"});
        sendMouse(window.get(), QEvent::MouseMove, rowCentre(window.get(), 7));
        // Dragging marks the row without telling anyone.
        QCOMPARE(window->tableView()->currentIndex().row(), 7);
        // Still the one signal from the press. Telling each row passed would send a cursor command
        // for each of them.
        QCOMPARE(cursor.count(), 1);
        // The default point lies 20 pixels below the band; a row from the table replaces it when
        // one is given.
        QPoint release = QPoint(rowCentre(window.get(), 4).x(), CycleMeasureWidget::DragBandBottom + 20);
        if (releaseRow >= 0)
            release = rowCentre(window.get(), releaseRow);
        sendMouse(window.get(), QEvent::MouseMove, release);
        sendMouse(window.get(), QEvent::MouseButtonRelease, release);
        QCOMPARE(cursors(cursor), told);
        const QStringList sent = received().commands;
        // All the rows touched are on the page shown, so no page command goes out, just the cursor
        // ones.
        QCOMPARE(cycleCommands(sent), QStringList());
        QCOMPARE(cursorRows(sent), told);
    }

    void wheelAndKeyPressesDoNotScroll()
    {
        std::unique_ptr<CycleMeasureWidget> window = showWindow();
        QVERIFY(reportCount(MeasuredCycles));
        QTableView *table = window->tableView();
        table->scrollToTop();
        // Without room to scroll, the value at the end would be 0 whatever the wheel and keys did.
        QVERIFY(table->verticalScrollBar()->maximum() > 0);
        // An angle of -360 is three notches towards the user, which an ordinary table would scroll
        // down by.
        QWheelEvent wheel(QPointF(50, 50), table->viewport()->mapToGlobal(QPoint(50, 50)), QPoint(), QPoint(0, -360),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(table->viewport(), &wheel);
        sendKey(window.get(), QEvent::KeyPress, Qt::Key_PageDown);
        sendKey(window.get(), QEvent::KeyPress, Qt::Key_Down);
        QCOMPARE(table->verticalScrollBar()->value(), 0);
    }

    void arrowKeysMoveTheStoredCursor_data()
    {
        QTest::addColumn<int>("storedCursor");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("told");
        // The first row is the upper limit: the cursor neither wraps nor is told again.
        QTest::newRow("up on row 1") << 1 << int(Qt::Key_Up) << QStringList();
        QTest::newRow("up") << 3 << int(Qt::Key_Up) << QStringList{"2"};
        QTest::newRow("down") << 3 << int(Qt::Key_Down) << QStringList{"4"};
        // The lower limit is the configured count, 45 here.
        QTest::newRow("down on the last configured cycle") << MeasuredCycles << int(Qt::Key_Down) << QStringList();
        // A stored cursor past the configured count, as 60 is past 45, is brought back to the last
        // cycle by either key instead of moving by one to 59 or 61.
        QTest::newRow("up beyond the configured count") << 60 << int(Qt::Key_Up) << QStringList{"45"};
        QTest::newRow("down beyond the configured count") << 60 << int(Qt::Key_Down) << QStringList{"45"};
    }
    void arrowKeysMoveTheStoredCursor()
    {
        QFETCH(int, storedCursor);
        QFETCH(int, key);
        QFETCH(QStringList, told);
        std::unique_ptr<CycleMeasureWidget> window = showWindow();
        QVERIFY(reportCount(MeasuredCycles));
        QSignalSpy cursor(window.get(), &CycleMeasureWidget::changeCursorNo);
        // Set after the window is shown, because the key handler starts from the stored cursor and
        // not from the row marked in the table.
        m_env->settings()->setValue(QString(SettingsKeys::GuiCycleCursorNo), storedCursor);
        sendKey(window.get(), QEvent::KeyPress, key);
        // Press and release together give one step. Acting on both would tell two rows.
        sendKey(window.get(), QEvent::KeyRelease, key);
        QCOMPARE(cursors(cursor), told);
        // Puts the shared store back to the first row for the tests that follow.
        m_env->settings()->setValue(QString(SettingsKeys::GuiCycleCursorNo), 1);
    }

    void everyShowAsksForTheFirstRows()
    {
        std::unique_ptr<CycleMeasureWidget> window = showWindow();
        // showWindow() was the first show; hiding and showing again makes the second.
        window->hide();
        window->show();
        const QStringList commands = received().commands;
        // The old data is cleared before the new is asked for, beginning at row 0 for 20 rows,
        // which is one page.
        const QStringList expected{QStringLiteral(":ClEar:DATA:TPYE"), QStringLiteral(":CBCycle:DATA? 0,20")};
        // The filter keeps these two kinds and their order, so the comparison wants the pair
        // twice, with nothing of either kind in between.
        QCOMPARE(commands.filter(QRegularExpression("^:(ClEar|CBCycle)")), expected + expected);
    }

    void resetAsksAndStartWhileMeasuringWarns()
    {
        QVERIFY(runToCompletion());
        std::unique_ptr<CycleMeasureWidget> window = showWindow();
        received();
        auto *resetButton = window->findChild<QPushButton *>(QStringLiteral("pushButton_reset"));
        {
            // The answer has to be in place before the click, because the box is opened and
            // answered inside click(). The block ends its life before the next answer is set up.
            MessageBoxAnswers cancel(MessageBoxAnswers::Cancel, MessageBoxAnswers::FirstBox);
            resetButton->click();
            QCOMPARE(cancel.answered(), 1);
            QCOMPARE(cancel.title(), QStringLiteral("Cycle analysis"));
            QCOMPARE(cancel.text(), QStringLiteral("Measurement data will be reset, Confirm execution ?"));
        }
        // Cancel sends nothing, and the finished run stays as it was.
        QCOMPARE(cycleCommands(received().commands), QStringList());
        QCOMPARE(module()->status(), int(CycleMeasure::Completed));
        {
            MessageBoxAnswers ok(MessageBoxAnswers::Ok, MessageBoxAnswers::FirstBox);
            resetButton->click();
            QCOMPARE(ok.answered(), 1);
        }
        QCOMPARE(cycleCommands(received().commands), QStringList{QStringLiteral(":CBCycle:RESet")});
        QTRY_COMPARE_WITH_TIMEOUT(module()->reportedStatus(), int(CycleMeasure::Idle), SessionFixture::WaitMs);

        // From Idle the start button asks nothing, so no answer is prepared here.
        window->findChild<QPushButton *>(QStringLiteral("pushButton_start"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(module()->reportedStatus(), int(CycleMeasure::Started), SessionFixture::WaitMs);
        received();
        MessageBoxAnswers alarm(MessageBoxAnswers::Ok, MessageBoxAnswers::FirstBox);
        window->findChild<QPushButton *>(QStringLiteral("pushButton_start"))->click();
        // This box is waited for, unlike the reset question, as it need not be open yet when
        // click() returns.
        QTRY_COMPARE_WITH_TIMEOUT(alarm.answered(), 1, SessionFixture::WaitMs);
        QCOMPARE(alarm.title(), QStringLiteral("Alarm"));
        QCOMPARE(alarm.text(), QStringLiteral("Cycle analysis cannot be restarted when it is in progress."));
        QCOMPARE(cycleCommands(received().commands), QStringList());
    }

    // The two buttons of the strip take presses only inside what each draws,
    // and anywhere in it, at the window's smallest size and larger ones: a
    // press inside Reset never starts a run.
    void eachStripButtonTakesThePressesOnItsOwnPicture()
    {
        std::unique_ptr<CycleMeasureWidget> window = showWindow();
        // Positions are final only after the window has been laid out, and they are compared
        // exactly below.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *start = window->findChild<QPushButton *>(QStringLiteral("pushButton_start"));
        auto *reset = window->findChild<QPushButton *>(QStringLiteral("pushButton_reset"));
        // The buttons stay where the user saw them while a run changes the
        // status and count beside them.
        const QPoint startBefore = start->mapTo(window.get(), QPoint(0, 0));
        const QPoint resetBefore = reset->mapTo(window.get(), QPoint(0, 0));
        QVERIFY(runToCompletion());
        QTRY_COMPARE(window->findChild<QLabel *>(QStringLiteral("status"))->text(), QStringLiteral("Complete"));
        // New label texts post layout requests. Delivering them now makes the comparison see the
        // final positions, not those from before a pending layout.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(start->mapTo(window.get(), QPoint(0, 0)), startBefore);
        QCOMPARE(reset->mapTo(window.get(), QPoint(0, 0)), resetBefore);
        received();
        const QSize smallest(CycleMeasureWidget::MinimumWidth, CycleMeasureWidget::MinimumHeight);
        // The smallest size permitted, the usual one and a large one, since the space between the
        // buttons changes with the width.
        for (const QSize size : {smallest, WindowSize, QSize(1900, 900)}) {
            window->resize(size);
            QTRY_COMPARE(window->size(), size);
            QVERIFY(!start->geometry().intersects(reset->geometry()));
            for (QPushButton *button : {start, reset}) {
                const QRect drawn(button->mapTo(window.get(), QPoint(0, 0)), button->size());
                // Goes through each pixel column, as the buttons sit side by side and an overlap
                // would show at their edges. Heights are sampled in quarters: 40 pixels give a
                // step of 10 and lines at 0, 10, 20 and 30. The minimum of 1 keeps the loop from
                // standing still on a very low button.
                for (int x = drawn.left(); x <= drawn.right(); ++x) {
                    for (int y = drawn.top(); y <= drawn.bottom(); y += qMax(1, drawn.height() / 4))
                        QVERIFY2(window->childAt(x, y) == button,
                                 qPrintable(QStringLiteral("%1 at %2,%3").arg(button->objectName()).arg(x).arg(y)));
                }
            }
        }
        // A press at the left of Reset, as the user makes it, asks to reset.
        const QPoint leftOfReset = reset->mapTo(window.get(), QPoint(reset->width() / 5, reset->height() / 2));
        {
            MessageBoxAnswers cancel(MessageBoxAnswers::Cancel, MessageBoxAnswers::FirstBox);
            // Takes whatever widget lies under the point instead of naming the button, so another
            // widget covering Reset would receive the click here too.
            QWidget *target = window->childAt(leftOfReset);
            QVERIFY(target);
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window.get(), leftOfReset));
            QTRY_COMPARE(cancel.answered(), 1);
        }
        // Neither a start nor a reset was sent: the press reached Reset, and its question was
        // cancelled.
        QCOMPARE(cycleCommands(received().commands), QStringList());
        QCOMPARE(module()->status(), int(CycleMeasure::Completed));
    }

    void pagesAreEditableAgainAfterADisconnection()
    {
        // A long run, so that it is still going while the session closes.
        ConnectManager::instance()->sendCommand(QStringLiteral(":CBCycle:COUNt 3000\n"));
        // Shown before the start, so it follows the change to measuring as an open window would.
        std::unique_ptr<CycleMeasureWidget> window = showWindow();
        QCOMPARE(module()->startCycleMeasure(), int(CycleMeasure::Applied));
        QTRY_COMPARE_WITH_TIMEOUT(module()->reportedStatus(), int(CycleMeasure::Started), SessionFixture::WaitMs);
        CycleConfigWidget *page = window->configPage();
        // A right click opens the configuration page. The same event is used twice, to compare the
        // page during a run and after the close.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(100, 100));
        QApplication::sendEvent(window.get(), &rightClick);
        QVERIFY(page->isVisible());
        QVERIFY(!page->formMenu()->isEnabled());
        // The item page's choices are locked; its list number and cursor only point.
        auto *itemChoices = page->itemMenu()->findChild<QWidget *>(QStringLiteral("widget_func"));
        QVERIFY(!itemChoices->isEnabled());
        QVERIFY(page->itemMenu()->findChild<QWidget *>(QStringLiteral("widget_listnum"))->isEnabled());

        // What the measurement windows do when the session goes.
        module()->resetOnClose();
        // The close also shuts the page, so a user does not go on with one opened under the old
        // locks.
        QVERIFY(!page->isVisible());
        QApplication::sendEvent(window.get(), &rightClick);
        QVERIFY(page->isVisible());
        QVERIFY(page->formMenu()->isEnabled());
        QVERIFY(itemChoices->isEnabled());
        page->close();

        // The instrument is still measuring: stop it for the next test.
        module()->updateStatus(CycleMeasure::Started);
        // With the module told Started again, init() finds it not Idle and sends a reset before
        // the next test. The count goes back to 45 for the runs after this one.
        ConnectManager::instance()->sendCommand(QStringLiteral(":CBCycle:COUNt %1\n").arg(MeasuredCycles));
    }

    // The window as the user sees it, following the instrument's runs.
    void renderedWindowFollowsTheInstrument()
    {
        setSyncSource(16);
        std::unique_ptr<CycleMeasureWidget> window = showWindow();
        // Looks the label up anew on each call, so a text read through it is the current one.
        auto label = [&window](const char *name) { return window->findChild<QLabel *>(QLatin1String(name)); };
        QCOMPARE(module()->startCycleMeasure(), int(CycleMeasure::Applied));
        // Part way through the run the strip shows it going.
        QTRY_VERIFY_WITH_TIMEOUT(label("cycleCountValue")->text().toInt() > 0, SessionFixture::WaitMs);
        // The count comes in steps of 16, so 16 or 32 can be seen before the run ends at 45.
        QVERIFY(label("cycleCountValue")->text().toInt() < MeasuredCycles);
        QCOMPARE(label("status")->text(), QStringLiteral("Start"));
        QTRY_COMPARE_WITH_TIMEOUT(module()->reportedStatus(), int(CycleMeasure::Completed), SessionFixture::WaitMs);

        // Two passes over the same checks with different runs: a table still showing the first
        // run's values would fail the second.
        for (int pass = 0; pass < 2; ++pass) {
            const int run = simulated().run();
            QTRY_VERIFY_WITH_TIMEOUT(module()->dataCache().recordCount() == 200, SessionFixture::WaitMs);
            QCOMPARE(label("status")->text(), QStringLiteral("Complete"));
            QCOMPARE(label("syncSourceValue")->text(), QStringLiteral("EXTCLK"));
            QCOMPARE(label("cycleCountValue")->text(), QString::number(MeasuredCycles));
            QCOMPARE(window->size(), WindowSize);

            QTableView *table = window->tableView();
            table->scrollToTop();
            window->grab();
            const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // Cell rectangles are relative to the viewport and the picture covers the whole
            // window; this offset leads from one to the other.
            const QPoint viewportOrigin = table->viewport()->mapTo(window.get(), QPoint(0, 0));
            RecordingPaintDevice texts(table->viewport()->size());
            texts.record(table->viewport());

            // Row 3, column 4 (list item 3): the value sent, in black, inside its cell.
            const QRect plainCell = table->visualRect(table->model()->index(3, 4));
            // The model's column 0 comes before the list items, so column 4 shows item 3.
            const RecordingPaintDevice::DrawnText *plain = texts.find(textOf(SimulatedCycle::valueOf(run, 3, 3)));
            QVERIFY2(plain, qPrintable(texts.textList().join('|')));
            QVERIFY(plainCell.contains(plain->box.center().toPoint()));
            QCOMPARE(plain->color, QColor(Qt::black));
            int dark = 0;
            // Goes along the middle line of the cell. A recorded text shows that drawing was asked
            // for; dark pixels show that it can be seen in the picture.
            for (int x = plainCell.left(); x <= plainCell.right(); ++x) {
                const QColor pixel = image.pixelColor(viewportOrigin + QPoint(x, plainCell.center().y()));
                // A pixel counts when all three colours are below 80, which leaves out red text
                // and light backgrounds.
                dark += pixel.red() < 80 && pixel.green() < 80 && pixel.blue() < 80;
            }
            QVERIFY2(dark > 0, "no text drawn in the cell");

            // Cycle 7 carries the up mark on item 0: red text and the mark 8 px right, 10 px down.
            QCOMPARE(SimulatedCycle::rangeFlagOf(6, 0), 1);
            const QRect markedCell = table->visualRect(table->model()->index(6, 1));
            const RecordingPaintDevice::DrawnText *marked = texts.find(textOf(SimulatedCycle::valueOf(run, 6, 0)));
            QVERIFY(marked);
            QVERIFY(markedCell.contains(marked->box.center().toPoint()));
            QCOMPARE(marked->color, QColor(Qt::red));
            // The offset is 14 right and 18 down from the cell's corner: 6 and 8 pixels into the
            // mark.
            const QColor mark = image.pixelColor(viewportOrigin + markedCell.topLeft() + QPoint(8 + 6, 10 + 8));
            QVERIFY2(mark.red() > 150 && mark.green() < 100 && mark.blue() < 100, qPrintable(mark.name()));
            // The same spot in a cell without a mark must not be red, or the check above could
            // have met the background.
            const QColor noMark = image.pixelColor(viewportOrigin + plainCell.topLeft() + QPoint(8 + 6, 10 + 8));
            QVERIFY(!(noMark.red() > 150 && noMark.green() < 100));

            // A second run: the table follows the new values.
            if (pass == 0) {
                // The reset has to be reported before the next run, because runToCompletion()
                // takes a status left at Completed for the end of its own run.
                module()->resetCycleMeasure();
                QTRY_COMPARE_WITH_TIMEOUT(module()->reportedStatus(), int(CycleMeasure::Idle), SessionFixture::WaitMs);
                QVERIFY(runToCompletion());
                QTRY_VERIFY_WITH_TIMEOUT(simulated().run() != run, SessionFixture::WaitMs);
            }
        }

        // Without the motor card the speed and torque lamps are hidden; the
        // speed lamp still follows the instrument's over-range report.
        QVERIFY(!GPowerAnalyzer::instance()->motorInSlot8());
        for (const char *name : {"speedLabel", "speedColorLabel", "torqueLabel", "torqueColorLabel"})
            QVERIFY(!label(name)->isVisible());
        // The middle of the lamp as it would be drawn. grab() renders a hidden widget too, which
        // is needed here because the lamp is not visible.
        auto lampColour = [&label] {
            const QImage lamp = label("speedColorLabel")->grab().toImage();
            return lamp.pixelColor(lamp.width() / 2, lamp.height() / 2);
        };
        // Blue is the lamp at rest and red the over-range state; both are checked, so the change
        // is seen in each direction.
        QVERIFY(lampColour().blue() > 150);
        QVERIFY(deliver(SimulatedCycle::overRangePacket(SimulatedCycle::SpeedOverRangeEvent, true)));
        QVERIFY2(lampColour().red() > 150 && lampColour().blue() < 100, qPrintable(lampColour().name()));
        MessageBoxAnswers ok(MessageBoxAnswers::Ok, MessageBoxAnswers::FirstBox);
        window->findChild<QPushButton *>(QStringLiteral("pushButton_reset"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(module()->reportedStatus(), int(CycleMeasure::Idle), SessionFixture::WaitMs);
        QVERIFY(lampColour().blue() > 150);
        QCOMPARE(label("status")->text(), QStringLiteral("Reset"));
        // Possible again because the module is Idle; after a run the form would be refused.
        setSyncSource(0);
    }

    // A hostile instrument's packets of keys outside the table: thousands of
    // refused records per packet leave one log line per interval, which
    // counts the ones held back.
    void outOfTableKeysLeaveABoundedLog()
    {
        // 1 << 20 is 1048576 bytes. The record size has to divide this evenly, because the payload
        // is filled with whole records and then recognised by exactly this length.
        constexpr int PacketBytes = 1 << 20;
        constexpr int Packets = 10;
        // The largest signed 32-bit value, the far end of the keys a record can carry.
        constexpr qint32 BadKey = 0x7FFFFFFF;
        constexpr int RecordsPerPacket = PacketBytes / SimulatedCycle::RecordSize;
        const QByteArray record = SimulatedCycle::record(BadKey, 0, 1.0);
        QByteArray payload;
        payload.reserve(PacketBytes);
        while (payload.size() < PacketBytes)
            payload += record;
        const QByteArray packet = SimulatorPackets::dataPacket(SimulatedCycle::DataSubType, 0, payload);

        int hostilePackets = 0;
        // Connected after the module's own slot and direct like it, so the module has handled a
        // packet by the time it is counted. The connection is kept because the lambda refers to a
        // local variable and has to be cut before that goes.
        const QMetaObject::Connection counting = connect(
            m_fixture.session.get(), &T830Object::updatedCycle, this,
            [&hostilePackets](PACKET_DATA_S *taken) {
                // The length tells these packets from the ordinary ones the session goes on
                // receiving.
                if (taken && taken->length == quint32(PacketBytes))
                    ++hostilePackets;
            },
            Qt::DirectConnection);
        const QString refused = QStringLiteral("cycle record key out of the table: 0x7fffffff");
        // Capturing starts before the first packet, so the one line written at once is not missed.
        MessageCapture log;
        for (int i = 0; i < Packets; ++i)
            m_fixture.instrument->sendPacket(packet);
        QTRY_COMPARE_WITH_TIMEOUT(hostilePackets, Packets, SessionFixture::WaitMs);
        QCOMPARE(log.containing(refused).size(), 1);
        // Counts lines by their source file and not by their text, so a different message written
        // for each record would be noticed as well.
        const auto cycleLines = [&log] {
            int lines = 0;
            for (const CapturedMessage &message : log.messages())
                lines += message.file.contains(QLatin1String("CycleMeasure")) ? 1 : 0;
            return lines;
        };
        QCOMPARE(cycleLines(), 1);

        // The instrument goes on; the next line, an interval later, counts what was held back.
        QTimer more;
        connect(&more, &QTimer::timeout, this, [this, &packet] { m_fixture.instrument->sendPacket(packet); });
        more.start(500);
        // The second line needs both a passed interval and a further refused record, which the
        // timer supplies. Two intervals leave room for it.
        QTRY_VERIFY_WITH_TIMEOUT(log.containing(refused).size() == 2, 2 * LogThrottle::DefaultIntervalMs);
        more.stop();
        // Comes before the counter goes out of scope, as packets may still arrive.
        disconnect(counting);
        QCOMPARE(cycleLines(), 2);
        const QString summary = log.containing(refused).last().text;
        const QRegularExpressionMatch held = QRegularExpression(QStringLiteral("and (\\d+) more")).match(summary);
        QVERIFY2(held.hasMatch(), qPrintable(summary));
        // The first record wrote its own line and the rest of the ten packets were held back: ten
        // times the records per packet, less one. The timer's packets can add to that, so it is a
        // lower bound.
        QVERIFY2(held.captured(1).toLongLong() >= qint64(Packets) * RecordsPerPacket - 1, qPrintable(summary));
        // The session still answers after the flood.
        QVERIFY(m_fixture.sendMarkerAndWait());
    }

private:
    // Members are destroyed in reverse order: the recording window, the session, then the
    // environment with the store that both may use.
    std::unique_ptr<TestEnvironment> m_env;
    SessionFixture m_fixture;
    std::unique_ptr<RecordingCycleWindow> m_window;
};

QTEST_MAIN(CycleSessionTest)
#include "tst_cyclesession.moc"
