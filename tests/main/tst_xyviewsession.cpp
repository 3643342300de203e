// The X-Y data manager against the simulated instrument through a real
// session over loopback: its commands as the instrument receives them, the
// X-Y packets into its series (malformed ones change nothing), the sets the
// instrument's frames carry once the display asks for them, and the stored
// settings the instrument's configuration file brings.
#include "ConfigurationModelsReload.h"
#include "GXYViewDataManager.h"
#include "GcfgDataMotor.h"
#include "InstrumentCommandLog.h"
#include "MainWindowTestProgram.h"
#include "MessageCapture.h"
#include "PixelProbe.h"
#include "SessionFixture.h"
#include "SessionModelLinks.h"
#include "Settings.h"
#include "SettingsKeys.h"
#include "SimulatedXy.h"
#include "WinXYDataViewWidget.h"
#include "WinXYViewPlotter.h"
#include "XyWindowHost.h"

#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace {

using Xy = GXYViewDataManager;
using Sim = SimulatedXy;

// The motor card in the eighth slot: element 8 absent.
SessionSetup motorCardSetup()
{
    // The list holds zero-based element indexes, so its last entry, ElementCount - 1, is the slot
    // the motor card takes.
    SessionSetup setup;
    setup.elements.removeAll(GlobalData::ElementCount - 1);
    setup.motorInSlot8 = true;
    return setup;
}

// Builds one series whose samples rise in steps of 0.5 from first, with scale values derived from
// first. series(3, -9, 1) gives the samples -9, -8.5, -8, upper 391, lower 9 and span 382. With
// time set, the scale is fixed at 1000 to 7200000 whatever first is, and the span is 7199000.
Sim::Series series(int count, float first, double present, bool time = false)
{
    Sim::Series s;
    for (int j = 0; j < count; ++j)
        s.samples << first + 0.5f * float(j);
    s.timeScale = time;
    s.upper = time ? 7200000.0 : 400.0 + first;
    s.lower = time ? 1000.0 : -first;
    s.span = s.upper - s.lower;
    s.present = present;
    return s;
}

// Counts the repaints the window would make.
class RepaintCounter : public XyWindowHost
{
public:
    // The manager calls this through XyWindowHost's current host, so the tests can count published
    // sets without building a real window.
    void updatePlot() override { ++repaints; }
    int repaints = 0;
};

// The commands come in two spellings, ":DISPlay:XYView:" and ":DISPLAY:XYVIEW:", so the line is
// upper-cased before its prefix is compared.
bool isXyCommand(const QByteArray &line)
{
    return line.toUpper().startsWith(":DISPLAY:XYVIEW:");
}

} // namespace

// One loopback session serves most of the tests, while init() gives each a fresh manager on
// freshly reset settings. Qt Test runs the slots in the order they are declared, and the last two
// replace the shared session with one of their own, so a test that relies on the motor card
// session belongs before them.
class XyViewSessionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void commandsFollowTheTable_data();
    void commandsFollowTheTable();
    void samplePacketsBySize_data();
    void samplePacketsBySize();
    void aSetIsPublishedByItsLastArray();
    void packetsOutsideTheirRangeChangeNothing();
    void shortRecordsChangeNothing_data();
    void shortRecordsChangeNothing();
    void scaleLimitsReachTheItem();
    void framesCarryTheSetOnceAsked();
    void windowDrawsTheSentPointsAndReadsTheirValues();
    void eighthElementChannelSendsItsNumber();
    void settingsFileLoadsAsDefaults();

private:
    // Replaces the running session, if there is one, by a new one with this setup. It returns
    // false when the start or the wait for the first frame fails, so callers wrap it in QVERIFY.
    bool connectSession(const SessionSetup &setup);
    void resetXySettings();
    // Runs the steps ("f1 36; c1 1; ...") and returns the X-Y commands they sent.
    QList<QByteArray> runSteps(const QString &steps);
    // Sends the packets, then waits until two frames made after them went
    // through, so that the session has handed every one of them on.
    bool deliver(const QList<QByteArray> &packets);

    SessionFixture m_fixture;
    // Lives from initTestCase() to cleanupTestCase(), longer than the managers of the single
    // tests.
    std::unique_ptr<GcfgDataMotor> m_motor;
    // Rebuilt by init() after the settings are reset, so no item state passes from one test to the
    // next.
    std::unique_ptr<Xy> m_xy;
    RepaintCounter m_window;
    // Kept so that cleanup() can cut the packet signal before the manager is destroyed.
    QMetaObject::Connection m_packets;
};

bool XyViewSessionTest::connectSession(const SessionSetup &setup)
{
    m_fixture.stop();
    if (!m_fixture.start(setup))
        return false;
    // The models are linked before connecting, so that what the instrument brings during the
    // connection finds them attached.
    SessionModelLinks::attach(m_fixture.session.get());
    return m_fixture.connectAndWaitForFirstFrame();
}

void XyViewSessionTest::initTestCase()
{
    SessionFixture::registerTypes();
    // The motor model has to exist before the session is linked and connected.
    m_motor = std::make_unique<GcfgDataMotor>();
    QVERIFY(connectSession(motorCardSetup()));
}

void XyViewSessionTest::cleanupTestCase()
{
    // The session stops first, so that it can no longer reach the motor model destroyed next.
    m_fixture.stop();
    m_motor.reset();
}

// Puts the three items back to Urms, Irms and P on channel 0, order 0, automatic scaling, with Y2
// off. The store is shared by the whole program, so values a test or a settings file left there
// would otherwise become the next manager's starting point. Call it before the manager is built.
void XyViewSessionTest::resetXySettings()
{
    Settings *store = Settings::instance();
    const int defaults[Xy::ItemCount] = {GpckDataBasicItem::ItemUrms, GpckDataBasicItem::ItemIrms,
                                         GpckDataBasicItem::ItemP};
    for (int i = 0; i < Xy::ItemCount; ++i) {
        // The item number fills the placeholder of the key format, so each item has its own set of
        // keys.
        store->setValue(QString(SettingsKeys::GuiXyViewItemIndexFormat).arg(i), defaults[i]);
        store->setValue(QString(SettingsKeys::GuiXyViewItemChannelIndexFormat).arg(i), 0);
        store->setValue(QString(SettingsKeys::GuiXyViewItemOrderNumFormat).arg(i), 0);
        store->setValue(QString(SettingsKeys::GuiXyViewItemScaleModeFormat).arg(i), 0);
        store->setValue(QString(SettingsKeys::GuiXyViewItemUpperScaleFormat).arg(i), Xy::DefaultUpperScale);
        store->setValue(QString(SettingsKeys::GuiXyViewItemLowerScaleFormat).arg(i), Xy::DefaultLowerScale);
        // The name is stored beside the function index and has to agree with it, so it is looked
        // up from the same default.
        store->setValue(QString(SettingsKeys::GuiXyViewItemNameFormat).arg(i),
                        GpckDataBasicItem::instance()->itemName(defaults[i]));
    }
    store->setValue(QString(SettingsKeys::GuiXyViewSettingY2ItemState), false);
    // The rows that reload with Pm2 and Theta1 depend on this motor mode.
    store->setValue(QString(SettingsKeys::MotorMotorModes), GcfgDataMotor::SingleMotor);
}

// Runs before each test, and once more by hand in the test that changes the session. The settings
// are reset before the manager is built, and the counter is cleared before the window is made
// current.
void XyViewSessionTest::init()
{
    resetXySettings();
    m_xy = std::make_unique<Xy>();
    // Direct: the packet lives only while the signal is emitted.
    m_packets = connect(m_fixture.session.get(), &T830Object::updateXY, m_xy.get(), &Xy::onUpdateXY,
                        Qt::DirectConnection);
    m_window.repaints = 0;
    XyWindowHost::setCurrent(&m_window);
}

void XyViewSessionTest::cleanup()
{
    // The host goes first, so that nothing can ask for a repaint while the manager is taken down.
    XyWindowHost::setCurrent(nullptr);
    // This may run twice for the same connection, as in the settings file test. Disconnecting a
    // connection already cut merely returns false.
    disconnect(m_packets);
    m_xy.reset();
}

// A step is a letter with an optional item number, then up to two values: "l1 5 -2.5" calls
// setScaleLimit(1, 5, -2.5). Missing parts read as 0, so "y 1" has item 0 and "k1" has both values
// 0. When something goes wrong the result is a single line in brackets, which matches no expected
// command and so shows the cause in the failed comparison.
QList<QByteArray> XyViewSessionTest::runSteps(const QString &steps)
{
    InstrumentCommandLog log(m_fixture.instrument.get());
    // Clearing drops what earlier steps and the connection itself sent, so the result holds this
    // call's commands alone.
    if (!log.clear())
        return {"(the instrument stopped answering)"};
    for (const QString &step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList words = step.trimmed().split(QLatin1Char(' '));
        const QChar op = words.at(0).at(0);
        // The number after the letter is narrowed to quint8, the type the setters take. It is not
        // checked here, so that rows can pass items past Y2.
        const quint8 item = words.at(0).size() > 1 ? quint8(words.at(0).mid(1).toUInt()) : 0;
        const double a = words.value(1).toDouble();
        const double b = words.value(2).toDouble();
        switch (op.toLatin1()) {
        case 'f': m_xy->setItemFunction(item, int(a)); break;
        case 'c': m_xy->setItemChannel(item, unsigned(int(a))); break;
        case 'o': m_xy->setItemOrder(item, unsigned(a)); break;
        case 'm': m_xy->setScaleMode(item, int(a)); break;
        case 'l': m_xy->setScaleLimit(item, a, b); break;
        case 'k': m_xy->checkScaleLimit(item); break;
        case 'y': m_xy->setY2ItemState(a != 0); break;
        case 'p': m_xy->setPickPoints(int(a)); break;
        case 'x': m_xy->clearView(); break;
        // Makes the models take their settings again, which is when the manager judges a stored
        // function against the motor mode.
        case 'r': reloadConfigurationModels(true); break;
        default: return {"(unknown step " + step.toLatin1() + ")"};
        }
    }
    // The log is read only after the mark has succeeded, so that the steps' commands are in it.
    if (!log.mark())
        return {"(no mark)"};
    QList<QByteArray> sent;
    // Instrument commands start with a colon. Those of other parts of the program are dropped, and
    // the order of the X-Y ones is kept.
    for (const QByteArray &line : log.linesStartingWith({":"})) {
        if (isXyCommand(line))
            sent << line;
    }
    return sent;
}

// Steps number the items 0 for X, 1 for Y1 and 2 for Y2, and every row starts from the state of
// resetXySettings(). The expected lines are compared byte for byte, including the space before the
// line end.
void XyViewSessionTest::commandsFollowTheTable_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<QByteArray>>("commands");
    using L = QList<QByteArray>;

    // Each of the three setters sends the whole function, channel and order again. Channels count
    // from 0 in the manager and from 1 in the command, so c1 1 is sent as 2, while the order goes
    // out unchanged.
    QTest::newRow("harmonic function on Y1, element 2, order 3")
        << "f1 36; c1 1; o1 3"
        << L{":DISPlay:XYView:ITEMY1:FUNCtion UK, 1, 0 \n", ":DISPlay:XYView:ITEMY1:FUNCtion UK, 2, 0 \n",
             ":DISPlay:XYView:ITEMY1:FUNCtion UK, 2, 3 \n"};
    QTest::newRow("user function takes no channel")
        << "f0 101" << L{":DISPlay:XYView:ITEMX:FUNCtion F1, NONE, 0 \n"};
    // Y1 starts on Irms, so choosing Urms is a change and is sent. Speed1 then replaces the
    // channel number by MOTOR, because this session has the motor card.
    QTest::newRow("Urms to Speed1 takes the motor input")
        << "f1 1; f1 82"
        << L{":DISPlay:XYView:ITEMY1:FUNCtion URMS, 1, 0 \n", ":DISPlay:XYView:ITEMY1:FUNCtion Speed1, MOTOR, 0 \n"};
    // Channel 3 goes out as 4 while X is still on Urms, and the change to Irms leaves it alone.
    QTest::newRow("Urms to Irms keeps the channel")
        << "c0 3; f0 2"
        << L{":DISPlay:XYView:ITEMX:FUNCtion URMS, 4, 0 \n", ":DISPlay:XYView:ITEMX:FUNCtion IRMS, 4, 0 \n"};
    // The delta voltage exists for wiring groups, not for single elements, so choosing it moves Y2
    // from channel 0 to group A without a channel step. Channels 9 and 10 are then groups B and C.
    QTest::newRow("wiring groups A to C")
        << "f2 63; c2 9; c2 10"
        << L{":DISPlay:XYView:ITEMY2:FUNCtion DeltaU1, SIGMA, 0 \n",
             ":DISPlay:XYView:ITEMY2:FUNCtion DeltaU1, SIGMB, 0 \n",
             ":DISPlay:XYView:ITEMY2:FUNCtion DeltaU1, SIGMC, 0 \n"};
    // Each step repeats a value the item already holds from the reset.
    QTest::newRow("unchanged values send nothing") << "f0 1; c0 0; o0 0; m0 0; m1 0" << L{};
    // Item 3 equals ItemCount, one past the last item, and each setter has to drop it without
    // touching a neighbour.
    QTest::newRow("items past Y2 send nothing") << "f3 2; c3 1; o3 3; m3 1; l3 1 0; k3" << L{};
    // The last channel the rows above use is 10, for group C, so 11 is the first number past the
    // table.
    QTest::newRow("a channel outside the table is refused") << "c1 11" << L{};
    // Limits are written with three decimals, upper before lower.
    QTest::newRow("scale modes and limits")
        << "m1 1; l1 5 -2.5; m1 0"
        << L{":DISPLAY:XYVIEW:ITEMY1:SCALING:MODE MANUal \n", ":DISPLAY:XYVIEW:ITEMY1:SCALING:VALUE 5.000, -2.500 \n",
             ":DISPLAY:XYVIEW:ITEMY1:SCALING:MODE AUTO \n"};
    // setScaleLimit sends whatever it is given. It is checkScaleLimit that finds the 0.0005
    // between the two limits too small, puts the full range in their place and sends it.
    QTest::newRow("manual limits too close are reset")
        << "m1 1; l1 5 5.0005; k1"
        << L{":DISPLAY:XYVIEW:ITEMY1:SCALING:MODE MANUal \n", ":DISPLAY:XYVIEW:ITEMY1:SCALING:VALUE 5.000, 5.000 \n",
             ":DISPLAY:XYVIEW:ITEMY1:SCALING:VALUE 99999.999, -99999.999 \n"};
    // Y2 is still in automatic mode here, so the check returns without sending.
    QTest::newRow("automatic limits are not checked") << "k2" << L{};
    // TIME has its own minimum distance and its own full range: half a second apart is too close,
    // and the replacement starts at 0 where the other functions go down to -99999.999.
    QTest::newRow("TIME limits of half a second are reset")
        << "f0 27; m0 1; l0 0 0.5; k0"
        << L{":DISPlay:XYView:ITEMX:FUNCtion TIME, 1, 0 \n", ":DISPLAY:XYVIEW:ITEMX:SCALING:MODE MANUal \n",
             ":DISPLAY:XYVIEW:ITEMX:SCALING:VALUE 0.000, 0.500 \n",
             ":DISPLAY:XYVIEW:ITEMX:SCALING:VALUE 36003599.000, 0.000 \n"};
    // A check that finds nothing wrong still sends the limits, which is why the same line is
    // expected twice.
    QTest::newRow("TIME limits within range are sent as they are")
        << "f0 27; m0 1; l0 3600 10; k0"
        << L{":DISPlay:XYView:ITEMX:FUNCtion TIME, 1, 0 \n", ":DISPLAY:XYVIEW:ITEMX:SCALING:MODE MANUal \n",
             ":DISPLAY:XYVIEW:ITEMX:SCALING:VALUE 3600.000, 10.000 \n",
             ":DISPLAY:XYVIEW:ITEMX:SCALING:VALUE 3600.000, 10.000 \n"};
    QTest::newRow("Y2 on and off") << "y 1; y 0"
                                   << L{":DISPLAY:XYVIEW:ITEMY2:SELECT 1 \n", ":DISPLAY:XYVIEW:ITEMY2:SELECT 0 \n"};
    QTest::newRow("pick points and clear")
        << "p 4000; x" << L{":DISPlay:XYView:PICKPoints 4000 \n", ":DISPlay:XYView:CLEar \n"};
    // The setter accepts Pm2 whatever the motor mode. The reload then finds that it does not fit
    // the stored mode, and Y1 falls back to its default Irms on channel 1, which is sent as well.
    QTest::newRow("Pm2 in motor mode 0 returns to the default at the next reload")
        << "f1 92; r"
        << L{":DISPlay:XYView:ITEMY1:FUNCtion Pm2, MOTOR, 0 \n", ":DISPlay:XYView:ITEMY1:FUNCtion IRMS, 1, 0 \n"};
    // Theta1 fits the mode, so the reload sends nothing and the list ends with the setter's own
    // command.
    QTest::newRow("Theta1 in motor mode 0 stays") << "f1 84; r"
                                                  << L{":DISPlay:XYView:ITEMY1:FUNCtion Theta1, MOTOR, 0 \n"};
}

void XyViewSessionTest::commandsFollowTheTable()
{
    QFETCH(QString, steps);
    QFETCH(QList<QByteArray>, commands);
    QCOMPARE(runSteps(steps), commands);
}

// A sample takes four bytes and the limit is 10,000 samples. Bytes left over after the last whole
// sample are ignored: 10,000 x 4 + 2 = 40,002 is accepted, and 7 x 4 + 3 = 31 gives 7 samples.
// 10,001 samples are refused whole rather than cut, so the 3 from before stay. An empty packet is
// accepted and empties the series.
void XyViewSessionTest::samplePacketsBySize_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("extraBytes");
    QTest::addColumn<int>("stored");
    QTest::newRow("40,002 bytes: 10,000 samples") << 10000 << 2 << 10000;
    QTest::newRow("40,004 bytes: refused") << 10001 << 0 << 3;
    QTest::newRow("a remainder of three bytes") << 7 << 3 << 7;
    QTest::newRow("no sample") << 0 << 0 << 0;
}

void XyViewSessionTest::samplePacketsBySize()
{
    QFETCH(int, samples);
    QFETCH(int, extraBytes);
    QFETCH(int, stored);
    // Both series differ in samples and in present value, so the checks can tell which of them is
    // held.
    const Sim::Series before = series(3, -9.0f, 1.0);
    const Sim::Series sent = series(samples, 1.0f, 2.0);
    QVERIFY(deliver({Sim::floatScalePacket(0, before), Sim::samplesPacket(0, before.samples)}));

    // Created after the first delivery, so it holds the messages of the packet under test.
    MessageCapture messages;
    QVERIFY(deliver({Sim::samplesPacket(0, sent.samples, extraBytes)}));
    const QVector<float> &held = m_xy->receiveSeries(0).series()->samples();
    QCOMPARE(held.size(), stored);
    QCOMPARE(held, stored == samples ? sent.samples : before.samples);
    const bool refused = stored != samples;
    QCOMPARE(messages.contains(QStringLiteral("FATAL ERROR!, points=10001")), refused);
    // The scale record stays with the samples.
    QCOMPARE(m_xy->receiveSeries(0).presentValue().toFloat(), 1.0f);
}

// Series 0 to 2 form the first set and those from 3 on the second. The test sends all scale
// records first and then the sample arrays in stages, to show that a set reaches the display with
// its third array and not before.
void XyViewSessionTest::aSetIsPublishedByItsLastArray()
{
    QList<QByteArray> scales;
    QList<QByteArray> arrays;
    QVector<Sim::Series> set;
    for (int index = 0; index < Xy::SeriesCount; ++index) {
        // Length, start and present value all depend on the index, so a series stored in the wrong
        // place would be noticed. Series 4 has 9 samples from 40 to 44, a present value of 104 and
        // a time scale.
        set << series(5 + index, 10.0f * float(index), 100.0 + index, index == 4);
        scales << (set.last().timeScale ? Sim::timeScalePacket(index, set.last())
                                        : Sim::floatScalePacket(index, set.last()));
        arrays << Sim::samplesPacket(index, set.last().samples);
    }
    QVERIFY(deliver(scales + arrays.mid(0, 2)));
    for (int n = 0; n < Xy::SeriesCount; ++n)
        QVERIFY(m_xy->displaySeries(n).isEmpty());
    // Two arrays of three are in: no repaint has been asked for, and the readout still shows its
    // dashes.
    QCOMPARE(m_window.repaints, 0);
    QCOMPARE(m_xy->itemValueText(Xy::ItemX), QString("------"));

    // The third array completes the first set, and the whole set costs one repaint.
    QVERIFY(deliver(arrays.mid(2, 1)));
    QCOMPARE(m_window.repaints, 1);
    for (int n = 0; n < 3; ++n) {
        QCOMPARE(m_xy->displaySeries(n).series()->samples(), set.at(n).samples);
        QCOMPARE(m_xy->displaySeries(n).upperValue().toFloat(), float(set.at(n).upper));
        QCOMPARE(m_xy->displaySeries(n).lowerValue().toFloat(), float(set.at(n).lower));
        QCOMPARE(m_xy->displaySeries(n).spanValue().toFloat(), float(set.at(n).span));
        QCOMPARE(m_xy->displaySeries(n).presentValue().toFloat(), float(set.at(n).present));
        QCOMPARE(m_xy->displaySeries(n).series()->itemIndex(), n);
    }
    // The second set: scale records in, samples not yet.
    QVERIFY(m_xy->displaySeries(3).isEmpty());
    QCOMPARE(m_xy->displaySeries(4).seriesType(), int(VariantDataBase::U64Series));
    QCOMPARE(m_xy->displaySeries(4).upperValue().toULongLong(), 7200000ULL);
    // The item is the position within the set: series 4 is the second of its set, 4 - 3 = 1, which
    // is Y1.
    QCOMPARE(m_xy->displaySeries(4).series()->itemIndex(), 1);

    QVERIFY(deliver(arrays.mid(3)));
    QCOMPARE(m_window.repaints, 2);
    for (int n = 3; n < Xy::SeriesCount; ++n)
        QCOMPARE(m_xy->displaySeries(n).series()->samples(), set.at(n).samples);
    // A new scale record empties the receive series, not what is shown.
    QVERIFY(deliver({Sim::floatScalePacket(0, series(1, 0.0f, 0.0))}));
    QVERIFY(m_xy->receiveSeries(0).isEmpty());
    QCOMPARE(m_xy->displaySeries(0).series()->samples(), set.at(0).samples);
}

// Sends indexes one past the end for series and items, and -1 for an item. The manager is new, so
// any write would show as a departure from the initial values.
void XyViewSessionTest::packetsOutsideTheirRangeChangeNothing()
{
    const Sim::Series s = series(4, 1.0f, 3.0);
    MessageCapture messages;
    QVERIFY(deliver({Sim::floatScalePacket(Xy::SeriesCount, s), Sim::samplesPacket(Xy::SeriesCount, s.samples),
                     Sim::limitsPacket(Xy::ItemCount, 5.0, -5.0),
                     Sim::limitsPacket(-1, 5.0, -5.0)}));
    for (int n = 0; n < Xy::SeriesCount; ++n) {
        QVERIFY(m_xy->receiveSeries(n).isEmpty());
        QCOMPARE(m_xy->receiveSeries(n).upperValue().toFloat(), F32VariantData::InitialUpper);
    }
    for (int i = 0; i < Xy::ItemCount; ++i)
        QCOMPARE(m_xy->upperScale(quint8(i)), Xy::DefaultUpperScale);
    QCOMPARE(m_window.repaints, 0);
    // An index out of range is dropped without a message, unlike a record that is too short.
    QVERIFY(!messages.contains(QStringLiteral("X-Y")));
}

// A float record is 16 bytes, so 15 is one short. The same 16 bytes do not fill a time record, so
// the needed length has to follow the subtype.
void XyViewSessionTest::shortRecordsChangeNothing_data()
{
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("float scale, 15 bytes") << int(Sim::FloatScaleSubType) << 15
                                           << "X-Y scale record of subtype 38 refused: 15 bytes";
    QTest::newRow("time scale, 31 bytes") << int(Sim::TimeScaleSubType) << 31
                                          << "X-Y scale record of subtype 39 refused: 31 bytes";
    QTest::newRow("time scale, a float record's 16 bytes")
        << int(Sim::TimeScaleSubType) << 16 << "X-Y scale record of subtype 39 refused: 16 bytes";
    QTest::newRow("scale limits, 8 bytes") << int(Sim::ScaleLimitsSubType) << 8 << "X-Y scale limits refused: 8 bytes";
    QTest::newRow("scale limits, none") << int(Sim::ScaleLimitsSubType) << 0 << "X-Y scale limits refused: 0 bytes";
}

void XyViewSessionTest::shortRecordsChangeNothing()
{
    QFETCH(int, subType);
    QFETCH(int, bytes);
    QFETCH(QString, message);
    const Sim::Series s = series(4, 1.0f, 3.0, subType == Sim::TimeScaleSubType);
    // Gives series 1 known contents first, so that the checks below show them kept rather than
    // merely absent. The two samples are those of series(2, 7, 8).
    QVERIFY(deliver({Sim::floatScalePacket(1, series(2, 7.0f, 8.0)), Sim::samplesPacket(1, {7.0f, 7.5f})}));

    MessageCapture messages;
    QByteArray packet = subType == Sim::FloatScaleSubType ? Sim::floatScalePacket(1, s, bytes)
        : subType == Sim::TimeScaleSubType                ? Sim::timeScalePacket(1, s, bytes)
                                                          : Sim::limitsPacket(1, 5.0, -5.0, bytes);
    QVERIFY(deliver({packet}));
    const XYViewDataInfo &held = m_xy->receiveSeries(1);
    // A refused time record must not turn the series into a time series either.
    QCOMPARE(held.seriesType(), int(VariantDataBase::FloatSeries));
    QCOMPARE(held.series()->samples(), (QVector<float>{7.0f, 7.5f}));
    QCOMPARE(held.presentValue().toFloat(), 8.0f);
    QCOMPARE(m_xy->upperScale(Xy::ItemY1), Xy::DefaultUpperScale);
    QCOMPARE(m_xy->lowerScale(Xy::ItemY1), Xy::DefaultLowerScale);
    // Exactly one message: the refusal is reported, and not repeated.
    QCOMPARE(messages.containing(message).size(), 1);
}

void XyViewSessionTest::scaleLimitsReachTheItem()
{
    InstrumentCommandLog log(m_fixture.instrument.get());
    QVERIFY(log.clear());
    // Both limits are exact in binary, so they can be compared for equality after the transfer.
    QVERIFY(deliver({Sim::limitsPacket(Xy::ItemY2, 250.125, -12.5)}));
    QCOMPARE(m_xy->upperScale(Xy::ItemY2), 250.125);
    QCOMPARE(m_xy->lowerScale(Xy::ItemY2), -12.5);
    // Only held: neither stored nor sent back.
    QCOMPARE(Settings::instance()->value(QString(SettingsKeys::GuiXyViewItemUpperScaleFormat).arg(2)).toDouble(),
             Xy::DefaultUpperScale);
    QVERIFY(log.mark());
    for (const QByteArray &line : log.linesStartingWith({":"}))
        QVERIFY2(!isXyCommand(line), line.constData());
}

bool XyViewSessionTest::deliver(const QList<QByteArray> &packets)
{
    // The spy exists before the first packet goes, so a frame already on its way may be the first
    // one counted. Waiting for the second makes sure that one sent after the packets has come
    // through. On a timeout the result is false.
    QSignalSpy frames(m_fixture.session.get(), &T830Object::sigFrameNumber);
    for (const QByteArray &packet : packets)
        m_fixture.instrument->sendPacket(packet);
    return QTest::qWaitFor([&frames] { return frames.count() >= 2; }, SessionFixture::WaitMs);
}

void XyViewSessionTest::framesCarryTheSetOnceAsked()
{
    SessionSetup setup = motorCardSetup();
    // The time series has a present value of 3723000 ms, which is 1 h 2 min 3 s before the swing
    // of the frame is applied.
    setup.xy.series = {series(200, 1.0f, 230.0), series(200, 5.0f, 3723000.0, true), series(200, -3.0f, 1.5)};
    setup.xy.limits.insert(Xy::ItemX, qMakePair(300.0, -300.0));
    m_fixture.sessionInstrument->setSetup(setup);
    // Not asked for: the frames carry no set.
    QSignalSpy frames(m_fixture.session.get(), &T830Object::sigFrameNumber);
    QVERIFY(QTest::qWaitFor([&frames] { return frames.count() >= 2; }, SessionFixture::WaitMs));
    QVERIFY(m_xy->displaySeries(0).isEmpty());

    // The display's query: from then on each frame brings a set, swung by its frame.
    m_xy->setItemFunction(Xy::ItemY1, GpckDataBasicItem::ItemTime);
    QVERIFY(m_fixture.askForData(DisplayQueries::XY));
    // Finds the frame a displayed series came from. It scales the configured samples by the swing
    // of each frame, from the newest back to 0, and returns the first frame that matches exactly,
    // or -1. An empty display never matches the 200 samples, so the result also tells that no set
    // has arrived yet.
    const auto frameOfSet = [this, &setup](int n) {
        const QVector<float> &shown = m_xy->displaySeries(n).series()->samples();
        const int sent = m_fixture.sessionInstrument->framesSent();
        for (int frame = sent; frame >= 0; --frame) {
            QVector<float> expected = setup.xy.series.at(n).samples;
            const float factor = Sim::swing(frame, n);
            for (float &sample : expected)
                sample *= factor;
            if (shown == expected)
                return frame;
        }
        return -1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(frameOfSet(0) >= 0, SessionFixture::WaitMs);
    const int first = frameOfSet(0);
    // The three series of a set have to come from one frame. A mix of two frames would give
    // different numbers here.
    QCOMPARE(frameOfSet(1), first);
    QCOMPARE(frameOfSet(2), first);
    QCOMPARE(m_xy->displaySeries(1).seriesType(), int(VariantDataBase::U64Series));
    QCOMPARE(m_xy->displaySeries(1).upperValue().toULongLong(), 7200000ULL);
    // The scale value is the configured 400 + 1; the swing applies to the samples and not to it.
    QCOMPARE(m_xy->displaySeries(0).upperValue().toFloat(), 401.0f);
    QCOMPARE(m_xy->upperScale(Xy::ItemX), 300.0);
    QCOMPARE(m_xy->lowerScale(Xy::ItemX), -300.0);
    QVERIFY(m_window.repaints > 0);
    // The readout of Y1: the integration time of the set's frame.
    const quint64 elapsedMs = quint64(float(3723000.0) * Sim::swing(first, Xy::ItemY1));
    QCOMPARE(m_xy->displaySeries(1).presentValue().toULongLong(), elapsedMs);
    QCOMPARE(m_xy->itemValueText(Xy::ItemY1),
             QTime::fromMSecsSinceStartOfDay(int(elapsedMs)).toString(QStringLiteral("hh:mm:ss")));
    QCOMPARE(m_xy->itemLabelText(Xy::ItemY1), QString("Time1"));

    // The next frames bring the next sets.
    QTRY_VERIFY_WITH_TIMEOUT(frameOfSet(0) > first, SessionFixture::WaitMs);
    // Takes the request back and waits until the instrument has dropped it. Sets still arriving
    // would upset the repaint counts and empty displays that other tests check.
    ConnectManager::instance()->sendCommand(QString(InstrumentCommands::ClearDataType));
    QVERIFY(QTest::qWaitFor([this] { return !m_fixture.sessionInstrument->dataSelection().has(DataSelection::XY); },
                            SessionFixture::WaitMs));
    m_fixture.sessionInstrument->setSetup(motorCardSetup());
}

namespace {

// The window's pixel of sample (x, y) on an axis of the given span, as the
// plotter places it: left + width x / span, baseline - height y / span.
QPoint plotPixel(const WinXYDataViewWidget &window, float x, double xSpan, float y, double ySpan)
{
    const WinXYViewPlotter *plotter = window.plotArea();
    const QPoint origin = plotter->mapTo(&window, QPoint(0, 0));
    const double column = plotter->plotAreaWidth() / xSpan * double(x) + plotter->plotLeft();
    const double row = plotter->plotBaseline() - plotter->plotAreaHeight() / ySpan * double(y);
    return origin + QPoint(int(column), int(row));
}

} // namespace

// Runs the real window through four states: asked for nothing, showing a set, Y2 switched off, and
// following a changed set. Positions are calculated from the configured samples and compared with
// the grabbed image.
void XyViewSessionTest::windowDrawsTheSentPointsAndReadsTheirValues()
{
    SessionSetup setup = motorCardSetup();
    // The pixel checks use the configured samples as they are, so the instrument must not swing
    // them from frame to frame.
    setup.steadyAnalyses = true;
    // Items whose readouts need no measuring range: λ1, the integration time, λ2.
    setup.xy.series = {series(3, 20.0f, 0.5), series(3, 40.0f, 3723000.0, true), series(3, 100.0f, 0.875)};
    // The first Y1 point is 25 of 100 across and 40 of 200 up, a quarter and a fifth of the plot
    // area. The Y2 point above it is 150 of 200, three quarters up.
    setup.xy.series[0].samples = {25.0f, 50.0f, 75.0f};
    setup.xy.series[1].samples = {40.0f, 100.0f, 160.0f};
    setup.xy.series[2].samples = {150.0f, 60.0f, 30.0f};
    for (Sim::Series &s : setup.xy.series) {
        s.lower = 0.0;
        s.upper = s.span = 200.0;
    }
    // X gets half the span of the Y items, so an axis using another item's scale would put its
    // points in the wrong place.
    setup.xy.series[0].upper = setup.xy.series[0].span = 100.0;
    m_fixture.sessionInstrument->setSetup(setup);
    m_xy->setItemFunction(Xy::ItemX, GpckDataBasicItem::ItemLambda);
    m_xy->setItemFunction(Xy::ItemY1, GpckDataBasicItem::ItemTime);
    m_xy->setItemFunction(Xy::ItemY2, GpckDataBasicItem::ItemLambda);
    // The label carries the channel counted from 1, which makes this λ2 beside X's λ1.
    m_xy->setItemChannel(Xy::ItemY2, 1);
    m_xy->setY2ItemState(true);

    WinXYDataViewWidget window;
    window.resize(1000, 700);
    // The readout is read at each repaint of the window.
    const auto valueAfterRepaint = [&window](int row) {
        window.grab();
        return window.readoutCell(row, 2)->text();
    };
    // Labels follow from the chosen functions and are there before any data; values stay dashes
    // until a set arrives.
    window.grab();
    const QString labels[] = {QStringLiteral("λ1"), QStringLiteral("Time1"), QStringLiteral("λ2")};
    for (int row = 0; row < Xy::ItemCount; ++row) {
        QCOMPARE(window.readoutCell(row, 1)->text(), labels[row]);
        QCOMPARE(window.readoutCell(row, 2)->text(), QStringLiteral("------"));
    }

    // The display asks; the set arrives with the next frame and the window repaints from it.
    QVERIFY(m_fixture.askForData(DisplayQueries::XY));
    const QString values[] = {QStringLiteral("0.5"), QStringLiteral("01:02:03"), QStringLiteral("0.875")};
    QTRY_COMPARE_WITH_TIMEOUT(valueAfterRepaint(0), values[0], SessionFixture::WaitMs);
    // In this format a pixel has full alpha, as QColor::rgb() has, so colours can be compared
    // exactly.
    QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < Xy::ItemCount; ++row)
        QCOMPARE(window.readoutCell(row, 2)->text(), values[row]);
    for (int i = 0; i < 3; ++i) {
        const QPoint y1 = plotPixel(window, setup.xy.series[0].samples[i], 100.0, setup.xy.series[1].samples[i], 200.0);
        const QPoint y2 = plotPixel(window, setup.xy.series[0].samples[i], 100.0, setup.xy.series[2].samples[i], 200.0);
        QVERIFY2(PixelProbe::colourNear(image, y1.x(), y1.y(), Qt::yellow), qPrintable(QString::number(i)));
        // Any exact red within one pixel of the calculated place counts, which allows for the
        // cut-off fractions.
        QVERIFY2(PixelProbe::pixelsExactly(image, QColor(Qt::red).rgb(), QRect(y2 - QPoint(1, 1), QSize(3, 3))) > 0,
                 qPrintable(QString::number(i)));
    }

    // Y2 off: row 2 blanks and the red points, axis and labels go at the next repaint.
    m_xy->setY2ItemState(false);
    image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(window.readoutCell(2, 1)->text(), QStringLiteral("------"));
    QCOMPARE(window.readoutCell(2, 2)->text(), QStringLiteral("------"));
    // Searches the whole image, so nothing else in this window may be drawn in pure red.
    QCOMPARE(PixelProbe::pixelsExactly(image, QColor(Qt::red).rgb(), image.rect()), 0);
    QVERIFY(PixelProbe::colourNear(image, plotPixel(window, 50.0f, 100.0, 100.0f, 200.0).x(),
                                   plotPixel(window, 50.0f, 100.0, 100.0f, 200.0).y(), Qt::yellow));

    // The instrument moves on: the window follows with its next set.
    setup.xy.series[0].samples = {10.0f, 90.0f, 60.0f};
    setup.xy.series[1].samples = {20.0f, 180.0f, 120.0f};
    // The new present value is the sign to wait for: once 0.625 is read, the new samples belong to
    // the picture too.
    setup.xy.series[0].present = 0.625;
    m_fixture.sessionInstrument->setSetup(setup);
    QTRY_COMPARE_WITH_TIMEOUT(valueAfterRepaint(0), QStringLiteral("0.625"), SessionFixture::WaitMs);
    image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < 3; ++i) {
        const QPoint y1 = plotPixel(window, setup.xy.series[0].samples[i], 100.0, setup.xy.series[1].samples[i], 200.0);
        QVERIFY2(PixelProbe::colourNear(image, y1.x(), y1.y(), Qt::yellow), qPrintable(QString::number(i)));
    }
    // The new points lie on the diagonal, such as 10 of 100 with 20 of 200. The old one at 25 of
    // 100 and 40 of 200 lies off it, so yellow there would mean that the old set was still drawn.
    QVERIFY(!PixelProbe::colourNear(image, plotPixel(window, 25.0f, 100.0, 40.0f, 200.0).x(),
                                    plotPixel(window, 25.0f, 100.0, 40.0f, 200.0).y(), Qt::yellow));

    ConnectManager::instance()->sendCommand(QString(InstrumentCommands::ClearDataType));
    QVERIFY(QTest::qWaitFor([this] { return !m_fixture.sessionInstrument->dataSelection().has(DataSelection::XY); },
                            SessionFixture::WaitMs));
    m_fixture.sessionInstrument->setSetup(motorCardSetup());
}

void XyViewSessionTest::eighthElementChannelSendsItsNumber()
{
    // The default setup has an element in the eighth slot and no motor card, which changes what
    // channel 7 stands for.
    QVERIFY(connectSession(SessionSetup()));
    // The manager and its packet connection were made for the previous session, so both are made
    // again for this one.
    init();
    // Two steps, one command: Speed1 on channel 0 sends nothing here, and it goes out once channel
    // 7 selects the eighth element, with the number 8 in place of MOTOR.
    QCOMPARE(runSteps("f1 82; c1 7"), (QList<QByteArray>{":DISPlay:XYView:ITEMY1:FUNCtion Speed1, 8, 0 \n"}));
}

void XyViewSessionTest::settingsFileLoadsAsDefaults()
{
    // Y2 on the delta voltage with a channel past the table, X with an unknown
    // function, Y1 with a negative order and limits that are no numbers.
    SessionSetup setup = motorCardSetup();
    // The doubled backslashes leave one in the file, which is how QSettings separates nested
    // groups in an INI key.
    setup.settingsFile = "[SYS]\nUPDATERATE=500\n[GUI]\nCurWindow=1\n"
                         "XYView\\ITEM0-Index=300\nXYView\\ITEM0-ChannelIndex=12\n"
                         "XYView\\ITEM1-OrderNum=-4\nXYView\\ITEM1-UpperScale=nan\nXYView\\ITEM1-LowerScale=inf\n"
                         "XYView\\ITEM1-ScaleMode=1\n"
                         "XYView\\ITEM2-Index=63\nXYView\\ITEM2-ChannelIndex=12\nXYView\\ITEM2-OrderNum=600\n"
                         "XYView\\SettingY2ItemState=true\n";
    // Drops the manager init() made and builds one that is there before the connection brings the
    // file. The packet signal stays unconnected, so what changes below comes from the settings.
    cleanup();
    resetXySettings();
    m_xy = std::make_unique<Xy>();
    m_fixture.stop();
    QVERIFY(m_fixture.start(setup));
    SessionModelLinks::attach(m_fixture.session.get());
    // connectSession() is not used here because the log has to be cleared between the start and
    // the connection, to hold the commands sent while connecting.
    m_fixture.instrument->clearLog();
    QVERIFY(m_fixture.connectAndWaitForFirstFrame());

    // Function 300 is unknown, so X falls back to Urms, and channel 12 to 0. The corrected channel
    // is written back to the store as well.
    QCOMPARE(m_xy->itemFunction(Xy::ItemX), int(GpckDataBasicItem::ItemUrms));
    QCOMPARE(m_xy->itemChannel(Xy::ItemX), 0);
    QCOMPARE(Settings::instance()->value(QString(SettingsKeys::GuiXyViewItemChannelIndexFormat).arg(0)).toInt(), 0);
    QCOMPARE(m_xy->itemOrder(Xy::ItemY1), 0);
    // The valid mode is kept although the limits beside it are replaced: each value is judged by
    // itself.
    QCOMPARE(m_xy->scaleMode(Xy::ItemY1), Xy::ScaleManual);
    QCOMPARE(m_xy->upperScale(Xy::ItemY1), Xy::DefaultUpperScale);
    QCOMPARE(m_xy->lowerScale(Xy::ItemY1), Xy::DefaultLowerScale);
    QCOMPARE(m_xy->itemFunction(Xy::ItemY2), int(GpckDataBasicItem::ItemDeltaU1));
    // The fallback channel depends on the function: the delta voltage takes the first group where
    // Urms takes channel 0. The order 600 is out of range and becomes 0.
    QCOMPARE(m_xy->itemChannel(Xy::ItemY2), Xy::FirstGroupChannel);
    QCOMPARE(Settings::instance()->value(QString(SettingsKeys::GuiXyViewItemChannelIndexFormat).arg(2)).toInt(),
             Xy::FirstGroupChannel);
    QCOMPARE(m_xy->itemOrder(Xy::ItemY2), 0);
    QVERIFY(m_xy->y2ItemState());

    // Only the new function of Y2 went out, and only as the instrument can take it.
    const QStringList xyCommands = m_fixture.commandsUpToMarker(
        [](const QString &command) { return isXyCommand(command.toLatin1()); });
    // X and Y1 end with the function, channel and order they had before, so they send nothing.
    // These strings come without the trailing space and line end that runSteps() returns.
    QCOMPARE(xyCommands, QStringList{":DISPlay:XYView:ITEMY2:FUNCtion DeltaU1, SIGMA, 0"});
    // A check of Y1's manual limits now sends the defaults, numbers all.
    QCOMPARE(runSteps("k1"), (QList<QByteArray>{":DISPLAY:XYVIEW:ITEMY1:SCALING:VALUE 99999.999, 0.000 \n"}));
}

int main(int argc, char *argv[])
{
    MainWindowTestProgram program;
    // QSettings::setPath has no effect on QSettings objects that already exist, so it comes before
    // the settings are created.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, qEnvironmentVariable("HOME"));
    Settings::prepareInstance(1);
    Settings settings;
    QApplication app(argc, argv);
    // Declared after the application and the settings, so it is destroyed before both.
    XyViewSessionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_xyviewsession.moc"
