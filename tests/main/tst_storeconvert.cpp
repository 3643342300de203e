// A finished store file becomes CSV: a run against the simulated instrument
// read back cell by cell, the separator, the settings header, splitting, the
// two record layouts, failures that keep the file convertible, and the LVRT
// statistics against a double-precision reference.
#include "ConvertJobConCurrent.h"
#include "CsvReader.h"
#include "DataBuilders.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataSystem.h"
#include "GcfgStoreItemSetting.h"
#include "GcfgStoreSetting.h"
#include "GglobalDataTable.h"
#include "InstrumentCommandLog.h"
#include "StoreJobConCurrent.h"
#include "SpeedTargets.h"
#include "StoreRunFixture.h"
#include "WireLayout.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace StoreBytes;
using Store = GcfgStoreSetting;
using Items = GcfgStoreItemSetting;
using Layout = GLocalPowerAnalyzer::RecordLayout;

namespace {

// recordsOf stamps record i with this time plus i seconds, so the second record of a file is at
// DataTime + 1000, which is the date the separator case looks for in its second row.
constexpr qint64 DataTime = 1700000000000;
// Passed to the simulated instrument's configuration table as orders 1 to 50. The run then expects
// a U-E3(50) column and no U-E3(51).
constexpr int StoredOrders = 50;

// The readings the instrument sends in every frame of the run, and the
// cells the CSV holds for them in each notation, written out by hand.
constexpr float SentUrms1 = 231.25f;
// This and the three values below are sums of powers of two (12.625 is 101/8), so a float holds
// them exactly and the expected cells need no rounding tolerance.
constexpr float SentIrms1 = 4.5f;
constexpr float SentHarmonicU3Of3 = 12.625f;
constexpr float SentGroupP = 3456.5f;
struct SentCells
{
    QString urms1, irms1, harmonicU3Of3, groupP;
};
// Fixed notation, five decimals.
const SentCells StandardCells{"231.25000", "4.50000", "12.62500", "3456.50000"};
// Exponent notation with five decimals and a two-digit exponent: 3456.5 becomes 3.45650E+03.
const SentCells ScienceCells{"2.31250E+02", "4.50000E+00", "1.26250E+01", "3.45650E+03"};

// Runs over the frame image as the fixture's frozenFrame hook. Element and group indices count
// from 0 here while the CSV titles count from 1: elementHarmonic(2, 3) is order 3 of the third
// element, the U-E3(3) column.
void freezeSentReadings(FrameImage &image)
{
    image.setFloat(WireLayout::elementBasic(0) + WireLayout::Basic::Urms, SentUrms1);
    image.setFloat(WireLayout::elementBasic(0) + WireLayout::Basic::Irms, SentIrms1);
    image.setFloat(WireLayout::elementHarmonic(2, 3) + WireLayout::Harmonic::U, SentHarmonicU3Of3);
    // P goes into each power record of the group, so the expected cell does not depend on which of
    // them a reader picks.
    for (int record = 0; record < WireLayout::Basic::PowerRecordCount; ++record)
        image.setFloat(WireLayout::groupPower(0, record) + WireLayout::Power::P, SentGroupP);
}

QList<QStringList> readCsv(const QString &path, QChar separator = QLatin1Char(','))
{
    return CsvReader("UTF-8", separator).parse(fileBytes(path));
}

// The rows after the title row (the header block is off in these cases).
QList<QStringList> dataRows(const QList<QStringList> &rows)
{
    // With no rows at all this gives an empty list, not an error.
    return rows.mid(1);
}

// A store pair written the way the store writes it: "config_<name>" and the records.
struct StorePair
{
    QString path;
    // m_onePacketSize in here has to match the size of the records passed to write(), which does
    // not compare them. The replay case uses that to make a pair whose configuration claims 4
    // bytes too many.
    ELEMENT_CONFIG_TYPE config;

    // Both files are locals, so they are flushed and closed when this returns and a converter
    // started afterwards sees them whole.
    void write(const QList<QByteArray> &records) const
    {
        QFile configFile(StoreJobConCurrent::configFileName(path));
        QVERIFY(configFile.open(QIODevice::WriteOnly));
        // The configuration file is the raw memory image of the struct, so its bytes follow the
        // struct's layout in this build.
        configFile.write(reinterpret_cast<const char *>(&config), sizeof config);
        QFile data(path);
        QVERIFY(data.open(QIODevice::WriteOnly));
        for (const QByteArray &record : records)
            data.write(record);
    }
};

// Builds a configuration in which bit e of the mask selects element e + 1: 0b101 stores three
// basic items each for elements 1 and 3. The elements left out are reset to empty blocks, whatever
// storeConfig put there.
ELEMENT_CONFIG_TYPE basicConfig(quint32 elementMask, Layout layout)
{
    ELEMENT_CONFIG_TYPE config = DataBuilders::storeConfig(elementMask, 0, 0, {1, 0, 0});
    for (int e = 0; e < 8; ++e) {
        if (elementMask & (1u << e))
            config.elements[e].basicMask = 0x7; // Urms, Irms, Umn
        else
            config.elements[e] = STORE_BLOCK_COUNTS_TYPE();
    }
    config.firstLayoutExtraWord = layout == Layout::First ? 1 : 0;
    // The size is computed from the finished configuration, so it comes last. A caller that
    // changes the counts or masks afterwards, as the splitting and LVRT cases do with the waves,
    // has to compute it again.
    config.m_onePacketSize = GLocalPowerAnalyzer::recordSize(config, layout);
    return config;
}

// Makes records that differ by their index: fillFrame(i) varies the frame, and the time moves on
// one second a record. The result depends on the same configuration and layout that the StorePair
// is written with.
QList<QByteArray> recordsOf(const ELEMENT_CONFIG_TYPE &config, int count, Layout layout)
{
    QList<QByteArray> records;
    for (int i = 0; i < count; ++i) {
        DataBuilders::MeasurementBlockBuilder frame;
        frame.fillFrame(i);
        // Set after fillFrame so that the fill cannot overwrite it.
        frame.block().dataTimeMs = DataTime + i * 1000;
        records << DataBuilders::storedRecord(frame.block(), config, QStringList(),
                                              layout == Layout::First ? DataBuilders::RecordLayout::First
                                                                      : DataBuilders::RecordLayout::Current);
    }
    return records;
}

} // namespace

class StoreConvertTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_environment;
    std::unique_ptr<StoreHost> m_host;
    std::unique_ptr<GcfgDataSystem> m_system;
    SessionFixture m_fixture;
    // Replaced before each case. Dropping the old object deletes its folder, so cases can reuse
    // file names without meeting each other's output.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Not owned: the store is a process-wide instance, so its state and item selection outlive a
    // case and init() has to set them again.
    Store *m_store = nullptr;

    QString pathOf(const QString &name) const { return m_dir->filePath(name); }

    // Stands in for the arrival of new data. With the time gap of 0 set in init(), each emission
    // during a run is expected to give one stored record.
    void update() { emit GglobalDataTable::instance()->storeDataUpdated(); }

    // The leading :: is needed because this member hides the free function of the same name inside
    // the class.
    void withholdFrames(bool withhold) { ::withholdFrames(m_fixture, withhold); }

    // A run of `records` updates on the computer, converted by the module's converter.
    QString storeAndConvert(int records)
    {
        // A timeout at any of the waits below returns an empty path, which the caller must check
        // before it uses the result.
        m_store->setState(Store::Start);
        for (int i = 0; i < records; ++i)
            update();
        // Storing goes on in the background, so the run is stopped only after all records are
        // counted as written. Stopping earlier could leave the CSV short of rows.
        if (!QTest::qWaitFor([&] { return m_store->writer()->writtenRecords() == quint64(records); }, 10000))
            return QString();
        const QString path = m_store->storeFilePath();
        // The spy has to exist before Reset, because Reset is what starts the conversion and a
        // finish signal sent before the spy is connected would be lost.
        QSignalSpy finished(m_store->converter(), &ConvertJobConCurrent::finishConvert);
        m_store->setState(Store::Reset);
        // The signal and the state change are waited for together: the finish signal alone does
        // not show that the store has returned to Reset.
        if (!QTest::qWaitFor([&] { return finished.count() == 1 && m_store->state() == Store::Reset; }, 20000))
            return QString();
        // The configuration goes before the converter's last signals reach this thread.
        if (!waitForConversions())
            return QString();
        return path;
    }

private slots:
    // Order matters: the test environment and the host come first, then the system settings
    // object, then the connected instrument, and the store is fetched last.
    void initTestCase()
    {
        startStoreTestProcess(m_environment, m_host);
        m_system.reset(new GcfgDataSystem);
        SessionSetup setup;
        setup.elements = {0, 1, 2};
        setup.fittedElements = setup.elements;
        setup.groups = {0};
        setup.sendEveryBlock = true;
        // Overwrites the chosen readings in the frames, so that each stored record of the run
        // holds the same known values.
        setup.frozenFrame = freezeSentReadings;
        setup.configTable = [](DataBuilders::ConfigTableBuilder &table) { table.harmonicOrders(1, StoredOrders); };
        // The && keeps the connection from being tried when the simulated instrument did not
        // start.
        QVERIFY(m_fixture.start(setup) && m_fixture.connectAndWaitForFirstFrame());
        m_store = Store::instance();
    }

    // Takes things down from the user to the used: the store stops before the instrument goes, and
    // the settings object is destroyed while the host is still current.
    void cleanupTestCase()
    {
        m_store->setState(Store::Reset);
        m_fixture.stop();
        m_system.reset();
        ConfigModelHost::setCurrent(nullptr);
    }

    // Settings, store and analyzer are shared by the whole process, so each case starts by putting
    // every value that another case changes, or that decides file names and columns, back to a
    // known one.
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        m_host->position = ConfigModelHost::SaveToPc;
        m_host->messages.clear();
        QSettings *config = m_host->configuration();
        config->clear();
        config->setValue(SettingsKeys::SysSaveFilePath, m_dir->path());
        // With automatic naming off, the run's file name comes from the fixed name set on the next
        // line.
        config->setValue(SettingsKeys::SysAutoNameSwitch, false);
        config->setValue(SettingsKeys::SysSaveFileName, "Run");
        Settings *settings = Settings::instance();
        settings->setValue(SettingsKeys::GuiFileStoreTimeGap, 0);
        settings->setValue(SettingsKeys::SysHoldState, false);
        settings->setValue(SettingsKeys::SysStoreStoreMode, 2);
        settings->setValue(SettingsKeys::GuiFileStoreMode, Store::Manual);
        // No header block, so row 0 of a CSV is the title row. The cases about the header and
        // about splitting turn it on themselves.
        settings->setValue(SettingsKeys::SysStoreSaveConfigParam, false);
        settings->setValue(QLatin1String(ConvertJobConCurrent::CsvFileFormatKey), "Comma");
        GPowerAnalyzer::instance()->setDataTime(DataTime);
        // An empty source takes away the one that the failure case puts in, which reports no free
        // space.
        Store::setDiskFreeSpaceSource({});
        ConvertJobConCurrent::setSplitSize(ConvertJobConCurrent::DefaultSplitSize);
        // closedConnectionKeepsTheFileConvertible leaves this false.
        m_store->setWindowsReady(true);
        // A reference, so the assignment of a fresh Items() below clears the store's own selection
        // and not a copy.
        Items &items = m_store->itemSetting();
        items = Items();
        // The selecting calls act on the current page, so page is set before each group of them.
        // As the run's titles show, page 0 is element 1, page 1 the waves of element 2, page 2 the
        // U harmonics of element 3 and page 9 the wiring group SigmaA.
        items.page = 0;
        items.selectAll(Items::BasicMasks);
        items.page = 1;
        items.selectItem(1000);
        items.selectItem(1001);
        items.page = 2;
        items.selectItem(36);
        items.page = 9;
        items.selectAll(Items::BasicMasks);
    }

    // Also runs after a case that failed halfway. The store is stopped and running conversions are
    // waited for before the free-space source and split size are put back and before init()
    // deletes the folder they write to.
    void cleanup()
    {
        withholdFrames(false);
        m_store->setState(Store::Reset);
        QVERIFY(waitForConversions());
        Store::setDiskFreeSpaceSource({});
        ConvertJobConCurrent::setSplitSize(ConvertJobConCurrent::DefaultSplitSize);
    }

    void runBecomesCsvWithTheSentValues_data()
    {
        QTest::addColumn<int>("notation");
        QTest::newRow("Standard") << 0;
        QTest::newRow("Science") << 1;
    }

    void runBecomesCsvWithTheSentValues()
    {
        QFETCH(int, notation);
        m_system->setStoreDataFormat(QVariant(), notation);
        // Keeps incoming frames from causing updates of their own, so the three updates emitted by
        // storeAndConvert are the only ones and the row count is exact.
        withholdFrames(true);
        QSignalSpy progress(m_store, &Store::sig_updateStorageProgress);
        const QString path = storeAndConvert(3);
        QVERIFY(!path.isEmpty());
        // The converter's progress reached the store's dialog.
        QList<int> percents;
        for (const QList<QVariant> &emission : progress)
            percents << emission.at(0).toInt();
        // Progress is sent before each record as index * 100 / count in whole numbers: 0/3, 100/3
        // and 200/3 give 0, 33 and 66. No 100 is sent at the end.
        QCOMPARE(percents, QList<int>({0, 33, 66}));
        const QList<QStringList> rows = readCsv(ConvertJobConCurrent::csvFileName(path));
        // The title row and three records.
        QCOMPARE(rows.size(), 4);
        const QStringList title = rows.at(0);
        QCOMPARE(title.mid(0, 4), QStringList({"Store No.", "Date", "Time", "Urms-E1[V]"}));
        QVERIFY(title.contains("E2:UMax-1") && title.contains("E2:IMin-1080"));
        QCOMPARE(title.indexOf("E2:IMax-1") - title.indexOf("E2:UMax-1"), 2 * 1080);
        QVERIFY(title.contains("U-E3(1)") && title.contains(QString("U-E3(%1)").arg(StoredOrders)));
        QVERIFY(!title.contains(QString("U-E3(%1)").arg(StoredOrders + 1)));
        QVERIFY(title.contains("Urms-SigmaA[V]"));

        const SentCells &cells = notation == 0 ? StandardCells : ScienceCells;
        // Starts behind the title, which makes r the expected store number as well.
        for (int r = 1; r < rows.size(); ++r) {
            const QStringList &row = rows.at(r);
            // Checked first because the cells below are found by their position in the title row;
            // a row of another width would shift them.
            QCOMPARE(row.size(), title.size());
            QCOMPARE(row.at(0), QString::number(r));
            QCOMPARE(row.at(title.indexOf("Urms-E1[V]")), cells.urms1);
            QCOMPARE(row.at(title.indexOf("Irms-E1[A]")), cells.irms1);
            QCOMPARE(row.at(title.indexOf("U-E3(3)")), cells.harmonicU3Of3);
            QCOMPARE(row.at(title.indexOf("P-SigmaA[W]")), cells.groupP);
            // Items 16 to 25 of a wiring group never have a value.
            const int groupStart = title.indexOf("Urms-SigmaA[V]");
            // groupStart is the column of item 1, so an offset of 15 is item 16.
            QCOMPARE(row.at(groupStart + 15), QStringLiteral("NAN"));
        }
        // The configuration stays beside the converted file.
        QVERIFY(QFileInfo::exists(StoreJobConCurrent::configFileName(path)));
        QCOMPARE(m_store->state(), Store::Reset);
        QVERIFY(m_host->messages.isEmpty());
    }

    void separatorFollowsTheSetting_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("titleStart");
        QTest::addColumn<QByteArray>("separator");
        QTest::newRow("Comma") << "Comma" << QByteArray("Store No.,Date,Time,Urms-E1[V],") << QByteArray(",");
        QTest::newRow("Period") << "Period" << QByteArray("Store No.;Date;Time;Urms-E1[V];") << QByteArray(";");
        // A format that is neither Comma nor Period gives no separator at all, so the cells run
        // together.
        QTest::newRow("other") << "Tab" << QByteArray("Store No.DateTimeUrms-E1[V]Irms-E1[A]") << QByteArray();
    }

    void separatorFollowsTheSetting()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, titleStart);
        QFETCH(QByteArray, separator);
        Settings::instance()->setValue(QLatin1String(ConvertJobConCurrent::CsvFileFormatKey), format);
        const StorePair pair{pathOf("Sep.ssf"), basicConfig(0b1, Layout::Current)};
        pair.write(recordsOf(pair.config, 2, Layout::Current));
        // Called directly, this converter works on the test's own thread: the CSV is complete when
        // startConvert returns and nothing has to be waited for.
        ConvertJobConCurrent converter;
        converter.startConvert(pair.path);
        // Compared as raw bytes, since splitting into cells would need the very separator under
        // test.
        const QByteArray csv = fileBytes(pathOf("Sep.csv"));
        QVERIFY2(csv.startsWith(titleStart), csv.left(80).constData());
        const QByteArray date = QDateTime::fromMSecsSinceEpoch(DataTime + 1000).toString("yyyy/MM/dd").toLatin1();
        // Looks for the start of the second data row. With commas that is 2,2023/11/14, in a UTC
        // time zone; without a separator the number and the date join to 22023/11/14.
        QVERIFY2(csv.contains("\r\n2" + separator + date + separator), csv.constData());
    }

    void headerBlockDescribesTheRun()
    {
        Settings::instance()->setValue(SettingsKeys::SysStoreSaveConfigParam, true);
        ELEMENT_CONFIG_TYPE config = basicConfig(0b101, Layout::Current);
        // Element 1: 600 V auto, range-valid current 0 with input type bit 0, external sensor ratio 10.
        config.ranges[0] = {600000.0f, 5000.0f, 1};
        // The second index is 0 for voltage and 1 for current. This flag adds the (Auto) to the
        // voltage range of element 1.
        config.autoRange[0][0] = 1;
        config.extSensor[0][1] = 1;
        config.sensorRatio[0][1] = 10.0f;
        config.currentInputType[0] = 1;
        // Element 3: 1.5 V, 500 mA; ratio 0 with an external sensor.
        config.ranges[2] = {1500.0f, 500.0f, 1};
        config.sqFormula = 2;
        config.phaseAngleSpan = 360;
        const StorePair pair{pathOf("Head.ssf"), config};
        pair.write(recordsOf(config, 1, Layout::Current));
        ConvertJobConCurrent converter;
        converter.startConvert(pair.path);
        const QList<QStringList> rows = readCsv(pathOf("Head.csv"));
        // Indexes the rows by their first cell. Only the first row with a given label is kept, so
        // a label that appears again further down cannot replace the earlier line.
        QMap<QString, QStringList> lines;
        for (const QStringList &row : rows)
            if (!row.isEmpty() && !lines.contains(row.at(0)))
                lines.insert(row.at(0), row.mid(1));
        // Lines with one value per element end in a separator, which the reader returns as a last
        // empty cell. Lines with a single value, such as the S,Q formula, have none.
        QCOMPARE(lines.value("Element"), QStringList({"Element1", "Element3", ""}));
        // Ranges are stored in thousandths and shown in the fitting unit: 600000 is 600V, 1500 is
        // 1.5V, and a current of 500 stays 500mA.
        QCOMPARE(lines.value("Voltage Range"), QStringList({"600V(Auto)", "1.5V", ""}));
        QCOMPARE(lines.value("Current Range").at(1), QStringLiteral("500mA"));
        QCOMPARE(lines.value("Sensor Ratio"), QStringList({"100.00000", "OFF", ""}));
        // The stored number counts from 0, the shown type from 1: 2 is Type3.
        QCOMPARE(lines.value("S,Q Formula"), QStringList({"Type3"}));
        QCOMPARE(lines.value("Degrees"), QStringList({"360 degree"}));
        QVERIFY(lines.contains("<Settings>") && lines.contains("<Harmonics Settings>"));
        QCOMPARE(lines.value("Order"), QStringList({"1 To 500", "1 To 500", ""}));
        QVERIFY(lines.contains("Store No."));

        // Range-valid 0: the input's full scale.
        config.ranges[0].rangeValid = 0;
        // The stored ranges of both elements are now ignored. Voltage reads 1000V without (Auto),
        // although element 1 still has its auto flag. Current reads 50V for element 1, with input
        // type 1 and an external sensor, and 5A for element 3, with input type 0.
        config.ranges[2].rangeValid = 0;
        config.extSensor[0][1] = 1;
        config.currentInputType[2] = 0;
        // A ratio of 0 is shown as the fixed text 99999.9999.
        config.sensorRatio[0][1] = 0.0f;
        const StorePair invalid{pathOf("Full.ssf"), config};
        invalid.write(recordsOf(config, 1, Layout::Current));
        converter.startConvert(invalid.path);
        for (const QStringList &row : readCsv(pathOf("Full.csv"))) {
            // value(0) gives an empty string for a row without cells, where at(0) would assert.
            if (row.value(0) == "Voltage Range")
                QCOMPARE(row.mid(1), QStringList({"1000V", "1000V", ""}));
            if (row.value(0) == "Current Range")
                QCOMPARE(row.mid(1), QStringList({"50V", "5A", ""}));
            if (row.value(0) == "Sensor Ratio")
                QCOMPARE(row.mid(1), QStringList({"99999.9999", "OFF", ""}));
        }
    }

    void largeFileIsSplitIntoNumberedParts()
    {
        // Far below the default, so that twelve records are enough to fill several parts.
        ConvertJobConCurrent::setSplitSize(64 * 1024);
        Settings::instance()->setValue(SettingsKeys::SysStoreSaveConfigParam, true);
        ELEMENT_CONFIG_TYPE config = basicConfig(0b1, Layout::Current);
        // Two waves of 1080 points, at a Max and a Min cell each, make 4320 cells a row. At eight
        // characters a cell, as in "4.50000,", that is about 35 KB, so the 64 KB limit is passed
        // every few rows.
        config.elements[0].waveCount = 1080;
        config.elements[0].waveMask = 0x3;
        // basicConfig computed the size without the waves, so it is computed again here.
        config.m_onePacketSize = GLocalPowerAnalyzer::recordSize(config, Layout::Current);
        const StorePair pair{pathOf("Big.ssf"), config};
        pair.write(recordsOf(config, 12, Layout::Current));
        // A file that was there before is not touched: the parts take other numbers.
        QFile before(pathOf("Big_001.csv"));
        QVERIFY(before.open(QIODevice::WriteOnly));
        before.write("kept\r\n");
        before.close();

        ConvertJobConCurrent converter;
        QSignalSpy finished(&converter, &ConvertJobConCurrent::finishConvert);
        converter.startConvert(pair.path);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(fileBytes(pathOf("Big_001.csv")), QByteArray("kept\r\n"));
        QVERIFY(!QFileInfo::exists(pathOf("Big.csv")));
        // The numbers are padded with zeros, so sorting by name is also sorting by number.
        const QStringList parts = QDir(m_dir->path()).entryList({"Big_*.csv"}, QDir::Files, QDir::Name);
        // The count includes the file that was there before, so at least three parts were written.
        QVERIFY2(parts.size() >= 4, qPrintable(parts.join(' ')));
        QCOMPARE(parts.at(1), QStringLiteral("Big_002.csv"));
        // Runs on across the parts: a row lost, repeated or renumbered at a split breaks the
        // sequence.
        int nextRow = 1;
        for (const QString &part : parts.mid(1)) {
            const QList<QStringList> rows = readCsv(pathOf(part));
            QCOMPARE(rows.value(0).value(0), QStringLiteral("Model"));
            // The header's length is not assumed: the title row is searched for, and it has to lie
            // below row 0 because each part opens with its own header block.
            int title = -1;
            for (int r = 0; r < rows.size() && title < 0; ++r)
                if (rows.at(r).value(0) == "Store No.")
                    title = r;
            QVERIFY(title > 0);
            for (const QStringList &row : rows.mid(title + 1))
                QCOMPARE(row.value(0).toInt(), nextRow++);
        }
        // One past the last of the twelve records.
        QCOMPARE(nextRow, 13);
    }

    void bothLayoutsGiveTheSameRowsInTheReplay()
    {
        m_system->setStoreDataFormat(QVariant(), 0);
        InstrumentCommandLog log(m_fixture.instrument.get());
        // Cleared after the format was set above, so a command sent by that call does not count
        // against the replay.
        QVERIFY(log.clear());
        const StorePair current{pathOf("Now.ssf"), basicConfig(0b11, Layout::Current)};
        current.write(recordsOf(current.config, 3, Layout::Current));
        const StorePair first{pathOf("Old.ssf"), basicConfig(0b11, Layout::First)};
        // The two layouts have to differ in record size for this case to mean anything, since a
        // size that fits neither is refused further down.
        QVERIFY(current.config.m_onePacketSize != first.config.m_onePacketSize);
        first.write(recordsOf(first.config, 3, Layout::First));

        ConvertJobConCurrent converter;
        QSignalSpy finished(&converter, &ConvertJobConCurrent::finishConvert);
        // The count is an upper limit: 10 for a file of three records simply ends with the file.
        // An empty third argument puts the CSV beside the store file under its own name.
        QVERIFY(converter.startConvert1(current.path, 10, QString()));
        QVERIFY(converter.startConvert1(first.path, 10, pathOf("old-named.csv")));
        const QList<QStringList> now = readCsv(pathOf("Now.csv"));
        QCOMPARE(now.size(), 4);
        QCOMPARE(now, readCsv(pathOf("old-named.csv")));
        // The replay writes in exponent notation and leaves the user's format alone.
        QVERIFY(now.at(1).at(3).contains('E'));
        // Still the Standard notation set at the start, although the cells above were written with
        // exponents.
        QCOMPARE(m_system->storeDataFormat(), 0);
        // startConvert1 reports through its return value and does not send finishConvert.
        QCOMPARE(finished.count(), 0);
        QVERIFY(QFileInfo::exists(StoreJobConCurrent::configFileName(current.path)));
        // Marks the end of the commands to look at; beforeMark() then gives those logged since the
        // clear.
        QVERIFY(log.mark());
        QVERIFY(!log.beforeMark().contains("DataFormat"));

        // A count below the file's records ends there.
        QVERIFY(converter.startConvert1(current.path, 2, pathOf("two.csv")));
        // The title row and two of the three records.
        QCOMPARE(readCsv(pathOf("two.csv")).size(), 3);

        // A record size that fits no layout: nothing is written.
        ELEMENT_CONFIG_TYPE odd = current.config;
        odd.m_onePacketSize += 4;
        const StorePair unknown{pathOf("Odd.ssf"), odd};
        // The records have the size of current.config. Only the configuration beside them is
        // wrong, so the refusal comes from the claimed size.
        unknown.write(recordsOf(current.config, 2, Layout::Current));
        QSignalSpy errors(&converter, &ConvertJobConCurrent::convertError);
        QVERIFY(!converter.startConvert1(unknown.path, 10, QString()));
        QCOMPARE(errors.count(), 1);
        QCOMPARE(converter.errorCode(), int(ConvertJobConCurrent::ConfigFailed));
        QVERIFY(!QFileInfo::exists(pathOf("Odd.csv")));
    }

    void badRecordCostsOnlyItsRow()
    {
        const StorePair pair{pathOf("Holes.ssf"), basicConfig(0b1, Layout::Current)};
        QList<QByteArray> records = recordsOf(pair.config, 5, Layout::Current);
        // Overwritten in place, so the record keeps its length and those behind it stay at their
        // offsets.
        records[2].fill('\0');
        pair.write(records);
        ConvertJobConCurrent converter;
        QSignalSpy finished(&converter, &ConvertJobConCurrent::finishConvert);
        converter.startConvert(pair.path);
        QCOMPARE(finished.count(), 1);
        QStringList numbers;
        for (const QStringList &row : dataRows(readCsv(pathOf("Holes.csv"))))
            numbers << row.value(0);
        // The store number is the record's position in the file, not a count of rows written: the
        // zeroed third record leaves a gap and the next row is still 4.
        QCOMPARE(numbers, QStringList({"1", "2", "4", "5"}));
    }

    void emptyFileGivesTitleAndFinishes()
    {
        const StorePair pair{pathOf("Empty.ssf"), basicConfig(0b1, Layout::Current)};
        // Writes the configuration and a data file of zero bytes. The title row comes from the
        // configuration alone.
        pair.write({});
        ConvertJobConCurrent converter;
        QSignalSpy finished(&converter, &ConvertJobConCurrent::finishConvert);
        converter.startConvert(pair.path);
        QCOMPARE(finished.count(), 1);
        const QList<QStringList> rows = readCsv(pathOf("Empty.csv"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).value(0), QStringLiteral("Store No."));
    }

    void closedConnectionKeepsTheFileConvertible()
    {
        const StorePair pair{pathOf("Cut.ssf"), basicConfig(0b1, Layout::Current)};
        pair.write(recordsOf(pair.config, 4, Layout::Current));
        // Stays false for the rest of the case, so the replay below also shows that startConvert1
        // can convert while the windows are not ready.
        m_store->setWindowsReady(false);
        ConvertJobConCurrent converter;
        QSignalSpy finished(&converter, &ConvertJobConCurrent::finishConvert);
        converter.startConvert(pair.path);
        QCOMPARE(finished.count(), 1);
        // The later conversion needs this file to read the records, so it must survive the
        // interrupted one.
        QVERIFY(QFileInfo::exists(StoreJobConCurrent::configFileName(pair.path)));
        QVERIFY(converter.startConvert1(pair.path, 100, QString()));
        QCOMPARE(dataRows(readCsv(pathOf("Cut.csv"))).size(), 4);
    }

    void failuresEndTheRunWithAMessage_data()
    {
        QTest::addColumn<bool>("noRoom");
        QTest::addColumn<QString>("message");
        // The message column joins title and prompt with a bar, the way the handler in the test
        // records them.
        QTest::newRow("CSV cannot be opened") << false
            << "Store Failed|Please check the validity of the path and reserve a certain space to try again.";
        QTest::newRow("no room") << true << "Store Failed|Space is insufficient, please reserve a certain space to try again.";
    }

    void failuresEndTheRunWithAMessage()
    {
        QFETCH(bool, noRoom);
        QFETCH(QString, message);
        withholdFrames(true);
        QStringList messages;
        // The handler writes to the local list, so the connection is kept and cut at the end of
        // the case. The test object it is tied to lives on, and a later message would otherwise
        // reach a list that is gone.
        const QMetaObject::Connection shown = connect(m_store, &Store::sig_storageErrOrPrompt, this,
            [&messages](const QString &title, const QString &prompt) { messages << title + '|' + prompt; });
        m_store->setState(Store::Start);
        update();
        update();
        // Both records are written before the obstacle is set up, so it is the conversion that
        // fails and not the storing.
        QTRY_COMPARE(m_store->writer()->writtenRecords(), quint64(2));
        const QString path = m_store->storeFilePath();
        if (noRoom)
            Store::setDiskFreeSpaceSource([](const QString &) { return quint64(0); });
        else // a folder in the CSV file's place: it cannot be opened
            QVERIFY(QDir().mkpath(ConvertJobConCurrent::csvFileName(path)));
        // Starts the conversion, which now meets the full disk or the folder.
        m_store->setState(Store::Reset);
        // Searched for in the list because other prompts may be shown as well.
        QTRY_VERIFY_WITH_TIMEOUT(messages.contains(message), 20000);
        QCOMPARE(m_store->state(), Store::Reset);
        // After either failure the pair is still complete and can be converted again.
        QVERIFY(QFileInfo::exists(StoreJobConCurrent::configFileName(path)));
        disconnect(shown);
    }

    // moc needs only the declarations inside the class, so these three have their bodies further
    // down, behind the helpers they use.
    void lvrtStatisticsMatchADoubleReference();
    void lvrtEdgeCases();
    void lvrtCaptureFillsTheRecordThroughTheModule();
};

namespace {

using Record = LVRT_STATS_DATA_STRUCT;

// The record comes from calloc, so it has to go back through free; the default delete would not
// match.
struct RecordDeleter
{
    void operator()(Record *r) const { std::free(r); }
};
using RecordPtr = std::unique_ptr<Record, RecordDeleter>;

// The record is allocated on the heap because a single statistics row reaches entry 299999, about
// 1.2 MB of floats. It comes back zeroed, and null if the allocation fails.
RecordPtr newRecord()
{
    return RecordPtr(static_cast<Record *>(std::calloc(1, sizeof(Record))));
}

// Three phases of sines, 216 samples a cycle; current lags its voltage by
// `shift` degrees. Phase 1's voltage crosses zero upwards at sample 100.
void fillSines(Record *record, int samples, double shiftDegrees)
{
    constexpr int FirstCrossing = 100;
    // Voltage peaks are 100, 200 and 300 and each current peaks at 2, so mixed-up phases show in
    // the results. Each phase trails the one before by 120 degrees. Wave rows 0 to 2 are voltages,
    // 3 to 5 the currents.
    for (int p = 0; p < 3; ++p) {
        float *u = LvrtStatsRows::waveRow(record, p);
        float *i = LvrtStatsRows::waveRow(record, 3 + p);
        for (int k = 0; k < samples; ++k) {
            const double angle = 2 * M_PI * (k - FirstCrossing) / 216.0 - p * 2 * M_PI / 3;
            u[k] = float(100.0 * (p + 1) * std::sin(angle));
            i[k] = float(2.0 * std::sin(angle - shiftDegrees * M_PI / 180.0));
        }
        record->sampleCount[p] = samples;
    }
}

} // namespace

void StoreConvertTest::lvrtStatisticsMatchADoubleReference()
{
    RecordPtr record = newRecord();
    QVERIFY(record);
    const int samples = 216 * 40;
    fillSines(record.get(), samples, 30.0);
    // Keys count elements from 0, so arg(1) is element 2. Its factor of 2.5 is expected in P, Q
    // and S but not in Urms or Irms, as the factors below show.
    Settings::instance()->setValue(QString(SettingsKeys::ElementPowerScalingSwitchFormat).arg(1), true);
    Settings::instance()->setValue(QString(SettingsKeys::ElementPowerSfFormat).arg(1), 2.5);
    const StorePair pair{pathOf("L.ssf"), basicConfig(0b111, Layout::Current)};
    // Only the configuration is needed; the samples are already in the record.
    pair.write({});
    ConvertJobConCurrent converter;
    QVERIFY(converter.loadConfig(StoreJobConCurrent::configFileName(pair.path)));
    // Flag 1 gives windows of 432 samples, two cycles of 216, moved on by a tenth of a cycle.
    GPowerAnalyzer::instance()->setLvrtFrequencyFlag(1);
    converter.computeLvrtStatistics(record.get());
    // Turned off again here because init() does not reset this setting.
    Settings::instance()->setValue(QString(SettingsKeys::ElementPowerScalingSwitchFormat).arg(1), false);

    const int window = 432;
    const double factors[] = {1.0, 2.5, 1.0};
    for (int n : {10, 11, 57, 300}) {
        // The step of 21.6 samples is rounded down from the whole product, so errors do not add
        // up: entry 10 starts at 0, entry 11 at 21, entry 57 at 1015 and entry 300 at 6264.
        const int start = (n - 10) * 216 / 10;
        double sumP = 0;
        for (int p = 0; p < 3; ++p) {
            const float *u = LvrtStatsRows::waveRow(record.get(), p) + start;
            const float *i = LvrtStatsRows::waveRow(record.get(), 3 + p) + start;
            double uu = 0, ii = 0, ui = 0;
            for (int k = 0; k < window; ++k) {
                uu += double(u[k]) * u[k];
                ii += double(i[k]) * i[k];
                ui += double(u[k]) * i[k];
            }
            const double urms = std::sqrt(uu / window), irms = std::sqrt(ii / window);
            const double power = ui / window * factors[p], apparent = urms * irms * factors[p];
            // The absolute value catches a difference that rounding pushed just below 0. The
            // positive root is right because the current lags here; lvrtEdgeCases covers the sign.
            const double reactive = std::sqrt(std::fabs(apparent * apparent - power * power));
            // Allows one part in a thousand, but at least 0.001, so values near 0 are not held to
            // an impossible limit.
            auto near = [](float got, double want) { return std::fabs(got - want) <= 1e-3 * std::max(1.0, std::fabs(want)); };
            QVERIFY2(near(LvrtStatsRows::msRow(record.get(), p)[n], urms), qPrintable(QString("Urms %1 %2").arg(p).arg(n)));
            // Statistics rows come in threes, one per phase: Urms from 0, Irms from 3, P from 6, Q
            // from 9 and S from 12.
            QVERIFY(near(LvrtStatsRows::msRow(record.get(), 3 + p)[n], irms));
            QVERIFY(near(LvrtStatsRows::msRow(record.get(), 6 + p)[n], power));
            QVERIFY(near(LvrtStatsRows::msRow(record.get(), 9 + p)[n], reactive));
            QVERIFY(near(LvrtStatsRows::msRow(record.get(), 12 + p)[n], apparent));
            sumP += power;
        }
        // Row 23 is the sum of the scaled phase powers: 86.6 + 2.5 * 173.2 + 259.8, about 779.4.
        QVERIFY(std::fabs(LvrtStatsRows::msRow(record.get(), 23)[n] - sumP) <= 1e-3 * std::fabs(sumP));
    }
    // The first ten windows and those past the capture are marked.
    for (int row = 0; row < 15; ++row) {
        QVERIFY(std::isnan(LvrtStatsRows::msRow(record.get(), row)[9]));
        QVERIFY(std::isnan(LvrtStatsRows::msRow(record.get(), row)[299999]));
    }
    QVERIFY(!std::isnan(LvrtStatsRows::msRow(record.get(), 0)[10]));
    // (40 − 2) cycles of starts a tenth of a cycle apart.
    const int lastWindow = 10 + (samples - window + 21) * 10 / 216 - 1;
    // With 8640 samples lastWindow is 10 + 82290 / 216 - 1 = 389. Entry 388 starts at 8164 and
    // fits. Entry 391 would start at 8229 and end at 8661, past the capture. The entries between
    // are left out so that rounding at the edge does not decide the test.
    QVERIFY(!std::isnan(LvrtStatsRows::msRow(record.get(), 0)[lastWindow - 1]));
    QVERIFY(std::isnan(LvrtStatsRows::msRow(record.get(), 0)[lastWindow + 2]));
}

void StoreConvertTest::lvrtEdgeCases()
{
    const StorePair pair{pathOf("E.ssf"), basicConfig(0b111, Layout::Current)};
    pair.write({});
    ConvertJobConCurrent converter;
    QVERIFY(converter.loadConfig(StoreJobConCurrent::configFileName(pair.path)));

    // Current leading its voltage: Q below 0.
    RecordPtr leading = newRecord();
    // A negative shift puts the current 20 degrees ahead. Entry 12 starts at sample 43, well
    // inside the ten cycles, so it holds a real value whose sign can be checked.
    fillSines(leading.get(), 216 * 10, -20.0);
    GPowerAnalyzer::instance()->setLvrtFrequencyFlag(1);
    converter.computeLvrtStatistics(leading.get());
    QVERIFY(LvrtStatsRows::msRow(leading.get(), 9)[12] < 0.0f);
    RecordPtr lagging = newRecord();
    fillSines(lagging.get(), 216 * 10, 20.0);
    converter.computeLvrtStatistics(lagging.get());
    QVERIFY(LvrtStatsRows::msRow(lagging.get(), 9)[12] > 0.0f);

    // Shorter than a window: every per-phase entry is marked.
    RecordPtr shortCapture = newRecord();
    // 400 samples against a window of 432. Rows 0 and 14 are the first and last of the per-phase
    // rows.
    fillSines(shortCapture.get(), 400, 0.0);
    converter.computeLvrtStatistics(shortCapture.get());
    QVERIFY(std::isnan(LvrtStatsRows::msRow(shortCapture.get(), 0)[10]));
    QVERIFY(std::isnan(LvrtStatsRows::msRow(shortCapture.get(), 14)[0]));

    // Frequency word 0: a 360-sample window moved by 18 samples, the last
    // array entry reached by a full capture.
    RecordPtr full = newRecord();
    fillSines(full.get(), Record::WaveRowLength, 0.0);
    GPowerAnalyzer::instance()->setLvrtFrequencyFlag(0);
    // Started after the waves are filled in, so only the computation is timed. It counts this
    // thread's processor time, which time spent waiting for other processes does not lengthen.
    const ProcessorClock timer(ProcessorClock::ThisThread);
    converter.computeLvrtStatistics(full.get());
    qInfo("full LVRT buffer computed in %lld ms of processor time", timer.elapsedMs());
    // The time is logged on each run but is a condition only where speed targets are switched on.
    if (CheckSpeedTargets)
        QVERIFY(timer.elapsedMs() < 2000);
    const float *urms = LvrtStatsRows::msRow(full.get(), 0);
    QVERIFY(!std::isnan(urms[Record::MsRowLength - 1]));
    // Window 11 starts 18 samples after window 10: check by its own sum.
    const float *u = LvrtStatsRows::waveRow(full.get(), 0) + 18;
    // Summed in double from the raw samples, independent of how the converter carries its sums
    // from one window to the next.
    double uu = 0;
    for (int k = 0; k < 360; ++k)
        uu += double(u[k]) * u[k];
    QVERIFY(std::fabs(urms[11] - std::sqrt(uu / 360)) < 1e-3 * urms[11]);
}

QTEST_MAIN(StoreConvertTest)
#include "tst_storeconvert.moc"

// A capture of three elements' waves through the module's converter: the
// samples land in the module's LVRT record, the model learns the record
// count and wave length, the statistics follow and the LVRT window hears it.
void StoreConvertTest::lvrtCaptureFillsTheRecordThroughTheModule()
{
    // Twelve records of 1080 samples give 12960 samples a phase, far more than entry 100 needs
    // with either window length.
    constexpr int Records = 12;
    constexpr quint32 Samples = 1080;
    constexpr int StatisticsTrailer = 256 + 272;
    GcfgDataLVRT lvrt;
    // This mode sends the capture into the LVRT record in place of a CSV, which is why no
    // Capture.csv may exist afterwards.
    lvrt.lvrtModeOn = true;
    ELEMENT_CONFIG_TYPE config = basicConfig(0b111, Layout::Current);
    for (int e = 0; e < 3; ++e) {
        config.elements[e].waveCount = Samples;
        config.elements[e].waveMask = 0x3;
    }
    // The first records carry the instrument's statistics behind them.
    config.m_onePacketSize = GLocalPowerAnalyzer::recordSize(config, Layout::Current) + StatisticsTrailer;
    QList<QByteArray> records;
    for (int r = 0; r < Records; ++r)
        records << DataBuilders::lvrtCaptureRecord(config, r, Samples, StatisticsTrailer);
    const StorePair pair{pathOf("Capture.ssf"), config};
    pair.write(records);

    QSignalSpy finished(&lvrt, &GcfgDataLVRT::sigLvrtCalcFinished);
    // Goes through the store's signal to the module's own converter, so the result arrives later
    // and is waited for. The spy above is connected first so the finish cannot be missed.
    emit m_store->sig_startConvert(pair.path);
    QVERIFY(finished.wait(20000));
    lvrt.lvrtModeOn = false;
    QCOMPARE(lvrt.packetCnt, qint64(Records));
    QCOMPARE(lvrt.wavePointCnt, int(Samples));
    QVERIFY(!QFileInfo::exists(pathOf("Capture.csv")));
    LVRT_STATS_DATA_STRUCT *record = m_store->getLvrtStatsData();
    QCOMPARE(record->sampleCount[0], int(Records * Samples));
    // A sine of 100 peak: Urms 100 / sqrt 2 in every full window; I in phase, Q near 0.
    const float urms = LvrtStatsRows::msRow(record, 0)[100];
    QVERIFY2(std::fabs(urms - 70.7107f) < 0.2f, qPrintable(QString::number(urms)));
    QVERIFY(std::isnan(LvrtStatsRows::msRow(record, 0)[9]));
    // In phase, P is Urms * Irms. The current is a fiftieth of the voltage, so P is Urms² / 50,
    // about 100.
    QVERIFY(std::fabs(LvrtStatsRows::msRow(record, 6)[100] - urms * urms / 50) < 1.0f);
    QCOMPARE(m_store->state(), Store::Reset);
}
