/*
 * Works the page of twenty user-defined functions as a user would, with keys and clicks, against a
 * simulated instrument in a live session. Most tests compare what happened on several sides: the
 * commands the instrument received, the messages shown, the texts in the fields and the stored
 * settings. One page and one session serve the whole run, and init() puts both back to a known
 * state before each test and data row. Commands are read only after a mark has come through the
 * log, so that a late one is not missed.
 */
#include "Buttons.h"
#include "ConfigModelFixture.h"
#include "GcfgDataMeasure.h"
#include "GcfgStoreSetting.h"
#include "InstrumentCommandLog.h"
#include "MeasurePageSession.h"
#include "Labels.h"
#include "LineEdits.h"
#include "MarkingTranslator.h"
#include "MessageBoxAnswers.h"
#include "ProgramLook.h"
#include "RecordingPaintDevice.h"
#include "SessionFixture.h"
#include "SessionModelLinks.h"
#include "TestSupport.h"
#include "UserDefineFunctionView.h"
#include "UserDefineFunctionWidget.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QtTest>

#include <functional>
#include <memory>

using TypedAction = std::function<void(UserDefineFunctionWidget *page, View *view)>;
// The rows of typedEdits() carry their action as a column, and test data travel in QVariant, which
// needs the type declared to Qt's meta-type system.
Q_DECLARE_METATYPE(TypedAction)

namespace {

const char UserFunctionView[] = "Userdefinefunctionview";
const char NameIllegal[] = "The name setting is illegal!";
constexpr int FunctionCount = 20;
// The height one grid row of the page must have; the layout check multiplies it, so five rows make
// 630 pixels.
constexpr int CellHeight = 126;

// The main window's part: its message box shows what the model refuses.
class MessageBoxHost : public TestHost
{
public:
    // Passes the text on to the program's real message box, so that MessageBoxAnswers can record
    // and close it as it would for a user.
    void showMessage(const QString &title, const QString &text) override
    {
        MessageBoxInfo::instance()->showMessage(title, text, MessageBoxInfo::Information);
    }
    bool isMessageShown() const override { return MessageBoxInfo::instance()->isVisible(); }
};

// Searches all descendants by object name and type. The result is null if either does not match,
// and callers use it unchecked, so a renamed control in the form must be renamed here too.
template <class Control = QWidget>
Control *control(QWidget *page, const QString &name)
{
    return page->findChild<Control *>(name);
}

// Functions are numbered from one, as in the object names: kind "functionName" and function 5 give
// "functionName_5".
StringLineEdit *edit(QWidget *page, const char *kind, int function)
{
    return control<StringLineEdit>(page, QStringLiteral("%1_%2").arg(QLatin1String(kind)).arg(function));
}

// Key by key, as a keyboard types; a character beyond ASCII comes as the
// text of a key the toolkit has no code for.
void typeText(QWidget *field, const QString &text)
{
    for (const QChar character : text) {
        // The char form of keyClick() handles only ASCII. A character such as Ω therefore goes out
        // as an unknown key that carries its text, which is how it reaches the field's input
        // filter.
        if (character.unicode() < 0x80)
            QTest::keyClick(field, char(character.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

// A user's edit: the field's content replaced by typing, then Return.
void typeAndReturn(QWidget *page, const char *kind, int function, const QString &text)
{
    StringLineEdit *field = edit(page, kind, function);
    // Selecting and deleting by key goes through the same path as a user's edit, which setText()
    // would not. An empty text leaves the field cleared when Return arrives.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    typeText(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

void clickSwitch(QWidget *page, int function)
{
    auto *box = control<CheckBoxOnOff>(page, QStringLiteral("functionSwitch_%1").arg(function));
    // The user scrolls the switch into view first.
    control<QScrollArea>(page, "scrollArea")->ensureWidgetVisible(box);
    // The click lands 10 pixels from the left edge at half height, where QTest would by default
    // take the centre of the widget.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, box->height() / 2));
}

// A control drawn alone on a transparent ground, without what lies behind it.
QImage drawnAlone(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is filled first; otherwise pixels the widget
    // leaves unpainted could differ between two equal widgets.
    image.fill(Qt::transparent);
    // Passing only DrawChildren leaves out the window background that render() paints by default,
    // so the images of two switches can be compared wherever they sit.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

void showPage(QWidget *page)
{
    // Climbs from the page to its window. Wherever the parent is a stack, the branch that leads to
    // the page becomes the current one, so nested stacks are all turned to it before the window is
    // shown.
    for (QWidget *widget = page; widget->parentWidget(); widget = widget->parentWidget()) {
        if (auto *stack = qobject_cast<QStackedWidget *>(widget->parentWidget()))
            stack->setCurrentWidget(widget);
    }
    page->window()->show();
}

// Four names for each of the twenty functions, 80 in all, in the order of the page.
QStringList allControls()
{
    QStringList names;
    for (int function = 1; function <= FunctionCount; ++function) {
        for (const char *kind : {"functionSwitch", "functionName", "functionUnit", "functionExpression"})
            names << QStringLiteral("%1_%2").arg(QLatin1String(kind)).arg(function);
    }
    return names;
}

} // namespace

// The base class supplies the session, the settings, the command log, the model and the host that
// these tests use. It is inherited as protected because it serves only the test itself.
class TestUserFunctionPage : public QObject, protected MeasurePageSession<MessageBoxHost>
{
    Q_OBJECT

private:
    // The switches' pictures, as the program registers them at start.
    std::unique_ptr<ProgramLook> m_look;
    // Found in the host's setting view, not created or deleted here. It is valid from
    // initTestCase() until the session is stopped.
    UserDefineFunctionView *m_view = nullptr;

    UserDefineFunctionWidget *page() const { return m_view->page(); }

    // Waits for a mark to pass through the log before reading it, so the commands sent earlier are
    // in. If the mark fails, the returned text matches no expected list, so even a test that
    // expects no commands fails visibly.
    QList<QByteArray> sent()
    {
        if (!m_log->mark())
            return {QByteArray("mark never arrived")};
        return m_log->linesStartingWith({"USER:"});
    }
    // Puts the name in front of each text, as in "functionName_5=Pin", so that a failed comparison
    // tells which control is wrong.
    QStringList shownTexts(const QStringList &names) const
    {
        QStringList shown;
        for (const QString &name : names)
            shown << name + QLatin1Char('=') + control<QLineEdit>(page(), name)->text();
        return shown;
    }
    // A key that is not stored reads as empty, giving for example "GUI/UserDef/F6-Name=". A row
    // can therefore expect that nothing was stored, but cannot tell a missing key from an empty
    // one.
    QStringList storedValues(const QStringList &keys) const
    {
        QStringList stored;
        for (const QString &key : keys)
            stored << key + QLatin1Char('=') + m_settings->value(key).toString();
        return stored;
    }

private slots:
    void initTestCase()
    {
        m_look.reset(new ProgramLook);
        QVERIFY(m_look->isComplete());
        Options options;
        // Attaches the models to the session before it connects, so that signals sent during the
        // connection find their receivers.
        options.beforeConnect = [](SessionFixture &fixture) { SessionModelLinks::attach(fixture.session.get()); };
        QVERIFY(startSession(options));
        m_view = qobject_cast<UserDefineFunctionView *>(
            m_host.getSettingView()->findView(QString::fromLatin1(UserFunctionView)));
        QVERIFY(m_view);
        // The page sits inside the program's views, so it is brought to the front and its window
        // exposed before keys and clicks are sent to it.
        showPage(page());
        QVERIFY(QTest::qWaitForWindowExposed(page()->window()));
    }

    // The page as the form builds it, its window active and no field in
    // edit; nothing stored, the expressions accepted, nothing sent.
    void init()
    {
        // Leaving a field can send and store its text, as the row with a click elsewhere shows.
        // Focus is dropped first so that such a leftover falls before the settings and the log are
        // cleared.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        m_settings->clear();
        for (int function = 1; function <= FunctionCount; ++function) {
            auto *box = control<CheckBoxOnOff>(page(), QStringLiteral("functionSwitch_%1").arg(function));
            // Blocks the switch's signals while it is reset, so that clearing it is not passed on
            // as if the user had switched it off.
            const QSignalBlocker quiet(box);
            box->setChecked(false);
            edit(page(), "functionName", function)->setText(QStringLiteral("F%1").arg(function));
            edit(page(), "functionUnit", function)->setText(QString());
            edit(page(), "functionExpression", function)->setText(QString());
        }
        // Undoes the refusal that a row of the verdict test may have left in the simulated
        // instrument.
        m_fixture.sessionInstrument->setUserExpressionVerdict(SessionInstrument::ExpressionAccepted);
        page()->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page()->window()));
        // Comes last, so that commands caused by the reset itself do not count towards the test.
        QVERIFY(m_log->clear());
    }

    void cleanupTestCase()
    {
        stopSession();
        m_look.reset();
    }

    // Each row gives the settings before, the user's action, and then the commands, messages,
    // field texts and settings expected after it. An empty list of texts or settings checks
    // nothing, whereas an empty list of commands or messages requires that there were none.
    void typedEdits_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<TypedAction>("action");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("storedAfter");

        QTest::newRow("Return in an unchanged name sends it again")
            << QVariantMap() << TypedAction([](UserDefineFunctionWidget *page, View *) {
                   QTest::keyClick(edit(page, "functionName", 1), Qt::Key_Return);
                   QTest::keyClick(edit(page, "functionName", 1), Qt::Key_Return);
               })
            << QList<QByteArray>{"USER:FUNCtion:NAME FUNC1,F1\n", "USER:FUNCtion:NAME FUNC1,F1\n"} << QStringList()
            << QStringList{"functionName_1=F1"} << QStringList{"GUI/UserDef/F1-Name=F1"};
        // Return sends the name and so does losing the focus afterwards, even though the text has
        // not changed in between. The "x" is typed behind the default F2, hence F2x.
        QTest::newRow("Return then a click elsewhere sends twice")
            << QVariantMap() << TypedAction([](UserDefineFunctionWidget *page, View *) {
                   StringLineEdit *name = edit(page, "functionName", 2);
                   name->setFocus();
                   // The focus must really be there before typing, because the second command
                   // depends on the field losing it.
                   QTRY_VERIFY(name->hasFocus());
                   QTest::keyClicks(name, "x");
                   QTest::keyClick(name, Qt::Key_Return);
                   QTest::mouseClick(edit(page, "functionExpression", 2), Qt::LeftButton);
                   QTRY_VERIFY(!name->hasFocus());
               })
            << QList<QByteArray>{"USER:FUNCtion:NAME FUNC2,F2x\n", "USER:FUNCtion:NAME FUNC2,F2x\n"} << QStringList()
            << QStringList{"functionName_2=F2x"} << QStringList{"GUI/UserDef/F2-Name=F2x"};
        // Eight characters are typed and the field keeps the first six, so the command and the
        // setting both carry ABCDEF.
        QTest::newRow("a seventh name character cannot be typed")
            << QVariantMap() << TypedAction([](UserDefineFunctionWidget *page, View *) {
                   typeAndReturn(page, "functionName", 3, QStringLiteral("ABCDEFGH"));
               })
            << QList<QByteArray>{"USER:FUNCtion:NAME FUNC3,ABCDEF\n"} << QStringList()
            << QStringList{"functionName_3=ABCDEF"} << QStringList{"GUI/UserDef/F3-Name=ABCDEF"};
        QTest::newRow("a ninth unit character cannot be typed")
            << QVariantMap() << TypedAction([](UserDefineFunctionWidget *page, View *) {
                   typeAndReturn(page, "functionUnit", 3, QStringLiteral("ABCDEFGHI"));
               })
            << QList<QByteArray>{"USER:FUNCtion:UNIT FUNC3,\"ABCDEFGH\"\n"} << QStringList()
            << QStringList{"functionUnit_3=ABCDEFGH"} << QStringList{"GUI/UserDef/F3-Unit=ABCDEFGH"};
        // 63 characters typed; digits kept short, as the model refuses a run of 25.
        const QString tooLong = QStringLiteral("U1*").repeated(21);
        // Twenty-one times "U1*" makes 63 characters, of which the first 60, twenty repeats,
        // remain. The row leaves the settings out; what becomes of a stored expression is covered
        // by the verdict test.
        QTest::newRow("a 61st expression character cannot be typed")
            << QVariantMap() << TypedAction([tooLong](UserDefineFunctionWidget *page, View *) {
                   typeAndReturn(page, "functionExpression", 3, tooLong);
               })
            << QList<QByteArray>{"USER:FUNCtion:EXPRession FUNC3," + tooLong.left(60).toLatin1() + "\n"}
            << QStringList() << QStringList{"functionExpression_3=" + tooLong.left(60)} << QStringList();
        // The quotes belong to the command only: the field and the setting hold the bare V.
        QTest::newRow("V for F3 goes between double quotes")
            << QVariantMap() << TypedAction([](UserDefineFunctionWidget *page, View *) {
                   typeAndReturn(page, "functionUnit", 3, QStringLiteral("V"));
               })
            << QList<QByteArray>{"USER:FUNCtion:UNIT FUNC3,\"V\"\n"} << QStringList() << QStringList{"functionUnit_3=V"}
            << QStringList{"GUI/UserDef/F3-Unit=V"};
        // The refused characters are dropped one by one and the rest is kept: "A;`Ω°B" becomes AB,
        // and the edit still goes through without a message.
        QTest::newRow("separator, back-quote and non-ASCII cannot be typed")
            << QVariantMap() << TypedAction([](UserDefineFunctionWidget *page, View *) {
                   typeAndReturn(page, "functionName", 4, QStringLiteral("A;`Ω°B"));
                   typeAndReturn(page, "functionUnit", 4, QStringLiteral("°C;`Ω"));
                   typeAndReturn(page, "functionExpression", 4, QStringLiteral("P1;`Ω°+P2"));
               })
            << QList<QByteArray>{"USER:FUNCtion:NAME FUNC4,AB\n", "USER:FUNCtion:UNIT FUNC4,\"C\"\n",
                                 "USER:FUNCtion:EXPRession FUNC4,P1+P2\n"}
            << QStringList() << QStringList{"functionName_4=AB", "functionUnit_4=C", "functionExpression_4=P1+P2"}
            << QStringList{"GUI/UserDef/F4-Name=AB", "GUI/UserDef/F4-Unit=C"};
        QTest::newRow("a cleared name is refused and the stored one comes back")
            << QVariantMap{{"GUI/UserDef/F5-Name", "Pin"}}
            << TypedAction([](UserDefineFunctionWidget *page, View *view) {
                   // Shows the stored name in the field first, as the reset left F5 there. The row
                   // then empties it, and the refusal must bring Pin back without a command.
                   view->updateData(QStringLiteral("functionName_5"), QStringLiteral("text"), QStringLiteral("Pin"));
                   typeAndReturn(page, "functionName", 5, QString());
               })
            << QList<QByteArray>() << QStringList{NameIllegal} << QStringList{"functionName_5=Pin"}
            << QStringList{"GUI/UserDef/F5-Name=Pin"};
        // What comes back after a refusal is the stored name, not the default: F6 stood in the
        // field before, but with nothing stored the field ends up empty.
        QTest::newRow("a cleared name without a stored one stays empty")
            << QVariantMap() << TypedAction([](UserDefineFunctionWidget *page, View *) {
                   typeAndReturn(page, "functionName", 6, QString());
               })
            << QList<QByteArray>() << QStringList{NameIllegal} << QStringList{"functionName_6="}
            << QStringList{"GUI/UserDef/F6-Name="};
        // The field shows F2 after the reset while Loss is stored, so finding Loss afterwards
        // proves that the text came from the settings and not from the field's earlier content.
        QTest::newRow("a name another function has is refused")
            << QVariantMap{{"GUI/UserDef/F2-Name", "Loss"}, {"GUI/UserDef/F7-Name", "Eta"}}
            << TypedAction([](UserDefineFunctionWidget *page, View *) {
                   typeAndReturn(page, "functionName", 2, QStringLiteral("Eta"));
               })
            << QList<QByteArray>() << QStringList{NameIllegal} << QStringList{"functionName_2=Loss"}
            << QStringList{"GUI/UserDef/F2-Name=Loss"};
        // The reset leaves the switch off, so three clicks send 1, 0 and 1, and the last one is
        // what remains stored.
        QTest::newRow("F20 switched on and off")
            << QVariantMap() << TypedAction([](UserDefineFunctionWidget *page, View *) {
                   clickSwitch(page, 20);
                   clickSwitch(page, 20);
                   clickSwitch(page, 20);
               })
            << QList<QByteArray>{"USER:FUNCtion:SWITch FUNC20,1\n", "USER:FUNCtion:SWITch FUNC20,0\n",
                                 "USER:FUNCtion:SWITch FUNC20,1\n"}
            << QStringList() << QStringList() << QStringList{"GUI/UserDef/F20-Ison=1"};
        QTest::newRow("a control numbered past 20 changes nothing")
            << QVariantMap() << TypedAction([](UserDefineFunctionWidget *page, View *) {
                   StringLineEdit *unit = edit(page, "functionUnit", 1);
                   // Poses as a control of a function that does not exist. The name is put back at
                   // the end, because init() and later tests find the field by it.
                   unit->setObjectName(QStringLiteral("functionUnit_21"));
                   typeAndReturn(page, "functionUnit", 21, QStringLiteral("V"));
                   unit->setObjectName(QStringLiteral("functionUnit_1"));
               })
            << QList<QByteArray>() << QStringList() << QStringList()
            << QStringList{"GUI/UserDef/F1-Unit=", "GUI/UserDef/F21-Unit="};
    }
    void typedEdits()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(TypedAction, action);
        QFETCH(QList<QByteArray>, commands);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, storedAfter);
        for (auto value = stored.cbegin(); value != stored.cend(); ++value)
            m_settings->setValue(value.key(), value.value());
        // Must exist before the action runs, since it answers the message box with Ok and records
        // the text while the action or the wait below is in progress.
        MessageBoxAnswers answers(MessageBoxAnswers::Ok);

        action(page(), m_view);

        QCOMPARE(sent(), commands);
        // Polled, because a message may appear only after the action has returned.
        QTRY_COMPARE(answers.texts, messages);
        QStringList names;
        // The part before the equals sign is the control's name, so one list serves both as the
        // query and as the expected result. The settings below are handled the same way.
        for (const QString &expected : shown)
            names << expected.section(QLatin1Char('='), 0, 0);
        QCOMPARE(shownTexts(names), shown);
        QStringList keys;
        for (const QString &expected : storedAfter)
            keys << expected.section(QLatin1Char('='), 0, 0);
        QCOMPARE(storedValues(keys), storedAfter);
    }

    void fillForwardsOnlyTheSwitchesItFlips()
    {
        m_settings->setValue(QStringLiteral("GUI/UserDef/F3-Ison"), 1);
        m_settings->setValue(QStringLiteral("GUI/UserDef/F8-Ison"), 0);
        // Eight characters, two more than the name field takes, so the fill has to show the first
        // six.
        m_settings->setValue(QStringLiteral("GUI/UserDef/F9-Name"), QStringLiteral("ABCDEFGH"));
        m_settings->setValue(QStringLiteral("GUI/UserDef/F9-Unit"), QStringLiteral("kW"));
        m_settings->setValue(QStringLiteral("GUI/UserDef/F9-Expression"), QStringLiteral("P1+P2"));

        // Fills the page from the settings without user input. F10 has nothing stored and keeps
        // its default name.
        m_model->guiInit();

        QVERIFY(control<CheckBoxOnOff>(page(), "functionSwitch_3")->isChecked());
        QVERIFY(!control<CheckBoxOnOff>(page(), "functionSwitch_8")->isChecked());
        QCOMPARE(shownTexts({"functionName_9", "functionUnit_9", "functionExpression_9", "functionName_10"}),
                 (QStringList{"functionName_9=ABCDEF", "functionUnit_9=kW", "functionExpression_9=P1+P2",
                              "functionName_10=F10"}));
        // After the reset all switches are off, so only F3 changes and is passed on. F8 is stored
        // as off already, and the filled texts of F9 send nothing.
        QCOMPARE(sent(), QList<QByteArray>{"USER:FUNCtion:SWITch FUNC3,1\n"});
        QCOMPARE(m_settings->value(QStringLiteral("GUI/UserDef/F3-Ison")).toInt(), 1);
    }

    void storeRunLocksEveryControl()
    {
        // The store state alone does not touch the page; the model's slot called next carries it
        // over to the controls. The same pair of calls unlocks them below.
        GcfgStoreSetting::instance()->setState(GcfgStoreSetting::Started);
        m_model->slotUpdateWidgetsStatus();
        QStringList enabled;
        for (const QString &name : allControls()) {
            if (control(page(), name)->isEnabled())
                enabled << name;
        }
        // The state is set back before the first comparison, because a failing QCOMPARE leaves the
        // function at once and would leave the page locked for later tests.
        GcfgStoreSetting::instance()->setState(GcfgStoreSetting::Reset);
        m_model->slotUpdateWidgetsStatus();
        QStringList disabled;
        for (const QString &name : allControls()) {
            if (!control(page(), name)->isEnabled())
                disabled << name;
        }

        // Makes sure the lists really cover 80 controls, so that the empty results below mean that
        // none was out of line.
        QCOMPARE(allControls().size(), 4 * FunctionCount);
        QCOMPARE(enabled, QStringList());
        QCOMPARE(disabled, QStringList());
    }

    void expressionFollowsTheInstrumentsVerdict_data()
    {
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("storedAfter");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::newRow("accepted") << int(SessionInstrument::ExpressionAccepted) << QString() << "Urms1*Irms1"
                                  << QList<QByteArray>{"USER:FUNCtion:EXPRession FUNC5,Urms1*Irms1\n"};
        // After a refusal the stored expression is sent again, so the instrument returns to P1+P2
        // and two commands are expected instead of one.
        QTest::newRow("refused") << -2 << "The expression is invalid"
                                 << "P1+P2"
                                 << QList<QByteArray>{"USER:FUNCtion:EXPRession FUNC5,Urms1*Irms1\n",
                                                      "USER:FUNCtion:EXPRession FUNC5,P1+P2\n"};
    }
    void expressionFollowsTheInstrumentsVerdict()
    {
        QFETCH(int, verdict);
        QFETCH(QString, message);
        QFETCH(QString, storedAfter);
        QFETCH(QList<QByteArray>, commands);
        const QString key = QStringLiteral("GUI/UserDef/F5-Expression");
        m_settings->setValue(key, QStringLiteral("P1+P2"));
        // Brings the field in line with the setting, so that the edit starts from an expression
        // that is both shown and stored.
        m_view->updateData(QStringLiteral("functionExpression_5"), QStringLiteral("text"), QStringLiteral("P1+P2"));
        // The expression sent again after a refusal is accepted.
        m_fixture.sessionInstrument->setUserExpressionVerdict(verdict, true);
        QSignalSpy verdicts(m_fixture.session.get(), &T830Object::sigExpressResult);
        MessageBoxAnswers answers(MessageBoxAnswers::Ok);

        typeAndReturn(page(), "functionExpression", 5, QStringLiteral("Urms1*Irms1"));

        // One verdict answers each expression sent: one when accepted, two when refused, the
        // second being for the expression sent again. Waiting for all of them means the settings
        // and fields are final when checked.
        QTRY_COMPARE_WITH_TIMEOUT(verdicts.count(), commands.size(), SessionFixture::WaitMs);
        QTRY_COMPARE(answers.texts, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(m_settings->value(key).toString(), storedAfter);
        QCOMPARE(edit(page(), "functionExpression", 5)->text(), message.isEmpty() ? "Urms1*Irms1" : storedAfter);
        QCOMPARE(sent(), commands);
    }

    void translationKeepsTheShownNames()
    {
        m_view->updateData(QStringLiteral("functionName_1"), QStringLiteral("text"), QStringLiteral("Pin"));
        MarkingTranslator marking("userdefinefunction");
        // The translator puts translated texts between angle brackets, so a text that went through
        // translation can be told from one that did not.
        QCoreApplication::installTranslator(&marking);

        m_view->onShow();
        // Removed before the comparisons, so that a failing one cannot leave the marking active
        // for the next test. The labels already hold the marked texts by then.
        QCoreApplication::removeTranslator(&marking);

        // The names are the user's data: both the one set through the view and the default F2 must
        // come through unmarked, while labels and title are marked.
        QCOMPARE(edit(page(), "functionName", 1)->text(), QStringLiteral("Pin"));
        QCOMPARE(edit(page(), "functionName", 2)->text(), QStringLiteral("F2"));
        QCOMPARE(control<QLabel>(page(), "functionSwitchLabel_12")->text(), QStringLiteral("<F12>"));
        QCOMPARE(control<SecondLabel>(page(), "functionNameLabel_20")->innerTextLabel()->text(),
                 QStringLiteral("<Name>"));
        QCOMPARE(control<SecondLabel>(page(), "functionUnitLabel_1")->innerTextLabel()->text(),
                 QStringLiteral("<Unit>"));
        QCOMPARE(control<SecondLabel>(page(), "functionExpressionLabel_7")->innerTextLabel()->text(),
                 QStringLiteral("<Expression>"));
        QCOMPARE(page()->windowTitle(), QStringLiteral("<Form>"));
        // Showing the page again is no edit, so resetting its texts must not send a command.
        QCOMPARE(sent(), QList<QByteArray>());
        // Shown once more without the translator, so that the labels return to their plain texts.
        m_view->onShow();
    }

    void renderedPageShowsTheFill()
    {
        m_settings->setValue(QStringLiteral("GUI/UserDef/F12-Name"), QStringLiteral("Loss"));
        m_settings->setValue(QStringLiteral("GUI/UserDef/F3-Ison"), 1);
        m_model->guiInit();
        QWidget *contents = control(page(), "scrollAreaWidgetContents");
        QWidget *name12 = control(page(), "functionName_12");
        auto *switch3 = control<CheckBoxOnOff>(page(), "functionSwitch_3");
        QTRY_VERIFY(name12->isVisible());

        // F12 is the right-hand cell of grid row 6, which lies five cell
        // heights down: row 3 takes no height.
        QWidget *cell11 = control(page(), "widget11");
        QWidget *cell12 = control(page(), "widget12");
        QCOMPARE(cell11->geometry().topLeft(), QPoint(0, 5 * CellHeight));
        // QRect::right() is the last pixel inside the cell, so the neighbouring cell starts one
        // further, without a gap.
        QCOMPARE(cell12->geometry().topLeft(), QPoint(cell11->geometry().right() + 1, 5 * CellHeight));
        // Maps the field's origin into the scroll contents, the coordinates the cell is placed in.
        // In its cell the field must sit 160 pixels in and 44 down.
        QCOMPARE(name12->mapTo(contents, QPoint(0, 0)), cell12->geometry().topLeft() + QPoint(160, 44));
        // Records what the field paints, so the check covers the text that is actually drawn and
        // not just the one the field stores.
        RecordingPaintDevice drawn(name12->size());
        drawn.record(name12);
        QVERIFY2(drawn.find(QStringLiteral("Loss")), qPrintable(drawn.textList().join('|')));

        // The switch is drawn as a lone switch that is on, not as one that is off.
        CheckBoxOnOff on;
        // The reference switches take the size of the one on the page, because images of different
        // sizes never compare as equal.
        on.resize(switch3->size());
        on.setChecked(true);
        CheckBoxOnOff off;
        off.resize(switch3->size());
        const QImage shown = drawnAlone(switch3);
        QCOMPARE(shown, drawnAlone(&on));
        // Without this check the comparison above would also pass if a switch looked the same on
        // and off.
        QVERIFY(shown != drawnAlone(&off));
    }
};

QTEST_MAIN(TestUserFunctionPage)
#include "tst_userfunctionpage.moc"
