// Master/slave formulas: which texts are accepted, the canonical item names
// they are looked up by, their values on small device records, and records
// whose texts fill their slots to the last byte; and that evaluating on each
// data update allocates nothing.
#ifdef ZENTO_COUNTS_ALLOCATIONS
#include "AllocationCounter.h"
#endif
#include "FormulaAnalysis.h"
#include "MasterSlaveRecord.h"
#include "MessageBoxAnswers.h"
#include "MessageBoxInfo.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The value and the text are set apart from each other, so a record can make them disagree, as P1
// does with the value 5 and the text "---".
struct Item
{
    const char *name;
    float value;
    const char *text;
};

// Cells are filled from index 0 in list order. The index is not checked, so a list must hold no
// more than CellCount items.
MASTER_SLAVE_DATA_S recordOf(std::initializer_list<Item> items)
{
    MASTER_SLAVE_DATA_S record;
    int cell = 0;
    for (const Item &item : items) {
        MasterSlaveRecord::setFieldText(record.nameTexts[cell], QString::fromUtf8(item.name));
        MasterSlaveRecord::setFieldText(record.valueTexts[cell], QString::fromUtf8(item.text));
        record.values[cell] = item.value;
        ++cell;
    }
    return record;
}

// Given to S1 together with the ordinary text "12.0 VA", so that an invalid result there can come
// only from the value.
const float NaN = std::numeric_limits<float>::quiet_NaN();

// Device 1: "q1" stands before "Q1", so a lookup that ignored case would
// find the wrong one of the two.
MASTER_SLAVE_DATA_S deviceOne()
{
    // The Time items have the value 0, so a right answer must come from their text: "1:02:03" is
    // 3600 + 120 + 3 = 3723 seconds. Time2 to Time4 hold texts that give no time.
    return recordOf({
        {"Urms1", 230.5f, "230.50 V"},
        {"Urms-ΣA", 400, "400.0 V"},
        {"η1", 95.5f, "95.50 %"},
        {"q1", 12, "12.0 var"},
        {"Q1", 34, "34.0 Ah"},
        {"Time1", 0, "1:02:03"},
        {"Cfu1", 1.5f, "1.50"},
        {"P1", 5, "---"},
        {"S1", NaN, "12.0 VA"},
        {"Time2", 0, "1:02"},
        {"Time3", 0, "a:b:c"},
        {"Time4", 0, ""},
        {"φui_uj1", 30, "30.0 °"},
        {"φ1", 10, "10.0 °"},
        {"Freqi1", 50, "50.0 Hz"},
    });
}

// Device 2 has the charge only as "Q1".
MASTER_SLAVE_DATA_S deviceTwo()
{
    return recordOf({{"u+peak1", 311, "311.0 V"}, {"Q1", 7, "7.0 Ah"}});
}

MASTER_SLAVE_DATA_S deviceThree()
{
    // The same name as in device 1 with another value, so a result shows which device was read:
    // 230.5 - 100 = 130.5.
    return recordOf({{"Urms1", 100, "100.0 V"}});
}

// Bits, so that a test row can combine devices. The bit for D3 is 4, while its slot in feed() is
// 2.
enum Devices { D1 = 1, D2 = 2, D3 = 4 };

// Devices count from 1 in a formula and from 0 in setDeviceData(), so D1 reads slot 0.
void feed(FormulaAnalysis &formula, int devices)
{
    // Without this a device missing from the mask would keep its record from an earlier feed, and
    // formulaOverADeviceThatLeavesIsInvalid() could not make D3 leave.
    formula.clearDeviceData();
    if (devices & D1)
        formula.setDeviceData(0, deviceOne());
    if (devices & D2)
        formula.setDeviceData(1, deviceTwo());
    if (devices & D3)
        formula.setDeviceData(2, deviceThree());
}

// Numbers and item names both become strings, so a token list can be compared with plain literals
// in one step.
QStringList texts(const QList<QVariant> &list)
{
    QStringList result;
    for (const QVariant &entry : list)
        result << entry.toString();
    return result;
}

const QString ErrorTitle = QStringLiteral("Error");
const QString InvalidText = QStringLiteral("The expression is invalid");

bool refusalShown()
{
    return messageShown(ErrorTitle, InvalidText);
}

} // namespace

class TestFormulaAnalysis : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each data row. A message left open by a refused row would otherwise be taken for
    // a refusal of the next, accepted one.
    void cleanup() { MessageBoxInfo::instance()->hide(); }

    void formulasAreCheckedAndEvaluated_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("devices");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("tokens");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");

        const int both = D1 | D2;
        const QStringList none;
        // newRow() returns a reference to the row. Handing back its address lets the lambdas below
        // stream into that same row instead of a copy.
        auto row = [](const char *name) { return &QTest::newRow(name); };
        auto accepted = [&](const char *name, const QString &expr, const QStringList &tokens, double value) {
            *row(name) << expr << both << true << tokens << true << value;
        };
        // The check lets these texts through, yet calculate() must report false and return 0.
        auto acceptedInvalid = [&](const char *name, const QString &expr, const QStringList &tokens) {
            *row(name) << expr << both << true << tokens << false << 0.0;
        };
        // The empty token list is not compared for these rows. A refused text leaves a fresh
        // object without a formula, so calculate() must report false and 0 here too.
        auto refused = [&](const char *name, const QString &expr, int devices = D1 | D2) {
            *row(name) << expr << devices << false << none << false << 0.0;
        };

        // Lower-case urms1 finds the record's "Urms1": 230.5 * 2 = 461.
        accepted("blanks removed", QStringLiteral(" urms1D1 * 2 "), {"urms1D1", "*", "2"}, 461);
        // An empty text is no error: it is accepted without a message and leaves no tokens and no
        // valid value.
        acceptedInvalid("empty clears the formula", QStringLiteral(""), none);
        acceptedInvalid("blanks only", QStringLiteral("  \t"), none);
        refused("no device", QStringLiteral("urms1"));
        refused("device only", QStringLiteral("D1"));
        refused("device 5", QStringLiteral("urms1D5"));
        refused("device 0", QStringLiteral("urms1D0"));
        refused("two points", QStringLiteral("1..2"));
        refused("open bracket", QStringLiteral("(urms1D1"));
        refused("close bracket first", QStringLiteral(")urms1D1("));
        refused("trailing operator", QStringLiteral("urms1D1+"));
        refused("sign before a letter", QStringLiteral("-urms1D1"));
        refused("operator first", QStringLiteral("/urms1D1"));
        refused("not ASCII", QString::fromUtf8("urms1D1·2"));
        refused("call-like operand", QStringLiteral("abs(urms1D1)"));
        refused("unknown item", QStringLiteral("p9D1"));
        refused("absent D3", QStringLiteral("urms1D3"));
        accepted("sign before a number", QStringLiteral("-5+urms1D1"), {"-5", "+", "urms1D1"}, 225.5);
        accepted("sign after a bracket", QStringLiteral("(-2)*urms1D1"), {"(", "-2", ")", "*", "urms1D1"}, -461);
        accepted("upper-case device", QStringLiteral("URMS1d1"), {"URMS1d1"}, 230.5);
        accepted("uppk alias", QStringLiteral("uppk1D2"), {"u+peak1D2"}, 311);
        accepted("group sum", QStringLiteral("urmssaD1"), {QString::fromUtf8("urms-ΣaD1")}, 400);
        accepted("eta", QStringLiteral("eta1D1"), {QString::fromUtf8("η1D1")}, 95.5);
        // An alias replaced inside a longer name would spoil this one. The token must come back as
        // typed and find "Cfu1".
        accepted("crest factor keeps fu", QStringLiteral("cfu1D1"), {"cfu1D1"}, 1.5);
        // The letter q becomes "Q1" and must match in that case, giving 34 and not the 12 of "q1",
        // which stands earlier in the record.
        accepted("q is the charge", QStringLiteral("q1D1"), {"Q1D1"}, 34);
        // Here case does not count and the first match wins: "q1" with 12 on device 1. The next
        // row finds "Q1" on device 2, which has no "q1".
        accepted("ah ignores case", QStringLiteral("ah1D1"), {"q1D1"}, 12);
        accepted("ah finds Q", QStringLiteral("ah1D2"), {"q1D2"}, 7);
        // Replacing phi first would leave "φuiuj1", a name the record does not have.
        accepted("phiuiuj before phi", QStringLiteral("phiuiuj1D1"), {QString::fromUtf8("φui_uj1D1")}, 30);
        // Two aliases in one formula: 10 - 50 = -40.
        accepted("phi", QStringLiteral("phi1D1-fi1D1"), {QString::fromUtf8("φ1D1"), "-", "freqi1D1"}, -40);
        accepted("time in seconds", QStringLiteral("ti1D1"), {"time1D1"}, 3723);
        accepted("precedence", QStringLiteral("2-3*4"), {"2", "-", "3", "*", "4"}, -10);
        accepted("brackets", QStringLiteral("(2-3)*4"), {"(", "2", "-", "3", ")", "*", "4"}, -4);
        // (8 / 4) / 2 is 1; grouping from the right would give 8 / (4 / 2) = 4.
        accepted("left to right", QStringLiteral("8/4/2"), {"8", "/", "4", "/", "2"}, 1);
        accepted("exponent", QStringLiteral("1e3+0.5"), {"1e3", "+", "0.5"}, 1000.5);
        acceptedInvalid("division by zero", QStringLiteral("urms1D1/0"), {"urms1D1", "/", "0"});
        // This divisor becomes 0 only during evaluation, so looking for a literal 0 after the
        // slash would not be enough.
        acceptedInvalid("division by a zero bracket", QStringLiteral("urms1D1/(2-2)"),
                        {"urms1D1", "/", "(", "2", "-", "2", ")"});
        // P1 has the value 5, so reading the value without its text would give 6 and call it
        // valid.
        acceptedInvalid("--- text", QStringLiteral("p1D1+1"), {"p1D1", "+", "1"});
        acceptedInvalid("NaN value", QStringLiteral("s1D1*0"), {"s1D1", "*", "0"});
        acceptedInvalid("time of two fields", QStringLiteral("ti2D1"), {"time2D1"});
        acceptedInvalid("time not numbers", QStringLiteral("ti3D1"), {"time3D1"});
        acceptedInvalid("time empty", QStringLiteral("ti4D1"), {"time4D1"});

        // Operands without operators, operators without operands.
        refused("two brackets side by side", QStringLiteral("(2)(3)"));
        refused("item beside a bracket", QStringLiteral("(urms1D1)(2)"));
        refused("operator without left operand", QStringLiteral("(*2)"));
        refused("empty brackets", QStringLiteral("()"));
        refused("sign alone in brackets", QStringLiteral("2*(-)"));
        // Numbers the conversion accepts but no value is made of.
        acceptedInvalid("nan", QStringLiteral("nan"), {"nan"});
        // The quotient would be a finite 0, so this row shows that an infinite operand makes the
        // result invalid by itself.
        acceptedInvalid("inf", QStringLiteral("1/inf"), {"1", "/", "inf"});
        // 1e308 still fits a double, but ten times as much overflows to infinity.
        acceptedInvalid("overflow", QStringLiteral("1e308*10"), {"1e308", "*", "10"});
    }
    void formulasAreCheckedAndEvaluated()
    {
        QFETCH(QString, expression);
        QFETCH(int, devices);
        QFETCH(bool, accepted);
        QFETCH(QStringList, tokens);
        QFETCH(bool, valid);
        QFETCH(double, value);

        FormulaAnalysis formula;
        feed(formula, devices);
        QCOMPARE(formula.checkExpression(expression), accepted);
        // The message must appear for refused texts and stay away for accepted ones, including
        // those whose value is invalid.
        QCOMPARE(refusalShown(), !accepted);
        if (!accepted) {
            QCOMPARE(formula.expression(), QString());
            QVERIFY(formula.postfixList().isEmpty());
        } else {
            // expression() keeps the user's spelling and loses just the white space, while the
            // tokens carry the canonical names.
            QCOMPARE(formula.expression(), QString(expression).remove(QRegularExpression(QStringLiteral("\\s"))));
            QCOMPARE(texts(formula.tokenList()), tokens);
        }

        // Starts as the opposite of what is expected, so the test fails if calculate() leaves the
        // flag untouched.
        bool ok = !valid;
        const double result = formula.calculate(&ok);
        QCOMPARE(ok, valid);
        QCOMPARE(result, value);
    }

    void refusedFormulaKeepsThePreviousOne()
    {
        // Answers the message box with Ok and counts the answers, which the QTRY_COMPARE lines
        // below wait for while events are processed.
        MessageBoxAnswers answers(MessageBoxAnswers::Ok);
        FormulaAnalysis formula;
        feed(formula, D1 | D2);
        QVERIFY(formula.checkExpression(QStringLiteral("urms1D1*2+uppk1D2")));
        const QStringList postfix = texts(formula.postfixList());
        // The multiplication comes before the addition: urms1D1 2 * gives 461, then u+peak1D2 +
        // adds 311.
        QCOMPARE(postfix, QStringList({"urms1D1", "2", "*", "u+peak1D2", "+"}));

        QVERIFY(!formula.checkExpression(QStringLiteral("(2)(3)")));
        QTRY_COMPARE(answers.answered(), 1);
        QCOMPARE(answers.title(), ErrorTitle);
        QCOMPARE(answers.text(), InvalidText);
        QCOMPARE(formula.expression(), QStringLiteral("urms1D1*2+uppk1D2"));
        QCOMPARE(texts(formula.postfixList()), postfix);

        // The next records are evaluated with the formula still in force.
        formula.clearDeviceData();
        // A new value for the same item: 100 * 2 + 311 = 511, where the earlier record would give
        // 772.
        formula.setDeviceData(0, recordOf({{"Urms1", 100, "100.0 V"}}));
        formula.setDeviceData(1, deviceTwo());
        bool ok = false;
        QCOMPARE(formula.calculate(&ok), 511.0);
        QVERIFY(ok);

        // A refusal at the lookup step keeps it as well.
        QVERIFY(!formula.checkExpression(QStringLiteral("urms1D3")));
        QTRY_COMPARE(answers.answered(), 2);
        QCOMPARE(texts(formula.postfixList()), postfix);
    }

    void formulaOverADeviceThatLeavesIsInvalid()
    {
        FormulaAnalysis formula;
        feed(formula, D1 | D3);
        QVERIFY(formula.checkExpression(QStringLiteral("urms1D1-urms1D3")));
        bool ok = false;
        QCOMPARE(formula.calculate(&ok), 130.5);
        QVERIFY(ok);

        // The formula is not checked again. It stays in force without its D3 record, gives 0 and
        // false, and becomes valid again once D3 is fed below.
        feed(formula, D1);
        QCOMPARE(formula.calculate(&ok), 0.0);
        QVERIFY(!ok);

        feed(formula, D1 | D3);
        QCOMPARE(formula.calculate(&ok), 130.5);
        QVERIFY(ok);
    }

    void itemIndexFindsNothingOutsideTheFourDevices_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("index");
        // Urms1 is the first cell of deviceOne(), hence index 0; -1 stands for not found.
        QTest::newRow("device 1") << QStringLiteral("Urms1D1") << 0;
        QTest::newRow("device 0") << QStringLiteral("Urms1D0") << -1;
        QTest::newRow("device 5") << QStringLiteral("Urms1D5") << -1;
        QTest::newRow("device 9") << QStringLiteral("Urms1D9") << -1;
        QTest::newRow("not a digit") << QStringLiteral("Urms1Dx") << -1;
        QTest::newRow("suffix only") << QStringLiteral("D1") << -1;
        QTest::newRow("empty") << QString() << -1;
    }
    void itemIndexFindsNothingOutsideTheFourDevices()
    {
        QFETCH(QString, token);
        QFETCH(int, index);
        FormulaAnalysis formula;
        // The four devices get the same record, so -1 for "Urms1D5" or "Urms1D0" can come only
        // from the device digit.
        for (int device = 0; device < FormulaAnalysis::DeviceCount; ++device)
            formula.setDeviceData(device, deviceOne());
        // Slots just outside the range on both sides. The record has no Urms1, so landing in slot
        // 0 would make the first row fail.
        formula.setDeviceData(-1, deviceTwo());
        formula.setDeviceData(FormulaAnalysis::DeviceCount, deviceTwo());
        QCOMPARE(formula.itemIndex(token), index);
    }

    // Another copy may leave names and texts that fill all 20 bytes with no
    // zero: each is read to its slot's end and not into the next slot, whose
    // bytes would otherwise change the name, the time or add a "---".
    void slotsFilledToTheLastByteAreReadToTheirEnd()
    {
        // Copies exactly TextSize bytes and so leaves out the literal's closing zero. A failed
        // QCOMPARE leaves the lambda, not the test function, but still marks the test as failed.
        auto fill = [](char (&field)[MASTER_SLAVE_DATA_S::TextSize], const char *text) {
            QCOMPARE(std::strlen(text), size_t(MASTER_SLAVE_DATA_S::TextSize));
            std::memcpy(field, text, MASTER_SLAVE_DATA_S::TextSize);
        };
        auto record = std::make_unique<MASTER_SLAVE_DATA_S>();
        for (int item = 0; item < MASTER_SLAVE_DATA_S::CellCount; ++item) {
            fill(record->nameTexts[item], "ZZZZZZZZZZZZZZZZZZZZ");
            fill(record->valueTexts[item], "--999999999999999999");
            record->values[item] = 1;
        }
        fill(record->nameTexts[0], "timeabcdefghijklmnop");
        // Running on into the next slot would read "03" and "1234567890123456789-" as one field
        // and spoil the 3 seconds.
        fill(record->valueTexts[0], "00000000000001:02:03");
        fill(record->nameTexts[1], "ABCDEFGHIJKLMNOPQRST");
        // This text ends in "-" and the next slot begins with "--", so reading on would find "---"
        // and make the item invalid.
        fill(record->valueTexts[1], "1234567890123456789-");
        record->values[1] = 2;
        // The last name is followed by no other name slot, so its end must come from the size as
        // well.
        fill(record->nameTexts[MASTER_SLAVE_DATA_S::CellCount - 1], "YYYYYYYYYYYYYYYYYYYY");

        FormulaAnalysis formula;
        formula.setDeviceData(0, *record);
        QVERIFY(formula.checkExpression(QStringLiteral("tiabcdefghijklmnopD1*abcdefghijklmnopqrstD1+yyyyyyyyyyyyyyyyyyyyD1")));
        bool ok = false;
        // The time gives 3723, the second item 2 and the last item 1, together 7447.
        QCOMPARE(formula.calculate(&ok), 3723.0 * 2 + 1);
        QVERIFY(ok);
        // One letter longer than a slot: matching its first 20 letters must not be enough.
        QVERIFY(!formula.checkExpression(QStringLiteral("abcdefghijklmnopqrstuD1")));
    }

#ifdef ZENTO_COUNTS_ALLOCATIONS
    // The window feeds and evaluates eight formulas on every visible update.
    void dataUpdateAllocatesNothing()
    {
        // With another owner of malloc the counter would stay at 0 and the test would pass without
        // measuring.
        if (!allocationCounterSeesMalloc())
            QSKIP("the address sanitizer owns malloc in this build");
        FormulaAnalysis formula;
        feed(formula, D1 | D2);
        // Uses the four operators, brackets, aliases and a time text. It is checked before
        // counting starts, since only feeding and evaluating must be free of allocations.
        QVERIFY(formula.checkExpression(QStringLiteral("(urms1D1*2+uppk1D2-ti1D1/phi1D1)*q1D1+fi1D1/eta1D1")));
        // Built once outside the lambda, because recordOf() makes QString objects, which allocate.
        const MASTER_SLAVE_DATA_S one = deviceOne();
        const MASTER_SLAVE_DATA_S two = deviceTwo();
        const auto update = [&] {
            formula.clearDeviceData();
            formula.setDeviceData(0, one);
            formula.setDeviceData(1, two);
            bool ok = false;
            const double value = formula.calculate(&ok);
            // An invalid evaluation turns the sum into NaN, so a single failure among the 50
            // updates shows in the last comparison.
            return ok ? value : std::nan("");
        };
        const double expected = (230.5 * 2 + 311 - 3723.0 / 10) * 34 + 50 / 95.5;
        // This first run also takes any one-time allocation out of the counted updates.
        QCOMPARE(update(), expected);
        constexpr int Updates = 50;
        const long before = allocationCount();
        double sum = 0;
        for (int i = 0; i < Updates; ++i)
            sum += update();
        QCOMPARE(allocationCount() - before, 0L);
        QCOMPARE(sum, expected * Updates);
    }
#endif
};

QTEST_MAIN(TestFormulaAnalysis)
#include "tst_formulaanalysis.moc"
