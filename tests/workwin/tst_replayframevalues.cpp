// A replayed frame, written to a real stored file and read back by the
// loader, becomes the replay table's texts and the plot's curves: element,
// group, motor and user values at the record's offsets, items not stored as
// dashes, and every curve's value range from the configuration.
#include "GPowerAnalyzer.h"
#include "GsysElementNormal.h"
#include "LoadFile.h"
#include "ReplayCatalogue.h"
#include "ReplayFiles.h"
#include "ReplayFrameValues.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace ReplayFiles;
using DataBuilders::MeasurementBlockBuilder;
using DataBuilders::StoreCounts;

namespace {

// Stands for an item whose mask bit in the configuration is clear. It differs from "nan", which
// marks a stored item that has no meaning for the wiring.
const QString Dashes = QStringLiteral("- - - - - -");

// Writes by byte offset and not by field name, so the tests pin the layout of the stored record
// itself. memcpy() avoids alignment and aliasing trouble. Nothing checks the bounds: offset + 4
// must not exceed the size of the record.
template <typename Record>
void putFloat(Record &record, int offset, float value)
{
    std::memcpy(reinterpret_cast<char *>(&record) + offset, &value, sizeof value);
}

// Finds the table page on which an item is shown, or -1 if no group lists its code.
int pageOf(int item)
{
    for (int page = 0; page < pageItemGroups.size(); ++page) {
        if (pageItemGroups.at(page).contains(item))
            return page;
    }
    return -1;
}

// Changes the analyzer singleton and not the stored configuration, so the setting outlives the
// test until cleanup() resets it. Groups are numbered from 1 here: the group tests pass 1 for the
// block's group 0, and 0 means no group.
void setLiveElement(int element, quint32 selector, quint32 group, quint32 wiring)
{
    ELEMENT_BOARD_CONFIG_TYPE &board = GPowerAnalyzer::instance()->elementObject(element)->boardConfig;
    board.powerRecordIndex = selector;
    board.wiringGroup = group;
    board.wiringType = wiring;
}

} // namespace

// Each frame test follows the same path: fill a block and a configuration, set the live element
// boards if selector or wiring matter, set the harmonic order, call loadFrame(), then compare what
// the loader returns. The tables are indexed by page, then column, then item name. Columns 0 to 7
// are the elements and column 8 is the first wiring group.
class ReplayFrameValuesTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Numbers the subfolders, so each load finds its own pair of files and none left by an earlier
    // row.
    int m_file = 0;
    // Made in initTestCase() before the live analyzer is bound, and kept for the whole run.
    std::unique_ptr<TestEnvironment> m_environment;

    // Writes one record of the block under the configuration, loads it and reads frame 1.
    bool loadFrame(loadFile &loader, ELEMENT_CONFIG_TYPE config, MeasurementBlockBuilder &block,
                   const QStringList &texts = QStringList())
    {
        // The order matters: the record is built first, because its length goes into the
        // configuration, which is written last. The configuration is a copy, so the caller's stays
        // as it was.
        const QByteArray record = DataBuilders::storedRecord(block.block(), config, texts);
        config.m_onePacketSize = quint64(record.size());
        const QString folder = m_dir.filePath(QString::number(++m_file));
        QDir().mkpath(folder);
        writeFile(folder + "/f.ssf", record);
        // The loader is given just the path of the data file. The configuration has to lie beside
        // it under the same name with config_ in front.
        writeFile(folder + "/config_f.ssf", DataBuilders::bytesOf(config));
        // The checks run from left to right, so a frame is read only after one file with exactly
        // one record has loaded. Frames are counted from 1.
        return loadAndWait(loader, folder + "/f.ssf", false) == 1 && loader.recordList().size() == 1
               && loader.readFrame(1);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The live analyzer's element boards say the selectors and wirings.
        m_environment.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
    }

    // Runs after each data row as well, so a selector or wiring set by one row cannot leak into
    // the next.
    void cleanup()
    {
        for (int e = 0; e < GlobalData::ElementCount; ++e)
            setLiveElement(e, 0, 0, 0);
    }

    void numberTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // 1234567 / 10^6 = 1.234567, which rounds to 1.23457 at five decimals.
        QTest::newRow("1,234,567") << 1234567.0 << "1.23457M";
        QTest::newRow("999.9") << 999.9 << "999.90000";
        // There are no prefixes below one, so a small value loses its digits instead of turning
        // into micro.
        QTest::newRow("0.000001") << 0.000001 << "0.00000";
        QTest::newRow("-2,500") << -2500.0 << "-2.50000K";
        // The step to K happens above 1000, not at it.
        QTest::newRow("1000 stays") << 1000.0 << "1000.00000";
        // 10^25 / 10^24 = 10, so the number before Y can have more than one digit.
        QTest::newRow("10^25") << 1e25 << "10.00000Y";
        // Infinity and not-a-number must pass through the scaling and come out without a prefix.
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "inf";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "nan";
    }

    void numberTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        const QPair<double, QString> scaled = scaleToPrefix(value);
        QCOMPARE(prefixedValueText(scaled.first, scaled.second), text);
    }

    void elementTexts_data()
    {
        // "stored" says whether the item's mask bit is set, "selector" picks one of the power
        // records, and "timeMs" is the integration time in the record.
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("selector");
        QTest::addColumn<int>("order");
        QTest::addColumn<qint64>("timeMs");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("Urms not stored") << 1 << false << 0 << 0 << qint64(0) << "Urms" << Dashes;
        QTest::newRow("Urms") << 1 << true << 0 << 0 << qint64(0) << "Urms" << "230.50000";
        // The power is read at byte 96 + 40 * selector, giving 96, 136 and 176 for 0, 1 and 2. A
        // larger selector such as 7 is taken as 2.
        QTest::newRow("P selector 0") << 11 << true << 0 << 0 << qint64(0) << "P" << "1.50000K";
        QTest::newRow("P selector 1") << 11 << true << 1 << 0 << qint64(0) << "P" << "2.50000K";
        QTest::newRow("P selector 2") << 11 << true << 2 << 0 << qint64(0) << "P" << "3.50000K";
        QTest::newRow("P selector 7 reads 2") << 11 << true << 7 << 0 << qint64(0) << "P" << "3.50000K";
        // 3,661,049 ms is 1 h, 1 min and 1.049 s. The seconds are rounded and not cut, so 1.950 s
        // in the next row shows as 02.
        QTest::newRow("time 3,661,049 ms") << 27 << true << 0 << 0 << qint64(3661049) << "Time" << "01:01:01";
        QTest::newRow("time 3,661,950 ms") << 27 << true << 0 << 0 << qint64(3661950) << "Time" << "01:01:02";
        QTest::newRow("U at DC") << 36 << true << 0 << 0 << qint64(0) << "U(DC)" << "1.50000";
        QTest::newRow("U at order 3") << 36 << true << 0 << 3 << qint64(0) << "U(3)" << "3.25000";
        // An order above 501 is limited to 501 in the name as well as in the lookup. No value was
        // put there, so the text is zero and not dashes.
        QTest::newRow("U at order 900 reads 501") << 36 << true << 0 << 900 << qint64(0) << "U(501)" << "0.00000";
        QTest::newRow("U not stored") << 36 << false << 0 << 3 << qint64(0) << "U(3)" << Dashes;
        QTest::newRow("Uthd from the head") << 53 << true << 0 << 0 << qint64(0) << "Uthd" << "3.50000";
        QTest::newRow("K-factor from the head") << 56 << true << 0 << 0 << qint64(0) << "K-factor" << "1.25000";
        QTest::newRow("Uthd not stored") << 53 << false << 0 << 0 << qint64(0) << "Uthd" << Dashes;
    }

    void elementTexts()
    {
        QFETCH(int, item);
        QFETCH(bool, stored);
        QFETCH(int, selector);
        QFETCH(int, order);
        QFETCH(qint64, timeMs);
        QFETCH(QString, name);
        QFETCH(QString, text);

        ELEMENT_CONFIG_TYPE config = DataBuilders::storeConfig(0x1, 0, 0, StoreCounts{1, 0, 4});
        STORE_BLOCK_COUNTS_TYPE &counts = config.elements[0];
        // Start with everything stored, so the one bit cleared below is the only difference
        // between a stored and an unstored row.
        counts.basicMask = ~0ULL;
        counts.harmonicMask = ~0ULL;
        // Gives the item's bit in its mask. Items 1 to 35 use bits 0 to 34 of the basic mask,
        // items 36 to 52 use the bit of their own number in the harmonic mask, and later items go
        // on in the basic mask: 53 - 18 = 35 follows directly on item 35's bit 34.
        const quint64 bit = 1ULL << (item <= 35 ? item - 1 : item <= 52 ? item : item - 18);
        (item >= 36 && item <= 52 ? counts.harmonicMask : counts.basicMask) &= stored ? ~0ULL : ~bit;

        MeasurementBlockBuilder block;
        ELEMENT_DATA_TYPE &element = block.element(0);
        // This and the values below are exact as floats, so the expected texts contain no
        // conversion error.
        element.basic.urms = 230.5f;
        putFloat(element.basic, 96, 1500.0f);
        putFloat(element.basic, 136, 2500.0f);
        putFloat(element.basic, 176, 3500.0f);
        // The time is a 64-bit integer, so putFloat() does not fit.
        std::memcpy(reinterpret_cast<char *>(&element.basic) + 216, &timeMs, sizeof timeMs);
        // The record index is the harmonic order, with DC at 0. The voltage stands at byte 8 of
        // its record.
        putFloat(element.harmonics.records[0], 8, 1.5f);
        putFloat(element.harmonics.records[3], 8, 3.25f);
        // Distortion items come from the summary in front of the harmonic records, even though
        // their mask bits are in the basic mask.
        putFloat(element.harmonicSummary, 20, 3.5f);
        putFloat(element.harmonicSummary, 72, 1.25f);
        setLiveElement(0, quint32(selector), 0, 0);

        loadFile loader;
        loader.setHarmonicOrder(order);
        QVERIFY(loadFrame(loader, config, block));
        const ReplayTableData table = loader.frameTableData();
        // A missing name would read as an empty text, so its presence is checked first to tell a
        // wrong name from a wrong value.
        QVERIFY(table.value(pageOf(item)).value(0).contains(name));
        QCOMPARE(table.value(pageOf(item)).value(0).value(name), text);
    }

    void groupTexts_data()
    {
        QTest::addColumn<int>("item");
        // Wiring 0 is none, 1 is 1P3W, 2 is 3P3W, 3 is 3V3A and 4 is 3P4W, as the row names show.
        QTest::addColumn<int>("wiring");
        QTest::addColumn<int>("order");
        QTest::addColumn<quint32>("phaseRange");
        QTest::addColumn<int>("selector");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("ΔU1 on 1P3W") << 63 << 1 << 0 << 180u << 0 << "ΔU1" << "1.00000";
        // The item is stored but has no meaning for this wiring, so it reads "nan" and not dashes.
        QTest::newRow("ΔU1 without wiring") << 63 << 0 << 0 << 180u << 0 << "ΔU1" << "nan";
        QTest::newRow("ΔU2 on 3P3W") << 64 << 2 << 0 << 180u << 0 << "ΔU2" << "nan";
        QTest::newRow("ΔU2 on 3P4W") << 64 << 4 << 0 << 180u << 0 << "ΔU2" << "2.00000";
        QTest::newRow("ΔUΣ on any wiring") << 66 << 0 << 0 << 180u << 0 << "ΔUΣ" << "9.00000";
        // One item can come from different places: the delta current is the second float on 3P3W
        // and the fourth on 3V3A.
        QTest::newRow("ΔI on 3P3W") << 67 << 2 << 0 << 180u << 0 << "ΔI" << "2.00000";
        QTest::newRow("ΔI on 3V3A") << 67 << 3 << 0 << 180u << 0 << "ΔI" << "4.00000";
        QTest::newRow("ΔP1 on 3V3A") << 68 << 3 << 0 << 180u << 0 << "ΔP1" << "5.00000";
        QTest::newRow("ΔP1 on 3P4W") << 68 << 4 << 0 << 180u << 0 << "ΔP1" << "nan";
        QTest::newRow("PosU on 3V3A") << 77 << 3 << 0 << 180u << 0 << "PosU" << "3.00000";
        QTest::newRow("PosU on 1P3W") << 77 << 1 << 0 << 180u << 0 << "PosU" << "nan";
        // A group gives no frequency, even though its mask bit is set.
        QTest::newRow("FreqU is not a number") << 16 << 1 << 0 << 180u << 0 << "FreqU" << "nan";
        QTest::newRow("U below the harmonic count") << 36 << 1 << 3 << 180u << 0 << "U(3)" << "7.50000";
        QTest::newRow("U at the harmonic count") << 36 << 1 << 4 << 180u << 0 << "U(4)" << "0.00000";
        // With a span of 180 an angle above 180 is wrapped: 200 - 360 = -160. With a span of 360 a
        // negative one is lifted: -30 + 360 = 330.
        QTest::newRow("φ 200 with range 180") << 15 << 1 << 0 << 180u << 0 << "φ" << "-160.00000";
        QTest::newRow("φ 200 with range 360") << 15 << 1 << 0 << 360u << 0 << "φ" << "200.00000";
        QTest::newRow("φUi_Uj -30 with range 180") << 72 << 1 << 0 << 180u << 0 << "φUi_Uj" << "-30.00000";
        QTest::newRow("φUi_Uj -30 with range 360") << 72 << 1 << 0 << 360u << 0 << "φUi_Uj" << "330.00000";
        QTest::newRow("P selector 5 reads 2") << 11 << 1 << 0 << 180u << 5 << "P" << "3.00000K";
    }

    void groupTexts()
    {
        QFETCH(int, item);
        QFETCH(int, wiring);
        QFETCH(int, order);
        QFETCH(quint32, phaseRange);
        QFETCH(int, selector);
        QFETCH(QString, name);
        QFETCH(QString, text);

        // The group stores six harmonic records, so record 4 is really in the file although
        // recordCount is set to 4 below.
        ELEMENT_CONFIG_TYPE config = DataBuilders::storeConfig(0x1, 0x1, 0, StoreCounts{1, 0, 0}, StoreCounts{1, 0, 6});
        config.wiringGroups[0].basicMask = ~0ULL;
        config.wiringGroups[0].harmonicMask = ~0ULL;
        config.phaseAngleSpan = phaseRange;

        MeasurementBlockBuilder block;
        WIRING_GROUP_DATA_TYPE &group = block.group(0);
        // Puts 1 to 9 into nine floats in a row from byte 8, so the expected text tells which one
        // was read: 9.00000 is the float at 8 + 4 * 8 = 40.
        for (int i = 0; i < 9; ++i)
            putFloat(group.delta, 8 + 4 * i, float(i + 1));
        putFloat(group.sequence, 116, -30.0f);
        putFloat(group.basic, 108, 200.0f);
        putFloat(group.basic, 96, 1000.0f);
        putFloat(group.basic, 176, 3000.0f);
        // The count in the record limits the orders that can be read: orders 0 to 3 give their
        // values, and order 4 gives 0 despite the 9.5 stored there.
        group.harmonicSummary.recordCount = 4;
        putFloat(group.harmonics.records[3], 8, 7.5f);
        putFloat(group.harmonics.records[4], 8, 9.5f);
        // The group takes its wiring and its power selector from the live board of its element, so
        // element 0 has to be a member of group 1.
        setLiveElement(0, quint32(selector), 1, quint32(wiring));

        loadFile loader;
        loader.setHarmonicOrder(order);
        QVERIFY(loadFrame(loader, config, block));
        const ReplayTableData table = loader.frameTableData();
        QVERIFY(table.value(pageOf(item)).value(8).contains(name));
        QCOMPARE(table.value(pageOf(item)).value(8).value(name), text);
    }

    // Impedances and harmonic phases are element values only; items the group
    // does not store show dashes.
    void groupEntriesThatAreNotThere()
    {
        ELEMENT_CONFIG_TYPE config = DataBuilders::storeConfig(0x1, 0x1, 0, StoreCounts{1, 0, 0}, StoreCounts{1, 0, 2});
        // Bit 0 stores Urms alone. The harmonic mask is full, so a missing harmonic name cannot be
        // blamed on a clear bit.
        config.wiringGroups[0].basicMask = 0x1;
        config.wiringGroups[0].harmonicMask = ~0ULL;
        MeasurementBlockBuilder block;
        loadFile loader;
        QVERIFY(loadFrame(loader, config, block));
        const ReplayTableData table = loader.frameTableData();
        for (int item = 43; item <= 49; ++item) {
            // No harmonic order was set on this loader, so the names carry DC.
            const QString name = GpckDataBasicItem::instance()->itemName(item).replace('*', "DC");
            // The name must be absent from the group's column altogether, which is different from
            // being there with dashes, while the element's column has it.
            QVERIFY2(!table.value(pageOf(item)).value(8).contains(name), qPrintable(name));
            QVERIFY2(table.value(pageOf(item)).value(0).contains(name), qPrintable(name));
        }
        // Nothing was put into this field, so a stored item shows the zero of an untouched block.
        QCOMPARE(table.value(0).value(8).value("Urms"), QStringLiteral("0.00000"));
        QCOMPARE(table.value(0).value(8).value("Irms"), Dashes);
    }

    void motorAndUserTexts_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("Speed1") << 82 << true << "Speed1" << "1.50000K";
        // Byte order does not follow item order: slip, item 86, lies at 20 and power, item 87, at
        // 16. The second motor repeats the layout 48 bytes further on, so its slip is at 48 + 20 =
        // 68.
        QTest::newRow("Slip1 at byte 20") << 86 << true << "Slip1" << "2.50000";
        QTest::newRow("Pm1 at byte 16") << 87 << true << "Pm1" << "60.00000";
        QTest::newRow("Speed2 in the second record") << 88 << true << "Speed2" << "750.00000";
        QTest::newRow("Slip2 at byte 68") << 91 << true << "Slip2" << "1.75000";
        QTest::newRow("Speed1 not stored") << 82 << false << "Speed1" << Dashes;
        QTest::newRow("η1 from its text") << 93 << true << "η1" << "12.50000";
        // A text that is no number shows as zero. Dashes are kept for items that are not stored.
        QTest::newRow("F1 not a number") << 101 << true << "F1" << "0.00000";
        QTest::newRow("F20 not stored") << 120 << false << "F20" << Dashes;
    }

    void motorAndUserTexts()
    {
        QFETCH(int, item);
        QFETCH(bool, stored);
        QFETCH(QString, name);
        QFETCH(QString, text);
        ELEMENT_CONFIG_TYPE config = DataBuilders::storeConfig(0x1, 0, 1, StoreCounts{1, 0, 0}, StoreCounts{}, 2);
        // Motor items start at 82 and user items at 93, and each mask counts from bit 0. For F20,
        // 120 - 93 gives bit 27. An item from the other range leaves a mask full.
        config.motor.basicMask = item <= 92 && !stored ? ~(1ULL << (item - 82)) : ~0ULL;
        config.userFunctionMask = item >= 93 && !stored ? ~(1ULL << (item - 93)) : ~0ULL;
        MeasurementBlockBuilder block;
        MOTOR_DATA_TYPE &motor = block.motor();
        putFloat(motor.motors, 0, 1500.0f);
        putFloat(motor.motors, 16, 60.0f);
        putFloat(motor.motors, 20, 2.5f);
        putFloat(motor.motors, 48, 750.0f);
        putFloat(motor.motors, 68, 1.75f);
        QStringList texts = itemTextsOf(1);
        texts[0] = QStringLiteral("12.5");
        // The user texts are in item order from 93, so F1, item 101, is entry 8.
        texts[101 - 93] = QStringLiteral("abc");
        loadFile loader;
        QVERIFY(loadFrame(loader, config, block, texts));
        const ReplayTableData table = loader.frameTableData();
        // Motor and user values belong to no single element; this test reads them in column 0.
        QCOMPARE(table.value(pageOf(item)).value(0).value(name), text);
    }

    // Every row of every page finds its value by the first word of its label.
    void everyRowFindsItsValue()
    {
        // Turns on eight elements, three groups and the motor, so no name can be missing for lack
        // of data.
        ELEMENT_CONFIG_TYPE config = DataBuilders::storeConfig(0xFF, 0x7, 1, StoreCounts{1, 0, 4}, StoreCounts{1, 0, 4});
        MeasurementBlockBuilder block;
        loadFile loader;
        loader.setHarmonicOrder(3);
        QVERIFY(loadFrame(loader, config, block, itemTextsOf(1)));
        const ReplayTableData table = loader.frameTableData();
        // The position is the page number by which the table data is indexed, so the order must
        // not change.
        const QVector<QVector<QStringList>> pages = {
            {basicRowLabels},
            {peakRowLabels},
            {efficiencyRowLabels, motorRowLabels},
            {deltaRowLabels, phaseRowLabels, sequenceRowLabels},
            {userDefineRowLabels1, userDefineRowLabels2},
            {harmonicRowLabels},
            {impedanceRowLabels},
            {distortionRowLabels},
            {integrationRowLabels},
        };
        for (int page = 0; page < pages.size(); ++page) {
            // Stops before the group columns, which lack the impedances and harmonic phases and so
            // could not match the full list of rows.
            for (int column = 0; column < GlobalData::ElementCount; ++column) {
                QStringList names;
                for (const QStringList &labels : pages.at(page))
                    for (int row = 1; row < labels.size(); ++row)
                        names << ReplayCatalogue::rowItemName(labels.at(row), 3);
                names.sort();
                // The keys must equal the row names exactly: a key without a row would be a value
                // nobody sees, a row without a key an empty cell.
                QStringList keys = table.value(page).value(column).keys();
                keys.sort();
                QCOMPARE(keys, names);
            }
        }
    }

    void curves()
    {
        ELEMENT_CONFIG_TYPE config = DataBuilders::storeConfig(0x3, 0, 0, StoreCounts{1, 1080, 0});
        // With bit 1 alone set, the voltage curve is filled and the current curve stays empty,
        // although the block has samples for both.
        for (int e : {0, 1})
            config.elements[e].waveMask = 0x2;
        MeasurementBlockBuilder block;
        for (int e : {0, 1}) {
            for (int i = 0; i < 1080; ++i) {
                // A sample is a value followed by its position on the axis. The 10000 added per
                // element would show up samples taken from the wrong one: point 7 is 7 for element
                // 0 and 10007 for element 1, both at 7 * 0.5 = 3.5.
                block.element(e).voltageSamples[i] = {float(e * 10000 + i), float(i) * 0.5f};
                block.element(e).currentSamples[i] = {1.0f, 2.0f};
            }
        }
        loadFile loader;
        QVERIFY(loadFrame(loader, config, block));
        const ReplayWaveList waves = loader.frameWaveData();
        QCOMPARE(waves.size(), 1);
        QCOMPARE(waves.first().keys(), (QList<int>{0, 1}));
        for (int e : {0, 1}) {
            const ReplayCurves curves = waves.first().value(e);
            QCOMPARE(curves.keys(), (QList<int>{0, 1}));
            QCOMPARE(curves.value(0).size(), 1080);
            // Key 1 is present but has no points, so a reader must check for an empty curve and
            // not for a missing one.
            QVERIFY(curves.value(1).isEmpty());
            QCOMPARE(curves.value(0).at(7).key, 3.5);
            QCOMPARE(curves.value(0).at(7).value, double(e * 10000 + 7));
        }
        QCOMPARE(loader.sampleCount(), qint64(1080));
        // Once the curves have been taken, the loader must no longer hold the frame. A second call
        // therefore gives an empty list, and the caller has to keep the first result.
        QVERIFY(loader.elementFrames().isEmpty());
        QVERIFY(!loader.motorFrame());
        QVERIFY(loader.frameWaveData().isEmpty());
    }

    void curvesOfAFrameWithoutElements()
    {
        ELEMENT_CONFIG_TYPE config = DataBuilders::storeConfig(0, 0x1, 0, StoreCounts{}, StoreCounts{1, 0, 0});
        MeasurementBlockBuilder block;
        loadFile loader;
        QVERIFY(loadFrame(loader, config, block));
        // With a group but no element there is nothing to draw, and the group's frame must still
        // be released by the call.
        QVERIFY(loader.frameWaveData().isEmpty());
        QVERIFY(loader.groupFrames().isEmpty());
    }

    void storedValueRanges_data()
    {
        QTest::addColumn<quint32>("ratioFlag");
        QTest::addColumn<QByteArray>("voltageRatio");
        QTest::addColumn<bool>("rangeValid");
        QTest::addColumn<quint32>("inputWord");
        QTest::addColumn<double>("voltage");
        QTest::addColumn<double>("current");
        // Ranges are stored in thousandths: 300 / 1000 * 10 = 3 V, and with the current ratio of 2
        // set below, 2000 / 1000 * 2 = 4 A.
        QTest::newRow("ratio 10, range 300") << 1u << QByteArray("10") << true << 0u << 3.0 << 4.0;
        QTest::newRow("ratio flag clear") << 0u << QByteArray("10") << true << 0u << 0.3 << 2.0;
        // Without a valid range, fixed limits apply: 1000 V, and 5 A or 50 A depending on the
        // input word.
        QTest::newRow("no range, 5 A input") << 0u << QByteArray() << false << 0u << 1000.0 << 5.0;
        QTest::newRow("no range, 50 A input") << 0u << QByteArray() << false << 1u << 1000.0 << 50.0;
        // A ratio that is empty, no number, infinite or as small as 1e-9 counts as 1, so 300 stays
        // 0.3 V.
        QTest::newRow("empty ratio text") << 1u << QByteArray("") << true << 0u << 0.3 << 4.0;
        QTest::newRow("ratio text x") << 1u << QByteArray("x") << true << 0u << 0.3 << 4.0;
        QTest::newRow("ratio 1e-9") << 1u << QByteArray("1e-9") << true << 0u << 0.3 << 4.0;
        QTest::newRow("ratio inf") << 1u << QByteArray("inf") << true << 0u << 0.3 << 4.0;
    }

    void storedValueRanges()
    {
        QFETCH(quint32, ratioFlag);
        QFETCH(QByteArray, voltageRatio);
        QFETCH(bool, rangeValid);
        QFETCH(quint32, inputWord);
        QFETCH(double, voltage);
        QFETCH(double, current);
        // Mask 0x2 stores just the element with index 1, which is why the settings below go into
        // entry 1.
        ELEMENT_CONFIG_TYPE config = DataBuilders::storeConfig(0x2, 0, 0, StoreCounts{1, 0, 0});
        config.scalingSwitch[1] = ratioFlag;
        const QByteArray currentRatio = ratioFlag && voltageRatio == "10" ? "2" : "";
        std::memcpy(config.vtRatio[1], voltageRatio.constData(), std::size_t(voltageRatio.size()));
        std::memcpy(config.ctRatio[1], currentRatio.constData(), std::size_t(currentRatio.size()));
        // Rows with an unusable ratio get a current range of 4000, so they expect 4 A with no
        // ratio at work. The third field marks the range as valid.
        config.ranges[1] = {300.0f, rangeValid && ratioFlag && voltageRatio != "10" ? 4000.0f : 2000.0f,
                            rangeValid ? 1u : 0u};
        config.currentInputType[1] = inputWord;
        MeasurementBlockBuilder block;
        loadFile loader;
        QVERIFY(loadFrame(loader, config, block));
        const ReplayValueRanges ranges = loader.valueRanges(false);
        // A key is 1000 * (element index + 1), plus 1 for voltage or 2 for current, so index 1
        // gives 2001 and 2002.
        QCOMPARE(ranges.keys(), (QList<quint16>{2001, 2002}));
        QCOMPARE(ranges.value(2001), qMakePair(-voltage, voltage));
        QCOMPARE(ranges.value(2002), qMakePair(-current, current));
    }

    void rawValueRanges()
    {
        const QString folder = m_dir.filePath(QStringLiteral("raw"));
        QDir().mkpath(folder);
        writeFile(folder + "/brevik.cfg",
                  RawDataBuilders::rawConfig(0x5, 1, {{100, 10, 0, 2}, {1, 1, 1, 1}, {50, 5, 2, 0.00005f}}));
        writeFile(folder + "/1.raw", RawDataBuilders::rawRecord(0, 4));
        loadFile loader;
        QCOMPARE(loadAndWait(loader, folder + "/1.raw", true), 1);
        // No frame is read first, so the ranges have to come from the configuration alone.
        const ReplayValueRanges ranges = loader.valueRanges(true);
        QCOMPARE(ranges.keys(), (QList<quint16>{1001, 1002, 3001, 3002}));
        QCOMPARE(ranges.value(1001), qMakePair(-100.0, 100.0));
        // The current range times its ratio: 10 * 2 = 20. The voltage ratio of 0 in the same entry
        // counts as 1 and leaves 100.
        QCOMPARE(ranges.value(1002), qMakePair(-20.0, 20.0));
        // Here the voltage ratio applies, 50 * 2 = 100, while the tiny current ratio of 0.00005
        // counts as 1 and leaves 5.
        QCOMPARE(ranges.value(3001), qMakePair(-100.0, 100.0));
        QCOMPARE(ranges.value(3002), qMakePair(-5.0, 5.0));
    }
};

QTEST_MAIN(ReplayFrameValuesTest)
#include "tst_replayframevalues.moc"
