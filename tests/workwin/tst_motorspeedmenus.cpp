// The speed menus of motors 1 and 2 on their forms, against the simulated
// instrument over loopback: what each entry, choice and loading stores and
// sends byte for byte, the layouts the motor mode and the sensor type give,
// and stored values from the instrument's file that no command may carry.
#include "Buttons.h"
#include "ComboBox.h"
#include "ConnectedInstrument.h"
#include "GcfgDataMotor.h"
#include "Labels.h"
#include "LineEdits.h"
#include "MenuMotorSpeedTwo.h"
#include "MenuMotorSpeed_Single.h"
#include "MotorSpeedWidget.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// Runs the two speed menus with real forms, a motor model and a settings store, and reads what
// arrives at the simulated instrument. For each row bindMenus() fills the store first and then
// builds model, forms and menus over it. act() plays the row's actions through the forms, the
// calculator or the model, m_link hands over the bytes they caused, and observed() reads store,
// model and widgets back as text. Store and connection last for the whole run, so each row has to
// clear the one and drain the other before it starts.
class MotorSpeedMenusTest : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase() and kept to the end, because m_settings points to the store it
    // provides.
    std::unique_ptr<TestEnvironment> m_env;
    Settings *m_settings = nullptr;
    ConnectedInstrument m_link;
    std::unique_ptr<GcfgDataMotor> m_motor;
    std::unique_ptr<QWidget> m_panel;
    // Index 0 is motor 1 and index 1 is motor 2. The panel owns the forms, so these pointers are
    // stale from cleanup() until the next bindMenus().
    MotorSpeedWidget *m_forms[2] = {};
    std::unique_ptr<MenuMotorSpeed_Single> m_menu1;
    std::unique_ptr<MenuMotorSpeedTwo> m_menu2;
    std::unique_ptr<QSignalSpy> m_unitChanges;

    // Both speed forms on one panel, bound to their menus over the stored
    // values ("key=value"), with nothing sent yet.
    bool bindMenus(const QStringList &stored)
    {
        // All rows share one store, so the last row's keys must go before this row's are written.
        m_settings->clear();
        // Splits at the first "=", so the value may hold any other character, as in "1;*RST".
        // Values are stored as strings.
        for (const QString &pair : stored)
            m_settings->setValue(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        // Built once the store is filled, so neither the model nor the menus can have read values
        // of an earlier row.
        m_motor.reset(new GcfgDataMotor);
        // Attached before the menus are bound, so a unit change caused by binding or loading would
        // be counted too.
        m_unitChanges.reset(new QSignalSpy(m_motor.get(), &GcfgDataMotor::sigMotorUnitChanged));
        m_panel.reset(new QWidget);
        auto *column = new QVBoxLayout(m_panel.get());
        // The loop variable is a reference to the pointer, so the assignment below fills m_forms
        // itself.
        for (MotorSpeedWidget *&form : m_forms) {
            form = new MotorSpeedWidget(m_panel.get());
            column->addWidget(form);
        }
        m_menu1.reset(new MenuMotorSpeed_Single);
        m_menu2.reset(new MenuMotorSpeedTwo);
        if (m_menu1->setWidget(m_forms[0]) != 0 || m_menu2->setWidget(m_forms[1]) != 0)
            return false;
        // Motor 1 gets no such call, yet the rows without actions find its fields filled: binding
        // its menu is enough.
        m_menu2->loadSettings();
        m_panel->show();
        if (!QTest::qWaitForWindowExposed(m_panel.get()))
            return false;
        // Showing the panel can give a field the focus. Taking it away now means that anything the
        // field confirms on leaving falls into the bytes dropped below and not into the row.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        // The result is thrown away on purpose: whatever binding and loading sent is no part of
        // the row, whose expected bytes start from nothing.
        m_link.receivedBytesUpToMark();
        return true;
    }

    // The comparison gives 0 or 1 as the index, so anything but "2" means motor 1.
    MotorSpeedWidget *form(const QString &motorDigit) const { return m_forms[motorDigit == QLatin1String("2")]; }

    // "<verb><motor>:<argument>": enter (field=text, then Return), leave
    // (field=text, then the focus goes elsewhere), click
    // (analog or pulse), auto (clicks the switch), range and filter (picks an
    // index), unit (the form reports a unit no keyboard types), load,
    // retranslate, follow (the motor model reports a range the instrument
    // chose); "mode:<n>" sets the motor mode, "calc:<a>,<b>" is the
    // calculator's result.
    void act(const QString &action)
    {
        // "enter1:ratioLineEdit=3" gives the head "enter1", the argument "ratioLineEdit=3" and the
        // verb "enter"; the last character of the head picks the motor.
        const QString head = action.section(QLatin1Char(':'), 0, 0);
        const QString argument = action.section(QLatin1Char(':'), 1);
        const QString verb = head.left(head.size() - 1);
        // "mode" and "calc" carry no motor digit, and the verb above has already lost their last
        // letter, so they are compared by the whole head and handled before a form is looked up.
        if (head == QLatin1String("mode")) {
            m_motor->setMotorMode(argument.toInt());
            return;
        }
        if (head == QLatin1String("calc")) {
            // Emits the calculator's signal directly, which tests the way from result to command
            // without opening its window. "2.5,-1.25" arrives as A = 2.5 and B = -1.25.
            emit m_menu1->calculator()->sigUpdateLineA_lineB(argument.section(',', 0, 0).toFloat(),
                                                             argument.section(',', 1).toFloat());
            return;
        }
        MotorSpeedWidget *target = form(head.right(1));
        Ui_speedWidget &ui = target->form();
        const bool second = target == m_forms[1];
        if (verb == QLatin1String("enter") || verb == QLatin1String("leave")) {
            auto *edit = target->findChild<LineEdit *>(argument.section(QLatin1Char('='), 0, 0));
            QVERIFY2(edit, qPrintable(action));
            edit->clear();
            QTest::keyClicks(edit, argument.section(QLatin1Char('='), 1));
            // Return and loss of focus are kept apart: "enter" stops here with the focus in place,
            // and "leave" goes on without having pressed Return.
            if (verb == QLatin1String("enter")) {
                QTest::keyClick(edit, Qt::Key_Return);
                return;
            }
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(edit, &out);
        } else if (verb == QLatin1String("click")) {
            (argument == QLatin1String("pulse") ? ui.pulseRadioBtn : ui.analogRadioBtn)->click();
        } else if (verb == QLatin1String("auto")) {
            // A click toggles, so the outcome depends on the stored state: the same action turns
            // auto range on in one row and off in another.
            ui.autoRangeCheckBox->click();
        } else if (verb == QLatin1String("range")) {
            ui.analogComb->setCurrentIndex(argument.toInt());
        } else if (verb == QLatin1String("filter")) {
            ui.lineFilterComb->setCurrentIndex(argument.toInt());
        } else if (verb == QLatin1String("unit")) {
            // Goes round the input field, so a text with a line feed reaches the menu as if the
            // form had reported it.
            emit target->sigSpeedUnitChanged(argument);
        } else if (verb == QLatin1String("load")) {
            second ? m_menu2->loadSettings() : m_menu1->loadSettings();
        } else if (verb == QLatin1String("retranslate")) {
            second ? m_menu2->retranslate() : m_menu1->retranslate();
        } else if (verb == QLatin1String("follow")) {
            emit m_motor->sigUpdateUIAutoRangeIndex();
        } else {
            // Ends act() and marks the row as failed, so a misspelt verb in the table cannot pass
            // as an action without effect.
            QFAIL(qPrintable("unknown action " + action));
        }
    }

    // "key:<settings key>=<text>", "<what><motor>=<value>" for layout,
    // sensor, range, filter, rangeEnabled, switch and title,
    // "field<motor>:<name>=<text>", and "modelUpper=" / "modelLower=" for
    // the motor model's copy of motor 1's pulse range, "unitChanges=" for the
    // motor model's unit-change reports.
    QString observed(const QString &check) const
    {
        // Only the part before the first "=" is used here; the test compares the part after it
        // with the returned text.
        const QString what = check.section(QLatin1Char('='), 0, 0);
        if (what.startsWith(QLatin1String("key:")))
            return m_settings->value(what.mid(4)).toString();
        if (what == QLatin1String("unitChanges"))
            return QString::number(m_unitChanges->count());
        if (what == QLatin1String("modelUpper"))
            return QString::number(m_motor->getSpeedPulseUpRange(1));
        if (what == QLatin1String("modelLower"))
            return QString::number(m_motor->getSpeedPulseLowRange(1));
        if (what.startsWith(QLatin1String("field"))) {
            // In "field1:ratioLineEdit" position 5 holds the motor digit and the name starts at 7.
            // A wrong name gives a text that shows up in the failure message.
            const auto *edit = form(what.mid(5, 1))->findChild<LineEdit *>(what.mid(7));
            return edit ? edit->text() : QStringLiteral("(no field)");
        }
        MotorSpeedWidget *target = form(what.right(1));
        Ui_speedWidget &ui = target->form();
        const QString name = what.left(what.size() - 1);
        // Pulse only shares stack page 1 with the pulse layout, so the title label has to be asked
        // first. isHidden() tells whether the label itself was hidden, whatever the state of its
        // parents.
        if (name == QLatin1String("layout"))
            return QString::number(!ui.sensorTitleLabel->isHidden() ? 2 : ui.stackedWidget->currentIndex());
        if (name == QLatin1String("sensor"))
            return QString::number(target->sensorModeGroup()->checkedId());
        if (name == QLatin1String("range"))
            return QString::number(ui.analogComb->currentIndex());
        if (name == QLatin1String("filter"))
            return QString::number(ui.lineFilterComb->currentIndex());
        // Flags come back as "1" or "0", which is how the tables write them.
        if (name == QLatin1String("rangeEnabled"))
            return QString::number(ui.analogComb->isEnabled());
        if (name == QLatin1String("switch"))
            return QString::number(ui.autoRangeCheckBox->isChecked());
        if (name == QLatin1String("title"))
            return ui.speed1->text();
        return QStringLiteral("(unknown check)");
    }

private slots:
    void initTestCase()
    {
        // F32 must be known to the meta-type system by the name used in signals before a queued
        // connection or a signal spy can carry such an argument.
        qRegisterMetaType<F32>("F32");
        m_env.reset(new TestEnvironment);
        m_settings = m_env->settings();
        QVERIFY(m_link.connect());
    }

    // The menus go first because they are bound to the forms and the model; the panel then takes
    // the forms with it, and the model goes last, after the spy that watches it. This runs after
    // failed rows as well.
    void cleanup()
    {
        m_menu1.reset();
        m_menu2.reset();
        m_panel.reset();
        m_unitChanges.reset();
        m_motor.reset();
    }

    void cleanupTestCase() { m_link.stop(); }

    // The expected bytes cover all actions of a row together, in the order sent, and an empty
    // array demands that nothing was sent at all. The checks are made after the last action.
    void menusStoreAndSend_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QStringList>("checks");
        // The stored type counts from 1 (1 analog, 2 pulse), while the form's buttons and layouts
        // count from 0, so a stored 2 shows as sensor1=1 and layout1=1.
        const QStringList pulse = {"Motor/SpeedType1=2"};

        // With an empty store the defaults appear: analog, range index 4 and auto range off. Motor
        // 2 shows the pulse-only layout whatever motor 1 uses.
        QTest::newRow("no stored type loads analog")
            << QStringList() << QStringList() << QByteArray()
            << QStringList{"sensor1=0", "layout1=0", "layout2=2", "switch1=0", "range1=4", "rangeEnabled1=1",
                           "field1:ratioLineEdit=1.0000", "field1:scaleALineEdit=1.000", "field1:pluseNLineEidt=60"};
        QTest::newRow("two motors give pulse only")
            << QStringList{"Motor/SpeedType1=1"} << QStringList{"mode:1"} << QByteArray()
            << QStringList{"layout1=2", "layout2=2"};
        // Mode 1 changes the layout but not the stored type, which is why going back to mode 0 can
        // restore analog.
        QTest::newRow("one motor again gives the stored type")
            << QStringList{"Motor/SpeedType1=1"} << QStringList{"mode:1", "mode:0"} << QByteArray()
            << QStringList{"layout1=0", "key:Motor/SpeedType1=1"};
        QTest::newRow("stored pulse type")
            << pulse << QStringList() << QByteArray() << QStringList{"sensor1=1", "layout1=1"};
        // Choosing pulse turns auto range off by setting both status keys to 1 and puts the stored
        // range at 4. The box thereby moves from 2 to 4, and that index change is what sends the
        // second command.
        QTest::newRow("pulse chosen, then loaded")
            << QStringList{"Motor/SpeedType1=1", "Motor/CurAutorangeStatus1=0", "Motor/CurRangeValue1=2"}
            << QStringList{"click1:pulse", "load1"}
            << QByteArray(":MOTor1:SPEed:TYPE PULSE\n:MOTor1:SPEed:RANGe 20V\n")
            << QStringList{"key:Motor/SpeedType1=2", "key:Motor/CurAutorangeStatusPulse1=1",
                           "key:Motor/CurAutorangeStatus1=1", "key:Motor/CurRangeValue1=4", "switch1=0",
                           "rangeEnabled1=1", "range1=4", "layout1=1"};
        // The range stays at 4 from the pulse choice, so the last load changes no index and 20V is
        // sent once. Auto range is not switched on again by returning to analog.
        QTest::newRow("back to analog shows auto range off")
            << QStringList{"Motor/SpeedType1=1", "Motor/CurAutorangeStatus1=0", "Motor/CurRangeValue1=2"}
            << QStringList{"click1:pulse", "load1", "click1:analog", "load1"}
            << QByteArray(":MOTor1:SPEed:TYPE PULSE\n:MOTor1:SPEed:RANGe 20V\n:MOTor1:SPEed:TYPE ANALOG\n")
            << QStringList{"key:Motor/SpeedType1=1", "switch1=0", "range1=4", "layout1=0"};
        // The boxes already show the stored indexes, so setting them again is no change and sends
        // nothing. The stored status 0 means on: the switch is checked and the range box disabled.
        QTest::newRow("loading that changes nothing")
            << QStringList{"Motor/CurlineFileterIndex1=1", "Motor/CurRangeValue1=2", "Motor/CurAutorangeStatus1=0"}
            << QStringList{"load1", "load2"} << QByteArray()
            << QStringList{"filter1=1", "range1=2", "switch1=1", "rangeEnabled1=0"};
        // Retranslating puts both boxes at 0 in silence. Loading then moves them to 1 and 3, which
        // counts as a change, so the filter and the range go out although the stored values are
        // the same.
        QTest::newRow("loading after a language switch re-sends")
            << QStringList{"Motor/CurlineFileterIndex1=1", "Motor/CurRangeValue1=3"}
            << QStringList{"retranslate1", "load1"}
            << QByteArray(":MOTor1:FILTer:LINE:SPEed 100\n:MOTor1:SPEed:RANGe 10V\n")
            << QStringList{"filter1=1", "range1=3"};
        QTest::newRow("range and filter picked")
            << QStringList() << QStringList{"range1:3", "filter1:2"}
            << QByteArray(":MOTor1:SPEed:RANGe 10V\n:MOTor1:FILTer:LINE:SPEed 1000\n")
            << QStringList{"key:Motor/CurRangeValue1=3", "key:Motor/CurlineFileterIndex1=2"};
        // The stored status is the reverse of the command: on is stored as 0 and sent as AUTO 1.
        // The next row has off as 1 and AUTO 0.
        QTest::newRow("auto range on")
            << QStringList() << QStringList{"auto1:"} << QByteArray(":MOTor1:SPEed:AUTO 1\n")
            << QStringList{"key:Motor/CurAutorangeStatus1=0", "rangeEnabled1=0", "switch1=1"};
        QTest::newRow("auto range off")
            << QStringList{"Motor/CurAutorangeStatus1=0"} << QStringList{"auto1:"}
            << QByteArray(":MOTor1:SPEed:AUTO 0\n")
            << QStringList{"key:Motor/CurAutorangeStatus1=1", "rangeEnabled1=1"};
        // The ratio is stored and sent with four decimals, scale A and B with three. The two scale
        // keys carry no motor digit, unlike the ratio's.
        QTest::newRow("ratio, scale A and B, pulse count")
            << QStringList()
            << QStringList{"enter1:ratioLineEdit=3", "enter1:scaleALineEdit=2", "enter1:scaleBLineEdit=-4.5"}
            << QByteArray(":MOTor1:SPEed:SCALing 3.0000\n:MOTor1:SPEed:LSCale:AVALue 2.000\n"
                          ":MOTor1:SPEed:LSCale:BVALue -4.500\n")
            << QStringList{"key:Motor/SpeedCoef1=3.0000", "key:Motor/SpeedK=2.000", "key:Motor/SpeedB=-4.500"};
        QTest::newRow("pulses per revolution")
            << pulse << QStringList{"enter1:pluseNLineEidt=0030"} << QByteArray(":MOTor1:SPEed:PULSe 30\n")
            << QStringList{"key:Motor/PulsePerCycle1=30"};
        // The lower limit may equal the upper one, here the default 10000. The command carries
        // both limits, upper first, even if just one was entered.
        QTest::newRow("lower equal to upper at its default")
            << pulse << QStringList{"enter1:rangeLowLineEdit=10000"}
            << QByteArray(":MOTor1:SPEed:PRANge 10000.0000, 10000.0000\n")
            << QStringList{"key:Motor/SpeedPulseLowRange1=10000.0000", "modelLower=10000"};
        QTest::newRow("upper comes first")
            << pulse << QStringList{"enter1:rangeUpLineEdit=20000"}
            << QByteArray(":MOTor1:SPEed:PRANge 20000.0000, 0.0000\n")
            << QStringList{"key:Motor/SpeedPulseUpRange1=20000.0000", "modelUpper=20000"};
        // The form cuts 200000 to 99999.9999 and reports it without comparing the pair. The menu
        // finds it above the upper limit, which is 10000 by default, and puts the stored 12.5000
        // back in the field, with no change to store or model and no command.
        QTest::newRow("clamped lower above upper refused")
            << QStringList{"Motor/SpeedType1=2", "Motor/SpeedPulseLowRange1=12.5000"}
            << QStringList{"leave1:rangeLowLineEdit=200000"} << QByteArray()
            << QStringList{"field1:rangeLowLineEdit=12.5000", "key:Motor/SpeedPulseLowRange1=12.5000",
                           "modelLower=12.5"};
        // Both numbers are brought to three decimals before they are shown, stored and sent, A
        // before B.
        QTest::newRow("calculator result")
            << QStringList() << QStringList{"calc:2.5,-1.25"}
            << QByteArray(":MOTor1:SPEed:LSCale:AVALue 2.500\n:MOTor1:SPEed:LSCale:BVALue -1.250\n")
            << QStringList{"key:Motor/SpeedK=2.500", "key:Motor/SpeedB=-1.250", "field1:scaleALineEdit=2.500",
                           "field1:scaleBLineEdit=-1.250"};
        // An empty unit is a real value: it goes out as an empty quoted string and counts as a
        // change.
        QTest::newRow("empty unit")
            << QStringList() << QStringList{"enter1:unitLineEdit="} << QByteArray(":MOTor1:SPEed:UNIT \"\"\n")
            << QStringList{"key:Motor/Speed/Unit1=", "unitChanges=1"};
        // Inside the quoted command string a quote is doubled, and the semicolon is part of the
        // text. The store keeps the unit as it was typed.
        QTest::newRow("unit with a quote")
            << QStringList() << QStringList{"enter1:unitLineEdit=r\"s;x"}
            << QByteArray(":MOTor1:SPEed:UNIT \"r\"\"s;x\"\n") << QStringList{"key:Motor/Speed/Unit1=r\"s;x"};
        // The form's own retranslation writes "Speed1" into the title, so the title2 check proves
        // that motor 2's menu sets its own title again afterwards.
        QTest::newRow("motor 2 defaults and title")
            << QStringList() << QStringList{"retranslate2"} << QByteArray()
            << QStringList{"title2=Speed2", "title1=Speed1", "layout2=2", "field2:unitLineEdit=rpm",
                           "field2:rangeUpLineEdit=10000.0000", "field2:rangeLowLineEdit=0.0000",
                           "field2:pluseNLineEidt=60", "field2:ratioLineEdit=1.0000"};
        // The lower limit 250 is below the stored 500 and goes out with it. The upper limit 100 is
        // then below 250, so the form restores 500.0000 and no second PRANge follows. modelLower=0
        // shows that motor 1's limit stayed out of it.
        QTest::newRow("motor 2 entries")
            << QStringList{"Motor/SpeedPulseUpRange2=500.0000"}
            << QStringList{"enter2:ratioLineEdit=2", "enter2:unitLineEdit=Hz", "enter2:pluseNLineEidt=100",
                           "enter2:rangeLowLineEdit=250", "enter2:rangeUpLineEdit=100"}
            << QByteArray(":MOTor2:SPEed:SCALing 2.0000\n:MOTor2:SPEed:UNIT \"Hz\"\n:MOTor2:SPEed:PULSe 100\n"
                          ":MOTor2:SPEed:PRANge 500.0000, 250.0000\n")
            << QStringList{"key:Motor/SpeedCoef2=2.0000", "key:Motor/Speed/Unit2=Hz",
                           "key:Motor/PulsePerCycle2=100", "key:Motor/SpeedPulseLowRange2=250.0000",
                           "field2:rangeUpLineEdit=500.0000", "modelLower=0", "unitChanges=1"};
        // Values from the instrument's settings file that the boxes do not
        // hold or that no command may carry.
        QTest::newRow("stored range 9")
            << QStringList{"Motor/CurRangeValue1=9"} << QStringList{"load1", "retranslate1", "load1"} << QByteArray()
            << QStringList{"range1=0", "key:Motor/CurRangeValue1=9"};
        // No box entry has index -1, so the filter box stays at its first entry, nothing is sent
        // for it and the stored value is kept. The range command comes from the default index 4,
        // loaded after retranslating had put the box at 0.
        QTest::newRow("stored filter -1")
            << QStringList{"Motor/CurlineFileterIndex1=-1"} << QStringList{"retranslate1", "load1"}
            << QByteArray(":MOTor1:SPEed:RANGe 20V\n")
            << QStringList{"filter1=0", "key:Motor/CurlineFileterIndex1=-1"};
        // The stored text is not a number, so the command carries 0.0000 in its place and the part
        // after the semicolon is not sent. The field still shows the text as stored.
        QTest::newRow("stored upper 1;*RST")
            << QStringList{"Motor/SpeedType1=2", "Motor/SpeedPulseUpRange1=1;*RST"}
            << QStringList{"enter1:rangeLowLineEdit=0"} << QByteArray(":MOTor1:SPEed:PRANge 0.0000, 0.0000\n")
            << QStringList{"field1:rangeUpLineEdit=1;*RST"};
        // The same for the other limit: the new upper value 5.0000 goes out beside 0.0000 for the
        // unreadable lower one.
        QTest::newRow("stored lower 1;*RST")
            << QStringList{"Motor/SpeedType1=2", "Motor/SpeedPulseLowRange1=1;*RST"}
            << QStringList{"enter1:rangeUpLineEdit=5"} << QByteArray(":MOTor1:SPEed:PRANge 5.0000, 0.0000\n")
            << QStringList{"key:Motor/SpeedPulseUpRange1=5.0000"};
        // A line feed would end the command in the middle of the unit, and the other text is not
        // ASCII. Both are refused before anything is stored, sent or announced, and the fields go
        // back to the stored units.
        QTest::newRow("units no command can carry")
            << QStringList{"Motor/Speed/Unit1=Nm", "Motor/Speed/Unit2=Hz"}
            << QStringList{"unit1:rpm\n*RST", QString::fromUtf8("unit2:\xe8\xbd\xac")} << QByteArray()
            << QStringList{"key:Motor/Speed/Unit1=Nm", "key:Motor/Speed/Unit2=Hz", "field1:unitLineEdit=Nm",
                           "field2:unitLineEdit=Hz", "unitChanges=0"};
    }

    void menusStoreAndSend()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, actions);
        QFETCH(QByteArray, sent);
        QFETCH(QStringList, checks);
        QVERIFY(bindMenus(stored));
        for (const QString &action : actions)
            act(action);
        // The bytes are compared before the checks, so a wrong command is reported first and the
        // row ends there.
        QCOMPARE(m_link.receivedBytesUpToMark(), sent);
        // The message repeats the observed value, because a plain comparison would not tell which
        // of the row's checks failed.
        for (const QString &check : checks)
            QVERIFY2(observed(check) == check.section(QLatin1Char('='), 1),
                     qPrintable(check + " but got " + observed(check)));
    }

    void rangeFollowsOnlyWithAutoRangeAndAnalog_data()
    {
        QTest::addColumn<QString>("autoRangeStatus");
        QTest::addColumn<bool>("pulseChecked");
        QTest::addColumn<int>("rangeAfter");
        // The box starts at 4 and the store is then set to 1, so 1 afterwards means that the box
        // followed and 4 that it stayed. Status "0" is auto range on.
        QTest::newRow("auto range on, analog") << "0" << false << 1;
        QTest::newRow("auto range off") << "1" << false << 4;
        QTest::newRow("pulse checked") << "0" << true << 4;
    }

    void rangeFollowsOnlyWithAutoRangeAndAnalog()
    {
        QFETCH(QString, autoRangeStatus);
        QFETCH(bool, pulseChecked);
        QFETCH(int, rangeAfter);
        QVERIFY(bindMenus({"Motor/CurRangeValue1=4", "Motor/CurAutorangeStatus1=" + autoRangeStatus}));
        // Following the instrument must not look like a choice by the user: a report from the form
        // would be sent back as a range command.
        QSignalSpy reported(m_forms[0], &MotorSpeedWidget::sigRangeChanged);
        // setChecked() emits no click, so the menu does not handle it as a new sensor choice,
        // which would also switch auto range off. The row thus differs from the first in the
        // checked button alone.
        if (pulseChecked)
            m_forms[0]->form().pulseRadioBtn->setChecked(true);
        // As the motor model does when the instrument chose another range.
        m_settings->setValue(QStringLiteral("Motor/CurRangeValue1"), 1);
        // Emitted after the store was written, because the signal carries no index and the new
        // range has to be found there.
        emit m_motor->sigUpdateUIAutoRangeIndex();
        QCOMPARE(m_forms[0]->form().analogComb->currentIndex(), rangeAfter);
        // The box can be used just while auto range is off, and the checked sensor button makes no
        // difference to that.
        QCOMPARE(m_forms[0]->form().analogComb->isEnabled(), autoRangeStatus == QLatin1String("1"));
        QCOMPARE(reported.count(), 0);
        QCOMPARE(m_link.receivedBytesUpToMark(), QByteArray());
    }

    // Starts with two menus that have no form: null is refused with -1 and leaves both the bound
    // widget and the calculator null. The calculator exists once a form is bound.
    void bindingRefusesNullAndOpensCalculator()
    {
        MenuMotorSpeed_Single single;
        MenuMotorSpeedTwo two;
        QCOMPARE(single.setWidget(nullptr), -1);
        QCOMPARE(two.setWidget(nullptr), -1);
        QCOMPARE(single.boundWidget(), nullptr);
        QCOMPARE(single.calculator(), nullptr);

        QVERIFY(bindMenus({}));
        MenuMotorCalculate *calculator = m_menu1->calculator();
        QVERIFY(calculator);
        QCOMPARE(calculator->mode(), 1);
        QVERIFY(!calculator->isVisible());
        m_forms[0]->form().calculateBtn->click();
        // Opening and closing may need the event loop, so the state is polled instead of read
        // once.
        QTRY_VERIFY(calculator->isVisible());
        // A point field losing the focus would confirm its point.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        // Drops whatever a confirmed point has sent, so the empty result after Cancel speaks for
        // Cancel alone.
        m_link.receivedBytesUpToMark();
        calculator->form().cancelButton->click();
        QTRY_VERIFY(!calculator->isVisible());
        QCOMPARE(m_link.receivedBytesUpToMark(), QByteArray());
    }
};

QTEST_MAIN(MotorSpeedMenusTest)
#include "tst_motorspeedmenus.moc"
