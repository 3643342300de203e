// The range window's value edits, scaling switches, wiring-sync switch,
// wiring choices and Select button against the simulated instrument over
// loopback: commands in order, keys, edit texts, signals, the wiring groups
// and the marks on the element labels as drawn.
#include "ProgramLook.h"
#include "RangeWindowSession.h"

#include <QPushButton>

namespace {
// Eight elements: 1-3, 7 and 8 on boards of type 1, 4 and 5 on type 5, 6 on
// type 2. The Select button's first press marks 1-3, 7 and 8, its second 4 and 5.
constexpr quint32 BoardTypes[] = {1, 1, 1, 5, 5, 2, 1, 1};
constexpr int Installed = 8;

void boards(DataBuilders::ConfigTableBuilder &table)
{
    for (int e = 0; e < Installed; ++e)
        table.boardType(e, BoardTypes[e]);
}

enum Kind { SensorRatio, Phase, Vt, Ct, Sf };
using Keys = QMap<QString, QString>;
using Commands = QList<QByteArray>;
using Texts = QMap<int, QString>;
} // namespace

// One session and one window serve all tests. A test brings them to a known state with prepare,
// clears the command log, acts on a widget, and then compares the commands from sentCommands, the
// stored keys, the widgets and the signals in m_emitted. Element indexes count from 0 in the code
// and the settings, and from 1 in the commands.
class TestRangeValues : public QObject
{
    Q_OBJECT

private:
    RangeWindowSession m_session;
    std::unique_ptr<ProgramLook> m_look;
    // Signals in order of arrival, written as "ct 2=2" or "scaling". One list for all of them
    // makes the order between a switch and its value testable.
    QStringList m_emitted;

    RangeWindow *window() { return m_session.window.get(); }

    RangeLineEdit *edit(int kind, int element)
    {
        switch (kind) {
        case SensorRatio:
            return window()->extSensorEdit(element);
        case Phase:
            return window()->phaseEdit(element);
        case Vt:
            return window()->vtEdit(element);
        case Ct:
            return window()->ctEdit(element);
        default:
            return window()->sfEdit(element);
        }
    }

    // Stored defaults, the wiring group of `group` (id 1) in the keys as the
    // system model keeps it, the wiring-sync switch, then the window shown
    // afresh and the Select button pressed.
    void prepare(bool sync, const QList<int> &group, int presses)
    {
        Settings *settings = m_session.settings;
        for (int e = 0; e < Installed; ++e) {
            // With group {0, 1}, elements 0 and 1 get id 1, count 2 and type 1; the others get id
            // 0, count 1 and type 0, which is how a single element is stored.
            const bool member = group.contains(e);
            settings->setValue(QStringLiteral("ELEMENT%1/WiringID").arg(e), member ? 1 : 0);
            settings->setValue(QStringLiteral("ELEMENT%1/WiringCounts").arg(e), member ? group.size() : 1);
            // The type is the index in the wiring box: 1 is 1P3W for two elements, 4 is 3P4W for
            // three. A group of any size other than two is stored as 4.
            settings->setValue(QStringLiteral("ELEMENT%1/WiringType").arg(e), member ? (group.size() == 2 ? 1 : 4) : 0);
            settings->setValue(QStringLiteral("Element%1/POWER/SCalingSwitch").arg(e), QStringLiteral("0"));
            for (const char *ratio : {"VT", "CT", "SF"})
                settings->setValue(QStringLiteral("Element%1/POWER/%2").arg(e).arg(QLatin1String(ratio)), 1);
            settings->setValue(QStringLiteral("Element%1/I/ExtSensorRatio").arg(e), 1000);
            settings->setValue(QStringLiteral("Element%1/I/CurrentPhase").arg(e), 0);
            settings->setValue(QStringLiteral("Element%1/I/IsExtSensorOn").arg(e), QStringLiteral("0"));
            settings->setValue(QStringLiteral("Element%1/U/IsAutoRange").arg(e), QStringLiteral("0"));
            settings->setValue(QStringLiteral("Element%1/SYNC/SyncIndex").arg(e), 0);
        }
        settings->setValue(QStringLiteral("GUI/PowerMeasure/WiringSyncSwitch"), sync);
        // The keys must be written before this refresh, because the window takes its state from
        // them. Showing it again also has to start the selection cycle anew: a row that presses
        // twice expects elements 3 and 4, whatever the row before selected.
        window()->hide();
        window()->refreshWindow();
        window()->show();
        for (int press = 0; press < presses; ++press)
            emit window()->selectionButton()->pressed();
        // Emptied last, so signals raised while the window is set up do not count for the test.
        m_emitted.clear();
    }

    // Typed and committed: the edit hands the window the text it accepted.
    void type(RangeLineEdit *target, const QString &text)
    {
        // Setting the text alone does not commit it, so the signal is emitted by hand. No key
        // events are involved, so a text such as "+90" or " 5" arrives just as the row gives it.
        target->setText(text);
        emit target->editingFinished(text);
    }

    QList<QByteArray> sentCommands(const QList<QByteArray> &prefixes)
    {
        // A failed mark must not look like silence: an empty list would match the rows that expect
        // no command, so a text that no row expects is returned.
        if (!m_session.log->mark())
            return {"(no mark)"};
        return m_session.log->linesStartingWith(prefixes);
    }

private slots:
    void initTestCase()
    {
        m_look.reset(new ProgramLook);
        SessionSetup setup;
        setup.configTable = boards;
        QVERIFY(m_session.start(setup));
        // The instrument's own groups dissolved: every element stands alone.
        for (const char *start : {"1", "4", "7"})
            ConnectManager::instance()->sendCommand(QStringLiteral("MEASure:WIRing %1, 1P2W\n").arg(QLatin1String(start)));
        // The commands are handled on the other side of the loopback, so the groups vanish some
        // time later. The table is sent after that, when the instrument holds single elements.
        QTRY_VERIFY_WITH_TIMEOUT(m_session.fixture.sessionInstrument->wiringGroups().isEmpty(), SessionFixture::WaitMs);
        QVERIFY(m_session.reconfigure(boards));
        const auto record = [this](const char *name) {
            return [this, name](int element, double value) {
                m_emitted << QStringLiteral("%1 %2=%3").arg(QLatin1String(name)).arg(element).arg(value);
            };
        };
        connect(window(), &RangeWindow::extSensorChanged, this, record("ratio"));
        connect(window(), &RangeWindow::phaseCompensaleChanged, this,
                [this](int element, float value) { m_emitted << QStringLiteral("phase %1=%2").arg(element).arg(value); });
        connect(window(), &RangeWindow::scalingVtChanged, this, record("vt"));
        connect(window(), &RangeWindow::scalingCtChanged, this, record("ct"));
        connect(window(), &RangeWindow::scalingSfChanged, this, record("sf"));
        connect(window(), &RangeWindow::scalingChanged, this, [this] { m_emitted << QStringLiteral("scaling"); });
    }

    void cleanupTestCase()
    {
        m_session.stop();
        m_look.reset();
    }

    // Runs after a failed row too, so a message left over from it is not taken for the next row's.
    void cleanup()
    {
        window()->hide();
        RangeWindowSession::takeMessage();
        m_session.host.messages.clear();
    }

    // (wiring sync, group, selection, edit, element, text) → commands, keys,
    // edit texts, signals and scaling switches.
    void valueEditsSendTheirCommands_data()
    {
        QTest::addColumn<bool>("sync");
        QTest::addColumn<QList<int>>("group");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Commands>("commands");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<Texts>("texts");
        QTest::addColumn<QStringList>("emitted");
        QTest::addColumn<QList<int>>("scaling");

        QTest::newRow("CT alone, sync off")
            << false << QList<int>() << 0 << int(Ct) << 2 << "2" << Commands{":INPut:SCALing:CT 3,2\n"}
            << Keys{{"Element2/POWER/CT", "2"}, {"Element2/POWER/SCalingSwitch", "0"}} << Texts{{2, "2.0000"}}
            << QStringList{"ct 2=2"} << QList<int>();
        // Spreading a ratio over a wiring group also turns scaling on for each member. Per member
        // the value command goes before the STATe command, while the signals come the other way
        // round: "scaling", then "vt 0=1.5". Element 2, outside the group, keeps 1.
        QTest::newRow("VT over the group, sync on")
            << true << QList<int>{0, 1} << 0 << int(Vt) << 1 << "1.5"
            << Commands{":INPut:SCALing:PT 1,1.5\n", ":INPut:SCALing:STATe:ELEMent1 1\n", ":INPut:SCALing:PT 2,1.5\n",
                        ":INPut:SCALing:STATe:ELEMent2 1\n"}
            << Keys{{"Element0/POWER/VT", "1.5"}, {"Element1/POWER/VT", "1.5"}, {"Element0/POWER/SCalingSwitch", "1"},
                    {"Element1/POWER/SCalingSwitch", "1"}, {"Element2/POWER/VT", "1"}}
            << Texts{{0, "1.5000"}, {1, "1.5000"}} << QStringList{"scaling", "vt 0=1.5", "scaling", "vt 1=1.5"}
            << QList<int>{0, 1};
        QTest::newRow("sensor ratio over the group, sync on: no scaling")
            << true << QList<int>{0, 1} << 0 << int(SensorRatio) << 0 << "20"
            << Commands{":RANGE:CURRent:EXTSensor:SRATio 1, 20\n", ":RANGE:CURRent:EXTSensor:SRATio 2, 20\n"}
            << Keys{{"Element0/I/ExtSensorRatio", "20"}, {"Element1/I/ExtSensorRatio", "20"},
                    {"Element1/POWER/SCalingSwitch", "0"}}
            << Texts{{0, "20.0000"}, {1, "20.0000"}} << QStringList{"ratio 0=20", "ratio 1=20"} << QList<int>();
        // Wiring sync alone turns nothing on: element 3 has no partners, so the edit reaches it
        // alone and its scaling key stays 0.
        QTest::newRow("sync on, element in no group: alone")
            << true << QList<int>{0, 1} << 0 << int(Ct) << 3 << "2" << Commands{":INPut:SCALing:CT 4,2\n"}
            << Keys{{"Element3/POWER/CT", "2"}, {"Element3/POWER/SCalingSwitch", "0"}} << Texts{{3, "2.0000"}}
            << QStringList{"ct 3=2"} << QList<int>();
        // Two presses select 3 and 4. The typed edit keeps ".5" as entered, while the other one is
        // filled with "0.5000"; key and command hold the number 0.5.
        QTest::newRow("sensor ratio on the selection")
            << false << QList<int>() << 2 << int(SensorRatio) << 3 << ".5"
            << Commands{":RANGE:CURRent:EXTSensor:SRATio 4, 0.5\n", ":RANGE:CURRent:EXTSensor:SRATio 5, 0.5\n"}
            << Keys{{"Element3/I/ExtSensorRatio", "0.5"}, {"Element4/I/ExtSensorRatio", "0.5"}}
            << Texts{{3, ".5"}, {4, "0.5000"}} << QStringList{"ratio 3=0.5", "ratio 4=0.5"} << QList<int>();
        // The elements are both a group and the selection, and the selection wins: scaling stays 0
        // and the typed edit keeps "3", where the group path would switch scaling on and rewrite
        // it as "3.0000".
        QTest::newRow("CT on the selection, sync on")
            << true << QList<int>{3, 4} << 2 << int(Ct) << 4 << "3"
            << Commands{":INPut:SCALing:CT 4,3\n", ":INPut:SCALing:CT 5,3\n"}
            << Keys{{"Element3/POWER/CT", "3"}, {"Element4/POWER/CT", "3"}, {"Element3/POWER/SCalingSwitch", "0"}}
            << Texts{{3, "3.0000"}, {4, "3"}} << QStringList{"ct 3=3", "ct 4=3"} << QList<int>();
        // The text is read as a number, so the sign is gone from command and key. The phase edit
        // shows two decimals, the ratio edits four.
        QTest::newRow("phase, a sign in front")
            << false << QList<int>() << 0 << int(Phase) << 4 << "+90"
            << Commands{":RANGE:CURRent:PHACalibration:SRATio Element5,90\n"} << Keys{{"Element4/I/CurrentPhase", "90"}}
            << Texts{{4, "90.00"}} << QStringList{"phase 4=90"} << QList<int>();
        QTest::newRow("SF, a blank in front")
            << false << QList<int>() << 0 << int(Sf) << 5 << " 5" << Commands{":INPut:SCALing:SF 6,5\n"}
            << Keys{{"Element5/POWER/SF", "5"}} << Texts{{5, "5.0000"}} << QStringList{"sf 5=5"} << QList<int>();
        QTest::newRow("VT, trailing zeros")
            << false << QList<int>() << 0 << int(Vt) << 6 << "2.50" << Commands{":INPut:SCALing:PT 7,2.5\n"}
            << Keys{{"Element6/POWER/VT", "2.5"}} << Texts{{6, "2.5000"}} << QStringList{"vt 6=2.5"} << QList<int>();
    }

    void valueEditsSendTheirCommands()
    {
        QFETCH(bool, sync);
        QFETCH(QList<int>, group);
        QFETCH(int, presses);
        QFETCH(int, kind);
        QFETCH(int, element);
        QFETCH(QString, text);
        QFETCH(Commands, commands);
        QFETCH(Keys, keys);
        QFETCH(Texts, texts);
        QFETCH(QStringList, emitted);
        QFETCH(QList<int>, scaling);
        prepare(sync, group, presses);
        QVERIFY(m_session.log->clear());

        type(edit(kind, element), text);
        QCOMPARE(sentCommands({":RANGE", ":INPut"}), commands);
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            QVERIFY2(m_session.setting(it.key()) == it.value(), qPrintable(it.key() + " = " + m_session.setting(it.key())));
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            QCOMPARE(edit(kind, it.key())->text(), it.value());
        QCOMPARE(m_emitted, emitted);
        // All eight are checked, so a switch turned on outside the expected list also fails the
        // row. The CT edit has to be enabled exactly when the switch is on.
        for (int e = 0; e < Installed; ++e) {
            QCOMPARE(window()->scalingSwitch(e)->isChecked(), scaling.contains(e));
            QCOMPARE(window()->ctEdit(e)->isEnabled(), scaling.contains(e));
        }
    }

    // The scaling switch: the selection, the group with wiring sync on, else
    // the element alone.
    void scalingSwitchReachesItsElements_data()
    {
        QTest::addColumn<bool>("sync");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("element");
        QTest::addColumn<Commands>("commands");
        QTest::newRow("alone, sync off") << false << 0 << 1 << Commands{":INPut:SCALing:STATe:ELEMent2 1\n"};
        QTest::newRow("group, sync on")
            << true << 0 << 1 << Commands{":INPut:SCALing:STATe:ELEMent1 1\n", ":INPut:SCALing:STATe:ELEMent2 1\n"};
        QTest::newRow("selection")
            << false << 2 << 4 << Commands{":INPut:SCALing:STATe:ELEMent4 1\n", ":INPut:SCALing:STATe:ELEMent5 1\n"};
    }

    void scalingSwitchReachesItsElements()
    {
        QFETCH(bool, sync);
        QFETCH(int, presses);
        QFETCH(int, element);
        QFETCH(Commands, commands);
        prepare(sync, {0, 1}, presses);
        QVERIFY(m_session.log->clear());
        QSignalSpy indicator(window(), &RangeWindow::scalingChanged);
        window()->scalingSwitch(element)->click();
        QCOMPARE(sentCommands({":INPut:SCALing:STATe"}), commands);
        QCOMPARE(indicator.count(), commands.size());
        for (const QByteArray &command : commands) {
            // Turns the command back into an index: in ":INPut:SCALing:STATe:ELEMent5 1" the
            // character after the seven letters of ELEMent is 5, which gives 4. One digit is
            // enough for eight elements.
            const int e = command.mid(command.indexOf("ELEMent") + 7, 1).toInt() - 1;
            QCOMPARE(m_session.setting(QStringLiteral("Element%1/POWER/SCalingSwitch").arg(e)), QStringLiteral("1"));
            QVERIFY(window()->scalingSwitch(e)->isChecked() && window()->vtEdit(e)->isEnabled());
        }
        QVERIFY(window()->isAnyScalingOn());
    }

    // The wiring-sync command has no line end: the CT command after it still
    // arrives as a command of its own.
    void wiringSyncSwitchGoesWithoutLineEnd()
    {
        prepare(false, {}, 0);
        QVERIFY(m_session.log->clear());
        // The instrument's list may already hold commands from earlier tests, so the comparison
        // starts at its present end.
        const int before = m_session.fixture.instrument->commands().size();
        window()->findChild<RangeSwitch *>(QStringLiteral("switchBtn"))->click();
        type(window()->ctEdit(3), QStringLiteral("2"));
        QVERIFY(m_session.log->mark());
        QVERIFY2(m_session.log->beforeMark().contains(":RANGE:SCALING:SWITCH 1:INPut:SCALing:CT 4,2\n"),
                 m_session.log->beforeMark().constData());
        const QStringList seen = m_session.fixture.instrument->commands().mid(before);
        QVERIFY2(seen.contains(QStringLiteral(":RANGE:SCALING:SWITCH 1")), qPrintable(seen.join('|')));
        QVERIFY(seen.contains(QStringLiteral(":INPut:SCALing:CT 4,2")));
        QVERIFY(m_session.settings->value(QStringLiteral("GUI/PowerMeasure/WiringSyncSwitch")).toBool());
        // Nothing else changed for the elements.
        QCOMPARE(m_session.setting(QStringLiteral("Element3/POWER/SCalingSwitch")), QStringLiteral("0"));
        window()->findChild<RangeSwitch *>(QStringLiteral("switchBtn"))->click();
        QVERIFY(!m_session.settings->value(QStringLiteral("GUI/PowerMeasure/WiringSyncSwitch")).toBool());
    }

    // A wiring chosen on an element's box, with the checks that refuse it.
    void wiringChoices_data()
    {
        QTest::addColumn<QList<int>>("group");
        QTest::addColumn<int>("twoWattmeterGroups");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("wiring");
        QTest::addColumn<Commands>("commands");
        QTest::addColumn<Texts>("boxes");
        QTest::addColumn<QString>("message");
        // First element, element count and wiring type as wiringChanged reports them, so {0, 3, 4}
        // is 3P4W on elements 0 to 2. An empty list means the choice is refused, and the row then
        // ends early.
        QTest::addColumn<QList<int>>("changed");

        // The sensor states are levelled before the wiring is sent, and the sync sources follow
        // it. Elements 1 and 2 are synchronised to U1; the first element needs no sync command,
        // and element 3 stays 1P2W.
        QTest::newRow("3P4W on three alike elements")
            << QList<int>() << 0 << 0 << 4
            << Commands{":RANGE:CURRent:EXTSensor:SWITch 2,1\n", "MEASure:WIRing 1, 3P4W\n", "SOURce:SYNC ELEM2, U1\n",
                        "SOURce:SYNC ELEM3, U1\n"}
            << Texts{{0, "3P4W"}, {1, "3P4W"}, {2, "3P4W"}, {3, "1P2W"}} << QString() << QList<int>{0, 3, 4};
        // 1P3W takes element 2 and the next one. Their types are 1 and 5, so nothing is sent and
        // the box goes back to 1P2W.
        QTest::newRow("1P3W over another board type")
            << QList<int>() << 0 << 2 << 1 << Commands() << Texts{{2, "1P2W"}}
            << "Error|Only the elements of same type can be configured into the same wiring system." << QList<int>();
        // Elements 6 and 7 share type 1, so the type check passes and the limit of three groups
        // refuses. This message goes through the host, hence the prefix.
        QTest::newRow("a fourth two-element group with element 8")
            << QList<int>() << 3 << 6 << 1 << Commands() << Texts{{6, "1P2W"}}
            << "host: Error|Only three wiring groups can be set." << QList<int>();
        // Element 1 leaves its group with 2 for the new one with 0. Element 2 is left without a
        // partner and falls back to 1P2W, with no command of its own.
        QTest::newRow("a new group over an old one")
            << QList<int>{1, 2} << 0 << 0 << 1
            << Commands{":RANGE:CURRent:EXTSensor:SWITch 2,1\n", "MEASure:WIRing 1, 1P3W\n", "SOURce:SYNC ELEM2, U1\n"}
            << Texts{{0, "1P3W"}, {1, "1P3W"}, {2, "1P2W"}} << QString() << QList<int>{0, 2, 1};
    }

    void wiringChoices()
    {
        QFETCH(QList<int>, group);
        QFETCH(int, twoWattmeterGroups);
        QFETCH(int, element);
        QFETCH(int, wiring);
        QFETCH(Commands, commands);
        QFETCH(Texts, boxes);
        QFETCH(QString, message);
        QFETCH(QList<int>, changed);
        prepare(false, group, 0);
        // Element 1 with the sensor on and voltage auto; 2 and 3 without.
        m_session.settings->setValue(QStringLiteral("Element0/I/IsExtSensorOn"), QStringLiteral("1"));
        // Index 2 starts with its sensor on like index 0, so joining them needs no sensor command
        // for it; index 1 is still off and is the one switched, as "SWITch 2,1".
        m_session.settings->setValue(QStringLiteral("Element2/I/IsExtSensorOn"), QStringLiteral("1"));
        m_session.settings->setValue(QStringLiteral("Element0/U/IsAutoRange"), QStringLiteral("1"));
        window()->refreshWindow();
        // With a count of 3, announces groups starting at 0, 2 and 4 to the model without storing
        // keys for them, so the limit is reached while elements 6 and 7 are still free.
        for (int g = 0; g < twoWattmeterGroups; ++g)
            m_session.measure->onwiringcountstatus(2 * g, true, 1);
        QVERIFY(m_session.log->clear());
        QSignalSpy wirings(m_session.measure.get(), &GcfgDataMeasure::wiringChanged);

        // A combo box emits activated for user choices and not for setCurrentIndex, so the signal
        // is sent by hand.
        window()->wiringBox(element)->setCurrentIndex(wiring);
        emit window()->wiringBox(element)->activated(wiring);
        // Taken back before the first comparison: a failing QCOMPARE returns at once and would
        // leave the groups counted for the rows after it.
        for (int g = 0; g < twoWattmeterGroups; ++g)
            m_session.measure->onwiringcountstatus(2 * g, false, 1);

        // ":INPut" is in the list though no row expects such a command, so a scaling command sent
        // by a wiring choice fails the row.
        QCOMPARE(sentCommands({":RANGE", ":INPut", "MEASure:WIRing", "SOURce:SYNC"}), commands);
        for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
            QCOMPARE(window()->wiringBox(it.key())->currentText(), it.value());
        const QString shown = RangeWindowSession::takeMessage();
        const QString hosted = m_session.host.messages.isEmpty() ? QString() : "host: " + m_session.host.messages.last();
        QCOMPARE(shown.isEmpty() ? hosted : shown, message);
        QList<int> announced;
        // value(0) is an empty list when no signal came, which matches the refused rows without a
        // separate case.
        for (const QVariant &argument : wirings.value(0))
            announced << argument.toInt();
        QCOMPARE(announced, changed);
        if (changed.isEmpty())
            return;
        const int start = changed.at(0);
        const int count = changed.at(1);
        const QString id = m_session.setting(QStringLiteral("ELEMENT%1/WiringID").arg(start));
        // Id 0 stands for a single element, so a real group needs a positive one, and the loop
        // checks that its members share it.
        QVERIFY(id.toInt() > 0);
        for (int e = start; e < start + count; ++e) {
            QCOMPARE(m_session.setting(QStringLiteral("ELEMENT%1/WiringID").arg(e)), id);
            QCOMPARE(m_session.setting(QStringLiteral("ELEMENT%1/WiringType").arg(e)).toInt(), changed.at(2));
            // The members take the first element's sensor and auto states.
            QVERIFY(window()->extSwitch(e)->isChecked());
            QVERIFY(m_session.settings->value(QStringLiteral("Element%1/I/IsExtSensorOn").arg(e)).toBool());
            QVERIFY(m_session.settings->value(QStringLiteral("Element%1/U/IsAutoRange").arg(e)).toBool());
        }
        // The instrument reports the group in its next table.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // A group is recognised by its first element and its size. The lambda runs again
                // on each retry, because the instrument changes its groups some time after the
                // command.
                for (const SessionInstrument::WiringGroup &g : m_session.fixture.sessionInstrument->wiringGroups()) {
                    if (g.elements.value(0) == start && g.elements.size() == count)
                        return true;
                }
                return false;
            }(),
            SessionFixture::WaitMs);
        // The next row starts from single elements.
        ConnectManager::instance()->sendCommand(QStringLiteral("MEASure:WIRing 1, 1P2W\n"));
        // Groups in the accepted rows start at element 0, so dissolving from 1 is enough. Without
        // the wait the next row could start while the old group still stands.
        QTRY_VERIFY_WITH_TIMEOUT(m_session.fixture.sessionInstrument->wiringGroups().isEmpty(), SessionFixture::WaitMs);
    }

    // Three presses with two shared board types: the first type's elements,
    // the second's, then none; the labels drawn with their marks.
    void selectionCyclesThroughTheBoardTypes()
    {
        prepare(false, {}, 0);
        QPushButton *button = window()->selectionButton();
        const QList<int> firstType = {0, 1, 2, 6, 7};
        const QList<int> secondType = {3, 4};
        const QList<QList<int>> steps = {firstType, secondType, {}};
        const QImage normal(QStringLiteral(":/RangeWindow/element.png"));
        const QImage selected(QStringLiteral(":/RangeWindow/element_selection.png"));
        QVERIFY(!normal.isNull() && !selected.isNull());
        const QPoint probe(8, 4);
        // The drawing check reads this one pixel, so it proves something only if the two pictures
        // differ there.
        QVERIFY(normal.pixelColor(probe) != selected.pixelColor(probe));
        for (int step = 0; step < steps.size(); ++step) {
            emit button->pressed();
            QCOMPARE(button->property("selectionProperty").toInt(), (step + 1) % 3);
            QCOMPARE(window()->selectedElements(), steps.at(step));
            for (int e = 0; e < Installed; ++e) {
                QCOMPARE(window()->elementLabel(e)->property("selectionProperty").toString(),
                         QLatin1String(steps.at(step).contains(e) ? "selection" : "normal"));
            }
            // The picture is compared after the first press only, when marked and plain labels are
            // both on screen.
            if (step != 0)
                continue;
            const QImage picture = window()->grab().toImage();
            for (int e = 0; e < Installed; ++e) {
                QLabel *label = window()->elementLabel(e);
                // The pixel is looked up in window coordinates. This needs the label to draw its
                // picture unscaled from its top left corner and the grab to have one pixel per
                // logical pixel.
                const QPoint at = label->mapTo(window(), probe);
                const QColor expected = (steps.at(0).contains(e) ? selected : normal).pixelColor(probe);
                QCOMPARE(picture.pixelColor(at), expected);
            }
        }
    }

    void selectionWithoutSharedBoardsOnlyLogs()
    {
        // Types 1 to 8, one each, leave no type shared by two boards, so a press has nothing to
        // select and the property stays 0.
        QVERIFY(m_session.reconfigure([](DataBuilders::ConfigTableBuilder &table) {
            for (int e = 0; e < Installed; ++e)
                table.boardType(e, quint32(e + 1));
        }));
        prepare(false, {}, 0);
        MessageCapture capture;
        emit window()->selectionButton()->pressed();
        QCOMPARE(capture.containing(QStringLiteral("Board types are different.")).size(), 1);
        QCOMPARE(window()->selectionButton()->property("selectionProperty").toInt(), 0);
        QVERIFY(window()->selectedElements().isEmpty());
        // The session is shared, so the usual boards go back in for tests that run after this one.
        QVERIFY(m_session.reconfigure(boards));
    }
};

QTEST_MAIN(TestRangeValues)
#include "tst_rangevalues.moc"
