/*
 * Checks the texts a UserDefEvent builds for one item compared with up to two limits and for a
 * logical combination of up to three named events. Most tests take a fresh event bound to the
 * shared analyzer, call setters and compare the text the last setter returns, which checks stored
 * state and result together. The analyzer outlives these events, so its slot configuration and its
 * own events' names carry over between tests until set again. Signal spies separate the calls that
 * announce an expression from those that must stay silent.
 */
#include "TestSupport.h"
#include "UserDefEvent.h"

#include <QSignalSpy>
#include <QtTest>

// Events are tested as the analyzer owns them, so that item names and the
// eighth slot come from the analyzer's own configuration.
class TestUserDefEvent : public QObject
{
    Q_OBJECT

private:
    // Declared before m_event so that it is destroyed after it, since members go in reverse order.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<UserDefEvent> m_event;

    // Bit 7 of the element mask is the eighth slot: 0xFF fills it with a power card, while 0x7F
    // leaves it empty and the motor word puts a motor there.
    void configureEighthSlot(bool powerCard)
    {
        CONFIG_TABLE_TYPE table = {};
        table.header.elementMask = powerCard ? 0xFF : 0x7F;
        table.header.motorWord = powerCard ? 0 : GlobalData::MotorInSlot8Bit;
        GPowerAnalyzer::instance()->applyConfig(&table);
    }

    // Each call deletes the event of the call before, so an earlier pointer dangles afterwards.
    UserDefEvent *freshEvent()
    {
        m_event.reset(new UserDefEvent);
        m_event->setContext(GPowerAnalyzer::instance());
        return m_event.get();
    }

    // The event belongs to the analyzer, not to the test, and keeps the name after the test ends.
    UserDefEvent *namedOperand(int index, const QString &name)
    {
        UserDefEvent *event = GPowerAnalyzer::instance()->userEvent(index);
        event->setName(name);
        return event;
    }

private slots:
    void initTestCase() { m_env.reset(new TestEnvironment); }

    void freshEventHasNoExpressionAndAnnouncesIt()
    {
        UserDefEvent *event = freshEvent();
        QSignalSpy changed(event, &UserDefEvent::sigUserEventExpChanged);
        // The spy is attached after the event is set up, so the one signal counted below comes
        // from this read.
        QCOMPARE(event->expressionText(), QStringLiteral("No Expression"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("No Expression"));
        QCOMPARE(event->trueText(), QStringLiteral("True"));
        QCOMPARE(event->falseText(), QStringLiteral("False"));
        QCOMPARE(event->item(), 1);
        QCOMPARE(event->element(), -1);
    }

    void comparisonTexts_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("compare1");
        QTest::addColumn<double>("limit1");
        QTest::addColumn<int>("compare2");
        QTest::addColumn<double>("limit2");
        QTest::addColumn<bool>("eighthIsPowerCard");
        QTest::addColumn<QString>("expected");
        // Compare codes 1 to 5 print as <, <=, >=, > and !=, and 0 leaves that side out. Elements
        // count from zero, so 0 prints as E1.
        QTest::newRow("both limits") << 1 << 0 << 4 << 100.0 << 1 << 250.0 << true << "Urms(E1)>100 AND Urms(E1)<250";
        QTest::newRow("second only") << 2 << 2 << 0 << 0.0 << 5 << 3.5 << true << "Irms(E3)!=3.5";
        // Limits keep four significant digits: 1234.56 becomes 1235, and the next row's
        // 0.0000123456 becomes 1.235e-05.
        QTest::newRow("four digits") << 11 << 1 << 3 << 1234.56 << 0 << 0.0 << true << "P(E2)>=1235";
        QTest::newRow("small limit") << 11 << 1 << 2 << 0.0000123456 << 0 << 0.0 << true << "P(E2)<=1.235e-05";
        QTest::newRow("eighth power card") << 15 << 7 << 1 << -30.0 << 0 << 0.0 << true << "φ(E8)<-30";
        QTest::newRow("eighth motor card") << 82 << 7 << 4 << 1500.0 << 0 << 0.0 << false << "Speed1(Motor)>1500";
        // Elements 8 to 10 are the wiring groups ΣA to ΣC. Element 11 still yields a text, with
        // "none" as its place, whereas -1 yields no expression at all.
        QTest::newRow("wiring group") << 66 << 8 << 4 << 1.0 << 0 << 0.0 << true << "ΔUΣ(ΣA)>1";
        QTest::newRow("last group") << 77 << 10 << 1 << 2.0 << 0 << 0.0 << true << "PosU(ΣC)<2";
        QTest::newRow("element past groups") << 1 << 11 << 4 << 1.0 << 0 << 0.0 << true << "Urms(none)>1";
        QTest::newRow("no compare") << 1 << 0 << 0 << 1.0 << 0 << 2.0 << true << "No Expression";
        QTest::newRow("item none") << 0 << 0 << 4 << 1.0 << 0 << 0.0 << true << "No Expression";
        QTest::newRow("no element") << 1 << -1 << 4 << 1.0 << 0 << 0.0 << true << "No Expression";
    }
    void comparisonTexts()
    {
        QFETCH(int, item);
        QFETCH(int, element);
        QFETCH(int, compare1);
        QFETCH(double, limit1);
        QFETCH(int, compare2);
        QFETCH(double, limit2);
        QFETCH(bool, eighthIsPowerCard);
        QFETCH(QString, expected);
        // Set for every row, because the analyzer would otherwise keep the previous row's card.
        configureEighthSlot(eighthIsPowerCard);
        UserDefEvent *event = freshEvent();
        event->setEnabled(true);
        event->setItem(item);
        event->setElement(element);
        event->setLimit(limit1, 0);
        event->setLimit(limit2, 1);
        event->setCompare(compare1, 0);
        QCOMPARE(event->setCompare(compare2, 1), expected);
        QCOMPARE(event->expression(), expected);
    }

    void disabledOrUnknownModeHasNoExpression()
    {
        UserDefEvent *event = freshEvent();
        event->setItem(1);
        event->setElement(0);
        event->setCompare(4, 0);
        // Item, element and compare code are all set, so the missing setEnabled() is what
        // suppresses the text.
        QCOMPARE(event->expression(), QStringLiteral("No Expression"));
        event->setEnabled(true);
        QCOMPARE(event->setMode(2), QStringLiteral("No Expression"));
    }

    void combinationTexts_data()
    {
        QTest::addColumn<int>("logic1");
        QTest::addColumn<int>("logic2");
        QTest::addColumn<bool>("withB");
        QTest::addColumn<bool>("withC");
        QTest::addColumn<bool>("negate");
        QTest::addColumn<QString>("expected");
        // Codes 0 and 1 join with AND and OR, and 2 ends the chain. Here the first code is 2, so B
        // and C are ignored although both are set.
        QTest::newRow("A alone") << 2 << 0 << true << true << false << "High";
        QTest::newRow("A alone negated") << 2 << 1 << false << false << true << "NOT(High)";
        QTest::newRow("A and B") << 0 << 2 << true << false << false << "High AND Low";
        // The operands are joined from left to right without brackets.
        QTest::newRow("A or B and C") << 1 << 0 << true << true << false << "High OR Low AND Hot";
        QTest::newRow("negated three") << 0 << 1 << true << true << true << "NOT(High AND Low OR Hot)";
        // An operator that calls for an absent operand voids the whole text instead of shortening
        // it to "High".
        QTest::newRow("missing B") << 0 << 2 << false << false << false << "No Expression";
        QTest::newRow("missing C") << 0 << 0 << true << false << false << "No Expression";
        // The unknown code 7 ends the chain just as 2 does.
        QTest::newRow("bad code ends") << 7 << 0 << true << true << false << "High";
    }
    void combinationTexts()
    {
        QFETCH(int, logic1);
        QFETCH(int, logic2);
        QFETCH(bool, withB);
        QFETCH(bool, withC);
        QFETCH(bool, negate);
        QFETCH(QString, expected);
        UserDefEvent *event = freshEvent();
        event->setEnabled(true);
        event->setMode(UserDefEvent::ModeCombine);
        event->setOperand(namedOperand(0, "High"), 0);
        event->setOperand(withB ? namedOperand(1, "Low") : nullptr, 1);
        event->setOperand(withC ? namedOperand(2, "Hot") : nullptr, 2);
        event->setNegate(negate);
        event->setLogicOperator(logic1, 0);
        QCOMPARE(event->setLogicOperator(logic2, 1), expected);
    }

    void combinationWithoutFirstOperandHasNoExpression()
    {
        UserDefEvent *event = freshEvent();
        event->setEnabled(true);
        event->setOperand(namedOperand(1, "Low"), 1);
        QCOMPARE(event->setMode(UserDefEvent::ModeCombine), QStringLiteral("No Expression"));
    }

    void badIndexesChangeNothing()
    {
        UserDefEvent *event = freshEvent();
        event->setEnabled(true);
        event->setItem(1);
        event->setElement(0);
        event->setCompare(4, 0);
        const QString before = event->setLimit(10.0, 0);
        QCOMPARE(before, QStringLiteral("Urms(E1)>10"));
        QSignalSpy changed(event, &UserDefEvent::sigUserEventExpChanged);
        // The expected warning must be registered before the call that prints it. A rejected call
        // returns an empty string, which differs from "No Expression".
        QTest::ignoreMessage(QtWarningMsg, "UserDefEvent::setLimit: limit index 2 out of range");
        QCOMPARE(event->setLimit(20.0, 2), QString());
        QTest::ignoreMessage(QtWarningMsg, "UserDefEvent::setCompare: compare index -1 out of range");
        QCOMPARE(event->setCompare(1, -1), QString());
        QTest::ignoreMessage(QtWarningMsg, "UserDefEvent::setCompare: compare code 6 out of range");
        QCOMPARE(event->setCompare(6, 0), QString());
        QTest::ignoreMessage(QtWarningMsg, "UserDefEvent::setOperand: operand index 3 out of range");
        QCOMPARE(event->setOperand(event, 3), QString());
        QTest::ignoreMessage(QtWarningMsg, "UserDefEvent::setLogicOperator: operator index 2 out of range");
        QCOMPARE(event->setLogicOperator(0, 2), QString());
        // Counted before expressionText() is read, since that read can itself emit the signal.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(event->expressionText(), before);
    }

    void textSettersKeepTheExpression()
    {
        UserDefEvent *event = freshEvent();
        QSignalSpy changed(event, &UserDefEvent::sigUserEventExpChanged);
        // The text setters return the current expression, not the text just stored.
        QCOMPARE(event->setName("Overload"), QStringLiteral("No Expression"));
        QCOMPARE(event->setTrueText("Yes"), QStringLiteral("No Expression"));
        QCOMPARE(event->setFalseText("No"), QStringLiteral("No Expression"));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(event->name(), QStringLiteral("Overload"));
        QCOMPARE(event->trueText(), QStringLiteral("Yes"));
    }
};

// Runs with a QCoreApplication, so no display is needed and no widgets may be created.
QTEST_GUILESS_MAIN(TestUserDefEvent)
#include "tst_userdefevent.moc"
