// The bar-graph model against the simulated instrument over loopback: the
// instrument's bar data reach the items' vectors through a real session, and
// every setter puts exactly its commands on the wire, or nothing.
#include "DeviceConnection.h"
#include "GcfgDataBar.h"
#include "GglobalDataTable.h"
#include "MeasureWindow.h"
#include "SessionFixture.h"
#include "TestSupport.h"

#include <functional>

namespace {

using Bar = GcfgDataBar;
using BarAction = std::function<void(Bar &)>;

// The keys count items from zero: B1 is the item with index 1, which the first test reads back as
// channel 9, and B2 is the item with index 2. ScreenNums comes back as split mode 2. The first
// item has no keys here and so shows the model's defaults.
const QByteArray BarSettings = "[SYS]\nUPDATERATE=100\n[GUI]\nBar\\ScreenNums=2\nBar\\B1-ChannelIndex=9\n"
                               "Bar\\B2-ChannelIndex=2\nBar\\B2-ObjectIndex=11\n";

// Keeps a command that begins with one of the prefixes, so arguments such as "0,11" stay in the
// text the tests compare. A bar command with a new beginning has to be added here, or the
// comparisons do not see it.
bool isBarCommand(const QString &command)
{
    static const char *const Prefixes[] = {":DISPlay:BAR", ":CURSor:BAR", ":BAR:DATA?", ":ClEar:DATA:TPYE",
                                           ":BASical:DATA?", "SIGMa:BASical:DATA?"};
    for (const char *prefix : Prefixes) {
        if (command.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

// The range 0-10, cursors at 3 and 8, unlinked, item 1 logarithmic.
void startState(Bar &bar)
{
    // The model keeps start and end at least ten orders apart and moves the other one if need be.
    // Going through 20 and 0 ends at 0-10 whichever range the last row left: after 15-25, the 20
    // takes the start to 10, then 0 and 10 are taken as they are.
    bar.setEndOrder(20);
    bar.setStartOrder(0);
    bar.setEndOrder(10);
    // Unlinked before the cursors are placed: while linked, moving one cursor moves the other by
    // the same distance.
    bar.setLinkageMode(0);
    // Placed after the range is set, because a position above the end is pulled to the end and one
    // below the start is ignored.
    bar.setMarkPlusOrder(3);
    bar.setMarkMulOrder(8);
    bar.setScaleMode(0, 0);
    // The row with a centre base on a log scale relies on this: it expects no command until the
    // item is made linear.
    bar.setVertial(0, 1);
    // The row "item 2 on element 3" sets this same channel again and still expects a command, so
    // the setter does not skip a value it already holds.
    bar.setElementNu(1, 2);
    bar.setFunction(1, Bar::FuncI);
}

} // namespace

// Lets QFETCH take the action out of the data table; the macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(BarAction)

class BarSessionTest : public QObject
{
    Q_OBJECT

private:
    // Declared before the fixture and therefore destroyed after it. It also gives the tests the
    // settings store to compare the model with.
    std::unique_ptr<TestEnvironment> m_env;
    SessionFixture m_fixture;

    // Called for its result after an action, and with the result dropped before one, so that
    // set-up commands do not count.
    QStringList barCommandsUpToMarker() { return m_fixture.commandsUpToMarker(&isBarCommand); }

    // The spy starts counting here, so earlier frames do not count. A frame already under way may
    // hold data from before the request, hence two. False means that the time ran out.
    bool waitForTwoFrames()
    {
        QSignalSpy frames(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated);
        return QTest::qWaitFor([&frames] { return frames.count() >= 2; }, SessionFixture::WaitMs);
    }

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        DeviceConnection::setStateSource([] { return true; });
        Bar *bar = Bar::instance();

        SessionSetup setup;
        setup.settingsFile = BarSettings;
        // The bar data as the builders give them (negative, NaN and the
        // ten largest among them), for comparison: the known pattern, not the bench.
        setup.bench = false;
        setup.steadyAnalyses = true;
        // The frames carry the harmonic records too, which the bar graph
        // shows for the orders outside its query.
        setup.sendEveryBlock = true;
        QVERIFY(m_fixture.start(setup));
        // Both hooks go in before connecting, so that the first frame's bar values and a reload
        // signalled meanwhile reach the model.
        m_fixture.session->setBarValueWriter(&Bar::updateBarValue);
        connect(m_fixture.session.get(), &T830Object::sigReloadConfigurationModels, bar,
                [bar] { bar->cfgDataInit(); });
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        GglobalDataTable::instance()->setShownWindows(MW_BAR);
    }

    void cleanupTestCase()
    {
        GglobalDataTable::instance()->setShownWindows(0);
        // Read while the session still runs, since the commands come through it; stop() follows.
        barCommandsUpToMarker();
        m_fixture.stop();
        DeviceConnection::setStateSource(nullptr);
    }

    void itemsShowTheBarDataTheInstrumentSends()
    {
        Bar *bar = Bar::instance();
        QCOMPARE(bar->getSplitMode(), 2);
        QCOMPARE(bar->getElementNu(1), 9);
        bar->sendDataRequest();
        // The query's second number is the end order plus one: the shown range 0-10 is asked for
        // as 0,11. The order of the commands is compared too.
        QCOMPARE(barCommandsUpToMarker(), QStringList({":ClEar:DATA:TPYE", ":BASical:DATA?", "SIGMa:BASical:DATA?",
                                                      ":BAR:DATA? 0,11"}));
        QVERIFY(waitForTwoFrames());
        // Item 1: U of element 1; item 2: I of ΣB; item 3: Φ of element 3.
        const struct
        {
            unsigned item;
            int channel;
            int function;
        } shown[] = {{0, 0, Bar::FuncU}, {1, 9, Bar::FuncI}, {2, 2, Bar::FuncPhi}};
        for (const auto &s : shown) {
            // The vector is as long as the frame's harmonic data, not just the eleven orders asked
            // for.
            QCOMPARE(bar->getBarDataCount(s.item), int(SessionInstrument::SentHarmonicOrders));
            for (int order = 0; order <= 10; ++order) {
                // Compared with exact equality, which NaN would fail, so the three pairs above
                // must be ones whose orders 0 to 10 hold numbers.
                const double expected = double(DataBuilders::knownBarValue(s.channel, s.function, order));
                QVERIFY2(bar->getBarData(s.item)->at(std::size_t(order)) == expected,
                         qPrintable(QStringLiteral("item %1 order %2").arg(s.item).arg(order)));
            }
        }
        // A literal value, so that an error shared by the builder and the expected value above
        // would still show.
        QCOMPARE(bar->getBarData(0)->at(1), 230.0);
        // Orders above the asked range keep the frame's harmonics.
        QCOMPARE(bar->getBarData(0)->at(11), double(DataBuilders::harmonicVoltageOf(0, 11)));
        // The highest values of U: the odd orders from 1.
        const Bar::Ranking &top = bar->getTop10Orders(0);
        QCOMPARE(QVector<int>(top.begin(), top.begin() + 6), QVector<int>({1, 3, 5, 7, 9, 0}));
    }

    // The state column reads start-end, then cursor one/cursor two. Each row begins at 0-10 3/8,
    // set by startState(), and lists its commands in wire order.
    void settersSendTheirCommands_data()
    {
        QTest::addColumn<BarAction>("action");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("state");
        // The request that follows a change to 5-15; the lambda is called on the spot, with 16 as
        // the end plus one.
        const QStringList dataRequest = [](int first, int end) {
            return QStringList{":ClEar:DATA:TPYE", ":BASical:DATA?", "SIGMa:BASical:DATA?",
                               QStringLiteral(":BAR:DATA? %1,%2").arg(first).arg(end)};
        }(5, 16);
        // With ten orders between the two, an end of 9 would need a start of -1, and a start of
        // 491 an end of 501. Both are refused, not clamped.
        QTest::newRow("end 9 refused") << BarAction([](Bar &b) { b.setEndOrder(9); }) << QStringList()
                                       << "0-10 3/8";
        QTest::newRow("start 491 refused") << BarAction([](Bar &b) { b.setStartOrder(491); }) << QStringList()
                                           << "0-10 3/8";
        // 5 + 10 = 15, so the end follows. Cursor one stays at 3 although the range now begins at
        // 5.
        QTest::newRow("start 5 moves the end to 15")
            << BarAction([](Bar &b) { b.setStartOrder(5); })
            << (QStringList{":DISPlay:BAR:ORDer 5,15"} + dataRequest) << "5-15 3/8";
        QTest::newRow("end 25 from 20-100 moves the start to 15")
            << BarAction([](Bar &b) {
                   // 25 - 20 is less than ten, so the start drops to 25 - 10 = 15. Each of the
                   // three steps sends its range and a new data request.
                   b.setEndOrder(100);
                   b.setStartOrder(20);
                   b.setEndOrder(25);
               })
            << QStringList{":DISPlay:BAR:ORDer 0,100", ":ClEar:DATA:TPYE", ":BASical:DATA?", "SIGMa:BASical:DATA?",
                           ":BAR:DATA? 0,101", ":DISPlay:BAR:ORDer 20,100", ":ClEar:DATA:TPYE", ":BASical:DATA?",
                           "SIGMa:BASical:DATA?", ":BAR:DATA? 20,101", ":DISPlay:BAR:ORDer 15,25",
                           ":ClEar:DATA:TPYE", ":BASical:DATA?", "SIGMa:BASical:DATA?", ":BAR:DATA? 15,26"}
            << "15-25 3/8";
        QTest::newRow("cursor above the end lands on it")
            << BarAction([](Bar &b) { b.setMarkPlusOrder(50); }) << QStringList{":CURSor:BAR:POSition1 10"}
            << "0-10 10/8";
        QTest::newRow("cursor below the start ignored")
            << BarAction([](Bar &b) {
                   b.setStartOrder(5);
                   b.setMarkMulOrder(4);
               })
            << (QStringList{":DISPlay:BAR:ORDer 5,15"} + dataRequest) << "5-15 3/8";
        // The cursors are 5 apart, and 6 + 5 = 11 lies past the end at 10. Neither moves, yet a
        // command goes out with the position still held, 3.
        QTest::newRow("linked 3 and 8: 6 would take two to 11")
            << BarAction([](Bar &b) {
                   b.setLinkageMode(1);
                   b.setMarkPlusOrder(6);
               })
            << QStringList{":CURSor:BAR:LINKage 1", ":CURSor:BAR:POSition1 3"} << "0-10 3/8";
        // Here 6 - 5 = 1 lies in the range, so both move, but the wire carries just the cursor
        // that was set.
        QTest::newRow("linked 3 and 8: two to 6 takes one to 1")
            << BarAction([](Bar &b) {
                   b.setLinkageMode(1);
                   b.setMarkMulOrder(6);
               })
            << QStringList{":CURSor:BAR:LINKage 1", ":CURSor:BAR:POSition2 6"} << "0-10 1/6";
        QTest::newRow("centre base with a log scale: nothing")
            << BarAction([](Bar &b) { b.setBasePosition(0, 0); }) << QStringList() << "0-10 3/8";
        QTest::newRow("centre base, linear")
            << BarAction([](Bar &b) {
                   b.setVertial(0, 0);
                   b.setBasePosition(0, 0);
                   b.setBasePosition(0, 1);
               })
            << QStringList{":DISPlay:BAR:ITEM1:SCALing:VERTical LINear", ":DISPlay:BAR:ITEM1:SCALing:XAXis CENTer",
                           ":DISPlay:BAR:ITEM1:SCALing:XAXis BOTTom"}
            << "0-10 3/8";
        QTest::newRow("upper scale -1, 10^13 and NaN ignored, 2500 sent")
            << BarAction([](Bar &b) {
                   b.setUpperScale(0, -1.0);
                   b.setUpperScale(0, 1e13);
                   b.setUpperScale(0, std::nan(""));
                   b.setUpperScale(0, 2500.0);
                   // The number goes out with six significant digits: 1234567 becomes 1.23457e+06.
                   b.setUpperScale(2, 1234567.0);
               })
            << QStringList{":DISPlay:BAR:ITEM1:SCALing:VALue 2500", ":DISPlay:BAR:ITEM3:SCALing:VALue 1.23457e+06"}
            << "0-10 3/8";
        QTest::newRow("item 2 on element 3")
            << BarAction([](Bar &b) { b.setElementNu(1, 2); }) << QStringList{":DISPlay:BAR:ITEM2:FUNCtion I,3"}
            << "0-10 3/8";
        QTest::newRow("λ on ΣB")
            << BarAction([](Bar &b) {
                   // The command carries function and element together, so the first one still
                   // names U. Item 1 is at U because the clean-up after each row puts it back
                   // there.
                   b.setElementNu(0, 9);
                   b.setFunction(0, Bar::FuncLambda);
               })
            << QStringList{":DISPlay:BAR:ITEM1:FUNCtion U,SIGMB", ":DISPlay:BAR:ITEM1:FUNCtion LAMBda,SIGMB"}
            << "0-10 3/8";
        QTest::newRow("channel 11, function 14, item 4: nothing")
            << BarAction([](Bar &b) {
                   b.setElementNu(0, 11);
                   b.setFunction(0, 14);
                   b.setSortFunctionOn(3, 1);
                   b.setSplitMode(3);
               })
            << QStringList() << "0-10 3/8";
        QTest::newRow("split, scale mode, vertical, sort")
            << BarAction([](Bar &b) {
                   // Ends on mode 2 again, so that the three items stay shown for what follows.
                   b.setSplitMode(1);
                   b.setScaleMode(1, 1);
                   b.setVertial(2, 0);
                   b.setSortFunctionOn(0, 1);
                   b.setSplitMode(2);
               })
            << QStringList{":DISPlay:BAR:FORMat DUAL", ":DISPlay:BAR:ITEM2:SCALing:MODE MANual",
                           ":DISPlay:BAR:ITEM3:SCALing:VERTical LINear", ":DISPlay:BAR:ITEM1:SORT 1",
                           ":DISPlay:BAR:FORMat TRIad"}
            << "0-10 3/8";
        QTest::newRow("cursor state") << BarAction([](Bar &b) { b.setMarkMode(1); })
                                      << QStringList{":CURSor:BAR:STATe 1"} << "0-10 3/8";
    }
    void settersSendTheirCommands()
    {
        QFETCH(BarAction, action);
        QFETCH(QStringList, commands);
        QFETCH(QString, state);
        Bar *bar = Bar::instance();
        startState(*bar);
        // Drops the commands of startState() and of the last row's clean-up.
        barCommandsUpToMarker();
        action(*bar);
        QCOMPARE(barCommandsUpToMarker(), commands);
        QCOMPARE(QStringLiteral("%1-%2 %3/%4")
                     .arg(bar->getStartOrder())
                     .arg(bar->getEndOrder())
                     .arg(bar->getMarkPlusOrder())
                     .arg(bar->getMarkMulOrder()),
                 state);
        // What the model holds is what the store holds.
        Settings *store = m_env->settings();
        QCOMPARE(store->value(BarKeys::StarPointsOrder).toInt(), int(bar->getStartOrder()));
        QCOMPARE(store->value(BarKeys::EndPointsOrder).toInt(), int(bar->getEndOrder()));
        QCOMPARE(store->value(BarKeys::CursorOnePosition).toInt(), int(bar->getMarkPlusOrder()));
        QCOMPARE(store->value(BarKeys::CursorTwoPosition).toInt(), int(bar->getMarkMulOrder()));
        // Puts back what rows change and startState() does not set; setting linkage off here does
        // no harm to the cursors, which startState() places anew.
        bar->setLinkageMode(0);
        bar->setMarkMode(0);
        bar->setSortFunctionOn(0, 0);
        bar->setUpperScale(0, 100.0);
        bar->setElementNu(0, 0);
        bar->setFunction(0, 0);
    }

    void combinedWindowsReplaceTheBarRequest()
    {
        barCommandsUpToMarker();
        // The numeric query goes out as well but has no bar prefix, so the list below holds just
        // the bar part. The clearing command still comes first.
        Bar::setShownWindowsQuerySource([] { return QStringLiteral(":NUMeric:DATA?\n:BAR:DATA? 0,11\n"); });
        Bar::instance()->sendDataRequest();
        // An empty text counts as no combined query: the model sends its own request, 0,11 from
        // the range 0-10 that the last setter row left.
        Bar::setShownWindowsQuerySource([] { return QString(); });
        Bar::instance()->sendDataRequest();
        Bar::setShownWindowsQuerySource(nullptr);
        QCOMPARE(barCommandsUpToMarker(), QStringList({":ClEar:DATA:TPYE", ":BAR:DATA? 0,11", ":ClEar:DATA:TPYE",
                                                      ":BASical:DATA?", "SIGMa:BASical:DATA?", ":BAR:DATA? 0,11"}));
    }
};

QTEST_MAIN(BarSessionTest)
#include "tst_barsession.moc"
