// The LVRT data file on the save/load worker, with real files in a temporary
// folder: the round trip of the store's record, the headers and sizes a load
// refuses before it touches the record, a load cut short, the loading state
// that refuses saves, loads and exports, and saves that fail without harming
// an earlier file or leaving a partial one.
#include "ConfigModelHost.h"
#include "FileSizeLimit.h"
#include "GcfgDataLVRT.h"
#include "GcfgStoreSetting.h"
#include "LvrtFileSaveLoad.h"
#include "LvrtRecords.h"
#include "MainConfigurationHost.h"
#include "MessageCapture.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

using Record = LVRT_STATS_DATA_STRUCT;
using Worker = LvrtFileSaveLoadWorker;
// An upper bound only, sized for files of about 263 MB: a wait ends as soon as its signal arrives.
constexpr int WaitMs = 120000;
// The exact size a data file must have; one byte more or less is refused.
constexpr qint64 FileSize = 262800044;
// Its non-zero bytes all differ, so a partly overwritten value shows.
constexpr qint64 CanaryTime = 0x0123456789ABLL;
// 42.5 has an exact float value, so the check can compare with ==.
constexpr float CanaryValue = 42.5f;

// The main window's configuration and pickers: the file dialog answers from
// a queue, messages are recorded.
class FileHost : public MainConfigurationHost
{
public:
    // Title and text are joined by a bar, so a message without a title is recorded as "|File
    // error!".
    void showMessage(const QString &title, const QString &text) override { messages << title + QLatin1Char('|') + text; }
    QString chooseFilePath(const QString &, const QString &, int, const QString &) override
    {
        // An empty queue answers like a cancelled dialog, with an empty path.
        return paths.isEmpty() ? QString() : paths.takeFirst();
    }
    QStringList messages;
    QStringList paths;
};

// The marker keeps the value a new LVRT_CONFIG_DATA has; a test that wants a wrong one changes it
// afterwards. The default element mask 1 names the first element alone.
LVRT_CONFIG_DATA header(int points, int packets, int msecPerDiv, quint32 elements = 1, int wiring = 0)
{
    LVRT_CONFIG_DATA data;
    data.wavePointCnt = points;
    data.packetCnt = packets;
    data.msecPerDiv = msecPerDiv;
    data.elementMask = elements;
    data.wiringType = wiring;
    return data;
}

// A file of `size` bytes that holds nothing but the header: the rest is a
// hole, so it costs no disk.
bool writeSparseFile(const QString &path, qint64 size, const LVRT_CONFIG_DATA &data)
{
    QFile file(path);
    // resize() leaves the write position at 0, so the header written below lands at the start of
    // the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !file.resize(size))
        return false;
    // Six 32-bit fields without padding, marker first, little-endian on any machine. They are laid
    // out here and not by the worker's save, so a load is checked against an independent header.
    char bytes[24];
    qToLittleEndian<quint32>(data.magic, bytes);
    qToLittleEndian<qint32>(data.wavePointCnt, bytes + 4);
    qToLittleEndian<qint32>(data.packetCnt, bytes + 8);
    qToLittleEndian<qint32>(data.msecPerDiv, bytes + 12);
    qToLittleEndian<quint32>(data.elementMask, bytes + 16);
    qToLittleEndian<qint32>(data.wiringType, bytes + 20);
    return file.write(bytes, sizeof bytes) == qint64(sizeof bytes);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same result as an empty one, so a comparison means
    // something only against content that is not empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// One model and its file worker serve all tests. Loads run on the worker while the test's event
// loop waits for sigFinished. The store's record, the load probe, the queued paths and the
// recorded messages are shared between tests, so init() resets them before each test and data row.
class LvrtDataFileTest : public QObject
{
    Q_OBJECT

private:
    // Declared first and so destroyed last, after the host and the model.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<FileHost> m_host;
    std::unique_ptr<GcfgDataLVRT> m_lvrt;
    QStringList m_prompts;

    Record *record() const { return GcfgStoreSetting::instance()->getLvrtStatsData(); }
    LvrtFileSaveLoad *files() const { return m_lvrt->getFileSaveLoad(); }

    // fromRawData() wraps the record without copying it. The hash covers the bytes as they lie in
    // memory, so NaN samples, which are unequal even to themselves, can be compared too.
    QByteArray recordHash() const
    {
        return QCryptographicHash::hash(QByteArray::fromRawData(reinterpret_cast<const char *>(record()), sizeof(Record)),
                                        QCryptographicHash::Sha1);
    }
    // A few marked places of the record that a refused load must not touch.
    void writeCanary()
    {
        LvrtRecordFiller(record()).startTime(CanaryTime);
        LvrtStatsRows::waveRow(record(), 0)[0] = CanaryValue;
        LvrtStatsRows::msRow(record(), 25)[Record::MsRowLength - 1] = CanaryValue;
    }
    bool canaryIntact() const
    {
        qint64 start = 0;
        // Copied out by offset, so the read does not depend on how the field is aligned.
        std::memcpy(&start, reinterpret_cast<const char *>(record()) + offsetof(Record, startTime), sizeof start);
        return start == CanaryTime && LvrtStatsRows::waveRow(record(), 0)[0] == CanaryValue
            && LvrtStatsRows::msRow(record(), 25)[Record::MsRowLength - 1] == CanaryValue;
    }
    // A live capture on show: what a refused load must leave as it is.
    void showLiveCapture()
    {
        m_lvrt->setTimePerDiv(6000);
        m_lvrt->setStatus(GcfgDataLVRT::Capturing);
        // None of the bad headers carries 12 packets, so a header that slipped through would show
        // in this count.
        m_lvrt->packetCnt = 12;
        m_lvrt->wavePointCnt = Record::WaveSamplesPerPacket;
    }
    bool liveCaptureShown() const
    {
        return m_lvrt->status == GcfgDataLVRT::Capturing && m_lvrt->packetCnt == 12
            && m_lvrt->wavePointCnt == Record::WaveSamplesPerPacket && m_lvrt->getTimePerDiv() == 6000;
    }
    // Loads through the model as the window's Load does, to the load's end.
    bool loadThroughModel(const QString &path)
    {
        // The spy is connected before the load starts, or a quick finish could be missed. wait()
        // runs the event loop, which delivers the worker's signals.
        QSignalSpy finished(files(), &LvrtFileSaveLoad::sigFinished);
        m_host->paths << path;
        m_lvrt->loadDataFile();
        // True says that the load has ended, not that it succeeded: a refused file ends the load
        // as well.
        return finished.wait(WaitMs) && !m_lvrt->isLoading();
    }
    // Goes past the model and its file dialog, so the test picks path and header itself. True
    // means that the save has finished, and a failed save finishes too.
    bool saveThroughWorker(const QString &path, const LVRT_CONFIG_DATA &data)
    {
        QSignalSpy finished(files(), &LvrtFileSaveLoad::sigFinished);
        files()->startSave(path, data);
        return finished.wait(WaitMs);
    }

private slots:
    // The environment comes first, and the host is current before the model is built. The progress
    // pause is set to 0 so that it does not lengthen each load and save.
    void initTestCase()
    {
        m_env.reset(new TestEnvironment);
        m_host.reset(new FileHost);
        ConfigModelHost::setCurrent(m_host.get());
        GcfgDataLVRT::setFileProgressPause(0);
        m_lvrt.reset(new GcfgDataLVRT);
        // With the test object as context the lambda runs in the test's thread, whichever thread
        // emits, so m_prompts needs no lock.
        connect(GcfgStoreSetting::instance(), &GcfgStoreSetting::sig_storageErrOrPrompt, this,
                [this](const QString &title, const QString &prompt) { m_prompts << title + QLatin1Char('|') + prompt; });
    }

    void cleanupTestCase()
    {
        // The model goes first, while its host is still the current one.
        m_lvrt.reset();
        ConfigModelHost::setCurrent(nullptr);
        Worker::setLoadProbe(nullptr);
    }

    void init()
    {
        GcfgStoreSetting::instance()->clearLvrtStatsData();
        m_host->config->clear();
        m_host->messages.clear();
        // loadingRefusesSaveLoadAndExport() leaves two paths in the queue, which the next file
        // dialog would otherwise take.
        m_host->paths.clear();
        m_prompts.clear();
        m_lvrt->setStatus(GcfgDataLVRT::NoData);
        m_lvrt->setCurrentElement(0);
        // A probe can hold references to the locals of the test that set it, so it has to be gone
        // before another load runs.
        Worker::setLoadProbe(nullptr);
    }

    void savedCaptureLoadsBackExactly()
    {
        // The rows get different contents, so samples stored in the wrong row would change the
        // hash.
        LvrtRecordFiller(record())
            .packets(40)
            .startTime(1704164645006LL)
            .sineWave(0, 311.0f, 50.0)
            .sineWave(3, 7.5f, 50.0)
            .constantMs(0, 220.0f)
            .nanHeadMs(0, 10)
            .dipMs(15, 500.0, 800.0, 0.2f);
        // Index 4 is saved as the element mask 1 << 4 = 0x10.
        m_lvrt->setCurrentElement(4);
        m_lvrt->setTimePerDiv(200);
        m_lvrt->setStatus(GcfgDataLVRT::Capturing);
        m_lvrt->packetCnt = 40;
        m_lvrt->wavePointCnt = Record::WaveSamplesPerPacket;
        const QByteArray saved = recordHash();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("capture.ssf"));
        // The dialog answers without a suffix; the save has to add .ssf itself.
        m_host->paths << dir.filePath(QStringLiteral("capture"));
        QSignalSpy saveDone(files(), &LvrtFileSaveLoad::sigFinished);
        m_lvrt->saveDataFile();
        QVERIFY(saveDone.wait(WaitMs));
        QVERIFY(m_prompts.isEmpty());
        QCOMPARE(QFileInfo(path).size(), FileSize);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The marker's four bytes are equal, so they read the same in either byte order.
            QCOMPARE(file.read(4), QByteArray("\x5B\x5B\x5B\x5B"));
        }

        // The record is emptied before the load, or the hash would match even if nothing were
        // read.
        GcfgStoreSetting::instance()->clearLvrtStatsData();
        m_lvrt->setStatus(GcfgDataLVRT::NoData);
        QStringList order;
        // This lambda and the next write into one list, which shows how the two signals follow
        // each other: the header is handed over only after progress has reached 100.
        connect(files(), &LvrtFileJob::sigUpdateProgress, this, [&order](int p) { order << QString::number(p); });
        connect(files(), &LvrtFileSaveLoad::sigFlushConfigData, this, [&order] { order << QStringLiteral("header"); });
        QSignalSpy headers(files(), &LvrtFileSaveLoad::sigFlushConfigData);
        QSignalSpy calculated(m_lvrt.get(), &GcfgDataLVRT::sigLvrtCalcFinished);
        QVERIFY(loadThroughModel(path));
        // The lambdas refer to the local list, so they have to go before it does. The spies stay
        // connected, being receivers of their own.
        disconnect(files(), nullptr, this, nullptr);
        QCOMPARE(order, (QStringList{"50", "100", "header"}));
        QCOMPARE(recordHash(), saved);
        QCOMPARE(headers.size(), 1);
        const auto loaded = headers.first().first().value<LVRT_CONFIG_DATA>();
        QCOMPARE(loaded.magic, LVRT_CONFIG_DATA::Marker);
        QCOMPARE(loaded.wavePointCnt, Record::WaveSamplesPerPacket);
        QCOMPARE(loaded.packetCnt, 40);
        QCOMPARE(loaded.msecPerDiv, 200);
        QCOMPARE(loaded.elementMask, 0x10u);
        QCOMPARE(loaded.wiringType, 0);
        QCOMPARE(calculated.size(), 1);
        QCOMPARE(m_lvrt->status, int(GcfgDataLVRT::LoadedFromFile));
        QCOMPARE(m_lvrt->packetCnt, qint64(40));
        // The mask 0x10 from the header has to turn back into index 4.
        QCOMPARE(m_lvrt->getCurrentElement(), 4);
        QVERIFY(m_host->messages.isEmpty());
        QVERIFY(QFile::remove(path));
    }

    void badFilesChangeNothing_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<LVRT_CONFIG_DATA>("data");
        // These values load without error in the tests below, so each row is refused for the point
        // it names.
        const LVRT_CONFIG_DATA good = header(1080, 40, 6000);
        QTest::newRow("one byte longer") << FileSize + 1 << good;
        QTest::newRow("one byte shorter") << FileSize - 1 << good;
        LVRT_CONFIG_DATA noMarker = good;
        // One bit away from the marker 0x5B5B5B5B.
        noMarker.magic = 0x5B5B5B5A;
        QTest::newRow("wrong marker") << FileSize << noMarker;
        QTest::newRow("no packets") << FileSize << header(1080, 0, 6000);
        QTest::newRow("negative packets") << FileSize << header(1080, -3, 6000);
        // 8334 packets of 1080 points make 9,000,720 points.
        QTest::newRow("more packets than the record holds") << FileSize << header(1080, 8334, 6000);
        // Fewer packets than in the row above, but of 2000 points each: 4501 * 2000 = 9,002,000.
        // The packet count alone does not decide.
        QTest::newRow("more points than the record holds") << FileSize << header(2000, 4501, 6000);
        QTest::newRow("no points") << FileSize << header(0, 40, 6000);
        // 200 ms is accepted, as the round trip shows, so 199 lies just below the range.
        QTest::newRow("199 ms per division") << FileSize << header(1080, 40, 199);
        QTest::newRow("30001 ms per division") << FileSize << header(1080, 40, 30001);
        QTest::newRow("no elements") << FileSize << header(1080, 40, 6000, 0);
        // 0x101 sets bits 0 and 8. Bit 8 would be a ninth element, and the valid bit 0 does not
        // make up for it.
        QTest::newRow("an element above 8") << FileSize << header(1080, 40, 6000, 0x101);
        // The mask 0x7 names three elements, so a wiring type is tried here with more than the
        // single element of the other rows.
        QTest::newRow("wiring type 5") << FileSize << header(1080, 40, 6000, 0x7, 5);
        QTest::newRow("wiring type -1") << FileSize << header(1080, 40, 6000, 0x7, -1);
    }
    // A refusal has to come before the record or the model's state is touched. The canary watches
    // the record, the live capture watches the model, and the user gets one message.
    void badFilesChangeNothing()
    {
        QFETCH(qint64, size);
        QFETCH(LVRT_CONFIG_DATA, data);
        writeCanary();
        showLiveCapture();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.ssf"));
        QVERIFY(writeSparseFile(path, size, data));
        QSignalSpy errors(files(), &LvrtFileSaveLoad::sigFileError);
        QSignalSpy started(m_lvrt.get(), &GcfgDataLVRT::sigLoadStarted);
        std::unique_ptr<MessageCapture> log;
        // The log is watched for a wrong marker only: such a file has to be refused without a line
        // in the log.
        if (data.magic != LVRT_CONFIG_DATA::Marker)
            log.reset(new MessageCapture);
        QVERIFY(loadThroughModel(path));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(m_host->messages, QStringList{"|File error!"});
        QVERIFY(canaryIntact());
        QVERIFY(liveCaptureShown());
        // A refused file must not get as far as announcing the start of a load.
        QCOMPARE(started.size(), 0);
        if (log) {
            // The texts are collected first, so that a failed comparison can show what was logged.
            QStringList lines;
            for (const CapturedMessage &message : log->messages())
                lines << message.text;
            QCOMPARE(lines, QStringList());
        }
    }

    // Unlike a refused file, this one passes the size check and fails later. The capture on show
    // cannot be kept then, so the model falls back to NoData with 0 packets and no calculation is
    // started.
    void loadCutShortLeavesNoCapture()
    {
        writeCanary();
        showLiveCapture();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("short.ssf"));
        QVERIFY(writeSparseFile(path, FileSize, header(1080, 40, 6000)));
        // The file loses its tail after its size was checked.
        Worker::setLoadProbe([path](Worker::LoadStage stage) {
            // The full size has been accepted by this stage. Cutting the file to 131,400,022 bytes
            // makes the read run out of data.
            if (stage == Worker::LoadStage::SizeChecked)
                QFile::resize(path, FileSize / 2);
        });
        QSignalSpy calculated(m_lvrt.get(), &GcfgDataLVRT::sigLvrtCalcFinished);
        QVERIFY(loadThroughModel(path));
        QCOMPARE(m_host->messages, QStringList{"|File error!"});
        QCOMPARE(m_lvrt->status, int(GcfgDataLVRT::NoData));
        QCOMPARE(m_lvrt->packetCnt, qint64(0));
        QCOMPARE(calculated.size(), 0);
    }

    // The probe holds the worker at the start of the load, so the loading state lasts until the
    // test lets go. atStart tells the test that the worker has arrived, and release sends it on.
    void loadingRefusesSaveLoadAndExport()
    {
        showLiveCapture();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("held.ssf"));
        QVERIFY(writeSparseFile(path, FileSize, header(1080, 40, 6000)));
        QSemaphore atStart;
        QSemaphore release;
        Worker::setLoadProbe([&](Worker::LoadStage stage) {
            if (stage == Worker::LoadStage::Started) {
                atStart.release();
                release.acquire();
            }
        });
        QSignalSpy loading(m_lvrt.get(), &GcfgDataLVRT::sigLoadingChanged);
        QSignalSpy finished(files(), &LvrtFileSaveLoad::sigFinished);
        m_host->paths << path;
        m_lvrt->loadDataFile();
        // The timeout makes a load that does not start fail the test instead of hanging it.
        QVERIFY(atStart.tryAcquire(1, WaitMs));
        QVERIFY(m_lvrt->isLoading());
        QCOMPARE(loading.size(), 1);
        // Each would ask for a path first: none is asked.
        m_host->paths << dir.filePath(QStringLiteral("other.ssf")) << path;
        m_lvrt->saveDataFile();
        m_lvrt->loadDataFile();
        m_lvrt->exportData();
        // The first load took its one path, so two left over mean that none of the three calls
        // opened a file dialog.
        QCOMPARE(m_host->paths.size(), 2);
        QVERIFY(m_host->messages.isEmpty());
        release.release();
        QVERIFY(finished.wait(WaitMs));
        // The loading state may end a little after sigFinished, so it is polled.
        QTRY_VERIFY(!m_lvrt->isLoading());
        QCOMPARE(m_lvrt->status, int(GcfgDataLVRT::LoadedFromFile));
        // A single finish shows that the second load was dropped and not queued behind the first.
        QCOMPARE(finished.size(), 1);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("other.ssf"))));
    }

    // With 0 packets startSave() neither shows progress nor hands work to the worker. There is no
    // finish to wait for, so the checks follow at once.
    void saveOfNoCaptureCreatesNothing()
    {
        QTemporaryDir dir;
        QSignalSpy shown(files(), &LvrtFileJob::sigShowProgress);
        QSignalSpy requested(files(), &LvrtFileSaveLoad::sigStartSaveToFile);
        files()->startSave(dir.filePath(QStringLiteral("empty.ssf")), header(1080, 0, 6000));
        QCOMPARE(shown.size(), 0);
        QCOMPARE(requested.size(), 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    }

    // plain is a file and not a folder, so nothing can be created below it and the save fails
    // before it has written any data.
    void saveBelowAFileFails()
    {
        QTemporaryDir dir;
        QFile plain(dir.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // The save ends with sigFinished although it fails; only the prompt tells the failure.
        QVERIFY(saveThroughWorker(dir.filePath(QStringLiteral("plain/capture.ssf")), header(1080, 4, 6000)));
        // The prompt may arrive after sigFinished, so it is polled for.
        QTRY_COMPARE(m_prompts, QStringList{"Save Failed|Please check the validity of the path and reserve a certain "
                                            "space to try again."});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"plain"});
    }

    void failingWriteLeavesTheEarlierFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("capture.ssf"));
        const QByteArray good("an earlier capture");
        {
            // The inner scope closes this file before the save tries to replace it.
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            QCOMPARE(earlier.write(good), qint64(good.size()));
        }
        {
            // 1,000,000 bytes is far below FileSize, so the write breaks off on the way. The scope
            // keeps the limit until the save has finished and lifts it before the results are
            // checked.
            ScopedFileSizeLimit limit(1000000);
            QVERIFY(limit.isValid());
            QVERIFY(saveThroughWorker(path, header(1080, 4, 6000)));
        }
        QTRY_COMPARE(m_prompts, QStringList{"Save Failed|Please check the validity of the path and reserve a certain "
                                            "space to try again."});
        QCOMPARE(contents(path), good);
        // Hidden files are listed too, so a leftover temporary file with a leading dot would be
        // found.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"capture.ssf"});
    }
};

QTEST_MAIN(LvrtDataFileTest)
#include "tst_lvrtdatafile.moc"
