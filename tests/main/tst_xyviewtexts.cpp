// The X-Y readout texts and sample series: every rule of the value text by
// function group against an analyzer with a known set of elements, wiring
// groups and motor card, the label and title texts, and the series handles'
// typing and copying.
#include "GPowerAnalyzer.h"
#include "GXYViewDataManager.h"
#include "CycleMeasureDataCache.h"
#include "GcfgDataWave.h"
#include "GsysElementMotor.h"
#include "GsysUserDefineCalculate.h"
#include "MotorValueText.h"
#include "NumericRangeFormatter.h"
#include "SettingsKeys.h"
#include "TestSupport.h"
#include "ValueFormat.h"
#include "XYViewDataInfo.h"
#include "XyItemValueFormatter.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using Item = GpckDataBasicItem;

// Elements 1, 2, 4 to 7 present; 3 and 8 absent. Groups A (elements 1, 2,
// 3P4W, harmonics held) and B (elements 4, 5, 1P3W, no harmonics) defined, C not.
constexpr quint32 ElementMask = 0x7B;
constexpr quint32 GroupMask = 0x3;
constexpr quint32 MotorCardBit = 0x80;
// Record count given to the elements and the group that hold harmonics. The owners with a count of
// 0 are the ones whose harmonic texts read "------".
constexpr quint32 HeldOrders = 51;
// One channel number covers both kinds of source: 0 to 7 are the elements, 8 to 10 the wiring
// groups A to C. The rows also use -1 for no channel and 11 for one past the last group.
constexpr int GroupA = 8;
constexpr int GroupB = 9;
constexpr int GroupC = 10;
// Zero-based, so this is element 3, whose bit 2 is clear in 0x7B (0111 1011).
constexpr int AbsentElement = 2;
// Element 2 is present and belongs to group A, but its own record count is 0. The group's count is
// held separately, so harmonics on group A still have a value.
constexpr int ElementWithoutHarmonics = 1;

// The numeric window's range formatting, recognisable in the texts.
class RangeFormatterStandIn : public NumericRangeFormatter
{
public:
    // Writes its arguments into the text, so a row proves both that the range path was taken and
    // what was passed. 230.5 on channel 0 as kind 0, with both flags false and an empty unit,
    // gives "R(230.5|0|0|00)". The rows expect kind 0 for voltage, 1 for current and 2 for power.
    QString formatMeasureValue(double value, bool pad, int channel, int kind, bool prefixSpace,
                               const QString &unit) const override
    {
        return QStringLiteral("R(%1|%2|%3|%4%5%6)")
            .arg(value)
            .arg(channel)
            .arg(kind)
            .arg(int(pad))
            .arg(int(prefixSpace))
            .arg(unit);
    }
    // Writes through both pointers without a check, so a caller must pass two valid ones. No
    // element is ever over range here, which keeps that state out of the expected texts.
    void checkElementOverRange(int, bool *voltageOver, bool *currentOver) const override
    {
        *voltageOver = *currentOver = false;
    }
};

const float Nan = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() and cleanup() around
// each data row. The analyzer and the settings are shared by all tests, so a row must set whatever
// it depends on; names given to user functions stay set for the tests that follow.
class XyViewTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void valueTextFollowsTheRules_data();
    void valueTextFollowsTheRules();
    void labelAndTitleNameTheItem_data();
    void labelAndTitleNameTheItem();
    void managerTrimsLabelsAndChecksTheItem();

    void setTypeKeepsOrReplacesTheSeries();
    void assignmentCopiesKindValuesAndSamples();
    void assignmentOfOneKindFillsTheSameSeries();
    void resetRestoresTheInitialValues_data();
    void resetRestoresTheInitialValues();
    void sampleAtPastTheEndIsZero();
    void valuesBeyondTheFormsReadOverflow_data();
    void valuesBeyondTheFormsReadOverflow();

private:
    void setAnalyzer(bool motorCard, int deltaType);

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<GcfgDataWave> m_wave;
    // Registered by address in NumericItemText, so it is a member that lives through all rows, and
    // cleanup() takes the pointer out again.
    RangeFormatterStandIn m_rangeFormatter;
};

void XyViewTextsTest::initTestCase()
{
    m_env.reset(new TestEnvironment);
    TestEnvironment::bindLiveAnalyzer();
    m_wave.reset(new GcfgDataWave);
    // Index 0 is F1: its label row expects "Effic" and its value row the unit "Nm". No later step
    // sets them again, so they must stay as given here.
    GsysUserDefineCalculate::instance()->setCalculateName(0, QStringLiteral("Effic"), false);
    GsysUserDefineCalculate::instance()->setCalculateUnit(0, QStringLiteral("Nm"), false);
}

void XyViewTextsTest::cleanupTestCase()
{
    // Released in the reverse order of creation, so the wave model goes while the environment
    // still exists.
    m_wave.reset();
    m_env.reset();
}

void XyViewTextsTest::init()
{
    // Tests that don't choose their own analyzer state start from this one, whatever the row
    // before them left behind.
    setAnalyzer(true, Delta3P4W);
}

void XyViewTextsTest::cleanup()
{
    // Puts back what a row may have changed: no range formatter, resolution 6 and the
    // low-frequency text "0", the values most rows of the value table use themselves.
    NumericItemText::setRangeFormatter(nullptr);
    Settings *store = m_env->settings();
    store->setValue(QString(SettingsKeys::SysPResolution), 6);
    store->setValue(QString(SettingsKeys::SysLowFrequency), QStringLiteral("0"));
}

// Brings the shared analyzer to the known state in two steps: a zeroed configuration table
// carrying just the masks and the motor word, then direct writes to the element and group objects.
// Calling it again replaces the state of the previous row.
void XyViewTextsTest::setAnalyzer(bool motorCard, int deltaType)
{
    CONFIG_TABLE_TYPE table = {};
    table.header.elementMask = ElementMask;
    table.header.wiringGroupMask = GroupMask;
    table.header.motorWord = motorCard ? MotorCardBit : 0;
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    analyzer->applyConfig(&table);
    for (int e = 0; e < GlobalData::ElementCount; ++e) {
        GsysElementNormal *element = analyzer->elementObject(e);
        // Cleared for every element first, so that no wiring group, wiring type or delta type from
        // an earlier row stays on an element that the code below doesn't touch.
        element->boardConfig = ELEMENT_BOARD_CONFIG_TYPE{};
        element->data.harmonicSummary.recordCount = e == ElementWithoutHarmonics ? 0 : HeldOrders;
    }
    // The indexes are zero-based, but wiringGroup counts from 1: elements 1 and 2 get 1 for group
    // A, and elements 4 and 5 below get 2 for group B. The group objects further down are indexed
    // from 0 again.
    for (int e : {0, 1}) {
        analyzer->elementObject(e)->boardConfig.wiringGroup = 1;
        analyzer->elementObject(e)->boardConfig.wiringType = Wiring3P4W;
    }
    for (int e : {3, 4}) {
        analyzer->elementObject(e)->boardConfig.wiringGroup = 2;
        analyzer->elementObject(e)->boardConfig.wiringType = Wiring1P3W;
    }
    // Only the first element of group A gets the delta type, as the delta texts of the group go by
    // that element. It has to follow the loop that clears boardConfig.
    analyzer->elementObject(0)->boardConfig.deltaCalculateType = quint32(deltaType);
    analyzer->wiringGroupObject(0)->data.harmonicSummary.recordCount = HeldOrders;
    analyzer->wiringGroupObject(1)->data.harmonicSummary.recordCount = 0;
}

void XyViewTextsTest::valueTextFollowsTheRules_data()
{
    // The columns must stay in the order in which XY_ROW streams its values, and each type must
    // match its QFETCH, or Qt Test stops the run.
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("order");
    // Used by the time rows alone, in milliseconds; the other rows pass 0 here and put their
    // number in the float column.
    QTest::addColumn<qulonglong>("intValue");
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("seriesType");
    // False asks for the axis label form, which has three decimals and no unit in the
    // measured-value rows.
    QTest::addColumn<bool>("withUnit");
    // Analyzer and settings for the row.
    QTest::addColumn<bool>("rangeFormatter");
    QTest::addColumn<bool>("motorCard");
    QTest::addColumn<int>("deltaType");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<QString>("lowFrequency");
    QTest::addColumn<QString>("expected");

// The casts give each value exactly the type of its column. An enumerator or a bare literal
// streamed as it is could have another type, which Qt Test rejects at run time.
#define XY_ROW(name, channel, function, order, intValue, value, type, withUnit, range, motor, delta, res, low, text) \
    QTest::newRow(name) << int(channel) << int(function) << int(order) << qulonglong(intValue) << float(value)      \
                        << int(type) << bool(withUnit) << bool(range) << bool(motor) << int(delta) << int(res)      \
                        << QString(low) << QString(text)
// The common case: order 0, float series, with unit, range formatter and motor card present,
// resolution 6. A row that differs in any of these is written with XY_ROW.
#define XY_VALUE(name, channel, function, value, text) \
    XY_ROW(name, channel, function, 0, 0, value, 0, true, true, true, Delta3P4W, 6, "0", text)

    // No function.
    XY_VALUE("no function", 0, Item::ItemNone, 1.0f, "------");
    // Element rule: range readings on present elements and defined groups.
    XY_VALUE("Urms, range voltage", 0, Item::ItemUrms, 230.5f, "R(230.5|0|0|00)");
    XY_VALUE("Irms, range current", 1, Item::ItemIrms, 1.25f, "R(1.25|1|1|00)");
    XY_VALUE("P on group A, range power", GroupA, Item::ItemP, 500.0f, "R(500|8|2|00)");
    // The range reading comes from the registered formatter; with none registered there is no text
    // to show, even though the value is valid.
    XY_ROW("Urms without a numeric window", 0, Item::ItemUrms, 0, 0, 230.5f, 0, true, false, true, Delta3P4W, 6, "0",
           "------");
    // Axis labels: the wave model's form, whose prefix for none is a blank.
    XY_ROW("Urms axis label", 0, Item::ItemUrms, 0, 0, 2.5f, 0, false, true, true, Delta3P4W, 6, "0", "2.500 ");
    XY_ROW("Udc axis label, kilo", 0, Item::ItemUdc, 0, 0, -1234.5f, 0, false, true, true, Delta3P4W, 6, "0",
           "-1.234 k");
    // A missing element or a channel outside the range reads "Error", while an undefined group
    // still writes the number: 1234.5678 becomes "1234.57", six significant digits without unit.
    XY_VALUE("Urms on an absent element", AbsentElement, Item::ItemUrms, 230.5f, "Error");
    XY_VALUE("Urms without channel", -1, Item::ItemUrms, 230.5f, "Error");
    XY_VALUE("Urms past the channels", 11, Item::ItemUrms, 230.5f, "Error");
    XY_VALUE("Urms on an undefined group", GroupC, Item::ItemUrms, 1234.5678f, "1234.57");
    XY_VALUE("phi", 0, Item::ItemPhi, -30.123f, "-30.12°");
    XY_VALUE("phi NaN", 0, Item::ItemPhi, Nan, "Error");
    XY_ROW("phi axis label", 0, Item::ItemPhi, 0, 0, -30.123f, 0, false, true, true, Delta3P4W, 6, "0", "-30.12");
    XY_VALUE("lambda", 0, Item::ItemLambda, 0.98765f, "0.98765");
    XY_VALUE("lambda NaN", 0, Item::ItemLambda, Nan, "Error");
    XY_VALUE("FreqU near zero", 0, Item::ItemFreqU, 0.000001f, "0");
    // Near zero the low-frequency setting picks the text. Only the exact spelling "error" gives
    // "Error"; with "Error" the next row reads "0". That row also shows that a small negative
    // value counts as near zero.
    XY_ROW("FreqU near zero, low frequency is error", 0, Item::ItemFreqU, 0, 0, 0.000001f, 0, true, true, true,
           Delta3P4W, 6, "error", "Error");
    XY_ROW("FreqI near zero, other capitals", 0, Item::ItemFreqI, 0, 0, -0.000001f, 0, true, true, true, Delta3P4W, 6,
           "Error", "0");
    XY_VALUE("FreqU", 0, Item::ItemFreqU, 50.0f, "50.0000Hz");
    XY_VALUE("U+peak, SI form", 0, Item::ItemUPeakPlus, 1234.5678f, "1.2346kV");
    // The resolution counts the digits: 1234.5678 has four decimals at 6 ("1.2346kV") and three at
    // 4 ("1.235kV").
    XY_ROW("U+peak, resolution 4", 0, Item::ItemUPeakPlus, 0, 0, 1234.5678f, 0, true, true, true, Delta3P4W, 4, "0",
           "1.235kV");
    XY_VALUE("I+peak negative, one decimal dropped", 0, Item::ItemIPeakPlus, -0.25f, "-250.000mA");
    // Milli is kept for a value as small as 0.0005, giving "0.5000mV" and not 500 of the next
    // smaller prefix.
    XY_VALUE("U+peak below one takes milli", 0, Item::ItemUPeakPlus, 0.0005f, "0.5000mV");
    XY_VALUE("U+peak mega", 0, Item::ItemUPeakPlus, 2.5e6f, "2.5000MV");
    XY_VALUE("U+peak infinite", 0, Item::ItemUPeakPlus, Inf, "OF");
    XY_VALUE("U+peak negative infinite", 0, Item::ItemUPeakPlus, -Inf, "OF");
    // The largest float is finite, so a test for infinity alone would not catch it; it must still
    // read "OF", without a unit.
    XY_VALUE("U+peak at the largest float", 0, Item::ItemUPeakPlus, std::numeric_limits<float>::max(), "OF");
    XY_VALUE("U+peak at the largest float, negative", 0, Item::ItemUPeakPlus, -std::numeric_limits<float>::max(),
             "OF");
    // The limit lies between this row and the next: 1e18 would need seven digits of tera, while
    // 123456e12 fits in six and is written without decimals.
    XY_VALUE("U+peak of 1e18", 0, Item::ItemUPeakPlus, 1e18f, "OF");
    XY_VALUE("U+peak of six digits of tera", 0, Item::ItemUPeakPlus, 123456e12f, "123456TV");
    // 3723000 ms are 3723 s, that is 1 h, 2 min and 3 s. The next row is 36003599 s: 10000 h take
    // 36000000 s and the remaining 3599 s are 59:59, so the hours may grow past two digits.
    XY_ROW("time", 0, Item::ItemTime, 0, 3723000, 0.0f, 1, true, true, true, Delta3P4W, 6, "0", "01:02:03");
    XY_ROW("time at its largest", 0, Item::ItemTime, 0, 36003599000ULL, 0.0f, 1, true, true, true, Delta3P4W, 6, "0",
           "10000:59:59");
    XY_VALUE("PosU of a 3P4W group", GroupA, Item::ItemPosU, 100.0f, "R(100|8|0|00)");
    XY_VALUE("NegI of a 3P4W group", GroupA, Item::ItemNegI, 2.0f, "R(2|8|1|00)");
    XY_VALUE("PosP of a 3P4W group", GroupA, Item::ItemPosP, 7.0f, "R(7|8|2|00)");
    // The sequence values exist for the 3P4W group only; group B is 1P3W and shows dashes for the
    // same function and value.
    XY_VALUE("PosU of a 1P3W group", GroupB, Item::ItemPosU, 100.0f, "------");
    // Harmonic rule.
    XY_ROW("U(*) range voltage", 0, Item::ItemUk, 3, 0, 10.0f, 0, true, true, true, Delta3P4W, 6, "0",
           "R(10|0|0|00)");
    XY_VALUE("P(*) on group A", GroupA, Item::ItemPk, 3.0f, "R(3|8|2|00)");
    // Under the harmonic rule a missing source reads "------", be it no records, an absent element
    // or no channel. The element rule answers "Error" for the last two.
    XY_VALUE("U(*) without harmonic records", ElementWithoutHarmonics, Item::ItemUk, 10.0f, "------");
    XY_VALUE("U(*) on a group without harmonic records", GroupB, Item::ItemUk, 10.0f, "------");
    XY_VALUE("U(*) on an absent element", AbsentElement, Item::ItemUk, 10.0f, "------");
    XY_VALUE("U(*) without channel", -1, Item::ItemUk, 10.0f, "------");
    XY_VALUE("U(*) zero", 0, Item::ItemUk, 0.0f, "------");
    // Zero is hidden in the readout but written on an axis, where it is an ordinary scale mark.
    XY_ROW("U(*) zero on an axis", 0, Item::ItemUk, 0, 0, 0.0f, 0, false, true, true, Delta3P4W, 6, "0", "0.000");
    XY_VALUE("U(*) NaN", 0, Item::ItemUk, Nan, "------");
    XY_VALUE("lambda(*)", 0, Item::ItemLambdak, 0.5f, "0.50000");
    // The float nearest to 12.345 lies slightly above it, so two decimals round up to 12.35.
    XY_VALUE("phiU(*)", 0, Item::ItemPhiUk, 12.345f, "12.35°");
    XY_VALUE("Z(*)", 0, Item::ItemZk, 1234.5678f, "1.2346kΩ");
    // Distortion rule.
    XY_VALUE("Uthd", 0, Item::ItemUthd, 3.5f, "3.5000%");
    XY_VALUE("Uthf has no unit", 0, Item::ItemUthf, 3.5f, "3.5000");
    XY_VALUE("Uthd zero", 0, Item::ItemUthd, 0.0f, "------");
    // Distortion belongs to single elements, so a group reads dashes even though group A holds
    // harmonic records.
    XY_VALUE("Uthd on a group", GroupA, Item::ItemUthd, 3.5f, "------");
    XY_VALUE("Uthd on an absent element", AbsentElement, Item::ItemUthd, 3.5f, "------");
    // Delta rule, by the delta computation type of the group's first element.
    XY_VALUE("delta on an element", 0, Item::ItemDeltaU1, 12.0f, "Error");
    XY_VALUE("delta on an undefined group", GroupC, Item::ItemDeltaU1, 1234.5678f, "1234.57");
    // Runs each delta function through types 0 to 4. Type 0 is unknown and gives dashes for the
    // voltages and currents, 1 and 2 are the difference types, and 3 and 4 show every voltage.
    for (int t = 0; t <= 4; ++t) {
        const bool known = t >= 1;
        const bool difference = t == 1 || t == 2;
        const QByteArray type = QByteArray::number(t);
        XY_ROW(QByteArray("DeltaU1, t=" + type).constData(), GroupA, Item::ItemDeltaU1, 0, 0, 12.0f, 0, true, true,
               true, t, 6, "0", known ? "12.0000V" : "------");
        // The difference types leave the second and third voltage empty: 5.0 reads "" for types 1
        // and 2, but "5.0000V" for 3 and 4.
        XY_ROW(QByteArray("DeltaU2, t=" + type).constData(), GroupA, Item::ItemDeltaU2, 0, 0, 5.0f, 0, true, true,
               true, t, 6, "0", !known ? "------" : difference ? "" : "5.0000V");
        XY_ROW(QByteArray("DeltaU3, t=" + type).constData(), GroupA, Item::ItemDeltaU3, 0, 0, 7.0f, 0, true, true,
               true, t, 6, "0", !known ? "------" : difference ? "" : "7.0000V");
        // The difference types show no zero; the others write every value.
        XY_ROW(QByteArray("DeltaUSigma zero, t=" + type).constData(), GroupA, Item::ItemDeltaUSigma, 0, 0, 0.0f, 0,
               true, true, true, t, 6, "0", known && !difference ? "0.0000μV" : "------");
        XY_ROW(QByteArray("DeltaI, t=" + type).constData(), GroupA, Item::ItemDeltaI, 0, 0, 2.0f, 0, true, true, true,
               t, 6, "0", known ? "2.0000A" : "------");
        // The delta power doesn't look at the type: even the unknown type 0 gives "1.5000kW".
        XY_ROW(QByteArray("DeltaP1, t=" + type).constData(), GroupA, Item::ItemDeltaP1, 0, 0, 1500.0f, 0, true, true,
               true, t, 6, "0", "1.5000kW");
    }
    // What the value is comes before the empty text of the difference types: NaN reads dashes,
    // infinity "OF" and an axis zero "0.000", where a finite readout would be "".
    XY_ROW("DeltaU2 NaN, difference type", GroupA, Item::ItemDeltaU2, 0, 0, Nan, 0, true, true, true, 1, 6, "0",
           "------");
    XY_ROW("DeltaU3 infinite, difference type", GroupA, Item::ItemDeltaU3, 0, 0, Inf, 0, true, true, true, 2, 6, "0",
           "OF");
    XY_ROW("DeltaU3 zero on an axis, difference type", GroupA, Item::ItemDeltaU3, 0, 0, 0.0f, 0, false, true, true, 1,
           6, "0", "0.000");
    XY_VALUE("DeltaPSigma zero", GroupA, Item::ItemDeltaPSigma, 0.0f, "------");
    // Phase-difference rule.
    XY_VALUE("phiUi_Uj", GroupA, Item::ItemPhiUiUj, 120.456f, "120.46°");
    // NaN reads dashes under this rule, unlike the phase angle of an element, which reads "Error".
    XY_VALUE("phiUi_Uj NaN", GroupA, Item::ItemPhiUiUj, Nan, "------");
    // Motor rule.
    XY_VALUE("Speed1 with the motor card", 7, Item::ItemSpeed1, 1500.0f, "1.5000krpm");
    // The motor card alone decides here. Channel 7 is the absent element 8, yet the row before,
    // with the card, shows a value for it.
    XY_ROW("Speed1 without the motor card", 7, Item::ItemSpeed1, 0, 0, 1500.0f, 0, true, true, false, Delta3P4W, 6,
           "0", "------");
    XY_VALUE("Torque1 NaN", 7, Item::ItemTorque1, Nan, "------");
    // User rule, with the user function's own unit.
    XY_VALUE("F1 with its unit", -1, Item::ItemF1, 2.5f, "2.5000Nm");
    // User functions belong to no channel, so -1 is no error for them; a zero is hidden as in the
    // harmonic readouts.
    XY_VALUE("F1 zero", -1, Item::ItemF1, 0.0f, "------");
    XY_VALUE("eta1", -1, Item::ItemEta1, 95.5f, "95.5000%");
#undef XY_VALUE
#undef XY_ROW
}

void XyViewTextsTest::valueTextFollowsTheRules()
{
    QFETCH(int, channel);
    QFETCH(int, function);
    QFETCH(int, order);
    QFETCH(qulonglong, intValue);
    QFETCH(float, value);
    QFETCH(int, seriesType);
    QFETCH(bool, withUnit);
    QFETCH(bool, rangeFormatter);
    QFETCH(bool, motorCard);
    QFETCH(int, deltaType);
    QFETCH(int, resolution);
    QFETCH(QString, lowFrequency);
    QFETCH(QString, expected);

    // Analyzer, range formatter and settings are all in place before the formatter is built, so
    // the result is the same whether it reads them when built or when asked for the text.
    setAnalyzer(motorCard, deltaType);
    NumericItemText::setRangeFormatter(rangeFormatter ? &m_rangeFormatter : nullptr);
    m_env->settings()->setValue(QString(SettingsKeys::SysPResolution), resolution);
    m_env->settings()->setValue(QString(SettingsKeys::SysLowFrequency), lowFrequency);

    XyItemValueFormatter formatter({channel, function, order}, intValue, value, seriesType, withUnit);
    QCOMPARE(formatter.valueText(), expected);
}

void XyViewTextsTest::labelAndTitleNameTheItem_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("title");

    // For built-in functions the label and the title are the same text; only user functions tell
    // them apart.
    const auto same = [](const char *name, int channel, int function, int order, const QString &text) {
        QTest::newRow(name) << channel << function << order << text << text;
    };
    same("Irms on group B", GroupB, Item::ItemIrms, 0, "IrmsΣB");
    // Names don't depend on presence: element 3 is absent and still gives "Urms3", just as the
    // undefined group C gives its suffix further down.
    same("Urms on element 3", 2, Item::ItemUrms, 0, "Urms3");
    same("Speed1 alone", 7, Item::ItemSpeed1, 0, "Speed1");
    // Order 501 stands for the total and order 0 for DC; other orders are written as their number.
    // Without a channel only the order remains, as in "I(7)".
    same("U(*) total on element 4", 3, Item::ItemUk, 501, "U4(Total)");
    same("U(*) order 3 on element 2", 1, Item::ItemUk, 3, "U2(3)");
    same("lambda(*) DC on group C", GroupC, Item::ItemLambdak, 0, "λΣC(DC)");
    same("I(*) without channel", -1, Item::ItemIk, 7, "I(7)");
    same("Uthd on element 1", 0, Item::ItemUthd, 0, "Uthd1");
    same("Uthd on a group", GroupA, Item::ItemUthd, 0, "Uthd");
    same("DeltaU1 on group A", GroupA, Item::ItemDeltaU1, 0, "ΔU1ΣA");
    same("DeltaU1 on an element", 0, Item::ItemDeltaU1, 0, "ΔU1");
    same("PosU on group B", GroupB, Item::ItemPosU, 0, "PosUΣB");
    QTest::newRow("F1: its name, its stored title") << -1 << int(Item::ItemF1) << 0 << "Effic" << "Torque out";
    // Needs F2 without a name or stored title. managerTrimsLabelsAndChecksTheItem gives it both
    // and doesn't take them back, so it has to run after this test.
    QTest::newRow("F2: default title") << -1 << int(Item::ItemF1 + 1) << 0 << "F2" << "F2";
}

void XyViewTextsTest::labelAndTitleNameTheItem()
{
    QFETCH(int, channel);
    QFETCH(int, function);
    QFETCH(int, order);
    QFETCH(QString, label);
    QFETCH(QString, title);
    // The settings key counts user functions from 1, whereas setCalculateName counts from 0: this
    // title and the name "Effic" both belong to F1.
    m_env->settings()->setValue(QString(SettingsKeys::GuiUserDefFNameFormat).arg(1), QStringLiteral("Torque out"));

    const XyItemValueFormatter formatter({channel, function, order}, 0, 0.0f, 0, true);
    // The manager trims them.
    QCOMPARE(formatter.labelText().trimmed(), label);
    QCOMPARE(formatter.titleText().trimmed(), title);
}

void XyViewTextsTest::managerTrimsLabelsAndChecksTheItem()
{
    // Index 1 here and key number 2 below are both F2, which is ItemF1 + 1. The blanks around both
    // texts must be gone from what the manager returns.
    GsysUserDefineCalculate::instance()->setCalculateName(1, QStringLiteral("  Loss  "), false);
    m_env->settings()->setValue(QString(SettingsKeys::GuiUserDefFNameFormat).arg(2), QStringLiteral(" Out "));
    GXYViewDataManager manager;
    manager.setItemFunction(GXYViewDataManager::ItemY1, Item::ItemF1 + 1);
    QCOMPARE(manager.itemLabelText(GXYViewDataManager::ItemY1), QString("Loss"));
    QCOMPARE(manager.itemTitleText(GXYViewDataManager::ItemY1), QString("Out"));
    // 3 is not an item of the manager: names come back empty and values as dashes, and
    // axisValueText below answers the same even with a valid number to show.
    QCOMPARE(manager.itemLabelText(3), QString());
    QCOMPARE(manager.itemTitleText(3), QString());
    QCOMPARE(manager.itemValueText(3), QString("------"));
    const quint64 none = 0;
    const float value = 2.5f;
    QCOMPARE(manager.axisValueText(3, 0, &none, &value), QString("------"));
    // Axis labels go without unit: F2 is a user function, 2.5 in the wave model's form.
    QCOMPARE(manager.axisValueText(GXYViewDataManager::ItemY1, 0, &none, &value), QString("2.500 "));
    // An empty series reads "------" and stays as it is.
    QCOMPARE(manager.itemValueText(GXYViewDataManager::ItemX), QString("------"));
}

void XyViewTextsTest::setTypeKeepsOrReplacesTheSeries()
{
    XYViewDataInfo info(1);
    info.series()->samples() = {1.0f, 2.0f};
    info.setUpperValue(5.0f);
    // Good for comparing only until the kind changes below, as the handle then holds another
    // series object.
    const VariantDataBase *before = info.series();
    info.setType(VariantDataBase::FloatSeries, 2);
    QCOMPARE(info.series(), before);
    QCOMPARE(info.sampleCount(), 2);
    QCOMPARE(info.upperValue().toFloat(), 5.0f);

    // A change of kind makes a new series: the samples and the upper value 5 are gone, and the
    // limits are the initial ones of the time kind.
    info.setType(VariantDataBase::U64Series, 2);
    QCOMPARE(info.seriesType(), int(VariantDataBase::U64Series));
    QVERIFY(info.isEmpty());
    QCOMPARE(info.series()->itemIndex(), 2);
    QCOMPARE(info.upperValue().toULongLong(), U64VariantData::InitialUpperMs);
    QCOMPARE(info.spanValue().toULongLong(), U64VariantData::InitialUpperMs);
    QCOMPARE(info.lowerValue().toULongLong(), 0ULL);
}

void XyViewTextsTest::assignmentCopiesKindValuesAndSamples()
{
    XYViewDataInfo time(2);
    time.setType(VariantDataBase::U64Series, 2);
    time.series()->samples() = {1.5f, 2.5f, 3.5f};
    time.setUpperValue(quint64(7200000));
    time.setPresentValue(quint64(3600000));
    // Starts as a float series with a sample of its own, so the assignment has to change the kind
    // and drop the old contents as well as copy.
    XYViewDataInfo target(0);
    target.series()->samples() = {9.0f};

    target = time;
    QCOMPARE(target.seriesType(), int(VariantDataBase::U64Series));
    QCOMPARE(target.series()->itemIndex(), 2);
    QCOMPARE(target.series()->samples(), time.series()->samples());
    QCOMPARE(target.upperValue().toULongLong(), 7200000ULL);
    QCOMPARE(target.presentValue().toULongLong(), 3600000ULL);
    QVERIFY(target.series() != time.series());

    // The copy is the target's own: refilling the source leaves it alone.
    time.series()->samples()[0] = -1.0f;
    QCOMPARE(target.sampleAt(0), 1.5f);
    const XYViewDataInfo copy(target);
    QCOMPARE(copy.seriesType(), int(VariantDataBase::U64Series));
    QCOMPARE(copy.sampleCount(), 3);
}

void XyViewTextsTest::assignmentOfOneKindFillsTheSameSeries()
{
    XYViewDataInfo source(1);
    source.series()->samples() = QVector<float>(500, 4.0f);
    XYViewDataInfo target(1);
    // Room for twice the samples to come, so the 500 values fit without a new allocation and an
    // unchanged storage pointer proves that they were copied in place.
    target.series()->samples().reserve(1000);
    const VariantDataBase *series = target.series();
    const float *storage = target.series()->samples().constData();

    target = source;
    QCOMPARE(target.series(), series);
    QCOMPARE(target.series()->samples().constData(), storage);
    QCOMPARE(target.sampleCount(), 500);
    // QVector shares its data on plain assignment, which would swap the reserved storage for the
    // source's. The elements must be copied instead, so that later writes to either side don't
    // detach.
    QVERIFY(!source.series()->samples().isSharedWith(target.series()->samples()));
}

void XyViewTextsTest::resetRestoresTheInitialValues_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("upper");
    QTest::newRow("float") << int(VariantDataBase::FloatSeries) << QVariant(100000.0f);
    // The same limit as the largest time text, 10000:59:59 in milliseconds.
    QTest::newRow("time") << int(VariantDataBase::U64Series) << QVariant(quint64(36003599000ULL));
}

void XyViewTextsTest::resetRestoresTheInitialValues()
{
    QFETCH(int, type);
    QFETCH(QVariant, upper);
    XYViewDataInfo info(0);
    info.setType(type, 0);
    info.series()->samples() = QVector<float>(500, 1.0f);
    info.setUpperValue(1.0f);
    info.setLowerValue(-1.0f);
    info.setSpanValue(2.0f);
    info.setPresentValue(0.5f);

    info.series()->reset();
    QCOMPARE(info.sampleCount(), 0);
    // reset() empties the samples but keeps their storage, so a series can be refilled without
    // allocating again.
    QVERIFY(info.series()->samples().capacity() >= 500);
    QCOMPARE(info.seriesType(), type);
    QCOMPARE(info.upperValue(), upper);
    QCOMPARE(info.spanValue(), upper);
    QCOMPARE(info.lowerValue().toDouble(), 0.0);
    QCOMPARE(info.presentValue(), QVariant(0.0f));
}

void XyViewTextsTest::sampleAtPastTheEndIsZero()
{
    XYViewDataInfo info;
    info.series()->samples() = {3.0f, 4.0f};
    QCOMPARE(info.sampleAt(1), 4.0f);
    QCOMPARE(info.sampleAt(2), 0.0f);
    // The largest unsigned index would be -1 if taken as signed, so it checks that the bound holds
    // at the far end too and not only at index 2, one past the last sample.
    QCOMPARE(info.sampleAt(~0u), 0.0f);
}

// The main function needs only the class declaration, so test bodies may follow it. The moc
// include is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(XyViewTextsTest)
#include "tst_xyviewtexts.moc"

// The value texts of the motor table, the wave readouts and the cycle table
// over values no form can show: "OF" alone (no unit after it), NaN each
// one's own mark.
void XyViewTextsTest::valuesBeyondTheFormsReadOverflow_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1e18") << 1e18f << "OF";
    QTest::newRow("largest float") << std::numeric_limits<float>::max() << "OF";
    QTest::newRow("largest float, negative") << -std::numeric_limits<float>::max() << "OF";
    QTest::newRow("infinity") << Inf << "OF";
    QTest::newRow("negative infinity") << -Inf << "OF";
    // The dashes hold for the motor table, the wave form and the value cell; the phase angle cell
    // is treated apart at the end of the test.
    QTest::newRow("not a number") << Nan << "------";
}

void XyViewTextsTest::valuesBeyondTheFormsReadOverflow()
{
    QFETCH(float, value);
    QFETCH(QString, expected);
    GsysElementMotor *motor = GPowerAnalyzer::instance()->motorObject();
    QVERIFY(motor);
    {
        // The lock covers only the writing of the records. The block ends before the texts are
        // read, so this thread doesn't hold the mutex while valueText runs.
        QMutexLocker locker(motor->mutex());
        for (MOTOR_RECORD_TYPE &record : motor->data.motors) {
            record.speed = value;
            record.torque = value;
            record.pm = value;
            record.syncSpeed = value;
            record.slip = value;
        }
    }
    for (int item : {MotorValueText::Speed, MotorValueText::Torque, MotorValueText::MechanicalPower,
                     MotorValueText::SyncSpeed, MotorValueText::Slip}) {
        for (int input : {1, 2})
            QCOMPARE(MotorValueText::valueText(item, input), expected);
    }

    // The wave form's prefixes reach yotta, where 1e18 is still a number; it
    // shows NaN and infinity as dashes.
    const QString wave = m_wave->formatWithUnitPrefix(double(value), 6, 5);
    // NaN and both infinities take the first branch. The largest float, about 3.4e38, takes the
    // second with either sign, and 1e18 takes neither, so its wave text isn't compared.
    if (!std::isfinite(value))
        QCOMPARE(wave, InvalidValueMark);
    else if (std::fabs(value) > 1e30f)
        QCOMPARE(wave, OverflowMark);

    // The cycle table: a value cell and a phase angle cell.
    ItemCycleConfigure items;
    // The first argument is the column: 0 becomes the value cell and 1 the phase angle cell read
    // at the end. The object is declared before the cache that gets its address, so it also
    // outlives it.
    items.setItemFuncType(0, 0x0001);
    items.setItemFuncType(1, 0x0014);
    CycleMeasureDataCache cache;
    cache.setConfig(&items);
    // Fills both columns for MinimumRecords cycles with the same number, so reading the first
    // cycle is enough.
    for (int cycle = 0; cycle < CycleMeasureDataCache::MinimumRecords; ++cycle) {
        for (int column : {0, 1})
            QVERIFY(cache.addRecord(CYCLE_DATA_RECORD_S{CycleMeasureDataCache::keyOf(cycle, column), 0, double(value)}));
    }
    CYCLE_CELL_DATA_TYPE cell;
    QVERIFY(cache.getCellData(0, 0, &cell));
    QCOMPARE(cell.text, expected);
    QVERIFY(cache.getCellData(0, 1, &cell));
    // NaN in an angle cell reads "Error", as the phi readout does; values too large read "OF" in
    // both columns.
    QCOMPARE(cell.text, std::isnan(value) ? QStringLiteral("Error") : expected);
}
