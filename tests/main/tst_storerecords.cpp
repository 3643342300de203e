// The store data file: every stored update becomes one whole record of the
// file's configuration, the block the simulated instrument sent for that
// frame, with its time stamp and computed-item texts; records queued up to
// the close are all in the file, and a record that does not fit is cut off.
#include "DataBuilders.h"
#include "FileSizeLimit.h"
#include "GLocalPowerAnalyzer.h"
#include "GcfgDataSystem.h"
#include "GcfgStoreItemSetting.h"
#include "GglobalDataTable.h"
#include "GsysUserDefineCalculate.h"
#include "StoreJobConCurrent.h"
#include "StoreRunFixture.h"
#include "ValueFormat.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace StoreBytes;
using Items = GcfgStoreItemSetting;

// Test tables keep their cells as QVariants, so both types have to be declared before addColumn
// and QFETCH can carry them. Select, further down, is an alias of the first type, so that
// declaration serves the "select" column.
Q_DECLARE_METATYPE(std::function<void(Items &)>)
Q_DECLARE_METATYPE(SessionSetup)

namespace {

// With 50 as the top order a harmonic block holds 51 rows, so the expected sizes count
// (StoredOrders + 1) * 132 = 6732 bytes for the rows.
constexpr int StoredOrders = 50;
// Length of the text block that ends a record. The fields compared below are 16 bytes wide, so it
// has room for 28 of them.
constexpr int TextsSize = 448;

using Select = std::function<void(Items &)>;

// Element and group numbers are zero-based: {0, 2, 3} means elements 1, 3 and 4. The fitted
// elements are set equal to the active ones, so a case never meets an element that is fitted but
// switched off at the start.
SessionSetup storeSetup(const QList<int> &elements, const QList<int> &groups, bool motorInSlot8, int maxOrder = StoredOrders)
{
    SessionSetup setup;
    setup.elements = elements;
    setup.fittedElements = elements;
    setup.groups = groups;
    setup.motor = true;
    setup.motorInSlot8 = motorInSlot8;
    setup.sendEveryBlock = true;
    // maxOrder is captured by value because the function is called after storeSetup has returned;
    // a reference would dangle by then.
    setup.configTable = [maxOrder](DataBuilders::ConfigTableBuilder &table) { table.harmonicOrders(1, maxOrder); };
    return setup;
}

// selectAll takes flags but no page, so the page has to be assigned first. Calls for several pages
// add up in the same settings object, which is how the cases build a selection over many elements;
// items.page stays at the last one.
void selectOn(Items &items, int page, int flags)
{
    items.page = page;
    items.selectAll(flags);
}

// Taken from the end of the record, so the size of the body in front does not matter.
QByteArray texts(const QByteArray &record)
{
    return record.right(TextsSize);
}

// Fields lie in the order of their item codes, starting with FirstStoredTextItem. The distance
// from that code times the field size is the offset: a code two above the first starts at byte 32
// of the texts. The zero padding is returned as well, so results are compared with padded() text.
QByteArray textField(const QByteArray &record, int itemCode)
{
    return texts(record).mid((itemCode - StoreRecord::FirstStoredTextItem) * StoreRecord::StoredItemTextSize,
                             StoreRecord::StoredItemTextSize);
}

// Appending 16 zeros before the cut gives 16 bytes for short and long text alike: "Failed!" gets
// nine zeros, while a text of 20 characters loses its last four and keeps no terminator.
QByteArray padded(const QByteArray &text)
{
    return (text + QByteArray(16, '\0')).left(16);
}

// The tail opens with the 64-bit time stamp and closes with the texts, so the stamp is read at the
// tail's first byte.
qint64 recordTime(const QByteArray &record)
{
    return at<qint64>(record, record.size() - int(TailSize));
}

} // namespace

// Two kinds of cases share this class. Those that call connectWith() store frames of a simulated
// session and compare the file with the blocks sent or with the data table. The others end the
// session first and set the analyzer, the table and the settings by hand, since arriving frames
// could replace those values. The analyzer, table and settings are process-wide, so what one case
// changes is seen by the next unless init() writes it back.
class StoreRecordsTest : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the environment, declared first, outlives the
    // host, the data system and the fixture.
    std::unique_ptr<TestEnvironment> m_environment;
    std::unique_ptr<StoreHost> m_host;
    std::unique_ptr<GcfgDataSystem> m_system;
    // Registered by address with ElementRangeHost, so it has to stay alive until cleanupTestCase
    // registers null instead.
    KnownRanges m_ranges;
    SessionFixture m_fixture;
    // True while m_fixture has a session that delivered its first frame; it tells
    // disconnectSession() whether there is anything to stop.
    bool m_connected = false;
    QTemporaryDir m_dir;

    // One fixture serves all cases, so the previous session is ended before a new setup starts.
    // Callers wrap the result in QVERIFY, because the analyzer has no frame to store when it is
    // false.
    bool connectWith(const SessionSetup &setup)
    {
        disconnectSession();
        m_connected = m_fixture.start(setup) && m_fixture.connectAndWaitForFirstFrame();
        // The instrument's settings file came with the connection.
        Settings::instance()->setValue(SettingsKeys::SysStoreStoreMode, 2);
        return m_connected;
    }

    // May be called with no session running or twice in a row: once the flag is cleared, further
    // calls do nothing.
    void disconnectSession()
    {
        if (m_connected)
            m_fixture.stop();
        m_connected = false;
    }

    // Stores `count` frames as they arrive; each record's expected body is
    // taken from the block the instrument sent for its frame.
    QList<QByteArray> storeFrames(StoreJobConCurrent &writer, int count,
                                  const std::function<void(int stored)> &afterRecord = {})
    {
        QList<QByteArray> expected;
        // Marks that no frame number has come yet. Updates before the first one are skipped,
        // because the block they belong to could not be looked up.
        qint32 frameId = -1;
        // The update signal carries no frame number, so the latest one is remembered here. The
        // pairing relies on a frame's number arriving before its update.
        QMetaObject::Connection frames =
            connect(m_fixture.session.get(), &T830Object::sigFrameNumber, this, [&frameId](int id) { frameId = id; });
        QMetaObject::Connection updates = connect(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated, this, [&] {
            // Frames go on arriving after the last one wanted; without this check the file would
            // hold more records than the expected list.
            if (expected.size() >= count || frameId < 0)
                return;
            // The record is stored and its block looked up in the same handler call, so both
            // belong to one frame. The list grows before afterRecord runs, which therefore
            // receives 1 for the first record.
            writer.storeRecord();
            expected << recordBody(m_fixture.sessionInstrument->blockOfFrame(frameId), writer.config());
            if (afterRecord)
                afterRecord(expected.size());
        });
        // Both handlers run inside this wait's event loop. A timeout only warns and leaves a
        // shorter list, so callers have to check the number of records themselves.
        if (!QTest::qWaitFor([&] { return expected.size() >= count; }, SessionFixture::WaitMs))
            qWarning("only %d of %d frames stored", int(expected.size()), count);
        // The handlers hold references to local variables of this call. Left connected, the next
        // frame would write through dangling references.
        disconnect(frames);
        disconnect(updates);
        return expected;
    }

private slots:
    // The data system is created after both hosts are registered, and cleanupTestCase takes these
    // down in the opposite order.
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_environment.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_host.reset(new StoreHost(1));
        ConfigModelHost::setCurrent(m_host.get());
        ElementRangeHost::setCurrent(&m_ranges);
        m_system.reset(new GcfgDataSystem);
    }

    void cleanupTestCase()
    {
        disconnectSession();
        m_system.reset();
        ElementRangeHost::setCurrent(nullptr);
        ConfigModelHost::setCurrent(nullptr);
    }

    // Runs before each data row too. timeStamps() changes the rate, the automatic rate and the
    // gap, so the usual values are written back here.
    void init()
    {
        m_host->configuration()->clear();
        Settings *settings = Settings::instance();
        settings->setValue(SettingsKeys::SysStoreStoreMode, 2);
        settings->setValue(SettingsKeys::SysUpdateRate, 500);
        settings->setValue(SettingsKeys::SysUpdateRateAuto, false);
        settings->setValue(SettingsKeys::GuiFileStoreTimeGap, 0);
    }

    // A size is 8 bytes in front, the selected blocks and the tail. An element's basic values take
    // 272 + 88 = 360 bytes and its harmonics 88 + 51 * 132 = 6820, so the second row expects 8 +
    // 360 + 6820 = 7188 bytes before the tail. Written out as numbers, the sizes catch a layout
    // change that writer and reader would both follow.
    void recordsHoldTheFramesSent_data()
    {
        QTest::addColumn<SessionSetup>("setup");
        QTest::addColumn<Select>("select");
        QTest::addColumn<quint64>("size");

        const QList<int> firstElements{0, 2, 3};
        const quint64 basic = 272 + 88;
        const quint64 harmonics = 88 + (StoredOrders + 1) * 132;
        QTest::newRow("element basic only") << storeSetup(firstElements, {0}, true)
                                            << Select([](Items &i) { selectOn(i, 0, Items::BasicMasks); })
                                            << quint64(8 + basic + TailSize);
        QTest::newRow("basic and harmonics to 50")
            << storeSetup(firstElements, {0}, true)
            << Select([](Items &i) { selectOn(i, 2, Items::BasicMasks | Items::HarmonicMasks); })
            << quint64(8 + basic + harmonics + TailSize);
        // Two curves of 1080 points at 8 bytes each make 17280 bytes; no basic values come along
        // when only waves are chosen.
        QTest::newRow("waves only") << storeSetup(firstElements, {0}, true)
                                    << Select([](Items &i) { selectOn(i, 3, Items::WaveMasks); })
                                    << quint64(8 + 2 * 1080 * 8 + TailSize);
        QTest::newRow("group A basic and harmonics")
            << storeSetup({0, 1, 2}, {0}, true)
            << Select([](Items &i) { selectOn(i, Items::FirstWiringGroupPage, Items::BasicMasks | Items::HarmonicMasks); })
            << quint64(8 + 576 + 4 + (StoredOrders + 1) * 132 + TailSize);
        QTest::newRow("motor basic and waves")
            << storeSetup(firstElements, {0}, true)
            << Select([](Items &i) { selectOn(i, Items::MotorPage, Items::BasicMasks | Items::WaveMasks); })
            << quint64(8 + 2 * 48 + 1500 * 16 + TailSize);
        // With element 8 fitted and the motor not in slot 8, the motor selection adds nothing: the
        // size equals that of "element basic only", and the 360 bytes come from element 8 on page
        // 7.
        QTest::newRow("element 8 present, motor selected")
            << storeSetup({0, 1, 2, 3, 4, 5, 6, 7}, {}, false)
            << Select([](Items &i) {
                   selectOn(i, Items::MotorPage, Items::BasicMasks | Items::WaveMasks);
                   selectOn(i, 7, Items::BasicMasks);
               })
            << quint64(8 + basic + TailSize);
    }

    void recordsHoldTheFramesSent()
    {
        QFETCH(SessionSetup, setup);
        QFETCH(Select, select);
        QFETCH(quint64, size);
        QVERIFY(connectWith(setup));

        Items items;
        select(items);
        StoreJobConCurrent writer;
        // The row's name becomes the file name, "waves only" giving waves_only.ssf, so rows do not
        // overwrite each other's files in the shared folder.
        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + ".ssf");
        QVERIFY(writer.initialize(path, &items));
        // The size is settled by initialize(), before any record is stored.
        QCOMPARE(writer.config().m_onePacketSize, size);
        const QList<QByteArray> expected = storeFrames(writer, 4);
        QCOMPARE(expected.size(), 4);
        writer.stopStore();

        const StoredFile file = readStore(path);
        QCOMPARE(file.config.m_packetCount, quint64(4));
        QCOMPARE(quint64(file.data.size()), 4 * size);
        QDataStream stream(file.data);
        GLocalPowerAnalyzer local;
        for (int i = 0; i < 4; ++i) {
            const QByteArray record = file.record(i);
            // The tail is left out because the time stamp and the texts are added on the computer,
            // so the instrument's block has nothing to compare them with.
            QCOMPARE(record.left(record.size() - int(TailSize)), expected.at(i));
            QVERIFY(local.loadData(&stream, file.config));
        }
        // Each loadData call has to use up exactly one record; reading too few bytes each time
        // would leave the stream short of the end.
        QCOMPARE(stream.device()->pos(), qint64(file.data.size()));
    }

    void framesPushedEvery10msEachMakeOneRecord()
    {
        SessionSetup setup = storeSetup({0, 2, 3}, {0}, true);
        QVERIFY(connectWith(setup));
        Items items;
        for (int page : {0, 2, 3})
            selectOn(items, page, Items::BasicMasks | Items::HarmonicMasks | Items::WaveMasks);
        selectOn(items, Items::FirstWiringGroupPage, Items::BasicMasks | Items::HarmonicMasks);
        StoreJobConCurrent writer;
        const QString path = m_dir.filePath(QStringLiteral("pushed.ssf"));
        QVERIFY(writer.initialize(path, &items));
        // Pushed frames do not wait for a request, so the instrument may be several frames ahead
        // when a block is looked up. It is told to keep 64 blocks before the pushing starts.
        m_fixture.sessionInstrument->setKeptBlocks(64);
        m_fixture.sessionInstrument->startPushingFrames(10);
        const QList<QByteArray> expected = storeFrames(writer, 40);
        writer.stopStore();
        QCOMPARE(expected.size(), 40);
        const StoredFile file = readStore(path);
        QCOMPARE(file.count(), quint64(40));
        for (int i = 0; i < expected.size(); ++i) {
            const QByteArray record = file.record(i);
            // On a mismatch the message gives the record's index and the first 12 expected bytes
            // in hex.
            QVERIFY2(record.left(record.size() - int(TailSize)) == expected.at(i), qPrintable(QString::number(i) + expected.at(i).left(12).toHex()));
        }
        disconnectSession();
    }

    // The record size is fixed when the writer is initialized, and readers step through the file
    // by that one size. An element that disappears during the run must therefore not shorten the
    // later records.
    void recordsKeepTheirSizeWhenAnElementGoes()
    {
        QVERIFY(connectWith(storeSetup({0, 2, 3}, {0}, true)));
        Items items;
        for (int page : {0, 2, 3})
            selectOn(items, page, Items::BasicMasks | Items::WaveMasks);
        StoreJobConCurrent writer;
        const QString path = m_dir.filePath(QStringLiteral("dropped.ssf"));
        QVERIFY(writer.initialize(path, &items));
        const quint32 fullMask = GPowerAnalyzer::instance()->elementMask();
        storeFrames(writer, 10, [fullMask](int stored) {
            if (stored == 5) {
                // Element 3 leaves the analyzer's mask.
                CONFIG_TABLE_TYPE table = GglobalDataTable::instance()->configTable();
                // Elements 1, 3 and 4 make the mask 1101 in binary, and clearing bit 2 leaves
                // 1001. Only a copy of the table is edited, then applied, so records six to ten
                // are stored without element 3.
                table.header.elementMask = fullMask & ~(1u << 2);
                GPowerAnalyzer::instance()->applyConfig(&table);
            }
        });
        writer.stopStore();
        // If the element had come back during the run, the later records would prove nothing, so
        // its absence is checked at the end.
        QVERIFY(!(GPowerAnalyzer::instance()->elementMask() & (1u << 2)));
        const StoredFile file = readStore(path);
        QCOMPARE(file.config.m_packetCount, quint64(10));
        QCOMPARE(quint64(file.data.size()), 10 * file.config.m_onePacketSize);
        QDataStream stream(file.data);
        GLocalPowerAnalyzer local;
        for (int i = 0; i < 10; ++i)
            QVERIFY2(local.loadData(&stream, file.config), qPrintable(QString::number(i)));
        disconnectSession();
    }

    // "steps" expects the first data time plus one rate per record, "table" the data table's time
    // when the record was stored, "system" the computer's clock. An automatic rate or a gap of 5 s
    // leads to the clock, whatever the rate is.
    void timeStamps_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<bool>("autoRate");
        QTest::addColumn<int>("gap");
        QTest::addColumn<QString>("expect"); // "steps", "table", "system"
        QTest::newRow("200 ms, gap 0") << 200 << false << 0 << "steps";
        QTest::newRow("2000 ms, gap 0") << 2000 << false << 0 << "table";
        QTest::newRow("2000 ms, gap 1") << 2000 << false << 1 << "table";
        QTest::newRow("auto") << 2000 << true << 0 << "system";
        QTest::newRow("gap 5") << 200 << false << 5 << "system";
    }

    void timeStamps()
    {
        QFETCH(int, rate);
        QFETCH(bool, autoRate);
        QFETCH(int, gap);
        QFETCH(QString, expect);
        // Without a session no frame can move the table's time while the case sets it by hand.
        disconnectSession();
        Settings *settings = Settings::instance();
        settings->setValue(SettingsKeys::SysUpdateRate, rate);
        settings->setValue(SettingsKeys::SysUpdateRateTimeout, 2000);
        settings->setValue(SettingsKeys::SysUpdateRateAuto, autoRate);
        settings->setValue(SettingsKeys::GuiFileStoreTimeGap, gap);
        GPowerAnalyzer::instance()->setDataTime(1700000000000);
        G_GLOBAL_DATA_TABLE_TYPE *table = GglobalDataTable::instance()->table();

        Items items;
        StoreJobConCurrent writer;
        const QString path = m_dir.filePath(QStringLiteral("times.ssf"));
        QVERIFY(writer.initialize(path, &items));
        QList<qint64> tableTimes;
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        for (int k = 0; k < 4; ++k) {
            // 777 is no multiple of 200, so the "steps" row cannot pass by copying the table's
            // time.
            if (k > 0)
                table->dataTimeMs += 777; // the hub's clock moves on
            writer.storeRecord();
            tableTimes << table->dataTimeMs;
            // Later records are written whenever the disk takes them.
            QTRY_COMPARE(writer.writtenRecords(), quint64(k + 1));
        }
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        writer.stopStore();
        const StoredFile file = readStore(path);
        QCOMPARE(file.count(), quint64(4));
        for (int k = 0; k < 4; ++k) {
            const qint64 time = recordTime(file.record(k));
            // At 200 ms the fourth stamp must be 1700000000600, however long the loop really took.
            if (expect == QLatin1String("steps"))
                QCOMPARE(time, 1700000000000 + k * rate);
            else if (expect == QLatin1String("table"))
                QCOMPARE(time, tableTimes.at(k));
            else
                QVERIFY(time >= before && time <= after);
        }
    }

    void computedItemTexts()
    {
        // The entries set below pair up with item codes: efficiencies 0 to 2 with 93 to 95,
        // user-defined entries 0 and 1 with 99 and 100, function results 0 to 2 with 101 to 103.
        disconnectSession();
        // Elements 1 and 2 with wiring group A only.
        CONFIG_TABLE_TYPE table = DataBuilders::ConfigTableBuilder().element(0).element(1).table();
        table.header.wiringGroupMask = 1;
        GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
        analyzer->applyConfig(&table);
        QCOMPARE(analyzer->wiringGroupMask(), 1u);

        // The first member flags an error: with 1 the text has to be "Failed!" although the value
        // 5.0 is present.
        GPowerAnalyzer::USER_FUNCTION_RESULT_TYPE failed{1, 5.0f};
        GPowerAnalyzer::USER_FUNCTION_RESULT_TYPE value{0, 123.456f};
        GPowerAnalyzer::USER_FUNCTION_RESULT_TYPE huge{0, -1.5e30f};
        analyzer->setUserFunctionResult(&failed, 0);
        analyzer->setUserFunctionResult(&value, 1);
        analyzer->setUserFunctionResult(&huge, 2);
        GsysUserDefineCalculate *user = GsysUserDefineCalculate::instance();
        user->setEfficiencyNumer(0, NumeratorNone);
        user->setEfficiencyNumer(1, NUMERATORS(17)); // group A
        user->setEfficiencyNumer(2, NUMERATORS(19)); // group B, absent
        user->setUdef(0, 0, NUMERATORS(9));          // group B, absent
        user->setUdef(1, 0, NUMERATORS(8));
        QVERIFY(!StoreJobConCurrent::isItemComputable(93));
        QVERIFY(StoreJobConCurrent::isItemComputable(94));
        QVERIFY(!StoreJobConCurrent::isItemComputable(95));
        QVERIFY(!StoreJobConCurrent::isItemComputable(99));
        QVERIFY(StoreJobConCurrent::isItemComputable(100));

        for (int notation : {0, 1}) {
            m_system->setStoreDataFormat(notation, notation);
            QCOMPARE(m_system->storeDataFormat(), notation);
            Items items;
            StoreJobConCurrent writer;
            const QString path = m_dir.filePath(QStringLiteral("texts%1.ssf").arg(notation));
            QVERIFY(writer.initialize(path, &items));
            writer.storeRecord();
            writer.stopStore();
            const QByteArray record = readStore(path).record(0);
            QCOMPARE(textField(record, 101), padded("Failed!"));
            QCOMPARE(textField(record, 93), padded("Failed!"));
            QCOMPARE(textField(record, 95), padded("Failed!"));
            QCOMPARE(textField(record, 99), padded("Failed!"));
            QCOMPARE(textField(record, 102), padded(formatFloatByNotation(123.456f, notation, 5).toLatin1()));
            const QByteArray long_ = formatFloatByNotation(-1.5e30f, notation, 5).toLatin1();
            if (long_.size() >= 16)
                QCOMPARE(textField(record, 103), long_.left(16));
            else
                QCOMPARE(textField(record, 103), padded(long_));
        }
        // Proves that the loop met a text longer than its field; otherwise the cut at 16
        // characters would go untested.
        QVERIFY(formatFloatByNotation(-1.5e30f, 0, 5).size() >= 20);
    }

    void recordsQueuedBeforeTheCloseAreAllInTheFile()
    {
        disconnectSession();
        DataBuilders::ConfigTableBuilder builder;
        // Eight elements with 500 orders, all selected, make large records, so the disk has plenty
        // left to take when the close comes.
        for (int e = 0; e < 8; ++e)
            builder.element(e);
        builder.harmonicOrders(1, 500);
        GPowerAnalyzer::instance()->applyConfig(&builder.table());
        Items items;
        for (int page = 0; page < 8; ++page)
            selectOn(items, page, Items::BasicMasks | Items::HarmonicMasks | Items::WaveMasks);
        StoreJobConCurrent writer;
        const QString path = m_dir.filePath(QStringLiteral("close.ssf"));
        QVERIFY(writer.initialize(path, &items));
        for (int i = 0; i < 50; ++i)
            writer.storeRecord();
        // The file is read straight after this call, so stopStore() must not return before the
        // queued records and the final count are written.
        writer.stopStore();
        const StoredFile file = readStore(path);
        QCOMPARE(file.config.m_packetCount, quint64(50));
        QCOMPARE(file.count(), quint64(50));
        QCOMPARE(quint64(file.data.size()), 50 * file.config.m_onePacketSize);
    }

    void aRecordThatDoesNotFitIsCutOff()
    {
        disconnectSession();
        DataBuilders::ConfigTableBuilder builder;
        builder.element(0).harmonicOrders(1, 500);
        GPowerAnalyzer::instance()->applyConfig(&builder.table());
        Items items;
        selectOn(items, 0, Items::BasicMasks | Items::HarmonicMasks | Items::WaveMasks);
        StoreJobConCurrent writer;
        QSignalSpy failures(&writer, &StoreJobConCurrent::sigStoreFailed);
        const QString path = m_dir.filePath(QStringLiteral("short.ssf"));
        QVERIFY(writer.initialize(path, &items));
        const quint64 size = writer.config().m_onePacketSize;
        QVERIFY(size > 4600);
        {
            // Three and a half records fit: with a size of 10000 the limit is 35000, so the fourth
            // record breaks off after 5000 bytes. The inner block lifts the limit before the file
            // is read back.
            ScopedFileSizeLimit limit(rlim_t(size * 3 + size / 2));
            QVERIFY(limit.isValid());
            for (int i = 0; i < 6; ++i)
                writer.storeRecord();
            QTRY_COMPARE(failures.count(), 1);
            // Stopping inside the block keeps the limit in force for whatever is still queued. The
            // count checked afterwards shows that records five and six raise no second failure.
            writer.stopStore();
        }
        QCOMPARE(failures.count(), 1);
        const StoredFile file = readStore(path);
        // The half record is gone from the end of the file, so its size is a whole multiple again.
        QCOMPARE(quint64(file.data.size()), 3 * size);
        QCOMPARE(file.config.m_packetCount, quint64(3));
        QDataStream stream(file.data);
        GLocalPowerAnalyzer local;
        for (int i = 0; i < 3; ++i)
            QVERIFY(local.loadData(&stream, file.config));
    }

    void fullRecordRoundTrip()
    {
        QVERIFY(connectWith(storeSetup({0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2}, false, 500)));
        QCOMPARE(GPowerAnalyzer::instance()->wiringGroupMask(), 7u);
        Items items;
        for (int page = 0; page <= Items::ComputedPage; ++page)
            selectOn(items, page, Items::BasicMasks | Items::HarmonicMasks | Items::WaveMasks);
        StoreJobConCurrent writer;
        const QString path = m_dir.filePath(QStringLiteral("fullrecord.ssf"));
        QVERIFY(writer.initialize(path, &items));
        QVERIFY(writer.config().m_onePacketSize > 800000);
        QList<QByteArray> expected;
        // Expected bytes are built here from the data table through DataBuilders::storedRecord,
        // not from the instrument's block as in storeFrames().
        connect(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated, this, [&] {
            if (expected.size() >= 2)
                return;
            writer.storeRecord();
            const QByteArray record = DataBuilders::storedRecord(*GglobalDataTable::instance()->table(), writer.config());
            expected << record.left(record.size() - int(TailSize));
        });
        QTRY_COMPARE_WITH_TIMEOUT(expected.size(), 2, SessionFixture::WaitMs);
        // The handler refers to the local list, so it has to be disconnected before the case
        // returns.
        disconnect(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated, this, nullptr);
        writer.stopStore();
        const StoredFile file = readStore(path);
        QCOMPARE(file.count(), quint64(2));
        QDataStream stream(file.data);
        GLocalPowerAnalyzer local;
        for (int i = 0; i < 2; ++i) {
            const QByteArray record = file.record(i);
            QVERIFY(record.left(record.size() - int(TailSize)) == expected.at(i));
            QVERIFY(local.loadData(&stream, file.config));
        }
        disconnectSession();
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(StoreRecordsTest)
#include "tst_storerecords.moc"
