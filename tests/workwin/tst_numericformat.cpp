/*
 * Checks how the numeric window turns a reading into text and when it reports an input as over
 * range. Before each test function and data row, init() restores two settings, sends the bench
 * configuration and a frame through the hub, and tells the window that data has arrived. The test
 * then changes what it needs and compares results. Digits come from a range in thousandths of a
 * unit: the range gives a decade class, and class and resolution give the decimals. Windows,
 * settings and frame are shared by the run, so changes outlast a test unless something overwrites
 * them.
 */
#include "HubFixture.h"
#include "NumericValueFormat.h"
#include "NumericCellTexts.h"
#include "RangeWindow.h"
#include "TestSupport.h"
#include "ValueFormat.h"
#include "WinNumeric.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace DataBuilders;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// Range list indexes of board type 1 at crest factor 6.
constexpr quint32 Volts15 = 6;
constexpr quint32 Volts300 = 11;
constexpr quint32 Amps05 = 1;
constexpr quint32 Amps5 = 4;
constexpr quint32 Amps10 = 5;

} // namespace

// The numeric window's range-driven formatting, fed by configuration tables
// and frames through the data hub as the session feeds it.
class TestNumericFormat : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so both windows are gone before the environment they
    // were built under.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<RangeWindow> m_ranges;
    std::unique_ptr<WinNumeric> m_window;
    // One frame serves the whole run: a reading written into it stays there for later tests until
    // it is overwritten.
    std::unique_ptr<MeasurementBlockBuilder> m_frame;

    Settings *settings() { return m_env->settings(); }

    // Elements 1-3 wired 3P4W as ΣA, element 4 alone, element 7 (index 6)
    // on 15 V, and the motor board in slot 8. Element 1 runs 300 V / 0.5 A,
    // element 2 300 V / 5 A, element 3 15 V / 10 A, element 4 300 V / 5 A.
    ConfigTableBuilder benchConfiguration()
    {
        ConfigTableBuilder config;
        // Stops at index 6, because index 7 is the slot of the motor board set up below.
        for (int element = 0; element < 7; ++element)
            config.element(element, 1).trackRanges(element);
        config.wiringGroup(0, Wiring3P4W, {0, 1, 2}, Delta3P4W);
        config.motorInSlot8();
        config.crestFactor(6.0f);
        // A reference into the builder's own board table, so the scales written here travel with
        // the returned configuration.
        ELEMENT_BOARD_CONFIG_TYPE &motor = config.board(7);
        motor.motorScaleA = 1.0f;
        motor.motorScaleB = 1.0f;
        motor.motorScaleD = 1.0f;
        motor.motorScaleE = 1.0f;
        return config;
    }

    void sendFrame(const ConfigTableBuilder &config)
    {
        // The configuration goes out before the frame that is read against it, and the wiring ids
        // are updated once both are in. Tests that alter the configuration call this again instead
        // of sending the frame alone.
        HubFixture::sendConfig(config);
        // Indexes 4 and 5 are configured but get no range status here; the "absent element" row
        // reads channel 4 and expects dashes.
        m_frame->rangeStatus(0, Volts300, Amps05)
            .rangeStatus(1, Volts300, Amps5)
            .rangeStatus(2, Volts15, Amps10)
            .rangeStatus(3, Volts300, Amps5)
            .rangeStatus(6, Volts15, Amps5)
            // Motor analog ranges: 2 V on the voltage channel, 10 V on the current one.
            .rangeStatus(7, 2u, 4u);
        HubFixture::sendFrame(*m_frame);
        GPowerAnalyzer::instance()->updateElementWiringId();
    }

private slots:
    void initTestCase()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_ranges.reset(new RangeWindow);
        m_window.reset(new WinNumeric);
        m_frame.reset(new MeasurementBlockBuilder);
    }

    void init()
    {
        // Runs before each data row too, which undoes the resolutions and degree settings that
        // other rows leave behind.
        settings()->setValue("SYS/PRESOLUTION", 6);
        settings()->setValue("GUI/Measure/Degree", 180);
        sendFrame(benchConfiguration());
        // Without this call the range-based texts stay dashes, as noRangesBeforeTheFirstFrame()
        // shows. It is repeated each time because some tests reset the window.
        m_window->slotNoteFirstDataRecieved();
    }

    void formatsByRange_data()
    {
        // The streamed values must match these types exactly. Kinds 0, 1 and 2 are voltage,
        // current and power; channels 0 to 7 are elements and 8 upward are wiring groups.
        QTest::addColumn<int>("resolution");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("pad");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("prefixSpace");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("expected");

        // Padding adds three blanks after the dashes, and the unit is dropped even though one is
        // passed.
        QTest::newRow("NaN padded, no unit") << 6 << NaN << true << 0 << 0 << true << "V" << "------   ";
        QTest::newRow("NaN unpadded") << 6 << NaN << false << 0 << 0 << true << "V" << "------";
        // A 500 mA range is 500 thousandths, class 18, which gives 3 decimals at resolution 6.
        // Without the prefix space the prefix follows the number directly.
        QTest::newRow("-0.25 A on 500 mA") << 6 << -0.25 << false << 0 << 1 << false << "A" << "-250.000mA";
        // The same 300 V range at resolution 6 gives 3 decimals, so one step less resolution costs
        // one decimal.
        QTest::newRow("230 V on 300 V at resolution 5") << 5 << 230.0 << false << 1 << 0 << true << "V"
                                                        << "230.00  V";
        QTest::newRow("230.5 V on 300 V") << 6 << 230.5 << false << 1 << 0 << true << "V" << "230.500  V";
        // The power range is the product 300 V × 5 A = 1500 VA, or 1.5e6 thousandths. That is
        // class 22 with 5 decimals, and the value is shown in kilo.
        QTest::newRow("power 1500 VA range") << 6 << 1150.0 << false << 1 << 2 << true << "W" << "1.15000 kW";
        QTest::newRow("15 V range") << 6 << 12.345678 << false << 2 << 0 << true << "V" << "12.3457  V";
        QTest::newRow("negative zero has no sign") << 6 << -0.0 << false << 1 << 0 << true << "V" << "0.000  V";
        QTest::newRow("infinite is OF") << 6 << Inf << false << 1 << 0 << true << "V" << "OF";
        // Infinity loses its sign and, unlike NaN, gets no padding even when padding is asked for.
        QTest::newRow("negative infinite is OF") << 6 << -Inf << true << 1 << 1 << true << "A" << "OF";
        QTest::newRow("absent element") << 6 << 1.0 << false << 4 << 0 << true << "V" << "------";
        QTest::newRow("unknown channel") << 6 << 1.0 << false << 11 << 0 << true << "V" << "------";
        // ΣA takes the largest ranges of its elements: 300 V and 10 A.
        QTest::newRow("wiring group voltage") << 6 << 100.0 << false << 8 << 0 << true << "V" << "100.000  V";
        QTest::newRow("wiring group current") << 6 << 2.5 << false << 8 << 1 << true << "A" << "2.5000  A";
        QTest::newRow("unwired group") << 6 << 2.5 << false << 9 << 1 << true << "A" << "------";
        // Element 8 with the motor card: its own 2 V analog range, not element 7's 15 V.
        QTest::newRow("motor channel") << 6 << 1.5 << false << 7 << 0 << true << "Nm" << "1.50000  Nm";
        QTest::newRow("element 7 beside it") << 6 << 1.5 << false << 6 << 0 << true << "V" << "1.5000  V";
    }
    void formatsByRange()
    {
        QFETCH(int, resolution);
        QFETCH(double, value);
        QFETCH(bool, pad);
        QFETCH(int, channel);
        QFETCH(int, kind);
        QFETCH(bool, prefixSpace);
        QFETCH(QString, unit);
        QFETCH(QString, expected);
        settings()->setValue("SYS/PRESOLUTION", resolution);
        QCOMPARE(m_window->formatMeasureValue(value, pad, channel, kind, prefixSpace, unit), expected);
    }

    // A range set in the range window makes every table write its texts again.
    void rangeWindowChangeRebuildsTheTexts()
    {
        // The check follows the emit with no event loop in between, so the revision has to change
        // before the signal call returns.
        const quint64 before = NumericTextRevision::current();
        emit m_ranges->rangeChanged(false);
        QVERIFY(NumericTextRevision::current() != before);
    }

    void scalesRangesByRatios()
    {
        ConfigTableBuilder config = benchConfiguration();
        config.board(1).vtRatio = 10.0f;
        config.board(0).ctRatio = 4.0f;
        config.extSensor(0, 5.0f);
        sendFrame(config);
        // 300 V × VT 10 is a 3 kV range.
        QCOMPARE(m_window->formatMeasureValue(2305.0, false, 1, 0, true, "V"), QStringLiteral("2.30500 kV"));
        float u = 0;
        float i = 0;
        QVERIFY(m_window->elementRangeValues(1, &u, &i));
        // Ranges come back in thousandths: 300 V × 10 is 3000 V, hence 3000000, and the 5 A
        // current range without a ratio is 5000.
        QCOMPARE(u, 3000000.0f);
        QCOMPARE(i, 5000.0f);
        // The sensor's range scaled by CT 4 and, with the sensor on, SF 5.
        float configuredVoltage = 0;
        float configuredCurrent = 0;
        m_ranges->getRange(0, &configuredVoltage, &configuredCurrent);
        // Guards the comparison below, which would also hold if both sides were zero.
        QVERIFY(configuredCurrent > 0);
        QVERIFY(m_window->elementRangeValues(0, &u, &i));
        QCOMPARE(i, configuredCurrent * 1000.0f * 4.0f * 5.0f);
    }

    void unitsWithoutRangeRuleFollowTheValue()
    {
        m_window->resetWindow();
        // Kind 5 needs no range, so it still gives text after the reset. The expected string is
        // built with the general formatter from the magnitude, with the sign put in front.
        QCOMPARE(m_window->formatMeasureValue(-12.5, false, 0, 5, true, "Hz"),
                 "-" + formatValueWithUnit(12.5, QString()) + "Hz");
        QCOMPARE(m_window->formatMeasureValue(Inf, false, 0, 5, true, "Hz"), QStringLiteral("OF"));
    }

    void noRangesBeforeTheFirstFrame()
    {
        m_window->resetWindow();
        for (int channel : {0, 1, 6, 8}) {
            for (int kind : {0, 1, 2})
                QCOMPARE(m_window->formatMeasureValue(1.0, false, channel, kind, true, "V"), QStringLiteral("------"));
        }
        // The motor card's ranges come from the analyzer, not the first frame.
        QCOMPARE(m_window->formatMeasureValue(1.5, false, 7, 0, true, "Nm"), QStringLiteral("1.50000  Nm"));
        // The preset -1 shows that a failed query leaves the voltage output untouched.
        float u = -1;
        float i = -1;
        QVERIFY(!m_window->elementRangeValues(0, &u, &i));
        QCOMPARE(u, -1.0f);
        // Preset to true, so the checks below hold only if the call writes false. With no ranges
        // known, even 1e6 V is not over range.
        bool voltageOver = true;
        bool currentOver = true;
        m_frame->element(0).basic.urms = 1e6f;
        HubFixture::sendFrame(*m_frame);
        m_window->checkElementOverRange(0, &voltageOver, &currentOver);
        QVERIFY(!voltageOver);
        QVERIFY(!currentOver);
    }

    void decadeClasses_data()
    {
        QTest::addColumn<double>("range");
        QTest::addColumn<int>("decadeClass");
        QTest::newRow("1 V") << 1000.0 << 19;
        // Each class includes its upper bound: class 19 ends at 6000, so 6000.1 falls in class 20.
        // In general class n ends at 6 × 10^(n-16).
        QTest::newRow("6 V is the top of its class") << 6000.0 << 19;
        QTest::newRow("just above 6 V") << 6000.1 << 20;
        QTest::newRow("10 V") << 10000.0 << 20;
        QTest::newRow("500 mA") << 500.0 << 18;
        QTest::newRow("1000 V") << 1e6 << 22;
        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("negative") << -5.0 << 0;
        QTest::newRow("not a number") << NaN << 0;
        QTest::newRow("smallest class") << 1e-15 << 1;
        // Class 1 ends at 6e-15 and does not include its lower bound 6e-16, which therefore gets
        // 0, the result for ranges without a class.
        QTest::newRow("6e-16 is below every class") << 6e-16 << 0;
        // Beyond 10^22 the bounds are inexact doubles; 6 × 10^k still closes its class.
        QTest::newRow("inexact bound 6e13") << 6e13 << 29;
        QTest::newRow("top of the last class") << 6e29 << 45;
        QTest::newRow("above every class") << 7e29 << 0;
    }
    void decadeClasses()
    {
        QFETCH(double, range);
        QFETCH(int, decadeClass);
        QCOMPARE(rangeDecadeClass(range), decadeClass);
    }

    void decimalsOfClasses_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<int>("decadeClass");
        QTest::addColumn<int>("decimals");
        // Decimals repeat every three classes, in step with the unit prefixes: resolution 6 gives
        // 5, 4, 3 for classes 19, 20, 21. Class 1 sits at the same position as 19 and so gives 5 -
        // 1 = 4 at resolution 5.
        QTest::newRow("class 19 at 6") << 6 << 19 << 5;
        QTest::newRow("class 20 at 6") << 6 << 20 << 4;
        QTest::newRow("class 21 at 6") << 6 << 21 << 3;
        QTest::newRow("class 21 at 5") << 5 << 21 << 2;
        QTest::newRow("class 1 at 5") << 5 << 1 << 4;
        QTest::newRow("class 0 at 5") << 5 << 0 << 0;
    }
    void decimalsOfClasses()
    {
        QFETCH(int, resolution);
        QFETCH(int, decadeClass);
        QFETCH(int, decimals);
        settings()->setValue("SYS/PRESOLUTION", resolution);
        QCOMPARE(resolutionDecimals(decadeClass), decimals);
    }

    // The bar-graph and FFT readouts take decimals from the channel's class;
    // any range of one decade position gives the digits of the tables.
    void channelClassesMatchTheTables()
    {
        QCOMPARE(resolutionDecimals(m_window->channelRangeDecadeClass(1, 0)), 3);  // 300 V
        QCOMPARE(resolutionDecimals(m_window->channelRangeDecadeClass(0, 1)), 3);  // 500 mA
        QCOMPARE(resolutionDecimals(m_window->channelRangeDecadeClass(1, 2)), 5);  // 1.5 kW
        QCOMPARE(resolutionDecimals(m_window->channelRangeDecadeClass(8, 1)), 4);  // ΣA: 10 A
        QCOMPARE(resolutionDecimals(m_window->channelRangeDecadeClass(7, 0)), 5);  // motor: 2 V
        // A kind without a range rule and an element without a range both answer class 0, for
        // which no decimals are shown.
        QCOMPARE(m_window->channelRangeDecadeClass(1, 5), 0);
        QCOMPARE(m_window->channelRangeDecadeClass(4, 0), 0);
    }

    // Readings as multiples of element 2's configured ranges.
    void overRange_data()
    {
        QTest::addColumn<quint32>("boardType");
        QTest::addColumn<float>("crest");
        QTest::addColumn<float>("urms");
        QTest::addColumn<float>("uPeakMinus");
        QTest::addColumn<float>("irms");
        QTest::addColumn<float>("iPeakPlus");
        QTest::addColumn<bool>("voltageOver");
        QTest::addColumn<bool>("currentOver");
        const float nan = float(NaN);
        QTest::newRow("within") << 1u << 6.0f << 1.99f << -6.59f << 1.39f << 6.59f << false << false;
        // At crest factor 6 the voltage limit on board type 1 is twice the range, while current is
        // already over between 1.39 and 1.41 times its range.
        QTest::newRow("board 1: rms twice the range") << 1u << 6.0f << 2.01f << 0.0f << 1.41f << 0.0f << true << true;
        QTest::newRow("board 5: rms 1.5 times") << 5u << 6.0f << 1.51f << 0.0f << 0.0f << 0.0f << true << false;
        // A negative crest factor doubles both rms limits, so 3.99 and 2.79 times the range still
        // pass.
        QTest::newRow("negative crest doubles") << 1u << -6.0f << 3.99f << 0.0f << 2.79f << 0.0f << false << false;
        QTest::newRow("negative crest over") << 1u << -6.0f << 4.01f << 0.0f << 2.81f << 0.0f << true << true;
        QTest::newRow("negative peak beyond 6.6") << 1u << 6.0f << 0.0f << -6.61f << 0.0f << 0.0f << true << false;
        // The peak limit follows the crest factor: about 6.6 times the range at 6, but 3.3 at 3.
        QTest::newRow("crest 3 peaks at 3.3") << 1u << 3.0f << 0.0f << -3.31f << 0.0f << 3.31f << true << true;
        QTest::newRow("not a number is never over") << 1u << 6.0f << nan << nan << nan << nan << false << false;
    }
    void overRange()
    {
        QFETCH(quint32, boardType);
        QFETCH(float, crest);
        QFETCH(float, urms);
        QFETCH(float, uPeakMinus);
        QFETCH(float, irms);
        QFETCH(float, iPeakPlus);
        QFETCH(bool, voltageOver);
        QFETCH(bool, currentOver);
        ConfigTableBuilder config = benchConfiguration();
        config.board(1).boardType = boardType;
        config.board(1).crestFactor = crest;
        sendFrame(config);
        float voltageRange = 0;
        float currentRange = 0;
        // The range is read back after the configuration was sent, so the multiples in the rows
        // hold whatever value the range window reports.
        m_ranges->getRange(1, &voltageRange, &currentRange);
        QVERIFY(voltageRange > 0 && currentRange > 0);
        BASIC_RECORD_TYPE &basic = m_frame->element(1).basic;
        // Clears readings left by the previous row, which would otherwise sit beside the four set
        // here. The reference points into the shared frame.
        basic = BASIC_RECORD_TYPE();
        basic.urms = urms * voltageRange;
        basic.uPeakMinus = uPeakMinus * voltageRange;
        basic.irms = irms * currentRange;
        basic.iPeakPlus = iPeakPlus * currentRange;
        HubFixture::sendFrame(*m_frame);
        // Starts at the opposite of the expected flag, so an output the call does not write fails
        // the row.
        bool voltage = !voltageOver;
        bool current = !currentOver;
        m_window->checkElementOverRange(1, &voltage, &current);
        QCOMPARE(voltage, voltageOver);
        QCOMPARE(current, currentOver);
    }

    void overRangeFollowsScaling()
    {
        ConfigTableBuilder config = benchConfiguration();
        config.board(1).vtRatio = 10.0f;
        sendFrame(config);
        // The range is 300 V × 10 = 3000 V and the rms limit is twice that, so 5999 V passes and
        // 6001 V below is over.
        m_frame->element(1).basic.urms = 5999.0f;
        HubFixture::sendFrame(*m_frame);
        bool voltage = true;
        bool current = true;
        m_window->checkElementOverRange(1, &voltage, &current);
        QVERIFY(!voltage);
        m_frame->element(1).basic.urms = 6001.0f;
        HubFixture::sendFrame(*m_frame);
        m_window->checkElementOverRange(1, &voltage, &current);
        QVERIFY(voltage);
    }

    void leadLagMarks_data()
    {
        QTest::addColumn<int>("degree");
        QTest::addColumn<float>("angle");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<float>("shown");
        QTest::newRow("lead") << 180 << -30.0f << "D" << 30.0f;
        QTest::newRow("lag") << 180 << 30.0f << "G" << 30.0f;
        QTest::newRow("zero") << 180 << 0.0f << "" << 0.0f;
        // -190° wraps to 170°, which turns an apparent lead into a lag.
        QTest::newRow("wrapped then lag") << 180 << -190.0f << "G" << 170.0f;
        QTest::newRow("full turn setting") << 360 << -10.0f << "" << 350.0f;
    }
    void leadLagMarks()
    {
        QFETCH(int, degree);
        QFETCH(float, angle);
        QFETCH(QString, prefix);
        QFETCH(float, shown);
        settings()->setValue("GUI/Measure/Degree", degree);
        // The wrap has to come first, because the mark depends on the sign of the wrapped angle.
        // Both calls change the angle in place, and the prefix call also strips the sign: -30
        // becomes "D" and 30.
        wrapPhaseAngle(angle);
        QCOMPARE(phaseLeadLagPrefix(angle), prefix);
        QCOMPARE(angle, shown);
    }

    // The wrap keeps the setting between calls; each change counts at once.
    void phaseWrapFollowsEachChangeOfItsSetting()
    {
        // The setting goes back and forth twice, so a kept value that is refreshed just once would
        // fail on a later step.
        const struct { int degree; float shown; } steps[] = {{360, 350.0f}, {180, -10.0f}, {360, 350.0f}, {180, -10.0f}};
        for (const auto &step : steps) {
            settings()->setValue("GUI/Measure/Degree", step.degree);
            float angle = -10.0f;
            wrapPhaseAngle(angle);
            QCOMPARE(angle, step.shown);
        }
    }

    void unitGroups()
    {
        // The first entry belongs to type -1, hence the offset of one: types 2 and 3 give group 2,
        // types 1 and 4 give group 1.
        const int expected[] = {0, 0, 1, 2, 2, 1, 0};
        for (int type = -1; type < 6; ++type)
            QCOMPARE(itemUnitGroup(type), expected[type + 1]);
    }

    void groupPowerFactor()
    {
        QCOMPARE(wiringPowerRangeFactor(0), 1.0f);
        QCOMPARE(wiringPowerRangeFactor(1), 0.0001f);
        QCOMPARE(wiringPowerRangeFactor(3), 0.0001f);
    }
};

QTEST_MAIN(TestNumericFormat)
#include "tst_numericformat.moc"
