/*
 * Checks the wave math model with its two expressions, first against the settings store alone and
 * then against a simulated instrument reached through a session. An edit in the model goes out as
 * a MATH command, and the instrument's verdict returns through session signals to the model's
 * reset slots. The tests then compare the commands received, the stored values and the page
 * updates. Settings, motor mode and messages are shared and reset before each test, so a test
 * writes its stored values before it builds its model.
 */
#include "ConfigModelHost.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataWaveOperation.h"
#include "SessionFixture.h"
#include "WaveMathExpAnalysis.h"
#include "WaveOperationKeys.h"

#include <QtTest>

namespace {

// The instrument's verdict crosses the loopback and the transfer thread: on a
// loaded machine that can take far longer than QTRY's five seconds.
constexpr int SteadyWaitMs = 30000;

// The main window's part for the model: messages recorded, no settings pages.
class MessageHost : public ConfigModelHost
{
public:
    View *getSettingView() override { return nullptr; }
    // Title and text are joined with a bar, so a message without a title is recorded as
    // "|Expression is invalid".
    void showMessage(const QString &title, const QString &text) override { messages << title + '|' + text; }
    QStringList messages;
};

// math counts from 1 while the model and the settings keys count from 0: expressionCommand(2,
// "I3") belongs to expressionKey(1). The text is inserted last, so a percent sign and digit inside
// it are not taken for a placeholder.
QString expressionCommand(int math, const QString &text)
{
    return QStringLiteral(":DISPlay:MATH:MATH%1:EXPRession \"%2\"").arg(math).arg(text);
}

} // namespace

class TestWaveOperation : public QObject
{
    Q_OBJECT

private:
    // Declared before m_settings and so destroyed after it: the directory outlives the settings
    // object.
    QTemporaryDir m_home;
    std::unique_ptr<Settings> m_settings;
    SessionFixture m_fixture;
    MessageHost m_host;
    int m_motorMode = 0;

    // The commands the instrument received that set math expressions or ranges.
    QStringList mathCommands() const
    {
        // Order of arrival is kept, which lets the tests use first() and last() to tell what was
        // sent before what.
        return m_fixture.instrument->commands().filter(QStringLiteral(":DISPlay:MATH:"));
    }

    // Connects the model to a session as the main window does, and the
    // session to the simulated instrument, up to its first frame.
    bool connectFollowing(GcfgDataWaveOperation *model)
    {
        if (!m_fixture.start())
            return false;
        T830Object *session = m_fixture.session.get();
        // Connected before the instrument is, so a verdict or reload raised while connecting
        // already reaches the model.
        connect(session, &T830Object::sigWaveOperation1Result, model, &GcfgDataWaveOperation::resetExpression1);
        connect(session, &T830Object::sigWaveOperation2Result, model, &GcfgDataWaveOperation::resetExpression2);
        connect(session, &T830Object::sigReloadConfigurationModels, model, &GcfgDataWaveOperation::cfgDataInit);
        return m_fixture.connectAndWaitForFirstFrame();
    }

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        // Must come before the Settings object is made: a path set later does not affect QSettings
        // objects that already exist.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
        Settings::prepareInstance(1);
        m_settings.reset(new Settings);
        // The mode is read at each call, not copied, so a test only has to change m_motorMode.
        GPowerAnalyzer::instance()->setMotorModeSource([this] { return m_motorMode; });
        ConfigModelHost::setCurrent(&m_host);
    }

    void cleanupTestCase() { ConfigModelHost::setCurrent(nullptr); }

    void init()
    {
        m_settings->clear();
        m_motorMode = 0;
        m_host.messages.clear();
    }

    // Runs after failed tests as well, and after those that never started the fixture. The test's
    // local model is already gone by then, and its connections with it.
    void cleanup() { m_fixture.stop(); }

    void emptyStoreGivesDefaults()
    {
        GcfgDataWaveOperation model;
        QCOMPARE(model.expression(0), QStringLiteral("U1*I1"));
        QCOMPARE(model.expression(1), QStringLiteral("ABS(U1)"));
        QCOMPARE(model.unit(false), QStringLiteral("W"));
        QCOMPARE(model.unit(true), QStringLiteral("V"));
        QCOMPARE(model.label(false), QStringLiteral("Math1"));
        QCOMPARE(model.label(true), QStringLiteral("Math2"));
        QVERIFY(!model.isShown(false) && !model.isShown(true));
        QCOMPARE(model.scaleStatus(false), 0);
        QCOMPARE(model.scaleValue(true), 10.0f);
        for (int k = 0; k < GcfgDataWaveOperation::ConstantCount; ++k)
            QCOMPARE(model.constant(k), QString::number(k + 1));
        QVERIFY(model.expressionAnalysis(0) && model.expressionAnalysis(1));
        // The mask is 0 in a fresh model although the default expression names U1 and I1.
        QCOMPARE(model.expressionAnalysis(0)->waveChannelMask(), 0);
    }

    void storedExpressionsFollowTheMotorMode_data()
    {
        QTest::addColumn<int>("motorMode");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("one motor") << 0 << "torque2*u1" << "SPEED1*U1";
        QTest::newRow("two motors") << 1 << "Speed1+1" << "TORQUE2+1";
    }

    // The store is filled before the model is built, since loading adapts the text: with mode 0,
    // "torque2*u1" is put in upper case and TORQUE2 becomes SPEED1; with mode 1, SPEED1 becomes
    // TORQUE2.
    void storedExpressionsFollowTheMotorMode()
    {
        QFETCH(int, motorMode);
        QFETCH(QString, stored);
        QFETCH(QString, loaded);
        m_motorMode = motorMode;
        m_settings->setValue(WaveOperationKeys::expressionKey(0), stored);
        GcfgDataWaveOperation model;
        QCOMPARE(model.expression(0), loaded);
    }

    void expressionsFollowTheInstrumentsVerdict()
    {
        GcfgDataWaveOperation model;
        QVERIFY(connectFollowing(&model));

        model.setExpression1(QStringLiteral("U1*I2"));
        // Setting the same text again must send nothing; the comparison with a one-command list
        // below shows it.
        model.setExpression1(QStringLiteral("U1*I2"));
        QTRY_COMPARE_WITH_TIMEOUT(m_settings->value(WaveOperationKeys::expressionKey(0)).toString(),
                                  QStringLiteral("U1*I2"), SteadyWaitMs);
        QCOMPARE(mathCommands(), QStringList{expressionCommand(1, "U1*I2")});

        // Rejected: the stored text comes back, adapted to the motor mode, and
        // the user is told once.
        m_settings->setValue(WaveOperationKeys::expressionKey(1), QStringLiteral("torque2*u1"));
        // The store now differs from the model's default ABS(U1), so the text that returns can
        // only have come from the store.
        m_fixture.sessionInstrument->setMathExpressionsAccepted(false);
        QSignalSpy page(&model, &GcfgDataWaveOperation::sigPageUpdate);
        model.setExpression2(QStringLiteral("I3"));
        QTRY_COMPARE_WITH_TIMEOUT(model.expression(1), QStringLiteral("SPEED1*U1"), SteadyWaitMs);
        QCOMPARE(m_host.messages, QStringList{"|Expression is invalid"});
        QCOMPARE(page.count(), 1);
        QCOMPARE(page.at(0).at(1).toString(), QStringLiteral("waveFormatExpress_2"));
        QCOMPARE(page.at(0).at(3).toString(), QStringLiteral("SPEED1*U1"));
        // The adapted text is shown but not written back: the store keeps its original spelling.
        QCOMPARE(m_settings->value(WaveOperationKeys::expressionKey(1)).toString(), QStringLiteral("torque2*u1"));
        QCOMPARE(mathCommands().last(), expressionCommand(2, "I3"));
    }

    // Refused texts never reach the instrument: the edit shows the current
    // expression again. A quote or semicolon would end the quoted text and
    // run the rest as commands of their own.
    void refusedExpressionsSendNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("quote") << "U1\"; *RST; \"";
        QTest::newRow("semicolon") << "U1;:SYST:INIT";
        QTest::newRow("line feed") << "U1\n*RST";
        QTest::newRow("control character") << QString("U1") + QChar(0x07);
    }

    void refusedExpressionsSendNothing()
    {
        QFETCH(QString, text);
        GcfgDataWaveOperation model;
        QVERIFY(connectFollowing(&model));

        QSignalSpy page(&model, &GcfgDataWaveOperation::sigPageUpdate);
        model.setExpression1(text);
        // That nothing was sent cannot be waited for, so a valid expression follows as a marker.
        // Once it is the single math command received, the refused text before it is known not to
        // have gone out.
        model.setExpression1(QStringLiteral("ABS(I1)"));
        QTRY_COMPARE_WITH_TIMEOUT(mathCommands().size(), 1, SteadyWaitMs);
        QCOMPARE(mathCommands().first(), expressionCommand(1, "ABS(I1)"));
        QCOMPARE(page.count(), 1);
        QCOMPARE(page.at(0).at(1).toString(), QStringLiteral("waveFormatExpress_1"));
        QCOMPARE(page.at(0).at(3).toString(), QStringLiteral("U1*I1"));
    }

    void rangePerDivision_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("command");
        QTest::addColumn<float>("stored");
        QTest::newRow("number") << QVariant("2.5") << ":DISPlay:MATH:MATH1:SCALing:SDIV 2.5" << 2.5f;
        // The command carries six significant digits, while the model and the store keep the full
        // 1234567.
        QTest::newRow("seven digits") << QVariant("1234567") << ":DISPlay:MATH:MATH1:SCALing:SDIV 1.23457e+06"
                                      << 1234567.0f;
        // An empty command marks a refused value: the range stays at its default of 10.
        QTest::newRow("zero") << QVariant("0") << QString() << 10.0f;
        QTest::newRow("not a number") << QVariant("abc") << QString() << 10.0f;
    }

    void rangePerDivision()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, command);
        QFETCH(float, stored);
        GcfgDataWaveOperation model;
        QVERIFY(connectFollowing(&model));

        QSignalSpy page(&model, &GcfgDataWaveOperation::sigPageUpdate);
        model.setWaveOperateRangeNum1(value, 0);
        // The expression serves as an end marker: when it arrives, a range command sent before it
        // has arrived too.
        model.setExpression1(QStringLiteral("U2"));
        QTRY_VERIFY_WITH_TIMEOUT(!mathCommands().isEmpty() && mathCommands().last().contains(QLatin1String("EXPR")),
                                 SteadyWaitMs);
        QCOMPARE(model.scaleValue(false), stored);
        if (command.isEmpty()) {
            // The one command is the marker itself; the edit gets the unchanged 10 back, written
            // as 1.0000e+01.
            QCOMPARE(mathCommands().size(), 1);
            QCOMPARE(page.count(), 1);
            QCOMPARE(page.at(0).at(1).toString(), QStringLiteral("rangeDivEdit_1"));
            QCOMPARE(page.at(0).at(3).toString(), QStringLiteral("1.0000e+01"));
        } else {
            QCOMPARE(mathCommands().first(), command);
            QCOMPARE(m_settings->value(QStringLiteral("Gui/WaveOpe/m_scaleValue0")).toFloat(), stored);
        }
    }
};

QTEST_MAIN(TestWaveOperation)
#include "tst_waveoperation.moc"
