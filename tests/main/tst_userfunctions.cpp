/*
 * Drives the measurement model GcfgDataMeasure against a simulated instrument and checks what each
 * call leaves behind: the command lines sent, the stored settings, the messages and the widgets on
 * the pages. A call on the model travels through the session to the instrument, and for
 * expressions a verdict travels back through sigExpressResult and decides what is stored.
 * Environment, pages, session and models are built once and shared by the tests; init() resets
 * settings, boards, host flags and the command log before each test row. The calculator singleton
 * is not reset there, so tests that read it first set values differing from the expected ones.
 */
#include "ConfigModelFixture.h"
#include "FixturePages.h"
#include "GcfgDataInteg.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataMotor.h"
#include "GsysUserDefineCalculate.h"
#include "HubFixture.h"
#include "InstrumentCommandLog.h"
#include "SessionFixture.h"
#include "SimulatorPackets.h"
#include "TestSupport.h"
#include "UserDefineFunctionView.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const char UserFunctionView[] = "Userdefinefunctionview";
const char WiringView[] = "Wiring View";
const QString NameRefused = QStringLiteral("Error|The name setting is illegal!");
const QString ExpressionRefused = QStringLiteral("Error|The expression is invalid");

// Fills the single placeholder of a settings key, so a format ending in %1 with number 5 ends in
// 5. Keys with two placeholders, such as sum members, are built with chained arg() calls in the
// tests instead.
QString key(QLatin1String format, int number)
{
    return QString(format).arg(number);
}

} // namespace

// Members are destroyed in reverse order, so the environment declared first goes last and
// m_settings stays valid while the models are destroyed.
class TestUserFunctions : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_environment;
    // Owned by m_environment; valid only as long as that object lives.
    Settings *m_settings = nullptr;
    // The models are created in initTestCase() rather than with the test object, because the
    // environment has to be in place first.
    std::unique_ptr<GcfgDataMeasure> m_model;
    // The tests only set state on the motor and integration models; the measurement model is
    // expected to follow it when it builds its lists and switches.
    std::unique_ptr<GcfgDataMotor> m_motor;
    std::unique_ptr<GcfgDataInteg> m_integ;
    // Registered as the current host by address, so it must outlive that registration;
    // cleanupTestCase() takes it back.
    PagesHost m_host;
    SessionFixture m_fixture;
    // Built on the fixture's instrument, so it has to be released before the fixture stops.
    std::unique_ptr<InstrumentCommandLog> m_log;
    // This page and the wiring page below belong to m_host.pages and are not deleted here.
    View *m_functions = nullptr;
    ControlsPage *m_wiring = nullptr;

    // Finds a field by object name, for example functionName_3 for function 3. A wrong name gives
    // a null pointer, which the callers dereference without a check.
    QLineEdit *edit(const char *format, int function) const
    {
        return m_functions->form()->findChild<QLineEdit *>(QString::fromLatin1(format).arg(function));
    }
    // The group letter goes into the middle of the name: "A" gives twoWTACompensation, one of the
    // three controls that initTestCase() puts on the wiring page.
    QCheckBox *twoWattmeterSwitch(const char *group) const
    {
        return m_wiring->page()->control<QCheckBox>(QStringLiteral("twoWT%1Compensation").arg(QLatin1String(group)));
    }
    // Returns the commands of interest that have reached the instrument. Waiting for the mark
    // first is what makes an empty list mean that nothing was sent, rather than that nothing has
    // arrived yet.
    QList<QByteArray> sent()
    {
        // A lost mark yields a line no test expects, so tests that expect silence fail instead of
        // passing on an empty list.
        if (!m_log->mark())
            return {QByteArray("mark never arrived")};
        // Other commands are filtered out and do not disturb the comparisons; a command group with
        // a new prefix has to be added here before a test can see it.
        return m_log->linesStartingWith({"USER:", ":MEASure:", ":WIRIng:"});
    }
    // Writes to the store directly, past the checks of the model, so a test can also prepare
    // values the model would refuse.
    void setting(const QString &name, const QVariant &value) { m_settings->setValue(name, value); }

private slots:
    // Runs once before the tests. The order matters: environment, then models, then host and
    // pages, then the session, and last the log, which needs the running instrument.
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_environment.reset(new TestEnvironment);
        m_settings = m_environment->settings();
        TestEnvironment::bindLiveAnalyzer();
        m_model.reset(new GcfgDataMeasure);
        m_motor.reset(new GcfgDataMotor);
        m_integ.reset(new GcfgDataInteg);
        ConfigModelHost::setCurrent(&m_host);
        m_functions = m_host.pages.addProgramPage<UserDefineFunctionView>();
        // Checks the name the page reports, so a renamed view is noticed here and not through
        // puzzling failures later.
        QCOMPARE(m_functions->viewName(), QString::fromLatin1(UserFunctionView));
        m_wiring = m_host.pages.add(
            WiringView, {{"twoWTACompensation", "twoWTBCompensation", "twoWTCCompensation"}, {}, {}, {}});
        QVERIFY(m_fixture.start());
        // The return path for expression verdicts. Without this connection an expression would be
        // sent, but its acceptance or refusal would never reach the model.
        connect(m_fixture.session.get(), &T830Object::sigExpressResult, m_model.get(), &GcfgDataMeasure::onExpressRet);
        // Tests start only after a first frame has come through, so the link is known to work
        // before commands are compared.
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        m_log.reset(new InstrumentCommandLog(m_fixture.instrument.get()));
    }

    // Qt Test calls this before each test function and again before each data row, so rows do not
    // inherit settings, messages or flags from one another.
    void init()
    {
        m_settings->clear();
        // Each bit stands for one element, bit 0 for element 1; 0xFF therefore fits all eight.
        // Tests needing fewer send their own table afterwards.
        HubFixture::sendConfig(boardsOf(0xFF));
        m_host.messages.clear();
        m_host.messageShown = false;
        m_host.iecOrFlicker = false;
        m_integ->setIntegrating(false);
        // The refusal test changes how the instrument answers, so the accepting answer is put back
        // here.
        m_fixture.sessionInstrument->setUserExpressionVerdict(SessionInstrument::ExpressionAccepted);
        // Cleared last, so that commands caused by the resets above are not counted in the coming
        // row.
        QVERIFY(m_log->clear());
    }

    // The log goes before the instrument it watches, and the host is unregistered because it is a
    // member of this object and is about to disappear.
    void cleanupTestCase()
    {
        m_log.reset();
        m_fixture.stop();
        ConfigModelHost::setCurrent(nullptr);
    }

    // Covers the full round trip: the expression goes out, the instrument accepts it, and the
    // verdict makes the model store it.
    void acceptedExpressionIsStored()
    {
        m_model->setUserDefinedFunctionExpression(QStringLiteral("Urms1*Irms1"), 5);

        // Storing waits for the verdict, so the value is polled instead of being read right after
        // the call.
        QTRY_COMPARE_WITH_TIMEOUT(m_settings->value(key(SettingsKeys::GuiUserDefFunctionExpressionFormat, 5)),
                                  QVariant(QStringLiteral("Urms1*Irms1")), SessionFixture::WaitMs);
        QCOMPARE(sent(), QList<QByteArray>{"USER:FUNCtion:EXPRession FUNC5,Urms1*Irms1\n"});
        QCOMPARE(m_host.messages, QStringList());
    }

    // The codes -1, -2 and -3 have their own texts; another code, here 7, falls back to the
    // general one. Texts are compared exactly, including the two spaces in the first.
    void refusedExpressionBringsBackTheStoredOne_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("index error") << -1
                                     << "Error|User-defined computing function setup. Expression index  error.";
        QTest::newRow("invalid") << -2 << "Error|The expression is invalid";
        QTest::newRow("conversion failed") << -3 << "Error|Failed to convert expression!";
        QTest::newRow("other code") << 7 << "Error|The expression is error";
    }
    // After a refusal the stored expression returns to the edit field and is sent again, so that
    // page, store and instrument agree.
    void refusedExpressionBringsBackTheStoredOne()
    {
        QFETCH(int, result);
        QFETCH(QString, message);
        setting(key(SettingsKeys::GuiUserDefFunctionExpressionFormat, 5), QStringLiteral("P1+P2"));
        // The stored expression that goes out again is taken.
        m_fixture.sessionInstrument->setUserExpressionVerdict(result, true);
        // Created before the call so that it counts both verdicts, the refusal and the answer to
        // the expression sent again.
        QSignalSpy verdicts(m_fixture.session.get(), &T830Object::sigExpressResult);

        m_model->setUserDefinedFunctionExpression(QStringLiteral("P1+"), 5);

        QTRY_COMPARE_WITH_TIMEOUT(m_host.messages, QStringList{message}, SessionFixture::WaitMs);
        // Read without a retry: the field must already hold the old text once the message is seen.
        QCOMPARE(edit("functionExpression_%1", 5)->text(), QStringLiteral("P1+P2"));
        QCOMPARE(m_settings->value(key(SettingsKeys::GuiUserDefFunctionExpressionFormat, 5)).toString(),
                 QStringLiteral("P1+P2"));
        // The refused text comes first and the stored one second. The second command follows only
        // after the verdict, hence the polling.
        QTRY_COMPARE_WITH_TIMEOUT(sent(),
                                  (QList<QByteArray>{"USER:FUNCtion:EXPRession FUNC5,P1+\n",
                                                     "USER:FUNCtion:EXPRession FUNC5,P1+P2\n"}),
                                  SessionFixture::WaitMs);
        // The verdict on the expression sent again arrives here, not in the next test.
        QTRY_COMPARE_WITH_TIMEOUT(verdicts.count(), 2, SessionFixture::WaitMs);
    }

    // Verdict indexes count from 0, so 4 means F5, while 20 and -1 lie just outside the twenty
    // functions. A refusal while a message box is open must not add a second message.
    void verdictsThatChangeNothing_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("boxShown");
        QTest::newRow("refusal while the box shows") << 4 << -2 << true;
        QTest::newRow("function index 20") << 20 << 1 << false;
        QTest::newRow("negative function index") << -1 << -2 << false;
        QTest::newRow("accepted text holding a line feed") << 4 << 1 << false;
    }
    // The verdicts are sent by the instrument without a preceding command, so a line found by
    // sent() could only be an unwanted reaction of the model.
    void verdictsThatChangeNothing()
    {
        QFETCH(int, index);
        QFETCH(int, result);
        QFETCH(bool, boxShown);
        m_host.messageShown = boxShown;
        // Key 5 belongs to verdict index 4, as keys count functions from 1. A wrongly accepted
        // verdict for that index would overwrite P1.
        const QString expressionKey = key(SettingsKeys::GuiUserDefFunctionExpressionFormat, 5);
        setting(expressionKey, QStringLiteral("P1"));
        QSignalSpy verdicts(m_fixture.session.get(), &T830Object::sigExpressResult);

        // Wrapping the literal in QByteArray compares the characters; two plain char pointers
        // would compare addresses.
        const QByteArray text = QTest::currentDataTag() == QByteArray("accepted text holding a line feed")
            ? QByteArray("P2\nZERO")
            : QByteArray("P3");
        m_fixture.instrument->sendPacket(SimulatorPackets::packet(
            PacketFormat::StatusPacket, 28, 2800, SessionInstrument::userExpressionVerdict(index, result, text)));

        // Proves that the verdict arrived. Without it the checks below would also pass if the
        // packet had been lost.
        QVERIFY(verdicts.wait(SessionFixture::WaitMs));
        QCOMPARE(m_settings->value(expressionKey).toString(), QStringLiteral("P1"));
        QCOMPARE(m_host.messages, QStringList());
        QCOMPARE(sent(), QList<QByteArray>());
    }

    void verdictTextEndsWithItsField()
    {
        QSignalSpy verdicts(m_fixture.session.get(), &T830Object::sigExpressResult);
        // 64 characters and no zero byte: the text is the field, nothing past it.
        const QByteArray full(ExpressionTextSize, 'U');
        // Index 2 ends up under the key of function 3. No expression was sent before, so the
        // stored text can only come from the verdict itself.
        m_fixture.instrument->sendPacket(SimulatorPackets::packet(
            PacketFormat::StatusPacket, 28, 2800, SessionInstrument::userExpressionVerdict(2, 1, full)));

        QVERIFY(verdicts.wait(SessionFixture::WaitMs));
        QCOMPARE(m_settings->value(key(SettingsKeys::GuiUserDefFunctionExpressionFormat, 3)).toString(),
                 QString::fromLatin1(full));
    }

    // An empty name is refused without a message, unless another function has an empty name too;
    // then it counts as a duplicate and is reported. Line breaks, tabs and semicolons are refused
    // because the name goes into a command line.
    void nameRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("otherNameEmpty");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("new name") << "Pin" << false << "" << true;
        QTest::newRow("name of F7") << "Eta" << false << NameRefused << false;
        QTest::newRow("empty") << "" << false << "" << false;
        QTest::newRow("empty like another") << "" << true << NameRefused << false;
        QTest::newRow("line feed") << "P\nZERO" << false << NameRefused << false;
        QTest::newRow("carriage return") << "P\r" << false << NameRefused << false;
        QTest::newRow("tab") << "P\t1" << false << NameRefused << false;
        QTest::newRow("command separator") << "P;ZERO" << false << NameRefused << false;
        // Commands are sent as Latin-1, which has no form for these characters.
        QTest::newRow("beyond Latin-1") << QStringLiteral("功率") << false << NameRefused << false;
    }
    // A refused name must leave the store at F3, put F3 back into the field, emit no signal and
    // send nothing. An accepted one changes all of these together.
    void nameRules()
    {
        QFETCH(QString, name);
        QFETCH(bool, otherNameEmpty);
        QFETCH(QString, message);
        QFETCH(bool, accepted);
        // Gives the functions distinct names, so that a clash can only come from the row under
        // test. Leaving out F11 creates the second empty name.
        for (int function = 1; function <= GcfgDataMeasure::UserFunctionCount; ++function) {
            if (!otherNameEmpty || function != 11)
                setting(key(SettingsKeys::GuiUserDefFNameFormat, function), QStringLiteral("F%1").arg(function));
        }
        // Must follow the loop, which has just stored F7 under this key.
        setting(key(SettingsKeys::GuiUserDefFNameFormat, 7), QStringLiteral("Eta"));
        // Imitates typing: the field already shows the new name, so finding F3 there later proves
        // that the model restored it.
        edit("functionName_%1", 3)->setText(name);
        QSignalSpy renamed(m_model.get(), &GcfgDataMeasure::updateFxname);

        m_model->setUserDefinedFunctionName(name, 3);

        const QString stored = m_settings->value(key(SettingsKeys::GuiUserDefFNameFormat, 3)).toString();
        QCOMPARE(stored, accepted ? name : QStringLiteral("F3"));
        QCOMPARE(edit("functionName_%1", 3)->text(), accepted ? name : QStringLiteral("F3"));
        QCOMPARE(m_host.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(renamed.size(), accepted ? 1 : 0);
        if (accepted) {
            QCOMPARE(renamed.first(), (QVariantList{3, name}));
            // The calculator counts from 0, so function 3 is entry 2.
            QCOMPARE(GsysUserDefineCalculate::instance()->getCalculateName(2), name);
        }
        // Names are sent without quotes, unlike units.
        QCOMPARE(sent(), accepted ? QList<QByteArray>{"USER:FUNCtion:NAME FUNC3," + name.toLatin1() + "\n"}
                                  : QList<QByteArray>());
    }

    // An empty command marks a text that must be refused. The digit rows sit on both sides of the
    // limit: 24 digits in a row pass, 25 do not.
    void expressionAndUnitRules_data()
    {
        QTest::addColumn<bool>("unit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("command");
        const QString digits24(24, QLatin1Char('9'));
        const QString digits25(25, QLatin1Char('9'));
        QTest::newRow("24 digits") << false << "P1*" + digits24
                                   << QByteArray("USER:FUNCtion:EXPRession FUNC2,P1*" + digits24.toLatin1() + "\n");
        QTest::newRow("25 digits") << false << "P1*" + digits25 << QByteArray();
        QTest::newRow("expression with line feed") << false << "P1\nZERO" << QByteArray();
        QTest::newRow("expression with separator") << false << "P1;ZERO" << QByteArray();
        // 0x7f is the control character above the printable ASCII range, so a check for codes
        // below 0x20 alone would let it through.
        QTest::newRow("expression with control character") << false << "P1\x7f" << QByteArray();
        QTest::newRow("expression beyond Latin-1") << false << QStringLiteral("P1√2") << QByteArray();
        QTest::newRow("unit") << true << "kW" << QByteArray("USER:FUNCtion:UNIT FUNC2,\"kW\"\n");
        // Units are sent in double quotes, so a quote inside would end the argument early.
        QTest::newRow("unit with quote") << true << "k\"W" << QByteArray();
        QTest::newRow("unit with separator") << true << "k;W" << QByteArray();
        QTest::newRow("unit with carriage return") << true << "kW\r" << QByteArray();
        // The middle dot exists in Latin-1 but the omega does not, so one such character is enough
        // for a refusal.
        QTest::newRow("unit beyond Latin-1") << true << QStringLiteral("Ω·m") << QByteArray();
    }
    // Both kinds share the rules for characters but differ in reaction: a refused expression shows
    // a message and restores the field, a refused unit silently keeps the old value.
    void expressionAndUnitRules()
    {
        QFETCH(bool, unit);
        QFETCH(QString, text);
        QFETCH(QByteArray, command);
        const QLatin1String format =
            unit ? SettingsKeys::GuiUserDefFunctionUnitFormat : SettingsKeys::GuiUserDefFunctionExpressionFormat;
        setting(key(format, 2), QStringLiteral("P2"));
        edit("functionExpression_%1", 2)->setText(text);

        if (unit)
            m_model->setUserDefinedFunctionUnit(text, 2);
        else
            m_model->setUserDefinedFunctionExpression(text, 2);

        QCOMPARE(sent(), command.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{command});
        const bool refusedExpression = !unit && command.isEmpty();
        QCOMPARE(m_host.messages, refusedExpression ? QStringList{ExpressionRefused} : QStringList());
        if (refusedExpression)
            QCOMPARE(edit("functionExpression_%1", 2)->text(), QStringLiteral("P2"));
        // Only units are checked in the store here; an accepted expression is stored later, when
        // its verdict arrives.
        if (unit)
            QCOMPARE(m_settings->value(key(format, 2)).toString(), command.isEmpty() ? QStringLiteral("P2") : text);
    }

    // Rows and columns count from 1. There are two sums of six members with five signs between
    // them, and twenty functions; rows just beyond these ranges expect no command. The sum sign is
    // dropped on the wire, so WP∑B is sent as WPB.
    void sumAndSwitchCommands_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QString>("storedKey");
        QTest::newRow("member WP∑B") << "member" << 2 << 3 << QVariant(QStringLiteral("WP∑B"))
                                     << QByteArray(":MEASure:WIRIng:UDEF Udef2, Item3, WPB\n")
                                     << QString(SettingsKeys::GuiUserDefSumMemberFormat).arg(2).arg(3);
        QTest::newRow("member WP2") << "member" << 1 << 2 << QVariant("WP2")
                                    << QByteArray(":MEASure:WIRIng:UDEF Udef1, Item2, WP2\n")
                                    << QString(SettingsKeys::GuiUserDefSumMemberFormat).arg(1).arg(2);
        QTest::newRow("unknown member item") << "member" << 1 << 2 << QVariant("WP9") << QByteArray() << QString();
        QTest::newRow("member 7") << "member" << 1 << 7 << QVariant("WP2") << QByteArray() << QString();
        QTest::newRow("sum 3") << "member" << 3 << 1 << QVariant("WP2") << QByteArray() << QString();
        // Sign keys run on across both sums, five for each: (2 - 1) * 5 + (2 - 1) = 6 here, and 0
        // * 5 + (5 - 1) = 4 for the sign at 5 of sum 1.
        QTest::newRow("subtract at 2 of sum 2") << "sign" << 2 << 2 << QVariant(0)
                                                << QByteArray(":MEASure:WIRIng:ADDMin Udef2, Item2, Min\n")
                                                << QString(SettingsKeys::GuiUserDefSumOperatorFormat).arg(6);
        QTest::newRow("add at 5 of sum 1") << "sign" << 1 << 5 << QVariant(1)
                                           << QByteArray(":MEASure:WIRIng:ADDMin Udef1, Item5, Add\n")
                                           << QString(SettingsKeys::GuiUserDefSumOperatorFormat).arg(4);
        QTest::newRow("sign 6") << "sign" << 1 << 6 << QVariant(1) << QByteArray() << QString();
        QTest::newRow("switch F20 on") << "switch" << 20 << 0 << QVariant(true)
                                       << QByteArray("USER:FUNCtion:SWITch FUNC20,1\n")
                                       << key(SettingsKeys::GuiUserDefFunctionIsOnFormat, 20);
        QTest::newRow("switch F21") << "switch" << 21 << 0 << QVariant(true) << QByteArray() << QString();
        QTest::newRow("name of F0") << "name" << 0 << 0 << QVariant("X") << QByteArray() << QString();
    }
    // The slot text selects the model method; for switches and names the row is the function
    // number and the column is not used.
    void sumAndSwitchCommands()
    {
        QFETCH(QString, slot);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, command);
        QFETCH(QString, storedKey);
        GsysUserDefineCalculate *calculator = GsysUserDefineCalculate::instance();
        // The calculator keeps its values between rows. Starting from no member and an adding sign
        // ensures that the terms checked below come from this call.
        calculator->setUdef(0, 1, NumeratorNone);
        calculator->setUdef(1, 2, NumeratorNone);
        calculator->setUdefSign(1, 2, true);

        if (slot == "member")
            m_model->setUdfParm(row, col, value);
        else if (slot == "sign")
            m_model->setUdfAddSubSymbo(row, col, value);
        else if (slot == "switch")
            m_model->setUserDefinedFunctionSwitch(value, row);
        else
            m_model->setUserDefinedFunctionName(value, row);

        QCOMPARE(sent(), command.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{command});
        if (!storedKey.isEmpty())
            QCOMPARE(m_settings->value(storedKey), value);
        // The calculator counts from 0, so Udef2, Item3 is term (1, 2). Index 20 is WP∑B and index
        // 4 is WP2, the same numbering as in itemIndexes_data().
        if (QTest::currentDataTag() == QByteArray("member WP∑B"))
            QCOMPARE(calculator->udefTerm(1, 2), 20);
        if (QTest::currentDataTag() == QByteArray("member WP2"))
            QCOMPARE(calculator->udefTerm(0, 1), 4);
        // The sign at position 2 stands before the third member, which is why term index 2 changes
        // to subtracting.
        if (QTest::currentDataTag() == QByteArray("subtract at 2 of sum 2"))
            QVERIFY(!calculator->udefTermAdds(1, 2));
    }

    // Elements and groups are bit masks: 0x12 has bits 1 and 4 set, which means elements 2 and 5,
    // and 0b110 means groups B and C. The motor mode adds Pm2 only if a motor board is fitted.
    void choiceListsFollowTheHardware_data()
    {
        QTest::addColumn<quint32>("elements");
        QTest::addColumn<int>("groups");
        QTest::addColumn<bool>("motor");
        QTest::addColumn<int>("motorMode");
        QTest::addColumn<QStringList>("members");
        QTest::newRow("four elements, group A, no motor")
            << 0x0Fu << 0b001 << false << 0
            << QStringList{"P1", "WP1", "P2", "WP2", "P3", "WP3", "P4", "WP4", "P∑A", "WP∑A"};
        QTest::newRow("elements 2 and 5, groups B and C")
            << 0x12u << 0b110 << false << 0 << QStringList{"P2", "WP2", "P5", "WP5", "P∑B", "WP∑B", "P∑C", "WP∑C"};
        QTest::newRow("one motor") << 0x01u << 0 << true << 0 << QStringList{"P1", "WP1", "Pm1"};
        QTest::newRow("two motors") << 0x01u << 0 << true << 1 << QStringList{"P1", "WP1", "Pm1", "Pm2"};
        QTest::newRow("second motor without board") << 0x01u << 0 << false << 1 << QStringList{"P1", "WP1"};
    }
    void choiceListsFollowTheHardware()
    {
        QFETCH(quint32, elements);
        QFETCH(int, groups);
        QFETCH(bool, motor);
        QFETCH(int, motorMode);
        QFETCH(QStringList, members);
        DataBuilders::ConfigTableBuilder builder = boardsOf(elements);
        if (motor)
            builder.motorBoard();
        HubFixture::sendConfig(builder);
        m_motor->setMotorMode(motorMode);
        // The spies start after the hardware and motor mode are set, so they count only what
        // updateEfficiencyChoices() emits.
        QSignalSpy numerators(m_model.get(), &GcfgDataMeasure::efficiencyFormulaNumeratorComboboxList);
        QSignalSpy denominators(m_model.get(), &GcfgDataMeasure::efficiencyFormulaDemominatorComboboxList);
        QSignalSpy sumLists(m_model.get(), &GcfgDataMeasure::updateUserDefineFormulaComboboxList);

        m_model->updateEfficiencyChoices(groups);
        // Put back before the first comparison, because a failing QCOMPARE leaves the function at
        // once and init() does not reset the motor mode.
        m_motor->setMotorMode(GcfgDataMotor::SingleMotor);

        const QStringList sums{"Udef1", "Udef2"};
        QCOMPARE(numerators.size(), 1);
        // Numerators begin with None and denominators with 1, so a formula without a chosen
        // denominator divides by one.
        QCOMPARE(numerators.first().first().toStringList(), QStringList{"None"} + members + sums);
        QCOMPARE(denominators.first().first().toStringList(), QStringList{"1"} + members + sums);
        // One list is emitted for each member of each sum, ending with member 6 of sum 2. These
        // lists leave out Udef1 and Udef2, so a sum cannot contain a sum.
        QCOMPARE(sumLists.size(), GcfgDataMeasure::UserSumCount * GcfgDataMeasure::UserSumMemberCount);
        QCOMPARE(sumLists.last(), (QVariantList{2, 6, QStringList{"None"} + members}));
    }

    // With elements 1 to 4, no group and no motor, the stored P5, WP∑B, P∑C and Pm1 are no longer
    // offered. They must be replaced by None or 1 in the store and on the instrument.
    void itemsNoLongerOfferedAreRepaired()
    {
        HubFixture::sendConfig(boardsOf(0x0F));
        // The other formulas get valid items, so that they need no repair and add no commands.
        for (int formula : {1, 3, 4, 5}) {
            setting(QString(SettingsKeys::GuiUserDefEfficiencyNumeratorFormat).arg(formula), "P1");
            setting(QString(SettingsKeys::GuiUserDefEfficiencyDenominatorFormat).arg(formula), "1");
        }
        setting(QString(SettingsKeys::GuiUserDefEfficiencyNumeratorFormat).arg(0), "P5");
        setting(QString(SettingsKeys::GuiUserDefEfficiencyDenominatorFormat).arg(0), "P1");
        setting(QString(SettingsKeys::GuiUserDefEfficiencyNumeratorFormat).arg(2), "WP∑B");
        setting(QString(SettingsKeys::GuiUserDefEfficiencyDenominatorFormat).arg(2), "P∑C");
        setting(QString(SettingsKeys::GuiUserDefSumMemberFormat).arg(1).arg(3), "Pm1");
        QSignalSpy numeratorIndex(m_model.get(), &GcfgDataMeasure::updateNumeratorCompIndex);

        m_model->updateEfficiencyChoices(0);

        // Keys count formulas from 0 and commands from 1, so key 2 is Eta3. It is sent twice
        // because each repair sends the whole formula: first the numerator becomes None with the
        // old PC still in place, then the denominator becomes 1.
        QCOMPARE(sent(), (QList<QByteArray>{":MEASure:WIRIng:UDEF Udef1, Item3, None\n",
                                            ":MEASure:WIRIng:EFFIcient Eta1, None, P1\n",
                                            ":MEASure:WIRIng:EFFIcient Eta3, None, PC\n",
                                            ":MEASure:WIRIng:EFFIcient Eta3, None, 1\n"}));
        QCOMPARE(m_settings->value(QString(SettingsKeys::GuiUserDefSumMemberFormat).arg(1).arg(3)).toString(),
                 QStringLiteral("None"));
        QCOMPARE(m_settings->value(QString(SettingsKeys::GuiUserDefEfficiencyDenominatorFormat).arg(2)).toString(),
                 QStringLiteral("1"));
        // The first report is for Eta1, whose selection moves to index 0, None.
        QCOMPARE(numeratorIndex.first(), (QVariantList{1, 0}));
        // The valid half of Eta1 survives: index 1 is P1.
        QCOMPARE(GsysUserDefineCalculate::instance()->getEfficiencyDeno(0), 1);
    }

    // Pn has index 2n - 1 and WPn has 2n, so WP8 is 16. The groups follow as pairs from 17 to 22.
    // Pm2 has 26 although the lists show it right after Pm1, so a position in a list must not be
    // used as an index.
    void itemIndexes_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("index");
        QTest::newRow("None") << "None" << 0;
        QTest::newRow("one") << "1" << 0;
        QTest::newRow("P1") << "P1" << 1;
        QTest::newRow("WP8") << "WP8" << 16;
        QTest::newRow("P∑A") << "P∑A" << 17;
        QTest::newRow("WP∑C") << "WP∑C" << 22;
        QTest::newRow("Pm1") << "Pm1" << 23;
        QTest::newRow("Udef1") << "Udef1" << 24;
        QTest::newRow("Pm2") << "Pm2" << 26;
        // The wire form PA is not a list item. Unknown items share index 0 with None and 1, so 0
        // alone does not tell them apart.
        QTest::newRow("unknown") << "PA" << 0;
    }
    void itemIndexes()
    {
        QFETCH(QString, item);
        QFETCH(int, index);
        QCOMPARE(GcfgDataMeasure::efficiencyItemIndex(item), index);
        // The list holds the numerator first and the denominator second. The number 4 is a formula
        // counted from 0 here, unlike the channel in efficiencyPicks().
        m_model->onEfficiencyFomulaComboBoxIndexChanged(QStringList{"1", item}, 4);
        QCOMPARE(GsysUserDefineCalculate::instance()->getEfficiencyDeno(4), index);
    }

    // Initialising from an empty store writes the defaults and resets the calculator, but must not
    // send anything to the instrument.
    void emptyStoreGetsDefaultsWithoutCommands()
    {
        GsysUserDefineCalculate *calculator = GsysUserDefineCalculate::instance();
        // Both values differ from the defaults, so the checks below show that they were really
        // reset.
        calculator->setUdefSign(1, 5, false);
        calculator->setEfficiencyNumer(5, NumeratorPm1);

        m_model->onInitEfficiencyFomula();

        for (int formula = 0; formula < GsysUserDefineCalculate::EfficiencyCount; ++formula) {
            QCOMPARE(m_settings->value(QString(SettingsKeys::GuiUserDefEfficiencyNumeratorFormat).arg(formula)),
                     QVariant("None"));
            QCOMPARE(m_settings->value(QString(SettingsKeys::GuiUserDefEfficiencyDenominatorFormat).arg(formula)),
                     QVariant("1"));
        }
        QVERIFY(calculator->udefTermAdds(1, 5));
        QCOMPARE(calculator->getEfficiencyNumer(5), 0);
        QCOMPARE(sent(), QList<QByteArray>());
    }

    // Channels alternate between numerator and denominator: 5 and 6 both give (channel - 1) / 2 =
    // 2, which is Eta3. Channels 0 and 13 are outside the range, and two known items are required.
    void efficiencyPicks_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("Eta3 numerator") << 5 << QStringList{"WP∑B", "P∑C"}
                                        << QByteArray(":MEASure:WIRIng:EFFIcient Eta3, WPB, PC\n");
        QTest::newRow("Eta3 denominator") << 6 << QStringList{"WP∑B", "1"}
                                          << QByteArray(":MEASure:WIRIng:EFFIcient Eta3, WPB, 1\n");
        QTest::newRow("channel 13") << 13 << QStringList{"P1", "P2"} << QByteArray();
        QTest::newRow("channel 0") << 0 << QStringList{"P1", "P2"} << QByteArray();
        QTest::newRow("one entry") << 5 << QStringList{"P1"} << QByteArray();
        QTest::newRow("unknown item") << 5 << QStringList{"P1\nZERO", "P2"} << QByteArray();
    }
    void efficiencyPicks()
    {
        QFETCH(int, channel);
        QFETCH(QStringList, items);
        QFETCH(QByteArray, command);

        m_model->onEfficiencyFomulaComboBoxDataChanged(items, channel);

        QCOMPARE(sent(), command.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{command});
        const QVariant numerator = m_settings->value(QString(SettingsKeys::GuiUserDefEfficiencyNumeratorFormat).arg(2));
        // The store was cleared by init(), so a refused pick must leave the key without a value.
        // An accepted one stores both items, whichever of the two boxes changed.
        QCOMPARE(numerator, command.isEmpty() ? QVariant() : QVariant(items.first()));
        if (!command.isEmpty())
            QCOMPARE(m_settings->value(QString(SettingsKeys::GuiUserDefEfficiencyDenominatorFormat).arg(2)),
                     QVariant(items.last()));
    }

    // Mode 0 is sent as OFF, 1 as U_I and 2 as I_U, while 3 is stored without a command. An
    // unchanged value is not sent again, and while IEC or flicker is shown the change is neither
    // sent nor stored.
    void wiringCompensation_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("element");
        QTest::addColumn<bool>("iecOrFlicker");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<int>("storedAfter");
        QTest::newRow("U_I") << 0 << 1 << 3 << false << QByteArray(":MEASure:WIRIng:SIGMa ELEM3, U_I\n") << 1;
        QTest::newRow("I_U") << 0 << 2 << 8 << false << QByteArray(":MEASure:WIRIng:SIGMa ELEM8, I_U\n") << 2;
        QTest::newRow("OFF") << 2 << 0 << 1 << false << QByteArray(":MEASure:WIRIng:SIGMa ELEM1, OFF\n") << 0;
        QTest::newRow("repeated value") << 1 << 1 << 3 << false << QByteArray() << 1;
        QTest::newRow("IEC or flicker shown") << 0 << 1 << 3 << true << QByteArray() << 0;
        QTest::newRow("mode 3 stored, not sent") << 0 << 3 << 3 << false << QByteArray() << 3;
        QTest::newRow("element 9") << 0 << 1 << 9 << false << QByteArray() << 0;
    }
    void wiringCompensation()
    {
        QFETCH(int, stored);
        QFETCH(int, mode);
        QFETCH(int, element);
        QFETCH(bool, iecOrFlicker);
        QFETCH(QByteArray, command);
        QFETCH(int, storedAfter);
        // Elements count from 1 in the call and in the command, but from 0 in the key; element 3
        // is stored under 2.
        const QString compensationKey = key(SettingsKeys::ElementPowerChannelCompModeFormat, element - 1);
        setting(compensationKey, stored);
        m_host.iecOrFlicker = iecOrFlicker;

        m_model->onConnectCompensationComboBoxDataChanged(mode, element);

        QCOMPARE(sent(), command.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{command});
        QCOMPARE(m_settings->value(compensationKey).toInt(), storedAfter);
    }

    // The switches take bool or int alike, are sent as 1 or 0, and are stored as bool: the 1
    // passed for group B comes back as true.
    void efficiencyAndTwoWattmeterSwitches()
    {
        m_model->onEtaCompensationChanged(true, 0);
        m_model->onTwoWtBCompensationChanged(1, 0);
        m_model->onTwoWtCCompensationChanged(false, 0);

        QCOMPARE(sent(), (QList<QByteArray>{":MEASure:WIRIng:ETA 1\n", ":WIRIng:TOWWT WirB,1\n",
                                            ":WIRIng:TOWWT WirC,0\n"}));
        QCOMPARE(m_settings->value(QString(SettingsKeys::ElementPowerEfficiCompModeFormat).arg(QString())),
                 QVariant(true));
        // The key is written out in full, so a change to the key format is noticed here.
        QCOMPARE(m_settings->value(QStringLiteral("Element/POWER/TwoWattmeterB")), QVariant(true));
    }

    // A short update rate or the IEC or flicker page unchecks and disables switch A but keeps its
    // stored value. A running integration only locks it: it stays checked even at 10 ms. B and C
    // have no group here, so their stored values are cleared in each row.
    void twoWattmeterSwitchesFollowTheWiring_data()
    {
        QTest::addColumn<int>("updateRate");
        QTest::addColumn<bool>("iecOrFlicker");
        QTest::addColumn<bool>("integrating");
        QTest::addColumn<QList<bool>>("checked");
        QTest::addColumn<QList<bool>>("enabled");
        QTest::addColumn<QList<bool>>("storedAfter");
        QTest::newRow("500 ms") << 500 << false << false << QList<bool>{true, false, false}
                                << QList<bool>{true, false, false} << QList<bool>{true, false, false};
        QTest::newRow("10 ms") << 10 << false << false << QList<bool>{false, false, false}
                               << QList<bool>{false, false, false} << QList<bool>{true, false, false};
        QTest::newRow("IEC or flicker shown") << 500 << true << false << QList<bool>{false, false, false}
                                              << QList<bool>{false, false, false} << QList<bool>{true, false, false};
        QTest::newRow("integration running") << 10 << false << true << QList<bool>{true, false, false}
                                             << QList<bool>{false, false, false} << QList<bool>{true, false, false};
    }
    void twoWattmeterSwitchesFollowTheWiring()
    {
        QFETCH(int, updateRate);
        QFETCH(bool, iecOrFlicker);
        QFETCH(bool, integrating);
        QFETCH(QList<bool>, checked);
        QFETCH(QList<bool>, enabled);
        QFETCH(QList<bool>, storedAfter);
        // One 3V3A group at element 1 on eight elements; B and C were on before.
        setting(key(SettingsKeys::ElementWiringTypeFormat, 0), int(Wiring3P3W3V3A));
        setting(key(SettingsKeys::ElementWiringIdFormat, 0), 1);
        setting(QString::fromLatin1(GcfgDataMeasure::UpdateRateKey), updateRate);
        for (const char *group : {"A", "B", "C"}) {
            // The store says on while the boxes say off, so a box checked afterwards was set by
            // the model.
            setting(QString(SettingsKeys::ElementPowerTwoWattmeterFormat).arg(QLatin1String(group)), true);
            twoWattmeterSwitch(group)->setChecked(false);
        }
        m_host.iecOrFlicker = iecOrFlicker;
        m_integ->setIntegrating(integrating);
        // The two signals must each be emitted once, as a pair around the update of the boxes, so
        // that listeners can detach while the model changes them.
        QSignalSpy before(m_model.get(), &GcfgDataMeasure::disconnectTwoWtCompensationSwitch);
        QSignalSpy after(m_model.get(), &GcfgDataMeasure::connectTwoWtCompensationSwitch);

        m_model->onTwoWtStateChange();

        QCOMPARE(before.size(), 1);
        QCOMPARE(after.size(), 1);
        const char *groups[] = {"A", "B", "C"};
        for (int group = 0; group < 3; ++group) {
            QCOMPARE(twoWattmeterSwitch(groups[group])->isChecked(), checked[group]);
            QCOMPARE(twoWattmeterSwitch(groups[group])->isEnabled(), enabled[group]);
            QCOMPARE(m_settings->value(QString(SettingsKeys::ElementPowerTwoWattmeterFormat)
                                           .arg(QLatin1String(groups[group])))
                         .toBool(),
                     storedAfter[group]);
        }
        // The group covers elements 1 to 3, which are the lowest three bits of the mask.
        QCOMPARE(GPowerAnalyzer::instance()->elementMarkMask() & 0x7u, 0x7u);
        // Adjusting the boxes must not look like a user's click and send switch commands.
        QCOMPARE(sent(), QList<QByteArray>());
    }
};

// Supplies main() with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestUserFunctions)
#include "tst_userfunctions.moc"
