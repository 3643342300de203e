/*
 * Pins how expression texts are checked, evaluated and tied to live quantities. The low-level rows
 * pass a text through evaluate(), which drives setWorkingText, checkSyntax, buildPostfix and
 * calculate in that order on one MathExpAnalysis. The higher-level tests start from setExpression,
 * ask for validity, run analysisExpressionItems and only then look at records or values. Wave
 * channels and user functions are tested on top of the same item records. The environment, the
 * live sources and the motor mode are shared by the tests and set up in initTestCase, before the
 * first row runs.
 */
#include "GsysUserDefineCalculate.h"
#include "HubFixture.h"
#include "MathExpLiveSources.h"
#include "TestSupport.h"
#include "WaveMathExpAnalysis.h"
#include "WaveOperationKeys.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using namespace DataBuilders;

namespace {

// Runs the language steps on one text: syntax check, translation, evaluation.
struct Outcome
{
    // The start values mark steps that were not reached: -1 means the text was refused before the
    // syntax check, and 99 means calculate() never ran. Rows with a syntax error therefore expect
    // code 99.
    int syntax = -1;
    int code = 99;
    double value = 0.0;
};

// Stops at the first step that fails, so the postfix form is only built from text that passed the
// syntax check. The caller supplies the analysis object because it keeps state between calls,
// which the running average depends on; index is the point handed to calculate().
Outcome evaluate(MathExpAnalysis &analysis, const QString &text, int index = 0)
{
    Outcome outcome;
    if (!analysis.setWorkingText(text))
        return outcome;
    outcome.syntax = analysis.checkSyntax();
    if (outcome.syntax != MathExpAnalysis::SyntaxValid)
        return outcome;
    analysis.buildPostfix();
    outcome.code = analysis.calculate(index, true);
    outcome.value = analysis.result();
    return outcome;
}

// Builds texts of an exact length for the limit tests: repeated("-x", "+x", 498) has 2 + 2 * 498 =
// 998 characters, and swapping the head for "(x" and adding the tail ")" makes 999.
QString repeated(const QString &head, const QString &part, int count, const QString &tail = QString())
{
    return head + part.repeated(count) + tail;
}

// One record as "row:item:order" for measured items, "wave:index" for wave channels.
QStringList describe(const QVector<ExpItemInfo> &records)
{
    QStringList out;
    for (const ExpItemInfo &record : records) {
        if (record.kind == MathExpAnalysis::MeasuredItem)
            out << QStringLiteral("%1:%2:%3").arg(record.row).arg(record.itemId).arg(record.order);
        else
            out << QStringLiteral("wave:%1").arg(record.waveIndex);
    }
    return out;
}

} // namespace

class TestMathExpAnalysis : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    // Read by the lambda given to the analyzer each time it is called, so a test switches the mode
    // by plain assignment.
    int m_motorMode = 0;

private slots:
    void initTestCase()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        MathExpLiveSources::install();
        GPowerAnalyzer::instance()->setMotorModeSource([this] { return m_motorMode; });
        // Index 2 holds a number and index 3 a text that is no number. Both must be stored before
        // the "constants" row of language_data is evaluated.
        m_env->settings()->setValue(WaveOperationKeys::constantKey(2), QStringLiteral("0.5"));
        m_env->settings()->setValue(WaveOperationKeys::constantKey(3), QStringLiteral("abc"));
    }

    // QtTest calls this before each test function and each data row, so a two-motor row cannot
    // change the outcome of the next one.
    void init() { m_motorMode = 0; }

    // Each row gives the expected syntax result, evaluation code and value. Where the code is not
    // 0 the value column is only a filler, because language() compares values for successful rows
    // alone.
    void language_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("syntax");
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("value");
        const int ok = MathExpAnalysis::SyntaxValid;
        const int bad = MathExpAnalysis::SyntaxInvalid;
        const int failed = MathExpAnalysis::EvaluationFailed;
        QTest::newRow("implied multiplication") << "2(3+4)" << ok << 0 << 14.0;
        // A bracket after the digit 0 implies no multiplication. The syntax check accepts the
        // text, but 10 and 3 are left as two separate values, so the evaluation fails.
        QTest::newRow("none after 0") << "10(3)" << ok << failed << 0.0;
        QTest::newRow("none before x") << "2x" << ok << failed << 0.0;
        // The angle is in degrees: 2 * sin(30) is 2 * 0.5. The expected value is 2e-8 below 1, so
        // the tolerance in language() would accept exactly 1 as well.
        QTest::newRow("degrees") << "2sin(30)" << ok << 0 << 0.99999998;
        QTest::newRow("unary minus after power") << "-2^2" << ok << 0 << -4.0;
        // Grouped from the left as (2^3)^2 = 64; grouping from the right would give 2^9 = 512.
        QTest::newRow("power left-associative") << "2^3^2" << ok << 0 << 64.0;
        // The implied product binds tighter than the power: 2^(3*2) = 64, whereas (2^3)*2 would be
        // 16.
        QTest::newRow("power of implied product") << "2^3(2)" << ok << 0 << 64.0;
        QTest::newRow("unary minus of product") << "-2*3" << ok << 0 << -6.0;
        QTest::newRow("operator then point") << "1+.5" << bad << 99 << 0.0;
        // A minus sign is taken as a sign at the start of the text or right after an opening
        // bracket, not after another operator. That is why the next row needs its brackets.
        QTest::newRow("operator then minus") << "2*-3" << bad << 99 << 0.0;
        QTest::newRow("bracketed negative") << "(-3)*2" << ok << 0 << -6.0;
        QTest::newRow("cot pole") << "cot(0)" << ok << int(MathExpAnalysis::CotangentPole) << 0.0;
        QTest::newRow("cot") << "cot(45)" << ok << 0 << 1.00000003;
        // The inverse cotangent yields radians, here a quarter of pi, while asin below yields
        // degrees.
        QTest::newRow("acot in radians") << "acot(1)" << ok << 0 << 0.78539814;
        QTest::newRow("mod") << "mod(7,3)" << ok << 0 << 1.0;
        QTest::newRow("mod by zero") << "mod(7,0)" << ok << int(MathExpAnalysis::ModByZero) << 0.0;
        QTest::newRow("pow") << "pow(2,10)" << ok << 0 << 1024.0;
        // The limit is counted across both operands: 9 + 10 digits pass, 10 + 10 do not, and the
        // operator between them neither counts nor resets the count. Inside a literal the point
        // counts too, as the 20-character row below has only 19 digits and is still refused.
        QTest::newRow("19 digits") << "123456789+1234567890" << ok << 0 << 1358024679.0;
        QTest::newRow("20 digits") << "1234567890+1234567890" << bad << 99 << 0.0;
        QTest::newRow("19-character literal") << "1.23456789123456789" << ok << 0 << 1.23456789123456789;
        QTest::newRow("20-character literal") << "1.234567891234567891" << bad << 99 << 0.0;
        QTest::newRow("tanh is tan without bracket") << "tanh(1)" << bad << 99 << 0.0;
        QTest::newRow("two points") << "1.2.3" << ok << 0 << 0.15;
        // Passes the syntax check because the brackets match, then fails because no value is left
        // to return.
        QTest::newRow("nothing to evaluate") << "()" << ok << failed << 0.0;
        QTest::newRow("comma outside brackets") << "1,2" << bad << 99 << 0.0;
        QTest::newRow("other brackets") << "[1+2]*{3}" << ok << 0 << 9.0;
        QTest::newRow("unbalanced") << "(1+2]" << bad << 99 << 0.0;
        QTest::newRow("unknown letter") << "b(1)" << bad << 99 << 0.0;
        // The divisor is not zero, yet it is small enough to be reported as a division by zero.
        QTest::newRow("division by small") << "1/0.00001" << ok << int(MathExpAnalysis::DivisionByZero) << 0.0;
        QTest::newRow("acos domain") << "acos(2)" << ok << int(MathExpAnalysis::AcosDomain) << 0.0;
        // The expected value is about 1.5e-6 above 90, more than the tolerance of 1e-7. The row
        // thus pins the engine's own conversion to degrees, and an exact 90 would fail.
        QTest::newRow("asin") << "asin(1)" << ok << 0 << 90.0000015352;
        QTest::newRow("asin domain") << "asin(-2)" << ok << int(MathExpAnalysis::AsinDomain) << 0.0;
        QTest::newRow("ln domain") << "ln(0)" << ok << int(MathExpAnalysis::LnDomain) << 0.0;
        QTest::newRow("log") << "log10(1000)+log(100)" << ok << 0 << 5.0;
        QTest::newRow("log domain") << "log(-1)" << ok << int(MathExpAnalysis::LogDomain) << 0.0;
        QTest::newRow("sqrt domain") << "sqrt(-1)" << ok << int(MathExpAnalysis::SqrtDomain) << 0.0;
        // Both functions hand their argument through unchanged here: 5 + 1 = 6.
        QTest::newRow("passed-through quantity") << "hyptan(5)+rms(1)" << ok << 0 << 6.0;
        QTest::newRow("average at point 0") << "avg16(8)+kfact(2)" << ok << 0 << 10.0;
        QTest::newRow("constants") << "k3*4+k1+k4" << ok << 0 << 3.0;
        QTest::newRow("missing operand") << "1+" << ok << failed << 0.0;
        // The longest text that is accepted. The sum amounts to 497 times x, so a result of 0 also
        // pins x to 0.
        QTest::newRow("998 characters") << repeated("-x", "+x", 498) << ok << 0 << 0.0;
        // Same length, but 998 operands without a single operator. The evaluation has to report a
        // failure rather than return one of the stacked values.
        QTest::newRow("998 x fill the value stack") << QString(998, QLatin1Char('x')) << ok << failed << 0.0;
    }

    void language()
    {
        QFETCH(QString, text);
        QFETCH(int, syntax);
        QFETCH(int, code);
        QFETCH(double, value);
        // A new object for each row keeps running averages and earlier texts out of the result.
        MathExpAnalysis analysis;
        const Outcome outcome = evaluate(analysis, text);
        QCOMPARE(outcome.syntax, syntax);
        QCOMPARE(outcome.code, code);
        if (code == 0)
            QVERIFY2(std::fabs(outcome.value - value) < 1e-7, qPrintable(QString::number(outcome.value, 'g', 12)));
    }

    void overlongTextsAreRefused()
    {
        MathExpAnalysis analysis;
        // One character more than the longest accepted text. The syntax would be fine, so only the
        // length can be the reason for the refusal.
        const QString text999 = repeated("(x", "+x", 498, ")");
        QCOMPARE(text999.size(), 999);
        QVERIFY(!analysis.setWorkingText(text999));
        QCOMPARE(analysis.workingText()[0], '\0');

        // A valid expression goes in first, so the false that follows must come from the long text
        // and not from the object's initial state.
        analysis.setExpression(repeated("-x", "+x", 498));
        QVERIFY(analysis.isExpressionValid());
        analysis.setExpression(text999);
        QVERIFY(!analysis.isExpressionValid());
    }

    // Point 0 starts the average at 8. At point 1 the new value enters with a weight of one
    // quarter: (3 * 8 + 16) / 4 = 10. Both calls must use the same object, since the average is
    // kept in it.
    void runningAverageMovesAlongThePoints()
    {
        MathExpAnalysis analysis;
        QCOMPARE(evaluate(analysis, "avg4(8)", 0).value, 8.0);
        QCOMPARE(evaluate(analysis, "avg4(16)", 1).value, 10.0);
    }

    // The captured names are in upper case, and %n in the item form stands for the n-th classified
    // reference. Records read "row:item:order" as printed by describe(). Columns after "valid" are
    // fillers in invalid rows.
    void analysis_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("motorMode");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("captured");
        QTest::addColumn<QString>("itemForm");
        QTest::addColumn<QStringList>("records");
        // Validity includes a trial evaluation in which each reference is replaced by its index.
        // URMS1 stands in as 0 and IRMS1 as 1, so this text tries 0/1 and passes, while the
        // reversed text in the next row tries 1/0 and is refused.
        QTest::newRow("trial divides by index 1") << "URMS1/IRMS1" << 0 << true << QStringList{"URMS1", "IRMS1"}
                                                  << "%1/%2" << QStringList{"0:1:0", "0:2:0"};
        QTest::newRow("trial divides by index 0") << "IRMS1/URMS1" << 0 << false << QStringList() << QString()
                                                  << QStringList();
        QTest::newRow("log of index 0") << "log(URMS1)" << 0 << false << QStringList() << QString() << QStringList();
        QTest::newRow("sqrt") << "sqrt(P1)" << 0 << true << QStringList{"P1"} << "sqrt(%1)" << QStringList{"0:11:0"};
        QTest::newRow("theta, one motor") << "THETA1*2" << 0 << true << QStringList{"THETA1"} << "%1*2"
                                          << QStringList{"7:84:0"};
        // The motor mode decides which names exist: THETA1 is accepted in mode 0 only, and SPEED2
        // is refused in that mode.
        QTest::newRow("theta, two motors") << "THETA1*2" << 1 << false << QStringList() << QString() << QStringList();
        QTest::newRow("second motor, one motor") << "SPEED2+1" << 0 << false << QStringList() << QString()
                                                 << QStringList();
        QTest::newRow("one reference twice") << "URMS1+URMS1" << 0 << true << QStringList{"URMS1"} << "%1+%1"
                                             << QStringList{"0:1:0"};
        QTest::newRow("letter case is one reference") << "urms1+Urms1" << 0 << true << QStringList{"URMS1"}
                                                      << "%1+%1" << QStringList{"0:1:0"};
        // References are replaced as plain text, so P1 is also replaced inside WP1. That leaves a
        // w before the placeholder and no record for WP1.
        QTest::newRow("plain replacement") << "P1+WP1" << 0 << true << QStringList{"P1"} << "%1+w%1"
                                           << QStringList{"0:11:0"};
        QTest::newRow("harmonic S rewrites RS") << "RS1(3)" << 0 << false << QStringList() << QString()
                                                << QStringList();
        QTest::newRow("S1 times 3") << "S1(3)" << 0 << true << QStringList{"S1"} << "%1(3)"
                                    << QStringList{"0:12:0"};
        // The trial index lies one below the item id, so P1 (item 11) becomes 10, and 10(3) leaves
        // two values as in "none after 0". S1 (item 12) becomes 11, and 11(3) is an ordinary
        // product.
        QTest::newRow("P1(3) leaves two values") << "P1(3)" << 0 << false << QStringList() << QString()
                                                 << QStringList();
        QTest::newRow("harmonic") << "U1(3)" << 0 << true << QStringList{"U1(3)"} << "%1"
                                  << QStringList{"0:36:3"};
        // Rows count elements from 0, so IRMS3 is in row 2 and U2(5) in row 1 with harmonic order
        // 5. F12 maps to item 112, in line with F2 being item 102 in userFunctionFormulas.
        QTest::newRow("classification") << "IRMS3+PC1+U2(5)+F12" << 0 << true
                                        << QStringList{"IRMS3", "PC1", "U2(5)", "F12"} << "%1+%2+%3+%4"
                                        << QStringList{"2:2:0", "0:26:0", "1:36:5", "0:112:0"};
        QTest::newRow("wiring group") << "URMSSB" << 0 << true << QStringList{"URMSSB"} << "%1"
                                      << QStringList{"9:1:0"};
        // Such a reference is captured and gets a placeholder but no record, and the expression
        // still counts as valid.
        QTest::newRow("unclassified") << "DELTAF1SA+1" << 0 << true << QStringList{"DELTAF1SA"} << "%1+1"
                                      << QStringList();
        QTest::newRow("blanks only") << "   " << 0 << false << QStringList() << QString() << QStringList();
    }

    void analysis()
    {
        QFETCH(QString, expression);
        QFETCH(int, motorMode);
        QFETCH(bool, valid);
        QFETCH(QStringList, captured);
        QFETCH(QString, itemForm);
        QFETCH(QStringList, records);
        // Has to be set before setExpression, because the validity of motor names depends on the
        // mode at the time of the check.
        m_motorMode = motorMode;
        MathExpAnalysis analysis;
        analysis.setExpression(expression);
        QCOMPARE(analysis.isExpressionValid(), valid);
        if (!valid)
            return;
        QVERIFY(analysis.analysisExpressionItems());
        QCOMPARE(analysis.capturedItems(), captured);
        QCOMPARE(analysis.itemForm(), itemForm);
        QCOMPARE(describe(analysis.itemRecords()), records);
    }

    // The verdict is tied to the text. A changed motor mode goes unnoticed while the same text is
    // set again, but blanks around it make it a different text and force a new check. The stored
    // expression is trimmed all the same.
    void sameTextIsCheckedOnce()
    {
        MathExpAnalysis analysis;
        analysis.setExpression("THETA1");
        QVERIFY(analysis.isExpressionValid());
        m_motorMode = 1;
        analysis.setExpression("THETA1");
        QVERIFY2(analysis.isExpressionValid(), "the same text is not checked again");
        analysis.setExpression(" THETA1 ");
        QVERIFY(!analysis.isExpressionValid());
        QCOMPARE(analysis.expression(), QStringLiteral("THETA1"));
    }

    void evaluatesMeasuredItems()
    {
        HubFixture::sendConfig(fullConfiguration());
        MeasurementBlockBuilder frame;
        frame.fillFrame();
        HubFixture::sendFrame(frame);

        MathExpAnalysis analysis;
        analysis.setExpression("URMS1*2+IRMS3+TIME1");
        QVERIFY(analysis.isExpressionValid());
        QVERIFY(analysis.analysisExpressionItems());
        // Preset to a value no case expects, so the comparison with 0 proves that the code was
        // written.
        int code = 99;
        const double value = analysis.getExpressionValue(&code, 0, true);
        QCOMPARE(code, 0);
        // The expected sum has no term for TIME1, so that reference must contribute 0 with this
        // frame. Element arguments count from 0: irmsOf(2) belongs to IRMS3.
        QCOMPARE(value, double(urmsOf(0)) * 2 + double(irmsOf(2)));

        QCOMPARE(analysis.getExpressionValue(&code, 1500, true), 0.0);
        QCOMPARE(code, int(MathExpAnalysis::PointOutOfRange));
        analysis.getExpressionValue(&code, -1, true);
        QCOMPARE(code, int(MathExpAnalysis::PointOutOfRange));

        // The unclassified reference has no record; the classified one took
        // record 1, so %2 finds none and the evaluation fails.
        analysis.setExpression("DELTAF1SA+URMS1");
        QVERIFY(analysis.isExpressionValid());
        QVERIFY(analysis.analysisExpressionItems());
        QCOMPARE(analysis.itemForm(), QStringLiteral("%2+%1"));
        analysis.getExpressionValue(&code, 0, true);
        QCOMPARE(code, int(MathExpAnalysis::EvaluationFailed));

        // The operand is missing, which the syntax check alone lets through. The trial evaluation
        // rejects it, and reading the value then gives 0 with its own code instead of an
        // evaluation error.
        analysis.setExpression("1+");
        QCOMPARE(analysis.getExpressionValue(&code, 0, true), 0.0);
        QCOMPARE(code, int(MathExpAnalysis::NotValid));
    }

    void waveExpressionsReportTheirChannels()
    {
        // Gives each channel, point and extreme its own value: channel 3 at point 5 yields 305.5
        // as maximum and 305 as minimum. A mixed-up channel or flag therefore changes the result.
        MathExpLiveSources::instance()->setWavePointSource([](int wave, int point, bool maximum, double *value) {
            *value = wave * 100 + point + (maximum ? 0.5 : 0.0);
            return true;
        });
        WaveMathExpAnalysis analysis;
        analysis.initAnalysis();
        QCOMPARE(analysis.waveChannelMask(), 0);
        analysis.setExpression("U1*I2+speed1");
        QVERIFY(analysis.isExpressionValid());
        QVERIFY(analysis.analysisExpressionItems());
        // The records do not follow the order of the text: speed1 is written last but comes first.
        QCOMPARE(describe(analysis.itemRecords()), (QStringList{"wave:15", "wave:0", "wave:3"}));
        // One bit per channel used, here 1 + 8 + 32768.
        QCOMPARE(analysis.waveChannelMask(), (1 << 0) | (1 << 3) | (1 << 15));
        QCOMPARE(analysis.getExpressionValue(5, true), 5.5 * 305.5 + 1505.5);
        QCOMPARE(analysis.getExpressionValue(5, false), 5.0 * 305.0 + 1505.0);
        // The source sits in a shared instance, so it is taken out again before other tests run.
        MathExpLiveSources::instance()->setWavePointSource(nullptr);
    }

    // Index 0 holds F1, index 1 holds F2 and so on. A formula may not lead back to itself: F1 uses
    // F2, so F2 may not use F1, and once F3 uses F2, F2 may not use F3 either. The third argument
    // decides whether an accepted formula is announced by the signal.
    void userFunctionFormulas()
    {
        GsysUserDefineCalculate *functions = GsysUserDefineCalculate::instance();
        QSignalSpy changed(functions, &GsysUserDefineCalculate::sigCalculateIsOnchanged);

        QCOMPARE(functions->setCalculateFormula(0, "f1+1", true), int(GsysUserDefineCalculate::FormulaInvalid));
        QCOMPARE(functions->setCalculateFormula(0, "F2*2", true), int(GsysUserDefineCalculate::FormulaSet));
        // One signal after two calls: the refused self-reference before it announced nothing.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.takeFirst().at(0).toInt(), 0);
        QCOMPARE(describe(functions->analyser(0).itemRecords()), QStringList{"0:102:0"});
        QCOMPARE(functions->setCalculateFormula(1, "URMS1+F1", true), int(GsysUserDefineCalculate::FormulaInvalid));
        QCOMPARE(functions->setCalculateFormula(2, "F2", true), int(GsysUserDefineCalculate::FormulaSet));
        QCOMPARE(functions->setCalculateFormula(1, "F3", true), int(GsysUserDefineCalculate::FormulaInvalid));
        QCOMPARE(functions->setCalculateFormula(1, "URMS1/", false), int(GsysUserDefineCalculate::FormulaInvalid));
        QCOMPARE(functions->setCalculateFormula(1, "URMS1", false), int(GsysUserDefineCalculate::FormulaSet));
        // This one signal comes from setting F3. The refused formulas and the accepted one with a
        // false flag added none.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(functions->setCalculateFormula(20, "URMS1", true), int(GsysUserDefineCalculate::FormulaBadIndex));
        QCOMPARE(functions->setCalculateFormula(-1, "URMS1", true), int(GsysUserDefineCalculate::FormulaBadIndex));
        QCOMPARE(changed.count(), 1);
        // The functions object is shared, so the three formulas set above are emptied again,
        // without announcing it.
        for (int index = 0; index < 3; ++index)
            QCOMPARE(functions->setCalculateFormula(index, QString(), false), int(GsysUserDefineCalculate::FormulaSet));
    }
};

QTEST_GUILESS_MAIN(TestMathExpAnalysis)
#include "tst_mathexpanalysis.moc"
