// The measure model fills the measure, accurate and system-information pages
// from the settings store, and locks and unlocks them with the measurement
// state; the pages hang in the real settings container.
#include "AnalyzerHardware.h"
#include "ConfigModelFixture.h"
#include "CycleMeasure.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataSystem.h"
#include "GcfgStoreSetting.h"
#include "HubFixture.h"
#include "MeasurePagesFixture.h"
#include "MeasureWindow.h"
#include "SessionFixture.h"
#include "SessionModelLinks.h"
#include "SimulatorPackets.h"
#include "TestSupport.h"

#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using Values = QMap<QString, QVariant>;

// View names as the pages know them. The "view|object" texts further down spell the same names
// out, so a renamed view has to be changed in both places.
const char FormulaView[] = "FormulaView";
const char WiringView[] = "Wiring View";
const char UpdateRateView[] = "UpdateRateView";
const char SyncView[] = "SyncMeasure View";
const char InfoView[] = "SystemInfo View";
// The stored wiring type of an element in no group.
constexpr int Stored1P2W = 0;

// The real container, with the window states a test sets.
class PagesTestHost : public TestHost
{
public:
    // These three overrides answer from plain members, so a test chooses the window state by
    // assigning to the host before it calls the model. init() puts iecOrFlicker and windowIndex
    // back to false and 0.
    bool isIECHarmonicOrFlicker() const override { return iecOrFlicker; }
    int shownWindowIndex() const override { return windowIndex; }
    // Hands out a borrowed pointer, the host keeps ownership. It is null until initTestCase() has
    // filled config.
    QSettings *configuration() const override { return config.get(); }

    bool iecOrFlicker = false;
    int windowIndex = 0;
    // The main window's "R9PcConfig_1", made once the test's HOME is set.
    std::unique_ptr<QSettings> config;
};

// Opens the model's twoWattmeterGroup flags to the tests, which otherwise see them only through
// checkWiringGroupLimit().
class MeasureProbe : public GcfgDataMeasure
{
public:
    QList<bool> flags() const
    {
        return {twoWattmeterGroup[0], twoWattmeterGroup[1], twoWattmeterGroup[2], twoWattmeterGroup[3]};
    }
    // One model serves the whole run, so flags set by one test would still stand in the next.
    // init() calls this; guiInit() clearing them by itself is checked separately in
    // staleTwoWattmeterFlagsAreCleared().
    void clearFlags() { std::fill(std::begin(twoWattmeterGroup), std::end(twoWattmeterGroup), false); }
};

// A signal's emissions as "a:b" texts.
QStringList emissions(const QSignalSpy &spy)
{
    // One text per emission, in the order they came, so comparing with a list checks count, order
    // and arguments at once. The arguments go through QVariant::toString(): a bool becomes "true"
    // or "false", and the pair (2, 0) becomes "2:0".
    QStringList texts;
    for (const QList<QVariant> &arguments : spy) {
        QStringList parts;
        for (const QVariant &argument : arguments)
            parts << argument.toString();
        texts << parts.join(':');
    }
    return texts;
}

// "view|object" names of the controls the lock rule switches on and off.
QStringList lockedControls()
{
    // runsLockThePages() expects every name listed here to be enabled exactly when nothing runs.
    // Controls with a condition of their own, such as P1Edit, averageType, autoTimeoutGroup or
    // EfficiencyCompensation, are left out and checked by themselves.
    QStringList names;
    const auto add = [&names](const char *view, const QStringList &objects) {
        for (const QString &object : objects)
            names << QLatin1String(view) + '|' + object;
    };
    add("Userdefinefunctionview", numberedNames("functionSwitch_%1", 1, 20) + numberedNames("functionName_%1", 1, 20)
                                      + numberedNames("functionUnit_%1", 1, 20)
                                      + numberedNames("functionExpression_%1", 1, 20));
    add(FormulaView, {"SFormula", "SQFormula", "PcFormula"});
    // The first digit in "Udf1%1" and "Udf2%1" is part of the object name and only %1 is replaced,
    // as in the name Udf1AddSub1 that the defaults test reads.
    add(WiringView, numberedNames("Udf1%1", 1, 6) + numberedNames("Udf2%1", 1, 6) + numberedNames("Udf1AddSub%1", 1, 5)
                        + numberedNames("Udf2AddSub%1", 1, 5));
    add("Degree View", {"Degree"});
    add(UpdateRateView, {"UpdateRateGroup"});
    add("HarmonicSettingView", {"MinimumTimes", "MaximumTimes", "THDFormula"});
    // The range controls are listed for element indexes 0 to 3, the four boards init() announces,
    // while the filter, source and null lists run to 8 and so take in elements that are absent.
    // The control loop includes JumpSelectorControl itself, hence the <=.
    for (int element = 0; element < 4; ++element) {
        for (int type = 0; type < RangeKindCount; ++type) {
            for (int control = 0; control <= GcfgDataMeasure::JumpSelectorControl; ++control)
                add(GcfgDataMeasure::RangeConfigViewName, {RangeConfigForm::name(element, type, control)});
        }
    }
    add("Line Filter View", numberedNames("lineFilterSwitch_%1", 1, 8));
    add("Frequency Filter View", numberedNames("frequencyU_%1", 1, 8) + numberedNames("frequencyI_%1", 1, 8));
    add("Averaging View", {"averageSwitch"});
    add("Zero View", {"zeroButton", "autoCalSwitch"});
    add(GcfgDataMeasure::SourceViewName, numberedNames("pllUnit%1", 1, 8) + numberedNames("syncUnit%1", 1, 8));
    // The names are looked up literally, so their spelling has to stay the same as in the page.
    // The explicit QStringList is needed because a bare braced list cannot be an operand of +.
    add("Null View", QStringList{"NULLAllSwitch", "speedSwtich", "torqueSwtich"} + numberedNames("NullU%1Switch", 1, 8)
                         + numberedNames("NullI%1Switch", 1, 8));
    return names;
}

} // namespace

// Runs one set of models against one set of real pages for all the tests. A test writes to the
// settings store or starts a run, calls guiInit() or slotUpdateWidgetsStatus() on the model, and
// reads the controls back by view, object and property name. Since models, pages and some
// singletons live on between tests, init() must bring all of them back to the same start: no run,
// empty store, four boards, numeric defaults on the host and reset pages.
class TestMeasurePages : public QObject
{
    Q_OBJECT

private:
    // Declared first and therefore destroyed last, so the settings it owns outlive the models
    // declared below it.
    std::unique_ptr<TestEnvironment> m_environment;
    // Borrowed from m_environment, never deleted here.
    Settings *m_settings = nullptr;
    PagesTestHost m_host;
    std::unique_ptr<MeasurePages> m_pages;
    std::unique_ptr<MeasureProbe> m_model;
    std::unique_ptr<GcfgDataSystem> m_system;
    std::unique_ptr<GcfgDataInteg> m_integ;
    std::unique_ptr<GcfgDataFlicker> m_flicker;
    std::unique_ptr<GcfgDataLVRT> m_lvrt;

    QVariant shown(const char *view, const QString &object, const char *property) const
    {
        return m_pages->property(QLatin1String(view), object, property);
    }
    // Takes one "view|object" text, such as "Wiring View|EfficiencyCompensation". The bar must be
    // there: without it the list has a single part and at(1) is out of range.
    bool enabled(const QString &viewAndObject) const
    {
        const QStringList parts = viewAndObject.split('|');
        return m_pages->isEnabled(parts.at(0), parts.at(1));
    }
    void store(QLatin1String key, const QVariant &value) { m_settings->setValue(QString(key), value); }
    // Replaces %1 in the key with the zero-based element index, so index 2 addresses the element
    // the pages number 3. The three-argument call selects this overload.
    void store(QLatin1String format, int index, const QVariant &value)
    {
        m_settings->setValue(QString(format).arg(index), value);
    }
    // The status is written to the store before initMeasureState() is called, so the model finds
    // it there. This leaves a key in m_settings, which matters for the order of steps in init().
    void setFlickerStatus(int status)
    {
        m_settings->setValue(QString::fromLatin1(FlickerKeys::FlickerStatus), status);
        m_flicker->initMeasureState();
    }
    // Each "running" input of the lock rule, by name.
    void startRun(const QString &run)
    {
        // The names are those of the runsLockThePages_data() rows. The empty name of the "free"
        // row matches no branch and starts nothing, and so would a misspelt one. The inputs are of
        // different kinds: two singletons, three models of this class, and for IEC a value in the
        // host's configuration.
        if (run == QLatin1String("store"))
            GcfgStoreSetting::instance()->setState(GcfgStoreSetting::Started);
        else if (run == QLatin1String("integration"))
            m_integ->setIntegrating(true);
        else if (run == QLatin1String("flicker"))
            setFlickerStatus(GcfgDataFlicker::StateRunning);
        else if (run == QLatin1String("lvrt"))
            m_lvrt->status = GcfgDataLVRT::Capturing;
        else if (run == QLatin1String("cycle"))
            CycleMeasure::instance()->updateStatus(1);
        else if (run == QLatin1String("iec"))
            m_host.config->setValue(SettingsKeys::IecMeasureState, int(GcfgDataIecHarmonic::IEC_MEASURE_START));
    }
    // Undoes every branch of startRun(), whichever was taken, and also lvrtModeOn, which
    // settingsShapeTheFreePages() switches on. A new run added there needs its end here, or it
    // would keep the pages locked in the tests that follow.
    void endRuns()
    {
        GcfgStoreSetting::instance()->setState(GcfgStoreSetting::Reset);
        m_integ->setIntegrating(false);
        setFlickerStatus(GcfgDataFlicker::StateReset);
        m_lvrt->status = GcfgDataLVRT::NoData;
        m_lvrt->lvrtModeOn = false;
        CycleMeasure::instance()->updateStatus(0);
        // This value lives in the host's configuration, not in m_settings, so the clear() in
        // init() does not remove it and it has to be stopped explicitly.
        m_host.config->setValue(SettingsKeys::IecMeasureState, int(GcfgDataIecHarmonic::IEC_MEASURE_STOP));
    }

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        // QSignalSpy records arguments as QVariant and needs the list type registered to keep the
        // one currentBoardCount carries.
        qRegisterMetaType<QList<int>>();
        m_environment.reset(new TestEnvironment);
        m_settings = m_environment->settings();
        // QSettings settles its file path when it is constructed, so this has to come after the
        // TestEnvironment and cannot be done in the host's own initialisation.
        m_host.config.reset(new QSettings(QSettings::IniFormat, QSettings::UserScope,
                                          QString::fromLatin1(Settings::OrganisationName),
                                          QStringLiteral("R9PcConfig_1")));
        TestEnvironment::bindLiveAnalyzer();
        AnalyzerHardware::install();
        m_model.reset(new MeasureProbe);
        m_system.reset(new GcfgDataSystem);
        m_integ.reset(new GcfgDataInteg);
        m_flicker.reset(new GcfgDataFlicker);
        m_lvrt.reset(new GcfgDataLVRT);
        // Registers the address of a member, so cleanupTestCase() has to take it back before this
        // object goes.
        ConfigModelHost::setCurrent(&m_host);
        m_pages.reset(new MeasurePages(m_host.getSettingView()));
    }

    // The order matters. endRuns() writes the reset flicker status into m_settings, so the store
    // is cleared after it; the other way round the tests on default values would not start from an
    // empty store.
    void init()
    {
        endRuns();
        m_settings->clear();
        // Bit n of the mask stands for element index n. 0x0F gives elements 1 to 4, 0x0E the same
        // without element 1, and 0xFF all eight.
        HubFixture::sendConfig(boardsOf(0x0F));
        m_host.iecOrFlicker = false;
        m_host.windowIndex = 0;
        m_host.messages.clear();
        m_model->clearFlags();
        m_pages->reset();
    }

    // The pages were built on the container's setting view and are therefore released before the
    // container.
    void cleanupTestCase()
    {
        endRuns();
        m_pages.reset();
        m_host.container.reset();
        ConfigModelHost::setCurrent(nullptr);
    }

    // With nothing stored, guiInit() has to supply every value itself. Elements 1 to 4 are
    // present, so the information page names a card for label 1 and shows "None" and "OFF" for
    // label 5.
    void emptyStoreFillsThePagesWithDefaults()
    {
        m_model->guiInit();

        // Each key reads "view|object:property" and is taken apart at the colon first, then at the
        // bar. The colon in the disk title does no harm, as it stands in the value and not in the
        // key.
        const QList<QPair<QString, QVariant>> expected = {
            {"SystemConfig View|language:index", 0},
            {"Userdefinefunctionview|functionSwitch_1:checked", false},
            {"Userdefinefunctionview|functionSwitch_20:checked", false},
            {"Userdefinefunctionview|functionName_1:text", "F1"},
            {"Userdefinefunctionview|functionName_20:text", "F20"},
            {"Userdefinefunctionview|functionUnit_7:text", ""},
            {"Userdefinefunctionview|functionExpression_7:text", ""},
            {"FormulaView|SFormula:index", 0},
            {"FormulaView|SQFormula:index", 0},
            {"FormulaView|PcFormula:index", 0},
            {"FormulaView|P1Edit:text", "0.5000"},
            {"FormulaView|P2Edit:text", "0.5000"},
            {"Wiring View|EfficiencyCompensation:checked", false},
            {"Wiring View|Udf1AddSub1:checked", true},
            {"Wiring View|Udf2AddSub5:checked", true},
            {"Degree View|Degree:index", 0},
            {"UpdateRateView|UpdateRateGroup:index", 5},
            {"UpdateRateView|autoTimeoutGroup:index", 0},
            {"UpdateRateView|autoTimeoutGroup:enabled", false},
            {"SyncMeasure View|syncMeasure:index", 0},
            {"HarmonicSettingView|MinimumTimes:index", 0},
            {"HarmonicSettingView|MaximumTimes:text", "500"},
            {"HarmonicSettingView|THDFormula:index", 0},
            {"Zero View|autoCalSwitch:checked", false},
            {"SystemInfo View|hddTitleLabel:text", "HDD(128GB) ID :"},
            {"SystemInfo View|typeLabel_1:text", "PowerCard"},
            {"SystemInfo View|statuLabel_1:text", "ON"},
            {"SystemInfo View|typeLabel_5:text", "None"},
            {"SystemInfo View|statuLabel_5:text", "OFF"},
            {"SystemInfo View|rangeLabel_5:text", "None"},
        };
        for (const auto &entry : expected) {
            const QStringList parts = entry.first.split(':');
            const QStringList names = parts.at(0).split('|');
            // The pointer from constData() points into a temporary byte array. That lives to the
            // end of the full expression, so it is valid during the call but must not be kept in a
            // variable.
            const QVariant value = m_pages->property(names.at(0), names.at(1), parts.at(1).toLatin1().constData());
            QVERIFY2(value == entry.second,
                     qPrintable(entry.first + " is " + value.toString() + ", expected " + entry.second.toString()));
        }
        // The range boxes show the stored range words: all ranges without one.
        QCOMPARE(shown(GcfgDataMeasure::RangeConfigViewName, RangeConfigForm::name(0, 0, 0), "checked").toBool(), true);
    }

    // An invalid timeout means that no time-out is stored, which tests the default. The time-out
    // choices seen here and in the later tests are 1, 5, 10 and 20 s at indexes 0 to 3, and the
    // automatic rate is index 11.
    void updateRateAndTimeoutIndexes_data()
    {
        QTest::addColumn<QVariant>("rate");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QVariant>("timeout");
        QTest::addColumn<int>("rateIndex");
        QTest::addColumn<int>("timeoutIndex");
        // -1: the choice shown before the fill stays.
        QTest::newRow("automatic whatever the rate") << QVariant(300) << true << QVariant() << 11 << 0;
        QTest::newRow("300 ms is no choice") << QVariant(300) << false << QVariant() << -1 << 0;
        QTest::newRow("20 s time-out") << QVariant(2000) << false << QVariant(20000) << 7 << 3;
        // The time-out is matched in whole seconds: 1500 ms counts as 1 s and gives index 0, while
        // 2500 ms counts as 2 s, which is no choice, so the control keeps what it showed.
        QTest::newRow("1.5 s time-out is 1 s") << QVariant(10) << true << QVariant(1500) << 11 << 0;
        QTest::newRow("2.5 s time-out is no choice") << QVariant(10) << false << QVariant(2500) << 0 << -1;
    }
    void updateRateAndTimeoutIndexes()
    {
        QFETCH(QVariant, rate);
        QFETCH(bool, automatic);
        QFETCH(QVariant, timeout);
        QFETCH(int, rateIndex);
        QFETCH(int, timeoutIndex);
        store(SettingsKeys::SysUpdateRate, rate);
        store(SettingsKeys::SysUpdateRateAuto, automatic);
        // Skipped for an invalid value, so that the key stays absent instead of being stored
        // without a value.
        if (timeout.isValid())
            store(SettingsKeys::SysUpdateRateTimeout, timeout);
        // Neither 3 nor 2 is an expected index in its column of the table. A control still showing
        // it after the fill was left alone, and one showing anything else was written by
        // guiInit().
        const int shownRate = 3;
        const int shownTimeout = 2;
        m_pages->control(UpdateRateView, "UpdateRateGroup")->setProperty("index", shownRate);
        m_pages->control(UpdateRateView, "autoTimeoutGroup")->setProperty("index", shownTimeout);

        m_model->guiInit();

        QCOMPARE(shown(UpdateRateView, "UpdateRateGroup", "index").toInt(), rateIndex < 0 ? shownRate : rateIndex);
        QCOMPARE(shown(UpdateRateView, "autoTimeoutGroup", "index").toInt(),
                 timeoutIndex < 0 ? shownTimeout : timeoutIndex);
        // The time-out can be chosen only while the rate is automatic, whatever index it shows.
        QCOMPARE(m_pages->isEnabled(UpdateRateView, "autoTimeoutGroup"), automatic);
    }

    // Each row gives the stored keys, the boards present and the controls that must follow, the
    // latter in the "view|object:property" form of the defaults test.
    void storedValuesReachThePages_data()
    {
        QTest::addColumn<Values>("settings");
        QTest::addColumn<quint32>("elementMask");
        QTest::addColumn<Values>("expected");
        // The page stays on the first choice it was reset to.
        QTest::newRow("degree 90 leaves the page alone")
            << Values{{"GUI/Measure/Degree", 90}} << 0x0Fu << Values{{"Degree View|Degree:index", 0}};
        QTest::newRow("degree 360")
            << Values{{"GUI/Measure/Degree", 360}} << 0x0Fu << Values{{"Degree View|Degree:index", 1}};
        // Mask 0x0E leaves out element index 0, so its stored mode 0 must be passed over for the 1
        // of index 1. Index 1 also differs from the default 0, so an unfilled page would fail.
        QTest::newRow("Pc formula of the first present element")
            << Values{{"Element0/BASIC/PCMODE", 0}, {"Element1/BASIC/PCMODE", 1}} << 0x0Eu
            << Values{{"FormulaView|PcFormula:index", 1}};
        // Most values differ from their defaults, and neighbours such as functionName_4 show that
        // nothing else moved. The operator keys count from 0 across both functions, five each:
        // operators7 is 5 + 2, the third of the second function, hence Udf2AddSub3. The parameters
        // may be stored as text or number and are shown with four decimals.
        QTest::newRow("parameters, functions, operators, orders and THD")
            << Values{{"Element0/BASIC/PARAM1", "0.25"},
                      {"Element0/BASIC/PARAM2", 1.5},
                      {"GUI/UserDef/F3-Ison", true},
                      {"GUI/UserDef/F3-Name", "Eta"},
                      {"GUI/UserDef/F3-Expression", "P1/P2"},
                      {"GUI/UserDef/Udef-operators7", false},
                      {"GUI/PLL/MINORDER", 1},
                      {"GUI/PLL/MAXORDER", 50},
                      {"Element0/HARM/Denominator", 0},
                      {"GUI/Measure/SyncMeasureMode", 2},
                      {"SYS/AutoZero/ONOFF", true},
                      {"SYS/Language", 1}}
            << 0x0Fu
            << Values{{"FormulaView|P1Edit:text", "0.2500"},
                      {"FormulaView|P2Edit:text", "1.5000"},
                      {"Userdefinefunctionview|functionSwitch_3:checked", true},
                      {"Userdefinefunctionview|functionName_3:text", "Eta"},
                      {"Userdefinefunctionview|functionName_4:text", "F4"},
                      {"Userdefinefunctionview|functionExpression_3:text", "P1/P2"},
                      {"Wiring View|Udf2AddSub3:checked", false},
                      {"Wiring View|Udf2AddSub2:checked", true},
                      {"HarmonicSettingView|MinimumTimes:index", 1},
                      {"HarmonicSettingView|MaximumTimes:text", "50"},
                      {"HarmonicSettingView|THDFormula:index", 1},
                      {"SyncMeasure View|syncMeasure:index", 1},
                      {"Zero View|autoCalSwitch:checked", true},
                      {"SystemConfig View|language:index", 1}};
    }
    void storedValuesReachThePages()
    {
        QFETCH(Values, settings);
        QFETCH(quint32, elementMask);
        QFETCH(Values, expected);
        // Replaces the four boards init() announced by those of the row.
        HubFixture::sendConfig(boardsOf(elementMask));
        for (auto setting = settings.cbegin(); setting != settings.cend(); ++setting)
            m_settings->setValue(setting.key(), setting.value());
        QSignalSpy sync(m_model.get(), &GcfgDataMeasure::syncMeasureChanged);

        m_model->guiInit();

        for (auto entry = expected.cbegin(); entry != expected.cend(); ++entry) {
            const QStringList parts = entry.key().split(':');
            const QStringList names = parts.at(0).split('|');
            const QVariant value = m_pages->property(names.at(0), names.at(1), parts.at(1).toLatin1().constData());
            QVERIFY2(value == entry.value(), qPrintable(entry.key() + " is " + value.toString()));
        }
        QCOMPARE(sync.count(), 1);
        // The signal carries the stored mode, not the index on the page: mode 2 is sent as 2 while
        // syncMeasure shows index 1. Without a stored mode it is still sent once, with 0.
        QCOMPARE(sync.first().first().toInt(), m_settings->value("GUI/Measure/SyncMeasureMode", 0).toInt());
    }

    void wiringGroupsAreReportedWithTheirTwoWattmeterFlags()
    {
        // Elements 1 to 4; 1P3W on element index 2 of group 2.
        store(SettingsKeys::ElementWiringIdFormat, 2, 2);
        store(SettingsKeys::ElementWiringIdFormat, 3, 2);
        // Type and delta calculation are stored for the first element of the group only; the
        // second shares nothing but the group number.
        store(SettingsKeys::ElementWiringTypeFormat, 2, Wiring1P3W);
        store(SettingsKeys::ElementDeltaCalcTypeFormat, 2, Delta3P3WTo3V3A);
        QStringList wiring;
        const QMetaObject::Connection reported = connect(
            m_model.get(), &GcfgDataMeasure::initWiring, this,
            [&wiring](int first, int count, int type, ZentoDeltaCalculateType delta) {
                // Noted as first element index, element count, wiring type and delta type. The
                // group stored above has to come out as "2:2:1:" and its delta number, and as the
                // only entry, since elements 0 and 1 are in no group.
                wiring << QStringLiteral("%1:%2:%3:%4").arg(first).arg(count).arg(type).arg(int(delta));
            });
        QSignalSpy boards(m_model.get(), &GcfgDataMeasure::currentBoardCount);
        QSignalSpy reset(m_model.get(), &GcfgDataMeasure::resetData);

        m_model->guiInit();

        QCOMPARE(reset.count(), 1);
        QCOMPARE(boards.count(), 1);
        // The list has a place for all eight elements, 1 where a board is present and 0 where not,
        // so mask 0x0F gives four ones and four zeros.
        QCOMPARE(boards.first().first().value<QList<int>>(), (QList<int>{1, 1, 1, 1, 0, 0, 0, 0}));
        disconnect(reported);
        QCOMPARE(wiring, QStringList{QStringLiteral("2:2:1:%1").arg(int(Delta3P3WTo3V3A))});
        QCOMPARE(m_model->flags(), (QList<bool>{false, true, false, false}));
    }

    // Flags left from an earlier wiring refused a valid fourth pair.
    void staleTwoWattmeterFlagsAreCleared()
    {
        // All eight boards are needed, as the fourth pair starts at element index 6.
        HubFixture::sendConfig(boardsOf(0xFF));
        // Makes three two-element groups: first is 0, 2 and 4, and first / 2 + 1 gives the group
        // numbers 1, 2 and 3.
        for (int first : {0, 2, 4}) {
            store(SettingsKeys::ElementWiringIdFormat, first, first / 2 + 1);
            store(SettingsKeys::ElementWiringIdFormat, first + 1, first / 2 + 1);
            store(SettingsKeys::ElementWiringTypeFormat, first, Wiring1P3W);
        }
        m_model->guiInit();
        QCOMPARE(m_model->flags(), (QList<bool>{true, true, true, false}));
        // Three flags are set, so a further two-wattmeter group is refused with a message. The
        // same call is repeated below, and there only the flags differ.
        QVERIFY(!m_model->checkWiringGroupLimit(6, Wiring3P3W));
        QCOMPARE(m_host.messages, QStringList{"Error|Only three wiring groups can be set."});
        // Emptied so that the last check sees messages from the second call alone.
        m_host.messages.clear();

        for (int first : {0, 2, 4}) {
            for (int element : {first, first + 1}) {
                store(SettingsKeys::ElementWiringIdFormat, element, 0);
                store(SettingsKeys::ElementWiringTypeFormat, element, Stored1P2W);
            }
        }
        // Nothing calls clearFlags() in between, so the flags can only have been dropped by this
        // second fill.
        m_model->guiInit();

        QCOMPARE(m_model->flags(), (QList<bool>{false, false, false, false}));
        QVERIFY(m_model->checkWiringGroupLimit(6, Wiring3P3W));
        QVERIFY(m_host.messages.isEmpty());
    }

    // The minimum is stored and the maximum is not, so one signal carries the stored 2 and the
    // other the default 500. Both come from the analyzer singleton and not from the model, which
    // is why the spies sit there.
    void harmonicOrderLimitsAreAnnounced()
    {
        store(SettingsKeys::GuiPllMinOrder, 2);
        QSignalSpy minimum(GPowerAnalyzer::instance(), &GPowerAnalyzer::MinHarOrderChanged);
        QSignalSpy maximum(GPowerAnalyzer::instance(), &GPowerAnalyzer::MaxHarOrderChanged);
        m_model->initMinTime();
        m_model->initMaxTime();
        QCOMPARE(emissions(minimum), QStringList{"2"});
        QCOMPARE(emissions(maximum), QStringList{"500"});
    }

    // free is the state expected of all lockedControls(), compensationUsable that of the
    // efficiency compensation alone. They differ in the IEC row: a running IEC measurement locks
    // the pages but leaves the compensation usable.
    void runsLockThePages_data()
    {
        QTest::addColumn<QString>("run");
        QTest::addColumn<bool>("free");
        QTest::addColumn<bool>("compensationUsable");
        QTest::newRow("free") << "" << true << true;
        QTest::newRow("store run") << "store" << false << false;
        QTest::newRow("integration") << "integration" << false << false;
        QTest::newRow("flicker") << "flicker" << false << false;
        QTest::newRow("LVRT capture") << "lvrt" << false << false;
        QTest::newRow("cycle measurement") << "cycle" << false << false;
        QTest::newRow("IEC measurement") << "iec" << false << true;
    }
    void runsLockThePages()
    {
        QFETCH(QString, run);
        QFETCH(bool, free);
        QFETCH(bool, compensationUsable);
        store(SettingsKeys::ElementBasicPcModeFormat, 0, 1);
        m_settings->setValue(QString(SettingsKeys::ElementPowerEfficiCompModeFormat).arg(QString()), true);
        // Started before the spies are made, so that signals caused by the start itself are not
        // counted.
        startRun(run);
        QSignalSpy state(m_model.get(), &GcfgDataMeasure::updateState);
        QSignalSpy compensation(m_model.get(), &GcfgDataMeasure::updateCompState);

        m_model->slotUpdateWidgetsStatus();
        // Ended before the first check, because a failing check returns from the function at once
        // and would leave the run going. The checks then read what the slot left on the pages, so
        // ending a run must not refresh them.
        endRuns();

        QCOMPARE(emissions(state), QStringList{free ? "true" : "false"});
        for (const QString &control : lockedControls())
            QVERIFY2(enabled(control) == free, qPrintable(control));
        // The stored IEC76-1 has the page keep its parameters off in every state.
        QVERIFY(!enabled("FormulaView|P1Edit"));
        // The Pc formula is shown whatever the state.
        QCOMPARE(shown(FormulaView, "PcFormula", "index").toInt(), 1);
        QCOMPARE(enabled("Wiring View|EfficiencyCompensation"), compensationUsable);
        QCOMPARE(shown(WiringView, "EfficiencyCompensation", "checked").toBool(), true);
        QCOMPARE(emissions(compensation), QStringList{compensationUsable ? "true" : "false"});
    }

    void settingsShapeTheFreePages()
    {
        // No formula is stored here that would switch the parameters off. P1Edit is disabled by
        // hand to show that the free state leaves the enabled state of the parameters as it finds
        // it, while P2Edit stays usable.
        m_pages->control(FormulaView, "P1Edit")->setProperty("enabled", false);
        store(SettingsKeys::SysAvegType, false);
        // Element index 2 belongs to lineFilterEdit_3. Its edit field is usable because its filter
        // is on, that of element 2 is not.
        store(SettingsKeys::ElementLineFilterIndexOnOffFormat, 2, true);
        store(SettingsKeys::SysUpdateRateTimeout, 5000);

        m_model->slotUpdateWidgetsStatus();

        QVERIFY(!enabled("FormulaView|P1Edit"));
        QVERIFY(enabled("FormulaView|P2Edit"));
        QVERIFY(enabled("Averaging View|averageSwitch"));
        QVERIFY(!enabled("Averaging View|averageType"));
        QVERIFY(!enabled("Averaging View|averageCount"));
        QVERIFY(enabled("Line Filter View|lineFilterEdit_3"));
        QVERIFY(!enabled("Line Filter View|lineFilterEdit_2"));
        // The index follows the stored 5000 ms even though the control is disabled, since the
        // automatic rate is still off.
        QCOMPARE(shown(UpdateRateView, "autoTimeoutGroup", "index").toInt(), 1);
        QVERIFY(!enabled("UpdateRateView|autoTimeoutGroup"));

        store(SettingsKeys::SysAvegType, true);
        store(SettingsKeys::SysUpdateRateAuto, true);
        m_model->slotUpdateWidgetsStatus();
        QVERIFY(enabled("Averaging View|averageType"));
        QVERIFY(enabled("UpdateRateView|autoTimeoutGroup"));

        // Free, but the instrument shows the LVRT display.
        m_lvrt->lvrtModeOn = true;
        // Changed once more to show that the LVRT display disables both controls without stopping
        // the shown time-out from following the store: 20000 ms is index 3.
        store(SettingsKeys::SysUpdateRateTimeout, 20000);
        m_model->slotUpdateWidgetsStatus();
        QVERIFY(!enabled("UpdateRateView|UpdateRateGroup"));
        QVERIFY(!enabled("UpdateRateView|autoTimeoutGroup"));
        QCOMPARE(shown(UpdateRateView, "autoTimeoutGroup", "index").toInt(), 3);
    }

    // Here the display is switched over while no measurement runs. That is a different input from
    // the "iec" run in runsLockThePages(), which leaves the compensation usable.
    void iecOrFlickerDisplayTurnsCompensationOff()
    {
        m_settings->setValue(QString(SettingsKeys::ElementPowerEfficiCompModeFormat).arg(QString()), true);
        store(SettingsKeys::ElementPowerChannelCompModeFormat, 1, 2);
        QSignalSpy indexes(m_model.get(), &GcfgDataMeasure::updateCompIndex);

        m_model->slotUpdateWidgetsStatus();
        // Emitted for all eight elements, though four are present, as element number and
        // compensation mode. The mode 2 stored for index 1 appears as "2:2".
        QCOMPARE(emissions(indexes), (QStringList{"1:0", "2:2", "3:0", "4:0", "5:0", "6:0", "7:0", "8:0"}));

        indexes.clear();
        m_host.iecOrFlicker = true;
        m_model->slotUpdateWidgetsStatus();
        // The store still holds mode 2 and the efficiency compensation set to true; only what is
        // reported and shown goes to zero and unchecked.
        QCOMPARE(emissions(indexes), (QStringList{"1:0", "2:0", "3:0", "4:0", "5:0", "6:0", "7:0", "8:0"}));
        QCOMPARE(shown(WiringView, "EfficiencyCompensation", "checked").toBool(), false);
        QVERIFY(!enabled("Wiring View|EfficiencyCompensation"));
    }

    // An empty mathKey stores nothing. syncEnabled covers the group and the master button, while
    // the slave button also depends on the automatic column.
    void synchronousMeasureFollowsWindowAndMath_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("mathKey");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<bool>("syncEnabled");
        QTest::newRow("numeric window") << 0x1 << "" << false << true;
        QTest::newRow("FFT window") << int(MW_FFT) << "" << false << false;
        QTest::newRow("LVRT window") << int(MW_LVRT) << "" << false << false;
        QTest::newRow("second wave math shown") << 0x1 << "Gui/WaveOpe/bShowMath1" << false << false;
        QTest::newRow("automatic rate") << 0x1 << "" << true << true;
    }
    void synchronousMeasureFollowsWindowAndMath()
    {
        QFETCH(int, window);
        QFETCH(QString, mathKey);
        QFETCH(bool, automatic);
        QFETCH(bool, syncEnabled);
        m_host.windowIndex = window;
        if (!mathKey.isEmpty())
            m_settings->setValue(mathKey, true);
        store(SettingsKeys::SysUpdateRateAuto, automatic);
        // Enabled beforehand, so that a disabled button afterwards is the slot's doing and not a
        // state left from the reset.
        m_pages->control(SyncView, "radioBtn_Slave")->setProperty("enabled", true);

        m_model->slotUpdateWidgetsStatus();

        QCOMPARE(enabled("SyncMeasure View|syncMeasure"), syncEnabled);
        QCOMPARE(enabled("SyncMeasure View|radioBtn_Master"), syncEnabled);
        // The group takes both buttons; the automatic rate takes the slave choice besides.
        QCOMPARE(enabled("SyncMeasure View|radioBtn_Slave"), syncEnabled && !automatic);
    }

    void rangeBoxesFollowTheStoredMask()
    {
        // Element 1 absent; element 2 keeps voltage ranges 0 and 2 only.
        HubFixture::sendConfig(boardsOf(0x0E));
        // The mask has one bit per range: 5 is binary 101, so boxes 0 and 2 are checked and the
        // others are not.
        store(SettingsKeys::GuiElementRangeSettingVoltageFormat, 1, 5);
        const QString view = QLatin1String(GcfgDataMeasure::RangeConfigViewName);
        // The absent element's box is checked by hand and has to stay so, which shows that the
        // update passes over elements without a board.
        m_pages->control(view, RangeConfigForm::name(0, 0, 0))->setProperty("checked", true);

        m_model->updateRangeConfigChecks();

        QCOMPARE(shown(GcfgDataMeasure::RangeConfigViewName, RangeConfigForm::name(0, 0, 0), "checked").toBool(),
                 true);
        QList<bool> voltage;
        const int count = GcfgDataMeasure::rangeCountOf(0, 1);
        // There can be fewer boxes than ranges or the reverse, so the loop stops at the smaller
        // number and asks only for boxes that stand for a range.
        for (int box = 0; box < qMin(count, GcfgDataMeasure::LastRangeBox + 1); ++box)
            voltage << shown(GcfgDataMeasure::RangeConfigViewName, RangeConfigForm::name(1, 0, box), "checked").toBool();
        QList<bool> expected;
        for (int box = 0; box < voltage.size(); ++box)
            expected << (box == 0 || box == 2);
        QCOMPARE(voltage, expected);
        // No current mask is stored for this element, so all its current ranges count as chosen.
        QVERIFY(shown(GcfgDataMeasure::RangeConfigViewName, RangeConfigForm::name(1, 1, 1), "checked").toBool());
    }

    void systemInitChangesNothing()
    {
        // The store is empty and a fill would show index 0, so the 1 set here survives only if
        // systemInit() does not touch the page.
        m_pages->control(FormulaView, "PcFormula")->setProperty("index", 1);
        QSignalSpy state(m_model.get(), &GcfgDataMeasure::updateState);
        m_model->systemInit(QVariant(1), 0);
        QCOMPARE(state.count(), 0);
        QCOMPARE(shown(FormulaView, "PcFormula", "index").toInt(), 1);
    }

    // Goes the whole way from the instrument's settings file through the session and its links to
    // the pages. The test calls no fill itself, so whatever the pages show has come from the
    // report.
    void configurationReportFillsThePages()
    {
        SessionFixture fixture;
        SessionSetup setup;
        // In the ini text a backslash separates the levels of a key, written twice for C++.
        // PLL\MAXORDER under [GUI] is therefore read as GUI/PLL/MAXORDER, the key the other tests
        // write directly.
        setup.settingsFile = "[SYS]\nUPDATERATE=2000\nLanguage=1\nUPDATERATE_TIMEOUT=10000\n"
                             "[GUI]\nCurWindow=1\nPLL\\MAXORDER=40\nUserDef\\F2-Name=Loss\n"
                             "Measure\\Degree=360\n[Power]\nPOWER\\SCalcMode=3\n"
                             "[Element0]\nBASIC\\PARAM1=0.75\n";
        QVERIFY(fixture.start(setup));
        SessionModelLinks::attach(fixture.session.get());
        // Attached twice, as a second device's session is: the links stay single.
        SessionModelLinks::attach(fixture.session.get());
        // Made before connecting, since the report arrives during the wait. A count of 1 shows
        // that the second attach() did not double the links.
        QSignalSpy rangeLayouts(m_model.get(), &GcfgDataMeasure::initRangeConfigWidget);
        QVERIFY(fixture.connectAndWaitForFirstFrame());

        QCOMPARE(rangeLayouts.count(), 1);
        // The indexes follow the choices of the earlier tests: 2000 ms is rate index 7 and 10000
        // ms is time-out index 2.
        QCOMPARE(shown(UpdateRateView, "UpdateRateGroup", "index").toInt(), 7);
        QCOMPARE(shown(UpdateRateView, "autoTimeoutGroup", "index").toInt(), 2);
        QCOMPARE(shown("SystemConfig View", "language", "index").toInt(), 1);
        QCOMPARE(shown("HarmonicSettingView", "MaximumTimes", "text").toString(), QStringLiteral("40"));
        QCOMPARE(shown("Userdefinefunctionview", "functionName_2", "text").toString(), QStringLiteral("Loss"));
        QCOMPARE(shown("Degree View", "Degree", "index").toInt(), 1);
        QCOMPARE(shown(FormulaView, "SFormula", "index").toInt(), 3);
        QCOMPARE(shown(FormulaView, "P1Edit", "text").toString(), QStringLiteral("0.7500"));
        QCOMPARE(shown(InfoView, "deviceName", "text").toString(), SimulatorPackets::Identity().model);
        QCOMPARE(shown(InfoView, "version", "text").toString(), SimulatorPackets::Identity().version);
        // The session's own report includes element 8, unlike the four boards init() announced, so
        // "ON" shows that the information page was filled anew.
        QCOMPARE(shown(InfoView, "statuLabel_8", "text").toString(), QStringLiteral("ON"));
        fixture.stop();
    }
};

QTEST_MAIN(TestMeasurePages)
#include "tst_measurepages.moc"
