// The "Bar Setting" panel driving the real bar model against the simulated
// instrument over loopback: each action on the panel, the model state it
// leaves and the commands that reach the instrument, in order; the upper-scale
// texts and their normalisation; the packing of the element buttons.
#include "BarConfigWidget.h"
#include "Buttons.h"
#include "ComboBox.h"
#include "DeviceConnection.h"
#include "GcfgDataBar.h"
#include "GglobalDataTable.h"
#include "HubFixture.h"
#include "LineEdits.h"
#include "SessionFixture.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QLayout>
#include <QSpinBox>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using Bar = GcfgDataBar;
using PageAction = std::function<void(BarConfigWidget &)>;

// No bar entry stands here: the bar's state for a test comes from startState().
const QByteArray BarSettings = "[SYS]\nUPDATERATE=200\n";

// Keeps the bar's display and cursor commands and leaves other traffic out of the compared lists.
// The prefixes are case-sensitive and must match the spelling the program sends.
bool isSettingCommand(const QString &command)
{
    return command.startsWith(QLatin1String(":DISPlay:BAR")) || command.startsWith(QLatin1String(":CURSor:BAR"));
}

// Searches the whole widget tree below the panel by object name and type. The helpers below use
// the result unchecked, so a name passed to them must exist in the panel with the type T; the
// warning names the one that does not.
template <typename T>
T *control(BarConfigWidget &page, const char *name)
{
    T *found = page.findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no control %s", name);
    return found;
}

// Goes through QAbstractButton::click(), which toggles and signals like a user's click and does
// nothing on a disabled button.
void click(BarConfigWidget &page, const char *name)
{
    control<QAbstractButton>(page, name)->click();
}

// setValue() limits the number to the box's own range but does not emit editingFinished, so the
// signal is sent by hand to stand for Enter or the loss of focus.
void typeOrder(BarConfigWidget &page, const char *name, int value)
{
    QSpinBox *box = control<QSpinBox>(page, name);
    box->setValue(value);
    emit box->editingFinished();
}

// setText() alone emits no editingFinished; without the explicit signal the panel would not be
// told that the entry is complete.
void typeUpperScale(BarConfigWidget &page, const QString &text)
{
    QLineEdit *edit = control<QLineEdit>(page, "itemUpperScale");
    edit->setText(text);
    emit edit->editingFinished();
}

// setCurrentIndex() does not emit activated(), which Qt keeps for a user's choice. Emitting it
// here also covers choosing the function that is already current.
void chooseFunction(BarConfigWidget &page, int function)
{
    QComboBox *box = control<QComboBox>(page, "itemFunction");
    box->setCurrentIndex(function);
    emit box->activated(function);
}

// The model's state: range, cursors, linkage, and item 1's channel, function,
// scale mode, vertical scale and base.
QString modelState()
{
    // Chained arg() calls fill the lowest place number first, and %10 counts as place ten, so the
    // order of the calls must follow the numbers. startState() reads "0-40 10/30 link0 item1 0:0
    // mode1 v0 b1". The upper scale is not part of the text; the rows check it through the VALue
    // command.
    const Bar *bar = Bar::instance();
    return QStringLiteral("%1-%2 %3/%4 link%5 item1 %6:%7 mode%8 v%9 b%10")
        .arg(bar->getStartOrder())
        .arg(bar->getEndOrder())
        .arg(bar->getMarkPlusOrder())
        .arg(bar->getMarkMulOrder())
        .arg(bar->getLinkageMode())
        .arg(bar->getElementNu(0))
        .arg(bar->getFunction(0))
        .arg(bar->getScaleMode(0))
        .arg(bar->getVertial(0))
        .arg(bar->getBasePosition(0));
}

} // namespace

// QTest::addColumn and QFETCH carry the actions in a QVariant, which needs the type declared at
// global scope before the test class uses it.
Q_DECLARE_METATYPE(PageAction)

class BarConfigTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    SessionFixture m_fixture;
    std::unique_ptr<BarConfigWidget> m_page;

    // Returns the setting commands received since the previous call, in order. Calling it and
    // ignoring the result is how the tests drop the commands of their own preparation.
    QStringList commands() { return m_fixture.commandsUpToMarker(&isSettingCommand); }

    // The range 0-40, cursors 10 and 30 unlinked and off, item 1 on U of
    // element 1 in manual linear scaling at the bottom with upper scale 100.
    static void startState()
    {
        Bar *bar = Bar::instance();
        bar->setEndOrder(40);
        bar->setStartOrder(0);
        // Linkage goes off before the cursors are placed, because a linked cursor can take the
        // other along: a case below turns 10/30 into 15/35 by moving C1 alone.
        bar->setLinkageMode(0);
        bar->setMarkMode(0);
        bar->setMarkPlusOrder(10);
        bar->setMarkMulOrder(30);
        bar->setElementNu(0, 0);
        bar->setFunction(0, Bar::FuncU);
        bar->setSortFunctionOn(0, 0);
        bar->setScaleMode(0, Bar::ScaleManual);
        bar->setVertial(0, Bar::VerticalLinear);
        bar->setBasePosition(0, Bar::BaseBottom);
        bar->setUpperScale(0, 100.0);
    }

    // Showing the panel again makes it read the model and return to item 1. It can also send a
    // SORT command, so the callers that compare commands afterwards empty the list first.
    void reopen()
    {
        m_page->hide();
        m_page->show();
    }

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        DeviceConnection::setStateSource([] { return true; });
        SessionSetup setup;
        setup.settingsFile = BarSettings;
        QVERIFY(m_fixture.start(setup));
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        // Drops what the start of the session sent, so the comparison below sees only what the
        // panel's constructor sends.
        commands();
        m_page.reset(new BarConfigWidget(nullptr));
        // Building the panel sends nothing.
        QCOMPARE(commands(), QStringList());
        // The width may be guaranteed by the panel's size hint or by the inner widget's minimum;
        // the inner widget is looked up only when the hint falls short.
        QVERIFY(m_page->minimumSizeHint().width() >= BarConfigWidget::MinimumWidth
                || m_page->findChild<QWidget *>(QStringLiteral("BarConfigUI"))->minimumWidth()
                    >= BarConfigWidget::MinimumWidth);
    }

    void cleanupTestCase()
    {
        // The panel goes while the session still runs, and the connection state source is taken
        // away last, after the session has stopped.
        m_page.reset();
        commands();
        m_fixture.stop();
        DeviceConnection::setStateSource(nullptr);
    }

    // Qt Test calls this before each test function and before each data row, so a row starts from
    // the same range, cursors and item 1. The commands are dropped last because both steps before
    // can send some.
    void init()
    {
        startState();
        reopen();
        commands();
    }

    // Each row changes the model directly in "prepare", then works the panel in "action". "sent"
    // is the exact list of commands the action causes, repeats included, and "state" is the
    // modelState() text afterwards.
    void pageDrivesTheModel_data()
    {
        QTest::addColumn<PageAction>("prepare");
        QTest::addColumn<PageAction>("action");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("state");
        const PageAction nothing = [](BarConfigWidget &) {};
        const QString sort = QStringLiteral(":DISPlay:BAR:ITEM1:SORT 0");

        // The range keeps a span of at least ten here: a start of 200 leaves only five orders
        // below 205, so the end moves to 210 first and the start follows. The cursors at 150 and
        // 180 then lie below the range and are both pulled to 200.
        QTest::newRow("start 200 with end 205")
            << PageAction([](BarConfigWidget &) {
                   Bar::instance()->setEndOrder(205);
                   Bar::instance()->setMarkPlusOrder(150);
                   Bar::instance()->setMarkMulOrder(180);
               })
            << PageAction([](BarConfigWidget &p) { typeOrder(p, "startOrder", 200); })
            << QStringList{":DISPlay:BAR:ORDer 0,210", ":DISPlay:BAR:ORDer 200,210", ":CURSor:BAR:POSition1 200",
                           ":CURSor:BAR:POSition2 200", sort}
            << "200-210 200/200 link0 item1 0:0 mode1 v0 b1";
        // Linked, C1 pulled to 200 would take C2 to 230: linkage goes off first.
        QTest::newRow("start 200 with end 205, linked")
            << PageAction([](BarConfigWidget &) {
                   Bar::instance()->setEndOrder(205);
                   Bar::instance()->setMarkPlusOrder(150);
                   Bar::instance()->setMarkMulOrder(180);
                   Bar::instance()->setLinkageMode(1);
               })
            << PageAction([](BarConfigWidget &p) { typeOrder(p, "startOrder", 200); })
            << QStringList{":DISPlay:BAR:ORDer 0,210", ":DISPlay:BAR:ORDer 200,210", ":CURSor:BAR:LINKage 0",
                           ":CURSor:BAR:POSition1 200", ":CURSor:BAR:POSition2 200", sort}
            << "200-210 200/200 link0 item1 0:0 mode1 v0 b1";
        // The mirror case: the start steps back from 15 to 10 before the end becomes 20. C2 at 35
        // is pulled to 20, while C1 at 10 is still inside and gets no command. Were linkage left
        // on, C2's move by -15 would take C1 to -5.
        QTest::newRow("end 20 with start 15")
            << PageAction([](BarConfigWidget &) {
                   Bar::instance()->setStartOrder(15);
                   // C2 is placed before linkage goes on, so that C1 stays at 10.
                   Bar::instance()->setMarkMulOrder(35);
                   Bar::instance()->setLinkageMode(1);
               })
            << PageAction([](BarConfigWidget &p) { typeOrder(p, "endOrder", 20); })
            << QStringList{":DISPlay:BAR:ORDer 10,40", ":DISPlay:BAR:ORDer 10,20", ":CURSor:BAR:LINKage 0",
                           ":CURSor:BAR:POSition2 20", sort}
            << "10-20 10/20 link0 item1 0:0 mode1 v0 b1";
        // C1 from 10 to 25 would push C2 from 30 to 45, past the end at 40, so neither moves. The
        // instrument is still sent C1's unchanged position.
        QTest::newRow("linked 10/30 in 0-40: 25 refused")
            << PageAction([](BarConfigWidget &) { Bar::instance()->setLinkageMode(1); })
            << PageAction([](BarConfigWidget &p) { typeOrder(p, "cursorC1OrderEdit", 25); })
            << QStringList{":CURSor:BAR:POSition1 10"} << "0-40 10/30 link1 item1 0:0 mode1 v0 b1";
        // The step of 5 fits, since C2 ends at 35. The linked cursor's command goes out before
        // that of the cursor typed.
        QTest::newRow("linked 10/30 in 0-40: 15 moves both")
            << PageAction([](BarConfigWidget &) { Bar::instance()->setLinkageMode(1); })
            << PageAction([](BarConfigWidget &p) { typeOrder(p, "cursorC1OrderEdit", 15); })
            << QStringList{":CURSor:BAR:POSition2 35", ":CURSor:BAR:POSition1 15"}
            << "0-40 15/35 link1 item1 0:0 mode1 v0 b1";
        // Without linkage a value outside the range is limited rather than refused: 45 becomes 40.
        QTest::newRow("C2 past the end stops on it")
            << nothing << PageAction([](BarConfigWidget &p) { typeOrder(p, "cursorC2OrderEdit", 45); })
            << QStringList{":CURSor:BAR:POSition2 40"} << "0-40 10/40 link0 item1 0:0 mode1 v0 b1";
        // Element number 8 is the first after the eight elements 0-7 and stands for ΣA. Z is not
        // kept on a wiring group: the function goes out with SIGMA first, then the item falls back
        // to element 1. The fixed mode then settles its scale and base again, and the SORT command
        // appears twice.
        QTest::newRow("Z on ΣA: Element1")
            << PageAction([](BarConfigWidget &p) {
                   Bar::instance()->setElementNu(0, 8);
                   Bar::instance()->setScaleMode(0, Bar::ScaleFixed);
                   p.loadItemConfig();
               })
            << PageAction([](BarConfigWidget &p) { chooseFunction(p, Bar::FuncZ); })
            << QStringList{":DISPlay:BAR:ITEM1:FUNCtion Z,SIGMA", ":DISPlay:BAR:ITEM1:FUNCtion Z,1",
                           ":DISPlay:BAR:ITEM1:SCALing:MODE FIXed", ":DISPlay:BAR:ITEM1:SCALing:VERTical LINear",
                           ":DISPlay:BAR:ITEM1:SCALing:XAXis BOTTom", sort, sort}
            << "0-40 10/30 link0 item1 0:5 mode0 v0 b1";
        // The item starts manual, linear and centred, so mode, vertical scale and base all have to
        // change.
        QTest::newRow("Auto on P: log, bottom")
            << PageAction([](BarConfigWidget &p) {
                   Bar::instance()->setFunction(0, Bar::FuncP);
                   Bar::instance()->setBasePosition(0, Bar::BaseCentre);
                   p.loadItemConfig();
               })
            << PageAction([](BarConfigWidget &p) { click(p, "itemAuto"); })
            << QStringList{":DISPlay:BAR:ITEM1:SCALing:MODE FIXed", ":DISPlay:BAR:ITEM1:SCALing:VERTical LOG",
                           ":DISPlay:BAR:ITEM1:SCALing:XAXis BOTTom", sort}
            << "0-40 10/30 link0 item1 0:2 mode0 v1 b1";
        // The base is at the bottom already, yet its command is expected: Auto sends the whole
        // scaling set and not just the differences.
        QTest::newRow("Auto on Z: linear, bottom")
            << PageAction([](BarConfigWidget &p) {
                   Bar::instance()->setFunction(0, Bar::FuncZ);
                   Bar::instance()->setVertial(0, Bar::VerticalLog);
                   p.loadItemConfig();
               })
            << PageAction([](BarConfigWidget &p) { click(p, "itemAuto"); })
            << QStringList{":DISPlay:BAR:ITEM1:SCALing:MODE FIXed", ":DISPlay:BAR:ITEM1:SCALing:VERTical LINear",
                           ":DISPlay:BAR:ITEM1:SCALing:XAXis BOTTom", sort}
            << "0-40 10/30 link0 item1 0:5 mode0 v0 b1";
        // The pair is the vertical scale and base in use before Auto, here linear and centred. It
        // must survive the reopening between "prepare" and "action", and the upper scale of 100 is
        // sent again with it.
        QTest::newRow("Manual restores the remembered pair")
            << PageAction([](BarConfigWidget &p) {
                   Bar::instance()->setBasePosition(0, Bar::BaseCentre);
                   p.loadItemConfig();
                   click(p, "itemAuto");
               })
            << PageAction([](BarConfigWidget &p) { click(p, "itemManual"); })
            << QStringList{":DISPlay:BAR:ITEM1:SCALing:MODE MANual", ":DISPlay:BAR:ITEM1:SCALing:VERTical LINear",
                           ":DISPlay:BAR:ITEM1:SCALing:XAXis CENTer", ":DISPlay:BAR:ITEM1:SCALing:VALue 100", sort}
            << "0-40 10/30 link0 item1 0:0 mode1 v0 b0";
        // A centred base does not go with a logarithmic scale, so the base moves before the scale
        // changes. The upper scale must be a power of ten there, and 300 goes up to 1000.
        QTest::newRow("log scale puts the base at the bottom and rounds the upper scale up")
            << PageAction([](BarConfigWidget &p) {
                   Bar::instance()->setBasePosition(0, Bar::BaseCentre);
                   Bar::instance()->setUpperScale(0, 300.0);
                   p.loadItemConfig();
               })
            << PageAction([](BarConfigWidget &p) { click(p, "itemLog"); })
            << QStringList{":DISPlay:BAR:ITEM1:SCALing:XAXis BOTTom", ":DISPlay:BAR:ITEM1:SCALing:VERTical LOG",
                           ":DISPlay:BAR:ITEM1:SCALing:VALue 1000", sort}
            << "0-40 10/30 link0 item1 0:0 mode1 v1 b1";
        // Hiding and showing adds only the SORT command; the cursor state is not sent a second
        // time.
        QTest::newRow("cursor switch back and forth")
            << nothing
            << PageAction([](BarConfigWidget &p) {
                   click(p, "cursorSwitch");
                   click(p, "cursorSwitch");
                   p.hide();
                   p.show();
               })
            << QStringList{":CURSor:BAR:STATe 1", ":CURSor:BAR:STATe 0", sort}
            << "0-40 10/30 link0 item1 0:0 mode1 v0 b1";
        // Selecting item 2 directs the element button to that item, so item 1 in the state text
        // stays as it was. startState() restores neither item 2 nor the split, and no row follows
        // this one.
        QTest::newRow("split and element")
            << nothing
            << PageAction([](BarConfigWidget &p) {
                   click(p, "split_dual");
                   click(p, "itemView2");
                   click(p, "itemElement3");
               })
            << QStringList{":DISPlay:BAR:FORMat DUAL", ":DISPlay:BAR:ITEM2:SORT 0", ":DISPlay:BAR:ITEM2:FUNCtion I,3"}
            << "0-40 10/30 link0 item1 0:0 mode1 v0 b1";
    }
    void pageDrivesTheModel()
    {
        QFETCH(PageAction, prepare);
        QFETCH(PageAction, action);
        QFETCH(QStringList, sent);
        QFETCH(QString, state);
        // "prepare" changes the model behind the panel's back, so the panel is reopened to load it
        // before the action. Dropping the commands at this point keeps those of both steps out of
        // the compared list.
        prepare(*m_page);
        reopen();
        commands();
        action(*m_page);
        QCOMPARE(commands(), sent);
        QCOMPARE(modelState(), state);
        // Cursors never leave the order range.
        const Bar *bar = Bar::instance();
        for (quint16 cursor : {bar->getMarkPlusOrder(), bar->getMarkMulOrder()}) {
            // The remaining rows rely on the state text, which fixes both cursor orders exactly.
            if (bar->getMarkMode() || state.contains(QStringLiteral("200-210")))
                QVERIFY(cursor >= bar->getStartOrder() && cursor <= bar->getEndOrder());
        }
    }

    void reopeningShowsItem1()
    {
        // Item 3 is index 2. The function of item 1 is then changed in the model alone, so the
        // final checks pass only if reopening both returns to item 1 and reads the model afresh.
        click(*m_page, "itemView3");
        QCOMPARE(m_page->currentItem(), 2);
        Bar::instance()->setFunction(0, Bar::FuncS);
        reopen();
        QCOMPARE(m_page->currentItem(), 0);
        QVERIFY(control<QAbstractButton>(*m_page, "itemView1")->isChecked());
        QCOMPARE(control<QComboBox>(*m_page, "itemFunction")->currentIndex(), int(Bar::FuncS));
        QCOMPARE(control<QTabWidget>(*m_page, "tabWidget")->tabText(1), QStringLiteral("Item"));
    }

    // Asks isHidden() and not isVisible(), because the latter is also false for a button on a tab
    // that is not in front. With a capacity of 2, U shows the first two wiring buttons and hides
    // the third; Z hides all three.
    void wiringButtonsFollowTheFunction()
    {
        QList<QAbstractButton *> wiring;
        for (const char *name : {"itemWiring1", "itemWiring2", "itemWiring3"})
            wiring << control<QAbstractButton>(*m_page, name);
        const int capacity = GPowerAnalyzer::instance()->wiringGroupCapacity();
        QVERIFY(capacity > 0);
        chooseFunction(*m_page, Bar::FuncZ);
        for (QAbstractButton *button : wiring)
            QVERIFY(button->isHidden());
        chooseFunction(*m_page, Bar::FuncU);
        for (int group = 0; group < 3; ++group)
            QCOMPARE(!wiring[group]->isHidden(), group < capacity);
        // Z hid the buttons earlier, so this also shows that a later function brings them back.
        chooseFunction(*m_page, Bar::FuncLambda);
        QVERIFY(!wiring[0]->isHidden());
    }

    // "shown" is the normalised text the field ends with, and "sent" the command for the value
    // applied. An empty list means that the model keeps its 100.
    void upperScaleTexts_data()
    {
        QTest::addColumn<bool>("logarithmic");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("sent");
        const QString value = QStringLiteral(":DISPlay:BAR:ITEM1:SCALing:VALue %1");
        QTest::newRow("2.5K") << false << "2.5K" << "2.500K" << QStringList{value.arg("2500")};
        QTest::newRow("5u") << false << "5u" << "5.000μ" << QStringList{value.arg("5e-06")};
        QTest::newRow("5μ") << false << "5μ" << "5.000μ" << QStringList{value.arg("5e-06")};
        // Further digits are cut, not rounded: 12.345678M becomes 12.345M, and the value sent is
        // cut too, so the field and the instrument agree.
        QTest::newRow("12345678") << false << "12345678" << "12.345M" << QStringList{value.arg("1.2345e+07")};
        // Text that gives no number puts the applied value back and sends nothing.
        QTest::newRow("3x restores") << false << "3x" << "100.000" << QStringList();
        QTest::newRow("empty restores") << false << "" << "100.000" << QStringList();
        // Zero is raised to the lowest value allowed, which depends on the scale: 10n when linear,
        // 1n when logarithmic. A logarithmic value otherwise goes up to a power of ten, but 20G
        // stops at 10G instead of rising to 100G.
        QTest::newRow("0 linear") << false << "0" << "10.000n" << QStringList{value.arg("1e-08")};
        QTest::newRow("0 log") << true << "0" << "1.000n" << QStringList{value.arg("1e-09")};
        QTest::newRow("300 log") << true << "300" << "1.000K" << QStringList{value.arg("1000")};
        QTest::newRow("20G log") << true << "20G" << "10.000G" << QStringList{value.arg("1e+10")};
        QTest::newRow("the applied value again") << false << "100" << "100.000" << QStringList();
    }
    void upperScaleTexts()
    {
        QFETCH(bool, logarithmic);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, sent);
        if (logarithmic) {
            // The scale is changed in the model, so the panel must be reopened before it
            // normalises the entry as logarithmic.
            Bar::instance()->setVertial(0, Bar::VerticalLog);
            reopen();
        }
        commands();
        typeUpperScale(*m_page, typed);
        QCOMPARE(control<QLineEdit>(*m_page, "itemUpperScale")->text(), shown);
        QCOMPARE(commands(), sent);
        if (!sent.isEmpty()) {
            bool ok = false;
            // Reading the shown text back must give the model's value, otherwise finishing an
            // untouched field would change the scale.
            QCOMPARE(Bar::instance()->getUpperScale(0), BarConfigWidget::transString2Double(shown, ok));
            // Typing what is applied now sends nothing.
            typeUpperScale(*m_page, typed);
            // The comparison with the applied value has to follow the normalisation: "300" on a
            // logarithmic scale becomes 1000 again and must not be sent twice.
            QCOMPARE(commands(), QStringList());
        }
    }

    // The validator limits the form of the entry and does not decide whether it is a number: "3x"
    // and an empty text pass here and are undone when editing ends. QLineEdit emits
    // editingFinished for typed text only when the validator accepts it, so refusing them would
    // prevent that restoring.
    void upperScaleValidator()
    {
        const QValidator *validator = control<QLineEdit>(*m_page, "itemUpperScale")->validator();
        QVERIFY(validator);
        for (const QString &good : {QStringLiteral("2.5K"), QStringLiteral("5μ"), QStringLiteral("3x"), QString()}) {
            // validate() takes its arguments by non-const reference, so it gets a copy.
            QString text = good;
            int position = 0;
            QCOMPARE(validator->validate(text, position), QValidator::Acceptable);
        }
        for (const QString &bad : {QStringLiteral("1.2.3"), QStringLiteral("5k"), QStringLiteral("-1")}) {
            QString text = bad;
            int position = 0;
            QCOMPARE(validator->validate(text, position), QValidator::Invalid);
        }
    }

    // The prefix moves in steps of a thousand and three decimals always follow. So 0.5 reads
    // 500.000m and 12345.678 is cut to 12.345K, while zero has no prefix.
    void doubleToText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0.0 << "0.000";
        QTest::newRow("0.5") << 0.5 << "500.000m";
        QTest::newRow("1000") << 1000.0 << "1.000K";
        QTest::newRow("12345.678") << 12345.678 << "12.345K";
        QTest::newRow("1e10") << 1e10 << "10.000G";
        QTest::newRow("9.999e12") << 9.999e12 << "9.999T";
        QTest::newRow("1e-9") << 1e-9 << "1.000n";
        QTest::newRow("5e-6") << 5e-6 << "5.000μ";
    }
    void doubleToText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(BarConfigWidget::transDouble2String(value), text);
    }

    // Values from a stored file that the normalisation never sees: each call returns.
    void doubleToTextEndsForAnyValue()
    {
        // Infinity divided by 1000 stays infinite and NaN fails each ordered comparison, so
        // scaling that repeats until the number fits a range needs its own way out. The wording of
        // these texts is left open.
        for (double value : {-5.0, -1e300, std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                             1e300, 1e-300})
            QVERIFY(!BarConfigWidget::transDouble2String(value).isEmpty());
    }

    // A stored -5 loads as the limited value, and an unreadable text restores it.
    void storedNegativeUpperScaleCannotHang()
    {
        // In an ini file the backslash separates key levels, so this entry in the GUI section is
        // the same key that the next line sets.
        QVERIFY(m_env->writeSettingsFile("[GUI]\nBar\\B0-UpperScale=-5\nBar\\B0-ScaleMode=1\nBar\\B0-ShowMode=0\n"));
        Settings::instance()->setValue(QStringLiteral("GUI/Bar/B0-UpperScale"), -5.0);
        Bar::instance()->loadSettings();
        reopen();
        // An unreadable entry makes the panel write the stored value back as text, the path on
        // which a negative number would matter.
        typeUpperScale(*m_page, QStringLiteral("x"));
        QVERIFY(!control<QLineEdit>(*m_page, "itemUpperScale")->text().isEmpty());
        Bar::instance()->cfgDataInit();
    }

    // The configuration holds element indexes 0, 1 and 4, so buttons 1, 2 and 5 must show and
    // stand side by side.
    void elementButtonsPackWithoutGaps()
    {
        DataBuilders::ConfigTableBuilder config;
        for (int element : {0, 1, 4})
            config.element(element);
        HubFixture::sendConfig(config);
        reopen();
        QList<QWidget *> shown;
        for (int element = 1; element <= 8; ++element) {
            // The name's temporary lives until the end of the statement, which is long enough for
            // the lookup.
            auto *button = control<QWidget>(*m_page, QByteArray("itemElement" + QByteArray::number(element)));
            QCOMPARE(!button->isHidden(), element == 1 || element == 2 || element == 5);
            if (!button->isHidden())
                shown << button;
        }
        // Hiding buttons only schedules a new layout; activating it places the rest at once,
        // before their positions are read.
        m_page->findChild<QWidget *>(QStringLiteral("widget_2"))->layout()->activate();
        QTRY_VERIFY(shown[0]->geometry().isValid());
        // The distance between buttons 1 and 2 is the measure. Button 5 must follow at the same
        // distance; with room left for 3 and 4 it would stand three steps away.
        const int step = shown[1]->x() - shown[0]->x();
        QVERIFY(step > 0);
        QCOMPARE(shown[1]->y(), shown[0]->y());
        QCOMPARE(shown[2]->y(), shown[0]->y());
        QCOMPARE(shown[2]->x() - shown[1]->x(), step);
        // The analyzer is shared by the whole run, so the simulated instrument's own configuration
        // is put back.
        HubFixture::sendConfig(m_fixture.sessionInstrument->configuration());
    }
};

// Supplies main() with the application object that widgets need and runs the private slots in the
// order they are declared.
QTEST_MAIN(BarConfigTest)
#include "tst_barconfig.moc"
