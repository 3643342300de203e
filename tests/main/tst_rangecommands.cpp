// The range window's voltage, current and external-sensor choices against
// the simulated instrument over loopback: the commands in order, the keys,
// the auto-range lists and the boxes, for single elements, a wiring group and
// the selection; the ranges a new configuration table reports; and the
// instrument taking the commands, with the window following it.
#include "RangeWindowSession.h"
#include "RecordingPaintDevice.h"

#include <QPushButton>

namespace {
// Elements 1 to 5: 1-3 wired as group A (3P4W, element 1 leads) on boards of
// type 1, 4 and 5 alone on boards of type 5. The Select button's first press
// selects elements 1-3, its second 4 and 5.
constexpr int Installed = 5;
// Serves both as the session's starting table and as the base of each later reconfiguration, so a
// new table differs from the first only in what a test adds after calling it.
void boards(DataBuilders::ConfigTableBuilder &table)
{
    for (int e = 0; e < Installed; ++e) {
        // The builder counts elements from 0: indexes 0 to 2 get board type 1, indexes 3 and 4
        // type 5.
        table.boardType(e, e < 3 ? 1 : 5);
        table.board(e).voltageRangeCode = DataBuilders::KnownVoltageRangeIndex;
    }
}

SessionSetup rangeSetup()
{
    SessionSetup setup;
    setup.fittedElements = {0, 1, 2, 3, 4};
    setup.configTable = boards;
    // The rows expect the known ranges where no command has reached an element.
    setup.steadyRangeCodes = SessionSetup::knownRangeCodes();
    return setup;
}

// A plain enum, so its values pass as int. The rows cast them because a data column declared as
// int takes only an int.
enum Control { VoltageBox, CurrentBox, SensorSwitch };
using Keys = QMap<QString, QString>;
using Commands = QList<QByteArray>;

// Filters the log down to range traffic. The expected commands of the rows all begin with one of
// these two spellings, so other lines in the log cannot disturb the comparison.
const QList<QByteArray> RangePrefixes = {":RANGE", ":INPut"};
} // namespace

// All tests run against one session, in the order of their declaration. Nothing is rebuilt between
// rows, so a row gets its starting state from prepare() or from a new table, and cleanup() takes
// back the switches a row may have left set.
class TestRangeCommands : public QObject
{
    Q_OBJECT

private:
    RangeWindowSession m_session;

    RangeWindow *window() { return m_session.window.get(); }

    // Whatever is not VoltageBox yields the current box, SensorSwitch too, so callers deal with
    // the sensor switch before they ask for a box.
    RangeComboBox *box(int control, int element)
    {
        return control == VoltageBox ? window()->voltageRangeBox(element) : window()->currentRangeBox(element);
    }

    // Every element on auto at the known ranges, sensors off, then refreshed
    // and selected as the row says.
    void prepare(int presses, const QList<int> &sensorsOn)
    {
        // Drops what earlier rows commanded, so the simulated instrument is back at its steady
        // range codes.
        m_session.fixture.sessionInstrument->clearCommandedRanges();
        Settings *settings = m_session.settings;
        for (int e = 0; e < Installed; ++e) {
            // Group A as the system model stores it from the instrument's table.
            settings->setValue(QStringLiteral("ELEMENT%1/WiringID").arg(e), e < 3 ? 1 : 0);
            settings->setValue(QStringLiteral("ELEMENT%1/WiringCounts").arg(e), e < 3 ? 3 : 1);
            settings->setValue(QStringLiteral("ELEMENT%1/WiringType").arg(e), e < 3 ? 4 : 0);
            settings->setValue(QStringLiteral("Element%1/U/IsAutoRange").arg(e), QStringLiteral("1"));
            settings->setValue(QStringLiteral("Element%1/I/IsAutoRange").arg(e), QStringLiteral("1"));
            // The three indexes start out different so that a write under the wrong key shows up.
            // A current choice of 2 with the sensor off must give RangeIndex 2 and leave
            // RangeIndexEXT at 7; with the sensor on it must give RangeIndexEXT 2 and leave
            // RangeIndex at 4.
            settings->setValue(QStringLiteral("Element%1/U/RangeIndex").arg(e), 10);
            settings->setValue(QStringLiteral("Element%1/I/RangeIndex").arg(e), 4);
            settings->setValue(QStringLiteral("Element%1/I/RangeIndexEXT").arg(e), 7);
            settings->setValue(QStringLiteral("Element%1/I/IsExtSensorOn").arg(e), sensorsOn.contains(e) ? "1" : "0");
        }
        // The keys were written directly to the settings, so the window has to take them over
        // before the Select button acts on the elements.
        window()->refreshWindow();
        for (int press = 0; press < presses; ++press)
            emit window()->selectionButton()->pressed();
    }

    // The user picks the item or clicks the switch into the state.
    void choose(int control, int element, int choice)
    {
        // A click toggles the switch, so it is made only if the switch is not yet in the wanted
        // state. Clicking regardless would turn a sensor off that the row wants on.
        if (control == SensorSwitch) {
            if (window()->extSwitch(element)->isChecked() != bool(choice))
                window()->extSwitch(element)->click();
            return;
        }
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex(), so the
        // signal is sent by hand. The index is set first, so the window's handler finds the box
        // already on the chosen item, as it would after a real choice.
        box(control, element)->setCurrentIndex(choice);
        emit box(control, element)->activated(choice);
    }

    // Paints the line edit into a recording device and joins the pieces of text it drew. The tests
    // need this because the text on screen can differ from the item's text, as it does on auto.
    QString drawnText(RangeComboBox *combo)
    {
        RecordingPaintDevice device(combo->lineEdit()->size());
        device.record(combo->lineEdit());
        return device.textList().join(QString());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_session.start(rangeSetup()));
        // Waits for the flag of the last element, index 4, before the window is shown, so the
        // tests do not start while the settings are still being filled.
        QTRY_COMPARE_WITH_TIMEOUT(m_session.setting(QStringLiteral("Element4/U/IsAutoRange")), QStringLiteral("1"),
                                  SessionFixture::WaitMs);
        m_session.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    void cleanupTestCase() { m_session.stop(); }

    // Runs after each row, also after one that a failed check ended early. Resetting here rather
    // than at the end of a test keeps a failure from leaving integration on or the table replies
    // off for the next row.
    void cleanup()
    {
        // Takes away a message the row did not collect, which the next row would otherwise find in
        // its own check.
        RangeWindowSession::takeMessage();
        m_session.integ->setIntegrating(false);
        m_session.fixture.sessionInstrument->setWiringTableReplies(true);
    }

    // (selection presses, sensors on, control, element, choice) → commands in
    // order, keys, and the elements whose box shows the chosen item.
    void choicesSendTheRangeCommands_data()
    {
        QTest::addColumn<int>("presses");
        QTest::addColumn<QList<int>>("sensorsOn");
        QTest::addColumn<int>("control");
        // Elements count from 0 here and in the keys but from 1 in the commands: element 3 is
        // stored under Element3 and sent as 4. Item 0 of a range box is auto, so a higher choice
        // is also the range index.
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("choice");
        QTest::addColumn<Commands>("commands");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QList<int>>("showing");

        // Element 4 stays on auto, which shows that a choice on an unwired element does not reach
        // its neighbour.
        QTest::newRow("voltage range, alone, was on auto")
            << 0 << QList<int>() << int(VoltageBox) << 3 << 3 << Commands{":RANGE:VOLTage:RANGe:INDex 4, 3\n"}
            << Keys{{"Element3/U/IsAutoRange", "0"}, {"Element3/U/RangeIndex", "3"}, {"Element4/U/IsAutoRange", "1"}}
            << QList<int>{3};
        // Going to auto changes the flag only; the stored index keeps the 10 that prepare() wrote.
        QTest::newRow("voltage auto, alone")
            << 0 << QList<int>() << int(VoltageBox) << 4 << 0 << Commands{":RANGE:VOLTage:AUTO Element5, ON\n"}
            << Keys{{"Element4/U/IsAutoRange", "1"}, {"Element4/U/RangeIndex", "10"}} << QList<int>{4};
        // The group command carries the range's value where the single command carries its index:
        // item 6 goes out as 15, but is stored as 6 for all three members.
        QTest::newRow("voltage range, group member: one group command")
            << 0 << QList<int>() << int(VoltageBox) << 2 << 6 << Commands{":INPut:VOLTage:RANGe:SIGMA 15\n"}
            << Keys{{"Element0/U/RangeIndex", "6"}, {"Element1/U/RangeIndex", "6"}, {"Element2/U/RangeIndex", "6"},
                    {"Element0/U/IsAutoRange", "0"}, {"Element2/U/IsAutoRange", "0"}}
            << QList<int>{0, 1, 2};
        // Auto goes out as one command for each member, from the first on, although the choice was
        // made on the second.
        QTest::newRow("voltage auto, group")
            << 0 << QList<int>() << int(VoltageBox) << 1 << 0
            << Commands{":RANGE:VOLTage:AUTO Element1, ON\n", ":RANGE:VOLTage:AUTO Element2, ON\n",
                        ":RANGE:VOLTage:AUTO Element3, ON\n"}
            << Keys{{"Element0/U/IsAutoRange", "1"}, {"Element2/U/IsAutoRange", "1"}} << QList<int>{0, 1, 2};
        // The current command names the element by its bare number, where the voltage command
        // writes Element1.
        QTest::newRow("current auto, group, from the second member")
            << 0 << QList<int>() << int(CurrentBox) << 1 << 0
            << Commands{":RANGE:CURRent:AUTO 1, ON\n", ":RANGE:CURRent:AUTO 2, ON\n", ":RANGE:CURRent:AUTO 3, ON\n"}
            << Keys{{"Element0/I/IsAutoRange", "1"}, {"Element1/I/IsAutoRange", "1"}} << QList<int>{0, 1, 2};
        QTest::newRow("current range, alone")
            << 0 << QList<int>() << int(CurrentBox) << 4 << 2 << Commands{":RANGE:CURRent:RANGe:INDex 5, 2\n"}
            << Keys{{"Element4/I/IsAutoRange", "0"}, {"Element4/I/RangeIndex", "2"}, {"Element4/I/RangeIndexEXT", "7"}}
            << QList<int>{4};
        // With the sensor on, both the command and the key change: the choice goes out as
        // EXTSensor and lands in RangeIndexEXT, while RangeIndex keeps its 4.
        QTest::newRow("current range, alone, sensor on")
            << 0 << QList<int>{3} << int(CurrentBox) << 3 << 2 << Commands{":RANGE:CURRent:EXTSensor:RANGe:INDex 4, 2\n"}
            << Keys{{"Element3/I/RangeIndexEXT", "2"}, {"Element3/I/RangeIndex", "4"}} << QList<int>{3};
        // Item 4 goes out as the value 5. It equals the index prepare() stores, so here the auto
        // flag and the command are what show the change.
        QTest::newRow("current range, group")
            << 0 << QList<int>() << int(CurrentBox) << 0 << 4 << Commands{":INPut:CURRent:RANGe:SIGMA 5\n"}
            << Keys{{"Element0/I/RangeIndex", "4"}, {"Element2/I/RangeIndex", "4"}, {"Element1/I/IsAutoRange", "0"}}
            << QList<int>{0, 1, 2};
        // Two presses select elements 3 and 4, and only 3 has its sensor on. Each gets the switch
        // command before its range, so element 4 takes over the sensor state and its index belongs
        // to the sensor's list.
        QTest::newRow("current range, selection of single elements, sensor of the first")
            << 2 << QList<int>{3} << int(CurrentBox) << 3 << 2
            << Commands{":RANGE:CURRent:EXTSensor:SWITch 4,1\n", ":RANGE:CURRent:EXTSensor:RANGe:INDex 4, 2\n",
                        ":RANGE:CURRent:EXTSensor:SWITch 5,1\n", ":RANGE:CURRent:EXTSensor:RANGe:INDex 5, 2\n"}
            << Keys{{"Element3/I/RangeIndexEXT", "2"}, {"Element4/I/RangeIndexEXT", "2"}, {"Element4/I/IsExtSensorOn", "1"},
                    {"Element4/I/IsAutoRange", "0"}}
            << QList<int>{3, 4};
        // The group takes the changed element's sensor state before its range.
        QTest::newRow("current range, selection over a group whose sensor differs")
            << 1 << QList<int>{1} << int(CurrentBox) << 1 << 2
            << Commands{":INPut:CURRent:EXTSensor:SIGMA:SWITch 1\n", ":INPut:CURRent:EXTSensor:RANGe:SIGMA 0.05\n"}
            << Keys{{"Element0/I/IsExtSensorOn", "1"}, {"Element2/I/IsExtSensorOn", "1"}, {"Element0/I/RangeIndexEXT", "2"},
                    {"Element2/I/RangeIndexEXT", "2"}, {"Element0/I/RangeIndex", "4"}}
            << QList<int>{0, 1, 2};
        QTest::newRow("voltage auto, selection")
            << 2 << QList<int>() << int(VoltageBox) << 4 << 0
            << Commands{":RANGE:VOLTage:AUTO Element4, ON\n", ":RANGE:VOLTage:AUTO Element5, ON\n"}
            << Keys{{"Element3/U/IsAutoRange", "1"}} << QList<int>{4};
        // The list of showing boxes is empty in the sensor rows, since the test checks these rows
        // in a branch of its own and returns before it reads the list.
        QTest::newRow("sensor on, group")
            << 0 << QList<int>() << int(SensorSwitch) << 2 << 1 << Commands{":INPut:CURRent:EXTSensor:SIGMA:SWITch 1\n"}
            << Keys{{"Element0/I/IsExtSensorOn", "1"}, {"Element1/I/IsExtSensorOn", "1"}, {"Element2/I/IsExtSensorOn", "1"},
                    {"Element0/I/RangeIndex", "4"}}
            << QList<int>();
        QTest::newRow("sensor on, alone")
            << 0 << QList<int>() << int(SensorSwitch) << 4 << 1 << Commands{":RANGE:CURRent:EXTSensor:SWITch 5,1\n"}
            << Keys{{"Element4/I/IsExtSensorOn", "1"}, {"Element3/I/IsExtSensorOn", "0"}} << QList<int>();
        // Both sensors start on, so the click on element 4 must also switch off the other selected
        // element.
        QTest::newRow("sensor off, selection")
            << 2 << QList<int>{3, 4} << int(SensorSwitch) << 4 << 0
            << Commands{":RANGE:CURRent:EXTSensor:SWITch 4,0\n", ":RANGE:CURRent:EXTSensor:SWITch 5,0\n"}
            << Keys{{"Element3/I/IsExtSensorOn", "0"}, {"Element4/I/IsExtSensorOn", "0"}} << QList<int>();
    }

    void choicesSendTheRangeCommands()
    {
        QFETCH(int, presses);
        QFETCH(QList<int>, sensorsOn);
        QFETCH(int, control);
        QFETCH(int, element);
        QFETCH(int, choice);
        QFETCH(Commands, commands);
        QFETCH(Keys, keys);
        QFETCH(QList<int>, showing);
        // The commands alone: the instrument's answers would store the keys too.
        m_session.fixture.sessionInstrument->setWiringTableReplies(false);
        prepare(presses, sensorsOn);
        // The spies and the cleared log come after prepare(), so the refresh and the button
        // presses made there do not count as effects of the choice.
        QSignalSpy ranges(window(), &RangeWindow::rangeChanged);
        QSignalSpy sensors(GPowerAnalyzer::instance(), &GPowerAnalyzer::currentExtChanged);
        QVERIFY(m_session.log->clear());

        choose(control, element, choice);
        QVERIFY(m_session.log->mark());
        // Comparing whole lists checks order and number as well, so a repeated or additional range
        // command fails the row.
        QCOMPARE(m_session.log->linesStartingWith(RangePrefixes), commands);
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            QVERIFY2(m_session.setting(it.key()) == it.value(),
                     qPrintable(it.key() + " = " + m_session.setting(it.key())));
        QVERIFY(!ranges.isEmpty());
        QCOMPARE(RangeWindowSession::takeMessage(), QString());
        if (control == SensorSwitch) {
            // The analyzer hears of every element whose sensor was switched.
            QVERIFY(!sensors.isEmpty());
            for (const QList<QVariant> &sensor : qAsConst(sensors))
                QCOMPARE(sensor.at(1).toBool(), bool(choice));
            // Goes through the elements outside the group or selection too: each switch and sensor
            // field must agree with its own stored key, whether or not the choice reached it.
            for (int e = 0; e < Installed; ++e) {
                const QString stored = m_session.setting(QStringLiteral("Element%1/I/IsExtSensorOn").arg(e));
                QCOMPARE(window()->extSwitch(e)->isChecked(), stored == QLatin1String("1"));
                QCOMPARE(window()->extSensorEdit(e)->isEnabled(), stored == QLatin1String("1"));
            }
            // The current box offers the list of the new sensor state.
            RangeComboBox *current = window()->currentRangeBox(element);
            // Item 1 is the first real range, as item 0 is auto. Its ending tells which of the two
            // lists the box holds.
            QCOMPARE(current->itemText(1).endsWith(QLatin1String("(Ext)")), bool(choice));
            QCOMPARE(drawnText(current), current->currentText());
            // In a sensor row the choice is an on/off state and not an item number, so the box
            // checks below do not apply.
            return;
        }
        const bool isVoltage = control == VoltageBox;
        for (int e : showing) {
            QCOMPARE(box(control, e)->currentIndex(), choice);
            // The auto-range lists change with the keys.
            RangeWindowData *data = window()->data();
            const int type = isVoltage ? RangeWindowData::AutoRangeVoltage : RangeWindowData::AutoRangeCurrent;
            // Adding doubles as a lookup. After auto the element is already listed and the call
            // returns false; after a fixed range it returns true and has put the element in, so
            // the entry is taken out again to leave the lists as the window made them.
            QCOMPARE(!data->addAutoRange(type, e), choice == 0);
            if (choice != 0)
                data->removeAutoRange(type, e);
        }
        // What the changed cell draws: the chosen range, or on auto the range
        // the instrument reports.
        const QString drawn = drawnText(box(control, element));
        // On auto the cell does not draw the text of item 0, so only the ending is checked; for a
        // fixed range the drawn text must match the item exactly.
        if (choice == 0)
            QVERIFY2(drawn.endsWith(QLatin1String(" (Auto)")), qPrintable(drawn));
        else
            QCOMPARE(drawn, box(control, element)->itemText(choice));
    }

    // A range the locks refuse: nothing is sent or stored, the box shows its
    // range again and the user reads why.
    void refusedChoiceRestoresTheRow_data()
    {
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("choice");
        QTest::newRow("fixed voltage") << int(VoltageBox) << 3;
        QTest::newRow("auto current") << int(CurrentBox) << 0;
    }

    void refusedChoiceRestoresTheRow()
    {
        QFETCH(int, control);
        QFETCH(int, choice);
        prepare(0, {});
        // Element 3 is put on fixed ranges so that both rows ask for a real change: voltage from
        // index 10 to 3, and current from fixed to auto.
        m_session.settings->setValue(QStringLiteral("Element3/U/IsAutoRange"), QStringLiteral("0"));
        m_session.settings->setValue(QStringLiteral("Element3/I/IsAutoRange"), QStringLiteral("0"));
        window()->refreshWindow();
        // Recorded after the refresh and before integration starts, so it is the text the refused
        // box has to return to.
        const QString before = drawnText(box(control, 3));
        const Keys keys = {{"Element3/U/IsAutoRange", "0"}, {"Element3/I/IsAutoRange", "0"},
                           {"Element3/U/RangeIndex", "10"}, {"Element3/I/RangeIndex", "4"}};
        // Running integration is what makes the window refuse the choice; cleanup() switches it
        // off again.
        m_session.integ->setIntegrating(true);
        QVERIFY(m_session.log->clear());
        const QMap<int, SessionInstrument::ElementRanges> instrument =
            m_session.fixture.sessionInstrument->commandedRanges();

        choose(control, 3, choice);
        // The text is compared whole, spelling included, so a change to the window's message needs
        // the same change here.
        QCOMPARE(RangeWindowSession::takeMessage(),
                 QStringLiteral("Error|Can't set when Store/Integ Running or under Flicker and CycleAnlysis mode!"));
        QVERIFY(m_session.log->mark());
        QVERIFY(m_session.log->linesStartingWith(RangePrefixes).isEmpty());
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            QCOMPARE(m_session.setting(it.key()), it.value());
        QCOMPARE(drawnText(box(control, 3)), before);
        // Compares only which elements have commanded ranges: a refused choice must not add an
        // entry for element 3.
        QCOMPARE(m_session.fixture.sessionInstrument->commandedRanges().keys(), instrument.keys());
    }

    // Each new table's range indexes and auto flags are stored, the index
    // under the sensor's key with the sensor on; an index the lists do not
    // have is refused; nothing goes to the instrument.
    void configurationTableStoresTheRanges_data()
    {
        QTest::addColumn<quint32>("word");
        QTest::addColumn<bool>("autoRange");
        QTest::addColumn<bool>("sensorOn");
        QTest::addColumn<QString>("voltageIndex");
        QTest::addColumn<QString>("currentKey");
        QTest::addColumn<QString>("currentIndex");
        // An expected 9 means that the index was refused: the test writes 9 into the keys
        // beforehand, and the table must leave it there.
        QTest::newRow("word 0: refused") << 0u << false << false << "9" << "I/RangeIndex" << "9";
        QTest::newRow("word 3, fixed") << 3u << false << false << "3" << "I/RangeIndex" << "3";
        QTest::newRow("word 3, sensor on") << 3u << false << true << "3" << "I/RangeIndexEXT" << "3";
        QTest::newRow("word 15: beyond the lists") << 15u << false << false << "9" << "I/RangeIndex" << "9";
        // The index is in the low four bits: 0x0023 & 0x0F is 3, so the row expects the same index
        // as word 3, and the higher bits must not spoil it.
        QTest::newRow("word 0x0023, auto") << 0x0023u << true << false << "3" << "I/RangeIndex" << "3";
        QTest::newRow("word 0x0023, auto, sensor on") << 0x0023u << true << true << "3" << "I/RangeIndexEXT" << "3";
    }

    void configurationTableStoresTheRanges()
    {
        QFETCH(quint32, word);
        QFETCH(bool, autoRange);
        QFETCH(bool, sensorOn);
        QFETCH(QString, voltageIndex);
        QFETCH(QString, currentKey);
        QFETCH(QString, currentIndex);
        m_session.fixture.sessionInstrument->clearCommandedRanges();
        // The simulated instrument gets the same word as the table built below, so the two do not
        // report different ranges for element 1.
        m_session.fixture.sessionInstrument->setRangeCodes(1, word, word);
        QVERIFY(m_session.log->clear());
        const QStringList keys = {QStringLiteral("Element1/U/RangeIndex"), QStringLiteral("Element1/I/RangeIndex"),
                                  QStringLiteral("Element1/I/RangeIndexEXT")};
        // Set after the table's settings file has been read, before its ranges are.
        connect(GglobalDataTable::instance(), &GglobalDataTable::sigConfigTableChanged, this, [this, keys] {
            // Fills all three keys with an index that no accepted word in the rows produces, so a
            // value stored by an earlier row cannot pass for a result of this table.
            for (const QString &key : keys)
                m_session.settings->setValue(key, 9);
        });
        const bool configured = m_session.reconfigure([=](DataBuilders::ConfigTableBuilder &table) {
            // The usual boards come first; the row then changes only element 1.
            boards(table);
            table.voltageRange(1, word, autoRange).currentRange(1, word, autoRange);
            if (sensorOn)
                table.extSensor(1, 10.0f);
        });
        // Comes before the first check on purpose. A failed check leaves the function at once, and
        // a connection still in place would write 9 into the keys at each later table.
        disconnect(GglobalDataTable::instance(), &GglobalDataTable::sigConfigTableChanged, this, nullptr);
        QVERIFY(configured);
        QCOMPARE(m_session.setting(QStringLiteral("Element1/U/RangeIndex")), voltageIndex);
        QCOMPARE(m_session.setting(QStringLiteral("Element1/") + currentKey), currentIndex);
        const QString flag = autoRange ? QStringLiteral("1") : QStringLiteral("0");
        QCOMPARE(m_session.setting(QStringLiteral("Element1/U/IsAutoRange")), flag);
        QCOMPARE(m_session.setting(QStringLiteral("Element1/I/IsAutoRange")), flag);
        QVERIFY(m_session.log->mark());
        QVERIFY(m_session.log->linesStartingWith(RangePrefixes).isEmpty());
    }

    // The instrument takes the window's commands into the state it reports:
    // its next table and frames carry them, and the window shows them.
    void instrumentReportsTheChosenRanges()
    {
        SessionInstrument *instrument = m_session.fixture.sessionInstrument.get();
        // Starts from the plain boards again, without the range word or sensor the previous test's
        // last row put into the table.
        QVERIFY(m_session.reconfigure(boards));
        prepare(0, {});
        choose(VoltageBox, 4, 6);
        // The command travels over loopback and is handled later, so the test polls. The flag read
        // next belongs to the same command and needs no wait of its own.
        QTRY_COMPARE_WITH_TIMEOUT(instrument->commandedRanges().value(4).voltageIndex, 6u, SessionFixture::WaitMs);
        QCOMPARE(instrument->commandedRanges().value(4).voltageAuto, false);
        QTRY_COMPARE_WITH_TIMEOUT(m_session.setting(QStringLiteral("Element4/U/IsAutoRange")), QStringLiteral("0"),
                                  SessionFixture::WaitMs);
        // Masks out the low four bits, which hold the index, before comparing with the chosen 6.
        QTRY_COMPARE_WITH_TIMEOUT(GPowerAnalyzer::instance()->voltageRangeStatus(4) & 0x0F, 6u, SessionFixture::WaitMs);
        QCOMPARE(drawnText(window()->voltageRangeBox(4)), window()->voltageRangeBox(4)->itemText(6));

        // 10 A, not the known 5 A the members start from.
        choose(CurrentBox, 1, 5);
        // The choice is made on element 1 and checked on elements 2 and 0. One group command
        // carries the range to all members, so once it has reached one, the other can be read
        // directly.
        QTRY_COMPARE_WITH_TIMEOUT(instrument->commandedRanges().value(2).currentIndex, 5u, SessionFixture::WaitMs);
        QCOMPARE(instrument->commandedRanges().value(0).currentIndex, 5u);
        QCOMPARE(instrument->commandedRanges().value(0).currentAuto, false);
        choose(SensorSwitch, 0, 1);
        QTRY_VERIFY_WITH_TIMEOUT(instrument->commandedRanges().value(2).sensorOn, SessionFixture::WaitMs);
        // Returns element 4 from fixed to auto, so the flag has to change back in the instrument,
        // then in the settings, and last in the drawn text.
        choose(VoltageBox, 4, 0);
        QTRY_VERIFY_WITH_TIMEOUT(instrument->commandedRanges().value(4).voltageAuto, SessionFixture::WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_session.setting(QStringLiteral("Element4/U/IsAutoRange")), QStringLiteral("1"),
                                  SessionFixture::WaitMs);
        // The macro evaluates its expression at each try, so the box is painted anew until the
        // auto text appears.
        QTRY_VERIFY_WITH_TIMEOUT(drawnText(window()->voltageRangeBox(4)).endsWith(QLatin1String(" (Auto)")),
                                 SessionFixture::WaitMs);
    }
};

// The window under test is made of widgets, so the test needs the application object that this
// macro creates; the GUI-less variant would not do.
QTEST_MAIN(TestRangeCommands)
#include "tst_rangecommands.moc"
