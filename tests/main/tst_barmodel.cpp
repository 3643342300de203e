// The bar-graph model fed through the data hub as the session feeds it: the
// per-frame copy of each item's harmonics by record count, channel and
// function, the top-ten ranking, the state pushed to the views, linked cursors,
// and settings files holding values out of range.
#include "GcfgDataBar.h"
#include "GglobalDataTable.h"
#include "HubFixture.h"
#include "MeasureWindow.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using namespace DataBuilders;
using Bar = GcfgDataBar;

constexpr int MotorSlot = GlobalData::MotorSlotIndex;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Records the signals an object emits, with their arguments, in order.
class SignalRecorder : public QObject
{
    Q_OBJECT

public:
    // The loop starts at methodOffset(), so it covers the signals declared by the source's own
    // class and leaves out inherited ones such as destroyed(). Each signal gets a spy that keeps
    // the arguments and a connection to record() that keeps the order across signals.
    explicit SignalRecorder(QObject *source)
    {
        const QMetaObject *meta = source->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod signal = meta->method(i);
            if (signal.methodType() != QMetaMethod::Signal)
                continue;
            // The leading "2" is the code the SIGNAL() macro puts before a signature, and
            // QSignalSpy expects it. The spy has to be built before the connection to record():
            // direct connections run in the order they were made, so the arguments are already
            // stored when record() looks for them.
            auto *spy = new QSignalSpy(source, QByteArray("2") + signal.methodSignature());
            m_spies << std::make_pair(QString::fromLatin1(signal.name()), spy);
            connect(source, signal, this, staticMetaObject.method(staticMetaObject.indexOfSlot("record()")));
        }
    }
    // The spies have no parent object, so they are deleted here. The connections to record() end
    // with the QObject base.
    ~SignalRecorder() override
    {
        for (auto &entry : m_spies)
            delete entry.second;
    }

    // "name(arg, arg)" per emission.
    QStringList calls;

public slots:
    // Works only when called through a signal, because sender() and senderSignalIndex() are what
    // identify the emission. The index gives the signature, the signature finds the spy, and the
    // spy supplies the arguments for one entry in calls.
    void record()
    {
        const int index = senderSignalIndex();
        const QMetaMethod signal = sender()->metaObject()->method(index);
        for (auto &entry : m_spies) {
            // Comparing the full signature rather than the name keeps overloads apart.
            if (entry.second->signal() == QByteArray(signal.methodSignature()) && !entry.second->isEmpty()) {
                QStringList args;
                // takeFirst() removes the emission it reads, so the spy is empty again afterwards
                // and the next call can't pick up old arguments. Arguments are compared as text
                // later, so a double of 100 appears as "100".
                for (const QVariant &arg : entry.second->takeFirst())
                    args << arg.toString();
                calls << QStringLiteral("%1(%2)").arg(entry.first, args.join(QStringLiteral(", ")));
                return;
            }
        }
    }

private:
    QList<std::pair<QString, QSignalSpy *>> m_spies;
};

} // namespace

// Tests of the single bar model, which stays alive from test to test. The usual path is: write a
// settings file, reload it with cfgDataInit(), choose channel and function for an item, fill
// m_frame, send it through HubFixture, then read the item's vector, count or ranking back. init()
// puts settings, frame and configuration back to a known state before each data row.
class BarModelTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MeasurementBlockBuilder> m_frame;
    // Set from Bar::instance() in initTestCase() and not deleted here.
    Bar *m_bar = nullptr;

    // QVERIFY returns from the function it stands in, so on a failed write the test is marked as
    // failed but the calling test still runs on.
    void writeSettingsFile(const QByteArray &text) { QVERIFY(m_env->writeSettingsFile(text)); }

    // Group A is always elements 0 to 2. Group B, elements 3 to 5, can be left out so that channel
    // 9 has no data, and the motor card can take slot 8 so that channel 7 has none.
    void sendConfiguration(bool motorInSlot8, bool groupB = true)
    {
        ConfigTableBuilder config;
        for (int e = 0; e < GlobalData::ElementCount; ++e)
            config.element(e);
        config.wiringGroup(0, Wiring3P4W, {0, 1, 2}, Delta3P4W);
        if (groupB)
            config.wiringGroup(1, Wiring3P3W3V3A, {3, 4, 5}, Delta3P3W3V3A);
        if (motorInSlot8)
            config.motorInSlot8();
        HubFixture::sendConfig(config);
    }

    // A frame with 51 harmonic records in every element and group.
    void sendFrame()
    {
        // Calls harmonics() for every element again, so a test that needs its own values writes
        // them into the records afterwards and sends the block with HubFixture::sendFrame()
        // directly.
        for (int e = 0; e < GlobalData::ElementCount; ++e)
            m_frame->harmonics(e, 51);
        for (int g = 0; g < GlobalData::WiringGroupCount; ++g)
            m_frame->groupHarmonics(g, 51);
        HubFixture::sendFrame(*m_frame);
    }

    // Items are 0 to 2. Channels 0 to 7 are the elements, and from Bar::FirstGroupChannel on the
    // wiring groups: 8 is ΣA, 9 is ΣB. The item's vector is filled by the next frame sent.
    void showItem(unsigned item, int channel, int function)
    {
        m_bar->setElementNu(item, channel);
        m_bar->setFunction(item, function);
    }

    // Values of the item's orders first..last.
    QVector<double> values(unsigned item, int first, int last)
    {
        QVector<double> out;
        for (int order = first; order <= last; ++order)
            out << m_bar->getBarData(item)->at(std::size_t(order));
        return out;
    }

    // Writes the item's vector through the bar-data path, order by order.
    void setValues(int element, const QVector<double> &orderValues)
    {
        // Only U is written, and only for the orders given; later orders keep what the record
        // held. A test that wants them at zero has to clear u first.
        for (int order = 0; order < orderValues.size(); ++order)
            Bar::updateBarValue(m_frame->element(element).harmonics.records[order], Bar::FuncU,
                                float(orderValues.at(order)));
    }

private slots:
    // Runs once, before the first init(), which already uses all three members.
    void initTestCase()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_frame.reset(new MeasurementBlockBuilder);
        m_bar = Bar::instance();
    }

    void init()
    {
        // The file must be written before cfgDataInit() reads it. ScreenNums=2 shows all three
        // items; with fewer shown, frames would not refresh items 1 and 2.
        writeSettingsFile("[GUI]\nBar\\ScreenNums=2\n");
        m_bar->cfgDataInit();
        // Wipes whatever the previous row wrote into the records or record counts before
        // fillFrame() sets the block up again.
        std::memset(&m_frame->block(), 0, sizeof(G_GLOBAL_DATA_TABLE_TYPE));
        m_frame->fillFrame();
        sendConfiguration(false);
        // The model takes over frames only while the bar window is among the shown ones, so
        // without this line each frame sent by a test would be ignored.
        GglobalDataTable::instance()->setShownWindows(MW_BAR);
    }

    // Leaves no window shown between tests, which is why init() sets the bar window each time.
    void cleanup() { GglobalDataTable::instance()->setShownWindows(0); }

    // --- Per-frame copy -----------------------------------------------------

    void framesFillTheShownItemsByRecordCount_data()
    {
        // A record count of n fills orders 0 to n - 2, so 10 gives nine orders and 502 gives 501.
        // 503 is over the limit and is treated like 0. With 1 there is no order to copy: the
        // reported count becomes 1 but the vector is left alone.
        QTest::addColumn<quint32>("recordCount");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("keepsPrevious");
        QTest::addColumn<int>("filledOrders");
        QTest::newRow("0: cleared") << 0u << 0 << false << 0;
        QTest::newRow("503: cleared") << 503u << 0 << false << 0;
        QTest::newRow("1: kept as it was") << 1u << 1 << true << 0;
        QTest::newRow("10: orders 0-8") << 10u << 10 << false << 9;
        QTest::newRow("502: orders 0-500") << 502u << 502 << false << 501;
    }
    void framesFillTheShownItemsByRecordCount()
    {
        QFETCH(quint32, recordCount);
        QFETCH(int, count);
        QFETCH(bool, keepsPrevious);
        QFETCH(int, filledOrders);
        showItem(0, 2, Bar::FuncU);
        // A first frame gives the vector known values. The second frame carries the same values
        // plus 1000, so kept, refreshed and cleared orders can be told apart.
        sendFrame();
        QCOMPARE(m_bar->getBarDataCount(0), 51);
        const Bar::BarVector previous = *m_bar->getBarData(0);
        QCOMPARE(previous[1], double(harmonicVoltageOf(2, 1)));

        m_frame->harmonics(2, 51);
        for (auto &record : m_frame->element(2).harmonics.records)
            record.u += 1000.0f;
        // Only the count changes; the records behind it still hold values. With a count of 10,
        // order 9 has data in the frame and must nevertheless read 0.
        m_frame->element(2).harmonicSummary.recordCount = recordCount;
        HubFixture::sendFrame(*m_frame);

        QCOMPARE(m_bar->getBarDataCount(0), count);
        const Bar::BarVector &now = *m_bar->getBarData(0);
        QCOMPARE(int(now.size()), Bar::OrderCount);
        for (int order = 0; order < Bar::OrderCount; ++order) {
            double expected = 0.0;
            if (keepsPrevious)
                expected = previous[std::size_t(order)];
            else if (order < filledOrders)
                expected = double(harmonicVoltageOf(2, order) + 1000.0f);
            // Compares exactly, where QCOMPARE would accept a small difference between doubles,
            // and names the failing order in the message.
            QVERIFY2(now[std::size_t(order)] == expected, qPrintable(QString::number(order)));
        }
    }

    void onlyShownItemsAndShownWindowsRefresh()
    {
        showItem(0, 0, Bar::FuncU);
        showItem(1, 1, Bar::FuncU);
        sendFrame();
        QCOMPARE(m_bar->getBarData(1)->at(2), double(harmonicVoltageOf(1, 2)));

        // One item shown: the second keeps its values.
        m_bar->setSplitMode(0);
        // Both elements get the same new value, so the only reason for item 1 to keep its old one
        // is that it isn't shown.
        m_frame->element(0).harmonics.records[2].u = 7.0f;
        m_frame->element(1).harmonics.records[2].u = 7.0f;
        HubFixture::sendFrame(*m_frame);
        QCOMPARE(m_bar->getBarData(0)->at(2), 7.0);
        QCOMPARE(m_bar->getBarData(1)->at(2), double(harmonicVoltageOf(1, 2)));

        // The bar window hidden: nothing changes.
        GglobalDataTable::instance()->setShownWindows(MW_NUMERIC);
        // A count of 0 would clear the item if the frame were processed. The count staying at 51
        // shows that it was not.
        m_frame->element(0).harmonicSummary.recordCount = 0;
        HubFixture::sendFrame(*m_frame);
        QCOMPARE(m_bar->getBarDataCount(0), 51);
    }

    // The rows pair element and group channels with different functions, so a wrong channel offset
    // or a wrong record field shows up as a wrong value. For the wrapped phases, 200 - 360 = -160
    // and -190 + 360 = 170.
    void functionsReadTheirFieldOfEveryChannel_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("function");
        QTest::addColumn<float>("stored");
        QTest::addColumn<double>("shown");
        QTest::newRow("U of element 1") << 0 << int(Bar::FuncU) << 230.0f << 230.0;
        QTest::newRow("Q of element 4") << 3 << int(Bar::FuncQ) << -12.5f << -12.5;
        QTest::newRow("Xp of element 8") << 7 << int(Bar::FuncXp) << 3.0f << 3.0;
        QTest::newRow("λ of ΣA") << 8 << int(Bar::FuncLambda) << 0.5f << 0.5;
        QTest::newRow("S of ΣB") << 9 << int(Bar::FuncS) << 7.0f << 7.0;
        // Element phases are wrapped into ±180°.
        QTest::newRow("Φ 200° of element 2") << 1 << int(Bar::FuncPhi) << 200.0f << -160.0;
        QTest::newRow("ΦI -190° of element 3") << 2 << int(Bar::FuncPhiI) << -190.0f << 170.0;
        QTest::newRow("ΦU 90° of element 5") << 4 << int(Bar::FuncPhiU) << 90.0f << 90.0;
    }
    void functionsReadTheirFieldOfEveryChannel()
    {
        QFETCH(int, channel);
        QFETCH(int, function);
        QFETCH(float, stored);
        QFETCH(double, shown);
        showItem(1, channel, function);
        constexpr int Order = 3;
        // Group channels are counted from FirstGroupChannel, so channel 9 reads group 1.
        HARMONIC_RECORD_TYPE &record = channel < Bar::FirstGroupChannel
            ? m_frame->element(channel).harmonics.records[Order]
            : m_frame->group(channel - Bar::FirstGroupChannel).harmonics.records[Order];
        for (int e = 0; e < GlobalData::ElementCount; ++e)
            m_frame->harmonics(e, 51);
        for (int g = 0; g < GlobalData::WiringGroupCount; ++g)
            m_frame->groupHarmonics(g, 51);
        // Must follow the harmonics() calls above, which would otherwise put their own values over
        // the one under test.
        Bar::updateBarValue(record, quint32(function), stored);
        HubFixture::sendFrame(*m_frame);
        QCOMPARE(m_bar->getBarDataCount(1), 51);
        QCOMPARE(m_bar->getBarData(1)->at(Order), shown);
    }

    void channelsWithoutDataShowNothing_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("function");
        QTest::addColumn<bool>("motorInSlot8");
        QTest::addColumn<bool>("keepsPrevious");
        // A group has no ΦU to copy, and that case leaves the vector and its count as they were. A
        // channel that is missing from the configuration is cleared to zeros with count 0 instead.
        QTest::newRow("ΣA with ΦU keeps its vector") << 8 << int(Bar::FuncPhiU) << false << true;
        QTest::newRow("ΣB absent: zeros") << 9 << int(Bar::FuncU) << false << false;
        QTest::newRow("element 8 with the motor card: zeros") << 7 << int(Bar::FuncU) << true << false;
    }
    void channelsWithoutDataShowNothing()
    {
        QFETCH(int, channel);
        QFETCH(int, function);
        QFETCH(bool, motorInSlot8);
        QFETCH(bool, keepsPrevious);
        // Starts with U and both groups configured so that every row first has real data to keep
        // or to lose.
        showItem(2, channel, Bar::FuncU);
        sendFrame();
        QCOMPARE(m_bar->getBarDataCount(2), 51);
        const Bar::BarVector previous = *m_bar->getBarData(2);
        // Without a non-zero value here, a kept vector and a cleared one could look the same.
        QVERIFY(previous[5] != 0.0);

        // The new configuration goes out before the next frame, so that frame is handled with the
        // channel already absent.
        sendConfiguration(motorInSlot8, false);
        m_bar->setFunction(2, function);
        sendFrame();
        if (keepsPrevious) {
            QCOMPARE(m_bar->getBarDataCount(2), 51);
            QCOMPARE(*m_bar->getBarData(2), previous);
        } else {
            QCOMPARE(m_bar->getBarDataCount(2), 0);
            QCOMPARE(*m_bar->getBarData(2), Bar::BarVector(Bar::OrderCount, 0.0));
        }
    }

    void barDataEntriesLandInTheirField_data()
    {
        // The offset is the byte position of the field in the record. Value types don't follow the
        // field order: 8 lands at 96 but 9 at 92. An offset of -1 matches no position, so every
        // field has to stay 0.
        QTest::addColumn<quint32>("valueType");
        QTest::addColumn<int>("offset");
        QTest::newRow("U") << 0u << 8;
        QTest::newRow("Q") << 4u << 60;
        QTest::newRow("Xp") << 8u << 96;
        QTest::newRow("Rp") << 9u << 92;
        QTest::newRow("ΦI") << 13u << 36;
        QTest::newRow("14: ignored") << 14u << -1;
    }
    void barDataEntriesLandInTheirField()
    {
        QFETCH(quint32, valueType);
        QFETCH(int, offset);
        HARMONIC_RECORD_TYPE record = {};
        Bar::updateBarValue(record, valueType, 42.5f);
        const char *bytes = reinterpret_cast<const char *>(&record);
        // Walks the whole record float by float, so a value written to a second field fails as
        // well as one written to the wrong field.
        for (int at = 0; at < int(sizeof record); at += int(sizeof(float))) {
            float value;
            std::memcpy(&value, bytes + at, sizeof value);
            QCOMPARE(value, at == offset ? 42.5f : 0.0f);
        }
    }

    // --- Top ten ------------------------------------------------------------

    void topTenRanksDifferentOrdersOfTheRange_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QVector<double>>("orderValues");
        QTest::addColumn<quint32>("recordCount");
        QTest::addColumn<QVector<int>>("ranked");
        // Orders 0 to 10 are eleven candidates for ten places, so in the rows without further
        // limits the lowest ranked order drops out.
        const QByteArray range = "[GUI]\nBar\\StarPointsOrder=0\nBar\\EndPointsOrder=10\n";
        // Each value equals its order, so the ranking is simply the allowed orders counted
        // downwards.
        const QVector<double> rising{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        QTest::newRow("MAXORDER 5: six orders")
            << range + "PLL\\MAXORDER=5\n" << rising << 51u << QVector<int>{5, 4, 3, 2, 1, 0};
        // Orders 2 and 3 share the value 10 and order 1 has 5. The rest are zero and follow in
        // ascending order: 0, then 4 to 9, with order 10 left out.
        QTest::newRow("ties: the lower order first")
            << range << QVector<double>{0, 5, 10, 10} << 51u << QVector<int>{2, 3, 1, 0, 4, 5, 6, 7, 8, 9};
        QTest::newRow("three non-zero values, then the zero orders once each")
            << range << QVector<double>{0, 0, 7, 0, 9, 0, 0, 0, 0, 8} << 51u
            << QVector<int>{4, 9, 2, 0, 1, 3, 5, 6, 7, 8};
        // Order 3 leads with 2, the eight zero orders follow, and order 0 with -1 takes the tenth
        // place. Order 2 with -3 is left out.
        QTest::newRow("negative values after the zeros")
            << range << QVector<double>{-1, 0, -3, 2} << 51u << QVector<int>{3, 1, 4, 5, 6, 7, 8, 9, 10, 0};
        // The eight finite values come first, from 9 at order 6 down to 1 at order 0. Orders 1, 3
        // and 5 are not finite, and only the first two still find a place.
        QTest::newRow("NaN and infinite orders after the finite ones, ascending")
            << range << QVector<double>{1, NaN, 3, Inf, 2, -Inf, 9, 8, 7, 6, 5} << 51u
            << QVector<int>{6, 7, 8, 9, 10, 2, 4, 0, 1, 3};
        QTest::newRow("every value NaN")
            << range + "PLL\\MAXORDER=3\n" << QVector<double>(11, NaN) << 51u << QVector<int>{0, 1, 2, 3};
        // Eight records end at order 6, below the end of the range, so orders 2 to 6 remain and
        // five are ranked.
        QTest::newRow("MINORDER 2 with the data ending at order 6")
            << range + "PLL\\MINORDER=2\n" << rising << 8u << QVector<int>{6, 5, 4, 3, 2};
        // With 51 records the last order is 49. A range that starts above it is pulled back to
        // that one order.
        QTest::newRow("range 100-110 beyond the data: the last order alone")
            << QByteArray("[GUI]\nBar\\StarPointsOrder=100\nBar\\EndPointsOrder=110\n") << rising << 51u
            << QVector<int>{49};
    }
    void topTenRanksDifferentOrdersOfTheRange()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QVector<double>, orderValues);
        QFETCH(quint32, recordCount);
        QFETCH(QVector<int>, ranked);
        writeSettingsFile(settings);
        m_bar->cfgDataInit();
        showItem(0, 0, Bar::FuncU);
        m_frame->harmonics(0, recordCount);
        // Clears U for all orders, so those that the row doesn't list count as zero. It has to
        // come before setValues().
        for (auto &record : m_frame->element(0).harmonics.records)
            record.u = 0.0f;
        setValues(0, orderValues);
        HubFixture::sendFrame(*m_frame);

        const Bar::Ranking &top = m_bar->getTop10Orders(0);
        QCOMPARE(int(top.size()), Bar::RankingSize);
        // The entry at index RankedOrders holds how many orders were ranked. Entries between that
        // number and the tenth are not compared, since the model gives no new order there.
        QCOMPARE(top[Bar::RankedOrders], ranked.size());
        QCOMPARE(QVector<int>(top.begin(), top.begin() + ranked.size()), ranked);
    }

    void topTenWithoutOrdersToRank_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<quint32>("recordCount");
        QTest::addColumn<int>("entryTen");
        // With no order to rank, only the number at index 10 changes and the ten order entries
        // keep the earlier ranking. For the negative case, 10 - 20 + 1 = -9.
        QTest::newRow("count 1: only entry 10, 0") << QByteArray() << 1u << 0;
        QTest::newRow("count 0") << QByteArray() << 0u << 0;
        // The range 0-10 from MINORDER 20 on leaves no order: n is negative.
        QTest::newRow("MINORDER above the range") << QByteArray("[GUI]\nPLL\\MINORDER=20\n") << 51u << -9;
    }
    void topTenWithoutOrdersToRank()
    {
        QFETCH(QByteArray, settings);
        QFETCH(quint32, recordCount);
        QFETCH(int, entryTen);
        showItem(0, 0, Bar::FuncU);
        sendFrame();
        // Copies the ten entries out, so that the later comparison is against the earlier ranking
        // and not against one the next frame has updated.
        const QVector<int> before = [this] {
            const Bar::Ranking &first = m_bar->getTop10Orders(0);
            return QVector<int>(first.begin(), first.begin() + Bar::RankedOrders);
        }();
        writeSettingsFile("[GUI]\nBar\\ScreenNums=2\n" + settings);
        m_bar->cfgDataInit();
        m_frame->harmonics(0, recordCount);
        HubFixture::sendFrame(*m_frame);
        const Bar::Ranking &top = m_bar->getTop10Orders(0);
        QCOMPARE(top[Bar::RankedOrders], entryTen);
        QCOMPARE(QVector<int>(top.begin(), top.begin() + Bar::RankedOrders), before);
    }

    // The item index is unsigned, so -1 arrives as the largest value and is out of range like 3.
    // Getters answer null, 0 or an empty ranking, and setters return without a signal.
    void itemsOutsideTheThreeAnswerEmpty()
    {
        QVERIFY(!m_bar->getBarData(3));
        QCOMPARE(m_bar->getBarDataCount(3), 0);
        QVERIFY(m_bar->getTop10Orders(3).empty());
        QVERIFY(m_bar->getTop10Orders(unsigned(-1)).empty());
        SignalRecorder recorder(m_bar);
        m_bar->setFunction(3, 1);
        m_bar->setElementNu(unsigned(-1), 1);
        m_bar->setUpperScale(5, 10.0);
        QCOMPARE(recorder.calls, QStringList());
    }

    // --- State pushed to the views ------------------------------------------

    void guiInitPushesTheWholeStateInOrder()
    {
        writeSettingsFile("[GUI]\nBar\\B1-ObjectIndex=10\nBar\\B1-ChannelIndex=9\nBar\\B2-IsTop10On=1\n"
                          "Bar\\B2-UpperScale=2500\nBar\\B0-ScaleMode=1\nBar\\B0-ShowMode=0\n");
        // Loads the settings before the recorder exists, so only what guiInit() emits is recorded.
        m_bar->loadSettings();
        SignalRecorder recorder(m_bar);
        m_bar->guiInit();
        // The state shared by all items comes first: order range, cursors, linkage and split mode.
        // Then each item sends the same five signals in turn. Keys missing from the file show
        // their defaults, such as an upper scale of 100 and, for item 2, the function P.
        const QStringList expected{
            "sigUpdateOrder(0, 0)", "sigUpdateOrder(1, 10)", "sigOrderChanged(0--10)", "sigUpdateMark(0)",
            "sigUpdateMarkOrder(0, 0)", "sigUpdateMarkOrder(1, 0)", "sigUpdateLinkage(0)", "sigSplisChanged(0)",
            "sigUpdateSort(0, 0)", "sigElementNuChanged(0, 0)", "sigFunctionChanged(0, U)",
            "sigUpdateVertial(0, 0)", "sigUpdateUpperScale(0, 100)",
            "sigUpdateSort(1, 0)", "sigElementNuChanged(1, 9)", "sigFunctionChanged(1, λ)",
            "sigUpdateVertial(1, 1)", "sigUpdateUpperScale(1, 100)",
            "sigUpdateSort(2, 1)", "sigElementNuChanged(2, 0)", "sigFunctionChanged(2, P)",
            "sigUpdateVertial(2, 1)", "sigUpdateUpperScale(2, 2500)"};
        QCOMPARE(recorder.calls, expected);
        QCOMPARE(m_bar->getColor(2), QStringLiteral("#00BFFF"));
    }

    void linkedCursorsReportTheFollowerFirst_data()
    {
        // Cursors at 3 and 8 keep their distance of 5 inside the range 0 to 10. Moving one to 5
        // takes two to 10; moving two to 6 takes one to 1. A target of 12 for cursor two is first
        // limited to 10, which puts cursor one at 5.
        QTest::addColumn<bool>("moveOne");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("one");
        QTest::addColumn<int>("two");
        QTest::newRow("cursor one 3 → 5") << true << 5
            << QStringList{"sigMarkMulOrderChanged(10)", "sigMarkPlusOrderChanged(5)", "sigUpdate(4)"} << 5 << 10;
        QTest::newRow("cursor two 8 → 6") << false << 6
            << QStringList{"sigMarkPlusOrderChanged(1)", "sigMarkMulOrderChanged(6)", "sigUpdate(4)"} << 1 << 6;
        // Cursor two would go to 11: nothing moves, nothing is stored.
        QTest::newRow("cursor one 3 → 6") << true << 6 << QStringList() << 3 << 8;
        QTest::newRow("cursor two past the end lands on it") << false << 12
            << QStringList{"sigMarkPlusOrderChanged(5)", "sigMarkMulOrderChanged(10)", "sigUpdate(4)"} << 5 << 10;
    }
    void linkedCursorsReportTheFollowerFirst()
    {
        QFETCH(bool, moveOne);
        QFETCH(int, to);
        QFETCH(QStringList, calls);
        QFETCH(int, one);
        QFETCH(int, two);
        writeSettingsFile("[GUI]\nBar\\StarPointsOrder=3\nBar\\EndPointsOrder=13\nBar\\CursorOnePosition=3\n"
                          "Bar\\CursorTwoPosition=8\nBar\\IsCursorConnected=1\n");
        m_bar->cfgDataInit();
        // Pulls the stored range 3 to 13 down to 0 to 10 while the cursors stay at 3 and 8. Done
        // before the recorder is created, so its signals don't count.
        m_bar->setEndOrder(10);
        QCOMPARE(int(m_bar->getStartOrder()), 0);
        SignalRecorder recorder(m_bar);
        if (moveOne)
            m_bar->setMarkPlusOrder(quint16(to));
        else
            m_bar->setMarkMulOrder(quint16(to));
        QCOMPARE(recorder.calls, calls);
        QCOMPARE(int(m_bar->getMarkPlusOrder()), one);
        QCOMPARE(int(m_bar->getMarkMulOrder()), two);
        // The backslashes in the file's keys are read by QSettings as group separators, hence the
        // slashes here. When a move is refused, the file must still hold 3 and 8.
        QCOMPARE(m_env->settings()->value("GUI/Bar/CursorOnePosition").toInt(), one);
        QCOMPARE(m_env->settings()->value("GUI/Bar/CursorTwoPosition").toInt(), two);
    }

    // --- Settings out of range ----------------------------------------------

    void outOfRangeSettingsLoadAsDefaults()
    {
        // A real file as the instrument could hand it over: each value would
        // index a table or bound a copy.
        writeSettingsFile("[GUI]\nBar\\ScreenNums=7\nBar\\StarPointsOrder=9000\nBar\\EndPointsOrder=-4\n"
                          "Bar\\CursorOnePosition=70000\nBar\\CursorTwoPosition=-1\nBar\\IsCursorON=5\n"
                          "Bar\\B0-ObjectIndex=14\nBar\\B0-ChannelIndex=11\nBar\\B1-ObjectIndex=-1\n"
                          "Bar\\B1-ChannelIndex=-200\nBar\\B2-ObjectIndex=999999\nBar\\B2-ChannelIndex=x\n"
                          "Bar\\B0-UpperScale=-5\nBar\\B1-UpperScale=1e300\nBar\\B2-UpperScale=nan\n"
                          "Bar\\B0-ScaleMode=3\nBar\\B0-ShowMode_Auto=9\nBar\\B0-BasePosition_Auto=-2\n"
                          "PLL\\MINORDER=65535\nPLL\\MAXORDER=4000000000\n");
        m_bar->cfgDataInit();
        // ScreenNums=7 falls back to 0, which shows item 0 alone. The test therefore has to raise
        // the split mode before it can expect data in item 2.
        QCOMPARE(m_bar->getSplitMode(), 0);
        QCOMPARE(int(m_bar->getStartOrder()), 0);
        QCOMPARE(int(m_bar->getEndOrder()), 10);
        QCOMPARE(int(m_bar->getMarkPlusOrder()), 0);
        QCOMPARE(int(m_bar->getMarkMulOrder()), 0);
        QCOMPARE(m_bar->getMarkMode(), 0);
        for (unsigned item = 0; item < 3; ++item) {
            // The default function differs by item: item 0 gets function 0, item 1 gets 1 and item
            // 2 gets 2.
            QCOMPARE(m_bar->getFunction(item), int(item));
            QCOMPARE(m_bar->getElementNu(item), 0);
            QCOMPARE(m_bar->getUpperScale(item), 100.0);
        }
        QCOMPARE(m_bar->getScaleMode(0), 0);
        QCOMPARE(m_bar->getVertial(0), 1);
        QCOMPARE(m_bar->getBasePosition(0), 1);

        // Frames and rankings then read inside the tables.
        m_bar->setSplitMode(2);
        sendFrame();
        QCOMPARE(m_bar->getBarDataCount(2), 51);
        // The lowest order lies above the data: the last order alone is ranked.
        const Bar::Ranking &top = m_bar->getTop10Orders(0);
        // A lowest order beyond the data gives one ranked order, 49. That differs from MINORDER 20
        // with the range 0 to 10, where the limit lies within the data and the number turns
        // negative.
        QCOMPARE(top[Bar::RankedOrders], 1);
        QCOMPARE(top[0], 49);
    }

    void storedRangeKeepsTenOrders_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("nothing stored") << QByteArray() << 0 << 10;
        QTest::newRow("3 to 41") << QByteArray("StarPointsOrder=3\nEndPointsOrder=41\n") << 3 << 41;
        QTest::newRow("490 to 500") << QByteArray("StarPointsOrder=490\nEndPointsOrder=500\n") << 490 << 500;
        // The end is moved to ten above the start: 200 + 10 = 210.
        QTest::newRow("end before start") << QByteArray("StarPointsOrder=200\nEndPointsOrder=20\n") << 200 << 210;
        // 491 + 10 would pass 500, the highest order, so the start falls back to 0 while the
        // stored end of 500 is kept. 490 is the highest start that is accepted.
        QTest::newRow("start 491") << QByteArray("StarPointsOrder=491\nEndPointsOrder=500\n") << 0 << 500;
    }
    void storedRangeKeepsTenOrders()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, start);
        QFETCH(int, end);
        // The rows leave out the "Bar\" prefix to stay short, and it is added to both keys here.
        writeSettingsFile("[GUI]\n" + settings.replace("Star", "Bar\\Star").replace("End", "Bar\\End"));
        m_bar->cfgDataInit();
        QCOMPARE(int(m_bar->getStartOrder()), start);
        QCOMPARE(int(m_bar->getEndOrder()), end);
    }
};

// Supplies main() with an application object and runs the private slots as tests. The .moc file is
// included after it because classes with Q_OBJECT declared in a .cpp file need their generated
// code in the same file.
QTEST_MAIN(BarModelTest)
#include "tst_barmodel.moc"
