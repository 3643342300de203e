// The trend model with the trend window's pages stood in for and its commands
// going over loopback to the simulated instrument: loading stored settings
// (damaged ones included), pushing them into the pages, the item, scale and
// source slots, the cursors and display settings, and motor-mode changes.
#include "ConnectedInstrument.h"
#include "GcfgDataMotor.h"
#include "GcfgDataTrend.h"
#include "SettingsKeys.h"
#include "SimulatedTrends.h"
#include "SimulatorPackets.h"
#include "TestSupport.h"
#include "TrendKeys.h"
#include "TrendTestPages.h"
#include "WinTrend.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using Trend = GcfgDataTrend;
constexpr int WaitMs = ConnectedInstrument::WaitMs;
// The masks carry one bit per element, so 0x03 means elements 1 and 2 and 0x0F elements 1 to 4.
// The tests pick one to decide which default functions and channels the model falls back to.
constexpr quint32 NoElements = 0x00;
constexpr quint32 TwoElements = 0x03;
constexpr quint32 FourElements = 0x0F;
constexpr quint32 EightElements = 0xFF;

// Hands the analyzer a configuration with just these elements and this motor word. The model
// derives its defaults from it, so call this before cfgDataInit().
void setPresentElements(quint32 elementMask, quint32 motorWord = 0)
{
    // Static storage keeps the pointer given to applyConfig() valid after this function returns.
    static CONFIG_TABLE_TYPE table;
    // A static table keeps its contents between calls, so it is zeroed first; otherwise fields set
    // by an earlier test would carry over.
    table = {};
    table.header.elementMask = elementMask;
    table.header.motorWord = motorWord;
    GPowerAnalyzer::instance()->applyConfig(&table);
}

// Settings key of one trend. The index is zero-based while the pages and commands count from one,
// so index 0 belongs to T1 and index 15 to T16.
QString key(QLatin1String format, int trend)
{
    return TrendKeys::perTrend(format, trend);
}

// Expands runs of {count, value} into a flat list: {{4, 1}, {4, 2}, {8, 0}} becomes four 1s, four
// 2s and eight 0s, one entry for each of the 16 trends.
QVector<int> repeated(std::initializer_list<std::pair<int, int>> runs)
{
    QVector<int> values;
    for (const auto &run : runs)
        values += QVector<int>(run.first, run.second);
    return values;
}

// Hands a packet to the model as the session does: header and payload in one piece.
void deliver(Trend &trend, QByteArray packet)
{
    // The packet is a by-value copy whose buffer ends with this function, so the pointer is good
    // only for the duration of the call.
    trend.onUpdateTrend(reinterpret_cast<PACKET_DATA_S *>(packet.data()));
}

// Builds a values packet for one trend; the trend index travels in the packet header's argument
// and the samples are the payload.
QByteArray valuesPacket(int trendIndex, const QVector<double> &values)
{
    return SimulatorPackets::dataPacket(SimulatedTrends::ValuesSubType, quint32(trendIndex),
                                        SimulatedTrends::doublesPayload(values));
}

} // namespace

// One environment, one simulated instrument and one pair of models serve the whole run, while
// init() gives each data row an empty store, a new window and a new view. The usual pattern is to
// write settings, load them with cfgDataInit(), drain the instrument's log with receivedBytes(),
// act, and then compare the bytes, the store, the signals and the page controls.
class TrendModelTest : public QObject
{
    Q_OBJECT

private:
    // Declared first and so destroyed last; it owns the store that settings() hands out as a plain
    // pointer.
    std::unique_ptr<TestEnvironment> m_env;
    ConnectedInstrument m_link;
    std::unique_ptr<GcfgDataMotor> m_motor;
    std::unique_ptr<Trend> m_trend;
    std::unique_ptr<WinTrend> m_window;
    // The view belongs to the test. The window gets a plain pointer to it, so the view has to
    // outlive the window or be detached from it first.
    std::unique_ptr<TrendTestSettingView> m_view;

    Settings *settings() { return m_env->settings(); }
    TrendTestPage *itemPage() { return m_view->item(); }

    // The raw bytes the instrument received since the last call, up to a
    // marker sent after them.
    QByteArray receivedBytes()
    {
        // The marker travels over the same connection as the commands before it, so once the
        // instrument has logged it, the earlier commands are in the log as well. This also makes
        // an empty result meaningful: nothing was sent, rather than nothing has arrived yet.
        ConnectManager::instance()->sendCommand(QStringLiteral("*CLS\n"));
        SimulatedInstrument *instrument = m_link.instrument();
        // qWaitFor() keeps the event loop running, which the loopback connection needs to move
        // data. On a timeout the text below is returned, which matches no expected command and so
        // shows up in the failed comparison.
        if (!QTest::qWaitFor([instrument] { return instrument->commands().contains(QStringLiteral("*CLS")); },
                             WaitMs))
            return QByteArray("(the instrument stopped answering)");
        // The bytes are copied before the log is cleared. Clearing also removes the marker,
        // without which the next call would find the old one and return too early.
        QByteArray bytes = instrument->receivedBytes();
        instrument->clearLog();
        bytes.replace("*CLS\n", "");
        return bytes;
    }

    // Gives each trend two samples, so that dataCleared() can tell afterwards whether an action
    // threw the recorded data away.
    void fillTrendData()
    {
        for (int i = 0; i < Trend::TrendCount; ++i)
            deliver(*m_trend, valuesPacket(i, {1.0, 2.0}));
    }

    // True only when all 16 trends are empty; a single trend that still has values makes it false.
    // It says something only after fillTrendData(), since trends without data look the same as
    // cleared ones.
    bool dataCleared() const
    {
        for (int i = 0; i < Trend::TrendCount; ++i) {
            if (!m_trend->trendValues(i).isEmpty())
                return false;
        }
        return true;
    }

private slots:
    // The environment comes first because the analyzer binding and the models rely on it, and the
    // link is up before the models exist. A failed connection ends this function early and leaves
    // both models null.
    void initTestCase()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        QVERIFY(m_link.connect());
        m_motor.reset(new GcfgDataMotor);
        m_trend.reset(new Trend);
    }

    void cleanupTestCase()
    {
        // The window goes before the view it points to, and the models go before the link is
        // stopped.
        m_window.reset();
        m_view.reset();
        m_trend.reset();
        m_motor.reset();
        m_link.stop();
    }

    // Runs before each test function and each data row. The models live on from the row before, so
    // their state is reset by loading an empty store instead of by building them anew.
    void init()
    {
        settings()->clear();
        // Four elements are the common starting point: T1 to T4 then default to id 1, T5 to T8 to
        // id 2 and the rest to 0. Tests that need another mask set it and load again.
        setPresentElements(FourElements);
        // Loaded first: the mode change moves trends of the last test otherwise.
        m_trend->cfgDataInit();
        m_motor->setMotorMode(0);
        // Replacing the window first means that the old one is gone before the next line deletes
        // the view it pointed to.
        m_window.reset(new WinTrend);
        m_view.reset(new TrendTestSettingView);
        m_window->setSettingView(m_view.get());
        // Drops whatever the set-up sent, so that a test's first call sees just its own commands.
        receivedBytes();
    }

    // ---- loading ----------------------------------------------------------------------

    void loadsItems_data()
    {
        QTest::addColumn<quint32>("elementMask");
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QVector<int>>("objects");
        QTest::addColumn<QVector<int>>("channels");

        // Without a stored channel a trend loads as NoChannel; rows that expect something else
        // change single entries of a copy.
        const QVector<int> noChannels(Trend::TrendCount, Trend::NoChannel);
        // With no element there is nothing to default to, so all 16 function ids load as 0.
        QTest::newRow("no element: every trend None") << NoElements << QVariantMap() << QVector<int>(16, 0)
                                                      << noChannels;
        QTest::newRow("four elements") << FourElements << QVariantMap() << repeated({{4, 1}, {4, 2}, {8, 0}})
                                       << noChannels;
        // The defaults use one trend per element for id 1 and then one per element for id 2. Eight
        // elements therefore fill all 16 trends and leave none at 0.
        QTest::newRow("eight elements") << EightElements << QVariantMap() << repeated({{8, 1}, {8, 2}})
                                        << noChannels;

        // T1 stores id 82 with channel 3, and T6 stores id 92 with no channel at all. Both are
        // expected on MotorChannel, so the function decides and a stored channel is overruled.
        QVariantMap motor;
        motor[key(TrendKeys::ObjectIndex, 0)] = 82;
        motor[key(TrendKeys::ChannelIndex, 0)] = 3;
        motor[key(TrendKeys::ObjectIndex, 5)] = 92;
        QVector<int> motorObjects = repeated({{4, 1}, {4, 2}, {8, 0}});
        motorObjects[0] = 82;
        motorObjects[5] = 92;
        QVector<int> motorChannels = noChannels;
        motorChannels[0] = motorChannels[5] = Trend::MotorChannel;
        QTest::newRow("motor functions force the motor channel") << FourElements << motor << motorObjects
                                                                 << motorChannels;

        // T2 and T3 store ids 93 and 120 with channels 2 and 5, which are dropped. T4 keeps its
        // channel 9 because its default id 1 does take one, which shows that the channel is not
        // dropped across the board.
        QVariantMap efficiency;
        efficiency[key(TrendKeys::ObjectIndex, 1)] = 93;
        efficiency[key(TrendKeys::ChannelIndex, 1)] = 2;
        efficiency[key(TrendKeys::ObjectIndex, 2)] = 120;
        efficiency[key(TrendKeys::ChannelIndex, 2)] = 5;
        efficiency[key(TrendKeys::ChannelIndex, 3)] = 9;
        QVector<int> efficiencyObjects = repeated({{4, 1}, {4, 2}, {8, 0}});
        efficiencyObjects[1] = 93;
        efficiencyObjects[2] = 120;
        QVector<int> efficiencyChannels = noChannels;
        efficiencyChannels[3] = 9;
        QTest::newRow("ids 93 and above take no channel") << FourElements << efficiency << efficiencyObjects
                                                         << efficiencyChannels;

        // Ids 200 and -3 fall back to the default of their trend, here 1 for both T1 and T3, and
        // channels 15 and -7 fall back to NoChannel. The expected lists are therefore those of an
        // empty store with four elements.
        QVariantMap damaged;
        damaged[key(TrendKeys::ObjectIndex, 0)] = 200;
        damaged[key(TrendKeys::ChannelIndex, 1)] = 15;
        damaged[key(TrendKeys::ObjectIndex, 2)] = -3;
        damaged[key(TrendKeys::ChannelIndex, 2)] = -7;
        QTest::newRow("damaged ids and channels") << FourElements << damaged << repeated({{4, 1}, {4, 2}, {8, 0}})
                                                  << noChannels;
    }

    void loadsItems()
    {
        QFETCH(quint32, elementMask);
        QFETCH(QVariantMap, stored);
        QFETCH(QVector<int>, objects);
        QFETCH(QVector<int>, channels);

        // The mask has to be in place before the load, because init() has already loaded the model
        // with four elements and the defaults are worked out during the load.
        setPresentElements(elementMask);
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            settings()->setValue(it.key(), it.value());
        m_trend->cfgDataInit();
        for (int i = 0; i < Trend::TrendCount; ++i) {
            // Function and channel are checked in one condition so that a failure prints both,
            // together with the trend's one-based name.
            QVERIFY2(m_trend->trendObjectIndex(i) == objects.at(i) && m_trend->trendChannelIndex(i) == channels.at(i),
                     qPrintable(QStringLiteral("T%1: %2 on %3").arg(i + 1).arg(m_trend->trendObjectIndex(i))
                                    .arg(m_trend->trendChannelIndex(i))));
            // No row stores an order or a scale, so these are the defaults: order 0, mode 0 and
            // limits of 1 and -1.
            QCOMPARE(m_trend->trendOrderNum(i), 0);
            QCOMPARE(m_trend->trendScaleMode(i), 0u);
            QCOMPARE(m_trend->trendScaleUpperLimit(i), 1.0);
            QCOMPARE(m_trend->trendScaleLowerLimit(i), -1.0);
        }
    }

    // Each row is a store followed by what the model makes of it. Keys that a row leaves out check
    // the defaults.
    void loadsDisplayAndCursorSettings_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<unsigned>("timePerDiv");
        QTest::addColumn<int>("cursorOneObject");
        QTest::addColumn<int>("cursorOnePosition");
        QTest::addColumn<int>("cursorTwoPosition");
        QTest::addColumn<uchar>("screens");
        QTest::addColumn<int>("selectState");

        QTest::newRow("empty store") << QVariantMap() << 1u << 0 << 0 << 0 << uchar(1) << int(Trend::AllTrendsOn);
        QVariantMap damaged{{QString(TrendKeys::CursorOneObject), 20},
                            {QString(TrendKeys::CursorOnePosition), 99999},
                            {QString(TrendKeys::CursorTwoPosition), 500},
                            {QString(TrendKeys::TimePerDiv), 0},
                            {QString(TrendKeys::ScreenNums), 7},
                            {QString(TrendKeys::TrendSource), 0x10005}};
        // Trend index 20 does not exist and becomes 0, position 99999 is cut to the right edge at
        // 1092, 0 s per division becomes 1 and 7 screens become 1. Position 500 is in range and
        // stays. The source mask 0x10005 has some but not all of the 16 trend bits set, hence
        // SomeTrendsOn.
        QTest::newRow("damaged cursor, time per division and screens")
            << damaged << 1u << 0 << 1092 << 500 << uchar(1) << int(Trend::SomeTrendsOn);
        // Values in range load unchanged, while a screen count of 0 becomes 1. A stored source
        // mask of 0 is a valid choice and is not replaced by the all-on default.
        QVariantMap stored{{QString(TrendKeys::CursorOneObject), 7},
                           {QString(TrendKeys::TimePerDiv), 90},
                           {QString(TrendKeys::ScreenNums), 0},
                           {QString(TrendKeys::TrendSource), 0}};
        QTest::newRow("stored values") << stored << 90u << 7 << 0 << 0 << uchar(1) << int(Trend::AllTrendsOff);
    }

    void loadsDisplayAndCursorSettings()
    {
        QFETCH(QVariantMap, stored);
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            settings()->setValue(it.key(), it.value());
        m_trend->cfgDataInit();

        QFETCH(unsigned, timePerDiv);
        QFETCH(int, cursorOneObject);
        QFETCH(int, cursorOnePosition);
        QFETCH(int, cursorTwoPosition);
        QFETCH(uchar, screens);
        QFETCH(int, selectState);
        // No row stores these switches, so this and the following checks pin their defaults: grid,
        // lines and scale on, trend information and cursors off.
        QCOMPARE(m_trend->griddingMode(), unsigned(Trend::GriddingGrid));
        QVERIFY(m_trend->trendStyle());
        QVERIFY(m_trend->isScalingOn());
        QVERIFY(!m_trend->isTrendInfoOn());
        QVERIFY(!m_trend->isCursorOn());
        QCOMPARE(m_trend->timePerDiv(), timePerDiv);
        QCOMPARE(m_trend->cursorOneObject(), cursorOneObject);
        QCOMPARE(m_trend->cursorOnePosition(), cursorOnePosition);
        QCOMPARE(m_trend->cursorTwoPosition(), cursorTwoPosition);
        // The gap is signed, cursor two minus cursor one: the damaged row gives 500 - 1092 = -592.
        QCOMPARE(m_trend->cursorGap(), cursorTwoPosition - cursorOnePosition);
        QCOMPARE(m_trend->trendScreens(), screens);
        QCOMPARE(m_trend->itemSelectState(), selectState);
        // The trend plotter divides by the screen time and indexes the items by the cursor's trend.
        QCOMPARE(m_trend->cursorOneTime(), cursorOnePosition / 1092.0 * timePerDiv * 10);
        // Index 16 is one past the last trend, so this checks the colour given for an index that
        // names no trend.
        QCOMPARE(m_trend->trendColor(16), QColor(125, 0, 125));
        // The screen is ten divisions wide and this time is in milliseconds, hence the factor
        // 10000. The position counts as 1091 at most, so the result stays above zero: at 1092 with
        // 1 s per division it is 10000 * 1 / 1092, about 9.16 ms.
        QCOMPARE(m_trend->cursorOneTimeFromRight(),
                 timePerDiv * 10000.0 * (1092 - qMin(cursorOnePosition, 1091)) / 1092);
    }

    // The interval between updates and the time per division decide how many samples fall on one
    // screen, and so whether they have to be thinned out to fit.
    void updateIntervalSetsPointDensity_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<int>("pointsPerScreen");
        QTest::addColumn<bool>("decimating");
        QTest::addColumn<int>("ratio");

        // Ten divisions of 1 s hold 10 s, and one sample each 500 ms makes 20 points. That fits on
        // the screen, so nothing is thinned out.
        QTest::newRow("1 s/div at 500 ms") << QVariantMap{{"SYS/UPDATERATE", 500}} << 20 << false << 0;
        // Ten days are 864000 s, or 17280000 samples at 50 ms. The screen takes 1092 points, so
        // the ratio is 17280000 / 1092 = 15824.2, cut to 15824.
        QTest::newRow("1 day/div at 50 ms")
            << QVariantMap{{"SYS/UPDATERATE", 50}, {QString(TrendKeys::TimePerDiv), 86400}} << 1092 << true << 15824;
        // An interval of 0 gives no usable sample count, so the figures of the load before it have
        // to survive.
        QTest::newRow("no interval keeps the last figures")
            << QVariantMap{{"SYS/UPDATERATE", 0}} << 20 << false << 0;
    }

    void updateIntervalSetsPointDensity()
    {
        // The first load sets known figures, 20 points and no decimation, whatever the row before
        // left in the model. The row with interval 0 is expected to keep exactly these.
        settings()->setValue(QStringLiteral("SYS/UPDATERATE"), 500);
        m_trend->cfgDataInit();
        QFETCH(QVariantMap, stored);
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            settings()->setValue(it.key(), it.value());
        m_trend->cfgDataInit();
        QTEST(m_trend->pointsPerScreen(), "pointsPerScreen");
        QTEST(m_trend->isDecimating(), "decimating");
        QTEST(m_trend->decimationRatio(), "ratio");
    }

    // ---- page pushes ------------------------------------------------------------------

    void pagesShowTheStoredSettings()
    {
        // The settings are chosen so that the rows differ: T1 is off, T2 has a harmonic function
        // with channel and order, T3 a manual scale and T5 a user function, while the others stay
        // at their defaults.
        settings()->setValue(QString(TrendKeys::ScreenNums), 3);
        settings()->setValue(QString(TrendKeys::TimePerDiv), 90);
        settings()->setValue(QString(TrendKeys::BackgroundStyle), 1);
        settings()->setValue(QString(TrendKeys::IsTrendInfoOn), true);
        settings()->setValue(QString(TrendKeys::CursorTwoObject), 4);
        settings()->setValue(QString(TrendKeys::CursorOnePosition), 120);
        // Bit 0 belongs to T1, so 0xFFFE switches T1 off and leaves the other 15 on.
        settings()->setValue(QString(TrendKeys::TrendSource), 0xFFFE);
        settings()->setValue(key(TrendKeys::ObjectIndex, 1), 36);
        settings()->setValue(key(TrendKeys::ChannelIndex, 1), 9);
        settings()->setValue(key(TrendKeys::OrderNum, 1), 501);
        settings()->setValue(key(TrendKeys::ScaleMode, 2), 1);
        settings()->setValue(key(TrendKeys::UpperScale, 2), 250.5);
        // Id 104 is user function F4, and the name stored for number 4 below is what the box has
        // to show instead of F4.
        settings()->setValue(key(TrendKeys::ObjectIndex, 4), 104);
        settings()->setValue(TrendKeys::userFunctionKey(4), QStringLiteral("Loss"));
        m_trend->cfgDataInit();

        // The spies are attached after the load and before guiInit(), so they record the pushes of
        // guiInit() alone.
        QSignalSpy timeAxis(m_trend.get(), &Trend::updateTimeAxisText);
        QSignalSpy c2Text(m_trend.get(), &Trend::updateC2ComboBoxText);
        QSignalSpy functionTexts(m_trend.get(), &Trend::updateTrendFunctionComboText);
        QSignalSpy functionLists(m_trend.get(), &Trend::updateTrendFunctionComboList);
        QSignalSpy unitTexts(m_trend.get(), &Trend::updateTrendUnitComboText);
        m_trend->guiInit();

        // The box index counts from zero, so 3 stored screens show as index 2. The background
        // below works the same way: stored 1 is index 0.
        QCOMPARE(m_view->form()->property("spliterScreen", "index"), QVariant(2));
        QCOMPARE(m_view->form()->property("backgroudStyle", "index"), QVariant(0));
        QCOMPARE(m_view->form()->property("trenInfoSwitch", "checked"), QVariant(true));
        QCOMPARE(m_view->form()->property("scalingSwitch", "checked"), QVariant(true));
        // value() returns an empty entry when no signal came, so a missing signal fails the
        // comparison instead of reading past the end of the list.
        QCOMPARE(timeAxis.value(0).value(0).toString(), QStringLiteral("90s"));
        QCOMPARE(c2Text.value(0).value(0).toString(), QStringLiteral("T5"));
        QCOMPARE(m_view->cursor()->property("trend1Possion", "text").toString(), QStringLiteral("120"));
        QCOMPARE(m_view->cursor()->property("linkMove", "checked"), QVariant(false));
        // With T1 off and the others on, neither ALL ON nor ALL OFF applies, and the box has no
        // selection.
        QCOMPARE(itemPage()->property("ItemSelectState", "index"), QVariant(-1));

        QCOMPARE(functionLists.count(), Trend::TrendCount);
        // The signal carries the trend first and the list second. Without a motor in the slot the
        // list has 110 entries; the motor test further down expects 116 or 120.
        QCOMPARE(functionLists.at(0).at(1).toStringList().size(), 110);
        // Reading entry 1 as T2 relies on guiInit() going through the trends in ascending order.
        QCOMPARE(functionTexts.at(1).at(1).toString(), QStringLiteral("U(*)"));
        QCOMPARE(functionTexts.at(4).at(1).toString(), QStringLiteral("Loss"));
        // T1 is off; T2 records U(*) of ΣB at Total: its channel and order controls are open.
        QCOMPARE(itemPage()->property("T1Item", "checked"), QVariant(false));
        QCOMPARE(itemPage()->property("T2Item", "checked"), QVariant(true));
        QCOMPARE(itemPage()->property("T2Unit", "enabled"), QVariant(true));
        QCOMPARE(unitTexts.at(1).at(1).toString(), QStringLiteral("ΣB"));
        QCOMPARE(itemPage()->property("T2orderValue", "text").toString(), QStringLiteral("Total"));
        QCOMPARE(itemPage()->property("T2orderBtn", "enabled"), QVariant(true));
        QCOMPARE(itemPage()->property("T1orderValue", "text").toString(), QStringLiteral("0"));
        QCOMPARE(itemPage()->property("T1orderBtn", "enabled"), QVariant(false));
        // A user function takes no channel.
        QCOMPARE(unitTexts.at(4).at(1).toString(), QStringLiteral("------"));
        QCOMPARE(itemPage()->property("T5Unit", "enabled"), QVariant(false));
        // T3 has a manual scale; the others show no limits.
        QCOMPARE(itemPage()->property("T3scaleMode", "index"), QVariant(1));
        QCOMPARE(itemPage()->property("T3Max", "text").toString(), QStringLiteral("250.500"));
        // Just the upper limit was stored for T3, so the lower one shows the default, also with
        // three decimals.
        QCOMPARE(itemPage()->property("T3Min", "text").toString(), QStringLiteral("-1.000"));
        QCOMPARE(itemPage()->property("T3Max", "enabled"), QVariant(true));
        QCOMPARE(itemPage()->property("T4Max", "text").toString(), QStringLiteral("------"));
        QCOMPARE(itemPage()->property("T4Max", "enabled"), QVariant(false));
        QCOMPARE(itemPage()->property("T1Function", "enabled"), QVariant(true));
    }

    void holdLocksTheItemRows()
    {
        // The flag is read from the store, so it is enough to set it there before the pages are
        // filled.
        settings()->setValue(QString(SettingsKeys::SysHoldState), true);
        m_trend->guiInit();
        // The control names count from T1 to T16, so this loop runs from 1 instead of 0.
        for (int n = 1; n <= Trend::TrendCount; ++n) {
            for (const char *format : {"T%1Function", "T%1Unit", "T%1orderValue", "T%1orderBtn", "T%1scaleMode",
                                       "T%1Max", "T%1Min"}) {
                const QString control = QString::fromLatin1(format).arg(n);
                QVERIFY2(!itemPage()->property(control, "enabled").toBool(), qPrintable(control));
            }
        }
        // A source switch under hold still ticks the row and stores the mask.
        m_trend->setTrendSourcesT(false, 3);
        QCOMPARE(itemPage()->property("T4Item", "checked"), QVariant(false));
        // T4 is bit 3, and 0xFFFF without 0x0008 is 0xFFF7.
        QCOMPARE(settings()->value(QString(TrendKeys::TrendSource)).toInt(), 0xFFF7);
        QVERIFY(!itemPage()->property("T4Unit", "enabled").toBool());
        settings()->setValue(QString(SettingsKeys::SysHoldState), false);
        // Clearing the stored flag does not open the rows by itself here; the controls are enabled
        // by this call, made after the flag is off.
        m_trend->setItemControlsEnabled(true);
        QCOMPARE(itemPage()->property("T1Function", "enabled"), QVariant(true));
        QCOMPARE(itemPage()->property("T1scaleMode", "enabled"), QVariant(true));
        // Lifting the hold does not open everything: T1 still scales automatically, so its limit
        // box stays locked.
        QCOMPARE(itemPage()->property("T1Max", "enabled"), QVariant(false));
    }

    // Covers two stages of absence. With a window but no view the signals still go out and changes
    // are still taken; without a window guiInit() emits no function lists at all.
    void withoutPagesOrWindowNothingIsPushed()
    {
        m_window->setSettingView(nullptr);
        QSignalSpy lists(m_trend.get(), &Trend::updateTrendFunctionComboList);
        m_trend->guiInit();
        QCOMPARE(lists.count(), Trend::TrendCount);
        // The scale mode has controls to update, but without pages the model still has to take the
        // new value.
        m_trend->changeScaleMode(0, 1);
        QCOMPARE(m_trend->trendScaleMode(0), 1u);

        m_window.reset();
        lists.clear();
        m_trend->guiInit();
        QCOMPARE(lists.count(), 0);
        refreshTrendSettingsView();
        // The view is still alive because the test owns it, so its counter can show that nothing
        // reached it.
        QCOMPARE(m_view->shown, 0);
    }

    // The counterpart of the test above: with both window and view in place, the refresh reaches
    // the view exactly once.
    void languageChangeReappliesThePages()
    {
        refreshTrendSettingsView();
        QCOMPARE(m_view->shown, 1);
    }

    // ---- item function command -----------------------------------------------------------

    void sendsTheItemFunctionCommand_data()
    {
        QTest::addColumn<quint32>("elementMask");
        QTest::addColumn<int>("object");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("order");
        QTest::addColumn<QByteArray>("bytes");

        // Stored channels count from zero and the command counts from one, so channel 1 is sent as
        // 2. Id 1 is sent as URMS.
        QTest::newRow("Urms of element 2") << FourElements << 1 << 1 << 0
                                           << QByteArray(":DISPlay:TRENd:ITEM1:FUNCTION URMS,2,0\n");
        // Channel 10 is sent as SIGMC, and order 501 is the value that stands for Total.
        QTest::newRow("harmonic U of ΣC at Total")
            << FourElements << 36 << 10 << 501 << QByteArray(":DISPlay:TRENd:ITEM1:FUNCTION UK,SIGMC,501\n");
        // Channel -1 is a legal state and is sent as the word NONE, not as a number.
        QTest::newRow("no channel") << FourElements << 1 << -1 << 0
                                    << QByteArray(":DISPlay:TRENd:ITEM1:FUNCTION URMS,NONE,0\n");
        // Channel 7 could be read as element 8. With the motor function of id 82 and no elements
        // present it has to go out as MOTOR.
        QTest::newRow("channel 8 without elements is the motor")
            << NoElements << 82 << 7 << 0 << QByteArray(":DISPlay:TRENd:ITEM1:FUNCTION Speed1,MOTOR,0\n");
    }

    void sendsTheItemFunctionCommand()
    {
        QFETCH(quint32, elementMask);
        QFETCH(int, object);
        QFETCH(int, channel);
        QFETCH(int, order);
        QFETCH(QByteArray, bytes);
        setPresentElements(elementMask);
        settings()->setValue(key(TrendKeys::ObjectIndex, 0), object);
        settings()->setValue(key(TrendKeys::ChannelIndex, 0), channel);
        settings()->setValue(key(TrendKeys::OrderNum, 0), order);
        m_trend->cfgDataInit();
        m_trend->sendItemFunction(0);
        // Index 16 names no trend and must send nothing; an extra command would show up in the
        // comparison below.
        m_trend->sendItemFunction(16);
        QCOMPARE(receivedBytes(), bytes);
    }

    // ---- item, scale and source slots ----------------------------------------------------

    void slotsStoreSendAndShow_data()
    {
        // The action names the code to run in the maps of slotsStoreSendAndShow(). An empty value
        // among the keys means that the key must not have been stored, and page entries are
        // written as control name, dot, property.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QVariantMap>("keys");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QVariantMap>("page");

        // Index 2 is T3, and ΣB is channel 9. A new channel makes the old samples meaningless next
        // to new ones, so the recorded data is expected to be gone.
        QTest::newRow("channel ΣB for T3")
            << "channel T3 ΣB" << QByteArray(":DISPlay:TRENd:ITEM3:FUNCTION URMS,SIGMB,0\n")
            << QVariantMap{{key(TrendKeys::ChannelIndex, 2), 9}} << true << QVariantMap();
        // The first choice is made during preparation, so the measured action repeats a value that
        // is already set. It sends nothing and keeps the data.
        QTest::newRow("the same channel again")
            << "channel T3 ΣB twice" << QByteArray() << QVariantMap() << false << QVariantMap();
        // The name is not on offer without a motor, so the stored channel 0 stays and nothing is
        // sent.
        QTest::newRow("a channel name that is none")
            << "channel T3 Motor" << QByteArray() << QVariantMap{{key(TrendKeys::ChannelIndex, 2), 0}}
            << false << QVariantMap();
        // U(*) is id 36 and goes out as UK. The channel stays at 0, sent as 1, and the order
        // controls open because a harmonic function has an order.
        QTest::newRow("harmonic function opens the order controls")
            << "function T2 U(*)" << QByteArray(":DISPlay:TRENd:ITEM2:FUNCTION UK,1,0\n")
            << QVariantMap{{key(TrendKeys::ObjectIndex, 1), 36}} << true
            << QVariantMap{{"T2orderValue.enabled", true}, {"T2orderBtn.enabled", true}, {"T2orderValue.text", "0"},
                           {"T2Max.text", "------"}};
        // ΔU1 does not take a single element, so channel 0 is replaced by 8, sent as SIGMA. The
        // command is expected twice, both times with the new function and the new channel.
        QTest::newRow("function of another kind resets the channel")
            << "function T2 ΔU1"
            << QByteArray(":DISPlay:TRENd:ITEM2:FUNCTION DeltaU1,SIGMA,0\n"
                          ":DISPlay:TRENd:ITEM2:FUNCTION DeltaU1,SIGMA,0\n")
            << QVariantMap{{key(TrendKeys::ObjectIndex, 1), 63}, {key(TrendKeys::ChannelIndex, 1), 8}} << true
            << QVariantMap{{"T2orderBtn.enabled", false}, {"T2Unit.enabled", true}};
        // The key is expected to be absent: a refused name must not even write the default into
        // the store.
        QTest::newRow("unknown function changes nothing")
            << "function T2 Nonsense" << QByteArray() << QVariantMap{{key(TrendKeys::ObjectIndex, 1), QVariant()}}
            << false << QVariantMap();
        // Two user functions share a name, so the text alone is ambiguous; the higher number wins,
        // giving id 109. User functions take no channel, which is why the command says NONE
        // although channel 0 was stored.
        QTest::newRow("name of F4 and F9 picks F9")
            << "function T1 Loss"
            << QByteArray(":DISPlay:TRENd:ITEM1:FUNCTION F9,NONE,0\n:DISPlay:TRENd:ITEM1:FUNCTION F9,NONE,0\n")
            << QVariantMap{{key(TrendKeys::ObjectIndex, 0), 109}} << true << QVariantMap();
        // Two clicks give one command, because the second finds the order already at 501.
        QTest::newRow("Total twice")
            << "total T1 twice" << QByteArray(":DISPlay:TRENd:ITEM1:FUNCTION URMS,1,501\n")
            << QVariantMap{{key(TrendKeys::OrderNum, 0), 501u}} << true << QVariantMap{{"T1orderValue.text", "Total"}};
        // Manual mode sends the limits along with the mode, upper before lower. The data stays,
        // since a scale changes how samples are drawn and not what was recorded.
        QTest::newRow("T4 manual sends MODE, UPPer, LOWer")
            << "manual T4"
            << QByteArray("DISPlay:TRENd:ITEM:MODE T4,MANUal\nDISPlay:TRENd:ITEM:UPPer T4,1.000\n"
                          "DISPlay:TRENd:ITEM:LOWer T4,-1.000\n")
            << QVariantMap{{key(TrendKeys::ScaleMode, 3), 1u}} << false
            << QVariantMap{{"T4Max.text", "1.000"}, {"T4Min.text", "-1.000"}, {"T4Max.enabled", true},
                           {"T4scaleMode.index", 1}};
        // The row goes to manual first and then back. The limits are hidden again and are not
        // sent.
        QTest::newRow("automatic sends only MODE")
            << "auto T4" << QByteArray("DISPlay:TRENd:ITEM:MODE T4,AUTO\n")
            << QVariantMap{{key(TrendKeys::ScaleMode, 3), 0u}} << false
            << QVariantMap{{"T4Max.text", "------"}, {"T4Min.text", "------"}, {"T4Min.enabled", false}};
        // A lower limit equal to the upper one would leave a scale of no height. The value is not
        // stored or sent, and the box gets its old text back.
        QTest::newRow("equal limits refused")
            << "lower T1 5 with upper 5" << QByteArray()
            << QVariantMap{{key(TrendKeys::DownScale, 0), QVariant()}} << false
            << QVariantMap{{"T1Min.text", "-1.000"}};
        // Equal limits can already be in the store, where no slot could refuse them. Switching to
        // manual replaces both by the widest range before they are sent.
        QTest::newRow("stored equal limits widened on manual")
            << "manual T1 with stored 5 and 5"
            << QByteArray("DISPlay:TRENd:ITEM:MODE T1,MANUal\nDISPlay:TRENd:ITEM:UPPer T1,99999.999\n"
                          "DISPlay:TRENd:ITEM:LOWer T1,-99999.999\n")
            << QVariantMap{{key(TrendKeys::UpperScale, 0), 99999.999}, {key(TrendKeys::DownScale, 0), -99999.999}}
            << false << QVariantMap();
        // The limits 0 and 0.5 of the Time function lie less than a second apart. The lower one
        // stays at 0 and the upper one is moved to 36003599.
        QTest::newRow("Time limits widened to whole seconds")
            << "manual Time T1 with 0 and 0.5"
            << QByteArray("DISPlay:TRENd:ITEM:MODE T1,MANUal\nDISPlay:TRENd:ITEM:UPPer T1,36003599.000\n"
                          "DISPlay:TRENd:ITEM:LOWer T1,0.000\n")
            << QVariantMap{{key(TrendKeys::UpperScale, 0), 36003599.0}} << false << QVariantMap();
        // The store keeps 12.3456 in full and just the command is rounded. T2 still scales
        // automatically, so the box goes on showing dashes.
        QTest::newRow("upper limit sent with three decimals")
            << "upper T2 12.3456" << QByteArray("DISPlay:TRENd:ITEM:UPPer T2,12.346\n")
            << QVariantMap{{key(TrendKeys::UpperScale, 1), 12.3456}} << false
            << QVariantMap{{"T2Max.text", "------"}};
        QTest::newRow("ALL OFF") << "all off" << QByteArray("DISPlay:TRENd:ITEM:SWITch ALL,0\n")
                                 << QVariantMap{{QString(TrendKeys::TrendSource), 0}} << true
                                 << QVariantMap{{"ItemSelectState.index", 1}, {"T1Item.checked", false},
                                                {"T16Item.checked", false}};
        // One trend is switched off in preparation, since ALL ON with all trends already on would
        // have nothing to change.
        QTest::newRow("ALL ON after one off")
            << "one off then all on" << QByteArray("DISPlay:TRENd:ITEM:SWITch ALL,1\n")
            << QVariantMap{{QString(TrendKeys::TrendSource), 0xFFFF}} << true
            << QVariantMap{{"ItemSelectState.index", 0}, {"T3Item.checked", true}};
        // T3 is bit 2, and 0xFFFF without 0x0004 is 0xFFFB. Unlike the ALL switches, a single
        // trend sends no command and keeps the recorded data.
        QTest::newRow("one trend off") << "T3 off" << QByteArray()
                                       << QVariantMap{{QString(TrendKeys::TrendSource), 0xFFFB}} << false
                                       << QVariantMap{{"ItemSelectState.index", -1}, {"T3Item.checked", false}};
        QTest::newRow("limit of a trend that is none")
            << "upper T17" << QByteArray() << QVariantMap() << false << QVariantMap();
    }

    void slotsStoreSendAndShow()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, bytes);
        QFETCH(QVariantMap, keys);
        QFETCH(bool, cleared);
        QFETCH(QVariantMap, page);

        // T1 to T3 start on channel 0 so that their commands carry a real channel; the default
        // would be sent as NONE.
        settings()->setValue(key(TrendKeys::ChannelIndex, 0), 0);
        settings()->setValue(key(TrendKeys::ChannelIndex, 1), 0);
        settings()->setValue(key(TrendKeys::ChannelIndex, 2), 0);
        settings()->setValue(TrendKeys::userFunctionKey(4), QStringLiteral("Loss"));
        settings()->setValue(TrendKeys::userFunctionKey(9), QStringLiteral("Loss"));
        // Steps that some rows need before the measured action, keyed by the same text as the
        // action itself.
        const QMap<QString, std::function<void()>> prepare{
            {"channel T3 ΣB twice", [this] { m_trend->setBasicItemInfoChannelT(QStringLiteral("ΣB"), 2); }},
            {"lower T1 5 with upper 5", [this] { settings()->setValue(key(TrendKeys::UpperScale, 0), 5.0); }},
            {"manual T1 with stored 5 and 5",
             [this] {
                 settings()->setValue(key(TrendKeys::UpperScale, 0), 5.0);
                 settings()->setValue(key(TrendKeys::DownScale, 0), 5.0);
             }},
            {"manual Time T1 with 0 and 0.5",
             [this] {
                 settings()->setValue(key(TrendKeys::ObjectIndex, 0), 27);
                 settings()->setValue(key(TrendKeys::UpperScale, 0), 0.5);
                 settings()->setValue(key(TrendKeys::DownScale, 0), 0.0);
             }},
            {"one off then all on", [this] { m_trend->setTrendSourcesT(false, 2); }},
        };
        const QMap<QString, std::function<void()>> act{
            {"channel T3 ΣB", [this] { m_trend->setBasicItemInfoChannelT(QStringLiteral("ΣB"), 2); }},
            {"channel T3 ΣB twice", [this] { m_trend->setBasicItemInfoChannelT(QStringLiteral("ΣB"), 2); }},
            {"channel T3 Motor", [this] { m_trend->setBasicItemInfoChannelT(QStringLiteral("Motor"), 2); }},
            {"function T2 U(*)", [this] { m_trend->setBasicItemInfoFunctionT(QStringLiteral("U(*)"), 1); }},
            {"function T2 ΔU1", [this] { m_trend->setBasicItemInfoFunctionT(QStringLiteral("ΔU1"), 1); }},
            {"function T2 Nonsense", [this] { m_trend->setBasicItemInfoFunctionT(QStringLiteral("Nonsense"), 1); }},
            {"function T1 Loss", [this] { m_trend->setBasicItemInfoFunctionT(QStringLiteral("Loss"), 0); }},
            {"total T1 twice",
             [this] {
                 m_trend->slotTotalOrderBtnClicked(QVariant(), 0);
                 m_trend->slotTotalOrderBtnClicked(QVariant(), 0);
             }},
            {"manual T4", [this] { m_trend->setTrendScaleModeT(1u, 3); }},
            {"auto T4",
             [this] {
                 m_trend->setTrendScaleModeT(1u, 3);
                 // Drains the commands of the manual step, so that just the return to automatic is
                 // compared.
                 receivedBytes();
                 m_trend->setTrendScaleModeT(0u, 3);
             }},
            {"lower T1 5 with upper 5", [this] { m_trend->setTrendScaleLowerLimitT(5.0, 0); }},
            {"manual T1 with stored 5 and 5", [this] { m_trend->setTrendScaleModeT(1u, 0); }},
            {"manual Time T1 with 0 and 0.5", [this] { m_trend->setTrendScaleModeT(1u, 0); }},
            {"upper T2 12.3456", [this] { m_trend->setTrendScaleUpperLimitT(12.3456, 1); }},
            {"all off", [this] { m_trend->setItemSelectStateT(QVariant(), 1); }},
            {"one off then all on", [this] { m_trend->setItemSelectStateT(QVariant(), 0); }},
            {"T3 off", [this] { m_trend->setTrendSourcesT(false, 2); }},
            {"upper T17", [this] { m_trend->setTrendScaleUpperLimitT(3.0, 16); }},
        };
        // Catches a row whose action is misspelled. Without it the const map would return an empty
        // function, and calling that throws.
        QVERIFY(act.contains(action));
        // Brings the settings above into the model before any preparation runs.
        m_trend->cfgDataInit();
        if (prepare.contains(action)) {
            // Some steps write to the store and others call the model. Loading after the step
            // makes the model read what was written, and the second run then puts the step's
            // effect back on top of that load.
            prepare[action]();
            m_trend->cfgDataInit();
            prepare[action]();
        }
        // Filled after the preparation, because steps such as a change of channel clear the data
        // themselves and would hide what the action does.
        fillTrendData();
        receivedBytes();

        act[action]();
        QCOMPARE(receivedBytes(), bytes);
        // Values are compared as text, so that an int and an unsigned of the same value match and
        // a missing key equals an empty expectation.
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            QCOMPARE(settings()->value(it.key()).toString(), it.value().toString());
        QCOMPARE(dataCleared(), cleared);
        for (auto it = page.cbegin(); it != page.cend(); ++it) {
            const QStringList parts = it.key().split(QLatin1Char('.'));
            QCOMPARE(itemPage()->property(parts.at(0), qPrintable(parts.at(1))).toString(), it.value().toString());
        }
    }

    void orderSignalsAndFunctionTexts()
    {
        QSignalSpy orders(m_trend.get(), &Trend::sigBasicItemInfoOrderChanged);
        QSignalSpy validators(m_trend.get(), &Trend::setScaleLineEditValidatorType);
        m_trend->slotTotalOrderBtnClicked(QVariant(), 5);
        m_trend->slotTotalOrderBtnClicked(QVariant(), 5);
        // The second click finds the order already at Total and emits nothing.
        QCOMPARE(orders.count(), 1);
        QCOMPARE(orders.at(0).at(1).toInt(), 501);

        m_trend->setBasicItemInfoFunctionT(QStringLiteral("Time"), 5);
        QCOMPARE(validators.last().at(1).toString(), QStringLiteral("Time"));
        // Time cannot go below zero, so choosing it moves the default lower limit from -1 to 0,
        // while the upper limit stays at 1.
        QCOMPARE(m_trend->trendScaleUpperLimit(5), 1.0);
        QCOMPARE(m_trend->trendScaleLowerLimit(5), 0.0);

        // An unknown name puts the stored function back into the box.
        QSignalSpy texts(m_trend.get(), &Trend::updateTrendFunctionComboText);
        m_trend->setBasicItemInfoFunctionT(QStringLiteral("Nonsense"), 5);
        QCOMPARE(texts.count(), 1);
        QCOMPARE(texts.at(0).at(1).toString(), QStringLiteral("Time"));
        QCOMPARE(m_trend->trendObjectIndex(5), int(Trend::FunctionTime));
    }

    // Two trends record user functions and the others do not, which shows who gets a new text
    // after a rename.
    void renamedUserFunctionReachesTheBoxes()
    {
        m_trend->setBasicItemInfoFunctionT(QStringLiteral("F2"), 0);
        m_trend->setBasicItemInfoFunctionT(QStringLiteral("F7"), 1);
        QSignalSpy lists(m_trend.get(), &Trend::updateTrendFunctionComboList);
        QSignalSpy texts(m_trend.get(), &Trend::updateTrendFunctionComboText);
        // The slot is called by name through the meta-object. Caller and model live in the same
        // thread, so it runs at once and the spies can be read on the next line.
        QMetaObject::invokeMethod(m_trend.get(), "setFxname", Q_ARG(int, 2), Q_ARG(QString, QStringLiteral("Eff")));
        QCOMPARE(lists.count(), Trend::TrendCount);
        QVERIFY(lists.at(0).at(1).toStringList().contains(QStringLiteral("Eff")));
        // The lists change for all 16 trends, but the shown text is sent just for the two that
        // record a user function. T2 gets its text again although F7 was not renamed.
        QCOMPARE(texts.count(), 2);
        QCOMPARE(texts.at(0).at(1).toString(), QStringLiteral("Eff"));
        QCOMPARE(texts.at(1).at(1).toString(), QStringLiteral("F7"));
        // Numbers outside 1-20 name no function.
        lists.clear();
        // 21 and 0 are the nearest numbers outside the range, so an off-by-one in the range check
        // would show here.
        QMetaObject::invokeMethod(m_trend.get(), "setFxname", Q_ARG(int, 21), Q_ARG(QString, QStringLiteral("X")));
        QMetaObject::invokeMethod(m_trend.get(), "setFxname", Q_ARG(int, 0), Q_ARG(QString, QStringLiteral("X")));
        QCOMPARE(lists.count(), 0);
    }

    // ---- cursors and display settings -----------------------------------------------------

    void cursorMovement_data()
    {
        // Expected texts are those pushed to the cursor page; an empty one means that nothing was
        // written to that box. The commands cover the cursor that follows, not the one being
        // moved.
        QTest::addColumn<bool>("linked");
        QTest::addColumn<int>("startOne");
        QTest::addColumn<int>("startTwo");
        QTest::addColumn<bool>("movesOne");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("one");
        QTest::addColumn<int>("two");
        QTest::addColumn<QString>("oneText");
        QTest::addColumn<QString>("twoText");
        QTest::addColumn<QByteArray>("bytes");

        // The gap is 300 - 100 = 200. Moving C1 to 1000 would put C2 at 1200, so C2 stops at 1092
        // and C1 is pulled back to 892. Both texts are written because both differ from what was
        // asked for.
        QTest::newRow("linked C1 past the right edge")
            << true << 100 << 300 << true << 1000 << 892 << 1092 << "892" << "1092"
            << QByteArray("DISPlay:TRENd:CURsor:C2xPos 1092\n");
        // The gap is 100 - 300 = -200. C1 at 150 would put C2 at -50, so C2 stops at 0 and C1 is
        // pushed up to 200.
        QTest::newRow("linked C1 with negative gap past the left edge")
            << true << 300 << 100 << true << 150 << 200 << 0 << "200" << "0"
            << QByteArray("DISPlay:TRENd:CURsor:C2xPos 0\n");
        // C2 follows to 400 + 200 = 600. C1 stays where it was put, so its own box needs no
        // correction.
        QTest::newRow("linked C1 inside") << true << 100 << 300 << true << 400 << 400 << 600 << "" << "600"
                                          << QByteArray("DISPlay:TRENd:CURsor:C2xPos 600\n");
        // Without the link C2 stays at 300, and moving C1 sends nothing.
        QTest::newRow("unlinked C1") << false << 0 << 300 << true << 500 << 500 << 300 << "" << "" << QByteArray();
        QTest::newRow("linked C2 past the right edge")
            << true << 100 << 300 << false << 1400 << 1092 << 1292 << "1092" << "1292"
            << QByteArray("DISPlay:TRENd:CURsor:C1+Pos 1092\n");
        // C1 would land at 50 - 200 = -150, so it stops at 0 and C2 is set to 0 + 200 = 200.
        QTest::newRow("linked C2 past the left edge")
            << true << 100 << 300 << false << 50 << 0 << 200 << "0" << "200"
            << QByteArray("DISPlay:TRENd:CURsor:C1+Pos 0\n");
        QTest::newRow("unlinked C2") << false << 100 << 300 << false << 90 << 100 << 90 << "" << "" << QByteArray();
    }

    void cursorMovement()
    {
        QFETCH(bool, linked);
        QFETCH(int, startOne);
        QFETCH(int, startTwo);
        QFETCH(bool, movesOne);
        QFETCH(int, position);
        m_trend->changeCursorOnePosition(startOne);
        m_trend->changeCursorTwoPosition(startTwo);
        // Linking comes after both positions are set, because the gap to be kept is the one
        // between the start positions.
        m_trend->setLinkage(linked, 0);
        receivedBytes();

        if (movesOne)
            m_trend->setPositionC1(position, 0);
        else
            m_trend->setPositionC2(position, 0);
        QTEST(m_trend->cursorOnePosition(), "one");
        QTEST(m_trend->cursorTwoPosition(), "two");
        QTEST(m_view->cursor()->property("trend1Possion", "text").toString(), "oneText");
        QTEST(m_view->cursor()->property("trend2Possion", "text").toString(), "twoText");
        QTEST(receivedBytes(), "bytes");
        QCOMPARE(settings()->value(QString(TrendKeys::CursorOnePosition)).toInt(), m_trend->cursorOnePosition());
        QCOMPARE(settings()->value(QString(TrendKeys::CursorTwoPosition)).toInt(), m_trend->cursorTwoPosition());
        // While linked, the gap stays the one from the start, even after a cursor was stopped at
        // an edge. Unlinked, it follows the new positions.
        QCOMPARE(m_trend->cursorGap(),
                 linked ? startTwo - startOne : m_trend->cursorTwoPosition() - m_trend->cursorOnePosition());
        // The time between the cursors has no sign and assumes the default 1 s per division: 892
        // and 1092 are 200 / 1092 * 10, about 1.83 s apart.
        QCOMPARE(m_trend->cursorDeltaTimeAbs(),
                 std::fabs(m_trend->cursorTwoPosition() - m_trend->cursorOnePosition()) / 1092.0 * 10);
    }

    // The second T5 sends its command again but emits no signal. T17 is beyond the last trend and
    // t3 has the wrong case, so both are refused without a command.
    void cursorTargetsAndSwitches()
    {
        QSignalSpy c1(m_trend.get(), &Trend::sigMeasureItemC1Changed);
        QSignalSpy c2(m_trend.get(), &Trend::sigMeasureItemC2Changed);
        m_trend->setMeasureItemC1(QStringLiteral("T5"), 0);
        m_trend->setMeasureItemC1(QStringLiteral("T5"), 0);
        m_trend->setMeasureItemC2(QStringLiteral("T16"), 0);
        m_trend->setMeasureItemC2(QStringLiteral("T17"), 0);
        m_trend->setMeasureItemC2(QStringLiteral("t3"), 0);
        QCOMPARE(c1.count(), 1);
        // The signal and the store carry the zero-based index 4, while the command below carries
        // the trend number 5.
        QCOMPARE(c1.at(0).at(0).toInt(), 4);
        QCOMPARE(c2.count(), 1);
        QCOMPARE(receivedBytes(), QByteArray("DISPlay:TRENd:CURsor:C1+Item 5\nDISPlay:TRENd:CURsor:C1+Item 5\n"
                                             "DISPlay:TRENd:CURsor:C2xItem 16\n"));
        QCOMPARE(settings()->value(QString(TrendKeys::CursorOneObject)).toInt(), 4);

        QSignalSpy cursorOn(m_trend.get(), &Trend::sigCursorStateChanged);
        m_trend->setCursorState(true, 0);
        m_trend->setCursorState(true, 0);
        // Switching the cursors on a second time changes nothing, so it emits no further signal.
        QCOMPARE(cursorOn.count(), 1);
        QCOMPARE(settings()->value(QString(TrendKeys::IsCursorOn)).toBool(), true);
    }

    void displaySettings_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");

        // Box index 0 is stored as 1, and index 2 in the next row as 3; the store counts from one
        // here.
        QTest::newRow("background SCALE") << "gridding 0" << QByteArray("DISPlay:TRENd:SHOW:BACKground SCALE\n")
                                          << QString(TrendKeys::BackgroundStyle) << QVariant(1);
        QTest::newRow("background NONE") << "gridding 2" << QByteArray("DISPlay:TRENd:SHOW:BACKground NONE\n")
                                         << QString(TrendKeys::BackgroundStyle) << QVariant(3);
        // Choosing the value that is already set writes nothing, so the key stays absent, but the
        // instrument is told all the same.
        QTest::newRow("background GRID unchanged still sent")
            << "gridding 1" << QByteArray("DISPlay:TRENd:SHOW:BACKground GRID\n") << QString(TrendKeys::BackgroundStyle)
            << QVariant();
        // Index 3 is past the last entry of the box; it is neither sent nor stored.
        QTest::newRow("background outside the box") << "gridding 3" << QByteArray()
                                                    << QString(TrendKeys::BackgroundStyle) << QVariant();
        QTest::newRow("dots") << "style 0" << QByteArray("DISPlay:TRENd:SHOW:STYLe DOT\n")
                              << QString(TrendKeys::TrendStyle) << QVariant(false);
        QTest::newRow("lines unchanged still sent") << "style 1" << QByteArray("DISPlay:TRENd:SHOW:STYLe LINE\n")
                                                    << QString(TrendKeys::TrendStyle) << QVariant();
        // Index plus one would be 6, which is more than the 4 screens that end up in the store.
        // The screen count is kept locally and sends no command.
        QTest::newRow("screen index 5 stores 4") << "screens 5" << QByteArray() << QString(TrendKeys::ScreenNums)
                                                 << QVariant(4u);
        QTest::newRow("scale off") << "scale 0" << QByteArray() << QString(TrendKeys::IsScalingOn) << QVariant(false);
        QTest::newRow("information on") << "info 1" << QByteArray() << QString(TrendKeys::IsTrendInfoOn)
                                        << QVariant(true);
    }

    void displaySettings()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, bytes);
        // Inside this function the fetched string hides the helper key() of the same name, so the
        // helper cannot be called here.
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        // An action is a name and a number, such as "gridding 2"; the name picks the slot and the
        // number is its argument.
        const QStringList parts = action.split(QLatin1Char(' '));
        const int argument = parts.at(1).toInt();
        const QMap<QString, std::function<void()>> act{
            {"gridding", [&] { m_trend->setGriddingMode(QVariant(), argument); }},
            {"style", [&] { m_trend->setWaveFillMode(argument, 0); }},
            {"screens", [&] { m_trend->setTrendScreens(QVariant(), argument); }},
            {"scale", [&] { m_trend->setHorScaleOn(bool(argument), 0); }},
            {"info", [&] { m_trend->setTrendInfoState(bool(argument), 0); }},
        };
        act[parts.at(0)]();
        QCOMPARE(receivedBytes(), bytes);
        // An empty variant matches just an absent key, so rows without a stored value check that
        // nothing was written.
        QCOMPARE(settings()->value(key), stored);
    }

    void timeAxisOnlyAsksTheInstrument()
    {
        for (const Trend::TimeAxisChoice &choice : Trend::TimeAxisChoices) {
            m_trend->setTimeAxis(QString::fromLatin1(choice.label), 0);
            QCOMPARE(receivedBytes(), QByteArray(":DISPlay:TRENd:TDIV ") + choice.commandValue + "\n");
        }
        // A label that is not among the choices sends nothing.
        m_trend->setTimeAxis(QStringLiteral("2s"), 0);
        QCOMPARE(receivedBytes(), QByteArray());
        // All the choices above have been requested by now and the model still has its default.
        // Choosing a time asks the instrument and does not change the model's own value.
        QCOMPARE(m_trend->timePerDiv(), 1u);
        // The loop compares the commands with the table's own entries and would accept a wrong
        // entry, so two of them are pinned here as plain text.
        QCOMPARE(QByteArray(Trend::TimeAxisChoices[5].commandValue), QByteArray("0,1,30"));
        QCOMPARE(QByteArray(Trend::TimeAxisChoices[14].commandValue), QByteArray("24,0,0"));
    }

    // ---- motor mode ----------------------------------------------------------------------

    void motorModeReplacesWhatItDoesNotOffer_data()
    {
        QTest::addColumn<quint32>("elementMask");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QVector<int>>("objects");
        QTest::addColumn<QVector<int>>("channels");
        QTest::addColumn<QStringList>("unitTexts");
        QTest::addColumn<QByteArray>("bytes");

        // With two elements T1 and T2 default to id 1, T3 and T4 to id 2, and T5 to T16 to 0.
        const QVector<int> twoElementObjects = repeated({{2, 1}, {2, 2}, {12, 0}});
        QVector<int> theta1Objects = twoElementObjects;
        QVector<int> channels(16, -1);
        channels[0] = 0;
        // Id 84 is not on offer in mode 1. T1 goes back to its default id 1 on channel 0, shown as
        // Element 1, and the command is expected twice.
        QTest::newRow("Theta1 at T1 in mode 1")
            << TwoElements << 1 << QVariantMap{{key(TrendKeys::ObjectIndex, 0), 84}} << theta1Objects << channels
            << QStringList{"T1:Element 1:enabled"}
            << QByteArray(":DISPlay:TRENd:ITEM1:FUNCTION URMS,1,0\n:DISPlay:TRENd:ITEM1:FUNCTION URMS,1,0\n");
        // The same function at T6, where the default is 0: the trend ends up with no function and
        // no channel, and its channel box is locked.
        QTest::newRow("Theta1 at T6 in mode 1")
            << TwoElements << 1 << QVariantMap{{key(TrendKeys::ObjectIndex, 5), 84}} << twoElementObjects
            << QVector<int>(16, -1) << QStringList{"T6:------:disabled"}
            << QByteArray(":DISPlay:TRENd:ITEM6:FUNCTION NONE,NONE,0\n:DISPlay:TRENd:ITEM6:FUNCTION NONE,NONE,0\n");
        QVector<int> pm2Objects = twoElementObjects;
        pm2Objects[3] = 84;
        QVector<int> pm2Channels(16, -1);
        pm2Channels[2] = 0;
        pm2Channels[3] = 7;
        // Id 92 at T3 is not on offer in mode 0 and becomes T3's default id 2. Id 84 at T4 is, so
        // T4 keeps it on the motor channel 7, which shows that motor functions are judged one by
        // one.
        QTest::newRow("Pm2 in mode 0")
            << TwoElements << 0
            << QVariantMap{{key(TrendKeys::ObjectIndex, 2), 92}, {key(TrendKeys::ObjectIndex, 3), 84}} << pm2Objects
            << pm2Channels << QStringList{"T3:Element 1:enabled"}
            << QByteArray(":DISPlay:TRENd:ITEM3:FUNCTION IRMS,1,0\n:DISPlay:TRENd:ITEM3:FUNCTION IRMS,1,0\n");
        QVector<int> untouched = twoElementObjects;
        untouched[0] = 84;
        untouched[1] = 92;
        QVector<int> untouchedChannels(16, -1);
        untouchedChannels[0] = untouchedChannels[1] = 7;
        // Both functions are on offer in mode 2, so ids and channels stay, nothing is sent and the
        // data is kept.
        QTest::newRow("mode 2 replaces nothing")
            << TwoElements << 2
            << QVariantMap{{key(TrendKeys::ObjectIndex, 0), 84}, {key(TrendKeys::ObjectIndex, 1), 92}} << untouched
            << untouchedChannels << QStringList() << QByteArray();
    }

    void motorModeReplacesWhatItDoesNotOffer()
    {
        QFETCH(quint32, elementMask);
        QFETCH(int, mode);
        QFETCH(QVariantMap, stored);
        QFETCH(QVector<int>, objects);
        QFETCH(QVector<int>, channels);
        QFETCH(QStringList, unitTexts);
        QFETCH(QByteArray, bytes);

        // The motor word tells the model that a motor is in the slot; the longer function lists
        // checked below depend on it.
        setPresentElements(elementMask, GlobalData::MotorInSlot8Bit);
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            settings()->setValue(it.key(), it.value());
        m_trend->cfgDataInit();
        m_trend->guiInit();
        fillTrendData();
        receivedBytes();

        QSignalSpy lists(m_trend.get(), &Trend::updateTrendFunctionComboList);
        QSignalSpy functionTexts(m_trend.get(), &Trend::updateTrendFunctionComboText);
        QSignalSpy units(m_trend.get(), &Trend::updateTrendUnitComboText);
        // The test changes the motor model alone; the trend model has to react to that by itself.
        // The rows for mode 0 set the mode that is already active and still expect the reaction.
        m_motor->setMotorMode(mode);

        QCOMPARE(lists.count(), Trend::TrendCount);
        QCOMPARE(lists.at(0).at(1).toStringList().size(), mode == 1 ? 120 : 116);
        // In modes 0 and 1 each trend gets its text once, plus once more for each replaced trend,
        // so one replacement makes 17. Mode 2 sends none.
        QCOMPARE(functionTexts.count(), mode == 2 ? 0 : Trend::TrendCount + unitTexts.size());
        QByteArray motorBytes = receivedBytes();
        // The motor model sends its own mode command.
        motorBytes = motorBytes.mid(motorBytes.indexOf(":DISPlay:TRENd"));
        // Without a trend command indexOf() gives -1 and mid() keeps the whole motor command. The
        // remainder is then not empty, so the row looks for the trend prefix instead of comparing
        // with nothing.
        if (bytes.isEmpty())
            QVERIFY2(!motorBytes.contains(":DISPlay:TRENd"), motorBytes);
        else
            QCOMPARE(motorBytes, bytes);
        for (int i = 0; i < Trend::TrendCount; ++i) {
            QCOMPARE(m_trend->trendObjectIndex(i), objects.at(i));
            QCOMPARE(m_trend->trendChannelIndex(i), channels.at(i));
            // Trends that were never stored have no key, and the default passed to value() lets
            // them through. A stored id must have been replaced in the store as well, or the next
            // load would bring it back.
            QCOMPARE(settings()->value(key(TrendKeys::ObjectIndex, i), objects.at(i)).toInt(), objects.at(i));
        }
        // One replaced trend is enough to clear the data of all 16.
        QCOMPARE(dataCleared(), !unitTexts.isEmpty());
        for (const QString &expected : unitTexts) {
            const QStringList parts = expected.split(QLatin1Char(':'));
            // Turns the page's name into an index: "T6" gives 5.
            const int trendIndex = parts.at(0).mid(1).toInt() - 1;
            QCOMPARE(units.last().at(0).toInt(), trendIndex);
            QCOMPARE(units.last().at(1).toString(), parts.at(1));
            QCOMPARE(itemPage()->property(QStringLiteral("T%1Unit").arg(trendIndex + 1), "enabled").toBool(),
                     parts.at(2) == QLatin1String("enabled"));
        }
    }
};

// The application object is created here, before initTestCase() builds the environment and the
// widgets that need it.
QTEST_MAIN(TrendModelTest)
#include "tst_trendmodel.moc"
