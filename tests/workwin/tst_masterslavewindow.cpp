// The master/slave window over real shared memory in a private temporary
// folder: this copy publishes its page from the live analyzer on every data
// update; other copies are a separate publishing process (crashed, restarted,
// disconnected) or further windows in this process; malformed segments of
// another program never show as a device.
#include "Buttons.h"
#include "Com_TabBar.h"
#include "GlobalMasterSlaveModel.h"
#include "LineEdits.h"
#include "MarkingTranslator.h"
#include "MasterSlave.h"
#include "MasterSlaveCalcWin.h"
#include "MasterSlaveSetting.h"
#include "MasterSlave_itemNum.h"
#include "MessageBoxInfo.h"
#include "NumericWindowFixture.h"
#include "RecordingPaintDevice.h"
#include "ZentoPaths.h"

#include <QContextMenuEvent>
#include <QPicture>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr int WaitMs = 20000;

// The publishing side of copy `instance` in its own process; with a user id
// (root only, through setpriv) as that user, in the temporary folder `tmp`.
class Publisher
{
public:
    explicit Publisher(int instance, int uid = -1, const QString &tmp = QString())
    {
        const QStringList arguments{QString::number(instance)};
        if (uid < 0) {
            m_process.setProgram(QStringLiteral(ZENTO_MS_PUBLISHER));
            m_process.setArguments(arguments);
        } else {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("TMPDIR"), tmp);
            environment.insert(QStringLiteral("HOME"), tmp);
            m_process.setProcessEnvironment(environment);
            const QString id = QString::number(uid);
            m_process.setProgram(QStringLiteral("setpriv"));
            m_process.setArguments(QStringList{"--reuid=" + id, "--regid=" + id, "--clear-groups",
                                               QStringLiteral(ZENTO_MS_PUBLISHER)}
                                   + arguments);
        }
        // What the copy reports of a failure shows in the test's output.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    // Ends as a copy ends, letting its segment go.
    bool quit()
    {
        m_process.closeWriteChannel();
        return m_process.waitForFinished(WaitMs) && m_process.exitCode() == 0;
    }
    ~Publisher() { kill(); }

    bool command(const QByteArray &line)
    {
        if (!m_process.waitForStarted(WaitMs))
            return false;
        m_process.write(line + '\n');
        if (!QTest::qWaitFor([this] { return m_process.canReadLine(); }, WaitMs))
            return false;
        return m_process.readLine().trimmed() == "ok";
    }
    bool publish(const QString &text, float value, int pageCount = 2)
    {
        return command("publish " + QByteArray::number(pageCount) + ' ' + QByteArray::number(value) + ' '
                       + text.toUtf8());
    }
    // SIGKILL: the copy leaves its segment behind.
    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(WaitMs);
    }

private:
    QProcess m_process;
};

QStringList tabTexts(const MasterSlave &window)
{
    QStringList texts;
    for (int tab = 0; tab < window.tabWidget()->count(); ++tab)
        texts << window.tabWidget()->tabText(tab);
    return texts;
}

// Whether the page draws `text` inside the table cell (row, column).
bool drawsInCell(MasterSlave_itemNum *page, int row, int column, const QString &text)
{
    QPicture picture;
    page->render(&picture);
    const auto device = RecordingPaintDevice::play(picture, page->size());
    const RecordingPaintDevice::DrawnText *drawn = device->find(text);
    if (!drawn)
        return false;
    QTableView *table = page->table();
    const QRect cell = table->visualRect(page->model()->index(row, column));
    return QRect(table->viewport()->mapTo(page, cell.topLeft()), cell.size()).contains(drawn->box.center().toPoint());
}

// A segment of another program under copy `instance`'s key.
class ForeignSegment
{
public:
    ForeignSegment(int instance, int size) : m_memory(ZentoPaths::masterSlaveSegmentKey(instance))
    {
        m_created = m_memory.create(size);
        if (!m_created && m_memory.error() == QSharedMemory::AlreadyExists) {
            // The system key comes from the key file's inode, which the file
            // system hands on: a segment some killed process left under it has
            // nobody attached, and attaching and detaching removes it.
            QSharedMemory leftover(m_memory.key());
            if (leftover.attach())
                leftover.detach();
            m_created = m_memory.create(size);
        }
        if (m_created)
            std::memset(m_memory.data(), 0, size_t(size));
    }
    bool created() const { return m_created; }
    MASTER_SLAVE_DATA_S *record() { return static_cast<MASTER_SLAVE_DATA_S *>(m_memory.data()); }

private:
    QSharedMemory m_memory;
    bool m_created = false;
};
} // namespace

class TestMasterSlaveWindow : public QObject, private NumericWindowFixture
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    std::unique_ptr<MasterSlave> m_masterSlave;

    // The bench frame through the hub: every window publishes and, when
    // shown, reads.
    void dataUpdate()
    {
        NumericBench::MeasurementBlockBuilder frame = NumericBench::benchFrame(0);
        HubFixture::sendFrame(frame);
    }

    MasterSlave *showWindow(int instance)
    {
        m_masterSlave.reset(new MasterSlave(instance));
        m_masterSlave->resize(1280, 800);
        m_masterSlave->show();
        if (!QTest::qWaitForWindowExposed(m_masterSlave.get()))
            return nullptr;
        return m_masterSlave.get();
    }

    void showTab(int instance)
    {
        m_masterSlave->tabWidget()->setCurrentWidget(m_masterSlave->itemPage(instance));
    }

    // Y1 switched on with the unit and expression through the settings form.
    bool defineY1(const QString &expression, const QString &unit)
    {
        // A right-click on the shown device table opens the form.
        QTableView *table = m_masterSlave->itemPage(m_masterSlave->instanceNumber())->table();
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(10, 10));
        QApplication::sendEvent(table->viewport(), &rightClick);
        if (!m_masterSlave->settingsForm() || !m_masterSlave->settingsForm()->isVisible())
            return false;
        MasterSlaveSetting *form = m_masterSlave->settingsForm();
        form->switchOf(0)->setChecked(true);
        form->unitEdit(0)->setText(unit);
        form->setExpression(0, expression);
        emit form->sigExpressionChange(0, expression);
        return true;
    }

    QString y1() const { return m_masterSlave->calcWin()->valueBox(0)->text(); }
    float ownUrms1() const { return m_masterSlave->itemPage(m_masterSlave->instanceNumber())->model()->record().values[0]; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // The segments' key files live in the temporary folder: a private one
        // keeps these tests apart from any other run; the publisher inherits it.
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        QCOMPARE(QDir::tempPath(), QDir(m_tmp.path()).canonicalPath());
        setUpNumericWindow();
        using namespace NumericBench;
        ConfigTableBuilder config;
        addBenchElements(config);
        addBenchGroups(config);
        MeasurementBlockBuilder frame = benchFrame(0);
        sendToAnalyzer(config, frame);
        // The numeric window formats the values once it has seen data.
        NumericWindowFixture::m_window->slotNoteFirstDataRecieved();
        // Urms of element 1 as item 0, the first cell of every copy's page.
        m_numeric->getItemPageInfo().currentPage = 1;
        m_numeric->setSelectItem(1);
        m_numeric->setCurItemFunction(GpckDataBasicItem::ItemUrms);
        m_numeric->setItem32Channel(0, 0);
    }

    void cleanup()
    {
        m_masterSlave.reset();
        MessageBoxInfo::instance()->hide();
    }

    void cleanupTestCase() { tearDownNumericWindow(); }

    // Copy 3 in its own process: its tab, its Urms1 drawn in its grid, and Y1
    // over both devices.
    void anotherCopysPageAndFormulaShow()
    {
        Publisher copy3(3);
        QVERIFY(copy3.publish(QStringLiteral("123.45 V"), 123.45f));
        QVERIFY(showWindow(1));
        m_masterSlave->updateTab();
        QCOMPARE(tabTexts(*m_masterSlave), (QStringList{"Device1", "Device3"}));
        dataUpdate();
        QCOMPARE(m_masterSlave->itemPage(1)->model()->record().pageCount, GlobalData::ElementCount + 1);
        QCOMPARE(MasterSlaveRecord::fieldText(m_masterSlave->itemPage(1)->model()->record().nameTexts[0]),
                 QStringLiteral("Urms1"));
        showTab(3);
        QTRY_VERIFY(drawsInCell(m_masterSlave->itemPage(3), 0, 1, QStringLiteral("123.45 V")));
        QVERIFY(drawsInCell(m_masterSlave->itemPage(3), 0, 0, QStringLiteral("Urms1")));

        // Before the form exists the results stay empty.
        QCOMPARE(y1(), QStringLiteral("------"));
        QVERIFY(defineY1(QStringLiteral("urms1D1+urms1D3"), QStringLiteral("V")));
        QCOMPARE(m_masterSlave->settingsForm()->expressionEdit(0)->text(), QStringLiteral("urms1D1+urms1D3"));
        dataUpdate();
        const QString expected = QString::number(double(ownUrms1()) + double(123.45f), 'g', 6) + QStringLiteral(" V");
        QCOMPARE(y1(), expected);
        QPicture picture;
        m_masterSlave->calcWin()->render(&picture);
        QVERIFY(RecordingPaintDevice::play(picture, m_masterSlave->calcWin()->size())->find(expected));
    }

    // A killed copy leaves its segment behind; the next tab rebuild removes
    // it when nobody else holds it, so the copy gets no tab.
    void crashedCopyGetsNoTab_data()
    {
        QTest::addColumn<bool>("attachedBeforeKill");
        QTest::newRow("killed before the window attached") << false;
        QTest::newRow("killed while attached") << true;
    }
    void crashedCopyGetsNoTab()
    {
        QFETCH(bool, attachedBeforeKill);
        QVERIFY(showWindow(1));
        Publisher copy3(3);
        QVERIFY(copy3.publish(QStringLiteral("1 V"), 1.0f));
        if (attachedBeforeKill) {
            m_masterSlave->updateTab();
            QCOMPARE(tabTexts(*m_masterSlave), (QStringList{"Device1", "Device3"}));
        }
        copy3.kill();
        m_masterSlave->updateTab();
        QCOMPARE(tabTexts(*m_masterSlave), QStringList{"Device1"});
        // The leftover is gone: a new copy 3 creates its segment afresh.
        Publisher again(3);
        QVERIFY(again.publish(QStringLiteral("2 V"), 2.0f));
        m_masterSlave->updateTab();
        QCOMPARE(tabTexts(*m_masterSlave), (QStringList{"Device1", "Device3"}));
    }

    // Killed and restarted while this window still holds its segment, copy 3
    // publishes into that segment and the window shows the new values.
    void restartedCopyPublishesIntoTheHeldSegment()
    {
        QVERIFY(showWindow(1));
        auto copy3 = std::make_unique<Publisher>(3);
        QVERIFY(copy3->publish(QStringLiteral("1.5 V"), 1.5f));
        m_masterSlave->updateTab();
        showTab(3);
        dataUpdate();
        QTRY_VERIFY(drawsInCell(m_masterSlave->itemPage(3), 0, 1, QStringLiteral("1.5 V")));
        copy3->kill();
        copy3 = std::make_unique<Publisher>(3);
        QVERIFY(copy3->publish(QStringLiteral("2.5 V"), 2.5f));
        dataUpdate();
        QTRY_VERIFY(drawsInCell(m_masterSlave->itemPage(3), 0, 1, QStringLiteral("2.5 V")));
    }

    // Hidden, the window reads no device; shown again it shows the latest
    // page and result at once, before the next data update.
    void shownAgainShowsTheLatestValuesAtOnce()
    {
        Publisher copy3(3);
        QVERIFY(copy3.publish(QStringLiteral("1.5 V"), 1.5f));
        QVERIFY(showWindow(1));
        m_masterSlave->updateTab();
        dataUpdate();
        QVERIFY(defineY1(QStringLiteral("urms1D1+urms1D3"), QStringLiteral("V")));
        showTab(3);
        dataUpdate();
        MasterSlave_itemNum *page3 = m_masterSlave->itemPage(3);
        QTRY_VERIFY(drawsInCell(page3, 0, 1, QStringLiteral("1.5 V")));
        const auto y1Over = [this](float copy3) {
            return QString::number(double(ownUrms1()) + double(copy3), 'g', 6) + QStringLiteral(" V");
        };
        QCOMPARE(y1(), y1Over(1.5f));

        m_masterSlave->hide();
        QVERIFY(copy3.publish(QStringLiteral("4.5 V"), 4.5f));
        dataUpdate();
        QCOMPARE(MasterSlaveRecord::fieldText(page3->model()->record().valueTexts[0]), QStringLiteral("1.5 V"));

        m_masterSlave->show();
        QCOMPARE(MasterSlaveRecord::fieldText(page3->model()->record().valueTexts[0]), QStringLiteral("4.5 V"));
        QCOMPARE(y1(), y1Over(4.5f));
        QVERIFY(QTest::qWaitForWindowExposed(m_masterSlave.get()));
        QVERIFY(drawsInCell(page3, 0, 1, QStringLiteral("4.5 V")));
    }

    // Copy 3 ends its connection while this copy reads: an empty page, no result.
    void disconnectedCopyShowsNoValues()
    {
        Publisher copy3(3);
        QVERIFY(copy3.publish(QStringLiteral("7 V"), 7.0f));
        QVERIFY(showWindow(1));
        m_masterSlave->updateTab();
        dataUpdate();
        QVERIFY(defineY1(QStringLiteral("urms1D3"), QString()));
        dataUpdate();
        QCOMPARE(y1(), QStringLiteral("7"));
        QVERIFY(copy3.command("withdraw"));
        dataUpdate();
        const MASTER_SLAVE_DATA_S &shown = m_masterSlave->itemPage(3)->model()->record();
        QCOMPARE(shown.pageCount, 0);
        QCOMPARE(MasterSlaveRecord::fieldText(shown.valueTexts[0]), QString());
        QCOMPARE(y1(), QStringLiteral("------"));
        QCOMPARE(tabTexts(*m_masterSlave), (QStringList{"Device1", "Device3"}));
    }

    // Segments another program made under copy 2's key: too small, naming
    // another copy, claiming 200 pages. None shows values or feeds a formula.
    void malformedSegmentsAreNoDevice_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("instance");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<int>("absence");
        QTest::newRow("100 bytes") << 100 << 2 << 2 << int(MasterSlaveSegments::Absence::TooSmall);
        QTest::newRow("instance 4 in Device2")
            << MasterSlaveSegments::RecordSize << 4 << 2 << int(MasterSlaveSegments::Absence::WrongInstance);
        QTest::newRow("page count 200")
            << MasterSlaveSegments::RecordSize << 2 << 200 << int(MasterSlaveSegments::Absence::BadPageCount);
        QTest::newRow("a sound record") << MasterSlaveSegments::RecordSize << 2 << 2
                                        << int(MasterSlaveSegments::Absence::None);
    }
    void malformedSegmentsAreNoDevice()
    {
        QFETCH(int, size);
        QFETCH(int, instance);
        QFETCH(int, pageCount);
        QFETCH(int, absence);
        ForeignSegment foreign(2, size);
        QVERIFY(foreign.created());
        if (size >= MasterSlaveSegments::RecordSize) {
            MASTER_SLAVE_DATA_S *record = foreign.record();
            record->instanceNumber = instance;
            record->pageCount = pageCount;
            record->values[0] = 5.0f;
            MasterSlaveRecord::setFieldText(record->nameTexts[0], QStringLiteral("Urms1"));
            MasterSlaveRecord::setFieldText(record->valueTexts[0], QStringLiteral("5 V"));
        }
        QVERIFY(showWindow(1));
        m_masterSlave->updateTab();
        dataUpdate();
        QVERIFY(defineY1(QStringLiteral("urms1D2"), QString()));
        dataUpdate();
        QCOMPARE(int(m_masterSlave->segments().absence(2)), absence);
        const bool sound = absence == int(MasterSlaveSegments::Absence::None);
        const MASTER_SLAVE_DATA_S &shown = m_masterSlave->itemPage(2)->model()->record();
        QCOMPARE(MasterSlaveRecord::fieldText(shown.valueTexts[0]), sound ? QStringLiteral("5 V") : QString());
        QCOMPARE(shown.pageCount, sound ? 2 : 0);
        QCOMPARE(y1(), sound ? QStringLiteral("5") : QStringLiteral("------"));
        QCOMPARE(m_masterSlave->itemPage(2)->tabBar()->tabCount(), sound ? 2 : 0);
    }

    // Another copy's segment is mapped read-only: a write through it faults.
    void otherCopiesAreAttachedReadOnly()
    {
        Publisher copy3(3);
        QVERIFY(copy3.publish(QStringLiteral("1 V"), 1.0f));
        MasterSlaveSegments reader(1);
        QVERIFY(reader.attachOther(3));
        auto *bytes = static_cast<volatile char *>(const_cast<void *>(reader.segmentOf(3).constData()));
        QVERIFY(bytes);
        const pid_t child = ::fork();
        if (child == 0) {
            std::signal(SIGSEGV, SIG_DFL);
            bytes[0] = 1;
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGSEGV);
    }

    // A second user's copies 1 and 3, in the same temporary folder: this
    // user's copy 1 publishes beside their copy 1 and sees neither.
    void usersDoNotSeeOrBlockOneAnother()
    {
        if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            QSKIP("needs root and setpriv to run a copy under another uid");
        QTemporaryDir shared(QStringLiteral("/tmp/zento-ms-users-XXXXXX"));
        QVERIFY(shared.isValid());
        QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), 01777) == 0);
        const QByteArray ownTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", shared.path().toLocal8Bit());
        const auto restore = qScopeGuard([&] { qputenv("TMPDIR", ownTmp); });
        // A user id of this run's own, so parallel runs do not meet.
        const int otherUid = 54321 + int(QCoreApplication::applicationPid() % 10000);

        QVERIFY(showWindow(1));
        dataUpdate();
        QVERIFY(m_masterSlave->segments().isAttached(1));
        Publisher theirFirst(1, otherUid, shared.path());
        Publisher theirThird(3, otherUid, shared.path());
        QVERIFY(theirFirst.publish(QStringLiteral("9 V"), 9.0f));
        QVERIFY(theirThird.publish(QStringLiteral("9 V"), 9.0f));
        m_masterSlave->updateTab();
        QCOMPARE(tabTexts(*m_masterSlave), QStringList{"Device1"});
        dataUpdate();
        QCOMPARE(m_masterSlave->itemPage(1)->model()->record().pageCount, GlobalData::ElementCount + 1);
        QVERIFY(theirFirst.quit());
        QVERIFY(theirThird.quit());
    }

    // The window's edge cases; the other copies are windows in this process,
    // never shown, which still publish on every data update.
    void edgeCases_data()
    {
        QTest::addColumn<int>("own");
        QTest::addColumn<QList<int>>("others");
        QTest::addColumn<bool>("withForm");
        QTest::addColumn<QStringList>("expressions");
        QTest::addColumn<bool>("translated");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QString>("keptExpression");
        QTest::addColumn<bool>("y1Valid");
        QTest::newRow("lone copy 2: only D2 exists")
            << 2 << QList<int>{} << true << QStringList{"urms1D2", "urms1D1"} << false << QStringList{"Device2"}
            << "urms1D2" << true;
        QTest::newRow("copies 1 and 3 after a language change")
            << 1 << QList<int>{3} << true << QStringList{"urms1D3"} << true << QStringList{"<Device>1", "<Device>3"}
            << "urms1D3" << true;
        QTest::newRow("copy 3 not shown still publishes")
            << 1 << QList<int>{3, 4} << true << QStringList{"urms1D3*urms1D4"} << false
            << QStringList{"Device1", "Device3", "Device4"} << "urms1D3*urms1D4" << true;
        QTest::newRow("results before the form exists")
            << 1 << QList<int>{3} << false << QStringList{"urms1D1"} << false << QStringList{"Device1", "Device3"}
            << "" << false;
        QTest::newRow("D4 unreachable") << 1 << QList<int>{3} << true << QStringList{"urms1D4"} << false
                                        << QStringList{"Device1", "Device3"} << "" << false;
        QTest::newRow("invalid expression restores the previous one")
            << 1 << QList<int>{} << true << QStringList{"urms1D1", "urms1D1+"} << false << QStringList{"Device1"}
            << "urms1D1" << true;
    }
    void edgeCases()
    {
        QFETCH(int, own);
        QFETCH(QList<int>, others);
        QFETCH(bool, withForm);
        QFETCH(QStringList, expressions);
        QFETCH(bool, translated);
        QFETCH(QStringList, tabs);
        QFETCH(QString, keptExpression);
        QFETCH(bool, y1Valid);
        std::vector<std::unique_ptr<MasterSlave>> copies;
        for (int instance : others)
            copies.emplace_back(new MasterSlave(instance));
        QVERIFY(showWindow(own));
        dataUpdate();
        m_masterSlave->updateTab();
        dataUpdate();
        if (withForm) {
            QVERIFY(defineY1(QString(), QString()));
            // As the user types them: the edit holds the text, then reports it.
            for (const QString &expression : expressions) {
                m_masterSlave->settingsForm()->expressionEdit(0)->setText(expression);
                emit m_masterSlave->settingsForm()->sigExpressionChange(0, expression);
            }
            QCOMPARE(m_masterSlave->settingsForm()->expressionEdit(0)->text(), keptExpression);
        } else {
            for (const QString &expression : expressions)
                m_masterSlave->onExpressionChange(0, expression);
        }
        dataUpdate();
        if (translated) {
            MarkingTranslator translator("MasterSlave");
            QCoreApplication::installTranslator(&translator);
            m_masterSlave->retranslate();
            QCoreApplication::removeTranslator(&translator);
        }
        QCOMPARE(tabTexts(*m_masterSlave), tabs);
        QCOMPARE(y1() != QLatin1String("------"), y1Valid);
        if (!withForm)
            QCOMPARE(m_masterSlave->calcWin()->names(), (QStringList{"Y1", "Y2", "Y3", "Y4", "Y5", "Y6", "Y7", "Y8"}));
        // Every copy published its own page from the same live values.
        for (const auto &copy : copies) {
            QVERIFY(m_masterSlave->segments().absence(copy->instanceNumber()) == MasterSlaveSegments::Absence::None);
            QCOMPARE(m_masterSlave->itemPage(copy->instanceNumber())->model()->record().pageCount,
                     GlobalData::ElementCount + 1);
        }
    }
};

QTEST_MAIN(TestMasterSlaveWindow)
#include "tst_masterslavewindow.moc"
