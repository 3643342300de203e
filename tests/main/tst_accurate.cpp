/*
 * Drives one GcfgDataMeasure against a simulated instrument and fixture pages, and checks what its
 * setters cause: the command lines that reach the instrument, the values in the settings store and
 * the state of the page controls. The cases share one model, host and session, made in
 * initTestCase(). Before each case init() empties the store, the host's records and the command
 * log, then reloads the filter pages so that the model's filter counts start from zero. Calls go
 * straight to the model's slots, without clicks on the pages. sent() collects the commands once a
 * mark sent behind them has arrived.
 */
#include "ConfigModelFixture.h"
#include "FixturePages.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataMotor.h"
#include "HubFixture.h"
#include "InstrumentCommandLog.h"
#include "SessionFixture.h"
#include "SettingsKeys.h"
#include "TestSupport.h"

#include <QApplication>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const char LineFilterView[] = "Line Filter View";
const char FreqFilterView[] = "Frequency Filter View";
const char AveragingView[] = "Averaging View";
const char ZeroView[] = "Zero View";

using Indicator = ConfigModelHost::Indicator;

// Fixture pages that also answer the manual-zero question and keep the
// indicators' last states.
class AccurateHost : public PagesHost
{
public:
    // Answers at once instead of opening a dialog, so setManualZero() can run unattended. A case
    // sets the answer before the call.
    bool confirm(const QString &title, const QString &text) override
    {
        questions << title + '|' + text;
        return answer;
    }
    // Holds only the last state of each indicator. value() reads false both for one switched off
    // and for one never set; comparing the whole map tells them apart.
    void setIndicator(Indicator indicator, bool active) override { indicators[int(indicator)] = active; }
    QString chooseDirectory(const QString &caption, const QString &directory) override
    {
        folderQuestions << caption + '|' + directory;
        return chosenFolder;
    }

    bool answer = true;
    QString chosenFolder;
    QStringList folderQuestions;
    QStringList questions;
    QMap<int, bool> indicators;
};

// Derives from the model only to read its counters and its dialog pointer. It overrides nothing,
// so the cases exercise the model's own code.
class AccurateProbe : public GcfgDataMeasure
{
public:
    int freqFilters() const { return freqFilterOnCount; }
    int lineFilters() const { return lineFilterOnCount; }
    // Expected to be null whenever no zero is running, which is how the cases see that the dialog
    // is gone.
    QProgressDialog *zeroProgress() const { return userZeroProgress; }
};

using Settings_ = QList<QPair<QString, QVariant>>;

} // namespace

class TestAccurate : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_environment;
    Settings *m_settings = nullptr;
    std::unique_ptr<AccurateProbe> m_model;
    // Declared after the model and so destroyed before it, as members go in reverse order.
    // cleanupTestCase() withdraws it as the current host while it still exists.
    AccurateHost m_host;
    SessionFixture m_fixture;
    std::unique_ptr<InstrumentCommandLog> m_log;
    // The page pointers are set once in initTestCase() from what the host's page collection
    // returns; this class never deletes them.
    ControlsPage *m_lineFilter = nullptr;
    ControlsPage *m_freqFilter = nullptr;
    ControlsPage *m_averaging = nullptr;
    ControlsPage *m_zero = nullptr;
    ControlsPage *m_rate = nullptr;
    ControlsPage *m_sync = nullptr;
    ControlsPage *m_formula = nullptr;
    ControlsPage *m_null = nullptr;
    ControlsPage *m_systemConfig = nullptr;

    // The mark makes the answer complete: commands are sent asynchronously, and without it an
    // empty list could just mean that nothing had arrived yet.
    QList<QByteArray> sent()
    {
        // A list with this text matches no expected commands, so the comparison fails and names
        // the reason, even in a case that expects nothing.
        if (!m_log->mark())
            return {QByteArray("mark never arrived")};
        // Only lines with these beginnings are compared. Some commands go out without a leading
        // colon, as "RATE:AUTO:TIMeout 20" against ":RATE 1s", so both forms are listed. A command
        // of a new family stays unnoticed until its beginning is added here.
        return m_log->linesStartingWith(
            {"AVERage:", ":MEASURE:AVERage", ":FILT:", ":INPut:FILTer", "ZERO", ":RATE", "RATE:", "FORMula:",
             ":MEASure:HARMonic", ":NULL"});
    }
    // A missing control comes back as a text with its name, so the comparison fails readably
    // instead of crashing on a null pointer.
    QVariant property(ControlsPage *page, const QString &control, const char *name) const
    {
        QWidget *widget = page->page()->control(control);
        return widget ? widget->property(name) : QVariant(QStringLiteral("missing ") + control);
    }
    QVariant value(const QString &key) const { return m_settings->value(key); }
    // Store keys count elements from 0, while control names, commands and the setters' element
    // arguments count from 1: element 3 has key 2, control frequencyU_3 and command target U3.
    QString key(QLatin1String format, int element) const { return QString(format).arg(element); }

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_environment.reset(new TestEnvironment);
        // Borrowed: the settings belong to the environment, which therefore has to be made first
        // and outlive every use of this pointer.
        m_settings = m_environment->settings();
        TestEnvironment::bindLiveAnalyzer();
        m_model.reset(new AccurateProbe);
        ConfigModelHost::setCurrent(&m_host);
        // Names in a page's second list become line edits, which the cases rely on when they fetch
        // lineFilterEdit_2, averageCount or filePath as a QLineEdit.
        m_lineFilter = m_host.pages.add(LineFilterView, {numberedNames("lineFilterSwitch_%1", 1, 8),
                                                         numberedNames("lineFilterEdit_%1", 1, 8),
                                                         numberedNames("element_%1", 1, 8), {}});
        m_freqFilter = m_host.pages.add(FreqFilterView, {{}, {}, numberedNames("frequecyFilterElement_%1", 1, 8)
                                                                    + numberedNames("frequencyU_%1", 1, 8)
                                                                    + numberedNames("frequencyI_%1", 1, 8), {}});
        m_averaging = m_host.pages.add(AveragingView, {{"averageSwitch"}, {"averageCount"}, {"averageType"}, {}});
        m_zero = m_host.pages.add(ZeroView, {{}, {}, {}, {"zeroButton"}});
        m_rate = m_host.pages.add("UpdateRateView", {{}, {}, {"autoTimeoutGroup"}, {}});
        m_sync = m_host.pages.add("SyncMeasure View", {{}, {}, {}, {"radioBtn_Slave"}});
        m_formula = m_host.pages.add("FormulaView", {{}, {"P1Edit", "P2Edit"}, {}, {}});
        m_null = m_host.pages.add("Null View", {numberedNames("NullU%1Switch", 1, 8) + numberedNames("NullI%1Switch", 1, 8)
                                                    + QStringList{"speedSwtich", "torqueSwtich"},
                                                {}, numberedNames("nullFrame_%1", 1, 9) + QStringList{"NULLAllSwitch", "speedLab"},
                                                {}});
        m_systemConfig = m_host.pages.add("SystemConfig View", {{}, {"filePath"}, {}, {}});
        // The session is used in the next statement, so it has to be started by then. A failure
        // here or below ends initTestCase(), and Qt Test then runs none of the cases.
        QVERIFY(m_fixture.start());
        // Brings the instrument's zero reports to the model. Without this link the model would not
        // hear of the end, and manualZeroRunsWithItsProgress() would find the dialog still open.
        connect(m_fixture.session.get(), &T830Object::sigUserZeroProgress, m_model.get(),
                &GcfgDataMeasure::onUserZeroProgress);
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        m_log.reset(new InstrumentCommandLog(m_fixture.instrument.get()));
    }

    void init()
    {
        // The store has to be empty before the filters are loaded below, or the previous case's
        // settings would be counted again.
        m_settings->clear();
        // Bits 0 to 3 of 0x0F are set, so elements 1 to 4 are present and 5 to 8 absent. Cases
        // that need other boards send their own configuration.
        HubFixture::sendConfig(boardsOf(0x0F));
        m_host.messages.clear();
        m_host.questions.clear();
        m_host.indicators.clear();
        m_host.answer = true;
        m_host.chosenFolder.clear();
        m_host.folderQuestions.clear();
        // The filter counts live in the shared model and outlast a case; loading from the empty
        // store takes them back to zero. The NULL page is not reloaded here, so the cases that use
        // it call initNull() themselves.
        m_model->initLineFilterT835();
        m_model->initFreqFilterT835();
        // Last on purpose, so that whatever the configuration and the loading caused is not taken
        // for a command of the case.
        QVERIFY(m_log->clear());
    }

    void cleanupTestCase()
    {
        // The log was built on the fixture's instrument, so it goes before the fixture is stopped.
        m_log.reset();
        m_fixture.stop();
        ConfigModelHost::setCurrent(nullptr);
    }

    void emptyStoreLoadsEverythingOff()
    {
        // init() has loaded the filters already; they are loaded again here to check the return
        // values, and to show that a repeated load leaves the counts at 0.
        QVERIFY(m_model->initLineFilterT835());
        QVERIFY(m_model->initFreqFilterT835());
        QVERIFY(m_model->initAverage());

        for (int number = 1; number <= 8; ++number) {
            QCOMPARE(property(m_lineFilter, QStringLiteral("lineFilterEdit_%1").arg(number), "text"), QVariant("0.1"));
            QCOMPARE(property(m_lineFilter, QStringLiteral("lineFilterEdit_%1").arg(number), "enabled"), QVariant(false));
            QCOMPARE(property(m_freqFilter, QStringLiteral("frequencyU_%1").arg(number), "index"), QVariant(0));
            // isHidden() tells whether the widget itself was hidden. isVisible() would also be
            // false for every child of a page that is not on screen.
            QCOMPARE(!m_lineFilter->page()->control(QStringLiteral("element_%1").arg(number))->isHidden(), number <= 4);
        }
        QCOMPARE(m_model->lineFilters(), 0);
        QCOMPARE(m_model->freqFilters(), 0);
        QCOMPARE(value(QString(SettingsKeys::ElementsUiLineFilter)), QVariant(0));
        QCOMPARE(value(QString(SettingsKeys::ElementsUiFreqFilter)), QVariant(0));
        // Compares the whole map, so all three indicators must have been set to off explicitly,
        // not just left untouched.
        QCOMPARE(m_host.indicators, (QMap<int, bool>{{0, false}, {1, false}, {2, false}}));
        QCOMPARE(property(m_averaging, "averageType", "enabled"), QVariant(false));
        QCOMPARE(property(m_averaging, "averageType", "index"), QVariant(0));
        QCOMPARE(property(m_averaging, "averageCount", "text"), QVariant("0"));
        // Loading only fills the pages; it must not write settings back to the instrument.
        QCOMPARE(sent(), QList<QByteArray>{});
    }

    void storedFiltersAreCountedAndShown()
    {
        // Element 6 is absent and still counts.
        m_settings->setValue(key(SettingsKeys::ElementLineFilterIndexOnOffFormat, 5), true);
        // Cut-offs are stored in Hz and shown in kHz with one decimal: 500 appears as "0.5" and
        // 300000 as "300.0".
        m_settings->setValue(key(SettingsKeys::ElementULineFilterValueFormat, 0), 500.0f);
        m_settings->setValue(key(SettingsKeys::ElementULineFilterValueFormat, 1), 300000.0f);
        // A stored current filter value is turned into its position in the selection, 500 into 0
        // and 1000 into 2, whereas the voltage filter of element 4 is stored as its index 3
        // directly.
        m_settings->setValue(key(SettingsKeys::ElementIFreqFilterValueFormat, 2), 500);
        m_settings->setValue(key(SettingsKeys::ElementIFreqFilterValueFormat, 3), 1000);
        m_settings->setValue(key(SettingsKeys::ElementUFreqFilterIndexFormat, 3), 3);

        m_model->initLineFilterT835();
        m_model->initFreqFilterT835();

        QCOMPARE(m_model->lineFilters(), 1);
        QCOMPARE(m_host.indicators.value(int(Indicator::LineFilter)), true);
        QCOMPARE(property(m_lineFilter, "lineFilterEdit_1", "text"), QVariant("0.5"));
        QCOMPARE(property(m_lineFilter, "lineFilterEdit_2", "text"), QVariant("300.0"));
        // The count goes by channel and not by element: I3, I4 and U4 make 3. I3 counts although
        // its selection shows index 0.
        QCOMPARE(m_model->freqFilters(), 3);
        QCOMPARE(property(m_freqFilter, "frequencyI_3", "index"), QVariant(0));
        QCOMPARE(property(m_freqFilter, "frequencyI_4", "index"), QVariant(2));
        QCOMPARE(property(m_freqFilter, "frequencyU_4", "index"), QVariant(3));
        // This key is an on/off flag for the page, so it holds 1 although three filters are
        // counted.
        QCOMPARE(value(QString(SettingsKeys::ElementsUiFreqFilter)), QVariant(1));
    }

    void averagingIsSentAndKept_data()
    {
        // Each row fills the store with "before", calls the setter named by "slot", then compares
        // the commands and the "after" values. An invalid QVariant in "after" means that the key
        // must be absent or empty.
        QTest::addColumn<Settings_>("before");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<Settings_>("after");
        // Empty means that the setter left the count edit alone, since the test clears it before
        // the call.
        QTest::addColumn<QString>("countShown");

        const QString type = QString(SettingsKeys::SysAvegType);
        const QString expLine = QString(SettingsKeys::SysAvegTypeExpLine);
        const QString expDepth = QString(SettingsKeys::SysAvegExpDepth);
        const QString lineDepth = QString(SettingsKeys::SysAvegLineDepth);
        const QString sw = QString(SettingsKeys::SysAvegSwitch);
        // With no type stored, switching on falls back to exponential, stored as 2, and shows that
        // type's own depth, 16.
        QTest::newRow("on, no type stored: exponential")
            << Settings_{{expDepth, 16}} << "switch" << QVariant(true) << 0
            << QList<QByteArray>{"AVERage:SWITch 1\n"} << Settings_{{type, 2}, {sw, true}} << "16";
        // Switching off also sets the type in force to 0, which the later count rows use as the
        // sign that averaging is off.
        QTest::newRow("off") << Settings_{{type, 2}, {sw, true}} << "switch" << QVariant(false) << 0
                             << QList<QByteArray>{"AVERage:SWITch 0\n"} << Settings_{{type, 0}, {sw, false}} << "";
        // An invalid value is not taken as "off": no command goes out and the type stays unset.
        QTest::newRow("null value does nothing") << Settings_{} << "switch" << QVariant() << 0 << QList<QByteArray>{}
                                                 << Settings_{{type, QVariant()}} << "";
        // The page's index and the stored type differ: index 0 is exponential and stored as 2,
        // index 1 is linear and stored as 1. The count shown changes to the depth kept for the new
        // type, here 32.
        QTest::newRow("linear type while on")
            << Settings_{{sw, true}, {type, 2}, {lineDepth, 32}} << "type" << QVariant() << 1
            << QList<QByteArray>{"AVERage:TYPe LINear\n"} << Settings_{{expLine, 1}, {type, "1"}} << "32";
        // Averaging off: the type is kept but "on" does not appear.
        QTest::newRow("type while off") << Settings_{{sw, false}, {type, 0}} << "type" << QVariant() << 0
                                        << QList<QByteArray>{"AVERage:TYPe EXP\n"} << Settings_{{expLine, 2}, {type, 0}}
                                        << "0";
        QTest::newRow("type index 2 refused") << Settings_{} << "type" << QVariant() << 2 << QList<QByteArray>{}
                                              << Settings_{{expLine, QVariant()}} << "";
        // The count follows the type in force ("SYS/AVEG/Type"), not the type last chosen.
        QTest::newRow("count 100, exponential") << Settings_{{type, 2}, {expLine, 1}} << "count" << QVariant(100) << 0
                                                << QList<QByteArray>{":MEASURE:AVERage:COUNt 64\n"}
                                                << Settings_{{expDepth, 64}, {lineDepth, QVariant()}} << "64";
        // A count is moved to an allowed one before it is sent: 1 becomes 8 here, and 100 became
        // 64 above. Only the depth key of the type in force is written; the other type's key stays
        // empty.
        QTest::newRow("count 1, linear") << Settings_{{type, 1}, {expLine, 2}} << "count" << QVariant(1) << 0
                                         << QList<QByteArray>{":MEASURE:AVERage:COUNt 8\n"}
                                         << Settings_{{lineDepth, 8}, {expDepth, QVariant()}} << "8";
        // With type 0 there is no type to fit the count to, so 100 is sent and shown unchanged and
        // neither depth key is written.
        QTest::newRow("count 100 with averaging off")
            << Settings_{{type, 0}, {expLine, 2}} << "count" << QVariant(100) << 0
            << QList<QByteArray>{":MEASURE:AVERage:COUNt 100\n"}
            << Settings_{{expDepth, QVariant()}, {lineDepth, QVariant()}} << "100";
    }
    void averagingIsSentAndKept()
    {
        QFETCH(Settings_, before);
        QFETCH(QString, slot);
        QFETCH(QVariant, argument);
        QFETCH(int, index);
        QFETCH(QList<QByteArray>, commands);
        QFETCH(Settings_, after);
        QFETCH(QString, countShown);
        for (const auto &entry : before)
            m_settings->setValue(entry.first, entry.second);
        // The page is shared between rows, so text left by an earlier row would pass for a count
        // shown by this one.
        m_averaging->page()->control<QLineEdit>("averageCount")->clear();
        // Has to be announced before the call. Qt Test also fails the case if the message never
        // comes, so this line demands the warning as well as silencing it.
        if (index == 2)
            QTest::ignoreMessage(QtWarningMsg, "GcfgDataMeasure::setAVGType: no averaging type 2");

        if (slot == "switch")
            m_model->setAVGSwitch(argument, 0);
        else if (slot == "type")
            m_model->setAVGType(argument, index);
        else
            m_model->setAVGDepth(argument, 0);

        QCOMPARE(sent(), commands);
        // Compared as text because the rows mix types, such as 1 and "1", and because a missing
        // key and an invalid QVariant both read as an empty string.
        for (const auto &entry : after)
            QCOMPARE(value(entry.first).toString(), entry.second.toString());
        QCOMPARE(property(m_averaging, "averageCount", "text").toString(), countShown);
    }

    void frequencyFiltersAreCounted()
    {
        const QString voltageIndex = key(SettingsKeys::ElementUFreqFilterIndexFormat, 2);
        // The filter index comes first and the element second: index 2 for element 3, sent as 1000
        // to U3 and stored under key 2.
        m_model->setVoltFreqFilter(2, 3);
        QCOMPARE(value(voltageIndex).toString(), QStringLiteral("2"));
        QCOMPARE(value(key(SettingsKeys::ElementUFreqFilterValueFormat, 2)).toString(), QStringLiteral("1000"));
        QCOMPARE(m_host.indicators.value(int(Indicator::FrequencyFilter)), true);
        m_model->setVoltFreqFilter(2, 3);
        m_model->setCurrentFreqFilter(3, 1);
        m_model->setCurrentFreqFilter(3, 1);
        // U3 and I1 are counted once each, although both were chosen twice. Counting a repeat
        // would keep the indicator lit after both are off.
        QCOMPARE(m_model->freqFilters(), 2);
        m_model->setVoltFreqFilter(0, 3);
        QCOMPARE(m_model->freqFilters(), 1);
        QCOMPARE(m_host.indicators.value(int(Indicator::FrequencyFilter)), true);
        // The second "off" finds the filter already off and must not take the count below 0.
        m_model->setCurrentFreqFilter(0, 1);
        m_model->setCurrentFreqFilter(0, 1);
        QCOMPARE(m_model->freqFilters(), 0);
        QCOMPARE(value(QString(SettingsKeys::ElementsUiFreqFilter)), QVariant(0));
        QCOMPARE(m_host.indicators.value(int(Indicator::FrequencyFilter)), false);
        // Index 4 and element 9 are both out of range; each gives a warning and changes neither
        // store nor count.
        QTest::ignoreMessage(QtWarningMsg, "GcfgDataMeasure::setVoltFreqFilter: no frequency filter 4");
        m_model->setVoltFreqFilter(4, 2);
        QTest::ignoreMessage(QtWarningMsg, "GcfgDataMeasure::setCurrentFreqFilter: no element 9");
        m_model->setCurrentFreqFilter(1, 9);

        // The list also pins down the repeats: choosing the same voltage filter again adds no
        // line, choosing the same current filter again sends it a second time, and switching I1
        // off again sends nothing.
        QCOMPARE(sent(), (QList<QByteArray>{":FILT:FREQ:FREQ U3,1000;\n", ":FILT:FREQ:FREQ I1,10000;\n",
                                            ":FILT:FREQ:FREQ I1,10000;\n", ":FILT:FREQ:SWIT U3,0;\n",
                                            ":FILT:FREQ:SWIT I1,0;\n"}));
        QVERIFY(!value(key(SettingsKeys::ElementUFreqFilterIndexFormat, 1)).isValid());
    }

    void lineFilterCutOffSnaps_data()
    {
        // "entered" and the command are in kHz and the stored value is in Hz, a factor of 1000
        // between them. "typed" in the last column means that the edit was not rewritten.
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<float>("storedHz");
        QTest::addColumn<QString>("shown");
        // 150 lies between the steps 100 and 300 and goes up to 300. The edit is rewritten so that
        // the user sees the value really in use.
        QTest::newRow("150 snaps to 300") << "150" << QByteArray(":INPut:FILTer:LINe:FREQ ELEM2,300;\n") << 300000.0f
                                          << "300.0";
        QTest::newRow("100 stays") << "100" << QByteArray(":INPut:FILTer:LINe:FREQ ELEM2,100;\n") << 100000.0f
                                   << "typed";
        // Anything above the top step comes down to it: 5000 becomes 1000, stored as 1000000 Hz.
        QTest::newRow("5000 snaps to 1000") << "5000" << QByteArray(":INPut:FILTer:LINe:FREQ ELEM2,1000;\n")
                                            << 1000000.0f << "1000.0";
        QTest::newRow("0.5 kHz") << "0.5" << QByteArray(":INPut:FILTer:LINe:FREQ ELEM2,0.5;\n") << 500.0f << "typed";
        // Text that is no number counts as 0, which is still sent and stored, while the edit keeps
        // what it showed.
        QTest::newRow("no number") << "abc" << QByteArray(":INPut:FILTer:LINe:FREQ ELEM2,0;\n") << 0.0f << "typed";
    }
    void lineFilterCutOffSnaps()
    {
        QFETCH(QString, entered);
        QFETCH(QByteArray, command);
        QFETCH(float, storedHz);
        QFETCH(QString, shown);
        // A text the model would never write, so finding it afterwards proves that the edit was
        // left alone.
        m_lineFilter->page()->control<QLineEdit>("lineFilterEdit_2")->setText(QStringLiteral("typed"));

        m_model->setVoltLineFilterLineEditor(entered, 2);

        QCOMPARE(sent(), QList<QByteArray>{command});
        QCOMPARE(value(key(SettingsKeys::ElementULineFilterValueFormat, 1)).toFloat(), storedHz);
        // The cut-off is kept under two keys, and both must hold the same value after an entry.
        QCOMPARE(value(key(SettingsKeys::ElementUSwLineFilterValueFormat, 1)).toFloat(), storedHz);
        QCOMPARE(property(m_lineFilter, "lineFilterEdit_2", "text").toString(), shown);
    }

    void lineFilterSwitchesAreCounted()
    {
        m_model->setVoltLineFilterSwitch(true, 1);
        m_model->setVoltLineFilterSwitch(true, 4);
        m_model->setVoltLineFilterSwitch(false, 1);
        QCOMPARE(m_host.indicators.value(int(Indicator::LineFilter)), true);
        m_model->setVoltLineFilterSwitch(false, 4);
        // A repeated "off" is sent again but not counted again: the count goes 1, 2, 1, 0 and
        // stays at 0.
        m_model->setVoltLineFilterSwitch(false, 4);

        QCOMPARE(m_model->lineFilters(), 0);
        QCOMPARE(m_host.indicators.value(int(Indicator::LineFilter)), false);
        QCOMPARE(value(key(SettingsKeys::ElementUIsSwLineFilterOnFormat, 3)), QVariant(0));
        QCOMPARE(value(key(SettingsKeys::ElementLineFilterIndexOnOffFormat, 0)), QVariant(false));
        QCOMPARE(sent(), (QList<QByteArray>{":INPut:FILTer:LINe:SWITch ELEM1,1\n", ":INPut:FILTer:LINe:SWITch ELEM4,1\n",
                                            ":INPut:FILTer:LINe:SWITch ELEM1,0\n", ":INPut:FILTer:LINe:SWITch ELEM4,0\n",
                                            ":INPut:FILTer:LINe:SWITch ELEM4,0\n"}));
    }

    // The instrument reports the start and the end of the zero it was asked for.
    void manualZeroRunsWithItsProgress()
    {
        // Set up before the zero is asked for, or the first report could be missed and the count
        // would never reach 2.
        QSignalSpy progress(m_fixture.session.get(), &T830Object::sigUserZeroProgress);
        // The button is shared with other cases, so it gets a known state first; the check at the
        // end then shows that the zero did not leave it disabled.
        m_zero->page()->control("zeroButton")->setEnabled(true);

        m_model->setManualZero(QVariant(), 0);

        QCOMPARE(m_host.questions, QStringList{"Manual zero|Do you confirm that the system will be Zero ?"});
        // Waits for both reports, the start and the end, before looking at the dialog, which is
        // open in between.
        QTRY_COMPARE_WITH_TIMEOUT(progress.count(), 2, SessionFixture::WaitMs);
        // The end may be handled while the dialog is being shown.
        QCOMPARE(QSet<bool>({progress.at(0).at(0).toBool(), progress.at(1).at(0).toBool()}), QSet<bool>({true, false}));
        QCOMPARE(m_model->zeroProgress(), nullptr);
        QVERIFY(m_zero->page()->control("zeroButton")->isEnabled());
        QCOMPARE(sent(), QList<QByteArray>{"ZERO\n"});
    }

    void cancelledZeroSendsNothing()
    {
        m_host.answer = false;
        m_zero->page()->control("zeroButton")->setEnabled(true);

        m_model->setManualZero(QVariant(), 0);

        // Declining has to stop the zero before the command goes out, and the button must stay
        // usable for another try.
        QCOMPARE(sent(), QList<QByteArray>{});
        QVERIFY(m_zero->page()->control("zeroButton")->isEnabled());
    }

    void secondZeroStartKeepsOneDialog()
    {
        // Called directly, so no instrument report can close the dialog in the middle of the case.
        m_model->showUserZeroProgress();
        QProgressDialog *first = m_model->zeroProgress();
        QVERIFY(first && first->isVisible());
        m_model->showUserZeroProgress();
        QCOMPARE(m_model->zeroProgress(), first);
        // The dialog holds the mouse while the zero runs, which keeps clicks away from the other
        // windows.
        QCOMPARE(QWidget::mouseGrabber(), first);

        // False reports the end of the zero. The dialog must go and give up the mouse as well,
        // since a grab left behind would keep other widgets from getting mouse events.
        m_model->onUserZeroProgress(false);

        QCOMPARE(m_model->zeroProgress(), nullptr);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    void formulaAndRateSettingsAreSent_data()
    {
        // Chooses the setter to call; a name that the test's chain does not list falls through to
        // setTHD(), so a new name needs its own branch there.
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<QString>("storedKey");
        QTest::addColumn<QString>("storedValue");
        const QString rate = QString(SettingsKeys::SysUpdateRate);
        // The command carries the rate as text, "1s", and the store keeps it in milliseconds,
        // 1000. Index 11 is the automatic rate, stored as 0 because it has no fixed period, and 12
        // is past the end.
        QTest::newRow("update rate 6") << "rate" << QVariant() << 6 << QList<QByteArray>{":RATE 1s\n"} << rate << "1000";
        QTest::newRow("update rate 11") << "rate" << QVariant() << 11 << QList<QByteArray>{":RATE AUTO\n"} << rate
                                        << "0";
        QTest::newRow("update rate 12 refused") << "rate" << QVariant() << 12 << QList<QByteArray>{} << rate << "";
        // Here the units differ as well: 20 in the command and 20000 in the store. Index 3 is the
        // last one accepted.
        QTest::newRow("time-out 3") << "timeout" << QVariant() << 3 << QList<QByteArray>{"RATE:AUTO:TIMeout 20\n"}
                                    << QString(SettingsKeys::SysUpdateRateTimeout) << "20000";
        QTest::newRow("time-out 4 refused") << "timeout" << QVariant() << 4 << QList<QByteArray>{}
                                            << QString(SettingsKeys::SysUpdateRateTimeout) << "";
        // The index picks a pair of voltage and current quantities for the command, while the
        // store keeps the index itself.
        QTest::newRow("S index 7") << "s" << QVariant() << 7 << QList<QByteArray>{"FORMula:UICalc URMEAN,IRMEAN\n"}
                                   << QString(SettingsKeys::PowerPowerSCalcMode) << "7";
        QTest::newRow("S index 2") << "s" << QVariant() << 2 << QList<QByteArray>{"FORMula:UICalc UMEAN,IRMS\n"}
                                   << QString(SettingsKeys::PowerPowerSCalcMode) << "2";
        QTest::newRow("SQ 0") << "sq" << QVariant() << 0 << QList<QByteArray>{"FORMula:PCalc type1\n"}
                              << QString(SettingsKeys::PowerPowerPCalcMode) << "0";
        QTest::newRow("Pc 1") << "pc" << QVariant() << 1 << QList<QByteArray>{"FORMula:ZentoPCalc IEC\n"}
                              << key(SettingsKeys::ElementBasicPcModeFormat, 0) << "1";
        // Index 2 has no command of its own but is still stored, so this row expects a value
        // without a line sent.
        QTest::newRow("Pc 2 sends nothing") << "pc" << QVariant() << 2 << QList<QByteArray>{}
                                            << key(SettingsKeys::ElementBasicPcModeFormat, 0) << "2";
        QTest::newRow("P1 0.5") << "p1" << QVariant("0.5") << 0 << QList<QByteArray>{"FORMula:ZentoPCalc:PARAm 1,0.5\n"}
                                << key(SettingsKeys::ElementBasicParam1Format, 0) << "0.5";
        // Text with a line break in it is no number and is refused whole. Commands end at a line
        // break, so passing it on would send "ZERO" as a command of its own.
        QTest::newRow("P2 with a second command") << "p2" << QVariant("1\nZERO") << 0 << QList<QByteArray>{}
                                                  << key(SettingsKeys::ElementBasicParam2Format, 0) << "";
        // With nothing stored, 500 already counts as the value in force, so it is neither sent nor
        // written, and no warning is given either.
        QTest::newRow("max order stored already") << "max" << QVariant(500) << 0 << QList<QByteArray>{}
                                                  << QString(SettingsKeys::GuiPllMaxOrder) << "";
        QTest::newRow("max order 40") << "max" << QVariant(40) << 0
                                      << QList<QByteArray>{":MEASure:HARMonic:SETTings MAX, 40\n"}
                                      << QString(SettingsKeys::GuiPllMaxOrder) << "40";
        QTest::newRow("min order 1") << "min" << QVariant() << 1
                                     << QList<QByteArray>{":MEASure:HARMonic:SETTings MIN, 1\n"}
                                     << QString(SettingsKeys::GuiPllMinOrder) << "1";
        // The index is not the value used: index 1 is sent and stored as 0. The row reads the key
        // of the eighth element, although only elements 1 to 4 are present.
        QTest::newRow("THD 1") << "thd" << QVariant() << 1 << QList<QByteArray>{":MEASure:HARMonic:SETTings THD, 0\n"}
                               << key(SettingsKeys::ElementHarmDenominatorFormat, 7) << "0";
    }
    void formulaAndRateSettingsAreSent()
    {
        QFETCH(QString, slot);
        QFETCH(QVariant, value);
        QFETCH(int, index);
        QFETCH(QList<QByteArray>, commands);
        QFETCH(QString, storedKey);
        QFETCH(QString, storedValue);
        // A row that expects neither a command nor a stored value is a refusal and has to warn.
        // "max" is the exception, as its empty row is an unchanged value and not a refused one.
        if (commands.isEmpty() && storedValue.isEmpty() && slot != "max")
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no (update rate|time-out)|is no number"));

        if (slot == "rate")
            m_model->setUpdateRate(value, index);
        else if (slot == "timeout")
            m_model->setAutoUpdateTimeOut(index);
        else if (slot == "s")
            m_model->setSFormula(value, index);
        else if (slot == "sq")
            m_model->setSQFormula(value, index);
        else if (slot == "pc")
            m_model->setPcFormula(value, index);
        else if (slot == "p1")
            m_model->setP1Edit(value, index);
        else if (slot == "p2")
            m_model->setP2Edit(value, index);
        else if (slot == "max")
            m_model->setMaxTimes(value, index);
        else if (slot == "min")
            m_model->setMinTimes(value, index);
        else
            m_model->setTHD(value, index);

        QCOMPARE(sent(), commands);
        QCOMPARE(m_settings->value(storedKey).toString(), storedValue);
    }

    void updateRatePagesFollowTheMode()
    {
        // Index 11 is the automatic rate: only then does a time-out apply, and the slave mode of
        // synchronisation can't be chosen. Index 6 below must undo both.
        m_model->setUpdateRate(QVariant(), 11);
        QCOMPARE(property(m_rate, "autoTimeoutGroup", "enabled"), QVariant(true));
        QCOMPARE(property(m_sync, "radioBtn_Slave", "enabled"), QVariant(false));
        QCOMPARE(value(QString(SettingsKeys::SysUpdateRateAuto)), QVariant(true));
        m_model->setUpdateRate(QVariant(), 6);
        QCOMPARE(property(m_rate, "autoTimeoutGroup", "enabled"), QVariant(false));
        QCOMPARE(property(m_sync, "radioBtn_Slave", "enabled"), QVariant(true));
        m_settings->setValue(key(SettingsKeys::ElementBasicParam1Format, 0), QStringLiteral("0.25"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is no number"));
        m_model->setP1Edit(QStringLiteral("abc"), 0);
        // A refused entry is replaced by the stored value, written with four decimals, so 0.25
        // returns as "0.2500". The store itself keeps its text.
        QCOMPARE(property(m_formula, "P1Edit", "text"), QVariant("0.2500"));
        QCOMPARE(value(key(SettingsKeys::ElementBasicParam1Format, 0)), QVariant("0.25"));
    }

    void degreeMovesTheStoredPhases()
    {
        m_settings->setValue(key(SettingsKeys::ElementICurrentPhaseFormat, 0), 270.0);
        m_settings->setValue(key(SettingsKeys::ElementICurrentPhaseFormat, 1), 90.0);
        QSignalSpy degree(m_model.get(), &GcfgDataMeasure::measureDegreeChanged);

        m_model->setDegree(QVariant(), 0);
        // Index 0 shows angles from -180 to 180, so 270 becomes 270 - 360 = -90, while 90 lies
        // within both ranges and stays.
        QCOMPARE(value(key(SettingsKeys::ElementICurrentPhaseFormat, 0)).toDouble(), -90.0);
        QCOMPARE(value(key(SettingsKeys::ElementICurrentPhaseFormat, 1)).toDouble(), 90.0);
        m_model->setDegree(QVariant(), 1);
        // Index 1 goes back to the range of 0 to 360: -90 + 360 = 270, so changing there and back
        // loses nothing.
        QCOMPARE(value(key(SettingsKeys::ElementICurrentPhaseFormat, 0)).toDouble(), 270.0);

        QCOMPARE(degree.count(), 2);
        QCOMPARE(degree.at(1).at(0), QVariant(360));
        QCOMPARE(value(QString(SettingsKeys::GuiMeasureDegree)), QVariant(360));
    }

    void nullSwitchesFollowTheCount()
    {
        // 0x13 is binary 10011, so elements 1, 2 and 5 are present. The gap shows that "all" goes
        // by the boards present and not by a run of numbers.
        HubFixture::sendConfig(boardsOf(0x13));
        m_model->initNull();
        // The "all" selection has three states: 0 when every switch is on, 1 when none is, and -1
        // for anything between.
        QCOMPARE(property(m_null, "NULLAllSwitch", "index"), QVariant(1));

        m_model->setNullAllSwitch(QVariant(), 0);
        // The second call finds everything on already; the list at the end holds ":NULL 1" only
        // once.
        m_model->setNullAllSwitch(QVariant(), 0);
        QCOMPARE(property(m_null, "NullU5Switch", "checked"), QVariant(true));
        QCOMPARE(property(m_null, "NullU3Switch", "checked"), QVariant(false));
        QCOMPARE(value(key(SettingsKeys::ElementIIsNullOnFormat, 4)), QVariant(true));
        // Element 3 is absent, so its key is not even created.
        QVERIFY(!value(key(SettingsKeys::ElementIIsNullOnFormat, 2)).isValid());
        QCOMPARE(value(QString(SettingsKeys::SysNullOnOff)), QVariant(true));
        m_model->setNullVoltSwitch(false, 2);
        QCOMPARE(property(m_null, "NULLAllSwitch", "index"), QVariant(-1));
        m_model->setNullAllSwitch(QVariant(), 1);
        QCOMPARE(property(m_null, "NULLAllSwitch", "index"), QVariant(1));
        // An "off" never counted leaves the count at 0.
        m_model->setNullCurrentSwitch(false, 1);
        // One switch on must show as -1. Had the "off" before it taken the count to -1, this "on"
        // would bring it to 0 and the page would claim that nothing is on.
        m_model->setNullCurrentSwitch(true, 1);
        QCOMPARE(property(m_null, "NULLAllSwitch", "index"), QVariant(-1));
        m_model->setNullSpeedSwitch(true, 0);
        m_model->setNullTorqueSwitch(true, 0);
        // Elements run from 1 to 8; 9 gives a warning and no command.
        QTest::ignoreMessage(QtWarningMsg, "GcfgDataMeasure: no NULL of element 9");
        m_model->setNullVoltSwitch(true, 9);

        QCOMPARE(sent(), (QList<QByteArray>{":NULL 1\n", ":NULL:TARGet:U2 0\n", ":NULL 0\n", ":NULL:TARGet:I1 0\n",
                                            ":NULL:TARGet:I1 1\n", ":NULL:TARGet:SPEed1 1\n",
                                            ":NULL:TARGet:TORQue1 1\n"}));
        QCOMPARE(value(QString(SettingsKeys::MotorSpeedIsNullOn)), QVariant(1));
    }

    // A new motor mode unticks both motor switches, takes them out of the
    // count and names the speed switch after the mode; the stored states stay
    // and no command goes out. The next load of the page shows them cleared.
    void motorModeChangeUnticksTheMotorSwitches_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // The key that the speed switch writes in the mode "from", whereas "label" is its caption
        // in the mode "to".
        QTest::addColumn<QString>("speedKey");
        QTest::addColumn<QString>("label");
        // Mode 0 is one motor and mode 1 is two. With two motors the speed switch stands for the
        // second torque, hence the label "Torque2" here and the torque key with index 1 in the
        // next row.
        QTest::newRow("one motor to two") << 0 << 1 << QString(SettingsKeys::MotorSpeedIsNullOn) << "Torque2";
        QTest::newRow("two motors to one") << 1 << 0 << key(SettingsKeys::MotorTorqueIsNullOnFormat, 1) << "Speed1";
    }
    void motorModeChangeUnticksTheMotorSwitches()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, speedKey);
        QFETCH(QString, label);
        // 0x7F puts boards in slots 1 to 7, and the motor takes slot 8.
        HubFixture::sendConfig(boardsOf(0x7F).motorInSlot8());
        GcfgDataMotor motor;
        // Set before initNull(), so that the page is loaded and the switches are stored under the
        // old mode.
        motor.setMotorMode(from);
        m_model->initNull();
        m_model->setNullSpeedSwitch(true, 0);
        m_model->setNullTorqueSwitch(true, 0);
        QCOMPARE(property(m_null, "NULLAllSwitch", "index"), QVariant(-1));
        // Setting up the mode and the switches sends commands of its own, which must not count
        // against the empty list expected below.
        QVERIFY(m_log->clear());

        motor.setMotorMode(to);
        m_model->slotMotorModeChanged(to);
        for (const char *control : {"speedSwtich", "torqueSwtich"}) {
            QCOMPARE(property(m_null, control, "checked"), QVariant(false));
            QCOMPARE(property(m_null, control, "enabled"), QVariant(true));
        }
        QCOMPARE(property(m_null, "speedLab", "text"), QVariant(label));
        // Both were the only switches on: none is counted now.
        QCOMPARE(property(m_null, "NULLAllSwitch", "index"), QVariant(1));
        // Both stored states are still 1 although the switches show off: the change of mode clears
        // the page and the count, not the store.
        QCOMPARE(value(speedKey), QVariant(1));
        QCOMPARE(value(key(SettingsKeys::MotorTorqueIsNullOnFormat, 0)), QVariant(1));
        QCOMPARE(sent(), QList<QByteArray>());

        // Loaded again: cleared once, then from the store.
        m_model->initNull();
        QCOMPARE(property(m_null, "torqueSwtich", "checked"), QVariant(false));
        QCOMPARE(property(m_null, "NULLAllSwitch", "index"), QVariant(1));
        // The second load reads the store again, and the ticked switch proves that its state
        // outlived the change of mode.
        m_model->initNull();
        QCOMPARE(property(m_null, "torqueSwtich", "checked"), QVariant(true));
    }

    void pictureFolderIsShownNotStored_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::newRow("a folder") << "/home/user/pictures";
        QTest::newRow("cancelled") << "";
    }
    void pictureFolderIsShownNotStored()
    {
        QFETCH(QString, chosen);
        m_systemConfig->page()->control<QLineEdit>("filePath")->setText(QStringLiteral("before"));
        // An empty folder is how a cancelled choice reaches the model; the edit must then keep its
        // text.
        m_host.chosenFolder = chosen;

        m_model->setPicAbsolutePath(QVariant(), 0);
        // The caption and the starting folder are joined by '|', so the question asked and the
        // folder "./" are checked together.
        QCOMPARE(m_host.folderQuestions, QStringList{"Please select the path to save the picture.|./"});
        QCOMPARE(property(m_systemConfig, "filePath", "text"), QVariant(chosen.isEmpty() ? "before" : chosen));
    }
};

// The pages and the progress dialog are widgets, so the main function made here has to create a
// QApplication. The moc output is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TestAccurate)
#include "tst_accurate.moc"
