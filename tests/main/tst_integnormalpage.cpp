// The normal integration settings page in the real main window, with a real
// session against the simulated instrument over loopback: the settings button
// opens it filled from the instrument's settings file, every entry reaches the
// instrument byte for byte, the blocks follow the fitted elements in the
// grabbed page, and a language switch re-captions it.
#include "Buttons.h"
#include "ConnectManager.h"
#include "DeviceSessions.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataInteg.h"
#include "GglobalDataTable.h"
#include "InstrumentCommands.h"
#include "IntegSessionFixture.h"
#include "Labels.h"
#include "IntegNormalSettingForm.h"
#include "IntegNormalSettingView.h"
#include "IntegNormalSettingWidget.h"
#include "LauncherConnection.h"
#include "LineEdits.h"
#include "MainWindow.h"
#include "MainWindowSessionMain.h"
#include "MeasureWindow.h"
#include "MessageBoxInfo.h"
#include "MarkingTranslator.h"
#include "MessageCapture.h"
#include "SessionInstrument.h"
#include "SettingView.h"
#include "T830Object.h"
#include "WinInteg.h"
#include "ui_MainWindow.h"

#include <QImage>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The waits below share the fixture's time limit, so a slow machine needs only one value changed.
constexpr int WaitMs = IntegSession::WaitMs;

// Normal integration in R-Normal, timer 1:02:03, a real-time window, both
// scopes "All", per-element WP types and q modes, element 3 displayed by
// the flicker model.
const QByteArray IntegSettingsFile = "[SYS]\nUPDATERATE=500\n[GUI]\nCurWindow=1\nFlicker\\EleDisplay=2\n"
                                     "Integ\\IntegIndep=0\nInteg\\IntegMode=2\nInteg\\IntegTime=3723000\n"
                                     "Integ\\RealTimeStart=2026-03-04T05:06:07\n"
                                     "Integ\\RealTimeEnd=2026-11-12T13:14:15\n"
                                     "Integ\\WpTypeSet=All\nInteg\\qModeSet=All\n"
                                     "Integ\\WpTypeElement0=0\nInteg\\WpTypeElement1=1\nInteg\\WpTypeElement2=0\n"
                                     "Integ\\WpTypeElement3=1\nInteg\\WpTypeElement4=0\nInteg\\WpTypeElement5=1\n"
                                     "Integ\\WpTypeElement6=0\nInteg\\WpTypeElement7=1\n"
                                     "Integ\\qModeElement0=0\nInteg\\qModeElement1=1\nInteg\\qModeElement2=2\n"
                                     "Integ\\qModeElement3=3\nInteg\\qModeElement4=4\nInteg\\qModeElement5=0\n"
                                     "Integ\\qModeElement6=1\nInteg\\qModeElement7=2\n";

// Every object name the integration model writes into the page.
QStringList namesTheModelWrites()
{
    // The list grows to 107 names: 7 written out here, 12 date and time fields, and 11 for each of
    // the eight elements (two groups, two block widgets, two WP choices, five q choices). A
    // control added to the page is covered only once its name is added here too.
    QStringList names{QStringLiteral("IntegMode"), QStringLiteral("IntegTimeH"), QStringLiteral("IntegTimeM"),
                      QStringLiteral("IntegTimeS"), QStringLiteral("IntegCtrNow"), QStringLiteral("WhIntegMethod"),
                      QStringLiteral("AhIntegMethod")};
    // Joining row and part gives names such as IntegCtrSTimeMon for the start month; "Mon" keeps
    // the month apart from "M", the minute.
    for (const char *row : {"IntegCtrSTime", "IntegCtrETime"}) {
        for (const char *part : {"Y", "Mon", "D", "H", "M", "S"})
            names << QLatin1String(row) + QLatin1String(part);
    }
    // Object names count elements and choices from 1, while the settings file keys and the form's
    // arrays count from 0: WPElement3 belongs to WpTypeElement2 and elements[2].
    for (int number = 1; number <= 8; ++number) {
        names << QStringLiteral("WhIntegChannel%1").arg(number) << QStringLiteral("AhIntegChannel%1").arg(number)
              << QStringLiteral("WPElement%1").arg(number) << QStringLiteral("QModeElement%1").arg(number);
        for (int choice = 1; choice <= 2; ++choice)
            names << QStringLiteral("WhIntegChannel%1_%2").arg(number).arg(choice);
        for (int choice = 1; choice <= 5; ++choice)
            names << QStringLiteral("AhIntegChannel%1_%2").arg(number).arg(choice);
    }
    return names;
}

// Builds the argument list of the real-time commands. The numbers go out without leading zeros,
// unlike the texts in the fields: 2026-03-20 05:06:07 becomes 2026,3,20,5,6,7. Milliseconds are
// dropped.
QByteArray dateTimeArguments(const QDateTime &moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(date.year())
        .arg(date.month())
        .arg(date.day())
        .arg(time.hour())
        .arg(time.minute())
        .arg(time.second())
        .toLatin1();
}

// Types like a user, so that the field's own key handling and end-of-edit signals run. Selecting
// everything first makes the first key replace the old value; otherwise the digits would be
// inserted into it. Return ends the entry.
void enterText(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The text of the page's control, found by name.
template <class Control>
Control *control(QWidget *page, const QString &name)
{
    // The search goes through all levels below the page. Both a missing name and a duplicate give
    // null, so a non-null result also proves that the name is unique. Callers use the pointer at
    // once, so they must ask for names the form holds exactly once.
    const QList<Control *> found = page->findChildren<Control *>(name);
    return found.size() == 1 ? found.first() : nullptr;
}

} // namespace

// One user entry on the page: it returns the bytes the instrument must receive.
using Entry = std::function<QByteArray(IntegNormalSettingWidget *page)>;
// QTest::addColumn and QFETCH carry the entry through the meta-type system, which needs this
// declaration. The macro specialises a Qt template and so has to stand at global scope, after the
// alias and before its first use.
Q_DECLARE_METATYPE(Entry)

class IntegNormalPageTest : public QObject
{
    Q_OBJECT

public:
    explicit IntegNormalPageTest(QUdpSocket *launcher)
        : m_integ(launcher)
    {
    }

private slots:
    // Qt Test runs the slots in the order of their declaration, and they share one session and one
    // page, so each starts from the state its predecessors left. If this slot fails, none of the
    // tests run.
    void initTestCase()
    {
        QVERIFY(m_integ.start([](SessionSetup &setup) { setup.settingsFile = IntegSettingsFile; }));
        m_window = m_integ.window();
    }

    void cleanupTestCase()
    {
        // The window was obtained from the session, so the pointer is dropped before the session
        // is taken down.
        m_window = nullptr;
        QVERIFY2(m_integ.stop(), "the link's transfer thread did not end");
    }

    // The settings button opens the page with the instrument's settings, the
    // page being found from the root of the main window's settings pages.
    void settingsButtonShowsTheInstrumentsSettings()
    {
        // Both ways to the view must give the same object: the integration window's own accessor
        // and the lookup by name from the root of the settings pages. Two views that merely look
        // alike would fail the pointer comparison.
        IntegNormalSettingView *view = m_window->getWinInteg()->normalSettingView();
        QCOMPARE(m_window->getSettingView()->findView(QString::fromLatin1(GcfgDataInteg::NormalSettingViewName)),
                 view);
        IntegNormalSettingWidget *page = view->page();
        QVERIFY(!page->isVisible());
        // The zero comes from IntegIndep=0 in the settings file, which shows that the model has
        // loaded it before the page is opened.
        QCOMPARE(GcfgDataInteg::instance()->isIntegIndep(), 0);
        // What the settings button runs; the button's enabling follows the
        // integration status, which the integration controls take care of.
        m_window->getWinInteg()->onIntegSettingClicked();
        // The macro keeps the event loop running until the page is visible, so the opening need
        // not be complete when the click handler returns. The page stays open for the tests that
        // follow, up to the one that grabs it.
        QTRY_VERIFY_WITH_TIMEOUT(page->isVisible(), WaitMs);

        // The timer text is derived from IntegTime=3723000 milliseconds: 3723 seconds are 1 hour,
        // 2 minutes and 3 seconds. Timer fields show bare numbers, whereas month, day, hour,
        // minute and second of a moment are padded to two digits.
        const QStringList texts{QStringLiteral("1"),    QStringLiteral("2"),  QStringLiteral("3"),
                                QStringLiteral("2026"), QStringLiteral("03"), QStringLiteral("04"),
                                QStringLiteral("05"),   QStringLiteral("06"), QStringLiteral("07"),
                                QStringLiteral("2026"), QStringLiteral("11"), QStringLiteral("12"),
                                QStringLiteral("13"),   QStringLiteral("14"), QStringLiteral("15")};
        const Ui_integNormallSetting &form = page->form();
        // The order must match texts and ranges, which are read by the same index: three timer
        // fields, then year to second of the start, then of the end, 15 in all. Index 5, for
        // example, is the start day, with text "04" and range 1 to 31.
        QList<IntLineEdit *> fields{form.IntegTimeH, form.IntegTimeM, form.IntegTimeS};
        for (IntLineEdit *field : form.startFields)
            fields << field;
        for (IntLineEdit *field : form.endFields)
            fields << field;
        // Timer, start and end ranges; the day fields keep 1 to 31.
        const QList<QPair<int, int>> ranges{{0, 10000}, {0, 59}, {0, 59}, {1970, 3000}, {1, 12}, {1, 31},
                                            {0, 23},    {0, 59}, {0, 59}, {1970, 3000}, {1, 12}, {1, 31},
                                            {0, 23},    {0, 59}, {0, 59}};
        for (int at = 0; at < fields.size(); ++at) {
            QCOMPARE(fields.at(at)->text(), texts.at(at));
            QCOMPARE(qMakePair(fields.at(at)->minimum(), fields.at(at)->maximum()), ranges.at(at));
        }

        // The group index and the button's checked state are compared separately, because the
        // model writes to the group while the user sees the button. Index 2 is the IntegMode=2 of
        // the settings file.
        QCOMPARE(group(page, "IntegMode")->index(), 2);
        QVERIFY(form.IntegMode[2]->isChecked());
        // These repeat the settings file by element. The WP types alternate and the q modes run
        // through all five choices before starting again, so neighbouring elements differ and a
        // value placed one element off is noticed.
        const int wpTypes[] = {0, 1, 0, 1, 0, 1, 0, 1};
        const int qModes[] = {0, 1, 2, 3, 4, 0, 1, 2};
        for (int number = 1; number <= 8; ++number) {
            QCOMPARE(group(page, "WhIntegChannel%1", number)->index(), wpTypes[number - 1]);
            QVERIFY(form.elements[number - 1].wpType[wpTypes[number - 1]]->isChecked());
            QCOMPARE(group(page, "AhIntegChannel%1", number)->index(), qModes[number - 1]);
            QVERIFY(form.elements[number - 1].qMode[qModes[number - 1]]->isChecked());
        }
        // A checked linkage box stands for "All"; both WpTypeSet and qModeSet hold that value in
        // the settings file.
        QVERIFY(form.WhIntegMethod->isChecked());
        QVERIFY(form.AhIntegMethod->isChecked());
        // Idle integration, no flicker measurement: everything open, the
        // real-time fields too in R-Normal.
        for (QWidget *open : {static_cast<QWidget *>(form.IntegTimeH), static_cast<QWidget *>(form.startFields[0]),
                              static_cast<QWidget *>(form.IntegCtrNow), static_cast<QWidget *>(form.WhIntegMethod)})
            QVERIFY(open->isEnabled());
        QVERIFY(group(page, "IntegMode")->isGroupEnabled());
        QVERIFY(group(page, "AhIntegChannel%1", 8)->isGroupEnabled());

        // The captured messages must hold no complaint about a lookup of this page's name that
        // failed.
        QVERIFY(m_integ.capture()->containing(QStringLiteral("No settings page named Integ NormalSetting View")).isEmpty());
        // No match would mean that a value has nowhere to go, and two would leave the target
        // ambiguous. The name is passed as the message, so a failure tells which of the many it
        // was.
        for (const QString &name : namesTheModelWrites())
            QVERIFY2(page->findChildren<QObject *>(name).size() == 1, qPrintable(name));
    }

    // A flicker measurement that is not reset locks the page when the model
    // fills it; reset, it opens again.
    void runningFlickerMeasurementLocksThePage()
    {
        GcfgDataFlicker *flicker = GcfgDataFlicker::instance();
        GcfgDataInteg *integ = GcfgDataInteg::instance();
        IntegNormalSettingWidget *page = m_window->getWinInteg()->normalSettingView()->page();
        const Ui_integNormallSetting &form = page->form();
        QCOMPARE(flicker->getMeasureStatus(), int(GcfgDataFlicker::StateReset));

        // The instrument reports element e in state e: element 3, the displayed one, is Ready.
        GglobalDataTable *hub = GglobalDataTable::instance();
        // The set of shown windows is shared by the whole program, so it is kept here and put back
        // as soon as the flicker state has arrived.
        const quint32 shown = hub->shownWindows();
        ConnectManager::instance()->sendCommand(QString(InstrumentCommands::ClearDataType) + DisplayQueries::Flicker);
        hub->setShownWindows(MW_FLICKER);
        QTRY_COMPARE_WITH_TIMEOUT(flicker->getMeasureStatus(), int(GcfgDataFlicker::StateReady), WaitMs);
        hub->setShownWindows(shown);
        // Enabling and locking happen while the model fills the page, so a new status becomes
        // visible only after another fill. The enabled states are therefore read after this call,
        // and again after the one that follows the reset.
        integ->guiInit();
        for (QWidget *locked : {static_cast<QWidget *>(form.IntegTimeH), static_cast<QWidget *>(form.endFields[5]),
                                static_cast<QWidget *>(form.IntegCtrNow), static_cast<QWidget *>(form.AhIntegMethod)})
            QVERIFY(!locked->isEnabled());
        QVERIFY(!group(page, "IntegMode")->isGroupEnabled());
        QVERIFY(!group(page, "WhIntegChannel%1", 3)->isGroupEnabled());

        // The status is checked right after the call without waiting, so the reset has to take
        // effect in the model at once. It also matters for the later tests: click() does nothing
        // on a disabled button, so a page left locked would send no commands.
        flicker->setOperate(GcfgDataFlicker::OperateReset);
        QCOMPARE(flicker->getMeasureStatus(), int(GcfgDataFlicker::StateReset));
        integ->guiInit();
        QVERIFY(form.IntegTimeH->isEnabled());
        QVERIFY(form.endFields[5]->isEnabled());
        QVERIFY(group(page, "WhIntegChannel%1", 3)->isGroupEnabled());
    }

    // The rows only store the entries; the lambdas run later in the test function, against the
    // live page. They run from top to bottom without a refill between them, so an entry may find
    // what an earlier one left.
    void entriesReachTheInstrument_data()
    {
        QTest::addColumn<Entry>("entry");
        // The mode is already R-Normal from the settings file, and choosing it again must still
        // send the command. The space before the line end is part of the expected bytes.
        QTest::newRow("mode R-Normal") << Entry([](IntegNormalSettingWidget *page) {
            page->form().IntegMode[2]->click();
            return QByteArray("INTEGrate:MODE RNORmal \n");
        });
        // The command carries all three timer parts although only one is typed. The expected bytes
        // are put together before typing, so they hold the hour and second as the user saw them.
        // With 1 and 3 in those fields the result is "INTEGrate:TIMer 1,12,3".
        QTest::newRow("12 minutes typed, hour and second as they stand") << Entry([](IntegNormalSettingWidget *page) {
            const Ui_integNormallSetting &form = page->form();
            const QByteArray expected = "INTEGrate:TIMer " + form.IntegTimeH->text().toLatin1() + ",12,"
                                        + form.IntegTimeS->text().toLatin1() + "\n";
            enterText(form.IntegTimeM, QStringLiteral("12"));
            return expected;
        });
        // Changing one field sends the whole start moment. Day 04 becomes 20, and the other parts
        // are those of the settings file, with their padding removed.
        QTest::newRow("start day") << Entry([](IntegNormalSettingWidget *page) {
            enterText(page->form().startFields[2], QStringLiteral("20"));
            return QByteArray("INTEGrate:RTALl:STARt 2026,3,20,5,6,7\n");
        });
        // The expected moment is read just before the click, because the data time moves on with
        // new data. Adding the seconds to the full date and time carries over where needed:
        // 23:59:45 becomes 0:00:15 of the next day. Start and end both receive the same moment.
        QTest::newRow("Now, 30 s after the data time") << Entry([](IntegNormalSettingWidget *page) {
            const QByteArray moment = dateTimeArguments(GPowerAnalyzer::instance()->dataDateTime().addSecs(30));
            page->form().IntegCtrNow->click();
            return "INTEGrate:RTALl:STARt " + moment + "\nINTEGrate:RTALl:END " + moment + "\n";
        });
        // The box is first cleared without signals, so the click is sure to switch it on whatever
        // the earlier rows did. One click sends two commands that differ in spelling, and the
        // second has no line end.
        QTest::newRow("WP type linkage on") << Entry([](IntegNormalSettingWidget *page) {
            setSilently(page->form().WhIntegMethod, false);
            page->form().WhIntegMethod->click();
            return QByteArray("INTEGrate:WPtype:SETting All\nINTEGrate:WPTYpeSetting All");
        });
        QTest::newRow("WP type linkage off") << Entry([](IntegNormalSettingWidget *page) {
            setSilently(page->form().WhIntegMethod, true);
            page->form().WhIntegMethod->click();
            return QByteArray("INTEGrate:WPtype:SETting Independ\nINTEGrate:WPTYpeSetting Independ");
        });
        // As with the WP types, one click sends two commands, but here both have the same text and
        // only the first ends its line.
        QTest::newRow("q mode linkage on") << Entry([](IntegNormalSettingWidget *page) {
            setSilently(page->form().AhIntegMethod, false);
            page->form().AhIntegMethod->click();
            return QByteArray("INTEGrate:qMode:SETting All\nINTEGrate:qMode:SETting All");
        });
        // Index 2 addresses element 3 and choice 1 is SOLD. The WP linkage is off at this point,
        // left so by the row that switched it off.
        QTest::newRow("Sold/Bought of E3") << Entry([](IntegNormalSettingWidget *page) {
            page->form().elements[2].wpType[1]->click();
            return QByteArray("INTEGrate:WPTYpe:ELEMent3 SOLD \n");
        });
        // Index 7 addresses element 8 and choice 2 is dc. The q mode linkage was switched on by an
        // earlier row, yet the expected bytes hold the command for this one element only.
        QTest::newRow("dc of E8") << Entry([](IntegNormalSettingWidget *page) {
            page->form().elements[7].qMode[2]->click();
            return QByteArray("INTEGrate:QMODe:ELEMent8 dc \n");
        });
    }

    void entriesReachTheInstrument()
    {
        QFETCH(Entry, entry);
        IntegNormalSettingWidget *page = m_window->getWinInteg()->normalSettingView()->page();
        QVERIFY(page->isVisible());
        settleFocus();
        QVERIFY(clearLog());
        // The entry both acts and returns its expectation, so it has to run before the log is
        // read. The comparison covers everything sent since the log was cleared, so an additional
        // command fails the row as much as a wrong one.
        const QByteArray expected = entry(page);
        QCOMPARE(sentSinceClear(), expected);
    }

    // The model's corrections come back into the fields.
    void timerBelowTheUpdateRateComesBackRaised()
    {
        IntegNormalSettingWidget *page = m_window->getWinInteg()->normalSettingView()->page();
        const Ui_integNormallSetting &form = page->form();
        // Setting the text by code is not a finished edit, so hour and minute reach the instrument
        // only with the entry in the seconds field. That entry makes the timer 0:00:00, which the
        // model raises to 0:00:01 both in the command and in the field.
        form.IntegTimeH->setText(QStringLiteral("0"));
        form.IntegTimeM->setText(QStringLiteral("0"));
        settleFocus();
        QVERIFY(clearLog());
        enterText(form.IntegTimeS, QStringLiteral("0"));
        QCOMPARE(sentSinceClear(), QByteArray("INTEGrate:TIMer 0,0,1\n"));
        QCOMPARE(form.IntegTimeS->text(), QStringLiteral("1"));
    }

    // A language switch re-captions the page and its title; the q-mode
    // captions are no words and stay.
    void languageSwitchRecaptionsThePage()
    {
        IntegNormalSettingWidget *page = m_window->getWinInteg()->normalSettingView()->page();
        const Ui_integNormallSetting &form = page->form();
        const QString startYear = form.startFields[0]->text();
        // The form's captions and the page's title are looked up in different translation
        // contexts, so each needs its own translator. A caption that comes back in angle brackets
        // has therefore passed through the lookup in that context.
        MarkingTranslator formWords("integNormallSetting");
        MarkingTranslator titleWords("IntegNormalSettingWidget");
        QCoreApplication::installTranslator(&formWords);
        QCoreApplication::installTranslator(&titleWords);
        m_window->getWinInteg()->retranslate();
        // The translators are needed only while retranslate() runs. The marked texts stay in the
        // widgets afterwards, and the checks below read them from there.
        QCoreApplication::removeTranslator(&formWords);
        QCoreApplication::removeTranslator(&titleWords);

        QCOMPARE(form.ModeLabel->text(), QStringLiteral("<Mode>"));
        QCOMPARE(form.IntegMode[3]->text(), QStringLiteral("<R-Continuous>"));
        QCOMPARE(form.elements[4].wpType[0]->text(), QStringLiteral("<Charge/Discharge>"));
        QCOMPARE(form.WPTypeLabel->text(), QStringLiteral("<WP±Type>"));
        QCOMPARE(form.IntegCtrNow->text(), QStringLiteral("<Now>"));
        QCOMPARE(page->title(), QStringLiteral("<Integ Setting>"));
        const QStringList qModes{QStringLiteral("rms"), QStringLiteral("mean"), QStringLiteral("dc"),
                                 QStringLiteral("rmean"), QStringLiteral("ac")};
        for (const auto &blocks : form.elements) {
            for (int choice = 0; choice < 5; ++choice)
                QCOMPARE(blocks.qMode[choice]->text(), qModes.at(choice));
        }
        // Typed values are no captions.
        QCOMPARE(form.startFields[0]->text(), startYear);

        // Without the translators a second pass must give the plain captions again, which shows
        // that each pass starts from the source text. It also leaves normal captions for the next
        // test.
        m_window->getWinInteg()->retranslate();
        QCOMPARE(form.ModeLabel->text(), QStringLiteral("Mode"));
        QCOMPARE(page->title(), QStringLiteral("Integ Setting"));
    }

    // With elements 1, 2 and 5 fitted the grabbed page shows their blocks
    // only, closed up: E5 right below E1.
    void grabbedPageShowsTheFittedElementsOnly()
    {
        IntegNormalSettingView *view = m_window->getWinInteg()->normalSettingView();
        // The page is closed before the reconnection, so the visibility awaited further down can
        // come only from the new opening.
        view->closeWidget();
        QVERIFY(reconnectWithElements({0, 1, 4}));
        // The list holds indices from 0, and each sets the bit of its own number: 1 + 2 + 16 = 19,
        // or 0x13, for elements 1, 2 and 5.
        QCOMPARE(GPowerAnalyzer::instance()->elementMask(), quint32(0x13));
        view->showWidget();
        IntegNormalSettingWidget *page = view->page();
        QTRY_VERIFY_WITH_TIMEOUT(page->isVisible(), WaitMs);
        const Ui_integNormallSetting &form = page->form();
        // The grids close up once their layouts have run.
        QTRY_COMPARE_WITH_TIMEOUT(placeOnPage(page, form.elements[4].wpWidget).top(),
                                  placeOnPage(page, form.elements[0].wpWidget).bottom() + 1
                                      + form.gridLayout_2->verticalSpacing(),
                                  WaitMs);
        // The grab is taken only after the layout has settled. Positions on the page are used
        // below as pixel positions in the image, which requires a device pixel ratio of 1.
        const QImage grab = page->grab().toImage();
        QVERIFY(!grab.isNull());

        for (int number = 1; number <= 8; ++number) {
            const bool fitted = number == 1 || number == 2 || number == 5;
            QCOMPARE(form.elements[number - 1].wpWidget->isVisible(), fitted);
            QCOMPARE(form.elements[number - 1].ahWidget->isVisible(), fitted);
        }
        const QRect wp1 = placeOnPage(page, form.elements[0].wpWidget);
        const QRect wp2 = placeOnPage(page, form.elements[1].wpWidget);
        const QRect wp5 = placeOnPage(page, form.elements[4].wpWidget);
        // The blocks fill two columns row by row. E2 stands to the right of E1, and E5, the third
        // fitted element, starts the second row under E1, where E3 would be with all elements
        // fitted.
        QCOMPARE(wp2.top(), wp1.top());
        QVERIFY(wp2.left() > wp1.right());
        QCOMPARE(wp5.left(), wp1.left());
        // QRect::bottom() is the last row inside the rectangle, hence the 1. A block with top 10
        // and height 30 ends at 39; with a spacing of 6 the next one starts at 46.
        QCOMPARE(wp5.top(), wp1.bottom() + 1 + form.gridLayout_2->verticalSpacing());
        const QRect ah1 = placeOnPage(page, form.elements[0].ahWidget);
        const QRect ah5 = placeOnPage(page, form.elements[4].ahWidget);
        QCOMPARE(ah5.top(), ah1.bottom() + 1 + form.gridLayout->verticalSpacing());

        // The grab holds what is shown: E5's caption is drawn in the place
        // of E3, and the place of E6 beside it shows the bare page.
        QVERIFY(grab.rect().contains(wp5));
        // The reference colour comes from the upper right corner of E1's block, a spot that has to
        // stay clear of text for the comparisons to mean anything.
        const QColor bare = grab.pixelColor(wp1.right() - 5, wp1.top() + 5);
        const QPoint captionSpot(60, 10);
        QVERIFY(grab.pixelColor(wp5.topLeft() + captionSpot) != bare);
        // Shifting the spot by the distance between the columns leads to the same place in the
        // neighbouring block. With columns at 10 and 210 the shift is 200. A hidden E6 that was
        // still drawn would show its caption there.
        QCOMPARE(grab.pixelColor(wp5.topLeft() + captionSpot + QPoint(wp2.left() - wp1.left(), 0)), bare);
    }

private:
    // Number 0 means that the name has no placeholder and is used as it stands; this is free to
    // use because elements count from 1.
    static RadioButtonGroup *group(QWidget *page, const char *format, int number = 0)
    {
        const QString name = number ? QString::fromLatin1(format).arg(number) : QString::fromLatin1(format);
        return control<RadioButtonGroup>(page, name);
    }

    // An entry ends when its field loses focus too: the field that has it
    // gives it up before the log is cleared.
    static void settleFocus()
    {
        // No widget may have the focus, in which case nothing is pending. Otherwise a field's late
        // end of entry would send its command after the log was cleared and be counted with the
        // next entry.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
    }

    static void setSilently(QAbstractButton *button, bool checked)
    {
        // The blocker lasts until the function returns and holds back every signal of the button.
        // The box then shows a state the model has not been told about, so a real click has to
        // follow.
        const QSignalBlocker blocker(button);
        button->setChecked(checked);
    }

    static QRect placeOnPage(QWidget *page, QWidget *widget)
    {
        // mapTo() requires the page to be an ancestor of the widget. All blocks are thus measured
        // from the page's upper left corner and can be compared even when they have different
        // parents.
        return QRect(widget->mapTo(page, QPoint(0, 0)), widget->size());
    }

    bool clearLog() { return m_integ.clearLog(); }
    QByteArray sentSinceClear() { return m_integ.sentSinceClear(); }
    bool reconnectWithElements(const QList<int> &elements) { return m_integ.reconnectWithElements(elements); }

    IntegSession m_integ;
    // Borrowed from the session: null until the session has started, and null again before it is
    // stopped.
    MainWindow *m_window = nullptr;
};

int main(int argc, char *argv[])
{
    // The runner's result becomes the exit code of the process. The test class is defined in a
    // source file, so its moc output has to be included below it.
    return runMainWindowSessionTest<IntegNormalPageTest>(argc, argv);
}

#include "tst_integnormalpage.moc"
