// The IEC harmonic model against the simulated instrument over loopback:
// loading from real settings files, the setters (stored, sent, announced),
// the measurement run with its maximum and mean, and the class the display
// applies again.
#include "ConnectedInstrument.h"
#include "DataBuilders.h"
#include "DeviceConnection.h"
#include "EmissionRecorder.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataIecHarmonic.h"
#include "GglobalDataTable.h"
#include "GpckDataBasicItem.h"
#include "HubFixture.h"
#include "IecMeasurementBuilder.h"
#include "MeasureWindow.h"
#include "RangeWindow.h"
#include "SettingsKeys.h"
#include "SystemModelHost.h"
#include "TestSupport.h"

#include <QtTest>

#include <functional>
#include <limits>
#include <memory>

namespace {

using DataBuilders::IecMeasurementBuilder;
using Iec = GcfgDataIecHarmonic;
// Elements 1 to 4 are present, on the known 150 V and 5 A ranges.
constexpr quint32 FourElements = 0x0F;
// Harmonic arrays count from the fundamental at index 0, so order n sits at entry n - 1 and order
// 3 is entry 2.
constexpr int Entry3 = 2;

using Setter = std::function<void(Iec &, const QVariant &)>;

// The setters under test by name; a fixed element or item is part of the name.
const QMap<QString, Setter> &setters()
{
    // Built on the first call and kept for the whole run. The lambdas capture nothing and take the
    // model as an argument, so one table serves the new model that init() creates for each test. A
    // key has to match the first word of a row name in settersStoreSendAndAnnounce_data().
    static const QMap<QString, Setter> table{
        {"setIECClass", [](Iec &m, const QVariant &v) { m.setIECClass(v.toInt()); }},
        {"setShowMode", [](Iec &m, const QVariant &v) { m.setShowMode(v.toUInt()); }},
        {"setIECMode", [](Iec &m, const QVariant &v) { m.setIECMode(v.toInt()); }},
        {"setIECFrequency", [](Iec &m, const QVariant &v) { m.setIECFrequency(v.toInt()); }},
        {"setListMode", [](Iec &m, const QVariant &v) { m.setListMode(v.toInt()); }},
        {"setPowerBackGroundStyle", [](Iec &m, const QVariant &v) { m.setPowerBackGroundStyle(v.toInt()); }},
        {"setPowerShowMode", [](Iec &m, const QVariant &v) { m.setPowerShowMode(v.toInt()); }},
        {"setPowerScaleOn", [](Iec &m, const QVariant &v) { m.setPowerScaleOn(v.toBool()); }},
        {"setListObjectIndex", [](Iec &m, const QVariant &v) { m.setListObjectIndex(v.toInt()); }},
        {"setPowerObjectIndex", [](Iec &m, const QVariant &v) { m.setPowerObjectIndex(v.toInt()); }},
        {"setChannelUINumber", [](Iec &m, const QVariant &v) { m.setChannelUINumber(v.toUInt()); }},
        {"setChannelPQNumber", [](Iec &m, const QVariant &v) { m.setChannelPQNumber(v.toUInt()); }},
        {"setPowerStarPoint", [](Iec &m, const QVariant &v) { m.setPowerStarPoint(v.toInt()); }},
        {"setPowerEndPoint", [](Iec &m, const QVariant &v) { m.setPowerEndPoint(v.toInt()); }},
        {"setChannelVolt(3)", [](Iec &m, const QVariant &v) { m.setChannelVolt(3, v.toFloat()); }},
        {"setChannelVolt(8)", [](Iec &m, const QVariant &v) { m.setChannelVolt(8, v.toFloat()); }},
        {"setChannelVolt(9)", [](Iec &m, const QVariant &v) { m.setChannelVolt(9, v.toFloat()); }},
        {"setChannelCurrent(2)", [](Iec &m, const QVariant &v) { m.setChannelCurrent(2, v.toFloat()); }},
        {"setIECDisplay", [](Iec &m, const QVariant &v) { m.setIECDisplay(v.toBool()); }},
        {"setItemNo", [](Iec &m, const QVariant &v) { m.setItemNo(v.toUInt()); }},
        {"setItemFunction(3)", [](Iec &m, const QVariant &v) { m.setItemFunction(3, v.toUInt()); }},
        {"setMeasureTime", [](Iec &m, const QVariant &v) { m.setMeasureTime(v.toUInt()); }},
        {"setSelectElements", [](Iec &, const QVariant &v) { Iec::setSelectElements(v.toUInt()); }},
    };
    return table;
}

// The getters a loading row checks, by name.
const QMap<QString, std::function<QVariant(const Iec &)>> &getters()
{
    // Each value is wrapped in a QVariant so that one test body can compare numbers and texts
    // alike. The range and the rating join two values into one text, because those pairs are
    // checked together. "rating 8" reads index 7: the stored keys count channels from 1, the
    // getters from 0.
    static const QMap<QString, std::function<QVariant(const Iec &)>> table{
        {"class", [](const Iec &m) { return QVariant(m.getIECClass()); }},
        {"format", [](const Iec &m) { return QVariant(m.getShowMode()); }},
        {"frequency", [](const Iec &m) { return QVariant(m.getIECFrequency()); }},
        {"graticule", [](const Iec &m) { return QVariant(m.getPowerBackGroundStyle()); }},
        {"list object", [](const Iec &m) { return QVariant(m.getListObjectIndex()); }},
        {"power object", [](const Iec &m) { return QVariant(m.getPowerObjectIndex()); }},
        {"U/I element", [](const Iec &m) { return QVariant(m.getChannelUINumber()); }},
        {"P/Q element", [](const Iec &m) { return QVariant(m.getChannelPQNumber()); }},
        {"range", [](const Iec &m) { return QVariant(QStringLiteral("%1--%2").arg(m.getPowerStarPoint()).arg(m.getPowerEndPoint())); }},
        {"item 3", [](const Iec &m) { return QVariant(m.getItemFunction(3)); }},
        {"item 16", [](const Iec &m) { return QVariant(m.getItemFunction(16)); }},
        {"rating 8", [](const Iec &m) { return QVariant(QStringLiteral("%1 V %2 A").arg(m.getChannelVolt(7)).arg(m.getChannelCurrent(7))); }},
    };
    return table;
}

// An IEC measurement with harmonic entry 2 of the given elements.
QByteArray measurement(const QMap<int, float> &thirdHarmonics, quint32 count = 41)
{
    // The map key is the element index counted from 0, the value its order 3 current. Every
    // element named gets the same harmonic count.
    IecMeasurementBuilder builder;
    for (auto it = thirdHarmonics.cbegin(); it != thirdHarmonics.cend(); ++it)
        builder.harmonicCount(it.key(), count).currentHarmonic(it.key(), Entry3, it.value());
    return builder.packet();
}

} // namespace

// The environment, host, range window and instrument link live for the whole run, while the model
// and its recorder are made anew around each test and each data row. Tests drive the model through
// its setters or through folded packets. They then compare three traces: what the simulated
// instrument received, which signals the recorder took, and what the two stores hold.
class IecModelTest : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order of declaration, so the environment, declared first,
    // outlives the host, range window and link that were set up after it.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<SystemModelHost> m_host;
    std::unique_ptr<RangeWindow> m_ranges;
    ConnectedInstrument m_link;
    std::unique_ptr<Iec> m_iec;
    std::unique_ptr<EmissionRecorder> m_signals;
    // Read through the state source installed in initTestCase(). A test sets it to false to act as
    // disconnected, and init() sets it back.
    bool m_connected = true;

    // Gives the commands that arrived since the previous call. Tests rely on this twice over: to
    // drop earlier traffic before a step, and to see that a repeated call sends nothing.
    QStringList receivedCommands() { return m_link.receivedCommands(); }
    QSettings *configuration() const { return m_host->config.get(); }
    // A key of the main window's configuration ("IEC/...") or of the settings store.
    QString storedText(const QString &key) const
    {
        // "IEC/..." belongs to the main window's configuration, while "GUI/IEC/..." does not begin
        // with that prefix and goes to the settings store. A key that was never written gives an
        // empty text, which is how the tests recognise a refused value.
        return key.startsWith(QLatin1String("IEC/")) ? configuration()->value(key).toString()
                                                     : m_env->settings()->value(key).toString();
    }
    // As the session hands a packet on; the model only reads it.
    void fold(const QByteArray &packet)
    {
        // The slot takes a pointer to a mutable packet, hence the const_cast. The pointer refers
        // to the byte array's own memory, so it is good only during this direct call. A temporary
        // passed to fold() lives just long enough.
        m_iec->onUpdateIECMeasureData(reinterpret_cast<PACKET_DATA_S *>(const_cast<char *>(packet.constData())));
    }
    void loadSettingsFile(const QByteArray &content)
    {
        // The file has to be in place before cfgDataInit(), which loads the values from it. The
        // model object stays the same, so the recorder remains attached and would notice any
        // signal sent while loading.
        QVERIFY(m_env->writeSettingsFile(content));
        m_iec->cfgDataInit();
    }

private slots:
    // Runs once, before all tests. If a check in here fails, Qt Test skips the test functions, so
    // they can count on four present elements and a connected instrument.
    void initTestCase()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_host.reset(new SystemModelHost);
        ConfigModelHost::setCurrent(m_host.get());
        // The lambda captures this test object and reads the flag at each query, so a test can
        // drop the connection at any time. cleanupTestCase() has to remove it before the object
        // goes away.
        DeviceConnection::setStateSource([this] { return m_connected; });
        m_ranges.reset(new RangeWindow);
        DataBuilders::ConfigTableBuilder config;
        // Only indexes 0 to 3 are configured. Elements 5 to 8 stay absent, and several tests
        // depend on that difference.
        for (int e = 0; e < 4; ++e) {
            config.element(e);
            config.board(e).voltageRangeCode = DataBuilders::KnownVoltageRangeIndex;
            config.board(e).currentRangeCode = DataBuilders::KnownCurrentRangeIndex;
        }
        // The range tables follow the connected device.
        emit GPowerAnalyzer::instance()->sigDeviceConnected(QStringLiteral("R9-08"));
        HubFixture::sendConfig(config);
        // Bit e of the mask stands for the element with index e: 1 + 2 + 4 + 8 = 0x0F.
        QCOMPARE(GPowerAnalyzer::instance()->elementMask(), FourElements);
        QVERIFY(m_link.connect());
    }

    // Qt Test calls this before each test function and before each data row, so no row sees what
    // another one stored.
    void init()
    {
        m_connected = true;
        // Both stores are emptied before the model is constructed, since a new model takes its
        // settings from them. In the other order, values from the previous test would be loaded.
        configuration()->clear();
        QVERIFY(m_env->writeSettingsFile(QByteArray()));
        m_iec.reset(new Iec);
        m_signals.reset(new EmissionRecorder(m_iec.get()));
        // Discards whatever reached the instrument during the set-up, so that a test sees only the
        // commands it caused itself.
        receivedCommands();
    }

    void cleanup()
    {
        // The recorder was given a pointer to the model, so it goes first.
        m_signals.reset();
        m_iec.reset();
        m_link.instrument()->clearLog();
    }

    void cleanupTestCase()
    {
        // Takes back what was handed out globally: the state source refers to this object, and the
        // current host is owned by it.
        DeviceConnection::setStateSource(nullptr);
        ConfigModelHost::setCurrent(nullptr);
        m_link.stop();
    }

    // Checks a model built on two empty stores, that is, the fallback for each missing key.
    void firstStartTakesTheDefaults()
    {
        const Iec &iec = *m_iec;
        QVERIFY(iec.getIECFlage());
        QCOMPARE(iec.getIECMode(), 0u);
        QCOMPARE(iec.getShowMode(), 0u);
        QCOMPARE(iec.getPowerStarPoint(), 0);
        QCOMPARE(iec.getPowerEndPoint(), 10);
        QCOMPARE(iec.getPowerBackGroundStyle(), 1u);
        QVERIFY(iec.isPowerScaleOn());
        QCOMPARE(iec.getIECClass(), 0u);
        QCOMPARE(iec.getIECFrequency(), 0u);
        // All eight elements have ratings, although only four are present.
        for (unsigned e = 0; e < 8; ++e) {
            QCOMPARE(iec.getChannelVolt(e), 230.0f);
            QCOMPARE(iec.getChannelCurrent(e), 20.0f);
        }
        QVERIFY(iec.isMeasureParamEditable());
        // A started run is kept as the value 0, as runStartAndStop() shows. A missing key must
        // therefore not be read as a plain 0, or a first start would look like a measurement under
        // way.
        QCOMPARE(Iec::getMeasureState(), int(Iec::IEC_MEASURE_STOP));
        QCOMPARE(Iec::getMeasureTime(), 150u);
        // This is a bit mask, not an element number: 1 means element 1 alone.
        QCOMPARE(Iec::getSelectElements(), 1u);
        QCOMPARE(iec.getItemFunctionList().size(), 35);
        // The last of the 35 entries is function 1000, which itemName() shows as "Freq".
        QCOMPARE(iec.getItemFunctionList().value(34), 1000);
        // Loading sends and announces nothing.
        loadSettingsFile(QByteArray());
        QVERIFY(receivedCommands().isEmpty());
        QVERIFY(m_signals->take().isEmpty());
        // Without the main window's configuration no run is under way.
        configuration()->setValue(SettingsKeys::IecMeasureState, int(Iec::IEC_MEASURE_START));
        // The stored state says started, but with no current host it cannot be looked up and the
        // answer falls back to stopped.
        ConfigModelHost::setCurrent(nullptr);
        QCOMPARE(Iec::getMeasureState(), int(Iec::IEC_MEASURE_STOP));
        ConfigModelHost::setCurrent(m_host.get());
        // With the host back, the value written straight into the configuration shows at once: the
        // static getter looks into the store on each call and keeps no copy of its own.
        QCOMPARE(Iec::getMeasureState(), int(Iec::IEC_MEASURE_START));
    }

    // Values later used as indexes take their defaults when out of range.
    void storedValuesAreLoadedOrReplaced_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("getter");
        QTest::addColumn<QVariant>("loaded");
        // Puts the line into the [GUI] group. In the ini format of QSettings a backslash separates
        // groups, so "IEC-IEC\IECType" under [GUI] is the key "GUI/IEC-IEC/IECType" that the
        // setter tests look up.
        auto row = [](const char *name, const char *file, const char *getter, const QVariant &loaded) {
            QTest::newRow(name) << QByteArray("[GUI]\n") + file + "\n" << QString::fromLatin1(getter) << loaded;
        };
        // Classes are stored as 0 to 4, with C2 as 3 and D as 4. The neighbours 5 and -1 on either
        // side fall back to 0.
        row("class C2", "IEC-IEC\\IECType=3", "class", 3u);
        row("class 5", "IEC-IEC\\IECType=5", "class", 0u);
        row("class -1", "IEC-IEC\\IECType=-1", "class", 0u);
        row("format STAT", "IEC\\ShowMode=3", "format", 3u);
        row("format 4", "IEC\\ShowMode=4", "format", 0u);
        row("60 Hz", "IEC\\Freq=1", "frequency", 1u);
        // The store holds an index, where 1 means 60 Hz. The figure 60 itself is out of range and
        // gives index 0.
        row("frequency 60", "IEC\\Freq=60", "frequency", 0u);
        // The fallback is the setting's own default, which is 1 here and not 0.
        row("graticule 3", "IEC\\PowerBackGroundStyle=3", "graticule", 1u);
        // Sixteen objects are numbered 0 to 15, the eight voltages first and then the eight
        // currents, so I8 is 8 + 7 = 15.
        row("list object I8", "IEC\\ListObjectIndex=15", "list object", 15u);
        row("list object 16", "IEC\\ListObjectIndex=16", "list object", 0u);
        row("power object text", "IEC-None\\PowerObjectIndex=x", "power object", 0u);
        row("element 8", "IEC\\ChannelUINumber=7", "U/I element", 7u);
        row("element 9", "IEC\\ChannelUINumber=8", "U/I element", 0u);
        row("element -1", "IEC\\ChannelPQNumber=-1", "P/Q element", 0u);
        // A range is accepted when both ends lie within 0 to 1280 and are at least 10 apart. The
        // row 1270 to 1280 meets both bounds exactly.
        row("range 100 to 200", "IEC\\PowerStarPoint=100\nIEC\\PowerEndPoint=200", "range", "100--200");
        row("range 1270 to 1280", "IEC\\PowerStarPoint=1270\nIEC\\PowerEndPoint=1280", "range", "1270--1280");
        // The pair is replaced as a whole. The start of 100 would be valid by itself, but because
        // 1281 is not, both ends return to 0 and 10.
        row("range ends past 1280", "IEC\\PowerStarPoint=100\nIEC\\PowerEndPoint=1281", "range", "0--10");
        row("range starts below 0", "IEC\\PowerStarPoint=-5\nIEC\\PowerEndPoint=20", "range", "0--10");
        // 29 - 20 = 9 is one short of the smallest distance, so this pair is dropped too.
        row("range 9 apart", "IEC\\PowerStarPoint=20\nIEC\\PowerEndPoint=29", "range", "0--10");
        row("item function stored", "IEC\\ItemFunctionNo_3=60", "item 3", 60u);
        // The valid function numbers have gaps: 60 is accepted above, 56 is not. Item 3 then takes
        // its own default, function 13, and the same happens for text that is no number.
        row("item function 56", "IEC\\ItemFunctionNo_3=56", "item 3", 13u);
        row("item function text", "IEC\\ItemFunctionNo_3=PLL", "item 3", 13u);
        // A function stored under item 16 is not taken up, and the getter gives 0 for it.
        row("item 16", "IEC\\ItemFunctionNo_16=5", "item 16", 0u);
        row("ratings", "IEC\\Volt-Channel8=120.5\nIEC\\Current-Channel8=2.5", "rating 8", "120.5 V 2.5 A");
    }
    void storedValuesAreLoadedOrReplaced()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, getter);
        QFETCH(QVariant, loaded);
        loadSettingsFile(file);
        // init() has already built the model from an empty file, so a stored value can only come
        // from this second loading. The name has to exist in getters(), as calling an empty
        // std::function throws.
        QCOMPARE(getters().value(getter)(*m_iec), loaded);
    }

    // Each setter: changed (stored, sent, announced), then unchanged.
    void settersStoreSendAndAnnounce_data()
    {
        // An entry of "stored" has the form key=value. With nothing after the equals sign it says
        // that the key must still be missing, which is how refused values and untouched neighbours
        // are checked.
        QTest::addColumn<QString>("setter");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QStringList>("announced");
        QTest::addColumn<bool>("repeatIgnored");
        // repeatIgnored tells what a second call with the same value does: true for a setter that
        // compares with the current value and stays silent, false for one that sends and announces
        // again.
        auto row = [](const char *name, const QVariant &value, const QStringList &stored, const QStringList &commands,
                      const QStringList &announced, bool repeatIgnored = true) {
            // The setter is the row name up to the first blank, so "setChannelVolt(3) 0 refused"
            // runs "setChannelVolt(3)". The rest of the name is there for the reader.
            QTest::newRow(name) << QString::fromLatin1(name).section(' ', 0, 0) << value << stored << commands
                                << announced << repeatIgnored;
        };
        row("setIECClass C2", 3, {"GUI/IEC-IEC/IECType=3"}, {"DISP:IECH:CLASS C2"}, {"sigIECClassChanged(3)"});
        row("setIECClass D", 4, {"GUI/IEC-IEC/IECType=4"}, {"DISP:IECH:CLASS D"}, {"sigIECClassChanged(4)"});
        // Choosing a format also stores IECFlage as false.
        row("setShowMode LIST", 2, {"GUI/IEC/IECFlage=false", "GUI/IEC/ShowMode=2"}, {"DISP:IECH:WIND LIST"},
            {"sigIECDisplayFormatChanged(2)"});
        row("setIECMode IEC", 1, {"GUI/IEC/IECMode=1"}, {"DISP:IECH:STAN IEC"}, {"sigIECstandardChanged(1)"});
        // The frequency is stored twice, as the index 1 and as the figure 60 in hertz, and both
        // have to agree.
        row("setIECFrequency 60 Hz", 1, {"GUI/IEC/Freq=1", "GUI/IEC-IEC/Freq=60"}, {"DISP:IECH:FREQ 60HZ"},
            {"sigIECfrequencyChanged(1)"});
        row("setListMode HIGH", 1, {"GUI/IEC/ListMode=1"}, {"DISP:IECH:LIST HIGH"}, {"sigIEChrmlistChanged(1)"});
        row("setPowerBackGroundStyle SCALE", 0, {"GUI/IEC/PowerBackGroundStyle=0"}, {"DISP:IECH:SHOW:BACK SCALE"},
            {"sigIECGraticuleChanged(0)"});
        row("setPowerShowMode LOG", 1, {"GUI/IEC/PowerShowMode=1"}, {"DISP:IECH:SHOW:INT LOG"},
            {"sigIECInterpolateStyleChanged(1)"});
        row("setPowerScaleOn OFF", false, {"GUI/IEC/IsPowerScaleOn=false"}, {"DISP:IECH:SHOW:SCAL OFF"},
            {"sigIECScaleChanged(false)"});
        // Choosing an object also stores its element: 11 is 8 + 3, the current of the element with
        // index 3, so ChannelUINumber becomes 3. The power objects work the same way, with Q2 as 8
        // + 1 = 9 and element index 1.
        row("setListObjectIndex I4", 11, {"GUI/IEC/ListObjectIndex=11", "GUI/IEC/ChannelUINumber=3"},
            {"DISP:IECH:ITEM:LIST I4"}, {"sigIECHarmGroupchanged(11)"});
        row("setPowerObjectIndex Q2", 9, {"GUI/IEC-None/PowerObjectIndex=9", "GUI/IEC/ChannelPQNumber=1"},
            {"DISP:IECH:ITEM:POW Q2"}, {"sigIECPowerSpectrumschanged(9)"});
        row("setChannelUINumber 6", 6, {"GUI/IEC/ChannelUINumber=6"}, {}, {});
        // Indexes end at 7. The refused value leaves no trace: no key, no command, no signal.
        row("setChannelPQNumber 8 refused", 8, {"GUI/IEC/ChannelPQNumber="}, {}, {});
        // The start is still 0, so an end of 25 is far enough away and is kept. The signal then
        // carries both ends.
        row("setPowerEndPoint 25", 25, {"GUI/IEC/PowerEndPoint=25"}, {"DISP:IECH:RANG:END 25"},
            {"sigIECPosChanged(0--25)"}, false);
        // The end is at its default of 10, so a start of 5 would leave only 5 orders. The start is
        // moved to 10 - 10 = 0, and the corrected value is what gets stored, sent and announced,
        // by a signal that carries the start alone.
        row("setPowerStarPoint 5 widened", 5, {"GUI/IEC/PowerStarPoint=0"}, {"DISP:IECH:RANG:STAR 0"},
            {"sigIECStartPosNum(0)"}, false);
        // The setter counts from 0, the key and the signal from 1: index 3 writes Volt-Channel4
        // and announces 4. The empty Volt-Channel5 shows that the next element is left alone.
        row("setChannelVolt(3) 100", 100.0, {"GUI/IEC/Volt-Channel4=100.0000", "GUI/IEC/Volt-Channel5="}, {},
            {"sigIECChannel_VChanged(4,100)"}, false);
        // Index 8, one past the last element, stands for all of them. Channels 1 to 8 are written,
        // and a single signal with the number 9 announces it.
        row("setChannelVolt(8) all", 100.0, {"GUI/IEC/Volt-Channel1=100.0000", "GUI/IEC/Volt-Channel8=100.0000"},
            {}, {"sigIECChannel_VChanged(9,100)"}, false);
        row("setChannelVolt(3) 0 refused", 0.0, {"GUI/IEC/Volt-Channel4="}, {}, {});
        row("setChannelVolt(3) 10001 refused", 10001.0, {"GUI/IEC/Volt-Channel4="}, {}, {});
        // Index 9 is neither an element nor the entry for all, so nothing is stored.
        row("setChannelVolt(9) refused", 5.0, {"GUI/IEC/Volt-Channel1="}, {}, {});
        row("setChannelCurrent(2) 16.5", 16.5, {"GUI/IEC/Current-Channel3=16.5000"}, {},
            {"sigIECChannel_CChanged(3,16.5)"}, false);
        row("setIECDisplay on", true, {}, {":DISPlay:MODE:IEC 1"}, {}, false);
        row("setIECDisplay off", false, {}, {":DISPlay:MODE:IEC 0"}, {}, false);
        // Stored counting from 0 but sent counting from 1, so item 0 becomes NO 1 on the
        // instrument.
        row("setItemNo 0", 0u, {"GUI/IEC/ItemNo=0"}, {":DISPlay:IECHarmonic:ITEM:NO 1"}, {}, false);
        row("setItemFunction(3) 14", 14u, {"GUI/IEC/ItemFunctionNo_3=14"}, {":DISPlay:IECHarmonic:ITEM:FUNCtion 14"},
            {});
        // Item 3 shows function 13 until told otherwise.
        row("setItemFunction(3) 13 on a fresh store", 13u, {"GUI/IEC/ItemFunctionNo_3="}, {}, {});
        // The measure time and the chosen elements are kept in the main window's configuration and
        // not in the settings store, hence keys without GUI.
        row("setMeasureTime 300", 300u, {"IEC/measureTime=300"}, {":DISPlay:IECHarmonic:MEASure:TIMer 300"}, {});
        row("setSelectElements 5", 5u, {"IEC/selectElements=5"}, {}, {}, false);
    }
    void settersStoreSendAndAnnounce()
    {
        QFETCH(QString, setter);
        QFETCH(QVariant, value);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, commands);
        QFETCH(QStringList, announced);
        QFETCH(bool, repeatIgnored);
        const Setter set = setters().value(setter);
        // An unknown name gives an empty function. Checking it first reports the name, where
        // calling it would throw.
        QVERIFY2(set, qPrintable(setter));

        set(*m_iec, value);
        QCOMPARE(receivedCommands(), commands);
        QCOMPARE(m_signals->take(), announced);
        // The key is cut off at the equals sign, looked up, and joined with the value found.
        // Comparing the whole entry makes a failure show both key and value.
        for (const QString &entry : stored)
            QCOMPARE(entry.section('=', 0, 0) + '=' + storedText(entry.section('=', 0, 0)), entry);

        set(*m_iec, value);
        // Reading the commands and taking the signals above emptied both records, so anything seen
        // now comes from the second call.
        QCOMPARE(receivedCommands(), repeatIgnored ? QStringList() : commands);
        QCOMPARE(m_signals->take(), repeatIgnored ? QStringList() : announced);
    }

    // Values outside a word table are refused with one log line.
    void wordTableSettersRefuseOtherValues_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<int>("value");
        QTest::newRow("class 5") << "setIECClass" << 5;
        QTest::newRow("class -1") << "setIECClass" << -1;
        QTest::newRow("graticule 3") << "setPowerBackGroundStyle" << 3;
        QTest::newRow("list object 16") << "setListObjectIndex" << 16;
        QTest::newRow("power object -1") << "setPowerObjectIndex" << -1;
    }
    void wordTableSettersRefuseOtherValues()
    {
        QFETCH(QString, setter);
        QFETCH(int, value);
        // The warning is required, not just tolerated: Qt Test fails a row whose expected message
        // does not appear. The setter's name is part of the pattern, so it has to be free of
        // characters with a meaning in regular expressions, such as brackets.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(setter + ": -?\\d+ is outside"));
        setters().value(setter)(*m_iec, value);
        QVERIFY(receivedCommands().isEmpty());
        QVERIFY(m_signals->take().isEmpty());
        // The element numbers are included because a successful object setter stores them as well.
        // A refusal has to come before either key is written.
        for (const char *key : {"GUI/IEC-IEC/IECType", "GUI/IEC/PowerBackGroundStyle", "GUI/IEC/ListObjectIndex",
                                "GUI/IEC-None/PowerObjectIndex", "GUI/IEC/ChannelUINumber", "GUI/IEC/ChannelPQNumber"})
            QVERIFY2(storedText(QString::fromLatin1(key)).isEmpty(), key);
        // These are the defaults from the first start, in the same order. The graticule's is 1.
        QCOMPARE((QList<unsigned>{m_iec->getIECClass(), m_iec->getPowerBackGroundStyle(), m_iec->getListObjectIndex(),
                                  m_iec->getPowerObjectIndex()}),
                 (QList<unsigned>{0, 1, 0, 0}));
    }

    // The power-spectrum range with the start at 10, step by step.
    void spectrumRangeKeepsTenOrdersApart()
    {
        // The end has to move first. With the end still at 10, a start of 10 would be pushed back
        // to 0.
        m_iec->setPowerEndPoint(30);
        m_iec->setPowerStarPoint(10);
        receivedCommands();
        m_signals->take();

        // 15 is only 5 above the start, so the end is raised to 10 + 10 = 20. The corrected value
        // is sent and stored, and it has a signal of its own that carries the end alone.
        m_iec->setPowerEndPoint(15);
        QCOMPARE(m_iec->getPowerEndPoint(), 20);
        QCOMPARE(m_signals->take(), QStringList{"sigIECEndPosNum(20)"});
        QCOMPARE(receivedCommands(), QStringList{"DISP:IECH:RANG:END 20"});
        QCOMPARE(storedText("GUI/IEC/PowerEndPoint"), QStringLiteral("20"));

        // 25 - 10 = 15 is wide enough, so the value is kept and the ordinary signal with both ends
        // is used.
        m_iec->setPowerEndPoint(25);
        QCOMPARE(m_signals->take(), QStringList{"sigIECPosChanged(10--25)"});
        QCOMPARE(receivedCommands(), QStringList{"DISP:IECH:RANG:END 25"});

        // Points outside 0 to 1280 are ignored altogether. They are not pulled to the nearest
        // limit.
        for (int point : {1281, -1}) {
            m_iec->setPowerStarPoint(point);
            m_iec->setPowerEndPoint(point);
        }
        // 12 and 40 would form a valid range, so only the missing connection keeps them out. The
        // checks below cover these calls and the loop above together, and the range has to be 10
        // to 25 as before.
        m_connected = false;
        m_iec->setPowerStarPoint(12);
        m_iec->setPowerEndPoint(40);
        QVERIFY(receivedCommands().isEmpty());
        QVERIFY(m_signals->take().isEmpty());
        QCOMPARE(m_iec->getPowerStarPoint(), 10);
        QCOMPARE(m_iec->getPowerEndPoint(), 25);
    }

    void sixtyHertzRatesThePresentElements()
    {
        GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
        // Clearing the rated frequencies first makes sure that a 60 found below was written by
        // setIECFrequency(1).
        for (int e = 0; e < 8; ++e) {
            if (GsysElementNormal *element = analyzer->elementObject(e))
                element->boardConfig.ratedFrequency = 0.0f;
        }
        m_iec->setIECFrequency(1);
        for (int e = 0; e < 8; ++e) {
            const GsysElementNormal *element = analyzer->elementObject(e);
            QVERIFY(element);
            // Only the present elements, indexes 0 to 3, are rated. The absent ones exist as
            // objects but keep their 0.
            QCOMPARE(element->boardConfig.ratedFrequency, e < 4 ? 60.0f : 0.0f);
        }
    }

    void guiInitAnnouncesEverySettingInOrder()
    {
        // The file sets some values and leaves the others out, so the signals below carry a mix of
        // loaded values and defaults.
        loadSettingsFile("[GUI]\nIEC\\IECMode=1\nIEC\\ShowMode=3\nIEC\\PowerStarPoint=5\nIEC\\PowerEndPoint=40\n"
                         "IEC-IEC\\IECType=2\nIEC\\ListObjectIndex=9\n");
        m_iec->guiInit();
        // Comparing the whole list checks the order, and that no signal is missing or doubled.
        // Both range ends travel in one signal.
        QCOMPARE(m_signals->take(),
                 (QStringList{"sigIECstandardChanged(1)", "sigIECDisplayFormatChanged(3)", "sigIECPosChanged(5--40)",
                              "sigIECfrequencyChanged(0)", "sigIEChrmlistChanged(0)", "sigIECScaleChanged(true)",
                              "sigIECInterpolateStyleChanged(0)", "sigIECGraticuleChanged(1)",
                              "sigIECHarmGroupchanged(9)", "sigIECPowerSpectrumschanged(0)", "sigIECClassChanged(2)",
                              "sigIECSpecifiedValueChanged()"}));
        QVERIFY(receivedCommands().isEmpty());
    }

    void storedClassIsAppliedAgainOnlyWhenItDiffers_data()
    {
        QTest::addColumn<QByteArray>("storedClass");
        QTest::addColumn<QStringList>("commands");
        // The new model is at class 0. A stored 2 differs and is applied through the setter, a
        // stored 0 is already in force, and 9 is no class at all.
        QTest::newRow("C1") << QByteArray("2") << QStringList{"DISP:IECH:CLASS C1"};
        QTest::newRow("the model's") << QByteArray("0") << QStringList();
        QTest::newRow("9, edited") << QByteArray("9") << QStringList();
    }
    void storedClassIsAppliedAgainOnlyWhenItDiffers()
    {
        QFETCH(QByteArray, storedClass);
        QFETCH(QStringList, commands);
        // The instrument's file changes the store, not yet the model.
        QVERIFY(m_env->writeSettingsFile("[GUI]\nIEC-IEC\\IECType=" + storedClass + "\n"));
        // Refused at each resend.
        for (int resend = 0; storedClass == "9" && resend < 2; ++resend)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("setIECClass: 9 is outside"));
        // Each expected message above is used up by one warning, so the refused class needs two of
        // them for the two resends below.
        GglobalDataTable *hub = GglobalDataTable::instance();
        hub->setShownWindows(MW_IEC_HARMONIC);
        hub->resendIecClassIfShown();
        QCOMPARE(receivedCommands(), commands);
        // After the first resend model and store agree on class 2, so nothing more is sent. A
        // refused 9 stays in the store and is refused again.
        hub->resendIecClassIfShown();
        QVERIFY(receivedCommands().isEmpty());
        QCOMPARE(m_iec->getIECClass(), commands.isEmpty() ? 0u : 2u);
        // The hub is a single shared object, so the shown window is withdrawn for the tests that
        // follow.
        hub->setShownWindows(0);
    }

    // Start: the accumulators are cleared, the ranges of present elements
    // taken, the state kept and sent; the window announces it, not the model.
    void runStartAndStop()
    {
        // Records are folded even when no run is under way. This gives the start something to
        // clear.
        fold(measurement({{0, 7.0f}}));
        QCOMPARE(m_iec->getMeasureData(0, 0).iHarm[Entry3], 7.0f);
        // Set before the start because the run takes over the mode in force at that moment,
        // checked below through getMeasureIecMode().
        m_iec->setIECMode(1);
        receivedCommands();
        m_signals->take();

        m_iec->setMeasureState(Iec::IEC_MEASURE_START);
        QCOMPARE(receivedCommands(), QStringList{":DISPlay:IECHarmonic:MEASure:OPERate 0"});
        QVERIFY(m_signals->take().isEmpty());
        QCOMPARE(storedText("IEC/measureState"), QStringLiteral("0"));
        QCOMPARE(Iec::getMeasureState(), int(Iec::IEC_MEASURE_START));
        QVERIFY(!m_iec->isMeasureParamEditable());
        QCOMPARE(m_iec->getMeasureIecMode(), 1u);
        // Mode 0 is the maximum and mode 1 the mean. A harmonic count of 0 shows that neither
        // holds a record any more.
        for (int mode : {0, 1})
            QCOMPARE(m_iec->getMeasureData(0, mode).harmonicCount, 0u);
        float volts = -1.0f;
        float amperes = -1.0f;
        float rangeVolts = 0.0f;
        float rangeAmperes = 0.0f;
        m_ranges->getRange(3, &rangeVolts, &rangeAmperes);
        QVERIFY(rangeVolts > 0.0f && rangeAmperes > 0.0f);
        QVERIFY(m_iec->getStartRanges(3, &volts, &amperes));
        // The start ranges are kept as a thousand times the figures of the range window.
        QCOMPARE(volts, rangeVolts * 1000.0f);
        QCOMPARE(amperes, rangeAmperes * 1000.0f);
        // Index 4 is a valid element that is not present: the call succeeds and overwrites both
        // values with 0. Index 8 is no element, and the call returns false.
        QVERIFY(m_iec->getStartRanges(4, &volts, &amperes));
        QCOMPARE(volts, 0.0f);
        QCOMPARE(amperes, 0.0f);
        QVERIFY(!m_iec->getStartRanges(8, &volts, &amperes));
        // Results cannot be saved while the run goes on. The ordinary stop below makes them
        // available.
        QVERIFY(!m_iec->canSaveResults());

        m_iec->setMeasureState(Iec::IEC_MEASURE_STOP);
        QCOMPARE(receivedCommands(), QStringList{":DISPlay:IECHarmonic:MEASure:OPERate 1"});
        QCOMPARE(Iec::getMeasureState(), int(Iec::IEC_MEASURE_STOP));
        QVERIFY(m_iec->isMeasureParamEditable());
        QVERIFY(m_iec->canSaveResults());
    }

    // An initialisation during a run discards what was folded so far; the
    // records after it are averaged alone.
    void systemInitDuringARunStartsTheMeanAfresh()
    {
        m_iec->setMeasureState(Iec::IEC_MEASURE_START);
        // Three records of 10 A make leftovers easy to see. If they survived the initialisation,
        // the mean further down would be (30 + 1 + 3) / 5 = 6.8 and not 2.
        for (int i = 0; i < 3; ++i)
            fold(measurement({{1, 10.0f}}));
        receivedCommands();
        m_signals->take();

        // The initialisation stops the run without the OPERate command, switches the IEC display
        // off, and leaves nothing to save, unlike an ordinary stop.
        m_iec->onsigSystemInit();
        QCOMPARE(receivedCommands(), QStringList{":DISPlay:MODE:IEC 0"});
        QCOMPARE(m_signals->take(), QStringList{"sigIECMeasureParamChanged()"});
        QCOMPARE(Iec::getMeasureState(), int(Iec::IEC_MEASURE_STOP));
        QVERIFY(m_iec->isMeasureParamEditable());
        QVERIFY(!m_iec->canSaveResults());
        QCOMPARE(m_iec->getMeasureData(1, 1).harmonicCount, 0u);

        fold(measurement({{1, 1.0f}}, 41));
        // The mean of 1 and 3 is 2 and the maximum is 3. The count reported for the mean is 40, as
        // in this shorter second record.
        fold(measurement({{1, 3.0f}}, 40));
        const IEC_ELEMENT_DATA mean = m_iec->getMeasureData(1, 1);
        QCOMPARE(mean.iHarm[Entry3], 2.0f);
        QCOMPARE(mean.harmonicCount, 40u);
        QCOMPARE(m_iec->getMeasureData(1, 0).iHarm[Entry3], 3.0f);
    }

    void onlyPresentElementsStayChosen_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<uint>("kept");
        // 0x84 has bits 2 and 7 set, elements 3 and 8. Against the present elements 0x0F only bit
        // 2 remains, which is 0x04.
        QTest::newRow("elements 3 and 8") << QVariant(0x84) << 0x04u;
        // Nothing remains of 0x80, and an empty choice is replaced by element 1.
        QTest::newRow("element 8 alone") << QVariant(0x80) << 0x01u;
        QTest::newRow("all present") << QVariant(0x0F) << 0x0Fu;
        QTest::newRow("none stored") << QVariant() << 0x01u;
    }
    void onlyPresentElementsStayChosen()
    {
        QFETCH(QVariant, stored);
        QFETCH(uint, kept);
        // An invalid QVariant stands for a store without this key, so the setter is left out.
        if (stored.isValid())
            Iec::setSelectElements(stored.toUInt());
        m_iec->onClearUnvalidBoard();
        QCOMPARE(Iec::getSelectElements(), kept);
        QCOMPARE(storedText("IEC/selectElements"), QString::number(kept));
    }

    // One judgement for report and lists: a value equal to its limit passes,
    // also after single precision; NaN fails.
    void judgementAgainstTheClassLimits_data()
    {
        QTest::addColumn<int>("cls");
        QTest::addColumn<int>("entry");
        QTest::addColumn<float>("value");
        QTest::addColumn<float>("fundamental");
        QTest::addColumn<float>("lambda");
        QTest::addColumn<float>("power");
        // -1: no element over range; else the element whose current is.
        QTest::addColumn<int>("overRange");
        QTest::addColumn<QString>("judgement");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // The entry is the order less 1. "Pass" and "Fail" are judgements, while the dashes mean
        // that no limit applies or none can be judged.
        auto row = [](const char *name, int cls, int entry, float value, float fundamental, float lambda, float power,
                      int overRange, const char *judgement) {
            QTest::newRow(name) << cls << entry << value << fundamental << lambda << power << overRange
                                << QString::fromLatin1(judgement);
        };
        // Limit, value and a step just above it form a pair: 1.08 A passes and 1.0801 A fails.
        row("A order 2 at its limit", Iec::ClassA, 1, 1.08f, 5, 1, 100, -1, "Pass");
        row("A order 2 above", Iec::ClassA, 1, 1.0801f, 5, 1, 100, -1, "Fail");
        row("A order 2 NaN", Iec::ClassA, 1, nan, 5, 1, 100, -1, "Fail");
        row("A order 12 at 0.1533", Iec::ClassA, 11, 0.1533f, 5, 1, 100, -1, "Pass");
        row("A fundamental", Iec::ClassA, 0, 5.0f, 5, 1, 100, -1, "------");
        row("A entry 40", Iec::ClassA, 40, 0.0f, 5, 1, 100, -1, "------");
        row("B order 14 at 0.1971", Iec::ClassB, 13, 0.1971f, 5, 1, 100, -1, "Pass");
        row("B order 14 above", Iec::ClassB, 13, 0.1972f, 5, 1, 100, -1, "Fail");
        // The class C1 limit for order 3 is 30 % times the power factor, taken as a share of the
        // fundamental: 30 x 0.9 = 27 %, or 0.27 A at a fundamental of 1 A. The sign of lambda does
        // not count, as the row with -0.9 shows.
        row("C1 order 3, 27 % at 0.9", Iec::ClassC1, 2, 0.27f, 1, 0.9f, 100, -1, "Pass");
        row("C1 order 3, 27.1 % at 0.9", Iec::ClassC1, 2, 0.271f, 1, 0.9f, 100, -1, "Fail");
        row("C1 order 3 at -0.9", Iec::ClassC1, 2, 0.27f, 1, -0.9f, 100, -1, "Pass");
        // Without a usable lambda there is no limit, so the result is dashes. A NaN in the
        // measured value itself is a failure.
        row("C1 order 3, NaN", Iec::ClassC1, 2, 0.27f, 1, nan, 100, -1, "------");
        row("C1 order 2, 2 %", Iec::ClassC1, 1, 0.02f, 1, 0.9f, 100, -1, "Pass");
        row("C1 order 2 above", Iec::ClassC1, 1, 0.0201f, 1, 0.9f, 100, -1, "Fail");
        row("C1 order 4", Iec::ClassC1, 3, 0.0f, 1, 0.9f, 100, -1, "------");
        row("C1 order 5, 10 %", Iec::ClassC1, 4, 0.1f, 1, 0.9f, 100, -1, "Pass");
        // With a fundamental of 0 no percentage can be formed. The order still has a limit, so the
        // result is a failure and not dashes.
        row("C1 no fundamental", Iec::ClassC1, 4, 0.0f, 0, 0.9f, 100, -1, "Fail");
        // The class C2 limit grows with the power: 3.4 mA per watt x 100 W = 340 mA. Power fed
        // back counts by its magnitude, so -100 W gives the same limit.
        row("C2 0.34 A at 100 W", Iec::ClassC2, 2, 0.34f, 1, 1, 100, -1, "Pass");
        row("C2 above", Iec::ClassC2, 2, 0.3401f, 1, 1, 100, -1, "Fail");
        row("C2 power fed back", Iec::ClassC2, 2, 0.34f, 1, 1, -100, -1, "Pass");
        row("C2 even order", Iec::ClassC2, 1, 0.0f, 1, 1, 100, -1, "------");
        // Only the judged element's own over-range state matters. The body judges index 0 while
        // index 1 is on the screen, so these two rows tell the elements apart.
        row("C2 element judged over range", Iec::ClassC2, 2, 0.1f, 1, 1, 100, 0, "------");
        row("C2 element on screen over range", Iec::ClassC2, 2, 0.1f, 1, 1, 100, 1, "Pass");
        // The class D limit is an absolute current. 0.40 A passes here without being scaled by the
        // 100 W.
        row("D order 9 at 0.40 A", Iec::ClassD, 8, 0.40f, 1, 1, 100, -1, "Pass");
        row("D order 2", Iec::ClassD, 1, 0.0f, 1, 1, 100, -1, "------");
    }
    void judgementAgainstTheClassLimits()
    {
        QFETCH(int, cls);
        QFETCH(int, entry);
        QFETCH(float, value);
        QFETCH(float, fundamental);
        QFETCH(float, lambda);
        QFETCH(float, power);
        QFETCH(int, overRange);
        QFETCH(QString, judgement);
        // Replaces the over-range rule with one that reports the current of the row's element
        // alone. With -1 no index matches, so nothing is over range.
        Iec::setNumericRules(nullptr, [overRange](int element, bool *voltageOver, bool *currentOver) {
            *voltageOver = false;
            *currentOver = element == overRange;
        });
        m_iec->setChannelUINumber(1);
        m_iec->setIECClass(cls);
        IecMeasurementBuilder measurement;
        measurement.harmonicCount(0, 41)
            .currentHarmonic(0, 0, fundamental)
            .currentHarmonic(0, entry, value)
            .value(0, IecMeasurementBuilder::LambdaAt, lambda)
            .value(0, IecMeasurementBuilder::PAt, power);
        fold(measurement.packet());
        // After a single record the maximum and the mean are equal, so both have to give the same
        // judgement.
        for (int mode : {0, 1})
            QCOMPARE(m_iec->judgementText(0, entry, mode), judgement);
        // The rules are static and outlive this model, so they are removed for the tests that
        // follow.
        Iec::setNumericRules(nullptr, nullptr);
    }

    // A day of records at the longest measure time, five a second, at the limit.
    void dayOfRecordsAtTheLimitStillPasses()
    {
        IecMeasurementBuilder measurement;
        measurement.harmonicCount(0, 41).currentHarmonic(0, 1, 1.08f);
        const QByteArray packet = measurement.packet();
        // 24 x 3600 x 5 = 432000 records. Their sum is about 466560, where neighbouring single
        // precision numbers lie 0.03125 apart, so a mean summed up in single precision would drift
        // away from 1.08.
        for (int i = 0; i < 432000; ++i)
            fold(packet);
        QCOMPARE(m_iec->getMeasureData(0, 1).iHarm[1], 1.08f);
        // The value sits exactly on the limit, so an upward drift that the judgement does not
        // absorb would turn this into a failure.
        QCOMPARE(m_iec->judgementText(0, 1, 1), QStringLiteral("Pass"));
    }

    void limitTextsOfTheClasses_data()
    {
        QTest::addColumn<int>("cls");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("limit");
        // The kind picks odd or even orders and h counts within them: kind 2 gives order 2h + 1
        // and kind 6 gives order 2h + 2. So h 5 with kind 6 is order 12, and h 19 with kind 2 is
        // order 39.
        auto row = [](const char *name, int cls, int h, int kind, const char *limit) {
            QTest::newRow(name) << cls << h << kind << QString::fromLatin1(limit);
        };
        row("A order 1", Iec::ClassA, 0, 2, "------");
        row("A order 3", Iec::ClassA, 1, 2, "2.3000");
        row("A order 12", Iec::ClassA, 5, 6, "0.1533");
        // A kind that is neither 2 nor 6 gives an empty text, whereas an order without a limit
        // gives dashes.
        row("A other kind", Iec::ClassA, 5, 3, "");
        row("A h 20", Iec::ClassA, 20, 2, "------");
        row("A h -1", Iec::ClassA, -1, 6, "------");
        row("B order 14", Iec::ClassB, 6, 6, "0.1971");
        // 30 % x 0.5 = 15 %. The lambda comes from the live values that the test body sets up, not
        // from a folded record.
        row("C1 order 3, live lambda 0.5", Iec::ClassC1, 1, 2, "15.0000");
        row("C1 order 7", Iec::ClassC1, 3, 2, "7.0000");
        row("C1 order 2", Iec::ClassC1, 0, 6, "2.0000");
        row("C1 order 4", Iec::ClassC1, 1, 6, "------");
        row("C2 order 3", Iec::ClassC2, 1, 2, "3.4000");
        row("C2 order 13", Iec::ClassC2, 6, 2, "0.2962");
        row("C2 even", Iec::ClassC2, 1, 6, "------");
        row("D order 2", Iec::ClassD, 0, 6, "------");
        row("D order 9", Iec::ClassD, 4, 2, "0.4000");
        row("D order 39", Iec::ClassD, 19, 2, "0.0577");
    }
    void limitTextsOfTheClasses()
    {
        QFETCH(int, cls);
        QFETCH(int, h);
        QFETCH(int, kind);
        QFETCH(QString, limit);
        // Element 1's power record says λ -0.5; the live lambda is its magnitude.
        GsysElementNormal *element = GPowerAnalyzer::instance()->elementObject(0);
        // The element refers to its power record by index, so the lambda has to be placed in
        // power[1] for slotDataUpdate() to find it.
        element->boardConfig.powerRecordIndex = 1;
        element->data.basic.power[1].lambda = -0.5f;
        m_iec->setIECMode(1);
        m_iec->slotDataUpdate();
        // Checked before the limit, because the class C1 text for order 3 is computed from this
        // value.
        QCOMPARE(m_iec->liveValues().lambda, 0.5f);
        m_iec->setIECClass(cls);
        QCOMPARE(m_iec->limitText(h, kind), limit);
    }

    void stateItemTexts_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<QVariant>("pllSource");
        QTest::addColumn<QString>("lowFrequency");
        QTest::addColumn<QString>("numericText");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("PLL on I3") << 0 << QVariant(5) << QString() << QString() << "PLL" << "I3";
        QTest::newRow("PLL on U1") << 0 << QVariant() << QString() << QString() << "PLL" << "U1";
        QTest::newRow("PLL external") << 0 << QVariant(16) << QString() << QString() << "PLL" << "EXT CLK";
        QTest::newRow("frequency 0, error") << 1000 << QVariant(16) << "error" << QString() << "Freq" << "Error";
        // Item 1 as the item table names it, with its unit.
        const GpckDataBasicItem *items = GpckDataBasicItem::instance();
        const QString unit = items->itemUnit(1);
        // With an empty unit the next row would not show that the unit is cut off, so the data is
        // checked here.
        QVERIFY(!unit.isEmpty());
        QTest::newRow("numeric text with unit") << 1 << QVariant() << QString() << " 230.01 " + unit
                                                << items->itemName(1) << "230.01";
        // The blank inside this text does not precede a unit, so the text has to come back whole.
        QTest::newRow("numeric text without unit") << 1 << QVariant() << QString() << "-- ----" << items->itemName(1)
                                                   << "-- ----";
        QTest::newRow("state value, no harmonics") << 54 << QVariant() << QString() << QString() << "Ithd"
                                                   << "------";
    }
    void stateItemTexts()
    {
        QFETCH(int, function);
        QFETCH(QVariant, pllSource);
        QFETCH(QString, lowFrequency);
        QFETCH(QString, numericText);
        Settings *settings = m_env->settings();
        settings->setValue(QString(SettingsKeys::ElementPllPllIndexFormat).arg(0), pllSource);
        settings->setValue(SettingsKeys::SysLowFrequency, lowFrequency);
        // The analyzer keeps its data between rows, so the frequency of 0 that the error row needs
        // is set each time.
        GPowerAnalyzer::instance()->elementObject(0)->data.harmonicSummary.pllFrequency = 0.0f;
        // The text is given only for this exact element, item and order. A lookup with other
        // arguments gets an empty text, and the comparison below fails.
        Iec::setNumericRules([numericText](int element, int item, int order) {
            return element == 0 && order == 501 && item == 1 ? numericText : QString();
        }, nullptr);
        QTEST(m_iec->itemName(function), "name");
        QTEST(m_iec->itemValueText(0, unsigned(function)), "value");
        Iec::setNumericRules(nullptr, nullptr);
    }

    void coloursOfGraphsAndReport()
    {
        // Indexes 16 and -1 share one colour, while index 3 has a colour of its own.
        QCOMPARE(m_iec->getItemColor(16).name(), QStringLiteral("#efea3a"));
        QCOMPARE(m_iec->getItemColor(-1).name(), QStringLiteral("#efea3a"));
        QCOMPARE(m_iec->getItemColor(3).name(), QStringLiteral("#71c7d5"));
        QCOMPARE(m_iec->getElementColor(2).name(), QStringLiteral("#f09495"));
        QCOMPARE(m_iec->getElementColor(9).name(), QStringLiteral("#6f4598"));
        // The same element turns white without the settings being loaded again, so the report
        // colour is looked up at the time of the call.
        configuration()->setValue(SettingsKeys::PrintReportColor, 1);
        QCOMPARE(m_iec->getElementColor(2).name(), QStringLiteral("#ffffff"));
        QCOMPARE(m_iec->harmonicHeaderText(), QStringLiteral("Hrm-U1[V]"));
        // 10 is 8 + 2, the current of the third element. The header follows the object in both
        // name and unit, from U1 in volts to I3 in amperes.
        m_iec->setListObjectIndex(10);
        QCOMPARE(m_iec->harmonicHeaderText(), QStringLiteral("Hrm-I3[A]"));
        QCOMPARE(m_iec->interHarmonicHeaderText(), QStringLiteral("InterHrmI3"));
    }
};

// Supplies main() and runs the private slots. The class with Q_OBJECT is defined in a source file,
// so the generated moc code has to be included after it.
QTEST_MAIN(IecModelTest)
#include "tst_iecmodel.moc"
