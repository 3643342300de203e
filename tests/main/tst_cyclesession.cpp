// The cycle measurement module against the simulated instrument, through a
// real session over loopback: the commands it sends, the status and count
// events and value records it takes, and the window steps it asks for.
#include "ConnectManager.h"
#include "CycleMeasure.h"
#include "CycleMeasureWidget.h"
#include "CycleRecordFixture.h"
#include "DeviceConnection.h"
#include "RecordingPaintDevice.h"
#include "SessionFixture.h"
#include "TestSupport.h"
#include "ValueFormat.h"

#include <QTableView>

#include <cstring>

namespace {

// The window's side as the module drives it: every call recorded, with what
// the module held when it asked for a table reset.
class RecordingCycleWindow : public CycleWindowHost
{
public:
    struct Jump
    {
        int row;
        QAbstractItemView::ScrollHint hint;
        bool sendPageCommand;
    };
    struct Reset
    {
        int records;
        bool speedOverRange;
    };

    RecordingCycleWindow() { setCurrent(this); }
    ~RecordingCycleWindow() override
    {
        if (current() == this)
            setCurrent(nullptr);
    }

    void setTotalCount(int count) override { totalCounts << count; }
    void goToRow(int row, QAbstractItemView::ScrollHint hint, bool send) override { jumps << Jump{row, hint, send}; }
    void resetTable() override
    {
        const CycleMeasure *module = CycleMeasure::instance();
        resets << Reset{module->dataCache().recordCount(), module->isOverRange(CycleMeasure::SpeedFlag)};
    }
    void resetView() override {}
    void updateStatusDisplay(const CycleStatusStrip &strip) override { strips << strip; }
    void requestRepaint() override { ++repaints; }
    void retranslate() override {}
    void initMenus() override {}
    void refreshMenus() override {}
    void initMenuConnections() override {}
    void onWiringChanged(int) override {}
    void refreshFromConfig() override {}
    void closeConfigPage() override {}

    QList<int> totalCounts;
    QList<Jump> jumps;
    QList<Reset> resets;
    QList<CycleStatusStrip> strips;
    int repaints = 0;
};

constexpr int MeasuredCycles = 45;

QString textOf(double value)
{
    return formatValueWithUnit(value, QString());
}

} // namespace

class CycleSessionTest : public QObject
{
    Q_OBJECT

    CycleMeasure *module() { return CycleMeasure::instance(); }
    SimulatedCycle &simulated() { return m_fixture.sessionInstrument->cycle(); }

    // What the instrument received up to a marker: bytes and commands.
    struct Received
    {
        QByteArray bytes;
        QStringList commands;
    };
    Received received()
    {
        Received sent;
        if (!m_fixture.sendMarkerAndWait())
            return sent;
        sent.bytes = m_fixture.instrument->receivedBytes();
        sent.commands = m_fixture.instrument->commands();
        m_fixture.instrument->clearLog();
        return sent;
    }

    static QStringList cycleCommands(const QStringList &commands)
    {
        QStringList cycle;
        for (const QString &command : commands) {
            if (command.startsWith(QLatin1String(":CBCycle"), Qt::CaseInsensitive))
                cycle << command;
        }
        return cycle;
    }

    // The instrument's packet, and the module has taken it.
    bool deliver(const QByteArray &packet)
    {
        QSignalSpy events(module(), &CycleMeasure::CycleMeasureEnableStatusChanged);
        m_fixture.instrument->sendPacket(packet);
        return events.wait(SessionFixture::WaitMs);
    }

    // Starts a run of MeasuredCycles and waits until the instrument reports it complete.
    bool runToCompletion()
    {
        if (module()->startCycleMeasure() != CycleMeasure::Applied)
            return false;
        return QTest::qWaitFor([this] { return module()->reportedStatus() == CycleMeasure::Completed; },
                               SessionFixture::WaitMs)
            && module()->totalCycleCount() == MeasuredCycles;
    }

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        DeviceConnection::setStateSource([] { return true; });
        QVERIFY(m_fixture.start());
        connect(m_fixture.session.get(), &T830Object::updatedCycle, module(), &CycleMeasure::onCycleUpdated,
                Qt::DirectConnection);
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        simulated().setCyclesPerFrame(16);
        // The count the form page would set: in the store, the module and the instrument.
        m_env->settings()->setValue(QString(SettingsKeys::GuiCycleCycleCount), MeasuredCycles);
        FormCycleConfigure form;
        QCOMPARE(module()->setCycleConfigs(&form), int(CycleMeasure::Applied));
        ConnectManager::instance()->sendCommand(QStringLiteral(":CBCycle:COUNt %1\n").arg(MeasuredCycles));
        // The window's first data request.
        module()->initMeasureWindow();
        QVERIFY(!received().commands.isEmpty());
    }

    void init()
    {
        if (module()->reportedStatus() != CycleMeasure::Idle) {
            module()->resetCycleMeasure();
            QTRY_COMPARE_WITH_TIMEOUT(module()->reportedStatus(), int(CycleMeasure::Idle), SessionFixture::WaitMs);
        }
        m_window.reset(new RecordingCycleWindow);
        m_fixture.instrument->clearLog();
    }

    void cleanup() { m_window.reset(); }

    void cleanupTestCase()
    {
        module()->resetOnClose();
        QVERIFY(m_fixture.sendMarkerAndWait());
        m_fixture.stop();
        DeviceConnection::setStateSource(nullptr);
    }

    void startIsRequestedAtOnceAndSentAsItStands()
    {
        QCOMPARE(module()->status(), int(CycleMeasure::Idle));
        QSignalSpy changed(module(), &CycleMeasure::CycleMeasureStatusChanged);
        QCOMPARE(module()->startCycleMeasure(), int(CycleMeasure::Applied));
        // Locked before the instrument has answered.
        QCOMPARE(module()->status(), int(CycleMeasure::Started));
        QCOMPARE(module()->reportedStatus(), int(CycleMeasure::Idle));
        QCOMPARE(changed.count(), 1);

        const Received sent = received();
        QVERIFY2(sent.bytes.contains(":CBCycle:STARt*CLS\n"), sent.bytes.constData());
        QCOMPARE(cycleCommands(sent.commands), QStringList{QStringLiteral(":CBCycle:STARt")});
        QVERIFY(sent.commands.contains(QStringLiteral("*CLS")));
        QTRY_COMPARE_WITH_TIMEOUT(module()->reportedStatus(), int(CycleMeasure::Started), SessionFixture::WaitMs);
    }

    void startWhileMeasuringIsRefusedUntilComplete()
    {
        QVERIFY(module()->startCycleMeasure() == CycleMeasure::Applied);
        QTRY_COMPARE_WITH_TIMEOUT(module()->reportedStatus(), int(CycleMeasure::Started), SessionFixture::WaitMs);
        received();
        QCOMPARE(module()->startCycleMeasure(), int(CycleMeasure::RestartRefused));
        QCOMPARE(cycleCommands(received().commands), QStringList());

        QTRY_COMPARE_WITH_TIMEOUT(module()->reportedStatus(), int(CycleMeasure::Completed), SessionFixture::WaitMs);
        received();
        QCOMPARE(module()->startCycleMeasure(), int(CycleMeasure::Applied));
        QCOMPARE(cycleCommands(received().commands), QStringList{QStringLiteral(":CBCycle:STARt")});
    }

    void resetIsSentAsItStandsAndWaitsForTheInstrument()
    {
        QVERIFY(runToCompletion());
        received();
        QCOMPARE(module()->resetCycleMeasure(), int(CycleMeasure::Applied));
        QCOMPARE(module()->reportedStatus(), int(CycleMeasure::Completed));
        const Received sent = received();
        QVERIFY2(sent.bytes.contains(":CBCycle:RESet*CLS\n"), sent.bytes.constData());
        QCOMPARE(cycleCommands(sent.commands), QStringList{QStringLiteral(":CBCycle:RESet")});
        QTRY_COMPARE_WITH_TIMEOUT(module()->status(), int(CycleMeasure::Idle), SessionFixture::WaitMs);
        QCOMPARE(module()->totalCycleCount(), 0);
        QCOMPARE(module()->dataCache().recordCount(), 0);
    }

    void runIsTrackedInStatusCountAndValues()
    {
        QVERIFY(runToCompletion());
        const int run = simulated().run();
        // The count rose frame by frame; the last report is the whole run.
        QVERIFY(m_window->totalCounts.size() >= 3);
        QCOMPARE(m_window->totalCounts.last(), MeasuredCycles);
        QCOMPARE(m_window->strips.last().status, QStringLiteral("Complete"));
        QCOMPARE(m_window->strips.last().cycleCount, QString::number(MeasuredCycles));
        // The first page of the run, as the instrument measured it.
        QTRY_VERIFY_WITH_TIMEOUT(module()->dataCache().recordCount() == 200, SessionFixture::WaitMs);
        for (int row : {0, 6, 19}) {
            for (int column : {0, 4, 9}) {
                CYCLE_CELL_DATA_TYPE cell;
                QVERIFY(module()->measureData(row, column, &cell));
                QCOMPARE(cell.text, textOf(SimulatedCycle::valueOf(run, row, column)));
                QCOMPARE(cell.rangeFlag, SimulatedCycle::rangeFlagOf(row, column));
            }
        }
        CYCLE_CELL_DATA_TYPE cell;
        QVERIFY(!module()->measureData(20, 0, &cell));
        QVERIFY(m_window->repaints > 0);
    }

    void countAfterZeroGoesToTheStoredPageOnce()
    {
        QCOMPARE(module()->totalCycleCount(), 0);
        m_env->settings()->setValue(QString(SettingsKeys::GuiCyclePageNo), 2);
        QVERIFY(deliver(SimulatedCycle::countPacket(MeasuredCycles)));
        QCOMPARE(m_window->totalCounts, QList<int>{MeasuredCycles});
        QCOMPARE(m_window->jumps.size(), 1);
        QCOMPARE(m_window->jumps.first().row, 20);
        QCOMPARE(m_window->jumps.first().hint, QAbstractItemView::PositionAtTop);
        QVERIFY(!m_window->jumps.first().sendPageCommand);
        QCOMPARE(m_window->strips.last().cycleCount, QString::number(MeasuredCycles));

        const int strips = m_window->strips.size();
        QVERIFY(deliver(SimulatedCycle::countPacket(MeasuredCycles)));
        QCOMPARE(m_window->totalCounts.size(), 1);
        QCOMPARE(m_window->jumps.size(), 1);
        QCOMPARE(m_window->strips.size(), strips);
        m_env->settings()->setValue(QString(SettingsKeys::GuiCyclePageNo), 1);
    }

    void repeatedStatusChangesNeitherDataNorDisplay()
    {
        QVERIFY(runToCompletion());
        QTRY_VERIFY_WITH_TIMEOUT(module()->dataCache().recordCount() == 200, SessionFixture::WaitMs);
        const int strips = m_window->strips.size();
        const int resets = m_window->resets.size();
        QVERIFY(deliver(SimulatedCycle::statusPacket(SimulatedCycle::Complete)));
        QCOMPARE(module()->dataCache().recordCount(), 200);
        QCOMPARE(module()->totalCycleCount(), MeasuredCycles);
        QCOMPARE(m_window->strips.size(), strips);
        QCOMPARE(m_window->resets.size(), resets);
    }

    void resetAndStartClearDataAndLamps_data()
    {
        QTest::addColumn<bool>("byStart");
        QTest::newRow("reported Reset") << false;
        QTest::newRow("reported Start") << true;
    }
    void resetAndStartClearDataAndLamps()
    {
        QFETCH(bool, byStart);
        QVERIFY(runToCompletion());
        QTRY_VERIFY_WITH_TIMEOUT(module()->dataCache().recordCount() > 0, SessionFixture::WaitMs);
        QVERIFY(deliver(SimulatedCycle::overRangePacket(SimulatedCycle::SpeedOverRangeEvent, true)));
        QVERIFY(m_window->strips.last().speedOverRange);
        m_window->resets.clear();

        if (byStart)
            module()->startCycleMeasure();
        else
            module()->resetCycleMeasure();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->resets.isEmpty(), SessionFixture::WaitMs);
        if (!byStart)
            QCOMPARE(module()->reportedStatus(), int(CycleMeasure::Idle));
        QCOMPARE(m_window->resets.first().records, 0);
        QVERIFY(!m_window->resets.first().speedOverRange);
        QVERIFY(!m_window->strips.last().speedOverRange);
    }

    void formRecordIsRefusedUnlessReset()
    {
        QVERIFY(runToCompletion());
        const CYCLE_FORM_CONFIG_TYPE before = module()->formConfig().block();
        FormCycleConfigure form;
        form.setConfig(3, 3, 1, 0, 0.5f, 0, 20, 1, 200);
        QCOMPARE(module()->setCycleConfigs(&form), int(CycleMeasure::NotReset));
        QVERIFY(std::memcmp(&module()->formConfig().block(), &before, sizeof before) == 0);
        // The form page puts the store back after a refusal.
        form.setBlock(before);
        form.writeSettings();
    }

    void moduleWithoutAWindowKeepsItsState()
    {
        m_window.reset();
        QVERIFY(!CycleWindowHost::current());
        QVERIFY(runToCompletion());
        QTRY_VERIFY_WITH_TIMEOUT(module()->dataCache().recordCount() == 200, SessionFixture::WaitMs);
        QCOMPARE(module()->status(), int(CycleMeasure::Completed));
        CYCLE_CELL_DATA_TYPE cell;
        QVERIFY(module()->measureData(3, 2, &cell));
        QCOMPARE(cell.text, textOf(SimulatedCycle::valueOf(simulated().run(), 3, 2)));
    }

    void windowShowsTheMeasuredCycles()
    {
        m_window.reset();
        std::unique_ptr<CycleMeasureWidget> window(CycleMeasureWidget::create());
        QVERIFY(window);
        QCOMPARE(CycleWindowHost::current(), static_cast<CycleWindowHost *>(window.get()));
        window->resize(1111, 700);
        window->show();
        QVERIFY(runToCompletion());
        QCOMPARE(window->validPageCount(), 3);
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("status"))->text(), QStringLiteral("Complete"));
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("cycleCountValue"))->text(), QStringLiteral("45"));
        QTRY_VERIFY_WITH_TIMEOUT(module()->dataCache().recordCount() == 200, SessionFixture::WaitMs);

        const int run = simulated().run();
        QWidget *viewport = window->tableView()->viewport();
        RecordingPaintDevice device(viewport->size());
        device.record(viewport);
        for (int row : {0, 2, 5}) {
            const RecordingPaintDevice::DrawnText *drawn = device.find(textOf(SimulatedCycle::valueOf(run, row, 1)));
            QVERIFY2(drawn, qPrintable(device.textList().join('|')));
            QCOMPARE(drawn->color, QColor(Qt::black));
        }
        // Cycle 7 (row 6) has a range mark on list item 0: its value is red.
        const RecordingPaintDevice::DrawnText *marked = device.find(textOf(SimulatedCycle::valueOf(run, 6, 0)));
        QVERIFY(marked);
        QCOMPARE(marked->color, QColor(Qt::red));
        window.reset();
        QVERIFY(!CycleWindowHost::current());
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
    SessionFixture m_fixture;
    std::unique_ptr<RecordingCycleWindow> m_window;
};

QTEST_MAIN(CycleSessionTest)
#include "tst_cyclesession.moc"
