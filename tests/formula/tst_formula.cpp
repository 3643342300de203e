/*
 * Checks how formula texts are rewritten, parsed and evaluated, both on single values and on
 * measured waves. For waves, a configuration and a three-point frame go through HubFixture, and a
 * T835Formula then computes a pair of maximum and minimum for each point. A formula such as u1*i1
 * is worked out twice, once on the _max names and once on the _min names, so the second result is
 * not always the smaller. Parser errors are printed to standard output, so the tests capture it to
 * count them. The plain Formula tests need no instrument data.
 */
#include "HubFixture.h"
#include "StdoutCapture.h"
#include "T835Formula.h"
#include "WaveOperationKeys.h"
#include "TestSupport.h"

#include <QtTest>

#include <cmath>

using namespace DataBuilders;

namespace {

// Sizes the sample tables and is the number of points handed to computeWave().
constexpr int Points = 3;
// Marks points that were not written. None of the expected results equals it, and a float holds it
// exactly, so it can be compared with ==.
constexpr float Untouched = -12345.0f;

// The samples of one point, each a pair with the maximum first and the minimum second. Motor uses
// the same two members for torque and speed.
struct PointValues
{
    WAVE_DATA_TYPE voltage;
    WAVE_DATA_TYPE current;
};

// Element 1 and the motor card (torque first, speed second) at points 0-2.
const PointValues Element1[Points] = {{{10, -10}, {2, -2}}, {{100, 0}, {0.5f, -4}}, {{18, 2}, {1, 1}}};
const PointValues Motor[Points] = {{{5, -5}, {1500, -1500}}, {{6, 0}, {3000, 0}}, {{7, 1}, {7, 7}}};

using Wave = QVector<float>;

// Sends the configuration, then a frame whose element 1 to 3 and motor waves
// carry the points above (elements 2 and 3 twice and three times element 1).
void sendFrame(const ConfigTableBuilder &config)
{
    // The configuration goes ahead of the frame: it decides which elements, and with them which
    // names, exist.
    HubFixture::sendConfig(config);
    MeasurementBlockBuilder frame;
    for (int p = 0; p < Points; ++p) {
        for (int e = 0; e < 3; ++e) {
            // e counts from 0 but formula names from 1: e = 2 is u3, three times element 1, so its
            // maxima are 30, 300 and 54.
            const float factor = float(e + 1);
            frame.element(e).voltageSamples[p] = {Element1[p].voltage.first * factor,
                                                  Element1[p].voltage.second * factor};
            frame.element(e).currentSamples[p] = {Element1[p].current.first * factor,
                                                  Element1[p].current.second * factor};
        }
        // The motor card is filled even when the configuration has none; it is the configuration
        // that tests leave it out of.
        frame.motor().firstSamples[p] = Motor[p].voltage;
        frame.motor().secondSamples[p] = Motor[p].current;
    }
    HubFixture::sendFrame(frame);
}

// Takes element numbers counted from 0, so {0, 1} gives u1 and u2 but no u3.
ConfigTableBuilder elements(const QList<int> &present, bool motor = false)
{
    ConfigTableBuilder config;
    for (int e : present)
        config.element(e);
    if (motor)
        config.motorInSlot8();
    return config;
}

// The wave a formula gives over points 0-2, its maximum and minimum series.
struct Computed
{
    // Stays false, with the points still at Untouched, when the formula cannot be computed.
    bool ok = false;
    Wave max;
    Wave min;
};

Computed compute(T835Formula &formula, const QString &text)
{
    WAVE_DATA_TYPE wave[Points];
    // Filled beforehand so that a failed computation can be shown to leave the caller's wave
    // alone.
    for (WAVE_DATA_TYPE &point : wave)
        point = {Untouched, Untouched};
    Computed result;
    result.ok = formula.computeWave(text, wave, Points);
    for (const WAVE_DATA_TYPE &point : wave) {
        result.max.append(point.first);
        result.min.append(point.second);
    }
    return result;
}

// Counts the opening line of each printed error; other output does not add to the number.
int errorBlocks(const QByteArray &printed)
{
    return printed.count("MathParser Error: (\n");
}

} // namespace

class TestFormula : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so a setting changed in one test is still there in the
    // next.
    std::unique_ptr<TestEnvironment> m_env;

private slots:
    void initTestCase()
    {
        // The environment has to exist before the analyzer is bound to it.
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
    }

    // The number stays at the end of the name: u1 becomes u_max1 and u_min1. The result is in
    // lower case, whatever the input.
    void boundForms_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("min");
        QTest::newRow("u1") << "u1" << "u_max1" << "u_min1";
        QTest::newRow("i3") << "i3" << "i_max3" << "i_min3";
        QTest::newRow("speed1") << "speed1" << "speed_max1" << "speed_min1";
        QTest::newRow("torque2") << "torque2" << "torque_max2" << "torque_min2";
        QTest::newRow("p1") << "p1" << "p_max1" << "p_min1";
        QTest::newRow("p3") << "p3" << "p_max3" << "p_min3";
        QTest::newRow("pm1") << "pm1" << "pm_max1" << "pm_min1";
        QTest::newRow("average") << "avg4(u1)" << "avg_max4(u_max1)" << "avg_min4(u_min1)";
        // A constant has no maximum or minimum, so k1 is the same in both forms.
        QTest::newRow("constant, upper case") << "K1*U1" << "k1*u_max1" << "k1*u_min1";
        // The "e" of a number must not be taken for the start of a name, or 1e2 would be torn
        // apart; the next two rows try this with a fraction and with signs.
        QTest::newRow("exponent") << "1e2*u1" << "1e2*u_max1" << "1e2*u_min1";
        QTest::newRow("fraction with exponent") << "2.5e1*i1" << "2.5e1*i_max1" << "2.5e1*i_min1";
        QTest::newRow("signed exponent") << "1E-3*speed1+.5e+2" << "1e-3*speed_max1+.5e+2"
                                         << "1e-3*speed_min1+.5e+2";
        // u9 and x1 only look like measured names and must come through unchanged, as must the
        // functions around them.
        QTest::newRow("functions and others kept") << "sqrt(abs(u9))+neg(x1)" << "sqrt(abs(u9))+neg(x1)"
                                                    << "sqrt(abs(u9))+neg(x1)";
    }

    void boundForms()
    {
        QFETCH(QString, formula);
        QFETCH(QString, max);
        QFETCH(QString, min);
        QCOMPARE(T835Formula::maxExpression(formula), max);
        QCOMPARE(T835Formula::minExpression(formula), min);
    }

    void computesWaves_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<Wave>("max");
        QTest::addColumn<Wave>("min");
        const double ln10 = std::log(10.0);
        // Point 0 gives 10*2 = 20 and -10*-2 = 20, point 1 gives 100*0.5 = 50 and 0*-4 = 0.
        QTest::newRow("product") << "U1*I1" << Wave{20, 50, 18} << Wave{20, 0, 2};
        // Element 2 doubles both factors: 20*4 = 80, 200*1 = 200 and 36*2 = 72.
        QTest::newRow("power") << "p2" << Wave{80, 200, 72} << Wave{80, 0, 8};
        // The minima -10 and 0 have no logarithm; the wave gets 0 there instead of a NaN or an
        // infinity.
        QTest::newRow("log10") << "log10(u1)" << Wave{1, 2, float(std::log10(18.0))}
                               << Wave{0, 0, float(std::log10(2.0))};
        // log is the natural logarithm, the same as ln below; only log10 has base 10.
        QTest::newRow("log") << "log(u1)" << Wave{float(ln10), float(std::log(100.0)), float(std::log(18.0))}
                             << Wave{0, 0, float(std::log(2.0))};
        QTest::newRow("ln") << "ln(u1)" << Wave{float(ln10), float(std::log(100.0)), float(std::log(18.0))}
                            << Wave{0, 0, float(std::log(2.0))};
        // The root of -10 is given as 0, as with the logarithms.
        QTest::newRow("sqrt") << "sqrt(u1)" << Wave{float(std::sqrt(10.0)), 10, float(std::sqrt(18.0))}
                              << Wave{0, 0, float(std::sqrt(2.0))};
        // At point 1 the minimum form is the larger: (-4)*(-4) = 16 against 0.5*0.5 = 0.25. The
        // two results are not sorted afterwards.
        QTest::newRow("sqr") << "sqr(i1)" << Wave{4, 0.25f, 1} << Wave{4, 16, 1};
        QTest::newRow("neg") << "neg(i1)" << Wave{-2, -0.5f, -1} << Wave{2, 4, -1};
        // Point 0 starts the average; each later point moves 1/8 of the way.
        QTest::newRow("avg8") << "avg8(u1)" << Wave{10, 21.25f, 20.84375f} << Wave{-10, -8.75f, -7.40625f};
        // Both names read the card's second samples: 1500+1500 = 3000 at point 0. Had torque2 read
        // the first samples, it would be 1505.
        QTest::newRow("speed1 and torque2 share a slot")
            << "speed1+torque2" << Wave{3000, 6000, 14} << Wave{-3000, 0, 14};
        // Torque times speed with no further factor: 5*1500 = 7500, 6*3000 = 18000, 7*7 = 49.
        QTest::newRow("motor power") << "pm1" << Wave{7500, 18000, 49} << Wave{7500, 0, 7};
        // With nothing set, k2 is 2.
        QTest::newRow("k2 default") << "k2*u1" << Wave{20, 200, 36} << Wave{-20, 0, 4};
        QTest::newRow("exponent literal") << "2.5e1*i1" << Wave{50, 12.5f, 25} << Wave{-50, -100, 25};
        // The minimum at point 1 is 0, and 1/0 is given as 0 rather than infinity.
        QTest::newRow("division by zero") << "1/u1" << Wave{0.1f, 0.01f, float(1.0 / 18)} << Wave{-0.1f, 0, 0.5f};
    }

    void computesWaves()
    {
        QFETCH(QString, formula);
        QFETCH(Wave, max);
        QFETCH(Wave, min);
        // All three elements and the motor are present, so each name used in the rows is defined.
        sendFrame(elements({0, 1, 2}, true));
        T835Formula engine;
        const Computed wave = compute(engine, formula);
        QVERIFY(wave.ok);
        QCOMPARE(wave.max, max);
        QCOMPARE(wave.min, min);
    }

    void readsConstantsOncePerWave()
    {
        sendFrame(elements({0}));
        // Keys count from 0, so key 2 belongs to k3.
        m_env->settings()->setValue(WaveOperationKeys::constantKey(2), QStringLiteral("0.5"));
        T835Formula engine;
        // k8 is still at its default 8: 0.5*10+8 = 13, 0.5*100+8 = 58, 0.5*18+8 = 17.
        QCOMPARE(compute(engine, "k3*u1+k8").max, (Wave{13, 58, 17}));

        // A key changed during a pass takes effect with the next one.
        WAVE_DATA_TYPE wave[Points] = {};
        // Goes through a pass by hand, define, set, load, evaluate, to get between two points,
        // which computeWave() does not allow.
        engine.defineParserItems();
        // The comma makes one expression with two results, the maximum first; evalMulti() returns
        // both.
        QVERIFY(engine.setExpression(T835Formula::maxExpression("k3") + "," + T835Formula::minExpression("k3")));
        engine.loadPointValues(0);
        m_env->settings()->setValue(WaveOperationKeys::constantKey(2), QStringLiteral("4"));
        engine.loadPointValues(1);
        int count = 0;
        // Point 1 was loaded after the setting became 4, and the value is still the 0.5 from the
        // start of the pass.
        QCOMPARE(engine.evalMulti(&count)[0], 0.5);
        QVERIFY(engine.computeWave("k3", wave, Points));
        QCOMPARE(wave[2].first, 4.0f);
        // The settings are shared by the tests that follow, so k3 must not stay at 4.
        m_env->settings()->setValue(WaveOperationKeys::constantKey(2), QStringLiteral("3"));
    }

    // Names follow the instrument: an expression over a missing element or
    // motor card fails without touching the wave and says so once; once the
    // element or card is there the same expression computes.
    void namesFollowTheInstrument_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<bool>("motorAfter");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<Wave>("max");
        // The token is the rewritten name u_max3, not the u3 that was typed. Once element 3 is
        // there: 30*2 = 60, 300*0.5 = 150, 54*1 = 54.
        QTest::newRow("element gained") << QList<int>{0, 1} << QList<int>{0, 1, 2} << false << "U3*I1"
                                        << QByteArray("u_max3") << Wave{60, 150, 54};
        // Here the element stays and only the card is added: 1500*10 = 15000, 3000*100 = 300000,
        // 7*18 = 126.
        QTest::newRow("motor card fitted") << QList<int>{0} << QList<int>{0} << true << "speed1*u1"
                                           << QByteArray("speed_max1") << Wave{15000, 300000, 126};
    }

    void namesFollowTheInstrument()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        QFETCH(bool, motorAfter);
        QFETCH(QString, formula);
        QFETCH(QByteArray, token);
        QFETCH(Wave, max);

        sendFrame(elements(before));
        T835Formula engine;
        StdoutCapture capture;
        const Computed first = compute(engine, formula);
        // The same text again on the same engine: it fails again but must not print a second
        // error.
        const Computed second = compute(engine, formula);
        // Ends the capture before the checks, so that a failing check is reported on the real
        // output.
        const QByteArray printed = capture.take();

        QVERIFY(!first.ok);
        QVERIFY(!second.ok);
        QCOMPARE(first.max, (Wave{Untouched, Untouched, Untouched}));
        QCOMPARE(second.min, (Wave{Untouched, Untouched, Untouched}));
        QCOMPARE(errorBlocks(printed), 1);
        const QList<QByteArray> lines = printed.split('\n');
        // Six printed lines, and an empty piece after the last line break.
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines.at(0), QByteArray("MathParser Error: ("));
        // Only the frame of the line is fixed; the wording, the position and the code are left to
        // the parser.
        QVERIFY2(lines.at(1).startsWith("  Message:  \"") && lines.at(1).endsWith('"'), lines.at(1));
        QCOMPARE(lines.at(2), "  Token:    \"" + token + "\"");
        QVERIFY2(lines.at(3).startsWith("  Position: "), lines.at(3));
        QVERIFY2(lines.at(4).startsWith("  Errc:     "), lines.at(4));
        QCOMPARE(lines.at(5), QByteArray(")"));

        sendFrame(elements(after, motorAfter));
        StdoutCapture quiet;
        // Uses the engine that failed before, so neither the failure nor the missing name may be
        // remembered once the configuration has changed.
        const Computed computed = compute(engine, formula);
        QVERIFY(computed.ok);
        QCOMPARE(computed.max, max);
        QCOMPARE(quiet.take(), QByteArray());
    }

    // A name followed by brackets becomes one name, with "_" for each bracket. Only the innermost
    // call is replaced, and blanks and upper case go.
    void callsAsNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rewritten");
        QTest::newRow("call") << "f(x)" << "f_x_";
        QTest::newRow("innermost call only") << "a(b(c))" << "a(b_c_)";
        QTest::newRow("blanks and case") << "F ( X ) + G(1)" << "f_x_+g_1_";
        // With no name before it, a bracket is ordinary grouping and has to stay.
        QTest::newRow("bracket after an operator") << "2*(x)" << "2*(x)";
        QTest::newRow("too short") << "(x" << "(x";
    }

    void callsAsNames()
    {
        QFETCH(QString, text);
        QFETCH(QString, rewritten);
        QCOMPARE(Formula::callsAsNames(text), rewritten);
    }

    void setsAndEvaluatesExpressions()
    {
        Formula formula;
        double x = 3.0;
        // Both names are bound to the address of x, so a later change of x shows without setting
        // the expression again.
        formula.defineVar("f_x_", &x);
        formula.defineVar("x", &x);

        StdoutCapture capture;
        QVERIFY(!formula.setExpression(QString()));
        // f is not a function here, so the first reading fails. The empty capture checked further
        // down shows that this first failure is not printed when the retry succeeds.
        QVERIFY2(formula.setExpression("F(X)"), "the retry reads f(x) as the name f_x_");
        // Changed after setExpression(): eval() must give the 7 of now, not the 3 of then.
        x = 7.0;
        bool ok = false;
        QCOMPARE(formula.eval(&ok), 7.0);
        QVERIFY(ok);

        // With x at 7 the three parts give 8, 14 and -7, in the order written.
        QVERIFY(formula.setExpression("X+1, X*2, -x"));
        int count = 0;
        const double *results = formula.evalMulti(&count, &ok);
        QVERIFY(ok);
        QCOMPARE(count, 3);
        QCOMPARE(results[0], 8.0);
        QCOMPARE(results[1], 14.0);
        QCOMPARE(results[2], -7.0);
        QCOMPARE(capture.take(), QByteArray());

        StdoutCapture failures;
        QVERIFY(!formula.setExpression("x+"));
        QVERIFY(!formula.setExpression("x+"));
        QVERIFY(!formula.setExpression("y"));
        // On failure there is no result array: the pointer is null, the count is 0 and ok is
        // false.
        QVERIFY(!formula.evalMulti(&count, &ok));
        QVERIFY(!ok);
        QCOMPARE(count, 0);
        // Once per failing text; an evaluation error is printed each time.
        QCOMPARE(errorBlocks(failures.take()), 3);
    }

    // Constants and functions of every argument count reach the parser under their names.
    void definesConstantsAndFunctionsOfAnyArgumentCount_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<double>("result");
        // The value is 6.5, not two times pi, so 3.25 shows that the defined constant was used.
        QTest::newRow("constant") << "twopi / 2" << 3.25;
        QTest::newRow("no argument") << "seven()" << 7.0;
        QTest::newRow("two arguments") << "diff(10, 4)" << 6.0;
        QTest::newRow("three arguments") << "fma(2, 5, 3)" << 13.0;
        QTest::newRow("ten arguments") << "sum10(1,2,3,4,5,6,7,8,9,10)" << 55.0;
        // The state starts at 100 and each call adds 1, so 101 also shows that eval() calls the
        // function just once.
        QTest::newRow("state, no argument") << "counter()" << 101.0;
        // 100*(2+3) = 500, so the state arrives ahead of the two arguments.
        QTest::newRow("state, two arguments") << "scaled(2, 3)" << 500.0;
    }
    void definesConstantsAndFunctionsOfAnyArgumentCount()
    {
        QFETCH(QString, expression);
        QFETCH(double, result);
        Formula formula;
        double state = 100.0;
        formula.defineConst("twopi", 6.5);
        // The "+" turns the lambda into a plain function pointer, whose type carries the number of
        // arguments.
        formula.defineFun("seven", +[]() { return 7.0; }, false);
        formula.defineFun("diff", +[](double a, double b) { return a - b; }, false);
        formula.defineFun("fma", +[](double a, double b, double c) { return a * b + c; }, false);
        formula.defineFun("sum10",
                          +[](double a, double b, double c, double d, double e, double f, double g, double h, double i,
                              double j) { return a + b + c + d + e + f + g + h + i + j; },
                          false);
        // The address of state comes back as the first parameter at each call, so state has to
        // live as long as the formula is evaluated.
        formula.defineFunUserData("counter", +[](void *data) { return *static_cast<double *>(data) += 1.0; }, &state,
                                  false);
        formula.defineFunUserData(
            "scaled", +[](void *data, double a, double b) { return *static_cast<double *>(data) * (a + b); }, &state,
            false);

        StdoutCapture capture;
        QVERIFY(formula.setExpression(expression));
        // setExpression evaluates once itself: a function with a state has counted already.
        state = 100.0;
        bool ok = false;
        QCOMPARE(formula.eval(&ok), result);
        QVERIFY(ok);
        QCOMPARE(capture.take(), QByteArray());
    }
};

// Runs without a GUI application, as nothing here draws or uses pixmaps.
QTEST_GUILESS_MAIN(TestFormula)
#include "tst_formula.moc"
