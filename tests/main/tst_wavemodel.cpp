// The wave model fed through the data hub as the session feeds it: loading
// from the settings file, the persisting setters, the waves, headers, ranges
// and math waves copied after each frame, and the number formatters.
#include "GcfgDataWave.h"
#include "GcfgDataWaveOperation.h"
#include "HubFixture.h"
#include "MeasureWindow.h"
#include "RangeWindow.h"
#include "TestSupport.h"
#include "ValueFormat.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

using namespace DataBuilders;
using Wave = GcfgDataWave;

// The slot whose range codes sendFrame sets apart from the elements' own.
constexpr int MotorSlot = GlobalData::MotorSlotIndex;
// Serves both as the number of points the wave checks compare and as the index of the first point
// past them, which has to stay zero in the model.
constexpr int Points = Wave::DefaultWavePoints;

// The present elements' waves: element e's voltage peaks at 100 + e, its
// current at 1 + e, each with its own phase; the motor's at 10 and 1500.
void fillKnownWaves(MeasurementBlockBuilder &frame, int pointsPerWidth = KnownWavePoints,
                    int validPoints = KnownWavePoints)
{
    for (int e = 0; e < GlobalData::ElementCount; ++e) {
        ELEMENT_DATA_TYPE &area = frame.element(e);
        // Each element counts one valid point less than the one before, so with 1080 element 3
        // gets 1077. The headers therefore differ, and a header copied from the wrong element
        // fails the comparison.
        writeWaveHeader(area.header, pointsPerWidth, validPoints - e, 0, 1);
        writeKnownWave(area.voltageSamples, 100.0 + e, 0.1 * e);
        writeKnownWave(area.currentSamples, 1.0 + e, 0.1 * e - 0.3);
    }
    writeWaveHeader(frame.motor().header, pointsPerWidth, validPoints, 0, 1);
    writeKnownWave(frame.motor().firstSamples, 10.0);
    writeKnownWave(frame.motor().secondSamples, 1500.0, 1.0);
}

} // namespace

// The environment, the frame builder, the range window and the math operation object live for the
// whole run, while init builds a new model before each test and each data row. A test changes the
// settings or m_frame, calls sendFrame, and reads the result from m_wave. The waves arrive while
// MW_WAVE is among the shown windows, so a wave test has to add it.
class WaveModelTest : public QObject
{
    Q_OBJECT

private:
    // Declared first and therefore destroyed last. cleanupTestCase leaves it and m_frame to the
    // destructor.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<GcfgDataWaveOperation> m_operation;
    std::unique_ptr<Wave> m_wave;
    std::unique_ptr<RangeWindow> m_ranges;
    std::unique_ptr<MeasurementBlockBuilder> m_frame;

    // A failing QVERIFY marks the test as failed but returns from this helper alone, so the caller
    // runs on with the settings it had.
    void writeSettingsFile(const QByteArray &text) { QVERIFY(m_env->writeSettingsFile(text)); }

    // A missing key comes back as an invalid QVariant, whose toInt is 0. A check that expects 0
    // through this helper would not tell a stored zero from an absent key.
    QVariant stored(const char *key) { return m_env->settings()->value(QString::fromLatin1(key)); }

    // With the motor card in slot eight the caller has to leave element 7 out of the list, as the
    // motor test does. The table goes to the hub before the connected signal, so whoever reacts to
    // the signal meets the new configuration.
    void sendConfiguration(bool motorInSlot8, QList<int> elements = {0, 1, 2, 3, 4, 5, 6, 7})
    {
        ConfigTableBuilder config;
        for (int e : elements)
            config.element(e).trackRanges(e);
        if (motorInSlot8)
            config.motorInSlot8();
        HubFixture::sendConfig(config);
        emit GPowerAnalyzer::instance()->sigDeviceConnected(QStringLiteral("R9-08"));
    }

    void sendFrame()
    {
        // The range codes are written anew for each frame because init zeroes the whole block. The
        // motor slot comes after the loop, so its codes 2 and 3 stand even if the loop has covered
        // that slot.
        for (int e = 0; e < GlobalData::ElementCount; ++e)
            m_frame->rangeStatus(e, KnownVoltageRangeIndex, KnownCurrentRangeIndex);
        m_frame->rangeStatus(MotorSlot, 2u, 3u);
        HubFixture::sendFrame(*m_frame);
    }

    // A fresh model on the given settings, as the session builds it after
    // reading the instrument's configuration.
    void reload(const QByteArray &settings)
    {
        writeSettingsFile(settings);
        // The old model goes before the new one is built. A single reset(new Wave) would construct
        // the second while the first still lives, and two models would exist side by side.
        m_wave.reset();
        m_wave.reset(new Wave);
        m_wave->cfgDataInit();
    }

private slots:
    void initTestCase()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_frame.reset(new MeasurementBlockBuilder);
        m_ranges.reset(new RangeWindow);
        m_operation.reset(new GcfgDataWaveOperation);
    }

    void init()
    {
        // No window is shown while the frame and the model are set up, so each test decides when
        // the first copy happens.
        GglobalDataTable::instance()->setShownWindows(0);
        sendConfiguration(false);
        // Wipes what the previous test wrote into the block, such as samples of amplitude 555 or
        // 77. The order matters: zero first, then the general contents from fillFrame, then the
        // known waves on top.
        std::memset(&m_frame->block(), 0, sizeof(G_GLOBAL_DATA_TABLE_TYPE));
        m_frame->fillFrame();
        fillKnownWaves(*m_frame);
        // A section without keys makes the model load its defaults. It also empties the store, on
        // which the setter rows that expect an absent key depend.
        reload("[GUI]\n");
    }

    // Runs after a failed test as well, so a window left shown or a model left alive does not
    // reach the next one.
    void cleanup()
    {
        GglobalDataTable::instance()->setShownWindows(0);
        m_wave.reset();
    }

    // By now cleanup has destroyed the last model, so the operation object and the range window
    // outlive every model built in the run.
    void cleanupTestCase()
    {
        m_operation.reset();
        m_ranges.reset();
    }

    // --- Loading ------------------------------------------------------------

    void emptyStoreGivesTheDefaults()
    {
        // Microseconds per division, so 5000 is 5 ms and the ten divisions of the screen span 50
        // ms.
        QCOMPARE(m_wave->periodLength(), 5000u);
        QCOMPARE(int(m_wave->waveScreens()), 1);
        QCOMPARE(m_wave->triggerMode(), int(Wave::TriggerOff));
        QCOMPARE(m_wave->waveSourceMask(), quint32(0x3FFFF));
        QVERIFY(m_wave->isScalingOn());
        QVERIFY(!m_wave->isWaveInfoOn());
        QVERIFY(!m_wave->isCursorOn());
        QCOMPARE(m_wave->cursorOnePosition(), 0);
        // Cursor positions run from 0 to 2160 across the screen, two steps for each of the 1080
        // default wave points.
        QCOMPARE(m_wave->maxRight(), 2160);
        QCOMPARE(m_wave->precision(), 6);
        QCOMPARE(m_wave->griddingMode(), 1u);
        QCOMPARE(m_wave->numberOfWavePoints(), 1080);
        QVERIFY(m_wave->interpolateState());
        QCOMPARE(m_wave->cursorOneXText(), QStringLiteral("0.0000 s"));
        // The default screens go round the six available: records 0 to 5 take screens 0 to 5,
        // record 6 takes 0 again and record 7 takes 1.
        for (quint8 record = 0; record < Wave::RecordCount; ++record) {
            QCOMPARE(m_wave->voltScreenNumber(record), quint8(record % 6));
            QCOMPARE(m_wave->voltScaling(record), 1.0);
            QCOMPARE(m_wave->curOffsetRate(record), 0.0);
        }
        // Index 10 lies past the last record. The scaling answers -1, which differs from the
        // default 1.0, but the screen number answers 0, which is also a valid screen.
        QCOMPARE(m_wave->voltScaling(10), -1.0);
        QCOMPARE(m_wave->voltScreenNumber(10), quint8(0));
    }

    void loadingChecksWhatTheStoreHolds_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<unsigned>("period");
        QTest::addColumn<int>("screens");
        QTest::addColumn<int>("wavePoints");
        QTest::addColumn<int>("record3VoltScreen");
        QTest::addColumn<int>("record3CurScreen");
        // In the ini format a backslash separates key levels, so this line under [GUI] is the key
        // GUI/Wave/PeriodLength. The store holds ten times the time per division: 20000 loads as
        // 2000.
        QTest::newRow("PeriodLength 20000") << QByteArray("Wave\\PeriodLength=20000\n") << 2000u << 1 << 1080 << 3
                                            << 3;
        // The check applies to the quotient: 300 / 10 = 30 is not accepted and becomes 50000. That
        // is not the 5000 an empty store gives, so a bad value and a missing one end differently.
        QTest::newRow("PeriodLength 300: quotient 30") << QByteArray("Wave\\PeriodLength=300\n") << 50000u << 1
                                                       << 1080 << 3 << 3;
        QTest::newRow("PeriodLength 30000000") << QByteArray("Wave\\PeriodLength=30000000\n") << 50000u << 1 << 1080
                                               << 3 << 3;
        // Screens count from 0, so 5 is the highest. Record 3 falls back to its own default, 3 % 6
        // = 3, and not to the nearest valid screen.
        QTest::newRow("screen numbers 6 and 255 take the default")
            << QByteArray("Wave\\Wave3VoltScreenNum=6\nWave\\Wave3CurScreenNum=255\n") << 5000u << 1 << 1080 << 3
            << 3;
        // Both ends of the valid range. The stored 0 must not be taken for a missing value, which
        // would give 3.
        QTest::newRow("screen numbers 5 and 0 kept")
            << QByteArray("Wave\\Wave3VoltScreenNum=5\nWave\\Wave3CurScreenNum=0\n") << 5000u << 1 << 1080 << 5 << 0;
        QTest::newRow("3000 wave points clamped") << QByteArray("Wave\\NumOfWavePoint=3000\n") << 5000u << 1 << 1500
                                                  << 3 << 3;
        // A negative count becomes 0 and does not wrap to a large unsigned number, which the upper
        // limit would turn into 1500.
        QTest::newRow("-5 wave points clamped") << QByteArray("Wave\\NumOfWavePoint=-5\n") << 5000u << 1 << 0 << 3
                                                << 3;
        QTest::newRow("four screens") << QByteArray("Wave\\ScreenNums=4\n") << 5000u << 4 << 1080 << 3 << 3;
    }
    void loadingChecksWhatTheStoreHolds()
    {
        QFETCH(QByteArray, settings);
        QFETCH(unsigned, period);
        QFETCH(int, screens);
        QFETCH(int, wavePoints);
        QFETCH(int, record3VoltScreen);
        QFETCH(int, record3CurScreen);
        reload("[GUI]\n" + settings);
        QCOMPARE(m_wave->periodLength(), period);
        QCOMPARE(int(m_wave->waveScreens()), screens);
        QCOMPARE(m_wave->numberOfWavePoints(), wavePoints);
        QCOMPARE(int(m_wave->voltScreenNumber(3)), record3VoltScreen);
        QCOMPARE(int(m_wave->curScreenNumber(3)), record3CurScreen);
    }

    // Unlike a bad screen number of a record, the count moves to the nearer limit, 9 to 6 and 0 to
    // 1, and the repaired value is written back to the store.
    void storedScreenCountOutsideOneToSixIsRepaired_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("screens");
        QTest::newRow("9 screens") << QByteArray("Wave\\ScreenNums=9\n") << 6;
        QTest::newRow("0 screens") << QByteArray("Wave\\ScreenNums=0\n") << 1;
    }
    void storedScreenCountOutsideOneToSixIsRepaired()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, screens);
        reload("[GUI]\n" + settings);
        QCOMPARE(int(m_wave->waveScreens()), screens);
        // An absent key would read as 0, which neither row expects, so this also proves that the
        // key is there.
        QCOMPARE(stored("GUI/Wave/ScreenNums").toInt(), screens);
    }

    // --- Setters ------------------------------------------------------------

    void settersStoreChangedValuesAndSignal_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<bool>("changes");
        // The signal travels as text so that each row can name its own. Nothing compares it with
        // the class at compile time, so a renamed signal or changed parameter has to be followed
        // here by hand.
        const QByteArray update = SIGNAL(sigWinWaveUpdate());
        // The action is the setter's short name, the channel counted from 0, and the value, so
        // channel 2 is U3. An invalid QVariant in the value column means that the key must still
        // be absent after the call.
        QTest::newRow("volt offset 0.5 on U3") << "voltOffset 2 0.5" << "GUI/Wave/Wave2VoltDiff" << QVariant(0.5)
                                               << update << true;
        QTest::newRow("volt offset 1.5 ignored") << "voltOffset 2 1.5" << "GUI/Wave/Wave2VoltDiff" << QVariant()
                                                 << update << false;
        QTest::newRow("volt offset -1.5 ignored") << "voltOffset 2 -1.5" << "GUI/Wave/Wave2VoltDiff" << QVariant()
                                                  << update << false;
        // The voltage offset is refused at 1.5 and -1.5, while the current offset takes the same
        // values. A limit shared by both setters would break these two rows.
        QTest::newRow("current offset 1.5 kept") << "curOffset 2 1.5" << "GUI/Wave/Wave2CurrentDiff" << QVariant(1.5)
                                                 << update << true;
        QTest::newRow("current offset -1.5 kept") << "curOffset 2 -1.5" << "GUI/Wave/Wave2CurrentDiff"
                                                  << QVariant(-1.5) << update << true;
        // Channel 8 of the page is the motor, so the math channels after it lie one above their
        // records: channel 9 writes Wave8. By the same step channel 11 would be record 10, which
        // does not exist.
        QTest::newRow("page channel 9 is the math record 8")
            << "voltScale 9 2" << "GUI/Wave/Wave8VoltScale" << QVariant(2.0) << update << true;
        QTest::newRow("page channel 11 ignored") << "voltScale 11 2" << "GUI/Wave/Wave10VoltScale" << QVariant()
                                                 << update << false;
        // The key really contains Wave twice. It has to stay that way, or values already stored
        // under it would no longer be found.
        QTest::newRow("motor current offset also by motor mode")
            << "curOffset 8 0.25" << "GUI/Wave/Wave/Motor0CurrentDiff" << QVariant(0.25) << update << true;
        QTest::newRow("motor current scale also by motor mode")
            << "curScale 8 4" << "GUI/Wave/Wave/Motor0CurrentScale" << QVariant(4.0) << update << true;
        QTest::newRow("motor current screen also by motor mode")
            << "curScreen 8 3" << "GUI/Wave/Wave/Motor0CurScreenNum" << QVariant(3)
            << QByteArray(SIGNAL(sigWaveMappingChanged())) << true;
        // A voltage screen announces itself with sigWavDefineChanged, a current screen with
        // sigWaveMappingChanged, so a listener interested in both has to connect to both.
        QTest::newRow("volt screen 5") << "voltScreen 1 5" << "GUI/Wave/Wave1VoltScreenNum" << QVariant(5)
                                       << QByteArray(SIGNAL(sigWavDefineChanged())) << true;
        QTest::newRow("volt screen 6 refused") << "voltScreen 1 6" << "GUI/Wave/Wave1VoltScreenNum" << QVariant()
                                               << QByteArray(SIGNAL(sigWavDefineChanged())) << false;
        QTest::newRow("current screen 6 refused") << "curScreen 1 6" << "GUI/Wave/Wave1CurScreenNum" << QVariant()
                                                  << QByteArray(SIGNAL(sigWaveMappingChanged())) << false;
        // 40 is not an accepted time per division, so the setter takes 50000, the same fallback as
        // loading, and stores it times ten as 500000.
        QTest::newRow("40 us/div stores 50000") << "period 40" << "GUI/Wave/PeriodLength" << QVariant(500000)
                                                << QByteArray(SIGNAL(sigMsecDivChanged(GcfgDataWave::TimePerDivs)))
                                                << true;
        QTest::newRow("200 us/div") << "period 200" << "GUI/Wave/PeriodLength" << QVariant(2000)
                                    << QByteArray(SIGNAL(sigMsecDivChanged(GcfgDataWave::TimePerDivs))) << true;
        QTest::newRow("three screens") << "screens 3" << "GUI/Wave/ScreenNums" << QVariant(3)
                                       << QByteArray(SIGNAL(sigWaveScreenChanged(uchar))) << true;
        // One screen is already the value after loading, so the setter returns without writing and
        // the key stays absent.
        QTest::newRow("one screen unchanged") << "screens 1" << "GUI/Wave/ScreenNums" << QVariant()
                                              << QByteArray(SIGNAL(sigWaveScreenChanged(uchar))) << false;
        QTest::newRow("grid unchanged") << "gridding 1" << "GUI/Wave/BackGrooundStyle" << QVariant()
                                        << QByteArray(SIGNAL(sigGriddingChanged(int))) << false;
        QTest::newRow("no graticule") << "gridding 2" << "GUI/Wave/BackGrooundStyle" << QVariant(2)
                                      << QByteArray(SIGNAL(sigGriddingChanged(int))) << true;
        // 262143 is 0x3FFFF, the mask the model already has. This setter writes and signals all
        // the same, unlike those for the screen count and the grid.
        QTest::newRow("source mask always") << "source 262143" << "GUI/Wave/WaveSource" << QVariant(0x3FFFF)
                                            << QByteArray(SIGNAL(sigWaveItemChanged())) << true;
        QTest::newRow("cursor object always") << "cursorOne 0" << "GUI/Wave/CursorOneObject" << QVariant(0)
                                              << QByteArray(SIGNAL(sigMeasureItemC1Changed(int))) << true;
        QTest::newRow("trigger source 4") << "triggerSource 4" << "GUI/Wave/TriggerSource" << QVariant(4)
                                          << QByteArray(SIGNAL(sigTriggerSrc())) << true;
    }
    void settersStoreChangedValuesAndSignal()
    {
        QFETCH(QString, action);
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, signal);
        QFETCH(bool, changes);
        const QStringList words = action.split(QLatin1Char(' '));
        const QString what = words.at(0);
        const int a = words.at(1).toInt();
        // Actions with one argument leave b at 0, and their branches below do not read it.
        const double b = words.size() > 2 ? words.at(2).toDouble() : 0.0;
        QSignalSpy spy(m_wave.get(), signal.constData());
        if (what == "voltOffset")
            m_wave->setVoltOffsetRate(a, b);
        else if (what == "curOffset")
            m_wave->setCurOffsetRate(a, b);
        else if (what == "voltScale")
            m_wave->setVoltScaling(a, b);
        else if (what == "curScale")
            m_wave->setCurScaling(a, b);
        else if (what == "voltScreen")
            m_wave->setVoltScreenNumber(a, int(b));
        else if (what == "curScreen")
            m_wave->setCurScreenNumber(a, int(b));
        else if (what == "period")
            m_wave->setPeriodLength(a);
        else if (what == "screens")
            m_wave->setWaveScreens(quint8(a));
        else if (what == "gridding")
            m_wave->setGriddingMode(unsigned(a));
        else if (what == "source")
            m_wave->setWaveSource(quint32(a));
        else if (what == "cursorOne")
            m_wave->setCursorOneObject(a);
        else if (what == "triggerSource")
            m_wave->setTriggerSrc(a);
        else
            QFAIL("unknown action");
        // A change is announced exactly once; a setter that signals twice fails here too.
        QCOMPARE(spy.count(), changes ? 1 : 0);
        const QVariant written = m_env->settings()->value(key);
        // Values are compared as numbers, so it does not matter whether the store returns an int,
        // a double or text.
        if (value.isValid())
            QCOMPARE(written.toDouble(), value.toDouble());
        else
            QVERIFY2(!written.isValid(), qPrintable(written.toString()));
    }

    void holdKeepsTheTimeAndTheWaves()
    {
        // The frame goes out while the window is hidden. Adding the window then copies the frame
        // the hub holds, so no second frame is needed.
        sendFrame();
        GglobalDataTable::instance()->addShownWindows(MW_WAVE);
        // The sample has to be nonzero at the start, or finding it unchanged after the refused
        // clearing would prove nothing.
        QVERIFY(m_wave->voltageWave(0)[10].first != 0.0f);
        m_env->settings()->setValue("SYS/holdState", true);
        QSignalSpy period(m_wave.get(), &Wave::sigMsecDivChanged);
        QSignalSpy cleared(m_wave.get(), &Wave::sigWaveDataClear);
        m_wave->setPeriodLength(200);
        // During hold the new time goes to the store as 200 * 10 = 2000 and the signal is sent,
        // but the model keeps 5000, which still fits the waves it holds.
        QCOMPARE(m_wave->periodLength(), 5000u);
        QCOMPARE(stored("GUI/Wave/PeriodLength").toInt(), 2000);
        QCOMPARE(period.count(), 1);
        m_wave->slotClearWaveData();
        QCOMPARE(cleared.count(), 0);
        QVERIFY(m_wave->voltageWave(0)[10].first != 0.0f);

        m_env->settings()->setValue("SYS/holdState", false);
        m_wave->slotClearWaveData();
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(m_wave->voltageWave(0)[10].first, 0.0f);
        // Clearing resets the headers along with the samples, so no count of valid points is left
        // standing over an empty wave.
        QCOMPARE(m_wave->waveHeader(0).validPoints, 0);
    }

    void rangeUpdateTakesTheStoredScreenLength_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<unsigned>("perDivision");
        // With no key the range update takes 50000, where loading an empty store takes 5000.
        QTest::newRow("none stored: 50 ms") << QByteArray("[GUI]\n") << 50000u;
        QTest::newRow("2 ms") << QByteArray("[GUI]\nWave\\PeriodLength=20000\n") << 2000u;
        // No range check here, unlike loading.
        QTest::newRow("below the shortest") << QByteArray("[GUI]\nWave\\PeriodLength=30\n") << 3u;
        // The division by ten is an integer one: 1239 / 10 gives 123.
        QTest::newRow("tenths dropped") << QByteArray("[GUI]\nWave\\PeriodLength=1239\n") << 123u;
    }
    void rangeUpdateTakesTheStoredScreenLength()
    {
        QFETCH(QByteArray, file);
        QFETCH(unsigned, perDivision);
        // Moves the model to 200, which no row expects, so the result must come from the slot. The
        // file is written afterwards because this setter has itself stored 2000.
        m_wave->setPeriodLength(200);
        writeSettingsFile(file);
        QSignalSpy cleared(m_wave.get(), &Wave::sigWaveDataClear);
        m_wave->slotRangeUpdate();
        QCOMPARE(m_wave->periodLength(), perDivision);
        QCOMPARE(cleared.count(), 1);
    }

    // --- Waves after each frame ---------------------------------------------

    void shownWindowGetsTheFramesWavesAndHeaders()
    {
        QSignalSpy updated(m_wave.get(), &Wave::sigWaveDataUpdated);
        sendFrame();
        // The hidden window leaves both the signal and the buffers alone, although the hub has
        // taken the frame.
        QCOMPARE(updated.count(), 0);
        QCOMPARE(m_wave->voltageWave(0)[1].first, 0.0f);

        GglobalDataTable::instance()->addShownWindows(MW_WAVE);
        QCOMPARE(updated.count(), 1);
        for (int e = 0; e < GlobalData::ElementCount; ++e) {
            const ELEMENT_DATA_TYPE &area = m_frame->element(e);
            QVERIFY(std::memcmp(m_wave->voltageWave(e), area.voltageSamples, Points * sizeof(WAVE_DATA_TYPE)) == 0);
            QVERIFY(std::memcmp(m_wave->currentWave(e), area.currentSamples, Points * sizeof(WAVE_DATA_TYPE)) == 0);
            QVERIFY(std::memcmp(&m_wave->waveHeader(e), area.header, sizeof(WAVE_HEADER_TYPE)) == 0);
            // Only the first N points are copied.
            QCOMPARE(m_wave->voltageWave(e)[Points].first, 0.0f);
            // The source does have data at this index, so the zero in the model comes from the
            // copy limit and not from an empty source.
            QVERIFY(area.voltageSamples[Points].first != 0.0f);
        }
        QCOMPARE(m_wave->waveHeader(3).validPoints, KnownWavePoints - 3);

        // Hidden, a new frame changes nothing and announces nothing.
        GglobalDataTable::instance()->setShownWindows(MW_NUMERIC);
        // A copy by value is needed, since voltageWave gives access to the model's own buffer and
        // a pointer would follow any change in it.
        const WAVE_DATA_TYPE before = m_wave->voltageWave(0)[5];
        writeKnownWave(m_frame->element(0).voltageSamples, 555.0);
        sendFrame();
        QCOMPARE(updated.count(), 1);
        QCOMPARE(m_wave->voltageWave(0)[5].first, before.first);
    }

    void autoRangedElementsRefreshTheirRanges()
    {
        // Written after the model has loaded, so the switches must take effect without another
        // cfgDataInit. Element 0 has auto range for voltage alone and element 1 for current alone,
        // which shows that the two are handled separately.
        m_env->settings()->setValue("Element0/U/IsAutoRange", 1);
        m_env->settings()->setValue("Element1/I/IsAutoRange", 1);
        m_env->settings()->setValue("Element0/POWER/SCalingSwitch", true);
        GglobalDataTable::instance()->addShownWindows(MW_WAVE);
        sendFrame();
        // Board type 1 with crest factor 3: the ranges the element reports are
        // doubled; VT 1.
        QCOMPARE(m_wave->voltRangeValue(0), 2 * KnownVoltageRange);
        QCOMPARE(m_wave->curRangeValue(0), 0.0f);
        QCOMPARE(m_wave->voltRangeValue(1), 0.0f);
        QCOMPARE(m_wave->curRangeValue(1), 2 * KnownCurrentRange);
    }

    void motorWavesWithTheMotorCardInSlotEight()
    {
        // Element 7 gives up its slot to the motor card. The reload has to follow, because init
        // built the model under the configuration without a motor.
        sendConfiguration(true, {0, 1, 2, 3, 4, 5, 6});
        reload("[GUI]\n");
        GglobalDataTable::instance()->addShownWindows(MW_WAVE);
        sendFrame();
        const MOTOR_DATA_TYPE &motor = m_frame->motor();
        QVERIFY(std::memcmp(m_wave->torqueWave(), motor.firstSamples, Points * sizeof(WAVE_DATA_TYPE)) == 0);
        QVERIFY(std::memcmp(m_wave->speedWave(), motor.secondSamples, Points * sizeof(WAVE_DATA_TYPE)) == 0);
        QVERIFY(std::memcmp(&m_wave->waveHeader(Wave::MotorChannel), motor.header, sizeof(WAVE_HEADER_TYPE)) == 0);
        // The channel table's motor pair is (speed, torque).
        QCOMPARE(m_wave->voltageWave(Wave::MotorChannel), m_wave->speedWave());
        // These two checks compare addresses: the channel table must point at the same buffers,
        // not at copies with equal contents.
        QCOMPARE(m_wave->currentWave(Wave::MotorChannel), m_wave->torqueWave());

        // Without the torque and speed bits the motor waves stay.
        m_wave->setWaveSource(0x3FFFF & ~0xC000u);
        // Amplitude 77 in place of 10 makes an unwanted copy visible. The mask set above is
        // 0x33FFF, with bits 14 and 15 cleared.
        writeKnownWave(m_frame->motor().firstSamples, 77.0);
        const float before = m_wave->torqueWave()[100].first;
        sendFrame();
        QCOMPARE(m_wave->torqueWave()[100].first, before);
    }

    void mathWavesArePointByPoint_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("math");
        QTest::newRow("U1*I1 as Math1") << "u1*i1" << 0;
        // A division by zero has to give 0 at each checked point, not infinity or NaN.
        QTest::newRow("U2/0 as Math2") << "u2/0" << 1;
    }
    void mathWavesArePointByPoint()
    {
        QFETCH(QString, expression);
        QFETCH(int, math);
        // The switch lies under Gui and the expression under GUI. Both spellings are part of the
        // keys, and the math index counts from 0, so 0 is Math1.
        m_env->settings()->setValue(QStringLiteral("Gui/WaveOpe/bShowMath%1").arg(math), true);
        m_env->settings()->setValue(QStringLiteral("GUI/WaveOpe/Expression%1").arg(math), expression);
        GglobalDataTable::instance()->addShownWindows(MW_WAVE);
        sendFrame();
        const WAVE_DATA_TYPE *wave = m_wave->mathWave(math);
        const ELEMENT_DATA_TYPE &e1 = m_frame->element(0);
        // Takes both ends of the 1080 points, the second point, and the points at one eighth and
        // one quarter.
        for (int i : {0, 1, 135, 270, 1079}) {
            if (math == 0) {
                // The two values of a point are calculated separately: first with first, second
                // with second.
                QCOMPARE(wave[i].first, e1.voltageSamples[i].first * e1.currentSamples[i].first);
                QCOMPARE(wave[i].second, e1.voltageSamples[i].second * e1.currentSamples[i].second);
            } else {
                QCOMPARE(wave[i].first, 0.0f);
                QCOMPARE(wave[i].second, 0.0f);
            }
        }
        // The math header follows the element the expression reads.
        QCOMPARE(m_wave->waveHeader(Wave::Math1Header + math).pointsPerWidth, KnownWavePoints);
    }

    void mathHeaderWithoutElementOneFollowsTheFirstPresent()
    {
        // With elements 0 and 1 absent, index 2 is the first present, and it is also the u3 of the
        // expression.
        sendConfiguration(false, {2, 3});
        reload("[GUI]\n");
        m_env->settings()->setValue("Gui/WaveOpe/bShowMath1", true);
        m_env->settings()->setValue("GUI/WaveOpe/Expression1", "abs(u3)");
        GglobalDataTable::instance()->addShownWindows(MW_WAVE);
        sendFrame();
        // Element 3's header counts 1080 - 2 valid points.
        QCOMPARE(m_wave->waveHeader(Wave::Math2Header).validPoints, KnownWavePoints - 2);
        QCOMPARE(m_wave->mathWave(1)[100].first, std::fabs(m_frame->element(2).voltageSamples[100].first));
    }

    // --- Formatting ---------------------------------------------------------

    void formatsWithUnitPrefix_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.0123") << 0.0123 << "12.30 m";
        QTest::newRow("1234.6") << 1234.6 << "1.235 k";
        QTest::newRow("123456") << 123456.0 << "123.5 k";
        // The minus sign does not use up one of the four digits. Without a prefix letter the
        // separating space remains at the end, except for zero, which has none.
        QTest::newRow("-2") << -2.0 << "-2.000 ";
        QTest::newRow("NaN") << std::nan("") << "------";
        QTest::newRow("0") << 0.0 << "0.000";
        QTest::newRow("450 V") << 450.0 << "450.0 ";
        // The prefix is the Greek letter mu, U+03BC. The micro sign U+00B5 looks the same but
        // would not compare equal.
        QTest::newRow("2.5e-6") << 2.5e-6 << "2.500 \u03BC";
        // A value too small for the prefixes shows dashes like NaN, while an exact zero is written
        // as a number.
        QTest::newRow("below 1e-24") << 1e-30 << "------";
    }
    void formatsWithUnitPrefix()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(m_wave->formatWithUnitPrefix(value, 4, 3), text);
    }

    void formatsSignificantDigits_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("12.3456789") << 12.3456789 << "12.3457";
        QTest::newRow("1.5") << 1.5 << "1.50000";
        // Here the minus sign does take a place: six digits become five, so the text is as long as
        // that of 12.3457.
        QTest::newRow("-1.5") << -1.5 << "-1.5000";
    }
    void formatsSignificantDigits()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(formatSignificantDigits(value, 6), text);
    }

    void formatsWaveTimes_data()
    {
        QTest::addColumn<double>("microseconds");
        QTest::addColumn<QString>("text");
        // Zero has no magnitude to choose a unit by and is shown in seconds. The other rows carry
        // five digits, and a minus sign does not reduce them.
        QTest::newRow("0") << 0.0 << "0.0000 s";
        QTest::newRow("500") << 500.0 << "500.00 us";
        QTest::newRow("1234.5") << 1234.5 << "1.2345 ms";
        QTest::newRow("20000000") << 20000000.0 << "20.000 s";
        QTest::newRow("-500") << -500.0 << "-500.00 us";
    }
    void formatsWaveTimes()
    {
        QFETCH(double, microseconds);
        QFETCH(QString, text);
        QCOMPARE(formatWaveTime(microseconds), text);
    }

    void cursorTimesAndScreenSpan_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("span");
        // The span is ten divisions: 10 * 50 us = 500 us.
        QTest::newRow("50 us") << 50 << "500 us";
        QTest::newRow("5 ms") << 5000 << "50 ms";
        QTest::newRow("2 s") << 2000000 << "20 s";
    }
    void cursorTimesAndScreenSpan()
    {
        QFETCH(int, period);
        QFETCH(QString, span);
        m_wave->setPeriodLength(period);
        QCOMPARE(m_wave->screenSpanText(), span);
        // Sets the same time for each row, since the cursor texts depend on it. Position 1080 of
        // 2160 is half of the 50 ms span, hence 25 ms.
        m_wave->setPeriodLength(5000);
        m_wave->setCursorOnePosition(1080);
        QCOMPARE(m_wave->cursorOneXText(), QStringLiteral("25.000 ms"));
        QCOMPARE(m_wave->cursorDeltaXText(), QStringLiteral("25.000 ms"));
    }

    void linkedCursorsStayOnTheScreen()
    {
        // The distance has to be set before the cursors are linked. Cursor one stands at 0 in a
        // fresh model, so the pair is 100 apart.
        m_wave->setCursorTwoPosition(100);
        m_wave->setLinkage(true);
        // Cursor two would land on 2200, which is 40 past the right edge at 2160. Both move back
        // by 40, to 2060 and 2160, and the distance of 100 is kept.
        m_wave->setCursorOnePosition(2100);
        QCOMPARE(m_wave->cursorOnePosition(), 2060);
        QCOMPARE(m_wave->cursorTwoPosition(), 2160);
        // The store receives the corrected positions of both cursors, not the 2100 that was asked
        // for.
        QCOMPARE(stored("GUI/Wave/CursorOnePosition").toInt(), 2060);
        QCOMPARE(stored("GUI/Wave/CursorTwoPosition").toInt(), 2160);
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc file has to be included here,
// after the class, for the test to link.
QTEST_MAIN(WaveModelTest)
#include "tst_wavemodel.moc"
