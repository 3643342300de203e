// What a store run records: the item masks per page, kept per store position
// and per main-window instance, and the configuration file the writer puts
// beside every store file, checked byte by byte against the simulated
// instrument's set-up and read back by the converter.
#include "ConvertJobConCurrent.h"
#include "FileSizeLimit.h"
#include "GLocalPowerAnalyzer.h"
#include "GcfgStoreItemSetting.h"
#include "GsysUserDefineCalculate.h"
#include "MarkingTranslator.h"
#include "StoreJobConCurrent.h"
#include "StoreRunFixture.h"
#include "UserDefEvent.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace StoreBytes;
using Items = GcfgStoreItemSetting;

namespace {

// Pages count elements from zero, so page 2 is the third element; the same number appears in its
// keys, as in "Element2/GUI/File/BaiscMask".
constexpr int ElementPage = 2;
constexpr int GroupAPage = Items::FirstWiringGroupPage;

// The writer with its store file named and its record count set, as a run
// leaves them.
class ConfigWriter : public StoreJobConCurrent
{
public:
    // Names the store file without opening it and sets the count directly, so a test can call
    // storeConfig() without storing a record. The count ends up at byte 16 of the configuration
    // file, and a count of 0 takes the path that leaves no files.
    void setRun(const QString &storePath, quint64 count)
    {
        m_storeFile.setFileName(storePath);
        m_config.m_packetCount = count;
    }
};

// Elements 1, 3 and 4, wiring group A over elements 3 and 4, the motor card in
// element 8's place, the board's harmonic orders 1 to `maxOrder`.
SessionSetup firstSetup(quint32 maxOrder = 500)
{
    SessionSetup setup;
    // Element indices are zero-based, so {0, 2, 3} gives the mask bits 1 + 4 + 8 = 0x0D that
    // configurationFileHoldsTheRun() checks after connecting.
    setup.elements = {0, 2, 3};
    setup.fittedElements = {0, 2, 3};
    setup.groups = {0};
    setup.motor = true;
    setup.motorInSlot8 = true;
    // The lambda is kept in the returned set-up and runs after this function has ended, so
    // `maxOrder` has to be captured by value; a reference would dangle.
    setup.configTable = [maxOrder](DataBuilders::ConfigTableBuilder &table) {
        // Clearing first leaves group A as the one wiring group, which is why the analyzer's group
        // mask is later expected to be exactly 1.
        table.clearWiringGroups();
        table.wiringGroup(0, Wiring1P3W, {2, 3});
        table.harmonicOrders(1, 1);
        for (int e = 0; e < GlobalData::ElementCount; ++e)
            table.board(e).maxHarmonicOrder = maxOrder;
    };
    return setup;
}

// Every element and the motor board beside them.
SessionSetup elementEightSetup()
{
    SessionSetup setup;
    setup.motor = true;
    setup.motorInSlot8 = false;
    return setup;
}

// Order 0 has a row too, hence `order` + 1 rows of 132 bytes after the fixed 88. For order 100
// that is 88 + 101 * 132 = 13,420 bytes, for order 500 it is 66,220.
quint64 harmonicBlock(quint64 order) { return 88 + (order + 1) * 132; }

} // namespace

// Qt Test runs the private slots in the order they are declared and calls init() before each test
// function and each data row. The mask tests need just a current host; the tests that write or
// build a configuration from an instrument's set-up first call connectWith(), which replaces the
// session left by the test before.
class StoreConfigTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_environment;
    std::unique_ptr<StoreHost> m_host;
    // A second main-window instance with a configuration file of its own. init() does not clear
    // it, so a test that uses it has to do so.
    std::unique_ptr<StoreHost> m_secondHost;
    // Handed out by address through ElementRangeHost, so it has to stay alive until
    // cleanupTestCase() takes the pointer back.
    KnownRanges m_ranges;
    SessionFixture m_fixture;
    // True once a session has both started and delivered its first frame; it decides whether
    // stop() is called before the next start and at the end.
    bool m_connected = false;
    QTemporaryDir m_dir;

    bool connectWith(const SessionSetup &setup)
    {
        if (m_connected)
            m_fixture.stop();
        // The && keeps the order: the wait for a first frame begins only after a successful start.
        // The frame matters because the tests read element, group and motor state from the
        // analyzer straight afterwards.
        m_connected = m_fixture.start(setup) && m_fixture.connectAndWaitForFirstFrame();
        return m_connected;
    }

    // Everything selected on every page, through the operations the pages use.
    void selectEverything(Items &items)
    {
        // selectAll() works on the page held in `items`, so the page is moved through the range,
        // both ends included. It is left at ComputedPage, and callers that go on to change a
        // selection must set the page again.
        for (int page = Items::FirstElementPage; page <= Items::ComputedPage; ++page) {
            items.page = page;
            items.selectAll(Items::WaveMasks | Items::BasicMasks | Items::HarmonicMasks);
        }
    }

    // The masks go into the writer's configuration first, then the run's name and count, and
    // storeConfig() writes the result. The returned path is the store file's name with "config_"
    // in front, in the same directory.
    QString writeConfiguration(ConfigWriter &writer, Items &items, const QString &name, quint64 count = 1)
    {
        writer.buildConfig(&items);
        const QString path = m_dir.filePath(name);
        writer.setRun(path, count);
        writer.storeConfig();
        return StoreJobConCurrent::configFileName(path);
    }

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_environment.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_host.reset(new StoreHost(1));
        m_secondHost.reset(new StoreHost(2));
        ConfigModelHost::setCurrent(m_host.get());
        ElementRangeHost::setCurrent(&m_ranges);
    }

    void cleanupTestCase()
    {
        if (m_connected)
            m_fixture.stop();
        // Both hosts are held as plain pointers to objects this class owns. They are unset here so
        // that nothing can reach them once the test object is destroyed.
        ElementRangeHost::setCurrent(nullptr);
        ConfigModelHost::setCurrent(nullptr);
    }

    // Starts each row with an empty configuration and the first host current, so a mask kept by
    // one row cannot satisfy the next.
    void init()
    {
        m_host->position = ConfigModelHost::SaveToPc;
        m_host->configuration()->clear();
        ConfigModelHost::setCurrent(m_host.get());
        Settings::instance()->setValue(SettingsKeys::SysStoreStoreMode, 2);
    }

    void itemCodesSetTheirBits_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("key"); // empty: the code is not on the page
        QTest::addColumn<int>("bit");

        struct Row
        {
            int page;
            int code;
            const char *key;
            int bit;
        };
        // The rows sit on the edges of the code ranges. On an element page, codes 1 to 35 are bits
        // 0 to 34 and 53 to 62 follow as bits 35 to 44, while harmonic codes keep their own
        // number, 40 being bit 40. On a wiring group page harmonic bits start at zero, so 40 is
        // bit 4, and code 63 is basic bit 35. The two wave codes run backwards: 1000 is bit 1,
        // 1001 is bit 0.
        const Row rows[] = {
            {ElementPage, 1, "Element2/GUI/File/BaiscMask", 0},
            {ElementPage, 35, "Element2/GUI/File/BaiscMask", 34},
            {ElementPage, 36, "Element2/GUI/File/HarmMask", 36},
            {ElementPage, 40, "Element2/GUI/File/HarmMask", 40},
            {ElementPage, 52, "Element2/GUI/File/HarmMask", 52},
            {ElementPage, 53, "Element2/GUI/File/BaiscMask", 35},
            {ElementPage, 62, "Element2/GUI/File/BaiscMask", 44},
            {ElementPage, 1000, "Element2/GUI/File/WaveMask", 1},
            {ElementPage, 1001, "Element2/GUI/File/WaveMask", 0},
            {Items::MotorPage, 82, "GUI/File/Motor-BasicMask", 0},
            {Items::MotorPage, 92, "GUI/File/Motor-BasicMask", 10},
            {Items::MotorPage, 1002, "GUI/File/Motor-WaveMask", 1},
            {Items::MotorPage, 1003, "GUI/File/Motor-WaveMask", 0},
            {Items::ComputedPage, 93, "GUI/File/UserFunction-BasicMask", 0},
            {Items::ComputedPage, 120, "GUI/File/UserFunction-BasicMask", 27},
            {GroupAPage, 1, "GUI/File/Group1-BasicMask", 0},
            {GroupAPage, 35, "GUI/File/Group1-BasicMask", 34},
            {GroupAPage, 36, "GUI/File/Group1-HarmMask", 0},
            {GroupAPage, 40, "GUI/File/Group1-HarmMask", 4},
            {GroupAPage, 41, "GUI/File/Group1-HarmMask", 5},
            {GroupAPage + 2, 63, "GUI/File/Group3-BasicMask", 35},
            {GroupAPage, 81, "GUI/File/Group1-BasicMask", 53},
            {ElementPage, 0, "", -1},
            {ElementPage, 121, "", -1},
            {ElementPage, 999, "", -1},
            {GroupAPage, 42, "", -1},
            {Items::ComputedPage, 1, "", -1},
            {Items::MotorPage, 1000, "", -1},
        };
        // Both store positions share the codes and keys and differ in the place the mask is kept,
        // so the 28 rows are run twice, 56 in all.
        for (int position : {ConfigModelHost::SaveToPc, ConfigModelHost::SaveToInstrument}) {
            for (const Row &row : rows) {
                QTest::addRow("position %d, page %d, code %d", position, row.page, row.code)
                    << position << row.page << row.code << QString::fromLatin1(row.key) << row.bit;
            }
        }
    }

    void itemCodesSetTheirBits()
    {
        QFETCH(int, position);
        QFETCH(int, page);
        QFETCH(int, code);
        QFETCH(QString, key);
        QFETCH(int, bit);
        m_host->position = position;
        // Reads the mask from the place the position selects: the host's configuration for the
        // computer, the settings store for the instrument. A missing key counts as 0.
        auto stored = [&](const QString &k) {
            return position == ConfigModelHost::SaveToPc
                ? m_host->configuration()->value(k, 0).toULongLong()
                : Settings::instance()->value(k, 0).toULongLong();
        };

        Items items;
        items.page = page;
        const Items before = items;
        items.selectItem(code);
        if (key.isEmpty()) {
            // The copy was taken after the page was set, so the two objects can differ only
            // through selectItem(). Comparing their bytes shows that a refused code touches no
            // mask of another page or kind either.
            QVERIFY(std::memcmp(&items, &before, sizeof items) == 0);
            QVERIFY(!items.isItemSelected(code, false));
            QVERIFY(m_host->configuration()->allKeys().isEmpty());
            return;
        }
        QVERIFY(items.isItemSelected(code, false));
        // The whole stored value is compared, so a stray second bit fails as well. The 1 has to be
        // a quint64, because bits such as 52 do not fit a shift of an int.
        QCOMPARE(stored(key), quint64(1) << bit);
        if (position == ConfigModelHost::SaveToInstrument)
            QVERIFY(m_host->configuration()->allKeys().isEmpty());

        // A new object has no memory of the selection, so the bit can only come from what was
        // stored. The page is set after loadMasks(), which therefore has to load masks without
        // being told the page.
        Items reloaded;
        reloaded.loadMasks();
        reloaded.page = page;
        QVERIFY(reloaded.isItemSelected(code, false));

        items.deselectItem(code);
        QVERIFY(!items.isItemSelected(code, false));
        QCOMPARE(stored(key), quint64(0));
    }

    void selectingASelectedItemWritesNothing()
    {
        Items items;
        items.page = ElementPage;
        items.selectItem(5);
        const QString key = QStringLiteral("Element2/GUI/File/BaiscMask");
        // Someone else changes the file: a second write of the same bit
        // would put the mask back.
        {
            // The inner scope matters: destroying this QSettings writes the 0 to the file, and the
            // sync() that follows makes the host's configuration take it in.
            QSettings other(m_host->fileName(), QSettings::IniFormat);
            other.setValue(key, 0);
        }
        m_host->configuration()->sync();
        QCOMPARE(m_host->configuration()->value(key).toULongLong(), quint64(0));
        // `items` still has bit 4 set in memory, so this call finds nothing to change. If it wrote
        // regardless, the file would hold 16 instead of 0.
        items.selectItem(5);
        m_host->configuration()->sync();
        QCOMPARE(QSettings(m_host->fileName(), QSettings::IniFormat).value(key).toULongLong(), quint64(0));
    }

    void selectionStateFollowsThePage()
    {
        Items items;
        items.page = ElementPage;
        QCOMPARE(items.selectionState(Items::AllKinds), int(Items::NothingSelected));
        items.selectAll(Items::WaveMasks | Items::BasicMasks | Items::HarmonicMasks);
        QCOMPARE(items.selectionState(Items::AllKinds), int(Items::AllSelected));
        // Code 40 is a harmonic item, so taking it away makes both combinations that include
        // harmonics partial, while the state of the waves alone stays complete.
        items.deselectItem(40);
        QCOMPARE(items.selectionState(Items::AllKinds), int(Items::PartlySelected));
        QCOMPARE(items.selectionState(Items::BasicAndHarmonic), int(Items::PartlySelected));
        QCOMPARE(items.selectionState(0), int(Items::AllSelected)); // waves only
    }

    void eachInstanceKeepsItsOwnSelection()
    {
        Items first;
        first.page = 0;
        first.selectItem(5);
        // The host that is current when selectItem() runs decides the file. Both objects use page
        // 0 and the same key, so sharing one file would let the second write replace the first:
        // code 5 gives 16, code 7 gives 64.
        ConfigModelHost::setCurrent(m_secondHost.get());
        m_secondHost->configuration()->clear();
        Items second;
        second.page = 0;
        second.selectItem(7);
        ConfigModelHost::setCurrent(m_host.get());

        const QString key = QStringLiteral("Element0/GUI/File/BaiscMask");
        QCOMPARE(QSettings(m_host->fileName(), QSettings::IniFormat).value(key).toULongLong(), quint64(1) << 4);
        QCOMPARE(QSettings(m_secondHost->fileName(), QSettings::IniFormat).value(key).toULongLong(), quint64(1) << 6);
        QVERIFY(m_host->fileName() != m_secondHost->fileName());
    }

    void nothingIsKeptWithoutAMainWindow()
    {
        ConfigModelHost::setCurrent(nullptr);
        Items items;
        items.page = 0;
        items.selectItem(3);
        Items reloaded;
        // A value is planted so that loadMasks() has to overwrite it with 0; an early return
        // without a host would leave 99 behind.
        reloaded.m_element_basic_mask[0] = 99;
        reloaded.loadMasks();
        QCOMPARE(reloaded.m_element_basic_mask[0], quint64(0));
        ConfigModelHost::setCurrent(m_host.get());
        QVERIFY(m_host->configuration()->allKeys().isEmpty());
    }

    void configurationFileHoldsTheRun()
    {
        QVERIFY(connectWith(firstSetup()));
        Settings::instance()->setValue(SettingsKeys::SysStoreStoreMode, 2);
        GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
        // Checked before anything is written, since the byte offsets and sizes below hold only for
        // this set of elements, this one group and the motor card in slot 8.
        QCOMPARE(analyzer->elementMask() & 0xFF, 0x0Du);
        QCOMPARE(analyzer->wiringGroupMask(), 1u);
        QVERIFY(analyzer->motorInSlot8());

        Settings *settings = Settings::instance();
        settings->setValue(SettingsKeys::SysUpdateRate, 10);
        settings->setValue(SettingsKeys::SysUpdateRateAuto, false);
        settings->setValue(QString(SettingsKeys::GuiIntegWpTypeElementFormat).arg(2), 1);
        settings->setValue(QString(SettingsKeys::ElementSyncSyncIndexFormat).arg(0), 3);
        settings->setValue(QString(SettingsKeys::ElementPowerScalingSwitchFormat).arg(3), true);
        // Longer than the 32-byte slot on purpose. Byte 2644 onwards must hold 31 characters and a
        // closing zero, without running into the next element's slot.
        settings->setValue(QString(SettingsKeys::ElementPowerVtFormat).arg(0), QString(40, QLatin1Char('7')));
        settings->setValue(SettingsKeys::GuiFileFileComment, QStringLiteral("A comment of 25 bytes ok"));
        settings->setValue(SettingsKeys::GuiWaveCrestFactor, QStringLiteral("6.0"));
        settings->setValue(SettingsKeys::GuiMeasureDegree, 360);
        GsysUserDefineCalculate *user = GsysUserDefineCalculate::instance();
        user->setCalculateIsOn(0, true, false);
        user->setCalculateName(0, QStringLiteral("Pump"), false);
        user->setEfficiencyNumer(0, NUMERATORS(1));
        user->setEfficiencyDeno(0, DENOMINATORS(3));
        user->setUdef(1, 0, NUMERATORS(9));
        // Installed while the configuration is built and written, and removed before the checks.
        // The event's text at byte 3940 must still be the plain "No Expression", whatever language
        // the program shows.
        MarkingTranslator marking("UserDefEvent");
        QCoreApplication::installTranslator(&marking);

        Items items;
        selectEverything(items);
        // Pages 2 and 3 keep their basic items alone, so elements 3 and 4 must be recorded with no
        // samples and no harmonic orders beside the complete element 1.
        items.page = ElementPage;
        items.clearAll(Items::WaveMasks | Items::HarmonicMasks);
        items.page = 3;
        items.clearAll(Items::WaveMasks | Items::HarmonicMasks);
        ConfigWriter writer;
        const QString configPath = writeConfiguration(writer, items, QStringLiteral("run1.ssf"));
        QCoreApplication::removeTranslator(&marking);
        QCOMPARE(configPath, m_dir.filePath(QStringLiteral("config_run1.ssf")));
        const QByteArray b = fileBytes(configPath);
        QCOMPARE(b.size(), 4600);

        QCOMPARE(at<quint32>(b, 0), 0x5A5A5A5Au);
        QCOMPARE(at<quint32>(b, 4), analyzer->elementMask());
        QCOMPARE(at<quint32>(b, 8), analyzer->motorWord());
        QCOMPARE(at<quint32>(b, 12), 1u);
        QCOMPARE(at<quint64>(b, 16), quint64(1));
        QCOMPARE(at<quint32>(b, 24), 4u);
        QCOMPARE(at<qint32>(b, 28), -1);
        QCOMPARE(at<qint32>(b, 32), -1);
        QCOMPARE(at<quint32>(b, 36), 0u);
        QCOMPARE(at<quint64>(b, 40), ~quint64(0));
        // Element 1: everything, orders to 100 at the 10 ms rate; elements 3
        // and 4 basic only; element 2 absent.
        QCOMPARE(at<quint32>(b, 48), 1u);
        QCOMPARE(at<quint32>(b, 48 + 12), 1080u);
        QCOMPARE(at<quint32>(b, 48 + 24), 100u);
        QCOMPARE(at<quint64>(b, 48 + 28), ~quint64(0));
        // Element blocks lie 36 bytes apart by index: element 2 at 84, element 3 at 48 + 72 = 120.
        // Eight of them end at 336, where the three group blocks of the same size begin, and those
        // end at the motor's block at 444.
        QCOMPARE(at<quint32>(b, 48 + 36), 0u);
        QCOMPARE(at<quint64>(b, 48 + 36 + 4), quint64(0));
        QCOMPARE(at<quint32>(b, 48 + 72), 1u);
        QCOMPARE(at<quint32>(b, 48 + 72 + 12), 0u);
        QCOMPARE(at<quint32>(b, 48 + 72 + 24), 0u);
        QCOMPARE(at<quint32>(b, 336), 1u);
        QCOMPARE(at<quint32>(b, 336 + 12), 0u);
        // The group's orders follow its own harmonic mask, so they are 100 although its member
        // elements 3 and 4 record no harmonics.
        QCOMPARE(at<quint32>(b, 336 + 24), 100u);
        QCOMPARE(at<quint32>(b, 336 + 36), 0u); // group B absent
        QCOMPARE(at<quint32>(b, 444), 2u);
        // Motor codes start at 82 for bit 0, so codes 88 to 92 are bits 6 to 10, which together
        // make 0x7C0.
        QCOMPARE(at<quint64>(b, 448), ~quint64(0x7C0)); // motor mode 0: codes 88 to 92 cleared
        QCOMPARE(at<quint32>(b, 456), 1500u);
        QCOMPARE(at<quint32>(b, 468), 0u);

        QCOMPARE(at<qint32>(b, 480), 1);
        QCOMPARE(b.mid(484, 5), QByteArray("Pump\0", 5));
        QCOMPARE(b.mid(496, 64), QByteArray(64, '\0'));
        QCOMPARE(at<qint32>(b, 2080), 1);
        QCOMPARE(at<qint32>(b, 2084), 3);
        QCOMPARE(at<qint32>(b, 2128 + 32), 9);
        QCOMPARE(at<quint32>(b, 2192 + 2 * 4), 1u);
        QCOMPARE(at<quint32>(b, 2256), 10u);
        QCOMPARE(at<quint32>(b, 2260 + 3 * 4), 1u);
        QCOMPARE(at<quint32>(b, 2296), 3u);
        QCOMPARE(at<quint32>(b, 2372), 360u);
        QCOMPARE(at<float>(b, 2376), 0.5f);
        QCOMPARE(at<float>(b, 2384), 6.0f);
        QCOMPARE(b.mid(2644, 32), QByteArray(31, '7') + QByteArray(1, '\0'));
        QCOMPARE(b.mid(2644 + 32, 32), QByteArray(32, '\0')); // element 2 absent
        QCOMPARE(at<qint32>(b, 3764), 100);
        QCOMPARE(at<qint32>(b, 3796), 1);
        // Ranges come from the installed KnownRanges and are recorded a thousand times larger.
        // Each element takes 12 bytes, so element 3 is found 24 bytes in, and the absent element 2
        // leaves its 12 bytes zero.
        QCOMPARE(at<float>(b, 3828 + 2 * 12), KnownRanges::voltage(2) * 1000.0f);
        QCOMPARE(at<float>(b, 3828 + 2 * 12 + 4), KnownRanges::current(2) * 1000.0f);
        QCOMPARE(at<quint32>(b, 3828 + 2 * 12 + 8), 1u);
        QCOMPARE(b.mid(3828 + 12, 12), QByteArray(12, '\0'));
        UserDefEvent *event = analyzer->userEvent(0);
        QCOMPARE(at<quint32>(b, 3924), event->isEnabled() ? 1u : 0u);
        QCOMPARE(b.mid(3924 + 4, 12), (event->name().toLatin1().left(8) + QByteArray(12, '\0')).left(12));
        QCOMPARE(b.mid(3940, 14), QByteArray("No Expression\0", 14));
        // The text is cut to 18 bytes, "A comment of 25 by", and the ten bytes after it up to the
        // record size at 4592 stay zero.
        QCOMPARE(b.mid(4564, 18), QByteArray("A comment of 25 bytes ok").left(18));
        QCOMPARE(b.mid(4582, 10), QByteArray(10, '\0'));

        // The sum is 70,252 bytes. Elements 3 and 4 add just 272 + 88 each, while element 1 also
        // adds 1080 * 16 for its waves and a harmonic block of 13,420.
        const quint64 expected = 8 + (272 + 88) + 1080 * 16 + harmonicBlock(100) + 2 * (272 + 88) + 576 + 4
            + 101 * 132 + 2 * 48 + 1500 * 16 + 456;
        QCOMPARE(at<quint64>(b, 4592), expected);
        QCOMPARE(StoreJobConCurrent::recordSize(writer.config()), expected);

        // The converter reads the same record and takes its masks.
        ConvertJobConCurrent converter;
        QVERIFY(converter.loadConfig(configPath));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&converter.config()), 4600), b);
        QCOMPARE(quint64(converter.itemSetting().m_element_basic_mask[2]), quint64(writer.config().elements[2].basicMask));
        QCOMPARE(quint64(converter.itemSetting().m_element_hrm_mask[0]), ~quint64(0));
        QCOMPARE(quint64(converter.itemSetting().m_wire_hrm_mask[0]), ~quint64(0));
        QCOMPARE(quint64(converter.itemSetting().m_motor_baisc_mask), ~quint64(0x7C0));
        QCOMPARE(quint64(converter.itemSetting().m_user_function_mask), ~quint64(0));

        // A file cut at 3,000 bytes still loads, with zeros after.
        const QString shortPath = m_dir.filePath(QStringLiteral("config_short.ssf"));
        QFile cut(shortPath);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write(b.left(3000));
        cut.close();
        QVERIFY(converter.loadConfig(shortPath));
        const QByteArray loaded(reinterpret_cast<const char *>(&converter.config()), 4600);
        QCOMPARE(loaded.left(3000), b.left(3000));
        // The converter still holds the complete configuration from the load above, so zeros here
        // show that a short file does not leave the earlier run's tail in place.
        QCOMPARE(loaded.mid(3000), QByteArray(1600, '\0'));
        QVERIFY(!converter.loadConfig(m_dir.filePath(QStringLiteral("config_missing.ssf"))));
    }

    void wavesOnlyModeRecordsWavesOnly()
    {
        QVERIFY(connectWith(firstSetup()));
        Settings::instance()->setValue(SettingsKeys::SysStoreStoreMode, Items::WavesOnly);
        Items items;
        selectEverything(items);
        ELEMENT_CONFIG_TYPE config;
        // Zeroed first, so each zero checked below also shows that getConfigMaskFromUserDefine()
        // did not put a mask there, though everything is selected.
        std::memset(&config, 0, sizeof config);
        items.getConfigMaskFromUserDefine(config);
        QCOMPARE(quint64(config.userFunctionMask), quint64(0));
        for (int e : {0, 2, 3}) {
            QCOMPARE(quint64(config.elements[e].waveMask), ~quint64(0));
            QCOMPARE(quint64(config.elements[e].basicMask), quint64(0));
            QCOMPARE(quint64(config.elements[e].harmonicMask), quint64(0));
        }
        QCOMPARE(quint64(config.elements[1].waveMask), quint64(0));
        QCOMPARE(quint64(config.wiringGroups[0].basicMask), quint64(0));
        QCOMPARE(quint64(config.wiringGroups[0].harmonicMask), quint64(0));
        QCOMPARE(quint64(config.motor.waveMask), ~quint64(0));
        QCOMPARE(quint64(config.motor.basicMask), quint64(0));
    }

    void elementEightLeavesNoMotorBlock()
    {
        QVERIFY(connectWith(elementEightSetup()));
        QVERIFY(GPowerAnalyzer::instance()->elementMask() & 0x80);
        // The motor word is set even though element 8 sits in its place, so a nonzero word alone
        // must not lead to a motor block. With the motor items selected, the record is still just
        // 8 + 456 = 464 bytes.
        QVERIFY(GPowerAnalyzer::instance()->motorWord() != 0);
        Settings::instance()->setValue(SettingsKeys::SysUpdateRate, 500);
        Items items;
        items.page = Items::MotorPage;
        items.selectAll(Items::WaveMasks | Items::BasicMasks);
        ConfigWriter writer;
        const QByteArray b = fileBytes(writeConfiguration(writer, items, QStringLiteral("run8.ssf")));
        QCOMPARE(at<quint32>(b, 444), 0u);
        QCOMPARE(at<quint32>(b, 456), 0u);
        QCOMPARE(at<quint64>(b, 4592), quint64(8 + 456));
    }

    void instrumentHarmonicOrdersAreKeptInRange_data()
    {
        QTest::addColumn<quint32>("reported");
        QTest::newRow("600") << 600u;
        // As a signed number this is -1, which would slip under a signed upper limit of 500; 600
        // is the plain case above it.
        QTest::newRow("0xFFFFFFFF") << 0xFFFFFFFFu;
    }

    void instrumentHarmonicOrdersAreKeptInRange()
    {
        QFETCH(quint32, reported);
        QVERIFY(connectWith(firstSetup(reported)));
        Settings::instance()->setValue(SettingsKeys::SysUpdateRate, 500);
        Items items;
        items.page = 0;
        items.selectAll(Items::HarmonicMasks);
        ConfigWriter writer;
        const QByteArray b = fileBytes(writeConfiguration(writer, items, QStringLiteral("orders.ssf")));
        QCOMPARE(at<qint32>(b, 3764), 500);
        QCOMPARE(at<quint32>(b, 48 + 24), 500u);
        QVERIFY(at<qint32>(b, 3796) <= 500);
        // One harmonic block at the limit: 8 + 66,220 + 456 = 66,684 bytes.
        QCOMPARE(at<quint64>(b, 4592), quint64(8 + harmonicBlock(500) + 456));
        QVERIFY(GLocalPowerAnalyzer::countsFitBlock(writer.config()));
    }

    void failedRewriteKeepsTheFirstConfiguration()
    {
        QVERIFY(connectWith(firstSetup()));
        Items items;
        selectEverything(items);
        ConfigWriter writer;
        const QString path = writeConfiguration(writer, items, QStringLiteral("full.ssf"));
        const QByteArray first = fileBytes(path);
        QCOMPARE(at<quint64>(first, 16), quint64(1));
        writer.setRun(m_dir.filePath(QStringLiteral("full.ssf")), 42);
        {
            // 4,000 bytes is less than the 4,600 of a configuration, so the rewrite fails part
            // way. The scope lifts the limit before the files are examined and the rewrite is
            // tried again.
            ScopedFileSizeLimit limit(4000);
            QVERIFY(limit.isValid());
            writer.storeConfig();
        }
        QCOMPARE(fileBytes(path), first);
        // Looks for a temporary file left beside the target, recognised by the target's name
        // followed by a further suffix.
        const QStringList left = QDir(m_dir.path()).entryList(QDir::Files);
        for (const QString &name : left)
            QVERIFY2(!name.contains(QLatin1String("config_full.ssf.")), qPrintable(name));
        // Without the limit the rewrite goes through.
        writer.storeConfig();
        QCOMPARE(at<quint64>(fileBytes(path), 16), quint64(42));
    }

    void runWithoutRecordsLeavesNoFiles()
    {
        const QString storePath = m_dir.filePath(QStringLiteral("empty.ssf"));
        // An empty store file has to exist beforehand, as it does after a run that recorded
        // nothing; with a count of 0, storeConfig() must remove it and write no configuration.
        QFile store(storePath);
        QVERIFY(store.open(QIODevice::WriteOnly));
        store.close();
        ConfigWriter writer;
        writer.setRun(storePath, 0);
        writer.storeConfig();
        QVERIFY(!QFile::exists(storePath));
        QVERIFY(!QFile::exists(StoreJobConCurrent::configFileName(storePath)));
    }
};

QTEST_MAIN(StoreConfigTest)
#include "tst_storeconfig.moc"
