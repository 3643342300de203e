// The integration model against the simulated instrument over loopback: its
// commands byte for byte, the timer limits, the instrument's state codes,
// real-time dates and the normal integration page written by control name.
#include "ConnectedInstrument.h"
#include "DeviceConnection.h"
#include "FixturePages.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataInteg.h"
#include "MessageBoxAnswers.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

using Action = std::function<void(GcfgDataInteg &)>;
// QTest::addColumn and QFETCH carry cell values through Qt's metatype system, so the std::function
// alias has to be declared before it can be a column type.
Q_DECLARE_METATYPE(Action)

namespace {

constexpr int WaitMs = ConnectedInstrument::WaitMs;
// sentBytes() sends this after the command under test and takes what lies before it. No expected
// command may contain these bytes, or the result would be cut short.
const QByteArray Marker = "*CLS\n";
const char IntegView[] = "Integ NormalSetting View";


// Bit n of the mask stands for element n counted from 0, so 0x0F makes elements 0 to 3 present,
// which are controls 1 to 4 on the page.
void setPresentElements(quint32 elementMask)
{
    // Being static, the table stays valid after the function returns. Clearing it on each call
    // keeps anything from the previous call out of the new configuration.
    static CONFIG_TABLE_TYPE table;
    table = {};
    table.header.elementMask = elementMask;
    GPowerAnalyzer::instance()->applyConfig(&table);
}

// Builds the date in the machine's local time. Inputs and expected values both come from here, so
// the comparisons don't depend on one particular time zone.
QDateTime local(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// The page's controls: every one a line edit, the two scope switches check boxes.
PageControls integPageControls()
{
    // The names are the contract with the model, which finds its controls by these strings.
    // Element numbers in the names start at 1, while the model's methods count from 0.
    QStringList edits{"IntegMode", "IntegTimeH", "IntegTimeM", "IntegTimeS", "IntegCtrNow"};
    // S is the start row and E the end row, so the loops yield names such as IntegCtrSTimeY and
    // IntegCtrETimeMon. rowTexts() builds the same names again and must stay in step.
    for (const char *row : {"S", "E"}) {
        for (const char *field : {"Y", "Mon", "D", "H", "M", "S"})
            edits << QStringLiteral("IntegCtr%1Time%2").arg(QLatin1String(row), QLatin1String(field));
    }
    edits << numberedNames("WPElement%1", 1, 8) << numberedNames("QModeElement%1", 1, 8)
          << numberedNames("WhIntegChannel%1", 1, 8) << numberedNames("AhIntegChannel%1", 1, 8);
    for (int number = 1; number <= 8; ++number) {
        for (int button = 1; button <= 5; ++button) {
            // The Wh group has two buttons per element and the Ah group five, so AhIntegChannel5_5
            // exists but WhIntegChannel5_5 does not.
            if (button <= 2)
                edits << QStringLiteral("WhIntegChannel%1_%2").arg(number).arg(button);
            edits << QStringLiteral("AhIntegChannel%1_%2").arg(number).arg(button);
        }
    }
    return {{"WhIntegMethod", "AhIntegMethod"}, edits, {}, {}};
}

// The fixture pages and the main window's two integration labels.
class IntegHost : public PagesHost
{
public:
    void setWindowLabelText(const QString &labelName, const QString &text) override
    {
        // Appends instead of overwriting, so a test can tell a label that was never written (no
        // key) from one written once with an empty text.
        labels[labelName] << text;
    }
    QMap<QString, QStringList> labels;
};

} // namespace

// The page, host and link are set up once and shared by all tests, while the model, the settings
// and the page texts start afresh before each test and each data row.
class IntegModelTest : public QObject
{
    Q_OBJECT

private:
    // Declared first and therefore destroyed last, after the model, the host and the link.
    // m_settings only points to the settings this object hands out.
    std::unique_ptr<TestEnvironment> m_environment;
    Settings *m_settings = nullptr;
    ConnectedInstrument m_link;
    IntegHost m_host;
    ControlsPage *m_page = nullptr;
    std::unique_ptr<GcfgDataInteg> m_integ;
    // Read through the state source installed in initTestCase(). Setting it to false changes what
    // DeviceConnection reports but leaves the loopback link itself open.
    bool m_connected = true;

    // Everything the instrument received since the last call, byte for byte.
    QByteArray sentBytes()
    {
        SimulatedInstrument *instrument = m_link.instrument();
        // The marker follows the earlier commands on the same connection, so once it shows up in
        // the log everything sent before it has arrived too. This replaces a fixed delay and also
        // proves the case where nothing was sent.
        ConnectManager::instance()->sendBytes(Marker);
        // qWaitFor keeps the event loop running while it waits. On a timeout the returned text
        // matches no expected command, so the caller's comparison fails visibly instead of passing
        // as empty.
        if (!QTest::qWaitFor([instrument] { return instrument->receivedBytes().contains(Marker); }, WaitMs))
            return "(no marker)";
        // The log is copied before it is cleared, and clearing it makes the next call return only
        // later commands. Several model calls before one sentBytes() are therefore compared as one
        // joined string.
        const QByteArray received = instrument->receivedBytes();
        instrument->clearLog();
        return received.left(received.indexOf(Marker));
    }
    QVariant shown(const QString &name, const char *property) const
    {
        // A property that was never set comes back as an invalid QVariant, whose toInt() is 0.
        // Where 0 and "never written" must differ, the caller has to check isValid() first.
        return m_page->page()->control<QWidget>(name)->property(property);
    }
    QString text(const char *name) const { return shown(QString::fromLatin1(name), "text").toString(); }
    void set(QLatin1String key, const QVariant &value) { m_settings->setValue(key, value); }
    void setElementKey(QLatin1String format, int element, const QVariant &value)
    {
        // The format holds a %1 that takes the element number counted from 0, unlike the control
        // names, which start at 1.
        m_settings->setValue(QString(format).arg(element), value);
    }
    // Returns the six texts in the order year, month, day, hour, minute, second, from the start
    // row for true and the end row for false.
    QStringList rowTexts(bool start) const
    {
        QStringList texts;
        for (const char *field : {"Y", "Mon", "D", "H", "M", "S"})
            texts << text(QStringLiteral("IntegCtr%1Time%2").arg(QLatin1String(start ? "S" : "E"), QLatin1String(field))
                              .toLatin1()
                              .constData());
        return texts;
    }

private slots:
    void initTestCase()
    {
        // The environment comes first because the settings pointer is taken from it. The page is
        // added and the host made current before init() creates the first model, and the link is
        // opened last.
        m_environment.reset(new TestEnvironment);
        m_settings = m_environment->settings();
        TestEnvironment::bindLiveAnalyzer();
        // The lambda captures this, so cleanupTestCase() has to remove it before the test object
        // goes away.
        DeviceConnection::setStateSource([this] { return m_connected; });
        m_page = m_host.pages.add(QString::fromLatin1(IntegView), integPageControls());
        ConfigModelHost::setCurrent(&m_host);
        // Lets QSignalSpy record signal arguments of this enum type; stateCodes() reads them back.
        qRegisterMetaType<GcfgDataInteg::IntegStatus>();
        QVERIFY(m_link.connect());
    }

    void init()
    {
        m_connected = true;
        m_settings->clear();
        m_host.labels.clear();
        setPresentElements(0x0F);
        // The page is shared, so texts and indexes left by the previous test are wiped. An invalid
        // QVariant removes a dynamic property, which lets a test see whether the model wrote an
        // index at all.
        for (QWidget *widget : m_page->page()->findChildren<QWidget *>()) {
            widget->setProperty("text", QString());
            widget->setProperty("index", QVariant());
        }
        // The settings are cleared before this line, so the new model starts on an empty store.
        // The new model is built before reset() deletes the old one, so both exist for a moment.
        m_integ.reset(new GcfgDataInteg);
        // Discards whatever is in the log so far, so that each test compares only its own
        // commands.
        sentBytes();
    }

    void cleanupTestCase()
    {
        // The model goes first, while its host, page and link still exist. The state source is
        // removed next, and the link is stopped last.
        m_integ.reset();
        ConfigModelHost::setCurrent(nullptr);
        DeviceConnection::setStateSource(nullptr);
        m_link.stop();
    }

    // independent and selected go into the settings, selected being a bit mask of elements. An
    // empty byte array means that the action must send nothing.
    void commandsAreSentByteForByte_data()
    {
        QTest::addColumn<int>("independent");
        QTest::addColumn<int>("selected");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QByteArray>("bytes");
        const QDateTime moment = local(2024, 3, 5, 7, 8, 9);
        QTest::newRow("start, common") << 0 << 1 << Action([](GcfgDataInteg &m) { m.sendIntegStart(); })
                                       << QByteArray("INTEGrate:STARt ");
        // Mask 0x5 has bits 0 and 2 set, which the command names as elements 1 and 3.
        QTest::newRow("start, elements 0 and 2") << 1 << 0x5 << Action([](GcfgDataInteg &m) { m.sendIntegStart(); })
                                                 << QByteArray("INTEGrate:STARt 1, 3;");
        QTest::newRow("start, element 0") << 1 << 0x1 << Action([](GcfgDataInteg &m) { m.sendIntegStart(); })
                                          << QByteArray("INTEGrate:STARt 1;");
        // In independent mode an empty selection sends nothing at all, not a start without element
        // numbers.
        QTest::newRow("start, nothing selected") << 1 << 0 << Action([](GcfgDataInteg &m) { m.sendIntegStart(); })
                                                 << QByteArray();
        QTest::newRow("stop") << 0 << 1 << Action([](GcfgDataInteg &m) { m.sendIntegStop(); })
                              << QByteArray("INTEGRATE:STOP;");
        QTest::newRow("reset") << 0 << 1 << Action([](GcfgDataInteg &m) { m.sendIntegReset(); })
                               << QByteArray("INTEGRATE:RESet;");
        // 36003599000 ms are 36003599 s: 10000 h take 36000000 s, and the remaining 3599 s are 59
        // min 59 s.
        QTest::newRow("longest timer") << 0 << 1
                                       << Action([](GcfgDataInteg &m) { m.sendIntegTimerAll(36003599000LL); })
                                       << QByteArray("INTEGrate:TIMer 10000,59,59\n");
        // The time comes first and the element second: 1000 ms become 0,0,1 and element 7 becomes
        // TIMER8.
        QTest::newRow("element timer") << 0 << 1 << Action([](GcfgDataInteg &m) { m.sendIntegTimerElement(1000, 7); })
                                       << QByteArray("INTEGRATE:TIMER8 0,0,1\n");
        // The date is captured by value because the action runs after this function has returned.
        // Month, day and time go out without leading zeros, unlike the texts on the page.
        QTest::newRow("real-time start, common")
            << 0 << 1 << Action([moment](GcfgDataInteg &m) { m.sendRealTimeStart(moment, 0); })
            << QByteArray("INTEGrate:RTALl:STARt 2024,3,5,7,8,9\n");
        QTest::newRow("real-time start, independent")
            << 1 << 1 << Action([moment](GcfgDataInteg &m) { m.sendRealTimeStart(moment, 0); })
            << QByteArray("INTEGRATE:RTIME1:START 2024,3,5,7,8,9\n");
        QTest::newRow("real-time end, independent")
            << 1 << 1 << Action([moment](GcfgDataInteg &m) { m.sendRealTimeEnd(moment, 2); })
            << QByteArray("INTEGRATE:RTIME3:END 2024,3,5,7,8,9\n");
        // The mode comes first and the element second, so (3, 1) is mode 3 for ELEMent2.
        // setqModeSettingElement() takes them the other way round: there (0, 2) is element 0 and
        // mode 2.
        QTest::newRow("q mode 3") << 0 << 1 << Action([](GcfgDataInteg &m) { m.sendqModeElement(3, 1); })
                                  << QByteArray("INTEGrate:QMODe:ELEMent2 rmean \n");
        // 5 has no word in the command set, so nothing is sent. Mode 4 is still used as a valid
        // value in the wiring test.
        QTest::newRow("q mode 5") << 0 << 1 << Action([](GcfgDataInteg &m) { m.sendqModeElement(5, 1); })
                                  << QByteArray();
        QTest::newRow("WP type 1") << 0 << 1 << Action([](GcfgDataInteg &m) { m.sendWpTypeElement(1, 0); })
                                   << QByteArray("INTEGrate:WPTYpe:ELEMent1 SOLD \n");
        QTest::newRow("WP type 2") << 0 << 1 << Action([](GcfgDataInteg &m) { m.sendWpTypeElement(2, 0); })
                                   << QByteArray();
        QTest::newRow("mode 2, common") << 0 << 1 << Action([](GcfgDataInteg &m) { m.setIntegMode(true, 2); })
                                        << QByteArray("INTEGrate:MODE RNORmal \n");
        QTest::newRow("mode 2, independent") << 1 << 1 << Action([](GcfgDataInteg &m) { m.setIntegMode(true, 2); })
                                             << QByteArray("INTEGRATE:INDEPMODE RNORmal \n");
        // One call sends two commands, and the second has no line end. The comparison still sees
        // it exactly, because sentBytes() cuts right where the marker begins.
        QTest::newRow("WP-type scope") << 0 << 1 << Action([](GcfgDataInteg &m) { m.setWpTypeSelectAll(true, 0); })
                                       << QByteArray("INTEGrate:WPtype:SETting All\nINTEGrate:WPTYpeSetting All");
        QTest::newRow("q-mode scope") << 0 << 1 << Action([](GcfgDataInteg &m) { m.setqModeSelectAll(false, 0); })
                                      << QByteArray("INTEGrate:qMode:SETting Independ\nINTEGrate:qMode:SETting Independ");
        // The semicolon in the argument would begin a second command, so the whole command is
        // refused. A failing QVERIFY inside the lambda leaves only the lambda; the test function
        // goes on to compare the bytes.
        QTest::newRow("refused argument")
            << 0 << 1
            << Action([](GcfgDataInteg &m) { QVERIFY(!m.sendCommandArg(QStringLiteral("INTEGRATE:X %1\n"), "1;*RST")); })
            << QByteArray();
    }
    void commandsAreSentByteForByte()
    {
        QFETCH(int, independent);
        QFETCH(int, selected);
        QFETCH(Action, action);
        QFETCH(QByteArray, bytes);
        set(SettingsKeys::GuiIntegIntegIndep, independent);
        set(SettingsKeys::GuiIntegElementSelect, selected);
        // The two keys were set after init() had built the model, so the scope and the selection
        // must take effect without creating a new model.
        action(*m_integ);
        QCOMPARE(sentBytes(), bytes);
    }

    // The fields are filled with h, m and s beforehand. A letter left in the expected list means
    // that the model did not rewrite that field.
    void integTimeIsLimited_data()
    {
        QTest::addColumn<bool>("autoRate");
        QTest::addColumn<QList<int>>("entered");
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QByteArray>("command");
        // Zero is raised to the shortest timer of one second. Only the seconds field is corrected,
        // so h and m stay.
        QTest::newRow("zero, rate 500") << false << QList<int>{0, 0, 0} << qint64(1000) << QStringList{"h", "m", "1"}
                                        << QByteArray("INTEGrate:TIMer 0,0,1\n");
        // With the automatic rate the timeout of 2000 ms is the lower limit, so one entered second
        // becomes two.
        QTest::newRow("one second, automatic rate 2000")
            << true << QList<int>{0, 0, 1} << qint64(2000) << QStringList{"h", "m", "2"}
            << QByteArray("INTEGrate:TIMer 0,0,2\n");
        // 10001 h are 36003600000 ms, one second above the limit. All three fields are rewritten,
        // since each of them differs from 10000:59:59.
        QTest::newRow("beyond the longest") << false << QList<int>{10001, 0, 0} << qint64(36003599000LL)
                                            << QStringList{"10000", "59", "59"}
                                            << QByteArray("INTEGrate:TIMer 10000,59,59\n");
        // The limit itself is allowed, so no field is touched and the value is sent as entered.
        QTest::newRow("the longest") << false << QList<int>{10000, 59, 59} << qint64(36003599000LL)
                                     << QStringList{"h", "m", "s"} << QByteArray("INTEGrate:TIMer 10000,59,59\n");
        QTest::newRow("negative") << false << QList<int>{-1, 0, 0} << qint64(1000) << QStringList{"h", "m", "1"}
                                  << QByteArray("INTEGrate:TIMer 0,0,1\n");
    }
    void integTimeIsLimited()
    {
        QFETCH(bool, autoRate);
        QFETCH(QList<int>, entered);
        QFETCH(qint64, stored);
        QFETCH(QStringList, fields);
        QFETCH(QByteArray, command);
        set(SettingsKeys::SysUpdateRateAuto, autoRate);
        set(SettingsKeys::SysUpdateRateTimeout, 2000);
        m_page->page()->control<QWidget>("IntegTimeH")->setProperty("text", "h");
        m_page->page()->control<QWidget>("IntegTimeM")->setProperty("text", "m");
        m_page->page()->control<QWidget>("IntegTimeS")->setProperty("text", "s");
        QSignalSpy announced(m_integ.get(), &GcfgDataInteg::sigIntegTimeSetting);

        m_integ->setIntegTime(entered.at(0), entered.at(1), entered.at(2));

        QCOMPARE(m_settings->value(SettingsKeys::GuiIntegIntegTime).toLongLong(), stored);
        QCOMPARE((QStringList{text("IntegTimeH"), text("IntegTimeM"), text("IntegTimeS")}), fields);
        QCOMPARE(sentBytes(), command);
        // The signal comes exactly once per call, whether or not the entry had to be limited.
        QCOMPARE(announced.count(), 1);
    }

    void integTimeIsNotStoredWithoutConnection()
    {
        m_connected = false;
        // The entry is dropped when disconnected: no key is written, and the getter falls back to
        // its default for the missing key.
        m_integ->setIntegTime(1, 0, 0);
        QVERIFY(!m_settings->value(SettingsKeys::GuiIntegIntegTime).isValid());
        QCOMPARE(m_integ->getCommonIntegTime(), GcfgDataInteg::DefaultIntegTimeMs);
    }

    void updateRateRaisesAShorterTimer_data()
    {
        QTest::addColumn<qint64>("timer");
        QTest::addColumn<qint64>("after");
        QTest::addColumn<QByteArray>("command");
        // The timer is sent in whole seconds, so the rate of 1500 ms is rounded up to 2000 ms;
        // 1000 ms would again be shorter than the rate.
        QTest::newRow("300 ms below 1500 ms") << qint64(300) << qint64(2000) << QByteArray("INTEGrate:TIMer 0,0,2\n");
        // Only a timer shorter than the rate is raised. An equal one stays at 1500 ms, is not
        // rounded and causes no command.
        QTest::newRow("equal to the rate") << qint64(1500) << qint64(1500) << QByteArray();
    }
    void updateRateRaisesAShorterTimer()
    {
        QFETCH(qint64, timer);
        QFETCH(qint64, after);
        QFETCH(QByteArray, command);
        set(SettingsKeys::GuiIntegIntegTime, timer);
        set(SettingsKeys::SysUpdateRate, 1500);
        // Also without a connection.
        m_connected = false;
        // Unlike setIntegTime(), this slot must store the new time and issue its command even
        // while the state source reports no connection.
        m_integ->slotUpdateRateChanged();
        QCOMPARE(m_integ->getCommonIntegTime(), after);
        if (!command.isEmpty())
            QCOMPARE((QStringList{text("IntegTimeH"), text("IntegTimeM"), text("IntegTimeS")}),
                     (QStringList{"0", "0", "2"}));
        m_connected = true;
        QCOMPARE(sentBytes(), command);
    }

    // Codes read as 26, element, state: 2631 is element 2 (counted from 0) in state 1, and 2605
    // with element digit 0 is the common state 5. State 3 is what an empty store yields.
    void stateCodes_data()
    {
        QTest::addColumn<int>("independent");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QList<int>>("states");
        // The shown element's state at each report of it to the window.
        QTest::addColumn<QList<int>>("shownReports");
        QTest::addColumn<QList<int>>("announced");
        // states: common state, or elements 0 to 2 in independent mode.
        QTest::newRow("2612 on reset") << 0 << QList<int>{2612} << QList<int>{3} << QList<int>() << QList<int>();
        // The stop is accepted here because 2611 first moved the element from 3 to 1. Each step is
        // reported for the shown element, but an element code in common mode announces nothing.
        QTest::newRow("2611 then 2612") << 0 << QList<int>{2611, 2612} << QList<int>{2}
                                        << QList<int>{1, 2} << QList<int>();
        QTest::newRow("2605 in state 3") << 0 << QList<int>{2605} << QList<int>{3} << QList<int>() << QList<int>();
        QTest::newRow("common start and time up") << 0 << QList<int>{2601, 2605} << QList<int>{5} << QList<int>()
                                                  << QList<int>{1, 5};
        // Element 0 reaches state 5 first, yet 5 is announced only once, after 2635 has brought
        // the other selected element there too. Element 1 got no code and stays in 3; the reports
        // cover only the shown element 0.
        QTest::newRow("independent 2615 then 2635")
            << 1 << QList<int>{2611, 2631, 2615, 2635} << QList<int>{5, 3, 5} << QList<int>{1, 5}
            << QList<int>{5};
        // 2699 would give element 8 and state 9, and 2700 and 0 lie outside the 26xx range. None
        // of them may change a state or emit a signal.
        QTest::newRow("outside the codes") << 0 << QList<int>{2699, 2700, 0} << QList<int>{3} << QList<int>()
                                           << QList<int>();
        // In independent mode the common code 2601 still moves the first state to 1 and is
        // announced, but 2602 after it changes nothing.
        QTest::newRow("no element, independent") << 1 << QList<int>{2601, 2602} << QList<int>{1, 3, 3}
                                                  << QList<int>() << QList<int>{1};
    }
    void stateCodes()
    {
        QFETCH(int, independent);
        QFETCH(QList<int>, codes);
        QFETCH(QList<int>, states);
        QFETCH(QList<int>, shownReports);
        QFETCH(QList<int>, announced);
        set(SettingsKeys::GuiIntegIntegIndep, independent);
        set(SettingsKeys::GuiIntegElementSelect, 0x5);
        QSignalSpy changes(m_integ.get(), &GcfgDataInteg::sigIntegStatusChanged);
        QList<int> reports;
        GcfgDataInteg *integ = m_integ.get();
        // The lambda reads the state at the moment of the signal, so the model must store the new
        // state before it reports it. It holds a reference to the local list, which is why it is
        // disconnected again below.
        const QMetaObject::Connection reporting = connect(
            integ, &GcfgDataInteg::sigShownElementStatusReported, this,
            [&reports, integ](int element) { reports << int(integ->getIntegStatus(element)); });

        for (int code : codes)
            m_integ->onIntegStatechanged(code);
        disconnect(reporting);

        QList<int> stored;
        // The length of the expected list decides how many elements are checked: one for the
        // common state, three in independent mode.
        for (int element = 0; element < states.size(); ++element)
            stored << int(m_integ->getIntegStatus(element));
        QCOMPARE(stored, states);
        QCOMPARE(reports, shownReports);
        // The window writes the word: the model leaves the label alone.
        QVERIFY(!m_host.labels.contains(QStringLiteral("labIntegStatus")));
        QList<int> emitted;
        for (const QList<QVariant> &change : qAsConst(changes))
            emitted << change.first().toInt();
        QCOMPARE(emitted, announced);
        // No key for an element the codes cannot name.
        QVERIFY(!m_settings->value(QStringLiteral("GUI/Integ/IntegStatusElement8")).isValid());
        // A code with element digit 0, such as 2601, would give index -1 if it were treated as an
        // element code.
        QVERIFY(!m_settings->value(QStringLiteral("GUI/Integ/IntegStatusElement-1")).isValid());
    }

    // 1900 can be divided by 100 but not by 400 and so is no leap year; 2000 can be divided by 400
    // and is one.
    void daysStayInTheirMonth_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::newRow("February 2024") << 2024 << 2 << 29;
        QTest::newRow("February 2023") << 2023 << 2 << 28;
        QTest::newRow("February 1900") << 1900 << 2 << 28;
        QTest::newRow("February 2000") << 2000 << 2 << 29;
        QTest::newRow("April") << 2024 << 4 << 30;
    }
    void daysStayInTheirMonth()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        set(SettingsKeys::GuiIntegRealTimeEnd, local(2100, 1, 1, 0, 0, 0));

        // Day 31 is always asked for and must be cut to the month's last day, not carried into the
        // next month. The end lies in 2100, so the start never reaches it and no END command is
        // sent.
        m_integ->setIntegStartTime(year, month, 31, 10, 0, 0);

        QCOMPARE(m_integ->getRealTimeStart(0), local(year, month, day, 10, 0, 0));
        QCOMPARE(shown("IntegCtrSTimeD", "maxValue").toInt(), day);
        QCOMPARE(shown("IntegCtrSTimeD", "minValue").toInt(), 1);
        // The page pads with zeros while the command does not. The fixed 0 before the month works
        // only as long as the rows use months below 10.
        QCOMPARE(rowTexts(true), (QStringList{QString::number(year), QStringLiteral("0%1").arg(month),
                                              QString::number(day), "10", "00", "00"}));
        QCOMPARE(sentBytes(), QStringLiteral("INTEGrate:RTALl:STARt %1,%2,%3,10,0,0\n").arg(year).arg(month).arg(day)
                                  .toLatin1());
    }

    void startNotBeforeEndMovesTheEnd()
    {
        set(SettingsKeys::GuiIntegRealTimeEnd, local(2030, 1, 1, 0, 0, 0));
        // A start equal to the end already counts as not before it. The end is set to the start,
        // shown and sent, even though its value stays the same.
        m_integ->setIntegStartTime(2030, 1, 1, 0, 0, 0);
        QCOMPARE(m_integ->getRealTimeEnd(0), local(2030, 1, 1, 0, 0, 0));
        QCOMPARE(rowTexts(false), (QStringList{"2030", "01", "01", "00", "00", "00"}));
        // The end goes out before the start that caused it to move.
        QCOMPARE(sentBytes(), QByteArray("INTEGrate:RTALl:END 2030,1,1,0,0,0\nINTEGrate:RTALl:STARt 2030,1,1,0,0,0\n"));
    }

    void endIsNeitherBeforeStartNorBeforeTheData()
    {
        GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
        // The analyzer takes the time in milliseconds since the epoch. It is the earliest end the
        // model accepts, and the base for setIntegNow() below.
        analyzer->setDataDateTime(local(2030, 6, 1, 12, 0, 0).toMSecsSinceEpoch());
        // Before the start: the start.
        set(SettingsKeys::GuiIntegRealTimeStart, local(2031, 1, 1, 0, 0, 0));
        // December 2030 is later than the data time but earlier than the start, so only the limit
        // by the start can act here.
        m_integ->setIntegEndTime(2030, 12, 1, 0, 0, 0);
        QCOMPARE(m_integ->getRealTimeEnd(0), local(2031, 1, 1, 0, 0, 0));
        // Before the data time: the data time.
        set(SettingsKeys::GuiIntegRealTimeStart, local(2020, 1, 1, 0, 0, 0));
        // 2025 is after the start in 2020 but before the data time of June 2030, so here only the
        // data time can raise the end.
        m_integ->setIntegEndTime(2025, 1, 1, 0, 0, 0);
        QCOMPARE(m_integ->getRealTimeEnd(0), local(2030, 6, 1, 12, 0, 0));
        QCOMPARE(rowTexts(false), (QStringList{"2030", "06", "01", "12", "00", "00"}));
        QCOMPARE(sentBytes(), QByteArray("INTEGrate:RTALl:END 2031,1,1,0,0,0\nINTEGrate:RTALl:END 2030,6,1,12,0,0\n"));

        // Now: start and end are the data time and 30 s.
        m_integ->setIntegNow(true, 0);
        QCOMPARE(m_integ->getRealTimeStart(0), local(2030, 6, 1, 12, 0, 30));
        QCOMPARE(m_integ->getRealTimeEnd(0), local(2030, 6, 1, 12, 0, 30));
        QCOMPARE(rowTexts(true), rowTexts(false));
        // With setIntegNow() the start is sent before the end, the reverse of the order when a
        // start edit moves the end.
        QCOMPARE(sentBytes(),
                 QByteArray("INTEGrate:RTALl:STARt 2030,6,1,12,0,30\nINTEGrate:RTALl:END 2030,6,1,12,0,30\n"));
    }

    void guiInitOnAnEmptyStore()
    {
        m_integ->guiInit();
        QCOMPARE(shown("IntegMode", "index").toInt(), 0);
        QCOMPARE((QStringList{text("IntegTimeH"), text("IntegTimeM"), text("IntegTimeS")}),
                 (QStringList{"10000", "0", "0"}));
        QCOMPARE(shown("WhIntegMethod", "checked").toBool(), false);
        QCOMPARE(shown("AhIntegMethod", "checked").toBool(), false);
        QCOMPARE(shown("WhIntegChannel1", "index").toInt(), 0);
        // Elements 1 to 4 are present.
        QVERIFY(!m_page->page()->control<QWidget>("WPElement4")->isHidden());
        // isHidden() tells whether the widget itself was hidden, so it also works on a page that
        // is not on screen, where isVisible() would be false for every control.
        QVERIFY(m_page->page()->control<QWidget>("WPElement5")->isHidden());
        QVERIFY(m_page->page()->control<QWidget>("AhIntegChannel5_5")->isHidden());
        // Normal mode: the real-time row is locked.
        QVERIFY(!m_page->page()->control<QWidget>("IntegCtrNow")->isEnabled());
        QVERIFY(m_page->page()->control<QWidget>("IntegTimeH")->isEnabled());
        // Exactly one write with an empty text is expected; a second write or a missing one would
        // both fail.
        QCOMPARE(m_host.labels.value(QStringLiteral("label_integElement")), QStringList{QString()});
        // On an empty store the selection mask is 1, which is element 0 alone.
        QCOMPARE(m_integ->getElementSelect(), 1);
        QCOMPARE(m_integ->getIntegStatus(0), 3u);
        // Filling the page only reads the store; it must not send settings to the instrument.
        QCOMPARE(sentBytes(), QByteArray());
    }

    void elementMethodsFollowTheScope_data()
    {
        QTest::addColumn<bool>("all");
        QTest::newRow("independent") << false;
        QTest::newRow("all") << true;
    }
    void elementMethodsFollowTheScope()
    {
        QFETCH(bool, all);
        // The shared wiring id 1 joins elements 0 to 2 into one group. The later call changes
        // element 1, a member that is not the first.
        for (int element : {0, 1, 2})
            setElementKey(SettingsKeys::ElementWiringIdFormat, element, 1);
        m_integ->setWpTypeSelectAll(all, 0);
        // Drops the scope commands, so that the next comparison sees only the one for the element.
        sentBytes();

        m_integ->setWPTypeSettingElement(1, 1);

        // One command for the named element is sent in both scopes, although the store and the
        // page change for further elements.
        QCOMPARE(sentBytes(), QByteArray("INTEGrate:WPTYpe:ELEMent2 SOLD \n"));
        for (int element = 0; element < 8; ++element) {
            // With the scope "all" the store changes for all eight elements, including 4 to 7,
            // which are not present. Otherwise it changes only for the group 0 to 2.
            const bool changed = all || element <= 2;
            QCOMPARE(m_integ->getWpTypeElement(element), changed ? 1u : 0u);
            const QVariant index = shown(QStringLiteral("WhIntegChannel%1").arg(element + 1), "index");
            // Independent: the element's own control is the page's; its group's are set.
            const bool shownChanged = all || element == 0 || element == 2;
            // -1 marks a control whose index was never written, which a plain toInt() would turn
            // into 0.
            QCOMPARE(index.isValid() ? index.toInt() : -1, shownChanged ? 1 : -1);
        }
    }

    void noScopeYetSendsOnly()
    {
        // init() left the store empty, so no scope has been chosen. The command for mode 2 goes
        // out, but neither the store nor the control takes the value.
        m_integ->setqModeSettingElement(0, 2);
        QCOMPARE(sentBytes(), QByteArray("INTEGrate:QMODe:ELEMent1 dc \n"));
        QCOMPARE(m_integ->getqModeElement(0), 0u);
        QVERIFY(!shown("AhIntegChannel1", "index").isValid());
    }

    void wiringTakesTheFirstElementsMethods()
    {
        // Elements 2 and 3 share wiring id 2, and only element 2 gets methods stored. The slot has
        // to copy them to element 3 and show them in control 4.
        setElementKey(SettingsKeys::ElementWiringIdFormat, 2, 2);
        setElementKey(SettingsKeys::ElementWiringIdFormat, 3, 2);
        m_integ->storeWpTypeElement(2, 1);
        m_integ->storeqModeElement(2, 4);
        m_integ->slotWiringChanged(2, 2);
        QCOMPARE(m_integ->getWpTypeElement(3), 1u);
        QCOMPARE(m_integ->getqModeElement(3), 4u);
        QCOMPARE(shown("AhIntegChannel4", "index").toInt(), 4);
        // An element outside any group changes nothing.
        m_integ->slotWiringChanged(1, 5);
        QCOMPARE(m_integ->getWpTypeElement(5), 0u);
        // Neither the store calls nor the wiring slot send anything; they work on the store and
        // the page only.
        QCOMPARE(sentBytes(), QByteArray());
    }

    void disconnectGuardAsksOnlyWhileIntegrating()
    {
        // The result true means that the disconnect is to be held back. Without a running
        // integration the answer is false and no box is expected.
        QCOMPARE(m_integ->slotIntegDealWithDisconnected(GcfgDataInteg::SceneDisconnect), false);
        m_integ->setIntegrating(true);
        // A forced disconnect cannot be refused, so it returns false without asking even while
        // integrating.
        QCOMPARE(m_integ->slotIntegDealWithDisconnected(GcfgDataInteg::SceneForced), false);
        {
            // The answering object must exist before the call, because the slot returns only once
            // its box has been answered. The braces end its life before the next one is created.
            MessageBoxAnswers cancel(MessageBoxAnswers::Cancel, MessageBoxAnswers::FirstBox);
            QCOMPARE(m_integ->slotIntegDealWithDisconnected(GcfgDataInteg::SceneDisconnect), true);
            QCOMPARE(cancel.text(), QStringLiteral("Integ is in progress now.\nDo you want to disconnect?"));
        }
        {
            MessageBoxAnswers ok(MessageBoxAnswers::Ok, MessageBoxAnswers::FirstBox);
            QCOMPARE(m_integ->slotIntegDealWithDisconnected(GcfgDataInteg::SceneExit), false);
            QCOMPARE(ok.text(), QStringLiteral("Integ is in progress now.\nDo you want to exit?"));
        }
        m_integ->setIntegrating(false);
    }
};

QTEST_MAIN(IntegModelTest)

#include "tst_integmodel.moc"
