// The wave settings panel driving the real wave model and, through the real
// TCP/IP plug-in, the simulated instrument: each form-page control and each
// wave-model slot with the model state it leaves and the exact bytes on the
// wire, the echo rules of pushed values, the trigger controls' states, the
// container's tabs, look-ups and language switch.
#include "ConnectedInstrument.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataMotor.h"
#include "GcfgDataWave.h"
#include "GcfgDataWaveOperation.h"
#include "GcfgStoreSetting.h"
#include "HubFixture.h"
#include "TestSupport.h"
#include "WaveCommands.h"
#include "WaveSettingView.h"
#include "WaveSettingWidget.h"
#include "Widget.h"

#include "Buttons.h"
#include "ComboBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Wave = GcfgDataWave;
using Step = std::function<void()>;
using ModelCheck = std::function<bool(const Wave &)>;

// Ends each batch of logged bytes. No expected string of the rows contains it, so finding it at
// the end of the log cannot be mistaken for a command the panel sent.
const QByteArray Marker = "*CLS\n";

// Marks every text of the panel's contexts, so a test sees what was translated.
class MarkingTranslator : public QTranslator
{
public:
    // Wraps a text in angle brackets, so "Form" becomes "<Form>". For a context outside the list
    // or an empty source it returns a null string, which Qt takes as "not found" and then falls
    // back to the source text.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        static const QList<QByteArray> contexts{"QWidget", "View", "waveSetting", "waveForm", "waveCursor",
                                                "waveItem"};
        if (!contexts.contains(QByteArray(context)) || !sourceText || !*sourceText)
            return QString();
        return QStringLiteral("<%1>").arg(QString::fromUtf8(sourceText));
    }
    // A translator that has loaded no file reports itself empty, and Qt then sends no language
    // change event when it is installed. This one makes up its texts on the fly, so it has to say
    // it has content.
    bool isEmpty() const override { return false; }
};

} // namespace

// QTest keeps the cells of a data row by meta type. Without these declarations the two function
// types could be neither table columns nor fetched with QFETCH.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(ModelCheck)

class WaveSettingTest : public QObject
{
    Q_OBJECT

private:
    // Declared first and therefore destroyed last, after the link, the models and the view below
    // it.
    std::unique_ptr<TestEnvironment> m_env;
    ConnectedInstrument m_link;
    // Lives for the whole run, while the wave model is rebuilt for each row. Its time-per-division
    // signal is emitted by hand in one row, and the current wave model has to react to it.
    std::unique_ptr<GcfgDataLVRT> m_lvrt;
    // The model behind the two formulas, where false selects Formula 1 and true Formula 2. It is
    // created once, so a unit or label entered by one row is not undone by building a new object
    // for the next.
    std::unique_ptr<GcfgDataWaveOperation> m_operation;
    std::unique_ptr<Wave> m_wave;
    // Rebuilt in init() together with the wave model. It must be detached from that model before
    // it is destroyed, which cleanup() does.
    std::unique_ptr<WaveSettingView> m_view;

    // Elements are counted from 0 here but from 1 in the channel names: {0, 2} gives U1, I1, U3
    // and I3.
    void sendConfiguration(const QList<int> &elements)
    {
        DataBuilders::ConfigTableBuilder config;
        for (int element : elements)
            config.element(element);
        HubFixture::sendConfig(config);
    }

    // The bytes the instrument received since the last call: a marker sent
    // after them arrives last, so everything before it has arrived too.
    QByteArray sentBytes()
    {
        // The marker takes the same way as the panel's commands, through
        // ConnectManager::sendCommand(), so it queues up behind them and cannot overtake any.
        ConnectManager::instance()->sendCommand(QString::fromLatin1(Marker));
        SimulatedInstrument *instrument = m_link.instrument();
        // Waiting keeps the event loop running, which the socket traffic needs. On a timeout the
        // returned sentence equals no expected byte string, so the caller's comparison fails and
        // prints the cause.
        if (!QTest::qWaitFor([instrument] { return instrument->receivedBytes().endsWith(Marker); },
                             ConnectedInstrument::WaitMs))
            return "(the instrument stopped answering)";
        QByteArray bytes = instrument->receivedBytes();
        // Emptying the log makes each call report only what came after the previous one. Many
        // tests call this function just for that effect and drop the result.
        instrument->clearLog();
        bytes.chop(Marker.size());
        return bytes;
    }

    // Takes the form straight from the look-up, so the name has to be one the container knows,
    // such as a WavePages constant.
    Widget *page(const char *name) { return m_view->findView(QString::fromLatin1(name))->form(); }

    // Searches all descendants of the page by object name and by type. T may be a base class:
    // QAbstractButton covers radio buttons and switches alike, and QWidget serves when only the
    // enabled or hidden state matters. A miss gives null plus a warning with the name, which helps
    // to find a mistyped control.
    template <class T>
    T *control(const char *pageName, const QString &name)
    {
        T *found = page(pageName)->findChild<T *>(name);
        if (!found)
            qWarning("no control %s", qPrintable(name));
        return found;
    }

    // QAbstractButton::click() does nothing on a disabled button, so a locked control would show
    // up as missing bytes.
    void click(const QString &name) { control<QAbstractButton>(WavePages::Form, name)->click(); }

    // A user's pick: the box shows the text and reports it as activated.
    void pick(const char *pageName, const QString &name, const QString &text)
    {
        ComboBox *box = control<ComboBox>(pageName, name);
        // The text is set before the signal is emitted, so a slot that reads the box instead of
        // the argument already finds the picked entry.
        box->setText(text);
        emit box->textActivated(text);
    }

    // Types the text and presses Enter, which an edit takes only for acceptable text.
    void enter(const char *pageName, const QString &name, const QString &text)
    {
        QLineEdit *edit = control<QLineEdit>(pageName, name);
        // setText() bypasses the validator, so even a refused text such as "100" gets into the
        // edit. The check comes with Return: QLineEdit emits returnPressed only if its validator
        // accepts the text, so a refused one neither changes the model nor sends anything.
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Runs the row's step and checks the bytes on the wire and the models.
    void runRow()
    {
        QFETCH(Step, step);
        QFETCH(QByteArray, bytes);
        QFETCH(ModelCheck, check);
        step();
        QCOMPARE(sentBytes(), bytes);
        QVERIFY(check(*m_wave));
    }

    // The typed parameters turn each lambda into the exact column type. Streamed directly into the
    // row, a lambda would have its own unnamed type, which does not match the column.
    void newRow(const char *name, Step step, const QByteArray &bytes, ModelCheck check)
    {
        QTest::newRow(name) << step << bytes << check;
    }

private slots:
    // Sets up what all rows share: the environment, the connection, the command sink and the two
    // long-lived models. The connection comes before the sink, as the sink forwards to it.
    void initTestCase()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        QVERIFY(m_link.connect());
        // As the program start installs it: the pages' commands go to the connected instrument.
        View::setCommandSink([](const QString &command) { ConnectManager::instance()->sendCommand(command); });
        m_lvrt.reset(new GcfgDataLVRT);
        m_operation.reset(new GcfgDataWaveOperation);
    }

    // Runs before each test function and each data row, so a row starts with default settings,
    // four elements, a new model and a new panel.
    void init()
    {
        // Must precede cfgDataInit(), which reads the stored settings; otherwise the values stored
        // by an earlier row would become this row's defaults.
        m_env->settings()->clear();
        // Elements 1 to 4 are present. Several rows rely on elements 6 and 8 being absent.
        sendConfiguration({0, 1, 2, 3});
        m_wave.reset(new Wave);
        m_wave->cfgDataInit();
        m_view.reset(new WaveSettingView);
        // The view is attached, but guiInit() is not called. The page's switches therefore need
        // not match the model yet: the item switches start off although the model shows all waves.
        m_wave->setSettingsView(m_view.get());
        // Drops whatever the set-up put on the wire, so the first comparison of a test sees only
        // its own commands.
        sentBytes();
    }

    void cleanup()
    {
        // Detaching first keeps the model from reaching a view that the next line destroys.
        m_wave->setSettingsView(nullptr);
        m_view.reset();
        m_wave.reset();
        sentBytes();
    }

    // Undoes the set-up backwards: the models go first, then the sink, so no page command is
    // forwarded once the link has stopped.
    void cleanupTestCase()
    {
        m_operation.reset();
        m_lvrt.reset();
        View::setCommandSink(nullptr);
        m_link.stop();
    }

    // --- Every control of the form page and every slot of the model ---------

    void controlsAndSlotsChangeTheModelAndReachTheInstrument_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ModelCheck>("check");
        // The rows run long after this function has returned, so their lambdas must capture by
        // value. [=] copies this pointer as well as the test object's own.
        const char *form = WavePages::Form;

        // The two blanks before HEXa belong to the expected bytes, while DUAL and QUAD follow a
        // single one.
        newRow("sixth screen", [this] { click("screenSplitRadio_6"); }, ":DISPlay:WAVE:FORMat  HEXa\n",
               [](const Wave &w) { return w.waveScreens() == 6; });
        newRow("dual screen", [this] { click("screenSplitRadio_2"); }, ":DISPlay:WAVE:FORMat DUAL\n",
               [](const Wave &w) { return w.waveScreens() == 2; });
        newRow("200us per division", [=] { pick(form, "timeDivComboBox", "200us"); }, ":DISPlay:WAVE:TDIV 200us\n",
               [](const Wave &w) { return w.periodLength() == 200; });
        // The model counts the time per division in microseconds, so "2s" becomes 2000000 and
        // "200us" above becomes 200.
        newRow("2s per division", [=] { pick(form, "timeDivComboBox", "2s"); }, ":DISPlay:WAVE:TDIV 2s\n",
               [](const Wave &w) { return w.periodLength() == 2000000; });
        // "3s" is not an offered time, so the model stays at its default of 5000 us and writes
        // that value back. The setting holds ten times the model's number: 5000 us is stored as
        // 50000.
        newRow("unknown time keeps and stores again", [this] { m_wave->slotWaveTime(QStringLiteral("3s"), 0); }, "",
               [this](const Wave &w) {
                   return w.periodLength() == 5000
                       && m_env->settings()->value(QStringLiteral("GUI/Wave/PeriodLength")).toInt() == 50000;
               });
        // The trigger commands are expected without the leading colon that the other display
        // commands carry.
        newRow("trigger mode normal", [this] { click("trigerModeRadio_2"); }, "DISPlay:WAVE:TRIGger:MODE NORMal\n",
               [](const Wave &w) { return w.triggerMode() == Wave::TriggerNormal; });
        newRow("trigger mode auto", [this] { click("trigerModeRadio_1"); }, "DISPlay:WAVE:TRIGger:MODE AUTO\n",
               [](const Wave &w) { return w.triggerMode() == Wave::TriggerAuto; });
        // The buttons count from 1 and the model from 0, so button 3 gives slope 2 and button 2
        // gives slope 1.
        newRow("both slopes", [this] { click("trigerSlopRadio_3"); }, "DISPlay:WAVE:TRIGger:SLOPe BOTH\n",
               [](const Wave &w) { return w.triggerSlope() == 2; });
        newRow("falling slope", [this] { click("trigerSlopRadio_2"); }, "DISPlay:WAVE:TRIGger:SLOPe FALL\n",
               [](const Wave &w) { return w.triggerSlope() == 1; });
        // An external clock has no level to set, so choosing it locks the level edit. Choosing a
        // measured channel, as in the next row, leaves the edit usable.
        newRow("source EXT CLK", [=] { pick(form, "trigerSourceComboBox", "EXT CLK"); },
               "DISPlay:WAVE:TRIGger:SOURce EXT\n", [this](const Wave &w) {
                   return w.triggerSource() == Wave::ExtClockSource
                       && !control<QLineEdit>(WavePages::Form, "trigerLevelEdit")->isEnabled();
               });
        newRow("source I2", [=] { pick(form, "trigerSourceComboBox", "I2"); }, "DISPlay:WAVE:TRIGger:SOURce I2\n",
               [this](const Wave &w) {
                   return w.triggerSource() == 3 && control<QLineEdit>(WavePages::Form, "trigerLevelEdit")->isEnabled();
               });
        // The edit and the command use percent, the model a fraction: 25 is kept as 0.25 and sent
        // with one decimal as 25.0.
        newRow("level 25", [=] { enter(form, "trigerLevelEdit", "25"); }, "DISPlay:WAVE:TRIGger:LEVEl 25.0\n",
               [](const Wave &w) { return qFuzzyCompare(w.triggerLevel(), 0.25); });
        newRow("level -99.9", [=] { enter(form, "trigerLevelEdit", "-99.9"); }, "DISPlay:WAVE:TRIGger:LEVEl -99.9\n",
               [](const Wave &w) { return qFuzzyCompare(w.triggerLevel(), -0.999); });
        // 99.9 is accepted with either sign but 100 is not. A refusal leaves the default level of
        // 0 and an empty wire.
        newRow("level 100 refused", [=] { enter(form, "trigerLevelEdit", "100"); }, "",
               [](const Wave &w) { return w.triggerLevel() == 0.0; });
        // In range, but with two decimals, where the edit takes only one.
        newRow("level 12.34 refused", [=] { enter(form, "trigerLevelEdit", "12.34"); }, "",
               [](const Wave &w) { return w.triggerLevel() == 0.0; });
        newRow("wave labels on", [this] { click("waveLabelSwitch"); }, ":DISPlay:WAVE:TLABel 1\n",
               [](const Wave &w) { return w.isWaveInfoOn(); });
        // Each of the two clicks sends its own command, and the second brings the model back to
        // where it began. The interpolation row below works the same way.
        newRow("scale values switched twice",
               [this] {
                   click("scaleValueSwitch");
                   click("scaleValueSwitch");
               },
               ":DISPlay:WAVE:SVALue 1\n:DISPlay:WAVE:SVALue 0\n", [](const Wave &w) { return !w.isScalingOn(); });
        newRow("interpolation switched twice",
               [this] {
                   click("interpolateSwitch");
                   click("interpolateSwitch");
               },
               ":DISPlay:WAVE:INTerpolate 1\n:DISPlay:WAVE:INTerpolate 0\n",
               [](const Wave &w) { return !w.interpolateState(); });
        newRow("no graticule", [this] { click("graticuleRadio_3"); }, ":DISPlay:WAVE:GRATicule NONE\n",
               [](const Wave &w) { return w.griddingMode() == Wave::GridNone; });
        newRow("scale graticule", [this] { click("graticuleRadio_1"); }, ":DISPlay:WAVE:GRATicule SCALe\n",
               [](const Wave &w) { return w.griddingMode() == Wave::GridScale; });
        newRow("fixed mapping", [this] { click("mappingModeRadio_2"); }, ":DISPlay:WAVE:MAPPing:MODE FIXed\n",
               [](const Wave &w) { return w.waveAllocMode() == Wave::AllocFixed; });
        newRow("defined mapping", [this] { click("mappingModeRadio_3"); }, ":DISPlay:WAVE:MAPPing:MODE USER\n",
               [](const Wave &w) { return w.waveAllocMode() == Wave::AllocUser; });
        // The box shows screens from 1, while the command and the model count from 0, so "5" is
        // sent as 4. The model's channel index is also one less than the row: U3 is voltage index
        // 2.
        newRow("U3 on screen 5", [=] { pick(form, "uMappingComboBox_3", "5"); }, ":DISPlay:WAVE:MAPPing:U3 4\n",
               [](const Wave &w) { return w.voltScreenNumber(2) == 4; });
        newRow("I4 on screen 2", [=] { pick(form, "iMappingComboBox_4", "2"); }, ":DISPlay:WAVE:MAPPing:I4 1\n",
               [](const Wave &w) { return w.curScreenNumber(3) == 1; });
        newRow("torque on screen 3", [=] { pick(form, "uMappingComboBox_9", "3"); },
               ":DISPlay:WAVE:MAPPing:TORQue 2\n", [](const Wave &w) { return w.voltScreenNumber(7) == 2; });
        newRow("speed on screen 4", [=] { pick(form, "iMappingComboBox_9", "4"); },
               ":DISPlay:WAVE:MAPPing:SPEed 3\n", [](const Wave &w) { return w.curScreenNumber(7) == 3; });
        newRow("Math1 on screen 1", [=] { pick(form, "uMappingComboBox_10", "1"); },
               ":DISPlay:WAVE:MAPPing:MATH1 0\n", [](const Wave &w) { return w.voltScreenNumber(8) == 0; });
        newRow("Math2 on screen 6", [=] { pick(form, "iMappingComboBox_10", "6"); },
               ":DISPlay:WAVE:MAPPing:MATH2 5\n", [](const Wave &w) { return w.curScreenNumber(8) == 5; });
        // Called directly, the slot takes the same numbers as the page: row 9 and screen 2, which
        // is stored and sent as 1.
        newRow("DefineU(9, 2)", [this] { m_wave->slotWaveMappMode_DefineU(9, 2); },
               ":DISPlay:WAVE:MAPPing:TORQue 1\n", [](const Wave &w) { return w.voltScreenNumber(7) == 1; });
        // With only four elements configured the choice for U6 is remembered, but the instrument
        // gets no command for a channel it lacks.
        newRow("absent element 6 stored, not sent", [this] { m_wave->slotWaveMappMode_DefineU(6, 2); }, "",
               [](const Wave &w) { return w.voltScreenNumber(5) == 1; });
        // Three calls outside the ranges: rows run from 1 to 10 and screens from 1 to 6. None
        // sends anything, and I1 stays on screen index 0.
        newRow("channel 11 and screen 7 ignored",
               [this] {
                   m_wave->slotWaveMappMode_DefineU(11, 2);
                   m_wave->slotWaveMappMode_DefineI(1, 7);
                   m_wave->slotWaveMappMode_DefineI(0, 1);
               },
               "", [](const Wave &w) { return w.curScreenNumber(0) == 0; });
        // The slot's second argument is the button index: 0 means all on, 1 means all off. A new
        // model starts with all waves shown, so only switching off changes the mask at once.
        newRow("all items off", [this] { m_wave->slotWaveItemAllItem(QVariant(), 1); }, ":DISPlay:WAVE:ALL 0\n",
               [](const Wave &w) { return w.waveSourceMask() == 0; });
        newRow("all items on",
               [this] {
                   m_wave->slotWaveItemAllItem(QVariant(), 1);
                   m_wave->slotWaveItemAllItem(QVariant(), 0);
               },
               ":DISPlay:WAVE:ALL 0\n:DISPlay:WAVE:ALL 1\n",
               [](const Wave &w) { return w.waveSourceMask() == Wave::AllSourcesMask; });
        // Items count two per row, so row 9 has 16 and 17 and row 10 has 18 and 19. Item 18 is
        // thus Math1. Showing it also updates the formula model, yet setWaveItemVisible() itself
        // sends nothing: only the ALL command is expected.
        newRow("Math1 alone shown",
               [this] {
                   m_wave->slotWaveItemAllItem(QVariant(), 1);
                   m_wave->setWaveItemVisible(18, true);
               },
               ":DISPlay:WAVE:ALL 0\n", [this](const Wave &w) {
                   return w.waveSourceMask() == (1u << Wave::Math1Bit) && m_operation->isShown(false)
                       && !m_operation->isShown(true);
               });
        newRow("torque hidden", [this] { m_wave->setWaveItemVisible(16, false); }, "",
               [](const Wave &w) { return w.waveSourceMask() == (Wave::AllSourcesMask & ~(1u << Wave::TorqueBit)); });
        // 19 is the last item of row 10, so 20 belongs to no wave and the mask stays complete.
        newRow("item 20 ignored", [this] { m_wave->setWaveItemVisible(20, false); }, "",
               [](const Wave &w) { return w.waveSourceMask() == Wave::AllSourcesMask; });
        // Cursor objects use the source numbering too, with 14 and 15 for the motor pair and 16
        // and 17 for the formulas. "Torque2" gives 15 even though no motor is configured.
        newRow("C1 on Torque2 without element 8", [this] { m_wave->slotWaveC1(QStringLiteral("Torque2"), 0); }, "",
               [](const Wave &w) { return w.cursorOneObject() == 15; });
        newRow("C2 on Math2", [this] { m_wave->slotWaveC2x(QStringLiteral("Math2"), 0); }, "",
               [](const Wave &w) { return w.cursorTwoObject() == 17; });
        // I3 is chosen first to have a value that differs from the default. The refused U8 must
        // then leave its number 5 untouched.
        newRow("C2 on U8 without element 8 unchanged",
               [this] {
                   m_wave->slotWaveC2x(QStringLiteral("I3"), 0);
                   m_wave->slotWaveC2x(QStringLiteral("U8"), 0);
               },
               "", [](const Wave &w) { return w.cursorTwoObject() == 5; });
        // The linkage, style, label and scale slots only store their value when called directly.
        // Clicking the corresponding switch on a page is what puts a command on the wire.
        newRow("linkage", [this] { m_wave->slotWaveLinkageSwitch(true, 0); }, "",
               [](const Wave &w) { return w.isLinkage(); });
        newRow("wave style", [this] { m_wave->slotWaveShowStyle(QVariant(), 0); }, "",
               [](const Wave &w) { return w.waveStyle() == 0; });
        newRow("label and scale slots", [this] {
                   m_wave->slotWaveShowLabel(true, 0);
                   m_wave->slotWaveShowScale(false, 0);
               },
               "", [](const Wave &w) { return w.isWaveInfoOn() && !w.isScalingOn(); });
        // 5 ms is already the model's default, and the command is still expected: a request from
        // the LVRT model is passed on even if the period stays the same.
        newRow("LVRT asks for 5ms", [this] { emit m_lvrt->sigTimeDivChanged(QStringLiteral("5ms")); },
               ":DISPlay:WAVE:TDIV 5ms\n", [](const Wave &w) { return w.periodLength() == 5000; });
    }
    void controlsAndSlotsChangeTheModelAndReachTheInstrument() { runRow(); }

    void levelChangeClearsTheWavesUnlessHolding()
    {
        QSignalSpy cleared(m_wave.get(), &Wave::sigWaveDataClear);
        m_wave->slotWaveTriggerLevel(QStringLiteral("25"), 0);
        QCOMPARE(cleared.count(), 1);
        // The hold state is looked up at the moment of the level change, so setting it between the
        // two calls is enough. While holding, the new level is still taken over, only the wave
        // data stays.
        m_env->settings()->setValue(QStringLiteral("SYS/holdState"), true);
        m_wave->slotWaveTriggerLevel(QStringLiteral("30"), 0);
        QCOMPARE(cleared.count(), 1);
        QVERIFY(qFuzzyCompare(m_wave->triggerLevel(), 0.30));
    }

    void defineMappingEnablesTheScreenSelectorsFirst()
    {
        auto *selector = control<ComboBox>(WavePages::Form, QStringLiteral("iMappingComboBox_10"));
        // The lambda records the selector's state at the very moment the mapping change is
        // reported. Checking after the click would not tell whether the selectors were enabled
        // before or after the signal.
        bool enabledWhenReported = false;
        connect(m_wave.get(), &Wave::sigWaveMappingChanged, this,
                [&] { enabledWhenReported = selector->isEnabled(); });
        click(QStringLiteral("mappingModeRadio_3"));
        QVERIFY(enabledWhenReported);
        for (int row = 1; row <= 10; ++row) {
            QVERIFY(control<ComboBox>(WavePages::Form, QStringLiteral("uMappingComboBox_%1").arg(row))->isEnabled());
            QVERIFY(control<ComboBox>(WavePages::Form, QStringLiteral("iMappingComboBox_%1").arg(row))->isEnabled());
        }
        // Both columns of all ten rows have to lock again, since a screen can be chosen by hand
        // only in the user-defined mapping.
        click(QStringLiteral("mappingModeRadio_1"));
        for (int row = 1; row <= 10; ++row) {
            QVERIFY(!control<ComboBox>(WavePages::Form, QStringLiteral("uMappingComboBox_%1").arg(row))->isEnabled());
            QVERIFY(!control<ComboBox>(WavePages::Form, QStringLiteral("iMappingComboBox_%1").arg(row))->isEnabled());
        }
        sentBytes();
    }

    // --- Echoes ---------------------------------------------------------------

    void pushedGroupIndexTravelsOnOnce()
    {
        const QString form = QString::fromLatin1(WavePages::Form);
        // Brings the group to a known index and discards what that may send, so the following push
        // of 2 is certainly a change.
        m_wave->updatePage(form, QStringLiteral("WaveTriggerMode"), QStringLiteral("index"), 0);
        sentBytes();
        // Group indexes count from 0, so 2 is the third button, OFF. A changed index is sent like
        // a click. Pushing the same index again changes nothing and sends nothing, which keeps an
        // echo from running in circles.
        m_wave->updatePage(form, QStringLiteral("WaveTriggerMode"), QStringLiteral("index"), 2);
        QCOMPARE(sentBytes(), QByteArray("DISPlay:WAVE:TRIGger:MODE OFF\n"));
        QCOMPARE(m_wave->triggerMode(), int(Wave::TriggerOff));
        m_wave->updatePage(form, QStringLiteral("WaveTriggerMode"), QStringLiteral("index"), 2);
        QCOMPARE(sentBytes(), QByteArray());
        m_wave->updatePage(form, QStringLiteral("WaveScreen"), QStringLiteral("index"), 3);
        QCOMPARE(sentBytes(), QByteArray(":DISPlay:WAVE:FORMat QUAD\n"));
    }

    // Covers the properties that only alter what the page shows: checked, text, choiceTexts and,
    // for these boxes, currItem. Neither the wire nor the model follows them, so the source stays
    // 0 while its box shows EXT CLK.
    void pushedTextsAndSwitchesSendNothing()
    {
        const QString form = QString::fromLatin1(WavePages::Form);
        const auto push = [&](const char *object, const char *property, const QVariant &value) {
            m_wave->updatePage(form, QString::fromLatin1(object), QString::fromLatin1(property), value);
        };
        push("waveLabelSwitch", "checked", true);
        push("interpolateSwitch", "checked", false);
        push("trigerModeRadio_3", "checked", true);
        push("trigerLevelEdit", "text", QStringLiteral("12.5"));
        push("iMappingLabel_9", "text", QStringLiteral("Torque2"));
        // A choice list is pushed before the current item, so that the item is among the entries
        // when it is selected.
        push("timeDivComboBox", "choiceTexts", QVariantList{"50us", "100us", "5ms"});
        push("timeDivComboBox", "currItem", QStringLiteral("5ms"));
        push("trigerSourceComboBox", "choiceTexts", QVariantList{"U1", "I1", "EXT CLK"});
        push("trigerSourceComboBox", "currItem", QStringLiteral("EXT CLK"));
        push("uMappingComboBox_2", "currItem", QStringLiteral("4"));
        QCOMPARE(sentBytes(), QByteArray());
        QCOMPARE(m_wave->periodLength(), 5000u);
        QCOMPARE(m_wave->triggerSource(), 0);
        QVERIFY(control<QAbstractButton>(WavePages::Form, QStringLiteral("waveLabelSwitch"))->isChecked());
        QCOMPARE(control<QLineEdit>(WavePages::Form, QStringLiteral("trigerLevelEdit"))->text(), QStringLiteral("12.5"));
    }

    // --- Trigger controls -------------------------------------------------------

    void triggerSourceKeepsTheFullListNumbering()
    {
        // With elements 1 and 3 the list is shorter than the numbering. U3 is the third entry but
        // source 4, and EXT CLK is the fifth entry but source 16, so a source must be derived from
        // its name and not from its place in the list.
        sendConfiguration({0, 2});
        QCOMPARE(m_wave->triggerSourceList(),
                 QStringList({"U1", "I1", "U3", "I3", "EXT CLK"}));
        // The mode has to leave OFF first, because OFF locks the source and level controls.
        click(QStringLiteral("trigerModeRadio_1"));
        auto *level = control<QLineEdit>(WavePages::Form, QStringLiteral("trigerLevelEdit"));
        pick(WavePages::Form, QStringLiteral("trigerSourceComboBox"), QStringLiteral("U3"));
        QCOMPARE(m_wave->triggerSource(), 4);
        QVERIFY(level->isEnabled());
        m_wave->setTriggerControlsEnabled(true);
        QVERIFY(level->isEnabled());
        pick(WavePages::Form, QStringLiteral("trigerSourceComboBox"), QStringLiteral("EXT CLK"));
        QCOMPARE(m_wave->triggerSource(), 16);
        QVERIFY(!level->isEnabled());
        // Unlocking the trigger controls as a whole must not free the level under EXT CLK. The
        // source box itself does become usable, or no other source could be chosen.
        m_wave->setTriggerControlsEnabled(true);
        QVERIFY(!level->isEnabled());
        QVERIFY(control<ComboBox>(WavePages::Form, QStringLiteral("trigerSourceComboBox"))->isEnabled());
        QCOMPARE(sentBytes(), QByteArray("DISPlay:WAVE:TRIGger:MODE AUTO\nDISPlay:WAVE:TRIGger:SOURce U3\n"
                                         "DISPlay:WAVE:TRIGger:SOURce EXT\n"));
        QCOMPARE(Wave::triggerSourceName(16), QStringLiteral("EXT CLK"));
        QCOMPARE(Wave::triggerSourceName(4), QStringLiteral("U3"));
        sendConfiguration({0, 1, 2, 3});
    }

    void triggerModeOffAndLockedControlsDisableSlopeSourceAndLevel()
    {
        auto *slopeButton = control<QAbstractButton>(WavePages::Form, QStringLiteral("trigerSlopRadio_1"));
        auto *modeButton = control<QAbstractButton>(WavePages::Form, QStringLiteral("trigerModeRadio_1"));
        auto *source = control<ComboBox>(WavePages::Form, QStringLiteral("trigerSourceComboBox"));
        auto *level = control<QLineEdit>(WavePages::Form, QStringLiteral("trigerLevelEdit"));
        // OFF locks slope, source and level but not the mode buttons, which remain the way out of
        // OFF.
        click(QStringLiteral("trigerModeRadio_3"));
        QVERIFY(!slopeButton->isEnabled() && !source->isEnabled() && !level->isEnabled());
        QVERIFY(control<QAbstractButton>(WavePages::Form, QStringLiteral("trigerModeRadio_3"))->isChecked());
        click(QStringLiteral("trigerModeRadio_2"));
        QVERIFY(slopeButton->isEnabled() && source->isEnabled() && level->isEnabled());
        // The general lock goes further than OFF and takes the mode buttons too. Lifting it
        // restores all four, as the mode is Normal and the source is a measured channel.
        m_wave->setTriggerControlsEnabled(false);
        QVERIFY(!modeButton->isEnabled() && !slopeButton->isEnabled() && !source->isEnabled() && !level->isEnabled());
        m_wave->setTriggerControlsEnabled(true);
        QVERIFY(modeButton->isEnabled() && slopeButton->isEnabled() && source->isEnabled() && level->isEnabled());
        sentBytes();
    }

    // --- Cursor and item pages ------------------------------------------------------

    void cursorAndItemPagesChangeTheModelsAndReachTheInstrument_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ModelCheck>("check");
        const char *cursor = WavePages::Cursor;
        const char *item = WavePages::Item;
        // Captures only the test object, and each row copies this helper into its own lambda, so
        // it stays usable after the function has returned.
        const auto clickOn = [this](const char *pageName, const char *name) {
            control<QAbstractButton>(pageName, QString::fromLatin1(name))->click();
        };

        newRow("cursors on", [=] { clickOn(cursor, "cursorSwitch"); }, ":CURSor:WAVE:STATe 1\n",
               [](const Wave &w) { return w.isCursorOn(); });
        // Changing the model directly leaves the page's switch off. The click therefore turns it
        // on and sends 1, where a switch that followed the model would have sent 0.
        newRow("cursors on while on", [=] {
                   m_wave->setCursorOn(true);
                   clickOn(cursor, "cursorSwitch");
               },
               ":CURSor:WAVE:STATe 1\n", [](const Wave &w) { return w.isCursorOn(); });
        // In the list pushed by the test function I3 is the fourth entry, yet the model gets 5,
        // its number in the full numbering.
        newRow("C1 on I3", [=] { pick(cursor, "c1WaveComboBox", "I3"); }, ":CURSOR:WAVE:TRACE1 I3\n",
               [](const Wave &w) { return w.cursorOneObject() == 5; });
        newRow("C2 on Math1", [=] { pick(cursor, "c2xWaveComboBox", "Math1"); }, ":CURSOR:WAVE:TRACE2 Math1\n",
               [](const Wave &w) { return w.cursorTwoObject() == 16; });
        // 2160 is the last accepted position. The next row shows that 2161 is refused and the
        // cursor stays at 0.
        newRow("C1 at 2160", [=] { enter(cursor, "c1PositionEdit", "2160"); }, ":CURSor:WAVE:POSition1 2160\n",
               [](const Wave &w) { return w.cursorOnePosition() == 2160; });
        newRow("C1 at 2161 refused", [=] { enter(cursor, "c1PositionEdit", "2161"); }, "",
               [](const Wave &w) { return w.cursorOnePosition() == 0; });
        // The distance is C2 minus C1, here 700 - 0.
        newRow("C2 at 700", [=] { enter(cursor, "c2xPositionEdit", "700"); }, ":CURSor:WAVE:POSition2 700\n",
               [](const Wave &w) { return w.cursorTwoPosition() == 700 && w.cursorDistance() == 700; });
        // The model keeps the corrected position; the instrument hears the typed one.
        newRow("linked C1 at 2100 sends the typed position",
               [=] {
                   enter(cursor, "c2xPositionEdit", "100");
                   clickOn(cursor, "linkageSwitch");
                   enter(cursor, "c1PositionEdit", "2100");
               },
               ":CURSor:WAVE:POSition2 100\n:CURSor:WAVE:LINKage 1\n:CURSor:WAVE:POSition1 2100\n",
               [this](const Wave &w) {
                   return w.cursorOnePosition() == 2060 && w.cursorTwoPosition() == 2160
                       && control<QLineEdit>(WavePages::Cursor, QStringLiteral("c1PositionEdit"))->text() == "2060"
                       && control<QLineEdit>(WavePages::Cursor, QStringLiteral("c2xPositionEdit"))->text() == "2160";
               });
        // The same limit at the lower end: C2 at 50 would push C1 to -50, so C1 stays at 0 and C2
        // goes back to 100 to keep the distance.
        newRow("linked C2 at 50 keeps C1 at 0",
               [=] {
                   enter(cursor, "c2xPositionEdit", "100");
                   clickOn(cursor, "linkageSwitch");
                   enter(cursor, "c2xPositionEdit", "50");
               },
               ":CURSor:WAVE:POSition2 100\n:CURSor:WAVE:LINKage 1\n:CURSor:WAVE:POSition2 50\n",
               [](const Wave &w) { return w.cursorOnePosition() == 0 && w.cursorTwoPosition() == 100; });
        newRow("Torque1 shown", [=] { clickOn(item, "displaySwitchU_9"); }, ":DISPlay:WAVE:TORQue 1\n",
               [](const Wave &w) { return w.waveSourceMask() & (1u << Wave::TorqueBit); });
        // The switch starts off while the model already shows the wave, so the first click sends 1
        // and only the second hides I3, which is bit 5 of the mask.
        newRow("I3 switched twice",
               [=] {
                   clickOn(item, "displaySwitchI_3");
                   clickOn(item, "displaySwitchI_3");
               },
               ":DISPlay:WAVE:I3 1\n:DISPlay:WAVE:I3 0\n",
               [](const Wave &w) { return w.waveSourceMask() == (Wave::AllSourcesMask & ~(1u << 5)); });
        // Hiding a formula has to reach two models: the mask of the wave model and the shown flag
        // of the formula model.
        newRow("Math2 hidden", [=] {
                   clickOn(item, "displaySwitchI_10");
                   clickOn(item, "displaySwitchI_10");
               },
               ":DISPlay:WAVE:MATH2 1\n:DISPlay:WAVE:MATH2 0\n", [this](const Wave &w) {
                   return !(w.waveSourceMask() & (1u << Wave::Math2Bit)) && !m_operation->isShown(true);
               });
        // The caption of row 9 depends on the motor mode, but the command does not: it still says
        // SPEed, since it is tied to the control and not to its text.
        newRow("speed captioned Torque2", [=] {
                   m_wave->updatePage(QString::fromLatin1(WavePages::Item), QStringLiteral("displaySwitchI_9"),
                                      QStringLiteral("text"), QStringLiteral("Torque2"));
                   clickOn(item, "displaySwitchI_9");
               },
               ":DISPlay:WAVE:SPEed 1\n", [](const Wave &w) { return w.waveSourceMask() & (1u << Wave::SpeedBit); });
        // The collective buttons also move the single switches: after ALL OFF the switch of U4 is
        // no longer checked.
        newRow("ALL ON then ALL OFF",
               [=] {
                   clickOn(item, "allONRadio");
                   clickOn(item, "allOFFRadio");
               },
               ":DISPlay:WAVE:ALL 1\n:DISPlay:WAVE:ALL 0\n", [this](const Wave &w) {
                   return w.waveSourceMask() == 0
                       && !control<QAbstractButton>(WavePages::Item, QStringLiteral("displaySwitchU_4"))->isChecked();
               });
        // Zoom factors are kept as typed and sent with one decimal, so the 4 of the next row goes
        // out as 4.0.
        newRow("zoom 2.5 on I3", [=] { enter(item, "zoomEditI_3", "2.5"); }, ":DISPlay:WAVE:VZoom:I3 2.5\n",
               [](const Wave &w) { return w.curScaling(2) == 2.5; });
        newRow("zoom 4 on torque", [=] { enter(item, "zoomEditU_9", "4"); }, ":DISPlay:WAVE:VZoom:TORQue 4.0\n",
               [](const Wave &w) { return w.voltScaling(7) == 4.0; });
        newRow("zoom 100.1 refused", [=] { enter(item, "zoomEditU_1", "100.1"); }, "",
               [](const Wave &w) { return w.voltScaling(0) == 1.0; });
        // Positions are typed in percent and kept as a fraction, -12.5 as -0.125. The command
        // carries two decimals.
        newRow("position -12.5 on U1", [=] { enter(item, "positionEditU_1", "-12.5"); },
               ":DISPlay:WAVE:POSition:U1 -12.50\n", [](const Wave &w) { return w.voltOffsetRate(0) == -0.125; });
        newRow("position 50 on Math2", [=] { enter(item, "positionEditI_10", "50"); },
               ":DISPlay:WAVE:POSition:MATH2 50.00\n", [](const Wave &w) { return w.curOffsetRate(8) == 0.5; });
        // The command counts the scaling modes from 1 and the model from 0: Auto is 1 on the wire
        // and 0 in the model, Manual 2 and 1. The range per division can be edited only in Manual.
        newRow("Manual then Auto for Formula 2",
               [=] {
                   clickOn(item, "range2Radio_2");
                   clickOn(item, "range2Radio_1");
               },
               ":DISPlay:MATH:MATH2:SCALing:MODE 2\n:DISPlay:MATH:MATH2:SCALing:MODE 1\n", [this](const Wave &) {
                   return m_operation->scaleStatus(true) == 0
                       && !control<QLineEdit>(WavePages::Item, QStringLiteral("rangeDivEdit_2"))->isEnabled();
               });
        newRow("Manual for Formula 2", [=] { clickOn(item, "range2Radio_2"); },
               ":DISPlay:MATH:MATH2:SCALing:MODE 2\n", [this](const Wave &) {
                   return m_operation->scaleStatus(true) == 1
                       && control<QLineEdit>(WavePages::Item, QStringLiteral("rangeDivEdit_2"))->isEnabled();
               });
        newRow("unit A for Formula 1", [=] { enter(item, "unitEdit_1", "A"); }, ":DISPlay:MATH:MATH1:UNIT \"A\"\n",
               [this](const Wave &) { return m_operation->unit(false) == QLatin1String("A"); });
        // Compares with the refused text and not with a default, because the formula model
        // outlives the rows and may still hold a unit entered earlier.
        newRow("unit with a slash refused", [=] { enter(item, "unitEdit_1", "V/A"); }, "",
               [this](const Wave &) { return m_operation->unit(false) != QLatin1String("V/A"); });
        // The label travels between quotes, so a quote inside it would end the string early on the
        // wire.
        newRow("label with a quote refused", [=] { enter(item, "labelEdit_2", "a\"b"); }, "",
               [this](const Wave &) { return !m_operation->label(true).contains(QLatin1Char('"')); });
        newRow("label Pw for Formula 2", [=] { enter(item, "labelEdit_2", "Pw"); },
               ":DISPlay:MATH:MATH2:LABel \"Pw\"\n",
               [this](const Wave &) { return m_operation->label(true) == QLatin1String("Pw"); });
        // Constants are sent with four decimals and an exponent. K3 is index 2 in the model.
        newRow("K3 0.5", [=] { enter(item, "kEdit_3", "0.5"); }, ":DISPlay:MATH:CONStant3 5.0000e-01\n",
               [this](const Wave &) { return m_operation->constant(2).toDouble() == 0.5; });
    }
    void cursorAndItemPagesChangeTheModelsAndReachTheInstrument()
    {
        // Both cursor boxes get their entries before the row's step runs, so the picks of I3 and
        // Math1 find them. Anything sent by this preparation is discarded.
        m_wave->updatePage(QString::fromLatin1(WavePages::Cursor), QStringLiteral("c1WaveComboBox"),
                           QStringLiteral("choiceTexts"), QVariantList{"U1", "I1", "U2", "I3", "Math1", "Math2"});
        m_wave->updatePage(QString::fromLatin1(WavePages::Cursor), QStringLiteral("c2xWaveComboBox"),
                           QStringLiteral("choiceTexts"), QVariantList{"U1", "I1", "U2", "I3", "Math1", "Math2"});
        sentBytes();
        runRow();
    }

    void pushedCursorWaveTravelsOnAndPushedRangeOnce()
    {
        const QString cursor = QString::fromLatin1(WavePages::Cursor);
        const QString item = QString::fromLatin1(WavePages::Item);
        m_wave->updatePage(cursor, QStringLiteral("c1WaveComboBox"), QStringLiteral("choiceTexts"),
                           QVariantList{"U1", "I1", "U2", "I2", "Math1", "Math2"});
        QCOMPARE(sentBytes(), QByteArray());
        // A pushed cursor wave acts like a pick and is sent, unlike the pushed time and source
        // boxes of the form page. The repeated push sends nothing because the entry is already
        // current.
        m_wave->updatePage(cursor, QStringLiteral("c1WaveComboBox"), QStringLiteral("currItem"), QStringLiteral("I2"));
        QCOMPARE(sentBytes(), QByteArray(":CURSOR:WAVE:TRACE1 I2\n"));
        QCOMPARE(m_wave->cursorOneObject(), 3);
        m_wave->updatePage(cursor, QStringLiteral("c1WaveComboBox"), QStringLiteral("currItem"), QStringLiteral("I2"));
        QCOMPARE(sentBytes(), QByteArray());

        // Index 1 is Manual, which goes out as 2 and frees the range edit. This follows the group
        // rule of the trigger mode: only a changed index is sent.
        m_wave->updatePage(item, QStringLiteral("Range_1"), QStringLiteral("index"), 1);
        QCOMPARE(sentBytes(), QByteArray(":DISPlay:MATH:MATH1:SCALing:MODE 2\n"));
        QVERIFY(control<QLineEdit>(WavePages::Item, QStringLiteral("rangeDivEdit_1"))->isEnabled());
        m_wave->updatePage(item, QStringLiteral("Range_1"), QStringLiteral("index"), 1);
        QCOMPARE(sentBytes(), QByteArray());

        // These pushes change the display only: the linkage stays off in the model and C1 stays at
        // 0 although the page shows otherwise.
        m_wave->updatePage(cursor, QStringLiteral("cursorSwitch"), QStringLiteral("checked"), true);
        m_wave->updatePage(cursor, QStringLiteral("linkageSwitch"), QStringLiteral("checked"), true);
        m_wave->updatePage(cursor, QStringLiteral("c1PositionEdit"), QStringLiteral("text"), QStringLiteral("300"));
        m_wave->updatePage(item, QStringLiteral("displaySwitchU_2"), QStringLiteral("checked"), true);
        m_wave->updatePage(item, QStringLiteral("zoomEditU_2"), QStringLiteral("text"), QStringLiteral("3.0"));
        m_wave->updatePage(item, QStringLiteral("AllOnOff"), QStringLiteral("index"), 2);
        m_wave->updatePage(item, QStringLiteral("kEdit_1"), QStringLiteral("text"), QStringLiteral("2.0000e+00"));
        QCOMPARE(sentBytes(), QByteArray());
        QVERIFY(!m_wave->isLinkage());
        QCOMPARE(m_wave->cursorOnePosition(), 0);
        // With the hidden third button chosen, neither ALL ON nor ALL OFF shows selected.
        QVERIFY(!control<QAbstractButton>(WavePages::Item, QStringLiteral("allONRadio"))->isChecked());
        QVERIFY(!control<QAbstractButton>(WavePages::Item, QStringLiteral("allOFFRadio"))->isChecked());
        // Because the hidden button was the chosen one, this click is a real change of the group
        // and goes out.
        control<QAbstractButton>(WavePages::Item, QStringLiteral("allONRadio"))->click();
        QCOMPARE(sentBytes(), QByteArray(":DISPlay:WAVE:ALL 1\n"));
    }

    // --- Page synchronisation -----------------------------------------------------

    void pageFillWithElementsOneAndTwo()
    {
        sendConfiguration({0, 1});
        // The order matters: configuration and settings first, then cfgDataInit() to read them
        // into the model, then guiInit() to fill the pages from the model.
        m_env->settings()->setValue(QStringLiteral("GUI/Wave/TriggerSource"), 16);
        m_wave->cfgDataInit();
        m_wave->guiInit();
        for (const char *pageName : {WavePages::Form, WavePages::Item}) {
            for (int row = 1; row <= 10; ++row) {
                // Rows 1 and 2 belong to the configured elements and row 10 to the formulas, which
                // need no element. Row 9 is hidden for lack of a motor.
                const bool shown = row <= 2 || row == 10;
                // The panel is not on screen here, so isVisible() would be false for all rows.
                // isHidden() tells whether a row itself was hidden.
                QCOMPARE(!control<QWidget>(pageName, QStringLiteral("elementWidget_%1").arg(row))->isHidden(), shown);
            }
        }
        QCOMPARE(control<ComboBox>(WavePages::Form, QStringLiteral("trigerSourceComboBox"))->choiceTexts(),
                 QVariantList({"U1", "I1", "U2", "I2", "EXT CLK"}));
        // A stored source of 16 shows "EXT CLK" whatever the list's length.
        QCOMPARE(control<ComboBox>(WavePages::Form, QStringLiteral("trigerSourceComboBox"))->text(),
                 QStringLiteral("EXT CLK"));
        QCOMPARE(control<ComboBox>(WavePages::Cursor, QStringLiteral("c1WaveComboBox"))->choiceTexts(),
                 QVariantList({"U1", "I1", "U2", "I2", "Math1", "Math2"}));
        // 0xF stands for bits 0 to 3, that is U1, I1, U2 and I2. 0x30000 adds bits 16 and 17 for
        // the two formulas, which are available with any number of elements.
        QCOMPARE(m_wave->availableChannelMask(), quint64(0xF | 0x30000));
        // One screen stored: the first split button; the mode OFF stored: its button.
        QVERIFY(control<QAbstractButton>(WavePages::Form, QStringLiteral("screenSplitRadio_1"))->isChecked());
        QVERIFY(control<QAbstractButton>(WavePages::Form, QStringLiteral("trigerModeRadio_3"))->isChecked());
        QCOMPARE(control<QLineEdit>(WavePages::Item, QStringLiteral("zoomEditU_1"))->text(), QStringLiteral("1.0"));
        QCOMPARE(control<QLineEdit>(WavePages::Item, QStringLiteral("kEdit_2"))->text(), QStringLiteral("2.0000e+00"));
        QVERIFY(control<QAbstractButton>(WavePages::Item, QStringLiteral("displaySwitchI_2"))->isChecked());
        QVERIFY(control<QAbstractButton>(WavePages::Item, QStringLiteral("allONRadio"))->isChecked());
        sendConfiguration({0, 1, 2, 3});
    }

    void pageFillShowsTheStoredSourceByName()
    {
        sendConfiguration({0, 2});
        // Source 4 is U3, although the box lists it third here. Using the number as a list index
        // would show the fifth entry, EXT CLK.
        m_env->settings()->setValue(QStringLiteral("GUI/Wave/TriggerSource"), 4);
        // Replaces the default mode OFF, under which the level edit would be locked regardless of
        // the source.
        m_env->settings()->setValue(QStringLiteral("GUI/Wave/IsTriggerType"), 0);
        m_wave->cfgDataInit();
        m_wave->guiInit();
        QCOMPARE(control<ComboBox>(WavePages::Form, QStringLiteral("trigerSourceComboBox"))->text(),
                 QStringLiteral("U3"));
        QVERIFY(control<QLineEdit>(WavePages::Form, QStringLiteral("trigerLevelEdit"))->isEnabled());
        sendConfiguration({0, 1, 2, 3});
    }

    void updateRateLimitsTheTimePerDivision_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("last");
        QTest::addColumn<unsigned>("period");
        QTest::addColumn<bool>("triggerEnabled");
        // Each row starts from a stored 100 ms per division. The column "last" is the longest time
        // still offered, and the period drops to it when 100 ms exceeds it: to 50 ms here, to 5 ms
        // in automatic. A list up to 2 s leaves 100 ms alone.
        QTest::newRow("500 ms lowers 100 ms to 50 ms") << false << 500 << "50ms" << 50000u << true;
        QTest::newRow("automatic allows up to 5 ms") << true << 500 << "5ms" << 5000u << false;
        QTest::newRow("2 s allows all") << false << 20000 << "2s" << 100000u << true;
        // Even the smallest rate keeps one entry, so the box does not become empty and first and
        // last entry are the same.
        QTest::newRow("0.2 ms keeps 50us offered") << false << 0 << "50us" << 50u << true;
    }
    void updateRateLimitsTheTimePerDivision()
    {
        QFETCH(bool, automatic);
        QFETCH(int, rate);
        QFETCH(QString, last);
        QFETCH(unsigned, period);
        QFETCH(bool, triggerEnabled);
        m_env->settings()->setValue(QStringLiteral("SYS/UPDATERATE_AUTO"), automatic);
        m_env->settings()->setValue(QStringLiteral("SYS/UPDATERATE"), rate);
        m_env->settings()->setValue(QStringLiteral("GUI/Wave/IsTriggerType"), 0);
        // Stored at ten times the microsecond value, this is 100000 us or 100 ms.
        m_env->settings()->setValue(QStringLiteral("GUI/Wave/PeriodLength"), 1000000);
        m_wave->cfgDataInit();
        m_wave->slotUpdateRateChanged();
        auto *time = control<ComboBox>(WavePages::Form, QStringLiteral("timeDivComboBox"));
        const QVariantList choices = time->choiceTexts();
        QCOMPARE(choices.first().toString(), QStringLiteral("50us"));
        QCOMPARE(choices.last().toString(), last);
        QCOMPARE(m_wave->periodLength(), period);
        QCOMPARE(time->text(), Wave::timeDivisionText(period));
        QCOMPARE(control<QAbstractButton>(WavePages::Form, QStringLiteral("trigerSlopRadio_1"))->isEnabled(),
                 triggerEnabled);
        // The shortened period is an adjustment within the program and is not sent to the
        // instrument.
        QCOMPARE(sentBytes(), QByteArray());
    }

    void runningStoreLocksTimeAndTrigger()
    {
        GcfgStoreSetting &store = *GcfgStoreSetting::instance();
        connect(GPowerAnalyzer::instance(), &GPowerAnalyzer::updateWidgetsByInetgStoreStatus, m_wave.get(),
                &Wave::slotUpdateWidgetsStatus);
        // Leaves the mode OFF beforehand. Otherwise source and level would be locked anyway, and
        // their release at the end could not be seen.
        click(QStringLiteral("trigerModeRadio_1"));
        store.setState(GcfgStoreSetting::Started);
        auto *time = control<ComboBox>(WavePages::Form, QStringLiteral("timeDivComboBox"));
        QVERIFY(!time->isEnabled());
        for (const char *name : {"trigerModeRadio_1", "trigerSlopRadio_2"})
            QVERIFY(!control<QAbstractButton>(WavePages::Form, QString::fromLatin1(name))->isEnabled());
        QVERIFY(!control<ComboBox>(WavePages::Form, QStringLiteral("trigerSourceComboBox"))->isEnabled());
        QVERIFY(!control<QLineEdit>(WavePages::Form, QStringLiteral("trigerLevelEdit"))->isEnabled());
        // Ends the running store. The model hears of it through the signal connected above and
        // releases the time box and the trigger controls.
        store.windingUp(false);
        QVERIFY(time->isEnabled());
        QVERIFY(control<QLineEdit>(WavePages::Form, QStringLiteral("trigerLevelEdit"))->isEnabled());
        disconnect(GPowerAnalyzer::instance(), &GPowerAnalyzer::updateWidgetsByInetgStoreStatus, m_wave.get(),
                   &Wave::slotUpdateWidgetsStatus);
        sentBytes();
    }

    void secondMotorModeNamesTheMotorCurrentTorque2()
    {
        DataBuilders::ConfigTableBuilder config;
        config.element(0).element(1).motorInSlot8();
        HubFixture::sendConfig(config);
        GcfgDataMotor motor;
        // The model is rebuilt so that it starts out with the motor configuration, then takes over
        // the existing view. This has to happen before the mode change, whose new captions are to
        // reach the pages.
        m_wave.reset(new Wave);
        m_wave->cfgDataInit();
        m_wave->setSettingsView(m_view.get());
        motor.setMotorMode(1);
        QCOMPARE(control<QLabel>(WavePages::Form, QStringLiteral("iMappingLabel_9"))->text(), QStringLiteral("Torque2"));
        QCOMPARE(control<QAbstractButton>(WavePages::Item, QStringLiteral("displaySwitchI_9"))->text(),
                 QStringLiteral("Torque2"));
        // The motor pair stands between the elements and the formulas, so with two elements its
        // second name has index 5. The mode switch below reads "Speed1" from the same place.
        QCOMPARE(m_wave->cursorChoiceList(),
                 QStringList({"U1", "I1", "U2", "I2", "Torque1", "Torque2", "Math1", "Math2"}));
        QCOMPARE(control<ComboBox>(WavePages::Cursor, QStringLiteral("c2xWaveComboBox"))->choiceTexts().last(),
                 QVariant(QStringLiteral("Math2")));
        motor.setMotorMode(0);
        QCOMPARE(m_wave->cursorChoiceList().at(5), QStringLiteral("Speed1"));
        sentBytes();
        sendConfiguration({0, 1, 2, 3});
    }

    void synchronisedMeasurementLocksTheMathControls()
    {
        m_wave->onSyncMeasureChanged(1);
        // One control of each kind, spread over both formulas and the constants. The name passed
        // to QVERIFY2 tells which of them stayed enabled.
        for (const char *name : {"displaySwitchU_10", "waveFormatExpress_2", "range1Radio_2", "rangeDivEdit_2",
                                 "unitEdit_1", "labelEdit_2", "kEdit_8"})
            QVERIFY2(!control<QWidget>(WavePages::Item, QString::fromLatin1(name))->isEnabled(), name);
        m_wave->onSyncMeasureChanged(0);
        QVERIFY(control<QWidget>(WavePages::Item, QStringLiteral("kEdit_8"))->isEnabled());
        // A formula in Auto keeps its range per division locked.
        QVERIFY(!control<QWidget>(WavePages::Item, QStringLiteral("rangeDivEdit_1"))->isEnabled());
        QCOMPARE(sentBytes(), QByteArray());
    }

    void cyclePopUpTriggerIsShownNotSent()
    {
        sendConfiguration({0, 2});
        // Renews the lists for elements 1 and 3, so that U3 is an entry the box can show.
        m_wave->updateChannelPages();
        // Emits the model's own signals as an outside caller would. Source and level reach the
        // model or the page without a command, and the fraction 0.125 appears as "12.5".
        emit m_wave->sigTriggerSourceChanged(4);
        emit m_wave->sigTriggerModeChanged(1);
        emit m_wave->sigTriggerLevelChanged(0.125);
        QCOMPARE(m_wave->triggerSource(), 4);
        QCOMPARE(control<ComboBox>(WavePages::Form, QStringLiteral("trigerSourceComboBox"))->text(),
                 QStringLiteral("U3"));
        QCOMPARE(control<QLineEdit>(WavePages::Form, QStringLiteral("trigerLevelEdit"))->text(),
                 QStringLiteral("12.5"));
        // The pushed mode travels on like a click: the page sends it.
        QCOMPARE(sentBytes(), QByteArray("DISPlay:WAVE:TRIGger:MODE NORMal\n"));
        // The settings were cleared in init(), so the fallback of -1 shows that the shown source
        // was not stored.
        QCOMPARE(m_env->settings()->value(QStringLiteral("GUI/Wave/TriggerSource"), -1).toInt(), -1);
        sendConfiguration({0, 1, 2, 3});
    }

    // --- Container ----------------------------------------------------------------

    void containerHoldsFormItemAndCursorFoundByName()
    {
        auto *panel = static_cast<WaveSettingWidget *>(m_view->form());
        QTabWidget *tabs = panel->tabWidget();
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Form"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Item"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("Cursor"));
        // The names stand in tab order, Item before Cursor, so the index serves both the look-up
        // by name and the tab position.
        const char *const names[] = {WavePages::Form, WavePages::Item, WavePages::Cursor};
        for (int i = 0; i < 3; ++i) {
            View *view = m_view->findView(QString::fromLatin1(names[i]));
            QVERIFY(view);
            QCOMPARE(view->viewName(), QString::fromLatin1(names[i]));
            QCOMPARE(tabs->widget(i), view->form());
        }
        // The container finds itself under its own name as well as its pages.
        QCOMPARE(m_view->findView(QStringLiteral("Wave Setting View")), m_view.get());
        QCOMPARE(panel->title(), QStringLiteral("Wave Setting"));
    }

    void showingTwiceRefreshesAndKeepsOnePanel()
    {
        // Sets the flag by hand before each showing. It has to be cleared also when the panel is
        // already open, so a refresh does not depend on the window being opened anew.
        m_wave->setRefreshPending(true);
        m_view->showWidget();
        QVERIFY(m_view->form()->isVisible());
        QVERIFY(!m_wave->isRefreshPending());
        m_wave->setRefreshPending(true);
        m_view->showWidget();
        QVERIFY(!m_wave->isRefreshPending());
        int panels = 0;
        // Looks through all windows of the application and counts only visible panels, so a second
        // one opened by the repeated call would be noticed.
        for (QWidget *window : QApplication::topLevelWidgets())
            panels += qobject_cast<WaveSettingWidget *>(window) && window->isVisible() ? 1 : 0;
        QCOMPARE(panels, 1);
        m_view->closeWidget();
        QVERIFY(!m_view->form()->isVisible());
        sentBytes();
    }

    void languageSwitchRetranslatesTitleTabsAndCaptions()
    {
        MarkingTranslator marking;
        QCoreApplication::installTranslator(&marking);
        // The texts are looked up while the translator is installed and stay in the widgets after
        // its removal. The checks below can therefore run without it.
        m_wave->retranslatePages();
        QCoreApplication::removeTranslator(&marking);
        auto *panel = static_cast<WaveSettingWidget *>(m_view->form());
        QCOMPARE(panel->title(), QStringLiteral("<Wave Setting>"));
        QCOMPARE(panel->tabWidget()->tabText(0), QStringLiteral("<Form>"));
        QCOMPARE(panel->tabWidget()->tabText(1), QStringLiteral("<Item>"));
        QCOMPARE(panel->tabWidget()->tabText(2), QStringLiteral("<Cursor>"));
        QCOMPARE(control<QAbstractButton>(WavePages::Form, QStringLiteral("screenSplitRadio_3"))->text(),
                 QStringLiteral("<Trisection>"));
        QCOMPARE(control<QLabel>(WavePages::Cursor, QStringLiteral("linkageLabel"))->text(),
                 QStringLiteral("<Linkage>"));
        QCOMPARE(control<QLabel>(WavePages::Item, QStringLiteral("formulaLabel_2"))->text(),
                 QStringLiteral("<Formula 2>"));
        QCOMPARE(control<QAbstractButton>(WavePages::Item, QStringLiteral("range1Radio_2"))->text(),
                 QStringLiteral("<Manual>"));
        // Without the translator the same call brings the source texts back, which shows that they
        // are looked up anew each time and not built from the current captions.
        m_wave->retranslatePages();
        QCOMPARE(panel->tabWidget()->tabText(0), QStringLiteral("Form"));
    }
};

// Provides main() with a QApplication, which the widgets need. The moc include below is required
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(WaveSettingTest)
#include "tst_wavesetting.moc"
