// The cycle measurement's records in the settings store, its data cache and
// table model, and the packets the module takes (built from the instrument's
// byte layout, handed to the module as the session hands them on).
#include "CycleMeasure.h"
#include "CycleMeasureTableModel.h"
#include "CycleRecordFixture.h"
#include "Settings.h"
#include "SettingsKeys.h"
#include "TestSupport.h"
#include "ValueFormat.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace CycleRecordFixture;

namespace {

// Reads through the Settings singleton, so a test sees what a configuration object wrote back and
// not that object's own copy.
QVariant storedValue(QLatin1String key)
{
    return Settings::instance()->value(QString(key));
}

// Puts a raw value straight into the store, past the checks the configuration classes make. Tests
// use it to plant out-of-range values before constructing the object that has to cope with them.
void store(QLatin1String key, const QVariant &value)
{
    Settings::instance()->setValue(QString(key), value);
}

// Item settings have one key per list item, built by putting the zero-based item number into a
// format, so itemKey(4) belongs to the fifth item.
QString itemKey(int item)
{
    return QString(SettingsKeys::GuiCycleTypeElemFuncFormat).arg(item);
}

// Stands for a measured value that doesn't exist. NaN never compares equal to itself, so the tests
// compare the text made from it, not the number.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

// Qt Test runs the private slots in declaration order and feeds each test from the slot of the
// same name ending in _data, if there is one. The tests share the Settings and CycleMeasure
// singletons, so anything one of them stores or feeds stays there until init() or a later test
// overwrites it.
class CycleRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test. The environment is created first and held in m_env, so
    // that it outlives this function and is there for every test.
    void initTestCase()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        applyConfigHeader(0xFF, 0);
    }

    // Runs before each test and before each data row. The store is put right first, because the
    // configuration objects built further down read it when constructed; building them earlier
    // would hand the module the previous test's settings. A failed QCOMPARE here keeps the test
    // itself from running.
    void init()
    {
        // One bit per wiring group: 0x7 makes groups A, B and C present, which sigma items need to
        // keep their codes.
        setCycleWiringGroupMask(0x7);
        ItemCycleConfigure().setDefault();
        store(SettingsKeys::GuiCycleCycleCount, 3000);
        CycleMeasure *module = CycleMeasure::instance();
        module->resetOnClose();
        FormCycleConfigure form;
        QCOMPARE(module->setCycleConfigs(&form), int(CycleMeasure::Applied));
        ItemCycleConfigure item;
        QCOMPARE(module->setCycleConfigs(&item), int(CycleMeasure::Applied));
    }

    // --- Records -------------------------------------------------------------

    void syncSourceIsCheckedAndStoredBack_data()
    {
        // Valid sources run from 0 to 16: two per element, voltage then current, so element 8
        // current is 2 * 7 + 1 = 15, followed by the external clock at 16. Row 17 is the first
        // value past the end and must read as 0.
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("read");
        QTest::newRow("element 8 current") << 15 << 15;
        QTest::newRow("external clock") << 16 << 16;
        QTest::newRow("beyond the sources") << 17 << 0;
        QTest::newRow("far beyond") << 1000 << 0;
    }
    // Constructing the form is what triggers the check. Both the block and the store must then
    // hold the corrected value: a stored 17 gives 0 in all four comparisons, while 16 passes
    // through unchanged.
    void syncSourceIsCheckedAndStoredBack()
    {
        QFETCH(int, stored);
        QFETCH(int, read);
        store(SettingsKeys::GuiCycleSyncSrc, stored);
        store(SettingsKeys::GuiWaveTriggerSource, stored);
        FormCycleConfigure form;
        QCOMPARE(int(form.block().syncSrc), read);
        QCOMPARE(int(form.block().trigerSrc), read);
        QCOMPARE(storedValue(SettingsKeys::GuiCycleSyncSrc).toInt(), read);
        QCOMPARE(storedValue(SettingsKeys::GuiWaveTriggerSource).toInt(), read);
    }

    void triggerOnFollowsTheTriggerMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("triggerOn");
        QTest::newRow("auto") << 0 << 1;
        QTest::newRow("normal") << 1 << 1;
        QTest::newRow("off") << 2 << 0;
    }
    void triggerOnFollowsTheTriggerMode()
    {
        QFETCH(int, mode);
        QFETCH(int, triggerOn);
        // -1 is neither of the expected results, so the comparison can pass only if constructing
        // the form writes the key. The flag is derived from the mode: 0 and 1 give 1, 2 gives 0.
        store(SettingsKeys::GuiWaveIsTriggerOn, -1);
        store(SettingsKeys::GuiWaveIsTriggerType, mode);
        FormCycleConfigure form;
        QCOMPARE(storedValue(SettingsKeys::GuiWaveIsTriggerOn).toInt(), triggerOn);
    }

    void formConfigReadsTheStoreEveryTime()
    {
        FormCycleConfigure form;
        // 0.125 is a power of two and so exact as a float; its stored text is therefore "0.125"
        // without rounding digits. The 7 is the trigger position and the final 45 the cycle count.
        form.setConfig(3, 4, 1, 0, 0.125f, 7, 20, 1, 45);
        QCOMPARE(storedValue(SettingsKeys::GuiWaveTriggerThreshold).toString(), QStringLiteral("0.125"));
        QCOMPARE(storedValue(SettingsKeys::GuiCycleCycleCount).toInt(), 45);
        // Changes the store behind the form's back. config() must return 60, not the 45 assigned
        // above, which shows that it reads the store again on each call.
        store(SettingsKeys::GuiCycleCycleCount, 60);
        QCOMPARE(int(form.config().cycleCount), 60);
        // The position is never stored: it keeps the assigned value.
        QCOMPARE(form.config().trigerPosition, 7);
        store(SettingsKeys::GuiCycleCycleCount, 3000);
    }

    void sigmaItemOfAMissingGroupFallsBackToElementOne()
    {
        // 0x8211 splits into the sigma bit 0x8000, group index 2 (C) and function 0x11 (P). With
        // mask 0x3 only A and B exist, so the constructor keeps the function, drops to element 1
        // and gives 0x11, which it also writes to the store.
        Settings::instance()->setValue(itemKey(4), 0x8211);
        setCycleWiringGroupMask(0x3);
        ItemCycleConfigure absent;
        QCOMPARE(absent.itemFuncType(4), 0x11);
        QCOMPARE(Settings::instance()->value(itemKey(4)).toInt(), 0x11);
        QCOMPARE(absent.itemTitles().at(4), QStringLiteral("P1 (W)"));

        // The code has to be stored again, because the fallback above overwrote it with 0x11.
        // Bringing the group back does not restore the old code.
        Settings::instance()->setValue(itemKey(4), 0x8211);
        setCycleWiringGroupMask(0x7);
        ItemCycleConfigure present;
        QCOMPARE(present.itemFuncType(4), 0x8211);
        QCOMPARE(present.itemTitles().at(4), QStringLiteral("PΣC (W)"));
    }

    void itemTitles_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("title");
        // The low byte of a code is the function and the next byte the zero-based element, so
        // 0x0105 is function 5 on element 2. With 0x8000 set, the index names a group instead:
        // 0x8011 is function 0x11 of group A. Frequency's title carries no element number.
        QTest::newRow("Uac of element 2") << 0x0105 << "Uac2 (V)";
        QTest::newRow("Phi of element 1") << 0x0014 << "Phi1 (°)";
        QTest::newRow("lambda, no unit") << 0x0015 << "λ1";
        QTest::newRow("Urms of element 8") << 0x0701 << "Urms8 (V)";
        QTest::newRow("P of sigma A") << 0x8011 << "PΣA (W)";
        QTest::newRow("frequency") << 0x0000 << "Freq (Hz)";
    }
    void itemTitles()
    {
        QFETCH(int, code);
        QFETCH(QString, title);
        ItemCycleConfigure item;
        item.setItemFuncType(2, code);
        QCOMPARE(item.itemTitles().at(2), title);
        // A second object, built from the store alone, must give the same title; this proves that
        // setItemFuncType saved the code.
        QCOMPARE(ItemCycleConfigure().itemTitles().at(2), title);
        // The list has ten items, 0 to 9. An index just outside either end returns -1 and must not
        // read past the list.
        QCOMPARE(item.itemFuncType(-1), -1);
        QCOMPARE(item.itemFuncType(10), -1);
    }

    void motorTitlesFollowTheUnitOnlyWhenUpdated()
    {
        // The title says Speed1 although the index passed is 7, so for a motor item the number
        // shown does not come from that index.
        const int speed = ItemCycleConfigure::makeCode(ItemCycleConfigure::MotorItem, 7,
                                                       ItemCycleConfigure::SpeedFunction);
        const QString speedUnitKey = QString(SettingsKeys::MotorSpeedUnitFormat).arg(1);
        Settings::instance()->setValue(speedUnitKey, QStringLiteral("rpm"));
        ItemCycleConfigure item;
        item.setItemFuncType(3, speed);
        QCOMPARE(item.itemTitles().at(3), QStringLiteral("Speed1\n (rpm)"));
        const QStringList before = item.itemTitles();

        Settings::instance()->setValue(speedUnitKey, QStringLiteral("r/s"));
        // Rebuilding item 0 must leave the motor title at item 3 alone, even though the unit in
        // the store has already changed. Only updataMotorUnit() picks up the new unit, and it may
        // alter no other title.
        item.updateItemTitle(0, item.itemFuncType(0));
        QCOMPARE(item.itemTitles(), before);
        item.updataMotorUnit();
        QStringList expected = before;
        expected[3] = QStringLiteral("Speed1\n (r/s)");
        QCOMPARE(item.itemTitles(), expected);
    }

    void defaultsAreWrittenBack()
    {
        ItemCycleConfigure item;
        item.setItemFuncType(0, 0x0105);
        item.setCursorNum(7);
        item.setStoring(0x3, 0x10);
        item.setDefault();
        // Right after setDefault() the titles are fixed texts with square brackets. Titles built
        // from the codes use round ones, so the same item reads differently until the object is
        // constructed anew.
        QCOMPARE(item.itemTitles().first(), QStringLiteral("Urms1 [V]"));
        QCOMPARE(item.itemTitles().at(5), QStringLiteral("Udc [V]"));
        const ItemCycleConfigure reread;
        QCOMPARE(reread.itemFuncType(0), 1);
        QCOMPARE(reread.cursorNum(), 1);
        QCOMPARE(reread.storingElement(), 0u);
        QCOMPARE(reread.storingFunction(), 0u);
        // Read back, the titles are built ones again.
        QCOMPARE(reread.itemTitles().first(), QStringLiteral("Urms1 (V)"));
    }

    // --- Data cache and table ----------------------------------------------------

    void cellsAppearFromTheTenthRecord()
    {
        // The cache holds back all cells until it has ten records. With nine, even cells whose
        // records have arrived report false; the tenth makes the earlier ones readable too. A cell
        // without a record, such as item 2 of cycle 9, still reports false.
        CycleMeasureDataCache cache;
        for (int cycle = 0; cycle < 9; ++cycle)
            QVERIFY(cache.addRecord({CycleMeasureDataCache::keyOf(cycle, 1), 0, 1.5}));
        CYCLE_CELL_DATA_TYPE cell;
        for (int cycle = 0; cycle < 9; ++cycle)
            QVERIFY(!cache.getCellData(cycle, 1, &cell));
        QVERIFY(cache.addRecord({CycleMeasureDataCache::keyOf(9, 1), 2, 2.5}));
        QVERIFY(cache.getCellData(0, 1, &cell));
        QCOMPARE(cell.text, formatValueWithUnit(1.5, QString()));
        QVERIFY(cache.getCellData(9, 1, &cell));
        QCOMPARE(cell.rangeFlag, 2);
        QVERIFY(!cache.getCellData(9, 2, &cell));
    }

    void cellTexts_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Function 20 (Phi) is formatted differently from the rest: two decimals, so 12.3456
        // becomes 12.35, and NaN reads "Error" where other functions show dashes.
        QTest::newRow("Phi") << 20 << 12.3456 << "12.35";
        QTest::newRow("Phi NaN") << 20 << NaN << "Error";
        QTest::newRow("Urms NaN") << 1 << NaN << "------";
        QTest::newRow("Urms") << 1 << 230.5 << formatValueWithUnit(230.5, QString());
    }
    void cellTexts()
    {
        QFETCH(int, function);
        QFETCH(double, value);
        QFETCH(QString, text);
        Settings::instance()->setValue(itemKey(0), function);
        CycleMeasureDataCache cache;
        // The configuration is set before the records are added, since a change of item codes
        // empties the cache. The temporary is destroyed at the end of this statement, so the cache
        // must not depend on the pointer afterwards.
        cache.setConfig(std::make_unique<ItemCycleConfigure>().get());
        for (int cycle = 0; cycle < 10; ++cycle)
            cache.addRecord({CycleMeasureDataCache::keyOf(cycle, 0), 0, value});
        CYCLE_CELL_DATA_TYPE cell;
        QVERIFY(cache.getCellData(4, 0, &cell));
        QCOMPARE(cell.text, text);
    }

    void changedItemCodesClearTheRecords()
    {
        CycleMeasureDataCache cache;
        for (int cycle = 0; cycle < 10; ++cycle)
            cache.addRecord({CycleMeasureDataCache::keyOf(cycle, 0), 0, 1.0});
        ItemCycleConfigure item;
        // Moving the cursor leaves the item codes as they were, so the ten records survive.
        // Changing one code alters what a column means, and the records gathered under the old
        // code must go.
        item.setCursorNum(4);
        cache.setConfig(&item);
        QCOMPARE(cache.recordCount(), 10);
        item.setItemFuncType(6, 0x0105);
        cache.setConfig(&item);
        QCOMPARE(cache.recordCount(), 0);
        QCOMPARE(cache.config().itemFuncType(6), 0x0105);
    }

    void modelShowsRecordsByCycleAndItem()
    {
        CycleMeasureTableModel model;
        QCOMPARE(model.rowCount(), CycleMeasureTableModel::RowCount);
        // One column for the cycle number and ten for the items, so item n sits in column n + 1.
        // Section 11 is the first past the end and yields an empty header.
        QCOMPARE(model.columnCount(), 11);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("No."));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Urms1 (V)"));
        QCOMPARE(model.headerData(11, Qt::Horizontal).toString(), QString());
        QCOMPARE(model.headerData(4, Qt::Vertical), QVariant(5));

        // Three cycles of four items give twelve records, enough to pass the cache's threshold of
        // ten. That leaves the cycle count as the only reason for the empty cell checked below.
        QList<Record> records;
        for (int cycle = 0; cycle < 3; ++cycle) {
            for (int item = 0; item < 4; ++item)
                records << Record{CycleMeasureDataCache::keyOf(cycle, item), item == 3 ? 3 : 0, 10.0 * cycle + item};
        }
        feed(dataPacket(records));
        // The key holds the cycle in its upper 16 bits and the item in the lower: (2 << 16) + 3 =
        // 0x20003.
        QCOMPARE(CycleMeasureDataCache::keyOf(2, 3), 0x20003);
        // Rows beyond the reported count stay empty.
        QCOMPARE(model.data(model.index(2, 4)), QVariant());
        feed(SimulatedCycle::countPacket(3));
        // Row 2, column 4 is cycle 2, item 3: the value is 10 * 2 + 3 = 23 and the range flag 3. A
        // cell delivers both in one string list, flag first.
        QCOMPARE(model.data(model.index(2, 4)).toStringList(),
                 (QStringList{QStringLiteral("3"), formatValueWithUnit(23.0, QString())}));
        QCOMPARE(model.data(model.index(2, 0)), QVariant(3));
        QCOMPARE(model.data(model.index(2, 4), Qt::TextAlignmentRole), QVariant(int(Qt::AlignCenter)));
        // Column 5 is item 4, which was never sent, so the cell stays empty although its row is
        // within the count.
        QCOMPARE(model.data(model.index(2, 5)), QVariant());
    }

    // --- Packets -------------------------------------------------------------------

    void dataPacketRecords_data()
    {
        QTest::addColumn<QList<Record>>("records");
        QTest::addColumn<int>("trailingBytes");
        QTest::addColumn<int>("kept");
        QList<Record> ten;
        for (int cycle = 0; cycle < 10; ++cycle)
            ten << Record{CycleMeasureDataCache::keyOf(cycle, 0), 0, double(cycle)};
        // A record takes 16 bytes, so 2 * 16 + 8 = 40 bytes hold two whole records and half of a
        // third, which is ignored. The last row goes to the limit with 15 spare bytes, one short
        // of another record.
        QTest::newRow("40 bytes: two records") << ten.mid(0, 2) << 8 << 2;
        // Key -1 marks an unused slot and is skipped. A repeated key takes no second place, so
        // four records leave three.
        QTest::newRow("unused record") << (ten.mid(0, 3) << Record{-1, 0, 99.0}) << 0 << 3;
        QTest::newRow("same key twice") << (ten.mid(0, 3) << Record{ten.at(1).key, 1, 77.0}) << 0 << 3;
        // Cycles run from 0 to 2999 and items from 0 to 9; both rows use the first value beyond,
        // and only the two good records are kept.
        QTest::newRow("cycle 3000") << (ten.mid(0, 2) << Record{3000 << 16, 0, 1.0}) << 0 << 2;
        QTest::newRow("list item 10") << (ten.mid(0, 2) << Record{CycleMeasureDataCache::keyOf(5, 10), 0, 1.0})
                                      << 0 << 2;
        QTest::newRow("a whole page") << ten << 15 << 10;
    }
    void dataPacketRecords()
    {
        QFETCH(QList<Record>, records);
        QFETCH(int, trailingBytes);
        QFETCH(int, kept);
        // The kept count is exact only because init() resets the module before each row; records
        // left from the previous row would add to it.
        feed(dataPacket(records, trailingBytes));
        QCOMPARE(CycleMeasure::instance()->dataCache().recordCount(), kept);
    }

    void laterRecordReplacesTheEarlier()
    {
        QList<Record> records;
        for (int cycle = 0; cycle < 10; ++cycle)
            records << Record{CycleMeasureDataCache::keyOf(cycle, 0), 0, double(cycle)};
        feed(dataPacket(records));
        // A later packet with a known key replaces both the value and the range flag, and the
        // count stays at ten. The first packet carries ten records so that the cell can be read at
        // all.
        feed(dataPacket({{CycleMeasureDataCache::keyOf(1, 0), 1, 77.0}}));
        CYCLE_CELL_DATA_TYPE cell;
        QVERIFY(CycleMeasure::instance()->measureData(1, 0, &cell));
        QCOMPARE(cell.text, formatValueWithUnit(77.0, QString()));
        QCOMPARE(cell.rangeFlag, 1);
        QCOMPARE(CycleMeasure::instance()->dataCache().recordCount(), 10);
    }

    void malformedEventsChangeNothing_data()
    {
        QTest::addColumn<quint32>("event");
        QTest::addColumn<QByteArray>("payload");
        // The explicit length is needed because the payloads contain zero bytes, at which a plain
        // C string would end. The status is a four-byte little-endian integer, so fe ff ff ff is
        // -2.
        QTest::newRow("status in 3 bytes") << CycleMeasure::StatusEvent << QByteArray("\x01\0\0", 3);
        QTest::newRow("status 7") << CycleMeasure::StatusEvent << QByteArray("\x07\0\0\0", 4);
        QTest::newRow("status -2") << CycleMeasure::StatusEvent << QByteArray("\xfe\xff\xff\xff", 4);
        QTest::newRow("count without payload") << CycleMeasure::CycleCountEvent << QByteArray();
        QTest::newRow("count in 2 bytes") << CycleMeasure::CycleCountEvent << QByteArray("\x05\0", 2);
        QTest::newRow("speed flag without payload") << CycleMeasure::SpeedOverRangeEvent << QByteArray();
        QTest::newRow("torque flag without payload") << CycleMeasure::TorqueOverRangeEvent << QByteArray();
        // The payload is well formed here, so only the event number can cause the packet to be
        // ignored.
        QTest::newRow("unknown event") << quint32(2204) << QByteArray("\x01\0\0\0", 4);
    }
    void malformedEventsChangeNothing()
    {
        QFETCH(quint32, event);
        QFETCH(QByteArray, payload);
        CycleMeasure *module = CycleMeasure::instance();
        // The count and the records are set to non-zero values first; otherwise a packet that
        // wrongly cleared them would go unnoticed.
        feed(SimulatedCycle::countPacket(12));
        QList<Record> records;
        for (int cycle = 0; cycle < 10; ++cycle)
            records << Record{CycleMeasureDataCache::keyOf(cycle, 2), 0, 1.0};
        feed(dataPacket(records));

        feed(SimulatedCycle::eventPacket(event, payload));
        QCOMPARE(module->reportedStatus(), int(CycleMeasure::Idle));
        QCOMPARE(module->status(), int(CycleMeasure::Idle));
        QCOMPARE(module->totalCycleCount(), 12);
        QCOMPARE(module->dataCache().recordCount(), 10);
        QVERIFY(!module->isOverRange(CycleMeasure::SpeedFlag));
        QVERIFY(!module->isOverRange(CycleMeasure::TorqueFlag));
    }

    void overRangeFlagsFollowTheirEvents()
    {
        CycleMeasure *module = CycleMeasure::instance();
        feed(SimulatedCycle::overRangePacket(SimulatedCycle::SpeedOverRangeEvent, true));
        QVERIFY(module->isOverRange(CycleMeasure::SpeedFlag));
        QVERIFY(!module->isOverRange(CycleMeasure::TorqueFlag));
        QVERIFY(module->statusStrip(0).speedOverRange);
        // Torque is raised before speed is cleared, so that both flags are set for a moment.
        // Clearing one must then leave the other standing.
        feed(SimulatedCycle::overRangePacket(SimulatedCycle::TorqueOverRangeEvent, true));
        feed(SimulatedCycle::overRangePacket(SimulatedCycle::SpeedOverRangeEvent, false));
        QVERIFY(!module->statusStrip(0).speedOverRange);
        QVERIFY(module->statusStrip(0).torqueOverRange);
    }

    void syncSourceTexts_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("text");
        // Even numbers are voltages and odd ones currents, with the element at source / 2 + 1: 14
        // gives U8 and 15 gives I8.
        QTest::newRow("U1") << 0 << "U1";
        QTest::newRow("I1") << 1 << "I1";
        QTest::newRow("U8") << 14 << "U8";
        QTest::newRow("I8") << 15 << "I8";
        QTest::newRow("external clock") << 16 << "EXTCLK";
        QTest::newRow("none") << 17 << "NONE";
    }
    void syncSourceTexts()
    {
        QFETCH(int, source);
        QFETCH(QString, text);
        // No form is constructed between storing and reading, so 17 is not corrected to 0 first
        // and shows as NONE.
        store(SettingsKeys::GuiCycleSyncSrc, source);
        QCOMPARE(cycleSyncSourceText(), text);
        store(SettingsKeys::GuiCycleSyncSrc, 0);
    }

private:
    // Owned by the test object, so the environment lasts until all tests have run.
    std::unique_ptr<TestEnvironment> m_env;
};

// The generated moc code is included after the class because the class is defined in this source
// file and moc's output needs its full definition.
QTEST_MAIN(CycleRecordsTest)
#include "tst_cyclerecords.moc"
