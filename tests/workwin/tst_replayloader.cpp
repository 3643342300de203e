// The replay's loader on real files: configurations checked, records indexed
// with resynchronisation, every frame of the three record layouts read back
// as stored, raw records read and thinned, and a reset or a new file during
// a load.
#include "GPowerAnalyzer.h"
#include "GsysElementMotor.h"
#include "LoadFile.h"
#include "CsvReader.h"
#include "ReplayFiles.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace ReplayFiles;
using DataBuilders::RecordLayout;
using DataBuilders::StoreCounts;

namespace {

// Elements 1 and 3, groups 1 and 2, the motor: every part of a record.
ELEMENT_CONFIG_TYPE fullConfig()
{
    // The masks are zero-based bits: 0x5 sets bits 0 and 2 for elements 1 and 3, 0x3 sets bits 0
    // and 1 for groups 1 and 2. The counts that follow fix the lengths compared in
    // framesReadBackAsStored(), so a change here must be matched there.
    ELEMENT_CONFIG_TYPE config = DataBuilders::storeConfig(0x5, 0x3, 1, StoreCounts{1, 12, 3}, StoreCounts{1, 0, 4}, 2, 6);
    config.elements[0].waveMask = 0x3;
    return config;
}

// One element's basic values only: small records.
ELEMENT_CONFIG_TYPE smallConfig()
{
    return DataBuilders::storeConfig(0x1, 0, 0, StoreCounts{1, 0, 0});
}

// Copies a memory area into a byte array so that QCOMPARE checks it bit for bit. Comparing the
// floats themselves would be tolerant of small differences and would fail on equal NaN patterns.
// The caller must pass a size that lies within the area.
QByteArray areaBytes(const void *area, std::size_t size)
{
    return QByteArray(static_cast<const char *>(area), int(size));
}

using Prepare = std::function<QString(const QString &folder)>;

} // namespace

// QFETCH and addColumn need both types known to the meta-type system. The macro specialises a
// template of the global namespace, so it has to stand outside the anonymous namespace above.
Q_DECLARE_METATYPE(Prepare)
Q_DECLARE_METATYPE(RecordLayout)

class ReplayLoaderTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Counts up with each caseFolder() call, data rows included, so the folders are named "1", "2"
    // and so on; a test that needs two separate folders calls it twice.
    int m_case = 0;

    // A fresh folder per case, so configuration files never mix.
    QString caseFolder()
    {
        const QString folder = m_dir.filePath(QString::number(++m_case));
        QDir().mkpath(folder);
        return folder;
    }

private slots:
    void initTestCase()
    {
        // A failure here makes QTest skip the test functions, which could not write their files
        // anyway.
        QVERIFY(m_dir.isValid());
        // The live analyzer answers the readers' questions on the GUI thread's object.
        GPowerAnalyzer::instance();
    }

    // Each row carries a function that builds its files, because the folder exists only once
    // loadResults() runs. The expected state is -2 when the configuration or its record layout is
    // refused, 0 when the data file cannot be opened, NoRecords when nothing valid is found and 1
    // for a load that succeeds.
    void loadResults_data()
    {
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<int>("state");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<QVector<int>>("records");

        const QByteArray config = DataBuilders::bytesOf(smallConfig());
        // Length in bytes of one intact record of smallConfig(). The rows below use it to hit an
        // exact record boundary, to cut a record in half and to name a size that is slightly off.
        const int size = DataBuilders::storedRecord(DataBuilders::MeasurementBlockBuilder().block(), smallConfig()).size();

        QTest::newRow("configuration missing") << Prepare([](const QString &folder) {
            const QString path = folder + "/a.ssf";
            writeFile(path, QByteArray(100, 'x'));
            return path;
        }) << -2 << qint64(0) << QVector<int>();
        // A complete store is written first and its configuration then replaced by a cut copy, so
        // the length of the configuration is the only thing wrong.
        QTest::newRow("configuration 4,599 bytes") << Prepare([config](const QString &folder) {
            const QString path = folder + "/a.ssf";
            writeStore(path, smallConfig(), 2);
            writeFile(configPathOf(path), config.left(4599));
            return path;
        }) << -2 << qint64(0) << QVector<int>();
        QTest::newRow("wrong signature") << Prepare([](const QString &folder) {
            const QString path = folder + "/a.ssf";
            ELEMENT_CONFIG_TYPE bad = smallConfig();
            bad.magic = 0x5A5A5A5B;
            writeStore(path, bad, 2);
            return path;
        }) << -2 << qint64(0) << QVector<int>();
        // A zero size is not refused like the other bad configurations: the load goes on and ends
        // with NoRecords. The configuration is overwritten after writeStore(), so the data file
        // still holds real records.
        QTest::newRow("record size 0") << Prepare([](const QString &folder) {
            const QString path = folder + "/a.ssf";
            writeStore(path, smallConfig(), 2);
            ELEMENT_CONFIG_TYPE zero = smallConfig();
            zero.m_onePacketSize = 0;
            writeFile(configPathOf(path), DataBuilders::bytesOf(zero));
            return path;
        }) << int(loadFile::NoRecords) << qint64(0) << QVector<int>();
        QTest::newRow("two basic records per element") << Prepare([](const QString &folder) {
            const QString path = folder + "/a.ssf";
            writeStore(path, DataBuilders::storeConfig(0x1, 0, 0, StoreCounts{2, 0, 0}), 2);
            return path;
        }) << -2 << qint64(0) << QVector<int>();
        // Both files are written by hand here. The 5,000 bytes are five times the record size of
        // 1000, so the refusal comes from the sample count and not from a zero size or a short
        // file.
        QTest::newRow("1,501 wave samples") << Prepare([](const QString &folder) {
            const QString path = folder + "/a.ssf";
            ELEMENT_CONFIG_TYPE wide = smallConfig();
            wide.elements[0].waveCount = 1501;
            wide.m_onePacketSize = 1000;
            writeFile(configPathOf(path), DataBuilders::bytesOf(wide));
            writeFile(path, QByteArray(5000, '\0'));
            return path;
        }) << -2 << qint64(0) << QVector<int>();
        QTest::newRow("sync word of 2 bytes") << Prepare([](const QString &folder) {
            const QString path = folder + "/a.ssf";
            ELEMENT_CONFIG_TYPE narrow = smallConfig();
            narrow.markerLength = 2;
            writeStore(path, narrow, 2);
            return path;
        }) << -2 << qint64(0) << QVector<int>();
        // The loader tells the layouts apart by the record size, so a size two bytes off fits none
        // of them and is refused with -2, although the rest of the configuration is good.
        QTest::newRow("record size of no layout") << Prepare([size](const QString &folder) {
            const QString path = folder + "/a.ssf";
            ELEMENT_CONFIG_TYPE odd = smallConfig();
            odd.m_onePacketSize = quint64(size + 2);
            writeStore(path, odd, 2);
            return path;
        }) << -2 << qint64(0) << QVector<int>();

        // The list holds scan positions, not record numbers. Whole records advance the position by
        // one; after the damage the scan moves on 4 bytes at a time and counts each step. With a
        // record of 100 bytes, the damaged record is position 3 and the next one is reached 25
        // steps later at 28, which is 4 - 1 + 100 / 4; record 10 is then 34.
        QVector<int> resynchronised = {1, 2};
        for (int record = 4; record <= 10; ++record)
            resynchronised << record - 1 + size / 4;
        QTest::newRow("record 3 of 10 damaged") << Prepare([size](const QString &folder) {
            const QString path = folder + "/a.ssf";
            writeStore(path, smallConfig(), 10);
            QFile file(path);
            // ReadWrite keeps the existing content; WriteOnly alone would truncate the file and
            // leave nothing but the damage.
            file.open(QIODevice::ReadWrite);
            // Offsets count from zero, so the third record begins after two whole ones.
            file.seek(2 * size);
            // The explicit length is needed: taken as a C string, the literal would end at its
            // first zero and nothing would be written.
            file.write("\0\0\0\0", 4);
            // The expected frame count stays 10, since the damaged record still takes up its space
            // in the file, while the list names only the nine valid ones.
            return path;
        }) << 1 << qint64(10) << resynchronised;
        QTest::newRow("trailing partial record") << Prepare([size](const QString &folder) {
            const QString path = folder + "/a.ssf";
            const QList<QByteArray> records = writeStore(path, smallConfig(), 4);
            // Three whole records and half of the fourth: the remainder counts neither as a frame
            // nor as a record.
            writeFile(path, records.at(0) + records.at(1) + records.at(2) + records.at(3).left(size / 2));
            return path;
        }) << 1 << qint64(3) << QVector<int>{1, 2, 3};
        QTest::newRow("data file missing") << Prepare([](const QString &folder) {
            const QString path = folder + "/a.ssf";
            writeStore(path, smallConfig(), 2);
            QFile::remove(path);
            return path;
        }) << 0 << qint64(0) << QVector<int>();
        // The path exists but cannot be opened as a file, which has to give the same state as a
        // missing file.
        QTest::newRow("folder in place of the data file") << Prepare([](const QString &folder) {
            const QString path = folder + "/a.ssf";
            writeStore(path, smallConfig(), 2);
            QFile::remove(path);
            QDir().mkpath(path);
            return path;
        }) << 0 << qint64(0) << QVector<int>();
        // Unlike a missing file this one opens, so the result is NoRecords and not 0.
        QTest::newRow("empty data file") << Prepare([](const QString &folder) {
            const QString path = folder + "/a.ssf";
            writeStore(path, smallConfig(), 2);
            writeFile(path, QByteArray());
            return path;
        }) << int(loadFile::NoRecords) << qint64(0) << QVector<int>();
    }

    // Runs one row: builds its files in a fresh folder, loads them and compares the state, then
    // the record list and the frames at its edges.
    void loadResults()
    {
        QFETCH(Prepare, prepare);
        QFETCH(int, state);
        QFETCH(qint64, frames);
        QFETCH(QVector<int>, records);
        loadFile loader;
        const QString path = prepare(caseFolder());
        QCOMPARE(loadAndWait(loader, path, false), state);
        // A refused configuration leaves nothing further to compare; the rows with state 0 or
        // NoRecords go on and must show an empty list.
        if (state == -2)
            return;
        QCOMPARE(loader.frameCount(), frames);
        QCOMPARE(loader.recordList(), records);
        // Frame numbers count valid records only.
        QCOMPARE(loader.readFrame(records.size()), !records.isEmpty());
        // In the damaged file nine records are valid, so frame 9 can be read and frame 10 cannot,
        // although frameCount() says 10. With an empty list this asks for frame 1, which must fail
        // as well.
        QVERIFY(!loader.readFrame(records.size() + 1));
    }

    // Every frame of the three layouts reads back the bytes that were stored.
    void framesReadBackAsStored_data()
    {
        QTest::addColumn<RecordLayout>("layout");
        // The builder and the reader each have their own layout enumeration, so the reader's value
        // is carried and compared as an int.
        QTest::addColumn<int>("readerLayout");
        QTest::addColumn<bool>("extraWord");
        QTest::newRow("current") << RecordLayout::Current << int(GLocalPowerAnalyzer::RecordLayout::Current) << false;
        QTest::newRow("first") << RecordLayout::First << int(GLocalPowerAnalyzer::RecordLayout::First) << true;
        QTest::newRow("first without group word")
            << RecordLayout::FirstWithoutGroupWord << int(GLocalPowerAnalyzer::RecordLayout::FirstWithoutGroupWord)
            << false;
    }

    void framesReadBackAsStored()
    {
        QFETCH(RecordLayout, layout);
        QFETCH(int, readerLayout);
        QFETCH(bool, extraWord);
        ELEMENT_CONFIG_TYPE config = fullConfig();
        // The configuration itself tells the loader about the extra word; only the "first" row
        // sets it.
        config.firstLayoutExtraWord = extraWord ? 1 : 0;
        const QString path = caseFolder() + "/frames.ssf";
        constexpr int Frames = 3;
        writeStore(path, config, Frames, layout);

        loadFile loader;
        QCOMPARE(loadAndWait(loader, path, false), 1);
        QCOMPARE(int(loader.recordLayout()), readerLayout);
        QCOMPARE(loader.recordList(), (QVector<int>{1, 2, 3}));

        // One builder is refilled for each frame. The comparison relies on fillFrame() producing
        // for a frame number the same values that writeStore() stored for it.
        DataBuilders::MeasurementBlockBuilder expected;
        // Going backwards makes each read seek to an earlier place, so a reader that merely runs
        // on through the file, or keeps old frame data, would be caught.
        for (int frame = Frames; frame >= 1; --frame) {
            fillFrame(expected, frame);
            QVERIFY(loader.readFrame(frame));
            // Keys are zero-based: 0 and 2 are elements 1 and 3 of the mask 0x5.
            QCOMPARE(loader.elementFrames().keys(), (QList<int>{0, 2}));
            for (int e : {0, 2}) {
                const ELEMENT_DATA_TYPE &read = *loader.elementFrames().value(e);
                const ELEMENT_DATA_TYPE &stored = expected.element(e);
                QCOMPARE(areaBytes(&read.basic, sizeof read.basic), areaBytes(&stored.basic, sizeof stored.basic));
                QCOMPARE(areaBytes(&read.harmonicSummary, sizeof read.harmonicSummary),
                         areaBytes(&stored.harmonicSummary, sizeof stored.harmonicSummary));
                // The configured harmonic count is 3, and order 0 is stored in front of it, so
                // four records are compared. The groups below have a count of 4 and therefore five
                // records.
                QCOMPARE(areaBytes(read.harmonics.records, 4 * sizeof(HARMONIC_RECORD_TYPE)),
                         areaBytes(stored.harmonics.records, 4 * sizeof(HARMONIC_RECORD_TYPE)));
                QCOMPARE(areaBytes(read.voltageSamples, 12 * sizeof(SAMPLE_TYPE)),
                         areaBytes(stored.voltageSamples, 12 * sizeof(SAMPLE_TYPE)));
                QCOMPARE(areaBytes(read.currentSamples, 12 * sizeof(SAMPLE_TYPE)),
                         areaBytes(stored.currentSamples, 12 * sizeof(SAMPLE_TYPE)));
            }
            // The reader puts the groups behind the elements, from key 8 on, while the builder
            // numbers them from 0; hence the 8 + g below.
            QCOMPARE(loader.groupFrames().keys(), (QList<int>{8, 9}));
            for (int g : {0, 1}) {
                const WIRING_GROUP_DATA_TYPE &read = *loader.groupFrames().value(8 + g);
                const WIRING_GROUP_DATA_TYPE &stored = expected.group(g);
                QCOMPARE(areaBytes(&read.basic, sizeof read.basic), areaBytes(&stored.basic, sizeof stored.basic));
                QCOMPARE(areaBytes(&read.delta, sizeof read.delta), areaBytes(&stored.delta, sizeof stored.delta));
                QCOMPARE(areaBytes(&read.sequence, sizeof read.sequence),
                         areaBytes(&stored.sequence, sizeof stored.sequence));
                QCOMPARE(areaBytes(read.harmonics.records, 5 * sizeof(HARMONIC_RECORD_TYPE)),
                         areaBytes(stored.harmonics.records, 5 * sizeof(HARMONIC_RECORD_TYPE)));
            }
            QVERIFY(loader.motorFrame());
            // Two motor records and, below, six samples are the last two arguments of
            // storeConfig() in fullConfig().
            QCOMPARE(areaBytes(loader.motorFrame()->motors, 2 * sizeof(MOTOR_RECORD_TYPE)),
                     areaBytes(expected.motor().motors, 2 * sizeof(MOTOR_RECORD_TYPE)));
            QCOMPARE(areaBytes(loader.motorFrame()->firstSamples, 6 * sizeof(SAMPLE_TYPE)),
                     areaBytes(expected.motor().firstSamples, 6 * sizeof(SAMPLE_TYPE)));
            QCOMPARE(loader.itemTexts().values(), itemTextsOf(frame));
            QCOMPARE(loader.frameTimeMs(), expected.block().dataTimeMs);
        }
    }

    // The rows fix the order of choice: a positive interval wins, otherwise the update rate in
    // milliseconds is converted, and with neither the interval is 50,000 us. An interval of -5
    // counts as not set.
    void updateInterval_data()
    {
        QTest::addColumn<qint32>("intervalUs");
        QTest::addColumn<quint32>("updateRateMs");
        QTest::addColumn<qint64>("expected");
        // The suffix and the cast matter, because QTest requires the exact type of the column. The
        // rate of 500 ms must have no effect here.
        QTest::newRow("interval set") << 20000 << 500u << qint64(20000);
        // 100 ms times 1000 gives 100,000 us.
        QTest::newRow("only the update rate") << 0 << 100u << qint64(100000);
        QTest::newRow("neither") << 0 << 0u << qint64(50000);
        QTest::newRow("negative interval") << -5 << 0u << qint64(50000);
    }

    void updateInterval()
    {
        QFETCH(qint32, intervalUs);
        QFETCH(quint32, updateRateMs);
        QFETCH(qint64, expected);
        ELEMENT_CONFIG_TYPE config = smallConfig();
        config.updateIntervalUs = intervalUs;
        config.updateRate = updateRateMs;
        const QString path = caseFolder() + "/rate.ssf";
        writeStore(path, config, 1);
        QByteArray bytes;
        {
            // The inner block closes the file before the loader opens it.
            QFile file(configPathOf(path));
            QVERIFY(file.open(QIODevice::ReadOnly));
            bytes = file.readAll();
        }
        // Pins the place of the field within the stored configuration: four bytes at offset 4584,
        // in the machine's byte order. A member added or resized in front of it would make older
        // files unreadable and fails here.
        QCOMPARE(bytes.mid(4584, 4), QByteArray(reinterpret_cast<const char *>(&intervalUs), 4));
        loadFile loader;
        // The configuration is read directly, without a load thread or a scan of the data.
        QVERIFY(loader.loadConfigData(configPathOf(path), false));
        QCOMPARE(loader.updateIntervalUs(), expected);
    }

    // Thinning keeps every step-th pair: 6,000 pairs at step 3 and 50,000 at step 25 both come
    // down to 2,000 points, while 1,999 pairs stay as they are.
    void rawRecords_data()
    {
        QTest::addColumn<int>("pairs");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("step");
        QTest::newRow("1,999 pairs: all kept") << 1999 << 1999 << 1;
        QTest::newRow("6,000 pairs: every third") << 6000 << 2000 << 3;
        QTest::newRow("50,000 pairs") << 50000 << 2000 << 25;
    }

    void rawRecords()
    {
        QFETCH(int, pairs);
        QFETCH(int, points);
        QFETCH(int, step);
        const QString folder = caseFolder();
        writeFile(folder + "/brevik.cfg", RawDataBuilders::rawConfig(0x1, 2));
        // The two records carry the numbers 11 and 3 in their heads. The frame key is the head's
        // number plus one, so the first record appears under 12, and after the load only that one
        // has been read.
        writeFile(folder + "/12.raw", RawDataBuilders::rawRecord(11, pairs) + RawDataBuilders::rawRecord(3, 5));
        loadFile loader;
        QCOMPARE(loadAndWait(loader, folder + "/12.raw", true), 1);
        QCOMPARE(loader.frameCount(), qint64(2));
        const ReplayWaveList waves = loader.rawWaveList();
        QCOMPARE(waves.size(), 1);
        QCOMPARE(waves.first().keys(), QList<int>{12});
        const ReplayCurves curves = waves.first().value(12);
        QCOMPARE(curves.value(0).size(), points);
        QCOMPARE(curves.value(1).size(), points);
        // The first two points show the step, the last one that it holds to the end: for 50,000
        // pairs point 1,999 must be sample 1,999 * 25 = 49,975. The second curve is the first with
        // its sign turned, so swapped curves are noticed.
        for (int k : {0, 1, points - 1}) {
            QCOMPARE(curves.value(0).at(k).key, 0.0);
            QCOMPARE(curves.value(0).at(k).value, double(k * step));
            QCOMPARE(curves.value(1).at(k).value, -double(k * step));
        }
    }

    void rawRecordsThatCannotBeRead_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QByteArray>("data");
        // One pair more than the largest record that rawRecords() reads successfully.
        QTest::newRow("50,001 pairs") << RawDataBuilders::rawConfig(0x1, 1) << RawDataBuilders::rawRecord(0, 50001);
        // The head promises 100 pairs, but the data ends after 16 bytes of head and 50 pairs of 8
        // bytes, 416 bytes in all.
        QTest::newRow("shorter than its head says")
            << RawDataBuilders::rawConfig(0x1, 1) << RawDataBuilders::rawRecord(0, 100).left(16 + 8 * 50);
        QTest::newRow("negative record count") << RawDataBuilders::rawConfig(0x1, -3) << RawDataBuilders::rawRecord(0, 10);
        // Bytes 4 to 7 of the head hold the pair count; all bits set make it -1 whatever the byte
        // order.
        QTest::newRow("negative pair count") << RawDataBuilders::rawConfig(0x1, 1)
                                             << RawDataBuilders::rawRecord(0, 10).replace(4, 4, "\xff\xff\xff\xff", 4);
    }

    void rawRecordsThatCannotBeRead()
    {
        QFETCH(QByteArray, config);
        QFETCH(QByteArray, data);
        const QString folder = caseFolder();
        writeFile(folder + "/brevik.cfg", config);
        writeFile(folder + "/1.raw", data);
        loadFile loader;
        QCOMPARE(loadAndWait(loader, folder + "/1.raw", true), int(loadFile::NoRecords));
        QVERIFY(loader.rawWaveList().isEmpty());
    }

    // Raw records differ in length, so the place of one follows only from the heads before it. The
    // loader remembers the end offsets it has found, and the count of heads read shows that none
    // is read twice.
    void rawRecordsAreReachedByTheirHeads()
    {
        const QString folder = caseFolder();
        writeFile(folder + "/brevik.cfg", RawDataBuilders::rawConfig(0x1, 10));
        QByteArray data;
        // Lengths of 100 to 109 pairs make each record recognisable by its size and rule out
        // reaching it by multiplication.
        for (int i = 0; i < 10; ++i)
            data += RawDataBuilders::rawRecord(i, 100 + i);
        writeFile(folder + "/3.raw", data);
        loadFile loader;
        QCOMPARE(loadAndWait(loader, folder + "/3.raw", true), 1);
        QCOMPARE(loader.rawHeadsRead(), qint64(1));

        // The next frame seeks straight behind the one read before.
        QVERIFY(loader.readRawRecord(2));
        QCOMPARE(loader.rawHeadsRead(), qint64(2));
        // Frame 2 is the record numbered 1, which was given 100 + 1 pairs.
        QCOMPARE(loader.rawWaveList().first().value(2).value(0).size(), 101);

        // A jump far ahead reads the heads up to it, not beyond.
        loader.clearFrameCache();
        QVERIFY(loader.readRawRecord(8));
        // Clearing the cache drops the frames but keeps the offsets: two heads were known, and the
        // jump reads those of records 3 to 8, six more.
        QCOMPARE(loader.rawHeadsRead(), qint64(8));
        QCOMPARE(loader.rawWaveList().first().keys(), QList<int>{8});
        // The offsets are keyed from zero, so 7 belongs to record 8 and nothing behind it has been
        // looked at.
        QCOMPARE(loader.rawEndOffsets().lastKey(), 7);
        QVERIFY(!loader.readRawRecord(11));
    }

    // Three frames become the converter's CSV file: one row per frame with
    // its values, progress up to 1.0 and one end signal.
    void convertsTheLoadedFileToCsv()
    {
        const QString folder = caseFolder();
        const QString path = folder + "/conv.ssf";
        ELEMENT_CONFIG_TYPE config = smallConfig();
        config.elements[0].basicMask = 0x3; // Urms, Irms
        DataBuilders::MeasurementBlockBuilder block;
        QByteArray data;
        for (int frame = 1; frame <= 3; ++frame) {
            // The builder's block is reused, so the readings are cleared before the one value
            // under test is set.
            std::memset(&block.element(0).basic, 0, sizeof(BASIC_RECORD_TYPE));
            // 101.5, 102.5 and 103.5 are exact in a float, so the text in the CSV file can be
            // compared without rounding trouble.
            block.element(0).basic.urms = 100.5f + frame;
            block.block().dataTimeMs = 1700000000000 + frame * 1000;
            data += DataBuilders::storedRecord(block.block(), config, itemTextsOf(frame));
        }
        // The three records are equally long, so a third of the data is the record size. The
        // configuration can only be written once this is known.
        config.m_onePacketSize = quint64(data.size() / 3);
        writeFile(configPathOf(path), DataBuilders::bytesOf(config));
        writeFile(path, data);

        loadFile loader;
        QCOMPARE(loadAndWait(loader, path, false), 1);
        // The spies record directly in the emitting thread, so their counts are complete as soon
        // as wait() returns, without an event loop.
        QSignalSpy progress(&loader, &loadFile::sigSaveProgress);
        QSignalSpy ends(&loader, &loadFile::sigConvertEnd);
        const QString csv = folder + "/conv.csv";
        // The job has to be set before start(), since the same thread object serves loading and
        // converting.
        QVERIFY(loader.setConvertJob(path, 3, csv));
        loader.start();
        QVERIFY(loader.wait(30000));
        QCOMPARE(ends.size(), 1);
        QCOMPARE(ends.first().first().toBool(), true);
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().first().toDouble(), 1.0);

        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QStringList> rows = CsvReader().parse(file.readAll());
        int title = 0;
        // value(0) gives an empty text for an empty row, so blank lines ahead of the title are
        // passed over.
        while (title < rows.size() && rows.at(title).value(0) != QLatin1String("Store No."))
            ++title;
        // The title row and three frames follow the rows before it: with the title at index 5
        // there must be 9 rows. If no title is found, title equals the number of rows and this
        // fails too.
        QCOMPARE(rows.size(), title + 4);
        const int urms = rows.at(title).indexOf(QStringLiteral("Urms-E1[V]"));
        // indexOf() gives -1 for a missing column, and column 0 is the store number.
        QVERIFY(urms > 0);
        for (int frame = 1; frame <= 3; ++frame) {
            QCOMPARE(rows.at(title + frame).value(0), QString::number(frame));
            QCOMPARE(rows.at(title + frame).value(urms).toDouble(), 100.5 + frame);
        }
    }

    // Every conversion that starts ends with one signal; one that cannot start logs why.
    void conversionsEndWithOneSignal()
    {
        const QString folder = caseFolder();
        const QString path = folder + "/c.ssf";
        writeStore(path, smallConfig(), 3);
        loadFile loader;
        QCOMPARE(loadAndWait(loader, path, false), 1);
        QSignalSpy ends(&loader, &loadFile::sigConvertEnd);

        // The job is accepted although the target folder does not exist; the failure shows only in
        // the run, as an end signal with false.
        QVERIFY(loader.setConvertJob(path, 5, folder + "/missing/c.csv"));
        loader.start();
        QVERIFY(loader.wait(30000));
        QCOMPARE(ends.size(), 1);
        // takeFirst() empties the spy again, so the next count covers only the next conversion.
        QCOMPARE(ends.takeFirst().first().toBool(), false);

        QVERIFY(loader.setConvertJob(path, 1, folder + "/one.csv"));
        loader.start();
        QVERIFY(loader.wait(30000));
        QCOMPARE(ends.size(), 1);
        QCOMPARE(ends.takeFirst().first().toBool(), true);

        // Must come before the call it belongs to. It also demands the message: QTest fails the
        // test if the expected text is never logged.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^save error :")));
        QVERIFY(!loader.setConvertJob(path, 0, folder + "/none.csv"));
        // After the reset no file is loaded, so even a valid frame count is refused.
        loader.resetFile();
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^save error :")));
        QVERIFY(!loader.setConvertJob(path, 2, folder + "/none.csv"));
        // Starting without an accepted job must simply end the thread: no signal and no file.
        loader.start();
        QVERIFY(loader.wait(10000));
        QCOMPARE(ends.size(), 0);
        QVERIFY(!QFile::exists(folder + "/none.csv"));
    }

    // A reset or another file during the scan of a long file: the scan stops,
    // the second file is the one loaded and nothing is reported for the first.
    void resetAndNewFileDuringAScan()
    {
        const QString folder = caseFolder();
        const QString longPath = folder + "/long.ssf";
        // A configuration with no parts gives the smallest records. writeStore() also leaves the
        // matching configuration, which stays valid when the data is rewritten below.
        const QList<QByteArray> one = writeStore(longPath, DataBuilders::storeConfig(0, 0, 0, StoreCounts{0, 0, 0}), 1);
        {
            QFile file(longPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray block = one.first().repeated(1000);
            // 200 blocks of 1,000 records make 200,000, enough for the scan to be still under way
            // when it is interrupted.
            for (int i = 0; i < 200; ++i)
                QCOMPARE(file.write(block), qint64(block.size()));
        }
        const QString shortPath = caseFolder() + "/short.ssf";
        writeStore(shortPath, fullConfig(), 2);

        loadFile loader;
        QSignalSpy states(&loader, &loadFile::sigFileReadState);
        loader.startLoad(longPath, false);
        loader.resetFile();
        // resetFile() returns only after the thread has ended, so the list can be read here
        // without a race.
        QVERIFY(loader.isFinished());
        QVERIFY(loader.recordList().isEmpty());

        loader.startLoad(longPath, false);
        loader.startLoad(shortPath, false);
        QVERIFY(loader.wait(30000));
        // Three loads were started, but only the last may report a state.
        QCOMPARE(states.size(), 1);
        QCOMPARE(states.first().first().toInt(), 1);
        QCOMPARE(loader.dataPath(), shortPath);
        QCOMPARE(loader.recordList(), (QVector<int>{1, 2}));
        // The load has already read the first frame. The long file has no elements, so these keys
        // can only come from the short one.
        QCOMPARE(loader.elementFrames().keys(), (QList<int>{0, 2}));
        // No late result of the first file arrives.
        QCoreApplication::processEvents();
        QCOMPARE(states.size(), 1);
    }
};

QTEST_MAIN(ReplayLoaderTest)
#include "tst_replayloader.moc"
