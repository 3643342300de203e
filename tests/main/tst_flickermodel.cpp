// The flicker model against the simulated instrument over loopback: loading
// from the settings file, the setters (stored, sent, announced), the run
// controls and the instrument's run states, and the IFS data requests.
#include "ConnectedInstrument.h"
#include "DeviceConnection.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataFlicker.h"
#include "GglobalDataTable.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace {

constexpr int WaitMs = ConnectedInstrument::WaitMs;
// Elements 1 to 4 of the instrument (indexes 0-3) are present.
constexpr quint32 FourElements = 0x0F;

// Hands the analyzer singleton a configuration that is all zero except for the element mask; bit n
// stands for element index n. The singleton outlives each test, so init() calls this again to undo
// a narrower mask such as 0x0A or 0x07. Call it before loading a model, because loading checks the
// stored displayed element against this mask.
void setPresentElements(quint32 elementMask)
{
    // Static storage keeps the address given to applyConfig() valid after this function returns.
    static CONFIG_TABLE_TYPE table;
    // The table survives between calls, so it is cleared first and only the mask written below
    // differs from zero.
    table = {};
    table.header.elementMask = elementMask;
    GPowerAnalyzer::instance()->applyConfig(&table);
}

using Setter = std::function<void(GcfgDataFlicker &, const QVariant &)>;

// The setters under test by name; graph and element arguments are fixed per name.
const QMap<QString, Setter> &setters()
{
    // Built once, on first use. Each lambda converts the QVariant to the type its setter takes, so
    // that one data-driven test can call them all. A key has to equal the first word of a row name
    // in settersStoreSendAndAnnounce_data(); an unknown name yields an empty Setter, which that
    // test rejects.
    static const QMap<QString, Setter> table{
        {"setMeasureMode", [](GcfgDataFlicker &m, const QVariant &v) { m.setMeasureMode(v.toInt()); }},
        {"setDisplayType", [](GcfgDataFlicker &m, const QVariant &v) { m.setDisplayType(v.toInt()); }},
        {"setUnMode", [](GcfgDataFlicker &m, const QVariant &v) { m.setUnMode(v.toInt()); }},
        {"setUnValue", [](GcfgDataFlicker &m, const QVariant &v) { m.setUnValue(v.toDouble()); }},
        {"setFreq", [](GcfgDataFlicker &m, const QVariant &v) { m.setFreq(v.toInt()); }},
        {"setDminThreshold", [](GcfgDataFlicker &m, const QVariant &v) { m.setDminThreshold(v.toDouble()); }},
        {"setInterval", [](GcfgDataFlicker &m, const QVariant &v) { m.setInterval(v.toInt()); }},
        {"setCount", [](GcfgDataFlicker &m, const QVariant &v) { m.setCount(v.toInt()); }},
        {"setDcLimit", [](GcfgDataFlicker &m, const QVariant &v) { m.setDcLimit(v.toDouble()); }},
        {"setDmaxLimit", [](GcfgDataFlicker &m, const QVariant &v) { m.setDmaxLimit(v.toDouble()); }},
        {"setPstLimit", [](GcfgDataFlicker &m, const QVariant &v) { m.setPstLimit(v.toDouble()); }},
        {"setPltLimit", [](GcfgDataFlicker &m, const QVariant &v) { m.setPltLimit(v.toDouble()); }},
        {"setDtLimit", [](GcfgDataFlicker &m, const QVariant &v) { m.setDtLimit(v.toInt()); }},
        {"setOverflowThreshold", [](GcfgDataFlicker &m, const QVariant &v) { m.setOverflowThreshold(v.toDouble()); }},
        {"setJudgeDcOn", [](GcfgDataFlicker &m, const QVariant &v) { m.setJudgeDcOn(v.toBool()); }},
        {"setJudgeDmaxOn", [](GcfgDataFlicker &m, const QVariant &v) { m.setJudgeDmaxOn(v.toBool()); }},
        {"setJudgeDtOn", [](GcfgDataFlicker &m, const QVariant &v) { m.setJudgeDtOn(v.toBool()); }},
        {"setJudgePstOn", [](GcfgDataFlicker &m, const QVariant &v) { m.setJudgePstOn(v.toBool()); }},
        {"setJudgePltOn", [](GcfgDataFlicker &m, const QVariant &v) { m.setJudgePltOn(v.toBool()); }},
        {"setIFSMax", [](GcfgDataFlicker &m, const QVariant &v) { m.setIFSMax(v.toInt()); }},
        {"setIFSDisplayed(2)", [](GcfgDataFlicker &m, const QVariant &v) { m.setIFSDisplayed(2, v.toBool()); }},
        {"setIFSDisplayedAll", [](GcfgDataFlicker &m, const QVariant &v) { m.setIFSDisplayedAll(v.toBool()); }},
        {"setCPFDisplayed(15)", [](GcfgDataFlicker &m, const QVariant &v) { m.setCPFDisplayed(15, v.toBool()); }},
        {"setCPFDisplayedAll", [](GcfgDataFlicker &m, const QVariant &v) { m.setCPFDisplayedAll(v.toBool()); }},
        {"setCPFElement(3)", [](GcfgDataFlicker &m, const QVariant &v) { m.setCPFElement(3, v.toInt()); }},
        {"setCPFElementAll", [](GcfgDataFlicker &m, const QVariant &v) { m.setCPFElementAll(v.toInt()); }},
        {"setMoveIndex", [](GcfgDataFlicker &m, const QVariant &v) { m.setMoveIndex(v.toInt()); }},
        {"setElmDisplayed", [](GcfgDataFlicker &m, const QVariant &v) { m.setElmDisplayed(v.toInt()); }},
        {"setElmMeasured(1)", [](GcfgDataFlicker &m, const QVariant &v) { m.setElmMeasured(1, v.toBool()); }},
        {"setDivTime", [](GcfgDataFlicker &m, const QVariant &v) { m.setDivTime(v.toInt()); }},
    };
    return table;
}

} // namespace

// Records the names of the signals a model emits, in emission order, and of
// the analyzer's signal that tells other displays to re-check their locks.
class SignalRecorder : public QObject
{
    Q_OBJECT

public:
    // Finds the signals through the meta-object, so a signal added to the model is recorded
    // without a change here and will then show up in the exact lists the tests compare.
    explicit SignalRecorder(QObject *model)
    {
        // indexOfSlot() needs the normalized signature, so renaming record() or giving it
        // parameters means changing this string too. A slot without parameters can be connected to
        // signals with any arguments, which is why names are recorded but no values.
        const QMetaMethod slot = staticMetaObject.method(staticMetaObject.indexOfSlot("record()"));
        const QMetaObject *meta = model->metaObject();
        // Starting at methodOffset() leaves out what the model inherits, such as QObject's
        // destroyed().
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                connect(model, meta->method(i), this, slot);
        }
        // The analyzer is not the model, so its signal is connected by hand. It lands in the same
        // list, which lets tests check its position among the model's own signals. The connection
        // ends with this recorder, although the analyzer lives on.
        connect(GPowerAnalyzer::instance(), &GPowerAnalyzer::updateWidgetsByFlickerStatus, this,
                &SignalRecorder::record);
    }

    // Returns the names and leaves the list empty, so each check covers just the signals since the
    // previous take().
    QStringList take() { return std::exchange(names, {}); }

public slots:
    // sender() and senderSignalIndex() are valid only while a slot runs from a signal, in the
    // receiver's own thread. Calling record() directly would leave sender() null.
    void record() { names << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name()); }

private:
    QStringList names;
};

// One simulated instrument and one settings store serve the whole run, while init() builds a new
// model and recorder for each test and each data row. Tests therefore start from the defaults with
// four elements present, an empty signal list and no pending commands, and may change the model
// freely.
class FlickerModelTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Owned by this object as its QObject parent, hence the raw pointer.
    Settings *m_settings = nullptr;
    ConnectedInstrument m_link;
    std::unique_ptr<GcfgDataFlicker> m_flicker;
    // Declared after the model it listens to, so it is destroyed first; cleanup() keeps the same
    // order.
    std::unique_ptr<SignalRecorder> m_signals;
    // Answer of the state source installed in initTestCase(). Setting it to false makes the model
    // believe it is offline while the loopback link stays open, so a command sent regardless still
    // arrives and can be checked.
    bool m_connected = true;

    // Reads the store directly, past the model, to show what a setter or a load has written there.
    QVariant stored(const char *key) const { return m_settings->value(QString::fromLatin1(key)); }

    // Hands over the commands received since the last call. Tests also call it without using the
    // result, to discard the commands of their preparation.
    QStringList receivedCommands() { return m_link.receivedCommands(); }

    // Replaces the settings file by `content`, reads it into the store and
    // loads the model from it, as after the instrument's configuration file.
    void loadSettingsFile(const QByteArray &content)
    {
        QFile file(m_settings->fileName());
        // The directory below the temporary path may not exist before the first write, and open()
        // does not create it.
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        // Closing flushes the buffered text to disk; load() on the next line would otherwise read
        // an incomplete file.
        file.close();
        m_settings->load();
        // The model takes its values from the store, so this has to follow load().
        m_flicker->cfgDataInit();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Has to come before the Settings object is created, because setPath() does not affect
        // QSettings objects that already exist. It keeps the run away from the user's own settings
        // file.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        Settings::prepareInstance(3);
        m_settings = new Settings(this);
        // The lambda captures this fixture, so cleanupTestCase() removes it again. Reading
        // m_connected at call time lets a test change the state in the middle of its run.
        DeviceConnection::setStateSource([this] { return m_connected; });

        // QSignalSpy stores arguments as QVariant and needs the enum registered to do so;
        // loadAnnouncesInOrder() reads it back from the spy.
        qRegisterMetaType<GcfgDataFlicker::TargetMeasured>();
        QVERIFY(m_link.connect());
    }

    void init()
    {
        m_connected = true;
        // Before the load, so that the default displayed element 0 is found present.
        setPresentElements(FourElements);
        m_flicker.reset(new GcfgDataFlicker);
        loadSettingsFile(QByteArray());
        // Created after the load, so the signals of that load are not in the list a test begins
        // with.
        m_signals.reset(new SignalRecorder(m_flicker.get()));
        // Discards whatever arrived before the test proper.
        receivedCommands();
    }

    // The recorder goes before the model it is connected to. The log is cleared because the
    // instrument is shared by the following tests.
    void cleanup()
    {
        m_signals.reset();
        m_flicker.reset();
        m_link.instrument()->clearLog();
    }

    void cleanupTestCase()
    {
        // Removes the lambda that refers to this fixture before the fixture goes away.
        DeviceConnection::setStateSource(nullptr);
        m_link.stop();
    }

    void emptySettingsFileLoadsTheDefaults()
    {
        // init() has already loaded once; the spy sees the second load only, which has to announce
        // exactly one reset.
        QSignalSpy userReset(m_flicker.get(), &GcfgDataFlicker::sigUserReset);
        loadSettingsFile(QByteArray());
        QCOMPARE(userReset.count(), 1);

        GcfgDataFlicker &f = *m_flicker;
        QCOMPARE(f.getMeasureMode(), int(GcfgDataFlicker::FlickerMode));
        QCOMPARE(f.getDisplayType(), 0);
        // One bit per graph, all shown: 255 is eight bits for the IFS graphs, 65535 sixteen bits
        // for the CPF graphs.
        QCOMPARE(f.getIFSDisMask(), 255u);
        QCOMPARE(f.getCPFDisMask(), 65535u);
        QCOMPARE(f.getUnMode(), 1);
        QCOMPARE(f.getUnValue(), 230.0);
        QCOMPARE(f.getFreq(), 0);
        QCOMPARE(f.getDcLimit(), 3.3);
        QCOMPARE(f.getDmaxLimit(), 4.0);
        QCOMPARE(f.getDtLimit(), 500);
        QVERIFY(qFuzzyCompare(f.getOverflowThreshold(), 3.3));
        QCOMPARE(f.getPstLimit(), 1.0);
        QCOMPARE(f.getPltLimit(), 0.65);
        QCOMPARE(f.getIFSMax(), 1000);
        QCOMPARE(f.getInterval(), 60);
        QCOMPARE(f.getCount(), 12);
        QCOMPARE(f.getDminThreshold(), 0.1);
        QVERIFY(f.isJudgeAllOn() && f.getJudgePltOn());
        QCOMPARE(f.getElmDisplayed(), 0);
        // Without a stored mask, every present element is measured.
        QCOMPARE(f.getElmMeasured(), FourElements);
        QCOMPARE(f.getDivTime(), 1000);
        QCOMPARE(f.getMeasureStatus(), int(GcfgDataFlicker::StateReset));
        // Index 7 is not among the four present elements, yet it has the default voltage too.
        QCOMPARE(f.getElementUn(7), 230.0);
        int elements[GcfgDataFlicker::CpfGraphCount];
        int periods[GcfgDataFlicker::CpfGraphCount];
        f.getCPFElements(elements);
        f.getCPFPeriods(periods);
        for (int graph = 0; graph < GcfgDataFlicker::CpfGraphCount; ++graph) {
            QCOMPARE(elements[graph], 0);
            QCOMPARE(periods[graph], 1);
        }
        // Loading sends nothing.
        QVERIFY(receivedCommands().isEmpty());
    }

    // Gives nearly every key a value that differs from its default, so a key that is not read
    // shows up as a default. The backslash is how QSettings writes a slash in an INI key:
    // Flicker\DcLimit in group GUI is read as GUI/Flicker/DcLimit.
    void storedSettingsAreLoaded()
    {
        QSignalSpy userReset(m_flicker.get(), &GcfgDataFlicker::sigUserReset);
        loadSettingsFile("[GUI]\n"
                         "Flicker\\MeasureMode_Home=1\nFlicker\\DisplayType_Home=2\n"
                         "Flicker\\IfsCheckDisplay=5\nFlicker\\CpfCheckDisplay=258\nFlicker\\UnMode=0\n"
                         "Flicker\\FlickerElemDisplay=6\nFlicker\\EleDisplay=2\n"
                         "Flicker\\JudgeDcOn=false\nFlicker\\JudgeDmaxOn=true\nFlicker\\JudgeDtOn=true\n"
                         "Flicker\\JudgePstOn=true\nFlicker\\JudgePltOn=false\n"
                         "Flicker\\DcLimit=2.5\nFlicker\\DmaxLimit=6.5\nFlicker\\DtLimit=200\n"
                         "Flicker\\OverflowThreshold=0.05\nFlicker\\PstLimit=1.2\nFlicker\\PltLimit=0.8\n"
                         "Flicker\\IFSMax=2000\nFlicker\\Period=10\nFlicker\\Count=3\n"
                         "Flicker\\DminThreshold=0.2\nFlicker\\Volt=120.5\nFlicker\\Freq=60\n"
                         "Flicker\\CpfComboxDisplay1=3\nFlicker\\CpfComboxDisplay16=2\n"
                         "Flicker\\FlickerStatus=3\nFlicker\\isMode=true\nFlicker\\MoveIndex=4\n");
        GcfgDataFlicker &f = *m_flicker;
        QCOMPARE(f.getMeasureMode(), 1);
        QCOMPARE(f.getDisplayType(), 2);
        // Bit masks: 5 shows IFS graphs 0 and 2, and 258 (0x102) shows CPF graphs 1 and 8.
        QCOMPARE(f.getIFSDisMask(), 5u);
        QCOMPARE(f.getCPFDisMask(), 258u);
        QCOMPARE(f.getUnMode(), 0);
        // Element 2 is present and belongs to the stored mask 6 (indexes 1 and 2), so neither
        // value is corrected on loading.
        QCOMPARE(f.getElmDisplayed(), 2);
        QCOMPARE(f.getElmMeasured(), 6u);
        QVERIFY(!f.getJudgeDcOn() && f.getJudgeDmaxOn() && !f.getJudgePltOn());
        QVERIFY(!f.isJudgeAllOn());
        QCOMPARE(f.getDcLimit(), 2.5);
        QCOMPARE(f.getDmaxLimit(), 6.5);
        QCOMPARE(f.getDtLimit(), 200);
        // The file holds a fraction and the model a percentage: 0.05 becomes 5.0.
        QCOMPARE(f.getOverflowThreshold(), 5.0);
        QCOMPARE(f.getPstLimit(), 1.2);
        QCOMPARE(f.getPltLimit(), 0.8);
        QCOMPARE(f.getIFSMax(), 2000);
        QCOMPARE(f.getInterval(), 10);
        QCOMPARE(f.getCount(), 3);
        QCOMPARE(f.getDminThreshold(), 0.2);
        QCOMPARE(f.getUnValue(), 120.5);
        // The one stored voltage also becomes the voltage of the single elements.
        QCOMPARE(f.getElementUn(0), 120.5);
        // Stored in hertz, returned as a choice: 60 becomes 1.
        QCOMPARE(f.getFreq(), 1);
        QVERIFY(f.isMoveMode());
        QCOMPARE(f.getMoveIndex(), 4);
        int elements[GcfgDataFlicker::CpfGraphCount];
        f.getCPFElements(elements);
        // The file counts CPF graphs from 1, the array from 0: CpfComboxDisplay1 is elements[0]
        // and CpfComboxDisplay16 is elements[15]. Graph 1 has no key and falls back to element 0.
        QCOMPARE(elements[0], 3);
        QCOMPARE(elements[1], 0);
        QCOMPARE(elements[15], 2);
        // A measurement the instrument keeps running is no reset.
        QCOMPARE(userReset.count(), 0);
        // The single stored status 3 is applied to every element, including the ones that are
        // absent or not measured.
        for (int e = 0; e < GcfgDataFlicker::ElementCount; ++e)
            QCOMPARE(f.runState(e), int(GcfgDataFlicker::StateRunning));
        QCOMPARE(f.getLimitValue(GcfgDataFlicker::TargetDt), 200.0);
        // The switches use targets 0 to 4; a number such as 7 yields 0.0.
        QCOMPARE(f.getLimitValue(7), 0.0);
    }

    // Pins the border between the two choices: values 0.9 Hz away from 50 on either side still
    // give choice 0, while a full hertz above gives 1. A stored value therefore need not be
    // exactly 50 or 60.
    void lineFrequencyFromStoredHertz_data()
    {
        QTest::addColumn<QByteArray>("hertz");
        QTest::addColumn<int>("choice");
        QTest::newRow("50.9 Hz") << QByteArray("50.9") << 0;
        QTest::newRow("49.1 Hz") << QByteArray("49.1") << 0;
        QTest::newRow("51 Hz") << QByteArray("51") << 1;
        QTest::newRow("60 Hz") << QByteArray("60") << 1;
    }
    void lineFrequencyFromStoredHertz()
    {
        QFETCH(QByteArray, hertz);
        loadSettingsFile("[GUI]\nFlicker\\Freq=" + hertz + "\n");
        // QTEST compares with the data column of that name, so "choice" needs no QFETCH.
        QTEST(m_flicker->getFreq(), "choice");
    }

    // An unusable stored element is replaced by the first present one, index 1, which is then
    // measured as well: the stored mask 0x4 plus bit 1 gives 0x6. A present element is kept even
    // if it is not measured, and the mask stays 0x4.
    void displayedElementMustBePresent_data()
    {
        QTest::addColumn<QByteArray>("storedElement");
        QTest::addColumn<int>("displayed");
        QTest::addColumn<quint32>("measured");
        // Elements 2 and 4 (indexes 1 and 3) are present; element 3 alone is measured.
        QTest::newRow("present") << QByteArray("3") << 3 << 0x4u;
        QTest::newRow("absent from the instrument") << QByteArray("0") << 1 << 0x6u;
        QTest::newRow("beyond the elements") << QByteArray("9") << 1 << 0x6u;
        QTest::newRow("negative") << QByteArray("-1") << 1 << 0x6u;
        // Shifting a 32-bit mask by 40 is undefined in C++, so the index has to be range-checked
        // before it is used as a bit number.
        QTest::newRow("bit 40") << QByteArray("40") << 1 << 0x6u;
    }
    void displayedElementMustBePresent()
    {
        QFETCH(QByteArray, storedElement);
        QFETCH(int, displayed);
        QFETCH(quint32, measured);
        // Replaces the mask set by init(). It has to precede the load, which is where the stored
        // element is checked; 0x0A is binary 1010.
        setPresentElements(0x0A);
        loadSettingsFile("[GUI]\nFlicker\\FlickerElemDisplay=4\nFlicker\\EleDisplay=" + storedElement + "\n");
        QCOMPARE(m_flicker->getElmDisplayed(), displayed);
        // The corrected element and mask are written back to the store, so the store and the model
        // agree after loading.
        QCOMPARE(stored(FlickerKeys::ElementDisplayed).toInt(), displayed);
        QCOMPARE(stored(FlickerKeys::ElementsMeasured).toUInt(), measured);
        // Asking again changes nothing, since loading has already settled on a present element.
        QCOMPARE(m_flicker->checkDisplayElement(), displayed);
        QCOMPARE(m_flicker->getMeasureStatus(), int(GcfgDataFlicker::StateReset));
    }

    // Compares the complete sequence, so a signal that is added, dropped or moved during loading
    // fails here. sigLimitSwitch appears five times, once per limit; the recorder keeps no
    // arguments, so the second half uses spies to tell the five apart.
    void loadAnnouncesInOrder()
    {
        loadSettingsFile(QByteArray());
        QCOMPARE(m_signals->take(),
                 (QStringList{"sigUpdateFlickerPage", "sigInitConnect", "updateWidgetsByFlickerStatus",
                              "sigUserReset", "sigUnModeChanged", "sigMeasureModeChanged", "sigDisplayTypeChanged",
                              "sigElmDisplayed", "sigLimitSwitch", "sigLimitSwitch", "sigLimitSwitch",
                              "sigLimitSwitch", "sigLimitSwitch", "sigLimitValueChanged", "sigIntervalChanged",
                              "sigCountChanged", "sigVoltThresholdChanged", "sigFreqChanged", "sigUnValueChanged",
                              "sigElementUpdate", "sigElmMeasured"}));
        QSignalSpy switches(m_flicker.get(), &GcfgDataFlicker::sigLimitSwitch);
        QSignalSpy count(m_flicker.get(), &GcfgDataFlicker::sigCountChanged);
        // Repeats the announcements without a load. The five switches must come in the order of
        // the target numbers 0 to 4, and the count signal must carry the default 12.
        m_flicker->guiInit();
        QCOMPARE(switches.count(), 5);
        for (int i = 0; i < switches.count(); ++i)
            QCOMPARE(switches.at(i).at(0).value<GcfgDataFlicker::TargetMeasured>(), GcfgDataFlicker::TargetMeasured(i));
        QCOMPARE(count.count(), 1);
        QCOMPARE(count.at(0).at(0).toInt(), 12);
    }

    // Each setter: changed (stored, sent, announced), unchanged, and without a connection.
    void settersStoreSendAndAnnounce_data()
    {
        // An empty key means the store is not checked, an empty command that nothing may be sent.
        // With repeatIgnored, setting the same value again is silent; without it, command and
        // signals are repeated. With needsConnection, the setter does nothing while offline. A
        // value has to differ from the default, or the first call would already count as a repeat.
        QTest::addColumn<QString>("setter");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("storedText");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("announced");
        QTest::addColumn<bool>("repeatIgnored");
        QTest::addColumn<bool>("needsConnection");
        auto row = [](const char *name, const QVariant &value, const char *key, const QString &storedText,
                      const QString &command, const QStringList &announced, bool repeatIgnored,
                      bool needsConnection) {
            // The part of the name before the first space selects the setter, the rest only tells
            // rows apart: "setMeasureMode dmax" calls "setMeasureMode". A null key becomes an
            // empty string.
            QTest::newRow(name) << QString::fromLatin1(name).section(' ', 0, 0) << value
                                << QString::fromLatin1(key ? key : "") << storedText << command << announced
                                << repeatIgnored << needsConnection;
        };
        const QStringList limitValue{"sigLimitValueChanged"};
        const QStringList limitSwitch{"sigLimitSwitch"};
        row("setMeasureMode dmax", 1, FlickerKeys::MeasureMode, "1", "DISPlay:FLICker:MODE DMAX",
            {"sigMeasureModeChanged"}, true, false);
        // The value is stored as given, 2, although the instrument is sent the same DMAX as for 1.
        row("setMeasureMode 2 is dmax", 2, FlickerKeys::MeasureMode, "2", "DISPlay:FLICker:MODE DMAX",
            {"sigMeasureModeChanged"}, true, false);
        row("setDisplayType IFS", 1, nullptr, "", "DISPlay:FLICker:WINDow IFS", {"sigDisplayTypeChanged"}, true,
            false);
        row("setDisplayType CPF", 2, nullptr, "", "DISPlay:FLICker:WINDow CPF", {"sigDisplayTypeChanged"}, true,
            false);
        row("setDisplayType other is numeric", 5, nullptr, "", "DISPlay:FLICker:WINDow NUMeric",
            {"sigDisplayTypeChanged"}, true, false);
        row("setUnMode automatic", 0, FlickerKeys::UnMode, "0", "DISPlay:FLICker:PARA:VOLT:MODE AUTO",
            {"sigUnModeChanged"}, true, false);
        row("setUnValue", 231.5, FlickerKeys::UnValue, "231.5", "DISPlay:FLICker:PARA:VOLT:VALUe 231.5",
            {"sigUnValueChanged"}, true, true);
        // The store keeps all digits, while the command carries six significant ones: 123.456789
        // is sent as 123.457.
        row("setUnValue six digits", 123.456789, FlickerKeys::UnValue, "123.456789",
            "DISPlay:FLICker:PARA:VOLT:VALUe 123.457", {"sigUnValueChanged"}, true, true);
        // The argument is a choice, but both the store and the command get hertz: 1 becomes 60.
        row("setFreq 60 Hz", 1, FlickerKeys::Frequency, "60", "DISPlay:FLICker:PARA:FREQ 60", {"sigFreqChanged"},
            true, false);
        // Sent in hundredths, 0.25 as 25, but stored unscaled. This setter announces nothing.
        row("setDminThreshold", 0.25, FlickerKeys::DminThreshold, "0.25", "DISPlay:FLICker:PARA:DMIN 25", {}, true,
            true);
        row("setInterval", 10, FlickerKeys::Interval, "10", "DISPlay:FLICker:PARA:INTerval 10",
            {"sigIntervalChanged"}, true, true);
        row("setCount", 5, FlickerKeys::Count, "5", "DISPlay:FLICker:PARA:COUNT 5", {"sigCountChanged"}, true,
            true);
        row("setDcLimit", 2.75, FlickerKeys::DcLimit, "2.75", "DISPlay:FLICker:LIMit:VALUe DC,2.75", limitValue,
            true, true);
        // Two signals, the specific one before the general one.
        row("setDmaxLimit", 6.0, FlickerKeys::DmaxLimit, "6", "DISPlay:FLICker:LIMit:VALUe DMAX,6",
            {"sigDmaxChanged", "sigLimitValueChanged"}, true, true);
        row("setPstLimit", 1.25, FlickerKeys::PstLimit, "1.25", "DISPlay:FLICker:LIMit:VALUe PST,1.25", limitValue,
            true, true);
        row("setPltLimit", 0.8, FlickerKeys::PltLimit, "0.8", "DISPlay:FLICker:LIMit:VALUe PLT,0.8", limitValue,
            true, true);
        // The instrument takes the time limit and the overflow threshold in one command, so each
        // setter also sends the current value of the other: 300 goes with the default 3.3 here,
        // and the threshold 5 with the default 500 in the next row.
        row("setDtLimit", 300, FlickerKeys::DtLimit, "300", ":FLICker:DT:LIMit 300,3.3", limitValue, true, true);
        row("setOverflowThreshold", 5.0, FlickerKeys::OverflowThreshold, "0.05", ":FLICker:DT:LIMit 500,5",
            limitValue, true, true);
        row("setJudgeDcOn", false, FlickerKeys::JudgeDcOn, "false", "DISPlay:FLICker:LIMit:SWITch DC,OFF",
            limitSwitch, true, false);
        row("setJudgeDmaxOn", false, FlickerKeys::JudgeDmaxOn, "false", "DISPlay:FLICker:LIMit:SWITch DMAX,OFF",
            limitSwitch, true, false);
        row("setJudgeDtOn", false, FlickerKeys::JudgeDtOn, "false", "DISPlay:FLICker:LIMit:SWITch DT,OFF",
            limitSwitch, true, false);
        row("setJudgePstOn", false, FlickerKeys::JudgePstOn, "false", "DISPlay:FLICker:LIMit:SWITch PST,OFF",
            limitSwitch, true, false);
        row("setJudgePltOn", false, FlickerKeys::JudgePltOn, "false", "DISPlay:FLICker:LIMit:SWITch PLT,OFF",
            limitSwitch, true, false);
        row("setIFSMax", 500, FlickerKeys::IfsMax, "500", "DISPlay:FLICker:IFSMax 500", {"sigIFSMaxChanged"}, true,
            false);
        // Clearing bit 2 of 255 leaves 251. Graph indexes start at 0 in the model and at 1 in
        // commands, so index 2 is sent as IFS3.
        row("setIFSDisplayed(2)", false, FlickerKeys::IfsShownMask, "251", ":FLICker:IFS3:STATe 0",
            {"sigIFSDisplayed"}, false, false);
        row("setIFSDisplayedAll", false, FlickerKeys::IfsShownMask, "0", ":FLICker:IFS:ALL:STATe 0",
            {"sigIFSDisplayed"}, false, false);
        // Highest CPF graph: 65535 without bit 15 (32768) is 32767, and index 15 is sent as CPF16.
        row("setCPFDisplayed(15)", false, FlickerKeys::CpfShownMask, "32767", ":FLICker:CPF16:STATe 0",
            {"sigCPFDisplayed"}, false, false);
        row("setCPFDisplayedAll", false, FlickerKeys::CpfShownMask, "0", ":FLICker:CPF:ALL:STATe 0",
            {"sigCPFDisplayed"}, false, false);
        // Graph and element both shift by one in the command, 3 to CPF4 and 2 to 3, while the
        // store keeps the index 2.
        row("setCPFElement(3)", 2, "GUI/Flicker/CPFElm/3/Elm", "2", ":FLICker:CPF4:ELEMent 3", {"sigCPFElmChanged"},
            false, false);
        // Checks the key of the last graph, 15, as a sample for the whole set.
        row("setCPFElementAll", 1, "GUI/Flicker/CPFElm/15/Elm", "1", ":FLICker:CPF:ALL:ELEMent 2",
            {"sigCPFElmChanged"}, false, false);
        row("setMoveIndex", 5, FlickerKeys::MoveIndex, "5", ":FLICker:MOVe 5", {"sigPeriodToMoveChanged"}, true,
            true);
        row("setElmDisplayed", 2, FlickerKeys::ElementDisplayed, "2", ":FLICker:DISPlay:ELEMent 3",
            {"sigElmDisplayed"}, true, false);
        // Elements 1 to 4 are present: the mask keeps 0, 2 and 3.
        row("setElmMeasured(1)", false, FlickerKeys::ElementsMeasured, "13", ":FLICker:ELEMent2 0",
            {"sigElmMeasured"}, false, false);
        // A display matter only: nothing is sent, no key is checked, and repeating the value
        // announces it again.
        row("setDivTime", 500, nullptr, "", "", {"sigDivTimeChanged"}, false, false);
    }
    void settersStoreSendAndAnnounce()
    {
        QFETCH(QString, setter);
        QFETCH(QVariant, value);
        QFETCH(QString, key);
        QFETCH(QString, storedText);
        QFETCH(QString, command);
        QFETCH(QStringList, announced);
        QFETCH(bool, repeatIgnored);
        QFETCH(bool, needsConnection);
        const Setter set = setters().value(setter);
        // QMap::value() gives an empty function for an unknown name; calling that would throw, so
        // a misspelled row stops here with its name.
        QVERIFY2(set, qPrintable(setter));
        const QStringList sent = command.isEmpty() ? QStringList() : QStringList{command};

        // Without a connection a guarded setter changes nothing.
        m_connected = false;
        set(*m_flicker, value);
        // Setters that need no connection skip this block: their offline call above has already
        // taken effect and is what the checks below examine. For guarded setters the block first
        // proves that nothing happened, then goes online and calls again, so both kinds reach the
        // same checks.
        if (needsConnection) {
            QVERIFY(receivedCommands().isEmpty());
            QVERIFY(m_signals->take().isEmpty());
            // Holds only because the row's value differs from the default loaded by init().
            if (!key.isEmpty())
                QVERIFY(m_settings->value(key).toString() != storedText);
            m_connected = true;
            set(*m_flicker, value);
        }
        QCOMPARE(receivedCommands(), sent);
        QCOMPARE(m_signals->take(), announced);
        if (!key.isEmpty())
            QCOMPARE(m_settings->value(key).toString(), storedText);

        m_connected = true;
        set(*m_flicker, value);
        // Second effective call with the same value. For setCount 5 nothing more may be sent; for
        // setIFSDisplayed(2) the same command has to arrive again.
        QCOMPARE(receivedCommands(), repeatIgnored ? QStringList() : sent);
        QCOMPARE(m_signals->take(), repeatIgnored ? QStringList() : announced);
    }

    // Guards the scaling between model and store: 5.0 percent is stored as 0.05, and a later
    // setDtLimit() must send the percentage 5, not the stored fraction.
    void overflowThresholdIsKeptInPercent()
    {
        m_flicker->setOverflowThreshold(5.0);
        QCOMPARE(m_flicker->getOverflowThreshold(), 5.0);
        QCOMPARE(stored(FlickerKeys::OverflowThreshold).toDouble(), 0.05);
        m_flicker->setDtLimit(250);
        QCOMPARE(receivedCommands(), (QStringList{":FLICker:DT:LIMit 500,5", ":FLICker:DT:LIMit 250,5"}));
    }

    // Accepted values run from 0.01 to 999.99, with a small tolerance at the top: 999.990005
    // passes, 1000.0 does not. In automatic mode even a value within the range, such as 100, is
    // refused.
    void unValueOnlyInRangeAndManualMode_data()
    {
        QTest::addColumn<int>("unMode");
        QTest::addColumn<double>("volts");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("below the range") << 1 << 0.005 << false;
        QTest::newRow("lowest") << 1 << 0.01 << true;
        QTest::newRow("highest") << 1 << 999.99 << true;
        QTest::newRow("within the tolerance") << 1 << 999.990005 << true;
        QTest::newRow("above the range") << 1 << 1000.0 << false;
        QTest::newRow("automatic mode") << 0 << 100.0 << false;
    }
    void unValueOnlyInRangeAndManualMode()
    {
        QFETCH(int, unMode);
        QFETCH(double, volts);
        QFETCH(bool, accepted);
        m_flicker->setUnMode(unMode);
        // Switching to automatic sends a command of its own, which must not be counted below.
        receivedCommands();
        m_flicker->setUnValue(volts);
        // A refused value leaves the default 230 in place, and an accepted one is kept as given:
        // 999.990005 is not cut back to 999.99.
        QCOMPARE(m_flicker->getUnValue(), accepted ? volts : 230.0);
        QCOMPARE(receivedCommands().size(), accepted ? 1 : 0);
    }

    // Valid indexes are 0 to 7 for IFS graphs and 0 to 15 for CPF graphs; the rows take the first
    // index beyond either end.
    void graphsOutsideTheirRangeChangeNothing_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("IFS graph 8") << "setIFSDisplayed(8)";
        QTest::newRow("IFS graph -1") << "setIFSDisplayed(-1)";
        QTest::newRow("CPF graph 16") << "setCPFDisplayed(16)";
        QTest::newRow("CPF element of graph 16") << "setCPFElement(16)";
        QTest::newRow("CPF element of graph -1") << "setCPFElement(-1)";
        QTest::newRow("CPF period of graph -1") << "setCPFPeriod(-1)";
        QTest::newRow("CPF period of graph 16") << "setCPFPeriod(16)";
    }
    void graphsOutsideTheirRangeChangeNothing()
    {
        QFETCH(QString, call);
        GcfgDataFlicker &f = *m_flicker;
        // The values passed (false, 2, 3) all differ from the defaults, so a write that went
        // through would be visible in the checks below.
        const QMap<QString, std::function<void()>> calls{
            {"setIFSDisplayed(8)", [&f] { f.setIFSDisplayed(8, false); }},
            {"setIFSDisplayed(-1)", [&f] { f.setIFSDisplayed(-1, false); }},
            {"setCPFDisplayed(16)", [&f] { f.setCPFDisplayed(16, false); }},
            {"setCPFElement(16)", [&f] { f.setCPFElement(16, 2); }},
            {"setCPFElement(-1)", [&f] { f.setCPFElement(-1, 2); }},
            {"setCPFPeriod(-1)", [&f] { f.setCPFPeriod(-1, 3); }},
            {"setCPFPeriod(16)", [&f] { f.setCPFPeriod(16, 3); }},
        };
        // Besides hiding the text, ignoreMessage() fails the test if the warning does not appear,
        // so each call has to report its bad index.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("graph out of range"));
        calls.value(call)();
        QVERIFY(receivedCommands().isEmpty());
        QVERIFY(m_signals->take().isEmpty());
        QCOMPARE(f.getIFSDisMask(), 255u);
        QCOMPARE(f.getCPFDisMask(), 65535u);
        int elements[GcfgDataFlicker::CpfGraphCount];
        int periods[GcfgDataFlicker::CpfGraphCount];
        f.getCPFElements(elements);
        f.getCPFPeriods(periods);
        QVERIFY(std::all_of(std::begin(elements), std::end(elements), [](int e) { return e == 0; }));
        QVERIFY(std::all_of(std::begin(periods), std::end(periods), [](int p) { return p == 1; }));
    }

    // Graph 2 is valid, so unlike an index out of range this gives no warning. The model is still
    // in the reset state, and without a completed measurement the period stays 1 and nothing is
    // sent or announced.
    void cpfPeriodWaitsForACompletedMeasurement()
    {
        m_flicker->setCPFPeriod(2, 5);
        QVERIFY(receivedCommands().isEmpty());
        int periods[GcfgDataFlicker::CpfGraphCount];
        m_flicker->getCPFPeriods(periods);
        QCOMPARE(periods[2], 1);
        QVERIFY(m_signals->take().isEmpty());
    }

    // Index 5 is outside the mask 0x0F. The request still goes out, as element 6, but the model
    // and the store keep element 0 and no signal is emitted.
    void absentDisplayedElementIsStillAskedFor()
    {
        m_flicker->setElmDisplayed(5);
        QCOMPARE(m_flicker->getElmDisplayed(), 0);
        QCOMPARE(stored(FlickerKeys::ElementDisplayed).toInt(), 0);
        QCOMPARE(receivedCommands(), QStringList{":FLICker:DISPlay:ELEMent 6"});
        QVERIFY(m_signals->take().isEmpty());
    }

    // The displayed element has to be a measured one here, so dropping element 0 moves the display
    // to 1 before the mask changes from 0x0F to 0x0E. Commands and signals both have this order:
    // first the new displayed element, then the measured ones.
    void unmeasuringTheDisplayedElementDisplaysTheNextOne()
    {
        m_flicker->setElmMeasured(0, false);
        QCOMPARE(m_flicker->getElmDisplayed(), 1);
        QCOMPARE(m_flicker->getElmMeasured(), 0x0Eu);
        QCOMPARE(receivedCommands(), (QStringList{":FLICker:DISPlay:ELEMent 2", ":FLICker:ELEMent1 0"}));
        QCOMPARE(m_signals->take(), (QStringList{"sigElmDisplayed", "sigElmMeasured"}));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("element out of range"));
        // Index 40 lies beyond the bits of the mask; it is reported and otherwise ignored.
        m_flicker->setElmMeasured(40, true);
        QVERIFY(receivedCommands().isEmpty());
        QCOMPARE(m_flicker->getElmMeasured(), 0x0Eu);
    }

    // In flicker mode the second of two resets in a row is dropped entirely, signals included. The
    // first is sent even though the freshly loaded model already reports the reset state. In dmax
    // mode both go out.
    void repeatedResetIsSentOnceInFlickerModeOnly_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("resets");
        QTest::newRow("flicker mode") << int(GcfgDataFlicker::FlickerMode) << 1;
        QTest::newRow("dmax mode") << int(GcfgDataFlicker::DmaxMode) << 2;
    }
    void repeatedResetIsSentOnceInFlickerModeOnly()
    {
        QFETCH(int, mode);
        QFETCH(int, resets);
        m_flicker->setMeasureMode(mode);
        // Changing to dmax mode sends and announces something itself, so both records are emptied
        // before the resets.
        receivedCommands();
        m_signals->take();
        m_flicker->setOperate(GcfgDataFlicker::OperateReset);
        m_flicker->setOperate(GcfgDataFlicker::OperateReset);
        QStringList expected;
        QStringList announced;
        for (int i = 0; i < resets; ++i) {
            expected << "DISPlay:FLICker:OPERate RESet";
            announced << "updateWidgetsByFlickerStatus" << "sigUserReset" << "sigStatueChange";
        }
        QCOMPARE(receivedCommands(), expected);
        QCOMPARE(m_signals->take(), announced);
        QVERIFY(!stored(FlickerKeys::MoveMode).toBool());
    }

    void unknownOperationOnlyAnnouncesTheChange()
    {
        // 2 is none of the three operations: no command, no state change, just the closing
        // sigStatueChange.
        m_flicker->setOperate(2);
        QVERIFY(receivedCommands().isEmpty());
        QCOMPARE(m_signals->take(), QStringList{"sigStatueChange"});
        QCOMPARE(m_flicker->getMeasureStatus(), int(GcfgDataFlicker::StateReset));
    }

    // Takes the run controls through initialize, start and reset. In contrast to the instrument's
    // state codes, which move just the measured elements, initialize sets the state of every
    // element.
    void runControlsMoveEveryElement()
    {
        setPresentElements(0x07);
        // Written past the model, which still displays element 0. Initialize reads the stored
        // element and switches to 2, which is why sigElmDisplayed appears there.
        m_settings->setValue(QString::fromLatin1(FlickerKeys::ElementDisplayed), 2);
        m_flicker->setElmMeasured(1, false);
        receivedCommands();
        m_signals->take();

        m_flicker->setOperate(GcfgDataFlicker::OperateInitialize);
        QCOMPARE(receivedCommands(), QStringList{"DISPlay:FLICker:OPERate INIT"});
        QCOMPARE(m_signals->take(), (QStringList{"updateWidgetsByFlickerStatus", "sigElmDisplayed",
                                                 "sigUserInitialize", "sigStatueChange"}));
        QCOMPARE(m_flicker->getElmDisplayed(), 2);
        // The mask 0x0F without bit 1 leaves indexes 0, 2 and 3, but only 0 to 2 are present, so
        // the list of measured elements is 0 and 2.
        QCOMPARE(m_flicker->measuredCount(), 2);
        QCOMPARE(m_flicker->measuredElement(0), 0);
        QCOMPARE(m_flicker->measuredElement(1), 2);
        for (int e = 0; e < GcfgDataFlicker::ElementCount; ++e)
            QCOMPARE(m_flicker->runState(e), int(GcfgDataFlicker::StateInitializing));
        QCOMPARE(m_flicker->getMeasureStatus(), int(GcfgDataFlicker::StateInitializing));

        m_flicker->setOperate(GcfgDataFlicker::OperateStart);
        QCOMPARE(receivedCommands(), QStringList{"DISPlay:FLICker:OPERate STARt"});
        QCOMPARE(m_signals->take(),
                 (QStringList{"updateWidgetsByFlickerStatus", "sigUserRun", "sigStatueChange"}));
        QCOMPARE(m_flicker->getMeasureStatus(), int(GcfgDataFlicker::StateRunning));

        m_flicker->setOperate(GcfgDataFlicker::OperateReset);
        QCOMPARE(m_flicker->getMeasureStatus(), int(GcfgDataFlicker::StateReset));
        // A reset ends move mode and clears its index, but keeps the list of measured elements.
        QCOMPARE(m_flicker->measuredCount(), 2);
        QVERIFY(!m_flicker->isMoveMode());
        QCOMPARE(m_flicker->getMoveIndex(), 0);
    }

    void initializeKeepsTheDisplayedElementWhenTheStoredOneIsNone()
    {
        m_flicker->setElmDisplayed(3);
        // Overwrites the 3 that setElmDisplayed() has just stored with an index that no present
        // element has. Initialize must then ignore the store and stay at 3.
        m_settings->setValue(QString::fromLatin1(FlickerKeys::ElementDisplayed), 9);
        m_flicker->setOperate(GcfgDataFlicker::OperateInitialize);
        QCOMPARE(m_flicker->getElmDisplayed(), 3);
        QCOMPARE(m_flicker->checkDisplayElement(), 3);
    }

    // The instrument's state codes, as the hub reports them for the displayed element.
    void stateCodesMoveEveryMeasuredElement_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("state");
        QTest::newRow("901 initializing") << 901 << int(GcfgDataFlicker::StateInitializing);
        QTest::newRow("902 ready") << 902 << int(GcfgDataFlicker::StateReady);
        QTest::newRow("903 running") << 903 << int(GcfgDataFlicker::StateRunning);
        QTest::newRow("900 reset") << 900 << int(GcfgDataFlicker::StateReset);
        QTest::newRow("905 counts as reset") << 905 << int(GcfgDataFlicker::StateReset);
        // Codes on either side of the known range, 899 and 905, are treated like 900.
        QTest::newRow("899 counts as reset") << 899 << int(GcfgDataFlicker::StateReset);
    }
    void stateCodesMoveEveryMeasuredElement()
    {
        QFETCH(int, code);
        QFETCH(int, state);
        // Elements 0 and 2 measured, 1 not; all start from Initializing.
        m_flicker->setElmMeasured(1, false);
        // Leaves 0 and 2 of the four present elements measured.
        m_flicker->setElmMeasured(3, false);
        m_flicker->setOperate(GcfgDataFlicker::OperateInitialize);
        receivedCommands();
        m_signals->take();

        // Emitted on the hub itself, so the test covers the model's connection to it and not just
        // the slot.
        emit GglobalDataTable::instance()->flickerStateChanged(code);
        QCOMPARE(m_flicker->runState(0), state);
        QCOMPARE(m_flicker->runState(2), state);
        QCOMPARE(m_flicker->dmaxState(2), state);
        // Not measured, so it keeps the state that initialize gave it.
        QCOMPARE(m_flicker->runState(1), int(GcfgDataFlicker::StateInitializing));
        QCOMPARE(m_flicker->getMeasureStatus(), state);
        const QStringList changed{"sigStatueChange", "sigStatusChanged", "sigFlickerStateChanged",
                                  "updateWidgetsByFlickerStatus"};
        // All elements are already initializing, so code 901 is no change and has to stay silent.
        QCOMPARE(m_signals->take(), state == GcfgDataFlicker::StateInitializing ? QStringList() : changed);
        // The same state again changes nothing.
        emit GglobalDataTable::instance()->flickerStateChanged(code);
        QVERIFY(m_signals->take().isEmpty());
        // A state reported by the instrument must not be echoed back to it as a command.
        QVERIFY(receivedCommands().isEmpty());
    }

    void dmaxModeReportsReadyWhileTheRunIsReady()
    {
        m_flicker->setMeasureMode(GcfgDataFlicker::DmaxMode);
        m_flicker->setOperate(GcfgDataFlicker::OperateStart);
        QCOMPARE(m_flicker->getMeasureStatus(), int(GcfgDataFlicker::StateRunning));
        // Calls the slot directly. In dmax mode code 902 takes the reported status from running
        // back to ready.
        m_flicker->onFlickerStateChanged(902);
        QCOMPARE(m_flicker->getMeasureStatus(), int(GcfgDataFlicker::StateReady));
        receivedCommands();
    }

    // -1.0 stands for "no value" and the count is then 0. Negative and high indexes get the same
    // answer as an element that has no measurements yet, so callers need no range check of their
    // own.
    void dmaxMeansWithoutValues()
    {
        for (int element : {-1, 0, 7, 8}) {
            QCOMPARE(m_flicker->getDmaxMeanValue(element), -1.0);
            QCOMPARE(m_flicker->getDmaxAverage(element, GcfgDataFlicker::TargetPst), -1.0);
            QCOMPARE(m_flicker->getDmaxCount(element), 0);
        }
    }

    void ifsDataIsAskedForThreeTimes()
    {
        // Shortened from the usual 1500 ms so that three requests fit easily into the wait.
        m_flicker->setIfsRequestInterval(20);
        m_flicker->onStartRequestIFSData();
        QVERIFY(m_flicker->isRequestingIfsData());
        // Keeps the event loop running, which the repeated requests need, until the model stops by
        // itself after the third.
        QTRY_VERIFY_WITH_TIMEOUT(!m_flicker->isRequestingIfsData(), WaitMs);
        QCOMPARE(receivedCommands(), QStringList({":FLIcker:IFS:DATA?", ":FLIcker:IFS:DATA?", ":FLIcker:IFS:DATA?"}));
        // The constant is the normal interval and is not altered by setIfsRequestInterval().
        QCOMPARE(GcfgDataFlicker::IfsRequestIntervalMs, 1500);

        // A new first frame starts the cycle anew.
        m_flicker->onStartRequestIFSData();
        QTRY_VERIFY_WITH_TIMEOUT(!m_flicker->isRequestingIfsData(), WaitMs);
        QCOMPARE(receivedCommands().size(), 3);
    }
};

// Supplies main() with the application object that timers and sockets need. The classes with
// Q_OBJECT are defined in this .cpp, so the moc output has to be included after them.
QTEST_MAIN(FlickerModelTest)
#include "tst_flickermodel.moc"
