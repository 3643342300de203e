/*
 * Feeds serialized measurement records to GLocalPowerAnalyzer and checks what it reads back. A
 * builder fills a measurement block, storedRecord turns it into bytes according to a
 * configuration, and one of three load calls reads them from a stream with that same
 * configuration, because its counts fix the size of the record. Results are checked through item
 * values, the stream position and the expected warnings. The frame and the local analyzer are new
 * for each test, while the live analyzer is shared and set up once.
 */
#include "GLocalPowerAnalyzer.h"
#include "HubFixture.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDataStream>
#include <QtTest>

#include <cstdlib>

using namespace DataBuilders;
using Item = GpckDataBasicItem;

namespace {

constexpr qint64 RecordTime = 1700000000123; // 2023-11-14 22:13:20.123 UTC

// The record comes from calloc, so it has to be released with free; the default deleter would use
// delete, which is undefined for such memory.
struct LvrtDeleter
{
    void operator()(MyStruct *lvrt) const { std::free(lvrt); }
};
using LvrtRecord = std::unique_ptr<MyStruct, LvrtDeleter>;

// Zeroed memory gives sample counts of 0, from which the appending tests count. If calloc returns
// null, the wrapper is empty.
LvrtRecord newLvrtRecord()
{
    return LvrtRecord(static_cast<MyStruct *>(std::calloc(1, sizeof(MyStruct))));
}

// Folds the two ways a reading can come back into one float: the time when isTime is set,
// otherwise the value. A refused read gives -999, which keeps it apart from 0, the reading
// expected for a channel that the record did not fill.
float readValue(GPowerAnalyzerBase *analyzer, int channel, int item, int order = 0)
{
    quint64 time = 0;
    float value = -1;
    int isTime = 0;
    if (!analyzer->getBasicItemData({channel, item, order}, &time, &value, &isTime))
        return -999.0f;
    return isTime ? float(time) : value;
}

// A stream over the bytes, kept alive with its buffer.
struct RecordStream
{
    explicit RecordStream(const QByteArray &bytes)
        : data(bytes)
    {
        // QBuffer keeps a pointer to the array, so it gets the member copy and not the argument,
        // which is often a temporary. The array must be set before the buffer is opened.
        buffer.setBuffer(&data);
        buffer.open(QIODevice::ReadOnly);
        stream.setDevice(&buffer);
    }
    // Declared before the buffer and the stream because members are destroyed in reverse order, so
    // the bytes outlive both of their users.
    QByteArray data;
    QBuffer buffer;
    QDataStream stream;
};

} // namespace

class TestLocalAnalyzer : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MeasurementBlockBuilder> m_frame;
    std::unique_ptr<GLocalPowerAnalyzer> m_local;
    // Entry i is the text of item 93 + i, so entry 6 belongs to item 99 and entry 8 to item 101.
    // The latter has 17 characters, one more than a record keeps, and is read back without its
    // last one.
    const QStringList m_texts{"eta one", "eta two", "", "", "", "", "Udef one", "", "F1 sixteen chars!", "F2"};

private slots:
    void initTestCase()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        // The live analyzer supplies the board configurations the readers consult.
        HubFixture::sendConfig(fullConfiguration());
    }

    // Runs before each test and each data row, so nothing carries over between them. Elements 0
    // and 2 and group 0 are the ones given harmonics.
    void init()
    {
        m_frame.reset(new MeasurementBlockBuilder);
        m_frame->fillFrame().harmonics(0, 6).harmonics(2, 6).groupHarmonics(0, 4);
        m_frame->block().dataTimeMs = RecordTime;
        m_local.reset(new GLocalPowerAnalyzer);
        m_local->clearData();
    }

    void recordRoundTrip()
    {
        // The masks select elements 0 and 2 and groups 0 and 1. The triples hold the basic, sample
        // and harmonic counts, so each stored element has 10 samples.
        const ELEMENT_CONFIG_TYPE config = storeConfig(0b101, 0b011, 1, {1, 10, 5}, {1, 0, 3}, 2, 4);
        RecordStream in(storedRecord(m_frame->block(), config, m_texts));
        QVERIFY(m_local->loadData(&in.stream, config));
        // The read must end exactly at the last byte, otherwise a following record would be read
        // from the wrong place.
        QCOMPARE(in.buffer.pos(), qint64(in.data.size()));

        QCOMPARE(readValue(m_local.get(), 0, Item::ItemUrms), urmsOf(0));
        QCOMPARE(readValue(m_local.get(), 2, Item::ItemIrms), irmsOf(2));
        QCOMPARE(readValue(m_local.get(), 1, Item::ItemUrms), 0.0f);
        QCOMPARE(readValue(m_local.get(), 0, Item::ItemUk, 3), harmonicVoltageOf(0, 3));
        // Order 501 is answered with the value of order 5, the highest order stored for a harmonic
        // count of 5.
        QCOMPARE(readValue(m_local.get(), 0, Item::ItemUk, 501), harmonicVoltageOf(0, 5));
        // Channels from 8 up are groups: 8 and 9 are groups 0 and 1, and 10 lies outside the group
        // mask and reads as 0.
        QCOMPARE(readValue(m_local.get(), 8, Item::ItemUrms), groupUrmsOf(0));
        QCOMPARE(readValue(m_local.get(), 8, Item::ItemUk, 2), 1002.0f);
        QCOMPARE(readValue(m_local.get(), 9, Item::ItemPosU), 231.0f);
        QCOMPARE(readValue(m_local.get(), 10, Item::ItemUrms), 0.0f);
        QCOMPARE(readValue(m_local.get(), 0, Item::ItemSpeed2), motorSpeedOf(1));
        QCOMPARE(m_local->elementObject(0)->data.voltageSamples[9].second, 10.0f);
        QCOMPARE(m_local->elementObject(0)->data.voltageSamples[10].second, 0.0f);
        QCOMPARE(m_local->motorObject()->data.firstSamples[3].first, 0.0f);

        QCOMPARE(m_local->itemText(93), QStringLiteral("eta one"));
        QCOMPARE(m_local->itemText(99), QStringLiteral("Udef one"));
        QCOMPARE(m_local->itemText(101), QStringLiteral("F1 sixteen chars"));
        QCOMPARE(m_local->itemText(120), QString());
        QCOMPARE(m_local->itemTexts().size(), 28);
        // The expected texts go through the same local-time conversion, so the check does not
        // depend on the machine's time zone.
        const QDateTime time = QDateTime::fromMSecsSinceEpoch(RecordTime);
        QCOMPARE(m_local->dateText(), time.toString("yyyy/MM/dd"));
        QCOMPARE(m_local->timeText(), time.toString("hh:mm:ss zzz"));
        QCOMPARE(m_local->dataTimeMs(), RecordTime);

        int min = -1;
        int max = -1;
        // The range is 1 to 500 although this record stops at order 5, so it does not follow the
        // stored count.
        m_local->harmonicOrderRange(min, max);
        QCOMPARE(min, 1);
        QCOMPARE(max, 500);
    }

    // The time is set on group 0 only, yet element 0 must report it after the load. Read as an
    // item it comes in whole seconds: 12345 ms gives 12000.
    void groupTimeComesFromTheGroupRecord()
    {
        m_frame->group(0).basic.integrationTimeMs = 12345;
        const ELEMENT_CONFIG_TYPE config = storeConfig(0b111, 0b001, 0, {1, 0, 0}, {1, 0, 0});
        RecordStream in(storedRecord(m_frame->block(), config));
        QVERIFY(m_local->loadData(&in.stream, config));
        QCOMPARE(qint64(m_local->elementObject(0)->data.basic.integrationTimeMs), qint64(12345));
        QCOMPARE(readValue(m_local.get(), 8, Item::ItemTime), 12000.0f);
    }

    // Loads twice into one analyzer. The second mask, 0b101, leaves out element 1, which must keep
    // its value from the first load, so a load overlays the old data instead of clearing it.
    void elementsOutsideTheMaskKeepTheirValues()
    {
        const ELEMENT_CONFIG_TYPE all = storeConfig(0b111, 0, 0, {1, 0, 0});
        RecordStream first(storedRecord(m_frame->block(), all));
        QVERIFY(m_local->loadData(&first.stream, all));

        MeasurementBlockBuilder next;
        next.fillFrame(7);
        const ELEMENT_CONFIG_TYPE some = storeConfig(0b101, 0, 0, {1, 0, 0});
        RecordStream second(storedRecord(next.block(), some));
        QVERIFY(m_local->loadData(&second.stream, some));
        QCOMPARE(m_local->elementObject(0)->data.basic.urms, urmsOf(0, 7));
        QCOMPARE(m_local->elementObject(1)->data.basic.urms, urmsOf(1, 0));
        QCOMPARE(m_local->elementObject(2)->data.basic.urms, urmsOf(2, 7));
    }

    // A harmonic count of n stores n + 1 records of 132 bytes behind 88 bytes of header, and a
    // count of 0 stores neither. For 5 that is 88 + 792 = 880 bytes, and 1704 for the whole
    // record.
    void recordSizeFollowsTheCounts_data()
    {
        QTest::addColumn<quint32>("harmonics");
        QTest::addColumn<int>("harmonicBytes");
        QTest::newRow("no harmonics") << 0u << 0;
        QTest::newRow("five harmonics") << 5u << 88 + 6 * 132;
        QTest::newRow("all 502 records") << 501u << 88 + 502 * 132;
    }
    void recordSizeFollowsTheCounts()
    {
        QFETCH(quint32, harmonics);
        QFETCH(int, harmonicBytes);
        const ELEMENT_CONFIG_TYPE config = storeConfig(0b1, 0, 0, {1, 0, harmonics});
        const QByteArray record = storedRecord(m_frame->block(), config);
        QCOMPARE(record.size(), 8 + 272 + 88 + harmonicBytes + 8 + 28 * 16);
        RecordStream in(record);
        QVERIFY(m_local->loadData(&in.stream, config));
        QCOMPARE(in.buffer.pos(), qint64(record.size()));
    }

    void badMarkerFillsNothing()
    {
        const ELEMENT_CONFIG_TYPE config = storeConfig(0b1, 0, 0, {1, 0, 0});
        QByteArray record = storedRecord(m_frame->block(), config);
        // Spoils the first byte of the marker, so the load has to stop before it fills an element
        // or sets the mask.
        record[0] = '\0';
        RecordStream in(record);
        QTest::ignoreMessage(QtWarningMsg, "magic is not valid!!!");
        QVERIFY(!m_local->loadData(&in.stream, config));
        QCOMPARE(m_local->elementObject(0)->data.basic.urms, 0.0f);
        QCOMPARE(m_local->elementMask(), 0u);
    }

    // The whole record has 824 bytes, with the time directly before the 448 bytes of texts. A cut
    // at 396 lies past the time, so the date is already set when the load fails: a failed load
    // does not undo what it has read.
    void truncatedRecordsFail_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<bool>("timeRead");
        QTest::newRow("inside the prefix") << 2 << false;
        QTest::newRow("inside the basic record") << 100 << false;
        QTest::newRow("inside the texts") << 8 + 272 + 88 + 8 + 20 << true;
        QTest::newRow("last byte missing") << 8 + 272 + 88 + 8 + 28 * 16 - 1 << true;
    }
    void truncatedRecordsFail()
    {
        QFETCH(int, cut);
        QFETCH(bool, timeRead);
        const ELEMENT_CONFIG_TYPE config = storeConfig(0b1, 0, 0, {1, 0, 0});
        RecordStream in(storedRecord(m_frame->block(), config).left(cut));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^operatedBytes=\\d+,actuallyBytes=\\d+$"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^stream status"));
        QVERIFY(!m_local->loadData(&in.stream, config));
        QCOMPARE(!m_local->dateText().isEmpty(), timeRead);
    }

    // Each row is one above a limit: 1 basic record, 1500 samples, harmonic count 501, 1 group
    // block and 2 motor records. The exception is 0xFFFFFFFF, where adding one for the extra
    // harmonic record gives 0 in 32 bits, so the count itself must be checked.
    void countsBeyondTheBlockFailTheRead_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<quint32>("count");
        QTest::newRow("two basic records") << 0 << 2u;
        QTest::newRow("1501 samples") << 1 << 1501u;
        QTest::newRow("harmonic count 502") << 2 << 502u;
        QTest::newRow("harmonic count wraps") << 2 << 0xFFFFFFFFu;
        QTest::newRow("two group blocks") << 3 << 2u;
        QTest::newRow("group harmonic count 502") << 4 << 502u;
        QTest::newRow("three motor records") << 5 << 3u;
        QTest::newRow("motor samples 1501") << 6 << 1501u;
    }
    void countsBeyondTheBlockFailTheRead()
    {
        QFETCH(int, field);
        QFETCH(quint32, count);
        ELEMENT_CONFIG_TYPE config = storeConfig(0b1, 0b1, 1, {1, 0, 0}, {1, 0, 0});
        // Counts are checked even for blocks outside the masks: the file is inconsistent.
        quint32 *fields[] = {&config.elements[0].basicCount, &config.elements[3].waveCount,
                             &config.elements[0].harmonicCount, &config.wiringGroups[0].basicCount,
                             &config.wiringGroups[0].harmonicCount, &config.motor.basicCount, &config.motor.waveCount};
        *fields[field] = count;
        // A record large enough for any of these counts.
        RecordStream in(QByteArray(8, '\xA5') + QByteArray(2000000, '\x01'));
        QTest::ignoreMessage(QtWarningMsg, "stored configuration counts exceed the measurement block");
        QVERIFY(!m_local->loadData(&in.stream, config));
        // Position 0 shows that the counts are checked before even the marker is read.
        QCOMPARE(in.buffer.pos(), qint64(0));
        QCOMPARE(m_local->elementObject(0)->data.basic.urms, 0.0f);
    }

    void firstLayoutRecords_data()
    {
        QTest::addColumn<quint32>("extraWord");
        QTest::newRow("without the extra word") << 0u;
        QTest::newRow("with the extra word") << 1u;
    }
    void firstLayoutRecords()
    {
        QFETCH(quint32, extraWord);
        ELEMENT_CONFIG_TYPE config = storeConfig(0b1, 0, 0, {1, 0, 5});
        config.firstLayoutExtraWord = extraWord;
        const QByteArray record = storedRecord(m_frame->block(), config, m_texts, RecordLayout::First);
        // Both headers take 92 bytes here instead of 88, so the record has 1712 bytes against 1704
        // in the current layout, or 1716 with the extra word.
        QCOMPARE(record.size(), 8 + 272 + 92 + 92 + 6 * 132 + 8 + int(extraWord ? 4 : 0) + 28 * 16);
        RecordStream in(record);
        QVERIFY(m_local->loadData1(&in.stream, config));
        QCOMPARE(in.buffer.pos(), qint64(record.size()));
        QCOMPARE(readValue(m_local.get(), 0, Item::ItemUrms), urmsOf(0));
        QCOMPARE(readValue(m_local.get(), 0, Item::ItemUk, 4), harmonicVoltageOf(0, 4));
        QCOMPARE(m_local->itemText(93), QStringLiteral("eta one"));
    }

    void lvrtSamplesAndStatistics()
    {
        MeasurementBlockBuilder frame;
        frame.fillFrame();
        const SAMPLE_TYPE voltage[] = {{1, 3}, {2, 4}, {5, 7}};
        for (int i = 0; i < 3; ++i) {
            frame.element(1).voltageSamples[i] = voltage[i];
            frame.element(1).currentSamples[i] = {voltage[i].first * 10, voltage[i].second * 10};
        }
        // Elements 1 and 2 are stored, and their samples go to slots 0 and 1: slots follow the
        // order of stored elements, not their numbers.
        ELEMENT_CONFIG_TYPE config = storeConfig(0b110, 0, 0, {1, 3, 0});
        SEQUENCE_RECORD_TYPE blockA = {};
        blockA.posU = 230.5f;
        const float sixty = 60.0f;
        std::memcpy(reinterpret_cast<char *>(&blockA) + 4, &sixty, sizeof sixty);
        BASIC_RECORD_TYPE blockB = {};
        blockB.power[0].p = 1234.0f;
        blockB.power[0].q = 55.0f;
        const QByteArray statistics = bytesOf(blockA) + bytesOf(blockB);

        LvrtRecord lvrt = newLvrtRecord();
        QVERIFY(lvrt);
        // Preset to -1 so that the 0 expected after the load can only come from the load.
        GPowerAnalyzer::instance()->setLvrtFrequencyFlag(-1);
        frame.block().dataTimeMs = RecordTime;
        RecordStream first(storedRecord(frame.block(), config) + statistics);
        QVERIFY(m_local->loadDataForLVRT(&first.stream, config, lvrt.get(), 0));
        QCOMPARE(lvrt->sampleCount[0], 3);
        // Each pair is stored as its mean: (1 + 3) / 2 = 2 and (2 + 4) / 2 = 3. The third slot is
        // expected to hold 3 again, not the 6 of the last pair. Current rows follow the voltage
        // rows, offset by LvrtElementCount, with ten times the values.
        QCOMPARE(LvrtStatsRows::waveRow(lvrt.get(), 0)[0], 2.0f);
        QCOMPARE(LvrtStatsRows::waveRow(lvrt.get(), 0)[1], 3.0f);
        QCOMPARE(LvrtStatsRows::waveRow(lvrt.get(), 0)[2], 3.0f);
        QCOMPARE(LvrtStatsRows::waveRow(lvrt.get(), StoreRecord::LvrtElementCount + 0)[2], 30.0f);
        QCOMPARE(lvrt->sampleCount[1], 3);
        QCOMPARE(qint64(lvrt->startTime), RecordTime);
        QCOMPARE(GPowerAnalyzer::instance()->lvrtFrequencyFlag(), 0);
        float statistic = 0;
        std::memcpy(&statistic, &LvrtStatsRows::msRow(lvrt.get(), StoreRecord::LvrtFirstStatisticsRow + 0)[49], sizeof statistic);
        QCOMPARE(statistic, 230.5f);
        std::memcpy(&statistic, &LvrtStatsRows::msRow(lvrt.get(), StoreRecord::LvrtFirstStatisticsRow + 8)[0], sizeof statistic);
        QCOMPARE(statistic, 1234.0f);
        std::memcpy(&statistic, &LvrtStatsRows::msRow(lvrt.get(), StoreRecord::LvrtFirstStatisticsRow + 10)[0], sizeof statistic);
        QCOMPARE(statistic, 55.0f);
        QCOMPARE(LvrtStatsRows::msRow(lvrt.get(), StoreRecord::LvrtFirstStatisticsRow)[50], 0.0f);

        // A later record appends; statistics stop at record 6,000; a full array takes no more.
        frame.block().dataTimeMs = RecordTime + 1000;
        RecordStream late(storedRecord(frame.block(), config));
        QVERIFY(m_local->loadDataForLVRT(&late.stream, config, lvrt.get(), 6000));
        QCOMPARE(lvrt->sampleCount[0], 6);
        QCOMPARE(LvrtStatsRows::waveRow(lvrt.get(), 0)[3], 2.0f);
        QCOMPARE(qint64(lvrt->startTime), RecordTime);
        QCOMPARE(late.buffer.pos(), qint64(late.data.size()));

        // Leaves room for one sample while the record brings three. The batch is refused as a
        // whole, so the count stays, while the other slot still grows from 6 to 9.
        lvrt->sampleCount[0] = StoreRecord::LvrtSampleCapacity - 1;
        RecordStream full(storedRecord(frame.block(), config) + statistics);
        QVERIFY(m_local->loadDataForLVRT(&full.stream, config, lvrt.get(), 1));
        QCOMPARE(lvrt->sampleCount[0], StoreRecord::LvrtSampleCapacity - 1);
        QCOMPARE(lvrt->sampleCount[1], 9);
    }

    // The samples are appended before the statistics are read, so the count is already 1 when the
    // load fails. A null target must also make the load return false.
    void lvrtRecordWithoutStatisticsFails()
    {
        LvrtRecord lvrt = newLvrtRecord();
        const ELEMENT_CONFIG_TYPE config = storeConfig(0b1, 0, 0, {1, 1, 0});
        RecordStream in(storedRecord(m_frame->block(), config));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^operatedBytes=256,actuallyBytes=0$"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^stream status"));
        QVERIFY(!m_local->loadDataForLVRT(&in.stream, config, lvrt.get(), 3));
        QCOMPARE(lvrt->sampleCount[0], 1);
        QVERIFY(!m_local->loadDataForLVRT(&in.stream, config, nullptr, 0));
    }
};

QTEST_GUILESS_MAIN(TestLocalAnalyzer)
#include "tst_localanalyzer.moc"
