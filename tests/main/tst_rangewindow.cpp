// The range window against the simulated instrument over loopback: the
// columns of the installed elements with their boards, ranges and ratios, the
// ranges the instrument picks on auto frame by frame, the lock while
// measurements run, the sync source of a new wiring group, the range
// accessors and the emptying when the link ends.
#include "RangeWindowSession.h"
#include "RecordingPaintDevice.h"

#include <QPushButton>
#include <QTableWidget>

namespace {
// Elements 1 and 3 on boards of types 1 and 5; element 1's voltage on auto
// at the word 0x0023 (range index 3, a higher bit set), the rest fixed.
constexpr quint32 FirstVoltageWord = 0x0023;
// The steady codes get this word whole, while the configuration table gets its low byte alone:
// 0x0204 & 0xFF gives 4.
constexpr quint32 CurrentWord = 0x0204;
// Goes into the table with the auto flag off, so element 3's voltage never counts as an auto range
// in these tests.
constexpr quint32 FixedVoltageCode = 10;

// Element arguments are zero-based, so 0 and 2 are the elements labelled 1 and 3. The function
// serves as the starting table, as the base that rangeAccessors overrides for each row, and as the
// table put back afterwards. A change here therefore reaches every one of those tests.
void benchBoards(DataBuilders::ConfigTableBuilder &table)
{
    table.boardType(0, 1).boardType(2, 5);
    // Element 1's voltage is the one range with the auto flag set. The tests that follow the
    // instrument's choice, and the one that expects no auto range once it is switched off, both
    // depend on that.
    table.voltageRange(0, FirstVoltageWord, true).currentRange(0, CurrentWord & 0xFF, false);
    table.voltageRange(2, FixedVoltageCode, false).currentRange(2, CurrentWord & 0xFF, false);
}

// Describes the bench for m_session.start(). The table is handed over as a function rather than as
// finished data.
SessionSetup benchSetup()
{
    SessionSetup setup;
    setup.fittedElements = {0, 2};
    setup.configTable = benchBoards;
    // Voltage word first, current word second, for element index 0. Tests that change these codes
    // on the running instrument put them back, because later ones expect voltage index 3 again.
    setup.steadyRangeCodes[0] = qMakePair(FirstVoltageWord, CurrentWord);
    return setup;
}

// The conditions that lock the table, and the signal that tells the window.
enum Lock { Store, Integration, Flicker, Lvrt, Cycle, Iec, SyncMeasure };
// The window can learn of a lock in two ways: by reading the state again in refreshWindow(), or by
// one of three signals while it is shown. notify() turns each value into that call or signal.
enum Notice { AtRefresh, StoreSignal, CycleSignal, IecSignal };
} // namespace

// One session serves all the test functions, and Qt Test runs them in the order they are declared.
// Settings, range codes and table contents therefore carry over from one to the next, which is why
// many tests end by restoring what they changed.
class TestRangeWindow : public QObject
{
    Q_OBJECT

private:
    RangeWindowSession m_session;

    // The session's smart pointer keeps ownership; callers get a plain pointer, to be used only
    // between start() and stop().
    RangeWindow *window() { return m_session.window.get(); }

    // Builds the text expected in the voltage box from the analyzer's own range list, so the tests
    // hold no fixed range names. An index outside the list gives an empty entry, which converts to
    // 0, so callers must pass an index the board has.
    QString voltageAutoText(int element, int index)
    {
        const double value = GPowerAnalyzer::instance()->voltageRangeTexts(element).value(index).toDouble();
        return RangeWindowSession::rangeLabel(value, QStringLiteral("mV"), QStringLiteral("V"))
            + QStringLiteral(" (Auto)");
    }

    // Switches one condition on or off at the object or setting that holds it, without calling the
    // window. The caller follows with notify() when the window has to react, while
    // rangeChoiceLocks queries the window directly.
    void setLock(Lock lock, bool on)
    {
        switch (lock) {
        case Store:
            m_session.store->setState(on ? GcfgStoreSetting::Started : GcfgStoreSetting::Reset);
            break;
        case Integration:
            m_session.integ->setIntegrating(on);
            break;
        case Flicker:
            // The handler takes a single code, formed by adding the running or reset state to a
            // common base.
            m_session.flicker->onFlickerStateChanged(GcfgDataFlicker::StateCodeBase
                                                     + (on ? GcfgDataFlicker::StateRunning : GcfgDataFlicker::StateReset));
            break;
        case Lvrt:
            m_session.lvrt->setStatus(on ? 1 : 0);
            break;
        case Cycle:
            CycleMeasure::instance()->updateStatus(on ? 1 : 0);
            break;
        case Iec:
            // The IEC state is written as a configuration value, whereas the signal announcing it
            // comes from m_session.iec in notify(). The value has to be written first so that a
            // reader woken by the signal finds it.
            ConfigModelHost::setConfigurationValue(QStringLiteral("IEC/measureState"),
                                                   on ? GcfgDataIecHarmonic::IEC_MEASURE_START
                                                      : GcfgDataIecHarmonic::IEC_MEASURE_STOP);
            break;
        case SyncMeasure:
            m_session.settings->setValue(QStringLiteral("GUI/Measure/SyncMeasureMode"), on ? 1 : 0);
            break;
        }
    }

    // Called after setLock(), both when locking and when releasing, so that the same path is tried
    // in both directions.
    void notify(Notice notice)
    {
        switch (notice) {
        case AtRefresh:
            window()->refreshWindow();
            break;
        case StoreSignal:
            // This one signal serves the storing rows and the integrating rows alike.
            emit GPowerAnalyzer::instance()->updateWidgetsByInetgStoreStatus();
            break;
        case CycleSignal:
            emit CycleMeasure::instance()->CycleMeasureStatusChanged();
            break;
        case IecSignal:
            // The argument is 0 for the start and for the stop. The row expects a lock and then a
            // release, so the window cannot tell them apart by the argument and has to look at the
            // stored state.
            emit m_session.iec->sigIECMeasureStateChanged(0);
            break;
        }
    }

    // True only when both controls are usable. A false result may come from either one, so a test
    // for the locked state has to check them separately.
    bool isTableEnabled() { return window()->table()->isEnabled() && window()->selectionButton()->isEnabled(); }

private slots:
    // Runs once before all tests. It waits until the auto flag has reached the settings, because
    // the link delivers it some time after start() returns and the tests that follow the range
    // depend on it.
    void initTestCase()
    {
        QVERIFY(m_session.start(benchSetup()));
        // The first frame after the table brings its auto flags into the settings.
        QTRY_COMPARE_WITH_TIMEOUT(m_session.setting(QStringLiteral("Element0/U/IsAutoRange")), QStringLiteral("1"),
                                  SessionFixture::WaitMs);
    }

    void cleanupTestCase() { m_session.stop(); }

    // Qt Test calls this after every test function and every data row, including failed ones.
    // Taking the pending message keeps it from being read as the answer of the next row.
    void cleanup()
    {
        window()->hide();
        RangeWindowSession::takeMessage();
    }

    // Elements 1 and 3: column 2 hidden, the labels packed left with the
    // boards' ratings, element 1's voltage showing the auto range the
    // instrument picked, the stored ratios in their formats.
    void showsTheInstalledElements()
    {
        Settings *settings = m_session.settings;
        // Element 3's values are stored before refreshWindow(), so the controls checked below have
        // to be filled from the settings: 10 becomes 10.0000, 1.5 becomes 1.50 and 2 becomes
        // 2.0000.
        settings->setValue(QStringLiteral("Element2/I/IsExtSensorOn"), QStringLiteral("1"));
        settings->setValue(QStringLiteral("Element2/I/ExtSensorRatio"), 10);
        settings->setValue(QStringLiteral("Element2/I/CurrentPhase"), 1.5);
        settings->setValue(QStringLiteral("Element2/POWER/SCalingSwitch"), QStringLiteral("1"));
        settings->setValue(QStringLiteral("Element2/POWER/VT"), 2);
        window()->refreshWindow();
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QCOMPARE(window()->size(), QSize(RangeWindow::WindowWidth, RangeWindow::WindowHeight));
        QCOMPARE(window()->title(), QStringLiteral("Info"));

        QTableWidget *table = window()->table();
        // Table columns go by element index, so index 1, the element that is not installed, keeps
        // its column but has it hidden.
        QVERIFY(!table->isColumnHidden(0) && table->isColumnHidden(1) && !table->isColumnHidden(2));
        QVERIFY(table->isRowHidden(RangeWindow::SpareRow));
        QCOMPARE(table->rowHeight(RangeWindow::ExtSwitchRow), 45);
        QCOMPARE(table->rowHeight(RangeWindow::VoltageRangeRow), 35);
        QVERIFY(table->cellWidget(RangeWindow::VoltageRangeRow, 0)->isAncestorOf(window()->voltageRangeBox(0)));

        // The argument of elementLabel() is a position on screen, not an element index: position 1
        // shows element 3, while the boxes and edits of that same element are reached with index
        // 2.
        QCOMPARE(window()->elementLabel(0)->text(), QStringLiteral("Element 1\n1000V-50A"));
        QCOMPARE(window()->elementLabel(1)->text(), QStringLiteral("Element 3\n1500V-50A"));
        QCOMPARE(window()->elementLabel(0)->geometry(), QRect(154, 90, 120, 30));
        // The second label starts where the first ends, 154 + 120 = 274, so the missing element
        // leaves no gap.
        QCOMPARE(window()->elementLabel(1)->geometry(), QRect(274, 90, 120, 30));
        QVERIFY(window()->elementLabel(1)->isVisible());

        // Two elements offer the one- and two-element wirings.
        RangeComboBox *wiring = window()->wiringBox(0);
        QCOMPARE(wiring->count(), 3);
        QCOMPARE(wiring->currentText(), QStringLiteral("1P2W"));

        QCOMPARE(window()->extSensorEdit(2)->text(), QStringLiteral("10.0000"));
        // An edit is usable only while its switch is on: element 3 has the sensor on, element 1
        // has it off and its edit is disabled. The scaling switch and the VT edit behave the same
        // way below.
        QVERIFY(window()->extSwitch(2)->isChecked() && window()->extSensorEdit(2)->isEnabled());
        QVERIFY(!window()->extSensorEdit(0)->isEnabled());
        QCOMPARE(window()->phaseEdit(2)->text(), QStringLiteral("1.50"));
        QVERIFY(window()->scalingSwitch(2)->isChecked() && window()->vtEdit(2)->isEnabled());
        QVERIFY(!window()->vtEdit(0)->isEnabled());
        QCOMPARE(window()->vtEdit(2)->text(), QStringLiteral("2.0000"));
        QCOMPARE(window()->ctEdit(2)->text(), QStringLiteral("1.0000"));
        QVERIFY(window()->currentRangeBox(2)->currentText().endsWith(QLatin1String("(Ext)")));
        QVERIFY(window()->isAnyScalingOn());

        // What the user sees in cell (1, 0): the range the instrument picked.
        const QString expected = voltageAutoText(0, FirstVoltageWord & 0x0F);
        // The mask takes the range index out of the word: 0x0023 & 0x0F is 3. The comparison is
        // repeated for a while because the text comes with a frame from the instrument, not with
        // the refresh.
        QTRY_COMPARE(window()->voltageRangeBox(0)->currentText(), expected);
        QVERIFY(!window()->grab().isNull());
        // Painting into a recording device yields the strings that are really drawn, which the
        // text property of the box alone would not prove.
        RecordingPaintDevice drawn(window()->voltageRangeBox(0)->lineEdit()->size());
        drawn.record(window()->voltageRangeBox(0)->lineEdit());
        QVERIFY2(drawn.find(expected), qPrintable(drawn.textList().join('|')));
        RecordingPaintDevice label(window()->elementLabel(1)->size());
        label.record(window()->elementLabel(1));
        // The label's text has two lines that may be drawn as separate strings, so the pieces are
        // joined before the search.
        QVERIFY2(label.textList().join(' ').contains(QLatin1String("Element 3")), qPrintable(label.textList().join('|')));
        // Both switches go back to off for the following tests; the stored ratios and the phase
        // stay as set.
        settings->setValue(QStringLiteral("Element2/POWER/SCalingSwitch"), QStringLiteral("0"));
        settings->setValue(QStringLiteral("Element2/I/IsExtSensorOn"), QStringLiteral("0"));
    }

    // Another index in the instrument's range word: the box and the stored
    // index follow from the next frame on, and no word is refused.
    void followsTheAutoRangeFrameByFrame()
    {
        window()->refreshWindow();
        window()->show();
        // The signal spy and the message capture are in place before the range changes, so nothing
        // sent during the change is missed.
        QSignalSpy ranges(window(), &RangeWindow::rangeChanged);
        MessageCapture capture;
        // The word keeps its higher bit and changes the index: 0x0025 & 0x0F is 5. Taken without
        // the mask it would be 37, which is what the search for "Invalid index" below guards
        // against.
        m_session.fixture.sessionInstrument->setRangeCodes(0, 0x0025, CurrentWord);
        QTRY_COMPARE_WITH_TIMEOUT(window()->voltageRangeBox(0)->currentText(), voltageAutoText(0, 5),
                                  SessionFixture::WaitMs);
        QTRY_COMPARE(m_session.settings->value(QStringLiteral("Element0/U/RangeIndex")).toInt(), 5);
        QVERIFY(!ranges.isEmpty());
        QCOMPARE(ranges.last().at(0).toBool(), true);
        QVERIFY(capture.containing(QStringLiteral("Invalid index")).isEmpty());
        // Index 3 is restored and awaited here, since the next test starts from that range.
        m_session.fixture.sessionInstrument->setRangeCodes(0, FirstVoltageWord, CurrentWord);
        QTRY_COMPARE_WITH_TIMEOUT(window()->voltageRangeBox(0)->currentText(), voltageAutoText(0, 3),
                                  SessionFixture::WaitMs);
    }

    // The instrument keeps its range while the box comes to show another text
    // (typed into, or its list filled again): the next frames bring the auto
    // range back into it.
    void autoRangeComesBackIntoAChangedBox_data()
    {
        QTest::addColumn<bool>("refill");
        QTest::newRow("text typed") << false;
        QTest::newRow("list filled again") << true;
    }

    void autoRangeComesBackIntoAChangedBox()
    {
        window()->refreshWindow();
        window()->show();
        RangeComboBox *box = window()->voltageRangeBox(0);
        const QString expected = voltageAutoText(0, FirstVoltageWord & 0x0F);
        // The box must show the auto range before it is disturbed, otherwise the last wait could
        // pass on the first arrival of the text rather than on its return.
        QTRY_COMPARE_WITH_TIMEOUT(box->currentText(), expected, SessionFixture::WaitMs);
        QFETCH(bool, refill);
        if (refill)
            window()->refreshWindow();
        else
            box->setCurrentText(QStringLiteral("typed"));
        // Typing must really have removed the expected text, or the wait below would prove
        // nothing. After a refill the text may already be back, so that row is exempt.
        QVERIFY(refill || box->currentText() != expected);
        // The instrument's index has not changed in between, so a window that wrote to the box
        // only on a new index would fail here.
        QTRY_COMPARE_WITH_TIMEOUT(box->currentText(), expected, SessionFixture::WaitMs);
    }

    // Each run locks the table and the Select button: set before a refresh,
    // and for the three signals the window follows, arriving while it is shown.
    void lockFollowsTheRuns_data()
    {
        // The enum values travel as plain ints, which Qt's test table handles without registering
        // a type, and are cast back in the test.
        QTest::addColumn<int>("lock");
        QTest::addColumn<int>("notice");
        QTest::newRow("storing, at refresh") << int(Store) << int(AtRefresh);
        QTest::newRow("storing, signalled") << int(Store) << int(StoreSignal);
        QTest::newRow("integrating, at refresh") << int(Integration) << int(AtRefresh);
        QTest::newRow("integrating, signalled") << int(Integration) << int(StoreSignal);
        QTest::newRow("flicker") << int(Flicker) << int(AtRefresh);
        QTest::newRow("LVRT") << int(Lvrt) << int(AtRefresh);
        QTest::newRow("cycle, at refresh") << int(Cycle) << int(AtRefresh);
        QTest::newRow("cycle, signalled") << int(Cycle) << int(CycleSignal);
        QTest::newRow("IEC, at refresh") << int(Iec) << int(AtRefresh);
        QTest::newRow("IEC, signalled") << int(Iec) << int(IecSignal);
        QTest::newRow("sync measure (slave)") << int(SyncMeasure) << int(AtRefresh);
    }

    void lockFollowsTheRuns()
    {
        QFETCH(int, lock);
        QFETCH(int, notice);
        window()->refreshWindow();
        window()->show();
        // Each row has to start unlocked, which also shows that the row before released its lock.
        QVERIFY(isTableEnabled());
        setLock(Lock(lock), true);
        notify(Notice(notice));
        // Both controls are checked one by one, because isTableEnabled() would already be false
        // with just one of them locked.
        QVERIFY(!window()->table()->isEnabled());
        QVERIFY(!window()->selectionButton()->isEnabled());
        setLock(Lock(lock), false);
        notify(Notice(notice));
        QVERIFY(isTableEnabled());
    }

    // Auto is refused in the flicker and cycle windows and while storing or
    // integrating; a fixed range while storing, integrating or measuring flicker.
    void rangeChoiceLocks_data()
    {
        QTest::addColumn<int>("measureMode");
        QTest::addColumn<int>("lock");
        QTest::addColumn<bool>("autoAllowed");
        QTest::addColumn<bool>("fixedAllowed");
        // A lock of -1 means that nothing runs. It cannot be mistaken for a condition, since the
        // enumerators begin at 0 with Store.
        QTest::newRow("nothing runs") << 1 << -1 << true << true;
        QTest::newRow("flicker window") << 7 << -1 << false << true;
        QTest::newRow("cycle window") << 14 << -1 << false << true;
        // Running flicker blocks the fixed choice but not auto, while the flicker window in the
        // row above does the opposite, so the two choices must not share one condition.
        QTest::newRow("flicker measuring") << 1 << int(Flicker) << true << false;
        QTest::newRow("storing") << 1 << int(Store) << false << false;
        QTest::newRow("integrating") << 1 << int(Integration) << false << false;
        // LVRT locks the table in lockFollowsTheRuns, yet it refuses neither range choice.
        QTest::newRow("LVRT alone") << 1 << int(Lvrt) << true << true;
    }

    void rangeChoiceLocks()
    {
        QFETCH(int, measureMode);
        QFETCH(int, lock);
        QFETCH(bool, autoAllowed);
        QFETCH(bool, fixedAllowed);
        const QString refusal =
            QStringLiteral("Error|Can't set when Store/Integ Running or under Flicker and CycleAnlysis mode!");
        const quint32 mode = GPowerAnalyzer::instance()->measureMode();
        GPowerAnalyzer::instance()->setMeasureMode(quint32(measureMode));
        if (lock >= 0)
            setLock(Lock(lock), true);
        // Results and messages are collected first and compared only after the lock and the mode
        // are restored, because a failing QCOMPARE returns at once and would leave them set for
        // the next row. Each message is taken straight after its call so that the second cannot be
        // confused with the first.
        const bool autoResult = window()->canSelectAutoRange();
        const QString autoMessage = RangeWindowSession::takeMessage();
        const bool fixedResult = window()->canSelectFixedRange();
        const QString fixedMessage = RangeWindowSession::takeMessage();
        if (lock >= 0)
            setLock(Lock(lock), false);
        GPowerAnalyzer::instance()->setMeasureMode(mode);
        QCOMPARE(autoResult, autoAllowed);
        QCOMPARE(autoMessage, autoAllowed ? QString() : refusal);
        QCOMPARE(fixedResult, fixedAllowed);
        QCOMPARE(fixedMessage, fixedAllowed ? QString() : refusal);
    }

    // A new wiring group's members take its first element's sync source.
    void groupTakesTheSyncSource_data()
    {
        QTest::addColumn<int>("syncIndex");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<QByteArray>>("commands");
        // The first element is the source and gets no command itself, so a group of three sends
        // two. In the rows below, index 15 stands for I8, 16 for the external clock and 17 for
        // none; 18 is past the last source and sends nothing.
        QTest::newRow("U1 over three") << 0 << 3
                                       << QList<QByteArray>{"SOURce:SYNC ELEM2, U1\n", "SOURce:SYNC ELEM3, U1\n"};
        QTest::newRow("I8 over two") << 15 << 2 << QList<QByteArray>{"SOURce:SYNC ELEM2, I8\n"};
        QTest::newRow("external clock") << 16 << 2 << QList<QByteArray>{"SOURce:SYNC ELEM2, EXT\n"};
        QTest::newRow("none") << 17 << 2 << QList<QByteArray>{"SOURce:SYNC ELEM2, NONE\n"};
        QTest::newRow("no such source") << 18 << 3 << QList<QByteArray>();
        QTest::newRow("one element") << 0 << 1 << QList<QByteArray>();
    }

    void groupTakesTheSyncSource()
    {
        QFETCH(int, syncIndex);
        QFETCH(int, count);
        QFETCH(QList<QByteArray>, commands);
        Settings *settings = m_session.settings;
        // The other elements start at 9, an index no row uses, so a value that was left alone can
        // be told from one that was copied.
        for (int e = 0; e < 3; ++e)
            settings->setValue(QStringLiteral("Element%1/SYNC/SyncIndex").arg(e), e == 0 ? syncIndex : 9);
        // Cleared right before the call, so commands from earlier rows or from the set-up are not
        // counted.
        QVERIFY(m_session.log->clear());
        window()->alignGroupSyncSource(0, count);
        QVERIFY(m_session.log->mark());
        QCOMPARE(m_session.log->linesStartingWith({"SOURce:SYNC"}), commands);
        // As many elements after the first must change as there were commands. With I8 over two,
        // element index 1 takes 15 and index 2 keeps 9; with no such source both keep 9.
        for (int e = 1; e < 3; ++e) {
            const int expected = e <= commands.size() ? syncIndex : 9;
            QCOMPARE(settings->value(QStringLiteral("Element%1/SYNC/SyncIndex").arg(e)).toInt(), expected);
        }
    }

    // The ranges other displays read, from the instrument's table.
    void rangeAccessors_data()
    {
        // A crest of -6 stands for 6A and differs from 6 only by its sign; a sensor ratio of 0
        // means no sensor.
        QTest::addColumn<float>("crest");
        QTest::addColumn<float>("sensorRatio");
        QTest::addColumn<bool>("validVoltage");
        QTest::newRow("crest 3") << 3.0f << 0.0f << true;
        QTest::newRow("crest 6") << 6.0f << 0.0f << true;
        QTest::newRow("crest 6A") << -6.0f << 0.0f << true;
        QTest::newRow("sensor ratio 10") << -6.0f << 10.0f << true;
        QTest::newRow("invalid voltage index") << -6.0f << 0.0f << false;
    }

    void rangeAccessors()
    {
        QFETCH(float, crest);
        QFETCH(float, sensorRatio);
        QFETCH(bool, validVoltage);
        // The 15 V and 5 A ranges of element 1's board, fixed.
        const int voltageIndex = GPowerAnalyzer::instance()->rangeTexts(0, false).first.indexOf(QStringLiteral("15"));
        const int currentIndex = GPowerAnalyzer::instance()->rangeTexts(0, false).second.indexOf(QStringLiteral("5"));
        // Index 0 is excluded as well as -1 for a text not found, because 0 is what the row with
        // the invalid voltage index sends.
        QVERIFY(voltageIndex > 0 && currentIndex > 0);
        // The bench table is filled first and then overridden for element 1, so the order of the
        // calls matters. The scaling values 2 and 10 are the VT and CT read back at the end.
        QVERIFY(m_session.reconfigure([=](DataBuilders::ConfigTableBuilder &table) {
            benchBoards(table);
            table.elementCrestFactor(0, crest).scaling(0, 2.0f, 10.0f);
            table.voltageRange(0, validVoltage ? quint32(voltageIndex) : 0u, false).currentRange(0, quint32(currentIndex), false);
            // With the sensor its first range, which every sensor list has.
            if (sensorRatio > 0.0f)
                table.extSensor(0, sensorRatio).currentRange(0, 1, false);
        }));
        // The start value of -1 is no possible range, so an output that was not written shows up.
        float u = -1.0f;
        float i = -1.0f;
        QVERIFY(window()->getRange(0, &u, &i));
        // With a sensor, the current comes from the first entry of the sensor's list, whose value
        // is not fixed here, so it only has to be positive.
        QVERIFY(i > 0.0f);
        // At crest factor 3 the axis reaches twice the range; at 6 and 6A it equals the range.
        const bool doubled = crest == 3.0f;
        // Without a sensor the factor is 1; using the stored ratio of 0 would turn every current
        // peak into 0.
        const float sensor = sensorRatio > 0.0f ? sensorRatio : 1.0f;
        if (!doubled && sensorRatio == 0.0f) {
            QCOMPARE(u, validVoltage ? 15.0f : 0.0f);
            QCOMPARE(i, 5.0f);
        }
        float axisU = 0.0f;
        float axisI = 0.0f;
        QVERIFY(window()->getAxisRange(0, &axisU, &axisI));
        QCOMPARE(axisU, doubled ? 2 * u : u);
        QCOMPARE(axisI, doubled ? 2 * i : i);
        float peakU = 0.0f;
        float peakI = 0.0f;
        QVERIFY(window()->getScaledPeakRange(0, &peakU, &peakI));
        // The sign only tells 6A from 6, so the peak takes the magnitude.
        const float factor = std::fabs(crest);
        QCOMPARE(peakU, 2.0f * u * factor);
        QCOMPARE(peakI, 10.0f * i * sensor * factor);
        // The checks above rest on what getRange() returned, so this row pins absolute numbers: 2
        // x 15 x 6 = 180 for the voltage and 10 x 5 x 1 x 6 = 300 for the current.
        if (crest == -6.0f && validVoltage && sensorRatio == 0.0f) {
            QCOMPARE(peakU, 180.0f);
            QCOMPARE(peakI, 300.0f);
        }
        QCOMPARE(RangeWindow::getElementCrestFactor(0), crest);
        QCOMPARE(RangeWindow::getElementVT(0), 2.0f);
        QCOMPARE(RangeWindow::getElementCT(0), 10.0f);
        // Expected on only in the row with a sensor ratio, although every row sends VT 2 and CT 10
        // and both enter the peaks throughout.
        QCOMPARE(RangeWindow::isElementScalingOn(0), sensorRatio > 0.0f);
        QCOMPARE(RangeWindow::getElementSF(0), sensorRatio);
    }

    void accessorsRefuseElementsOutside()
    {
        for (int element : {-1, 8}) {
            float u = -1.0f;
            float i = -1.0f;
            // An element outside still gives true, with both ranges set to 0, so a caller cannot
            // recognise a bad index by the return value.
            QVERIFY(window()->getRange(element, &u, &i));
            QCOMPARE(u, 0.0f);
            QCOMPARE(i, 0.0f);
            QVERIFY(window()->getScaledPeakRange(element, &u, &i));
            QCOMPARE(u, 0.0f);
            QVERIFY(!window()->getScalingSwitch(element));
            QCOMPARE(RangeWindow::getElementVT(element), 0.0f);
            QCOMPARE(RangeWindow::getElementCrestFactor(element), 0.0f);
            QVERIFY(!RangeWindow::isElementScalingOn(element));
        }
        // Puts back the bench table that rangeAccessors replaced; the next test needs element 1's
        // voltage as the only auto range.
        QVERIFY(m_session.reconfigure(benchBoards));
    }

    // The main window turns auto off when it enters the flicker, cycle or
    // LVRT display: the setting reads "0" and the window stops following.
    void autoRangeStateFromTheMainWindow()
    {
        window()->setAutoRangeState(0, RangeWindow::Voltage, false);
        QCOMPARE(m_session.setting(QStringLiteral("Element0/U/IsAutoRange")), QStringLiteral("0"));
        window()->setAutoRangeState(0, RangeWindow::Current, true);
        QCOMPARE(m_session.setting(QStringLiteral("Element0/I/IsAutoRange")), QStringLiteral("1"));
        // The voltage is already off, so the current alone has to make this true.
        QVERIFY(window()->isAnyAutoRange());
        window()->setAutoRangeState(0, RangeWindow::Current, false);
        // Holds only because element 3's two ranges are fixed in the bench table; an auto range
        // there would keep it true.
        QVERIFY(!window()->isAnyAutoRange());
        window()->setAutoRangeState(0, RangeWindow::Voltage, true);
    }

    // The degree setting of 360 gives the phase edits the 0 to 360 check.
    void degreeSettingChangesThePhaseCheck()
    {
        m_session.settings->setValue(QStringLiteral("GUI/Measure/Degree"), 360);
        // The setting is stored before the signal goes out. No refresh follows, so the edits of
        // both elements have to change through the signal alone, whereas the way back to 180 is
        // tested through refreshWindow().
        emit m_session.measure->measureDegreeChanged(360);
        QCOMPARE(window()->phaseEdit(2)->checkMode(), int(RangeLineEdit::PhaseCheck360));
        const auto *validator = qobject_cast<const RangeValidator *>(window()->phaseEdit(0)->validator());
        // The cast gives null for a validator of another class, so it is checked before its limits
        // are read.
        QVERIFY(validator);
        QCOMPARE(validator->bottom(), 0.0);
        QCOMPARE(validator->top(), 360.0);
        m_session.settings->setValue(QStringLiteral("GUI/Measure/Degree"), 180);
        window()->refreshWindow();
        QCOMPARE(window()->phaseEdit(2)->checkMode(), int(RangeLineEdit::PhaseCheck));
        validator = qobject_cast<const RangeValidator *>(window()->phaseEdit(2)->validator());
        QCOMPARE(validator->bottom(), -180.0);
    }

    // The link ends: every control is emptied and the labels hidden; the
    // next connection's refresh fills them again.
    void emptiedWhenTheLinkEnds()
    {
        // VT gets a value other than the 1.0000 of an unscaled ratio. Its return after the refresh
        // shows that emptying the edits did not write into the settings.
        m_session.settings->setValue(QStringLiteral("Element2/POWER/VT"), 2);
        window()->refreshWindow();
        window()->show();
        window()->clearWindow();
        for (int e : {0, 2}) {
            for (RangeComboBox *box : {window()->wiringBox(e), window()->voltageRangeBox(e), window()->currentRangeBox(e)})
                QVERIFY(box->count() == 0 && box->currentText().isEmpty());
            QVERIFY(!window()->extSwitch(e)->isChecked() && !window()->scalingSwitch(e)->isChecked());
            for (RangeLineEdit *edit : {window()->extSensorEdit(e), window()->phaseEdit(e), window()->vtEdit(e),
                                        window()->ctEdit(e), window()->sfEdit(e)})
                QVERIFY(edit->text().isEmpty());
        }
        // Labels are counted by position, so all of them are covered, not just the two in use.
        for (int position = 0; position < RangeWindow::ElementCount; ++position)
            QVERIFY(!window()->elementLabel(position)->isVisible());

        window()->refreshWindow();
        QCOMPARE(window()->wiringBox(2)->currentText(), QStringLiteral("1P2W"));
        QVERIFY(!window()->currentRangeBox(2)->currentText().isEmpty());
        QCOMPARE(window()->vtEdit(2)->text(), QStringLiteral("2.0000"));
        QVERIFY(window()->elementLabel(1)->isVisible());
        // The window is destroyed emptied, as after the last connection.
        window()->clearWindow();
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestRangeWindow)
#include "tst_rangewindow.moc"
