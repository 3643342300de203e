/*
 * Drives the measurement windows from their first frame to their closing and compares what they do
 * with three things: the command lines a connected instrument received, the calls a host object
 * recorded, and the state of real buttons and labels. The models, the host and the windows are
 * built anew for each test, while the settings, the connection and several singletons live on, so
 * state left in them has to be put back afterwards. Reading the received commands also consumes
 * them, which is why many tests read them once and drop the result before the step they check.
 * Windows left for later are built from the event loop, so tests wait for their announcements
 * instead of counting them at once.
 */
#include "ConnectManager.h"
#include "CycleMeasure.h"
#include "FlickerTexts.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataMeasure.h"
#include "GcfgStoreSetting.h"
#include "GglobalDataTable.h"
#include "MeasureWindow.h"
#include "MeasureWindowHost.h"
#include "MeasureWindows.h"
#include "Settings.h"
#include "SettingsKeys.h"
#include "ConfigModelHost.h"
#include "ShownWindowsQuery.h"
#include "ConnectedInstrument.h"
#include "T830Object.h"
#include "View.h"
#include "widget/SplitterWidget.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// The cycle module's set-up asks for its first rows at every first frame.
const QStringList CycleSetUp{":ClEar:DATA:TPYE", ":CBCycle:DATA? 0,20"};
// The numeric window's reset asks for its page (nothing more without a numeric model).
const QStringList NumericReset{":ClEar:DATA:TPYE"};
// Its item page, once made, tells the instrument its first page and asks for its items.
const QStringList NumericPageSetUp{":DISPlay:NUMeric:CUSTom:PAGE 1", ":ClEar:DATA:TPYE", ":BASical:DATA?",
                                   "SIGMa:BASical:DATA?"};
// The flicker window tells the instrument its first page; built while
// another display is shown it asks for no flicker data, and the motor window
// none of its own.
const QStringList FlickerPageSetUp{":FLICker:DISPlay:PAGE 1"};
// For a stored display outside the split screen. The flicker window is then built within the first
// frame, so its page line falls between the lines of the numeric page and the numeric reset: 4 + 1
// + 1 + 2 = 8 lines, against 7 for a split-screen display. The order counts, as the lists are
// compared line by line.
const QStringList WindowsSetUp = NumericPageSetUp + FlickerPageSetUp + NumericReset + CycleSetUp;
// With a split-screen display shown the first frame builds no centre window.
const QStringList SplitScreenSetUp = NumericPageSetUp + NumericReset + CycleSetUp;
// With a split-screen display the first frame builds the motor window, which
// holds the motor settings; the other centre windows follow in this order:
// IEC, flicker, FFT, X-Y, cycle, LVRT, master/slave and replay.
const QList<int> QuietCentreBits{0x10, 0x80, 0x20, 0x8000, 0x100000, 0x200000, 0x400000, 0x500000};

// The main window as the measurement windows see it, with real controls.
// Counts the style changes of some widgets while it lives.
class StyleChangeCounter : public QObject
{
public:
    // Takes no ownership of the widgets. When the counter is destroyed Qt drops it from their
    // filter lists, so it may go before them.
    explicit StyleChangeCounter(std::initializer_list<QWidget *> widgets)
    {
        // Only a polished widget is polished again by a new style sheet.
        for (QWidget *widget : widgets) {
            // Polishing comes before the filter is installed, so events caused by the polishing
            // itself are not counted.
            widget->ensurePolished();
            widget->installEventFilter(this);
        }
    }
    // Sees the events of the watched widgets before they do.
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Qt sends this event to a polished widget when its style sheet is set, which makes the
        // count a measure of repeated styling work.
        if (event->type() == QEvent::StyleChange)
            ++count;
        // False lets the event go on to the widget; true would swallow it and the watched widgets
        // would stop behaving normally.
        return false;
    }
    // Runs on over all watched widgets together, so a test can tell that one indicator changed but
    // not which one.
    int count = 0;
};

// Stands in for the main window. Calls that the tests care about are counted or listed, the rest
// do nothing, and the controls are real widgets so that enabled state, text and style sheets can
// be read back.
class TestHost : public MeasureWindowHost
{
public:
    // Settles who deletes the panes before the members go. The members are then destroyed in
    // reverse order of declaration: the controls, the splitter, and last the holder of the panes.
    ~TestHost() override
    {
        // Emptying the splitter first leaves the panes with the parents they will keep, which the
        // check below depends on.
        splitter->clear();
        for (QWidget *pane : qAsConst(panes)) {
            // A pane with a parent is deleted by that parent; one without would leak, and deleting
            // both kinds here is not needed.
            if (!pane->parent())
                delete pane;
        }
    }

    // Builds the controls under one hidden holder, which owns them. The raw pointers kept beside
    // it are for access and must not be deleted.
    TestHost()
    {
        controlsHolder.reset(new QWidget);
        startPause = new QPushButton(controlsHolder.get());
        // Without this setChecked has no effect on a push button, and the checks of the running
        // and held states would see nothing.
        startPause->setCheckable(true);
        single = new QPushButton(controlsHolder.get());
        rate = new QLabel(controlsHolder.get());
        averaging = new QLabel(controlsHolder.get());
        lineFilter = new QLabel(controlsHolder.get());
        freqFilter = new QLabel(controlsHolder.get());
        store = new QPushButton(controlsHolder.get());
        integration = new QPushButton(controlsHolder.get());
        for (int i = 0; i < MeasureControls::ElementCount; ++i) {
            voltage[i] = new QLabel(controlsHolder.get());
            current[i] = new QLabel(controlsHolder.get());
        }
    }

    void stepLoadDialog() override { ++loadSteps; }
    // The layout makes the window a child of the pane, so a test finds a window's pane through
    // parentWidget().
    QWidget *wrapInPane(QWidget *window) override
    {
        // The pane belongs to the hidden holder until something else, such as the splitter, takes
        // it over.
        auto *pane = new QFrame(panesHolder.get());
        (new QVBoxLayout(pane))->addWidget(window);
        // Kept in the order of building, so last() is the newest pane and the size tells how many
        // split-screen windows exist so far.
        panes << pane;
        return pane;
    }
    SplitterWidget *splitScreen() override { return splitter.get(); }
    // Records the window bit and the order of the calls, so a test can tell one call with the
    // right bit from none or from several.
    void showStackedWidget(int windowBit) override { stacked << windowBit; }
    void enterMultiWindowMode() override { ++multiWindowModes; }
    void showCentralArea() override {}
    void linkReplay(Replay *) override { ++replayLinks; }
    void sendBtnStates() override { ++buttonStateNotices; }
    // Hands out pointers to the widgets above, filled in anew at each call. The widgets stay the
    // property of the holder, so a copy of the struct is usable while the host lives.
    MeasureControls controls() override
    {
        MeasureControls controls;
        controls.startPauseButton = startPause;
        controls.singleButton = single;
        controls.updateRateLabel = rate;
        controls.storeControls = {store};
        controls.integrationControl = integration;
        controls.averagingIndicator = averaging;
        controls.lineFilterIndicator = lineFilter;
        controls.freqFilterIndicator = freqFilter;
        for (int i = 0; i < MeasureControls::ElementCount; ++i) {
            controls.voltageIndicators[i] = voltage[i];
            controls.currentIndicators[i] = current[i];
        }
        return controls;
    }
    // A default QSize is invalid, with both sides -1, so no size of a real main window enters the
    // tests.
    QSize centralStackSize() override { return QSize(); }
    void followSizeChanges(QObject *, std::function<void(bool)>) override {}
    // No launcher number: the master/slave window publishes nothing from these tests.
    int instanceNumber() const override { return 0; }

    // Declared before the splitter and therefore destroyed after it.
    std::unique_ptr<QWidget> panesHolder{new QWidget};
    std::unique_ptr<SplitterWidget> splitter{new SplitterWidget};
    std::unique_ptr<QWidget> controlsHolder;
    QList<QWidget *> panes;
    QList<int> stacked;
    int loadSteps = 0;
    int multiWindowModes = 0;
    int replayLinks = 0;
    int buttonStateNotices = 0;
    QPushButton *startPause;
    QPushButton *single;
    QPushButton *store;
    QPushButton *integration;
    QLabel *rate;
    QLabel *averaging;
    QLabel *lineFilter;
    QLabel *freqFilter;
    QLabel *voltage[MeasureControls::ElementCount];
    QLabel *current[MeasureControls::ElementCount];
};

// The smallest concrete View: it adds a name and nothing else, so what it sends shows the
// behaviour of the base class alone.
class CommandView : public View
{
public:
    QString viewName() const override { return QStringLiteral("Command View"); }
};

// Turns a block of commands into the form in which the received ones are compared, one entry for
// each command. ":BASical:DATA?\n:FFT:DATA?\n" gives two entries, as the empty piece after the
// last line break is skipped.
QStringList lines(const QString &commands)
{
    return commands.split(QRegularExpression("[\n;]"), Qt::SkipEmptyParts);
}

// Gives the analyser a configuration as if the instrument had reported it. Bit n of the element
// mask stands for element n + 1, so 0x5 means elements 1 and 3; the tests use 0x80 in the motor
// word for a fitted motor board.
void applyConfigHeader(quint32 elementMask, quint32 motorWord)
{
    // Static storage keeps the pointer handed over below valid after the return. The next call
    // overwrites the same table.
    static CONFIG_TABLE_TYPE table;
    // Clears the fields an earlier test may have set, since the table outlives the call.
    table = {};
    table.header.elementMask = elementMask;
    table.header.motorWord = motorWord;
    GPowerAnalyzer::instance()->applyConfig(&table);
}

// The main window's configuration "R9PcConfig_2", where the IEC run state lives.
class ConfigurationHost : public ConfigModelHost
{
public:
    // Registers itself once its settings object exists, as members are built before the
    // constructor's body runs. The destructor withdraws it while that object is still alive.
    ConfigurationHost() { setCurrent(this); }
    ~ConfigurationHost() override { setCurrent(nullptr); }
    View *getSettingView() override { return nullptr; }
    void showMessage(const QString &, const QString &) override {}
    QSettings *configuration() const override { return config.get(); }

    // The file lands under the path given to QSettings::setPath, so this host must be made after
    // that call.
    std::unique_ptr<QSettings> config{new QSettings(QSettings::IniFormat, QSettings::UserScope,
                                                    QString::fromLatin1(Settings::OrganisationName),
                                                    QStringLiteral("R9PcConfig_2"))};
};

} // namespace

// Runs its private slots as tests in the order they are written, with init before and cleanup
// after each one and after each row of a data table.
class TestMeasureWindows : public QObject
{
    Q_OBJECT

private:
    // Holds the settings files of the run and removes them when the test object is destroyed.
    QTemporaryDir m_dir;
    Settings *m_settings = nullptr;
    ConnectedInstrument m_link;
    std::unique_ptr<TestHost> m_host;
    std::unique_ptr<GcfgDataInteg> m_integ;
    std::unique_ptr<GcfgDataFlicker> m_flicker;
    std::unique_ptr<GcfgDataMeasure> m_measure;
    // Holds a plain pointer to the host, so it has to be built after the host and destroyed before
    // it.
    std::unique_ptr<MeasureWindows> m_windows;
    std::unique_ptr<ConfigurationHost> m_configuration;

    void set(const QString &key, const QVariant &value) { m_settings->setValue(key, value); }

    // Gives the lines received since the last call. A call whose result is dropped is therefore a
    // step of its own: it keeps earlier commands out of the next comparison.
    QStringList receivedCommands() { return m_link.receivedCommands(); }

private slots:
    // Prepares what all tests share. The order matters: first the directory, then the settings
    // that are stored in it, then the command route, and last the connection. The bar orders 1 and
    // 50 set here are what the bar queries further down are worked out from.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Takes effect for QSettings objects made afterwards, so it precedes both the settings and
        // the configuration host. Otherwise the run would read and write the user's own files.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        Settings::prepareInstance(2);
        // Owned by the test object through its parent, so it outlives the models and windows of
        // the single tests.
        m_settings = new Settings(this);
        m_configuration.reset(new ConfigurationHost);
        // As program start does: the views' commands go to the connection.
        View::setCommandSink([](const QString &command) { ConnectManager::instance()->sendCommand(command); });
        set("GUI/Bar/StarPointsOrder", 1);
        set("GUI/Bar/EndPointsOrder", 50);

        QVERIFY(m_link.connect());
    }

    // The starting point of each test: running, numeric display, one element and no motor board.
    // The models are made before the windows, and the host before the windows that get its
    // pointer.
    void init()
    {
        set("SYS/holdState", false);
        set(MeasureWindows::MeasureModeKey, int(MW_NUMERIC));
        // Must be repeated for each test, since the analyser is a singleton and some tests leave a
        // motor board or more elements behind.
        applyConfigHeader(0x1, 0);
        m_integ.reset(new GcfgDataInteg);
        m_flicker.reset(new GcfgDataFlicker);
        m_measure.reset(new GcfgDataMeasure);
        m_host.reset(new TestHost);
        m_windows.reset(new MeasureWindows(m_host.get()));
    }

    // Takes things down in the reverse order of init, then puts back the singletons and settings
    // that tests change, so that one row cannot decide the outcome of the next.
    void cleanup()
    {
        // The windows go first, while the host and the models they work with still exist.
        m_windows.reset();
        m_host->splitter->clear();
        m_host.reset();
        m_measure.reset();
        m_flicker.reset();
        m_integ.reset();
        // The store settings survive the test. A store left as started, for example, would make
        // later rows find the cycle measurement unavailable.
        GcfgStoreSetting *store = GcfgStoreSetting::instance();
        store->windingUp(true);
        store->setInstrumentConverting(false);
        store->setWindowsReady(false);
        CycleMeasure::instance()->updateStatus(CycleMeasure::Idle);
        set(GcfgDataMeasure::SyncMeasureModeKey, 0);
        m_configuration->config->setValue(SettingsKeys::IecMeasureState, int(GcfgDataIecHarmonic::IEC_MEASURE_STOP));
        set("SYS/UPDATERATE_AUTO", false);
        set("SYS/UPDATERATE", 500);
        // Comes last so that commands sent while taking down or resetting do not appear in the
        // first comparison of the next test.
        m_link.instrument()->clearLog();
    }

    void cleanupTestCase() { m_link.stop(); }

    // Follows one command from a view through the sink set in initTestCase to the instrument. The
    // line break ends the command on its way and is not part of what is received.
    void viewSendsThroughTheConnection()
    {
        CommandView view;
        view.sendCommand(":INPut:WIRing P1W2\n");
        QCOMPARE(receivedCommands(), QStringList{":INPut:WIRing P1W2"});
    }

    // Checks the first frame in three stages: what it builds at once, what the event loop adds
    // later, and what a second first frame leaves as it is.
    void firstFrameCreatesTheWindowsOnceAndAsksForTheStoredDisplay()
    {
        set(MeasureWindows::MeasureModeKey, int(MW_WAVE));
        // Set up before the first frame, as the motor window is announced during that call.
        QSignalSpy announced(m_windows.get(), &MeasureWindows::centerWidgetAdded);
        m_windows->initializeMeasureWindows();
        // Built before its first values: the numeric window and the shown one.
        QCOMPARE(m_host->panes.size(), 2);
        QList<QWidget *> panes = m_host->splitter->windowList();
        // The list has a place for each of the five split-screen windows, with a null pointer
        // where none is built yet: two built, three empty.
        QCOMPARE(panes.size(), 5);
        QCOMPARE(panes.count(nullptr), 3);
        QCOMPARE(m_windows->numeric()->parentWidget(), panes[0]);
        // The window list counts fixed positions, while widgetAt counts what is shown. The wave
        // pane is thus position 1 of the list but the first shown widget.
        QCOMPARE(m_host->splitter->widgetAt(0), panes[1]);
        // The three basic lines come twice in part: once with the change of mode and once in the
        // wave display's own block, which makes six lines in all.
        const QStringList waveQueries = QStringList({":ClEar:DATA:TPYE", ":BASical:DATA?", "SIGMa:BASical:DATA?"})
            + lines(":BASical:DATA?\nSIGMa:BASical:DATA?\n:WAVE:DATA?\n");
        QCOMPARE(receivedCommands(), SplitScreenSetUp + QStringList("DISPlay:MODE Wave") + waveQueries);

        // The motor window came with the first frame; the other centre
        // windows follow once the first values are drawn, one at a time, and
        // ask the instrument for no data: the display keeps the data it asked
        // for (or a page shown meanwhile asked for).
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announced.at(0).at(0).toInt(), int(MW_MOTOR));
        // Runs the event loop until the eight remaining centre windows are announced, nine with
        // the motor window. A plain comparison would look before the idle slices had a chance to
        // run.
        QTRY_COMPARE(announced.count(), 1 + QuietCentreBits.size());
        QList<int> bits;
        for (const QList<QVariant> &args : qAsConst(announced))
            bits << args.at(0).toInt();
        // Drops the motor window's announcement and compares the rest in order, not merely as a
        // set.
        QCOMPARE(bits.mid(1), QuietCentreBits);
        QCOMPARE(m_host->replayLinks, 1);
        QCOMPARE(receivedCommands(), FlickerPageSetUp);
        // The other split-screen windows came before them, each in its pane.
        panes = m_host->splitter->windowList();
        QCOMPARE(m_host->panes.size(), 5);
        QCOMPARE(panes.count(nullptr), 0);
        // The positions in the splitter are fixed as numeric, wave, vector, bar and trend,
        // whichever of them was built first.
        const QList<QWidget *> inOrder{m_windows->numeric(), m_windows->wave(), m_windows->vector(),
                                       m_windows->bar(), m_windows->trend()};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(inOrder[i]->parentWidget(), panes[i]);

        announced.clear();
        // The accessors return the windows already built, so nothing is announced a second time.
        QVERIFY(m_windows->flicker());
        QVERIFY(m_windows->motor());
        QVERIFY(announced.isEmpty());

        // Building the other four panes in the background must not bring them onto the screen: the
        // splitter still shows the wave pane alone.
        QCOMPARE(m_host->splitter->count(), 1);
        QCOMPARE(m_host->splitter->widgetAt(0), m_windows->wave()->parentWidget());
        QCOMPARE(GglobalDataTable::instance()->shownWindows(), quint32(MW_WAVE));

        announced.clear();
        m_windows->initializeMeasureWindows();
        QVERIFY(announced.isEmpty());
        QCOMPARE(m_host->panes.size(), 5);
        QCOMPARE(m_host->splitter->windowList(), panes);
        // Four lines are enough to tell the difference: 1 for the reset, 2 for the cycle set-up, 1
        // for the mode. The item page's own lines are missing at the front because the page
        // already exists.
        QCOMPARE(receivedCommands().mid(0, 4), NumericReset + CycleSetUp + QStringList("DISPlay:MODE Wave"));
    }

    // Nothing in this test runs the event loop between the first frame and the requests, so a
    // window found here was built by the request and not by an idle slice.
    void windowLeftForLaterIsBuiltWhenShown()
    {
        m_windows->initializeMeasureWindows();
        receivedCommands();
        // The numeric window is also the one shown, so a single pane exists where the wave display
        // needed two.
        QCOMPARE(m_host->panes.size(), 1);
        // The trend window about to be shown in the split screen, before its
        // idle slice came: built at once, in its pane, asking for nothing.
        m_host->splitter->clear();
        // The position has no pane yet, so the splitter has to get one built before it can report
        // success.
        QVERIFY(m_host->splitter->showWindow(MeasureWindows::TrendPosition));
        QCOMPARE(m_host->panes.size(), 2);
        QCOMPARE(m_host->splitter->widgetAt(0), m_host->panes.last());
        QCOMPARE(m_windows->trend()->parentWidget(), m_host->panes.last());
        QCOMPARE(receivedCommands(), QStringList());
        // An IEC window asked for is built at once too.
        QSignalSpy announced(m_windows.get(), &MeasureWindows::centerWidgetAdded);
        QVERIFY(m_windows->iecHarmonic());
        QCOMPARE(announced.count(), 1);
        QCOMPARE(receivedCommands(), QStringList());
    }

    // With the numeric display shown the flicker window waits to be built,
    // but the flicker results reach it from the first frame on: a copy made
    // before its idle slice builds it then, and no window built so asks the
    // instrument for data of its own.
    void flickerResultsReachTheWindowFromTheFirstFrame()
    {
        set(MeasureWindows::MeasureModeKey, int(MW_NUMERIC));
        QSignalSpy announced(m_windows.get(), &MeasureWindows::centerWidgetAdded);
        m_windows->initializeMeasureWindows();
        // The motor window, built with the first frame for its settings,
        // leaves the numeric display's data request alone.
        const QStringList numericQueries{":ClEar:DATA:TPYE", ":BASical:DATA?", "SIGMa:BASical:DATA?"};
        QCOMPARE(receivedCommands(), SplitScreenSetUp + QStringList("DISPlay:MODE Numeric") + numericQueries);
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announced.at(0).at(0).toInt(), int(MW_MOTOR));
        // Asking for the window in which results are shown is what builds it. The count rises from
        // 1 to 2 without the event loop.
        WinFlicker *window = FlickerResults::resultWindow();
        QVERIFY(window);
        QCOMPARE(announced.count(), 2);
        QCOMPARE(announced.at(1).at(0).toInt(), int(MW_FLICKER));
        // The results and the windows object must agree on one window; a second one would get the
        // data while the first is shown.
        QCOMPARE(window, m_windows->flicker());
        QCOMPARE(receivedCommands(), FlickerPageSetUp);
        // The expected total is still nine, as the window built early is one of the eight and its
        // turn in the queue adds nothing.
        QTRY_COMPARE(announced.count(), 1 + QuietCentreBits.size());
    }

    void cycleWindowIsAnnouncedWithTheOthers()
    {
        QSignalSpy announced(m_windows.get(), &MeasureWindows::centerWidgetAdded);
        m_windows->initializeMeasureWindows();
        receivedCommands();
        QTRY_COMPARE(announced.count(), 1 + QuietCentreBits.size());
        // Looks for the entry by its window bit, so the test does not depend on the cycle window's
        // place in the order.
        const auto cycleEntry = std::find_if(announced.cbegin(), announced.cend(), [](const QList<QVariant> &args) {
            return args.at(0).toInt() == int(MW_CYCLE);
        });
        QVERIFY(cycleEntry != announced.cend());
        QVERIFY(m_windows->cycle());
        // The second argument of the signal is the window itself, which lets a receiver place it
        // without asking for it.
        QCOMPARE(cycleEntry->at(1).value<QWidget *>(), static_cast<QWidget *>(m_windows->cycle()));
        // Created once: a second start of the windows keeps it.
        QPointer<CycleMeasureWidget> window = m_windows->cycle();
        m_windows->initializeMeasureWindows();
        receivedCommands();
        QCOMPARE(m_windows->cycle(), window.data());
    }

    // Works on the cycle module alone, without any windows. The wanted value 3 is copied to the
    // slot key only when a request is pending and a motor board is reported.
    void cycleSetUpRestoresTheMotorSyncOnlyWithAMotorBoard()
    {
        CycleMeasure *cycle = CycleMeasure::instance();
        set(CycleMeasure::MotorSyncKey, 3);
        set(CycleMeasure::MotorSlotSyncKey, 0);
        cycle->requestMotorSync();

        // With motor word 0 from init the value is not copied and the request stays pending, so it
        // can still be met once a board shows up.
        cycle->initMeasureWindow();
        QCOMPARE(receivedCommands(), CycleSetUp);
        QCOMPARE(m_settings->value(CycleMeasure::MotorSlotSyncKey).toInt(), 0);
        QVERIFY(cycle->isMotorSyncPending());

        // The bit 0x80 reports the board. The next set-up copies the 3 and uses up the request.
        applyConfigHeader(0x7F, 0x80);
        cycle->initMeasureWindow();
        QCOMPARE(m_settings->value(CycleMeasure::MotorSlotSyncKey).toInt(), 3);
        QVERIFY(!cycle->isMotorSyncPending());

        set(CycleMeasure::MotorSyncKey, 5);
        // The stored value is now 5, but no new request was made, so the slot keeps the 3 it got
        // before.
        cycle->initMeasureWindow();
        QCOMPARE(m_settings->value(CycleMeasure::MotorSlotSyncKey).toInt(), 3);
        receivedCommands();
    }

    // The mode is kept in two places, the settings and the analyser. Both start at 7 and both must
    // read 1 after the first frame, or the display and the instrument side would disagree.
    void firstFrameSetsTheStartMeasureMode()
    {
        set("SYS/MEASUREMODE", 7);
        GPowerAnalyzer::instance()->setMeasureMode(7);
        m_windows->initializeMeasureWindows();
        receivedCommands();
        QCOMPARE(m_settings->value("SYS/MEASUREMODE").toInt(), 1);
        QCOMPARE(GPowerAnalyzer::instance()->measureMode(), 1u);
    }

    void firstFrameBringsBackTheStoreProgressAndMarksTheWindowsReady()
    {
        GcfgStoreSetting *store = GcfgStoreSetting::instance();
        QSignalSpy shown(store, &GcfgStoreSetting::sig_showStorageProgress);
        m_windows->initializeMeasureWindows();
        // No conversion is under way here, so there is no progress to bring back.
        QVERIFY(shown.isEmpty());
        QVERIFY(store->isWindowsReady());

        // The ready mark is taken away so that the second first frame can be seen to set it again.
        store->setWindowsReady(false);
        store->setInstrumentConverting(true);
        m_windows->initializeMeasureWindows();
        QCOMPARE(shown.count(), 1);
        QVERIFY(store->isWindowsReady());
        receivedCommands();
    }

    // Checks that a session's signals reach the windows and that their announcements come back out
    // through the session.
    void followsTheSessionsFramesAndStatus()
    {
        {
            // Lives in an inner block, so the session ends while the windows still exist.
            T830Object session(nullptr, 0);
            m_windows->attachSession(&session);
            // Attached twice on purpose: a doubled connection would handle each signal twice and
            // show up in the count of announcements below.
            m_windows->attachSession(&session);
            QSignalSpy announced(&session, &T830Object::centerWidgetAdded);
            emit session.sigInitializeMeasureWindows();
            QCOMPARE(announced.count(), 1);
            QTRY_COMPARE(announced.count(), 1 + QuietCentreBits.size());
            // Takes the first 7 + 1 lines, the set-up and the mode. The queries that follow are
            // checked in the table of display modes.
            QCOMPARE(receivedCommands().mid(0, SplitScreenSetUp.size() + 1),
                     SplitScreenSetUp + QStringList("DISPlay:MODE Numeric"));

            set("SYS/holdState", true);
            emit session.sigHoldControlsFromSettings();
            QCOMPARE(m_host->startPause->text(), QString("Start"));

            applyConfigHeader(0x1, 0);
            emit session.sigElementIndicators(0x1);
            QCOMPARE(m_host->voltage[0]->styleSheet(), QString("border-image:url(:/Element/Active/U1.png)"));
        }
        receivedCommands();
    }

    // Each row names a stored mode and what the first frame makes of it: the lines sent after the
    // set-up, the mask of shown windows, whether the window sits in the split screen, and whether
    // the host is told to bring up a stacked widget. The last two are independent, as vector and
    // bar have both.
    void eachDisplayModeSendsItsModeAndQueries_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<quint32>("motorWord");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<quint32>("shownMask");
        QTest::addColumn<bool>("inSplitScreen");
        QTest::addColumn<bool>("stacked");
        const QStringList basics{":ClEar:DATA:TPYE", ":BASical:DATA?", "SIGMa:BASical:DATA?"};
        const auto mode = [](const char *name) { return QStringList(QString("DISPlay:MODE %1").arg(name)); };
        QTest::newRow("numeric") << 0x1 << 0u << mode("Numeric") + basics << quint32(MW_NUMERIC) << true << false;
        QTest::newRow("vector")
            << 0x40 << 0u
            << mode("Vector") + basics + lines(":BASical:DATA?\nSIGMa:BASical:DATA?\n:HARMonics:DATA? 1,1\n:VECT:DATA?\n")
            << quint32(MW_VECTOR) << true << true;
        QTest::newRow("trend")
            << 0x8 << 0u
            << mode("Trend") + basics + lines(":BASical:DATA?\nSIGMa:BASical:DATA?\n:TRENd:DATA?\n:HARMonics:INFO?\n")
            << quint32(MW_TREND) << true << false;
        // The stored orders 1 and 50 appear in the query as 1,51: the second number is one above
        // the end order.
        QTest::newRow("bar orders 1 to 50")
            << 0x100 << 0u << mode("Bar") + basics + lines(":BASical:DATA?\nSIGMa:BASical:DATA?\n:BAR:DATA? 1,51\n")
            << quint32(MW_BAR) << true << true;
        QTest::newRow("IEC harmonics") << 0x10 << 0u
                                       << mode("IECHarm") + basics + lines(":BASical:DATA?\n:IECHarmonic:DATA?\n")
                                       << quint32(MW_IEC_HARMONIC) << false << true;
        QTest::newRow("FFT") << 0x20 << 0u << mode("FFT") + basics + lines(":BASical:DATA?\n:FFT:DATA?\n")
                             << quint32(MW_FFT) << false << true;
        QTest::newRow("flicker") << 0x80 << 0u << mode("Flicker") + basics + lines(":BASical:DATA?\n:FLICker:DATA?\n")
                                 << quint32(MW_FLICKER) << false << true;
        QTest::newRow("X-Y")
            << 0x8000 << 0u
            << mode("XY") + basics + lines(":BASical:DATA?\nSIGMa:BASical:DATA?\n:XY:DATA?\n:HARMonics:INFO?\n")
            << quint32(MW_XY) << false << true;
        QTest::newRow("cycle") << 0x100000 << 0u << mode("CBCycle") + basics + QStringList(":CBCycle:DATA? 0,20")
                               << quint32(MW_CYCLE) << false << true;
        // The motor display sends its mode and asks for no data at all.
        QTest::newRow("motor with board") << 0x200 << 0x80u << mode("Motor") << quint32(MW_MOTOR) << false << true;
        // The same stored mode without the board bit falls back to numeric, in the mode sent, in
        // the queries and in the mask.
        QTest::newRow("motor without board")
            << 0x200 << 0u << mode("Numeric") + basics << quint32(MW_NUMERIC) << true << false;
        // Sends neither a mode nor a query and leaves the mask as it was. The numeric bit expected
        // here is the one the test sets beforehand.
        QTest::newRow("several windows") << 0x2000 << 0u << QStringList() << quint32(MW_NUMERIC) << false << true;
        QTest::newRow("unknown mode shows numeric")
            << 0x4 << 0u << mode("Numeric") + basics << quint32(MW_NUMERIC) << true << false;
    }
    void eachDisplayModeSendsItsModeAndQueries()
    {
        QFETCH(int, mode);
        QFETCH(quint32, motorWord);
        QFETCH(QStringList, expected);
        QFETCH(quint32, shownMask);
        QFETCH(bool, inSplitScreen);
        QFETCH(bool, stacked);
        // Gives the mask a known value, since it lives in a singleton and one row expects it to
        // stay unchanged.
        GglobalDataTable::instance()->setShownWindows(MW_NUMERIC);
        applyConfigHeader(0x1, motorWord);
        set(MeasureWindows::MeasureModeKey, mode);

        m_windows->initializeMeasureWindows();
        // A split-screen display leaves the centre windows for later.
        QCOMPARE(receivedCommands(), (inSplitScreen ? SplitScreenSetUp : WindowsSetUp) + expected);
        QCOMPARE(GglobalDataTable::instance()->shownWindows(), shownMask);
        QCOMPARE(m_host->splitter->count(), inSplitScreen ? 1 : 0);
        // The expected list holds the stored mode itself, so a right number of calls with a wrong
        // window bit fails as well.
        QCOMPARE(m_host->stacked, stacked ? QList<int>{mode} : QList<int>{});
        QCOMPARE(m_host->multiWindowModes, mode == 0x2000 ? 1 : 0);
    }

    // Goes once round the cycle of running, held and running. The button's text names the next
    // action, so it reads Start while held and Hold while running.
    void holdTogglesBetweenRunningAndHeld()
    {
        m_windows->slotStartPauseStatus();
        QCOMPARE(receivedCommands(), QStringList{"HOld ON"});
        QVERIFY(m_settings->value("SYS/holdState").toBool());
        QCOMPARE(m_host->startPause->text(), QString("Start"));
        QVERIFY(m_host->single->isEnabled());
        QVERIFY(!m_host->store->isEnabled());

        // A single measurement is sent while held; the same call at the end of the test, while
        // running, sends nothing.
        m_windows->slotSetSingleStatus();
        QCOMPARE(receivedCommands(), QStringList{":SYSTem:SINGLE"});

        // Checked first, so that the release can be seen to uncheck it.
        m_host->startPause->setChecked(true);
        m_windows->slotHoldOn();
        QVERIFY(!m_host->startPause->isChecked());
        QCOMPARE(receivedCommands(), QStringList{"HOld OFF"});
        QVERIFY(!m_settings->value("SYS/holdState").toBool());
        QCOMPARE(m_host->startPause->text(), QString("Hold"));
        QVERIFY(!m_host->single->isEnabled());
        QVERIFY(m_host->store->isEnabled());
        // Two changes of the hold state so far, two notices to the host.
        QCOMPARE(m_host->buttonStateNotices, 2);

        m_windows->slotSetSingleStatus();
        QVERIFY(receivedCommands().isEmpty());
    }

    // With the flicker window alone on screen the start button is checked and the host is told,
    // but the instrument gets no hold command and the stored hold state stays false.
    void flickerAloneOnlyChecksTheStartButton()
    {
        GglobalDataTable::instance()->setShownWindows(MW_FLICKER);
        m_windows->slotStartPauseStatus();
        QVERIFY(m_host->startPause->isChecked());
        QVERIFY(receivedCommands().isEmpty());
        QVERIFY(!m_settings->value("SYS/holdState").toBool());
        QCOMPARE(m_host->buttonStateNotices, 1);
        // cleanup does not touch the mask of shown windows, so the test puts it back itself.
        GglobalDataTable::instance()->setShownWindows(MW_NUMERIC);
    }

    // The number of frames matters for the LVRT display: its start button is still enabled at
    // frame 1 and disabled at frame 2. The flicker display has it disabled from frame 0.
    void holdControlsFollowTheSettings_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("frames");
        QTest::addColumn<bool>("startEnabled");
        QTest::addColumn<QString>("text");
        QTest::newRow("running") << 0x1 << false << 5 << true << "Hold";
        QTest::newRow("held") << 0x1 << true << 5 << true << "Start";
        QTest::newRow("flicker") << 0x80 << false << 0 << false << "Hold";
        QTest::newRow("LVRT, first frame") << 0x200000 << false << 1 << true << "Hold";
        QTest::newRow("LVRT, later frames") << 0x200000 << false << 2 << false << "Hold";
    }
    void holdControlsFollowTheSettings()
    {
        QFETCH(int, mode);
        QFETCH(bool, held);
        QFETCH(int, frames);
        QFETCH(bool, startEnabled);
        QFETCH(QString, text);
        set(MeasureWindows::MeasureModeKey, mode);
        set("SYS/holdState", held);
        m_windows->syncHoldControls(frames);
        QCOMPARE(m_host->startPause->isEnabled(), startEnabled);
        QCOMPARE(m_host->startPause->text(), text);
        // Checked means running here, the opposite of the stored hold state, while the single
        // button is enabled just when held.
        QCOMPARE(m_host->startPause->isChecked(), !held);
        QCOMPARE(m_host->single->isEnabled(), held);
    }

    // The rows follow three rules. Start and integration are enabled while the flicker status is
    // 0. Single needs that and the hold as well. Store needs flicker status 0, no integration and
    // a store that is reset, so a paused store still blocks it.
    void controlsFollowFlickerIntegrationAndStore_data()
    {
        QTest::addColumn<int>("flickerStatus");
        QTest::addColumn<bool>("integrating");
        QTest::addColumn<int>("storeState");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("startEnabled");
        QTest::addColumn<bool>("singleEnabled");
        QTest::addColumn<bool>("integrationEnabled");
        QTest::addColumn<bool>("storeEnabled");
        const int reset = GcfgStoreSetting::Reset;
        QTest::newRow("idle, running") << 0 << false << reset << false << true << false << true << true;
        QTest::newRow("idle, held") << 0 << false << reset << true << true << true << true << true;
        QTest::newRow("flicker initializing") << 1 << false << reset << true << false << false << false << false;
        QTest::newRow("flicker ready") << 2 << false << reset << true << false << false << false << false;
        QTest::newRow("flicker running") << 3 << false << reset << false << false << false << false << false;
        QTest::newRow("integrating") << 0 << true << reset << true << true << true << true << false;
        QTest::newRow("storing") << 0 << false << int(GcfgStoreSetting::Started) << false << true << false << true
                                 << false;
        QTest::newRow("store paused") << 0 << false << int(GcfgStoreSetting::Stopped) << true << true << true << true
                                      << false;
    }
    void controlsFollowFlickerIntegrationAndStore()
    {
        QFETCH(int, flickerStatus);
        QFETCH(bool, integrating);
        QFETCH(int, storeState);
        QFETCH(bool, held);
        // The model takes a code, not a bare status: the status is added to a base, so status 3
        // arrives as StateCodeBase + 3.
        m_flicker->onFlickerStateChanged(GcfgDataFlicker::StateCodeBase + flickerStatus);
        m_integ->setIntegrating(integrating);
        // A reset store is what cleanup leaves behind, so that case needs no call.
        if (storeState != GcfgStoreSetting::Reset)
            GcfgStoreSetting::instance()->setState(GcfgStoreSetting::State(storeState));
        set("SYS/holdState", held);
        // Read after the preparations, which may send notices of their own, so that just the one
        // from the call below is counted.
        const int noticesBefore = m_host->buttonStateNotices;

        m_windows->slotUpdateWidgetsByFlickerStatus();
        QTEST(m_host->startPause->isEnabled(), "startEnabled");
        QTEST(m_host->single->isEnabled(), "singleEnabled");
        QTEST(m_host->integration->isEnabled(), "integrationEnabled");
        QTEST(m_host->store->isEnabled(), "storeEnabled");
        QCOMPARE(m_host->buttonStateNotices, noticesBefore + 1);
        receivedCommands();
    }

    // The same start of the flicker model is tried before and after the first frame. Before it the
    // controls stay as they are; after it they follow at once in both directions.
    void flickerModelReachesTheControlsOnceTheWindowsExist()
    {
        m_flicker->setOperate(GcfgDataFlicker::OperateStart);
        QVERIFY(m_host->startPause->isEnabled());
        m_flicker->setOperate(GcfgDataFlicker::OperateReset);

        m_windows->initializeMeasureWindows();
        // Also drops the commands of the first start and reset, so the comparison at the end sees
        // the second pair alone.
        receivedCommands();
        m_flicker->setOperate(GcfgDataFlicker::OperateStart);
        QVERIFY(!m_host->startPause->isEnabled());
        QVERIFY(!m_host->store->isEnabled());
        m_flicker->setOperate(GcfgDataFlicker::OperateReset);
        QVERIFY(m_host->startPause->isEnabled());
        QVERIFY(m_host->store->isEnabled());
        QCOMPARE(receivedCommands(),
                 (QStringList{"DISPlay:FLICker:OPERate STARt", "DISPlay:FLICker:OPERate RESet"}));
    }

    // Closing may come at any moment, so it is tried with no windows at all, with those of the
    // first frame, and with some of them already gone.
    void closingReachesEveryWindowThatExists_data()
    {
        QTest::addColumn<bool>("created");
        QTest::addColumn<bool>("someDeleted");
        QTest::newRow("before the first frame") << false << false;
        QTest::newRow("after the first frame") << true << false;
        QTest::newRow("after some windows were deleted") << true << true;
    }
    void closingReachesEveryWindowThatExists()
    {
        QFETCH(bool, created);
        QFETCH(bool, someDeleted);
        if (created) {
            m_windows->initializeMeasureWindows();
            receivedCommands();
        }
        if (someDeleted) {
            // Deleted directly, as a parent widget would do it, without telling the windows
            // object. Closing must then not use the pointers it once held.
            delete m_windows->wave();
            delete m_windows->lvrt();
            delete m_windows->iecHarmonic();
            delete m_windows->cycle();
        }
        CycleMeasure *cycle = CycleMeasure::instance();
        // Puts the cycle measurement in a state other than idle, so that the return to idle is a
        // real change. The spy comes after it and does not count this step.
        cycle->updateStatus(1);
        QSignalSpy statusChanged(cycle, &CycleMeasure::CycleMeasureStatusChanged);

        m_windows->onCloseCurrentWidget();
        QCOMPARE(cycle->status(), int(CycleMeasure::Idle));
        // The windows are going: nobody is told. Only the cycle item page
        // tells the instrument the row the emptied table points at.
        QVERIFY(statusChanged.isEmpty());
        const QStringList sent = receivedCommands();
        // An empty list passes as well, which is what lets the row without windows share this
        // check.
        for (const QString &command : sent)
            QVERIFY2(command == QLatin1String(":CBCycle:DISPlay:CURSor 1"), qPrintable(command));
    }

    // The end of the inner block destroys the session, and that alone must close the windows and
    // bring the cycle measurement back to idle. No closing call is made here.
    void closingFollowsTheSessionsEnd()
    {
        CycleMeasure *cycle = CycleMeasure::instance();
        {
            T830Object session(nullptr, 0);
            m_windows->attachSession(&session);
            cycle->updateStatus(1);
        }
        QCOMPARE(cycle->status(), int(CycleMeasure::Idle));
    }

    // Each row changes one condition from the idle state. The key is either a settings key or a
    // short word that the test translates into a call on a model. The rows for stopped IEC
    // harmonics and for LVRT without data show that the presence of a value or a model does not
    // block by itself; its state does.
    void cycleAvailability_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("canOpen");
        QTest::newRow("everything idle") << QString() << QVariant() << true;
        QTest::newRow("held") << "SYS/holdState" << QVariant(true) << false;
        QTest::newRow("integrating") << "integrating" << QVariant(true) << false;
        QTest::newRow("synchronised measurement")
            << GcfgDataMeasure::SyncMeasureModeKey << QVariant(GcfgDataMeasure::SyncMeasureOn) << false;
        QTest::newRow("storing") << "store" << QVariant(int(GcfgStoreSetting::Started)) << false;
        QTest::newRow("store paused") << "store" << QVariant(int(GcfgStoreSetting::Stopped)) << false;
        QTest::newRow("flicker initializing") << "flicker" << QVariant(int(GcfgDataFlicker::StateInitializing))
                                              << false;
        QTest::newRow("flicker running") << "flicker" << QVariant(int(GcfgDataFlicker::StateRunning)) << false;
        QTest::newRow("IEC harmonics measuring") << "iec" << QVariant(int(GcfgDataIecHarmonic::IEC_MEASURE_START))
                                                 << false;
        QTest::newRow("IEC harmonics stopped") << "iec" << QVariant(int(GcfgDataIecHarmonic::IEC_MEASURE_STOP))
                                               << true;
        QTest::newRow("LVRT capturing") << "lvrt" << QVariant(int(GcfgDataLVRT::Capturing)) << false;
        QTest::newRow("LVRT file loaded") << "lvrt" << QVariant(int(GcfgDataLVRT::LoadedFromFile)) << false;
        QTest::newRow("LVRT without data") << "lvrt" << QVariant(int(GcfgDataLVRT::NoData)) << true;
    }
    void cycleAvailability()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        if (key == "integrating")
            m_integ->setIntegrating(value.toBool());
        else if (key == "store")
            GcfgStoreSetting::instance()->setState(GcfgStoreSetting::State(value.toInt()));
        else if (key == "flicker")
            m_flicker->onFlickerStateChanged(GcfgDataFlicker::StateCodeBase + value.toInt());
        else if (key == "iec")
            m_configuration->config->setValue(SettingsKeys::IecMeasureState, value);
        // Declared outside the condition so that the model is still alive when the availability is
        // asked for.
        std::unique_ptr<GcfgDataLVRT> lvrt;
        if (key == "lvrt") {
            lvrt.reset(new GcfgDataLVRT);
            lvrt->status = value.toInt();
        } else if (!key.isEmpty()) {
            set(key, value);
        }
        QTEST(isCycleAvailable(), "canOpen");
        receivedCommands();
    }

    // A missing model counts as idle. The question can be asked before these models exist, and it
    // must not reach through a null pointer.
    void cycleAvailableWithoutIntegrationOrFlickerModel()
    {
        m_integ.reset();
        m_flicker.reset();
        QVERIFY(isCycleAvailable());
    }

    // The index is a place in the list of rates, not a time: 0 is 10 ms, 6 is 1 s and 11, the
    // last, is automatic. Automatic stores the rate 0 together with its own flag, so the number
    // alone does not describe the setting.
    void updateRateChangeReachesTheLabel_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("storedRate");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QString>("label");
        QTest::newRow("10 ms") << 0 << ":RATE 10ms" << 10 << false << "10ms";
        QTest::newRow("500 ms") << 5 << ":RATE 500ms" << 500 << false << "500ms";
        QTest::newRow("1 s") << 6 << ":RATE 1s" << 1000 << false << "1s";
        QTest::newRow("20 s") << 10 << ":RATE 20s" << 20000 << false << "20s";
        QTest::newRow("automatic") << 11 << ":RATE AUTO" << 0 << true << "Auto";
    }
    void updateRateChangeReachesTheLabel()
    {
        QFETCH(int, index);
        QFETCH(QString, command);
        QFETCH(int, storedRate);
        QFETCH(bool, automatic);
        QFETCH(QString, label);
        T830Object session(nullptr, 0);
        m_windows->attachSession(&session);
        QSignalSpy rateChanged(GPowerAnalyzer::instance(), &GPowerAnalyzer::sigUpdateRateChanged);

        // One call has to reach the instrument, both settings, the label and the listeners of the
        // analyser, the last of them exactly once.
        m_measure->setUpdateRate(QVariant(), index);
        QCOMPARE(receivedCommands(), QStringList{command});
        QCOMPARE(m_settings->value("SYS/UPDATERATE").toInt(), storedRate);
        QCOMPARE(m_settings->value("SYS/UPDATERATE_AUTO").toBool(), automatic);
        QCOMPARE(m_host->rate->text(), label);
        QCOMPARE(rateChanged.count(), 1);
    }

    void unknownUpdateRateChangesNothing()
    {
        m_windows->initializeMeasureWindows();
        receivedCommands();
        set("SYS/UPDATERATE", 200);
        QSignalSpy changed(m_measure.get(), &GcfgDataMeasure::rateChanged);
        // Besides keeping the warning out of the output, this makes the test fail if the warning
        // does not come.
        QTest::ignoreMessage(QtWarningMsg, "GcfgDataMeasure::setUpdateRate: no update rate 12");
        // The size is one past the last valid index. With 12 rates it is 12, the number in the
        // expected warning; -1 below tries the other end.
        m_measure->setUpdateRate(QVariant(), m_measure->updateRates().size());
        QTest::ignoreMessage(QtWarningMsg, "GcfgDataMeasure::setUpdateRate: no update rate -1");
        m_measure->setUpdateRate(QVariant(), -1);
        QVERIFY(changed.isEmpty());
        QVERIFY(receivedCommands().isEmpty());
        QCOMPARE(m_settings->value("SYS/UPDATERATE").toInt(), 200);
    }

    // The integration model's request to redraw is enough to refresh the averaging indicator, once
    // the first frame has been handled. No other call is made between the change of the setting
    // and the check.
    void integrationRedrawRequestRefreshesTheIndicators()
    {
        m_windows->initializeMeasureWindows();
        receivedCommands();
        set("SYS/AVEG/Type", true);
        emit m_integ->sigNumericUpdate();
        QCOMPARE(m_host->averaging->styleSheet(), QString("border-image:url(:/Others/LabActive.png)"));
        set("SYS/AVEG/Type", false);
        emit m_integ->sigNumericUpdate();
        QCOMPARE(m_host->averaging->styleSheet(), QString("border-image:url(:/Others/LabNormal.png)"));
    }

    // From 1000 ms on the label counts in seconds and drops a zero fraction: 2000 gives 2s and
    // 1500 gives 1.5s, while 200 stays 200ms. The automatic flag wins over a stored number.
    void updateRateLabelFollowsTheSettings_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("text");
        QTest::newRow("automatic") << true << 200 << "Auto";
        QTest::newRow("milliseconds") << false << 200 << "200ms";
        QTest::newRow("whole seconds") << false << 2000 << "2s";
        QTest::newRow("fraction of seconds") << false << 1500 << "1.5s";
    }
    void updateRateLabelFollowsTheSettings()
    {
        QFETCH(bool, automatic);
        QFETCH(int, rate);
        QFETCH(QString, text);
        set("SYS/UPDATERATE_AUTO", automatic);
        set("SYS/UPDATERATE", rate);
        QSignalSpy changed(GPowerAnalyzer::instance(), &GPowerAnalyzer::sigUpdateRateChanged);
        m_windows->updateRate();
        QCOMPARE(m_host->rate->text(), text);
        QCOMPARE(changed.count(), 1);
    }

    // Goes through the indicators in three steps: switched on, switched off, and left alone. The
    // filters are set on elements 3 and 5 although just element 1 is configured, and the shared
    // indicators light up all the same.
    void indicatorsFollowAveragingFiltersAndInputs()
    {
        set("SYS/AVEG/Type", true);
        set("Element3/LineFilterIndex/OnOff", true);
        set("Element5/I/FreqFilterValue", 2);
        m_windows->refreshWindowsAndIndicators();
        QCOMPARE(m_host->averaging->styleSheet(), QString("border-image:url(:/Others/LabActive.png)"));
        QCOMPARE(m_host->lineFilter->styleSheet(), QString("border-image:url(:/Others/LabActive.png)"));
        QCOMPARE(m_host->freqFilter->styleSheet(), QString("border-image:url(:/Others/LabActive.png)"));
        QCOMPARE(m_settings->value("Elements/UI/LineFilter").toInt(), 1);
        // The settings unchanged, an indicator another part reset (as at a
        // disconnection) shows them again at the next frame.
        m_host->averaging->setStyleSheet(QString("border-image:url(:/Others/LabNormal.png)"));
        m_windows->refreshWindowsAndIndicators();
        QCOMPARE(m_host->averaging->styleSheet(), QString("border-image:url(:/Others/LabActive.png)"));

        set("SYS/AVEG/Type", false);
        set("Element3/LineFilterIndex/OnOff", false);
        set("Element5/I/FreqFilterValue", 0);
        m_windows->refreshWindowsAndIndicators();
        QCOMPARE(m_host->averaging->styleSheet(), QString("border-image:url(:/Others/LabNormal.png)"));
        QCOMPARE(m_host->lineFilter->styleSheet(), QString("border-image:url(:/Others/LabNormal.png)"));
        QCOMPARE(m_host->freqFilter->styleSheet(), QString("border-image:url(:/Others/LabNormal.png)"));

        // Elements 1 and 3 are now present. The word 0x0401 below has bits 0 and 10 set: bit 0
        // lights U1, and bit 10, which is 8 + 2, lights I3. The inputs U3 and I1 are present but
        // not lit, so they get the normal picture.
        applyConfigHeader(0x5, 0);
        m_windows->updateElementIndicators(0x0401);
        QCOMPARE(m_host->voltage[0]->styleSheet(), QString("border-image:url(:/Element/Active/U1.png)"));
        QCOMPARE(m_host->current[0]->styleSheet(), QString("border-image:url(:/Element/Normal/I1.png)"));
        QCOMPARE(m_host->voltage[2]->styleSheet(), QString("border-image:url(:/Element/Normal/U3.png)"));
        QCOMPARE(m_host->current[2]->styleSheet(), QString("border-image:url(:/Element/Active/I3.png)"));
        // Element 2 is not in the mask 0x5, so its labels are left without a style sheet.
        QVERIFY(m_host->voltage[1]->styleSheet().isEmpty());

        // Every frame refreshes: the same state sets no style sheet again, so
        // no indicator is polished and no picture loaded once more.
        StyleChangeCounter changes({m_host->averaging, m_host->lineFilter, m_host->freqFilter, m_host->voltage[0],
                                    m_host->current[0], m_host->voltage[2], m_host->current[2]});
        m_windows->refreshWindowsAndIndicators();
        m_windows->updateElementIndicators(0x0401);
        QCOMPARE(changes.count, 0);
        // Clearing bit 0 alone turns U1 back to normal. One change among seven watched widgets
        // shows that the others were not styled again.
        m_windows->updateElementIndicators(0x0400);
        QCOMPARE(changes.count, 1);
        QCOMPARE(m_host->voltage[0]->styleSheet(), QString("border-image:url(:/Element/Normal/U1.png)"));
    }

    // Checks the composed text for a given mask. The numeric query is passed in ready-made, so
    // this table does not depend on a numeric model.
    void shownWindowsQuery_data()
    {
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<QString>("expected");
        const QString numeric = ":NUMeric:DATA?\n";
        QTest::newRow("no window") << quint32(0) << QString();
        QTest::newRow("numeric") << quint32(MW_NUMERIC) << numeric;
        QTest::newRow("bar orders 1 to 50")
            << quint32(MW_BAR) << ":BASical:DATA?\nSIGMa:BASical:DATA?\n:BAR:DATA? 1,51\n";
        // The order of the bits in the mask expression is mixed on purpose: the blocks come out in
        // a fixed order, and each block repeats its own basic queries instead of sharing them.
        QTest::newRow("fixed order, numeric wave vector trend")
            << quint32(MW_TREND | MW_WAVE | MW_NUMERIC | MW_VECTOR)
            << numeric + ":BASical:DATA?\nSIGMa:BASical:DATA?\n:WAVE:DATA?\n"
                   + ":BASical:DATA?\nSIGMa:BASical:DATA?\n:HARMonics:DATA? 1,1\n:VECT:DATA?\n"
                   + ":BASical:DATA?\nSIGMa:BASical:DATA?\n:TRENd:DATA?\n:HARMonics:INFO?\n";
        QTest::newRow("other windows ask nothing") << quint32(MW_FFT | MW_FLICKER) << QString();
    }
    void shownWindowsQuery()
    {
        QFETCH(quint32, mask);
        QFETCH(QString, expected);
        QCOMPARE(composeShownWindowsQuery(mask, ":NUMeric:DATA?\n", 1, 50), expected);
    }

    // The built query needs two things, the show mode switched on and at least one shown window.
    // Taking away either one gives an empty text.
    void shownWindowsQueryNeedsTheShowMode()
    {
        GglobalDataTable::instance()->setShownWindows(MW_WAVE);
        set("GUI/windowsShowMode", false);
        QVERIFY(buildShownWindowsQueryCommand().isEmpty());
        set("GUI/windowsShowMode", true);
        QCOMPARE(buildShownWindowsQueryCommand(), QString(":BASical:DATA?\nSIGMa:BASical:DATA?\n:WAVE:DATA?\n"));
        // The show mode is still on here, so the empty result comes from the empty mask.
        GglobalDataTable::instance()->setShownWindows(0);
        QVERIFY(buildShownWindowsQueryCommand().isEmpty());
        set("GUI/windowsShowMode", false);
    }
};

// Supplies main() with an application object, which the widgets above cannot do without. The class
// with Q_OBJECT is defined in a source file, so the generated code is included after it.
QTEST_MAIN(TestMeasureWindows)
#include "tst_measurewindows.moc"
