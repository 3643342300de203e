// The two-column panels of the numeric window's all-items view: efficiencies
// and user-defined sums, motor values by motor mode, and the user-defined
// functions, each read from the live analyzer fed through the data hub as the
// session feeds it; and the font sizes the panels take from the page's cells.
#include "GcfgDataMotor.h"
#include "GmodelDataNumericAll_page3Left.h"
#include "GmodelDataNumericAll_page3Right.h"
#include "GmodelDataNumericAll_page9Left.h"
#include "GmodelDataNumericAll_page9Right.h"
#include "GsysUserDefineCalculate.h"
#include "HubFixture.h"
#include "NumericAllCellSizes.h"
#include "TestSupport.h"
#include "ValueFormat.h"

#include <QtTest>

#include <limits>
#include <memory>

using namespace DataBuilders;

namespace {

// Used as a column type in the test tables; panel() turns the value into the model to read.
enum Panel { Page3Left, Page3Right, Page9Left, Page9Right };

// What the instrument and the program hold when a panel is read.
enum Scene {
    // Groups ΣA and ΣC only; η1 is P of ΣA over P of element 1, η2 P of ΣB over the same.
    WithoutGroupB,
    // η1 is Udef1 over P of element 1; Udef1 has no terms (NaN) or P of element 2.
    Udef1WithoutTerms,
    Udef1OfElement2,
    OneMotor,
    TwoMotors,
    // The frame still carries both motors' readings here; only the configured board is absent, so
    // the dashes come from the configuration and not from missing data.
    NoMotorCard,
    // Theta of motor 1 becomes 400°, which is expected to read as dashes rather than wrap to 40°.
    ThetaBeyondATurn,
    // This scene and the next send the same -90° and differ only in the degree setting: 180 keeps
    // -90, 360 shows -90 + 360 = 270.
    ThetaNegativeHalfTurnDegrees,
    ThetaNegativeFullTurnDegrees,
    // Has no branch of its own in arrange(), which stores the function results in each scene.
    UserFunctions,
};

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Efficiency and sum term codes: P of a source is 2·source + 1.
constexpr NUMERATORS PowerOfElement1 = NUMERATORS(1);
constexpr NUMERATORS PowerOfElement2 = NUMERATORS(3);
// The groups follow the eight elements as sources: ΣA is source 8, so 2·8 + 1 = 17, and ΣB is
// source 9, so 19.
constexpr NUMERATORS PowerOfGroupA = NUMERATORS(17);
constexpr NUMERATORS PowerOfGroupB = NUMERATORS(19);

// Motor 1 and motor 2 readings of the frames.
constexpr MOTOR_RECORD_TYPE Motor1{1500.0f, 2.5f, 30.0f, 1480.0f, 392.5f, 1.25f, {}};
// Filled by position: speed comes first, theta third, Pm fifth and slip sixth. The speeds, slips
// and Pm differ between the motors, so a panel row that reads the wrong motor fails.
constexpr MOTOR_RECORD_TYPE Motor2{750.0f, 4.0f, 0.0f, 760.0f, 314.0f, 2.5f, {}};

// F3 holds 1.5 V, F12 overflowed, F20 holds no value, F1 is infinite.
constexpr int ValueFunction = 2;
// Function indexes count from 0, so F12 is 11. The right panel of page 9 begins at F11, which puts
// this function in its row 11 - 10 = 1.
constexpr int OverflowFunction = 11;
constexpr int NoValueFunction = 19;
constexpr int InfiniteFunction = 0;

} // namespace

// QTest columns carry their values in QVariant, so both enums are declared as metatypes, outside
// any namespace as the macro requires.
Q_DECLARE_METATYPE(Panel)
Q_DECLARE_METATYPE(Scene)

class TestNumericAllPanels : public QObject
{
    Q_OBJECT

private:
    // Declared before m_motor and therefore destroyed after it, so the settings environment
    // outlives the motor configuration.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<GcfgDataMotor> m_motor;

    // Brings the instrument and the program into one scene. The formulas and the analyzer are
    // single instances that live through the whole run, so each value a scene may change is
    // written again here; otherwise a row's result would depend on the rows before it.
    void arrange(Scene scene)
    {
        ConfigTableBuilder config;
        for (int element = 0; element < GlobalData::ElementCount; ++element)
            config.element(element, 1).trackRanges(element);
        config.wiringGroup(0, Wiring3P4W, {0, 1, 2}, Delta3P4W);
        // Without ΣB, elements 4 to 6 belong to no group and η2, whose numerator is P of ΣB, has
        // nothing to divide.
        if (scene != WithoutGroupB)
            config.wiringGroup(1, Wiring3P3W3V3A, {3, 4, 5}, Delta3P3W3V3A);
        config.wiringGroup(2, Wiring1P3W, {6, 7}, DeltaDifference);
        if (scene != NoMotorCard)
            config.motorBoard();
        HubFixture::sendConfig(config);

        // The general fill comes first and the motor readings are written over it, then theta
        // alone is replaced for the scenes about its range.
        MeasurementBlockBuilder frame;
        frame.fillFrame(0);
        frame.motor().motors[0] = Motor1;
        frame.motor().motors[1] = Motor2;
        if (scene == ThetaBeyondATurn)
            frame.motor().motors[0].theta = 400.0f;
        if (scene == ThetaNegativeHalfTurnDegrees || scene == ThetaNegativeFullTurnDegrees)
            frame.motor().motors[0].theta = -90.0f;
        HubFixture::sendFrame(frame);

        // Written in each scene, so that the 360 of one row does not carry over to the next. A
        // theta of 30° reads the same under both settings.
        m_env->settings()->setValue("GUI/Measure/Degree", scene == ThetaNegativeFullTurnDegrees ? 360 : 180);
        m_motor->setMotorMode(scene == TwoMotors ? GcfgDataMotor::TwoMotors : GcfgDataMotor::SingleMotor);

        GsysUserDefineCalculate *formulas = GsysUserDefineCalculate::instance();
        // Clears the efficiencies and the terms of Udef1 before setting any. Without this the
        // element 2 term of Udef1OfElement2 would remain and give Udef1WithoutTerms a value.
        for (int formula = 0; formula < GsysUserDefineCalculate::EfficiencyCount; ++formula) {
            formulas->setEfficiencyNumer(formula, NumeratorNone);
            formulas->setEfficiencyDeno(formula, DenominatorNone);
        }
        for (int term = 0; term < GsysUserDefineCalculate::SumTermCount; ++term)
            formulas->setUdef(0, term, NumeratorNone);
        formulas->setEfficiencyNumer(0, PowerOfGroupA);
        // The cast assumes that the numerator and denominator enums give P of element 1 the same
        // code.
        formulas->setEfficiencyDeno(0, DENOMINATORS(PowerOfElement1));
        formulas->setEfficiencyNumer(1, PowerOfGroupB);
        formulas->setEfficiencyDeno(1, DENOMINATORS(PowerOfElement1));
        // Replaces the ΣA numerator set just above, so this has to follow it. The denominator
        // stays P of element 1.
        if (scene == Udef1WithoutTerms || scene == Udef1OfElement2)
            formulas->setEfficiencyNumer(0, NumeratorUdef1);
        if (scene == Udef1OfElement2) {
            formulas->setUdef(0, 0, PowerOfElement2);
            // A true sign adds the term: Udef1 is expected to equal P of element 2, not its
            // negative.
            formulas->setUdefSign(0, 0, true);
        }

        GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
        // Each function first gets its own value, index + 0.25, so a shifted row shows a wrong
        // number. F11, for example, holds 10.25. The four special results then overwrite theirs
        // and must come after the loop.
        for (int function = 0; function < GPowerAnalyzer::UserFunctionCount; ++function) {
            const GPowerAnalyzer::USER_FUNCTION_RESULT_TYPE result{GPowerAnalyzer::UserFunctionValid,
                                                                   float(function) + 0.25f};
            analyzer->setUserFunctionResult(&result, function);
        }
        const GPowerAnalyzer::USER_FUNCTION_RESULT_TYPE value{GPowerAnalyzer::UserFunctionValid, 1.5f};
        // Overflow and no-value results carry the same 1.5 as the valid one, so their texts can
        // only come from the status.
        const GPowerAnalyzer::USER_FUNCTION_RESULT_TYPE overflow{GPowerAnalyzer::UserFunctionOverflow, 1.5f};
        const GPowerAnalyzer::USER_FUNCTION_RESULT_TYPE noValue{GPowerAnalyzer::UserFunctionNoValue, 1.5f};
        // The status says valid here, so the dashes expected for this function depend on the panel
        // checking the number itself.
        const GPowerAnalyzer::USER_FUNCTION_RESULT_TYPE infinite{GPowerAnalyzer::UserFunctionValid,
                                                                 std::numeric_limits<float>::infinity()};
        analyzer->setUserFunctionResult(&value, ValueFunction);
        analyzer->setUserFunctionResult(&overflow, OverflowFunction);
        analyzer->setUserFunctionResult(&noValue, NoValueFunction);
        analyzer->setUserFunctionResult(&infinite, InfiniteFunction);
        formulas->setCalculateName(ValueFunction, QStringLiteral("Load"), false);
        formulas->setCalculateUnit(ValueFunction, QStringLiteral("V"), false);
    }

    // Builds a fresh model for each test row. The sizes are passed on by pointer, so the caller
    // keeps them alive as long as the model; the tests of texts and headers pass none.
    static std::unique_ptr<NumericAllPanelModel> panel(Panel which, const NumericAllCellSizes *sizes = nullptr)
    {
        switch (which) {
        case Page3Left: return std::make_unique<GmodelDataNumericAll_page3Left>(sizes);
        case Page3Right: return std::make_unique<GmodelDataNumericAll_page3Right>(sizes);
        case Page9Left: return std::make_unique<GmodelDataNumericAll_page9Left>(sizes);
        default: return std::make_unique<GmodelDataNumericAll_page9Right>(sizes);
        }
    }

private slots:
    // Runs once, before any test's data function. The environment has to exist first, because its
    // settings are written here and again in arrange().
    void initTestCase()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_env->settings()->setValue("SYS/PRESOLUTION", 6);
        m_motor.reset(new GcfgDataMotor);
    }

    // Expected numbers go through the program's own formatting functions, so these rows check
    // which value a cell picks and how it treats missing ones, not the digits of the format.
    void cellsShowTheFrame_data()
    {
        QTest::addColumn<Scene>("scene");
        QTest::addColumn<Panel>("panel");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");

        // ΣA's active power in the frames is 5000 W.
        const float groupAOverElement1 = 5000.0f / powerOf(0, 0) * 100.0f;
        // Efficiencies are percentages, so the ratio is multiplied by 100. Udef1 holds just P of
        // element 2 in the scene that uses this value.
        const float element2OverElement1 = powerOf(1, 0) / powerOf(0, 0) * 100.0f;
        QTest::newRow("η label") << WithoutGroupB << Page3Left << 1 << 0 << "    η2 [%]";
        QTest::newRow("Udef2 label") << WithoutGroupB << Page3Left << 7 << 0 << "    Udef2";
        QTest::newRow("η over a present group")
            << WithoutGroupB << Page3Left << 0 << 1 << formatDisplayValueByResolution(groupAOverElement1);
        QTest::newRow("η over an absent group") << WithoutGroupB << Page3Left << 1 << 1 << "------";
        QTest::newRow("η over Udef1 without value") << Udef1WithoutTerms << Page3Left << 0 << 1 << "------";
        QTest::newRow("Udef1 without value") << Udef1WithoutTerms << Page3Left << 6 << 1 << "------";
        QTest::newRow("η over Udef1 with value")
            << Udef1OfElement2 << Page3Left << 0 << 1 << formatDisplayValueByResolution(element2OverElement1);
        QTest::newRow("Udef1 with value")
            << Udef1OfElement2 << Page3Left << 6 << 1 << formatDisplayValueByResolution(powerOf(1, 0));

        QTest::newRow("motor 1 speed label") << OneMotor << Page3Right << 0 << 0 << "    Speed1 [rpm]";
        QTest::newRow("motor 1 slip label") << OneMotor << Page3Right << 3 << 0 << "    Slip1 [%]";
        QTest::newRow("motor 1 speed") << OneMotor << Page3Right << 0 << 1 << formatDisplayValueReduced(1500.0);
        QTest::newRow("motor 1 slip") << OneMotor << Page3Right << 3 << 1 << formatDisplayValueReduced(1.25);
        // Rows 0 to 4 belong to motor 1 in both modes. With one motor, row 5 holds Theta1 and the
        // rows after it stay empty.
        QTest::newRow("one motor: Theta1 label") << OneMotor << Page3Right << 5 << 0 << "    Theta1 [°]";
        QTest::newRow("one motor: Theta1") << OneMotor << Page3Right << 5 << 1 << formatDisplayValueReduced(30.0);
        QTest::newRow("one motor: row 6 label empty") << OneMotor << Page3Right << 6 << 0 << "";
        QTest::newRow("one motor: row 9 value empty") << OneMotor << Page3Right << 9 << 1 << "";
        // With two motors, the second one repeats the first one's order five rows down: Speed2 is
        // in row 0 + 5 and Slip2 in row 3 + 5 = 8. Theta1 gives up its row.
        QTest::newRow("two motors: Speed2 in row 5") << TwoMotors << Page3Right << 5 << 0 << "    Speed2 [rpm]";
        QTest::newRow("two motors: Speed2") << TwoMotors << Page3Right << 5 << 1 << formatDisplayValueReduced(750.0);
        QTest::newRow("two motors: Slip2 label") << TwoMotors << Page3Right << 8 << 0 << "    Slip2 [%]";
        QTest::newRow("two motors: Pm2") << TwoMotors << Page3Right << 9 << 1 << formatDisplayValueReduced(314.0);
        // A missing motor card gives five dashes, while a value that can't be shown, such as theta
        // beyond a turn, gives six.
        QTest::newRow("no motor card: speed") << NoMotorCard << Page3Right << 0 << 1 << "-----";
        QTest::newRow("no motor card: Theta1") << NoMotorCard << Page3Right << 5 << 1 << "-----";
        QTest::newRow("no motor card keeps labels") << NoMotorCard << Page3Right << 1 << 0 << "    Torque1 [Nm]";
        QTest::newRow("Theta1 beyond a turn") << ThetaBeyondATurn << Page3Right << 5 << 1 << "------";
        QTest::newRow("Theta1 -90 at ±180")
            << ThetaNegativeHalfTurnDegrees << Page3Right << 5 << 1 << formatDisplayValueReduced(-90.0);
        QTest::newRow("Theta1 -90 at 0-360")
            << ThetaNegativeFullTurnDegrees << Page3Right << 5 << 1 << formatDisplayValueReduced(270.0);

        QTest::newRow("function name") << UserFunctions << Page9Left << ValueFunction << 0 << "Load";
        QTest::newRow("unnamed function") << UserFunctions << Page9Right << NoValueFunction - 10 << 0
                                          << "    F20";
        QTest::newRow("value with unit") << UserFunctions << Page9Left << ValueFunction << 1
                                         << formatDisplayValueByResolution(1.5) + " V";
        QTest::newRow("overflow") << UserFunctions << Page9Right << OverflowFunction - 10 << 1 << "OF";
        QTest::newRow("no value") << UserFunctions << Page9Right << NoValueFunction - 10 << 1 << "------";
        QTest::newRow("infinite value") << UserFunctions << Page9Left << InfiniteFunction << 1 << "------";
        // A function without a unit still gets the separating space, so the expected text ends in
        // one.
        QTest::newRow("right panel starts at F11") << UserFunctions << Page9Right << 0 << 1
                                                   << formatDisplayValueByResolution(10.25) + " ";
        QTest::newRow("column beyond the panel") << UserFunctions << Page9Left << 0 << 2 << "------";
    }

    void cellsShowTheFrame()
    {
        QFETCH(Scene, scene);
        QFETCH(Panel, panel);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);

        // The scene is in place before the model is built, so the model finds it both when
        // constructed and when read.
        arrange(scene);
        const std::unique_ptr<NumericAllPanelModel> model = TestNumericAllPanels::panel(panel);
        QCOMPARE(model->cellText(row, column), text);
        // Column 2 lies outside the two columns and has no valid model index, so that row checks
        // cellText() alone. For the others, the view's path through data() must give the same
        // text.
        if (column < model->columnCount())
            QCOMPARE(model->data(model->index(row, column)).toString(), text);
    }

    void headersNameThePanel_data()
    {
        QTest::addColumn<Panel>("panel");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("title");

        QTest::newRow("page 3 left") << Page3Left << 8 << "** Effect **";
        QTest::newRow("page 3 right") << Page3Right << 10 << "** Motor **";
        QTest::newRow("page 9 left") << Page9Left << 10 << "User Define(1-10)";
        QTest::newRow("page 9 right") << Page9Right << 10 << "User Define(11-20)";
    }

    // Calls no arrange(), so titles and row counts must hold whatever scene ran last; the motor
    // panel, for instance, has ten rows even with one motor.
    void headersNameThePanel()
    {
        QFETCH(Panel, panel);
        QFETCH(int, rows);
        QFETCH(QString, title);

        const std::unique_ptr<NumericAllPanelModel> model = TestNumericAllPanels::panel(panel);
        QCOMPARE(model->rowCount(), rows);
        QCOMPARE(model->columnCount(), 2);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), title);
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Data"));
        QVERIFY(!model->headerData(2, Qt::Horizontal).isValid());
        QVERIFY(!model->headerData(0, Qt::Vertical).isValid());
        QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().family(),
                 NumericAllPanelModel::FontFamily);
        // The last row's value cell stands for all cells; its alignment and background must not
        // depend on whether it holds a value.
        const QModelIndex cell = model->index(rows - 1, 1);
        QCOMPARE(model->data(cell, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QCOMPARE(model->data(cell, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
        QVERIFY(!model->data(cell, Qt::ToolTipRole).isValid());
    }

    // Header-size cells are row 0 and column 0; the others follow the row height.
    void fontsFollowThePageCells_data()
    {
        QTest::addColumn<Panel>("panel");
        QTest::addColumn<int>("header");
        QTest::addColumn<int>("dataCell");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");

        QTest::newRow("page 3 left label") << Page3Left << 60 << 30 << 2 << 0 << 15 << false;
        // The motor panel's sizes fit five sixths of the cell: 12 gives 10 and 18 gives 15, while
        // 30 would give 25 and is held at 16.
        QTest::newRow("page 3 right, capped at 16") << Page3Right << 60 << 30 << 2 << 1 << 16 << false;
        QTest::newRow("page 3 right, small rows") << Page3Right << 60 << 12 << 2 << 1 << 10 << false;
        // The 40-pixel data cell would reach the cap of 16, so 15 shows that row 0 is sized from
        // the header cell, although column 1 is a data column.
        QTest::newRow("page 3 right, row 0 by header") << Page3Right << 18 << 40 << 0 << 1 << 15 << false;
        // Page 9 sizes fit three fifths of the cell: 30 gives 18, and 90 would give 54 but stops
        // at 24.
        QTest::newRow("page 9 value") << Page9Left << 60 << 30 << 2 << 1 << 18 << false;
        QTest::newRow("page 9 value at the limit") << Page9Right << 60 << 90 << 2 << 1 << 24 << false;
        // A name is sized from the header cell, 60, not from the row's 30: three fifths would be
        // 36, held at 24. Bold marks the first row and the name column.
        QTest::newRow("page 9 name, bold at the limit") << Page9Left << 60 << 30 << 2 << 0 << 24 << true;
        QTest::newRow("page 9 first row, bold") << Page9Right << 20 << 30 << 0 << 1 << 12 << true;
    }

    void fontsFollowThePageCells()
    {
        QFETCH(Panel, panel);
        QFETCH(int, header);
        QFETCH(int, dataCell);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);

        // Declared before the model, which receives its address, and so destroyed after it.
        NumericAllCellSizes sizes;
        sizes.headerCell = header;
        sizes.dataCell = dataCell;
        const std::unique_ptr<NumericAllPanelModel> model = TestNumericAllPanels::panel(panel, &sizes);
        const QFont font = model->data(model->index(row, column), Qt::FontRole).value<QFont>();
        QCOMPARE(font.family(), NumericAllPanelModel::FontFamily);
        QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(font.bold(), bold);
    }
};

QTEST_MAIN(TestNumericAllPanels)
#include "tst_numericallpanels.moc"
