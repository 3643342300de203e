// The replay reads back the files this program's store writes: a run of
// frames from the simulated instrument stored to a file, then loaded by the
// replay's loader, gives every frame's blocks and item texts as they were
// stored, with the current record layout.
#include "GglobalDataTable.h"
#include "GcfgDataSystem.h"
#include "GcfgStoreItemSetting.h"
#include "LoadFile.h"
#include "StoreJobConCurrent.h"
#include "StoreRunFixture.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace StoreBytes;
using Items = GcfgStoreItemSetting;

// Runs one end-to-end check of the store and replay path. Frames from the fixture's session raise
// sigDataUpdated, and each signal makes the writer store a record while the test copies the same
// data table into memory. Once the writer has stopped, the file is opened twice: by readStore,
// which supplies block counts and raw record bytes, and by loadFile, whose results are under test.
// Element blocks are compared with the copies in memory, item texts and frame time with the raw
// record.
Q_DECLARE_METATYPE(SessionSetup)

namespace {

constexpr int StoredOrders = 20;
// The frame list expected from the loader is written out as 1, 2, 3, so it must change together
// with this count.
constexpr int Frames = 3;

// Copies the area into a byte array, so QCOMPARE can compare whole structs bit for bit, including
// floating-point values such as NaN that never compare equal as numbers.
QByteArray areaBytes(const void *area, std::size_t size)
{
    return QByteArray(static_cast<const char *>(area), int(size));
}

} // namespace

class ReplayStoreFileTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_environment;
    std::unique_ptr<StoreHost> m_host;
    std::unique_ptr<GcfgDataSystem> m_system;
    // Registered by address in initTestCase, so cleanupTestCase has to clear that pointer before
    // this object is destroyed.
    KnownRanges m_ranges;
    SessionFixture m_fixture;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_environment.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_host.reset(new StoreHost(1));
        ConfigModelHost::setCurrent(m_host.get());
        ElementRangeHost::setCurrent(&m_ranges);
        // Created after both hosts are set; cleanupTestCase destroys it before clearing them.
        m_system.reset(new GcfgDataSystem);
        Settings *settings = Settings::instance();
        settings->setValue(SettingsKeys::SysUpdateRate, 500);
        settings->setValue(SettingsKeys::SysUpdateRateAuto, false);
        settings->setValue(SettingsKeys::GuiFileStoreTimeGap, 0);
    }

    void cleanupTestCase()
    {
        m_fixture.stop();
        m_system.reset();
        ElementRangeHost::setCurrent(nullptr);
        ConfigModelHost::setCurrent(nullptr);
    }

    void framesOfTheStoreWriterReadBack()
    {
        SessionSetup setup;
        // The gap at index 1 shows whether blocks come back under their own element index rather
        // than packed together.
        setup.elements = {0, 2};
        setup.fittedElements = {0, 2};
        setup.groups = {};
        setup.motor = true;
        setup.motorInSlot8 = true;
        setup.sendEveryBlock = true;
        setup.configTable = [](DataBuilders::ConfigTableBuilder &table) { table.harmonicOrders(1, StoredOrders); };
        QVERIFY(m_fixture.start(setup) && m_fixture.connectAndWaitForFirstFrame());
        Settings::instance()->setValue(SettingsKeys::SysStoreStoreMode, 2);

        Items items;
        for (int page : {0, 2, 3, int(Items::MotorPage)}) {
            items.page = page;
            items.selectAll(Items::BasicMasks | Items::HarmonicMasks | Items::WaveMasks);
        }
        StoreJobConCurrent writer;
        const QString path = m_dir.filePath(QStringLiteral("run.ssf"));
        QVERIFY(writer.initialize(path, &items));

        // The block of every stored frame, as the writer took it.
        QList<std::shared_ptr<G_GLOBAL_DATA_TABLE_TYPE>> stored;
        QMetaObject::Connection updates = connect(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated, this, [&] {
            // The event loop can deliver further updates before the disconnect below; without this
            // limit the file would hold more records than expected.
            if (stored.size() >= Frames)
                return;
            writer.storeRecord();
            // A deep copy, because the table belongs to the singleton and would not keep this
            // frame's values.
            stored << std::make_shared<G_GLOBAL_DATA_TABLE_TYPE>(*GglobalDataTable::instance()->table());
        });
        QTRY_COMPARE_WITH_TIMEOUT(stored.size(), Frames, SessionFixture::WaitMs);
        // The lambda refers to the local writer and list, so it is detached before the writer
        // stops.
        disconnect(updates);
        writer.stopStore();
        m_fixture.stop();

        const StoredFile file = readStore(path);
        QCOMPARE(file.count(), quint64(Frames));
        loadFile loader;
        loader.startLoad(path, false);
        QVERIFY(loader.wait(30000));
        QCOMPARE(loader.recordLayout(), GLocalPowerAnalyzer::RecordLayout::Current);
        QCOMPARE(loader.recordList(), (QVector<int>{1, 2, 3}));
        // The loader numbers frames from 1, while the copies and the file's records are indexed
        // from 0.
        for (int frame = 1; frame <= Frames; ++frame) {
            QVERIFY(loader.readFrame(frame));
            const G_GLOBAL_DATA_TABLE_TYPE &block = *stored.at(frame - 1);
            QCOMPARE(loader.elementFrames().keys(), (QList<int>{0, 2}));
            for (int e : {0, 2}) {
                const ELEMENT_DATA_TYPE &read = *loader.elementFrames().value(e);
                const ELEMENT_DATA_TYPE &sent = block.elements[e];
                const STORE_BLOCK_COUNTS_TYPE &counts = file.config.elements[e];
                QVERIFY(counts.basicCount == 1);
                QCOMPARE(areaBytes(&read.basic, sizeof read.basic), areaBytes(&sent.basic, sizeof sent.basic));
                // One record more than the count is compared: a count of 20 covers indexes 0 to
                // 20.
                const std::size_t harmonics = (counts.harmonicCount + 1) * sizeof(HARMONIC_RECORD_TYPE);
                QVERIFY(counts.harmonicCount > 0);
                QCOMPARE(areaBytes(read.harmonics.records, harmonics), areaBytes(sent.harmonics.records, harmonics));
                const std::size_t samples = counts.waveCount * sizeof(SAMPLE_TYPE);
                QCOMPARE(areaBytes(read.voltageSamples, samples), areaBytes(sent.voltageSamples, samples));
                QCOMPARE(areaBytes(read.currentSamples, samples), areaBytes(sent.currentSamples, samples));
            }
            const QByteArray record = file.record(frame - 1);
            for (int item = 93; item <= 120; ++item) {
                // The 28 texts fill the record's last 448 bytes, 16 each: item 93 starts at offset
                // 0, item 94 at 16 and item 120 at 432.
                const QByteArray field = record.right(448).mid((item - 93) * 16, 16);
                // The length is capped at 16 because a text that fills its field has no
                // terminating zero.
                QCOMPARE(loader.itemTexts().value(item), QString::fromLocal8Bit(field.constData(), int(qstrnlen(field.constData(), 16))));
            }
            QCOMPARE(loader.frameTimeMs(), at<qint64>(record, record.size() - int(TailSize)));
        }
    }
};

QTEST_MAIN(ReplayStoreFileTest)
#include "tst_replaystorefile.moc"
