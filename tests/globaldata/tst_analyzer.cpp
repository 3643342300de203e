/*
 * Checks what the live analyzer answers once configurations and frames have reached it through the
 * hub. Before each test, and each data row, init() resets three settings and sends a standard
 * configuration and frame; a test then changes settings, configuration or m_frame, sends again
 * what it changed, and reads back through getBasicItemData or a more specific query. The analyzer,
 * the settings store and the user calculations outlive a single test, so a test that changes
 * something init() does not reset puts it back itself where later tests would notice.
 */
#include "GRealTimePowerAnalyzer.h"
#include "GsysUserDefineCalculate.h"
#include "HubFixture.h"
#include "RangeTextFormat.h"
#include "TestSupport.h"

#include "MessageCapture.h"

#include <QtTest>

#include <cmath>

using namespace DataBuilders;
using Item = GpckDataBasicItem;

namespace {

// Reads of one refused cell, as frames ask for it.
constexpr int RefusedReads = 100;

// Result of one read with all its outputs. isTime starts at -1, which is neither of the values the
// tests expect (0 for a number, 1 for a time), so a comparison also shows that the analyzer wrote
// it.
struct Reading
{
    bool ok = false;
    float value = 0.0f;
    quint64 time = 0;
    int isTime = -1;
};

Reading read(GPowerAnalyzerBase *analyzer, int channel, int item, int order = 0)
{
    Reading r;
    r.ok = analyzer->getBasicItemData({channel, item, order}, &r.time, &r.value, &r.isTime);
    return r;
}

Reading read(int channel, int item, int order = 0)
{
    return read(GPowerAnalyzer::instance(), channel, item, order);
}

const float NaN = std::numeric_limits<float>::quiet_NaN();

} // namespace

Q_DECLARE_METATYPE(Reading)

class TestAnalyzer : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    // Replaced by a fresh builder before each test, so edits to the frame do not leak into the
    // next one. Within a test they add up: a later sendFrame repeats the earlier changes along
    // with the new ones.
    std::unique_ptr<MeasurementBlockBuilder> m_frame;
    GPowerAnalyzer *live() { return GPowerAnalyzer::instance(); }
    Settings *settings() { return m_env->settings(); }

    // Eight elements in three groups, element 2 on power record 1, element 1
    // with 40 harmonic records, group 1 with 10.
    void sendStandardFrame()
    {
        // The configuration is sent before the frame, so that the frame is taken in under the
        // wiring, record indexes and harmonic orders set here. Tests that replace the
        // configuration and need new derived values send m_frame again afterwards.
        ConfigTableBuilder config = fullConfiguration();
        config.board(1).powerRecordIndex = 1;
        config.board(4).powerRecordIndex = 7; // out of range: first record
        config.harmonicOrders(1, 500);
        HubFixture::sendConfig(config);
        m_frame.reset(new MeasurementBlockBuilder);
        m_frame->fillFrame().harmonics(0, 40).groupHarmonics(0, 10);
        HubFixture::sendFrame(*m_frame);
    }

private slots:
    void initTestCase()
    {
        // The environment has to exist before the first init(), which writes settings through it.
        // It is built once and shared by all tests, so settings written by one test are still
        // there for the next.
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
    }

    void init()
    {
        settings()->setValue("SYS/UPDATERATE", 500);
        settings()->setValue("SYS/holdState", false);
        sendStandardFrame();
    }

    // Channels 0 to 7 are elements and 8 to 10 are the three groups. A row with ok false expects a
    // refusal, and its value is not compared. A row with ok true may still expect 0 or NaN: the
    // item is answered, but there is nothing to measure or the wiring type does not define it.
    void itemValues_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<float>("value");
        QTest::newRow("Urms E1") << 0 << 1 << 0 << true << urmsOf(0);
        QTest::newRow("Irms E3") << 2 << 2 << 0 << true << irmsOf(2);
        QTest::newRow("FreqI E2") << 1 << 17 << 0 << true << 51.5f;
        QTest::newRow("P E1 record 0") << 0 << 11 << 0 << true << powerOf(0, 0);
        QTest::newRow("P E2 record 1") << 1 << 11 << 0 << true << powerOf(1, 1);
        // The configured record index 7 is out of range, so the element falls back to record 0 and
        // the read still succeeds.
        QTest::newRow("P E5 bad record index") << 4 << 11 << 0 << true << powerOf(4, 0);
        QTest::newRow("S E2 record 1") << 1 << 12 << 0 << true << 4001.0f;
        QTest::newRow("phi E4") << 3 << 15 << 0 << true << -27.0f;
        QTest::newRow("Pc E1") << 0 << 26 << 0 << true << 10.0f;
        QTest::newRow("WP- E2") << 1 << 30 << 0 << true << -2.0f;
        QTest::newRow("q E1") << 0 << 31 << 0 << true << 0.5f;
        QTest::newRow("U(5) E1") << 0 << 36 << 5 << true << harmonicVoltageOf(0, 5);
        // Order 501 asks for the last record the frame holds. With 40 records, numbered 0 to 39,
        // it reads record 39, while the plain order 40 in the next row is one past the end and
        // reads 0 without being refused.
        QTest::newRow("U(last) E1 reads record 39") << 0 << 36 << 501 << true << harmonicVoltageOf(0, 39);
        QTest::newRow("U(40) E1 beyond records") << 0 << 36 << 40 << true << 0.0f;
        QTest::newRow("Z(4) E1") << 0 << 45 << 4 << true << 2.0f;
        QTest::newRow("Z(4) group") << 8 << 45 << 4 << false << 0.0f;
        QTest::newRow("Uthd E3") << 2 << 53 << 0 << true << 5.0f;
        QTest::newRow("Uthd group") << 8 << 53 << 0 << false << 0.0f;
        QTest::newRow("Urms sigma A") << 8 << 1 << 0 << true << groupUrmsOf(0);
        QTest::newRow("FreqU sigma") << 8 << 16 << 0 << true << 0.0f;
        QTest::newRow("P+peak sigma") << 9 << 22 << 0 << true << 900.0f;
        QTest::newRow("P-peak sigma") << 9 << 23 << 0 << true << 600.0f;
        QTest::newRow("U(3) sigma A") << 8 << 36 << 3 << true << 1003.0f;
        // The group has 10 records, so the last one is record 9: 1009, in line with 1003 for
        // record 3. The second group has no records and reads 0 for the same order.
        QTest::newRow("U(last) sigma A") << 8 << 36 << 501 << true << 1009.0f;
        QTest::newRow("U(3) sigma B no records") << 9 << 36 << 3 << true << 0.0f;
        QTest::newRow("dU2 type 4") << 8 << 64 << 0 << true << 2.0f;
        QTest::newRow("dP1 type 3") << 9 << 68 << 0 << true << 6.0f;
        // The same item gives 6 on the group with wiring type 3 and NaN on this one with type 4.
        // The read reports success in both cases, so callers have to be ready for NaN even when ok
        // is true.
        QTest::newRow("dP1 type 4") << 8 << 68 << 0 << true << NaN;
        QTest::newRow("dU2 type 1") << 10 << 64 << 0 << true << NaN;
        QTest::newRow("dU3 type 1") << 10 << 65 << 0 << true << NaN;
        QTest::newRow("dI type 1 field 12") << 10 << 67 << 0 << true << 4.0f;
        QTest::newRow("dI type 3 field 20") << 9 << 67 << 0 << true << 5.0f;
        QTest::newRow("dUSigma") << 10 << 66 << 0 << true << 11.0f;
        QTest::newRow("PosU sigma C") << 10 << 77 << 0 << true << 232.0f;
        QTest::newRow("phiUi_Ik") << 8 << 76 << 0 << true << -60.0f;
        QTest::newRow("PosU on element") << 0 << 77 << 0 << false << 0.0f;
        QTest::newRow("Speed1") << 3 << 82 << 0 << true << motorSpeedOf(0);
        // Motor items ignore the channel: Speed1 is asked on element 4, Speed2 with channel -1,
        // and both read the motor's values.
        QTest::newRow("Speed2") << -1 << 88 << 0 << true << motorSpeedOf(1);
        QTest::newRow("Pm2") << 0 << 92 << 0 << true << 4000.0f;
        QTest::newRow("item 121") << 0 << 121 << 0 << false << 0.0f;
        // User function results are refused here; they are read through userFunctionEntry, see
        // userFunctionResults().
        QTest::newRow("F1 via items") << 0 << 101 << 0 << false << 0.0f;
    }
    void itemValues()
    {
        QFETCH(int, channel);
        QFETCH(int, item);
        QFETCH(int, order);
        QFETCH(bool, ok);
        QFETCH(float, value);
        const Reading r = read(channel, item, order);
        QCOMPARE(r.ok, ok);
        if (!ok)
            return;
        QCOMPARE(r.isTime, 0);
        // NaN is not equal to itself under ==, so rows that expect it are checked with std::isnan
        // and not by comparing values.
        if (std::isnan(value))
            QVERIFY(std::isnan(r.value));
        else
            QCOMPARE(r.value, value);
    }

    // Indexes from the settings or the instrument that address nothing:
    // nothing is read, and every cell of every frame asks again, so the log
    // has one line per interval (with the count of the refusals held back).
    void badChannelsAndOrdersAreRefused_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("warning");
        const QString channelWarning = QStringLiteral("getBasicItemData: channel %1 out of range, item %2 refused");
        const QString orderWarning = QStringLiteral("getBasicItemData: harmonic order %1 out of range, item %2 refused");
        QTest::newRow("channel 11") << 11 << 1 << 0 << false << channelWarning.arg(11).arg(1);
        QTest::newRow("time of channel -2") << -2 << 27 << 0 << false << channelWarning.arg(-2).arg(27);
        QTest::newRow("Uthd of channel 12") << 12 << 53 << 0 << false << channelWarning.arg(12).arg(53);
        QTest::newRow("dU1 of channel 11") << 11 << 63 << 0 << false << channelWarning.arg(11).arg(63);
        QTest::newRow("U(600)") << 0 << 36 << 600 << false << orderWarning.arg(600).arg(36);
        QTest::newRow("U(-1)") << 0 << 36 << -1 << false << orderWarning.arg(-1).arg(36);
        QTest::newRow("U(502) of a group") << 8 << 36 << 502 << false << orderWarning.arg(502).arg(36);
        // Both indexes are bad, but the channel is checked first and ends the read, so the text
        // names the channel and no second line about the order follows.
        QTest::newRow("bad channel and order: one line") << 11 << 36 << 600 << false << channelWarning.arg(11).arg(36);
        // Channel -1 is refused like the others but without a message; the empty warning text
        // means that no line may appear. Channel -2, above, is reported.
        QTest::newRow("no channel chosen yet") << -1 << 1 << 0 << false << QString();
        QTest::newRow("motor item ignores the channel") << 42 << 82 << 0 << true << QString();
    }
    void badChannelsAndOrdersAreRefused()
    {
        QFETCH(int, channel);
        QFETCH(int, item);
        QFETCH(int, order);
        QFETCH(bool, ok);
        QFETCH(QString, warning);
        MessageCapture log;
        // Repeats the read as a display would while it redraws, so that a message per refusal
        // would show up as 100 lines.
        for (int frame = 0; frame < RefusedReads; ++frame)
            QCOMPARE(read(channel, item, order).ok, ok);
        const QStringList lines = log.lines();
        // No line at all is accepted too, since lines are limited by time interval and not by row.
        // If there is one, it has to start with the text expected for this row and carry the count
        // of refusals held back.
        QVERIFY2(lines.size() <= 1, qPrintable(lines.join(QLatin1Char('\n'))));
        if (!lines.isEmpty()) {
            QVERIFY(!warning.isEmpty());
            QVERIFY2(lines.first().startsWith(warning), qPrintable(lines.first()));
            QVERIFY2(lines.first().contains(QLatin1String("more since the last report")), qPrintable(lines.first()));
        }
    }

    void nullOutPointersFail()
    {
        // Each call leaves out just one of the three outputs, with a valid channel and item, so
        // the null pointer is the only reason left for the refusal.
        quint64 time = 0;
        float value = 0;
        int isTime = 0;
        QVERIFY(!live()->getBasicItemData({0, 1, 0}, nullptr, &value, &isTime));
        QVERIFY(!live()->getBasicItemData({0, 1, 0}, &time, nullptr, &isTime));
        QVERIFY(!live()->getBasicItemData({0, 1, 0}, &time, &value, nullptr));
    }

    // The time is rounded up to a multiple of the update rate, not to the nearest one. The same
    // element time gives 7000 at 500 ms, so it is not above 7000, yet at 5000 ms it gives 10000
    // where the nearest multiple would be 5000.
    void timeItemRoundsToTheUpdateRate_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channel");
        QTest::addColumn<quint64>("expected");
        QTest::newRow("500 ms element") << 500 << 0 << quint64(7000);
        QTest::newRow("5000 ms element") << 5000 << 0 << quint64(10000);
        QTest::newRow("2000 ms group") << 2000 << 9 << quint64(8000);
    }
    void timeItemRoundsToTheUpdateRate()
    {
        QFETCH(int, rate);
        QFETCH(int, channel);
        QFETCH(quint64, expected);
        // The rate changes after the frame was sent and no new frame follows, so the rounding has
        // to use the rate in force when the item is read.
        settings()->setValue("SYS/UPDATERATE", rate);
        const Reading r = read(channel, Item::ItemTime);
        QVERIFY(r.ok);
        QCOMPARE(r.isTime, 1);
        QCOMPARE(r.time, expected);
    }

    // With the motor in slot 8, channel 7 counts as present but carries no element data: ordinary,
    // time and harmonic items are refused there, while the motor speed is answered. The last check
    // shows that the neighbouring element 6 still reads its own values.
    void motorSlotAnswersOnlyMotorItems()
    {
        ConfigTableBuilder config;
        for (int e = 0; e < 7; ++e)
            config.element(e);
        config.motorInSlot8();
        HubFixture::sendConfig(config);
        HubFixture::sendFrame(*m_frame);
        QVERIFY(live()->isChannelPresent(7));
        QVERIFY(!read(7, Item::ItemUrms).ok);
        QVERIFY(!read(7, Item::ItemTime).ok);
        QVERIFY(!read(7, Item::ItemUk, 3).ok);
        QCOMPARE(read(7, Item::ItemSpeed1).value, motorSpeedOf(0));
        QCOMPARE(read(6, Item::ItemUrms).value, urmsOf(6));
    }

    // An absent element or group is not an error like a channel out of range: the read succeeds
    // with 0. No frame is sent after the new configuration, so the value of element 2 still comes
    // from the frame of init(), and the zero of element 1 comes from the configuration alone.
    void absentChannelsReadZero()
    {
        ConfigTableBuilder config;
        config.element(0).element(2);
        HubFixture::sendConfig(config);
        const Reading r = read(1, Item::ItemUrms);
        QVERIFY(r.ok);
        QCOMPARE(r.value, 0.0f);
        QCOMPARE(read(8, Item::ItemUrms).value, 0.0f);
        QCOMPARE(read(2, Item::ItemUrms).value, urmsOf(2));
    }

    // Both ends of the configured range are included: with 3 to 40, orders 2 and 41 are out. Order
    // 501 is accepted although it lies beyond 40, because it stands for the last record and not
    // for a real order.
    void harmonicOrderRange()
    {
        ConfigTableBuilder config = fullConfiguration();
        config.harmonicOrders(3, 40);
        HubFixture::sendConfig(config);
        int min = -1;
        int max = -1;
        live()->harmonicOrderRange(min, max);
        QCOMPARE(min, 3);
        QCOMPARE(max, 40);
        QVERIFY(!live()->isHarmonicOrderInRange(2));
        QVERIFY(live()->isHarmonicOrderInRange(3));
        QVERIFY(live()->isHarmonicOrderInRange(40));
        QVERIFY(!live()->isHarmonicOrderInRange(41));
        QVERIFY(live()->isHarmonicOrderInRange(501));
        QVERIFY(!live()->isHarmonicOrderInRange(600));
    }

    // The record count comes from the instrument and is not to be used unchecked as an index
    // limit. With the largest 32-bit count, orders 500 and 501 still read their own records. With
    // a count of 0 there is no last record, so 501 has to read 0 and must not step to index -1.
    void harmonicCountFromTheInstrumentIsClamped()
    {
        m_frame->harmonics(0, 0xFFFFFFFFu);
        HubFixture::sendFrame(*m_frame);
        QCOMPARE(read(0, Item::ItemUk, 501).value, harmonicVoltageOf(0, 501));
        QCOMPARE(read(0, Item::ItemUk, 500).value, harmonicVoltageOf(0, 500));
        m_frame->harmonics(0, 0);
        HubFixture::sendFrame(*m_frame);
        QCOMPARE(read(0, Item::ItemUk, 501).value, 0.0f);
        QCOMPARE(read(0, Item::ItemUk, 1).value, 0.0f);
    }

    // The lowest hex digit of a status word selects the entry in the board's range table. Index 3
    // of board type 1 is 3 V, given as 3000 mV, and crest factor 3 doubles it to 6000. For
    // 0xABCD1235 the stored code keeps the low 16 bits, 0x1235, and the digit 5 selects 7.5 V.
    // Index 15 is past the 13 entries and gives 0, though its code is still stored.
    void rangeValuesFollowStatusWords_data()
    {
        QTest::addColumn<quint32>("voltageStatus");
        QTest::addColumn<quint32>("currentStatus");
        QTest::addColumn<float>("crest");
        QTest::addColumn<float>("voltage");
        QTest::addColumn<float>("current");
        QTest::addColumn<quint32>("voltageCode");
        QTest::newRow("index 3, crest 1") << 3u << 2u << 1.0f << 3000.0f << 1000.0f << 3u;
        QTest::newRow("crest 3 doubles") << 3u << 2u << 3.0f << 6000.0f << 2000.0f << 3u;
        QTest::newRow("high bits masked") << 0xABCD1235u << 0xFFFF0006u << 1.0f << 7500.0f << 25000.0f << 0x1235u;
        QTest::newRow("index past table") << 0xFu << 0xEu << 1.0f << 0.0f << 0.0f << 0xFu;
    }
    void rangeValuesFollowStatusWords()
    {
        QFETCH(quint32, voltageStatus);
        QFETCH(quint32, currentStatus);
        QFETCH(float, crest);
        QFETCH(float, voltage);
        QFETCH(float, current);
        QFETCH(quint32, voltageCode);
        ConfigTableBuilder config = fullConfiguration();
        config.crestFactor(crest);
        HubFixture::sendConfig(config);
        m_frame->rangeStatus(0, voltageStatus, currentStatus);
        HubFixture::sendFrame(*m_frame);
        float u = -1;
        float i = -1;
        QVERIFY(live()->rangeValues(0, &u, &i));
        QCOMPARE(u, voltage);
        QCOMPARE(i, current);
        const ELEMENT_BOARD_CONFIG_TYPE &board = live()->elementObject(0)->boardConfig;
        QCOMPARE(board.voltageRangeCode, voltageCode);
        // The board keeps the range in volts, while rangeValues gives millivolts, hence the factor
        // of 1000.
        QCOMPARE(board.voltageRangeValue, voltage / 1000.0f);
    }

    // The position of a text in its list is the range index, which is why each list starts with
    // "0" for index 0. With crest factor 3 the texts are already the doubled ranges.
    void rangeTextsOfBoardTypes_data()
    {
        QTest::addColumn<quint32>("boardType");
        QTest::addColumn<float>("crest");
        QTest::addColumn<QStringList>("voltage");
        QTest::addColumn<QStringList>("current");
        QTest::newRow("type 1") << 1u << 1.0f
            << QStringList{"0", "0.75", "1.5", "3", "5", "7.5", "15", "30", "50", "75", "150", "300", "500"}
            << QStringList{"0", "0.5", "1", "2.5", "5", "10", "25"};
        QTest::newRow("type 4 crest 3") << 4u << 3.0f
            << QStringList{"0", "15", "30", "60", "100", "150", "300", "600", "1000"}
            << QStringList{"0", "0.002", "0.005", "0.01", "0.02", "0.05", "0.1", "0.2", "0.5", "1", "2", "5"};
        QTest::newRow("type 13") << 13u << 1.0f << QStringList{"0", "1", "2", "5", "10", "20"}
                                 << QStringList{"0", "1", "2", "5", "10", "20"};
        // A board type without a table still gives the "0" entry, so the list is not empty.
        QTest::newRow("type 12 has no table") << 12u << 1.0f << QStringList{"0"} << QStringList{"0"};
    }
    void rangeTextsOfBoardTypes()
    {
        QFETCH(quint32, boardType);
        QFETCH(float, crest);
        QFETCH(QStringList, voltage);
        QFETCH(QStringList, current);
        ConfigTableBuilder config;
        config.element(0, boardType).crestFactor(crest);
        MessageCapture log;
        HubFixture::sendConfig(config);
        QCOMPARE(live()->voltageRangeTexts(0), voltage);
        QCOMPARE(live()->currentRangeTexts(0), current);
        QCOMPARE(live()->rangeTexts(0, true).first, voltage);
        if (boardType == 12) {
            QCOMPARE(live()->voltageRangeValue(0, 0, 1), 0.0f);
            // Every range text asks for the table: one line per interval at most.
            QVERIFY(log.containing(QStringLiteral("error !! CurrentBoardType =  12")).size() <= 1);
        }
    }

    // With an external sensor the current ranges are those of the sensor input and not the ampere
    // ranges of the board.
    void externalSensorRangeTexts()
    {
        ConfigTableBuilder config;
        config.element(0, 1).crestFactor(1.0f).extSensor(0, 10.0f);
        HubFixture::sendConfig(config);
        QCOMPARE(live()->currentRangeTexts(0),
                 (QStringList{"0", "0.025", "0.05", "0.1", "0.25", "0.5", "1", "2.5", "5"}));
        // With false as second argument, rangeTexts goes by the settings instead of the board
        // configuration. The configuration still has the sensor on and crest factor 1, but the
        // settings say sensor off and crest factor 3, so the last current range is 25 A doubled,
        // 50.
        settings()->setValue("Element0/I/IsExtSensorOn", false);
        settings()->setValue("GUI/Wave/CrestFactor", 3.0);
        QCOMPARE(live()->rangeTexts(0, false).second.last(), QStringLiteral("50"));
        settings()->setValue("GUI/Wave/CrestFactor", 1.0);
    }

    // The motor board takes its ranges from tables that depend on the connected device, so its
    // range values stay 0 until a device is known. rangeValues, by contrast, uses the fixed ranges
    // 0, 1, 2, 5, 10 and 20 for the motor slot.
    void motorSlotRangesUseTheConnectedDeviceTables()
    {
        ConfigTableBuilder config;
        for (int e = 0; e < 7; ++e)
            config.element(e);
        config.motorInSlot8(3.0f);
        HubFixture::sendConfig(config);
        // Status word 8 carries garbage above the code: masked, then checked against the table.
        m_frame->rangeStatus(7, 0x00010003u, 0x9u);
        HubFixture::sendFrame(*m_frame);
        const ELEMENT_BOARD_CONFIG_TYPE &motorBoard = live()->motorObject()->boardConfig;
        QCOMPARE(motorBoard.voltageRangeValue, 0.0f); // device tables unknown yet

        emit live()->sigDeviceConnected(QStringLiteral("R9-08"));
        // The frame is sent again so that the range values are worked out once more, now with the
        // device's tables. Of 0x00010003 only code 3 is left after masking.
        HubFixture::sendFrame(*m_frame);
        QCOMPARE(motorBoard.voltageRangeCode, 3u);
        QCOMPARE(motorBoard.voltageRangeValue, 6.0f);
        QCOMPARE(motorBoard.currentRangeValue, 5.0f);

        // Both codes are past the end of the device tables; the values drop to 0 and do not keep
        // those of the previous frame.
        m_frame->rangeStatus(7, 13u, 10u);
        HubFixture::sendFrame(*m_frame);
        QCOMPARE(motorBoard.voltageRangeValue, 0.0f);
        QCOMPARE(motorBoard.currentRangeValue, 0.0f);

        float u = -1;
        float i = -1;
        // 0x102 selects index 2, 2 V or 2000 mV, and index 5 is 20 A. The crest factor of 3 does
        // not double the motor ranges.
        m_frame->rangeStatus(7, 0x102u, 0x5u);
        HubFixture::sendFrame(*m_frame);
        QVERIFY(live()->rangeValues(7, &u, &i));
        QCOMPARE(u, 2000.0f);
        QCOMPARE(i, 20000.0f);
        // The table has six entries, 0 to 5, so index 6 makes the call fail, and the output is set
        // to 0 and not left at 2000.
        m_frame->rangeStatus(7, 6u, 0u);
        HubFixture::sendFrame(*m_frame);
        QVERIFY(!live()->rangeValues(7, &u, &i));
        QCOMPARE(u, 0.0f);
    }

    // The scaled value is range times ratio times crest factor. For the element the range of 6 V
    // already contains the doubling for crest factor 3, and the factor is applied again: 6 * 2 * 3
    // = 36, and for the current 2 * 5 * 3 = 30. Element 1 is not configured and gives zeros.
    void scaledRangeValues()
    {
        ConfigTableBuilder config;
        config.element(0).crestFactor(3.0f);
        config.board(0).vtRatio = 2.0f;
        config.board(0).ctRatio = 5.0f;
        HubFixture::sendConfig(config);
        m_frame->rangeStatus(0, 3u, 2u);
        HubFixture::sendFrame(*m_frame);
        float u = -1;
        float i = -1;
        live()->scaledRangeValues(0, &u, &i);
        QCOMPARE(u, 6000.0f / 1000.0f * 2.0f * 3.0f);
        QCOMPARE(i, 2000.0f / 1000.0f * 5.0f * 3.0f);
        live()->scaledRangeValues(1, &u, &i);
        QCOMPARE(u, 0.0f);
        QCOMPARE(i, 0.0f);

        ConfigTableBuilder motor;
        motor.element(0).motorInSlot8();
        ELEMENT_BOARD_CONFIG_TYPE &board = motor.board(7);
        board.motorScaleA = 2.0f;
        board.motorScaleB = 3.0f;
        board.motorScaleD = 4.0f;
        board.motorScaleE = 5.0f;
        board.motorScaleD2 = 6.0f;
        board.motorScaleE2 = 7.0f;
        HubFixture::sendConfig(motor);
        m_frame->rangeStatus(7, 2u, 3u);
        HubFixture::sendFrame(*m_frame);
        live()->scaledRangeValues(7, &u, &i);
        QCOMPARE(u, 2000.0f / 1000.0f * 2.0f * 3.0f);
        QCOMPARE(i, 5000.0f / 1000.0f * 4.0f * 5.0f);
        // The mode source decides which pair of scales applies to the second motor input: without
        // a source D and E give 5 * 4 * 5 = 100, and in mode 1 D2 and E2 give 5 * 6 * 7 = 210. The
        // source is removed at the end because the analyzer outlives this test.
        live()->setMotorModeSource([] { return 1; });
        live()->scaledRangeValues(7, &u, &i);
        QCOMPARE(i, 5000.0f / 1000.0f * 6.0f * 7.0f);
        live()->setMotorModeSource(nullptr);
    }

    void rangeIndexSettings()
    {
        settings()->setValue("Element3/U/RangeIndex", 7);
        settings()->setValue("Element3/I/RangeIndex", 4);
        QCOMPARE(live()->voltageRangeIndex(3), quint16(7));
        QCOMPARE(live()->currentRangeIndex(3), quint16(4));
        // With the sensor on, the current index comes from a setting of its own. RangeIndex stays
        // 4 but is no longer used: the result is 8 until RangeIndexEXT is written, and then 2.
        settings()->setValue("Element3/I/IsExtSensorOn", true);
        QCOMPARE(live()->currentRangeIndex(3), quint16(8));
        settings()->setValue("Element3/I/RangeIndexEXT", 2);
        QCOMPARE(live()->currentRangeIndex(3), quint16(2));
        settings()->setValue("Element3/I/IsExtSensorOn", false);

        QCOMPARE(live()->updateInterval(), 500u);
        // The automatic rate overrides the fixed one: UPDATERATE is still 500, yet the interval is
        // 1000.
        settings()->setValue("SYS/UPDATERATE_AUTO", true);
        QCOMPARE(live()->updateInterval(), 1000u);
        settings()->setValue("SYS/UPDATERATE_AUTO", false);
        QCOMPARE(live()->hddSizeGB(), 128u);
    }

    void wiringTexts()
    {
        QString wiring;
        QString elements;
        live()->wiringGroupText(0, wiring, elements);
        QCOMPARE(wiring, QStringLiteral("3P4W"));
        QCOMPARE(elements, QStringLiteral("E1 E2 E3 "));
        // The element text is appended to what the caller passes in, while the wiring text is
        // replaced. A caller that reuses the string has to clear it first, or the list appears
        // twice.
        live()->wiringGroupText(0, wiring, elements);
        QCOMPARE(elements, QStringLiteral("E1 E2 E3 E1 E2 E3 "));

        elements.clear();
        live()->wiringGroupText(1, wiring, elements);
        QCOMPARE(wiring, QStringLiteral("3P3W(3V3A)"));
        live()->wiringGroupText(2, wiring, elements);
        QCOMPARE(wiring, QStringLiteral("1P3W"));

        ConfigTableBuilder config = fullConfiguration();
        // Only four element numbers exist, so a count of 200 is cut to four. The unused fourth
        // number is 0 and is printed as E0. The unknown wiring type 9 reads "None".
        config.board(0).groupElementCount = 200; // a count from the instrument past the four numbers
        config.board(0).wiringType = 9;
        HubFixture::sendConfig(config);
        elements.clear();
        live()->wiringGroupText(0, wiring, elements);
        QCOMPARE(wiring, QStringLiteral("None"));
        QCOMPARE(elements, QStringLiteral("E1 E2 E3 E0 "));

        ConfigTableBuilder single;
        single.element(0);
        HubFixture::sendConfig(single);
        // Without a group the element text is emptied, not appended to: it still held "E1 E2 E3 E0
        // " before this call.
        live()->wiringGroupText(0, wiring, elements);
        QCOMPARE(wiring, QStringLiteral("None"));
        QVERIFY(elements.isEmpty());
    }

    // The two queries count groups differently. elementList takes group numbers from 1, so 3 is
    // the last group and 4 is empty; firstElementOfGroup takes an index from 0, so 1 is the second
    // group, which starts at element 3.
    void wiringGroupElementLists()
    {
        live()->updateElementWiringId();
        QCOMPARE(live()->elementList(1), (QList<int>{0, 1, 2}));
        QCOMPARE(live()->elementList(3), (QList<int>{6, 7}));
        QVERIFY(live()->elementList(4).isEmpty());
        QCOMPARE(live()->firstElementOfGroup(1), 3);
        QCOMPARE(live()->firstElementOfGroup(2), 6);
    }

    // Bit n of the mask installs element n. The number alone does not decide: two elements form a
    // group only as neighbours, and four give two groups only when consecutive (0x3C). Two
    // separate pairs (0x33) still count as one.
    void wiringCapacity_data()
    {
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<int>("groups");
        QTest::newRow("none") << 0x0u << 0;
        QTest::newRow("one") << 0x1u << 0;
        QTest::newRow("two apart") << 0x5u << 0;
        QTest::newRow("two adjacent") << 0x3u << 1;
        QTest::newRow("four apart") << 0x55u << 1;
        QTest::newRow("four scattered with a pair") << 0x33u << 1;
        QTest::newRow("four consecutive") << 0x3Cu << 2;
        QTest::newRow("five") << 0x1Fu << 2;
        QTest::newRow("eight") << 0xFFu << 3;
    }
    void wiringCapacity()
    {
        QFETCH(quint32, mask);
        QFETCH(int, groups);
        ConfigTableBuilder config;
        for (int e = 0; e < 8; ++e) {
            if (mask & (1u << e))
                config.element(e);
        }
        HubFixture::sendConfig(config);
        QCOMPARE(live()->possibleWiringGroupCount(), groups);
        QCOMPARE(live()->wiringGroupCapacity(), live()->possibleWiringGroupCount());
    }

    // The arguments are the first element and the number of elements, not two elements. So (0, 2)
    // covers elements 0 and 1, both of type 1, while (0, 3) also takes in element 2 of type 2 and
    // fails. (3, 1) and (4, 2) touch absent elements, and (7, 2) runs past the last slot.
    void canWireOnlyMatchingBoards()
    {
        ConfigTableBuilder config;
        config.element(0, 1).element(1, 1).element(2, 2).element(4, 1);
        HubFixture::sendConfig(config);
        QVERIFY(live()->canWireElements(0, 1));
        QVERIFY(live()->canWireElements(0, 2));
        QVERIFY(!live()->canWireElements(0, 3));
        QVERIFY(!live()->canWireElements(3, 1));
        QVERIFY(!live()->canWireElements(4, 2));
        QVERIFY(!live()->canWireElements(0, 4));
        QVERIFY(!live()->canWireElements(7, 2));
    }

    void efficiencyAndUserSums()
    {
        GsysUserDefineCalculate *calculate = GsysUserDefineCalculate::instance();
        // η1 = P(E2) / P(E1); η2 = P(E1) / P(E1); η3 = P(E1) / P(E4) with P(E4) zero.
        calculate->setEfficiencyNumer(0, NUMERATORS(3));
        calculate->setEfficiencyDeno(0, DENOMINATORS(1));
        calculate->setEfficiencyNumer(1, NUMERATORS(1));
        calculate->setEfficiencyDeno(1, DENOMINATORS(1));
        calculate->setEfficiencyNumer(2, NUMERATORS(1));
        calculate->setEfficiencyDeno(2, DENOMINATORS(7));
        // All power records are cleared, so the denominator is zero whichever record the element
        // is configured to read.
        for (int k = 0; k < 3; ++k)
            m_frame->element(3).basic.power[k].p = 0.0f;
        HubFixture::sendFrame(*m_frame);

        QCOMPARE(read(0, Item::ItemEta1).value, powerOf(1, 1) / powerOf(0, 0) * 100.0f);
        QCOMPARE(read(0, Item::ItemEta2).value, 100.0f);
        // ignoreMessage does more than silence the warning: the test fails if it is not logged.
        // The read itself succeeds and gives NaN, while an efficiency that was never defined, as
        // in the last check, gives 0.
        QTest::ignoreMessage(QtWarningMsg, "the deno is 0");
        const Reading zero = read(0, Item::ItemEta3);
        QVERIFY(zero.ok);
        QVERIFY(std::isnan(zero.value));
        QCOMPARE(read(0, Item::ItemEta4).value, 0.0f);

        // Udef1 = P(E1) - P(E3) + Udef1 (skipped: a sum never refers to sums).
        QVERIFY(!read(0, Item::ItemUdef1).ok);
        calculate->setUdef(0, 0, NUMERATORS(1));
        calculate->setUdef(0, 1, NUMERATORS(5));
        calculate->setUdefSign(0, 1, false);
        calculate->setUdef(0, 2, NUMERATORS(24));
        // The second term is entered with sign false and so is subtracted. Before a term was set,
        // the same item was refused.
        const Reading sum = read(0, Item::ItemUdef1);
        QVERIFY(sum.ok);
        QCOMPARE(sum.value, powerOf(0, 0) - powerOf(2, 0));
    }

    // The losses of element 1 are U² / R of its voltage input plus I² * R of its current input,
    // and they are taken off the denominator, here the power of element 2, before the division.
    // The numerator stays as it is.
    void lossCompensationReducesTheDenominator()
    {
        GsysUserDefineCalculate *calculate = GsysUserDefineCalculate::instance();
        calculate->setEfficiencyNumer(4, NUMERATORS(1));
        calculate->setEfficiencyDeno(4, DENOMINATORS(3));
        ConfigTableBuilder config = fullConfiguration();
        config.board(0).lossFactor = 1.0f;
        HubFixture::sendConfig(config);
        m_frame->element(0).basic.voltageInputResistance = 100.0f;
        m_frame->element(0).basic.currentInputResistance = 2.0f;
        HubFixture::sendFrame(*m_frame);
        // Read while compensation is still off, as the reference for the last comparison. With an
        // external sensor on element 1 the result has to return to this value even though the mode
        // is still on.
        const float plain = read(0, Item::ItemEta5).value;
        settings()->setValue("Element/POWER/EfficiCompMode", true);
        const float losses = urmsOf(0) * urmsOf(0) / 100.0f + irmsOf(0) * irmsOf(0) * 2.0f;
        QCOMPARE(read(0, Item::ItemEta5).value, powerOf(0, 0) / (powerOf(1, 0) - losses) * 100.0f);
        settings()->setValue("Element0/I/IsExtSensorOn", true);
        QCOMPARE(read(0, Item::ItemEta5).value, plain);
        settings()->setValue("Element0/I/IsExtSensorOn", false);
        settings()->setValue("Element/POWER/EfficiCompMode", false);
    }

    void userFunctionResults()
    {
        GPowerAnalyzer::USER_FUNCTION_RESULT_TYPE result{GPowerAnalyzer::UserFunctionOverflow, 12.5f};
        QVERIFY(live()->setUserFunctionResult(&result, 19));
        // Index 19 is the last entry. Index 20 is reported in the log and the call still returns
        // true; it is userFunctionEntry that refuses the index.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("function index 20 out of range"));
        QVERIFY(live()->setUserFunctionResult(&result, 20));
        int status = -1;
        float value = 0;
        QVERIFY(live()->userFunctionEntry(19, &status, &value));
        QCOMPARE(status, 2);
        QCOMPARE(value, 12.5f);
        QVERIFY(!live()->userFunctionEntry(20, &status, &value));
    }

    // Hold switches only callers that pass false; with true the live analyzer is returned even
    // while the display is held. The held one has not been given the frames sent here, so its
    // reads succeed with 0.
    void heldDisplayReadsTheRealTimeAnalyzer()
    {
        QCOMPARE(GPowerAnalyzer::displayAnalyzer(false), static_cast<GPowerAnalyzerBase *>(live()));
        settings()->setValue("SYS/holdState", true);
        GPowerAnalyzerBase *held = GPowerAnalyzer::displayAnalyzer(false);
        QCOMPARE(held, static_cast<GPowerAnalyzerBase *>(GRealTimePowerAnalyzer::instance()));
        QCOMPARE(GPowerAnalyzer::displayAnalyzer(true), static_cast<GPowerAnalyzerBase *>(live()));
        const Reading element = read(held, 0, Item::ItemUrms);
        QVERIFY(element.ok);
        QCOMPARE(element.value, 0.0f);
        QCOMPARE(read(held, 9, Item::ItemUrms).value, 0.0f);
        QCOMPARE(read(held, 9, Item::ItemDeltaU1).value, 0.0f);
    }

    void ratedFrequencyGoesToPresentBoards()
    {
        QTest::ignoreMessage(QtDebugMsg, "+++++++++++++++GPowerAnalyzer::setRatedFreq++++++++++++++++");
        // 0x105 sets bits 0, 2 and 8: elements 0 and 2 and the motor board. Element 1 has no bit
        // and keeps 0. The final mask comparison covers nine bits, eight elements and the motor.
        live()->setRatedFreq(0x105u, 60.0f);
        QCOMPARE(live()->elementObject(0)->boardConfig.ratedFrequency, 60.0f);
        QCOMPARE(live()->elementObject(2)->boardConfig.ratedFrequency, 60.0f);
        QCOMPARE(live()->elementObject(1)->boardConfig.ratedFrequency, 0.0f);
        QCOMPARE(live()->motorObject()->boardConfig.ratedFrequency, 60.0f);
        QCOMPARE(live()->ratedFreqElementMask() & 0x1FFu, 0x105u);
    }

    void pllSourceFrequency()
    {
        quint32 source = 0;
        float frequency = -1;
        settings()->setValue("Element2/PLL/PLLIndex", 16);
        // The source index is taken from the settings at the time of the call, so no frame is
        // needed between the changes. Index 16 reads a different frequency from index 3, 51.9
        // against 51.5.
        live()->pllSourceFrequency(2, &source, &frequency);
        QCOMPARE(source, 16u);
        QCOMPARE(frequency, 51.9f);
        settings()->setValue("Element2/PLL/PLLIndex", 3);
        live()->pllSourceFrequency(2, &source, &frequency);
        QCOMPARE(frequency, 51.5f); // FreqI of element 2
        settings()->setValue("Element2/PLL/PLLIndex", 40);
        live()->pllSourceFrequency(2, &source, &frequency);
        QCOMPARE(frequency, 51.5f);
    }

    void compatibleItems_data()
    {
        QTest::addColumn<uint>("a");
        QTest::addColumn<uint>("b");
        QTest::addColumn<bool>("compatible");
        QTest::newRow("Urms with P") << 1u << 11u << true;
        QTest::newRow("Urms with FreqU") << 1u << 16u << false;
        QTest::newRow("FreqU with Uthd") << 16u << 53u << true;
        QTest::newRow("dU1 with PosP") << 63u << 81u << true;
        QTest::newRow("Speed1 with Pm2") << 82u << 92u << true;
        QTest::newRow("none with F3") << 0u << 103u << true;
        QTest::newRow("Urms with eta") << 1u << 93u << false;
    }
    void compatibleItems()
    {
        QFETCH(uint, a);
        QFETCH(uint, b);
        QFETCH(bool, compatible);
        QCOMPARE(GPowerAnalyzerBase::itemsAreCompatible(a, b), compatible);
        // Swapping the two items must not change the answer, so each row is checked in both
        // directions.
        QCOMPARE(GPowerAnalyzerBase::itemsAreCompatible(b, a), compatible);
    }

    // Values come in millivolts or milliamperes, and the unit changes at 1000: 750 stays in mV,
    // 7500 becomes 7.5V. Voltages have no kilo step, so 1500000 reads 1500V, while 1e6 mA reads
    // 1KA. A value too large for the units leaves the text untouched.
    void rangeTextFormatting_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("750 mV") << 0 << 750.0f << "750mV";
        QTest::newRow("7.5 V") << 0 << 7500.0f << "7.5V";
        QTest::newRow("15 V") << 0 << 15000.0f << "15V";
        QTest::newRow("1500 V") << 0 << 1500000.0f << "1500V";
        QTest::newRow("25 mA") << 1 << 25.0f << "25mA";
        QTest::newRow("2.5 mA") << 1 << 2.5f << "2.5mA";
        QTest::newRow("2.5 A") << 1 << 2500.0f << "2.5A";
        QTest::newRow("5 A") << 1 << 5000.0f << "5A";
        QTest::newRow("1 KA") << 1 << 1e6f << "1KA";
        QTest::newRow("beyond giga") << 1 << 1e16f << "unchanged";
    }
    void rangeTextFormatting()
    {
        QFETCH(int, kind);
        QFETCH(float, value);
        QFETCH(QString, expected);
        QString text = QStringLiteral("unchanged");
        if (kind == 0)
            formatVoltageRangeText(value, text);
        else
            formatCurrentRangeText(value, text);
        QCOMPARE(text, expected);
    }

    void rangePairFormatting()
    {
        QString voltage = QStringLiteral("0.75");
        QString current = QStringLiteral("25");
        formatRangePair(voltage, current, false);
        QCOMPARE(voltage, QStringLiteral("750mV"));
        QCOMPARE(current, QStringLiteral("25A"));
        voltage = QStringLiteral("600");
        current = QStringLiteral("0.05");
        // With true the current text is a sensor voltage and gets a voltage unit: 0.05 becomes
        // 50mV. A text of "0" stays without a unit.
        formatRangePair(voltage, current, true);
        QCOMPARE(voltage, QStringLiteral("600V"));
        QCOMPARE(current, QStringLiteral("50mV"));
        voltage = QStringLiteral("0");
        current = QStringLiteral("0");
        formatRangePair(voltage, current, false);
        QCOMPARE(voltage, QStringLiteral("0"));
        QCOMPARE(current, QStringLiteral("0"));
    }

    void clearIntegrationKeepsOtherValues()
    {
        // Clears energy and time on elements and groups but leaves the other measurements.
        // clearData then zeroes those too, including the motor speed, yet keeps the board
        // configuration, so the analyzer still knows which elements it has.
        live()->clearIntegrationData();
        QCOMPARE(read(0, Item::ItemWP).value, 0.0f);
        QCOMPARE(read(8, Item::ItemWP).value, 0.0f);
        QCOMPARE(read(0, Item::ItemTime).time, quint64(0));
        QCOMPARE(read(0, Item::ItemUrms).value, urmsOf(0));
        live()->clearData();
        QCOMPARE(read(0, Item::ItemUrms).value, 0.0f);
        QCOMPARE(read(0, Item::ItemSpeed1).value, 0.0f);
        QCOMPARE(live()->elementObject(0)->boardConfig.boardType, 1u);
    }
};

// Runs the tests with a core application only, without a display. The moc include after it is
// needed because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestAnalyzer)
#include "tst_analyzer.moc"
