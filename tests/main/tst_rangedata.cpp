/*
 * Exercises RangeWindowData in a live session with a simulated instrument: range texts and values,
 * board groups, auto-range reports, stored settings and wiring commands. One environment, session
 * and data object are built at the start and shared by all tests; before each test the settings
 * are emptied, the four-board table is sent again and the command log is cleared. Tests then write
 * settings or call the data object, and compare return values, signals, captured log lines or the
 * commands that reached the instrument.
 */
#include "ConfigModelFixture.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataSystem.h"
#include "HubFixture.h"
#include "InstrumentCommandLog.h"
#include "MessageCapture.h"
#include "RangeWindowData.h"
#include "SessionFixture.h"
#include "TestSupport.h"

#include <QtTest>

#include <memory>

namespace {
// Board types 1, 5, 5, 2 in slots 0 to 3; crest factor 3 and 6; the
// external sensor on element 3.
constexpr quint32 BoardTypes[] = {1, 5, 5, 2};
constexpr int SensorElement = 3;

DataBuilders::ConfigTableBuilder benchTable()
{
    DataBuilders::ConfigTableBuilder builder;
    for (int element = 0; element < 4; ++element)
        builder.element(element, BoardTypes[element]);
    builder.clearWiringGroups();
    builder.crestFactor(3.0f);
    builder.board(1).crestFactor = 6.0f;
    builder.extSensor(SensorElement, 10.0f);
    return builder;
}
} // namespace

class TestRangeData : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_environment;
    Settings *m_settings = nullptr;
    std::unique_ptr<GcfgDataSystem> m_system;
    std::unique_ptr<GcfgDataMeasure> m_measure;
    TestHost m_host;
    SessionFixture m_fixture;
    std::unique_ptr<InstrumentCommandLog> m_log;
    std::unique_ptr<RangeWindowData> m_data;

    void configure(const DataBuilders::ConfigTableBuilder &builder)
    {
        HubFixture::sendConfig(builder);
        GPowerAnalyzer::instance()->updateElementWiringId();
    }

private slots:
    // The order is a chain: the settings come from the environment, the models and the host are in
    // place before the session starts, the log needs the fixture's instrument, and the data object
    // is built after the first frame has arrived.
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_environment.reset(new TestEnvironment);
        m_settings = m_environment->settings();
        TestEnvironment::bindLiveAnalyzer();
        m_system.reset(new GcfgDataSystem);
        m_measure.reset(new GcfgDataMeasure);
        ConfigModelHost::setCurrent(&m_host);
        QVERIFY(m_fixture.start());
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        m_log.reset(new InstrumentCommandLog(m_fixture.instrument.get()));
        m_data.reset(new RangeWindowData);
    }

    void init()
    {
        // Stored values go first, so tests see defaults; the log goes last, so nothing sent while
        // configuring counts as a test's command.
        m_settings->clear();
        configure(benchTable());
        QVERIFY(m_log->clear());
    }

    // Takes down in reverse: the log holds a plain pointer to the fixture's instrument, so it goes
    // before the fixture stops, and the global host pointer is nulled because it points at a
    // member of this object.
    void cleanupTestCase()
    {
        m_data.reset();
        m_log.reset();
        m_fixture.stop();
        ConfigModelHost::setCurrent(nullptr);
        m_host.container.reset();
    }

    void rangeBoxItems()
    {
        const QStringList voltage = m_data->voltageRangeTexts(0);
        QVERIFY(voltage.size() > 2);
        QCOMPARE(voltage.first(), QStringLiteral("Auto"));
        for (const QString &item : voltage.mid(1))
            QVERIFY2(item.endsWith(QLatin1String("mV")) || item.endsWith(QLatin1String("V")), qPrintable(item));
        QVERIFY(voltage.contains(QStringLiteral("15V")));

        const QStringList current = m_data->currentRangeTexts(0);
        QCOMPARE(current.first(), QStringLiteral("Auto"));
        QVERIFY2(current.contains(QStringLiteral("500mA")) || current.contains(QStringLiteral("5A")),
                 qPrintable(current.join(',')));
        for (const QString &item : current.mid(1))
            QVERIFY2(!item.contains(QLatin1String("Ext")), qPrintable(item));

        // The key is written after m_data was built, so the list has to follow the stored switch:
        // the same call now gives sensor voltages in place of currents.
        m_settings->setValue(QStringLiteral("Element%1/I/IsExtSensorOn").arg(SensorElement), QStringLiteral("1"));
        const QStringList sensor = m_data->currentRangeTexts(SensorElement);
        QCOMPARE(sensor.first(), QStringLiteral("Auto"));
        QVERIFY(sensor.size() > 1);
        for (const QString &item : sensor.mid(1))
            QVERIFY2(item.endsWith(QLatin1String("mV(Ext)")) || item.endsWith(QLatin1String("V(Ext)")), qPrintable(item));

        // Elements run from 0 to 7; the values just outside give empty lists, without even the
        // Auto entry.
        for (int refused : {-1, 8})
            QVERIFY(m_data->voltageRangeTexts(refused).isEmpty() && m_data->currentRangeTexts(refused).isEmpty());
    }

    void rangeValuesAndRefusedIndexes()
    {
        const QPair<QStringList, QStringList> lists = GPowerAnalyzer::instance()->rangeTexts(0, false);
        QCOMPARE(m_data->voltageValue(0, 1), lists.first.at(1).toFloat());
        QCOMPARE(m_data->currentValue(0, lists.second.size() - 1), lists.second.last().toFloat());

        MessageCapture capture;
        QCOMPARE(m_data->voltageValue(0, 0), 0.0f);
        QCOMPARE(m_data->currentValue(0, lists.second.size()), 0.0f);
        // Index -1 asks for the configured range, so the stored RangeIndex decides; with 0 stored
        // there is no number to give, and the line names the config voltage.
        m_settings->setValue(QStringLiteral("Element0/U/RangeIndex"), 0);
        QCOMPARE(m_data->voltageValue(0, -1), 0.0f);
        // Absent elements give 0 without a line.
        QCOMPARE(m_data->voltageValue(5, 0), 0.0f);
        QCOMPARE(m_data->voltageValue(9, 1), 0.0f);
        const QStringList lines = capture.lines();
        // Five refused reads leave three lines: element 5 is not installed, 9 is out of range, and
        // both stay silent.
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines.at(0).startsWith(QLatin1String("Get voltage value error. List is ")), qPrintable(lines.at(0)));
        QVERIFY(lines.at(0).endsWith(QLatin1String(". Index is 0 Element is 0")));
        QVERIFY(lines.at(1).startsWith(QLatin1String("Get current value error. List is ")));
        QVERIFY2(lines.at(2).startsWith(QLatin1String("Get config voltage value error. List is ")), qPrintable(lines.at(2)));
    }

    void boardGroupsAndNames()
    {
        // A type forms a group when more than one board has it: type 5 sits in slots 1 and 2,
        // while types 1 and 2 occur once and are left out.
        const QMap<int, QList<int>> expected = {{5, {1, 2}}};
        QCOMPARE(m_data->boardGroups(), expected);
        QCOMPARE(m_data->boardName(0), QStringLiteral("1000V-50A"));
        QCOMPARE(m_data->boardName(1), QStringLiteral("1500V-50A"));
        QCOMPARE(m_data->boardName(3), QStringLiteral("1000V-5A"));
        QCOMPARE(m_data->boardName(8), QString());
        QCOMPARE(m_data->presentElements(), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(m_data->elementPresence(), (QList<int>{1, 1, 1, 1, 0, 0, 0, 0}));
    }

    // Per update: voltage before current for every element on auto, then,
    // once after any number of new tables, the sync signal.
    void autoRangeReportsAndOneSyncPerTables()
    {
        m_settings->setValue(QStringLiteral("Element0/U/IsAutoRange"), QStringLiteral("1"));
        m_settings->setValue(QStringLiteral("Element0/I/IsAutoRange"), QStringLiteral("1"));
        m_settings->setValue(QStringLiteral("Element2/I/IsAutoRange"), QStringLiteral("1"));
        m_settings->setValue(QStringLiteral("Element6/U/IsAutoRange"), QStringLiteral("1")); // not installed
        QStringList events;
        // Type 1 in the text is voltage and 2 is current, so "2:0=" starts the current range of
        // element 0.
        connect(m_data.get(), &RangeWindowData::autoRangeValueChanged, this,
                [&events](RangeWindowData::AutoRangeType type, int element, double value) {
                    events << QStringLiteral("%1:%2=%3").arg(int(type)).arg(element).arg(value);
                });
        connect(m_data.get(), &RangeWindowData::sigSyncCfgTable, this, [&events] { events << QStringLiteral("sync"); });

        // Two tables before the first update still make one sync: it is expected after that
        // update's range values, and the second update brings the values alone.
        configure(benchTable());
        configure(benchTable());
        GglobalDataTable *hub = GglobalDataTable::instance();
        emit hub->sigDataUpdated();
        emit hub->sigDataUpdated();
        // The handlers hold a reference to the local events list and m_data outlives this test, so
        // they must be cut off before returning.
        disconnect(m_data.get(), nullptr, this, nullptr);

        const QString u0 = QString::number(double(m_data->configVoltageRange(0)));
        const QString i0 = QString::number(double(m_data->configCurrentRange(0)));
        const QString i2 = QString::number(double(m_data->configCurrentRange(2)));
        const QStringList update = {"1:0=" + u0, "2:0=" + i0, "2:2=" + i2};
        QCOMPARE(events, update + QStringList{QStringLiteral("sync")} + update);
    }

    // Adding returns false for an element already listed, removing returns false for one not
    // listed. Voltage and current are kept apart, as element 1 can enter both. Clearing first
    // drops what earlier tests left in the shared object.
    void autoRangeLists()
    {
        m_data->clearAutoRanges();
        QVERIFY(m_data->addAutoRange(RangeWindowData::AutoRangeVoltage, 1));
        QVERIFY(!m_data->addAutoRange(RangeWindowData::AutoRangeVoltage, 1));
        QVERIFY(m_data->addAutoRange(RangeWindowData::AutoRangeCurrent, 1));
        QVERIFY(m_data->removeAutoRange(RangeWindowData::AutoRangeVoltage, 1));
        QVERIFY(!m_data->removeAutoRange(RangeWindowData::AutoRangeVoltage, 1));
        m_data->clearAutoRanges();
        QVERIFY(!m_data->removeAutoRange(RangeWindowData::AutoRangeCurrent, 1));
    }

    void settingsDefaultsAndRefusedElements()
    {
        QCOMPARE(m_data->extSensorRatio(0), 1000.0);
        QCOMPARE(m_data->vtRatio(0), 1.0);
        QCOMPARE(m_data->phaseDegree(), 180);
        QCOMPARE(m_data->isAutoRange(RangeWindowData::AutoRangeVoltage, 0), false);
        // Element 7 has no board here, yet its stored values are returned: these getters do not
        // depend on the element being installed.
        m_settings->setValue(QStringLiteral("Element7/POWER/CT"), 2.5);
        m_settings->setValue(QStringLiteral("Element7/I/IsAutoRange"), QStringLiteral("1"));
        QCOMPARE(m_data->ctRatio(7), 2.5);
        QVERIFY(m_data->isAutoRange(RangeWindowData::AutoRangeCurrent, 7));
        QVERIFY(!m_data->isAutoRange(RangeWindowData::AutoRangeVoltage, 7));
        m_data->setWiringSyncSwitch(true);
        QVERIFY(m_data->wiringSyncSwitch());
        for (int refused : {-1, 8}) {
            QCOMPARE(m_data->ctRatio(refused), 0.0);
            QVERIFY(!m_data->isAutoRange(RangeWindowData::AutoRangeCurrent, refused));
            QCOMPARE(m_data->configVoltageRange(refused), 0.0f);
            QVERIFY(m_data->wiringGroupElements(refused).isEmpty());
        }
    }

    // The wiring commands reach the simulated instrument over loopback.
    void wiringCommandsAtTheInstrument()
    {
        // Elements count from 0 here and from 1 in the command, and the wiring index becomes a
        // name: (1, 3) goes out as "2, 3V3A".
        m_data->sendWiringCommand(1, 3);
        m_data->sendWiringCommand(0, 0);
        m_data->sendWiringCommand(2, 5); // no such wiring: nothing
        m_data->sendWiringCommand(8, 1); // no such element: nothing
        // The commands travel over loopback, so the log is read after the mark; a command sent by
        // one of the two refused calls would then show up too.
        QVERIFY(m_log->mark());
        const QList<QByteArray> expected = {"MEASure:WIRing 2, 3V3A\n", "MEASure:WIRing 1, 1P2W\n"};
        QCOMPARE(m_log->linesStartingWith({"MEASure:WIRing"}), expected);
    }
};

QTEST_MAIN(TestRangeData)
#include "tst_rangedata.moc"
