// The LVRT CSV export on its worker thread, writing real files into a
// temporary folder from the store's LVRT record filled by the tests' builder:
// header and rows per item and mask, row times, the length of the capture,
// numbered parts that overwrite nothing, the failures and their prompts, and
// the store progress dialog following the export to its end.
#include "ConfigModelHost.h"
#include "CsvReader.h"
#include "GcfgDataLVRT.h"
#include "GcfgStoreSetting.h"
#include "LvrtFileExport.h"
#include "LvrtRecords.h"
#include "MainConfigurationHost.h"
#include "SaveLoadProgress.h"
#include "SettingsKeys.h"
#include "StorageProgress.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

using Record = LVRT_STATS_DATA_STRUCT;
using Rows = QList<QStringList>;

// One packet carries this many samples over 50 ms, so with 1080 samples a row at full rate comes
// 50000 / 1080 = 46.296 us after the one before. The expected row times below rest on this.
constexpr int Points = Record::WaveSamplesPerPacket;
// Upper bound for each wait on an export's end; a wait returns as soon as the signal arrives.
constexpr int WaitMs = 60000;
// 2024-01-02 03:04:05.006 UTC.
const qint64 StartTime = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 6), Qt::UTC).toMSecsSinceEpoch();
// Wave values start at 100 and millisecond values at 200, so an exported number tells both the
// kind of data and the record row: 103 is wave row 3, 203 is millisecond row 3.
constexpr float WaveBase = 100.0f;
constexpr float MsBase = 200.0f;

// Decodes with the codec the export writes, because the Σ in the sum headers takes two bytes in
// GB2312 and would not compare equal if read in another codec.
Rows readCsv(const QString &path)
{
    return CsvReader(QByteArrayLiteral("GB2312")).read(path);
}

// Sorted by name, so that a test can compare the result with a literal list. Folders are left out.
QStringList listing(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// A file that cannot be opened gives the same empty array as an empty file, so callers compare
// with contents that are not empty.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when every byte was accepted. The file is closed as the function returns, so its bytes
// are on disk before the export under test looks at the folder.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Prompts of the store module's signal, as the main window receives them.
struct PromptLog
{
    QStringList prompts;
    // Title and prompt become one string, "title|prompt", so that one list comparison checks the
    // texts, their number and their order.
    void add(const QString &title, const QString &prompt) { prompts << title + QLatin1Char('|') + prompt; }
};

} // namespace

// The tests reach the export in two ways. workerExport() makes a job of its own that takes
// m_settings, which lets a test choose item, mask and range freely. exportThroughModel() goes
// through GcfgDataLVRT and the configuration, and so also exercises the prompts of the store's
// signal and the progress dialog. Both read the one LVRT record of the store, which init() clears
// before each test.
class LvrtExportTest : public QObject
{
    Q_OBJECT

private:
    // The members build on one another in this order: the host needs the environment, the model
    // needs the host, and the dialog follows the model's export. They are released the other way
    // round.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MainConfigurationHost> m_host;
    std::unique_ptr<GcfgDataLVRT> m_lvrt;
    std::unique_ptr<SaveLoadProgress> m_progress;
    PromptLog m_prompts;
    LvrtExportSettings m_settings;

    // The record belongs to the store; the tests fill it through this pointer and do not free it.
    Record *record() const { return GcfgStoreSetting::instance()->getLvrtStatsData(); }
    QSettings *config() const { return m_host->config.get(); }

    // Every wave row r at 100 + r and millisecond row k at 200 + k, so that a
    // value names the row it came from.
    void fillNamedRows(int packets, int points = Points)
    {
        // Packets and start time come first, since the rows filled after them depend on the length
        // of the capture.
        LvrtRecordFiller filler(record());
        filler.packets(packets).startTime(StartTime);
        // At least a full packet of samples is filled for each packet, even when the test exports
        // 2 or 0 points of it. The result is cut to the row's length, because fill_n would
        // otherwise write past the end of the row.
        const int wave = qMin(packets * qMax(points, Points), Record::WaveRowLength);
        for (int row = 0; row < Record::WaveRowCount; ++row)
            std::fill_n(LvrtStatsRows::waveRow(record(), row), wave, WaveBase + row);
        for (int row = 0; row < Record::MsRowCount; ++row)
            filler.constantMs(row, MsBase + row);
    }

    // An export made by a worker that takes m_settings as the settings.
    std::unique_ptr<LvrtFileExport> workerExport(std::function<quint64(const QString &)> freeSpace = nullptr)
    {
        LvrtFileServices services;
        services.record = record();
        // Without a source from the test the disk has 2^40 bytes free, so the result does not
        // depend on the machine the test runs on.
        services.freeSpace = freeSpace ? freeSpace : [](const QString &) { return quint64(1) << 40; };
        // The job may call this from its worker thread. invokeMethod on the test object hands the
        // call to the test's own thread, so m_prompts is changed on that thread alone.
        services.prompt = [this](const QString &title, const QString &prompt) {
            QMetaObject::invokeMethod(this, [this, title, prompt] { m_prompts.add(title, prompt); });
        };
        // No pause at the progress steps, which keeps the tests short.
        services.progressPauseMs = 0;
        // The lambda gets its own copy, so the running job does not read m_settings while the test
        // thread could change it.
        const LvrtExportSettings settings = m_settings;
        return std::make_unique<LvrtFileExport>(services, [settings] { return settings; });
    }

    // Runs one export to its end.
    static bool runExport(LvrtFileExport *job, const QString &path, int points, int packets)
    {
        // The spy is connected before the start, so even a very short export cannot finish unseen.
        // A second finished signal within the wait also counts as a failure.
        QSignalSpy finished(job, &LvrtFileExport::sigExportFinished);
        job->startExport(path, points, packets);
        return finished.wait(WaitMs) && finished.size() == 1;
    }

    // The model's export of the present item into the folder, as the export page starts it.
    bool exportThroughModel(const QString &folder, int points, qint64 packets)
    {
        // The model takes folder and name from the configuration. With automatic naming off the
        // export goes to "File.csv" in the folder, which is the name the tests open afterwards.
        config()->setValue(QString(SettingsKeys::GuiLvrtFilePath), folder);
        config()->setValue(QString(SettingsKeys::GuiLvrtAutoFileSwitch), false);
        config()->setValue(QString(SettingsKeys::GuiLvrtFileName), QStringLiteral("File"));
        // Points per packet and the packet count give the length of the export, whatever else the
        // record holds.
        m_lvrt->wavePointCnt = points;
        m_lvrt->packetCnt = packets;
        QSignalSpy finished(m_lvrt->getFileExport(), &LvrtFileExport::sigExportFinished);
        m_lvrt->exportData();
        return finished.wait(WaitMs);
    }

private slots:
    void initTestCase()
    {
        // The expected row times are written as UTC clock times. With the zone set to UTC, local
        // time and UTC agree, so the tests pass on a machine in any zone. It is done before any
        // other object is made, and tzset() makes the C library take up the new value.
        qputenv("TZ", "UTC");
        tzset();
        m_env.reset(new TestEnvironment);
        m_host.reset(new MainConfigurationHost);
        ConfigModelHost::setCurrent(m_host.get());
        // Set before the model is built, so that the export it creates runs without pauses.
        GcfgDataLVRT::setFileProgressPause(0);
        m_lvrt.reset(new GcfgDataLVRT);
        // Prompts of exports started through the model arrive by this signal; those of
        // workerExport() come through its services. Both end in m_prompts.
        connect(GcfgStoreSetting::instance(), &GcfgStoreSetting::sig_storageErrOrPrompt, this,
                [this](const QString &title, const QString &prompt) { m_prompts.add(title, prompt); });
        m_progress.reset(new SaveLoadProgress(nullptr, QString()));
        m_progress->follow(m_lvrt->getFileExport());
    }

    void cleanupTestCase()
    {
        // The dialog goes before the model whose export it follows, and the model goes while its
        // host is still the current one.
        m_progress.reset();
        m_lvrt.reset();
        ConfigModelHost::setCurrent(nullptr);
        GcfgStoreSetting::setDiskFreeSpaceSource(nullptr);
    }

    void init()
    {
        GcfgStoreSetting::instance()->clearLvrtStatsData();
        config()->clear();
        m_prompts.prompts.clear();
        m_settings = LvrtExportSettings();
        // Element 1 and the range 0 to 1, the whole capture, are the model's starting point for
        // each test, whatever the test before left behind.
        m_lvrt->setCurrentElement(0);
        m_lvrt->exportBegin = 0.0f;
        m_lvrt->exportEnd = 1.0f;
        // fullDiskStopsAndKeepsTheRows() installs a source that refers to a local variable of that
        // test. It is taken out here, before another export could call it, and this also happens
        // when that test ended early.
        GcfgStoreSetting::setDiskFreeSpaceSource(nullptr);
    }

    void headerAndRowsShareOneColumnList_data()
    {
        // Items 0 to 7 are single elements, 8 and above are groups. The group mask has one bit per
        // element: 0x7 is elements 1 to 3, 0x5 is elements 1 and 3. The item mask has one bit per
        // quantity, U at bit 0.
        QTest::addColumn<int>("item");
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<quint32>("groupElements");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("values");
        // The single element 3 is read from the first row of each quantity, hence 100 for U3. S
        // comes before Q in the columns but after it in the record, so 212 stands before 209.
        QTest::newRow("element 3, seven items") << 2 << 0x7Fu << 0u << "Date,Time,U3,I3,Urms3,Irms3,P3,S3,Q3,"
                                                << QStringList{"100", "103", "200", "203", "206", "212", "209"};
        // 0x85 is bits 0, 2 and 7: U, Urms and Pos U. U and Urms give a column for each element,
        // Pos U gives one for the group.
        QTest::newRow("group 1-3, U, Urms, Pos U") << 8 << 0x85u << 0x7u << "Date,Time,U1,U2,U3,Urms1,Urms2,Urms3,Pos U,"
                                                   << QStringList{"100", "101", "102", "200", "201", "202", "215"};
        // The rows follow the position within the group, not the element number: U3 is the second
        // member and comes from wave row 1, value 101.
        QTest::newRow("group of elements 1 and 3, U") << 9 << 0x1u << 0x5u << "Date,Time,U1,U3,"
                                                      << QStringList{"100", "101"};
        // An element has no sums or components: a stored mask's bits 8-17 write nothing.
        QTest::newRow("element 3, every bit") << 2 << 0x3FFFFu << 0u
                                              << "Date,Time,U3,I3,Urms3,Irms3,P3,S3,Q3,Pos U3,"
                                              << QStringList{"100", "103", "200", "203", "206", "212", "209", "215"};
        // Bits 15, 16 and 17 are ΣP, ΣQ and ΣS. The record keeps them in the order P, S, Q, so the
        // values read 223, 225, 224.
        QTest::newRow("group, sums in bit order") << 8 << 0x38000u << 0x7u << QString::fromUtf8("Date,Time,ΣP,ΣQ,ΣS,")
                                                  << QStringList{"223", "225", "224"};
    }
    void headerAndRowsShareOneColumnList()
    {
        QFETCH(int, item);
        QFETCH(quint32, mask);
        QFETCH(quint32, groupElements);
        QFETCH(QString, header);
        QFETCH(QStringList, values);
        fillNamedRows(1);
        m_settings.item = item;
        m_settings.itemMask = mask;
        m_settings.groupElementMask = groupElements;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("File.csv"));
        // The job lives until the end of this statement, so it has been destroyed before the file
        // is read.
        QVERIFY(runExport(workerExport().get(), path, Points, 1));
        const Rows rows = readCsv(path);
        QVERIFY(rows.size() > 1);
        QCOMPARE(rows.first().join(QLatin1Char(',')), header);
        // Date, time, the values, and the empty field after the last ",".
        const QStringList row = rows.at(1);
        // Three fields are not values. With seven items a row has 2 + 7 + 1 = 10 fields, and
        // mid(2, 7) takes the seven in between.
        QCOMPARE(row.mid(2, row.size() - 3), values);
        QCOMPARE(row.last(), QString());
        for (const QStringList &other : rows.mid(1))
            QCOMPARE(other.size(), row.size());
    }

    void headerWritesSigmaInTheFileCodec()
    {
        fillNamedRows(1);
        m_settings.item = 8;
        m_settings.itemMask = 1u << 15;
        m_settings.groupElementMask = 0x7;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("File.csv"));
        QVERIFY(runExport(workerExport().get(), path, Points, 1));
        // The raw bytes are compared, since reading through the codec would hide which one was
        // used. \xA6\xB2 is Σ in GB2312; the P after it is no hexadecimal digit, so the escape
        // ends there.
        QVERIFY(contents(path).startsWith(QByteArray("Date,Time,\xA6\xB2P,\r\n")));
    }

    void rowTimesAndValues()
    {
        fillNamedRows(2);
        // Urms 1 counts the milliseconds, so a row shows which it took.
        float *urms = LvrtStatsRows::msRow(record(), 0);
        for (int k = 0; k < 100; ++k)
            urms[k] = float(k);
        m_settings.item = 0;
        // Bits 0 and 2, U and Urms: field 2 of a row is U1 and field 3 is Urms1.
        m_settings.itemMask = 0x5;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("File.csv"));
        QVERIFY(runExport(workerExport().get(), path, Points, 2));
        const Rows rows = readCsv(path);
        QCOMPARE(rows.size(), 1 + 2 * Points);
        QCOMPARE(rows.at(1).mid(0, 2), (QStringList{"2024/01/02", "03:04:05 006000"}));
        // The microseconds are cut, not rounded: sample 22 stands at 22 * 46.296 = 1018.5 us and
        // is written as 018 in the next millisecond. Sample 1079 stands at 49953.7 us, which added
        // to 5.006 s gives 05.055953.
        QCOMPARE(rows.at(2).mid(0, 2), (QStringList{"2024/01/02", "03:04:05 006046"}));
        QCOMPARE(rows.at(23).mid(0, 2), (QStringList{"2024/01/02", "03:04:05 007018"}));
        // Every row of a millisecond carries that millisecond's value.
        QCOMPARE(rows.at(23).at(3), QStringLiteral("1"));
        QCOMPARE(rows.at(1 + 1079).at(1), QStringLiteral("03:04:05 055953"));
        QCOMPARE(rows.at(1 + 1079).at(3), QStringLiteral("49"));
    }

    void tenMillisecondRowsTakeTheirOwnMillisecond()
    {
        fillNamedRows(2);
        float *urms = LvrtStatsRows::msRow(record(), 0);
        for (int k = 0; k < 100; ++k)
            urms[k] = float(k);
        // Milliseconds 0 to 9 of row 3, Irms1, become NaN. Of the rows written only the first
        // falls among them; the next reads millisecond 10.
        LvrtRecordFiller(record()).nanHeadMs(3, 10);
        m_settings.itemMask = 0xC;
        m_settings.timePerDiv = QStringLiteral("10ms");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("File.csv"));
        QVERIFY(runExport(workerExport().get(), path, Points, 2));
        const Rows rows = readCsv(path);
        // 10 ms are a fifth of a packet, 1080 / 5 = 216 samples, so two packets give 2160 / 216 =
        // 10 rows below the header.
        QCOMPARE(rows.size(), 1 + 2 * Points / 216);
        for (int k = 0; k < 10; ++k) {
            const qint64 ms = 10 * k;
            const QString time = QDateTime::fromMSecsSinceEpoch(StartTime + ms, Qt::UTC).toString(QStringLiteral("hh:mm:ss zzz"));
            QCOMPARE(rows.at(1 + k).at(1), time + QStringLiteral("000"));
            QCOMPARE(rows.at(1 + k).at(2), QString::number(ms));
            // The record's NaN head as the text stream writes NaN.
            QCOMPARE(rows.at(1 + k).at(3), k == 0 ? QStringLiteral("nan") : QStringLiteral("203"));
        }
    }

    void equalBeginAndEndWriteAtMostOneRow_data()
    {
        QTest::addColumn<float>("ratio");
        QTest::addColumn<int>("rows");
        QTest::newRow("start") << 0.0f << 1;
        QTest::newRow("middle") << 0.5f << 1;
        // The end of the capture lies behind its last sample, so no row is left there. At 0.5 the
        // one row is sample 1080 of 2160.
        QTest::newRow("end") << 1.0f << 0;
    }
    void equalBeginAndEndWriteAtMostOneRow()
    {
        QFETCH(float, ratio);
        QFETCH(int, rows);
        fillNamedRows(2);
        m_settings.itemMask = 0x1;
        m_settings.beginRatio = ratio;
        m_settings.endRatio = ratio;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("File.csv"));
        QVERIFY(runExport(workerExport().get(), path, Points, 2));
        QCOMPARE(readCsv(path).size(), 1 + rows);
    }

    void lengthIsThePacketCountNotThePeriod()
    {
        // The record and the period both say 60 s, while the export is asked for 40 packets, or 2
        // s. That makes 200 rows, the last at 199 * 10 = 1990 ms after 05.006, which is 06.996.
        fillNamedRows(1200);
        config()->setValue(QString(SettingsKeys::GuiLvrtPeriod), 60000);
        config()->setValue(QString(SettingsKeys::GuiLvrtExportTimePerDiv), QStringLiteral("10ms"));
        m_lvrt->setExportItemMask(0x1);
        QTemporaryDir dir;
        QVERIFY(exportThroughModel(dir.path(), Points, 40));
        const Rows rows = readCsv(dir.filePath(QStringLiteral("File.csv")));
        QCOMPARE(rows.size(), 1 + 40 * Points / 216);
        QCOMPARE(rows.last().at(1), QStringLiteral("03:04:06 996000"));
        QVERIFY(m_prompts.prompts.isEmpty());
        QVERIFY(m_progress->dialog()->isHidden());
    }

    void everyExportEndsWithProgress100_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("packets");
        QTest::addColumn<QString>("timePerDiv");
        QTest::addColumn<int>("rows");
        QTest::newRow("one packet of two points") << 2 << 1 << "50us" << 2;
        QTest::newRow("no points per packet") << 0 << 5 << "50us" << 0;
        // 8333 packets of 1080 points fill the wave rows: a row every 432 of them.
        QTest::newRow("more packets than the record holds") << Points << 9000 << "20ms" << 20833;
    }
    void everyExportEndsWithProgress100()
    {
        QFETCH(int, points);
        QFETCH(int, packets);
        QFETCH(QString, timePerDiv);
        QFETCH(int, rows);
        // One packet of data is enough here, because just the number of rows is compared and not
        // their values.
        fillNamedRows(1, points);
        m_settings.itemMask = 0x1;
        m_settings.timePerDiv = timePerDiv;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("File.csv"));
        auto job = workerExport();
        QSignalSpy progress(job.get(), &LvrtFileJob::sigUpdateProgress);
        QSignalSpy hidden(job.get(), &LvrtFileJob::sigHideProgress);
        QVERIFY(runExport(job.get(), path, points, packets));
        // The hide signal may reach the test after the finished signal, so it is waited for.
        QTRY_COMPARE(hidden.size(), 1);
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().first().toInt(), 100);
        QCOMPARE(readCsv(path).size(), 1 + rows);
    }

    void longExportLeavesNumberedPartsOnly()
    {
        // Two points a packet: a part holds 1200 rows, the first 1199.
        fillNamedRows(1500, 2);
        m_settings.itemMask = 0x1;
        QTemporaryDir dir;
        QVERIFY(runExport(workerExport().get(), dir.filePath(QStringLiteral("File.csv")), 2, 1500));
        // An export that needs more than one part leaves no plain File.csv beside the numbered
        // ones.
        QCOMPARE(listing(dir.path()), (QStringList{"File_001.csv", "File_002.csv", "File_003.csv"}));
        int rows = 0;
        QList<int> sizes;
        for (const QString &name : listing(dir.path())) {
            const Rows part = readCsv(dir.filePath(name));
            QCOMPARE(part.first().join(QLatin1Char(',')), QStringLiteral("Date,Time,U1,"));
            sizes << part.size() - 1;
            rows += part.size() - 1;
        }
        // 1199 + 1200 + 601 = 3000, the two points of each of the 1500 packets, so nothing is lost
        // or doubled where one part ends and the next begins.
        QCOMPARE(sizes, (QList<int>{1199, 1200, 601}));
        QCOMPARE(rows, 3000);
    }

    void exportTouchesNoEarlierFile()
    {
        fillNamedRows(1500, 2);
        m_settings.itemMask = 0x1;
        QTemporaryDir dir;
        // Each earlier file also holds its own name, so a file replaced by another of them would
        // show as well as one overwritten.
        const QByteArray earlier = "earlier export\r\n";
        for (const char *name : {"File.csv", "File_001.csv", "File_002.csv"})
            QVERIFY(writeFile(dir.filePath(QLatin1String(name)), earlier + name));
        QVERIFY(runExport(workerExport().get(), dir.filePath(QStringLiteral("File.csv")), 2, 1500));
        for (const char *name : {"File.csv", "File_001.csv", "File_002.csv"})
            QCOMPARE(contents(dir.filePath(QLatin1String(name))), earlier + name);
        // The new parts take the base name File1 as a whole instead of going on at File_003. In
        // the sorted list "." comes before "1" and "1" before "_".
        QCOMPARE(listing(dir.path()), (QStringList{"File.csv", "File1_001.csv", "File1_002.csv", "File1_003.csv",
                                                   "File_001.csv", "File_002.csv"}));
    }

    void folderBelowAFileStoresNothing()
    {
        fillNamedRows(2);
        m_lvrt->setExportItemMask(0x1);
        QTemporaryDir dir;
        // "plain" is a file, so the folder "plain/below" cannot be created and the export has
        // nowhere to write.
        QVERIFY(writeFile(dir.filePath(QStringLiteral("plain")), "a file"));
        const QString folder = dir.filePath(QStringLiteral("plain/below"));
        m_lvrt->wavePointCnt = Points;
        m_lvrt->packetCnt = 2;
        QSignalSpy finished(m_lvrt->getFileExport(), &LvrtFileExport::sigExportFinished);
        config()->setValue(QString(SettingsKeys::GuiLvrtFilePath), folder);
        m_lvrt->exportData();
        QVERIFY(finished.wait(WaitMs));
        QTRY_COMPARE(m_prompts.prompts,
                     QStringList{"Store Failed|Please check the validity of the path and reserve a certain space to try again."});
        QCOMPARE(listing(dir.path()), QStringList{"plain"});
        QVERIFY(m_progress->dialog()->isHidden());
    }

    void fullDiskStopsAndKeepsTheRows()
    {
        fillNamedRows(10);
        m_lvrt->setExportItemMask(0x1);
        int queries = 0;
        // Room for three packets, then the disk is full.
        GcfgStoreSetting::setDiskFreeSpaceSource([&queries](const QString &) {
            // The two values lie on either side of the limit: 1000001 bytes free still allow a
            // packet, 1000000 do not. The space is asked for before each packet, so three pass and
            // the fourth stops the export.
            return ++queries <= 3 ? quint64(1000001) : quint64(1000000);
        });
        QTemporaryDir dir;
        QVERIFY(exportThroughModel(dir.path(), Points, 10));
        QTRY_COMPARE(m_prompts.prompts,
                     QStringList{"Store Failed|Space is insufficient, please reserve a certain space to try again."});
        // The rows of the three packets written before the stop stay in the file: 3 * 1080 = 3240
        // and the header.
        QCOMPARE(readCsv(dir.filePath(QStringLiteral("File.csv"))).size(), 1 + 3 * Points);
        QVERIFY(m_progress->dialog()->isHidden());
    }

    void dialogFollowsTheExport()
    {
        fillNamedRows(4);
        m_lvrt->setExportItemMask(0x1);
        StorageProgress *dialog = m_progress->dialog();
        QTemporaryDir dir;
        config()->setValue(QString(SettingsKeys::GuiLvrtFilePath), dir.path());
        m_lvrt->wavePointCnt = Points;
        m_lvrt->packetCnt = 4;
        QList<int> seen;
        // Notes the dialog's value at each progress signal, or -1 if the dialog is not visible
        // then. The lambda runs on the test's thread, where widgets may be read.
        QMetaObject::Connection watch = connect(m_lvrt->getFileExport(), &LvrtFileJob::sigUpdateProgress, this,
                                                [&seen, dialog](int) { seen << (dialog->isVisible() ? dialog->progress() : -1); });
        QSignalSpy finished(m_lvrt->getFileExport(), &LvrtFileExport::sigExportFinished);
        m_lvrt->exportData();
        // Shown at once, without its button, with the dump text.
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("btnConfirm"))->isHidden());
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("labPrompt"))->text(), QStringLiteral("In the middle of a dump..."));
        QVERIFY(finished.wait(WaitMs));
        // The lambda refers to the local list "seen", so it must not be called once this test has
        // returned.
        disconnect(watch);
        QTRY_VERIFY(dialog->isHidden());
        // A hidden dialog is back at 0, so the next export does not open with the old value.
        QCOMPARE(dialog->progress(), 0);
        QVERIFY(!seen.isEmpty());
        QVERIFY(!seen.contains(-1));
    }
};

QTEST_MAIN(LvrtExportTest)
#include "tst_lvrtexport.moc"
