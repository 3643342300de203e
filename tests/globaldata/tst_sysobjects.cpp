/*
 * Exercises the shared measurement objects and the settings-backed configuration classes. The
 * object tests check the zeroed start state, copies that run against a locked reader, and indexes
 * outside the valid range. The configuration tests call a setter and then look at the stored
 * setting, the signals or the returned code. The tests use singletons and one common settings
 * store, so initTestCase has to bind the live analyzer first, and tests plant the values they
 * depend on.
 */
#include "GPowerConfigMotor.h"
#include "GglobalDataTable.h"
#include "GsysConfig_FileSave.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <memory>

namespace {

// Copies whole areas of alternating fill bytes into an object while a reader
// thread checks, under the object's lock, that first, middle and last byte agree.
template <typename Area, typename Object, typename Copy>
int tornReadsDuringCopies(Object *object, Copy copyInto, int milliseconds)
{
    std::unique_ptr<Area> first(new Area);
    std::unique_ptr<Area> second(new Area);
    // Each area is filled with a single byte value, so any mix of two copies shows as differing
    // bytes.
    std::memset(first.get(), 0x11, sizeof(Area));
    std::memset(second.get(), 0x22, sizeof(Area));

    std::atomic<bool> stop(false);
    std::atomic<int> torn(0);
    std::atomic<int> reads(0);
    // The lambda refers to local variables of this function, so the thread must have ended before
    // the function returns.
    QThread *reader = QThread::create([&] {
        while (!stop.load()) {
            object->lock();
            // Looks at the raw bytes of the object's data. Area must be the type of that data,
            // otherwise the middle and last offsets would point to the wrong place.
            const auto *bytes = reinterpret_cast<const unsigned char *>(&object->data);
            const unsigned char head = bytes[0];
            if (bytes[sizeof(Area) / 2] != head || bytes[sizeof(Area) - 1] != head)
                ++torn;
            object->unlock();
            // Counted outside the lock, to keep the time the writer is held off short.
            ++reads;
        }
    });
    reader->start();
    QElapsedTimer timer;
    timer.start();
    int round = 0;
    // Both conditions must be met: the time has passed and the reader has made 100 checks. Without
    // the second, a thread that starts late could let the test pass with nothing checked.
    while (timer.elapsed() < milliseconds || reads.load() < 100)
        copyInto(++round % 2 ? first.get() : second.get());
    stop = true;
    // Waiting comes before the delete, because a QThread must not be destroyed while it is
    // running. It also makes the torn count final.
    reader->wait();
    delete reader;
    return torn.load();
}

} // namespace

class TestSysObjects : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    Settings *settings() { return m_env->settings(); }

private slots:
    void initTestCase()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
    }

    // Uses new local objects, not the live ones, which other tests write to. Fields from different
    // places are sampled, including the last byte of an array and the second motor.
    void objectsStartZeroFilled()
    {
        GsysElementNormal element;
        GsysWiringGroup group;
        GsysElementMotor motor;
        QCOMPARE(element.data.basic.urms, 0.0f);
        QCOMPARE(element.data.block21[255], quint8(0));
        QCOMPARE(element.boardConfig.boardType, 0u);
        QCOMPARE(group.data.sequence.posP, 0.0f);
        QCOMPARE(motor.data.motors[1].pm, 0.0f);
    }

    // The writer side takes no lock here. Only the setters themselves can keep a copy and a locked
    // read apart, which is what the expected 0 torn reads proves for each object type.
    void copiesNeverTearAgainstLockedReaders()
    {
        GPowerAnalyzer *live = GPowerAnalyzer::instance();
        QCOMPARE(tornReadsDuringCopies<ELEMENT_DATA_TYPE>(
                     live->elementObject(3), [&](const ELEMENT_DATA_TYPE *area) { live->setElementData(3, area); }, 200),
                 0);
        QCOMPARE(tornReadsDuringCopies<WIRING_GROUP_DATA_TYPE>(
                     live->wiringGroupObject(1),
                     [&](const WIRING_GROUP_DATA_TYPE *area) { live->setWiringGroupData(1, area); }, 200),
                 0);
        QCOMPARE(tornReadsDuringCopies<MOTOR_DATA_TYPE>(
                     live->motorObject(), [&](const MOTOR_DATA_TYPE *area) { live->setMotorData(area); }, 200),
                 0);
    }

    void outOfRangeCopiesAreIgnored()
    {
        GPowerAnalyzer *live = GPowerAnalyzer::instance();
        std::unique_ptr<ELEMENT_DATA_TYPE> area(new ELEMENT_DATA_TYPE());
        area->basic.urms = 42.0f;
        // Registered before the call, because QtTest fails the test if an announced message does
        // not arrive. This makes the warning itself part of the check.
        QTest::ignoreMessage(QtWarningMsg, "setElementData: element 8 out of range, data ignored");
        live->setElementData(8, area.get());
        // The element index is unsigned, so -1 appears as 4294967295 in the message, while the
        // wiring group index below is signed and is printed as -1.
        QTest::ignoreMessage(QtWarningMsg, "setElementData: element 4294967295 out of range, data ignored");
        live->setElementData(unsigned(-1), area.get());
        live->setElementData(0, nullptr); // no data is no error
        std::unique_ptr<WIRING_GROUP_DATA_TYPE> groupArea(new WIRING_GROUP_DATA_TYPE());
        QTest::ignoreMessage(QtWarningMsg, "setWiringGroupData: wiring group 3 out of range, data ignored");
        live->setWiringGroupData(3, groupArea.get());
        QTest::ignoreMessage(QtWarningMsg, "setWiringGroupData: wiring group -1 out of range, data ignored");
        live->setWiringGroupData(-1, groupArea.get());
        ELEMENT_BOARD_CONFIG_TYPE board = {};
        board.wiringGroup = 42;
        QTest::ignoreMessage(QtWarningMsg, "setElementBoardConfig: element 8 out of range, configuration ignored");
        live->setElementBoardConfig(8, &board);
        // The refused calls carried the marker value 42. Looking at every element shows that a bad
        // index was not redirected to a valid one.
        for (int e = 0; e < GlobalData::ElementCount; ++e) {
            QVERIFY(live->elementObject(e)->data.basic.urms != 42.0f);
            QVERIFY(live->elementObject(e)->boardConfig.wiringGroup != 42u);
        }
        QVERIFY(!live->elementObject(8));
        QVERIFY(!live->wiringGroupObject(3));
    }

    // Motors count from 0 but the setting keys from 1, so motor 0 is stored under SpeedType1. The
    // two last columns pin how many signals of each kind one call emits.
    void speedAndTorqueTypesStoreAndSignal_data()
    {
        QTest::addColumn<bool>("torque");
        QTest::addColumn<int>("motor");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("speedSignals");
        QTest::addColumn<int>("torqueSignals");
        QTest::newRow("speed of motor 0") << false << 0 << "Motor/SpeedType1" << 1 << 0;
        QTest::newRow("speed of motor 1") << false << 1 << "Motor/SpeedType2" << 1 << 0;
        QTest::newRow("torque of motor 0") << true << 0 << "Motor/TorqueType1" << 0 << 1;
        QTest::newRow("torque of motor 1 announces speed") << true << 1 << "Motor/TorqueType2" << 1 << 0;
        QTest::newRow("torque of motor 2 is silent") << true << 2 << "Motor/TorqueType3" << 0 << 0;
    }
    void speedAndTorqueTypesStoreAndSignal()
    {
        QFETCH(bool, torque);
        QFETCH(int, motor);
        QFETCH(QString, key);
        QFETCH(int, speedSignals);
        QFETCH(int, torqueSignals);
        GPowerConfigMotor *config = GPowerConfigMotor::instance();
        QSignalSpy speed(config, &GPowerConfigMotor::sigSpeedChanged);
        QSignalSpy torqueSpy(config, &GPowerConfigMotor::sigTorqueChanged);
        if (torque)
            config->setTorqueType(motor, 5);
        else
            config->setSpeedType(motor, 5);
        QCOMPARE(settings()->value(key).toInt(), 5);
        QCOMPARE(speed.count(), speedSignals);
        QCOMPARE(torqueSpy.count(), torqueSignals);
    }

    // A result of 0 means accepted, -1 refused. The highest index is 16 for PLL but 17 for SYNC. A
    // motor in slot 8 blocks the PLL setting of element 7 only, not that of element 6.
    void pllAndSyncIndexesAreChecked_data()
    {
        QTest::addColumn<bool>("pll");
        QTest::addColumn<int>("element");
        QTest::addColumn<uint>("index");
        QTest::addColumn<bool>("motorInSlot8");
        QTest::addColumn<int>("result");
        QTest::newRow("pll slot 8, top index") << true << 7 << 16u << false << 0;
        QTest::newRow("pll index 17") << true << 7 << 17u << false << -1;
        QTest::newRow("pll slot 8 holds motor") << true << 7 << 3u << true << -1;
        QTest::newRow("pll slot 7 with motor") << true << 6 << 3u << true << 0;
        QTest::newRow("sync element 8") << false << 8 << 1u << false << -1;
        QTest::newRow("sync negative element") << false << -1 << 1u << false << -1;
        QTest::newRow("sync index 17") << false << 0 << 17u << false << 0;
        QTest::newRow("sync index 18") << false << 0 << 18u << false << -1;
    }
    void pllAndSyncIndexesAreChecked()
    {
        QFETCH(bool, pll);
        QFETCH(int, element);
        QFETCH(uint, index);
        QFETCH(bool, motorInSlot8);
        QFETCH(int, result);
        CONFIG_TABLE_TYPE table = {};
        // Bits 0 to 6 are set, so element 7 is not in the mask, yet its PLL index is accepted when
        // the motor bit is clear. It is the motor bit that decides.
        table.header.elementMask = 0x7F;
        table.header.motorWord = motorInSlot8 ? GlobalData::MotorInSlot8Bit : 0;
        // Must come before the setter is called, since the PLL check depends on the configuration
        // applied last.
        GPowerAnalyzer::instance()->applyConfig(&table);

        const QString key = QString(pll ? "Element%1/PLL/PLLIndex" : "Element%1/SYNC/SyncIndex").arg(element);
        // 99 is outside both index ranges. If it is still there afterwards, the refused call wrote
        // nothing.
        settings()->setValue(key, 99);
        GPowerConfigMotor *config = GPowerConfigMotor::instance();
        if (result != 0)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(pll ? "^PLL index refused: " : "^SYNC index refused: "));
        QCOMPARE(pll ? config->setPLLIndex(element, index) : config->setSyncIndex(element, index), result);
        QCOMPARE(settings()->value(key).toUInt(), result == 0 ? index : 99u);
    }

    void fileNamingSettings()
    {
        // The defaults show only while the store holds no file naming keys, so these checks come
        // before the first setter.
        GsysConfig_FileSave fresh;
        QCOMPARE(fresh.fileName(), QStringLiteral("tmpfile"));
        QCOMPARE(fresh.fileComment(), QString());
        QCOMPARE(fresh.fileNameMode(), 0);
        QCOMPARE(fresh.savePath(), QCoreApplication::applicationDirPath() + "/FileSave");

        fresh.setFileName(QStringLiteral("run1"));
        fresh.setFileComment(QStringLiteral("bench"));
        fresh.setFileNameMode(2);
        fresh.setSavePath(QStringLiteral("/data"));
        QCOMPARE(settings()->value("GUI/File/FileName").toString(), QStringLiteral("run1"));
        QCOMPARE(settings()->value("GUI/File/FileComment").toString(), QStringLiteral("bench"));
        QCOMPARE(settings()->value("GUI/File/FileNameMode").toInt(), 2);
        QCOMPARE(fresh.savePath(), QStringLiteral("/data"));

        // An equal value writes nothing: a value planted behind its back survives.
        settings()->setValue("GUI/File/FileName", "planted");
        // This object still holds "run1", so the setter sees no change and leaves the planted
        // value alone.
        fresh.setFileName(QStringLiteral("run1"));
        QCOMPARE(settings()->value("GUI/File/FileName").toString(), QStringLiteral("planted"));

        // A new object reads the store when it is created and so finds the planted name, while the
        // older one kept its own copy.
        GsysConfig_FileSave reloaded;
        QCOMPARE(reloaded.fileName(), QStringLiteral("planted"));
        QCOMPARE(reloaded.fileNameMode(), 2);
    }
};

// An application object is needed, as applicationDirPath() depends on it, but no GUI.
QTEST_GUILESS_MAIN(TestSysObjects)
#include "tst_sysobjects.moc"
