// The trend model against the simulated instrument through a real session
// over loopback: the trend packets of its frames land in the model value for
// value, malformed ones change nothing, the automatic limits, the clear notice
// and the time per division the instrument reports.
#include "DeviceConnection.h"
#include "GcfgDataTrend.h"
#include "SessionFixture.h"
#include "SettingsKeys.h"
#include "TestSupport.h"
#include "TrendKeys.h"

#include <algorithm>

namespace {

using Trend = GcfgDataTrend;
using Sim = SimulatedTrends;

// The settings key T2 means index 2, counted from zero, whereas the instrument's commands count
// from one: the test that switches off T4 finds index 3 empty. The limits 7 and 3 are what the
// manual trend must still show after the instrument has reported its own.
const QByteArray TrendSettings = "[SYS]\nUPDATERATE=100\n[GUI]\nTrend\\T2-ScaleMode=1\nTrend\\T2-UpperScale=7\n"
                                 "Trend\\T2-DownScale=3\n";
constexpr int ManualTrend = 2;

QByteArray doubles(std::initializer_list<double> values)
{
    return Sim::doublesPayload(QVector<double>(values));
}

// Gives each trend its own value, counting up from the first: 1000.0 yields 1000.0 to 1015.0.
// Trend 0 therefore shows the starting value itself and trend 15 that value plus 15, which the
// tests use to recognise a packet.
QByteArray sixteenDoubles(double first)
{
    QByteArray bytes;
    for (int i = 0; i < Trend::TrendCount; ++i)
        bytes += doubles({first + i});
    return bytes;
}

} // namespace

// The test functions share one session and one model, so points, limits and spans left by one are
// still there for the next. Tests that compare queue contents first start or stop the trend data
// themselves instead of relying on a fresh model.
class TrendSessionTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    SessionFixture m_fixture;
    std::unique_ptr<Trend> m_trend;

    SimulatedInstrument *instrument() { return m_fixture.instrument.get(); }
    Sim &trends() { return m_fixture.sessionInstrument->trends(); }

    void send(const QString &command) { ConnectManager::instance()->sendCommand(command); }

    // Every trend queue holds what the instrument's history had at some frame.
    bool queuesHoldTheInstrumentsPoints() const
    {
        // Compares position by position from the start of each queue, so a history that has
        // meanwhile grown longer does no harm. An empty queue counts as not filled yet, which lets
        // the function serve as a condition to poll.
        for (int i = 0; i < Trend::TrendCount; ++i) {
            const QVector<double> &values = m_trend->trendValues(i);
            const QVector<quint32> &times = m_trend->trendTimes(i);
            if (values.isEmpty() || times.isEmpty())
                return false;
            for (int j = 0; j < values.size(); ++j) {
                if (values.at(j) != m_fixture.sessionInstrument->trends().valueAt(i, j))
                    return false;
            }
            for (int j = 0; j < times.size(); ++j) {
                if (times.at(j) != Sim::timeOf(j))
                    return false;
            }
        }
        return true;
    }

    // Stops the trend data and waits until a frame without them went through,
    // so that what the model holds stays as it is.
    bool stopTrendData()
    {
        // With no request pending there is nothing to stop, and the wait for further frames is
        // skipped.
        if (!trends().isRequested())
            return true;
        send(QStringLiteral(":ClEar:DATA:TPYE\n"));
        if (!QTest::qWaitFor([this] { return !trends().isRequested(); }, SessionFixture::WaitMs))
            return false;
        // The spy is created only once the instrument has dropped the request, so earlier updates
        // are not counted. Two updates are awaited because the first may belong to a frame that
        // was already under way with trend data in it.
        QSignalSpy frames(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated);
        return QTest::qWaitFor([&frames] { return frames.count() >= 2; }, SessionFixture::WaitMs);
    }

    // Sends the packets, then spans starting at `marker`: once the model shows
    // the marker, everything sent before it has been handled.
    bool deliverThenMark(const QList<QByteArray> &packets, double marker)
    {
        // The order matters: the marker must be the last packet sent, since its arrival is taken
        // as proof that the ones before it were handled.
        for (const QByteArray &packet : packets)
            instrument()->sendPacket(packet);
        // The marker overwrites the spans of all sixteen trends, so a test cannot compare spans
        // from before this call. It must also differ from the span trend 0 already shows, or the
        // wait is satisfied at once.
        instrument()->sendPacket(SimulatorPackets::dataPacket(Sim::SpansSubType, 0, sixteenDoubles(marker)));
        return QTest::qWaitFor([this, marker] { return m_trend->trendSpan(0) == marker; }, SessionFixture::WaitMs);
    }

    void startTrendData()
    {
        // Asks for the trend data and returns once all sixteen queues are filled from the
        // instrument's history. A test that then needs them unchanged calls stopTrendData() next.
        send(QStringLiteral(":TRENd:DATA?\n"));
        QTRY_VERIFY_WITH_TIMEOUT(queuesHoldTheInstrumentsPoints(), SessionFixture::WaitMs);
    }

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        // Replaces the source of the connection state with a constant true for the whole run;
        // cleanupTestCase() takes it out again with a null.
        DeviceConnection::setStateSource([] { return true; });
        m_trend.reset(new Trend);

        SessionSetup setup;
        setup.settingsFile = TrendSettings;
        QVERIFY(m_fixture.start(setup));
        T830Object *session = m_fixture.session.get();
        // Both links are made after the session has started but before it connects, so a
        // configuration reload or trend data that come with the connection already reach the
        // model.
        connect(session, &T830Object::sigReloadConfigurationModels, m_trend.get(), [this] { m_trend->cfgDataInit(); });
        // A direct connection runs the slot inside the emission, so the model has taken the data
        // before the session carries on, without waiting for an event loop.
        connect(session, &T830Object::updateTrend, m_trend.get(), &Trend::onUpdateTrend, Qt::DirectConnection);
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
    }

    void cleanupTestCase()
    {
        // The session stops before the model is destroyed, so no trend update is delivered to a
        // model that is going away.
        m_fixture.stop();
        m_trend.reset();
        DeviceConnection::setStateSource(nullptr);
    }

    // Runs after each test function and each data row. Some rows switch hold on, and with hold
    // left on the following tests would see clearing and storing suppressed.
    void cleanup() { m_env->settings()->setValue(QString(SettingsKeys::SysHoldState), false); }

    void framesCarryTheTrendPoints()
    {
        QCOMPARE(m_trend->trendScaleMode(ManualTrend), 1u);
        startTrendData();
        // One point is enough for startTrendData(), but the checks below read the time at index 1,
        // so at least two are awaited for the first and the last trend.
        QTRY_VERIFY_WITH_TIMEOUT(m_trend->trendTimes(0).size() >= 2 && m_trend->trendTimes(15).size() >= 2,
                                 SessionFixture::WaitMs);
        for (int i = 0; i < Trend::TrendCount; ++i) {
            QCOMPARE(m_trend->trendSpan(i), Sim::spanOf(i));
            QCOMPARE(m_trend->trendBaseTime(i), Sim::baseTimeOf(i));
            QCOMPARE(m_trend->trendTimeValue(i, 1), quint64(Sim::timeOf(1)));
            // An index just past the last time, and the index -1, give zero. With two times held,
            // index 2 is the first that must answer this way.
            QCOMPARE(m_trend->trendTimeValue(i, m_trend->trendTimes(i).size()), quint64(0));
            QCOMPARE(m_trend->trendTimeRatio(i, -1), 0.0);
        }
        // Automatic trends take the instrument's limits, without a command back;
        // the manual one keeps its own.
        QTRY_COMPARE_WITH_TIMEOUT(m_trend->trendScaleUpperLimit(0), trends().upperLimit(0), SessionFixture::WaitMs);
        for (int i = 0; i < Trend::TrendCount; ++i) {
            if (i == ManualTrend)
                continue;
            QCOMPARE(m_trend->trendScaleUpperLimit(i), trends().upperLimit(i));
            QCOMPARE(m_trend->trendScaleLowerLimit(i), trends().lowerLimit(i));
        }
        QCOMPARE(m_trend->trendScaleUpperLimit(ManualTrend), 7.0);
        QCOMPARE(m_trend->trendScaleLowerLimit(ManualTrend), 3.0);
        // Taking over a reported limit must not send it back as a setting. T1 is index 0 here, and
        // the limit is written with three decimals, as in 12.500.
        QVERIFY(!instrument()->commands().contains(QStringLiteral("DISPlay:TRENd:ITEM:UPPer T1,%1")
                                                       .arg(trends().upperLimit(0), 0, 'f', 3)));
    }

    void switchedOffTrendsGetNoPoints()
    {
        send(QStringLiteral("DISPlay:TRENd:ITEM:SWITch T4,0\n"));
        QVERIFY(stopTrendData());
        // Clearing works only after the data have stopped; otherwise a frame in between could put
        // points back into trend 3 from before the switch.
        m_trend->slotClearTrend();
        send(QStringLiteral(":TRENd:DATA?\n"));
        // Points in trend 0 show that data are flowing again, so an empty trend 3 means it was
        // left out and not merely that nothing has arrived yet.
        QTRY_VERIFY_WITH_TIMEOUT(!m_trend->trendValues(0).isEmpty(), SessionFixture::WaitMs);
        QVERIFY(m_trend->trendValues(3).isEmpty());
        // Switches the trends back on and waits for all queues, since the tests that follow expect
        // sixteen filled ones.
        send(QStringLiteral("DISPlay:TRENd:ITEM:SWITch ALL,1\n"));
        QTRY_VERIFY_WITH_TIMEOUT(queuesHoldTheInstrumentsPoints(), SessionFixture::WaitMs);
    }

    void malformedPacketsChangeNothing()
    {
        startTrendData();
        QVERIFY(stopTrendData());
        // One snapshot for each kind of data the packets below aim at. They hold only because the
        // trend data were stopped first; a running frame would change them too.
        const QVector<double> values = m_trend->trendValues(5);
        const qint64 baseTime = m_trend->trendBaseTime(7);
        const double upper = m_trend->trendScaleUpperLimit(1);
        const unsigned timePerDiv = m_trend->timePerDiv();

        QByteArray shortSpans = sixteenDoubles(500.0);
        shortSpans.chop(8);
        // Each packet breaks one rule: 120 or 129 bytes where sixteen doubles take 128, a trend
        // index of 16, 0xFFFFFFFF or -1, a limit of 7 bytes, and a time per division of zero or of
        // 3 bytes.
        const QList<QByteArray> malformed{
            SimulatorPackets::dataPacket(Sim::SpansSubType, 0, shortSpans),
            SimulatorPackets::dataPacket(Sim::BaseTimesSubType, 0, sixteenDoubles(1.0) + "x"),
            SimulatorPackets::dataPacket(Sim::ValuesSubType, Trend::TrendCount, doubles({1.0, 2.0})),
            SimulatorPackets::dataPacket(Sim::TimesSubType, 0xFFFFFFFFu, doubles({1.0})),
            SimulatorPackets::statusPacket(Sim::StatusSubType, doubles({99.0}).left(7), 1, Sim::UpperLimitCode),
            SimulatorPackets::statusPacket(Sim::StatusSubType, doubles({99.0}), Trend::TrendCount, Sim::UpperLimitCode),
            SimulatorPackets::statusPacket(Sim::StatusSubType, doubles({99.0}), -1, Sim::LowerLimitCode),
            Sim::timePerDivPacket(0),
            SimulatorPackets::statusPacket(Sim::StatusSubType, QByteArray(3, '\1'), 0, Sim::TimePerDivCode),
            // A type 4 packet of subtype 27 only repaints.
            PacketFormat::buildPacket(0, PacketFormat::DataPacketAlt, Sim::ValuesSubType, 5, doubles({1.0})),
        };
        QVERIFY(deliverThenMark(malformed, 1000.0));
        // The marker's own spans are the change expected here: 1000 for trend 0 and so 1015 for
        // trend 15.
        QCOMPARE(m_trend->trendSpan(15), 1015.0);
        QCOMPARE(m_trend->trendValues(5), values);
        QCOMPARE(m_trend->trendBaseTime(7), baseTime);
        QCOMPARE(m_trend->trendScaleUpperLimit(1), upper);
        QCOMPARE(m_trend->timePerDiv(), timePerDiv);
        for (int i = 0; i < Trend::TrendCount; ++i)
            QVERIFY(!m_trend->trendTimes(i).isEmpty());

        // A payload that is no whole number of values loses only its tail.
        QVERIFY(deliverThenMark({SimulatorPackets::dataPacket(Sim::ValuesSubType, 3, doubles({4.0, 5.0}) + "abcd")},
                                2000.0));
        // The payload has 20 bytes: two whole doubles, which replace the queue, and four bytes
        // left over, which are dropped.
        QCOMPARE(m_trend->trendValues(3), (QVector<double>{4.0, 5.0}));
        // An empty payload is not malformed: it replaces the times with none. The loop above made
        // sure that trend 3 had some before.
        QVERIFY(deliverThenMark({SimulatorPackets::dataPacket(Sim::TimesSubType, 3, QByteArray())}, 3000.0));
        QVERIFY(m_trend->trendTimes(3).isEmpty());
    }

    void limitsFollowOnlyAutomaticTrends_data()
    {
        QTest::addColumn<int>("trend");
        QTest::addColumn<bool>("manual");
        QTest::newRow("automatic") << 4 << false;
        QTest::newRow("manual") << ManualTrend << true;
    }

    void limitsFollowOnlyAutomaticTrends()
    {
        QFETCH(int, trend);
        QFETCH(bool, manual);
        QVERIFY(stopTrendData());
        const double upper = m_trend->trendScaleUpperLimit(trend);
        const double lower = m_trend->trendScaleLowerLimit(trend);
        // The marker includes the trend, 4004 for the automatic row and 4002 for the manual one,
        // so one row's marker cannot satisfy the other's wait.
        QVERIFY(deliverThenMark({Sim::limitPacket(Sim::UpperLimitCode, trend, 42.5),
                                 Sim::limitPacket(Sim::LowerLimitCode, trend, -42.25)},
                                4000.0 + trend));
        QCOMPARE(m_trend->trendScaleUpperLimit(trend), manual ? upper : 42.5);
        QCOMPARE(m_trend->trendScaleLowerLimit(trend), manual ? lower : -42.25);
        // A limit taken over is also stored, so the automatic trend's key now reads 42.5, while
        // the manual trend's key keeps the 7 from the settings file.
        QCOMPARE(m_env->settings()->value(TrendKeys::perTrend(TrendKeys::UpperScale, trend)).toDouble(),
                 manual ? 7.0 : 42.5);

        // The instrument repeats its limits with every frame: an unchanged one
        // writes no setting.
        const QString upperKey = TrendKeys::perTrend(TrendKeys::UpperScale, trend);
        const double marker = 1234.0;
        // Plants a value in the settings behind the model's back. Had the repeated 42.5 been
        // stored again, it would have replaced 1234; finding 1234 afterwards shows that nothing
        // was written.
        m_env->settings()->setValue(upperKey, marker);
        QVERIFY(deliverThenMark({Sim::limitPacket(Sim::UpperLimitCode, trend, 42.5)}, 4100.0 + trend));
        QCOMPARE(m_env->settings()->value(upperKey).toDouble(), marker);
        QCOMPARE(m_trend->trendScaleUpperLimit(trend), manual ? upper : 42.5);
    }

    void clearNoticeHonoursHold_data()
    {
        QTest::addColumn<bool>("hold");
        QTest::newRow("hold off") << false;
        QTest::newRow("hold on") << true;
    }

    void clearNoticeHonoursHold()
    {
        QFETCH(bool, hold);
        // The queues must be full before the clear and the data stopped after that, or the
        // emptiness checks below would prove nothing or be undone by the next frame.
        startTrendData();
        QVERIFY(stopTrendData());
        m_env->settings()->setValue(QString(SettingsKeys::SysHoldState), hold);
        QSignalSpy cleared(m_trend.get(), &Trend::sigClearTrend);
        send(QStringLiteral("DISPlay:TRENd:CLEAr\n"));
        // The notice goes out while the instrument handles the command, before the marker.
        QTRY_VERIFY_WITH_TIMEOUT(instrument()->commands().contains(QStringLiteral("DISPlay:TRENd:CLEAr")),
                                 SessionFixture::WaitMs);
        // No packets are needed, only the marker: 5000 with hold off and 5001 with hold on, since
        // a bool adds 0 or 1.
        QVERIFY(deliverThenMark({}, 5000.0 + hold));
        // With hold on the notice is ignored altogether: no signal goes out and both values and
        // times stay.
        QCOMPARE(cleared.count(), hold ? 0 : 1);
        QCOMPARE(m_trend->trendValues(0).isEmpty(), !hold);
        QCOMPARE(m_trend->trendTimes(9).isEmpty(), !hold);
    }

    void instrumentReportsTheTimePerDivision_data()
    {
        QTest::addColumn<bool>("hold");
        // One row for each entry of the model's own table, with the label as its name. Only the
        // 3600-second row runs with hold on.
        for (const Trend::TimeAxisChoice &choice : Trend::TimeAxisChoices)
            QTest::newRow(choice.label) << (choice.seconds == 3600);
    }

    void instrumentReportsTheTimePerDivision()
    {
        QFETCH(bool, hold);
        const QString label = QString::fromLatin1(QTest::currentDataTag());
        // The search cannot come up empty, because the row names were taken from the labels of
        // this same table.
        const Trend::TimeAxisChoice *choice = std::find_if(
            std::begin(Trend::TimeAxisChoices), std::end(Trend::TimeAxisChoices),
            [&label](const Trend::TimeAxisChoice &c) { return label == QLatin1String(c.label); });
        QVERIFY(stopTrendData());
        // Starts from a different time per division, 1 or, for the 1-second row, 3, so that the
        // instrument's report is a real change and the signal has a reason to go out.
        m_trend->changeTimePerDiv(choice->seconds == 1 ? 3 : 1);
        QVERIFY(deliverThenMark({SimulatorPackets::dataPacket(Sim::ValuesSubType, 0, doubles({1.0}))}, 6000.0));
        // Read before the axis is set, because with hold on the stored value must come through
        // unchanged.
        const QString storedBefore = m_env->settings()->value(QString(TrendKeys::TimePerDiv)).toString();
        m_env->settings()->setValue(QString(SettingsKeys::SysHoldState), hold);

        QSignalSpy secDiv(m_trend.get(), &Trend::sigSecDivChanged);
        m_trend->setTimeAxis(label, 0);
        // The wait counts only signals emitted after it begins, so the change must come with the
        // instrument's report and not from within setTimeAxis().
        QVERIFY(secDiv.wait(SessionFixture::WaitMs));
        QCOMPARE(secDiv.at(0).at(0).toUInt(), choice->seconds);
        QCOMPARE(m_trend->timePerDiv(), choice->seconds);
        // A new time per division empties the queues, as old points no longer fit the axis, but
        // hold keeps them and also keeps the setting from being written.
        QCOMPARE(m_trend->trendValues(0).isEmpty(), !hold);
        QCOMPARE(m_env->settings()->value(QString(TrendKeys::TimePerDiv)).toString(),
                 hold ? storedBefore : QString::number(choice->seconds));
        QVERIFY(instrument()->commands().contains(
            QStringLiteral(":DISPlay:TRENd:TDIV %1").arg(QLatin1String(choice->commandValue))));
        instrument()->clearLog();
    }

    void cursorTimeFollowsTheReportedTimePerDivision()
    {
        m_trend->changeCursorOnePosition(546);
        m_trend->setTimeAxis(QStringLiteral("3s"), 0);
        // The axis changes only when the instrument has reported it, so the cursor time is read
        // after that. At 3 seconds per division, 15 seconds puts the cursor five divisions along.
        QTRY_COMPARE_WITH_TIMEOUT(m_trend->timePerDiv(), 3u, SessionFixture::WaitMs);
        QCOMPARE(m_trend->cursorOneTime(), 15.0);
    }
};

QTEST_MAIN(TrendSessionTest)
#include "tst_trendsession.moc"
