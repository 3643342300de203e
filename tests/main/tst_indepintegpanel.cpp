// The independent integration panel in the real main window, with a real
// session against the simulated instrument over loopback: elements 1 to 4
// fitted, E1 to E3 one 3P4W wiring group. Every click and entry reaches the
// instrument byte for byte; filling the panel on show sends nothing.
#include "Buttons.h"
#include "ConnectManager.h"
#include "DeviceSessions.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataInteg.h"
#include "GcfgDataMeasure.h"
#include "InstrumentCommandLog.h"
#include "IntegSessionFixture.h"
#include "LauncherConnection.h"
#include "LineEdits.h"
#include "MainWindow.h"
#include "MainWindowSessionMain.h"
#include "MessageBoxInfo.h"
#include "MessageCapture.h"
#include "RecordingPaintDevice.h"
#include "SessionInstrument.h"
#include "Settings.h"
#include "SettingsKeys.h"
#include "T830Object.h"
#include "WinIndepIntegSetting.h"
#include "WinInteg.h"

#include <QCheckBox>
#include <QPicture>
#include <QRadioButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The fixture's own limit in milliseconds, so the polls here wait as long as the session's.
constexpr int WaitMs = IntegSession::WaitMs;

// E1 to E3 share wiring group 1, E4 is in none.
const QByteArray PanelSettingsFile = "[SYS]\nUPDATERATE=500\n[GUI]\nCurWindow=1\n"
                                     "Integ\\IntegIndep=1\n"
                                     "[ELEMENT0]\nWiringID=1\n[ELEMENT1]\nWiringID=1\n[ELEMENT2]\nWiringID=1\n"
                                     "[ELEMENT3]\nWiringID=0\n";

// A name found twice gives null just like one not found, so a test never works on whichever of two
// controls happens to come first.
template <class Control>
Control *control(QWidget *panel, const QString &name)
{
    const QList<Control *> found = panel->findChildren<Control *>(name);
    return found.size() == 1 ? found.first() : nullptr;
}

// Numbers in control names start at 1, while the model counts elements from 0: box 2 belongs to
// model element 1.
QCheckBox *selectBox(QWidget *panel, int number)
{
    return control<QCheckBox>(panel, QStringLiteral("checkBox_selectElement%1").arg(number));
}

QRadioButton *radio(QWidget *panel, const QString &name)
{
    return control<QRadioButton>(panel, name);
}

// The pattern carries one place marker for the element number, as in "lineEdit_integTimeHourE%1".
LineEdit *field(QWidget *panel, const char *pattern, int number)
{
    return control<LineEdit>(panel, QString::fromLatin1(pattern).arg(number));
}

Switch *linkageSwitch(QWidget *panel, const char *name)
{
    return control<Switch>(panel, QLatin1String(name));
}

// The model as a test sets it up before a case; stores only, sends nothing.
void storeSelection(int mask)
{
    // Bit 0 is E1: 0x7 selects the group E1 to E3, 0x8 selects E4 alone and 0xF all four.
    GcfgDataInteg::instance()->setElementSelect(mask);
}

// Sets a row of fields as a user left them, without committing.
void setTexts(QWidget *panel, const char *rowPattern, int number, const QStringList &texts)
{
    // Texts are assigned from the year onwards and may stop early: {"19"} sets the year alone.
    // There must be no more than six.
    static const char *const parts[] = {"Year", "Month", "Day", "Hour", "Minute", "Second"};
    // The name is built in two steps. arg() replaces the lowest marker, so
    // "lineEdit_startTime%1E%2" first becomes "lineEdit_startTimeYearE%2", and field() then puts
    // the number in place of %2, by then the lowest one left.
    for (int at = 0; at < texts.size(); ++at)
        field(panel, QString::fromLatin1(rowPattern).arg(QLatin1String(parts[at])).toLatin1().constData(), number)
            ->setText(texts.at(at));
}

void setTimer(QWidget *panel, int number, const QString &h, const QString &m, const QString &s)
{
    // setText() raises neither textEdited nor returnPressed, so the three values stand in the
    // fields without being committed until a test presses Return in one of them.
    field(panel, "lineEdit_integTimeHourE%1", number)->setText(h);
    field(panel, "lineEdit_integTimeMinuteE%1", number)->setText(m);
    field(panel, "lineEdit_integTimeSecondE%1", number)->setText(s);
}

void pressReturn(QLineEdit *edit)
{
    // The field gets the focus first, as it would have for a user.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
}

QByteArray dateTimeArguments(const QDateTime &moment)
{
    // Numbers go out without leading zeros: 2024-05-07 09:03:00 becomes "2024,5,7,9,3,0".
    const QDate d = moment.date();
    const QTime t = moment.time();
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(d.year()).arg(d.month()).arg(d.day()).arg(t.hour()).arg(t.minute()).arg(t.second())
        .toLatin1();
}

} // namespace

// One user action on the shown panel: it returns the bytes the instrument
// must receive; `check` then looks at the model.
using Action = std::function<QByteArray(WinIndepIntegSetting *panel)>;
using Check = std::function<bool()>;
// QtTest keeps the data columns as meta types, so QFETCH can hand out these std::function types
// only after this declaration, which has to stand outside any namespace.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Check)

class IndepIntegPanelTest : public QObject
{
    Q_OBJECT

public:
    // The socket goes on to the session fixture; nothing is started before initTestCase().
    explicit IndepIntegPanelTest(QUdpSocket *launcher)
        : m_integ(launcher)
    {
    }

private slots:
    void initTestCase()
    {
        // The callback fills the session's setup before the start: model elements 0 to 3 both
        // present and fitted, with the settings text above, which holds the wiring and an update
        // rate of 500 ms.
        QVERIFY(m_integ.start([](SessionSetup &setup) {
            setup.elements = {0, 1, 2, 3};
            setup.fittedElements = {0, 1, 2, 3};
            setup.groups = {0};
            setup.settingsFile = PanelSettingsFile;
        }));
        m_window = m_integ.window();
        // Four elements give the mask 0x0F. This and the two counts make sure the wiring arrived,
        // because without the group of three the expected selections further down would be wrong.
        QCOMPARE(GPowerAnalyzer::instance()->elementMask(), quint32(0x0F));
        QCOMPARE(GPowerAnalyzer::instance()->wiringElementCount(1), 3);
        QCOMPARE(GPowerAnalyzer::instance()->wiringElementCount(3), 1);
        // The integration window's own panel, the one its settings button shows.
        m_panel = m_window->getWinInteg()->indepSettingPanel();
    }

    void cleanupTestCase()
    {
        // The panel belongs to the main window, so both pointers are dropped before the session is
        // stopped and can no longer be used by mistake.
        m_panel->hide();
        m_panel = nullptr;
        m_window = nullptr;
        QVERIFY2(m_integ.stop(), "the link's transfer thread did not end");
    }

    // Only the fitted elements' rows show; the content height follows their number.
    void showsThePresentElementsOnly()
    {
        reshow();
        // The form has rows for eight elements. Those of E5 to E8 exist and can be found by name,
        // but must be hidden; one control each from the selection, the start time and the q mode
        // stands for the row.
        for (int number = 1; number <= 8; ++number) {
            const bool present = number <= 4;
            QCOMPARE(selectBox(m_panel, number)->isVisible(), present);
            QCOMPARE(field(m_panel, "lineEdit_startTimeYearE%1", number)->isVisible(), present);
            QCOMPARE(radio(m_panel, QStringLiteral("radioBtn_qMode5E%1").arg(number))->isVisible(), present);
        }
        // The present elements' height, more where the rows need it.
        QVERIFY(control<QWidget>(m_panel, QStringLiteral("scrollAreaWidgetContents"))->height()
                >= WinIndepIntegSetting::contentHeightFor(4));
        // Fixed heights for seven and eight elements; the eighth adds 180.
        QCOMPARE(WinIndepIntegSetting::contentHeightFor(7), 1220);
        QCOMPARE(WinIndepIntegSetting::contentHeightFor(8), 1400);
    }

    // The rows are built after initTestCase(), so m_panel is already set when the checks capture
    // it. Actions and checks are only stored here and run later, one pair per row.
    void clicksReachTheInstrument_data()
    {
        QTest::addColumn<int>("selection");
        QTest::addColumn<Action>("action");
        QTest::addColumn<Check>("check");
        // Builds a check on the whole mask, so an element changed by accident fails as well as one
        // that did not change.
        const auto selected = [](int mask) { return Check([mask] { return GcfgDataInteg::instance()->getElementSelect() == mask; }); };

        // With E4 alone selected the click would leave nothing selected. The box has to be checked
        // again afterwards and no command may go out.
        QTest::newRow("only checked element stays") << 0x8 << Action([](WinIndepIntegSetting *panel) {
            selectBox(panel, 4)->click();
            return QByteArray();
        }) << Check([panel = m_panel] { return selectBox(panel, 4)->isChecked(); });
        // The group goes as one, and 0x7 is the whole selection, so taking E2 out would empty it.
        QTest::newRow("group E1-E3 alone cannot be deselected") << 0x7 << Action([](WinIndepIntegSetting *panel) {
            selectBox(panel, 2)->click();
            return QByteArray();
        }) << selected(0x7);
        // E4 remains, so the group may go: 0xF without 0x7 is 0x8. Three bits change, but one
        // command goes out, for the clicked element.
        QTest::newRow("with E4 selected, E2 takes its group along") << 0xF << Action([](WinIndepIntegSetting *panel) {
            selectBox(panel, 2)->click();
            return QByteArray("INTEGRATE:SELECT:ELEMent2 0 \n");
        }) << selected(0x8);
        // The opposite direction: 0x8 together with the group's 0x7 gives 0xF, again with one
        // command for the clicked E1.
        QTest::newRow("checking E1 checks its group") << 0x8 << Action([](WinIndepIntegSetting *panel) {
            selectBox(panel, 1)->click();
            return QByteArray("INTEGRATE:SELECT:ELEMent1 1 \n");
        }) << selected(0xF);
        // No partner follows here: 0x7 and the bit 0x8 give 0xF.
        QTest::newRow("E4 in no group changes alone") << 0x7 << Action([](WinIndepIntegSetting *panel) {
            selectBox(panel, 4)->click();
            return QByteArray("INTEGRATE:SELECT:ELEMent4 1 \n");
        }) << selected(0xF);
        // The command counts from 1 and the model from 0, so E3 is sent as 3 and stored as 2.
        QTest::newRow("reported element E3") << 0x1 << Action([](WinIndepIntegSetting *panel) {
            radio(panel, QStringLiteral("radioBtn_elementStateE3"))->click();
            return QByteArray("INTEGRATE:STATEELEMent 3 \n");
        }) << Check([] { return GcfgDataInteg::instance()->getElementState() == 2; });
        // The case starts in the real-time normal mode the test stores, so the click is a real
        // change; the model's number for Continuous is 1.
        QTest::newRow("mode Continuous") << 0x1 << Action([](WinIndepIntegSetting *panel) {
            radio(panel, QStringLiteral("radioBtn_Continus"))->click();
            return QByteArray("INTEGRATE:INDEPMODE CONTinuous \n");
        }) << Check([] { return GcfgDataInteg::instance()->getIntegMode() == 1; });
        // The linkage is first put off without a command, so that the click switches it on. The
        // expected bytes end without a line feed, unlike the other commands.
        QTest::newRow("timer linkage on, no line end") << 0x1 << Action([](WinIndepIntegSetting *panel) {
            setLinkage(panel, "checkBox_integTimeIndep", false);
            linkageSwitch(panel, "checkBox_integTimeIndep")->click();
            return QByteArray("INTEGRATE:TIME:SETting All");
        }) << Check([] { return GcfgDataInteg::instance()->isIntegTimeAll(); });
        // The same in the other direction: linked beforehand, then switched off by the click.
        QTest::newRow("real-time linkage off") << 0x1 << Action([](WinIndepIntegSetting *panel) {
            setLinkage(panel, "checkBox_realTimeIndep", true);
            linkageSwitch(panel, "checkBox_realTimeIndep")->click();
            return QByteArray("INTEGRATE:COTLTIME:SETting Independ");
        }) << Check([] { return !GcfgDataInteg::instance()->isRealTimeAll(); });
        QTest::newRow("WP type linked: Sold/Bought of E2 for all, sent for E2") << 0x1 << Action([](WinIndepIntegSetting *panel) {
            setLinkage(panel, "checkBox_wpTypeIndep", true);
            radio(panel, QStringLiteral("radioBtn_wpType2E2"))->click();
            return QByteArray("INTEGrate:WPTYpe:ELEMent2 SOLD \n");
        }) << Check([panel = m_panel] {
            // One command was sent, yet all four model values must be 1 and each row's second
            // button checked. e counts from 0, the buttons from 1.
            for (int e = 0; e < 4; ++e) {
                if (GcfgDataInteg::instance()->getWpTypeElement(e) != 1
                    || !radio(panel, QStringLiteral("radioBtn_wpType2E%1").arg(e + 1))->isChecked())
                    return false;
            }
            return true;
        });
        // Without linkage the wiring group still acts together: E1 to E3 take value 2, which the
        // third button stands for. E4 is set to 0 beforehand, so the check can see that it was
        // left alone.
        QTest::newRow("q mode per element: dc of E1 for its group") << 0x1 << Action([](WinIndepIntegSetting *panel) {
            setLinkage(panel, "checkBox_qModeIndep", false);
            GcfgDataInteg::instance()->storeqModeElement(3, 0);
            radio(panel, QStringLiteral("radioBtn_qMode3E1"))->click();
            return QByteArray("INTEGrate:QMODe:ELEMent1 dc \n");
        }) << Check([] {
            GcfgDataInteg *integ = GcfgDataInteg::instance();
            return integ->getqModeElement(0) == 2 && integ->getqModeElement(1) == 2 && integ->getqModeElement(2) == 2
                && integ->getqModeElement(3) == 0;
        });
        QTest::newRow("wiring change: E2 follows selected E1 in the model only") << 0x1 << Action([](WinIndepIntegSetting *panel) {
            // E1 gets a timer of 7000 ms and a fixed end, values that E2 and E3 can have only by
            // taking them over from E1.
            GcfgDataInteg *integ = GcfgDataInteg::instance();
            integ->storeIntegTimeElement(7000, 0);
            // A stored end: without one the model reads "now" plus a span, which
            // moves on between the copy and the check on a loaded machine.
            integ->storeRealTimeEnd(QDateTime(QDate(2026, 12, 18), QTime(12, 0)), 0);
            // Emitted on the analyzer's behalf, so the panel and the model react as to a wiring
            // change without one being sent by the test.
            emit GPowerAnalyzer::instance()->wiringChanged(0, 0, 3);
            Q_UNUSED(panel)
            // No integration command: only the store item list sends its
            // stored store mode again, as it does on every wiring change.
            return QByteArray(":STORe:ITEM NUMeric\n");
        }) << Check([panel = m_panel] {
            // The mask grows from 0x1 to 0x7 and the group has E1's timer and end, while the box
            // of E2 on the shown panel stays unchecked: the change is in the model and not on the
            // panel.
            GcfgDataInteg *integ = GcfgDataInteg::instance();
            return integ->getElementSelect() == 0x7 && integ->getIntegTime(1) == 7000
                && integ->getRealTimeEnd(2) == integ->getRealTimeEnd(0) && !selectBox(panel, 2)->isChecked();
        });
    }

    void clicksReachTheInstrument()
    {
        QFETCH(int, selection);
        QFETCH(Action, action);
        QFETCH(Check, check);
        // Selection and mode are stored before the panel is shown, because it fills itself from
        // the model on show.
        storeSelection(selection);
        GcfgDataInteg::instance()->storeIntegMode(GcfgDataInteg::ModeRealTimeNormal);
        QVERIFY(clearLog());
        reshow();
        // Filling the controls must not look like a user's entry. The log is cleared once more
        // afterwards, so what is compared next comes from the action alone.
        QCOMPARE(sentSinceClear(), QByteArray());
        QVERIFY(clearLog());
        const QByteArray expected = action(m_panel);
        // The whole byte string is compared, so an extra command or a missing blank or line end
        // fails too.
        QCOMPARE(sentSinceClear(), expected);
        QVERIFY(check());
    }

    // R-Normal with E1 selected and E2 not; then Normal; then integration running.
    void enablingFollowsModeSelectionAndLock()
    {
        storeSelection(0x1);
        GcfgDataInteg *integ = GcfgDataInteg::instance();
        integ->storeIntegMode(GcfgDataInteg::ModeRealTimeNormal);
        reshow();
        WinIndepIntegSetting *panel = m_panel;
        // In the real-time mode the selected E1 can be edited in its dates and its timer, while
        // E2, not selected, has both disabled.
        QVERIFY(field(panel, "lineEdit_startTimeDayE%1", 1)->isEnabled());
        QVERIFY(control<QPushButton>(panel, QStringLiteral("pushBtn_NowE1"))->isEnabled());
        QVERIFY(!field(panel, "lineEdit_endTimeDayE%1", 2)->isEnabled());
        QVERIFY(!field(panel, "lineEdit_integTimeHourE%1", 2)->isEnabled());
        QVERIFY(field(panel, "lineEdit_integTimeHourE%1", 1)->isEnabled());
        // Normal mode has no use for start and end times, so the date fields and the Now button of
        // the selected element go off at once, without a new show.
        radio(panel, QStringLiteral("radioBtn_Normal"))->click();
        QVERIFY(!field(panel, "lineEdit_startTimeDayE%1", 1)->isEnabled());
        QVERIFY(!control<QPushButton>(panel, QStringLiteral("pushBtn_NowE1"))->isEnabled());

        // The panel takes the lock over when it is shown. The model is set back directly
        // afterwards, so a failing check below, which leaves the function, does not leave the
        // following cases with a running integration.
        integ->setIntegrating(true);
        reshow();
        integ->setIntegrating(false);
        // The casts give the list one common type, as the controls have different classes.
        for (QWidget *locked : {static_cast<QWidget *>(radio(panel, QStringLiteral("radioBtn_RNormal"))),
                                static_cast<QWidget *>(selectBox(panel, 1)),
                                static_cast<QWidget *>(field(panel, "lineEdit_integTimeHourE%1", 1)),
                                static_cast<QWidget *>(radio(panel, QStringLiteral("radioBtn_wpType1E1"))),
                                static_cast<QWidget *>(linkageSwitch(panel, "checkBox_qModeIndep"))})
            QVERIFY(!locked->isEnabled());
        // The choice of the reported element stays open while integration runs.
        QVERIFY(radio(panel, QStringLiteral("radioBtn_elementStateE2"))->isEnabled());
        // The lock lasts until the next show, which reads the model's stopped state.
        reshow();
        QVERIFY(selectBox(panel, 1)->isEnabled());
    }

    void timeEntriesReachTheInstrument_data()
    {
        QTest::addColumn<int>("selection");
        QTest::addColumn<Action>("action");
        QTest::addColumn<Check>("check");
        WinIndepIntegSetting *p = m_panel;
        // The returned check copies the panel pointer and the pattern's pointer; the latter stays
        // valid because the patterns are string literals.
        const auto shows = [p](const char *pattern, int number, const QString &text) {
            return Check([=] { return field(p, pattern, number)->text() == text; });
        };
        // The single digit is not committed from the hour field itself and stays there as typed;
        // the row with 00005 shows a form that field does take.
        QTest::newRow("hour 5: Return in the hour field does nothing") << 0x1 << Action([](WinIndepIntegSetting *panel) {
            setTimer(panel, 1, QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0"));
            pressReturn(field(panel, "lineEdit_integTimeHourE%1", 1));
            return QByteArray();
        }) << shows("lineEdit_integTimeHourE%1", 1, QStringLiteral("5"));
        // Any field of the row commits all three: 5 h are 5 * 3600 * 1000 = 18000000 ms in the
        // model.
        QTest::newRow("hour 5: Return in the minute field commits 5 h") << 0x1 << Action([](WinIndepIntegSetting *panel) {
            setTimer(panel, 1, QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0"));
            pressReturn(field(panel, "lineEdit_integTimeMinuteE%1", 1));
            return QByteArray("INTEGRATE:TIMER1 5,0,0\n");
        }) << Check([] { return GcfgDataInteg::instance()->getIntegTime(0) == 5 * 3600 * 1000; });
        // After the commit the field is written again without the leading zeros, and the command
        // carries 5 as well.
        QTest::newRow("00005 commits in the hour field") << 0x1 << Action([](WinIndepIntegSetting *panel) {
            setTimer(panel, 1, QStringLiteral("00005"), QStringLiteral("1"), QStringLiteral("0"));
            pressReturn(field(panel, "lineEdit_integTimeHourE%1", 1));
            return QByteArray("INTEGRATE:TIMER1 5,1,0\n");
        }) << shows("lineEdit_integTimeHourE%1", 1, QStringLiteral("5"));
        // A timer of 0 lies below the 500 ms update rate and is raised to the next whole second.
        // Both the field and the two commands show 1.
        QTest::newRow("0 s below 500 ms goes out raised to 1 s, twice") << 0x1 << Action([](WinIndepIntegSetting *panel) {
            setTimer(panel, 1, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
            pressReturn(field(panel, "lineEdit_integTimeSecondE%1", 1));
            return QByteArray("INTEGRATE:TIMER1 0,0,1\nINTEGRATE:TIMER1 0,0,1\n");
        }) << shows("lineEdit_integTimeSecondE%1", 1, QStringLiteral("1"));
        // Only Return commits. The check has nothing to add, since the empty byte string is the
        // whole expectation.
        QTest::newRow("leaving a field sends nothing") << 0x1 << Action([](WinIndepIntegSetting *panel) {
            QLineEdit *minutes = field(panel, "lineEdit_integTimeMinuteE%1", 1);
            minutes->setFocus();
            QTest::keyClicks(minutes, QStringLiteral("7"));
            minutes->clearFocus();
            return QByteArray();
        }) << Check([] { return true; });
        // 10000 * 3600 + 59 * 60 + 59 = 36003599 s. In milliseconds this is beyond 32 bits, so the
        // model's time and the constant have to be 64 bits wide.
        QTest::newRow("10000:59:59 is taken whole") << 0x1 << Action([](WinIndepIntegSetting *panel) {
            setTimer(panel, 1, QStringLiteral("10000"), QStringLiteral("59"), QStringLiteral("59"));
            pressReturn(field(panel, "lineEdit_integTimeSecondE%1", 1));
            return QByteArray("INTEGRATE:TIMER1 10000,59,59\n");
        }) << Check([] { return GcfgDataInteg::instance()->getIntegTime(0) == 36003599000LL; });
        // 0xD is E1, E3 and E4. 2 h 3 min 4 s are 7384 s or 7384000 ms, which E3 and E4 take over
        // in the model and on the panel. E2 is not selected and must keep another time. The
        // linkage is put off again for the rows that follow.
        QTest::newRow("timer linkage: selected E3 and E4 follow, only E1 is sent") << 0xD << Action([](WinIndepIntegSetting *panel) {
            setLinkage(panel, "checkBox_integTimeIndep", true);
            setTimer(panel, 1, QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"));
            pressReturn(field(panel, "lineEdit_integTimeSecondE%1", 1));
            setLinkage(panel, "checkBox_integTimeIndep", false);
            return QByteArray("INTEGRATE:TIMER1 2,3,4\n");
        }) << Check([p] {
            const qint64 ms = (2 * 3600 + 3 * 60 + 4) * 1000LL;
            GcfgDataInteg *integ = GcfgDataInteg::instance();
            return integ->getIntegTime(2) == ms && integ->getIntegTime(3) == ms
                && field(p, "lineEdit_integTimeHourE%1", 4)->text() == QLatin1String("2")
                && integ->getIntegTime(1) != ms;
        });
        // The end is set to 2031 first: with an end before the new start, a second command would
        // move it. 2024 is a leap year, so day 31 is cut to 29, in the command and in the field.
        QTest::newRow("February 31 of 2024 becomes the 29th") << 0x1 << Action([](WinIndepIntegSetting *panel) {
            setTexts(panel, "lineEdit_endTime%1E%2", 1, {"2031", "01", "01", "00", "00", "00"});
            setTexts(panel, "lineEdit_startTime%1E%2", 1, {"2024", "2", "31", "10", "00", "00"});
            pressReturn(field(panel, "lineEdit_startTimeHourE%1", 1));
            return QByteArray("INTEGRATE:RTIME1:START 2024,2,29,10,0,0\n");
        }) << shows("lineEdit_startTimeDayE%1", 1, QStringLiteral("29"));
        // 2100 can be divided by 100 but not by 400, so it is no leap year and February ends on
        // the 28th. The end lies in 2101 for the same reason as above.
        QTest::newRow("February 31 of 2100 becomes the 28th") << 0x1 << Action([](WinIndepIntegSetting *panel) {
            setTexts(panel, "lineEdit_endTime%1E%2", 1, {"2101", "01", "01", "00", "00", "00"});
            setTexts(panel, "lineEdit_startTime%1E%2", 1, {"2100", "2", "31", "10", "00", "00"});
            pressReturn(field(panel, "lineEdit_startTimeHourE%1", 1));
            return QByteArray("INTEGRATE:RTIME1:START 2100,2,28,10,0,0\n");
        }) << shows("lineEdit_startTimeDayE%1", 1, QStringLiteral("28"));
        // Return in the month field takes the whole row, and a year of two digits makes it
        // unusable: nothing is sent and the year comes back from the model.
        QTest::newRow("incomplete year 19 is written back from the model") << 0x1 << Action([](WinIndepIntegSetting *panel) {
            setTexts(panel, "lineEdit_startTime%1E%2", 1, {"19"});
            pressReturn(field(panel, "lineEdit_startTimeMonthE%1", 1));
            return QByteArray();
        }) << Check([p] {
            return field(p, "lineEdit_startTimeYearE%1", 1)->text()
                == QString::number(GcfgDataInteg::instance()->getRealTimeStart(0).date().year());
        });
        // The end at 09:00 lies an hour before the start at 10:00. The start goes out first and
        // the end follows with the same moment, so the pair never stays reversed.
        QTest::newRow("an end before the start moves to the start") << 0x1 << Action([](WinIndepIntegSetting *panel) {
            setTexts(panel, "lineEdit_endTime%1E%2", 1, {"2040", "01", "01", "09", "00", "00"});
            setTexts(panel, "lineEdit_startTime%1E%2", 1, {"2040", "01", "01", "10", "00", "00"});
            pressReturn(field(panel, "lineEdit_startTimeHourE%1", 1));
            return QByteArray("INTEGRATE:RTIME1:START 2040,1,1,10,0,0\nINTEGRATE:RTIME1:END 2040,1,1,10,0,0\n");
        }) << shows("lineEdit_endTimeHourE%1", 1, QStringLiteral("10"));
        // The moment is worked out directly before the click, from the time of the measured data
        // and not from the computer's clock, so that the expected bytes and the button start from
        // the same time.
        QTest::newRow("Now: data time + 30 s for start and end") << 0x1 << Action([](WinIndepIntegSetting *panel) {
            const QByteArray moment = dateTimeArguments(GPowerAnalyzer::instance()->dataDateTime().addSecs(30));
            control<QPushButton>(panel, QStringLiteral("pushBtn_NowE1"))->click();
            return "INTEGRATE:RTIME1:START " + moment + "\nINTEGRATE:RTIME1:END " + moment + "\n";
        }) << Check([] {
            GcfgDataInteg *integ = GcfgDataInteg::instance();
            return integ->getRealTimeStart(0) == integ->getRealTimeEnd(0);
        });
    }

    void timeEntriesReachTheInstrument()
    {
        QFETCH(int, selection);
        QFETCH(Action, action);
        QFETCH(Check, check);
        storeSelection(selection);
        GcfgDataInteg::instance()->storeIntegMode(GcfgDataInteg::ModeRealTimeNormal);
        reshow();
        // A field that kept the focus from the row before loses it here, ahead of clearing the
        // log, so whatever leaving it does is not counted for this row.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        QVERIFY(clearLog());
        const QByteArray expected = action(m_panel);
        QCOMPARE(sentSinceClear(), expected);
        QVERIFY(check());
    }

    // The day field takes the days of the month its row shows.
    void dayFieldFollowsTheShownMonth()
    {
        // April has 30 days. The date is stored before the show, because the day field takes its
        // limit from the month it is filled with.
        GcfgDataInteg::instance()->storeRealTimeStart(QDateTime(QDate(2030, 4, 10), QTime(8, 0)), 0);
        reshow();
        int at = 0;
        QString text = QStringLiteral("31");
        // validate() takes text and position by reference, hence the variables. 31 is refused
        // outright, while 30 counts as complete.
        QCOMPARE(field(m_panel, "lineEdit_startTimeDayE%1", 1)->validator()->validate(text, at),
                 QValidator::Invalid);
        text = QStringLiteral("30");
        QCOMPARE(field(m_panel, "lineEdit_startTimeDayE%1", 1)->validator()->validate(text, at),
                 QValidator::Acceptable);
        // Refused at the third digit already, so no year beginning with 196 can be typed.
        text = QStringLiteral("196");
        QCOMPARE(field(m_panel, "lineEdit_startTimeYearE%1", 1)->validator()->validate(text, at),
                 QValidator::Invalid);
    }

    // A new update rate of 2000 ms through the measurement model raises E2's
    // 1 s timer to 2 s and sends it; E1's longer timer is stored, not sent.
    void newUpdateRateRaisesShortTimers()
    {
        GcfgDataInteg *integ = GcfgDataInteg::instance();
        // Model element 1 is E2. Its 1000 ms lie below the coming 2000 ms, while the 60000 ms of
        // the others lie above it.
        integ->storeIntegTimeElement(1000, 1);
        for (int e : {0, 2, 3})
            integ->storeIntegTimeElement(60000, e);
        storeSelection(0xF);
        reshow();
        GcfgDataMeasure *measure = GcfgDataMeasure::instance();
        // The rate is chosen by its place in the list, and indexOf() gives -1 if 2000 is not
        // offered.
        const int index = measure->updateRates().indexOf(QStringLiteral("2000"));
        QVERIFY(index >= 0);
        QVERIFY(clearLog());
        measure->setUpdateRate(QVariant(), index);
        const QByteArray sent = sentSinceClear();
        // Parts are looked for and not the whole string, as the change of the rate can send
        // commands of its own.
        QVERIFY2(sent.contains("INTEGRATE:TIMER2 0,0,2\n"), sent.constData());
        QVERIFY2(!sent.contains("INTEGRATE:TIMER1 "), sent.constData());
        // The panel is still showing, so the raised timer has to appear in it without a new show.
        QCOMPARE(field(m_panel, "lineEdit_integTimeSecondE%1", 2)->text(), QStringLiteral("2"));
        QCOMPARE(integ->getIntegTime(1), qint64(2000));
        QCOMPARE(integ->getIntegTime(0), qint64(60000));
        // Back to 500 ms, the rate the settings text sets and the other timer cases count on.
        measure->setUpdateRate(QVariant(), measure->updateRates().indexOf(QStringLiteral("500")));
    }

    // Under a 1500 ms update rate a 1 s timer is too short: it goes out raised
    // to the next whole second, 2 s, not cut down to 1 s.
    void shortTimerIsRaisedToTheNextWholeSecond()
    {
        Settings *settings = Settings::instance();
        const QVariant kept = settings->value(SettingsKeys::SysUpdateRate);
        // Written straight to the settings, so no change of rate is announced and the timer is
        // raised by the entry itself.
        settings->setValue(SettingsKeys::SysUpdateRate, 1500);
        storeSelection(0x1);
        GcfgDataInteg::instance()->storeIntegMode(GcfgDataInteg::ModeRealTimeNormal);
        reshow();
        QVERIFY(clearLog());
        setTimer(m_panel, 1, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"));
        pressReturn(field(m_panel, "lineEdit_integTimeSecondE%1", 1));
        // The bytes are fetched and the rate is put back before the first check, because a failing
        // check leaves the function.
        const QByteArray sent = sentSinceClear();
        settings->setValue(SettingsKeys::SysUpdateRate, kept);
        // Rounding 1500 ms up gives 2 s. The start of the string is compared because a raised
        // timer can go out more than once; 0,0,1 must not be in it at all.
        QVERIFY2(sent.startsWith("INTEGRATE:TIMER1 0,0,2\n") && !sent.contains("INTEGRATE:TIMER1 0,0,1\n"),
                 sent.constData());
        QCOMPARE(field(m_panel, "lineEdit_integTimeSecondE%1", 1)->text(), QStringLiteral("2"));
        QCOMPARE(GcfgDataInteg::instance()->getIntegTime(0), qint64(2000));
    }

    // Stored values no button answers check nothing and are logged; the 16 set
    // bits of the selection touch no element beyond E8, and entries still work.
    void hostileStoreDoesNoHarm()
    {
        Settings *settings = Settings::instance();
        // Written to the settings directly, past the model's setters. Mode 7, WP type 5 and q mode
        // -1 have no button, and 0xFFFF sets bits for elements the form does not have.
        settings->setValue(SettingsKeys::GuiIntegIntegModeIndep, 7);
        settings->setValue(SettingsKeys::GuiIntegElementState, 8);
        settings->setValue(QString(SettingsKeys::GuiIntegWpTypeElementFormat).arg(0), 5);
        settings->setValue(QString(SettingsKeys::GuiIntegQModeElementFormat).arg(0), -1);
        settings->setValue(SettingsKeys::GuiIntegElementSelect, 0xFFFF);
        reshow();
        // One message is expected for each of the three groups, found by "No " and the group's
        // name; the name is also the text shown if it is missing.
        for (const char *group : {"mode", "WP type", "q mode"})
            QVERIFY2(!m_integ.capture()->containing(QLatin1String("No ") + QLatin1String(group)).isEmpty(), group);
        QVERIFY(!radio(m_panel, QStringLiteral("radioBtn_wpType1E1"))->isChecked()
                && !radio(m_panel, QStringLiteral("radioBtn_wpType2E1"))->isChecked());
        // Bit 3 still selects E4, while E5 stays hidden although its bit is set.
        QVERIFY(selectBox(m_panel, 4)->isChecked());
        QVERIFY(!selectBox(m_panel, 5)->isVisible());
        QVERIFY(clearLog());
        // An entry on the last fitted element shows that the panel still commits with these values
        // stored.
        setTimer(m_panel, 4, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"));
        pressReturn(field(m_panel, "lineEdit_integTimeSecondE%1", 4));
        QCOMPARE(sentSinceClear(), QByteArray("INTEGRATE:TIMER4 1,0,0\n"));
        // Valid values for mode and selection again, so later cases start from a usable store.
        settings->setValue(SettingsKeys::GuiIntegIntegModeIndep, 2);
        settings->setValue(SettingsKeys::GuiIntegElementSelect, 0x1);
    }

    // Reconnected with two elements, the panel as drawn shows E1 and E2 only:
    // E1's start fields hold the model's 2024-05-07 09:03 each in its own
    // field's place, and the year's place in the grab holds drawn text.
    void grabbedPanelShowsTwoElementsFilled()
    {
        // Hidden before the connection is made anew, so that the panel is filled from the
        // two-element state when it is shown again.
        m_panel->hide();
        QVERIFY(reconnectWithElements({0, 1}));
        QCOMPARE(GPowerAnalyzer::instance()->elementMask(), quint32(0x3));
        // Stored before the show, with single-digit month, day, hour and minute, so that the
        // two-digit form in the fields is tested too.
        GcfgDataInteg::instance()->storeRealTimeStart(QDateTime(QDate(2024, 5, 7), QTime(9, 3, 0)), 0);
        reshow();
        WinIndepIntegSetting *panel = m_panel;
        LineEdit *year = field(panel, "lineEdit_startTimeYearE%1", 1);
        QVERIFY(control<QWidget>(panel, QStringLiteral("scrollAreaWidgetContents"))->height()
                >= WinIndepIntegSetting::contentHeightFor(2));
        // The positions are read below, so the layout must have given the field a width first.
        QTRY_VERIFY_WITH_TIMEOUT(year->isVisible() && year->width() > 0, WaitMs);

        // The panel is painted into a picture and played back on a device that records each drawn
        // text with its box. This tells what was drawn and where, which a look at the fields'
        // text() cannot.
        QPicture picture;
        panel->render(&picture);
        const auto drawn = RecordingPaintDevice::play(picture, panel->size());
        const QList<QPair<const char *, QString>> expected{{"lineEdit_startTimeYearE%1", QStringLiteral("2024")},
                                                           {"lineEdit_startTimeMonthE%1", QStringLiteral("05")},
                                                           {"lineEdit_startTimeDayE%1", QStringLiteral("07")},
                                                           {"lineEdit_startTimeHourE%1", QStringLiteral("09")},
                                                           {"lineEdit_startTimeMinuteE%1", QStringLiteral("03")}};
        for (const auto &cell : expected) {
            LineEdit *edit = field(panel, cell.first, 1);
            const QRect place(edit->mapTo(panel, QPoint(0, 0)), edit->size());
            bool found = false;
            // textsContaining() can also return longer texts, so equality is asked for in
            // addition. The centre of the text has to lie between the field's left and right edges
            // and at most one field height above or below its centre.
            for (const RecordingPaintDevice::DrawnText &text : drawn->textsContaining(cell.second))
                found = found
                    || (text.text == cell.second && text.box.center().x() > place.left()
                        && text.box.center().x() < place.right()
                        // The recording of the scrolled form and the field's place can be a row's
                        // fraction apart; the field of another row is a whole row away.
                        && qAbs(text.box.center().y() - place.center().y()) <= place.height());
            // Collects where the text was drawn instead, for the failure message alone.
            QString boxes;
            for (const RecordingPaintDevice::DrawnText &text : drawn->textsContaining(cell.second))
                boxes += QStringLiteral(" (%1,%2)").arg(text.box.center().x()).arg(text.box.center().y());
            QVERIFY2(found, qPrintable(QStringLiteral("%1 not drawn in %2 at %3,%4 %5x%6:%7")
                                           .arg(cell.second, edit->objectName()).arg(place.x()).arg(place.y())
                                           .arg(place.width()).arg(place.height()).arg(boxes)));
        }

        // The year's place in the grab is not the bare field: its text is drawn there.
        const QImage grab = panel->grab().toImage();
        const QRect place(year->mapTo(panel, QPoint(0, 0)), year->size());
        QVERIFY(grab.rect().contains(place));
        // Four pixels are cut off on each side, so the field's frame does not count as text.
        const QImage inner = grab.copy(place.adjusted(4, 4, -4, -4));
        // The pixel near the corner stands for the background; every pixel that differs from it
        // counts towards the text. More than 20 are asked for, so a few stray ones are not enough.
        const QRgb background = inner.pixel(1, 1);
        int textPixels = 0;
        for (int y = 0; y < inner.height(); ++y) {
            for (int x = 0; x < inner.width(); ++x)
                textPixels += inner.pixel(x, y) != background ? 1 : 0;
        }
        QVERIFY2(textPixels > 20, qPrintable(QString::number(textPixels)));
        // The rows of E3 and E4 were visible in the earlier cases and must now be hidden along
        // with those of E5 to E8.
        for (int number = 3; number <= 8; ++number)
            QVERIFY(!field(panel, "lineEdit_startTimeYearE%1", number)->isVisible());
        QVERIFY(field(panel, "lineEdit_startTimeYearE%1", 2)->isVisible());
    }

private:
    bool reconnectWithElements(const QList<int> &elements) { return m_integ.reconnectWithElements(elements); }

    void reshow()
    {
        // Hiding first makes the show a real one even if the panel was visible, and it is the show
        // that fills the controls from the model. The macro at the end leaves this function alone
        // on failure, not the calling test.
        m_panel->hide();
        m_panel->show();
        QTRY_VERIFY_WITH_TIMEOUT(m_panel->isVisible(), WaitMs);
    }

    // Sets a linkage in the model and on the switch without a command.
    static void setLinkage(WinIndepIntegSetting *panel, const char *name, bool linked)
    {
        // A name other than the first three is taken as the q mode switch. Two of the linkages are
        // stored as a bool and two as a scope word, so both forms are prepared.
        GcfgDataInteg *integ = GcfgDataInteg::instance();
        const QString word = QLatin1String(linked ? GcfgDataInteg::ScopeAll : GcfgDataInteg::ScopeIndependent);
        if (qstrcmp(name, "checkBox_integTimeIndep") == 0)
            integ->setIntegTimeAll(linked);
        else if (qstrcmp(name, "checkBox_realTimeIndep") == 0)
            integ->setRealTimeAll(linked);
        else if (qstrcmp(name, "checkBox_wpTypeIndep") == 0)
            integ->setWpTypeSet(word);
        else
            integ->setqModeSet(word);
        Switch *linkage = linkageSwitch(panel, name);
        // With the switch's signals blocked, setting it is not taken for a click and sends
        // nothing. The block ends with the function, so a later click works as usual.
        const QSignalBlocker blocker(linkage);
        linkage->setSwitchChecked(linked);
    }

    // Call this before the action to be judged; sentSinceClear() then gives the bytes the
    // instrument received from that point on.
    bool clearLog() { return m_integ.clearLog(); }
    QByteArray sentSinceClear() { return m_integ.sentSinceClear(); }

    IntegSession m_integ;
    // Both pointers are set in initTestCase() from the session's main window and are not owned by
    // the test.
    WinIndepIntegSetting *m_panel = nullptr;
    MainWindow *m_window = nullptr;
};

int main(int argc, char *argv[])
{
    // As the class is defined in this source file, its moc output is included after it.
    return runMainWindowSessionTest<IndepIntegPanelTest>(argc, argv);
}

#include "tst_indepintegpanel.moc"
